/*
 * Reads QR codes from the camera or a still picture and shows what it sees in a preview feed.
 * Start opens a scan and, depending on the options, either connects the camera to CameraFrame or
 * runs ScanPicture. Both paths set the preview, try DecodeQrCode and pass a hit to Decoded, which
 * keeps the text until TakeDecoded collects it. Stop ends the scan, drops an uncollected text and
 * empties the preview.
 */
#include "platform/ports/qr_scanner.h"

#include "engine/base/log.h"
#include "platform/ui/video_frames.h"

#include <QCamera>
#include <QDir>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

// Decoded texts as UTF-8.
#define ZX_USE_UTF8 1
#include <ReadBarcode.h>

#include <cstring>

#ifdef Q_OS_ANDROID
#include <QtCore/private/qandroidextras_p.h>
#endif

namespace corvane {

namespace {

// The camera gives 30 pictures a second; reading every sixth keeps the preview smooth.
constexpr int kDecodeEvery = 6;

/// The picture as a video frame, so that the preview draws a still picture as it draws the camera's.
QVideoFrame FrameOf(const QImage& picture) {
  // Format_RGB32 lies in memory as B, G, R, X on a little-endian machine, which matches BGRX8888.
  // Rows are copied singly because the frame may pad them differently.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QVideoFrame frame(QVideoFrameFormat(rgb.size(), QVideoFrameFormat::Format_BGRX8888));
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  const int rowBytes = rgb.width() * 4;
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), rgb.constScanLine(y), rowBytes);
  frame.unmap();
  return frame;
}

}  // namespace

std::optional<std::string> DecodeQrCode(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  // The view only points into gray, which must outlive the read. The row length is passed because
  // QImage pads rows to four bytes: 101 pixels take 104.
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(gray.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

QtQrScanner::QtQrScanner(QrScannerOptions options)
    : options_(options), preview_(std::make_unique<PictureFeed>()) {}

QtQrScanner::~QtQrScanner() = default;

bool QtQrScanner::HasCameraPermission() const {
#ifdef Q_OS_ANDROID
  return QtAndroidPrivate::checkPermission(QtAndroidPrivate::Camera).result() == QtAndroidPrivate::Authorized;
#else
  return options_.cameraAllowed;
#endif
}

void QtQrScanner::RequestCameraPermission() {
  ++permissionRequests_;
#ifdef Q_OS_ANDROID
  // The system's dialog answers later; the scan asks `HasCameraPermission` again when it starts.
  QtAndroidPrivate::requestPermission(QtAndroidPrivate::Camera);
#endif
}

void QtQrScanner::Start() {
  if (scanning_) return;
  // Set before the checks, so a scan without permission or camera still counts as open, and a
  // second Start does nothing until Stop.
  scanning_ = true;
  decoded_.reset();
  if (!HasCameraPermission()) {
    Log("camera: no permission, no picture");
    return;
  }
  if (!options_.useCamera) return ScanPicture();
  const QCameraDevice device = QMediaDevices::defaultVideoInput();
  if (device.isNull()) {
    LogWarning("camera: none on this device");
    return;
  }
  cameraFrames_ = 0;
  camera_ = std::make_unique<QCamera>(device);
  session_ = std::make_unique<QMediaCaptureSession>();
  sink_ = std::make_unique<QVideoSink>();
  session_->setCamera(camera_.get());
  session_->setVideoSink(sink_.get());
  connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtQrScanner::CameraFrame);
  camera_->start();
}

void QtQrScanner::Stop() {
  scanning_ = false;
  decoded_.reset();
  if (camera_) camera_->stop();
  // The session holds plain pointers to the camera and the sink, so it goes before them.
  session_.reset();
  sink_.reset();
  camera_.reset();
  preview_->Set(QVideoFrame());
}

std::optional<std::string> QtQrScanner::TakeDecoded() {
  std::optional<std::string> text = std::move(decoded_);
  // A moved-from optional still counts as filled; without the reset the next call would return a
  // spent text.
  decoded_.reset();
  return text;
}

void QtQrScanner::UsePicture(const std::string& path) {
  picturePath_ = path;
  // Outside an open picture scan the path is only kept, and the next Start that reads pictures
  // uses it.
  if (scanning_ && !options_.useCamera && HasCameraPermission()) ScanPicture();
}

void QtQrScanner::ScanPicture() {
  std::string path = picturePath_;
  if (path.empty() && !options_.pictureFolder.empty()) {
    const QDir folder(QString::fromStdString(options_.pictureFolder));
    const QFileInfoList pictures =
        folder.entryInfoList({"*.png", "*.jpg", "*.jpeg"}, QDir::Files, QDir::Time);
    // QDir::Time sorts the newest first. A path handed in wins over the folder.
    if (!pictures.isEmpty()) path = pictures.front().absoluteFilePath().toStdString();
  }
  if (path.empty()) return;  // the camera sees nothing yet
  const QImage picture(QString::fromStdString(path));
  if (picture.isNull()) {
    LogWarning("camera: cannot read the picture {}", path);
    return;
  }
  preview_->Set(FrameOf(picture));
  if (std::optional<std::string> text = DecodeQrCode(picture)) Decoded(std::move(*text));
}

void QtQrScanner::CameraFrame(const QVideoFrame& frame) {
  preview_->Set(frame);
  // The count moves only while an open scan lacks its code. Pictures 0, 6, 12 and so on are
  // decoded, about five a second at 30; the others reach only the preview.
  if (!scanning_ || decoded_ || cameraFrames_++ % kDecodeEvery != 0) return;
  QImage picture;
  if (!VideoPicture(frame, picture)) return;
  if (std::optional<std::string> text = DecodeQrCode(picture)) Decoded(std::move(*text));
}

void QtQrScanner::Decoded(std::string text) {
  Log("camera: read a code of {} characters", text.size());
  decoded_ = std::move(text);
  // The scan ends with its first code; the preview keeps the picture it was read from until Stop.
  if (camera_) camera_->stop();
}

}  // namespace corvane
