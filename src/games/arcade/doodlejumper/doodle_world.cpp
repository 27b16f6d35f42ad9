#include "games/arcade/doodlejumper/doodle_world.h"

#include "engine/animation/curve.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace corvane {
namespace doodle_world {
namespace {

constexpr const char* kArt = "spaceminer/spaceminersounds:";
// Templates are drawn at this size over the view's aspect, which the pool applies to every instance.
constexpr float kPlatformScale = 1.6f;
constexpr float kViewHeight = DoodleView::kOrthographicSize * 2;

constexpr Color kLampLight = Color::Hex(0xFFD98A);
constexpr Color kWood = Color::Hex(0xC07A44);
constexpr Color kWoodDark = Color::Hex(0x6E4024);
constexpr Color kSpark = Color::Hex(0xFFE66D);
constexpr Color kEmber = Color::Hex(0xFF8A3D);
constexpr Color kStone = Color::Hex(0xE3D3CC);
constexpr Color kStoneDark = Color::Hex(0x8A7574);
constexpr Color kDiamond = Color::Hex(0x6FE4FF);
constexpr Color kJacket = Color::Hex(0x1C9A92);
constexpr Color kReflector = Color::Hex(0xD9EE4C);
constexpr Color kGlove = Color::Hex(0xE59A3C);
constexpr Color kTrousers = Color::Hex(0x7D6E62);
constexpr Color kBoot = Color::Hex(0x3B2A20);

/// The full name of one of the shaft's pictures.
std::string ArtName(const char* picture) {
  std::string name(kArt);
  name.append(picture);
  return name;
}

/// A sprite of one of the shaft's pictures on a new child object.
SpriteRenderer& Picture(Object& parent, const char* name, const char* picture, Vec3 local, Vec2 size,
                        int order, Color tint = Color(1, 1, 1)) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  SpriteRenderer& s = look::Paint(o, size, tint, order);
  s.texture = ArtName(picture);
  return s;
}

/// A platform's trigger: a thin box along its top, so the jumper meets it with its feet.
Collider& NodeTrigger(Object& o, Vec2 size) {
  auto& box = o.Add<BoxCollider2D>();
  box.size = size;
  box.SetTrigger(true);
  auto& body = o.Add<Rigidbody2D>();
  body.SetKinematic(true);
  return box;
}

/// A lamp-lit glow that swells and fades once.
void Flash(Scene& scene, Vec3 at, Color color, float from, float to, float seconds) {
  GlowFlash::Spawn(scene, at, color, from, to, seconds, ArtName("glow"), 30);
}

/// A platform object with its art on a child of its own, which can dip without moving the trigger.
Object& LedgeRoot(Scene& scene, const char* name, Object*& art) {
  Object& o = scene.Create(name);
  o.SetTag(doodle_tags::kNode);
  art = &scene.Create("Art", &o);
  o.Add<DoodleLedgeLook>().art = art;
  return o;
}

}  // namespace

/// A one-off burst of particles that removes itself.
void Burst(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float gravity,
           const char* texture, float size) {
  Object& o = scene.Create("Burst");
  o.GetTransform().SetPosition(at);
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.looping = false;
  emitter.playOnAwake = false;
  emitter.rateOverTime = 0;
  emitter.startLifetime = {0.35f, 0.75f};
  emitter.startSpeed = {speed * 0.4f, speed};
  emitter.startSize = {size * 0.4f, size};
  emitter.startRotation = {0, 360};
  emitter.angularVelocity = {-200, 200};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.gravityModifier = gravity;
  emitter.drag = 1.2f;
  emitter.space = SimulationSpace::World;
  emitter.shape = EmitterShape::Sphere;
  emitter.radius = 0.15f;
  emitter.maxParticles = 48;
  emitter.sortingOrder = 30;
  emitter.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  if (texture) emitter.texture = ArtName(texture);
  emitter.Emit(count);
  struct Expire : Component {
    void Start() override {
      Invoke("expire", 1, [this] { GetObject().Destroy(); });
    }
    bool WantsSteps() const override { return false; }
  };
  o.Add<Expire>();
}

const std::vector<Stratum>& Strata() {
  // Warm earth at the bottom, then a gallery of green copper ore, then rose quartz, then again.
  static const std::vector<Stratum> strata = {
      {Color::Hex(0x4A2A1A), Color::Hex(0x1E100A), Color::Hex(0xC27A4E), Color::Hex(0xFFB347)},
      {Color::Hex(0x1F4A38), Color::Hex(0x0A1C15), Color::Hex(0x5FA57E), Color::Hex(0x7DFFC4)},
      {Color::Hex(0x4E2140), Color::Hex(0x1C0A17), Color::Hex(0xB0628A), Color::Hex(0xFF8ED2)},
  };
  return strata;
}

Stratum StratumAt(float height) {
  const auto& strata = Strata();
  const int count = static_cast<int>(strata.size());
  const float band = std::max(0.0f, height) / kStratumHeight;
  const int index = static_cast<int>(band);
  // The top of each band turns into the next one within about a screen, so the mixed colours pass quickly.
  const float t = math::Clamp01((band - static_cast<float>(index) - 0.84f) / 0.16f);
  const Stratum& a = strata[static_cast<size_t>(index % count)];
  const Stratum& b = strata[static_cast<size_t>((index + 1) % count)];
  const float s = t * t * (3 - 2 * t);
  return {Lerp(a.skyTop, b.skyTop, s), Lerp(a.skyLow, b.skyLow, s), Lerp(a.rock, b.rock, s),
          Lerp(a.crystal, b.crystal, s)};
}

// ---- Ledges and diamonds ----------------------------------------------------------------------------------

DoodleNodes& MakeLedge(Scene& scene) {
  Object* art = nullptr;
  Object& o = LedgeRoot(scene, "Ledge", art);
  Picture(*art, "Plank", "plank", {0, -0.06f, 0}, {2.3f, 0.65f}, 1);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &NodeTrigger(o, {2.2f, 0.5f});
  return node;
}

DoodleNodes& MakeCart(Scene& scene) {
  Object* art = nullptr;
  Object& o = LedgeRoot(scene, "Cart", art);
  // A cart of ore that rolls from wall to wall; its lamp swings a warm light ahead of it.
  Picture(*art, "Headlight", "glow", {0, -0.05f, 0}, {2.8f, 1.5f}, 0, kLampLight.WithAlpha(0.3f));
  Picture(*art, "Tub", "cart", {0, -0.16f, 0}, {2.2f, 0.96f}, 1);
  auto& look = *o.Get<DoodleLedgeLook>();
  for (float x : {-0.57f, 0.57f})
    look.wheels.push_back(
        &Picture(*art, "Wheel", "wheel", {x, -0.45f, -0.01f}, Vec2{2 * DoodleLedgeLook::kWheelRadius}, 2)
             .GetObject());
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &NodeTrigger(o, {2.0f, 0.45f});
  return node;
}

DoodleNodes& MakeCrumble(Scene& scene) {
  Object& o = scene.Create("Crumble");
  o.SetTag(doodle_tags::kNode);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  // Three cracked chunks of pale stone; each falls on its own body (no collider) when it breaks.
  const float xs[] = {-0.72f, 0.0f, 0.72f};
  for (int i = 0; i < 3; ++i) {
    Object& piece = scene.Create("Chunk", &o);
    SpriteRenderer& chunk = Picture(piece, "Stone", "slab", {xs[i], 0, 0}, {0.78f, 0.58f}, 1,
                                    i == 1 ? Color(0.93f, 0.9f, 0.9f) : Color(1, 1, 1));
    chunk.flipX = i == 1;
    chunk.GetObject().GetTransform().SetLocalEuler({0, 0, static_cast<float>(i - 1) * -4.0f});
    auto& body = piece.Add<Rigidbody2D>();
    body.SetKinematic(true);
    node.Pieces.push_back(&body);
  }
  node.Collider2D = &NodeTrigger(o, {2.1f, 0.45f});
  return node;
}

DoodleNodes& MakeDiamond(Scene& scene) {
  Object& o = scene.Create("Diamond");
  o.SetTag(doodle_tags::kCollectable);
  auto& look = o.Add<DoodleGemLook>();
  look.glow = &Picture(o, "Glow", "glow", {0, 0, 0.01f}, {1.7f, 1.7f}, 1, kDiamond.WithAlpha(0.5f));
  Object& gem = scene.Create("Gem", &o);
  Picture(gem, "Stone", "gem", {0, 0, 0}, {0.82f, 0.82f}, 2);
  look.gem = &gem;
  for (Vec3 at : {Vec3{0.3f, 0.28f, -0.01f}, Vec3{-0.26f, -0.05f, -0.01f}})
    look.glints.push_back(&Picture(gem, "Glint", "sparkle", at, {0.34f, 0.34f}, 3).GetObject());
  auto& box = o.Add<CircleCollider2D>();
  box.radius = 0.5f;
  box.SetTrigger(true);
  o.Add<Rigidbody2D>().SetKinematic(true);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &box;
  return node;
}

// ---- The shaft --------------------------------------------------------------------------------------------

void BuildShaft(Scene& scene, Object& cameraObject) {
  auto& strata = cameraObject.Add<DoodleStrata>();
  strata.camera = cameraObject.Get<Camera>();
  if (strata.camera) strata.camera->skyGradient = true;
  using Layer = DoodleStrata::Layer;
  // Nearest last: each later layer moves more of the climb and is drawn over the ones before.
  SpriteRenderer& far = Picture(cameraObject, "FarCavern", "cave_far", {0, 0, 40}, {9, kViewHeight + 1}, -40);
  strata.layers.push_back({&far, 0.12f, 2, 0, 0, Layer::Paint::Rock, 0.55f, 1});
  SpriteRenderer& props = Picture(cameraObject, "Props", "timbers", {0, 0, 35}, {9, kViewHeight + 1}, -30,
                                  Color(0.8f, 0.74f, 0.7f));
  strata.layers.push_back({&props, 0.4f, 2, 0, 0, Layer::Paint::Fixed, 1, 0.9f});
  for (int side : {-1, 1}) {
    // The wall picture's solid rock is its grey (0xA8) under the stratum's tint.
    auto& rock =
        look::Paint(scene.Create("Rock", &cameraObject), {0.1f, kViewHeight + 1}, Color(1, 1, 1), -20);
    rock.GetObject().GetTransform().SetLocalPosition({0, 0, 30});
    strata.layers.push_back({&rock, 0, 1, side, 0, Layer::Paint::Rock, 0.66f, 1, true});
    SpriteRenderer& wall = Picture(cameraObject, "Wall", "wall", {0, 0, 30}, {1.5f, kViewHeight + 1}, -20);
    wall.flipX = side > 0;
    // The right wall runs a little over a third of a repeat ahead, so the two sides never mirror.
    wall.uvOffset.y = side > 0 ? 0.37f : 0;
    strata.layers.push_back({&wall, 0.75f, 6.4f, side, 1.5f, Layer::Paint::Rock, 1, 1});
    SpriteRenderer& gems =
        Picture(cameraObject, "WallCrystals", "crystals", {0, 0, 29}, {1.5f, kViewHeight + 1}, -19);
    gems.flipX = side > 0;
    gems.uvOffset.y = wall.uvOffset.y;
    strata.layers.push_back({&gems, 0.75f, 6.4f, side, 1.5f, Layer::Paint::Crystal, 1, 0.85f});
  }
  // Dust hanging in the lamplight, drifting slowly on the spot.
  for (int i = 0; i < 16; ++i) {
    Object& mote = scene.Create("Dust", &cameraObject);
    const float k = static_cast<float>(i);
    mote.GetTransform().SetLocalPosition(
        {std::fmod(k * 2.37f, 8.4f) - 4.2f, std::fmod(k * 3.91f, 15.0f) - 7.5f, 25});
    const float s = 0.06f + 0.04f * std::fmod(k * 0.618f, 1.0f);
    strata.motes.push_back(&look::Paint(mote, {s, s}, Color(1, 0.93f, 0.8f, 0.5f), -10, s / 2));
  }

  // The twist stage's winch: a dimming veil, a rope and its hook, all out of sight until a fall.
  auto& rescue = cameraObject.Add<DoodleRescueLook>();
  rescue.camera = &cameraObject;
  Object& veil = scene.Create("Veil", &cameraObject);
  veil.GetTransform().SetLocalPosition({0, 0, 12});
  rescue.dim = &look::Paint(veil, {30, kViewHeight + 2}, Color(0.05f, 0.02f, 0.02f, 0), 12);
  Object& hook = scene.Create("Hook", &cameraObject);
  hook.GetTransform().SetLocalPosition({0, rescue.top + 2, 10});
  Picture(hook, "Claw", "hook", {0, -0.5f, 0}, {0.75f, 1.0f}, 15);
  Picture(hook, "Light", "glow", {0, -0.7f, 0.01f}, {2.2f, 2.2f}, 14, kLampLight.WithAlpha(0.35f));
  Object& rope = scene.Create("Rope", &hook);
  rope.GetTransform().SetLocalPosition({0, 0, 0});
  rescue.rope = &look::Paint(rope, {0.08f, 0.01f}, Color::Hex(0xC9A56E), 14);
  rescue.rope->pivot = {0.5f, 0};
  rescue.hook = &hook;
}

void BuildMiner(Scene& scene, DoodlePlayerController& player) {
  Object& root = player.GetObject();
  auto& look = root.Add<DoodleMinerLook>();
  look.player = &player;
  // The figure stands on its feet at the bottom of the jumper's circle, so it squashes onto them.
  Object& figure = scene.Create("Figure", &root);
  figure.GetTransform().SetLocalPosition({0, -0.5f, 0});
  figure.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
  look.figure = &figure;
  Object& lamp = scene.Create("LampBeam", &figure);
  lamp.GetTransform().SetLocalPosition({0, 1.36f, 0.02f});
  SpriteRenderer& beam =
      Picture(lamp, "Beam", "beam", {0, 0, 0}, {1.4f, 2.6f}, 3, kLampLight.WithAlpha(0.4f));
  beam.pivot = {0.5f, 0};
  for (int side : {-1, 1}) {
    const float x = static_cast<float>(side);
    // Big work boots with a dark sole, under trousers of worn grey-brown canvas.
    Object& boot = look::Shape(figure, "Boot", {x * 0.18f, 0.07f, 0}, {0.32f, 0.18f}, kBoot, 5, 0.08f);
    look::Shape(boot, "Sole", {0, -0.07f, -0.005f}, {0.34f, 0.05f}, Color::Hex(0x1E1510), 5, 0.025f);
    look::Shape(figure, "Leg", {x * 0.15f, 0.19f, 0.01f}, {0.18f, 0.17f}, kTrousers, 5);
    Object& arm = scene.Create("Arm", &figure);
    arm.GetTransform().SetLocalPosition({x * 0.37f, 0.66f, 0.01f});
    look::Shape(arm, "Sleeve", {0, -0.15f, 0}, {0.17f, 0.36f}, kJacket, 5, 0.08f);
    look::Shape(arm, "Band", {0, -0.2f, -0.005f}, {0.17f, 0.05f}, kReflector, 5);
    look::Shape(arm, "Glove", {0, -0.34f, -0.006f}, {0.19f, 0.18f}, kGlove, 5, 0.09f);
    (side < 0 ? look.bootL : look.bootR) = &boot;
    (side < 0 ? look.armL : look.armR) = &arm;
  }
  Picture(figure, "Body", "body", {0, 0.5f, 0}, {0.86f, 0.75f}, 6);
  Picture(figure, "Head", "head", {0, 1.12f, 0}, {0.9f, 0.9f}, 7);
  for (int side : {-1, 1}) {
    Object& eye = look::Shape(figure, "Eye", {static_cast<float>(side) * 0.14f, 1.0f, -0.01f}, {0.13f, 0.15f},
                              Color::Hex(0xFFFFFF), 8, 0.065f);
    look::Shape(eye, "Pupil", {static_cast<float>(side) * 0.012f, -0.012f, -0.01f}, {0.07f, 0.09f},
                Color::Hex(0x2B1B14), 9, 0.035f);
    look.eyes.push_back(&eye);
  }
}

// ---- Events -----------------------------------------------------------------------------------------------

void Landed(DoodleNodes& ledge, Vec3 feet) {
  Scene& scene = ledge.GetScene();
  if (auto* look = ledge.GetObject().Get<DoodleLedgeLook>()) look->Dip();
  Flash(scene, feet + Vec3{0, 0.1f, -0.05f}, kLampLight.WithAlpha(0.55f), 0.5f, 1.8f, 0.25f);
  switch (ledge.nodetype) {
    case Nodetype::Moveable:
      // Iron on iron: sparks fly from the cart's rim.
      Burst(scene, feet, kSpark, kEmber, 12, 4, 0.8f, "sparkle", 0.24f);
      GameSounds::Play(ledge, "Clank");
      break;
    case Nodetype::Breakable:
      Burst(scene, feet, kStone, kStoneDark, 8, 2, 0.6f);
      break;
    default:
      Burst(scene, feet, kWood, Color(1, 0.95f, 0.85f), 9, 2.4f, 0.7f);
      break;
  }
}

void Crumbled(DoodleNodes& ledge) {
  Scene& scene = ledge.GetScene();
  const Vec3 at = ledge.GetTransform().Position();
  Burst(scene, at, kStone, kStoneDark, 18, 3.5f, 1.2f, nullptr, 0.3f);
  Burst(scene, at + Vec3{0, -0.2f, 0}, Color(0.85f, 0.75f, 0.7f, 0.6f), Color(0.6f, 0.5f, 0.5f, 0.4f), 10,
        1.2f, -0.1f, "glow", 0.9f);
}

void DiamondTaken(Scene& scene, Vec3 at) {
  Flash(scene, at, kDiamond.WithAlpha(0.8f), 0.8f, 3.2f, 0.35f);
  Burst(scene, at, kDiamond, Color(1, 1, 1), 14, 5, 0, "sparkle", 0.35f);
  Burst(scene, at, kDiamond, Color::Hex(0x2FC8E8), 10, 3, 0.4f);
  std::string points = "+";
  points.append(std::to_string(DoodleGameController::kCollectableValue));
  DoodleRisingText::Spawn(scene, at + Vec3{0, 0.6f, -0.1f}, std::move(points), Color::Hex(0xBFF6FF));
}

}  // namespace doodle_world

// ---- Looks ------------------------------------------------------------------------------------------------

float DoodleStrata::VisibleHalfWidth() const {
  if (!camera) return DoodleView::HalfWidth();
  return camera->orthographicSize * std::max(camera->Aspect(GetEngine().Input().screenSize), 0.1f);
}

void DoodleStrata::LateUpdate() {
  const float y = GetTransform().Position().y;
  if (!started_) lastY_ = y;
  started_ = true;
  const float climbed = y - lastY_;
  lastY_ = y;
  const doodle_world::Stratum here = doodle_world::StratumAt(y);
  if (camera) {
    camera->skyTop = here.skyTop;
    camera->skyHorizon = here.skyLow;
    camera->background = here.skyLow;
  }
  const float half = VisibleHalfWidth();
  // The walls keep to the column's edges; on a screen wider than the column, solid rock fills the rest.
  const float column = std::min(half, DoodleView::HalfWidth());
  const float height = 2 * (camera ? camera->orthographicSize : DoodleView::kOrthographicSize) + 1;
  for (Layer& layer : layers) {
    SpriteRenderer& s = *layer.sprite;
    float width = layer.width, edge = column;
    if (layer.side == 0) width = 2 * half + 0.2f;
    if (layer.beyond) width = half - column + 0.1f, edge = half;
    s.size = {width, height};
    Transform& t = s.GetObject().GetTransform();
    const Vec3 p = t.LocalPosition();
    t.SetLocalPosition({static_cast<float>(layer.side) * (edge - width / 2 + 0.02f), p.y, p.z});
    // One repeat of the picture is `tileAspect` widths high; the layer slides by its share of the climb.
    const float tile = width * layer.tileAspect;
    s.uvScale.y = s.size.y / tile;
    s.uvOffset.y = std::fmod(s.uvOffset.y + climbed * layer.parallax / tile, 1.0f);
    switch (layer.paint) {
      case Layer::Paint::Rock:
        s.tint = {here.rock.r * layer.shade, here.rock.g * layer.shade, here.rock.b * layer.shade,
                  layer.alpha};
        break;
      case Layer::Paint::Crystal:
        s.tint = here.crystal.WithAlpha(layer.alpha);
        break;
      case Layer::Paint::Fixed:
        s.tint.a = layer.alpha;
        break;
    }
  }
  // The dust drifts on small loops and glimmers in the stratum's crystal light.
  const float time = static_cast<float>(GetEngine().Time());
  for (size_t i = 0; i < motes.size(); ++i) {
    const float k = static_cast<float>(i);
    Transform& t = motes[i]->GetObject().GetTransform();
    const Vec3 p = t.LocalPosition();
    t.SetLocalPosition(
        {p.x + std::sin(time * 0.7f + k) * 0.004f, p.y + std::cos(time * 0.5f + k * 1.3f) * 0.004f, p.z});
    const Color glint = Lerp(Color(1, 0.93f, 0.8f), here.crystal, 0.5f);
    motes[i]->tint = glint.WithAlpha(0.25f + 0.25f * std::sin(time * 1.9f + k * 2.1f));
  }
}

void DoodleMinerLook::Update() {
  if (!figure || !player) return;
  const float dt = GetEngine().DeltaTime();
  const Vec2 v = player->body ? player->body->Velocity() : Vec2{0};
  // The bounce's squash eases back; a fast rise stretches the miner and a fall rounds it again.
  squash_ += (1 - squash_) * std::min(1.0f, dt * 10);
  const float stretch = 1 + math::Clamp(v.y / 10, -0.3f, 1) * 0.1f;
  const float sy = squash_ * stretch, sx = (2 - squash_) / stretch;
  Transform& f = figure->GetTransform();
  f.SetLocalScale({0.8f * sx, 0.8f * sy, 1});
  f.SetLocalEuler({0, 0, math::Clamp(-v.x * 4, -18.0f, 18.0f)});
  // Arms up on the way up, out and waving on the way down.
  const float time = static_cast<float>(GetEngine().Time());
  const float arm = v.y > 1 ? 150.0f : 70.0f + 12 * std::sin(time * 14);
  for (Object* a : {armL, armR}) {
    if (!a) continue;
    const float side = a == armL ? -1.0f : 1.0f;
    Transform& t = a->GetTransform();
    const float now = t.LocalEuler().z;
    const float current = now > 180 ? now - 360 : now;
    t.SetLocalEuler({0, 0, math::Lerp(current, side * arm, std::min(1.0f, dt * 12))});
  }
  // Feet tucked in a rise.
  const float tuck = v.y > 2 ? 0.06f : 0;
  for (Object* b : {bootL, bootR}) {
    if (!b) continue;
    const Vec3 p = b->GetTransform().LocalPosition();
    b->GetTransform().SetLocalPosition({p.x, math::Lerp(p.y, 0.07f + tuck, std::min(1.0f, dt * 12)), p.z});
  }
  const float lid = player->Blinking() ? 0.15f : 1.0f;
  for (Object* eye : eyes) eye->GetTransform().SetLocalScale({1, lid, 1});
}

void DoodleLedgeLook::Update() {
  if (!wheels.empty()) {
    // Rolled, not slid: the wheels turn by the distance travelled over their radius (in the world's
    // units, the pool's scale cancels out).
    const float x = GetTransform().Position().x;
    const float moved = placed_ && std::fabs(x - lastX_) < 1 ? x - lastX_ : 0;
    lastX_ = x;
    placed_ = true;
    const float turn = -moved / (kWheelRadius * GetTransform().LocalScale().x) * math::kRadToDeg;
    for (Object* wheel : wheels) wheel->GetTransform().Rotate({0, 0, turn});
  }
  if (t_ > 1 || !art) return;
  t_ += GetEngine().DeltaTime();
  // A damped spring: down under the boots, a small rebound, then still.
  const float dip = t_ > 1 ? 0 : -0.14f * std::exp(-t_ * 8) * std::cos(t_ * 24);
  const Vec3 p = art->GetTransform().LocalPosition();
  art->GetTransform().SetLocalPosition({p.x, dip, p.z});
}

void DoodleGemLook::Update() {
  const float time = static_cast<float>(GetEngine().Time()) + static_cast<float>(GetObject().Id()) * 0.7f;
  if (gem) gem->GetTransform().SetLocalPosition({0, std::sin(time * 3) * 0.08f, 0});
  if (glow) glow->tint.a = 0.35f + 0.2f * std::sin(time * 4);
  // The glints take turns: each swells and spins away to nothing.
  for (size_t i = 0; i < glints.size(); ++i) {
    const float phase = std::fmod(time * 0.9f + static_cast<float>(i) * 0.5f, 1.0f);
    const float k = std::max(0.0f, std::sin(phase * math::kPi));
    Transform& t = glints[i]->GetTransform();
    t.SetLocalScale({k, k, 1});
    t.SetLocalEuler({0, 0, phase * 90});
  }
}

void DoodleRisingText::Spawn(Scene& scene, Vec3 at, std::string text, Color color) {
  auto& label = look::Words(scene, "Points", at, std::move(text), 0.42f, color, 40);
  label.outline = Color(0.05f, 0.1f, 0.2f, 0.8f);
  label.passing = true;
  Object& o = label.GetObject();
  o.Add<DoodleRisingText>().base_ = at;
  o.GetTransform().SetLocalScale({0, 0, 1});
}

void DoodleRisingText::Update() {
  t_ += GetEngine().DeltaTime();
  constexpr float kSeconds = 0.8f;
  const float k = math::Clamp01(t_ / kSeconds);
  // Pops up bigger than its size, settles, and shrinks away over the last quarter as it rises.
  const float pop = k < 0.2f ? k / 0.2f * 1.25f : (k < 0.75f ? 1.25f - (k - 0.2f) * 0.45f : (1 - k) * 4);
  GetTransform().SetLocalScale({pop, pop, 1});
  GetTransform().SetPosition(base_ + Vec3{0, k * 1.1f, 0});
  if (k >= 1) GetObject().Destroy();
}

void DoodleRescueLook::Update() {
  if (!game || !hook) return;
  const float dt = GetEngine().DeltaTime();
  time_ += dt;
  if (camera) {
    // Waiting just over the view's top edge however tall the view is, and the veil covering all of it.
    const float half = DoodleViewFit::HalfHeight(*camera);
    top = half + 1;
    if (dim) dim->size.y = 2 * half + 2;
  }
  const bool active = game->IsTwisteActive();
  if (active && !wasActive_ && camera) {
    // Where the miner dropped out of sight: a cloud of dust and a red glow at the bottom edge.
    const Vec3 c = camera->GetTransform().Position();
    const float x = game->PlayerController ? game->PlayerController->GetTransform().Position().x : 0;
    const Vec3 at{x, c.y - DoodleViewFit::HalfHeight(*camera) + 0.3f, 0};
    doodle_world::Flash(GetScene(), at, Color(1, 0.35f, 0.2f, 0.7f), 2, 7, 0.6f);
    GameSounds::Play(*this, "Winch");
    doodle_world::Burst(GetScene(), at, Color(0.9f, 0.75f, 0.6f, 0.7f), Color(0.5f, 0.4f, 0.35f, 0.5f), 14, 3,
                        -0.2f, "glow", 1.1f);
  }
  if (!active && wasActive_ && game->PlayerController) {
    // Hauled back up: a ring of light and glints around the miner.
    const Vec3 at = game->PlayerController->GetTransform().Position();
    doodle_world::Flash(GetScene(), at, Color(1, 0.9f, 0.6f, 0.9f), 1, 4.5f, 0.45f);
  }
  wasActive_ = active;
  drop_ = math::MoveTowards(drop_, active ? 1.0f : 0.0f, dt * (active ? 1.6f : 2.5f));
  const float ease = drop_ * drop_ * (3 - 2 * drop_);
  // Let down from above the view to just over the middle, swaying as it waits.
  const float y = math::Lerp(top + 2, restY, ease);
  const float sway = std::sin(time_ * 2.2f) * 0.25f * ease;
  Transform& t = hook->GetTransform();
  const Vec3 p = t.LocalPosition();
  t.SetLocalPosition({sway, y, p.z});
  t.SetLocalEuler({0, 0, -sway * 12});
  if (rope) rope->size.y = std::max(0.01f, top + 2 - y);
  // Out of sight, the veil and the winch are not drawn at all: the veil would cost a full screen.
  const bool shown = drop_ > 0;
  if (hook->ActiveSelf() != shown) hook->SetActive(shown);
  if (dim) {
    dim->tint.a = 0.45f * ease;
    if (dim->GetObject().ActiveSelf() != shown) dim->GetObject().SetActive(shown);
  }
}

}  // namespace corvane
