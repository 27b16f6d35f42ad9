/*
 * Turns an access token into a stored, signed-in session and picks the screen that follows.
 * Complete writes the token at once and then sends its requests; the record's reply alone decides
 * the outcome, either filling the state and preferences and running the route, or taking the token
 * back through DropToken. RegisterProviderAccount obtains its token by registering and then joins
 * the same path. The reply handlers look up the state and preferences with Find and test the
 * result, because a reply can arrive late.
 */
#include "accounts/session.h"

#include "accounts/account_screen.h"
#include "accounts/account_settings.h"
#include "accounts/form_rules.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace corvane::session {

namespace {
constexpr int kBaseLineGame = 17;
constexpr int kSlicingGame = 25;

// Asks for one game's level. A failure shows its message but does not undo the sign-in, which
// hangs on the record only.
void FetchLevel(const std::string& token, int game) {
  BusyHold busy = HoldBusyIndicator();
  WebServiceManager::GetSharedInstance().GetCurrentLevel(
      token, game, [game, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) {
          ShowReplyFailure(verdict);
          return;
        }
        auto* prefs = PersistenceManager::Find();
        if (!prefs) return;
        int level = 0;
        try {
          // std::stoi throws on text without a leading number and on values out of range; both
          // count as level 0.
          level = verdict.text.empty() ? 0 : std::stoi(verdict.text);
        } catch (const std::exception&) {
          level = 0;
        }
        if (game == kBaseLineGame) {
          prefs->SetBaseLineGameLevel(level);
        } else {
          // The slicing game keeps the level to play next.
          prefs->SetDiraruZavizGameLevel(verdict.text.empty() ? 0 : level + 1);
        }
      });
}

// Takes back the token that Complete wrote early, in memory and in the preferences, and marks the
// user as signed out. The remember mark stays as Complete set it.
void DropToken() {
  if (auto* state = GameState::Find()) state->AccessToken.clear();
  if (auto* prefs = PersistenceManager::Find()) {
    prefs->SaveAccessToken("");
    prefs->SaveLoggedInStatus(0);
  }
}
}  // namespace

std::string TokenOf(const std::string& reply) {
  // The false argument makes the parser return a discarded value instead of throwing; that is not
  // an object, so malformed text ends as "no token" below.
  auto json = nlohmann::json::parse(reply, nullptr, false);
  if (!json.is_object()) return {};
  auto it = json.find("access_token");
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string DevicePlatform(Engine& engine) {
  auto* phone = engine.GetService<PhonePort>();
  std::string name = phone ? forms::Lower(phone->PlatformName()) : std::string();
  // Only the two known names pass, in any letter case: "Android" becomes "android", while another
  // platform or a missing phone port gives "".
  return name == "android" || name == "ios" ? name : std::string();
}

void FillDevice(SignUpInfo& record, Engine& engine) {
  record.DeviceToken = "";
  record.DeviceType = DevicePlatform(engine);
}

void Complete(const std::string& token, bool fetchLevels, Route route, std::function<void()> failed) {
  GameState& state = GameState::GetSharedInstance();
  PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
  state.AccessToken = token;
  prefs.SaveAccessToken(token);
  prefs.SaveLoginRemember(1);
  if (fetchLevels) {
    FetchLevel(token, kBaseLineGame);
    FetchLevel(token, kSlicingGame);
  }
  BusyHold busy = HoldBusyIndicator();
  auto done = std::make_shared<Route>(std::move(route));
  WebServiceManager::GetSharedInstance().GetUserWithAccessToken(
      token, [token, done, failed, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(r);
        std::optional<SignUpInfo> record = verdict.Ok() ? MapUserReply(verdict.text) : std::nullopt;
        if (!record) {
          DropToken();
          // An accepted reply that could not be mapped gets its own message; a failed request
          // keeps the verdict it came with.
          if (verdict.Ok()) verdict = {ReplyVerdict::Kind::Refused, texts::kProfileUnreadable};
          ShowReplyFailure(verdict);
          if (failed) failed();
          return;
        }
        auto* state = GameState::Find();
        auto* prefs = PersistenceManager::Find();
        if (!state || !prefs) return;
        // The record and token are saved before LoadGameState, and the state's fields are set
        // after it, so the fetched values stand whatever the reload put there.
        prefs->SaveCurrentSignUpInfo(*record);
        prefs->SaveAccessToken(token);
        state->LoadGameState();
        state->SignUpInfo = *record;
        state->Email = record->Email.value_or("");
        state->AccessToken = token;
        state->IsRememeber = true;
        state->IsLoggedIn = 1;
        prefs->SaveLoggedInStatus(1);
        prefs->SaveUserInfoUpdated(1);
        // The route may be empty, and calling an empty std::function would throw.
        if (*done) (*done)(*record);
      });
}

void RegisterProviderAccount(SignUpInfo& record, Engine& engine, std::function<void()> refused) {
  record.Password.reset();
  FillDevice(record, engine);
  BusyHold busy = HoldBusyIndicator();
  WebServiceManager::GetSharedInstance().RegisterUser(
      SignUpBody(record).dump(),
      [refused = std::move(refused), busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        std::string token = verdict.Ok() ? TokenOf(verdict.text) : std::string();
        if (token.empty()) {
          ShowReplyFailure(verdict.Ok()
                               ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kAccountUpdationFailed}
                               : verdict);
          // Runs only when the registration gave no token. Complete below gets no failure
          // callback, so a record that cannot be fetched shows its error without calling
          // `refused`.
          if (refused) refused();
          return;
        }
        // Set for any provider account. The settings screen disables "Change password" when its
        // Facebook account mark reads 1.
        if (auto* prefs = PersistenceManager::Find()) prefs->SaveFaceBookAccount(1);
        Complete(token, false, [](const SignUpInfo&) {
          ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::ChangeUserInformationScreen);
        });
      });
}

void RouteAfterSignIn(const SignUpInfo& record, bool checkLastName) {
  auto& navigator = ScreenNavigationController::GetSharedInstance();
  bool noLastName = !record.LastName || record.LastName->empty();
  // A missing last name counts only if the caller asks for that check. Returning here leaves the
  // challenge code untaken, since takeChallengeCode is called further down.
  if (record.IsFirstLogin != 0 || (checkLastName && noLastName)) {
    navigator.Navigate(GameScreen::ChangePasswordScreen, std::any(true));
    return;
  }
  std::string code;
  // Both the hooks service and the function in it are optional; without them the code stays empty
  // and the user goes to the main menu.
  if (auto* hooks = navigator.GetEngine().GetService<AccountHooks>(); hooks && hooks->takeChallengeCode)
    code = hooks->takeChallengeCode();
  if (!code.empty()) {
    navigator.Navigate(GameScreen::GroupChallengesListScreen, std::any(code));
  } else {
    navigator.Navigate(GameScreen::MainMenuScreen);
  }
}

}  // namespace corvane::session
