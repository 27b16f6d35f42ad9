#pragma once

#include "minigame/look.h"

#include <string>
#include <vector>

namespace corvane {

/// The snake's world: a walled garden court at dusk, its flagstones lit by lanterns and by an evening
/// light whose colour changes with every life. The rules never read any of this.
namespace snake_look {

inline constexpr Color kNight = Color::Hex(0x1C130E);
inline constexpr Color kEgg = Color::Hex(0xE4F1FF);
inline constexpr Color kFruit = Color::Hex(0xFF5AA0);
inline constexpr Color kLeafGreen = Color::Hex(0x8CD45A);
inline constexpr Color kBomb = Color::Hex(0x22252B);
inline constexpr Color kSpark = Color::Hex(0xFFE66B);
inline constexpr Color kFire = Color::Hex(0xFF7A2F);
inline constexpr Color kDanger = Color::Hex(0xFF3B30);
inline constexpr Color kLantern = Color::Hex(0xFFC46A);
inline constexpr Color kGold = Color::Hex(0xFFC83D);

// Drawing orders, back to front.
inline constexpr int kFloorOrder = -100;
inline constexpr int kShadowOrder = 2;
inline constexpr int kItemOrder = 7;
inline constexpr int kEffectOrder = 41;

/// The texture of one of the environment's pictures.
std::string Picture(const char* name);

/// The colours that go with each of the snake's body colours: a dark rim and the marking on its back.
struct SnakeScheme {
  Color outline, marking;
};
SnakeScheme SchemeFor(int level, Color body);
/// Colours the layers of a part (skin, rim, marking) for a body colour of a level.
void PaintPart(Object& part, Color body, int level);

/// Layers of a snake's part, drawn around the part's own sprite (which keeps the spacing of the body).
void DressHead(Object& head, Color body);
void DressBodyPart(Object& part, Color body);
void DressTail(Object& tail, Color body);

/// The court: flagstones, the evening light (returned: its colour is the level's), hedges and lanterns.
SpriteRenderer& BuildCourt(Object& environment, Vec2 field);
/// A carved sandstone block of the given size, standing on its own shadow.
void DressBlock(Object& block, Vec2 size);
/// A speckled egg in its nest (kind 0) or a dragon fruit (kind 1).
void DressFood(Object& food, int kind);
/// An iron bomb with a burning fuse over a red warning glow.
void DressBomb(Object& bomb);

/// Effects of the game's moments; each removes itself.
void EatEffect(Scene& scene, Vec3 at, int points);
void BlastEffect(Scene& scene, Vec3 at);
void CrashEffect(Scene& scene, Vec3 at, Color body);
void EntryEffect(Scene& scene, Vec3 at, Color body);
void RiseEffect(Scene& scene, Vec3 at, Vec2 size);

using look::Paint;
using look::Shape;

}  // namespace snake_look

/// Keeps the snake's look alive: shadows and highlights stay where the light puts them whatever way a
/// part faces, the last parts before the tail taper, the eyes blink and the tongue flicks.
class SnakeSkin : public Component {
 public:
  void LateUpdate() override;

 private:
  struct Dressed {
    Object* part;
    Object* shadow;
    Object* shine;
  };
  void Gather();
  std::vector<Dressed> parts_;
  Object* eyes_ = nullptr;
  Object* tongue_ = nullptr;
  size_t gathered_ = 0;
  float t_ = 0;
};

/// A picture or a word that grows, drifts and fades, then removes itself: rings, flashes, scorch marks
/// and points.
class FadeAway : public Component {
 public:
  float seconds = 0.5f;
  float fromScale = 1, toScale = 1;
  Vec3 velocity{0};
  float startAlpha = 1;
  void Update() override;

 private:
  float t_ = 0;
};

/// Makes a light breathe: lanterns, the glow under a bomb, a fuse's spark.
class Flicker : public Copyable<Flicker> {
 public:
  float base = 0.4f, amount = 0.15f, speed = 5, phase = 0;
  bool scale = false;  // also swell with the light
  void Update() override;

 private:
  Vec3 base_{1};
  bool started_ = false;
};

}  // namespace corvane
