/*
 * Turns a small ring of rows over a list of texts that may be shorter or much longer than the
 * ring. Drags move the rows directly; a release or TurnBy starts a slide that Step plays out, one
 * move per call. After a drag the slide has two parts, the fling and then the centring, while a
 * turn lands in one. MoveRows and Wrap keep heights and entry numbers in step, and Publish copies
 * the rows to the bound list. Init must fill the ring before there is anything to move.
 */
#include "core/pickers/wheel_picker.h"

#include "engine/ui/widgets.h"

#include <cmath>
#include <string>

namespace corvane {

int CircularScrollController::Wrapped(int index) const {
  int n = getListLength();
  if (n == 0) return 0;
  index %= n;
  // The % operator keeps the sign of a negative index, hence the added n: with 31 entries, -1
  // gives 30 and 31 gives 0.
  return index < 0 ? index + n : index;
}

void CircularScrollController::Init(int selectedIndex) {
  // An empty list leaves the ring as it was; RowText then gives an empty text for the rows.
  if (listContent.empty()) return;
  // Setting the lowest bit makes an even count odd, 4 to 5, so that there is one middle row.
  const int n = std::max(1, ViewRowCount | 1);  // an odd ring
  const int middle = n / 2;
  const int h = (n + 1) / 2;
  lowerHeight_ = -h * ViewRowHeight;
  upperHeight_ = h * ViewRowHeight;
  shiftBoundHeight_ = 0.3f * ViewRowHeight;
  rows_.assign(static_cast<size_t>(n), {});
  selectedIndex = Wrapped(selectedIndex);
  for (int i = 0; i < n; ++i) {
    auto& row = rows_[static_cast<size_t>(i)];
    row.listBoxID = i;
    row.y = direction == Direction::VERTICAL ? ViewRowHeight * static_cast<float>(middle - i) : 0;
    // Entries run downwards in list order, looping, with the chosen one in the middle.
    row.contentID = Wrapped(selectedIndex + (i - middle));
    row.selected = i == middle;
  }
  Publish();
}

void CircularScrollController::Init(int startValue, int endValue, int selectedIndex) {
  listContent.clear();
  for (int v = startValue; v <= endValue; ++v) listContent.push_back(std::to_string(v));
  Init(selectedIndex);
}

void CircularScrollController::AddingScrollItem(int itemCount) {
  if (itemCount <= 0) return;
  int c = getListLength();
  for (int i = 1; i <= itemCount; ++i) listContent.push_back(std::to_string(c + i));
  Refresh(GetCurrentSelecedIndex());
}

void CircularScrollController::RemoveScrollItem(int itemCount) {
  if (itemCount <= 0 || rows_.empty()) return;
  // At least one entry stays. With 31 entries, the last one centred and one removed, the centre
  // goes from index 30 to 29.
  int keep = std::max(1, getListLength() - itemCount);
  int centre = std::min(GetCurrentSelecedIndex(), keep - 1);
  listContent.resize(static_cast<size_t>(keep));
  Refresh(centre);
}

void CircularScrollController::Refresh(int centre) {
  // The rows keep their places; their texts are renumbered around the centred row, so the ring
  // shows consecutive entries of the new list.
  const int n = static_cast<int>(rows_.size());
  if (n == 0 || listContent.empty()) return;
  const int s = NearestRow();
  // Wrapping never changes the ring's cyclic order, so row s + j stands j places below the centre.
  // The double % keeps the index in range: s = 0 and j = -1 give row 2 of 3.
  for (int j = -(n / 2); j <= n / 2; ++j)
    rows_[static_cast<size_t>(((s + j) % n + n) % n)].contentID = Wrapped(centre + j);
  Publish();
}

int CircularScrollController::NearestRow() const {
  // A tie goes to the lower row index. An empty ring also yields 0, so callers must not use the
  // result as an index without checking that there are rows.
  int best = 0;
  for (size_t i = 1; i < rows_.size(); ++i)
    if (std::abs(rows_[i].y) < std::abs(rows_[static_cast<size_t>(best)].y)) best = static_cast<int>(i);
  return best;
}

int CircularScrollController::GetCurrentSelecedIndex() const {
  return rows_.empty() ? 0 : rows_[static_cast<size_t>(NearestRow())].contentID;
}

const CircularScrollItem& CircularScrollController::GetSelectedCircularScrollItem() const {
  return rows_.at(static_cast<size_t>(NearestRow()));
}

const std::string& CircularScrollController::RowText(const CircularScrollItem& row) const {
  static const std::string kNone;
  return row.contentID < getListLength() ? getListContent(row.contentID) : kNone;
}

void CircularScrollController::OnBeginDrag(Vec2 position) {
  for (auto& row : rows_) row.selected = false;
  // Listeners are called before the flags change, so they still see the state from before the
  // drag.
  CircularScrollBeginDrag();
  sliding_ = false;  // an interrupted slide raises nothing
  dragging_ = true;
  deltaDrag_ = 0;
  firstDragPoint_ = endDragPoint_ = position;
  numofSlideFrames_ = 0;
  Publish();
}

void CircularScrollController::OnDrag(Vec2 position, Vec2 delta) {
  if (!dragging_) return;
  MoveRows(delta.y);
  // Only the last step counts as the release speed; a last step of 0 gives no fling.
  deltaDrag_ = delta.y;
  endDragPoint_ = position;
  ++numofSlideFrames_;
  Publish();
}

bool CircularScrollController::isFastSliding(int frames, Vec2 distance) const {
  return frames <= 14 && direction == Direction::VERTICAL && std::abs(distance.y) > 2 * canvasHeight / 3;
}

void CircularScrollController::OnEndDrag(Vec2 position) {
  if (!dragging_) return;
  endDragPoint_ = position;
  dragging_ = false;
  // With a canvas of 450, more than 300 units in at most 14 drag events gives the long slide. 17
  // frames make 16 moves, about 97% of the fling distance at the default 0.2; 8 frames make 7
  // moves, about 79%.
  int frames = isFastSliding(numofSlideFrames_, endDragPoint_ - firstDragPoint_) ? 17 : 8;
  needToAlignToCenter_ = true;
  StartSlide(deltaDrag_ * SlidingSpeed, frames);
  alignCached_ = false;
}

void CircularScrollController::TurnBy(int rows) {
  // A turn is refused during a drag or a fling but accepted while the wheel centres, when the
  // distance left already ends on a whole row.
  if (rows == 0 || rows_.empty() || dragging_ || (sliding_ && needToAlignToCenter_)) return;
  constexpr int kTurnFrames = 8;
  if (!sliding_) {
    for (auto& row : rows_) row.selected = false;
    CircularScrollBeginDrag();
  }
  // The rest of a turn still under way is kept, so that every turn ends on a whole row.
  const float rest = sliding_ ? slidingDistanceLeft_ : 0;
  needToAlignToCenter_ = false;
  StartSlide(rest + static_cast<float>(rows) * ViewRowHeight, kTurnFrames);
  Publish();
}

void CircularScrollController::StartSlide(float distance, int frames) {
  slidingFramesLeft_ = frames;
  slidingDistanceLeft_ = distance;
  sliding_ = true;
  slidingDistance_ = distance * math::Clamp01(SlidingDistance);
}

void CircularScrollController::Step() {
  if (!sliding_) return;
  // Each move takes the share SlidingDistance of what is left, so the wheel slows down: at 0.2, a
  // slide of 100 units moves 20, 16, then 12.8.
  if (--slidingFramesLeft_ > 0) {
    MoveRows(slidingDistance_);
    slidingDistanceLeft_ -= slidingDistance_;
    slidingDistance_ = slidingDistanceLeft_ * math::Clamp01(SlidingDistance);
    Publish();
    return;
  }
  sliding_ = false;
  if (needToAlignToCenter_) {
    // The rest of the fling is dropped; the wheel eases the nearest row onto the centre.
    if (!alignCached_) {
      alignToCenterDistance_ = rows_.empty() ? 0 : -rows_[static_cast<size_t>(NearestRow())].y;
      alignCached_ = true;
    }
    StartSlide(alignToCenterDistance_, SlidingFrames);
    needToAlignToCenter_ = false;
    return;
  }
  MoveRows(slidingDistanceLeft_);
  slidingDistanceLeft_ = 0;
  // Land exactly: float sums leave a hair of error, and the centre row must read as centred.
  if (!rows_.empty()) {
    float error = rows_[static_cast<size_t>(NearestRow())].y;
    for (auto& row : rows_) row.y -= error;
  }
  // Raised after the landing, so listeners read the final index and find the wheel at rest. The
  // nearest row is looked up again afterwards because a listener may have refilled the ring.
  CircularScrollComplete();
  if (!rows_.empty()) rows_[static_cast<size_t>(NearestRow())].selected = true;
  Publish();
}

void CircularScrollController::MoveRows(float dy) {
  if (direction != Direction::VERTICAL) return;
  for (auto& row : rows_) {
    row.y += dy;
    Wrap(row);
  }
}

void CircularScrollController::Wrap(CircularScrollItem& row) {
  // A row leaving one end re-enters at the other, n rows on, and shows the entry n further. Repeating
  // until it is back in range keeps the entries consecutive however far one move goes.
  const float lower = lowerHeight_ + shiftBoundHeight_;
  const float upper = upperHeight_ - shiftBoundHeight_;
  // The span is the height of all rows, 600 - 150 = 450 for three. Rows wrap beyond 255 either
  // way, a range of 510; the 60 units to spare keep a row that has just wrapped from flipping back
  // on a small move the other way.
  const float span = upperHeight_ - lowerHeight_ - ViewRowHeight;
  const int n = static_cast<int>(rows_.size());
  // Without a positive span the loops below could never bring a row back into range and would not
  // end.
  if (span <= 0) return;
  while (row.y < lower) {
    row.y += span;
    row.contentID = Wrapped(row.contentID - n);
  }
  while (row.y > upper) {
    row.y -= span;
    row.contentID = Wrapped(row.contentID + n);
  }
}

void CircularScrollController::BindList(List* list) {
  // The list is borrowed: Publish writes to it on later changes, so it must outlive its use here
  // or be replaced by binding null.
  list_ = list;
  Publish();
}

void CircularScrollController::Publish() {
  if (!list_) return;
  if (list_->Count() != static_cast<int>(rows_.size())) {
    list_->Clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
      auto& set = list_->AddRow();
      set.Add<Text>("label");
      auto& offset = set.Add<Slider>("offset");
      offset.SetRange(-1000, 1000);
    }
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    auto& set = list_->Row(static_cast<int>(i));
    auto* label = set.Find<Text>("label");
    label->SetText(RowText(rows_[i]));
    label->SetTint(rows_[i].selected ? SelectionColor : DefaultColor);
    label->SetAnimationState(rows_[i].large ? "large" : "");
    set.Find<Slider>("offset")->SetValue(ViewRowHeight > 0 ? rows_[i].y / ViewRowHeight : 0);
  }
}

void CircularScrollController::UpdateTextSize(int row, bool isSelectedItem) {
  // The row is a place in Rows(), not an entry of the list, and its size stays with it when it
  // wraps.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<size_t>(row)].large = isSelectedItem;
  Publish();
}

void CircularScrollController::ResetTextSizes() {
  for (auto& row : rows_) row.large = false;
  Publish();
}

void CommonScrollController::OnValueChange(float position) {
  if (locked_ || position > scrollValue) return;
  // The lock is set before the event, so a listener that moves the list cannot raise it again
  // until the timer unlocks it.
  locked_ = true;
  Invoke("ResetScrollValue", 1.0, [this] { ResetScrollValue(); });
  OnScrollUpdate();
}

}  // namespace corvane
