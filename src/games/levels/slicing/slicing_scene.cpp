/*
 * Models the whole fruit-slicing game out of coloured primitives and wires its controllers
 * together. RegisterVovedUvazoGame stores builder functions under bundle and template names, and
 * BuildField hands the spawner, the big-fruit controller and the game controller those same names
 * as strings, so the two sides meet by spelling alone. BuildVovedUvazoScene fixes the order: the
 * view first, then the backdrop and the run frame, and last the field, which looks up the camera
 * and hangs its screens under the UI root. The blade, menu and level rules live in the components
 * attached here; these builders set their numbers and pointers. Feedback returns through one
 * callback that turns short words into text, shakes and sounds.
 */
#include "accounts/share_card.h"
#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/levels/slicing/slicing_game.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

// A riverside orchard at dusk: a violet sky over layered hills, a paper-lantern line and swaying reeds;
// glossy low-poly fruit thrown up from the water's edge.
constexpr const char* kBundle = "voveduvazo/gameasset";
constexpr const char* kSoundBundle = "voveduvazo/sounds";
constexpr float kViewHalfHeight = 6.6f;
// Lies 1.6 units under the bottom edge of the view (-6.6), so that a fruit is thrown from out of
// sight.
constexpr float kSpawnY = -8.2f;
// Low enough that a freshly spawned item doesn't touch the ground trigger: the box is 2 high, so
// its top is at -11.5, 3.3 units under the spawn line.
constexpr float kGroundY = -12.5f;

constexpr Color kSkyTop = Color::Hex(0x2A1B4E);
constexpr Color kSkyLow = Color::Hex(0xF08A5D);
constexpr Color kLantern = Color::Hex(0xFFB547);

using parts::Part;

/// A fruit kind: its colours, size and the score it pays.
struct FruitKind {
  const char* name;
  Color skin, flesh, leaf;
  Vec3 size;
  int score;
};

// The name is a key as well as a label: "Apple" gives the templates "FruitApple" and
// "HalvesApple". A new row is registered and handed to the spawner by the loops over this table,
// with nothing else to edit.
constexpr FruitKind kFruits[] = {
    {"Apple", Color::Hex(0xE0303A), Color::Hex(0xFFF1C9), Color::Hex(0x5DBB46), {1.1f, 1.05f, 1.1f}, 20},
    {"Orange", Color::Hex(0xFF8A1F), Color::Hex(0xFFC266), Color::Hex(0x3E8E3A), {1.15f, 1.15f, 1.15f}, 20},
    {"Lime", Color::Hex(0x8ED83A), Color::Hex(0xD9F59A), Color::Hex(0x2F7A2A), {0.95f, 0.95f, 0.95f}, 20},
    {"Plum", Color::Hex(0x7A2F8F), Color::Hex(0xF2C45A), Color::Hex(0x4C8A3A), {1.0f, 1.05f, 1.0f}, 20},
    {"Mango", Color::Hex(0xFFC23A), Color::Hex(0xFFE07A), Color::Hex(0x3F9B42), {1.35f, 1.0f, 1.0f}, 20},
};

/// A big fruit kind: the slices that come away and the strokes each takes.
struct BigKind {
  const char* name;
  BigFruitType type;
  Color outer, inner, detail;
  int slices, cutCount;
};

// The name serves both as the template's name and as the controller's entry for the type. Rows may
// stand in any order, since BuildField files them by type.
constexpr BigKind kBigFruits[] = {
    {"BigWatermelon", BigFruitType::Watermelon, Color::Hex(0x2E8B3A), Color::Hex(0xF2475A),
     Color::Hex(0x164F22), 6, 2},
    {"BigWoodenlog", BigFruitType::Woodenlog, Color::Hex(0x7A4A26), Color::Hex(0xE0B27A),
     Color::Hex(0x4A2A14), 5, 3},
    {"BigPumpkin", BigFruitType::Pumpkin, Color::Hex(0xF07A1E), Color::Hex(0xFFC15A), Color::Hex(0x4F7A2A), 6,
     2},
    {"BigRock2", BigFruitType::Rock2, Color::Hex(0x7D8596), Color::Hex(0xB8C0CC), Color::Hex(0x4A5060), 5, 3},
};

/// A blade of a level: its steel, its grip, its glow and its length.
struct BladeKind {
  Color steel, grip, glow;
  float length;
};

// Expects a level from 1 up, since level - 1 indexes the colour tables. With four grips and five
// glows the pairing repeats only after twenty levels, so each of the twenty blades has its own.
// Level 20 gives i = 19: grip 3, glow 4, fully gold steel and a length of 2.1 + 0.38 = 2.48.
BladeKind BladeForLevel(int level) {
  static constexpr Color kGlows[] = {Color::Hex(0x9FE8FF), Color::Hex(0xB6F03C), Color::Hex(0xFFD166),
                                     Color::Hex(0xFF7AC6), Color::Hex(0xB28CFF)};
  static constexpr Color kGrips[] = {Color::Hex(0x3B2A1E), Color::Hex(0x23344F), Color::Hex(0x5A1E2E),
                                     Color::Hex(0x1E4A3A)};
  const int i = level - 1;
  // The steel warms from silver to gold through the levels; the last five shine.
  const float warm = static_cast<float>(i) / 19.0f;
  const Color steel = corvane::Lerp(Color::Hex(0xDDE6EF), Color::Hex(0xF4D27A), warm);
  return {steel, kGrips[i % 4], kGlows[i % 5], 2.1f + 0.02f * static_cast<float>(i)};
}

/// Halves of a cut fruit: they part across the cut, spin and fall, while the juice spreads and fades.
class FruitHalves : public Component {
 public:
  // All three are filled in by BuildHalves; Update passes over one that is null.
  Object* left = nullptr;
  Object* right = nullptr;
  SpriteRenderer* splash = nullptr;

  // Fixes both flight directions once, from the rotation the object has by the time it starts, so
  // the cut's angle must be set before then.
  void Start() override {
    // The cut runs along the object's forward direction in the field's plane; the halves part across it.
    const Vec3 f = GetTransform().Forward();
    Vec2 along{f.x, f.y};
    // A forward direction that points almost straight along z leaves nothing in the plane, and
    // normalizing that would divide by zero. The cut then counts as vertical: across_ becomes (-1,
    // 0), so left flies to -x and right to +x, the sides BuildHalves puts them on.
    if (glm::length(along) < 1e-4f) along = {0, 1};
    along = glm::normalize(along);
    // The cut direction turned a quarter turn, so the halves leave at right angles to the stroke.
    across_ = {-along.y, along.x};
    // Both halves get the same upward kick of 2.5 and opposite sideways speeds of 2.6, so they
    // rise a little together before falling apart.
    leftVelocity_ = Vec3{across_.x, across_.y, 0} * 2.6f + Vec3{0, 2.5f, 0};
    rightVelocity_ = Vec3{-across_.x, -across_.y, 0} * 2.6f + Vec3{0, 2.5f, 0};
  }

  // Gravity is worked out by hand here because the halves carry no Rigidbody.
  void Update() override {
    const float dt = GetEngine().DeltaTime();
    t_ += dt;
    leftVelocity_.y -= 9.8f * dt;
    rightVelocity_.y -= 9.8f * dt;
    Move(left, leftVelocity_, 260, dt);
    Move(right, rightVelocity_, -260, dt);
    if (splash) {
      // The juice starts at 1.2 wide with alpha 0.75. After one second it is 2.6 wide at alpha
      // 0.15, and it is gone at 1.25 s, from where the max holds alpha at zero instead of letting
      // it go negative.
      const float s = 1.2f + t_ * 1.4f;
      splash->size = {s, s * 0.8f};
      splash->tint.a = std::max(0.0f, 0.75f - t_ * 0.6f);
    }
  }

 private:
  // Moves in world space, so the root's own rotation doesn't bend the velocities, which Start
  // worked out in world axes.
  static void Move(Object* half, Vec3 velocity, float spin, float dt) {
    if (!half) return;
    Transform& t = half->GetTransform();
    t.SetPosition(t.Position() + velocity * dt);
    t.Rotate({0, 0, spin * dt}, false);
  }
  Vec2 across_{1, 0};
  Vec3 leftVelocity_{0}, rightVelocity_{0};
  float t_ = 0;
};

/// A score or a word that rises and fades where something happened.
void Words(Scene& scene, Vec3 at, const std::string& text, Color color, float size) {
  // Takes x and y from the event but sets its own depth of -3, so that the text stands in front of
  // the fruit wherever the event lay in z.
  look::Rising(scene, "Words", {at.x, at.y + 0.6f, -3}, text,
               {size, color, Color::Hex(0x1B1030, 0.85f), 2.2f, 0.9f, false}, 120);
}

// ---- Templates -------------------------------------------------------------------------------------------

void DressFruit(Object& look, const FruitKind& kind) {
  // Positions follow the kind's size, so the parts stay on the surface: the stem of an orange sits
  // at 0.55 * 1.15 = 0.63, that of a lime at 0.52. The shine is the skin colour taken 65% of the
  // way to white.
  Part(look, "Skin", "sphere", {0, 0, 0}, kind.size, kind.skin);
  Part(look, "Shine", "sphere", {-0.22f * kind.size.x, 0.25f, -0.42f}, {0.28f, 0.2f, 0.1f},
       corvane::Lerp(kind.skin, Color::Hex(0xFFFFFF), 0.65f), {0, 0, 30}, 0.2f, false);
  Part(look, "Stem", "cylinder", {0, 0.55f * kind.size.y, 0}, {0.08f, 0.25f, 0.08f}, Color::Hex(0x5A3A1E));
  Part(look, "Leaf", "sphere", {0.2f, 0.62f * kind.size.y, 0}, {0.36f, 0.1f, 0.2f}, kind.leaf, {0, 0, -25});
}

void BuildFruit(Object& fruit, const FruitKind& kind) {
  // Bombs carry this same tag, so the tag alone doesn't tell a fruit from a bomb; the component
  // type does.
  fruit.SetTag(slicing_tags::kCollectable);
  auto& body = fruit.Add<Rigidbody>();
  body.SetMass(1);
  // Holds the toss in the field's plane, where the blade's cutter also lies; a drift in z would
  // carry the fruit out of its reach.
  body.SetConstraints(kFreezePositionZ);
  auto& sphere = fruit.Add<SphereCollider>();
  // The reach comes from the height alone. An apple gets 0.55 * 1.05 = 0.58, while a mango gets
  // 0.55 although it is 1.35 wide, so its ends lie outside the collider.
  sphere.radius = 0.55f * kind.size.y;
  // As a trigger it reports a touch without pushing, so the blade passes through and fruits don't
  // knock each other off course.
  sphere.SetTrigger(true);
  auto& item = fruit.Add<VovedUvazoFruit>();
  item.FruitScore = kind.score;
  item.startForce = 15;
  item.slicedBundle = kBundle;
  // Must match the name under which RegisterVovedUvazoGame stores the halves, prefix included.
  item.slicedName = std::string("Halves") + kind.name;
  // The visible parts hang on a child so that the scaling and the spin below act on the picture
  // and leave the collider on the root as it is.
  Object& look = parts::Empty(fruit, "Look", {0, 0, 0});
  look.GetTransform().SetLocalScale(Vec3{1.15f});  // a touch larger than its reach, so that it reads at once
  DressFruit(look, kind);
  auto& spin = look.Add<parts::Spin>();
  spin.degreesPerSecond = 120;
}

// The root itself never moves under FruitHalves; it marks the place of the cut while its two
// children fly off.
void BuildHalves(Object& root, const FruitKind& kind) {
  auto& halves = root.Add<FruitHalves>();
  auto half = [&](const char* name, float side) -> Object& {
    // Each half is built as a flattened skin pushed outwards with a thin disc of flesh at its
    // inner side. The disc is turned 90 degrees about z so that its flat face looks along x, where
    // the other half was.
    Object& h = parts::Empty(root, name, {side * 0.18f, 0, 0});
    Part(h, "Skin", "sphere", {side * 0.12f, 0, 0}, {kind.size.x * 0.55f, kind.size.y, kind.size.z},
         kind.skin);
    Part(h, "Flesh", "cylinder", {0, 0, 0}, {kind.size.y * 0.9f, 0.06f, kind.size.z * 0.9f}, kind.flesh,
         {0, 0, 90}, 0.15f);
    return h;
  };
  // The side of -1 must go to left, because the fallback direction in FruitHalves::Start sends
  // left towards -x.
  halves.left = &half("Left", -1);
  halves.right = &half("Right", 1);
  // A child of the root and not of a half, so the juice stays where the fruit was cut. Its depth
  // of 7.5 sets it behind the halves.
  Object& splash =
      look::Shape(root, "Juice", {0, 0, 7.5f}, {1.2f, 1.0f}, kind.skin.WithAlpha(0.75f), -5, 0.5f);
  halves.splash = splash.Get<SpriteRenderer>();
}

void BuildBomb(Object& bomb) {
  // Built like a fruit, with the same tag, trigger and starting force, so it flies among the fruit
  // in the same way. It has no halves template to name.
  bomb.SetTag(slicing_tags::kCollectable);
  auto& body = bomb.Add<Rigidbody>();
  body.SetConstraints(kFreezePositionZ);
  auto& sphere = bomb.Add<SphereCollider>();
  sphere.radius = 0.6f;
  sphere.SetTrigger(true);
  bomb.Add<VovedUvazoBomb>().startForce = 15;
  Object& look = parts::Empty(bomb, "Look", {0, 0, 0});
  Part(look, "Shell", "sphere", {0, 0, 0}, {1.15f, 1.15f, 1.15f}, Color::Hex(0x1E1B2A));
  Part(look, "Band", "cylinder", {0, 0, 0}, {1.18f, 0.14f, 1.18f}, Color::Hex(0xFF4D4D), {0, 0, 0}, 0.3f);
  Part(look, "Shine", "sphere", {-0.25f, 0.25f, -0.45f}, {0.25f, 0.18f, 0.1f}, Color::Hex(0x8C86A8), {}, 0,
       false);
  Part(look, "Cap", "cylinder", {0, 0.6f, 0}, {0.35f, 0.18f, 0.35f}, Color::Hex(0x55506A));
  Part(look, "Fuse", "cylinder", {0.1f, 0.82f, 0}, {0.07f, 0.35f, 0.07f}, Color::Hex(0xC9A46A), {0, 0, -20});
  Object& spark =
      Part(look, "Spark", "sphere", {0.18f, 1.02f, 0}, {0.22f, 0.22f, 0.22f}, kLantern, {}, 1.0f, false);
  // The spark pulses and trembles on its own, which makes the bomb easier to pick out from the
  // dark plum while both are moving.
  auto& glow = spark.Add<parts::Glow>();
  glow.low = 0.6f;
  glow.high = 1.6f;
  glow.speed = 18;
  auto& bob = spark.Add<Bob>();
  bob.amplitude = 0.03f;
  bob.speed = 25;
}

// The root holds the core and its decoration, and each slice is a separate child with its own body
// and collider, so that one can come away without disturbing the rest.
void BuildBigFruit(Object& root, const BigKind& kind) {
  auto& big = root.Add<VovedUvazoBigFruit>();
  big.type = kind.type;
  big.CutCount = kind.cutCount;
  big.StartForce = 3;
  // The core stays until the fruit is spent; the slices lie round it and come away one by one.
  const bool log = kind.type == BigFruitType::Woodenlog;
  const bool rock = kind.type == BigFruitType::Rock2;
  if (log) {
    // The cylinder is laid on its side along x. The end grain and the ring each sit slightly
    // further out at the -x end than the piece before, so neither is buried in it.
    Part(root, "Core", "cylinder", {0, 0, 0}, {2.2f, 3.6f, 2.2f}, kind.outer, {0, 0, 90});
    Part(root, "EndGrain", "cylinder", {-1.82f, 0, 0}, {2.1f, 0.06f, 2.1f}, kind.inner, {0, 0, 90}, 0.1f);
    Part(root, "Ring", "cylinder", {-1.86f, 0, 0}, {1.2f, 0.06f, 1.2f}, kind.detail, {0, 0, 90});
  } else {
    Part(root, "Core", "sphere", {0, 0, 0}, {3.2f, rock ? 2.6f : 2.9f, 2.6f}, kind.outer);
    // Melon and pumpkin share these five stripes, at x from -1.24 to 1.24; the rock stays plain
    // and is squatter.
    if (!rock)
      for (int i = -2; i <= 2; ++i)
        Part(root, "Stripe", "sphere", {i * 0.62f, 0, -0.1f}, {0.28f, 2.85f, 2.55f}, kind.detail);
    if (kind.type == BigFruitType::Pumpkin)
      Part(root, "Stalk", "cylinder", {0, 1.55f, 0}, {0.3f, 0.5f, 0.3f}, kind.detail, {0, 0, 12});
  }
  for (int i = 0; i < kind.slices; ++i) {
    // Spreads the slices evenly round an ellipse, one unit in front of the core. The cast keeps
    // the division from being done in whole numbers, which would put every slice at the same
    // angle. With six slices the step is 60 degrees, and the first, at 0.4 radians, lands near
    // (1.34, 0.47).
    const float a = (static_cast<float>(i) / kind.slices) * 2 * math::kPi + 0.4f;
    const Vec3 at{std::cos(a) * 1.45f, std::sin(a) * 1.2f, -1.0f};
    Object& slice = parts::Empty(root, "Slice", at, {0, 0, a * 180 / math::kPi});
    auto& body = slice.Add<Rigidbody>();
    // While attached, a slice is held: kinematic, so gravity doesn't pull it off, and with its
    // collider disabled, so it touches nothing. Whatever releases it has to undo both.
    body.SetKinematic(true);
    body.SetConstraints(kFreezePositionZ);
    auto& box = slice.Add<BoxCollider>();
    box.size = {1.1f, 0.7f, 0.6f};
    box.SetEnabled(false);
    if (log || rock) {
      Part(slice, "Chunk", log ? "cylinder" : "sphere", {0, 0, 0}, {0.9f, 0.7f, 0.7f},
           log ? kind.inner : kind.inner, {0, 0, log ? 90.0f : 0.0f});
      Part(slice, "Bark", "cube", {0, 0.3f, 0.05f}, {0.9f, 0.16f, 0.6f}, kind.outer);
    } else {
      Part(slice, "Flesh", "cube", {0, 0, 0}, {1.1f, 0.6f, 0.5f}, kind.inner, {}, 0.12f);
      Part(slice, "Rind", "cube", {0, 0.33f, 0.02f}, {1.15f, 0.14f, 0.52f}, kind.outer);
      Part(slice, "Seed", "sphere", {0.2f, -0.05f, -0.26f}, {0.12f, 0.16f, 0.05f}, Color::Hex(0x2A1A14), {},
           0, false);
    }
    // Slices are listed in order of angle, counterclockwise, and there are as many entries as the
    // kind's slice count.
    big.FruitSlices.push_back(&slice);
  }
}

void BuildBlade(Object& blade, int level) {
  const BladeKind kind = BladeForLevel(level);
  blade.GetTransform().SetPosition({0, 0, 0});
  auto& body = blade.Add<Rigidbody>();
  // The blade is moved by script, so neither gravity nor a collision may push it.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  auto& sword = blade.Add<VovedUvazoBlade>();
  sword.rb = &body;
  // The scripted player divides its aim by this value over the blade's _gyroMax to find the tilt
  // it needs, so a change here also changes how far that player leans.
  sword.PlayerSpeed = 0.3f;
  Object& cutter = parts::Empty(blade, "Cutter", {0, 0, 0});
  // The tag goes on the child that carries the collider, apart from the root with the body and the
  // blade component.
  cutter.SetTag(slicing_tags::kBlade);
  auto& capsule = cutter.Add<CapsuleCollider>();
  capsule.radius = 0.55f;
  capsule.height = 1.9f;
  capsule.SetTrigger(true);
  // Starts switched off, so a new blade cuts nothing until the collider is enabled through the
  // pointer handed over in the next line.
  capsule.SetEnabled(false);
  sword.circleCollider = &capsule;
  // The sword is modelled thin across its x axis, so that a quarter turn about y shows its flat.
  Object& model = parts::Empty(blade, "SwordModel", {0, 0, -0.5f});
  // The 30-degree lean has a node of its own, so that turning SwordModel doesn't overwrite it.
  Object& tilt = parts::Empty(model, "Tilt", {0, 0, 0}, {30, 0, 0});
  // Centred at half its length, so the steel grows upward from the guard at the origin and a
  // longer blade leaves the grip where it is.
  Part(tilt, "Steel", "cube", {0, kind.length * 0.5f, 0}, {0.06f, kind.length, 0.32f}, kind.steel, {}, 0.15f);
  Part(tilt, "Edge", "cube", {0, kind.length * 0.5f, 0.17f}, {0.04f, kind.length * 0.98f, 0.06f}, kind.glow,
       {}, 0.9f, false);
  Part(tilt, "Tip", "cone", {0, kind.length + 0.12f, 0}, {0.06f, 0.28f, 0.32f}, kind.steel, {}, 0.15f);
  Part(tilt, "Guard", "cube", {0, 0, 0}, {0.16f, 0.12f, 0.8f}, Color::Hex(0xD9A441), {}, 0.2f);
  Part(tilt, "Grip", "cylinder", {0, -0.35f, 0}, {0.13f, 0.6f, 0.13f}, kind.grip);
  Part(tilt, "Pommel", "sphere", {0, -0.7f, 0}, {0.2f, 0.2f, 0.2f}, Color::Hex(0xD9A441), {}, 0.2f);
  sword.SwordModel = &model;
  // Sits at the blade's origin in x and y, the same point as the cutter, so the ribbon follows the
  // path that cuts and not the tip of the steel.
  Object& tip = parts::Empty(blade, "Trail", {0, 0, -1});
  auto& trail = tip.Add<TrailRenderer>();
  trail.time = 0.22f;
  trail.startWidth = 0.55f;
  trail.endWidth = 0;
  trail.startColor = kind.glow.WithAlpha(0.85f);
  // The same glow at zero alpha, so the tail fades out without shifting towards another colour.
  trail.endColor = kind.glow.WithAlpha(0);
  trail.minVertexDistance = 0.05f;
}

Object& MakeBurst(Object& parent, const char* name, const std::vector<Color>& colors, int count, float speed,
                  float size) {
  // One emitter is made for each colour, so count is per colour: three colours at 10 give 30
  // particles. The caller gets the parent of them all.
  Object& root = parent.GetScene().Create(name, &parent);
  for (size_t i = 0; i < colors.size(); ++i) {
    Object& o = parent.GetScene().Create("Emitter", &root);
    o.GetTransform().SetLocalPosition({0, 0, -2});
    auto& e = o.Add<ParticleEmitter>();
    e.looping = false;
    // Nothing plays when the effect is created; it has to be started by whoever holds the returned
    // object.
    e.playOnAwake = false;
    e.duration = 0.2f;
    // No steady flow: the whole count leaves in the single burst at time zero.
    e.rateOverTime = 0;
    e.bursts = {corvane::Burst{0, count}};
    e.shape = EmitterShape::Sphere;
    e.radius = 0.3f;
    e.startLifetime = {0.45f, 0.8f};
    // Speeds spread from 40% of the given value up to all of it, so a speed of 6 gives 2.4 to 6
    // and the burst looks ragged instead of ringlike.
    e.startSpeed = {speed * 0.4f, speed};
    e.startSize = {size * 0.5f, size};
    e.startColor = colors[i];
    e.gravityModifier = 0.6f;
    e.drag = 1.5f;
    // Particles already in flight stay on their own paths if the emitter is moved.
    e.space = SimulationSpace::World;
    e.sortingOrder = 60;
  }
  return root;
}

// ---- The field -------------------------------------------------------------------------------------------

void Backdrop(Scene& scene) {
  Object& back = scene.Create("Backdrop");
  // Far behind the field. The pieces below overlap one another, and their order numbers layer them
  // from the sky at -80 up to the fireflies at -60.
  back.GetTransform().SetPosition({0, 0, 40});
  constexpr int kBands = 16;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by kBands - 1 lets the last band reach exactly 1. The bands step down one unit at a
    // time but are 1.02 high, so they overlap and no seam shows.
    const float f = static_cast<float>(i) / (kBands - 1);
    // The dusk glows from the horizon up to half the sky.
    look::Shape(back, "Sky", {0, 7.5f - f * 15, 0}, {44, 1.02f},
                corvane::Lerp(kSkyTop, kSkyLow, std::pow(f, 1.4f)), -80);
  }
  // A fixed seed gives the same sky at each build. Stars, moon path, glints and fireflies draw
  // from this one sequence, so an extra draw early on shifts everything placed after it.
  Random look(25);
  for (int i = 0; i < 30; ++i) {
    Object& star = look::Shape(back, "Star", {look.Range(-20.0f, 20.0f), look.Range(2.0f, 7.0f), 0},
                               {0.07f, 0.07f}, Color{1, 1, 0.9f, 0.75f}, -78, 0.035f);
    auto& bob = star.Add<Bob>();
    bob.amplitude = 0.02f;
    bob.phase = look.Range(0.0f, 6.0f);
  }
  // A big moon rising over the hills, its halo breathing, and its path of light on the river.
  Object& moon = look::Shape(back, "Moon", {7.2f, 1.4f, 0}, {3.0f, 3.0f}, Color::Hex(0xFFF1D0), -77, 1.5f);
  look::Shape(moon, "Mare", {-0.5f, 0.4f, -0.01f}, {0.8f, 0.6f}, Color::Hex(0xF2D9B0), -77, 0.3f);
  look::Shape(moon, "Mare", {0.55f, -0.45f, -0.01f}, {0.55f, 0.5f}, Color::Hex(0xF2D9B0), -77, 0.25f);
  Object& halo =
      look::Glow(moon, "Halo", {0, 0, 0.01f}, {6.4f, 6.4f}, Color{1, 0.85f, 0.7f, 0.16f}, -78, 3.2f);
  halo.Get<SpriteRenderer>()->tint.a = 0.5f;
  // The strips narrow from 1.6 to 0.88 as they come down the river, and the steps in phase make
  // the shimmer travel along them.
  for (int i = 0; i < 7; ++i) {
    Object& path = look::Shape(back, "MoonPath", {7.2f + look.Range(-0.4f, 0.4f), -5.1f - i * 0.3f, 0},
                               {1.6f - i * 0.12f, 0.09f}, Color::Hex(0xFFE7C2, 0.7f), -71, 0.04f);
    auto& bob = path.Add<Bob>();
    bob.amplitude = 0.03f;
    bob.speed = 1.2f + 0.2f * i;
    bob.phase = i * 0.8f;
  }
  // Three rows of hills, each nearer, darker and lower; the far row wears a mist at its foot.
  const Color hills[] = {Color::Hex(0x5A3A78), Color::Hex(0x3F2A5E), Color::Hex(0x2A1D44)};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 9; ++i) {
      // Sine waves vary the hills without using up random draws. The far row is 3.4 to 5.0 high
      // and each nearer row half a unit less; widths of 6.5 to 9.5 against a spacing of 5.4 keep
      // neighbours overlapping, so no gap opens.
      const float h = 3.4f + 1.6f * (0.5f + 0.5f * std::sin(i * 2.7f + row * 1.3f)) - row * 0.5f;
      const float w = 6.5f + 3.0f * (0.5f + 0.5f * std::cos(i * 1.7f + row));
      look::Shape(back, "Hill", {-22 + i * 5.4f + row * 1.9f, -2.6f - row * 1.2f + h * 0.3f, 0}, {w, h},
                  hills[row], -76 + row, std::min(w, h) * 0.5f);
    }
  // At -75 the mist covers the far row, drawn at -76, and stays behind the nearest, drawn at -74.
  look::Shape(back, "Mist", {0, -2.9f, 0}, {44, 0.9f}, Color{1, 0.8f, 0.85f, 0.08f}, -75);
  // The river, with its glints.
  look::Shape(back, "River", {0, -6.2f, 0}, {44, 2.8f}, Color::Hex(0x1F3A5A), -72);
  for (int i = 0; i < 14; ++i) {
    Object& glint = look::Shape(back, "Glint", {look.Range(-19.0f, 19.0f), look.Range(-7.2f, -5.2f), 0},
                                {look.Range(0.4f, 1.1f), 0.06f}, Color::Hex(0xF5B98A, 0.6f), -71, 0.03f);
    auto& bob = glint.Add<Bob>();
    bob.amplitude = 0.05f;
    bob.speed = 1.5f;
    bob.phase = look.Range(0.0f, 6.0f);
  }
  // A line of paper lanterns across the top, swaying.
  // The line droops between two posts at the field's sides; the lanterns hang from it, clear of the HUD.
  for (int i = 0; i < 7; ++i) {
    const float x = -7.5f + i * 2.5f;
    Object& hang = scene.Create("Lantern", &back);
    // The middle lantern, i = 3, hangs lowest at 5.9 - 0.5 = 5.4; the outer ones reach about 5.79.
    // The string and paper lie below this origin, so that swaying turns them about the line.
    hang.GetTransform().SetLocalPosition({x, 5.9f - 0.5f * std::cos((i - 3) * 0.45f), 0});
    look::Shape(hang, "String", {0, -0.35f, 0}, {0.04f, 0.7f}, Color::Hex(0x1A1026), -69);
    look::Glow(hang, "Glow", {0, -1.0f, 0}, {2.2f, 2.2f}, kLantern.WithAlpha(0.55f), -70);
    look::Shape(hang, "Paper", {0, -1.0f, 0}, {0.7f, 0.85f}, i % 2 ? Color::Hex(0xFF6B4A) : kLantern, -68,
                0.3f);
    look::Shape(hang, "Rib", {0, -1.0f, 0}, {0.72f, 0.05f}, Color::Hex(0x7A2E1E, 0.6f), -67);
    auto& sway = hang.Add<parts::Sway>();
    sway.degrees = 5;
    sway.phase = i * 0.7f;
  }
  // Reeds along the bank, in the near corners, swaying.
  for (int i = 0; i < 16; ++i) {
    // The first eight stand at the left from -15.5 to -12, the other eight at the right from 11.5
    // to 15, leaving the middle of the field clear.
    const float x = (i < 8 ? -15.5f : 11.5f) + (i % 8) * 0.5f;
    Object& reed = scene.Create("Reed", &back);
    reed.GetTransform().SetLocalPosition({x, -6.8f, 0});
    const float h = 2.0f + 0.9f * std::sin(i * 2.3f);
    look::Shape(reed, "Stalk", {0, h / 2, 0}, {0.1f, h}, Color::Hex(0x1C3A2A), -66);
    look::Shape(reed, "Head", {0, h, 0}, {0.22f, 0.6f}, Color::Hex(0x6A4A2A), -65, 0.11f);
    auto& sway = reed.Add<parts::Sway>();
    sway.degrees = 6;
    sway.speed = 0.9f + 0.1f * (i % 3);
    sway.phase = i * 0.9f;
  }
  auto& flies = scene.Create("Fireflies", &back);
  for (int i = 0; i < 18; ++i) {
    Object& fly = look::Shape(flies, "Firefly", {look.Range(-12.0f, 12.0f), look.Range(-4.0f, 2.0f), 0},
                              {0.12f, 0.12f}, Color::Hex(0xE8FF9A, 0.9f), -60, 0.06f);
    fly.Add<Firefly>().area = {26, 10};
  }
}

void BuildField(Scene& scene, VovedUvazoGameSceneController& root, MiniGameController& run, Object& ui) {
  Object& field = scene.Create("VovedUvazoField");
  auto& levels = field.Add<VovedUvazoLevelController>();
  levels.LevelData = VovedUvazoLevels();

  Object& ground = scene.Create("Ground", &field);
  ground.SetTag(slicing_tags::kGround);
  ground.GetTransform().SetPosition({0, kGroundY, 0});
  auto& groundBox = ground.Add<BoxCollider>();
  groundBox.size = {90, 2, 10};
  // A trigger, so falling items pass through it and go on down to the boundary below.
  groundBox.SetTrigger(true);
  Object& bottom = scene.Create("BottomBoundary", &field);
  // This box spans -16 to -14 and the ground spans -13.5 to -11.5, so a falling item leaves the
  // ground trigger before it meets this one.
  bottom.GetTransform().SetPosition({0, kGroundY - 2.5f, 0});
  auto& bottomBox = bottom.Add<BoxCollider>();
  bottomBox.size = {90, 2, 10};
  bottomBox.SetTrigger(true);
  bottom.Add<VovedUvazoBottomBoundaryController>();

  Object& bigParent = scene.Create("BigFruitParent", &field);
  Object& bigObject = scene.Create("BigFruitController", &field);
  auto& big = bigObject.Add<VovedUvazoBigFruitController>();
  big.bundle = kBundle;
  // Filed by the value of the type, so a lookup by type finds its template whatever the order of
  // the table.
  for (const BigKind& kind : kBigFruits) big.bigFruits[static_cast<size_t>(kind.type)] = kind.name;
  // One place on each side of the middle; the scripted player reads the side from the sign of x to
  // choose its strokes.
  big.RandomPositions = {{-5.5f, 0.4f, 0}, {5.5f, 0.4f, 0}};
  Object& animator = scene.Create("AnimatorParent", &bigObject);
  big.AnimatorParent = &animator;
  big.BigFruitAnimator = &animator.Add<BigFruitWobble>();
  big.BigFruitParent = &bigParent;
  auto& capsule = bigObject.Add<CapsuleCollider>();
  capsule.radius = 1.9f;
  capsule.height = 4.4f;
  capsule.direction = 0;
  capsule.SetTrigger(true);
  big.trigger = &capsule;
  // Switched off once it is fully set up. The scripted player takes an active object here as the
  // sign that a big fruit is in play.
  bigObject.SetActive(false);

  auto& spawner = field.Add<VovedUvazoFruitSpawner>();
  for (const FruitKind& kind : kFruits)
    spawner.fruitTemplates.push_back({kBundle, std::string("Fruit") + kind.name});
  spawner.bombTemplates = {{kBundle, "Bomb"}};
  // Seven points, 3 units apart, from x = -9 to 9.
  for (int i = 0; i < 7; ++i)
    spawner.spawnPoints.push_back({-9.0f + 3.0f * static_cast<float>(i), kSpawnY, 0});
  spawner.FruitParent = &scene.Create("Fruits", &field);
  spawner.BombParent = &scene.Create("Bombs", &field);
  spawner.BigFruitController = &big;

  auto& particles = field.Add<VovedUvazoParticleController>();
  particles.makeJunkFood = [](Object& parent) -> Object& {
    return MakeBurst(parent, "JunkFood", {Color::Hex(0xFFE27A), Color::Hex(0xFF6B4A), Color::Hex(0xFFFFFF)},
                     10, 6, 0.22f);
  };
  particles.makeBall = [](Object& parent) -> Object& {
    return MakeBurst(parent, "Ball", {Color::Hex(0xFFB547), Color::Hex(0xFF4D4D), Color::Hex(0x3A3450)}, 22,
                     9, 0.4f);
  };

  auto& game = field.Add<VovedUvazoGameController>();
  game.Spawner = &spawner;
  game.bladeBundle = kBundle;
  // Entry 0 is "Blade1", so the blade of a level is at level - 1. The names must match those
  // registered at the end.
  for (int level = 1; level <= 20; ++level) game.BladePref.push_back("Blade" + std::to_string(level));
  game.miniGameController = &run;
  game.LevelController = &levels;
  game.ParticleController = &particles;
  game.AdditionalUIController = &scene.Create("SlicingExtras", &ui).Add<VovedUvazoAdditionalUIController>();
  auto& menu = scene.Create("VovedUvazoMenu", &ui).Add<VovedUvazoMenuScreenController>();
  auto& win = scene.Create("VovedUvazoWinScreen", &ui).Add<VovedUvazoWinScreenController>();
  static const char* kGifts[] = {"apple",
                                 "cup-hot-fill",
                                 "award-fill",
                                 "gem",
                                 "trophy-fill",
                                 "star-fill",
                                 "lightning-fill",
                                 "fire",
                                 "heart-fill",
                                 "shield-fill",
                                 "rocket-fill",
                                 "sun-fill",
                                 "moon-stars-fill",
                                 "flower1",
                                 "tree-fill",
                                 "brightness-high-fill",
                                 "stars",
                                 "emoji-sunglasses-fill",
                                 "balloon-heart-fill",
                                 "trophy"};
  static const char* kWinTexts[] = {"First harvest in the basket!",    "Quick hands, steady core.",
                                    "The melon never stood a chance.", "Sharper with every slice.",
                                    "Halfway up the orchard path.",    "Your plank holds like an old oak.",
                                    "The log split clean in two.",     "Fruit fears your shadow.",
                                    "Pumpkins and rocks alike.",       "Ten levels: a true orchard keeper.",
                                    "The river carries your legend.",  "Lanterns glow for you tonight.",
                                    "Even stone gives way.",           "A blade as calm as the water.",
                                    "Every fruit in its place.",       "Core of iron, hands of silk.",
                                    "Melon storm weathered.",          "The moon watches in awe.",
                                    "One level from the top.",         "Master of the orchard!"};
  // Both tables need an entry for each of the twenty levels, in level order; the text about ten
  // levels stands at index 9.
  for (int i = 0; i < 20; ++i) {
    win.GiftSprite.push_back(kGifts[i]);
    win.WinTexts.push_back(kWinTexts[i]);
  }
  // Hidden only after its lists are filled; the same goes for the fail screen, which waits for a
  // lost level.
  win.GetObject().SetActive(false);
  auto& fail = scene.Create("VovedUvazoFailScreen", &ui).Add<VovedUvazoFailedScreenController>();
  fail.GetObject().SetActive(false);
  game.LevelWinController = &win;
  game.LevelFailController = &fail;
  Object& share = scene.Create("ShareCard", &ui);
  game.ShareCard = &share.Add<FBShareController>();
  share.SetActive(false);  // until a level is won

  // The callback runs long after this function, so it keeps a handle and asks for the camera at
  // each use instead of holding a pointer that could outlive it. The camera must already exist
  // here, as the result of Find is used unchecked.
  Handle<Object> view = scene.Find("Main Camera")->GetHandle();
  // Understands "bomb", "win", "fail" and any text that starts with '+'; other words do nothing.
  // The scene is held by reference, so the callback must not be called once the scene is gone.
  game.feedback = [&scene, view](const std::string& what, Vec3 where) {
    if (what == "bomb") {
      if (Object* camera = view.Get())
        if (auto* shake = camera->Get<CameraShake>()) shake->Shake(0.45f, 0.5f);
      Words(scene, where, "BOOM!", Color::Hex(0xFF5D5D), 0.9f);
    } else if (what == "win" || what == "fail") {
      // The shake component serves here just as the component through which the sound is played.
      // If the camera has none, the level ends in silence.
      if (Object* camera = view.Get())
        if (auto* shake = camera->Get<CameraShake>())
          GameSounds::Play(*shake, what == "win" ? "Win" : "Fail");
    } else if (!what.empty() && what[0] == '+') {
      // The text itself is shown, so "+20" floats up as written, with a far lighter shake than the
      // bomb's.
      Words(scene, where, what, Color::Hex(0xFFF1A8), 0.6f);
      if (Object* camera = view.Get())
        if (auto* shake = camera->Get<CameraShake>()) shake->Shake(0.06f, 0.12f);
    }
  };
  // The root receives both at the very end, when the game controller's pointers are all set.
  root.menu = &menu;
  root.game = &game;
}

}  // namespace

void BuildVovedUvazoScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, kSkyTop);
  // Must be on the camera for any feedback to shake or for the win and fail sounds to play, since
  // the callback looks for it there each time.
  view.Add<CameraShake>();
  Backdrop(scene);
  MiniGameController& run = BuildRunFrame(
      scene, "SlicingHud", [](Scene& s) -> TwistGauge& { return FillTwistGauge::Create(*s.Find("UIRoot")); });
  // The clock running out loses a level but doesn't itself end the run, which leaves room for the
  // fail screen and its Restart button.
  run.gameOverAtClockEnd = false;
  Object& ui = *scene.Find("UIRoot");
  Object& sounds = scene.Create("SlicingSounds");
  // The feedback callback asks for "Win" and "Fail" by these exact names.
  sounds.Add<GameSounds>().Load(kSoundBundle,
                                {"VovedUvazoSlice", "VovedUvazoBlast", "Count", "Go", "Chop", "Win", "Fail"});
  Object& rootObject = scene.Create("VovedUvazoScene");
  auto& root = rootObject.Add<VovedUvazoGameSceneController>();
  BuildField(scene, root, run, ui);
}

void RegisterVovedUvazoGame(Engine& engine, GameRegistry& registry) {
  // Each kind is captured by value, so a builder keeps its own copy and can run at any later time.
  for (const FruitKind& kind : kFruits) {
    engine.RegisterTemplate(kBundle, std::string("Fruit") + kind.name,
                            [kind](Object& o) { BuildFruit(o, kind); });
    engine.RegisterTemplate(kBundle, std::string("Halves") + kind.name,
                            [kind](Object& o) { BuildHalves(o, kind); });
  }
  engine.RegisterTemplate(kBundle, "Bomb", BuildBomb);
  for (const BigKind& kind : kBigFruits)
    engine.RegisterTemplate(kBundle, kind.name, [kind](Object& o) { BuildBigFruit(o, kind); });
  // The level has to be captured by value: the builders run after the loop is over, when a
  // reference to its counter would no longer be valid.
  for (int level = 1; level <= 20; ++level)
    engine.RegisterTemplate(kBundle, "Blade" + std::to_string(level),
                            [level](Object& o) { BuildBlade(o, level); });
  GameEntry entry;
  entry.id = 25;
  entry.enumName = "VovedUvazo";
  entry.title = "ZADERA VUZAV";
  entry.scene = "VovedUvazoScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildVovedUvazoScene;
  entry.instructions =
      "Tilt the board to sweep the blade through the falling fruit; a still blade cuts nothing.\nSlice the "
      "level's count of fruit before the clock runs out, and keep clear of the bombs.\nAfter a bomb, twist "
      "left and right to play on.";
  entry.player = [] { return MakeVovedUvazoPlayer(); };
  entry.leadInSeconds = 3.2;
  // Goes through the Start button as a person would, so the run begins with whatever level the
  // menu has selected. Without a menu in the scene it does nothing.
  entry.begin = [](Engine& engine) {
    if (auto* menu = engine.FindComponent<VovedUvazoMenuScreenController>()) menu->StartBtn->Click();
  };
  registry.Add(std::move(entry));
}

}  // namespace corvane
