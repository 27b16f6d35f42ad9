#pragma once

#include "accounts/account_screen.h"
#include "leaderboards/workout_log.h"

#include <memory>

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
  /// The menu and portrait logs open the group challenges list (guarded like Back); the landscape log
  /// shows a notice instead.
  void ActiveChallengeSelected();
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

/// The my-performance menu: two ways on, the personal log over all games and the per-game board. Each
/// reports its tap; the board's is guarded so that a second tap before it opens does nothing.
class MyPerfomanceScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::MyPerfomance; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void PersonalLogSelected();
  void GlobalLeaderBoardChallengeSelected();
};

}  // namespace corvane
