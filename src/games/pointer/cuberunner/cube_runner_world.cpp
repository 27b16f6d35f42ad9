// The cube runner's world: a frozen sea at dawn. Floes of packed ice with blue cracks make the course,
// with ice spires, frozen ridges and snowmen in the way, coins, gift crates and glowing crystals on
// it; penguins watch from the floe's edges, icebergs and a far white range stand on the horizon, and
// ribbons of light drift over the pink sky while snow falls.
#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/follow_camera.h"
#include "engine/scene/engine.h"
#include "engine/track/riders.h"
#include "engine/track/track.h"
#include "games/pointer/cuberunner/cube_runner.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <array>
#include <cmath>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;

// Builds the whole scene from code and registers it as a game. RegisterCubeRunnerGame files the
// floe templates under this bundle name, and BuildCubeRunnerScene later names the same bundle and
// pieces in its track levels, so registration has to come first and the names must agree. Play
// then flows back through one callback: the cube's controller raises named events, and OnEvent
// turns them into sparks, flying text and sounds.
constexpr const char* kBundle = "speedracer/speedracerenvironment";
constexpr const char* kSoundBundle = "speedracer/speedracersounds";
// Every plan's "along" value runs from 0 to this length. Floe lays whole tiles of 10, so keep it a
// multiple of 10: at 65 the tile count would still truncate to 6 and leave the last 5 units bare.
constexpr float kPieceLength = 60;
// Wider than the controller's side boundaries of -40 and 40, which leaves a strip of ice for
// things that must stay out of the way: penguins at 41.5 to 44 and snowbanks centred at 44 to 47.
constexpr float kFloeHalfWidth = 47;
constexpr float kGround = -0.5f;  // the ice's surface; the cube's centre rides at 0

// Each builder makes its own Scatter from an explicit seed, so an extra draw in one builder does
// not shift the numbers another one gets.
struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 19) {}
};

// Dawn over the ice.
constexpr Color kSkyTop = Color::Hex(0x27305F);
constexpr Color kSkyHorizon = Color::Hex(0xF6B8C6);
constexpr Color kFog = Color::Hex(0xE9C9DE);
constexpr Color kIceA = Color::Hex(0xC9E2F4), kIceB = Color::Hex(0xBAD8EE), kCrack = Color::Hex(0x4F8FC8);
constexpr Color kWater = Color::Hex(0x2A4E7A), kSpire = Color::Hex(0xA8E4FF),
                kSpireDeep = Color::Hex(0x5FB3E8);
constexpr Color kSnow = Color::Hex(0xFBFDFF), kInk = Color::Hex(0x1D2136), kGold = Color::Hex(0xFFC83D);
constexpr Color kCube = Color::Hex(0xFF7A1F), kScarf = Color::Hex(0xD92E55);
constexpr Color kCrystal = Color::Hex(0x5CFFC8), kStar = Color::Hex(0xD58CFF), kCrate = Color::Hex(0xC2383F);
constexpr Color kRibbon = Color::Hex(0xFFE58A), kAurora1 = Color::Hex(0x2EF0A0),
                kAurora2 = Color::Hex(0x4FD8FF);

// The coin and crate values are used twice, as the item's Points and in the flying "+2" and "+5"
// of OnEvent, so the text follows a change here. The two bonus values are not shown as numbers:
// their shared event does not say which kind was taken, and the text reads "BONUS".
constexpr int kCoinPoints = 2, kBoxPoints = 5, kCrystalPoints = 10, kStarPoints = 15;

/// A glow that breathes.
parts::Glow& Breathe(Object& o) {
  // The settings are defaults: the reference goes back to the caller so it can override them, as
  // the aurora strips do with their own range, speed and phase.
  auto& g = o.Add<parts::Glow>();
  g.low = 0.25f, g.high = 0.85f, g.speed = 2;
  return g;
}

/// Rocks and bobs on the spot: penguins shuffling, a bell on a crate.
class Waddle : public Copyable<Waddle> {
 public:
  float degrees = 8, speed = 3, phase = 0, hop = 0.08f;
  // The resting place is read once, at Start, and Update writes the position from it each frame.
  // Place the object before then; a later move from elsewhere is overwritten.
  void Start() override { base_ = GetTransform().LocalPosition(); }
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
    // Yaw is read back and kept, so a crate's 20 degree turn survives, while pitch is forced to 0
    // and roll is replaced by the rocking.
    GetTransform().SetLocalEuler({0, GetTransform().LocalEuler().y, degrees * std::sin(t)});
    // The absolute value gives two hops to each full rock and never dips below the base. With the
    // defaults, the object is upright and down at sin 0, and leans 8 degrees and is lifted 0.08 at
    // either extreme.
    GetTransform().SetLocalPosition(base_ + Vec3{0, hop * std::fabs(std::sin(t)), 0});
  }

 private:
  Vec3 base_{0};
};

/// The light ribbons sway slowly.
class Sway : public Copyable<Sway> {
 public:
  float amount = 3, speed = 0.3f, phase = 0;
  void Start() override { base_ = GetTransform().LocalPosition(); }
  void Update() override {
    // The vertical wave runs 1.7 times as fast as the sideways one, so the path closes only after
    // ten side-to-side swings and does not look like a plain loop. An amount of 2.5 gives 2.5
    // units sideways and 1 unit up or down.
    const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
    GetTransform().SetLocalPosition(base_ +
                                    Vec3{amount * std::sin(t), 0.4f * amount * std::sin(t * 1.7f), 0});
  }

 private:
  Vec3 base_{0};
};

// Sets up a one-shot burst: no steady rate, no looping, a single burst at time 0. Negative gravity
// makes the particles rise, as the bonus sparkle does with -0.4.
ParticleEmitter& BurstEffect(Object& o, int count, MinMax speed, MinMax size, Color color,
                             float gravity = 1) {
  auto& e = o.Add<ParticleEmitter>();
  e.rateOverTime = 0;
  e.startSpeed = speed;
  e.startSize = size;
  e.startLifetime = {0.5f, 1.0f};
  e.startColor = color;
  // In world space the particles stay where they burst while the cube that carries the emitter
  // runs on.
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.radius = 0.4f;
  // Room for two full bursts, so a second one within the 1 s particle lifetime is not cut short by
  // the first.
  e.maxParticles = count * 2;
  e.drag = 1.5f;
  e.looping = false;
  e.playOnAwake = true;
  e.bursts = {corvane::Burst{0, count}};
  e.duration = 0.3f;
  e.gravityModifier = gravity;
  e.additive = true;
  return e;
}

// ---- Things on the course
// ----------------------------------------------------------------------------------

Object& Trigger(Object& parent, const char* name, Vec3 at, const char* tag) {
  // Makes only the tagged object; the caller has to add the collider. The tag matters beyond
  // collisions, since the scripted player finds both obstacles and pick-ups by it.
  Object& o = Empty(parent, name, at);
  o.SetTag(tag);
  return o;
}

void BoxTrigger(Object& o, Vec3 size, Vec3 centre) {
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  // The scripted player takes half of size.x as the obstacle's half width when it plans a way
  // round: spires 3.2 wide count as 1.6 to each side, a ridge of 30 as 15. Keep x the direction
  // across the course.
  box.size = size;
  box.SetCenter(centre);
}

/// A cluster of ice spires.
void Spires(Object& segment, Vec3 at, std::uint32_t seed) {
  Object& o = Trigger(segment, "IceSpires", at, cube_runner_tags::kObstacle);
  // The box spans heights 0 to 3. The cube's own trigger spans -0.5 to 0.5, so the two overlap in
  // the upper half of the cube; raising this centre by more than 0.5 would let the cube slide
  // underneath.
  BoxTrigger(o, {3.2f, 3, 2.4f}, {0, 1.5f, 0});
  Scatter s(seed);
  for (int i = 0; i < 3; ++i) {
    const float h = s.Range(2.2f, 3.6f);
    Part(o, "Spire", "cone", {s.Range(-1.1f, 1.1f), kGround + h / 2, s.Range(-0.7f, 0.7f)},
         {s.Range(0.9f, 1.3f), h, 1.0f}, i ? kSpire : kSpireDeep,
         {s.Range(-8, 8), s.Range(0, 90), s.Range(-8, 8)}, 0.25f);
  }
  Flat(o, "Frost", "cylinder", {0, kGround + 0.02f, 0}, {3.6f, 0.02f, 3.0f}, Color::Hex(0xBFE6FF));
}

/// A frozen ridge: blocks of ice heaved up across the way.
void Ridge(Object& segment, Vec3 at, float width, std::uint32_t seed) {
  Object& o = Trigger(segment, "IceRidge", at, cube_runner_tags::kObstacle);
  BoxTrigger(o, {width, 1.8f, 1.6f}, {0, 0.4f, 0});
  Scatter s(seed);
  // At least two blocks, because the spacing below divides by blocks - 1. A width of 12 gives 7
  // blocks with centres from -5.2 to 5.2, about 1.73 apart; the 0.8 inset at each end keeps the
  // outer blocks within the trigger's width.
  const int blocks = std::max(2, static_cast<int>(width / 1.6f));
  for (int i = 0; i < blocks; ++i) {
    const float x =
        -width / 2 + 0.8f + (width - 1.6f) * static_cast<float>(i) / static_cast<float>(blocks - 1);
    const float h = s.Range(1.0f, 1.8f);
    Part(o, "Block", "cube", {x, kGround + h / 2, s.Range(-0.3f, 0.3f)}, {1.5f, h, 1.3f},
         i % 2 ? Color::Hex(0xC9EBFF) : Color::Hex(0xB3DEFA),
         {s.Range(-10, 10), s.Range(-15, 15), s.Range(-12, 12)}, 0.1f);
  }
}

/// A snowman with a carrot nose and a scarf, planted in the way.
void Snowman(Object& segment, Vec3 at, std::uint32_t seed) {
  Object& o = Trigger(segment, "Snowman", at, cube_runner_tags::kObstacle);
  BoxTrigger(o, {1.8f, 3, 1.8f}, {0, 1, 0});
  Scatter s(seed);
  // The face is built on the +z side, and the cube comes running toward +z, so the half turn makes
  // the snowman look at the player, give or take 25 degrees.
  Object& body = Empty(o, "Body", {0, 0, 0}, {0, 180 + s.Range(-25, 25), 0});
  Part(body, "Base", "sphere", {0, kGround + 0.8f, 0}, Vec3{1.7f}, kSnow);
  Part(body, "Middle", "sphere", {0, kGround + 2.0f, 0}, Vec3{1.2f}, kSnow);
  Part(body, "Head", "bead", {0, kGround + 2.9f, 0}, Vec3{0.8f}, kSnow);
  Part(body, "Nose", "cone", {0, kGround + 2.9f, 0.5f}, {0.14f, 0.5f, 0.14f}, Color::Hex(0xFF8A2A),
       {90, 0, 0});
  for (float x : {-0.16f, 0.16f}) Part(body, "Eye", "bead", {x, kGround + 3.05f, 0.34f}, Vec3{0.1f}, kInk);
  Part(body, "Scarf", "cylinder", {0, kGround + 2.5f, 0}, {0.95f, 0.16f, 0.95f}, kScarf);
  Part(body, "Hat", "cylinder", {0, kGround + 3.35f, 0}, {0.55f, 0.4f, 0.55f}, kInk);
  Part(body, "Brim", "cylinder", {0, kGround + 3.16f, 0}, {0.85f, 0.05f, 0.85f}, kInk);
}

// The part shared by coins, crates and bonuses: tag, item record and sphere trigger sit on the
// root, and the caller adds the visible parts. The radius is more generous than a touch of the
// artwork: with the cube's half width of 0.5 and a coin's 0.9, a cube heading straight on takes a
// coin up to 1.4 to the side.
Object& Collectable(Object& segment, const char* name, Vec3 at, CubeRunnerCollectableType type, int points,
                    float radius) {
  Object& o = Trigger(segment, name, at, cube_runner_tags::kCollectable);
  auto& item = o.Add<CubeRunnerCollectable>();
  item.collectable = type;
  item.Points = points;
  auto& sphere = o.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = radius;
  // Starts hidden. The builder has to put the item in one of the segment controller's lists, which
  // hold what gets shown when the segment appears. Until then the scripted player ignores it too,
  // as it skips inactive objects.
  o.SetActive(false);
  return o;
}

// The 90 degree pitch stands the flat cylinder on its edge. Spin can sit on the root because
// turning a centred sphere trigger changes nothing about where the coin is caught.
Object& Coin(Object& segment, Vec3 at) {
  Object& o = Collectable(segment, "Coin", at, CubeRunnerCollectableType::Coin, kCoinPoints, 0.9f);
  Part(o, "Face", "cylinder", {0, 0.3f, 0}, {0.9f, 0.14f, 0.9f}, kGold, {90, 0, 0}, 0.4f);
  o.Add<parts::Spin>().degreesPerSecond = 160;
  return o;
}

// Waddle goes on the inner box and not on the root, since it rewrites local position and rotation
// every frame; the root keeps the crate's place on the course and its trigger still.
Object& Crate(Object& segment, Vec3 at) {
  Object& o = Collectable(segment, "GiftCrate", at, CubeRunnerCollectableType::Box, kBoxPoints, 1.0f);
  Object& box = Part(o, "Crate", "cube", {0, 0.05f, 0}, Vec3{1.1f}, kCrate, {0, 20, 0});
  Part(box, "RibbonX", "cube", {0, 0, 0}, {1.04f, 1.04f, 0.2f}, kRibbon, {0, 0, 0}, 0.3f);
  Part(box, "RibbonZ", "cube", {0, 0, 0}, {0.2f, 1.04f, 1.04f}, kRibbon, {0, 0, 0}, 0.3f);
  Part(box, "Bow", "bead", {0, 0.58f, 0}, {0.45f, 0.22f, 0.45f}, kRibbon, {0, 0, 0}, 0.4f);
  box.Add<Waddle>().degrees = 5;
  return o;
}

/// A bonus: a green crystal, or a violet star worth more.
Object& Bonus(Object& segment, Vec3 at, bool star) {
  Object& o = Collectable(segment, star ? "AuroraStar" : "AuroraCrystal", at,
                          CubeRunnerCollectableType::Bonus, star ? kStarPoints : kCrystalPoints, 1.1f);
  const Color c = star ? kStar : kCrystal;
  Object& gem = Empty(o, "Gem", {0, 0.9f, 0});
  // Three bars crossed at 0, 60 and 120 degrees, each sticking out at both ends, make a
  // six-pointed star.
  if (star) {
    for (int i = 0; i < 3; ++i)
      Part(gem, "Point", "cube", {0, 0, 0}, {0.3f, 1.4f, 0.3f}, c, {0, 0, i * 60.0f}, 0.8f);
  } else {
    Part(gem, "Top", "cone", {0, 0.35f, 0}, {0.8f, 0.7f, 0.8f}, c, {0, 0, 0}, 0.7f);
    // The negative height turns the cone upside down, so the two cones meet base to base as a cut
    // gem.
    Part(gem, "Bottom", "cone", {0, -0.35f, 0}, {0.8f, -0.7f, 0.8f}, c, {0, 0, 0}, 0.7f);
  }
  // Spin and Bob act on the gem alone, so the trigger stays put and the halo stays flat on the
  // ice.
  gem.Add<parts::Spin>().degreesPerSecond = 90;
  gem.Add<Bob>().amplitude = 0.2f;
  Breathe(Flat(o, "Halo", "cylinder", {0, kGround + 0.03f, 0}, {2.2f, 0.01f, 2.2f}, c.WithAlpha(0.35f),
               {0, 0, 0}, 0.8f));
  return o;
}

/// A penguin on the floe's edge, watching the race. It never comes near the camera, and there are
/// two to a piece: it is made of beads.
void Penguin(Object& parent, Vec3 at, float facing, float phase) {
  Object& p = Empty(parent, "Penguin", at, {0, facing, 0});
  Object& body = Empty(p, "Body", {0, 0, 0});
  // Only the body waddles; the feet hang on the outer object and keep still.
  auto& w = body.Add<Waddle>();
  w.phase = phase;
  // The phase also sets the pace: 0 to 6 gives speeds from 2.5 to 3.7, so penguins drift out of
  // step with each other.
  w.speed = 2.5f + phase * 0.2f;
  Part(body, "Belly", "bead", {0, kGround + 0.75f, 0}, {0.9f, 1.4f, 0.8f}, kInk);
  Part(body, "Front", "bead", {0, kGround + 0.7f, 0.16f}, {0.7f, 1.2f, 0.6f}, kSnow);
  Part(body, "Head", "bead", {0, kGround + 1.55f, 0}, Vec3{0.62f}, kInk);
  Part(body, "Beak", "cone", {0, kGround + 1.5f, 0.36f}, {0.14f, 0.3f, 0.14f}, Color::Hex(0xFFA62B),
       {90, 0, 0});
  for (float x : {-0.13f, 0.13f}) Part(body, "Eye", "bead", {x, kGround + 1.65f, 0.26f}, Vec3{0.1f}, kSnow);
  for (float x : {-0.5f, 0.5f})
    Part(body, "Flipper", "cube", {x, kGround + 0.85f, 0}, {0.12f, 0.7f, 0.3f}, kInk, {0, 0, x * 40});
  Part(p, "Feet", "cube", {0, kGround + 0.05f, 0.12f}, {0.55f, 0.08f, 0.35f}, Color::Hex(0xFFA62B));
}

/// The floe under a piece: packed ice in two shades with cracks, open water at its edges, snowbanks,
/// penguins.
void Floe(Object& root, std::uint32_t seed) {
  Scatter s(seed);
  constexpr float kTile = 10;
  for (int i = 0; i < static_cast<int>(kPieceLength / kTile); ++i) {
    // Tile centres run from 5 to 55. Each tile is 0.6 thick and centred 0.3 below kGround, which
    // puts its top exactly at the surface, and it is 0.05 short so that a thin seam shows between
    // tiles.
    const float z = (static_cast<float>(i) + 0.5f) * kTile;
    Flat(root, "Ice", "cube", {0, kGround - 0.3f, z}, {kFloeHalfWidth * 2, 0.6f, kTile - 0.05f},
         i % 2 ? kIceA : kIceB);
  }
  // Cracks, snow and sheen are lifted a hair above the ice so that they do not flicker against the
  // tile's top face. They have no colliders added here and are decoration only.
  for (int i = 0; i < 9; ++i) {
    const float x = s.Range(-40, 40), z = s.Range(3, kPieceLength - 3);
    Flat(root, "Crack", "cube", {x, kGround + 0.01f, z}, {s.Range(3, 9), 0.01f, 0.12f}, kCrack,
         {0, s.Range(-60, 60), 0});
  }
  for (int i = 0; i < 5; ++i)
    Flat(root, "Snow", "cylinder", {s.Range(-40, 40), kGround + 0.01f, s.Range(4, kPieceLength - 4)},
         {s.Range(5, 12), 0.02f, s.Range(3, 7)}, Color::Hex(0xF4F9FF));
  for (int i = 0; i < 3; ++i)
    Flat(root, "Sheen", "cylinder", {s.Range(-38, 38), kGround + 0.005f, s.Range(4, kPieceLength - 4)},
         {s.Range(4, 8), 0.01f, s.Range(2, 4)}, Color::Hex(0xFFFFFF, 0.6f), {0, 0, 0}, 0.2f);
  for (float side : {-1.0f, 1.0f}) {
    // The strip is 60 wide and centred 77 out, so it runs from 47, the floe's very edge, to 107,
    // beyond the drift floes' centres at 60 to 90.
    Flat(root, "Water", "cube", {side * (kFloeHalfWidth + 30), kGround - 0.7f, kPieceLength / 2},
         {60, 0.2f, kPieceLength}, kWater, {0, 0, 0}, 0.1f);
    for (int i = 0; i < 3; ++i) {
      const float z = s.Range(2, kPieceLength - 2);
      Flat(root, "Bank", "bead", {side * (kFloeHalfWidth - s.Range(0, 3)), kGround, z},
           {s.Range(4, 7), s.Range(1.2f, 2.4f), s.Range(4, 8)}, kSnow);
    }
    // The yaw is about -90 on the right side and 90 on the left, which turns the penguins inward
    // to face the course.
    for (int i = 0; i < 1; ++i)
      Penguin(root, {side * s.Range(41.5f, 44), kGround + 0.4f, s.Range(5, kPieceLength - 5)},
              side > 0 ? -90 + s.Range(-30, 30) : 90 + s.Range(-30, 30), s.Range(0, 6));
    for (int i = 0; i < 2; ++i) {
      Object& floe =
          Empty(root, "DriftFloe", {side * s.Range(60, 90), kGround - 0.55f, s.Range(0, kPieceLength)});
      Flat(floe, "Slab", "cylinder", {0, 0, 0}, {s.Range(5, 10), 0.4f, s.Range(4, 8)}, kIceB);
    }
  }
}

/// What one piece places: obstacles, coin lines, crates and bonus spots, as (x, along).
struct PiecePlan {
  // Plans in kPieces are filled by position, not by name. Several neighbouring fields have the
  // same type, so reordering them, or the lists in a plan, still compiles but turns spires into
  // snowmen or crystals into stars.
  std::vector<Vec2> spires, snowmen;
  std::vector<Vec3> ridges;     // x, along, width
  // A line ends at along + 3 * (count - 1): one from 48 with 4 coins ends at 57, still inside the
  // 60-unit piece.
  std::vector<Vec3> coinLines;  // x, along, count (a run of coins 3 apart along the way)
  std::vector<Vec2> crates, crystals, stars;
};

// The array's size also sets how many templates are registered and offered to the track, so a new
// plan needs only the larger number here; a larger number without a plan yields an empty floe.
// Each plan must leave a way through: in the ridge piece the first row covers -35 to -13 and 7 to
// 33, and the coins at x -2 lead into the gap between. Each has three or four bonus spots, more
// than the two that are shown at once.
const std::array<PiecePlan, 5> kPieces = {{
    // Spire field: clusters in a loose zig-zag, coins between them.
    {{{-30, 10}, {-8, 14}, {14, 9}, {34, 16}, {-20, 38}, {4, 42}, {26, 36}},
     {{-36, 50}},
     {},
     {{-20, 18, 5}, {2, 24, 5}, {24, 22, 5}, {-8, 46, 4}, {16, 48, 4}},
     {{-14, 30}, {30, 50}},
     {{-26, 26}, {10, 32}},
     {{36, 28}}},
    // Ridges with gaps: three rows across the floe, each with its own way through.
    {{{-38, 52}},
     {},
     {{-24, 12, 22}, {20, 12, 26}, {-6, 32, 30}, {30, 32, 14}, {-30, 50, 16}, {12, 50, 30}},
     {{-2, 6, 4}, {-2, 20, 4}, {16, 36, 4}, {-18, 40, 4}, {-14, 54, 2}},
     {{16, 24}, {-30, 42}},
     {{4, 12}, {38, 44}},
     {{-4, 50}}},
    // Snowmen's square: a crowd of snowmen with coins weaving through.
    {{{-16, 30}, {18, 48}},
     {{-28, 10}, {-10, 14}, {8, 10}, {26, 14}, {-34, 34}, {0, 30}, {32, 32}, {-20, 52}, {12, 54}},
     {},
     {{-19, 6, 3}, {-1, 6, 3}, {17, 6, 3}, {-8, 38, 5}, {22, 40, 4}},
     {{-24, 22}, {36, 52}},
     {{-2, 46}, {30, 22}},
     {{-36, 46}}},
    // Open ice: a few hazards, long coin lines and both kinds of bonus.
    {{{0, 20}, {-28, 44}},
     {{28, 30}},
     {{10, 50, 12}},
     {{-12, 6, 8}, {14, 8, 7}, {-30, 20, 5}, {34, 40, 5}},
     {{-6, 36}, {20, 20}, {-20, 54}},
     {{8, 34}, {-36, 30}},
     {{26, 54}, {-16, 24}}},
    // The gauntlet: spires and ridges close together around the middle, riches at the sides.
    {{{-6, 12}, {8, 24}, {-10, 36}, {6, 48}},
     {{-22, 30}, {22, 18}},
     {{-26, 48, 14}, {26, 40, 12}},
     {{-36, 8, 6}, {36, 10, 6}, {0, 4, 3}, {-1, 30, 2}},
     {{-34, 40}, {36, 28}},
     {{-38, 24}, {38, 50}},
     {{0, 56}}},
}};

void BuildPiece(Object& root, const PiecePlan& plan, std::uint32_t seed) {
  root.Add<TrackSegment>().SetStraight(kPieceLength);
  Floe(root, seed);
  // Gives each obstacle its own seed. Pieces use seeds 100 to 104, so their runs start 31 apart
  // (3100, 3131 and so on), and with at most 11 obstacles in a piece they do not overlap. Adding a
  // spire shifts the seeds, and so the looks, of the snowmen and ridges after it.
  std::uint32_t n = seed * 31;
  for (Vec2 p : plan.spires) Spires(root, {p.x, 0, p.y}, ++n);
  for (Vec2 p : plan.snowmen) Snowman(root, {p.x, 0, p.y}, ++n);
  for (Vec3 r : plan.ridges) Ridge(root, {r.x, 0, r.y}, r.z, ++n);
  auto& items = root.Add<CubeRunnerCollectableControler>();
  for (Vec3 line : plan.coinLines)
    for (int i = 0; i < static_cast<int>(line.z); ++i)
      items.collectableCoin.push_back(
          Coin(root, {line.x, 0, line.y + 3.0f * static_cast<float>(i)}).GetHandle());
  for (Vec2 p : plan.crates) items.collectableBox.push_back(Crate(root, {p.x, 0, p.y}).GetHandle());
  // Crystals and stars share one list, so the controller's choice of two bonuses is made among
  // both kinds.
  for (Vec2 p : plan.crystals)
    items.collectableBonus.push_back(Bonus(root, {p.x, 0, p.y}, false).GetHandle());
  for (Vec2 p : plan.stars) items.collectableBonus.push_back(Bonus(root, {p.x, 0, p.y}, true).GetHandle());
}

// Used both to register the templates and to list them in the track level, so the two sides cannot
// drift apart.
std::string PieceName(int i) { return "IceFloe" + std::to_string(i); }

/// The start: a clean floe with a row of flags, and the coins that start the run.
void BuildStartPiece(Object& root) {
  root.Add<TrackSegment>().SetStraight(kPieceLength);
  Floe(root, 3);
  auto& items = root.Add<CubeRunnerCollectableControler>();
  // Coins stand at 36 to 51 straight ahead of the cube, which starts at 6 with x 0. The two
  // bonuses added next are exactly the number shown at once.
  for (int i = 0; i < 6; ++i) items.collectableCoin.push_back(Coin(root, {0, 0, 36.0f + 3 * i}).GetHandle());
  items.collectableBonus.push_back(Bonus(root, {-10, 0, 50}, false).GetHandle());
  items.collectableBonus.push_back(Bonus(root, {10, 0, 50}, true).GetHandle());
  const Color flags[] = {kScarf, kGold, kAurora1, kAurora2};
  for (int i = 0; i < 8; ++i)
    for (float side : {-1.0f, 1.0f}) {
      Object& pole = Part(root, "Pole", "cylinder", {side * 6, kGround + 1.2f, 4.0f + 6 * i},
                          {0.12f, 1.2f, 0.12f}, kSnow);
      // The offset is against the pole's side, so each flag points in toward the lane. The four
      // colours repeat every four poles, alike on both sides.
      Part(pole, "Flag", "cube", {-side * 2.5f, 0.7f, 0}, {4.5f, 0.25f, 0.1f}, flags[i % 4], {0, 0, 0}, 0.3f);
    }
}

// ---- The cube, the camera and the sky ---------------------------------------------------------------------

Object& BuildCube(Scene& scene) {
  Object& cube = scene.Create("Cube");
  cube.GetTransform().SetPosition({0, 0, 6});
  auto& body = cube.Add<Rigidbody>();
  // Kinematic, so physics forces do not push the cube about; its motion is left to its controller.
  body.SetKinematic(true);
  auto& player = cube.Add<CubeRunnerPlayerController>();
  auto& projector = cube.Add<TrackProjector>();
  projector.isPlayer = true;
  (void)player;
  Flat(cube, "Shadow", "cylinder", {0, kGround + 0.02f, -0.1f}, {1.4f, 0.01f, 1.6f},
       Color::Hex(0x4A6590, 0.2f));
  // The visible parts get their own child, so the look can be tilted or animated without moving
  // the trigger or the effects.
  Object& look = Empty(cube, "Look", {0, 0, 0});
  Part(look, "Body", "cube", {0, 0, 0}, Vec3{1}, kCube);
  Part(look, "Edge", "cube", {0, 0.02f, 0}, {1.02f, 0.08f, 1.02f}, Color::Hex(0xFFB347), {0, 0, 0}, 0.3f);
  for (float x : {-0.22f, 0.22f}) {
    Part(look, "Eye", "sphere", {x, 0.15f, 0.5f}, {0.26f, 0.3f, 0.08f}, kSnow);
    Part(look, "Pupil", "sphere", {x, 0.13f, 0.54f}, {0.12f, 0.15f, 0.04f}, kInk);
  }
  Part(look, "Scarf", "cube", {0, -0.28f, 0}, {1.08f, 0.18f, 1.08f}, kScarf);
  Part(look, "Tail", "cube", {0.3f, -0.35f, -0.7f}, {0.18f, 0.14f, 0.6f}, kScarf, {10, -15, 0});
  Part(look, "Cap", "sphere", {0, 0.52f, 0}, {0.6f, 0.22f, 0.6f}, Color::Hex(0x2C3A7A));
  Part(look, "Pompom", "sphere", {0, 0.68f, 0}, Vec3{0.22f}, kSnow);
  // Snow thrown up behind it while it runs.
  Object& spray = Empty(cube, "Spray", {0, -0.45f, -0.55f});
  auto& e = spray.Add<ParticleEmitter>();
  // At 40 a second and at most 0.6 s of life, about 24 flakes are alive at once, well under the
  // cap of 50.
  e.rateOverTime = 40;
  e.startSpeed = {1, 2.5f};
  e.startSize = {0.12f, 0.3f};
  e.startLifetime = {0.3f, 0.6f};
  e.startColor = kSnow.WithAlpha(0.8f);
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Cone;
  e.angle = 35;
  e.maxParticles = 50;
  e.gravityModifier = 0.8f;
  spray.GetTransform().SetLocalEuler({-150, 0, 0});
  // The trigger and its two effects.
  Object& trigger = Empty(cube, "Flight", {0, 0, 0});
  auto& box = trigger.Add<BoxCollider>();
  box.SetTrigger(true);
  // One unit, the same as the visible body; the scarf and cap stick out beyond it without making a
  // hit more likely.
  box.size = Vec3{1};
  auto& flight = trigger.Add<CubeRunnerFlightControlller>();
  Object& shards = Empty(cube, "ObstacleHitEffect", {0, 0.3f, 0.6f});
  BurstEffect(shards, 40, {4, 9}, {0.15f, 0.4f}, kSpire, 1.5f);
  // Both effects start switched off, as they would otherwise play on awake at the start of the
  // run. The flight controller keeps plain pointers to them, which works because they are children
  // of the same cube.
  shards.SetActive(false);
  flight.obstacleHiteffect = &shards;
  Object& sparkle = Empty(cube, "BonusHitEffect", {0, 0.6f, 0});
  BurstEffect(sparkle, 36, {2, 6}, {0.1f, 0.3f}, kAurora1, -0.4f);
  sparkle.SetActive(false);
  flight.bonusHiteffect = &sparkle;
  return cube;
}

void BuildSky(Scene& scene) {
  Object& horizon = scene.Create("Horizon");
  // Following along z alone keeps the range and the sky at the same distance however far the cube
  // runs, while steering sideways still shifts the view against them.
  horizon.Add<FollowMainCamera>().follow = {0, 0, 1};
  Scatter s(77);
  // A far white range.
  for (int i = 0; i < 16; ++i) {
    // Sixteen peaks 44 apart run from -330 to 330, each moved by up to 10. Their feet are sunk 4
    // below the ice level so that no gap shows under them.
    const float x = -330 + 44.0f * static_cast<float>(i) + s.Range(-10, 10), h = s.Range(40, 90);
    Object& peak = Flat(horizon, "Peak", "cone", {x, kGround + h / 2 - 4, 360 + s.Range(0, 40)},
                        {s.Range(60, 90), h, 40}, Color::Hex(0xC6CBEA));
    Flat(peak, "Cap", "cone", {0, 0.32f, 0}, {0.4f, 0.38f, 1.02f}, kSnow, {0, 0, 0}, 0.3f);
  }
  // Icebergs afloat nearer in.
  for (int i = 0; i < 9; ++i) {
    // Sides alternate, and the least distance of 110 keeps the icebergs' centres beyond the water
    // strips, which end at 107.
    const float side = i % 2 ? 1.0f : -1.0f;
    Object& berg = Empty(horizon, "Iceberg", {side * s.Range(110, 220), kGround - 1, s.Range(60, 260)});
    const float h = s.Range(12, 30);
    Flat(berg, "Mass", "cube", {0, h / 2, 0}, {s.Range(18, 34), h, s.Range(14, 24)}, Color::Hex(0xE3F1FF),
         {0, s.Range(0, 90), 0}, 0.15f);
    Flat(berg, "Crown", "cone", {s.Range(-4, 4), h + 5, 0}, {s.Range(10, 16), 12, 10}, kSnow,
         {0, s.Range(0, 90), 0}, 0.2f);
    Flat(berg, "Blue", "cube", {0, 2, 0}, {s.Range(20, 30), 4, s.Range(16, 22)}, kSpireDeep,
         {0, s.Range(0, 90), 0}, 0.2f);
  }
  // The sea to the horizon.
  Flat(horizon, "Sea", "cube", {0, kGround - 1.2f, 200}, {900, 0.2f, 700}, kWater, {0, 0, 0}, 0.08f);
  // Curtains of light over the sky: two ribbons of thin green strips along slow waves, swaying and
  // breathing.
  for (int band = 0; band < 2; ++band) {
    const float y = 50 + 10.0f * static_cast<float>(band), z = 280 + 25.0f * static_cast<float>(band);
    for (int i = 0; i < 34; ++i) {
      const float fi = static_cast<float>(i);
      // The 34 strips stand 12 apart, from -200 to 196, and are 14 wide, so neighbours overlap by
      // 2 and read as one curtain. Sway phases differ by only 0.35 from strip to strip, which
      // moves neighbours less than 1 unit apart, so the overlap holds.
      const float x = -200 + 12.0f * fi;
      Object& strip =
          Empty(horizon, "Aurora", {x, y + 9 * std::sin(fi * 0.42f + static_cast<float>(band) * 2.5f), z},
                {0, 0, 6 * std::cos(fi * 0.42f)});
      const float h = 14 + 6 * std::sin(fi * 0.9f + static_cast<float>(band));
      Object& glow = Flat(strip, "Glow", "cube", {0, 0, 0}, {14, h, 0.3f},
                          (band ? kAurora2 : kAurora1).WithAlpha(0.2f), {0, 0, 0}, 0.7f);
      auto& b = Breathe(glow);
      // A phase that grows along the band makes the brightness travel down the ribbon instead of
      // pulsing all at once.
      b.low = 0.5f, b.high = 1, b.speed = 0.8f, b.phase = fi * 0.5f;
      auto& sw = strip.Add<Sway>();
      sw.amount = 2.5f, sw.speed = 0.3f, sw.phase = fi * 0.35f + static_cast<float>(band);
    }
  }
  // A low sun coming up.
  Flat(horizon, "Sun", "sphere", {70, 18, 420}, Vec3{34}, Color::Hex(0xFFE0B0), {0, 0, 0}, 1);
}

Object& BuildCamera(Scene& scene) {
  Object& rig = scene.Create("CameraRig");
  // The rig starts at the cube's own z of 6. With the camera 3.4 up and 6.8 back from it, the view
  // begins at height 2.68 and z -0.8.
  rig.GetTransform().SetPosition({0, CubeRunnerPlayerController::kCameraHeight, 6});
  auto& camera = parts::MainCamera(scene, &rig, {0, 3.4f, -6.8f}, {12, 0, 0}, 60, 600,
                                   {kSkyTop, kSkyHorizon, kFog, 80, 620});
  Object& cameraObject = camera.GetObject();
  cameraObject.Add<CameraShake>();
  // Snow falling around the view.
  Object& snow = Empty(cameraObject, "Snowfall", {0, 6, 14});
  // The emitter travels with the camera, but its flakes live in world space, so the view moves
  // through the snow. At 60 a second for up to 4 s, 240 can be alive, just under the cap of 260.
  auto& e = snow.Add<ParticleEmitter>();
  e.rateOverTime = 60;
  e.startSpeed = {0.5f, 1.5f};
  e.startSize = {0.06f, 0.16f};
  e.startLifetime = {2.5f, 4};
  e.startColor = kSnow.WithAlpha(0.9f);
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Box;
  e.boxSize = {40, 1, 26};
  e.gravityModifier = 0.08f;
  e.maxParticles = 260;
  // Returns the rig, not the camera: the player controller turns what it is given, and turning the
  // rig swings the camera around the cube.
  return rig;
}

// The event names must match those the controllers emit; an unknown name does nothing. Sounds,
// shake and HUD are looked up at each event and skipped when absent, so a missing one never stops
// the run.
void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  auto score = [&](const std::string& text, Color color) {
    WorldText& words = look::Words(scene, "FlyingScore", at + Vec3{0, 2.2f, 0}, "", 0.9f, color, 100);
    words.faceCamera = true;
    words.outline = Color::Hex(0x1D2136, 0.6f);
    auto& floating = words.GetObject().Add<FloatingText>();
    floating.riseSpeed = 2;
    floating.lifetime = 0.8f;
    floating.Show(text);
  };
  // The only event here that asks for no sound or other component: just sparks and the points.
  if (event == "coin") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.6f, 0}, {kGold, Color::Hex(0xFFF2A0), kSnow}, 10, 4);
    score("+" + std::to_string(kCoinPoints), kGold);
  } else if (event == "bonus") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kCrystal, kStar, kSnow}, 22, 6);
    score("BONUS", kCrystal);
    play("Bonus");
  } else if (event == "box") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.6f, 0}, {kCrate, kRibbon, kSnow}, 18, 5);
    score("+" + std::to_string(kBoxPoints), kRibbon);
    play("Crate");
  } else if (event == "crash") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kSpire, kSnow, kSpireDeep}, 26, 7);
    if (auto* shake = scene.FindComponent<CameraShake>()) shake->Shake(0.45f, 0.4f);
    play("Crash");
  } else if (event == "recover") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.8f, 0}, {kCube, kGold, kSnow}, 18, 4);
    play("Recover");
  } else if (event == "pass") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kSnow, kSpire}, 12, 4);
    play("Pass");
  } else if (event == "speedup") {
    if (auto* hud = scene.FindComponent<MiniGameController>())
      if (hud->MiniGameHudController) hud->MiniGameHudController->ShowLevelUp();
    play("SpeedUp");
  }
}

void RegisterPieces(Engine& engine) {
  engine.RegisterTemplate(kBundle, "IceFloeStart", BuildStartPiece);
  // Each lambda copies i, because it runs long after the loop has ended. The seed is fixed per
  // piece, 100 to 104, so a piece looks different from the others.
  for (int i = 0; i < static_cast<int>(kPieces.size()); ++i)
    engine.RegisterTemplate(kBundle, PieceName(i), [i](Object& root) {
      BuildPiece(root, kPieces[static_cast<size_t>(i)], 100u + static_cast<std::uint32_t>(i));
    });
}

}  // namespace

void BuildCubeRunnerScene(Scene& scene) {
  Object& rig = BuildCamera(scene);
  parts::Sun(scene, {34, -40, 0}, 1.1f, 0.66f, Color::Hex(0xFFE6DA));
  BuildSky(scene);

  // The callback dereferences the result of Find directly, so "UIRoot" has to exist by the time
  // BuildRunFrame calls it.
  MiniGameController& run = BuildRunFrame(scene, "CubeRunnerHud", [](Scene& s) -> TwistGauge& {
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });

  // The course lays itself ahead of the cube.
  Object& track = scene.Create("LevelGenerator");
  auto& generator = track.Add<TrackGenerator>();
  // The flagged start floe is laid in fixed order before the random floes, so a run opens on ice
  // without obstacles.
  TrackLevel start{"Start", {{kBundle, "IceFloeStart"}}, TrackOrder::Fixed, 1};
  TrackLevel floes{"Floes", {}, TrackOrder::Random, 0};
  for (int i = 0; i < static_cast<int>(kPieces.size()); ++i) floes.pieces.push_back({kBundle, PieceName(i)});
  generator.levels = {start, floes};
  generator.loopLevels = false;
  // Two and a half pieces ahead and half a piece behind. Shortening the look-ahead would bring the
  // laying of new floes closer to the camera.
  generator.lookAhead = 150;
  generator.keepBehind = 30;

  Object& cube = BuildCube(scene);
  auto* player = cube.Get<CubeRunnerPlayerController>();
  // The run, rig and cube are wired by hand here, after all of them have been built; the
  // controllers hold them as plain pointers.
  player->miniGameController = &run;
  player->camera = &rig;
  cube.GetInChildren<CubeRunnerFlightControlller>()->miniGameController = &run;
  // The callback keeps a handle and not a reference, so an event that arrives after the cube is
  // gone is dropped.
  Handle<Object> root = cube.GetHandle();
  player->onEvent = [root](const std::string& e, Vec3 at) {
    if (Object* o = root.Get()) OnEvent(o->GetScene(), e, at);
  };

  Object& sceneRoot = scene.Create("CubeRunner");
  // These names are the ones OnEvent plays; a new sound there has to be added to this list as
  // well.
  sceneRoot.Add<GameSounds>().Load(kSoundBundle, {"Bonus", "Crate", "Crash", "Recover", "Pass", "SpeedUp"});
  auto& controller = sceneRoot.Add<CubeRunnerGameController>();
  controller.miniGameController = &run;
  controller.playerController = player;
}

void RegisterCubeRunnerGame(Engine& engine, GameRegistry& registry) {
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 19;
  entry.enumName = "SpeedRacer";
  entry.title = "DOROD EDIDO";
  entry.scene = "CubeRunner";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildCubeRunnerScene;
  // Taken from the controller's own constant, so the registered lead-in and the wait before the
  // cube starts stay equal.
  entry.leadInSeconds = CubeRunnerGameController::kLeadInSeconds;
  // The three seconds in the text are the flight controller's kImmunitySeconds written out; change
  // both together.
  entry.instructions =
      "Tilt the board left and right to steer the cube across the ice; tilt it forward to race faster and "
      "back to slow down.\nRun over coins, gift crates and glowing crystals; after a crash twist left and "
      "right to race on, through the ice for three seconds.";
  // Makes a new player on each call, so no delayed tilt or half-done twist carries over from an
  // earlier one.
  entry.player = [] { return std::make_unique<CubeRunnerPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
