// The commands of the app core: a whole sign-in from a fresh phone, and opening a screen by name.

#include "app/app_runtime.h"
#include "core/asset_tables.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/ids.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/scene_controller_base.h"
#include "driver/app_steps.h"
#include "driver/drive.h"
#include "engine/ports/http.h"
#include "engine/scene/engine.h"
#include "records/json.h"
#include "records/sign_up_info.h"
#include "shell/entrance_screens.h"
#include "shell/launch.h"
#include "shell/menus.h"
#include "shell/sign_in_screen.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace corvane::drive {
namespace {

// Engine time runs far faster than the network under a script, so these waits are in real seconds.
constexpr double kStartSeconds = 60;  // a first download of every bundle included
constexpr double kReplySeconds = 10;
// In engine seconds: how long the home screen may take to offer the game bundles.
constexpr double kOfferSeconds = 1;

ScreenNavigationController& Nav() { return ScreenNavigationController::GetSharedInstance(); }

/// The newest one-time code in the local service's outbox, mailed to this address.
std::string NewestCode(Session& s, const std::string& to = {}) {
  std::string code = s.NewestMailedCode(to);
  if (code.empty()) throw Failure("no one-time code in the outbox");
  return code;
}

/// A sign-in whose follow-up requests the service refused shows one error dialog a refusal: over the
/// sign-in screen when the profile did not come (the user is not signed in), over the screen that
/// followed when only a level did. Closes them as the user would, printing each, and says whether
/// one of those screens is then on top, free of the busy indicator; false when anything else lay under
/// the dialogs or there were none.
bool ClosedRefusals(Session& s) {
  ScreenNavigationController& nav = Nav();
  auto signInsOwn = [](GameScreen screen) {
    return screen == GameScreen::SignInScreen || screen == GameScreen::MainMenuScreen ||
           screen == GameScreen::ChangePasswordScreen;
  };
  auto underDialogs = [&nav] {
    const std::vector<ScreenInfo>& stack = nav.Stack();
    for (auto e = stack.rbegin(); e != stack.rend(); ++e)
      if (e->Screen != GameScreen::MessageScreen) return e->Screen;
    return GameScreen::MessageScreen;
  };
  if (TopScreen() != GameScreen::MessageScreen || !signInsOwn(underDialogs())) return false;
  int closed = 0;
  while (TopScreen() == GameScreen::MessageScreen) {
    if (++closed > 8) throw Failure("the sign-in's error dialogs keep coming");
    s.Frames(2);
    const auto* args = ArgumentAs<MessageScreenArgs>(nav.Stack().back().Arguments);
    s.Out() << "the app says: " << (args ? args->Title + ": " + args->Message : std::string("?")) << "\n";
    const std::size_t depth = nav.Stack().size();
    s.Press(s.Find("OK"));
    if (!s.UntilReal([&] { return nav.Stack().size() < depth; }, kReplySeconds))
      throw Failure("the sign-in's error dialog does not close");
  }
  s.Frames(2);
  const LoadingController* busy = LoadingController::Find();
  if (!signInsOwn(TopScreen())) return false;
  if (busy && busy->IsShown()) throw Failure("the sign-in's error dialogs closed onto the busy indicator");
  return true;
}

const Registration signin(
    "signin",
    "signin [FIRST]       download the bundles, make a fresh account and arrive on the home screen; with a "
    "first name, that name's account (made the first time) signs in in place of the one signed in",
    [](Session& s, const std::vector<std::string>& a) {
      const bool another = !a.empty();
      ThroughStartUp(
          s,
          [another](GameScreen top) {
            return another || top == GameScreen::IntroScreen || top == GameScreen::MainMenuScreen;
          },
          "the app did not reach the menu scene");
      if (!another && TopScreen() == GameScreen::MainMenuScreen) return;
      WebServiceManager& web = WebServiceManager::GetSharedInstance();
      static int accounts = 0;
      // The accounts made under a first name in this run: the name signs in to the same account again.
      static std::map<std::string, std::string> byName;
      const std::string first = another ? a[0] : "Ada";
      const std::string password = "plank-and-play-1";
      std::string email;
      if (auto known = byName.find(first); another && known != byName.end()) {
        email = known->second;
      } else {
        // A named account carries its name, so that two phones of one script sharing a service
        // make two accounts.
        std::string named;
        if (another)
          for (char c : first) named += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        email = "player" + std::to_string(++accounts) + "." + (named.empty() ? "" : named + ".") +
                std::to_string(static_cast<long long>(s.GetEngine().RealTime() * 1000)) + "@corvane.test";
        byName[first] = email;
        Call(
            s,
            [&](WebHandler h) {
              web.SendEmailValidation(Json{{"email", email}}.dump(), std::move(h));
            },
            "sending the one-time code");
        const std::string code = NewestCode(s, email);
        Call(
            s, [&](WebHandler h) { web.GetEmailValidation(email, code, std::move(h)); },
            "checking the one-time code");
        SignUpInfo user;
        user.FirstName = first;
        user.LastName = "Plank";
        user.Email = email;
        user.Password = password;
        user.DateOfBirth = {1990, 6, 15};
        user.GenderType = Gender::Female;
        user.Country = FindCountry("GB");
        user.DeviceToken = "";
        user.DeviceType = "android";
        user.TimeZoneId = "5";  // chosen, so that the home screen asks nothing
        Call(
            s, [&](WebHandler h) { web.RegisterUser(SignUpBody(user).dump(), std::move(h)); }, "registering");
      }

      if (another) {
        // As after signing out: the menu scene afresh, with none of the last user's screens.
        Nav().Navigate(GameScene::MenuScene);
        s.Frames(2);
        ThroughStartUp(
            s,
            [](GameScreen top) {
              return top == GameScreen::MainMenuScreen || top == GameScreen::IntroScreen;
            },
            "the menu scene did not open again");
        s.Frames(10);
      }
      Nav().Navigate(GameScreen::SignInScreen);
      if (!s.UntilReal([] { return TopScreen() == GameScreen::SignInScreen; }, kReplySeconds))
        throw Failure("the sign-in screen did not open");
      auto* screen = dynamic_cast<SignInScreenController*>(Nav().TopScreen());
      screen->emailInputField->Type(email);
      screen->passwordInputField->Type(password);
      screen->LogIn();
      auto arrived = [] {
        return TopScreen() == GameScreen::MainMenuScreen || TopScreen() == GameScreen::ChangePasswordScreen;
      };
      if (!s.UntilReal(arrived, kReplySeconds)) {
        if (!ClosedRefusals(s)) throw Failure("signed in, but no screen followed");
        if (TopScreen() == GameScreen::SignInScreen) {
          s.Out() << "not signed in: back on the sign-in screen\n";
          return;
        }
      }
      // A first sign-in offers the password change; the script goes on to the home screen as a user may.
      if (TopScreen() == GameScreen::ChangePasswordScreen) {
        Nav().Navigate(GameScreen::MainMenuScreen);
        if (!s.UntilReal([] { return TopScreen() == GameScreen::MainMenuScreen; }, kReplySeconds))
          throw Failure("signed in, but the home screen did not open");
      }
      // The home screen offers the game bundles to a new phone; the script lets that download finish.
      auto downloading = [] {
        for (const ScreenInfo& e : Nav().Stack())
          if (e.Screen == GameScreen::GameAssetDownloadScreen) return true;
        return false;
      };
      // The offer comes within a frame or two of the home screen, or not at all: it is looked for over
      // a fixed stretch of engine time, so that a phone that is not offered anything goes on at the
      // same frame however busy the machine.
      if (s.Until(downloading, kOfferSeconds) && !s.UntilReal([&] { return !downloading(); }, kStartSeconds))
        throw Failure("the game bundles did not download");
      s.Out() << "signed in as " << email << "\n";
    });

/// The sample players of "rivals": names, countries, genders and birth years over the board's range.
struct Rival {
  const char *first, *last, *country;
  Gender gender;
  int born;
};
constexpr Rival kRivals[] = {
    {"Maya", "Okafor", "NG", Gender::Female, 1994},  {"Liam", "Berg", "SE", Gender::Male, 1988},
    {"Sofia", "Rossi", "IT", Gender::Female, 1999},  {"Kenji", "Sato", "JP", Gender::Male, 1979},
    {"Amara", "Diallo", "SN", Gender::Female, 2001}, {"Lucas", "Moreau", "FR", Gender::Male, 1992},
    {"Priya", "Nair", "IN", Gender::Female, 1985},   {"Mateo", "Silva", "BR", Gender::Male, 1996},
    {"Hana", "Kim", "KR", Gender::Female, 1990},     {"Noah", "Fischer", "DE", Gender::Male, 1975},
    {"Zara", "Haddad", "AE", Gender::Female, 1998},  {"Oliver", "Wright", "AU", Gender::Male, 1983}};

/// Posts one exercise for another account straight to the service, past the app's client, so that the
/// app's own counters (the rating prompt, reminders) never hear of it.
void PostRun(Session& s, const std::string& token, int game, int score, int seconds,
             const std::string& when) {
  HttpPort* http = s.GetEngine().GetService<HttpPort>();
  if (!http) throw Failure("no network port");
  HttpRequest request;
  request.method = "POST";
  request.url = s.ServiceAddress() + "/exercises";  // the address names the API
  request.headers["Authorization"] = "krv4p2x9";
  request.headers["Content-Type"] = "application/json";
  request.body = Json{
      {"access_token", token},
      {"score", std::to_string(score)},
      {"duration", std::to_string(seconds)},
      {"application_id", std::to_string(game)},
      {"game_type", "CountDown"},
      {"created_date",
       when}}.dump();
  auto status = std::make_shared<int>(-1);
  auto body = std::make_shared<std::string>();
  http->Send(std::move(request), [status, body](const HttpResponse& r) {
    *status = r.status;
    *body = r.body;
  });
  if (!s.UntilReal([status] { return *status >= 0; }, kReplySeconds) || *status != 200)
    throw Failure(fmt::format("a rival's run was not taken ({} {})", *status, *body));
}

const Registration rivals(
    "rivals",
    "rivals GAME N        N sample players (12 at most) with runs of GAME today, some with a better one last "
    "month",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 2, "rivals GAME N");
      const int game = static_cast<int>(Number(a, 0, "GAME"));
      const int count = static_cast<int>(Number(a, 1, "N"));
      if (game < 1 || game > 44 || count < 1 || count > static_cast<int>(std::size(kRivals)))
        throw Failure("rivals GAME N: a game 1 to 44 and 1 to 12 players");
      WebServiceManager& web = WebServiceManager::GetSharedInstance();
      const LocalTime now = LocalNow(s.GetEngine());
      const std::string today = FormatDateTime(now);
      LocalTime earlier = CivilFromDays(DaysFromCivil(now.year, now.month, 1) - 10);
      earlier.hour = 18;
      const std::string lastMonth = FormatDateTime(earlier);
      for (int i = 0; i < count; ++i) {
        const Rival& r = kRivals[i];
        const std::string email = std::string(r.first) + "." + r.last + "." +
                                  std::to_string(static_cast<long long>(s.GetEngine().RealTime() * 1000)) +
                                  "@corvane.test";
        Call(
            s,
            [&](WebHandler h) {
              web.SendEmailValidation(Json{{"email", email}}.dump(), std::move(h));
            },
            "sending a rival's code");
        const std::string code = NewestCode(s);
        Call(
            s, [&](WebHandler h) { web.GetEmailValidation(email, code, std::move(h)); },
            "checking a rival's code");
        SignUpInfo user;
        user.FirstName = r.first;
        user.LastName = r.last;
        user.Email = email;
        user.Password = "plank-and-play-1";
        user.DateOfBirth = {r.born, 3 + i % 9, 1 + i * 2};
        user.GenderType = r.gender;
        user.Country = FindCountry(r.country);
        user.DeviceToken = "";
        user.DeviceType = "android";
        user.TimeZoneId = "5";
        const WebServiceResponseEventArgs made = Call(
            s, [&](WebHandler h) { web.RegisterUser(SignUpBody(user).dump(), std::move(h)); },
            "registering a rival");
        const std::string token = Json::parse(made.Text(), nullptr, false).value("access_token", "");
        if (token.empty()) throw Failure("a rival got no token");
        PostRun(s, token, game, 1400 - 95 * i, 60 + 5 * (i % 4), today);
        if (i % 3 == 1) PostRun(s, token, game, 1900 - 40 * i, 180, lastMonth);
      }
      s.Out() << count << " rivals on game " << game << "\n";
    });

const Registration open("open", "open SCREEN          open a screen by its name (a GameScreen value)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 1, "open SCREEN");
                          const std::optional<GameScreen> screen = ScreenNamed(a[0]);
                          if (!screen) throw Failure("no screen is called " + a[0]);
                          Nav().Navigate(*screen, OpeningArguments(s, *screen));
                          if (!s.UntilReal([&] { return TopScreen() == *screen; }, kReplySeconds))
                            throw Failure(a[0] + " did not open");
                        });

const Registration screens("screens",
                           "screens              print the names of the screens that can be opened",
                           [](Session& s, const std::vector<std::string>&) {
                             for (int id = 0; id <= 179; ++id) {
                               const auto screen = static_cast<GameScreen>(id);
                               auto row = FindScreenRow(screen);
                               if (row && !row->screenTemplate.empty() &&
                                   s.GetEngine().HasTemplate(row->bundle, row->screenTemplate))
                                 s.Out() << GameScreenName(screen) << "\n";
                             }
                           });

const Registration selected(
    "selected", "selected TAB         fail unless the footer's selected tab is TAB (none: no tab is)",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "selected TAB");
      auto* footer = s.GetEngine().FindComponent<FooterMenuController>(true);
      if (!footer) throw Failure("there is no footer");
      auto shown = [footer] {
        const Toggle* tab = footer->SelectedTab();
        return tab ? tab->Label() : std::string("none");
      };
      // The bar follows a screen once it is up, and a screen may still be on its way.
      if (!s.UntilReal([&] { return shown() == a[0]; }, kReplySeconds))
        throw Failure(fmt::format("the footer's selected tab is {}, not {}", shown(), a[0]));
    });

}  // namespace
}  // namespace corvane::drive
