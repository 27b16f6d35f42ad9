#include "engine/scene/engine.h"
#include "games/levels/bubble/bubble.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

/// The board's tilt, in g, at which the filtered input settles on (nx, ny): the input's dead zone and
/// its base angles undone.
Vec2 TiltFor(const GyroInputController& gyro, Vec2 n) {
  n.x = std::clamp(n.x, -1.0f, 1.0f);
  n.y = std::clamp(n.y, -1.0f, 1.0f);
  const float raw = std::fabs(n.x) < 1e-4f ? 0 : std::copysign(0.08f + 0.92f * std::fabs(n.x), n.x);
  const float ax = (gyro._baseAngleX - raw * gyro.MaxX) / gyro.speed;
  const float ay = (gyro._baseAngleY - n.y * gyro.MaxY) / gyro.speed;
  return {std::clamp(ax, -0.2f, 0.2f), std::clamp(ay, -0.2f, 0.2f)};
}

}  // namespace

BoardMove BubbleBalancePlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<BubbleLevelGameController>();
  if (!game || !game->GyroInput) return {{0, 0}, 0};
  float twist = 0;
  Vec2 want = pending_.empty() ? Vec2{0, 0} : pending_.back();
  auto* cal = game->BubbleBalanceCalibrationController;
  if (game->_isTwistVisible && game->AdvancedTwistIndicatorController->IsShowing()) {
    // To and fro past the gauge's full turn, so that each coin is met again as it comes back.
    ++twistFrames_;
    twist = 13 * std::sin(static_cast<float>(twistFrames_) / 40.0f * 2 * math::kPi);
  } else {
    twistFrames_ = 0;
    if (!game->_isCalibrated && cal && cal->Group->ActiveSelf()) {
      const Vec3 c = cal->Circle->GetTransform().LocalPosition();
      want = TiltFor(*game->GyroInput, {c.x / 10, c.y / 5});
    } else if (game->IsGamePlayingPhase) {
      float nx = 0, ny = 0;
      if (auto* box = game->HorizontalSpiritLevelController->TargetAreaGroup->Lit())
        nx = box->GetTransform().LocalPosition().x / game->HorizontalSpiritLevelController->MaxXDistance;
      if (auto* box = game->VerticalSpiritLevelController->TargetAreaGroup->Lit())
        ny = box->GetTransform().LocalPosition().y / game->VerticalSpiritLevelController->MaxYDistance;
      want = TiltFor(*game->GyroInput, {nx, ny});
    }
  }
  pending_.push_back(want);
  Vec2 late{0, 0};
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {late, twist};
}

}  // namespace corvane
