#include "minigame/hud_band.h"

#include "core/corvane_helper.h"
#include "engine/ports/display.h"
#include "engine/render/bounds.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace corvane::hud_band {

float Pixels(const Engine& engine) {
  float safeTop = 0;
  if (const auto* display = engine.GetService<DisplayPort>()) safeTop = display->SafeInsets().top;
  return safeTop + kRowPixels;
}

float PlayTop(const Engine& engine) {
  const Vec2 size = engine.Input().screenSize;
  // Screen heights count up from the bottom edge.
  return CorvaneHelper::GetWorldPosition(engine, size.x / 2, size.y - Pixels(engine)).y;
}

float FitUnder(const Engine& engine, Camera& camera, float playHalfHeight, float playCentreY) {
  const float height = engine.Input().screenSize.y;
  // The play keeps at least half the screen, whatever the safe area.
  const float playPart = height > 0 ? std::clamp(1 - Pixels(engine) / height, 0.5f, 1.0f) : 1.0f;
  camera.orthographicSize = playHalfHeight / playPart;
  Transform& t = camera.GetTransform();
  const Vec3 at = t.Position();
  t.SetPosition({at.x, playCentreY + camera.orthographicSize - playHalfHeight, at.z});
  return camera.orthographicSize;
}

bool Reaches(const Engine& engine, const Bounds& box) {
  const Camera* camera = CorvaneHelper::GetCamera(engine);
  if (!camera) return false;
  const Vec2 size = engine.Input().screenSize;
  const float bandBottom = size.y - Pixels(engine);
  float highest = -1e9f, left = 1e9f, right = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                 corner & 4 ? box.max.z : box.min.z};
    const Vec3 s = camera->WorldToScreen(p, size);
    if (s.z <= 0) continue;  // behind the camera
    highest = std::max(highest, s.y);
    left = std::min(left, s.x);
    right = std::max(right, s.x);
  }
  return highest > bandBottom &&
         ((right > 0 && left < kCornerPixels) || (right > size.x - kCornerPixels && left < size.x));
}

bool Reaches(const Engine& engine, const Object& object) {
  const std::optional<Bounds> drawn = DrawnBounds(object);
  return drawn && Reaches(engine, *drawn);
}

}  // namespace corvane::hud_band

namespace corvane {

void HudBandCover::LateUpdate() {
  auto* camera = GetObject().Get<Camera>();
  const Vec2 screen = GetEngine().Input().screenSize;
  if (!camera || screen.y <= 0 ||
      (screen == screen_ && camera->orthographicSize == size_ && colour == painted_ && chipPixels == reach_))
    return;
  screen_ = screen;
  size_ = camera->orthographicSize;
  painted_ = colour;
  reach_ = chipPixels;
  // Solid under the rows, and fading out over the band's lowest part, all inside the band.
  static constexpr float kAlphas[] = {1, 0.8f, 0.55f, 0.3f, 0.12f};
  static constexpr float kSolidPart = 0.85f;
  constexpr int kFades = static_cast<int>(std::size(kAlphas)) - 1;
  if (strips_.empty())
    for (size_t i = 0; i < std::size(kAlphas); ++i) {
      Object& strip = GetScene().Create("HudBandCover", &GetObject());
      auto& sprite = strip.Add<SpriteRenderer>();
      sprite.sortingOrder = kSortingOrder;
      strips_.push_back(&strip);
    }
  const float unitsPerPixel = 2 * size_ / screen.y;
  const float band = (hud_band::Pixels(GetEngine()) + std::max(0.0f, chipPixels)) * unitsPerPixel;
  const float width = screen.x * unitsPerPixel + 1;
  const float fade = band * (1 - kSolidPart) / kFades;
  const float solid = band * kSolidPart;
  for (size_t i = 0; i < strips_.size(); ++i) {
    auto* sprite = strips_[i]->Get<SpriteRenderer>();
    sprite->tint = colour.WithAlpha(colour.a * kAlphas[i]);
    // The strip's lower edge, from the screen's top; the solid one spans the top of the band.
    const float height = i == 0 ? solid : fade;
    const float top = i == 0 ? 0 : solid + fade * static_cast<float>(i - 1);
    sprite->size = {width, height};
    // In front of the world, at the camera's centre line, counted from the top of the view.
    strips_[i]->GetTransform().SetLocalPosition({0, size_ - top - height / 2, 1});
  }
}

void HudBandFit::LateUpdate() {
  const Vec2 size = GetEngine().Input().screenSize;
  if (size == fitted_ || size.x < size.y) return;  // the game is played turned; wait for it
  fitted_ = size;
  auto* camera = GetObject().Get<Camera>();
  if (!camera) return;
  const float grow = hud_band::FitUnder(GetEngine(), *camera, playHalfHeight, playCentreY) / playHalfHeight;
  if (!backdrop) return;
  const Vec3 at = backdrop->GetTransform().Position();
  backdrop->GetTransform().SetPosition({at.x, pivotY * (1 - grow), at.z});
  backdrop->GetTransform().SetLocalScale({grow, grow, 1});
}

void HudBandView::LateUpdate() {
  auto* camera = GetObject().Get<Camera>();
  const Vec2 screen = GetEngine().Input().screenSize;
  if (!camera || screen.y <= 0 || (screen == screen_ && fieldOfView == fitted_)) return;
  screen_ = screen;
  fitted_ = fieldOfView;
  // The share of the screen's half-height, from the middle up, that the band leaves to the play.
  const float open = std::clamp(1 - 2 * hud_band::Pixels(GetEngine()) / screen.y, 0.0f, 1.0f);
  const float half = glm::radians(fieldOfView / 2);
  // With the field widened to 2 w and the camera tilted up by w - half, the view's lower edge stays;
  // the widening that brings its upper edge down to the band's edge is found by halving.
  auto overshoot = [&](float w) { return (w - half) + std::atan(open * std::tan(w)) - half; };
  float low = half, high = glm::radians(80.0f);
  for (int i = 0; i < 32; ++i) {
    const float mid = (low + high) / 2;
    (overshoot(mid) < 0 ? low : high) = mid;
  }
  camera->fieldOfView = glm::degrees(2 * low);
  Transform& t = camera->GetTransform();
  const Vec3 euler = t.LocalEuler();
  t.SetLocalEuler({-glm::degrees(low - half), euler.y, euler.z});
}

}  // namespace corvane
