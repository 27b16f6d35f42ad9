#include "platform/ui/video_frames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <memory>

namespace corvane {

namespace {

/// The picture's node, which keeps its texture: each new picture brings a new one, and the old one
/// goes only once the image node has let go of it.
class FrameNode : public QSGNode {
 public:
  explicit FrameNode(QSGImageNode* image) : image_(image) { appendChildNode(image_); }
  QSGImageNode& Image() { return *image_; }
  void SetTexture(QSGTexture* texture) {
    image_->setTexture(texture);
    texture_.reset(texture);
  }
  bool HasTexture() const { return texture_ != nullptr; }

 private:
  QSGImageNode* image_;  // a child, deleted with this node
  std::unique_ptr<QSGTexture> texture_;
};

/// Where a picture lands in the item, and which part of it shows.
struct Placement {
  QRectF target, source;
};

Placement Place(QSizeF item, QSizeF picture, int fillMode) {
  if (item.isEmpty() || picture.isEmpty()) return {};
  const QRectF whole(QPointF(0, 0), picture);
  if (fillMode == VideoFrames::kCrop) {
    // The picture covers the item; the part that shows is the middle of it, in the item's shape.
    const qreal scale = std::max(item.width() / picture.width(), item.height() / picture.height());
    const QSizeF shown(item.width() / scale, item.height() / scale);
    return {QRectF(QPointF(0, 0), item),
            QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
                   shown)};
  }
  const qreal scale = std::min(item.width() / picture.width(), item.height() / picture.height());
  const QSizeF drawn(picture.width() * scale, picture.height() * scale);
  return {QRectF(QPointF((item.width() - drawn.width()) / 2, (item.height() - drawn.height()) / 2), drawn),
          whole};
}

}  // namespace

VideoFrames::VideoFrames(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void VideoFrames::SetSource(QObject* source) {
  auto* sink = qobject_cast<QVideoSink*>(source);
  if (sink == sink_) return;
  disconnect(frames_);
  sink_ = sink;
  // The decoder hands pictures over from its own thread; they are taken on this one. A surface that
  // comes up while a video plays, or rests paused, starts from the picture in the sink.
  if (sink_) frames_ = connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoFrames::TakeFrame);
  TakeFrame(sink_ ? sink_->videoFrame() : QVideoFrame());
  emit sourceChanged();
}

void VideoFrames::SetFillMode(int mode) {
  if (mode == fillMode_) return;
  fillMode_ = mode;
  emit fillModeChanged();
  update();
}

void VideoFrames::TakeFrame(const QVideoFrame& frame) {
  // A stopped player sends an empty picture: the item then draws nothing.
  frame_ = frame;
  frameChanged_ = true;
  const QSize size = frame.isValid() ? frame.size() : QSize();
  if (size != pictureSize_) {
    pictureSize_ = size;
    emit pictureChanged();
  }
  update();
}

QSGNode* VideoFrames::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<FrameNode*>(old);
  if (!frame_.isValid() || !window()) {
    delete node;
    return nullptr;
  }
  // The scene graph drops its nodes when it starts over (a window that comes back, or a picture taken
  // before the window showed): a new node converts the picture again, since a paused video sends
  // no other.
  if (!node) {
    node = new FrameNode(window()->createImageNode());
    frameChanged_ = true;
  }
  if (frameChanged_) {
    frameChanged_ = false;
    // Converted here, once a picture is to be drawn: pictures that arrive faster than the screen
    // draws are never converted.
    const QImage image = frame_.toImage();
    if (!image.isNull()) {
      node->SetTexture(window()->createTextureFromImage(image));
      ++picturesDrawn_;
    }
  }
  if (!node->HasTexture()) {
    delete node;
    return nullptr;
  }
  QSGImageNode& image = node->Image();
  const QSizeF picture = image.texture()->textureSize();
  const Placement place = Place(size(), picture, fillMode_);
  image.setRect(place.target);
  image.setSourceRect(place.source);
  image.setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  return node;
}

}  // namespace corvane
