/*
 * Builds the message dialog and the busy indicator, and opens the dialog for callers. A notice is
 * a question whose answer is ignored, so both go through Ask, which lays the dialog over the
 * current screen and subscribes to its dismissal. A button press stores its result, closes the top
 * of the stack and raises the event that carries the result back. The indicator stays outside the
 * stack, in the persistent scene.
 */
#include "core/message_screen.h"

#include "core/navigation.h"
#include "engine/scene/engine.h"

namespace corvane {

MessageScreenController::MessageScreenController() {
  SetLayout(std::string(kLayout));
  blocksInput = true;
  WidgetSet& w = Widgets();
  TitleText = &w.Add<Text>("TitleText");
  messageText = &w.Add<Text>("messageText");
  OKButtonGroup = &w.Add<Widget>("OKButtonGroup");
  OKCancelButtonGroup = &w.Add<Widget>("OKCancelButtonGroup");
  YesNoButtonGroup = &w.Add<Widget>("YesNoButtonGroup");
  struct Binding {
    const char* name;
    const char* label;
    MessageScreenResult result;
  };
  // OK stands here twice because the single-button group and the OK/Cancel group each have a
  // button of their own. Each handler captures its result by value, as the binding is gone once
  // the loop ends.
  for (const Binding& b : {Binding{"OKButton", "OK", MessageScreenResult::OK},
                           Binding{"OKCancelOKButton", "OK", MessageScreenResult::OK},
                           Binding{"CancelButton", "Cancel", MessageScreenResult::Cancel},
                           Binding{"YesButton", "Yes", MessageScreenResult::Yes},
                           Binding{"NoButton", "No", MessageScreenResult::No}}) {
    Button& button = w.Add<Button>(b.name);
    button.SetText(b.label);
    button.Clicked.Subscribe([this, result = b.result] { Answer(result); });
  }
}

void MessageScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // The groups are hidden first, so that the switch below leaves just the chosen one visible.
  OKButtonGroup->SetVisible(false);
  OKCancelButtonGroup->SetVisible(false);
  YesNoButtonGroup->SetVisible(false);
  // Opened without arguments it is still a notice that can be closed.
  static const MessageScreenArgs kNothingToSay{"MESSAGE", "Nothing needs your attention right now.",
                                               MessageScreenType::OK};
  const MessageScreenArgs* args = ArgumentAs<MessageScreenArgs>(arguments);
  if (!args) args = &kNothingToSay;
  messageText->SetText(args->Message);
  TitleText->SetText(args->Title);
  switch (args->ScreenType) {
    case MessageScreenType::OK:
      OKButtonGroup->SetVisible(true);
      break;
    case MessageScreenType::OKCancel:
      OKCancelButtonGroup->SetVisible(true);
      break;
    case MessageScreenType::YesNo:
      YesNoButtonGroup->SetVisible(true);
      break;
  }
}

void MessageScreenController::Answer(MessageScreenResult result) {
  _result = result;
  Dismiss();
}

void MessageScreenController::Dismiss() {
  // The result is copied before the dialog's object is destroyed. Closing comes before the event,
  // so a handler that opens another screen cannot have that one closed in place of the dialog.
  ScreenDismissedEventArgs args{_result};
  ScreenNavigationController::GetSharedInstance().DismissLatestScreen();
  OnScreenDismissed(args);
}

void MessageController::ShowMessage(const std::string& message, MessageScreenType type,
                                    const std::string& title) {
  Ask({title, message, type}, [](MessageScreenResult) {});
}

void MessageController::Ask(const MessageScreenArgs& args,
                            std::function<void(MessageScreenResult)> answered) {
  // There is no dialog to subscribe to until it is loaded, so the subscription is made in the
  // loaded callback. It takes its own copy of `answered`, which is needed long after that callback
  // has returned.
  ScreenNavigationController::GetSharedInstance().NavigateModal(
      GameScreen::MessageScreen, std::make_shared<MessageScreenArgs>(args),
      [answered = std::move(answered)](Object& dialog) {
        if (auto* screen = dialog.Get<ScreenControllerBase>())
          screen->ScreenDismissed.Subscribe(
              [answered](ScreenControllerBase&, const ScreenDismissedEventArgs& e) {
                // The pointer form of any_cast gives null for another type, so a dismissal with
                // empty arguments does not call `answered`.
                if (const auto* r = std::any_cast<MessageScreenResult>(&e.Arguments)) answered(*r);
              });
      });
}

LoadingController& LoadingController::Create(Engine& engine) {
  Scene& persistent = engine.PersistentScene();
  Object* root = persistent.Find(UIConstants::UIRootOverlayComponentName);
  // A root that is already there is used again, so the persistent scene does not get a second one
  // of the same name.
  if (!root) root = &persistent.Create(std::string(UIConstants::UIRootOverlayComponentName));
  Object& object = persistent.Create("BusyIndicator", root);
  auto& controller = object.Add<LoadingController>();
  object.SetActive(false);
  return controller;
}

void LoadingController::Awake() {
  Register(*this, false);
  SetLayout(std::string(kLayout));
  blocksInput = true;
  Widgets().Add<Text>("Label").SetText("Loading");
}

}  // namespace corvane
