#include "engine/scene/engine.h"
#include "games/runners/funrunner/fun_runner.h"

#include <cmath>
#include <limits>

namespace corvane::funrunner {
namespace {

constexpr float kTurnTwist = 16;  // well past the 8 degrees a turn needs
constexpr float kFreeTwist = 14;  // well past the 8 degrees a side of the recovery needs
constexpr float kLook = 70;       // how far ahead it looks for coins and cones
constexpr float kJumpAt = 24;   // a hurdle this far ahead: knock now, to leave the ground about 14 before it
constexpr int kJoltFrames = 4;  // the knock rises over this many frames

Vec3 AheadOf(RunType heading) {
  switch (heading) {
    case RunType::Forward:
      return {0, 0, 1};
    case RunType::Right:
      return {1, 0, 0};
    case RunType::Left:
      return {-1, 0, 0};
    case RunType::Idle:
      return {0, 0, -1};
  }
  return {0, 0, 1};
}

/// The axis along which the runner's sideways offset grows, as the run places it.
Vec3 SidewaysOf(RunType heading) {
  return heading == RunType::Forward || heading == RunType::Idle ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
}

}  // namespace

BoardMove FunRunnerPlayer::Play(Engine& engine) {
  auto* runner = engine.FindComponent<RunnerPlayerController>();
  if (!runner || !runner->IsActive()) return {};

  // Crashed: twist left until the runner has read the left side, then right.
  if (!runner->IsPlaying()) {
    lateTilt_.Clear();
    lateTwist_.Clear();
    inWindow_ = false;
    joltFrame_ = -1;
    if (!runner->IsRecoveryArmed()) return {};
    if (runner->Twist() < -(runner->_kTwistFactor + 3)) twistedLeft_ = true;
    return {{0, 0}, twistedLeft_ ? -kFreeTwist : kFreeTwist};
  }
  twistedLeft_ = false;

  // At a junction: twist the way the piece turns, a quarter of a second late; one junction is run past.
  float twist = 0;
  if (runner->IsTurnWindowOpen()) {
    if (!inWindow_) {
      inWindow_ = true;
      ++junctions_;
      missing_ = junctions_ == missJunction;
    }
    const SegmentTypeEnum kind = runner->LastJunctionKind();
    if (!missing_) twist = kind == SegmentTypeEnum::LeftForward ? -kTurnTwist : kTurnTwist;
  } else {
    inWindow_ = false;
  }

  const RunType heading = runner->CurrentRunType();
  const Vec3 ahead = AheadOf(heading);
  const Vec3 sideways = SidewaysOf(heading);
  const Vec3 at = runner->Position();
  const Vec3 laneCentre = at - sideways * runner->XMove();

  // What lies ahead on the pieces built: hurdles to jump, coins to steer for, cones to keep off.
  float hurdle = std::numeric_limits<float>::max();
  float coinLateral = 0, coinAhead = std::numeric_limits<float>::max();
  std::vector<float> cones;
  if (TrackGenerator* generator = TrackGenerator::Find(engine.ActiveScene())) {
    for (TrackSegment* segment : generator->Segments()) {
      for (Collider* collider : segment->GetObject().GetAllInChildren<Collider>()) {
        const Object& o = collider->GetObject();
        const Vec3 to = o.GetTransform().Position() - at;
        const float d = glm::dot(to, ahead);
        if (d < 0 || d > kLook || std::fabs(glm::dot(to, sideways)) > 14) continue;
        if (o.HasTag(tags::kObstacle)) hurdle = std::min(hurdle, d);
        if (o.HasTag(tags::kCone) && d < 40)
          cones.push_back(glm::dot(o.GetTransform().Position() - laneCentre, sideways));
      }
    }
  }
  for (Collectable* coin : engine.FindComponents<Collectable>()) {
    if (coin->IsHit()) continue;
    const Vec3 to = coin->GetTransform().Position() - at;
    const float d = glm::dot(to, ahead);
    const float lateral = glm::dot(coin->GetTransform().Position() - laneCentre, sideways);
    if (d < 2 || d > kLook || std::fabs(lateral) > RunnerPlayerController::kLateralLimit + 0.5f) continue;
    if (d < coinAhead) {
      coinAhead = d;
      coinLateral = lateral;
    }
  }
  float target = coinAhead < kLook ? coinLateral : 0;
  for (float cone : cones)
    if (std::fabs(cone - target) < 2.8f) target = cone > 0 ? cone - 4.5f : cone + 4.5f;
  target = math::Clamp(target, -RunnerPlayerController::kLateralLimit, RunnerPlayerController::kLateralLimit);

  // Lean past the target to hurry the slow sideways drift, then settle on it; never more than 0.2 g.
  const float gain = runner->_speed / runner->gyroMax;
  const float x = runner->XMove();
  const float tilt = math::Clamp((target + 3 * (target - x)) / gain, -0.2f, 0.2f);

  // A knock that rises over a few frames when a hurdle comes near; then it waits for the hurdle to pass.
  if (joltFrame_ < 0 && !runner->IsTurnWindowOpen() && runner->IsGrounded() && hurdle < kJumpAt)
    joltFrame_ = 0;
  float lift = 0;
  if (joltFrame_ >= 0 && joltFrame_ < kJoltFrames) {
    lift = 0.3f * static_cast<float>(++joltFrame_);
  } else if (joltFrame_ == kJoltFrames && hurdle >= kJumpAt) {
    joltFrame_ = -1;
  }
  BoardMove move{{lateTilt_.Pass(tilt), 0}, lateTwist_.Pass(twist)};
  move.lift = lateLift_.Pass(lift);
  return move;
}

}  // namespace corvane::funrunner
