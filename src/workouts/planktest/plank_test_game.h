#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/physics/colliders.h"
#include "engine/ui/panel.h"
#include "minigame/run_controller.h"
#include "workouts/planktest/plank_run.h"
#include "workouts/planktest/plank_test_calendar.h"
#include "workouts/planktest/plank_test_record.h"

#include <functional>
#include <string>

namespace corvane {
class Engine;
class FillRing;
class SpriteRenderer;
}  // namespace corvane

namespace corvane::planktest {

/// The dot that the board's tilt steers. It reports whether it is inside the centre circle: leaving the
/// "Hole" ring around the "cone" disc while touching the disc is inside, entering the ring is outside.
class PlankTestNewPlayerController : public Component {
 public:
  static constexpr float kEdgeInset = 0.7f;
  static constexpr double kCheckDelaySeconds = 0.4;

  TiltPointer pointer{1.2f, 0.005f, 0.2f};
  float _minX = -1, _maxX = 1, _minY = -1, _maxY = 1;
  bool _isPlaying = false;
  bool _isTouchingGreen = false, _isTouchingCenter = false, _isInsideRed = false;
  Collider* _innerCircle = nullptr;

  void Init(std::function<void(bool)> insideRedAction, Collider* innerCircle);
  void StartGame();
  void StopGame();
  void ResetGame();
  void PauseGame() { _isPlaying = false; }
  bool IsInside() const { return !_isInsideRed; }
  Vec2 Position() const { return pointer.position; }

  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void WaitAndCheck();
  void Report(bool inside);
  std::function<void(bool)> insideRedAction_;
};

/// The pop-ups of the test: today's target, the expired notice, the month calendar and the results.
/// Each panel is a box that the layout shows with its buttons and texts.
class PlankTestNewPopUpsController : public UiPanel {
 public:
  PlankTestNewPopUpsController();

  void Init(PlankTestRecord& record, std::function<void()> play, std::function<void()> todayClose,
            std::function<void()> newChallenge);
  void EnableTimePopUp();
  void EnableChallengeExpierdPop();
  /// Opens the calendar, from today's panel (0) or the expired one (1).
  void EnableGameobject(int fromValue);
  void EnableRetryPopUp(bool todayCompleted);
  void EnableSuccessPopUP();
  void EnableCalendarCompletePopUP();
  void HideAll();
  /// The month shown by the calendar, one back (−1) or on (+1).
  void ResetDate(int change);

  Event<> RetryTriggerd, RetryHomeTriggered, SuccessHomeTriggerd, CompleteHomeTriggerd;

  Box *TodaysPop, *ExpiredPop, *CalendarPop, *RetryPop, *SuccessPop, *CompletePop;
  Button *Play, *Calendar, *Close, *NewChallengeButton, *ExpiredCalendar, *Back, *PreviousMonth, *NextMonth,
      *Retry, *RetryHome, *SuccessHome, *Done;
  Text *TimeText, *TimeLabel, *RetryText, *MonthText, *YearText, *DaysDone;
  List* DayList;

  static constexpr const char* RetryMsg = "Challenge Failed";
  static constexpr const char* RetryMsgCompleted = "Failed to keep it in the center";

 private:
  void ShowOnly(Box* panel);
  void DrawCalendar();
  PlankTestRecord* record_ = nullptr;
  std::function<void()> play_, todayClose_, newChallenge_;
  int fromValue_ = 0;
  int year_ = 1970, month_ = 1;
};

/// The test's run: the dot held in the circle by tilt for the day's target, the rings, the record and
/// the panels around it. It is reached through a developer entry: it has no game id, so leaving goes
/// back to the menu and posts nothing.
class PlankTestNewGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "planktestnew/items";
  static constexpr const char* kEnvironment = "PlankTestNewGame";
  static constexpr const char* kTuneBundle = "planktestnew/bgm";
  static constexpr const char* kSoundBundle = "planktestnew/sounds";
  static constexpr int _scoreMultiplier = 9;
  static constexpr double kRunDelaySeconds = 1.0;

  MiniGameController* miniGameController = nullptr;
  PlankTestNewPlayerController* PlayerController = nullptr;
  PlankTestNewPopUpsController* PopUpController = nullptr;
  FillRing* BaseFiller = nullptr;  // the run's time
  FillRing* FailFiller = nullptr;  // the time inside
  SpriteRenderer* FailTimerColor = nullptr;
  SpriteRenderer* DotSprite = nullptr;
  Collider* InnerCircle = nullptr;
  UiPanel* Hud = nullptr;

  void OnSceneReady() override;
  void Update() override;

  PlankTestRecord& Record() { return record_; }
  const PlankRing& Ring() const { return ring_; }
  const OutsideCounter& CountDown() const { return counter_; }
  /// The last run's result, in percent; -1 before any.
  int LastResult() const { return percentaGe_; }

 private:
  void PlayerControllerCallBack(bool inside);
  void completedCountDown(int result);
  void todaysTimeAchieved();
  void playTriggerCallBack();
  void retryTrigger();
  void TodayPopUpCloseTriggerCallBack();
  void startNewChallengeCallBack();
  void LeaveTest();
  void timerCompleted();
  void DoubleTapped();
  void StartRun(bool startClock);
  void ShowHud();
  void ShowTargetOnClock();

  PlankTestRecord record_;
  PlankRing ring_;
  OutsideCounter counter_;
  int percentaGe_ = -1;
};

/// The scene's name, which the developer entry opens (`--scene`, or the drive's `scene`).
inline constexpr std::string_view kScene = "PlankTestScene";

/// Builds the test's scene: its view, the run frame, the circle, rings and dot, and the pop-ups.
void BuildPlankTestScene(Scene& scene);
/// Registers the scene under its name.
[[gnu::cold]] void RegisterPlankTestScene(Engine& engine);

}  // namespace corvane::planktest
