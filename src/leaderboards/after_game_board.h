#pragma once

#include "leaderboards/leaderboard_row.h"
#include "minigame/game_over.h"
#include "webservice/reply_records.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Engine;

/// One row of the recent or best scores on the game-over screen: "score", "Time" and "Date". The level
/// games show the level played and "Achieved" or the time reached against the level's target.
class RecenetScores {
 public:
  /// Fills `row` for the game being played (`game`, 0 for a mix).
  static void Init(WidgetSet& row, const RecentScoreInfo& score, int game);
  /// "MM-dd-yyyy" of a date and time text; "" when it is not one.
  static std::string FormateDate(const std::string& text);
  /// "00:01:23", or "1.02:03:04" from a day on.
  static std::string StandardDuration(long long seconds);
  /// The target time text after a level game's time ("/01:30"), or none (game 25 outside its levels).
  static std::optional<std::string> LevelTarget(int game, const std::string& level);
};

/// The board of the game just played inside the game-over screen: this month's leaders and all-time
/// leaders in two tabs, each fetched once, and the user's own row under them for the tab on show.
/// Replies go to the tab that asked, whichever is on show when they come; each tab keeps its own row.
class GlobalLeaderBoardScreenGameOverController : public GameOverLeaderboardPanel {
 public:
  enum Tab { Month = 0, All = 1 };
  static constexpr const char* kMonthly = "monthly";
  static constexpr const char* kAll = "all";

  void Attach(WidgetSet& widgets) override;
  void ShowLeaderboradData(const GameOverInfo& info) override;
  void InitRecentScore(WidgetSet& row, const RecentScoreInfo& score) override;

  void MonthSelected(bool on);
  void AllSelected(bool on);
  /// Brings the list's busy sign up to date with the tab on show.
  void GetGlobalLeaderBoardListForllInTimeFrame();

  Tab CurrentTab() const { return current_; }
  List& Content(Tab tab) const { return *tabs_[tab].content; }
  /// The own record of a tab, once it has arrived.
  const std::optional<GlobalLeaderboardUserStatsInfo>& OwnRecord(Tab tab) const { return tabs_[tab].own; }

 private:
  struct TabState {
    const char* filter = kMonthly;
    List* content = nullptr;
    bool arrived = false;  // the list came; it is never fetched again
    bool asked = false;    // the list is on its way
    bool ownAsked = false;
    std::optional<GlobalLeaderboardUserStatsInfo> own;
  };
  static bool Online();
  void TabChanged(Tab tab, bool on);
  void FetchList(Tab tab);
  void ListArrived(Tab tab, const std::string& text);
  void FetchOwnRow(Tab tab);
  void ShowOwnRow();

  GameOverInfo info_;
  std::string gameId_;
  Tab current_ = Month;
  std::array<TabState, 2> tabs_{};
  ToggleGroup group_;
  Toggle *MonthToggle = nullptr, *AllToggle = nullptr;
  Widget *LoadingObject = nullptr, *preloader = nullptr, *NoRows = nullptr, *Offline = nullptr,
         *OwnListed = nullptr;
  Text *PositionText = nullptr, *NameText = nullptr, *GenderAgeText = nullptr, *TimeText = nullptr,
       *ScoreText = nullptr, *BadgeText = nullptr, *StreakText = nullptr;
  Image *PhotoImage = nullptr, *FlagImage = nullptr;
};

/// The game's monthly leaders, or the leaders around the run's time and score, in one list. Nothing in
/// the app opens it; it is kept for a layout that wants the simpler board.
class GameOverLeaderBoardScreenController : public Component {
 public:
  explicit GameOverLeaderBoardScreenController(List& rows) : rows_(rows) {}
  void ShowLeaderboradData(const GameOverInfo& info);
  /// 1: this month's leaders; 2: the leaders around the run; anything else only clears the list.
  void SelectLeaderboardType(int n);
  void SettingsSelected();
  void GetGlobalLeaderBoardList();
  /// The rows again from the last list that came.
  void UpdateRow();

 private:
  void Fill(const std::string& text, bool filler);
  List& rows_;
  GameOverInfo info_;
  std::string gameId_, filter_ = GlobalLeaderBoardScreenGameOverController::kMonthly;
  std::vector<GlobalLeaderBoardInfo> GlobalLeaderBoardInfoList;
};

/// Registers the after-game board's template, which the game-over screen makes for itself.
[[gnu::cold]] void RegisterAfterGameBoard(Engine& engine);

}  // namespace corvane
