/*
 * Draws a level game's board, the user's own row and the recent results, each from its own web
 * request. Awake builds the lists and must run before Show, which fixes the game number and then
 * starts the three requests. Each list has its own busy hold, so the replies may come in any
 * order. A new filter clears and reloads the board alone, and a serial number drops board replies
 * that a later request has overtaken. Board rows are appended, never replaced, so whoever reloads
 * must clear the list first.
 */
#include "leaderboards/level_board.h"

#include "accounts/profile_photo.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "engine/scene/engine.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/leaderboard_texts.h"
#include "leaderboards/row_photo.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace corvane {

using namespace leaderboard_texts;

namespace {

constexpr int kSlicingGame = 25;
constexpr std::string_view kNoCountry = "ZZ";
constexpr float kRowMargin = 100;

// The target times after the slash, levels 1 to 20: the slicing game's, and every other level game's.
constexpr std::array<std::string_view, 20> kSlicingTargets = {
    "/00:30", "/00:45", "/01:00", "/01:15", "/01:30", "/01:45", "/02:00", "/02:15", "/02:30", "/03:00",
    "/03:10", "/03:20", "/03:30", "/03:40", "/03:50", "/04:00", "/04:15", "/04:30", "/04:45", "/05:00"};
constexpr std::array<std::string_view, 20> kLevelTargets = {
    "/00:30", "/00:45", "/01:00", "/01:15", "/01:30", "/03:00", "/03:00", "/03:00", "/03:00", "/03:00",
    "/03:15", "/03:30", "/03:45", "/04:00", "/04:10", "/04:20", "/04:30", "/04:40", "/04:50", "/05:00"};
// Used for a level outside "1" to "20" in every game but the slicing one, which shows no target
// there.
constexpr std::string_view kOtherLevelTarget = "/03:00";

}  // namespace

// ---- Board rows -----------------------------------------------------------------------------------

BaselineLeaderboardItem::BaselineLeaderboardItem(WidgetSet& set)
    : nameText(set.Add<Text>("nameText")),
      ageText(set.Add<Text>("ageText")),
      levelText(set.Add<Text>("levelText")),
      photoImage(set.Add<Image>("photoImage")),
      flagImage(set.Add<Image>("flagImage")),
      layout(set.Add<Box>("layout")) {}

std::string BaselineLeaderboardItem::AgeText(Gender gender, int age) { return GenderAndAge(gender, age); }

// The margin comes off after halving: a 1080 pixel wide portrait screen gives 980, a 1920 pixel
// wide landscape one gives 860. Fill reads this once, when the row is filled.
float BaselineLeaderboardItem::PreferredWidth(const Engine& engine) {
  const InputState& input = engine.Input();
  return input.orientation == ScreenOrientation::Portrait ? input.screenSize.x - kRowMargin
                                                          : input.screenSize.x / 2 - kRowMargin;
}

void BaselineLeaderboardItem::Fill(const Engine& engine, const BaselineLeaderboradInfo& info) {
  layout.SetSize({PreferredWidth(engine), 0});
  nameText.SetText(info.FirstName.value_or("") + " " + info.LastName.value_or(""));
  ageText.SetText(AgeText(info.GenderType, info.Age));
  levelText.SetText(info.Level.value_or(""));
  const std::string country = info.CountryCode.value_or("");
  flagImage.SetVisible(country != kNoCountry);
  if (country != kNoCountry) flagImage.SetSource(FlagSource(country));
}

// The photo has three outcomes: a blank id leaves the picture alone, the user's own id takes the
// local photo, and any other id starts a fetch.
void BaselineLeaderboardItem::Init(Component& owner, std::weak_ptr<WidgetSet> row,
                                   const BaselineLeaderboradInfo& info, int /*index*/) {
  Fill(owner.GetEngine(), info);
  // Only the user's own row falls back to the own photo; another user without an id keeps the default.
  std::string unique = info.UserUniqueId.value_or("");
  const bool blank = unique.find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank) return;
  // A missing own id becomes "", which cannot match here because blank row ids have already
  // returned.
  const std::string mine = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  if (unique == mine) {
    photoImage.SetSource(profile_photo::LocalSource(owner.GetEngine()));
    return;
  }
  // The row goes along as a weak handle with the widget's name, since a new filter can clear the
  // list while the photo is still on its way. The handle alone does not keep a removed row alive.
  LoadRowPhoto(owner, std::move(row), "photoImage", unique);
}

void BaselineLeaderboardItem::InitOwn(Engine& engine, const BaselineLeaderboradInfo& info) {
  Fill(engine, info);
  photoImage.SetSource(profile_photo::LocalSource(engine));
}

// ---- History rows ---------------------------------------------------------------------------------

std::optional<long long> DurationSeconds(const std::string& text) {
  // strtod would skip leading white space, so such text is turned away first. The cast matters
  // because isspace is undefined for a negative char.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // Stopping before the end of the text rejects "95s", and the finite check rejects "inf" and
  // "nan", which strtod accepts as numbers.
  if (end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
  return static_cast<long long>(std::floor(seconds));
}

BaslineRecentScore::BaslineRecentScore(WidgetSet& set)
    : Datetxt(set.Add<Text>("Datetxt")), Status(set.Add<Text>("Status")), Level(set.Add<Text>("Level")) {}

// Only the last two digits of the year are kept, so 7 March 2024 reads "03/07/24".
std::string BaslineRecentScore::DateText(const std::string& text) {
  LocalTime t;
  if (!ParseDateTime(text, t)) return {};
  return fmt::format("{:02}/{:02}/{:02}", t.month, t.day, t.year % 100);
}

// Level "11" gives "/03:10" in the slicing game and "/03:15" in the others. The comparison is by
// text, so "01" is not level 1 and gets the fallback below.
std::string BaslineRecentScore::Target(int game, const std::string& level) {
  const auto& targets = game == kSlicingGame ? kSlicingTargets : kLevelTargets;
  // Levels are matched as the texts "1" to "20".
  for (size_t i = 0; i < targets.size(); ++i)
    if (level == std::to_string(i + 1)) return std::string(targets[i]);
  return game == kSlicingGame ? std::string() : std::string(kOtherLevelTarget);
}

// A status of "1" wins before the duration is even read. Otherwise 95 seconds on level "11" reads
// "01:35/03:15", while the slicing game drops the leading zero of the minutes and reads
// "1:35/03:10".
std::string BaslineRecentScore::StatusText(const BaselineRecentScoreinfo& info, int game) {
  if (info.Status == "1") return "Achieved";
  const std::string target = Target(game, info.Level);
  const std::optional<long long> seconds = DurationSeconds(info.Duration);
  if (target.empty() || !seconds) return {};
  // Only the minutes of the hour are shown.
  const long long minutes = *seconds / 60 % 60, rest = *seconds % 60;
  if (game == kSlicingGame) return fmt::format("{}:{:02}{}", minutes, rest, target);
  return fmt::format("{:02}:{:02}{}", minutes, rest, target);
}

void BaslineRecentScore::Init(const BaselineRecentScoreinfo& info, int game) {
  Datetxt.SetText(DateText(info.Date));
  Status.SetText(StatusText(info, game));
  Level.SetText(info.Level);
}

// ---- The board screen -----------------------------------------------------------------------------

void LevelLeaderboardScreenController::Awake() {
  SetLayout("leaderboards/LevelBoard");
  contentGameObject = &Widgets().Add<List>("contentGameObject");
  recentScoreholder = &Widgets().Add<List>("recentScoreholder");
  own_ = &Widgets().Add<List>("baseline");
  // ownItem_ keeps references to the widgets of this first row, and OwnRow reads row 0 too, so
  // own_ must not be cleared while the screen lives.
  ownItem_.emplace(own_->AddRow());
  emptyText = &AddText("emptyText", "No climbers on this board yet.");
  // Hidden until a reply really brings an empty board, so that the message does not show while the
  // list is loading.
  emptyText->SetVisible(false);
  AddGuardedButton("FilterButton", "Filter", [this] { FilterSelected(); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

void LevelLeaderboardScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  // Must be set before the requests below: the own row and the history send game_, and the history
  // rows choose their targets by it.
  game_ = static_cast<int>(State().CurrenPremiumGameType);
  *filter_ = StoredLeaderboardFilter(GetEngine());
  // The first load shows everyone; the stored filter applies once the filter screen saves one.
  LoadLeaderboardData("", "", "", game_);
  LoadUserData();
  GetRecentExcires();
}

// A network failure shows the network message whatever the caller passed; `refusal` replaces the
// reply's own text only for other failures.
void LevelLeaderboardScreenController::ShowFailure(const WebServiceResponseEventArgs& reply,
                                                   std::string_view refusal) {
  const ReplyVerdict verdict = ReplyVerdict::Of(reply);
  if (verdict.kind == ReplyVerdict::Kind::Network) {
    ShowError(std::string(Corvane2ReWriteMessages::NetworkError));
  } else {
    ShowError(refusal.empty() ? verdict.text : std::string(refusal));
  }
}

void LevelLeaderboardScreenController::LoadLeaderboardData(const std::string& country, const std::string& age,
                                                           const std::string& gender, int gameid) {
  boardBusy_ = HoldBusy();
  // Each load takes the next number and its callback keeps a copy. If a filter is chosen while
  // load 1 is pending, the member becomes 2 and reply 1 no longer matches.
  const int serial = ++boardSerial_;
  Web().GetLevelBasedGameLeaderboard(
      country, age, gender, gameid, Reply([this, serial](const WebServiceResponseEventArgs& r) {
        // Checked before the release, because boardBusy_ by now belongs to the newer request and
        // its indicator has to stay up.
        if (serial != boardSerial_) return;
        boardBusy_.Release();
        if (!r.Usable()) return ShowFailure(r);
        // An empty body changes nothing, not even the message for an empty board; that needs a
        // reply that parses to no rows.
        if (r.Text().empty()) return;
        const std::vector<BaselineLeaderboradInfo> rows = JsonParser::GetBaseLineBoardInfoList(r.Text());
        int position = 0;
        for (const BaselineLeaderboradInfo& info : rows) {
          WidgetSet& row = contentGameObject->AddRow();
          // The item is a temporary that only adds and fills widgets. They belong to the row's set
          // and outlive it.
          BaselineLeaderboardItem(row).Init(
              *this, contentGameObject->RowHandle(contentGameObject->Count() - 1), info, ++position);
          row.Add<Widget>("placeHolder").SetVisible(false);
        }
        emptyText->SetVisible(rows.empty());
        if (rows.empty()) return;
        // The filler closes the list, so the last row never sits under the screen's edge.
        WidgetSet& filler = contentGameObject->AddRow();
        // Adds the usual widgets without filling them. The braces are needed: with parentheses
        // this statement would declare a new variable called filler.
        BaselineLeaderboardItem{filler};
        filler.Add<Widget>("placeHolder");
      }));
}

// Needs no serial, since the own row does not depend on the filter and FilterSelected does not ask
// for it again.
void LevelLeaderboardScreenController::LoadUserData() {
  ownBusy_ = HoldBusy();
  Web().GetLevelbaseLeaderboardUserStatus(
      State().AccessToken, "", "", "", game_, Reply([this](const WebServiceResponseEventArgs& r) {
        ownBusy_.Release();
        if (!r.Usable()) return ShowFailure(r);
        if (r.Text().empty()) return;
        const SignUpInfo& me = State().SignUpInfo;
        BaselineLeaderboradInfo own;
        // Only the level is taken from the reply; name, gender, age and country come from the
        // signed-in user's record.
        own.Level = JsonParser::GetBaselineUserStats(r.Text()).Level;
        own.FirstName = me.FirstName;
        own.LastName = me.LastName;
        own.Photo = me.Photo;
        own.GenderType = me.GenderType;
        own.UserUniqueId = me.UniqueID;
        // Without a date of birth the age keeps the record's default, as there is nothing to
        // calculate from.
        if (me.DateOfBirth.IsGiven())
          own.Age = CorvaneHelper::CalculateAge(GetEngine(), me.DateOfBirth.year, me.DateOfBirth.month,
                                                me.DateOfBirth.day);
        if (me.Country) own.CountryCode = me.Country->CountryCode;
        ownItem_->InitOwn(GetEngine(), own);
      }));
}

void LevelLeaderboardScreenController::GetRecentExcires() {
  // Returns before the hold is taken, so going without a connection leaves no busy indicator
  // behind.
  if (!State().IsInternetConnected) return;
  historyBusy_ = HoldBusy();
  Web().GetRecentExercises(State().AccessToken, game_, Reply([this](const WebServiceResponseEventArgs& r) {
                             historyBusy_.Release();
                             if (!r.Usable()) {
                               return ShowFailure(r, Corvane2ReWriteMessages::ExcerciseCreationFailed);
                             }
                             for (const RecentScoreInfo& s : JsonParser::GetBaseLineRecentScore(r.Text())) {
                               // The values follow the field order Date, Status, Level, Duration.
                               // All four are strings, so a swapped pair would still compile.
                               // Missing values become "", which leaves their columns blank.
                               BaselineRecentScoreinfo info{
                                   s.Created.value_or(""), s.baseline_level_status.value_or(""),
                                   s.baseline_level.value_or(""), s.Duration.value_or("")};
                               BaslineRecentScore(recentScoreholder->AddRow()).Init(info, game_);
                             }
                           }));
}

void LevelLeaderboardScreenController::FilterSelected() {
  Handle<LevelLeaderboardScreenController> self = GetHandle<LevelLeaderboardScreenController>();
  // The filter screen receives a copy of the shared pointer, so both screens refer to one record.
  // The callback therefore writes into that record and does not replace the pointer.
  Navigator().NavigateModal(
      GameScreen::BaselineLeaderboardScreenSettings, std::any(filter_), [self](Object& screen) {
        if (auto* filter = screen.Get<GlobalLeaderBoardSettingsScreenController>())
          filter->Init([self](const GlobalLeaderBoardSettingsInfo& record) {
            // The handle is tested because the board may be gone by the time the filter is saved.
            if (!self) return;
            *self->filter_ = record;
            // Has to come before the load, whose reply only appends rows.
            self->ClearList();
            self->LoadLeaderboardData(record.Country, record.Age, record.Gender, self->game_);
          });
      });
}

void LevelLeaderboardScreenController::ClearList() {
  contentGameObject->Clear();
  // Takes away the message of the previous filter while the next board loads.
  emptyText->SetVisible(false);
}

// `screen` chooses only the screen. The game comes from CurrenPremiumGameType, which Show reads,
// so the caller has to set that first.
bool OpenLevelLeaderboard(GameScreen screen) {
  if (!GameState::GetSharedInstance().IsInternetConnected) return false;
  ScreenNavigationController::GetSharedInstance().NavigateModal(screen);
  return true;
}

}  // namespace corvane
