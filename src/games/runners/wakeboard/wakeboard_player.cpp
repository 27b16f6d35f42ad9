#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/runners/wakeboard/wakeboard.h"

#include <cmath>
#include <limits>
#include <vector>

namespace corvane {
namespace {

/// Something ahead on the course, as the player sees it.
struct Seen {
  float x, halfWidth, ahead;
  enum Kind { Good, Bad, Rough } kind;
  int points;
};

std::vector<Seen> LookAhead(const WBPlayerController& rider, float window) {
  std::vector<Seen> seen;
  const TrackFollower* boat = rider.boatController ? rider.boatController->runnerScript : nullptr;
  TrackGenerator* generator = boat ? boat->Generator() : nullptr;
  const Object* board = rider.boardChild.Get();
  if (!generator || !board) return seen;
  const Vec3 at = board->GetTransform().Position();
  for (TrackSegment* segment : generator->Segments()) {
    const double here = rider.GetTransform().Position().z;
    if (segment->EndDistance() < here - 5 || segment->StartDistance() > here + window) continue;
    for (Collider* c : segment->GetObject().GetAllInChildren<Collider>()) {
      const Object& o = c->GetObject();
      const Bounds b = c->GetBounds();
      const float ahead = b.min.z - at.z;
      if (b.max.z < at.z - 0.5f || ahead > window) continue;
      Seen s{b.Center().x, b.Extents().x, std::max(0.0f, ahead), Seen::Good, 0};
      if (o.HasTag(wb_tags::kCoin)) {
        const auto* coin = o.Get<WBCoinEffect>();
        if (coin && coin->isPlayerHit) continue;
        s.points = WBPlayerCollisionController::kCoinPoints;
      } else if (o.HasTag(wb_tags::kItem)) {
        const auto* item = o.Get<WBCollectable>();
        if (!item || item->isHit || item->collectable != WBCollectableType::Coin) continue;
        s.points = item->Points;
      } else if (o.HasTag(wb_tags::kRamp)) {
        s.points = WBPlayerCollisionController::kRampPoints;
      } else if (o.HasTag(wb_tags::kObstacle)) {
        s.kind = Seen::Bad;
      } else if (o.HasTag(wb_tags::kShark)) {
        s.kind = Seen::Bad;
        s.halfWidth += 2.5f;  // it swims across: give it room
      } else if (o.HasTag(wb_tags::kRough)) {
        s.kind = Seen::Rough;
      } else {
        continue;
      }
      seen.push_back(s);
    }
  }
  return seen;
}

}  // namespace

BoardMove WakeboardPlayer::Play(Engine& engine) {
  auto* rider = engine.FindComponent<WBPlayerController>();
  if (!rider) return {{0, forwardTilt}, 0};
  const corvane::MiniGameController* run = rider->MiniGameController;
  if (run && run->IsTwisteActive) {
    // Into the middle of the band on the left, held until the gauge has that side, then the same on the
    // right; the board turns 2 degrees a frame, as a body turns it.
    late_.Clear();
    const auto* gauge = engine.FindComponent<WakeboardTwistIndicator>(true);
    if ((gauge && gauge->LeftComplete()) || ++twistFrames_ > 60) twistedLeft_ = true;
    const float want = twistedLeft_ ? -kTwistDegrees : kTwistDegrees;
    twist_ += math::Clamp(want - twist_, -kTwistPerFrame, kTwistPerFrame);
    return {{0, 0}, twist_};
  }
  twistFrames_ = 0;
  twistedLeft_ = false;
  twist_ = 0;
  if (rider->isPause) return {{0, 0}, 0};

  const double played = run ? run->GetElapsedTime() : engine.Time();
  const bool seekRough = rider->RoughHits() == 0 && played >= roughAfter;
  const bool seekCrash = rider->Crashes() == 0 && played >= crashAfter;
  const float speed = std::max(rider->FollowSpeed(), 20.0f);
  const float window = speed * 2.6f;
  const std::vector<Seen> seen = LookAhead(*rider, window);
  const float x = rider->currentXPos;
  float best = x, bestCost = std::numeric_limits<float>::max();
  constexpr float kRiderHalfWidth = 0.65f;
  for (float candidate = -14; candidate <= 14.01f; candidate += 0.5f) {
    float cost = 0.02f * std::fabs(candidate - x);
    for (const Seen& s : seen) {
      const float near = 1.0f / (1.0f + s.ahead * 0.04f);
      const bool aimed = s.kind == Seen::Bad ? seekCrash : s.kind == Seen::Rough ? seekRough : true;
      // What would throw it is given a wide berth; what it wants, a near miss is enough.
      const float margin = s.kind == Seen::Good || aimed ? 0.4f : 1.2f;
      const bool meets = std::fabs(candidate - s.x) < s.halfWidth + kRiderHalfWidth + margin;
      if (!meets) continue;
      if (s.kind == Seen::Good || aimed)
        cost -= (s.kind == Seen::Good ? static_cast<float>(s.points) : 80.0f) * near;
      else
        cost += (s.kind == Seen::Rough ? 120.0f : 300.0f) * near;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  // Lean past the target to hurry the slow sideways glide, then settle on it; never more than 0.2 g.
  const float gain = rider->_speed / rider->gyroMax;
  const float tilt = math::Clamp((best + 3 * (best - x)) / gain, -0.2f, 0.2f);
  return {{late_.Pass(tilt), forwardTilt}, 0};
}

}  // namespace corvane
