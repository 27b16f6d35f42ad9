#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>

class QMediaPlayer;

namespace corvane {

/// Draws a media player's pictures as plain images of the scene graph, so that they show on every
/// renderer: Qt's own video output needs a graphics card's shaders and leaves the software renderer
/// empty. The item becomes the player's output while it is set, and hands it back when it goes.
/// Layouts use it through the kit's VideoSurface and BackgroundVideo.
class VideoFrames : public QQuickItem {
  Q_OBJECT
  /// The QMediaPlayer whose pictures are drawn, or none.
  Q_PROPERTY(QObject* player READ Player WRITE SetPlayer NOTIFY playerChanged)
  /// Image.PreserveAspectFit (the whole picture, bars beside it) or Image.PreserveAspectCrop (the item
  /// filled, the picture's overhang cut).
  Q_PROPERTY(int fillMode READ FillMode WRITE SetFillMode NOTIFY fillModeChanged)
  /// The size of the last picture, empty while there is none.
  Q_PROPERTY(QSize pictureSize READ PictureSize NOTIFY pictureChanged)

 public:
  // The values of Image.fillMode, so that layouts write the same names as for pictures.
  static constexpr int kFit = 1;
  static constexpr int kCrop = 2;

  explicit VideoFrames(QQuickItem* parent = nullptr);
  ~VideoFrames() override;

  QObject* Player() const;
  void SetPlayer(QObject* player);
  int FillMode() const { return fillMode_; }
  void SetFillMode(int mode);
  QSize PictureSize() const { return pictureSize_; }
  /// Pictures drawn so far: one for each new picture that reached the scene graph.
  int PicturesDrawn() const { return picturesDrawn_; }
  QVideoSink& Sink() { return sink_; }

  /// Where a picture of `picture` pixels lands in an item of `item` size, and which part of it shows.
  struct Placement {
    QRectF target, source;
  };
  static Placement Place(QSizeF item, QSizeF picture, int fillMode);

 signals:
  void playerChanged();
  void fillModeChanged();
  void pictureChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void Detach();
  void TakeFrame(const QVideoFrame& frame);

  QVideoSink sink_;
  QPointer<QMediaPlayer> player_;
  int fillMode_ = kFit;
  QVideoFrame frame_;  // the newest picture, converted when the scene graph next draws
  bool frameChanged_ = false;
  QSize pictureSize_;
  std::atomic<int> picturesDrawn_ = 0;  // counted where the scene graph draws
};

}  // namespace corvane
