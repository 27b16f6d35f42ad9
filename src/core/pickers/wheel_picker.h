#pragma once

#include "engine/base/event.h"
#include "engine/math/maths.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace corvane {

class List;

enum class Direction { VERTICAL = 0, HORIZONTAL = 1 };

/// One row of a wheel's ring. Rows stand `ViewRowHeight` apart; the one nearest y = 0 is the centre.
struct CircularScrollItem {
  int listBoxID = 0;
  float y = 0;
  int contentID = 0;
  bool selected = false;  // drawn in the selection colour
  bool large = false;     // drawn larger and bold: the weight wheel's centred row
  int ContentID() const { return contentID; }
};

/// A looping slot-machine list: a small ring of rows over a list of texts. The user drags or flings it,
/// it eases to rest with one row in the centre, and the caller reads the centred entry. Slides count
/// frames, not time, so the feel is the same on every display.
class CircularScrollController : public Component {
 public:
  static constexpr int SlidingFrames = 35;

  Direction direction = Direction::VERTICAL;
  int ViewRowCount = 3;
  float ViewRowHeight = 150;
  float SlidingDistance = 0.2f;
  float SlidingSpeed = 1;
  /// Height of the wheel's rectangle, in the same units as the rows; the layout's value.
  float canvasHeight = 450;
  Color DefaultColor = Color::Hex(0x93A1B8);
  Color SelectionColor = Color::Hex(0xF4F7FB);

  std::vector<std::string> listContent;

  /// Raised once when the wheel comes to rest after a drag.
  Event<> CircularScrollComplete;
  Event<> CircularScrollBeginDrag;

  void Init(int selectedIndex);
  void Init(int startValue, int endValue, int selectedIndex);
  /// Appends the numbers after the list's length (days 29..31 after 28) and refreshes the rows.
  void AddingScrollItem(int itemCount);
  /// Removes the last entries; a centred entry that was removed becomes the new last one.
  void RemoveScrollItem(int itemCount);

  int GetCurrentSelecedIndex() const;
  const CircularScrollItem& GetSelectedCircularScrollItem() const;
  bool IsSliding() const { return sliding_; }
  bool IsDragging() const { return dragging_; }
  bool IsMoving() const { return sliding_ || dragging_; }
  const std::string& getListContent(int index) const { return listContent.at(static_cast<size_t>(index)); }
  int getListLength() const { return static_cast<int>(listContent.size()); }
  const std::vector<CircularScrollItem>& Rows() const { return rows_; }
  /// The text a row shows.
  const std::string& RowText(const CircularScrollItem& row) const;

  // Pointer callbacks, in the wheel's units with y up.
  void OnBeginDrag(Vec2 position);
  void OnDrag(Vec2 position, Vec2 delta);
  void OnEndDrag(Vec2 position);
  bool isFastSliding(int frames, Vec2 distance) const;
  /// Turns the wheel by whole rows and lets it rest there, as a mouse wheel does: positive rows bring
  /// later entries to the centre. Turns that come while it slides add up; a drag or a fling wins.
  void TurnBy(int rows);

  /// Draws a row larger and bold, or back at its normal size; the list shows it by the label's
  /// animation state "large".
  void UpdateTextSize(int row, bool isSelectedItem);
  void ResetTextSizes();

  /// Draws the rows into a list widget: a Text "label" per row, tinted when selected, and a Slider
  /// "offset" holding the row's distance from the centre in rows. Updated after every change.
  void BindList(List* list);

  void Update() override { Step(); }
  /// One frame of the running slide; the engine calls it each frame.
  void Step();

 private:
  void MoveRows(float dy);
  void Wrap(CircularScrollItem& row);
  void StartSlide(float distance, int frames);
  int NearestRow() const;
  void Refresh(int centre);
  int Wrapped(int index) const;
  void Publish();

  std::vector<CircularScrollItem> rows_;
  float lowerHeight_ = 0, upperHeight_ = 0, shiftBoundHeight_ = 0;
  int numofSlideFrames_ = 0;
  float alignToCenterDistance_ = 0;
  bool alignCached_ = false;
  float deltaDrag_ = 0;
  Vec2 firstDragPoint_{0}, endDragPoint_{0};
  bool needToAlignToCenter_ = false;
  bool sliding_ = false;
  bool dragging_ = false;
  int slidingFramesLeft_ = 0;
  float slidingDistance_ = 0;
  float slidingDistanceLeft_ = 0;
  List* list_ = nullptr;
};

/// Raises an event when an ordinary scroll list reaches its end, at most once a second.
class CommonScrollController : public Component {
 public:
  float scrollValue = 0.1f;
  Event<> OnScrollUpdate;
  /// The list's position, 1 at the top and 0 at the bottom.
  void OnValueChange(float position);
  void ResetScrollValue() { locked_ = false; }

 private:
  bool locked_ = false;
};

}  // namespace corvane
