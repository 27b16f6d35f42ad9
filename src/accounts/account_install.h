#pragma once

#include "accounts/account_settings.h"
#include "accounts/providers.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {

class Engine;
class HttpPort;

/// Everything the account features need in a running app: the settings and hooks as services, the
/// Facebook and Apple ports over HTTP against the settings' base addresses, a persistent object with
/// the provider sign-ins and the reminders, and the screens' templates. `consent` asks the user before
/// a stand-in provider signs them in.
void InstallAccounts(Engine& engine, HttpPort& http, AccountSettings settings, StandInConsent consent);

/// The sign-in screen's hand-over to Facebook: answers the app's access token, or none when the user
/// cancelled or has no account.
void FacebookSignIn(Engine& engine, std::function<void(std::optional<std::string>)> done);
/// Sign in with Apple from the sign-in screen: completes the sign-in itself; answers none on failure.
void AppleSignIn(Engine& engine, std::function<void(std::optional<std::string>)> done);
/// The reminder for the app going to the background, from the stored streak and settings.
void ScheduleReminder(Engine& engine, int reminderType);

}  // namespace corvane
