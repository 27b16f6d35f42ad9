/*
 * Plays the pro game by script, turning the ball's state into one board move per call. A stopped
 * player recovers first; otherwise it picks a lateral target and steers there with delayed tilt,
 * aiming once at a wrong obstacle on purpose.
 */
#include "engine/scene/engine.h"
#include "games/runners/corechasepro/core_chase_pro.h"

#include <cmath>

namespace corvane {

// Writes lateral only when it returns true. Cones that are inactive, passed or less than 1 unit
// ahead are skipped.
bool NextCone(const ColorChasePlayerController& ball, double within, float& lateral) {
  const TrackFollower* follower = ball._laneRunner;
  TrackGenerator* generator = follower ? follower->Generator() : nullptr;
  if (!generator) return false;
  const double here = follower->Distance();
  double nearest = within;
  bool found = false;
  for (TrackSegment* segment : generator->Segments()) {
    if (segment->EndDistance() < here || segment->StartDistance() > here + within) continue;
    for (TrackPlace* place : segment->GetObject().GetAllInChildren<TrackPlace>()) {
      if (!place->GetObject().HasTag(chase_tags::kCone) || !place->GetObject().ActiveSelf()) continue;
      // A place is measured from its segment's start: start 90, along 40 and here 100 put it 30
      // ahead.
      const double ahead = segment->StartDistance() + place->along - here;
      if (ahead < 1 || ahead >= nearest) continue;
      nearest = ahead;
      lateral = place->lateral;
      found = true;
    }
  }
  return found;
}

BoardMove CoreChaseProPlayer::Play(Engine& engine) {
  auto* ball = engine.FindComponent<ColorChaseProPlayerController>();
  constexpr float kForward = 0.2f;
  if (!ball) return {{0, kForward}, 0};
  ++sinceSquat_;
  const bool squat = ball->isSquatScene;
  const float forward = squat ? 0.0f : kForward;
  auto squatNow = [&](BoardMove move, int every) {
    if (sinceSquat_ > every) {
      move.squat = true;
      sinceSquat_ = 0;
    }
    return move;
  };
  if (squat && ball->KnockedDown()) {
    late_.Clear();
    // Being stopped while aiming means the planned stop has happened, so it is not tried again.
    if (aiming_) wrongDone_ = true;
    // A squat a little over a second apart: each one's pulse comes after the last one's lock.
    return squatNow({{0, 0}, 0}, 80);
  }
  if (!squat && ball->IsTwistVisible()) {
    late_.Clear();
    if (aiming_) wrongDone_ = true;
    // The reading runs opposite to the twist sent. With the defaults the turn reverses below
    // -25.5; a smaller twistDegrees lowers that mark so it can still be reached.
    if (ball->Twist() < -std::min(ball->_kTwistFactor + 0.5f, twistDegrees - 0.5f)) twistedLeft_ = true;
    return {{0, forward}, twistedLeft_ ? -twistDegrees : twistDegrees};
  }
  twistedLeft_ = false;
  // The one stop on purpose comes where it cannot cut a leg-lift prompt short.
  const CoreChaseProHudController* hud = ball->proHud;
  const float clock = hud ? hud->GetElapsedTime() : 0;
  const int phase = static_cast<int>(clock) % CoreChaseProHudController::kPromptEvery;
  // Phase 12 at the latest leaves at least 7 seconds before the next prompt is due.
  const bool promptFree = squat || !sparePrompt || (hud && !hud->isMessageShown && phase >= 1 && phase <= 12);
  const bool aimWrong = !wrongDone_ && ball->Smashed() >= wrongAfter && promptFree;
  aiming_ = aimWrong;
  float target = 0, lateral = 0;
  double at = 0;
  // The stop on purpose: a cone when one is near, else a block of another colour.
  if (aimWrong && NextCone(*ball, 70, lateral))
    target = lateral;
  else if (NextRowTarget(*ball, ball->BallColor(), !aimWrong, lateral, at))
    target = lateral;
  const float x = ball->xMove;
  const float gain = (squat ? ball->_squatSpeed : ball->_speed) / ball->gyroMax;
  // Dividing by gain turns an offset into the tilt that holds it, and the extra term aims past the
  // target: for target 1 and x 0.5 it aims at 3.
  const float tilt = math::Clamp((target + 4 * (target - x)) / gain, -0.2f, 0.2f);
  BoardMove move{{late_.Pass(tilt), forward}, 0};
  if (squat && tunnelSquats && ball->isTunnelMove) return squatNow(move, 75);
  return move;
}

}  // namespace corvane
