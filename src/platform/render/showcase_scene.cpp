/*
 * Builds three demonstration worlds in code and registers them with the engine under fixed names.
 * Build, BuildFlat and BuildMotion fill an empty scene by creating objects and setting component
 * fields, using helpers for blocks, trees, sprites and the jointed figure. Movement comes from
 * small components defined here, whose Update changes a transform, text, texture offset or ragdoll
 * every frame. The builders and components share no globals: a component reaches its siblings
 * through its own object and other objects through handles. Creation order matters where one
 * object refers to another, so a joint needs its connected body first and the tow line needs the
 * pillar.
 */
#include "platform/render/showcase_scene.h"

#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {
namespace {

// The main camera clears this bit in its culling mask (1 << 5 = 32) while the map camera keeps its
// default mask, so an object on this layer shows on the map alone.
constexpr int kMinimapLayer = 5;

/// Turns slowly, so that a still picture is never lifeless.
class Spin : public Component {
 public:
  float degreesPerSecond = 40;
  // Scaled by the frame's time, so the speed does not depend on the frame rate: at 25 degrees a
  // second a 0.02 s frame turns 0.5 degrees.
  void Update() override { GetTransform().Rotate({0, degreesPerSecond * GetEngine().DeltaTime(), 0}, false); }
};

/// Bobs up and down.
class Bob : public Component {
 public:
  // The height is the swing to either side of the start, so 0.3 gives 0.6 of travel; speed is in
  // radians a second, so 2 gives a cycle of about 3.1 s.
  float height = 0.3f, speed = 2;
  void Start() override { base_ = GetTransform().LocalPosition(); }
  // Each frame's offset is added to the remembered start and not to the current place, so rounding
  // never builds up. Anything else that moves the object afterwards is overwritten here.
  void Update() override {
    float t = static_cast<float>(GetEngine().Time());
    GetTransform().SetLocalPosition(base_ + Vec3(0, height * std::sin(t * speed), 0));
  }

 private:
  Vec3 base_{0};
};

// Position and scale are local, so under a parent they count in the parent's axes. The mesh is
// only a name here: the renderer looks it up while drawing and skips an object whose name it
// cannot find. The returned object lets callers add more components.
Object& Solid(Scene& scene, const char* name, const char* mesh, Vec3 position, Vec3 scale, Color color,
              Object* parent = nullptr) {
  Object& o = scene.Create(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(scale);
  o.Add<MeshRenderer>().mesh = mesh;
  o.Get<MeshRenderer>()->color = color;
  return o;
}

// Heights are shares of the whole while widths stay fixed, so a taller tree is also slimmer. The
// trunk's centre lies at half its length (0.2 of 0.4), which stands a unit-tall shape on the
// ground, and the cones overlap so that no gap shows.
void Tree(Scene& scene, Vec3 at, float height) {
  Object& tree = scene.Create("Tree");
  tree.GetTransform().SetLocalPosition(at);
  Solid(scene, "Trunk", "cylinder", {0, height * 0.2f, 0}, {0.25f, height * 0.4f, 0.25f},
        Color::Hex(0x7A4E2D), &tree);
  Solid(scene, "Crown", "cone", {0, height * 0.65f, 0}, {1.2f, height * 0.7f, 1.2f}, Color::Hex(0x2F8F4E),
        &tree);
  Solid(scene, "Tip", "cone", {0, height * 0.95f, 0}, {0.8f, height * 0.45f, 0.8f}, Color::Hex(0x3FAE5E),
        &tree);
}

/// Runs in a circle, rising and falling, leaving a trail and a shadow.
class Circler : public Component {
 public:
  Vec3 centre{0};
  float radius = 1.2f;
  // Sets the world position outright, so the place given at creation lasts only until the first
  // update. A lap takes 2π / 2.2, about 2.9 s, and the absolute sine makes bounces between 0.6 and
  // 1.1 above the centre, with a sharp turn at the bottom.
  void Update() override {
    float t = static_cast<float>(GetEngine().Time());
    GetTransform().SetPosition(centre + Vec3(radius * std::cos(t * 2.2f),
                                             0.6f + 0.5f * std::abs(std::sin(t * 3)),
                                             radius * std::sin(t * 2.2f)));
  }
};

/// Knocks its ragdoll down every few seconds, with a score over it, and stands it up again.
class Knockdown : public Component {
 public:
  Handle<Object> score;
  // Each cycle of 4 s has one second standing and three lying. Asking the ragdoll for its present
  // state makes each change happen once and not on every frame of its phase. A Ragdoll must sit on
  // the same object.
  void Update() override {
    age_ += GetEngine().DeltaTime();
    // At an age of 5.5 s this gives 1.5, so the figure is down in its second cycle.
    float t = std::fmod(age_, 4.0f);
    auto* ragdoll = GetObject().Get<Ragdoll>();
    if (t >= 1 && !ragdoll->IsRagdoll()) {
      ragdoll->SetRagdoll(true);
      // The push points up and along +z, the way the markers are laid out.
      ragdoll->PushLimbs({0, 4, 7});
      // A harder push on the head, so that the figure tumbles rather than sails upright.
      if (Object* head = GetObject().FindDescendant("Head"))
        head->Get<Rigidbody>()->AddForce({0, 1, 4}, ForceMode::Impulse);
      if (Object* s = score.Get()) s->Get<FloatingText>()->Show("+30");
    } else if (t < 1 && ragdoll->IsRagdoll()) {
      ragdoll->SetRagdoll(false);
    }
  }

 private:
  float age_ = 0;  // its own clock, so that every showing of the scene plays the same
};

/// A limb of the figure: a body with a box, and a coloured block that shows it.
Object& Limb(Scene& scene, const char* name, Object& parent, Vec3 at, Vec3 size, Color color) {
  // The place is in world axes although the limb has a parent. No Rigidbody is added here: the
  // caller does that, directly for the hips and through Joined for the legs and arms.
  Object& limb = scene.Create(name, &parent);
  limb.GetTransform().SetPosition(at);
  // The size goes to the collider and the block, not to the limb's own scale, which would
  // otherwise stretch whatever hangs under it, as the head, arms and legs hang under the hips.
  limb.Add<BoxCollider>().size = size;
  Solid(scene, "Look", "cube", {0, 0, 0}, size, color, &limb);
  return limb;
}

// The other body must already have its Rigidbody, since its handle is taken here. The anchor
// counts from the limb's centre: a leg 0.72 long uses 0.36, its top end, which comes to 0.74 above
// the ground, just at the underside of the hips.
void Joined(Object& limb, Object& to, JointKind kind, Vec3 anchor, Vec3 axis) {
  auto& joint = limb.Add<Joint>();
  joint.kind = kind;
  joint.anchor = anchor;
  joint.axis = axis;
  // The range lies wholly on one side of the rest pose, and both kinds of joint are given the same
  // one.
  joint.lowAngle = -100;
  joint.highAngle = 0;
  joint.connectedBody = to.Get<Rigidbody>()->GetHandle<Rigidbody>();
  limb.Add<Rigidbody>();
}

/// A figure of jointed limbs that is knocked onto a row of markers.
void Figure(Scene& scene, Vec3 at) {
  Object& root = scene.Create("Figure");
  root.GetTransform().SetPosition(at);
  // One capsule stands for the whole figure while it is upright: 1.8 high with its centre at 0.9,
  // so its lower end is at the root's own height.
  auto& stand = root.Add<CapsuleCollider>();
  stand.radius = 0.3f;
  stand.height = 1.8f;
  stand.SetCenter({0, 0.9f, 0});
  // A capsule free to turn would tip over by itself, so only the knock brings the figure down.
  root.Add<Rigidbody>().SetConstraints(kFreezeRotation);
  const Color shirt = Color::Hex(0xFF5D5D), skin = Color::Hex(0xF2C79B), trousers = Color::Hex(0x2A4B8D);
  Object& hips = Limb(scene, "Hips", root, at + Vec3(0, 1.05f, 0), {0.45f, 0.6f, 0.28f}, shirt);
  // Has to come before the Joined calls below, which connect the head, legs and arms to this body.
  hips.Add<Rigidbody>().SetMass(3);
  Object& head = scene.Create("Head", &hips);
  head.GetTransform().SetPosition(at + Vec3(0, 1.62f, 0));
  head.Add<SphereCollider>().radius = 0.2f;
  Solid(scene, "Look", "sphere", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, skin, &head);
  Joined(head, hips, JointKind::Cone, {0, -0.25f, 0}, {0, 1, 0});
  // The side mirrors the x offsets, giving legs at -0.12 and 0.12 and arms at -0.33 and 0.33.
  for (float side : {-1.0f, 1.0f}) {
    Object& leg =
        Limb(scene, "Leg", hips, at + Vec3(0.12f * side, 0.38f, 0), {0.16f, 0.72f, 0.18f}, trousers);
    Joined(leg, hips, JointKind::Hinge, {0, 0.36f, 0}, {1, 0, 0});
    Object& arm = Limb(scene, "Arm", hips, at + Vec3(0.33f * side, 1.1f, 0), {0.13f, 0.55f, 0.13f}, skin);
    Joined(arm, hips, JointKind::Cone, {0, 0.26f, 0}, {0, -1, 0});
  }
  auto& ragdoll = root.Add<Ragdoll>();
  // Tells the ragdoll which collider is the standing one, apart from those of the limbs.
  ragdoll.mainCollider = stand.GetHandle<Collider>();

  // A separate object and not a child of the figure, so it does not tumble along with it.
  Object& score = scene.Create("Figure Score");
  score.GetTransform().SetPosition(at + Vec3(0, 2.3f, 0));
  auto& words = score.Add<WorldText>();
  words.size = 0.35f;
  words.color = Color::Hex(0xB6F03C);
  words.faceCamera = true;
  auto& rise = score.Add<FloatingText>();
  rise.riseSpeed = 1;
  // Knockdown shows the same object again in every cycle, so it has to outlast its first rise.
  rise.destroyWhenDone = false;
  // The renderer passes over inactive objects, so no score is drawn before the first knock.
  score.SetActive(false);
  root.Add<Knockdown>().score = score.GetHandle();

  // Markers along the way, each with its multiplier.
  for (int i = 0; i < 4; ++i) {
    // The centres are 1.2 apart and each marker is 1.1 deep, which leaves a gap of 0.1. At y =
    // 0.03 a marker 0.06 thick rests on the ground.
    Object& marker = Solid(scene, "Marker", "cube", at + Vec3(0, 0.03f, 1.8f + 1.2f * static_cast<float>(i)),
                           {1.6f, 0.06f, 1.1f}, i % 2 ? Color::Hex(0xFFD23F) : Color::Hex(0xFF9A3C));
    Object& label = scene.Create("Label");  // not under the flattened marker, which would squash it
    label.GetTransform().SetPosition(marker.GetTransform().Position() + Vec3(1.15f, 0.25f, 0));
    auto& text = label.Add<WorldText>();
    text.text = fmt::format("x {}", 1 + 0.2 * i);
    text.size = 0.3f;
    text.faceCamera = true;
  }
}

void Build(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 5.5f, -11});
  cameraObject.GetTransform().SetEuler({22, 0, 0});
  Camera& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 50;
  camera.farClip = 60;
  camera.skyGradient = true;
  camera.skyTop = Color::Hex(0x2A4B8D);
  camera.skyHorizon = Color::Hex(0xF2C79B);
  camera.fog = true;
  camera.fogColor = Color::Hex(0xE8C8A8);
  // Fog is complete at 40, well before the far plane at 60, so distant ground has taken the fog's
  // colour before it is cut off.
  camera.fogStart = 12;
  camera.fogEnd = 40;
  camera.cullingMask = ~(1 << kMinimapLayer);

  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetPosition({10, 30, -20});
  sun.GetTransform().SetEuler({50, -30, 0});
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xFFF1DC);
  light.intensity = 1.1f;
  // The renderer takes the ambient light from the first directional light only.
  light.ambient = 0.45f;

  Object& lamp = scene.Create("Lamp");
  lamp.GetTransform().SetPosition({3, 1.5f, -1});
  // A point light also keeps this scene on per-pixel lighting at the lowest quality, since the
  // renderer lights by vertex only with no light but a single sun.
  Light& point = lamp.Add<Light>();
  point.kind = Light::Kind::Point;
  point.color = Color::Hex(0xFF9A3C);
  point.intensity = 2;
  point.range = 6;

  // Nothing lies under the ground to be shaded. The renderer also keeps shadow casters even when
  // they are out of view, which a mesh that casts none is spared.
  Solid(scene, "Ground", "plane", {0, 0, 30}, {160, 1, 160}, Color::Hex(0x9BC46B))
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Its top lies 0.04 above the ground, as two faces at the same height would flicker against each
  // other.
  Solid(scene, "Path", "cube", {0, 0.02f, 4}, {2.2f, 0.04f, 16}, Color::Hex(0xE2C48F));
  // Trees alternate left and right of the path, with offset and height varying in threes: i = 4
  // stands at x = -4.5, z = 10.8 and is 2.9 high.
  for (int i = 0; i < 7; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    Tree(scene, {side * (3.5f + static_cast<float>(i % 3)), 0, static_cast<float>(i) * 3.2f - 2},
         2.6f + 0.3f * (i % 3));
  }
  // Rocks differ in width and depth, so the growing turn about y makes copies of one shape look
  // different; i = 3 stands at (3, 16) turned by 105 degrees.
  for (int i = 0; i < 5; ++i)
    Solid(scene, "Rock", "sphere", {-6.0f + i * 3.0f, 0.2f, 14 + (i % 2) * 2.0f}, {1.1f, 0.6f, 0.9f},
          Color::Hex(0x8C8C9A))
        .GetTransform()
        .SetEuler({0, i * 35.0f, 0});

  Object& crate =
      Solid(scene, "Crate", "cube", {-1.6f, 0.6f, 0.5f}, {1.2f, 1.2f, 1.2f}, Color::Hex(0xE07B39));
  crate.Add<Spin>().degreesPerSecond = 25;
  Object& orb = Solid(scene, "Orb", "sphere", {1.6f, 1.1f, 0.2f}, {0.9f, 0.9f, 0.9f}, Color::Hex(0x5AD1FF));
  orb.Get<MeshRenderer>()->emission = 0.6f;
  orb.Add<Bob>();
  // Under the orb, so the source bobs with it, while the world space set below leaves particles
  // already in the air where they are.
  Object& sparks = scene.Create("Sparks", &orb);
  // A positive pitch looks down, as the camera's 22 does, so -90 turns the emitter's forward
  // straight up.
  sparks.GetTransform().SetLocalEuler({-90, 0, 0});
  auto& emitter = sparks.Add<ParticleEmitter>();
  emitter.startSpeed = {1.5f, 3};
  emitter.startLifetime = {0.6f, 1.2f};
  emitter.startSize = {0.12f, 0.28f};
  emitter.rateOverTime = 40;
  emitter.gravityModifier = 0.4f;
  emitter.space = SimulationSpace::World;
  emitter.startColor = Color::Hex(0xFFE066);
  emitter.startColorB = Color::Hex(0xFF7A3C);
  emitter.randomColor = true;
  emitter.additive = true;
  Solid(scene, "Pillar", "cylinder", {0, 1.0f, 3}, {0.7f, 2, 0.7f}, Color::Hex(0xB6F03C));

  // Sprites in sorting order: a card, a badge on it and a see-through veil over both.
  const struct {
    const char* name;
    Vec3 at;
    Vec2 size;
    Color tint;
    // The three share z = 1, so distance cannot be relied on to order them; the renderer turns
    // each step of this into a depth bias of 100000.
    int order;
    // A radius in world units: the badge's 0.4 is half its side of 0.8, which rounds it into a
    // circle.
    float corner;
  } sprites[] = {
      {"Card", {-3.4f, 3.2f, 1}, {2.6f, 1.3f}, Color::Hex(0x1A2333), 0, 0.25f},
      {"Badge", {-4.1f, 3.2f, 1}, {0.8f, 0.8f}, Color::Hex(0xB6F03C), 1, 0.4f},
      {"Veil", {-3.0f, 2.8f, 1}, {1.6f, 0.9f}, Color::Hex(0xFF5D5D, 0.55f), 2, 0.1f},
  };
  for (const auto& s : sprites) {
    Object& o = scene.Create(s.name);
    o.GetTransform().SetPosition(s.at);
    // The same pitch as the main camera, so the sprites face it squarely.
    o.GetTransform().SetEuler({22, 0, 0});
    auto& sprite = o.Add<SpriteRenderer>();
    sprite.size = s.size;
    sprite.tint = s.tint;
    sprite.sortingOrder = s.order;
    sprite.cornerRadius = s.corner;
  }

  Object& title = scene.Create("Title");
  title.GetTransform().SetPosition({2.6f, 3.4f, 1});
  title.GetTransform().SetEuler({22, 0, 0});
  auto& text = title.Add<WorldText>();
  text.text = "+250";
  text.size = 0.6f;
  text.color = Color::Hex(0xFFE066);

  Object& ring = scene.Create("Ring");
  auto& line = ring.Add<LineRenderer>();
  // Points on a circle of radius 1.3 around the orb's x and z; i = 6 is a quarter turn and gives
  // (1.6, 0.05, 1.5).
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) / 24 * 2 * math::kPi;
    line.points.push_back({1.6f + 1.3f * std::cos(a), 0.05f, 0.2f + 1.3f * std::sin(a)});
  }
  // Joins the last point to the first, so the first is not repeated in the list. Without it a gap
  // of 15 degrees would stay open.
  line.loop = true;
  line.width = 0.08f;
  line.color = Color::Hex(0xFFFFFF, 0.85f);

  // A map in the corner from above, through a second camera that also sees its own marker.
  Object& mapCamera = scene.Create("Map Camera");
  mapCamera.GetTransform().SetPosition({0, 30, 6});
  mapCamera.GetTransform().SetEuler({90, 0, 0});
  Camera& map = mapCamera.Add<Camera>();
  map.projection = Projection::Orthographic;
  // Half the height shown: 24 units in all, from z = -6 to z = 18 around the camera's z of 6.
  map.orthographicSize = 12;
  // Views are stacked by rising depth, so this must be above the main camera's for the map to lie
  // on top.
  map.depth = 1;
  // Left, bottom, width and height as shares of the window, counted from its lower left corner:
  // 0.72 + 0.26 and 0.70 + 0.28 both leave a margin of 0.02.
  map.viewport = {0.72f, 0.70f, 0.26f, 0.28f};
  map.background = Color::Hex(0x0E1420);
  Object& marker = Solid(scene, "Map Marker", "sphere", {0, 5, -4}, {2, 2, 2}, Color::Hex(0xFF5D5D));
  marker.SetLayer(kMinimapLayer);
}

/// Moves a sprite's texture along, as a conveyor or a sky does.
class Scroll : public Component {
 public:
  Vec2 speed{0.25f, 0};
  // Needs a SpriteRenderer on the same object. At 0.25 a second the texture moves by its own width
  // in 4 s.
  void Update() override { GetObject().Get<SpriteRenderer>()->uvOffset += speed * GetEngine().DeltaTime(); }
};

/// A clock in the world that changes its text every frame.
class Stopwatch : public Component {
 public:
  // The renderer keys its drawn labels by their text, so a changed value makes a new label picture
  // and drops the previous one.
  void Update() override { GetObject().Get<WorldText>()->text = fmt::format("{:.2f}", GetEngine().Time()); }
};

// Returns the sprite and not its object, so callers can go on to set its texture, pivot or
// corners.
SpriteRenderer& Flat(Scene& scene, const char* name, Vec3 at, Vec2 size, Color tint, int order) {
  Object& o = scene.Create(name);
  o.GetTransform().SetPosition(at);
  auto& sprite = o.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.tint = tint;
  sprite.sortingOrder = order;
  return sprite;
}

void BuildFlat(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  Camera& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  // Shows y from -5 to 5, so the floor, 2 high around y = -4, ends exactly at the lower edge.
  camera.orthographicSize = 5;
  camera.background = Color::Hex(0x16324F);

  Flat(scene, "Floor", {0, -4, 0}, {30, 2}, Color::Hex(0x2E7D5B), 0);
  Flat(scene, "Card", {-4, 1, 0}, {4, 3}, Color::Hex(0x1A2333), 1).cornerRadius = 0.4f;
  Flat(scene, "Badge", {-5, 2, 0}, {1.2f, 1.2f}, Color::Hex(0xB6F03C), 2).cornerRadius = 0.6f;
  Flat(scene, "Veil", {-3.2f, 0.4f, 0}, {3, 1.6f}, Color::Hex(0xFF5D5D, 0.5f), 3).cornerRadius = 0.2f;

  SpriteRenderer& star = Flat(scene, "Star", {1.5f, 1, 0}, {2.4f, 2.4f}, Color{1, 1, 1}, 1);
  star.texture = std::string(kShowcaseTexture);
  SpriteRenderer& mirrored =
      Flat(scene, "Mirrored Star", {4.5f, 1, 0}, {2.4f, 2.4f}, Color::Hex(0x9FD8FF), 1);
  // Same texture and sorting order as the first star, so the renderer puts both in one batch; the
  // flip travels with each instance.
  mirrored.texture = std::string(kShowcaseTexture);
  mirrored.flipX = true;
  SpriteRenderer& belt = Flat(scene, "Belt", {3, -2, 0}, {6, 1}, Color{1, 1, 1, 0.9f}, 2);
  belt.texture = std::string(kShowcaseTexture);
  // Six repeats over a belt 6 long and 1 high keep each star square.
  belt.uvScale = {6, 1};
  belt.GetObject().Add<Scroll>();

  // A gauge: a dim track and a bright fill that shows part of its length.
  Flat(scene, "Gauge Track", {-7, 3.8f, 0}, {3, 0.4f}, Color::Hex(0x2A3A52), 1).cornerRadius = 0.2f;
  SpriteRenderer& gauge = Flat(scene, "Gauge Fill", {-8.5f, 3.8f, 0}, {3, 0.4f}, Color::Hex(0xB6F03C), 2);
  // Makes the position the left edge, -8.5, which is where the track centred on -7 with length 3
  // begins. The fill of 0.65 then reaches 1.95 along it, to -6.55.
  gauge.pivot = {0, 0.5f};
  gauge.fillAmount = 0.65f;
  gauge.cornerRadius = 0.2f;

  Object& score = scene.Create("Score");
  score.GetTransform().SetPosition({0, 3.8f, 0});
  auto& text = score.Add<WorldText>();
  text.text = "SCORE 1250";
  text.size = 0.7f;
  text.color = Color::Hex(0xF4F7FB);

  Object& stopwatch = scene.Create("Stopwatch");
  stopwatch.GetTransform().SetPosition({6.5f, 3.8f, 0});
  // Its text stays empty until Stopwatch first runs, and the renderer skips empty texts.
  auto& clockText = stopwatch.Add<WorldText>();
  clockText.size = 0.5f;
  clockText.color = Color::Hex(0xFFD23F);
  stopwatch.Add<Stopwatch>();

  Object& zigzag = scene.Create("Zigzag");
  auto& line = zigzag.Add<LineRenderer>();
  line.points = {{-7, -2.5f, 0}, {-6, -1.5f, 0}, {-5, -2.5f, 0}, {-4, -1.5f, 0}, {-3, -2.5f, 0}};
  line.width = 0.15f;
  line.color = Color::Hex(0xFFD23F);
  // Above the highest sprite order here, 3, as lines share the sprites' ordering.
  line.sortingOrder = 4;
}

void BuildMotion(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({2.2f, 3.6f, -6});
  cameraObject.GetTransform().SetEuler({20, -15, 0});
  Camera& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 62;
  camera.farClip = 80;
  camera.skyGradient = true;
  camera.skyTop = Color::Hex(0x1E3A6E);
  camera.skyHorizon = Color::Hex(0xF2C79B);

  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({55, 30, 0});
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xFFF1DC);
  light.ambient = 0.45f;

  Object& ground = Solid(scene, "Ground", "plane", {0, 0, 10}, {60, 1, 60}, Color::Hex(0x9BC46B));
  ground.Get<MeshRenderer>()->castShadows = false;
  // The drawn ground has no collider, so this unseen box carries the falling limbs. It is 1 thick
  // and centred at -0.5, which puts its top at the ground's height of 0.
  Object& floor = scene.Create("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 10});
  floor.Add<BoxCollider>().size = {60, 1, 60};
  Solid(scene, "Track", "cube", {0, 0.02f, 5}, {2.4f, 0.04f, 14}, Color::Hex(0xE2C48F));
  for (int i = 0; i < 4; ++i)
    Tree(scene, {-3.5f - 1.2f * (i % 2), 0, 1.0f + 3.2f * i}, 2.4f + 0.3f * (i % 3));

  Figure(scene, {0, 0, 0});
  Solid(scene, "Pillar", "cylinder", {2.4f, 1.0f, 8}, {0.5f, 2, 0.5f}, Color::Hex(0xB6F03C));
  // A lamp whose glass glows in a colour of its own, on a dark body.
  Solid(scene, "Lamp Post", "cylinder", {-1.5f, 0.6f, 0.5f}, {0.12f, 1.2f, 0.12f}, Color::Hex(0x3A3F4B));
  Object& glass =
      Solid(scene, "Lamp Glass", "sphere", {-1.5f, 1.35f, 0.5f}, {0.4f, 0.4f, 0.4f}, Color::Hex(0x1A1010));
  glass.Get<MeshRenderer>()->emissionColor = Color::Hex(0xFF7A1C);

  // A ball that runs in a circle with a trail and a blob shadow, towing a line to the pillar.
  Object& runner =
      Solid(scene, "Runner", "sphere", {1.8f, 0.5f, 4}, {0.5f, 0.5f, 0.5f}, Color::Hex(0xB6F03C));
  // The blob shadow added below takes the place of a cast one.
  runner.Get<MeshRenderer>()->castShadows = false;
  runner.Get<MeshRenderer>()->emissionColor = Color::Hex(0x2A4010);
  // The height is 0 here, as Circler adds its own 0.6 to 1.1.
  runner.Add<Circler>().centre = {1.8f, 0, 4};
  auto& trail = runner.Add<TrailRenderer>();
  // Half a second at 2.2 radians a second on a radius of 1.2 is about 1.3 units of the circle.
  trail.time = 0.5f;
  trail.startWidth = 0.4f;
  trail.startColor = Color::Hex(0xB6F03C, 0.8f);
  trail.endColor = Color::Hex(0xFFE066, 0);
  runner.Add<BlobShadow>().size = 0.8f;
  Object& tow = scene.Create("Tow Line");
  // Gets no points here; the renderer skips a line with fewer than two.
  auto& rope = tow.Add<LineRenderer>();
  rope.width = 0.04f;
  rope.color = Color::Hex(0xF4F7FB);
  auto& between = tow.Add<LineBetween>();
  between.from = runner.GetHandle();
  // Found by name and used at once, so the pillar must have been created earlier in this function.
  between.to = scene.Find("Pillar")->GetHandle();
}

}  // namespace

// The names are the constants that callers open the scenes by; the engine is handed a builder
// function for each.
void RegisterShowcaseScene(Engine& engine) {
  engine.RegisterScene(std::string(kShowcaseScene), Build);
  engine.RegisterScene(std::string(kFlatShowcaseScene), BuildFlat);
  engine.RegisterScene(std::string(kMotionShowcaseScene), BuildMotion);
}

}  // namespace corvane
