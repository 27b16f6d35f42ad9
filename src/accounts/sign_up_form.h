#pragma once

#include "accounts/account_replies.h"
#include "accounts/account_screen.h"

#include <vector>

namespace corvane {

/// Drop-down helpers for the time-zone lists: the options are the zones' shown texts.
namespace timezones {
std::vector<DropdownOption> Options(const std::vector<TimeZoneDataInfo>& zones,
                                    const char* placeholder = nullptr);
}

/// The second step of the sign-up road: names, password twice, an optional mobile number and the time
/// zone, for the address that the one-time code verified (which cannot be edited here). Nothing is
/// registered yet: a free address moves the form into the record and on to the date of birth.
class SignUpScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SignUpScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void CreateAccount();

  std::vector<TimeZoneDataInfo> timeZoneData;

 private:
  void RequestTimeZones();
  void TimeZoneChosen(int index);
  void WriteFormIntoRecord();

  InputField *firstNameInputField = nullptr, *lastNameInputField = nullptr, *emailInputField = nullptr,
             *passwordInputField = nullptr, *confirmPasswordInputField = nullptr,
             *mobileNumberInputField = nullptr, *mobileCodeInputField = nullptr;
  Dropdown* dropdown = nullptr;
  std::string chosenZone_;
};

}  // namespace corvane
