#pragma once

#include "engine/base/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace corvane {

/// How the pieces of a breaking platform fly apart: their spin and speed limits and how each piece's
/// gravity scale is drawn.
struct PlatformBreak {
  float spin = 200;
  float speed = 1.2f;
  float (*gravityScale)(Random&) = nullptr;
};

/// A pooled object of a climbing column: a platform that may travel sideways between two limits or
/// fall apart into its pieces, or a pick-up that rides the column. Each game adds its own kinds.
class PlatformNode : public Component {
 public:
  static constexpr float kMoveSpeed = 2.5f;

  float Scalefactor = 1;
  Collider* Collider2D = nullptr;
  bool IsNodeCrossed = false;
  std::vector<Rigidbody2D*> Pieces;
  float _maxValue = 0;
  Vec3 _pos{0};
  float _moveSpeed = kMoveSpeed;

  /// Back in one piece, not yet landed on.
  void Reset();
  /// Hidden, with its trigger ready for the next time it is placed.
  void DisableNode();
  /// The name of the column's timed call that recycles this platform once it has broken: one per
  /// platform, so that recycling it early can cancel it.
  std::string BreakCall() const;

 protected:
  /// Scales the drawn template to the view and sets the sideways limit inside the view's half width.
  void InitNode(float viewAspect, float viewHalfWidth);
  /// Starts sideways travel from `pos` toward the right-hand limit.
  void StartSideways(Vec3 pos) { _pos = {_maxValue, pos.y, pos.z}; }
  /// One frame's sideways travel: on reaching a limit it turns toward the other.
  void StepSideways();
  /// Turns the trigger off and lets every piece fall on its own body.
  void BreakApart(const PlatformBreak& how);
};

/// One hand-made chunk of a climbing column: its platform points, the trigger that asks for the next
/// chunk and the marker where that one starts. Each game adds its own points and zones.
class ColumnChunk : public Component {
 public:
  std::vector<Object*> NodePoints;
  Object* NextBasePoint = nullptr;
  Collider* GenarationCollider = nullptr;

  /// Moves the chunk's base to `base` and arms its trigger; the next chunk starts where this one says
  /// (at `base` again when it says nothing).
  Vec3 PlaceAt(Vec3 base);
  bool WantsSteps() const override { return false; }
};

/// Moves a climber who has left the view at one side in at the other, on the column's plane; says
/// whether it did.
bool WrapAcross(Transform& climber, float halfWidth);

/// The height a camera that follows a climber up, never down, moves to this frame: it stays behind by
/// `rate * deltaTime` of the gap (all of it at most), so a lower rate follows more closely.
float FollowUpward(float cameraY, float targetY, float rate, float deltaTime);

}  // namespace corvane
