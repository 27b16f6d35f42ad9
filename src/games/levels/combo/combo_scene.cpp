/*
 * Builds the combo game's scene and registers the game. The builder creates the backdrop, the
 * object pool, the ring, the pointer and the run's controllers, and passes them to one another by
 * address, so each part is made before the one that receives it. The factories for planets,
 * star-balls and critters go into the pool as templates and run later, when it needs a new object;
 * each fills an Obstacle with its glow, picture and collider. Grid text reaches the level loader
 * through a fetch callback, and game events come back to OnEvent for words, sounds and flashes.
 * Callbacks that may run late hold a handle to the run object and do nothing once it is gone.
 */
#include "core/asset_loader.h"
#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/levels/combo/combo.h"
#include "games/levels/combo/combo_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

// The world: a field of small worlds in deep space, seen flat. The sky's gradient changes with every
// grid; two star layers drift at their own pace, a nebula breathes behind them and a ringed giant
// turns in the far corner. The planets turn slowly, the blue hold planet's orbit circles, the burrow
// critters spin as they pop up, and the pointer is a cyan scanner. None of it is read by the rules.
constexpr const char* kArt = "zidevodazeroruz/zidevodazeroruzenvironment";
constexpr const char* kSounds = "zidevodazeroruz/zidevodazeroruzsounds";
// Half the view's height in world units. The view's half width and the point where falling grids
// vanish are derived from it, so a change here moves both.
constexpr float kHalfHeight = 8;
// The picture is 2.7 across but the collider spans 2.0, so touch begins 0.35 inside the picture's
// edge. With the pointer's radius of 0.85, the two circles meet when their centres are 1.85 apart.
constexpr float kPlanetSize = 2.7f;
constexpr float kPlanetRadius = 1.0f;
constexpr float kPointerRadius = 0.85f;
/// The blades reach from here to there along the ring's arms, half as wide as given.
constexpr float kBladeInner = 6.0f, kBladeOuter = 12.5f, kBladeWidth = 1.0f;
constexpr float kRingRadius = 8.0f;

// Draw layers, spaced widely because the code adds small offsets to them: the sky uses up to +5
// and the planets go down to -3. Keep the gaps larger than those offsets when adding a layer.
constexpr int kSkyOrder = -100;
constexpr int kPlanetOrder = 10;
constexpr int kRingOrder = 30;
constexpr int kPointerOrder = 50;
constexpr int kEffectOrder = 70;

constexpr Color kGold = Color::Hex(0xFFD27A);
constexpr Color kCyan = Color::Hex(0x7DF9FF);

// Joins bundle and picture as "bundle:name", the form in which the renderer's texture is set here.
std::string Picture(const char* name) {
  std::string path(kArt);
  path.append(1, ':').append(name);
  return path;
}

Object& Sprite(Object& parent, const std::string& name, const char* picture, Vec3 at, Vec2 size, Color tint,
               int order) {
  // Shape must return an object that carries a SpriteRenderer, since the texture is set on it
  // straight away.
  Object& o = look::Shape(parent, name, at, size, tint, order);
  o.Get<SpriteRenderer>()->texture = Picture(picture);
  return o;
}

/// Turns its object about the view axis at a steady pace.
class Twirl : public Copyable<Twirl> {
 public:
  float degreesPerSecond = 8;
  void Update() override {
    Vec3 e = GetTransform().LocalEuler();
    // The angle is read back each frame and advanced by elapsed time, so the pace does not depend
    // on the frame rate and a rotation set from outside is carried on from.
    e.z += degreesPerSecond * GetEngine().DeltaTime();
    GetTransform().SetLocalEuler(e);
  }
};

/// Swells and fades its sprite gently: the nebula, the hold planet's orbit.
class Pulse : public Copyable<Pulse> {
 public:
  // Speed is in radians a second, so one swell takes 2 pi / speed: about 6.3 seconds at 1 and 2.1
  // at 3. Phase shifts the start, grow is the share of size added at the peak, and low and high
  // multiply the sprite's own alpha.
  float speed = 1, phase = 0, grow = 0.05f, low = 0.6f, high = 1;
  void Update() override {
    auto* sprite = GetObject().Get<SpriteRenderer>();
    // The sprite must sit on this same object; children are not searched, and without one neither
    // scale nor alpha changes.
    if (!sprite) return;
    // The resting size and alpha are taken at the first update rather than at creation, so values
    // set after the component is added still count. From then on both are rewritten every frame,
    // and an outside change to the scale or the tint's alpha does not last.
    if (!started_) {
      base_ = GetTransform().LocalScale();
      alpha_ = sprite->tint.a;
      started_ = true;
    }
    t_ += GetEngine().DeltaTime();
    // Maps the sine from -1..1 to 0..1. With the defaults, w = 0 gives the base size at 0.6 of the
    // alpha, and w = 1 gives 1.05 times the size at full alpha.
    const float w = 0.5f + 0.5f * std::sin(t_ * speed + phase);
    // Scales from the stored base, not the current scale, which would compound the growth frame by
    // frame.
    GetTransform().SetLocalScale(base_ * (1 + grow * w));
    sprite->tint.a = alpha_ * (low + (high - low) * w);
  }

 private:
  Vec3 base_{1};
  float alpha_ = 1, t_ = 0;
  bool started_ = false;
};

/// A planet: its picture turning slowly, the highlight ring and the collider.
Object& Planet(Scene& scene, Object* parent, const char* picture, bool hold) {
  Object& root = scene.Create(picture, parent);
  // Obstacle and collider sit on the root, while the spin and pulse go on the picture's child, so
  // the animation never turns or resizes the touch area.
  auto& obstacle = root.Add<Obstacle>();
  auto& circle = root.Add<CircleCollider2D>();
  circle.radius = kPlanetRadius;
  circle.SetTrigger(true);
  Object& glow = Sprite(root, "Glow", "Halo", {0, 0, 0.01f}, Vec2{kPlanetSize * 1.45f},
                        hold ? Color::Hex(0x9FE2FF) : Color::Hex(0xFFF1B8), kPlanetOrder - 1);
  Object& body = Sprite(root, "Planet", picture, {0, 0, 0}, Vec2{kPlanetSize}, {1, 1, 1}, kPlanetOrder);
  // Varies the spin by the first letter after "Planet", so a plain planet's picture name needs
  // more than six characters. 'B' is 66, 66 % 5 = 1, giving 8 degrees a second; 'M' gives 10, and
  // 'E' and 'T' both give 14. The hold planet turns the other way and does not read the letter.
  body.Add<Twirl>().degreesPerSecond = hold ? -14.0f : 6.0f + static_cast<float>(picture[6] % 5) * 2;
  if (hold) body.Add<Pulse>().grow = 0.08f;
  obstacle._glowSprite = glow.Get<SpriteRenderer>();
  obstacle._planetSprite = body.Get<SpriteRenderer>();
  obstacle._collider = &circle;
  return root;
}

/// A falling star-ball.
Object& Orb(Scene& scene, Object* parent) {
  Object& root = scene.Create("Orb", parent);
  auto& obstacle = root.Add<Obstacle>();
  auto& circle = root.Add<CircleCollider2D>();
  circle.radius = 0.75f;
  circle.SetTrigger(true);
  Object& glow =
      Sprite(root, "Glow", "Halo", {0, 0, 0.01f}, Vec2{2.2f}, Color::Hex(0xFFB86B), kPlanetOrder - 1);
  // The tail's centre lies 0.9 above the ball, so it trails a falling ball, reaching from 0.2
  // below the centre to 2 above it. It hangs on the root, not on the spinning picture, which would
  // swing it round.
  Object& tail = look::Shape(root, "Tail", {0, 0.9f, 0.02f}, {0.7f, 2.2f}, Color::Hex(0xFF8A3D, 0.35f),
                             kPlanetOrder - 2, 0.35f);
  (void)tail;
  Object& body = Sprite(root, "Ball", "Orb", {0, 0, 0}, Vec2{1.7f}, {1, 1, 1}, kPlanetOrder);
  body.Add<Twirl>().degreesPerSecond = 90;
  obstacle._glowSprite = glow.Get<SpriteRenderer>();
  obstacle._planetSprite = body.Get<SpriteRenderer>();
  obstacle._collider = &circle;
  return root;
}

/// A burrow with its critter, which rises, spins and sinks.
Object& Critter(Scene& scene, Object* parent) {
  Object& root = scene.Create("Critter", parent);
  auto& obstacle = root.Add<Obstacle>();
  auto& circle = root.Add<CircleCollider2D>();
  circle.radius = 0.95f;
  circle.SetTrigger(true);
  Object& holder =
      Sprite(root, "Holder", "Crater", {0, -0.2f, 0.02f}, {2.8f, 2.3f}, {1, 1, 1}, kPlanetOrder - 3);
  Object& glow =
      Sprite(root, "Glow", "Halo", {0, 0, 0.01f}, Vec2{2.8f}, Color::Hex(0xC4F27A), kPlanetOrder - 1);
  // The critter is a child of its own, so it can move and spin apart from the burrow. The collider
  // stays on the root and does not follow it.
  Object& mole = Sprite(root, "Mole", "Critter", {0, 0.1f, 0}, Vec2{2.0f}, {1, 1, 1}, kPlanetOrder);
  auto& controller = root.Add<MoleController>();
  controller.Mole = &mole;
  controller.Holder = &holder;
  // The mole controller and the Obstacle below share this one collider, so enabling or disabling
  // it through either affects both.
  controller._collider = &circle;
  // Capturing the controller by reference works because the callback is stored in that same
  // controller and goes with it. Events other than "rise" make no sound.
  controller.onEvent = [&controller](const std::string& e) {
    if (e == "rise") GameSounds::Play(controller, "Rise");
  };
  obstacle._glowSprite = glow.Get<SpriteRenderer>();
  obstacle._planetSprite = mole.Get<SpriteRenderer>();
  obstacle._collider = &circle;
  return root;
}

/// A blade's collider: a rounded bar along its arm.
Collider& Blade(Object& ring, const char* name, float side) {
  // With 6 and 12.5 the centre is 9.25 and the half length 3.25. The points below are relative to
  // that centre, and side, 1 or -1, picks the arm.
  const float centre = (kBladeInner + kBladeOuter) / 2, half = (kBladeOuter - kBladeInner) / 2;
  Object& blade = ring.GetScene().Create(name, &ring);
  blade.GetTransform().SetLocalPosition({side * centre, 0, 0});
  auto& shape = blade.Add<PolygonCollider2D>();
  const float w = kBladeWidth / 2;
  shape.points.clear();
  // The outer cap: seven points on a half circle from -90 to 90 degrees. Its centre is pulled in
  // by the cap's radius, to 3.25 - 0.5 = 2.75, so the tip ends exactly at 3.25 and the blade at
  // 12.5 from the ring's middle.
  for (int i = 0; i <= 6; ++i) {
    const float a = -math::kPi / 2 + math::kPi * static_cast<float>(i) / 6;
    shape.points.push_back({half - w + w * std::cos(a), w * std::sin(a)});
  }
  // The inner cap carries on from 90 to 270 degrees, keeping the outline in one turning direction.
  // The straight sides need no points of their own: they are the edges that join the two caps.
  for (int i = 0; i <= 6; ++i) {
    const float a = math::kPi / 2 + math::kPi * static_cast<float>(i) / 6;
    shape.points.push_back({-half + w + w * std::cos(a), w * std::sin(a)});
  }
  shape.SetTrigger(true);
  Object& look = Sprite(blade, "Comet", "Blade", {0, 0, -0.01f}, {kBladeOuter - kBladeInner + 0.6f, 1.5f},
                        {1, 1, 1}, kRingOrder + 1);
  // Only the picture is turned for the left blade, so the same end points outward on both arms;
  // the collider's outline is symmetric and needs no turning.
  look.GetTransform().SetLocalEuler({0, 0, side > 0 ? 0.0f : 180.0f});
  return shape;
}

void Backdrop(Scene& scene, Vec2 half) {
  Object& space = scene.Create("Space");
  // One unit of margin on each side of the view, so the star layers' edges stay out of sight.
  const Vec2 full = half * 2.0f + Vec2{2, 2};
  // Clouds of glowing gas: each a few soft layers, smaller towards its bright core, breathing slowly.
  struct Cloud {
    const char* name;
    Vec3 at;
    Vec2 size;
    Color colour;
    float speed, phase;
  };
  const Cloud clouds[] = {
      {"Nebula", {-6, 1.5f, 3}, {16, 9}, Color::Hex(0xB36BFF, 0.1f), 0.3f, 0},
      {"NebulaWarm", {8, -2.5f, 3}, {14, 8}, Color::Hex(0xFF7AA8, 0.09f), 0.23f, 2},
      {"NebulaCool", {3, 4.5f, 3}, {13, 5}, Color::Hex(0x5FD6FF, 0.08f), 0.37f, 4},
  };
  // A fixed seed gives the same clouds on every build. The layout depends on the order of the
  // draws, so adding or moving one changes what follows; the braces around the position below keep
  // x drawn before y.
  Random puffs(7);
  for (const Cloud& c : clouds) {
    Object& cloud = scene.Create(c.name, &space);
    cloud.GetTransform().SetLocalPosition(c.at);
    for (int i = 0; i < 6; ++i) {
      const float part = puffs.Range(0.45f, 0.8f);
      look::Glow(cloud, "Puff",
                 {puffs.Range(-0.3f, 0.3f) * c.size.x, puffs.Range(-0.25f, 0.25f) * c.size.y, 0},
                 Vec2{c.size.y * part * 1.6f}, c.colour.WithAlpha(c.colour.a * 3), kSkyOrder + 2);
    }
    auto& breathe = cloud.Add<Pulse>();
    breathe.speed = c.speed, breathe.phase = c.phase, breathe.grow = 0.05f, breathe.low = 0.7f;
  }
  // A ringed giant rising from the bottom left corner: the field of little worlds floats before it.
  Object& giant = Sprite(space, "Giant", "GasGiant", {-half.x + 2.5f, -half.y - 2.8f, 2.5f}, {13, 13},
                         Color{0.85f, 0.8f, 0.95f, 0.9f}, kSkyOrder + 4);
  // A full turn takes 450 seconds.
  giant.Add<Twirl>().degreesPerSecond = 0.8f;
  // Shares the giant's centre and lies one order beneath it. The corner radius is half the size,
  // which makes the square a circle reaching one unit past the picture.
  Object& rim = look::Shape(space, "GiantGlow", {-half.x + 2.5f, -half.y - 2.8f, 2.6f}, {15, 15},
                            Color::Hex(0xC9A8FF, 0.16f), kSkyOrder + 3, 7.5f);
  rim.Add<Pulse>().speed = 0.5f;
  auto* stars1 =
      Sprite(space, "StarField1", "Stars1", {0, 0, 2}, full, {1, 1, 1}, kSkyOrder + 1).Get<SpriteRenderer>();
  // One tile for every 12 units whatever the view's size; the second layer uses 20, so its pattern
  // is drawn larger.
  stars1->uvScale = {full.x / 12, full.y / 12};
  auto* stars2 =
      Sprite(space, "StarField2", "Stars2", {0, 0, 1.5f}, full, Color{1, 1, 1, 0.9f}, kSkyOrder + 3)
          .Get<SpriteRenderer>();
  stars2->uvScale = {full.x / 20, full.y / 20};
  // A few bright stars that twinkle, nearer than the fields.
  Random random(1);
  // Heights run from the bottom edge to 0.6 of the half height, which leaves the top fifth of the
  // view without bright stars.
  for (int i = 0; i < 12; ++i) {
    const float size = random.Range(0.14f, 0.26f);
    Object& star = look::Shape(space, "BrightStar",
                               {random.Range(-half.x, half.x), random.Range(-half.y, half.y * 0.6f), 1.2f},
                               Vec2{size}, Color{1, 0.95f, 0.85f, 0.9f}, kSkyOrder + 5, size / 2);
    auto& twinkle = star.Add<Pulse>();
    twinkle.speed = random.Range(1.5f, 3.5f), twinkle.phase = random.Range(0.0f, 6.0f);
    twinkle.grow = 0.3f, twinkle.low = 0.25f;
  }
}

// Turns the game's named events into feedback. Other names are ignored, and points matter only for
// "destroyed".
void OnEvent(Scene& scene, const std::string& event, Vec3 at, int points) {
  if (event == "destroyed") {
    WorldText& words = look::Words(scene, "Points", at + Vec3{0, 1.3f, -0.5f}, "+" + std::to_string(points),
                                   1.0f, kGold, kEffectOrder + 2);
    words.GetObject().Add<FloatingText>();
  } else if (event == "grid") {
    GameSounds::Play(*scene.FindComponent<GameController>(), "Grid");
  } else if (event == "ring") {
    GlowFlash::Spawn(scene, at, kGold.WithAlpha(0.5f), 4, 18, 0.6f, std::string(kSoftDotTexture),
                     kRingOrder - 1);
  }
}

}  // namespace

void BuildZidevoDazeroruzScene(Scene& scene) {
  Object& eye = BuildFlatView(scene, kHalfHeight, Color::Hex(0x0B0630));
  auto& camera = *eye.Get<Camera>();
  // The width follows from a fixed ratio, 8 * 844 / 390, about 17.3, and not from the camera, so
  // the backdrop is laid out for that shape of view.
  const Vec2 half{kHalfHeight * 844.0f / 390.0f, kHalfHeight};
  Backdrop(scene, half);

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<GameHUDController, FillTwistGauge>(
      scene, "ZidevoDazeroruzHud", "GameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  (void)gauge;
  hud.SetLayout("combo/ComboHud");
  scene.Create("InGameAudio").Add<InGameAudioController>();

  // The pool of level objects.
  Object& poolObject = scene.Create("GameObjectPool");
  auto& pool = poolObject.Add<GameObjectPoolManager>();
  // An ItemId must equal the AssetId used in the grid files, as GetItem finds nothing for an id
  // without templates. The name is captured by value because the factory runs long after this
  // loop; the pointer stays valid, being to a string literal.
  for (const char* picture : {"PlanetEmber", "PlanetTide", "PlanetBands", "PlanetMoss"})
    pool.templates.push_back({picture, [picture](Scene& s, Object* parent) -> Object& {
                                return Planet(s, parent, picture, false);
                              }});
  // Registered apart from the loop because it passes hold as true, which selects the blue glow,
  // the reverse spin and the pulse.
  pool.templates.push_back({"HoldPlanet", [](Scene& s, Object* parent) -> Object& {
                              return Planet(s, parent, "HoldPlanet", true);
                            }});
  pool.templates.push_back({"Orb", [](Scene& s, Object* parent) -> Object& { return Orb(s, parent); }});
  pool.templates.push_back(
      {"Critter", [](Scene& s, Object* parent) -> Object& { return Critter(s, parent); }});

  Object& levelRoot = scene.Create("LevelRoot");

  // The twist ring with its two blades, hidden but in twist grids.
  Object& ringObject = scene.Create("RingObject");
  ringObject.Add<Rigidbody2D>().SetKinematic(true);
  Sprite(ringObject, "Orbit", "Ring", {0, 0, 0.05f}, Vec2{kRingRadius * 2}, Color{1, 1, 1, 0.8f}, kRingOrder);
  auto& ring = ringObject.Add<RingController>();
  ring.RingTransform = &ringObject;
  ring.RightCollider = &Blade(ringObject, "RightCollider", 1);
  ring.LeftCollider = &Blade(ringObject, "LeftCollider", -1);
  ringObject.SetActive(false);
  Object& steering = Sprite(scene.Create("Steering"), "Arrows", "Steering", {0, 0, -0.1f}, {3.2f, 3.2f},
                            Color{1, 1, 1, 0.75f}, kRingOrder + 2);
  steering.Add<Twirl>().degreesPerSecond = 40;
  // The variable names the arrows, so the switch goes to their parent, the same object that is
  // handed to the game as its steering sign.
  steering.Parent()->SetActive(false);

  // The pointer: the tilt moves it, its ring fills while it holds.
  Object& pointer = scene.Create("Pointer");
  pointer.Add<Rigidbody2D>().SetKinematic(true);
  auto& touch = pointer.Add<CircleCollider2D>();
  touch.radius = kPointerRadius;
  touch.SetTrigger(true);
  auto& input = pointer.Add<InputController>();
  auto& target = pointer.Add<TargetController>();
  target._inputController = &input;
  target._collider = &touch;
  // The visible scanner is separate from the pointer that carries the collider and controllers. It
  // is not the pointer's child, so it does not inherit its movement; the target controller
  // receives it as Target.
  Object& reticle = scene.Create("Reticle");
  Sprite(reticle, "Scanner", "Reticle", {0, 0, -0.2f}, {1.9f, 1.9f}, {1, 1, 1}, kPointerOrder);
  Object& halo = Sprite(reticle, "Light", "Halo", {0, 0, -0.15f}, {2.6f, 2.6f}, kCyan.WithAlpha(0.35f),
                        kPointerOrder - 1);
  halo.Add<Pulse>().speed = 3;
  target.Target = &reticle;
  target.ProgressBar = &FillRing::Create(reticle, 1.35f, 20, 0.28f, Color::Hex(0x8FD0FF),
                                         Color{1, 1, 1, 0.12f}, kPointerOrder + 1);

  // The run and its collaborators.
  auto& sounds = runObject.Add<GameSounds>();
  // "Rise" and "Grid" are played by these names in this code, so a rename has to be made in both
  // places.
  sounds.Load(kSounds, {"Blast", "Progress", "Rise", "Grid"});
  auto& assets = runObject.Add<IS2DAssetLoader>();
  assets._pool = &pool;
  auto& renderer = runObject.Add<IS2DRenderer>();
  renderer._assetLoader = &assets;
  renderer._targetCamera = &camera;
  renderer._levelRoot = &levelRoot;
  renderer._speed = 2.6f;
  // One screen below the root: a falling copy goes once it has left the view.
  renderer._vanishingPoint = {0, -kHalfHeight * 2, 0};
  renderer._initialOffset = 0;
  auto& loader = runObject.Add<LevelLoader>();
  // The callbacks below keep this handle instead of a reference, because a load or an event may
  // arrive after the run object has gone.
  Handle<Object> runHandle = runObject.GetHandle();
  loader.fetchText = [runHandle](const std::string& name, std::function<void(const std::string&)> loaded) {
    Object* o = runHandle.Get();
    if (!o) return;
    AssetLoader* assetLoader = AssetLoader::Find();
    // When a bundle source exists, only the bundle is tried: the return below skips the built-in
    // files even if the load finds nothing. The load is tied to the run object's lifetime.
    if (assetLoader && assetLoader->Source()) {
      BundleSource* source = assetLoader->Source();
      assetLoader->LoadAsset(
          LevelLoader::ASSET_FOLDER_PATH, name, AssetKind::Text,
          [source, loaded](const AssetRef& ref) { loaded(source->Text(ref.bundle, ref.name)); },
          Lifetime(runHandle.Weak()));
      return;
    }
    // Without bundles the files compiled in come a frame later, as a load would.
    for (const auto& [file, text] : BuiltInGridFiles())
      if (file == name) {
        // The text is copied into the callback, which runs after the loop's variables are gone. A
        // name that matches no file falls out of the loop without a call, which keeps the rule
        // that a miss never calls back.
        o->Get<LevelLoader>()->Invoke("grid " + name, 0, [loaded, text = text] { loaded(text); });
        return;
      }
  };
  auto& placement = runObject.Add<ItemPlacementController>();
  placement._renderer = &renderer;
  placement.levelLoader = &loader;
  auto& particles = runObject.Add<ParticleController>();
  particles.Blast = [](Scene& s, Vec3 at) {
    SparkBurst::Spawn(s, at, {Color::Hex(0xFFF3A8), Color::Hex(0xFF9A3D), Color::Hex(0xFF5FA2), kCyan}, 22, 8,
                      SparkStyle{.life = 0.8f, .gravity = 0, .order = kEffectOrder});
    GlowFlash::Spawn(s, at, Color::Hex(0xFFE9A8, 0.9f), 1.2f, 4.5f, 0.35f, std::string(kSoftDotTexture),
                     kEffectOrder - 1);
  };
  auto& background = runObject.Add<BackgroundController>();
  background._renderer = &camera;
  // Both star layers are found by the names Backdrop gave them, so Backdrop must run first and the
  // names must match.
  background.StarFiled1 = scene.Find("StarField1")->Get<SpriteRenderer>();
  background.StarFiled2 = scene.Find("StarField2")->Get<SpriteRenderer>();
  background.moveX = 0.006f * 6;  // the tile repeats every twelve units, so this is 0.006 of the view
  background.gradient = {
      {Color::Hex(0x1A0B3D), Color::Hex(0x3B1C6E)}, {Color::Hex(0x061A33), Color::Hex(0x1C4F6E)},
      {Color::Hex(0x2A0B2E), Color::Hex(0x6E2448)}, {Color::Hex(0x0B1E1A), Color::Hex(0x1F5A4A)},
      {Color::Hex(0x140A2A), Color::Hex(0x4A2A12)},
  };
  auto& hideAndSeek = runObject.Add<HideAndSeekController>();
  auto& falling = runObject.Add<FallingGameController>();
  auto& moles = runObject.Add<WhackAmoleMasterController>();

  // Added after its collaborators, because it is given the address of each one.
  auto& game = runObject.Add<GameController>();
  game._targetController = &target;
  game.hudController = &hud;
  game.run = &run;
  game.particleController = &particles;
  game.backgroundController = &background;
  game.whackAmoleMasterController = &moles;
  game.hideAndSeekController = &hideAndSeek;
  game.fallingGameController = &falling;
  game.ringController = &ring;
  game.itemPlacementController = &placement;
  game.RingObject = &ringObject;
  game._steering = steering.Parent();
  game.onEvent = [runHandle](const std::string& event, Vec3 at, int points) {
    if (Object* o = runHandle.Get()) OnEvent(o->GetScene(), event, at, points);
  };

  auto& root = scene.Create("ZidevoDazeroruzScene").Add<ComboTargetGameSceneController>();
  root._gameController = &game;
  // The pictures come in their bundle, fetched while the count-down runs; play does not wait for it.
  if (AssetLoader* assetLoader = AssetLoader::Find())
    assetLoader->LoadAsset(
        kArt, "Stars1", AssetKind::Texture, [](const AssetRef&) {}, Lifetime(runHandle.Weak()));
}

void RegisterZidevoDazeroruzGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 1;
  entry.enumName = "ZidevoDazeroruz";
  entry.title = "VIZOVU ZIZUZOZOV";
  entry.scene = "ZidevoDazeroruzScene";
  entry.portrait = false;
  // The builder makes its own run frame with BuildOwnRunFrame, and this setting goes with that.
  entry.frame = GameTemplate::OwnController;
  // Registering stores the builder without running it, so nothing of the scene exists until the
  // entry's build is called.
  entry.build = BuildZidevoDazeroruzScene;
  entry.instructions =
      "Tilt the board to move the scanner over the planets: touch them in their order, hold on blue.\n"
      "Hold each planet that appears for two seconds; tilt left and right to catch falling stars.\n"
      "Touch the critters while they are up; twist left and right to sweep the ring's blades.";
  // Each call makes a new player, so the twist and the delayed reactions of one run do not carry
  // over into the next.
  entry.player = [] { return std::make_unique<ComboPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
