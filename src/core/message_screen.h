#pragma once

#include "core/busy_hold.h"
#include "core/screen.h"
#include "core/services.h"

#include <string>

namespace corvane {

enum class MessageScreenType { OK = 0, OKCancel = 1, YesNo = 2 };
enum class MessageScreenResult { OK = 0, Cancel = 1, Yes = 2, No = 3 };

struct MessageScreenArgs {
  std::string Title;
  std::string Message;
  MessageScreenType ScreenType = MessageScreenType::OK;
};

/// The message dialog: a title, a text and one of three sets of buttons. Its answer travels in the
/// arguments of ScreenDismissed, raised after the dialog has left the stack.
class MessageScreenController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "core/MessageScreen";
  MessageScreenController();
  GameScreen GetScreenType() const override { return GameScreen::MessageScreen; }
  void Show(const std::any& arguments) override;
  void Dismiss() override;

  void Answer(MessageScreenResult result);
  MessageScreenResult Result() const { return _result; }

 private:
  MessageScreenResult _result = MessageScreenResult::OK;
  Widget* OKButtonGroup;
  Widget* OKCancelButtonGroup;
  Widget* YesNoButtonGroup;
  Text* messageText;
  Text* TitleText;
};

class MessageController {
 public:
  /// Shows a notice whose answer goes nowhere.
  static void ShowMessage(const std::string& message, MessageScreenType type, const std::string& title);
  /// Asks a question; `answered` gets the button that closed the dialog.
  static void Ask(const MessageScreenArgs& args, std::function<void(MessageScreenResult)> answered);
};

/// The busy indicator: above every screen, blocking touches, alive across scene loads. A show is not
/// counted: one hide undoes any number of shows. A request that holds it (`Hold`) keeps it up until
/// that hold lets go, whatever other holds do; a hide still takes it down at once.
class LoadingController : public UiPanel, public SharedInstance<LoadingController> {
 public:
  static constexpr std::string_view kClassName = "LoadingController";
  static constexpr std::string_view kLayout = "core/BusyIndicator";
  /// Makes the indicator on a persistent overlay root of its own.
  static LoadingController& Create(Engine& engine);

  void Awake() override;
  void ShowLoading() { state_->Show(); }
  void HideLoading() { state_->Hide(); }
  /// Shows the indicator for one request, until the hold lets go.
  BusyHold Hold() { return state_->Hold(); }
  bool IsShown() const { return GetObject().ActiveSelf(); }

 private:
  std::shared_ptr<BusyState> state_ =
      std::make_shared<BusyState>([this](bool shown) { GetObject().SetActive(shown); });
};

/// The busy indicator held for one request; a hold of nothing where the app has no indicator.
inline BusyHold HoldBusyIndicator() {
  LoadingController* loading = LoadingController::Find();
  return loading ? loading->Hold() : BusyHold();
}

}  // namespace corvane
