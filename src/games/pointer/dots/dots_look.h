#pragma once

#include "minigame/look.h"
#include "minigame/tilt_aim.h"

#include <string>

namespace corvane {

/// The world of the dots: a night sky over low hills, with distant stars that twinkle, clouds of
/// starlight drifting by and now and then a falling star. The shapes are constellations: glowing
/// numbered stars joined by a line of light, and the picture lights up once the outline is closed.
/// The rules never read any of this.
namespace dots_look {

inline constexpr const char* kBundle = "dotgameenvironment/dotenvironment";
inline constexpr Color kStarGold = Color::Hex(0xFFE08A);
inline constexpr Color kStarWhite = Color::Hex(0xF6F8FF);
inline constexpr Color kLineGold = Color::Hex(0xFFD36B);
inline constexpr Color kPointerCyan = Color::Hex(0x8FF0FF);
inline constexpr Color kHillNear = Color::Hex(0x0B0F24);
inline constexpr Color kHillFar = Color::Hex(0x1B2048);

// Drawing orders, back to front.
inline constexpr int kSkyOrder = -100;
inline constexpr int kPictureOrder = 5;
inline constexpr int kLineOrder = 15;
inline constexpr int kDotOrder = 20;
inline constexpr int kPointerOrder = 30;
inline constexpr int kEffectOrder = 41;

/// The texture of one of the environment's pictures.
std::string Picture(const std::string& name);

/// The sky, its stars, clouds and hills; returned, the glow over the horizon, which takes the evening's
/// colour.
SpriteRenderer& BuildSky(Object& environment, Vec2 halfView);
/// A star of a shape: its glow, its bright heart and its number.
WorldText& DressDot(Object& dot);
/// The pointer: a comet head inside a ring of beads that empties while it rests on the next star.
FillRing& DressPointer(Object& pointer);
/// The light that waits on the next star.
void DressHighlight(Object& highlight);
/// A soft, wider copy of a line under it, so that the line glows.
void GlowUnder(Object& owner, LineRenderer& line, Color glow, float widthScale);

/// Effects of the game's moments; each removes itself.
void ConnectEffect(Scene& scene, Vec3 at);
void HoverEffect(Scene& scene, Vec3 at);
void CompleteEffect(Scene& scene, Vec3 at, Color glow);
void ConstellationEffect(Scene& scene, Object& dots);
void AppearEffect(Object& shape);
void SkyChangeEffect(Scene& scene);

}  // namespace dots_look

/// Twinkles its sprite: the alpha breathes about its own rhythm.
class Twinkle : public Copyable<Twinkle> {
 public:
  float speed = 1.7f, phase = 0, low = 0.35f, high = 1;
  void Update() override;
};

/// Drifts its object sideways and wraps it round the view: clouds and far things.
class Drift : public Copyable<Drift> {
 public:
  float speed = 0.15f, wrap = 14;
  void Update() override;
};

/// Turns its object slowly about z.
class Spin : public Copyable<Spin> {
 public:
  float degreesPerSecond = 30;
  void Update() override;
};

/// Fades its sprites in from nothing when its object shows, with a swell.
class FadeIn : public Component {
 public:
  float seconds = 0.6f;
  void OnEnable() override;
  void Update() override;

 private:
  float t_ = 0;
  Vec3 base_{1};
  bool started_ = false;
};

/// Now and then a falling star crosses the sky.
class FallingStars : public Component {
 public:
  Vec2 halfView{10, 5};
  void Update() override;

 private:
  double next_ = 3;
  Object* streak_ = nullptr;
  Vec3 velocity_{0};
  float life_ = 0;
};

/// Keeps a glow line on the same points as the line it lies under.
class LineGlow : public Component {
 public:
  LineRenderer* source = nullptr;
  LineRenderer* glow = nullptr;
  float widthScale = 3;
  void LateUpdate() override;
};

}  // namespace corvane
