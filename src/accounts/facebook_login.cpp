/*
 * Runs three roads through Facebook, each a chain of asynchronous callbacks. FBLogin with a mode
 * goes through AuthCallBack, which reads the e-mail address and then either signs in with
 * LoginWithFacebook or, for a new account, goes on through CheckFacebookID, SignUpFromProfile and
 * RegisterUser. The other FBLogin fetches the picture and saves it with UpdateProfilePic. The
 * caller's handlers wait in members between the steps, and the profile data gathers in the shared
 * GameState record. Callbacks that use the component hold a Handle and test it first, as the
 * component may be gone when a reply comes.
 */
#include "accounts/facebook_login.h"

#include "accounts/account_screen.h"
#include "accounts/session.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

namespace corvane {

namespace {
// nullopt stands for both a missing key and a value that is not a string, so a null in the profile
// is treated as absent.
std::optional<std::string> Member(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

const std::vector<std::string>& FBLoginController::ReadPermissions() {
  static const std::vector<std::string> kPermissions = {"public_profile", "email", "user_photos"};
  return kPermissions;
}

FacebookPort* FBLoginController::Port() const { return GetEngine().GetService<FacebookPort>(); }

void FBLoginController::Awake() {
  FacebookPort* port = Port();
  if (!port) return;
  if (port->IsInitialized()) {
    port->ActivateApp();
    return;
  }
  port->Init([port] {
    if (port->IsLoggedIn()) {
      Log("FB is Logged in");
      port->ActivateApp();
    } else {
      Log("FB is not Logged in");
    }
  });
}

void FBLoginController::FBLogin(LoginMode loginMode, std::function<void(const std::string&)> onFbHandler,
                                std::function<void()> loginModeError) {
  FacebookPort* port = Port();
  if (!port) {
    if (loginModeError) loginModeError();
    return;
  }
  port->LogOut();
  // Mode and handlers are stored before the login starts, because AuthCallBack reads them and may
  // run as soon as the port answers.
  _loginMode = loginMode;
  _onFbHandler = std::move(onFbHandler);
  _loginModeError = std::move(loginModeError);
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  port->LogInWithReadPermissions(ReadPermissions(), [self](const FacebookLoginResult& result) {
    if (self) self->AuthCallBack(result);
  });
}

void FBLoginController::AuthCallBack(const FacebookLoginResult& result) {
  FacebookPort* port = Port();
  if (!result.error.empty()) {
    Log("Error :{}", result.error);
    return;
  }
  if (result.cancelled || !port || !port->IsLoggedIn()) {
    if (_loginModeError) _loginModeError();
    Log("FB is not Logged in");
    return;
  }
  if (!_onFbHandler) return;
  if (result.userId.empty()) {
    Log("Error Fetching Data");
    return;
  }
  // An address from an earlier login may belong to someone else: each login reads its own.
  fbemail.clear();
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  // Copied because the callback may run later, when result is gone.
  std::string userId = result.userId, token = result.accessToken;
  port->GraphGet(kMeQuery, [self, userId, token](const GraphResult& graph) {
    if (!self) return;
    auto json = nlohmann::json::parse(graph.rawResult, nullptr, false);
    // An unreadable profile or one without an address leaves fbemail empty, and the login goes on
    // with the user id and token.
    if (json.is_object()) self->fbemail = Member(json, "email").value_or("");
    // The two modes part here: SingnUp must first learn whether the account exists.
    if (self->_loginMode == LoginMode::SignIn) {
      self->LoginWithFacebook(userId, self->fbemail, token);
    } else {
      self->CheckFacebookID(userId, self->fbemail, token);
    }
  });
}

void FBLoginController::LoginWithFacebook(const std::string& userId, const std::string& email,
                                          const std::string& providerToken) {
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  WebServiceManager::GetSharedInstance().LoginWithFacebookId(
      userId, email, "", session::DevicePlatform(GetEngine()), providerToken,
      [self](const WebServiceResponseEventArgs& reply) {
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        // An accepted reply without a token counts as a failure: the empty string leads past the
        // success branch.
        std::string token = verdict.Ok() ? session::TokenOf(verdict.text) : std::string();
        if (!token.empty()) {
          // The saved mark does not depend on self: it is written even when the component has
          // gone, while the handler needs it alive.
          if (auto* prefs = PersistenceManager::Find()) prefs->SaveFaceBookAccount(1);
          if (self && self->_onFbHandler) self->_onFbHandler(token);
          return;
        }
        if (self && self->_loginModeError) self->_loginModeError();
        // Network failures keep their own message; any other failure, an accepted reply without a
        // token included, is shown as no matching account.
        if (verdict.kind == ReplyVerdict::Kind::Network) {
          ShowReplyFailure(verdict);
        } else {
          MessageController::ShowMessage(texts::kNoFacebookAccount, MessageScreenType::OK,
                                         texts::kTitleMessage);
        }
      });
}

void FBLoginController::CheckFacebookID(const std::string& userId, const std::string& email,
                                        const std::string& accessToken) {
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  WebServiceManager::GetSharedInstance().CheckFacebookId(
      userId, email, [self, accessToken](const WebServiceResponseEventArgs& reply) {
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        if (!verdict.Ok()) {
          // Not knowing whether the account exists is no reason to make another one.
          ShowReplyFailure(verdict);
          if (self && self->_loginModeError) self->_loginModeError();
          return;
        }
        // "true" means that the account is already registered, so sign-up stops here; any other
        // text goes on to the profile.
        if (verdict.text == "true") {
          MessageController::ShowMessage(texts::kEmailAlreadyRegistered, MessageScreenType::OK,
                                         texts::kTitleMessage);
          if (self && self->_loginModeError) self->_loginModeError();
          return;
        }
        if (self) self->SignUpFromProfile(accessToken);
      });
}

void FBLoginController::SignUpFromProfile(const std::string& accessToken) {
  FacebookPort* port = Port();
  if (!port || !port->IsLoggedIn()) {
    Log("Not loged");
    return;
  }
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  // The picture is asked for only after the profile has arrived, and the record is filled inside
  // the second callback, so a failure of either request leaves it untouched.
  port->GraphGet(kMeQuery, [self, port, accessToken](const GraphResult& me) {
    if (!self || !me.error.empty()) return;
    port->GraphGet(kPictureQuery, [self, me, accessToken](const GraphResult& picture) {
      if (!self || !picture.IsPicture()) return;
      SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
      record.Photo = Base64Encode(picture.picture);
      auto json = nlohmann::json::parse(me.rawResult, nullptr, false);
      if (!json.is_object()) return;
      // Names and address replace the record's only when the profile holds them; earlier values
      // otherwise stay. FacebookID has no such check, so a missing id clears it.
      if (auto v = Member(json, "first_name")) record.FirstName = *v;
      if (auto v = Member(json, "last_name")) record.LastName = *v;
      if (auto v = Member(json, "email")) record.Email = *v;
      record.FacebookID = Member(json, "id");
      record.FacebookToken = accessToken;
      self->RegisterUser();
    });
  });
}

void FBLoginController::RegisterUser() {
  SignUpInfo& record = GameState::GetSharedInstance().SignUpInfo;
  // Set first, so that the record passed on below already carries the Facebook type.
  record.AccountType = AccountType::Facebook;
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  session::RegisterProviderAccount(record, GetEngine(), [self] {
    if (!self) return;
    self->_isActive = false;
    if (self->_loginModeError) self->_loginModeError();
  });
}

void FBLoginController::FBLogin(std::function<void(const std::string&)> profilePhotoUpdatedHandler,
                                std::function<void()> profilePhotoUpdatedError) {
  FacebookPort* port = Port();
  if (!port) return;
  port->LogOut();
  // These handlers are apart from those of the sign-in overload, so a photo change does not
  // overwrite a sign-in's callbacks.
  _profilePhotoUpdatedHandler = std::move(profilePhotoUpdatedHandler);
  _profilePhotoUpdatedError = std::move(profilePhotoUpdatedError);
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  port->LogInWithReadPermissions(ReadPermissions(), [self](const FacebookLoginResult& result) {
    if (self) self->AuthCallBackForImage(result);
  });
}

void FBLoginController::AuthCallBackForImage(const FacebookLoginResult& result) {
  FacebookPort* port = Port();
  if (!result.error.empty()) {
    Log("Error :{}", result.error);
    return;
  }
  if (result.cancelled || !port || !port->IsLoggedIn()) {
    if (_profilePhotoUpdatedError) _profilePhotoUpdatedError();
    return;
  }
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  port->GraphGet(kPictureQuery, [self](const GraphResult& picture) {
    if (!self || !picture.IsPicture()) return;
    // The photo goes into the shared record first, since UpdateProfilePic builds its request from
    // that record and takes no picture of its own.
    GameState::GetSharedInstance().SignUpInfo.Photo = Base64Encode(picture.picture);
    self->UpdateProfilePic();
  });
}

void FBLoginController::UpdateProfilePic() {
  GameState& state = GameState::GetSharedInstance();
  BusyHold busy = HoldBusyIndicator();
  Handle<FBLoginController> self = GetHandle<FBLoginController>();
  WebServiceManager::GetSharedInstance().UpdateUser(
      state.AccessToken, SignUpBody(state.SignUpInfo).dump(),
      [self, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        if (verdict.Ok() && verdict.text == "true") {
          GameState& state = GameState::GetSharedInstance();
          // The record is saved only after the service has accepted the change, so a refused photo
          // is not written to storage here.
          PersistenceManager::GetSharedInstance().SaveCurrentSignUpInfo(state.SignUpInfo);
          if (self && self->_profilePhotoUpdatedHandler)
            self->_profilePhotoUpdatedHandler(state.SignUpInfo.Photo.value_or(""));
          return;
        }
        if (self) self->_isActive = false;
        // An Ok reply with a text other than "true" is turned into a refusal, so that
        // ShowReplyFailure gets a failure and a message to show.
        ShowReplyFailure(verdict.Ok()
                             ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kAccountUpdationFailed}
                             : verdict);
      });
}

}  // namespace corvane
