/*
 * Builds the night-sky look of the dots game and runs its small animations. BuildSky sets up the
 * backdrop once, the Dress functions hang sprites on dots, highlight and pointer, and the effect
 * functions spawn short bursts at a point. Much of the motion comes from components the builders
 * attach and tune, whose per-frame code stands at the end. Builders hand back the one part their
 * caller may go on changing, such as the horizon sprite or a dot's label. Draw order is set by
 * offsets from shared base orders, so a new layer has to fit between its neighbours' numbers.
 */
#include "games/pointer/dots/dots_look.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace corvane {
namespace dots_look {
namespace {

using look::Shape;

/// A sprite with one of the environment's pictures.
SpriteRenderer& Pictured(Object& parent, const char* name, const std::string& picture, Vec3 at, Vec2 size,
                         Color tint, int order) {
  Object& o = Shape(parent, name, at, size, tint, order);
  // The result is used without a test, so Shape has to return an object that already carries a
  // SpriteRenderer.
  auto* sprite = o.Get<SpriteRenderer>();
  sprite->texture = Picture(picture);
  return *sprite;
}

/// Small fixed generator for where the far stars stand: the same sky every run, and no draw from the
/// game's own random numbers.
struct Scatter {
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can reach 0
    // but stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

std::string Picture(const std::string& name) { return std::string(kBundle) + ":" + name; }

SpriteRenderer& BuildSky(Object& environment, Vec2 halfView) {
  Scene& scene = environment.GetScene();
  Object& sky = scene.Create("Sky", &environment);
  sky.GetTransform().SetLocalPosition({0, 0, 8});
  // Wider than the widest screen, so that no edge shows on a long phone.
  Pictured(sky, "Backdrop", "Sky", {0, 0, 0}, {halfView.x * 2.6f, halfView.y * 2.2f}, {1, 1, 1}, kSkyOrder);
  // The glow over the horizon, which takes the evening's colour.
  SpriteRenderer& backdrop = Pictured(sky, "Horizon", "Horizon", {0, -halfView.y * 0.25f, -0.05f},
                                      {halfView.x * 2.6f, halfView.y * 1.6f}, {1, 1, 1}, kSkyOrder + 1);
  // Clouds of starlight, far away, drifting.
  const struct {
    Vec3 at;
    Vec2 size;
    Color tint;
    float speed;
  } clouds[] = {{{-5, 2.2f, -0.1f}, {11, 5}, Color::Hex(0x8A7BFF, 0.35f), 0.08f},
                {{6, 0.4f, -0.12f}, {13, 5.5f}, Color::Hex(0xFF8AD0, 0.22f), 0.05f},
                {{1, 3.6f, -0.14f}, {9, 3.5f}, Color::Hex(0x6BE3FF, 0.2f), 0.11f}};
  int n = 0;
  for (const auto& c : clouds) {
    // The counter gives each cloud its own order, 2 to 4 above the sky, so overlapping clouds keep
    // a fixed stacking and stay behind the stars at 10.
    SpriteRenderer& s = Pictured(sky, "Nebula", "Nebula", c.at, c.size, c.tint, kSkyOrder + 2 + n++);
    auto& drift = s.GetObject().Add<Drift>();
    drift.speed = c.speed;
    // The backdrop reaches 1.3 half views to each side; adding half the cloud's width means it has
    // left the backdrop entirely before it jumps. With a half view of 8, the 11-wide cloud wraps
    // at 10.4 + 5.5 = 15.9.
    drift.wrap = halfView.x * 1.3f + c.size.x / 2;
  }
  // Far stars in three sizes, each on its own rhythm.
  Scatter scatter;
  for (int i = 0; i < 70; ++i) {
    // The test for 9 must come first, since multiples of 9 are also multiples of 3. Of the 70
    // stars, 8 are large, 16 medium and 46 small.
    const float size = i % 9 == 0 ? 0.42f : i % 3 == 0 ? 0.24f : 0.14f;
    // Each star draws x, y, speed and phase in that order, and the fireflies draw afterwards from
    // the same sequence. An extra draw here would move everything that follows.
    const Vec3 at{scatter.Range(-halfView.x * 1.25f, halfView.x * 1.25f),
                  scatter.Range(-halfView.y * 0.5f, halfView.y), -0.2f};
    const Color tint = i % 4 == 0 ? Color::Hex(0xFFE8C0) : i % 5 == 0 ? Color::Hex(0xC8D8FF) : kStarWhite;
    SpriteRenderer& s =
        Pictured(sky, "FarStar", size > 0.3f ? "Sparkle" : "Glow", at, {size, size}, tint, kSkyOrder + 10);
    auto& twinkle = s.GetObject().Add<Twinkle>();
    twinkle.speed = scatter.Range(0.8f, 2.6f);
    twinkle.phase = scatter.Range(0, 6.28f);
    twinkle.low = size > 0.3f ? 0.55f : 0.2f;
  }
  // A low moon's glow above the far hills.
  SpriteRenderer& moon = Pictured(sky, "MoonGlow", "Glow", {halfView.x * 0.72f, halfView.y * 0.62f, -0.25f},
                                  {4.2f, 4.2f}, Color::Hex(0xFFF2C8, 0.35f), kSkyOrder + 12);
  // The disc is a child of the glow, so it shares its position, but Twinkle changes only the
  // sprite on its own object: the glow breathes while the disc stays steady.
  Pictured(moon.GetObject(), "Moon", "Glow", {0, 0, -0.01f}, {1.1f, 1.1f}, Color::Hex(0xFFF6DA),
           kSkyOrder + 13);
  auto& breathe = moon.GetObject().Add<Twinkle>();
  breathe.speed = 0.5f;
  breathe.low = 0.75f;
  // Two rows of hills, the nearer darker, and fireflies over them.
  Pictured(sky, "FarHills", "Hills", {-1.5f, -halfView.y + 1.05f, -0.3f}, {halfView.x * 2.7f, 2.4f}, kHillFar,
           kSkyOrder + 20);
  Pictured(sky, "NearHills", "Hills", {3, -halfView.y + 0.55f, -0.32f}, {halfView.x * 3.0f, 1.8f}, kHillNear,
           kSkyOrder + 22)
      .flipX = true;
  Object& flies = scene.Create("Fireflies", &sky);
  flies.GetTransform().SetLocalPosition({0, -halfView.y + 1.0f, -0.35f});
  for (int i = 0; i < 7; ++i) {
    SpriteRenderer& s = Pictured(flies, "Firefly", "Glow",
                                 {scatter.Range(-halfView.x, halfView.x), scatter.Range(-0.4f, 0.6f), 0},
                                 {0.22f, 0.22f}, Color::Hex(0xD8FF8A, 0.6f), kSkyOrder + 24);
    s.GetObject().Add<Firefly>().area = {halfView.x, 0.7f};
  }
  // Sitting on the sky object makes each streak a child of the sky, placed in its coordinates.
  sky.Add<FallingStars>().halfView = halfView;
  return backdrop;
}

// Returns the label without any text; the caller writes the number.
WorldText& DressDot(Object& dot) {
  SpriteRenderer& glow =
      Pictured(dot, "Glow", "Glow", {0, 0, 0.01f}, {1.3f, 1.3f}, kStarGold.WithAlpha(0.75f), kDotOrder);
  auto& twinkle = glow.GetObject().Add<Twinkle>();
  twinkle.speed = 2.2f;
  twinkle.low = 0.6f;
  // Spreads dots over seven starting phases so that neighbours don't pulse together: id 15 starts
  // at 1 radian, id 14 at 0.
  twinkle.phase = static_cast<float>(dot.Id() % 7);
  Pictured(dot, "Heart", "Sparkle", {0, 0, 0}, {0.62f, 0.62f}, kStarWhite, kDotOrder + 1);
  Object& label = dot.GetScene().Create("Number", &dot);
  label.GetTransform().SetLocalPosition({0.42f, 0.42f, -0.01f});
  auto& text = label.Add<WorldText>();
  text.size = 0.3f;
  text.color = Color::Hex(0xFFF6DA);
  text.outline = Color::Hex(0x0A0F2E, 0.8f);
  text.sortingOrder = kDotOrder + 3;
  return text;
}

FillRing& DressPointer(Object& pointer) {
  Pictured(pointer, "Halo", "Glow", {0, 0, 0.02f}, {0.55f, 0.55f}, kPointerCyan.WithAlpha(0.55f),
           kPointerOrder);
  SpriteRenderer& head = Pictured(pointer, "Head", "Sparkle", {0, 0, 0}, {0.22f, 0.22f}, Color::Hex(0xE8FDFF),
                                  kPointerOrder + 1);
  head.GetObject().Add<Spin>().degreesPerSecond = 45;
  return FillRing::Create(pointer, 0.2f, 16, 0.055f, kPointerCyan, Color::Hex(0x8FF0FF, 0.18f),
                          kPointerOrder + 2);
}

void DressHighlight(Object& highlight) {
  SpriteRenderer& ring = Pictured(highlight, "Beacon", "Glow", {0, 0, 0.02f}, {2.2f, 2.2f},
                                  Color::Hex(0x8FF0FF, 0.5f), kDotOrder - 1);
  auto& twinkle = ring.GetObject().Add<Twinkle>();
  twinkle.speed = 4;
  twinkle.low = 0.3f;
  SpriteRenderer& cross = Pictured(highlight, "Cross", "Sparkle", {0, 0, 0.015f}, {1.5f, 1.5f},
                                   Color::Hex(0xCFF8FF, 0.7f), kDotOrder - 1);
  cross.GetObject().Add<Spin>().degreesPerSecond = 60;
}

// Adds a second, wider or narrower line under the owner that LineGlow keeps matched to the first.
// Colour and sorting order are set only here, so a later change to the line's order doesn't reach
// the glow.
void GlowUnder(Object& owner, LineRenderer& line, Color glow, float widthScale) {
  Object& o = owner.GetScene().Create("Glow", &owner);
  auto& under = o.Add<LineRenderer>();
  under.color = glow;
  under.sortingOrder = line.sortingOrder - 1;
  auto& follow = o.Add<LineGlow>();
  follow.source = &line;
  follow.glow = &under;
  follow.widthScale = widthScale;
}

void ConnectEffect(Scene& scene, Vec3 at) {
  SparkStyle style;
  style.life = 0.7f;
  style.gravity = 0.5f;
  style.corner = -1;
  style.order = kEffectOrder;
  SparkBurst::Spawn(scene, at, {kStarGold, kStarWhite, kPointerCyan}, 14, 3.2f, style);
  GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, kStarGold, 0.6f, 2.6f, 0.45f, Picture("Glow"),
                   kEffectOrder - 1);
}

void HoverEffect(Scene& scene, Vec3 at) {
  GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, kPointerCyan.WithAlpha(0.6f), 1.6f, 0.8f, 0.3f,
                   Picture("Glow"), kEffectOrder - 2);
}

void CompleteEffect(Scene& scene, Vec3 at, Color glow) {
  SparkStyle style;
  style.life = 1.3f;
  style.gravity = 0.8f;
  style.drag = 1.2f;
  style.scatter = {2.5f, 2.5f};
  style.order = kEffectOrder;
  SparkBurst::Spawn(scene, at, {glow, kStarWhite, kStarGold}, 46, 4.5f, style);
  GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, glow.WithAlpha(0.8f), 2, 11, 0.9f, Picture("Glow"),
                   kEffectOrder - 1);
}

// Treats each direct child of the given object as a dot, so the parent should hold nothing else.
// Six dots make 48 sparks and six flashes.
void ConstellationEffect(Scene& scene, Object& dots) {
  SparkStyle style;
  style.life = 0.9f;
  style.gravity = 0.3f;
  style.order = kEffectOrder;
  for (Object* dot : dots.GetTransform().Children()) {
    const Vec3 at = dot->GetTransform().Position();
    SparkBurst::Spawn(scene, at, {kPointerCyan, kStarWhite}, 8, 2.4f, style);
    GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, kPointerCyan, 0.8f, 3, 0.7f, Picture("Glow"),
                     kEffectOrder - 1);
  }
}

void AppearEffect(Object& shape) { Pop::On(shape, 0.12f, 0.4f); }

void SkyChangeEffect(Scene& scene) {
  // A shower of sparks rising from the whole horizon as its colour turns.
  SparkStyle style;
  style.life = 1.6f;
  style.gravity = -0.6f;
  style.lift = 1.2f;
  style.drag = 0.8f;
  style.scatter = {10, 0.6f};
  // Above the fireflies at 24 and both rows of hills, so the shower isn't hidden by the landscape.
  style.order = kSkyOrder + 30;
  SparkBurst::Spawn(scene, {0, -3.6f, 5}, {Color::Hex(0xFFF2C8), Color::Hex(0xFFFFFF), kPointerCyan}, 40,
                    1.2f, style);
}

}  // namespace dots_look

// Maps the sine from -1..1 onto low..high; a sine of 0 gives the midpoint. It overwrites the alpha
// on every update, so an alpha given in the tint at creation doesn't last. Working from absolute
// time keeps the rhythm independent of frame rate.
void Twinkle::Update() {
  auto* sprite = GetObject().Get<SpriteRenderer>();
  if (!sprite) return;
  const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
  sprite->tint.a = low + (high - low) * (0.5f + 0.5f * std::sin(t));
}

void Drift::Update() {
  Transform& t = GetTransform();
  Vec3 p = t.LocalPosition();
  p.x += speed * GetEngine().DeltaTime();
  // Only the right edge is tested, so the wrap works for positive speeds.
  if (p.x > wrap) p.x = -wrap;
  t.SetLocalPosition(p);
}

void Spin::Update() {
  Transform& t = GetTransform();
  Vec3 e = t.LocalEuler();
  // Keeps the angle within one turn, so it doesn't grow and lose float precision over a long run.
  e.z = std::fmod(e.z + degreesPerSecond * GetEngine().DeltaTime(), 360.0f);
  t.SetLocalEuler(e);
}

void FadeIn::OnEnable() {
  t_ = 0;
  // The resting scale is read only on the first enable. Enabling again in mid-fade would otherwise
  // take the animated scale as the base and the shape would drift in size.
  if (!started_) base_ = GetTransform().LocalScale();
  started_ = true;
}

void FadeIn::Update() {
  // Once finished, it stops writing, leaving alpha and scale free for other code. This also keeps
  // a zero duration from reaching the division below.
  if (t_ >= seconds) return;
  t_ = std::min(seconds, t_ + GetEngine().DeltaTime());
  const float k = t_ / seconds;
  // Fast at first, then settling: halfway through, ease is already 0.75.
  const float ease = 1 - (1 - k) * (1 - k);
  for (auto* sprite : GetObject().GetAllInChildren<SpriteRenderer>(true)) sprite->tint.a = ease;
  // The sine adds a slight overshoot that vanishes at both ends. Scale starts at 0.9 of the base,
  // is 0.9 + 0.075 + 0.08 = 1.055 halfway, and ends at 1.
  GetTransform().SetLocalScale(base_ * (0.9f + 0.1f * ease + 0.08f * std::sin(k * math::kPi)));
}

// Alternates between moving one streak until it has faded and waiting for the next start time, so
// there is at most one streak at once.
void FallingStars::Update() {
  const float dt = GetEngine().DeltaTime();
  if (streak_) {
    life_ += dt;
    Transform& t = streak_->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + velocity_ * dt);
    if (auto* s = streak_->Get<SpriteRenderer>()) s->tint.a = std::max(0.0f, 1 - life_ / 0.9f);
    if (life_ > 0.9f) {
      streak_->Destroy();
      // Cleared together with the destroy, because the pointer is also the flag that a streak is
      // in flight.
      streak_ = nullptr;
    }
    return;
  }
  if (GetEngine().Time() < next_) return;
  Random& random = GetEngine().GetLookRandom();
  // Counted from the start of this streak, which lasts about 0.9 seconds, so the sky rests roughly
  // 3 to 8 seconds between streaks.
  next_ = GetEngine().Time() + random.Range(4.0f, 9.0f);
  streak_ = &GetScene().Create("FallingStar", &GetObject());
  const Vec3 from{random.Range(-halfView.x, halfView.x * 0.3f), random.Range(halfView.y * 0.3f, halfView.y),
                  -0.4f};
  streak_->GetTransform().SetLocalPosition(from);
  velocity_ = Vec3{random.Range(7.0f, 10.0f), -random.Range(2.5f, 4.0f), 0};
  // Turns the long side of the sprite along its path: a velocity of (8, -3) gives about -20.6
  // degrees.
  streak_->GetTransform().SetLocalEuler({0, 0, std::atan2(velocity_.y, velocity_.x) * math::kRadToDeg});
  auto& s = streak_->Add<SpriteRenderer>();
  s.texture = dots_look::Picture("Glow");
  s.size = {1.8f, 0.09f};
  s.tint = Color::Hex(0xFFFFFF);
  // In front of the moon at 13, behind the far hills at 20.
  s.sortingOrder = dots_look::kSkyOrder + 15;
  life_ = 0;
}

// Copies in LateUpdate so that changes made to the line during Update show in the same frame. The
// points and worldSpace go together, since the points mean the same place only in the same space.
void LineGlow::LateUpdate() {
  if (!source || !glow) return;
  glow->points = source->points;
  glow->width = source->width * widthScale;
  glow->worldSpace = source->worldSpace;
}

}  // namespace corvane
