// The bobsled run's world: an ice channel high in the mountains. A pale blue chute with rounded snow
// lips winds down between snowy banks and pine woods under jagged peaks; glowing chevron strips speed
// the sled up, amber ones give it a gentle push, striped cones stand in the channel, and silver, gold
// and gem coins hang over the ice. Two riders in red and white suits push off and jump in.
#include "core/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/follow_camera.h"
#include "engine/scene/engine.h"
#include "engine/track/riders.h"
#include "engine/track/track.h"
#include "games/vehicles/bobsled/bobsled.h"
#include "games/vehicles/kartphysics/kart_rig.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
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

constexpr const char* kBundle = BobsledGameController::ASSET_FOLDER_PATH;
constexpr const char* kSoundBundle = "bobsled/bobsledsounds";
constexpr float kIceHalf = 4.6f;  // the channel's floor edge
constexpr float kWallAt = 5.2f;   // the walls' centre lines
constexpr float kSlab = 10;
// The curve at a wall's foot: a slab turned by kCurveDegrees whose slanted face leaves the ice at
// kCurveFoot from the centre line and runs into the wall up to kCurveEnd.
constexpr float kCurveDegrees = 40, kCurveFoot = 4.15f, kCurveEnd = 5.1f, kCurveThickness = 0.5f;
constexpr float kCurveRadians = kCurveDegrees * math::kDegToRad;
const float kCurveWidth = (kCurveEnd - kCurveFoot) / std::cos(kCurveRadians);
// Its centre, from the foot of its slanted face a hair under the ice: half its width up the slant and
// half its thickness beneath it.
const Vec2 kCurve = Vec2{kCurveFoot, -0.01f} +
                    Vec2{std::cos(kCurveRadians), std::sin(kCurveRadians)} * (kCurveWidth / 2) +
                    Vec2{std::sin(kCurveRadians), -std::cos(kCurveRadians)} * (kCurveThickness / 2);
/// How far a run of the chute that reaches beneath its neighbours is drawn in below them: far above
/// what the depth buffer tells apart, far below a pixel.
constexpr float kSeamInset = 0.005f;
constexpr float kRideY = 0.72f;  // the sled's root above the ice at rest
constexpr float kStartLength = 700;
/// The ice and its walls meet only the sled.
constexpr int kIceLayer = 8, kSledLayer = 10;
// The chute's zones (the wall strips, the boost and bumper strips) touch and overlap one another all
// along the track: on a layer of their own that ignores itself they meet the sled and nothing else, and
// no step reports the hundred-odd pairs of zones that stand in one another.
constexpr int kZoneLayer = 9;

struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 30) {}
};

// A clear winter morning.
constexpr Color kSkyTop = Color::Hex(0x2F5FA8), kSkyHorizon = Color::Hex(0xCFE6F7),
                kFog = Color::Hex(0xDCEBF6);
constexpr Color kIce = Color::Hex(0xBFE3F5), kIceB = Color::Hex(0xB2DAF0), kSnow = Color::Hex(0xF6FAFD),
                kSnowB = Color::Hex(0xE8F1F8), kPine = Color::Hex(0x2E6B4F), kPineDark = Color::Hex(0x22543E),
                kBark = Color::Hex(0x6B4A33), kPeak = Color::Hex(0x6C7FA8), kPeakDark = Color::Hex(0x56688F);
constexpr Color kRed = Color::Hex(0xE23B3B), kWhite = Color::Hex(0xFAFAFA), kInk = Color::Hex(0x1D2233),
                kGold = Color::Hex(0xFFC83D), kSilver = Color::Hex(0xDCE3EC), kGem = Color::Hex(0x9B5CFF),
                kBoost = Color::Hex(0x46E6FF), kAmber = Color::Hex(0xFFB02E), kCone = Color::Hex(0xFF7A1A);
/// The walls' bands change with the level, so that a new level shows.
constexpr std::array<Color, 4> kLevelBand = {Color::Hex(0x2F6FD0), Color::Hex(0xE23B3B), Color::Hex(0x2FB37A),
                                             Color::Hex(0x9B5CFF)};

// ---- Small motions ---------------------------------------------------------------------------------------

/// Keeps the speed meter in the view's lower right corner, clear of the riders in the middle, at any
/// screen shape: the meter hangs before the camera, which it is a child of, near enough and drawn small
/// enough that the channel's walls never stand in front of it.
class MeterCorner : public Copyable<MeterCorner> {
 public:
  float depth = 2;       // its distance before the camera
  float margin = 0.42f;  // from its centre to the view's edges, in world units at that distance
  void Awake() override { GetTransform().SetLocalScale(Vec3{depth / 5}); }  // it is drawn 5 units off
  void LateUpdate() override {
    const Object* parent = GetObject().Parent();
    const Camera* camera = parent ? parent->Get<Camera>() : nullptr;
    const Vec2 screen = GetEngine().Input().screenSize;
    if (!camera || screen.y <= 0) return;
    const float halfHeight = depth * std::tan(glm::radians(camera->fieldOfView / 2));
    const float halfWidth = halfHeight * camera->Aspect(screen);
    GetTransform().SetLocalPosition({halfWidth - margin, -halfHeight + margin, depth});
  }
};

/// Pennants on the walls flutter, the two across the channel from each other in step: one turns both.
class Flutter : public Copyable<Flutter> {
 public:
  float phase = 0;
  /// The pennant on the other wall. A segment left behind is taken down a part at a time, so it is held
  /// by handle.
  Handle<Object> across;
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * 5 + phase;
    const Vec3 turn{0, 14 * std::sin(t), 5 * std::sin(t * 1.6f)};
    GetTransform().SetLocalEuler(turn);
    if (Object* other = across.Get()) other->GetTransform().SetLocalEuler(turn);
  }
  void Remap(const CloneMap& map) override { across = map(across); }
};

/// Keeps everything but the sled off the ice, and the zones off one another: a setting of the scene,
/// made once it runs.
class IceLayers : public Copyable<IceLayers> {
 public:
  void Awake() override {
    Physics& physics = Physics::Of(GetEngine());
    for (int layer = 0; layer < kLayerCount; ++layer)
      if (layer != kSledLayer) physics.IgnoreLayerCollision(kIceLayer, layer);
    physics.IgnoreLayerCollision(kZoneLayer, kZoneLayer);
  }
  bool WantsSteps() const override { return false; }
};

/// The runners' hiss on the ice follows the sled's speed; it is quiet while the sled stands.
class IceHiss : public Copyable<IceHiss> {
 public:
  BobsledPlayerController* sled = nullptr;
  AudioSource* source = nullptr;
  GameSounds* sounds = nullptr;
  void Update() override {
    if (!sled || !source || !sounds) return;
    if (!started_) {
      auto clip = sounds->Clip("IceRun");
      if (!clip) return;
      source->SetClip(clip);
      source->SetLoop(true);
      source->SetVolume(0);
      source->Play();
      started_ = true;
    }
    const float v = std::max(0.0f, sled->Speed());
    source->SetVolume(std::min(0.5f, v / 80));
    source->SetPitch(0.8f + std::min(0.8f, v / 100));
  }

 private:
  bool started_ = false;
};

ParticleEmitter& Puffs(Object& o, Color color, float rate, MinMax size, MinMax speed) {
  auto& e = o.Add<ParticleEmitter>();
  e.rateOverTime = rate;
  e.startSpeed = speed;
  e.startSize = size;
  e.startLifetime = {0.4f, 0.9f};
  e.startColor = color;
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Cone;
  e.angle = 25;
  e.maxParticles = 60;
  e.gravityModifier = 0.1f;
  e.drag = 1;
  e.playOnAwake = true;
  return e;
}

Object& Tagged(Object& parent, const char* name, Vec3 at, const char* tag) {
  Object& o = Empty(parent, name, at);
  o.SetTag(tag);
  return o;
}

void BoxTrigger(Object& o, Vec3 size, Vec3 centre = Vec3(0)) {
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = size;
  box.SetCenter(centre);
}

// ---- The channel -----------------------------------------------------------------------------------------

void Pine(Object& at, float h) {
  Part(at, "Trunk", "cylinder", {0, h * 0.15f, 0}, {0.35f, h * 0.3f, 0.35f}, kBark);
  for (int i = 0; i < 3; ++i) {
    const float w = h * (0.55f - 0.13f * static_cast<float>(i));
    Part(at, "Tier", "cone", {0, h * (0.35f + 0.2f * static_cast<float>(i)), 0}, {w, h * 0.38f, w},
         i % 2 ? kPineDark : kPine);
    Flat(at, "SnowCap", "cone", {0, h * (0.43f + 0.2f * static_cast<float>(i)), 0},
         {w * 0.55f, h * 0.16f, w * 0.55f}, kSnow);
  }
}

/// Ice, walls with their contact strips, snow lips and banks, every 10 units along the segment.
void Channel(Object& seg, float length, int level, std::uint32_t seed) {
  Scatter s(seed);
  const int pieces = static_cast<int>(std::ceil(length / kSlab));
  const Color band = kLevelBand[static_cast<size_t>(level % 4)];
  // Each run of two shades meets its neighbours with no gap on a bend and no plane shared with them.
  const parts::SlabRow iceRow{kSlab, 1.6f, kSeamInset}, bankRow{kSlab, 2, kSeamInset};
  for (int i = 0; i < pieces; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) * kSlab;
    Object& p = Placed(seg, "Chute", along, 0, 0);
    Flutter* pennant = nullptr;
    // What the sled rides on is one even box per piece; what is drawn of it is fitted to the row.
    Object& ice = Empty(p, "Ice", {0, -0.25f, 0});
    ice.GetTransform().SetLocalScale({kIceHalf * 2 + 0.6f, 0.5f, kSlab + 1.6f});
    ice.Add<BoxCollider>();
    ice.SetLayer(kIceLayer);
    const parts::SlabRow::Slab floor = iceRow.At(i, pieces);
    Flat(p, "IceTop", "cube", {0, -0.25f, floor.shift}, floor.Size(kIceHalf * 2 + 0.6f, 0.5f),
         i % 2 ? kIce : kIceB, {0, 0, 0}, 0.05f);
    // A streak on the ice shows only its top: a flat face of four corners, not a box of 24.
    Flat(p, "Glint", "plane", {0, 0.015f, 0}, {0.12f, 1, kSlab * 0.6f}, Color::Hex(0xFFFFFF, 0.5f), {0, 0, 0},
         0.3f);
    for (float side : {-1.0f, 1.0f}) {
      // The wall curves up from the ice: a slanted lower face and an upright upper one. The slanted
      // face leaves the ice from just under its surface, so no face of the curve shows as a step along
      // the wall's foot, and reaches into the wall.
      Flat(p, "Curve", "cube", {side * kCurve.x, kCurve.y, 0}, {kCurveWidth, kCurveThickness, kSlab + 1.4f},
           kIceB, {0, 0, side * kCurveDegrees});
      Object& wall = Part(p, "Wall", "cube", {side * kWallAt, 0.9f, 0}, {0.6f, 1.8f, kSlab + 1.2f}, kSnowB,
                          {0, 0, 0}, 0, true);
      wall.SetLayer(kIceLayer);
      auto& solid = wall.Add<BoxCollider>();
      solid.size = {3, 3, 1};
      solid.SetCenter({side * 1.0f, 0.5f, 0});
      // The lips of neighbouring pieces overlap: one drawn in full where the other takes the lighter
      // form far off would show the two shades of their faces in turn along the overlap, so every lip
      // takes the lighter form.
      Flat(p, "Lip", "cylinder-light", {side * kWallAt, 1.85f, 0}, {0.8f, kSlab + 1.2f, 0.8f}, kSnow,
           {90, 0, 0});
      // The band painted along the wall's inner face shows only that face: a flat face turned upright
      // to look into the channel.
      Flat(p, "Band", "plane", {side * (kWallAt - 0.32f), 1.1f, 0}, {0.25f, 1, kSlab + 1.2f}, band,
           {0, 0, side * 90}, 0.15f);
      // The strip along the wall's foot: riding on it rubs speed off.
      Object& strip = Tagged(p, "WallStrip", {side * (kIceHalf - 0.35f), 0.6f, 0}, bobsled_tags::kWall);
      BoxTrigger(strip, {0.7f, 1.2f, kSlab});
      strip.SetLayer(kZoneLayer);
      strip.Add<BobsledSideCollider>();
      const parts::SlabRow::Slab bank = bankRow.At(i, pieces);
      Flat(p, "Bank", "cube", {side * (kWallAt + 20.3f), 1.2f, bank.shift}, bank.Size(40, 0.8f),
           i % 2 ? kSnow : kSnowB);
      if (i % 3 == 0) {
        Part(p, "Pole", "cylinder", {side * (kWallAt + 0.5f), 2.6f, 0}, {0.08f, 1.6f, 0.08f}, kWhite);
        Object& flag = Empty(p, "Pennant", {side * (kWallAt + 0.5f), 3.2f, 0});
        Part(flag, "Cloth", "cube", {side * 0.35f, 0, 0}, {0.7f, 0.4f, 0.03f}, i % 2 ? kRed : band);
        if (pennant) {
          pennant->across = flag.GetHandle();
        } else {
          pennant = &flag.Add<Flutter>();
          pennant->phase = static_cast<float>(i);
        }
      }
    }
  }
  // Pines and snow drifts beside the chute.
  for (int i = 0; i < pieces + 2; ++i) {
    const float side = s.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
    Object& at = Placed(seg, "Scenery", s.Range(0, length), side * s.Range(9, 34), 1.6f);
    if (i % 4 == 3)
      Flat(at, "Drift", "sphere", {0, 0, 0}, {s.Range(2, 4), s.Range(0.8f, 1.5f), s.Range(2, 4)}, kSnow);
    else
      Pine(at, s.Range(4, 8));
  }
}

// ---- Things in the channel -------------------------------------------------------------------------------

/// A speed-up strip: glowing chevrons across the ice.
void BoostZone(Object& seg, float along, float length) {
  Object& place = Placed(seg, "BoostZone", along, 0, 0);
  Object& z = Tagged(place, "Hole", {0, 0, 0}, bobsled_tags::kBoost);
  BoxTrigger(z, {kIceHalf * 2, 1.6f, length}, {0, 0.8f, 0});
  z.SetLayer(kZoneLayer);
  for (float d = -length / 2 + 2; d < length / 2; d += 4) {
    Object& chevron = Empty(place, "Chevron", {0, 0.03f, d});
    for (float side : {-1.0f, 1.0f})
      Flat(chevron, "Arm", "cube", {side * 0.9f, 0, 0}, {2.2f, 0.02f, 0.5f}, kBoost, {0, side * 35, 0}, 1);
    auto& glow = chevron.Add<parts::Glow>();
    glow.low = 0.4f, glow.high = 1, glow.speed = 6, glow.phase = d * 0.3f;
  }
}

/// A gentle push: an amber ripple across the ice.
void BumperZone(Object& seg, float along, float length) {
  Object& place = Placed(seg, "BumperZone", along, 0, 0);
  Object& z = Tagged(place, "Bumper", {0, 0, 0}, bobsled_tags::kBumper);
  BoxTrigger(z, {kIceHalf * 2, 1.6f, length}, {0, 0.8f, 0});
  z.SetLayer(kZoneLayer);
  for (float d = -length / 2 + 1.5f; d < length / 2; d += 3)
    Flat(place, "Ripple", "cube", {0, 0.03f, d}, {kIceHalf * 1.6f, 0.02f, 0.35f}, kAmber, {0, 0, 0}, 0.7f);
}

void Cone(Object& seg, float along, float lateral) {
  Object& place = Placed(seg, "ConePlace", along, lateral, 0);
  Object& c = Tagged(place, "Cone", {0, 0, 0}, bobsled_tags::kCone);
  BoxTrigger(c, {1.0f, 1.4f, 1.0f}, {0, 0.7f, 0});
  Part(c, "Cone", "cone", {0, 0.5f, 0}, {0.7f, 1.0f, 0.7f}, kCone);
  Flat(c, "Band", "cylinder", {0, 0.55f, 0}, {0.46f, 0.12f, 0.46f}, kWhite);
  Flat(c, "Foot", "cube", {0, 0.03f, 0}, {0.8f, 0.06f, 0.8f}, kCone);
}

/// The three coin templates: silver 1, gold 3, a gem 5.
void CoinLook(Object& o, Color face, Color rim, int points, bool gem) {
  o.SetTag(bobsled_tags::kCoin);
  o.Add<BobsledCollectable>().Points = points;
  auto& sphere = o.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 0.9f;
  Object& look = Empty(o, "Look", {0, 1, 0});
  if (gem) {
    Part(look, "Gem", "sphere", {0, 0, 0}, {0.7f, 0.9f, 0.7f}, face, {0, 45, 0}, 0.6f);
    Part(look, "Facet", "cube", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, rim, {45, 45, 0}, 0.8f);
  } else {
    Part(look, "Disc", "cylinder", {0, 0, 0}, {0.9f, 0.14f, 0.9f}, face, {90, 0, 0}, 0.45f);
    Part(look, "Rim", "cylinder", {0, 0, 0}, {0.6f, 0.16f, 0.6f}, rim, {90, 0, 0}, 0.5f);
  }
}
void SilverCoin(Object& o) { CoinLook(o, kSilver, kWhite, 1, false); }
void GoldCoin(Object& o) { CoinLook(o, kGold, Color::Hex(0xFFE27A), 3, false); }
void GemCoin(Object& o) { CoinLook(o, kGem, Color::Hex(0xD9C2FF), 5, true); }

/// A coin group: three slots across the channel, of which it fills one or two each time it is laid.
void CoinGroup(Object& seg, float along, float lateral) {
  Object& group = Placed(seg, "CoinGroup", along, lateral, 0);
  auto& coins = group.Add<BobsledCollectableController>();
  coins.collectablePrefab = {SilverCoin, GoldCoin, GemCoin};
  for (float z : {-4.0f, 0.0f, 4.0f}) coins.collectablePos.push_back(&Empty(group, "Slot", {0, 0, z}));
}

// ---- Segments --------------------------------------------------------------------------------------------

/// The start: the start house, the push-off ramp and a long clean straight.
void BuildStart(Object& seg) {
  seg.Add<TrackSegment>().SetStraight(kStartLength);
  Channel(seg, kStartLength, 0, 1);
  Object& house = Placed(seg, "StartHouse", -2, 0, 0);
  for (float side : {-1.0f, 1.0f})
    Part(house, "Post", "cube", {side * (kWallAt + 0.3f), 3, 0}, {0.8f, 6, 0.8f}, Color::Hex(0x8A5A33));
  Part(house, "Roof", "cube", {0, 6.3f, 0}, {kWallAt * 2 + 2.4f, 0.6f, 3}, kRed);
  Part(house, "Snow", "cube", {0, 6.7f, 0}, {kWallAt * 2 + 2.6f, 0.25f, 3.2f}, kSnow);
  look::Words(house, "Banner", {0, 5.3f, -1.6f}, "ICE RUN", 0.6f, kWhite, 60);
  for (int i = 0; i < 10; ++i)
    Flat(house, "Line", "cube", {-kIceHalf + 0.45f + i * 0.9f, 0.02f, 4}, {0.9f, 0.02f, 0.5f},
         i % 2 ? kInk : kWhite);
  // Spectators on the banks, waving.
  for (float side : {-1.0f, 1.0f}) {
    Scatter s(side > 0 ? 5 : 6);
    for (int i = 0; i < 12; ++i) {
      Object& fan = Placed(seg, "Fan", 20 + i * 6.0f, side * (kWallAt + 2.5f + (i % 3) * 1.2f), 1.6f);
      Part(fan, "Coat", "sphere", {0, 0.6f, 0}, {0.7f, 1.0f, 0.6f}, kLevelBand[static_cast<size_t>(i % 4)]);
      Part(fan, "Head", "sphere", {0, 1.35f, 0}, Vec3{0.45f}, Color::Hex(0xF3D2B5));
      Part(fan, "Hat", "sphere", {0, 1.55f, 0}, {0.48f, 0.3f, 0.48f}, i % 2 ? kRed : kWhite);
      auto& bob = fan.Add<Bob>();
      bob.amplitude = 0.12f, bob.speed = s.Range(4, 7), bob.phase = s.Range(0, 6);
    }
  }
  for (float at : {320.0f, 420.0f, 520.0f, 620.0f}) CoinGroup(seg, at, at > 450 ? 1.5f : -1.5f);
  BoostZone(seg, 380, 20);
  BumperZone(seg, 560, 12);
}

struct Plan {
  float turn = 0;  // degrees, + right
  float radius = 220;
  float after = 60;
  std::vector<Vec2> cones;  // along, lateral
  std::vector<Vec2> coins;
  std::vector<Vec2> boosts;  // along, length
  std::vector<Vec2> bumpers;
};

constexpr int kPieces = 6;

const std::array<Plan, kPieces> kPlans = {{
    {25, 240, 80, {{60, -2}, {150, 2}}, {{40, 1.5f}, {110, -1.5f}, {170, 0}}, {{90, 20}}, {{130, 10}}},
    {-30, 220, 70, {{70, 2}, {140, -2}}, {{45, -1.5f}, {100, 1.5f}, {160, 0}}, {{120, 18}}, {{60, 10}}},
    {0, 0, 200, {{50, 0}, {120, -2.2f}, {170, 2.2f}}, {{30, 2}, {90, -2}, {150, 0}}, {{80, 24}}, {}},
    {35, 200, 60, {{80, -2}}, {{40, 0}, {100, -1.5f}, {150, 1.5f}}, {{55, 16}, {135, 14}}, {}},
    {-25,
     260,
     70,
     {{60, 2}, {130, -2}, {175, 0}},
     {{35, 0}, {95, 1.5f}, {155, -1.5f}},
     {{100, 20}},
     {{45, 10}}},
    {15, 300, 90, {{90, 0}, {160, 2}}, {{50, -1.5f}, {120, 1.5f}}, {{70, 22}}, {{140, 12}}},
}};

void BuildPiece(Object& seg, const Plan& plan, int level, std::uint32_t seed) {
  auto& track = seg.Add<TrackSegment>();
  float length = plan.after;
  if (plan.turn != 0) {
    track.SetTurn(plan.radius, plan.turn, plan.after);
    length += plan.radius * std::fabs(plan.turn) * math::kDegToRad;
  } else {
    track.SetStraight(plan.after);
  }
  Channel(seg, length, level, seed);
  // Higher levels add a cone to each gap.
  for (size_t i = 0; i < plan.cones.size(); ++i) {
    const Vec2 c = plan.cones[i];
    if (c.x < length - 5) Cone(seg, c.x, c.y);
    if (static_cast<int>(i) < level && c.x + 25 < length - 5) Cone(seg, c.x + 25, -c.y * 0.8f);
  }
  for (Vec2 c : plan.coins)
    if (c.x < length) CoinGroup(seg, c.x, c.y);
  for (Vec2 b : plan.boosts)
    if (b.x + b.y / 2 < length) BoostZone(seg, b.x, b.y);
  for (Vec2 b : plan.bumpers)
    if (b.x + b.y / 2 < length) BumperZone(seg, b.x, b.y);
}

std::string PieceName(int level, int i) {
  return "BobsledTrack" + std::to_string(level) + "_" + std::to_string(i);
}

void RegisterPieces(Engine& engine) {
  engine.RegisterTemplate(kBundle, "BobsledStart", BuildStart);
  for (int level = 0; level < 4; ++level)
    for (int i = 0; i < kPieces; ++i)
      engine.RegisterTemplate(kBundle, PieceName(level, i), [level, i](Object& root) {
        BuildPiece(root, kPlans[static_cast<size_t>(i)], level,
                   100u + static_cast<std::uint32_t>(level * 10 + i));
      });
}

// ---- Riders and sled -------------------------------------------------------------------------------------

/// The riders: "Idle" beside the sled, "Run" pushing it along, "Jump" into their seats, then "Seated".
std::shared_ptr<AnimatorController> RiderAnimations(float seatZ, float sideX) {
  auto keys = [](std::initializer_list<Keyframe> k) {
    return AnimationCurve(k, AnimationCurve::Interpolation::Smooth);
  };
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle", idle->length = 1.2f, idle->loop = true;
  idle->Curve(AnimatedProperty::PositionX, AnimationCurve::Constant(sideX));
  idle->Curve(AnimatedProperty::PositionY, keys({{0, 0}, {0.6f, 0.05f}, {1.2f, 0}}));
  idle->Curve(AnimatedProperty::PositionZ, AnimationCurve::Constant(seatZ));
  auto run = std::make_shared<AnimationClip>();
  run->name = "Run", run->length = 0.4f, run->loop = true;
  run->Curve(AnimatedProperty::PositionX, AnimationCurve::Constant(sideX));
  run->Curve(AnimatedProperty::PositionY, keys({{0, 0}, {0.1f, 0.18f}, {0.2f, 0}, {0.3f, 0.18f}, {0.4f, 0}}));
  run->Curve(AnimatedProperty::PositionZ, AnimationCurve::Constant(seatZ));
  run->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(25));
  run->Curve(AnimatedProperty::EulerX, keys({{0, -30}, {0.2f, 30}, {0.4f, -30}}), "LegL");
  run->Curve(AnimatedProperty::EulerX, keys({{0, 30}, {0.2f, -30}, {0.4f, 30}}), "LegR");
  auto jump = std::make_shared<AnimationClip>();
  jump->name = "Jump", jump->length = 0.5f;
  jump->Curve(AnimatedProperty::PositionX, keys({{0, sideX}, {0.5f, 0}}));
  jump->Curve(AnimatedProperty::PositionY, keys({{0, 0}, {0.25f, 0.9f}, {0.5f, 0.05f}}));
  jump->Curve(AnimatedProperty::PositionZ, AnimationCurve::Constant(seatZ));
  auto seated = std::make_shared<AnimationClip>();
  seated->name = "Seated", seated->length = 1.0f, seated->loop = true;
  seated->Curve(AnimatedProperty::PositionX, AnimationCurve::Constant(0));
  seated->Curve(AnimatedProperty::PositionY, keys({{0, 0.05f}, {0.5f, 0.0f}, {1.0f, 0.05f}}));
  seated->Curve(AnimatedProperty::PositionZ, AnimationCurve::Constant(seatZ));
  seated->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(90), "LegL");
  seated->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(90), "LegR");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Run", AnimatorController::ParameterType::Trigger);
  c->AddParameter("Jump", AnimatorController::ParameterType::Trigger);
  c->AddState("Idle", idle);
  c->AddState("Run", run);
  c->AddState("Jump", jump);
  c->AddState("Seated", seated);
  c->AddTransition("Idle", "Run").If("Run");
  c->AddTransition("", "Jump").If("Jump");
  c->AddTransition("Jump", "Seated").AtExitTime(1);
  return c;
}

/// A rider in a red and white suit with a round helmet and goggles.
Animator& Rider(Object& sled, const char* name, float seatZ, float sideX, Color suit, bool scarf) {
  Object& root = Empty(sled, name, {sideX, 0, seatZ});
  Object& body = Empty(root, "Body", {0, 0.35f, 0});
  Part(body, "Torso", "sphere", {0, 0.55f, 0}, {0.62f, 0.75f, 0.55f}, suit);
  Part(body, "Stripe", "cube", {0, 0.6f, 0.22f}, {0.14f, 0.6f, 0.14f}, kWhite);
  Object& head = Empty(body, "Head", {0, 1.1f, 0.02f});
  Part(head, "Helmet", "sphere", {0, 0, 0}, Vec3{0.55f}, kWhite);
  Part(head, "Crest", "cube", {0, 0.2f, 0}, {0.1f, 0.25f, 0.5f}, suit);
  Part(head, "Goggles", "cube", {0, 0, 0.24f}, {0.46f, 0.16f, 0.1f}, Color::Hex(0xFFB13B), {0, 0, 0}, 0.4f);
  if (scarf) Part(body, "Scarf", "cube", {0.15f, 0.8f, -0.3f}, {0.18f, 0.1f, 0.5f}, kGold, {-20, 20, 0});
  for (float x : {-0.34f, 0.34f})
    Part(body, "Arm", "cube", {x, 0.65f, 0.2f}, {0.14f, 0.14f, 0.5f}, suit, {30, 0, 0});
  for (int i = 0; i < 2; ++i) {
    Object& leg = Empty(root, i ? "LegR" : "LegL", {i ? 0.16f : -0.16f, 0.45f, 0});
    Part(leg, "Leg", "cube", {0, -0.22f, 0}, {0.18f, 0.45f, 0.18f}, kInk);
    // The boot wraps the leg's foot behind as well as on both sides: no face of one lies in a face of
    // the other.
    Part(leg, "Boot", "cube", {0, -0.44f, 0.055f}, {0.2f, 0.12f, 0.31f}, kRed);
  }
  auto& animator = root.Add<Animator>();
  animator.controller = RiderAnimations(seatZ, sideX);
  return animator;
}

/// The sled's shell: a rounded red and white hull with a cowl, runners and push bars.
void SledBody(Object& holder) {
  Part(holder, "Hull", "cube", {0, 0.3f, -0.2f}, {1.2f, 0.45f, 2.6f}, kRed);
  Part(holder, "Cowl", "sphere", {0, 0.38f, 1.15f}, {1.2f, 0.6f, 1.1f}, kRed);
  Part(holder, "Stripe", "cube", {0, 0.54f, -0.2f}, {0.3f, 0.02f, 2.6f}, kWhite, {0, 0, 0}, 0.1f);
  Part(holder, "Number", "cylinder", {0, 0.62f, 1.0f}, {0.4f, 0.02f, 0.4f}, kWhite, {-20, 0, 0}, 0.1f);
  for (float x : {-0.5f, 0.5f}) {
    Part(holder, "Runner", "cube", {x, -0.05f, 0}, {0.08f, 0.08f, 3.0f}, Color::Hex(0xB8C2D0), {0, 0, 0},
         0.2f);
    Part(holder, "Bar", "cylinder", {x * 1.3f, 0.55f, -1.4f}, {0.06f, 0.35f, 0.06f}, kInk, {0, 0, 0});
  }
  Part(holder, "Tail", "cube", {0, 0.35f, -1.55f}, {1.1f, 0.35f, 0.2f}, kWhite);
}

// ---- The environment -------------------------------------------------------------------------------------

void BuildEnvironment(Object& env) {
  Scene& scene = env.GetScene();
  Object& trackObject = scene.Create("LevelGenerator");
  trackObject.SetParent(&env, false);
  trackObject.GetTransform().SetLocalPosition({0, BobsledPlayerController::kTrackY - kRideY, 0});
  auto& generator = trackObject.Add<TrackGenerator>();
  for (int level = 0; level < 4; ++level) {
    TrackLevel l;
    l.name = "Level" + std::to_string(level);
    if (level == 0) l.pieces.push_back({kBundle, "BobsledStart"});
    for (int round = 0; round < (level == 0 ? 3 : 1); ++round)
      for (int i = 0; i < kPieces; ++i)
        l.pieces.push_back({kBundle, PieceName(level, (i + level * 2) % kPieces)});
    generator.levels.push_back(std::move(l));
  }
  generator.loopLevels = false;
  generator.lookAhead = 320;
  generator.keepBehind = 60;

  KartRigShape shape;
  shape.halfTrack = 0.5f;
  shape.wheelBase = 1.1f;
  shape.colliderSize = {1.2f, 0.6f, 2.8f};
  const Vec3 start{0, BobsledPlayerController::kTrackY, 10};
  KartRig rig = MakeKart(scene, "Bobsled", start, shape, [](Kart& k) {
    // A heavy sled on ice: it holds its line, answers a small tilt and glances off the walls.
    k.maxSteer = 4.5f;
    k.minSteer = 2.6f;
    k.steerSpeedLimit = 90;
    k.steerSlowLimit = 2;
    k.sidewaysFriction = 14;
    k.turnTiltAmount = 8;
    k.turnTiltRate = 0.1f;
    k.visualSteerRate = 0.2f;
    k.canDrift = false;
    k.canJump = false;
    k.canBoost = false;
    k.wallFriction = 0.6f;
    k.wallBounceTurnAmount = 0.05f;
    k.minWallHitSpeed = 3;
    k.coastingFriction = 0.2f;
    k.burnoutSpeedLimit = 0;
    k.isBobsledGame = true;
    k.wheelCastMask = LayerBit(0) | LayerBit(kIceLayer);
  });
  Object& root = *rig.root;
  root.SetParent(&env, true);
  root.SetLayer(kSledLayer);
  rig.rotator->SetLayer(kSledLayer);
  root.Add<KartInputMobile>();
  Object& drawn = Empty(*rig.visualHolder, "Body", {0, -0.45f, 0});
  SledBody(drawn);
  root.Add<TrackProjector>().isPlayer = true;
  auto& sled = root.Add<BobsledPlayerController>();
  sled.kartScript = rig.kart;
  sled.rb = rig.body;
  sled.frontRider = &Rider(drawn, "FrontRider", 0.4f, 1.0f, kRed, false);
  sled.BackRider = &Rider(drawn, "BackRider", -0.7f, -1.0f, Color::Hex(0x2F6FD0), true);
  auto& shadow = Empty(*rig.rotator, "Shadow", {0, -0.4f, 0}).Add<BlobShadow>();
  shadow.size = 2.8f;
  // Ice spray off the runners.
  for (float x : {-0.5f, 0.5f}) {
    Object& spray = Empty(*rig.rotator, "Spray", {x, -0.6f, -1.4f}, {200, 0, 0});
    Puffs(spray, Color::Hex(0xFFFFFF, 0.6f), 18, {0.15f, 0.35f}, {1, 2.5f});
  }

  Object& runnerObject = scene.Create("BobsledRunner");
  runnerObject.SetParent(&env, false);
  auto& runner = runnerObject.Add<KartRunner>();
  runner.follow = true;
  runner.startDistance = 10;
  runner.heightOffset = kRideY;
  runner.playerKart = &root;
  sled.bobsledRunnerScript = &runner;

  auto& asset = env.Add<BobsledAssetController>();
  asset.playerController = &sled;
  asset.levelGenerator = &generator;
}

// ---- Sky, meter, camera ----------------------------------------------------------------------------------

void BuildSky(Scene& scene) {
  Object& horizon = scene.Create("Horizon");
  horizon.Add<FollowMainCamera>().offset = {0, -31, 0};
  Scatter s(91);
  for (int layer = 0; layer < 2; ++layer) {
    const float dist = layer ? 560.0f : 380.0f;
    for (int i = 0; i < 16; ++i) {
      const float a = (static_cast<float>(i) / 16.0f) * 2 * math::kPi + s.Range(-0.12f, 0.12f);
      const float h = s.Range(90, 170) * (layer ? 1.3f : 1.0f);
      const float w = s.Range(90, 150);
      Object& peak = Flat(horizon, "Peak", "cone", {std::sin(a) * dist, h / 2 - 5, std::cos(a) * dist},
                          {w, h, w}, layer ? kPeakDark : kPeak, {0, glm::degrees(a), 0});
      Flat(peak, "Snowcap", "cone", {0, 0.32f, 0}, {0.42f, 0.36f, 0.42f}, kSnow);
    }
  }
  // The snowfield lies round what the banks beside the channel hide from the camera just above them:
  // under them it would be shaded first (its centre is the camera's) and then drawn over.
  parts::Surround(horizon, "Snowfield", -1, 0.2f, 800, {-50, -10}, {50, 50}, kSnowB);
  Flat(horizon, "Sun", "sphere", {160, 140, 600}, Vec3{60}, Color::Hex(0xFFF4D6), {0, 0, 0}, 1);
  // Snow drifting down around the camera.
  Object& snow = Empty(horizon, "Snowfall", {0, 45, 40}, {90, 0, 0});
  auto& flakes = snow.Add<ParticleEmitter>();
  flakes.rateOverTime = 40;
  flakes.startSpeed = {2, 4};
  flakes.startSize = {0.1f, 0.22f};
  flakes.startLifetime = {6, 9};
  flakes.startColor = Color::Hex(0xFFFFFF, 0.85f);
  flakes.space = SimulationSpace::World;
  flakes.shape = EmitterShape::Box;
  flakes.boxSize = {80, 1, 80};
  flakes.maxParticles = 300;
  flakes.playOnAwake = true;
}

/// Where a called-out word hangs before the camera: high in the sky, whatever the view's shape, so that
/// it covers neither the ice ahead of the sled nor the twist prompt that opens in the view's middle as a
/// crash is called out; narrow enough to stay between the score and the clock. Left where it happened
/// in the world, a word would come at the camera as the sled runs on and pass through it, filling the
/// view.
constexpr float kWordDepth = 6;        // in front of the camera
constexpr float kWordSize = 0.55f;     // a capital's height at that depth: a thirteenth of the view
constexpr float kWordWidth = 0.5f;     // at most this share of the view's width
constexpr float kWordStart = 0.47f;    // its first height above the view's middle, as a share of the half
constexpr float kWordRise = 0.2f;      // units a second upward
constexpr float kWordLifetime = 0.9f;  // seconds to fade out

void OnEvent(Scene& scene, Object* camera, Object* sled, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  // Sparks ride along with the sled: left behind on the ice, the camera would run into them, and one
  // spark close before it covers a corner of the view.
  auto sparks = [&](Vec3 from, const std::vector<Color>& colors, int count, float speed) {
    SparkBurst& burst = SparkBurst::Spawn(scene, from, colors, count, speed);
    if (sled) burst.GetObject().SetParent(sled, true);
  };
  auto words = [&](const std::string& text, Color color) {
    if (!camera) return;
    const Camera* lens = camera->Get<Camera>();
    const float halfHeight = kWordDepth * std::tan(glm::radians((lens ? lens->fieldOfView : 60.0f) / 2));
    WorldText& w = look::Words(*camera, "FlyingWords", {0, kWordStart * halfHeight, kWordDepth}, "",
                               kWordSize, color, 100);
    w.faceCamera = true;
    w.maxViewWidth = kWordWidth;
    w.outline = Color::Hex(0x1D2233, 0.6f);
    auto& f = w.GetObject().Add<FloatingText>();
    f.riseSpeed = kWordRise;
    f.lifetime = kWordLifetime;
    f.Show(text);
  };
  if (event == "coin") {
    sparks(at + Vec3{0, 1, 0}, {kGold, kWhite}, 10, 4);
    play("Coin");
  } else if (event == "cone" || event == "stall") {
    sparks(at + Vec3{0, 1, 1}, {kCone, kWhite, kIce}, 26, 8);
    words(event == "cone" ? "CRASH!" : "STUCK!", kRed);
    play("Crash");
  } else if (event == "wall") {
    sparks(at + Vec3{0, 0.5f, 0}, {kWhite, kIce}, 14, 5);
    words("WALL", kWhite);
    play("Wall");
  } else if (event == "recover") {
    play("Recover");
  } else if (event == "jump") {
    play("Jump");
  } else if (event == "twist") {
    words("FASTER!", kBoost);
    play("Twist");
  } else if (event == "level") {
    words("NEW RUN!", kGold);
    play("Level");
  } else if (event == "steer") {
    words("STEER!", kWhite);
  }
}

}  // namespace

void BuildBobsledScene(Scene& scene) {
  scene.Create("IceLayers").Add<IceLayers>();
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({35, -30, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.1f;
  light.ambient = 0.68f;
  light.color = Color::Hex(0xFFF3E4);
  BuildSky(scene);

  BobsledTwistIndicator* indicator = nullptr;
  MiniGameController& run = BuildRunFrame(scene, "BobsledHud", [&indicator](Scene& s) -> TwistGauge& {
    return FillTwistGauge::Create(*s.Find("UIRoot"), "minigame/TwistGauge",
                                  [&indicator](Object& o) -> TwistIndicatorController& {
                                    indicator = &o.Add<BobsledTwistIndicator>();
                                    return *indicator;
                                  });
  });

  Object& inputHub = scene.Create("InputManager");
  auto& input = inputHub.Add<InputManager>();
  input.enableStandardInput = false;

  Camera& camera = parts::MainCamera(scene, nullptr, {0, BobsledPlayerController::kTrackY + 2.5f, 3},
                                     {10, 0, 0}, 60, 700, {kSkyTop, kSkyHorizon, kFog, 160, 650});
  camera.GetObject().Add<AudioListener>();
  auto& follow = camera.GetObject().Add<BobsledCameraController>();
  follow.initialDist = 6;
  follow.initialHeight = 2.6f;

  // Before the camera: the count-down, the loading card and the speed meter.
  Object& cam = camera.GetObject();
  Object& countDown = Empty(cam, "CountDown", {0, 0.4f, 6});
  WorldText& countText = look::Words(countDown, "Text", {0, 0, 0}, "3", 1.2f, kWhite, 120);
  countText.outline = Color::Hex(0x1D2233, 0.7f);
  countDown.SetActive(false);
  Object& loading = Empty(cam, "Loading", {0, 0, 3});
  Part(loading, "Card", "cube", {0, 0, 0.2f}, {9, 5, 0.05f}, kSkyTop, {0, 0, 0}, 0.6f, false);
  look::Words(loading, "Text", {0, 0, 0}, "LOADING", 0.5f, kWhite, 60);
  Object& meter = Empty(cam, "SpeedMeter", {2.2f, -0.9f, 5});
  meter.Add<MeterCorner>();
  Part(meter, "Dial", "cylinder", {0, 0, 0.05f}, {1.4f, 0.05f, 1.4f}, kInk, {90, 0, 0}, 0.2f, false);
  for (int i = 0; i <= 7; ++i) {
    const float a = 70 - 20 * static_cast<float>(i);
    Object& tick = Empty(meter, "Tick", {0, 0, 0}, {0, 0, a});
    Part(tick, "Mark", "cube", {0, 0.58f, 0}, {0.04f, 0.14f, 0.02f}, i >= 3 ? kBoost : kWhite, {0, 0, 0},
         0.8f, false);
  }
  Object& needle = Empty(meter, "Needle", {0, 0, -0.02f}, {0, 0, 70});
  Part(needle, "Hand", "cube", {0, 0.28f, 0}, {0.05f, 0.56f, 0.02f}, kRed, {0, 0, 0}, 0.8f, false);
  WorldText& speedText = look::Words(meter, "Speed", {0, -0.35f, -0.03f}, "20km/h", 0.22f, kWhite, 60);
  meter.SetActive(false);

  Object& sceneRoot = scene.Create("Bobsled");
  auto& sounds = sceneRoot.Add<GameSounds>();
  sounds.Load(kSoundBundle,
              {"Count", "Go", "Coin", "Crash", "Wall", "Jump", "Recover", "Twist", "Level", "IceRun"});
  auto& controller = sceneRoot.Add<BobsledGameController>();
  controller.miniGameController = &run;
  controller.loadingBg = &loading;
  controller.countDwonObj = &countDown;
  controller.countDownText = &countText;
  controller.twistImages = indicator;
  controller.speedMeter = &meter;
  controller.needle = &needle;
  controller.speedText = &speedText;
  controller.camera = &follow;
  auto& hiss = sceneRoot.Add<IceHiss>();
  hiss.sounds = &sounds;
  hiss.source = &sceneRoot.Add<AudioSource>();
  Handle<BobsledCameraController> camHandle = follow.GetHandle<BobsledCameraController>();
  Handle<IceHiss> hissHandle = hiss.GetHandle<IceHiss>();
  InputManager* hub = &input;
  controller.wire = [camHandle, hissHandle, hub](BobsledPlayerController& sled) {
    sled.inputScript = hub;
    if (BobsledCameraController* c = camHandle.Get()) {
      c->rotator = sled.kartScript ? sled.kartScript->rotator : nullptr;
      c->rb = sled.rb;
      c->targetRb = sled.rb;
      c->InitializeNew(&sled.GetObject());
      sled.camController = c;
    }
    if (IceHiss* h = hissHandle.Get()) h->sled = &sled;
    Handle<BobsledPlayerController> sh = sled.GetHandle<BobsledPlayerController>();
    sled.onEvent = [sh, camHandle](const std::string& e, Vec3 at) {
      BobsledCameraController* c = camHandle.Get();
      if (BobsledPlayerController* p = sh.Get())
        OnEvent(p->GetScene(), c ? &c->GetObject() : nullptr, &p->GetObject(), e, at);
    };
  };
}

void RegisterBobsledGame(Engine& engine, GameRegistry& registry) {
  RegisterPieces(engine);
  engine.RegisterTemplate(BobsledGameController::ASSET_FOLDER_PATH, BobsledGameController::environmentNames,
                          BuildEnvironment);
  GameEntry entry;
  entry.id = 30;
  entry.enumName = "Bobsled";
  entry.title = "BOBSLED";
  entry.scene = "BobsledScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildBobsledScene;
  entry.leadInSeconds = BobsledGameController::kLeadInSeconds;
  entry.instructions =
      "At GO twist the board left and right as fast as you can: every full twist makes the sled faster.\n"
      "Then tilt the board left and right to steer down the ice; ride over the glowing strips for speed, "
      "take the coins and miss the cones.";
  entry.player = [] { return std::make_unique<BobsledPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
