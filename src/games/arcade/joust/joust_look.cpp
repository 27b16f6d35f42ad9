#include "games/arcade/joust/joust_look.h"

#include "core/corvane_helper.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "minigame/hud_band.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane {

void JoustBlink::Update() {
  const bool on = std::fmod(GetEngine().Time() * hertz, 1.0) < 0.6;
  for (Object* child : GetObject().GetTransform().Children()) child->SetActive(on);
}

void JoustRecoveryPrompt::Update() {
  const bool on = pointer && pointer->ActiveSelf();
  for (Object* child : GetObject().GetTransform().Children())
    if (child->ActiveSelf() != on) child->SetActive(on);
}

void JoustArenaBanner::Show(int arena) {
  static constexpr const char* kNames[3] = {"EMBER CRAGS", "MOON CLIFFS", "AURORA ICE"};
  Show(kNames[std::clamp(arena, 0, 2)]);
}

void JoustArenaBanner::Show(std::string words, float seconds) {
  name_ = std::move(words);
  left_ = seconds;
  total_ = seconds;
}

void JoustArenaBanner::Update() {
  auto* text = GetObject().Get<WorldText>();
  if (!text) return;
  left_ = std::max(0.0f, left_ - GetEngine().DeltaTime());
  // A label is drawn only while it has words; it pops in and stays still, since each change of its
  // colour would draw it again.
  text->text = left_ > 0 ? name_ : std::string();
  text->passing = true;
  const float s = 1 + 0.25f * std::max(0.0f, 1 - (total_ - left_) * 5);
  GetObject().GetTransform().SetLocalScale({s, s, 1});
}

void JoustHeartsAnchor::Start() {
  const Vec3 corner = CorvaneHelper::GetWorldPosition(GetEngine(), 0, 0);
  Transform& t = GetObject().GetTransform();
  t.SetPosition({corner.x + 0.7f, corner.y + 0.8f, t.Position().z});
}

namespace {
constexpr float kHalfHeight = 5, kMinHalfWidth = 9.6f;
}

void FitJoustView(Engine& engine) {
  Camera* camera = CorvaneHelper::GetCamera(engine);
  if (!camera) return;
  const float aspect = std::max(camera->Aspect(engine.Input().screenSize), 0.1f);
  // The arena fills the screen under the HUD's band, and the sky goes on behind the band.
  hud_band::FitUnder(engine, *camera, std::max(kHalfHeight, kMinHalfWidth / aspect));
}

void JoustFitToView::Start() {
  const Engine& engine = GetEngine();
  const Vec2 screen = engine.Input().screenSize;
  const float bottom = CorvaneHelper::GetWorldPosition(engine, 0, 0).y;
  const float top = CorvaneHelper::GetWorldPosition(engine, screen.x, screen.y).y;
  Transform& t = GetObject().GetTransform();
  if (followFloor) t.SetPosition({t.Position().x, bottom + 2 - floorOffset, t.Position().z});
  // Grown evenly, so that the moon stays round.
  if (stretch) stretch->size *= std::max(1.0f, (top - bottom + 0.4f) / stretch->size.y);
}

}  // namespace corvane
