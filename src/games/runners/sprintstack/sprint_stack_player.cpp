#include "engine/scene/engine.h"
#include "games/runners/sprintstack/sprint_stack.h"

#include <cmath>
#include <limits>

namespace corvane {
namespace {

struct Ahead {
  double at;
  float lateral;
  bool match;
};

/// The stacks ahead of the runner within `range` units, with whether each is of the trolley's colour.
std::vector<Ahead> StacksAhead(const ColorStackPlayerController& player, double range) {
  std::vector<Ahead> out;
  const TrackFollower* follower = player._laneRunner;
  TrackGenerator* generator = follower ? follower->Generator() : nullptr;
  if (!generator) return out;
  const double here = follower->Distance();
  for (TrackSegment* segment : generator->Segments()) {
    if (segment->EndDistance() < here || segment->StartDistance() > here + range) continue;
    for (ColorStackObject* stack : segment->GetObject().GetAllInChildren<ColorStackObject>()) {
      const Object* o = &stack->GetObject();
      const auto* place = o->Get<TrackPlace>();
      if (!place || !o->HasTag(stack_tags::kStack)) continue;
      const double at = segment->StartDistance() + place->along;
      if (at < here + 0.5 || at > here + range) continue;
      out.push_back({at, place->lateral, stack->GetStackColor() == player.CurrentColor()});
    }
  }
  return out;
}

}  // namespace

BoardMove SprintStackPlayer::Play(Engine& engine) {
  auto* player = engine.FindComponent<ColorStackPlayerController>();
  auto* game = engine.FindComponent<ColorStackGameController>();
  if (!player || !game) return {{0, forwardTilt}, 0};
  if (game->IsTwistActive()) {
    // A quick twist to the left, then to the right.
    late_.Clear();
    ++twistFrame_;
    const float twist = twistFrame_ <= twistFrames ? 10.5f : -10.5f;
    return {{0, forwardTilt}, twist};
  }
  twistFrame_ = 0;
  if (!player->IsPlaying()) return {{0, forwardTilt}, 0};

  const float x = player->_xMove;
  float target = x;
  const int collected = player->Counts().collected;
  const bool aimWrong =
      seekWrong || (!wrongDone_ && wrongAfter >= 0 && collected >= wrongAfter && player->StackCount() > 0);
  if (wrongDone_ || !aimWrong) aimingWrong_ = false;
  if (aimWrong && player->Counts().wrong > 0) wrongDone_ = true;

  const bool narrow = player->NoRoadOnLeft() || player->NoRoadOnRight();
  const bool goOff =
      narrow && !offRoadDone_ && offRoadAfter >= 0 && collected >= offRoadAfter && player->StackCount() > 0;
  if (goOff) {
    // Out over the water until one stack is lost, then back.
    target = player->NoRoadOnRight() ? 1.6f : -1.6f;
    if (player->Counts().offRoad > 0) offRoadDone_ = true;
  } else {
    const std::vector<Ahead> ahead = StacksAhead(*player, 40);
    // The nearest stack wanted; away from the nearest unwanted ones.
    const bool want = !aimWrong;
    double best = std::numeric_limits<double>::max();
    for (const Ahead& a : ahead) {
      if (a.match != want) continue;
      if (narrow && std::fabs(a.lateral) > 0.7f && !(player->NoRoadOnLeft() ? a.lateral > 0 : a.lateral < 0))
        continue;
      const double cost = (a.at - player->_laneRunner->Distance()) + 6.0 * std::fabs(a.lateral - x);
      if (cost < best) {
        best = cost;
        target = a.lateral;
      }
    }
    if (best == std::numeric_limits<double>::max()) {
      // Nothing wanted ahead: the lane farthest from the wrong stacks near by.
      float clearest = -1;
      for (float lane = -1.6f; lane <= 1.61f; lane += 0.4f) {
        if (narrow && ((player->NoRoadOnLeft() && lane < -0.6f) || (player->NoRoadOnRight() && lane > 0.6f)))
          continue;
        float clearance = 10;
        for (const Ahead& a : ahead)
          if (!a.match && a.at < player->_laneRunner->Distance() + 18)
            clearance = std::min(clearance, std::fabs(a.lateral - lane));
        const float score = clearance - 0.05f * std::fabs(lane - x);
        if (score > clearest) {
          clearest = score;
          target = lane;
        }
      }
    }
    if (narrow && !goOff) {
      if (player->NoRoadOnRight()) target = std::min(target, 0.5f);
      if (player->NoRoadOnLeft()) target = std::max(target, -0.5f);
    }
  }
  // Lean past the target to hurry the slow sideways move, then settle on it; never more than 0.2 g.
  const float gain = player->_speed / player->gyroMax;
  const float tilt = math::Clamp((target + 4 * (target - x)) / gain, -0.2f, 0.2f);
  return {{late_.Pass(tilt), forwardTilt}, 0};
}

}  // namespace corvane
