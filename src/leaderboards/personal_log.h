#pragma once

#include "accounts/account_screen.h"
#include "leaderboards/workout_log.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane {

/// The personal log: the user's own figures and every workout, sortable, with swipe-to-delete. The menu
/// log covers all games; the after-game logs (landscape and portrait) the game just played.
class PersonalLogScreenController : public AccountScreen {
 public:
  explicit PersonalLogScreenController(GameScreen screen = GameScreen::PersonalLogScreen) : screen_(screen) {}
  GameScreen GetScreenType() const override { return screen_; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void SortToggleSelected();
  WorkoutLog& Log() { return *log_; }
  /// "05m 09s", "01h 02m 05s", "01d 02h 00m 10s": every figure with two digits.
  static std::string HeaderDuration(long long seconds);

 private:
  bool ForGame() const { return screen_ != GameScreen::PersonalLogScreen; }
  int GameId() const;
  void StatsArrived(const std::string& text);
  void FetchWorkouts();
  WorkoutLog::Order CurrentOrder() const;

  GameScreen screen_;
  std::unique_ptr<WorkoutLog> log_;
  ToggleGroup sortGroup_;
  Toggle *dateToggle = nullptr, *scoreToggle = nullptr, *timeToggle = nullptr, *gameToggle = nullptr;
  Text *userNameText = nullptr, *bestScoreText = nullptr, *rankText = nullptr,
       *totalPointsEarnedText = nullptr, *totalWorkOutText = nullptr, *bestScoreTime = nullptr,
       *bestConscutiveWork = nullptr, *currentConscutiveWork = nullptr, *gameNameText = nullptr;
  Image *flagImage = nullptr, *profilePic = nullptr, *BestScoreGame = nullptr, *BestTimeGame = nullptr;
};

/// The my-performance menu: the user's week at a glance (minutes a day, streak, totals, rank and best
/// game) over the two ways on, the personal log and the per-game board. A user with no workout yet is
/// shown the way to a first game instead of a row of zeros.
class MyPerfomanceScreenController : public AccountScreen {
 public:
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
  GameScreen GetScreenType() const override { return GameScreen::MyPerfomance; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  /// "1 day", "4 days"; a missing or broken count reads as none.
  static std::string Days(std::string_view count);
  /// "#12", or a word where the service gives no rank.
  static std::string RankText(int rank);

 private:
  void FetchStats();
  void StatsArrived(const std::string& text);
  void ShowWeek(const std::vector<WeekSummary>& week);
  Widget& Panel(const char* name, bool visible);

  Widget *loading_ = nullptr, *stats_ = nullptr, *empty_ = nullptr, *failed_ = nullptr;
  std::array<Image*, 7> weekBars_{};
};

}  // namespace corvane
