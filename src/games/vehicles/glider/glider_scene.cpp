// The glider's world: a launch cliff over rolling highlands at sunset, hills, forests, masts and crows
// streamed along the flight, the hang glider with its pilot, the nine items of the air, the scene and
// the game's entry.

#include "core/audio.h"
#include "engine/effects/trail.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"
#include "minigame/fill_gauge.h"
#include "minigame/ground_patches.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;
using Type = AnimatorController::ParameterType;
using Interp = AnimationCurve::Interpolation;

// Sunset over the highlands: a deep blue sky warming to apricot, gold meadows, violet ranges.
constexpr Color kSkyTop = Color::Hex(0x2C4F9E);
constexpr Color kSkyHorizon = Color::Hex(0xFFC89A);
constexpr Color kHaze = Color::Hex(0xF2C7A5);
constexpr Color kMeadow = Color::Hex(0x7DAE4F);
constexpr Color kMeadowGold = Color::Hex(0xC9B65A);
constexpr Color kMeadowDeep = Color::Hex(0x5E9444);
constexpr Color kHillA = Color::Hex(0x6FA54B);
constexpr Color kHillB = Color::Hex(0x8DB958);
constexpr Color kHillC = Color::Hex(0x5A8F45);
constexpr Color kRock = Color::Hex(0x9C8F86);
constexpr Color kRockDark = Color::Hex(0x766B66);
constexpr Color kRange = Color::Hex(0x7A73A8);
constexpr Color kRangeFar = Color::Hex(0x9A8EB8);
constexpr Color kSnow = Color::Hex(0xFFF4EC);
constexpr Color kWater = Color::Hex(0x5FB3D6);
constexpr Color kTrunk = Color::Hex(0x6B4A32);
constexpr Color kPine = Color::Hex(0x2F6B3E);
constexpr Color kPineDark = Color::Hex(0x24553A);
// The hit clip in WingMoves ends on this colour's green and blue, so a change here carries over to
// it. Red is full in this colour and the clip does not animate it; a sail with less red would not
// flash white.
constexpr Color kSail = Color::Hex(0xFF6A3D);
constexpr Color kSailStripe = Color::Hex(0xFFE066);
constexpr Color kSailWhite = Color::Hex(0xFFF8F0);
constexpr Color kFrame = Color::Hex(0xD8DEE8);
constexpr Color kSuit = Color::Hex(0x2563C9);
constexpr Color kHelmet = Color::Hex(0xFFD23F);
constexpr Color kSkin = Color::Hex(0xF2B58C);
constexpr Color kCrow = Color::Hex(0x232330);
constexpr Color kBeak = Color::Hex(0xF0A020);
constexpr Color kBadge = Color::Hex(0x7A3FF2);
constexpr Color kBadgeLetter = Color::Hex(0xFFFFFF);
constexpr Color kStorm = Color::Hex(0x4A4F63);
constexpr Color kStormDark = Color::Hex(0x363A4C);
constexpr Color kBolt = Color::Hex(0xFFE84A);
constexpr Color kBoost = Color::Hex(0x3CF2E0);
constexpr Color kEagle = Color::Hex(0x7A4A2A);
constexpr Color kEagleHead = Color::Hex(0xF6F1E6);
constexpr Color kMastRed = Color::Hex(0xE8443A);
constexpr Color kMastWhite = Color::Hex(0xF4F4F4);
constexpr Color kWood = Color::Hex(0xB07A48);
constexpr Color kCliff = Color::Hex(0x8E7A6A);

// The three colour lists of the pick-ups: entry i of each is one stage's colour.
const std::vector<Color> kStrengthColors{Color::Hex(0xFFD23F), Color::Hex(0x4CF08C), Color::Hex(0xFF5FA8),
                                         Color::Hex(0x5FC8FF)};
// All three lists have four entries, one per stage, so a new stage needs an entry in each. The
// builders below paint new items with entry 0.
const std::vector<Color> kTubeColors{Color::Hex(0xFFB020), Color::Hex(0x3CE07A), Color::Hex(0xFF4F9A),
                                     Color::Hex(0x47B8FF)};
const std::vector<Color> kBalloonColors{Color::Hex(0xFF5A4E), Color::Hex(0x2FC7A0), Color::Hex(0xB45CFF),
                                        Color::Hex(0x3D8BFF)};
// The looks of the trees: the far, flat version and the near one, entry by entry.
const std::vector<Color> kTreeBillboards{Color::Hex(0x3E7A46), Color::Hex(0x5B8C3A), Color::Hex(0x8A9A3A)};
// Paired by index with kTreeBillboards: the two lists must keep the same length and order, or a
// tree would change colour between its far and near versions.
const std::vector<Color> kTreeLooks{Color::Hex(0x2F6B3E), Color::Hex(0x4F8A34), Color::Hex(0x8E9C36)};

// The level of the launch. The cliff, deck, trees, start point and first camera position are all
// measured from it, so they move together when it changes.
constexpr float kLaunchHeight = 60;
constexpr float kLaunchClear = 400;  // no hill in the way of the first seconds of flight
// Hills and masts are centred between these two lines, 10 units inside the glider's side limits,
// so they stand where the pilot really flies.
constexpr float kCorridorLeft = glider::kMinSide + 10;
constexpr float kCorridorRight = glider::kMaxSide - 10;

// Sets the tag only and returns the object for chaining; the collider is added by the caller.
Object& Collide(Object& o, const char* tag) {
  o.SetTag(tag);
  return o;
}

std::shared_ptr<AnimationClip> Clip(float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// ---- Birds
// --------------------------------------------------------------------------------------------------

/// Wings that beat: the state "CrowFlap" (also the big bird's) swings both wings about the body.
std::shared_ptr<AnimatorController> Flapping(float seconds, float degrees) {
  // The first and last keys are equal, so the loop has no jump. Flapping(0.5, 35) turns WingL from
  // 35 degrees to -21 at 0.25 s and back to 35 at 0.5 s.
  auto flap = Clip(seconds, true);
  flap->Curve(
      AnimatedProperty::EulerZ,
      AnimationCurve({{0, degrees}, {seconds * 0.5f, -degrees * 0.6f}, {seconds, degrees}}, Interp::Smooth),
      "WingL");
  // The same beat with the signs turned round, so the wings move as mirror images. The names WingL
  // and WingR must match the objects made in Bird.
  flap->Curve(
      AnimatedProperty::EulerZ,
      AnimationCurve({{0, -degrees}, {seconds * 0.5f, degrees * 0.6f}, {seconds, -degrees}}, Interp::Smooth),
      "WingR");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("CrowFlap", flap);
  return c;
}

// Every measure is multiplied by size, and the bird faces +z, where its beak is. Callers turn the
// whole object to point it elsewhere.
void Bird(Object& o, Color body, Color head, Color beak, float size) {
  Part(o, "Body", "sphere", {0, 0, 0}, {0.5f * size, 0.45f * size, 1.1f * size}, body);
  Part(o, "Head", "sphere", {0, 0.18f * size, 0.6f * size}, Vec3{0.42f * size}, head);
  Part(o, "Beak", "cone", {0, 0.16f * size, 0.9f * size}, {0.14f * size, 0.3f * size, 0.14f * size}, beak,
       {90, 0, 0});
  Part(o, "Tail", "cube", {0, 0.02f * size, -0.7f * size}, {0.5f * size, 0.06f * size, 0.4f * size}, body,
       {-8, 0, 0});
  for (int side : {-1, 1}) {
    // Each wing is an empty object at the shoulder with its parts hung outwards, so the flap turns
    // about the body and not about the middle of the wing. The feathers reach 1.5 and the tip
    // about 1.8 from the shoulder, which makes a half span of about 2 times size.
    Object& wing = Empty(o, side < 0 ? "WingL" : "WingR", {0.2f * side * size, 0.08f * size, 0});
    Part(wing, "Feathers", "cube", {0.75f * side * size, 0, -0.05f * size},
         {1.5f * size, 0.06f * size, 0.6f * size}, body, {0, side * 8.0f, 0});
    Part(wing, "Tip", "cube", {1.55f * side * size, 0, -0.15f * size},
         {0.5f * size, 0.05f * size, 0.4f * size}, body, {0, side * 20.0f, 0});
  }
}

void Crow(Object& o) {
  Bird(o, kCrow, kCrow, kBeak, 1.2f);
  auto& animator = o.Add<Animator>();
  animator.controller = Flapping(0.5f, 35);
  o.Add<RandomizeAnimationOffset>()._animation = &animator;
  o.Add<BirdController>().Speed = 10;
}

// ---- Trees
// --------------------------------------------------------------------------------------------------

/// A pine: the near version's first and fourth parts are its leaves, which its looks recolour.
Object& Pine(Object& parent, Vec3 at) {
  Object& tree = Empty(parent, "Tree", at);
  Object& lod = Empty(tree, "LOD0", {0, 0, 0});
  // The order of these four parts matters: the leaves to be recoloured are found as the first and
  // the fourth. A part put in before Top would shift the colour onto the wrong piece.
  Part(lod, "Lower", "cone", {0, 3.2f, 0}, {4.2f, 4.4f, 4.2f}, kPine, {0, 0, 0}, 0, false);
  Part(lod, "Trunk", "cylinder", {0, 1, 0}, {0.7f, 2, 0.7f}, kTrunk, {0, 0, 0}, 0, false);
  Part(lod, "Middle", "cone", {0, 5.2f, 0}, {3.3f, 3.6f, 3.3f}, kPineDark, {0, 0, 0}, 0, false);
  Part(lod, "Top", "cone", {0, 7, 0}, {2.3f, 3, 2.3f}, kPine, {0, 0, 0}, 0, false);
  Object& board = Empty(tree, "BillBoard", {0, 4, 0});
  look::Paint(board, {4, 8}, kPine, 0, 2);
  // The flat version starts hidden, so a new tree shows its near model and never both at once.
  board.SetActive(false);
  auto& looks = tree.Add<TreeAppearanceController>();
  looks.BillBoard = &board;
  looks.LOD0 = &lod;
  looks.BillBoardTextures = kTreeBillboards;
  looks.TreeTextures = kTreeLooks;
  tree.Add<TreePlacer>();
  return tree;
}

// ---- The ground
// -----------------------------------------------------------------------------------------------

/// A hill: a dome of a sphere sunk into the ground, which the glider must clear.
void Hill(Object& tile, Vec3 foot, float top, float radius, Color color) {
  // The centre lies at top minus radius, which puts the highest point exactly at top. With top 30
  // and radius 49 the centre is at -19, and the dome is about 45 wide on each side where it meets
  // the ground. The foot's y is not used.
  Object& hill = Part(tile, "Hill", "sphere", {foot.x, top - radius, foot.z}, Vec3{2 * radius}, color,
                      {0, 0, 0}, 0, false);
  Collide(hill, "Ground");
  hill.Add<SphereCollider>();
}

void Mountain(Object& tile, Vec3 foot, float height, float radius, Color color) {
  // The centre is set 2 below half the height, so the foot of the cone sinks 2 units into the
  // meadow and shows no edge.
  Flat(tile, "Range", "cone", {foot.x, height * 0.5f - 2, foot.z}, {2 * radius, height, 2 * radius * 0.8f},
       color);
  // The cap covers the upper 36 percent and shares the peak's tip: its centre at 0.82 and height
  // of 0.36 span 0.64 to 1.0 of the height. At 0.64 the rock is 0.72 radius wide and the snow
  // 0.75, so the snow lies just outside the rock.
  Flat(tile, "Snow", "cone", {foot.x, height * 0.82f - 2, foot.z},
       {0.75f * radius, height * 0.36f, 0.6f * radius}, kSnow);
}

/// A weather mast, banded red and white with a light on top: tagged "Obstacle", it crashes the glider.
void Mast(Object& tile, Vec3 foot, float height) {
  Object& mast = Collide(Empty(tile, "Mast", foot), "Obstacle");
  const int bands = 6;
  // Six equal bands stacked from the foot, red first. A mast 60 high has bands of 10, centred at
  // 5, 15 and so on up to 55.
  for (int i = 0; i < bands; ++i) {
    const float h = height / bands;
    Part(mast, "Band", "cylinder", {0, h * (static_cast<float>(i) + 0.5f), 0}, {2.2f, h, 2.2f},
         i % 2 ? kMastWhite : kMastRed);
  }
  Part(mast, "Dish", "cylinder", {0, height * 0.7f, 1.4f}, {3, 0.4f, 3}, kMastWhite, {90, 0, 0});
  Object& light = Part(mast, "Light", "sphere", {0, height + 0.8f, 0}, Vec3{1.6f}, kMastRed, {0, 0, 0}, 0.9f);
  auto& glow = light.Add<parts::Glow>();
  glow.low = 0.2f;
  glow.high = 1;
  glow.speed = 4;
  // One box around the shaft stands for the whole mast and carries the tag through the root
  // object. The light sits above it, outside the box.
  auto& box = mast.Add<BoxCollider>();
  box.size = {3, height, 3};
  box.SetCenter({0, height * 0.5f, 0});
}

// Four flattened puffs in a row, every second one raised. At size 40 they sit at -30, -10, 10 and
// 30.
void Cloud(Object& parent, Vec3 at, float size) {
  Object& cloud = Empty(parent, "Cloud", at);
  for (int k = 0; k < 4; ++k)
    Flat(cloud, "Puff", "sphere", {(static_cast<float>(k) - 1.5f) * size * 0.5f, (k % 2) * size * 0.18f, 0},
         {size * 0.7f, size * 0.42f, size * 0.5f}, Color::Hex(0xFFF3EA), {0, 0, 0}, 0.45f);
  auto& bob = cloud.Add<Bob>();
  bob.amplitude = 1.5f;
  bob.speed = 0.3f;
  // The phase comes from the cloud's place, so clouds at different x do not bob in step.
  bob.phase = at.x * 0.01f;
}

constexpr int kFields = 5;
// From one level of overlapping fields to the next: what the depth buffer tells apart at the haze's end
// seen from the top of the corridor, and no more than a blade of grass from the air.
constexpr float kFieldRise = 0.12f;

/// One stretch of the highlands, 400 units along the flight: meadows, hills inside the corridor, ranges
/// beside it, a forest, perhaps a mast and a flock of crows.
void BuildTile(Object& tile, Random& random) {
  // Everything is placed in the tile's own space, with z running from 0 to kLength. All draws come
  // from one generator in sequence, so a draw added or removed changes everything built after it.
  constexpr float kLength = GliderTerrainStreamer::kTileLength;
  // The slab's top lies at y 0. It is 2 units longer than the tile and so reaches 1 unit past each
  // end, which leaves no gap between neighbours.
  Object& ground = Flat(tile, "Meadow", "cube", {0, -1, kLength * 0.5f}, {1600, 2, kLength + 2}, kMeadow);
  Collide(ground, "Ground");
  ground.Add<BoxCollider>();
  // Fields where they fall, some over others: each kept within its stretch, so that it meets only what
  // is laid with it, and raised over those it overlaps.
  parts::GroundPatches fields(kFieldRise);
  for (int i = 0; i < kFields; ++i) {
    Object& field =
        Flat(tile, "Field", "cube", {random.Range(-500.0f, 500.0f), 0.05f, random.Range(20.0f, kLength - 20)},
             {random.Range(60.0f, 160.0f), 0.1f, random.Range(40.0f, 110.0f)},
             i % 2 ? kMeadowGold : kMeadowDeep, {0, random.Range(-30.0f, 30.0f), 0});
    Transform& t = field.GetTransform();
    const Vec3 half = t.LocalScale() * 0.5f;
    // Half the field's extent along z once it is turned. A field of 100 by 80 turned 30 degrees
    // gives 25 + 34.6 = 59.6, so its centre is kept between 59.6 and 340.4.
    const float reach = std::abs((t.LocalRotation() * Vec3{half.x, 0, 0}).z) +
                        std::abs((t.LocalRotation() * Vec3{0, 0, half.z}).z);
    Vec3 at = t.LocalPosition();
    // The lower bound must not exceed the upper one. With halves of at most 80 and 55 and a turn
    // of at most 30 degrees, reach stays below 88, far from half the tile; much larger fields
    // would break this.
    at.z = std::clamp(at.z, reach, kLength - reach);
    t.SetLocalPosition(at);
    // Laid only after the shift, since overlaps depend on where the field finally lies.
    fields.Lay(field);
  }
  // A stream winding across the stretch, over the fields.
  const float streamX = random.Range(-300.0f, 300.0f);
  std::vector<Object*> stream;
  for (int i = 0; i < 4; ++i)
    stream.push_back(&Flat(tile, "Stream", "cube",
                           {streamX + std::sin(static_cast<float>(i)) * 40, 0.05f, 50.0f + 100 * i},
                           {14, 0.1f, 104}, kWater, {0, std::cos(static_cast<float>(i)) * 25, 0}, 0.15f));
  fields.Lay(stream);

  // Hills in the corridor: most low, one in three high enough to climb over.
  const int hills = random.Range(3, 6);
  for (int i = 0; i < hills; ++i) {
    const float top = random.Chance(0.33f) ? random.Range(40.0f, 72.0f) : random.Range(14.0f, 38.0f);
    // The radius is always larger than the top, so the centre lies below the ground and the slope
    // widens all the way down. A top of 40 gives a radius of 54 to 74. A smaller radius would
    // leave an overhanging ball.
    const float radius = top * random.Range(1.1f, 1.6f) + 10;
    const Color color = i % 3 == 0 ? kHillA : i % 3 == 1 ? kHillB : kHillC;
    // Each hill gets its own share of the length and stays in the middle 60 percent of it. With
    // four hills the second lies between z 120 and 180, so hills can overlap but never pile up in
    // one place.
    const Vec3 foot{random.Range(kCorridorLeft, kCorridorRight), 0,
                    (static_cast<float>(i) + random.Range(0.2f, 0.8f)) * kLength / static_cast<float>(hills)};
    Hill(tile, foot, top, radius, color);
    // Only tall hills get crags, two cones set into the dome close to its summit. Their offsets
    // grow with the radius, which keeps them near the top on hills of any size.
    if (top > 45) {
      Part(tile, "Crag", "cone", {foot.x + radius * 0.1f, top - 2, foot.z}, {10, 9, 9}, kRock, {0, 20, 0}, 0,
           false);
      Part(tile, "Crag", "cone", {foot.x - radius * 0.12f, top - 4, foot.z + 4}, {7, 6, 6}, kRockDark,
           {0, 60, 0}, 0, false);
    }
  }
  // The ranges on either side, out of reach.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      // Side gives the sign, so three ranges stand on the left and three on the right.
      const float x = side * random.Range(330.0f, 620.0f);
      const float height = random.Range(120.0f, 260.0f);
      Mountain(tile, {x, 0, random.Range(0.0f, kLength)}, height, random.Range(80.0f, 150.0f),
               i % 2 ? kRange : kRangeFar);
    }
  // A forest over the meadow and the hills; each tree drops onto what lies below it.
  Object& forest = Empty(tile, "Forest", {0, 0, 0});
  auto& trees = forest.Add<RandomTreesEnableController>();
  trees.PercetageOfTrees = 65;
  for (int i = 0; i < 14; ++i) {
    // Half of the trees, on average, are drawn from the wide meadow and half from the corridor, so
    // the ground under the flight is not left bare.
    const float x =
        random.Chance(0.5f) ? random.Range(-420.0f, 420.0f) : random.Range(kCorridorLeft, kCorridorRight);
    // Trees start at 150, well above the highest hill top of 72, so that the drop finds the
    // surface from above. A taller hill would need a higher start.
    trees.Trees.push_back(&Pine(forest, {x, 150, random.Range(0.0f, kLength)}));
  }
  // The centre is only 0.5 above the meadow, so each boulder is partly sunk into it.
  for (int i = 0; i < 6; ++i) {
    Object& rock =
        Part(tile, "Boulder", "sphere", {random.Range(-400.0f, 400.0f), 0.5f, random.Range(0.0f, kLength)},
             {random.Range(3.0f, 7.0f), random.Range(2.0f, 4.0f), random.Range(3.0f, 6.0f)}, kRock,
             {0, random.Range(0.0f, 90.0f), 0}, 0, false);
    rock.SetName("Boulder");
  }
  // Six tiles in ten have a mast, at least 60 units from either end of the tile. It always stands
  // at ground level, even where a hill rises around it.
  if (random.Chance(0.6f))
    Mast(tile, {random.Range(kCorridorLeft, kCorridorRight), 0, random.Range(60.0f, kLength - 60)},
         random.Range(55.0f, 85.0f));
  if (random.Chance(0.5f)) {
    // A bird faces +z, so a quarter turn either way sends the flock across the line of flight.
    const float yaw = random.Chance(0.5f) ? 90.0f : -90.0f;
    const Vec3 at{random.Range(-200.0f, 200.0f), random.Range(45.0f, 90.0f), random.Range(50.0f, kLength)};
    for (int i = 0; i < 4; ++i) {
      // The offsets zigzag by 2 to each side and trail back along z by 3.5 per bird: (-2, 0, 0),
      // (2, 1.5, -3.5), (-2, 3, -7) and (2, 0, -10.5). They are added before the turn, so the yaw
      // does not rotate the formation.
      Object& crow = Empty(
          tile, "Crow", at + Vec3{static_cast<float>(i % 2) * 4 - 2, (i % 3) * 1.5f, i * -3.5f}, {0, yaw, 0});
      Crow(crow);
      // The flock is heard from its leader.
      if (i == 0) {
        auto& call = crow.Add<PlacedLoop>();
        call.clip = "GliderWingBeat";
        call.volume = 0.45f;
      }
    }
  }
  for (int i = 0; i < 2; ++i)
    Cloud(tile, {random.Range(-500.0f, 500.0f), random.Range(120.0f, 170.0f), random.Range(0.0f, kLength)},
          random.Range(30.0f, 60.0f));
}

/// The first stretch has the launch cliff's foot and the valley it looks over.
void BuildLaunchTile(Object& tile, Random& random) {
  // The ordinary stretch is built in full first, and then the hills within 100 units of the centre
  // line are taken out by name. The loop walks a copy of the child list, so destroying a hill
  // cannot disturb it.
  BuildTile(tile, random);
  // No hill right under the first seconds of flight.
  for (Object* child : std::vector<Object*>(tile.GetTransform().Children()))
    if (child->Name() == "Hill" && child->GetTransform().Position().z < kLaunchClear &&
        std::abs(child->GetTransform().Position().x) < 100)
      child->Destroy();
}

/// The cliff the pilot runs off: rock, a wooden deck with a wind sock, and the point where the run begins.
void BuildLaunch(Scene& scene) {
  Object& launch = scene.Create("Launch");
  // The rock spans y -1 to 59 and z -195 to -25. The turf covers its top, and the deck reaches to
  // about z -22, 3 units past the edge.
  Object& cliff = Part(launch, "Cliff", "cube", {0, kLaunchHeight * 0.5f - 1, -110},
                       {160, kLaunchHeight, 170}, kCliff, {0, 0, 0}, 0, false);
  cliff.Add<BoxCollider>();
  Part(launch, "CliffFace", "cone", {0, kLaunchHeight * 0.4f, -24}, {150, kLaunchHeight * 0.9f, 20},
       kRockDark, {-12, 0, 0}, 0, false);
  Flat(launch, "Turf", "cube", {0, kLaunchHeight - 0.9f, -110}, {162, 0.4f, 172}, kMeadowGold);
  // Tilted 4 degrees so that it slopes down towards the edge. It has its own collider because it
  // lies above the cliff's and sticks out beyond it.
  Object& deck =
      Part(launch, "Deck", "cube", {0, kLaunchHeight - 0.2f, -30}, {8, 0.6f, 16}, kWood, {4, 0, 0});
  deck.SetName("Ramp");
  deck.Add<BoxCollider>();
  for (int side : {-1, 1}) {
    // The rails share the deck's tilt; a change to one needs the same change to the other.
    Part(launch, "Rail", "cube", {side * 4.2f, kLaunchHeight + 0.6f, -30}, {0.3f, 1.2f, 16}, kWood,
         {4, 0, 0});
    Part(launch, "Post", "cylinder", {side * 4.2f, kLaunchHeight - 4, -23}, {0.6f, 8, 0.6f}, kTrunk);
  }
  Object& sock = Empty(launch, "WindSock", {6, kLaunchHeight, -34});
  Part(sock, "Pole", "cylinder", {0, 3, 0}, {0.25f, 6, 0.25f}, kFrame);
  Object& sleeve = Part(sock, "Sleeve", "cone", {0, 5.6f, 1.2f}, {1, 2.6f, 1}, kSail, {-80, 0, 0});
  auto& bob = sleeve.Add<Bob>();
  bob.amplitude = 0.12f;
  bob.speed = 5;
  // Six pines 12 apart from x -30 to 30, in a repeating pattern of three depths. They start 40
  // above the cliff and are set down by the next line.
  for (int i = 0; i < 6; ++i) Pine(launch, {-30.0f + 12 * i, kLaunchHeight + 40, -70.0f - 13 * (i % 3)});
  // Must follow the cliff's collider, as the trees need something to land on.
  for (auto* placer : launch.GetAllInChildren<TreePlacer>(true)) placer->PlaceTree();
  // Near the back of the deck, just above its boards: the tilted top is at about 60.5 there and
  // the point at 60.6. BuildGliderScene finds this object by name, so the name must stay the same
  // in both places.
  scene.Create("StartPoint", &launch).GetTransform().SetPosition({0, kLaunchHeight + 0.6f, -36});
}

/// The far backdrop that travels with the flight: the low sun and a ring of distant peaks.
class GliderBackdrop : public Component {
 public:
  // A handle, so that a pilot that has gone is noticed; the backdrop then stays where it is.
  Handle<Object> follow;

 protected:
  // Runs after the ordinary updates, so it uses the pilot's place of this frame. Only z is copied:
  // the sun and peaks keep their distance ahead, while climbing and sliding still shift the view
  // against them.
  void LateUpdate() override {
    if (const Object* target = follow.Get())
      GetTransform().SetPosition({0, 0, target->GetTransform().Position().z});
  }
};

void BuildBackdrop(Scene& scene, Object& pilot) {
  Object& backdrop = scene.Create("Backdrop");
  backdrop.Add<GliderBackdrop>().follow = pilot.GetHandle();
  // The glow is a sphere twice as wide, set behind the sun and mostly transparent, so it shows as
  // a ring of light around it.
  Flat(backdrop, "Sun", "sphere", {-230, 135, 1350}, Vec3{110}, Color::Hex(0xFFE9B0), {0, 0, 0}, 1);
  Flat(backdrop, "SunGlow", "sphere", {-260, 150, 1460}, Vec3{220}, Color::Hex(0xFFD39A, 0.35f), {0, 0, 0},
       1);
  parts::Scatter far(17, 4);
  for (int i = 0; i < 9; ++i)
    Flat(backdrop, "FarPeak", "cone", {far.Range(-1200, 1200), 0, far.Range(1250, 1400)},
         {far.Range(300, 520), far.Range(220, 380), 120}, i % 2 ? kRangeFar : Color::Hex(0xB7A3C6));
}

// ---- The hang glider and its pilot
// ----------------------------------------------------------------------------

std::shared_ptr<AnimatorController> PilotMoves() {
  // Curve paths start at the object with the Animator, which is "Pilot" in BuildPilot. The names
  // Body, LegL and LegR must match the parts made there, or the curves find nothing to move.
  auto idle = Clip(2, true);
  idle->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {1, 0.04f}, {2, 0}}, Interp::Smooth),
              "Body");
  auto run = Clip(0.5f, true);
  // The legs swing in opposite phase, and the body rises twice in each 0.5 s cycle, once for every
  // step.
  run->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 35}, {0.25f, -35}, {0.5f, 35}}, Interp::Smooth),
             "Body/LegL");
  run->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, -35}, {0.25f, 35}, {0.5f, -35}}, Interp::Smooth),
             "Body/LegR");
  run->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(18), "Body");
  run->Curve(AnimatedProperty::PositionY,
             AnimationCurve({{0, 0}, {0.125f, 0.08f}, {0.25f, 0}, {0.375f, 0.08f}, {0.5f, 0}}), "Body");
  // In flight the pilot lies along the keel, legs trailing in the harness.
  auto fly = Clip(1.6f, true);
  // Turned 78 degrees the body is almost flat, and it is lifted by 0.55 to hang closer to the
  // wing.
  fly->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(78), "Body");
  fly->Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(0.55f), "Body");
  fly->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 6}, {0.8f, -6}, {1.6f, 6}}, Interp::Smooth),
             "Body/LegL");
  fly->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, -4}, {0.8f, 6}, {1.6f, -4}}, Interp::Smooth),
             "Body/LegR");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsTakeOff", Type::Bool);
  c->AddParameter("MoveHorizontal", Type::Float);
  c->AddParameter("MoveVertical", Type::Float);
  c->AddState("Idle", idle);
  c->AddState("Run", run);
  c->AddState("Fly", fly).tag = "Fly";
  // IsTakeOff starts the whole chain: Run then passes to Fly by time alone, with no second signal.
  // Clearing the flag leads back to Idle from Fly only.
  c->AddTransition("Idle", "Run").If("IsTakeOff");
  c->AddTransition("Run", "Fly").AtExitTime(3).Over(0.45f);
  c->AddTransition("Fly", "Idle").IfNot("IsTakeOff");
  return c;
}

std::shared_ptr<AnimatorController> WingMoves() {
  auto idle = Clip(3, true);
  // Curves without a path act on the wing itself.
  idle->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, -6}, {1.5f, -4}, {3, -6}}, Interp::Smooth));
  auto takeOff = Clip(1, false);
  // Starts at -6, where the idle sway begins and ends, and raises the nose to -12. The blend into
  // Fly brings it back to level.
  takeOff->Curve(AnimatedProperty::EulerX, AnimationCurve::Line(0, -6, 1, -12));
  auto fly = Clip(2, true);
  fly->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {1, 0.08f}, {2, 0}}, Interp::Smooth));
  fly->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0));
  // A hit flashes the sail white and back.
  auto hit = Clip(0.45f, false);
  for (const char* sail : {"SailL", "SailR"}) {
    // Green and blue start at full, which with the sail's full red gives white, then drop, and
    // finish on the sail's own values. Any other last key would leave the sail in the wrong colour
    // after a hit.
    hit->Curve(AnimatedProperty::ColorG, AnimationCurve({{0, 1}, {0.2f, 0.4f}, {0.45f, kSail.g}}), sail);
    hit->Curve(AnimatedProperty::ColorB, AnimationCurve({{0, 1}, {0.2f, 0.3f}, {0.45f, kSail.b}}), sail);
  }
  // The wing also rocks from 14 to -10 degrees and ends level, so there is no jump when Hit hands
  // over to Fly.
  hit->Curve(AnimatedProperty::EulerZ, AnimationCurve({{0, 0}, {0.1f, 14}, {0.25f, -10}, {0.45f, 0}}));
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsTakeOff", Type::Bool);
  c->AddParameter("IsHit", Type::Bool);
  c->AddState("Idle", idle);
  c->AddState("TakeOff", takeOff);
  c->AddState("Fly", fly);
  c->AddState("Hit", hit);
  c->AddTransition("Idle", "TakeOff").If("IsTakeOff");
  c->AddTransition("TakeOff", "Fly").AtExitTime(1).Over(0.3f);
  c->AddTransition("", "Hit").If("IsHit");
  c->AddTransition("Hit", "Fly").AtExitTime(1);
  c->AddTransition("Fly", "Idle").IfNot("IsTakeOff");
  return c;
}

// Builds a one-shot emitter. It neither plays by itself nor loops, and its steady rate is zero, so
// nothing appears until it is played; then all count particles come out together. Speeds spread
// from 40 percent up to the given value: 14 gives 5.6 to 14.
ParticleEmitter& Burst(Object& parent, const char* name, Vec3 local, Color a, Color b, float speed,
                       int count) {
  Object& o = Empty(parent, name, local);
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.playOnAwake = false;
  emitter.looping = false;
  emitter.duration = 0.5f;
  emitter.rateOverTime = 0;
  emitter.bursts = {{0, count, 1, 0.01f}};
  emitter.startLifetime = {0.5f, 1.1f};
  emitter.startSpeed = {speed * 0.4f, speed};
  emitter.startSize = {0.3f, 0.8f};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.shape = EmitterShape::Sphere;
  emitter.radius = 1.5f;
  // Particles live in world space, so once thrown they stay behind as the glider flies on and do
  // not travel with it.
  emitter.space = SimulationSpace::World;
  emitter.drag = 1.5f;
  // Each particle shrinks to nothing by the end of its life, so none vanishes abruptly.
  emitter.sizeOverLifetime = AnimationCurve({{0, 1}, {1, 0}});
  emitter.additive = true;
  return emitter;
}

/// The glider named "Player": its body and trigger box on the root, the wing and pilot on a child that
/// pitches and rolls.
GliderPlayerController& BuildPilot(Scene& scene, Object& start) {
  Object& player = scene.Create("Player");
  player.SetTag("Player");
  player.GetTransform().SetPosition(start.GetTransform().Position());
  auto& body = player.Add<Rigidbody>();
  body.SetMass(glider::kPilotMass);
  // Kinematic from the start, so gravity does not pull the glider off the deck before the run
  // begins.
  body.SetKinematic(true);
  body.SetAngularDrag(4);
  // A trigger reports what it touches without being pushed by it. It covers the wing and the
  // pilot's upper body, from 1.1 to 3.7 above the root.
  auto& box = player.Add<BoxCollider>();
  box.size = {7.5f, 2.6f, 3.6f};
  box.SetCenter({0, 2.4f, 0});
  box.SetTrigger(true);
  auto& mover = player.Add<CharacterMover>();

  Object& rig = Empty(player, "GliderWithCharacter", {0, 0, 0});
  Object& wing = Empty(rig, "Wing", {0, 3.4f, 0});
  for (int side : {-1, 1}) {
    // The side factor mirrors place, sweep and droop. The hit clip in WingMoves reaches these two
    // objects by name.
    Object& sail = Part(wing, side < 0 ? "SailL" : "SailR", "cube", {side * 2.1f, 0.3f, -0.45f},
                        {4.8f, 0.18f, 2.6f}, kSail, {0, side * -28.0f, side * -8.0f});
    // Children of the sail are measured in shares of its size: 0.96 of 4.8 makes the stripe about
    // 4.6 wide. It rises about 0.13 above the cloth, enough to be seen on top of it.
    Part(sail, "Stripe", "cube", {0, 0.6f, 0.2f}, {0.96f, 1.2f, 0.22f}, kSailStripe);
    Part(sail, "Edge", "cube", {0, 0.6f, -0.48f}, {1.02f, 1.1f, 0.05f}, kSailWhite);
  }
  Part(wing, "Nose", "cone", {0, 0.25f, 1.3f}, {0.9f, 0.9f, 0.08f}, kSail, {90, 0, 0});
  Part(wing, "Keel", "cylinder", {0, 0.2f, -0.2f}, {0.12f, 3.4f, 0.12f}, kFrame, {90, 0, 0});
  Part(wing, "King", "cylinder", {0, 0.8f, 0}, {0.08f, 1.2f, 0.08f}, kFrame);
  for (int side : {-1, 1})
    Part(wing, "Upright", "cylinder", {side * 0.55f, -0.9f, 0.05f}, {0.08f, 2.3f, 0.08f}, kFrame,
         {0, 0, side * 14.0f});
  Part(wing, "Bar", "cylinder", {0, -2, 0.05f}, {0.08f, 1.4f, 0.08f}, kFrame, {0, 0, 90});
  auto& wingAnimator = wing.Add<Animator>();
  wingAnimator.controller = WingMoves();
  auto& wingDriver = wing.Add<GliderAnimationController>();
  wingDriver.animator = &wingAnimator;

  // The Animator goes on Pilot, one level above Body. With this extra level the clips can turn
  // Body as a whole and still leave the rig free to pitch and roll.
  Object& pilot = Empty(rig, "Pilot", {0, 0, 0});
  Object& figure = Empty(pilot, "Body", {0, 0, 0});
  Part(figure, "Torso", "cylinder", {0, 1.45f, 0}, {0.62f, 0.95f, 0.5f}, kSuit);
  Part(figure, "Harness", "cube", {0, 1.15f, -0.28f}, {0.7f, 1.1f, 0.3f}, Color::Hex(0x1E2A44));
  Part(figure, "Head", "sphere", {0, 2.2f, 0.02f}, Vec3{0.42f}, kSkin);
  Part(figure, "Helmet", "sphere", {0, 2.28f, -0.02f}, {0.5f, 0.42f, 0.52f}, kHelmet);
  Part(figure, "Visor", "cube", {0, 2.2f, 0.22f}, {0.36f, 0.12f, 0.06f}, Color::Hex(0x223355), {0, 0, 0},
       0.2f);
  for (int side : {-1, 1}) {
    Part(figure, side < 0 ? "ArmL" : "ArmR", "cylinder", {side * 0.42f, 1.75f, 0.25f}, {0.16f, 0.8f, 0.16f},
         kSuit, {-40, 0, side * -10.0f});
    // The leg is an empty object at the hip, and the thigh hangs down from it, so the running
    // swing turns about the hip.
    Object& leg = Empty(figure, side < 0 ? "LegL" : "LegR", {side * 0.18f, 1, 0});
    Part(leg, "Thigh", "cylinder", {0, -0.45f, 0}, {0.22f, 0.9f, 0.22f}, kSuit);
    Part(leg, "Boot", "cube", {0, -0.92f, 0.1f}, {0.24f, 0.16f, 0.4f}, Color::Hex(0x3A2A20));
  }
  auto& pilotAnimator = pilot.Add<Animator>();
  pilotAnimator.controller = PilotMoves();
  auto& pilotDriver = pilot.Add<PlayerAnimationController>();
  pilotDriver.animator = &pilotAnimator;

  auto& shadow = Empty(player, "Shadow", {0, 0, 0}).Add<BlobShadow>();
  shadow.size = 8;
  shadow.maxHeight = 110;

  // Added once the parts exist, since it keeps plain pointers to them. They stay good only as long
  // as the player and its children do.
  auto& controller = player.Add<GliderPlayerController>();
  controller.StartingTransform = start.GetHandle();
  controller._gliderMinSide = glider::kMinSide;
  controller._gliderMaxSide = glider::kMaxSide;
  controller._gliderWithCharacterTransform = &rig;
  controller._playerAnimationController = &pilotDriver;
  controller._gliderAnimationController = &wingDriver;
  controller._playerCharacterController = &mover;
  controller._boostUpEffect = &Burst(rig, "BoostUp", {0, 2, -2}, kBoost, Color::Hex(0xFFFFFF), 14, 60);
  controller._boostUpEffect->startSpeed = {-30, -10};  // streaming back past the wing
  controller._collectibleEffect =
      &Burst(rig, "Collect", {0, 2.5f, 1}, kSailStripe, Color::Hex(0xFFFFFF), 10, 40);
  // The dust has its own object outside the player, so it does not move with the glider.
  ParticleEmitter& dust =
      Burst(scene.Create("CrashDust"), "Dust", {0, 0, 0}, Color::Hex(0xD9C7A8), Color::Hex(0xFFFFFF), 8, 50);
  // Dust must cover what lies behind it, so the additive glow set in Burst is switched off; light
  // gravity lets it settle.
  dust.additive = false;
  dust.gravityModifier = 0.3f;
  controller._crashEffect = &dust;
  // Only the source, its volume and looping are set here; the controller receives it without a
  // clip.
  auto& wind = player.Add<AudioSource>();
  wind.SetVolume(0.5f);
  wind.SetLoop(true);
  controller._windSource = &wind;
  return controller;
}

// ---- Items
// ----------------------------------------------------------------------------------------------------

Object& Trigger(Object& item, float radius) {
  // As a trigger the sphere reports a touch without stopping the glider. It sits on the item's
  // root, so animation of the child parts does not move it.
  auto& sphere = item.Add<SphereCollider>();
  sphere.radius = radius;
  sphere.SetTrigger(true);
  return item;
}

// Marks the parts that wear a stage colour, plus the gem's halo. White trim, baskets and obstacles
// such as badges and storm clouds stay unmarked.
Object& Dressed(Object& o) {
  o.SetTag("Dressed");
  return o;
}

void Strength(Object& o) {
  o.Add<GliderPlayerItem>();
  // Nearly twice as far as the gem reaches, which is 2.2 up and down, so a close pass counts as a
  // catch.
  Trigger(o, 4.5f);
  Object& gem = Empty(o, "Gem", {0, 0, 0});
  Dressed(Part(gem, "Upper", "cone", {0, 1.1f, 0}, {2.4f, 2.2f, 2.4f}, kStrengthColors[0], {0, 0, 0}, 0.55f));
  Dressed(
      Part(gem, "Lower", "cone", {0, -1.1f, 0}, {2.4f, 2.2f, 2.4f}, kStrengthColors[0], {180, 0, 0}, 0.55f));
  Object& halo = Empty(o, "Halo", {0, 0, 0});
  Dressed(halo);
  look::Paint(halo, {6, 6}, Color{1, 1, 1, 0.35f}, 5, 3);
  halo.Add<CameraFacingBillboard>();
  auto spin = Clip(2, true);
  // A full turn ends where it began, so the loop has no visible seam.
  spin->Curve(AnimatedProperty::EulerY, AnimationCurve::Line(0, 0, 2, 360), "Gem");
  spin->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {1, 0.8f}, {2, 0}}, Interp::Smooth),
              "Gem");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsCollected", Type::Bool);
  // Circle uses the same state name and parameter, and both items are driven by the same
  // controller type; rename them together.
  c->AddState("StrengthIdealAnimation", spin);
  auto& animator = o.Add<Animator>();
  animator.controller = c;
  auto& item = o.Add<GliderCollectibleItemController>();
  item.Type = CollectibleType::Default;
  item.animator = &animator;
}

void Circle(Object& o) {
  o.Add<GliderPlayerItem>();
  auto& opening = o.Add<BoxCollider>();
  // The box reaches 7.5 to each side, inside the ring's radius of 9, so the points go to flying
  // through the opening. Its corners, at about 10.6, lie a little outside the ring.
  opening.size = {15, 15, 3};
  opening.SetTrigger(true);
  Object& ring = Empty(o, "Ring", {0, 0, 0});
  constexpr int kPieces = 18;
  constexpr float kRadius = 9;
  for (int i = 0; i < kPieces; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / kPieces;
    // Eighteen pieces, 20 degrees apart, each turned by its own angle so that it lies along the
    // circle. The arc between neighbours is about 3.14 and a piece is 3.3 long, so they overlap
    // slightly and close the ring. More radius needs longer pieces or more of them.
    Dressed(Part(ring, "Piece", "cylinder", {std::cos(a) * kRadius, std::sin(a) * kRadius, 0},
                 {0.9f, 3.3f, 0.9f}, kTubeColors[0], {0, 0, glm::degrees(a)}, 0.4f));
  }
  auto spin = Clip(6, true);
  spin->Curve(AnimatedProperty::EulerZ, AnimationCurve::Line(0, 0, 6, 360), "Ring");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsCollected", Type::Bool);
  c->AddState("StrengthIdealAnimation", spin);
  auto& animator = o.Add<Animator>();
  animator.controller = c;
  auto& item = o.Add<GliderCollectibleItemController>();
  item.Type = CollectibleType::CircleTube;
  item.animator = &animator;
}

// The template's id speaks of a collectible, but the item gets the obstacle controller, so
// touching a balloon costs points in GliderGameController::Collided.
void Balloon(Object& o) {
  o.Add<GliderPlayerItem>();
  // The sphere covers most of the envelope, which spans -5 to 7; the basket at -8 hangs below it
  // and does not count as a hit.
  Trigger(o, 6.5f);
  Object& model = Empty(o, "Model", {0, 0, 0});
  Dressed(Part(model, "Envelope", "sphere", {0, 1, 0}, {10, 12, 10}, kBalloonColors[0]));
  // Four thin discs, slightly larger than the envelope and 45 degrees apart, cut through its
  // surface and show as eight white stripes.
  for (int i = 0; i < 4; ++i)
    Part(model, "Gore", "sphere", {0, 1, 0}, {10.2f, 12.1f, 1.2f}, kSailWhite, {0, 45.0f * i, 0});
  Part(model, "Skirt", "cone", {0, -5.2f, 0}, {4.5f, 3, 4.5f}, kSailWhite, {180, 0, 0});
  Part(model, "Basket", "cube", {0, -8, 0}, {2.2f, 1.6f, 2.2f}, kWood);
  auto& bob = model.Add<Bob>();
  bob.amplitude = 0.8f;
  bob.speed = 0.8f;
  auto& item = o.Add<GliderObstacleItemController>();
  item.Type = ObstacleType::Balloon;
}

// The three badges differ only in mesh, scale and turn. They share one trigger radius, so all are
// equally hard to avoid whatever their outline.
void Badge(Object& o, const char* mesh, Vec3 scale, Vec3 euler) {
  o.Add<GliderPlayerItem>();
  Trigger(o, 6.5f);
  Object& plate = Empty(o, "Plate", {0, 0, 0});
  Part(plate, "Face", mesh, {0, 0, 0}, scale, kBadge, euler, 0.25f);
  // The letter sits in front of the face, on the side the glider comes from, and turns with the
  // plate.
  look::Words(plate, "Letter", {0, 0, -1.2f}, "C", 5, kBadgeLetter, 20);
  plate.Add<parts::Spin>().degreesPerSecond = 50;
  auto& item = o.Add<GliderObstacleItemController>();
  item.Type = ObstacleType::CorvaneObstacles;
}

void StormCloud(Object& o) {
  o.Add<GliderPlayerItem>();
  Trigger(o, 7);
  Object& cloud = Empty(o, "Cloud", {0, 0, 0});
  // Five puffs 2.6 apart; every second one is smaller, higher and lighter, which breaks up the
  // outline.
  for (int k = 0; k < 5; ++k)
    Part(cloud, "Puff", "sphere", {(static_cast<float>(k) - 2) * 2.6f, (k % 2) * 1.6f, (k % 3) * 0.8f},
         Vec3{5.5f - (k % 2)}, k % 2 ? kStorm : kStormDark);
  Object& bolt = Empty(cloud, "Bolt", {0, -3, -1});
  Part(bolt, "Upper", "cube", {0.4f, 0, 0}, {0.5f, 2.6f, 0.3f}, kBolt, {0, 0, -25}, 1);
  Part(bolt, "Lower", "cube", {-0.1f, -2.2f, 0}, {0.5f, 2.6f, 0.3f}, kBolt, {0, 0, 25}, 1);
  // Takes the bolt's first child, so Upper must stay the first part built. Only that half
  // flickers; Lower keeps a steady light.
  auto& glow = bolt.GetTransform().Children()[0]->Add<parts::Glow>();
  glow.low = 0.3f;
  glow.high = 1;
  glow.speed = 9;
  auto& bob = cloud.Add<Bob>();
  bob.amplitude = 0.6f;
  bob.speed = 1.3f;
  auto& item = o.Add<GliderObstacleItemController>();
  item.Type = ObstacleType::Default;
}

void BigBird(Object& o) {
  o.Add<GliderPlayerItem>();
  Trigger(o, 7);
  // Flying towards the glider.
  Object& eagle = Empty(o, "Eagle", {0, 0, 0}, {0, 180, 0});
  // At size 3.2 the wings reach about 6.4 from the middle, just inside the trigger radius of 7, so
  // a touch on a wing tip counts.
  Bird(eagle, kEagle, kEagleHead, kBeak, 3.2f);
  auto& animator = eagle.Add<Animator>();
  animator.controller = Flapping(0.9f, 28);
  eagle.Add<RandomizeAnimationOffset>()._animation = &animator;
  o.Add<PlacedLoop>().clip = "GliderWingBeat";
  auto& item = o.Add<GliderObstacleItemController>();
  item.Type = ObstacleType::BigBird;
}

void Boost(Object& o) {
  o.Add<GliderPlayerItem>();
  Trigger(o, 5.5f);
  Object& core = Empty(o, "Core", {0, 0, 0});
  Part(core, "Orb", "sphere", {0, 0, 0}, Vec3{3.2f}, kBoost, {0, 0, 0}, 0.8f);
  // Three chevrons at z 2.2, 3.6 and 5.0, each of two arms angled 40 degrees in opposite
  // directions.
  for (int i = 0; i < 3; ++i) {
    Object& chevron = Empty(core, "Chevron", {0, 0, 2.2f + 1.4f * i});
    for (int side : {-1, 1})
      Part(chevron, "Arm", "cube", {side * 0.7f, 0, 0}, {1.7f, 0.35f, 0.35f}, Color::Hex(0xFFFFFF),
           {0, side * 40.0f, 0}, 0.8f);
  }
  Object& halo = Empty(o, "Halo", {0, 0, 0});
  look::Paint(halo, {8, 8}, Color{kBoost.r, kBoost.g, kBoost.b, 0.3f}, 5, 4);
  halo.Add<CameraFacingBillboard>();
  auto pulse = Clip(0.8f, true);
  // All three axes swell together to 1.18 and back, so the orb keeps its shape. The halo and the
  // trigger are outside Core and do not pulse.
  for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY, AnimatedProperty::ScaleZ})
    pulse->Curve(axis, AnimationCurve({{0, 1}, {0.4f, 1.18f}, {0.8f, 1}}, Interp::Smooth), "Core");
  pulse->Curve(AnimatedProperty::EulerZ, AnimationCurve::Line(0, 0, 0.8f, 90), "Core");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsCollected", Type::Bool);
  c->AddState("Idle");
  c->AddState("PowerUpIdealAnimation", pulse);
  auto& animator = o.Add<Animator>();
  animator.controller = c;
  o.Add<GliderPowerUpItemController>().animator = &animator;
}

// One row ties the id used for placement to the template's name and its builder. The builder is a
// plain function pointer, so a lambda given here must not capture anything.
struct ItemTemplate {
  const char* id;
  const char* name;
  void (*build)(Object&);
};

// The single list behind both RegisterTemplates and ItemPrefabs, so an item added here is
// registered and also offered to the pool. It is built on the first call and kept.
const std::vector<ItemTemplate>& ItemTemplates() {
  using P = GliderItemPlacementController;
  static const std::vector<ItemTemplate> items{
      {P::kItemTypeCollectible, "GliderStrength", Strength},
      {P::kItemTypeCollectibleCircle, "GliderCircle", Circle},
      {P::kItemTypeCollectibleBalloon, "GliderBalloon", Balloon},
      {P::KItemTypeObstacleCorvaneCircleBadge, "GliderBadgeCircle",
       [](Object& o) {
         // Turned 90 degrees so that the disc shows its round face to the glider and not its edge.
         Badge(o, "cylinder", {11, 1.4f, 11}, {90, 0, 0});
       }},
      {P::KItemTypeObstacleCorvaneSquareBadge, "GliderBadgeSquare",
       [](Object& o) {
         Badge(o, "cube", {10, 10, 1.4f}, {0, 0, 0});
       }},
      {P::KItemTypeObstacleCorvaneTriangleBadge, "GliderBadgeTriangle",
       [](Object& o) {
         Badge(o, "cone", {12, 11, 1.4f}, {0, 0, 0});
       }},
      {P::kItemTypeObstacle, "GliderStormCloud", StormCloud},
      {P::kItemTypeObstacleBird, "GliderBigBird", BigBird},
      {P::kItemTypePowerUp, "GliderBoost", Boost},
  };
  return items;
}

void RegisterTemplates(Engine& engine) {
  for (const ItemTemplate& item : ItemTemplates())
    engine.RegisterTemplate(glider::kItemsBundle, item.name, item.build);
  // The tiles draw from the engine that owns the new object, so these lambdas need no captured
  // state.
  engine.RegisterTemplate(glider::kWorldBundle, "GliderTile",
                          [](Object& o) { BuildTile(o, o.GetEngine().GetLookRandom()); });
  engine.RegisterTemplate(glider::kWorldBundle, "GliderLaunchTile",
                          [](Object& o) { BuildLaunchTile(o, o.GetEngine().GetLookRandom()); });
}

}  // namespace

// Passes on the id, bundle and name but not the builder. An item is later found by bundle and
// name, so RegisterTemplates must have run for the same engine.
std::vector<GliderPrefabItem> glider::ItemPrefabs() {
  std::vector<GliderPrefabItem> prefabs;
  for (const ItemTemplate& item : ItemTemplates())
    prefabs.push_back({item.id, glider::kItemsBundle, item.name});
  return prefabs;
}

// Creates the parts in the order they depend on each other and then joins them by pointer or
// handle: state and HUD first, the pilot once the start point exists, the items, and last the run
// controller that refers to them all.
void BuildGliderScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Physics::Of(engine).SetGravity({0, -9.81f, 0});
  // The first view is 16 behind the start point and about 4 above it, tilted 8 degrees down;
  // GliderCamera is added further below to follow the flight.
  auto& camera = parts::MainCamera(scene, nullptr, {0, kLaunchHeight + 5, -52}, {8, 0, 0}, 62, 1500,
                                   {kSkyTop, kSkyHorizon, kHaze, 380, 1400});
  parts::Sun(scene, {28, 25, 0}, 1.2f, 0.55f, Color::Hex(0xFFE2C2));

  auto& state = scene.Create("GliderGameState").Add<GliderGameState>();
  auto& input = scene.Create("GliderInput").Add<GliderInputController>();
  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create("GliderHUD", &ui).Add<GliderHUDScreenController>();
  hud.gliderGameState = &state;
  hud.IndicatorController = &FillTwistGauge::Create(ui);
  scene.Create("InGameAudio").Add<InGameAudioController>();

  BuildLaunch(scene);
  // Relies on BuildLaunch having made the point just before; the pilot's starting place is taken
  // from it.
  Object* start = scene.Find("StartPoint");
  GliderPlayerController& pilot = BuildPilot(scene, *start);
  pilot.hudScrenController = &hud;
  Object& player = pilot.GetObject();
  BuildBackdrop(scene, player);

  camera.GetObject().Add<AudioListener>();
  auto& follow = camera.GetObject().Add<GliderCamera>();
  follow.target = player.GetHandle();
  follow.pilot = &pilot;

  Object& ground = scene.Create("Highlands");
  ground.Add<GliderTerrainStreamer>().follow = player.GetHandle();

  Object& items = scene.Create("Items");
  auto& pool = items.Add<GliderGameObjectPoolManager>();
  // The pool learns its templates before the placement that draws on it is set up.
  pool.Init(glider::ItemPrefabs());
  auto& layout = items.Add<ItemLayoutController>();
  auto& placement = items.Add<GliderItemPlacementController>();
  // The lists go in side by side, so the same stage index gives matching colours for gems, rings
  // and balloons.
  placement.StrengthSprites = kStrengthColors;
  placement.TubeTextures = kTubeColors;
  placement.BalloonTextures = kBalloonColors;
  placement._playerTransform = player.GetHandle();
  placement._mainCameraTransform = camera.GetObject().GetHandle();
  placement._layoutController = &layout;
  placement._pool = &pool;

  Object& root = scene.Create("GliderGame");
  auto& run = root.Add<GliderGameController>();
  // These assignments spare the controller the lookups in its Awake and Start, which run only for
  // pointers still empty.
  run._gameState = &state;
  run._playerController = &pilot;
  run.hudScrenController = &hud;
  run._itemPlacementController = &placement;
  run._inputController = &input;
  // The scene's root sits on the same object as the run. It sets the run's delegates in
  // OnSceneReady and needs both pointers below to keep the score display up to date.
  auto& sceneController = root.Add<GliderGameSceneController>();
  sceneController._gameController = &run;
  sceneController._hudScreenController = &hud;
}

void RegisterGliderGame(Engine& engine, GameRegistry& registry) {
  // Registered before the entry is added, because the scene that entry.build creates makes its
  // tiles and items from these templates by name.
  RegisterTemplates(engine);
  GameEntry entry;
  entry.id = 4;
  entry.enumName = "Skyvault";
  entry.title = "SKYVAULT";
  entry.scene = glider::kScene;
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildGliderScene;
  entry.instructions =
      "Tilt the board forward to dive and back to climb; tilt it left and right to slide across the sky.\n"
      "Fly through the rings and take the gems and the boosts; keep clear of hills, masts, storm clouds, "
      "balloons and birds.\nAfter a crash, twist left and right to fly again, or wait three seconds.";
  entry.leadInSeconds = 2;
  // Each call makes a fresh player that the caller owns.
  entry.player = [] { return std::make_unique<GliderPlayer>(); };
  // The entry is moved into the registry and must not be read after this line.
  registry.Add(std::move(entry));
}

}  // namespace corvane
