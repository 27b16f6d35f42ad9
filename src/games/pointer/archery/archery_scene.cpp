/*
 * Builds the archery range in code and enters the game in the registry. BuildArcheryScene makes
 * cameras, scenery, HUD and controllers, then hands their addresses to the components that need
 * them, so the order of its steps matters. Boards and arrows are not made there: their builder
 * functions are passed on, to be called during play, and a new board is placed under the object
 * named "Boards". Small components move the scenery and the bowstring from frame to frame. The run
 * reports what happens as named events, and one handler turns those names into sparks, sounds and
 * camera shakes.
 */
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/pointer/archery/archery.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <memory>

namespace corvane {
namespace {

// The view: the archer stands behind the shooting line, the eye a little above the boards' golds.
constexpr Vec3 kEye{0, 2.4f, -8};
// CameraOn gives this to both cameras; BuildArcheryScene then narrows the hit camera to 40.
constexpr float kFieldOfView = 52;
// The range is closed by the ground, a wall behind and walls to the sides; all of them within reach of
// the line of sight, whatever the aim.
constexpr float kRangeWall = 110;

// The palette: a tiltyard at golden hour in autumn.
constexpr Color kSkyTop = Color::Hex(0x35509A);
constexpr Color kSkyHorizon = Color::Hex(0xFFC98A);
constexpr Color kFog = Color::Hex(0xF2B88A);
constexpr Color kGrass = Color::Hex(0x8FA43E);
constexpr Color kGrassLane = Color::Hex(0x9DB24A);
constexpr Color kGrassFar = Color::Hex(0xB4A84E);
constexpr Color kStone = Color::Hex(0xC9B79C);
constexpr Color kStoneDark = Color::Hex(0x9C8A74);
constexpr Color kRoof = Color::Hex(0x3D5A8C);
constexpr Color kWood = Color::Hex(0x8A5A32);
constexpr Color kWoodDark = Color::Hex(0x5E3B20);
constexpr Color kStraw = Color::Hex(0xE7C46A);
constexpr Color kRope = Color::Hex(0xD9C29A);
constexpr Color kBanner = Color::Hex(0xC8352E);
constexpr Color kBannerGold = Color::Hex(0xF2C14E);
// Four entries are needed: trees and falling leaves take their index modulo 4, so a shorter list
// would be read past its end.
constexpr Color kLeafColours[] = {Color::Hex(0xE2572A), Color::Hex(0xF29A2E), Color::Hex(0xF5C542),
                                  Color::Hex(0xB8402A)};
// The rings of a round board from the gold out, and what each pays.
struct Ring {
  Color colour;
  int points;
};
// The order carries meaning: RoundBoard gives the first entry the smallest radius and the greatest
// depth, and the last the full board radius. Adding a ring makes them all narrower, since the
// radius is shared out evenly.
constexpr Ring kRings[] = {{Color::Hex(0xFFD23A), 10},
                           {Color::Hex(0xE8402F), 8},
                           {Color::Hex(0x2F86E0), 6},
                           {Color::Hex(0x22252C), 4},
                           {Color::Hex(0xF4F1E8), 2}};
// The outer edge of the last ring; with five rings each band is 2.2 / 5 = 0.44 wide. The board
// builders also use it to set the height of the face, so that the rim meets its post or rope.
constexpr float kBoardRadius = 2.2f;
// Each ring stands proud of the one round it by more than the arrow sinks in, so that an arrow meets
// only the ring that the line of sight met.
constexpr float kRingStep = 0.38f;
/// The scoring parts of a board lie inside one another; they need not be told of each other.
constexpr int kBoardLayer = 10;

// Makes an unseen bound: a tag and a solid box but no mesh. The size goes to the collider and not
// to the transform's scale, and `at` is a world position, the middle of the box.
Object& Barricade(Scene& scene, Object* parent, const char* name, Vec3 at, Vec3 size) {
  Object& o = scene.Create(name, parent);
  o.SetTag(archery_tags::kBarricade);
  o.GetTransform().SetPosition(at);
  o.Add<BoxCollider>().size = size;
  return o;
}

// ---- Motion at rest ---------------------------------------------------------------------------------------

/// Swings its object's turn about where it was built: flags, banners, branches.
class Sway : public Copyable<Sway> {
 public:
  // Degrees to each side on each axis: 6 about z swings from -6 to +6 round the built turn.
  Vec3 amplitude{0, 0, 6};
  // Speed is in radians a second, so 1.5 takes about 2 * pi / 1.5 = 4.2 seconds for a full swing.
  // Phase is in radians too and keeps neighbours out of step.
  float speed = 1.5f, phase = 0;
  void Update() override {
    // The resting turn is read at the first update and not when the component is added, so a
    // builder may still turn the object after Add.
    if (!started_) {
      base_ = GetTransform().LocalEuler();
      started_ = true;
    }
    t_ += GetEngine().DeltaTime();
    const float s = std::sin(t_ * speed + phase);
    // Worked out from the resting turn each time, so errors don't pile up. It also overwrites a
    // turn that other code gives the object after the first update.
    GetTransform().SetLocalEuler(base_ + amplitude * s);
  }

 private:
  Vec3 base_{0};
  bool started_ = false;
  float t_ = 0;
};

/// Drifts along x and comes round again: clouds, a flight of birds.
class Drift : public Copyable<Drift> {
 public:
  // Units a second along local x. Speed has to be positive, because the wrap below tests the upper
  // end alone.
  float speed = 2, from = -200, to = 200;
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    if (p.x > to) p.x = from;
    GetTransform().SetLocalPosition(p);
  }
};

/// A leaf that flutters down through the view and starts again above it.
class FallingLeaf : public Copyable<FallingLeaf> {
 public:
  // `fall` and `sway` are speeds in units a second; `top` and `bottom` are local heights. At 1.2 a
  // leaf needs about 11.7 seconds for the 14 units.
  float fall = 1.2f, sway = 1.4f, phase = 0, top = 14, bottom = 0;
  void Update() override {
    t_ += GetEngine().DeltaTime();
    Vec3 p = GetTransform().LocalPosition();
    p.y -= fall * GetEngine().DeltaTime();
    // The sine is a sideways speed, not a place. Summed over time it carries the leaf about 1.4 /
    // 1.7 = 0.8 to each side of a middle line, so the leaf doesn't wander off.
    p.x += std::sin(t_ * 1.7f + phase) * sway * GetEngine().DeltaTime();
    // Height alone starts again; x and the flutter run on, so the jump back to the top doesn't
    // restart the motion.
    if (p.y < bottom) p.y = top;
    GetTransform().SetLocalPosition(p);
    GetTransform().SetLocalEuler({std::sin(t_ * 2.3f + phase) * 50, 0, t_ * 90 + phase * 40});
  }

 private:
  float t_ = 0;
};

/// The bow's look: the string draws back with the shot timer, with the loaded arrow on it.
class BowDraw : public Component {
 public:
  CoundDownIndicator* timer = nullptr;
  LineRenderer* string = nullptr;
  Object* nock = nullptr;
  // Points in the bow's own space, as is the string: its two ends and where its middle lies
  // undrawn.
  Vec3 top{0}, bottom{0}, rest{0};
  // How far the middle goes back at full draw, in the bow's units. The bow is scaled by a half, so
  // 0.55 shows as 0.275 in the world.
  float pull = 0.55f;
  void LateUpdate() override {
    // The component is added before Bow fills in the string and the arrow's rest, so it does
    // nothing until the wiring is complete.
    if (!timer || !string || !nock) return;
    const float fill = timer->ProgressBar ? timer->ProgressBar->FillAmount() : 0;
    // The factor 1.4 brings the string fully back when the bar is at 1 / 1.4, about 0.71, and the
    // clamp holds it there until the timer stops. With the timer at rest the string springs
    // straight back to 0, whatever the bar still shows.
    const float drawn = timer->IsProgressing() ? Evaluate(Ease::OutQuad, math::Clamp01(fill * 1.4f)) : 0;
    const Vec3 middle = rest - Vec3{0, 0, pull * drawn};
    string->points = {top, middle, bottom};
    // An arrow's origin is its tip and its nock lies 1.08 behind that, so a rest point 1.05 ahead
    // of the string's middle puts the nock on the string.
    nock->GetTransform().SetLocalPosition(middle + Vec3{0, 0, 1.05f});
  }
};

// ---- The range --------------------------------------------------------------------------------------------

void AutumnTree(Scene& scene, Object& parent, Vec3 at, float size, int kind) {
  // Every measure is a multiple of `size`, so a tree keeps its shape: at size 3 the trunk is 5.4
  // high, centred at 2.7, and the crown sits at 6.6, over the trunk's top.
  Object& tree = scene.Create("Tree", &parent);
  tree.GetTransform().SetPosition(at);
  parts::Part(scene, &tree, "Trunk", "cylinder", {0, size * 0.9f, 0},
              {size * 0.28f, size * 1.8f, size * 0.28f}, kWoodDark);
  // The leaves share a parent of their own so that the sway turns them together and leaves the
  // trunk still.
  Object& crown = scene.Create("Crown", &tree);
  crown.GetTransform().SetLocalPosition({0, size * 2.2f, 0});
  // `kind` must not be negative, or the remainder would index before the list. The two smaller
  // clumps take the next two colours, so a tree shows three different ones.
  const Color leaf = kLeafColours[kind % 4];
  parts::Part(scene, &crown, "Leaves", "sphere", {0, 0, 0}, {size * 2.2f, size * 1.9f, size * 2.2f}, leaf);
  parts::Part(scene, &crown, "Leaves", "sphere", {size * 0.7f, size * 0.6f, -size * 0.2f}, Vec3{size * 1.4f},
              kLeafColours[(kind + 1) % 4]);
  parts::Part(scene, &crown, "Leaves", "sphere", {-size * 0.6f, size * 0.4f, size * 0.3f}, Vec3{size * 1.3f},
              kLeafColours[(kind + 2) % 4]);
  auto& sway = crown.Add<Sway>();
  sway.amplitude = {1.5f, 0, 2.5f};
  sway.speed = 0.9f;
  sway.phase = static_cast<float>(kind) * 1.3f;
}

// `at` is the foot of the pole; the pole is placed by its middle, hence the half height.
void Pennant(Scene& scene, Object& parent, Vec3 at, float height, Color colour, float phase) {
  Object& pole = parts::Part(scene, &parent, "Pole", "cylinder", at + Vec3{0, height / 2, 0},
                             {0.18f, height, 0.18f}, kWoodDark);
  (void)pole;
  // This parent lies on the pole's axis, so the sway turns the cloth about the pole. The cone is
  // 2.6 long, laid on its side and centred 1.3 out, which puts its broad end at the pole and its
  // point away from it.
  Object& flag = scene.Create("Pennant", &parent);
  flag.GetTransform().SetPosition(at + Vec3{0, height - 0.6f, 0});
  parts::Part(scene, &flag, "Cloth", "cone", {1.3f, 0, 0}, {0.9f, 2.6f, 0.08f}, colour, {0, 0, -90});
  auto& sway = flag.Add<Sway>();
  sway.amplitude = {0, 18, 4};
  sway.speed = 2.2f;
  sway.phase = phase;
}

// Stacks the pieces upward from the foot at `at`. With radius 4 and height 22 the crown ends at
// 23.2, the roof runs from there to 32.8, and the pennant's pole starts at that peak.
void Tower(Scene& scene, Object& parent, Vec3 at, float radius, float height) {
  parts::Part(scene, &parent, "Tower", "cylinder", at + Vec3{0, height / 2, 0},
              {radius * 2, height, radius * 2}, kStone);
  parts::Part(scene, &parent, "Crown", "cylinder", at + Vec3{0, height + 0.6f, 0},
              {radius * 2.3f, 1.2f, radius * 2.3f}, kStoneDark);
  parts::Part(scene, &parent, "Roof", "cone", at + Vec3{0, height + 1.2f + radius * 1.2f, 0},
              {radius * 2.5f, radius * 2.4f, radius * 2.5f}, kRoof);
  // The phase comes from the tower's x, so towers standing side by side don't wave in step.
  Pennant(scene, parent, at + Vec3{0, height + 1.2f + radius * 2.4f, 0}, 3, kBanner, at.x * 0.1f);
}

/// The castle's curtain wall behind the range, with its gatehouse and towers.
void Castle(Scene& scene, Object& world) {
  Object& castle = scene.Create("Castle", &world);
  // This is 112. The wall is 3 deep, so its front face is at 110.5, inside the unseen BackWall
  // box, which runs from 110 to 111: an arrow stopped by the box seems to meet the stone.
  const float z = kRangeWall + 2;
  parts::Part(scene, &castle, "Wall", "cube", {0, 6, z}, {240, 12, 3}, kStone);
  // Thirteen merlons 19 apart reach from -114 to 114, inside the 240-wide wall. Each spans 11.9 to
  // 13.7 in height, so it is sunk a little into the wall's top at 12.
  for (int i = -6; i <= 6; ++i)
    parts::Part(scene, &castle, "Merlon", "cube", {static_cast<float>(i) * 19, 12.8f, z - 0.6f}, {7, 1.8f, 2},
                kStoneDark);
  parts::Part(scene, &castle, "Gate", "cube", {0, 9, z - 1.5f}, {22, 18, 4}, kStone);
  // Turned 90 degrees about x, the cylinder shows its flat side to the range and its third size,
  // 10, becomes its height: centred at 5, it stands from the ground to 10.
  parts::Part(scene, &castle, "Arch", "cylinder", {0, 5, z - 3.6f}, {8, 0.4f, 10}, kWoodDark, {90, 0, 0});
  parts::Part(scene, &castle, "Door", "cube", {0, 2.5f, z - 3.5f}, {8, 5, 0.3f}, kWoodDark);
  for (float x : {-14.0f, 14.0f}) Tower(scene, castle, {x, 0, z - 1}, 4, 22);
  for (float x : {-62.0f, 62.0f, -110.0f, 110.0f}) Tower(scene, castle, {x, 0, z}, 5, 18);
  // Banners down the gatehouse.
  for (float x : {-6.0f, 6.0f}) {
    Object& banner =
        parts::Part(scene, &castle, "Banner", "cube", {x, 12, z - 3.7f}, {3.2f, 7, 0.2f}, kBanner);
    parts::Part(scene, &banner, "Stripe", "cube", {0, 0, -0.6f}, {0.35f, 0.9f, 1}, kBannerGold);
    auto& sway = banner.Add<Sway>();
    sway.amplitude = {3, 0, 1.5f};
    sway.speed = 1.3f;
    sway.phase = x;
  }
  // The keep above the wall, far off on its hill.
  parts::Part(scene, &castle, "Hill", "sphere", {40, -30, 260}, {260, 90, 120}, Color::Hex(0xA08C58));
  // The hill is 90 tall and centred 30 below the ground, so its top is at 15. The keep's foot, at
  // 28 - 15 = 13, lies lower than that and no gap shows beneath its middle.
  parts::Part(scene, &castle, "Keep", "cube", {40, 28, 250}, {34, 30, 24}, Color::Hex(0xD8C6A8));
  for (float x : {24.0f, 56.0f}) Tower(scene, castle, {x, 10, 240}, 6, 36);
}

void Backdrop(Scene& scene) {
  Object& world = scene.Create("Tiltyard");
  // The low sun with its glow, and mountains in three blue-violet layers toward it.
  parts::Part(scene, &world, "Sun", "sphere", {-170, 60, 560}, Vec3{70}, Color::Hex(0xFFF0C8))
      .Get<MeshRenderer>()
      ->emission = 1;
  look::Glow(world, "SunGlow", {-170, 60, 540}, {260, 260}, Color::Hex(0xFFD79A, 0.45f), -30);
  // Each row holds x, z, width, height and a flag that is 1 for the nearer range, which takes the
  // other colour.
  const float ridges[][5] = {{-260, 620, 300, 120, 0}, {-60, 660, 380, 150, 0}, {180, 640, 320, 130, 0},
                             {-180, 480, 240, 80, 1},  {90, 470, 280, 90, 1},   {300, 500, 220, 70, 1}};
  // A cone is centred at half its height less 20, which sinks its base 20 below the ground: the
  // 120-high one is centred at 40.
  for (const auto& r : ridges)
    parts::Part(scene, &world, "Mountain", "cone", {r[0], r[3] * 0.5f - 20, r[1]}, {r[2], r[3], r[2] * 0.6f},
                r[4] > 0 ? Color::Hex(0x8C7BA8) : Color::Hex(0x7A86B8));
  // Clouds drifting slowly over the wall.
  for (int i = 0; i < 7; ++i) {
    // Products with a remainder scatter the clouds without random numbers, so the sky is the same
    // on each build. For i = 2 the cloud is at x -80, height 70 + 34 = 104 and depth 420 + 106 =
    // 526.
    Object& cloud = look::Glow(world, "Cloud",
                               {static_cast<float>(i * 70 - 220), 70.0f + static_cast<float>((i * 37) % 40),
                                420.0f + static_cast<float>((i * 53) % 120)},
                               {110, 34}, Color::Hex(0xFFF4E6, 0.7f), -25);
    auto& drift = cloud.Add<Drift>();
    // Three speeds, 2.5, 3.5 and 4.5, so the clouds change their spacing. The slowest needs 240
    // seconds for the 600 units.
    drift.speed = 2.5f + static_cast<float>(i % 3);
    drift.from = -300;
    drift.to = 300;
  }
  // A skein of geese crossing the sky.
  Object& skein = scene.Create("Geese", &world);
  // The drift moves this parent, so the birds keep their formation, wrap included.
  skein.GetTransform().SetPosition({-160, 52, 200});
  auto& drift = skein.Add<Drift>();
  drift.speed = 9;
  drift.from = -220;
  drift.to = 220;
  for (int i = 0; i < 7; ++i) {
    // Gives 0, 1, -1, 2, -2, 3, -3 for i from 0 to 6: the odd ones go to one arm and the even ones
    // to the other. The whole-number division (i + 1) / 2 is what pairs them.
    const float side = static_cast<float>((i % 2) * 2 - 1) * static_cast<float>((i + 1) / 2);
    Object& bird = scene.Create("Goose", &skein);
    // The skein flies toward +x, so each rank lies 4 further back and 4 further out, which draws a
    // V behind the leader. The height follows the signed side and tilts the V.
    bird.GetTransform().SetLocalPosition({-std::fabs(side) * 4, side * 0.4f, side * 4});
    for (float wing : {-1.0f, 1.0f}) {
      Object& w = parts::Part(scene, &bird, "Wing", "cube", {0, 0, wing * 1.2f}, {1, 0.15f, 2.4f},
                              Color::Hex(0x3A3340), {0, 0, 0});
      auto& flap = w.Add<Sway>();
      // The sign mirrors the turn on the two sides, so both wing tips rise together; with equal
      // signs one would rise while the other sank.
      flap.amplitude = {wing * 25, 0, 0};
      flap.speed = 7;
      flap.phase = static_cast<float>(i);
    }
    parts::Part(scene, &bird, "Body", "sphere", {0, 0, 0}, {2.2f, 0.6f, 0.7f}, Color::Hex(0x3A3340));
  }
  Castle(scene, world);

  // The field: mown lanes, the far meadow, a dirt path along the shooting line.
  parts::Part(scene, &world, "Field", "cube", {0, -0.5f, 60}, {420, 1, 240}, kGrass)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Steps of two put lanes 9 wide at x -27, -9, 9 and 27, with strips of field as wide between
  // them. Their tops are at 0.02, just over the field's 0, so the two surfaces don't flicker
  // through each other.
  for (int i = -3; i <= 3; i += 2)
    parts::Part(scene, &world, "Lane", "cube", {static_cast<float>(i) * 9, 0.01f, 50}, {9, 0.02f, 120},
                kGrassLane)
        .Get<MeshRenderer>()
        ->castShadows = false;
  // Its top is at 0.1, so where it overlaps the field, from z 110 to 180, the meadow is the one
  // seen.
  parts::Part(scene, &world, "Meadow", "cube", {0, -0.4f, 320}, {900, 1, 420}, kGrassFar)
      .Get<MeshRenderer>()
      ->castShadows = false;
  parts::Part(scene, &world, "Path", "cube", {0, 0.02f, -3}, {80, 0.04f, 5}, Color::Hex(0xC49A64))
      .Get<MeshRenderer>()
      ->castShadows = false;
  // The shooting line: a rail of timber on posts.
  parts::Part(scene, &world, "Rail", "cube", {0, 0.9f, -2.5f}, {16, 0.16f, 0.16f}, kWood);
  for (float x : {-7.5f, -2.5f, 2.5f, 7.5f})
    parts::Part(scene, &world, "Post", "cube", {x, 0.45f, -2.5f}, {0.22f, 0.9f, 0.22f}, kWoodDark);
  // Trees of the orchard round the yard, and hay bales along its sides.
  const float trees[][4] = {{-44, 18, 3.0f, 0}, {-56, 44, 3.6f, 1}, {-40, 72, 3.2f, 2}, {-62, 96, 4.0f, 3},
                            {46, 22, 3.4f, 1},  {58, 50, 3.8f, 2},  {42, 80, 3.0f, 3},  {64, 100, 4.2f, 0},
                            {-30, -4, 2.6f, 2}, {32, -2, 2.8f, 3},  {-80, 60, 4.4f, 1}, {84, 70, 4.6f, 2}};
  // A row is x, z, size and kind; the kind is held as a float with the others and cast back to
  // index the colours.
  for (const auto& t : trees) AutumnTree(scene, world, {t[0], 0, t[1]}, t[2], static_cast<int>(t[3]));
  const float bales[][3] = {{-30, 10, 20}, {-32, 40, -10}, {30, 14, 15},
                            {34, 46, -20}, {-28, 70, 5},   {28, 76, 0}};
  for (const auto& b : bales) {
    // A row is x, z and the turn about the upright axis. The bale lies on its side with radius
    // 1.2, so a middle at height 1.2 rests it on the grass.
    Object& bale = parts::Part(scene, &world, "Bale", "cylinder", {b[0], 1.2f, b[1]}, {2.4f, 3.2f, 2.4f},
                               kStraw, {0, b[2], 90});
    parts::Part(scene, &bale, "Band", "cylinder", {0, 0.2f, 0}, {1.02f, 0.08f, 1.02f}, Color::Hex(0xB08A3A));
  }
  for (float x : {-22.0f, 22.0f})
    for (float z : {0.0f, 30.0f, 60.0f, 90.0f})
      Pennant(scene, world, {x, 0, z}, 6, (z > 40 ? kBannerGold : kBanner), x + z);
  // Leaves falling through the view.
  Object& leaves = scene.Create("Leaves", &world);
  // Scattered by remainders as the clouds are. The heights run from 0 to 13, within the leaf's own
  // range of 0 to 14, so a leaf starts partway down its fall.
  for (int i = 0; i < 22; ++i) {
    Object& leaf = look::Shape(leaves, "Leaf",
                               {static_cast<float>((i * 29) % 44 - 22), static_cast<float>((i * 17) % 14),
                                static_cast<float>((i * 13) % 30) + 2},
                               {0.35f, 0.22f}, kLeafColours[i % 4], 30, 0.1f);
    auto& fall = leaf.Add<FallingLeaf>();
    fall.fall = 0.8f + static_cast<float>(i % 5) * 0.15f;
    fall.phase = static_cast<float>(i) * 0.7f;
  }

  // The range's bounds for the line of sight and the arrows: the ground, the wall, the sides and a lid.
  Object& bounds = scene.Create("Bounds", &world);
  // The slab's top is at height 0, level with the field. It is wider than the yard, so no gap
  // opens where it meets the walls.
  Barricade(scene, &bounds, "Ground", {0, -0.5f, 60}, {420, 1, 420});
  // Half the thickness is added so that the inner face, and not the middle, lies at kRangeWall;
  // the side walls do the same.
  Barricade(scene, &bounds, "BackWall", {0, 100, kRangeWall + 0.5f}, {420, 220, 1});
  Barricade(scene, &bounds, "LeftWall", {-kRangeWall - 0.5f, 100, 60}, {1, 220, 420});
  Barricade(scene, &bounds, "RightWall", {kRangeWall + 0.5f, 100, 60}, {1, 220, 420});
  // Closes the top at the same distance. The farthest corner ahead of the eye is about 110 aside,
  // 107 up and 118 forward, some 194 away, just under the controller's kRayLength of 200. Moving
  // the bounds outward needs a longer ray too.
  Barricade(scene, &bounds, "Lid", {0, kRangeWall, 60}, {420, 1, 420});
}

// ---- Boards -----------------------------------------------------------------------------------------------

/// The round straw board on `face`: rings that pay from the gold out, each standing proud of the next.
void RoundBoard(Scene& scene, Object& face, AimController& aim) {
  // The straw boss behind the rings.
  parts::Part(scene, &face, "Boss", "cylinder", {0, 0, 0.35f},
              {kBoardRadius * 2.25f, 0.7f, kBoardRadius * 2.25f}, kStraw, {90, 0, 0});
  const int n = static_cast<int>(std::size(kRings));
  for (int i = 0; i < n; ++i) {
    const float radius = kBoardRadius * static_cast<float>(i + 1) / static_cast<float>(n);
    // The gold stands out by 0.38 * 4 = 1.52 and the outermost ring by 0.
    const float proud = kRingStep * static_cast<float>(n - 1 - i);
    // The extra 0.05 gives the outermost ring a thickness, since it would otherwise be flat.
    const float depth = proud + 0.05f;
    Object& ring = scene.Create("Ring" + std::to_string(kRings[i].points), &face);
    ring.SetTag(archery_tags::kBoard);
    ring.SetLayer(kBoardLayer);
    // Centred half its depth forward, a ring has its back on the face's plane and its front toward
    // the archer: the gold's front is at -1.57, the next ring's at -1.19.
    ring.GetTransform().SetLocalPosition({0, 0, -depth / 2});
    // A cylinder stands along y, so this lays its axis along the line of flight. Collider and
    // paint both follow the ring's turn and can't come apart.
    ring.GetTransform().SetLocalEuler({90, 0, 0});
    auto& collider = ring.Add<CylinderCollider>();
    collider.radius = radius;
    collider.height = depth;
    // Arrows learn of a hit through OnTriggerEnter, so the parts of a board are triggers and not
    // solid bodies.
    collider.SetTrigger(true);
    parts::Part(scene, &ring, "Paint", "cylinder", {0, 0, 0}, {radius * 2, depth, radius * 2},
                kRings[i].colour);
    // A fine dark line round each ring's edge.
    parts::Part(scene, &ring, "Edge", "cylinder", {0, -0.005f, 0},
                {radius * 2 + 0.06f, depth - 0.02f, radius * 2 + 0.06f}, Color::Hex(0x2A2018));
    auto& item = ring.Add<AimItem>();
    item.Points = kRings[i].points;
    item.aim = &aim;
  }
}

// Builds a looping swing that goes from 0 to `amount` at a quarter of the time, to -`amount` at
// three quarters and back to 0. Equal first and last values let it loop without a jump. For the
// pillar board that is 3 at 1 second and -3 at 3 seconds.
std::shared_ptr<AnimatorController> BoardMotion(const std::string& state, AnimatedProperty property,
                                                float amount, float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = state;
  clip->length = seconds;
  clip->loop = true;
  // The curve is bound to a child by the name "Swing", so a builder that passes a motion has to
  // create a child of just that name under the root.
  clip->Curve(property,
              AnimationCurve({{0, 0}, {seconds * 0.25f, amount}, {seconds * 0.75f, -amount}, {seconds, 0}},
                             AnimationCurve::Interpolation::Smooth),
              "Swing");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle");
  controller->AddState(state, clip);
  // Idle has no clip, so a new board stands still until PlayAnimation names the other state.
  controller->defaultState = "Idle";
  return controller;
}

// Needs the "Boards" object that BuildArcheryScene creates. `motion` may be null, for a board that
// stands still.
AimController& NewBoard(Scene& scene, const char* name, AimType type, Vec3 at,
                        std::shared_ptr<AnimatorController> motion) {
  Object* parent = scene.Find("Boards");
  Object& root = scene.Create(name, parent);
  root.GetTransform().SetPosition(at);
  auto& aim = root.Add<AimController>();
  aim.aimType = type;
  // Without a motion `aim.anim` stays null, so code that uses it has to allow for that.
  if (motion) {
    auto& animator = root.Add<Animator>();
    animator.controller = std::move(motion);
    aim.anim = &animator;
  }
  return aim;
}

/// On a post with two struts: sways from side to side.
AimController& PillarBoard(Scene& scene) {
  auto& aim = NewBoard(scene, "PillarBoard", AimType::Piller, {0, 0, 30},
                       BoardMotion("Pillerboard", AnimatedProperty::PositionX, 3, 4));
  Object& root = aim.GetObject();
  // Post, foot and struts hang under the swing as well, so the whole stand slides sideways and not
  // just the face.
  Object& swing = scene.Create("Swing", &root);
  parts::Part(scene, &swing, "Post", "cube", {0, 1.2f, 0.8f}, {0.35f, 2.4f, 0.35f}, kWood);
  parts::Part(scene, &swing, "Foot", "cube", {0, 0.1f, 0.8f}, {2.2f, 0.2f, 0.5f}, kWoodDark);
  for (float s : {-1.0f, 1.0f})
    parts::Part(scene, &swing, "Strut", "cube", {s * 0.55f, 0.6f, 0.8f}, {0.18f, 1.5f, 0.18f}, kWood,
                {0, 0, s * 35});
  Object& face = scene.Create("Face", &swing);
  // The middle is one radius above the post's top at 2.4, so the lower rim of the rings meets the
  // post.
  face.GetTransform().SetLocalPosition({0, 2.4f + kBoardRadius, 0});
  RoundBoard(scene, face, aim);
  return aim;
}

/// From a timber frame on two ropes: swings like a pendulum.
AimController& HangingBoard(Scene& scene) {
  auto& aim = NewBoard(scene, "HangingBoard", AimType::Hang, {0, 0, 32},
                       BoardMotion("hangboard", AnimatedProperty::EulerZ, 16, 3));
  Object& root = aim.GetObject();
  constexpr float kBeam = 8.2f;
  for (float s : {-1.0f, 1.0f})
    parts::Part(scene, &root, "Upright", "cube", {s * 4.2f, kBeam / 2, 0.6f}, {0.4f, kBeam, 0.4f}, kWood);
  parts::Part(scene, &root, "Beam", "cube", {0, kBeam, 0.6f}, {9.2f, 0.45f, 0.5f}, kWoodDark);
  Object& swing = scene.Create("Swing", &root);
  // The pivot is at the beam's height, so the turn about z swings the board from the beam;
  // uprights and beam belong to the root and stay still. The face's middle hangs 4.4 below, so 16
  // degrees carry it about 1.2 aside.
  swing.GetTransform().SetLocalPosition({0, kBeam, 0});
  for (float s : {-1.0f, 1.0f})
    parts::Part(scene, &swing, "Rope", "cylinder", {s * 1.2f, -1.2f, 0.6f}, {0.08f, 2.4f, 0.08f}, kRope,
                {0, 0, s * 14});
  Object& face = scene.Create("Face", &swing);
  face.GetTransform().SetLocalPosition({0, -2.2f - kBoardRadius, 0});
  RoundBoard(scene, face, aim);
  return aim;
}

/// On a three-legged easel, always in the same far corner of the yard.
AimController& StandBoard(Scene& scene) {
  constexpr Vec3 kStand{-9, 0, 36};
  auto& aim = NewBoard(scene, "StandBoard", AimType::Stand, kStand, nullptr);
  Object& root = aim.GetObject();
  // Turns the board about the upright axis until its front looks back at the eye: atan2(-9, 44) is
  // about -11.6 degrees. It is worked out from kStand, so moving the root later leaves the turn as
  // it was.
  root.GetTransform().SetEuler({0, std::atan2(kStand.x - kEye.x, kStand.z - kEye.z) * math::kRadToDeg, 0});
  for (float s : {-1.0f, 1.0f})
    parts::Part(scene, &root, "Leg", "cube", {s * 1.1f, 1.5f, 0.6f}, {0.22f, 3.2f, 0.22f}, kWood,
                {-8, 0, s * 14});
  parts::Part(scene, &root, "BackLeg", "cube", {0, 1.5f, 1.6f}, {0.22f, 3.2f, 0.22f}, kWood, {28, 0, 0});
  parts::Part(scene, &root, "Ledge", "cube", {0, 1.1f, 0.2f}, {3.4f, 0.2f, 0.6f}, kWoodDark);
  Object& face = scene.Create("Face", &root);
  face.GetTransform().SetLocalPosition({0, 1.3f + kBoardRadius, 0});
  RoundBoard(scene, face, aim);
  return aim;
}

/// A painted wooden shield with a gilt boss on a pole: bobs up and down.
AimController& ShieldBoard(Scene& scene) {
  // Rises and sinks by 1.2 in 3.5 seconds; the pole belongs to the root and doesn't move with the
  // shield.
  auto& aim = NewBoard(scene, "ShieldBoard", AimType::Shape, {0, 0, 30},
                       BoardMotion("Shapeboard", AnimatedProperty::PositionY, 1.2f, 3.5f));
  Object& root = aim.GetObject();
  parts::Part(scene, &root, "Pole", "cylinder", {0, 1.4f, 0.5f}, {0.3f, 2.8f, 0.3f}, kWoodDark);
  Object& swing = scene.Create("Swing", &root);
  swing.GetTransform().SetLocalPosition({0, 4.4f, 0});
  Object& shield = scene.Create("Shield", &swing);
  shield.SetTag(archery_tags::kBoard);
  shield.SetLayer(kBoardLayer);
  auto& box = shield.Add<BoxCollider>();
  box.size = {3.6f, 3.6f, 0.4f};
  box.SetTrigger(true);
  // With a depth of 0.4 this puts the plate's front at 0 in the swing's space.
  shield.GetTransform().SetLocalPosition({0, 0, 0.2f});
  parts::Part(scene, &shield, "Plate", "cube", {0, 0.4f, 0}, {3.6f, 2.8f, 0.4f}, Color::Hex(0x2F5FA8));
  parts::Part(scene, &shield, "Point", "cone", {0, -1.3f, 0}, {3.6f, 1.6f, 0.4f}, Color::Hex(0x2F5FA8),
              {180, 0, 0});
  parts::Part(scene, &shield, "Chief", "cube", {0, 1.45f, -0.22f}, {3.6f, 0.7f, 0.06f}, kBannerGold);
  parts::Part(scene, &shield, "Pale", "cube", {0, 0, -0.22f}, {0.5f, 3.4f, 0.06f}, Color::Hex(0xF4F1E8));
  auto& plate = shield.Add<AimItem>();
  plate.Points = 5;
  plate.aim = &aim;
  Object& boss = scene.Create("Boss", &swing);
  boss.SetTag(archery_tags::kBoard);
  boss.SetLayer(kBoardLayer);
  // The disc reaches from -0.2 to -0.7, so its front is 0.7 ahead of the plate. That is more than
  // a ring's step on a round board, and an arrow aimed at the boss meets it before the plate.
  boss.GetTransform().SetLocalPosition({0, 0.2f, -0.45f});
  boss.GetTransform().SetLocalEuler({90, 0, 0});
  auto& disc = boss.Add<CylinderCollider>();
  disc.radius = 0.75f;
  disc.height = 0.5f;
  disc.SetTrigger(true);
  parts::Part(scene, &boss, "Gilt", "cylinder", {0, 0, 0}, {1.5f, 0.5f, 1.5f}, Color::Hex(0xFFD23A))
      .Get<MeshRenderer>()
      ->emission = 0.25f;
  auto& gold = boss.Add<AimItem>();
  // More than a round board's gold at 10. The scripted player aims at the part with the most
  // points, so on this board it picks the boss.
  gold.Points = 15;
  gold.aim = &aim;
  return aim;
}

// ---- Bow and arrow ----------------------------------------------------------------------------------------

/// An arrow whose tip is its origin: it sinks in up to the tip and its shaft stays out.
Object& NewArrow(Scene& scene, Object& parent) {
  Object& arrow = scene.Create("Arrow", &parent);
  arrow.Add<ArrowController>();
  // Kinematic, so gravity and pushes don't bend the flight, which ArrowController steers.
  arrow.Add<Rigidbody>().SetKinematic(true);
  auto& tip = arrow.Add<SphereCollider>();
  // The collider sits at the arrow's origin, its tip. Head, shaft and feathers are strung out
  // behind it along -z, so the place of the arrow is the place of its point.
  tip.radius = 0.05f;
  tip.SetTrigger(true);
  parts::Part(scene, &arrow, "Head", "cone", {0, 0, -0.09f}, {0.09f, 0.2f, 0.09f}, Color::Hex(0x9AA3AD),
              {90, 0, 0});
  parts::Part(scene, &arrow, "Shaft", "cylinder", {0, 0, -0.62f}, {0.05f, 0.9f, 0.05f}, Color::Hex(0xD9B27A),
              {90, 0, 0});
  // Three feathers round the nock, so that an arrow in a board reads from behind as well.
  for (int i = 0; i < 3; ++i) {
    // Each vane's origin is on the shaft's axis, and the feather is set 0.07 out from it. Turning
    // the vanes by 0, 120 and 240 degrees therefore spreads the feathers evenly round the shaft.
    Object& vane = scene.Create("Fletch", &arrow);
    vane.GetTransform().SetLocalPosition({0, 0, -0.98f});
    vane.GetTransform().SetLocalEuler({0, 0, static_cast<float>(i) * 120});
    parts::Part(scene, &vane, "Feather", "cube", {0, 0.07f, 0}, {0.02f, 0.11f, 0.26f},
                i == 0 ? Color::Hex(0xF2C14E) : kBanner);
  }
  parts::Part(scene, &arrow, "Nock", "sphere", {0, 0, -1.08f}, Vec3{0.07f}, Color::Hex(0xF4F1E8));
  return arrow;
}

// What BuildArcheryScene needs from the finished bow. The scene owns the objects; these are plain
// pointers to them.
struct BowParts {
  Object* spawn;
  Object* sightStart;
  LineRenderer* string;
};

/// The recurve bow held low and to the right of the view, with its string and the arrow's rest.
BowParts Bow(Scene& scene, Object& eye, BowDraw& draw) {
  // A child of the eye, so the bow turns with the view and keeps its place on the screen.
  Object& bow = scene.Create("Bow", &eye);
  bow.GetTransform().SetLocalPosition({0.42f, -0.3f, 1.2f});
  bow.GetTransform().SetLocalEuler({0, -4, -12});
  // Halves all that hangs below, the arrow's rest and the string's points included, so lengths in
  // BowDraw are in these smaller units.
  bow.GetTransform().SetLocalScale(Vec3{0.5f});
  parts::Part(scene, &bow, "Grip", "cube", {0, 0, 0}, {0.1f, 0.34f, 0.12f}, Color::Hex(0x3A2414));
  const Color limb = Color::Hex(0x7A3E1E);
  for (float s : {-1.0f, 1.0f}) {
    parts::Part(scene, &bow, "Limb", "cube", {0, s * 0.42f, 0.04f}, {0.07f, 0.56f, 0.09f}, limb,
                {s * -10, 0, 0});
    parts::Part(scene, &bow, "Tip", "cube", {0, s * 0.78f, 0.02f}, {0.06f, 0.2f, 0.07f}, limb,
                {s * 22, 0, 0});
  }
  Object& stringObject = scene.Create("String", &bow);
  auto& string = stringObject.Add<LineRenderer>();
  // The points are given in the bow's space. Read as world positions they would leave the string
  // near the scene's origin while the bow turned away.
  string.worldSpace = false;
  string.width = 0.012f;
  string.color = Color::Hex(0xF4F1E8);
  Object& nock = scene.Create("ArrowRest", &bow);
  Object& sight = scene.Create("SightStart", &bow);
  sight.GetTransform().SetLocalPosition({-0.04f, 0.02f, 0.2f});
  draw.string = &string;
  draw.nock = &nock;
  draw.top = {0, 0.86f, -0.02f};
  draw.bottom = {0, -0.86f, -0.02f};
  draw.rest = {0, 0, -0.02f};
  // The same 1.05 as in BowDraw::LateUpdate: the two have to change together, or the rest would
  // jump at the first frame.
  nock.GetTransform().SetLocalPosition(draw.rest + Vec3{0, 0, 1.05f});
  string.points = {draw.top, draw.rest, draw.bottom};
  return {&nock, &sight, &string};
}

// Both cameras are made here so that sky, fog and depth agree when the view changes from one to
// the other.
Camera& CameraOn(Object& object) {
  auto& camera = object.Add<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClip = 0.1f;
  // Far enough for the mountains, the farthest of which stand about 680 from the eye.
  camera.farClip = 900;
  camera.skyGradient = true;
  camera.skyTop = kSkyTop;
  camera.skyHorizon = kSkyHorizon;
  camera.fog = true;
  camera.fogColor = kFog;
  // Straight ahead the back wall is 118 from the eye, so boards and wall stay clear of the haze,
  // which falls on the hills behind.
  camera.fogStart = 140;
  camera.fogEnd = 760;
  return camera;
}

}  // namespace

// The functions are handed over uncalled; each later call builds a fresh board of its kind in the
// scene it is given.
std::vector<AimMasterController::BoardTemplate> ArcheryBoards() {
  return {PillarBoard, HangingBoard, StandBoard, ShieldBoard};
}

void BuildArcheryScene(Scene& scene) {
  // The rings overlap by design and would otherwise keep reporting one another. Arrows are not put
  // on this layer, so they still meet the boards.
  Physics::Of(scene.GetEngine()).IgnoreLayerCollision(kBoardLayer, kBoardLayer);
  Object& eye = scene.Create("Main Camera");
  // The event handler finds the camera to shake by this tag, so the hit camera must go without it.
  eye.SetTag(std::string(Camera::kMainTag));
  eye.GetTransform().SetPosition(kEye);
  CameraOn(eye);
  eye.Add<CameraShake>();

  Object& hitEye = scene.Create("HitCamera");
  Camera& hitCamera = CameraOn(hitEye);
  hitCamera.fieldOfView = 40;
  auto& pointer = hitEye.Add<PointerController>();
  pointer.cam = &hitCamera;
  pointer.ResetCamera();

  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({28, -30, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.15f;
  light.color = Color::Hex(0xFFE2B8);
  light.ambient = 0.5f;

  Backdrop(scene);
  // The empty parent that NewBoard looks up by name; it has to exist before the first board is
  // drawn.
  scene.Create("Boards");

  // The HUD's bar, slider and value text are read from `hud` just below, so this has to come
  // before the timer and the bow are wired.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<ArcheryHudController, FillTwistGauge>(
      scene, "ArcheryHud", "ArcheryGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });

  auto& master = runObject.Add<AimMasterController>();
  master.AimList = ArcheryBoards();
  master.GameCamera = &eye;
  auto& timer = runObject.Add<CoundDownIndicator>();
  timer.ProgressBar = hud.ProgressBar;

  auto& draw = eye.Add<BowDraw>();
  draw.timer = &timer;
  // Bow fills in the string, the rest and the three points of `draw`, which is why the component
  // is added first.
  BowParts parts = Bow(scene, eye, draw);
  auto& bow = eye.Add<BowController>();
  bow.mainCam = &eye;
  bow.slider = hud.AimSlider;
  bow.slideval = hud.SliderValue;
  // Subscribed once the slider and its text are set on the bow. The lambda holds a reference, so
  // the bow must live as long as the slider can call it.
  hud.AimSlider->ValueChanged.Subscribe([&bow](float) { bow.UpdateSlider(); });

  Object& laser = scene.Create("AimLine");
  auto& line = laser.Add<LineRenderer>();
  line.width = 0.012f;
  line.color = Color::Hex(0xFFF4D6, 0.45f);
  line.sortingOrder = 60;

  // The controller is given plain pointers to what was built above. They must be set before the
  // run is used: FloatingText and ResultShown, for two, follow `hudController` without a test for
  // null.
  auto& game = runObject.Add<ArcheryGameController>();
  game.Arrow = NewArrow;
  // This is the rest that BowDraw moves, so an arrow placed under it goes back with the string.
  game.ArrowSpwanPoint = parts.spawn;
  game.targetStartPoint = parts.sightStart;
  game.laserLine = &line;
  game.GameCamera = &eye;
  game.pointCameraController = &pointer;
  game.aimMasterController = &master;
  game.coundDownIndicator = &timer;
  game.bowController = &bow;
  game.hudController = &hud;
  game.Run = &run;
  // Events are matched by their exact text, and a name not listed here does nothing. The lambda is
  // kept inside `game` itself, so its reference to `game` lasts as long as it does.
  game.onEvent = [&game](const std::string& event, Vec3 at) {
    Scene& s = game.GetScene();
    ArcheryHudController& h = *game.hudController;
    if (event == "hit" || event == "bonus hit") {
      const bool bonus = event == "bonus hit";
      // Both effects start a little toward the archer, so that the board doesn't hide them. A
      // bonus hit differs by more and larger sparks, a wider glow and a sound.
      SparkBurst::Spawn(s, at + Vec3{0, 0, -0.6f}, {kStraw, Color::Hex(0xFFF1C0), Color::Hex(0xC9952E)},
                        bonus ? 34 : 20, bonus ? 9 : 6);
      GlowFlash::Spawn(s, at + Vec3{0, 0, -0.8f}, Color::Hex(0xFFE9A8, 0.8f), 1.5f, bonus ? 7 : 4.5f, 0.45f,
                       std::string(kSoftDotTexture), 45);
      if (bonus) GameSounds::Play(game, "ArcheryBonus");
      // Put away for the hit camera's view and brought back by the "loaded" event.
      h.Crosshair->SetVisible(false);
    } else if (event == "miss") {
      SparkBurst::Spawn(s, at, {Color::Hex(0x8A7A66), Color::Hex(0xC9B79C)}, 12, 5);
      if (Object* e = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = e->Get<CameraShake>()) shake->Shake(0.25f, 0.3f);
    } else if (event == "loaded") {
      h.Crosshair->SetVisible(true);
      // Current may give null when no board stands, and then both the pop and the sound are left
      // out.
      if (AimController* board = game.aimMasterController->Current()) {
        Pop::On(board->GetObject(), 0.12f, 0.3f);
        GameSounds::Play(game, "ArcheryBoard");
      }
    } else if (event == "reload") {
      GameSounds::Play(game, "ArcheryReload");
    } else if (event == "shot") {
      // A light kick of 0.04, against 0.25 for a miss.
      if (Object* e = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = e->Get<CameraShake>()) shake->Shake(0.04f, 0.15f);
    }
  };
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create("Archery").Add<ArcheryGameSceneController>();
  controller.Game = &game;
  controller.hudController = &hud;
}

void RegisterArcheryGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 8;
  entry.enumName = "Archery";
  entry.title = "VEZERAZ EZEZADIDO";
  entry.scene = "Archery";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  // Kept as a function, so registering the game builds nothing yet.
  entry.build = BuildArcheryScene;
  entry.instructions =
      "Tilt the board to aim the bow: forward and back to lower and raise it, left and right to turn.\n"
      "Each arrow flies by itself when the bar is full: far boards pay a bonus.\n"
      "Before every fifth arrow twist left and right to reload.";
  // Each call makes a new player, so its count of reloads, on which its choice of the one to wait
  // out depends, starts again from zero.
  entry.player = [] { return std::make_unique<ArcheryPlayer>(); };
  // The entry is moved from here and must not be read afterwards.
  registry.Add(std::move(entry));
}

}  // namespace corvane
