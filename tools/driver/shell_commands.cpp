// The commands of the app core: a whole sign-in from a fresh phone, and opening a screen by name.

#include "app/app_runtime.h"
#include "core/asset_tables.h"
#include "core/game_state.h"
#include "core/ids.h"
#include "core/navigation.h"
#include "driver/drive.h"
#include "engine/scene/engine.h"
#include "records/json.h"
#include "records/sign_up_info.h"
#include "shell/entrance_screens.h"
#include "shell/launch.h"
#include "shell/sign_in_screen.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

namespace corvane::drive {
namespace {

// Engine time runs far faster than the network under a script, so these waits are in real seconds.
constexpr double kStartSeconds = 60;  // a first download of every bundle included
constexpr double kReplySeconds = 10;

/// Runs frames until done() holds, giving the network real time; false after `seconds` of wall time.
bool UntilReal(Session& s, const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    s.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

ScreenNavigationController& Nav() { return ScreenNavigationController::GetSharedInstance(); }

GameScreen TopScreen() {
  ScreenControllerBase* top = Nav().TopScreen();
  return top ? top->GetScreenType() : GameScreen::SplashScreen;
}

/// Sends one request through the app's own client and waits for its answer.
WebServiceResponseEventArgs Call(Session& s, const std::function<void(WebHandler)>& send, const char* what) {
  auto reply = std::make_shared<std::optional<WebServiceResponseEventArgs>>();
  send([reply](const WebServiceResponseEventArgs& r) { *reply = r; });
  if (!UntilReal(
          s, [reply] { return reply->has_value(); }, kReplySeconds))
    throw Failure(std::string(what) + ": no reply");
  if (!(*reply)->Usable())
    throw Failure(std::string(what) + " refused: " + (*reply)->ErrorMessage + (*reply)->Text());
  return **reply;
}

/// The newest mail in the local service's outbox that holds a one-time code.
std::string NewestCode(Session& s) {
  namespace fs = std::filesystem;
  std::vector<fs::path> mails;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(s.ServiceDataFolder()) / "outbox", error))
    mails.push_back(entry.path());
  std::sort(mails.begin(), mails.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) > fs::last_write_time(b);
  });
  static const std::regex code(R"(one-time code is (\d+))");
  for (const fs::path& mail : mails) {
    std::ifstream in(mail);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string body = text.str();
    if (std::regex_search(body, m, code)) return m[1];
  }
  throw Failure("no one-time code in the outbox");
}

/// Launch to the menu scene, taking the first-download offer when it comes.
void ThroughStartUp(Session& s) {
  Engine& engine = s.GetEngine();
  bool arrived = UntilReal(
      s,
      [&] {
        if (auto* offer = engine.FindComponent<DownloadMessageScreen>(true);
            offer && offer->ShowMessageScreen->Visible())
          offer->DownloadNow();
        return engine.ActiveScene().Name() == "MenuScene" &&
               (TopScreen() == GameScreen::IntroScreen || TopScreen() == GameScreen::MainMenuScreen);
      },
      kStartSeconds);
  if (!arrived) throw Failure("the app did not reach the menu scene");
}

const Registration signin(
    "signin", "signin               download the bundles, make a fresh account and arrive on the home screen",
    [](Session& s, const auto&) {
      ThroughStartUp(s);
      if (TopScreen() == GameScreen::MainMenuScreen) return;
      WebServiceManager& web = WebServiceManager::GetSharedInstance();
      static int accounts = 0;
      const std::string email = "player" + std::to_string(++accounts) + "." +
                                std::to_string(static_cast<long long>(s.GetEngine().RealTime() * 1000)) +
                                "@corvane.test";
      const std::string password = "plank-and-play-1";
      Call(
          s,
          [&](WebHandler h) {
            web.SendEmailValidation(Json{{"email", email}}.dump(), std::move(h));
          },
          "sending the one-time code");
      const std::string code = NewestCode(s);
      Call(
          s, [&](WebHandler h) { web.GetEmailValidation(email, code, std::move(h)); },
          "checking the one-time code");
      SignUpInfo user;
      user.FirstName = "Ada";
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

      Nav().Navigate(GameScreen::SignInScreen);
      if (!UntilReal(
              s, [] { return TopScreen() == GameScreen::SignInScreen; }, kReplySeconds))
        throw Failure("the sign-in screen did not open");
      auto* screen = dynamic_cast<SignInScreenController*>(Nav().TopScreen());
      screen->emailInputField->Type(email);
      screen->passwordInputField->Type(password);
      screen->LogIn();
      auto arrived = [] {
        return TopScreen() == GameScreen::MainMenuScreen || TopScreen() == GameScreen::ChangePasswordScreen;
      };
      if (!UntilReal(s, arrived, kReplySeconds)) throw Failure("signed in, but no screen followed");
      // A first sign-in offers the password change; the script goes on to the home screen as a user may.
      if (TopScreen() == GameScreen::ChangePasswordScreen) {
        Nav().Navigate(GameScreen::MainMenuScreen);
        if (!UntilReal(
                s, [] { return TopScreen() == GameScreen::MainMenuScreen; }, kReplySeconds))
          throw Failure("signed in, but the home screen did not open");
      }
      // The home screen offers the game bundles to a new phone; the script lets that download finish.
      auto downloading = [] {
        for (const ScreenInfo& e : Nav().Stack())
          if (e.Screen == GameScreen::GameAssetDownloadScreen) return true;
        return false;
      };
      if (UntilReal(s, downloading, 1) && !UntilReal(
                                              s, [&] { return !downloading(); }, kStartSeconds))
        throw Failure("the game bundles did not download");
      s.Out() << "signed in as " << email << "\n";
    });

const Registration open("open", "open SCREEN          open a screen by its name (a GameScreen value)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 1, "open SCREEN");
                          std::optional<GameScreen> screen;
                          for (int id = 0; id <= 179 && !screen; ++id)
                            if (GameScreenName(static_cast<GameScreen>(id)) == a[0])
                              screen = static_cast<GameScreen>(id);
                          if (!screen) throw Failure("no screen is called " + a[0]);
                          Nav().Navigate(*screen);
                          if (!UntilReal(
                                  s, [&] { return TopScreen() == *screen; }, kReplySeconds))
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

}  // namespace
}  // namespace corvane::drive
