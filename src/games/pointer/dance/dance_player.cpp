#include "games/pointer/dance/dance_player.h"

#include "engine/scene/engine.h"
#include "games/pointer/dance/dance.h"
#include "games/pointer/dance/dance_layout.h"

#include <limits>

namespace corvane {

using namespace dance_layout;

BoardMove DancePlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<DDGameController>();
  auto* run = engine.FindComponent<MiniGameController>();
  if (run && run->IsTwisteActive) {
    // The prompt is seen a quarter of a second late; then left, dwelling, and right.
    ++twistFrames_;
    late_.Clear();
    const int frame = twistFrames_ - kLatencyFrames;
    return {{0, 0}, frame < 0 ? 0 : RecoveryTwist(frame, kTwistDegrees, 40, 16)};
  }
  twistFrames_ = 0;
  if (!game || !game->patternGenerator) return {late_.Pass(held_), 0};
  if (game->levelsStarted != level_) {
    level_ = game->levelsStarted;
    served_ = 0;
    slipped_ = nullptr;
    slippedThisLevel_ = false;
  }
  // The next step to arrive: the lowest one in play that has not yet reached its node.
  const DirectionStep* next = nullptr;
  float nextHeight = std::numeric_limits<float>::max();
  for (const DirectionStep* step : game->patternGenerator->ActivePoolMusicList) {
    if (step->Greyed() || step == slipped_) continue;
    const float above = step->GetTransform().Position().y - CellPosition(step->CurrentDirection).y;
    if (above < 0 || above >= nextHeight) continue;
    if (step->GetTransform().Position().y > kViewHalfHeight + 0.5f) continue;
    next = step;
    nextHeight = above;
  }
  if (next != target_) {
    target_ = next;
    if (next) {
      const Vec2 cell = CellOffset(next->CurrentDirection);
      if (served_ >= kSlipStep && !slippedThisLevel_ && (cell.x == 0) != (cell.y == 0)) {
        slippedThisLevel_ = true;
        slipped_ = next;  // a slip: this one goes by, and the player turns to the one after
        target_ = nullptr;
      }
      ++served_;
    }
  }
  if (target_) {
    const Vec2 cell = CellOffset(target_->CurrentDirection);
    const bool straight = (cell.x == 0) != (cell.y == 0);
    const bool late = served_ % 2 == 0 && straight;
    if (!late || nextHeight <= kLateFrom) held_ = CellOffset(target_->CurrentDirection) * kTilt;
  }
  return {late_.Pass(held_), 0};
}

}  // namespace corvane
