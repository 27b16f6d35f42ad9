#pragma once

#include "challenges/challenge_screen.h"
#include "minigame/time_dialog.h"

#include <functional>
#include <optional>

namespace corvane {

/// The daily time of a count-down or accumulated challenge and its step-up per day, each in minutes and
/// seconds. It only checks them (1 second to 60 minutes for the day's time) and hands them back.
class GroupChallengeSetTimerScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GroupChallengeSetTimerScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Init(int setTime, int stepUp, std::function<void(int, int)> callback);

  void SetTimeSelected();
  void CancelSelected();
  void AutomaticCountToggleSelected(bool on);
  ChallengeTimeFields& Fields() { return fields_; }

 private:
  void Update() override;
  void ShowTime(InputField& minutes, InputField& seconds, int time);
  void LockStepUp(bool locked);

  ChallengeTimeFields fields_;
  std::optional<TimeFieldEditing> editing_;
  std::optional<ChallengeInfo> challenge_;
  std::function<void(int, int)> callback_;
};

}  // namespace corvane
