/*
 * Pairs the account screens with builder functions that add the screens' controller components to
 * the object they are given. No controller is made during registration; that happens when a
 * builder runs. The builders capture nothing, so they stay valid after this call returns and keep
 * no state from one run to the next.
 */
#include "accounts/account_registry.h"

#include "accounts/apple_sign_in.h"
#include "accounts/date_of_birth.h"
#include "accounts/email_verification.h"
#include "accounts/facebook_login.h"
#include "accounts/forgot_password.h"
#include "accounts/photo_crop.h"
#include "accounts/photo_picker.h"
#include "accounts/profile_details.h"
#include "accounts/profile_editor.h"
#include "accounts/prompts.h"
#include "accounts/questions.h"
#include "accounts/settings_screen.h"
#include "accounts/sign_up_form.h"
#include "core/asset_tables.h"
#include "engine/scene/engine.h"

#include <functional>
#include <string>

namespace corvane {

void RegisterAccountScreens(Engine& engine) {
  // Takes the builder by value so that it can be moved on. The captured engine reference is used
  // only during this call, as `add` itself is not stored.
  auto add = [&engine](GameScreen screen, TemplateBuilder builder) {
    RegisterScreenTemplate(engine, screen, std::move(builder));
  };
  // The provider controllers added here belong to this screen's object. They are separate from the
  // ones InstallAccounts puts on the persistent object, so members set on one are not seen by the
  // other.
  add(GameScreen::EmailVerification, [](Object& o) {
    o.Add<EmailVerificationController>();
    o.Add<FBLoginController>();
    o.Add<AppleSignInController>();
  });
  add(GameScreen::SignUpScreen, [](Object& o) {
    o.Add<SignUpScreenController>();
    o.Add<FBLoginController>();
  });
  add(GameScreen::GenderSelectionScreen, [](Object& o) { o.Add<GenderSelectionScreenController>(); });
  add(GameScreen::BestDescriptionSelectionScreen,
      [](Object& o) { o.Add<BestDescriptionSelectionScreenController>(); });
  add(GameScreen::PurchaseCorvaneSelectionScreen,
      [](Object& o) { o.Add<PurchaseCorvaneSelectionScreenController>(); });
  add(GameScreen::DateOfBirthSelectionScreen,
      [](Object& o) { o.Add<DateOfBirthSelectionScreenController>(); });
  // The same controller class as the entry above, told by its argument which screen it serves. A
  // change to the class reaches both screens.
  add(GameScreen::DateSelectionScreen,
      [](Object& o) { o.Add<DateOfBirthSelectionScreenController>(GameScreen::DateSelectionScreen); });
  // The class is not named after the screen here: country selection is handled by
  // SignupDataController.
  add(GameScreen::CountrySelectionScreen, [](Object& o) { o.Add<SignupDataController>(); });
  add(GameScreen::ForgotPasswordScreen, [](Object& o) { o.Add<ForgotPasswordScreenController>(); });
  add(GameScreen::TermsScreen, [](Object& o) { o.Add<TermsScreenController>(); });
  add(GameScreen::SettingsScreen, [](Object& o) { o.Add<SettingsScreenController>(); });
  add(GameScreen::ChangeUserInformationScreen,
      [](Object& o) { o.Add<ChangeUserInformationScreenController>(); });
  add(GameScreen::ChangePasswordScreen, [](Object& o) { o.Add<ChangePassword>(); });
  add(GameScreen::FBImages, [](Object& o) { o.Add<FBImagesController>(); });
  add(GameScreen::FBCrop, [](Object& o) { o.Add<CropScreenController>(); });
  add(GameScreen::ReminderScreen, [](Object& o) { o.Add<ReminderSettingsController>(); });
  add(GameScreen::RateScreen, [](Object& o) { o.Add<RateScreenController>(); });
  add(GameScreen::EmailUs, [](Object& o) { o.Add<EmailScreen>(); });
  add(GameScreen::NotificationScreen, [](Object& o) { o.Add<NotificationScreenController>(); });
}

}  // namespace corvane
