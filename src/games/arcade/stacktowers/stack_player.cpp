#include "games/arcade/stacktowers/stack_player.h"

#include "engine/scene/engine.h"
#include "games/arcade/stacktowers/stack_towers.h"

#include <algorithm>
#include <cmath>

namespace corvane {

float StackTowersPlayer::Decide(Engine& engine) {
  auto* spawn = engine.FindComponent<StackGameSpawnController>();
  if (!spawn) return 0;
  StackGameShapeObjectController* falling = spawn->Falling();
  if (!falling) return 0;
  // Aim at the middle of the tower's top: the highest resting shape, or the base when there is none.
  float target = 0;
  float top = -1e9f;
  for (StackGameShapeObjectController* s : spawn->Resting()) {
    const Bounds b = s->ShapeBounds();
    if (b.max.y > top) top = b.max.y, target = b.Center().x;
  }
  // Keep the top from wandering off the base: lean back toward the middle.
  target = std::clamp(target * 0.6f, -1.2f, 1.2f);
  const float error = target - falling->GetTransform().Position().x;
  // The shape moves 0.8 units a physics step for each g away from where the board was when it appeared.
  return std::clamp(falling->BaseAcceleration() + error * 0.04f, -kTilt, kTilt);
}

BoardMove StackTowersPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive)) {
    late_.Clear();
    return {{0, 0}, *twist};
  }
  float tilt = late_.Pass(Decide(engine));
  return {{tilt, 0}, 0};
}

}  // namespace corvane
