#pragma once

#include "engine/math/maths.h"
#include "engine/scene/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Data that the renderer reads after each frame. None of these has rules of its own.

enum class Projection { Perspective, Orthographic };

class Camera : public Copyable<Camera> {
 public:
  static constexpr std::string_view kMainTag = "MainCamera";

  Projection projection = Projection::Perspective;
  float fieldOfView = 60;      // vertical degrees, perspective
  float orthographicSize = 5;  // half the visible height in world units, orthographic
  float nearClip = 0.3f, farClip = 1000;
  int depth = 0;              // cameras draw in rising depth; a second camera draws over the first
  Vec4 viewport{0, 0, 1, 1};  // x, y, width, height as parts of the window
  bool clearColor = true;
  Color background = Color::Hex(0x0E1420);
  // A sky gradient from the horizon up; drawn behind everything when set.
  bool skyGradient = false;
  Color skyTop = Color::Hex(0x1E3A6E), skyHorizon = Color::Hex(0x7FB2E5);
  // Fog by distance from the camera.
  bool fog = false;
  Color fogColor = Color::Hex(0x7FB2E5);
  float fogStart = 20, fogEnd = 80;
  int cullingMask = ~0;  // layers drawn

  /// Screen pixels (origin bottom left) to a world point at the given distance along the view.
  Vec3 ScreenToWorld(Vec2 pixel, float distance, Vec2 screenSize) const;
  /// A world point to screen pixels (origin bottom left), with the distance in z.
  Vec3 WorldToScreen(Vec3 world, Vec2 screenSize) const;
  float Aspect(Vec2 screenSize) const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(Vec2 screenSize) const;

  bool WantsSteps() const override { return false; }
  bool Drawn() const override { return true; }
};

/// Light: a sun (directional) or a point light; the renderer uses the first sun for shadows.
class Light : public Copyable<Light> {
 public:
  enum class Kind { Directional, Point, Spot } kind = Kind::Directional;
  Color color{1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  bool castShadows = true;
  float ambient = 0.35f;  // the scene's ambient light, read from the first sun
  bool WantsSteps() const override { return false; }
};

/// A mesh from a bundle ("bundle/path:name"), or a built-in shape. Its colours are its own: each
/// renderer is its own material, and what a rule writes into a colour is read back exactly, with no
/// change of colour space on the way (the renderer passes them to the shaders as written).
class MeshRenderer : public Copyable<MeshRenderer> {
 public:
  std::string mesh;  // "cube", "sphere", "cylinder", "cone", "plane", "quad" or "bundle/path:model/joint"
  /// Multiplies the mesh's own painted colours.
  Color color{1, 1, 1};
  /// Light of its own, added unlit over the whole mesh: a lamp, a glowing gem. Values above 1 glow
  /// brighter; black adds nothing.
  Color emissionColor{0, 0, 0};
  float emission = 0;  // 0..1 of the colour added unlit, for glowing things
  bool castShadows = true;
  bool receiveShadows = true;
  bool WantsSteps() const override { return false; }
  bool Drawn() const override { return true; }
};

/// The texture of a round patch that fades to its edge: a glow, a blob shadow.
inline constexpr std::string_view kSoftDotTexture = "builtin:softdot";

/// A flat picture facing the camera's plane, drawn in sorting order over the 3D world of its layer.
class SpriteRenderer : public Copyable<SpriteRenderer> {
 public:
  std::string texture;  // "bundle/path:name" of an SVG or PNG; "" draws a plain rectangle of the tint
  Vec2 size{1, 1};      // world units
  Vec2 pivot{0.5f, 0.5f};
  Color tint{1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  Vec2 uvOffset{0};        // scrolls the texture, in repeats
  Vec2 uvScale{1, 1};      // repeats of the texture across the sprite
  float cornerRadius = 0;  // for plain rectangles, in world units
  /// How much of the sprite shows, 0..1, from its left edge (or its bottom edge): gauges and timers.
  float fillAmount = 1;
  bool fillVertically = false;
  bool WantsSteps() const override { return false; }
  bool Drawn() const override { return true; }
};

/// Text drawn in the world, in its object's plane (facing the camera when that is turned to it), or
/// always upright toward the camera with `faceCamera`: a label over a moving thing in a 3D world.
class WorldText : public Copyable<WorldText> {
 public:
  std::string text;
  bool faceCamera = false;
  float size = 1;  // height of a capital in world units
  Color color{1, 1, 1};
  Color outline{0, 0, 0, 0.6f};
  bool bold = true;
  int sortingOrder = 100;
  Vec2 pivot{0.5f, 0.5f};
  // Above 0: the words are drawn smaller wherever they would be wider than this share of the view,
  // for callouts that must fit an upright phone as well as a turned one.
  float maxViewWidth = 0;
  // A passing text: a score that pops up and goes, a combo count, a callout. Pictures of the world
  // leave these out, as they leave out the HUD; signs and boards that belong to the scenery stay.
  bool passing = false;
  bool WantsSteps() const override { return false; }
  bool Drawn() const override { return true; }
};

/// A polyline in world space.
class LineRenderer : public Copyable<LineRenderer> {
 public:
  std::vector<Vec3> points;
  bool worldSpace = true;
  float width = 0.1f;
  Color color{1, 1, 1};
  bool loop = false;
  int sortingOrder = 50;
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
