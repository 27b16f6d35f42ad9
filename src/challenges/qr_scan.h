#pragma once

#include "engine/base/event.h"
#include "engine/ui/panel.h"

#include <string>

namespace corvane {

class QrScannerPort;

/// The camera's QR-code reader in the scan overlay: starts the camera with the overlay, hands the text
/// of the first code read to `ScanFinished` on an engine frame, and stops with the overlay.
class QrCodeScanner : public Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Stop();
  bool CameraAllowed() const;

  Event<const std::string&> ScanFinished;

 private:
  QrScannerPort* Port() const;
};

/// The scan overlay "QRcodeScan" over the join screen: the camera's picture with a frame to aim at and
/// a Cancel button. A code read fills the join screen's field; nothing is joined until Join.
class QRScanController : public UiPanel {
 public:
  static constexpr std::string_view kObjectName = "QRcodeScan";

  /// Lays the overlay over everything of the scene and starts scanning.
  static QRScanController& Load(Object& anywhereInScene);

  void Awake() override;
  void Start() override;
  void getResult(const std::string& text);
  void CancelScanning();

 private:
  void Unload();
  QrCodeScanner* scanner_ = nullptr;
  Widget* CameraRefusedPanel = nullptr;
  Widget* ViewFinder = nullptr;
};

}  // namespace corvane
