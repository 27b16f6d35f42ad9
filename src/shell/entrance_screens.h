#pragma once

#include "core/navigation.h"
#include "core/screen.h"

#include <string>

namespace corvane {

/// Offered when the app is older than the service's version: go to the store, or skip for five days.
class AppUpdateScreenController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/UpdateScreen";
  static constexpr int kSkipDays = 5;
  AppUpdateScreenController();
  GameScreen GetScreenType() const override { return GameScreen::UpdateScreen; }
  void Start() override { NewVersionText->SetText(""); }
  void AppUpdate();
  void SkipUpdate();
  Text* NewVersionText;
};

/// The first screen of a user who is not signed in: a looping video behind sign-in and sign-up.
class IntroScreenController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/IntroScreen";
  IntroScreenController();
  GameScreen GetScreenType() const override { return GameScreen::IntroScreen; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Show(const std::any& arguments) override;
  void LoginSelected();
  void SignUpSelected();
  void BuyCorvane();
  void PrepareCompleted();
  Image* _bgImage;

 private:
  bool fading_ = false;
  int readySubscription_ = 0;
};

/// Shows a text; the leaderboards open it with the badge or streak explanation.
class InfoScreenController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/InfoScreen";
  InfoScreenController();
  GameScreen GetScreenType() const override { return GameScreen::InfoScreen; }
  void Show(const std::any& arguments) override;
  void HideButton() { okButton->SetVisible(false); }
  Text* messageText;
  Button* okButton;
};

/// Downloads every game bundle into the cache and closes itself when the download counts as complete.
class GameAssetDownloaderController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/GameAssetDownloadScreen";
  GameAssetDownloaderController();
  GameScreen GetScreenType() const override { return GameScreen::GameAssetDownloadScreen; }
  void Start() override;
  void Update() override;
  void Retry();
  int DownloadedAssetCount = 0;
  int AssetCount() const { return static_cast<int>(AssetList.size()); }
  std::vector<std::string> AssetList;
  Text* Status;
  Image* Progess;
  Button* ReLoadBtn;

 private:
  Task Download();
  /// The bundle source's answer to its initialisation: -1 while waiting, then 1 or 0.
  int initialised_ = -1;
  void AssetDownloadCompleted(bool ok);
  void Finish();
  bool IsActive = false;
  bool completed_ = false;
  int failed_ = 0;
  float PerProgression = 0;
};

}  // namespace corvane
