#include "challenges/set_timer.h"

#include "core/messages.h"

#include <fmt/format.h>
#include <charconv>

namespace corvane {
namespace {

int Number(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void GroupChallengeSetTimerScreenController::Awake() {
  SetLayout("challenges/ChallengeTimer");
  blocksInput = true;
  fields_ = ChallengeTimeFields::Add(Widgets(), editing_);
  fields_.automaticToggle->ValueChanged.Subscribe([this](bool on) { AutomaticCountToggleSelected(on); });
  AddButton("SetButton", "Set", [this] { SetTimeSelected(); });
  AddGuardedButton("CancelButton", "Cancel", [this] { CancelSelected(); });
}

void GroupChallengeSetTimerScreenController::ShowTime(InputField& minutes, InputField& seconds, int time) {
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
  for (InputField* field :
       {fields_.setMinute, fields_.setSecond, fields_.automaticMinute, fields_.automaticSecond})
    if (field->Value().empty())
      return ShowNotice(std::string(Corvane2ReWriteMessages::DataValidationErrorMessage));
  _isActive = true;
  const int setTime = Number(fields_.setMinute->Value()) * 60 + Number(fields_.setSecond->Value());
  const int stepUp = Number(fields_.automaticMinute->Value()) * 60 + Number(fields_.automaticSecond->Value());
  if (setTime > kMaxTime || setTime < kMinTime) {
    _isActive = false;
    return ShowNotice(std::string(setTime > kMaxTime ? Corvane2ReWriteMessages::MaximamSetTime
                                                     : Corvane2ReWriteMessages::MinumamSetTime));
  }
  auto callback = callback_;
  Dismiss();
  if (callback) callback(setTime, stepUp);
}

void GroupChallengeSetTimerScreenController::CancelSelected() { Dismiss(); }

}  // namespace corvane
