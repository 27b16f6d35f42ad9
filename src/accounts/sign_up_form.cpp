/*
 * Collects the sign-up form and hands it on through the shared sign-up record, registering nobody
 * itself. Show takes the address as its argument, refills the other fields from that record and
 * requests the time zones, whose reply fills the drop-down. CreateAccount validates the fields,
 * asks the service about the address, and only a "false" answer copies the form into the record
 * and moves on. Validation and record both read the chosen zone from the drop-down's caption, not
 * its index, so code that changes the zone must keep the caption in step.
 */
#include "accounts/sign_up_form.h"

#include "accounts/facebook_login.h"
#include "accounts/form_rules.h"

namespace corvane {

std::vector<DropdownOption> timezones::Options(const std::vector<TimeZoneDataInfo>& zones,
                                               const char* placeholder) {
  std::vector<DropdownOption> options;
  // The placeholder takes index 0 and shifts the zones by one: with it, zones[4] is option 5.
  // RequestTimeZones and TimeZoneChosen both count on this shift.
  if (placeholder) options.push_back({placeholder, ""});
  for (const auto& zone : zones) options.push_back({zone.Offset, ""});
  return options;
}

void SignUpScreenController::Awake() {
  SetLayout("accounts/SignUp");
  firstNameInputField = &AddField("firstNameInputField", "First name", KeyboardType::Text);
  lastNameInputField = &AddField("lastNameInputField", "Last name", KeyboardType::Text);
  emailInputField = &AddField("emailInputField", "Email", KeyboardType::Email);
  // The verified address is the one that registers.
  emailInputField->SetInteractive(false);
  passwordInputField = &AddField("passwordInputField", "Password", KeyboardType::Password);
  confirmPasswordInputField =
      &AddField("confirmPasswordInputField", "Confirm password", KeyboardType::Password);
  mobileCodeInputField = &AddField("mobileCodeInputField", "+1", KeyboardType::Phone);
  mobileNumberInputField = &AddField("mobileNumberInputField", "Mobile (optional)", KeyboardType::Phone);
  mobileCodeInputField->SetDigitsOnly(true);
  mobileCodeInputField->SetMaxLength(4);
  dropdown = &Widgets().Add<Dropdown>("dropdown");
  dropdown->SetCaption(texts::kSelectYourTimezone);
  dropdown->ValueChanged.Subscribe([this](int index) { TimeZoneChosen(index); });
  // The email field is left out of the chain because it cannot be edited. The chain ends in the
  // same CreateAccount as the button.
  ChainFields({firstNameInputField, lastNameInputField, passwordInputField, confirmPasswordInputField,
               mobileCodeInputField, mobileNumberInputField},
              [this] { CreateAccount(); });
  AddGuardedButton("CreateAccountButton", "Create account", [this] { CreateAccount(); });
  AddGuardedButton("SignInButton", "Sign in", [] { Navigator().Navigate(GameScreen::SignInScreen); });
  AddGuardedButton("TermsButton", "Terms and conditions",
                   [] { Navigator().NavigateModal(GameScreen::TermsScreen); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
  AddGuardedButton("FacebookButton", "Continue with Facebook", [this] {
    if (auto* facebook = GetObject().Get<FBLoginController>())
      facebook->FBLogin(
          LoginMode::SingnUp, [](const std::string&) {}, [this] { _isActive = false; });
  });
}

void SignUpScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  // The pointer form of any_cast gives null instead of throwing when the argument is not a
  // std::string, and the address is then shown empty.
  const std::string* verified = std::any_cast<std::string>(&arguments);
  emailInputField->SetText(verified ? *verified : "");
  _isActive = false;
  RequestTimeZones();
  // Coming back from a later step refills what the user typed; the verified address stays.
  const SignUpInfo& record = State().SignUpInfo;
  if (record.FirstName && !record.FirstName->empty()) firstNameInputField->SetText(*record.FirstName);
  if (record.LastName && !record.LastName->empty()) lastNameInputField->SetText(*record.LastName);
  // One stored password fills both fields, so a returning user need not type it again.
  if (record.Password && !record.Password->empty()) {
    passwordInputField->SetText(*record.Password);
    confirmPasswordInputField->SetText(*record.Password);
  }
  if (record.MobileNumber && !record.MobileNumber->empty()) {
    // Undoes the ComposeMobile of WriteFormIntoRecord, since the record keeps code and number as
    // one string.
    auto parts = forms::SplitMobile(*record.MobileNumber);
    mobileCodeInputField->SetText(parts.code);
    mobileNumberInputField->SetText(parts.number);
  }
  firstNameInputField->SetFocused(true);
}

void SignUpScreenController::RequestTimeZones() {
  FetchTimeZones([this](std::vector<TimeZoneDataInfo> zones) {
    // The list is stored before the lookup below, because the zone found must point into
    // timeZoneData for its position to be worked out.
    timeZoneData = std::move(zones);
    dropdown->SetOptions(timezones::Options(timeZoneData, texts::kSelectYourTimezone));
    // A zone chosen before (Back from a later step) is shown again.
    const auto& id = State().SignUpInfo.TimeZoneId;
    if (const auto* zone = id ? FindTimeZoneById(timeZoneData, *id) : nullptr) {
      chosenZone_ = zone->Offset;
      dropdown->SetCaption(zone->Offset);
      // The pointer difference is the zone's position in the list, and the 1 added skips the
      // placeholder: the third zone has position 2 and index 3.
      dropdown->SetIndexSilently(static_cast<int>(zone - timeZoneData.data()) + 1);
    }
  });
}

void SignUpScreenController::TimeZoneChosen(int index) {
  if (index == 0) {
    // The placeholder chooses nothing: a zone chosen earlier stays.
    dropdown->SetCaption(chosenZone_.empty() ? texts::kSelectYourTimezone : chosenZone_);
    return;
  }
  chosenZone_ = dropdown->ChosenText();
  dropdown->SetCaption(chosenZone_);
  // The id goes into the record at once, not only on CreateAccount, so RequestTimeZones can show
  // the choice again even if the form was never submitted.
  if (const auto* zone = FindTimeZoneByText(timeZoneData, chosenZone_))
    State().SignUpInfo.TimeZoneId = zone->Id;
}

void SignUpScreenController::CreateAccount() {
  forms::SignUpForm form{firstNameInputField->Value(),       lastNameInputField->Value(),
                         emailInputField->Value(),           passwordInputField->Value(),
                         confirmPasswordInputField->Value(), mobileCodeInputField->Value(),
                         mobileNumberInputField->Value(),    dropdown->Caption()};
  auto refusal = forms::ValidateSignUp(form);
  // The code is written back from the form before the refusal is looked at, so the field shows
  // what validation left there in either case.
  mobileCodeInputField->SetText(form.mobileCode);
  if (refusal) {
    ShowNotice(*refusal);
    return;
  }
  // Stays set while the address is checked and on the way to the next screen. The outcomes that
  // keep the user here clear it, and so does the next Show.
  _isActive = true;
  BusyHold busy = HoldBusy();
  Web().CheckEmail(
      emailInputField->Value(), Reply([this, busy](const WebServiceResponseEventArgs& reply) mutable {
        // Released ahead of the branches, so every outcome ends the busy state.
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        // The text tells whether the address is already registered, so "false" means it is free.
        // Any other successful text falls through to the dialog below.
        if (verdict.Ok() && verdict.text == "false") {
          WriteFormIntoRecord();
          Navigator().Navigate(GameScreen::DateOfBirthSelectionScreen);
          return;
        }
        _isActive = false;
        if (!verdict.Ok()) {
          ShowFailure(verdict);
          return;
        }
        MessageController::Ask(
            {texts::kTitleAlert, texts::kEmailAlreadyExixt, MessageScreenType::OK},
            [](MessageScreenResult answer) {
              if (answer == MessageScreenResult::OK)
                ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::EmailVerification);
            });
      }));
}

void SignUpScreenController::WriteFormIntoRecord() {
  SignUpInfo& record = State().SignUpInfo;
  record.FirstName = firstNameInputField->Value();
  record.LastName = lastNameInputField->Value();
  record.Email = emailInputField->Value();
  record.Password = confirmPasswordInputField->Value();
  record.MobileNumber = forms::ComposeMobile(mobileCodeInputField->Value(), mobileNumberInputField->Value());
  // If no zone matches the caption, the record keeps the id it already had.
  if (const auto* zone = FindTimeZoneByText(timeZoneData, dropdown->Caption())) record.TimeZoneId = zone->Id;
  // This road signs up with a password: what a provider's road left behind does not belong to it.
  record.FacebookID.reset();
  record.FacebookToken.reset();
  record.AccountType = AccountType::Corvane;
  Prefs().ISTimeZoneSaved(1);
}

}  // namespace corvane
