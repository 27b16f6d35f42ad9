/*
 * Builds the skeet range in code and registers it with the engine. RegisterSkeetGame hands over
 * builders by name, for three sceneries, nine clays and the scene; BuildSkeetScene then assembles
 * the camera, light, gun, crosshair, miss row and miss volume and joins their controllers through
 * pointers. Play comes back as named events: the crosshair and the launcher share one relay, which
 * leads to OnEvent, where sounds, shards, tracers and shakes are started. The small components at
 * the top keep the sky, clouds, sails and clay sizes moving without help from the controllers.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/pointer/skeet/skeet.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "ssenvironment/sssounds";
// The view: the shooter's eye above the stand, looking down the range along +z.
constexpr Vec3 kEye{0, 0, -13.5f};
constexpr float kFieldOfView = 34.4f;
// The eye is at y = 0, so the field lies 11 units under it. Scenery pieces add their heights to
// this line and move with it, but kMissFloor is a number of its own and has to stay below it.
constexpr float kGround = -11;
// The miss volume: the ground below the surface, the far sides, the far end and the back.
constexpr float kMissFloor = -12;
// This and the next two are the inner faces of slabs 100 thick, which BuildMissVolume centres 50
// further out. The right side, for example, is centred at x = 310 and begins at 260.
constexpr float kMissSide = 260;
constexpr float kMissFar = 700;
constexpr float kMissBack = -30;

constexpr Color kClay = Color::Hex(0xFF6A1F);
constexpr Color kClayRim = Color::Hex(0x3A1A0C);
// Gold marks the bonus clays, both on the flying disc and in the shards it leaves when hit.
constexpr Color kGold = Color::Hex(0xFFD23A);
constexpr Color kSteel = Color::Hex(0x2B3038);
constexpr Color kWood = Color::Hex(0x7A4422);

/// Sets the camera's sky and the sun for its scenery each time that scenery is shown.
class SkeetSky : public Copyable<SkeetSky> {
 public:
  // The terrain builders fill these in; the values reach the camera and the light only in
  // OnEnable, so a later change shows when the scenery is next enabled.
  Color top, horizon, fog, sun;
  float sunIntensity = 1.1f;
  void OnEnable() override {
    // The camera is found by tag and the light by type at the moment of showing, because a scenery
    // template holds no pointer to either. If one is absent, its half of the work is skipped.
    if (Object* eye = GetScene().FindWithTag(Camera::kMainTag))
      if (auto* camera = eye->Get<Camera>()) {
        camera->skyTop = top;
        camera->skyHorizon = horizon;
        camera->fogColor = fog;
      }
    if (auto* light = GetScene().FindComponent<Light>()) {
      light->color = sun;
      light->intensity = sunIntensity;
    }
  }
  bool WantsSteps() const override { return false; }
};

/// Drifts its object sideways and brings it round again: clouds, tumbleweed.
class Drift : public Copyable<Drift> {
 public:
  float speed = 2;
  // Ends of the path in the parent's space, with from below to. The wrap in Update relies on that
  // order whichever sign speed has.
  float from = -300, to = 300;
  void Update() override {
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    // Passing one end sets the object exactly on the other, and the overshoot is dropped. Landing
    // on from does not trigger the next test, which is strict, so one frame cannot wrap twice. A
    // tumbleweed at speed 6 between -180 and 180 takes 60 s to come round.
    if (p.x > to) p.x = from;
    if (p.x < from) p.x = to;
    t.SetLocalPosition(p);
  }
};

/// Turns its object about its own forward axis: windmill sails, a rolling weed.
class Turn : public Copyable<Turn> {
 public:
  float degreesPerSecond = 40;
  void Update() override {
    Transform& t = GetTransform();
    // The step is multiplied on the right, so it turns about the object's own axis even when the
    // object is already tilted. Scaling by the frame time keeps the rate the same at any frame
    // rate.
    t.SetLocalRotation(t.LocalRotation() *
                       math::FromEuler({0, 0, degreesPerSecond * GetEngine().DeltaTime()}));
  }
};

/// Sizes a clay's look by its distance from the eye, so that a far clay still reads on a phone and a
/// near one does not fill the view. The clay's collider keeps its size.
class ClayLook : public Copyable<ClayLook> {
 public:
  void LateUpdate() override {
    // World distance is used because this sits on the disc, a child of the moving clay. Running in
    // LateUpdate lets the size follow the place the clay has reached in this frame's Update.
    const float distance = glm::distance(GetTransform().Position(), kEye);
    // The scale is 1 at 70 units and about 1.43 at 100, so between the limits the clay keeps the
    // same apparent size. It stops at 0.45 from 31.5 units inwards and at 2.4 from 168 units
    // outwards. Any other scale set on the disc is overwritten here.
    GetTransform().SetLocalScale(Vec3{std::clamp(distance / 70.0f, 0.45f, 2.4f)});
  }
};

Object& Solid(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
              Vec3 euler = {0, 0, 0}, float emission = 0) {
  return parts::Part(parent, name, mesh, local, scale, color, euler, emission, false);
}

/// The ground of a scenery: a wide field with a solid top at the ground line, which the aim's ray
/// stops at.
void Ground(Object& root, Color field, Color near) {
  // The slab is 2 thick and centred 1 below the ground line, which puts its top exactly on it. The
  // unit box collider takes its real size from the object's scale.
  Object& ground = parts::Flat(root, "Ground", "cube", {0, kGround - 1, 300}, {1800, 2, 1800}, field);
  ground.Add<BoxCollider>().size = {1, 1, 1};
  // Lifted a little, because two surfaces at the same height would flicker through each other. The
  // fields and the lake in the sceneries are raised for the same reason.
  parts::Flat(root, "Stand", "cube", {0, kGround + 0.02f, 6}, {60, 0.1f, 40}, near);
}

/// The two houses the far clays fly from: a tall one on the right, a low one on the left.
void Houses(Object& root, Color wall, Color roof) {
  // Both houses stand at the same place in all three sceneries, so a change of scenery does not
  // move the points the clays seem to come from.
  Object& high = parts::Empty(root, "HighHouse", {150, kGround, 104});
  Solid(high, "Wall", "cube", {0, 11, 0}, {16, 22, 14}, wall);
  Solid(high, "Roof", "cone", {0, 25, 0}, {20, 6, 18}, roof);
  // The wall's side is at x = -8 and the window slab reaches from -8.3 to -7.9, so it stands out
  // by 0.3 on the side facing the range. The low house mirrors this with a positive x.
  Solid(high, "Window", "cube", {-8.1f, 19, 0}, {0.4f, 4, 8}, Color::Hex(0x1A1410));
  Object& low = parts::Empty(root, "LowHouse", {-178, kGround, 104});
  Solid(low, "Wall", "cube", {0, 6, 0}, {16, 12, 14}, wall);
  Solid(low, "Roof", "cone", {0, 14, 0}, {20, 5, 18}, roof);
  Solid(low, "Window", "cube", {8.1f, 9, 0}, {0.4f, 4, 8}, Color::Hex(0x1A1410));
}

void Clouds(Object& root, Color color, int count, std::uint32_t salt) {
  // The callers pass different salts, 3, 5 and 7, to tell their cloud layouts apart. Draws follow
  // one another from s, so adding or reordering a Range call rearranges the clouds after it.
  parts::Scatter s(17, salt);
  for (int i = 0; i < count; ++i) {
    Object& cloud = parts::Empty(root, "Cloud", {s.Range(-420, 420), s.Range(90, 170), s.Range(480, 640)});
    const float w = s.Range(40, 80);
    Solid(cloud, "Puff", "sphere", {0, 0, 0}, {w, w * 0.3f, 20}, color, {}, 0.5f);
    Solid(cloud, "Puff", "sphere", {w * 0.3f, w * 0.1f, -2}, {w * 0.6f, w * 0.35f, 18}, color, {}, 0.5f);
    Solid(cloud, "Puff", "sphere", {-w * 0.28f, w * 0.06f, -1}, {w * 0.5f, w * 0.28f, 16}, color, {}, 0.5f);
    auto& drift = cloud.Add<Drift>();
    drift.speed = s.Range(2, 5);
    // The ends lie 40 beyond the widest starting x of 420, so a cloud starts inside its path and
    // is not wrapped on its first frame.
    drift.from = -460;
    drift.to = 460;
  }
}

// Every measure is a share of size, so one number scales the whole mill. The point at is the foot
// of the tower, on the ground.
void Windmill(Object& root, Vec3 at, float size) {
  Object& mill = parts::Empty(root, "Windmill", at);
  Solid(mill, "Tower", "cylinder", {0, size * 0.5f, 0}, {size * 0.32f, size, size * 0.32f},
        Color::Hex(0xF2EBDD));
  Solid(mill, "Cap", "cone", {0, size * 1.08f, 0}, {size * 0.4f, size * 0.2f, size * 0.4f},
        Color::Hex(0x8E3B2E));
  // The hub is moved towards the eye so that the sails turn in front of the tower. The longest
  // piece, the spar, reaches 0.64 of size from a hub at 0.95, so its tip stays 0.31 of size above
  // the foot.
  Object& hub = parts::Empty(mill, "Hub", {0, size * 0.95f, -size * 0.2f});
  Solid(hub, "Boss", "sphere", {0, 0, 0}, Vec3{size * 0.09f}, Color::Hex(0x5A4030));
  for (int i = 0; i < 4; ++i) {
    // The arm carries the quarter turn and its sail and spar are placed along the arm's own y, so
    // the same two offsets serve all four arms.
    Object& arm = parts::Empty(hub, "Arm", {0, 0, 0}, {0, 0, 90.0f * static_cast<float>(i)});
    Solid(arm, "Sail", "cube", {0, size * 0.32f, 0}, {size * 0.12f, size * 0.6f, size * 0.02f},
          Color::Hex(0xEDE3D0));
    Solid(arm, "Spar", "cube", {-size * 0.07f, size * 0.32f, 0}, {size * 0.02f, size * 0.64f, size * 0.03f},
          Color::Hex(0x5A4030));
  }
  // Only the hub gets the Turn, which carries the arms round and leaves tower and cap still. Size
  // 60 gives 54 degrees a second and size 40 gives 46.
  hub.Add<Turn>().degreesPerSecond = 30 + size * 0.4f;
}

void BuildWindmillTerrain(Object& root) {
  auto& sky = root.Add<SkeetSky>();
  sky.top = Color::Hex(0x3C6DB4);
  sky.horizon = Color::Hex(0xF7CF95);
  sky.fog = Color::Hex(0xE9C99A);
  sky.sun = Color::Hex(0xFFE2B8);
  Ground(root, Color::Hex(0x8FA84E), Color::Hex(0x9C8A5C));
  // Rolling farmland in bands, hedges and far hills.
  parts::Scatter s(5, 1);
  // The hills' centres lie 10 below the ground line, so that only the upper part of each sphere
  // shows, as a rounded hill.
  for (int i = 0; i < 7; ++i)
    Solid(root, "Hill", "sphere", {s.Range(-500, 500), kGround - 10, s.Range(520, 640)},
          {s.Range(220, 360), s.Range(50, 90), 80}, i % 2 ? Color::Hex(0x6F9448) : Color::Hex(0x7FA457));
  // Strips 120 wide stand 130 apart, from x = -260 to 260, and the base field shows through the
  // gaps of 10 as lanes between them.
  for (int i = 0; i < 5; ++i)
    parts::Flat(root, "Field", "cube", {-260.0f + 130 * static_cast<float>(i), kGround + 0.05f, 260},
                {120, 0.1f, 200}, i % 2 ? Color::Hex(0xC9B25A) : Color::Hex(0xA7B85A));
  for (int i = 0; i < 14; ++i)
    Solid(root, "Hedge", "sphere",
          {-330.0f + 50 * static_cast<float>(i), kGround + 3, 380 + s.Range(-10, 10)}, {30, 9, 14},
          Color::Hex(0x4E7335));
  Windmill(root, {-95, kGround, 330}, 46);
  Windmill(root, {60, kGround, 420}, 60);
  Windmill(root, {230, kGround, 360}, 40);
  for (int i = 0; i < 6; ++i) {
    // The quarter turn about z lays the cylinder on its side, and its centre is raised by 2.5,
    // half its thickness of 5, so that it rests on the ground.
    Object& bale = Solid(root, "Bale", "cylinder",
                         {-70.0f + 30 * static_cast<float>(i), kGround + 2.5f, 120 + s.Range(0, 40)},
                         {5, 6, 5}, Color::Hex(0xE2C46A), {0, 0, 90});
    (void)bale;
  }
  Houses(root, Color::Hex(0xB7523F), Color::Hex(0x5A2A22));
  Clouds(root, Color::Hex(0xFFF4E6), 8, 3);
}

void BuildDesertTerrain(Object& root) {
  auto& sky = root.Add<SkeetSky>();
  sky.top = Color::Hex(0x2C5EA8);
  sky.horizon = Color::Hex(0xF8D9A6);
  sky.fog = Color::Hex(0xF2CF9C);
  sky.sun = Color::Hex(0xFFE9C9);
  sky.sunIntensity = 1.25f;
  Ground(root, Color::Hex(0xDDA867), Color::Hex(0xC48E55));
  parts::Scatter s(9, 2);
  // Mesas in two rows, red rock with pale caps, and dunes in front of them.
  for (int i = 0; i < 6; ++i) {
    // Steps of 170 with up to 30 of jitter spread the mesas over the whole width; purely random
    // places could leave it bunched or bare.
    const Vec3 at{-420.0f + 170 * static_cast<float>(i) + s.Range(-30, 30), kGround, s.Range(480, 600)};
    const float h = s.Range(40, 80), w = s.Range(70, 130);
    // The centre goes up by half the height to stand the rock on the ground. The cap, 3 thick and
    // centred at h + 1, sinks half a unit into the rock, so no gap opens between them.
    Solid(root, "Mesa", "cylinder", at + Vec3{0, h / 2, 0}, {w, h, w * 0.6f}, Color::Hex(0xB45A35));
    Solid(root, "MesaCap", "cylinder", at + Vec3{0, h + 1, 0}, {w * 1.04f, 3, w * 0.62f},
          Color::Hex(0xD98A55));
  }
  for (int i = 0; i < 8; ++i)
    Solid(root, "Dune", "sphere", {s.Range(-400, 400), kGround - 4, s.Range(200, 380)},
          {s.Range(100, 180), s.Range(14, 26), 60}, Color::Hex(0xE7B77A));
  // Saguaros with their arms.
  for (int i = 0; i < 9; ++i) {
    const float x = -200.0f + 50 * static_cast<float>(i) + s.Range(-10, 10);
    // The height is drawn once and kept, since the trunk and both arms are sized and placed from
    // it.
    const float z = s.Range(70, 220), h = s.Range(10, 18);
    Object& cactus = parts::Empty(root, "Cactus", {x, kGround, z});
    Solid(cactus, "Trunk", "cylinder", {0, h / 2, 0}, {2.2f, h, 2.2f}, Color::Hex(0x3F7F3A));
    Solid(cactus, "ArmL", "cylinder", {-2, h * 0.55f, 0}, {1.5f, h * 0.35f, 1.5f}, Color::Hex(0x3F7F3A));
    Solid(cactus, "ArmR", "cylinder", {2, h * 0.7f, 0}, {1.5f, h * 0.3f, 1.5f}, Color::Hex(0x3F7F3A));
  }
  // This is only a glowing ball in the sky. The scene's light object is also named Sun, but
  // SkeetSky looks for a Light component, not for the name.
  Solid(root, "Sun", "sphere", {-180, 150, 690}, Vec3{70}, Color::Hex(0xFFF0C2), {}, 1);
  // Tumbleweed rolling across the flats.
  for (int i = 0; i < 3; ++i) {
    Object& weed = parts::Empty(root, "Tumbleweed",
                                {s.Range(-150, 150), kGround + 2.2f, 60 + 35 * static_cast<float>(i)});
    // The weed's empty parent drifts while this ball turns, and its centre is 2.2 above the
    // ground, half of 4.4, so it touches the field.
    Object& ball = Solid(weed, "Weed", "sphere", {0, 0, 0}, Vec3{4.4f}, Color::Hex(0x9C7A48));
    // A negative turn about z is the rolling direction for travel towards +x. Rolling at 6 units a
    // second on a radius of 2.2 needs about 156 degrees a second, close to this rate.
    ball.Add<Turn>().degreesPerSecond = -160;
    auto& drift = weed.Add<Drift>();
    drift.speed = 6 + 3 * static_cast<float>(i);
    drift.from = -180;
    drift.to = 180;
  }
  Houses(root, Color::Hex(0xC9A16A), Color::Hex(0x7A4E2C));
  Clouds(root, Color::Hex(0xFFF8EE), 4, 5);
}

void BuildGrassTerrain(Object& root) {
  auto& sky = root.Add<SkeetSky>();
  sky.top = Color::Hex(0x4C86C9);
  sky.horizon = Color::Hex(0xCFE8F2);
  sky.fog = Color::Hex(0xC4DCE6);
  sky.sun = Color::Hex(0xFFF6E8);
  Ground(root, Color::Hex(0x5DA548), Color::Hex(0x6E9A45));
  parts::Scatter s(13, 3);
  // Snowy mountains, a lake and pine woods.
  for (int i = 0; i < 6; ++i) {
    const Vec3 at{-450.0f + 180 * static_cast<float>(i) + s.Range(-40, 40), kGround, s.Range(600, 680)};
    const float h = s.Range(120, 200), w = s.Range(180, 260);
    Solid(root, "Mountain", "cone", at + Vec3{0, h / 2, 0}, {w, h, 120}, Color::Hex(0x6B7E9C));
    // The cap runs from 0.7 to 1.0 of the height and shares the mountain's peak. The rock is 0.3
    // of its base width at 0.7, so 0.32 makes the snow just wide enough to cover it.
    Solid(root, "Snow", "cone", at + Vec3{0, h * 0.85f, -2}, {w * 0.32f, h * 0.3f, 40}, Color::Hex(0xF4F8FF));
  }
  parts::Flat(root, "Lake", "cylinder", {60, kGround + 0.1f, 300}, {260, 0.2f, 90}, Color::Hex(0x3F86C2), {},
              0.15f);
  for (int i = 0; i < 26; ++i) {
    const float x = s.Range(-420, 420), z = s.Range(360, 520), h = s.Range(18, 34);
    Object& pine = parts::Empty(root, "Pine", {x, kGround, z});
    Solid(pine, "Trunk", "cylinder", {0, h * 0.12f, 0}, {1.6f, h * 0.25f, 1.6f}, Color::Hex(0x5A3B22));
    // The crown begins at 0.15 of the height and the trunk ends near 0.245, so the foliage hides
    // the trunk's top.
    Solid(pine, "Crown", "cone", {0, h * 0.55f, 0}, {h * 0.45f, h * 0.8f, h * 0.45f}, Color::Hex(0x2F6B3A));
  }
  for (int i = 0; i < 12; ++i)
    Solid(root, "Bush", "sphere", {s.Range(-180, 180), kGround + 1, s.Range(60, 200)}, {8, 4, 6},
          Color::Hex(0x4C8E3C));
  Houses(root, Color::Hex(0xE8E1D2), Color::Hex(0x3C5A7A));
  Clouds(root, Color::Hex(0xFFFFFF), 10, 7);
}

// One row of the table that BuildClay reads. Rows are matched by index to
// SSSkeetController::Templates(), so both lists have to be changed together.
struct ClayShape {
  // Handed to SSSkeetMovement unchanged. It is not the row's index: row 5 holds 5 but row 6 holds
  // 4, and the two bonus rows repeat the values 1 and 0 of ordinary ones.
  int direction;
  // This also decides whether another clay follows: from SSCrossHairController::kNoLaunchFrom
  // upwards none is launched. Ordinary clays must therefore stay below that limit and bonus clays
  // at or above it.
  int points;
  bool bonus;
  Vec3 euler;  // pitch, yaw: where the clay's own axes point its flight
};
// Each clay's flight is turned so that it crosses the view and lands in the field or leaves past the
// houses, staying within the crosshair's reach for a few seconds at every speed level.
constexpr ClayShape kClays[9] = {
    {0, 20, false, {25, -10, 0}}, {1, 20, false, {25, 20, 0}}, {2, 25, false, {10, 0, 0}},
    {1, 50, true, {15, 5, 0}},    {0, 60, true, {15, -10, 0}}, {5, 10, false, {15, -5, 0}},
    {4, 10, false, {10, 5, 0}},   {6, 15, false, {20, 15, 0}}, {7, 15, false, {20, -15, 0}},
};

void BuildClay(Object& clay, const ClayShape& shape) {
  clay.SetTag(skeet_tags::kTarget);
  clay.GetTransform().SetEuler(shape.euler);
  auto& box = clay.Add<BoxCollider>();
  // The box is about twice as wide as the disc drawn at scale 1, which makes the clay easier to
  // hold in the aim. It sits on the clay itself, outside the part that ClayLook scales.
  box.size = {10, 6, 10};
  box.SetTrigger(true);
  // A kinematic body is moved by the script instead of by gravity, and still lets the trigger box
  // report the slabs of the miss volume.
  clay.Add<Rigidbody>().SetKinematic(true);
  auto& movement = clay.Add<SSSkeetMovement>();
  movement.direction = shape.direction;
  movement.points = shape.points;
  movement.isBonous = shape.bonus;
  // The clay itself, upright to the view, spinning as it flies.
  Object& disc = parts::Empty(clay, "Disc", {0, 0, 0}, {-shape.euler.x - 75, 0, 0});
  // The disc was just given the clay's pitch with its sign reversed, less 75. A clay pitched 25
  // gets -100, and the two add up to -75, so clays of every pitch show the same tilt.
  const Color body = shape.bonus ? kGold : kClay;
  const float glow = shape.bonus ? 0.6f : 0.25f;
  Solid(disc, "Dome", "sphere", {0, 0.3f, 0}, {5, 1.3f, 5}, body, {}, glow);
  Solid(disc, "Rim", "cylinder", {0, 0, 0}, {5.3f, 0.5f, 5.3f},
        shape.bonus ? Color::Hex(0xB8860B) : kClayRim);
  Solid(disc, "Band", "cylinder", {0, 0.7f, 0}, {2.6f, 0.22f, 2.6f},
        shape.bonus ? Color::Hex(0xFFF3B0) : Color::Hex(0xFFB07A), {}, glow);
  // One and a half turns a second. Spin and ClayLook both sit on the disc, so neither disturbs the
  // axes along which the clay flies.
  disc.Add<parts::Spin>().degreesPerSecond = 540;
  disc.Add<ClayLook>();
}

/// The gun: twin barrels of blued steel on a walnut stock, with its tip and a muzzle flash.
Object& BuildGun(Scene& scene, Object*& tip, Object*& flash) {
  Object& gun = scene.Create("Gun");
  gun.GetTransform().SetPosition(SSPlayerController::kLeft);
  // The lengths below are in the gun's own units and shrink by this factor: barrels 3 long come
  // out at 1.86.
  gun.GetTransform().SetLocalScale(Vec3{0.62f});
  Solid(gun, "BarrelL", "cylinder", {-0.07f, 0.05f, 1.5f}, {0.12f, 3, 0.12f}, kSteel, {90, 0, 0});
  Solid(gun, "BarrelR", "cylinder", {0.07f, 0.05f, 1.5f}, {0.12f, 3, 0.12f}, kSteel, {90, 0, 0});
  Solid(gun, "Rib", "cube", {0, 0.13f, 1.5f}, {0.05f, 0.03f, 3}, Color::Hex(0x4A515C));
  Solid(gun, "Bead", "sphere", {0, 0.16f, 2.95f}, Vec3{0.05f}, Color::Hex(0xFFE9A0), {}, 1);
  Solid(gun, "ForeEnd", "cube", {0, -0.07f, 0.9f}, {0.2f, 0.13f, 1.1f}, kWood);
  Solid(gun, "Receiver", "cube", {0, -0.02f, 0}, {0.26f, 0.26f, 0.5f}, Color::Hex(0xA9AEB6));
  Solid(gun, "Stock", "cube", {0, -0.2f, -0.75f}, {0.22f, 0.32f, 1.2f}, kWood, {-12, 0, 0});
  // The barrels end at z = 3, so the tip lies just past them. OnEvent looks it up by the name
  // GunTip to start a tracer, so the name has to stay in step.
  Object& tipObject = parts::Empty(gun, "GunTip", {0, 0.05f, 3.05f});
  Object& flashObject = parts::Empty(tipObject, "MuzzleFlash", {0, 0, 0.15f});
  Solid(flashObject, "Fire", "sphere", {0, 0, 0.2f}, {0.5f, 0.5f, 0.9f}, Color::Hex(0xFFD46A), {}, 1);
  Solid(flashObject, "Core", "sphere", {0, 0, 0.1f}, {0.25f, 0.25f, 0.4f}, Color::Hex(0xFFFFFF), {}, 1);
  flashObject.Add<SSHideEffect>().timeValue = 0.1f;
  // The flash starts hidden; the crosshair's controller receives it as muzzleFlashEffect.
  flashObject.SetActive(false);
  tip = &tipObject;
  flash = &flashObject;
  return gun;
}

/// The crosshair on its plane at z = 0: a cross with a gap, a centre dot and the ring of its hold.
SSCrossHairController& BuildCrossHair(Scene& scene) {
  Object& cross = scene.Create("CrossHair");
  cross.GetTransform().SetPosition({0, 0, 0});
  const Color line = Color::Hex(0xFFFFFF, 0.95f);
  look::Shape(cross, "Up", {0, 0.42f, 0}, {0.06f, 0.3f}, line, 60);
  look::Shape(cross, "Down", {0, -0.42f, 0}, {0.06f, 0.3f}, line, 60);
  look::Shape(cross, "Left", {-0.42f, 0, 0}, {0.3f, 0.06f}, line, 60);
  look::Shape(cross, "Right", {0.42f, 0, 0}, {0.3f, 0.06f}, line, 60);
  look::Shape(cross, "Dot", {0, 0, 0}, {0.08f, 0.08f}, Color::Hex(0xFF4A3A), 61)
      .Get<SpriteRenderer>()
      ->cornerRadius = 0.04f;
  look::Glow(cross, "Shade", {0, 0, 0.01f}, {1.5f, 1.5f}, Color::Hex(0x000000, 0.18f), 58);
  auto& controller = cross.Add<SSCrossHairController>();
  controller.progressImage =
      &FillRing::Create(cross, 0.62f, 24, 0.1f, Color::Hex(0xFF8A3D), Color::Hex(0xFFFFFF, 0.22f), 62);
  // The ring starts empty, as no clay has been held yet.
  controller.progressImage->SetFill(0);
  return controller;
}

/// The row of five clays at the top left that counts the misses, each with a red cross once missed.
void BuildMissRow(Scene& scene, SSCrossHairController& cross) {
  Object& row = scene.Create("MissRow");
  row.GetTransform().SetPosition({-1.5f, 3.6f, 0});
  look::Shape(row, "Plate", {1.5f, 0, 0.02f}, {3.9f, 0.66f}, Color::Hex(0x1A1410, 0.45f), 63)
      .Get<SpriteRenderer>()
      ->cornerRadius = 0.3f;
  for (int i = 0; i < SSCrossHairController::kMissIcons; ++i) {
    // With the row at x = -1.5, the icons' centres land at -1.5, -0.75, 0, 0.75 and 1.5. Icons
    // 0.56 wide leave 0.19 between neighbours.
    const Vec3 at{0.75f * static_cast<float>(i), 0, 0};
    Object& icon = look::Shape(row, "Miss" + std::to_string(i), at, {0.56f, 0.34f}, kClay, 64);
    icon.Get<SpriteRenderer>()->cornerRadius = 0.17f;
    look::Shape(icon, "Band", {0, 0.05f, 0}, {0.3f, 0.08f}, Color::Hex(0xFFB07A), 65)
        .Get<SpriteRenderer>()
        ->cornerRadius = 0.04f;
    Object& x = scene.Create("Cross", &icon);
    look::Shape(x, "A", {0, 0, 0}, {0.62f, 0.09f}, Color::Hex(0xE8322A), 66)
        .GetTransform()
        .SetLocalEuler({0, 0, 40});
    look::Shape(x, "B", {0, 0, 0}, {0.62f, 0.09f}, Color::Hex(0xE8322A), 66)
        .GetTransform()
        .SetLocalEuler({0, 0, -40});
    // The cross is a child of its icon, so it follows when the icon pops, and it stays hidden
    // until the controller shows it for a miss.
    x.SetActive(false);
    cross.skeetImage[static_cast<size_t>(i)] = icon.Get<SpriteRenderer>();
    cross.skeetCross[static_cast<size_t>(i)] = &x;
  }
  // The first colour is the one the icons are built with, the second a faded grey.
  cross.skeetSprite = {kClay, Color::Hex(0x6B6058, 0.75f)};
}

/// The volume past the view: whatever clay reaches it is a miss. Its boxes lie on the layer the aim's
/// ray does not see.
void BuildMissVolume(Scene& scene, SSCrossHairController& cross) {
  Object& root = scene.Create("MissVolume");
  struct Slab {
    Vec3 centre, size;
  };
  // In order: floor, left, right, far end, back and ceiling. The walls reach from y = -100 to 500,
  // where the ceiling begins, and the slabs overlap at the edges, so a clay cannot slip out
  // between two of them.
  const Slab slabs[] = {
      {{0, kMissFloor - 50, 300}, {2000, 100, 2000}}, {{-kMissSide - 50, 200, 300}, {100, 600, 2000}},
      {{kMissSide + 50, 200, 300}, {100, 600, 2000}}, {{0, 200, kMissFar + 50}, {2000, 600, 100}},
      {{0, 200, kMissBack - 50}, {2000, 600, 100}},   {{0, 550, 300}, {2000, 100, 2000}},
  };
  for (const Slab& slab : slabs) {
    Object& o = scene.Create("Miss", &root);
    // Clays are triggers too and the aim's ray finds them, so being a trigger would not hide a
    // slab. The layer does, and the ray can then end in open sky.
    o.SetLayer(skeet_tags::kIgnoreRaycastLayer);
    o.GetTransform().SetPosition(slab.centre);
    auto& box = o.Add<BoxCollider>();
    box.size = slab.size;
    box.SetTrigger(true);
    o.Add<SSSkeetMisController>().crossHairController = &cross;
  }
}

// Turns a named event into sound and effects; an unknown name does nothing. The point at is used
// by the hits and the tracer only.
void OnEvent(Scene& scene, SSCrossHairController& cross, const std::string& event, Vec3 at) {
  auto play = [&](const char* name) { GameSounds::Play(cross, name); };
  if (event == "hit" || event == "bonus hit") {
    const bool bonus = event == "bonus hit";
    SparkStyle shards;
    // The same formula and limits as in ClayLook, so the shards match the size at which the clay
    // was drawn. At 140 units the factor is 2 and the smallest shard measures 1.2 by 0.7.
    const float far = std::clamp(glm::distance(at, kEye) / 70.0f, 0.45f, 2.4f);
    shards.smallest = Vec2{0.6f, 0.35f} * far;
    shards.largest = Vec2{1.5f, 0.8f} * far;
    shards.gravity = 30;
    shards.drag = 0.8f;
    shards.tumble = true;
    shards.corner = 0.2f;
    shards.life = 1.4f;
    SparkBurst::Spawn(scene, at, {bonus ? kGold : kClay, Color::Hex(0xC9471A), Color::Hex(0xFFB07A)},
                      bonus ? 26 : 18, 26, shards);
    GlowFlash::Spawn(scene, at, (bonus ? kGold : Color::Hex(0xFFE0A0)).WithAlpha(0.7f), 4, bonus ? 26 : 16,
                     0.4f, std::string(kSoftDotTexture), 30);
    if (bonus) play("Scenery");
  } else if (event == "tracer") {
    Object* tip = scene.Find("GunTip");
    if (!tip) return;
    Object& tracer = scene.Create("Tracer");
    const Vec3 from = tip->GetTransform().Position();
    tracer.GetTransform().SetPosition(from);
    // The streak is long along z, so the tracer is turned to face its target. The target must
    // differ from the tip, since a zero vector has no direction to normalise.
    tracer.GetTransform().SetRotation(math::LookRotation(glm::normalize(at - from), math::kUp));
    Solid(tracer, "Streak", "sphere", {0, 0, 0}, {0.18f, 0.18f, 2.4f}, Color::Hex(0xFFF0B0), {}, 1);
    tracer.Add<SSBullet>().targetPosition = at;
  } else if (event == "launch") {
    play("Launch");
  } else if (event == "bonus launch") {
    play("BonusLaunch");
  } else if (event == "miss") {
    play("Miss");
    // The count is read as already including this miss: at 3 the icon with index 2 pops. The cap
    // keeps the index inside the row, and a count of zero pops nothing.
    const int missed = std::min(cross.skeetMisCount, SSCrossHairController::kMissIcons);
    if (missed > 0)
      if (SpriteRenderer* icon = cross.skeetImage[static_cast<size_t>(missed - 1)])
        Pop::On(icon->GetObject(), 0.6f, 0.3f);
  } else if (event == "reload") {
    play("Reload");
    if (Object* eye = scene.FindWithTag(Camera::kMainTag))
      if (auto* shake = eye->Get<CameraShake>()) shake->Shake(0.15f, 0.35f);
  } else if (event == "resume") {
    play("Resume");
    // All the icons pop together here, since a reload gives the whole row back.
    for (SpriteRenderer* icon : cross.skeetImage)
      if (icon) Pop::On(icon->GetObject(), 0.3f, 0.25f);
  } else if (event == "scenery") {
    play("Scenery");
  }
}

}  // namespace

void BuildSkeetScene(Scene& scene) {
  Object& eye = scene.Create("Main Camera");
  // The tag is how SkeetSky and the reload shake find this camera.
  eye.SetTag(std::string(Camera::kMainTag));
  eye.GetTransform().SetPosition(kEye);
  auto& camera = eye.Add<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClip = 0.5f;
  camera.farClip = 1400;
  // SkeetSky supplies only colours, so the gradient and the fog have to be switched on here for
  // them to show.
  camera.skyGradient = true;
  camera.fog = true;
  camera.fogStart = 420;
  camera.fogEnd = 900;
  eye.Add<CameraShake>();
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({32, -35, 0});
  auto& light = sun.Add<Light>();
  light.ambient = 0.55f;
  light.castShadows = false;

  MiniGameController& run = BuildRunFrame(scene, "SkeetHud", [](Scene& s) -> TwistGauge& {
    return PointerTwistGauge::Build<SSTwistIndicator>(s, SkeetTwistStyle(), {0, 0.6f, -1}, 0.62f);
  });
  Object& root = scene.Create("SkeetShootingScene");
  root.Add<GameSounds>().Load(kSoundBundle, {"SkeetShootingShoot", "SkeetShootingHit", "Launch",
                                             "BonusLaunch", "Miss", "Reload", "Resume", "Scenery"});
  auto& game = root.Add<SSGameController>();
  game.miniGameController = &run;

  // BuildGun fills both pointers, so it has to run before they are handed to the crosshair.
  Object* tip = nullptr;
  Object* flash = nullptr;
  Object& gun = BuildGun(scene, tip, flash);
  auto& gunController = gun.Add<SSPlayerController>();
  SSCrossHairController& cross = BuildCrossHair(scene);
  cross.miniGameController = &run;
  cross.gunController = &gunController;
  cross.gunTip = tip;
  cross.gunObj = &gun;
  cross.muzzleFlashEffect = flash;
  Object& launcher = scene.Create("Launcher");
  auto& skeets = launcher.Add<SSSkeetController>();
  // An empty object made for the launcher's range field, apart from the sceneries and the gun.
  skeets.range = &scene.Create("Clays");
  cross.skeetController = &skeets;
  BuildMissRow(scene, cross);
  BuildMissVolume(scene, cross);
  Object& popup = scene.Create("PointUI");
  WorldText& points = look::Words(popup, "Points", {0, 0, 0}, "+0", 0.55f, Color::Hex(0xFFE27A), 120);
  points.outline = Color::Hex(0x3A1A0C, 0.9f);
  popup.SetActive(false);
  cross.pointUI = &popup;
  cross.pointsText = &points;
  game.playerController = &cross;
  // The relay keeps a handle instead of a reference, so an event that arrives after the crosshair
  // is gone finds null and is dropped. The scene is also reached through the live controller, not
  // captured.
  Handle<SSCrossHairController> self = cross.GetHandle<SSCrossHairController>();
  auto relay = [self](const std::string& event, Vec3 at) {
    if (auto* c = self.Get()) OnEvent(c->GetScene(), *c, event, at);
  };
  cross.onEvent = relay;
  skeets.onEvent = relay;

  Object& loading = scene.Create("LoadingBg");
  look::Paint(loading, {20, 10}, Color::Hex(0x1E1A14), 200);
  // At z = -11 the panel is 2.5 units in front of the eye, nearer than the crosshair's plane, and
  // its order of 200 is above the popup's 120.
  loading.GetTransform().SetPosition({0, 0, -11});
  game.loadingBg = &loading;
}

void RegisterSkeetGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate("ssenvironment/windmillenv", "WindMillTerrain", BuildWindmillTerrain);
  engine.RegisterTemplate("ssenvironment/desert", "DesertTerrain", BuildDesertTerrain);
  engine.RegisterTemplate("ssenvironment/grassenv", "GrassTerrain", BuildGrassTerrain);
  // The nine clays share one path and differ by template name. The index is captured by value
  // because the builder runs long after the loop variable has gone.
  for (size_t i = 0; i < 9; ++i)
    engine.RegisterTemplate(SSSkeetController::kTargetPath, SSSkeetController::Templates()[i],
                            [i](Object& clay) { BuildClay(clay, kClays[i]); });
  GameEntry entry;
  // The test fixture starts the game by this number, so the two must agree.
  entry.id = 28;
  entry.enumName = "SkeetShooting";
  entry.title = "RIDOD EVUVU";
  entry.scene = "SkeetShootingScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildSkeetScene;
  entry.instructions =
      "Tilt the board to move the crosshair onto a flying clay.\nHold it there until the ring fills to "
      "fire; golden clays score more.\nFive clays missed: twist left and right to reload.";
  entry.player = [] { return std::make_unique<SkeetPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
