/*
 * Edits, checks and stores the times of a run, both for the challenge fields that several screens
 * share and for a dialog of its own. Text becomes seconds on reading and is split into minutes and
 * seconds on showing. While a field is being edited its old number is remembered, and it comes
 * back if the field is left empty. Update has to run every frame for this, because it finds a new
 * edit by looking for focus. The dialog saves an accepted time, reports it through its callback
 * and then closes.
 */
#include "minigame/time_dialog.h"

#include "core/message_screen.h"
#include "core/messages.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "minigame/messages.h"
#include "minigame/services.h"

#include <fmt/format.h>
#include <charconv>

namespace corvane {
namespace {

// Reads the leading digits, so "07" gives 7. Empty text and numbers too large for an int give 0,
// which is why callers that must tell an empty field from a zero test for it first.
int ToInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? value : 0;
}

void Show(InputField* field, int value) { field->SetText(fmt::format("{:02}", value)); }

void SetUpTimeField(InputField& field) {
  field.SetDigitsOnly(true);
  field.SetMaxLength(2);
  field.SetKeyboard(KeyboardType::Number);
}

}  // namespace

// ---- Editing ----------------------------------------------------------------------------------------------

ChallengeTimeFields ChallengeTimeFields::Add(WidgetSet& w, std::optional<TimeFieldEditing>& editing) {
  ChallengeTimeFields f;
  f.setMinute = &w.Add<InputField>("setCountMinuteInputField");
  f.setSecond = &w.Add<InputField>("setCountSecondInputField");
  f.automaticMinute = &w.Add<InputField>("automaticCountMinuteInputField");
  f.automaticSecond = &w.Add<InputField>("automaticCountSecondInputField");
  const std::vector<InputField*> fields{f.setMinute, f.setSecond, f.automaticMinute, f.automaticSecond};
  editing.emplace(fields, TimeFieldEditing::Restore::TwoDigits);
  for (InputField* field : fields) {
    SetUpTimeField(*field);
    // The handler holds a reference to the caller's optional, not to its content, so that optional
    // must stay at its address for as long as the fields can report an edit.
    field->EditEnded.Subscribe([&editing, field](const std::string&) { editing->EditEnded(*field); });
  }
  f.automaticToggle = &w.Add<Toggle>("automaticCountToggle");
  f.automaticToggle->SetText("Daily step-up");
  return f;
}

ChallengeTimeFields::Times ChallengeTimeFields::Read() const {
  Times times;
  // Any empty field refuses the whole set before a sum is made, and the step-up fields count here
  // too.
  for (const InputField* field : {setMinute, setSecond, automaticMinute, automaticSecond})
    if (field->Value().empty()) {
      times.refusal = Corvane2ReWriteMessages::DataValidationErrorMessage;
      return times;
    }
  // Seconds above 59 are carried rather than refused: 01 and 90 give 150 s. Only the total is held
  // to the limits, and a time out of range is still returned beside its refusal.
  times.set = ToInt(setMinute->Value()) * 60 + ToInt(setSecond->Value());
  times.stepUp = ToInt(automaticMinute->Value()) * 60 + ToInt(automaticSecond->Value());
  if (times.set > kMaxTime)
    times.refusal = Corvane2ReWriteMessages::MaximamSetTime;
  else if (times.set < kMinTime)
    times.refusal = Corvane2ReWriteMessages::MinumamSetTime;
  return times;
}

// Does no checking: an empty field counts as 0 and the limits are not applied.
int ChallengeTimeFields::SetSeconds() const {
  return ToInt(setMinute->Value()) * 60 + ToInt(setSecond->Value());
}

void ChallengeTimeFields::Fill(int setSeconds, int stepUpSeconds) {
  // The defaults go in first, so a set time of zero or less leaves 03:00 on show and the step-up
  // at 00:00, whatever step-up was passed.
  Show(setMinute, 3);
  Show(setSecond, 0);
  // Switched off before the step-up is written, since a handler on the toggle may rewrite those
  // two fields.
  automaticToggle->SetIsOn(false);
  Show(automaticMinute, 0);
  Show(automaticSecond, 0);
  if (setSeconds <= 0) return;
  // Whole minutes, so that a set time of an hour reads 60:00 and comes back as an hour.
  Show(setMinute, setSeconds / 60);
  Show(setSecond, setSeconds % 60);
  if (stepUpSeconds != 0) {
    // A step-up of 75 s reads 01:15 even though the toggle is off.
    Show(automaticMinute, stepUpSeconds / 60);
    Show(automaticSecond, stepUpSeconds % 60);
  }
}

// Switching on offers the given step-up, or 00:10 if that is zero; switching off shows 00:00 and
// locks both fields.
void ChallengeTimeFields::StepUpToggled(bool on, int stepUpSeconds) {
  Show(automaticMinute, 0);
  Show(automaticSecond, on ? 10 : 0);
  automaticMinute->SetInteractive(on);
  automaticSecond->SetInteractive(on);
  if (on && stepUpSeconds != 0) {
    Show(automaticMinute, stepUpSeconds / 60);
    Show(automaticSecond, stepUpSeconds % 60);
  }
}

TimeFieldEditing::TimeFieldEditing(std::vector<InputField*> fields, Restore restore, Refill refill)
    : fields_(std::move(fields)), restore_(restore), refill_(refill) {}

void TimeFieldEditing::Update() {
  // One edit at a time: until EditEnded clears the pointer, focus on another field is not picked
  // up and the remembered number is not overwritten.
  if (editing_) return;
  for (InputField* field : fields_) {
    if (!field->Focused() || field->Value().empty()) continue;
    // The number must be read before the text is blanked, or there would be nothing to restore.
    remembered_ = ToInt(field->Value());
    field->SetText("");
    field->SetPlaceholder("");
    editing_ = field;
    return;
  }
}

void TimeFieldEditing::EditEnded(InputField& field) {
  // The two styles differ for single digits: a remembered 7 comes back as "07" with TwoDigits and
  // as "7" otherwise, while zero reads "00" in both.
  const std::string text = restore_ == Restore::TwoDigits ? fmt::format("{:02}", remembered_)
                           : remembered_ == 0             ? std::string("00")
                                                          : std::to_string(remembered_);
  // Typed text is left alone, since only empty fields are filled. With Refill::Every the other
  // empty fields receive the same remembered number as well.
  for (InputField* each : fields_)
    if ((each == &field || refill_ == Refill::Every) && each->Value().empty()) each->SetText(text);
  // The end of some other field's edit leaves the current one open.
  if (editing_ == &field) editing_ = nullptr;
}

// ---- Dialog -----------------------------------------------------------------------------------------------

SinglePhoneSetTimerScreenController::SinglePhoneSetTimerScreenController()
    : editing_({&Widgets().Add<InputField>("Minutes"), &Widgets().Add<InputField>("Seconds")},
               TimeFieldEditing::Restore::TwoDigits) {
  SetLayout("minigame/TimeDialog");
  blocksInput = true;
  // The editing helper created both fields in the initializer list, so here they are looked up by
  // name instead of being added again.
  Minutes = Widgets().Find<InputField>("Minutes");
  Seconds = Widgets().Find<InputField>("Seconds");
  for (InputField* field : {Minutes, Seconds}) {
    SetUpTimeField(*field);
    field->EditEnded.Subscribe([this, field](const std::string&) { editing_.EditEnded(*field); });
  }
  Ok = &Widgets().Add<Button>("Ok");
  Ok->SetText("SET");
  Cancel = &Widgets().Add<Button>("Cancel");
  Cancel->SetText("CANCEL");
  Ok->Clicked.Subscribe([this] { DoneSelected(); });
  Cancel->Clicked.Subscribe([this] { CancelSelected(); });
}

void SinglePhoneSetTimerScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // An accepted or cancelled dialog leaves this flag set, so showing it again must clear it or
  // both buttons would stay dead.
  isActive_ = false;
  const PersistenceManager* store = PersistenceManager::Find();
  // No store and no saved time both come out as zero or less, which selects the default minutes.
  const int stored = store ? store->GetSinglePhoneCountDownTime() : 0;
  // Whole minutes, so that an hour reads 60:00 rather than 00:00.
  const int minutes = stored <= 0 ? kDefaultMinutes : stored / 60;
  const int seconds = stored <= 0 ? 0 : stored % 60;
  Minutes->SetText(fmt::format("{:02}", minutes));
  Seconds->SetText(fmt::format("{:02}", seconds));
}

void SinglePhoneSetTimerScreenController::Update() { editing_.Update(); }

void SinglePhoneSetTimerScreenController::Message(std::string_view text) {
  // The run's own services show the message if they are registered, and the general message screen
  // is the fallback. If that throws, the text is logged and the dialog carries on.
  if (RunServices* services = GetEngine().GetService<RunServices>()) {
    services->ShowMessage(std::string(messages::kMessageTitle), std::string(text));
    return;
  }
  try {
    MessageController::ShowMessage(std::string(text), MessageScreenType::OK,
                                   std::string(messages::kMessageTitle));
  } catch (const std::exception& missing) {
    LogError("{} ({})", text, missing.what());
  }
}

void SinglePhoneSetTimerScreenController::DoneSelected() {
  if (isActive_) return;
  // Set before any work so that a second press cannot save or report twice. Each refusal clears it
  // again to let the user correct the time, while success leaves it set until the next Show.
  isActive_ = true;
  if (Minutes->Value().empty() || Seconds->Value().empty()) {
    Message(Corvane2ReWriteMessages::DataValidationErrorMessage);
    isActive_ = false;
    return;
  }
  // As in the challenge fields, 00 and 90 count as 90 s and are accepted.
  const int time = ToInt(Minutes->Value()) * 60 + ToInt(Seconds->Value());
  if (time > kMaxTime || time < kMinTime) {
    Message(time > kMaxTime ? Corvane2ReWriteMessages::MaximamSetTime
                            : Corvane2ReWriteMessages::MinumamSetTime);
    isActive_ = false;
    return;
  }
  // Only a time within the limits is kept: a refused one would come back as the next run's clock.
  if (PersistenceManager* store = PersistenceManager::Find()) store->SaveSinglePhoneCountDownTime(time);
  // Called after the save, so a callback that reads the stored time finds the new one. The dialog
  // has no step-up field and passes 0.
  if (onSet) onSet(time, 0);
  Dismiss();
}

void SinglePhoneSetTimerScreenController::CancelSelected() {
  // Shares the flag with the other button: once a time is accepted Cancel does nothing, and once
  // cancelled no time can be saved.
  if (isActive_) return;
  isActive_ = true;
  Dismiss();
}

}  // namespace corvane
