// The core chase world: the environment (track, ball, trail, backdrop), its segment pieces, the smash
// effect, the scene and the game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/runners/corechase/core_chase.h"
#include "games/runners/corechase/core_chase_pieces.h"
#include "games/runners/corechase/core_chase_screens.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Flat;
using parts::Part;
using parts::Placed;
using parts::Scatter;
using parts::Spin;

constexpr const char* kBundle = ColorChaseGameSceneController::ASSET_FOLDER_PATH;
constexpr float kHalfWidth = 3.1f;  // the road's half width; the ball keeps within ±1.9
constexpr float kTileLength = 8;    // ground tiles along the centre line
constexpr float kBallRadius = 0.55f;
constexpr float kBlockSize = 1.3f;
constexpr float kRowLanes[3] = {-1.9f, 0, 1.9f};
// How far a lower tile is drawn in beneath its neighbours.
constexpr float kSeamInset = 0.005f;

// The palette: ball colours and the deep shade of each that the sky and the road take.
const std::vector<Color> kBallColors = {Color::Hex(0xFF3D8B), Color::Hex(0x1FD1E8), Color::Hex(0x9BE22B),
                                        Color::Hex(0xFFB020), Color::Hex(0x9A6BFF)};
const std::vector<Color> kShadeColors = {Color::Hex(0x7A2458), Color::Hex(0x17667A), Color::Hex(0x3F6E1C),
                                         Color::Hex(0x7E5314), Color::Hex(0x4A338C)};
constexpr Color kRoadA = Color::Hex(0xE8EBF4);
constexpr Color kRoadB = Color::Hex(0xD3D8E8);
constexpr Color kRoadSide = Color::Hex(0x5B6188);
constexpr Color kKerbPlain = Color::Hex(0x3C4468);
constexpr Color kPillar = Color::Hex(0x2C2F52);
constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kFrame = Color::Hex(0xF5F3FF);
constexpr Color kSkyTop = Color::Hex(0x120A2C);
constexpr Color kSkyHorizon = Color::Hex(0x5A4C9A);

/// A glow that breathes: gate panels and arch lamps.
parts::Glow& Breathe(Object& o) {
  auto& g = o.Add<parts::Glow>();
  g.low = 0.25f, g.high = 0.7f, g.speed = 3;
  return g;
}

/// The sky leans towards the colour the ball took last, as the camera's background does.
class ChaseSky : public Copyable<ChaseSky> {
 public:
  void Update() override {
    auto* camera = GetObject().Get<Camera>();
    if (!camera) return;
    const float k = math::Clamp01(GetEngine().DeltaTime() * 1.5f);
    const Color horizon = Lerp(kSkyHorizon, camera->background, 0.6f);
    camera->skyHorizon = Lerp(camera->skyHorizon, horizon, k);
    camera->fogColor = Lerp(camera->fogColor, Lerp(horizon, kSkyTop, 0.25f), k);
  }
};

// ---- Track pieces -----------------------------------------------------------------------------------------

/// What a piece template is made of while it is built.
struct Piece {
  Object& root;
  TrackSegment& segment;
  CoreChaseColorController& colours;
  ChasePaint& ground;
  float length;
};

Piece BeginPiece(Object& root, float length, bool curved, CoreChaseSegmentType type, std::uint32_t seed) {
  auto& segment = root.Add<TrackSegment>();
  auto& colours = root.Add<CoreChaseColorController>();
  colours.colors = kBallColors;
  colours.colorsShade = kShadeColors;
  colours.coreChasesegmentType = type;
  auto& ground = root.Add<ChasePaint>();
  ground.slots = {kRoadA, kKerbPlain};
  // The road: pale tiles in two shades, kerbs that carry the colour of the piece's gate, and a deep
  // side below them; pillars drop into the haze.
  const int tiles = std::max(1, static_cast<int>(std::ceil(length / kTileLength)));
  const float tile = length / static_cast<float>(tiles);
  const float overlap = curved ? 0.35f : 0.02f;
  // The two shades of tile, and the kerbs whose colour changes from piece to piece, meet their
  // neighbours with no gap on a bend and no plane shared with them. The kerbs, seen from close by, are
  // drawn in by less, so that the sliver of a kerb's end standing proud of the next stays below a pixel.
  const parts::SlabRow row{tile, overlap, kSeamInset}, kerbRow{tile, overlap, kSeamInset / 4};
  for (int i = 0; i < tiles; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) * tile;
    Object& slab = Placed(root, "Road", along, 0, 0);
    const parts::SlabRow::Slab fit = row.At(i, tiles), kerbFit = kerbRow.At(i, tiles);
    Flat(slab, "Top", "cube", {0, -0.2f, fit.shift}, fit.Size(2 * kHalfWidth, 0.4f), i % 2 ? kRoadB : kRoadA);
    Flat(slab, "Side", "cube", {0, -0.9f, 0}, {2 * kHalfWidth - 0.4f, 1.0f, tile + overlap}, kRoadSide);
    for (float side : {-1.0f, 1.0f}) {
      Object& kerb = Flat(slab, "Kerb", "cube", {side * (kHalfWidth + 0.12f), 0.05f, kerbFit.shift},
                          kerbFit.Size(0.34f, 0.5f), kKerbPlain, {0, 0, 0}, 0.35f);
      ground.slotMeshes[1].push_back(kerb.Get<MeshRenderer>()->GetHandle<MeshRenderer>());
    }
    if (i % 5 == 2) Flat(slab, "Pillar", "cylinder", {0, -12, 0}, {1.6f, 11, 1.6f}, kPillar);
  }
  colours.groundRender = ground.GetHandle<ChasePaint>();
  // Scenery on both sides: floating crystals and rocks.
  Scatter scatter(seed);
  for (float along = 8; along < length; along += scatter.Range(16, 26)) {
    const float side = scatter.Next() < 0.5f ? -1.0f : 1.0f;
    Object& spot = Placed(root, "Scenery", along, side * scatter.Range(9, 22), scatter.Range(-6, 4));
    spot.Get<TrackPlace>()->followTrack = false;
    const float s = scatter.Range(1.2f, 3.2f);
    const Color tint = kShadeColors[static_cast<std::size_t>(scatter.Next() * 4.99f)];
    if (scatter.Next() < 0.55f) {
      Object& crystal = Flat(spot, "Crystal", "cone", {0, 0, 0}, {s * 0.8f, s * 2.2f, s * 0.8f}, tint,
                             {scatter.Range(-15, 15), 0, scatter.Range(-15, 15)}, 0.25f);
      Flat(crystal, "Tip", "cone", {0, -0.9f, 0}, {0.9f, -0.6f, 0.9f}, tint, {0, 0, 0}, 0.1f);
      crystal.Add<Spin>().degreesPerSecond = scatter.Range(-20, 20);
    } else {
      Flat(spot, "Rock", "cube", {0, 0, 0}, {s * 1.4f, s * 0.6f, s * 1.2f}, Color::Hex(0x3A3566),
           {scatter.Range(-20, 20), scatter.Range(0, 90), scatter.Range(-20, 20)});
      Flat(spot, "Moss", "cube", {0, s * 0.32f, 0}, {s * 1.2f, s * 0.12f, s * 1.0f}, tint);
    }
    auto& bob = spot.Add<Bob>();
    bob.amplitude = 0.5f;
    bob.speed = scatter.Range(0.6f, 1.2f);
    bob.phase = scatter.Range(0, 6);
  }
  return {root, segment, colours, ground, length};
}

/// A colour gate across the road.
void Gate(Piece& p, float along) {
  Object& gate = Placed(p.root, "ColorGate", along, 0, 0);
  ChasePaint& paint = chase_pieces::Gate(gate, kHalfWidth, p.colours);
  for (float side : {-1.0f, 1.0f}) {
    Part(gate, "Post", "cylinder", {side * (kHalfWidth + 0.35f), 1.9f, 0}, {0.45f, 1.9f, 0.45f}, kFrame);
    Part(gate, "Cap", "sphere", {side * (kHalfWidth + 0.35f), 3.95f, 0}, Vec3{0.7f}, kFrame, {0, 0, 0}, 0.4f);
  }
  Part(gate, "Beam", "cube", {0, 3.75f, 0}, {2 * kHalfWidth + 0.7f, 0.35f, 0.45f}, kFrame);
  Object& panel = Part(gate, "Panel", "cube", {0, 1.85f, 0}, {2 * kHalfWidth, 3.3f, 0.08f}, Color{1, 1, 1},
                       {0, 0, 0}, 0.45f);
  panel.Get<MeshRenderer>()->castShadows = false;
  Breathe(panel);
  Object& glow = Part(gate, "Glow", "cube", {0, 3.52f, -0.25f}, {2 * kHalfWidth, 0.12f, 0.05f},
                      Color{1, 1, 1}, {0, 0, 0}, 0.9f);
  paint.slotMeshes[1] = {panel.Get<MeshRenderer>()->GetHandle<MeshRenderer>(),
                         glow.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
  paint.translucent = {panel.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
}

/// A block worth `points` when smashed.
Object& Block(Piece& p, float along, float lateral, int points = 10, float size = kBlockSize) {
  Object& block = Placed(p.root, "Block", along, lateral, size / 2);
  ChasePaint& paint =
      chase_pieces::Smashable(block, chase_tags::kBlock, ColorChaseCollectableType::Ball, points, Vec3{size});
  Object& body = Part(block, "Body", "cube", {0, 0, 0}, Vec3{size}, Color{1, 1, 1}, {0, 0, 0}, 0.12f);
  Object& cap = Part(block, "Cap", "cube", {0, size * 0.5f, 0}, {size * 0.78f, 0.08f, size * 0.78f},
                     Color{1, 1, 1}, {0, 0, 0}, 0.45f);
  paint.slotMeshes[1] = {body.Get<MeshRenderer>()->GetHandle<MeshRenderer>(),
                         cap.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
  return block;
}

/// A row of three blocks across the road.
std::vector<Handle<Object>> Row(Piece& p, float along) {
  std::vector<Handle<Object>> row;
  for (float lane : kRowLanes) row.push_back(Block(p, along, lane).GetHandle());
  return row;
}

Object& Coin(Piece& p, float along, float lateral) {
  Object& coin = Placed(p.root, "Coin", along, lateral, 0.9f);
  chase_pieces::Coin(coin);
  Object& disc = Part(coin, "Disc", "cylinder", {0, 0, 0}, {0.85f, 0.07f, 0.85f}, kGold, {90, 0, 0}, 0.45f);
  Part(disc, "Face", "cylinder", {0, 0.6f, 0}, {0.62f, 0.4f, 0.62f}, Color::Hex(0xFFE58A), {0, 0, 0}, 0.6f);
  coin.Add<Spin>().degreesPerSecond = 200;
  return coin;
}

void CoinLine(Piece& p, float from, float to, float step, const std::function<float(float)>& lateral) {
  for (float a = from; a <= to; a += step) Coin(p, a, lateral(a));
}

/// An arch over the road, paid when the ball rolls under it.
void Arch(Piece& p, float along, Color color) {
  Object& arch = Placed(p.root, "Arch", along, 0, 0);
  chase_pieces::Arch(arch, kHalfWidth);
  constexpr int kStones = 11;
  for (int i = 0; i < kStones; ++i) {
    const float a = math::kPi * static_cast<float>(i) / static_cast<float>(kStones - 1);
    const float r = kHalfWidth + 0.5f;
    Object& stone =
        Part(arch, "Stone", "cube", {std::cos(a) * r, std::sin(a) * r * 1.05f, 0}, {0.7f, 0.9f, 0.6f},
             i % 2 ? color : kFrame, {0, 0, glm::degrees(a) - 90}, i % 2 ? 0.55f : 0.1f);
    if (i % 2) Breathe(stone).phase = static_cast<float>(i);
  }
}

/// A ball that rolls from side to side across the road, and the stretch around it that pays when the
/// ball leaves it in another colour.
void Roller(Piece& p, float along, Color color) {
  Object& a = Placed(p.root, "PointA", along, -2.6f, kBallRadius);
  Object& b = Placed(p.root, "PointB", along, 2.6f, kBallRadius);
  Object& ball = Placed(p.root, "RunningBall", along, -2.6f, kBallRadius + 0.1f);
  ball.SetTag(chase_tags::kPickup);
  auto& pickup = ball.Add<ColorChaseCollectable>();
  pickup.collectable = ColorChaseCollectableType::RunningBall;
  pickup.Points = 15;
  auto& sphere = ball.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 0.65f;
  auto& paint = ball.Add<ChasePaint>();
  paint.slots = {kFrame, color};
  Object& core = Part(ball, "Core", "sphere", {0, 0, 0}, Vec3{1.3f}, color, {0, 0, 0}, 0.35f);
  Part(core, "Band", "cylinder", {0, 0, 0}, {1.04f, 0.1f, 1.04f}, kFrame, {0, 0, 90});
  paint.slotMeshes[1] = {core.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
  auto& mover = ball.Add<PingPongMotionController>();
  mover.pointA = a.GetHandle();
  mover.pointB = b.GetHandle();
  mover.speed = 4;
  Object& region = Placed(p.root, "RollerRegion", along, 0, 0);
  region.SetTag(chase_tags::kPickup);
  auto& zone = region.Add<ColorChaseCollectable>();
  zone.collectable = ColorChaseCollectableType::RunningBallRegion;
  zone.Points = 15;
  zone.RunningBall = ball.GetHandle();
  auto& box = region.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {2 * kHalfWidth, 3, 12};
  box.SetCenter({0, 1.5f, 0});
  // The stretch is marked on the road in the rolling ball's colour.
  for (float side : {-1.0f, 1.0f})
    Part(region, "Mark", "cube", {side * (kHalfWidth - 0.3f), 0.02f, 0}, {0.25f, 0.04f, 12}, color, {0, 0, 0},
         0.5f);
}

void RegisterPieces(Engine& engine) {
  auto straight = [&](const char* name, float length, CoreChaseSegmentType type, std::uint32_t seed,
                      std::function<void(Piece&)> fill) {
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Piece p = BeginPiece(o, length, false, type, seed);
      p.segment.SetStraight(length);
      fill(p);
    });
  };
  auto bend = [&](const char* name, float radius, float degrees, float after, CoreChaseSegmentType type,
                  std::uint32_t seed, std::function<void(Piece&)> fill) {
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Piece p = BeginPiece(o, chase_pieces::TurnLength(radius, degrees, after), true, type, seed);
      p.segment.SetTurn(radius, degrees, after);
      fill(p);
    });
  };
  // The first piece: a gate at once, coins to the one row, painted after the single pattern.
  straight("ChaseStart", 120, CoreChaseSegmentType::Single, 1, [](Piece& p) {
    Gate(p, 14);
    CoinLine(p, 30, 52, 5.5f, [](float) { return 0.0f; });
    p.colours.RowOne = {Block(p, 80, -1.55f, 10, 1.2f).GetHandle(),
                        Block(p, 80, 1.55f, 10, 1.2f).GetHandle()};
  });
  // Three rows, each holding the three colours of the piece in its own order.
  // Rows lie 60 apart: at full speed that leaves well over two seconds to cross the road at 0.2 g.
  straight("ChaseRandom", 210, CoreChaseSegmentType::Random, 2, [](Piece& p) {
    Gate(p, 10);
    p.colours.RowOne = Row(p, 60);
    p.colours.RowTwo = Row(p, 120);
    p.colours.RowThree = Row(p, 180);
    CoinLine(p, 78, 102, 6, [](float a) { return 1.6f * std::sin(a * 0.2f); });
  });
  bend("ChaseRandomBend", 160, 32, 100, CoreChaseSegmentType::Random, 3, [](Piece& p) {
    Gate(p, 10);
    p.colours.RowOne = Row(p, 60);
    p.colours.RowTwo = Row(p, 120);
    p.colours.RowThree = Row(p, 180);
  });
  // Three lanes of blocks, one colour each: the gate's colour is the left or the right lane.
  auto lanes = [](Piece& p, float from, int count, float spacing) {
    for (int i = 0; i < count; ++i) {
      const float along = from + spacing * static_cast<float>(i);
      p.colours.RowOne.push_back(Block(p, along, kRowLanes[0], 10).GetHandle());
      p.colours.RowTwo.push_back(Block(p, along, kRowLanes[1], 10).GetHandle());
      p.colours.RowThree.push_back(Block(p, along, kRowLanes[2], 10).GetHandle());
    }
  };
  straight("ChaseLiner", 170, CoreChaseSegmentType::Liner, 4, [lanes](Piece& p) {
    Gate(p, 10);
    lanes(p, 62, 6, 14);
  });
  bend("ChaseLinerBend", 170, -28, 60, CoreChaseSegmentType::Liner, 5, [lanes](Piece& p) {
    Gate(p, 10);
    lanes(p, 62, 5, 15);
  });
  // One row with a gap in the middle, and coins through the gap.
  straight("ChaseSingle", 110, CoreChaseSegmentType::Single, 6, [](Piece& p) {
    p.colours.RowOne = {Block(p, 62, -1.55f, 10, 1.2f).GetHandle(),
                        Block(p, 62, 1.55f, 10, 1.2f).GetHandle()};
    CoinLine(p, 20, 100, 6, [](float a) { return a < 45 ? 1.5f * std::sin(a * 0.15f) : 0.0f; });
  });
  bend("ChaseArches", 150, -30, 45, CoreChaseSegmentType::Single, 7, [](Piece& p) {
    Arch(p, 25, kBallColors[1]);
    Arch(p, 62, kBallColors[3]);
    Arch(p, 99, kBallColors[0]);
    CoinLine(p, 30, 120, 6, [](float a) { return 1.7f * std::sin(a * 0.09f); });
  });
  straight("ChaseRoller", 120, CoreChaseSegmentType::Single, 8, [](Piece& p) {
    Roller(p, 55, kBallColors[4]);
    CoinLine(p, 80, 110, 6, [](float) { return 0.0f; });
  });
}

// ---- Effects ----------------------------------------------------------------------------------------------

// A smash's burst: the kit's one-shot, longer-lived, with room for more and less drag. It takes the
// block's colour as it plays.
void BuildExplosion(Object& root) {
  chase_pieces::Explosion(root, {{"Chunks", 14, {3, 6.5f}, {0.18f, 0.4f}, {0.6f, 1.0f}, 1.6f},
                                 {"Sparks", 26, {3, 8}, {0.1f, 0.24f}, {0.3f, 0.6f}, 0.3f},
                                 540,
                                 1.2f,
                                 0.4f});
}

// ---- Environment ------------------------------------------------------------------------------------------

void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  auto& asset = root.Add<ColorChaseAssetController>();
  root.Add<ColorChaseCommonController>();

  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  generator.levels = {parts::Level(kBundle, "Start", {"ChaseStart"}, TrackOrder::Fixed, 1),
                      parts::Level(kBundle, "Chase",
                                   {"ChaseRandom", "ChaseSingle", "ChaseLiner", "ChaseArches",
                                    "ChaseRandomBend", "ChaseRoller", "ChaseLinerBend"},
                                   TrackOrder::Random, 0)};
  generator.loopLevels = false;
  generator.lookAhead = 230;
  generator.keepBehind = 30;

  // The ball: a glowing core in its colour with a white cross of bands that shows it rolling.
  Object& ballObject = scene.Create("Ball", &root);
  auto& follower = ballObject.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 2;
  follower.heightOffset = kBallRadius;
  follower.followSpeed = 0;
  auto& body = ballObject.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& sphere = ballObject.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = kBallRadius;
  auto& paint = ballObject.Add<ChasePaint>();
  paint.slots = {kFrame, Color{1, 1, 1}};
  Object& shell =
      Part(ballObject, "Shell", "sphere", {0, 0, 0}, Vec3{2 * kBallRadius}, Color{1, 1, 1}, {0, 0, 0}, 0.3f);
  Object& bandA =
      Part(shell, "BandA", "cylinder", {0, 0, 0}, {1.03f, 0.16f, 1.03f}, kFrame, {90, 0, 0}, 0.2f);
  Object& bandB = Part(shell, "BandB", "cylinder", {0, 0, 0}, {1.03f, 0.16f, 1.03f}, kFrame, {0, 0, 0}, 0.2f);
  Object& cap = Part(shell, "Gloss", "sphere", {0.18f, 0.22f, -0.2f}, Vec3{0.32f}, Color{1, 1, 1, 0.85f},
                     {0, 0, 0}, 0.8f);
  cap.Get<MeshRenderer>()->castShadows = false;
  paint.slotMeshes[0] = {bandA.Get<MeshRenderer>()->GetHandle<MeshRenderer>(),
                         bandB.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
  paint.slotMeshes[1] = {shell.Get<MeshRenderer>()->GetHandle<MeshRenderer>()};
  // A ribbon behind it in its colour, under the stream of glow.
  auto& ribbon = ballObject.Add<TrailRenderer>();
  ribbon.time = 0.35f;
  ribbon.startWidth = 0.8f;
  ribbon.endWidth = 0.05f;
  ribbon.startColor = Color{1, 1, 1, 0.6f};
  ribbon.endColor = Color{1, 1, 1, 0};
  auto& ball = ballObject.Add<ColorChasePlayerController>();
  ball._laneRunner = &follower;
  ball.collider = &sphere;
  ball._playerMeshRenderer = paint.GetHandle<ChasePaint>();

  // Its blob shadow on the road.
  Object& shadow =
      Part(root, "BlobShadow", "cylinder", {0, 0, 0}, {1.3f, 0.01f, 1.3f}, Color::Hex(0x0A0820, 0.55f));
  shadow.Get<MeshRenderer>()->castShadows = false;
  shadow.SetActive(false);
  auto& blob = ballObject.Add<ColorChaseBallShadowController>();
  blob.BlobShadowGO = shadow.GetHandle();
  blob.BallRenderer = shell.Get<MeshRenderer>()->GetHandle<MeshRenderer>();

  // Its trail: a stream of glow behind it and sparks thrown off.
  Object& trail = scene.Create("Trail", &root);
  auto stream = [&](const char* name, float rate, MinMax size, MinMax life, MinMax speed, bool additive) {
    Object& o = scene.Create(name, &trail);
    auto& e = o.Add<ParticleEmitter>();
    e.rateOverTime = rate;
    e.startSize = size;
    e.startLifetime = life;
    e.startSpeed = speed;
    e.space = SimulationSpace::World;
    e.shape = EmitterShape::Sphere;
    e.radius = 0.3f;
    e.additive = additive;
    e.maxParticles = 80;
    e.startColor = Color{1, 1, 1};
    return e.GetHandle<ParticleEmitter>();
  };
  ball.TrailParticleSystems = {stream("Glow", 70, {0.35f, 0.6f}, {0.25f, 0.4f}, {0.1f, 0.4f}, false),
                               stream("Sparkle", 30, {0.08f, 0.16f}, {0.3f, 0.6f}, {0.8f, 2.0f}, true)};
  ball.TrailObject = trail.GetHandle();

  // The far scenery: mountains in a ring on the horizon and a low sun.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>().height = -26;
  Scatter far(99);
  for (int i = 0; i < 26; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 26 + far.Range(-0.08f, 0.08f);
    const float r = far.Range(230, 300);
    const float h = far.Range(40, 110);
    Part(backdrop, "Mountain", "cone", {std::sin(a) * r, h * 0.5f, std::cos(a) * r},
         {far.Range(60, 110), h, 70}, i % 2 ? Color::Hex(0x2A1F55) : Color::Hex(0x34286A),
         {0, glm::degrees(a), 0})
        .Get<MeshRenderer>()
        ->castShadows = false;
  }
  Part(backdrop, "Sun", "sphere", {60, 80, 320}, Vec3{70}, Color::Hex(0xFFD7A0), {0, 0, 0}, 1)
      .Get<MeshRenderer>()
      ->castShadows = false;

  asset.LevelGenerator = generator.GetHandle<TrackGenerator>();
  asset.ColorChasePlayerController = ball.GetHandle<ColorChasePlayerController>();
}

}  // namespace

void BuildCoreChaseScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 6, -8}, {10, 0, 0}, 76, 600,
                                   {kSkyTop, kSkyHorizon, kSkyHorizon, 70, 330});
  Object& cameraObject = camera.GetObject();
  cameraObject.Add<ChaseSky>();
  auto& follow = cameraObject.Add<CoreChaseCamera>();
  parts::Sun(scene, {50, -25, 0}, 1.1f, 0.55f, Color::Hex(0xFFF1DE));

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<CoreChaseHudController, FillTwistGauge>(
      scene, "CoreChaseHud", "ColorChaseGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<ColorChaseGameController>();
  game.hud = &hud;
  game.run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create("CoreChaseScene").Add<ColorChaseGameSceneController>();
  controller.hudoController = &hud;
  controller.gameController = &game;
  controller.twistIndicator = &gauge.Indicator();
  controller.camera = &follow;
}

void RegisterCoreChaseGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kBundle, ColorChaseGameSceneController::environmentNames, BuildEnvironment);
  engine.RegisterTemplate(kBundle, "ColorChaseExplosion", BuildExplosion);
  RegisterPieces(engine);
  RegisterColorChaseScreens(engine);
  GameEntry entry;
  entry.id = 5;
  entry.enumName = "CoreChase";
  entry.title = "ZOVEV OVAVA";
  entry.scene = "CoreChaseScene";
  entry.portrait = true;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildCoreChaseScene;
  entry.instructions =
      "Tilt the board left and right to steer the ball; tilt it forward to roll faster.\nRoll through a gate "
      "to take its colour and smash the blocks of your colour; another colour stops you: twist left and "
      "right to roll on.";
  entry.player = [] { return std::make_unique<CoreChasePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
