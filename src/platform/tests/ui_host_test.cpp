#include "platform/ui/ui_host.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "platform/ports/qt_video.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/layouts.h"

#include <gtest/gtest.h>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvane {
namespace {

struct NotchedDisplay : DisplayPort {
  void SetOrientation(ScreenOrientation) override {}
  ScreenOrientation Orientation() const override { return ScreenOrientation::Portrait; }
  void SetQualityLevel(int) override {}
  int QualityLevel() const override { return kHighQuality; }
  void SetNeverSleep(bool) override {}
  SafeArea SafeInsets() const override { return {.top = 47, .bottom = 34}; }
  Vec2 Size() const override { return {390, 844}; }
};

TEST(UiHost, PutsPanelsIntoTheWindowLayerAndFollowsTheSafeArea) {
  std::vector<std::string> errors;
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Layouts::SetDevelopmentSourceFolder(CORVANE_TEST_LAYOUTS);
  QQuickWindow window;
  window.resize(390, 844);
  QQmlEngine qml;
  QQuickItem layer(window.contentItem());
  layer.setSize(QSizeF(390, 844));
  QtVideo video;
  {
    UiHost ui(qml, layer, &video);
    Engine engine;
    engine.SetService<DisplayPort>(std::make_shared<NotchedDisplay>());
    Scene& scene = engine.LoadSceneNow("Menu");
    Object& root = scene.Create("UIRoot");
    UiPanel& panel = scene.Create("Insets", &root).Add<UiPanel>();
    panel.SetLayout("kittest/Insets");
    panel.Widgets().Add<Text>("Caption").SetText("hello");
    engine.Frame();
    ui.Sync(engine);
    QQuickItem* item = ui.Adapter().ItemOf(panel);
    ASSERT_TRUE(item);
    EXPECT_TRUE(ui.HostItem().isAncestorOf(item));
    EXPECT_EQ(item->findChild<QQuickItem*>("top")->property("text").toString(), "47");
    EXPECT_EQ(item->width(), 390);
  }
  SetLogSink(previous);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace corvane
