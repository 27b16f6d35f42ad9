/*
 * Draws the brick breaker's pictures, idle motion and visual answers to play, without touching
 * score, lives or ball movement. The small components animate their own objects each frame from
 * the engine's clock or frame time. BrickWorldEffects stands apart from them: it is called with
 * the place of an event and answers with shards, flashes, floating words and camera shakes built
 * from the helpers here. Its links to the camera shake, paddle art, miss line and caption are set
 * by the scene builder, and an unset one just drops that part of the answer.
 */
#include "games/arcade/brickbreaker/brickbreaker_world.h"

#include "engine/scene/engine.h"
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "minigame/look.h"

#include <fmt/format.h>

#include <cmath>

namespace corvane {

namespace brick_world {

// The key is the bundle, a colon and the picture's name; Broken compares textures against the same
// form, so both must change together.
std::string Picture(const char* name) { return std::string(kBundle) + ":" + name; }

SpriteRenderer& Picture(Object& parent, const char* name, const char* picture, Vec3 at, Vec2 size, Color tint,
                        int order) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  SpriteRenderer& s = look::Paint(o, size, tint, order);
  s.texture = Picture(picture);
  return s;
}

}  // namespace brick_world

namespace {

constexpr Color kGold = Color::Hex(0xFFC23D);
constexpr Color kTurquoise = Color::Hex(0x2FD3C2);
constexpr Color kEmber = Color::Hex(0xFF6A2B);

float Wave(const Component& c, float speed, float phase) {
  return std::sin(static_cast<float>(c.GetEngine().Time()) * speed + phase);
}

}  // namespace

// ---- Shards, flashes, words ------------------------------------------------------------------------------

SparkStyle ShardStyle() {
  // These values shape every shard burst here; colour, count and speed come from the caller.
  SparkStyle style;
  style.life = 0.8f;
  style.smallest = {0.12f, 0.08f};
  style.largest = {0.3f, 0.16f};
  style.square = false;
  style.corner = 0.02f;
  style.slowest = 0.4f;
  style.lift = 1.5f;
  style.gravity = 9;
  style.drag = 0;
  style.spin = 540;
  style.tumble = true;
  style.scatter = {0.5f, 0.12f};
  style.order = brick_world::kShardOrder;
  return style;
}

namespace {

/// Shards of a glaze, every third one lit.
void Shards(Scene& scene, Vec3 at, Color glaze, int count, float speed) {
  const Color light = Lerp(glaze, Color(1, 1, 1, 1), 0.45f);
  SparkBurst::Spawn(scene, at, {light, glaze, glaze}, count, speed, ShardStyle());
}

/// A light that swells and fades once: the flash of a break, a catch or a new ball.
void Flash(Scene& scene, Vec3 at, Color color, float from, float to, float seconds) {
  GlowFlash::Spawn(scene, at, color, from, to, seconds, brick_world::Picture("glow"),
                   brick_world::kFlashOrder);
}

}  // namespace

// The component goes on the same object as the words, because Update looks there for the text it
// fades.
void BrickFloatText::Spawn(Scene& scene, Vec3 at, std::string text, Color color) {
  auto& words = look::Words(scene, "FloatText", at, std::move(text), 0.5f, color, 80);
  words.outline = Color::Hex(0x2A0F22, 0.9f);
  words.passing = true;
  words.GetObject().Add<BrickFloatText>();
}

void BrickFloatText::Update() {
  const float dt = GetEngine().DeltaTime();
  age_ += dt;
  GetTransform().Translate({0, 1.4f * dt, 0});
  // Opacity stays full for 0.3 seconds, then falls to nothing at 0.8: at 0.5 seconds it is 1.6 -
  // 1.0 = 0.6. The object is destroyed only after that, so the words never vanish while still
  // visible.
  if (auto* words = GetObject().Get<WorldText>()) words->color.a = math::Clamp01(1.6f - age_ * 2);
  if (age_ > 0.8f) GetObject().Destroy();
}

// ---- The gate's life at rest -----------------------------------------------------------------------------

void BrickFlicker::Update() {
  // The three weights add up to 1, so f stays between -1 and 1 and the flame's height between 0.86
  // and 1.14 of its normal size. Mixed speeds hide the repeat.
  const float f =
      0.5f * Wave(*this, 13, phase) + 0.3f * Wave(*this, 23, phase * 2) + 0.2f * Wave(*this, 7, phase);
  GetTransform().SetLocalScale({1 + 0.07f * f, 1 + 0.14f * f, 1});
  if (light) {
    const float glow = 1 + 0.06f * f;
    light->GetTransform().SetLocalScale({glow, glow, 1});
  }
}

void BrickMote::Update() {
  const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
  // Height swings 1.7 times as fast as the sideways drift, so the mote wanders instead of tracing
  // a plain loop. Its depth is kept as built.
  GetTransform().SetLocalPosition({home.x + std::sin(t) * reach.x, home.y + std::sin(t * 1.7f + 1) * reach.y,
                                   GetTransform().LocalPosition().z});
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = 0.35f + 0.25f * std::sin(t * 3);
}

void BrickTwinkle::Update() {
  // At the wave's ends the scale runs from 0.4 to 1.1 and the opacity from 0.1 to 1, so it shrinks
  // and dims together.
  const float w = Wave(*this, 4, phase);
  const float s = 0.75f + 0.35f * w;
  GetTransform().SetLocalScale({s, s, 1});
  GetTransform().SetLocalEuler({0, 0, 45 + 20 * w});
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = 0.55f + 0.45f * w;
}

void BrickKeepRound::LateUpdate() {
  const Object* parent = GetTransform().Parent();
  if (!parent) return;
  // Undoes the parent's stretch along y: a scale of 1.5 gives 1 / 1.5, about 0.67. Running in
  // LateUpdate picks up a scale set during this frame's Update, and the test below avoids dividing
  // by zero.
  const float stretch = parent->GetTransform().LocalScale().y;
  if (stretch > 0) GetTransform().SetLocalScale({1, 1 / stretch, 1});
}

// A ball shown again starts a fresh tail; old positions would string the embers back to where it
// was last seen.
void BrickBallTrail::OnEnable() { history_.clear(); }

void BrickBallTrail::LateUpdate() {
  const Vec3 p = GetTransform().Position();
  // Newest position first, one per frame. The extra entry holds the ball's own place, so ember i
  // reads entry i + 1, and there must be no more than kLength dots. A fresh history starts with
  // every ember under the ball.
  if (history_.empty()) history_.assign(kLength + 1, p);
  history_.insert(history_.begin(), p);
  history_.pop_back();
  for (size_t i = 0; i < dots.size(); ++i)
    dots[i]->GetTransform().SetPosition({history_[i + 1].x, history_[i + 1].y, p.z + 0.02f});
}

void BrickFlare::Update() {
  auto* sprite = GetObject().Get<SpriteRenderer>();
  if (!sprite) return;
  // The clamp limits a step to the whole gap, so a frame longer than a third of a second lands on
  // the resting value instead of overshooting. The ripple below is added to the sprite alone and
  // never feeds back into the easing.
  alpha_ += (rest - alpha_) * math::Clamp01(GetEngine().DeltaTime() * 3);
  sprite->tint.a = alpha_ + 0.08f * Wave(*this, 3, 0);
}

// ---- Answers to play -------------------------------------------------------------------------------------

void BrickWorldEffects::Broken(const Object& brick, bool special) {
  Scene& scene = GetScene();
  const Vec3 at = brick.GetTransform().Position() + Vec3{0, 0, -0.5f};
  Color glaze = kGold;
  // The shards' colour is read from the brick's picture: a plain tile gives its own tint, the two
  // prize tiles a fixed colour, and anything else stays gold.
  if (const auto* sprite = brick.Get<SpriteRenderer>()) {
    if (sprite->texture == brick_world::Picture("brick"))
      glaze = sprite->tint;
    else if (sprite->texture == brick_world::Picture("brick_orb"))
      glaze = Color::Hex(0x7C6BFF);
    else if (sprite->texture == brick_world::Picture("brick_twist"))
      glaze = kTurquoise;
  }
  Shards(scene, at, glaze, special ? 12 : 8, special ? 5.5f : 4.5f);
  Flash(scene, at, special ? Color(1, 0.95f, 0.7f, 0.95f) : Color(1, 1, 1, 0.7f), 0.6f, special ? 2.6f : 1.7f,
        special ? 0.3f : 0.18f);
  if (shake) shake->Shake(special ? 0.12f : 0.05f, special ? 0.22f : 0.12f);
}

void BrickWorldEffects::Bounced(Vec3 at) {
  // Pops the art, not the paddle itself, whose scale sets its length and carries the hit zones.
  if (paddleArt) Pop::On(*paddleArt, 0.12f, 0.16f);
  Flash(GetScene(), at + Vec3{0, -0.1f, -0.5f}, kTurquoise.WithAlpha(0.6f), 0.4f, 1.2f, 0.16f);
}

void BrickWorldEffects::Walled(Vec3 at) {
  Flash(GetScene(), at + Vec3{0, 0, -0.5f}, kGold.WithAlpha(0.45f), 0.3f, 0.8f, 0.14f);
}

void BrickWorldEffects::Caught(Vec3 at, bool coin) {
  if (paddleArt) Pop::On(*paddleArt, 0.2f, 0.22f);
  Flash(GetScene(), at + Vec3{0, 0, -0.5f}, (coin ? kGold : kTurquoise).WithAlpha(0.9f), 0.5f, 2.2f, 0.3f);
  if (coin)
    BrickFloatText::Spawn(GetScene(), at + Vec3{0, 0.6f, -0.6f},
                          fmt::format("+{}", BrickBreakerCoinDetection::kCoinScore), Color::Hex(0xFFE08A));
  else
    BrickFloatText::Spawn(GetScene(), at + Vec3{0, 0.6f, -0.6f}, "TWIST!", Color::Hex(0xA9FFF4));
}

void BrickWorldEffects::Missed(Vec3 at) {
  Shards(GetScene(), {at.x, at.y + 0.3f, -0.5f}, kEmber, 10, 5);
  Flash(GetScene(), {at.x, at.y + 0.2f, -0.5f}, Color::Hex(0xFF4F4F, 1), 1, 4.4f, 0.45f);
  // A ball lost at y = -4.45 is raised to -3.9 first, so the word starts at -3.2 and not at the
  // very foot of the view.
  BrickFloatText::Spawn(GetScene(), {at.x, std::max(at.y, -3.9f) + 0.7f, -0.6f}, "MISS",
                        Color::Hex(0xFF8A7A));
  if (missLine) missLine->Flare(1);
  if (shake) shake->Shake(0.22f, 0.35f);
}

void BrickWorldEffects::ExtraBall(Vec3 at) {
  Flash(GetScene(), at + Vec3{0, 0, -0.5f}, kTurquoise.WithAlpha(0.95f), 0.4f, 3, 0.35f);
  Shards(GetScene(), at + Vec3{0, 0, -0.5f}, Color::Hex(0xA9FFF4), 10, 4);
}

void BrickWorldEffects::Launched(Vec3 at) {
  Flash(GetScene(), at + Vec3{0, 0, -0.5f}, Color(1, 0.9f, 0.6f, 0.8f), 0.3f, 1.6f, 0.25f);
}

void BrickWorldEffects::LevelUp(int nextLevel) {
  if (levelCaption) levelCaption->text = fmt::format("LEVEL {}", nextLevel);
  Scene& scene = GetScene();
  // Confetti of every glaze across the gate, and a warm flash over the banner.
  static constexpr Color kGlazes[] = {Color::Hex(0x37D6C5), Color::Hex(0x5B7CFA), Color::Hex(0x58D68D),
                                      Color::Hex(0xFFC247), Color::Hex(0xB68CFF)};
  // Five bursts, 2.6 apart from x = -5.2 to 5.2, one glaze each.
  for (int i = 0; i < 5; ++i) Shards(scene, {-5.2f + i * 2.6f, 2.6f, -0.5f}, kGlazes[i], 9, 5);
  Flash(scene, {0, 0.4f, -0.9f}, Color(1, 0.9f, 0.6f, 0.8f), 1, 9, 0.5f);
  if (shake) shake->Shake(0.16f, 0.3f);
}

}  // namespace corvane
