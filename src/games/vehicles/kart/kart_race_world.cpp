// The kart race's world: a desert raceway at golden hour. A dark asphalt road with red and white kerbs
// and low concrete walls winds between sand, cacti and terracotta mesas; tyre stacks, oil drums and
// crates block lanes, speed humps ripple across them, coins and lightning orbs hover over the road, and
// a checkered gate ends every level. The racers are round-helmeted animal drivers in stubby karts.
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
#include "engine/track/track_place.h"
#include "games/vehicles/kart/kart_race.h"
#include "games/vehicles/kartphysics/kart_presentation.h"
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

constexpr const char* kBundle = "gamedata/kartlevelgenerater";
constexpr const char* kSoundBundle = "corvanekart/corvanekartsounds";
constexpr float kRoadHalf = 9;   // asphalt edge
constexpr float kWallAt = 9.8f;  // the walls' centre lines
constexpr float kSlab = 10;      // road pieces are laid every this many units
constexpr float kLaneWidth = 3;
/// How far a run of the road that reaches beneath its neighbours is drawn in below them: far above
/// what the depth buffer tells apart, far below a pixel.
constexpr float kSeamInset = 0.005f;
/// The road and its walls lie on a layer of their own that meets only the player's kart: the triggers
/// on the road and the sensors have nothing to learn from it.
constexpr int kRoadLayer = 8, kSensorLayer = 9, kKartLayer = 10;
/// What only the player's kart picks up or passes (coins, boxes, orbs, humps, markers, gates) lies on a
/// layer that meets nothing else either.
constexpr int kPickupLayer = 11;

struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 23) {}
};

// Golden hour over the desert.
constexpr Color kSkyTop = Color::Hex(0x3B2D6B), kSkyHorizon = Color::Hex(0xFFB36B),
                kFog = Color::Hex(0xF2B884);
constexpr Color kAsphalt = Color::Hex(0x3A3D48), kAsphaltB = Color::Hex(0x343743),
                kLine = Color::Hex(0xF4F1E6);
constexpr Color kKerbRed = Color::Hex(0xE2453C), kKerbWhite = Color::Hex(0xF7F3EA),
                kWall = Color::Hex(0xCFC7BC);
constexpr Color kSand = Color::Hex(0xE7B277), kSandB = Color::Hex(0xDDA46A), kMesa = Color::Hex(0xC0643D),
                kMesaDark = Color::Hex(0x9A4A30), kCactus = Color::Hex(0x4E9A55);
constexpr Color kTyre = Color::Hex(0x22232A), kGold = Color::Hex(0xFFC83D), kInk = Color::Hex(0x1E1B2B);
constexpr Color kCone = Color::Hex(0xFF7B1C), kBolt = Color::Hex(0x7CF3FF), kHump = Color::Hex(0xF2C230);

/// The player's colours and the four pairs (kart, driver) the computer karts draw from.
constexpr Color kPlayerKart = Color::Hex(0x1FA7E0), kPlayerDriver = Color::Hex(0xFF8A3D);
const std::vector<Color> kKartColors = {Color::Hex(0xE8413B), Color::Hex(0x6BCB3C), Color::Hex(0xB05CE8),
                                        Color::Hex(0xF7D038)};
const std::vector<Color> kDriverColors = {Color::Hex(0xF1E6D2), Color::Hex(0x8E6B4A), Color::Hex(0x9AA3B5),
                                          Color::Hex(0x4A3A33)};

constexpr int kCoinPoints = 5;

// ---- Small motions ---------------------------------------------------------------------------------------

/// Bobs a hovering pick-up and turns it slowly.
class Hover : public Copyable<Hover> {
 public:
  float phase = 0;
  void Start() override { base_ = GetTransform().LocalPosition(); }
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * 2.4f + phase;
    GetTransform().SetLocalPosition(base_ + Vec3{0, 0.25f * std::sin(t), 0});
    GetTransform().Rotate({0, 90 * GetEngine().DeltaTime(), 0}, false);
  }

 private:
  Vec3 base_{0};
};

/// Flags on the gantry and the walls flutter.
class Flutter : public Copyable<Flutter> {
 public:
  float phase = 0;
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * 5 + phase;
    GetTransform().SetLocalEuler({0, 12 * std::sin(t), 4 * std::sin(t * 1.7f)});
  }
};

/// Keeps everything but the kart off the road: a setting of the scene, made once it runs.
class RoadLayers : public Copyable<RoadLayers> {
 public:
  void Awake() override {
    for (int layer = 0; layer < kLayerCount; ++layer)
      if (layer != kKartLayer)
        for (int own : {kRoadLayer, kPickupLayer}) Physics::Of(GetEngine()).IgnoreLayerCollision(own, layer);
  }
  void Start() override { Awake(); }
  bool WantsSteps() const override { return false; }
};

/// Fills the kart's sound fields once the race's sounds have arrived, and starts the engine loop.
class KartSoundBinder : public Copyable<KartSoundBinder> {
 public:
  KartAudio* audio = nullptr;
  GameSounds* sounds = nullptr;
  void Update() override {
    if (!audio || !sounds || done_) return;
    auto engineClip = sounds->Clip("KartEngine");
    if (!engineClip) return;
    audio->jumpSnd = sounds->Clip("KartHop");
    audio->landSnd = sounds->Clip("KartLand");
    audio->collisionSnds = {sounds->Clip("KartBump")};
    if (audio->engineSnd) {
      audio->engineSnd->SetClip(engineClip);
      audio->engineSnd->SetVolume(0.35f);
      audio->StartEngineLoop();
    }
    // The computer karts buzz past: their engines are placed in the world, with Doppler.
    for (KartAI* ai : GetScene().FindComponents<KartAI>())
      if (auto* source = ai->GetObject().Get<AudioSource>()) {
        source->SetClip(engineClip);
        source->SetLoop(true);
        source->SetStartOffset(0.2 * static_cast<double>(ai->kartType));
        source->Play();
      }
    done_ = true;
  }

 private:
  bool done_ = false;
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
  e.angle = 20;
  e.maxParticles = 60;
  e.gravityModifier = -0.05f;
  e.drag = 1;
  e.playOnAwake = false;
  return e;
}

// ---- Characters ------------------------------------------------------------------------------------------

/// A round-helmeted driver: a fox (the player), or one of the computer racers.
void Driver(Object& seat, Color body, Color helmet, bool fox, std::vector<MeshRenderer*>* tinted = nullptr) {
  auto keep = [&](Object& o) {
    if (tinted) tinted->push_back(o.Get<MeshRenderer>());
  };
  keep(Part(seat, "Torso", "sphere", {0, 0.55f, -0.15f}, {0.7f, 0.6f, 0.55f}, body));
  Object& head = Empty(seat, "Head", {0, 1.05f, -0.1f});
  Part(head, "Helmet", "sphere", {0, 0, 0}, Vec3{0.62f}, helmet);
  Part(head, "Visor", "sphere", {0, 0.02f, 0.2f}, {0.46f, 0.26f, 0.3f}, Color::Hex(0x2B3550), {0, 0, 0},
       0.2f);
  Part(head, "Stripe", "cube", {0, 0.2f, 0}, {0.12f, 0.3f, 0.6f}, kKerbWhite);
  if (fox) {
    for (float x : {-0.2f, 0.2f})
      Part(head, "Ear", "cone", {x, 0.36f, -0.02f}, {0.16f, 0.28f, 0.12f}, kPlayerDriver, {0, 0, -x * 60});
    Part(head, "Snout", "sphere", {0, -0.12f, 0.3f}, {0.22f, 0.16f, 0.22f}, Color::Hex(0xFFE3C7));
    Part(seat, "Tail", "sphere", {0.35f, 0.45f, -0.55f}, {0.22f, 0.22f, 0.6f}, kPlayerDriver, {20, 30, 0});
    Part(seat, "TailTip", "sphere", {0.45f, 0.5f, -0.85f}, Vec3{0.18f}, Color::Hex(0xFFF4E6));
  } else {
    keep(Part(head, "Cheeks", "sphere", {0, -0.16f, 0.18f}, {0.34f, 0.18f, 0.2f}, body));
  }
  for (float x : {-0.32f, 0.32f})
    keep(Part(seat, "Arm", "cube", {x, 0.6f, 0.2f}, {0.14f, 0.14f, 0.5f}, body, {20, 0, 0}));
  Part(seat, "Wheel", "cylinder", {0, 0.7f, 0.45f}, {0.36f, 0.05f, 0.36f}, kInk, {70, 0, 0});
}

/// A stubby kart body in a colour, with its driver.
void KartBody(Object& holder, Color paint, Color driver, Color helmet, bool fox,
              std::vector<MeshRenderer*>* paintOut, std::vector<MeshRenderer*>* driverOut) {
  auto keep = [&](Object& o) {
    if (paintOut) paintOut->push_back(o.Get<MeshRenderer>());
  };
  keep(Part(holder, "Tub", "cube", {0, 0.25f, 0}, {1.3f, 0.3f, 2.1f}, paint));
  keep(Part(holder, "Nose", "cube", {0, 0.22f, 1.25f}, {1.1f, 0.22f, 0.5f}, paint, {-8, 0, 0}));
  Part(holder, "Bumper", "cube", {0, 0.15f, 1.55f}, {1.5f, 0.14f, 0.16f}, kInk);
  for (float x : {-0.78f, 0.78f})
    keep(Part(holder, "Pod", "cube", {x, 0.22f, 0}, {0.3f, 0.26f, 1.3f}, paint));
  Part(holder, "Seat", "cube", {0, 0.5f, -0.35f}, {0.75f, 0.5f, 0.5f}, kInk);
  Part(holder, "Engine", "cube", {0, 0.45f, -0.95f}, {0.8f, 0.35f, 0.45f}, Color::Hex(0x6B6F7C));
  for (float x : {-0.22f, 0.22f})
    Part(holder, "Pipe", "cylinder", {x, 0.5f, -1.2f}, {0.12f, 0.25f, 0.12f}, Color::Hex(0xB8BCC8),
         {90, 0, 0}, 0.1f);
  keep(Part(holder, "Wing", "cube", {0, 0.95f, -1.1f}, {1.4f, 0.08f, 0.35f}, paint));
  for (float x : {-0.6f, 0.6f}) Part(holder, "Strut", "cube", {x, 0.75f, -1.1f}, {0.06f, 0.35f, 0.2f}, kInk);
  Part(holder, "Number", "cylinder", {0, 0.41f, 1.0f}, {0.42f, 0.02f, 0.42f}, kKerbWhite, {0, 0, 0}, 0.1f);
  Object& seat = Empty(holder, "Driver", {0, 0.3f, -0.2f});
  std::vector<MeshRenderer*> d;
  Driver(seat, driver, helmet, fox, &d);
  if (driverOut) driverOut->insert(driverOut->end(), d.begin(), d.end());
}

/// A wheel whose axle runs along its parent's x, or along its z for the physics' drawn wheels, which
/// look along their axle.
Object& DrawnWheel(Object& parent, const char* name, Vec3 at, float radius, bool axleAlongZ = false) {
  Object& w = Empty(parent, name, at);
  const Vec3 turn = axleAlongZ ? Vec3{90, 0, 0} : Vec3{0, 0, 90};
  Part(w, "Tyre", "cylinder", {0, 0, 0}, {radius * 2, 0.34f, radius * 2}, kTyre, turn);
  Part(w, "Hub", "cylinder", {0, 0, 0}, {radius, 0.36f, radius}, Color::Hex(0xC9CED8), turn, 0.1f);
  Part(w, "Spoke", "cube", {0, 0, 0},
       axleAlongZ ? Vec3{radius * 1.6f, 0.12f, 0.37f} : Vec3{0.37f, radius * 1.6f, 0.12f},
       Color::Hex(0x8A8F9C));
  return w;
}

// ---- The road --------------------------------------------------------------------------------------------

void BoxTrigger(Object& o, Vec3 size, Vec3 centre = Vec3(0)) {
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = size;
  box.SetCenter(centre);
}

/// Asphalt, kerbs, walls, lane lines and sand, every 10 units along the segment.
void Road(Object& seg, float length, std::uint32_t seed) {
  Scatter s(seed);
  const int pieces = static_cast<int>(std::ceil(length / kSlab));
  // Each coloured run meets its neighbours with no gap on a bend and no plane shared with them.
  const parts::SlabRow asphaltRow{kSlab, 1.6f, kSeamInset}, kerbRow{kSlab / 4, 0.3f, kSeamInset / 2},
      bandRow{kSlab, 1.22f, kSeamInset}, sandRow{kSlab, 2, kSeamInset};
  for (int i = 0; i < pieces; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) * kSlab;
    Object& p = Placed(seg, "Road", along, 0, 0);
    // What the karts ride on is one even box per piece; what is drawn of it is fitted to the row.
    Object& solid = Empty(p, "Asphalt", {0, -0.25f, 0});
    solid.GetTransform().SetLocalScale({kRoadHalf * 2, 0.5f, kSlab + 1.6f});
    solid.Add<BoxCollider>();
    solid.SetLayer(kRoadLayer);
    const parts::SlabRow::Slab top = asphaltRow.At(i, pieces);
    Flat(p, "AsphaltTop", "cube", {0, -0.25f, top.shift}, top.Size(kRoadHalf * 2, 0.5f),
         i % 2 ? kAsphalt : kAsphaltB);
    for (int lane = 0; lane < 4; ++lane) {
      const float x = (static_cast<float>(lane) - 1.5f) * kLaneWidth;
      // Paint on the asphalt shows only its top: a flat face of four corners, not a box of 24.
      for (float z : {-kSlab / 4, kSlab / 4})
        Flat(p, "Lane", "plane", {x, 0.015f, z}, {0.16f, 1, kSlab * 0.22f}, kLine, {0, 0, 0}, 0.15f);
    }
    for (float side : {-1.0f, 1.0f}) {
      for (int k = 0; k < 4; ++k) {
        const parts::SlabRow::Slab kerb = kerbRow.At(i * 4 + k, pieces * 4);
        Flat(p, "Kerb", "cube",
             {side * (kRoadHalf - 0.45f), 0.02f, -kSlab * 3 / 8 + k * kSlab / 4 + kerb.shift},
             kerb.Size(0.9f, 0.06f), k % 2 ? kKerbRed : kKerbWhite);
      }
      Object& wall = Part(p, "Wall", "cube", {side * kWallAt, 0.55f, 0}, {0.7f, 1.1f, kSlab + 1.2f}, kWall,
                          {0, 0, 0}, 0, true);
      // Its solid part reaches well above and out beyond what is drawn, so that no kart hops or
      // squeezes over it.
      wall.SetLayer(kRoadLayer);
      auto& solid = wall.Add<BoxCollider>();
      solid.size = {3, 3.5f, 1};
      solid.SetCenter({side * 0.9f, 0.5f, 0});
      const parts::SlabRow::Slab band = bandRow.At(i, pieces), sand = sandRow.At(i, pieces);
      Flat(p, "WallBand", "cube", {side * kWallAt, 0.85f, band.shift}, band.Size(0.74f, 0.22f),
           (i % 2) ? kKerbRed : Color::Hex(0x2F6FB3));
      Flat(p, "Sand", "cube", {side * (kWallAt + 30.5f), -0.3f, sand.shift}, sand.Size(60, 0.4f),
           i % 2 ? kSand : kSandB);
    }
  }
  // Scenery beside the road: cacti, rocks and brush.
  for (int i = 0; i < pieces / 2 + 2; ++i) {
    const float side = s.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
    const float along = s.Range(0, length), lat = side * s.Range(13, 34);
    Object& at = Placed(seg, "Scenery", along, lat, 0);
    if (i % 3 == 0) {
      const float h = s.Range(2.2f, 4);
      Part(at, "Cactus", "cylinder", {0, h / 2, 0}, {0.6f, h, 0.6f}, kCactus);
      Part(at, "Top", "sphere", {0, h, 0}, Vec3{0.6f}, kCactus);
      for (float x : {-0.55f, 0.55f}) {
        const float ah = s.Range(0.8f, 1.4f);
        Part(at, "Arm", "cylinder", {x, h * 0.55f + ah / 2, 0}, {0.4f, ah, 0.4f}, kCactus);
        Part(at, "Elbow", "cube", {x * 0.7f, h * 0.5f, 0}, {0.5f, 0.3f, 0.35f}, kCactus);
      }
    } else if (i % 3 == 1) {
      Flat(at, "Rock", "sphere", {0, 0.2f, 0}, {s.Range(1.5f, 3), s.Range(0.8f, 1.6f), s.Range(1.5f, 3)},
           s.Range(0, 1) < 0.5f ? kMesa : kMesaDark);
    } else {
      Flat(at, "Brush", "sphere", {0, 0.3f, 0}, {s.Range(1, 1.8f), 0.7f, s.Range(1, 1.8f)},
           Color::Hex(0x9BAA5B));
    }
  }
}

// ---- Things on the road ----------------------------------------------------------------------------------

Object& Tagged(Object& parent, const char* name, Vec3 at, const char* tag) {
  Object& o = Empty(parent, name, at);
  o.SetTag(tag);
  return o;
}

/// Obstacle templates by type: a tyre stack, oil drums, a crate wall.
void TyreStack(Object& o) {
  o.SetTag(kart_tags::kObstacle);
  BoxTrigger(o, {2.2f, 2, 2}, {0, 1, 0});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3 - i; ++j)
      Part(o, "Tyre", "cylinder", {(static_cast<float>(j) - (2 - i) * 0.5f) * 0.75f, 0.3f + i * 0.5f, 0},
           {0.75f, 0.5f, 0.75f}, i == 1 && j == 0 ? kKerbRed : kTyre);
}
void OilDrums(Object& o) {
  o.SetTag(kart_tags::kObstacle);
  BoxTrigger(o, {2.4f, 2, 1.6f}, {0, 1, 0});
  for (float x : {-0.6f, 0.6f}) {
    Part(o, "Drum", "cylinder", {x, 0.7f, 0}, {0.9f, 1.4f, 0.9f}, Color::Hex(0x2E7D5B));
    Part(o, "Band", "cylinder", {x, 0.95f, 0}, {0.94f, 0.12f, 0.94f}, kHump);
  }
  Flat(o, "Spill", "cylinder", {0.4f, 0.02f, 1.1f}, {2.2f, 0.01f, 1.4f}, Color::Hex(0x15161C, 0.8f),
       {0, 0, 0}, 0.3f);
}
void CrateWall(Object& o) {
  o.SetTag(kart_tags::kObstacle);
  BoxTrigger(o, {2.6f, 2.2f, 1.4f}, {0, 1, 0});
  Part(o, "Crate", "cube", {-0.6f, 0.6f, 0}, Vec3{1.2f}, Color::Hex(0xB9833F), {0, 8, 0});
  Part(o, "Crate", "cube", {0.65f, 0.6f, 0}, Vec3{1.2f}, Color::Hex(0xA8732F), {0, -6, 0});
  Part(o, "Crate", "cube", {0, 1.75f, 0}, Vec3{1.1f}, Color::Hex(0xC99450), {0, 20, 0});
  Part(o, "Sign", "cube", {0, 0.6f, 0.62f}, {0.8f, 0.8f, 0.02f}, kHump, {0, 0, 45}, 0.2f);
}

/// Prop templates by type: a speed hump, a bonus box, a star.
void Hump(Object& o) {
  o.SetTag(kart_tags::kBarricade);
  o.SetLayer(kPickupLayer);
  BoxTrigger(o, {2.8f, 1, 1.2f}, {0, 0.4f, 0});
  for (int i = 0; i < 4; ++i)
    Flat(o, "Stripe", "cube", {-1.05f + i * 0.7f, 0.1f, 0}, {0.7f, 0.2f, 1}, i % 2 ? kInk : kHump, {0, 0, 0},
         0.1f);
}
Object& Collectable(Object& parent, const char* name, Vec3 at, KartCollectableType type, int points,
                    float radius) {
  Object& o = Tagged(parent, name, at, kart_tags::kCollectable);
  o.SetLayer(kPickupLayer);
  auto& item = o.Add<KartCollectable>();
  item.collectable = type;
  item.Points = points;
  auto& sphere = o.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = radius;
  return o;
}
void BonusBox(Object& o) {
  Object& box = Collectable(o, "BonusBox", {0, 1, 0}, KartCollectableType::Box, 0, 1.1f);
  Object& look = Empty(box, "Look", {0, 0, 0});
  Part(look, "Box", "cube", {0, 0, 0}, Vec3{1.1f}, Color::Hex(0x7E57E8), {0, 0, 0}, 0.3f);
  Part(look, "Mark", "cube", {0, 0, 0}, {1.14f, 0.3f, 1.14f}, kGold, {0, 0, 0}, 0.5f);
  look.Add<Hover>();
}
void Star(Object& o) {
  Object& star = Collectable(o, "Star", {0, 1.2f, 0}, KartCollectableType::Bonus, 0, 1.0f);
  Object& look = Empty(star, "Look", {0, 0, 0});
  for (int i = 0; i < 3; ++i)
    Part(look, "Point", "cube", {0, 0, 0}, {0.25f, 1.3f, 0.25f}, kGold, {0, 0, i * 60.0f}, 0.8f);
  look.Add<Hover>().phase = 1;
}

Object& Coin(Object& seg, float along, float lateral) {
  Object& place = Placed(seg, "CoinPlace", along, lateral, 0);
  Object& o = Collectable(place, "Coin", {0, 1, 0}, KartCollectableType::Coin, kCoinPoints, 0.9f);
  Object& face = Empty(o, "Face", {0, 0, 0}, {90, 0, 0});
  Part(face, "Disc", "cylinder", {0, 0, 0}, {0.9f, 0.14f, 0.9f}, kGold, {0, 0, 0}, 0.45f);
  Part(face, "Rim", "cylinder", {0, 0, 0}, {0.6f, 0.16f, 0.6f}, Color::Hex(0xFFE27A), {0, 0, 0}, 0.5f);
  o.Get<KartCollectable>()->childObj = face.GetHandle();
  return o;
}

Object& PowerUp(Object& seg, float along, float lateral) {
  Object& place = Placed(seg, "PowerUpPlace", along, lateral, 0);
  Object& o = Tagged(place, "PowerUp", {0, 1.2f, 0}, kart_tags::kPowerUp);
  o.SetLayer(kPickupLayer);
  auto& sphere = o.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 1.2f;
  Object& look = Empty(o, "Look", {0, 0, 0});
  Part(look, "Orb", "sphere", {0, 0, 0}, Vec3{1.2f}, kBolt.WithAlpha(0.55f), {0, 0, 0}, 0.8f, false);
  Part(look, "BoltA", "cube", {0.1f, 0.2f, 0}, {0.22f, 0.6f, 0.1f}, kKerbWhite, {0, 0, -25}, 1);
  Part(look, "BoltB", "cube", {-0.1f, -0.2f, 0}, {0.22f, 0.6f, 0.1f}, kKerbWhite, {0, 0, -25}, 1);
  look.Add<Hover>().phase = 2;
  auto& glow = look.Add<parts::Glow>();
  glow.low = 0.5f, glow.high = 1, glow.speed = 4;
  return place;
}

Object& SmokeKart(Object& seg, float along, float lateral, std::uint32_t seed) {
  Object& place = Placed(seg, "SmokeKartPlace", along, lateral, 0);
  Object& o = Tagged(place, "SmokeKart", {0, 0, 0}, kart_tags::kObstacle);
  BoxTrigger(o, {2, 1.6f, 2.6f}, {0, 0.8f, 0});
  Object& holder = Empty(o, "Wreck", {0, 0.1f, 0}, {0, 160, 8});
  Scatter s(seed);
  KartBody(holder, Color::Hex(0x5B5E6B), Color::Hex(0x777777), Color::Hex(0x555555), false, nullptr, nullptr);
  Object& smoke = Empty(o, "Smoke", {0, 1, -0.8f}, {-90, 0, 0});
  auto& e = Puffs(smoke, Color::Hex(0x55535A, 0.7f), 18, {0.6f, 1.4f}, {1, 2.5f});
  e.playOnAwake = true;
  e.startLifetime = {1.2f, 2.2f};
  (void)s;
  return place;
}

/// A row of cones along a wall: the turn guard's trigger.
void Cones(Object& seg, float from, float to, float side) {
  for (float along = from; along < to; along += 12) {
    Object& place = Placed(seg, "ConePlace", along, side * (kRoadHalf - 1.3f), 0);
    Object& c = Tagged(place, "Cone", {0, 0, 0}, kart_tags::kCone);
    BoxTrigger(c, {0.9f, 1.2f, 0.9f}, {0, 0.6f, 0});
    Part(c, "Cone", "cone", {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}, kCone);
    Flat(c, "Band", "cylinder", {0, 0.5f, 0}, {0.42f, 0.1f, 0.42f}, kKerbWhite);
    Flat(c, "Foot", "cube", {0, 0.03f, 0}, {0.7f, 0.06f, 0.7f}, kCone);
  }
}

/// A curve marker across the whole road.
void CurveMarker(Object& seg, float along) {
  Object& place = Placed(seg, "CurveMarker", along, 0, 0);
  Object& m = Tagged(place, "CSStack", {0, 0, 0}, kart_tags::kCurveMarker);
  m.SetLayer(kPickupLayer);
  BoxTrigger(m, {kRoadHalf * 2, 3, 1.5f}, {0, 1.5f, 0});
  for (float side : {-1.0f, 1.0f}) {
    Object& sign = Part(m, "Chevron", "cube", {side * (kWallAt + 0.2f), 1.6f, 0}, {0.15f, 0.9f, 1.4f}, kHump,
                        {0, 0, 0}, 0.3f);
    Part(sign, "Arrow", "cube", {0.6f * -side, 0, 0}, {0.2f, 0.35f, 0.7f}, kInk, {0, 0, 0}, 0);
  }
}

/// The checkered gate that ends a level.
void FinishGate(Object& seg, float along) {
  Object& place = Placed(seg, "FinishGate", along, 0, 0);
  Object& gate = Tagged(place, "Finish", {0, 0, 0}, kart_tags::kFinish);
  gate.SetLayer(kPickupLayer);
  BoxTrigger(gate, {kRoadHalf * 2, 4, 1.5f}, {0, 2, 0});
  Object& arch = Empty(place, "Arch", {0, 0, 0});
  for (float side : {-1.0f, 1.0f})
    Part(arch, "Pillar", "cube", {side * (kWallAt + 0.4f), 3, 0}, {0.8f, 6, 0.8f}, kKerbWhite);
  for (int i = 0; i < 20; ++i)
    for (int row = 0; row < 2; ++row)
      Part(arch, "Check", "cube", {-9.5f + i * 1.0f, 5.7f + row * 0.6f, 0}, {1, 0.6f, 0.3f},
           (i + row) % 2 ? kInk : kKerbWhite);
  for (int i = 0; i < 18; ++i)
    Flat(arch, "Line", "plane", {-8.5f + i * 1.0f, 0.03f, 0}, {1, 1, 1}, i % 2 ? kInk : kKerbWhite);
}

/// A prop or obstacle slot: a placeholder node that the segment's placer fills.
Object& Slot(Object& seg, const char* name, float along, float lateral, int type) {
  Object& place = Placed(seg, name, along, lateral, 0);
  place.Add<KartObstacleType>().obstacleType = type;
  return place;
}

void AddPlacer(Object& seg, int nodeType, const std::vector<Vec3>& obstacles, const std::vector<Vec3>& props,
               Object* powerUp, Object* smoke) {
  auto& placer = seg.Add<KartObstacleControler>();
  placer.nodeType = nodeType;
  placer.obstacleTemplates = {TyreStack, OilDrums, CrateWall};
  placer.propTemplates = {Hump, BonusBox, Star};
  for (Vec3 o : obstacles)
    placer.obstacle.push_back(&Slot(seg, "ObstacleSlot", o.x, o.y, static_cast<int>(o.z)));
  for (Vec3 p : props) placer.props.push_back(&Slot(seg, "PropSlot", p.x, p.y, static_cast<int>(p.z)));
  placer.powerUpObj = powerUp;
  placer.smokeKart = smoke;
  seg.Add<KartLevelSegment>();
}

void CoinLine(Object& seg, float from, float lateral, int count) {
  for (int i = 0; i < count; ++i) Coin(seg, from + 4.0f * static_cast<float>(i), lateral);
}

// ---- Segments --------------------------------------------------------------------------------------------

/// The start: the grid, the gantry with the start lights, and a clean straight.
void BuildStart(Object& seg) {
  seg.Add<TrackSegment>().SetStraight(170);
  Road(seg, 170, 1);
  AddPlacer(seg, 0, {}, {}, nullptr, nullptr);
  Object& node = Placed(seg, "StartNode", 18, 0, 0);
  node.SetTag("StartNode");
  for (float side : {-1.0f, 1.0f})
    Part(node, "Pillar", "cube", {side * (kWallAt + 0.4f), 3.5f, 0}, {0.7f, 7, 0.7f}, kWall);
  Part(node, "Beam", "cube", {0, 6.8f, 0}, {kWallAt * 2 + 1.6f, 0.8f, 0.6f}, Color::Hex(0x2F6FB3));
  look::Words(node, "Banner", {0, 6.8f, -0.35f}, "CORVANE KART", 0.55f, kKerbWhite, 60);
  for (int i = 0; i < 18; ++i)
    Flat(node, "Grid", "plane", {-8.5f + i * 1.0f, 0.03f, 0}, {1, 1, 0.8f}, i % 2 ? kInk : kKerbWhite);
  for (int i = 0; i < 6; ++i) {
    Object& flag = Empty(node, "Flag", {-7.5f + i * 3.0f, 6.2f, -0.3f});
    Part(flag, "Cloth", "cube", {0, -0.45f, 0}, {0.9f, 0.9f, 0.04f}, kKartColors[static_cast<size_t>(i % 4)]);
    flag.Add<Flutter>().phase = static_cast<float>(i);
  }
  // Grandstands on both sides.
  for (float side : {-1.0f, 1.0f}) {
    Object& stand = Placed(seg, "Stand", 60, side * 17, 0);
    for (int row = 0; row < 4; ++row)
      Part(stand, "Step", "cube", {side * row * 1.2f, 0.5f + row * 0.7f, 0}, {1.2f, 1 + row * 1.4f, 30},
           kWall);
    Scatter s(side > 0 ? 5 : 6);
    for (int i = 0; i < 16; ++i) {
      const int row = i % 4;
      Object& fan = Empty(stand, "Fan", {side * row * 1.2f, 1.4f + row * 0.7f + row * 0.7f, -13 + i * 1.7f});
      Part(fan, "Body", "sphere", {0, 0, 0}, {0.6f, 0.8f, 0.5f}, kKartColors[static_cast<size_t>(i % 4)]);
      Part(fan, "Head", "sphere", {0, 0.55f, 0}, Vec3{0.45f},
           kDriverColors[static_cast<size_t>((i / 4) % 4)]);
      auto& bob = fan.Add<Bob>();
      bob.amplitude = 0.15f, bob.speed = s.Range(4, 7), bob.phase = s.Range(0, 6);
    }
  }
  CoinLine(seg, 110, 0, 5);
  CoinLine(seg, 140, -3, 4);
}

struct Plan {
  float length = 150;
  float turn = 0;  // degrees, + right
  float radius = 200;
  std::vector<Vec3> obstacles;  // along, lateral, type
  std::vector<Vec3> props;
  std::vector<Vec3> coins;  // along, lateral, count
  Vec2 powerUp{-1, 0};
  Vec2 smoke{-1, 0};
  bool finish = false;
};

void BuildPiece(Object& seg, const Plan& plan, std::uint32_t seed) {
  float length = plan.length;
  auto& track = seg.Add<TrackSegment>();
  if (plan.turn != 0) {
    const float arc = plan.radius * std::fabs(plan.turn) * math::kDegToRad;
    const float after = std::max(0.0f, plan.length - arc - 20);
    track.SetTurn(plan.radius, plan.turn, after);
    // A short straight before the bend, so that bends never meet head on.
    for (Vec3& p : track.points) p.z += 20;
    track.points.insert(track.points.begin(), Vec3(0));
    track.directions.insert(track.directions.begin(), Vec3(0, 0, 1));
    length = 20 + arc + after;
  } else {
    track.SetStraight(plan.length);
  }
  Road(seg, length, seed);
  Object* powerUp = plan.powerUp.x >= 0 ? &PowerUp(seg, plan.powerUp.x, plan.powerUp.y) : nullptr;
  Object* smoke = plan.smoke.x >= 0 ? &SmokeKart(seg, plan.smoke.x, plan.smoke.y, seed) : nullptr;
  AddPlacer(seg, 1, plan.obstacles, plan.props, powerUp, smoke);
  for (Vec3 c : plan.coins) CoinLine(seg, c.x, c.y, static_cast<int>(c.z));
  // Every segment starts with a curve marker; a bend ends with one too and has cones along its outer
  // wall, a straight a few along both.
  CurveMarker(seg, 12);
  if (plan.turn != 0) {
    CurveMarker(seg, length - 8);
    const float outer = plan.turn > 0 ? -1.0f : 1.0f;
    Cones(seg, 30, length - 20, outer);
  } else {
    Cones(seg, 30, 31, -1);
    Cones(seg, length - 30, length - 29, 1);
  }
  if (plan.finish) FinishGate(seg, length - 15);
}

const std::array<Plan, 6> kPlans = {{
    // Straight with a chicane of obstacles.
    {150,
     0,
     0,
     {{40, -3, 0}, {70, 3, 1}, {100, 0, 2}, {125, -6, 0}},
     {{55, 6, 0}, {85, -6, 1}, {115, 3, 2}},
     {{30, 0, 4}, {60, -3, 4}, {95, 6, 3}},
     {78, 0},
     {135, 3}},
    // A right bend.
    {160,
     30,
     220,
     {{45, 3, 1}, {80, -3, 0}, {120, 0, 2}},
     {{60, 0, 0}, {100, 6, 1}, {135, -3, 2}},
     {{30, -3, 4}, {70, 3, 4}, {110, -6, 3}},
     {90, 3},
     {140, -6}},
    // Straight with long coin lines.
    {140,
     0,
     0,
     {{35, 6, 2}, {65, -6, 1}, {95, 3, 0}, {120, -3, 2}},
     {{50, -3, 0}, {80, 0, 2}, {110, 6, 1}},
     {{20, -3, 6}, {50, 3, 6}, {90, -6, 5}},
     {60, -6},
     {125, 0}},
    // A left bend.
    {160,
     -30,
     220,
     {{45, -3, 0}, {85, 3, 2}, {125, 0, 1}},
     {{65, -6, 0}, {100, 0, 2}, {135, 3, 1}},
     {{30, 3, 4}, {72, -3, 4}, {110, 6, 3}},
     {95, -3},
     {140, 6}},
    // A straight that ends in a finish gate.
    {140,
     0,
     0,
     {{40, 0, 1}, {70, -6, 2}, {95, 6, 0}},
     {{55, 3, 0}, {85, -3, 1}, {30, -6, 2}},
     {{20, 0, 4}, {60, -3, 4}, {100, 3, 3}},
     {75, 6},
     {-1, 0},
     true},
    // A gentle long right that winds back.
    {170,
     20,
     300,
     {{40, 6, 2}, {75, 0, 0}, {110, -6, 1}, {140, 3, 0}},
     {{55, -3, 1}, {95, 3, 0}, {125, -6, 2}},
     {{25, 0, 5}, {65, -6, 4}, {120, 6, 3}},
     {100, 0},
     {150, -3}},
}};

std::string PieceName(int i) { return "KartSegment" + std::to_string(i); }

void RegisterPieces(Engine& engine) {
  engine.RegisterTemplate(kBundle, "KartStart", BuildStart);
  for (int i = 0; i < static_cast<int>(kPlans.size()); ++i)
    engine.RegisterTemplate(kBundle, PieceName(i), [i](Object& root) {
      BuildPiece(root, kPlans[static_cast<size_t>(i)], 100u + static_cast<std::uint32_t>(i));
    });
}

// ---- Karts -----------------------------------------------------------------------------------------------

constexpr float kRideY = 0.72f;  // the kart's root above the road at rest

/// The player's kart on the physics: its rig, look, sensors, camera, sounds and effects.
KartPlayerController& BuildPlayer(Scene& scene, MiniGameController& run, Object& inputHub) {
  KartRigShape shape;
  KartRig rig = MakeKart(scene, "PlayerKart", {0, kRideY, 8}, shape, [](Kart& k) {
    // Tuned for the road's bends from 20 to 120 units a second.
    k.maxSteer = 1.3f;
    k.minSteer = 0.7f;
    k.steerSpeedLimit = 120;
    // Steering keeps its hold at a crawl, so that a kart nosed into a wall can always turn away.
    k.steerSlowLimit = 0;
    k.sidewaysFriction = 30;
    k.turnTiltAmount = 6;
    k.turnTiltRate = 0.1f;
    k.visualSteerRate = 0.2f;
    k.accelTiltAmount = 0.06f;
    k.canDrift = false;
    k.canJump = false;
    k.wallFriction = 1.5f;
    k.wallBounceTurnAmount = 0.02f;
    k.minWallHitSpeed = 4;
    k.coastingFriction = 1;
    k.wheelCastMask = LayerBit(0) | LayerBit(kRoadLayer);
  });
  Object& root = *rig.root;
  root.SetLayer(kKartLayer);
  rig.rotator->SetLayer(kKartLayer);
  root.Add<KartInputMobile>();
  // The body sits low, on wheels that reach down to the road.
  Object& drawn = Empty(*rig.visualHolder, "Body", {0, -0.42f, 0});
  KartBody(drawn, kPlayerKart, kPlayerDriver, kPlayerKart, true, nullptr, nullptr);
  for (int i = 0; i < 4; ++i) {
    KartWheel* w = rig.wheels[i];
    DrawnWheel(*w->visualWheel, "Wheel", {0, 0, 0}, shape.wheelRadius, true);
  }
  auto& shadow = Empty(*rig.rotator, "Shadow", {0, 0, 0}).Add<BlobShadow>();
  shadow.size = 2.6f;

  auto& player = root.Add<KartPlayerController>();
  player.miniGameController = &run;
  player.kartScript = rig.kart;
  player.inputScript = inputHub.Get<InputManager>();
  player.kartMeshCollider = rig.collider;
  player.gyroMax = 5;  // 0.2 g of tilt gives full steer
  // Sensors with bodies of their own, so that their contacts reach only their own scripts.
  auto sensor = [&](const char* name, Vec3 size, Vec3 at, bool on) -> Object& {
    Object& o = Empty(*rig.rotator, name, at);
    auto& body = o.Add<Rigidbody>();
    body.SetKinematic(true);
    BoxTrigger(o, size);
    o.SetLayer(kSensorLayer);
    o.SetActive(on);
    return o;
  };
  Object& turn = sensor("TurnCollider", {1.4f, 1, 2.2f}, {0, 0.3f, 0}, false);
  turn.Add<KartTurnCollider>().kartScript = &player;
  player.turnCollider = &turn;
  Object& speed = sensor("SpeedCollider", {1.4f, 1, 1.2f}, {0, 0.3f, 1.8f}, false);
  speed.Add<KartPlayerColliderScript>();
  player.speedCollider = &speed;
  Object& back = sensor("BackCollider", {1.4f, 1, 1}, {0, 0.3f, -1.6f}, false);
  back.Add<KartPlayerBackColliderScript>();
  player.kartBackCollider = &back;
  // The sparkle of a taken coin.
  Object& sparkle = Empty(*rig.rotator, "CollectableEffect", {0, 1.2f, 0.5f});
  auto& burst = Puffs(sparkle, kGold, 80, {0.1f, 0.25f}, {3, 6});
  burst.shape = EmitterShape::Sphere;
  burst.playOnAwake = true;
  burst.gravityModifier = 0.5f;
  burst.additive = true;
  sparkle.SetActive(false);
  player.collectableEffect = &sparkle;

  // Exhaust while the boost is not ready, flames while a reserve lasts.
  Object& exhaust = Empty(*rig.visualHolder, "Exhaust", {0, 0.5f, -1.4f}, {180, 0, 0});
  auto& smoke = Puffs(exhaust, Color::Hex(0xD8D2CC, 0.5f), 22, {0.2f, 0.45f}, {0.8f, 1.6f});
  Object& flame = Empty(*rig.visualHolder, "BoostFlame", {0, 0.5f, -1.4f}, {180, 0, 0});
  auto& fire = Puffs(flame, Color::Hex(0xFF9A2E), 60, {0.2f, 0.4f}, {3, 5});
  fire.additive = true;
  auto& effects = root.Add<KartEffects>();
  effects.exhaustParticles.particles = {&smoke};
  effects.boostParticles.particles = {&fire};
  // Dust behind the rear wheels.
  for (float x : {-0.7f, 0.7f}) {
    Object& dust = Empty(*rig.rotator, "Dust", {x, -0.5f, -1.3f}, {200, 0, 0});
    auto& d = Puffs(dust, Color::Hex(0xE9C9A0, 0.45f), 14, {0.25f, 0.6f}, {0.5f, 1.5f});
    d.playOnAwake = true;
  }

  // Its sounds: an engine loop and its one-shots.
  auto& audio = root.Add<KartAudio>();
  audio.engineSnd = &root.Add<AudioSource>();
  audio.oneShotSource = &root.Add<AudioSource>();
  Kart* kart = rig.kart;
  Handle<KartAudio> a = audio.GetHandle<KartAudio>();
  kart->collisionEvent.Subscribe(a.Weak().lock(), [a](Vec3 p, Vec3 v) {
    if (KartAudio* k = a.Get()) k->PlayCollisionSnd(p, v);
  });
  kart->landEvent.Subscribe(a.Weak().lock(), [a] {
    if (KartAudio* k = a.Get()) k->PlayLandSnd();
  });
  kart->jumpEvent.Subscribe(a.Weak().lock(), [a] {
    if (KartAudio* k = a.Get()) k->PlayJumpSnd();
  });
  Handle<KartEffects> fx = effects.GetHandle<KartEffects>();
  kart->boostStartEvent.Subscribe(fx.Weak().lock(), [fx] {
    if (KartEffects* e = fx.Get()) e->PlayBoostStartParticles();
  });
  return player;
}

/// One computer kart: a lane runner with its "Bumper" body, "Hole" side sensor and forward sensor.
KartAI& BuildComputerKart(Scene& scene, int index) {
  Object& root = scene.Create("AIKart");
  root.SetActive(false);
  root.SetTag(kart_tags::kBumper);
  auto& runner = root.Add<TrackFollower>();
  runner.laneCount = 5;
  runner.laneWidth = kLaneWidth;
  runner.heightOffset = kRideY - 0.55f;
  runner.laneChangeSpeed = 10;
  auto& body = root.Add<Rigidbody>();
  body.SetKinematic(true);
  BoxTrigger(root, {1.5f, 1.2f, 2.6f}, {0, 0.6f, 0});
  root.SetLayer(kSensorLayer);
  auto& ai = root.Add<KartAI>();
  ai.runnerScript = &runner;
  Object& mesh = Empty(root, "KartMesh", {0, -0.15f, 0});
  KartBody(mesh, kKartColors[0], kDriverColors[0], Color::Hex(0xF7F3EA), false, &ai.kartBody,
           &ai.characterBody);
  for (float x : {-0.75f, 0.75f}) {
    for (float z : {1.0f, -1.0f}) {
      Object& w = DrawnWheel(mesh, "Wheel", {x, 0.2f, z}, 0.35f);
      if (z < 0) (x < 0 ? ai.kartBackLeft : ai.kartBackRight) = &w;
    }
  }
  mesh.SetActive(false);
  ai.kartMesh = &mesh;
  auto sensor = [&](const char* name, const char* tag, Vec3 size, Vec3 at) -> Object& {
    Object& o = Empty(root, name, at);
    o.SetTag(tag);
    o.Add<Rigidbody>().SetKinematic(true);
    BoxTrigger(o, size);
    o.SetLayer(kSensorLayer);
    o.SetActive(false);
    return o;
  };
  ai.sideCollider = &sensor("SideSensor", kart_tags::kHole, {2.6f, 1, 1.6f}, {0, 0.5f, 0});
  Object& forward = sensor("ForwardSensor", "Untagged", {1.4f, 1, 14}, {0, 0.5f, 9});
  forward.Add<KartAICollider>().KartAIScript = &ai;
  ai.pathCollider = &forward;
  root.Add<BlobShadow>().size = 2.4f;
  auto& buzz = root.Add<AudioSource>();
  buzz.spatialBlend = 1;
  buzz.minDistance = 6;
  buzz.maxDistance = 150;
  buzz.SetVolume(0.6f);
  buzz.SetPitch(1.15f + 0.1f * static_cast<float>(index));
  root.SetActive(true);
  return ai;
}

/// A start marker: a kart of the grid that rolls to its computer kart's place and hands over.
KartAIDummyMovement& BuildMarker(Scene& scene, Vec3 at, std::vector<MeshRenderer*>& paint,
                                 std::vector<MeshRenderer*>& driver) {
  Object& m = scene.Create("StartMarker");
  m.GetTransform().SetPosition(at);
  auto& body = m.Add<Rigidbody>();
  body.SetKinematic(true);
  m.SetLayer(kSensorLayer);
  BoxTrigger(m, {1.2f, 1.2f, 4}, {0, 0.6f, 0});
  Object& look = Empty(m, "Look", {0, -0.15f, 0});
  KartBody(look, kKartColors[0], kDriverColors[0], Color::Hex(0xF7F3EA), false, &paint, &driver);
  for (float x : {-0.75f, 0.75f})
    for (float z : {1.0f, -1.0f}) DrawnWheel(look, "Wheel", {x, 0.2f, z}, 0.35f);
  return m.Add<KartAIDummyMovement>();
}

// ---- Sky, lights, camera ---------------------------------------------------------------------------------

void BuildSky(Scene& scene) {
  Object& horizon = scene.Create("Horizon");
  horizon.Add<FollowMainCamera>();
  Scatter s(91);
  // Mesas on the horizon, layered for depth.
  for (int layer = 0; layer < 2; ++layer) {
    const float dist = layer ? 520.0f : 360.0f;
    for (int i = 0; i < 14; ++i) {
      const float a = (static_cast<float>(i) / 14.0f) * 2 * math::kPi + s.Range(-0.15f, 0.15f);
      const float h = s.Range(30, 70) * (layer ? 1.3f : 1.0f);
      const float w = s.Range(50, 110);
      Object& mesa = Flat(horizon, "Mesa", "cube", {std::sin(a) * dist, h / 2 - 2, std::cos(a) * dist},
                          {w, h, w * 0.6f}, layer ? Color::Hex(0xB9735A) : kMesa, {0, glm::degrees(a), 0});
      Flat(mesa, "Cap", "cube", {0, 0.5f, 0}, {1.08f, 0.06f, 1.08f}, kMesaDark);
      Flat(mesa, "Band", "cube", {0, 0.1f, 0}, {1.01f, 0.08f, 1.01f}, Color::Hex(0xE08A5A));
    }
  }
  // The desert lies round the sand beside the track, which always covers the ground near the camera:
  // under it the desert would be shaded first (its centre is the camera's) and then drawn over.
  parts::Surround(horizon, "Desert", -0.7f, 0.2f, 700, {-30, -8}, {30, 30}, kSandB);
  Flat(horizon, "Sun", "sphere", {-120, 60, 600}, Vec3{70}, Color::Hex(0xFFE2A8), {0, 0, 0}, 1);
  // Balloons drifting high up.
  for (int i = 0; i < 4; ++i) {
    Object& b = Empty(horizon, "Balloon", {s.Range(-200, 200), s.Range(60, 100), s.Range(200, 400)});
    Part(b, "Envelope", "sphere", {0, 0, 0}, {10, 12, 10}, kKartColors[static_cast<size_t>(i)], {0, 0, 0},
         0.2f, false);
    Part(b, "Basket", "cube", {0, -8, 0}, {2, 1.6f, 2}, Color::Hex(0x8A5A33), {0, 0, 0}, 0, false);
    auto& bob = b.Add<Bob>();
    bob.amplitude = 3, bob.speed = 0.4f, bob.phase = static_cast<float>(i) * 1.7f;
  }
}

/// The start lights: a panel before the camera with a red lamp and a green one.
Object& BuildLights(Object& camera, KartUIController& ui) {
  Object& panel = Empty(camera, "LightPanel", {0, 2.1f, 9});
  Part(panel, "Board", "cube", {0, 0, 0}, {1.7f, 0.8f, 0.12f}, kInk, {0, 0, 0}, 0, false);
  Part(panel, "Frame", "cube", {0, 0, 0.02f}, {1.8f, 0.9f, 0.08f}, Color::Hex(0x2F6FB3), {0, 0, 0}, 0.1f,
       false);
  for (int i = 0; i < 2; ++i) {
    const float x = i ? 0.4f : -0.4f;
    Part(panel, "Lamp", "sphere", {x, 0, -0.1f}, Vec3{0.55f}, Color::Hex(0x3A3A44), {0, 0, 0}, 0, false);
    Object& lit = Part(panel, i ? "Green" : "Red", "sphere", {x, 0, -0.14f}, Vec3{0.57f},
                       i ? Color::Hex(0x4BFF7A) : Color::Hex(0xFF3B3B), {0, 0, 0}, 1, false);
    lit.SetActive(false);
    ui.lightColor[static_cast<size_t>(i)] = lit.Get<MeshRenderer>();
  }
  ui.lightRect = &panel;
  return panel;
}

void OnEvent(Scene& scene, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) {
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  auto words = [&](const std::string& text, Color color) {
    WorldText& w = look::Words(scene, "FlyingScore", at + Vec3{0, 2.4f, 0}, "", 0.9f, color, 100);
    w.faceCamera = true;
    w.maxViewWidth = 0.8f;  // "WRONG WAY" across an upright phone
    w.outline = Color::Hex(0x1E1B2B, 0.6f);
    auto& f = w.GetObject().Add<FloatingText>();
    f.riseSpeed = 3;
    f.lifetime = 0.8f;
    f.Show(text);
  };
  if (event == "coin") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kGold, Color::Hex(0xFFF2A0)}, 10, 4);
    words("+" + std::to_string(kCoinPoints), kGold);
    play("Coin");
  } else if (event == "bonus") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kGold, Color::Hex(0x7E57E8)}, 14, 5);
    play("Coin");
  } else if (event == "crash" || event == "bump" || event == "turn") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 1}, {kCone, kKerbWhite, kHump}, 26, 8);
    words(event == "turn" ? "WRONG WAY" : "CRASH!", kKerbRed);
    play("Crash");
  } else if (event == "hump") {
    SparkBurst::Spawn(scene, at + Vec3{0, 0.4f, 0}, {kHump, kInk}, 12, 4);
    play("Hump");
  } else if (event == "powerup") {
    SparkBurst::Spawn(scene, at + Vec3{0, 1, 0}, {kBolt, kKerbWhite}, 24, 7);
    words("TURBO!", kBolt);
    play("PowerUp");
  } else if (event == "finish") {
    SparkBurst::Spawn(scene, at + Vec3{0, 3, 4}, {kKerbWhite, kInk, kGold}, 30, 8);
    words("LAP UP!", kKerbWhite);
    play("Finish");
  } else if (event == "recover") {
    play("Recover");
  } else if (event == "go") {
    play("Go");
  }
}

}  // namespace

void BuildKartRaceScene(Scene& scene) {
  scene.Create("RoadLayers").Add<RoadLayers>();
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({28, -35, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.15f;
  light.ambient = 0.62f;
  light.color = Color::Hex(0xFFE1C2);
  BuildSky(scene);

  MiniGameController& run = BuildRunFrame(
      scene, "KartHud", [](Scene& s) -> TwistGauge& { return FillTwistGauge::Create(*s.Find("UIRoot")); });

  Object& inputHub = scene.Create("InputManager");
  inputHub.Add<InputManager>().enableStandardInput = false;

  // The track lays itself ahead of the kart: the start, then three levels ending in finish gates; the
  // last one repeats.
  Object& trackObject = scene.Create("LevelGenerator");
  auto& generator = trackObject.Add<TrackGenerator>();
  auto piece = [](int i) { return TrackPiece{kBundle, PieceName(i)}; };
  generator.levels = {
      {"Start", {{kBundle, "KartStart"}}, TrackOrder::Fixed, 1},
      {"Level1", {piece(0), piece(1), piece(2), piece(3), piece(4)}, TrackOrder::Fixed, 5},
      {"Level2", {piece(5), piece(2), piece(3), piece(0), piece(1), piece(4)}, TrackOrder::Fixed, 6},
      {"Level3",
       {piece(2), piece(3), piece(0), piece(5), piece(1), piece(3), piece(4)},
       TrackOrder::Fixed,
       0},
  };
  generator.loopLevels = false;
  generator.lookAhead = 420;
  generator.keepBehind = 70;

  KartPlayerController& player = BuildPlayer(scene, run, inputHub);
  Object& kartRoot = player.GetObject();

  // The track is laid ahead of the kart itself; the runner keeps level with it along the track.
  kartRoot.Add<TrackProjector>().isPlayer = true;
  Object& runnerObject = scene.Create("KartRunner");
  auto& runner = runnerObject.Add<KartRunner>();
  runner.follow = true;
  runner.startDistance = 8;
  runner.playerKart = &kartRoot;
  player.kartRunnerScript = &runner;

  // The computer karts and their start markers.
  Object& aiObject = scene.Create("KartAIController");
  auto& ai = aiObject.Add<KartAIController>();
  ai.kartMaterial = kKartColors;
  ai.characterMaterial = kDriverColors;
  ai.startDistance = 60;
  ai.AIKart = [](Scene& s, int i) -> KartAI& { return BuildComputerKart(s, i); };
  for (int i = 0; i < KartAIController::kKarts; ++i) {
    KartAIDummyMovement& m =
        BuildMarker(scene, {KartAIController::kStartX[static_cast<size_t>(i)], 0.17f, 6 - 2.5f * (i % 2)},
                    ai.kartMesh[static_cast<size_t>(i)], ai.kartPlayerHeadMesh[static_cast<size_t>(i)]);
    // Aimed at its kart's waiting place.
    const Vec3 target{KartAIController::kStartX[static_cast<size_t>(i)], 0.17f, ai.startDistance};
    m.GetTransform().SetRotation(math::LookRotation(target - m.GetTransform().Position()));
    ai.kartDummy[static_cast<size_t>(i)] = &m;
  }
  player.kartAIControllerScript = &ai;

  // The chase camera.
  Camera& camera = parts::MainCamera(scene, nullptr, {0, 3, 0}, {0, 0, 0}, 62, 700,
                                     {kSkyTop, kSkyHorizon, kFog, 140, 650});
  camera.GetObject().Add<AudioListener>();
  auto& chase = camera.GetObject().Add<KartCamera>();
  chase.initialDist = 7;
  chase.initialHeight = 2.6f;
  chase.maxVelDist = 1.5f;
  chase.smoothRate = 8;
  chase.Initialize(player.kartScript);

  Object& uiObject = scene.Create("KartUIController");
  auto& ui = uiObject.Add<KartUIController>();
  ui.KartUIControllerScript = &player;
  player.uiScript = &ui;
  BuildLights(camera.GetObject(), ui);

  Object& sceneRoot = scene.Create("CorvaneKart");
  auto& sounds = sceneRoot.Add<GameSounds>();
  sounds.Load(kSoundBundle, {"Coin", "Crash", "Hump", "PowerUp", "Finish", "Recover", "Go", "LightRed",
                             "LightGreen", "KartEngine", "KartHop", "KartLand", "KartBump"});
  auto& binder = sceneRoot.Add<KartSoundBinder>();
  binder.audio = kartRoot.Get<KartAudio>();
  binder.sounds = &sounds;
  auto& controller = sceneRoot.Add<KartGameController>();
  controller.miniGameController = &run;
  controller.kartController = &ui;
  // The start node is the start gantry, once it is laid.
  Handle<KartPlayerController> ph = player.GetHandle<KartPlayerController>();
  TrackEvents::Of(scene).SegmentEntered.Subscribe(ph.Weak().lock(), [ph](TrackSegment& seg) {
    KartPlayerController* p = ph.Get();
    if (!p) return;
    ++p->segmentCount;
    if (!p->startNode.Get())
      if (Object* node = seg.GetObject().FindDescendant("StartNode")) p->startNode = node->GetHandle();
  });
  player.onEvent = [ph](const std::string& e, Vec3 at) {
    if (KartPlayerController* p = ph.Get()) OnEvent(p->GetScene(), e, at);
  };
}

void RegisterKartRaceGame(Engine& engine, GameRegistry& registry) {
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 23;
  entry.enumName = "CorvaneKart";
  entry.title = "CORVANE KART";
  entry.scene = "CorvaneKartScene";
  entry.portrait = true;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildKartRaceScene;
  entry.leadInSeconds = KartGameController::kLeadInSeconds;
  entry.instructions =
      "Wait for the green light, then tilt the board left and right to steer your kart through the bends.\n"
      "Tilt it forward to speed up to 120 and back to brake; take coins and lightning orbs, and keep clear "
      "of "
      "tyre stacks and the other karts.";
  entry.player = [] { return std::make_unique<KartRacePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
