/*
 * Fills leaderboard rows and the signed-in user's identity texts from reply records and sign-up
 * data. LeaderboardRow creates a row's widgets in its constructor and writes them in Init; the
 * overload that takes an owner also loads another user's photo. UserStats converts its own record
 * and goes through the same Init, then replaces the two texts it formats differently. AddUserRow
 * builds a simpler row straight into a list.
 */
#include "leaderboards/leaderboard_row.h"

#include "accounts/profile_photo.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "engine/scene/object.h"
#include "leaderboards/leaderboard_texts.h"
#include "leaderboards/row_photo.h"

#include <fmt/format.h>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace corvane {

using namespace leaderboard_texts;

namespace {
// An age of 150 is still printed; from 151 on, FillOwnIdentity shows "-" instead.
constexpr int kOldestOwnAgeShown = 150;
// Country code that stands for no country: the flag is hidden for it.
constexpr std::string_view kNoCountry = "ZZ";
}  // namespace

LeaderboardRow::LeaderboardRow(WidgetSet& set, std::function<void()> badgeInfo,
                               std::function<void()> streakInfo)
    : positionText(set.Add<Text>("positionText")),
      nameText(set.Add<Text>("nameText")),
      ageText(set.Add<Text>("ageText")),
      timeText(set.Add<Text>("timeText")),
      scoreText(set.Add<Text>("scoreText")),
      badgeText(set.Add<Text>("badgeText")),
      streakText(set.Add<Text>("streakText")),
      photoImage(set.Add<Image>("photoImage")),
      flagImage(set.Add<Image>("flagImage")),
      badgeButton(set.Add<Button>("badgeButton")),
      streakButton(set.Add<Button>("streakButton")) {
  badgeButton.SetText("Badges");
  streakButton.SetText("Streak");
  badgeButton.Clicked.Subscribe(std::move(badgeInfo));
  streakButton.Clicked.Subscribe(std::move(streakInfo));
}

std::function<void()> LeaderboardRow::InfoScreenWith(std::string_view text) {
  return [text] {
    ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::InfoScreen,
                                                                  std::any(std::string(text)));
  };
}

std::string_view LeaderboardRow::BadgeInfoText() { return Corvane2ReWriteMessages::BadgeInfo; }
std::string_view LeaderboardRow::StreakInfoText() { return Corvane2ReWriteMessages::StreakInfo; }

// Accepts exactly two letters and lowers them: "DE" gives "ui/countryselectionscreen:flag-de",
// while "DEU" or "D1" gives an empty source. The casts to unsigned char are needed because the
// character functions are undefined for negative values.
std::string FlagSource(const std::string& code) {
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1])))
    return {};
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "ui/countryselectionscreen:flag-" + lower;
}

// Fills the row first, then requests a photo only for a different user with a known unique id;
// otherwise the local photo set by the other Init stays. The weak pointer does not keep the row
// alive while the photo loads.
void LeaderboardRow::Init(Component& owner, std::weak_ptr<WidgetSet> row, const GlobalLeaderBoardInfo& info,
                          int index) {
  Init(owner.GetEngine(), info, index);
  const std::string unique = info.UserUniqueId.value_or("");
  if (!unique.empty() && unique != GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or(""))
    LoadRowPhoto(owner, std::move(row), "photoImage", unique);
}

// Turns a reply's seconds text into whole seconds. Text that is empty, negative, not finite or
// followed by other characters gives 0, so "12s" counts as 0.
long long WholeSeconds(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0) return 0;
  // Rounds to milliseconds, then drops the fraction: "12.9" becomes 12900 and gives 12, while
  // "59.9996" becomes 60000 and gives 60. A value just under a whole second through floating-point
  // error is thus not cut down by one.
  return std::llround(seconds * 1000) / 1000;
}

void AddUserRow(List& group, const LeaderboardItemData& data, const std::string& rank,
                const std::string& myUniqueId) {
  WidgetSet& row = group.AddRow();
  row.Add<Text>("userName").SetText(data.UserName.value_or(""));
  row.Add<Text>("userRank").SetText(rank);
  row.Add<Text>("userTime").SetText(SpelledDuration(WholeSeconds(data.Time.value_or(""))));
  row.Add<Text>("userScore").SetText(std::to_string(data.Score));
  row.Add<Image>("photo");
  // Marks the user's own row by comparing the given id with the row's UserId. An empty id marks
  // nobody, or rows without an id would all match.
  row.Add<Widget>("isMe").SetVisible(!myUniqueId.empty() && data.UserId.value_or("") == myUniqueId);
}

void LeaderboardRow::Init(Engine& engine, const GlobalLeaderBoardInfo& info, int index) {
  const SignUpInfo& me = GameState::GetSharedInstance().SignUpInfo;
  const std::string unique = info.UserUniqueId.value_or("");
  if (unique.empty() || unique == me.UniqueID.value_or(""))
    photoImage.SetSource(profile_photo::LocalSource(engine));
  // Index 0 stands for no position and shows "-"; index 3 shows "3.".
  positionText.SetText(index == 0 ? "-" : fmt::format("{}.", index));
  nameText.SetText(info.FirstName.value_or("") + " " + info.LastName.value_or(""));
  ageText.SetText(GenderAndAge(info.GenderType, info.Age));
  timeText.SetText(SpelledDuration(info.Time));
  scoreText.SetText(std::to_string(info.Score));
  const std::string country = info.CountryCode.value_or("");
  flagImage.SetVisible(country != kNoCountry);
  if (country != kNoCountry) flagImage.SetSource(FlagSource(country));
  badgeText.SetText(
      CorvaneHelper::CheckBadgeStatus(static_cast<float>(WholeNumber(info.Badges.value_or("")))));
  streakText.SetText(info.Streaks.value_or(""));
}

// Copies the record into the type LeaderboardRow takes, so both kinds of row share one filling
// routine.
void UserStats::Init(Engine& engine, const UserStatsInfo& info, int index) {
  GlobalLeaderBoardInfo row;
  row.FirstName = info.FirstName;
  row.LastName = info.LastName;
  row.Age = info.Age;
  row.Time = info.Time;
  row.GenderType = info.GenderType;
  row.Score = info.Score;
  row.Photo = info.Photo;
  row.CountryCode = info.CountryCode;
  row.Created = info.Created;
  row.Days = info.Days;
  row.GameType = info.GameType;
  row.Streaks = info.Streaks;
  row.Badges = info.Badges;
  row_.Init(engine, row, index);  // no unique id: the signed-in user's own photo
  // Has to follow Init, which writes both texts in its own format; here index 0 shows "0." and the
  // time is in clock form.
  row_.positionText.SetText(fmt::format("{}.", index));
  row_.timeText.SetText(ClockText(info.Time));
}

// Negative input counts as 0. Below an hour the result is minutes and padded seconds, so 125 gives
// "2:05"; from 3600 on, the hours are put in front.
std::string UserStats::ClockText(long long seconds) {
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  if (hours > 0) return fmt::format("{}:{}:{:02}", hours, minutes, rest);
  return fmt::format("{}:{:02}", minutes, rest);
}

void UserStats::ShowBadgeInfo() {
  MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::BadgeInfo), MessageScreenType::OK,
                                 "Information");
}

void UserStats::ShowStreatInfo() {
  MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::StreakInfo), MessageScreenType::OK,
                                 "Information");
}

// Without a date of birth the age is taken as 0 and printed as such.
void FillOwnIdentity(Engine& engine, Text& name, Text& genderAge, Image& flag) {
  const SignUpInfo& me = GameState::GetSharedInstance().SignUpInfo;
  name.SetText(me.FirstName.value_or("") + " " + me.LastName.value_or(""));
  const int age =
      me.DateOfBirth.IsGiven()
          ? CorvaneHelper::CalculateAge(engine, me.DateOfBirth.year, me.DateOfBirth.month, me.DateOfBirth.day)
          : 0;
  genderAge.SetText(GenderWord(me.GenderType) + ", " +
                    (age > kOldestOwnAgeShown ? "-" : std::to_string(age)));
  // With no country in the sign-up data, the flag keeps whatever state it had.
  if (!me.Country) return;
  flag.SetVisible(me.Country->CountryCode != kNoCountry);
  if (me.Country->CountryCode != kNoCountry) flag.SetSource(FlagSource(me.Country->CountryCode));
}

}  // namespace corvane
