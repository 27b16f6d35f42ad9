/*
 * Runs the sign-in form and carries a successful answer through to the next screen. The e-mail
 * path leads from LogIn to SignInDetails with a token, and the Facebook and Apple paths join it
 * there. SignInDetails stores the token and asks for two game levels and the profile; OnProfile
 * then finishes the sign-in or undoes it. Replies arrive through callbacks that may outlive the
 * screen, so they hold a handle and test it before touching the screen. The flag _isActive blocks
 * further actions while an attempt runs, and Show clears it again.
 */
#include "shell/sign_in_screen.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "records/json.h"
#include "shell/application_controller.h"
#include "shell/menus.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace corvane {

namespace {

// For "  a b " the first kept index is 2 and the last is 4, so substr(2, 3) gives "a b". Blanks
// alone have no first kept character and give an empty string.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// tolower accepts only unsigned char values and EOF, so the lambda takes an unsigned char: the
// byte 0xE9 arrives as 233, not as a negative number.
std::string Lower(std::string s) {
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

SignInScreenController::SignInScreenController() {
  SetLayout(std::string(kLayout));
  WidgetSet& w = Widgets();
  w.Add<Text>("Title").SetText("Welcome back");
  w.Add<Text>("Subtitle").SetText("Sign in to keep your streak going.");
  emailInputField = &w.Add<InputField>("emailInputField");
  emailInputField->SetPlaceholder("E-mail");
  emailInputField->SetKeyboard(KeyboardType::Email);
  passwordInputField = &w.Add<InputField>("passwordInputField");
  passwordInputField->SetPlaceholder("Password");
  passwordInputField->SetKeyboard(KeyboardType::Password);
  rememberPasswordToggle = &w.Add<Toggle>("rememberPasswordToggle");
  rememberPasswordToggle->SetText("Remember me");
  passwordVisibleTogle = &w.Add<Toggle>("passwordVisibleTogle");
  passwordVisibleTogle->SetText("Show");
  // On means masked here, despite the name. The starting value matches the Password keyboard set
  // above, and it is set before Subscribe, so the handler runs only for later changes.
  passwordVisibleTogle->SetIsOn(true);
  passwordVisibleTogle->ValueChanged.Subscribe([this](bool masked) {
    passwordInputField->SetKeyboard(masked ? KeyboardType::Password : KeyboardType::Text);
  });
  w.Add<Widget>("Buttons");
  struct Binding {
    const char* name;
    const char* label;
    void (SignInScreenController::*action)();
  };
  for (const Binding& b :
       {Binding{"LoginButton", "Sign in", &SignInScreenController::LogIn},
        Binding{"ForgotPasswordButton", "Forgot password?", &SignInScreenController::ForgotPassword},
        Binding{"SignUpButton", "Create an account", &SignInScreenController::SignUp},
        Binding{"FacebookButton", "Continue with Facebook", &SignInScreenController::Facebook},
        Binding{"AppleButton", "Continue with Apple", &SignInScreenController::Apple}}) {
    Button& button = w.Add<Button>(b.name);
    button.SetText(b.label);
    button.Clicked.Subscribe([this, action = b.action] { (this->*action)(); });
  }
  AppleButton = w.Find<Button>("AppleButton");
  // Hidden controls for testers: each switches the web service to one of its four places.
  struct RoleToggle {
    const char* name;
    ServerRole role;
  };
  for (RoleToggle t : {RoleToggle{"DayToggle", ServerRole::Production},
                       {"WeekToggle", ServerRole::Beta},
                       {"MonthToggle", ServerRole::PreProduction},
                       {"YearToggle", ServerRole::Development}}) {
    Toggle& toggle = w.Add<Toggle>(t.name);
    toggle.SetVisible(false);
    // Only switching a toggle on has an effect; switching it off leaves the role as it was.
    toggle.ValueChanged.Subscribe([role = t.role](bool on) {
      if (on && WebServiceManager::Exists()) WebServiceManager::GetSharedInstance().SetRole(role);
    });
  }
  passwordInputField->Submitted.Subscribe([this] { LogIn(); });
}

void SignInScreenController::Awake() {
  menuSceneController = GetScene().FindComponent<MenuSceneController>(true);
}

// Coming back after an earlier sign-in must find the form usable, since the successful path leaves
// _isActive set. Without a phone service the Apple button is hidden, as on platforms other than
// iOS.
void SignInScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  auto* phone = GetEngine().GetService<PhonePort>();
  AppleButton->SetVisible(phone && phone->PlatformName() == "iOS");
  if (menuSceneController) menuSceneController->DeactivateFooterMenu();
  _isActive = false;
}

void SignInScreenController::Fail(const std::string& message) {
  _isActive = false;
  MessageController::ShowMessage(message, MessageScreenType::OK, "ERROR");
}

// Blanks alone count as an empty field. Both checks return before _isActive is set, so the user
// can correct the form and try again at once; after that a second tap or a Submitted event stops
// at the first line.
void SignInScreenController::LogIn() {
  if (_isActive) return;
  std::string email = Trim(emailInputField->Value());
  if (email.empty() || Trim(passwordInputField->Value()).empty()) {
    MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::DataValidationErrorMessage),
                                   MessageScreenType::OK, "MESSAGE");
    return;
  }
  if (!CorvaneHelper::IsValidEmail(email)) {
    MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::EmailValidationErrorMessage),
                                   MessageScreenType::OK, "MESSAGE");
    return;
  }
  if (!WebServiceManager::Exists()) return;
  _isActive = true;
  BusyHold busy = HoldBusyIndicator();
  ApplicationController* app = ApplicationController::Find();
  std::string deviceToken;
  if (app) app->GetNotificationDeviceToken([&](const std::string& t) { deviceToken = t; });
  Json body;
  body["email"] = Lower(emailInputField->Value());
  // The password goes out exactly as typed, blanks at its ends included; it was trimmed above only
  // to detect an empty field.
  body["password"] = passwordInputField->Value();
  body["device_token"] = deviceToken;
  body["device_type"] = app ? app->GetDevicePlatform() : std::string();
  Handle<SignInScreenController> self = GetHandle<SignInScreenController>();
  WebServiceManager::GetSharedInstance().Login(
      body.dump(), [self, busy](const WebServiceResponseEventArgs& r) mutable {
        // The hold is released before the handle is tested, so the busy indicator does not depend
        // on the screen still being there. The lambda is mutable because it changes its own copy
        // of the hold.
        busy.Release();
        if (!self) return;
        if (r.ResponseCode != 200) return self->Fail(std::string(Corvane2ReWriteMessages::NetworkError));
        if (!r.Usable()) return self->Fail(std::string(Corvane2ReWriteMessages::InvalidEmailAndPassword));
        // A reply without a token signs nobody in, whatever its status said.
        std::string token = json::Text(ParseJson(r.Text()), "access_token");
        if (token.empty()) return self->Fail(std::string(Corvane2ReWriteMessages::NetworkError));
        self->SignInDetails(token);
      });
}

// This does not finish the sign-in: the token and the remember choice are stored at once, while
// IsLoggedIn waits for OnProfile. The two level requests and the profile request are started
// without waiting for one another, so nothing here may count on the order of their replies.
void SignInScreenController::SignInDetails(const std::string& token) {
  GameState& state = GameState::GetSharedInstance();
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  state.AccessToken = token;
  store.SaveAccessToken(token);
  state.IsRememeber = rememberPasswordToggle->IsOn();
  store.SaveLoginRemember(state.IsRememeber ? 1 : 0);
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  // The replies may come after this screen has gone; they still store what they carry.
  Handle<SignInScreenController> self = GetHandle<SignInScreenController>();
  for (int game : {17, 25}) {
    BusyHold busy = HoldBusyIndicator();
    web.GetCurrentLevel(token, game, [self, game, busy](const WebServiceResponseEventArgs& r) mutable {
      busy.Release();
      if (!r.Usable()) {
        if (self) self->_isActive = false;
        MessageController::ShowMessage(
            r.ResponseCode != 200 ? std::string(Corvane2ReWriteMessages::NetworkError) : r.ErrorMessage,
            MessageScreenType::OK, "ERROR");
        return;
      }
      // from_chars leaves level at 0 when the text does not begin with a number or the number does
      // not fit an int. Game 17 then stores 0 and game 25 stores 1; a reply of "3" to both is
      // stored as 3 and 4.
      int level = 0;
      const std::string& text = r.Text();
      std::from_chars(text.data(), text.data() + text.size(), level);
      PersistenceManager& store = PersistenceManager::GetSharedInstance();
      if (game == 17)
        store.SetBaseLineGameLevel(level);
      else
        store.SetDiraruZavizGameLevel(level + 1);
    });
  }
  BusyHold busy = HoldBusyIndicator();
  web.GetUserWithAccessToken(token, [self, busy](const WebServiceResponseEventArgs& r) mutable {
    busy.Release();
    if (self) self->OnProfile(r);
  });
  if (store.GetStreakCount() == 0)
    if (ApplicationController* app = ApplicationController::Find()) app->GetUserStreak();
}

void SignInScreenController::OnProfile(const WebServiceResponseEventArgs& r) {
  if (r.ResponseCode != 200) return Fail(std::string(Corvane2ReWriteMessages::NetworkError));
  if (!r.Usable()) return Fail(r.ErrorMessage);
  GameState& state = GameState::GetSharedInstance();
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  // Only a readable record of the user signs them in; without one the token is dropped again.
  std::optional<SignUpInfo> record = MapUserReply(r.Text());
  if (!record) {
    // SignInDetails has already put the token in both places, so both are emptied before the
    // failure is shown.
    state.AccessToken.clear();
    store.SaveAccessToken("");
    return Fail(std::string(Corvane2ReWriteMessages::NetworkError));
  }
  state.SignUpInfo = *record;
  ApplicationController* app = ApplicationController::Find();
  if (app) app->SaveProfilePhotoInSignIn();
  state.Email = state.SignUpInfo.Email.value_or("");
  store.SaveCurrentSignUpInfo(state.SignUpInfo);
  state.LoadGameState();
  state.IsLoggedIn = 1;
  store.SaveLoggedInStatus(1);
  store.SaveUserInfoUpdated(1);
  ScreenNavigationController& nav = ScreenNavigationController::GetSharedInstance();
  // A profile without a last name, or with IsFirstLogin other than 0, goes to ChangePasswordScreen
  // first. The return comes before the footer is shown and before the invitation code is taken, so
  // the code stays in the ApplicationController.
  if (state.SignUpInfo.LastName.value_or("").empty() || state.SignUpInfo.IsFirstLogin != 0) {
    nav.Navigate(GameScreen::ChangePasswordScreen, true, [](Object&) {});
    return;
  }
  if (menuSceneController) menuSceneController->ActivateFooterMenu();
  if (app && !app->GroupChallengeCode.empty()) {
    // The code of an invitation link is handed on once.
    std::string code = std::exchange(app->GroupChallengeCode, {});
    nav.Navigate(GameScreen::GroupChallengesListScreen, code);
  } else {
    nav.Navigate(GameScreen::MainMenuScreen);
  }
}

void SignInScreenController::ForgotPassword() {
  if (_isActive) return;
  ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::ForgotPasswordScreen);
}

void SignInScreenController::SignUp() {
  if (_isActive) return;
  _isActive = true;
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::EmailVerification);
  // When the road to sign-up is not in this build the screen stays, and must stay usable.
  Invoke("SignUpGuard", 0.5, [this] { _isActive = false; });
}

// The button does nothing until facebookSignIn has been set. An answer without a token ends the
// attempt with no message; a token joins the path LogIn takes after its reply, and the Facebook
// mark is stored without waiting for the profile.
void SignInScreenController::Facebook() {
  if (_isActive || !facebookSignIn) return;
  Handle<SignInScreenController> self = GetHandle<SignInScreenController>();
  facebookSignIn([self](std::optional<std::string> token) {
    if (!self) return;
    if (!token) {
      self->_isActive = false;
      return;
    }
    self->SignInDetails(*token);
    PersistenceManager::GetSharedInstance().SaveFaceBookAccount(1);
  });
}

void SignInScreenController::Apple() {
  if (_isActive || !appleSignIn) return;
  Handle<SignInScreenController> self = GetHandle<SignInScreenController>();
  appleSignIn([self](std::optional<std::string> token) {
    if (self && token) self->SignInDetails(*token);
  });
}

}  // namespace corvane
