#include "games/vehicles/bicycle/bicycle.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMsToKmh = 3.6f;

}  // namespace

Quat Bicycle::Upright(Quat rotation) {
  Vec3 f = rotation * math::kForward;
  f.y = 0;
  if (glm::dot(f, f) < 1e-8f) f = math::kForward;
  return math::LookRotation(glm::normalize(f), math::kUp);
}

Rigidbody* Bicycle::Body() {
  if (Rigidbody* b = body_.Get()) return b;
  Rigidbody* b = GetObject().Get<Rigidbody>();
  if (b) body_ = b->GetHandle<Rigidbody>();
  return b;
}

void Bicycle::Start() {
  Rigidbody* b = Body();
  if (!b) return;
  b->SetType(BodyType::Dynamic);
  b->SetMass(mass);
  b->SetUseGravity(true);
  b->SetDrag(0);
  b->SetAngularDrag(0);
  // Upright always: it may only turn about the vertical.
  b->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
  GetTransform().SetRotation(Upright(GetTransform().Rotation()));
}

void Bicycle::Teleport(Vec3 position, Quat rotation) {
  GetTransform().SetPosition(position);
  GetTransform().SetRotation(Upright(rotation));
  if (Rigidbody* b = Body()) {
    b->SetVelocity(Vec3(0));
    b->SetAngularVelocity(Vec3(0));
  }
  forward_ = 0;
  speedKmh_ = 0;
  lean_ = 0;
}

void Bicycle::TurnAround() {
  const Quat turned = math::FromEuler({0, 180, 0}) * Upright(GetTransform().Rotation());
  GetTransform().SetRotation(turned);
  if (Rigidbody* b = Body()) {
    const Vec3 v = b->Velocity();
    const Vec3 along = turned * math::kForward;
    b->SetVelocity(along * std::fabs(forward_) + Vec3(0, v.y, 0));
    b->SetAngularVelocity(Vec3(0));
  }
}

void Bicycle::FixedUpdate() {
  Rigidbody* b = Body();
  if (!b || b->IsKinematic()) return;
  const BicycleTuning& t = Tuning();
  const float dt = GetEngine().FixedDeltaTime();
  const Quat yaw = Upright(GetTransform().Rotation());
  const Vec3 ahead = yaw * math::kForward;
  const Vec3 right = yaw * math::kRight;
  const Vec3 at = b->Position();
  Vec3 v = b->Velocity();

  // The wheels: a ray down from each hub carries the body on a spring and damper.
  Physics& physics = Physics::Of(GetEngine());
  int onGround = 0;
  Vec3 lift{0};
  // Springs that hold the wheels' contact points (the object's origin) at the ground under its weight.
  const float sag = mass * kGravity / (2 * t.spring);
  {
    SolidQueries solid(physics);  // the ground alone carries the wheels
    // The ground stands still between steps, so the wheels find it where the last step left it: the
    // same hits, without a pass over the world's shapes and poses for this frame's first query.
    for (float end : {0.5f, -0.5f}) {
      const Vec3 hub = at + ahead * (end * wheelBase) + math::kUp * t.restLength;
      const auto hit = physics.RaycastAsStepped(hub, -math::kUp, t.restLength + sag + 0.3f, groundLayers);
      if (!hit) continue;
      const float compression = t.restLength + sag - hit->distance;
      if (compression <= 0) continue;
      ++onGround;
      const float push = t.spring * compression - t.damper * v.y * 0.5f;
      lift += math::kUp * std::max(0.0f, push);
    }
  }
  grounded_ = onGround > 0;
  if (grounded_) b->AddForce(lift, ForceMode::Force);

  forward_ = glm::dot(v, ahead);
  const float sideways = glm::dot(v, right);
  float yawRate = 0;
  if (grounded_) {
    float change = 0;
    if (forwardInput < 0) {
      // The brake takes it to a stand and holds it there; it never rolls it backward.
      change = -math::Sign(forward_) * std::min(std::fabs(forward_), t.brake * dt);
    } else {
      const float effort = math::Clamp(forwardInput, 0, 1);
      const float power = math::Clamp(pedalPower, kMinPower, kMaxPower) * t.driveGain;
      const float push = effort * power / std::max(std::fabs(forward_), t.pushFloorSpeed);
      const float held = t.rolling * mass * kGravity + t.airDrag * forward_ * forward_;
      change = push / mass * dt;
      // Resistance slows it and never turns it round.
      const float slow = held / mass * dt;
      if (forward_ + change > 0)
        change -= std::min(slow, forward_ + change);
      else
        change += std::min(slow, -(forward_ + change));
    }
    // The tyres hold it to its heading: a sideways slide dies away quickly, turned into speed along
    // the heading as a rolling wheel does, so that a bend costs no speed of its own.
    const float keep = 1 - std::min(1.0f, t.grip * dt);
    const float along = forward_ + change;
    const float turned = std::sqrt(along * along + sideways * sideways * (1 - keep * keep));
    const float gain = (along < 0 ? -turned : turned) - along;
    b->AddForce(ahead * (change + (forwardInput < 0 ? 0 : gain)) - right * sideways * (1 - keep),
                ForceMode::VelocityChange);
    const float steer = glm::radians(math::Clamp(steering, -kMaxSteering, kMaxSteering));
    yawRate = forward_ * std::tan(steer) / std::max(wheelBase, 0.1f);
  }
  b->SetAngularVelocity({0, yawRate, 0});

  speedKmh_ = std::round(forward_ * kMsToKmh * 10) / 10;
  // The rider leans into a turn as far as the turn asks (tan lean = v × yaw rate ÷ g), within 30°.
  const float wantLean = glm::degrees(std::atan(forward_ * yawRate / kGravity));
  lean_ += (math::Clamp(wantLean, -30, 30) - lean_) * std::min(1.0f, 8 * dt);
  wheelTurn_ = std::fmod(wheelTurn_ + glm::degrees(forward_ / wheelRadius * dt), 360.0f);
}

}  // namespace corvane
