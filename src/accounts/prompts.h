#pragma once

#include "accounts/account_replies.h"
#include "accounts/account_screen.h"
#include "engine/ui/panel.h"

#include <vector>

namespace corvane {

/// Asks a user with no time zone on record for one, on the home screen. Hidden until home asks; the
/// list is fetched once.
class TimeZoneController : public UiPanel {
 public:
  /// Whether the home screen should ask.
  static bool Wanted();
  void Awake() override;
  void Show();
  void DoneSelected();

  std::vector<TimeZoneDataInfo> timeZoneData;

 private:
  Dropdown* dropdown = nullptr;
  bool fetched_ = false;
};

/// How often reminders come, and whether they come at all.
class ReminderSettingsController : public AccountScreen {
 public:
  static constexpr const char* kIntervalNames[] = {"DailyToggle", "AlternateDaysToggle", "Twice_WeekToggle",
                                                   "WeeklyToggle", "MonthlyToggle"};
  GameScreen GetScreenType() const override { return GameScreen::ReminderScreen; }
  void Awake() override;
  void OnEnable() override { Fill(); }
  void Show(const std::any& arguments) override;

 private:
  void Fill();
  void Save() { Prefs().SaveGameSettings(State().Settings); }
  ToggleGroup intervals_;
  std::vector<Toggle*> intervalToggles_;
  Toggle *notificationToggle = nullptr, *generalNotificationToggle = nullptr;
  bool filling_ = false;
};

/// The store-rating question after some workouts.
class RateScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::RateScreen; }
  void Awake() override;
  void RateItNow();
  void RateLater();
  /// Later, and the feedback mail instead.
  void SendFeedback();
};

/// The messages the service keeps for the user.
class NotificationScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::NotificationScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  std::vector<std::string> _notificationMessages;

 private:
  List* list_ = nullptr;
  Text* MessegeObject = nullptr;
};

/// A feedback mail to the support address.
class EmailScreen : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::EmailUs; }
  void Awake() override;
  void ValueChangeCheck();
  void SendEmail();

 private:
  InputField* mainInputField = nullptr;
  Button *SendButton = nullptr, *DeactiveSendButton = nullptr;
};

}  // namespace corvane
