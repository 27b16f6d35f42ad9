#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "games/arcade/stacktowers/stack_player.h"
#include "games/arcade/stacktowers/stack_towers.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

constexpr Color kInk = Color::Hex(0x1B1530);

Object& Sprite(Object& parent, std::string name, Vec3 local, Vec2 size, Color tint, int order,
               float radius = 0) {
  Object& child = parent.GetScene().Create(std::move(name), &parent);
  child.GetTransform().SetLocalPosition(local);
  auto& sprite = child.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.tint = tint;
  sprite.sortingOrder = order;
  sprite.cornerRadius = radius;
  return child;
}

/// Drifts a cloud across the sky and wraps it round.
class Drift : public Copyable<Drift> {
 public:
  float speed = 0.3f, span = 9;
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    if (p.x > span) p.x = -span;
    GetTransform().SetLocalPosition(p);
  }
};

/// Keeps a backdrop layer at a fraction of the camera's height: the far city climbs slower than the tower.
class Parallax : public Component {
 public:
  Transform* camera = nullptr;
  float factor = 0.5f;
  Vec3 home{0};
  void LateUpdate() override {
    if (!camera) return;
    const Vec3 c = camera->Position();
    GetTransform().SetPosition({home.x + c.x * factor, home.y + c.y * factor, home.z});
  }
};

/// Blinks a pair of eyes now and then.
class Blink : public Copyable<Blink> {
 public:
  void Update() override {
    t_ += GetEngine().DeltaTime();
    const float cycle = std::fmod(t_ + static_cast<float>(GetObject().Id() % 7) * 0.37f, 3.1f);
    const float s = cycle < 0.12f ? 0.15f : 1.0f;
    const Vec3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({scale.x, std::copysign(s, scale.y == 0 ? 1.0f : scale.y), scale.z});
  }

 private:
  float t_ = 0;
};

struct ShapeDef {
  const char* name;
  std::vector<Vec2> cells;
  int score;
  Color colour;
  bool recolour, mirror;
};

/// A shape of unit blocks around its centre, with a face on its first block: the tower's little tenants.
Object& MakeShape(Object& parent, const ShapeDef& def) {
  Object& shape = parent.GetScene().Create(def.name, &parent);
  shape.SetActive(false);
  Vec2 centre{0};
  for (Vec2 c : def.cells) centre += c;
  centre /= static_cast<float>(def.cells.size());
  auto& body = shape.Add<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetMass(static_cast<float>(def.cells.size()));
  body.SetAngularDrag(0.6f);
  for (Vec2 c : def.cells) {
    const Vec2 at = c - centre;
    Object& block = Sprite(shape, "Block", {at.x, at.y, 0}, {0.9f, 0.9f}, def.colour, 20, 0.16f);
    auto& collider = block.Add<BoxCollider2D>();
    collider.size = {1.0f, 1.0f};
    collider.SetMaterial({0, 0.9f});
    Sprite(block, "Rim", {0, 0, 0.01f}, {1.0f, 1.0f}, Lerp(def.colour, Color(0, 0, 0), 0.35f), 19, 0.2f);
    Sprite(block, "Shine", {-0.12f, 0.2f, -0.01f}, {0.5f, 0.16f},
           Lerp(def.colour, Color(1, 1, 1), 0.45f).WithAlpha(0.9f), 21, 0.08f);
  }
  const Vec2 face = def.cells.front() - centre;
  Object& eyes = shape.GetScene().Create("Eyes", &shape);
  eyes.GetTransform().SetLocalPosition({face.x, face.y + 0.05f, -0.02f});
  eyes.Add<Blink>();
  for (float x : {-0.18f, 0.18f}) {
    Object& eye = Sprite(eyes, "Eye", {x, 0.04f, 0}, {0.2f, 0.24f}, Color::Hex(0xFFFFFF), 22, 0.1f);
    Sprite(eye, "Pupil", {0.02f, -0.02f, -0.01f}, {0.1f, 0.12f}, kInk, 23, 0.05f);
  }
  Sprite(shape, "Smile", {face.x, face.y - 0.22f, -0.02f}, {0.26f, 0.07f}, kInk, 22, 0.035f);
  Sprite(shape, "Cheek", {face.x - 0.3f, face.y - 0.16f, -0.02f}, {0.14f, 0.08f}, Color::Hex(0xFF8FA3, 0.7f),
         22, 0.04f);
  Sprite(shape, "Cheek", {face.x + 0.3f, face.y - 0.16f, -0.02f}, {0.14f, 0.08f}, Color::Hex(0xFF8FA3, 0.7f),
         22, 0.04f);
  auto& controller = shape.Add<StackGameShapeObjectController>();
  controller.ShapeScore = def.score;
  controller.IsColorChangeable = def.recolour;
  controller.IsRotationAllowed = def.mirror;
  return shape;
}

void BuildSpawner(Object& spawner) {
  auto& spawn = spawner.Add<StackGameSpawnController>();
  Object& templates = spawner.GetScene().Create("Templates", &spawner);
  spawn.shapeRoot = &spawner.GetScene().Create("Shapes", &spawner);
  const ShapeDef start[] = {
      {"Crate", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 10, Color::Hex(0xFFB02E), true, false},
      {"Plank", {{0, 0}, {1, 0}, {2, 0}}, 10, Color::Hex(0x3EC3FF), true, false},
      {"Hook", {{0, 1}, {0, 0}, {1, 0}, {2, 0}}, 15, Color::Hex(0xFF5C8A), true, true},
      {"Tee", {{1, 1}, {0, 0}, {1, 0}, {2, 0}}, 15, Color::Hex(0x8C6CFF), true, true},
      {"Step", {{0, 1}, {1, 1}, {1, 0}, {2, 0}}, 15, Color::Hex(0x4ADE80), true, false},
  };
  const ShapeDef hard[] = {
      {"Pillar", {{0, 2}, {0, 1}, {0, 0}}, 20, Color::Hex(0xF97316), false, false},
      {"Cross", {{1, 2}, {1, 1}, {0, 1}, {2, 1}, {1, 0}}, 25, Color::Hex(0xE11D48), false, false},
      {"Cup", {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}, 25, Color::Hex(0x14B8A6), false, true},
      {"Zig", {{0, 2}, {0, 1}, {1, 1}, {1, 0}}, 20, Color::Hex(0xA3E635), false, true},
  };
  for (const ShapeDef& d : start) spawn.ShapesObjectsList.push_back(&MakeShape(templates, d));
  for (const ShapeDef& d : hard) {
    Object& t = MakeShape(templates, d);
    spawn.ShapesObjectsList.push_back(&t);  // held back by the first tower, added one per level
    spawn.HardObjectList.push_back(&t);
  }
  spawn.MaterialList = {Color::Hex(0xFFB02E), Color::Hex(0x3EC3FF), Color::Hex(0xFF5C8A),
                        Color::Hex(0x8C6CFF), Color::Hex(0x4ADE80), Color::Hex(0xFDE047)};
}

/// Pulses a sprite's alpha: a beacon on a mast, a window where someone comes home.
class Twinkle : public Copyable<Twinkle> {
 public:
  float low = 0.15f, high = 1.0f, period = 2.4f, phase = 0, duty = 0.5f;
  void Update() override {
    auto* sprite = GetObject().Get<SpriteRenderer>();
    if (!sprite) return;
    const float cycle = std::fmod(static_cast<float>(GetEngine().Time()) + phase, period) / period;
    sprite->tint.a = cycle < duty ? high : low;
  }
};

/// A row of buildings across the backdrop: windows lit in a few of them, a shaded side and a ledge on
/// each, and masts, beacons and water tanks on the roofs.
void Skyline(Object& layer, float baseY, float minH, float maxH, int order, float seed,
             std::vector<SpriteRenderer*>& tinted, Color windows) {
  float x = -9;
  int i = 0;
  while (x < 9) {
    const float w = 1.2f + std::fabs(std::sin(seed + i * 1.7f)) * 1.4f;
    const float h = minH + std::fabs(std::sin(seed * 2 + i * 2.3f)) * (maxH - minH);
    const float top = baseY + h;
    Object& b =
        Sprite(layer, "Building", {x + w / 2, baseY + h / 2, 0}, {w, h}, Color(1, 1, 1), order, 0.08f);
    tinted.push_back(b.Get<SpriteRenderer>());
    // The side away from the sun in shade, a pale ledge along the roof: the blocks read as solids.
    Sprite(layer, "Shade", {x + w * 0.84f, baseY + h / 2, -0.005f}, {w * 0.32f, h}, Color(0, 0, 0, 0.14f),
           order + 1, 0.06f);
    Sprite(layer, "Ledge", {x + w / 2, top - 0.08f, -0.005f}, {w + 0.12f, 0.16f}, Color(1, 1, 1, 0.22f),
           order + 1, 0.05f);
    for (float wy = baseY + 0.8f; wy < top - 0.5f; wy += 0.9f)
      for (float wx = x + 0.35f; wx < x + w - 0.3f; wx += 0.5f)
        if (std::sin(wx * 7.1f + wy * 3.3f + seed) > 0.35f) {
          Object& window =
              Sprite(layer, "Window", {wx + 0.1f, wy, -0.01f}, {0.2f, 0.3f}, windows, order + 1, 0.03f);
          // Now and then a light goes on or off somewhere in town.
          if (std::sin(wx * 13.7f + wy * 5.9f + seed) > 0.93f) {
            auto& t = window.Add<Twinkle>();
            t.low = 0.1f, t.high = windows.a, t.period = 5.0f + std::fabs(std::sin(wx + wy)) * 6.0f;
            t.phase = wx * 1.3f + wy, t.duty = 0.7f;
          }
        }
    switch (i % 3) {
      case 0: {  // a mast with a red beacon that blinks for the aircraft
        Object& mast = Sprite(layer, "Mast", {x + w * 0.35f, top + 0.6f, 0}, {0.08f, 1.2f}, Color(1, 1, 1),
                              order, 0.02f);
        tinted.push_back(mast.Get<SpriteRenderer>());
        Object& beacon = Sprite(layer, "Beacon", {x + w * 0.35f, top + 1.22f, -0.01f}, {0.2f, 0.2f},
                                Color::Hex(0xFF4D4D), order + 1, 0.1f);
        auto& blink = beacon.Add<Twinkle>();
        blink.period = 1.6f, blink.phase = seed + i * 0.7f, blink.duty = 0.35f;
        break;
      }
      case 1: {  // a water tank on stilts
        Object& tank = Sprite(layer, "Tank", {x + w * 0.62f, top + 0.75f, 0}, {0.6f, 0.55f}, Color(1, 1, 1),
                              order, 0.12f);
        tinted.push_back(tank.Get<SpriteRenderer>());
        Object& roof = Sprite(layer, "TankRoof", {x + w * 0.62f, top + 1.1f, 0}, {0.72f, 0.16f},
                              Color(1, 1, 1), order, 0.08f);
        tinted.push_back(roof.Get<SpriteRenderer>());
        for (float leg : {-0.22f, 0.22f}) {
          Object& stilt = Sprite(layer, "Stilt", {x + w * 0.62f + leg, top + 0.25f, 0}, {0.07f, 0.5f},
                                 Color(1, 1, 1), order);
          tinted.push_back(stilt.Get<SpriteRenderer>());
        }
        break;
      }
      default:  // a stepped crown
        if (w > 1.5f) {
          Object& crown = Sprite(layer, "Crown", {x + w / 2, top + 0.3f, 0}, {w * 0.55f, 0.6f},
                                 Color(1, 1, 1), order, 0.06f);
          tinted.push_back(crown.Get<SpriteRenderer>());
        }
        break;
    }
    x += w + 0.15f;
    ++i;
  }
}

/// A tower crane behind the near roofs, drawn in the near city's colour, its jib's lamp blinking.
void Crane(Object& layer, Vec2 foot, float height, int order, std::vector<SpriteRenderer*>& tinted) {
  auto part = [&](const char* name, Vec2 at, Vec2 size) {
    tinted.push_back(Sprite(layer, name, {at.x, at.y, 0}, size, Color(1, 1, 1), order).Get<SpriteRenderer>());
  };
  part("Mast", {foot.x, foot.y + height / 2}, {0.5f, height});
  part("Jib", {foot.x + 1.6f, foot.y + height + 0.2f}, {6.2f, 0.3f});
  part("Cab", {foot.x + 0.35f, foot.y + height - 0.35f}, {0.8f, 0.7f});
  part("Weight", {foot.x - 1.0f, foot.y + height - 0.05f}, {0.9f, 0.6f});
  part("Peak", {foot.x, foot.y + height + 0.85f}, {0.2f, 1.3f});
  part("Cable", {foot.x + 3.6f, foot.y + height - 1.0f}, {0.05f, 2.4f});
  part("Hook", {foot.x + 3.6f, foot.y + height - 2.25f}, {0.35f, 0.2f});
  // Lattice gaps let the sky through the mast.
  for (float y = foot.y + 0.5f; y < foot.y + height - 0.6f; y += 0.7f)
    Sprite(layer, "Gap", {foot.x, y, -0.01f}, {0.28f, 0.38f}, Color(1, 1, 1, 0.25f), order + 1, 0.04f);
  Object& lamp = Sprite(layer, "Lamp", {foot.x + 4.6f, foot.y + height + 0.45f, -0.01f}, {0.22f, 0.22f},
                        Color::Hex(0xFF4D4D), order + 1, 0.11f);
  auto& blink = lamp.Add<Twinkle>();
  blink.period = 1.3f, blink.duty = 0.3f;
}

/// A flock of small birds, each flapping on its own beat, drifting across the sky.
void Flock(Object& parent, Vec3 at, float speed, int birds, int order) {
  Object& flock = parent.GetScene().Create("Flock", &parent);
  flock.GetTransform().SetLocalPosition(at);
  auto& drift = flock.Add<Drift>();
  drift.speed = speed;
  drift.span = 10;
  for (int b = 0; b < birds; ++b) {
    Object& bird = parent.GetScene().Create("Bird", &flock);
    bird.GetTransform().SetLocalPosition({-0.7f * b, 0.35f * (b % 2) - 0.25f * b, 0});
    for (float side : {-1.0f, 1.0f}) {
      Object& hinge = parent.GetScene().Create("Wing", &bird);
      Sprite(hinge, "Feathers", {side * 0.17f, 0, 0}, {0.36f, 0.07f}, kInk.WithAlpha(0.55f), order, 0.035f);
      auto& flap = hinge.Add<parts::Sway>();
      flap.degrees = 28 * side;
      flap.speed = 9.0f + b;
      flap.phase = b * 1.1f;
    }
  }
}

/// A hot-air balloon that drifts slowly across the town and rises and sinks a little as it goes.
void Balloon(Object& parent, Vec3 at, int order) {
  Object& balloon = parent.GetScene().Create("Balloon", &parent);
  balloon.GetTransform().SetLocalPosition(at);
  auto& drift = balloon.Add<Drift>();
  drift.speed = 0.12f;
  drift.span = 10;
  Object& body = parent.GetScene().Create("Body", &balloon);
  auto& bob = body.Add<Bob>();
  bob.amplitude = 0.35f, bob.speed = 0.6f;
  Sprite(body, "Envelope", {0, 0, 0}, {1.9f, 2.2f}, Color::Hex(0xFF6B6B), order, 0.95f);
  Sprite(body, "Stripe", {0, 0, -0.01f}, {0.6f, 2.16f}, Color::Hex(0xFFD166), order + 1, 0.3f);
  Sprite(body, "Band", {0, -0.45f, -0.01f}, {1.7f, 0.2f}, Color::Hex(0xFFF1E6), order + 1, 0.1f);
  Sprite(body, "Sheen", {-0.45f, 0.45f, -0.02f}, {0.35f, 0.7f}, Color(1, 1, 1, 0.35f), order + 1, 0.17f);
  Sprite(body, "Skirt", {0, -1.1f, 0}, {0.7f, 0.35f}, Color::Hex(0xC2410C), order, 0.08f);
  for (float x : {-0.25f, 0.25f})
    Sprite(body, "Rope", {x, -1.5f, 0}, {0.04f, 0.55f}, kInk.WithAlpha(0.7f), order);
  Sprite(body, "Basket", {0, -1.85f, 0}, {0.55f, 0.38f}, Color::Hex(0x92400E), order, 0.06f);
}

Object& BuildGauge(Scene& scene, Object& camera) {
  Object& root =
      Sprite(camera, "StackTwistGauge", {0, 3.5f, 10}, {9.6f, 9.4f}, Color::Hex(0x0E1024, 0.8f), 150, 0.8f);
  auto& gauge = root.Add<StackTwisterController>();
  // The wrecking ball hangs from a crane boom and swings with the board.
  Object& frame = scene.Create("Frame", &root);
  Sprite(frame, "Boom", {0, 3.6f, -0.01f}, {7.6f, 0.35f}, Color::Hex(0xFACC15), 151, 0.08f);
  for (float x = -3.4f; x < 3.6f; x += 0.7f)
    Sprite(frame, "Truss", {x, 3.6f, -0.02f}, {0.08f, 0.3f}, Color::Hex(0x854D0E), 152);
  Object& pivot = scene.Create("WreckingBall", &root);
  pivot.GetTransform().SetLocalPosition({0, 3.45f, -0.03f});
  Sprite(pivot, "Chain", {0, -2.0f, 0}, {0.12f, 4.0f}, Color::Hex(0x9CA3AF), 153);
  Object& ball = Sprite(pivot, "Ball", {0, -4.4f, -0.01f}, {1.7f, 1.7f}, Color::Hex(0x374151), 154, 0.85f);
  Sprite(ball, "Shine", {-0.35f, 0.35f, -0.01f}, {0.45f, 0.3f}, Color(1, 1, 1, 0.35f), 155, 0.15f);
  for (float x : {-3.8f, 3.8f})
    Sprite(frame, "Target", {x, -1.5f, -0.01f}, {0.9f, 0.9f}, Color::Hex(0xFACC15, 0.5f), 151, 0.45f);
  Object& text = look::Words(root, "TextDisplay", {0, -3.6f, -0.03f}, "TWIST LEFT AND RIGHT", 0.5f,
                             Color::Hex(0xFDE68A), 156)
                     .GetObject();
  gauge.WreckingBall = &pivot;
  gauge.TextDisplay = &text;
  pivot.SetActive(false);
  text.SetActive(false);
  frame.SetActive(false);
  root.Get<SpriteRenderer>()->tint.a = 0;  // the panel shows with the prompt
  return root;
}

/// Fades the gauge's panel in while the prompt is open.
class GaugePanel : public Component {
 public:
  StackTwisterController* gauge = nullptr;
  void Update() override {
    const bool open = gauge && gauge->IsShowing();
    if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = open ? 0.82f : 0.0f;
    if (Object* frame = GetObject().FindChild("Frame")) frame->SetActive(open);
  }
};

}  // namespace

void BuildStackTowersScene(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = 13.7f;
  camera.skyGradient = true;
  auto& cameraMove = cameraObject.Add<CameraMovementController>();

  // Backdrop with depth: the sky on the camera, a far skyline and a near one climbing at their own rates,
  // and clouds drifting between them.
  Object& world = scene.Create("StackScene");
  auto& background = world.Add<StackBackgroundController>();
  background.bgImage = &camera;
  background.BgImages = {
      {Color::Hex(0x3B82F6), Color::Hex(0xBAE6FD), Color::Hex(0xA5C8F2), Color::Hex(0x4778D6)},  // morning
      {Color::Hex(0x7C3AED), Color::Hex(0xFDBA74), Color::Hex(0xC084FC), Color::Hex(0x9333EA)},  // dusk
      {Color::Hex(0x0B1026), Color::Hex(0x312E81), Color::Hex(0x3730A3), Color::Hex(0x1E1B4B)},  // night
      {Color::Hex(0x0F766E), Color::Hex(0xA7F3D0), Color::Hex(0x5EEAD4), Color::Hex(0x14B8A6)},  // mint
  };
  const struct {
    float factor, base, minH, maxH, seed;
    int order;
    bool near;
  } layers[] = {{0.85f, -12, 5, 13, 1.3f, -60, false}, {0.55f, -13.5f, 2.5f, 7, 4.1f, -50, true}};
  for (const auto& l : layers) {
    Object& layer = scene.Create(l.near ? "NearCity" : "FarCity", &world);
    auto& parallax = layer.Add<Parallax>();
    parallax.camera = &cameraObject.GetTransform();
    parallax.factor = l.factor;
    parallax.home = {0, 0, 6};
    Skyline(layer, l.base, l.minH, l.maxH, l.order, l.seed,
            l.near ? background.nearLayer : background.farLayer,
            l.near ? Color::Hex(0xFDE68A, 0.85f) : Color::Hex(0xFFFFFF, 0.35f));
  }
  // A low sun (a moon by night) far behind the town, with a halo: it climbs with the camera, barely.
  Object& sky = scene.Create("SkyLights", &world);
  auto& skyParallax = sky.Add<Parallax>();
  skyParallax.camera = &cameraObject.GetTransform();
  skyParallax.factor = 0.96f;
  skyParallax.home = {0, 0, 7};
  Object& sun = Sprite(sky, "Sun", {3.4f, 5.5f, 0}, {2.6f, 2.6f}, Color::Hex(0xFFF3C4), -69, 1.3f);
  Sprite(sun, "Halo", {0, 0, 0.01f}, {4.6f, 4.6f}, Color::Hex(0xFFF3C4, 0.22f), -70, 2.3f);
  Sprite(sun, "Glow", {0, 0, 0.02f}, {7.0f, 7.0f}, Color::Hex(0xFFF3C4, 0.1f), -70, 3.5f);
  if (Object* near = world.FindChild("NearCity")) {
    Crane(*near, {-4.2f, -9.0f}, 8.5f, -50, background.nearLayer);
    // A park along the street in front of the town: round trees on trunks, swaying a little.
    for (int i = 0; i < 9; ++i) {
      const float x = -8.4f + i * 2.1f + 0.4f * std::sin(i * 2.7f);
      const float s = 0.9f + 0.3f * std::fabs(std::sin(i * 1.9f));
      Object& tree = scene.Create("Tree", near);
      tree.GetTransform().SetLocalPosition({x, -13.6f, -0.02f});
      Sprite(tree, "Trunk", {0, 0.45f * s, 0}, {0.18f, 0.9f * s}, Color::Hex(0x5B3A1E), -49, 0.05f);
      Object& crown = Sprite(tree, "Leaves", {0, 1.2f * s, -0.01f}, {1.3f * s, 1.2f * s},
                             Color::Hex(0x2F9E5B), -49, 0.6f * s);
      Sprite(crown, "Light", {-0.2f * s, 0.2f * s, -0.01f}, {0.6f * s, 0.45f * s}, Color::Hex(0x5CCB7E), -49,
             0.22f * s);
      auto& sway = tree.Add<parts::Sway>();
      sway.degrees = 2.5f, sway.speed = 1.1f, sway.phase = i * 0.8f;
    }
    Sprite(*near, "Street", {0, -13.55f, -0.03f}, {20, 0.5f}, Color::Hex(0x334155), -49);
  }
  Object& clouds = scene.Create("Clouds", &world);
  auto& cloudParallax = clouds.Add<Parallax>();
  cloudParallax.camera = &cameraObject.GetTransform();
  cloudParallax.factor = 0.7f;
  cloudParallax.home = {0, 0, 5};
  for (int i = 0; i < 6; ++i) {
    Object& cloud = Sprite(clouds, "Cloud", {-8.0f + i * 3.1f, -4.0f + i * 3.3f, 0}, {3.2f, 0.9f},
                           Color(1, 1, 1, 0.55f), -40, 0.45f);
    Sprite(cloud, "Puff", {-0.4f, 0.35f, 0}, {1.6f, 0.9f}, Color(1, 1, 1, 0.55f), -40, 0.45f);
    auto& drift = cloud.Add<Drift>();
    drift.speed = 0.15f + 0.07f * static_cast<float>(i % 3);
  }
  Flock(clouds, {-6, 4.5f, -0.1f}, 0.55f, 3, -40);
  Flock(clouds, {5, 10.5f, -0.1f}, 0.4f, 2, -40);
  // Low enough to drift under the HUD's band: red on red, it would hide the hearts as it passed them.
  Balloon(clouds, {-3.5f, 6.8f, -0.05f}, -40);
  background.Show(0);
  world.Add<ScoreAnimatorController>();

  // The base holder: a stone plinth on a girder, just above the bottom of the screen.
  Object& holderObject = scene.Create("Holder");
  auto& holder = holderObject.Add<StackGameHolderController>();
  Object& base =
      Sprite(holderObject, "CollectableBase", {0, 0, 0}, {5.2f, 0.8f}, Color::Hex(0x64748B), 10, 0.12f);
  // A body moved only by its holder: it carries the tower's foot wherever the holder goes.
  base.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  base.Add<BoxCollider2D>().size = {5.2f, 0.8f};
  base.Get<BoxCollider2D>()->SetMaterial({0, 0.9f});
  Sprite(base, "Top", {0, 0.3f, -0.01f}, {5.0f, 0.15f}, Color::Hex(0x94A3B8), 11, 0.06f);
  for (float x = -2.2f; x <= 2.21f; x += 1.1f)
    Sprite(base, "Rivet", {x, -0.1f, -0.01f}, {0.16f, 0.16f}, Color::Hex(0x334155), 11, 0.08f);
  Sprite(holderObject, "Girder", {0, -1.3f, 0.01f}, {1.2f, 2.0f}, Color::Hex(0x475569), 9, 0.05f);
  holder.CollectableBase = &base;
  base.SetActive(false);  // shown when the first tower begins

  Object& ui = scene.Create("UIRoot");
  Object& hudObject = scene.Create("StackTowersHud", &ui);
  auto& hud = hudObject.Add<MiniGameHudController>();
  // The hearts and the NEXT box are the HUD's, in its band: no shape ever passes over them.
  auto& extras = hudObject.Add<StackHudExtras>();
  extras.AddTo(hud);
  auto& lives = world.Add<LifeCountController>();
  lives.LifeImage = extras.Hearts;
  Object& runObject = scene.Create("MiniGameController");
  auto& run = runObject.Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  Object& gaugeObject = BuildGauge(scene, cameraObject);
  auto& gauge = *gaugeObject.Get<StackTwisterController>();
  gauge.gameController = &run;
  gaugeObject.Add<GaugePanel>().gauge = &gauge;
  run.TwistIndicatorController = &gauge;

  Object& cover = Sprite(cameraObject, "LoadingBG", {0, 0, 10}, {40, 60}, Color::Hex(0x0E1024), 300);
  look::Words(cover, "Text", {0, 0, 0}, "LOADING", 0.8f, Color(1, 1, 1), 301);

  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& game = world.Add<StackGameController>();
  game.CameraMovementController = &cameraMove;
  game.StackGameHolderController = &holder;
  game.MiniGameController = &run;
  game.BackgroundController = &background;
  // The tuning panel: hidden by default, since the falling speed changes the odds of scoring.
  Object& tuning = scene.Create("TuningPanel", &cameraObject);
  tuning.GetTransform().SetLocalPosition({0, -10, 10});
  Object& sliderVal =
      look::Words(tuning, "SliderVal", {0, 0, 0}, "4.0", 0.5f, Color(1, 1, 1), 100).GetObject();
  tuning.SetActive(false);
  game.SliderVal = &sliderVal;
  Object& root = scene.Create("TowerStackScene");
  auto& controller = root.Add<StackGameSceneController>();
  controller.GameController = &game;
  controller.LoadingBG = &cover;
}

void RegisterStackTowersGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(StackGameSceneController::ASSET_FOLDER_PATH,
                          StackGameSceneController::environmentNames, BuildSpawner);
  GameEntry entry;
  entry.id = 40;
  entry.enumName = "TowerStack";
  entry.title = "DOVIV ADIREVE";
  entry.scene = "TowerStackScene";
  entry.portrait = true;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildStackTowersScene;
  entry.instructions =
      "Tilt the board to carry the falling shape over the tower.\nLet it land squarely: every shape that "
      "rests on the tower scores.";
  entry.player = [] { return std::make_unique<StackTowersPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
