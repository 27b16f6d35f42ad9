// The pro worlds: a neon boulevard at night for the ball, a concrete skate path through a desert canyon at
// sunset, with culvert tunnels, for the
// skater; their track pieces (gates, blocks, bricks, lamps, cones, coins, arches), the smash effect, the
// scenes and the two games' entries.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/runners/corechase/core_chase_pieces.h"
#include "games/runners/corechasepro/core_chase_pro.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Part;
using parts::Placed;
using parts::Spin;

/// This world's scenery sequence.
struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 7) {}
};

// The same bundle string is used to register a world's templates, to name the track pieces in the
// generator's levels and as the scene controller's asset folder. A template is filed under bundle
// and name together, so both worlds can have a "ProRandom" without clashing.
constexpr const char* kProBundle = "colorchasepro/colorchaseproenvironment";
constexpr const char* kSquatBundle = "colorchaseprosquat/colorchaseprosquatenvironment";
// Gates, arches, tunnel hoops and trigger boxes all take their width from this, so changing it
// moves them with the road. The lanes, the coin paths and the cone positions are separate numbers
// and would have to be changed by hand.
constexpr float kHalfWidth = 3.2f;
// The longest a road tile may be. A piece is cut into equal tiles no longer than this, so the real
// tile length is usually a little shorter.
constexpr float kTile = 8;
constexpr float kBallRadius = 0.55f;
// Lane centres, left to right. The widest thing set on a lane is a brick wall 1.5 across, so
// neighbours 1.9 apart still leave a gap of 0.4, and the outer wall ends at 1.9 + 0.75 = 2.65,
// inside the road edge at 3.2.
constexpr float kLanes[3] = {-1.9f, 0, 1.9f};
// How far a lower tile is drawn in beneath its neighbours.
constexpr float kSeamInset = 0.005f;

/// A world's colours.
struct Look {
  // The two lists run in parallel: entry i of shade belongs to entry i of ball. Both need five
  // entries, because the night scenery picks a window colour with an index from 0 to 4 and the
  // arches read entries 0 to 2.
  std::vector<Color> ball, shade;
  // The road is laid in alternating roadA and roadB tiles. The kerb colour here is just a starting
  // shade, since the kerbs are handed to the piece's paint to be recoloured.
  Color roadA, roadB, roadSide, kerb, dash, sky, horizon, fog;
  bool desert;
};

// The piece and environment templates keep references to these tables and run long after
// registration has returned, so the tables must stay at namespace scope. A Look built inside a
// function would leave those templates with a dangling reference.
const Look kNight{{Color::Hex(0xFF2E63), Color::Hex(0x08D9D6), Color::Hex(0xFFE14D), Color::Hex(0x7A5CFF),
                   Color::Hex(0x3DFF8A)},
                  {Color::Hex(0x5A1030), Color::Hex(0x0B4D55), Color::Hex(0x5C4A10), Color::Hex(0x2C1F66),
                   Color::Hex(0x0F5530)},
                  Color::Hex(0x23232E),
                  Color::Hex(0x2A2A37),
                  Color::Hex(0x15151C),
                  Color::Hex(0x3A3A4A),
                  Color::Hex(0xE9E4D4),
                  Color::Hex(0x05040E),
                  Color::Hex(0x2B1846),
                  Color::Hex(0x1C1233),
                  false};
const Look kDesert{{Color::Hex(0xFF3F6C), Color::Hex(0x14C8F0), Color::Hex(0xFFD23F), Color::Hex(0x8CE043),
                    Color::Hex(0xB15DFF)},
                   {Color::Hex(0x9E2A48), Color::Hex(0x1B6A8F), Color::Hex(0xA8741A), Color::Hex(0x4E7A12),
                    Color::Hex(0x6B3A99)},
                   Color::Hex(0xC4BDB5),
                   Color::Hex(0xB6AFA7),
                   Color::Hex(0x8A4F36),
                   Color::Hex(0xF2C14E),
                   Color::Hex(0xF7F5EF),
                   Color::Hex(0x4B2A6B),
                   Color::Hex(0xFF9A5C),
                   Color::Hex(0xF2A06E),
                   true};

constexpr Color kCone = Color::Hex(0xFF7A1A);
constexpr Color kWhite = Color::Hex(0xF7F5EF);
constexpr Color kMetal = Color::Hex(0x6E7388);
constexpr Color kMortar = Color::Hex(0xD9D2C3);
constexpr Color kGold = Color::Hex(0xFFC93C);

// The renderer is dereferenced without a check, so pass only objects that carry one themselves. A
// bare parent made with Create or Placed, whose meshes sit on its children, does not qualify.
Handle<MeshRenderer> MeshOf(Object& o) { return o.Get<MeshRenderer>()->GetHandle<MeshRenderer>(); }

/// Light that flickers and breathes: neon signs, lamp glass, gate panels.
class Neon : public Copyable<Neon> {
 public:
  // The light swings between low and high along a sine, with speed in radians per second. At the
  // default 2.5 one swing takes 2π / 2.5, about 2.5 seconds, and the middle of the range is 0.575.
  // The phase sets neighbours out of step.
  float low = 0.3f, high = 0.85f, speed = 2.5f, phase = 0;
  // The emission is written afresh on each update from the engine's clock, so a value set on the
  // renderer by other code is soon replaced. Change low and high instead. An object without a
  // renderer is passed over.
  void Update() override {
    if (auto* m = GetObject().Get<MeshRenderer>())
      m->emission =
          low +
          (high - low) * (0.5f + 0.5f * std::sin(static_cast<float>(GetEngine().Time()) * speed + phase));
  }
};

// ---- Track pieces -----------------------------------------------------------------------------------------

struct Piece {
  // The handful of references that the piece builders share while one track piece is being filled.
  // They own nothing and point into the piece's root object and the world's colour table, so a
  // Piece should not be kept once the template function has returned.
  Object& root;
  TrackSegment& segment;
  CoreChaseColorController& colours;
  const Look& look;
  float length;
};

// Lays what every piece has in common: the segment and colour components, the road with its kerbs,
// and the roadside scenery. The segment's shape is not set here, so the caller must follow with
// SetStraight or SetTurn, using measurements that give the same length, before adding gates and
// obstacles.
Piece BeginPiece(Object& root, const Look& look, float length, bool curved, CoreChaseSegmentType type,
                 std::uint32_t seed) {
  auto& segment = root.Add<TrackSegment>();
  auto& colours = root.Add<CoreChaseColorController>();
  colours.colors = look.ball;
  colours.colorsShade = look.shade;
  colours.coreChasesegmentType = type;
  colours.emissive = true;
  auto& ground = root.Add<ChasePaint>();
  // Slot 0 holds the road's shade and slot 1 the kerb's. Just the kerbs are added as meshes, in
  // slot 1, so the road tiles keep the two shades they are built with.
  ground.slots = {look.roadA, look.kerb};
  // Rounding up keeps tiles within kTile, and dividing the length by the count makes them end
  // exactly at the piece's end. A piece of 130 needs 16.25 tiles, so it gets 17 of about 7.65. The
  // minimum of one avoids dividing by zero for a piece of no length.
  const int tiles = std::max(1, static_cast<int>(std::ceil(length / kTile)));
  const float tile = length / static_cast<float>(tiles);
  // Straight slabs laid round a curve fan apart on the outer side. With a centre line of radius
  // 150, an 8-unit tile opens by about 8 × 3.49 / 150 = 0.19 at the kerb's outer edge, which 0.35
  // covers. A tighter bend or a longer tile needs this checked again.
  const float overlap = curved ? 0.35f : 0.02f;
  // The two shades of tile, and the kerbs whose colour changes from piece to piece, meet their
  // neighbours with no gap on a bend and no plane shared with them. The kerbs, seen from close by, are
  // drawn in by less, so that the sliver of a kerb's end standing proud of the next stays below a pixel.
  const parts::SlabRow row{tile, overlap, kSeamInset}, kerbRow{tile, overlap, kSeamInset / 4};
  for (int i = 0; i < tiles; ++i) {
    // Slabs are placed by their middle, so tile 0 sits half a tile in and its near edge falls on
    // the start of the piece, apart from the overlap.
    const float along = (static_cast<float>(i) + 0.5f) * tile;
    Object& slab = Placed(root, "Road", along, 0, 0);
    const parts::SlabRow::Slab fit = row.At(i, tiles), kerbFit = kerbRow.At(i, tiles);
    Part(slab, "Top", "cube", {0, -0.2f, fit.shift}, fit.Size(2 * kHalfWidth, 0.4f),
         i % 2 ? look.roadB : look.roadA, {0, 0, 0}, 0, false);
    // The body under the road reaches from -1.6 up to -0.4, where the top slab's underside lies.
    // It is 0.15 narrower on each side, which leaves the top standing out as a lip and keeps the
    // two side faces out of one plane.
    Part(slab, "Side", "cube", {0, -1.0f, 0}, {2 * kHalfWidth - 0.3f, 1.2f, tile + overlap}, look.roadSide,
         {0, 0, 0}, 0, false);
    // Lane dashes, and kerbs that take the piece's gate shade.
    if (i % 2 == 0)
      for (float x : {-0.95f, 0.95f})
        Part(slab, "Dash", "cube", {x, 0.01f, 0}, {0.12f, 0.02f, tile * 0.45f}, look.dash, {0, 0, 0}, 0.2f,
             false);
    for (float side : {-1.0f, 1.0f}) {
      // The kerb is centred 0.14 beyond the road edge and is 0.3 wide, so it starts at 3.19 and
      // overlaps the road by 0.01, leaving no slit between them. It rises to 0.36 above the road
      // surface.
      Object& kerb = Part(slab, "Kerb", "cube", {side * (kHalfWidth + 0.14f), 0.08f, kerbFit.shift},
                          kerbFit.Size(0.3f, 0.56f), look.kerb, {0, 0, 0}, look.desert ? 0.1f : 0.5f, false);
      ground.slotMeshes[1].push_back(MeshOf(kerb));
    }
  }
  // The colour controller reaches the kerbs through this handle, so they can be repainted along
  // with the rest of the piece.
  colours.groundRender = ground.GetHandle<ChasePaint>();
  // The seed is fixed for each kind of piece, so its scenery sequence starts from the same point
  // whenever that piece is built. Adding, removing or reordering a draw below changes all the
  // scenery that follows it.
  Scatter scatter(seed);
  for (float along = 6; along < length; along += scatter.Range(14, 22)) {
    for (float side : {-1.0f, 1.0f}) {
      if (scatter.Next() < 0.25f) continue;
      // Scenery must stay off the track. In the desert the nearest centre is 8 out, and the widest
      // rock cap, 5.2 by 4.4, reaches at most 3.41 from its centre however it is turned. That
      // leaves it beyond 4.59, clear of the kerb's outer edge at 3.49.
      Object& spot = Placed(root, "Scenery", along + scatter.Range(-3, 3),
                            side * scatter.Range(look.desert ? 8.0f : 15.0f, look.desert ? 16.0f : 30.0f), 0);
      spot.Get<TrackPlace>()->followTrack = false;
      if (!look.desert) {
        // Towers of lit windows in the gate colours.
        const float h = scatter.Range(8, 30), w = scatter.Range(4, 8);
        // Multiplying by 4.99 and cutting off the fraction gives an index from 0 to 4, even for a
        // draw of exactly 1, where a factor of 5 would run past the five colours.
        const Color lit = look.ball[static_cast<std::size_t>(scatter.Next() * 4.99f)];
        // Each tower's foot is set 6 below the road and its top at h - 6, so a height of 8 shows 2
        // above road level and a height of 30 shows 24. The roof slab below is centred on that
        // top.
        Part(spot, "Tower", "cube", {0, h / 2 - 6, 0}, {w, h, w}, Color::Hex(0x241E3D), {0, 0, 0}, 0.04f,
             false);
        Part(spot, "Roof", "cube", {0, h - 6, 0}, {w + 0.4f, 0.3f, w + 0.4f}, lit, {0, 0, 0}, 0.8f, false);
        // Two neon edges down the face that looks at the road.
        for (float z : {-0.5f, 0.5f})
          Part(spot, "Neon", "cube", {-side * w * 0.51f, h / 2 - 6, z * w * 0.8f}, {0.06f, h * 0.92f, 0.22f},
               Lerp(lit, kWhite, 0.2f), {0, 0, 0}, 0.8f, false)
              .Add<Neon>()
              .phase = scatter.Range(0, 6);
      } else {
        // Cacti and red rock spires on the sand.
        if (scatter.Next() < 0.55f) {
          const float h = scatter.Range(2.5f, 4.5f);
          const Color cactus = Color::Hex(0x3E8E4E);
          Part(spot, "Cactus", "cylinder", {0, h / 2 - 0.5f, 0}, {0.7f, h, 0.7f}, cactus, {0, 0, 0}, 0,
               false);
          for (float arm : {-1.0f, 1.0f}) {
            // The upper bound follows the trunk so that the arms do not overtop it. A tip reaches
            // 0.6 above this height, at most h - 0.6, while the trunk ends at h - 0.5. The
            // shortest trunk, 2.5, still leaves a valid range of 0.8 to 1.3.
            const float at = scatter.Range(0.8f, h - 1.2f);
            Part(spot, "Arm", "cube", {arm * 0.55f, at - 0.5f, 0}, {0.4f, 0.5f, 0.4f}, cactus, {0, 0, 90}, 0,
                 false);
            Part(spot, "Tip", "cube", {arm * 0.8f, at + 0.1f, 0}, {0.4f, 1.0f, 0.4f}, cactus, {0, 0, 0}, 0,
                 false);
          }
        } else {
          const float h = scatter.Range(4, 11), w = scatter.Range(2, 4);
          const Color rock = scatter.Next() < 0.5f ? Color::Hex(0xB5573A) : Color::Hex(0xC9703F);
          Part(spot, "Spire", "cube", {0, h / 2 - 0.6f, 0}, {w, h, w * 0.8f}, rock,
               {0, scatter.Range(0, 90), 0}, 0, false);
          Part(spot, "Band", "cube", {0, h * 0.55f, 0}, {w * 1.08f, 0.5f, w * 0.86f}, Color::Hex(0xE39A62),
               {0, scatter.Range(0, 90), 0}, 0, false);
          // The spire ends at h - 0.6 and the cap spans h - 0.85 to h - 0.15, so the cap hides the
          // spire's top. Spire, band and cap each draw their own turn, which makes the layers look
          // broken and uneven.
          Part(spot, "Cap", "cube", {0, h - 0.5f, 0}, {w * 1.3f, 0.7f, w * 1.1f}, Color::Hex(0x8E3E2C),
               {0, scatter.Range(0, 90), 0}, 0, false);
        }
      }
    }
  }
  return {root, segment, colours, look, length};
}

// Builds the gate's frame and its glowing parts on top of the shared gate behaviour, which is
// given the piece's colour controller. The frame meshes stay out of the paint slots and so keep
// their own colour.
void Gate(Piece& p, float along) {
  Object& gate = Placed(p.root, "ColorGate", along, 0, 0);
  ChasePaint& paint = chase_pieces::Gate(gate, kHalfWidth, p.colours);
  const Color frame = p.look.desert ? kWhite : kMetal;
  for (float side : {-1.0f, 1.0f}) {
    Part(gate, "Post", "cube", {side * (kHalfWidth + 0.3f), 2, 0}, {0.4f, 4, 0.4f}, frame);
    Part(gate, "Foot", "cube", {side * (kHalfWidth + 0.3f), 0.1f, 0}, {0.8f, 0.2f, 0.8f}, frame);
  }
  // The beam is 7.4 wide, exactly the distance between the outer faces of the two posts, which
  // stand at 3.5 and are 0.4 thick. If the posts are moved, the 1.0 here has to follow.
  Object& beam = Part(gate, "Beam", "cube", {0, 4, 0}, {2 * kHalfWidth + 1.0f, 0.5f, 0.5f}, frame);
  Object& panel = Part(gate, "Panel", "cube", {0, 1.9f, 0}, {2 * kHalfWidth, 3.4f, 0.06f}, Color{1, 1, 1},
                       {0, 0, 0}, 0.5f, false);
  panel.Add<Neon>();
  // The three tubes sit at -0.28 and are 0.06 deep, so they rest against the frame's near face, on
  // the side the rider comes from, rather than being buried in it.
  Object& tube = Part(gate, "Tube", "cube", {0, 3.62f, -0.28f}, {2 * kHalfWidth + 0.6f, 0.14f, 0.06f},
                      Color{1, 1, 1}, {0, 0, 0}, 1, false);
  Object& sideL = Part(gate, "TubeL", "cube", {-kHalfWidth - 0.05f, 1.9f, -0.28f}, {0.12f, 3.5f, 0.06f},
                       Color{1, 1, 1}, {0, 0, 0}, 1, false);
  Object& sideR = Part(gate, "TubeR", "cube", {kHalfWidth + 0.05f, 1.9f, -0.28f}, {0.12f, 3.5f, 0.06f},
                       Color{1, 1, 1}, {0, 0, 0}, 1, false);
  (void)beam;
  paint.colorSlot = 1;
  // These four meshes take the gate's colour, and they are built white so that no other tint is
  // mixed in. The panel is listed as translucent as well because the rider passes through it.
  paint.slotMeshes[1] = {MeshOf(panel), MeshOf(tube), MeshOf(sideL), MeshOf(sideR)};
  paint.translucent = {MeshOf(panel)};
}

/// A glossy block in one colour.
Object& Block(Piece& p, float along, float lateral) {
  // The block is placed by its centre, so the height of 0.65, half its side of 1.3, rests it on
  // the road. The brick, lamp and cone are placed at road level instead and raise their trigger
  // boxes by an offset.
  Object& block = Placed(p.root, "Block", along, lateral, 0.65f);
  ChasePaint& paint =
      chase_pieces::Smashable(block, chase_tags::kBlock, ColorChaseCollectableType::Ball, 10, Vec3{1.3f});
  paint.colorSlot = 0;
  Object& body = Part(block, "Body", "cube", {0, 0, 0}, Vec3{1.3f}, Color{1, 1, 1}, {0, 0, 0}, 0.15f);
  // The plate is centred at -0.66 and is 0.04 thick, so it stands 0.03 proud of the block's near
  // face. Set flush, the two faces would share a plane and flicker.
  Object& bevel =
      Part(block, "Bevel", "cube", {0, 0, -0.66f}, {1.0f, 1.0f, 0.04f}, Color{1, 1, 1}, {0, 0, 0}, 0.5f);
  paint.slotMeshes[0] = {MeshOf(body), MeshOf(bevel)};
  return block;
}

/// A wall of bricks: white mortar, and bricks in the colour that counts.
Object& Brick(Piece& p, float along, float lateral) {
  Object& brick = Placed(p.root, "Brick", along, lateral, 0);
  ChasePaint& paint = chase_pieces::Smashable(brick, chase_tags::kBrick, ColorChaseCollectableType::Ball, 15,
                                              {1.5f, 1.5f, 0.7f}, {0, 0.75f, 0});
  // The colour goes to slot 1, the bricks, while slot 0 keeps the mortar shade. The meshes below
  // have to go into the matching slots, or the mortar would take the colour in place of the
  // bricks.
  paint.colorSlot = 1;
  paint.slots = {kMortar, Color{1, 1, 1}};
  Object& mortar = Part(brick, "Mortar", "cube", {0, 0.75f, 0}, {1.5f, 1.5f, 0.6f}, kMortar);
  paint.slotMeshes[0] = {MeshOf(mortar)};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col) {
      // Rows are staggered by half this amount each way: even rows move 0.09 to the left and odd
      // rows 0.09 to the right. The four rows are centred at 0.2, 0.56, 0.92 and 1.28, so the top
      // row ends at 1.43, just under the wall's height of 1.5.
      const float shift = row % 2 ? 0.18f : -0.18f;
      Object& b =
          Part(brick, "Course", "cube", {-0.36f + col * 0.72f + shift * 0.5f, 0.2f + row * 0.36f, -0.05f},
               {0.66f, 0.3f, 0.62f}, Color{1, 1, 1}, {0, 0, 0}, 0.2f);
      paint.slotMeshes[1].push_back(MeshOf(b));
    }
  return brick;
}

/// A street lamp whose glass carries the colour.
Object& Lamp(Piece& p, float along, float lateral) {
  Object& lamp = Placed(p.root, "Lamp", along, lateral, 0);
  // A lamp carries the same tag as a block and is told apart by its collectable type, so code that
  // looks at the tag alone treats the two alike.
  ChasePaint& paint = chase_pieces::Smashable(lamp, chase_tags::kBlock, ColorChaseCollectableType::Lamp, 15,
                                              {1.2f, 2.4f, 1.2f}, {0, 1.2f, 0});
  paint.colorSlot = 1;
  paint.slots = {kMetal, Color{1, 1, 1}};
  Object& base = Part(lamp, "Base", "cylinder", {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}, kMetal);
  Object& post = Part(lamp, "Post", "cylinder", {0, 0.9f, 0}, {0.22f, 1.5f, 0.22f}, kMetal);
  Object& glass = Part(lamp, "Glass", "sphere", {0, 1.9f, 0}, Vec3{0.95f}, Color{1, 1, 1}, {0, 0, 0}, 0.7f);
  // The glass pulses twice as fast as other neon at its default speed, which sets lamps apart from
  // the gate panels.
  glass.Add<Neon>().speed = 5;
  Object& cap = Part(lamp, "Cap", "cone", {0, 2.45f, 0}, {0.8f, 0.35f, 0.8f}, kMetal);
  paint.slotMeshes[0] = {MeshOf(base), MeshOf(post), MeshOf(cap)};
  paint.slotMeshes[1] = {MeshOf(glass)};
  return lamp;
}

/// A traffic cone: it always stops.
Object& Cone(Piece& p, float along, float lateral) {
  // A cone skips the shared smashable setup and builds its own tag, controller and trigger. Its
  // paint has the cone colour in both slots and no meshes listed, so no gate colour shows on it.
  Object& cone = Placed(p.root, "Cone", along, lateral, 0);
  cone.SetTag(chase_tags::kCone);
  cone.Add<ColorChaseBlockController>();
  auto& paint = cone.Add<ChasePaint>();
  paint.slots = {kCone, kCone};
  auto& box = cone.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {0.9f, 1.3f, 0.9f};
  box.SetCenter({0, 0.65f, 0});
  Part(cone, "Foot", "cube", {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}, Color::Hex(0x222222));
  Part(cone, "Body", "cone", {0, 0.65f, 0}, {0.8f, 1.2f, 0.8f}, kCone, {0, 0, 0}, 0.15f);
  Part(cone, "Stripe", "cylinder", {0, 0.7f, 0}, {0.5f, 0.14f, 0.5f}, kWhite, {0, 0, 0}, 0.4f);
  return cone;
}

Object& Coin(Piece& p, float along, float lateral) {
  Object& coin = Placed(p.root, "Coin", along, lateral, 0.9f);
  chase_pieces::Coin(coin);
  // The quarter turn stands the disc on its edge, so its flat face meets the rider. The spin is on
  // the parent, at 220 degrees a second, or one turn in about 1.6 seconds.
  Object& disc = Part(coin, "Disc", "cylinder", {0, 0, 0}, {0.85f, 0.08f, 0.85f}, kGold, {90, 0, 0}, 0.5f);
  Part(disc, "Star", "cube", {0, 0.6f, 0}, {0.35f, 0.4f, 0.35f}, Color::Hex(0xFFF1B0), {0, 45, 0}, 0.7f);
  coin.Add<Spin>().degreesPerSecond = 220;
  return coin;
}

// The lateral function is given the distance along the piece, not the number of the coin, so a
// curve keeps its shape if the step changes. A coin falls on the end distance only if the steps
// land there: 30 to 56 by 5.5 gives five coins, the last at 52. The step must be above zero or the
// loop does not end.
void CoinLine(Piece& p, float from, float to, float step, const std::function<float(float)>& lateral) {
  for (float a = from; a <= to; a += step) Coin(p, a, lateral(a));
}

/// A row of three things of three kinds, in the order given.
std::vector<Handle<Object>> Row(Piece& p, float along, int first) {
  std::vector<Handle<Object>> row;
  for (int i = 0; i < 3; ++i) {
    // The kinds run block, brick, lamp and wrap round, starting from first. With first = 1 the
    // lanes hold a brick, a lamp and a block from left to right. The handles are returned in the
    // same lane order.
    const int kind = (first + i) % 3;
    Object& o = kind == 0   ? Block(p, along, kLanes[i])
                : kind == 1 ? Brick(p, along, kLanes[i])
                            : Lamp(p, along, kLanes[i]);
    row.push_back(o.GetHandle());
  }
  return row;
}

void Arch(Piece& p, float along, Color color) {
  Object& arch = Placed(p.root, "Arch", along, 0, 0);
  chase_pieces::Arch(arch, kHalfWidth);
  constexpr int kBulbs = 13;
  for (int i = 0; i < kBulbs; ++i) {
    // The 13 points divide the half circle into 12 steps of 15 degrees, from the right foot at 0
    // over the top at i = 6 to the left foot at 180. Dividing by the number of bulbs instead would
    // stop short of the left foot.
    const float a = math::kPi * static_cast<float>(i) / static_cast<float>(kBulbs - 1);
    const float r = kHalfWidth + 0.4f;
    // Turning by the angle less 90 points the rib's long side away from the arch's centre: upright
    // at the top, lying flat at the feet.
    Part(arch, "Rib", "cube", {std::cos(a) * r, std::sin(a) * r, 0}, {0.35f, 0.9f, 0.35f},
         p.look.desert ? kWhite : kMetal, {0, 0, glm::degrees(a) - 90});
    Part(arch, "Bulb", "sphere", {std::cos(a) * r, std::sin(a) * r, -0.25f}, Vec3{0.32f}, color, {0, 0, 0},
         0.9f, false)
        .Add<Neon>()
        .phase = static_cast<float>(i) * 0.6f;
  }
}

/// The squat form's tube: a sign before it, an entry trigger, a long ribbed tunnel and an exit trigger
/// more than four seconds on at full speed.
void Tunnel(Piece& p, float entry, float exit) {
  // The sign stands 16 before the entry, so a piece needs its entry further in than that or the
  // sign falls off its start. The two tunnel pieces use 35 and 30, which puts it at 19 and 14.
  Object& sign = Placed(p.root, "TunnelSign", entry - 16, 0, 0);
  sign.SetTag(chase_tags::kTunnelSign);
  auto& signBox = sign.Add<BoxCollider>();
  signBox.SetTrigger(true);
  signBox.size = {2 * kHalfWidth, 4, 1};
  signBox.SetCenter({0, 2, 0});
  // A gantry over the camera's path: the camera rides about six units up, so the board stands clear
  // above it and leaves through the top of the view as it passes, rather than filling the screen.
  constexpr float kBoardY = 9.2f;
  for (float side : {-1.0f, 1.0f})
    Part(sign, "Leg", "cube", {side * 2.8f, kBoardY / 2, 0}, {0.25f, kBoardY, 0.25f}, kWhite);
  Part(sign, "Board", "cube", {0, kBoardY, 0}, {6.4f, 1.3f, 0.2f}, Color::Hex(0x1B3A5C), {0, 0, 0}, 0.1f);
  // The board's near face is at -0.1, so the text at -0.12 floats just in front of it and is not
  // swallowed.
  look::Words(sign, "Text", {0, kBoardY, -0.12f}, "SQUAT PULSE", 0.75f, Color::Hex(0xFFE14D), 0).outline =
      Color::Hex(0x0B1B2C);
  // Entry and exit are the same trigger box and differ in tag, place and name. The box is 1.6 deep
  // and the skater's 1.2, so they overlap over 2.8 units of travel, which gives a fast rider
  // several physics steps in which to be noticed.
  for (auto [tag, along, name] : {std::tuple{chase_tags::kTunnelIn, entry, "TunnelIn"},
                                  std::tuple{chase_tags::kTunnelOut, exit, "TunnelOut"}}) {
    Object& gate = Placed(p.root, name, along, 0, 0);
    gate.SetTag(tag);
    auto& box = gate.Add<BoxCollider>();
    box.SetTrigger(true);
    box.size = {2 * kHalfWidth + 1, 4, 1.6f};
    box.SetCenter({0, 2, 0});
  }
  // The tube: hoops of corrugated steel, striped at the mouths. It begins after the entry and ends
  // before the exit, so that the camera, ten units behind and dipping or rising, stays clear of it.
  const float from = entry + 22, to = exit - 12;
  int hoops = 0;
  // Each stave is 5.05 long against a spacing of 5, so neighbouring hoops overlap slightly and no
  // light shows between them. From 57 to 138 this gives 17 hoops, the last at 137.
  for (float a = from; a <= to; a += 5, ++hoops) {
    Object& hoop = Placed(p.root, "Hoop", a, 0, 0);
    // With hoops 5 apart, a margin of 4 marks one hoop at each end: the first, and the last one,
    // which in both tunnel pieces lies 1 before the end of the tube.
    const bool mouth = a - from < 4 || to - a < 4;
    constexpr int kStaves = 7;
    // Seven steps need eight staves, hence the closing comparison. The height is stretched by
    // 1.35, so the crown stands at 3.8 × 1.35 = 5.13 and the lamp hangs 0.3 below it.
    for (int i = 0; i <= kStaves; ++i) {
      const float t = math::kPi * static_cast<float>(i) / kStaves;
      const float r = kHalfWidth + 0.6f;
      const Color c =
          mouth ? (i % 2 ? kCone : kWhite) : (hoops % 2 ? Color::Hex(0x8FA3B8) : Color::Hex(0x7A8DA3));
      Part(hoop, "Stave", "cube", {std::cos(t) * r, std::sin(t) * r * 1.35f, 0}, {1.8f, 0.3f, 5.05f}, c,
           {0, 0, glm::degrees(t) + 90}, 0, false);
    }
    if (hoops % 2 == 0)
      Part(hoop, "Light", "cube", {0, (kHalfWidth + 0.6f) * 1.35f - 0.3f, 0}, {1.6f, 0.1f, 0.5f},
           Color::Hex(0xFFF0C0), {0, 0, 0}, 1, false);
  }
}

// Registers the recipes for the track pieces; nothing is built until the engine asks for a
// template. Each recipe runs in a fixed order: the common ground, then the segment's shape, then
// the piece's own filling. The seeds differ so that the scenery does too.
void RegisterPieces(Engine& engine, const char* bundle, const Look& look, bool squat) {
  auto straight = [&](const char* name, float length, CoreChaseSegmentType type, std::uint32_t seed,
                      std::function<void(Piece&)> fill) {
    // The name, length and filling are copied into the template because this function's own
    // variables are gone by the time it runs. The colour table is held by reference and must
    // outlive the engine's templates.
    engine.RegisterTemplate(bundle, name, [=, &look](Object& o) {
      Piece p = BeginPiece(o, look, length, false, type, seed);
      p.segment.SetStraight(length);
      fill(p);
    });
  };
  // The length of a bend is worked out from its radius, angle and the run after it, so that tiles
  // and scenery cover the whole piece. The same three values must go to SetTurn, or road and track
  // would part. A negative angle turns the other way.
  auto bend = [&](const char* name, float radius, float degrees, float after, CoreChaseSegmentType type,
                  std::uint32_t seed, std::function<void(Piece&)> fill) {
    engine.RegisterTemplate(bundle, name, [=, &look](Object& o) {
      Piece p = BeginPiece(o, look, chase_pieces::TurnLength(radius, degrees, after), true, type, seed);
      p.segment.SetTurn(radius, degrees, after);
      fill(p);
    });
  };
  straight("ProStart", 130, CoreChaseSegmentType::Single, 11, [](Piece& p) {
    Gate(p, 14);
    CoinLine(p, 30, 56, 5.5f, [](float) { return 0.0f; });
    // The two blocks leave a way between them: their inner faces are at 0.9 on either side, a gap
    // of 1.8 for a ball 1.1 across.
    p.colours.RowOne = {Block(p, 84, -1.55f).GetHandle(), Block(p, 84, 1.55f).GetHandle()};
  });
  // Rows of a block, a brick and a lamp, each in one of the piece's three colours.
  straight("ProRandom", 210, CoreChaseSegmentType::Random, 12, [](Piece& p) {
    Gate(p, 10);
    // Starting the rows at 0, 1 and 2 gives every lane one block, one brick and one lamp over the
    // piece. The coins at 78 to 102 lie between the first two rows, 18 clear of each.
    p.colours.RowOne = Row(p, 60, 0);
    p.colours.RowTwo = Row(p, 120, 1);
    p.colours.RowThree = Row(p, 180, 2);
    CoinLine(p, 78, 102, 6, [](float a) { return 1.6f * std::sin(a * 0.2f); });
  });
  bend("ProRandomBend", 170, 30, 100, CoreChaseSegmentType::Random, 13, [](Piece& p) {
    Gate(p, 10);
    p.colours.RowOne = Row(p, 60, 2);
    p.colours.RowTwo = Row(p, 120, 0);
    p.colours.RowThree = Row(p, 180, 1);
  });
  // Lanes of one colour each; every block pays.
  straight("ProLiner", 170, CoreChaseSegmentType::Liner, 14, [](Piece& p) {
    Gate(p, 10);
    // Here the three lists hold lanes, not rows across the road: RowOne is the left lane from 62
    // to 132, RowTwo the middle and RowThree the right. The Liner type tells the colour controller
    // which layout it has been given.
    for (int i = 0; i < 6; ++i) {
      const float along = 62 + 14.0f * static_cast<float>(i);
      p.colours.RowOne.push_back(
          (i % 2 ? Brick(p, along, kLanes[0]) : Block(p, along, kLanes[0])).GetHandle());
      p.colours.RowTwo.push_back(Lamp(p, along, kLanes[1]).GetHandle());
      p.colours.RowThree.push_back(
          (i % 2 ? Block(p, along, kLanes[2]) : Brick(p, along, kLanes[2])).GetHandle());
    }
  });
  // Cones closing one side of the road and then the other, far enough apart to swing across at a
  // gentle tilt, with coins through the open side; then a pair of bricks.
  straight("ProCones", 180, CoreChaseSegmentType::Single, 15, [](Piece& p) {
    for (int i = 0; i < 2; ++i) {
      const float along = 40 + 60.0f * static_cast<float>(i);
      const float side = i % 2 ? 1.0f : -1.0f;
      // The two cone boxes are 0.9 wide at 1.9 and 1.0, so together they close the road from 0.55
      // to 2.35 on one side. The coins at 1.45 on the other side show the open way, beginning 12
      // before the cones and ending 4 after. The left side is closed first, at 40, and the right
      // at 100.
      for (float x : {1.9f, 1.0f}) Cone(p, along, side * x);
      for (float a = along - 12; a <= along + 4; a += 4) Coin(p, a, -side * 1.45f);
    }
    p.colours.RowOne = {Brick(p, 160, -1.6f).GetHandle(), Brick(p, 160, 1.6f).GetHandle()};
  });
  bend("ProArches", 150, -30, 45, CoreChaseSegmentType::Single, 16, [](Piece& p) {
    Arch(p, 25, p.look.ball[1]);
    Arch(p, 62, p.look.ball[2]);
    Arch(p, 99, p.look.ball[0]);
    CoinLine(p, 30, 120, 6, [](float a) { return 1.7f * std::sin(a * 0.09f); });
  });
  // These two exist in the squat bundle alone, and BuildEnvironment lists them under the same
  // condition. The two conditions must stay in step, or the generator would ask for a piece that
  // was not registered.
  if (squat) {
    straight("ProTunnel", 190, CoreChaseSegmentType::Single, 17, [](Piece& p) {
      Tunnel(p, 35, 150);
      CoinLine(p, 50, 140, 9, [](float a) { return 1.2f * std::sin(a * 0.1f); });
    });
    bend("ProTunnelBend", 200, 25, 80, CoreChaseSegmentType::Single, 18, [](Piece& p) {
      Tunnel(p, 30, 140);
      CoinLine(p, 45, 130, 10, [](float) { return 0.0f; });
    });
  }
}

// ---- Effects ----------------------------------------------------------------------------------------------

void BuildExplosion(Object& root) {
  chase_pieces::Explosion(root, {{"Chunks", 16, {3, 7}, {0.2f, 0.42f}, {0.6f, 1.0f}, 1.8f},
                                 {"Glow", 30, {4, 9}, {0.1f, 0.22f}, {0.3f, 0.55f}, 0.2f},
                                 600,
                                 1.0f,
                                 0.45f});
}

// ---- Riders -----------------------------------------------------------------------------------------------

ParticleEmitter& Sparkle(Object& parent) {
  // The emitter stays silent until it is played: it does not start by itself, does not loop and
  // has no steady rate, just one burst of 18. Particles live at most half a second, and the limit
  // of 40 leaves room for two bursts at once. World space lets them stay behind as the rider moves
  // on.
  Object& o = parent.GetScene().Create("Particle", &parent);
  auto& e = o.Add<ParticleEmitter>();
  e.looping = false;
  e.playOnAwake = false;
  e.rateOverTime = 0;
  e.bursts = {Burst{0, 18}};
  e.duration = 0.3f;
  e.startSpeed = {2, 5};
  e.startSize = {0.08f, 0.18f};
  e.startLifetime = {0.25f, 0.5f};
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.radius = 0.5f;
  e.additive = true;
  e.maxParticles = 40;
  e.startColor = Color::Hex(0xFFF6C8);
  return e;
}

// Gives back two streams in a fixed order, the soft glow first and the sparks second. At 60 a
// second for up to 0.35 seconds the glow has about 21 particles alive, and the sparks about 16,
// well under the limit of 70.
std::vector<Handle<ParticleEmitter>> TrailStreams(Object& trail) {
  std::vector<Handle<ParticleEmitter>> out;
  for (int i = 0; i < 2; ++i) {
    Object& o = trail.GetScene().Create(i ? "Sparks" : "Glow", &trail);
    auto& e = o.Add<ParticleEmitter>();
    e.rateOverTime = i ? 26 : 60;
    e.startSize = i ? MinMax{0.07f, 0.14f} : MinMax{0.3f, 0.5f};
    e.startLifetime = i ? MinMax{0.3f, 0.6f} : MinMax{0.2f, 0.35f};
    e.startSpeed = i ? MinMax{0.8f, 2} : MinMax{0.1f, 0.3f};
    e.space = SimulationSpace::World;
    e.shape = EmitterShape::Sphere;
    e.radius = 0.3f;
    e.additive = i == 1;
    e.maxParticles = 70;
    e.startColor = Color{1, 1, 1};
    out.push_back(e.GetHandle<ParticleEmitter>());
  }
  return out;
}

/// The pro ball: a chrome shell with a glowing core in its colour.
ColorChaseProPlayerController& BuildBall(Object& root, TrackFollower& follower, Collider& collider) {
  // The components go on the follower's own object, so the ball moves along the track with it. The
  // shell alone is in the paint slot; the rings and the gloss spot are its children and keep their
  // own colours while moving with it.
  Object& ballObject = follower.GetObject();
  auto& paint = ballObject.Add<ChasePaint>();
  paint.colorSlot = 0;
  paint.slots = {Color{1, 1, 1}, kWhite};
  Object& shell =
      Part(ballObject, "Shell", "sphere", {0, 0, 0}, Vec3{2 * kBallRadius}, Color{1, 1, 1}, {0, 0, 0}, 0.35f);
  for (float e : {0.0f, 60.0f, 120.0f})
    Part(shell, "Ring", "cylinder", {0, 0, 0}, {1.04f, 0.1f, 1.04f}, Color::Hex(0x1A1A24), {90, e, 0}, 0.05f);
  Object& gloss = Part(shell, "Gloss", "sphere", {0.2f, 0.24f, -0.22f}, Vec3{0.28f}, Color{1, 1, 1, 0.9f},
                       {0, 0, 0}, 0.9f, false);
  (void)gloss;
  paint.slotMeshes[0] = {MeshOf(shell)};
  auto& ribbon = ballObject.Add<TrailRenderer>();
  ribbon.time = 0.3f;
  ribbon.startWidth = 0.9f;
  ribbon.endWidth = 0.05f;
  ribbon.startColor = Color::Hex(0xFFFFFF, 0.55f);
  ribbon.endColor = Color{1, 1, 1, 0};
  auto& ball = ballObject.Add<ColorChaseProPlayerController>();
  // The controller keeps plain pointers to the follower and the collider. Both sit on the same
  // object as the controller, so neither should be removed while it is in use.
  ball._laneRunner = &follower;
  ball.collider = &collider;
  ball._playerMeshRenderer = paint.GetHandle<ChasePaint>();
  ball.particle = Sparkle(ballObject).GetHandle<ParticleEmitter>();
  // The shadow hangs from the environment's root and not from the ball, so it does not turn with
  // the ball and can lie flat on the road. It starts hidden and is handed to the shadow
  // controller.
  Object& shadow = Part(root, "BlobShadow", "cylinder", {0, 0, 0}, {1.3f, 0.01f, 1.3f},
                        Color::Hex(0x000000, 0.5f), {0, 0, 0}, 0, false);
  shadow.SetActive(false);
  auto& blob = ballObject.Add<ColorChaseBallShadowController>();
  blob.BlobShadowGO = shadow.GetHandle();
  blob.BallRenderer = MeshOf(shell);
  return ball;
}

// Packs curves into one clip. Each path is counted from the object that holds the animator, so
// "Body", "Body/ArmL", "Body/ArmR" and "Board" must match the child names that BuildSkater
// creates; renaming a child there cuts it off from its curves.
std::shared_ptr<AnimationClip> Pose(
    const char* name, float length, bool loop,
    std::vector<std::tuple<const char*, AnimatedProperty, AnimationCurve>> curves) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  for (auto& [path, property, curve] : curves) clip->Curve(property, curve, path);
  return clip;
}

/// The skater's moves: riding, leaning into each side, falling, three stages of getting up, and a low
/// tuck inside tunnels.
std::shared_ptr<AnimatorController> SkaterMoves() {
  using P = AnimatedProperty;
  using C = AnimationCurve;
  auto c = std::make_shared<AnimatorController>();
  const auto smooth = C::Interpolation::Smooth;
  // A looping clip has to end on the values it began with, as the body height does here, from 0.95
  // through 0.88 back to 0.95. Otherwise the skater would jerk once in every round.
  c->AddState("Ride", Pose("Ride", 1.2f, true,
                           {{"Body", P::PositionY, C({{0, 0.95f}, {0.6f, 0.88f}, {1.2f, 0.95f}}, smooth)},
                            {"Body", P::EulerX, C::Constant(8)},
                            {"Body/ArmL", P::EulerZ, C({{0, -25}, {0.6f, -35}, {1.2f, -25}}, smooth)},
                            {"Body/ArmR", P::EulerZ, C({{0, 25}, {0.6f, 35}, {1.2f, 25}}, smooth)}}));
  // A negative roll tips the head towards positive x, the right-hand side. The two leans mirror
  // each other, so the arms swap values as well as signs: -60 and 20 here become -20 and 60 on the
  // left.
  c->AddState("LeanRight", Pose("LeanRight", 0.5f, false,
                                {{"Body", P::EulerZ, C({{0, 0}, {0.3f, -16}}, smooth)},
                                 {"Body", P::PositionY, C::Constant(0.85f)},
                                 {"Body/ArmL", P::EulerZ, C::Constant(-60)},
                                 {"Body/ArmR", P::EulerZ, C::Constant(20)}}));
  c->AddState("LeanLeft", Pose("LeanLeft", 0.5f, false,
                               {{"Body", P::EulerZ, C({{0, 0}, {0.3f, 16}}, smooth)},
                                {"Body", P::PositionY, C::Constant(0.85f)},
                                {"Body/ArmL", P::EulerZ, C::Constant(-20)},
                                {"Body/ArmR", P::EulerZ, C::Constant(60)}}));
  // The fall and the three stages of getting up join end to end: each starts from the values the
  // one before it reached. The fall leaves the body at -80 degrees and height 0.35 and the board
  // at 12, and GetUp1 begins there. Change one end and the next start must change too, or the pose
  // jumps.
  c->AddState("Fall", Pose("Fall", 0.6f, false,
                           {{"Body", P::EulerX, C({{0, 8}, {0.4f, -80}}, smooth)},
                            {"Body", P::PositionY, C({{0, 0.95f}, {0.4f, 0.35f}}, smooth)},
                            {"Board", P::EulerZ, C({{0, 0}, {0.3f, 25}, {0.6f, 12}}, smooth)}}));
  c->AddState("GetUp1", Pose("GetUp1", 0.5f, false,
                             {{"Body", P::EulerX, C({{0, -80}, {0.5f, -45}}, smooth)},
                              {"Body", P::PositionY, C({{0, 0.35f}, {0.5f, 0.5f}}, smooth)},
                              {"Board", P::EulerZ, C({{0, 12}, {0.5f, 6}}, smooth)}}));
  c->AddState("GetUp2", Pose("GetUp2", 0.5f, false,
                             {{"Body", P::EulerX, C({{0, -45}, {0.5f, -15}}, smooth)},
                              {"Body", P::PositionY, C({{0, 0.5f}, {0.5f, 0.68f}}, smooth)},
                              {"Board", P::EulerZ, C({{0, 6}, {0.5f, 0}}, smooth)}}));
  c->AddState("GetUp3", Pose("GetUp3", 0.5f, false,
                             {{"Body", P::EulerX, C({{0, -15}, {0.5f, 20}}, smooth)},
                              {"Body", P::PositionY, C({{0, 0.68f}, {0.5f, 0.8f}}, smooth)}}));
  c->AddState("Tuck", Pose("Tuck", 0.8f, true,
                           {{"Body", P::EulerX, C::Constant(35)},
                            {"Body", P::PositionY, C({{0, 0.6f}, {0.4f, 0.56f}, {0.8f, 0.6f}}, smooth)},
                            {"Body/ArmL", P::EulerZ, C::Constant(-10)},
                            {"Body/ArmR", P::EulerZ, C::Constant(10)}}));
  for (const char* t : {"MoveRight", "MoveLeft", "Fall", "GetUp1", "GetUp2", "GetUp3", "Idle"})
    c->AddParameter(t, AnimatorController::ParameterType::Trigger);
  c->AddParameter("AnimType", AnimatorController::ParameterType::Float);
  c->AddTransition("", "Fall").If("Fall");
  // The stages can be taken in order alone, since each trigger leads on from the stage before it.
  // A GetUp2 given while the skater still lies in Fall has no transition to follow.
  c->AddTransition("Fall", "GetUp1").If("GetUp1");
  c->AddTransition("GetUp1", "GetUp2").If("GetUp2");
  c->AddTransition("GetUp2", "GetUp3").If("GetUp3");
  // A lean can be reached straight from the opposite lean, from the tuck and from the last stage
  // of getting up. Fall, GetUp1 and GetUp2 are left out, so steering cannot lift a skater who is
  // still down.
  for (const char* from : {"Ride", "LeanLeft", "Tuck", "GetUp3"})
    c->AddTransition(from, "LeanRight").If("MoveRight");
  for (const char* from : {"Ride", "LeanRight", "Tuck", "GetUp3"})
    c->AddTransition(from, "LeanLeft").If("MoveLeft");
  c->AddTransition("", "Ride").If("Idle");
  // AnimType works as a switch: above 0.5 the skater tucks, below it he rides again, and at
  // exactly 0.5 he stays as he is. A lean made while it is high falls back to the tuck. GetUp3 has
  // no direct way in and has to pass through riding or leaning first.
  for (const char* from : {"Ride", "LeanLeft", "LeanRight"})
    c->AddTransition(from, "Tuck").Greater("AnimType", 0.5f);
  c->AddTransition("Tuck", "Ride").Less("AnimType", 0.5f);
  c->defaultState = "Ride";
  return std::shared_ptr<AnimatorController>(c);
}

/// The skater on a longboard: the rider's top takes the colour of the last gate.
ColorChaseProPlayerController& BuildSkater(Object& root, TrackFollower& follower, Collider& collider) {
  // Builds the figure under two movable parents, Board and Body, because the clips move those and
  // not the single meshes. The colour slot collects the sleeves, top and cap; skin, trousers and
  // shoes are left out of it.
  Object& skater = follower.GetObject();
  auto& paint = skater.Add<ChasePaint>();
  paint.colorSlot = 0;
  paint.slots = {Color{1, 1, 1}, kWhite};
  Object& board = root.GetScene().Create("Board", &skater);
  board.GetTransform().SetLocalPosition({0, -kBallRadius + 0.12f, 0});
  Part(board, "Deck", "cube", {0, 0, 0}, {0.55f, 0.07f, 1.7f}, Color::Hex(0x2D2A32));
  Part(board, "Grip", "cube", {0, 0.04f, 0}, {0.5f, 0.02f, 1.5f}, Color::Hex(0xFF5E5B), {0, 0, 0}, 0.1f);
  for (float z : {-0.55f, 0.55f})
    for (float x : {-0.22f, 0.22f})
      Part(board, "Wheel", "cylinder", {x, -0.1f, z}, {0.16f, 0.08f, 0.16f}, Color::Hex(0xFFE14D), {0, 0, 90},
           0.2f);
  Object& body = root.GetScene().Create("Body", &skater);
  body.GetTransform().SetLocalPosition({0, 0.95f - kBallRadius, 0});
  const Color skin = Color::Hex(0xC98B5E), pants = Color::Hex(0x2F4A7A);
  for (float x : {-0.15f, 0.15f})
    Part(body, "Leg", "cube", {x, -0.5f, x * 0.8f}, {0.18f, 0.7f, 0.2f}, pants, {0, 0, x * 30});
  Object& top =
      Part(body, "Top", "cube", {0, 0.12f, 0}, {0.5f, 0.6f, 0.3f}, Color{1, 1, 1}, {0, 0, 0}, 0.25f);
  Part(body, "Head", "sphere", {0, 0.62f, 0}, Vec3{0.34f}, skin);
  Object& cap =
      Part(body, "Cap", "sphere", {0, 0.7f, 0.02f}, {0.36f, 0.2f, 0.38f}, Color{1, 1, 1}, {0, 0, 0}, 0.2f);
  Part(body, "Peak", "cube", {0, 0.66f, 0.2f}, {0.28f, 0.04f, 0.2f}, Color::Hex(0x1A1A24));
  // Arms hang from the shoulders and swing out from them.
  for (auto [name, x] : {std::pair{"ArmL", -0.32f}, std::pair{"ArmR", 0.32f}}) {
    Object& arm = root.GetScene().Create(name, &body);
    // The arm is an empty pivot at the shoulder with its parts hung below, so one turn of the
    // pivot swings sleeve, forearm and hand together.
    arm.GetTransform().SetLocalPosition({x, 0.38f, 0});
    Object& sleeve =
        Part(arm, "Sleeve", "cube", {0, -0.12f, 0}, {0.16f, 0.26f, 0.18f}, Color{1, 1, 1}, {0, 0, 0}, 0.25f);
    paint.slotMeshes[0].push_back(MeshOf(sleeve));
    Part(arm, "Forearm", "cube", {0, -0.38f, 0}, {0.12f, 0.3f, 0.14f}, skin);
    Part(arm, "Hand", "sphere", {0, -0.56f, 0}, Vec3{0.13f}, skin);
  }
  for (float x : {-0.17f, 0.17f})
    Part(body, "Shoe", "cube", {x, -0.86f, x * 0.8f + 0.04f}, {0.2f, 0.1f, 0.32f}, kWhite);
  paint.slotMeshes[0].push_back(MeshOf(top));
  paint.slotMeshes[0].push_back(MeshOf(cap));
  // The blob shadow stands for the skater's own: a dozen small casters cost more than they show.
  for (MeshRenderer* m : skater.GetAllInChildren<MeshRenderer>(true)) m->castShadows = false;
  auto& animator = skater.Add<Animator>();
  animator.controller = SkaterMoves();
  auto& rider = skater.Add<ColorChaseProPlayerController>();
  rider.isSquatScene = true;
  rider._laneRunner = &follower;
  rider.collider = &collider;
  rider._playerMeshRenderer = paint.GetHandle<ChasePaint>();
  rider.playerAnim = &animator;
  rider.particle = Sparkle(skater).GetHandle<ParticleEmitter>();
  // The shadow is twice as long as it is wide to suit the board, which is 1.7 long, and it hangs
  // from the root so that it does not lean or fall with the skater.
  Object& shadow = Part(root, "BlobShadow", "cylinder", {0, 0, 0}, {1.0f, 0.01f, 2.0f},
                        Color::Hex(0x3A2A1A, 0.45f), {0, 0, 0}, 0, false);
  shadow.SetActive(false);
  auto& blob = skater.Add<ColorChaseBallShadowController>();
  blob.BlobShadowGO = shadow.GetHandle();
  return rider;
}

// Puts together one playable world: the track generator, the rider with its follower and collider,
// the trail and the far scenery. The asset controller gets its handles last, when the things they
// point to have been made.
void BuildEnvironment(Object& root, const char* bundle, const Look& look, bool squat) {
  Scene& scene = root.GetScene();
  auto& asset = root.Add<ColorChaseAssetController>();
  root.Add<ColorChaseCommonController>();
  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  // These names must match the templates registered under the same bundle. ProStart is missing on
  // purpose, as it belongs to the opening level alone.
  std::vector<const char*> pieces = {"ProRandom", "ProCones", "ProLiner", "ProArches", "ProRandomBend"};
  if (squat)
    pieces = {"ProRandom",     "ProTunnel",     "ProLiner", "ProCones",
              "ProRandomBend", "ProTunnelBend", "ProArches"};
  generator.levels = {parts::Level(bundle, "Start", {"ProStart"}, TrackOrder::Fixed, 1),
                      parts::Level(bundle, "Chase", pieces, TrackOrder::Random, 0)};
  generator.loopLevels = false;
  // The distance ahead is greater than the longest straight piece, 210, so the road in view is
  // laid before the rider reaches it.
  generator.lookAhead = 240;
  generator.keepBehind = 30;

  Object& riderObject = scene.Create(squat ? "Skater" : "Ball", &root);
  auto& follower = riderObject.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 2;
  follower.heightOffset = kBallRadius;
  // The rider begins at rest, 2 units into the track. The follower is also given to the player
  // controller, which needs it to move the rider along.
  follower.followSpeed = 0;
  auto& body = riderObject.Add<Rigidbody>();
  // The follower places the rider on the track, so the body is kinematic and gravity does not pull
  // it off. The colliders are triggers for the same reason: hits are reported and nothing is
  // pushed aside.
  body.SetKinematic(true);
  Collider* collider = nullptr;
  if (squat) {
    auto& box = riderObject.Add<BoxCollider>();
    box.SetTrigger(true);
    // The box is centred 0.4 above the rider's origin, which rides 0.55 over the road, so it
    // covers heights from 0.15 to 1.75. That is enough to meet blocks, coins and gates while
    // keeping clear of the road surface.
    box.size = {0.7f, 1.6f, 1.2f};
    box.SetCenter({0, 0.4f, 0});
    collider = &box;
  } else {
    auto& sphere = riderObject.Add<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.radius = kBallRadius;
    collider = &sphere;
  }
  ColorChaseProPlayerController& rider =
      squat ? BuildSkater(root, follower, *collider) : BuildBall(root, follower, *collider);
  // The trail is a child of the root, not of the rider, so it does not inherit the ball's rolling
  // or the skater's poses. The controller gets both the object, to move it, and its two streams.
  Object& trail = scene.Create("Trail", &root);
  rider.TrailParticleSystems = TrailStreams(trail);
  rider.TrailObject = trail.GetHandle();
  // This must be the name under which the explosion template is registered for both bundles.
  rider.smashEffect = "ColorChaseProExplosion";

  // The far scenery.
  Object& far = scene.Create("Backdrop", &root);
  Scatter s(squat ? 71 : 37);
  if (!look.desert) {
    far.Add<parts::KeepRoundCamera>().height = -30;
    for (int i = 0; i < 26; ++i) {
      // The towers stand in a ring at steps of about 14 degrees. The random shift of 0.05 radians
      // is under 3 degrees either way, less than half a step, so they look uneven but do not
      // change places.
      const float a = 2 * math::kPi * static_cast<float>(i) / 26 + s.Range(-0.05f, 0.05f);
      const float r = s.Range(220, 290), h = s.Range(50, 150), w = s.Range(30, 55);
      Part(far, "Skyline", "cube", {std::sin(a) * r, h / 2, std::cos(a) * r}, {w, h, w}, Color::Hex(0x140F26),
           {0, glm::degrees(a), 0}, 0, false);
      if (i % 3 == 0)
        Part(far, "Beacon", "sphere", {std::sin(a) * r, h + 2, std::cos(a) * r}, Vec3{3},
             Color::Hex(0xFF2E63), {0, 0, 0}, 1, false)
            .Add<Neon>()
            .speed = 4;
    }
    Part(far, "Moon", "sphere", {-80, 120, 300}, Vec3{36}, Color::Hex(0xE6E0FF), {0, 0, 0}, 1, false);
  } else {
    far.Add<parts::KeepRoundCamera>().height = -0.55f;
    // No ground is drawn: the sky's warm haze below the horizon reads as the desert floor (a whole
    // floor costs a third of a drawn frame).
    // Mesas on the horizon: flat tops in layered bands of red rock.
    for (int i = 0; i < 11; ++i) {
      // The same ring with 11 mesas, about 33 degrees apart and shifted by up to 6. The coloured
      // layer on each is a little wider and deeper than the rock, so its faces do not share a
      // plane with it.
      const float a = 2 * math::kPi * static_cast<float>(i) / 11 + s.Range(-0.1f, 0.1f);
      const float r = s.Range(230, 310), h = s.Range(25, 70), w = s.Range(40, 90);
      const Vec3 at{std::sin(a) * r, 0, std::cos(a) * r};
      Part(far, "Mesa", "cube", at + Vec3{0, h / 2, 0}, {w, h, w * 0.6f}, Color::Hex(0xA9472F),
           {0, glm::degrees(a), 0}, 0, false);
      Part(far, "Layer", "cube", at + Vec3{0, h * 0.7f, 0}, {w * 1.02f, h * 0.12f, w * 0.62f},
           Color::Hex(0xD67A4A), {0, glm::degrees(a), 0}, 0, false);
    }
    Part(far, "Sun", "sphere", {70, 30, 320}, Vec3{70}, Color::Hex(0xFFC46B), {0, 0, 0}, 1, false);
  }
  asset.LevelGenerator = generator.GetHandle<TrackGenerator>();
  // The handle is taken as the base controller type, so the shared asset controller can work with
  // the pro rider without knowing its class.
  asset.ColorChasePlayerController = rider.GetHandle<ColorChasePlayerController>();
}

// Builds the parts that stay outside the environment template: camera, sun, screen, run and
// controllers. The environment is named to the scene controller rather than built here. Most steps
// pass objects to later ones, so the order matters.
void BuildProScene(Scene& scene, bool squat) {
  const Look& look = squat ? kDesert : kNight;
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 6, -8}, {0, 0, 0}, 74, 600,
                                   {look.sky, look.horizon, look.fog, 80, 340});
  Object& cameraObject = camera.GetObject();
  auto& follow = cameraObject.Add<CoreChaseCamera>();
  follow.lift = squat ? 1.0f : 0.0f;  // the pro ball's camera sits lower, the skater's dips in tunnels
  follow.cameraAngle = 15;            // looks a little further down than the core chase camera, at the rider
  parts::Sun(scene, {squat ? 40.0f : 55.0f, squat ? 30.0f : -20.0f, 0}, squat ? 1.2f : 0.8f,
             squat ? 0.6f : 0.5f, squat ? Color::Hex(0xFFF0D8) : Color::Hex(0xC9C2FF));

  // Filled in by the inner callback while BuildOwnRunFrame is running, and read again below once
  // it has returned. The callbacks hold it by reference, so they must not be kept beyond this
  // function.
  MeterTwistIndicator* meter = nullptr;
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<CoreChaseProHudController, FillTwistGauge>(
      scene, "CoreChaseProHud", "ColorChaseProGameController", [&meter](Object& ui) -> FillTwistGauge& {
        FillTwistGauge& g = FillTwistGauge::Create(ui, "corechasepro/ChaseProMeter",
                                                   [&meter](Object& o) -> TwistIndicatorController& {
                                                     meter = &o.Add<MeterTwistIndicator>();
                                                     return *meter;
                                                   });
        // The needle slider is added after Create has run the inner callback, because until then
        // there is no meter to attach it to. Its range lies evenly about zero, so a twist to
        // either side has the same room.
        meter->Needle = &g.Panel().Widgets().Add<Slider>("Needle");
        meter->Needle->SetRange(-180, 180);
        return g;
      });
  // The result of Find is used without a check, so UIRoot has to exist by now. Keep this after the
  // frame is built.
  auto& prompt = ColorChaseProInstructionController::Create(*scene.Find("UIRoot"));
  auto& game = runObject.Add<ColorChaseGameController>();
  game.hud = &hud;
  game.run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& controller = scene.Create(squat ? "ColorChaseProSquatGameScene" : "ColorChaseProGameScene")
                         .Add<ColorChaseProGameSceneController>();
  controller.isSquatScane = squat;
  controller.hudoController = &hud;
  controller.gameController = &game;
  // Both fields point to the one meter: one sees it as the concrete indicator, the other as the
  // controller interface returned to the gauge.
  controller.twistIndicator = meter;
  controller.twistIndicatorController = meter;
  controller.colorChaseProInstructionController = &prompt;
  controller.camera = &follow;
  // Folder and environment name together pick out the template to build, so both must agree with
  // the pair used in RegisterCoreChaseProGames. A name from one world with the other's folder
  // matches no template.
  controller.assetFolder = squat ? kSquatBundle : kProBundle;
  controller.environmentName = squat ? "ColorchaseProSquatEnvironment" : "ColorchaseProEnvironment";
  // Both games use this one sound bundle and the same four effects. Only the music differs between
  // them.
  controller.soundBundle = "colorchasepro/colorchaseprosounds";
  controller.soundNames = {"ColorChaseProColorChange", "ColorChaseProCorrectHit", "ColorChaseProWrongHit",
                           "ColorChaseProCoinCollect"};
  controller.musicEffect = squat ? GameSoundEfect::ColorChaseProSquatBGM : GameSoundEfect::ColorChaseBGM;
  controller.music = squat ? CorvaneMusic::ColorChaseProSquat : CorvaneMusic::ColorChasePro;
  controller.musicName = squat ? "ColorChaseProSquatBGM" : "ColorChaseProBGM";
}

}  // namespace

// A game entry's build function takes just the scene, so these two wrappers fix which world is
// meant.
void BuildCoreChaseProScene(Scene& scene) { BuildProScene(scene, false); }
void BuildCoreChaseProSquatScene(Scene& scene) { BuildProScene(scene, true); }

void RegisterCoreChaseProGames(Engine& engine, GameRegistry& registry) {
  // Both worlds are registered in the same way, and the bundle keeps their equal template names
  // apart. The explosion is registered twice because each world looks for it in its own bundle.
  for (bool squat : {false, true}) {
    const char* bundle = squat ? kSquatBundle : kProBundle;
    const Look& look = squat ? kDesert : kNight;
    // The bundle name and the flag are copied, and the colour table is referred to. That reference
    // leads to a namespace-scope table and not to anything in the loop, so it still holds when the
    // template is built later.
    engine.RegisterTemplate(bundle, squat ? "ColorchaseProSquatEnvironment" : "ColorchaseProEnvironment",
                            [bundle, &look, squat](Object& o) { BuildEnvironment(o, bundle, look, squat); });
    engine.RegisterTemplate(bundle, "ColorChaseProExplosion", BuildExplosion);
    RegisterPieces(engine, bundle, look, squat);
  }
  // The entry is moved into the registry at the end, so its fields must be filled before Add and
  // not read afterwards. The second game starts from a fresh entry and sets its own fields.
  GameEntry pro;
  pro.id = 36;
  pro.enumName = "CoreChasePro";
  pro.title = "ZOVEV OVAVA PRO";
  pro.scene = "ColorChaseProGameScene";
  pro.portrait = true;
  pro.frame = GameTemplate::OwnController;
  pro.build = BuildCoreChaseProScene;
  pro.instructions =
      "Tilt the board to steer the ball and forward to roll faster.\nRoll through a gate to take its colour "
      "and "
      "smash blocks, bricks and lamps of your colour; another colour or a cone stops you: twist left and "
      "right "
      "to roll on. Every 20 seconds, alternate leg lifts while you ride.";
  pro.player = [] { return std::make_unique<CoreChaseProPlayer>(); };
  registry.Add(std::move(pro));
  GameEntry squat;
  squat.id = 39;
  squat.enumName = "ColorChaseProSquat";
  squat.title = "VIVOD UDUVUR";
  squat.scene = "ColorChaseProSquatGameScene";
  squat.portrait = true;
  squat.frame = GameTemplate::OwnController;
  squat.build = BuildCoreChaseProSquatScene;
  squat.instructions =
      "Hold the phone and tilt it to steer the skater.\nRide through a gate to take its colour and smash "
      "what "
      "matches it; anything else knocks you down: four squat pulses get you up. In tunnels, squat pulses "
      "keep "
      "you rolling.";
  // The squat game uses the same automatic player class as the ball game, so a change to that
  // class affects both entries.
  squat.player = [] { return std::make_unique<CoreChaseProPlayer>(); };
  registry.Add(std::move(squat));
}

}  // namespace corvane
