#pragma once

#include "accounts/account_replies.h"
#include "accounts/account_screen.h"

#include <vector>

namespace corvane {

/// The profile editor: names, e-mail (read-only for Facebook and Apple accounts), mobile number and
/// time zone. Next writes the edits into the record and goes on to the date of birth; the details step
/// at the end of that road sends the update.
class ChangeUserInformationScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::ChangeUserInformationScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void NextSelected();

  std::vector<TimeZoneDataInfo> timeZoneData;

 private:
  void FillDropdown();
  void WriteRecord();

  InputField *firstNameInputField = nullptr, *lastNameInputField = nullptr, *emailInputField = nullptr,
             *mobileCodeInputField = nullptr, *mobileNumberInputField = nullptr;
  Text* emailFb = nullptr;
  Dropdown* timeZoneDropdown = nullptr;
  int isFacebookLogin = 0;
};

/// A new password entered twice; on a first sign-in it leads on to the profile editor.
class ChangePassword : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::ChangePasswordScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void UserChangePassword();

 private:
  InputField *passwordInputField = nullptr, *confirmPasswordInputField = nullptr;
  Toggle* passwordVisibleTogle = nullptr;
  Button *ChangeButton = nullptr, *ChangeBigButton = nullptr;
  bool firstLogin = false;
};

}  // namespace corvane
