#include "engine/scene/engine.h"
#include "games/pointer/rollingmaze/rolling_maze.h"

#include <algorithm>

namespace corvane {
namespace {

/// The tilt a player in a plank gives at most.
constexpr float kMaxTilt = 0.2f;
/// Acceleration of the ball for a g of tilt: 9.8 x 33.3 x the step, over the ball's mass, per step.
constexpr float kAccelerationPerG = 9.8f * 33.3f * 0.02f / MazeBallController::kMass;
/// How fast the player wants the ball to go, and how quickly the tilt corrects its velocity.
constexpr float kCruise = 7.5f;
constexpr float kGain = 1.5f;
/// The ball slows as it nears each turn, since the board answers late.
constexpr float kBrake = 0.6f;
/// Near a corner's centre the player already leans toward the cell after it.
constexpr float kCornerReach = 1.6f;
/// How far from a corridor's middle line the ball may be and still head straight down it.
constexpr float kOffLine = 0.9f;

/// The distance of a point from the segment between two others.
float OffLine(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float k =
      glm::dot(ab, ab) < 1e-6f ? 0 : std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * k));
}

}  // namespace

BoardMove RollingMazePlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<MazeGamecontroller>();
  if (game && game->InputController && game->InputController->_needtwist) {
    ++twistFrames_;
    pending_.clear();
    return {{0, 0}, RecoveryTwist(twistFrames_, 12, 35, 15)};
  }
  twistFrames_ = 0;
  Vec2 tilt{0, 0};
  MazeMazeController* maze = game ? game->Maze() : nullptr;
  MazeCollectable* target = maze ? maze->Active() : nullptr;
  if (game && maze && target && target->GetObject().ActiveInHierarchy() && game->BallController->_r) {
    const Vec2 at = game->BallController->_r->Position();
    const Vec2 velocity = game->BallController->_r->Velocity();
    const Vec2 goal{target->GetTransform().Position()};
    const MazeGrid& grid = maze->Grid;
    const auto [c, r] = grid.CellOf(at);
    const Vec2 here = grid.Centre(c, r);
    // The way: the centres of the cells still to cross, then the gem itself.
    std::vector<Vec2> route = MazeRoute(grid, at, goal);
    route.push_back(goal);
    // Each leg runs along a corridor, from one centre to the next: off that line, the ball first
    // comes back to the centre of its cell, so that it never catches a door's edge.
    Vec2 aim = route.front();
    if (route.size() > 1 && glm::length(aim - at) < kCornerReach)
      aim = route[1];
    else if (OffLine(at, here, aim) > kOffLine && glm::length(at - here) > kOffLine)
      aim = here;
    const Vec2 to = aim - at;
    const float distance = glm::length(to);
    const float speed = std::min(kCruise, 0.8f + distance * kBrake);
    const Vec2 wanted = distance > 1e-3f ? to / distance * speed : Vec2{0};
    tilt = (wanted - velocity) * kGain / kAccelerationPerG;
    const float length = glm::length(tilt);
    if (length > kMaxTilt) tilt *= kMaxTilt / length;
  }
  return Delayed(tilt);
}

BoardMove RollingMazePlayer::Delayed(Vec2 tilt) {
  pending_.push_back(tilt);
  Vec2 late{0, 0};
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {late, 0};
}

}  // namespace corvane
