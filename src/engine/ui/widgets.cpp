/*
 * Changes widget state through Set, which bumps the revision, before the event for the new value
 * is raised. Toggles and their group hold plain pointers to each other, and whichever is destroyed
 * first clears the other's. Text from code and from typing passes one filter, but only typing
 * raises Changed.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cctype>

namespace corvane {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (group_) group_->toggles_.push_back(this);
}

void Toggle::Change(bool on) {
  Set(on_, on);
  ValueChanged(on);
}

void Toggle::SetIsOn(bool on) {
  if (on_ == on) return;
  if (on && group_) {
    // Others go off through Change, since SetIsOn would refuse to turn off the active toggle of a
    // group that needs one on.
    for (Toggle* other : group_->toggles_)
      if (other != this && other->on_) other->Change(false);
  }
  if (!on && group_ && !group_->allowSwitchOff && group_->Active() == this) return;
  Change(on);
}

void Toggle::Click() {
  if (!Interactive()) {
    PressedWhileLocked();
    return;
  }
  if (!Visible()) return;
  Pressed();
  if (group_ && !group_->allowSwitchOff && on_) return;
  SetIsOn(!on_);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

Toggle* ToggleGroup::Active() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

std::string InputField::Filter(std::string text) const {
  if (digitsOnly_) std::erase_if(text, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
  if (maxLength_ > 0) {
    // Count characters, not bytes: the limit is what the user sees, and the cut never falls inside
    // a UTF-8 sequence.
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      // Continuation bytes (10xxxxxx) don't count. With a limit of 2, "aéb" is cut at byte 3,
      // where the third character starts, leaving "aé".
      if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
      if (++characters > maxLength_) {
        text.resize(i);
        break;
      }
    }
  }
  return text;
}

void InputField::SetText(std::string text) { Set(text_, Filter(std::move(text))); }

void InputField::Type(std::string text) {
  if (!Interactive() || readOnly_) return;
  std::string filtered = Filter(std::move(text));
  if (filtered == text_) return;
  Set(text_, std::move(filtered));
  Changed(text_);
}

void InputField::SetFocused(bool f) {
  // Only gaining focus is refused, so SetReadOnly can still take focus away and end the edit.
  if (f && readOnly_) return;
  if (focused_ == f) return;
  Set(focused_, f);
  if (!f) EditEnded(text_);
}

void InputField::EndEdit() {
  // SetFocused raises EditEnded itself when focus goes, so either path raises it once.
  if (focused_) {
    SetFocused(false);
  } else {
    EditEnded(text_);
  }
}

Widget* WidgetSet::Find(std::string_view name) const {
  auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second.get();
}

std::uint64_t WidgetSet::Revision() const {
  std::uint64_t sum = 0;
  for (const auto& [name, widget] : widgets_) {
    sum += widget->Revision();
    // A change inside a row doesn't bump the list's own revision, so the rows' sum is added here.
    if (auto* list = dynamic_cast<const List*>(widget.get())) sum += list->ContentRevision();
  }
  return sum;
}

void List::RemoveRow(int index) {
  if (index < 0 || index >= Count()) return;
  rows_.erase(rows_.begin() + index);
  Touch();
}

std::uint64_t List::ContentRevision() const {
  std::uint64_t sum = 0;
  for (const auto& row : rows_) sum += row->Revision();
  return sum;
}

}  // namespace corvane
