// The scripted players of games 41 and 43: they read the scene and answer only with a way to hold the
// board, a quarter of a second late, within 0.2 g (the charging pad asks for a wider swing).

#include "engine/scene/engine.h"
#include "games/arcade/spaceescape/spaceescape.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float kMaxTilt = 0.2f;
constexpr int kTiredEveryFrames = 60 * 10, kTiredFrames = 60 * 3;

float Steer(float dx, float gain = 0.35f) { return math::Clamp(dx * gain, -kMaxTilt, kMaxTilt); }

/// The short way across, through an edge if that is shorter.
float Across(float from, float to, float width) {
  float dx = to - from;
  if (dx > width / 2) dx -= width;
  if (dx < -width / 2) dx += width;
  return dx;
}

bool Usable(const S_E_PNodes& n) {
  return n.GetObject().ActiveInHierarchy() && n.Collider2D && n.Collider2D->Enabled();
}

}  // namespace

BoardMove SpaceEscapePlayer::Late(float tilt, float forward) {
  pending_.push_back(tilt);
  float late = 0;
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {{late == 0 ? 0.001f : late, forward}, 0};
}

BoardMove SpaceEscapePlayer::Stage(Engine& /*engine*/, S_E_PGameController& game) {
  if (!stageActive_) ++stageSeen_;
  stageActive_ = true;
  S_E_PTwistPlayerController* tp = game.TwistPlayerController;
  // The first stage of each pair is won; the second is left to run out its 10 s.
  if (!tp || stageSeen_ % 2 == 0) return Late(0, 0);
  const float x = tp->GetTransform().LocalPosition().x;
  const float target = tp->_leftHitCount < tp->TwistCount ? -2.0f : 2.0f;
  return Late(Steer(target - x, 0.5f), 0);
}

BoardMove SpaceEscapePlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<S_E_PGameController>();
  if (!game || !game->PlayerController || !game->PlayerController->Rigidbody) return Late(0, 0);
  if (game->IsTwisteActive() && game->TwistObj && game->TwistObj->ActiveSelf()) return Stage(engine, *game);
  stageActive_ = false;
  S_E_PPlayerController& me = *game->PlayerController;
  const Vec3 at = me.GetTransform().Position();
  const Vec2 v = me.Rigidbody->Velocity();
  const float width = 2 * me._maxValue;
  ++frames_;

  // Now and then a tired spell: he drifts out over open air and falls, as a person in a plank does.
  if (frames_ % kTiredEveryFrames > kTiredEveryFrames - kTiredFrames) {
    float bestX = 0, bestGap = -1;
    for (int k = 0; k < 16; ++k) {
      const float x = -width / 2 + (static_cast<float>(k) + 0.5f) * width / 16;
      float gap = 1e9f;
      for (const S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
        if (!IsPlatform(n->nodetypePro) || !Usable(*n)) continue;
        // Only the platforms he could meet next: once past them, the next ones come into view.
        const Vec3 p = n->GetTransform().Position();
        if (p.y - at.y < -6 || p.y - at.y > 1.5f) continue;
        gap = std::min(gap, std::fabs(Across(x, p.x, width)));
      }
      if (gap > bestGap) {
        bestGap = gap;
        bestX = x;
      }
    }
    return Late(Steer(bestX - at.x), 0);
  }

  // A prize within a bounce's reach comes first: a jet pack, a black hole until one has been entered,
  // an asteroid until one has hit (after the first respawn they hurt).
  S_E_PNodes* prize = nullptr;
  float prizeCost = 1e9f;
  for (S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
    if (!Usable(*n)) continue;
    const bool wanted =
        n->nodetypePro == NodetypePro::JetPack ||
        (n->nodetypePro == NodetypePro::BlackHole && me.BlackHoles() == 0) ||
        (n->nodetypePro == NodetypePro::Obstacle && game->AsteroidHits() < 2 && me._isHitActivate) ||
        n->nodetypePro == NodetypePro::Collectable;
    if (!wanted) continue;
    const Vec3 p = n->GetTransform().Position();
    const float dy = p.y - at.y;
    if (dy < -1 || dy > 4.5f) continue;
    const float cost = std::fabs(Across(at.x, p.x, width)) + std::fabs(dy) * 0.2f;
    if (cost < prizeCost && std::fabs(Across(at.x, p.x, width)) < 3.5f) {
      prizeCost = cost;
      prize = n;
    }
  }
  if (prize) return Late(Steer(Across(at.x, prize->GetTransform().Position().x, width)), kForwardTilt);

  // Otherwise a platform, chosen at each bounce and kept until the next: up to one that pays, or else
  // back down to the best one below.
  const bool bounced = v.y > 4 && lastVy_ <= 4;
  lastVy_ = v.y;
  S_E_PNodes* target = target_.Get();
  if (bounced || !target || !Usable(*target)) {
    target = nullptr;
    float bestCost = 1e9f;
    for (S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
      if (!IsPlatform(n->nodetypePro) || !Usable(*n)) continue;
      const Vec3 p = n->GetTransform().Position();
      const float dy = p.y - at.y;
      const float dx = std::fabs(Across(at.x, p.x, width));
      float cost = 1e9f;
      // Up first, to one that pays if there is one; climbing again over paid ones after a respawn.
      if (dy > 0.5f && dy < 4.6f)
        cost = dy * 0.3f + dx + (n->IsNodeCrossed ? 4.0f : 0.0f);
      else if (dy > -9 && dy < 0.5f)
        cost = 20 - dy * 0.4f + dx;
      if (cost < bestCost) {
        bestCost = cost;
        target = n;
      }
    }
    target_ = target ? target->GetHandle<S_E_PNodes>() : Handle<S_E_PNodes>{};
  }
  float tilt = target ? Steer(Across(at.x, target->GetTransform().Position().x, width)) : 0;
  // One black hole is enough: later ones in his way are dodged.
  if (me.BlackHoles() > 0)
    for (const S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
      if (n->nodetypePro != NodetypePro::BlackHole || !Usable(*n)) continue;
      const Vec3 p = n->GetTransform().Position();
      const float dx = Across(at.x, p.x, width);
      if (p.y - at.y > 0 && p.y - at.y < 2.5f && std::fabs(dx) < 1.0f) tilt = dx > 0 ? -kMaxTilt : kMaxTilt;
    }
  return Late(tilt, kForwardTilt);
}

BoardMove SpaceEscapeSquatPlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<S_E_PGameController>();
  ++sinceSquat_;
  if (!game || !game->PlayerController || !game->PlayerController->Rigidbody) return Late(0, 0);
  S_E_PPlayerController& me = *game->PlayerController;
  BoardMove move;
  if (game->IsTwisteActive()) {
    move = Late(0, 0);
    // Three squats, each after the stage's 2 s lock has let go.
    if (game->IsSquatPulses() && sinceSquat_ > 140) {
      move.squat = true;
      sinceSquat_ = 0;
    }
    return move;
  }
  if (me._isChargingPad) {
    // Arm swings from side to side, past the pad's 0.3 each way.
    ++swing_;
    pending_.clear();
    return {{(swing_ / 30) % 2 == 0 ? 0.36f : -0.36f, 0}, 0};
  }
  swing_ = 0;
  const Vec3 at = me.GetTransform().Position();
  const float width = 2 * me._maxValue;
  if (me.Standing() && me._isActive) {
    ++standing_;
    // A squat once he has stood a quarter second and the last one has been counted.
    move = Late(0, 0);
    if (standing_ > kLatencyFrames && !me._isSquat && sinceSquat_ > 84) {
      move.squat = true;
      sinceSquat_ = 0;
    }
    return move;
  }
  standing_ = 0;
  ++frames_;
  // In flight: steer under the nearest platform above. Once the pad and a squat platform are behind,
  // he steers off into open air until three lives are gone and the squat stage opens.
  const bool dropping = game->PadsCharged() > 0 && game->SquatPlatformSquats() > 0 && game->Stages() == 0;
  float best = 1e9f, targetX = at.x, bestGap = -1, openX = at.x;
  for (int k = 0; k < 16; ++k) {
    const float x = -width / 2 + (static_cast<float>(k) + 0.5f) * width / 16;
    float gap = 1e9f;
    for (const S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
      if (!IsPlatform(n->nodetypePro) || !Usable(*n)) continue;
      const float dy = n->GetTransform().Position().y - at.y;
      if (dy > -12 && dy < 10) gap = std::min(gap, std::fabs(n->GetTransform().Position().x - x));
    }
    if (gap > bestGap) {
      bestGap = gap;
      openX = x;
    }
  }
  for (const S_E_PNodes* n : engine.FindComponents<S_E_PNodes>()) {
    if (!IsPlatform(n->nodetypePro) || !Usable(*n)) continue;
    const Vec3 p = n->GetTransform().Position();
    const float dy = p.y - at.y;
    if (dy < -0.3f || dy > 9) continue;
    const float cost = dy + std::fabs(Across(at.x, p.x, width));
    if (cost < best) {
      best = cost;
      targetX = p.x;
    }
  }
  if (dropping) return Late(Steer(openX - at.x, 0.6f), 0);
  return Late(Steer(Across(at.x, targetX, width), 0.6f), 0);
}

}  // namespace corvane
