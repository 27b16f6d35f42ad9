#pragma once

#include "records/sign_up_info.h"

#include <functional>
#include <string>

namespace corvane {

class Engine;

/// The end of every sign-in and registration road, once the service has given an access token: the
/// levels of the two level games and the user's own record. The replies arrive in any order and may
/// come after the screen that asked is gone; they still store what they carry and show their errors.
namespace session {

/// What the road does once the record is stored; it may no longer be wanted (its screen closed).
using Route = std::function<void(const SignUpInfo& record)>;

/// Reads "access_token" of a token reply; "" when it has none.
std::string TokenOf(const std::string& reply);

/// Stores the token, asks for both game levels and the record. The sign-in completes only when the
/// record arrives and can be read: then it is stored, the state reloaded and marked signed in, and
/// `route` runs. Otherwise the token is dropped again, so that no half sign-in stays behind.
void Complete(const std::string& token, bool fetchLevels, Route route, std::function<void()> failed = {});

/// The road's own device fields: the push token ("" here) and the platform name.
void FillDevice(SignUpInfo& record, Engine& engine);
/// "android", "ios" or "".
std::string DevicePlatform(Engine& engine);

/// A provider road's new account (Facebook, Apple): registers the record, with its device fields and
/// without any password another road left behind, and once the service hands back an access token
/// completes the sign-in and opens the details step. Without a token the error is shown and `refused`
/// runs.
[[gnu::cold]] void RegisterProviderAccount(SignUpInfo& record, Engine& engine, std::function<void()> refused);

/// Where a completed sign-in goes: the password change on a first sign-in, the challenge an invitation
/// link named, or home.
void RouteAfterSignIn(const SignUpInfo& record, bool checkLastName);

}  // namespace session
}  // namespace corvane
