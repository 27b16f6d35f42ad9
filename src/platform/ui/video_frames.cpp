#include "platform/ui/video_frames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace corvane {

namespace {

/// Y'CbCr to R'G'B' for one colour space and range, in fixed point with 16 fractional bits.
struct YuvToRgb {
  int y, yOffset;  // luma scale and black level
  int rCr, gCb, gCr, bCb;

  static YuvToRgb For(const QVideoFrameFormat& format) {
    // Kr and Kb of each standard; an untagged picture is taken as BT.709 when it is HD, BT.601 below.
    double kr = 0.299, kb = 0.114;
    QVideoFrameFormat::ColorSpace space = format.colorSpace();
    if (space == QVideoFrameFormat::ColorSpace_Undefined)
      space = std::min(format.frameWidth(), format.frameHeight()) >= 720
                  ? QVideoFrameFormat::ColorSpace_BT709
                  : QVideoFrameFormat::ColorSpace_BT601;
    if (space == QVideoFrameFormat::ColorSpace_BT709) kr = 0.2126, kb = 0.0722;
    if (space == QVideoFrameFormat::ColorSpace_BT2020) kr = 0.2627, kb = 0.0593;
    const double kg = 1 - kr - kb;
    // Video range unless the frame says full: luma 16-235, chroma 16-240.
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    const double ys = full ? 1.0 : 255.0 / 219.0, cs = full ? 1.0 : 255.0 / 224.0;
    auto fixed = [](double v) { return static_cast<int>(v * 65536.0 + (v < 0 ? -0.5 : 0.5)); };
    return {fixed(ys),
            full ? 0 : 16,
            fixed(cs * 2 * (1 - kr)),
            fixed(-cs * 2 * (1 - kb) * kb / kg),
            fixed(-cs * 2 * (1 - kr) * kr / kg),
            fixed(cs * 2 * (1 - kb))};
  }

  static std::uint32_t Clamp(int v) {
    v >>= 16;
    return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  std::uint32_t Pixel(int luma, int cb, int cr) const {
    const int l = y * (luma - yOffset) + (1 << 15);
    cb -= 128;
    cr -= 128;
    return 0xFF000000u | Clamp(l + rCr * cr) << 16 | Clamp(l + gCb * cb + gCr * cr) << 8 |
           Clamp(l + bCb * cb);
  }
};

/// Where the chroma of a planar or semi-planar picture lies: the planes of Cb and Cr (the same plane
/// for interleaved chroma), the step between two samples in bytes, and the subsampling.
struct ChromaLayout {
  int cbPlane, crPlane, cbFirst, crFirst, step, rowShift;
};

std::optional<ChromaLayout> Chroma(QVideoFrameFormat::PixelFormat format) {
  switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
      return ChromaLayout{1, 2, 0, 0, 1, 1};
    case QVideoFrameFormat::Format_YV12:
      return ChromaLayout{2, 1, 0, 0, 1, 1};
    case QVideoFrameFormat::Format_YUV422P:
      return ChromaLayout{1, 2, 0, 0, 1, 0};
    case QVideoFrameFormat::Format_NV12:
      return ChromaLayout{1, 1, 0, 1, 2, 1};
    case QVideoFrameFormat::Format_NV21:
      return ChromaLayout{1, 1, 1, 0, 2, 1};
    default:
      return std::nullopt;
  }
}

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

bool VideoPicture(const QVideoFrame& source, QImage& picture) {
  if (!source.isValid()) return false;
  const QVideoFrameFormat format = source.surfaceFormat();
  const QSize size = source.size();
  const std::optional<ChromaLayout> chroma = Chroma(source.pixelFormat());
  const QImage::Format packed = QVideoFrameFormat::imageFormatFromPixelFormat(source.pixelFormat());
  QVideoFrame frame = source;  // shares the picture; mapping it changes nothing for other holders
  if ((chroma || packed != QImage::Format_Invalid) && frame.map(QVideoFrame::ReadOnly)) {
    if (chroma && frame.planeCount() > std::max(chroma->cbPlane, chroma->crPlane)) {
      if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
      const YuvToRgb convert = YuvToRgb::For(format);
      const uchar* luma = frame.bits(0);
      const uchar* cbPlane = frame.bits(chroma->cbPlane) + chroma->cbFirst;
      const uchar* crPlane = frame.bits(chroma->crPlane) + chroma->crFirst;
      const int lumaLine = frame.bytesPerLine(0), cbLine = frame.bytesPerLine(chroma->cbPlane),
                crLine = frame.bytesPerLine(chroma->crPlane);
      for (int row = 0; row < size.height(); ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(picture.scanLine(row));
        const uchar* l = luma + static_cast<std::ptrdiff_t>(row) * lumaLine;
        const uchar* cb = cbPlane + static_cast<std::ptrdiff_t>(row >> chroma->rowShift) * cbLine;
        const uchar* cr = crPlane + static_cast<std::ptrdiff_t>(row >> chroma->rowShift) * crLine;
        for (int x = 0; x < size.width(); ++x) {
          const int c = (x >> 1) * chroma->step;
          out[x] = convert.Pixel(l[x], cb[c], cr[c]);
        }
      }
    } else if (!chroma) {
      const QImage wrapped(frame.bits(0), size.width(), size.height(), frame.bytesPerLine(0), packed);
      picture = wrapped.convertToFormat(QImage::Format_RGB32);  // a copy: the mapping goes below
    } else {
      picture = QImage();
    }
    frame.unmap();
  } else {
    picture = source.toImage().convertToFormat(QImage::Format_RGB32);
  }
  if (picture.isNull()) return false;
  const bool upsideDown = format.scanLineDirection() == QVideoFrameFormat::BottomToTop;
  if (upsideDown || format.isMirrored()) picture = picture.mirrored(format.isMirrored(), upsideDown);
  return true;
}

VideoFrames::VideoFrames(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void VideoFrames::SetSource(QObject* source) {
  auto* sink = qobject_cast<QVideoSink*>(source);
  auto* feed = qobject_cast<PictureFeed*>(source);
  if (!sink && !feed) source = nullptr;
  if (source == source_) return;
  disconnect(frames_);
  source_ = source;
  // The decoder hands pictures over from its own thread; they are taken on this one. A surface that
  // comes up while a video plays, or rests paused, starts from the newest picture.
  if (sink) {
    frames_ = connect(sink, &QVideoSink::videoFrameChanged, this, &VideoFrames::TakeFrame);
    TakeFrame(sink->videoFrame());
  } else if (feed) {
    frames_ = connect(feed, &PictureFeed::videoFrameChanged, this, &VideoFrames::TakeFrame);
    TakeFrame(feed->videoFrame());
  } else {
    TakeFrame(QVideoFrame());
  }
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
    // A stopped video: its picture, its texture and the converted image all go.
    delete node;
    picture_ = QImage();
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
    if (VideoPicture(frame_, picture_)) {
      node->SetTexture(window()->createTextureFromImage(picture_));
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
