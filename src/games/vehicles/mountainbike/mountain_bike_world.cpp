// The mountain bike's world: a dirt trail through an autumn larch forest below snowy peaks, its
// pieces, the bike and its rider, the coins, the scene and the game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/track/track_place.h"
#include "games/vehicles/mountainbike/mountain_bike.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <cmath>
#include <functional>
#include <vector>

namespace corvane::mountainbike {
namespace {

using parts::Empty;
using parts::Flat;
using parts::OneShot;
using parts::Part;
using parts::Placed;
using parts::Scatter;
using parts::Spin;
using parts::Sway;

constexpr const char* kBundle = MTBAssetLoadingController::ASSET_FOLDER_PATH;
constexpr float kTrailHalf = 3;       // the packed dirt is 6 across
constexpr float kMeadowHalf = 30;     // the ground the wheels can stand on
constexpr float kBarricadeAt = 5.5f;  // fences stand this far out on the outside of bends

// The palette: a clear autumn morning in the mountains.
constexpr Color kSkyTop = Color::Hex(0x2E7FD1);
constexpr Color kSkyHorizon = Color::Hex(0xCDE9F2);
constexpr Color kHaze = Color::Hex(0xB9D7E0);
constexpr Color kDirt = Color::Hex(0xA8683A);
constexpr Color kDirtDark = Color::Hex(0x8A5230);
constexpr Color kDirtEdge = Color::Hex(0x6E4A2A);
constexpr Color kMeadow = Color::Hex(0x7BAE4A);
constexpr Color kMeadowDark = Color::Hex(0x5E9440);
constexpr Color kLarch = Color::Hex(0xF0A22A);
constexpr Color kLarchDeep = Color::Hex(0xD9771C);
constexpr Color kPine = Color::Hex(0x2F6B45);
constexpr Color kPineDeep = Color::Hex(0x24553A);
constexpr Color kBark = Color::Hex(0x5A3B28);
constexpr Color kBirch = Color::Hex(0xEDE8DC);
constexpr Color kRock = Color::Hex(0x8E8A86);
constexpr Color kRockDark = Color::Hex(0x6F6B69);
constexpr Color kLog = Color::Hex(0x7A4B2C);
constexpr Color kLogEnd = Color::Hex(0xE3B77A);
constexpr Color kFenceRed = Color::Hex(0xE23B32);
constexpr Color kWhite = Color::Hex(0xFFFAF2);
constexpr Color kGold = Color::Hex(0xFFC628);
constexpr Color kGem = Color::Hex(0x35E0C8);
constexpr Color kPeak = Color::Hex(0x6C6F9A);
constexpr Color kPeakDeep = Color::Hex(0x55587F);
constexpr Color kSnow = Color::Hex(0xF7FAFF);

/// Turns the bike's moving parts from its bicycle: the wheels roll, the cranks and the rider's legs go
/// round, the bike and rider lean into turns and the handlebar follows the steering.
class BikeLook : public Copyable<BikeLook> {
 public:
  Handle<Object> lean, frontWheel, rearWheel, bars, crank, legL, legR, body;

  void Start() override {
    // The bicycle beside it on the object, found once rather than every frame.
    bike_ = {};
    if (Bicycle* bike = GetObject().Get<Bicycle>()) bike_ = bike->GetHandle<Bicycle>();
  }

  void Update() override {
    const Bicycle* bike = bike_.Get();
    if (!bike) return;
    const float dt = GetEngine().DeltaTime();
    // Each part turns about one axis: its rotation is that turn alone.
    auto turn = [](const Handle<Object>& part, float degrees, Vec3 axis) {
      if (Object* o = part.Get()) o->GetTransform().SetLocalRotation(math::AngleAxis(degrees, axis));
    };
    const Quat roll = math::AngleAxis(bike->WheelTurn(), math::kRight);
    for (const Handle<Object>* wheel : {&frontWheel, &rearWheel})
      if (Object* o = wheel->Get()) o->GetTransform().SetLocalRotation(roll);
    turn(lean, -bike->Lean(), math::kForward);
    turn(bars, bike->steering * 1.6f, math::kUp);
    // Pedalling: the cranks turn with the back wheel through the gears while it pedals.
    if (bike->forwardInput > 0 && bike->Grounded())
      crankTurn_ += glm::degrees(bike->ForwardSpeed() / 0.34f * dt) * 0.45f;
    crankTurn_ = std::fmod(crankTurn_, 360.0f);
    turn(crank, crankTurn_, math::kRight);
    const float swing = std::sin(glm::radians(crankTurn_)) * 28;
    turn(legL, -35 + swing, math::kRight);
    turn(legR, -35 - swing, math::kRight);
    // The rider crouches lower the harder the push.
    const float crouch = bike->forwardInput > 0 ? bike->forwardInput : 0.3f;
    turn(body, 20 + crouch * 25, math::kRight);
  }

 private:
  Handle<Bicycle> bike_;
  float crankTurn_ = 0;
};

// ---- Pieces -----------------------------------------------------------------------------------------------

/// A trail piece in its own space: control points along a centre line x = f(z) that leaves along +z.
struct Piece {
  Object& root;
  float length;
  Scatter scatter;
};

using Shape = std::function<float(float)>;

/// The centre line's sideways place at a distance along (for scenery that must keep off it).
float Sample(const Shape& shape, float z) { return shape ? shape(z) : 0; }

Piece BeginPiece(Object& root, float length, const Shape& shape, std::uint32_t seed) {
  auto& segment = root.Add<TrackSegment>();
  segment.points.clear();
  constexpr int kPoints = 7;  // evenly spaced, so two points per half segment and more
  for (int i = 0; i < kPoints; ++i) {
    const float z = length * static_cast<float>(i) / (kPoints - 1);
    segment.points.emplace_back(Sample(shape, z), 0, z);
  }
  segment.directions.assign(kPoints, Vec3(0));
  segment.directions.front() = math::kForward;
  segment.directions.back() = math::kForward;
  segment.exitDirection = math::kForward;
  Piece p{root, length, Scatter(seed, 6)};

  // The ground: tiles that follow the trail, on the layer the wheels stand on.
  // Tiles of about 20 units that cover the piece from end to end.
  const int tiles = static_cast<int>(std::ceil(length / 20));
  const float tileLength = length / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i) {
    Object& tile = Placed(root, "Ground", (static_cast<float>(i) + 0.5f) * tileLength, 0, -0.5f);
    tile.SetLayer(kGroundLayer);
    tile.SetTag("Ground");
    tile.Add<BoxCollider>().size = {2 * kMeadowHalf, 1, tileLength + 0.6f};
    Flat(tile, "Meadow", "cube", {0, 0.45f, 0}, {2 * kMeadowHalf, 0.1f, tileLength + 0.6f}, kMeadow);
    for (float side : {-1.0f, 1.0f})
      Flat(tile, "Patch", "cube", {side * 16, 0.46f, 0}, {12, 0.1f, tileLength * 0.6f}, kMeadowDark);
  }
  // The packed dirt of the trail, with darker ruts and stones at its edges.
  const int strips = static_cast<int>(std::ceil(length / 5));
  const float strip = length / static_cast<float>(strips);
  // The two shades of dirt meet with no gap on a bend and no plane shared between them.
  const parts::SlabRow row{strip, 0.5f, 0.0005f};
  for (int i = 0; i < strips; ++i) {
    Object& piece = Placed(root, "Trail", (static_cast<float>(i) + 0.5f) * strip, 0, 0);
    const parts::SlabRow::Slab fit = row.At(i, strips);
    Flat(piece, "Dirt", "cube", {0, 0.01f, fit.shift}, fit.Size(2 * kTrailHalf, 0.04f),
         i % 3 ? kDirt : kDirtDark);
    for (float side : {-1.0f, 1.0f}) {
      Flat(piece, "Rut", "cube", {side * 0.9f, 0.035f, 0}, {0.35f, 0.03f, strip + 0.5f}, kDirtDark);
      Flat(piece, "Edge", "cube", {side * (kTrailHalf + 0.2f), 0.03f, 0}, {0.5f, 0.06f, strip + 0.5f},
           kDirtEdge);
    }
  }
  return p;
}

/// A crown that sways in the mountain breeze, `degrees` either way and nodding a little.
void Breeze(Object& crown, float degrees, float phase) {
  auto& sway = crown.Add<Sway>();
  sway.degrees = degrees;
  sway.speed = 1.1f;
  sway.nod = 0.4f;
  sway.phase = phase;
}

/// A larch in autumn gold, or a dark pine: solid trunks, crowns that sway.
void Tree(Object& parent, Scatter& s, bool larch, bool solid) {
  const float h = s.Range(7, 12);
  Object& tree = Empty(parent, "Tree", {0, 0, 0}, {0, s.Range(0, 360), 0});
  if (solid) {
    auto& trunk = tree.Add<CylinderCollider>();
    trunk.radius = 0.35f;
    trunk.height = 3;
    trunk.SetCenter({0, 1.5f, 0});
  }
  Flat(tree, "Trunk", "cylinder", {0, h * 0.3f, 0}, {0.5f, h * 0.6f, 0.5f}, kBark);
  Object& crown = Empty(tree, "Crown", {0, h * 0.3f, 0});
  if (solid) {
    // The near ones sway; the far ones are too far off for it to show.
    Breeze(crown, 1.5f, s.Range(0, 6));
  }
  const Color a = larch ? kLarch : kPine, b = larch ? kLarchDeep : kPineDeep;
  for (int i = 0; i < 3; ++i) {
    const float t = static_cast<float>(i) / 3;
    const float w = (larch ? 4.2f : 3.6f) * (1 - t * 0.55f);
    Part(crown, "Tier", "cone", {0, h * (0.12f + t * 0.28f), 0}, {w, h * 0.42f, w}, i % 2 ? b : a);
  }
}

/// A white birch with a round yellow crown.
void Birch(Object& parent, Scatter& s, bool solid) {
  const float h = s.Range(6, 9);
  Object& tree = Empty(parent, "Birch", {0, 0, 0});
  if (solid) {
    auto& trunk = tree.Add<CylinderCollider>();
    trunk.radius = 0.25f;
    trunk.height = 3;
    trunk.SetCenter({0, 1.5f, 0});
  }
  Flat(tree, "Trunk", "cylinder", {0, h * 0.4f, 0}, {0.32f, h * 0.8f, 0.32f}, kBirch);
  for (int i = 0; i < 3; ++i)
    Flat(tree, "Mark", "cube", {0, h * (0.2f + 0.2f * static_cast<float>(i)), 0.15f}, {0.2f, 0.08f, 0.05f},
         Color::Hex(0x3A3A3A));
  Object& crown = Empty(tree, "Crown", {0, h * 0.8f, 0});
  if (solid) Breeze(crown, 3, s.Range(0, 6));
  Part(crown, "Leaves", "sphere", {0, 0, 0}, {3.2f, 2.8f, 3.2f}, Color::Hex(0xF6D040));
  Part(crown, "Leaves2", "sphere", {0.9f, 0.6f, 0.3f}, {2.0f, 1.8f, 2.0f}, Color::Hex(0xFFB938));
}

/// A boulder: solid grey rock with a mossy top.
void Boulder(Object& parent, float size, Scatter& s, bool solid = true) {
  Object& rock = Empty(parent, "Boulder", {0, 0, 0}, {0, s.Range(0, 90), 0});
  if (solid) {
    auto& box = rock.Add<BoxCollider>();
    box.size = {size, size * 0.8f, size};
    box.SetCenter({0, size * 0.4f, 0});
  }
  Flat(rock, "Stone", "sphere", {0, size * 0.35f, 0}, {size * 1.1f, size * 0.85f, size}, kRock);
  Flat(rock, "Chip", "sphere", {size * 0.35f, size * 0.2f, size * 0.2f}, Vec3{size * 0.5f}, kRockDark);
  Flat(rock, "Moss", "sphere", {0, size * 0.7f, 0}, {size * 0.6f, size * 0.15f, size * 0.55f}, kMeadowDark);
}

/// Scenery beside a piece: trees, birches, boulders and tufts, never on the trail.
void Scenery(Piece& p, const Shape& shape) {
  Scatter& s = p.scatter;
  for (float z = 4; z < p.length; z += s.Range(5, 9)) {
    for (float side : {-1.0f, 1.0f}) {
      const float out = s.Range(7.5f, 26);
      const float along = z + s.Range(-2, 2);
      Object& at = Placed(p.root, "Scenery", along, side * out, 0);
      const float roll = s.Next();
      // Only what a rider who leaves the trail can reach is solid.
      const bool near = out < 12;
      if (roll < 0.45f)
        Tree(at, s, true, near);
      else if (roll < 0.7f)
        Tree(at, s, false, near);
      else if (roll < 0.85f)
        Birch(at, s, near);
      else
        Boulder(at, s.Range(1.2f, 2.4f), s, near);
    }
    // Grass tufts and leaves at the trail's edge.
    const float side = s.Next() < 0.5f ? -1.0f : 1.0f;
    Object& tuft = Placed(p.root, "Tuft", z, side * s.Range(3.8f, 6), 0);
    Flat(tuft, "Blades", "cone", {0, 0.3f, 0}, {0.6f, 0.7f, 0.6f}, Color::Hex(0x9CC45A));
    // A fallen leaf shows only its top.
    Flat(tuft, "Leaf", "plane", {0.5f, 0.04f, 0.2f}, {0.3f, 1, 0.25f}, kLarchDeep, {0, s.Range(0, 90), 0});
  }
  (void)shape;
}

/// A coin on the trail: it spins and bobs until the rider takes it.
void BuildCoin(Object& root, int points) {
  root.SetTag(tags::kCollectable);
  root.Add<MTBCollectable>().Points = points;
  auto& sphere = root.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 0.9f;
  Object& face = Empty(root, "Face", {0, 0, 0});
  face.Add<Spin>().degreesPerSecond = 200;
  face.Add<Bob>().amplitude = 0.12f;
  if (points > 1) {
    // The big coin: a teal gem in a gold ring.
    Part(face, "Ring", "cylinder", {0, 0, 0}, {1.2f, 0.14f, 1.2f}, kGold, {90, 0, 0}, 0.5f);
    Part(face, "Gem", "sphere", {0, 0, 0}, {0.6f, 0.75f, 0.3f}, kGem, {0, 0, 0}, 0.7f);
  } else {
    Part(face, "Disc", "cylinder", {0, 0, 0}, {0.8f, 0.1f, 0.8f}, kGold, {90, 0, 0}, 0.45f);
    Part(face, "Star", "cube", {0, 0, 0.06f}, {0.28f, 0.28f, 0.04f}, Color::Hex(0xFFF1A8), {0, 0, 45}, 0.6f);
  }
}

/// A line of coins along the trail.
void Coins(Piece& p, float from, float lateral, int count, float spacing, int points = 1) {
  for (int i = 0; i < count; ++i) {
    Object& coin = Placed(p.root, "Coin", from + spacing * static_cast<float>(i), lateral, 1.1f);
    BuildCoin(coin, points);
  }
}

/// A fallen log across half the trail, or a rock slab in it: the rider stops dead.
void Obstacle(Piece& p, float along, float lateral, bool log) {
  Object& o = Placed(p.root, log ? "Log" : "Slab", along, lateral, 0);
  o.SetTag(tags::kObstacle);
  auto& box = o.Add<BoxCollider>();
  if (log) {
    box.size = {3.4f, 0.9f, 0.8f};
    box.SetCenter({0, 0.45f, 0});
    Part(o, "Trunk", "cylinder", {0, 0.42f, 0}, {0.8f, 3.4f, 0.8f}, kLog, {0, 0, 90});
    for (float side : {-1.0f, 1.0f})
      Part(o, "Ring", "cylinder", {side * 1.71f, 0.42f, 0}, {0.7f, 0.03f, 0.7f}, kLogEnd, {0, 0, 90});
    Part(o, "Branch", "cylinder", {0.6f, 0.9f, 0.1f}, {0.18f, 0.9f, 0.18f}, kLog, {0, 0, 30});
    Part(o, "Mushroom", "sphere", {-0.9f, 0.8f, 0.3f}, {0.35f, 0.18f, 0.35f}, kFenceRed);
  } else {
    box.size = {3.0f, 1.2f, 1.4f};
    box.SetCenter({0, 0.6f, 0});
    Part(o, "Slab", "cube", {0, 0.55f, 0}, {3.0f, 1.1f, 1.3f}, kRock, {0, 0, 4});
    Part(o, "Top", "cube", {0.2f, 1.12f, 0}, {2.4f, 0.12f, 1.0f}, kRockDark, {0, 0, 4});
    Part(o, "Warn", "cone", {1.9f, 0.45f, -0.6f}, {0.5f, 0.9f, 0.5f}, Color::Hex(0xFF7A1A));
  }
}

/// A red and white fence on the outside of a bend: riding into it turns the rider round.
void Barricade(Piece& p, float along, float side) {
  Object& o = Placed(p.root, "Barricade", along, side * kBarricadeAt, 0);
  o.SetTag(tags::kBarricade);
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {0.8f, 2, 8};
  box.SetCenter({0, 1, 0});
  for (float z : {-3.6f, 0.0f, 3.6f}) Part(o, "Post", "cube", {0, 0.6f, z}, {0.2f, 1.2f, 0.2f}, kLog);
  for (int i = 0; i < 4; ++i)
    Part(o, "Board", "cube", {0, 0.85f, -3 + 2 * static_cast<float>(i)}, {0.08f, 0.35f, 1.9f},
         i % 2 ? kWhite : kFenceRed);
}

/// A big rock just off the trail on a straight: solid, untagged, a place to come to a stand.
void SideRock(Piece& p, float along, float lateral) {
  Object& at = Placed(p.root, "SideRock", along, lateral, 0);
  Boulder(at, 3.2f, p.scatter);
}

/// A bend out and back: the trail swings `amount` to the side at mid-piece and returns.
Shape Swing(float length, float amount) {
  return [=](float z) { return amount * (1 - std::cos(2 * math::kPi * z / length)) / 2; };
}

/// A shift: the trail moves `amount` to the side over the piece.
Shape Shift(float length, float amount) {
  return [=](float z) { return amount * (1 - std::cos(math::kPi * z / length)) / 2; };
}

void RegisterPieces(Engine& engine) {
  auto piece = [&](const char* name, float length, Shape shape, std::uint32_t seed,
                   std::function<void(Piece&)> fill) {
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Piece p = BeginPiece(o, length, shape, seed);
      fill(p);
      Scenery(p, shape);
    });
  };
  // The start: room to get going, a line of coins, nothing in the way.
  piece("TrailStart", 90, nullptr, 1, [](Piece& p) {
    Coins(p, 35, 0, 6, 5);
    SideRock(p, 75, 7.5f);
  });
  // A bend to the right and back, a log on its way out, a fence on the outside of the apex.
  piece("TrailBendRight", 100, Swing(100, 8), 2, [](Piece& p) {
    Coins(p, 20, 0, 5, 5);
    Barricade(p, 50, -1);
    Obstacle(p, 75, -1.5f, true);
    Coins(p, 68, 1.5f, 3, 4);
  });
  piece("TrailBendLeft", 100, Swing(100, -8), 3, [](Piece& p) {
    Coins(p, 20, 0, 5, 5);
    Barricade(p, 50, 1);
    Obstacle(p, 75, 1.5f, false);
    Coins(p, 68, -1.5f, 3, 4);
  });
  // A shift to the side with a big coin, and a rock beside the straight after.
  piece("TrailShift", 100, Shift(100, 8), 4, [](Piece& p) {
    Coins(p, 15, 0, 4, 5);
    Coins(p, 50, 0, 1, 1, 5);
    Obstacle(p, 80, 1.5f, true);
    SideRock(p, 92, -7.5f);
  });
  piece("TrailStraight", 80, nullptr, 5, [](Piece& p) {
    Coins(p, 10, -1.5f, 4, 4);
    Obstacle(p, 35, -1.2f, false);
    Coins(p, 45, 1.2f, 5, 5);
    SideRock(p, 60, 7.5f);
  });
  piece("TrailShiftBack", 100, Shift(100, -8), 6, [](Piece& p) {
    Coins(p, 20, 0, 5, 5);
    Obstacle(p, 55, -1.5f, true);
    Coins(p, 75, 0, 1, 1, 5);
  });
}

// ---- The bike and rider -----------------------------------------------------------------------------------

/// Juno on her red hardtail: a teal jersey, an orange helmet with goggles, grey shorts. The bike's
/// wheels touch the ground at the object's origin.
void BuildBike(Object& root, BikeLook& look) {
  constexpr Color kFrame = Color::Hex(0xD7263D);
  constexpr Color kTyre = Color::Hex(0x242424);
  constexpr Color kRim = Color::Hex(0xB8C2CC);
  constexpr Color kJersey = Color::Hex(0x16A5A0);
  constexpr Color kJerseyDark = Color::Hex(0x0E7B78);
  constexpr Color kHelmet = Color::Hex(0xFF8A1F);
  constexpr Color kSkin = Color::Hex(0xE9B48A);
  constexpr Color kShorts = Color::Hex(0x40444C);
  constexpr Color kShoe = Color::Hex(0xF2F2F2);
  constexpr Color kInk = Color::Hex(0x15151A);
  constexpr float kR = 0.34f;

  Object& lean = Empty(root, "Lean", {0, 0, 0});
  look.lean = lean.GetHandle();
  auto wheel = [&](const char* name, float z) {
    Object& w = Empty(lean, name, {0, kR, z});
    Part(w, "Tyre", "cylinder", {0, 0, 0}, {2 * kR, 0.1f, 2 * kR}, kTyre, {0, 0, 90});
    Part(w, "Rim", "cylinder", {0, 0, 0}, {2 * kR - 0.12f, 0.11f, 2 * kR - 0.12f}, kRim, {0, 0, 90});
    Part(w, "Hub", "cylinder", {0, 0, 0}, {0.12f, 0.14f, 0.12f}, kInk, {0, 0, 90});
    for (int i = 0; i < 3; ++i)
      Part(w, "Spoke", "cube", {0, 0, 0}, {0.02f, 2 * kR - 0.16f, 0.03f}, kInk,
           {60.0f * static_cast<float>(i), 0, 0});
    return w.GetHandle();
  };
  look.frontWheel = wheel("WheelF", 0.55f);
  look.rearWheel = wheel("WheelR", -0.55f);
  // The frame: down tube, top tube, seat tube, stays and fork.
  Part(lean, "DownTube", "cube", {0, 0.52f, 0.22f}, {0.07f, 0.07f, 0.72f}, kFrame, {-38, 0, 0});
  Part(lean, "TopTube", "cube", {0, 0.8f, 0.08f}, {0.06f, 0.06f, 0.6f}, kFrame, {8, 0, 0});
  Part(lean, "SeatTube", "cube", {0, 0.6f, -0.18f}, {0.07f, 0.55f, 0.07f}, kFrame, {-18, 0, 0});
  Part(lean, "ChainStay", "cube", {0, kR + 0.02f, -0.36f}, {0.05f, 0.05f, 0.42f}, kFrame);
  Part(lean, "SeatStay", "cube", {0, 0.55f, -0.4f}, {0.05f, 0.05f, 0.5f}, kFrame, {40, 0, 0});
  Part(lean, "Fork", "cube", {0, 0.56f, 0.5f}, {0.06f, 0.5f, 0.06f}, kRim, {-18, 0, 0});
  Part(lean, "Saddle", "cube", {0, 0.92f, -0.26f}, {0.14f, 0.05f, 0.26f}, kInk);
  Object& bars = Empty(lean, "Bars", {0, 0.92f, 0.42f});
  Part(bars, "Stem", "cube", {0, 0, 0}, {0.05f, 0.05f, 0.12f}, kInk);
  Part(bars, "Bar", "cylinder", {0, 0, 0.04f}, {0.04f, 0.62f, 0.04f}, kInk, {0, 0, 90});
  look.bars = bars.GetHandle();
  Object& crank = Empty(lean, "Crank", {0, kR, -0.02f});
  Part(crank, "Ring", "cylinder", {0.06f, 0, 0}, {0.2f, 0.03f, 0.2f}, kRim, {0, 0, 90});
  Part(crank, "ArmL", "cube", {-0.09f, -0.08f, 0}, {0.03f, 0.17f, 0.03f}, kInk);
  Part(crank, "ArmR", "cube", {0.09f, 0.08f, 0}, {0.03f, 0.17f, 0.03f}, kInk);
  look.crank = crank.GetHandle();

  // The rider, seated, leaning to the bars.
  for (float side : {-1.0f, 1.0f}) {
    Object& leg = Empty(lean, side < 0 ? "LegL" : "LegR", {side * 0.13f, 0.92f, -0.24f});
    Part(leg, "Thigh", "cylinder", {0, -0.05f, 0.2f}, {0.14f, 0.42f, 0.14f}, kShorts, {70, 0, 0});
    Part(leg, "Shin", "cylinder", {0, -0.32f, 0.32f}, {0.11f, 0.42f, 0.11f}, kSkin, {-10, 0, 0});
    Part(leg, "Shoe", "cube", {0, -0.55f, 0.38f}, {0.11f, 0.08f, 0.2f}, kShoe);
    (side < 0 ? look.legL : look.legR) = leg.GetHandle();
  }
  Object& body = Empty(lean, "Body", {0, 0.95f, -0.22f});
  look.body = body.GetHandle();
  Part(body, "Hips", "cube", {0, 0.02f, 0}, {0.3f, 0.14f, 0.2f}, kShorts);
  Part(body, "Jersey", "cube", {0, 0.3f, 0}, {0.34f, 0.46f, 0.22f}, kJersey);
  Part(body, "Stripe", "cube", {0, 0.34f, 0.115f}, {0.35f, 0.08f, 0.01f}, kJerseyDark);
  Part(body, "Pack", "cube", {0, 0.32f, -0.14f}, {0.24f, 0.3f, 0.1f}, kHelmet);
  for (float side : {-1.0f, 1.0f}) {
    Object& arm = Empty(body, "Arm", {side * 0.2f, 0.48f, 0.02f}, {-62, 0, side * -8});
    Part(arm, "Upper", "cylinder", {0, -0.16f, 0}, {0.1f, 0.32f, 0.1f}, kJersey);
    Part(arm, "Fore", "cylinder", {0, -0.42f, 0}, {0.08f, 0.26f, 0.08f}, kSkin);
    Part(arm, "Glove", "sphere", {0, -0.56f, 0}, Vec3{0.1f}, kInk);
  }
  Object& head = Empty(body, "Head", {0, 0.66f, 0.04f}, {-25, 0, 0});
  Part(head, "Face", "sphere", {0, 0, 0}, Vec3{0.22f}, kSkin);
  Part(head, "Helmet", "sphere", {0, 0.06f, -0.01f}, {0.27f, 0.2f, 0.3f}, kHelmet);
  Part(head, "Vents", "cube", {0, 0.15f, -0.01f}, {0.04f, 0.03f, 0.24f}, Color::Hex(0xFFD066));
  Part(head, "Visor", "cube", {0, 0.06f, 0.15f}, {0.24f, 0.03f, 0.08f}, kHelmet, {-12, 0, 0});
  Part(head, "Goggles", "cube", {0, 0.01f, 0.11f}, {0.22f, 0.06f, 0.03f}, Color::Hex(0x7FE3FF), {0, 0, 0},
       0.5f);
  Part(head, "Ponytail", "sphere", {0, -0.02f, -0.16f}, {0.08f, 0.16f, 0.08f}, Color::Hex(0x5A3020));
}

// ---- Environment ------------------------------------------------------------------------------------------

void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  auto& environment = root.Add<MTBGameEnvironment>();

  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  generator.levels = {parts::Level(kBundle, "Start", {"TrailStart"}, TrackOrder::Fixed, 1),
                      parts::Level(kBundle, "Forest",
                                   {"TrailBendRight", "TrailShift", "TrailBendLeft", "TrailStraight",
                                    "TrailShiftBack", "TrailBendRight", "TrailStraight", "TrailBendLeft"},
                                   TrackOrder::Random, 0)};
  generator.loopLevels = false;
  generator.lookAhead = 220;
  generator.keepBehind = 60;

  Object& bike = scene.Create("Player", &root);
  bike.SetTag(tags::kPlayer);
  bike.GetTransform().SetPosition({0, 0.05f, 4});
  auto& projector = bike.Add<TrackProjector>();
  projector.isPlayer = true;
  auto& body = bike.Add<Rigidbody>();
  body.SetMass(80);
  auto& box = bike.Add<BoxCollider>();
  box.size = {0.5f, 1.1f, 1.7f};
  box.SetCenter({0, 0.95f, 0});
  box.SetMaterial({0, 0.1f});
  auto& bicycle = bike.Add<Bicycle>();
  bicycle.groundLayers = LayerBit(kGroundLayer);
  auto& look = bike.Add<BikeLook>();
  BuildBike(bike, look);
  auto& shadow = bike.Add<BlobShadow>();
  shadow.size = 1.6f;
  shadow.maxHeight = 4;
  shadow.color = Color::Hex(0x2A1A0E, 0.45f);
  shadow.groundMask = LayerBit(kGroundLayer);

  auto& rider = bike.Add<MTBPlayerController>();
  rider.bicycle = &bicycle;
  rider.projector = &projector;
  {
    // Dirt from the back wheel, drawn as long as it rides fast.
    Object& o = Empty(bike, "Dust", {0, 0.1f, -0.7f});
    auto& e = o.Add<ParticleEmitter>();
    e.looping = true;
    e.playOnAwake = false;
    e.rateOverTime = 0;
    e.startSpeed = {0.5f, 1.5f};
    e.startSize = {0.12f, 0.3f};
    e.startLifetime = {0.4f, 0.8f};
    e.startColor = Color::Hex(0xC99A6A, 0.7f);
    e.gravityModifier = -0.05f;
    e.drag = 1.5f;
    e.space = SimulationSpace::World;
    e.shape = EmitterShape::Sphere;
    e.radius = 0.15f;
    e.maxParticles = 60;
    rider.Dust = e.GetHandle<ParticleEmitter>();
  }
  rider.Stars =
      OneShot(bike, "Stars", {0, 1.8f, 0.4f}, 16, {2, 5}, {0.1f, 0.25f}, Color::Hex(0xFFE24A), 0.6f, true)
          .GetHandle<ParticleEmitter>();
  rider.Puff = OneShot(bike, "Puff", {0, 0.6f, 0}, 24, {1.5f, 3.5f}, {0.3f, 0.7f},
                       Color::Hex(0xF4F1EA, 0.85f), -0.1f, false)
                   .GetHandle<ParticleEmitter>();

  // The chase camera's rig: a point that trails the bike and one ahead of it to look at.
  Object& chase = scene.Create("CameraTarget", &root);
  auto& point = chase.Add<ChasePoint>();
  point.bike = bike.GetHandle();
  Object& ahead = Empty(bike, "LookAt", {0, 0.8f, 9});

  auto& sceneController = root.Add<MTBGameSceneController>();
  sceneController.generator = generator.GetHandle<TrackGenerator>();
  sceneController.player = rider.GetHandle<MTBPlayerController>();
  sceneController.SkyboxMaterial = {kSkyTop, kSkyHorizon, kHaze, 110, 520};

  // The mountains: a ring of snowy peaks far off, the sun and clouds, kept round the camera.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>();
  Scatter far(61, 6);
  for (int i = 0; i < 18; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 18 + far.Range(-0.08f, 0.08f);
    const float r = far.Range(260, 320);
    const float h = far.Range(45, 95);
    const float w = far.Range(70, 120);
    Object& peak = Empty(backdrop, "Peak", {std::sin(a) * r, -4, std::cos(a) * r});
    Flat(peak, "Rock", "cone", {0, h / 2, 0}, {w, h, w * 0.8f}, i % 2 ? kPeak : kPeakDeep);
    Flat(peak, "Snow", "cone", {0, h * 0.83f, 0}, {w * 0.36f, h * 0.34f, w * 0.29f}, kSnow);
    Flat(peak, "Foot", "cone", {0, 6, 0}, {w * 1.3f, 14, w * 1.0f}, Color::Hex(0x4E7A4E));
  }
  // The valley floor beyond the trail's own ground, to the foot of the mountains.
  Flat(backdrop, "Valley", "plane", {0, -0.08f, 0}, {900, 1, 900}, kMeadowDark)
      .Get<MeshRenderer>()
      ->receiveShadows = false;
  Flat(backdrop, "Sun", "sphere", {110, 140, 300}, Vec3{36}, Color::Hex(0xFFF6D6), {0, 0, 0}, 1);
  for (int i = 0; i < 9; ++i) {
    Object& cloud = Empty(backdrop, "Cloud", {far.Range(-180, 180), far.Range(60, 90), far.Range(40, 200)});
    for (int j = 0; j < 3; ++j)
      Flat(cloud, "Puff", "sphere", {static_cast<float>(j - 1) * 8, far.Range(-2, 2), far.Range(-3, 3)},
           {far.Range(12, 18), far.Range(6, 9), far.Range(8, 12)}, Color{1, 1, 1, 0.92f}, {0, 0, 0}, 0.5f);
    auto& bob = cloud.Add<Bob>();
    bob.amplitude = 1.2f;
    bob.speed = far.Range(0.2f, 0.4f);
  }
  // A few leaves drift down across the view.
  for (int i = 0; i < 4; ++i) {
    Object& o = Empty(bike, "Leaves", {far.Range(-6, 6), 7, far.Range(4, 16)});
    auto& e = o.Add<ParticleEmitter>();
    e.looping = true;
    e.rateOverTime = 2;
    e.startSpeed = {0.2f, 0.6f};
    e.startSize = {0.12f, 0.2f};
    e.startLifetime = {3, 5};
    e.startColor = i % 2 ? kLarch : kLarchDeep;
    e.gravityModifier = 0.04f;
    e.space = SimulationSpace::World;
    e.shape = EmitterShape::Box;
    e.boxSize = {8, 1, 8};
    e.maxParticles = 12;
  }

  environment.GameSceneController = sceneController.GetHandle<MTBGameSceneController>();
  environment.Rider = rider.GetHandle<MTBPlayerController>();
  environment.CameraTarget = chase.GetHandle();
  environment.LookAt = ahead.GetHandle();
}

}  // namespace

void BuildMountainBikeScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 3, -2.2f}, {12, 0, 0}, 64, 600,
                                   {kSkyTop, kSkyHorizon, kHaze, 110, 520});
  auto& rig = camera.GetObject().Add<MTBCamearaController>();
  parts::Sun(scene, {50, -35, 0}, 1.1f, 0.62f, Color::Hex(0xFFF2DC));

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<MTBHudController, FillTwistGauge>(
      scene, "MountainBikeHud", "MTBGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<MTBGameController>();
  game.run = &run;
  game.hud = &hud;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create("MountainBikeMadnessScene").Add<MTBAssetLoadingController>();
  controller.game = &game;
  controller.hud = &hud;
  controller.twistIndicator = &gauge.Indicator();
  controller.camera = &rig;
}

void RegisterMountainBikeGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kBundle, MTBAssetLoadingController::environmentNames, BuildEnvironment);
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 6;
  entry.enumName = "MountainBikeMadness";
  entry.title = "DAVARIVO VAZE REVOROR";
  entry.scene = "MountainBikeMadnessScene";
  entry.portrait = true;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildMountainBikeScene;
  entry.instructions =
      "Tip the board forward to pedal harder and ride faster.\nTilt it left and right to steer along the "
      "trail and onto the coins.\nAfter hitting a log or a rock, twist left and right to ride on.";
  entry.player = [] { return std::make_unique<MountainBikePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane::mountainbike
