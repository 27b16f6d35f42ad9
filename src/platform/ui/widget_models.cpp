/*
 * Joins engine widgets to QML in both directions. Downwards, a `WidgetSetView` makes a model for
 * each widget name, and its `Refresh` passes from the set's revision to each model's, where
 * `changed` makes the bindings read again; a `ListModel` carries this on into its rows, each with
 * a nested `WidgetSetView`. Upwards, the calls of a layout look the widget up through `As` and run
 * its handlers inside `Touch`. Widgets are held as plain pointers, so a weak handle is tested
 * before they are used, and a model whose widget is gone answers with neutral values.
 */
#include "platform/ui/widget_models.h"

#include "engine/base/guarded.h"
#include "platform/ui/kit.h"

#include <cmath>

namespace corvane {

namespace {

// A touch runs the app's handlers from inside the window's loop, which nothing may leave: what a
// handler throws is logged, and the app goes on.
template <class Work>
void Touch(const WidgetModel& model, const char* what, Work&& work) {
  // The name comes from the model's own copy, so it can still be read after a handler has removed
  // the widget.
  RunGuarded(std::forward<Work>(work),
             [&] { return fmt::format("{} \"{}\"", what, model.name().toStdString()); });
}

// The choice made here is what makes the unchecked `static_cast` in `WidgetModel::As` valid: a
// model class must be paired with the widget type it casts to. The first match wins, so a type
// derived from another in this list has to be tested before it.
std::unique_ptr<WidgetModel> MakeModel(Widget& widget, const std::weak_ptr<const void>& alive,
                                       const ImageResolver& resolver) {
  // The most derived types first.
  if (dynamic_cast<Button*>(&widget)) return std::make_unique<ButtonModel>(widget, alive);
  if (dynamic_cast<Toggle*>(&widget)) return std::make_unique<ToggleModel>(widget, alive);
  if (dynamic_cast<Slider*>(&widget)) return std::make_unique<SliderModel>(widget, alive, resolver);
  if (dynamic_cast<Image*>(&widget)) return std::make_unique<ImageModel>(widget, alive, resolver);
  if (dynamic_cast<InputField*>(&widget)) return std::make_unique<InputModel>(widget, alive);
  if (dynamic_cast<List*>(&widget)) return std::make_unique<ListModel>(widget, alive, resolver);
  if (dynamic_cast<DragArea*>(&widget)) return std::make_unique<DragModel>(widget, alive);
  if (dynamic_cast<Box*>(&widget)) return std::make_unique<BoxModel>(widget, alive);
  if (dynamic_cast<Dropdown*>(&widget)) return std::make_unique<DropdownModel>(widget, alive, resolver);
  if (dynamic_cast<Text*>(&widget)) return std::make_unique<TextModel>(widget, alive);
  return std::make_unique<WidgetModel>(widget, alive);
}

}  // namespace

// ---- WidgetModel ----

WidgetModel::WidgetModel(Widget& widget, std::weak_ptr<const void> alive)
    : widget_(&widget), alive_(std::move(alive)), name_(widget.Name()), revision_(widget.Revision()) {}

QColor WidgetModel::tint() const {
  if (!W()) return Qt::white;
  const Color c = W()->Tint();
  return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

// One signal serves all the properties, so a single change makes every binding on the model read
// again. The new revision is stored before the signal, so a `Refresh` called from a handler of it
// does not raise it twice.
void WidgetModel::Refresh() {
  Widget* w = W();
  if (!w || w->Revision() == revision_) return;
  revision_ = w->Revision();
  emit changed();
}

void ButtonModel::click() {
  if (auto* b = As<Button>()) Touch(*this, "a press of", [b] { b->Click(); });
}

void ToggleModel::click() {
  if (auto* t = As<Toggle>()) Touch(*this, "a press of", [t] { t->Click(); });
}

void SliderModel::move(double value) {
  if (auto* s = As<Slider>()) Touch(*this, "moving", [s, value] { s->Move(static_cast<float>(value)); });
}

QUrl SliderModel::track() const {
  return W() && resolver_ && !As<Slider>()->TrackPicture().empty() ? resolver_(As<Slider>()->TrackPicture())
                                                                   : QUrl();
}

QUrl SliderModel::fill() const {
  return W() && resolver_ && !As<Slider>()->FillPicture().empty() ? resolver_(As<Slider>()->FillPicture())
                                                                  : QUrl();
}

// Only the red, green and blue of the tint go into the address; its alpha is left to `tint()`.
QUrl ImageModel::source() const {
  if (!W() || As<Image>()->Source().empty() || !resolver_) return {};
  const Color tint = W()->Tint();
  return TintedPicture(resolver_(As<Image>()->Source()), tint.r, tint.g, tint.b);
}

QString InputModel::placeholder() const {
  return W() ? QString::fromStdString(As<InputField>()->Placeholder()) : QString();
}

QString InputModel::keyboard() const {
  if (!W()) return "text";
  switch (As<InputField>()->Keyboard()) {
    case KeyboardType::Email:
      return "email";
    case KeyboardType::Password:
      return "password";
    case KeyboardType::Number:
      return "number";
    case KeyboardType::Phone:
      return "phone";
    case KeyboardType::Text:
      break;
  }
  return "text";
}

void InputModel::type(const QString& text) {
  if (auto* f = As<InputField>()) Touch(*this, "typing into", [f, &text] { f->Type(text.toStdString()); });
}

void InputModel::setFocused(bool focused) {
  if (auto* f = As<InputField>()) Touch(*this, "focusing", [f, focused] { f->SetFocused(focused); });
}

// Both steps share one guard: if ending the edit throws, the field is not submitted.
void InputModel::submit() {
  auto* f = As<InputField>();
  if (!f) return;
  Touch(*this, "submitting", [this, f] {
    f->EndEdit();
    // The handlers of the end of the edit may have removed the field.
    if (auto* still = As<InputField>()) still->Submitted();
  });
}

QRectF DragModel::content() const {
  if (!W()) return {0, 0, 1, 1};
  const DragArea::Placement& p = As<DragArea>()->Content();
  return {p.x, p.y, p.width, p.height};
}

// Each axis has its own factor: with a span 1920 wide on a surface 960 wide, x = 100 becomes 200.
// An axis without a span, or whose surface size has not been reported through `resize`, keeps its
// pixels. There is no offset, so the same scaling serves positions and movements.
Vec2 DragModel::Scaled(double x, double y) const {
  const Vec2 span = W() ? As<DragArea>()->Span() : Vec2{0, 0};
  const double sx = span.x > 0 && width_ > 0 ? span.x / width_ : 1;
  const double sy = span.y > 0 && height_ > 0 ? span.y / height_ : 1;
  return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
}

void DragModel::begin(double x, double y) {
  if (auto* d = As<DragArea>()) Touch(*this, "dragging", [=, this] { d->BeginDrag(Scaled(x, y)); });
}

void DragModel::move(double x, double y, double dx, double dy) {
  if (auto* d = As<DragArea>())
    Touch(*this, "dragging", [=, this] { d->Drag(Scaled(x, y), Scaled(dx, dy)); });
}

void DragModel::end(double x, double y) {
  if (auto* d = As<DragArea>()) Touch(*this, "dragging", [=, this] { d->EndDrag(Scaled(x, y)); });
}

void DragModel::resize(double width, double height) {
  width_ = width;
  height_ = height;
}

void DragModel::wheel(double angleDeltaY) {
  constexpr double kNotch = 120;
  wheelRest_ += angleDeltaY;
  // Truncating towards zero treats both directions alike: steps of 50, 50 and 50 give one notch
  // and leave 30, and -150 gives -1 and leaves -30. Rounding down would turn a first step of -30
  // into a whole notch.
  const double notches = std::trunc(wheelRest_ / kNotch);
  if (notches == 0) return;
  wheelRest_ -= notches * kNotch;
  if (auto* d = As<DragArea>())
    Touch(*this, "turning", [d, notches] { d->Scroll(static_cast<float>(notches)); });
}

QVariantList DropdownModel::options() const {
  QVariantList out;
  if (!W()) return out;
  for (const DropdownOption& o : As<Dropdown>()->Options()) {
    QVariantMap option;
    option["text"] = QString::fromStdString(o.text);
    option["image"] = o.image.empty() || !resolver_ ? QUrl() : resolver_(o.image);
    out.push_back(option);
  }
  return out;
}

void DropdownModel::choose(int index) {
  if (auto* d = As<Dropdown>()) Touch(*this, "choosing in", [d, index] { d->Choose(index); });
}

// ---- Lists ----

RowsModel::RowsModel(const ImageResolver& resolver, QObject* parent)
    : QAbstractListModel(parent), resolver_(resolver) {}

// Defined here, where `WidgetSetView` is a complete type, as deleting the views requires.
RowsModel::~RowsModel() = default;

int RowsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(views_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::UserRole || index.row() < 0 || index.row() >= rowCount()) return {};
  return QVariant::fromValue<QObject*>(views_[static_cast<size_t>(index.row())]->Map());
}

QHash<int, QByteArray> RowsModel::roleNames() const { return {{Qt::UserRole, "row"}}; }

void RowsModel::Sync(const List& list) {
  const auto count = static_cast<size_t>(list.Count());
  // Rows are compared by their living objects, not by stored addresses: the handle of a removed
  // row locks to null, so a new row at the same address is not taken for the old one.
  auto same = [&](size_t i) { return rows_[i].lock() == list.RowHandle(static_cast<int>(i)).lock(); };
  bool prefix = rows_.size() <= count;
  for (size_t i = 0; prefix && i < rows_.size(); ++i) prefix = same(i);

  auto viewOf = [&](size_t i) {
    // The row's handle also serves as the view's sign of life, so the models of a removed row stop
    // reading its widgets even while the view still exists.
    std::weak_ptr<WidgetSet> row = list.RowHandle(static_cast<int>(i));
    return std::make_unique<WidgetSetView>(list.Row(static_cast<int>(i)), row, resolver_);
  };
  if (prefix && count > rows_.size()) {
    // Qt expects the last index inclusive: growing from 3 rows to 5 announces 3 to 4.
    beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(count) - 1);
    for (size_t i = rows_.size(); i < count; ++i) {
      rows_.push_back(list.RowHandle(static_cast<int>(i)));
      views_.push_back(viewOf(i));
    }
    endInsertRows();
  } else if (!prefix) {
    // Reached when a row was removed, replaced or moved. Clearing destroys the views that
    // delegates are bound to, so it must happen between the two reset calls.
    beginResetModel();
    rows_.clear();
    views_.clear();
    for (size_t i = 0; i < count; ++i) {
      rows_.push_back(list.RowHandle(static_cast<int>(i)));
      views_.push_back(viewOf(i));
    }
    endResetModel();
  }
  // Runs even when the rows are the same, since a change inside a row leaves its handle as it was.
  for (auto& view : views_) view->Refresh();
}

ListModel::ListModel(Widget& widget, std::weak_ptr<const void> alive, const ImageResolver& resolver)
    : WidgetModel(widget, std::move(alive)), rows_(std::make_unique<RowsModel>(resolver, nullptr)) {
  // Fills the rows at once, so a layout finds them before the first `Refresh`. The widget must be
  // alive here, as the result of `As` is not checked.
  rows_->Sync(*As<List>());
}

void ListModel::setScroll(double scroll) {
  if (auto* l = As<List>())
    Touch(*this, "scrolling", [l, scroll] { l->SetScroll(static_cast<float>(scroll)); });
}

void ListModel::Refresh() {
  // Rows are brought up to date before `changed` is raised, so a binding that reads `count` finds
  // the same number of rows in the model.
  if (auto* l = As<List>()) rows_->Sync(*l);
  WidgetModel::Refresh();
}

// ---- WidgetSetView ----

WidgetSetView::WidgetSetView(const WidgetSet& set, std::weak_ptr<const void> alive,
                             const ImageResolver& resolver)
    : set_(&set),
      alive_(std::move(alive)),
      resolver_(resolver),
      map_(std::make_unique<ReadOnlyPropertyMap>()) {
  AddModels();
  revision_ = set.Revision();
}

WidgetSetView::~WidgetSetView() = default;

void WidgetSetView::AddModels() {
  const auto& names = set_->Names();
  // `models_[i]` belongs to `names[i]`, so names may only be appended, in a stable order: with 4
  // models and 6 names, entries 4 and 5 are added. Each listed name must also be found in the set.
  for (size_t i = models_.size(); i < names.size(); ++i) {
    Widget* widget = set_->Find(names[i]);
    models_.push_back(MakeModel(*widget, alive_, resolver_));
    map_->insert(QString::fromStdString(names[i]), QVariant::fromValue<QObject*>(models_.back().get()));
  }
}

void WidgetSetView::Refresh() {
  if (alive_.expired()) return;
  const std::uint64_t revision = set_->Revision();
  // A widget's change reaches its layout only if it moves the set's revision too; otherwise the
  // models are not asked.
  if (revision == revision_) return;
  revision_ = revision;
  // New names enter the map before the older models signal, so bindings that run then can already
  // find them.
  AddModels();
  for (auto& model : models_) model->Refresh();
}

bool WidgetSetView::Has(std::string_view name) const { return set_ && !alive_.expired() && set_->Find(name); }

}  // namespace corvane
