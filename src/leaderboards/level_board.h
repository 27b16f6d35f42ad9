#pragma once

#include "accounts/account_screen.h"
#include "core/busy_hold.h"
#include "core/ids.h"
#include "records/stored_records.h"
#include "webservice/reply_records.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Component;
class Engine;

/// One user on a level game's board: name, gender and age, the highest level won, flag and photo. The
/// widgets live in a list row so that the board, the own row and any other level board draw them alike.
class BaselineLeaderboardItem {
 public:
  /// Adds the row's widgets to `set`: "nameText", "ageText", "levelText", "photoImage", "flagImage" and
  /// "layout", whose width the layout reads.
  explicit BaselineLeaderboardItem(WidgetSet& set);
  /// Fills the row; `index` is its place from 1 (the row shows no place). A row of another user fetches
  /// that user's photo by unique id; a row without one keeps the default picture.
  void Init(Component& owner, std::weak_ptr<WidgetSet> row, const BaselineLeaderboradInfo& info, int index);
  /// The signed-in user's own row: the same texts, and always the user's own photo.
  void InitOwn(Engine& engine, const BaselineLeaderboradInfo& info);

  /// "Female  34 yrs", "-  -" for no gender and an age above 100.
  static std::string AgeText(Gender gender, int age);
  /// The row's width in pixels: the screen's less 100, or half of it less 100 in landscape.
  static float PreferredWidth(const Engine& engine);

  Text &nameText, &ageText, &levelText;
  Image &photoImage, &flagImage;
  Box& layout;

 private:
  void Fill(const Engine& engine, const BaselineLeaderboradInfo& info);
};

/// One recent level result of the signed-in user, as the service lists it.
struct BaselineRecentScoreinfo {
  std::string Date, Status, Level, Duration;
};

/// A history row: the date ("MM/dd/yy"), "Achieved" or the time reached against the level's target
/// ("01:35/03:15"), and the level.
class BaslineRecentScore {
 public:
  explicit BaslineRecentScore(WidgetSet& set);
  /// Fills the row for the level game `game` (17 or 25).
  void Init(const BaselineRecentScoreinfo& info, int game);

  /// "MM/dd/yy" of a date and time text; "" when the text is no date.
  static std::string DateText(const std::string& text);
  /// The result column: "Achieved", the time against the target, or "" when the time cannot be read or
  /// the level has no target in the game.
  static std::string StatusText(const BaselineRecentScoreinfo& info, int game);
  /// The target after the slash for a level ("/03:15"); "" where the game has none.
  static std::string Target(int game, const std::string& level);

  Text &Datetxt, &Status, &Level;
};

/// Whole seconds of a duration text: the whole part of a decimal number ("95.8" gives 95); none for a
/// text that is not a number of seconds.
std::optional<long long> DurationSeconds(const std::string& text);

/// The board of a level game (the baseline game on screen 124, the slicing game on 88): every user by the
/// highest level won, the user's own level in a row of its own, and the user's recent level results.
/// The three lists are asked for at once when the screen opens; the filter screen narrows the board.
class LevelLeaderboardScreenController : public AccountScreen {
 public:
  explicit LevelLeaderboardScreenController(GameScreen screen) : screen_(screen) {}

  GameScreen GetScreenType() const override { return screen_; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  /// The board for a filter (empty texts: everyone), the filler row after its last row.
  void LoadLeaderboardData(const std::string& country, const std::string& age, const std::string& gender,
                           int gameid);
  void LoadUserData();
  void GetRecentExcires();
  void FilterSelected();
  /// Empties the board (the filler too); the own row stays.
  void ClearList();

  List& Board() const { return *contentGameObject; }
  List& History() const { return *recentScoreholder; }
  /// The own row's widgets.
  WidgetSet& OwnRow() const { return own_->Row(0); }
  const GlobalLeaderBoardSettingsInfo& Filter() const { return *filter_; }

 private:
  void ShowFailure(const WebServiceResponseEventArgs& reply, std::string_view refusal = {});

  GameScreen screen_;
  int game_ = 17;
  List *contentGameObject = nullptr, *recentScoreholder = nullptr, *own_ = nullptr;
  // The own row's widgets, made once: the layout draws them from the start, and replies fill them.
  std::optional<BaselineLeaderboardItem> ownItem_;
  Text* emptyText = nullptr;
  std::shared_ptr<GlobalLeaderBoardSettingsInfo> filter_ = std::make_shared<GlobalLeaderBoardSettingsInfo>();
  // Each list holds the busy indicator until its own reply comes; a board closed earlier lets go.
  BusyHold boardBusy_, ownBusy_, historyBusy_;
  // Replies to a board asked for before the latest filter are dropped.
  int boardSerial_ = 0;
};

/// Opens a level game's board over the current screen when the phone is online; offline it does
/// nothing and says so by returning false.
bool OpenLevelLeaderboard(GameScreen screen);

}  // namespace corvane
