#pragma once

#include "core/busy_hold.h"
#include "core/scene_controller_base.h"
#include "engine/ui/panel.h"
#include "minigame/router.h"
#include "minigame/time_dialog.h"
#include "videos/video_player.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The user's own challenge of a run kind, as the service describes it.
struct ChallengeInfo {
  std::string Code;
  int ChallengeType = 0;
  int GameType = 0;
  int SetTime = 0;    // seconds
  int SetUpTime = 0;  // seconds
  /// None for the text "null" or anything that is not a challenge.
  static std::optional<ChallengeInfo> Parse(const std::string& text);
};

/// Fetches a game picture from its bundle and shows it in the image when it arrives.
void LoadPicture(Component& owner, const std::string& bundle, const std::string& name, Image* image);

/// The best time on the start screen: "0:59", "01:2:05", "1:02:01:05" from a day on.
std::string FormatBestTime(int seconds);

/// The set-timer pop-up: the count-down time and an optional daily step-up, each in minutes and
/// seconds. Play Now checks the time (1 s to 60 min) and starts the run; Cancel closes it.
class InstructionController;
struct RunKindChallenge;

class SetTimerScreenController : public UiPanel {
 public:
  static constexpr int kDefaultTime = 180;

  SetTimerScreenController();
  /// Fills the fields from the challenge (03:00 when there is none) and arms the run with that time.
  void Show(const std::optional<ChallengeInfo>& challenge);
  void PlayNowSelected();
  void CancelSelected();
  void AutomaticCountToggleSelected(bool on);

  /// Called with the count-down and step-up times on Play Now.
  std::function<void(int, int)> onSetTime;
  /// Starts the run's 3-2-1 count-down.
  std::function<void()> onPlay;
  /// The set time, the step-up and its toggle, as the layout names them.
  ChallengeTimeFields& Fields() { return fields_; }
  Button* PlayNow = nullptr;
  Button* Cancel = nullptr;

 private:
  void Update() override;
  ChallengeTimeFields fields_;
  std::optional<ChallengeInfo> challenge_;
  std::optional<TimeFieldEditing> editing_;
  bool isActive_ = false;
};

/// The start screen of a run: the game's picture, title, best score and time, the run-kind choice,
/// a tip once per app run, and Play, which counts 3-2-1 while the game's scene loads.
class StartGameController : public UiPanel {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "corvanecommon/bg";
  static constexpr const char* ASSET_FOLDER_PATH_LOGO = "corvanecommon/gamelogo";
  static constexpr int kCountDownFrom = 3;

  StartGameController();
  void Init();
  /// The run-kind choice, a second after the screen is ready.
  void ShowRunKinds();
  void StartExerciseSelected();
  void BackToButton();
  /// Plays the game's instruction clip, or opens its instruction screen, or explains its controls
  /// when it has neither; the start screen is locked until that closes.
  void ShowInstruction();
  void EnduranceChallengeSelected();
  void CountDownChallengeSelected();
  /// The drawing-quality choice, shown for the games that offer it: 0, 2 or 4.
  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();
  /// Whether a game offers the drawing-quality choice on its start screen.
  static bool OffersQualityChoice(int game);
  /// The plank timer's mode choice: the mode goes into the navigator, where the game reads it.
  void SetStaticMode();
  void SetDynamicMode();
  void SetFreestyleMode();
  bool CountingDown() const { return isActive_; }
  /// Play Now of the set-timer pop-up: the time goes into the user's count-down challenge.
  void TimeSet(int setTime, int stepUpTime);

  Text* GameName = nullptr;
  Image* GameLogoImage = nullptr;
  Image* background = nullptr;
  Text* TopScore = nullptr;
  Text* TopTime = nullptr;
  Image* TopObj = nullptr;
  Button* Play = nullptr;
  Text* countDownText = nullptr;
  Button* ButtonTxt = nullptr;
  Image* ToggleGroup = nullptr;
  Toggle* Endurance = nullptr;
  Toggle* Countdown = nullptr;
  Image* TipScreenPanel = nullptr;
  Button* TipDone = nullptr;
  Toggle* DontShowToggle = nullptr;
  Image* QualitySettingsGroup = nullptr;
  Toggle* LowQuality = nullptr;
  Toggle* MediumQuality = nullptr;
  Toggle* HighQuality = nullptr;
  /// The plank timer's modes, in the order shown: dynamic, static, freestyle.
  Image* GameModes = nullptr;
  std::vector<Toggle*> GameModeToggles;
  SetTimerScreenController* SetTimer = nullptr;
  Button* Instructions = nullptr;
  InstructionController* Instruction = nullptr;
  Handle<VimeoPlayeController> vimeo;

 private:
  void InstructionClosed();
  void ShowStandIn();
  Task CountDown();
  void ShowTip();
  void FetchBest();
  friend struct RunKindChallenge;
  /// The user's challenge of the chosen kind has been answered: the busy indicator goes.
  void ChallengeAnswered() { waitingForChallenge_.Release(); }
  std::shared_ptr<RunKindChallenge>& Kind();
  ::corvane::ToggleGroup kinds_;
  ::corvane::ToggleGroup qualities_;
  ::corvane::ToggleGroup modes_;
  void SetQuality(int level);
  /// The run kind chosen and its challenge, shared with the replies, which may outlive the screen.
  std::shared_ptr<RunKindChallenge> kind_;
  BusyHold waitingForChallenge_;
  int countDownValue_ = kCountDownFrom;
  bool isActive_ = false;
};

/// The start scene's root: shows the layout that fits the game, then the run-kind choice.
class StartGameSceneController : public SceneControllerBase {
 public:
  static constexpr double kRunKindDelaySeconds = 1;
  StartGameController* screen = nullptr;
  void OnSceneReady() override;
};

/// Builds the start scene (its screen, the set-timer pop-up and the scene root).
void BuildGameStartScene(Scene& scene);

}  // namespace corvane
