#pragma once

#include "accounts/account_screen.h"
#include "leaderboards/leaderboard_row.h"
#include "records/stored_records.h"
#include "webservice/reply_records.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace corvane {

/// All users ranked over today, this week, this month, this year or all time: one list per tab, each
/// fetched once while the screen is open, and the user's own row with rank, time, score, streak and
/// badge level.
class GlobalLeaderBoardScreenController : public AccountScreen {
 public:
  struct Tab {
    const char* toggle;
    const char* label;
    const char* list;
    const char* word;    // sent as "filter_type"
    const char* period;  // sent as "period_type"
  };
  static constexpr std::array<Tab, 5> kTabs = {{{"DayToggle", "Daily", "day", "daily", "1"},
                                                {"WeekToggle", "Weekly", "week", "weekly", "2"},
                                                {"MonthToggle", "Monthly", "month", "monthly", "3"},
                                                {"YearToggle", "Yearly", "year", "yearly", "4"},
                                                {"AllToggle", "All time", "all", "All", "0"}}};

  GameScreen GetScreenType() const override { return GameScreen::GlobalLeaderbordOld; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Start() override;

  void TabToggled(int tab, bool on);
  void SettingsSelected();
  /// Shows the filtered list for the record and the current tab's period.
  void ApplyFilter(const GlobalLeaderBoardSettingsInfo& record);
  List& TabList(int tab) const { return *lists_[static_cast<size_t>(tab)]; }
  int CurrentTab() const { return current_; }

 private:
  void FetchOwnRank(int tab);
  void FillOwnRow(const GlobalLeaderboardUserStatsInfo& record, bool spelledTime);
  void ListArrived(int tab, const std::string& text);

  std::array<List*, 5> lists_{};
  ToggleGroup tabs_;
  std::array<Toggle*, 5> toggles_{};
  Widget *info = nullptr, *loadingObj = nullptr;
  Text *PositionText = nullptr, *NameText = nullptr, *GenderAgeText = nullptr, *TimeText = nullptr,
       *ScoreText = nullptr, *BadgeText = nullptr, *StreakText = nullptr;
  Image *PhotoImage = nullptr, *FlagImage = nullptr;
  int current_ = 0;
  std::map<std::string, GlobalLeaderboardUserStatsInfo> PersonalData;  // by period
  std::shared_ptr<GlobalLeaderBoardSettingsInfo> globalLeaderBoardSettingsInfo =
      std::make_shared<GlobalLeaderBoardSettingsInfo>();
  List* filterd = nullptr;
};

}  // namespace corvane
