/*
 * Sends the sign-up record to the service and brings the user to the main menu. Submit chooses
 * between Register and Update by whether a token is at hand. Register passes a fresh token to
 * session::Complete, which fetches the stored record, while Update saves the record it has just
 * sent. registeredToken_ joins the two: it outlives a failed completion, so a second Submit goes
 * to Update.
 */
#include "accounts/registration.h"

#include "accounts/account_replies.h"
#include "accounts/account_screen.h"
#include "accounts/session.h"

namespace corvane {

namespace {
void Home(const SignUpInfo&) {
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::MainMenuScreen);
}
}  // namespace

void AccountSubmission::Submit(Engine& engine, bool setAccountType, std::function<void()> failed) {
  const std::string& stored = GameState::GetSharedInstance().AccessToken;
  // A signed-in token wins. After a failed completion the state's token has been cleared, and the
  // one kept from the registration is used instead.
  const std::string token = stored.empty() ? registeredToken_ : stored;
  if (token.empty()) {
    Register(engine, setAccountType, std::move(failed));
  } else {
    Update(engine, token, std::move(failed));
  }
}

void AccountSubmission::Register(Engine& engine, bool setAccountType, std::function<void()> failed) {
  SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
  BusyHold busy = HoldBusyIndicator();
  session::FillDevice(record, engine);
  if (setAccountType) record.AccountType = AccountType::Corvane;
  // self_ is destroyed together with this object, so lock() fails once the owner is gone and the
  // reply then skips the member write.
  std::weak_ptr<AccountSubmission*> self = self_;
  WebServiceManager::GetSharedInstance().RegisterUser(
      SignUpBody(record).dump(), [self, failed, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        std::string token = verdict.Ok() ? session::TokenOf(verdict.text) : std::string();
        if (token.empty()) {
          ShowReplyFailure(verdict.Ok()
                               ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kAccountUpdationFailed}
                               : verdict);
          if (failed) failed();
          return;
        }
        // Kept before Complete runs, since Complete drops the token from the state and the
        // preferences if the record cannot be fetched.
        if (auto owner = self.lock()) (*owner)->registeredToken_ = token;
        PersistenceManager::GetSharedInstance().SaveLoginRemember(1);
        session::Complete(token, false, Home, failed);
      });
}

void AccountSubmission::Update(Engine& engine, const std::string& token, std::function<void()> failed) {
  SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
  BusyHold busy = HoldBusyIndicator();
  session::FillDevice(record, engine);
  // Read when the request is sent. An empty state token here means that `token` came from
  // registeredToken_, so the sign-in still has to be completed after the update.
  const bool afterRegistration = GameState::GetSharedInstance().AccessToken.empty();
  WebServiceManager::GetSharedInstance().UpdateUser(
      token, SignUpBody(record).dump(),
      [token, afterRegistration, failed, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        // Success is the literal text "true". An accepted reply with other text is turned into a
        // refusal, so that the user sees a message.
        if (!verdict.Ok() || verdict.text != "true") {
          ShowReplyFailure(verdict.Ok()
                               ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kAccountUpdationFailed}
                               : verdict);
          if (failed) failed();
          return;
        }
        GameState& state = GameState::GetSharedInstance();
        PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
        // Cleared before the save below, so the record handed to the preferences carries no
        // password.
        state.SignUpInfo.Password.reset();
        prefs.SaveCurrentSignUpInfo(state.SignUpInfo);
        prefs.ISTimeZoneSaved(1);
        state.Email = state.SignUpInfo.Email.value_or("");
        prefs.SaveUserInfoUpdated(1);
        if (afterRegistration) {
          // The retry of a registration whose record never came: fetch it now, ids and all.
          session::Complete(token, false, Home, failed);
          return;
        }
        state.IsLoggedIn = 1;
        Home(state.SignUpInfo);
      });
}

}  // namespace corvane
