#pragma once

#include <functional>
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

/// The busy indicator and message dialogs as the account features use them; the app connects them to
/// the navigator's. Any may be empty.
struct AccountDialogs {
  enum class Kind { OK = 0, OKCancel = 1, YesNo = 2 };
  enum class Answer { OK = 0, Cancel = 1, Yes = 2, No = 3 };
  std::function<void()> showLoading;
  std::function<void()> hideLoading;
  std::function<void(const std::string& text, Kind kind, const std::string& title,
                     std::function<void(Answer)> answered)>
      showMessage;

  void ShowLoading() const {
    if (showLoading) showLoading();
  }
  void HideLoading() const {
    if (hideLoading) hideLoading();
  }
  void Message(const std::string& title, const std::string& text, std::function<void(Answer)> answered = {},
               Kind kind = Kind::OK) const {
    if (showMessage) showMessage(text, kind, title, std::move(answered));
  }
};

}  // namespace corvane
