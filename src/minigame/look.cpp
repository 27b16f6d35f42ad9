/*
 * Builds flat sprites and world texts, and moves them with small components that run on the
 * frame's time. The free functions build on one another: Glow goes through Shape and Shape through
 * Paint, while Rising makes its text with Words and then adds the motion. SparkBurst and GlowFlash
 * create an object of their own and destroy it when their time is up. Pop and CameraShake work on
 * an object that stays, so they remember its scale or position and bring it back to that.
 */
#include "minigame/look.h"

#include "engine/effects/particles.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace look {

SpriteRenderer& Paint(Object& object, Vec2 size, Color tint, int order, float radius) {
  auto& sprite = object.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.tint = tint;
  sprite.sortingOrder = order;
  sprite.cornerRadius = radius;
  return sprite;
}

Object& Shape(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order, float radius) {
  Object& child = parent.GetScene().Create(std::move(name), &parent);
  child.GetTransform().SetLocalPosition(local);
  Paint(child, size, tint, order, radius);
  return child;
}

Object& Glow(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order, float radius) {
  Object& glow = Shape(parent, std::move(name), local, size, tint, order, radius);
  glow.Get<SpriteRenderer>()->texture = std::string(kSoftDotTexture);
  return glow;
}

namespace {
WorldText& Write(Object& object, std::string text, float size, Color color, int order) {
  auto& words = object.Add<WorldText>();
  words.text = std::move(text);
  words.size = size;
  words.color = color;
  words.sortingOrder = order;
  return words;
}
}  // namespace

WorldText& Words(Object& parent, std::string name, Vec3 local, std::string text, float size, Color color,
                 int order) {
  Object& child = parent.GetScene().Create(std::move(name), &parent);
  child.GetTransform().SetLocalPosition(local);
  return Write(child, std::move(text), size, color, order);
}

WorldText& Words(Scene& scene, std::string name, Vec3 at, std::string text, float size, Color color,
                 int order) {
  Object& object = scene.Create(std::move(name));
  object.GetTransform().SetPosition(at);
  return Write(object, std::move(text), size, color, order);
}

namespace {
// Both Rising functions make the words empty; the text goes in through FloatingText::Show, after
// the speed and lifetime are set.
WorldText& SetRising(WorldText& words, std::string text, const Rise& rise) {
  words.faceCamera = rise.faceCamera;
  words.outline = rise.outline;
  auto& floating = words.GetObject().Add<FloatingText>();
  floating.riseSpeed = rise.speed;
  floating.lifetime = rise.lifetime;
  floating.Show(std::move(text));
  return words;
}
}  // namespace

WorldText& Rising(Scene& scene, std::string name, Vec3 at, std::string text, const Rise& rise, int order) {
  return SetRising(Words(scene, std::move(name), at, "", rise.size, rise.color, order), std::move(text),
                   rise);
}

WorldText& Rising(Object& parent, std::string name, Vec3 local, std::string text, const Rise& rise,
                  int order) {
  return SetRising(Words(parent, std::move(name), local, "", rise.size, rise.color, order), std::move(text),
                   rise);
}

}  // namespace look

void Bob::Update() {
  Transform& t = GetTransform();
  // The resting place is taken on the first update rather than when the component is added, so the
  // object can still be placed after that. Later changes to its local position are overwritten,
  // because each frame starts from base_.
  if (!started_) {
    base_ = t.LocalPosition();
    started_ = true;
  }
  // The speed is in radians a second: at 3, one bob takes about 2.1 seconds.
  const float time = static_cast<float>(GetEngine().Time()) * speed + phase;
  t.SetLocalPosition(base_ + Vec3{0, std::sin(time) * amplitude, 0});
}

void Firefly::Update() {
  const float dt = GetEngine().DeltaTime();
  Random& random = GetEngine().GetLookRandom();
  velocity_ += Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} * (dt * 1.5f);
  // Caps the wandering at 0.6 units a second. The length test also keeps a zero velocity away from
  // normalize, which would divide by zero.
  velocity_ = glm::length(velocity_) > 0.6f ? glm::normalize(velocity_) * 0.6f : velocity_;
  Transform& t = GetTransform();
  Vec3 p = t.LocalPosition() + Vec3{velocity_, 0} * dt;
  // The area holds half extents around the parent's origin, so 12 allows -12 to 12. The velocity
  // turns back at an edge and the clamp below puts the dot on it, so the next step does not start
  // from outside.
  if (std::fabs(p.x) > area.x) velocity_.x = -velocity_.x;
  if (std::fabs(p.y) > area.y) velocity_.y = -velocity_.y;
  p.x = math::Clamp(p.x, -area.x, area.x);
  p.y = math::Clamp(p.y, -area.y, area.y);
  t.SetLocalPosition(p);
  t_ += dt;
  // The alpha swings between 0.05 and 0.65. The object's id shifts the phase, so that fireflies do
  // not all pulse together.
  if (auto* sprite = GetObject().Get<SpriteRenderer>())
    sprite->tint.a = 0.35f + 0.3f * std::sin(t_ * 2.3f + static_cast<float>(GetObject().Id()));
}

SparkBurst& SparkBurst::Spawn(Scene& scene, Vec3 at, const std::vector<Color>& colors, int count, float speed,
                              const SparkStyle& style) {
  Object& root = scene.Create("Burst");
  root.GetTransform().SetPosition(at);
  auto& burst = root.Add<SparkBurst>();
  burst.style_ = style;
  Random& random = scene.GetEngine().GetLookRandom();
  // Without colours no spark is made, which also keeps the modulo below from dividing by zero; the
  // empty burst still lives out its time. Two colours and five sparks give a, b, a, b, a.
  for (int i = 0; i < count && !colors.empty(); ++i) {
    const float angle = random.Range(0.0f, 2 * math::kPi);
    // With a speed of 4 and slowest at 0.5, pieces start at 2 to 4 units a second, before the lift
    // is added.
    const float s = speed * random.Range(style.slowest, 1.0f);
    Vec2 size{random.Range(style.smallest.x, style.largest.x), 0};
    size.y = style.square ? size.x : random.Range(style.smallest.y, style.largest.y);
    Vec3 from{0, 0, -0.1f};
    if (style.scatter.x > 0) from.x = random.Range(-style.scatter.x, style.scatter.x);
    if (style.scatter.y > 0) from.y = random.Range(-style.scatter.y, style.scatter.y);
    // A negative corner takes half the shorter side: a piece of 0.2 by 0.2 gets a radius of 0.1
    // and is a circle.
    Object& spark = look::Shape(root, "Spark", from, size, colors[static_cast<size_t>(i) % colors.size()],
                                style.order, style.corner < 0 ? std::min(size.x, size.y) / 2 : style.corner);
    if (style.tumble) spark.GetTransform().SetLocalEuler({0, 0, random.Range(0.0f, 180.0f)});
    burst.sparks_.push_back({&spark,
                             {std::cos(angle) * s, std::sin(angle) * s + style.lift, 0},
                             random.Range(-style.spin, style.spin)});
  }
  return burst;
}

void SparkBurst::Update() {
  const float dt = GetEngine().DeltaTime();
  age_ += dt;
  const float fade = 1 - static_cast<float>(age_ / style_.life);
  for (Spark& spark : sparks_) {
    // The floor at zero matters on a long frame: with a drag of 2.5 and a step of 0.5 seconds the
    // factor would be -0.25 and throw the piece backwards.
    spark.velocity *= std::max(0.0f, 1 - style_.drag * dt);
    spark.velocity.y -= style_.gravity * dt;
    Transform& t = spark.object->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + spark.velocity * dt);
    t.Rotate({0, 0, spark.spin * dt});
    if (auto* sprite = spark.object->Get<SpriteRenderer>()) sprite->tint.a = math::Clamp01(fade);
  }
  if (age_ >= style_.life) GetObject().Destroy();
}

GlowFlash& GlowFlash::Spawn(Scene& scene, Vec3 at, Color color, float from, float to, float seconds,
                            std::string texture, int order) {
  Object& o = scene.Create("Flash");
  o.GetTransform().SetPosition(at);
  auto& flash = o.Add<GlowFlash>();
  flash.sprite_ = &look::Paint(o, {from, from}, color, order);
  flash.sprite_->texture = std::move(texture);
  flash.from_ = from;
  flash.to_ = to;
  flash.seconds_ = seconds;
  flash.alpha_ = color.a;
  return flash;
}

void GlowFlash::Update() {
  t_ += GetEngine().DeltaTime();
  const float k = math::Clamp01(t_ / seconds_);
  // Eases out: half way through the time the glow is three quarters of the way to its final size,
  // while its alpha has dropped to half.
  const float size = math::Lerp(from_, to_, 1 - (1 - k) * (1 - k));
  sprite_->size = {size, size};
  sprite_->tint.a = alpha_ * (1 - k);
  if (k >= 1) GetObject().Destroy();
}

// The base scale is read only when the component is first added. A pop that restarts in mid-swell
// therefore does not take the swollen scale for the resting one, and repeated hits do not make the
// object grow.
void Pop::On(Object& object, float amount, float seconds) {
  Pop* pop = object.Get<Pop>();
  if (!pop) {
    pop = &object.Add<Pop>();
    pop->base_ = object.GetTransform().LocalScale();
  }
  pop->amount_ = amount;
  pop->seconds_ = seconds;
  pop->t_ = 0;
  pop->SetEnabled(true);
}

void Pop::Update() {
  t_ += GetEngine().DeltaTime();
  const float k = math::Clamp01(t_ / seconds_);
  // The sine is zero at both ends, so an amount of 0.35 swells to 1.35 half way and comes back to
  // the base scale.
  const float swell = 1 + amount_ * std::sin(k * math::kPi);
  GetTransform().SetLocalScale(base_ * Vec3{swell, swell, 1});
  // Switched off rather than removed, so that base_ is kept for the next pop.
  if (k >= 1) SetEnabled(false);
}

void CameraShake::Shake(float strength, float seconds) {
  if (left_ <= 0) {
    // At rest: the shake starts from wherever the object has been moved to since the last one.
    hasBase_ = false;
    strength_ = 0;
  }
  // What is left of a running shake competes with the new one: 0.4 with half its time left counts
  // as 0.2, so a new 0.3 wins and a new 0.1 leaves 0.2. The duration is the new one's in either
  // case, and its floor keeps total_ from being a zero divisor.
  strength_ = std::max(strength_ * math::Clamp01(left_ / total_), strength);
  left_ = total_ = std::max(seconds, 1e-3f);
}

void CameraShake::LateUpdate() {
  if (strength_ <= 0) return;  // at rest the object is left to whoever else moves it
  Transform& t = GetTransform();
  // The base is taken once per shake. Reading it again on a later frame would take in the last
  // random offset, and the object would drift away.
  if (!hasBase_) {
    base_ = t.LocalPosition();
    hasBase_ = true;
  }
  left_ -= GetEngine().DeltaTime();
  if (left_ <= 0) {
    strength_ = 0;
    t.SetLocalPosition(base_);
    return;
  }
  Random& random = GetEngine().GetLookRandom();
  const float s = strength_ * math::Clamp01(left_ / total_);
  t.SetLocalPosition(base_ + Vec3{random.Range(-s, s), random.Range(-s, s), 0});
}

}  // namespace corvane
