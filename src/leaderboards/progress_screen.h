#pragma once

#include "accounts/account_screen.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/plank_calendar.h"
#include "leaderboards/workout_log.h"
#include "records/stored_records.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

/// The user's standing and history: the own leaderboard row, totals, best figures and streaks, today's,
/// this week's and this month's minutes against a daily target of three, today's dial against the best
/// earlier day, the week chart, every workout, and the plank-day calendar.
class ProgressController : public AccountScreen {
 public:
  static constexpr float kDailyTargetMinutes = 3;
  static constexpr int kCollapsedListHeight = 400, kExpandedListHeight = 800;
  static constexpr int kCollapsedRows = 3;
  static constexpr int kTipIndex = 6;
  static constexpr double kSecondsPerMinute = 60;
  static constexpr float kDialRate = 0.5f;  // of the target per second: about 2 s to fill
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

  GameScreen GetScreenType() const override { return GameScreen::Progress; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Start() override;
  void Update() override;

  void ViewMore();
  void TipDoneSelected();
  void EnableCalender();
  void DisableCalender();
  void ShowWeekDetails();
  void ShowMonthDetails();
  void ShowSummeryDetails();
  void SortToggleSelected();

  WorkoutLog& Log() { return *log_; }
  bool DialRunning() const { return dialRunning_; }
  PlankDayCalendar& Calendar() { return *calendar_; }

 private:
  void FetchStats();
  void StatsArrived(const std::string& text);
  void FetchWorkouts();
  void BuildWorkoutList();
  void ShowDial(int todaySeconds);
  void StartDial(int todaySeconds, int best);
  void FetchBestDay(int todaySeconds);
  void ShowWeekChart(const std::vector<WeekSummary>& week);
  void ShowTip();
  void Failed(const WebServiceResponseEventArgs& r);

  std::unique_ptr<LeaderboardRow> userInfo_;
  std::array<Slider*, 3> sliders_{};
  Text *day = nullptr, *week = nullptr, *month = nullptr, *BestTime = nullptr, *TotalTime = nullptr,
       *BestScore = nullptr, *TotalScore = nullptr, *BestStreak = nullptr, *CurrentStreak = nullptr,
       *TotalDays = nullptr, *BestGame = nullptr, *WeekDate = nullptr, *Month = nullptr;
  Text *TodayTime = nullptr, *PreviousBestTime = nullptr, *WorkOutCount = nullptr, *TodayScore = nullptr;
  Image *BestTimeGame = nullptr, *DailProgress = nullptr;
  Widget* Blast = nullptr;
  std::array<Text*, 3> GraphText{};
  Widget* GraphAxis = nullptr;
  std::array<Image*, 7> weekSliders{};
  Widget *WeekObject = nullptr, *MonthObject = nullptr, *SummaryObject = nullptr;
  Button *WeekButton = nullptr, *MonthButton = nullptr, *SummaryButton = nullptr;
  Widget* rectScroll = nullptr;
  List* PersonalLogScroll = nullptr;
  Button* ViewMoreButton = nullptr;
  Widget* WorkoutsLoading = nullptr;
  Widget* calendarObject = nullptr;
  Button *EnableBtn = nullptr, *DisableBtn = nullptr;
  Widget* TipScreenPanel = nullptr;
  Toggle* TipToggle = nullptr;
  std::unique_ptr<PlankDayCalendar> calendar_;

  std::unique_ptr<WorkoutLog> log_;
  bool listExpanded_ = false;
  float dialTarget_ = 0;
  bool dialRunning_ = false;
  bool awaitingQueue_ = false;  // runs kept offline are still being sent; the figures come again after
};

}  // namespace corvane
