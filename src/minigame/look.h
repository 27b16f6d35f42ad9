#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace corvane {

/// Drawing helpers for games built from flat, rounded sprites.
namespace look {

/// A sprite on a new child object.
Object& Shape(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order,
              float radius = 0);
/// A sprite of the soft round dot on a new child object: a halo, a glint, a puff of cloud.
Object& Glow(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order,
             float radius = 0);
/// A rounded sprite on the object itself.
SpriteRenderer& Paint(Object& object, Vec2 size, Color tint, int order, float radius = 0);
/// A world text on a new child object: a caption, a label, a banner. Its outline, pivot and weight
/// are the text's defaults, to be changed on what it returns.
WorldText& Words(Object& parent, std::string name, Vec3 local, std::string text, float size, Color color,
                 int order);
/// The same on a new object of the scene, at a point of the world: points that pop up where they were won.
WorldText& Words(Scene& scene, std::string name, Vec3 at, std::string text, float size, Color color,
                 int order);

/// How a score or a word that rises from where it was won looks, and how it goes: up `speed` units a
/// second, faded out after `lifetime` seconds, and gone.
struct Rise {
  float size;
  Color color, outline;
  float speed, lifetime;
  bool faceCamera = true;
};
/// Words that rise and fade from a point of the world, drawn at `order`.
WorldText& Rising(Scene& scene, std::string name, Vec3 at, std::string text, const Rise& rise,
                  int order = 100);
/// The same on a new child of `parent`, from `local`: a score that rises over what won it.
WorldText& Rising(Object& parent, std::string name, Vec3 local, std::string text, const Rise& rise,
                  int order = 100);

}  // namespace look

// Small effects that give a world life: they hold no game state.

/// Bobs its object up and down: a pick-up, a flickering spark, a tongue at rest.
class Bob : public Copyable<Bob> {
 public:
  float amplitude = 0.06f, speed = 3, phase = 0;
  void Update() override;

 private:
  Vec3 base_{0};
  bool started_ = false;
};

/// A glowing dot that wanders and pulses: fireflies over a playfield.
class Firefly : public Copyable<Firefly> {
 public:
  Vec2 area{12, 6};
  void Update() override;

 private:
  Vec2 velocity_{0};
  float t_ = 0;
};

/// How the pieces of a burst look and move. The default is round sparks that drift out and sink.
struct SparkStyle {
  float life = 0.9f;                                 // seconds until the burst has faded and removes itself
  Vec2 smallest{0.1f, 0.1f}, largest{0.22f, 0.22f};  // size range of a piece
  bool square = true;              // one draw for both sides; otherwise each side on its own
  float corner = -1;               // corner radius; below zero rounds a piece fully
  float slowest = 0.5f;            // slowest piece, as a fraction of the burst's speed
  float lift = 0;                  // upward speed added to every piece
  float gravity = 3, drag = 2.5f;  // per second
  float spin = 360;                // fastest turn, degrees a second either way
  bool tumble = false;             // start every piece at a turn of its own
  Vec2 scatter{0};                 // half extents of the area the pieces start from
  int order = 40;
};

/// A burst of sparks that fly out, fall back and fade, then the burst removes itself.
class SparkBurst : public Component {
 public:
  static constexpr double kLifeSeconds = 0.9;
  /// Makes a burst of `count` sparks of these colours, in turn, at a point of the scene.
  static SparkBurst& Spawn(Scene& scene, Vec3 at, const std::vector<Color>& colors, int count, float speed,
                           const SparkStyle& style = {});
  int Sparks() const { return static_cast<int>(sparks_.size()); }
  void Update() override;

 private:
  struct Spark {
    Object* object;
    Vec3 velocity;
    float spin;
  };
  std::vector<Spark> sparks_;
  SparkStyle style_;
  double age_ = 0;
};

/// A glow that swells from one size to another as it fades, then removes itself: the light of a break,
/// a catch or a landing.
class GlowFlash : public Component {
 public:
  static GlowFlash& Spawn(Scene& scene, Vec3 at, Color color, float from, float to, float seconds,
                          std::string texture, int order);
  void Update() override;

 private:
  SpriteRenderer* sprite_ = nullptr;
  float from_ = 1, to_ = 2, seconds_ = 0.4f, t_ = 0, alpha_ = 1;
};

/// Scales its object up and back once: the pop of a catch or a hit.
class Pop : public Component {
 public:
  static void On(Object& object, float amount = 0.35f, float seconds = 0.25f);
  void Update() override;

 private:
  Vec3 base_{1};
  float amount_ = 0.35f, seconds_ = 0.25f, t_ = 0;
};

/// Shakes its object (a camera, mostly) for a moment after a hit, then puts it back where it stood.
/// A shake on a shake keeps the stronger of the two, the first as far as it has calmed down.
class CameraShake : public Component {
 public:
  void Shake(float strength, float seconds);
  void LateUpdate() override;
  float Strength() const { return strength_; }

 private:
  Vec3 base_{0};
  bool hasBase_ = false;
  float strength_ = 0, left_ = 0, total_ = 1;
};

}  // namespace corvane
