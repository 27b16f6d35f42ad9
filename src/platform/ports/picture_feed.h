#pragma once

#include <QObject>
#include <QVideoFrame>

namespace corvane {

/// The newest picture of a video, for surfaces to show: what a player's sink hands out, or what a
/// film decoded in another process sends. Unlike a QVideoSink it does not start Qt Multimedia's
/// backend, so a window can hold surfaces for videos that never play without loading the decoders.
class PictureFeed : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const QVideoFrame& videoFrame() const { return frame_; }
  /// Takes the newest picture; an empty one means the video stopped.
  void Set(const QVideoFrame& frame) {
    frame_ = frame;
    emit videoFrameChanged(frame_);
  }

 signals:
  void videoFrameChanged(const QVideoFrame& frame);

 private:
  QVideoFrame frame_;
};

}  // namespace corvane
