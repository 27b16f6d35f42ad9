/*
 * Edits a challenge's set time and its automatic step, both held in seconds and shown as minutes
 * and seconds. Show fills in defaults or the values of a challenge passed to it; a caller with its
 * own values calls Init afterwards, since Show would overwrite them. Set reads the fields back and
 * hands both numbers to the callback.
 */
#include "challenges/set_timer.h"

#include <fmt/format.h>

namespace corvane {

void GroupChallengeSetTimerScreenController::Awake() {
  SetLayout("challenges/ChallengeTimer");
  blocksInput = true;
  fields_ = ChallengeTimeFields::Add(Widgets(), editing_);
  fields_.automaticToggle->ValueChanged.Subscribe([this](bool on) { AutomaticCountToggleSelected(on); });
  AddButton("SetButton", "Set", [this] { SetTimeSelected(); });
  AddGuardedButton("CancelButton", "Cancel", [this] { CancelSelected(); });
}

void GroupChallengeSetTimerScreenController::ShowTime(InputField& minutes, InputField& seconds, int time) {
  // 200 seconds become "03" and "20"; the padding gives at least two digits.
  minutes.SetText(fmt::format("{:02}", time / 60));
  seconds.SetText(fmt::format("{:02}", time % 60));
}

void GroupChallengeSetTimerScreenController::LockStepUp(bool locked) {
  fields_.automaticMinute->SetReadOnly(locked);
  fields_.automaticSecond->SetReadOnly(locked);
}

void GroupChallengeSetTimerScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  const bool accumulated = State().CurrentGameType == GameType::Accumulated;
  ShowTime(*fields_.setMinute, *fields_.setSecond, accumulated ? 300 : 180);
  ShowTime(*fields_.automaticMinute, *fields_.automaticSecond, 0);
  LockStepUp(true);
  if (const auto* challenge = std::any_cast<ChallengeInfo>(&arguments)) {
    // Stored before the toggle is switched, because the toggle's handler takes the step from it.
    challenge_ = *challenge;
    ShowTime(*fields_.setMinute, *fields_.setSecond, challenge->SetTime);
    if (challenge->SetUpTime != 0) {
      fields_.automaticToggle->SetIsOn(true);
      ShowTime(*fields_.automaticMinute, *fields_.automaticSecond, challenge->SetUpTime);
    }
  }
}

void GroupChallengeSetTimerScreenController::Init(int setTime, int stepUp,
                                                  std::function<void(int, int)> callback) {
  callback_ = std::move(callback);
  if (stepUp > 0) {
    // The toggle goes first because its handler writes the step fields itself: with no stored
    // challenge and a stepUp of 30 it puts in 00:10, and the next line then leaves 00:30.
    fields_.automaticToggle->SetIsOn(true);
    ShowTime(*fields_.automaticMinute, *fields_.automaticSecond, stepUp);
  }
  ShowTime(*fields_.setMinute, *fields_.setSecond, setTime);
}

void GroupChallengeSetTimerScreenController::Update() {
  if (editing_) editing_->Update();
}

void GroupChallengeSetTimerScreenController::AutomaticCountToggleSelected(bool on) {
  fields_.automaticMinute->SetText("00");
  fields_.automaticSecond->SetText(on ? "10" : "00");
  LockStepUp(!on);
  if (on && challenge_ && challenge_->SetUpTime != 0)
    ShowTime(*fields_.automaticMinute, *fields_.automaticSecond, challenge_->SetUpTime);
}

void GroupChallengeSetTimerScreenController::SetTimeSelected() {
  if (_isActive) return;
  const ChallengeTimeFields::Times times = fields_.Read();
  // A refusal leaves the screen open and `_isActive` false, so the values can be corrected and Set
  // pressed again.
  if (!times.refusal.empty()) return ShowNotice(std::string(times.refusal));
  _isActive = true;
  // This local copy and `times` let the callback run after Dismiss without touching the screen's
  // members.
  auto callback = callback_;
  Dismiss();
  if (callback) callback(times.set, times.stepUp);
}

void GroupChallengeSetTimerScreenController::CancelSelected() { Dismiss(); }

}  // namespace corvane
