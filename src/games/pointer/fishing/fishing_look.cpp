/*
 * Builds the sea out of layered sprites, spawns brief effects for a catch, a hazard, a splash, a
 * landing or an empty hook, and moves the scenery frame by frame. The builders place sprites and
 * attach small components; those components then carry the motion from their own updates and never
 * call back. Scenery is scattered from a fixed sequence, while the drifting specks draw from the
 * engine's look random. Layering rests on offsets from shared base orders, so a new sprite has to
 * fit between its neighbours' numbers.
 */
#include "games/pointer/fishing/fishing_look.h"

#include "engine/effects/particles.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace fishing_look {
namespace {

constexpr Color kFoam = Color::Hex(0xE6FBFF);
constexpr Color kGold = Color::Hex(0xFFD35C);

/// A fixed sequence for where scenery stands: the same sea every run, and no draw from the game's random.
struct Scatter {
  unsigned state = 0x2F6E2B1u;
  // A linear congruential step that relies on unsigned wrap-around. Dropping the low 8 bits leaves
  // 24, which a float holds exactly, so dividing by 2^24 gives a value from 0 up to but not
  // including 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

// Joins the bundle name and the picture name with a colon, so "Glow" becomes kBundle followed by
// ":Glow".
std::string Picture(const std::string& name) {
  std::string out(kBundle);
  out += ':';
  out.append(name);
  return out;
}

// The object's name and its picture are separate, so "Surface" and "SurfaceFar" can share one
// picture. The returned reference lets callers adjust the sprite or reach its object to add
// motion.
SpriteRenderer& Pictured(Object& parent, const std::string& name, const std::string& picture, Vec3 at,
                         Vec2 size, Color tint, int order) {
  Object& o = look::Shape(parent, name, at, size, tint, order);
  auto* sprite = o.Get<SpriteRenderer>();
  sprite->texture = Picture(picture);
  return *sprite;
}

void BuildWorld(Object& environment, float halfWidth) {
  Scene& scene = environment.GetScene();
  // 2.3 half-widths is 15% more than the full width: a halfWidth of 5 gives 11.5, which leaves
  // 0.75 to spare on each side.
  const float width = halfWidth * 2.3f;
  Object& world = scene.Create("World", &environment);
  // Above the water: the sky, the low sun and clouds that drift.
  Pictured(world, "Sky", "Sky", {0, 7.5f, 9}, {width, 16}, {1, 1, 1}, kSeaOrder);
  Object& sun =
      Pictured(world, "Sun", "Sun", {halfWidth * 0.45f, 5.2f, 8.9f}, {4.2f, 4.2f}, {1, 1, 1}, kSeaOrder + 1)
          .GetObject();
  sun.Add<Bob>().amplitude = 0.05f;
  // Clouds and kelp share this one sequence, so an extra draw anywhere shifts everything placed
  // after it.
  Scatter scatter;
  // The four clouds take orders kSeaOrder + 2 to + 5. The far sheen sits at + 9 and the water at +
  // 10, so more than seven clouds would run into the sheen.
  for (int i = 0; i < 4; ++i) {
    const Vec2 size{scatter.Range(2.2f, 3.6f), 0};
    SpriteRenderer& cloud =
        Pictured(world, "Cloud", "Cloud", {scatter.Range(-halfWidth, halfWidth), 3.2f + 1.3f * i, 8.8f},
                 {size.x, size.x * 0.5f}, Color::Hex(0xFFFFFF, 0.75f + 0.05f * i), kSeaOrder + 2 + i);
    auto& drift = cloud.GetObject().Add<SeaDrift>();
    drift.speed = 0.08f + 0.04f * i;
    // The limit lies a whole cloud width past halfWidth, so even the trailing edge is half a width
    // beyond it when the cloud jumps across.
    drift.wrap = halfWidth + size.x;
  }
  // The water, from the surface to the floor, and the light that comes down into it.
  Pictured(world, "Water", "Sea", {0, -16.5f, 8}, {width, 34}, {1, 1, 1}, kSeaOrder + 10);
  SpriteRenderer& rays = Pictured(world, "Rays", "Rays", {0, -5.2f, 6.5f}, {halfWidth * 2.3f, 10},
                                  Color::Hex(0xFFFFFF, 0.85f), kRayOrder);
  auto& sway = rays.GetObject().Add<Sway>();
  sway.degrees = 3;
  sway.speed = 0.4f;
  // The floor: rocks and sand, kelp swaying, a few far fronds.
  Pictured(world, "Seabed", "Seabed", {0, kSeabedY + 0.6f, 3}, {width, width * 0.4f}, {1, 1, 1}, kBedOrder);
  for (int i = 0; i < 7; ++i) {
    const float h = scatter.Range(3.0f, 5.5f);
    // Fronds 2 and 5 are the far ones: fainter, and ordered behind the seabed instead of in front
    // of it.
    const bool far = i % 3 == 2;
    SpriteRenderer& kelp = Pictured(
        world, "Kelp", "Kelp", {scatter.Range(-halfWidth, halfWidth), kSeabedY + h * 0.5f, far ? 3.5f : 2.5f},
        {h * 0.25f, h}, far ? Color::Hex(0x6FA0B0, 0.7f) : Color::Hex(0xFFFFFF), kBedOrder + (far ? -2 : 2));
    // With the pivot at the foot, Sway bends the frond from its root. The height given above was
    // for the middle of the sprite, so the position is set again at the floor; x is read back
    // because drawing it again would give another value.
    kelp.pivot = {0.5f, 0};
    kelp.GetObject().GetTransform().SetLocalPosition(
        {kelp.GetObject().GetTransform().LocalPosition().x, kSeabedY + 0.3f, far ? 3.5f : 2.5f});
    auto& sway = kelp.GetObject().Add<Sway>();
    sway.degrees = scatter.Range(4, 9);
    sway.speed = scatter.Range(0.6f, 1.2f);
    sway.phase = scatter.Range(0, 6.28f);
  }
  // The surface over everything under water: a rolling wave line.
  SpriteRenderer& surface =
      Pictured(world, "Surface", "Surface", {0, -0.15f, -0.6f}, {width, 0.9f}, {1, 1, 1}, kSurfaceOrder);
  surface.uvScale = {2.5f, 1};
  surface.GetObject().Add<TextureScroll>().speed = 0.04f;
  SpriteRenderer& sheen = Pictured(world, "SurfaceFar", "Surface", {0, 0.05f, 7.9f}, {width, 0.7f},
                                   Color::Hex(0x9FE6F5, 0.8f), kSeaOrder + 9);
  sheen.uvScale = {3.5f, 1};
  sheen.GetObject().Add<TextureScroll>().speed = -0.025f;
  // Motes and bubbles about the camera.
  world.Add<SeaMotes>().half = {halfWidth + 0.5f, kViewHalfHeight + 0.5f};
}

void BuildDeepLayer(Object& layer, float halfWidth) {
  const float width = halfWidth * 2.3f;
  Pictured(layer, "Deep", "Deep", {0, -6, 1.5f}, {width, 14}, Color::Hex(0xFFFFFF, 0.55f), kFarOrder - 5);
  Pictured(layer, "ReefFar", "Reef", {-0.4f, -7.5f, 1}, {width, width * 0.5f}, Color::Hex(0x0E3A5E, 0.9f),
           kFarOrder);
  Pictured(layer, "ReefNear", "Reef", {0.6f, -9.5f, 0.5f}, {width * 1.2f, width * 0.55f},
           Color::Hex(0x082640, 0.95f), kFarOrder + 1);
  SpriteRenderer& whale = Pictured(layer, "Whale", "Whale", {-halfWidth, -1.5f, 1.2f}, {4.6f, 2.3f},
                                   Color::Hex(0x1A5A86, 0.55f), kFarOrder - 1);
  auto& drift = whale.GetObject().Add<SeaDrift>();
  drift.speed = -0.12f;
  // The whale is 4.6 long, so at this limit its tail is 0.7 past halfWidth. Starting at -halfWidth
  // and moving left at 0.12, it takes 25 seconds to cover the 3 units before it reappears on the
  // right.
  drift.wrap = halfWidth + 3;
}

void CatchEffect(Scene& scene, Vec3 at, int points, bool bonus) {
  SparkStyle style;
  style.life = 0.8f;
  style.gravity = -1.2f;  // bubbles rise
  style.drag = 3;
  style.order = kEffectOrder;
  // A bonus catch changes only the strength and colour of the effect. The glow is ordered just
  // below the sparks and the words above both.
  SparkBurst::Spawn(scene, at, {kFoam, Color::Hex(0xA8F0FF), bonus ? kGold : kFoam}, bonus ? 22 : 12,
                    bonus ? 3.4f : 2.4f, style);
  GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, bonus ? kGold : Color::Hex(0xBFF6FF, 0.8f), 0.4f,
                   bonus ? 3.2f : 1.9f, 0.4f, Picture("Glow"), kEffectOrder - 1);
  WorldText& text =
      look::Words(scene, "Points", at + Vec3{0.5f, 0.3f, -0.2f}, "+" + std::to_string(points),
                  bonus ? 0.55f : 0.42f, bonus ? kGold : Color::Hex(0xFFFFFF), kEffectOrder + 2);
  auto& floating = text.GetObject().Add<FloatingText>();
  floating.riseSpeed = 1.2f;
  floating.lifetime = 1.1f;
}

void HazardEffect(Scene& scene, Vec3 at, bool spoiled) {
  const Color flash = spoiled ? Color::Hex(0xFFF36A) : Color::Hex(0xFF6A5A);
  SparkStyle style;
  style.life = 0.6f;
  style.gravity = 0;
  style.square = false;
  style.smallest = {0.05f, 0.2f};
  style.largest = {0.08f, 0.4f};
  style.tumble = true;
  style.order = kEffectOrder;
  SparkBurst::Spawn(scene, at, {flash, Color::Hex(0xFFFFFF)}, 16, 4.2f, style);
  GlowFlash::Spawn(scene, at + Vec3{0, 0, -0.05f}, flash.WithAlpha(0.85f), 0.5f, 3.6f, 0.45f, Picture("Glow"),
                   kEffectOrder - 1);
  WorldText& text = look::Words(scene, "Warning", at + Vec3{0, 0.9f, -0.2f},
                                spoiled ? "CATCH LOST!" : "SNAGGED!", 0.4f, flash, kEffectOrder + 2);
  auto& floating = text.GetObject().Add<FloatingText>();
  floating.riseSpeed = 1.5f;
  floating.lifetime = 1.2f;
}

// Positive gravity pulls the drops back down after the lift throws them up, the reverse of the
// rising bubbles in CatchEffect.
void SplashEffect(Scene& scene, Vec3 at) {
  SparkStyle style;
  style.life = 0.7f;
  style.gravity = 6;
  style.lift = 2.5f;
  style.order = kEffectOrder;
  SparkBurst::Spawn(scene, at, {kFoam, Color::Hex(0x9FE6F5)}, 14, 2.2f, style);
  GlowFlash::Spawn(scene, at + Vec3{0, 0.35f, -0.3f}, {1, 1, 1}, 0.6f, 1.5f, 0.55f, Picture("Splash"),
                   kEffectOrder);
}

void LandedEffect(Scene& scene, Vec3 at, int fish) {
  SplashEffect(scene, at);
  SparkStyle style;
  style.life = 1.0f;
  style.gravity = 2;
  style.lift = 2;
  style.order = kEffectOrder + 1;
  // The burst grows with the catch: no fish gives 10 sparks, three give 22. It is ordered one
  // above the splash.
  SparkBurst::Spawn(scene, at + Vec3{0, 0.6f, 0}, {kGold, Color::Hex(0xFFFFFF), Color::Hex(0x7FE6FF)},
                    10 + 4 * fish, 3, style);
}

void EmptyEffect(Scene& scene, Vec3 at) {
  WorldText& text = look::Words(scene, "Empty", at + Vec3{0, 1.2f, -0.3f}, "NOTHING!", 0.45f,
                                Color::Hex(0xCFE8FF), kEffectOrder + 2);
  auto& floating = text.GetObject().Add<FloatingText>();
  floating.riseSpeed = 0.8f;
  floating.lifetime = 1.4f;
}

}  // namespace fishing_look

void Sway::Update() {
  Transform& t = GetTransform();
  if (!started_) {
    // The resting angle is taken at the first update, so a rotation set before then is kept as the
    // centre of the swing. Later changes to the angle are overwritten, and x and y rotation are
    // held at 0.
    base_ = t.LocalEuler().z;
    started_ = true;
  }
  // The angle comes from absolute time instead of being accumulated, so it can't creep. At speed
  // 0.4 and 3 degrees, one full swing takes about 15.7 seconds.
  const float time = static_cast<float>(GetEngine().Time()) * speed + phase;
  t.SetLocalEuler({0, 0, base_ + std::sin(time) * degrees});
}

void TextureScroll::Update() {
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) {
    // fmod keeps the offset between -1 and 1, with its sign, so it doesn't lose precision as it
    // grows. Dropping a whole turn shows no jump on a repeating texture.
    sprite->uvOffset.x = std::fmod(sprite->uvOffset.x + speed * GetEngine().DeltaTime(), 1.0f);
  }
}

void SeaDrift::Update() {
  Transform& t = GetTransform();
  Vec3 p = t.LocalPosition();
  p.x += speed * GetEngine().DeltaTime();
  // wrap must be positive. Landing exactly on -wrap doesn't trigger the next test, which is
  // strict, so the object isn't sent straight back.
  if (p.x > wrap) p.x = -wrap;
  if (p.x < -wrap) p.x = wrap;
  t.SetLocalPosition(p);
}

void SeaMotes::Start() {
  Random& random = GetEngine().GetLookRandom();
  for (int i = 0; i < motes + bubbles; ++i) {
    // The first motes items are specks that wander slowly; the rest are bubbles, which always
    // rise.
    const bool bubble = i >= motes;
    const float size = bubble ? random.Range(0.12f, 0.3f) : random.Range(0.04f, 0.1f);
    Object& o = look::Shape(GetObject(), bubble ? "Bubble" : "Mote", {0, 0, 0}, {size, size},
                            bubble ? Color::Hex(0xFFFFFF, 0.8f) : Color::Hex(0xCFF2FF, 0.5f),
                            fishing_look::kEffectOrder - 10);
    o.Get<SpriteRenderer>()->texture = fishing_look::Picture(bubble ? "Bubble" : "Glow");
    o.GetTransform().SetPosition({random.Range(-half.x, half.x), random.Range(-half.y, half.y) - 3, 0.6f});
    items_.push_back({&o,
                      bubble ? Vec2{0, random.Range(0.5f, 1.1f)}
                             : Vec2{random.Range(-0.08f, 0.08f), random.Range(-0.1f, 0.05f)},
                      random.Range(0.0f, 6.28f)});
  }
}

void SeaMotes::Update() {
  Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag);
  if (!cameraObject) return;
  const Vec3 centre = cameraObject->GetTransform().Position();
  const float dt = GetEngine().DeltaTime();
  const float time = static_cast<float>(GetEngine().Time());
  for (Mote& m : items_) {
    Vec3 p = m.object->GetTransform().Position();
    // The sine is added to the velocity, not the position, so the sideways swing is only about
    // 0.05 units either way.
    p.x += (m.velocity.x + 0.06f * std::sin(time * 1.3f + m.phase)) * dt;
    p.y += m.velocity.y * dt;
    // Round the view, wherever the camera has gone; nothing shows above the water.
    if (p.y > centre.y + half.y) p.y -= 2 * half.y;
    // Moving by the full box height keeps the spacing between motes. It happens once per frame, so
    // a camera jump of several box heights takes several frames to catch up. Sideways, the box
    // stays centred on x = 0, not on the camera.
    if (p.y < centre.y - half.y) p.y += 2 * half.y;
    if (p.x > half.x) p.x -= 2 * half.x;
    if (p.x < -half.x) p.x += 2 * half.x;
    m.object->GetTransform().SetPosition(p);
    // A hidden mote keeps moving, because this loop drives it from outside, and it shows again
    // once it is below -0.5.
    m.object->SetActive(p.y < -0.5f);
  }
}

// Sets the world rotation, cancelling whatever turn the parents have made by this point in the
// frame.
void KeepUpright::LateUpdate() { GetTransform().SetEuler({0, 0, 0}); }

void Tether::Start() { home_ = GetObject().Parent(); }

void Tether::LateUpdate() {
  if (!line) return;
  // The line is drawn only while the object hangs under the parent it had at Start. Once moved to
  // another parent its points are cleared, and they return if it goes back.
  if (GetObject().Parent() != home_) {
    line->points.clear();
    return;
  }
  const Vec3 at = GetTransform().Position();
  // Both points share the same x, so the line stays vertical up or down to the world height
  // anchorY wherever the object moves.
  line->points.assign({at, Vec3{at.x, anchorY, at.z + 0.05f}});
}

}  // namespace corvane
