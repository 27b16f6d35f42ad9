#pragma once

#include "core/screen.h"
#include "minigame/start_scene.h"

#include <optional>

namespace corvane {

/// The random-game pop-up over the game list: Play Now starts an endurance run of a game picked at
/// random; Countdown picks one, offers its time (03:00 until the day's count-down challenge says
/// otherwise) with an optional daily step-up, and Play opens the game's start screen. The challenge
/// is updated or created in the background and completes the run's info when it answers.
class SelectRandomGameScreenController : public ScreenControllerBase {
 public:
  static constexpr int kDefaultTime = SetTimerScreenController::kDefaultTime;

  SelectRandomGameScreenController();
  GameScreen GetScreenType() const override { return GameScreen::RandomGameTypeSelectionScreen; }
  /// Resets the fields; a ChallengeInfo argument fills them with its times.
  void Show(const std::any& arguments) override;
  void EnduranceChallengeSelected(bool on);
  void PlayNw();
  void CountDownChallengeSelected(bool on);
  void AutomaticCountToggleSelected(bool on);
  void PlayNowSelected();
  void CancelSelected();
  void ShrinkPanel();

  /// The set time, the step-up and its toggle, as the layout names them.
  ChallengeTimeFields& Fields() { return fields_; }
  Button* Playbutton = nullptr;
  Toggle* Endurance = nullptr;
  Toggle* Countdown = nullptr;
  Image* CountDownObjs = nullptr;
  Button* PlayNow = nullptr;
  Button* Cancel = nullptr;
  /// Says why a count-down cannot be set up while offline.
  Text* OfflineNote = nullptr;

 private:
  void Update() override;
  void Fill(const std::optional<ChallengeInfo>& challenge);
  void PickGame();
  void StartRun();
  void GetZentrial();
  ::corvane::ToggleGroup kinds_;
  ChallengeTimeFields fields_;
  std::optional<ChallengeInfo> challenge_;
  bool isActive_ = false;
  BusyHold waitingForChallenge_;
  std::optional<TimeFieldEditing> editing_;
};

}  // namespace corvane
