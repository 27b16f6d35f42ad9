#pragma once

#include "platform/ports/picture_feed.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>

namespace corvane {

/// Writes a decoded picture into `picture` as 32-bit RGB (QImage::Format_RGB32), reusing its memory when
/// the size stays the same. The planar and packed formats that decoders hand out (YUV 4:2:0 and 4:2:2,
/// NV12 and NV21, the 8-bit RGB orders) are converted here, with the frame's colour space (BT.601,
/// BT.709 or BT.2020) and range; the rarer ones go through Qt's own conversion. False when the frame
/// cannot be read.
bool VideoPicture(const QVideoFrame& frame, QImage& picture);

/// Draws the pictures that arrive in a video sink or a picture feed as plain images of the scene graph, so
/// that they show on every renderer: Qt's own video output needs a graphics card's shaders and leaves the
/// software renderer empty. Each picture is converted to RGB on this thread, into one reused image, and
/// handed to the scene graph as a texture: Qt's own conversion starts a graphics context of its own for it,
/// which stays for the rest of the process. Any number of items may show one sink; none of them changes
/// the player. When the sink empties (the video stopped), the item lets go of its picture and texture.
/// Layouts use it through the kit's VideoSurface and BackgroundVideo.
class VideoFrames : public QQuickItem {
  Q_OBJECT
  /// The QVideoSink or PictureFeed whose pictures are drawn, or none.
  Q_PROPERTY(QObject* source READ Source WRITE SetSource NOTIFY sourceChanged)
  /// Image.PreserveAspectFit (the whole picture, bars beside it) or Image.PreserveAspectCrop (the item
  /// filled, the picture's overhang cut).
  Q_PROPERTY(int fillMode READ FillMode WRITE SetFillMode NOTIFY fillModeChanged)
  /// The size of the newest picture, empty while there is none.
  Q_PROPERTY(QSize pictureSize READ PictureSize NOTIFY pictureChanged)

 public:
  // The values of Image.fillMode, so that layouts write the same names as for pictures.
  static constexpr int kFit = 1;
  static constexpr int kCrop = 2;

  explicit VideoFrames(QQuickItem* parent = nullptr);

  QObject* Source() const { return source_.data(); }
  void SetSource(QObject* source);
  int FillMode() const { return fillMode_; }
  void SetFillMode(int mode);
  QSize PictureSize() const { return pictureSize_; }
  /// Pictures drawn so far: one for each new picture that reached the scene graph.
  int PicturesDrawn() const { return picturesDrawn_; }

 signals:
  void sourceChanged();
  void fillModeChanged();
  void pictureChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void TakeFrame(const QVideoFrame& frame);

  QPointer<QObject> source_;
  QMetaObject::Connection frames_;
  int fillMode_ = kFit;
  QVideoFrame frame_;  // the newest picture, converted when the scene graph next draws
  QImage picture_;     // the converted picture, whose memory each new one reuses
  bool frameChanged_ = false;
  QSize pictureSize_;
  std::atomic<int> picturesDrawn_ = 0;  // counted where the scene graph draws
};

}  // namespace corvane
