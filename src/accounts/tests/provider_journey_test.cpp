/*
 * Takes a user through registering, signing out and signing in again with Facebook and Apple,
 * whose ports talk to the test service over the fixture's HTTP. A journey starts at email
 * verification, goes through the profile editor to the main menu, and leaves from the settings.
 * The two helpers carry that shared middle part and expect the screens in this order. Whether the
 * second sign-in reached the same account is judged by the unique id saved from the first.
 */
#include "account_fixture.h"
#include "accounts/apple_sign_in.h"
#include "accounts/date_of_birth.h"
#include "accounts/email_verification.h"
#include "accounts/facebook_login.h"
#include "accounts/profile_details.h"
#include "accounts/profile_editor.h"
#include "accounts/session.h"
#include "accounts/settings_screen.h"

namespace corvane::testing {
namespace {

struct ProviderJourney : AccountFixture {
  bool consent = true;
  // The base fixture is already constructed here, so engine, http and phone can be used, and the
  // ports are in place before a test opens its first screen.
  ProviderJourney() {
    // Reads consent at the time of the question, not when the port is made, so a test can refuse
    // one tap and accept the next.
    auto ask = [this](const std::string&, std::function<void(bool)> answer) { answer(consent); };
    engine.SetService<FacebookPort>(
        std::make_shared<HttpFacebook>(*http, std::string(ServiceHttp::kOrigin) + "/standin/facebook", ask));
    engine.SetService<ApplePort>(
        std::make_shared<HttpApple>(*http, std::string(ServiceHttp::kOrigin) + "/standin/apple", true, ask));
    phone->platform = "iOS";
  }

  /// From the profile editor through the date and details steps to home.
  void CompleteTheProfile() {
    // Needs the profile editor to be the current screen. Only the time zone is chosen; the date
    // and details steps are accepted as they stand.
    auto& editor = Screen<ChangeUserInformationScreenController>();
    EXPECT_FALSE(Widget<InputField>(editor, "emailInputField").Visible());  // the provider's address stays
    Widget<Dropdown>(editor, "timeZoneDropdown").Choose(2);
    Tap(editor, "NextButton");
    Tap(Screen<DateOfBirthSelectionScreenController>(), "NextButton");
    Tap(Screen<SignupDataController>(), "ContinueButton");
    Settle();
    // A ProbeScreen takes the place of the main menu, so its screen type is checked as well as its
    // presence.
    ASSERT_TRUE(Top<ProbeScreen>());
    EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::MainMenuScreen);
  }

  void SignOutFromSettings() {
    Nav().Navigate(GameScreen::SettingsScreen);
    Settle();
    auto& settings = Screen<SettingsScreenController>();
    EXPECT_FALSE(Widget<Button>(settings, "ChangePasswordButton").Interactive());  // greyed for providers
    Tap(settings, "LogOutButton");
    Settle();
    // Flag and token must both be gone here, so that a later IsLoggedIn of 1 can only come from a
    // new sign-in.
    EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 0);
    EXPECT_TRUE(GameState::GetSharedInstance().AccessToken.empty());
  }
};

TEST_F(ProviderJourney, FacebookRegistersCompletesSignsOutAndSignsInToTheSameAccount) {
  Nav().Navigate(GameScreen::EmailVerification);
  Settle();
  // Cancelling the provider's dialog changes nothing.
  consent = false;
  // No settling is needed, as the refusal is answered within the tap itself.
  Tap(Screen<EmailVerificationController>(), "FacebookButton");
  EXPECT_TRUE(Top<EmailVerificationController>());
  EXPECT_TRUE(GameState::GetSharedInstance().AccessToken.empty());

  consent = true;
  Tap(Screen<EmailVerificationController>(), "FacebookButton");
  Settle();
  GameState& state = GameState::GetSharedInstance();
  ASSERT_TRUE(Top<ChangeUserInformationScreenController>()) << DialogText();
  std::string unique = state.SignUpInfo.UniqueID.value_or("");
  EXPECT_FALSE(unique.empty());
  EXPECT_TRUE(state.SignUpInfo.UserId);
  EXPECT_EQ(state.SignUpInfo.FirstName, "Sam");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetFacebookAccount(), 1);
  CompleteTheProfile();
  SignOutFromSettings();

  // Signing in again through Facebook reaches the same account.
  auto& host = engine.ActiveScene().Create("host").Add<FBLoginController>();
  std::string token;
  // FBLogin merely hands over the token; session::Complete then fetches the record and routes the
  // user. The failure callback is empty, so a failed login shows up as an empty token below.
  host.FBLogin(
      LoginMode::SignIn, [&](const std::string& t) { token = t; }, [] {});
  Settle();
  ASSERT_FALSE(token.empty());
  session::Complete(token, true, [](const SignUpInfo& r) { session::RouteAfterSignIn(r, true); });
  Settle();
  EXPECT_EQ(state.SignUpInfo.UniqueID, unique);
  EXPECT_EQ(state.IsLoggedIn, 1);
  // The provider's token never reaches the preferences or the log.
  EXPECT_EQ(LogAndPreferences().find("standin-"), std::string::npos);
}

TEST_F(ProviderJourney, AppleRegistersAndSignsInAgain) {
  Nav().Navigate(GameScreen::EmailVerification);
  Settle();
  auto& verify = Screen<EmailVerificationController>();
  EXPECT_TRUE(Widget<Button>(verify, "Applebutton").Visible());
  Tap(verify, "Applebutton");
  Settle();
  ASSERT_TRUE(Top<ChangeUserInformationScreenController>()) << DialogText();
  GameState& state = GameState::GetSharedInstance();
  std::string unique = state.SignUpInfo.UniqueID.value_or("");
  CompleteTheProfile();
  SignOutFromSettings();

  auto& apple = engine.ActiveScene().Create("apple").Add<AppleSignInController>();
  // Unlike FBLogin, this one call goes all the way to a signed-in state without further steps from
  // the test.
  apple.SignInWithAppleButtonPressed();
  Settle();
  EXPECT_EQ(state.SignUpInfo.UniqueID, unique);
  EXPECT_EQ(state.IsLoggedIn, 1);
}

TEST_F(ProviderJourney, AFailedAccountCheckRegistersNothing) {
  Nav().Navigate(GameScreen::EmailVerification);
  Settle();
  auto& verify = Screen<EmailVerificationController>();
  // The connection is cut after the screen has opened, so it is the account check that fails and
  // not the way there.
  http->online = false;
  Tap(verify, "FacebookButton");
  Settle();
  // Staying on the screen and showing a message are both accepted.
  EXPECT_TRUE(Top<EmailVerificationController>() || Dialog());
  http->online = true;
  EXPECT_TRUE(GameState::GetSharedInstance().AccessToken.empty());
  for (const auto& request : http->requests)
    EXPECT_EQ(request.url.find("/users"), std::string::npos) << request.url;
}

}  // namespace
}  // namespace corvane::testing
