/*
 * Checks one day cell of the habit calendar against a small table of stored levels. SetDate draws
 * a date into the fixture's cell, and the tests read tints, visibility and text back from its
 * widgets. The second test goes on to HandleSelection and compares its result with the number of
 * DateSelected calls.
 */
#include "core/pickers/calendar_day.h"
#include "engine/ui/widgets.h"
#include "records/stored_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <vector>

namespace corvane {
namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// The record's day table, made when it is absent.
template <class T>
auto& Days(T& table) {
  // The branch not taken is discarded at compile time, so dereferencing the table need not compile
  // for one that is not optional.
  if constexpr (IsOptional<T>::value) {
    if (!table) table.emplace();
    return *table;
  } else {
    return table;
  }
}

struct CalendarDayFixture : ::testing::Test {
  WidgetSet cell;
  // The controller is built on the cell, so the cell must be declared before it.
  CalendarDayController day{cell};
  BootcampData data;
  int opened = 0;

  CalendarDayFixture() {
    // Sleep 1, water 0, strength 3, cardio 4, fasting 9 (out of range), hack done.
    Days(data.CategoryCalendarValue)["2026-03-04"] = {1, 0, 3, 4, 9, 1};
    // All zeros is still data: this day gets a mark, while 2026-03-06, which has no entry, gets
    // none.
    Days(data.CategoryCalendarValue)["2026-03-05"] = {0, 0, 0, 0, 0, 0};
    day.DateSelected = [this](CalendarDayController&) { ++opened; };
  }
  Color Part(int i) {
    return cell.Find<List>("HabitCalendarCircleParts")->Row(i).Find<Image>("part")->Tint();
  }
  Image& Mark() { return *cell.Find<Image>("HighlightImage"); }
};

TEST_F(CalendarDayFixture, TheRingAndTheMarkTakeTheDaysLevels) {
  day.SetDate({2026, 3, 4}, true, true, 0, data);
  EXPECT_TRUE(cell.Find<Widget>("HabitCalendarObj")->Visible());
  EXPECT_EQ(Part(2), Color(174 / 255.f, 224 / 255.f, 38 / 255.f));
  EXPECT_EQ(Part(4), day.LevelColors[0]);  // a level the table does not have shows as 0
  EXPECT_EQ(cell.Find<Image>("HabitCalendarHealthhackObj")->Tint(), day.HealthhackCalendarColors[1]);

  struct Case {
    const char* date;
    int item;
    Color colour;
  };
  // The item picks one of the six values, counted from 0: item 2 is strength, here 3, and item 5
  // is the hack, done on the 4th and not on the 5th.
  for (const Case& c : std::vector<Case>{{"2026-03-04", 2, Color(174 / 255.f, 224 / 255.f, 38 / 255.f)},
                                         {"2026-03-04", 5, Color(0, 196 / 255.f, 1)},
                                         {"2026-03-05", 5, Color(210 / 255.f, 0, 0)}}) {
    CalenderDate d;
    ASSERT_TRUE(calendar::Parse(c.date, d));
    day.SetDate(d, true, false, c.item, data);
    EXPECT_TRUE(Mark().Visible());
    EXPECT_EQ(Mark().Tint(), c.colour) << c.date << " " << c.item;
  }

  day.SetDate({2026, 3, 6}, true, false, 2, data);  // no values: only the number
  EXPECT_FALSE(Mark().Visible());
  EXPECT_EQ(cell.Find<Text>("DateLabel")->Value(), "6");
}

TEST_F(CalendarDayFixture, OnlyDaysWithDataUpToTodayInTheMonthOpenWhileOnline) {
  const CalenderDate today{2026, 3, 4};
  struct Case {
    CalenderDate date;
    bool currentMonth, online, opens;
  };
  // Both days get levels, so that the date alone keeps the 5th closed and the month flag alone
  // keeps 28 February closed.
  Days(data.CategoryCalendarValue)["2026-03-05"] = {2, 2, 2, 2, 2, 0};
  Days(data.CategoryCalendarValue)["2026-02-28"] = {2, 2, 2, 2, 2, 0};
  for (const Case& c : std::vector<Case>{{{2026, 3, 4}, true, true, true},
                                         {{2026, 3, 4}, true, false, false},
                                         {{2026, 3, 5}, true, true, false},     // tomorrow
                                         {{2026, 2, 28}, false, true, false},   // the month before
                                         {{2026, 3, 3}, true, true, false}}) {  // no data
    // The counter runs on through the whole test, so each case starts it from 0.
    opened = 0;
    day.SetDate(c.date, c.currentMonth, true, 0, data);
    EXPECT_EQ(day.HandleSelection(today, c.online), c.opens) << calendar::Format(c.date);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
  }
}

}  // namespace
}  // namespace corvane
