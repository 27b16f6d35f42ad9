#pragma once

#include <optional>
#include <string>

namespace corvane {

/// The phone's camera as a QR-code reader: the camera permission, a preview that the layouts show, and a
/// decoder that hands over the text of the first code it reads. A phone reads the camera's pictures; a
/// desktop and the tests read a picture file handed in with `UsePicture`.
class QrScannerPort {
 public:
  virtual ~QrScannerPort() = default;

  /// Whether the app may use the camera ("android.permission.CAMERA" on a phone).
  virtual bool HasCameraPermission() const = 0;
  /// Asks the system for the permission; the answer comes later, to `HasCameraPermission`.
  virtual void RequestCameraPermission() = 0;

  /// Starts the preview and the decoding; a scan that is already running goes on.
  virtual void Start() = 0;
  /// Stops the preview and the decoding, and forgets a text not yet taken.
  virtual void Stop() = 0;
  virtual bool Scanning() const = 0;
  /// The text of the code read since the last call, once; a scan ends with it (the decoding stops).
  virtual std::optional<std::string> TakeDecoded() = 0;

  /// The picture the desktop's camera sees from now on ("" for none): its code is read at the next
  /// start, or at once while a scan runs.
  virtual void UsePicture(const std::string& path) = 0;
};

}  // namespace corvane
