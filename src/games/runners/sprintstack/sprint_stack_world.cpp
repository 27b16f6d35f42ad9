// The sprint stack world: a boardwalk over a sunset lagoon, its track pieces and end zone, the runner
// with the trolley, the scene and the game's entry.

#include "core/audio.h"
#include "engine/animation/animator.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/runners/sprintstack/sprint_stack.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Flat;
using parts::Part;
using parts::Placed;
using parts::Spin;
using parts::TriggerBox;

/// This world's scenery sequence.
struct Scatter : parts::Scatter {
  // Fixes the base's second argument for this world, so callers here choose only a seed.
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 7) {}
};

// Templates are registered under this bundle and the levels in BuildEnvironment look their pieces
// up in it, so both sides have to keep using this one constant.
constexpr const char* kBundle = ColorStackSceneController::kEnvironmentBundle;
constexpr float kHalfWidth = 2.3f;  // the boardwalk's half width; the runner keeps within ±1.7
// An upper limit rather than the exact size: Boardwalk rounds the tile count up and shrinks the
// tiles to fit. A 70 long piece gives 70 / 6 = 11.67, so 12 tiles of 5.83.
constexpr float kTileLength = 6;
// SprintStackPlayer::Play holds its aim to 0.5 on a side without road, which leaves 0.2 to this
// edge; the two numbers belong together.
constexpr float kNarrow = 0.7f;  // the half width of the strip that stays where the road narrows

constexpr Color kPlankA = Color::Hex(0xE9C48F);
constexpr Color kPlankB = Color::Hex(0xD8AE76);
constexpr Color kPlankEdge = Color::Hex(0x9A6A3E);
constexpr Color kPost = Color::Hex(0x6B4428);
constexpr Color kRope = Color::Hex(0xF6E7C8);
constexpr Color kSea = Color::Hex(0x1C8C9A);
constexpr Color kSeaDeep = Color::Hex(0x0F5E74);
constexpr Color kSkyTop = Color::Hex(0x3B5AA8);
constexpr Color kSkyHorizon = Color::Hex(0xFFB27A);
constexpr Color kWhite = Color::Hex(0xFFF8EE);
constexpr Color kGold = Color::Hex(0xFFCE3A);
constexpr Color kSkin = Color::Hex(0xC98A5E);
constexpr Color kShirt = Color::Hex(0xFF6F59);
constexpr Color kShorts = Color::Hex(0x2F4B7C);
constexpr Color kHair = Color::Hex(0x3B2516);
constexpr Color kMetal = Color::Hex(0xD9DEE8);

// The result of Get is dereferenced unchecked, so pass only objects that carry a MeshRenderer,
// such as the ones Part returns here.
Handle<MeshRenderer> RendererOf(Object& o) { return o.Get<MeshRenderer>()->GetHandle<MeshRenderer>(); }

/// Waves: the sea's bands rise and fall a little.
class Swell : public Copyable<Swell> {
 public:
  float amplitude = 0.08f, speed = 1.2f, phase = 0, base = 0;
  // Takes the resting height from wherever the object was placed, so a value written to `base`
  // beforehand is lost and the position has to be set before Start runs.
  void Start() override { base = GetTransform().LocalPosition().y; }
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    // The height is worked out afresh from `base` each frame instead of being added to, so it
    // can't drift. A wave placed at -0.78 moves between -0.86 and -0.70, and at its lowest it dips
    // under the sea's surface at -0.8.
    p.y = base + amplitude * std::sin(static_cast<float>(GetEngine().Time()) * speed + phase);
    GetTransform().SetLocalPosition(p);
  }
};

// ---- Track pieces -----------------------------------------------------------------------------------------

struct Piece {
  // A short-lived bundle for the building functions. It owns nothing: the references point at the
  // root object and components on it, so a Piece must not outlive the build of that object.
  Object& root;
  TrackSegment& segment;
  ColorStackTrackSegnmentController& colours;
  float length;
};

/// Which strips of the boardwalk stand at a distance along the piece: left, centre, right.
using Strips = std::function<std::array<bool, 3>(float along)>;

std::array<bool, 3> AllStrips(float) { return {true, true, true}; }

// Lays the walk tile by tile and then scatters scenery beside it. The planks' top lies at height
// 0, which the heights of gates, triggers and floors in this file count from. The seed affects the
// scenery alone.
void Boardwalk(Piece& p, const Strips& strips, std::uint32_t seed) {
  // At least one tile, so that a very short piece doesn't divide by zero on the next line.
  const int tiles = std::max(1, static_cast<int>(std::ceil(p.length / kTileLength)));
  const float tile = p.length / static_cast<float>(tiles);
  // Strip s runs from edges[s] to edges[s + 1], which makes the strips 1.6, 1.4 and 1.6 wide.
  const float edges[4] = {-kHalfWidth, -kNarrow, kNarrow, kHalfWidth};
  for (int i = 0; i < tiles; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) * tile;
    // The strips are asked for once, at the tile's middle, so a cut snaps to whole tiles. In
    // StackNarrowLeft the tiles are 110 / 19 = 5.79 long; the third has its middle at 14.47, below
    // the limit of 16, and keeps its right strip, while the fourth at 20.26 loses it. The road
    // therefore ends at 17.37, not at 16.
    const auto has = strips(along);
    Object& slab = Placed(p.root, "Boardwalk", along, 0, 0);
    // Planks across the walk in two shades, one plank over each run of strips that stand side by side.
    constexpr int kPlanks = 5;
    // The odd number of planks together with (i + k) keeps the two shades alternating across tile
    // borders: the last plank of tile i has parity i + 4 and the first of the next has i + 1. With
    // an even number, two planks of one shade would meet there.
    for (int k = 0; k < kPlanks; ++k) {
      const float z = -tile / 2 + (static_cast<float>(k) + 0.5f) * tile / kPlanks;
      for (int s = 0; s < 3;) {
        if (!has[static_cast<std::size_t>(s)]) {
          ++s;
          continue;
        }
        // Finds the last strip e of the run that starts at s. With left and centre standing, s = 0
        // and e = 1, so a single plank spans -2.3 to 0.7: its centre is -0.8 and its width 2.96
        // after the 0.04 gap.
        int e = s;
        while (e + 1 < 3 && has[static_cast<std::size_t>(e + 1)]) ++e;
        const float from = edges[s], to = edges[e + 1];
        Flat(slab, "Plank", "cube", {0.5f * (from + to), -0.1f, z},
             {to - from - 0.04f, 0.2f, tile / kPlanks - 0.08f}, (i + k) % 2 ? kPlankA : kPlankB);
        // Jumps past the whole run; stepping by one would lay a second plank over strips already
        // covered.
        s = e + 1;
      }
    }
    for (int s = 0; s < 3; ++s) {
      if (!has[static_cast<std::size_t>(s)]) continue;
      const float from = edges[s], to = edges[s + 1];
      // Beams go strip by strip and are 0.02 longer than the tile, so that neighbouring beams
      // overlap and show no seam. Their top at -0.2 meets the planks' underside.
      Flat(slab, "Beam", "cube", {0.5f * (from + to), -0.3f, 0}, {to - from, 0.2f, tile + 0.02f}, kPlankEdge);
    }
    // Posts into the water and rope rails at the walk's outer edges.
    for (int side = 0; side < 2; ++side) {
      // Side 0 looks at strip 0 and side 1 at strip 2. The centre strip gets no rail of its own,
      // so where only the middle stands there is no rope at all.
      const bool standing = has[side == 0 ? 0 : 2];
      const float x = side == 0 ? -kHalfWidth : kHalfWidth;
      if (standing) {
        if (i % 2 == 0) {
          Flat(slab, "Post", "cylinder", {x, -0.4f, 0}, {0.3f, 1.6f, 0.3f}, kPost);
          Part(slab, "Bollard", "cylinder", {x, 0.35f, 0}, {0.22f, 0.35f, 0.22f}, kPost);
        }
        Flat(slab, "Rope", "cube", {x, 0.55f, 0}, {0.06f, 0.06f, tile}, kRope);
      }
    }
    // Where a strip is gone, its posts stand broken in the water.
    if (!has[0] || !has[2])
      for (int side = 0; side < 2; ++side)
        if (!has[side == 0 ? 0 : 2] && i % 2 == 1)
          Flat(slab, "Stump", "cylinder", {side == 0 ? -1.5f : 1.5f, -0.55f, 0}, {0.28f, 0.4f, 0.28f}, kPost);
  }
  // Scenery on both sides: buoys, rocks with gulls, beach huts on stilts.
  Scatter scatter(seed);
  // Every choice below, the step to the next spot included, draws from the same sequence. Adding,
  // removing or reordering a draw changes all the scenery after it in the piece.
  for (float along = 6; along < p.length; along += scatter.Range(14, 24)) {
    const float side = scatter.Next() < 0.5f ? -1.0f : 1.0f;
    // One draw picks the kind: below 0.4 a buoy, from there to 0.75 rocks with a gull, above that
    // a hut. A draw of 0.5 gives rocks.
    const float r = scatter.Next();
    // Six units is the nearest a spot comes to the centre line. The widest hut part, its 3.2 wide
    // roof, then still ends at 4.4, clear of the walk's edge at 2.3.
    Object& spot = Placed(p.root, "Scenery", along, side * scatter.Range(6, 16), 0);
    if (r < 0.4f) {
      Object& buoy = Flat(spot, "Buoy", "sphere", {0, -0.35f, 0}, {0.9f, 0.9f, 0.9f},
                          scatter.Next() < 0.5f ? Color::Hex(0xFF5A4E) : Color::Hex(0xFFD447));
      Flat(buoy, "Band", "cylinder", {0, 0.1f, 0}, {1.02f, 0.18f, 1.02f}, kWhite);
      Flat(buoy, "Mast", "cylinder", {0, 0.8f, 0}, {0.08f, 0.5f, 0.08f}, kWhite);
      Flat(buoy, "Lamp", "sphere", {0, 1.35f, 0}, Vec3{0.22f}, Color::Hex(0xFFF0A0), {0, 0, 0}, 0.9f);
      auto& bob = spot.Add<Bob>();
      bob.amplitude = 0.12f;
      bob.speed = scatter.Range(1.2f, 2);
      // Differing phases and speeds keep neighbouring buoys from bobbing in step.
      bob.phase = scatter.Range(0, 6);
    } else if (r < 0.75f) {
      const float s = scatter.Range(1.2f, 2.6f);
      Flat(spot, "Rock", "sphere", {0, -0.3f, 0}, {s * 1.6f, s * 0.8f, s * 1.3f}, Color::Hex(0x6E6A72));
      Flat(spot, "Rock", "sphere", {s * 0.6f, -0.4f, 0.3f}, {s, s * 0.5f, s * 0.8f}, Color::Hex(0x85808A));
      Flat(spot, "Gull", "sphere", {0, s * 0.4f, 0}, {0.3f, 0.25f, 0.45f}, kWhite);
    } else {
      Object& hut = Flat(spot, "Hut", "cube", {0, 1.6f, 0}, {2.4f, 1.8f, 2.2f},
                         scatter.Next() < 0.5f ? Color::Hex(0x7FD6C2) : Color::Hex(0xF7A3B5));
      Flat(spot, "Roof", "cone", {0, 3.0f, 0}, {3.2f, 1.2f, 3.0f}, Color::Hex(0xB5553C));
      // The factor -side turns the door towards the walk from either side. The hut's wall is at
      // 1.2, so 1.21 lets the door stand just proud of it and not flicker in the same plane.
      Flat(spot, "Door", "cube", {side * -1.21f, 1.4f, 0}, {0.05f, 1.0f, 0.7f}, Color::Hex(0x4A2E1C));
      for (float sx : {-0.9f, 0.9f})
        for (float sz : {-0.8f, 0.8f})
          Flat(spot, "Stilt", "cylinder", {sx, 0, sz}, {0.2f, 0.8f, 0.2f}, kPost);
      (void)hut;
    }
  }
}

// The common start of every track piece, the end zone included. It adds the segment and the colour
// controller and lays the walk; the caller then fills in gates, rows and coins through the
// returned Piece.
Piece BeginPiece(Object& root, float length, std::uint32_t seed, const Strips& strips = AllStrips) {
  auto& segment = root.Add<TrackSegment>();
  segment.SetStraight(length);
  auto& colours = root.Add<ColorStackTrackSegnmentController>();
  // The loop index is cast to StackColor and also used as the array index, so BonusMaterial[c]
  // belongs to the colour with value c. The enum's first four values have to stay 0 to 3.
  for (int c = 0; c < 4; ++c) {
    const Color drawn = StackDrawColor(static_cast<StackColor>(c));
    // Each entry pairs the drawn colour with the same colour at 45 % brightness and full alpha.
    colours.BonusMaterial[static_cast<std::size_t>(c)] = {
        drawn, Color{drawn.r * 0.45f, drawn.g * 0.45f, drawn.b * 0.45f, 1}};
  }
  Piece p{root, segment, colours, length};
  Boardwalk(p, strips, seed);
  return p;
}

/// Bends a piece's centre line sideways by `shift` over its length and back to +z at its exit, so that
/// the track keeps running forward.
void Weave(Piece& p, float shift) {
  // Overwrites the straight line that BeginPiece has set, so it has to run after it. With a shift
  // of 7 over 120 units, the points are (0, 0, 0), (3.5, 0, 60) and (7, 0, 120), and the piece
  // ends 7 to the side of where it began.
  const float L = p.length;
  p.segment.points = {Vec3(0), Vec3(shift * 0.5f, 0, L * 0.5f), Vec3(shift, 0, L)};
  p.segment.directions = {Vec3(0, 0, 1), Vec3(0), Vec3(0, 0, 1)};
  p.segment.exitDirection = Vec3(0, 0, 1);
}

/// A colour gate across the walk.
void Gate(Piece& p, float along) {
  Object& gate = Placed(p.root, "ColorGate", along, 0, 0);
  gate.SetTag(stack_tags::kGate);
  auto& shift = gate.Add<ColorShiftObjectController>();
  // The trigger is 5.6 wide and so reaches ±2.8, while the runner keeps within ±1.7: she can't
  // slip round the gate.
  TriggerBox(gate, {2 * kHalfWidth + 1, 3.5f, 0.8f}, {0, 1.75f, 0});
  for (float side : {-1.0f, 1.0f}) {
    Part(gate, "Pole", "cylinder", {side * (kHalfWidth + 0.3f), 1.6f, 0}, {0.32f, 1.6f, 0.32f}, kWhite);
    Part(gate, "Float", "sphere", {side * (kHalfWidth + 0.3f), 3.35f, 0}, Vec3{0.6f}, kWhite, {0, 0, 0},
         0.3f);
  }
  Object& curtain = Part(gate, "Curtain", "cube", {0, 1.55f, 0}, {2 * kHalfWidth + 0.2f, 3.0f, 0.06f},
                         Color{1, 1, 1, 0.45f}, {0, 0, 0}, 0.5f);
  // The curtain is a see-through sheet; a shadow from it would fall on the planks as if it were
  // solid.
  curtain.Get<MeshRenderer>()->castShadows = false;
  Object& beam = Part(gate, "Banner", "cube", {0, 3.25f, 0}, {2 * kHalfWidth + 0.6f, 0.4f, 0.2f},
                      Color{1, 1, 1}, {0, 0, 0}, 0.7f);
  // Only the curtain and the banner are handed to the controller. The poles and floats stay out of
  // its reach and keep their white.
  shift._renderers = {RendererOf(curtain), RendererOf(beam)};
  auto& burst = gate.Add<ParticleEmitter>();
  burst.looping = false;
  // The burst doesn't start by itself. It waits until something plays it through the `Particle`
  // handle set below, and then gives its 40 particles once, since looping is off and the steady
  // rate is 0.
  burst.playOnAwake = false;
  burst.rateOverTime = 0;
  burst.bursts = {Burst{0, 40}};
  burst.duration = 0.6f;
  burst.startSpeed = {2, 6};
  burst.startSize = {0.12f, 0.3f};
  burst.startLifetime = {0.5f, 0.9f};
  burst.gravityModifier = 0.6f;
  burst.space = SimulationSpace::World;
  burst.shape = EmitterShape::Box;
  burst.boxSize = {2 * kHalfWidth, 2.5f, 0.2f};
  burst.additive = true;
  burst.maxParticles = 60;
  shift.Particle = burst.GetHandle<ParticleEmitter>();
  // The piece holds a single gate handle: a second Gate call on the same piece would replace the
  // first. Pieces without a gate, such as StackBonus and the end zone, leave it unset.
  p.colours.ColorShiftObject = shift.GetHandle<ColorShiftObjectController>();
}

/// One stack on the track: a chunky tile floating over the planks.
Object& Stack(Object& row, float along, float lateral) {
  Object& stack = Placed(row, "Stack", along, lateral, 0.35f);
  // StacksAhead skips objects without this tag, so the automatic player sees a stack only because
  // of it.
  stack.SetTag(stack_tags::kStack);
  auto& object = stack.Add<ColorStackObject>();
  // The runner's trigger is 0.8 wide and this one 0.5, so the two overlap once the sideways
  // distance is below 0.4 + 0.25 = 0.65. Lanes 1.2 apart can therefore both be touched from
  // halfway between them, at 0.6.
  TriggerBox(stack, {0.5f, 1.2f, 0.5f}, {0, 0.3f, 0});
  Object& tile = Part(stack, "Tile", "cube", {0, 0, 0}, {0.7f, 0.26f, 0.7f}, kWhite, {0, 0, 0}, 0.25f);
  Part(tile, "Stripe", "cube", {0, 0.52f, 0}, {0.7f, 0.06f, 0.7f}, kWhite, {0, 0, 0}, 0.4f);
  // Only the tile's renderer is handed over, so the stripe on top keeps its own white.
  object._renderer = RendererOf(tile);
  return stack;
}

/// A row: a line of stacks in one lane, all of one colour.
void Row(Piece& p, float lateral, float from, int count, float step = 3.2f, float drift = 0) {
  // The stacks hang under one object of their own, which lets the colour controller deal with the
  // line as a unit through StackRow. The order of Row calls in a piece is the order of its entries
  // there.
  Object& row = p.root.GetScene().Create("StackRow", &p.root);
  for (int i = 0; i < count; ++i)
    Stack(row, from + step * static_cast<float>(i), lateral + drift * static_cast<float>(i));
  p.colours.StackRow.push_back(row.GetHandle());
}

Object& Coin(Piece& p, float along, float lateral) {
  Object& coin = Placed(p.root, "Coin", along, lateral, 0.9f);
  coin.SetTag(stack_tags::kCoin);
  auto& object = coin.Add<ColorStackCoinObject>();
  // The coin keeps a handle to its trigger, so the component can reach it without a search.
  object._collider = TriggerBox(coin, {0.8f, 1.4f, 0.8f}, {0, 0, 0}).GetHandle<Collider>();
  // Turned by 90 degrees about x so that the flat face looks along the track, towards the runner.
  // The spin sits on the parent coin, so disc and star turn together.
  Object& disc = Part(coin, "Disc", "cylinder", {0, 0, 0}, {0.7f, 0.08f, 0.7f}, kGold, {90, 0, 0}, 0.5f);
  Part(disc, "Star", "cylinder", {0, 0.6f, 0}, {0.45f, 0.4f, 0.45f}, Color::Hex(0xFFF1A8), {0, 0, 0}, 0.7f);
  coin.Add<Spin>().degreesPerSecond = 220;
  return coin;
}

// The end is included: 52 to 64 in steps of 4 gives coins at 52, 56, 60 and 64. The step has to be
// above zero or the loop doesn't end. `lateral` receives the distance along the piece, not the
// coin's number.
void CoinLine(Piece& p, float from, float to, float step, const std::function<float(float)>& lateral) {
  for (float a = from; a <= to; a += step) Coin(p, a, lateral(a));
}

/// A selector across the walk: the road's width from here on.
void Selector(Piece& p, float along, StackTrack track) {
  Object& o = Placed(p.root, "TrackSelector", along, 0, 0);
  o.SetTag(stack_tags::kSelector);
  // The trigger below spans 6.6 units, wider than the walk, so the new road width takes hold
  // whichever lane she is in.
  o.Add<ColorStackTrackSelector>().AvalilableTrack = track;
  TriggerBox(o, {2 * kHalfWidth + 2, 3, 0.6f}, {0, 1.5f, 0});
  // The full width loses no side, so there is nothing to warn of.
  if (track == StackTrack::AllTrack) return;
  // A warning sign on each side that loses its road.
  for (float side : {-1.0f, 1.0f}) {
    if ((side < 0 && !NoRoadLeft(track)) || (side > 0 && !NoRoadRight(track))) continue;
    // The sign stands 2 units before the selector and on the very strip that is about to end: for
    // a selector at 14 that is 12, where the planks are still whole.
    Object& sign = Placed(p.root, "Warning", along - 2, side * 1.5f, 0);
    Part(sign, "Pole", "cylinder", {0, 0.6f, 0}, {0.08f, 0.6f, 0.08f}, kWhite);
    Part(sign, "Board", "cube", {0, 1.35f, 0}, {0.7f, 0.7f, 0.06f}, Color::Hex(0xFF8A1F), {0, 0, 45}, 0.3f);
    // Set 0.05 towards the approaching runner, just in front of the board, whose face lies at
    // 0.03.
    look::Words(sign, "Mark", {0, 1.35f, -0.05f}, "!", 0.45f, kWhite, 60);
  }
}

// Takes 0, 1 or 2 for left, centre and right. The index isn't checked, so any other value reads
// outside the table.
float Lanes(int i) {
  static constexpr float lanes[3] = {-1.2f, 0, 1.2f};
  return lanes[i];
}

// Registers a builder for each ordinary piece. Registering alone doesn't put a piece on the track:
// its name also has to stand in a level in BuildEnvironment, spelled the same.
void RegisterPieces(Engine& engine) {
  auto piece = [&](const char* name, float length, std::uint32_t seed, std::function<void(Piece&)> fill,
                   Strips strips = AllStrips) {
    // Captures by value, because the engine keeps the builder while `length`, `seed`, `fill` and
    // `strips` are gone once the registration returns.
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Piece p = BeginPiece(o, length, seed, strips);
      fill(p);
    });
  };
  // The start: a gate at once and one easy row.
  piece("StackStart", 70, 1, [](Piece& p) {
    // The runner starts at distance 3, so this gate lies 9 units ahead of her and comes before the
    // first stack at 26. The row's last stack is at 26 + 6 * 3.2 = 45.2, clear of the coins.
    Gate(p, 12);
    Row(p, 0, 26, 7);
    CoinLine(p, 52, 64, 4, [](float) { return 0.0f; });
  });
  // Three lanes of rows: the gate's colour is among them.
  piece("StackLanes", 110, 2, [](Piece& p) {
    Gate(p, 8);
    // The two outer rows run from 24 to 40, the centre one from 52 to 68 and the last pair from 78
    // to 94. The gaps between them leave room to change lanes, and the coins lie in the first.
    Row(p, Lanes(0), 24, 6);
    Row(p, Lanes(2), 24, 6);
    Row(p, Lanes(1), 52, 6);
    Row(p, Lanes(0), 78, 6);
    Row(p, Lanes(2), 78, 6);
    CoinLine(p, 44, 50, 3, [](float) { return 0.0f; });
  });
  // The walk weaves to the side and back; rows drift across it.
  piece("StackWeave", 120, 3, [](Piece& p) {
    Weave(p, 7);
    Gate(p, 8);
    // The seven stacks drift from -1.3 to -1.3 + 6 * 0.35 = 0.8 while the next row mirrors them,
    // so the two lines cross between the fourth and fifth stack.
    Row(p, -1.3f, 24, 7, 3.2f, 0.35f);
    Row(p, 1.3f, 24, 7, 3.2f, -0.35f);
    Row(p, Lanes(1), 62, 6);
    Row(p, Lanes(0), 90, 6);
    Row(p, Lanes(2), 90, 6);
    CoinLine(p, 80, 86, 3, [](float) { return 0.0f; });
  });
  // A bonus run: four glowing-edged rows side by side, each of its own colour, no gate.
  piece("StackBonus", 100, 4, [](Piece& p) {
    p.colours.IsBonusTrack = true;
    // Rows 1.1 apart fill the walk: the outermost boxes end at 1.9, inside the edge at 2.3. Twelve
    // stacks at 3.4 reach from 22 to 59.4, and the coins begin after them at 70.
    for (float lane : {-1.65f, -0.55f, 0.55f, 1.65f}) Row(p, lane, 22, 12, 3.4f);
    CoinLine(p, 70, 90, 4, [](float a) { return 1.5f * std::sin(a * 0.3f); });
  });
  // The walk narrows to its left side: stacks on the left, water on the right.
  piece(
      "StackNarrowLeft", 110, 5,
      [](Piece& p) {
        Gate(p, 6);
        Selector(p, 14, StackTrack::LaneLeft);
        // While the right strip is gone, stacks and coins keep to the left lane and the centre.
        // The right lane is used again only from 98, after the second selector.
        Row(p, -1.2f, 24, 6);
        Row(p, 0, 50, 5);
        CoinLine(p, 70, 84, 3.5f, [](float) { return -1.2f; });
        Selector(p, 92, StackTrack::AllTrack);
        Row(p, 1.2f, 98, 3);
      },
      [](float a) {
        // Right strip only: it stands before 16 and again after 90. The limits are compared with
        // tile middles, so the visible edge falls on the nearest tile border, and they have to be
        // moved together with the selectors at 14 and 92.
        return std::array<bool, 3>{true, true, a < 16 || a > 90};
      });
  // Only a plank's width stays in the middle.
  piece(
      "StackNarrowCentre", 100, 6,
      [](Piece& p) {
        Gate(p, 6);
        Selector(p, 14, StackTrack::LaneCenter);
        Row(p, 0, 22, 8, 3);
        CoinLine(p, 50, 74, 4, [](float) { return 0.0f; });
        Selector(p, 82, StackTrack::AllTrack);
        // The outer rows wait until 86, since the outer strips return with the tile that begins at
        // 14 * 5.88 = 82.35.
        Row(p, Lanes(0), 86, 4);
        Row(p, Lanes(2), 86, 4);
      },
      [](float a) {
        const bool full = a < 16 || a > 80;
        // The centre strip never goes, so there is always a way through.
        return std::array<bool, 3>{full, true, full};
      });
  // Coins in a zig-zag between two rows.
  piece("StackCoins", 100, 7, [](Piece& p) {
    Gate(p, 8);
    Row(p, Lanes(0), 22, 6);
    Row(p, Lanes(2), 22, 6);
    // The sine is 0 at 46 and its period is 2π / 0.22 = 28.6, about the line's own length of 28:
    // the coins swing to one side, then the other, and end near the centre.
    CoinLine(p, 46, 74, 2.5f, [](float a) { return 1.4f * std::sin((a - 46) * 0.22f); });
    Row(p, Lanes(1), 80, 6);
  });
}

// ---- End zone ---------------------------------------------------------------------------------------------

constexpr float kEnd1 = 12, kEnd3 = 18, kArcAt = 30, kEnd2 = 40;
// The three groups follow one another from 43 to 59, 75 and 91, within the end zone's 130 units.
constexpr float kMarkersFrom = 43, kGroupLength = 16;
// Eight markers, each 2 deep, fill the 16 units of kGroupLength; change one of the numbers and the
// others have to follow.
constexpr int kMarkersPerGroup = 8;
constexpr float kArcClearance = 1.45f;  // the lintel's underside above the planks
const Color kGroupColors[3] = {Color::Hex(0x2FC4B2), Color::Hex(0xFF9F43), Color::Hex(0xE8578C)};

// The tag also serves as the object's name. The trigger is 6.6 wide and reaches from the planks up
// to 4, so the runner can't pass beside it.
Object& EndCollider(Piece& p, const char* tag, float along) {
  Object& o = Placed(p.root, tag, along, 0, 0);
  o.SetTag(tag);
  TriggerBox(o, {2 * kHalfWidth + 2, 4, 0.8f}, {0, 2, 0});
  return o;
}

/// A pile of plates as a stand-in beside the markers while they are not in play.
void DecorPile(Object& parent, Vec3 at, int plates, std::uint32_t seed) {
  // Each pile has a sequence of its own, so its size doesn't disturb the others. Plates are 0.05
  // thick and stand 0.056 apart, which leaves a thin gap between them.
  Scatter s(seed);
  for (int i = 0; i < plates; ++i)
    Part(parent, "Plate", "cube",
         at + Vec3{s.Range(-0.05f, 0.05f), 0.03f + 0.056f * static_cast<float>(i), 0}, {0.7f, 0.05f, 0.7f},
         StackDrawColor(static_cast<StackColor>(i % 4)), {0, s.Range(-8, 8), 0}, 0.2f);
}

void BuildEndZone(Object& o) {
  Piece p = BeginPiece(o, 130, 11);
  // The gateway with the level's number.
  Object& banner = Placed(p.root, "LevelBanner", 5, 0, 0);
  for (float side : {-1.0f, 1.0f})
    Part(banner, "Mast", "cylinder", {side * (kHalfWidth + 0.4f), 2, 0}, {0.3f, 2, 0.3f}, kWhite);
  Part(banner, "Board", "cube", {0, 4.2f, 0}, {2 * kHalfWidth + 1.4f, 1.1f, 0.15f}, Color::Hex(0x2F4B7C),
       {0, 0, 0}, 0.2f);
  // The text is only a first value; the handle stored in `colours.Text` below is there so that it
  // can be changed.
  WorldText& level = look::Words(banner, "LevelText", {0, 4.2f, -0.1f}, "Level 1", 0.6f, kWhite, 60);
  level.outline = Color::Hex(0x13223D, 0.8f);
  p.colours.Text = level.GetHandle<WorldText>();
  EndCollider(p, stack_tags::kEnd1, kEnd1);
  // The numbers in the tags don't follow the order on the track: she meets kEnd1 at 12, kEnd3 at
  // 18, the arc at 30 and kEnd2 at 40.
  EndCollider(p, stack_tags::kEnd3, kEnd3);
  // The arc, inside a row of its own colour: stacks above its lintel that are not of its colour are cut.
  Object& row = p.root.GetScene().Create("ArcRow", &p.root);
  Object& arc = Placed(row, "EndArc", kArcAt, 0, 0);
  // The arc carries a ColorStackObject but the arc's tag instead of the stack's, so StacksAhead
  // doesn't take it for something to collect.
  arc.SetTag(stack_tags::kArc);
  auto& arcColor = arc.Add<ColorStackObject>();
  // The trigger's lower side is exactly the clearance: centre 2.95 less half of 3 gives 1.45, the
  // same as the lintel's underside at 1.8 - 0.35. The lower part of a pile passes beneath both;
  // keep the two in step.
  TriggerBox(arc, {2 * kHalfWidth + 1, 3, 0.5f}, {0, kArcClearance + 1.5f, 0});
  Object& lintel = Part(arc, "Lintel", "cube", {0, kArcClearance + 0.35f, 0},
                        {2 * kHalfWidth + 1.2f, 0.7f, 0.6f}, kWhite, {0, 0, 0}, 0.45f);
  arcColor._renderer = RendererOf(lintel);
  for (float side : {-1.0f, 1.0f}) {
    Object& pillar = Placed(row, "ArcPillar", kArcAt, side * (kHalfWidth + 0.3f), 0);
    // Pillars and cones have colour components so that they belong to the arc's row, but no
    // trigger: they only show its colour. The cones stand 6 units ahead, at 24, as an early hint.
    auto& colour = pillar.Add<ColorStackObject>();
    Object& column =
        Part(pillar, "Column", "cube", {0, 1.2f, 0}, {0.6f, 2.4f, 0.6f}, kWhite, {0, 0, 0}, 0.3f);
    colour._renderer = RendererOf(column);
    Object& cap = Placed(row, "ArcMark", kArcAt - 6, side * 1.9f, 0);
    auto& mark = cap.Add<ColorStackObject>();
    Object& cone = Part(cap, "Cone", "cone", {0, 0.45f, 0}, {0.5f, 0.9f, 0.5f}, kWhite, {0, 0, 0}, 0.4f);
    mark._renderer = RendererOf(cone);
  }
  // The one row of this piece, which has no gate and no ordinary stacks.
  p.colours.StackRow.push_back(row.GetHandle());
  EndCollider(p, stack_tags::kEnd2, kEnd2);
  // The kick lane: a floor, rails, three groups of markers and a wall at the back.
  Object& floor = Placed(p.root, "KickFloor", (kEnd2 - 8 + kMarkersFrom - 1) / 2, 0, 0);
  auto& floorBox = floor.Add<BoxCollider>();
  // The box covers 32 to 42 around the centre at 37, and so stops where a 2 deep marker centred on
  // 43 begins.
  floorBox.size = {2 * kHalfWidth, 0.4f, kMarkersFrom - 1 - (kEnd2 - 8)};
  // Half of the 0.4 height below zero puts the box's top level with the planks.
  floorBox.SetCenter({0, -0.2f, 0});
  const float laneLength = kEnd2 - 8 + 3 * kGroupLength + 12;
  Object& rails = Placed(p.root, "KickRails", kEnd2 - 8 + laneLength / 2, 0, 0);
  for (float side : {-1.0f, 1.0f}) {
    Object& rail = p.root.GetScene().Create("Rail", &rails);
    rail.GetTransform().SetLocalPosition({side * (kHalfWidth + 0.15f), 0.5f, 0});
    auto& box = rail.Add<BoxCollider>();
    box.size = {0.3f, 1.6f, laneLength - (kEnd2 - 8)};
    Flat(rails, "Glass", "cube", {side * (kHalfWidth + 0.15f), 0.5f, 0},
         {0.08f, 0.9f, laneLength - (kEnd2 - 8)}, Color{0.85f, 0.95f, 1, 0.35f}, {0, 0, 0}, 0.2f);
  }
  for (int g = 0; g < 3; ++g) {
    const float from = kMarkersFrom + kGroupLength * static_cast<float>(g);
    Object& group = Placed(p.root, "MarkerGroup", from, 0, 0);
    auto& markers = group.Add<ColorStackDistanceMarker>();
    // Counted from 1, unlike the loop variable.
    markers.index = g + 1;
    for (int k = 0; k < kMarkersPerGroup; ++k) {
      Object& marker = p.root.GetScene().Create("Marker", &group);
      marker.SetTag(stack_tags::kMarker);
      auto& value = marker.Add<ColorStackDistanceMarkerObject>();
      auto& box = marker.Add<BoxCollider>();
      box.size = {2 * kHalfWidth, 0.4f, 2};
      // The top comes out at 0.01, a hair above the floor box, and the visible tile's at 0.027.
      // The label at 0.05 lies above both.
      box.SetCenter({0, -0.19f, 0});
      box.SetMaterial({0, 0.5f});
      Flat(marker, "Tile", "cube", {0, 0.012f, 0}, {2 * kHalfWidth - 0.1f, 0.03f, 1.9f},
           k % 2 ? kGroupColors[g] : Lerp(kGroupColors[g], kWhite, 0.35f), {0, 0, 0}, 0.3f);
      WorldText& label = look::Words(marker, "Value", {0, 0.05f, 0}, "x 1", 0.5f, kWhite, 40);
      // Lays the text flat on the tile, to be read from above.
      label.GetTransform().SetLocalEuler({90, 0, 0});
      label.outline = Color::Hex(0x1B2A40, 0.7f);
      value._text = label.GetHandle<WorldText>();
      // Appended in the order of k, so the array's index is the marker's number within its group.
      // The markers get no position of their own here.
      markers._textObjectArray.push_back(value.GetHandle<ColorStackDistanceMarkerObject>());
    }
    if (g == 2) {
      // The back wall stops the farthest stacks and goes with the markers.
      Object& wall = p.root.GetScene().Create("BackWall", &group);
      // As a child of the third group, which starts at 75, the wall stands at 90.5.
      wall.GetTransform().SetLocalPosition({0, 1.2f, kGroupLength - 0.5f});
      auto& box = wall.Add<BoxCollider>();
      box.size = {2 * kHalfWidth + 1, 3.2f, 0.6f};
      Flat(wall, "Net", "cube", {0, 0, 0}, {2 * kHalfWidth + 1, 2.4f, 0.1f}, Color{1, 1, 1, 0.35f}, {0, 0, 0},
           0.3f);
      Part(wall, "Bar", "cube", {0, 1.3f, 0}, {2 * kHalfWidth + 1.3f, 0.3f, 0.3f}, kGroupColors[2], {0, 0, 0},
           0.4f);
    }
    // The piles stand 3.9 from the centre, beside the walk, on alternating sides: left, right,
    // left. They hold 8, 12 and 16 plates.
    Object& pile = Placed(p.root, "StackElements", from + 6, (g % 2 ? 1 : -1) * (kHalfWidth + 1.6f), 0);
    DecorPile(pile, {0, 0, 0}, 8 + 4 * g, static_cast<std::uint32_t>(g + 3));
    // Hidden from the start; the group's marker component holds the handle by which the pile can
    // be shown.
    pile.SetActive(false);
    markers.StackElements = pile.GetHandle();
  }
}

// ---- Plates and effects -----------------------------------------------------------------------------------

/// A collected stack: a thin plate on the trolley. Its collider stays off until the end zone.
void BuildPlate(Object& root) {
  auto& object = root.Add<ColorStackObject>();
  auto& box = root.Add<BoxCollider>();
  box.size = {0.66f, 0.05f, 0.66f};
  box.SetMaterial({0.05f, 0.45f});
  // Switched off here because plates riding on the trolley would otherwise collide with one
  // another and with the world. Whoever lets the pile loose has to enable it.
  box.SetEnabled(false);
  Object& plate = Part(root, "Plate", "cube", {0, 0, 0}, {0.7f, 0.05f, 0.7f}, kWhite, {0, 0, 0}, 0.2f);
  object._renderer = RendererOf(plate);
}

// Sets up a single puff that, unlike the gate's, starts by itself. From here on the plain name
// Burst means this function within the namespace.
ParticleEmitter& Burst(Object& o, int count, MinMax speed, MinMax size, MinMax life, float gravity) {
  auto& e = o.Add<ParticleEmitter>();
  e.looping = false;
  e.playOnAwake = true;
  e.rateOverTime = 0;
  // Needs the qualified name: inside this function plain Burst would find the function and not the
  // engine's type.
  e.bursts = {corvane::Burst{0, count}};
  e.duration = 0.4f;
  e.startSpeed = speed;
  e.startSize = size;
  e.startLifetime = life;
  e.gravityModifier = gravity;
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.radius = 0.3f;
  e.maxParticles = 80;
  return e;
}

// ---- Runner -----------------------------------------------------------------------------------------------

AnimationCurve Swing(float length, float from, float to) {
  // Starts and ends on the same value, so a looping clip joins without a jump. Swing(0.46, 38,
  // -38) is 38 at 0, -38 at 0.23 and 38 again at 0.46.
  return AnimationCurve({{0, from}, {length / 2, to}, {length, from}}, AnimationCurve::Interpolation::Smooth);
}

std::shared_ptr<AnimatorController> RunnerAnimations() {
  // Built on the first call and then shared by every runner, so altering the returned controller
  // would alter it for all of them. The clips find their joints by path, and those paths have to
  // match the names given in BuildRunnerArt. All three clips drive the same six channels, so none
  // is left holding another clip's pose.
  static std::shared_ptr<AnimatorController> controller = [] {
    constexpr float stride = 0.46f;
    auto run = std::make_shared<AnimationClip>();
    run->name = "Run";
    run->length = stride;
    run->loop = true;
    // The legs swing in opposite phase, and each arm goes against the leg on its own side, as in a
    // real run.
    run->Curve(AnimatedProperty::EulerX, Swing(stride, 38, -38), "Hips/LegL");
    run->Curve(AnimatedProperty::EulerX, Swing(stride, -38, 38), "Hips/LegR");
    run->Curve(AnimatedProperty::EulerX, Swing(stride, -30, 30), "Hips/Torso/ArmL");
    run->Curve(AnimatedProperty::EulerX, Swing(stride, 30, -30), "Hips/Torso/ArmR");
    // The hips rise twice in a stride: lowest at 0 and 0.23, when the legs are spread widest, and
    // highest at 0.115, when they pass each other.
    run->Curve(
        AnimatedProperty::PositionY,
        AnimationCurve(
            {{0, 0.78f}, {stride / 4, 0.86f}, {stride / 2, 0.78f}, {stride * 3 / 4, 0.86f}, {stride, 0.78f}},
            AnimationCurve::Interpolation::Smooth),
        "Hips");
    run->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(12), "Hips/Torso");
    run->Event(0.05f, "Run");
    auto kick = std::make_shared<AnimationClip>();
    kick->name = "Kick";
    kick->length = 1.0f;
    kick->Curve(AnimatedProperty::EulerX,
                AnimationCurve({{0, 0}, {0.35f, -55}, {0.5f, -60}, {0.62f, 70}, {1.0f, 0}},
                               AnimationCurve::Interpolation::Smooth),
                "Hips/LegR");
    // The supporting leg, the arms and the torso turn about at 0.5 or soon after, so the whole
    // body winds up and then releases with the kicking leg.
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.5f, 10}, {1.0f, 0}}), "Hips/LegL");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.5f, -70}, {0.7f, 40}, {1.0f, 0}}),
                "Hips/Torso/ArmL");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.5f, 50}, {0.7f, -60}, {1.0f, 0}}),
                "Hips/Torso/ArmR");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 8}, {0.5f, -10}, {0.7f, 18}, {1.0f, 4}}),
                "Hips/Torso");
    // Holds the hips at rest height, so a kick that begins in the middle of a stride doesn't keep
    // the bounce of the run.
    kick->Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(0.78f), "Hips");
    // The moment the leg is drawn back: the twist is asked for here and the swing follows it.
    kick->Event(0.5f, "Kick");
    auto stand = std::make_shared<AnimationClip>();
    stand->name = "Stand";
    stand->length = 1.6f;
    stand->loop = true;
    stand->Curve(AnimatedProperty::PositionY, Swing(1.6f, 0.78f, 0.8f), "Hips");
    // Constant zero curves bring the legs back to straight after a run or a kick.
    stand->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), "Hips/LegL");
    stand->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), "Hips/LegR");
    stand->Curve(AnimatedProperty::EulerX, Swing(1.6f, -8, 8), "Hips/Torso/ArmL");
    stand->Curve(AnimatedProperty::EulerX, Swing(1.6f, 8, -8), "Hips/Torso/ArmR");
    stand->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(2), "Hips/Torso");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Run", AnimatorController::ParameterType::Trigger);
    c->AddParameter("Kick", AnimatorController::ParameterType::Trigger);
    c->AddState("Stand", stand);
    c->AddState("Run", run);
    c->AddState("Kick", kick);
    c->defaultState = "Stand";
    c->AddTransition("", "Run").If("Run");
    c->AddTransition("", "Kick").If("Kick");
    // Kick goes back to Stand at its end without a trigger. Run has no such way out and loops
    // until another transition takes over.
    c->AddTransition("Kick", "Stand").AtExitTime(1);
    return c;
  }();
  return controller;
}

/// The runner: a girl in a coral shirt with a cap, arms and legs on joints for the animator.
void BuildRunnerArt(Object& model) {
  Scene& scene = model.GetScene();
  Object& hips = scene.Create("Hips", &model);
  // The same height as the clips' low point. From there the sole lies at 0.78 - 0.05 - 0.68 - 0.05
  // = 0, right on the planks, so changes to the leg parts have to be matched here and in the
  // clips.
  hips.GetTransform().SetLocalPosition({0, 0.78f, 0});
  Part(hips, "Pelvis", "cube", {0, 0, 0}, {0.42f, 0.2f, 0.26f}, kShorts);
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.12f : 0.12f;
    // An empty joint at the hip with the parts hanging below it, so that turning it swings the leg
    // from its top and not about its middle. The arms are made the same way.
    Object& leg = scene.Create(side == 0 ? "LegL" : "LegR", &hips);
    leg.GetTransform().SetLocalPosition({x, -0.05f, 0});
    Part(leg, "Thigh", "cube", {0, -0.17f, 0}, {0.16f, 0.32f, 0.18f}, kShorts);
    Part(leg, "Shin", "cube", {0, -0.48f, 0}, {0.13f, 0.34f, 0.14f}, kSkin);
    Part(leg, "Shoe", "cube", {0, -0.68f, 0.05f}, {0.16f, 0.1f, 0.26f}, kWhite);
  }
  Object& torso = scene.Create("Torso", &hips);
  torso.GetTransform().SetLocalPosition({0, 0.08f, 0});
  Part(torso, "Chest", "cube", {0, 0.24f, 0}, {0.44f, 0.42f, 0.26f}, kShirt);
  // On her back, just behind the chest's rear face at -0.13, since the camera looks on from
  // behind.
  Part(torso, "Number", "cube", {0, 0.26f, -0.135f}, {0.2f, 0.18f, 0.01f}, kWhite);
  Part(torso, "Neck", "cylinder", {0, 0.49f, 0}, {0.1f, 0.05f, 0.1f}, kSkin);
  Object& head = Part(torso, "Head", "sphere", {0, 0.66f, 0}, Vec3{0.32f}, kSkin);
  // The head is scaled to 0.32 and its children are sized in its terms, so 1.02 means slightly
  // wider than the head itself.
  Part(head, "Hair", "sphere", {0, 0.12f, -0.1f}, {1.02f, 0.8f, 0.9f}, kHair);
  Part(head, "Cap", "sphere", {0, 0.25f, 0.02f}, {1.06f, 0.55f, 1.06f}, Color::Hex(0x2FC4B2));
  Part(head, "Peak", "cube", {0, 0.16f, 0.48f}, {0.7f, 0.06f, 0.45f}, Color::Hex(0x2FC4B2));
  Part(head, "Pony", "sphere", {0, -0.05f, -0.55f}, {0.35f, 0.5f, 0.35f}, kHair);
  for (float x : {-0.14f, 0.14f})
    Part(head, "Eye", "sphere", {x, 0.02f, 0.45f}, Vec3{0.1f}, Color::Hex(0x1B1B24));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.28f : 0.28f;
    Object& arm = scene.Create(side == 0 ? "ArmL" : "ArmR", &torso);
    arm.GetTransform().SetLocalPosition({x, 0.4f, 0});
    Part(arm, "Sleeve", "cube", {0, -0.1f, 0}, {0.13f, 0.2f, 0.14f}, kShirt);
    Part(arm, "Forearm", "cube", {0, -0.3f, 0.03f}, {0.1f, 0.26f, 0.11f}, kSkin);
  }
}

// Builds the template that holds the track generator, the runner with her trolley, and the
// backdrop. The handles that others need are gathered on the asset controller at the very end,
// once both parts exist.
void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  auto& asset = root.Add<ColorStackAssetController>();

  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  auto level = [](const char* name, std::vector<const char*> pieces, TrackOrder order, int length) {
    TrackLevel l;
    l.name = name;
    for (const char* piece : pieces) l.pieces.push_back({kBundle, piece});
    l.order = order;
    l.length = length;
    return l;
  };
  // The piece names here have to match the registered ones exactly: the ordinary pieces come from
  // RegisterPieces, StackEndZone from RegisterSprintStackGame.
  generator.levels = {
      level("Start", {"StackStart"}, TrackOrder::Fixed, 1),
      level("Run",
            {"StackLanes", "StackWeave", "StackBonus", "StackNarrowLeft", "StackCoins", "StackNarrowCentre"},
            TrackOrder::Random, 0),
      level("EndZone", {"StackEndZone"}, TrackOrder::Fixed, 1)};
  generator.loopLevels = true;
  generator.lookAhead = 160;
  generator.keepBehind = 30;

  // The runner behind her trolley.
  Object& runnerObject = scene.Create("Runner", &root);
  auto& follower = runnerObject.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 3;
  follower.followSpeed = 0;
  auto& body = runnerObject.Add<Rigidbody>();
  // Kinematic, so gravity and collisions don't move her and her place on the track stays with the
  // scripts.
  body.SetKinematic(true);
  // Reaches from -0.65 to 1.35 along the track and so covers both the runner at -0.45 and the
  // trolley, whose tray ends at 1.16.
  TriggerBox(runnerObject, {0.8f, 1.6f, 2.0f}, {0, 0.8f, 0.35f});
  Object& model = scene.Create("Model", &runnerObject);
  model.GetTransform().SetLocalPosition({0, 0, -0.45f});
  BuildRunnerArt(model);
  auto& animator = model.Add<Animator>();
  animator.controller = RunnerAnimations();

  Object& trolley = scene.Create("Trolley", &runnerObject);
  trolley.GetTransform().SetLocalPosition({0, 0, 0.75f});
  Object& tray =
      Part(trolley, "Tray", "cube", {0, 0.42f, 0}, {0.82f, 0.12f, 0.82f}, kWhite, {0, 0, 0}, 0.15f);
  Object& rim = Part(trolley, "Rim", "cube", {0, 0.5f, 0}, {0.86f, 0.05f, 0.86f}, kWhite, {0, 0, 0}, 0.6f);
  Part(trolley, "Frame", "cube", {0, 0.28f, 0}, {0.7f, 0.06f, 0.7f}, kMetal);
  for (float x : {-0.32f, 0.32f})
    for (float z : {-0.3f, 0.3f})
      Part(trolley, "Wheel", "cylinder", {x, 0.1f, z}, {0.18f, 0.05f, 0.18f}, Color::Hex(0x2A2A33),
           {0, 0, 90});
  Part(trolley, "Handle", "cylinder", {0, 0.85f, -0.5f}, {0.05f, 0.45f, 0.05f}, kMetal, {0, 0, 90});
  for (float x : {-0.3f, 0.3f})
    Part(trolley, "Bar", "cube", {x, 0.68f, -0.45f}, {0.05f, 0.4f, 0.05f}, kMetal, {-20, 0, 0});
  Object& stackPos = scene.Create("StackPos", &trolley);
  // Just above the rim, whose top is at 0.525, so the lowest plate doesn't sink into it. The arc's
  // underside at 1.45 leaves 0.92 of height above this point.
  stackPos.GetTransform().SetLocalPosition({0, 0.53f, 0});
  Object& glow = scene.Create("CollectGlow", &runnerObject);
  auto& flash = Burst(glow, 16, {1.5f, 3.5f}, {0.08f, 0.2f}, {0.2f, 0.4f}, 0);
  flash.additive = true;
  flash.startColor = Color::Hex(0xFFF6C0);
  Flat(glow, "Ring", "cylinder", {0, 0, 0}, {1.1f, 0.02f, 1.1f}, Color{1, 1, 0.85f, 0.6f}, {0, 0, 0}, 1);

  auto& ribbon = runnerObject.Add<TrailRenderer>();
  ribbon.time = 0.3f;
  ribbon.startWidth = 0.7f;
  ribbon.endWidth = 0.05f;

  auto& player = runnerObject.Add<ColorStackPlayerController>();
  // A plain pointer, while the scene objects below are held by handles. It is valid because the
  // follower sits on the same object. SprintStackPlayer reads the distance through it too.
  player._laneRunner = &follower;
  player.StackPos = stackPos.GetHandle();
  player.SmallTrolly = trolley.GetHandle();
  player.StackCollectEffect = glow.GetHandle();
  player.trollyPaint = {RendererOf(tray)};
  player.trollyGlow = {RendererOf(rim)};
  player._orginSpeed = 8;
  player._stacksDecrementRate = 0.5f;

  // The trail: sparkles behind the trolley's wheels in its colour.
  Object& trail = scene.Create("Trail", &root);
  auto& sparkle = trail.Add<ParticleEmitter>();
  sparkle.rateOverTime = 40;
  sparkle.startSize = {0.06f, 0.16f};
  sparkle.startLifetime = {0.25f, 0.5f};
  sparkle.startSpeed = {0.3f, 1.2f};
  sparkle.space = SimulationSpace::World;
  sparkle.shape = EmitterShape::Sphere;
  sparkle.radius = 0.3f;
  sparkle.additive = true;
  // Forty a second living at most 0.5 s makes about 20 at a time, well below this limit.
  sparkle.maxParticles = 60;
  player.trailParticles = {sparkle.GetHandle<ParticleEmitter>()};
  player.TrailObject = trail.GetHandle();

  // Her blob shadow follows on the planks.
  Object& shadow = Flat(runnerObject, "BlobShadow", "cylinder", {0, 0.02f, 0.2f}, {1.2f, 0.01f, 1.9f},
                        Color::Hex(0x3A2410, 0.35f));
  (void)shadow;

  // The lagoon: the sea in bands, islands with palms on the horizon, a low sun and its path on the water.
  Object& backdrop = scene.Create("Backdrop", &root);
  // Everything in the backdrop is placed relative to this object, so sea, islands and sun move as
  // one.
  backdrop.Add<parts::KeepRoundCamera>();
  Flat(backdrop, "Sea", "cube", {0, -0.9f, 0}, {900, 0.2f, 900}, kSea);
  for (int i = 0; i < 6; ++i) {
    Object& band = Flat(backdrop, "Wave", "cube", {0, -0.78f, -60.0f + 45.0f * static_cast<float>(i)},
                        {900, 0.05f, 2.5f}, Lerp(kSea, kWhite, 0.35f), {0, 0, 0}, 0.15f);
    auto& swell = band.Add<Swell>();
    // One radian apart, so the six bands rise one after another and not all together.
    swell.phase = static_cast<float>(i);
  }
  Flat(backdrop, "SunPath", "cube", {-40, -0.76f, 220}, {18, 0.02f, 300}, Color::Hex(0xFFD9A0, 0.55f),
       {0, 0, 0}, 0.8f);
  Flat(backdrop, "Sun", "sphere", {-70, 28, 420}, Vec3{70}, Color::Hex(0xFFE3B0), {0, 0, 0}, 1);
  // The islands and then the boats draw from this one sequence, so a change to the islands' draws
  // also moves the boats.
  Scatter far(17);
  for (int i = 0; i < 14; ++i) {
    // The angle is measured from +z and spans about 69 degrees to either side, which keeps the
    // islands ahead of the runner.
    const float a = far.Range(-1.2f, 1.2f);
    const float r = far.Range(260, 360);
    const float w = far.Range(40, 90);
    Object& island =
        Flat(backdrop, "Island", "sphere", {std::sin(a) * r, -6, std::cos(a) * r},
             {w, far.Range(14, 30), w * 0.6f}, i % 2 ? Color::Hex(0x3E6B5A) : Color::Hex(0x4F7E5E));
    (void)island;
    if (i % 3 == 0) {
      const Vec3 at{std::sin(a) * r, 4, std::cos(a) * (r - 10)};
      Flat(backdrop, "Palm", "cylinder", at + Vec3{0, 8, 0}, {1.2f, 9, 1.2f}, Color::Hex(0x7A5A3A));
      // The negative height turns the cone upside down, so the crown spreads at the top.
      Flat(backdrop, "Leaves", "cone", at + Vec3{0, 18, 0}, {12, -4, 12}, Color::Hex(0x2E7D4F));
    }
  }
  // A lighthouse on the left and sails in the bay.
  Flat(backdrop, "Lighthouse", "cylinder", {-120, 16, 260}, {9, 22, 9}, kWhite);
  // Slightly wider than the tower's 9, so the stripe shows outside its surface.
  Flat(backdrop, "Stripe", "cylinder", {-120, 20, 260}, {9.2f, 3, 9.2f}, Color::Hex(0xE2483D));
  Flat(backdrop, "Lamp", "sphere", {-120, 40, 260}, Vec3{6}, Color::Hex(0xFFF2B0), {0, 0, 0}, 1);
  for (int i = 0; i < 4; ++i) {
    Object& boat = scene.Create("Sail", &backdrop);
    boat.GetTransform().SetLocalPosition({far.Range(-90, 90), -0.6f, far.Range(120, 220)});
    Flat(boat, "Hull", "cube", {0, 0, 0}, {5, 1, 1.6f}, Color::Hex(0x8A4B2E));
    Flat(boat, "Sail", "cone", {0, 4, 0}, {3.5f, 7, 0.2f}, kWhite);
    auto& bob = boat.Add<Bob>();
    bob.amplitude = 0.3f;
    bob.speed = far.Range(0.5f, 1);
  }

  asset.LevelGenerator = generator.GetHandle<TrackGenerator>();
  asset.Player = player.GetHandle<ColorStackPlayerController>();
}

}  // namespace

// Builds what stays outside the environment template: physics settings, camera, light, HUD and
// controllers. The controllers are made first and joined by plain pointers afterwards, so these
// objects have to live as long as the scene uses them.
void BuildSprintStackScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {2.5f, 5, -8}, {0, 0, 0}, 72, 700,
                                   {kSkyTop, kSkyHorizon, Color::Hex(0xF6C49A), 90, 420});
  Object& cameraObject = camera.GetObject();
  // Confetti in front of the view while the stacks fly.
  Object& confetti = scene.Create("WinnerEffect", &cameraObject);
  // A child of the camera, 6 units in front of it, so the confetti is in view wherever the camera
  // goes. The particles themselves are simulated in world space and don't swing with it.
  confetti.GetTransform().SetLocalPosition({0, 2.2f, 6});
  auto& e = confetti.Add<ParticleEmitter>();
  e.rateOverTime = 60;
  e.startSize = {0.05f, 0.12f};
  e.startLifetime = {1.2f, 2.0f};
  e.startSpeed = {0.5f, 2};
  e.gravityModifier = 0.25f;
  e.shape = EmitterShape::Box;
  e.boxSize = {7, 0.5f, 2};
  e.randomColor = true;
  e.startColor = Color::Hex(0xFF5A4E);
  e.startColorB = Color::Hex(0x3FD0FF);
  e.space = SimulationSpace::World;
  // Sixty a second for up to 2 s needs 120, so the limit leaves the stream unbroken.
  e.maxParticles = 140;
  // Stays off until something switches it on through the camera controller's WinnerEffect.
  confetti.SetActive(false);
  auto& follow = cameraObject.Add<ColorStackCameraController>();
  follow.WinnerEffect = confetti.GetHandle();
  parts::Sun(scene, {40, 30, 0}, 1.15f, 0.6f, Color::Hex(0xFFE6C8));

  // Creates the HUD, the gauge and the run object together; the lambda tells the frame how to make
  // this game's gauge on the given UI object.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<ColorStackHudController, FillTwistGauge>(
      scene, "SprintStackHud", "ColorStackGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<ColorStackGameController>();
  game.HUDController = &hud;
  game.twistIndicator = &gauge.Indicator();
  game.run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create("ColorStackScene").Add<ColorStackSceneController>();
  controller.gameController = &game;
  controller.camera = &follow;
}

// Registers the templates under the names the levels and controllers ask for, then adds the game's
// entry. The scene and the environment are only built later, through these registrations.
void RegisterSprintStackGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kBundle, ColorStackSceneController::kEnvironment, BuildEnvironment);
  engine.RegisterTemplate(kBundle, "ColorStackPlate", BuildPlate);
  engine.RegisterTemplate(kBundle, "StackEndZone", BuildEndZone);
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 15;
  entry.enumName = "SprintStack";
  entry.title = "VUDARE DAZUD";
  entry.scene = "ColorStackScene";
  entry.portrait = true;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildSprintStackScene;
  entry.instructions =
      "Tilt the board left and right to steer the trolley; tilt it forward to run faster.\nRun into stacks "
      "of "
      "your colour to pile them up; other colours take one away, and so does leaving the road.\nAt the end "
      "arc, twist left and right fast to kick the pile down the track.";
  // Makes a new player on each call, so counters and flags such as twistFrame_ and wrongDone_
  // don't carry over from an earlier one.
  entry.player = [] { return std::make_unique<SprintStackPlayer>(); };
  // The entry is moved from here and must not be read afterwards.
  registry.Add(std::move(entry));
}

}  // namespace corvane
