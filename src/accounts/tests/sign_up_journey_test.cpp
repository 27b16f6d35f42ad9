/*
 * Walks a new user from the mailed code through the form, the date of birth and the details to the
 * main menu, and checks the result in the requests sent, the service's row and the saved state.
 * ReachTheForm has to come before FillTheForm, because the form takes its address from the
 * verified one. What the user enters is gathered in the shared GameState record, and the account
 * is registered only at the last step. The other tests cover a lost reply, the question screens
 * and codes that run out.
 */
#include "account_fixture.h"
#include "accounts/date_of_birth.h"
#include "accounts/email_verification.h"
#include "accounts/profile_details.h"
#include "accounts/questions.h"
#include "accounts/sign_up_form.h"

#include <nlohmann/json.hpp>

namespace corvane::testing {
namespace {

using Json = nlohmann::ordered_json;

struct SignUpJourney : AccountFixture {
  const std::string email = "new.user@example.com";
  // Accents, quotes, markup, an apostrophe and a Chinese character, so that any escaping or
  // stripping on the way to the server and back shows as a difference.
  const std::string first = "Zoë \"Z\" <b>";
  const std::string last = "O'Brien-李";
  const std::string password = "correct horse 9";

  // One row is 150 units of drag. Turning the year by -30 drags -4500 units and takes 2026 to
  // 1996.
  void TurnWheel(ScreenControllerBase& screen, const std::string& wheel, float rows) {
    auto& drag = Widget<DragArea>(screen, wheel + "Drag");
    drag.BeginDrag({0, 0});
    drag.Drag({0, 0}, {0, 150 * rows});
    drag.Drag({0, 0}, {0, 0});
    drag.EndDrag({0, 0});
    Settle(60);
  }

  // Enters a wrong code first, then the right one. A failed ASSERT in here ends only this helper
  // and not the test that called it.
  void ReachTheForm() {
    Nav().Navigate(GameScreen::EmailVerification);
    Settle();
    auto& verify = Screen<EmailVerificationController>();
    Type(verify, "emailInputField", email);
    Tap(verify, "SendCodeButton");
    ASSERT_TRUE(Widget<corvane::Widget>(verify, "OTPEntry").Visible());
    std::string code = CodeMailedTo(email);
    // There is one box for each character, OTPText0 to OTPText3.
    ASSERT_EQ(code.size(), 4u);

    // Never equal to the mailed code: if that happens to be 1111, 2222 is typed instead.
    std::string wrong = code == "1111" ? "2222" : "1111";
    for (int i = 0; i < 4; ++i)
      Type(verify, fmt::format("OTPText{}", i), wrong.substr(static_cast<size_t>(i), 1));
    Tap(verify, "VerifyButton");
    EXPECT_EQ(DialogText(), texts::kInvalidOtp);
    Answer(MessageScreenResult::OK);

    phone->clipboard = " " + code + "\n";  // pasted with the blanks a mail client adds
    // The paste has to drop the blanks and also replace the four wrong digits still in the boxes.
    Tap(verify, "PasteButton");
    Tap(verify, "VerifyButton");
    Settle();
  }

  // The address arrives filled in and locked, since it is the one that was verified. The other
  // fields are typed here.
  void FillTheForm(SignUpScreenController& form) {
    EXPECT_EQ(Widget<InputField>(form, "emailInputField").Value(), email);
    EXPECT_FALSE(Widget<InputField>(form, "emailInputField").Interactive());
    Type(form, "firstNameInputField", first);
    Type(form, "lastNameInputField", last);
    Type(form, "passwordInputField", password);
    Type(form, "confirmPasswordInputField", password);
    Type(form, "mobileNumberInputField", "555-1234");
    auto& zones = Widget<Dropdown>(form, "dropdown");
    // Choose(3) needs at least four options.
    ASSERT_GT(zones.Options().size(), 3u);
    zones.Choose(3);
  }
};

TEST_F(SignUpJourney, ANewUserSignsUpWithTheMailedCodeAndStaysSignedIn) {
  ReachTheForm();
  auto& form = Screen<SignUpScreenController>();
  // A refused form says why and keeps what was typed.
  Type(form, "firstNameInputField", first);
  Tap(form, "CreateAccountButton");
  EXPECT_EQ(DialogText(), texts::kDataValidationErrorMessage);
  Answer(MessageScreenResult::OK);
  EXPECT_EQ(Widget<InputField>(Screen<SignUpScreenController>(), "firstNameInputField").Value(), first);

  // The screen is looked up again after each dialog or change of screen instead of keeping the
  // earlier reference.
  FillTheForm(Screen<SignUpScreenController>());
  // Kept as text, to compare with the caption after coming back.
  std::string zone = Widget<Dropdown>(Screen<SignUpScreenController>(), "dropdown").Caption();
  Tap(Screen<SignUpScreenController>(), "CreateAccountButton");
  // The form leads straight to the date of birth.
  ASSERT_TRUE(Top<DateOfBirthSelectionScreenController>());

  // Back refills the form from the record, zone included.
  Tap(Screen<DateOfBirthSelectionScreenController>(), "BackButton");
  Settle();
  auto& again = Screen<SignUpScreenController>();
  EXPECT_EQ(Widget<InputField>(again, "lastNameInputField").Value(), last);
  EXPECT_EQ(Widget<InputField>(again, "confirmPasswordInputField").Value(), password);
  EXPECT_EQ(Widget<Dropdown>(again, "dropdown").Caption(), zone);
  Tap(again, "CreateAccountButton");

  auto& dob = Screen<DateOfBirthSelectionScreenController>();
  TurnWheel(dob, "Year", -30);
  TurnWheel(dob, "Month", 2);
  TurnWheel(dob, "Day", 4);
  // The month and day are read from the wheels, not written as fixed numbers; the label and the
  // server's row are compared with this value later.
  CalenderDate born = dob.ReadWheels();
  EXPECT_EQ(born.Year, 1996);  // the fake clock's 2026, thirty rows back
  Tap(dob, "NextButton");

  // The details start with no gender; the date shows as month, day and year.
  auto& details = Screen<SignupDataController>();
  for (const char* toggle : {"maleToggle", "femaleToggle", "noneToggle"})
    EXPECT_FALSE(Widget<Toggle>(details, toggle).IsOn()) << toggle;
  // Padded with zeros: 5 March 1996 reads 03-05-1996.
  EXPECT_EQ(Widget<Text>(details, "DobText").Value(),
            fmt::format("{:02}-{:02}-{:04}", born.Month, born.Day, born.Year));
  Widget<Toggle>(details, "femaleToggle").Click();
  auto& countries = Widget<Dropdown>(details, "countryDropdown");
  // Stays 0 if the list has no Egypt; the first entry is then chosen, and the check for "EG" below
  // fails.
  int egypt = 0;
  for (size_t i = 0; i < countries.Options().size(); ++i)
    if (countries.Options()[i].text == "Egypt") egypt = static_cast<int>(i);
  countries.Choose(egypt);
  // Nothing is registered before the last step.
  EXPECT_TRUE(std::none_of(http->requests.begin(), http->requests.end(),
                           [](const HttpRequest& r) { return r.url.ends_with("/krv_api/users"); }));
  Tap(details, "ContinueButton");
  Settle();
  ASSERT_TRUE(Top<ProbeScreen>()) << DialogText();
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::MainMenuScreen);

  // One registration, whose body leaves both questions unanswered.
  std::vector<Json> registrations;
  // Matching the end of the address counts new registrations only: an update goes to
  // "/krv_api/users/" with more after it, and "/krv_api/user_with_token" does not match either.
  for (const HttpRequest& r : http->requests)
    if (r.url.ends_with("/krv_api/users")) registrations.push_back(Json::parse(r.body));
  ASSERT_EQ(registrations.size(), 1u);
  const Json& body = registrations.front();
  EXPECT_EQ(body["description"], "0");
  EXPECT_EQ(body["purchased_from"], "0");
  EXPECT_EQ(body["account_type"], "0");
  EXPECT_EQ(body["password"], password);

  // The server's row matches what was typed, names unchanged.
  GameState& state = GameState::GetSharedInstance();
  // Asks the service with the token the app now holds, so the checks below see what was stored
  // there and not the app's own copy.
  Json row = Json::parse(service
                             ->Dispatch("POST", "/krv_api/user_with_token", {{"Authorization", "krv4p2x9"}},
                                        Json{{"access_token", state.AccessToken}}.dump())
                             .body);
  EXPECT_EQ(row["firstname"], first);
  EXPECT_EQ(row["lastname"], last);
  // The country chosen by name is stored as its code.
  EXPECT_EQ(row["country"], "EG");
  EXPECT_EQ(row["gender"], "f");
  // Typed as 555-1234; the row has "1-" in front.
  EXPECT_EQ(row["mobile_no"], "1-555-1234");
  EXPECT_EQ(row["birthday"], calendar::Format(born));
  EXPECT_EQ(row["description"], "0");
  EXPECT_EQ(row["purchased_from"], "0");

  // After a restart the user is still signed in, with the server's record and no password anywhere.
  state.LoadGameState();
  EXPECT_EQ(state.IsLoggedIn, 1);
  EXPECT_FALSE(state.AccessToken.empty());
  ASSERT_TRUE(state.SignUpInfo.UniqueID);
  EXPECT_TRUE(state.SignUpInfo.UserId);
  EXPECT_EQ(state.SignUpInfo.FirstName, first);
  EXPECT_EQ(state.SignUpInfo.BestDescription, BestDescription::NotAnswered);
  EXPECT_EQ(state.SignUpInfo.PurchaseCorvane, PurchaseCorvane::NotAnswered);
  EXPECT_FALSE(state.SignUpInfo.Password);
  std::string everything = LogAndPreferences();
  EXPECT_EQ(everything.find(password), std::string::npos);
  // Relies on the token not being empty, as checked above: an empty string is found at position 0,
  // so this would fail for the wrong reason.
  EXPECT_EQ(everything.find(state.AccessToken), std::string::npos);
}

TEST_F(SignUpJourney, ARegistrationWhoseRecordNeverCameIsFinishedOnTheSameAccount) {
  ReachTheForm();
  FillTheForm(Screen<SignUpScreenController>());
  Tap(Screen<SignUpScreenController>(), "CreateAccountButton");
  // Skip also leads to the details, without a date being picked on the wheels.
  Tap(Screen<DateOfBirthSelectionScreenController>(), "SkipButton");

  // The registration itself goes through, but the request for the new record is answered with a
  // page that is not JSON. The account then exists on the server while the app has no record of
  // it.
  http->forcedReplies["/krv_api/user_with_token"] = "<html>gateway</html>";
  Tap(Screen<SignupDataController>(), "ContinueButton");
  Settle();
  EXPECT_FALSE(DialogText().empty());
  Answer(MessageScreenResult::OK);
  EXPECT_TRUE(GameState::GetSharedInstance().AccessToken.empty());  // no half sign-in stays behind

  // From here the service answers for itself again.
  http->forcedReplies.clear();
  // The details are still open after the dialog, so the user can simply press the button a second
  // time.
  Tap(Screen<SignupDataController>(), "ContinueButton");
  Settle();
  ASSERT_TRUE(Top<ProbeScreen>()) << DialogText();
  int registrations = 0, updates = 0;
  for (const auto& r : http->requests) {
    // Each comparison adds 0 or 1. The first press makes the one registration; the second must
    // find that account and update it, so both counts end at 1.
    registrations += r.url.ends_with("/krv_api/users");
    updates += r.url.find("/krv_api/users/") != std::string::npos;
  }
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(GameState::GetSharedInstance().SignUpInfo.UniqueID);
}

// No step leads to the three questions, but opened by name they still ask and submit.
TEST_F(SignUpJourney, TheQuestionScreensOpenedByNameAskAndRegister) {
  ReachTheForm();
  FillTheForm(Screen<SignUpScreenController>());
  Tap(Screen<SignUpScreenController>(), "CreateAccountButton");
  ASSERT_TRUE(Top<DateOfBirthSelectionScreenController>());

  Nav().Navigate(GameScreen::GenderSelectionScreen);
  Settle();
  auto& gender = Screen<GenderSelectionScreenController>();
  // Choices are counted from 0, and 1 is Female.
  gender.Choose(1);
  Tap(gender, "NextButton");
  EXPECT_EQ(GameState::GetSharedInstance().SignUpInfo.GenderType, Gender::Female);
  ASSERT_TRUE(Top<DateOfBirthSelectionScreenController>());

  // The description must be answered; where the board came from may stay open.
  Nav().Navigate(GameScreen::BestDescriptionSelectionScreen);
  Settle();
  auto& describe = Screen<BestDescriptionSelectionScreenController>();
  // Pressed with nothing chosen: the screen must refuse and stay open.
  Tap(describe, "NextButton");
  EXPECT_EQ(DialogText(), texts::kDataValidationErrorMessage);
  Answer(MessageScreenResult::OK);
  ASSERT_TRUE(Top<BestDescriptionSelectionScreenController>());
  describe.Choose(2);
  Tap(describe, "NextButton");
  // Passing this screen without a choice is itself an answer: the row gets "PreferNottoSay",
  // whereas a sign-up that never opens it sends "0".
  Tap(Screen<PurchaseCorvaneSelectionScreenController>(), "NextButton");
  Settle();
  ASSERT_TRUE(Top<ProbeScreen>()) << DialogText();
  EXPECT_EQ(Top<ProbeScreen>()->GetScreenType(), GameScreen::MainMenuScreen);

  Json row =
      Json::parse(service
                      ->Dispatch("POST", "/krv_api/user_with_token", {{"Authorization", "krv4p2x9"}},
                                 Json{{"access_token", GameState::GetSharedInstance().AccessToken}}.dump())
                      .body);
  EXPECT_EQ(row["gender"], "f");
  // Choose(2) is the third answer, as the choices are counted from 0.
  EXPECT_EQ(row["description"], "ThirdOption");
  EXPECT_EQ(row["purchased_from"], "PreferNottoSay");
}

TEST_F(SignUpJourney, WrongCodesRunOutAndAFailedSendLetsTheUserAskAgain) {
  Nav().Navigate(GameScreen::EmailVerification);
  Settle();
  auto& verify = Screen<EmailVerificationController>();
  Type(verify, "emailInputField", "not an address");
  Tap(verify, "SendCodeButton");
  EXPECT_EQ(DialogText(), texts::kEmailValidationErrorMessage);
  Answer(MessageScreenResult::OK);

  http->online = false;
  Type(verify, "emailInputField", email);
  Tap(verify, "SendCodeButton");
  EXPECT_EQ(DialogText(), texts::kNetworkError);
  Answer(MessageScreenResult::OK);
  // Nothing was sent, so the button must not stay locked as if a code were on its way.
  EXPECT_TRUE(Widget<Button>(verify, "Resendbtn").Interactive());

  http->online = true;
  // The address is still in its field from the failed try.
  Tap(verify, "SendCodeButton");
  std::string code = CodeMailedTo(email);
  std::string wrong = code == "1111" ? "2222" : "1111";
  std::vector<std::string> answers;
  // Six wrong tries are enough to pass the service's limit. Only the first and last answers are
  // checked, so the test does not fix the try at which the refusal begins.
  for (int attempt = 0; attempt < 6; ++attempt) {
    for (int i = 0; i < 4; ++i)
      Type(verify, fmt::format("OTPText{}", i), wrong.substr(static_cast<size_t>(i), 1));
    Tap(verify, "VerifyButton");
    answers.push_back(DialogText());
    Answer(MessageScreenResult::OK);
  }
  EXPECT_EQ(answers.front(), texts::kInvalidOtp);
  EXPECT_EQ(answers.back(), texts::kNetworkError);  // the service refuses further tries
  // Even the right code no longer passes: a new one must be asked for.
  for (int i = 0; i < 4; ++i)
    Type(verify, fmt::format("OTPText{}", i), code.substr(static_cast<size_t>(i), 1));
  Tap(verify, "VerifyButton");
  // The form opening would mean that the code was still accepted after the tries ran out.
  EXPECT_FALSE(Top<SignUpScreenController>());
}

}  // namespace
}  // namespace corvane::testing
