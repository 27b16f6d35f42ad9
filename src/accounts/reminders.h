#pragma once

#include "core/pickers/calendar_date.h"
#include "engine/scene/object.h"

#include <array>
#include <string>

namespace corvane {

class PhonePort;
class WallClockPort;

/// The phone's notification channel that reminders go out on.
struct NotificationChannel {
  std::string Id = "krvchannel_id";
  std::string Name = "default_channel ";
  std::string Description = "Generic notifications";
  int Importance = 3;  // none 0, low 2, default 3, high 4
  bool CanBypassDnd = false, CanShowBadge = false, EnableLights = false, EnableVibration = false;
  int LockScreenVisibility = 0;  // private
};

/// Reminds a user with a running streak to come back: one local notification at 19:00 some days ahead,
/// repeating, scheduled on the way to the background and cancelled on return. Lives across scenes.
class LocalNotificationController : public Component {
 public:
  static constexpr const char* kTitle = "Corvane";
  static constexpr int kReminderHour = 19;
  /// The texts for each weekday, Sunday first; the reminder itself always uses entry 1.
  static const std::array<std::string, 7>& NotificationMessage();

  NotificationChannel defaultNotificationChannel;
  /// The repeat interval of the last reminder, in seconds.
  double repeatTimeSpan = 0;

  void Awake() override;
  static LocalNotificationController* GetSharedInstance();

  /// Schedules the reminder for an interval type (0 daily, 1 every 2 days, 2 every 3 days, 3 weekly,
  /// 4 monthly) when reminders are on and the streak is above 0; cancels every other one first.
  void ScheduleNotification(int type, int streakCount, bool remindersOn);
  /// Cancels every scheduled notification of the app; the id is ignored.
  void CancelNotificationByID(const std::string& id = {});

  /// When the first reminder of a type fires, in UTC seconds, and its repeat interval.
  static double FirstFireUtc(int type, const WallClockPort* clock);
  static double RepeatSeconds(int type);

 private:
  PhonePort* Phone() const;
  void OnDestroy() override;
};

}  // namespace corvane
