#include "driver/app_steps.h"

#include "challenges/challenge_rules.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/navigation.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "shell/launch.h"
#include "webservice/json_parser.h"

#include <memory>

namespace corvane::drive {
namespace {
// In wall-clock seconds: a first download of every bundle included.
constexpr double kStartSeconds = 60;
// In wall-clock seconds: the local service answers at once, also under load.
constexpr double kReplySeconds = 10;

/// Makes the challenge of the form through the service, for the signed-in user, from today for `days` days.
WebServiceResponseEventArgs MakeChallenge(Session& s, challenge_rules::ChallengeForm& form, int days,
                                          const char* doing) {
  const CalendarClock calendar(s.GetEngine());
  form.accessToken = GameState::GetSharedInstance().AccessToken;
  form.start = calendar.Today();
  form.end = AddDays(form.start, days);
  return Call(
      s,
      [&](WebHandler h) {
        WebServiceManager::GetSharedInstance().CreateChallenge(challenge_rules::CreateBody(form, calendar),
                                                               std::move(h));
      },
      doing);
}

/// A challenge of the signed-in user's, made through the service the first time it is asked for in a
/// run: the screens of one challenge (its members, its invitation) show it, as they do when reached
/// from the list of challenges.
const ChallengeInfo& SampleChallenge(Session& s) {
  static std::optional<ChallengeInfo> made;
  if (made) return *made;
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  challenge_rules::ChallengeForm form;
  form.name = "Morning Plank Crew";
  const WebServiceResponseEventArgs created = MakeChallenge(s, form, 6, "making a challenge");
  const std::string code = JsonParser::GetChallengeCode(created.Text());
  const WebServiceResponseEventArgs fetched = Call(
      s, [&](WebHandler h) { web.GetChallengeWithCode(code, "", "", std::move(h)); },
      "reading the challenge");
  made = JsonParser::GetChallengeInfo(fetched.Text());
  return *made;
}

/// A public challenge of the signed-in user's as the public browser lists it, made the first time one is
/// asked for in a run: the details screen shows the row it was opened from.
const PublicChallengeInfo& SamplePublicChallenge(Session& s) {
  static std::optional<PublicChallengeInfo> made;
  if (made) return *made;
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  challenge_rules::ChallengeForm form;
  form.name = "Weekend Core Club";
  form.isPrivate = "0";
  form.games = "1|12|24";
  MakeChallenge(s, form, 13, "making a public challenge");
  const WebServiceResponseEventArgs listed = Call(
      s, [&](WebHandler h) { web.GetPublicChallenges(form.accessToken, "", form.name, std::move(h)); },
      "listing the public challenges");
  std::vector<PublicChallengeInfo> rows = JsonParser::GetPublicChallengeList(listed.Text());
  if (rows.empty()) throw Failure("the public challenge made is not listed");
  made = rows.front();
  return *made;
}

}  // namespace

std::any OpeningArguments(Session& s, GameScreen screen) {
  switch (screen) {
    case GameScreen::GroupChallengeGroupMembersListScreen:
    case GameScreen::CompletedChallengeMembersListScreen:
    case GameScreen::InvitePlayersScreen:
      return SampleChallenge(s);
    case GameScreen::ChallengeDetails:
      return SamplePublicChallenge(s);
    case GameScreen::BaseLineWinScreen:
      return 1;  // the level won
    default:
      return {};
  }
}

GameScreen TopScreen() {
  ScreenControllerBase* top = ScreenNavigationController::GetSharedInstance().TopScreen();
  return top ? top->GetScreenType() : GameScreen::SplashScreen;
}

std::optional<GameScreen> ScreenNamed(const std::string& name) {
  for (int id = 0; id <= 179; ++id)
    if (GameScreenName(static_cast<GameScreen>(id)) == name) return static_cast<GameScreen>(id);
  return std::nullopt;
}

void ThroughStartUp(Session& s, const std::function<bool(GameScreen top)>& arrived, const char* failure) {
  Engine& engine = s.GetEngine();
  bool reached = s.UntilReal(
      [&] {
        if (auto* offer = engine.FindComponent<DownloadMessageScreen>(true);
            offer && offer->ShowMessageScreen->Visible())
          offer->DownloadNow();
        return engine.ActiveScene().Name() == "MenuScene" && arrived(TopScreen());
      },
      kStartSeconds);
  if (!reached) throw Failure(failure);
}

WebServiceResponseEventArgs Call(Session& s, const std::function<void(WebHandler)>& send, const char* what) {
  auto reply = std::make_shared<std::optional<WebServiceResponseEventArgs>>();
  send([reply](const WebServiceResponseEventArgs& r) { *reply = r; });
  if (!s.UntilReal([reply] { return reply->has_value(); }, kReplySeconds))
    throw Failure(std::string(what) + ": no reply");
  if (!(*reply)->Usable())
    throw Failure(std::string(what) + " refused: " + (*reply)->ErrorMessage + (*reply)->Text());
  return **reply;
}

}  // namespace corvane::drive
