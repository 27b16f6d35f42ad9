#pragma once

#include "engine/base/event.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class Kart;
class KartWheel;

/// The axis a spin-out turns the drawn kart about.
enum class KartSpinAxis { Yaw = 0, Pitch = 1, Roll = 2 };

enum class KartBoostType { DriftAuto = 0, DriftManual = 1, Manual = 2 };

/// How grip and speed change on a kind of ground.
struct GroundSurfacePreset {
  float friction = 1;
  bool useColliderFriction = false;
  float speed = 1;
  std::string tireMarkMaterial;
  bool alwaysSlide = false;
  std::string tireSnd;
};

/// Marks a ground collider with the grip of its preset.
class GroundSurface : public Copyable<GroundSurface> {
 public:
  std::shared_ptr<GroundSurfacePreset> props;
  /// The collider on the same object, taken when created.
  Collider* col = nullptr;

  void Awake() override;
  /// Its preset; one of default values is made and kept when none is set.
  GroundSurfacePreset& GetProps();
  virtual float GetFriction();
  virtual float GetFriction(Vec3) { return GetFriction(); }
  virtual float GetSpeed() { return GetProps().speed; }
  virtual float GetSpeed(Vec3) { return GetSpeed(); }
  /// The preset in effect at a point (a terrain answers with the one that dominates there).
  virtual GroundSurfacePreset* PresetAt(Vec3) { return &GetProps(); }
  bool WantsSteps() const override { return false; }
};

/// Ground painted with several surfaces: the one with the largest weight under a point counts.
class TerrainSurface : public Copyable<TerrainSurface, GroundSurface> {
 public:
  struct Layer {
    std::shared_ptr<GroundSurfacePreset> preset;
    /// The layer's weight at a world point, 0..1.
    std::function<float(Vec3)> weight;
  };
  std::vector<Layer> layers;

  GroundSurfacePreset* PresetAt(Vec3 point) override;
  float GetFriction(Vec3 point) override;
  float GetSpeed(Vec3 point) override;
};

/// An obstacle that spins a kart out.
class Hazard : public Copyable<Hazard> {
 public:
  KartSpinAxis spinAxis = KartSpinAxis::Yaw;
  int spinCount = 1;
  bool WantsSteps() const override { return false; }
};

/// A trigger that boosts a kart on the ground inside it.
class BoostPad : public Copyable<BoostPad> {
 public:
  float boostAmount = 1;
  float boostForce = 1;
  float delayInterval = 0.5f;
  bool continuous = false;
  bool WantsSteps() const override { return false; }
};

/// Marks a collider as a wall for the component-based wall test.
class Wall : public Copyable<Wall> {
 public:
  bool WantsSteps() const override { return false; }
};

/// What a wall test is asked about one contact.
struct WallCollisionProps {
  ContactPoint contact;
  Collider* otherCollider = nullptr;
  Vec3 upDir{0, 1, 0};
  float dotLimit = 0.5f;
  std::uint32_t mask = LayerBit(0);
  std::string tag;
};

/// How a kart tells walls from ground.
class WallCollision {
 public:
  enum class CollisionType { Normal = 0, Layer = 1, Tag = 2, Component = 3 };
  virtual ~WallCollision() = default;
  virtual bool WallTest(const WallCollisionProps& props) const = 0;
  /// The strategy for a type; any value not named gives the normal test.
  static std::unique_ptr<WallCollision> CreateFromType(CollisionType type);
};

/// A surface steeper than the limit is a wall.
class NormalWallCollision : public WallCollision {
 public:
  bool WallTest(const WallCollisionProps& props) const override;
};
/// A collider on one of the mask's layers is a wall.
class LayerWallCollision : public WallCollision {
 public:
  bool WallTest(const WallCollisionProps& props) const override;
};
/// A collider with the tag is a wall (an empty tag finds none, with a warning).
class TagWallCollision : public WallCollision {
 public:
  bool WallTest(const WallCollisionProps& props) const override;
};
/// A collider that carries a `Wall` (or sits below one) is a wall.
class ComponentWallCollision : public WallCollision {
 public:
  bool WallTest(const WallCollisionProps& props) const override;
};

struct WallDetectProps {
  WallCollision::CollisionType wallDetectionType = WallCollision::CollisionType::Normal;
  float wallDotLimit = 0.5f;
  std::uint32_t wallMask = LayerBit(0);
  std::string wallTag;
};

/// Small helpers the kart's rules share.
namespace kart_f {
/// The value with the largest magnitude (the first of equals); 0 for none.
float MaxAbs(std::initializer_list<float> values);
bool Contains(std::uint32_t mask, int layer);
/// The component of type T nearest the top of the chain from the object up through its parents.
template <class T>
T* GetTopmostParentComponent(const Object& object) {
  T* found = nullptr;
  for (const Object* o = &object; o; o = o->Parent())
    if (T* t = o->Get<T>()) found = t;
  return found;
}
template <class T>
bool Is(const Object& object) {
  return GetTopmostParentComponent<T>(object) != nullptr;
}
bool IsKart(const Collider& collider);
bool IsWall(const Collider& collider);
/// The sign used throughout: +1 for 0 and above.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
/// The three-valued sign of the drive's direction tests.
inline float Sign3(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace kart_f

/// One wheel of a kart: where it rests, how far its ray reaches, and the wheel drawn for it.
class KartWheel : public Copyable<KartWheel> {
 public:
  Kart* kartParent = nullptr;
  float suspensionDistance = 1;
  float maxExtension = 1;
  float extendDistance = 0;
  float airExtendRate = 5;
  float compressionTiltAmount = 0;
  float radius = 0.35f;
  float width = 0.3f;
  float steerAmount = 0;
  bool driven = true;
  Object* visualWheel = nullptr;

  // State.
  bool grounded = false;
  float rotationRate = 0;
  float burnoutRotateSpeed = 1500;
  Vec3 localVel{0};
  float flippedSideFactor = 1;
  Vec3 localContactPoint{0};
  Vec3 contactNormal{0, 1, 0};
  float contactDistance = 0;
  Object* contactTr = nullptr;
  GroundSurfacePreset* surfaceProps = nullptr;
  float surfaceFriction = 1;
  float surfaceSpeed = 1;
  float rotAngle = 0;
  Vec3 steerAngle{0};
  bool sliding = false;

  /// The contact point in the world.
  Vec3 contactPoint() const { return GetTransform().TransformPoint(localContactPoint); }
  void SetSurface(GroundSurface* surface);

  void Awake() override;
  void Update() override;
};

/// A kart driven as one rigid body hovering on ray-cast suspension, with its own grip, drift, boost,
/// jump and wall rules. The body never turns by itself: the rules turn the `rotator`, and a `visualHolder`
/// below it tilts and spins for show. Forces are accelerations unless said otherwise.
///
/// A game drives it through the input setters (or the input chain) and four fields: `isPauseGame`
/// freezes the rules, `targetSpeed` is the speed the drive pulls towards, `isTurn` hands the yaw to the
/// game, `isBobsledGame` leaves the wheels' own contact records alone.
class Kart : public Copyable<Kart> {
 public:
  using SpinAxis = KartSpinAxis;

  // Body and casts.
  float rotationRateFactor = 10, minRotationRate = 0.1f, maxRotationRate = 0.3f, visualRotationRate = 0.1f;
  float airFlattenRate = 0.01f, frontLength = 1, backLength = 1, sideWidth = 1;
  Vec3 cornerCastSize{1, 0, 1}, cornerCastOffset{0};
  bool oneCornerCastPerFrame = false;
  float cornerCastDistance = 1, spinRate = 10, spinHeight = 1;
  // Speed.
  float maxSpeed = 30, maxReverseSpeed = 10, acceleration = 1, brakeForce = 1.5f, coastingFriction = 0.5f;
  float slopeFriction = 0.5f, airDriveFriction = 0, autoStopSpeed = 1, autoStopForce = 1, maxFallSpeed = 30;
  float spinDecel = 1;
  // Steering.
  float steerRate = 1, maxSteer = 1, minSteer = 0.5f, airSteer = 0.5f, steerSpeedLimit = 30,
        steerSlowLimit = 5;
  float brakeSteerIncrease = 0.5f, visualSteerRate = 0.1f, visualSteerSpeedLimit = 10, turnTiltAmount = 0;
  float turnTiltReferenceSpeed = 20, turnTiltRate = 1, turnTiltSideOffsetFactor = 1;
  bool invertTurnTiltHeightOffset = false;
  float localTiltOffsetCompensation = 0, accelTiltAmount = 0, sidewaysFriction = 10, airSidewaysFriction = 5;
  float brakeSlipAmount = 0;
  // Suspension.
  float springForce = 50, springDampening = 0.1f, springDampVelMin = -1, springDampVelMax = 1;
  float compressionSpringFactor = 0.5f, groundStickForce = 100, groundStickCompression = 0.5f;
  // Wheels.
  std::vector<KartWheel*> wheels;
  std::uint32_t wheelCastMask = LayerBit(0);
  int maxWheelCastHits = 2;
  bool oneWheelCastPerFrame = false;
  float groundNormalSmoothRate = 10;
  // Jump.
  bool canJump = true;
  float jumpForce = 100, jumpDuration = 0.1f, jumpStickForce = 10, airJumpTimeLimit = 0.1f, gravityAdd = -10;
  // Drift.
  bool canDrift = true;
  float minDriftAngle = 0.5f, maxDriftAngle = 1.5f, visualDriftFactor = 0.5f, visualDriftAirFactor = 0.5f;
  float driftSwingDuration = 0.5f, driftSwingForce = 1, minDriftSpeed = 5;
  bool wallCollisionCancelsDrift = true, brakeCancelsDrift = false;
  float burnoutSpeed = 1, burnoutSpeedLimit = 5;
  // Boost.
  KartBoostType boostType = KartBoostType::DriftAuto;
  bool canBoost = true;
  float boostSpeedAdd = 10, boostAccelAdd = 1, boostDrive = 1, boostPower = 1;
  int maxBoosts = 3;
  float autoBoostInterval = 1, driftManualBoostLimit = 0.5f;
  bool driftManualFailCancel = true;
  float boostRate = 1, boostBurnRate = 1, boostGroundPush = 10, boostAirPush = 5, airLandBoost = 2;
  float driftBoostAdd = 1, boostAmount = 10, boostAmountLimit = 10;
  float boostReserveLimit = std::numeric_limits<float>::infinity();
  bool brakeCancelsBoost = true, wallCollisionCancelsBoost = false;
  float boostWheelie = 0.5f;
  // Walls.
  float wallFriction = 5, wallBounceTurnAmount = 0.5f, wallBounceTurnDecayRate = 20, minWallHitSpeed = 5;
  float wallHitDuration = 0.5f;
  WallDetectProps wallCollisionProps;
  bool localUpWallDotComparison = true;
  // The app's own.
  bool isBobsledGame = false;
  bool isPauseGame = true;
  float targetSpeed = 10;
  bool isTurn = false;
  bool active = true;

  Object* rotator = nullptr;
  Object* visualHolder = nullptr;

  // Run-time state.
  Vec3 localVel{0}, localVelPrev{0}, localAccel{0};
  float velMag = 0, targetInput = 0;
  bool grounded = false, airGrounded = false;
  float compression = 0;
  Vec3 groundNormal{0, 1, 0}, rawGroundNormal{0, 1, 0}, groundVel{0}, groundAngVel{0};
  float jumpTime = 0;
  bool jumped = false, leftGroundJump = false;
  float airTime = 0;
  bool drifting = false;
  int driftDir = 0;
  bool driftReleased = true;
  float driftSwingTime = 0;
  bool burnout = false;
  float targetTurnSpeed = 0, visualSteer = 0;
  Vec3 targetForward{0, 0, 1};
  float forwardTilt = 0, sideTilt = 0;
  bool spinningOut = false;
  Vec3 spinForward{0, 0, 1}, spinUp{0, 1, 0}, spinOffset{0};
  int boostCount = 0;
  float boostTime = 0;
  bool boostFailed = false;
  float boostReserve = 0;
  bool validBoost = false, boostPadUsed = false;
  float boostPadTimer = 0, wallBounceTurn = 0, wallHitTime = 0;
  int curWheelCast = 0, lastGroundedWheel = 0, curCornerCast = 0, lastGroundedCorner = 0;
  Vec3 cornerCastPoints[4]{};
  std::vector<Vec3> stableWheelPoints;
  std::shared_ptr<WallCollision> wallDetector;
  double lastLandTime = -1e9;
  float maxGroundFriction = 1, maxGroundSpeed = 1;
  Vec3 forwardDir{0, 0, 1}, upDir{0, 1, 0}, rightDir{1, 0, 0};

  // Inputs.
  float accelInput = 0, brakeInput = 0, steerInput = 0;
  bool driftButton = false, driftButtonDown = false, boostButton = false, boostButtonDown = false;

  // Events.
  Event<> jumpEvent, landEvent, boostStartEvent, boostFailEvent, spinOutEvent;
  Event<Vec3, Vec3> collisionEvent;

  // Input setters.
  void SetAccel(float accel);
  void SetBrake(float brake);
  void SetSteer(float steer);
  void SetDrift(bool drift);
  void SetBoost(bool boost);

  // Queries.
  float GetVisualSteer() const { return visualSteer; }
  float GetJumpedAirTime() const { return jumped ? airTime : 0; }
  float GetBoostValue() const;
  bool IsBoostReady() const;
  bool IsWheelSliding() const;
  GroundSurfacePreset* GetWheelSurface(bool onlySliding = false) const;
  static float WrapAngle(float degrees);
  Rigidbody* Body() const { return body_; }

  // Actions.
  void AddBoost(float amount);
  void AddBoost(float amount, float pushForce);
  void EndDriftBoost();
  void CancelDrift();
  void CancelDriftBoost(bool failed);
  void EmptyBoostReserve() { boostReserve = 0; }
  void SpinOut(SpinAxis axis, int count);
  /// Pauses the kart and lets its body move again (its rotation stays frozen).
  void ResetPlayer();

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

  /// The physics step of the rules (the engine's fixed step runs it).
  void PhysicsStep(float dt);

 private:
  void GroundCheck(float dt);
  bool CastWheel(KartWheel& wheel, Vec3 from, Vec3 dir, float length, RaycastHit& hit) const;
  void ApplyDrive(float friction);
  void UpdateFn();
  void Accelerate(Vec3 a) { body_->AddForce(a, ForceMode::Acceleration); }
  bool IsOwn(const Collider& c) const;
  Task SpinTask(SpinAxis axis, float amount);

  Rigidbody* body_ = nullptr;
  int lastStepContact_ = -1;  // the step whose wall contact was already taken
  std::int64_t step_ = 0;
};

}  // namespace corvane
