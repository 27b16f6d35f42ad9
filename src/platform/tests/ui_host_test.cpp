#include "platform/ui/ui_host.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "platform/ports/qt_video.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/kit.h"
#include "platform/ui/layouts.h"
#include "platform/ui/ui_probe.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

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

TEST(UiHost, APressElsewhereEndsTheEditBeforeItActs) {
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
  {
    UiHost ui(qml, layer);
    Engine engine;
    Scene& scene = engine.LoadSceneNow("Menu");
    Object& root = scene.Create("UIRoot");
    UiPanel& panel = scene.Create("Time", &root).Add<UiPanel>();
    panel.SetLayout("kittest/EditThenTap");
    auto& minutes = panel.Widgets().Add<InputField>("Minutes");
    minutes.SetDigitsOnly(true);
    auto& save = panel.Widgets().Add<Button>("Save");
    save.SetText("Save");
    std::vector<std::string> heard;
    // The field is emptied while it has focus; the save must see the edit's end first.
    minutes.EditEnded.Subscribe([&](const std::string& text) { heard.push_back("ended " + text); });
    save.Clicked.Subscribe([&] { heard.push_back("save with " + minutes.Value()); });
    window.show();
    auto frame = [&] {
      engine.Frame();
      ui.Sync(engine);
      QCoreApplication::processEvents();
    };
    frame();
    frame();
    QQuickItem* field = ui.Probe().Find("Minutes");
    ASSERT_TRUE(field);
    ASSERT_TRUE(UiProbe::Tap(*field));
    frame();
    ASSERT_TRUE(minutes.Focused());
    minutes.Type("7");
    QQuickItem* button = ui.Probe().Find("Save");
    ASSERT_TRUE(button);
    ASSERT_TRUE(UiProbe::Tap(*button));
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"ended 7", "save with 7"}));
    EXPECT_FALSE(minutes.Focused());
  }
  SetLogSink(previous);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Kit, TintedPicturesAreMultipliedByTheirColour) {
  const QUrl file = QUrl::fromLocalFile("/tmp/x.png");
  EXPECT_EQ(TintedPicture(file, 1, 1, 1), file) << "white leaves a picture as it is";
  const QUrl web("https://cdn.corvane.test/a.png");
  EXPECT_EQ(TintedPicture(web, 1, 0, 0), web) << "pictures from the web are not read by the tint";

  QTemporaryDir dir;
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(QColor(200, 100, 50));
  picture.setPixelColor(0, 0, Qt::transparent);
  const QString path = dir.path() + "/p.png";
  ASSERT_TRUE(picture.save(path));
  QQmlEngine qml;
  InstallKit(qml);
  const QUrl tinted = TintedPicture(QUrl::fromLocalFile(path), 0.5f, 1, 0);
  ASSERT_EQ(tinted.scheme(), "image");
  auto* provider = dynamic_cast<QQuickImageProvider*>(qml.imageProvider("tint"));
  ASSERT_TRUE(provider);
  QSize size;
  const QImage out =
      provider->requestImage(tinted.toString().mid(QString("image://tint/").size()), &size, {});
  EXPECT_EQ(size, QSize(4, 4));
  const QColor c = out.pixelColor(2, 2);
  EXPECT_NEAR(c.red(), 100, 2);
  EXPECT_NEAR(c.green(), 100, 2);
  EXPECT_EQ(c.blue(), 0);
  EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0) << "transparent parts stay transparent";
}

}  // namespace
}  // namespace corvane
