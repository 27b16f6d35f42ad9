#pragma once

#include "engine/ui/widgets.h"
#include "webservice/reply_records.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class Component;
class Engine;

/// One user on a leaderboard list: position, name, gender and age, time, score, badges, streak, photo and
/// flag. The widgets live in a list row (or any widget set) so that every board draws them alike. The
/// badge and streak buttons explain the two figures; by default they open the information screen.
class LeaderboardRow {
 public:
  /// Adds the row's widgets to `set`.
  explicit LeaderboardRow(WidgetSet& set, std::function<void()> badgeInfo = InfoScreenWith(BadgeInfoText()),
                          std::function<void()> streakInfo = InfoScreenWith(StreakInfoText()));
  /// Fills the row; `index` is its position from 1, 0 for a row without one.
  void Init(Engine& engine, const GlobalLeaderBoardInfo& info, int index);
  /// The same, and another user's photo fetched for the row when it is in a list.
  void Init(Component& owner, std::weak_ptr<WidgetSet> row, const GlobalLeaderBoardInfo& info, int index);

  /// Opens the information screen modally with `text`.
  static std::function<void()> InfoScreenWith(std::string_view text);
  static std::string_view BadgeInfoText();
  static std::string_view StreakInfoText();

  Text &positionText, &nameText, &ageText, &timeText, &scoreText, &badgeText, &streakText;
  Image &photoImage, &flagImage;
  Button &badgeButton, &streakButton;
};

/// A row of the same look filled from the user's own figures: always the user's own photo, the position
/// written also for 0 ("0."), and the time as a clock whose minutes have no leading zero ("1:2:05").
class UserStats {
 public:
  /// Its badge and streak buttons open the message dialog with the figure's explanation.
  explicit UserStats(WidgetSet& set) : row_(set, ShowBadgeInfo, ShowStreatInfo) {}
  void Init(Engine& engine, const UserStatsInfo& info, int index);
  static void ShowBadgeInfo();
  static void ShowStreatInfo();
  /// "1:2:05" for 3725 seconds, "1:05" for 65.
  static std::string ClockText(long long seconds);

 private:
  LeaderboardRow row_;
};

/// The signed-in user's part of an own row: first and last name, "Female, 34" (an age above 150 reads
/// "-"), and the flag, which "ZZ" hides and a user without a country leaves as it was.
void FillOwnIdentity(Engine& engine, Text& name, Text& genderAge, Image& flag);

/// Adds one user's row to a game's card: "userName", "userRank", "userTime", "userScore", the "photo",
/// and "isMe" shown on the signed-in user's own row.
void AddUserRow(List& group, const LeaderboardItemData& data, const std::string& rank,
                const std::string& myUniqueId);
/// Whole seconds of a decimal text: rounded to the millisecond, then the fraction dropped (59.6 gives 59).
long long WholeSeconds(const std::string& text);

/// The flag picture of a two-letter country code; "" for no country.
std::string FlagSource(const std::string& code);

}  // namespace corvane
