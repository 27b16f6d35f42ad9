// The bike race's world: a desert highway at dusk between red mesas, its road pieces with barricades,
// road works, lamps and cacti, the traffic, the motorbike and its rider, the can, the scene and the
// game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/track/track_place.h"
#include "games/vehicles/bikerace/bike_race.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <array>
#include <cmath>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;
using parts::Placed;

struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 16) {}
};

constexpr const char* kBundle = BRGameController::ASSET_FOLDER_PATH;
constexpr const char* kEnvironment = BRGameController::environmentNames;
constexpr float kPiece = 40;        // units of road in a piece
constexpr float kTile = 8;          // a piece is laid in tiles this long, so that it bends with the road
constexpr float kRoadHalf = 1.05f;  // asphalt either side of the centre line
constexpr float kRailAt = 1.19f;    // the barricades' middle
constexpr float kLookAhead = 170;   // under 250, so that the bike reaches a can before it moves on
constexpr int kRocks = 4;
constexpr int kPool = 16;
// How far a lower tile is drawn in beneath its neighbours.
constexpr float kSeamInset = 0.0005f;

constexpr Color kAsphalt = Color::Hex(0x3A3D4A);
constexpr Color kAsphaltWorn = Color::Hex(0x45485A);
constexpr Color kLine = Color::Hex(0xF4F1E6);
constexpr Color kCentre = Color::Hex(0xFFC23A);
constexpr Color kSand = Color::Hex(0xE4A66B);
constexpr Color kSandDark = Color::Hex(0xCF8C57);
constexpr Color kRail = Color::Hex(0xD9D4CC);
constexpr Color kRailStripe = Color::Hex(0xE2453C);
constexpr Color kMesa = Color::Hex(0xB5523B);
constexpr Color kMesaDark = Color::Hex(0x8E3B2E);
constexpr Color kMesaFar = Color::Hex(0x9A5A6E);
constexpr Color kCactus = Color::Hex(0x4E8A4A);
constexpr Color kCactusLight = Color::Hex(0x6DA860);
constexpr Color kLamp = Color::Hex(0xFFD98A);
constexpr Color kPole = Color::Hex(0x4B4F5C);
constexpr Color kCone = Color::Hex(0xFF7A1F);
constexpr Color kSkyTop = Color::Hex(0x35245E);
constexpr Color kSkyHorizon = Color::Hex(0xFF9A5C);
constexpr Color kFog = Color::Hex(0xE98A6A);
constexpr Color kChrome = Color::Hex(0xC8CED8);
constexpr Color kTyre = Color::Hex(0x1B1C22);

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

template <class C>
C& Trigger(Object& o) {
  auto& c = o.Add<C>();
  c.SetTrigger(true);
  return c;
}

// What the bike runs into (the barricades, the road works, the traffic) lies on a layer that ignores
// itself: the rails touch end to end and the traffic passes through them, and only the bike needs to
// meet any of it, so no step reports those pairs.
constexpr int kRoadsideLayer = 9;

/// Keeps the roadside off itself: a setting of the scene, made once it runs.
class RoadsideLayers : public Copyable<RoadsideLayers> {
 public:
  void Awake() override { Physics::Of(GetEngine()).IgnoreLayerCollision(kRoadsideLayer, kRoadsideLayer); }
  bool WantsSteps() const override { return false; }
};

BRGameTriggerObject& Kind(Object& o, BRTriggerObject kind) {
  o.SetLayer(kRoadsideLayer);
  auto& t = o.Add<BRGameTriggerObject>();
  t.kind = kind;
  return t;
}

/// A light that flickers a little, as a road lamp does.
class LampFlicker : public Copyable<LampFlicker> {
 public:
  float phase = 0;
  void Start() override {
    // The lamp's own head, found once rather than every frame.
    mesh_ = {};
    if (auto* mesh = GetObject().Get<MeshRenderer>()) mesh_ = mesh->GetHandle<MeshRenderer>();
  }
  void Update() override {
    MeshRenderer* mesh = mesh_.Get();
    if (!mesh) return;
    const float t = static_cast<float>(GetEngine().Time()) * 7 + phase;
    const float k = 0.85f + 0.15f * std::sin(t) * std::sin(t * 2.3f);
    mesh->emissionColor = Shade(kLamp, k);
  }

 private:
  Handle<MeshRenderer> mesh_;
};

// ---- Road pieces ----------------------------------------------------------------------------------------

/// A saguaro: a ribbed trunk with one or two arms that bend upward.
void Cactus(Object& parent, Vec3 at, float height, std::uint32_t seed) {
  Scatter s(seed);
  Object& c = Empty(parent, "Cactus", at, {0, s.Range(0, 360), 0});
  Flat(c, "Trunk", "cylinder", {0, height / 2, 0}, {0.16f, height / 2, 0.16f}, kCactus);
  Flat(c, "Top", "sphere", {0, height, 0}, {0.16f, 0.12f, 0.16f}, kCactus);
  const int arms = s.Next() > 0.4f ? 2 : 1;
  for (int i = 0; i < arms; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    const float h = height * s.Range(0.35f, 0.6f);
    Flat(c, "Elbow", "cylinder", {side * 0.14f, h, 0}, {0.1f, 0.12f, 0.1f}, kCactusLight, {0, 0, 90});
    Flat(c, "Arm", "cylinder", {side * 0.24f, h + 0.18f, 0}, {0.11f, 0.2f, 0.11f}, kCactusLight);
  }
}

/// A tall road lamp whose head leans over the road and glows.
void Lamp(Object& piece, float along, float side, float phase) {
  Object& lamp = Placed(piece, "Lamp", along, side * (kRailAt + 0.35f), 0);
  Flat(lamp, "Pole", "cylinder", {0, 0.9f, 0}, {0.05f, 0.9f, 0.05f}, kPole);
  Flat(lamp, "Arm", "cube", {-side * 0.22f, 1.78f, 0}, {0.46f, 0.04f, 0.05f}, kPole);
  Object& head =
      Part(lamp, "Head", "cube", {-side * 0.42f, 1.74f, 0}, {0.18f, 0.05f, 0.1f}, kLamp, {0, 0, 0}, 1, false);
  head.Add<LampFlicker>().phase = phase;
}

/// Orange road works in a lane: cones, a drum or a striped barrier, each a trigger that stops the bike.
void Roadworks(Object& node, int kind) {
  Object& o = Empty(node, "Obstacle", {0, 0, 0});
  Kind(o, BRTriggerObject::Obstacle);
  auto& box = Trigger<BoxCollider>(o);
  switch (kind % 3) {
    case 0:  // three cones in a row across the lane
      for (int i = -1; i <= 1; ++i) {
        Part(o, "Cone", "cone", {i * 0.1f, 0.13f, 0}, {0.09f, 0.26f, 0.09f}, kCone);
        Part(o, "Band", "cylinder", {i * 0.1f, 0.14f, 0}, {0.068f, 0.025f, 0.068f}, kLine, {0, 0, 0}, 0.2f);
        Flat(o, "Foot", "cube", {i * 0.1f, 0.01f, 0}, {0.11f, 0.02f, 0.11f}, Color::Hex(0x25262C));
      }
      box.size = {0.3f, 0.3f, 0.14f};
      box.SetCenter({0, 0.15f, 0});
      break;
    case 1:  // an oil drum with a warning light
      Part(o, "Drum", "cylinder", {0, 0.17f, 0}, {0.2f, 0.17f, 0.2f}, Color::Hex(0x2F6FD0));
      Part(o, "Hoop", "cylinder", {0, 0.22f, 0}, {0.205f, 0.02f, 0.205f}, Color::Hex(0x9FB6D9));
      Part(o, "Blink", "sphere", {0, 0.38f, 0}, Vec3{0.06f}, Color::Hex(0xFFB020), {0, 0, 0}, 1)
          .Add<parts::Glow>();
      box.size = {0.22f, 0.36f, 0.22f};
      box.SetCenter({0, 0.18f, 0});
      break;
    default:  // a striped barrier on two legs
      for (float x : {-0.12f, 0.12f}) Part(o, "Leg", "cube", {x, 0.1f, 0}, {0.03f, 0.2f, 0.06f}, kLine);
      for (int i = 0; i < 4; ++i)
        Part(o, "Stripe", "cube", {-0.105f + i * 0.07f, 0.2f, 0}, {0.07f, 0.07f, 0.03f},
             i % 2 ? kLine : kRailStripe, {0, 0, 0}, 0.1f);
      box.size = {0.3f, 0.26f, 0.1f};
      box.SetCenter({0, 0.14f, 0});
      break;
  }
}

/// Turns on a few of a piece's road-works nodes when the piece is laid: more of them on later levels.
class BRRoadworks : public Copyable<BRRoadworks> {
 public:
  std::vector<corvane::Handle<Object>> nodes;
  int shown = 0;
  void Start() override {
    auto* piece = GetObject().Get<TrackSegment>();
    const int level = piece ? piece->LevelIndex() : 0;
    Random& random = GetEngine().GetRandom();
    const int count = std::min(static_cast<int>(nodes.size()), 1 + level / 2 + random.Range(0, 2));
    std::vector<int> order(nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (int n = static_cast<int>(order.size()); n > 1; --n)
      std::swap(order[n - 1], order[random.Range(0, n)]);
    shown = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
      if (Object* node = nodes[order[i]].Get()) {
        const bool on = static_cast<int>(i) < count;
        node->SetActive(on);
        shown += on ? 1 : 0;
      }
  }
  bool WantsSteps() const override { return false; }
};

/// The road of a piece: asphalt, lines and barricades in tiles along its centre line, the desert
/// either side, lamps, cacti, a spawn row for rocks and, unless it is the start, road works.
void RoadPiece(Object& root, float turn, std::uint32_t seed, bool works) {
  auto& segment = root.Add<TrackSegment>();
  if (turn == 0)
    segment.SetStraight(kPiece);
  else
    segment.SetTurn(kPiece * 57.2958f / std::fabs(turn) * 0.6f, turn, kPiece * 0.4f);
  Scatter s(seed);
  const int tiles = static_cast<int>(kPiece / kTile);
  // The asphalt and the desert, each in two shades, meet their neighbours with no gap on a bend and
  // no plane shared with them. A bend opens the desert's outer edge, 26 units out, by 1.4 units at a
  // join, which its lower tiles cover.
  const parts::SlabRow asphaltRow{kTile, 0.06f, kSeamInset}, desertRow{kTile, 1.5f, kSeamInset};
  for (int i = 0; i < tiles; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) * kTile;
    // The tile lies on the track's chord over its length, so that tiles on a bend and on the straight
    // after it meet on the track; what the bike hits stays on the track's tangent.
    Object& tile = Placed(root, "Tile", along, 0, 0);
    tile.Get<TrackPlace>()->span = kTile;
    Object& rails = Placed(root, "Rails", along, 0, 0);
    const parts::SlabRow::Slab asphalt = asphaltRow.At(i, tiles), desert = desertRow.At(i, tiles);
    Flat(tile, "Asphalt", "cube", {0, -0.05f, asphalt.shift}, asphalt.Size(2 * kRoadHalf, 0.1f),
         i % 3 ? kAsphalt : kAsphaltWorn);
    for (float z : {-kTile / 4, kTile / 4})
      Flat(tile, "Dash", "cube", {0, 0.002f, z}, {0.05f, 0.004f, kTile * 0.22f}, kCentre, {0, 0, 0}, 0.35f);
    for (float side : {-1.0f, 1.0f}) {
      Flat(tile, "Edge", "cube", {side * (kRoadHalf - 0.08f), 0.002f, 0}, {0.04f, 0.004f, kTile + 0.06f},
           kLine, {0, 0, 0}, 0.25f);
      // The shoulders, of one shade, overlap their neighbours by enough to close a bend's outer side.
      Flat(tile, "Shoulder", "cube", {side * (kRoadHalf + 0.5f), -0.06f, 0}, {1.0f, 0.1f, kTile + 0.25f},
           kSandDark);
      // Only the desert's top shows, so it is laid as flat faces, with no end standing over a lower
      // tile as a line across the ground.
      const Vec3 sand = desert.Size(24, 0.1f);
      Flat(tile, "Desert", "plane", {side * (kRoadHalf + 13), -0.09f + desert.Top(0.1f), desert.shift},
           {sand.x, 1, sand.z}, (i + (side > 0)) % 2 ? kSand : Color::Hex(0xDC9C62));
      // A low concrete barricade with a red band: riding into it stops the bike.
      Object& rail = Empty(rails, "Baricade", {side * kRailAt, 0, 0});
      Kind(rail, BRTriggerObject::Baricade);
      auto& box = Trigger<BoxCollider>(rail);
      box.size = {0.16f, 0.3f, kTile};
      box.SetCenter({0, 0.15f, 0});
      // Its blocks, of one shade, overlap their neighbours' ends with no gap at a join, also on
      // a bend's outer side.
      Object& barricade = Empty(tile, "Barricade", {side * kRailAt, 0, 0});
      Part(barricade, "Block", "cube", {0, 0.1f, 0}, {0.16f, 0.2f, kTile + 0.1f}, kRail);
      Part(barricade, "Band", "cube", {0, 0.16f, 0}, {0.165f, 0.04f, kTile + 0.1f}, kRailStripe, {0, 0, 0},
           0.15f);
      Part(barricade, "Reflector", "cube", {-side * 0.085f, 0.12f, 0}, {0.01f, 0.03f, 0.05f},
           Color::Hex(0xFFE066), {0, 0, 0}, 1, false);
    }
  }
  // Lamps on alternate sides, cacti and shrubs further out.
  for (float along = 6; along < kPiece; along += 16) Lamp(root, along, along < 20 ? 1.0f : -1.0f, along);
  for (int i = 0; i < 7; ++i) {
    const float side = s.Next() > 0.5f ? 1.0f : -1.0f;
    Object& spot = Placed(root, "Scenery", s.Range(0, kPiece), side * s.Range(2.4f, 9), 0);
    if (s.Next() > 0.35f) {
      Cactus(spot, {0, 0, 0}, s.Range(0.8f, 1.8f), seed * 13 + static_cast<std::uint32_t>(i));
    } else {
      for (int k = 0; k < 3; ++k)
        Flat(spot, "Shrub", "sphere", {s.Range(-0.3f, 0.3f), 0.08f, s.Range(-0.3f, 0.3f)},
             {s.Range(0.25f, 0.45f), 0.18f, s.Range(0.25f, 0.45f)}, Color::Hex(0x8E9A4E));
    }
  }
  // A sign now and then: a distance board for the next town.
  if (seed % 3 == 0) {
    Object& sign = Placed(root, "Sign", 20, 3.4f, 0);
    for (float x : {-0.3f, 0.3f}) Flat(sign, "Post", "cylinder", {x, 0.45f, 0}, {0.03f, 0.45f, 0.03f}, kPole);
    Part(sign, "Board", "cube", {0, 0.95f, 0}, {0.9f, 0.42f, 0.04f}, Color::Hex(0x1E7A4E), {0, 0, 0}, 0.15f);
    Part(sign, "Rim", "cube", {0, 0.95f, -0.025f}, {0.84f, 0.36f, 0.01f}, kLine, {0, 0, 0}, 0.2f);
  }
  // Rocks are placed beside the road when the piece comes.
  Object& rocks = Empty(root, "RockSpawns", {0, 0, 0});
  for (int i = 0; i < 6; ++i)
    Placed(rocks, "RockSpawn", 4 + 6.5f * static_cast<float>(i), (i % 2 ? 1.0f : -1.0f) * s.Range(2.0f, 4.5f),
           0);
  auto& placer = root.Add<RockPlacementController>();
  placer.bundle = kBundle;
  for (int i = 0; i < kRocks; ++i) placer.NormalRocks.push_back("BRRock" + std::to_string(i));
  placer.RockTransform = rocks.GetHandle();
  if (!works) return;
  // Road works: nodes in either lane, a few of them shown each time the piece is laid.
  auto& worksList = root.Add<BRRoadworks>();
  const std::array<float, 4> at{9, 17, 27, 35};
  for (int i = 0; i < 4; ++i) {
    Object& node =
        Placed(root, "RoadWorks", at[i], (i + seed) % 2 ? VehicleRunner::kLane : -VehicleRunner::kLane, 0);
    Roadworks(node, static_cast<int>(seed) + i);
    worksList.nodes.push_back(node.GetHandle());
  }
}

/// A sandstone boulder, about five units across before the placer scales it down.
void BuildRock(Object& root, std::uint32_t seed) {
  Scatter s(seed);
  Part(root, "Boulder", "sphere", {0, 1.2f, 0}, {5, 3.2f, 4.2f}, seed % 2 ? kMesa : kMesaDark,
       {s.Range(-10, 10), s.Range(0, 90), 0});
  Part(root, "Cap", "sphere", {1.2f, 2.6f, -0.5f}, {2.6f, 1.6f, 2.4f}, Color::Hex(0xC9694A));
}

// ---- Environment ----------------------------------------------------------------------------------------

void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  auto level = [](const char* name, std::vector<const char*> pieces, int length) {
    TrackLevel l;
    l.name = name;
    for (const char* p : pieces) l.pieces.push_back({kBundle, p});
    l.order = TrackOrder::Random;
    l.length = length;
    return l;
  };
  TrackLevel start =
      level("Open road", {"BRStart", "BRStraight", "BRBendLeft", "BRStraight", "BRBendRight"}, 5);
  start.order = TrackOrder::Fixed;
  generator.levels = {
      start,
      level("Two lanes", {"BRStraight", "BRBendLeft", "BRBendRight", "BRWorks"}, 5),
      level("Both lanes", {"BRStraight", "BRBendLeft", "BRBendRight", "BRWorks"}, 5),
      level("Oncoming", {"BRStraight", "BRBendLeft", "BRBendRight", "BRWorks", "BRWorks"}, 6),
      level("Rush hour", {"BRStraight", "BRBendLeft", "BRBendRight", "BRWorks", "BRWorks"}, 6),
      level("Night road", {"BRStraight", "BRBendLeft", "BRBendRight", "BRWorks", "BRWorks"}, 0),
  };
  generator.loopLevels = false;
  generator.lookAhead = kLookAhead;
  generator.keepBehind = 30;

  // The far scenery: mesas on the horizon, the low sun and the desert floor.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>();
  Scatter far(97);
  for (int i = 0; i < 26; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 26 + far.Range(-0.08f, 0.08f);
    const float r = far.Range(220, 300);
    const float h = far.Range(18, 46);
    const float w = far.Range(30, 70);
    const Color c = i % 3 == 0 ? kMesaFar : i % 2 ? kMesa : kMesaDark;
    Object& mesa = Empty(backdrop, "Mesa", {std::sin(a) * r, 0, std::cos(a) * r}, {0, glm::degrees(a), 0});
    Flat(mesa, "Body", "cube", {0, h / 2 - 1, 0}, {w, h, 24}, c);
    Flat(mesa, "Slope", "cone", {0, h * 0.22f, 0}, {w * 1.5f, h * 0.45f, 34}, Shade(c, 0.9f));
    Flat(mesa, "Cap", "cube", {0, h - 0.5f, 0}, {w * 1.04f, 1.6f, 25}, Color::Hex(0xD9825A));
  }
  // The floor lies round the road's desert, which always covers the ground near the camera: under it
  // the floor would be shaded first (its centre is the camera's) and then drawn over.
  parts::Surround(backdrop, "Floor", -0.2f, 0.1f, 350, {-13, -4}, {13, 16}, Color::Hex(0xD89563));
  Flat(backdrop, "Sun", "sphere", {60, 24, 280}, Vec3{46}, Color::Hex(0xFFD27A), {0, 0, 0}, 1);
  Flat(backdrop, "Halo", "sphere", {60, 24, 285}, Vec3{70}, Color::Hex(0xFFB870, 0.35f), {0, 0, 0}, 1);
  for (int i = 0; i < 6; ++i) {
    Object& cloud = Empty(backdrop, "Cloud", {far.Range(-260, 260), far.Range(55, 90), far.Range(180, 300)});
    for (int k = 0; k < 3; ++k)
      Flat(cloud, "Streak", "sphere", {k * 16.0f - 16, k == 1 ? 3.0f : 0, 0}, {34, 5, 10},
           Color::Hex(i % 2 ? 0xFFB08A : 0xE97C8E), {0, 0, 0}, 0.7f);
  }
}

void RegisterPieces(Engine& engine) {
  engine.RegisterTemplate(kBundle, kEnvironment, BuildEnvironment);
  engine.RegisterTemplate(kBundle, "BRStart", [](Object& o) { RoadPiece(o, 0, 3, false); });
  engine.RegisterTemplate(kBundle, "BRStraight", [](Object& o) { RoadPiece(o, 0, 7, true); });
  engine.RegisterTemplate(kBundle, "BRWorks", [](Object& o) { RoadPiece(o, 0, 12, true); });
  engine.RegisterTemplate(kBundle, "BRBendLeft", [](Object& o) { RoadPiece(o, -9, 5, true); });
  engine.RegisterTemplate(kBundle, "BRBendRight", [](Object& o) { RoadPiece(o, 9, 8, true); });
  for (int i = 0; i < kRocks; ++i)
    engine.RegisterTemplate(kBundle, "BRRock" + std::to_string(i),
                            [i](Object& o) { BuildRock(o, static_cast<std::uint32_t>(i) + 1); });
}

// ---- Vehicles -------------------------------------------------------------------------------------------

/// Spins the bike's wheels with its speed.
class BikeWheels : public Component {
 public:
  BikeRunnerController* bike = nullptr;
  std::vector<corvane::Handle<Object>> wheels;
  float radius = 0.1f;
  void Update() override {
    if (!bike) return;
    angle_ += glm::degrees(bike->CurrentSpeed / radius) * GetEngine().DeltaTime();
    angle_ = std::fmod(angle_, 360.0f);
    for (auto& w : wheels)
      if (Object* o = w.Get()) o->GetTransform().SetLocalEuler({angle_, 0, 0});
  }

 private:
  float angle_ = 0;
};

/// The chase camera: behind and above the bike, swinging late with its turns, pulling back and widening
/// with speed, and jolted by a crash.
class BikeChaseCamera : public Component {
 public:
  BikeRunnerController* bike = nullptr;
  Camera* camera = nullptr;
  float distance = 2.3f, height = 0.95f;
  void Shake(float strength) { shake_ = strength; }
  void LateUpdate() override {
    if (!bike) return;
    const float dt = GetEngine().DeltaTime();
    const Transform& b = bike->GetTransform();
    const Vec3 flat = math::Normalized(Vec3{b.Forward().x, 0, b.Forward().z});
    heading_ = first_ ? flat : math::Normalized(math::Lerp(heading_, flat, math::Clamp01(4 * dt)));
    const float speed = bike->CurrentSpeed;
    const float back = distance + speed * 0.025f;
    Vec3 eye = b.Position() - heading_ * back + Vec3{0, height + speed * 0.006f, 0};
    Vec3 at = b.Position() + heading_ * 5.0f + Vec3{0, 0.1f, 0};
    if (shake_ > 0.001f) {
      Random& r = GetEngine().GetRandom();
      (void)r;
      const float t = static_cast<float>(GetEngine().Time());
      eye += Vec3{std::sin(t * 61) * shake_, std::sin(t * 47 + 1) * shake_ * 0.6f, 0};
      shake_ = std::max(0.0f, shake_ - dt * 0.25f);
    }
    Transform& t = GetTransform();
    t.SetPosition(first_ ? eye : math::Lerp(t.Position(), eye, math::Clamp01(10 * dt)));
    t.SetRotation(math::LookRotation(at - t.Position()));
    if (camera)
      camera->fieldOfView = math::Lerp(camera->fieldOfView, 58 + speed * 0.7f, math::Clamp01(2 * dt));
    first_ = false;
  }

 private:
  Vec3 heading_{0, 0, 1};
  float shake_ = 0;
  bool first_ = true;
};

struct CarLook {
  const char* name;
  Vec3 size;  // body width, height, length
  bool lorry;
};

/// A car or lorry of the traffic, with wheels that turn, lights and a trigger the bike crashes into.
VehicleRunner& BuildVehicle(Scene& scene, Object& parent, int index) {
  static constexpr std::array<CarLook, 6> kLooks{{
      {"Sedan", {0.38f, 0.2f, 0.86f}, false},
      {"Pickup", {0.4f, 0.22f, 0.94f}, false},
      {"Van", {0.4f, 0.34f, 0.9f}, false},
      {"Taxi", {0.38f, 0.2f, 0.84f}, false},
      {"Lorry", {0.42f, 0.5f, 1.5f}, true},
      {"Camper", {0.42f, 0.42f, 1.1f}, false},
  }};
  static constexpr std::array<std::uint32_t, 8> kPaints{0xE23B3B, 0x2F7FE0, 0xF2C230, 0x3BBF7A,
                                                        0xF4F4F0, 0x7B4FD6, 0x2B2F3A, 0xF08A2E};
  const CarLook& look = kLooks[index % kLooks.size()];
  const Color paint =
      look.name[0] == 'T' ? Color::Hex(0xFFC61A) : Color::Hex(kPaints[(index * 3) % kPaints.size()]);
  Object& o = scene.Create(std::string("Vehicle") + look.name, &parent);
  auto& runner = o.Add<VehicleRunner>();
  o.Add<Rigidbody>().SetKinematic(true);
  Object& hit = Empty(o, "Body", {0, 0, 0});
  Kind(hit, BRTriggerObject::Vehicle);
  auto& box = Trigger<BoxCollider>(hit);
  const Vec3 sz = look.size;
  box.size = {sz.x, sz.y + 0.14f, sz.z};
  box.SetCenter({0, (sz.y + 0.14f) / 2, 0});
  Object& model = Empty(o, "Model", {0, 0.07f, 0});
  if (look.lorry) {
    Part(model, "Cab", "cube", {0, 0.2f, sz.z * 0.38f}, {sz.x, 0.34f, sz.z * 0.22f}, paint, {0, 0, 0}, 0.05f);
    Part(model, "Glass", "cube", {0, 0.28f, sz.z * 0.49f}, {sz.x * 0.9f, 0.14f, 0.02f}, Color::Hex(0x9FD8F0),
         {0, 0, 0}, 0.25f);
    Part(model, "Box", "cube", {0, sz.y / 2 + 0.02f, -sz.z * 0.12f}, {sz.x * 1.02f, sz.y, sz.z * 0.74f},
         Color::Hex(0xECE6DA));
    Part(model, "Stripe", "cube", {0, sz.y * 0.3f, -sz.z * 0.12f}, {sz.x * 1.03f, 0.05f, sz.z * 0.74f},
         paint);
  } else {
    Part(model, "Body", "cube", {0, sz.y / 2, 0}, {sz.x, sz.y, sz.z}, paint, {0, 0, 0}, 0.05f);
    const bool tall = sz.y > 0.3f;
    const float cabinLength = tall ? sz.z * 0.7f : look.name[0] == 'P' ? sz.z * 0.36f : sz.z * 0.52f;
    const float cabinAt = look.name[0] == 'P' ? sz.z * 0.12f : -sz.z * 0.04f;
    Part(model, "Cabin", "cube", {0, sz.y + 0.07f, cabinAt}, {sz.x * 0.86f, 0.14f, cabinLength},
         Shade(paint, 0.92f));
    Part(model, "Glass", "cube", {0, sz.y + 0.07f, cabinAt}, {sz.x * 0.88f, 0.1f, cabinLength * 0.96f},
         Color::Hex(0x7FC3E6), {0, 0, 0}, 0.25f);
    if (look.name[0] == 'T')
      Part(model, "Roof sign", "cube", {0, sz.y + 0.17f, cabinAt}, {0.14f, 0.05f, 0.08f},
           Color::Hex(0xFFFFFF), {0, 0, 0}, 0.8f);
  }
  for (float x : {-0.15f, 0.15f}) {
    Part(model, "Headlight", "cube", {x, sz.y * 0.45f, sz.z * 0.5f}, {0.08f, 0.04f, 0.01f},
         Color::Hex(0xFFF6D0), {0, 0, 0}, 1, false);
    Part(model, "Taillight", "cube", {x, sz.y * 0.45f, -sz.z * 0.5f - 0.002f}, {0.08f, 0.04f, 0.01f},
         Color::Hex(0xFF2A2A), {0, 0, 0}, 1, false);
  }
  for (float z : {-sz.z * 0.32f, sz.z * 0.32f})
    for (float x : {-sz.x / 2, sz.x / 2}) {
      Object& wheel = Empty(o, "Wheel", {x, 0.08f, z});
      Part(wheel, "Tyre", "cylinder", {0, 0, 0}, {0.16f, 0.05f, 0.16f}, kTyre, {0, 0, 90});
      Part(wheel, "Hub", "cube", {x > 0 ? 0.027f : -0.027f, 0, 0}, {0.01f, 0.1f, 0.03f}, kChrome);
      runner.WheelList.push_back(wheel.GetHandle());
    }
  // Placed in the world: heard louder as the bike closes in, and higher as it comes, lower as it goes.
  auto& engineLoop = o.Add<AudioSource>();
  engineLoop.SetLoop(true);
  engineLoop.SetVolume(0.45f);
  engineLoop.spatialBlend = 1;
  engineLoop.minDistance = 1.5f;
  engineLoop.maxDistance = 60;
  engineLoop.dopplerLevel = 1;
  engineLoop.SetStartOffset(0.13 * (index % 7));
  engineLoop.SetPitch(look.lorry ? 0.7f : 1.0f + 0.07f * static_cast<float>(index % 4));
  runner.AudioSource = &engineLoop;
  o.SetActive(false);
  return runner;
}

/// The motorbike and its rider: a red sports bike, a rider in a blue suit and a white helmet.
BikeRunnerController& BuildBike(Scene& scene) {
  Object& bike = scene.Create("Bike");
  bike.GetTransform().SetPosition({0, 0, 3});
  auto& body = bike.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& box = Trigger<BoxCollider>(bike);
  box.size = {0.16f, 0.4f, 0.52f};
  box.SetCenter({0, 0.2f, 0});
  auto& controller = bike.Add<BikeRunnerController>();
  controller.PhysicsBody = &body;
  controller.MaxTiltX = 0.18f;
  controller.MaxTiltY = 0.18f;
  controller.RotationSpeed = {0, 24, 0};

  const Color red = Color::Hex(0xE4262F);
  Object& frame = Empty(bike, "Frame", {0, 0, 0});
  auto& wheels = bike.Add<BikeWheels>();
  wheels.bike = &controller;
  for (float z : {-0.2f, 0.21f}) {
    Object& wheel = Empty(frame, "Wheel", {0, 0.1f, z});
    Part(wheel, "Tyre", "cylinder", {0, 0, 0}, {0.2f, 0.045f, 0.2f}, kTyre, {0, 0, 90});
    Part(wheel, "Rim", "cylinder", {0, 0, 0}, {0.13f, 0.05f, 0.13f}, kChrome, {0, 0, 90}, 0.1f);
    Part(wheel, "Spoke", "cube", {0, 0, 0}, {0.055f, 0.12f, 0.012f}, Color::Hex(0x30333C));
    wheels.wheels.push_back(wheel.GetHandle());
  }
  Part(frame, "Fork", "cube", {0, 0.2f, 0.18f}, {0.03f, 0.24f, 0.03f}, kChrome, {-24, 0, 0});
  Part(frame, "Swingarm", "cube", {0, 0.13f, -0.1f}, {0.05f, 0.03f, 0.22f}, Color::Hex(0x2A2D36));
  Part(frame, "Engine", "cube", {0, 0.17f, 0}, {0.1f, 0.1f, 0.16f}, Color::Hex(0x4B505C));
  Part(frame, "Fairing", "cube", {0, 0.27f, 0.1f}, {0.13f, 0.12f, 0.22f}, red, {-14, 0, 0}, 0.08f);
  Part(frame, "Nose", "cone", {0, 0.3f, 0.23f}, {0.11f, 0.09f, 0.1f}, red, {80, 0, 0}, 0.08f);
  Part(frame, "Screen", "cube", {0, 0.37f, 0.18f}, {0.1f, 0.06f, 0.01f}, Color::Hex(0x9FD8F0, 0.7f),
       {-40, 0, 0}, 0.3f);
  Part(frame, "Tank", "sphere", {0, 0.31f, 0.03f}, {0.12f, 0.08f, 0.15f}, red, {0, 0, 0}, 0.08f);
  Part(frame, "Stripe", "cube", {0, 0.352f, 0.03f}, {0.03f, 0.01f, 0.12f}, Color::Hex(0xFFFFFF), {0, 0, 0},
       0.2f);
  Part(frame, "Seat", "cube", {0, 0.3f, -0.09f}, {0.1f, 0.03f, 0.14f}, Color::Hex(0x1E2028));
  Part(frame, "Tail", "cube", {0, 0.31f, -0.18f}, {0.09f, 0.05f, 0.1f}, red, {12, 0, 0}, 0.08f);
  Part(frame, "TailLight", "cube", {0, 0.31f, -0.235f}, {0.06f, 0.025f, 0.01f}, Color::Hex(0xFF2424),
       {0, 0, 0}, 1, false);
  Part(frame, "HeadLight", "sphere", {0, 0.3f, 0.275f}, {0.045f, 0.035f, 0.02f}, Color::Hex(0xFFF8D8),
       {0, 0, 0}, 1, false);
  Part(frame, "Exhaust", "cylinder", {0.06f, 0.14f, -0.15f}, {0.03f, 0.08f, 0.03f}, kChrome, {-80, 0, 0},
       0.1f);

  Object& bar = Empty(frame, "Handle", {0, 0.36f, 0.14f}, {-24, 0, 0});
  Part(bar, "Bar", "cube", {0, 0, 0}, {0.2f, 0.015f, 0.015f}, Color::Hex(0x2A2D36));
  for (float x : {-0.1f, 0.1f})
    Part(bar, "Grip", "cube", {x, 0, 0}, {0.03f, 0.02f, 0.02f}, Color::Hex(0x15161B));
  controller.Handle = bar.GetHandle();

  // The rider, crouched over the tank.
  const Color suit = Color::Hex(0x2457C9);
  Object& rider = Empty(frame, "Rider", {0, 0.31f, -0.07f});
  Part(rider, "Hips", "cube", {0, 0.03f, 0}, {0.12f, 0.06f, 0.09f}, suit);
  Part(rider, "Torso", "cube", {0, 0.1f, 0.07f}, {0.12f, 0.07f, 0.16f}, suit, {-30, 0, 0});
  Part(rider, "Hump", "cube", {0, 0.15f, 0.04f}, {0.1f, 0.03f, 0.1f}, Color::Hex(0xFFFFFF), {-30, 0, 0});
  Part(rider, "Helmet", "sphere", {0, 0.18f, 0.17f}, Vec3{0.085f}, Color::Hex(0xF6F6F2), {0, 0, 0}, 0.1f);
  Part(rider, "Visor", "cube", {0, 0.18f, 0.21f}, {0.07f, 0.03f, 0.01f}, Color::Hex(0x1B2533), {0, 0, 0},
       0.3f);
  for (float x : {-0.065f, 0.065f}) {
    Part(rider, "Arm", "cube", {x, 0.1f, 0.16f}, {0.03f, 0.03f, 0.13f}, suit, {20, 0, 0});
    Part(rider, "Thigh", "cube", {x, 0.02f, 0.05f}, {0.035f, 0.035f, 0.12f}, suit, {10, 0, 0});
    Part(rider, "Boot", "cube", {x * 1.1f, -0.09f, 0.03f}, {0.03f, 0.08f, 0.05f}, Color::Hex(0x15161B));
  }
  // Exhaust smoke.
  Object& smoke = Empty(frame, "Smoke", {0.06f, 0.12f, -0.24f});
  auto& puff = smoke.Add<ParticleEmitter>();
  puff.rateOverTime = 18;
  puff.startSize = {0.03f, 0.07f};
  puff.startLifetime = {0.3f, 0.6f};
  puff.startSpeed = {0.1f, 0.3f};
  puff.startColor = Color::Hex(0xC9C2C9, 0.6f);
  puff.gravityModifier = -0.05f;
  puff.space = SimulationSpace::World;
  puff.shape = EmitterShape::Sphere;
  puff.radius = 0.02f;
  puff.maxParticles = 30;

  auto& oneShots = bike.Add<AudioSource>();
  // The motor runs on a source of its own, whose pitch and volume follow the revolutions.
  Object& motor = Empty(bike, "Motor", {0, 0.17f, 0});
  auto& running = motor.Add<AudioSource>();
  running.SetLoop(true);
  running.SetVolume(0.5f);
  auto& sound = motor.Add<EngineSound>();
  sound.idleRpm = 700;
  sound.topRpm = 7000;
  sound.idlePitch = 0.45f;
  sound.topPitch = 2.2f;
  sound.idleVolume = 0.3f;
  sound.topVolume = 0.75f;
  controller.AudioSource1 = &oneShots;
  controller.AudioSource2 = &running;
  controller.EngineSound = &sound;
  return controller;
}

/// A red can of fuel, spinning and glowing where it waits.
BikeFuelController& BuildCan(Scene& scene) {
  Object& can = scene.Create("FuelCan");
  Trigger<SphereCollider>(can).radius = 0.2f;
  Object& model = Empty(can, "Model", {0, 0.05f, 0});
  Part(model, "Body", "cube", {0, 0.1f, 0}, {0.14f, 0.2f, 0.06f}, Color::Hex(0xE8322A), {0, 0, 0}, 0.35f)
      .Add<parts::Glow>();
  Part(model, "Handle", "cube", {0.02f, 0.22f, 0}, {0.08f, 0.03f, 0.03f}, Color::Hex(0xB01E18));
  Part(model, "Spout", "cylinder", {-0.05f, 0.22f, 0}, {0.025f, 0.03f, 0.025f}, Color::Hex(0xF4D03F),
       {0, 0, 20}, 0.4f);
  Part(model, "Label", "cube", {0, 0.1f, 0.031f}, {0.08f, 0.08f, 0.004f}, Color::Hex(0xFFE9A8), {0, 0, 45},
       0.5f);
  Flat(can, "Ring", "cylinder", {0, 0.01f, 0}, {0.42f, 0.004f, 0.42f}, Color::Hex(0xFFD54A, 0.35f), {0, 0, 0},
       1);
  auto& fuel = can.Add<BikeFuel>();
  fuel.spinner = model.GetHandle();
  Object& holder = scene.Create("BikeFuelController");
  auto& controller = holder.Add<BikeFuelController>();
  controller.bikeFuel = &fuel;
  return controller;
}

/// The road under the bike before the environment comes.
Object& BuildFirstRoad(Scene& scene) {
  Object& road = scene.Create("FirstRoad");
  Flat(road, "Asphalt", "cube", {0, -0.06f, 15}, {2 * kRoadHalf, 0.1f, 50}, kAsphalt);
  Flat(road, "Desert", "cube", {0, -0.1f, 15}, {60, 0.1f, 50}, kSand);
  for (float z = -8; z < 40; z += kTile)
    Flat(road, "Dash", "cube", {0, 0.001f, z}, {0.05f, 0.004f, kTile * 0.45f}, kCentre, {0, 0, 0}, 0.35f);
  return road;
}

}  // namespace

void BuildBikeRaceScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  scene.Create("RoadsideLayers").Add<RoadsideLayers>();
  auto& camera = parts::MainCamera(scene, nullptr, {0, 0.7f, 1.2f}, {10, 0, 0}, 60, 420,
                                   {kSkyTop, kSkyHorizon, kFog, 60, 300});
  parts::Sun(scene, {22, -28, 0}, 1.05f, 0.55f, Color::Hex(0xFFD0A0));

  // The run's frame with the bike's HUD and the fuel twist gauge.
  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create("BikeRaceHud", &ui).Add<BikeRaceHudController>();
  auto& run = scene.Create("MiniGameController").Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  FuelTwistIndicator* indicator = nullptr;
  FillTwistGauge& gauge = FillTwistGauge::Create(ui, "bikerace/BikeRaceTwistGauge",
                                                 [&indicator](Object& root) -> TwistIndicatorController& {
                                                   indicator = &root.Add<FuelTwistIndicator>();
                                                   return *indicator;
                                                 });
  indicator->RaceHudController = &hud;
  indicator->Needle = &gauge.Panel().Widgets().Add<Slider>("Needle");
  indicator->Needle->SetRange(-360, 360);
  run.TwistIndicatorController = &gauge;
  scene.Create("InGameAudio").Add<InGameAudioController>();

  BikeRunnerController& bike = BuildBike(scene);
  bike.MiniGameController = &run;
  bike.BikeRaceHudController = &hud;
  Object& companion = scene.Create("BikeRunner");
  auto& runner = companion.Add<BikeRunner>();
  runner.isPlayer = true;
  runner.startDistance = 3;
  runner.follow = false;
  bike.BikeRunner = &runner;
  bike.BikeFuelController = &BuildCan(scene);

  Object& traffic = scene.Create("Traffic");
  auto& vehicles = traffic.Add<VechileController>();
  for (int i = 0; i < kPool; ++i) vehicles.VehicleRunnerList.push_back(&BuildVehicle(scene, traffic, i));

  camera.GetObject().Add<AudioListener>();
  auto& chase = camera.GetObject().Add<BikeChaseCamera>();
  chase.bike = &bike;
  chase.camera = &camera;
  bike.OnTriggerWithObject.Subscribe([&chase, &bike](BRTriggerObject kind) {
    Scene& s = bike.GetScene();
    const Vec3 at = bike.GetTransform().Position() + Vec3{0, 0.2f, 0} + bike.GetTransform().Forward() * 0.25f;
    SparkStyle style;
    style.smallest = {0.015f, 0.015f};
    style.largest = {0.04f, 0.04f};
    style.gravity = 6;
    style.scatter = {0.05f, 0.05f};
    if (kind == BRTriggerObject::Fuel) {
      // A splash of gold where the can was.
      style.lift = 0.8f;
      SparkBurst::Spawn(s, at, {Color::Hex(0xFFD54A), Color::Hex(0xFFF1A8), Color::Hex(0xE8322A)}, 14, 1.2f,
                        style);
      return;
    }
    // Sparks and bits fly where the bike hits, and the view jolts.
    style.lift = 1.2f;
    SparkBurst::Spawn(s, at, {Color::Hex(0xFFB020), Color::Hex(0xFFF3C4), Color::Hex(0x8E939E)}, 22, 2.2f,
                      style);
    chase.Shake(0.05f);
  });

  auto& controller = scene.Create("BikeRaceScene").Add<BRGameController>();
  controller.BikeController = &bike;
  controller.MiniGameController = &run;
  controller.VechileController = &vehicles;
  controller.FirstRoad = BuildFirstRoad(scene).GetHandle();
}

void RegisterBikeRaceGame(Engine& engine, GameRegistry& registry) {
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 16;
  entry.enumName = "ZudodOdov";
  entry.title = "ZUDODODOV";
  entry.scene = "BikeRaceScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildBikeRaceScene;
  entry.instructions =
      "Roll the board left and right to lean the bike into its turns; tip it forward to open the throttle, "
      "back to brake.\nPass the traffic, keep off the barricades and road works, and ride over the fuel "
      "cans: "
      "after a crash, twist left and right in turn to refuel and ride on.";
  entry.player = [] { return std::make_unique<BikeRacePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
