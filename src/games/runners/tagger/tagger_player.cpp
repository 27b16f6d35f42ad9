#include "engine/scene/engine.h"
#include "games/runners/tagger/tagger.h"

#include <cmath>
#include <limits>

namespace corvane {
namespace {

/// Something ahead on the promenade: how far ahead, where across, and how wide it is.
struct Ahead {
  float along = 0, lateral = 0, halfWidth = 0;
};

}  // namespace

BoardMove DeverePlayer::Play(Engine& engine) {
  auto* runner = engine.FindComponent<DeverePlayerController>();
  if (!runner || !runner->runner) return {{0, forwardTilt}, 0};
  auto* gauge = engine.FindComponent<DevereTwistController>();
  if (gauge && gauge->IsShowing()) {
    late_.Clear();
    const bool kick = runner->_isKickAnimationPlaying;
    if (kick && !kickTwist) return {{0, 0}, 0};
    if (!twisting_) {
      twisting_ = true;
      twistedLeft_ = false;
    }
    // Left until the gauge reads the left side done, then right.
    if (gauge->LeftDone()) twistedLeft_ = true;
    return {{0, 0}, twistedLeft_ ? -24.0f : 24.0f};
  }
  twisting_ = false;
  if (!runner->IsPlaying()) return {{0, 0}, 0};

  const Vec3 here = runner->GetTransform().Position();
  const float x = runner->_xMove;
  const Vec3 right = runner->runner->CentreSample().Right();
  auto across = [&](const Object& o) { return glm::dot(o.GetTransform().Position() - here, right) + x; };
  auto aheadOf = [&](const Object& o) { return o.GetTransform().Position().z - here.z; };

  // Hazards and, until the chasers have caught once, boosters are to be passed round.
  std::vector<Ahead> avoid;
  // What lies on the segments ahead: from the one under the runner on.
  std::vector<DevereTrackObject*> things;
  if (TrackGenerator* g = runner->runner->Generator())
    for (TrackSegment* segment : g->Segments())
      if (segment->EndDistance() >= runner->runner->Distance() - 5)
        for (DevereTrackObject* t : segment->GetObject().GetAllInChildren<DevereTrackObject>())
          things.push_back(t);
  for (DevereTrackObject* t : things) {
    const float a = aheadOf(t->GetObject());
    if (a < -1 || a > 14) continue;
    switch (t->GetObjectType()) {
      case DeverePathObjectType::ObstacleVent:
        avoid.push_back({a, across(t->GetObject()), 1.6f + 0.6f});
        break;
      case DeverePathObjectType::ObstacleCutter:
        // The blades sweep each half; the middle stays open.
        avoid.push_back({a, -3.4f, 2.5f});
        avoid.push_back({a, 2.0f, 1.8f});
        break;
      case DeverePathObjectType::NormalBooster:
      case DeverePathObjectType::ShortBooster:
        if (runner->Catches() == 0 || runner->_npcFollowList.empty())
          avoid.push_back({a, across(t->GetObject()), 1.3f + 0.6f});
        break;
      default:
        break;
    }
  }
  // The wanted place: a booster once the chasers have caught, else the nearest standing character.
  float target = x;
  float best = std::numeric_limits<float>::max();
  const bool shed = runner->Catches() > 0 && !runner->_npcFollowList.empty();
  for (DevereTrackObject* t : things) {
    const float a = aheadOf(t->GetObject());
    if (a < 2 || a > 45) continue;
    const auto type = t->GetObjectType();
    bool wanted = false;
    if (shed)
      wanted = type == DeverePathObjectType::NormalBooster || type == DeverePathObjectType::ShortBooster;
    else if (type == DeverePathObjectType::NormalNpc)
      if (auto* npc = dynamic_cast<DevereNPCController*>(t))
        wanted = npc->CurrentState == DevereNPCController::NpcState::Idle && !npc->IsMarkedByPlayer &&
                 !npc->IsDown();
    if (!wanted) continue;
    if (a < best) {
      best = a;
      target = across(t->GetObject());
    }
  }
  // The nearest clear place to the wanted one.
  auto blocked = [&](float lateral) {
    for (const Ahead& h : avoid)
      if (std::fabs(lateral - h.lateral) < h.halfWidth) return true;
    return false;
  };
  if (blocked(target) || blocked(x)) {
    float clear = target, cost = std::numeric_limits<float>::max();
    for (float c = -runner->_xClampNegValue; c <= runner->_xClampPosValue; c += 0.1f) {
      if (blocked(c)) continue;
      const float k = std::fabs(c - x) + 0.5f * std::fabs(c - target);
      if (k < cost) {
        cost = k;
        clear = c;
      }
    }
    target = clear;
  }
  // Lean past the target to hurry the slow sideways drift, then settle; never more than 0.2 g.
  const float gain = runner->speed / runner->gyroMax;
  const float tilt = math::Clamp((target + 4 * (target - x)) / gain, -0.2f, 0.2f);
  return {{late_.Pass(tilt), forwardTilt}, 0};
}

}  // namespace corvane
