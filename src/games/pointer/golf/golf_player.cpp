#include "engine/scene/engine.h"
#include "games/pointer/golf/golf.h"

#include <algorithm>

namespace corvane {
namespace {

/// Tilt for each unit between the ball and the point it heads for, and against each unit a second it
/// already rolls.
constexpr float kLean = 0.1f;
constexpr float kBrake = 0.07f;
/// A point of the route counts as passed within this reach of the ball's centre.
constexpr float kReached = 1.3f;

}  // namespace

BoardMove GolfPlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<GolfGameController>();
  GolfBallController* ball = game ? game->BallController : nullptr;
  if (ball && ball->_isTwistVisible) {
    ++twistFrames_;
    pending_.clear();
    return {{0, 0}, RecoveryTwist(twistFrames_, 14, 30, 12)};
  }
  twistFrames_ = 0;
  Vec2 tilt{0, 0};
  const BoardController* board = game ? game->_boardController : nullptr;
  if (game && ball && board && ball->_r && !board->Route.empty()) {
    if (game->BoardChanges() != boardChanges_) {
      boardChanges_ = game->BoardChanges();
      next_ = 1;
    }
    if (ball->Sinks() != lastSinks_) {
      lastSinks_ = ball->Sinks();
      wentSwimming_ = true;
      next_ = 1;
    }
    const Vec3 at = ball->GetTransform().Position();
    Vec3 target = board->Route[std::min(next_, board->Route.size() - 1)];
    if (visitWater && !wentSwimming_ && board->WaterObject) {
      // To the pool from the point of the route nearest to it.
      const Vec3 pool = board->WaterObject->GetTransform().Position();
      Vec3 approach = board->Route.front();
      for (const Vec3& p : board->Route)
        if (glm::length(p - pool) < glm::length(approach - pool)) approach = p;
      if (glm::length(Vec2{approach.x - at.x, approach.z - at.z}) < kReached) atPool_ = true;
      target = atPool_ ? pool : approach;
    } else if (glm::length(Vec2{target.x - at.x, target.z - at.z}) < kReached &&
               next_ + 1 < board->Route.size())
      ++next_;
    const Vec3 v = ball->_r->IsKinematic() ? Vec3{0} : ball->_r->Velocity();
    const Vec2 want = Vec2{target.x - at.x, target.z - at.z} * kLean - Vec2{v.x, v.z} * kBrake;
    tilt = glm::clamp(want, Vec2{-kMaxTilt}, Vec2{kMaxTilt});
  }
  pending_.push_back(tilt);
  Vec2 late{0, 0};
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {late, 0};
}

}  // namespace corvane
