/*
 * Pins the wording and rounding of the leaderboard texts with tables of inputs and expected
 * outputs, mostly at the edges where a form changes.
 */
#include "leaderboards/leaderboard_texts.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace leaderboard_texts;

// One day, one hour and 61 s tell the forms apart: the spelled form names the day, the clock
// carries it into the hours as 25, and the dial drops it. Negative input reads as zero in all
// three.
TEST(LeaderboardTexts, DurationsInTheirThreeForms) {
  struct Case {
    long long seconds;
    const char *spelled, *clock, *dial;
  };
  const Case cases[] = {
      {0, "0m 00s", "00:00", "0m 0s "},
      {5, "0m 05s", "00:05", "0m 5s "},
      {65, "1m 05s", "01:05", "1m 5s "},
      {3725, "1h 2m 05s", "1:02:05", "1h 2m 5s "},
      {86400 + 3600 + 61, "1d 1h 1m 01s", "25:01:01", "1h 1m 1s "},
      {86400 + 300, "1d 0h 5m 00s", "24:05:00", "5m 0s "},
      {-4, "0m 00s", "00:00", "0m 0s "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpelledDuration(c.seconds), c.spelled) << c.seconds;
    EXPECT_EQ(ClockDuration(c.seconds), c.clock) << c.seconds;
    EXPECT_EQ(DialDuration(c.seconds), c.dial) << c.seconds;
  }
}

TEST(LeaderboardTexts, BadgeLevelsStreaksAndGender) {
  // A level is reached only by passing its number: 25 still gives 0, and 26 gives 25.
  const std::pair<long long, int> levels[] = {{0, 0},     {25, 0},    {26, 25},    {40, 25},
                                              {50, 25},   {51, 50},   {100, 50},   {101, 100},
                                              {500, 100}, {501, 500}, {1000, 500}, {1001, 1000}};
  for (auto [count, level] : levels) EXPECT_EQ(BadgeLevel(count), level) << count;

  EXPECT_EQ(StreakDays("1"), "1 Day");
  EXPECT_EQ(StreakDays("3"), "3 Days");
  EXPECT_EQ(StreakDays("0"), "0");
  EXPECT_EQ(StreakDays("x"), "x");

  EXPECT_EQ(GenderWord(Gender::Male), "Male");
  EXPECT_EQ(GenderWord(Gender::Female), "Female");
  EXPECT_EQ(GenderWord(Gender::NotChosen), "-");
  EXPECT_EQ(GenderWord(Gender::None), "-");

  // Text that is not wholly a whole number yields the fallback: "63.5" is not cut to 63.
  EXPECT_EQ(WholeNumber("42"), 42);
  EXPECT_EQ(WholeNumber("63.5", -1), -1);
  EXPECT_EQ(WholeNumber("", 7), 7);
}

}  // namespace
}  // namespace corvane
