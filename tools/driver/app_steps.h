#pragma once

// Steps that several commands take through the app itself.

#include "core/ids.h"
#include "driver/drive.h"
#include "webservice/web_service_manager.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace corvane::drive {

/// The screen on top of the navigation stack; the splash screen when there is none.
GameScreen TopScreen();

/// The screen whose GameScreen value is called `name`, if any.
std::optional<GameScreen> ScreenNamed(const std::string& name);

/// Runs the app into the menu scene, taking the first-download offer when it comes, until `arrived`
/// holds of the screen on top; throws Failure(failure) when that takes longer than a first download
/// of every bundle may.
void ThroughStartUp(Session& s, const std::function<bool(GameScreen top)>& arrived, const char* failure);

/// What the app hands a screen that it opens from another: a screen of one challenge (its members, its
/// invitation) is given a challenge of the user's, made the first time one is needed, and the details of
/// a public challenge a public one; the level's win screen is given the level won; the others need
/// nothing.
std::any OpeningArguments(Session& s, GameScreen screen);

/// Sends one request through the app's own client and waits, in real time, for its answer; throws
/// Failure naming `what` when none comes or the service refuses it.
WebServiceResponseEventArgs Call(Session& s, const std::function<void(WebHandler)>& send, const char* what);

}  // namespace corvane::drive
