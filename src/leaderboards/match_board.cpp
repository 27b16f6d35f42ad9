/*
 * Shows the match board and makes sure the signed-in user is on it. LoadLeaderboardData clears the
 * list and asks for the board; ListArrived then looks for the user by UserId and, when there is no
 * match, has LoadUserData fetch the figures for an extra row at the end. Both requests carry
 * loadSerial_, so a reply that belongs to an earlier load adds nothing. A spacer row goes in after
 * the last user row, by whichever of the two paths completes the list.
 */
#include "leaderboards/match_board.h"

#include "accounts/profile_photo.h"
#include "core/corvane_helper.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/leaderboard_texts.h"
#include "leaderboards/row_photo.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

namespace corvane {

using namespace leaderboard_texts;

namespace {
constexpr std::string_view kNoCountry = "ZZ";

// True for "" as well, because all_of holds for an empty range. The unsigned char parameter keeps
// isspace within its defined input.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

AHMLeaderboardItem::AHMLeaderboardItem(WidgetSet& set)
    : nameText(set.Add<Text>("nameText")),
      ageText(set.Add<Text>("ageText")),
      winText(set.Add<Text>("winText")),
      lossText(set.Add<Text>("lossText")),
      photoImage(set.Add<Image>("photoImage")),
      flagImage(set.Add<Image>("flagImage")),
      isMe(set.Add<corvane::Widget>("isMe")),
      spacer(set.Add<corvane::Widget>("spacer")) {
  // Every row carries this widget, and IsSpacer goes by its visibility, so it must start hidden or
  // ordinary rows would count as spacers.
  spacer.SetVisible(false);
}

std::string AHMLeaderboardItem::AgeText(Gender gender, int age) { return GenderAndAge(gender, age); }

void AHMLeaderboardItem::Init(Component& owner, std::weak_ptr<WidgetSet> row, const AHMLeaderboradInfo& info,
                              bool own) {
  const std::string unique = info.UserUniqueId.value_or("");
  const std::string mine = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  isMe.SetVisible(own);
  // An own row with a blank id, such as the one LoadUserData builds, uses the local photo. An own
  // row whose id differs from the stored one is fetched like anyone else's.
  if (own && (Blank(unique) || unique == mine))
    photoImage.SetSource(profile_photo::LocalSource(owner.GetEngine()));
  else if (!Blank(unique))
    LoadRowPhoto(owner, std::move(row), "photoImage", unique);
  winText.SetText(info.WinCount.value_or("0"));
  lossText.SetText(info.LossCount.value_or("0"));
  nameText.SetText(info.FirstName.value_or("") + " " + info.LastName.value_or(""));
  ageText.SetText(AgeText(info.GenderType, info.Age));
  // A missing country is treated as "ZZ", so the flag is hidden.
  const std::string country = info.CountryCode.value_or(std::string(kNoCountry));
  flagImage.SetVisible(country != kNoCountry);
  if (country != kNoCountry) flagImage.SetSource(FlagSource(country));
}

void AHMLeaderboard::Awake() {
  SetLayout("leaderboards/MatchBoard");
  rows_ = &Widgets().Add<List>("rows");
  info_ = &AddText("info", "No matches played yet. Win one to lead the board.");
  info_->SetVisible(false);
  AddButton("FilterButton", "Filter", [this] { FilterSelected(); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

void AHMLeaderboard::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  *_globalLeaderBoardSettingsInfo = StoredLeaderboardFilter(GetEngine());
  // The first load is unfiltered, whatever filter is stored.
  LoadLeaderboardData("", "", "", Game());
}

int AHMLeaderboard::Game() const { return static_cast<int>(State().CurrenPremiumGameType); }

// A row without a spacer widget also gives false.
bool AHMLeaderboard::IsSpacer(const WidgetSet& row) {
  const auto* spacer = row.Find<corvane::Widget>("spacer");
  return spacer && spacer->Visible();
}

void AHMLeaderboard::LoadLeaderboardData(const std::string& country, const std::string& age,
                                         const std::string& gender, int gameid) {
  // Each load replaces the list, so callers can ask again without clearing it themselves.
  if (rows_->Count() > 0) ClearList();
  info_->SetVisible(false);
  const int serial = ++loadSerial_;
  // The hold travels inside the callback instead of a member, so each request lets go of its own,
  // including one whose reply is then dropped as outdated.
  BusyHold busy = HoldBusy();
  Web().GetAHMBasedGameLeaderboard(country, age, gender, gameid,
                                   Reply([this, busy, serial](const WebServiceResponseEventArgs& r) mutable {
                                     // Down on every reply, whatever it says.
                                     busy.Release();
                                     if (serial != loadSerial_) return;
                                     const ReplyVerdict verdict = ReplyVerdict::Of(r);
                                     if (!verdict.Ok()) return ShowFailure(verdict);
                                     // A successful reply without text leaves the cleared list
                                     // empty and the message hidden.
                                     if (!verdict.text.empty()) ListArrived(verdict.text);
                                   }));
}

void AHMLeaderboard::ListArrived(const std::string& text) {
  const std::vector<AHMLeaderboradInfo> list = JsonParser::GetAHMLineBoardInfoList(text);
  const std::string me = State().SignUpInfo.UserId.value_or("");
  auto own = std::find_if(list.begin(), list.end(), [&](const AHMLeaderboradInfo& r) {
    // The test for an empty own id matters: a listed user without an id also reads as "", and
    // would otherwise be marked as the signed-in user.
    return !me.empty() && r.UserId.value_or("") == me;
  });
  info_->SetVisible(list.empty());
  // Here the spacer is left to LoadUserData, which adds it after the own row; adding it in this
  // method too would put a gap in the middle of the list.
  if (own == list.end()) LoadUserData();
  // Only the first match is marked as own. Without a match `own` is the end iterator, which `it`
  // never equals inside the loop.
  for (auto it = list.begin(); it != list.end(); ++it) AddRow(*it, it == own);
  if (own != list.end()) AddSpacer();
}

void AHMLeaderboard::LoadUserData() {
  // Reads the serial without raising it, since this request belongs to the board already shown. A
  // reload in the meantime raises it, and the own row is not added to the wrong list.
  const int serial = loadSerial_;
  Web().GetAHMLeaderboardUserStatus(
      State().AccessToken, "", "", "", Game(), Reply([this, serial](const WebServiceResponseEventArgs& r) {
        if (serial != loadSerial_) return;
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        if (verdict.text.empty()) return;
        const AHMLeaderboradInfo stats = JsonParser::GetAHMUserStats(verdict.text);
        const SignUpInfo& me = State().SignUpInfo;
        // UserUniqueId stays unset on purpose of the photo choice in Init: a blank id on an own
        // row selects the local picture.
        AHMLeaderboradInfo row;
        row.WinCount = stats.WinCount;
        row.LossCount = stats.LossCount;
        row.FirstName = me.FirstName;
        row.LastName = me.LastName;
        row.GenderType = me.GenderType;
        // An age of 0 is displayed as "-", the form for a user who gave no date of birth.
        row.Age = me.DateOfBirth.IsGiven()
                      ? CorvaneHelper::CalculateAge(GetEngine(), me.DateOfBirth.year, me.DateOfBirth.month,
                                                    me.DateOfBirth.day)
                      : 0;
        if (me.Country) row.CountryCode = me.Country->CountryCode;
        // An empty board had switched the message on, and the row added next makes it untrue.
        info_->SetVisible(false);
        AddRow(row, true);
        AddSpacer();
      }));
}

void AHMLeaderboard::AddRow(const AHMLeaderboradInfo& info, bool own) {
  // The handle is for the row just added. This relies on C++17, which evaluates the object before
  // the call's arguments, so Count already includes the new row.
  AHMLeaderboardItem(rows_->AddRow()).Init(*this, rows_->RowHandle(rows_->Count() - 1), info, own);
}

// The spacer is a full row with unfilled widgets, so it counts in Rows().Count(); IsSpacer tells
// it apart from a user.
void AHMLeaderboard::AddSpacer() { AHMLeaderboardItem(rows_->AddRow()).spacer.SetVisible(true); }

void AHMLeaderboard::FilterSelected() {
  Handle<AHMLeaderboard> self = GetHandle<AHMLeaderboard>();
  Navigator().NavigateModal(GameScreen::BaselineLeaderboardScreenSettings,
                            std::any(_globalLeaderBoardSettingsInfo), [self](Object& screen) {
                              if (auto* filter = screen.Get<GlobalLeaderBoardSettingsScreenController>())
                                filter->Init([self](const GlobalLeaderBoardSettingsInfo& record) {
                                  // The filter can be saved after this board has closed, and then
                                  // there is nothing left to update.
                                  if (!self) return;
                                  *self->_globalLeaderBoardSettingsInfo = record;
                                  self->ClearList();
                                  self->LoadLeaderboardData(record.Country, record.Age, record.Gender,
                                                            self->Game());
                                });
                            });
}

}  // namespace corvane
