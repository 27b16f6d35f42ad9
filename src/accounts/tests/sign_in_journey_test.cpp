/*
 * Follows three ways into the app: with a mailed password, as a first sign-in, and with an
 * invitation waiting. Login and Register talk to the service directly and yield an access token;
 * session::Complete turns that token into a signed-in state and hands the record to
 * session::RouteAfterSignIn, which picks the next screen. The tests call Settle after routing,
 * before they look at which screen is on top.
 */
#include "account_fixture.h"
#include "accounts/date_of_birth.h"
#include "accounts/forgot_password.h"
#include "accounts/profile_details.h"
#include "accounts/profile_editor.h"

#include <nlohmann/json.hpp>

namespace corvane::testing {
namespace {

struct SignInJourney : AccountFixture {
  // Returns an empty string when the reply has no access_token, which is how the tests tell a
  // refused login from a good one. A body that is not JSON throws instead.
  std::string Login(const std::string& email, const std::string& password) {
    auto reply = service->Dispatch(
        "POST", "/krv_api/login", {{"Authorization", "krv4p2x9"}},
        nlohmann::json{{"email", email}, {"password", password}, {"device_token", ""}, {"device_type", ""}}
            .dump());
    return nlohmann::json::parse(reply.body).value("access_token", "");
  }
  // The three requests depend on their order: the code can be read only once the first has mailed
  // it, and the address is verified before the account is created. The account gets an empty last
  // name, which the first sign-in test fills in later.
  std::string Register(const std::string& email, const std::string& password) {
    auto post = [this](const std::string& path, const nlohmann::json& body) {
      return service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump()).body;
    };
    post("/send_email_otp", {{"email", email}});
    post("/verify_email_otp", {{"email", email}, {"otp", CodeMailedTo(email)}});
    return nlohmann::json::parse(post("/users", {{"email", email},
                                                 {"password", password},
                                                 {"firstname", "Kim"},
                                                 {"lastname", ""},
                                                 {"account_type", "0"}}))
        .value("access_token", "");
  }
};

TEST_F(SignInJourney, ForgottenPasswordThroughTheMailThenSignIn) {
  SignedInUser("forgetful@example.com", "first pass 1");
  GameState::GetSharedInstance().SignOut();
  Nav().NavigateModal(GameScreen::ForgotPasswordScreen);
  Settle();
  auto& forgot = Screen<ForgotPasswordScreenController>();
  Type(forgot, "emailInputField", "Forgetful@Example.com");  // sent as typed
  Tap(forgot, "SendButton");
  EXPECT_FALSE(Top<ForgotPasswordScreenController>());
  std::smatch m;
  // Looked up in lower case although the form sent capitals, so the mail is found only if the
  // service matches the two spellings.
  std::string mail = service->LatestMail("forgetful@example.com");
  // Takes the one word that stands alone on a line indented by four spaces: "\n    abc123\n" gives
  // "abc123". The match points into mail, so that string has to stay alive while m is used.
  ASSERT_TRUE(std::regex_search(mail, m, std::regex(R"(\n    (\S+)\n)")));
  std::string token = Login("forgetful@example.com", m[1]);
  ASSERT_FALSE(token.empty());
  session::Complete(token, true, [](const SignUpInfo& r) { session::RouteAfterSignIn(r, true); });
  Settle();
  EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 1);
  ASSERT_TRUE(Top<ProbeScreen>());
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::MainMenuScreen);
}

TEST_F(SignInJourney, AFirstSignInChangesThePasswordThenCompletesTheProfile) {
  std::string token = Register("first@example.com", "given pass 1");
  // An account made through Register has not signed in before, so routing leads to the password
  // change and not to the main menu.
  session::Complete(token, true, [](const SignUpInfo& r) { session::RouteAfterSignIn(r, true); });
  Settle();
  auto& change = Screen<ChangePassword>();
  EXPECT_TRUE(Widget<Button>(change, "ChangeBigButton").Visible());
  Type(change, "passwordInputField", "my own pass 2");
  Type(change, "confirmPasswordInputField", "my own pass 2");
  Tap(change, "ChangeBigButton");
  EXPECT_EQ(DialogText(), texts::kChangePasswordSucess);
  Answer(MessageScreenResult::OK);
  auto& editor = Screen<ChangeUserInformationScreenController>();
  Type(editor, "lastNameInputField", "Park");
  Tap(editor, "NextButton");
  Tap(Screen<DateOfBirthSelectionScreenController>(), "NextButton");
  Tap(Screen<SignupDataController>(), "ContinueButton");
  Settle();
  ASSERT_TRUE(Top<ProbeScreen>());
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::MainMenuScreen);
  // The token from registration still reads the row after the password was changed.
  EXPECT_EQ(ServerRow(token)["lastname"], "Park");
  EXPECT_FALSE(Login("first@example.com", "my own pass 2").empty());
}

TEST_F(SignInJourney, AnInvitationOpenedWhileSignedOutIsHandedOnAfterSignIn) {
  RegisterScreen(GameScreen::GroupChallengesListScreen,
                 [](Object& o) { o.Add<ProbeScreen>(GameScreen::GroupChallengesListScreen); });
  std::string pending = "TEAM42";
  // Hands the code out once; a second call gets an empty string, so the same invitation cannot be
  // followed twice.
  engine.GetService<AccountHooks>()->takeChallengeCode = [&] { return std::exchange(pending, ""); };
  SignedInUser("invited@example.com");
  // A copy, so the change to IsFirstLogin reaches only the routing call and not the shared state.
  SignUpInfo record = GameState::GetSharedInstance().SignUpInfo;
  record.IsFirstLogin = 0;  // a later sign-in
  session::RouteAfterSignIn(record, true);
  Settle();
  ASSERT_TRUE(Top<ProbeScreen>());
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::GroupChallengesListScreen);
  // The cast throws unless the argument was passed as a std::string.
  EXPECT_EQ(std::any_cast<std::string>(Top<ProbeScreen>()->Arguments()), "TEAM42");
}

}  // namespace
}  // namespace corvane::testing
