/*
 * Drives the habit screens through navigation, slider moves and button taps, then checks three
 * places: the widgets, the record in memory and the bodies posted to the local service. The
 * fixture's clock starts at 2026-01-05, and the dates in the tests are counted from there.
 * Expected scores follow from five points for each level, so the levels 2, 4 and 4 give 50. Settle
 * has to run after steps that wait for a reply or a new screen, before their result is read.
 */
#include "core/app_settings.h"
#include "core/corvane_helper.h"
#include "engine/testing/fakes.h"
#include "videos/video_player.h"
#include "videos/video_settings.h"
#include "workouts/habits/calendar_screen.h"
#include "workouts/habits/category_screen.h"
#include "workouts/habits/habits_registry.h"
#include "workouts/habits/home_screen.h"
#include "workouts/habits/tests/habit_fixture.h"
#include "workouts/habits/tutorial_screen.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using List = std::vector<int>;

struct HabitScreens : HabitFixture {
  HabitScreens() {
    RegisterHabitScreens(engine);
    // Marks the intro video as already played, so opening the home screen does not start it; the
    // video test sets the status back to 0.
    Prefs().SaveBootcampIntroVideoStatus(1);
  }
  static PersistenceManager& Prefs() { return PersistenceManager::GetSharedInstance(); }
  // T must be the controller that the given screen value leads to, since the value picks the
  // screen and T only says how to fetch it.
  template <class T>
  T& Open(GameScreen screen, std::any arguments = {}) {
    ScreenNavigationController::GetSharedInstance().Navigate(screen, std::move(arguments));
    Settle();
    return Screen<T>();
  }
  // Returns a copy, empty when the record or the day is missing. Comparing whole lists is fine
  // then, but indexing needs a day that exists.
  List Day(const std::string& date) {
    const auto& days = Held().CategoryCalendarValue;
    return days && days->Find(date) ? *days->Find(date) : List{};
  }
  // With nothing posted it gives a null value, so the field checks that follow fail instead of
  // parsing an empty list's last element.
  nlohmann::json LastPost() {
    auto sent = Sent("/bc/add_bootcamp_values");
    return sent.empty() ? nlohmann::json() : nlohmann::json::parse(sent.back());
  }
};

// Follows one record over three days: edits on the first, its dials on the second, and the change
// of the previous day on the third.
TEST_F(HabitScreens, RowsEditTheRecordAtOnceAndLeavingPostsTheDayWithItsOwnScore) {
  auto& home = Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  // Opening the screen is enough to give today an entry of six zeros.
  EXPECT_EQ(Day("2026-01-05"), (List{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(home.Dial().PointText(), "<b>0</b>\npoints");

  // Sleep to 0.39 is level 2; the hack at 0.5 is done; water at the top is 4.
  home.Row(0).ItemSlider().Move(0.39f);
  home.Row(5).ItemSlider().Move(0.5f);
  home.Row(1).ItemSlider().Move(1.0f);
  EXPECT_EQ(Day("2026-01-05"), (List{2, 4, 0, 0, 0, 4}));
  EXPECT_EQ(Saved().CategoryCalendarValue->Find("2026-01-05")->at(1), 4) << "written at each change";
  // Levels 2, 4 and 4 add up to 10, which makes 50 points.
  EXPECT_EQ(home.Dial().point, 50);
  EXPECT_TRUE(home.Dial().HealthhackObj->Visible());
  EXPECT_EQ(Held().BestHabitScoreDate, "2026-01-05");

  // Setting a slider from code saves nothing.
  home.Row(3).ItemSlider().SetValue(0.9f);
  EXPECT_EQ(Day("2026-01-05")[3], 0);

  Tap(home, "CalendarButton");
  auto body = LastPost();
  EXPECT_EQ(body["bootcamp_date"], "2026-01-05");
  EXPECT_EQ(body["current_day_score"], 50);
  EXPECT_EQ(body["drink_water_value"], 4);

  // The next day the previous and best dials show it.
  NextDay();
  auto& next = Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  EXPECT_EQ(next.SelectedDate(), "2026-01-06");
  EXPECT_TRUE(next.PreviousDial().Root->Visible());
  EXPECT_EQ(next.PreviousDial().point, 50);
  // The second day still scores 0 here, so the first keeps the best place.
  EXPECT_EQ(next.BestDial().point, 50);

  // With the app left open, the day after that shows the second day as the previous one.
  next.Row(1).ItemSlider().Move(0.5f);
  Tap(next, "CalendarButton");
  NextDay();
  auto& third = Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  EXPECT_EQ(third.SelectedDate(), "2026-01-07");
  EXPECT_EQ(Held().PrevHabitScoreDate, "2026-01-06");
  // Water at 0.5 is level 2, so the second day is worth 10 points. The previous dial has to follow
  // the latest earlier day, not the best one.
  EXPECT_EQ(third.PreviousDial().point, habits::Score(Day("2026-01-06")));
}

TEST_F(HabitScreens, HapticsOnEveryOtherChangeAtAPoint) {
  auto& home = Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  auto& sleep = home.Row(0);
  // The first move vibrates, 0.45 does not but clears the way, and the third vibrates again, which
  // makes two. Setting the slider to 0 from code before each move makes every move a real change
  // and adds no vibration.
  for (float v : {0.5f, 0.45f, 0.5f}) {
    sleep.ItemSlider().SetValue(0.f);
    sleep.ItemSlider().Move(v);
  }
  EXPECT_EQ(sleep.Vibrations(), 2);  // 0.45 is no point and resets
  sleep.ItemSlider().SetValue(0.f);
  sleep.ItemSlider().Move(0.5f);
  EXPECT_EQ(sleep.Vibrations(), 2);  // the change after a vibration does not vibrate
}

TEST_F(HabitScreens, APastDayFromTheCalendarIsEditedAndPostedUnderItsDate) {
  // Posted straight to the service, so the phone's record lacks this day and the calendar can only
  // get it from the month's reply. It must come before the calendar is opened.
  Service("/bc/add_bootcamp_values", {{"bootcamp_date", "2026-01-02"},
                                      {"sleep_more_value", 3},
                                      {"drink_water_value", 0},
                                      {"micro_workout_value", 0},
                                      {"cardio_workout_value", 0},
                                      {"meal_timing_value", 0},
                                      {"health_hack_value", 0},
                                      {"prev_day_score", 0},
                                      {"prev_score_date", ""},
                                      {"current_day_score", 15}});
  auto& calendar = Open<BootcampCalendarScreenController>(GameScreen::BootcampCalendarScreen);
  Settle();
  EXPECT_EQ(calendar.Calendar().MonthText(), "JANUARY  2026");
  // January 2026 fits in five whole weeks, days of the neighbouring months included.
  EXPECT_EQ(calendar.Calendar().CellCount(), 35);
  const int cell = calendar.Calendar().CellOf("2026-01-02");
  // Stops the test here, because the index is used to fetch a cell below.
  ASSERT_GE(cell, 0);
  EXPECT_TRUE(calendar.Calendar().Cell(cell).ShowsData()) << "filled from the month's reply";
  EXPECT_EQ(Day("2026-01-02"), (List{3, 0, 0, 0, 0, 0}));
  // Tomorrow takes no tap.
  calendar.Calendar().HandleChooseDate(calendar.Calendar().CellOf("2026-01-06"));
  Settle();
  // The calendar is still on top, so the tap opened nothing.
  EXPECT_EQ(Top<BootcampCalendarScreenController>(), &calendar);

  calendar.Calendar().HandleChooseDate(cell);
  Settle();
  auto& home = Screen<BootcampHomeScreenController>();
  EXPECT_EQ(home.SelectedDate(), "2026-01-02");
  EXPECT_EQ(Widget<Text>(home, "DateText").Value(), "January 02, 2026");
  // The title drops "Today's" for a past day.
  EXPECT_EQ(Widget<Text>(home, "TodaysScoreText").Value(), "Tovrel Score");
  home.Row(1).ItemSlider().Move(0.5f);
  Tap(home, "BackButton");
  auto body = LastPost();
  EXPECT_EQ(body["bootcamp_date"], "2026-01-02");
  EXPECT_EQ(body["drink_water_value"], 2);
  // Sleep at 3 from the service and water at 2 from this edit make 25, replacing the 15 posted at
  // the start.
  EXPECT_EQ(body["current_day_score"], 25) << "the score of the day posted";
}

TEST_F(HabitScreens, TheCategoryScreenStepsRoundTheRingAndSavesADayBeforeChoosingAnother) {
  auto& sleep = Open<BootcampBasicsScreenController>(GameScreen::BootcampBasicsCategoryScreen,
                                                     BootcampCategoryData{0, false});
  // Stepping back from the first category, 0, wraps round to the last, 5.
  EXPECT_EQ(Widget<Text>(sleep, "PreviousCategoryText").Value(), "Hack");
  EXPECT_FALSE(Widget<Button>(sleep, "CategoryButton").Interactive());
  Settle();
  Tap(sleep, "PrevCategoryButton");
  auto& hack = Screen<BootcampBasicsScreenController>();
  EXPECT_EQ(hack.ShownCategory(), 5);
  EXPECT_EQ(Widget<Text>(hack, "NextCategoryText").Value(), "Sleep");
  EXPECT_TRUE(Widget<Button>(hack, "CategoryButton").Interactive());

  // Edit yesterday, then choose today: yesterday is posted first.
  store->DayList("2026-01-04");
  hack.ShowDataEditMode({"2026-01-04", {}});
  hack.Row().ItemSlider().Move(0.9f);
  EXPECT_EQ(Day("2026-01-04")[5], 4);
  // Choosing another day on the same screen must post the one being left, although no navigation
  // takes place.
  hack.ShowDataEditMode({"2026-01-05", {}});
  Settle();
  EXPECT_EQ(LastPost()["bootcamp_date"], "2026-01-04");
  EXPECT_EQ(LastPost()["health_hack_value"], 4);
  // One category at level 4 gives 20, the score of yesterday alone.
  EXPECT_EQ(LastPost()["current_day_score"], 20);
}

TEST_F(HabitScreens, AWeekOldStartHighlightsTheWeeklyEntry) {
  // With today at 2026-01-05, the first start is seven days back and the second six, so they sit
  // on either side of the limit.
  const std::pair<std::string, bool> cases[] = {{"2025-12-29", true}, {"2025-12-30", false}};
  for (const auto& [start, glows] : cases) {
    Held().WorkoutData = BootcampWorkoutData{start, 1, start, 1};
    EXPECT_EQ(NewWeekWaiting(Held(), "Hack"), glows) << start;
    EXPECT_EQ(NewWeekWaiting(Held(), "Strength"), glows) << start;
    // Sleep does not glow for either start date, unlike the two entries tied to workout data.
    EXPECT_FALSE(NewWeekWaiting(Held(), "Sleep"));
  }
  Held().WorkoutData.reset();
  // No workout data at all also counts as a week waiting.
  EXPECT_TRUE(NewWeekWaiting(Held(), "Hack"));
}

TEST(HabitTutorialRules, WeightsSnapToHalfPoundsWithinTheWheel) {
  // Values outside 50 to 300 are pulled to the nearer end. Within it a fraction of 0.25 or less
  // drops to the whole pound, 0.26 and 0.3 give the half, and 0.7 goes up to the next pound, where
  // rounding to the nearest half would give 157.5.
  const std::pair<const char*, float> cases[] = {{"45", 50},       {"301", 300},    {"157.26", 157.5},
                                                 {"157.24", 157},  {"157.25", 157}, {"157.7", 158},
                                                 {"260.3", 260.5}, {"55.2", 55}};
  for (auto [typed, pounds] : cases) EXPECT_EQ(BootcampTutorialController::GetWeight(typed), pounds) << typed;
  // Text that is no finite number gives no weight at all; the overflowing 1e999 is refused and not
  // pulled down to 300.
  for (const char* bad : {"", "abc", "nan", "1e999"})
    EXPECT_FALSE(BootcampTutorialController::GetWeight(bad)) << bad;
  EXPECT_EQ(BootcampTutorialController::GetDate("2023-03-07"), "Mar 07 2023");
}

TEST_F(HabitScreens, TheTutorialWalksSevenPanelsAndAsksForAWeightKeepingTodaysLevels) {
  store->SaveWorkoutTime(100);  // strength earned in a game before the tutorial
  // ItemIndex is static and outlives a screen, so it is reset here to start on the first panel
  // whatever ran before.
  BootcampTutorialController::ItemIndex = 0;
  auto& tutorial = Open<BootcampTutorialController>(GameScreen::BootcampTutorialScreen);
  EXPECT_EQ(Widget<Text>(tutorial, "UserNameText").Value(), "Hello Ada!");
  EXPECT_EQ(tutorial.ShownPanel(), 0);
  Tap(tutorial, "NextButton");
  tutorial.Row(0).ItemSlider().Move(0.94f);
  EXPECT_EQ(Day("Tutorial")[0], 4);
  EXPECT_EQ(Day("2026-01-05")[0], 0) << "practice values stay under their own key";

  // A detour to the calendar comes back to the same panel.
  Tap(tutorial, "NextButton");
  Tap(tutorial, "NextButton");
  Tap(tutorial, "NextButton");
  EXPECT_EQ(tutorial.ShownPanel(), 4);
  Tap(tutorial, "CalendarButton");
  auto& calendar = Screen<BootcampCalendarScreenController>();
  Tap(calendar, "BackButton");
  auto& back = Screen<BootcampTutorialController>();
  // The tutorial is fetched again after the detour, and it must resume at panel 4 and not start
  // over.
  EXPECT_EQ(back.ShownPanel(), 4);
  Tap(back, "NextButton");
  Tap(back, "NextButton");
  // The practice sleep level of 4 is worth 20 points; the strength earned earlier belongs to today
  // and is not counted here.
  EXPECT_EQ(Widget<Text>(back, "PointsText").Value(), "<b>20</b>\n points");
  Tap(back, "NextButton");
  EXPECT_TRUE(back.WeightStepShown());
  EXPECT_EQ(Widget<Button>(back, "NextButton").Label(), "Start Tracking");
  // The last button stays locked until a weight has been recorded.
  EXPECT_FALSE(Widget<Button>(back, "NextButton").Interactive());
  // The 100 saved before the tutorial gave level 1, and walking through the panels must not reset
  // it.
  EXPECT_EQ(Day("2026-01-05")[2], 1) << "today's strength is kept";

  // Nothing typed records nothing and stays; a weight records and unlocks.
  Tap(back, "RecordButton");
  // Accepts both an absent list and an empty one, as either means nothing was recorded.
  EXPECT_FALSE(Held().WeightValue && !Held().WeightValue->empty());
  Type(back, "WeightInputField", "157.3");
  Tap(back, "RecordButton");
  EXPECT_EQ(*Held().WeightValue->Find("2026-01-05"), 157.5f);
  EXPECT_EQ(Widget<Button>(back, "RecordButton").Label(), "Update Weight");
  // The service gets the snapped 157.5, the same value the record holds, and not the typed 157.3.
  EXPECT_NE(Sent("/bc/add_weight").back().find("157.5"), std::string::npos);
  Tap(back, "NextButton");
  Screen<BootcampHomeScreenController>();
  EXPECT_TRUE(Saved().BootcampTutorialShown);
  EXPECT_FALSE(BootcampTutorialController::IsTutorialScreenShown);
}

TEST_F(HabitScreens, TheFirstOpeningPlaysTheTrackersOwnVideoOnce) {
  // A game's clip in its place shows a new user how to play that game inside the habit tracker.
  const int habit = HabitSettings::Get().instructionVideoId;
  // Compares the tracker's clip with each game's, so a shared id is reported with the title of the
  // game.
  for (const GameRow& row : CorvaneHelper::Games())
    EXPECT_NE(CorvaneHelper::GameInstructionVideo(row.game), habit) << row.title;
  EXPECT_NE(AppSettings::Get().instructionVideoId, habit);
  EXPECT_NE(VideoServiceSettings::Get().appInstructionVideo, habit);
  EXPECT_NE(VideoServiceSettings::Get().gameMixInstructionVideo, habit);

  auto video = std::make_shared<FakeVideo>();
  // The fake must be in place before the screen opens, since the first build already asks for
  // playback.
  engine.SetService<VideoPort>(video);
  Prefs().SaveBootcampIntroVideoStatus(0);
  Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  EXPECT_EQ(video->open, VideoClipAddress(habit));
  EXPECT_EQ(Prefs().GetBootcampIntroVideoStatus(), 1);
  // Cleared so that a second playback would leave an address behind and be noticed.
  video->open.clear();
  Open<BootcampHomeScreenController>(GameScreen::BootcampHomeScreen);
  EXPECT_EQ(video->open, "") << "it plays by itself only once";
}

}  // namespace
}  // namespace corvane::testing
