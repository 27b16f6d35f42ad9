/*
 * Chooses the scripted tilt for each frame from the state of the run and the crosshair. With the
 * twist prompt up it only twists; otherwise it stays on its chosen clay while that is active and
 * within reach, or picks another. Tilts pass through a delay that is cleared during the prompt, so
 * none from before it is played afterwards.
 */
#include "engine/scene/engine.h"
#include "games/pointer/skeet/skeet.h"

#include <algorithm>
#include <limits>

namespace corvane {

BoardMove SkeetPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (run && run->IsTwisteActive) {
    ++twistFrames_;
    late_.Clear();
    if (lapse_) lapse_ = false, lapsed_ = true;
    return {{0, 0}, RecoveryTwist(twistFrames_, 9, 45, 20)};
  }
  twistFrames_ = 0;
  auto* cross = engine.FindComponent<SSCrossHairController>();
  Vec2 decided{0};
  if (cross && cross->isGameplayStart) {
    // The latest hit's score marks the bonus clay; lapsed_ limits the lapse to one.
    if (!lapsed_ && cross->score >= SSCrossHairController::kNoLaunchFrom) lapse_ = true;
    const TiltPointer& pointer = cross->Pointer();
    const Vec2 at = pointer.position;
    if (lapse_) {
      // Looking down at the field: no clay is shot there.
      decided = {-kTilt, -kTilt};
    } else {
      auto aimAt = [&](const SSSkeetMovement& clay) {
        // Turns seconds into steps: 0.7 s at 0.02 s a step is 35 steps. Sinking on the way is
        // ignored.
        const Vec3 ahead =
            clay.GetTransform().Position() + clay.StepVelocity() * (kAhead / engine.FixedDeltaTime());
        return cross->AimFor(ahead);
      };
      auto reachable = [&](Vec2 aim) {
        return aim.x > pointer.min.x && aim.x < pointer.max.x && aim.y > pointer.min.y &&
               aim.y < pointer.max.y;
      };
      const SSSkeetMovement* best = nullptr;
      if (Object* o = chosen_.Get(); o && o->ActiveInHierarchy())
        if (auto* clay = o->Get<SSSkeetMovement>(); clay && reachable(aimAt(*clay))) best = clay;
      if (!best) {
        float nearest = std::numeric_limits<float>::max();
        for (const SSSkeetMovement* clay : engine.FindComponents<SSSkeetMovement>()) {
          const Vec2 aim = aimAt(*clay);
          if (!reachable(aim)) continue;
          // Taking off 100 puts bonus clays ahead of nearer ordinary ones.
          const float d = glm::distance(aim, at) - (clay->isBonous ? 100.0f : 0.0f);
          if (d < nearest) nearest = d, best = clay;
        }
        chosen_ = best ? best->GetObject().GetHandle() : Handle<Object>{};
      }
      if (best) {
        const Vec2 aim = aimAt(*best);
        const Vec2 want = aim + (aim - at) * kLead;
        decided = glm::clamp(want * pointer.gyroMax / pointer.speed, Vec2{-kTilt}, Vec2{kTilt});
      }
    }
  }
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
