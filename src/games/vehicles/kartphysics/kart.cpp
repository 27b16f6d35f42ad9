/*
 * Moves an arcade kart by adding accelerations to a rigid body whose own rotation is frozen;
 * heading and slope live in the rotator object, and lean, drift angle and spin in the visual
 * holder. The setters store the inputs, and each fixed step PhysicsStep reads the velocity, casts
 * the wheels at the ground, applies steering, grip, springs, drive and boost, and ends with
 * UpdateFn, which turns button presses into jump, drift and boost state for the next step. Contact
 * handlers change that same state between steps. KartWheel::Update then places the visible wheels
 * each frame from the contacts the step found.
 */
#include "games/vehicles/kartphysics/kart.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/task/task.h"

#include <algorithm>
#include <cmath>

namespace corvane {

using math::Clamp;
using math::Clamp01;
using math::Lerp;

namespace {

// 180 / pi, the degrees in one radian: ground turning at 1 radian per second turns the kart by
// about 1.15 degrees in a step of 0.02 seconds.
constexpr float kRadToDegExact = 57.29578f;

// A vector too short to have a direction gives zero instead of a division by zero. Callers test
// the result's length to find out that there was no direction.
Vec3 Norm(Vec3 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}

/// The velocity of a body at a world point.
Vec3 PointVelocity(const Rigidbody& body, Vec3 point) {
  // Spin adds to the speed with distance: a body turning at 2 radians per second adds 6 units per
  // second at a point 3 units from its axis.
  return body.Velocity() + glm::cross(body.AngularVelocity(), point - body.Position());
}

/// Repeat that stays in [0, length) also for negative values.
float Repeat(float t, float length) { return length > 0 ? t - std::floor(t / length) * length : 0; }

}  // namespace

// ---- Surfaces and walls ----------------------------------------------------------------------------------

void GroundSurface::Awake() { col = GetObject().Get<Collider>(); }

// Creates a default preset the first time it is needed, so a surface set up without one still
// works, and later calls return that same object.
GroundSurfacePreset& GroundSurface::GetProps() {
  if (!props) props = std::make_shared<GroundSurfacePreset>();
  return *props;
}

// With useColliderFriction the collider's material decides, and a surface that has no collider
// counts as 1.
float GroundSurface::GetFriction() {
  GroundSurfacePreset& p = GetProps();
  if (!p.useColliderFriction) return p.friction;
  return col ? col->Material().friction : 1.0f;
}

// Picks the layer with the greatest weight at the point; on a tie the earlier one stays. `most`
// starts at -1 so that a layer of weight 0, or one without a weight function, can still win when
// nothing is stronger. With no usable layer the surface's own preset is returned. The pointer is
// not owned by the caller.
GroundSurfacePreset* TerrainSurface::PresetAt(Vec3 point) {
  GroundSurfacePreset* best = nullptr;
  float most = -1;
  for (const Layer& layer : layers) {
    const float w = layer.weight ? layer.weight(point) : 0;
    if (layer.preset && w > most) most = w, best = layer.preset.get();
  }
  return best ? best : &GetProps();
}
float TerrainSurface::GetFriction(Vec3 point) { return PresetAt(point)->friction; }
float TerrainSurface::GetSpeed(Vec3 point) { return PresetAt(point)->speed; }

std::unique_ptr<WallCollision> WallCollision::CreateFromType(CollisionType type) {
  switch (type) {
    case CollisionType::Layer:
      return std::make_unique<LayerWallCollision>();
    case CollisionType::Tag:
      return std::make_unique<TagWallCollision>();
    case CollisionType::Component:
      return std::make_unique<ComponentWallCollision>();
    default:
      return std::make_unique<NormalWallCollision>();
  }
}

// The dot product is 1 for flat floor and 0 for an upright wall. With a limit of 0.5, a face
// counts as a wall once it is more than 60 degrees from level; fabs treats overhangs the same way.
bool NormalWallCollision::WallTest(const WallCollisionProps& p) const {
  return std::fabs(glm::dot(p.contact.normal, p.upDir)) < p.dotLimit;
}
bool LayerWallCollision::WallTest(const WallCollisionProps& p) const {
  return p.otherCollider && kart_f::Contains(p.mask, p.otherCollider->GetObject().Layer());
}
bool TagWallCollision::WallTest(const WallCollisionProps& p) const {
  // An empty tag matches nothing, and the warning is repeated for each contact tested.
  if (p.tag.empty()) {
    LogWarning("Wall tag is null or empty.");
    return false;
  }
  return p.otherCollider && p.otherCollider->GetObject().HasTag(p.tag);
}
bool ComponentWallCollision::WallTest(const WallCollisionProps& p) const {
  return p.otherCollider && kart_f::IsWall(*p.otherCollider);
}

namespace kart_f {
// Returns the value with the greatest size and keeps its sign: {-3, 2} gives -3. On a tie the
// earlier value stays, and an empty list gives 0.
float MaxAbs(std::initializer_list<float> values) {
  float best = 0;
  bool first = true;
  for (float v : values) {
    if (first || std::fabs(v) > std::fabs(best)) best = v;
    first = false;
  }
  return best;
}
// The range is checked before LayerBit is asked, so a layer number outside it is simply not
// contained.
bool Contains(std::uint32_t mask, int layer) {
  return layer >= 0 && layer < kLayerCount && (mask & LayerBit(layer)) != 0;
}
bool IsKart(const Collider& c) { return Is<Kart>(c.GetObject()); }
bool IsWall(const Collider& c) { return Is<Wall>(c.GetObject()); }
}  // namespace kart_f

// ---- Wheels ----------------------------------------------------------------------------------------------

void KartWheel::Awake() {
  // The side factor is -1 for wheels left of the middle and 1 for the rest, centre wheels
  // included. The suspension starts fully extended, as for a wheel in the air.
  kartParent = kart_f::GetTopmostParentComponent<Kart>(GetObject());
  flippedSideFactor = GetTransform().LocalPosition().x <= -0.01f ? -1.0f : 1.0f;
  extendDistance = suspensionDistance;
}

// Samples the surface at the wheel's position and not at the contact point. Plain ground without a
// surface component, like no ground at all, gives neutral values of 1. The preset pointer belongs
// to the surface and is replaced at the next cast.
void KartWheel::SetSurface(GroundSurface* surface) {
  if (!surface) {
    surfaceProps = nullptr, surfaceFriction = 1, surfaceSpeed = 1;
    return;
  }
  const Vec3 at = GetTransform().Position();
  surfaceProps = surface->PresetAt(at);
  surfaceFriction = surface->GetFriction(at);
  surfaceSpeed = surface->GetSpeed(at);
}

void KartWheel::Update() {
  Kart* kart = kartParent;
  if (!kart) return;
  const float dt = GetEngine().DeltaTime();
  // A burnout spins the driven wheels at a fixed rate and stops the others. Otherwise the rate
  // follows forward speed over radius; the constants come to 50 * speed / radius, so speed 10 on a
  // radius of 0.5 gives 1000.
  if (kart->burnout)
    rotationRate = driven ? burnoutRotateSpeed * flippedSideFactor : 0;
  else
    rotationRate =
        kart->localVel.z / (2 * math::kPi * std::max(radius, 0.001f)) * 314.15927f * flippedSideFactor;
  // The side factor is already in rotationRate, so multiplying by it again cancels it: rotAngle
  // advances alike on both sides, while rotationRate keeps its sign per side. Repeat holds the
  // angle in [0, 360).
  rotAngle = Repeat(rotAngle - rotationRate * dt * flippedSideFactor, 360);
  const Transform& t = GetTransform();
  // The wheel's world turn and place, worked out up its parents once rather than for each axis.
  const Quat turn = t.Rotation();
  const Vec3 at = t.Position();
  // Despite its name this is a vector: an offset along the wheel's forward axis, added below to
  // the direction of the axle to turn the wheel into the bend.
  steerAngle = turn * math::kForward * kart->GetVisualSteer() * flippedSideFactor * (-steerAmount);
  Vec3 contact;
  // On the ground the suspension takes the measured length at once; in the air it eases out to its
  // full length.
  if (grounded) {
    extendDistance = contactDistance;
    contact = contactPoint();
  } else {
    extendDistance = Lerp(extendDistance, suspensionDistance, airExtendRate * dt);
    contact = at - turn * math::kUp * extendDistance;
  }
  if (visualWheel) {
    // c is the share of the suspension in use, 1 when fully extended. With a suspension of 1, a
    // radius of 0.4 and the ground 0.8 away, the wheel's centre is lowered by 0.4, before the
    // scaling by maxExtension.
    const float c =
        suspensionDistance <= 0 ? 1.0f : Clamp(glm::length(at - contact) / suspensionDistance, 0, 1);
    visualWheel->GetTransform().SetLocalPosition(
        Vec3{0, -1, 0} * Clamp(c * suspensionDistance - radius, 0, std::max(suspensionDistance, 0.0f)) *
        Clamp01(maxExtension));
    // The model looks along its axle, so it rolls by turning its up vector around that axle. The
    // compression tilt vanishes at c = 0.5 and leans the wheel opposite ways on either side of it.
    const float a = rotAngle * math::kDegToRad;
    const Vec3 up = turn * Vec3{0, std::sin(a), std::cos(a)};
    const Vec3 look =
        turn * math::kRight * flippedSideFactor + up * (0.5f - c) * compressionTiltAmount + steerAngle;
    if (glm::length(look) > 1e-5f) visualWheel->GetTransform().SetRotation(math::LookRotation(look, up));
  }
  sliding =
      grounded &&
      ((kart->drifting && kart->driftDir != 0) || (driven && kart->burnout) || kart->spinningOut ||
       (surfaceProps && surfaceProps->alwaysSlide && glm::length(kart->localVel) >= kart->autoStopSpeed));
}

// ---- The kart: set-up, inputs, queries -------------------------------------------------------------------

void Kart::Awake() {
  // Physics may not turn the body; steering and slope turn the rotator instead.
  body_ = GetObject().Get<Rigidbody>();
  if (body_) body_->SetConstraints(body_->Constraints() | kFreezeRotation);
  // Resting points of the wheels in the rotator's space, which GroundCheck casts from. A missing
  // wheel still gets an entry, because both lists are read with the same index.
  stableWheelPoints.clear();
  for (KartWheel* w : wheels)
    stableWheelPoints.push_back(
        rotator && w ? rotator->GetTransform().InverseTransformPoint(w->GetTransform().Position()) : Vec3(0));
  wallDetector = WallCollision::CreateFromType(wallCollisionProps.wallDetectionType);
  // The body is held in place for the first 0.2 seconds, until ResetPlayer runs.
  isPauseGame = false;
  targetSpeed = 0;
  maxSpeed = 0;
  if (body_) {
    body_->SetVelocity(Vec3(0));
    body_->SetConstraints(body_->Constraints() | kFreezePosition);
  }
  Invoke("ResetPlayer", 0.2, [this] { ResetPlayer(); });
}

// Replaces the whole constraint mask, which releases the position frozen in Awake. PhysicsStep
// stays switched off from here until isPauseGame is cleared from outside.
void Kart::ResetPlayer() {
  isPauseGame = true;
  if (body_) body_->SetConstraints(kFreezeRotation);
}

// An inactive kart stores zero for each input. The value changes when a setter is called, so
// clearing `active` by itself does not drop an input already stored.
void Kart::SetAccel(float accel) { accelInput = active ? Clamp(accel, 0, 1) : 0; }
void Kart::SetBrake(float brake) { brakeInput = active ? Clamp(brake, 0, 1) : 0; }
void Kart::SetSteer(float steer) { steerInput = active ? Clamp(steer, -1, 1) : 0; }
// The down flag is raised on the change from up to held, stays up over repeated calls while the
// button is held, and is cleared by UpdateFn. Letting go before that step also clears it.
void Kart::SetDrift(bool drift) {
  drift = drift && active;
  // A press waits for the next physics step, which may come a frame later.
  driftButtonDown = drift && (driftButtonDown || !driftButton);
  driftButton = drift;
}
void Kart::SetBoost(bool boost) {
  boost = boost && active;
  boostButtonDown = boost && (boostButtonDown || !boostButton);
  boostButton = boost;
}

float Kart::GetBoostValue() const {
  switch (boostType) {
    case KartBoostType::Manual:
      return boostAmount / std::max(0.01f, boostAmountLimit);
    case KartBoostType::DriftManual:
      return boostTime;
    case KartBoostType::DriftAuto:
    default:
      if (boostCount < maxBoosts)
        return Repeat(boostTime, autoBoostInterval) / std::max(0.01f, autoBoostInterval);
      return 1;
  }
}

bool Kart::IsBoostReady() const {
  switch (boostType) {
    case KartBoostType::Manual:
      return boostAmount > 0;
    // The same threshold that UpdateFn uses to accept a press of the boost button.
    case KartBoostType::DriftManual:
      return boostTime >= driftManualBoostLimit;
    case KartBoostType::DriftAuto:
    default:
      return boostCount > 0;
  }
}

bool Kart::IsWheelSliding() const {
  return std::any_of(wheels.begin(), wheels.end(), [](const KartWheel* w) { return w && w->sliding; });
}

// Takes the first matching wheel in list order. Null can mean that no wheel matches, but also that
// the wheel stands on ground without a surface component.
GroundSurfacePreset* Kart::GetWheelSurface(bool onlySliding) const {
  for (const KartWheel* w : wheels)
    if (w && w->grounded && (!onlySliding || w->sliding)) return w->surfaceProps;
  return nullptr;
}

// Meant for headings from 0 to 360: 350 becomes -10, while 180 stays 180.
float Kart::WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a > 180 ? a - 360 : a;
}

// Manual boost goes into the tank, boostAmount, and is moved to the reserve while the button is
// held. The other types fill the reserve directly, which starts pushing in the next step. Both are
// capped at their limits.
void Kart::AddBoost(float amount) {
  if (!canBoost) return;
  if (boostType == KartBoostType::Manual)
    boostAmount = std::min(boostAmount + amount, boostAmountLimit);
  else
    boostReserve = std::min(boostReserve + amount, boostReserveLimit);
}

// The push changes the velocity at once, whatever the mass, along the forward direction stored by
// the last physics step.
void Kart::AddBoost(float amount, float pushForce) {
  if (!canBoost) return;
  AddBoost(amount);
  if (body_) body_->AddForce(forwardDir * pushForce, ForceMode::VelocityChange);
}

// Leaves driftReleased and the boost charge alone. A drift that began on the ground therefore does
// not restart while the button is still held, and DriftAuto can still pay out what was earned.
void Kart::CancelDrift() {
  drifting = false;
  driftDir = 0;
  driftSwingTime = 0;
}

// With `failed` set, no further charge builds up during this drift; a later call with false lifts
// that.
void Kart::CancelDriftBoost(bool failed) {
  boostFailed = failed;
  boostCount = 0;
  boostTime = 0;
}

void Kart::EndDriftBoost() {
  CancelDrift();
  if (canBoost) {
    // Two boosts earned at a boostPower of 0.5 add 1.0 to the reserve and a push of 2. With none
    // earned both are zero. The count is cleared below, so calling this again in the next step
    // pays nothing twice.
    AddBoost(boostPower * static_cast<float>(boostCount), static_cast<float>(boostCount));
    if (boostCount >= 1) boostStartEvent();
  }
  CancelDriftBoost(false);
}

// A spin in progress is not restarted by a further hit. The flag is raised before the task starts,
// so other contacts in the same step are already turned away.
void Kart::SpinOut(SpinAxis axis, int count) {
  if (spinningOut) return;
  CancelDrift();
  boostCount = 0;
  boostTime = 0;
  boostFailed = true;
  boostReserve = 0;
  spinningOut = true;
  if (GetObject().ActiveInHierarchy())
    StartTask(SpinTask(axis, static_cast<float>(std::max(0, count))), "SpinOut");
  spinOutEvent();
}

Task Kart::SpinTask(SpinAxis axis, float amount) {
  spinningOut = true;
  const float direction = kart_f::Sign(0.5f - GetEngine().GetRandom().Value());
  // Whole turns in radians: a count of 2 gives about 12.57. With a count of 0 the loop is skipped
  // and the state is reset straight away.
  const float maxSpin = amount * 2 * math::kPi;
  float curSpin = 0;
  while (std::fabs(curSpin) < maxSpin) {
    const float dt = GetEngine().FixedDeltaTime();
    // The spin slows over its last radian: with 0.5 left it runs at half rate. The floor of 0.1
    // keeps it moving, as without it the end would be approached but not reached.
    curSpin += direction * spinRate * Clamp(maxSpin - std::fabs(curSpin), 0.1f, 1) * dt;
    const float c = curSpin;
    // Only directions are set here; PhysicsStep eases the visual holder towards them. In the pitch
    // case forward and up are turned together, so they stay at right angles.
    switch (axis) {
      case SpinAxis::Yaw:
        spinForward = {std::sin(c), 0.1f * std::sin(2 * c), std::cos(c)};
        spinUp = math::kUp;
        break;
      case SpinAxis::Pitch:
        spinForward = {0, std::sin(c), std::cos(c)};
        spinUp = {0, std::cos(c), -std::sin(c)};
        break;
      case SpinAxis::Roll:
        spinUp = {std::sin(c), std::cos(c), 0};
        break;
    }
    if (axis != SpinAxis::Yaw)
      spinOffset = math::kUp * spinHeight * std::sin(std::fabs(curSpin) / maxSpin * math::kPi);
    co_await NextFixedStep();
  }
  // Hands the visual holder back to normal leaning in PhysicsStep and lets a boost pad work again.
  spinningOut = false;
  spinForward = math::kForward;
  spinOffset = Vec3(0);
  spinUp = math::kUp;
  boostPadUsed = false;
}

// ---- The physics step ------------------------------------------------------------------------------------

void Kart::FixedUpdate() { PhysicsStep(GetEngine().FixedDeltaTime()); }

// The walk up the parents also finds colliders that hang below the kart but are not attached to
// its body.
bool Kart::IsOwn(const Collider& c) const {
  if (body_ && c.AttachedRigidbody() == body_) return true;
  for (const Object* o = &c.GetObject(); o; o = o->Parent())
    if (o == &GetObject()) return true;
  return false;
}

// Triggers are passed over without counting, but the kart's own colliders do use up
// maxWheelCastHits: with a limit of 1 and an own collider first in the results, the cast finds
// nothing. `out` is written on success alone.
bool Kart::CastWheel(KartWheel&, Vec3 from, Vec3 dir, float length, RaycastHit& out) const {
  if (length <= 0) return false;
  Physics& physics = Physics::Of(GetEngine());
  SolidQueries solid(physics);  // triggers are skipped below all the same
  auto hits = physics.RaycastAll(from, dir, length, wheelCastMask);
  int taken = 0;
  for (const RaycastHit& h : hits) {
    if (!h.collider || h.collider->IsTrigger()) continue;
    if (++taken > std::max(1, maxWheelCastHits)) break;
    if (IsOwn(*h.collider)) continue;
    out = h;
    return true;
  }
  return false;
}

void Kart::GroundCheck(float dt) {
  rawGroundNormal = Vec3(0);
  compression = 0;
  maxGroundFriction = 1;
  maxGroundSpeed = 1;
  groundVel = Vec3(0);
  groundAngVel = Vec3(0);
  const Transform& rt = rotator->GetTransform();
  const Vec3 signs[4] = {{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
  // Four points around the body, raised by the height of the box. They are cast when no wheel
  // finds ground.
  for (int i = 0; i < 4; ++i)
    cornerCastPoints[i] = rt.TransformPoint({cornerCastOffset.x + signs[i].x * cornerCastSize.x / 2,
                                             cornerCastOffset.y + cornerCastSize.y,
                                             cornerCastOffset.z + signs[i].z * cornerCastSize.z / 2});

  const int n = static_cast<int>(wheels.size());
  // When one wheel is cast per step, a miss clears `grounded` only on the turn of the wheel that
  // last touched. If wheel 2 touched last, misses of 3, 0 and 1 leave the kart grounded until 2 is
  // cast again. The corners work the same way.
  const bool keepWheel = oneWheelCastPerFrame && curWheelCast != lastGroundedWheel;
  if (!keepWheel) grounded = false;
  const bool keepCorner = oneCornerCastPerFrame && curCornerCast != lastGroundedCorner;
  if (!keepCorner) airGrounded = false;

  auto castOne = [&](int i) -> bool {
    KartWheel* w = wheels[static_cast<size_t>(i)];
    if (!w) return false;
    const Transform& wt = w->GetTransform();
    RaycastHit hit;
    // The wheel's own cast, for its contact, and the cast from its resting point on the body, for the
    // kart's grounding, are most often the same ray: the second then finds what the first found.
    bool cast = false, got = false;
    Vec3 castFrom{0}, castDir{0};
    // In a bobsled game this cast is left out, so the wheel keeps the contact and surface it
    // already had.
    if (!isBobsledGame) {
      castFrom = wt.Position(), castDir = -wt.Up(), cast = true;
      got = CastWheel(*w, castFrom, castDir, w->suspensionDistance, hit);
      w->grounded = got;
      if (got) {
        // The speed is taken relative to what the wheel stands on, so a kart resting on a moving
        // platform has none.
        Vec3 v = body_ ? PointVelocity(*body_, wt.Position()) : Vec3(0);
        if (Rigidbody* other = hit.collider->AttachedRigidbody()) v -= PointVelocity(*other, hit.point);
        w->localVel = glm::inverse(wt.Rotation()) * v;
        w->localContactPoint = wt.InverseTransformPoint(hit.point);
        w->contactNormal = hit.normal;
        w->contactTr = &hit.collider->GetObject();
        w->contactDistance = hit.distance;
        w->SetSurface(hit.collider->GetObject().Get<GroundSurface>());
      } else {
        w->SetSurface(nullptr);
      }
    }
    // This point is fixed to the rotator, so the lean of the visual body cannot upset the
    // grounding.
    const Vec3 from = rt.TransformPoint(stableWheelPoints[static_cast<size_t>(i)]);
    // An exact comparison on purpose: the first result may be reused just for the identical ray,
    // and the slightest difference means a new cast.
    const bool same = cast && from == castFrom && -upDir == castDir;
    if (same ? got : CastWheel(*w, from, -upDir, w->suspensionDistance, hit)) {
      grounded = true;
      if (oneWheelCastPerFrame) {
        maxGroundFriction = w->surfaceFriction;
        maxGroundSpeed = w->surfaceSpeed;
        lastGroundedWheel = i;
      } else {
        if (i == 0) maxGroundFriction = 0, maxGroundSpeed = 0;
        maxGroundFriction = std::max(maxGroundFriction, w->surfaceFriction);
        maxGroundSpeed = std::max(maxGroundSpeed, w->surfaceSpeed);
      }
      // Ground that moves passes its velocity and spin on; with several wheels on moving bodies
      // the last one cast counts.
      if (Rigidbody* other = hit.collider->AttachedRigidbody()) {
        groundVel = PointVelocity(*other, rt.Position());
        groundAngVel = other->AngularVelocity();
      }
      // Runs opposite to its name: 1 means the ground is a full suspension length away, 0 that the
      // spring is squeezed flat. The spring and stick forces in PhysicsStep are written for this
      // direction.
      compression += Clamp(hit.distance / std::max(w->suspensionDistance, 1e-4f), 0, 1);
      rawGroundNormal += hit.normal;
      return true;
    }
    return false;
  };
  int hits = 0;
  if (oneWheelCastPerFrame) {
    if (castOne(curWheelCast)) ++hits;
    // PhysicsStep returns early when there are no wheels, so n is not zero here.
    curWheelCast = (curWheelCast + 1) % n;
  } else {
    for (int i = 0; i < n; ++i)
      if (castOne(i)) ++hits;
  }
  // From here on localVel is relative to the ground, so on a moving platform drive and side grip
  // work against the platform's motion and not the world's.
  localVel -= glm::inverse(rt.Rotation()) * groundVel;
  if (hits > 1) compression = Clamp(compression / static_cast<float>(hits), 0, 1);

  if (!grounded) {
    auto castCorner = [&](int i) {
      Physics& physics = Physics::Of(GetEngine());
      SolidQueries solid(physics);
      auto found = physics.RaycastAll(cornerCastPoints[i], -upDir, cornerCastDistance, wheelCastMask);
      for (const RaycastHit& h : found) {
        if (!h.collider || h.collider->IsTrigger() || IsOwn(*h.collider)) continue;
        airGrounded = true;
        lastGroundedCorner = i;
        rawGroundNormal += h.normal;
        return;
      }
    };
    if (oneCornerCastPerFrame) {
      castCorner(curCornerCast);
      curCornerCast = (curCornerCast + 1) % 4;
    } else {
      for (int i = 0; i < 4; ++i) castCorner(i);
    }
  }
  rawGroundNormal = Norm(rawGroundNormal);
  // Eases towards the averaged normal, so that edges between ground pieces do not jolt the kart.
  // Without a normal from this step the rotator's own up is used at once.
  if ((grounded || airGrounded) && glm::length(rawGroundNormal) > 0)
    groundNormal = Norm(math::Slerp(groundNormal, rawGroundNormal, groundNormalSmoothRate * dt));
  else
    groundNormal = upDir;
}

// Pulls the forward speed towards targetSpeed: with 50 wanted and 30 driven the base is 20, which
// the factors below then scale. The caller passes ground friction on the ground and
// airDriveFriction in the air.
void Kart::ApplyDrive(float friction) {
  const float vz = localVel.z;
  // `acceleration` and the boost count while the kart is gaining speed in its own direction of
  // travel; when it has to slow down the factor is 1.
  const float accel =
      std::fabs(targetSpeed) > std::fabs(vz) && kart_f::Sign3(targetSpeed) == kart_f::Sign3(vz)
          ? acceleration + Clamp(boostReserve, 0, 1) * boostAccelAdd
          : 1.0f;
  const float brake = kart_f::Sign(targetInput) != kart_f::Sign(vz) ? brakeForce : 1.0f;
  float coast = 1;
  // With no pedal pressed, a kart that is too fast slows at the full rate, and otherwise
  // coastingFriction scales the pull.
  if (targetInput == 0) {
    const bool faster =
        kart_f::Sign3(vz) == kart_f::Sign3(targetSpeed) && std::fabs(vz) > std::fabs(targetSpeed);
    coast = faster ? 1.0f : coastingFriction;
  }
  // Climbing weakens the drive. With a slopeFriction of 0.2 and a climb whose forward direction
  // rises by 0.5, the factor is 1.2 - 0.5 = 0.7; level and downhill stay at 1.
  const float slope =
      Clamp((slopeFriction + 1) - glm::dot(forwardDir * kart_f::Sign(targetSpeed), math::kUp), 0, 1);
  Accelerate(forwardDir * (targetSpeed - vz) * accel * friction * brake * coast * slope);
}

// The order of the parts matters: one velocity sample serves the whole step, the ground is found
// before anything that asks for `grounded`, and UpdateFn runs last. The rotator and the visual
// holder must be two objects, because lean applied to the rotator would change the driving
// direction.
void Kart::PhysicsStep(float dt) {
  // 1.
  if (isPauseGame || !rotator || !visualHolder || rotator == visualHolder || wheels.empty() || !body_) return;
  // Numbers the steps, which lets OnCollisionStay handle one wall contact per step.
  ++step_;
  Transform& rt = rotator->GetTransform();
  Transform& vt = visualHolder->GetTransform();
  // 2.
  Accelerate(math::kUp * gravityAdd);
  // 3.
  const Vec3 velocity = body_->Velocity();
  velMag = glm::length(velocity);
  // localAccel is the change over one step and is not divided by dt. The tilt below clamps it to
  // between -1 and 1.
  localVelPrev = localVel;
  localVel = glm::inverse(rt.Rotation()) * velocity;
  localAccel = localVel - localVelPrev;
  // Stored before the rotator is turned below, so the forces of this step all use the directions
  // it began with.
  forwardDir = rt.Forward(), upDir = rt.Up(), rightDir = rt.Right();
  // 4.
  targetInput = Clamp(accelInput + boostReserve * boostDrive, 0, 1) - brakeInput;
  // targetInput is already worked out, so a reserve dropped here still counts in this step's input
  // but gives no push later on.
  if (brakeInput > 0.1f) {
    if (brakeCancelsBoost) boostReserve = 0;
    if (brakeCancelsDrift) CancelDrift();
  }
  // 5.
  jumpTime = std::max(0.0f, jumpTime - dt);
  driftSwingTime = std::max(0.0f, driftSwingTime - dt);
  wallHitTime = std::max(0.0f, wallHitTime - dt);
  boostPadTimer = std::max(0.0f, boostPadTimer - dt);
  wallBounceTurn = Lerp(wallBounceTurn, 0, wallBounceTurnDecayRate * dt);
  // Has to be read before GroundCheck overwrites it; the landing event compares the two.
  const bool wasGrounded = grounded;
  // 6.
  GroundCheck(dt);
  // 7.
  if (grounded || airGrounded) {
    // Forward with its part along the normal taken out: the heading stays and the kart tilts to
    // the slope.
    const Vec3 along = Norm(forwardDir - groundNormal * glm::dot(forwardDir, groundNormal));
    if (glm::length(along) > 0) {
      // The dot product is positive when the kart moves away from the surface, as over a crest,
      // and then it turns faster with speed. Moving towards the surface gives the minimum rate.
      const float rate = Clamp(rotationRateFactor * velMag * glm::dot(Norm(velocity), groundNormal),
                               minRotationRate, maxRotationRate);
      rt.SetRotation(math::Slerp(rt.Rotation(), math::LookRotation(along, groundNormal), rate));
    }
    // A turning platform takes the kart round with it.
    const float spin = glm::length(groundAngVel) * kRadToDegExact * dt;
    if (spin > 0) rt.SetRotation(math::AngleAxis(spin, Norm(groundAngVel)) * rt.Rotation());
    rt.SetLocalPosition(Vec3(0));
  }
  // 8.
  const float speedZ = std::fabs(localVel.z);
  // Two thresholds stop the burnout from flickering at the limit: with a limit of 2 it begins
  // below 1.9 and ends at 2.1. Both pedals must be nearly full.
  if (!burnout)
    burnout = grounded && speedZ < burnoutSpeedLimit - 0.1f && accelInput > 0.9f && brakeInput > 0.9f;
  else
    burnout = grounded && speedZ < burnoutSpeedLimit + 0.1f && accelInput > 0.9f && brakeInput > 0.9f;
  // 9.
  float target;
  if (burnout) {
    target = steerInput;
    targetSpeed = burnoutSpeed;
  } else {
    // Steering is at maxSteer when standing and falls to minSteer at steerSpeedLimit. An input
    // against the direction of travel sharpens it by brakeSteerIncrease.
    const float steerScale = Lerp(maxSteer, minSteer, speedZ / std::max(steerSpeedLimit, 0.01f));
    const float reverseBoost =
        kart_f::Sign(targetInput) != kart_f::Sign(localVel.z) && std::fabs(targetInput) > 0.001f
            ? 1 + brakeSteerIncrease
            : 1.0f;
    // In a drift the steering varies the tightness but cannot change the side. Drifting right,
    // full right gives maxDriftAngle, centre gives the middle and full left gives minDriftAngle.
    if (drifting && driftDir != 0) {
      target =
          steerScale *
          Lerp(minDriftAngle, maxDriftAngle, std::fabs((steerInput + static_cast<float>(driftDir)) * 0.5f)) *
          static_cast<float>(driftDir) * reverseBoost;
    } else {
      target = steerScale * steerInput;
      // On the ground, steering reverses when the kart rolls backwards and fades at low speed, so
      // it cannot turn on the spot: with a steerSlowLimit of 4, a speed of 1 leaves a quarter.
      if (grounded) {
        target *= kart_f::Sign(localVel.z);
        if (steerSlowLimit > 0) target *= Clamp(speedZ / std::max(steerSlowLimit, 0.01f), 0, 1);
      }
      // A hop keeps full steering while the corner casts still find ground; once the kart has
      // really left it, airSteer applies.
      const float air = grounded || (jumped && airGrounded && !leftGroundJump) ? 1.0f : airSteer;
      target *= air * reverseBoost;
    }
  }
  // 10.
  targetTurnSpeed = Lerp(targetTurnSpeed, target, steerRate * 100 * dt);
  // In a drift the front wheels point against the slide. Otherwise they turn less above
  // visualSteerSpeedLimit: at twice the limit, half as far.
  const float visualTarget = drifting && driftDir != 0
                                 ? -steerInput - static_cast<float>(driftDir)
                                 : steerInput * Clamp(visualSteerSpeedLimit / speedZ, 0, 1);
  visualSteer = Lerp(visualSteer, visualTarget, visualSteerRate * 100 * dt);
  // 11.
  {
    // The pedal working against the motion loosens the side grip. At speed 10 or more, a full
    // brake with a brakeSlipAmount of 0.4 leaves 0.6; without the pedal the cap of 0.9 applies.
    const float pedal = localVel.z > 0 ? brakeInput : accelInput;
    const float skid = Clamp(1 - pedal * Clamp(velMag * 0.1f, 0, 1) * brakeSlipAmount, 0, 0.9f);
    const float swing = driftSwingForce * Clamp(driftSwingTime, 0, 1) * static_cast<float>(driftDir) * (-100);
    if (grounded || (jumped && airGrounded && !leftGroundJump)) {
      const float f = grounded ? maxGroundFriction : 1.0f;
      Accelerate(rightDir * (swing - skid * localVel.x * sidewaysFriction * f));
    } else {
      Accelerate(rightDir * (swing - skid * localVel.x * airSidewaysFriction *
                                         (1 - std::fabs(glm::dot(rightDir, math::kUp)))));
    }
  }
  // 12.
  if (grounded) {
    // While jumpTime runs, the upper bound becomes 0, so the damping does not swallow the upward
    // speed of a jump. The spring pushes harder the closer the ground is: at a compression of 0.25
    // and a factor of 1 it gives 0.75 of springForce.
    const float damp = Clamp(localVel.y, springDampVelMin, springDampVelMax * (jumpTime == 0 ? 1.0f : 0.0f));
    Accelerate(groundNormal * springForce *
               ((1 - compression * Clamp01(compressionSpringFactor)) - damp * springDampening));
    // The wheels still touch during the first steps of a jump, so landing counts once jumpTime has
    // run out. The landing boost also needs leftGroundJump, and it reads airTime, which is reset
    // further down.
    if (jumpTime == 0) {
      if (canBoost && jumped && leftGroundJump && airLandBoost > 0 && !spinningOut) {
        AddBoost(boostPower * std::min(airLandBoost, airTime), Clamp(boostReserve, 0, 1) * airLandBoost);
        boostStartEvent();
      }
      jumped = false;
      Accelerate(-groundNormal * groundStickForce * Clamp(compression - groundStickCompression, 0, 1) *
                 Clamp(glm::dot(groundNormal, math::kUp), 0, 1));
    }
    airTime = 0;
    if (!spinningOut) {
      ApplyDrive(maxGroundFriction);
      // Holds a nearly stopped kart still when no pedal is pressed.
      if (std::fabs(targetInput) < 0.001f && velMag < autoStopSpeed) Accelerate(-velocity * autoStopForce);
    }
    // Fires on the change from air to ground, at most once in 0.2 seconds, so a bouncing wheel
    // does not repeat it.
    if (!wasGrounded && GetEngine().Time() - lastLandTime >= 0.2) {
      lastLandTime = GetEngine().Time();
      landEvent();
    }
  }
  // 13.
  if (!grounded && !airGrounded) {
    // In the air the kart levels out but keeps its heading. Pointing straight up or down leaves no
    // heading, and the turn is skipped.
    const Vec3 flat = Norm(Vec3{forwardDir.x, 0, forwardDir.z});
    if (glm::length(flat) > 0)
      rt.SetRotation(
          math::Slerp(rt.Rotation(), math::LookRotation(flat, math::kUp), airFlattenRate * 100 * dt));
    rt.SetLocalPosition(Vec3(0));
    leftGroundJump = true;
  } else if (!grounded && airGrounded && jumped && jumpTime == 0) {
    Accelerate(-groundNormal * jumpStickForce * Clamp(glm::dot(groundNormal, math::kUp), 0, 1));
  }
  // 14.
  if (!grounded) {
    // Also counts while just the corners touch, as `grounded` refers to the wheels.
    airTime += dt;
    if (airDriveFriction > 0 && !spinningOut) ApplyDrive(airDriveFriction);
  }
  // 15.
  if (boostType != KartBoostType::Manual) boostReserve = std::max(0.0f, boostReserve - boostBurnRate * dt);
  // The push is full at a reserve of 1. More than that lasts longer and lifts the nose, but does
  // not push harder.
  Accelerate(forwardDir * Clamp(boostReserve, 0, 1) * (grounded ? boostGroundPush : boostAirPush));
  // 16.
  const bool driftingDir = drifting && driftDir != 0;
  switch (boostType) {
    case KartBoostType::Manual: {
      // While drifting refills the tank, it must hold more than two steps' gain. Otherwise an
      // empty tank would gain a little, spend it and stutter for as long as the button is held.
      float keepGoing = 0;
      if (driftingDir) {
        AddBoost(driftBoostAdd * dt);
        keepGoing = 2 * driftBoostAdd * dt;
      }
      if (boostButton && boostAmount > keepGoing && validBoost && !spinningOut) {
        boostAmount = std::max(0.0f, boostAmount - boostBurnRate * dt);
        boostReserve = std::min(boostReserve + boostRate * dt, boostReserveLimit);
      } else if (!(boostButton && boostAmount > keepGoing && validBoost && spinningOut)) {
        boostReserve = std::max(0.0f, boostReserve - boostBurnRate * dt);
        // Once the tank is empty or the button released, a new press is needed before boosting
        // goes on; UpdateFn sets the flag again.
        validBoost = false;
      }
      break;
    }
    case KartBoostType::DriftManual:
      if (driftingDir) {
        // The charge has to be used before it reaches 1. Reaching it fails the boost, and the
        // failed flag blocks charging until this drift ends.
        if (!boostFailed) boostTime = Clamp(boostTime + boostRate * dt, 0, 1);
        if (boostTime >= 1) {
          boostFailEvent();
          CancelDriftBoost(true);
        }
      } else {
        CancelDriftBoost(false);
      }
      if (boostCount > maxBoosts - 1) CancelDriftBoost(true);
      break;
    case KartBoostType::DriftAuto:
      if (driftingDir && !boostFailed) {
        boostTime += boostRate * dt;
        // With an interval of 1, a boostTime of 2.3 has earned 2 boosts, up to maxBoosts.
        boostCount = std::min(static_cast<int>(std::floor(boostTime / autoBoostInterval)), maxBoosts);
      } else if (!driftingDir) {
        // Pays out when low speed and not the button ended the drift, since CancelDrift keeps the
        // charge. A failed boost has set boostTime to 0 and gets nothing.
        if (boostTime > 0)
          EndDriftBoost();
        else
          CancelDriftBoost(false);
      }
      break;
  }
  // 17.
  if (driftingDir) {
    // The same blend as the drift steering above, so the angle shown follows how tightly the kart
    // turns.
    const float angle =
        visualDriftFactor *
        Lerp(minDriftAngle, maxDriftAngle, std::fabs((steerInput + static_cast<float>(driftDir)) * 0.5f)) *
        static_cast<float>(driftDir);
    targetForward = {std::sin(angle), 0, std::cos(angle)};
  } else if (!grounded && canDrift && driftButton && localVel.z >= minDriftSpeed) {
    // Already turns the body a little towards the steering while the drift button is held in the
    // air.
    const float angle = minDriftAngle * steerInput * visualDriftAirFactor;
    targetForward = {std::sin(angle), 0, std::cos(angle)};
  } else {
    targetForward = {0, 0, 1};
  }
  // 18.
  forwardTilt = Clamp(boostReserve - 1, 0, 1) * boostWheelie + Clamp(localAccel.z, -1, 1) * accelTiltAmount;
  sideTilt =
      Lerp(sideTilt,
           Clamp(targetTurnSpeed, -1, 1) * turnTiltAmount *
                   Clamp(velMag / std::max(0.01f, turnTiltReferenceSpeed), 0, 1) * kart_f::Sign(localVel.z) +
               Clamp(localAccel.x, -1, 1) * accelTiltAmount,
           turnTiltRate * 100 * dt);
  targetForward.y += forwardTilt;
  if (!spinningOut) {
    // 19.
    const Quat look = math::LookRotation(targetForward, math::kUp);
    // Direction, nose lift and side lean are joined into one wanted rotation, which the visual
    // holder approaches step by step.
    const Quat wanted = look * math::AngleAxis(-sideTilt, math::kForward);
    vt.SetLocalRotation(math::Slerp(vt.LocalRotation(), wanted, visualRotationRate * 100 * dt));
    const Quat lr = vt.LocalRotation();
    const Vec3 fwd = Norm(Vec3{0, (lr * math::kForward).y, (lr * math::kForward).z});
    const Vec3 right = lr * math::kRight;
    const float pitch = std::atan2(fwd.y, fwd.z);
    const float roll = std::atan2(right.y, right.x);
    // Leaning about the centre would push one end through the ground, so the body is raised by
    // what that end sinks: a nose-up pitch of 10 degrees with a backLength of 1 lifts it by about
    // 0.18. Roll does the same over half of sideWidth.
    const float pitchOff = std::tan(pitch) * (pitch > 0 ? backLength : frontLength);
    const float rollOff = std::tan(roll) * sideWidth * 0.5f;
    const float s = invertTurnTiltHeightOffset ? -1.0f : 1.0f;
    vt.SetLocalPosition(math::kUp * (std::fabs(pitchOff) + s * std::fabs(rollOff)) -
                        math::kRight * 2.0f * rollOff * turnTiltSideOffsetFactor *
                            std::fabs(targetForward.z) -
                        math::kForward * pitchOff);
    if (localTiltOffsetCompensation != 0)
      vt.SetPosition(vt.Position() - vt.Up() * localTiltOffsetCompensation * std::fabs(rollOff));
    // isTurn blocks this yaw while other code holds the heading. A sum of 1 turns the kart by 100
    // degrees per second.
    if (!isTurn) rt.Rotate({0, (targetTurnSpeed + wallBounceTurn) * 100 * dt, 0}, true);
  } else {
    // 20.
    vt.SetLocalRotation(math::Slerp(vt.LocalRotation(), math::LookRotation(spinForward, spinUp), 20 * dt));
    vt.SetLocalPosition(Lerp(vt.LocalPosition(), spinOffset, 20 * dt));
    // Slows the horizontal speed only, so a kart spinning in the air still falls.
    Accelerate(Vec3{-velocity.x, 0, -velocity.z} * spinDecel);
  }
  // 21.
  if (!grounded && localVel.y < -maxFallSpeed) Accelerate(math::kUp * -(maxFallSpeed + localVel.y));
  // 22.
  if (jumpTime > 0) Accelerate(upDir * jumpForce * jumpTime);
  // 23.
  UpdateFn();
}

// Presses are used up here at the end of the step, so a jump or drift started now takes effect in
// the next one.
void Kart::UpdateFn() {
  // Jump: the drift button hops.
  if (canJump && driftButtonDown && !jumped && !spinningOut &&
      (grounded || airGrounded || airTime <= airJumpTimeLimit)) {
    jumped = true;
    leftGroundJump = false;
    jumpTime = jumpDuration;
    boostPadUsed = false;
    jumpEvent();
  }
  // Drift start.
  if (canDrift && driftButton && driftReleased && !spinningOut) {
    drifting = true;
    // The drift's side is fixed on the ground. With the wheel centred it stays 0, so the kart
    // neither slides nor charges until the button is released and pressed again.
    if (grounded) {
      jumpTime = 0;
      driftDir = 0;
      if (steerInput != 0) {
        driftDir = static_cast<int>(kart_f::Sign(steerInput));
        driftSwingTime = driftSwingDuration;
      }
      driftReleased = false;
    }
  }
  // Drift end, and the boost by type.
  const bool slow = burnout || localVel.z < minDriftSpeed;
  if (boostType == KartBoostType::DriftAuto) {
    if (!driftButton) {
      driftReleased = true;
      // Runs in each step without the drift button; after the first one the count is 0, so nothing
      // more is paid.
      EndDriftBoost();
    } else if (slow) {
      CancelDrift();
    }
  } else {
    if (!driftButton) {
      CancelDrift();
      driftReleased = true;
    } else if (slow) {
      CancelDrift();
    }
    if (canBoost && boostButtonDown) {
      if (boostType == KartBoostType::Manual) {
        if (boostAmount > 0 && !spinningOut) {
          validBoost = true;
          boostStartEvent();
        }
      } else if (boostTime >= driftManualBoostLimit) {
        // The count goes up before the payout, so later boosts in one drift are worth more: with a
        // boostPower of 1 and a charge of 0.8, the first adds 0.8 and the second 1.6.
        boostCount += 1;
        AddBoost(boostPower * boostTime * static_cast<float>(boostCount), static_cast<float>(boostCount));
        boostTime = 0;
        boostStartEvent();
      } else {
        // The press came too early. Depending on driftManualFailCancel, either the whole chain
        // ends, or just the charge is lost and the count still rises.
        if (drifting && driftDir != 0 && boostTime > 0) boostFailEvent();
        if (driftManualFailCancel) {
          CancelDriftBoost(true);
        } else {
          boostTime = 0;
          boostCount += 1;
        }
      }
    }
  }
  driftButtonDown = false;
  boostButtonDown = false;
}

// ---- Contacts --------------------------------------------------------------------------------------------

void Kart::OnTriggerEnter(Collider& other) {
  // The search goes up the parents, so a hit on any child collider of a hazard counts.
  if (const Hazard* h = kart_f::GetTopmostParentComponent<Hazard>(other.GetObject()))
    if (!spinningOut) SpinOut(h->spinAxis, h->spinCount);
}

void Kart::OnTriggerStay(Collider& other) {
  const BoostPad* pad = other.GetObject().Get<BoostPad>();
  // Checked again on each step inside the pad, so a kart that flies in gets its boost when it
  // touches down there.
  if (!pad || !canBoost || !grounded || spinningOut) return;
  if (!pad->continuous) {
    // The flag allows one boost per visit, but a jump or a spin clears it; the timer then still
    // keeps the pad from firing again within delayInterval.
    if (boostPadUsed || boostPadTimer != 0) return;
    AddBoost(pad->boostAmount, pad->boostForce);
    boostStartEvent();
  } else {
    if (!boostPadUsed) boostStartEvent();
    // Here the amount is per second, so it is scaled by the step, and there is no push.
    AddBoost(pad->boostAmount * GetEngine().FixedDeltaTime());
  }
  boostPadUsed = true;
  boostPadTimer = pad->delayInterval;
}

void Kart::OnTriggerExit(Collider& other) {
  if (other.GetObject().Get<BoostPad>()) boostPadUsed = false;
}

void Kart::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider) return;
  if (const Hazard* h = kart_f::GetTopmostParentComponent<Hazard>(collision.collider->GetObject()))
    if (!spinningOut) SpinOut(h->spinAxis, h->spinCount);
  const bool otherKart = kart_f::IsKart(*collision.collider);
  for (const ContactPoint& c : collision.contacts) {
    // An accepted contact sets wallHitTime, which ends the loop at the next contact, so a hit with
    // several points is reported once. Slow touches are not reported.
    if (wallHitTime != 0 || glm::length(collision.relativeVelocity) <= minWallHitSpeed) break;
    WallCollisionProps props{c,
                             collision.collider,
                             localUpWallDotComparison ? upDir : math::kUp,
                             wallCollisionProps.wallDotLimit,
                             wallCollisionProps.wallMask,
                             wallCollisionProps.wallTag};
    // Another kart counts as a hit whatever the wall test says.
    if ((wallDetector && wallDetector->WallTest(props)) || otherKart) {
      wallHitTime = wallHitDuration;
      collisionEvent(c.point, collision.relativeVelocity);
    }
  }
}

void Kart::OnCollisionStay(const Collision& collision) {
  if (!collision.collider || !wallDetector || !rotator) return;
  // Touching several colliders in one step must not apply the friction several times. Ground
  // contacts fail the wall test and do not use up the step's turn.
  if (lastStepContact_ == static_cast<int>(step_)) return;
  if (kart_f::IsKart(*collision.collider)) return;
  for (const ContactPoint& c : collision.contacts) {
    WallCollisionProps props{c,
                             collision.collider,
                             localUpWallDotComparison ? upDir : math::kUp,
                             wallCollisionProps.wallDotLimit,
                             wallCollisionProps.wallMask,
                             wallCollisionProps.wallTag};
    if (!wallDetector->WallTest(props)) continue;
    lastStepContact_ = static_cast<int>(step_);
    if (wallCollisionCancelsDrift) {
      CancelDrift();
      CancelDriftBoost(true);
    }
    if (wallCollisionCancelsBoost) boostReserve = 0;
    // A wall on the right gives a negative turn. At speed 10, with forward against the normal by
    // 0.5 and an amount of 0.1, the turn is -0.5. MaxAbs keeps an earlier, stronger bounce that is
    // still fading.
    const float side = rotator->GetTransform().InverseTransformPoint(c.point).x > 0 ? -1.0f : 1.0f;
    wallBounceTurn =
        kart_f::MaxAbs({wallBounceTurn, glm::length(collision.relativeVelocity) *
                                            -glm::dot(forwardDir, c.normal) * side * wallBounceTurnAmount});
    if (grounded && !spinningOut && body_) {
      const Vec3 v = body_->Velocity();
      Accelerate(Vec3{-v.x, 0, -v.z} * wallFriction);
    }
    break;
  }
}

}  // namespace corvane
