#pragma once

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

/// The busy indicator: above every screen, blocking touches, alive across scene loads. It keeps no count:
/// one hide undoes any number of shows.
class LoadingController : public UiPanel, public SharedInstance<LoadingController> {
 public:
  static constexpr std::string_view kClassName = "LoadingController";
  static constexpr std::string_view kLayout = "core/BusyIndicator";
  /// Makes the indicator on a persistent overlay root of its own.
  static LoadingController& Create(Engine& engine);

  void Awake() override;
  void ShowLoading() { GetObject().SetActive(true); }
  void HideLoading() { GetObject().SetActive(false); }
  bool IsShown() const { return GetObject().ActiveSelf(); }
};

}  // namespace corvane
