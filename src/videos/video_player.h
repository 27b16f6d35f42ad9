#pragma once

#include "engine/ports/video.h"
#include "engine/ui/panel.h"

#include <functional>
#include <string>

namespace corvane {

class Component;
class Scene;

/// The orientation in which a player shows its videos.
enum class Orentation { Landscape = 0, Portrite = 1 };

/// A video's length or time code: "02:00", "59:59", and hours once there are any: "1:05:30".
std::string FormatVideoTime(double seconds);

/// The address of a video of the video service by its id.
std::string VideoClipAddress(int videoId);

/// What the player asks of the menu around it: in the menu scene a library video hides the footer
/// while it plays and gives the menu back when it closes. The app fills these; each may be empty.
struct VideoPlayerHooks {
  std::function<bool()> inMenuScene;
  std::function<void()> hideFooter;
  /// Shows the footer on its Home tab and lets the home menu's tabs navigate again.
  std::function<void()> restoreMenu;
  static VideoPlayerHooks& Get() {
    static VideoPlayerHooks hooks;
    return hooks;
  }
};

/// The full-screen video player: the picture, and over it an overlay with the close button, the time
/// played, the length and the volume. A press anywhere shows the overlay for 5 s. Created on demand
/// by whoever wants a video (CreateVideoPlayer) and destroyed when closed.
class VimeoPlayeController : public UiPanel {
 public:
  static constexpr double kOverlaySeconds = 5;

  explicit VimeoPlayeController(Orentation orientation = Orentation::Landscape);

  /// Library mode: closing gives the menu back (footer on Home, portrait).
  void PlayVideo(int videoid);
  /// Instruction mode: closing runs only `completeHandler`; the caller sets and restores the screen's
  /// orientation and music. The first argument is not read (callers pass 1).
  void PlayVideo(int PlayInstruction, int videoid, std::function<void()> completeHandler);

  void CloseVideoPlayer();
  /// Takes the player away without running its close steps (its caller shows something else).
  void Discard();
  /// When set, a video that cannot play calls it instead of showing the notice.
  std::function<void()> onFailed;
  /// Shows the overlay without hiding it later.
  void FadeIn();
  /// The volume slider moved: the video's sound follows its value.
  void MusicVolume(float value);
  /// A press anywhere on the player.
  void OnPointerDown();

  bool IsInstruction() const { return _isPlayInstruction; }
  Orentation orentation;

  Button* Surface = nullptr;
  Image* Controlles = nullptr;
  Button* CloseButton = nullptr;
  Text* time = nullptr;
  Text* TotalTime = nullptr;
  Slider* MusicSlider = nullptr;
  /// How far the video has played, as a fill of 0 to 1.
  Image* Progress = nullptr;
  /// "Loading video…" until the video's description arrives; a notice when it cannot play.
  Text* Status = nullptr;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Play(int videoid);
  void OnMetaLoaded();
  void HideOverlayLater();
  VideoPort* Port() const;

  bool _isPlayInstruction = false;
  std::function<void()> _completeHandler;
  bool inMenuScene_ = false;
  bool closed_ = false;
  int loadedSubscription_ = 0, endedSubscription_ = 0, failedSubscription_ = 0;
  int overlayTimers_ = 0;
};

/// The portrait fit on the player: once a video starts, the picture's aspect ratio (short side over
/// long side) and the height that fits it.
class VimeoPortrite : public Component {
 public:
  bool isLoaded = false;
  float targetHeight = 0;
  float aspectRatio = 0;
  /// The surface's width in layout units, which the height follows.
  float surfaceWidth = 390;

 private:
  void Start() override;
  void OnDestroy() override;
  int subscription_ = 0;
};

/// Makes a player over everything in the active scene (under its "UIRootOverlay").
VimeoPlayeController& CreateVideoPlayer(Component& caller, Orentation orientation);

}  // namespace corvane
