/*
 * Plays the chase automatically by reading the track ahead and answering with a board tilt and
 * twist. Each call to Play first deals with a twist prompt if one is showing; otherwise it asks
 * NextRowTarget where to cross the next row and turns that place into a sideways tilt. It aims for
 * blocks of the ball's colour, except for one deliberate run at another colour, and flags kept
 * between calls record how far that miss and the current twist have got.
 */
#include "engine/scene/engine.h"
#include "games/runners/corechase/core_chase.h"

#include <cmath>
#include <limits>

namespace corvane {

// Works in two passes: the first gathers the blocks ahead and the distance of the nearest, the
// second looks only at the row lying at that distance. With no generator or no blocks ahead it
// returns false and leaves both outputs untouched, so callers must initialise them.
bool NextRowTarget(const ColorChasePlayerController& ball, Color color, bool wanted, float& lateral,
                   double& distance) {
  const TrackFollower* follower = ball._laneRunner;
  TrackGenerator* generator = follower ? follower->Generator() : nullptr;
  if (!generator) return false;
  const double here = follower->Distance();
  struct Seen {
    double at;
    float lateral;
    bool match;
  };
  std::vector<Seen> blocks;
  double nearest = std::numeric_limits<double>::max();
  for (TrackSegment* segment : generator->Segments()) {
    if (segment->EndDistance() < here) continue;
    for (ColorChaseBlockController* block :
         segment->GetObject().GetAllInChildren<ColorChaseBlockController>()) {
      const auto* place = block->GetObject().Get<TrackPlace>();
      if (!place) continue;
      const double at = segment->StartDistance() + place->along;
      // A block less than 0.2 ahead counts as passed, which lets the aim move on to the next row.
      if (at < here + 0.2) continue;
      blocks.push_back({at, place->lateral, CoreChaseColorController::ColorOf(block->GetObject()) == color});
      nearest = std::min(nearest, at);
    }
  }
  if (blocks.empty()) return false;
  distance = nearest;
  float best = 0, bestCost = std::numeric_limits<float>::max();
  bool found = false;
  std::vector<float> row;
  for (const Seen& s : blocks) {
    if (std::fabs(s.at - nearest) > 0.5) continue;
    row.push_back(s.lateral);
    if (s.match != wanted) continue;
    // Among the blocks that qualify, the one needing the least sideways travel from the ball's
    // present place wins.
    const float cost = std::fabs(s.lateral - ball.xMove);
    if (cost < bestCost) {
      bestCost = cost;
      best = s.lateral;
      found = true;
    }
  }
  if (!found && wanted) {
    // No block of the colour: the widest gap in the row.
    float clearest = -1;
    for (float x = -ColorChasePlayerController::kLateralLimit; x <= ColorChasePlayerController::kLateralLimit;
         x += 0.1f) {
      float clearance = std::numeric_limits<float>::max();
      for (float b : row) clearance = std::min(clearance, std::fabs(x - b));
      // A later place must be clearer by more than 0.05, so of nearly equal gaps the leftmost is
      // kept. For blocks at -1.55 and 1.55 the middle has 1.55 clear and passes the 1.2 test
      // below; lanes 1.9 apart leave only about 0.95 between them and fail it.
      if (clearance > clearest + 0.05f) {
        clearest = clearance;
        best = x;
      }
    }
    found = clearest > 1.2f;
  }
  lateral = best;
  return found;
}

BoardMove CoreChasePlayer::Play(Engine& engine) {
  auto* ball = engine.FindComponent<ColorChasePlayerController>();
  if (!ball) return {{0, forwardTilt}, 0};
  if (ball->IsTwistVisible()) {
    late_.Clear();
    // The prompt came while the ball was being aimed at another colour, so the deliberate miss is
    // over and later rows are played by matching colour.
    if (aiming_) wrongDone_ = true;
    // Left until the ball reads the left side done, then right: each well past the prompt's 8 degrees.
    if (ball->Twist() < -(ball->_kTwistFactor + 3)) twistedLeft_ = true;
    return {{0, forwardTilt}, twistedLeft_ ? -18.0f : 18.0f};
  }
  twistedLeft_ = false;
  float target = 0;
  double at = 0;
  // The miss is tried once enough blocks are smashed, and stays the aim over the following calls
  // until a twist prompt ends it.
  const bool aimWrong = !wrongDone_ && ball->Smashed() >= wrongAfter;
  aiming_ = aimWrong;
  float lateral = 0;
  // When no place is found the target stays 0, the middle of the road.
  if (NextRowTarget(*ball, ball->BallColor(), !aimWrong, lateral, at)) target = lateral;
  // Lean past the target to hurry the slow sideways roll, then settle on it; never more than 0.2 g.
  const float x = ball->xMove;
  // Dividing by this turns a sideways aim into a tilt. From the middle towards 1.9 the aim is 1.9
  // + 4 * 1.9 = 9.5; on arrival the extra is gone and 1.9 remains.
  const float gain = ball->_speed / ball->gyroMax;
  const float tilt = math::Clamp((target + 4 * (target - x)) / gain, -0.2f, 0.2f);
  return {{late_.Pass(tilt), forwardTilt}, 0};
}

}  // namespace corvane
