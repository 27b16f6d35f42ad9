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
constexpr float kGain = 1.6f;
/// Near a corner's centre the player already leans toward the cell after it.
constexpr float kCornerReach = 1.6f;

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
    std::vector<Vec2> route = MazeRoute(maze->Grid, at, goal);
    if (!route.empty())
      route.back() = goal;
    else
      route.push_back(goal);
    Vec2 aim = route.front();
    if (route.size() > 1 && glm::length(aim - at) < kCornerReach) aim = route[1];
    const Vec2 to = aim - at;
    const float distance = glm::length(to);
    const float speed = route.size() <= 1 ? std::min(kCruise, distance * 2) : kCruise;
    const Vec2 wanted = distance > 1e-3f ? to / distance * speed : Vec2{0};
    tilt = (wanted - velocity) * kGain / kAccelerationPerG;
    const float length = glm::length(tilt);
    if (length > kMaxTilt) tilt *= kMaxTilt / length;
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
