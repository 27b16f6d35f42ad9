#pragma once

#include "accounts/account_screen.h"
#include "core/busy_hold.h"
#include "webservice/reply_records.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

/// One card of the per-game board: a game and its best users, and whether the user played it.
struct GameCard {
  int gameID = 0;
  OptText updated_time;
  bool IsPlayed = false;
  std::vector<LeaderboardItemData> UserList;
};

/// The best users of each game over today, this month or all time, one card a game: the games the user
/// played first, then the rest by falling id. Two tabs split the squat games from the others. A server
/// failure offers Retry, which leads to the global board.
class GameWiseLeaderbordScreenController : public AccountScreen {
 public:
  static constexpr double kLoadDelaySeconds = 1;
  enum Period { AllTime = 0, ThisMonth = 1, Today = 2 };

  GameScreen GetScreenType() const override { return GameScreen::GameWiseLeaderboard; }
  void Awake() override;
  void Start() override;

  void SquatSelected(bool on);
  void CorvaneSelected(bool on);
  void PeriodToggled(Period period, bool on);
  void RetryLeaderboard();

  /// The list of cards of a period.
  List& Cards(Period period) const { return *lists_[static_cast<size_t>(period)]; }
  LeaderboardType Tab() const { return leaderboardType; }

  /// The users of one game, best score first; equal scores in the reverse of their reply order.
  static std::vector<LeaderboardItemData> Ranked(std::vector<LeaderboardItemData> users);
  /// The reply's "error" names a failure of the service's stores.
  static bool IsServerFailure(const std::string& text);

 private:
  struct Load {
    int serial;
    LeaderboardType tab;
    Period period;
  };
  void StartLoad();
  Task DelayedLoad(Load load);
  bool Current(const Load& load) const { return load.serial == loadSerial_; }
  void ListArrived(const Load& load, std::vector<GameCard> order, const std::string& text);
  void AddCard(List& list, const GameCard& card, Period cardPeriod);
  void FetchOwnRank(List& list, int cardIndex, int game, Period cardPeriod);
  void ShowServerFailure();

  Period period = Today;
  LeaderboardType leaderboardType = LeaderboardType::Corvane;
  std::array<List*, 3> lists_{};
  ToggleGroup periodGroup_, tabGroup_;
  Toggle *DayToggle = nullptr, *MonthToggle = nullptr, *AllToggle = nullptr, *Squat = nullptr,
         *Corvane = nullptr;
  Widget* InfoMessage = nullptr;
  Button* RetryButton = nullptr;
  int loadSerial_ = 0;
  // Held while a load is on its way; a board closed before its replies come lets go with it.
  BusyHold busy_;
};

}  // namespace corvane
