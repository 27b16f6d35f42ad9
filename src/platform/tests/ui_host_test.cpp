/*
 * Checks how panels built on the engine's side turn up in a Qt window, and at what size and in
 * what colour the kit decodes pictures. The UiHost tests and the last Kit test make widgets in a
 * scene, call the engine's Frame and then the host's Sync, and read what came of it; the other two
 * Kit tests call the kit's functions directly. Tests that run a host swap in a log sink that
 * gathers errors, and end by requiring that there were none.
 */
#include "platform/ui/ui_host.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "platform/ports/qt_video.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/kit.h"
#include "platform/ui/layouts.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/ui_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <functional>

#include <gtest/gtest.h>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace corvane {
namespace {

// Reports fixed insets, so that a test can look for the top one, 47, in a layout's text; the
// setters do nothing.
struct NotchedDisplay : DisplayPort {
  void SetOrientation(ScreenOrientation) override {}
  ScreenOrientation Orientation() const override { return ScreenOrientation::Portrait; }
  void SetQualityLevel(int) override {}
  int QualityLevel() const override { return kHighQuality; }
  void SetNeverSleep(bool) override {}
  SafeArea SafeInsets() const override { return {.top = 47, .bottom = 34}; }
  Vec2 Size() const override { return {390, 844}; }
};

/// A phone-sized window with a layer for the panels, over the test layouts.
struct PhoneLayer {
  QQuickWindow window;
  QQmlEngine qml;
  // Declared last so that it is destroyed first: it is a child of the window's content item, which
  // would otherwise delete a member that was never allocated by itself.
  QQuickItem layer{window.contentItem()};
  PhoneLayer() {
    Layouts::SetDevelopmentSourceFolder(CORVANE_TEST_LAYOUTS);
    window.resize(390, 844);
    layer.setSize(QSizeF(390, 844));
  }
};

TEST(UiHost, PutsPanelsIntoTheWindowLayerAndFollowsTheSafeArea) {
  std::vector<std::string> errors;
  // The sink writes to the local `errors`, so the old one is put back before the test ends, but
  // after the inner block, so that errors logged while the host and engine are torn down count
  // too.
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  PhoneLayer phone;
  QQmlEngine& qml = phone.qml;
  QQuickItem& layer = phone.layer;
  // Declared outside the block, so that it outlives the host that is given its address.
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
    // The layout shows the top inset as text: 47 comes from NotchedDisplay by way of the engine's
    // service.
    EXPECT_EQ(item->findChild<QQuickItem*>("top")->property("text").toString(), "47");
    EXPECT_EQ(item->width(), 390);
  }
  SetLogSink(previous);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(UiHost, APressElsewhereEndsTheEditBeforeItActs) {
  std::vector<std::string> errors;
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  PhoneLayer phone;
  QQuickWindow& window = phone.window;
  QQmlEngine& qml = phone.qml;
  QQuickItem& layer = phone.layer;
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
    // Reads the value at the moment of the click, so the entry shows whether the typed text had
    // already arrived.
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
    // No frame runs between the typing and this press, so the end of the edit and the click are
    // both handled from here on.
    ASSERT_TRUE(UiProbe::Tap(*button));
    frame();
    // Compares order and number: a click heard before the edit's end, or an end reported twice,
    // fails.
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
  // The file need not exist: white is returned before anything looks at the address.
  const QUrl file = QUrl::fromLocalFile("/tmp/x.png");
  EXPECT_EQ(TintedPicture(file, 1, 1, 1), file) << "white leaves a picture as it is";
  const QUrl web("https://cdn.corvane.test/a.png");
  EXPECT_EQ(TintedPicture(web, 1, 0, 0), web) << "pictures from the web are not read by the tint";

  QTemporaryDir dir;
  QImage picture(4, 4, QImage::Format_ARGB32);
  // Tinted with (0.5, 1, 0), red 200 becomes 200 * 128 / 255, about 100, green stays 100 and blue
  // falls to 0.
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

TEST(Kit, PicturesAreDecodedAtTheSizeTheyShow) {
  struct Case {
    const char* what;
    QSize stored;
    bool scalable;
    QSizeF shown;
    double pixelRatio;
    bool cover;
    // Compared exactly, so "as stored" has to be a default QSize, (-1, -1).
    QSize decoded;  // invalid: as stored
  };
  // Covering 100 x 100 with 1024 x 472 takes the larger scale, 100 / 472, giving 217 x 100;
  // fitting takes the smaller, 100 / 1024, and the height of 46.1 is expected as 47, rounded up.
  // The 128 x 128 box at ratio 2 needs 256 x 256, just what is stored, so no size is asked for.
  const Case cases[] = {
      {"a wide backdrop cropped into a box covers it", {1024, 472}, false, {100, 100}, 1, true, {217, 100}},
      {"fitted into the same box it fits", {1024, 472}, false, {100, 100}, 1, false, {100, 47}},
      {"a 3x phone takes three pixels to one", {256, 256}, false, {72, 72}, 3, false, {216, 216}},
      {"a picture is never decoded larger than stored", {1024, 472}, false, {390, 844}, 1, true, {}},
      {"at its stored size it is decoded as stored", {256, 256}, false, {128, 128}, 2, false, {}},
      {"a drawing is drawn at any size, and Qt takes the ratio",
       {64, 32},
       true,
       {200, 100},
       3,
       false,
       {200, 100}},
      {"a box not laid out yet asks for nothing", {256, 256}, false, {0, 72}, 1, false, {}},
      {"an unknown size asks for nothing", {}, false, {72, 72}, 1, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeSize(c.stored, c.scalable, c.shown, c.pixelRatio, c.cover), c.decoded) << c.what;
}

TEST(Kit, APictureIsDecodedOnceItShowsAndAtItsShownSize) {
  std::vector<std::string> errors;
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Declared before the window and host, so that the file is still there for as long as they may
  // read it.
  QTemporaryDir dir;
  QImage stored(400, 200, QImage::Format_ARGB32);
  stored.fill(QColor(40, 120, 200));
  const QString path = dir.path() + "/wide.png";
  ASSERT_TRUE(stored.save(path));
  EXPECT_EQ(StoredPictureSize(QUrl::fromLocalFile(path)), QSize(400, 200));
  EXPECT_EQ(StoredPictureSize(TintedPicture(QUrl::fromLocalFile(path), 1, 0, 0)), QSize(400, 200))
      << "a tinted picture is known by the picture under the tint";

  PhoneLayer phone;
  QQmlEngine& qml = phone.qml;
  QQuickItem& layer = phone.layer;
  {
    UiHost ui(qml, layer);
    // Any name leads to the same file, so the two widgets differ only in layout, tint and
    // visibility.
    ui.Adapter().SetImageResolver([&](const std::string&) { return QUrl::fromLocalFile(path); });
    Engine engine;
    Scene& scene = engine.LoadSceneNow("Menu");
    Object& root = scene.Create("UIRoot");
    UiPanel& panel = scene.Create("Pictures", &root).Add<UiPanel>();
    panel.SetLayout("kittest/Pictures");
    panel.Widgets().Add<Image>("Wide").SetSource("pictures:wide");
    auto& later = panel.Widgets().Add<Image>("Later");
    later.SetSource("pictures:wide");
    later.SetTint({1, 0, 0, 1});
    // Hidden before the first Sync, so that its item never had a reason to load.
    later.SetVisible(false);
    // The pictures' own images, in the layout's order (a hidden one included).
    std::vector<QQuickItem*> images;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
      // QQuickImage is a private class of Qt, so it is recognised by name. A parent is visited
      // before its children, which gives images[0] and images[1] their meaning.
      if (item->inherits("QQuickImage")) images.push_back(item);
      for (QQuickItem* child : item->childItems()) collect(child);
    };
    auto settle = [&](QQuickItem* item) {
      QElapsedTimer waited;
      waited.start();
      // Status 2 is Image.Loading and 1 is Image.Ready. Loading may finish on another thread, so
      // events are processed until it does; after five seconds the wait ends and the checks that
      // follow fail instead of the test hanging.
      while (item->property("status").toInt() == 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    };
    engine.Frame();
    ui.Sync(engine);
    collect(ui.Adapter().ItemOf(panel));
    ASSERT_EQ(images.size(), 2u);
    QQuickItem* wide = images[0];
    QQuickItem* hidden = images[1];
    settle(wide);
    // The scale is the larger of 60 / 400 and 40 / 200, so 0.2, and 400 x 200 becomes 80 x 40.
    EXPECT_EQ(wide->property("sourceSize").toSize(), QSize(80, 40)) << "cropped into 60 x 40, it covers it";
    EXPECT_EQ(wide->property("implicitWidth").toInt(), 80) << "and is decoded at that size";
    EXPECT_EQ(hidden->property("source").toUrl(), QUrl()) << "a hidden picture is not decoded";

    later.SetVisible(true);
    engine.Frame();
    ui.Sync(engine);
    settle(hidden);
    EXPECT_EQ(hidden->property("status").toInt(), 1) << "shown, it loads";
    // Fitting takes the smaller scale, 60 / 400 = 0.15, so 400 x 200 becomes 60 x 30.
    EXPECT_EQ(hidden->property("implicitWidth").toInt(), 60) << "fitted into 60 x 40, through the tint";
    EXPECT_EQ(hidden->property("implicitHeight").toInt(), 30);

    later.SetVisible(false);
    engine.Frame();
    ui.Sync(engine);
    // Checked without settling: a picture that was dropped or loaded anew would show another
    // status here.
    EXPECT_EQ(hidden->property("status").toInt(), 1) << "hidden again, it stays, to show again at once";
  }
  SetLogSink(previous);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace corvane
