#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QUrl>

namespace corvane {

/// The size a picture is stored at, read from its file's header without decoding it: pictures of the
/// program, the bundles and the data folder, also through the tint ("image://tint/..."). Empty where
/// it is not known (the web, other providers, a file that cannot be read). Kept per address.
QSize StoredPictureSize(const QUrl& source);

/// Whether the picture at this address is drawn from a description at any size (SVG).
bool ScalablePicture(const QUrl& source);

/// The size to decode a picture stored at `stored` in, to show it over `shown` logical pixels on a
/// display of `pixelRatio` device pixels to one: enough device pixels to cover the box (`cover`, a
/// picture cropped to fill) or to fit in it, never more than it is stored at unless it is `scalable`.
/// A drawing's size is given in logical pixels, since Qt draws it at the display's ratio itself.
/// Invalid (decode as stored) where the stored size is not known, nothing is shown yet, or the
/// picture is needed whole anyway.
QSize DecodeSize(QSize stored, bool scalable, QSizeF shown, double pixelRatio, bool cover);

/// The two functions above for layouts: `PictureSizes.decodeSize(source, width, height, dpr, cover)`,
/// for an `Image`'s `sourceSize`.
class PictureSizes : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE QSize decodeSize(const QUrl& source, double width, double height, double pixelRatio,
                               bool cover) const;
};

}  // namespace corvane
