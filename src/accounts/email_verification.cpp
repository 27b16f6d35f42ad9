/*
 * Confirms an e-mail address with a mailed code before the sign-up form opens. One screen holds
 * two panels: SendCode posts the address and, on success, swaps to the code boxes and starts the
 * resend count-down; VerifyCode sends the joined digits back and passes the address on to the
 * sign-up screen. The count-down task ties the two together, since the resend button stays off
 * while it runs. Awake must have created the widgets before Start or Show touches them.
 */
#include "accounts/email_verification.h"

#include "accounts/apple_sign_in.h"
#include "accounts/facebook_login.h"
#include "accounts/form_rules.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

namespace corvane {

namespace {
const Color kResendWaiting{0.5f, 0.5f, 0.5f};
const Color kResendReady{0, 1, 0};
}  // namespace

void EmailVerificationController::Awake() {
  SetLayout("accounts/EmailVerification");
  EmailEntry = &Widgets().Add<Widget>("EmailEntry");
  OTPEntry = &Widgets().Add<Widget>("OTPEntry");
  emailInputField = &AddField("emailInputField", "Email", KeyboardType::Email);
  emailInputField->Submitted.Subscribe([this] { SendCode(); });
  for (int i = 0; i < kCodeLength; ++i) {
    auto& field = AddField(fmt::format("OTPText{}", i), "", KeyboardType::Number);
    field.SetDigitsOnly(true);
    field.SetMaxLength(1);
    OTPText[static_cast<size_t>(i)] = &field;
  }
  // A filled code field hands the focus on; an emptied one hands it back.
  for (int i = 0; i < kCodeLength; ++i) {
    InputField* field = OTPText[static_cast<size_t>(i)];
    field->Changed.Subscribe([this, i, field](const std::string& text) {
      // Typing in box 1 moves to box 2 and emptying it moves to box 0; at either end the focus
      // stays put.
      int next = text.empty() ? i - 1 : i + 1;
      if (next < 0 || next >= kCodeLength) return;
      field->SetFocused(false);
      OTPText[static_cast<size_t>(next)]->SetFocused(true);
    });
  }
  OTPText.back()->Submitted.Subscribe([this] { VerifyCode(); });
  countdowntxt = &AddText("countdowntxt");
  AddButton("SendCodeButton", "Send code", [this] { SendCode(); });
  Resendbtn = &AddButton("Resendbtn", "Resend OTP", [this] { SendCode(); });
  AddButton("VerifyButton", "Verify", [this] { VerifyCode(); });
  AddButton("PasteButton", "Paste", [this] { Paste(); });
  AddButton("BackButton", "Back", [this] { BackSelected(); });
  AddButton("FacebookButton", "Continue with Facebook", [this] {
    if (auto* facebook = GetObject().Get<FBLoginController>())
      facebook->FBLogin(
          LoginMode::SingnUp, [](const std::string&) {}, [] {});
  });
  Applebutton = &AddButton("Applebutton", "Continue with Apple", [this] {
    if (auto* apple = GetObject().Get<AppleSignInController>()) apple->SignInWithAppleButtonPressed();
  });
}

void EmailVerificationController::Start() {
  Applebutton->SetVisible(AppleSignInController::PlatformIsIos(GetEngine()));
  ShowCodePanel(false);
  SetResendEnabled(false);
}

void EmailVerificationController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  emailInputField->SetFocused(true);
}

void EmailVerificationController::SetResendEnabled(bool enabled) {
  Resendbtn->SetInteractive(enabled);
  Resendbtn->SetTint(enabled ? kResendReady : kResendWaiting);
}

void EmailVerificationController::ShowCodePanel(bool shown) {
  OTPEntry->SetVisible(shown);
  EmailEntry->SetVisible(!shown);
  // One field has the keyboard: the shown panel's first.
  emailInputField->SetFocused(!shown);
  for (auto* field : OTPText) field->SetFocused(false);
  if (shown) OTPText.front()->SetFocused(true);
}

std::string EmailVerificationController::Code() const {
  std::string code;
  for (auto* field : OTPText) code += field->Value();
  return code;
}

void EmailVerificationController::SendCode() {
  // Switched off at once so that a second press of Resend cannot ask for another code; each way
  // out below must turn it back on or leave that to the count-down.
  SetResendEnabled(false);
  const std::string& email = emailInputField->Value();
  if (!forms::IsValidEmail(email)) {
    ShowNotice(texts::kEmailValidationErrorMessage);
    // Nothing was sent: a count-down that is not running cannot enable the button again.
    SetResendEnabled(!CountdownRunning());
    return;
  }
  BusyHold busy = HoldBusy();
  nlohmann::ordered_json body;
  // Lower case here and in VerifyCode, so that both requests name the same address.
  body["email"] = forms::Lower(email);
  Web().SendEmailValidation(
      body.dump(), Reply([this, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        if (!ReplyVerdict::Of(reply).Ok()) {
          ShowError(texts::kNetworkError);
          // After a failed send an older count-down may still be running, and it enables the
          // button itself when done.
          SetResendEnabled(!CountdownRunning());
          return;
        }
        ShowCodePanel(true);
        for (auto* field : OTPText) field->SetText("");
        OTPText.front()->SetFocused(true);
        // An earlier count-down is ended first; two at once would both change currCountdownValue.
        StopTask(kCountdownTask);
        countdown_ = StartTask(ResendCountdown(static_cast<float>(kResendSeconds)), kCountdownTask);
      }));
}

Task EmailVerificationController::ResendCountdown(float start) {
  currCountdownValue = start;
  while (currCountdownValue > 0) {
    co_await Seconds(1);
    currCountdownValue -= 1;
    countdowntxt->SetText(fmt::format("Resend OTP in {} Seconds", static_cast<int>(currCountdownValue)));
    // With a start of 180 this holds after 179 waits of a second, when the text reads 1. Returning
    // ends the task, so CountdownRunning turns false and a later failed send can enable the button
    // too.
    if (currCountdownValue <= 1) {
      SetResendEnabled(true);
      co_return;
    }
  }
}

void EmailVerificationController::VerifyCode() {
  std::string code = Code();
  if (!forms::CodeLongEnough(code)) {
    ShowError(texts::kInvalidOtp);
    return;
  }
  BusyHold busy = HoldBusy();
  // Copied into the callback, so the sign-up form gets the address that was checked even if the
  // field changes meanwhile.
  std::string email = forms::Lower(emailInputField->Value());
  Web().GetEmailValidation(email, code,
                           Reply([this, email, busy](const WebServiceResponseEventArgs& reply) mutable {
                             busy.Release();
                             ReplyVerdict verdict = ReplyVerdict::Of(reply);
                             // A reply can succeed and still say no: the service's text must be
                             // exactly "true".
                             if (verdict.Ok() && verdict.text == "true") {
                               StopTask(kCountdownTask);
                               Navigator().Navigate(GameScreen::SignUpScreen, std::any(email));
                             } else if (verdict.Ok()) {
                               ShowError(texts::kInvalidOtp);
                             } else {
                               // A refusal of the service (too many wrong codes, say) reads as the network's.
                               ShowError(texts::kNetworkError);
                             }
                           }));
}

void EmailVerificationController::Paste() {
  auto* phone = GetEngine().GetService<PhonePort>();
  if (!phone) return;
  // Without a usable code on the clipboard the boxes stay as they are. The loop indexes OTPText
  // directly and so relies on PastedCode giving at most kCodeLength digits.
  auto digits = forms::PastedCode(phone->Clipboard(), kCodeLength);
  if (!digits) return;
  for (size_t i = 0; i < digits->size(); ++i) OTPText[i]->SetText((*digits)[i]);
}

void EmailVerificationController::BackSelected() {
  // Back leaves the screen only from the address panel; from the code panel it drops the typed
  // code and returns to the address.
  if (!OTPEntry->Visible()) {
    Navigator().Navigate(GameScreen::SignInScreen);
    return;
  }
  for (auto* field : OTPText) field->SetText("");
  OTPText.front()->SetFocused(true);
  StopTask(kCountdownTask);
  ShowCodePanel(false);
}

}  // namespace corvane
