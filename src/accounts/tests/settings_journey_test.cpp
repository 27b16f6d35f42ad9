/*
 * Signs a user in and works the settings screen, then checks each action from outside the screen:
 * in the recorded hook calls, in the saved state, or by asking the service. The hooks are replaced
 * as the fixture is built, so calls made during sign-in are recorded too. The list is not cleared,
 * which makes a comparison cover the whole test so far.
 */
#include "account_fixture.h"
#include "accounts/date_of_birth.h"
#include "accounts/profile_details.h"
#include "accounts/profile_editor.h"
#include "accounts/settings_screen.h"

namespace corvane::testing {
namespace {

struct SettingsJourney : AccountFixture {
  std::vector<std::string> hookCalls;
  SettingsJourney() {
    auto* hooks = engine.GetService<AccountHooks>();
    hooks->setMusic = [this](bool on) { hookCalls.push_back(on ? "music on" : "music off"); };
    hooks->setFooterShown = [this](bool shown) {
      hookCalls.push_back(shown ? "footer shown" : "footer hidden");
    };
  }
  SettingsScreenController& OpenSettings() {
    Nav().Navigate(GameScreen::SettingsScreen);
    Settle();
    return Screen<SettingsScreenController>();
  }
};

TEST_F(SettingsJourney, MusicOffStaysOffAndEditsReachTheServer) {
  std::string token = SignedInUser();
  auto& settings = OpenSettings();
  EXPECT_EQ(Widget<Text>(settings, "version").Value(), "App Version : 2.5.0");
  EXPECT_TRUE(hookCalls.empty());  // showing the stored switches changes nothing
  Widget<Toggle>(settings, "musicToggle").Click();
  EXPECT_EQ(hookCalls, std::vector<std::string>{"music off"});
  GameState& state = GameState::GetSharedInstance();
  // Reads the state back from storage, so the two checks below are about what the click saved;
  // sound must be untouched by the music switch.
  state.LoadGameState();
  EXPECT_FALSE(state.Settings.EnableMusic);
  EXPECT_TRUE(state.Settings.EnableSound);

  Tap(OpenSettings(), "EditProfileButton");
  auto& editor = Screen<ChangeUserInformationScreenController>();
  Type(editor, "lastNameInputField", "Ünal <i>");
  auto& zones = Widget<Dropdown>(editor, "timeZoneDropdown");
  ASSERT_GT(zones.Options().size(), 4u);
  zones.Choose(4);
  // The options and timeZoneData run in parallel: option 4 is taken to be timeZoneData[4], which
  // holds only while both have the same length.
  ASSERT_EQ(editor.timeZoneData.size(), zones.Options().size());
  // Copied while the editor is still the open screen, as the taps below move on to others.
  std::string zoneId = editor.timeZoneData[4].Id;
  Tap(editor, "NextButton");
  Tap(Screen<DateOfBirthSelectionScreenController>(), "NextButton");
  Tap(Screen<SignupDataController>(), "ContinueButton");
  Settle();
  auto row = ServerRow(token);
  EXPECT_EQ(row["lastname"], "Ünal <i>");
  EXPECT_EQ(row["timezone_id"], zoneId);
}

TEST_F(SettingsJourney, ResetTheLogFailToSignOutThenDeleteTheAccount) {
  SignedInUser("gone@example.com", "pass word 1");
  PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
  // Any level other than 1 would do here; starting at 1, the checks after the reset would pass
  // without it.
  prefs.SetBaseLineGameLevel(7);
  prefs.SetDiraruZavizGameLevel(7);
  Tap(OpenSettings(), "ResetLogButton");
  Answer(MessageScreenResult::Yes);
  EXPECT_EQ(prefs.GetBaseLineGameLevel(), 1);
  EXPECT_EQ(prefs.GetDiraruZavizGameLevel(), 1);

  http->online = false;
  Tap(OpenSettings(), "LogOutButton");
  EXPECT_EQ(DialogText(), texts::kNetworkError);
  Answer(MessageScreenResult::OK);
  // Exactly two entries: the footer went away for the attempt and came back when it failed, and
  // neither the reset nor opening the settings called a hook.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"footer hidden", "footer shown"}));
  EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 1);
  http->online = true;

  Tap(OpenSettings(), "DeleteButton");
  Answer(MessageScreenResult::Yes);
  Settle();
  EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 0);
  ASSERT_TRUE(Top<ProbeScreen>());
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::SignInScreen);
  // Asks the service itself with the same address and password as at the start, since a signed-out
  // app alone would not show that the account is gone.
  std::string login =
      service
          ->Dispatch("POST", "/krv_api/login", {{"Authorization", "krv4p2x9"}},
                     R"({"email":"gone@example.com","password":"pass word 1","device_token":"",)"
                     R"("device_type":""})")
          .body;
  EXPECT_NE(login.find("error"), std::string::npos) << login;
}

}  // namespace
}  // namespace corvane::testing
