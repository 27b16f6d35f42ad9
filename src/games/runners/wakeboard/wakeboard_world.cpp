// The wakeboard world: a lagoon course between palm shores, its segment pieces with their anchors, the
// ramps, buoys, sharks, boats and floating items, the boat and rider, the scene and the game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/runners/wakeboard/wakeboard.h"
#include "games/runners/wakeboard/wakeboard_squat.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;

/// This world's scenery sequence.
struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 7) {}
};

constexpr const char* kBundle = WBGameController::ASSET_FOLDER_PATH;
constexpr const char* kSquatBundle = WBSquatSceneController::kBundle;
/// The layer of what the squat rider's detector looks for: ramps and coin rows.
constexpr int kDetectLayer = 9;
/// The layer of everything laid on the course that the rider's board meets. Nothing on the course reacts
/// to anything but the board, so the course ignores itself: a fin that sways or a coin that flies off
/// is tested against the board alone, not against the buoys, rocks and coins around it.
constexpr int kCourseLayer = 10;

/// Which of the two scenes a piece is made for: the squat course has ramps that tell their kind, and
/// the detector's coin rows.
struct Variant {
  const char* bundle;
  bool squat;
};
constexpr Variant kRide{kBundle, false};
constexpr Variant kSquat{kSquatBundle, true};
constexpr const char* kEnvironment = "WakeboardEnvironment";
constexpr float kCourseHalfWidth = 15;  // the rider keeps within ±15
constexpr float kWaterHalfWidth = 72;
constexpr float kTowLength = 15;  // from the boat's stern post back to the rider
constexpr float kCourseLength = 320;
constexpr float kRoughLength = 210;
constexpr float kStartLength = 160;
constexpr float kCameraDistance = 8.5f;  // behind the board, and above it: enough to read the course
constexpr float kCameraHeight = 4;

constexpr Color kWaterA = Color::Hex(0x1FB4D3);
constexpr Color kWaterB = Color::Hex(0x1AA5C8);
constexpr Color kRoughWater = Color::Hex(0x17799A);
constexpr Color kFoam = Color::Hex(0xE9FBFF);
constexpr Color kSand = Color::Hex(0xF4DDA0);
constexpr Color kSandDark = Color::Hex(0xDDBE7A);
constexpr Color kGrass = Color::Hex(0x58B84A);
constexpr Color kPalmTrunk = Color::Hex(0x9A6A3C);
constexpr Color kPalmLeaf = Color::Hex(0x2F9E4A);
constexpr Color kPalmLeafLight = Color::Hex(0x5CC25A);
constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kGoldLight = Color::Hex(0xFFE58A);
constexpr Color kWood = Color::Hex(0xB9773A);
constexpr Color kWoodDark = Color::Hex(0x8A5226);
constexpr Color kBuoyRed = Color::Hex(0xF0433A);
constexpr Color kBuoyWhite = Color::Hex(0xFAFAF5);
constexpr Color kOrange = Color::Hex(0xFF8A1F);
constexpr Color kShark = Color::Hex(0x56677A);
constexpr Color kRock = Color::Hex(0x7B7F86);
constexpr Color kRockDark = Color::Hex(0x5E6168);
constexpr Color kSkyTop = Color::Hex(0x2E8FE6);
constexpr Color kSkyHorizon = Color::Hex(0xBDEBFF);
constexpr Color kSkin = Color::Hex(0xE9B48A);
constexpr Color kVest = Color::Hex(0xFF5A36);
constexpr Color kBoardTop = Color::Hex(0x2BD4A8);

/// A trigger of the course, which the board meets.
template <class C>
C& Trigger(Object& o) {
  auto& c = o.Add<C>();
  c.SetTrigger(true);
  o.SetLayer(kCourseLayer);
  return c;
}

Bob& Bobbing(Object& o, float amplitude, float speed, float phase) {
  auto& bob = o.Add<Bob>();
  bob.amplitude = amplitude;
  bob.speed = speed;
  bob.phase = phase;
  return bob;
}

// ---- Small pieces ---------------------------------------------------------------------------------------

/// A coin of a group: it turns where it floats and flies up once taken. The disc turns on a "Spin"
/// child, so that the trigger on the coin itself stands still until it is taken.
Object& Coin(Object& parent, Vec3 local) {
  Object& coin = Empty(parent, "Coin", local);
  coin.SetTag(wb_tags::kCoin);
  Trigger<SphereCollider>(coin).radius = 0.9f;
  Object& spin = Empty(coin, WBCoinEffect::kSpin, {0, 0, 0});
  Part(spin, "Disc", "cylinder", {0, 0, 0}, {1.0f, 0.12f, 1.0f}, kGold, {90, 0, 0}, 0.5f);
  coin.Add<WBCoinEffect>();
  return coin;
}

/// A red-and-white marker buoy. Its parts sit on a "Model" child, which bobs, so that a trigger on the
/// buoy itself stands still.
Object& Buoy(Object& parent, const char* name, Vec3 local, Color band, float size = 1) {
  Object& root = Empty(parent, name, local);
  Object& buoy = Empty(root, "Model", {0, 0, 0});
  // The small edge markers line the whole course, so they come by the dozen: a bead is round enough.
  Part(buoy, "Float", size < 1 ? "bead" : "sphere", {0, 0.35f * size, 0}, Vec3{0.95f * size}, kBuoyWhite);
  Part(buoy, "Band", "cylinder", {0, 0.4f * size, 0}, {0.98f * size, 0.22f * size, 0.98f * size}, band);
  Part(buoy, "Lamp", "cone", {0, 1.05f * size, 0}, {0.35f * size, 0.6f * size, 0.35f * size}, band, {0, 0, 0},
       0.3f);
  return root;
}

Object& Rock(Object& parent, const char* name, Vec3 local, float s, std::uint32_t seed) {
  Scatter scatter(seed);
  Object& rock = Empty(parent, name, local);
  Part(rock, "Boulder", "sphere", {0, 0.2f * s, 0}, {2.6f * s, 1.9f * s, 2.2f * s}, kRock,
       {scatter.Range(-10, 10), scatter.Range(0, 90), 0});
  Part(rock, "Lump", "sphere", {0.7f * s, 0.9f * s, -0.3f * s}, {1.4f * s, 1.2f * s, 1.3f * s}, kRockDark);
  Flat(rock, "Foam", "cylinder", {0, 0.02f, 0}, {3.2f * s, 0.05f, 2.8f * s}, kFoam.WithAlpha(0.7f));
  return rock;
}

/// A palm: a leaning trunk of rings and a crown of leaves that sways.
void Palm(Object& parent, Vec3 at, float height, float lean, std::uint32_t seed) {
  Scatter scatter(seed);
  Object& palm = Empty(parent, "Palm", at, {lean, scatter.Range(0, 360), 0});
  Object& trunk = palm;
  Flat(trunk, "Bole", "cylinder", {0, height / 2, 0}, {0.45f, height / 2, 0.45f}, kPalmTrunk);
  Object& crown = Empty(trunk, "Crown", {0, height, 0});
  auto& sway = crown.Add<parts::Sway>();
  sway.speed = 0.8f;
  sway.phase = scatter.Range(0, 6);
  constexpr int kFronds = 4;
  for (int i = 0; i < kFronds; ++i) {
    const float yaw = 360.0f * static_cast<float>(i) / kFronds + scatter.Range(-15, 15);
    const float a = glm::radians(yaw);
    Flat(crown, "Leaf", "cube", {1.3f * std::sin(a), -0.3f, 1.3f * std::cos(a)}, {0.9f, 0.08f, 3.0f},
         i % 2 ? kPalmLeaf : kPalmLeafLight, {24, yaw, 0});
  }
  auto& settle = palm.Add<WBTreeController>();
  settle.pos = at;
  palm.GetTransform().SetLocalPosition(at - Vec3{0, 2, 0});
}

// ---- Course pieces --------------------------------------------------------------------------------------

/// The water, the course's edge buoys and both shores of a straight piece.
TrackSegment& Lagoon(Object& root, float length, std::uint32_t seed, Color water = kWaterA,
                     bool rough = false) {
  auto& segment = root.Add<TrackSegment>();
  segment.SetStraight(length);
  const int tiles = std::max(1, static_cast<int>(std::ceil(length / 40)));
  const float tile = length / static_cast<float>(tiles);
  // The two shades of water meet with no plane shared between them.
  const parts::SlabRow row{tile, 0.05f, 0.005f};
  for (int i = 0; i < tiles; ++i) {
    const float z = (static_cast<float>(i) + 0.5f) * tile;
    const parts::SlabRow::Slab fit = row.At(i, tiles);
    Flat(root, "Water", "cube", {0, -0.15f, z + fit.shift}, fit.Size(2 * kWaterHalfWidth, 0.3f),
         i % 2 ? (rough ? kRoughWater : kWaterB) : water, {0, 0, 0}, 0.08f);
  }
  Scatter scatter(seed);
  // Glints of swell that rise and fall.
  for (float z = 6; z < length; z += scatter.Range(9, 15))
    Flat(root, "Swell", "cube", {scatter.Range(-45, 45), 0.03f, z}, {scatter.Range(2.5f, 6), 0.03f, 0.22f},
         kFoam.WithAlpha(rough ? 0.75f : 0.45f), {0, 0, 0}, 0.3f);
  // The course's edges: a marker buoy every 32 units on either side.
  for (float z = 10; z < length; z += 32)
    for (float side : {-1.0f, 1.0f}) {
      Object& marker = Buoy(root, "EdgeBuoy", {side * (kCourseHalfWidth + 2.2f), 0, z},
                            static_cast<int>(z / 32) % 2 ? kBuoyRed : Color::Hex(0xFFD23F), 0.6f);
      Bobbing(*marker.FindChild("Model"), 0.12f, 1.4f, z * 0.1f + side);
    }
  // The shores: sand, grass and palms, with huts here and there.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kWaterHalfWidth + 10);
    Flat(root, "Beach", "cube", {x, 0.15f, length / 2}, {20, 0.6f, length + 0.05f}, kSand);
    Flat(root, "Shoal", "cube", {side * (kWaterHalfWidth + 0.5f), -0.05f, length / 2},
         {3, 0.3f, length + 0.05f}, kSandDark);
    Flat(root, "Grass", "cube", {side * (kWaterHalfWidth + 32), 0.5f, length / 2}, {28, 1.0f, length + 0.05f},
         kGrass);
    for (float z = scatter.Range(4, 18); z < length; z += scatter.Range(26, 42))
      Palm(root, {x + side * scatter.Range(-6, 8), 0.4f, z}, scatter.Range(7, 11),
           scatter.Range(-14, 6) * side, seed * 31 + static_cast<std::uint32_t>(z));
    if (scatter.Next() < 0.8f) {
      const float z = scatter.Range(20, length - 20);
      Object& hut =
          Empty(root, "Hut", {side * (kWaterHalfWidth + 22), 1.0f, z}, {0, scatter.Range(0, 90), 0});
      Flat(hut, "Walls", "cube", {0, 1.4f, 0}, {5, 2.8f, 4}, Color::Hex(0xF7F0DE));
      Flat(hut, "Roof", "cone", {0, 3.9f, 0}, {7.5f, 2.4f, 6.5f}, Color::Hex(0xD9A24B));
      Flat(hut, "Door", "cube", {0, 0.9f, -2.01f}, {1.2f, 1.8f, 0.05f}, Color::Hex(0x2F8FC9));
    }
  }
  return segment;
}

Object& Anchor(Object& root, const char* name, float x, float z, float yaw = 0) {
  return Empty(root, name, {x, 0, z}, {0, yaw, 0});
}

/// Three rocks across a third of the course, one of which gives way to a coin.
void RockGroup(Object& root, float x, float z, std::uint32_t seed) {
  Object& group = Empty(root, "Rocks", {x, 0, z});
  auto& rocks = group.Add<WBRockController>();
  for (int i = 0; i < 3; ++i) {
    const float dx = 3.2f * static_cast<float>(i - 1);
    Object& rock = Rock(group, "Rock", {dx, 0, 0}, 0.8f, seed + static_cast<std::uint32_t>(i));
    rock.SetTag(wb_tags::kObstacle);
    auto& box = Trigger<BoxCollider>(rock);
    box.size = {2.2f, 2.4f, 2.4f};
    box.SetCenter({0, 0.6f, 0});
    rocks.rockList.push_back(rock.GetHandle());
    Object& coin = Coin(group, {dx, 1.2f, 0});
    coin.SetActive(false);
    rocks.coinList.push_back(coin.GetHandle());
  }
}

/// A course piece: the anchors the placers fill, two rock groups and the item anchors. `mirror` flips
/// it from side to side.
WBObstacleController& Placer(Object& root, Variant v) {
  auto& obstacles = v.squat ? root.Add<WBSquatObstacleController>() : root.Add<WBObstacleController>();
  obstacles.bundle = v.bundle;
  return obstacles;
}

void CoursePiece(Object& root, std::uint32_t seed, float mirror, Variant v) {
  Lagoon(root, kCourseLength, seed);
  WBObstacleController& obstacles = Placer(root, v);
  obstacles.templates = {
      v.squat ? "WBSquatRamp" : "WBRamp", "WBBuoyLine", "WBShark", "WBBoatA", "WBBoatB", "WBBlocker"};
  auto m = [mirror](float x) { return x * mirror; };
  // Each kind keeps to its own stretch, so that any draw of anchors leaves the course passable.
  for (auto [x, z] :
       {std::pair{-9.0f, 40.0f}, {8.0f, 100.0f}, {6.0f, 160.0f}, {-9.0f, 220.0f}, {10.0f, 282.0f}})
    obstacles.rampObj.push_back(Anchor(root, "RampAnchor", m(x), z).GetHandle());
  // Buoy lines run from the anchor toward the edge on one side of the boat's lane.
  for (auto [x, z] :
       {std::pair{3.5f, 72.0f}, {-14.5f, 130.0f}, {3.5f, 190.0f}, {-14.5f, 250.0f}, {3.5f, 310.0f}})
    obstacles.buoysObj.push_back(Anchor(root, "BuoyAnchor", m(x) - (mirror < 0 ? 11 : 0), z).GetHandle());
  obstacles.sharkObj = {Anchor(root, "SharkAnchor", m(-14), 118, mirror * 45).GetHandle(),
                        Anchor(root, "SharkAnchor", m(14), 238, mirror * -45).GetHandle()};
  obstacles.boatObj = {Anchor(root, "BoatAnchor", m(9.5f), 88, 20).GetHandle(),
                       Anchor(root, "BoatAnchor", m(-10), 203, -15).GetHandle(),
                       Anchor(root, "BoatAnchor", m(7), 298, 10).GetHandle()};
  obstacles.buoysBlockerPos = Anchor(root, "BlockerAnchor", mirror > 0 ? -14.5f : 3.5f, 150).GetHandle();
  RockGroup(root, m(-9), 56, seed * 7);
  RockGroup(root, m(9), 266, seed * 7 + 3);
  auto& items = root.Add<WBCollectableController>();
  items.bundle = v.bundle;
  items.templates = {"WBItemPearl", "WBItemRing", "WBItemCrate", "WBItemChest"};
  for (auto [x, z] : {std::pair{0.0f, 22.0f},
                      {4.0f, 48.0f},
                      {-5.0f, 82.0f},
                      {0.0f, 112.0f},
                      {11.0f, 142.0f},
                      {-2.0f, 176.0f},
                      {3.0f, 210.0f},
                      {-12.0f, 232.0f},
                      {0.0f, 274.0f},
                      {-6.0f, 294.0f}})
    items.collectablePos.push_back(Anchor(root, "ItemAnchor", m(x), z).GetHandle());
}

/// Rough water: choppy patches that slow the boat, and floating items; no obstacles.
void RoughPiece(Object& root, Variant v) {
  Lagoon(root, kRoughLength, 91, kRoughWater, true);
  Placer(root, v).isSeaweedNode = true;
  Scatter scatter(5);
  for (auto [x, z, w] : {std::tuple{-8.0f, 50.0f, 13.0f}, {7.0f, 95.0f, 15.0f}, {-3.0f, 145.0f, 12.0f}}) {
    Object& patch = Empty(root, "RoughWater", {x, 0, z});
    patch.SetTag(wb_tags::kRough);
    auto& box = Trigger<BoxCollider>(patch);
    box.size = {w, 2.5f, 22};
    box.SetCenter({0, 0.8f, 0});
    for (int i = 0; i < 16; ++i) {
      Object& cap =
          Flat(patch, "Whitecap", "cone", {scatter.Range(-w / 2, w / 2), 0.05f, scatter.Range(-10, 10)},
               {scatter.Range(1.0f, 2.2f), scatter.Range(0.3f, 0.7f), scatter.Range(1.0f, 2.0f)},
               i % 3 ? kFoam : Color::Hex(0x9EE6F5), {0, scatter.Range(0, 90), 0}, 0.2f);
      Bobbing(cap, 0.25f, scatter.Range(2.5f, 4.0f), scatter.Range(0, 6));
    }
    Flat(patch, "Churn", "cube", {0, 0.01f, 0}, {w, 0.02f, 22}, Color::Hex(0x0F5E7A, 0.6f));
  }
  auto& items = root.Add<WBCollectableController>();
  items.bundle = v.bundle;
  items.templates = {"WBItemPearl", "WBItemRing", "WBItemCrate", "WBItemChest"};
  for (int i = 0; i < 10; ++i)
    items.collectablePos.push_back(
        Anchor(root, "ItemAnchor", scatter.Range(-12, 12), 15 + 19 * static_cast<float>(i)).GetHandle());
}

/// The first piece: calm water and a line of coins that weaves off to one side of the boat's lane.
void StartPiece(Object& root, Variant v) {
  Lagoon(root, kStartLength, 3);
  for (float z = 60; z <= 140; z += 8) Coin(root, {7 + 4 * std::sin(z * 0.05f), 1.0f, z});
  if (!v.squat) return;
  // The squat rider's detector announces the row as it comes up.
  Object& row = Empty(root, "CoinRow", {7, 0, 60});
  row.SetLayer(kDetectLayer);
  row.Add<WBSquatCoinRowCollider>();
  auto& box = Trigger<BoxCollider>(row);
  box.size = {10, 3, 2};
  box.SetCenter({0, 1, 0});
}

// ---- Placed templates ---------------------------------------------------------------------------------

void BuildRamp(Object& root, Variant v) {
  root.SetTag(wb_tags::kRamp);
  auto& box = Trigger<BoxCollider>(root);
  box.size = {4.4f, 2.2f, 6};
  box.SetCenter({0, 0.9f, 0});
  Object& deck = Part(root, "Deck", "cube", {0, 0.75f, 0}, {4.2f, 0.18f, 6.2f}, kWood, {-14, 0, 0});
  for (int i = 0; i < 5; ++i)
    Part(deck, "Plank", "cube", {0, 0.6f, -0.4f + 0.2f * static_cast<float>(i)}, {1.01f, 0.3f, 0.02f},
         kWoodDark);
  for (float x : {-1.8f, 1.8f}) {
    Part(root, "Float", "cylinder", {x, 0.1f, 0}, {0.9f, 3.1f, 0.9f}, kOrange, {90, 0, 0});
    Part(root, "Rail", "cube", {x, 1.2f, 0}, {0.12f, 0.12f, 6.1f}, Color::Hex(0xFFFFFF), {-14, 0, 0}, 0.2f);
  }
  Object& onRamp = Empty(root, "CoinsOnRamp", {0, 0, 0});
  for (int i = 0; i < 3; ++i)
    Coin(onRamp, {0, 1.8f + 0.8f * static_cast<float>(i), -1.5f + 2 * static_cast<float>(i)});
  Object& before = Empty(root, "CoinsBeforeRamp", {0, 0, 0});
  for (int i = 0; i < 4; ++i) Coin(before, {0, 1.0f, -18 + 4 * static_cast<float>(i)});
  onRamp.SetActive(false);
  before.SetActive(false);
  if (!v.squat) {
    root.Add<WBWoodenRamp>().conList = {onRamp.GetHandle(), before.GetHandle()};
    return;
  }
  root.SetLayer(kDetectLayer);
  root.Add<WBSquatWoodenRampCollider>();
  root.Add<WBSquatWoodenRamp>().conList = {onRamp.GetHandle(), before.GetHandle()};
}

/// Eight buoys on a rope, running 11 units from the anchor toward +x; one gives way to a coin.
void BuildBuoyLine(Object& root) {
  auto& line = root.Add<WBBuoysController>();
  Flat(root, "Rope", "cube", {5.5f, 0.45f, 0}, {11, 0.06f, 0.06f}, Color::Hex(0xFFF4D6));
  for (int i = 0; i < 8; ++i) {
    const float x = 11.0f * static_cast<float>(i) / 7;
    Object& buoy = Buoy(root, "Buoy", {x, 0, 0}, i % 2 ? kBuoyRed : kOrange);
    buoy.SetTag(wb_tags::kObstacle);
    auto& sphere = Trigger<SphereCollider>(buoy);
    sphere.radius = 0.7f;
    sphere.SetCenter({0, 0.5f, 0});
    Bobbing(*buoy.FindChild("Model"), 0.12f, 1.6f, static_cast<float>(i));
    line.buoysList.push_back(buoy.GetHandle());
    Object& coin = Coin(root, {x, 1.1f, 0});
    coin.SetActive(false);
    line.coinList.push_back(coin.GetHandle());
  }
}

/// A fence of big orange buoys with no way through.
void BuildBlocker(Object& root) {
  Flat(root, "Rope", "cube", {5.75f, 0.7f, 0}, {11.5f, 0.08f, 0.08f}, Color::Hex(0xFFF4D6));
  for (int i = 0; i < 6; ++i) {
    Object& buoy = Buoy(root, "BlockBuoy", {11.5f * static_cast<float>(i) / 5, 0, 0}, kOrange, 1.4f);
    buoy.SetTag(wb_tags::kObstacle);
    auto& sphere = Trigger<SphereCollider>(buoy);
    sphere.radius = 1.1f;
    sphere.SetCenter({0, 0.6f, 0});
    Bobbing(*buoy.FindChild("Model"), 0.1f, 1.3f, static_cast<float>(i) * 0.7f);
  }
}

constexpr float kFinHidden = -1.8f;  // the fin's height below the water before the shark surfaces

std::shared_ptr<AnimatorController> SharkAnimations() {
  static std::shared_ptr<AnimatorController> controller = [] {
    // Hidden leaves the fin where it is built, under the water: a clip that wrote that same height every
    // frame would have the fin's trigger looked at again at every step.
    auto hidden = std::make_shared<AnimationClip>();
    hidden->name = "Hidden";
    auto rise = std::make_shared<AnimationClip>();
    rise->name = "Rise";
    rise->length = 0.8f;
    rise->Curve(AnimatedProperty::PositionY,
                AnimationCurve({{0, kFinHidden}, {0.8f, 0}}, AnimationCurve::Interpolation::Smooth), "Fin");
    auto loop = std::make_shared<AnimationClip>();
    loop->name = "Loop";
    loop->length = 1.6f;
    loop->loop = true;
    loop->Curve(AnimatedProperty::EulerY,
                AnimationCurve({{0, -8}, {0.8f, 8}, {1.6f, -8}}, AnimationCurve::Interpolation::Smooth),
                "Fin");
    loop->Curve(AnimatedProperty::PositionY,
                AnimationCurve({{0, 0}, {0.8f, -0.15f}, {1.6f, 0}}, AnimationCurve::Interpolation::Smooth),
                "Fin");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Start", AnimatorController::ParameterType::Trigger);
    c->AddParameter("StartLoop", AnimatorController::ParameterType::Bool);
    c->AddState("Hidden", hidden);
    c->AddState("Rise", rise);
    c->AddState("Loop", loop);
    c->defaultState = "Hidden";
    c->AddTransition("Hidden", "Rise").If("Start");
    c->AddTransition("Rise", "Loop").If("StartLoop").AtExitTime(1);
    return c;
  }();
  return controller;
}

/// A shark: a fin that surfaces, sways and cuts across the course, its body a shadow below.
void BuildShark(Object& root) {
  auto& animator = root.Add<Animator>();
  animator.controller = SharkAnimations();
  Flat(root, "Body", "sphere", {0, 0.85f, 0}, {1.3f, 0.3f, 4.2f}, Color::Hex(0x0B4F66, 0.55f));
  Object& fin = Empty(root, "Fin", {0, kFinHidden, 0});
  fin.SetTag(wb_tags::kShark);
  auto& box = Trigger<BoxCollider>(fin);
  box.size = {1.6f, 2.4f, 3.4f};
  box.SetCenter({0, 1.2f, 0});
  Part(fin, "Dorsal", "cone", {0, 1.6f, 0}, {0.25f, 1.5f, 1.3f}, kShark, {-18, 0, 0});
  Part(fin, "Tail", "cone", {0, 1.3f, -2.1f}, {0.18f, 0.9f, 0.7f}, kShark, {-30, 0, 0});
  Flat(fin, "Wake", "cone", {0, 0.95f, 0.6f}, {1.2f, 0.12f, 2.2f}, kFoam.WithAlpha(0.8f), {90, 0, 0}, 0.2f);
  auto& shark = fin.Add<WBSharkController>();
  shark.parentObj = root.GetHandle();
  shark.sharkAnim = animator.GetHandle<Animator>();
}

/// A moored speedboat.
void BuildBoatA(Object& root) {
  root.SetTag(wb_tags::kObstacle);
  auto& box = Trigger<BoxCollider>(root);
  box.size = {3.2f, 2.6f, 7.5f};
  box.SetCenter({0, 0.8f, 0});
  Object& hull = Empty(root, "Hull", {0, 0, 0});
  Part(hull, "Keel", "cube", {0, 0.35f, -0.5f}, {2.6f, 1.0f, 5.6f}, Color::Hex(0xF4F6FA));
  Part(hull, "Bow", "cone", {0, 0.35f, 3.0f}, {2.6f, 1.0f, 2.6f}, Color::Hex(0xF4F6FA), {90, 0, 0});
  Part(hull, "Stripe", "cube", {0, 0.55f, -0.5f}, {2.64f, 0.22f, 5.62f}, Color::Hex(0x2F6FE0));
  Part(hull, "Deck", "cube", {0, 0.88f, -0.8f}, {2.2f, 0.08f, 4.4f}, Color::Hex(0xC9A072));
  Part(hull, "Screen", "cube", {0, 1.3f, 0.9f}, {2.0f, 0.7f, 0.08f}, Color::Hex(0x9FE8FF, 0.6f), {-25, 0, 0},
       0.3f);
  Part(hull, "Seat", "cube", {0, 1.15f, -1.6f}, {1.8f, 0.5f, 0.8f}, Color::Hex(0x2F6FE0));
  Bobbing(hull, 0.1f, 1.1f, 0);
}

/// A small sailing dinghy at anchor.
void BuildBoatB(Object& root) {
  root.SetTag(wb_tags::kObstacle);
  auto& box = Trigger<BoxCollider>(root);
  box.size = {2.8f, 3.0f, 6.0f};
  box.SetCenter({0, 0.8f, 0});
  Object& hull = Empty(root, "Hull", {0, 0, 0});
  Part(hull, "Keel", "cube", {0, 0.3f, 0}, {2.2f, 0.8f, 4.6f}, Color::Hex(0xFFD23F));
  Part(hull, "Bow", "cone", {0, 0.3f, 2.7f}, {2.2f, 0.8f, 1.8f}, Color::Hex(0xFFD23F), {90, 0, 0});
  Part(hull, "Mast", "cylinder", {0, 3.2f, 0.6f}, {0.14f, 3.2f, 0.14f}, Color::Hex(0xF4F6FA));
  Part(hull, "Sail", "cone", {0, 3.4f, -0.3f}, {0.06f, 5.2f, 2.4f}, Color::Hex(0xFF6F91));
  auto& flag =
      Part(hull, "Flag", "cube", {0, 6.5f, 0.8f}, {0.04f, 0.4f, 0.7f}, Color::Hex(0x2F6FE0), {0, 0, 0}, 0.2f)
          .Add<parts::Sway>();
  flag.degrees = 12;
  flag.speed = 0.8f;
  Bobbing(hull, 0.14f, 0.9f, 1);
}

void BuildItem(Object& root, WBCollectableType type, int points, std::vector<Color> colours,
               const std::function<Object&(Object&)>& model) {
  root.SetTag(wb_tags::kItem);
  Trigger<SphereCollider>(root).radius = 1.3f;
  // Its body joins the world only when the item is taken and thrown: afloat, the trigger alone meets the
  // board, and a still body would be one more for every step to pass over.
  auto& body = root.Add<Rigidbody>();
  body.SetKinematic(true);
  body.SetEnabled(false);
  auto& item = root.Add<WBCollectable>();
  item.collectable = type;
  item.Points = points;
  item.materialList = std::move(colours);
  // The item bobs on a child, so that its trigger stands still until it is taken.
  Object& bobbing = Empty(root, "Model", {0, 0, 0});
  Object& shown = model(bobbing);
  if (auto* mesh = shown.Get<MeshRenderer>()) item.collectableMesh = mesh->GetHandle<MeshRenderer>();
  bobbing.Add<WBFloatController>();
}

void BuildPearl(Object& root) {
  BuildItem(
      root, WBCollectableType::Coin, 15, {Color::Hex(0xFF8FB1), Color::Hex(0xFFB36B), Color::Hex(0xB99BFF)},
      [](Object& o) -> Object& {
        Object& shell = Part(o, "Shell", "sphere", {0, 0.8f, 0}, {1.9f, 0.7f, 1.6f}, Color::Hex(0xFF8FB1),
                             {0, 0, 0}, 0.2f);
        Part(o, "Lid", "sphere", {0, 1.25f, -0.55f}, {1.8f, 0.6f, 1.2f}, Color::Hex(0xFFD6E2), {-40, 0, 0});
        Part(o, "Pearl", "sphere", {0, 1.2f, 0.15f}, Vec3{0.7f}, Color::Hex(0xFFFFFF), {0, 0, 0}, 0.7f);
        return shell;
      });
}

void BuildRing(Object& root) {
  BuildItem(
      root, WBCollectableType::Bonus, 0, {Color::Hex(0xFF5A36), Color::Hex(0xFF3D6E)},
      [](Object& o) -> Object& {
        Object& ring = Part(o, "Ring", "cylinder", {0, 0.5f, 0}, {2.0f, 0.35f, 2.0f}, Color::Hex(0xFF5A36));
        Part(o, "Hole", "cylinder", {0, 0.52f, 0}, {1.1f, 0.37f, 1.1f}, kWaterB);
        for (float a : {0.0f, 90.0f})
          Part(o, "Tape", "cube", {0, 0.55f, 0}, {2.04f, 0.38f, 0.3f}, Color::Hex(0xFFFFFF), {0, a, 0});
        return ring;
      });
}

void BuildCrate(Object& root) {
  BuildItem(root, WBCollectableType::Box, 0, {kWood, Color::Hex(0xA8763F)}, [](Object& o) -> Object& {
    Object& crate = Part(o, "Crate", "cube", {0, 0.6f, 0}, Vec3{1.5f}, kWood);
    for (float y : {0.0f, 1.2f}) Part(o, "Band", "cube", {0, y, 0}, {1.54f, 0.16f, 1.54f}, kWoodDark);
    return crate;
  });
}

void BuildChest(Object& root) {
  BuildItem(root, WBCollectableType::Coin, 50, {kGold}, [](Object& o) -> Object& {
    Object& chest = Part(o, "Chest", "cube", {0, 0.7f, 0}, {2.0f, 1.1f, 1.3f}, kWoodDark);
    Part(o, "Lid", "cylinder", {0, 1.25f, 0}, {1.3f, 1.0f, 1.3f}, kWood, {0, 0, 90});
    Part(o, "Gold", "sphere", {0, 1.45f, 0}, {1.6f, 0.5f, 1.0f}, kGold, {0, 0, 0}, 0.7f);
    Part(o, "Lock", "cube", {0, 0.95f, -0.67f}, {0.35f, 0.4f, 0.06f}, kGoldLight, {0, 0, 0}, 0.5f);
    return chest;
  });
}

// ---- Rider and boat -----------------------------------------------------------------------------------

AnimationCurve Keys(std::initializer_list<Keyframe> keys) {
  return AnimationCurve(keys, AnimationCurve::Interpolation::Smooth);
}

std::shared_ptr<AnimatorController> RiderAnimations() {
  static std::shared_ptr<AnimatorController> controller = [] {
    auto clip = [](const char* name, float length, bool loop) {
      auto c = std::make_shared<AnimationClip>();
      c->name = name;
      c->length = length;
      c->loop = loop;
      return c;
    };
    auto pose = [](AnimationClip& c, float roll, float y) {
      c.Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(roll));
      c.Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(y));
    };
    auto ride = clip("Ride", 1.4f, true);
    ride->Curve(AnimatedProperty::PositionY, Keys({{0, 0.92f}, {0.7f, 0.84f}, {1.4f, 0.92f}}), "Hips");
    ride->Curve(AnimatedProperty::EulerZ, Keys({{0, -6}, {0.7f, -10}, {1.4f, -6}}), "Hips");
    pose(*ride, 0, 0.1f);
    auto grab = clip("JumpGrab", 1, false);
    grab->Curve(AnimatedProperty::PositionY, Keys({{0, 0.92f}, {0.4f, 0.62f}, {0.8f, 0.62f}, {1, 0.92f}}),
                "Hips");
    grab->Curve(AnimatedProperty::EulerX, Keys({{0, 0}, {0.4f, 25}, {0.8f, 25}, {1, 0}}));
    auto spin = clip("JumpSpin", 1, false);
    spin->Curve(AnimatedProperty::EulerY, Keys({{0, 0}, {0.9f, 360}, {1, 360}}));
    auto flip = clip("JumpFlip", 1, false);
    flip->Curve(AnimatedProperty::EulerZ, Keys({{0, 0}, {0.9f, -360}, {1, -360}}));
    flip->Curve(AnimatedProperty::PositionY, Keys({{0, 0.92f}, {0.5f, 0.7f}, {1, 0.92f}}), "Hips");
    auto fall = clip("Fall", 0.6f, false);
    fall->Curve(AnimatedProperty::EulerZ, Keys({{0, 0}, {0.6f, 78}}));
    fall->Curve(AnimatedProperty::PositionY, Keys({{0, 0.1f}, {0.6f, -0.55f}}));
    auto getUp = clip("Idle", 0.8f, false);
    getUp->Curve(AnimatedProperty::EulerZ, Keys({{0, 78}, {0.8f, 0}}));
    getUp->Curve(AnimatedProperty::PositionY, Keys({{0, -0.55f}, {0.8f, 0.1f}}));
    auto carve = clip("Surf", 1.2f, false);
    carve->Curve(AnimatedProperty::EulerX, Keys({{0, 0}, {0.6f, -22}, {1.2f, 0}}));
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"jump", "fall", "idle", "surfe"})
      c->AddParameter(t, AnimatorController::ParameterType::Trigger);
    c->AddParameter("jumpValue", AnimatorController::ParameterType::Float);
    for (const auto& s : {ride, grab, spin, flip, fall, getUp, carve}) c->AddState(s->name, s);
    c->defaultState = "Ride";
    c->AddTransition("", "JumpGrab").If("jump").Less("jumpValue", 0.25f);
    c->AddTransition("", "JumpSpin").If("jump").Greater("jumpValue", 0.25f).Less("jumpValue", 0.75f);
    c->AddTransition("", "JumpFlip").If("jump").Greater("jumpValue", 0.75f);
    c->AddTransition("", "Fall").If("fall");
    c->AddTransition("", "Idle").If("idle");
    c->AddTransition("Ride", "Surf").If("surfe");
    for (const char* s : {"JumpGrab", "JumpSpin", "JumpFlip", "Idle", "Surf"})
      c->AddTransition(s, "Ride").AtExitTime(1);
    return c;
  }();
  return controller;
}

/// The rider: on the board, side-on to the course with the lead foot forward, both hands on the handle.
Object& BuildRiderFigure(Object& board) {
  Object& figure = Empty(board, "Figure", {0, 0.1f, 0});
  figure.GetTransform().SetLocalScale(Vec3{1.3f});
  figure.Add<Animator>().controller = RiderAnimations();
  for (float z : {-0.32f, 0.32f}) {
    Object& leg = Empty(figure, z > 0 ? "LegFront" : "LegBack", {0, 0.05f, z});
    Part(leg, "Shin", "cylinder", {0, 0.25f, z > 0 ? 0.05f : -0.05f}, {0.17f, 0.26f, 0.17f},
         Color::Hex(0x243B6B), {z > 0 ? 14.0f : -14.0f, 0, 0});
    Part(leg, "Thigh", "cylinder", {0, 0.66f, z > 0 ? -0.02f : 0.02f}, {0.2f, 0.22f, 0.2f},
         Color::Hex(0x2E4C8A), {z > 0 ? -18.0f : 18.0f, 0, 0});
    Part(leg, "Boot", "cube", {0, 0.02f, 0}, {0.3f, 0.14f, 0.24f}, Color::Hex(0x1B1F2E));
  }
  Object& hips = Empty(figure, "Hips", {0, 0.92f, 0}, {0, 0, -6});
  Part(hips, "Shorts", "cube", {0, 0, 0}, {0.3f, 0.22f, 0.5f}, Color::Hex(0x2E4C8A));
  Object& torso = Part(hips, "Vest", "cube", {0, 0.36f, 0}, {0.34f, 0.52f, 0.48f}, kVest);
  Part(torso, "Strap", "cube", {0.51f, 0.1f, 0}, {0.04f, 0.14f, 1.02f}, Color::Hex(0x1B1F2E));
  Part(hips, "Neck", "cylinder", {0, 0.66f, 0}, {0.12f, 0.06f, 0.12f}, kSkin);
  Object& head = Part(hips, "Head", "sphere", {0.02f, 0.85f, 0}, Vec3{0.32f}, kSkin);
  Part(head, "Helmet", "sphere", {-0.04f, 0.18f, 0}, {1.08f, 0.78f, 1.08f}, Color::Hex(0x2BD4A8), {0, 0, 0},
       0.1f);
  Part(head, "Goggles", "cube", {0.42f, 0.05f, 0}, {0.12f, 0.22f, 0.8f}, Color::Hex(0x1B1F2E), {0, 0, 0},
       0.3f);
  // Both arms reach toward the boat, to the handle in front of the hips.
  for (float side : {-1.0f, 1.0f}) {
    Object& arm = Empty(hips, "Arm", {0, 0.52f, side * 0.2f}, {0, 0, 0});
    Part(arm, "Upper", "cylinder", {0.05f, -0.1f, 0.22f}, {0.12f, 0.24f, 0.12f}, kSkin, {62, 0, 0});
    Part(arm, "Fore", "cylinder", {0.12f, -0.22f, 0.6f}, {0.11f, 0.2f, 0.11f}, kSkin, {78, 0, 0});
  }
  Object& handle = Part(hips, "Handle", "cylinder", {0.15f, 0.26f, 0.8f}, {0.08f, 0.32f, 0.08f},
                        Color::Hex(0x1B1F2E), {90, 0, 90});
  handle.SetName("Handle");
  return figure;
}

void BuildEnvironment(Object& root, Variant v) {
  Scene& scene = root.GetScene();
  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  TrackLevel start;
  start.name = "Start";
  start.pieces = {{v.bundle, "WBStart"}};
  start.length = 1;
  TrackLevel course;
  course.name = "Course";
  course.pieces = {{v.bundle, "WBCourseA"},
                   {v.bundle, "WBCourseB"},
                   {v.bundle, "WBRough"},
                   {v.bundle, "WBCourseB"},
                   {v.bundle, "WBCourseA"}};
  course.order = TrackOrder::Random;
  generator.levels = {start, course};
  generator.loopLevels = false;
  generator.lookAhead = 260;
  generator.keepBehind = 40;

  // The boat: a red tow boat with its driver, a pylon for the line and a wake.
  Object& boatObject = scene.Create("Boat", &root);
  auto& follower = boatObject.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 26;
  follower.followSpeed = 0;
  auto& boat = boatObject.Add<WBBoatController>();
  boat.runnerScript = &follower;
  Object& hull = Empty(boatObject, "Hull", {0, 0, 0});
  Bobbing(hull, 0.06f, 2.2f, 0);
  Part(hull, "Keel", "cube", {0, 0.45f, 0}, {3.0f, 1.1f, 6.2f}, Color::Hex(0xE63946));
  Part(hull, "Bow", "cone", {0, 0.45f, 3.8f}, {3.0f, 1.1f, 2.8f}, Color::Hex(0xE63946), {90, 0, 0});
  Part(hull, "Trim", "cube", {0, 1.02f, 0}, {3.06f, 0.14f, 6.22f}, Color::Hex(0xFFFFFF));
  Part(hull, "Deck", "cube", {0, 1.05f, -0.4f}, {2.6f, 0.1f, 5.2f}, Color::Hex(0xD8B384));
  Part(hull, "Screen", "cube", {0, 1.55f, 1.4f}, {2.4f, 0.8f, 0.08f}, Color::Hex(0xA8EEFF, 0.6f), {-28, 0, 0},
       0.3f);
  Part(hull, "Motor", "cube", {0, 1.0f, -3.4f}, {1.0f, 1.2f, 0.8f}, Color::Hex(0x1B1F2E));
  Object& driver = Empty(hull, "Driver", {0.5f, 1.1f, 0.4f});
  Part(driver, "Body", "cube", {0, 0.45f, 0}, {0.55f, 0.7f, 0.4f}, Color::Hex(0xFFD23F));
  Part(driver, "Head", "sphere", {0, 1.0f, 0}, Vec3{0.36f}, kSkin);
  Part(driver, "Cap", "sphere", {0, 1.12f, 0.02f}, {0.4f, 0.2f, 0.42f}, Color::Hex(0x2F6FE0));
  Part(hull, "Pylon", "cylinder", {0, 1.9f, -2.2f}, {0.16f, 0.9f, 0.16f}, Color::Hex(0xC9CED8));
  Object& towPoint = Empty(hull, "TowPoint", {0, 2.8f, -2.2f});
  Object& wake = Empty(boatObject, "Wake", {0, 0.2f, -3.6f});
  auto& spray = wake.Add<ParticleEmitter>();
  spray.rateOverTime = 55;
  spray.startSize = {0.15f, 0.4f};
  spray.startLifetime = {0.5f, 0.9f};
  spray.startSpeed = {1, 3};
  spray.startColor = kFoam;
  spray.gravityModifier = 0.6f;
  spray.space = SimulationSpace::World;
  spray.shape = EmitterShape::Sphere;
  spray.radius = 1.0f;
  spray.maxParticles = 90;
  // The wake: two lines of foam that spread from the stern.
  for (float side : {-1.0f, 1.0f})
    Flat(boatObject, "WakeLine", "cube", {side * 1.9f, 0.02f, -9}, {0.3f, 0.02f, 11}, Color::Hex(0xBFF3FB),
         {0, side * -9, 0});

  // The rider, behind the boat on its line.
  Object& riderObject = Empty(boatObject, "Rider", {0, 0, -kTowLength - 3.6f});
  WBSquatPlayerController* squatRider = v.squat ? &riderObject.Add<WBSquatPlayerController>() : nullptr;
  WBPlayerController& rider = squatRider ? *squatRider : riderObject.Add<WBPlayerController>();
  rider.boatController = &boat;
  Object& board = Empty(riderObject, "Board", {0, 0, 0});
  auto& body = board.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& box = board.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {1.3f, 2.0f, 1.7f};
  box.SetCenter({0, 1.0f, 0});
  Part(board, "Deck", "cube", {0, 0.05f, 0}, {0.55f, 0.08f, 1.55f}, kBoardTop, {0, 0, 0}, 0.15f);
  Part(board, "Tip", "cylinder", {0, 0.05f, 0.78f}, {0.55f, 0.04f, 0.55f}, kBoardTop, {0, 0, 0}, 0.15f);
  Part(board, "Tail", "cylinder", {0, 0.05f, -0.78f}, {0.55f, 0.04f, 0.55f}, kBoardTop, {0, 0, 0}, 0.15f);
  Part(board, "Stripe", "cube", {0, 0.1f, 0}, {0.2f, 0.02f, 1.7f}, Color::Hex(0xFFFFFF), {0, 0, 0}, 0.2f);
  Object& figure = BuildRiderFigure(board);
  Object& riderSpray = Empty(board, "Spray", {0, 0.1f, -0.7f});
  auto& mist = riderSpray.Add<ParticleEmitter>();
  mist.rateOverTime = 45;
  mist.startSize = {0.08f, 0.22f};
  mist.startLifetime = {0.35f, 0.6f};
  mist.startSpeed = {1.5f, 3.5f};
  mist.startColor = kFoam;
  mist.gravityModifier = 1.2f;
  mist.space = SimulationSpace::World;
  mist.shape = EmitterShape::Sphere;
  mist.radius = 0.35f;
  mist.maxParticles = 60;
  Object& scoreCanvas = Empty(board, "ScoreText", {0, 3.0f, 0});
  auto& words = scoreCanvas.Add<WorldText>();
  words.faceCamera = true;
  words.size = 0.7f;
  words.color = kGoldLight;
  words.outline = Color::Hex(0x0B3A55, 0.85f);
  WBPlayerCollisionController& contacts =
      v.squat ? board.Add<WBSquatCollisionController>() : board.Add<WBPlayerCollisionController>();
  contacts.playerController = &rider;
  contacts.particleObj = riderSpray.GetHandle();
  contacts.scoreText = scoreCanvas.GetHandle();
  contacts.rb = &body;
  rider.boardChild = board.GetHandle();
  rider.collision = &contacts;
  rider.playerAnimator = figure.Get<Animator>()->GetHandle<Animator>();
  if (squatRider) {
    // The detector looks ahead from the front of the board, over the water.
    squatRider->TopRayPoint = Empty(board, "TopRayPoint", {0, 0.6f, 1.0f}).GetHandle();
    squatRider->layermask = 1u << kDetectLayer;
    auto& game = root.Add<WBSquatGameController>();
    game.playerController = squatRider;
    root.Add<WBSquatGameEnvironmentController>().GameController = &game;
  }

  // The tow line from the pylon to the handle.
  Object& line = scene.Create("TowLine", &root);
  auto& rope = line.Add<LineRenderer>();
  rope.width = 0.05f;
  rope.color = Color::Hex(0xFFF4D6);
  auto& between = line.Add<LineBetween>();
  between.from = towPoint.GetHandle();
  between.to = figure.FindDescendant("Handle")->GetHandle();

  // The far scenery: islands and hills on the horizon, and the sun.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>();
  Scatter far(41);
  for (int i = 0; i < 22; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 22 + far.Range(-0.1f, 0.1f);
    const float r = far.Range(300, 360);
    const float h = far.Range(30, 80);
    Flat(backdrop, "Island", "cone", {std::sin(a) * r, h * 0.5f - 6, std::cos(a) * r},
         {far.Range(70, 130), h, 80}, i % 2 ? Color::Hex(0x3E9E6A) : Color::Hex(0x5FB67A),
         {0, glm::degrees(a), 0});
  }
  // The open sea round the lagoon, open where the course lies over it anyway: the course reaches at
  // least 80 units either side of the camera, and from behind it to 280 ahead (the boat leads the
  // camera by 27, and the track is laid 260 past the boat).
  parts::Surround(backdrop, "Sea", -0.4f, 0.2f, 450, {-95, 2}, {95, 230}, Color::Hex(0x1A9BC0));
  Flat(backdrop, "Sun", "sphere", {-120, 120, 420}, Vec3{60}, Color::Hex(0xFFF3C4), {0, 0, 0}, 1);
  for (int i = 0; i < 5; ++i) {
    Object& cloud = Empty(backdrop, "Cloud", {far.Range(-300, 300), far.Range(70, 110), far.Range(250, 380)});
    for (int k = 0; k < 3; ++k)
      Flat(cloud, "Puff", "bead", {k * 14.0f - 14, k == 1 ? 5.0f : 0, 0}, {26, 12, 14}, Color::Hex(0xFFFFFF),
           {0, 0, 0}, 0.5f);
    Bobbing(cloud, 2, 0.1f, static_cast<float>(i));
  }
}

void RegisterPieces(Engine& engine) {
  engine.RegisterTemplate(kBundle, kEnvironment, [](Object& o) { BuildEnvironment(o, kRide); });
  engine.RegisterTemplate(kSquatBundle, WBSquatSceneController::kEnvironment,
                          [](Object& o) { BuildEnvironment(o, kSquat); });
  engine.RegisterTemplate(kSquatBundle, "WBSquatRamp", [](Object& o) { BuildRamp(o, kSquat); });
  engine.RegisterTemplate(kBundle, "WBRamp", [](Object& o) { BuildRamp(o, kRide); });
  for (Variant v : {kRide, kSquat}) {
    engine.RegisterTemplate(v.bundle, "WBStart", [v](Object& o) { StartPiece(o, v); });
    engine.RegisterTemplate(v.bundle, "WBCourseA", [v](Object& o) { CoursePiece(o, 11, 1, v); });
    engine.RegisterTemplate(v.bundle, "WBCourseB", [v](Object& o) { CoursePiece(o, 23, -1, v); });
    engine.RegisterTemplate(v.bundle, "WBRough", [v](Object& o) { RoughPiece(o, v); });
    engine.RegisterTemplate(v.bundle, "WBBuoyLine", BuildBuoyLine);
    engine.RegisterTemplate(v.bundle, "WBShark", BuildShark);
    engine.RegisterTemplate(v.bundle, "WBBoatA", BuildBoatA);
    engine.RegisterTemplate(v.bundle, "WBBoatB", BuildBoatB);
    engine.RegisterTemplate(v.bundle, "WBBlocker", BuildBlocker);
    engine.RegisterTemplate(v.bundle, "WBItemPearl", BuildPearl);
    engine.RegisterTemplate(v.bundle, "WBItemRing", BuildRing);
    engine.RegisterTemplate(v.bundle, "WBItemCrate", BuildCrate);
    engine.RegisterTemplate(v.bundle, "WBItemChest", BuildChest);
  }
}

/// The sky, the sun, the HUD, the twist gauge and the run of either scene; returns the run.
MiniGameController& BuildLagoonFrame(Scene& scene) {
  Physics& physics = Physics::Of(scene.GetEngine());
  physics.SetGravity({0, -9.81f, 0});
  for (int layer : {kCourseLayer, kDetectLayer}) {
    physics.IgnoreLayerCollision(layer, kCourseLayer);
    physics.IgnoreLayerCollision(layer, kDetectLayer);
  }
  auto& camera = parts::MainCamera(scene, nullptr, {0, 5, -12}, {12, 0, 0}, 62, 460,
                                   {kSkyTop, kSkyHorizon, Color::Hex(0xCDEFFF), 110, 380});
  Object& cameraObject = camera.GetObject();
  cameraObject.Add<CameraShake>();
  parts::Sun(scene, {48, 30, 0}, 1.15f, 0.6f, Color::Hex(0xFFF6E6));

  WakeboardTwistIndicator* indicator = nullptr;
  MiniGameController& run = BuildRunFrame(scene, "WakeboardHud", [&indicator](Scene& s) -> TwistGauge& {
    FillTwistGauge& gauge = FillTwistGauge::Create(*s.Find("UIRoot"), "wakeboard/WakeboardTwistGauge",
                                                   [&indicator](Object& root) -> TwistIndicatorController& {
                                                     indicator = &root.Add<WakeboardTwistIndicator>();
                                                     return *indicator;
                                                   });
    indicator->LeftActiveArrow = &gauge.Panel().Widgets().Add<Image>("LeftActiveArrow");
    indicator->RightActiveArrow = &gauge.Panel().Widgets().Add<Image>("RightActiveArrow");
    indicator->jacketObj = &gauge.Panel().Widgets().Add<Slider>("JacketAngle");
    indicator->LeftActiveArrow->SetVisible(false);
    indicator->RightActiveArrow->SetVisible(false);
    return gauge;
  });
  return run;
}

}  // namespace

void FollowBoard(Scene& scene, WBPlayerController& rider) {
  Camera* camera = scene.FindComponent<Camera>();
  Object* board = rider.boardChild.Get();
  if (!camera || !board) return;
  // The camera trails the board: its sideways drift, its speed and its jumps.
  auto& follow = camera->GetObject().Add<WBCameraController>();
  follow.initialDist = kCameraDistance;
  follow.initialHeight = kCameraHeight;
  follow.rotator = board->GetHandle();
  follow.rb = board->Get<Rigidbody>()->GetHandle<Rigidbody>();
  follow.InitializeNew(board->GetHandle());
  rider.camScript = &follow;
}

void BuildWakeboardScene(Scene& scene) {
  MiniGameController& run = BuildLagoonFrame(scene);
  // Made under a root of this scene: while the scene is built another may still be the active one.
  Object* environment = scene.GetEngine().Instantiate(kBundle, kEnvironment, &scene.Create("Lagoon"));
  auto* rider = environment ? environment->GetInChildren<WBPlayerController>(true) : nullptr;
  if (rider) {
    rider->MiniGameController = &run;
    FollowBoard(scene, *rider);
  }
  auto& controller = scene.Create("WakeBoardScene").Add<WBGameController>();
  controller.miniGameController = &run;
  controller.playerController = rider;
}

void BuildWakeboardSquatScene(Scene& scene) {
  MiniGameController& run = BuildLagoonFrame(scene);
  auto& instructions =
      scene.Create("InstructionPanel", scene.Find("UIRoot")).Add<WBSquatInstructionController>();
  // The loading screen: a card in front of the camera until the environment is in.
  Object& loading = scene.Create("AssetLoadingScreen", scene.Find("Main Camera"));
  loading.Add<WBSquatAssetLodingScreen>();
  loading.GetTransform().SetLocalPosition({0, 0, 3});
  Part(loading, "Cover", "cube", {0, 0, 0.2f}, {8, 5, 0.05f}, Color::Hex(0x0E1420), {0, 0, 0}, 1);
  auto& words = Empty(loading, "Text", {0, 0, 0}).Add<WorldText>();
  words.text = "LOADING";
  words.size = 0.35f;
  auto& controller = scene.Create("WakeboardSquatScene").Add<WBSquatSceneController>();
  controller.miniGameController = &run;
  controller.instructions = &instructions;
  controller.AssetLoadingScreen = loading.GetHandle();
}

void RegisterWakeboardGame(Engine& engine, GameRegistry& registry) {
  RegisterPieces(engine);
  // The squat scene stands on its own: no entry of the catalogue leads to it.
  if (!engine.HasScene(kWakeboardSquatScene))
    engine.RegisterScene(kWakeboardSquatScene, BuildWakeboardSquatScene);
  GameEntry entry;
  entry.id = 27;
  entry.enumName = "WakeBoard";
  entry.title = "WAKEBOARDING";
  entry.scene = "WakeBoardScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildWakeboardScene;
  entry.instructions =
      "Tilt the board left and right to ride across the wake; tilt it forward to speed the boat up, back to "
      "slow it.\nHit the ramps to jump, take the coins and treasure, and keep clear of buoys, rocks, boats "
      "and sharks: after a fall, twist left and right to get up.";
  entry.player = [] { return std::make_unique<WakeboardPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
