/*
 * Puts a scan overlay over the scene and brings back the text of a code. Load builds one object
 * holding a scanner and its panel; the scanner polls the camera port in Update and raises
 * ScanFinished, which the panel turns into a call on the join screen. Both ways out, a result and
 * a cancel, stop the scanner first and leave the removal of the overlay to the join screen, or to
 * Unload when there is none.
 */
#include "challenges/qr_scan.h"

#include "accounts/account_settings.h"
#include "challenges/invite_join.h"
#include "core/screen.h"
#include "engine/ports/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace corvane {

// ---- Scanner
// ------------------------------------------------------------------------------------------------

QrScannerPort* QrCodeScanner::Port() const { return GetEngine().GetService<QrScannerPort>(); }

bool QrCodeScanner::CameraAllowed() const {
  QrScannerPort* port = Port();
  return port && port->HasCameraPermission();
}

void QrCodeScanner::Start() {
  if (QrScannerPort* port = Port()) port->Start();
}

void QrCodeScanner::Update() {
  QrScannerPort* port = Port();
  if (!port || !port->Scanning()) return;
  // An empty optional means nothing has been read yet, and the next frame asks again.
  if (std::optional<std::string> text = port->TakeDecoded()) ScanFinished(*text);
}

void QrCodeScanner::Stop() {
  if (QrScannerPort* port = Port()) port->Stop();
}

// Covers an overlay destroyed without a result or a cancel; after either of those the port gets
// Stop a second time.
void QrCodeScanner::OnDestroy() { Stop(); }

// ---- Overlay
// ------------------------------------------------------------------------------------------------

QRScanController& QRScanController::Load(Object& anywhereInScene) {
  Scene& scene = anywhereInScene.GetScene();
  Object* overlay = scene.Find(UIConstants::UIRootOverlayComponentName);
  if (!overlay) overlay = &scene.Create(std::string(UIConstants::UIRootOverlayComponentName));
  Object& object = scene.Create(std::string(kObjectName));
  object.SetParent(overlay, false);
  // Added before the controller, whose Awake looks the scanner up on this same object.
  object.Add<QrCodeScanner>();
  return object.Add<QRScanController>();
}

void QRScanController::Awake() {
  SetLayout("challenges/QRScan");
  blocksInput = true;
  scanner_ = GetObject().Get<QrCodeScanner>();
  auto& cancel = Widgets().Add<Button>("CancelButton");
  cancel.SetText("Cancel");
  cancel.Clicked.Subscribe([this] { CancelScanning(); });
  Widgets().Add<Text>("ScanHint").SetText("Hold the phone over the challenge's QR code.");
  ViewFinder = &Widgets().Add<Widget>("ViewFinder");
  CameraRefusedPanel = &Widgets().Add<Widget>("CameraRefusedPanel");
  Widgets()
      .Add<Text>("CameraRefusedText")
      .SetText("Corvane may not use the camera. Allow it in the phone's settings, or type the code.");
}

void QRScanController::Start() {
  // Read once: a permission granted while the overlay is open does not swap the two panels. A
  // missing scanner or port counts as refused.
  const bool allowed = scanner_ && scanner_->CameraAllowed();
  CameraRefusedPanel->SetVisible(!allowed);
  ViewFinder->SetVisible(allowed);
  if (scanner_) scanner_->ScanFinished.Subscribe([this](const std::string& text) { getResult(text); });
}

void QRScanController::getResult(const std::string& text) {
  if (scanner_) scanner_->Stop();
  // The join screen destroys this overlay during the call, so no work on it may follow here.
  if (auto* join = GetEngine().FindComponent<JoinChallengeScreenController>())
    return join->UnloadQRCodeScene(text);
  Unload();
}

void QRScanController::CancelScanning() {
  if (scanner_) scanner_->Stop();
  if (auto* join = GetEngine().FindComponent<JoinChallengeScreenController>()) return join->CancelScan();
  Unload();
}

void QRScanController::Unload() {
  // Without its join screen the overlay still goes, and gives the menu its footer back.
  GetObject().Destroy();
  if (auto* hooks = GetEngine().GetService<AccountHooks>(); hooks && hooks->setFooterShown)
    hooks->setFooterShown(true);
}

}  // namespace corvane
