#pragma once

#include "engine/base/event.h"
#include "engine/math/maths.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Plain widget state that a screen's controller owns and names. A layout draws it; the controller never
/// sees the layout. Every change bumps the revision, which is how the drawing side knows to update.
class Widget {
 public:
  explicit Widget(std::string name) : name_(std::move(name)) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const std::string& Name() const { return name_; }
  std::uint64_t Revision() const { return revision_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { Set(visible_, v); }
  bool Interactive() const { return interactive_; }
  void SetInteractive(bool v) { Set(interactive_, v); }
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { Set(alpha_, math::Clamp01(a)); }
  Color Tint() const { return tint_; }
  void SetTint(Color c) { Set(tint_, c); }
  /// A named animation state the layout plays ("Blinktext"); "" for none.
  const std::string& AnimationState() const { return animationState_; }
  void SetAnimationState(std::string state) { Set(animationState_, std::move(state)); }

 protected:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Touch();
  }
  void Touch() { ++revision_; }

 private:
  std::string name_;
  std::uint64_t revision_ = 1;
  bool visible_ = true;
  bool interactive_ = true;
  float alpha_ = 1;
  Color tint_{1, 1, 1};
  std::string animationState_;
};

class Text : public Widget {
 public:
  using Widget::Widget;
  const std::string& Value() const { return text_; }
  void SetText(std::string text) { Set(text_, std::move(text)); }

 private:
  std::string text_;
};

class Button : public Widget {
 public:
  using Widget::Widget;
  const std::string& Label() const { return text_; }
  void SetText(std::string text) { Set(text_, std::move(text)); }
  /// A press that the layout reports; does nothing while the button is hidden. A button that is not
  /// interactive (a tile shown but not playable) raises PressedWhileLocked instead of Clicked, so that
  /// it can say why.
  void Click() {
    if (!Visible()) return;
    if (Interactive())
      Clicked();
    else
      PressedWhileLocked();
  }
  Event<> Clicked;
  Event<> PressedWhileLocked;

 private:
  std::string text_;
};

class ToggleGroup;

class Toggle : public Widget {
 public:
  using Widget::Widget;
  ~Toggle() override;
  bool IsOn() const { return on_; }
  /// Runs the handler at once, but only on a change. In a group, the toggle that goes off runs first.
  void SetIsOn(bool on);
  /// A press from the layout: turns the toggle over (or on, in a group that needs one on).
  void Click();
  void SetGroup(ToggleGroup* group);
  const std::string& Label() const { return text_; }
  void SetText(std::string text) { Set(text_, std::move(text)); }
  Event<bool> ValueChanged;
  /// Raised for a press even when the toggle is not interactive, so that a tile under it can react.
  Event<> PressedWhileLocked;
  /// Raised for every press that the toggle takes, also one that leaves it on (a tab tapped again).
  Event<> Pressed;

 private:
  friend class ToggleGroup;
  void Change(bool on);
  bool on_ = false;
  ToggleGroup* group_ = nullptr;
  std::string text_;
};

class ToggleGroup {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = delete;
  ToggleGroup& operator=(const ToggleGroup&) = delete;
  /// Its toggles may outlive it: they are left without a group.
  ~ToggleGroup();
  bool allowSwitchOff = false;
  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  Toggle* Active() const;

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
};

/// A value between two ends, continuous (no steps). ValueChanged follows every change, from code or the
/// user; Moved only the user's, once for every movement of the handle, so that what the user's change
/// causes (a save) does not run when code puts a value in.
class Slider : public Widget {
 public:
  using Widget::Widget;
  float Value() const { return value_; }
  void SetRange(float min, float max) {
    Set(min_, min);
    Set(max_, max);
    SetValue(value_);
  }
  float Min() const { return min_; }
  float Max() const { return max_; }
  void SetValue(float v) {
    float clamped = math::Clamp(v, min_, max_);
    if (clamped == value_) return;
    Set(value_, clamped);
    ValueChanged(value_);
  }
  /// The user moved the handle to `v` (clamped).
  void Move(float v) {
    if (!Interactive() || !Visible()) return;
    SetValue(v);
    Moved(value_);
  }
  /// Makes `handler` the one handler of the user's moves, replacing any earlier one: a row bound again
  /// to another day does not save twice. An empty handler unbinds.
  void BindMoved(std::function<void(float)> handler) {
    if (boundMoved_) Moved.Unsubscribe(boundMoved_);
    boundMoved_ = handler ? Moved.Subscribe(std::move(handler)) : 0;
  }
  /// Pictures of the track ("bundle/path:name", as for Image): the whole track, and the part from the
  /// start to the handle drawn over it. Empty for the kit's own track.
  const std::string& TrackPicture() const { return trackPicture_; }
  const std::string& FillPicture() const { return fillPicture_; }
  void SetTrackPictures(std::string track, std::string fill) {
    Set(trackPicture_, std::move(track));
    Set(fillPicture_, std::move(fill));
  }
  Event<float> ValueChanged;
  Event<float> Moved;

 private:
  float value_ = 0, min_ = 0, max_ = 1;
  int boundMoved_ = 0;
  std::string trackPicture_, fillPicture_;
};

/// A picture: a bundle texture ("bundle/path:name"), a file in the data folder ("file:..."), or none.
class Image : public Widget {
 public:
  using Widget::Widget;
  const std::string& Source() const { return source_; }
  void SetSource(std::string source) { Set(source_, std::move(source)); }
  bool NativeSize() const { return nativeSize_; }
  void SetNativeSize(bool v) { Set(nativeSize_, v); }
  /// The filled part of a gauge picture, clamped to 0..1; the logic reads it back.
  float FillAmount() const { return fill_; }
  void SetFillAmount(float f) { Set(fill_, math::Clamp01(f)); }
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string icon) { Set(icon_, std::move(icon)); }

 private:
  std::string source_;
  std::string icon_;
  bool nativeSize_ = false;
  float fill_ = 1;
};

/// A region whose size, in layout points, the controller decides (a card scaled to fit the screen).
class Box : public Widget {
 public:
  using Widget::Widget;
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { Set(size_, size); }

 private:
  Vec2 size_{0, 0};
};

/// A surface that reports a drag (a picker wheel, a crop frame): positions and deltas in the layout's
/// pixels with y up. Ignored while hidden or not interactive.
class DragArea : public Widget {
 public:
  using Widget::Widget;
  void BeginDrag(Vec2 position) {
    if (!Accepts()) return;
    dragging_ = true;
    DragBegan(position);
  }
  void Drag(Vec2 position, Vec2 delta) {
    if (dragging_) Dragged(position, delta);
  }
  void EndDrag(Vec2 position) {
    if (!dragging_) return;
    dragging_ = false;
    DragEnded(position);
  }
  bool IsDragging() const { return dragging_; }
  /// A mouse wheel or trackpad over the surface, in notches: positive when turned away from the user.
  void Scroll(float notches) {
    if (Accepts() && !dragging_ && notches != 0) Scrolled(notches);
  }

  /// The surface's size in the units its handlers count in (a wheel's rows); zero for the layout's
  /// pixels. The layout's positions and deltas are scaled to it, so the content follows the finger.
  Vec2 Span() const { return span_; }
  void SetSpan(Vec2 span) { Set(span_, span); }

  /// Where the content that a drag moves lies on the surface (a crop frame's picture): its left and top
  /// edges and its size, in units of the surface's width and height, from the top left corner.
  struct Placement {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const Placement&) const = default;
  };
  const Placement& Content() const { return content_; }
  void SetContent(Placement placement) { Set(content_, placement); }

  Event<Vec2> DragBegan;
  Event<Vec2, Vec2> Dragged;
  Event<Vec2> DragEnded;
  Event<float> Scrolled;

 private:
  bool Accepts() const { return Visible() && Interactive(); }
  bool dragging_ = false;
  Vec2 span_{0, 0};
  Placement content_;
};

struct DropdownOption {
  std::string text;
  std::string image;  // a picture source as for Image, or ""
};

/// A drop-down list. Its caption is a label of its own that code may write and read apart from the
/// chosen option. A pick by the user changes the caption to the option's text and raises ValueChanged
/// only when the chosen index really changes; setting options or the index from code raises nothing.
class Dropdown : public Widget {
 public:
  using Widget::Widget;
  const std::vector<DropdownOption>& Options() const { return options_; }
  void SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    index_ = 0;
    Touch();
  }
  int Index() const { return index_; }
  /// The chosen option's text, or "" with no options.
  std::string ChosenText() const {
    return index_ >= 0 && index_ < static_cast<int>(options_.size())
               ? options_[static_cast<size_t>(index_)].text
               : std::string();
  }
  void SetIndexSilently(int index) { Set(index_, index); }
  /// The user picked an option: Chosen for every pick, also of the option already chosen; ValueChanged
  /// only when the index changes.
  void Choose(int index) {
    if (!Interactive() || !Visible() || index < 0 || index >= static_cast<int>(options_.size())) return;
    SetCaption(options_[static_cast<size_t>(index)].text);
    const bool changed = index != index_;
    Set(index_, index);
    Chosen(index);
    if (changed) ValueChanged(index_);
  }
  Event<int> Chosen;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { Set(caption_, std::move(caption)); }
  Event<int> ValueChanged;

 private:
  std::vector<DropdownOption> options_;
  int index_ = 0;
  std::string caption_;
};

enum class KeyboardType { Text, Email, Password, Number, Phone };

class InputField : public Widget {
 public:
  using Widget::Widget;
  const std::string& Value() const { return text_; }
  /// Sets the text from code; digits-only fields drop everything else.
  void SetText(std::string text);
  /// The text as the user typed it; raises Changed.
  void Type(std::string text);
  const std::string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string p) { Set(placeholder_, std::move(p)); }
  KeyboardType Keyboard() const { return keyboard_; }
  void SetKeyboard(KeyboardType k) { Set(keyboard_, k); }
  bool DigitsOnly() const { return digitsOnly_; }
  void SetDigitsOnly(bool d) { Set(digitsOnly_, d); }
  /// The most characters (not bytes) the text may hold; 0 for no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { Set(maxLength_, n); }
  /// A read-only field shows its text as a field does but takes no typing and no focus.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r) {
    Set(readOnly_, r);
    if (r) SetFocused(false);
  }
  bool Focused() const { return focused_; }
  /// The layout reports focus coming and going; a press elsewhere takes it away before that press
  /// acts, so EditEnded runs before whatever the press does.
  void SetFocused(bool f);
  /// The end of an edit: focus left the field or Enter was pressed.
  void EndEdit();
  Event<const std::string&> Changed;
  Event<const std::string&> EditEnded;
  Event<> Submitted;  // Enter

 private:
  std::string Filter(std::string text) const;
  std::string text_, placeholder_;
  KeyboardType keyboard_ = KeyboardType::Text;
  bool digitsOnly_ = false;
  bool readOnly_ = false;
  bool focused_ = false;
  int maxLength_ = 0;
};

/// A set of named widgets: a screen's, a row's or a dialog's.
class WidgetSet {
 public:
  template <class T>
  T& Add(std::string name) {
    auto widget = std::make_unique<T>(name);
    T& ref = *widget;
    order_.push_back(name);
    widgets_[std::move(name)] = std::move(widget);
    return ref;
  }
  Widget* Find(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(Find(name));
  }
  const std::vector<std::string>& Names() const { return order_; }
  /// Sum of the revisions, to tell whether anything changed.
  std::uint64_t Revision() const;

 private:
  std::map<std::string, std::unique_ptr<Widget>, std::less<>> widgets_;
  std::vector<std::string> order_;
};

/// Rows of widgets, each row drawn by the same delegate of the layout.
class List : public Widget {
 public:
  using Widget::Widget;
  WidgetSet& AddRow() {
    rows_.push_back(std::make_shared<WidgetSet>());
    Touch();
    return *rows_.back();
  }
  void RemoveRow(int index);
  void Clear() {
    rows_.clear();
    Touch();
  }
  int Count() const { return static_cast<int>(rows_.size()); }
  WidgetSet& Row(int index) { return *rows_.at(static_cast<size_t>(index)); }
  const WidgetSet& Row(int index) const { return *rows_.at(static_cast<size_t>(index)); }
  /// A row that reads as gone once the row is removed, for a drawing side that outlives it.
  std::weak_ptr<WidgetSet> RowHandle(int index) const { return rows_.at(static_cast<size_t>(index)); }
  std::uint64_t ContentRevision() const;
  /// The scroll position, 0 at the top and 1 at the bottom, as the layout reports it.
  float Scroll() const { return scroll_; }
  void SetScroll(float s) { Set(scroll_, s); }

 private:
  std::vector<std::shared_ptr<WidgetSet>> rows_;
  float scroll_ = 0;
};

}  // namespace corvane
