#pragma once

#include "core/scene_controller_base.h"
#include "core/services.h"
#include "engine/ui/panel.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

enum class DownloadStatus { Now = 0, Later = 1 };

/// The first-download offer, and the warning shown when it is cancelled.
class DownloadMessageScreen : public UiPanel {
 public:
  static constexpr std::string_view kLayout = "shell/DownloadOffer";
  static constexpr std::string_view kOfferText = "To continue using the app, please download a file of size ";
  DownloadMessageScreen();

  void ShowMessage(const std::string& size, std::function<void(DownloadStatus)> completeHandler);
  void HideMessage();
  void DownloadNow();
  void CancelDownload();
  void QuitGame();
  void CancelQuit();

  Widget* ShowMessageScreen;
  Widget* WarningMessage;
  Text* MessageText;

 private:
  /// Shows the offer, the warning or neither.
  void Show(bool offer, bool warning);

  std::function<void(DownloadStatus)> _completeHandler;
};

/// Decides how the app starts: asks the service for the bundle and app versions, offers and runs the
/// first download of the UI bundles, refreshes them when their version changed, opens the update screen
/// for an outdated app, or goes straight to the menu scene. Offline, a signed-in user goes on with the
/// versions stored on the phone; anybody else waits for the connection.
class AssetDownloaderManager : public UiPanel, public SharedInstance<AssetDownloaderManager> {
 public:
  static constexpr std::string_view kClassName = "AssetDownloaderManager";
  static constexpr std::string_view kLayout = "shell/Launch";
  static constexpr std::string_view kDownloadSize = "330 MB";

  AssetDownloaderManager();
  void Awake() override;
  void Start() override;
  void Update() override;

  void Init();
  void Retry();
  void GoDirect();
  void CopyContent();

  // State, readable by tests and tools.
  float kAppVersion = 0;
  float currentVersioninDB = 0;
  bool versionReplied = false;
  bool isDownloadedStarted = false;
  int DownloadedAssetCount = 0;
  int AssetCount() const { return static_cast<int>(AssetList.size()); }
  std::vector<std::string> AssetList;
  std::string debugstring;

  Image* SplashBG;
  std::vector<std::string> SplashImage = {"splash1", "splash2"};
  Text* Status;
  Widget* ProgressionObj;
  Image* Progression;
  Text* Cnt;
  Button* ReLoadBtn;
  DownloadMessageScreen* messageScreen = nullptr;

 private:
  Task VersionCheck();
  Task AfterReply();
  Task ReconnectWait();
  Task DownloadRoutine();
  void RequestVersions();
  void OnVersions(int ui, int game, const std::string& app);
  void FallbackTick();
  void RetryTick();
  void StartUiDownload();
  void AssetDownloadCompleted(bool ok);
  void ShowNetworkProblem();
  void OpenMenu();
  void Trail(const std::string& line);
  /// Whether the start-up's line is to show; it still waits while an offer or a dialog is up.
  void ShowStatus(bool shown);
  bool OfferShowing() const;

  bool IsActive = false;
  bool completed_ = false;
  bool menuOpened_ = false;
  bool statusShown_ = false;
  float PerProgression = 0;
  int sec = 30;
  int sec1 = 20;
  int failed_ = 0;
  /// The bundle source's answer to its initialisation: -1 while waiting, then 1 or 0.
  int initialised_ = -1;
};

}  // namespace corvane
