#include "engine/scene/engine.h"
#include "games/levels/slicing/slicing_game.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr int kLateFrames = 15;  // a quarter of a second
constexpr float kMaxTilt = 0.2f;
constexpr float kLead = 0.45f;      // seconds ahead that the player reads a fruit's flight
constexpr float kOvershoot = 2.2f;  // aims past a fruit, so that the blade is still moving as it meets it
constexpr float kBombClearance = 2.6f;
constexpr int kDecideEvery = 10;
constexpr float kStep = 0.02f;  // g

/// Sweeps the blade through the fruit in the air, nearest first, keeping clear of bombs; strokes a big
/// fruit in and out; twists left and right when a bomb has stopped play.
class VovedUvazoPlayer : public ScriptedPlayer {
 public:
  BoardMove Play(Engine& engine) override {
    auto* game = engine.FindComponent<VovedUvazoGameController>();
    if (!game || !game->miniGameController) return {};
    MiniGameController& run = *game->miniGameController;
    if (run.IsTwisteActive) {
      late_.Clear();
      return {{0, 0}, RecoveryTwist(twistFrames_++, 16, 50, 12)};
    }
    twistFrames_ = 0;
    const VovedUvazoBlade* blade = game->Blade;
    if (!game->_isGamePlaying || !blade || !blade->_isPlaying) return {late_.Pass({0, 0}), 0};
    // A person leans to a place and holds it a moment before the next lean, rather than drifting all
    // the time: the aim is chosen anew every few frames, in steps of the board's lean.
    if (frame_ % kDecideEvery == 0) {
      const Vec2 aim = Decide(*game, *blade);
      held_ = {std::round(aim.x / kStep) * kStep, std::round(aim.y / kStep) * kStep};
    } else {
      ++frame_;
    }
    return {late_.Pass(held_), 0};
  }

 private:
  Vec2 TiltFor(const VovedUvazoBlade& blade, Vec2 aim) const {
    const float gain = blade.PlayerSpeed / blade._gyroMax;
    return {std::clamp(aim.x / gain, -kMaxTilt, kMaxTilt), std::clamp(aim.y / gain, -kMaxTilt, kMaxTilt)};
  }

  Vec2 Decide(const VovedUvazoGameController& game, const VovedUvazoBlade& blade) {
    ++frame_;
    const Vec2 at{blade.currentXPos, blade.currentYPos};
    const VovedUvazoFruitSpawner& spawner = *game.Spawner;
    if (VovedUvazoBigFruitController* big = spawner.BigFruitController;
        big && big->GetObject().ActiveSelf() && big->Current()) {
      // In through the big fruit and back out past its side, again and again.
      const Vec3 c = big->GetTransform().Position();
      const bool in = (frame_ / 45) % 2 == 0;
      const float side = c.x < 0 ? 1.0f : -1.0f;
      return TiltFor(blade, in ? Vec2{c.x - side * 1.5f, c.y} : Vec2{c.x + side * 5.0f, c.y + 1.5f});
    }
    std::vector<Vec2> bombs;
    const VovedUvazoTossed* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Vec2 bestAt{0};
    for (VovedUvazoTossed* item : spawner.InAir()) {
      const Vec3 p = item->GetTransform().Position();
      const Vec3 v = item->body ? item->body->Velocity() : Vec3{0};
      const Vec2 ahead{p.x + v.x * kLead, p.y + v.y * kLead - 4.9f * kLead * kLead};
      if (dynamic_cast<VovedUvazoBomb*>(item)) {
        bombs.push_back(ahead);
        bombs.push_back({p.x, p.y});
        continue;
      }
      if (std::fabs(ahead.x) > VovedUvazoBlade::kHalfWidth + 0.5f ||
          ahead.y < -VovedUvazoBlade::kHalfHeight - 1 || ahead.y > VovedUvazoBlade::kHalfHeight + 1)
        continue;
      const float distance = glm::length(ahead - at);
      if (distance < bestScore) {
        bestScore = distance;
        best = item;
        bestAt = ahead;
      }
    }
    Vec2 aim = at;
    if (best) {
      Vec2 way = bestAt - at;
      const float length = glm::length(way);
      way = length > 1e-3f ? way / length : Vec2{1, 0};
      aim = bestAt + way * kOvershoot;
    } else {
      // Nothing to cut: drift back toward the middle of the field, where the next toss will pass.
      aim = {std::sin(frame_ * 0.02f) * 3.0f, -1.0f};
    }
    for (const Vec2& bomb : bombs) {
      const Vec2 away = at - bomb;
      const float d = glm::length(away);
      if (d < kBombClearance && d > 1e-3f) aim = at + away / d * 6.0f;
    }
    aim.x = std::clamp(aim.x, -VovedUvazoBlade::kHalfWidth - 2, VovedUvazoBlade::kHalfWidth + 2);
    aim.y = std::clamp(aim.y, -VovedUvazoBlade::kHalfHeight - 2, VovedUvazoBlade::kHalfHeight + 2);
    return TiltFor(blade, aim);
  }

  LateReaction<Vec2> late_{kLateFrames};
  Vec2 held_{0};
  int twistFrames_ = 0;
  int frame_ = 0;
};

}  // namespace

std::unique_ptr<ScriptedPlayer> MakeVovedUvazoPlayer() { return std::make_unique<VovedUvazoPlayer>(); }

}  // namespace corvane
