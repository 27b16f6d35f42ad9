#pragma once

#include "accounts/account_screen.h"
#include "engine/ports/http.h"
#include "engine/ports/image.h"

#include <optional>
#include <string>

namespace corvane {

/// The square that the crop screen cuts out of a picture, as the user moves and zooms it in a square
/// frame. At zoom 1 the picture's shorter side fills the frame; the picture always covers the whole
/// frame, so the cut never leaves it.
class CropFrame {
 public:
  static constexpr float kMinZoom = 1, kMaxZoom = 4;

  /// A new picture, centred at zoom 1.
  void Reset(PictureSize picture);
  /// Moves the picture with a drag, in frame widths with y up.
  void Pan(Vec2 byFrames);
  /// Zooms about the frame's centre.
  void SetZoom(float zoom);
  float Zoom() const { return zoom_; }
  /// The part of the picture inside the frame, in the picture's pixels.
  CropSquare Square() const;
  /// Where the whole picture lies on the frame, in frame widths from its top left corner.
  DragArea::Placement Placement() const;

 private:
  float Side() const;
  void Clamp();

  PictureSize picture_;
  Vec2 centre_{0, 0};  // the frame's centre in picture pixels, y down
  float zoom_ = kMinZoom;
};

/// Downloads the chosen photo and lets the user cut a round part of it: drag to move, zoom with the
/// slider or a pinch. "Use photo" hands the cut to the settings screen, which shows and uploads it
/// once; Cancel goes back to the photos.
class CropScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::FBCrop; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  const std::string& Url() const { return url; }
  const CropFrame& Frame() const { return frame_; }
  /// The picture is in and the frame takes drags.
  bool Ready() const { return picture_.has_value(); }

  void UseSelected();
  void CancelSelected();

 private:
  Task TakeScreenshotAndCrop();
  void StartDownload();
  void Opened();
  void ShowFrame();
  void Confirmed(const std::string& png);

  std::string url;
  DragArea* cropFrame = nullptr;
  Image* croppedImageHolder = nullptr;
  Slider* zoomSlider = nullptr;
  Text* loadingText = nullptr;
  /// What the screen says when it was opened without a photo.
  Text *noPhotoTitle = nullptr, *noPhotoText = nullptr;
  Button *DoneButton = nullptr, *CancelButton = nullptr;
  CropFrame frame_;
  std::optional<HttpResponse> download_;
  std::optional<std::string> picture_;
  bool cropping_ = false;
};

}  // namespace corvane
