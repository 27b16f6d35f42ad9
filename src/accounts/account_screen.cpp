/*
 * Judges service replies and supplies the widget and request helpers that account screens build
 * on. A request takes a busy hold, its reply is sorted by ReplyVerdict::Of, and then either the
 * usable text goes on to the caller or a dialog shows the error.
 */
#include "accounts/account_screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace corvane {

ReplyVerdict ReplyVerdict::Of(const WebServiceResponseEventArgs& reply) {
  // The status is judged first, so the error text of a 500 reply is dropped and the user sees the
  // network text.
  if (reply.ResponseCode != 200) return {Kind::Network, {}};
  if (reply.ResponseType != WebServiceResponseType::Success) {
    // A transport failure reported with status 200 would carry no text: treat it as the network's.
    return reply.ErrorMessage.empty() ? ReplyVerdict{Kind::Network, {}}
                                      : ReplyVerdict{Kind::Refused, reply.ErrorMessage};
  }
  return {Kind::Ok, reply.Text()};
}

void ShowBusy(bool shown) {
  if (auto* loading = LoadingController::Find()) shown ? loading->ShowLoading() : loading->HideLoading();
}

// Only for failed verdicts: an Ok one would show the reply itself as the error.
void ShowReplyFailure(const ReplyVerdict& verdict) {
  MessageController::ShowMessage(
      verdict.kind == ReplyVerdict::Kind::Network ? texts::kNetworkError : verdict.text,
      MessageScreenType::OK, texts::kTitleError);
}

void AccountScreen::FetchTimeZones(std::function<void(std::vector<TimeZoneDataInfo>)> got) {
  BusyHold busy = HoldBusy();
  Web().GetAllTimeZones(Reply([busy, got = std::move(got)](const WebServiceResponseEventArgs& reply) mutable {
    busy.Release();
    const ReplyVerdict verdict = ReplyVerdict::Of(reply);
    // A refusal also shows the network text here, not the server's.
    if (!verdict.Ok()) return ShowError(texts::kNetworkError);
    // Unreadable text arrives as an empty list, which `got` must cope with.
    got(GetTimeZoneData(verdict.text));
  }));
}

Button& AccountScreen::AddButton(const std::string& name, const std::string& label,
                                 std::function<void()> action) {
  auto& button = Widgets().Add<Button>(name);
  button.SetText(label);
  button.Clicked.Subscribe(std::move(action));
  return button;
}

Button& AccountScreen::AddGuardedButton(const std::string& name, const std::string& label,
                                        std::function<void()> action) {
  // The flag is read at each tap but not set here: the action must set _isActive itself and clear
  // it when it ends.
  return AddButton(name, label, [this, action = std::move(action)] {
    if (!_isActive) action();
  });
}

InputField& AccountScreen::AddField(const std::string& name, const std::string& placeholder,
                                    KeyboardType keyboard) {
  auto& field = Widgets().Add<InputField>(name);
  field.SetPlaceholder(placeholder);
  field.SetKeyboard(keyboard);
  return field;
}

Text& AccountScreen::AddText(const std::string& name, const std::string& text) {
  auto& widget = Widgets().Add<Text>(name);
  widget.SetText(text);
  return widget;
}

// For fields a, b, c the `next` pointers are b, c and null, so Enter in c runs `done`; an empty
// `done` just drops the focus. The handlers keep raw pointers, so the fields must live as long as
// their subscriptions can fire.
void AccountScreen::ChainFields(std::initializer_list<InputField*> fields, std::function<void()> done) {
  std::vector<InputField*> list(fields);
  for (size_t i = 0; i < list.size(); ++i) {
    InputField* next = i + 1 < list.size() ? list[i + 1] : nullptr;
    InputField* self = list[i];
    list[i]->Submitted.Subscribe([self, next, done] {
      self->SetFocused(false);
      if (next) {
        next->SetFocused(true);
      } else if (done) {
        done();
      }
    });
  }
}

}  // namespace corvane
