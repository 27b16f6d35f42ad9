#include "engine/scene/engine.h"
#include "games/pointer/memory/memory.h"

#include <algorithm>

namespace corvane {
namespace {

/// How far the pointer runs for a g of tilt.
constexpr float kReach = SimonInputController::kPointerSpeed / 0.005f;
/// The player leans past the target to hurry the pointer, then settles on it.
constexpr float kLean = 2;
constexpr float kMaxTilt = 0.2f;
/// Close enough to the middle of the centre to set off for any cube in a straight line.
constexpr float kCentred = 2.5f;
/// After the pick that comes before the forbidden move, the player stays until the cube is its own again.
constexpr double kStayAfterPick = 0.35;

Vec2 PointerTarget(const SimonCubeController& cube) {
  return SimonPointerFor(cube.GetTransform().Position());
}

}  // namespace

BoardMove SimonPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<OwnRunController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive())) {
    pending_.clear();
    return {{0, 0}, *twist};
  }
  auto* game = engine.FindComponent<SimonGameController>();
  SimonBoardController* board = game ? game->Board() : nullptr;
  Vec2 target{0, 0};
  if (game && board && game->SimonInputController) {
    const Vec2 at = game->SimonInputController->Position();
    const auto& sequence = game->_simonChoosenColors;
    const int picked = static_cast<int>(game->_playerChoosenColors.size());
    const bool repeating = !game->_isRecenterRequired && game->_enableInput && !game->_isTwisteActive &&
                           picked < static_cast<int>(sequence.size());
    if (!repeating) {
      picked_ = -1;
      viaCentre_ = true;
    } else {
      const int key = game->Turns() * 1000 + picked;
      if (key != picked_) {
        picked_ = key;
        viaCentre_ = picked > 0;
        settleUntil_ = engine.Time() + kStayAfterPick;
      }
      const SimonCubeController* last = game->_prevcurrectcube.Get();
      if (blunderOnSecondBoard && !blundered_ && game->_currentLevel >= 1 && picked >= 1 && last) {
        // A forbidden move: from the cube just picked straight onto the one beside it that is not due.
        const SimonColor due = sequence[static_cast<size_t>(picked)];
        SimonColor wrong = last->NeibghourColors.front();
        if (wrong == due) wrong = last->NeibghourColors.back();
        const SimonCubeController* beside = board->Find(wrong);
        target = engine.Time() < settleUntil_ || !beside ? PointerTarget(*last) : PointerTarget(*beside);
        if (game->WrongMoves() > 0) blundered_ = true;
      } else if (viaCentre_) {
        if (glm::length(at) < kCentred) viaCentre_ = false;
      } else if (const SimonCubeController* cube = board->Find(sequence[static_cast<size_t>(picked)])) {
        target = PointerTarget(*cube);
      }
    }
    const Vec2 lean = target + (target - at) * kLean;
    pending_.push_back(glm::clamp(lean / kReach, Vec2{-kMaxTilt}, Vec2{kMaxTilt}));
  } else {
    pending_.push_back({0, 0});
  }
  Vec2 late{0, 0};
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {late, 0};
}

}  // namespace corvane
