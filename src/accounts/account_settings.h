#pragma once

#include <functional>
#include <optional>
#include <string>

namespace corvane {

/// The account features' settings, read from the app's settings and put into the engine's services.
struct AccountSettings {
  /// Where feedback mail goes.
  std::string supportAddress = "support@corvane.example";
  /// The store's package id of the app, for the store page.
  std::string packageId = "com.corvane.app";
  /// The bad-word filter: an address whose path is "/bad-word-filter", the account's user id and key.
  std::string badWordEndpoint;
  std::string badWordUserId;
  std::string badWordApiKey;
  /// The base addresses that the Facebook and Apple forms of the sign-in providers talk to.
  std::string facebookGraphBase;
  std::string appleSignInBase;
};

/// What the account features need of folders above them (the shell and the app), connected by the app.
/// Any may be empty; then the feature does without.
struct AccountHooks {
  /// The challenge code of an invitation link that opened the app, taken once; "" for none.
  std::function<std::string()> takeChallengeCode;
  /// Shows or hides the footer bar of the menu scene.
  std::function<void(bool shown)> setFooterShown;
  /// Mutes or unmutes the music and the sound effects.
  std::function<void(bool on)> setMusic;
  std::function<void(bool on)> setSound;
  /// Captures a rectangle of the drawn screen, centred on it, as PNG bytes; "" when nothing is drawn.
  std::function<void(int width, int height, std::function<void(std::string png)> done)> captureCentre;
};

}  // namespace corvane
