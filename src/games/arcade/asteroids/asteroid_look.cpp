/*
 * Animates the scenery, scaling motion by the frame time so that speed does not depend on the
 * frame rate. The pieces keep their own clocks and touch no score; the banner alone waits for a
 * call, Show, to start its clock.
 */
#include "games/arcade/asteroids/asteroid_look.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace corvane {

void CASpin::Update() {
  GetObject().GetTransform().Rotate({0, 0, degreesPerSecond * GetEngine().DeltaTime()});
}

void CAStarDrift::Update() {
  const float dx = -speed * GetEngine().DeltaTime();
  for (Object* star : GetObject().GetTransform().Children()) {
    Vec3 p = star->GetTransform().LocalPosition();
    p.x += dx;
    // Adding the full width, not setting the far edge, keeps the overshoot: with halfWidth 11,
    // -11.02 becomes 10.98 and the stars hold their spacing.
    if (p.x < -halfWidth) p.x += halfWidth * 2;
    star->GetTransform().SetLocalPosition(p);
  }
}

void CAShootingStar::Update() {
  const float dt = GetEngine().DeltaTime();
  auto* line = GetObject().Get<LineRenderer>();
  if (!line) return;
  if (t_ < 0) {
    wait_ -= dt;
    line->color.a = 0;
    if (wait_ > 0) return;
    Random& random = GetEngine().GetLookRandom();
    from_ = {random.Range(-4.0f, 10.0f), random.Range(2.0f, 4.5f), 7};
    velocity_ = {-random.Range(9.0f, 14.0f), -random.Range(2.0f, 4.0f), 0};
    t_ = 0;
  }
  t_ += dt;
  const Vec3 head = from_ + velocity_ * t_;
  line->points = {head - velocity_ * 0.08f, head};
  line->color.a = std::max(0.0f, 0.8f - t_ * 0.8f);
  if (t_ > 1) {
    t_ = -1;
    wait_ = GetEngine().GetLookRandom().Range(4.0f, 9.0f);
  }
}

void CALevelBanner::Show(int level) {
  if (auto* text = GetObject().Get<WorldText>()) {
    text->text = "LEVEL " + std::to_string(level);
    text->passing = true;
  }
  t_ = 1.6f;
}

void CALevelBanner::Update() {
  auto* text = GetObject().Get<WorldText>();
  if (!text) return;
  t_ = std::max(0.0f, t_ - GetEngine().DeltaTime());
  // t_ starts at 1.6, so the words stay solid for 1.1 s and fade over the last half second.
  text->color.a = std::min(1.0f, t_ * 2);
  text->outline.a = text->color.a * 0.6f;
}

}  // namespace corvane
