/*
 * Drives a single wheel, then the whole date screen, through drags, notches and clicks, and reads
 * the result after running engine frames. WheelFixture calls the drag methods directly;
 * DatePickerFixture goes through the screen's widgets, with a fake clock that sets today. A
 * release only starts a slide, so the tests run frames until nothing moves before they read a
 * resting index or date. The last test checks the calendar arithmetic on its own.
 */
#include "core/pickers/wheel_picker.h"
#include "core/pickers/date_selection_screen.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct WheelFixture : ::testing::Test {
  Engine engine;
  CircularScrollController* wheel = nullptr;
  int completions = 0;

  void SetUp() override {
    wheel = &engine.LoadSceneNow("Test").Create("wheel").Add<CircularScrollController>();
    wheel->CircularScrollComplete.Subscribe([this] { ++completions; });
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // A sorted copy is needed because a row that wraps changes its height but keeps its place in
    // Rows(); sorting by y from high to low gives the order seen from top to bottom.
    auto rows = wheel->Rows();
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.y > b.y; });
    for (auto& row : rows) out.push_back(wheel->RowText(row));
    return out;
  }
  /// A drag of `steps` events of `dy` each, released, then frames until the wheel rests.
  void Drag(float dy, int steps) {
    wheel->OnBeginDrag({0, 0});
    for (int i = 1; i <= steps; ++i) wheel->OnDrag({0, dy * static_cast<float>(i)}, {0, dy});
    wheel->OnDrag({0, dy * static_cast<float>(steps)}, {0, 0});  // the finger stops before it lifts
    wheel->OnEndDrag({0, dy * static_cast<float>(steps)});
  }
  void Settle() {
    // The cap of 200 frames makes a wheel that never rests fail a check instead of hanging the
    // run. After a release the longest way to rest is 17 + 35 = 52 frames.
    for (int i = 0; i < 200 && wheel->IsMoving(); ++i) engine.Frame();
  }
};

TEST_F(WheelFixture, ListsShorterThanTheRingRepeatAndLongListsLoop) {
  wheel->listContent = {"1", "2"};
  wheel->Init(0);
  // With three rows over two entries, the rows above and below the centre are entries -1 and 1,
  // which both wrap to "2".
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "1", "2"}));

  wheel->Init(2000, 2030, 30);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2029", "2030", "2000"}));
  Drag(150, 1);  // one row up: the first year follows the last
  Settle();
  EXPECT_EQ(wheel->getListContent(wheel->GetCurrentSelecedIndex()), "2000");
  EXPECT_EQ(completions, 1);
}

TEST_F(WheelFixture, MovesLongerThanARowKeepTheEntriesConsecutive) {
  wheel->Init(1, 31, 0);
  // Single moves of 2.7 and 4.3 rows: each row must wrap more than once in one move.
  for (float dy : {405.0f, -645.0f, 1000.0f}) {
    wheel->OnBeginDrag({0, 0});
    wheel->OnDrag({0, dy}, {0, dy});
    // The texts are read before the release, while the rows stand between places, so it is the
    // wrapping that is checked and not the centring.
    auto shown = Shown();
    int top = std::stoi(shown[0]);
    // After 31 comes 1. The second move starts from "4" at the centre and shows "30", "31" and
    // "1".
    EXPECT_EQ(std::stoi(shown[1]), top % 31 + 1) << dy;
    EXPECT_EQ(std::stoi(shown[2]), (top + 1) % 31 + 1) << dy;
    wheel->OnDrag({0, dy}, {0, 0});
    wheel->OnEndDrag({0, dy});
    Settle();
  }
  // Each drag rests on the nearest row: 2.7 rows give 3, then -4.3 give -1, then 6.7 give 6.
  EXPECT_EQ(wheel->GetCurrentSelecedIndex(), 6);
}

TEST_F(WheelFixture, FlingsSlideThenCentreOnceAndANewDragStopsThem) {
  wheel->Init(1, 31, 10);
  Drag(0, 1);  // released without motion: still a full centring and one completion
  int frames = 0;
  // The wheel counts as sliding from the release to the final landing: the 8th frame ends the
  // fling and starts the centring at once.
  while (wheel->IsSliding()) {
    engine.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 8 + CircularScrollController::SlidingFrames);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(wheel->GetCurrentSelecedIndex(), 10);

  // A slow drag of one row, released while moving 60 units a step: the fling's 8 frames carry the
  // wheel on by 1 - 0.8^7 of that before it centres.
  wheel->OnBeginDrag({0, 0});
  wheel->OnDrag({0, 90}, {0, 90});
  wheel->OnDrag({0, 150}, {0, 60});
  wheel->OnEndDrag({0, 150});
  for (int i = 0; i < 8; ++i) engine.Frame();
  float centred = wheel->GetSelectedCircularScrollItem().y;
  // The expected height is about 47.4, less than half a row, so the row of entry 11 is still the
  // nearest and is the one measured.
  EXPECT_NEAR(60 * (1 - std::pow(0.8f, 7.0f)), centred, 0.5f);

  wheel->OnBeginDrag({0, 0});
  EXPECT_FALSE(wheel->IsSliding());
  EXPECT_TRUE(wheel->IsDragging());
  // 60 frames would be enough for the interrupted slide to finish, so an unchanged count shows
  // that it was dropped.
  for (int i = 0; i < 60; ++i) engine.Frame();
  EXPECT_EQ(completions, 1);
  wheel->OnEndDrag({0, 0});
  Settle();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(wheel->GetCurrentSelecedIndex(), 11);
  EXPECT_EQ(wheel->GetSelectedCircularScrollItem().y, 0);
}

TEST_F(WheelFixture, DayListsGrowAndShrinkAroundTheCentre) {
  wheel->Init(1, 28, 27);
  // The row under 28 showed 1, because the list looped there; it must now show 29.
  wheel->AddingScrollItem(3);
  EXPECT_EQ(wheel->listContent.back(), "31");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"27", "28", "29"}));
  wheel->Init(1, 31, 30);
  wheel->RemoveScrollItem(1);
  EXPECT_EQ(wheel->getListLength(), 30);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"29", "30", "1"}));
}

TEST_F(WheelFixture, RowsAreDrawnThroughAList) {
  List list("Wheel");
  wheel->BindList(&list);
  wheel->Init(1, 12, 0);
  ASSERT_EQ(list.Count(), 3);
  // List rows follow the ring's order, which matches the order on screen only until a row wraps:
  // row 1 is the middle one just after Init.
  EXPECT_EQ(list.Row(1).Find<Text>("label")->Value(), "1");
  EXPECT_EQ(list.Row(0).Find<Text>("label")->Value(), "12");
  EXPECT_EQ(list.Row(0).Find<Slider>("offset")->Value(), 1);
  EXPECT_EQ(list.Row(1).Find<Text>("label")->Tint(), wheel->SelectionColor);
}

struct DatePickerFixture : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
  DateSelectionScreenController* screen = nullptr;
  int dismissed = 0;

  void Open(CalenderDate today) {
    clock->SetNow(static_cast<double>(calendar::DaysFromCivil(today)) * 86400 + 36000);
    // The clock goes in before the screen is made, and its time lies 36000 seconds into the day
    // chosen as today.
    engine.SetService<WallClockPort>(clock);
    screen = &engine.LoadSceneNow("Menu").Create("picker").Add<DateSelectionScreenController>();
    screen->ScreenDismissed.Subscribe(
        [this](ScreenControllerBase&, const ScreenDismissedEventArgs&) { ++dismissed; });
    screen->Show();
  }
  /// Turns a wheel by whole rows through its drag area, as a finger does, and lets it rest.
  void Turn(const std::string& name, int rows) {
    auto* drag = screen->Widgets().Find<DragArea>(name + "Drag");
    drag->BeginDrag({0, 0});
    // 150 is the default height of one row, and a positive step brings later entries to the
    // centre.
    for (int i = 1; i <= std::abs(rows); ++i) drag->Drag({0, 0}, {0, rows > 0 ? 150.0f : -150.0f});
    // A last step of zero leaves no speed at the release, so the wheel rests on the row it was
    // turned to.
    drag->Drag({0, 0}, {0, 0});
    drag->EndDrag({0, 0});
    for (int i = 0; i < 200 && screen->Wheels().AnyMoving(); ++i) engine.Frame();
  }
};

TEST_F(DatePickerFixture, TheDayWheelFollowsTheMonthAndTheYear) {
  Open({2026, 3, 31});
  Turn("Month", 1);  // April
  EXPECT_EQ(screen->Wheels().Days().getListLength(), 30);
  EXPECT_EQ(screen->GetCalenderDate(), (CalenderDate{2026, 4, 30}));

  Turn("Year", 2);    // 2028, a leap year
  Turn("Month", -2);  // February
  EXPECT_EQ(screen->Wheels().Days().getListLength(), 29);
  EXPECT_EQ(screen->GetCalenderDate(), (CalenderDate{2028, 2, 29}));
  // From 29 February 2028 only the year changes, and the day list still has to shrink to 28.
  Turn("Year", 1);
  EXPECT_EQ(screen->GetCalenderDate(), (CalenderDate{2029, 2, 28}));
}

TEST_F(DatePickerFixture, AMouseWheelTurnsByWholeRowsAndTheDayStaysValid) {
  Open({2026, 1, 31});
  auto* month = screen->Widgets().Find<DragArea>("MonthDrag");
  EXPECT_EQ(month->Span().y, screen->Wheels().Month().canvasHeight);  // the rows follow the finger
  month->Scroll(-1);                                                  // towards the user: the next month
  for (int i = 0; i < 3; ++i) engine.Frame();
  // After three frames 76.8 of the first 150 units are left. Two more rows make the slide 376.8,
  // which ends exactly three rows on from January, in April.
  month->Scroll(-2);  // notches that come while it turns add up
  for (int i = 0; i < 200 && screen->Wheels().AnyMoving(); ++i) engine.Frame();
  EXPECT_EQ(screen->GetCalenderDate(), (CalenderDate{2026, 4, 30}));
  EXPECT_EQ(screen->Wheels().Days().getListLength(), 30);
  month->Scroll(2);  // away: back to February, the day shortened again
  for (int i = 0; i < 200 && screen->Wheels().AnyMoving(); ++i) engine.Frame();
  EXPECT_EQ(screen->GetCalenderDate(), (CalenderDate{2026, 2, 28}));

  // A wheel under the finger ignores the mouse wheel.
  month->BeginDrag({0, 0});
  month->Scroll(-5);
  month->EndDrag({0, 0});
  for (int i = 0; i < 200 && screen->Wheels().AnyMoving(); ++i) engine.Frame();
  EXPECT_EQ(screen->GetCalenderDate().Month, 2);
}

TEST_F(DatePickerFixture, YearsRunFromNowOnAndLoop) {
  Open({2026, 6, 15});
  auto& years = screen->Wheels().Year();
  EXPECT_EQ(years.listContent.front(), "2026");
  EXPECT_EQ(years.listContent.back(), "2031");
  // The list has six years, so six rows are one full round.
  Turn("Year", 6);
  EXPECT_EQ(screen->GetCalenderDate().Year, 2026);
}

TEST_F(DatePickerFixture, SetWaitsForTheWheelsAndBackNeverAnswers) {
  Open({2026, 6, 15});
  std::vector<CalenderDate> answers;
  screen->Init([&](const CalenderDate& d) { answers.push_back(d); });
  auto* drag = screen->Widgets().Find<DragArea>("DayDrag");
  drag->BeginDrag({0, 0});
  drag->Drag({0, 0}, {0, 150});
  drag->Drag({0, 0}, {0, 0});
  drag->EndDrag({0, 0});
  // A click during the slide must neither answer nor close the screen, since the day is not
  // settled yet.
  screen->Widgets().Find<Button>("SetButton")->Click();  // still easing to rest
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dismissed, 0);
  for (int i = 0; i < 60; ++i) engine.Frame();
  screen->Widgets().Find<Button>("SetButton")->Click();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (CalenderDate{2026, 6, 16}));
  EXPECT_EQ(dismissed, 1);

  // The second screen shares the fixture's counters, which stand at 1: Back raises the dismissals
  // to 2 and leaves the answers alone.
  Open({2026, 6, 15});
  screen->Init([&](const CalenderDate& d) { answers.push_back(d); });
  screen->Widgets().Find<Button>("BackButton")->Click();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(dismissed, 2);
}

TEST(Calendar, MonthsClampAndDaysCount) {
  EXPECT_EQ(calendar::AddMonths({2026, 1, 31}, 1), (CalenderDate{2026, 2, 28}));
  EXPECT_EQ(calendar::AddMonths({2024, 1, 31}, 1), (CalenderDate{2024, 2, 29}));
  EXPECT_EQ(calendar::AddMonths({2026, 12, 15}, 1), (CalenderDate{2027, 1, 15}));
  // Century years are leap years only when 400 divides them, so 1900 has 28 days in February and
  // 2000 has 29.
  EXPECT_EQ(calendar::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(calendar::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(calendar::CivilFromDays(calendar::DaysFromCivil({1, 1, 1})), (CalenderDate{1, 1, 1}));
  EXPECT_EQ(calendar::AddDays({2026, 12, 31}, 1), (CalenderDate{2027, 1, 1}));
  CalenderDate parsed;
  EXPECT_TRUE(calendar::Parse("1990-03-07T00:00:00", parsed));
  EXPECT_EQ(parsed, (CalenderDate{1990, 3, 7}));
  // A well-formed text is refused too when its month lacks the day.
  EXPECT_FALSE(calendar::Parse("2026-02-31", parsed));
  EXPECT_FALSE(calendar::Parse("March 7", parsed));
}

}  // namespace
}  // namespace corvane
