/*
 * Shows the leaderboards that follow a game: one with a month and an all-time tab plus the user's
 * own standing, and a simpler single list. On the tabbed board each tab keeps its own state; its
 * list is fetched first, and the list's arrival sets off the request for the user's own row. After
 * each change one refresh method works out from the current tab's state which signs and marks are
 * visible. Both boards build their rows through FillRows, and recent-score rows are formatted
 * apart from them by RecenetScores. Attach has to run before the tabbed board is given a game, as
 * it creates the widgets the rest writes to.
 */
#include "leaderboards/after_game_board.h"

#include "accounts/account_screen.h"
#include "accounts/profile_photo.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "leaderboards/leaderboard_texts.h"
#include "webservice/json_parser.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace corvane {

using namespace leaderboard_texts;

namespace {

// Compared with the current game type as a number. The two games named here show a level and a
// target time in their recent-score rows, where other games show a score and a duration.
constexpr int kBaseLine = 17;
constexpr int kVovedUvazo = 25;

// The target times of the two level games, levels 1 to 20.
constexpr std::array<std::string_view, 20> kBaseLineTargets = {
    "/00:30", "/00:45", "/01:00", "/01:15", "/01:30", "/03:00", "/03:00", "/03:00", "/03:00", "/03:00",
    "/03:15", "/03:30", "/03:45", "/04:00", "/04:10", "/04:20", "/04:30", "/04:40", "/04:50", "/05:00"};
constexpr std::array<std::string_view, 20> kVovedUvazoTargets = {
    "/00:30", "/00:45", "/01:00", "/01:15", "/01:30", "/01:45", "/02:00", "/02:15", "/02:30", "/03:00",
    "/03:10", "/03:20", "/03:30", "/03:40", "/03:50", "/04:00", "/04:15", "/04:30", "/04:45", "/05:00"};
// Used for this game when the level is not one of the texts "1" to "20"; the other level game has
// no such fallback.
constexpr std::string_view kBaseLineOtherLevels = "/03:00";

GameState& State() { return GameState::GetSharedInstance(); }

// A network failure gets a fixed text, other failures the text that came with the verdict. It
// returns nothing, so reply handlers can leave with `return ShowFailure(...)`.
void ShowFailure(const ReplyVerdict& verdict) {
  MessageController::ShowMessage(
      verdict.kind == ReplyVerdict::Kind::Network ? texts::kNetworkError : verdict.text,
      MessageScreenType::OK, texts::kTitleError);
}

/// The filler row after the last leader: the row's widgets, empty, its "placeHolder" mark, and a line
/// that fits where the user stands: at the top, or still to climb.
void AddFillerRow(List& content, bool userLeads) {
  WidgetSet& filler = content.AddRow();
  // A temporary, made so that its constructor adds the row's widgets; Init is not called, so they
  // stay empty. The braces matter: with parentheses the statement would declare a new variable
  // called filler.
  LeaderboardRow{filler};
  filler.Add<Widget>("placeHolder");
  // Hidden so that Listed, which looks for a visible "you" in the rows, does not take the filler
  // for the user's own row.
  filler.Add<Widget>("you").SetVisible(false);
  filler.Add<Text>("fillerText")
      .SetText(userLeads ? "You lead this board. Play again to stay on top."
                         : "Play again to climb the board.");
}

/// The rows of a list reply under a container, positions from 1, the signed-in user's own marked "you",
/// and when asked the filler row after a list that has any.
void FillRows(Component& owner, List& content, const std::vector<GlobalLeaderBoardInfo>& rows, bool filler) {
  content.Clear();
  // Empty when nobody is signed in. The test for that below is needed because a row without an id
  // also reads as empty, and the two would match.
  const std::string me = State().SignUpInfo.UniqueID.value_or("");
  bool userLeads = false;
  int position = 0;
  for (const GlobalLeaderBoardInfo& info : rows) {
    WidgetSet& row = content.AddRow();
    // The row just added is the last one, so its handle is at Count() - 1. Positions follow the
    // order of the reply and are not read from it.
    LeaderboardRow(row).Init(owner, content.RowHandle(content.Count() - 1), info, ++position);
    row.Add<Widget>("placeHolder").SetVisible(false);
    const bool mine = !me.empty() && info.UserUniqueId.value_or("") == me;
    row.Add<Widget>("you").SetVisible(mine);
    row.Add<Text>("fillerText");
    userLeads = userLeads || (mine && position == 1);
  }
  // An empty reply gets no filler, so a row count of zero still means an empty board when the
  // screen decides whether to say so.
  if (filler && !rows.empty()) AddFillerRow(content, userLeads);
}

/// Whether the user's own row is among a list's rows.
bool Listed(const List& content) {
  // Relies on the "you" marks set by FillRows instead of comparing ids a second time.
  for (int i = 0; i < content.Count(); ++i)
    if (const Widget* you = content.Row(i).Find<Widget>("you"); you && you->Visible()) return true;
  return false;
}

}  // namespace

// ---- Recent-score rows ----------------------------------------------------------------------------

std::string RecenetScores::FormateDate(const std::string& text) {
  // Text that does not parse gives an empty string. Month and day are padded to two digits, month
  // first.
  LocalTime t;
  if (!ParseDateTime(text, t)) return {};
  return fmt::format("{:02}-{:02}-{:04}", t.month, t.day, t.year);
}

std::string RecenetScores::StandardDuration(long long seconds) {
  // A negative duration counts as zero. 3725 seconds give "01:02:05"; from a full day on the day
  // count goes in front, so 90061 seconds give "1.01:01:01".
  if (seconds < 0) seconds = 0;
  const long long days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
                  rest = seconds % 60;
  if (days > 0) return fmt::format("{}.{:02}:{:02}:{:02}", days, hours, minutes, rest);
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

std::optional<std::string> RecenetScores::LevelTarget(int game, const std::string& level) {
  // Any game other than the first gets the second table, so callers must pass one of the two level
  // games; Init sorts out the rest beforehand. The comparison is by exact text: "01" is not level
  // 1.
  const auto& targets = game == kBaseLine ? kBaseLineTargets : kVovedUvazoTargets;
  // Levels are matched as the texts "1" to "20".
  for (size_t i = 0; i < targets.size(); ++i)
    if (level == std::to_string(i + 1)) return std::string(targets[i]);
  if (game == kBaseLine) return std::string(kBaseLineOtherLevels);
  return std::nullopt;
}

// All three texts are added whichever way the game is shown, so a row has the same widgets for
// each game. The score column holds the level for the two level games.
void RecenetScores::Init(WidgetSet& row, const RecentScoreInfo& score, int game) {
  const long long seconds = WholeSeconds(score.Duration.value_or(""));
  Text& scoreText = row.Add<Text>("score");
  Text& time = row.Add<Text>("Time");
  row.Add<Text>("Date").SetText(FormateDate(score.Created.value_or("")));
  if (game != kBaseLine && game != kVovedUvazo) {
    scoreText.SetText(score.Score.value_or(""));
    time.SetText(StandardDuration(seconds));
    return;
  }
  const std::string level = score.baseline_level.value_or("");
  scoreText.SetText(level);
  // A status of "1" means no time is shown at all, just the word; otherwise the time stands in
  // front of its target.
  if (score.baseline_level_status.value_or("") == "1") {
    time.SetText("Achieved");
  } else if (auto target = LevelTarget(game, level)) {
    // The target brings its own slash: 95 seconds at level 4 of the first level game read
    // "1:35/01:15". Minutes are not split into hours. Without a target the Time text is left
    // unset.
    time.SetText(fmt::format("{}:{:02}{}", seconds / 60, seconds % 60, *target));
  }
}

// ---- After-game board -----------------------------------------------------------------------------

void GlobalLeaderBoardScreenGameOverController::Attach(WidgetSet& w) {
  tabs_[Month].filter = kMonthly;
  tabs_[All].filter = kAll;
  MonthToggle = &w.Add<Toggle>("MonthToggle");
  MonthToggle->SetText("This month");
  AllToggle = &w.Add<Toggle>("AllToggle");
  AllToggle->SetText("All time");
  for (Toggle* t : {MonthToggle, AllToggle}) t->SetGroup(&group_);
  // Switched on before the handlers are subscribed further down, so this does not start a fetch
  // while there is no game id yet.
  MonthToggle->SetIsOn(true);
  tabs_[Month].content = &w.Add<List>("MonthContent");
  tabs_[All].content = &w.Add<List>("AllTimeContent");
  tabs_[All].content->SetVisible(false);
  LoadingObject = &w.Add<Widget>("LoadingObject");
  preloader = &w.Add<Widget>("preloader");
  NoRows = &w.Add<Widget>("NoRows");
  Offline = &w.Add<Widget>("Offline");
  // The user's own row is among the leaders on show: the board marks it there rather than twice.
  OwnListed = &w.Add<Widget>("OwnListed");
  for (Widget* hidden : {LoadingObject, preloader, NoRows, Offline, OwnListed}) hidden->SetVisible(false);
  // The list pairs the address of each pointer member with its widget name, so one loop can create
  // the text, store it and give it a dash to show until an answer arrives.
  for (auto [field, name] :
       std::initializer_list<std::pair<Text**, const char*>>{{&PositionText, "PositionText"},
                                                             {&NameText, "NameText"},
                                                             {&GenderAgeText, "GenderAgeText"},
                                                             {&TimeText, "TimeText"},
                                                             {&ScoreText, "ScoreText"},
                                                             {&BadgeText, "BadgeText"},
                                                             {&StreakText, "StreakText"}}) {
    *field = &w.Add<Text>(name);
    (*field)->SetText("-");
  }
  PhotoImage = &w.Add<Image>("PhotoImage");
  FlagImage = &w.Add<Image>("FlagImage");
  FlagImage->SetVisible(false);
  MonthToggle->ValueChanged.Subscribe([this](bool on) { MonthSelected(on); });
  AllToggle->ValueChanged.Subscribe([this](bool on) { AllSelected(on); });
}

bool GlobalLeaderBoardScreenGameOverController::Online() { return State().IsInternetConnected; }

// Stores the game id first, because the fetch at the end sends it. Offline that fetch sends
// nothing and only refreshes the signs.
void GlobalLeaderBoardScreenGameOverController::ShowLeaderboradData(const GameOverInfo& info) {
  info_ = info;
  gameId_ = std::to_string(static_cast<int>(State().CurrenPremiumGameType));
  current_ = Month;
  Content(Month).Clear();
  const bool online = Online();
  Offline->SetVisible(!online);
  // Offline the tabs do nothing, so they are not offered.
  for (Toggle* t : {MonthToggle, AllToggle}) t->SetInteractive(online);
  FillOwnIdentity(GetEngine(), *NameText, *GenderAgeText, *FlagImage);
  PhotoImage->SetSource(profile_photo::LocalSource(GetEngine()));
  FetchList(Month);
}

void GlobalLeaderBoardScreenGameOverController::InitRecentScore(WidgetSet& row,
                                                                const RecentScoreInfo& score) {
  RecenetScores::Init(row, score, static_cast<int>(State().CurrenPremiumGameType));
}

void GlobalLeaderBoardScreenGameOverController::MonthSelected(bool on) { TabChanged(Month, on); }
void GlobalLeaderBoardScreenGameOverController::AllSelected(bool on) { TabChanged(All, on); }

// Each tab handles its own switch: turned off it hides its list and stops there, turned on it
// shows the list and becomes current. The two calls can therefore come in either order.
void GlobalLeaderBoardScreenGameOverController::TabChanged(Tab tab, bool on) {
  if (!Online()) return;
  Content(tab).SetVisible(on);
  if (!on) return;
  current_ = tab;
  // Comes before the fetch so that the numbers of the tab just left do not stand over this one:
  // they change to this tab's stored row, or to dashes.
  ShowOwnRow();
  FetchList(tab);
}

// Sends no request, whatever its name suggests: it sets the signs anew from the state of the
// current tab. It can be called as often as needed, and has to be called after a change to asked,
// arrived, ownAsked, own or the list.
void GlobalLeaderBoardScreenGameOverController::GetGlobalLeaderBoardListForllInTimeFrame() {
  const TabState& t = tabs_[current_];
  const bool online = Online();
  if (online) t.content->SetVisible(true);
  // The busy sign is for a list that is on its way and has nothing to show yet; once rows are
  // there it stays off.
  LoadingObject->SetVisible(online && t.asked && t.content->Count() == 0);
  preloader->SetVisible(online && t.ownAsked);
  // A mix's own place stands on the board of all games: with a place there, the user has a row to see,
  // and an empty list of the last game must not read as an empty board.
  const bool placed = t.own && !t.own->rank.value_or("").empty() && t.own->rank.value_or("") != "-";
  NoRows->SetVisible(online && t.arrived && t.content->Count() == 0 && !placed);
  OwnListed->SetVisible(online && Listed(*t.content));
}

void GlobalLeaderBoardScreenGameOverController::FetchList(Tab tab) {
  TabState& t = tabs_[tab];
  // Each tab's list is asked for once; one already here or on its way is only shown.
  if (!Online() || t.arrived || t.asked) return GetGlobalLeaderBoardListForllInTimeFrame();
  // Set before the request goes out, so that choosing the tab again meanwhile does not send a
  // second one.
  t.asked = true;
  GetGlobalLeaderBoardListForllInTimeFrame();
  WebServiceManager::GetSharedInstance().GetLeaderboardByGame(
      gameId_, t.filter, WebHandler::For(*this, [this, tab](const WebServiceResponseEventArgs& r) {
        // Cleared on success and failure alike. After a failure arrived is still false, which is
        // what lets a later choice of the tab ask again. The tab is captured by value, since
        // another one may be current when the answer comes.
        tabs_[tab].asked = false;
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) {
          // The busy sign stops on every answer; the tab may be asked again when it is chosen again.
          GetGlobalLeaderBoardListForllInTimeFrame();
          return ShowFailure(verdict);
        }
        ListArrived(tab, verdict.text);
      }));
}

void GlobalLeaderBoardScreenGameOverController::ListArrived(Tab tab, const std::string& text) {
  TabState& t = tabs_[tab];
  // Rows go in before arrived is set and the signs are refreshed, so the "no rows" sign is judged
  // on the new list and not on the empty one.
  FillRows(*this, *t.content, JsonParser::GetGlobalLeaderBoardInfoList(text), true);
  t.arrived = true;
  GetGlobalLeaderBoardListForllInTimeFrame();
  // The own row is asked for only here, after a list has arrived; a failed list request leaves it
  // alone.
  FetchOwnRow(tab);
}

// Asks for the user's own standing in the tab's time frame. The list itself goes by gameId_ even
// in a mix, so rank and list can belong to different boards there.
void GlobalLeaderBoardScreenGameOverController::FetchOwnRow(Tab tab) {
  if (!Online()) return;
  TabState& t = tabs_[tab];
  t.ownAsked = true;
  GetGlobalLeaderBoardListForllInTimeFrame();
  // A mix's run stands on the board of all games together.
  const std::string game =
      State().CurrentChallegeType == ChallengeType::GameMixGame ? std::string("0") : gameId_;
  WebServiceManager::GetSharedInstance().GetLeaderboardByGameUserStats(
      State().AccessToken, game, t.filter,
      WebHandler::For(*this, [this, tab](const WebServiceResponseEventArgs& r) {
        TabState& answered = tabs_[tab];
        answered.ownAsked = false;
        // Refreshed before the verdict is looked at, so that the waiting sign also goes away on a
        // failure.
        GetGlobalLeaderBoardListForllInTimeFrame();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        answered.own = JsonParser::GetGlobalUserStatsInfo(verdict.text);
        // A second refresh, because a rank that has now arrived can take the "no rows" sign away.
        GetGlobalLeaderBoardListForllInTimeFrame();
        // Saved whichever tab is on show. A missing or empty streak is skipped, so it does not
        // replace the count already stored.
        if (const OptText& streak = answered.own->current_consecutive_days; streak && !streak->empty())
          PersistenceManager::GetSharedInstance().SaveStreakCount(static_cast<int>(WholeNumber(*streak)));
        // The user may have changed tabs while waiting. The answer is kept either way but drawn
        // only if its tab is still current.
        if (tab == current_) ShowOwnRow();
      }));
}

void GlobalLeaderBoardScreenGameOverController::ShowOwnRow() {
  const std::optional<GlobalLeaderboardUserStatsInfo>& own = tabs_[current_].own;
  const std::string rank = own ? own->rank.value_or("-") : "-";
  // A row not yet fetched, a missing rank, an empty one and "-" are all treated as no place, and
  // then time and score show dashes as well.
  if (rank.empty() || rank == "-") {
    PositionText->SetText("-");
    TimeText->SetText("-");
    ScoreText->SetText("-");
  } else {
    PositionText->SetText(rank);
    TimeText->SetText(SpelledDuration(WholeNumber(own->time.value_or(""))));
    ScoreText->SetText(own->score.value_or("-"));
  }
  // Without an answer for this tab the streak and the badge keep what they showed, unlike rank,
  // time and score, which have just been set to dashes.
  if (!own) return;
  if (own->current_consecutive_days && !own->current_consecutive_days->empty())
    StreakText->SetText(*own->current_consecutive_days);
  BadgeText->SetText(
      CorvaneHelper::CheckBadgeStatus(static_cast<float>(WholeNumber(own->total_work_count.value_or("")))));
}

// ---- The simpler board ----------------------------------------------------------------------------

void GameOverLeaderBoardScreenController::ShowLeaderboradData(const GameOverInfo& info) {
  info_ = info;
  gameId_ = std::to_string(static_cast<int>(State().CurrenPremiumGameType));
  SelectLeaderboardType(1);
}

// Type 1 asks for the month's list of the game, type 2 for a list that goes by the user's own time
// and score. Any other number just empties the rows.
void GameOverLeaderBoardScreenController::SelectLeaderboardType(int n) {
  // Emptied before the request, so that rows of the previous choice do not stand under the new one
  // while it loads.
  rows_.Clear();
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  if (n == 1) {
    filter_ = GlobalLeaderBoardScreenGameOverController::kMonthly;
    BusyHold busy = HoldBusyIndicator();
    web.GetLeaderboardByGame(
        gameId_, filter_, WebHandler::For(*this, [this, busy](const WebServiceResponseEventArgs& r) mutable {
          // Released before the verdict is checked, so a failed request also ends the busy
          // indicator. The lambda is mutable because Release is called on its own captured copy,
          // which would otherwise be const.
          busy.Release();
          const ReplyVerdict verdict = ReplyVerdict::Of(r);
          if (!verdict.Ok()) return ShowFailure(verdict);
          Fill(verdict.text, false);
        }));
  } else if (n == 2) {
    filter_ = GlobalLeaderBoardScreenGameOverController::kAll;
    BusyHold busy = HoldBusyIndicator();
    web.GetLeaderboardByUserTimeFrame(
        State().AccessToken, static_cast<int>(WholeNumber(gameId_)), static_cast<int>(info_.Time),
        info_.Score, WebHandler::For(*this, [this, busy](const WebServiceResponseEventArgs& r) mutable {
          busy.Release();
          const ReplyVerdict verdict = ReplyVerdict::Of(r);
          if (!verdict.Ok()) return ShowFailure(verdict);
          Fill(verdict.text, true);
        }));
  }
}

void GameOverLeaderBoardScreenController::SettingsSelected() {
  ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::GlobalLeaderBoardSettingsScreen);
}

// Takes no game id and leaves filter_ as it is. The rows on show stay until the reply replaces
// them, and a failure leaves them standing.
void GameOverLeaderBoardScreenController::GetGlobalLeaderBoardList() {
  BusyHold busy = HoldBusyIndicator();
  WebServiceManager::GetSharedInstance().GetGlobalLeaderboard(
      WebHandler::For(*this, [this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        Fill(verdict.text, false);
      }));
}

// Draws the rows again from the last parsed list without a request, and without the filler row
// even if that list was first shown with one.
void GameOverLeaderBoardScreenController::UpdateRow() {
  FillRows(*this, rows_, GlobalLeaderBoardInfoList, false);
}

void GameOverLeaderBoardScreenController::Fill(const std::string& text, bool filler) {
  // The parsed list is kept as a member so that UpdateRow can draw it again later.
  GlobalLeaderBoardInfoList = JsonParser::GetGlobalLeaderBoardInfoList(text);
  FillRows(*this, rows_, GlobalLeaderBoardInfoList, filler);
}

void RegisterAfterGameBoard(Engine& engine) {
  // Each object made from this template starts with just the controller, whose Attach creates the
  // widgets. The registration has to come before the panel is first asked for by these names.
  engine.RegisterTemplate(GameOverLeaderboardPanel::kBundle, GameOverLeaderboardPanel::kTemplate,
                          [](Object& o) { o.Add<GlobalLeaderBoardScreenGameOverController>(); });
}

}  // namespace corvane
