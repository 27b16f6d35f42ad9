#pragma once

#include "engine/ports/camera.h"
#include "platform/ports/picture_feed.h"

#include <QImage>
#include <QObject>

#include <memory>
#include <optional>
#include <string>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

namespace corvane {

/// The text of the first QR code in the picture, or nothing.
std::optional<std::string> DecodeQrCode(const QImage& picture);

struct QrScannerOptions {
  /// Pictures from the phone's camera through Qt Multimedia; otherwise from the picture handed in.
  bool useCamera = false;
  /// Whether the camera may be used where the system does not ask (a desktop, the tests).
  bool cameraAllowed = true;
  /// Without a picture handed in, the desktop's camera sees the newest picture of this folder ("" none).
  std::string pictureFolder;
};

/// The QR-code reader on Qt: the camera's pictures (or the picture handed in) go to the preview feed
/// that the layouts' CameraPreview draws, and a few a second are decoded until one holds a code.
class QtQrScanner : public QObject, public QrScannerPort {
  Q_OBJECT
  /// The preview's pictures (a PictureFeed), for the layouts.
  Q_PROPERTY(QObject* previewFrames READ PreviewFrames CONSTANT)

 public:
  explicit QtQrScanner(QrScannerOptions options = {});
  ~QtQrScanner() override;

  bool HasCameraPermission() const override;
  void RequestCameraPermission() override;
  void Start() override;
  void Stop() override;
  bool Scanning() const override { return scanning_; }
  std::optional<std::string> TakeDecoded() override;
  void UsePicture(const std::string& path) override;

  QObject* PreviewFrames() const { return preview_.get(); }
  /// How often the permission was asked for; what the desktop answers to it.
  int PermissionRequests() const { return permissionRequests_; }
  void SetCameraAllowed(bool allowed) { options_.cameraAllowed = allowed; }

 private:
  void ScanPicture();
  void CameraFrame(const QVideoFrame& frame);
  void Decoded(std::string text);

  QrScannerOptions options_;
  std::unique_ptr<PictureFeed> preview_;
  std::string picturePath_;
  std::optional<std::string> decoded_;
  bool scanning_ = false;
  bool permissionAsked_ = false;
  int permissionRequests_ = 0;
  int cameraFrames_ = 0;
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QMediaCaptureSession> session_;
  std::unique_ptr<QVideoSink> sink_;
};

}  // namespace corvane
