#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QQmlEngine;
class QQuickItem;

namespace corvane {

class Engine;

struct RenderStats {
  int views = 0;                           // cameras drawn
  int batches = 0;                         // draw calls of the world, shadows not counted
  int instances = 0;                       // meshes and sprites
  int labels = 0;                          // pictures of texts kept
  std::int64_t pictureBytes = 0;           // the sprites' and particles' pictures as decoded
  std::int64_t mipmappedPictureBytes = 0;  // of those, the ones sent with mipmaps
};

/// Draws the engine's scenes on Qt Quick 3D. It only reads the scene: cameras, lights, meshes,
/// sprites, texts and lines. Every object with the same mesh (or the same sprite texture and order)
/// is one instanced draw. The engine's left-handed axes are mirrored into Qt's right-handed ones here
/// and nowhere else: z flips, and rotations turn the other way about x and y.
class WorldRenderer {
 public:
  /// Turns a texture name ("bundle/path:name") into an address that Qt can load, or "" if unknown.
  using TextureResolver = std::function<std::string(std::string_view texture)>;

  WorldRenderer(Engine& engine, QQmlEngine& qml, QQuickItem& layer);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// 0: no shadows or MSAA, 2: shadows, 4: shadows and 4x MSAA; applied at the next Sync.
  void SetQualityLevel(int level);
  int QualityLevel() const;
  void SetTextureResolver(TextureResolver resolver);
  /// Smooths bodies moved by physics steps between the steps (on by default).
  void SetInterpolation(bool on);
  /// Draws the world's passing texts (score pops, combo counts, callouts; on by default). Pictures of
  /// the world alone leave them out; signs and boards are drawn either way.
  void SetPassingTexts(bool shown);
  /// Keeps the passing texts out of a band along the window's top, as many pixels high as the function
  /// tells at each Sync (none by default): each fades out as it comes up to the band and is not drawn
  /// in it. Everything else is drawn there as before.
  void SetPassingTextsBand(std::function<float()> pixels);
  /// Brings the picture up to the scene's current state; call once after the frames of a display tick.
  void Sync();
  RenderStats Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvane
