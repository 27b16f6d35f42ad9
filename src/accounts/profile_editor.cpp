/*
 * Runs the profile editor and the change-password screen. The editor's Show copies the sign-up
 * record into the fields and fetches the time zones, NextSelected checks the input and asks the
 * service about a changed e-mail, and WriteRecord puts the fields back into the record and moves
 * on. The password screen validates both entries, sends the new password and leaves once the user
 * has answered the success message. On both screens _isActive marks a request under way: it goes
 * up before sending and comes down on failure, so a second press in between does nothing.
 */
#include "accounts/profile_editor.h"

#include "accounts/form_rules.h"
#include "accounts/sign_up_form.h"

namespace corvane {

void ChangeUserInformationScreenController::Awake() {
  SetLayout("accounts/ProfileEditor");
  firstNameInputField = &AddField("firstNameInputField", "First name", KeyboardType::Text);
  lastNameInputField = &AddField("lastNameInputField", "Last name", KeyboardType::Text);
  emailInputField = &AddField("emailInputField", "Email", KeyboardType::Email);
  emailFb = &AddText("emailFb");
  mobileCodeInputField = &AddField("mobileCodeInputField", "+1", KeyboardType::Phone);
  mobileCodeInputField->SetDigitsOnly(true);
  mobileCodeInputField->SetMaxLength(4);
  mobileNumberInputField = &AddField("mobileNumberInputField", "Mobile", KeyboardType::Phone);
  timeZoneDropdown = &Widgets().Add<Dropdown>("timeZoneDropdown");
  timeZoneDropdown->SetCaption(texts::kSelectYourTimezone);
  // A pick goes into the record at once, while the text fields wait for WriteRecord. Text that
  // matches no zone changes nothing.
  timeZoneDropdown->ValueChanged.Subscribe([this](int) {
    if (const auto* zone = FindTimeZoneByText(timeZoneData, timeZoneDropdown->ChosenText()))
      State().SignUpInfo.TimeZoneId = zone->Id;
  });
  ChainFields({firstNameInputField, lastNameInputField, emailInputField, mobileCodeInputField,
               mobileNumberInputField},
              [this] { NextSelected(); });
  AddGuardedButton("NextButton", "Next", [this] { NextSelected(); });
  AddGuardedButton("BackButton", "Back", [this] {
    _isActive = true;
    Dismiss();
  });
}

void ChangeUserInformationScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  isFacebookLogin = Prefs().GetFacebookAccount();
  _isActive = false;
  const SignUpInfo& record = State().SignUpInfo;
  // With the stored flag at 1 the address is shown as plain text and its input field is hidden.
  // Both get the record's address.
  bool provider = isFacebookLogin == 1;
  emailInputField->SetVisible(!provider);
  emailFb->SetVisible(provider);
  std::string email = record.Email.value_or("");
  emailFb->SetText(email);
  emailInputField->SetText(email);
  if (record.FirstName && !record.FirstName->empty()) firstNameInputField->SetText(*record.FirstName);
  if (record.LastName && !record.LastName->empty()) lastNameInputField->SetText(*record.LastName);
  mobileNumberInputField->SetPlaceholder("Mobile");
  // A lone "-" is what joining an empty code and an empty number gives, so it counts as no number.
  if (record.MobileNumber && !record.MobileNumber->empty() && *record.MobileNumber != "-") {
    auto parts = forms::SplitMobile(*record.MobileNumber);
    mobileCodeInputField->SetText(parts.code);
    mobileNumberInputField->SetText(parts.number);
  }
  // The zones come by callback, and Next does not wait for them; WriteRecord copes with an empty
  // list.
  FetchTimeZones([this](std::vector<TimeZoneDataInfo> zones) {
    timeZoneData = std::move(zones);
    FillDropdown();
  });
  firstNameInputField->SetFocused(true);
}

void ChangeUserInformationScreenController::FillDropdown() {
  timeZoneDropdown->SetOptions(timezones::Options(timeZoneData));
  const auto& id = State().SignUpInfo.TimeZoneId;
  if (const auto* zone = id && !id->empty() ? FindTimeZoneById(timeZoneData, *id) : nullptr) {
    timeZoneDropdown->SetCaption(zone->Offset);
    // The zone found points into timeZoneData, so its distance from the start is the option's
    // index: the third zone gives 2. Setting it silently keeps the stored zone from counting as a
    // pick.
    timeZoneDropdown->SetIndexSilently(static_cast<int>(zone - timeZoneData.data()));
  }
}

void ChangeUserInformationScreenController::NextSelected() {
  if (_isActive) return;
  // An empty code becomes "1" before the checks, so it shows even when a later check refuses the
  // form.
  if (forms::Trim(mobileCodeInputField->Value()).empty()) mobileCodeInputField->SetText("1");
  if (forms::Trim(firstNameInputField->Value()).empty() || forms::Trim(lastNameInputField->Value()).empty()) {
    ShowNotice(texts::kDataValidationErrorMessage);
    return;
  }
  bool provider = isFacebookLogin == 1;
  if (!provider) {
    if (forms::Trim(emailInputField->Value()).empty()) {
      ShowNotice(texts::kDataValidationErrorMessage);
      return;
    }
    if (!forms::IsValidEmail(emailInputField->Value())) {
      ShowNotice(texts::kEmailValidationErrorMessage);
      return;
    }
  }
  // From here on a further Next is ignored. Only a failed e-mail check reopens the form; after
  // WriteRecord the flag stays up until the next Show.
  _isActive = true;
  // An address still equal to State().Email needs no request. The comparison is exact, so even a
  // change of letter case asks the service.
  if (provider || emailInputField->Value() == State().Email) {
    WriteRecord();
    return;
  }
  BusyHold busy = HoldBusy();
  Web().CheckEmail(
      emailInputField->Value(), Reply([this, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        // "false" means the address is not in use. Any other text in a good reply becomes a
        // refusal with the already-exists message, while a failed request keeps its own verdict.
        if (verdict.Ok() && verdict.text == "false") {
          WriteRecord();
          return;
        }
        _isActive = false;
        ShowFailure(verdict.Ok() ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kEmailAlreadyExixt}
                                 : verdict);
      }));
}

void ChangeUserInformationScreenController::WriteRecord() {
  SignUpInfo& record = State().SignUpInfo;
  record.FirstName = firstNameInputField->Value();
  record.LastName = lastNameInputField->Value();
  record.Email = isFacebookLogin == 1 ? emailFb->Value() : emailInputField->Value();
  // Joined with a dash, the form that Show hands to SplitMobile: "1" and "5551234" give
  // "1-5551234".
  record.MobileNumber = mobileCodeInputField->Value() + "-" + mobileNumberInputField->Value();
  // The zone shown; a list that never came, or lacks the zone, keeps the record's (or "1" if none).
  if (const auto* zone = FindTimeZoneByText(timeZoneData, timeZoneDropdown->Caption())) {
    record.TimeZoneId = zone->Id;
  } else if (!record.TimeZoneId || record.TimeZoneId->empty()) {
    record.TimeZoneId = "1";
  }
  Navigator().Navigate(GameScreen::DateOfBirthSelectionScreen);
}

// ---- Change password ----

void ChangePassword::Awake() {
  SetLayout("accounts/ChangePassword");
  passwordInputField = &AddField("passwordInputField", "New password", KeyboardType::Password);
  confirmPasswordInputField =
      &AddField("confirmPasswordInputField", "Confirm password", KeyboardType::Password);
  passwordVisibleTogle = &Widgets().Add<Toggle>("passwordVisibleTogle");
  passwordVisibleTogle->SetText("Hide password");
  // On means masked, so the switch starts on.
  passwordVisibleTogle->SetIsOn(true);
  passwordVisibleTogle->ValueChanged.Subscribe(
      [this](bool on) { passwordInputField->SetKeyboard(on ? KeyboardType::Password : KeyboardType::Text); });
  ChainFields({passwordInputField, confirmPasswordInputField}, [this] { UserChangePassword(); });
  ChangeButton = &AddButton("ChangeButton", "Change password", [this] { UserChangePassword(); });
  ChangeBigButton = &AddButton("ChangeBigButton", "Set password", [this] { UserChangePassword(); });
  AddButton("CancelButton", "Cancel", [this] { Dismiss(); });
}

void ChangePassword::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  // The pointer form of any_cast gives null instead of throwing when the argument is absent or not
  // a bool, which counts as no first sign-in.
  const bool* first = std::any_cast<bool>(&arguments);
  firstLogin = first && *first;
  ChangeBigButton->SetVisible(firstLogin);
  ChangeButton->SetVisible(!firstLogin);
  passwordInputField->SetFocused(true);
}

void ChangePassword::UserChangePassword() {
  if (_isActive) return;
  if (auto refusal =
          forms::ValidateNewPassword(passwordInputField->Value(), confirmPasswordInputField->Value())) {
    _isActive = false;
    ShowNotice(*refusal);
    return;
  }
  _isActive = true;
  // The service knows the user by the token; no current password is asked for.
  Web().ChangePassword(
      State().AccessToken, "", confirmPasswordInputField->Value(),
      Reply([this](const WebServiceResponseEventArgs& reply) {
        HideLoading();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        if (!verdict.Ok()) {
          _isActive = false;
          ShowFailure(verdict);
          return;
        }
        // A request that went through can still carry "false", meaning the password was not
        // changed; the user may then try again.
        if (verdict.text == "false") {
          _isActive = false;
          MessageController::ShowMessage(texts::kChangePasswordFailed, MessageScreenType::OK, "Failed");
          return;
        }
        // The flag is copied and the navigator fetched anew, so the answer handler does not refer
        // to this screen.
        bool first = firstLogin;
        MessageController::Ask(
            {"Message", texts::kChangePasswordSucess, MessageScreenType::OK},
            [first](MessageScreenResult answer) {
              if (answer != MessageScreenResult::OK) return;
              ScreenNavigationController::GetSharedInstance().Navigate(
                  first ? GameScreen::ChangeUserInformationScreen : GameScreen::MainMenuScreen);
            });
      }));
}

}  // namespace corvane
