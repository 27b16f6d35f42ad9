/*
 * Keeps the table of playable games and turns a scripted player's board move into engine input.
 * Add keeps one entry per id, sorted by id; the lookups scan that table and RegisterScenes passes
 * its builders to the engine. Separately, ApplyBoardMove derives acceleration and attitude from
 * the same tilt, so the two agree.
 */
#include "minigame/registry.h"

#include "engine/ports/display.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void GameRegistry::Add(GameEntry entry) {
  std::erase_if(games_, [&](const GameEntry& g) { return g.id == entry.id; });
  games_.push_back(std::move(entry));
  std::sort(games_.begin(), games_.end(), [](const GameEntry& a, const GameEntry& b) { return a.id < b.id; });
}

// The pointer leads into the vector, so a later Add can leave it dangling; null means no such id.
const GameEntry* GameRegistry::Find(int id) const {
  auto it = std::find_if(games_.begin(), games_.end(), [id](const GameEntry& g) { return g.id == id; });
  return it == games_.end() ? nullptr : &*it;
}

const GameEntry* GameRegistry::FindByScene(std::string_view scene) const {
  auto it =
      std::find_if(games_.begin(), games_.end(), [scene](const GameEntry& g) { return g.scene == scene; });
  return it == games_.end() ? nullptr : &*it;
}

void SetScreenOrientation(Engine& engine, ScreenOrientation orientation) {
  if (auto* display = engine.GetService<DisplayPort>()) display->SetOrientation(orientation);
  engine.Input().orientation = orientation;
}

void ApplyBoardMove(const BoardMove& move, InputState& input) {
  const Vec2 t = move.tilt;
  // The root fills z so that the vector is 1 g long before weight and lift: x 0.6 and y 0 give z
  // -0.8. The max keeps an overlong tilt from producing NaN.
  input.acceleration = Vec3{t.x, t.y, -std::sqrt(std::max(0.0f, 1 - t.x * t.x - t.y * t.y))} * move.weight +
                       Vec3{0, 0, move.lift};
  // The attitude leans as the board does: x falls on a forward tilt, as the phone reports it.
  const float right = std::asin(math::Clamp(t.x, -1, 1));
  // A sideways lean shortens y by its cosine, which is divided out here; the floor avoids dividing
  // by zero with the board on edge.
  const float forward = std::asin(math::Clamp(t.y / std::max(std::cos(right), 1e-3f), -1, 1));
  input.attitudeEuler.x = math::WrapDegrees(-forward * math::kRadToDeg);
  input.attitudeEuler.y = math::WrapDegrees(right * math::kRadToDeg);
  input.attitudeEuler.z = math::WrapDegrees(move.twist);
  input.attitude = math::FromEuler(input.attitudeEuler);
}

float SquatWeight(float seconds) {
  if (seconds < 0 || seconds > kSquatSeconds) return 1;
  // One full sine wave: 0.55 at 0.3 s, 1 at 0.6 s, 1.45 at 0.9 s.
  return 1 - 0.45f * std::sin(seconds / kSquatSeconds * 2 * math::kPi);
}

void GameRegistry::RegisterScenes(Engine& engine) const {
  for (const GameEntry& game : games_)
    if (game.build && !engine.HasScene(game.scene)) engine.RegisterScene(game.scene, game.build);
}

}  // namespace corvane
