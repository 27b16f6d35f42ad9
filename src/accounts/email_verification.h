#pragma once

#include "accounts/account_screen.h"

#include <array>

namespace corvane {

/// The first step of the sign-up road: an address, a one-time code mailed to it, and the code typed
/// back. Only an address whose code the service confirmed reaches the sign-up form.
class EmailVerificationController : public AccountScreen {
 public:
  static constexpr int kCodeLength = 4;
  static constexpr double kResendSeconds = 180;
  static constexpr const char* kCountdownTask = "ResendCountdown";

  GameScreen GetScreenType() const override { return GameScreen::EmailVerification; }
  void Awake() override;
  void Start() override;
  void Show(const std::any& arguments) override;

  void SendCode();
  void VerifyCode();
  void Paste();
  void BackSelected();
  float currCountdownValue = 0;

 private:
  Task ResendCountdown(float start);
  void SetResendEnabled(bool enabled);
  void ShowCodePanel(bool shown);
  std::string Code() const;
  bool CountdownRunning() const { return IsTaskRunning(countdown_); }

  TaskId countdown_;

  InputField* emailInputField = nullptr;
  std::array<InputField*, kCodeLength> OTPText{};
  Text* countdowntxt = nullptr;
  Button* Resendbtn = nullptr;
  Widget* EmailEntry = nullptr;
  Widget* OTPEntry = nullptr;
  Button* Applebutton = nullptr;
};

}  // namespace corvane
