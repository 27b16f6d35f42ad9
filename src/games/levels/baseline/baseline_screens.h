#pragma once

#include "core/scene_controller_base.h"
#include "core/screen.h"
#include "engine/base/event.h"
#include "engine/task/task.h"
#include "games/levels/baseline/baseline.h"
#include "minigame/game_over.h"

#include <array>
#include <functional>
#include <string>

namespace corvane {

enum class BaseLineLevelStatus { Loss = 0, Win = 1 };

/// The gift of each level, "Boots" to "The Summitt".
std::string_view LevelGiftItemName(int level);
/// "GiftItemLevel_01" ... "GiftItemLevel_20".
std::string LevelGiftAssetName(int level);
/// The win screen's words for a level.
std::string LevelGiftText(int level);

/// The level menu: a strip of the 20 levels, a tab and a detail panel for each, Start with its 3-2-1,
/// the board, the instruction clip and Back. A level is open while it is at most one above the highest
/// level won; the next one is offered.
class BaseLineMenuScreenController : public ScreenControllerBase {
 public:
  static constexpr int LevelPerFrame = 4;
  static constexpr int PixelPerLevel = 192;
  static constexpr int NumberOfLevels = kBaseLineLevels;

  BaseLineMenuScreenController();
  GameScreen GetScreenType() const override { return GameScreen::BaseLineMenuScreen; }

  void Init();
  void BaseLineLevelSelected(int level);
  void BaseLineInfoSelected(int level);
  void StartButtonClicked();
  void LeaderBoardSelected();
  void CloseInstruction();
  void GetLevel();

  /// The strip's anchored x in pixels.
  float StripX() const { return stripX_; }
  int SelectedLevel() const { return selectedLevel; }
  /// The widgets of a level: its strip button, tab and detail panel.
  WidgetSet& LevelRow(int level) { return levels_->Row(level - 1); }

  Event<int> OnBaseLineLevelSelected;

 private:
  void Refresh(int reached);
  void LoadArt();
  void ShowArt();
  void Select(int level, bool moveStrip);
  void SetStripX(float x);
  Task CountDown();

  int selectedLevel = 1;
  int _countDownValue = 3;
  float stripX_ = 0;
  std::array<bool, kBaseLineLevels> connected_{}, open_{};
  std::array<bool, 3> artAsked_{}, artArrived_{};
  bool wired_ = false;
  List* levels_ = nullptr;
  Button *StartBtn = nullptr, *BackBtn = nullptr, *LeaderboardBtn = nullptr, *InstructionBtn = nullptr,
         *CloseInstructionBtn = nullptr;
  Widget *InstructionBox = nullptr, *CountDownObj = nullptr;
  Text* countDownText = nullptr;
  Slider* ScrollRect = nullptr;
  BusyHold busy_;
};

/// The win screen of a level: its gift, its words, Next level and the level menu. It is handed the
/// level won (an int) when it opens.
class BaseLineWinScreenController : public ScreenControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "baseline/levelgift";
  BaseLineWinScreenController();
  GameScreen GetScreenType() const override { return GameScreen::BaseLineWinScreen; }
  void Show(const std::any& arguments) override;
  void Init(int level);
  Event<> NextLevelEvent;
  Event<> BaseLineMenuEvent;
  Button *NextLevel = nullptr, *BaseLineMenu = nullptr;
  Image* LevelGift = nullptr;
  Text *GiftInfo = nullptr, *GiftName = nullptr, *LevelText = nullptr;
};

/// The failure screen of a level: Retry, or end the run.
class BaseLineFailedScreenController : public ScreenControllerBase {
 public:
  BaseLineFailedScreenController();
  GameScreen GetScreenType() const override { return GameScreen::BaseLineFailedScreen; }
  void Init(int level, int time);
  Event<> ReStartLevelBtnClick;
  Event<> GameOverBtnClick;
  Button *RetryLevelBtn = nullptr, *GameOverBtn = nullptr;
  Text* LevelText = nullptr;
};

/// The baseline scene: the level menu first, then a level at a time, each posted at its end with the
/// win or the failure screen after it.
class BaseLineGameSceneControllelr : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "baseline/gameasset";
  static constexpr const char* ASSET_BASELINE_BALL = "BaseLineGame";
  /// Opens the share card over the scene with the level's record; the app sets it.
  static inline std::function<void(Scene&, const GameOverInfo&)> shareCard;

  void OnSceneReady() override;
  void ShowMenuScreen();
  void OnBaseLineLevelSelected(int level);
  void OnLevelSuccessEventListener(int level, int score, int time);
  void OnLevelFailedEventListener(int level, int score, int time);
  void OnNextLevelEventListener();
  void OnReStartLevelEventListener();
  void OnBaseLineMenuEventListener();
  void OnGameOverEventListener();
  void PostScoreToServer(int level, int score, int time, BaseLineLevelStatus status);

  corvane::MiniGameController* MiniGameController = nullptr;
  BaseLineGameController* GameController = nullptr;
  corvane::BaseLineMenuScreenController* BaseLineMenuScreenController = nullptr;
  int CurrentGameLevel = 1;
  bool IsScreenOverlay = false;

 private:
  Task Retry();
  void Unsubscribe();
  /// The share card goes with the win screen it lay over.
  void CloseShareCard();
  int menuSubscription_ = 0, successSubscription_ = 0, failedSubscription_ = 0;
  int loadRequest_ = 0;
};

}  // namespace corvane
