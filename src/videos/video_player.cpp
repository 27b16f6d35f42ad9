/*
 * Drives the full-screen video player through the engine's video port. CreateVideoPlayer puts the
 * player and its portrait fit on one object, and PlayVideo then subscribes to the port and opens a
 * clip by id. The port's events carry the rest: a loaded clip turns the screen and starts to run,
 * an ended one repeats or rests, a failed one shows a notice or calls the owner's handler. Closing
 * pauses the port and destroys the object, whose OnDestroy drops the subscriptions. Players share
 * the one port, so g_opener records which of them may stop it.
 */
#include "videos/video_player.h"

#include "core/screen.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "videos/video_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The input's orientation is set even when there is no display port, so both agree wherever a
// display exists.
void TurnScreen(Engine& engine, ScreenOrientation orientation) {
  if (auto* display = engine.GetService<DisplayPort>()) display->SetOrientation(orientation);
  engine.Input().orientation = orientation;
}

/// The player that opened the port's video last: only it may empty the port when it goes.
const void* g_opener = nullptr;

constexpr const char* kLoadingText = "Loading video…";
constexpr const char* kFailedText = "This video can't be played right now. Please try again later.";

}  // namespace

std::string FormatVideoTime(double seconds) {
  // A negative position counts as 0 and fractions are dropped: 125.9 gives "02:05", 3725 gives
  // "1:02:05".
  const long whole = std::max(0L, static_cast<long>(std::floor(seconds)));
  const long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
  return fmt::format("{:02}:{:02}", minutes, secs);
}

std::string VideoClipAddress(int videoId) {
  return VideoServiceSettings::Get().clipAddress + std::to_string(videoId) + ".mp4";
}

// ---- Player --------------------------------------------------------------------------------------------

VimeoPlayeController::VimeoPlayeController(Orentation orientation) : orentation(orientation) {
  SetLayout("videos/VideoPlayer");
  blocksInput = true;
  WidgetSet& w = Widgets();
  Surface = &w.Add<Button>("Surface");
  Controlles = &w.Add<Image>("Controlles");
  CloseButton = &w.Add<Button>("CloseButton");
  CloseButton->SetText("Close video");
  time = &w.Add<Text>("time");
  time->SetText(FormatVideoTime(0));
  TotalTime = &w.Add<Text>("TotalTime");
  TotalTime->SetText("--:--");
  MusicSlider = &w.Add<Slider>("MusicSlider");
  MusicSlider->SetRange(0, 1);
  MusicSlider->SetValue(1);
  Progress = &w.Add<Image>("Progress");
  Progress->SetFillAmount(0);
  Status = &w.Add<Text>("Status");
  Status->SetText(kLoadingText);
  Surface->Clicked.Subscribe([this] { OnPointerDown(); });
  CloseButton->Clicked.Subscribe([this] { CloseVideoPlayer(); });
  MusicSlider->ValueChanged.Subscribe([this](float v) { MusicVolume(v); });
}

VideoPort* VimeoPlayeController::Port() const { return GetEngine().GetService<VideoPort>(); }

void VimeoPlayeController::Start() {
  const VideoPlayerHooks& hooks = VideoPlayerHooks::Get();
  // Asked once and kept, so that closing decides by the scene in which the player started.
  inMenuScene_ = hooks.inMenuScene && hooks.inMenuScene();
  HideOverlayLater();
  if (inMenuScene_ && hooks.hideFooter) hooks.hideFooter();
}

void VimeoPlayeController::PlayVideo(int videoid) { Play(videoid); }

void VimeoPlayeController::PlayVideo(int /*PlayInstruction*/, int videoid,
                                     std::function<void()> completeHandler) {
  _completeHandler = std::move(completeHandler);
  _isPlayInstruction = true;
  Play(videoid);
}

void VimeoPlayeController::Play(int videoid) {
  VideoPort* port = Port();
  if (!port) return;
  // A second Play must drop the earlier handlers first: the Ended handler holds its own videoid
  // and would reopen the previous clip.
  port->Loaded.Unsubscribe(loadedSubscription_);
  port->Ended.Unsubscribe(endedSubscription_);
  port->Failed.Unsubscribe(failedSubscription_);
  // shared_from_this needs a component that is already held by a shared pointer, so Play cannot
  // run from the constructor.
  auto owner = shared_from_this();
  loadedSubscription_ = port->Loaded.Subscribe(owner, [this] { OnMetaLoaded(); });
  endedSubscription_ = port->Ended.Subscribe(owner, [this, videoid] {
    // A game's instruction clip is short: it plays again until it is closed, rather than stopping
    // on a still picture that looks like a stalled player.
    if (_isPlayInstruction) {
      // The Loaded subscription still stands, so OnMetaLoaded resumes the clip once the port
      // reports it loaded again.
      if (VideoPort* again = Port()) again->Open(VideoClipAddress(videoid));
      return;
    }
    Progress->SetFillAmount(1);
    FadeIn();  // the video rests on its last picture with the close button in view
  });
  failedSubscription_ = port->Failed.Subscribe(owner, [this](const std::string&) {
    // The owner's handler replaces the notice. It may discard this player, so nothing here touches
    // a member after the call.
    if (onFailed) {
      onFailed();
      return;
    }
    Status->SetText(kFailedText);
    Status->SetVisible(true);
    FadeIn();
  });
  Status->SetText(kLoadingText);
  Status->SetVisible(true);
  port->SetVolume(MusicSlider->Value());
  // Claimed before Open, so that an older player destroyed from here on leaves the port alone.
  g_opener = this;
  port->Open(VideoClipAddress(videoid));
}

void VimeoPlayeController::OnMetaLoaded() {
  VideoPort* port = Port();
  if (!port) return;
  Log("orentation : {}", orentation == Orentation::Portrite ? "Portrite" : "Landscape");
  // The screen turns when the clip has loaded, not when it is asked for, so the loading text still
  // shows in the former orientation.
  TurnScreen(GetEngine(), orentation == Orentation::Portrite ? ScreenOrientation::Portrait
                                                             : ScreenOrientation::LandscapeLeft);
  // Hours show once a video has any: an hour and five minutes reads 1:05:00, not 05:00.
  TotalTime->SetText(FormatVideoTime(port->Length()));
  Status->SetVisible(false);
  port->Resume();
}

void VimeoPlayeController::Update() {
  VideoPort* port = Port();
  if (!port || !port->IsOpen()) return;
  const double position = port->Position();
  time->SetText(FormatVideoTime(position));
  const double length = port->Length();
  // A length of 0 means no division and the fill stays as it was. At 30 s of 120 s the fill is
  // 0.25.
  if (length > 0) Progress->SetFillAmount(static_cast<float>(position / length));
}

void VimeoPlayeController::OnPointerDown() {
  Controlles->SetVisible(true);
  HideOverlayLater();
}

void VimeoPlayeController::HideOverlayLater() {
  // Each press has its own timer and none cancels another: the overlay hides 5 s after the earliest
  // press still pending.
  Invoke(fmt::format("hide overlay {}", ++overlayTimers_), kOverlaySeconds,
         [this] { Controlles->SetVisible(false); });
}

void VimeoPlayeController::FadeIn() { Controlles->SetVisible(true); }

void VimeoPlayeController::MusicVolume(float /*value*/) {
  // Reads the slider rather than the argument, the same source Play uses when it opens a clip.
  if (VideoPort* port = Port()) port->SetVolume(MusicSlider->Value());
}

void VimeoPlayeController::CloseVideoPlayer() {
  if (closed_) return;
  // Set before the handler or hook runs, so a close from within them, or a second press, returns
  // at once and the complete handler runs no more than once.
  closed_ = true;
  if (VideoPort* port = Port()) port->Pause();
  if (_isPlayInstruction) {
    if (_completeHandler) _completeHandler();
  } else {
    const VideoPlayerHooks& hooks = VideoPlayerHooks::Get();
    if (inMenuScene_ && hooks.restoreMenu) hooks.restoreMenu();
    // Portrait is restored in library mode alone; in instruction mode the caller owns the
    // orientation.
    TurnScreen(GetEngine(), ScreenOrientation::Portrait);
  }
  GetObject().Destroy();
}

void VimeoPlayeController::Discard() {
  // Marks the player closed, so a later CloseVideoPlayer runs neither the complete handler nor the
  // menu hook.
  closed_ = true;
  GetObject().Destroy();
}

void VimeoPlayeController::OnDestroy() {
  VideoPort* port = Port();
  if (!port) return;
  port->Loaded.Unsubscribe(loadedSubscription_);
  port->Ended.Unsubscribe(endedSubscription_);
  port->Failed.Unsubscribe(failedSubscription_);
  // When another player has opened a clip since, stopping the port here would cut off that
  // player's video.
  if (g_opener != this) return;
  g_opener = nullptr;
  port->Stop();
}

// ---- Portrait fit ---------------------------------------------------------------------------------------

void VimeoPortrite::Start() {
  VideoPort* port = GetEngine().GetService<VideoPort>();
  if (!port) return;
  subscription_ = port->Loaded.Subscribe(shared_from_this(), [this, port] {
    const float w = static_cast<float>(port->PictureWidth()), h = static_cast<float>(port->PictureHeight());
    // A picture without a size leaves the earlier fit in place and avoids a division by zero.
    if (w <= 0 || h <= 0) return;
    // Short over long side gives the same ratio for either orientation: 1920x1080 and 1080x1920
    // both give 0.5625, and with a width of 390 a height of 219.375.
    aspectRatio = std::min(w, h) / std::max(w, h);
    targetHeight = aspectRatio * surfaceWidth;
    isLoaded = true;
  });
}

void VimeoPortrite::OnDestroy() {
  if (VideoPort* port = GetEngine().GetService<VideoPort>()) port->Loaded.Unsubscribe(subscription_);
}

// ---- Creation -------------------------------------------------------------------------------------------

VimeoPlayeController& CreateVideoPlayer(Component& caller, Orentation orientation) {
  Scene& scene = caller.GetEngine().ActiveScene();
  Object* overlay = scene.Find(UIConstants::UIRootOverlayComponentName);
  if (!overlay) overlay = &scene.Create(std::string(UIConstants::UIRootOverlayComponentName));
  Object& object = scene.Create("VideoPlayer", overlay);
  // Last among its siblings, the player is drawn over whatever else the overlay holds.
  object.GetTransform().SetAsLastSibling();
  auto& player = object.Add<VimeoPlayeController>(orientation);
  object.Add<VimeoPortrite>();
  return player;
}

}  // namespace corvane
