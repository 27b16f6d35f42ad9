#pragma once

#include "accounts/account_replies.h"
#include "accounts/account_texts.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "core/screen.h"
#include "webservice/web_service_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// How a reply came back, judged in the order the account screens use: no reply or a status other
/// than 200 is a network failure, an "error" member a refusal with the server's text, anything else
/// a usable text.
struct ReplyVerdict {
  enum class Kind { Network, Refused, Ok };
  Kind kind = Kind::Network;
  std::string text;  // the reply, or the server's error text
  static ReplyVerdict Of(const WebServiceResponseEventArgs& reply);
  bool Ok() const { return kind == Kind::Ok; }
};

/// The busy indicator, for the account roads that are no screen of their own.
void ShowBusy(bool shown);
/// The error of a failed reply in a dialog: the network text, or the server's.
void ShowReplyFailure(const ReplyVerdict& verdict);

/// The shared parts of the account screens: the services they talk to, the busy indicator, the
/// message dialogs and the tap guard that keeps a button from starting its action twice.
class AccountScreen : public ScreenControllerBase {
 protected:
  static GameState& State() { return GameState::GetSharedInstance(); }
  static PersistenceManager& Prefs() { return PersistenceManager::GetSharedInstance(); }
  static WebServiceManager& Web() { return WebServiceManager::GetSharedInstance(); }
  static ScreenNavigationController& Navigator() { return ScreenNavigationController::GetSharedInstance(); }
  /// The busy indicator for one request, kept in the reply's handler and released first thing there.
  static BusyHold HoldBusy() { return HoldBusyIndicator(); }
  static void ShowLoading() { ShowBusy(true); }
  static void HideLoading() { ShowBusy(false); }
  static void ShowError(const std::string& text) {
    MessageController::ShowMessage(text, MessageScreenType::OK, texts::kTitleError);
  }
  static void ShowNotice(const std::string& text) {
    MessageController::ShowMessage(text, MessageScreenType::OK, texts::kTitleMessage);
  }
  /// Shows the error of a failed reply: the network text, or the server's.
  static void ShowFailure(const ReplyVerdict& verdict) { ShowReplyFailure(verdict); }

  /// A handler that runs only while this screen lives.
  WebHandler Reply(std::function<void(const WebServiceResponseEventArgs&)> call) {
    return WebHandler::For(*this, std::move(call));
  }

  /// Asks the service for its time zones under the busy indicator: `got` takes them while this screen
  /// lives; a failure shows the network error.
  void FetchTimeZones(std::function<void(std::vector<TimeZoneDataInfo>)> got);

  Button& AddButton(const std::string& name, const std::string& label, std::function<void()> action);
  /// A button that does nothing while an action of this screen is under way.
  Button& AddGuardedButton(const std::string& name, const std::string& label, std::function<void()> action);
  InputField& AddField(const std::string& name, const std::string& placeholder, KeyboardType keyboard);
  Text& AddText(const std::string& name, const std::string& text = {});
  /// Fields that Enter moves through in order; Enter on the last runs `done`.
  void ChainFields(std::initializer_list<InputField*> fields, std::function<void()> done);

  bool _isActive = false;
};

}  // namespace corvane
