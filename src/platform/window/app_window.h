#pragma once

#include "engine/ports/display.h"

#include <functional>
#include <memory>
#include <string>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace corvane {

class EngineHost;
class SimulatedBoard;
class TouchTracker;
class WorldRenderer;

/// The app's one window: portrait 390 x 844 or landscape 844 x 390 as the app asks, resizable. Its QML
/// root holds two layers, where the two halves of the picture meet: the world layer, which the
/// renderer fills with a view per camera, and above it the panel layer, where the widget adapter puts
/// the screens, dialogs and HUDs.
class AppWindow : public DisplayPort {
 public:
  static constexpr int kShortSide = 390, kLongSide = 844;

  struct Options {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int quality = kHighQuality;
    bool show = true;
    /// Draws as fast as the display lets it, every frame whether or not anything changed (measuring).
    bool unpaced = false;
  };

  /// The most pictures drawn in a second, whatever the display's own rate: the engine runs 60 frames a
  /// second, so more would show the same frame again.
  static constexpr int kMaxFramesPerSecond = 60;

  explicit AppWindow(Options options);
  ~AppWindow() override;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  QQmlEngine& QmlEngine() const;
  QQuickWindow& Window() const;
  QQuickItem& WorldLayer() const;
  QQuickItem& PanelLayer() const;

  /// The renderer that draws the world in this window; the quality level goes to it from now on.
  void AttachRenderer(WorldRenderer& renderer);
  /// Drives the engine and the renderer: a tick each 60th of a second runs the engine frames that the
  /// time since the last one owes, then brings the picture up to date, and the window draws only when
  /// that (or a panel) changed something; a still screen is not drawn again. Pictures follow each other
  /// at most kMaxFramesPerSecond a second, even where the display does not wait for its vertical blank.
  /// Unpaced, each drawn frame ticks and asks for the next at once.
  void Drive(EngineHost& host, WorldRenderer& renderer);
  /// Feeds the keyboard and the mouse to a simulated board (desktops only).
  void ConnectDesktopBoard(SimulatedBoard& board);
  /// Feeds the window's touches to a phone's touch tracker.
  void ConnectTouches(TouchTracker& touches);
  /// Lets go of what the window keeps for pictures no longer shown: the scene graph's cached shader
  /// programs, buffers and glyph caches, and pictures no item shows. Whatever the next picture needs
  /// is made again. For a scene change, once the screens of the old scene are gone.
  void ReleaseUnusedResources();
  /// Called once, when the first frame has been drawn.
  void OnFirstFrame(std::function<void()> call);
  /// Frames drawn so far.
  long long FramesDrawn() const;
  /// Saves the window's current picture as a PNG.
  bool SaveShot(const std::string& path) const;
  /// The centred rectangle of the window's current picture, `width` x `height` layout points, as PNG
  /// bytes in 24-bit colour at the screen's own pixels; "" when nothing could be drawn.
  std::string CaptureCentre(int width, int height) const;

  // DisplayPort.
  void SetOrientation(ScreenOrientation orientation) override;
  ScreenOrientation Orientation() const override;
  void SetQualityLevel(int level) override;
  int QualityLevel() const override;
  void SetNeverSleep(bool never) override;
  SafeArea SafeInsets() const override;
  Vec2 Size() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The display of a run without a window: a fixed size that follows the requested orientation.
class HeadlessDisplay : public DisplayPort {
 public:
  void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
  ScreenOrientation Orientation() const override { return orientation_; }
  void SetQualityLevel(int level) override { quality_ = level; }
  int QualityLevel() const override { return quality_; }
  void SetNeverSleep(bool) override {}
  SafeArea SafeInsets() const override { return {}; }
  Vec2 Size() const override;

 private:
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  int quality_ = kHighQuality;
};

}  // namespace corvane
