// The frog's world: a morning countryside of roads and a winding river, its course pieces and their
// travellers, the frog itself, the scene and the game's entry.

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/pointer/frogger/frogger.h"
#include "games/pointer/frogger/frogger_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <memory>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;
using parts::Scatter;

// The templates registered in RegisterFroggerGame and the Instantiate calls in this file share
// this bundle name. A piece is found by bundle and template name together, so a name changed in
// one place has to change in the other.
constexpr const char* kBundle = FroggerGameController::ASSET_FOLDER_PATH;
constexpr const char* kSoundBundle = "frogger/froggersounds";
// The two node names tie three places together: the template registration, the first node set down
// in BuildEnvironment, and the list of templates given to the player in BuildFrog.
constexpr const char* kRoadNode = "RoadNode";
constexpr const char* kRiverNode = "RiverNode";
/// A node's lanes are centred on world x = 0: its template is placed at x = 18.6.
constexpr float kNodeCx = -FroggerPlayerController::kNodeX;
constexpr float kDepth = FroggerPlayerController::kNodeDepth;
constexpr float kGroundY = -0.15f;
constexpr float kWaterY = -0.45f;
constexpr float kWide = 96;  // what the ground covers across, past the view's edges
/// The layer of the floor that only rays see.
constexpr int kRayFloorLayer = 9;

// The palette: a bright spring morning.
constexpr Color kSkyTop = Color::Hex(0x4C9BE8);
constexpr Color kSkyHorizon = Color::Hex(0xCFEFFF);
constexpr Color kFog = Color::Hex(0xC6E6F2);
constexpr Color kGrass = Color::Hex(0xA6D96A);
constexpr Color kGrassDark = Color::Hex(0x86C25A);
constexpr Color kSoil = Color::Hex(0x8A5A34);
constexpr Color kAsphalt = Color::Hex(0x4A5366);
constexpr Color kKerb = Color::Hex(0xF2F2EA);
constexpr Color kKerbRed = Color::Hex(0xE2533E);
constexpr Color kPaint = Color::Hex(0xFFE27A);
constexpr Color kWater = Color::Hex(0x2FB3C9);
constexpr Color kWaterDeep = Color::Hex(0x1D7F9E);
constexpr Color kFoam = Color::Hex(0xD8FBFF);
constexpr Color kBark = Color::Hex(0x7A4B2A);
constexpr Color kBarkLight = Color::Hex(0xA66A3C);
constexpr Color kLeaf = Color::Hex(0x3E9E48);
constexpr Color kLeafLight = Color::Hex(0x6CC757);
constexpr Color kPine = Color::Hex(0x2D7A4E);
constexpr Color kWood = Color::Hex(0xD7A35E);
constexpr Color kWhite = Color::Hex(0xFFFDF6);
constexpr Color kGold = Color::Hex(0xFFC83A);
constexpr Color kFrog = Color::Hex(0x2DBE4E);
constexpr Color kFrogDark = Color::Hex(0x1E8F3C);
constexpr Color kBelly = Color::Hex(0xF4F1B8);
constexpr Color kScarf = Color::Hex(0xFF8A2A);
constexpr Color kInk = Color::Hex(0x1D2230);
constexpr Color kGlass = Color::Hex(0xA9E4FF);
constexpr Color kStone = Color::Hex(0xA8A39A);

/// A trigger box on its own child.
Object& Trigger(Object& parent, const char* name, const char* tag, Vec3 local, Vec3 size) {
  // The box gets a child of its own so that it can carry a different tag and place from its
  // parent. The child is returned so that callers can add the component that goes with it, as the
  // trees do with FroggerBlock.
  Object& o = Empty(parent, name, local);
  o.SetTag(tag);
  auto& box = o.Add<BoxCollider>();
  box.size = size;
  box.SetTrigger(true);
  return o;
}

/// A marker point of a node.
Object& Point(Object& parent, const char* name, Vec3 local) { return Empty(parent, name, local); }

// ---- Travellers -----------------------------------------------------------------------------------------

/// The shared frame of a vehicle: its hazard box, its front sensor and its wheels. The nose is at -z.
Object& VehicleFrame(Object& root, float length, float width, float wheelY, Color tyre) {
  // The hazard tag and box sit on the root, while everything drawn hangs under Body, so a builder
  // can decorate freely without changing what hits the frog. The builders pass the length and
  // width of the hit box and then shape their parts to suit.
  root.SetTag(frogger_tags::kHazard);
  root.Add<FroggerVehicle>();
  auto& box = root.Add<BoxCollider>();
  box.size = {width, 1.6f, length};
  // Raised by half its height, so that the box stands on the root's origin and covers y from 0 to
  // 1.6.
  box.SetCenter({0, 0.8f, 0});
  box.SetTrigger(true);
  // The sensor starts just clear of the vehicle's own hazard box. For the van, 4.2 long, the nose
  // is at z = -2.1 and the sensor is centred at -2.45, covering -2.15 to -2.75. It is 60% of the
  // width, so it looks straight ahead and not past the flanks.
  Object& front = Empty(root, "Front", {0, 0.8f, -length / 2 - 0.35f});
  auto& sensor = front.Add<BoxCollider>();
  sensor.size = {width * 0.6f, 1, 0.6f};
  sensor.SetTrigger(true);
  front.Add<FroggerVehicleCollider>();
  Object& body = Empty(root, "Body", {0, 0, 0});
  for (float side : {-1.0f, 1.0f})
    for (float end : {-1.0f, 1.0f}) {
      // Centring the wheel at wheelY with a diameter of twice wheelY makes it touch y = 0 whatever
      // its size. The quarter turn about z lays the cylinder's axis across the vehicle, so its
      // second size is the tyre's thickness.
      Part(body, "Wheel", "cylinder", {side * width / 2, wheelY, end * length * 0.3f},
           {wheelY * 2, 0.32f, wheelY * 2}, tyre, {0, 0, 90});
      Part(body, "Hub", "cylinder", {side * (width / 2 + 0.09f), wheelY, end * length * 0.3f},
           {0.34f, 0.06f, 0.34f}, kWhite, {0, 0, 90});
    }
  // Headlights at the nose and tail lights behind.
  for (float side : {-1.0f, 1.0f}) {
    Part(body, "Lamp", "bead", {side * width * 0.32f, 0.75f, -length / 2}, {0.3f, 0.24f, 0.12f},
         Color::Hex(0xFFF6C8), {0, 0, 0}, 0.9f, false);
    Part(body, "Tail", "cube", {side * width * 0.34f, 0.8f, length / 2}, {0.28f, 0.16f, 0.06f},
         Color::Hex(0xFF3B30), {0, 0, 0}, 0.7f, false);
  }
  Part(root, "Shadow", "cylinder", {0, -0.13f, 0}, {width * 1.05f, 0.02f, length * 1.02f},
       Color::Hex(0x000000, 0.18f), {0, 0, 0}, 0, false);
  return body;
}

/// A round bubble car with a big glass dome.
void BuildBubbleCar(Object& root) {
  Object& body = VehicleFrame(root, 3.2f, 1.9f, 0.32f, kInk);
  Part(body, "Shell", "sphere", {0, 0.72f, 0}, {1.9f, 0.9f, 3.2f}, Color::Hex(0xFF5C8A));
  Part(body, "Skirt", "cube", {0, 0.42f, 0}, {1.95f, 0.3f, 2.6f}, Color::Hex(0xE2406F));
  Part(body, "Dome", "sphere", {0, 1.15f, 0.15f}, {1.4f, 0.85f, 1.7f}, kGlass, {0, 0, 0}, 0.15f);
  Part(body, "Driver", "sphere", {0, 1.15f, 0.2f}, Vec3{0.45f}, Color::Hex(0xFFD2A1));
  Part(body, "Stripe", "cube", {0, 0.95f, 0}, {1.92f, 0.08f, 3.0f}, kWhite);
}

/// A square delivery van with a parcel painted on its side.
void BuildVan(Object& root) {
  Object& body = VehicleFrame(root, 4.2f, 2.0f, 0.36f, kInk);
  Part(body, "Box", "cube", {0, 1.35f, 0.45f}, {2.0f, 1.8f, 3.1f}, Color::Hex(0xFFB13B));
  Part(body, "Cab", "cube", {0, 1.0f, -1.45f}, {1.95f, 1.2f, 1.3f}, Color::Hex(0xF08A1E));
  Part(body, "Screen", "cube", {0, 1.3f, -2.1f}, {1.7f, 0.55f, 0.06f}, kGlass, {-12, 0, 0}, 0.2f);
  Part(body, "Bumper", "cube", {0, 0.45f, -2.12f}, {2.05f, 0.22f, 0.12f}, kStone);
  for (float side : {-1.0f, 1.0f}) {
    // The layers step outward so that their faces never coincide. The van's side is at 1.0, the
    // parcel's outer face at 1.03 and the tape's at 1.05, so the tape shows over the parcel and
    // the parcel over the van.
    Part(body, "Parcel", "cube", {side * 1.01f, 1.4f, 0.6f}, {0.04f, 0.8f, 1.1f}, Color::Hex(0xB5742E));
    Part(body, "Tape", "cube", {side * 1.03f, 1.4f, 0.6f}, {0.04f, 0.8f, 0.16f}, kWhite);
  }
}

/// A little farm tractor, big wheels behind and a chimney puffing.
void BuildTractor(Object& root) {
  Object& body = VehicleFrame(root, 3.4f, 1.8f, 0.32f, kInk);
  Part(body, "Bonnet", "cube", {0, 0.85f, -0.7f}, {1.2f, 0.8f, 1.8f}, Color::Hex(0x3FB6E8));
  Part(body, "Seat", "cube", {0, 1.05f, 0.75f}, {1.5f, 0.4f, 1.2f}, Color::Hex(0x2E8CC0));
  Part(body, "Roof", "cube", {0, 2.15f, 0.75f}, {1.6f, 0.1f, 1.3f}, kWhite);
  for (float side : {-1.0f, 1.0f}) {
    Part(body, "Pillar", "cylinder", {side * 0.7f, 1.65f, 0.75f}, {0.1f, 1.0f, 0.1f}, kWhite);
    // VehicleFrame has already put small wheels at z = 1.02, 0.3 of the length behind the middle.
    // These stand around them at z = 1.0, and their centre at 0.6 with a diameter of 1.2 brings
    // them down to the same road level.
    Part(body, "BigWheel", "cylinder", {side * 0.95f, 0.6f, 1.0f}, {1.2f, 0.36f, 1.2f}, kInk, {0, 0, 90});
    Part(body, "BigHub", "cylinder", {side * 1.14f, 0.6f, 1.0f}, {0.5f, 0.04f, 0.5f}, kGold, {0, 0, 90});
  }
  Part(body, "Chimney", "cylinder", {0.35f, 1.55f, -1.1f}, {0.16f, 0.7f, 0.16f}, kInk);
  Part(body, "Farmer", "sphere", {0, 1.55f, 0.8f}, Vec3{0.42f}, Color::Hex(0xFFD2A1));
  Part(body, "Hat", "cylinder", {0, 1.8f, 0.8f}, {0.6f, 0.06f, 0.6f}, Color::Hex(0xE9C46A));
}

/// A floating thing the frog can ride: its water trigger, its drift and a gentle bob of its look.
Object& Floater(Object& root, Vec3 size) {
  // The box is centred on the root, unlike a vehicle's, because a float is placed at the water's
  // surface: a height of 1.4 reaches 0.7 under it and 0.7 above. The size passed in is what the
  // frog can stand on, so the parts drawn should roughly fill it.
  root.SetTag(frogger_tags::kFloat);
  auto& box = root.Add<BoxCollider>();
  box.size = size;
  box.SetTrigger(true);
  root.Add<FroggerWoodMove>();
  // The bob moves this child and not the root, so the parts rise and fall while the tagged box
  // stays level and contact with a riding frog does not flicker with the animation.
  Object& look = Empty(root, "Look", {0, 0, 0});
  auto& bob = look.Add<Bob>();
  bob.amplitude = 0.05f;
  bob.speed = 2.2f;
  Part(look, "Ripple", "cylinder", {0, -0.02f, 0}, {size.x * 1.1f, 0.02f, size.z * 1.2f},
       Color::Hex(0xE6FFFF, 0.45f), {0, 0, 0}, 0.2f, false);
  return look;
}

// The kind is the number in the template names Float0 to Float5, with 5 taken by the default case.
// BuildRiver also asks for Float2 by name as its first raft, so renumbering the cases would change
// what starts on the river.
void BuildFloat(Object& root, int kind) {
  switch (kind) {
    case 0: {  // a mossy log
      Object& look = Floater(root, {4.4f, 1.4f, 1.4f});
      Part(look, "Log", "cylinder", {0, 0.1f, 0}, {0.9f, 4.2f, 0.9f}, kBarkLight, {0, 0, 90});
      // The log is 4.2 long and lies along x after its quarter turn, so its cut ends are at -2.1
      // and 2.1, where the rings cap them.
      for (float x : {-2.1f, 2.1f})
        Part(look, "Ring", "cylinder", {x, 0.1f, 0}, {0.8f, 0.06f, 0.8f}, Color::Hex(0xE8C28A), {0, 0, 90});
      Part(look, "Moss", "sphere", {0.6f, 0.45f, 0}, {1.4f, 0.25f, 0.7f}, kLeafLight);
      Part(look, "Shoot", "cylinder", {-0.9f, 0.7f, 0}, {0.06f, 0.6f, 0.06f}, kLeaf);
      Part(look, "Bud", "sphere", {-0.9f, 1.0f, 0}, Vec3{0.22f}, Color::Hex(0xFF8AB8));
      break;
    }
    case 1: {  // a lily pad with its flower, low in the water
      Object& look = Floater(root, {2.6f, 1.4f, 2.6f});
      Part(look, "Pad", "cylinder", {0, 0.25f, 0}, {2.6f, 0.08f, 2.6f}, kLeaf);
      Part(look, "Vein", "cube", {0.6f, 0.3f, 0}, {1.2f, 0.02f, 0.08f}, kLeafLight);
      // A step of 1.256 radians is a fifth of a turn, the same size as the 72 degrees each petal
      // is turned by, so five petals close the circle around the heart at x = 0.5.
      for (int i = 0; i < 5; ++i)
        Part(look, "Petal", "sphere",
             {0.5f + 0.18f * std::cos(i * 1.256f), 0.45f, 0.18f * std::sin(i * 1.256f)},
             {0.26f, 0.14f, 0.16f}, Color::Hex(0xFFC1DC), {0, i * 72.0f, 0});
      Part(look, "Heart", "sphere", {0.5f, 0.5f, 0}, Vec3{0.14f}, kGold);
      break;
    }
    case 2: {  // a plank raft with a little flag
      Object& look = Floater(root, {3.6f, 1.4f, 2.2f});
      // The planks lie at -1.35, -0.45, 0.45 and 1.35. With 0.9 between centres and a width of 0.8
      // they leave gaps of 0.1, and the outer edges at 1.75 stay within the trigger's half width
      // of 1.8.
      for (int i = 0; i < 4; ++i)
        Part(look, "Plank", "cube", {-1.35f + i * 0.9f, 0.15f, 0}, {0.8f, 0.2f, 2.1f},
             i % 2 ? kWood : kBarkLight);
      Part(look, "Mast", "cylinder", {0, 0.8f, 0}, {0.08f, 1.3f, 0.08f}, kBark);
      Part(look, "Flag", "cube", {0.3f, 1.25f, 0}, {0.55f, 0.35f, 0.04f}, kKerbRed);
      break;
    }
    case 3: {  // a swan-necked paddle boat
      Object& look = Floater(root, {3.2f, 1.6f, 1.8f});
      Part(look, "Hull", "sphere", {0, 0.2f, 0}, {3.0f, 0.8f, 1.7f}, kWhite);
      Part(look, "Neck", "cylinder", {1.2f, 0.9f, 0}, {0.3f, 1.2f, 0.3f}, kWhite, {0, 0, -15});
      Part(look, "Head", "sphere", {1.4f, 1.5f, 0}, {0.5f, 0.4f, 0.4f}, kWhite);
      Part(look, "Beak", "cone", {1.7f, 1.45f, 0}, {0.18f, 0.3f, 0.18f}, kScarf, {0, 0, -90});
      Part(look, "Seat", "cube", {-0.3f, 0.55f, 0}, {1.0f, 0.2f, 1.2f}, Color::Hex(0x7FD3F0));
      break;
    }
    case 4: {  // an old snapping-turtle shell, half sunk, with its grassy top
      Object& look = Floater(root, {2.6f, 1.4f, 2.2f});
      Part(look, "Shell", "sphere", {0, 0.3f, 0}, {2.4f, 0.9f, 2.0f}, Color::Hex(0x6E8B3D));
      for (int i = 0; i < 6; ++i)
        Part(look, "Plate", "sphere", {0.7f * std::cos(i * 1.047f), 0.62f, 0.6f * std::sin(i * 1.047f)},
             {0.6f, 0.2f, 0.5f}, Color::Hex(0x8DAA4E));
      Part(look, "Tuft", "sphere", {0, 0.8f, 0}, {0.5f, 0.3f, 0.5f}, kLeafLight);
      break;
    }
    default: {  // a great autumn leaf
      Object& look = Floater(root, {3.0f, 1.4f, 2.0f});
      Part(look, "Leaf", "sphere", {0, 0.15f, 0}, {3.0f, 0.12f, 1.8f}, Color::Hex(0xF29A2E));
      Part(look, "Rib", "cube", {0, 0.22f, 0}, {2.8f, 0.04f, 0.08f}, Color::Hex(0xC2661A));
      Part(look, "Stalk", "cylinder", {-1.6f, 0.22f, 0}, {0.08f, 0.6f, 0.08f}, Color::Hex(0x9A5A22),
           {0, 0, 90});
      break;
    }
  }
}

/// The river's obstacle set: a line of thorny bramble balls, with gaps to swim through.
void BuildBrambles(Object& root) {
  root.Add<FroggerObstcale>();
  // The spacing decides whether the frog can get through. Each box reaches 0.8 either side of its
  // centre, so the free gaps are 3.9 (from -6.2 to -2.3) and 4.4 (from -0.7 to 3.7). Moving a ball
  // or enlarging its box narrows them.
  for (float z : {-7.0f, -1.5f, 4.5f}) {
    Object& ball = Trigger(root, "Bramble", frogger_tags::kHazard, {0, 0, z}, {1.6f, 1.6f, 1.6f});
    ball.Add<FroggerFloatController>().amplitude = 0.12f;
    Part(ball, "Core", "sphere", {0, 0.2f, 0}, Vec3{1.3f}, Color::Hex(0x5A3A5E));
    // Eight thorns stand 45 degrees apart, and doubling the angle in the height makes them weave
    // up and down twice around the ball: the first is at 0.2, the second at 0.7 and the fourth at
    // -0.3. The two tilts turn each cone's tip outward: at angle 0 the -90 about z points it along
    // +x.
    for (int i = 0; i < 8; ++i) {
      const float a = i * 0.785f;
      Part(ball, "Thorn", "cone", {0.7f * std::cos(a), 0.2f + 0.5f * std::sin(a * 2), 0.7f * std::sin(a)},
           {0.22f, 0.55f, 0.22f}, Color::Hex(0xC84A8A), {std::sin(a) * 90, 0, -std::cos(a) * 90});
    }
    Part(ball, "Berry", "bead", {0.2f, 0.9f, 0.1f}, Vec3{0.3f}, Color::Hex(0x7A2E8E), {0, 0, 0}, 0.2f);
  }
}

// ---- Scenery and pick-ups ---------------------------------------------------------------------------------

void BuildOak(Object& root) {
  // The block is 1.5 wide, more than the trunk's 0.7 but much less than the crown's 2.8, so the
  // frog may pass under the leaves and is stopped only near the trunk. The pine uses the same box,
  // so the two trees can be exchanged at a point without changing the way through.
  Trigger(root, "Trunk", frogger_tags::kBlock, {0, 0.8f, 0}, {1.5f, 1.6f, 1.5f}).Add<FroggerBlock>();
  Part(root, "Trunk", "cylinder", {0, 1.1f, 0}, {0.7f, 2.2f, 0.7f}, kBark);
  Part(root, "Crown", "sphere", {0, 3.0f, 0}, {2.8f, 2.4f, 2.8f}, kLeaf);
  Part(root, "Crown2", "sphere", {0.7f, 3.6f, 0.3f}, {1.8f, 1.6f, 1.8f}, kLeafLight);
  Part(root, "Apple", "bead", {-0.9f, 2.8f, 0.9f}, Vec3{0.3f}, kKerbRed);
  Part(root, "Apple2", "bead", {0.8f, 2.5f, -0.9f}, Vec3{0.3f}, kKerbRed);
}

void BuildPine(Object& root) {
  Trigger(root, "Trunk", frogger_tags::kBlock, {0, 0.8f, 0}, {1.5f, 1.6f, 1.5f}).Add<FroggerBlock>();
  Part(root, "Trunk", "cylinder", {0, 0.6f, 0}, {0.5f, 1.2f, 0.5f}, kBark);
  // The tiers are 1.6 high but only 1.0 apart, so each overlaps the one below by 0.6 and no trunk
  // shows between them. Their widths shrink from 2.4 through 1.8 to 1.2.
  for (int i = 0; i < 3; ++i)
    Part(root, "Tier", "cone", {0, 1.6f + i * 1.0f, 0}, Vec3{2.4f - i * 0.6f, 1.6f, 2.4f - i * 0.6f}, kPine);
}

/// A short picket fence; its length lies along its local z. Short enough that a frog turned as far as a
/// light tilt turns it slides off its end.
void BuildFence(Object& root) {
  Trigger(root, "Rail", frogger_tags::kBlock, {0, 0.6f, 0}, {0.6f, 1.2f, 2.6f}).Add<FroggerBlock>();
  // The pickets are centred at -1.05, -0.35, 0.35 and 1.05. The last one ends at 1.23, just inside
  // the 1.3 that the block and the bars reach, so the fence stops the frog where it is seen to
  // stand.
  for (int i = 0; i < 4; ++i) {
    Part(root, "Picket", "cube", {0, 0.55f, -1.05f + i * 0.7f}, {0.14f, 1.1f, 0.36f}, kWhite);
    Part(root, "Tip", "cone", {0, 1.2f, -1.05f + i * 0.7f}, {0.26f, 0.25f, 0.26f}, kWhite);
  }
  for (float y : {0.35f, 0.8f})
    Part(root, "Bar", "cube", {-0.1f, y, 0}, {0.08f, 0.12f, 2.6f}, Color::Hex(0xE7E1D2));
}

Object& Pickup(Object& root, float size) {
  // The root holds the tag and the box, and the returned child holds the effect and the shape. The
  // child is raised to 0.6, the same height as the box's centre, so the builders below can model a
  // coin, acorn or gem around their own origin.
  root.SetTag(frogger_tags::kCoin);
  auto& box = root.Add<BoxCollider>();
  box.size = Vec3{size};
  box.SetCenter({0, 0.6f, 0});
  box.SetTrigger(true);
  Object& look = Empty(root, "Look", {0, 0.6f, 0});
  look.Add<FroggerCoinEffect>();
  // The glow hangs on the root and not on Look, so it stays flat on the ground whatever the effect
  // does to the shape above it.
  Part(root, "Glow", "cylinder", {0, 0.02f, 0}, {1.0f, 0.02f, 1.0f}, kGold.WithAlpha(0.3f), {0, 0, 0}, 0.6f,
       false);
  return look;
}

void BuildCoin(Object& root) {
  Object& look = Pickup(root, 1.3f);
  // The quarter turn about x stands the coin up with its flat sides toward the course's two ends.
  // The inner face is 0.02 thicker than the disc, so it shows by 0.01 on both sides.
  Part(look, "Disc", "cylinder", {0, 0, 0}, {0.9f, 0.12f, 0.9f}, kGold, {90, 0, 0}, 0.4f);
  Part(look, "Face", "cylinder", {0, 0, 0}, {0.55f, 0.14f, 0.55f}, Color::Hex(0xFFE58A), {90, 0, 0}, 0.5f);
}

void BuildAcorn(Object& root) {
  Object& look = Pickup(root, 1.3f);
  Part(look, "Nut", "sphere", {0, -0.08f, 0}, {0.55f, 0.7f, 0.55f}, Color::Hex(0xF0B43C), {0, 0, 0}, 0.35f);
  Part(look, "Cap", "sphere", {0, 0.22f, 0}, {0.66f, 0.34f, 0.66f}, Color::Hex(0xA8702E), {0, 0, 0}, 0.2f);
  Part(look, "Stem", "cylinder", {0, 0.45f, 0}, {0.08f, 0.2f, 0.08f}, kBark);
}

void BuildGem(Object& root) {
  Object& look = Pickup(root, 1.3f);
  Part(look, "Top", "cone", {0, 0.18f, 0}, {0.7f, 0.35f, 0.7f}, Color::Hex(0x7CF2E0), {0, 0, 0}, 0.5f);
  // Turned upside down so that the two cones meet base to base. The upper one's base is at about
  // 0.005 and this one's at 0.025, a slight overlap that leaves no slit.
  Part(look, "Bottom", "cone", {0, -0.2f, 0}, {0.7f, 0.45f, 0.7f}, Color::Hex(0x2FC7B5), {180, 0, 0}, 0.45f);
}

/// An insect: a snack worth a coin, hovering on its own bob.
Object& Insect(Object& root) {
  // The coin tag makes an insect the same kind of contact as a pick-up. Its box is not raised like
  // a pick-up's, because the insect points lie at heights of 0.6 and 0.7 and not on the ground.
  // The hovering is put on the child, so the box itself keeps still.
  root.SetTag(frogger_tags::kCoin);
  auto& box = root.Add<BoxCollider>();
  box.size = {1.3f, 1.6f, 1.3f};
  box.SetTrigger(true);
  Object& look = Empty(root, "Look", {0, 0, 0});
  auto& bob = look.Add<FroggerFloatController>();
  bob.amplitude = 0.25f;
  bob.frequency = 0.8f;
  return look;
}

/// A flapping wing pair.
class Flap : public Copyable<Flap> {
 public:
  // The speed is in radians a second, so 14 gives a little over two beats a second, and the wing
  // swings by the given degrees to either side of level. The bird lowers the speed to 6, about one
  // beat a second.
  float speed = 14, degrees = 40;
  void Update() override {
    const float a = std::sin(static_cast<float>(GetEngine().Time()) * speed) * degrees;
    // Multiplying by the side mirrors the angle, so that both tips rise together: +30 degrees
    // lifts a wing on +x and -30 lifts one on -x. The whole local rotation is overwritten every
    // frame, so any fixed turn has to go on a parent, as Bird does.
    GetTransform().SetLocalEuler({0, 0, a * side});
  }
  float side = 1;
};

void BuildButterfly(Object& root) {
  Object& look = Insect(root);
  Part(look, "Body", "cylinder", {0, 0, 0}, {0.1f, 0.5f, 0.1f}, kInk, {90, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    Object& wing = Empty(look, "Wing", {0, 0, 0});
    wing.Add<Flap>().side = side;
    Part(wing, "Upper", "bead", {side * 0.35f, 0, 0.08f}, {0.6f, 0.04f, 0.45f}, Color::Hex(0x8A7BFF),
         {0, 0, 0}, 0.25f, false);
    Part(wing, "Lower", "bead", {side * 0.28f, 0, -0.2f}, {0.4f, 0.04f, 0.32f}, Color::Hex(0xFF9AD5),
         {0, 0, 0}, 0.25f, false);
  }
}

void BuildFirefly(Object& root) {
  Object& look = Insect(root);
  Part(look, "Body", "sphere", {0, 0, 0.1f}, {0.22f, 0.22f, 0.4f}, kInk);
  Part(look, "Lamp", "bead", {0, -0.02f, -0.18f}, Vec3{0.3f}, Color::Hex(0xE9FF6A), {0, 0, 0}, 1.0f, false);
  for (float side : {-1.0f, 1.0f}) {
    Object& wing = Empty(look, "Wing", {0, 0.1f, 0.1f});
    wing.Add<Flap>().side = side;
    Part(wing, "Blade", "sphere", {side * 0.2f, 0, 0}, {0.36f, 0.02f, 0.16f}, Color::Hex(0xDDF6FF, 0.7f),
         {0, 0, 0}, 0.3f, false);
  }
}

// The one count drives three layers. A count of 12 gives 12 loose flowers, 2 patches of five
// blooms and 4 clumps of three tufts, and with integer division a count below 6 gives no patches.
// The start piece passes its own centre line because the default fits only the node templates.
void Flowers(Object& parent, float z0, float z1, Scatter& s, int count, float cx = kNodeCx) {
  static constexpr Color kPetals[] = {Color::Hex(0xFFF2A0), Color::Hex(0xFF9AD5), Color::Hex(0xFFFFFF),
                                      Color::Hex(0xB39DFF)};
  for (int i = 0; i < count; ++i) {
    const Vec3 at{cx + s.Range(-40, 40), kGroundY + 0.1f, s.Range(z0, z1)};
    Flat(parent, "Flower", "bead", at, {0.32f, 0.16f, 0.32f}, kPetals[i % 4], {0, 0, 0}, 0.2f);
  }
  // Nearer the course, patches of one colour, which the frog hops through.
  for (int i = 0; i < count / 6; ++i) {
    // The patch centre is drawn once and the five blooms are scattered around it, within 0.9
    // across and 0.7 along. Each draw advances the shared scatter, so adding or reordering draws
    // moves everything placed after it.
    const float x = cx + s.Range(-18, 18), z = s.Range(z0, z1);
    const Color petals = kPetals[(i + 1) % 4];
    for (int k = 0; k < 5; ++k)
      Flat(parent, "Bloom", "bead", {x + s.Range(-0.9f, 0.9f), kGroundY + 0.14f, z + s.Range(-0.7f, 0.7f)},
           {0.42f, 0.2f, 0.42f}, petals, {0, 0, 0}, 0.25f);
  }
  // Tufts grow in clumps of three.
  for (int i = 0; i < count / 3; ++i) {
    const float x = cx + s.Range(-30, 30), z = s.Range(z0, z1);
    for (int k = 0; k < 3; ++k) {
      const float h = s.Range(0.45f, 0.8f);
      Flat(parent, "Tuft", "cone", {x + s.Range(-0.6f, 0.6f), kGroundY + h / 2, z + s.Range(-0.4f, 0.4f)},
           {0.32f, h, 0.32f}, k == 1 ? kLeaf : kGrassDark);
    }
  }
}

/// Grass mown in stripes along the course, which lead the eye down it to the hills, and beyond the hedges
/// on either side a patchwork of fields, each with its furrows. The stripes keep to the same x in every
/// piece, so that they run on unbroken from one node to the next.
void Ground(Object& parent, float cx, float z0, float z1, Color color, float top = kGroundY) {
  // The numbers fit together across the width: eight stripes of 6.5 fill the 52 of lawn, and each
  // field takes the remaining 22 on its side, up to the 48 that is half of kWide. The stripes are
  // counted from the centre line and not from z0, which keeps them in line between pieces.
  constexpr int kStripes = 8;
  constexpr float kLawnHalf = 26, kStripe = 2 * kLawnHalf / kStripes;
  constexpr float kField = kWide / 2 - kLawnHalf;
  static constexpr Color kFields[] = {Color::Hex(0xE9C85C), Color::Hex(0x7DBE4A), Color::Hex(0xB07A4A),
                                      Color::Hex(0xA58BDB)};
  const float y = top - 0.5f, z = (z0 + z1) / 2, depth = z1 - z0;
  const Color mown = Lerp(color, Color::Hex(0xF4FFC8), 0.18f);
  for (int i = 0; i < kStripes; ++i)
    Flat(parent, "Ground", "cube", {cx - kLawnHalf + kStripe * (static_cast<float>(i) + 0.5f), y, z},
         {kStripe, 1, depth}, i % 2 ? color : mown);
  // A field's crop follows from where its piece starts, so that neighbouring pieces differ.
  const int first = static_cast<int>(std::floor(z0 / 6.5f)) + 400;
  for (float side : {-1.0f, 1.0f}) {
    // The two sides are two places apart in a list of four, so they never show the same crop in
    // one piece. With z0 = 0 the index is 400 and the sides take entries 1 and 3; with z0 = 20 it
    // is 403 and they take 0 and 2.
    const Color crop = kFields[(first + (side > 0 ? 1 : 3)) % 4];
    const float x = cx + side * (kLawnHalf + kField / 2);
    Flat(parent, "Field", "cube", {x, y - 0.01f, z}, {kField, 1, depth}, crop);
    // The rows lie at -6, -1, 4 and 9 from the field's middle, counted outward. The last one ends
    // at 9.6, within the field's half width of 11.
    for (int row = 0; row < 4; ++row)
      Flat(parent, "Furrow", "cube", {x + side * (static_cast<float>(row) * 5 - 6), top + 0.02f, z},
           {1.2f, 0.05f, depth}, Lerp(crop, kInk, 0.2f));
  }
}

/// A road across a node from z0 to z1 with its kerbs and dashed lane lines.
void Road(Object& parent, float cx, float z0, float z1, int lanes) {
  // The heights are layered by hundredths so that no two faces fight: the asphalt's top is 0.03
  // above the ground, the lane dashes' 0.05, the kerb's 0.15 and its red blocks' 0.16. Keep that
  // order when changing any of them.
  Flat(parent, "Asphalt", "cube", {cx, kGroundY - 0.47f, (z0 + z1) / 2}, {kWide, 1, z1 - z0}, kAsphalt);
  for (float z : {z0, z1}) {
    Flat(parent, "Kerb", "cube", {cx, kGroundY + 0.05f, z}, {kWide, 0.2f, 0.5f}, kKerb);
    // Red blocks 4 wide every 8 units leave equal stretches of the pale kerb between them. They
    // are a little higher and deeper than the kerb, so they cover it instead of sharing its faces.
    for (int i = 0; i < 9; ++i)
      Flat(parent, "KerbRed", "cube", {cx - 32 + i * 8.0f, kGroundY + 0.06f, z}, {4, 0.2f, 0.52f}, kKerbRed);
  }
  // The spawn points of the traffic are written by hand to match these lanes. The start road, 12
  // deep, has lanes of 4 with centres at 12, 16 and 20 and lines at 14 and 18; a node's road from
  // 7 to 20 has centres at about 9.2, 13.5 and 17.8. Changing a road's depth or lanes means moving
  // those points too.
  const float lane = (z1 - z0) / static_cast<float>(lanes);
  for (int l = 1; l < lanes; ++l)
    for (int i = 0; i < 11; ++i)
      Flat(parent, "Dash", "cube", {cx - 30 + i * 6.0f, kGroundY + 0.04f, z0 + lane * static_cast<float>(l)},
           {3, 0.02f, 0.25f}, kPaint, {0, 0, 0}, 0.2f);
}

/// A lamp post beside the road, beyond the frog's reach.
void Lamp(Object& parent, Vec3 at) {
  Object& lamp = Empty(parent, "Lamp", at);
  Flat(lamp, "Post", "cylinder", {0, 2, 0}, {0.22f, 4, 0.22f}, Color::Hex(0x3A4050));
  Flat(lamp, "Arm", "cube", {0, 4, 0.5f}, {0.12f, 0.12f, 1.2f}, Color::Hex(0x3A4050));
  Flat(lamp, "Bulb", "bead", {0, 3.85f, 1.05f}, {0.45f, 0.3f, 0.45f}, Color::Hex(0xFFF2B8), {0, 0, 0}, 0.8f);
}

/// A hedge of round bushes beyond the side walls, framing the course.
void Hedges(Object& parent, float cx, float z0, float z1, Scatter& s) {
  for (float side : {-1.0f, 1.0f})
    for (float z = z0; z < z1; z += 5.0f) {
      const float r = s.Range(1.8f, 2.8f);
      Flat(parent, "Bush", "bead", {cx + side * s.Range(26, 30), kGroundY + r * 0.35f, z}, {r, r * 0.8f, r},
           s.Next() < 0.5f ? kLeaf : kGrassDark);
    }
}

/// Round bales of hay left along the hedges, out of the frog's way.
void HayBales(Object& parent, float cx, float z0, float z1, Scatter& s) {
  for (float side : {-1.0f, 1.0f})
    for (float z = z0 + s.Range(0, 4); z < z1; z += s.Range(7, 11)) {
      Object& bale = Empty(parent, "Bale", {cx + side * s.Range(23, 24.5f), kGroundY + 0.8f, z},
                           {0, s.Range(-20, 20), 0});
      // The centre is 0.8 above the ground, the bale's radius, so it rests on the grass. The paler
      // cylinder is narrower but 0.02 longer, so it shows only as the two round ends.
      Flat(bale, "Hay", "cylinder", {0, 0, 0}, {1.6f, 1.5f, 1.6f}, kWood, {0, 0, 90});
      Flat(bale, "Face", "cylinder", {0, 0, 0}, {1.3f, 1.52f, 1.3f}, Color::Hex(0xE8C07A), {0, 0, 90});
    }
}

/// A farm track across a meadow: two ruts of packed earth with grass between.
void FarmTrack(Object& parent, float cx, float z) {
  // The ruts are 0.9 wide and centred 0.8 either side of the line, which leaves 0.7 of grass
  // between them. Their tops are just 0.015 above the ground, enough to be drawn over it without a
  // visible edge.
  for (float side : {-0.8f, 0.8f})
    Flat(parent, "Rut", "cube", {cx, kGroundY + 0.005f, z + side}, {kWide, 0.02f, 0.9f},
         Color::Hex(0xC9A46A));
}

/// The parts every node has: its entry trigger with spawn points, its half-way trigger, its obstacle and
/// collectable controllers.
struct NodeParts {
  // Plain pointers to components that live on the node's objects. BuildRoad and BuildRiver use
  // them straight away to fill in the points that differ between the two kinds of node.
  FroggerSpawnController* spawn;
  FroggerObstacleController* obstacles;
  FroggerCollectableController* collectables;
};

NodeParts NodeFrame(Object& root, float cx, int nodeType, float firstSpawnZ, float secondSpawnZ,
                    float halfZ) {
  // The floor that the recovery ring's ray meets beside the frog; it meets nothing else.
  Object& floor = Empty(root, "RayFloor", {cx, -0.7f, kDepth / 2});
  floor.SetLayer(kRayFloorLayer);
  floor.Add<BoxCollider>().size = {kWide, 1, kDepth};
  // The box covers z from 0.1 to 1.1, so it lies wholly within its own node and is not touched
  // from the one before. Its width of 60 takes in every line the frog can hop along between the
  // hedges.
  Object& entry = Trigger(root, "Entry", frogger_tags::kEntry, {cx, 1, 0.6f}, {60, 3, 1});
  auto& spawn = entry.Add<FroggerSpawnController>();
  // Both lists are filled together, so the same index means the same x in either half. The callers
  // choose depths on dry grass: 3 and 22.5 around a road that ends at 20, and 3 and 34.5 around a
  // river that ends at 31.5.
  for (float x : {-6.0f, 0.0f, 6.0f}) {
    spawn.playerSpawnPos.push_back(&Point(root, "Spawn", {cx + x, 0, firstSpawnZ}));
    spawn.playerSpawnPosSecondHalf.push_back(&Point(root, "Spawn2", {cx + x, 0, secondSpawnZ}));
  }
  Trigger(root, "HalfWay", frogger_tags::kHalfWay, {cx, 1, halfZ}, {60, 3, 0.6f});
  auto& obstacles = root.Add<FroggerObstacleController>();
  obstacles.nodeType = nodeType;
  // These names, like the fence and the pick-ups below, have to match the templates registered in
  // RegisterFroggerGame letter for letter.
  obstacles.trees = {"Oak", "Pine"};
  obstacles.fence = "Fence";
  auto& collectables = root.Add<FroggerCollectableController>();
  collectables.nodeType = nodeType;
  collectables.collectables = {"Coin", "Acorn", "Gem"};
  collectables.insects = {"Butterfly", "Firefly"};
  return {&spawn, &obstacles, &collectables};
}

// Appends one point for each x at a common height and depth. Since it adds to the list, a caller
// can build a field of points from several rows by calling it again with the same list, as both
// nodes do for their coins.
void Points(Object& root, std::vector<Object*>& into, const char* name, float cx,
            std::initializer_list<float> xs, float y, float z) {
  for (float x : xs) into.push_back(&Point(root, name, {cx + x, y, z}));
}

/// A road node: a verge, three lanes of traffic, and a wide meadow after.
void BuildRoad(Object& root, float cx, bool withTraffic) {
  Scatter s(static_cast<std::uint32_t>(cx * 10 + 3), 34);
  // The node is laid out along z as grass to 7, road to 20 and meadow to the end. The depths
  // written below all rest on this division, so the road cannot be moved alone.
  Ground(root, cx, 0, 7, kGrass);
  Road(root, cx, 7, 20, 3);
  Ground(root, cx, 20, kDepth, kGrass);
  Flowers(root, 0, 6.5f, s, 12);
  Flowers(root, 20.5f, kDepth, s, 26);
  Hedges(root, cx, 1, kDepth, s);
  HayBales(root, cx, 22, kDepth, s);
  FarmTrack(root, cx, 29.5f);
  for (float side : {-1.0f, 1.0f}) {
    Lamp(root, {cx + side * 25, kGroundY, 6});
    Lamp(root, {cx + side * 25, kGroundY, 21});
  }
  NodeParts p = NodeFrame(root, cx, 0, 3, 22.5f, 21);
  FroggerObstacleController& o = *p.obstacles;
  Points(root, o.treePos, "TreePoint", cx, {-15, -7, 3, 11, 17}, kGroundY, 4.8f);
  // The fence points fall between the tree points in x. At z = 5.4 a fence 2.6 long reaches from
  // 4.1 to 6.7 and so ends before the near kerb's line at 7, keeping the blocks out of the lanes.
  Points(root, o.fencePos, "FencePoint", cx, {-11, -2, 7, 14}, kGroundY, 5.4f);
  Points(root, o.treePosSecondHalf, "TreePoint2", cx, {-14, -5, 4, 13, 18}, kGroundY, 27);
  Points(root, o.fencePosSecondHalf, "FencePoint2", cx, {-9, 0, 9, 16}, kGroundY, 32);
  FroggerCollectableController& c = *p.collectables;
  // The first three rows lie on the centre lines of the lanes, so a coin there has to be fetched
  // from the path of the traffic. The fourth, at 24.5, is on the meadow beyond.
  Points(root, c.collectablePos, "CoinPoint", cx, {-8, 5}, kGroundY, 9.2f);
  Points(root, c.collectablePos, "CoinPoint", cx, {-2}, kGroundY, 13.5f);
  Points(root, c.collectablePos, "CoinPoint", cx, {3, -10}, kGroundY, 17.8f);
  Points(root, c.collectablePos, "CoinPoint", cx, {-4, 8}, kGroundY, 24.5f);
  Points(root, c.insectPos, "InsectPoint", cx, {-9, 0, 9, -4, 4}, 0.7f, 2.5f);
  Points(root, c.insectSeondHalfPos, "InsectPoint2", cx, {-10, -3, 2, 10, 6, -7}, 0.7f, 30);
  c.isInsectActive = false;
  if (!withTraffic) return;
  auto& traffic = root.Add<FroggerVehicleController>();
  traffic.vehicles = {"BubbleCar", "Van", "Tractor"};
  // One lane is fed from the left and the two farther ones from the right, so the frog meets
  // traffic from both sides. The points are 24 out, inside the hedges but well to the side of
  // where the frog crosses.
  traffic.leftSpawnPoints.push_back(&Point(root, "LeftLane", {cx - 24, kGroundY, 9.2f}));
  traffic.rightSpawnPoints.push_back(&Point(root, "RightLane", {cx + 24, kGroundY, 13.5f}));
  traffic.rightSpawnPoints.push_back(&Point(root, "RightLane", {cx + 24, kGroundY, 17.8f}));
}

/// A river node: a bank, a wide river with its drifting things, and a bank after.
void BuildRiver(Object& root, float cx) {
  Scatter s(static_cast<std::uint32_t>(cx * 10 + 11), 35);
  Ground(root, cx, 0, 6.5f, kGrass);
  Ground(root, cx, 31.5f, kDepth, kGrass);
  // The bed, like the water over it, is centred at 19 and 25 deep, so it reaches exactly from the
  // near bank at 6.5 to the far one at 31.5. All three numbers have to change together.
  Flat(root, "Bed", "cube", {cx, -2.4f, 19}, {kWide, 1, 25}, kSoil);
  Object& water =
      Flat(root, "Water", "cube", {cx, kWaterY - 0.5f, 19}, {kWide, 1, 25}, kWater, {0, 0, 0}, 0.12f);
  (void)water;
  // Raised 0.01 over the water's surface so that the darker strip is seen. It covers z from 13 to
  // 25, the middle of the river, and leaves a lighter margin along both banks.
  Flat(root, "Deep", "cube", {cx, kWaterY - 0.49f, 19}, {kWide, 1, 12}, kWaterDeep, {0, 0, 0}, 0.08f);
  for (float z : {6.5f, 31.5f}) {
    Flat(root, "Bank", "cube", {cx, kGroundY - 0.3f, z}, {kWide, 0.6f, 0.8f}, kSoil);
    for (int i = 0; i < 10; ++i)
      Flat(root, "Reed", "cylinder", {cx + s.Range(-46, 46), kWaterY + 0.6f, z + (z < 10 ? 0.7f : -0.7f)},
           {0.12f, 1.4f, 0.12f}, kGrassDark);
  }
  // The ripples the current slides along.
  Object& ripples = Empty(root, "Ripples", {0, 0, 0});
  for (int i = 0; i < 20; ++i)
    Flat(ripples, "Ripple", "cube", {cx + s.Range(-48, 48), kWaterY + 0.01f, s.Range(8, 30)},
         {s.Range(1.5f, 3.5f), 0.01f, 0.14f}, kFoam.WithAlpha(0.7f), {0, 0, 0}, 0.4f);
  auto& scroll = root.Add<FroggerWater>();
  scroll.ripples = &ripples;
  Flowers(root, 0, 6, s, 10);
  Flowers(root, 32, kDepth, s, 10);
  Hedges(root, cx, 1, 6, s);
  Hedges(root, cx, 33, kDepth, s);
  // The two triggers lie just inside the water's edges, from 6.6 to 7.2 and from 30.9 to 31.5.
  // Going forward the frog meets the swim tag first and the land tag last, and both boxes are as
  // wide as the entry trigger so that it cannot get by them.
  Trigger(root, "SwimStart", frogger_tags::kSwim, {cx, 0, 6.9f}, {60, 3, 0.6f});
  Trigger(root, "SwimEnd", frogger_tags::kLand, {cx, 0, 31.2f}, {60, 3, 0.6f});
  NodeParts p = NodeFrame(root, cx, 1, 3, 34.5f, 19);
  FroggerObstacleController& o = *p.obstacles;
  Points(root, o.treePos, "TreePoint", cx, {-13, -4, 5, 14}, kGroundY, 4.6f);
  Points(root, o.treePosSecondHalf, "TreePoint2", cx, {-12, -3, 6, 15}, kGroundY, 36.5f);
  FroggerCollectableController& c = *p.collectables;
  Points(root, c.collectablePos, "CoinPoint", cx, {-9, 0, 9}, kWaterY + 0.05f, 10);
  Points(root, c.collectablePos, "CoinPoint", cx, {-5, 5}, kWaterY + 0.05f, 14);
  Points(root, c.collectablePos, "CoinPoint", cx, {-10, 1, 10}, kWaterY + 0.05f, 18);
  Points(root, c.collectablePos, "CoinPoint", cx, {-4, 6}, kWaterY + 0.05f, 23);
  Points(root, c.collectablePos, "CoinPoint", cx, {-8, 2, 8}, kWaterY + 0.05f, 27.5f);
  Points(root, c.insectPos, "InsectPoint", cx, {-7, 0, 7, -3, 3}, 0.6f, 12);
  Points(root, c.insectSeondHalfPos, "InsectPoint2", cx, {-8, -1, 5, 11, -12}, 0.6f, 25);
  c.isInsectActive = true;
  auto& river = root.Add<FroggerWoodController>();
  // Builds the names Float0 to Float5, the same six that RegisterFroggerGame registers in its own
  // loop. Adding a kind means raising both limits and giving BuildFloat a case for it.
  for (int k = 0; k < 6; ++k) river.floating.push_back("Float" + std::to_string(k));
  // The drifting rows lie at 12.5 and 25.5 with the third point midway at 19. All start 21 to the
  // left of the centre line, so what is made there does not appear in the frog's path.
  river.woodPoints = {&Point(root, "WoodPoint", {cx - 21, kWaterY, 12.5f}),
                      &Point(root, "WoodPoint", {cx - 21, kWaterY, 25.5f})};
  river.flotingPoints = &Point(root, "FloatPoint", {cx - 21, kWaterY, 19});
  river.obstacleset = "Brambles";
  river.obstaclesetPos = &Point(root, "ObstacleSet", {cx - 10, kWaterY, 21.5f});
  // A raft is already afloat when the node appears, so the river is not empty at first. Its box
  // covers z from 14.9 to 17.1, between the rows at 12.5 and 19. Float2 has to be registered by
  // the time this builder runs.
  Object* raft = root.GetEngine().Instantiate(kBundle, "Float2", &root);
  raft->GetTransform().SetLocalPosition({cx - 4, kWaterY, 16});
  // Set after the raft is made, because Floater adds the drift with its default speed. The
  // negative sign sends this one toward -x.
  raft->Get<FroggerWoodMove>()->speedX = -0.75f;
  river.startObj = raft->GetHandle();
}

// ---- The frog ---------------------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> FrogAnimator() {
  // Built on the first call and then shared by every frog, so the clips and states must not be
  // altered for one frog alone.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto hop = std::make_shared<AnimationClip>();
    hop->name = "Hop";
    hop->length = 0.5f;
    hop->loop = true;
    // The frog is in the air for the first 0.4 seconds, highest at 0.32, and rests for the last
    // 0.1. The first and last keys are equal, so the loop closes without a jump, and the same
    // holds for the stretch below. The path has to match the child called Model in BuildFrog.
    hop->Curve(
        AnimatedProperty::PositionY,
        AnimationCurve({{0, 0}, {0.2f, 0.32f}, {0.4f, 0}, {0.5f, 0}}, AnimationCurve::Interpolation::Smooth),
        "Model");
    hop->Curve(AnimatedProperty::ScaleY,
               AnimationCurve({{0, 0.85f}, {0.15f, 1.12f}, {0.4f, 0.92f}, {0.5f, 0.85f}}), "Model");
    auto paddle = std::make_shared<AnimationClip>();
    paddle->name = "Paddle";
    paddle->length = 0.8f;
    paddle->loop = true;
    paddle->Curve(AnimatedProperty::EulerZ,
                  AnimationCurve({{0, -7}, {0.4f, 7}, {0.8f, -7}}, AnimationCurve::Interpolation::Smooth),
                  "Model");
    paddle->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.4f, 0.06f}, {0.8f, 0}}), "Model");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("Walk", hop);
    c->AddState("Swim", paddle);
    // The spelling counts: Walk is written with a capital and swim without, and the transitions
    // below ask for them in just that form.
    c->AddParameter("Walk", AnimatorController::ParameterType::Trigger);
    c->AddParameter("swim", AnimatorController::ParameterType::Trigger);
    c->AddParameter("speed", AnimatorController::ParameterType::Float);
    c->AddTransition("", "Walk").If("Walk");
    c->AddTransition("", "Swim").If("swim");
    return c;
  }();
  return controller;
}

/// Didedo the frog: round and green with a bright orange scarf and big eyes.
void FrogModel(Object& model) {
  // The frog faces +z, the way it runs, whereas the vehicles have their noses at -z. The origin
  // lies at its feet, so that it stands on whatever height its root is given.
  Part(model, "Body", "sphere", {0, 0.4f, -0.05f}, {0.95f, 0.66f, 1.05f}, kFrog);
  Part(model, "Belly", "sphere", {0, 0.33f, 0.12f}, {0.74f, 0.5f, 0.8f}, kBelly);
  Part(model, "Head", "sphere", {0, 0.68f, 0.28f}, {0.84f, 0.56f, 0.74f}, kFrog);
  Part(model, "Mouth", "cube", {0, 0.6f, 0.64f}, {0.5f, 0.04f, 0.04f}, kFrogDark);
  for (float side : {-1.0f, 1.0f}) {
    Part(model, "Eye", "sphere", {side * 0.24f, 0.95f, 0.36f}, Vec3{0.34f}, kWhite);
    Part(model, "Lid", "sphere", {side * 0.24f, 1.02f, 0.33f}, {0.36f, 0.2f, 0.36f}, kFrog);
    // The parts of the eye reach forward in turn: the white to 0.53, the pupil to 0.585 and the
    // shine to 0.595. Moving one back by more than these small steps would sink it into the part
    // behind.
    Part(model, "Pupil", "sphere", {side * 0.25f, 0.95f, 0.51f}, Vec3{0.15f}, kInk);
    Part(model, "Shine", "sphere", {side * 0.22f, 0.99f, 0.57f}, Vec3{0.05f}, kWhite, {0, 0, 0}, 1);
    Part(model, "Cheek", "sphere", {side * 0.34f, 0.63f, 0.55f}, {0.15f, 0.08f, 0.06f}, Color::Hex(0xFF9AA8));
    Part(model, "Thigh", "sphere", {side * 0.44f, 0.22f, -0.28f}, {0.34f, 0.32f, 0.62f}, kFrogDark);
    Part(model, "Foot", "sphere", {side * 0.5f, 0.05f, 0.02f}, {0.34f, 0.08f, 0.4f}, kFrogDark);
    Part(model, "Hand", "sphere", {side * 0.3f, 0.06f, 0.48f}, {0.24f, 0.08f, 0.26f}, kFrogDark);
    Part(model, "Spot", "sphere", {side * 0.2f, 0.72f, -0.3f}, {0.18f, 0.06f, 0.18f}, kFrogDark);
  }
  Part(model, "Scarf", "cylinder", {0, 0.56f, 0.2f}, {0.9f, 0.12f, 0.8f}, kScarf);
  Part(model, "Knot", "cube", {0.25f, 0.5f, -0.32f}, {0.18f, 0.3f, 0.1f}, kScarf, {0, 0, 25});
  Part(model, "Shadow", "cylinder", {0, 0.0f, 0}, {1.1f, 0.02f, 1.2f}, Color::Hex(0x000000, 0.2f), {0, 0, 0},
       0, false);
}

/// A ring of golden sparks circling the knocked-out frog until it is brought back.
void BlinkHalo(Object& halo) {
  auto& spin = halo.Add<parts::Spin>();
  spin.degreesPerSecond = 120;
  // Six sparks stand 60 degrees apart. With the angle doubled their heights run 1.35, about 1.45
  // and about 1.25, and then repeat, so the ring looks wavy as the spin on its parent carries it
  // round.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.047f;
    Part(halo, "Spark", "sphere", {std::cos(a) * 0.95f, 1.35f + 0.12f * std::sin(a * 2), std::sin(a) * 0.95f},
         Vec3{0.18f}, kGold, {0, 0, 0}, 1, false);
  }
  Part(halo, "Ring", "cylinder", {0, 0.02f, 0}, {1.9f, 0.02f, 1.9f}, kGold.WithAlpha(0.35f), {0, 0, 0}, 0.8f,
       false);
}

Object& BuildFrog(Object& parent, Vec3 at) {
  Scene& scene = parent.GetScene();
  Object& frog = scene.Create("Frog", &parent);
  frog.SetTag(frogger_tags::kPlayer);
  frog.GetTransform().SetLocalPosition(at);
  auto& body = frog.Add<Rigidbody>();
  // Kinematic and without gravity, so that the physics step neither pushes nor drops the frog and
  // its place is decided by the controller alone. Its boxes are triggers for the same reason: they
  // report contact without being stopped by it.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  auto& box = frog.Add<BoxCollider>();
  // The size and centre come from the controller's own constants, so that the box here and any
  // reckoning there with the frog's extent stay the same.
  box.size = FroggerPlayerController::kColliderSize;
  box.SetCenter(FroggerPlayerController::kColliderCentre);
  box.SetTrigger(true);
  auto& player = frog.Add<FroggerPlayerController>();
  player.frogCollider = &box;
  player.nodeTemplates = {kRoadNode, kRiverNode};
  Object& model = Empty(frog, "Model", {0, 0, 0});
  // Drawn a little larger than it reacts, so that it reads well from the camera.
  Object& figure = Empty(model, "Figure", {0, 0, 0});
  // The enlargement sits on a child because the hop clip writes the height scale of Model itself
  // and would overwrite it there. It leaves the collider on the root at its own size.
  figure.GetTransform().SetLocalScale(Vec3{1.35f});
  FrogModel(figure);
  player.frogObj = &model;
  auto& anim = frog.Add<Animator>();
  anim.controller = FrogAnimator();
  player.playerAnim = &anim;
  // A thin box from 0.8 to 1.0 in front of the frog, 0.3 wide. It carries the player tag too, and
  // its FroggerCollider reaches the controller through the pointer set below, so what lies ahead
  // can be told apart from what touches the body.
  Object& sensor = Empty(frog, "Sensor", {0, 0.4f, 0.9f});
  sensor.SetTag(frogger_tags::kPlayer);
  auto& sensorBody = sensor.Add<Rigidbody>();
  sensorBody.SetKinematic(true);
  sensorBody.SetUseGravity(false);
  auto& front = sensor.Add<BoxCollider>();
  front.size = {0.3f, 0.6f, 0.2f};
  front.SetTrigger(true);
  sensor.Add<FroggerCollider>().playerscript = &player;
  Object& halo = Empty(frog, "Blink", {0, 0, 0});
  BlinkHalo(halo);
  // Hidden from the start, and handed to the controller to be shown when it is needed.
  halo.SetActive(false);
  player.frogBlinkEffect = &halo;
  return frog;
}

// ---- The start piece
// ----------------------------------------------------------------------------------------

/// A wooden start arch with the game's colours, tall enough for the camera behind the frog to pass under.
void StartArch(Object& parent, Vec3 at) {
  constexpr float kHeight = 11;
  Object& arch = Empty(parent, "Arch", at);
  for (float side : {-1.0f, 1.0f})
    Flat(arch, "Post", "cylinder", {side * 5, kHeight / 2, 0}, {0.5f, kHeight, 0.5f}, kBarkLight);
  // The beam's underside is at 10.2 and the pennants, turned upside down, hang to 9.65. That lower
  // figure is the height to keep over the camera, which starts at 5.35.
  Flat(arch, "Beam", "cube", {0, kHeight - 0.4f, 0}, {11, 0.8f, 0.5f}, kWood);
  for (int i = 0; i < 9; ++i)
    Flat(arch, "Pennant", "cone", {-4 + i * 1.0f, kHeight - 1.05f, 0}, {0.5f, 0.6f, 0.1f},
         i % 2 ? kScarf : kGold, {180, 0, 0}, 0.2f);
}

void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  auto& asset = environment.Add<FroggerAssetController>();
  // The start piece is modelled around its own centre line, which differs from that of the node
  // templates, so this value is passed to every helper below, Flowers included.
  constexpr float cx = -FroggerPlayerController::kStartX;  // the start piece's centre line
  // Node 0: the meadow the frog starts on, and a first road with traffic of its own.
  Object& start = Empty(environment, "StartNode", {0, 0, -22});
  Scatter s(17, 34);
  Ground(start, cx, 0, 10, kGrass);
  Road(start, cx, 10, 22, 3);
  Ground(start, cx, 22, kDepth, kGrass);
  // Extra ground behind the origin, since the camera stands behind the frog and would otherwise
  // see the edge of the piece.
  Ground(start, cx, -40, 0, kGrassDark);
  StartArch(start, {cx, kGroundY, 8});
  Flowers(start, 23, kDepth, s, 20, cx);
  Hedges(start, cx, -20, kDepth, s);
  HayBales(start, cx, 23, kDepth, s);
  FarmTrack(start, cx, 29.5f);
  for (int i = 0; i < 24; ++i)
    Flat(start, "Flower", "bead", {cx + s.Range(-40, 40), kGroundY + 0.1f, s.Range(-20, 9)},
         {0.3f, 0.15f, 0.3f}, i % 2 ? Color::Hex(0xFFF2A0) : Color::Hex(0xFF9AD5), {0, 0, 0}, 0.2f);
  // The first road's traffic has an object of its own, apart from the start node's scenery, so
  // that the player can be given a handle to it separately further down.
  Object& traffic = Empty(start, "StartTraffic", {0, 0, 0});
  auto& cars = traffic.Add<FroggerVehicleController>();
  cars.levelNo = 1;
  cars.vehicles = {"BubbleCar", "Van", "Tractor"};
  cars.leftSpawnPoints.push_back(&Point(traffic, "LeftLane", {cx - 24, kGroundY, 12}));
  cars.rightSpawnPoints.push_back(&Point(traffic, "RightLane", {cx + 24, kGroundY, 16}));
  cars.rightSpawnPoints.push_back(&Point(traffic, "RightLane", {cx + 24, kGroundY, 20}));
  // A trail of coins through the first road's lanes and across the long meadow after it, so that the run
  // pays from its first crossing on; it runs beside the straight line the frog starts on.
  for (float z : {12.0f, 16.0f, 20.0f, 27.0f, 32.0f, 37.0f})
    if (Object* coin = scene.GetEngine().Instantiate(kBundle, "Coin", &start))
      coin->GetTransform().SetLocalPosition({cx + 4, kGroundY, z});
  // Node 1: a quiet road node, the first with an entry trigger.
  Object* first = scene.GetEngine().Instantiate(kBundle, kRoadNode, &environment);
  // The node's lanes lie at -kNodeX within it, so adding kNodeX here cancels that and leaves them
  // on cx, in line with the start piece. For the same reason the two pieces may have different
  // centre lines in their own space.
  first->GetTransform().SetLocalPosition({cx + FroggerPlayerController::kNodeX, 0, 17});
  // The frog, the side walls that keep it in view, and who they follow.
  Object& frog = BuildFrog(environment, {cx, kGroundY, -18});
  auto* player = frog.Get<FroggerPlayerController>();
  player->startNode = start.GetHandle();
  player->startvehicleObj = traffic.GetHandle();
  // The quarter turn makes the walls' 80 of length run along the course and their 0.8 of thickness
  // across it. Each wall is a block like a tree or fence, so the frog's contact with the edge is
  // handled by the same tag.
  Object& sides = Empty(environment, "Sides", {cx, 0, 0}, {0, 90, 0});
  sides.Add<FroggerSideWalls>();
  auto wall = [&](const char* name) -> Object& {
    Object& w = Trigger(sides, name, frogger_tags::kBlock, {0, 1, 0}, {80, 3, 0.8f});
    w.Add<FroggerBlock>();
    return w;
  };
  player->leftSideObject = &wall("LeftSide");
  player->rightSideObject = &wall("RightSide");
  // Has to be set before this function returns: the registered builder follows this pointer
  // straight afterwards to attach the event handler.
  asset.playerController = player;
}

// ---- Backdrop ---------------------------------------------------------------------------------------------

/// Far hills, a windmill and clouds that keep their distance from the camera.
class Backdrop : public Component {
 public:
  Object* camera = nullptr;
  // Runs after the frame's Update calls, so it can take up the camera's movement. Copying only z
  // keeps a hill placed at 108 that far ahead for good, while a sideways move of the camera still
  // shifts the view of it. Without a camera the backdrop stays where it was made.
  void LateUpdate() override {
    if (!camera) return;
    const Vec3 p = camera->GetTransform().Position();
    GetTransform().SetPosition({0, 0, p.z});
  }
};

class Drift : public Copyable<Drift> {
 public:
  float speed = 0.6f, span = 180;
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    // Subtracting the whole span, instead of jumping to the left end, keeps the overshoot and so
    // an even pace: with a span of 180, 90.5 becomes -89.5. Only the right end is tested, so the
    // speed has to be positive, as all those set here are.
    if (p.x > span / 2) p.x -= span;
    GetTransform().SetLocalPosition(p);
  }
};

/// A red barn with white trim, its silo and the farmhouse beside them, looking down the valley.
void Farmstead(Object& parent, Vec3 at) {
  constexpr Color kBarn = Color::Hex(0xC8463A), kRoof = Color::Hex(0x5B4A55);
  Object& farm = Empty(parent, "Farm", at, {0, -12, 0});
  Flat(farm, "Barn", "cube", {0, 3, 0}, {9, 6, 7}, kBarn);
  // Tilted by 32 degrees, a panel 5.6 long covers about 4.75 across. Centred 2.4 out, its inner
  // end comes to within about 0.03 of the middle, where the two panels meet as a ridge over the
  // barn.
  for (float side : {-1.0f, 1.0f})
    Flat(farm, "Roof", "cube", {side * 2.4f, 7.3f, 0}, {5.6f, 0.5f, 7.6f}, kRoof, {0, 0, side * -32});
  // The front faces -z, toward the camera. Door, leaf and braces each come a little farther
  // forward, with faces at -3.6, -3.67 and -3.73, so each is drawn over the one before.
  Flat(farm, "Door", "cube", {0, 2, -3.55f}, {3.2f, 4, 0.1f}, kWhite);
  Flat(farm, "Leaf", "cube", {0, 2, -3.62f}, {2.6f, 3.4f, 0.1f}, Color::Hex(0xA9362D));
  for (float tilt : {-50.0f, 50.0f})
    Flat(farm, "Brace", "cube", {0, 2, -3.7f}, {0.3f, 4.2f, 0.06f}, kWhite, {0, 0, tilt});
  Flat(farm, "Loft", "cube", {0, 5.6f, -3.55f}, {1.4f, 1.2f, 0.1f}, kWhite);
  Flat(farm, "Silo", "cylinder", {6.8f, 5, 0.5f}, {3.4f, 10, 3.4f}, Color::Hex(0xD9DEE6));
  Flat(farm, "Dome", "sphere", {6.8f, 10, 0.5f}, {3.4f, 2.6f, 3.4f}, Color::Hex(0x8FA3B8));
  for (float y : {3.0f, 6.0f})
    Flat(farm, "Hoop", "cylinder", {6.8f, y, 0.5f}, {3.5f, 0.25f, 3.5f}, Color::Hex(0xA9B4C2));
  Flat(farm, "House", "cube", {-9, 2.2f, 1}, {5.5f, 4.4f, 5}, Color::Hex(0xF4E6C8));
  Flat(farm, "HouseRoof", "cone", {-9, 5.6f, 1}, {6.4f, 2.6f, 6}, Color::Hex(0x3E6FA8));
  Flat(farm, "Window", "cube", {-9, 2.6f, -1.55f}, {1.4f, 1.2f, 0.1f}, Color::Hex(0xFFE9A8), {0, 0, 0}, 0.5f);
}

/// A bird that beats its wings as it crosses the sky.
void Bird(Object& parent, Vec3 at, float speed) {
  Object& bird = Empty(parent, "Bird", at);
  // The movement is split over three objects so that no two write to the same transform: the bird
  // drifts, the turned child holds the fixed heading, and each wing has its rotation set by Flap.
  auto& drift = bird.Add<Drift>();
  drift.speed = speed;
  drift.span = 220;
  // Turned so that its length lies along its flight and its wings beat about it.
  Object& turned = Empty(bird, "Turned", {0, 0, 0}, {0, 90, 0});
  Flat(turned, "Body", "bead", {0, 0, 0}, {0.35f, 0.35f, 1.1f}, kInk);
  for (float side : {-1.0f, 1.0f}) {
    Object& wing = Empty(turned, "Wing", {0, 0, 0});
    auto& flap = wing.Add<Flap>();
    flap.side = side;
    flap.speed = 6;
    Flat(wing, "Feather", "cube", {side * 0.8f, 0, 0}, {1.5f, 0.06f, 0.5f}, kInk);
  }
}

void BuildBackdrop(Scene& scene, Object& camera) {
  Object& far = scene.Create("Backdrop");
  far.Add<Backdrop>().camera = &camera;
  // A fixed seed, so the hills and clouds come out the same in every run. The values are drawn in
  // the order of the code, so a draw added early on changes the shape of all that follows.
  Scatter s(5, 34);
  // The valley floor between the course and the hills, below the course's ground and water so that
  // it only shows past the course's end; it lies far enough off to be drawn after what covers it.
  Flat(far, "Plain", "cube", {0, -1.1f, 130}, {400, 1, 140}, Color::Hex(0x7CBF55));
  // Blue-green downs far off, then a ridge of greener hills nearer, so the valley rises in layers.
  for (int i = 0; i < 11; ++i) {
    const float r = s.Range(34, 48);
    Flat(far, "Down", "sphere", {-150 + i * 30.0f + s.Range(-6, 6), -r * 0.05f, 175 + s.Range(0, 20)},
         {r * 2.2f, r * 1.25f, r * 0.5f}, i % 2 ? Color::Hex(0x4E9A86) : Color::Hex(0x5FA98F));
  }
  for (int i = 0; i < 13; ++i) {
    const float r = s.Range(14, 22);
    Flat(far, "Hill", "sphere", {-120 + i * 20.0f + s.Range(-4, 4), -r * 0.15f, 108 + s.Range(0, 14)},
         {r * 2.4f, r * 1.2f, r * 0.5f}, i % 2 ? Color::Hex(0x5DAA3E) : Color::Hex(0x479536));
  }
  // The farm's own knoll in front of the ridge, with poplars either side.
  Flat(far, "Knoll", "sphere", {-34, -6, 104}, {64, 24, 14}, Color::Hex(0x6DB84C));
  Farmstead(far, {-34, 5, 101});
  for (float x : {-54.0f, -50.0f, -19.0f, -15.0f})
    Flat(far, "Poplar", "cone", {x, 8, 101}, {2.2f, 9, 2.2f}, kPine);
  for (int i = 0; i < 8; ++i) {
    Object& cloud = Empty(far, "Cloud", {s.Range(-90, 90), s.Range(30, 45), 150 + s.Range(0, 40)});
    auto& drift = cloud.Add<Drift>();
    drift.speed = s.Range(0.5f, 1.4f);
    // The puffs are centred at -6, -2, 2 and 6 and are at least 5 wide, so each cloud holds
    // together as one shape. The different drift speeds let the clouds pass one another.
    for (int j = 0; j < 4; ++j)
      Flat(cloud, "Puff", "bead", {j * 4.0f - 6, s.Range(-1, 1.5f), 0},
           Vec3{s.Range(5, 8), s.Range(3, 4.5f), 4}, kWhite, {0, 0, 0}, 0.35f);
  }
  // All three have the same speed, so they keep their slanting formation as they fly.
  for (int i = 0; i < 3; ++i) Bird(far, {-20.0f + i * 5, 22 + i * 1.5f, 90 + i * 3.0f}, 3.2f);
}

// ---- Events -----------------------------------------------------------------------------------------------

void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  // The sound player is looked up at each event, and a scene without one simply stays silent. The
  // names have to be among the six loaded in BuildFroggerScene.
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  // A coin gives sparks but no sound from here, and respawn, land and node give only a sound. An
  // event with a name not listed does nothing. The sparks are lifted above the reported place so
  // that they start around the body and not at ground level.
  if (event == "coin") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.6f, 0}, {kGold, Color::Hex(0xFFF2A0), kWhite}, 14, 4);
  } else if (event == "hit") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.6f, 0}, {kFrog, kScarf, kWhite, kGold}, 22, 6);
    if (auto* shake = scene.FindComponent<CameraShake>()) shake->Shake(0.35f, 0.35f);
    play("FroggerHit");
  } else if (event == "respawn") {
    play("Respawn");
  } else if (event == "recover") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.8f, 0}, {kGold, kLeafLight, kWhite}, 18, 3.5f);
    play("Recover");
  } else if (event == "splash") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.3f, 0}, {kFoam, kWater, kWhite}, 16, 3);
    play("Splash");
  } else if (event == "land") {
    play("Land");
  } else if (event == "node") {
    play("Node");
  }
}

}  // namespace

void BuildFroggerScene(Scene& scene) {
  // Switches off contact between the ray floor's layer and all 32 layers, its own included. Its
  // large solid boxes then never count as something the frog, the vehicles or the pick-ups touch,
  // and serve only the recovery ring's ray.
  for (int layer = 0; layer < 32; ++layer)
    Physics::Of(scene.GetEngine()).IgnoreLayerCollision(kRayFloorLayer, layer);
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 5.5f + kGroundY, -29.5f});
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 55;
  // The farthest downs are centred at most 195 ahead and reach about 12 beyond that, so they stay
  // within this distance. The fog starts at 90, before the hills, and would be complete only at
  // 260, past the far plane, so the backdrop is paled but not lost.
  camera.farClip = 230;
  camera.background = kSkyHorizon;
  camera.skyGradient = true;
  camera.skyTop = kSkyTop;
  camera.skyHorizon = kSkyHorizon;
  camera.fog = true;
  camera.fogColor = kFog;
  camera.fogStart = 90;
  camera.fogEnd = 260;
  // The pitch is read from the follow component as it is added, so the camera's first view has the
  // angle that component is set to and the value is kept in one place.
  cameraObject.GetTransform().SetEuler({cameraObject.Add<FroggerCameraFollow>().pitch, 0, 0});
  cameraObject.Add<CameraShake>();
  parts::Sun(scene, {50, -30, 0}, 1.1f, 0.62f, Color::Hex(0xFFF4DC));
  BuildBackdrop(scene, cameraObject);

  // The recovery pointer hangs in front of the camera, in its own plane.
  Object& pointer = scene.Create("FroggerPointer", &cameraObject);
  pointer.GetTransform().SetLocalPosition({0, 0, FroggerPointerController::kDepth});
  auto& recovery = pointer.Add<FroggerPointerController>();
  look::Shape(pointer, "Centre", {0, 0, 0}, {0.2f, 0.2f}, kScarf, 60, 0.1f);
  recovery.progressImage = &FillRing::Create(pointer, 0.62f, 18, 0.2f, kGold, Color::Hex(0xFFFFFF, 0.8f), 61);
  pointer.SetActive(false);

  // The game asks for no twist; the frame's gauge stays hidden.
  MiniGameController& run = BuildRunFrame(
      scene, "FroggerHud", [](Scene& s) -> TwistGauge& { return FillTwistGauge::Create(*s.Find("UIRoot")); });
  Object& root = scene.Create("FroggerScene");
  // The sounds live on the scene's root, where OnEvent finds them by searching for the component.
  // A sound played there but missing from this list would not have been loaded.
  root.Add<GameSounds>().Load(kSoundBundle, {"FroggerHit", "Respawn", "Recover", "Splash", "Land", "Node"});
  auto& controller = root.Add<FroggerGameController>();
  controller.miniGameController = &run;
  (void)camera;
}

void RegisterFroggerGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kBundle, FroggerGameController::environmentNames, [](Object& environment) {
    BuildEnvironment(environment);
    Handle<Object> root = environment.GetHandle();
    // The handler keeps a handle to the environment and not a reference. If an event comes after
    // the environment is gone, the lookup gives null and the event is dropped, instead of reaching
    // into a destroyed object.
    environment.Get<FroggerAssetController>()->playerController->onEvent = [root](const std::string& e,
                                                                                  Vec3 at) {
      if (Object* o = root.Get()) OnEvent(o->GetScene(), e, at);
    };
  });
  // Both node kinds are built around kNodeCx, so the player can chain them in any order at the
  // same x and their lanes stay in line.
  engine.RegisterTemplate(kBundle, kRoadNode, [](Object& root) { BuildRoad(root, kNodeCx, true); });
  engine.RegisterTemplate(kBundle, kRiverNode, [](Object& root) { BuildRiver(root, kNodeCx); });
  engine.RegisterTemplate(kBundle, "BubbleCar", BuildBubbleCar);
  engine.RegisterTemplate(kBundle, "Van", BuildVan);
  engine.RegisterTemplate(kBundle, "Tractor", BuildTractor);
  for (int k = 0; k < 6; ++k)
    engine.RegisterTemplate(kBundle, "Float" + std::to_string(k), [k](Object& root) { BuildFloat(root, k); });
  engine.RegisterTemplate(kBundle, "Brambles", BuildBrambles);
  engine.RegisterTemplate(kBundle, "Oak", BuildOak);
  engine.RegisterTemplate(kBundle, "Pine", BuildPine);
  engine.RegisterTemplate(kBundle, "Fence", BuildFence);
  engine.RegisterTemplate(kBundle, "Coin", BuildCoin);
  engine.RegisterTemplate(kBundle, "Acorn", BuildAcorn);
  engine.RegisterTemplate(kBundle, "Gem", BuildGem);
  engine.RegisterTemplate(kBundle, "Butterfly", BuildButterfly);
  engine.RegisterTemplate(kBundle, "Firefly", BuildFirefly);
  GameEntry entry;
  entry.id = 34;
  entry.enumName = "Frogger";
  entry.title = "DIDEDO DURA";
  entry.scene = "FroggerScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildFroggerScene;
  entry.instructions =
      "Tilt the board forward to hop faster and back to slow down; tilt left and right to turn.\nCross the "
      "roads between the cars and swim the rivers, riding what floats, and pick up coins and bugs.\nAfter a "
      "bump, hold the ring on the frog until it fills.";
  // Makes a new player at each call, so the detour and the delayed reactions of one run do not
  // carry over into the next.
  entry.player = [] { return std::make_unique<FroggerPlayer>(); };
  // The entry is moved into the registry, so nothing may be read from it or set on it after this
  // line.
  registry.Add(std::move(entry));
}

}  // namespace corvane
