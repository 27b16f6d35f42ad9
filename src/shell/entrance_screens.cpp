/*
 * Builds the entrance screens and handles their buttons: the update offer, the intro with its
 * background video, a text popup and the game download. Each constructor fills the screen's widget
 * set and ties buttons to its methods, which navigate, open an address or close the screen. The
 * download screen is the involved one: a task prepares the bundle source, waits for the cache and
 * the connectivity probe, then requests the bundles. Their callbacks count successes and failures,
 * Update draws the count, and Finish closes the screen.
 */
#include "shell/entrance_screens.h"

#include "core/app_settings.h"
#include "core/asset_loader.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/ports/phone.h"
#include "engine/ports/video.h"
#include "engine/scene/engine.h"

namespace corvane {

namespace {
Button& AddButton(WidgetSet& w, const char* name, const char* label, std::function<void()> action) {
  Button& b = w.Add<Button>(name);
  b.SetText(label);
  b.Clicked.Subscribe(std::move(action));
  return b;
}
}  // namespace

// ---- Update ----

AppUpdateScreenController::AppUpdateScreenController() {
  SetLayout(std::string(kLayout));
  blocksInput = true;
  WidgetSet& w = Widgets();
  w.Add<Text>("Title").SetText("A new version is here");
  w.Add<Text>("Body").SetText("Update Corvane to get the latest games, fixes and improvements.");
  NewVersionText = &w.Add<Text>("NewVersionText");
  AddButton(w, "UpdateButton", "Update now", [this] { AppUpdate(); });
  AddButton(w, "SkipButton", "Skip for now", [this] { SkipUpdate(); });
}

// On a platform other than these two the button does nothing. The screen stays open after the
// store page has been requested.
void AppUpdateScreenController::AppUpdate() {
  PhonePort* phone = GetEngine().GetService<PhonePort>();
  if (!phone) return;
  if (phone->PlatformName() == "Android") phone->OpenAddress(AppSettings::Get().androidStorePage);
  if (phone->PlatformName() == "iOS") phone->OpenAddress(AppSettings::Get().iosStorePage);
}

void AppUpdateScreenController::SkipUpdate() {
  LocalTime today = LocalNow(GetEngine());
  // Going through a day count carries month and year ends: with three days to skip, 30 January
  // becomes 2 February. Only the date enters the sum, not the time of day.
  LocalTime until = CivilFromDays(DaysFromCivil(today.year, today.month, today.day) + kSkipDays);
  PersistenceManager::GetSharedInstance().SaveDelayedUpdateStatus(FormatDateTime(until));
  ScreenNavigationController::GetSharedInstance().Navigate(GameScene::MenuScene);
  Dismiss();
}

// ---- Intro ----

IntroScreenController::IntroScreenController() {
  SetLayout(std::string(kLayout));
  WidgetSet& w = Widgets();
  _bgImage = &w.Add<Image>("CoverImage");
  _bgImage->SetSource("ui/introscreen:cover");  // the bundle that carries this screen
  w.Add<Text>("Headline").SetText("Train your core.\nPlay your way.");
  w.Add<Text>("Subline").SetText("Tilt and twist the board to steer 44 short games while you hold a plank.");
  AddButton(w, "LoginButton", "Sign in", [this] { LoginSelected(); });
  AddButton(w, "SignUpButton", "Create account", [this] { SignUpSelected(); });
  AddButton(w, "BuyButton", "Get a Corvane board", [this] { BuyCorvane(); });
}

void IntroScreenController::Awake() {
  if (auto* video = GetEngine().GetService<VideoPort>()) {
    Handle<IntroScreenController> self = GetHandle<IntroScreenController>();
    // The id is kept so that OnDestroy can unsubscribe, and the handle covers an event that still
    // arrives after the screen is gone.
    readySubscription_ = video->BackgroundReady.Subscribe(self.Weak().lock(), [self] {
      if (self) self->PrepareCompleted();
    });
  }
}

void IntroScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  if (auto* video = GetEngine().GetService<VideoPort>())
    video->PlayBackground(AppSettings::Get().introVideo, true);
}

void IntroScreenController::OnDestroy() {
  if (auto* video = GetEngine().GetService<VideoPort>()) {
    video->BackgroundReady.Unsubscribe(readySubscription_);
    video->StopBackground();
  }
}

// The cover stays opaque until the video reports that it is ready, hiding the wait; this only sets
// the flag, and Update does the fading.
void IntroScreenController::PrepareCompleted() { fading_ = true; }

void IntroScreenController::Update() {
  // Subtracting the frame time ties the fade to elapsed time and not to the frame rate: alpha goes
  // from 1 to 0 once the frame times add up to 1.
  if (fading_) _bgImage->SetAlpha(_bgImage->Alpha() - GetEngine().DeltaTime());
}

void IntroScreenController::LoginSelected() {
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::SignInScreen);
}

void IntroScreenController::SignUpSelected() {
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::EmailVerification);
}

void IntroScreenController::BuyCorvane() {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->OpenAddress(AppSettings::Get().makerSite);
}

// ---- Info ----

InfoScreenController::InfoScreenController() {
  SetLayout(std::string(kLayout));
  blocksInput = true;
  messageText = &Widgets().Add<Text>("messageText");
  // Opened without a text, it explains the badges, the first thing it is asked about.
  messageText->SetText(std::string(Corvane2ReWriteMessages::BadgeInfo));
  okButton = &AddButton(Widgets(), "okButton", "OK", [this] { Dismiss(); });
}

void InfoScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // An argument of another type, or an empty string, leaves the current text in place, which at
  // first is the badge text.
  if (const auto* text = ArgumentAs<std::string>(arguments); text && !text->empty())
    messageText->SetText(*text);
}

// ---- Game bundles ----

GameAssetDownloaderController::GameAssetDownloaderController() {
  SetLayout(std::string(kLayout));
  blocksInput = true;
  WidgetSet& w = Widgets();
  w.Add<Text>("Title").SetText("Getting your games ready");
  Status = &w.Add<Text>("Status");
  Progess = &w.Add<Image>("Progess");
  Progess->SetFillAmount(0);
  ReLoadBtn = &AddButton(w, "ReLoadBtn", "Continue", [this] { Retry(); });
}

void GameAssetDownloaderController::Start() {
  IsActive = false;
  DownloadedAssetCount = 0;
  Status->SetVisible(false);
  Progess->SetVisible(false);
  ReLoadBtn->SetVisible(false);
  StartTask(Download(), "Download");
}

Task GameAssetDownloaderController::Download() {
  // The source may be null. Every wait on it is then skipped, and each bundle counts as downloaded
  // at once.
  BundleSource* source = AssetLoader::GetSharedInstance().Source();
  if (source) {
    // The answer lives in the component: GCC 12 frees the locals of a block holding a co_await too
    // early, and the late callback would write into freed memory.
    initialised_ = -1;
    Handle<GameAssetDownloaderController> owner = GetHandle<GameAssetDownloaderController>();
    source->Initialize([owner](bool ok) {
      if (owner) owner->initialised_ = ok ? 1 : 0;
    });
    // -1 means no answer yet, 0 failure and 1 success. The value is reset before Initialize, so an
    // answer given during that call is not overwritten.
    co_await Until([this] { return initialised_ >= 0; });
    if (initialised_ == 0) {
      LogError("Error initializing ABM.");
      Status->SetVisible(true);
      Status->SetText(std::string(Corvane2ReWriteMessages::InternetErrorMessage));
      ReLoadBtn->SetVisible(true);
      co_return;
    }
    Log("AssetBundle Ini");
  }
  co_await Seconds(0.1);
  AssetList.clear();
  for (const GameAssetRow& row : GameAssetsTable()) AssetList.emplace_back(row.bundle);
  // Share of the bar for one bundle: with 50 rows it is 0.02, so 25 finished bundles fill half.
  // The cast matters, since an integer division would give 0.
  PerProgression = 1.0f / static_cast<float>(AssetList.size());
  Status->SetVisible(true);
  Status->SetText("Preparing to Download...");
  co_await Until([source] { return !source || source->CacheReady(); });
  GameState& state = GameState::GetSharedInstance();
  // Until the probe has answered, the connection flag says nothing reliable, so the offline test
  // below has to wait for it.
  co_await Until([&state] { return state.IsNetworkChecked; });
  if (!state.IsInternetConnected) {
    ReLoadBtn->SetVisible(true);
    co_return;
  }
  // Set before the loop because completions can arrive inside it, as they do without a source.
  // Setting it afterwards would switch the bar on again after Finish had turned it off.
  IsActive = true;
  Status->SetText("Downloading...");
  Progess->SetVisible(true);
  Handle<GameAssetDownloaderController> self = GetHandle<GameAssetDownloaderController>();
  for (const std::string& bundle : AssetList) {
    if (source)
      source->Fetch(bundle, BundleCacheVersion(bundle), [self, bundle, source](bool ok) {
        // Each bundle leaves memory once it is in the cache; bundles that screens hold stay.
        if (ok) source->Release(bundle);
        // The bundle is released above even if the screen has gone; only the counting needs the
        // screen.
        if (self) self->AssetDownloadCompleted(ok);
      });
    else
      AssetDownloadCompleted(true);
  }
}

// One bundle may fail without spoiling the download. With a count of 10, the button appears at the
// 8th success and the 9th completes it, whether the last one fails or is still on its way. A
// second failure shows the error and the button.
void GameAssetDownloaderController::AssetDownloadCompleted(bool ok) {
  const int n = AssetCount();
  if (ok) {
    ++DownloadedAssetCount;
    if (DownloadedAssetCount > n - 3) ReLoadBtn->SetVisible(true);
    if (DownloadedAssetCount == n - 1 && !completed_) {
      // The version is saved before the screen closes, and the flag keeps completion from running
      // twice.
      completed_ = true;
      PersistenceManager::GetSharedInstance().SaveGameAssetDownloadedVersion(
          GameState::GetSharedInstance().GameAssetVersionDB);
      Finish();
    }
  } else if (++failed_ > 1) {
    Status->SetText(std::string(Corvane2ReWriteMessages::InternetErrorMessage));
    ReLoadBtn->SetVisible(true);
  }
}

void GameAssetDownloaderController::Update() {
  if (IsActive) Progess->SetFillAmount(PerProgression * static_cast<float>(DownloadedAssetCount));
}

// The button closes the screen whether or not the download is done; it does not start the requests
// again.
void GameAssetDownloaderController::Retry() {
  Status->SetText("Completed ");
  // A Download still waiting for the cache or the probe must not go on to request bundles after
  // the screen has closed.
  StopAllTasks();
  // Marked as downloaded only when the download reached its count; otherwise the next menu asks again.
  if (completed_ || DownloadedAssetCount >= AssetCount() - 1)
    PersistenceManager::GetSharedInstance().SaveGameAssetDownloadedVersion(
        GameState::GetSharedInstance().GameAssetVersionDB);
  Finish();
}

void GameAssetDownloaderController::Finish() {
  // Cleared first, so Update no longer moves the bar while the screen is being dismissed.
  IsActive = false;
  Dismiss();
}

}  // namespace corvane
