#include "platform/ui/video_frames.h"
#include "platform/ports/film_stream.h"
#include "platform/ports/qt_video.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/ui_host.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace corvane {
namespace {

using testing::SpinUntil;

const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

/// A 32 x 16 clip in the YUV4MPEG2 format (no encoder needed): its left half red, its right half blue,
/// so that a picture drawn off centre or out of shape shows in the colours.
std::string SplitClip(int frames) {
  constexpr int kW = 32, kH = 16;
  std::string clip = "YUV4MPEG2 W32 H16 F10:1 Ip A1:1 C420jpeg\n";
  for (int f = 0; f < frames; ++f) {
    clip += "FRAME\n";
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) clip += static_cast<char>(x < kW / 2 ? 76 : 29);  // luma
    for (int plane = 0; plane < 2; ++plane)
      for (int y = 0; y < kH / 2; ++y)
        for (int x = 0; x < kW / 2; ++x) {
          const bool red = x < kW / 4;
          const int value = plane == 0 ? (red ? 85 : 255) : (red ? 255 : 107);  // Cb, then Cr
          clip += static_cast<char>(value);
        }
  }
  return clip;
}

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 90;
}

/// A 4 x 2 frame in `format`: each of its four columns of one colour, given as video-range BT.601
/// Y'CbCr samples (or as RGB for the packed RGB formats).
QVideoFrame ColumnFrame(QVideoFrameFormat::PixelFormat pixels,
                        const std::array<std::array<int, 3>, 4>& columns,
                        QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video) {
  QVideoFrameFormat format(QSize(4, 2), pixels);
  format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
  format.setColorRange(range);
  QVideoFrame frame(format);
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  auto at = [&](int plane, int x, int y) { return frame.bits(plane) + y * frame.bytesPerLine(plane) + x; };
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const auto& [a, b, c] = columns[static_cast<size_t>(x)];
      switch (pixels) {
        case QVideoFrameFormat::Format_BGRA8888:  // bytes B, G, R, A
          std::copy_n(std::array<uchar, 4>{uchar(c), uchar(b), uchar(a), 255}.data(), 4, at(0, 4 * x, y));
          break;
        case QVideoFrameFormat::Format_NV12:
          *at(0, x, y) = uchar(a);
          *at(1, x / 2 * 2, y / 2) = uchar(b);
          *at(1, x / 2 * 2 + 1, y / 2) = uchar(c);
          break;
        case QVideoFrameFormat::Format_YUV422P:
          *at(0, x, y) = uchar(a);
          *at(1, x / 2, y) = uchar(b);
          *at(2, x / 2, y) = uchar(c);
          break;
        default:  // YUV420P
          *at(0, x, y) = uchar(a);
          *at(1, x / 2, y / 2) = uchar(b);
          *at(2, x / 2, y / 2) = uchar(c);
          break;
      }
    }
  frame.unmap();
  return frame;
}

TEST(VideoPicture, ConvertsTheDecodersFormatsWithTheirRangeIntoOneReusedImage) {
  // Two columns share each chroma sample: white and black share neutral chroma, red and blue their own.
  const std::array<std::array<int, 3>, 4> video{
      {{235, 128, 128}, {16, 128, 128}, {81, 90, 240}, {81, 90, 240}}};
  const std::array<std::array<int, 3>, 4> full{
      {{255, 128, 128}, {0, 128, 128}, {76, 85, 255}, {76, 85, 255}}};
  const std::array<std::array<int, 3>, 4> rgb{{{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {255, 0, 0}}};
  struct Case {
    const char* name;
    QVideoFrame frame;
  } cases[] = {
      {"YUV 4:2:0", ColumnFrame(QVideoFrameFormat::Format_YUV420P, video)},
      {"YUV 4:2:0, full range",
       ColumnFrame(QVideoFrameFormat::Format_YUV420P, full, QVideoFrameFormat::ColorRange_Full)},
      {"YUV 4:2:2", ColumnFrame(QVideoFrameFormat::Format_YUV422P, video)},
      {"NV12", ColumnFrame(QVideoFrameFormat::Format_NV12, video)},
      {"BGRA", ColumnFrame(QVideoFrameFormat::Format_BGRA8888, rgb)},
  };
  QImage picture;
  for (const Case& c : cases) {
    ASSERT_TRUE(c.frame.isValid()) << c.name;
    ASSERT_TRUE(VideoPicture(c.frame, picture)) << c.name;
    ASSERT_EQ(picture.size(), QSize(4, 2)) << c.name;
    for (int y = 0; y < 2; ++y) {
      EXPECT_TRUE(Near(picture.pixelColor(0, y), Qt::white))
          << c.name << " " << picture.pixelColor(0, y).name().toStdString();
      EXPECT_TRUE(Near(picture.pixelColor(1, y), Qt::black))
          << c.name << " " << picture.pixelColor(1, y).name().toStdString();
      EXPECT_TRUE(Near(picture.pixelColor(2, y), kRed))
          << c.name << " " << picture.pixelColor(2, y).name().toStdString();
    }
  }
  // The next picture of the same size is written where the last one was.
  const uchar* memory = picture.constBits();
  ASSERT_TRUE(VideoPicture(cases[0].frame, picture));
  EXPECT_EQ(picture.constBits(), memory);
  EXPECT_FALSE(VideoPicture(QVideoFrame(), picture));
}

TEST(FilmStream, PicturesCrossThePipeWholeInPiecesOfAnySizeAndOnlyTheNewestIsTaken) {
  const std::array<std::array<int, 3>, 4> columns{
      {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {235, 128, 128}}};
  const std::array<std::array<int, 3>, 4> other{
      {{16, 128, 128}, {16, 128, 128}, {16, 128, 128}, {16, 128, 128}}};
  for (auto pixels : {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_NV12,
                      QVideoFrameFormat::Format_BGRA8888}) {
    SCOPED_TRACE(static_cast<int>(pixels));
    const QVideoFrame sent = ColumnFrame(pixels, columns, QVideoFrameFormat::ColorRange_Full);
    QImage expected, received;
    ASSERT_TRUE(VideoPicture(sent, expected));
    // An older picture and then the one to show, cut into pieces of three bytes.
    const QByteArray stream = FilmPacket(ColumnFrame(pixels, other)) + FilmPacket(sent);
    ASSERT_FALSE(stream.isEmpty());
    FilmReader reader;
    std::optional<QVideoFrame> frame;
    for (qsizetype at = 0; at < stream.size(); at += 3) {
      reader.Append(stream.mid(at, 3));
      if (auto newest = reader.Newest()) frame = newest;
    }
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->surfaceFormat().colorRange(), QVideoFrameFormat::ColorRange_Full);
    ASSERT_TRUE(VideoPicture(*frame, received));
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(reader.Newest()) << "each picture is taken once";
  }
  // Bytes that are not a packet end the stream instead of being read as a picture.
  FilmReader reader;
  reader.Append(QByteArray(200, 'x') + FilmPacket(ColumnFrame(QVideoFrameFormat::Format_YUV420P, columns)));
  EXPECT_FALSE(reader.Newest());
  EXPECT_TRUE(reader.Broken());
  EXPECT_TRUE(FilmPacket(QVideoFrame()).isEmpty());
}

/// A window with the kit's panel host over a video port that reads the clip from its data folder.
class VideoOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    ASSERT_TRUE(folder.isValid());
    QFile clip(folder.filePath("clip.y4m"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    const std::string bytes = SplitClip(60);
    clip.write(bytes.data(), static_cast<qint64>(bytes.size()));
    clip.close();
    video = std::make_unique<QtVideo>(folder.path().toStdString());
    window.setColor(Qt::black);
    layer = std::make_unique<QQuickItem>(window.contentItem());
    ui = std::make_unique<UiHost>(qml, *layer, video.get());
  }
  void TearDown() override {
    surfaces.clear();
    ui.reset();
    layer.reset();
    video.reset();
  }

  void Size(int width, int height, bool show = true) {
    window.resize(width, height);
    layer->setSize(QSizeF(width, height));
    ui->HostItem().setSize(QSizeF(width, height));
    if (show) window.show();
  }

  /// Puts a kit item (VideoSurface or BackgroundVideo) over the whole window, as a layout would.
  VideoFrames* Place(const char* kitItem) {
    QQmlComponent component(&qml);
    component.setData(QByteArray("import QtQuick\nimport Corvane\n") + kitItem + " { anchors.fill: parent }",
                      QUrl("qrc:/test/Surface.qml"));
    auto* item = qobject_cast<VideoFrames*>(component.create());
    EXPECT_TRUE(item) << component.errorString().toStdString();
    if (!item) return nullptr;
    item->setParentItem(&ui->HostItem());
    surfaces.emplace_back(item);
    return item;
  }

  /// Waits until the window's picture has `colour` at (x, y).
  bool Shows(int x, int y, QColor colour, int timeoutMs = 8000) {
    return SpinUntil([&] { return Near(window.grabWindow().pixelColor(x, y), colour); }, timeoutMs);
  }

  QTemporaryDir folder;
  std::unique_ptr<QtVideo> video;
  QQuickWindow window;
  QQmlEngine qml;
  std::unique_ptr<QQuickItem> layer;
  std::unique_ptr<UiHost> ui;
  std::vector<std::unique_ptr<VideoFrames>> surfaces;
};

TEST_F(VideoOnScreen, TheBackgroundVideoShowsOnceItsLayoutComesUpAndFillsItsPlace) {
  Size(100, 200);
  int ready = 0;
  video->BackgroundReady.Subscribe([&] { ++ready; });
  // The intro asks for its video before its layout is built: the surface comes second.
  video->PlayBackground("clip.y4m");
  SpinUntil([] { return false; }, 300);
  VideoFrames* background = Place("BackgroundVideo");
  ASSERT_TRUE(background);
  EXPECT_TRUE(SpinUntil([&] { return ready > 0; }));
  // The wide picture fills the tall place: its middle shows, the red half left and the blue half right,
  // from the top of the window to its foot.
  EXPECT_TRUE(Shows(25, 100, kRed));
  const QImage picture = window.grabWindow();
  for (int y : {2, 100, 197}) {
    EXPECT_TRUE(Near(picture.pixelColor(20, y), kRed)) << y;
    EXPECT_TRUE(Near(picture.pixelColor(80, y), kBlue)) << y;
  }
  EXPECT_GT(background->PicturesDrawn(), 0);
  EXPECT_EQ(background->PictureSize(), QSize(32, 16));

  video->StopBackground();
  EXPECT_TRUE(Shows(25, 100, Qt::black)) << "a stopped video leaves nothing behind";
}

TEST_F(VideoOnScreen, ThePlayersPictureKeepsItsShapeOnEverySurfaceThatShowsIt) {
  Size(100, 100, false);
  video->Open("clip.y4m");
  // A layout that comes up while the video already plays still gets its picture.
  SpinUntil([&] { return video->IsPlaying(); });
  VideoFrames* first = Place("VideoSurface");
  ASSERT_TRUE(first);
  // A picture taken before the window shows is drawn apart from the window, whose scene graph then
  // starts over; a paused video sends no new picture, so the one it rests on must be drawn again.
  EXPECT_TRUE(Shows(25, 50, kRed));
  video->Pause();
  SpinUntil([] { return false; }, 300);
  window.show();
  ASSERT_TRUE(SpinUntil([&] { return window.isExposed(); }));
  EXPECT_TRUE(Shows(25, 50, kRed, 1000));
  // The 2:1 picture stands whole in the square: a band across the middle, with bars above and below.
  const QImage picture = window.grabWindow();
  EXPECT_TRUE(Near(picture.pixelColor(75, 50), kBlue));
  EXPECT_TRUE(Near(picture.pixelColor(50, 10), Qt::black));
  EXPECT_TRUE(Near(picture.pixelColor(50, 90), Qt::black));

  // A second surface shows the same picture; the first one going leaves it drawing.
  video->Resume();
  VideoFrames* second = Place("VideoSurface");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->PictureSize(), QSize(32, 16)) << "a new surface starts from the newest picture";
  surfaces.front().reset();
  const int before = second->PicturesDrawn();
  EXPECT_TRUE(SpinUntil([&] {
    window.grabWindow();
    return second->PicturesDrawn() > before + 2;
  })) << "the pictures go on reaching the screen";
  EXPECT_TRUE(Near(window.grabWindow().pixelColor(75, 50), kBlue));
}

}  // namespace
}  // namespace corvane
