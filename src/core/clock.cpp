#include "core/clock.h"

#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace corvane {

long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

LocalTime CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (t.month <= 2));
  long long wd = (z - 719468 + 4) % 7;  // 1970-01-01 was a Thursday
  t.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
  return t;
}

LocalTime BreakDown(double utc, int offsetSeconds) {
  long long seconds = static_cast<long long>(std::floor(utc)) + offsetSeconds;
  long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  long long rest = seconds - days * 86400;
  LocalTime t = CivilFromDays(days);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

double NowUtc(const Engine& engine) {
  if (auto* clock = engine.GetService<WallClockPort>()) return clock->NowUtc();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime ToLocal(const Engine& engine, double utc) {
  auto* clock = engine.GetService<WallClockPort>();
  return BreakDown(utc, clock ? clock->UtcOffsetSeconds(utc) : 0);
}

LocalTime LocalNow(const Engine& engine) { return ToLocal(engine, NowUtc(engine)); }

std::string FormatDateTime(const LocalTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                     t.second);
}

std::string FormatDate(const LocalTime& t) {
  return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

std::string FormatLongDate(const LocalTime& t) {
  static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
  return fmt::format("{} {:02}, {:04}", kMonths.at(static_cast<size_t>(t.month - 1)), t.day, t.year);
}

bool ParseDateTime(const std::string& text, LocalTime& out) {
  LocalTime t;
  char a = 0, b = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &t.year, &a, &t.month, &b, &t.day, &consumed) == 5 &&
      consumed == 10 && a == b && (a == '-' || a == ':')) {
  } else if (std::sscanf(text.c_str(), "%2d-%2d-%4d%n", &t.month, &t.day, &t.year, &consumed) == 3 &&
             consumed == 10) {
  } else {
    return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return false;
  std::string rest = text.substr(10);
  if (!rest.empty()) {
    if ((rest[0] != ' ' && rest[0] != 'T') ||
        std::sscanf(rest.c_str() + 1, "%2d:%2d:%2d", &t.hour, &t.minute, &t.second) != 3)
      return false;
  }
  t.weekday = CivilFromDays(DaysFromCivil(t.year, t.month, t.day)).weekday;
  out = t;
  return true;
}

}  // namespace corvane
