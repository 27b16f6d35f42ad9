#include "engine/scene/engine.h"
#include "games/pointer/archery/archery.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

/// The board tilts the player holds at most: within a plank's reach.
constexpr float kMaxTilt = 0.25f;
/// The player leans past the aim to hurry the bow round, then settles on it.
constexpr float kLean = 3;
/// Every sixth arrow, from the third, is sent short of the board on purpose, into the grass.
constexpr int kMissEvery = 6, kFirstMiss = 2;
/// Which reload the player lets run out instead of twisting (the second).
constexpr int kWaitedReload = 1;

/// The gold of the board standing now: its best-paying part.
const AimItem* Gold(const AimController& board) {
  const AimItem* best = nullptr;
  for (const AimItem* item : board.GetObject().GetAllInChildren<AimItem>())
    if (!best || item->Points > best->Points) best = item;
  return best;
}

}  // namespace

BoardMove ArcheryPlayer::Play(Engine& engine) {
  // Found once a run, not every frame.
  if (!run_.Get())
    if (auto* found = engine.FindComponent<OwnRunController>()) run_ = found->GetHandle<OwnRunController>();
  if (!game_.Get())
    if (auto* found = engine.FindComponent<ArcheryGameController>())
      game_ = found->GetHandle<ArcheryGameController>();
  OwnRunController* run = run_.Get();
  if (run && run->IsTwisteActive()) {
    if (twistFrames_ == 0) ++twistsDone_;
    ++twistFrames_;
    late_.Clear();
    const bool wait = twistsDone_ - 1 == kWaitedReload;
    return {{0, 0}, wait ? 0.0f : RecoveryTwist(twistFrames_, 14, 35, 20)};
  }
  twistFrames_ = 0;
  ArcheryGameController* game = game_.Get();
  Vec2 tilt{0, 0};
  if (game && game->bowController && game->GameCamera && game->aimMasterController) {
    BowController& bow = *game->bowController;
    const AimController* board = game->aimMasterController->Current();
    const AimItem* gold = board ? Gold(*board) : nullptr;
    if (gold && bow.slidervalue > 0) {
      const Vec3 eye = game->GameCamera->GetTransform().Position();
      Vec3 to = gold->GetTransform().Position() - eye;
      if (missOnPurpose && game->Shots() % kMissEvery == kFirstMiss) to.y -= glm::length(to) * 0.2f;
      const float yaw = std::atan2(to.x, to.z) * math::kRadToDeg;
      const float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * math::kRadToDeg;
      // The tilt whose smoothed aim settles on that yaw and pitch, leaned past it while the aim lags.
      const float reach = bow._speed / bow.gyroMax * bow.slidervalue;
      const Vec2 wanted{yaw / reach, pitch / reach};
      const Vec2 now{bow.Yaw() / reach, bow.Pitch() / reach};
      tilt = glm::clamp(wanted + (wanted - now) * kLean, Vec2{-kMaxTilt}, Vec2{kMaxTilt});
    }
  }
  return {late_.Pass(tilt), 0};
}

}  // namespace corvane
