#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

#include <array>
#include <string>

namespace corvane {

/// The chase camera of the runners that ride on water and over obstacles: it trails a body on the
/// track, pulls back as the body speeds up, lowers while it rises and lifts while it falls, shifts
/// against its sideways drift and swings with its turns a little late. It works in the physics step
/// through a rig of two objects (a smoother that trails the body and a pivot under it, where the
/// camera sits); the renderer smooths it between steps as it does the body it follows.
///
/// Disabling the component freezes the camera where it is.
class FollowCameraRig : public Component {
 public:
  // The followed body.
  Handle<Object> rotator;  ///< whose position, axes and rotation are followed
  Handle<Rigidbody> rb;    ///< whose velocity is read
  Handle<Object> targetPlayer;
  Handle<Rigidbody> targetBody;

  // The rig, made by InitializeNew.
  Handle<Object> smoothObj, tempRot;

  float initialDist = 6;
  float distance = 2;
  float initialHeight = 2;
  float height = 0;
  float maxVelDist = 1;
  Vec3 localDir{0, 0, -1};
  float smoothRate = 10;
  float inputDeadZone = 0.1f;
  Vec3 highPoint{0};
  float castDist = 0;
  Vec3 smoothVel{0}, localVel{0};
  Vec3 targetPos{0};
  Quat targetRot{1, 0, 0, 0};

  /// Makes (or takes again) the rig at the followed body and keeps the target's rigid body.
  virtual void InitializeNew(Handle<Object> target);
  /// One step of the camera; the physics step calls it with its step time.
  void Step(float dt);

 protected:
  explicit FollowCameraRig(std::string rigName) : rigName_(std::move(rigName)) {}
  FollowCameraRig(const FollowCameraRig&) = default;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Before the step's work (the tough runner's height change).
  virtual void BeforeStep() {}
  /// The camera's rotation as the step leaves it (the tough runner tilts it down).
  virtual Quat Finish(Quat rotation) const { return rotation; }

 private:
  std::string rigName_;
};

/// The wakeboard's camera: the rig as it stands.
class WBCameraController : public Copyable<WBCameraController, FollowCameraRig> {
 public:
  WBCameraController() : Copyable("Wakeboard Camera") {}
};

/// The tough runner's camera: the rig with a height that sinks on a bridge and comes back, a downward
/// tilt and a second body to follow while climbing.
class ToughRunnerCameraController : public Copyable<ToughRunnerCameraController, FollowCameraRig> {
 public:
  ToughRunnerCameraController() : Copyable("ToughRunner Camera") {}

  /// Alternatives: the first followed while running, the second while climbing.
  std::array<Handle<Rigidbody>, 2> rbType;
  std::array<Handle<Object>, 2> rotatorType;
  bool isdecreaseHeight = false, isIncreaseHeight = false;
  float startHeight = 2;
  float XRotation = 10;

  void InitializeNew(Handle<Object> target) override;
  /// 0 follows the running body, anything else the climbing one; the smoothed velocity is kept, so the
  /// camera glides over to the new body.
  void ResetRigidBody(int type);

 protected:
  void BeforeStep() override;
  Quat Finish(Quat rotation) const override;
};

/// Followers that only chase a point: the tough runner's keeps x and y and follows z ...
class ToughCameraFollow : public Copyable<ToughCameraFollow> {
 public:
  Handle<Object> target;
  float smoothSpeed = 0.125f;
  Vec3 offset{0};

 protected:
  void FixedUpdate() override;
};

/// ... and the wakeboard's follows the whole position and looks at its target.
class WBCameraFollow : public Copyable<WBCameraFollow> {
 public:
  Handle<Object> target;
  float smoothSpeed = 0.125f;
  Vec3 offset{0};

 protected:
  void FixedUpdate() override;
};

}  // namespace corvane
