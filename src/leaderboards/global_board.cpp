/*
 * Runs the global leaderboard screen: one list per period tab, one shared list for filtered
 * results, and a row for the signed-in user. Switching on a tab shows its list and requests the
 * ranking if that list is still empty. The reply fills the list and takes the user's own figures
 * from it, or asks for them separately when the user is not among the rows. Own figures are kept
 * by period, so coming back to a tab can show them without a new request. Replies may arrive after
 * a tab change, so the period ones touch the shared widgets only if their tab is still current.
 */
#include "leaderboards/global_board.h"

#include "accounts/profile_photo.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/leaderboard_texts.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>
#include <algorithm>

namespace corvane {

using namespace leaderboard_texts;

void GlobalLeaderBoardScreenController::Awake() {
  SetLayout("leaderboards/GlobalBoard");
  for (size_t i = 0; i < kTabs.size(); ++i) {
    lists_[i] = &Widgets().Add<List>(kTabs[i].list);
    lists_[i]->SetVisible(false);
    toggles_[i] = &Widgets().Add<Toggle>(kTabs[i].toggle);
    toggles_[i]->SetText(kTabs[i].label);
    toggles_[i]->SetGroup(&tabs_);
  }
  filterd = &Widgets().Add<List>("filterd");
  filterd->SetVisible(false);
  AddButton("SettingsButton", "Filter", [this] { SettingsSelected(); });
  info = &AddText("info", "Nobody has planked in this period yet. Be the first.");
  info->SetVisible(false);
  loadingObj = &Widgets().Add<Widget>("loadingObj");
  loadingObj->SetVisible(false);
  // Pairs each member pointer's address with its widget name, so one loop creates the texts and
  // stores them. They start as "-" until a reply or a kept record fills the row.
  for (auto [field, name] :
       std::initializer_list<std::pair<Text**, const char*>>{{&PositionText, "PositionText"},
                                                             {&NameText, "NameText"},
                                                             {&GenderAgeText, "GenderAgeText"},
                                                             {&TimeText, "TimeText"},
                                                             {&ScoreText, "ScoreText"},
                                                             {&BadgeText, "BadgeText"},
                                                             {&StreakText, "StreakText"}})
    *field = &AddText(name, "-");
  PhotoImage = &Widgets().Add<Image>("PhotoImage");
  FlagImage = &Widgets().Add<Image>("FlagImage");
  // The returned closure keeps only a view, so the text passed in must outlive the button. The
  // string for the info screen is built at each press.
  auto infoScreen = [](std::string_view text) {
    return [text] { Navigator().NavigateModal(GameScreen::InfoScreen, std::any(std::string(text))); };
  };
  AddButton("BadgeInfoButton", "Badges", infoScreen(Corvane2ReWriteMessages::BadgeInfo));
  AddButton("StreakInfoButton", "Streaks", infoScreen(Corvane2ReWriteMessages::StreakInfo));
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
  // Subscribed last because TabToggled uses the lists, the filtered list, the info text and the
  // own row, which must exist before a toggle can call it.
  for (size_t i = 0; i < kTabs.size(); ++i)
    toggles_[i]->ValueChanged.Subscribe([this, i](bool on) { TabToggled(static_cast<int>(i), on); });
}

void GlobalLeaderBoardScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  *globalLeaderBoardSettingsInfo = StoredLeaderboardFilter(GetEngine());
  current_ = 0;
  PhotoImage->SetSource(profile_photo::LocalSource(GetEngine()));
}

void GlobalLeaderBoardScreenController::Start() {
  // The board opens on the Daily tab, whose handler fetches it.
  if (toggles_[0]->IsOn())
    TabToggled(0, true);
  else
    toggles_[0]->SetIsOn(true);
}

// Runs for the tab switched off as well as the one switched on; the off call only hides its list
// and leaves current_ alone, so the order of the two calls does not matter.
void GlobalLeaderBoardScreenController::TabToggled(int tab, bool on) {
  List& list = TabList(tab);
  if (!on) {
    list.SetVisible(false);
    return;
  }
  // Set before the request goes out, because ListArrived and FetchOwnRank compare their tab with
  // it to decide whether they may touch the shared widgets.
  current_ = tab;
  filterd->SetVisible(false);
  list.SetVisible(true);
  info->SetVisible(false);
  if (auto own = PersonalData.find(kTabs[static_cast<size_t>(tab)].period); own != PersonalData.end())
    FillOwnRow(own->second, false);
  // Rows already present are reused. A tab whose list came back empty, or whose request failed,
  // still counts 0 and is asked for again the next time it is switched on.
  if (list.Count() > 0) return;
  BusyHold busy = HoldBusy();
  // The reply fills the tab it was asked for, whichever is on show when it comes.
  Web().GetAllTimeGlobalLeaderboard(kTabs[static_cast<size_t>(tab)].period,
                                    FormatDateTime(LocalNow(GetEngine())),
                                    Reply([this, tab, busy](const WebServiceResponseEventArgs& r) mutable {
                                      // Released before the verdict is read, so a failed reply
                                      // ends the busy state too.
                                      busy.Release();
                                      const ReplyVerdict verdict = ReplyVerdict::Of(r);
                                      if (!verdict.Ok()) return ShowFailure(verdict);
                                      if (!verdict.text.empty()) ListArrived(tab, verdict.text);
                                    }));
}

// Fills the list of the tab that was asked for, even when hidden, but changes the info text and
// the own row only while that tab is current.
void GlobalLeaderBoardScreenController::ListArrived(int tab, const std::string& text) {
  const std::vector<GlobalLeaderBoardInfo> rows = JsonParser::GetGlobalLeaderBoardInfoList(text);
  List& list = TabList(tab);
  const std::string period = kTabs[static_cast<size_t>(tab)].period;
  if (tab == current_) info->SetVisible(rows.empty());
  const std::string me = State().SignUpInfo.UserId.value_or("");
  auto mine = std::find_if(rows.begin(), rows.end(), [&](const GlobalLeaderBoardInfo& r) {
    // An empty own id matches nobody; without this test, a row that carries no id would be taken
    // for the user.
    return !me.empty() && r.UserId.value_or("") == me;
  });
  if (mine != rows.end()) {
    // A record already kept for the period wins over the new reply, so the own row is built from
    // the list at most once per period.
    if (!PersonalData.contains(period)) {
      GlobalLeaderboardUserStatsInfo own;
      own.score = std::to_string(mine->Score);
      own.time = std::to_string(mine->Time);
      own.current_consecutive_days = mine->Streaks;
      own.total_work_count = mine->Badges;
      // The rank is the place in the reply, counted from 1: a user found at offset 2 gets "3". The
      // reply must therefore come in rank order.
      own.rank = std::to_string(mine - rows.begin() + 1);
      PersonalData[period] = own;
    }
    if (tab == current_) FillOwnRow(PersonalData[period], false);
  } else {
    // The user is not among the rows, so the rank has to come from a request of its own.
    FetchOwnRank(tab);
  }
  // Cleared right before filling, so two replies for the same tab replace each other instead of
  // doubling the rows. In the loop, AddRow runs before RowHandle, which makes Count() - 1 the
  // index of the new row.
  list.Clear();
  int position = 0;
  for (const GlobalLeaderBoardInfo& row : rows)
    LeaderboardRow(list.AddRow()).Init(*this, list.RowHandle(list.Count() - 1), row, ++position);
}

void GlobalLeaderBoardScreenController::FetchOwnRank(int tab) {
  loadingObj->SetVisible(true);
  const std::string period = kTabs[static_cast<size_t>(tab)].period;
  Web().GetAllTimeUserGlobalLeaderboardStats(
      State().AccessToken, period, FormatDateTime(LocalNow(GetEngine())),
      Reply([this, tab, period](const WebServiceResponseEventArgs& r) {
        // Hidden on every answer, so the mark never spins for ever.
        loadingObj->SetVisible(false);
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        if (!PersonalData.contains(period))
          PersonalData[period] = JsonParser::GetGlobalUserStatsInfo(verdict.text);
        // One record per tab: the all-time rank never shows under another tab.
        if (tab == current_) FillOwnRow(PersonalData[period], true);
      }));
}

void GlobalLeaderBoardScreenController::SettingsSelected() {
  Handle<GlobalLeaderBoardScreenController> self = GetHandle<GlobalLeaderBoardScreenController>();
  Navigator().NavigateModal(GameScreen::GlobalLeaderBoardSettingsScreen,
                            std::any(globalLeaderBoardSettingsInfo), [self](Object& screen) {
                              if (auto* filter = screen.Get<GlobalLeaderBoardSettingsScreenController>())
                                filter->Init([self](const GlobalLeaderBoardSettingsInfo& record) {
                                  if (self) self->ApplyFilter(record);
                                });
                            });
}

// Sends two independent requests, one for the filtered rows and one for the user's standing under
// the same filter. The tabs' own lists are only hidden, so their rows are still there when a tab
// is switched on again.
void GlobalLeaderBoardScreenController::ApplyFilter(const GlobalLeaderBoardSettingsInfo& record) {
  *globalLeaderBoardSettingsInfo = record;
  for (List* list : lists_) list->SetVisible(false);
  filterd->SetVisible(true);
  info->SetVisible(false);
  filterd->Clear();
  const Tab& tab = kTabs[static_cast<size_t>(current_)];
  BusyHold busy = HoldBusy();
  Web().GetFilteredLeaderboard(record.Country, record.Age, record.Gender, record.Order, tab.word, tab.period,
                               Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                                 busy.Release();
                                 const ReplyVerdict verdict = ReplyVerdict::Of(r);
                                 if (!verdict.Ok()) return ShowFailure(verdict);
                                 const auto rows = JsonParser::GetGlobalLeaderBoardInfoList(verdict.text);
                                 info->SetVisible(rows.empty());
                                 // Cleared a second time because another filter's reply may have
                                 // filled the list since the request was sent.
                                 filterd->Clear();
                                 int position = 0;
                                 for (const GlobalLeaderBoardInfo& row : rows)
                                   LeaderboardRow(filterd->AddRow())
                                       .Init(*this, filterd->RowHandle(filterd->Count() - 1), row,
                                             ++position);
                               }));
  Web().GetUserFilteredLeaderboardStats(State().AccessToken, record.Country, record.Age, record.Gender,
                                        record.Order, tab.word, tab.period,
                                        Reply([this](const WebServiceResponseEventArgs& r) {
                                          const ReplyVerdict verdict = ReplyVerdict::Of(r);
                                          if (!verdict.Ok()) return ShowFailure(verdict);
                                          // Shown but not stored in PersonalData, so the tab's
                                          // unfiltered rank returns when the tab is next switched
                                          // on.
                                          FillOwnRow(JsonParser::GetGlobalUserStatsInfo(verdict.text), false);
                                        }));
}

// Writes the own row from a record; spelledTime chooses between the spelled and the clock form of
// the time. Name, age and flag come from the sign-up data, not from the record.
void GlobalLeaderBoardScreenController::FillOwnRow(const GlobalLeaderboardUserStatsInfo& record,
                                                   bool spelledTime) {
  StreakText->SetText(record.current_consecutive_days.value_or(""));
  BadgeText->SetText(std::to_string(BadgeLevel(WholeNumber(record.total_work_count.value_or("")))));
  const std::string rank = record.rank.value_or("");
  // A missing rank, or "-", means the user has no place: position, time and score become dashes,
  // while streak and badge level above are still shown.
  if (rank.empty() || rank == "-") {
    PositionText->SetText("-");
    TimeText->SetText("-");
    ScoreText->SetText("-");
  } else {
    PositionText->SetText(rank);
    const long long time = WholeNumber(record.time.value_or(""));
    TimeText->SetText(spelledTime ? SpelledDuration(time) : ClockDuration(time));
    ScoreText->SetText(record.score.value_or(""));
  }
  FillOwnIdentity(GetEngine(), *NameText, *GenderAgeText, *FlagImage);
}

}  // namespace corvane
