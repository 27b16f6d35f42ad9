#include "games/levels/combo/combo_player.h"

#include "engine/scene/engine.h"
#include "games/levels/combo/combo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

bool Live(const Object* o) {
  if (!o || !o->ActiveInHierarchy()) return false;
  const auto* obstacle = o->Get<Obstacle>();
  return obstacle && obstacle->_collider && obstacle->_collider->Enabled();
}

Vec2 At(const Object& o) {
  const Vec3 p = o.GetTransform().Position();
  return {p.x, p.y};
}

/// The live object of the grid nearest to a point, among those that pass the test.
template <class Test>
const Object* Nearest(const std::vector<Object*>& objects, Vec2 from, Test test) {
  const Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Object* o : objects) {
    if (!Live(o) || !test(*o)) continue;
    const float d = glm::length(At(*o) - from);
    if (d < bestDistance) bestDistance = d, best = o;
  }
  return best;
}

bool HasOrder(const Object& o, int order) { return std::lround(o.Get<Obstacle>()->HilightOrder) == order; }

}  // namespace

BoardMove ComboPlayer::Play(Engine& engine) {
  BoardMove move;
  auto* game = engine.FindComponent<GameController>();
  TargetController* target = game ? game->_targetController : nullptr;
  RingController* ring = game ? game->ringController : nullptr;
  if (!game || !target || !target->_inputController) {
    move.twist = twist_;
    return late_.Pass(move);
  }
  const TiltPointer& pointer = target->_inputController->pointer;
  const Vec2 at = pointer.position;
  const int next = game->destroidObjectCount + 1;
  const auto& objects = game->GridObjects;

  if (game->CurrentType() == IS2DGameType::RotateObject && ring && ring->_isGyroActive) {
    // Turn the ring so that an armed blade sweeps over the planet shown, a little past it.
    const Object* shown = Nearest(objects, {0, 0}, [](const Object&) { return true; });
    if (shown) {
      const Vec2 p = At(*shown);
      const float angle = std::atan2(p.y, p.x) * math::kRadToDeg;
      const float right = angle, left = math::WrapSigned(angle - 180);
      const bool rightArmed = ring->RightCollider && ring->RightCollider->Enabled();
      const bool leftArmed = ring->LeftCollider && ring->LeftCollider->Enabled();
      float want = std::fabs(right) < std::fabs(left) ? right : left;
      if (!(std::fabs(right) < std::fabs(left) ? rightArmed : leftArmed)) want = 0;  // turn back to arm it
      const float error = want + (want > 0 ? 4.0f : want < 0 ? -4.0f : 0.0f) - ring->_currentRotationAngle;
      // The ring turns by the gain for each radian a second of turn in each frame: about 1.57 degrees for
      // each degree of twist.
      const float ringPerTwist = RingController::kRateGain * 60 * math::kDegToRad;
      twist_ += std::clamp(error / ringPerTwist * 0.08f, -kTwistStep, kTwistStep);
      twist_ = std::clamp(twist_, -kTwistLimit, kTwistLimit);
    }
    move.twist = twist_;
    return late_.Pass(move);
  }
  // Off the ring, the board comes back to rest.
  twist_ -= std::clamp(twist_, -kTwistStep, kTwistStep);

  const Object* goal = nullptr;
  Vec2 aim{0, 0};
  switch (game->CurrentType()) {
    case IS2DGameType::ComboTarget:
    case IS2DGameType::RotateObject:
      goal = Nearest(objects, at, [next](const Object& o) { return HasOrder(o, next); });
      if (!goal) goal = Nearest(objects, at, [](const Object& o) { return HasOrder(o, 0); });
      break;
    case IS2DGameType::HideAndShow:
      goal = Nearest(objects, at, [next](const Object& o) { return HasOrder(o, next); });
      break;
    case IS2DGameType::Random:
      goal = Nearest(objects, at, [](const Object&) { return true; });
      break;
    case IS2DGameType::WhackAMole:
      goal = Nearest(objects, at, [](const Object& o) {
        const auto* mole = o.Get<MoleController>();
        return mole && mole->_isActive;
      });
      break;
    case IS2DGameType::FallingObject: {
      // The lowest star-ball that can still be met on its way down.
      float lowest = std::numeric_limits<float>::max();
      for (const Object* o : objects) {
        if (!Live(o)) continue;
        const Vec2 p = At(*o);
        if (p.y < pointer.min.y - 0.5f || p.y > 9 || p.y < at.y - 1.2f) continue;
        if (p.y < lowest) lowest = p.y, goal = o;
      }
      break;
    }
  }
  if (goal) {
    aim = At(*goal);
    if (game->CurrentType() == IS2DGameType::FallingObject)
      aim.y = std::max(aim.y - 2.5f, pointer.min.y);  // meet it a little lower down
  } else {
    aim = at;
  }
  const float perG = pointer.speed / pointer.gyroMax;
  const Vec2 want = (aim + (aim - at) * kLead) / perG;
  move.tilt = glm::clamp(want, Vec2{-kTilt}, Vec2{kTilt});
  move.twist = twist_;
  return late_.Pass(move);
}

}  // namespace corvane
