#pragma once

#include "accounts/account_screen.h"

namespace corvane {

/// Asks the service to mail a password reset to an address.
class ForgotPasswordScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::ForgotPasswordScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void SendSelected();

 private:
  InputField* emailInputField = nullptr;
};

/// The terms and conditions.
class TermsScreenController : public AccountScreen {
 public:
  static const char* TermsText();
  GameScreen GetScreenType() const override { return GameScreen::TermsScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
};

}  // namespace corvane
