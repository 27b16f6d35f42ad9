/*
 * Measures how long the progress screen takes to open and to rebuild its list with a thousand
 * stored workouts.
 */
#include "leaderboards/progress_screen.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>
#include <chrono>

namespace corvane::testing {
namespace {

using ThousandWorkouts = LeaderboardFixture;

TEST_F(ThousandWorkouts, OpenAndRebuildQuickly) {
  // Days run from 1 to 28, so the date is valid in February too. Durations span 30 to 119 s.
  for (int i = 0; i < 1000; ++i)
    Run(fmt::format("2025-{:02}-{:02} {:02}:{:02}:00", 1 + i % 12, 1 + i % 28, i % 24, i % 60), 30 + i % 90,
        i, 1 + i % 40);
  // The clock starts after the runs are stored, so that filling the service does not count.
  const auto start = std::chrono::steady_clock::now();
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Makes sure the time measured covers the full list, not an empty or partial one.
  EXPECT_EQ(Widget<List>(screen, "PersonalLogScroll").Count(), 1000);
  const auto sortStart = std::chrono::steady_clock::now();
  screen.SortToggleSelected();
  const double sortMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sortStart).count();
  // Generous bounds for a shared test machine; the layout's list view draws only the rows in sight.
  EXPECT_LT(ms, 500) << "open";
  EXPECT_LT(sortMs, 100) << "rebuild";
  RecordProperty("open_ms", static_cast<int>(ms));
  RecordProperty("rebuild_ms", static_cast<int>(sortMs));
}

}  // namespace
}  // namespace corvane::testing
