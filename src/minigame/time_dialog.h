#pragma once

#include "core/screen.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Minutes and seconds fields that empty themselves when one takes the focus, so a new time can be
/// typed without deleting the old one first, and that get the old value back when an edit ends with
/// nothing typed.
class TimeFieldEditing {
 public:
  /// How a restored value reads: "03" or "3" ("00" for nothing either way).
  enum class Restore { TwoDigits, Plain };
  /// Which fields an edit's end fills again when they are empty: the one edited, or all of them.
  enum class Refill { Edited, Every };

  TimeFieldEditing(std::vector<InputField*> fields, Restore restore, Refill refill = Refill::Edited);
  /// Looks for a field that has just taken the focus; called each frame.
  void Update();
  /// The end of an edit of `field`: an empty field gets the remembered value back.
  void EditEnded(InputField& field);
  bool Editing() const { return editing_ != nullptr; }

 private:
  std::vector<InputField*> fields_;
  Restore restore_;
  Refill refill_;
  InputField* editing_ = nullptr;
  int remembered_ = 0;
};

/// The time fields of the count-down pop-ups (the start screen's and the random game's): the set time and
/// the daily step-up, minutes and seconds, two digits each, with their editing, and the step-up toggle.
struct ChallengeTimeFields {
  InputField* setMinute = nullptr;
  InputField* setSecond = nullptr;
  InputField* automaticMinute = nullptr;
  InputField* automaticSecond = nullptr;
  Toggle* automaticToggle = nullptr;

  /// The day's time a count-down takes, in seconds.
  static constexpr int kMaxTime = 3600, kMinTime = 1;

  /// Makes them in `w` under their layout names and fills `editing` with their editing.
  static ChallengeTimeFields Add(WidgetSet& w, std::optional<TimeFieldEditing>& editing);

  /// The set time and the step-up in seconds, as the fields hold them, or why they cannot be taken:
  /// `refusal` is the message to show for a field left empty or a set time outside 1 second to 60
  /// minutes, and empty when the times can be taken.
  struct Times {
    int set = 0, stepUp = 0;
    std::string_view refusal;
  };
  Times Read() const;
  /// The set time as the fields hold it, in seconds (a field without a number counts 0).
  int SetSeconds() const;

  /// Shows 03:00 and no step-up, or a challenge's set time (`setSeconds` above 0) with its step-up.
  void Fill(int setSeconds, int stepUpSeconds);
  /// The step-up toggle turned: on, the step-up fields take 00:10, or the challenge's step-up where it
  /// has one, and can be edited; off, they show 00:00 and cannot.
  void StepUpToggled(bool on, int stepUpSeconds);
};

/// The count-down time dialog of single-phone play and of the game mix's total: minutes and seconds,
/// kept under "SinglePhoneCountDownTime", from 1 second to 60 minutes. Set hands the time back through
/// `onSet` (seconds, step-up seconds, which is always 0).
class SinglePhoneSetTimerScreenController : public ScreenControllerBase {
 public:
  static constexpr int kDefaultMinutes = 3;
  static constexpr int kMaxTime = ChallengeTimeFields::kMaxTime;
  static constexpr int kMinTime = ChallengeTimeFields::kMinTime;

  SinglePhoneSetTimerScreenController();
  GameScreen GetScreenType() const override { return GameScreen::SinglePhoneSetTimerScreen; }
  /// Fills the fields from the stored time (03:00 when none is stored).
  void Show(const std::any& arguments) override;
  void DoneSelected();
  void CancelSelected();

  std::function<void(int, int)> onSet;
  InputField* Minutes = nullptr;
  InputField* Seconds = nullptr;
  Button* Ok = nullptr;
  Button* Cancel = nullptr;

 private:
  void Update() override;
  void Message(std::string_view text);

  TimeFieldEditing editing_;
  bool isActive_ = false;
};

}  // namespace corvane
