/*
 * Takes an Apple credential through to a signed-in or newly registered account. A button press
 * starts the port's login; the credential is copied into the shared SignUpInfo record, and the
 * service is asked whether the id is known. A known id is logged in, an unknown one registered
 * from that record, so the record must be filled before the check is sent. Answers come through
 * callbacks, and those that call back into the component do so through a handle.
 */
#include "accounts/apple_sign_in.h"

#include "accounts/account_screen.h"
#include "accounts/session.h"
#include "engine/base/log.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

namespace corvane {

bool AppleSignInController::PlatformIsIos(Engine& engine) { return session::DevicePlatform(engine) == "ios"; }

ApplePort* AppleSignInController::Port() const {
  // Looked up on each call, so a port set after Start is still picked up. Null stands for both a
  // missing and an unsupported port, which leaves callers one test.
  ApplePort* port = GetEngine().GetService<ApplePort>();
  return port && port->IsSupported() ? port : nullptr;
}

void AppleSignInController::Start() {
  if (!Port()) Log("Unsupported ");
}

void AppleSignInController::Update() {
  if (ApplePort* port = Port()) port->Update();
}

void AppleSignInController::SignInWithAppleButtonPressed() {
  ApplePort* port = Port();
  if (!port) return;
  // The handle tests false once the component is gone, so a late credential is dropped instead of
  // reaching a dead object.
  Handle<AppleSignInController> self = GetHandle<AppleSignInController>();
  port->Login(
      [self](const AppleCredential& credential) {
        if (self) self->Creadential(credential);
      },
      [](int code, const std::string& text) { LogWarning("Sign in with Apple failed {} {}", code, text); });
}

void AppleSignInController::Creadential(const AppleCredential& credential) {
  // Without a user id there is nothing to look up; leaving here keeps the shared record untouched.
  if (credential.userId.empty()) {
    Log("no data found");
    return;
  }
  SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
  // The Apple id travels in the Facebook field, and the service calls below are the Facebook ones
  // too.
  record.FacebookID = credential.userId;
  // Apple sends the email and name only on the first authorisation of an app. Absent values are
  // skipped so that they don't blank what the record already holds.
  if (credential.email) record.Email = *credential.email;
  if (credential.givenName) record.FirstName = *credential.givenName;
  // A middle name says nothing about the family name: only a family name sets it.
  if (credential.familyName) record.LastName = *credential.familyName;
  CheckAppleID(credential.userId, credential.email.value_or(""), credential.identityToken);
}

void AppleSignInController::CheckAppleID(const std::string& userId, const std::string& email,
                                         const std::string& identityToken) {
  Handle<AppleSignInController> self = GetHandle<AppleSignInController>();
  WebServiceManager::GetSharedInstance().CheckFacebookId(
      userId, email, [self, userId, email, identityToken](const WebServiceResponseEventArgs& reply) {
        if (!self) return;
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        if (!verdict.Ok()) {
          ShowReplyFailure(verdict);
          return;
        }
        // An exact match: a body of true logs in, and all other usable text, such as false,
        // registers.
        if (verdict.text == "true") {
          self->LoginWithApple(userId, email, identityToken);
        } else {
          self->RegisterUser(identityToken);
        }
      });
}

void AppleSignInController::LoginWithApple(const std::string& userId, const std::string& email,
                                           const std::string& identityToken) {
  // This handler captures nothing and works on shared instances, so the login completes even if
  // the component has gone by then.
  WebServiceManager::GetSharedInstance().LoginWithFacebookId(
      userId, email, "", session::DevicePlatform(GetEngine()), identityToken,
      [](const WebServiceResponseEventArgs& reply) {
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        std::string token = verdict.Ok() ? session::TokenOf(verdict.text) : std::string();
        if (token.empty()) {
          // An Ok verdict carries the raw reply as its text. It is swapped for a refusal with a
          // fixed text, so the dialog doesn't show the reply itself.
          ShowReplyFailure(verdict.Ok() ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kProfileUnreadable}
                                        : verdict);
          return;
        }
        // Reached only with a token in hand, so a failed login leaves the saved mark as it was.
        PersistenceManager::GetSharedInstance().SaveFaceBookAccount(1);
        session::Complete(token, true,
                          [](const SignUpInfo& record) { session::RouteAfterSignIn(record, false); });
      });
}

void AppleSignInController::RegisterUser(const std::string& identityToken) {
  // A reference to the shared record, which still holds the id, email and names that Creadential
  // stored.
  SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
  record.FacebookToken = identityToken;  // sent for the service to check, never stored
  record.AccountType = AccountType::Apple;
  Handle<AppleSignInController> self = GetHandle<AppleSignInController>();
  session::RegisterProviderAccount(record, GetEngine(), [self] {
    if (self) self->_isActive = false;
  });
}

}  // namespace corvane
