// The fun runner's world: a raised causeway over a red-rock desert that zig-zags between plazas, its pieces,
// the runner, the coins, the scene and the game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/runners/funrunner/fun_runner.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <functional>
#include <memory>

namespace corvane::funrunner {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;
using parts::Scatter;
using parts::Spin;

// The pieces, the coin and the environment are all registered under this one bundle name, and the
// track levels and the coin placement look them up by it, so both sides must keep using the same
// constant.
constexpr const char* kBundle = RunnerGameSceneController::kEnvironmentBundle;
constexpr const char* kCoin = "FunRunnerCoin";
constexpr float kRoadHalf = 10;   // the causeway's half width; the runner keeps within ±9
constexpr float kPlazaHalf = 15;  // a junction's plaza is 30 across
constexpr float kPlazaEntry = 8;  // the stretch of plaza floor before the square
// The z in the plaza's own space at which the turn trigger begins. The floor has run since z 0 by
// then, so the seam to the piece before is already behind the runner.
constexpr float kJunctionTrigger = 6;
// The figures rest on the gravity of 9.81 set in BuildFunRunnerScene: 18 / 2.5 gives 7.2 upward,
// 7.2 squared / (2 × 9.81) is about 2.64 high, and 2 × 7.2 / 9.81 is about 1.47 s in the air. A
// new mass or gravity changes which hurdles and coins a jump reaches.
constexpr float kRunnerMass = 2.5f;  // an 18 impulse lifts the runner about 2.6 over 1.5 s

// The palette: late afternoon in a canyon of red mesas.
constexpr Color kSkyTop = Color::Hex(0x3569C8);
constexpr Color kSkyHorizon = Color::Hex(0xFFC590);
constexpr Color kDesert = Color::Hex(0xC98552);
constexpr Color kPlankA = Color::Hex(0xD9734A);
constexpr Color kPlankB = Color::Hex(0xC4613D);
constexpr Color kBeam = Color::Hex(0x7A3B26);
constexpr Color kPost = Color::Hex(0x8E4A2E);
constexpr Color kRope = Color::Hex(0xFFE3B0);
constexpr Color kStone = Color::Hex(0xF2D7B0);
constexpr Color kStoneDark = Color::Hex(0xE0B98A);
constexpr Color kRock = Color::Hex(0xB8553A);
constexpr Color kRockDark = Color::Hex(0x8F3F2C);
constexpr Color kCactus = Color::Hex(0x4E9A4A);
constexpr Color kCactusDark = Color::Hex(0x3A7A3C);
constexpr Color kLantern = Color::Hex(0xFFD35A);
constexpr Color kHurdleRed = Color::Hex(0xF2463C);
constexpr Color kWhite = Color::Hex(0xFFF9F0);
constexpr Color kCone = Color::Hex(0xFF7A1A);
constexpr Color kGold = Color::Hex(0xFFC628);
constexpr Color kWall = Color::Hex(0x2FB5A8);
constexpr Color kSign = Color::Hex(0x1E4FA3);

// ---- Pieces -----------------------------------------------------------------------------------------------

SegmentType& Mark(Object& o, SegmentTypeEnum kind, bool junction, const char* name) {
  // Besides the pieces themselves, the board and the turn trigger carry a mark of their own, so
  // code that meets one of them can read the direction and name there without first finding the
  // piece it belongs to.
  auto& mark = o.Add<SegmentType>();
  mark.segmentType = kind;
  mark.IsJunction = junction;
  mark.SegName = name;
  return mark;
}

/// A solid floor that the runner stands on.
void Ground(Object& root, Vec3 centre, Vec3 size) {
  // The callers pass a box 1 thick centred at y -0.5, which puts its top at y 0, the level of the
  // runner's feet. The tag sits on the child that holds the collider, not on the piece's root.
  Object& ground = Empty(root, "Ground", centre);
  ground.SetTag(tags::kGround);
  ground.Add<BoxCollider>().size = size;
}

/// A saguaro on a shelf of red rock, down on the desert floor beside the causeway.
void Cactus(Object& root, Vec3 at, Scatter& s) {
  Object& shelf = Empty(root, "Shelf", at);
  // The draws come from the piece's own Scatter in sequence, so adding, removing or moving one
  // changes the scenery that follows it in the same piece.
  const float r = s.Range(3.5f, 6);
  Flat(shelf, "Rock", "cylinder", {0, -3.2f, 0}, {r * 2, 6, r * 1.7f}, kRock, {0, s.Range(0, 90), 0});
  Flat(shelf, "Band", "cylinder", {0, -4.2f, 0}, {r * 2.05f, 0.8f, r * 1.75f}, kRockDark);
  const float h = s.Range(5, 8);
  Object& cactus = Empty(shelf, "Cactus", {0, 0, 0});
  cactus.GetTransform().SetLocalEuler({0, s.Range(0, 360), 0});
  Flat(cactus, "Trunk", "cylinder", {0, h / 2, 0}, {1.1f, h, 1.1f}, kCactus);
  Flat(cactus, "Top", "sphere", {0, h, 0}, Vec3{1.1f}, kCactus);
  for (float side : {-1.0f, 1.0f}) {
    // A draw for each arm lets the two differ in height. The upright part is centred 1.1 above the
    // elbow, half its length of 2.2, so it starts at the elbow's level.
    const float y = h * s.Range(0.4f, 0.6f);
    Flat(cactus, "Elbow", "cylinder", {side * 0.9f, y, 0}, {0.7f, 0.7f, 0.7f}, kCactusDark, {0, 0, 90});
    Flat(cactus, "Arm", "cylinder", {side * 1.3f, y + 1.1f, 0}, {0.7f, 2.2f, 0.7f}, kCactusDark);
  }
}

/// Rolls a tumbleweed back and forth on the desert floor.
class Tumble : public Copyable<Tumble> {
 public:
  // speed is the fastest pace along z in units per second, range the reach to either side of home,
  // and phase shifts the start so that neighbours do not move in step. Update divides by range, so
  // it must not be zero.
  float speed = 2, range = 6, phase = 0;
  Vec3 home{0};
  bool started = false;
  void Update() override {
    // home is read on the first Update and not while the piece is built, so wherever the object
    // was placed before then becomes the middle of its path.
    if (!started) {
      home = GetTransform().LocalPosition();
      started = true;
    }
    // The pose follows from the engine's clock, and nothing adds up from frame to frame. Dividing
    // by range makes the pace at the middle equal to speed: with speed 2 and range 6 the argument
    // grows by 1/3 a second, and 6 × 1/3 is 2.
    const float t = static_cast<float>(GetEngine().Time()) * speed / range + phase;
    // Tripling the argument under fabs gives six hops of up to 0.8 in one trip there and back.
    GetTransform().SetLocalPosition(home + Vec3{0, std::fabs(std::sin(t * 3)) * 0.8f, std::sin(t) * range});
    // Distance over a radius of 1 is the angle in radians, so the ball turns as far as it travels
    // and rolls backwards on the way back.
    GetTransform().SetLocalEuler({glm::degrees(std::sin(t) * range / 1.0f), 0, 0});
  }
};

// range stays at its default of 6, so the weed swings 6 to either side of `at` along the causeway.
// A phase of up to 6 covers nearly the whole cycle of 2π, about 6.28.
void Tumbleweed(Object& root, Vec3 at, Scatter& s) {
  Object& weed = Empty(root, "Tumbleweed", at);
  Flat(weed, "Ball", "sphere", {0, 0, 0}, Vec3{s.Range(1.6f, 2.4f)}, Color::Hex(0xC49A5A));
  Flat(weed, "Twigs", "cube", {0, 0, 0}, {2.2f, 0.2f, 0.2f}, Color::Hex(0x9C7440), {0, 45, 30});
  auto& roll = weed.Add<Tumble>();
  roll.speed = s.Range(1.5f, 2.5f);
  roll.phase = s.Range(0, 6);
}

/// What a straight piece is made of while it is built.
struct Straight {
  // This is a reference, so a Straight is good only while the object being built lives.
  // RegisterPieces makes one inside a template's builder and passes it on to the fill function at
  // once.
  Object& root;
  float length;
};

/// A straight of causeway along +z in its own space: slabs, beams, lantern posts with a rail, its floor,
/// and cacti on rock shelves and tumbleweeds down on the desert floor on both sides.
Straight BeginStraight(Object& root, float length, SegmentTypeEnum kind, const char* name,
                       std::uint32_t seed) {
  // The centre line and the floor below take the same length, so the floor ends where the centre
  // line does and the next piece can join on without a gap.
  root.Add<TrackSegment>().SetStraight(length);
  Mark(root, kind, false, name);
  Ground(root, {0, -0.5f, length / 2}, {2 * kRoadHalf, 1, length});
  constexpr float kPlank = 6;
  // Rounds to whole planks, then stretches them to fill the length: 130 / 6 gives 22 planks of
  // about 5.91, and 150 gives 25 of exactly 6. A length under 3 would round to no planks at all,
  // so pieces must be longer than that.
  const int planks = static_cast<int>(std::round(length / kPlank));
  const float plank = length / static_cast<float>(planks);
  for (int i = 0; i < planks; ++i) {
    const float z = (static_cast<float>(i) + 0.5f) * plank;
    Flat(root, "Plank", "cube", {0, -0.2f, z}, {2 * kRoadHalf, 0.4f, plank - 0.12f},
         i % 2 ? kPlankA : kPlankB);
  }
  for (float side : {-1.0f, 1.0f}) {
    Flat(root, "Beam", "cube", {side * (kRoadHalf - 0.3f), -0.55f, length / 2}, {0.8f, 0.5f, length}, kBeam);
    // Posts stand at z 5, 20, 35 and so on. On lengths that are multiples of 15 the spacing
    // carries over the join to another straight: on 150 the last post is at 140, and the next
    // piece's first is 15 further on.
    for (float z = 5; z < length; z += 15) {
      Flat(root, "Post", "cube", {side * (kRoadHalf + 0.2f), 0.2f, z}, {0.6f, 3.4f, 0.6f}, kPost);
      Flat(root, "Lantern", "cube", {side * (kRoadHalf + 0.2f), 2.1f, z}, {0.5f, 0.5f, 0.5f}, kLantern,
           {0, 45, 0}, 0.9f);
    }
    Flat(root, "Rope", "cube", {side * (kRoadHalf + 0.2f), 1.55f, length / 2}, {0.12f, 0.12f, length}, kRope);
  }
  // Stone piers carry it over the desert.
  for (float z = 15; z < length; z += 30)
    Flat(root, "Pier", "cube", {0, -3.4f, z}, {2 * kRoadHalf - 6, 6, 3}, kBeam);
  // The seed belongs to the kind of piece, so a piece has the same scenery whenever it is built.
  // Cacti draw first, so a change to their loop also moves the tumbleweeds.
  Scatter s(seed);
  for (float z = 10; z < length; z += s.Range(28, 40)) {
    const float side = s.Next() < 0.5f ? -1.0f : 1.0f;
    // The nearest shelf has its centre 22 from the centre line and a radius of about 6 at most,
    // which keeps it clear of the causeway's half width of 10.
    Cactus(root, {side * s.Range(22, 34), 0, z}, s);
  }
  for (float z = 20; z < length; z += s.Range(35, 55)) {
    const float side = s.Next() < 0.5f ? -1.0f : 1.0f;
    // The desert floor lies at y -6 and a weed's radius is about 1, hence the -5.
    Tumbleweed(root, {side * s.Range(14, 20), -5, z}, s);
  }
  return {root, length};
}

/// A hurdle across the whole causeway: jump it or run into it.
void Hurdle(Straight& p, float along) {
  Object& hurdle = Empty(p.root, "Hurdle", {0, 0, along});
  hurdle.SetTag(tags::kObstacle);
  auto& box = hurdle.Add<BoxCollider>();
  // The collider is solid and spans the full 20 of the causeway from the floor up to 1.1, so there
  // is no way round it, while a jump of about 2.6 leaves room above it.
  box.size = {2 * kRoadHalf, 1.1f, 1.0f};
  box.SetCenter({0, 0.55f, 0});
  for (int i = 0; i < 10; ++i) {
    // Ten stripes, 2 wide, have their centres at -9, -7 and so on up to 9, which covers -10 to 10
    // without a gap.
    const float x = -kRoadHalf + 1 + 2 * static_cast<float>(i);
    Part(hurdle, "Stripe", "cube", {x, 0.75f, 0}, {2.0f, 0.55f, 0.5f}, i % 2 ? kWhite : kHurdleRed);
  }
  for (float x : {-kRoadHalf + 0.6f, 0.0f, kRoadHalf - 0.6f})
    Part(hurdle, "Leg", "cube", {x, 0.25f, 0}, {0.3f, 0.5f, 0.9f}, Color::Hex(0x3A3A48));
}

/// A traffic cone in a lane: it slows the runner for a while.
void Cone(Straight& p, float along, float lateral) {
  Object& cone = Empty(p.root, "Cone", {lateral, 0, along});
  cone.SetTag(tags::kCone);
  auto& box = cone.Add<BoxCollider>();
  // A trigger and not a solid box, so the runner passes through it instead of being stopped. At
  // 1.6 wide on a road of 20 it can be steered round, unlike a hurdle.
  box.SetTrigger(true);
  box.size = {1.6f, 2, 1.6f};
  box.SetCenter({0, 1, 0});
  Part(cone, "Base", "cube", {0, 0.08f, 0}, {1.6f, 0.16f, 1.6f}, Color::Hex(0x2C2C36));
  Part(cone, "Body", "cone", {0, 0.95f, 0}, {1.2f, 1.7f, 1.2f}, kCone);
  Part(cone, "Band", "cylinder", {0, 1.0f, 0}, {0.72f, 0.26f, 0.72f}, kWhite);
}

/// A coin as the run lays it or as a pack holds it.
void BuildCoin(Object& root, CollectableType kind) {
  // Serves both the coin template that the placement lays in lines and the coins that CoinPack
  // sets inside a piece; `kind` is what tells them apart later. The collider's radius of 1.1 is
  // wider than the disc's 0.75, so a near miss still collects.
  root.SetTag(tags::kCollectable);
  root.Add<Collectable>().collectable = kind;
  auto& sphere = root.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 1.1f;
  // The spin sits on a child, so the root with its tag and collider does not turn. The disc is
  // tipped by 90 degrees inside that child to stand on its edge.
  Object& face = Empty(root, "Face", {0, 0, 0});
  face.Add<Spin>().degreesPerSecond = 190;
  Part(face, "Disc", "cylinder", {0, 0, 0}, {1.5f, 0.16f, 1.5f}, kGold, {90, 0, 0}, 0.45f);
}

/// A pack of coins built into a piece: an arc over a hurdle, or a line along a lane.
void CoinPack(Straight& p, float from, float lateral, int count, float spacing, float arc) {
  for (int i = 0; i < count; ++i) {
    // t runs from 0 at the first coin to 1 at the last. A single coin gets 0.5, which avoids
    // dividing by zero and puts it at the top of the arc.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    // 4t(1 - t) is 0 at both ends and 1 in the middle. With five coins and an arc of 2.5 the
    // heights are 4, 5.875, 6.5, 5.875 and 4. The runner's box reaches up to 4.2, so a coin at 4
    // is touched from the ground, while one at 6.5 with its radius of 1.1 needs a jump.
    const float y = 4 + arc * 4 * t * (1 - t);
    Object& coin = Empty(p.root, "PackCoin", {lateral, y, from + spacing * static_cast<float>(i)});
    BuildCoin(coin, CollectableType::CoinPack);
  }
}

/// The board before a junction: a blue sign with an arrow on posts beside the causeway, and the
/// trigger across it that starts the count-down.
void Board(Straight& p, float along, SegmentTypeEnum says) {
  Object& board = Empty(p.root, "JunctionBoard", {0, 0, along});
  board.SetTag(tags::kJunctionBoard);
  // The mark holds the direction that the board announces, which differs from the heading of the
  // straight it stands on: RunForwardToLeft is marked Forward and its board Left.
  Mark(board, says, false, "Board");
  auto& box = board.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {2 * kRoadHalf, 6, 2};
  box.SetCenter({0, 3, 0});
  // Left gives -1 and any other kind the right-hand side. The same sign places the board beside
  // the road and mirrors the arrow, so the two cannot disagree.
  const float side = says == SegmentTypeEnum::Left ? -1.0f : 1.0f;
  Object& sign = Empty(board, "Sign", {side * (kRoadHalf + 1.5f), 0, 0});
  for (float x : {-1.6f, 1.6f}) Part(sign, "Pole", "cylinder", {x, 2.5f, 0}, {0.3f, 5, 0.3f}, kWhite);
  Part(sign, "Plate", "cube", {0, 5.2f, 0}, {4.6f, 2.4f, 0.3f}, kSign, {0, 0, 0}, 0.15f);
  // The plate's near face is at z -0.15, so an arrow at -0.2 stands out in front of it, on the
  // side from which the runner comes.
  Object& arrow = Empty(sign, "Arrow", {0, 5.2f, -0.2f});
  Part(arrow, "Shaft", "cube", {side * -0.4f, 0, 0}, {2.0f, 0.5f, 0.12f}, kWhite, {0, 0, 0}, 0.6f);
  Part(arrow, "Head", "cube", {side * 0.8f, 0.35f, 0}, {0.9f, 0.35f, 0.12f}, kWhite, {0, 0, side * -40},
       0.6f);
  Part(arrow, "Head2", "cube", {side * 0.8f, -0.35f, 0}, {0.9f, 0.35f, 0.12f}, kWhite, {0, 0, side * 40},
       0.6f);
  arrow.Add<Bob>().amplitude = 0.08f;
}

/// A junction: a stone plaza where the causeway turns a quarter to the left (or to the right). The
/// centre line runs in for `kPlazaEntry`, then bends round to the exit on the turning side. The floor
/// is one piece, so that no seam lies inside the turn window; the window opens at the trigger, past
/// the floor's edge; the two wrong ways out are walled by obstacles.
void BuildJunction(Object& root, bool left, SegmentTypeEnum kind, const char* name) {
  auto& segment = root.Add<TrackSegment>();
  const float side = left ? -1.0f : 1.0f;
  // points and directions are parallel lists, one direction for one point, and must grow together.
  // They begin with the entrance and the end of the straight stretch at z 8.
  segment.points = {Vec3(0), Vec3(0, 0, kPlazaEntry)};
  segment.directions = {math::kForward, math::kForward};
  // A quarter circle of radius 15 in steps of 30 degrees. To the left the points in x and z are
  // about (-2.0, 15.5), (-7.5, 21.0) and (-15, 23), so the exit is the middle of the square's side
  // and the last direction points straight out of it.
  for (int i = 1; i <= 3; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i));
    segment.points.emplace_back(side * kPlazaHalf * (1 - std::cos(a)), 0,
                                kPlazaEntry + kPlazaHalf * std::sin(a));
    segment.directions.emplace_back(side * std::sin(a), 0, std::cos(a));
  }
  Mark(root, kind, true, name);
  // 8 of entry plus a square of 30 gives 38. The floor is 30 wide along the entry as well, beyond
  // the 20 of causeway drawn there.
  const float depth = kPlazaEntry + 2 * kPlazaHalf;
  Ground(root, {0, -0.5f, depth / 2}, {2 * kPlazaHalf, 1, depth});

  // The plaza: pale stone in rings around a fountain, the entry causeway, kerbs.
  Flat(root, "Entry", "cube", {0, -0.2f, kPlazaEntry / 2}, {2 * kRoadHalf, 0.4f, kPlazaEntry}, kPlankA);
  const Vec3 centre{0, 0, kPlazaEntry + kPlazaHalf};
  Flat(root, "Square", "cube", centre + Vec3{0, -0.2f, 0}, {2 * kPlazaHalf, 0.4f, 2 * kPlazaHalf}, kStone);
  for (int i = 0; i < 6; ++i) {
    const float x = -kPlazaHalf + 2.5f + 5 * static_cast<float>(i);
    for (int j = 0; j < 6; ++j) {
      // Skipping the odd sums leaves 18 of the 36 places as a checkerboard. A tile's top is at
      // 0.03, just above the square's at 0, so the two surfaces do not flicker through each other.
      if ((i + j) % 2) continue;
      const float z = kPlazaEntry + 2.5f + 5 * static_cast<float>(j);
      Flat(root, "Tile", "cube", {x, 0.01f, z}, {4.6f, 0.04f, 4.6f}, kStoneDark);
    }
  }
  Flat(root, "Base", "cube", centre + Vec3{0, -3.4f, 0}, {2 * kPlazaHalf + 1, 6, 2 * kPlazaHalf + 1},
       Color::Hex(0xC9AE8A));

  // The turn window opens as the runner crosses this line, well inside the floor.
  Object& trigger = Empty(root, "Junction", {0, 2, kJunctionTrigger + 5});
  trigger.SetTag(tags::kJunction);
  Mark(trigger, kind, true, name);
  auto& box = trigger.Add<BoxCollider>();
  box.SetTrigger(true);
  // The box reaches 5 to either side of its centre at z 11, so it spans 6 to 16. The + 5 in its
  // position is half of this 10, and the two must change together for the trigger to begin at
  // kJunctionTrigger.
  box.size = {2 * kPlazaHalf, 4, 10};

  // Walls on the two wrong ways out: straight on, and the other side.
  auto wall = [&](const char* wallName, Vec3 at, Vec3 size) {
    // These boxes are solid, unlike the turn trigger. Whichever of x and z is longer in `size` is
    // the axis along which the flowers are set.
    Object& w = Empty(root, wallName, at);
    w.SetTag(tags::kJunctionObstacle);
    w.Add<BoxCollider>().size = size;
    Part(w, "Wall", "cube", {0, 0, 0}, size, kWall, {0, 0, 0}, 0.1f);
    Part(w, "Top", "cube", {0, size.y / 2 + 0.1f, 0}, {size.x + 0.2f, 0.2f, size.z + 0.2f}, kWhite);
    for (int i = 0; i < 5; ++i) {
      // t takes -0.4, -0.2, 0, 0.2 and 0.4, so on a wall 30 long the flowers stand at -12, -6, 0,
      // 6 and 12.
      const float t = (static_cast<float>(i) + 0.5f) / 5 - 0.5f;
      const Vec3 o = size.x > size.z ? Vec3{t * size.x, 0.3f, 0} : Vec3{0, 0.3f, t * size.z};
      Part(w, "Flower", "sphere", o + Vec3{0, size.y / 2 + 0.5f, 0}, Vec3{0.9f},
           i % 2 ? Color::Hex(0xFF5FA2) : Color::Hex(0xFFD23F));
    }
  };
  // Both walls are 1 thick and centred half a unit past the floor's edge, so their inner faces are
  // at z 38 and x 15 on the side away from the turn. The turning side gets no wall, because the
  // centre line leaves there.
  wall("FarWall", {0, 1.5f, depth + 0.5f}, {2 * kPlazaHalf, 3, 1});
  wall("SideWall", {-side * (kPlazaHalf + 0.5f), 1.5f, depth / 2}, {1, 3, depth});

  // A fountain with a flag stands in the far corner, out of every runner's way.
  Object& fountain = Empty(root, "Fountain", {-side * (kPlazaHalf - 4), 0, depth - 4});
  Part(fountain, "Bowl", "cylinder", {0, 0.4f, 0}, {4.5f, 0.8f, 4.5f}, kStoneDark);
  Part(fountain, "Water", "cylinder", {0, 0.75f, 0}, {3.9f, 0.1f, 3.9f}, Color::Hex(0x6FE0E8), {0, 0, 0},
       0.3f);
  Part(fountain, "Pole", "cylinder", {0, 4, 0}, {0.25f, 7, 0.25f}, kWhite);
  Object& flag = Empty(fountain, "Flag", {0, 6.8f, 0});
  Part(flag, "Cloth", "cube", {0.9f, 0, 0}, {1.8f, 1.1f, 0.08f}, kHurdleRed);
  flag.Add<parts::Sway>().degrees = 8;
}

// The names must match those in the levels that BuildEnvironment lists. Where a hurdle has an arc
// of coins, the third of the five is right above it: a pack from 101 with a spacing of 4.5 puts
// that coin at 110, where the hurdle of RunStart stands.
void RegisterPieces(Engine& engine) {
  auto straight = [&](const char* name, float length, SegmentTypeEnum kind, std::uint32_t seed,
                      std::function<void(Straight&)> fill) {
    // Captured by copy, because the engine keeps the builder beyond the life of these parameters.
    // `name` is copied as a pointer, so callers must pass a string literal or something that lives
    // as long.
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Straight p = BeginStraight(o, length, kind, name, seed);
      fill(p);
    });
  };
  // The first stretch: room for the speed to build, coins to steer for, one hurdle.
  straight("RunStart", 150, SegmentTypeEnum::Forward, 1, [](Straight& p) {
    CoinPack(p, 40, 0, 6, 6, 0);
    Hurdle(p, 110);
    CoinPack(p, 101, 0, 5, 4.5f, 2.5f);
  });
  // Toward the left turn: the board 120 before the window opens, a hurdle, a cone.
  straight("RunForwardToLeft", 130, SegmentTypeEnum::Forward, 2, [](Straight& p) {
    // 130 - 16 leaves 114 of straight, and the trigger begins 6 into the plaza, which makes the
    // 120. At a running speed of 40 that is three seconds of warning.
    Board(p, 16, SegmentTypeEnum::Left);
    Cone(p, 45, 5);
    Hurdle(p, 75);
    CoinPack(p, 66, -3, 5, 4.5f, 2.5f);
  });
  // Marked Left because the runner is already heading left here. The piece is built along +z like
  // the other straights; the junction before it gives it its heading.
  straight("RunLeftA", 120, SegmentTypeEnum::Left, 3, [](Straight& p) {
    CoinPack(p, 20, 4, 6, 5, 0);
    Hurdle(p, 70);
    CoinPack(p, 61, 0, 5, 4.5f, 2.5f);
    Cone(p, 100, -5);
  });
  // Toward the turn back to the right.
  straight("RunLeftToForward", 130, SegmentTypeEnum::Left, 4, [](Straight& p) {
    Board(p, 16, SegmentTypeEnum::Right);
    Hurdle(p, 65);
    CoinPack(p, 56, 3, 5, 4.5f, 2.5f);
    Cone(p, 95, 0);
  });
  straight("RunForwardA", 120, SegmentTypeEnum::Forward, 5, [](Straight& p) {
    CoinPack(p, 15, -4, 6, 5, 0);
    // The coins at -4 run from z 15 to 40 and the cone stands in the same lane at 50, so whoever
    // follows them to the end has to step aside quickly.
    Cone(p, 50, -4);
    Hurdle(p, 80);
    CoinPack(p, 71, 0, 5, 4.5f, 2.5f);
  });
  engine.RegisterTemplate(kBundle, "RunJunctionLeft", [](Object& o) {
    BuildJunction(o, true, SegmentTypeEnum::Left, "RunJunctionLeft");
  });
  engine.RegisterTemplate(kBundle, "RunJunctionForward", [](Object& o) {
    // A right turn, which from a left heading leads back to forward. The mark is LeftForward and
    // not Forward, so this turn can be told from a straight that runs forward.
    BuildJunction(o, false, SegmentTypeEnum::LeftForward, "RunJunctionForward");
  });
  engine.RegisterTemplate(kBundle, kCoin, [](Object& o) { BuildCoin(o, CollectableType::Coin); });
}

// ---- The runner -------------------------------------------------------------------------------------------

AnimationCurve Swing(float length, float from, float to) {
  // Begins and ends at `from` and reaches `to` halfway, so a clip of the same length loops without
  // a jerk.
  return AnimationCurve({{0, from}, {length / 2, to}, {length, from}}, AnimationCurve::Interpolation::Smooth);
}

std::shared_ptr<const AnimatorController> RunnerAnimations() {
  // Built once on first use and shared by whoever asks, which is why it is handed out as const.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    constexpr float kStride = 0.42f;
    auto run = std::make_shared<AnimationClip>();
    run->name = "Run";
    run->length = kStride;
    run->loop = true;
    // The legs swing against each other, and an arm against the leg on its own side: at time 0
    // LegL is at 45 and ArmL at -50. The paths name objects that BuildRunner creates, so a rename
    // there must be repeated here.
    run->Curve(AnimatedProperty::EulerX, Swing(kStride, 45, -45), "Rig/LegL");
    run->Curve(AnimatedProperty::EulerX, Swing(kStride, -45, 45), "Rig/LegR");
    run->Curve(AnimatedProperty::EulerX, Swing(kStride, -50, 50), "Rig/ArmL");
    run->Curve(AnimatedProperty::EulerX, Swing(kStride, 50, -50), "Rig/ArmR");
    run->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(8), "Rig/Body");
    // The rig is at 0.15 at the start, middle and end of the stride and down at 0 in between, so
    // it bobs twice per stride, once for each leg.
    run->Curve(
        AnimatedProperty::PositionY,
        AnimationCurve(
            {{0, 0.15f}, {kStride / 4, 0}, {kStride / 2, 0.15f}, {3 * kStride / 4, 0}, {kStride, 0.15f}},
            AnimationCurve::Interpolation::Smooth),
        "Rig");
    auto jump = std::make_shared<AnimationClip>();
    jump->name = "Jump";
    jump->length = 0.3f;
    // The limbs reach their pose after 0.15 s, half the clip, and unlike the other two this clip
    // does not ask for a loop.
    jump->Curve(AnimatedProperty::EulerX, AnimationCurve::Line(0, 0, 0.15f, -70), "Rig/LegL");
    jump->Curve(AnimatedProperty::EulerX, AnimationCurve::Line(0, 0, 0.15f, 30), "Rig/LegR");
    jump->Curve(AnimatedProperty::EulerX, AnimationCurve::Line(0, 0, 0.15f, -150), "Rig/ArmL");
    jump->Curve(AnimatedProperty::EulerX, AnimationCurve::Line(0, 0, 0.15f, -150), "Rig/ArmR");
    jump->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(-6), "Rig/Body");
    jump->Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(0.1f), "Rig");
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1.4f;
    idle->loop = true;
    // Idle drives the same six properties as Run and Jump, even where the value is a constant 0.
    // Without these curves a leg could keep the angle that the clip before left it at.
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), "Rig/LegL");
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), "Rig/LegR");
    idle->Curve(AnimatedProperty::EulerX, Swing(1.4f, 0, 8), "Rig/ArmL");
    idle->Curve(AnimatedProperty::EulerX, Swing(1.4f, 0, 8), "Rig/ArmR");
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), "Rig/Body");
    idle->Curve(AnimatedProperty::PositionY, Swing(1.4f, 0, 0.06f), "Rig");
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    c->AddState("Jump", jump);
    for (const char* p : {"Run", "Jump", "Idle"}) c->AddParameter(p, AnimatorController::ParameterType::Bool);
    // States and bools share their names, so the transition into a state can be tied to the bool
    // of the same name.
    for (const char* t : {"Run", "Jump", "Idle"}) c->AddTransition("", t).If(t);
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

/// Pip, the runner: a kid in a red cap, a sunny tee and blue shorts, about 4 units tall. Its feet are
/// at its origin.
void BuildRunner(Object& runner) {
  constexpr Color kSkin = Color::Hex(0xF2B98B);
  constexpr Color kCap = Color::Hex(0xE8323C);
  constexpr Color kShirt = Color::Hex(0xFFCE2E);
  constexpr Color kShorts = Color::Hex(0x2A62D6);
  constexpr Color kShoe = Color::Hex(0xFFFFFF);
  constexpr Color kSole = Color::Hex(0xFF5A3C);
  constexpr Color kHair = Color::Hex(0x4A2E1C);
  constexpr Color kInk = Color::Hex(0x1A1420);
  Object& rig = Empty(runner, "Rig", {0, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    // The leg's origin is the hip at 1.9 and its parts hang below, so turning this object about x
    // swings the whole leg. The heights add up to the ground: 1.9 - 1.86 - 0.04 puts the sole's
    // underside at 0.
    Object& leg = Empty(rig, side < 0 ? "LegL" : "LegR", {side * 0.34f, 1.9f, 0});
    Part(leg, "Thigh", "cylinder", {0, -0.45f, 0}, {0.5f, 0.9f, 0.5f}, kShorts);
    Part(leg, "Shin", "cylinder", {0, -1.25f, 0}, {0.38f, 0.8f, 0.38f}, kSkin);
    Part(leg, "Shoe", "cube", {0, -1.72f, 0.12f}, {0.5f, 0.3f, 0.8f}, kShoe);
    Part(leg, "Sole", "cube", {0, -1.86f, 0.12f}, {0.52f, 0.08f, 0.82f}, kSole);
  }
  Object& body = Empty(rig, "Body", {0, 1.9f, 0});
  Part(body, "Shorts", "cube", {0, 0.1f, 0}, {1.05f, 0.45f, 0.65f}, kShorts);
  Part(body, "Tee", "cube", {0, 0.85f, 0}, {1.15f, 1.15f, 0.7f}, kShirt);
  Part(body, "Stripe", "cube", {0, 0.9f, 0.36f}, {1.17f, 0.22f, 0.02f}, kCap);
  Part(body, "Number", "sphere", {0, 0.55f, 0.36f}, {0.34f, 0.34f, 0.04f}, kWhite);
  Object& head = Empty(body, "Head", {0, 1.95f, 0});
  Part(head, "Face", "sphere", {0, 0, 0}, Vec3{1.05f}, kSkin);
  Part(head, "Hair", "sphere", {0, 0.08f, -0.12f}, {1.08f, 0.95f, 0.95f}, kHair);
  Part(head, "Cap", "sphere", {0, 0.28f, 0}, {1.1f, 0.62f, 1.1f}, kCap);
  Part(head, "Brim", "cube", {0, 0.24f, 0.55f}, {0.85f, 0.08f, 0.55f}, kCap);
  for (float side : {-1.0f, 1.0f}) {
    Part(head, "Eye", "sphere", {side * 0.2f, 0.0f, 0.47f}, {0.16f, 0.2f, 0.1f}, kInk);
    Part(head, "Cheek", "sphere", {side * 0.33f, -0.17f, 0.42f}, {0.16f, 0.1f, 0.06f}, Color::Hex(0xFF8C8C));
  }
  Part(head, "Smile", "cube", {0, -0.24f, 0.49f}, {0.24f, 0.05f, 0.04f}, kInk);
  for (float side : {-1.0f, 1.0f}) {
    // The arms hang from the rig and not from the body, so the body's lean in the clips takes the
    // head along but leaves the shoulders where they are.
    Object& arm = Empty(rig, side < 0 ? "ArmL" : "ArmR", {side * 0.72f, 3.2f, 0});
    Part(arm, "Sleeve", "cylinder", {0, -0.2f, 0}, {0.42f, 0.4f, 0.42f}, kShirt);
    Part(arm, "Arm", "cylinder", {0, -0.7f, 0}, {0.3f, 0.8f, 0.3f}, kSkin);
    Part(arm, "Hand", "sphere", {0, -1.12f, 0}, Vec3{0.36f}, kSkin);
  }
}

// ---- Environment ------------------------------------------------------------------------------------------

void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  auto& asset = root.Add<FunRunnerAsset>();

  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  // The left turn and the turn back cancel out, so the track climbs like a staircase and does not
  // cross itself. One round of ZigZag goes 130 + 23 + 15 + 120 = 288 ahead and 15 + 250 + 23 = 288
  // to the left.
  generator.levels = {parts::Level(kBundle, "Start", {"RunStart"}, TrackOrder::Fixed, 1),
                      parts::Level(kBundle, "ZigZag",
                                   {"RunForwardToLeft", "RunJunctionLeft", "RunLeftA", "RunLeftToForward",
                                    "RunJunctionForward", "RunForwardA"},
                                   TrackOrder::Fixed, 0)};
  generator.loopLevels = false;
  generator.lookAhead = 320;
  generator.keepBehind = 60;

  Object& runnerObject = scene.Create("Runner", &root);
  runnerObject.SetTag(tags::kPlayer);
  // This start must agree with currentXPos and currentZPos below, which give the runner's
  // controller the same place.
  runnerObject.GetTransform().SetPosition({0, 0, 2});
  auto& projector = runnerObject.Add<TrackProjector>();
  projector.isPlayer = true;
  auto& body = runnerObject.Add<Rigidbody>();
  body.SetMass(kRunnerMass);
  body.SetKinematic(true);
  // The run places x and z each frame; only gravity and the jump move it up and down.
  body.SetConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
  auto& box = runnerObject.Add<BoxCollider>();
  // At 4.2 high and centred at 2.1, the box stands on the runner's origin, its feet, and its top
  // overlaps coins laid at a height of 4.
  box.size = {1.6f, 4.2f, 1.2f};
  box.SetCenter({0, 2.1f, 0});
  box.SetMaterial({0, 0});
  BuildRunner(runnerObject);
  auto& animator = runnerObject.Add<Animator>();
  animator.controller = RunnerAnimations();
  auto& shadow = runnerObject.Add<BlobShadow>();
  shadow.size = 2.4f;
  shadow.maxHeight = 8;
  shadow.color = Color::Hex(0x3A2410, 0.45f);
  auto burst = [&](const char* name, Vec3 at, int count, MinMax speed, MinMax size, Color color,
                   float gravity, bool additive) {
    auto& e = parts::OneShot(runnerObject, name, at, count, speed, size, color, gravity, additive);
    e.startLifetime = {0.35f, 0.7f};
    e.radius = 0.6f;
    return e.GetHandle<ParticleEmitter>();
  };
  auto& runner = runnerObject.Add<RunnerPlayerController>();
  runner.Dust =
      burst("Dust", {0, 0.2f, 0}, 14, {1.5f, 4}, {0.3f, 0.7f}, Color::Hex(0xF3DDB5, 0.8f), -0.1f, false);
  runner.Stars = burst("Stars", {0, 4.4f, 0}, 16, {3, 6}, {0.2f, 0.4f}, Color::Hex(0xFFE24A), 0.8f, true);
  runner.Player = &projector;
  runner.PlayerAnimator = animator.GetHandle<Animator>();
  runner.currentXPos = 0;
  runner.currentZPos = 2;

  auto& placement = root.Add<CollectablePlacementController>();
  placement.coinPath = kBundle;
  placement.coinName = kCoin;

  // The desert: a floor far below the causeway that keeps round the camera, red mesas on the horizon
  // and a low sun.
  Object& desert = scene.Create("Desert", &root);
  // The stone piers end at y -6.4, so with the floor at -6 they reach into the ground and show no
  // gap.
  desert.Add<parts::KeepRoundCamera>().height = -6;
  Flat(desert, "Floor", "plane", {0, 0, 0}, {900, 1, 900}, kDesert).Get<MeshRenderer>()->receiveShadows =
      false;
  Scatter far(42);
  for (int i = 0; i < 16; ++i) {
    // Sixteen equal steps are about 0.39 apart and a shift is at most 0.1 either way, so the
    // directions of two neighbours stay at least 0.19 apart.
    const float a = 2 * math::kPi * static_cast<float>(i) / 16 + far.Range(-0.1f, 0.1f);
    const float r = far.Range(280, 340);
    const float h = far.Range(25, 70);
    Object& mesa = Empty(desert, "Mesa", {std::sin(a) * r, 0, std::cos(a) * r});
    const float w = far.Range(50, 110);
    Flat(mesa, "Body", "cylinder", {0, h / 2, 0}, {w, h, w * 0.7f}, i % 2 ? kRock : Color::Hex(0xC96A45));
    Flat(mesa, "Cap", "cylinder", {0, h + 1, 0}, {w * 1.05f, 2, w * 0.74f}, kRockDark);
    Flat(mesa, "Scree", "cone", {0, 5, 0}, {w * 1.4f, 10, w * 1.0f}, Color::Hex(0xD98A55));
  }
  Flat(desert, "Sun", "sphere", {-120, 70, 360}, Vec3{55}, Color::Hex(0xFFF1C2), {0, 0, 0}, 1);
  for (int i = 0; i < 10; ++i) {
    // Clouds draw from the same Scatter after the mesas, so a change to the mesas' draws moves the
    // clouds too.
    Object& cloud = Empty(desert, "Cloud", {far.Range(-300, 300), far.Range(55, 90), far.Range(-300, 300)});
    for (int j = 0; j < 3; ++j)
      Flat(cloud, "Puff", "sphere", {static_cast<float>(j - 1) * 9, far.Range(-2, 3), far.Range(-3, 3)},
           {far.Range(14, 22), far.Range(8, 12), far.Range(10, 16)}, Color{1, 1, 1, 0.92f}, {0, 0, 0}, 0.5f);
    auto& bob = cloud.Add<Bob>();
    bob.amplitude = 1.5f;
    bob.speed = far.Range(0.2f, 0.4f);
  }

  // Filled in last, once the three components exist, so that whoever has the environment's root
  // can reach them through the asset.
  asset.LevelGenerator = generator.GetHandle<TrackGenerator>();
  asset.Runner = runner.GetHandle<RunnerPlayerController>();
  asset.Placement = placement.GetHandle<CollectablePlacementController>();
}

}  // namespace

void BuildFunRunnerScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 7, -10}, {15, 0, 0}, 62, 600,
                                   {kSkyTop, kSkyHorizon, Color::Hex(0xF7C08A), 120, 420});
  Object& cameraObject = camera.GetObject();
  auto& follow = cameraObject.Add<CameraController>();
  parts::Sun(scene, {48, 30, 0}, 1.15f, 0.6f, Color::Hex(0xFFF0D8));

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<FunRunnerHudController, FillTwistGauge>(
      scene, "FunRunnerHud", "RunnerGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<RunnerGameController>();
  game.run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create("FunRunnerScene").Add<RunnerGameSceneController>();
  // Plain pointers to components of this same scene, so they hold as long as the scene does. The
  // runner, the track and the coin placement are not among them, because they come from the
  // environment template.
  controller.runnerGameController = &game;
  controller.hud = &hud;
  controller.twistIndicator = &gauge.Indicator();
  controller.camera = &follow;
  // The scene carries the tuning panel: its values stand in for the runner's own at every start.
  controller.tuning = &scene.Create("SliderScreenController", &hud.GetObject()).Add<SliderScreenController>();
}

void RegisterFunRunnerGame(Engine& engine, GameRegistry& registry) {
  // The templates are registered before the entry, so they are in place by the time the registry
  // can offer the game.
  engine.RegisterTemplate(kBundle, RunnerGameSceneController::kEnvironment, BuildEnvironment);
  RegisterPieces(engine);
  GameEntry entry;
  // The tests open the game by this id and expect it as application_id in a posted run, so it must
  // not change on its own.
  entry.id = 2;
  entry.enumName = "FunRunner";
  entry.title = "FUN RUNNER";
  entry.scene = "FunRunnerScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildFunRunnerScene;
  entry.instructions =
      "Tilt the board left and right to move across the causeway and catch the coins.\nKnock the board "
      "to jump the hurdles.\nAt a junction twist the way the sign shows to turn.\nAfter a crash twist left "
      "and right to run on.";
  entry.player = [] { return std::make_unique<FunRunnerPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane::funrunner
