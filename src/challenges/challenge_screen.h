#pragma once

#include "accounts/account_screen.h"
#include "core/clock.h"
#include "webservice/reply_records.h"

#include <string>

namespace corvane {

class PhonePort;

/// What the challenge screens share beyond the account screens: the calendar of the phone, the phone's
/// services, and the run fields a challenge fills before it is played.
class ChallengeScreen : public AccountScreen {
 protected:
  CalendarClock Calendar() const { return CalendarClock(GetEngine()); }
  LocalTime Today() const { return Calendar().Today(); }
  PhonePort* Phone() const;
  /// The code on the clipboard and the "Group Code Copied" notice.
  void CopyCode(const std::string& code);
  /// Writes the kind, code, name and time of a challenge into the run.
  static void SetRunFields(const ChallengeInfo& challenge, int countDownTime);
  /// Starts the run of `GameState` through the game start scene.
  void StartRun();
  /// The screen's tip: a card with the text, a don't-show-again switch and Got it.
  void AddTip(const std::string& text);
  /// Shows the tip of that index once a run of the app, and never again once it was turned off.
  void OfferTip(int index);

 private:
  Widget* TipScreenPanel = nullptr;
  Toggle* TipDoneToggle = nullptr;
  int tipIndex_ = -1;
};

/// The challenge that a screen was opened with, or an empty one.
ChallengeInfo ChallengeArgument(const std::any& arguments);

}  // namespace corvane
