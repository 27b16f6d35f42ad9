/*
 * Tests weight recording from the inside out: the graph's geometry, the picker's list and its
 * snapping, the row table, and then the whole screen against the local service. The screen tests
 * set the day, fill the held record, open the screen and work its buttons and wheel. That order
 * matters, because Record counts its dates back from the clock and the page shown is chosen from
 * the record. Outcomes are read from the widgets, the held record, the saved copy and the
 * service's summary.
 */
#include "accounts/account_texts.h"
#include "accounts/tests/account_fixture.h"
#include "core/persistence_manager.h"
#include "core/pickers/calendar_date.h"
#include "core/save_system.h"
#include "workouts/weight/weight_graph.h"
#include "workouts/weight/weight_picker.h"
#include "workouts/weight/weight_tracker_screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Tracker = BootcampWeightTrackerScreenController;

// ---- graph ----

TEST(WeightGraph, PointsSitOnTheirRowsAndAGainIsRed) {
  // No lists are bound here. The dots and lines are worked out all the same, so the geometry can
  // be tested without any widgets.
  BootCampGraph graph;
  // The values are row numbers with 9 at the top, where y is 780; 8 lies at 700 and 7 at 610. The
  // x positions go by order: 64, 200, 330.
  graph.SetGraphValue({9, 8, 7});
  ASSERT_EQ(graph.Dots().size(), 3u);
  EXPECT_EQ(graph.Dots()[0].position, Vec2(64, 780));
  EXPECT_EQ(graph.Dots()[2].position, Vec2(330, 610));
  for (const auto& dot : graph.Dots()) EXPECT_FALSE(dot.gain);
  ASSERT_EQ(graph.Lines().size(), 2u);
  // From (200, 700) back towards (64, 780): halfway between, pointing up and to the left.
  const auto& line = graph.Lines()[0];
  EXPECT_NEAR(line.centre.x, 132, 1e-3);
  // Halfway between 780 and 700 is 740, just as x above is halfway between 64 and 200.
  EXPECT_NEAR(line.centre.y, 780 - 80 / 2.f, 1e-3);
  EXPECT_NEAR(line.length, std::hypot(136.f, 80.f), 1e-3);
  // atan2(80, 136) is about 30.5 degrees, so a line pointing left and up stands at about 149.5.
  EXPECT_NEAR(line.angle, 180 - std::atan2(80.f, 136.f) * 57.29578f, 1e-3);

  graph.SetGraphValue({5, 7});
  // The first point has nothing before it to compare with, so it is not a gain whatever its value.
  EXPECT_FALSE(graph.Dots()[0].gain);
  EXPECT_TRUE(graph.Dots()[1].gain);

  graph.SetGraphValue(std::vector<int>(6, 9));  // the sample page: one flat line along the top
  ASSERT_EQ(graph.Dots().size(), 6u);
  EXPECT_EQ(graph.Dots()[5].position, Vec2(730, 780));
  // Each line points back to the dot before it, so a level one points left, at 180 rather than 0.
  for (const auto& l : graph.Lines()) EXPECT_NEAR(l.angle, 180, 1e-3);
  // atan2 gives -90 for straight down, and negative angles are brought into range by adding 360.
  EXPECT_EQ(BootCampGraph::GetAngleFromVectorFloat({0, -1}), 270);
}

// ---- picker and snapping ----

TEST(WeightPicker, TheListAndItsStartEntry) {
  WeightListController picker;
  const auto& list = picker.Weights();
  // From 50 to 300 in half pounds, both ends included: 250 * 2 + 1 = 501. Whole weights are
  // written without a decimal part, and recorded weights must match that text.
  ASSERT_EQ(list.size(), 501u);
  EXPECT_EQ(list.front(), "50");
  EXPECT_EQ(list[1], "50.5");
  EXPECT_EQ(list.back(), "300");
  // A missing latest weight starts the wheel on 157. 160.3 lies 0.2 from 160.5 and 0.3 from 160,
  // so it takes the former; weights beyond either end stop at that end.
  struct Case {
    std::optional<float> latest;
    std::string shown;
  };
  // Weights off the list (from the service, or typed elsewhere) start on the nearest entry.
  for (const Case& c : std::vector<Case>{{std::nullopt, "157"},
                                         {160.5f, "160.5"},
                                         {160, "160"},
                                         {160.3f, "160.5"},
                                         {12, "50"},
                                         {999, "300"}}) {
    // The picker takes a pointer, and null stands for no recorded weight.
    const float* latest = c.latest ? &*c.latest : nullptr;
    EXPECT_EQ(list[static_cast<size_t>(picker.StartIndex(latest))], c.shown) << c.shown;
  }
}

TEST(WeightPicker, SnappingToAStep) {
  using FloatExtensions::ROUNDING;
  using FloatExtensions::ToNearestMultiple;
  // The value is divided by the step, rounded and multiplied back: 7.3 / 5 = 1.46 becomes 2 going
  // up and 1 going down or to the closest.
  EXPECT_EQ(ToNearestMultiple(7.3f, 5, ROUNDING::UP), 10);
  EXPECT_EQ(ToNearestMultiple(7.3f, 5, ROUNDING::DOWN), 5);
  EXPECT_EQ(ToNearestMultiple(7.3f, 5, ROUNDING::CLOSEST), 5);
  EXPECT_EQ(ToNearestMultiple(12.5f, 5, ROUNDING::CLOSEST), 10);  // 2.5 goes to the even 2
  // 1.3 / 0.5 = 2.6 rounds to 3 steps, or 1.5. Below, 1.3 / 0.25 = 5.2 is cut to 5 steps, or 1.25.
  EXPECT_EQ(ToNearestMultiple(1.3f, 0.5f, ROUNDING::CLOSEST), 1.5f);
  EXPECT_EQ(ToNearestMultiple(1.3f, 0.25f, ROUNDING::DOWN), 1.25f);
}

TEST(WeightTrackerRows, HighestFirstEachOnceThenHalfPoundsDown) {
  // Three recorded weights leave seven of the ten rows to fill, each half a pound below the one
  // above, starting from the lowest weight.
  EXPECT_EQ(Tracker::RowWeights({180, 160, 150}),
            (std::vector<float>{180, 160, 150, 149.5f, 149, 148.5f, 148, 147.5f, 147, 146.5f}));
  EXPECT_EQ(Tracker::RowWeights({150, 160, 150})[1], 150);
  EXPECT_EQ(Tracker::GetDate("2026-01-05"), "Jan 05 2026");
}

// ---- the screen against the local service ----

struct WeightTrackerFixture : testing::AccountFixture {
  std::string token;

  // Probes stand in for the screens that the tracker can lead to. The hooks are cleared here as
  // well as in the destructor, so that one left over from elsewhere cannot decide where Back goes.
  WeightTrackerFixture() {
    RegisterWeightTrackerScreens(engine);
    for (GameScreen id : {GameScreen::BootcampHomeScreen, GameScreen::BootcampCalendarScreen,
                          GameScreen::BootcampTutorialScreen})
      RegisterScreen(id, [id](Object& o) { o.Add<testing::ProbeScreen>(id); });
    token = SignedInUser("weight.user@example.com");
    WeightTrackerHooks::Get() = {};
  }
  ~WeightTrackerFixture() override { WeightTrackerHooks::Get() = {}; }

  void SetToday(int year, int month, int day) {
    // 36000 s sets the clock ten hours into the day, well away from midnight on either side.
    clock->SetNow(static_cast<double>(calendar::DaysFromCivil({year, month, day})) * 86400 + 36000);
  }
  /// Weights a week apart, the last `lastDaysAgo` days before today.
  void Record(std::vector<float> weights, int lastDaysAgo = 7) {
    BootcampData& data = PersistenceManager::GetSharedInstance().BootcampData;
    const CalenderDate today = calendar::Today(clock.get());
    // Goes from the oldest to the newest: three weights with the default of 7 are dated 21, 14 and
    // 7 days ago. With lastDaysAgo at 0 the last one falls on today.
    const int n = static_cast<int>(weights.size());
    for (int i = 0; i < n; ++i)
      SetRecordedWeight(data, calendar::Format(calendar::AddDays(today, -lastDaysAgo - 7 * (n - 1 - i))),
                        weights[static_cast<size_t>(i)]);
  }
  Tracker& Open() {
    Nav().Navigate(GameScreen::BootcampWeightTrackerScreen);
    Settle();
    return this->Screen<Tracker>();
  }
  std::vector<std::string> Dates(Tracker& s) {
    std::vector<std::string> out;
    for (int i = 0; i < Tracker::kPage; ++i)
      out.push_back(Widget<List>(s, "DateTexts").Row(i).Find<Text>("label")->Value());
    return out;
  }
  std::string TextOf(Tracker& s, const std::string& name) { return Widget<Text>(s, name).Value(); }
  bool Enabled(Tracker& s, const std::string& name) { return Widget<Button>(s, name).Interactive(); }
  /// Turns the wheel by whole rows through its drag area, as a finger does, and lets it rest.
  void Turn(Tracker& s, int rows) {
    auto& drag = Widget<DragArea>(s, "WeightDrag");
    drag.BeginDrag({0, 0});
    // One move of 150 is one row. A positive count goes down the list to heavier weights, so 3
    // rows from 180 give 181.5.
    for (int i = 1; i <= std::abs(rows); ++i) drag.Drag({0, 0}, {0, rows > 0 ? 150.0f : -150.0f});
    // A last move of zero, so that the finger is at rest when it lifts.
    drag.Drag({0, 0}, {0, 0});
    drag.EndDrag({0, 0});
    // The frames are limited, so a wheel that never comes to rest fails a check instead of hanging
    // the run.
    for (int i = 0; i < 200 && s.Wheel().IsMoving(); ++i) engine.Frame();
  }
  nlohmann::json Summary() {
    auto reply =
        service->Dispatch("POST", "/krv_api/bc/get_summary", {{"Authorization", "krv4p2x9"}},
                          nlohmann::json{{"access_token", token}, {"bootcamp_date", "2026-03-04"}}.dump());
    // Parsing without exceptions turns a bad reply into a discarded value, so the caller's
    // assertion fails and prints it rather than the test breaking off here.
    return nlohmann::json::parse(reply.body, nullptr, false);
  }
};

TEST_F(WeightTrackerFixture, NoWeightShowsTheSamplePage) {
  SetToday(2026, 3, 4);
  Tracker& s = Open();
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(0).Find<Text>("weight")->Value(), "157");
  // Ten rows in half pounds from 157: 157 - 9 * 0.5 = 152.5, a loss of 4.5.
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(9).Find<Text>("weight")->Value(), "152.5");
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(9).Find<Text>("loss")->Value(), "4.5");
  ASSERT_EQ(s.Graph().Dots().size(), 6u);
  for (const auto& dot : s.Graph().Dots()) EXPECT_EQ(dot.position.y, 780);
  EXPECT_EQ(TextOf(s, "WeightStartDate"), "Mar 04 2026");
  EXPECT_EQ(TextOf(s, "PoundsText"), "Pounds Lost");
  EXPECT_TRUE(Enabled(s, "RecordButton"));
  EXPECT_FALSE(Enabled(s, "NextButton"));
  EXPECT_FALSE(Enabled(s, "PreviousButton"));
  // The wheel starts on 157, drawn large.
  EXPECT_EQ(s.Wheel().getListContent(s.Wheel().GetCurrentSelecedIndex()), "157");
  EXPECT_TRUE(s.Wheel().GetSelectedCircularScrollItem().large);
}

TEST_F(WeightTrackerFixture, TheRecordButtonKeepsAWeekAndTodayIsUpdated) {
  // The last weight's age decides: at 6 days the button is disabled, at 7 it opens again, and a
  // weight from today may be corrected at once under another label.
  struct Case {
    int daysAgo;
    bool enabled;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{
           {6, false, "Record Weight"}, {7, true, "Record Weight"}, {0, true, "Update Weight"}}) {
    SetToday(2026, 3, 4);
    // Emptied for each case, or the weights of the earlier cases would still count.
    PersistenceManager::GetSharedInstance().BootcampData = {};
    Record({180}, c.daysAgo);
    Tracker& s = Open();
    EXPECT_EQ(Enabled(s, "RecordButton"), c.enabled) << c.daysAgo;
    EXPECT_EQ(Widget<Button>(s, "RecordButton").Label(), c.label) << c.daysAgo;
  }
}

TEST_F(WeightTrackerFixture, PagesOfSixFromTheLatest) {
  SetToday(2026, 3, 4);
  Record({170, 169, 168, 167, 166, 165, 164, 163, 162, 161, 160, 159, 158});
  Tracker& s = Open();
  // Pages start at entries 0, 6 and 12, so thirteen weights leave one on the latest page.
  EXPECT_EQ(s.DateList().size(), 1u);  // the 13th alone
  EXPECT_TRUE(Enabled(s, "PreviousButton"));
  EXPECT_FALSE(Enabled(s, "NextButton"));
  Tap(s, "PreviousButton");
  EXPECT_EQ(s.GraphIndex(), 6);
  EXPECT_EQ(s.DateList().size(), 6u);
  EXPECT_TRUE(Enabled(s, "NextButton"));
  // The 13th weight is dated February 25, a week before today; the 7th is six weeks earlier,
  // January 14.
  EXPECT_EQ(Dates(s)[0], "01/14");  // the 7th entry
  EXPECT_EQ(TextOf(s, "MonthText"), "JANUARY/FEBRUARY 2026");
  Tap(s, "PreviousButton");
  EXPECT_EQ(s.GraphIndex(), 0);
  // The first weight falls on December 3, so this page spans two years and names both.
  EXPECT_EQ(TextOf(s, "MonthText"), "DECEMBER/JANUARY 2025/2026");
  EXPECT_FALSE(Enabled(s, "PreviousButton"));
  Tap(s, "NextButton");
  Tap(s, "NextButton");
  EXPECT_EQ(s.GraphIndex(), 12);
  // 170 - 158 = 12. The page holds 158 alone, so the loss is counted from the first weight of the
  // whole record and not of the page.
  EXPECT_EQ(TextOf(s, "LossWeightText"), "12");
  EXPECT_EQ(TextOf(s, "PoundsText"), "Pounds Lost");

  PersistenceManager::GetSharedInstance().BootcampData = {};
  Record({170, 169, 168, 167, 166, 165, 164, 163, 162, 161, 160, 159});
  Tracker& twelve = Open();
  // Twelve weights fill two pages exactly; the latest starts at 6 and there is no empty page at
  // 12.
  EXPECT_EQ(twelve.GraphIndex(), 6);
  EXPECT_FALSE(Enabled(twelve, "NextButton"));
  Tap(twelve, "PreviousButton");
  EXPECT_EQ(twelve.GraphIndex(), 0);
}

TEST_F(WeightTrackerFixture, RowsAndPointsOfAPageAndAGain) {
  SetToday(2026, 3, 4);
  Record({200, 180, 160, 150, 205});
  Tracker& s = Open();
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(0).Find<Text>("weight")->Value(), "205");
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(5).Find<Text>("weight")->Value(), "149.5");
  // Row 2 is 180, and its loss is taken from the first recorded weight, 200, not from the highest,
  // 205.
  EXPECT_EQ(Widget<List>(s, "WeightRows").Row(2).Find<Text>("loss")->Value(), "20");
  std::vector<float> ys;
  for (const auto& dot : s.Graph().Dots()) ys.push_back(dot.position.y);
  // Each dot sits at the height of its weight's row: 205 is in the top row at 780, 200 in the next
  // at 700, and so on down to 150 at 450.
  EXPECT_EQ(ys, (std::vector<float>{700, 610, 530, 450, 780}));
  EXPECT_TRUE(s.Graph().Dots().back().gain);
  EXPECT_EQ(TextOf(s, "LossWeightText"), "+5");
  EXPECT_EQ(TextOf(s, "PoundsText"), "Pounds Gain");
}

TEST_F(WeightTrackerFixture, AFlungWheelRecordsTodaySavesAndPosts) {
  SetToday(2026, 3, 4);
  Record({180});
  Tracker& s = Open();
  Tap(s, "RecordButton");
  EXPECT_TRUE(Widget<::corvane::Widget>(s, "WeightSheet").Visible());
  Turn(s, 3);  // three rows down the list: 181.5
  EXPECT_FALSE(s.Wheel().IsMoving());
  // (181.5 - 50) / 0.5 = 263 is the index from 0, and the picker's value is one more.
  EXPECT_EQ(s.Picker().GetWeightValue(), 264);  // "181.5" counted from 1
  EXPECT_TRUE(s.Wheel().GetSelectedCircularScrollItem().large);
  Tap(s, "DoneButton");

  const auto weights = RecordedWeights(PersistenceManager::GetSharedInstance().BootcampData);
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_EQ(weights.back(), (std::pair<std::string, float>{"2026-03-04", 181.5f}));
  // Loaded afresh, to show that Done also wrote the entry to the save and did not only change the
  // held record.
  auto saved = SaveSystem::LoadBootcampData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(RecordedWeights(*saved).back().second, 181.5f);
  EXPECT_EQ(Widget<Button>(s, "RecordButton").Label(), "Update Weight");
  EXPECT_FALSE(Widget<::corvane::Widget>(s, "WeightSheet").Visible());
  const auto summary = Summary();
  ASSERT_TRUE(summary.contains("bootcamp_weights")) << summary.dump();
  EXPECT_NE(summary.dump().find("181.5"), std::string::npos) << summary.dump();

  // Corrected the same day: the entry is replaced, not added.
  Tap(s, "RecordButton");
  // The wheel starts on today's 181.5 this time, so one row up gives 181.
  Turn(s, -1);
  Tap(s, "DoneButton");
  EXPECT_EQ(RecordedWeights(PersistenceManager::GetSharedInstance().BootcampData).size(), 2u);
  EXPECT_EQ(RecordedWeights(PersistenceManager::GetSharedInstance().BootcampData).back().second, 181);
}

TEST_F(WeightTrackerFixture, TheSeventhWeekOpensANewPage) {
  SetToday(2026, 3, 4);
  Record({170, 169, 168, 167, 166, 165});
  Tracker& s = Open();
  EXPECT_EQ(s.DateList().size(), 6u);
  Tap(s, "RecordButton");
  Turn(s, -1);
  Tap(s, "DoneButton");
  EXPECT_FALSE(Widget<::corvane::Widget>(s, "WeightSheet").Visible());
  // Six weights fill the page at 0. Today's is the seventh, so the screen must move to the page
  // starting at 6 by itself.
  EXPECT_EQ(s.GraphIndex(), 6);
  EXPECT_EQ(s.DateList(), (std::vector<std::string>{"2026-03-04"}));
  EXPECT_TRUE(Enabled(s, "PreviousButton"));
}

TEST_F(WeightTrackerFixture, AFailedPostKeepsTheEntryAndSaysSo) {
  SetToday(2026, 3, 4);
  Tracker& s = Open();
  http->online = false;  // the service is unreachable while the phone believes it is online
  Tap(s, "RecordButton");
  Tap(s, "DoneButton");
  Settle();
  // With no weight recorded before, the untouched wheel stands on 157. That entry stays although
  // its upload fails.
  EXPECT_EQ(RecordedWeights(PersistenceManager::GetSharedInstance().BootcampData).back().second, 157);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(DialogText(), texts::kNetworkError);
}

TEST_F(WeightTrackerFixture, BackGoesHomeOrToTheTutorial) {
  Tracker& s = Open();
  Tap(s, "BackButton");
  EXPECT_EQ(Stack().back().first, GameScreen::BootcampHomeScreen);
  // Without this hook Back leads home, as checked above; once it answers true, Back leads to the
  // tutorial.
  WeightTrackerHooks::Get().tutorialShown = [] { return true; };
  Tap(Open(), "BackButton");
  EXPECT_EQ(Stack().back().first, GameScreen::BootcampTutorialScreen);
}

}  // namespace
}  // namespace corvane
