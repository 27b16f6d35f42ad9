#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

namespace corvane {

/// The file behind a picture's address: a picture of the program (":/..."), the bundles or the data
/// folder, also through the tint ("image://tint/..."). Empty for any other address (the web).
QString PicturePath(const QUrl& source);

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

/// How an Image fits its picture into its box, as far as decoding goes. `Round` is cropped to fill
/// the box, as `Crop`, and then cut to the circle (the ellipse) inside the box, with a soft edge and
/// see-through outside it: a photo that is round over whatever lies behind it, drawn as one texture.
enum class PictureFill { Stretch, Fit, Crop, Round };

/// The address under which the kit shows a picture of the program, the bundles or the data folder
/// (tinted too) without keeping it decoded: its texture is made from a decoded copy that then goes,
/// and it is decoded again should the texture have to be made again. Decoded as Qt's Image would
/// decode `source` itself for `fill` on a display of `pixelRatio`. Other addresses (the web) unchanged.
QUrl UnheldPicture(const QUrl& source, PictureFill fill, double pixelRatio);

/// The functions above for layouts: `PictureSizes.decodeSize(source, width, height, dpr, cover)`,
/// for an `Image`'s `sourceSize`.
class PictureSizes : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE QSize decodeSize(const QUrl& source, double width, double height, double pixelRatio,
                               bool cover) const;
  /// UnheldPicture for an Image's `fillMode`.
  Q_INVOKABLE QUrl unheld(const QUrl& source, int fillMode, double pixelRatio) const;
  /// UnheldPicture cut round: for an Image whose `sourceSize` is its box, shown stretched over it.
  Q_INVOKABLE QUrl round(const QUrl& source, double pixelRatio) const;
};

}  // namespace corvane
