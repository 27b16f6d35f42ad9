/*
 * Shows the leaders of each game as cards, with a list for each of three periods and a tab each
 * for plank and squat games. A change of tab or period starts a load, which waits briefly, asks
 * for the order of the games and then for the ranked users; ListArrived joins the two replies into
 * cards. The tabs share the three lists, so a change of tab empties them all. Loads carry a serial
 * number and are checked again after each wait, so that one overtaken by a newer load stops
 * without touching the screen.
 */
#include "leaderboards/game_board.h"

#include "core/asset_loader.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "engine/task/task.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/leaderboard_texts.h"
#include "leaderboards/row_photo.h"
#include "webservice/json_parser.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace corvane {

namespace {

constexpr const char* kLogoBundle = "corvanecommon/gamelogo";
// Texts of four characters or fewer ("[]", "null") hold no rows.
constexpr size_t kShortestRows = 5;

// Decides the tab of a game: whatever is not in the squat list counts as a plank game.
bool IsSquatGame(int game) {
  return CorvaneHelper::Contains(CorvaneHelper::SquatGames, static_cast<PremiumGameType>(game));
}

}  // namespace

void GameWiseLeaderbordScreenController::Awake() {
  SetLayout("leaderboards/GameBoard");
  const std::array<const char*, 3> listNames = {"AllTime", "Month", "Day"};
  for (size_t i = 0; i < lists_.size(); ++i) lists_[i] = &Widgets().Add<List>(listNames[i]);
  InfoMessage = &AddText("InfoMessage", "No scores in this period yet. Play a game to head the board.");
  InfoMessage->SetVisible(false);
  RetryButton = &AddButton("RetryButton", "Retry", [this] { RetryLeaderboard(); });
  RetryButton->SetVisible(false);

  auto toggle = [this](const char* name, const char* label, ToggleGroup& group) {
    Toggle& t = Widgets().Add<Toggle>(name);
    t.SetText(label);
    t.SetGroup(&group);
    return &t;
  };
  DayToggle = toggle("DayToggle", "Today", periodGroup_);
  MonthToggle = toggle("MonthToggle", "This month", periodGroup_);
  AllToggle = toggle("AllToggle", "All time", periodGroup_);
  Corvane = toggle("Corvane", "Plank games", tabGroup_);
  Squat = toggle("Squat", "Squat games", tabGroup_);
  // Both defaults are set before the handlers are subscribed, so they start no load; the first one
  // comes from Start.
  DayToggle->SetIsOn(true);
  Corvane->SetIsOn(true);
  DayToggle->ValueChanged.Subscribe([this](bool on) { PeriodToggled(Today, on); });
  MonthToggle->ValueChanged.Subscribe([this](bool on) { PeriodToggled(ThisMonth, on); });
  AllToggle->ValueChanged.Subscribe([this](bool on) { PeriodToggled(AllTime, on); });
  Squat->ValueChanged.Subscribe([this](bool on) { SquatSelected(on); });
  Corvane->ValueChanged.Subscribe([this](bool on) { CorvaneSelected(on); });
  // Leaves only today's list showing, to match the toggle set above. From here on PeriodToggled
  // keeps lists and toggles in step.
  for (Period p : {ThisMonth, AllTime}) Cards(p).SetVisible(false);
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

void GameWiseLeaderbordScreenController::Start() {
  period = Today;
  // Both handlers are called, but the one whose toggle is off returns at once, so only the
  // selected tab loads.
  SquatSelected(Squat->IsOn());
  CorvaneSelected(Corvane->IsOn());
}

void GameWiseLeaderbordScreenController::SquatSelected(bool on) {
  if (!on) return;
  // All three periods go, not just the one on show. DelayedLoad takes a list with cards as already
  // loaded, so a list left filled would keep showing the other tab's games.
  for (List* list : lists_) list->Clear();
  leaderboardType = LeaderboardType::Squat;
  StartLoad();
}

void GameWiseLeaderbordScreenController::CorvaneSelected(bool on) {
  if (!on) return;
  for (List* list : lists_) list->Clear();
  leaderboardType = LeaderboardType::Corvane;
  StartLoad();
}

void GameWiseLeaderbordScreenController::PeriodToggled(Period p, bool on) {
  // Runs for the period being left as well, which hides its list; only the period switched on goes
  // further.
  Cards(p).SetVisible(on);
  if (!on) return;
  period = p;
  // The notice speaks of the list on show, and a list with cards has data.
  if (Cards(p).Count() > 0) InfoMessage->SetVisible(false);
  // Needed even when the list has cards: the new serial number retires a load still running for
  // another period. DelayedLoad then finds the cards and sends no request.
  StartLoad();
}

void GameWiseLeaderbordScreenController::RetryLeaderboard() {
  Navigator().Navigate(GameScreen::GlobalLeaderbordOld);
}

void GameWiseLeaderbordScreenController::StartLoad() {
  // A newer load replaces any still waiting or under way, so cards are never built twice or elsewhere.
  // The spinner shows from the start, so the wait before the request is never a blank screen.
  busy_ = Cards(period).Count() == 0 ? HoldBusy() : BusyHold();
  // The tab and period are fixed here along with the serial number, so later steps work with what
  // was asked for and not with what is selected by then.
  StartTask(DelayedLoad({++loadSerial_, leaderboardType, period}), "GameWiseLoad");
}

// The load is taken by value so that it lives in the coroutine's frame. A reference would point to
// StartLoad's temporary, which is gone once the wait begins.
Task GameWiseLeaderbordScreenController::DelayedLoad(Load load) {
  co_await Seconds(kLoadDelaySeconds);
  if (!Current(load)) co_return;
  if (Cards(load.period).Count() > 0) {
    busy_.Release();
    co_return;
  }
  // Taken once and sent with both requests, so the order and the users refer to the same moment
  // even if midnight falls between them.
  const std::string now = FormatDateTime(LocalNow(GetEngine()));
  Web().GetGameWiseLeaderboardOrder(
      State().AccessToken, load.period, now, Reply([this, load, now](const WebServiceResponseEventArgs& r) {
        // A newer load owns the indicator now.
        if (!Current(load)) return;
        // A reply that fails outright leaves nothing to show either: the board says so, as for a failure
        // of the service's stores, rather than stay blank.
        if (IsServerFailure(r.Text()) || !r.Usable()) return ShowServerFailure();
        if (!r.Response) return busy_.Release();
        std::vector<GameCard> order;
        // An order reply too short to hold rows is no error: the order stays empty, the users are
        // still requested, and their games are then sorted by id in ListArrived.
        if (r.Text().size() >= kShortestRows)
          for (const GameWiseLBItem& g : JsonParser::GetGameOrderPlayed(r.Text(), load.tab))
            order.push_back({g.gameID, g.updated_time, false, {}});
        if (Cards(load.period).Count() > 0) return busy_.Release();
        Web().GetGameWiseLeaderboard(
            State().AccessToken, load.period, now,
            Reply([this, load, order = std::move(order)](const WebServiceResponseEventArgs& list) {
              // Checked again because the tab or period may have changed while the second request
              // was under way.
              if (!Current(load)) return;
              busy_.Release();
              if (IsServerFailure(list.Text()) || !list.Usable()) return ShowServerFailure();
              if (!list.Response) return;
              ListArrived(load, order, list.Text());
            }));
      }));
}

// Games in the service's order come first, with or without users, followed by games that only the
// user list mentions, highest id first. With an order of 3, 7 and users in games 4, 7 and 9 of
// this tab, the cards are 3 (empty), 7, 9, 4.
void GameWiseLeaderbordScreenController::ListArrived(const Load& load, std::vector<GameCard> order,
                                                     const std::string& text) {
  List& cards = Cards(load.period);
  if (text.size() < kShortestRows) {
    if (load.period == period) InfoMessage->SetVisible(true);
    return;
  }
  if (load.period == period) InfoMessage->SetVisible(false);
  // Users grouped by game, the groups in the order of their first user.
  std::vector<GameCard> blocks;
  for (LeaderboardItemData& user : JsonParser::GetGameWiseLeaderboardData(text)) {
    // Keeps a user only when the game belongs to the load's tab, since the reply can hold games of
    // both.
    if (IsSquatGame(user.gameID) != (load.tab == LeaderboardType::Squat)) continue;
    auto block = std::find_if(blocks.begin(), blocks.end(),
                              [&](const GameCard& b) { return b.gameID == user.gameID; });
    if (block == blocks.end()) {
      blocks.push_back({user.gameID, user.UpdateTime, false, {}});
      // Adding to the vector may move its elements, so the iterator is taken afresh.
      block = blocks.end() - 1;
    }
    block->UserList.push_back(std::move(user));
  }
  std::vector<GameCard> rest;
  for (GameCard& block : blocks) {
    auto played =
        std::find_if(order.begin(), order.end(), [&](const GameCard& c) { return c.gameID == block.gameID; });
    if (played == order.end()) {
      rest.push_back(std::move(block));
    } else if (played->UserList.empty()) {
      // Set only for a game found in both replies. AddCard asks for the user's own rank on such
      // cards alone, so games outside the order never cause that request.
      played->IsPlayed = true;
      played->UserList = std::move(block.UserList);
    }
  }
  std::stable_sort(rest.begin(), rest.end(),
                   [](const GameCard& a, const GameCard& b) { return a.gameID > b.gameID; });
  for (GameCard& c : rest) order.push_back(std::move(c));
  cards.Clear();
  for (const GameCard& card : order) AddCard(cards, card, load.period);
  // Runs of the other tab's games only (squat games but no plank game) leave this tab as empty as no runs.
  if (load.period == period) InfoMessage->SetVisible(cards.Count() == 0);
}

std::vector<LeaderboardItemData> GameWiseLeaderbordScreenController::Ranked(
    std::vector<LeaderboardItemData> users) {
  // Equal scores come in the reverse of the reply's order.
  std::reverse(users.begin(), users.end());
  std::stable_sort(
      users.begin(), users.end(),
      [](const LeaderboardItemData& a, const LeaderboardItemData& b) { return a.Score > b.Score; });
  return users;
}

void GameWiseLeaderbordScreenController::AddCard(List& list, const GameCard& card, Period cardPeriod) {
  WidgetSet& row = list.AddRow();
  auto& logo = row.Add<Image>("GameLogoImage");
  // Hidden until the picture arrives, so a game without a logo shows no empty image.
  logo.SetVisible(false);
  row.Add<Text>("GameName")
      .SetText(
          std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(card.gameID))));
  auto& group = row.Add<List>("group");
  if (card.UserList.empty()) return;  // a played game without users gives an empty card
  const std::vector<LeaderboardItemData> users = Ranked(card.UserList);
  const std::string me = State().SignUpInfo.UniqueID.value_or("");
  const bool listed = std::any_of(users.begin(), users.end(),
                                  [&](const LeaderboardItemData& u) { return u.UserId.value_or("") == me; });
  // The user's own row is fetched only when they are not among the listed users, which avoids
  // showing them twice.
  if (card.IsPlayed && !listed) FetchOwnRank(list, list.Count() - 1, card.gameID, cardPeriod);
  // Held weakly because a change of tab can clear the list before the logo has loaded; the
  // callback then finds no card and does nothing.
  std::weak_ptr<WidgetSet> weakRow = list.RowHandle(list.Count() - 1);
  AssetLoader::GetSharedInstance().LoadAsset(
      kLogoBundle, std::string(PremiumGameTypeName(static_cast<PremiumGameType>(card.gameID))),
      AssetKind::Texture,
      [weakRow](const AssetRef& ref) {
        if (auto card = weakRow.lock()) {
          auto* image = card->Find<Image>("GameLogoImage");
          image->SetSource(ref.Source());
          image->SetVisible(true);
        }
      },
      Lifetime(std::weak_ptr<const void>(weak_from_this())));
  int position = 0;
  for (const LeaderboardItemData& user : users) {
    // Positions simply count up from 1, so users with equal scores still get different numbers.
    AddUserRow(group, user, std::to_string(++position), me);
    LoadRowPhoto(*this, group.RowHandle(group.Count() - 1), "photo", user.UserId.value_or(""));
  }
}

void GameWiseLeaderbordScreenController::FetchOwnRank(List& list, int cardIndex, int game,
                                                      Period cardPeriod) {
  std::weak_ptr<WidgetSet> weakRow = list.RowHandle(cardIndex);
  Web().GetGameWiseLeaderboardUserInfo(
      State().AccessToken, cardPeriod, game, FormatDateTime(LocalNow(GetEngine())),
      Reply([weakRow](const WebServiceResponseEventArgs& r) {
        auto card = weakRow.lock();
        // The card may have been cleared while the request was under way. A failed or too short
        // reply just leaves the card without an own row.
        if (!card || !r.Usable() || r.Text().size() < kShortestRows) return;
        const LeaderboardItemData own = JsonParser::GetUserData(r.Text());
        // The rank comes from the service, as the user's place lies outside the listed rows; "-"
        // stands in when the reply has none.
        AddUserRow(*card->Find<List>("group"), own, own.Rank.value_or("-"),
                   GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or(""));
      }));
}

void GameWiseLeaderbordScreenController::ShowServerFailure() {
  RetryButton->SetVisible(true);
  // The notice says there are no scores yet, which a failed request cannot tell.
  InfoMessage->SetVisible(false);
  busy_.Release();
}

bool GameWiseLeaderbordScreenController::IsServerFailure(const std::string& text) {
  if (text.size() < kShortestRows) return false;
  // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
  // object test below. An ordinary list reply is an array and fails it too, so neither counts as a
  // server failure.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("error") || !j["error"].is_string()) return false;
  std::string error = j["error"].get<std::string>();
  // Makes the comparison ignore case. The cast to unsigned char matters because tolower is
  // undefined for negative values, which a plain char can hold.
  for (char& c : error) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return error == "redis-server-error" || error == "mongodb-server-error";
}

}  // namespace corvane
