#pragma once

// The QML side of the engine's widgets. Each widget of a panel gets one model object that layouts bind
// to (`view.SaveButton.text`) and call (`view.SaveButton.click()`). Models hold no state of their own:
// they read the widget, and are told to refresh when its revision moves on. A model checks that its
// widget still lives before every read or call, since QML may hold it a little longer.

#include "engine/ui/widgets.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QQmlPropertyMap>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

/// Turns a widget's picture source into an address QML can load.
using ImageResolver = std::function<QUrl(const std::string& source)>;

class WidgetSetView;

/// A property map that layouts read but cannot write: writes keep the old value.
class ReadOnlyPropertyMap : public QQmlPropertyMap {
  Q_OBJECT
 public:
  ReadOnlyPropertyMap() : QQmlPropertyMap(this, nullptr) {}

 protected:
  QVariant updateValue(const QString& key, const QVariant&) override { return value(key); }
};

class WidgetModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(bool visible READ visible NOTIFY changed)
  Q_PROPERTY(bool interactive READ interactive NOTIFY changed)
  Q_PROPERTY(double alpha READ alpha NOTIFY changed)
  Q_PROPERTY(QColor tint READ tint NOTIFY changed)
  Q_PROPERTY(QString animationState READ animationState NOTIFY changed)

 public:
  WidgetModel(Widget& widget, std::weak_ptr<const void> alive);
  QString name() const { return QString::fromStdString(name_); }
  bool visible() const { return W() && W()->Visible(); }
  bool interactive() const { return W() && W()->Interactive(); }
  double alpha() const { return W() ? W()->Alpha() : 0; }
  QColor tint() const;
  QString animationState() const { return W() ? QString::fromStdString(W()->AnimationState()) : QString(); }

  /// Raises `changed` when the widget's revision moved on; refreshes rows of lists.
  virtual void Refresh();

 signals:
  void changed();

 protected:
  Widget* W() const { return alive_.expired() ? nullptr : widget_; }
  template <class T>
  T* As() const {
    return static_cast<T*>(W());
  }
  const std::weak_ptr<const void>& Alive() const { return alive_; }

 private:
  Widget* widget_;
  std::weak_ptr<const void> alive_;
  std::string name_;
  std::uint64_t revision_;
};

class TextModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  QString text() const { return W() ? QString::fromStdString(As<Text>()->Value()) : QString(); }
};

class ButtonModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  QString text() const { return W() ? QString::fromStdString(As<Button>()->Label()) : QString(); }
  Q_INVOKABLE void click();
};

class ToggleModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool checked READ checked NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  QString text() const { return W() ? QString::fromStdString(As<Toggle>()->Label()) : QString(); }
  bool checked() const { return W() && As<Toggle>()->IsOn(); }
  Q_INVOKABLE void click();
};

class SliderModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(double value READ value NOTIFY changed)
  Q_PROPERTY(double from READ from NOTIFY changed)
  Q_PROPERTY(double to READ to NOTIFY changed)
  Q_PROPERTY(QUrl track READ track NOTIFY changed)
  Q_PROPERTY(QUrl fill READ fill NOTIFY changed)
 public:
  SliderModel(Widget& widget, std::weak_ptr<const void> alive, const ImageResolver& resolver)
      : WidgetModel(widget, std::move(alive)), resolver_(resolver) {}
  double value() const { return W() ? As<Slider>()->Value() : 0; }
  double from() const { return W() ? As<Slider>()->Min() : 0; }
  double to() const { return W() ? As<Slider>()->Max() : 1; }
  /// The track's pictures, or empty addresses for the kit's own track.
  QUrl track() const;
  QUrl fill() const;
  /// The user moved the handle.
  Q_INVOKABLE void move(double value);

 private:
  const ImageResolver& resolver_;
};

class ImageModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QUrl source READ source NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(double fill READ fill NOTIFY changed)
  Q_PROPERTY(bool nativeSize READ nativeSize NOTIFY changed)
 public:
  ImageModel(Widget& widget, std::weak_ptr<const void> alive, const ImageResolver& resolver)
      : WidgetModel(widget, std::move(alive)), resolver_(resolver) {}
  QUrl source() const;
  QString icon() const { return W() ? QString::fromStdString(As<Image>()->Icon()) : QString(); }
  double fill() const { return W() ? As<Image>()->FillAmount() : 0; }
  bool nativeSize() const { return W() && As<Image>()->NativeSize(); }

 private:
  const ImageResolver& resolver_;
};

class InputModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
  Q_PROPERTY(QString keyboard READ keyboard NOTIFY changed)
  Q_PROPERTY(bool digitsOnly READ digitsOnly NOTIFY changed)
  Q_PROPERTY(int maxLength READ maxLength NOTIFY changed)
  Q_PROPERTY(bool focused READ focused NOTIFY changed)
  Q_PROPERTY(bool readOnly READ readOnly NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  QString text() const { return W() ? QString::fromStdString(As<InputField>()->Value()) : QString(); }
  QString placeholder() const;
  /// "text", "email", "password", "number" or "phone".
  QString keyboard() const;
  bool digitsOnly() const { return W() && As<InputField>()->DigitsOnly(); }
  int maxLength() const { return W() ? As<InputField>()->MaxLength() : 0; }
  bool focused() const { return W() && As<InputField>()->Focused(); }
  bool readOnly() const { return W() && As<InputField>()->ReadOnly(); }
  /// The text as the user typed it.
  Q_INVOKABLE void type(const QString& text);
  Q_INVOKABLE void setFocused(bool focused);
  /// Enter: the edit ends and the field is submitted.
  Q_INVOKABLE void submit();
};

class BoxModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(double width READ width NOTIFY changed)
  Q_PROPERTY(double height READ height NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  double width() const { return W() ? As<Box>()->Size().x : 0; }
  double height() const { return W() ? As<Box>()->Size().y : 0; }
};

class DragModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
  Q_PROPERTY(QRectF content READ content NOTIFY changed)
 public:
  using WidgetModel::WidgetModel;
  bool dragging() const { return W() && As<DragArea>()->IsDragging(); }
  /// Where the dragged content lies, in fractions of the surface from its top left corner.
  QRectF content() const;
  /// Positions in the layout's pixels with y up; handed on in the widget's span when it has one.
  Q_INVOKABLE void begin(double x, double y);
  Q_INVOKABLE void move(double x, double y, double dx, double dy);
  Q_INVOKABLE void end(double x, double y);
  /// The surface's size in the layout's pixels.
  Q_INVOKABLE void resize(double width, double height);
  /// A turn of the mouse wheel, in eighths of a degree as Qt reports it (120 for one notch); small
  /// trackpad steps add up to notches.
  Q_INVOKABLE void wheel(double angleDeltaY);

 private:
  Vec2 Scaled(double x, double y) const;
  bool wasDragging_ = false;
  double width_ = 0, height_ = 0;
  double wheelRest_ = 0;
};

class DropdownModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList options READ options NOTIFY changed)
  Q_PROPERTY(int index READ index NOTIFY changed)
  Q_PROPERTY(QString caption READ caption NOTIFY changed)
 public:
  DropdownModel(Widget& widget, std::weak_ptr<const void> alive, const ImageResolver& resolver)
      : WidgetModel(widget, std::move(alive)), resolver_(resolver) {}
  QVariantList options() const;
  int index() const { return W() ? As<Dropdown>()->Index() : -1; }
  QString caption() const { return W() ? QString::fromStdString(As<Dropdown>()->Caption()) : QString(); }
  Q_INVOKABLE void choose(int index);

 private:
  const ImageResolver& resolver_;
};

/// The rows of a List, for a ListView: each row's role "row" is that row's own view of widgets.
class RowsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  RowsModel(const ImageResolver& resolver, QObject* parent);
  ~RowsModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  /// Follows the list: appended rows are inserted, any other change of rows resets the model.
  void Sync(const List& list);

 private:
  const ImageResolver& resolver_;
  std::vector<std::weak_ptr<WidgetSet>> rows_;
  std::vector<std::unique_ptr<WidgetSetView>> views_;
};

class ListModel : public WidgetModel {
  Q_OBJECT
  Q_PROPERTY(QObject* rows READ rows CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(double scroll READ scroll NOTIFY changed)
 public:
  ListModel(Widget& widget, std::weak_ptr<const void> alive, const ImageResolver& resolver);
  QObject* rows() const { return rows_.get(); }
  int count() const { return W() ? As<List>()->Count() : 0; }
  double scroll() const { return W() ? As<List>()->Scroll() : 0; }
  /// The layout reports where the list is scrolled to, 0 at the top and 1 at the bottom.
  Q_INVOKABLE void setScroll(double scroll);
  void Refresh() override;

 private:
  std::unique_ptr<RowsModel> rows_;
};

/// The view of one set of widgets: a property map with one model per widget name. A panel's view is the
/// `view` of its layout; each list row has one of its own.
class WidgetSetView {
 public:
  WidgetSetView(const WidgetSet& set, std::weak_ptr<const void> alive, const ImageResolver& resolver);
  ~WidgetSetView();

  QQmlPropertyMap* Map() { return map_.get(); }
  /// Adds models for widgets added since, and refreshes those whose revision moved on. Cheap when the
  /// set's revision has not changed.
  void Refresh();
  bool Has(std::string_view name) const;

 private:
  void AddModels();
  const WidgetSet* set_;
  std::weak_ptr<const void> alive_;
  const ImageResolver& resolver_;
  std::unique_ptr<ReadOnlyPropertyMap> map_;
  std::vector<std::unique_ptr<WidgetModel>> models_;
  std::uint64_t revision_ = 0;
};

}  // namespace corvane
