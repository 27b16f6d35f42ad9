/*
 * Pure text helpers that share no state: Split breaks a number of seconds into days, hours,
 * minutes and seconds, and each duration function picks its own units and padding from that. The
 * other functions turn genders, ages, workout counts and streak texts into labels.
 */
#include "leaderboards/leaderboard_texts.h"

#include <fmt/format.h>
#include <charconv>

namespace corvane::leaderboard_texts {
namespace {

struct Parts {
  long long days, hours, minutes, seconds;
};

// Negative totals count as 0. For 90061 the parts are 1 day, 1 hour, 1 minute and 1 second.
Parts Split(long long total) {
  if (total < 0) total = 0;
  return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

}  // namespace

std::string SpelledDuration(long long seconds) {
  const Parts p = Split(seconds);
  if (p.days > 0) return fmt::format("{}d {}h {}m {:02}s", p.days, p.hours, p.minutes, p.seconds);
  if (p.hours > 0) return fmt::format("{}h {}m {:02}s", p.hours, p.minutes, p.seconds);
  return fmt::format("{}m {:02}s", p.minutes, p.seconds);
}

std::string ClockDuration(long long seconds) {
  const Parts p = Split(seconds);
  const long long hours = p.days * 24 + p.hours;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, p.minutes, p.seconds);
  return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
}

std::string DialDuration(long long seconds) {
  const Parts p = Split(seconds);
  if (p.hours > 0) return fmt::format("{}h {}m {}s ", p.hours, p.minutes, p.seconds);
  return fmt::format("{}m {}s ", p.minutes, p.seconds);
}

std::string GenderWord(Gender gender) {
  switch (gender) {
    case Gender::Male:
      return "Male";
    case Gender::Female:
      return "Female";
    default:
      return "-";
  }
}

std::string GenderAndAge(Gender gender, int age) {
  constexpr int kAgeShownUpTo = 100;
  // A user who gave no date of birth is sent as 0 years old.
  return GenderWord(gender) +
         (age <= 0 || age > kAgeShownUpTo ? std::string("  -") : fmt::format("  {} yrs", age));
}

// A step is reached only once its number is passed: 50 workouts still give 25, and 51 give 50.
int BadgeLevel(long long workouts) {
  if (workouts < 26) return 0;
  if (workouts <= 50) return 25;
  if (workouts <= 100) return 50;
  if (workouts <= 500) return 100;
  if (workouts <= 1000) return 500;
  return 1000;
}

std::string StreakDays(std::string_view days) {
  // The fallback -1 sends unreadable text down the same path as a negative number, so both come
  // back unchanged.
  const long long n = WholeNumber(days, -1);
  if (n == 1) return "1 Day";
  if (n > 1) return fmt::format("{} Days", n);
  if (n == 0) return "0";
  return std::string(days);
}

long long WholeNumber(std::string_view text, long long fallback) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed and fit the type: "12a", " 12", "+12" and an overflowing
  // number all give the fallback.
  return ec == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

}  // namespace corvane::leaderboard_texts
