/*
 * Builds the golf scene from data and registers it as a game. Boards() returns plain descriptions
 * of the greens; BuildBoard turns one description into scene objects with the small makers above
 * it, and hands their addresses to that board's controller. BuildGolfScene runs these steps in
 * order: scenery, boards, ball, then the run frame, because the game controller needs the
 * addresses of boards and ball. The last wiring goes both ways between ball and game, and the
 * ball's events come back here as sparks, text and camera shake.
 */
#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/pointer/golf/golf.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

using parts::Flat;
using parts::Part;

// The course: a felt green on a basalt plinth, railed all round, on the shoulder of a smoking volcano
// above a dusk sea. The green runs along x (the long side of the screen), +z away from the player.
constexpr float kHalfX = 14, kHalfZ = 6.5f;
constexpr float kRailHeight = 1.1f, kRail = 0.6f;
// The collider, the skin's scale, the tee height and the height of the route all derive from this
// radius, so a new value carries through them together.
constexpr float kBallRadius = 0.5f;
constexpr float kBumperRadius = 0.7f;
// Slightly less than half the width of the dark cup drawn in Hole, so the trigger stays inside the
// visible disc.
constexpr float kHoleRadius = 0.45f;

// The palette: dusk, basalt, moss-green felt, teak rails, lava.
constexpr Color kSkyTop = Color::Hex(0x2B1B4A);
constexpr Color kSkyHorizon = Color::Hex(0xF08A5D);
constexpr Color kSea = Color::Hex(0x233C66);
constexpr Color kBasalt = Color::Hex(0x2E2A33);
constexpr Color kBasaltLight = Color::Hex(0x4A4350);
constexpr Color kFelt = Color::Hex(0x3FA35B);
constexpr Color kFeltDark = Color::Hex(0x2F8A4A);
constexpr Color kTeak = Color::Hex(0xB8733A);
constexpr Color kTeakDark = Color::Hex(0x7A4522);
constexpr Color kLava = Color::Hex(0xFF5A1F);
constexpr Color kAsh = Color::Hex(0xC9B28A);
constexpr Color kPool = Color::Hex(0x2FC6D8);
constexpr Color kGold = Color::Hex(0xFFC93C);

// Sizes are full widths, not half widths. The Lagoon's inner rail {-4, 0, 20, kRail} therefore
// runs from x = -14 to x = 6: it closes off the left edge and leaves the way round at the right.
struct Box2 {
  float x, z, sx, sz;  // centre and size on the green
};

/// A solid block standing on the green, with its collider.
Object& Block(Object& parent, const char* name, Box2 b, float height, Color color, float bounce = 0.45f) {
  // The green's surface is y = 0, and raising the centre by half the height stands the block on
  // it. Children are placed from that centre, so the top face is at height / 2 in local terms.
  Object& o = parts::Empty(parent, name, {b.x, height / 2, b.z});
  auto& box = o.Add<BoxCollider>();
  box.size = {b.sx, height, b.sz};
  box.SetMaterial({bounce, 0.2f});
  Part(o, "Mesh", "cube", {0, 0, 0}, {b.sx, height, b.sz}, color);
  return o;
}

/// A teak rail with a darker cap.
Object& Rail(Object& parent, Box2 b) {
  Object& rail = Block(parent, "Rail", b, kRailHeight, kTeak, 0.55f);
  // The cap's centre is at 0.55 + 0.05 + 0.55 = 1.15 above the green and it is 0.12 thick, so its
  // underside at 1.09 sinks 0.01 into the rail and no gap shows. It overhangs by 0.05 on each
  // side.
  Part(rail, "Cap", "cube", {0, kRailHeight / 2 + 0.05f, 0}, {b.sx + 0.1f, 0.12f, b.sz + 0.1f}, kTeakDark);
  return rail;
}

/// A patch flush with the green: its look and, when tagged, a trigger over it.
Object& Patch(Object& parent, const char* name, Box2 b, Color color, const char* tag, float emission = 0) {
  // The origin floats at 0.4 so that the 0.8 tall trigger covers heights 0 to 0.8, which takes in
  // the centre of a resting ball at 0.5. The visible slab is pushed back down by 0.39 to lie on
  // the felt.
  Object& o = parts::Empty(parent, name, {b.x, 0.4f, b.z});
  Flat(o, "Surface", "cube", {0, -0.39f, 0}, {b.sx, 0.04f, b.sz}, color, {0, 0, 0}, emission);
  if (tag) {
    o.SetTag(tag);
    auto& box = o.Add<BoxCollider>();
    box.size = {b.sx, 0.8f, b.sz};
    box.SetTrigger(true);
  }
  return o;
}

/// A spring bumper: a red mushroom on a brass foot, solid and tagged.
BumperController& Bumper(Object& parent, float x, float z, int hits = -1) {
  // The centre at 0.5 puts the cylinder of height 1 exactly on the green.
  Object& o = parts::Empty(parent, "Bumper", {x, 0.5f, z});
  o.SetTag(golf_tags::kBumper);
  auto& c = o.Add<CylinderCollider>();
  c.radius = kBumperRadius;
  c.height = 1;
  c.SetMaterial({0.6f, 0.1f});
  Part(o, "Foot", "cylinder", {0, -0.2f, 0}, {kBumperRadius * 2.1f, 0.6f, kBumperRadius * 2.1f},
       Color::Hex(0xD9A441));
  Part(o, "Cap", "sphere", {0, 0.25f, 0}, {kBumperRadius * 2, 0.9f, kBumperRadius * 2}, Color::Hex(0xE23B4E));
  Part(o, "Spot", "sphere", {0.25f, 0.6f, -0.2f}, Vec3{0.3f}, Color::Hex(0xFFF3E0), {0, 0, 0}, 0.6f);
  auto& bumper = o.Add<BumperController>();
  bumper.HitCount = hits;
  // The handler receives its bumper as an argument and captures nothing, so it holds no reference
  // that could outlive a bumper removed after its last hit.
  bumper.onHit = [](BumperController& b) {
    GlowFlash::Spawn(b.GetScene(), b.GetTransform().Position() + Vec3{0, 0.8f, 0}, Color::Hex(0xFF7A8A, 0.8f),
                     1.5f, 4, 0.25f, std::string(kSoftDotTexture), 30);
  };
  return bumper;
}

/// A lava-rock slider that swings between two markers.
void Mover(Object& parent, Vec3 from, Vec3 to, float speed, Vec3 size) {
  // The holder stays at its parent's origin, so from and to can be given in board coordinates to
  // the rock and the markers alike. The controller sits on the holder, not on the rock it moves.
  Object& holder = parts::Empty(parent, "Mover", {0, 0, 0});
  Object& block = parts::Empty(holder, "Rock", from);
  auto& box = block.Add<BoxCollider>();
  box.size = size;
  box.SetMaterial({0.5f, 0.2f});
  // Kinematic, so the ball bounces off the rock without pushing it from its line.
  block.Add<Rigidbody>().SetKinematic(true);
  Part(block, "Mesh", "cube", {0, 0, 0}, size, kBasaltLight);
  Part(block, "Vein", "cube", {0, size.y / 2 + 0.01f, 0}, {size.x * 0.8f, 0.03f, size.z * 0.2f}, kLava,
       {0, 0, 0}, 0.9f);
  // The markers are siblings of the rock. As its children they would travel with it and the ends
  // of the swing would drift away.
  Object& a = parts::Empty(holder, "Pos1", from);
  Object& b = parts::Empty(holder, "Pos2", to);
  auto& mover = holder.Add<MovingObjectController>();
  mover.MovingObject = &block;
  mover.Pos1Transform = &a;
  mover.Pos2Transform = &b;
  mover.speed = speed;
}

/// A gold coin standing on its edge, turning, with the sparkle it leaves.
Object& Coin(Object& group, Vec3 at) {
  // The height in at is ignored; coins hang at 0.7. With the ball's centre at 0.5 and both radii
  // 0.5, they touch once the horizontal distance falls to about 0.98.
  Object& coin = parts::Empty(group, "Coin", {at.x, 0.7f, at.z});
  coin.SetTag(golf_tags::kCoin);
  auto& trigger = coin.Add<SphereCollider>();
  trigger.radius = 0.5f;
  trigger.SetTrigger(true);
  // The spin is on a child, so the trigger and the sparkle on the coin itself do not turn with the
  // face.
  Object& face = parts::Empty(coin, "Face", {0, 0, 0});
  face.Add<parts::Spin>().degreesPerSecond = 140;
  // A quarter turn about x stands the flat cylinder on its edge. The disc is kept by reference
  // because the controller below needs its renderer.
  Object& disc = Part(face, "Disc", "cylinder", {0, 0, 0}, {1.0f, 0.16f, 1.0f}, kGold, {90, 0, 0}, 0.35f);
  Part(face, "Mark", "cylinder", {0, 0, -0.08f}, {0.6f, 0.02f, 0.6f}, Color::Hex(0xFFE89A), {90, 0, 0}, 0.5f);
  auto& sparkle = coin.Add<ParticleEmitter>();
  sparkle.playOnAwake = false;
  sparkle.looping = false;
  sparkle.duration = 0.3f;
  // With the steady rate at zero, the burst is the whole sparkle.
  sparkle.rateOverTime = 0;
  sparkle.bursts = {{0, 18, 1, 0.01f}};
  sparkle.startLifetime = {0.4f, 0.8f};
  sparkle.startSpeed = {2, 4};
  sparkle.startSize = {0.12f, 0.25f};
  sparkle.startColor = kGold;
  sparkle.startColorB = Color::Hex(0xFFFFFF);
  sparkle.randomColor = true;
  sparkle.gravityModifier = 0.4f;
  sparkle.shape = EmitterShape::Sphere;
  sparkle.radius = 0.3f;
  sparkle.space = SimulationSpace::World;
  sparkle.texture = std::string(kSoftDotTexture);
  sparkle.additive = true;
  sparkle.Stop(true);  // it plays only when taken
  auto& controller = coin.Add<GolfCollectableController>();
  controller.ParticleSystem = &sparkle;
  controller.meshRenderer = disc.Get<MeshRenderer>();
  controller.collider = &trigger;
  return coin;
}

/// An obstacle layout: its rocks and the places of its coins.
struct SetSpec {
  std::vector<Box2> rocks;
  std::vector<Vec2> coins;
};

// The plain description of one green. A Vec2 holds x and z, with z in its y member, and a bumper
// packs x, z and hit count into one Vec3, so read .y as a place along the green and not as a
// height.
struct BoardSpec {
  const char* name;
  Vec2 start;
  Vec2 hole;
  std::vector<Box2> walls;  // inner rails; the outer ring is always there
  std::vector<Box2> water;
  std::vector<Box2> rough;
  std::vector<Vec3> bumpers;  // x, z, hit count
  struct MoverSpec {
    // Centres of the rock at both ends of its swing. Their height is not given here: BuildBoard
    // takes it from the rock's own size.
    Vec2 from, to;
    Vec3 size;
    float speed;
  };
  std::vector<MoverSpec> movers;
  std::vector<SetSpec> sets;
  // From the tee to the hole, as corner points of straight legs. GolfPlayer starts at index 1,
  // taking the first point to be the tee, and the tests want the last point close to the hole.
  std::vector<Vec2> route;
};

/// The three greens. Each route keeps clear of every layout's rocks and of the movers' sweeps, and
/// passes its coins; each green must be crossed through its rough.
std::vector<BoardSpec> Boards() {
  // The entries are positional, so their order must match BoardSpec. The ash blocks the way by its
  // numbers: the Lagoon's covers x 7 to 14 and leaves a gap of 1 beside the rail end, just the
  // ball's diameter; the Crater's covers x 5 to 14, the full last lane; the Terrace's is 13 deep,
  // the full depth of the green. Check these spans when moving a rail or a patch.
  std::vector<BoardSpec> boards;
  // The lagoon: a U round a long rail, a pool beside the way out, the rough at the turn.
  boards.push_back({
      "Lagoon",
      {-12, -3},
      {-11.5f, 3.5f},
      {{-4, 0, 20, kRail}},
      {{-4, -5.2f, 4.5f, 2.2f}},
      {{10.5f, 0, 7, 2.2f}},
      {{2, -1.9f, -1}, {0, 4.2f, -1}, {12.9f, 5.4f, 2}},
      {{{-6, 5.6f}, {3, 5.6f}, {1.2f, 0.8f, 1.0f}, 0.9f}},
      {
          {{{-8, -5.3f, 1.4f, 1.2f}, {7, -5.5f, 1.6f, 1.4f}, {-1, 1.3f, 1.2f, 1.0f}},
           {{-7, -2.8f}, {6, -2.9f}, {-3, 3.2f}}},
          {{{-1, -0.9f, 1.6f, 0.8f}, {12.8f, -5.5f, 1.4f, 1.4f}, {-9, 5.5f, 1.6f, 1.2f}},
           {{-9, -2.8f}, {8, -3}, {4, 3.2f}, {-8, 3.2f}}},
          {{{5, 1.2f, 1.6f, 1.0f}, {-12.8f, 5.5f, 1.4f, 1.4f}}, {{-4, -2.8f}, {10.5f, -3}, {10.5f, 2.8f}}},
      },
      {{-12, -3}, {-6, -2.8f}, {6, -2.8f}, {10.5f, -3}, {10.5f, 3.2f}, {0, 3.2f}, {-8, 3.4f}, {-11.5f, 3.5f}},
  });
  // The crater: an S between two rails, a pool in the middle lane, the rough across the last lane.
  boards.push_back({
      "Crater",
      {-10, -4.5f},
      {10.5f, 4.6f},
      {{-5, -1.75f, kRail, 9.5f}, {5, 1.75f, kRail, 9.5f}},
      {{2.3f, 0, 3, 4}},
      {{9.5f, 0, 9, 2.4f}},
      {{-8.9f, 0.5f, -1}, {-3.2f, -2.5f, -1}, {7, -5.6f, 2}},
      {{{13, -5}, {13, 5}, {0.9f, 0.8f, 1.4f}, 0.8f}},
      {
          {{{-12.5f, 2.5f, 1.2f, 1.6f}, {-1.8f, 1.5f, 0, 0}}, {{-10, 2}, {-2.2f, 2}, {4, -4.8f}}},
          {{{-7, -5.5f, 1.4f, 1.2f}, {-3.9f, 6, 1.2f, 0.8f}}, {{-10, -1.5f}, {-2.2f, -1}, {8, -4.8f}}},
          {{{3.8f, -6, 1.2f, 0.6f}, {7.5f, 5.6f, 1.4f, 1.2f}}, {{-7, 4.8f}, {-2.2f, 4}, {10, 2.6f}}},
      },
      {{-10, -4.5f}, {-10, 4.8f}, {-2.2f, 4.8f}, {-2.2f, -4.8f}, {10, -4.8f}, {10, 4.3f}, {10.5f, 4.6f}},
  });
  // The ash terrace: round a basalt outcrop above a pool, through a band of ash.
  boards.push_back({
      "Terrace",
      {-12, 0},
      {12, 0},
      {{0, 0, 6, 5}},
      {{0, -4.8f, 8, 2.4f}},
      {{8.5f, 0, 2, 13}},
      {{-9.6f, 3.05f, -1}, {0, 5.5f, -1}, {12.8f, -5.4f, 2}},
      {{{-6, -2.9f}, {6, -2.9f}, {1.2f, 0.8f, 0.7f}, 1.0f}},
      {
          {{{-12.5f, 5.5f, 1.2f, 1.2f}, {12.4f, 5.4f, 1.4f, 1.4f}}, {{-9, 2.25f}, {-3, 4.5f}, {10.5f, 1.5f}}},
          {{{-12.5f, -5.5f, 1.2f, 1.2f}, {5, 2.9f, 1.0f, 0.4f}}, {{-4.5f, 4.5f}, {3, 4.5f}, {11, 0.6f}}},
          {{{-5, 6, 1.6f, 0.6f}, {10, -5.6f, 1.4f, 1.2f}}, {{-7.5f, 3.4f}, {0, 4.4f}, {6, 4.5f}}},
      },
      {{-12, 0}, {-6, 4.5f}, {6, 4.5f}, {12, 0}},
  });
  // The place in this list is the order in BoardControllers, and the stored cycle in the tests
  // counts greens by it. Reordering the entries changes which green follows which.
  return boards;
}

/// The green's flag in its cup: a dark cup over the hole trigger and a pennant that stirs.
Object& Hole(Object& board, Vec2 at) {
  // With the centre at 0.3 and a height of 0.6, the trigger stands on the green and ends just
  // above the centre of a resting ball.
  Object& hole = parts::Empty(board, "Hole", {at.x, 0.3f, at.y});
  hole.SetTag(golf_tags::kHole);
  auto& trigger = hole.Add<CylinderCollider>();
  trigger.radius = kHoleRadius;
  trigger.height = 0.6f;
  trigger.SetTrigger(true);
  // Rim and cup are nearly flush with the felt. The cup lies 0.01 higher, so the dark disc shows
  // on top of the wider pale one.
  Flat(hole, "Rim", "cylinder", {0, -0.29f, 0}, {1.3f, 0.03f, 1.3f}, Color::Hex(0xF4EBD0));
  Flat(hole, "Cup", "cylinder", {0, -0.28f, 0}, {1.0f, 0.04f, 1.0f}, Color::Hex(0x101014));
  Part(hole, "Pole", "cylinder", {0, 1.3f, 0}, {0.08f, 3.2f, 0.08f}, Color::Hex(0xF4F1EA));
  // The pivot is on the pole and the cloth is shifted by half its width, 0.55 of 1.1, so the spin
  // swings the cloth round the pole and not round its own middle.
  Object& pennant = parts::Empty(hole, "Pennant", {0, 2.5f, 0});
  Part(pennant, "Cloth", "cube", {0.55f, 0, 0}, {1.1f, 0.7f, 0.04f}, Color::Hex(0xFF3D6E), {0, 0, 0}, 0.2f);
  auto& sway = pennant.Add<parts::Spin>();
  sway.degreesPerSecond = 25;
  return hole;
}

/// A pool: clear water over pale tiles, with a glint that drifts.
Object& Pool(Object& board, Box2 b) {
  Object& pool = Patch(board, "Water", b, kPool, golf_tags::kWater, 0.25f);
  // The edge reaches 0.15 past the water on each side and its top is 0.01 lower, so it shows as a
  // border and stays hidden under the water itself.
  Flat(pool, "Edge", "cube", {0, -0.395f, 0}, {b.sx + 0.3f, 0.03f, b.sz + 0.3f}, Color::Hex(0xE9E1CF));
  Object& glint =
      look::Glow(pool, "Glint", {0, -0.3f, 0}, {b.sx * 0.5f, b.sz * 0.5f}, Color::Hex(0xFFFFFF, 0.25f), 5);
  // A glow stands upright by itself; the quarter turn lays it on the surface.
  glint.GetTransform().SetLocalEuler({90, 0, 0});
  glint.Add<Bob>().amplitude = 0.02f;
  return pool;
}

// Builds one green below its own root and fills in the controller's pointers on the way. The root
// gets no offset, so the greens share one place, and the scene objects must stay alive as long as
// the controller that points to them.
BoardController& BuildBoard(Scene& scene, Object& course, const BoardSpec& spec) {
  Object& root = scene.Create(spec.name, &course);
  auto& board = root.Add<BoardController>();
  // The plinth and the green.
  Object& green = parts::Empty(root, "Green", {0, -0.25f, 0});
  // The box is 30 by 15, one unit past the felt on each side, so it also lies under the rails,
  // which end 0.6 out. Its centre is at -0.25 and it is 0.5 thick, which makes the top y = 0, the
  // level the other heights here are counted from.
  auto& floor = green.Add<BoxCollider>();
  floor.size = {kHalfX * 2 + 2, 0.5f, kHalfZ * 2 + 2};
  floor.SetMaterial({0.1f, 0.8f});
  Flat(green, "Felt", "cube", {0, 0, 0}, {kHalfX * 2, 0.5f, kHalfZ * 2}, kFelt);
  Flat(green, "Plinth", "cube", {0, -1.4f, 0}, {kHalfX * 2 + 2.4f, 2.4f, kHalfZ * 2 + 2.4f}, kBasalt);
  // Seven stripes at x = -12, -8 and so on to 12, each 2 wide, so light and dark bands are equal.
  // They rise 0.007 above the felt to avoid flicker.
  for (int i = -6; i <= 6; i += 2)
    Flat(green, "Stripe", "cube", {static_cast<float>(i) * 2, 0.252f, 0}, {2, 0.01f, kHalfZ * 2}, kFeltDark);
  // The rails all round, then the inner ones.
  Rail(root, {0, kHalfZ + kRail / 2, kHalfX * 2 + kRail * 2, kRail});
  // The long rails are lengthened by a rail width at both ends and fill the corners, which is why
  // the side rails below need just the depth of the green.
  Rail(root, {0, -kHalfZ - kRail / 2, kHalfX * 2 + kRail * 2, kRail});
  Rail(root, {kHalfX + kRail / 2, 0, kRail, kHalfZ * 2});
  Rail(root, {-kHalfX - kRail / 2, 0, kRail, kHalfZ * 2});
  // The size decides the look: a wall more than 2 wide in both directions becomes a rock outcrop.
  // The Terrace's 6 by 5 does; the Crater's 0.6 by 9.5 fails on its width and becomes a rail.
  for (const Box2& w : spec.walls) {
    if (w.sx > 2 && w.sz > 2)
      Block(root, "Outcrop", w, 1.6f, kBasaltLight, 0.4f);
    else
      Rail(root, w);
  }
  // The tee.
  Object& start = parts::Empty(root, "Start", {spec.start.x, kBallRadius + 0.02f, spec.start.y});
  Flat(root, "Tee", "cylinder", {spec.start.x, 0.01f, spec.start.y}, {1.4f, 0.02f, 1.4f},
       Color::Hex(0xE9E1CF));
  board.StartingPosTransform = &start;
  board.HoleObject = &Hole(root, spec.hole);
  // Each pass overwrites WaterObject, so it names the last pool of the list. The present greens
  // have one pool each, so there it names the pool.
  for (const Box2& w : spec.water) board.WaterObject = &Pool(root, w);
  // The rough: ash that grips the ball.
  Object& roughs = parts::Empty(root, "Rough", {0, 0, 0});
  // The patches hang below one holder and are also listed in its controller, which leaves the
  // holder itself active when a single patch is switched off.
  auto& rough = roughs.Add<GolfRoughAreaController>();
  for (const Box2& r : spec.rough) {
    Object& patch = Patch(roughs, "RoughArea", r, kAsh, golf_tags::kRough);
    rough.RoughAreaDetectors.push_back(&patch);
  }
  board.GolfRoughAreaController = &rough;
  // Here b.y is the z position and b.z the hit count, stored as a float and cast back.
  for (const Vec3& b : spec.bumpers) Bumper(root, b.x, b.y, static_cast<int>(b.z));
  for (const auto& m : spec.movers)
    Mover(root, {m.from.x, m.size.y / 2, m.from.y}, {m.to.x, m.size.y / 2, m.to.y}, m.speed, m.size);
  // The obstacle sets, each with its coin places.
  int n = 0;
  for (const SetSpec& set : spec.sets) {
    Object& holder = parts::Empty(root, ("ObstacleSet" + std::to_string(n++)).c_str(), {0, 0, 0});
    auto& pattern = holder.Add<GolfObstaclePatternController>();
    // A rock without width is a blank entry and is skipped, like the one at (-1.8, 1.5) in the
    // Crater's first set. Without the test it would become a collider of no width.
    for (const Box2& r : set.rocks)
      if (r.sx > 0) Block(holder, "Rock", r, 0.9f, kBasaltLight);
    for (const Vec2& c : set.coins) {
      // A point marks a place and is not a coin itself. Coins are made later through CoinTemplate,
      // so one layout can be used again with fresh coins.
      Object& point = parts::Empty(holder, "CoinPoint", {c.x, 0, c.y});
      point.Add<GolfCollectableSpawnPoint>();
      pattern.CoinSpawnPoints.push_back(&point);
    }
    // Sets are switched off once filled, so a new board has no layout in play until one is
    // activated. Searches below the board must include inactive objects to find them.
    holder.SetActive(false);
    board.FixedObstacleSet.push_back(&holder);
  }
  board.CoinTemplate = [](Object& group, Vec3 at) -> Object& { return Coin(group, at); };
  // Points are raised to the height of the ball's centre, so a distance from the ball to a point
  // is not falsified by height.
  for (const Vec2& p : spec.route) board.Route.push_back({p.x, kBallRadius, p.y});
  return board;
}

/// The ball: a red ball with its three clips (appear, drop in the cup, sink).
GolfBallController& Ball(Scene& scene) {
  Object& ball = scene.Create("GolfBall");
  ball.GetTransform().SetPosition({0, kBallRadius, 0});
  auto& sphere = ball.Add<SphereCollider>();
  sphere.radius = kBallRadius;
  sphere.SetMaterial({0.35f, 0.8f});
  auto& body = ball.Add<Rigidbody>();
  body.SetMass(1);
  body.SetDrag(0.35f);
  body.SetAngularDrag(0.6f);
  // Continuous collision keeps a fast ball from passing through something as thin as a 0.6 rail
  // between two steps.
  body.SetContinuous(true);
  // Starts kinematic, so gravity and contacts leave it alone until the game releases it.
  body.SetKinematic(true);
  // The clips move and scale this child, not the ball, so collider and body keep their size and
  // place while the ball seems to grow or sink.
  Object& skin = parts::Empty(ball, "Skin", {0, 0, 0});
  auto& mesh = skin.Add<MeshRenderer>();
  mesh.mesh = "sphere";
  mesh.color = GolfBallController::kBallRed;
  skin.GetTransform().SetLocalScale(Vec3{kBallRadius * 2});
  Part(skin, "Stripe", "cylinder", {0, 0, 0}, {1.02f, 0.18f, 1.02f}, Color::Hex(0xFFF6E8));
  Object& shine = parts::Empty(ball, "Shine", {0, 0, 0});
  Object& shade = look::Glow(shine, "Glow", {0, -0.45f, 0}, {1.6f, 1.6f}, Color::Hex(0x000000, 0.35f), -2);
  shade.GetTransform().SetLocalEuler({90, 0, 0});

  // Built at the first call and shared by later scenes. That works because the clips name their
  // target child, "Skin", and hold no pointer into a particular scene. Renaming the child would
  // leave the curves without a target.
  static std::shared_ptr<AnimatorController> controller = [] {
    // The skin's full scale, 1.0 here. Scale keys are multiples of it: ballReset grows from 0.2
    // past the goal to 1.15 at 0.22 s and settles at 1.0.
    const float d = kBallRadius * 2;
    auto reset = std::make_shared<AnimationClip>();
    reset->name = "ballReset";
    reset->length = 0.35f;
    for (auto p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY, AnimatedProperty::ScaleZ})
      reset->Curve(p, AnimationCurve({{0, d * 0.2f}, {0.22f, d * 1.15f}, {0.35f, d}}), "Skin");
    // The two other clips leave the skin far below the ball. This constant curve brings it back to
    // the centre when the ball appears again.
    reset->Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(0), "Skin");
    auto potted = std::make_shared<AnimationClip>();
    potted->name = "ballPottedAnimation";
    potted->length = 0.5f;
    // A short hop, then down to -0.9. From a centre at 0.5 that ends at -0.4, and with the skin
    // shrunk to 0.55 its top is at about -0.13, under the felt.
    potted->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0.1f}, {0.15f, 0.35f}, {0.5f, -0.9f}}),
                  "Skin");
    for (auto p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY, AnimatedProperty::ScaleZ})
      potted->Curve(p, AnimationCurve({{0, d}, {0.5f, d * 0.55f}}), "Skin");
    auto water = std::make_shared<AnimationClip>();
    water->name = "ballInWater";
    water->length = 0.65f;
    water->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.1f, 0.25f}, {0.65f, -0.8f}}),
                 "Skin");
    for (auto p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY, AnimatedProperty::ScaleZ})
      water->Curve(p, AnimationCurve({{0, d}, {0.65f, d * 0.8f}}), "Skin");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("ballReset", reset);
    c->AddState("ballPottedAnimation", potted);
    c->AddState("ballInWater", water);
    c->defaultState = "ballReset";
    return c;
  }();
  ball.Add<Animator>().controller = controller;
  auto& controllerOnBall = ball.Add<GolfBallController>();
  // The renderer is the skin's, as the ball object has none of its own; this is the one whose
  // colour changes under water.
  controllerOnBall._renderer = &mesh;
  return controllerOnBall;
}

/// Behind the course: the dusk sea far below, the volcano with its glowing crater and smoke, islets, and
/// palms along the cliff that sway.
void Backdrop(Scene& scene) {
  Object& world = scene.Create("Island");
  Flat(world, "Sea", "plane", {0, -30, 120}, {900, 1, 500}, kSea);
  Flat(world, "SeaGlow", "plane", {40, -29.9f, 230}, {200, 1, 40}, Color::Hex(0xF6A26B), {0, 0, 0}, 0.5f);
  // The plateau of old lava the course stands on, cracked with glowing seams, a lava stream winding
  // behind the green and vents that smoke.
  Flat(world, "Plateau", "plane", {0, -1.2f, 50}, {260, 1, 150}, Color::Hex(0x2A2230));
  // Lies 0.01 above the plateau so that the two planes do not flicker.
  Flat(world, "Apron", "plane", {0, -1.19f, -2}, {40, 1, 26}, Color::Hex(0x243A2C));
  parts::Scatter scatter(7, 3);
  for (int i = 0; i < 26; ++i) {
    const float x = scatter.Range(-70, 70), z = scatter.Range(12, 95);
    if (std::abs(x) < 17 && z < 12) continue;
    Flat(world, "Seam", "cube", {x, -1.15f, z}, {scatter.Range(3, 9), 0.05f, 0.25f}, kLava,
         {0, scatter.Range(0, 180), 0}, 0.8f);
  }
  for (int i = 0; i < 22; ++i) {
    const float x = scatter.Range(-60, 60), z = scatter.Range(9, 80);
    // Keeps boulders from the strip directly behind the green: x = 5, z = 9.5 is dropped, x = 25,
    // z = 9.5 stays. A dropped one is not drawn again, so there may be fewer than 22.
    if (std::abs(x) < 18 && z < 10) continue;
    const float r = scatter.Range(1, 4);
    Flat(world, "Boulder", "sphere", {x, -1.2f, z}, {r * 1.4f, r, r * 1.2f}, kBasaltLight);
  }
  // The lava stream: glowing pools linked in a wave, each with a slow glint.
  for (int i = 0; i < 24; ++i) {
    // Centres run from -70 to 68 in steps of 6, and each pool is 6.5 long, so neighbours overlap
    // by 0.5 and read as one stream. The sine moves z between 20 and 28.
    const float x = -70 + i * 6.0f;
    const bool glints = i % 2 == 0;
    const float z = 24 + std::sin(i * 0.6f) * 4;
    Flat(world, "Lava", "cylinder", {x, -1.14f, z}, {6.5f, 0.06f, 3.2f}, kLava, {0, 0, 0}, 1);
    if (!glints) continue;
    Object& glint = look::Glow(world, "LavaGlint", {x, -1.0f, z}, {5, 3}, Color::Hex(0xFFD15A, 0.5f), 3);
    glint.GetTransform().SetLocalEuler({90, 0, 0});
    auto& bob = glint.Add<Bob>();
    bob.amplitude = 0.12f;
    bob.speed = 1.4f;
    bob.phase = i * 0.9f;
  }
  // Vents beside the green, each breathing smoke.
  const float vents[][3] = {{-26, 14, 5}, {29, 22, 7}, {-8, 40, 9}};
  // A row is x, z and size, and the size scales the cone, its mouth and the height where smoke
  // begins.
  for (const auto& v : vents) {
    Object& vent = parts::Empty(world, "Vent", {v[0], -1.2f, v[1]});
    Flat(vent, "Cone", "cone", {0, v[2] * 0.35f, 0}, {v[2] * 1.6f, v[2] * 0.7f, v[2] * 1.6f}, kBasalt);
    Flat(vent, "Mouth", "cylinder", {0, v[2] * 0.7f, 0}, {v[2] * 0.5f, 0.2f, v[2] * 0.5f}, kLava, {0, 0, 0},
         1);
    auto& puff = parts::Empty(vent, "Smoke", {0, v[2] * 0.75f, 0}).Add<ParticleEmitter>();
    puff.rateOverTime = 2.5f;
    puff.startLifetime = {5, 7};
    puff.startSpeed = {1.5f, 2.5f};
    puff.startSize = {2.5f, 4.5f};
    puff.startColor = Color::Hex(0x7A6A80, 0.45f);
    puff.startColorB = Color::Hex(0xB8A8B8, 0.35f);
    puff.randomColor = true;
    puff.angle = 15;
    puff.texture = std::string(kSoftDotTexture);
    puff.maxParticles = 24;
    // The size also serves as seed. The sizes differ, so the vents do not puff alike.
    puff.seed = static_cast<std::uint64_t>(v[2]);
    puff.space = SimulationSpace::World;
    // Runs the emitter six seconds ahead, so smoke already hangs over the vent in the first frame.
    // At 2.5 a second and at most 7 seconds of life, some 18 particles live at once, below the
    // limit of 24.
    puff.Simulate(6);
  }
  // Islets.
  const float islets[][4] = {{90, 230, 60, 16}, {160, 260, 40, 10}, {-180, 280, 70, 14}};
  // A row is x, z, width and height. The centre is at sea level, -30, so half of the doubled
  // height is under water and the islet rises by i[3], 16 for the first.
  for (const auto& i : islets)
    Flat(world, "Islet", "sphere", {i[0], -30, i[1]}, {i[2], i[3] * 2, i[2] * 0.5f}, Color::Hex(0x3A3350));
  // The sun low over the sea.
  Object& sun = parts::Empty(world, "SunDisc", {80, 18, 420});
  Flat(sun, "Disc", "sphere", {0, 0, 0}, Vec3{34}, Color::Hex(0xFFD7A0), {0, 0, 0}, 1);
  // Palms along the cliff behind the green, each swaying at its own pace.
  const float palms[][3] = {{-21, 9, 0.3f}, {-17, 12, 1.6f}, {18, 11, 2.4f},
                            {22, 8, 0.9f},  {-21, -3, 1.1f}, {22, -3, 2.0f}};
  // A row is x, z and phase. Five trunk pieces, each 1.5 long and set 1.4 apart, overlap a little
  // while they shift and lean further; the crown sits where that curve ends, so change them
  // together.
  for (const auto& p : palms) {
    Object& palm = parts::Empty(world, "Palm", {p[0], -1.2f, p[1]});
    for (int s = 0; s < 5; ++s)
      Flat(palm, "Trunk", "cylinder", {s * 0.25f, 0.8f + s * 1.4f, 0},
           {0.6f - s * 0.05f, 1.5f, 0.6f - s * 0.05f}, Color::Hex(0x8A6A48), {0, 0, -4.0f * s});
    Object& crown = parts::Empty(palm, "Crown", {1.3f, 7.6f, 0});
    for (int l = 0; l < 6; ++l)
      Flat(crown, "Leaf", "cube", {0, 0, 0}, {4.2f, 0.12f, 0.9f}, Color::Hex(0x2E8B57), {0, 60.0f * l, -18});
    auto& bob = crown.Add<Bob>();
    bob.amplitude = 0.15f;
    bob.speed = 1.1f;
    bob.phase = p[2];
    // The phase also sets the turning speed, from 6.6 degrees a second at 0.3 to 10.8 at 2.4.
    crown.Add<parts::Spin>().degreesPerSecond = 6 + p[2] * 2;
  }
  // Torches at the green's corners.
  for (float x : {-kHalfX - 1.6f, kHalfX + 1.6f})
    for (float z : {-kHalfZ - 1.2f, kHalfZ + 1.2f}) {
      Object& torch = parts::Empty(world, "Torch", {x, -1.2f, z});
      Flat(torch, "Post", "cylinder", {0, 1.4f, 0}, {0.25f, 2.8f, 0.25f}, kTeakDark);
      Object& flame = Flat(torch, "Flame", "sphere", {0, 3.0f, 0}, {0.45f, 0.7f, 0.45f}, Color::Hex(0xFFB347),
                           {0, 0, 0}, 1);
      look::Glow(torch, "Halo", {0, 3.0f, 0}, {2.4f, 2.4f}, Color::Hex(0xFF9A3C, 0.4f), 10);
      auto& flicker = flame.Add<Bob>();
      flicker.amplitude = 0.05f;
      flicker.speed = 9;
      // The phase depends on both coordinates, so the four flames flicker out of step.
      flicker.phase = x * 0.3f + z;
    }
}

}  // namespace

// Runs once for a new scene and leaves the parts wired to each other. The camera gets its
// CameraShake here because the bumper event below looks it up through the camera's tag.
void BuildGolfScene(Scene& scene) {
  parts::MainCamera(scene, nullptr, {0, 16, -20.6f}, {38, 0, 0}, 40, 700,
                    {kSkyTop, kSkyHorizon, Color::Hex(0x8C5E7A), 45, 150})
      .GetObject()
      .Add<CameraShake>();
  parts::Sun(scene, {50, -30, 0}, 1.1f, 0.55f, Color::Hex(0xFFE2C4));

  Backdrop(scene);
  Object& course = scene.Create("Course");
  std::vector<BoardController*> boards;
  // The descriptions are temporary and die with this loop. BuildBoard copies what it needs, so a
  // board must not keep a reference to its spec.
  for (const BoardSpec& spec : Boards()) boards.push_back(&BuildBoard(scene, course, spec));
  GolfBallController& ball = Ball(scene);

  // Supplies the HUD, the twist gauge and the run; the lambda tells the shared frame how to make
  // this game's gauge. Their addresses are stored below.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<GolfGameHudController, FillTwistGauge>(
      scene, "GolfGameHud", "GolfGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  hud.IndicatorController = &gauge;
  auto& input = runObject.Add<GolfInputController>();
  auto& game = runObject.Add<GolfGameController>();
  game.BallController = &ball;
  game.InputController = &input;
  game.GolfGameHudController = &hud;
  game.Run = &run;
  game.BoardControllers = boards;
  ball.GameController = &game;
  ball.HudController = &hud;
  // The callback belongs to the ball it captures, so the reference is good for as long as the
  // callback is. An event name without a branch here has no effect.
  ball.onEvent = [&ball](const std::string& event, Vec3 at) {
    Scene& s = ball.GetScene();
    if (event == "coin") {
      SparkBurst::Spawn(s, at, {kGold, Color::Hex(0xFFFFFF)}, 12, 6);
    } else if (event == "hole") {
      SparkBurst::Spawn(s, at + Vec3{0, 0.5f, 0},
                        {Color::Hex(0xFF3D6E), kGold, Color::Hex(0x5BE3FF), Color::Hex(0xFFFFFF)}, 40, 9);
      // The text is fixed and not read from the score. If the hole's pay changes, change it here
      // and in the instructions below too.
      WorldText& words = look::Words(s, "HolePoints", at + Vec3{0, 2.5f, 0}, "+100", 1.6f, kGold, 60);
      words.faceCamera = true;
      words.GetObject().Add<FloatingText>().riseSpeed = 1.5f;
    } else if (event == "water") {
      SparkBurst::Spawn(s, at + Vec3{0, 0.3f, 0}, {kPool, Color::Hex(0xFFFFFF)}, 26, 5);
    } else if (event == "bumper") {
      // Without a tagged camera or its shake component the bump goes unshaken, and nothing fails.
      if (Object* eye = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = eye->Get<CameraShake>()) shake->Shake(0.15f, 0.15f);
    } else if (event == "rough") {
      SparkBurst::Spawn(s, at, {kAsh, Color::Hex(0x8A7A5E)}, 16, 3);
    } else if (event == "twisted") {
      SparkBurst::Spawn(s, at + Vec3{0, 0.5f, 0}, {Color::Hex(0xFFFFFF), kAsh}, 14, 6);
    }
  };
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("GolfGameScene").Add<SceneControllerBase>();
}

void RegisterGolfGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  // The test fixture starts the game by this number, so both must agree.
  entry.id = 7;
  entry.enumName = "Golf";
  entry.title = "DEDO DUZO VEZUV";
  entry.scene = "GolfGameScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  // Stored, not called: the scene is built when the entry's function is run.
  entry.build = BuildGolfScene;
  entry.instructions =
      "Tilt the board to roll the ball: coins pay 10, the hole pays 100 and the next green follows.\n"
      "Water sends the ball back to the tee; bumpers knock it away.\n"
      "In the ash the ball stops: twist left and right to roll on.";
  // A new player for each call, since GolfPlayer carries state such as its place on the route and
  // its pending tilts.
  entry.player = [] { return std::make_unique<GolfPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
