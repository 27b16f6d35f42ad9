#pragma once

#include "accounts/account_screen.h"
#include "leaderboards/filter_screen.h"
#include "webservice/reply_records.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

/// One row of the match board: photo, name, gender and age, flag, and the matches won and lost.
class AHMLeaderboardItem {
 public:
  explicit AHMLeaderboardItem(WidgetSet& set);
  /// Fills the row and, for a row in a list, fetches its photo. The user's own row without a photo id
  /// shows the user's own photo; any other row keeps the default picture until its own arrives.
  void Init(Component& owner, std::weak_ptr<WidgetSet> row, const AHMLeaderboradInfo& info, bool own);
  /// "Female  34 yrs", "-  -" for no gender and an age above 100.
  static std::string AgeText(Gender gender, int age);

  Text &nameText, &ageText, &winText, &lossText;
  Image &photoImage, &flagImage;
  corvane::Widget& isMe;
  corvane::Widget& spacer;  // the gap after the last row, drawn instead of the row
};

/// The board of the online match: users by matches won, as the service ranks them, with the user's own
/// row added when the list lacks it. It is a screen of its own and, inside a match scene, a panel whose
/// result pop-ups call `LoadLeaderboardData` themselves.
class AHMLeaderboard : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::AHMLeaderboard; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  /// Loads and shows the board for these filters ("" = all) and game.
  void LoadLeaderboardData(const std::string& country, const std::string& age, const std::string& gender,
                           int gameid);
  void LoadUserData();
  void ClearList() { rows_->Clear(); }
  void FilterSelected();
  List& Rows() const { return *rows_; }
  /// Whether a row of the list is the spacer after the last one.
  static bool IsSpacer(const WidgetSet& row);

 private:
  void ListArrived(const std::string& text);
  void AddRow(const AHMLeaderboradInfo& info, bool own);
  void AddSpacer();
  int Game() const;

  List* rows_ = nullptr;
  Text* info_ = nullptr;
  int loadSerial_ = 0;
  std::shared_ptr<GlobalLeaderBoardSettingsInfo> _globalLeaderBoardSettingsInfo =
      std::make_shared<GlobalLeaderBoardSettingsInfo>();
};

}  // namespace corvane
