/*
 * Holds two small account screens that share one habit: _isActive is set once an action is under
 * way and cleared when the screen is shown again. The first takes an e-mail address, checks it
 * locally, sends the forgotten-password request and closes on success. The second shows the terms
 * text with a button to close it. Because closing leaves the flag set, Show has to clear it before
 * either screen is used once more.
 */
#include "accounts/forgot_password.h"

#include "accounts/form_rules.h"

namespace corvane {

void ForgotPasswordScreenController::Awake() {
  SetLayout("accounts/ForgotPassword");
  emailInputField = &AddField("emailInputField", "Email", KeyboardType::Email);
  emailInputField->Submitted.Subscribe([this] { SendSelected(); });
  AddGuardedButton("SendButton", "Send", [this] { SendSelected(); });
  AddGuardedButton("CancelButton", "Cancel", [this] {
    _isActive = true;
    Dismiss();
  });
}

void ForgotPasswordScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  emailInputField->SetFocused(true);
}

void ForgotPasswordScreenController::SendSelected() {
  // The field's submit reaches this method without the guarded button, so the flag is tested here
  // too; otherwise a second request could start while one is open.
  if (_isActive) return;
  const std::string& email = emailInputField->Value();
  // Blank input has its own notice: a few spaces trim to nothing and do not reach the address
  // check.
  if (forms::Trim(email).empty()) {
    ShowNotice(texts::kDataValidationErrorMessage);
    return;
  }
  if (!forms::IsValidEmail(email)) {
    ShowNotice(texts::kEmailValidationErrorMessage);
    return;
  }
  _isActive = true;
  BusyHold busy = HoldBusy();
  Web().ForgotPassword(email, Reply([this, busy](const WebServiceResponseEventArgs& reply) mutable {
                         busy.Release();
                         ReplyVerdict verdict = ReplyVerdict::Of(reply);
                         if (verdict.Ok() && verdict.text == "true") {
                           // _isActive stays true on this path, so no further request starts while
                           // the screen closes.
                           Dismiss();
                           return;
                         }
                         // A failure reopens the form, so the user can correct the address and
                         // send again.
                         _isActive = false;
                         // Accepted but not "true" is shown as a failed mail, a refusal as an
                         // unknown user, and the rest as a network error.
                         if (verdict.Ok()) {
                           ShowError(texts::kEmailSendFailedError);
                         } else if (verdict.kind == ReplyVerdict::Kind::Refused) {
                           ShowError(texts::kUserNotFound);
                         } else {
                           ShowError(texts::kNetworkError);
                         }
                       }));
}

const char* TermsScreenController::TermsText() {
  return "Corvane terms of use\n\n"
         "1. Your account. You sign up with an e-mail address that you can receive mail at, or with a "
         "Facebook "
         "or Apple account. Keep your password to yourself; you are responsible for what is done with your "
         "account.\n\n"
         "2. Your health. Corvane is a training aid, not medical advice. Warm up, stop when something hurts, "
         "and ask a doctor before you start if you have back, shoulder or heart trouble, or are pregnant.\n\n"
         "3. Your data. We keep your profile, your workouts and your scores to show your progress and the "
         "leaderboards. Names and photos you choose may be seen by the people in your challenges. You can "
         "reset your personal log or delete your account from the settings at any time.\n\n"
         "4. Fair play. Do not use names or photos that insult others; we may refuse or remove them. Do not "
         "try to reach other people's accounts or disturb the service.\n\n"
         "5. Changes. We may change these terms; the app shows the current ones here.";
}

void TermsScreenController::Awake() {
  SetLayout("accounts/Terms");
  AddText("termsText", TermsText());
  AddGuardedButton("CloseButton", "Close", [this] {
    // Set before Dismiss, so the screen counts as leaving from the first press.
    _isActive = true;
    Dismiss();
  });
}

void TermsScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
}

}  // namespace corvane
