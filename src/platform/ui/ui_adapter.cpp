#include "platform/ui/ui_adapter.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_order.h"
#include "platform/ui/layouts.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvane {

namespace {

/// A panel hidden for longer than this many syncs (a second of frames) gives up its layout, with the
/// pictures and text that it holds, and gets it made again when it shows: a level's menu under the
/// running game, a pause menu through a whole run. One hidden for a moment keeps it, to come back at once.
constexpr int kHiddenSyncsKept = 60;

// Under each panel item: a frame that fills the layer and, for modal panels, swallows the touches
// that would reach the panels below. `covered` tells the layout that such a panel shows above it;
// `waiting`, that a card (a modal panel whose layout covers the screen) shows above it; `overlay`, that
// the panel lies under a scene's "UIRootOverlay", drawn above every panel of the "UIRoot"s (the tab bar).
constexpr const char* kFrame = R"(
import QtQuick
Item {
    property bool blocksInput: false
    property bool covered: false
    property bool waiting: false
    property bool overlay: false
    anchors.fill: parent
    MouseArea {
        anchors.fill: parent
        enabled: parent.blocksInput
        acceptedButtons: Qt.AllButtons
        hoverEnabled: parent.blocksInput
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
)";

bool UnderOverlay(const UiPanel& panel) {
  for (const Object* object = &panel.GetObject(); object; object = object->Parent())
    if (object->Name() == "UIRootOverlay") return true;
  return false;
}

}  // namespace

struct UiAdapter::Entry {
  std::weak_ptr<Component> panel;
  const UiPanel* key = nullptr;
  std::unique_ptr<WidgetSetView> view;
  std::unique_ptr<QQuickItem> frame;
  std::unique_ptr<QObject> item;
  int order = -1;
  int hiddenSyncs = 0;        // syncs in a row that the panel has been hidden
  bool namesChecked = false;  // the layout's names were checked against the panel's widgets
  bool failed = false;        // the layout could not be made
  bool seen = false;
  bool shown = false;   // on show after the last sync
  bool covers = false;  // its layout covers the screen (a screen, a dialog)

  ~Entry() {
    // The layout goes before the view it binds to.
    if (frame) frame->setVisible(false);
    item.reset();
    frame.reset();
  }
};

UiAdapter::UiAdapter(QQmlEngine& qml, QQuickItem* layer)
    : qml_(qml), layer_(layer), resolver_(DefaultImageResolver({})) {
  connect(&qml_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& warnings) {
    for (const QQmlError& w : warnings) Error("ui: " + w.toString().toStdString());
  });
  frame_ = std::make_unique<QQmlComponent>(&qml_);
  frame_->setData(kFrame, QUrl("qrc:/corvane/PanelFrame.qml"));
}

UiAdapter::~UiAdapter() {
  entries_.clear();
  components_.clear();
}

ImageResolver UiAdapter::DefaultImageResolver(std::string dataFolder) {
  return [dataFolder = std::move(dataFolder)](const std::string& source) -> QUrl {
    if (source.starts_with("file:")) {
      const std::string path = source.substr(5);
      if (dataFolder.empty() || !IsDataPath(path)) return {};
      return QUrl::fromLocalFile(QString::fromStdString(dataFolder + "/" + path));
    }
    if (source.starts_with("qrc:/") || source.starts_with("https://"))
      return QUrl(QString::fromStdString(source));
    const auto colon = source.rfind(':');
    if (colon == std::string::npos) return {};
    const std::string path = source.substr(0, colon) + "/" + source.substr(colon + 1);
    if (!IsDataPath(path)) return {};
    // Pictures are drawn to PNG by the build, or kept as SVG.
    const QString base = QString::fromStdString(":/bundles/" + path);
    if (!QFile::exists(base + ".png") && QFile::exists(base + ".svg")) return QUrl("qrc" + base + ".svg");
    return QUrl("qrc" + base + ".png");
  };
}

void UiAdapter::Error(const std::string& line) {
  ++errors_;
  LogError("{}", line);
}

UiAdapter::Entry* UiAdapter::FindEntry(const UiPanel& panel) {
  for (auto& e : entries_)
    if (e->key == &panel && !e->panel.expired()) return e.get();
  return nullptr;
}

QQmlComponent* UiAdapter::ComponentFor(const std::string& layout) {
  for (auto& [name, component] : components_)
    if (name == layout) return component.get();
  const QUrl url = Layouts::Find(layout);
  auto component = std::make_unique<QQmlComponent>(&qml_);
  if (url.isEmpty()) {
    ++errors_;  // Find() logged it
  } else {
    component->loadUrl(url, QQmlComponent::PreferSynchronous);
    if (component->isError())
      Error("ui: layout \"" + layout + "\": " + component->errorString().toStdString());
  }
  components_.emplace_back(layout, std::move(component));
  return components_.back().second.get();
}

std::unique_ptr<UiAdapter::Entry> UiAdapter::Create(UiPanel& panel) {
  auto entry = std::make_unique<Entry>();
  entry->panel = panel.weak_from_this();
  entry->key = &panel;
  entry->view = std::make_unique<WidgetSetView>(panel.Widgets(), entry->panel, resolver_);
  entry->frame.reset(qobject_cast<QQuickItem*>(frame_->create()));
  if (!entry->frame) {
    Error("ui: the panel frame failed: " + frame_->errorString().toStdString());
    return entry;
  }
  QQmlEngine::setObjectOwnership(entry->frame.get(), QQmlEngine::CppOwnership);
  entry->frame->setParentItem(layer_);
  return entry;
}

void UiAdapter::MakeLayout(const UiPanel& panel, Entry& entry) {
  QQmlComponent* component = ComponentFor(panel.Layout());
  if (!component->isReady()) return;
  if (!entry.namesChecked) {
    entry.namesChecked = true;
    for (const std::string& name : Layouts::ViewNames(component->url()))
      if (!panel.Widgets().Find(name))
        Error("ui: layout \"" + panel.Layout() + "\" asks for \"" + name + "\", which its panel lacks");
  }

  QObject* made = component->beginCreate(qml_.rootContext());
  if (!made) {
    Error("ui: layout \"" + panel.Layout() + "\" failed: " + component->errorString().toStdString());
    return;
  }
  QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
  entry.item.reset(made);
  entry.covers = made->property("coversScreen").toBool();
  if (!made->setProperty("view", QVariant::fromValue<QObject*>(entry.view->Map())))
    Error("ui: layout \"" + panel.Layout() +
          "\" has no view property: its root must be a kit Screen, Panel or Hud");
  if (auto* item = qobject_cast<QQuickItem*>(made)) item->setParentItem(entry.frame.get());
  component->completeCreate();
}

void UiAdapter::Sync(Engine& engine) {
  if (!layer_) return;
  if (layoutGeneration_ != Layouts::Generation()) {
    // Bundles came or went: panels made from now on use the layouts they hold now.
    layoutGeneration_ = Layouts::Generation();
    components_.clear();
    qml_.clearComponentCache();
  }
  for (auto& e : entries_) e->seen = false;

  int order = 0;
  bool made = false;
  bool closed = false;
  const std::vector<UiPanel*> panels = PanelsInDrawOrder(engine);
  // The panels under a shown modal one, which take no touch: what their layouts show only to a player
  // at play (a prompt, a banner) does not show through the modal one's shade either.
  const std::size_t covered = CoveredCount(panels);
  std::vector<Entry*> inOrder(panels.size(), nullptr);
  for (std::size_t index = 0; index < panels.size(); ++index) {
    UiPanel* panel = panels[index];
    Entry* entry = FindEntry(*panel);
    if (!entry) {
      entries_.push_back(Create(*panel));
      entry = entries_.back().get();
    }
    inOrder[index] = entry;
    entry->seen = true;
    entry->view->Refresh();
    if (!entry->frame) continue;
    if (entry->order != order) {
      entry->order = order;
      entry->frame->setZ(order);
    }
    const bool shown = panel->IsActiveAndEnabled();
    entry->hiddenSyncs = shown ? 0 : entry->hiddenSyncs + 1;
    if (shown && !entry->item && !entry->failed) {
      MakeLayout(*panel, *entry);
      // A screen made in place of one that closes (the navigator's next screen) keeps what it shares.
      made = made || entry->covers;
      // A layout that cannot be made is not tried again, nor its errors logged again, each frame.
      entry->failed = !entry->item;
    } else if (entry->item && entry->hiddenSyncs > kHiddenSyncsKept) {
      entry->item.reset();
    }
    if (entry->shown && !shown && entry->covers) closed = true;
    entry->shown = shown;
    if (entry->frame->isVisible() != shown) entry->frame->setVisible(shown);
    if (entry->frame->property("blocksInput").toBool() != panel->blocksInput)
      entry->frame->setProperty("blocksInput", panel->blocksInput);
    if (const bool overlay = UnderOverlay(*panel); entry->frame->property("overlay").toBool() != overlay)
      entry->frame->setProperty("overlay", overlay);
    if (entry->frame->property("covered").toBool() != (index < covered))
      entry->frame->setProperty("covered", index < covered);
    ++order;
  }
  // One card at a time: what lies under the highest card on show (a share card over a level's result,
  // a question over a pause menu) is told to wait, and the kit's dialogs, and the panels that draw a
  // card of their own, show nothing until the card above them goes.
  std::size_t waiting = 0;
  for (std::size_t index = panels.size(); index-- > 0;) {
    const Entry* entry = inOrder[index];
    if (entry->shown && entry->covers && panels[index]->blocksInput) {
      waiting = index;
      break;
    }
  }
  for (std::size_t index = 0; index < panels.size(); ++index) {
    QQuickItem* frame = inOrder[index]->frame.get();
    if (frame && frame->property("waiting").toBool() != (index < waiting))
      frame->setProperty("waiting", index < waiting);
  }
  std::erase_if(entries_, [&closed](const std::unique_ptr<Entry>& e) {
    const bool gone = !e->seen || e->panel.expired();
    if (gone && e->shown && e->covers) closed = true;
    return gone;
  });
  if (closed && !made) ++closedWithoutReplacement_;
}

QQuickItem* UiAdapter::ItemOf(const UiPanel& panel) const {
  for (const auto& e : entries_)
    if (e->key == &panel && !e->panel.expired()) return qobject_cast<QQuickItem*>(e->item.get());
  return nullptr;
}

}  // namespace corvane
