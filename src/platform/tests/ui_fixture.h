/*
 * Gives a test a "Menu" scene with a "UIRoot" object, whose panels become Qt Quick items in a
 * phone-sized window. A test adds panels with AddPanel, calls Frame to carry the engine's state
 * over to the items, then looks them up with Find. Error lines gather in `errors`, which nothing
 * here checks: a test that wants none has to assert it.
 */
#pragma once

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/kit.h"
#include "platform/ui/layouts.h"
#include "platform/ui/ui_adapter.h"
#include "platform/ui/ui_probe.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {

/// A window with the panel host and the adapter over an engine, as the app has them, offscreen. Log
/// errors are collected so that a test can require none.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    previousSink_ = SetLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Layouts::SetDevelopmentSourceFolder(CORVANE_TEST_LAYOUTS);
    window = std::make_unique<QQuickWindow>();
    window->resize(390, 844);
    qml = std::make_unique<QQmlEngine>();
    // Registers the types and import path of "Corvane", so it comes before the host that imports
    // them.
    InstallKit(*qml);
    QQmlComponent host(qml.get());
    host.setData("import Corvane\nPanelHost {}", QUrl("qrc:/tests/Host.qml"));
    hostItem.reset(qobject_cast<QQuickItem*>(host.create()));
    // A failure here skips the test's body, but TearDown still runs, with `adapter` null.
    ASSERT_TRUE(hostItem) << host.errorString().toStdString();
    hostItem->setParentItem(window->contentItem());
    hostItem->setSize(window->size());
    adapter = std::make_unique<UiAdapter>(*qml, hostItem->findChild<QQuickItem*>("panels"));
    scene = &engine.LoadSceneNow("Menu");
    uiRoot = &scene->Create("UIRoot");
  }
  void TearDown() override {
    // The adapter goes first, as it was built over the QML engine and an item inside hostItem; the
    // engine outlives the items made with it.
    adapter.reset();
    hostItem.reset();
    window.reset();
    qml.reset();
    SetLogSink(previousSink_);
  }

  UiPanel& AddPanel(const std::string& name, const std::string& layout, Object* parent = nullptr) {
    Object& object = scene->Create(name, parent ? parent : uiRoot);
    UiPanel& panel = object.Add<UiPanel>();
    panel.SetLayout(layout);
    return panel;
  }
  /// One frame of the app: the engine steps, the adapter follows, Qt draws.
  void Frame() {
    engine.Frame();
    adapter->Sync(engine);
    QCoreApplication::processEvents();
  }
  template <class T = QQuickItem>
  T* Find(const UiPanel& panel, const char* objectName) {
    // Null when the adapter has no item for the panel, or no T of that name lies beneath it.
    QQuickItem* root = adapter->ItemOf(panel);
    return root ? root->findChild<T*>(objectName) : nullptr;
  }

  Engine engine;
  Scene* scene = nullptr;
  Object* uiRoot = nullptr;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<QQmlEngine> qml;
  std::unique_ptr<QQuickItem> hostItem;
  std::unique_ptr<UiAdapter> adapter;
  std::vector<std::string> errors;

 private:
  LogSink previousSink_;
};

}  // namespace corvane::testing
