#include "accounts/photo_crop.h"

#include "accounts/profile_photo.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvane {

// ---- The frame ----

void CropFrame::Reset(PictureSize picture) {
  picture_ = picture;
  zoom_ = kMinZoom;
  centre_ = {static_cast<float>(picture.width) / 2, static_cast<float>(picture.height) / 2};
}

float CropFrame::Side() const {
  return static_cast<float>(std::min(picture_.width, picture_.height)) / zoom_;
}

void CropFrame::Clamp() {
  const float half = Side() / 2;
  centre_.x = std::clamp(centre_.x, half, static_cast<float>(picture_.width) - half);
  centre_.y = std::clamp(centre_.y, half, static_cast<float>(picture_.height) - half);
}

void CropFrame::Pan(Vec2 byFrames) {
  // The picture follows the finger: the frame's centre moves the other way over it.
  centre_.x -= byFrames.x * Side();
  centre_.y += byFrames.y * Side();
  Clamp();
}

void CropFrame::SetZoom(float zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  Clamp();
}

CropSquare CropFrame::Square() const {
  const int side = std::max(1, static_cast<int>(std::lround(Side())));
  const int x = static_cast<int>(std::lround(centre_.x - static_cast<float>(side) / 2));
  const int y = static_cast<int>(std::lround(centre_.y - static_cast<float>(side) / 2));
  return {std::clamp(x, 0, std::max(0, picture_.width - side)),
          std::clamp(y, 0, std::max(0, picture_.height - side)), side};
}

DragArea::Placement CropFrame::Placement() const {
  const float side = Side();
  if (side <= 0) return {};
  return {0.5f - centre_.x / side, 0.5f - centre_.y / side, static_cast<float>(picture_.width) / side,
          static_cast<float>(picture_.height) / side};
}

// ---- The screen ----

namespace {
constexpr float kZoomPerSliderStep = 0.25f;
constexpr const char* kCutFailed = "This photo could not be used. Please choose another one.";
constexpr const char* kNoPhotoTitle = "No photo to crop yet";
constexpr const char* kNoPhotoText =
    "Choose one of your photos first, then place your face in the circle here.";
}  // namespace

void CropScreenController::Awake() {
  SetLayout("accounts/Crop");
  croppedImageHolder = &Widgets().Add<Image>("croppedImageHolder");
  cropFrame = &Widgets().Add<DragArea>("cropFrame");
  cropFrame->Dragged.Subscribe([this](Vec2, Vec2 delta) {
    frame_.Pan(delta);
    ShowFrame();
  });
  zoomSlider = &Widgets().Add<Slider>("zoomSlider");
  zoomSlider->SetRange(CropFrame::kMinZoom, CropFrame::kMaxZoom);
  zoomSlider->SetValue(CropFrame::kMinZoom);
  zoomSlider->ValueChanged.Subscribe([this](float zoom) {
    frame_.SetZoom(zoom);
    ShowFrame();
  });
  AddText("hintText", "Drag to place your face in the circle. Pinch or slide to zoom.");
  loadingText = &AddText("loadingText", "Loading your photo…");
  noPhotoTitle = &AddText("noPhotoTitle", kNoPhotoTitle);
  noPhotoText = &AddText("noPhotoText", kNoPhotoText);
  noPhotoTitle->SetVisible(false);
  noPhotoText->SetVisible(false);
  DoneButton = &AddButton("DoneButton", "Use photo", [this] { UseSelected(); });
  CancelButton = &AddButton("CancelButton", "Cancel", [this] { CancelSelected(); });
  AddButton("ZoomOutButton", "Zoom out",
            [this] { zoomSlider->SetValue(zoomSlider->Value() - kZoomPerSliderStep); });
  AddButton("ZoomInButton", "Zoom in",
            [this] { zoomSlider->SetValue(zoomSlider->Value() + kZoomPerSliderStep); });
  for (Widget* w : std::initializer_list<Widget*>{croppedImageHolder, cropFrame, zoomSlider, DoneButton})
    w->SetVisible(false);
}

void CropScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  if (const auto* address = std::any_cast<std::string>(&arguments)) url = *address;
  // A second opening while the photo is on its way or in the frame starts nothing.
  if (cropping_) return;
  // Opened without a photo (not from the picker): there is nothing to fetch, and the screen says so
  // rather than asking the network for nothing and failing.
  const bool photo = !url.empty();
  loadingText->SetVisible(photo);
  noPhotoTitle->SetVisible(!photo);
  noPhotoText->SetVisible(!photo);
  if (photo) StartTask(TakeScreenshotAndCrop());
}

Task CropScreenController::TakeScreenshotAndCrop() {
  // No locals live across the waits: the state is the screen's own.
  cropping_ = true;
  co_await NextFrame();
  StartDownload();
  co_await Until([this] { return download_.has_value(); });
  Opened();
}

void CropScreenController::StartDownload() {
  download_.reset();
  auto* http = GetEngine().GetService<HttpPort>();
  if (!http) {
    download_ = HttpResponse{};  // no network at all: a failed download
    return;
  }
  Handle<CropScreenController> self = GetHandle<CropScreenController>();
  http->Send(HttpRequest{"GET", url, {}, {}, 30}, [self](const HttpResponse& r) {
    if (self) self->download_ = r;
  });
}

void CropScreenController::Opened() {
  auto* images = GetEngine().GetService<ImagePort>();
  auto* files = GetEngine().GetService<FilePort>();
  std::optional<PictureSize> size;
  if (download_ && download_->Ok() && images) size = images->Measure(download_->body);
  if (!size || size->width <= 0 || size->height <= 0) {
    // Nothing usable came: no junk picture may become the profile photo.
    download_.reset();
    cropping_ = false;
    ShowError(texts::kNetworkError);
    Dismiss();
    return;
  }
  picture_ = std::move(download_->body);
  download_.reset();
  // Each photo gets a file of its own, so that the layout never shows an earlier one from its cache.
  std::string path = fmt::format("cache/crop/{:x}.img", std::hash<std::string>{}(url));
  if (files && files->Write(path, *picture_)) croppedImageHolder->SetSource("file:" + path);
  frame_.Reset(*size);
  zoomSlider->SetValue(CropFrame::kMinZoom);
  loadingText->SetVisible(false);
  for (Widget* w : std::initializer_list<Widget*>{croppedImageHolder, cropFrame, zoomSlider, DoneButton})
    w->SetVisible(true);
  ShowFrame();
}

void CropScreenController::ShowFrame() { cropFrame->SetContent(frame_.Placement()); }

void CropScreenController::UseSelected() {
  auto* images = GetEngine().GetService<ImagePort>();
  if (!picture_ || !images) return;
  std::string png = images->CropOval(*picture_, frame_.Square());
  if (png.empty()) {
    LogWarning("the photo could not be cut");
    ShowError(kCutFailed);
    return;
  }
  Confirmed(png);
}

void CropScreenController::CancelSelected() {
  cropping_ = false;
  picture_.reset();
  Dismiss();  // back to the photos, unchanged
}

void CropScreenController::Confirmed(const std::string& png) {
  cropping_ = false;
  picture_.reset();
  // The picker and this screen leave the stack, so Back from the settings cannot reopen the cropper;
  // the settings screen below takes the photo when it is built again, and uploads it once.
  profile_photo::HandOver(png);
  auto& navigator = Navigator();
  navigator.DismissLatestScreen();
  if (auto* top = navigator.TopScreen(); top && top->GetScreenType() == GameScreen::FBImages)
    navigator.DismissLatestScreen();
}

}  // namespace corvane
