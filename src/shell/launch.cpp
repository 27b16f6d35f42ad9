/*
 * Takes the app from its splash to the menu scene, downloading the UI bundles on the way when
 * their version calls for it. VersionCheck asks the service for versions, OnVersions keeps the
 * reply, and AfterReply leads, directly or through the download offer, to Init, which picks
 * download, update screen or menu. One-second timers run beside this path and cover a missing
 * reply or connection. Because replies, taps and timers can overlap, the routes to the menu meet
 * in OpenMenu, which acts once.
 */
#include "shell/launch.h"

#include "core/asset_loader.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "records/json.h"
#include "webservice/web_service_manager.h"

#include <cstdlib>

namespace corvane {

namespace {

constexpr std::string_view kChecking = "Checking for update..";
constexpr std::string_view kPreparing = "Preparing to Download...";
constexpr std::string_view kDownloading = "Downloading...";
constexpr std::string_view kCompleted = "Completed ";

/// A version text read as a decimal number; 0 when it is not one.
float VersionNumber(const std::string& text) {
  // The number must use up the whole text: "2.5" gives 2.5, while "2.5.1" stops at its second dot
  // and gives 0, as does an empty text.
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() ? v : 0;
}

PhonePort* Phone(const Engine& e) { return e.GetService<PhonePort>(); }

bool NetworkReachable(const Engine& e) {
  // Without a phone port the network counts as reachable, so start-up takes the online route and
  // leaves a dead connection to the fallback timer.
  PhonePort* phone = Phone(e);
  return !phone || phone->NetworkReachable();
}

}  // namespace

// ---- Offer ----

DownloadMessageScreen::DownloadMessageScreen() {
  SetLayout(std::string(kLayout));
  WidgetSet& w = Widgets();
  ShowMessageScreen = &w.Add<Widget>("ShowMessageScreen");
  WarningMessage = &w.Add<Widget>("WarningMessage");
  MessageText = &w.Add<Text>("MessageText");
  w.Add<Text>("WarningText")
      .SetText("The app needs its screens and games to run. Without the download it cannot start.");
  // Each row ties a button to a member function. The lambda below copies the pointer out of the
  // row, because the rows are gone after the loop while the buttons stay.
  struct Binding {
    const char* name;
    const char* label;
    void (DownloadMessageScreen::*action)();
  };
  for (const Binding& b : {Binding{"DownloadButton", "Download", &DownloadMessageScreen::DownloadNow},
                           Binding{"CancelButton", "Not now", &DownloadMessageScreen::CancelDownload},
                           Binding{"QuitButton", "Quit", &DownloadMessageScreen::QuitGame},
                           Binding{"BackButton", "Back", &DownloadMessageScreen::CancelQuit}}) {
    Button& button = w.Add<Button>(b.name);
    button.SetText(b.label);
    button.Clicked.Subscribe([this, action = b.action] { (this->*action)(); });
  }
  Show(false, false);
}

void DownloadMessageScreen::Show(bool offer, bool warning) {
  ShowMessageScreen->SetVisible(offer);
  WarningMessage->SetVisible(warning);
  // Modal only while it asks: with neither message up it takes no touch and holds back no dialog.
  blocksInput = offer || warning;
}

void DownloadMessageScreen::ShowMessage(const std::string& size,
                                        std::function<void(DownloadStatus)> handler) {
  MessageText->SetText(std::string(kOfferText) + size);
  // The handler stays stored, and cancelling does not call it: CancelDownload and CancelQuit just
  // swap offer and warning, so Download still works after a trip through the warning.
  _completeHandler = std::move(handler);
  Show(true, WarningMessage->Visible());
}

void DownloadMessageScreen::HideMessage() { Show(false, WarningMessage->Visible()); }

void DownloadMessageScreen::DownloadNow() {
  if (_completeHandler) _completeHandler(DownloadStatus::Now);
  HideMessage();
}

void DownloadMessageScreen::CancelDownload() { Show(false, true); }

void DownloadMessageScreen::QuitGame() {
  if (PhonePort* phone = Phone(GetEngine())) phone->Quit();
}

void DownloadMessageScreen::CancelQuit() { Show(true, false); }

// ---- Start-up ----

AssetDownloaderManager::AssetDownloaderManager() {
  SetLayout(std::string(kLayout));
  WidgetSet& w = Widgets();
  SplashBG = &w.Add<Image>("SplashBG");
  Status = &w.Add<Text>("Status");
  ProgressionObj = &w.Add<Widget>("ProgressionObj");
  Progression = &w.Add<Image>("Progression");
  Cnt = &w.Add<Text>("Cnt");
  ReLoadBtn = &w.Add<Button>("ReLoadBtn");
  ReLoadBtn->SetText("Continue");
  ReLoadBtn->Clicked.Subscribe([this] { Retry(); });
}

void AssetDownloaderManager::Awake() {
  // The second of the splash pictures is the one shown; they travel with the app, not in a bundle.
  SplashBG->SetIcon(SplashImage.at(1));
  if (auto* display = GetEngine().GetService<DisplayPort>())
    display->SetOrientation(ScreenOrientation::Portrait);
  ProgressionObj->SetVisible(false);
  ShowStatus(false);
  Cnt->SetVisible(false);
  ReLoadBtn->SetVisible(false);
  Progression->SetFillAmount(0);
  Register(*this, false);
}

void AssetDownloaderManager::Start() {
  if (!messageScreen) messageScreen = GetScene().FindComponent<DownloadMessageScreen>(true);
  PhonePort* phone = Phone(GetEngine());
  std::string versionText = phone ? phone->VersionText() : std::string();
  // Stays 0 without a phone port or with a text that is not a plain decimal; Init then takes the
  // app as older than a service version above 0.
  kAppVersion = VersionNumber(versionText);
  if (kAppVersion != 0) Log("Version Code : {} - {}", kAppVersion, versionText);
  StartTask(VersionCheck(), "VersionCheck");
}

void AssetDownloaderManager::Trail(const std::string& line) {
  debugstring += line;
  debugstring += '\n';
}

Task AssetDownloaderManager::VersionCheck() {
  co_await Seconds(0.1);
  ShowStatus(true);
  Status->SetText(std::string(kChecking));
  // Started ahead of the network test, so that a request without a usable reply still ends in the
  // menu. Ticks without a network return early and use up none of the count.
  InvokeRepeating("Fallback", 1, 1, [this] { FallbackTick(); });
  GameState& state = GameState::GetSharedInstance();
  if (NetworkReachable(GetEngine())) {
    RequestVersions();
    co_return;
  }
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  if (!state.AccessToken.empty()) {
    // The stored versions stand in for the service's, so a later comparison such as the one in
    // OfferGameBundleDownload finds no difference and offers no download.
    state.UIAssetVersionDB = store.GetUIAssetDownloadedVersion();
    state.GameAssetVersionDB = store.GetGameAssetDownloadedVersion();
    OpenMenu();
    co_return;
  }
  Status->SetText(std::string(Corvane2ReWriteMessages::InternetErrorMessage));
  StartTask(ReconnectWait(), "ReconnectWait");
  InvokeRepeating("RetryCountdown", 1, 1, [this] { RetryTick(); });
}

void AssetDownloaderManager::RequestVersions() {
  if (!WebServiceManager::Exists()) return;
  PhonePort* phone = Phone(GetEngine());
  std::string os = phone && phone->PlatformName() == "iOS" ? "ios" : "android";
  // The reply can come after this panel is gone, hence the handle. An unusable reply, or one that
  // is not a JSON object, is dropped silently and the fallback timer decides.
  Handle<AssetDownloaderManager> self = GetHandle<AssetDownloaderManager>();
  WebServiceManager::GetSharedInstance().GetAssetBundleVersion(
      os, [self](const WebServiceResponseEventArgs& r) {
        if (!self || !r.Usable()) return;
        Json reply = ParseJson(r.Text());
        if (!reply.is_object()) return;
        self->OnVersions(static_cast<int>(json::Integer(reply, "ui_assetbundle_version")),
                         static_cast<int>(json::Integer(reply, "game_assetbundle_version")),
                         json::Text(reply, "app_version"));
      });
}

void AssetDownloaderManager::OnVersions(int ui, int game, const std::string& app) {
  GameState& state = GameState::GetSharedInstance();
  state.GameAssetVersionDB = game;
  state.UIAssetVersionDB = ui;
  char* end = nullptr;
  float appVersion = std::strtof(app.c_str(), &end);
  if (app.empty() || end != app.c_str() + app.size()) return;  // the fallback timer goes on
  currentVersioninDB = appVersion;
  versionReplied = true;
  StartTask(AfterReply(), "AfterReply");
}

Task AssetDownloaderManager::AfterReply() {
  co_await Seconds(0.5);
  // From here the reply decides. With the fallback timer left running, the menu could open
  // underneath an offer the user has not answered yet.
  CancelInvoke("Fallback");
  CancelInvoke("RetryCountdown");
  int stored = PersistenceManager::GetSharedInstance().GetUIAssetDownloadedVersion();
  Trail(fmt::format("isDownloadedversion :{}", stored));
  if (stored != 0) {
    Init();
    co_return;
  }
  if (messageScreen) {
    messageScreen->ShowMessage(std::string(kDownloadSize), [this](DownloadStatus answer) {
      if (answer == DownloadStatus::Now) Init();
    });
    ShowStatus(statusShown_);  // the offer takes the check's place at once
  } else {
    Init();
  }
}

void AssetDownloaderManager::FallbackTick() {
  // A started download ends the timer's say. Otherwise each tick with a network takes one from
  // sec1: from 20, the first 20 ticks count down and the 21st opens the menu. A signed-in user
  // whose probe failed skips the count.
  if (isDownloadedStarted || !NetworkReachable(GetEngine())) return;
  GameState& state = GameState::GetSharedInstance();
  // A signed-in user whose service the probe cannot reach is offline as surely as without a network:
  // no reply is coming, so there is nothing to count down for.
  const bool serviceGone = state.IsNetworkChecked && !state.IsInternetConnected && !state.AccessToken.empty();
  if (sec1 > 0 && !serviceGone) {
    --sec1;
    return;
  }
  // No usable reply: go on with what the phone knows, as an offline start does, so that the bundles are
  // not fetched again and no zero is stored over the real versions.
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  state.UIAssetVersionDB = store.GetUIAssetDownloadedVersion();
  state.GameAssetVersionDB = store.GetGameAssetDownloadedVersion();
  OpenMenu();
}

void AssetDownloaderManager::RetryTick() {
  if (GameState::GetSharedInstance().IsInternetConnected) return;
  // From 30, the first tick shows 29, the 30th shows 0 and the 31st changes to the request to
  // check the connection.
  if (sec > 0) {
    --sec;
    Status->SetText(fmt::format("Retrying to Connect.. {}", sec));
  } else {
    Status->SetText("Please check your internet connection");
  }
}

Task AssetDownloaderManager::ReconnectWait() {
  GameState& state = GameState::GetSharedInstance();
  // Both signals: a network that is up, and a probe that the service answered.
  co_await Until([this, &state] {
    return state.IsNetworkChecked && state.IsInternetConnected && NetworkReachable(GetEngine());
  });
  Status->SetText("Connected..");
  co_await Seconds(1);
  CancelInvoke("RetryCountdown");
  RequestVersions();
}

void AssetDownloaderManager::Init() {
  GameState& state = GameState::GetSharedInstance();
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  int stored = store.GetUIAssetDownloadedVersion();
  Trail(fmt::format("debugstring : {} - {}", kAppVersion, currentVersioninDB));
  // An app at or above the service's version is judged by its bundles: with 2.5 against 2.4,
  // stored bundles 7 and offered 8 start a download, while 8 and 8 go to the menu. A lower app
  // version leads to the update screen, or to the menu when offline or still within the postponed
  // days.
  if (kAppVersion >= currentVersioninDB) {
    if (stored != state.UIAssetVersionDB) {
      StartUiDownload();
    } else {
      StopAllTasks();
      OpenMenu();
    }
    return;
  }
  if (!state.IsInternetConnected) {
    OpenMenu();
    return;
  }
  StopAllTasks();
  std::string delayed = store.GetDelayedUpdateStatus();
  LocalTime until{1, 1, 1};
  bool readable = ParseDateTime(delayed, until);
  LocalTime today = LocalNow(GetEngine());
  long long todayDays = DaysFromCivil(today.year, today.month, today.day);
  // An unreadable date becomes the smallest number, so today lies after it and the update screen
  // opens. The stored day itself still counts as postponed: with 10 June stored, 10 June goes to
  // the menu and 11 June shows the update screen.
  long long untilDays = readable ? DaysFromCivil(until.year, until.month, until.day) : LLONG_MIN;
  if (delayed.empty() || todayDays > untilDays)
    ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::UpdateScreen);
  else
    OpenMenu();
}

void AssetDownloaderManager::StartUiDownload() {
  ShowStatus(false);
  Cnt->SetVisible(false);
  ProgressionObj->SetVisible(false);
  ReLoadBtn->SetVisible(false);
  IsActive = false;
  DownloadedAssetCount = 0;
  failed_ = 0;
  // Silences FallbackTick, which could otherwise open the menu in the middle of a long download.
  isDownloadedStarted = true;
  AssetList.clear();
  for (const ScreenBundleRow& row : ScreenBundleTable()) AssetList.emplace_back(row.bundle);
  PerProgression = 1.0f / static_cast<float>(AssetList.size());
  StartTask(DownloadRoutine(), "DownloadRoutine");
}

Task AssetDownloaderManager::DownloadRoutine() {
  BundleSource* source = AssetLoader::GetSharedInstance().Source();
  if (source) {
    // The answer lives in the component, not in a local of this coroutine: GCC 12 frees locals of a
    // block that holds a co_await too early, and a late callback then writes into freed memory.
    initialised_ = -1;
    Handle<AssetDownloaderManager> owner = GetHandle<AssetDownloaderManager>();
    source->Initialize([owner](bool ok) {
      if (owner) owner->initialised_ = ok ? 1 : 0;
    });
    co_await Until([this] { return initialised_ >= 0; });
    if (initialised_ == 0) {
      LogError("Error initializing ABM.");
      ShowNetworkProblem();
      co_return;
    }
  }
  co_await Seconds(0.1);
  ShowStatus(true);
  ProgressionObj->SetVisible(true);
  Status->SetText(std::string(kPreparing));
  co_await Until([source] { return !source || source->CacheReady(); });
  co_await NextFrame();
  GameState& state = GameState::GetSharedInstance();
  // IsInternetConnected means something only once the probe has given its first result, so that
  // result is awaited before it is read.
  co_await Until([&state] { return state.IsNetworkChecked; });
  if (!state.IsInternetConnected) {
    ShowNetworkProblem();
    co_return;
  }
  co_await Seconds(0.01);
  IsActive = true;
  Status->SetText(std::string(kDownloading));
  Handle<AssetDownloaderManager> self = GetHandle<AssetDownloaderManager>();
  // The requests go out in one pass, and AssetDownloadCompleted counts the answers in whatever
  // order they come. The loop variable must stay a reference: without a source the delay is worked
  // out from the element's address, 0.02 s for the first bundle and 0.2 s for the tenth.
  for (const std::string& bundle : AssetList) {
    if (source)
      source->Fetch(bundle, BundleCacheVersion(bundle), [self, bundle, source](bool ok) {
        // Each bundle leaves memory once it is in the cache; bundles that screens hold stay.
        if (ok) source->Release(bundle);
        if (self) self->AssetDownloadCompleted(ok);
      });
    else
      Invoke("Compiled", 0.02 * static_cast<double>(&bundle - AssetList.data() + 1),
             [this] { AssetDownloadCompleted(true); });
  }
}

void AssetDownloaderManager::AssetDownloadCompleted(bool ok) {
  // Two bundles may be missing. With 40, the 38th success shows the button, stores the version and
  // opens the menu; a third failure leaves at most 37, so the network problem is shown instead.
  const int n = AssetCount();
  if (ok) {
    ++DownloadedAssetCount;
    if (DownloadedAssetCount > n - 3) ReLoadBtn->SetVisible(true);
    Cnt->SetVisible(true);
    Cnt->SetText(fmt::format("{} / {}", DownloadedAssetCount, n));
    if (DownloadedAssetCount == n - 2 && !completed_) {
      completed_ = true;
      Status->SetText(std::string(kCompleted));
      StopAllTasks();
      PersistenceManager::GetSharedInstance().SaveUIAssetDownloadedVersion(
          GameState::GetSharedInstance().UIAssetVersionDB);
      OpenMenu();
    }
  } else if (++failed_ > 2) {
    // The download can no longer reach its count: say so and offer the way on.
    ShowNetworkProblem();
  }
}

void AssetDownloaderManager::ShowNetworkProblem() {
  ShowStatus(true);
  Status->SetText(std::string(Corvane2ReWriteMessages::InternetErrorMessage));
  ReLoadBtn->SetVisible(true);
}

void AssetDownloaderManager::Update() {
  if (IsActive) Progression->SetFillAmount(PerProgression * static_cast<float>(DownloadedAssetCount));
  // One thing asked of the user at a time: the start-up's line gives way to the offer that answers it.
  Status->SetVisible(statusShown_ && !OfferShowing());
}

void AssetDownloaderManager::ShowStatus(bool shown) {
  statusShown_ = shown;
  Status->SetVisible(shown && !OfferShowing());
}

bool AssetDownloaderManager::OfferShowing() const {
  if (messageScreen &&
      (messageScreen->ShowMessageScreen->Visible() || messageScreen->WarningMessage->Visible()))
    return true;
  const ScreenNavigationController* navigator = ScreenNavigationController::Find();
  return navigator && navigator->ModalOpen(ScreenNavigationController::Modals::Alive);
}

// Goes on to the menu whether or not the download finished. With 37 of 40 bundles the version is
// not stored, so the next start can still see a difference and download again.
void AssetDownloaderManager::Retry() {
  Status->SetText(std::string(kCompleted));
  StopAllTasks();
  // The version counts as downloaded only when the download reached its count.
  if (completed_ || DownloadedAssetCount >= AssetCount() - 2)
    PersistenceManager::GetSharedInstance().SaveUIAssetDownloadedVersion(
        GameState::GetSharedInstance().UIAssetVersionDB);
  OpenMenu();
}

void AssetDownloaderManager::GoDirect() { OpenMenu(); }

void AssetDownloaderManager::CopyContent() {
  if (PhonePort* phone = Phone(GetEngine())) phone->SetClipboard(debugstring);
}

void AssetDownloaderManager::OpenMenu() {
  // A late answer, the Continue button or a timer may arrive after the menu was already asked for.
  // The flag is not reset, so this object navigates there at most once.
  if (menuOpened_) return;
  menuOpened_ = true;
  CancelInvoke("Fallback");
  CancelInvoke("RetryCountdown");
  ScreenNavigationController::GetSharedInstance().Navigate(GameScene::MenuScene);
}

}  // namespace corvane
