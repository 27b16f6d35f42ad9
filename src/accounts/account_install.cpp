/*
 * Wires the account features into an engine and gives outside code three ways to reach them.
 * Installing puts the settings and provider ports into the engine's services, then hangs the
 * sign-in and reminder components on one named object in the persistent scene. The two sign-in
 * functions find that object again by its name, so before installation they answer none. The
 * reminder function goes through shared instances instead and ignores the engine.
 */
#include "accounts/account_install.h"

#include "accounts/account_registry.h"
#include "accounts/account_screen.h"
#include "accounts/apple_sign_in.h"
#include "accounts/facebook_login.h"
#include "accounts/reminders.h"
#include "accounts/session.h"
#include "core/pickers/date_selection_screen.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

#include <memory>

namespace corvane {

namespace {
constexpr const char* kObjectName = "AccountServices";

Object* Services(Engine& engine) { return engine.PersistentScene().Find(kObjectName); }
}  // namespace

void InstallAccounts(Engine& engine, HttpPort& http, AccountSettings settings, StandInConsent consent) {
  auto* phone = engine.GetService<PhonePort>();
  bool ios = phone && phone->PlatformName() == "iOS";
  // An empty base address leaves that provider without a port. Both addresses must be read before
  // `settings` is moved into its service below; after the move the strings can no longer be relied
  // on.
  if (!settings.facebookGraphBase.empty())
    engine.SetService<FacebookPort>(
        std::make_shared<HttpFacebook>(http, settings.facebookGraphBase, consent));
  if (!settings.appleSignInBase.empty())
    engine.SetService<ApplePort>(std::make_shared<HttpApple>(http, settings.appleSignInBase, ios, consent));
  engine.SetService(std::make_shared<AccountSettings>(std::move(settings)));
  if (!engine.GetService<AccountHooks>()) engine.SetService(std::make_shared<AccountHooks>());
  // A second call finds the object and adds no second set of controllers.
  if (!Services(engine)) {
    Object& object = engine.PersistentScene().Create(kObjectName);
    object.Add<FBLoginController>();
    object.Add<AppleSignInController>();
    object.Add<LocalNotificationController>();
  }
  RegisterAccountScreens(engine);
  RegisterPickerScreens(engine);
}

void FacebookSignIn(Engine& engine, std::function<void(std::optional<std::string>)> done) {
  auto* facebook = Services(engine) ? Services(engine)->Get<FBLoginController>() : nullptr;
  if (!facebook) {
    done(std::nullopt);
    return;
  }
  // Both callbacks share this flag through the pointer, so `done` runs at most once: a cancel that
  // follows a token finds it true and returns.
  auto answered = std::make_shared<bool>(false);
  facebook->FBLogin(
      LoginMode::SignIn,
      [done, answered](const std::string& token) {
        if (std::exchange(*answered, true)) return;
        done(token);
      },
      [done, answered] {
        if (std::exchange(*answered, true)) return;
        done(std::nullopt);
      });
}

void AppleSignIn(Engine& engine, std::function<void(std::optional<std::string>)> done) {
  auto* apple = Services(engine) ? Services(engine)->Get<AppleSignInController>() : nullptr;
  if (!apple || !engine.GetService<ApplePort>()) {
    done(std::nullopt);
    return;
  }
  apple->SignInWithAppleButtonPressed();
}

void ScheduleReminder(Engine& engine, int reminderType) {
  auto* reminders = LocalNotificationController::GetSharedInstance();
  auto* prefs = PersistenceManager::Find();
  auto* state = GameState::Find();
  // If one of the three is missing, nothing is scheduled.
  if (!reminders || !prefs || !state) return;
  (void)engine;
  reminders->ScheduleNotification(reminderType, prefs->GetStreakCount(), state->Settings.EnableNotification);
}

}  // namespace corvane
