/*
 * Picks a tilt for each call from the live game: it chooses a goal tile, turns the tile's place
 * into a tilt and sends that through the delay in late_. With no game, target, aim or spawner the
 * tilt is zero, but it still goes through the delay.
 */
#include "games/pointer/lettergame/lettergame_player.h"

#include "engine/scene/engine.h"
#include "games/pointer/lettergame/lettergame.h"

#include <algorithm>
#include <limits>

namespace corvane {

BoardMove LetterPlayer::Play(Engine& engine) {
  Vec2 decided{0};
  auto* game = engine.FindComponent<HangmanGameController>();
  HangmanTargetController* target = game ? game->TargetController : nullptr;
  HangmanLetterSpawnController* spawner = game ? game->SpawnController : nullptr;
  if (target && target->aim && spawner) {
    const bool losing = game->WordsWon() >= 1 && game->WordsLost() == 0;
    auto wanted = [&](const HangmanLetterController& tile) {
      const std::string& v = tile.GetValue();
      if (v.empty()) return false;
      const bool inWord =
          std::find(spawner->_wordList.begin(), spawner->_wordList.end(), v[0]) != spawner->_wordList.end();
      const bool ofWord = spawner->_word.find(v[0]) != std::string::npos;
      return losing ? !ofWord : inWord;
    };
    const Vec2 at = target->Position();
    const HangmanLetterController* held =
        target->_isTimerActive ? target->_currentSelectedLetter.Get() : nullptr;
    // A held tile that is not wanted gives no goal here, so the search below steers the pointer
    // away to another one.
    const HangmanLetterController* goal = held && wanted(*held) ? held : nullptr;
    if (!goal) {
      float best = std::numeric_limits<float>::max();
      for (const HangmanLetterController* tile : spawner->_ActiveLetters) {
        if (!tile->IsMoving() || !wanted(*tile)) continue;
        const Vec3 p = tile->GetTransform().Position();
        if (p.y < -3.6f) continue;  // too low to catch before it is gone
        const float d = glm::distance(Vec2{p.x, p.y - 0.6f}, at);
        if (d < best) best = d, goal = tile;
      }
    }
    // World units the pointer moves per g of tilt; dividing a position by it gives the tilt that
    // points there.
    const float perG = target->aim->pointer.speed / target->aim->pointer.gyroMax;
    if (goal) {
      const Vec3 p = goal->GetTransform().Position();
      // A falling letter is met a little below where it is now.
      const Vec2 aimAt{p.x, goal->IsMoving() ? std::max(p.y - 0.7f, -3.8f) : p.y};
      // The lead overshoots to hurry the pointer: from x 0 to a tile at x 2 it asks for 2 + 2 *
      // 0.8 = 3.6, before the clamp. A held tile gets none, so the pointer settles on it.
      const float lead = goal == held ? 0.0f : kLead;
      decided = glm::clamp((aimAt + (aimAt - at) * lead) / perG, Vec2{-kTilt}, Vec2{kTilt});
    } else {
      // Wait in the middle, out of the letters' lanes.
      decided = glm::clamp(Vec2{0, 0.5f} / perG, Vec2{-kTilt}, Vec2{kTilt});
    }
  }
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
