#include "games/arcade/asteroids/asteroid_look.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace corvane {

Object& ca_look::Shape(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order,
                       float radius) {
  Object& child = parent.GetScene().Create(std::move(name), &parent);
  child.GetTransform().SetLocalPosition(local);
  auto& sprite = child.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.tint = tint;
  sprite.sortingOrder = order;
  sprite.cornerRadius = radius;
  return child;
}

void CASpin::Update() {
  GetObject().GetTransform().Rotate({0, 0, degreesPerSecond * GetEngine().DeltaTime()});
}

void CAStarDrift::Update() {
  const float dx = -speed * GetEngine().DeltaTime();
  for (Object* star : GetObject().GetTransform().Children()) {
    Vec3 p = star->GetTransform().LocalPosition();
    p.x += dx;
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
    Random& random = random_;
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
    wait_ = random_.Range(4.0f, 9.0f);
  }
}

void CACameraShake::Shake(float strength, float seconds) {
  strength_ = strength;
  left_ = total_ = seconds;
}

void CACameraShake::LateUpdate() {
  Transform& t = GetObject().GetTransform();
  if (!hasBase_) base_ = t.Position(), hasBase_ = true;
  if (left_ <= 0) return;
  left_ -= GetEngine().DeltaTime();
  const float k = std::max(0.0f, left_ / total_) * strength_;
  Random& random = random_;
  t.SetPosition(left_ > 0 ? base_ + Vec3{random.Range(-k, k), random.Range(-k, k), 0} : base_);
}

void CALevelBanner::Show(int level) {
  if (auto* text = GetObject().Get<WorldText>()) text->text = "LEVEL " + std::to_string(level);
  t_ = 1.6f;
}

void CALevelBanner::Update() {
  auto* text = GetObject().Get<WorldText>();
  if (!text) return;
  t_ = std::max(0.0f, t_ - GetEngine().DeltaTime());
  text->color.a = std::min(1.0f, t_ * 2);
  text->outline.a = text->color.a * 0.6f;
}

}  // namespace corvane
