/*
 * Keeps at most one repeating reminder scheduled on the phone. ScheduleNotification cancels what
 * is pending, checks its conditions, then takes the interval from RepeatSeconds and the first
 * moment from FirstFireUtc. The phone and the clock are looked up as engine services on each call,
 * and either may be absent.
 */
#include "accounts/reminders.h"

#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

namespace {
LocalNotificationController* gInstance = nullptr;
constexpr double kDay = 86400;

// Turns an hour on a local date into UTC seconds. At UTC+2, 19:00 is 68400 s into the day; the
// first offset of 7200 gives 61200, and asking again at that moment confirms 17:00 UTC. Without a
// clock the offset is 0.
double LocalTimeToUtc(const CalenderDate& date, int hour, const WallClockPort* clock) {
  double local = static_cast<double>(calendar::DaysFromCivil(date)) * kDay + hour * 3600.0;
  int offset = clock ? clock->UtcOffsetSeconds(local) : 0;
  // The offset at the guessed moment, then once more at the corrected one (a daylight-saving change).
  if (clock) offset = clock->UtcOffsetSeconds(local - offset);
  return local - offset;
}
}  // namespace

const std::array<std::string, 7>& LocalNotificationController::NotificationMessage() {
  static const std::array<std::string, 7> kTexts = {
      "Corvane on Sunday, build your core,\nIt\u2019s super fun, let\u2019s do some more!",
      "Hey! Don\u2019t skip a day, it\u2019s time to play!",
      "Corvane is fast, Corvane is fun. Grab your Corvane and get it done!",
      "Middle of the week, kickstart your streak!",
      "Hey! I know you can do it, grab your Corvane and let\u2019s get to it!",
      "Fridays here, the weeks nearly done, Fenwisp and have some fun!",
      "Happy Corvane Saturday! Make it your game day!",
  };
  return kTexts;
}

void LocalNotificationController::Awake() {
  gInstance = this;
  GetObject().DontDestroyOnLoad();
}

void LocalNotificationController::OnDestroy() {
  // Only the current instance clears the pointer, so destroying an older one does not unregister
  // its successor.
  if (gInstance == this) gInstance = nullptr;
}

LocalNotificationController* LocalNotificationController::GetSharedInstance() { return gInstance; }

PhonePort* LocalNotificationController::Phone() const { return GetEngine().GetService<PhonePort>(); }

double LocalNotificationController::RepeatSeconds(int type) {
  switch (type) {
    case 1:
      return 2 * kDay;
    case 2:
      return 3 * kDay;
    case 3:
      return 7 * kDay;
    case 4:
      return 30 * kDay;
    default:
      return kDay;
  }
}

double LocalNotificationController::FirstFireUtc(int type, const WallClockPort* clock) {
  CalenderDate today = calendar::Today(clock);
  // Type 1 gives 172800 / 86400 = 2 days ahead. The monthly type steps by calendar month, because
  // months differ in length.
  CalenderDate first = type == 4 ? calendar::AddMonths(today, 1)
                                 : calendar::AddDays(today, static_cast<int>(RepeatSeconds(type) / kDay));
  return LocalTimeToUtc(first, kReminderHour, clock);
}

void LocalNotificationController::CancelNotificationByID(const std::string&) {
  if (auto* phone = Phone()) phone->CancelAllNotifications();
}

void LocalNotificationController::ScheduleNotification(int type, int streakCount, bool remindersOn) {
  // Comes before the checks, so a call with reminders off or a streak of 0 still removes the
  // reminder scheduled earlier.
  CancelNotificationByID();
  PhonePort* phone = Phone();
  if (!phone || streakCount < 1 || !remindersOn) return;
  const WallClockPort* clock = GetEngine().GetService<WallClockPort>();
  // Updated only when a reminder is really scheduled; a call that returned above leaves the
  // previous interval in place.
  repeatTimeSpan = RepeatSeconds(type);
  LocalNotification reminder;
  reminder.title = kTitle;
  reminder.body = NotificationMessage()[1];
  reminder.fireAtUtc = FirstFireUtc(type, clock);
  reminder.repeatSeconds = repeatTimeSpan;
  reminder.channel = defaultNotificationChannel.Id;
  phone->ScheduleNotification(reminder);
}

}  // namespace corvane
