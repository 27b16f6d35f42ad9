/*
 * Drives two account screens: a log of the user's workouts, and a small menu that leads to that
 * log or to the leaderboards. The log loads in two steps: Show asks for the header figures, and
 * their successful arrival in StatsArrived starts the request for the workout list, which log_
 * then draws in the order of the sort toggle that is on. ForGame decides at each step whether the
 * request and the figures cover one game or all of them. Both screens reset _isActive in Show, so
 * that a button spent on one visit works again on the next.
 */
#include "leaderboards/personal_log.h"

#include "accounts/profile_photo.h"
#include "core/clock.h"
#include "core/connectivity.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/leaderboard_texts.h"
#include "leaderboards/row_photo.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>

namespace corvane {

using namespace leaderboard_texts;

namespace {
// Stands in each header text until a reply fills it; a streak that comes back empty keeps it.
constexpr const char* kNoFigure = "- -";
constexpr std::string_view kNoCountry = "ZZ";
}  // namespace

// Zero units above the minutes are dropped only while they lead: 93784 seconds give 01d 02h 03m
// 04s, and 7200 give 02h 00m 00s. A negative input counts as 0 and reads 00m 00s.
std::string PersonalLogScreenController::HeaderDuration(long long s) {
  if (s < 0) s = 0;
  const long long d = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
  if (d > 0) return fmt::format("{:02}d {:02}h {:02}m {:02}s", d, h, m, sec);
  if (h > 0) return fmt::format("{:02}h {:02}m {:02}s", h, m, sec);
  return fmt::format("{:02}m {:02}s", m, sec);
}

void PersonalLogScreenController::Awake() {
  SetLayout("leaderboards/PersonalLog");
  for (auto [field, name] : std::initializer_list<std::pair<Text**, const char*>>{
           {&userNameText, "userNameText"},
           {&bestScoreText, "bestScoreText"},
           {&rankText, "rankText"},
           {&totalPointsEarnedText, "totalPointsEarnedText"},
           {&totalWorkOutText, "totalWorkOutText"},
           {&bestScoreTime, "bestScoreTime"},
           {&bestConscutiveWork, "bestConscutiveWork"},
           {&currentConscutiveWork, "currentConscutiveWork"},
           {&gameNameText, "gameNameText"}})
    *field = &AddText(name, kNoFigure);
  // The longest workout and the streaks are figures of all games: only the menu's log shows them.
  for (Text* allGames : {bestScoreTime, bestConscutiveWork, currentConscutiveWork})
    allGames->SetVisible(!ForGame());
  flagImage = &Widgets().Add<Image>("flagImage");
  profilePic = &Widgets().Add<Image>("profilePic");
  BestScoreGame = &Widgets().Add<Image>("BestScoreGame");
  BestTimeGame = &Widgets().Add<Image>("BestTimeGame");
  auto sort = [this](const char* name, const char* label) {
    Toggle& t = Widgets().Add<Toggle>(name);
    t.SetText(label);
    t.SetGroup(&sortGroup_);
    // Acting on "on" alone lets a change of sort draw the list once, not a second time for the
    // toggle that goes off.
    t.ValueChanged.Subscribe([this](bool on) {
      if (on) SortToggleSelected();
    });
    return &t;
  };
  dateToggle = sort("dateToggle", "Date");
  scoreToggle = sort("scoreToggle", "Score");
  timeToggle = sort("timeToggle", "Time");
  gameToggle = sort("gameToggle", "Game");
  gameToggle->SetVisible(!ForGame());
  // Needed before any sort toggle comes on, since SortToggleSelected goes straight to log_.
  log_ = std::make_unique<WorkoutLog>(*this, Widgets().Add<List>("LogList"));
  // Back and the challenges button share the tap guard: the first of them to be tapped wins.
  AddGuardedButton("BackButton", "Back", [this] {
    // Makes a later tap on the challenges button return early in ActiveChallengeSelected.
    _isActive = true;
    Dismiss();
  });
  // A plain button, because the landscape notice must not use up the guard;
  // ActiveChallengeSelected takes the guard itself once it is really leaving.
  AddButton("ActiveChallengeButton", "Active challenges", [this] { ActiveChallengeSelected(); });
}

// The landscape after-game log has no challenges list of its own to lead to: it says so and stays usable.
void PersonalLogScreenController::ActiveChallengeSelected() {
  if (screen_ == GameScreen::GameOverLandscapePersonalLogScreen)
    return ShowNotice(std::string(Corvane2ReWriteMessages::NotCompletedMessage));
  if (_isActive) return;
  _isActive = true;
  Navigator().Navigate(GameScreen::GroupChallengesListScreen);
}

int PersonalLogScreenController::GameId() const { return static_cast<int>(State().CurrenPremiumGameType); }

void PersonalLogScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  // Without this, a return from the challenges list would find its button dead.
  _isActive = false;
  BestScoreGame->SetVisible(false);
  BestTimeGame->SetVisible(false);
  // The local photo shows first, until StatsArrived handles the one in the reply.
  profilePic->SetSource(profile_photo::LocalSource(GetEngine()));
  if (ForGame())
    gameNameText->SetText(
        std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(GameId()))));
  ShowLoading();
  // One handler serves both requests below. The spinner goes off before the verdict is read, so a
  // failure does not leave it turning; a success turns it on again in FetchWorkouts.
  auto reply = Reply([this](const WebServiceResponseEventArgs& r) {
    HideLoading();
    const ReplyVerdict verdict = ReplyVerdict::Of(r);
    if (!verdict.Ok()) return ShowFailure(verdict);
    StatsArrived(verdict.text);
  });
  const std::string now = FormatDateTime(LocalNow(GetEngine()));
  if (ForGame())
    Web().GetUserStatsByGame(State().AccessToken, std::to_string(GameId()), std::move(reply));
  else
    Web().GetStatsOfUser(State().AccessToken, now, std::move(reply));
}

void PersonalLogScreenController::StatsArrived(const std::string& text) {
  const PersonalInfo info = JsonParser::GetPersonalInfo(text);
  bestScoreText->SetText(info.BestScore);
  totalPointsEarnedText->SetText(std::to_string(info.TotalPointsEarned));
  rankText->SetText(std::to_string(info.Rank));
  if (!ForGame()) {
    bestScoreTime->SetText(HeaderDuration(info.BestTime));
    if (!info.BestConsecutiveDays.empty()) bestConscutiveWork->SetText(StreakDays(info.BestConsecutiveDays));
    if (!info.CurrentConsecutiveDays.empty())
      currentConscutiveWork->SetText(StreakDays(info.CurrentConsecutiveDays));
  }
  totalWorkOutText->SetText(HeaderDuration(info.TotalWorkOutTime));
  userNameText->SetText(info.UserName);
  ShowBase64Photo(GetEngine(), *profilePic, info.Photo, State().SignUpInfo.UniqueID.value_or(""));
  flagImage->SetVisible(info.CountryCode != kNoCountry);
  if (info.CountryCode != kNoCountry) flagImage->SetSource(FlagSource(info.CountryCode));
  // Asked for only after good figures, so a failed first request shows one error rather than two.
  FetchWorkouts();
  // Only a game of the catalogue has an icon: a mix (0) or an unknown id shows none.
  if (!ForGame()) {
    auto icon = [](Image& image, long long game) {
      const bool known =
          game > 0 && !CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(game)).empty();
      image.SetVisible(known);
      if (known) image.SetIcon(std::string(PremiumGameTypeName(static_cast<PremiumGameType>(game))));
    };
    icon(*BestTimeGame, info.BestTimeGame);
    // This id comes as text, unlike BestTimeGame, and has to be turned into a number first; -1
    // fails the game > 0 test and hides the image.
    icon(*BestScoreGame, WholeNumber(info.BestScoreGame, -1));
  }
}

void PersonalLogScreenController::FetchWorkouts() {
  ShowLoading();
  auto reply = Reply([this](const WebServiceResponseEventArgs& r) {
    HideLoading();
    const ReplyVerdict verdict = ReplyVerdict::Of(r);
    if (!verdict.Ok()) return ShowFailure(verdict);
    // The toggles are read when the reply arrives, so the list opens in whichever sort is on by
    // then.
    log_->Set(JsonParser::GetUserWorkOutList(verdict.text), CurrentOrder());
  });
  if (ForGame())
    Web().GetExercisesOfUserByGame(State().AccessToken, std::to_string(GameId()), std::move(reply));
  else
    Web().GetExercisesOfUser(State().AccessToken, std::move(reply));
}

// The first toggle found on wins, and with none on the reply's order stays. The game order is
// refused on a one-game log, where the toggle is hidden and the rows share one game.
WorkoutLog::Order PersonalLogScreenController::CurrentOrder() const {
  if (dateToggle->IsOn()) return WorkoutLog::Order::Date;
  if (scoreToggle->IsOn()) return WorkoutLog::Order::Score;
  if (timeToggle->IsOn()) return WorkoutLog::Order::Time;
  if (gameToggle->IsOn() && !ForGame()) return WorkoutLog::Order::Game;
  return WorkoutLog::Order::Reply;
}

// Draws again from the workouts log_ already holds; no request is sent.
void PersonalLogScreenController::SortToggleSelected() { log_->Build(CurrentOrder()); }

void MyPerfomanceScreenController::Awake() {
  SetLayout("leaderboards/MyPerformance");
  AddButton("PersonalLogSelected", "Personal log", [this] { PersonalLogSelected(); });
  AddButton("GlobalLeaderBoardChallengeSelected", "Leaderboards",
            [this] { GlobalLeaderBoardChallengeSelected(); });
  AddGuardedButton("HomeButton", "Home", [] { Navigator().Navigate(GameScreen::MainMenuScreen); });
}

void MyPerfomanceScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  // Lets the leaderboards button work again after a return to this menu.
  _isActive = false;
}

// The log opened from here covers every game.
void MyPerfomanceScreenController::PersonalLogSelected() {
  State().CurrenPremiumGameType = static_cast<PremiumGameType>(1);
  // Analytics may be absent; the tap navigates all the same.
  if (AnalyticsController* a = AnalyticsController::Find()) a->ReportMenuClick("PersonalLog");
  Navigator().Navigate(GameScreen::PersonalLogScreen);
}

void MyPerfomanceScreenController::GlobalLeaderBoardChallengeSelected() {
  // The flag is set before navigating, so a second tap during the change of screen neither
  // navigates nor reports again.
  if (_isActive) return;
  _isActive = true;
  Navigator().Navigate(GameScreen::GameWiseLeaderboard);
  if (AnalyticsController* a = AnalyticsController::Find()) a->ReportMenuClick("GlobalLeaderboard");
}

}  // namespace corvane
