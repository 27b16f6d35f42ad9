#pragma once

#include "records/sign_up_info.h"

#include <string>
#include <string_view>

namespace corvane {

/// The display texts that the leaderboard, progress and log screens share. Each duration has its own
/// spelling on purpose: the screens are read side by side and users know them apart.
namespace leaderboard_texts {

/// "1d 1h 1m 01s", "1h 2m 05s", "0m 05s": days and hours only when there are any.
std::string SpelledDuration(long long seconds);
/// "25:01:01", "01:05": hours (24 a day) only when there are any.
std::string ClockDuration(long long seconds);
/// "1h 5m 3s ", "5m 3s ": the dial's form, no leading zeros, days left out, a trailing blank.
std::string DialDuration(long long seconds);
/// "Male", "Female", or "-" when no gender was given.
std::string GenderWord(Gender gender);
/// "Male  35 yrs": the gender's word and the age; "Male  -" for an age over 100, or none given (0).
std::string GenderAndAge(Gender gender, int age);
/// The badge a workout count earns: 0, 25, 50, 100, 500 or 1000.
int BadgeLevel(long long workouts);
/// "1 Day", "3 Days", "0"; the text as it stands for anything else.
std::string StreakDays(std::string_view days);
/// A decimal integer, or the fallback for anything that is not one.
long long WholeNumber(std::string_view text, long long fallback = 0);

}  // namespace leaderboard_texts
}  // namespace corvane
