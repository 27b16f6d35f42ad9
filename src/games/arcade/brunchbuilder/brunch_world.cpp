/*
 * Draws the pancakes, toppings, pan, plate and three backdrops from tinted shapes, and wires them
 * to the controllers that run the play. RegisterBrunchBuilderGame gives the engine the backdrop
 * builders as templates and the registry an entry whose build function is BuildBrunchBuilderScene.
 * That function makes the plate, pan, spawner and HUD before the game controller, which needs
 * pointers to them. The spawner gets MakeCake and the topping makers as functions and so can have
 * new pieces built during play. PaintCake ties looks to pancakes: MakeCake hands it to the
 * pancake's controller, and it finds the parts to repaint by the child names MakeCake gave them.
 */
#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/brunchbuilder/brunch_builder.h"
#include "games/arcade/brunchbuilder/brunch_player.h"
#include "minigame/game_scene.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

// The brunch palette: warm batter and butter, berry jam and cocoa, over cream and mint kitchens.
constexpr Color kBatter = Color::Hex(0xEFB253);
constexpr Color kCrust = Color::Hex(0xB96F2C);
constexpr Color kButter = Color::Hex(0xFFDA85);
// The three charred tones replace batter, crust and butter one for one when PaintCake paints a
// burned pancake, so its outline stays the same and only the tints change.
constexpr Color kCharred = Color::Hex(0x4A2C1E);
constexpr Color kCharredCrust = Color::Hex(0x24130B);
constexpr Color kCharredTop = Color::Hex(0x6B4230);
constexpr Color kInk = Color::Hex(0x3B2314);
constexpr Color kCheek = Color::Hex(0xFF8FA3, 0.75f);
constexpr Color kJam = Color::Hex(0xD7263D);
constexpr Color kJamLight = Color::Hex(0xFF5E6C);
constexpr Color kCocoa = Color::Hex(0x5A2F1B);
constexpr Color kCocoaLight = Color::Hex(0x8A4B2C);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kIron = Color::Hex(0x2E3440);
constexpr Color kIronLight = Color::Hex(0x5B6577);

// The drawn body and the box collider both take these sizes, so what looks like touching is
// touching. Faces, chips and drips sit at fixed offsets fitted to this width and have to be moved
// by hand if it changes.
constexpr float kCakeWidth = 1.7f, kCakeHeight = 0.5f;
/// The kitchen grows from the counter's top to fill a view that reaches behind the HUD's band.
constexpr float kCounterTop = -4.0f;
// Base sorting order of a pancake. Its shadow is one below, face and dressing reach five above and
// smoke is six above, so it fills 19 to 26. That band lies over the plate (4 to 10) and the pan (9
// to 14), and under the toppings (30 to 33) and the splashes (40).
constexpr int kCakeOrder = 20;

// Places a shape relative to its parent, with an optional turn in degrees about z. A radius of
// half the height gives pill ends, and a square with a radius of half its side is a disc: 1.1 by
// 1.1 with 0.55 draws a sun. Callers chain onto the returned object to add motion.
Object& Piece(Object& parent, const char* name, Vec3 at, Vec2 size, Color tint, int order, float radius = 0,
              float angle = 0) {
  Object& o = look::Shape(parent, name, at, size, tint, order, radius);
  if (angle != 0) o.GetTransform().SetLocalEuler({0, 0, angle});
  return o;
}

/// Drifts across and wraps round: clouds past a window, birds over a terrace.
class Drift : public Copyable<Drift> {
 public:
  float speed = 0.25f, span = 11;
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    // Only the right edge is tested, so the speed has to be positive. The span is measured in the
    // parent's space, about the parent's origin and not about where the object started.
    if (p.x > span) p.x = -span;
    GetTransform().SetLocalPosition(p);
  }
};

/// Sways its object about its base, `degrees` either way: hanging lamps, jars on a shelf, plants.
parts::Sway& Sway(Object& o, float degrees) {
  auto& sway = o.Add<parts::Sway>();
  sway.degrees = degrees;
  sway.speed = 1.3f;
  // Handing back the component lets a caller go on tuning it: Lamp sets the phase this way, so
  // that two lamps in one kitchen don't swing in step.
  return sway;
}

/// Pulses the alpha of its sprite: fairy lights, a glowing hob.
class Twinkle : public Copyable<Twinkle> {
 public:
  // Speed is in radians a second and phase in radians: at 2.2 a full pulse takes about 2.9
  // seconds, at 7 about 0.9.
  float low = 0.45f, high = 1, speed = 2.2f, phase = 0;
  void Update() override {
    if (auto* sprite = GetObject().Get<SpriteRenderer>()) {
      // Reading the engine's clock, not a counter of its own, keeps sprites with equal speed and
      // phase together: the two embers of a burned pancake flare at the same moment.
      const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
      // Maps the sine from -1..1 onto low..high; with the defaults a sine of 0 gives 0.725. This
      // replaces the alpha the sprite was made with, so the pan's glow, created at 0.85, really
      // runs between 0.45 and 1.
      sprite->tint.a = low + (high - low) * (0.5f + 0.5f * std::sin(t));
    }
  }
};

/// A particle effect on a pancake or topping, still until it is asked to emit.
ParticleEmitter& Splash(Object& parent, const char* name, Color a, Color b, float gravity) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition({0, 0.2f, -0.1f});
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.looping = false;
  emitter.playOnAwake = false;
  // With no steady rate, no looping and no play on awake, particles come only from an explicit
  // request.
  emitter.rateOverTime = 0;
  emitter.startLifetime = {0.35f, 0.75f};
  emitter.startSpeed = {1.5f, 3.5f};
  emitter.startSize = {0.08f, 0.18f};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.gravityModifier = gravity;
  emitter.drag = 1;
  // In world space, drops already thrown stay where they are while the pancake moves on; in local
  // space they would be dragged along with it.
  emitter.space = SimulationSpace::World;
  emitter.shape = EmitterShape::Hemisphere;
  emitter.radius = 0.3f;
  emitter.maxParticles = 40;
  emitter.sortingOrder = 40;
  // The object starts inactive too. Nothing here switches it on: that is left to whoever holds the
  // returned emitter.
  o.SetActive(false);
  return emitter;
}

// ---- Pancakes ---------------------------------------------------------------------------------------------

void Eyes(Object& face, float y, float w, float h) {
  for (float x : {-0.26f, 0.26f}) {
    Object& eye = Piece(face, "Eye", {x, y, 0}, {w, h}, kInk, kCakeOrder + 3, w / 2);
    // The shine is a child of the eye and is measured from the eye's own size, so it keeps its
    // proportions on the wide eyes of the Sad face: a width of 0.15 gives a shine 0.057 across.
    Piece(eye, "Shine", {0.025f, h * 0.22f, 0}, {w * 0.38f, w * 0.38f}, kWhite, kCakeOrder + 4, w * 0.19f);
  }
}

void Cheeks(Object& face) {
  for (float x : {-0.5f, 0.5f})
    Piece(face, "Cheek", {x, -0.07f, 0}, {0.17f, 0.08f}, kCheek, kCakeOrder + 2, 0.04f);
}

void HappyEyes(Object& face) {
  // Closed, smiling eyes: two little arches.
  for (float x : {-0.26f, 0.26f}) {
    // The two bars lean 30 degrees opposite ways and sit 0.045 either side of the eye's centre, so
    // their raised inner ends meet there and read as an arch.
    Piece(face, "Lid", {x - 0.045f, 0.03f, 0}, {0.11f, 0.045f}, kInk, kCakeOrder + 3, 0.02f, 30);
    Piece(face, "Lid", {x + 0.045f, 0.03f, 0}, {0.11f, 0.045f}, kInk, kCakeOrder + 3, 0.02f, -30);
  }
}

void Drizzle(Object& dress, Color sauce, Color shine) {
  Piece(dress, "Sauce", {0, 0.19f, 0}, {kCakeWidth - 0.16f, 0.13f}, sauce, kCakeOrder + 2, 0.06f);
  Piece(dress, "Shine", {-0.35f, 0.215f, 0}, {0.4f, 0.035f}, shine, kCakeOrder + 3, 0.017f);
  // Each pair is a drip's x and its length. Centring a drip at 0.16 less half its length puts its
  // top at 0.16 whatever the length, inside the sauce band that spans 0.125 to 0.255. The longest,
  // 0.22, hangs from 0.16 down to -0.06.
  const float drips[][2] = {{-0.55f, 0.16f}, {-0.12f, 0.22f}, {0.3f, 0.13f}, {0.62f, 0.19f}};
  for (const auto& d : drips)
    Piece(dress, "Drip", {d[0], 0.16f - d[1] / 2, 0}, {0.09f, d[1]}, sauce, kCakeOrder + 2, 0.045f);
}

}  // namespace

// Repaints a pancake in place: body, crust and top keep their objects and take new tints, while
// the contents of Face and Dress are replaced. The same pancake can therefore go from a plain face
// to a sauced one. Parts are found by name, so a name changed in MakeCake must be changed here
// too, or that part silently keeps its old look.
void PaintCake(Object& cake, CakeTexture texture) {
  const bool burned = texture == CakeTexture::Burned;
  if (Object* body = cake.FindChild("Body"))
    if (auto* s = body->Get<SpriteRenderer>()) s->tint = burned ? kCharred : kBatter;
  if (Object* crust = cake.FindChild("Crust"))
    if (auto* s = crust->Get<SpriteRenderer>()) s->tint = burned ? kCharredCrust : kCrust;
  if (Object* top = cake.FindChild("Top"))
    if (auto* s = top->Get<SpriteRenderer>()) s->tint = burned ? kCharredTop : kButter;
  // Set both ways, so painting a burned pancake with another look also turns its smoke off.
  if (Object* smoke = cake.FindChild("Smoke")) smoke->SetActive(burned);
  Object* face = cake.FindChild("Face");
  Object* dress = cake.FindChild("Dress");
  // By now the tints and the smoke are already set; a pancake lacking either holder just gets no
  // features.
  if (!face || !dress) return;
  // The cases below only add pieces, so both holders have to be emptied first. Otherwise a second
  // painting would lay one face over another and leave the old sauce in place.
  for (Object* child : face->GetTransform().Children()) child->Destroy();
  for (Object* child : dress->GetTransform().Children()) child->Destroy();
  // ChocoChips, Jam and Chocolate put pieces in Dress as well as Face; the other looks use Face
  // alone. The two holders differ in scale: Face is enlarged by 1.25, so an eye at 0.26 stands at
  // 0.325 on the batter, while Dress offsets are in the batter's own units.
  switch (texture) {
    case CakeTexture::Smile:
      Eyes(*face, 0.03f, 0.12f, 0.15f);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.22f, 0.06f}, kInk, kCakeOrder + 3, 0.03f);
      Cheeks(*face);
      break;
    case CakeTexture::Grin:
      Eyes(*face, 0.04f, 0.12f, 0.15f);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.3f, 0.11f}, kInk, kCakeOrder + 3, 0.055f);
      Piece(*face, "Tongue", {0, -0.125f, 0}, {0.14f, 0.05f}, Color::Hex(0xFF6F7D), kCakeOrder + 4, 0.025f);
      Cheeks(*face);
      break;
    case CakeTexture::Wink:
      // Eyes() draws a matching pair, so the wink places its closed bar and its open eye by hand.
      Piece(*face, "Wink", {-0.26f, 0.03f, 0}, {0.16f, 0.045f}, kInk, kCakeOrder + 3, 0.02f);
      Piece(*face, "Eye", {0.26f, 0.03f, 0}, {0.12f, 0.15f}, kInk, kCakeOrder + 3, 0.06f);
      Piece(*face, "Mouth", {0.04f, -0.1f, 0}, {0.2f, 0.06f}, kInk, kCakeOrder + 3, 0.03f, -8);
      Cheeks(*face);
      break;
    case CakeTexture::Delight:
      HappyEyes(*face);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.18f, 0.12f}, kInk, kCakeOrder + 3, 0.06f);
      Cheeks(*face);
      break;
    case CakeTexture::Sad:
      // A thrown pancake, wide-eyed on the way down.
      Eyes(*face, 0.05f, 0.15f, 0.19f);
      Piece(*face, "Mouth", {0, -0.11f, 0}, {0.12f, 0.1f}, kInk, kCakeOrder + 3, 0.05f);
      Piece(*face, "Sweat", {0.55f, 0.1f, 0}, {0.08f, 0.13f}, Color::Hex(0x7CC6FE), kCakeOrder + 3, 0.04f);
      break;
    case CakeTexture::ChocoChips: {
      const float chips[][2] = {
          {-0.66f, 0.12f}, {-0.42f, -0.1f}, {0.45f, 0.13f}, {0.68f, -0.08f}, {0.05f, 0.17f}};
      for (const auto& c : chips)
        Piece(*dress, "Chip", {c[0], c[1], 0}, {0.1f, 0.09f}, kCocoa, kCakeOrder + 2, 0.045f);
      Eyes(*face, 0.02f, 0.12f, 0.15f);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.26f, 0.08f}, kInk, kCakeOrder + 3, 0.04f);
      Cheeks(*face);
      break;
    }
    case CakeTexture::Burned:
      // Scowling embers for eyes and a jagged grimace: plainly one to leave alone.
      Piece(*face, "Brow", {-0.26f, 0.11f, 0}, {0.2f, 0.05f}, Color::Hex(0x120904), kCakeOrder + 3, 0.02f,
            -18);
      Piece(*face, "Brow", {0.26f, 0.11f, 0}, {0.2f, 0.05f}, Color::Hex(0x120904), kCakeOrder + 3, 0.02f, 18);
      Piece(*face, "Ember", {-0.26f, 0.02f, 0}, {0.11f, 0.1f}, Color::Hex(0xFF7A1A), kCakeOrder + 3, 0.05f)
          .Add<Twinkle>()
          .speed = 7;
      Piece(*face, "Ember", {0.26f, 0.02f, 0}, {0.11f, 0.1f}, Color::Hex(0xFF7A1A), kCakeOrder + 3, 0.05f)
          .Add<Twinkle>()
          .speed = 7;
      // Four bars, 0.1 long and 0.1 apart, run from -0.15 to 0.15 and lean alternately 25 degrees
      // each way, which joins them into a zigzag.
      for (int i = 0; i < 4; ++i)
        Piece(*face, "Teeth", {-0.15f + 0.1f * static_cast<float>(i), -0.11f, 0}, {0.1f, 0.04f},
              Color::Hex(0x120904), kCakeOrder + 3, 0.01f, i % 2 == 0 ? 25.0f : -25.0f);
      break;
    case CakeTexture::Jam:
      Drizzle(*dress, kJam, kJamLight);
      // The berry spans 0.21 to 0.39 and so stands above the batter's top at 0.25. The collider
      // does not grow with it: dressing a pancake leaves the surface that the next one lands on
      // unchanged.
      Piece(*dress, "Berry", {0.1f, 0.3f, 0}, {0.2f, 0.18f}, Color::Hex(0xE63946), kCakeOrder + 4, 0.09f);
      Piece(*dress, "Leaf", {0.1f, 0.39f, 0}, {0.12f, 0.05f}, Color::Hex(0x52B788), kCakeOrder + 5, 0.025f);
      HappyEyes(*face);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.26f, 0.1f}, kInk, kCakeOrder + 3, 0.05f);
      Cheeks(*face);
      break;
    case CakeTexture::Chocolate:
      Drizzle(*dress, kCocoa, kCocoaLight);
      for (float x : {-0.4f, 0.2f, 0.55f})
        Piece(*dress, "Chip", {x, 0.29f, 0}, {0.1f, 0.09f}, Color::Hex(0x3A1D10), kCakeOrder + 4, 0.045f);
      HappyEyes(*face);
      Piece(*face, "Mouth", {0, -0.1f, 0}, {0.26f, 0.1f}, kInk, kCakeOrder + 3, 0.05f);
      Cheeks(*face);
      break;
  }
}

namespace {

// Makes one complete pancake for the spawner: artwork, collider, body, controller and effects. It
// comes out in plain batter colours with its smoke off and no face, since Face and Dress stay
// empty until PaintCake runs on it.
Object& MakeCake(Scene& scene) {
  Object& cake = scene.Create("Pancake");
  cake.SetTag(brunch_tags::kCake);
  Piece(cake, "Shadow", {0.04f, -0.05f, 0.01f}, {kCakeWidth, kCakeHeight}, Color(0, 0, 0, 0.18f),
        kCakeOrder - 1, 0.2f);
  Piece(cake, "Body", {0, 0, 0}, {kCakeWidth, kCakeHeight}, kBatter, kCakeOrder, 0.21f);
  Piece(cake, "Crust", {0, -0.17f, 0}, {kCakeWidth - 0.1f, 0.14f}, kCrust, kCakeOrder + 1, 0.07f);
  Piece(cake, "Top", {0, 0.18f, 0}, {kCakeWidth - 0.22f, 0.08f}, kButter, kCakeOrder + 1, 0.04f);
  // Dress and Face start as empty holders for PaintCake to fill. Both must exist, or it draws no
  // features.
  cake.GetScene().Create("Dress", &cake);
  // Faces are drawn a little larger than the batter so that they read from a plank's height.
  cake.GetScene().Create("Face", &cake).GetTransform().SetLocalScale(Vec3{1.25f});
  // The wisps over a burned pancake.
  Object& smoke = scene.Create("Smoke", &cake);
  smoke.GetTransform().SetLocalPosition({0, 0.25f, -0.1f});
  smoke.GetTransform().SetLocalEuler({-90, 0, 0});
  auto& wisps = smoke.Add<ParticleEmitter>();
  wisps.rateOverTime = 14;
  wisps.startLifetime = {0.6f, 1.1f};
  wisps.startSpeed = {0.5f, 1.1f};
  wisps.startSize = {0.15f, 0.35f};
  wisps.startColor = Color(0.35f, 0.33f, 0.32f, 0.7f);
  wisps.startColorB = Color(0.6f, 0.58f, 0.55f, 0.5f);
  wisps.randomColor = true;
  wisps.angle = 20;
  wisps.space = SimulationSpace::World;
  // At 14 wisps a second, each lasting at most 1.1 seconds, about 15 are alive at once, so this
  // cap leaves room and doesn't thin the trail.
  wisps.maxParticles = 30;
  wisps.sortingOrder = kCakeOrder + 6;
  smoke.SetActive(false);

  auto& box = cake.Add<BoxCollider2D>();
  box.size = {kCakeWidth, kCakeHeight};
  box.SetMaterial({0, 1});
  auto& body = cake.Add<Rigidbody2D>();
  // The scene's gravity doesn't pull on a pancake while this is 0, which leaves its descent to the
  // controller. BrunchPlayer counts on a steady fall: it divides the height left by the
  // controller's _speed to tell when a pancake will land.
  body.SetGravityScale(0);
  body.SetMass(1);
  body.SetAngularDrag(6);
  auto& controller = cake.Add<BrunchBuilderCakeController>();
  controller.CakeParent = &cake;
  controller.CakeRigidbody = &body;
  // Handing the painting over as a function lets the controller change the look without knowing
  // the names of the parts.
  controller.Paint = PaintCake;
  // Both effects are children of this pancake and the controller keeps pointers to them. The chips
  // get the stronger gravity, 1.2 against 0.8, so they drop faster than the jam.
  controller.JamBottleSyrupEffect = &Splash(cake, "JamSplash", kJam, kJamLight, 0.8f);
  controller.ChocoChipsParticleEffect = &Splash(cake, "ChipBurst", kCocoa, kCocoaLight, 1.2f);
  return cake;
}

// ---- Toppings ---------------------------------------------------------------------------------------------

Object& ToppingBase(Scene& scene, const char* name, CakeTexture texture) {
  Object& o = scene.Create(name);
  o.SetTag(brunch_tags::kCollectable);
  auto& box = o.Add<BoxCollider2D>();
  box.size = {0.55f, 0.7f};
  // A trigger reports an overlap without pushing back, so a topping can pass over the stack
  // without knocking it about.
  box.SetTrigger(true);
  auto& controller = o.Add<BrunchBuilderCollectableController>();
  controller.Collectable = &o;
  // Names one of the sauced looks of PaintCake: Jam for the bottle, Chocolate for the bag.
  controller.AnimationTexture = texture;
  return o;
}

Object& MakeJamBottle(Scene& scene) {
  Object& o = ToppingBase(scene, "JamBottle", CakeTexture::Jam);
  // The artwork hangs on a child so that the sway turns only the picture. The trigger box is on
  // the root object and stays upright.
  Object& jar = scene.Create("Jar", &o);
  Sway(jar, 8);
  Piece(jar, "Glass", {0, -0.04f, 0}, {0.56f, 0.62f}, Color::Hex(0xF7D6DC, 0.9f), 30, 0.16f);
  Piece(jar, "Jam", {0, -0.08f, 0}, {0.48f, 0.5f}, kJam, 31, 0.13f);
  Piece(jar, "Label", {0, -0.08f, 0}, {0.48f, 0.22f}, Color::Hex(0xFFF4E0), 32, 0.04f);
  Piece(jar, "Berry", {0, -0.08f, 0}, {0.13f, 0.13f}, Color::Hex(0xE63946), 33, 0.065f);
  Piece(jar, "Glint", {-0.17f, 0.02f, 0}, {0.06f, 0.32f}, Color(1, 1, 1, 0.5f), 33, 0.03f);
  Piece(jar, "Lid", {0, 0.3f, 0}, {0.6f, 0.14f}, Color::Hex(0xE63946), 32, 0.05f);
  for (int i = 0; i < 3; ++i)
    Piece(jar, "Check", {-0.18f + 0.18f * static_cast<float>(i), 0.3f, 0}, {0.08f, 0.14f}, kWhite, 33);
  return o;
}

Object& MakeChocChips(Scene& scene) {
  Object& o = ToppingBase(scene, "ChocChips", CakeTexture::Chocolate);
  Object& bag = scene.Create("Bag", &o);
  Sway(bag, 8);
  Piece(bag, "Paper", {0, -0.05f, 0}, {0.56f, 0.6f}, Color::Hex(0xD9A66B), 30, 0.08f);
  Piece(bag, "Fold", {0, 0.22f, 0}, {0.6f, 0.12f}, Color::Hex(0xB7844B), 31, 0.03f);
  Piece(bag, "Badge", {0, -0.06f, 0}, {0.3f, 0.3f}, Color::Hex(0xFFF4E0), 31, 0.15f);
  // The first three chips are printed on the badge. The last two lie above the fold, whose top
  // edge is at 0.28, so they seem to spill out of the bag.
  const float chips[][2] = {{-0.07f, -0.03f}, {0.07f, -0.07f}, {0, -0.12f}, {-0.04f, 0.34f}, {0.1f, 0.37f}};
  for (const auto& c : chips) Piece(bag, "Chip", {c[0], c[1], 0}, {0.1f, 0.1f}, kCocoa, 32, 0.05f);
  return o;
}

// ---- Pan and plate ----------------------------------------------------------------------------------------

Object& BuildPan(Scene& scene) {
  // The artwork hangs from this one object, which is given to both the spawner and the pan
  // controller. Moving it carries the arm, handle and steam along.
  Object& pan = scene.Create("PanParent");
  pan.GetTransform().SetPosition({0, 3, 0});
  // The chef's sleeve reaches down from above and holds the handle.
  Object& arm = scene.Create("ChefArm", &pan);
  arm.GetTransform().SetLocalPosition({2.45f, 0.05f, 0});
  // Runs from 0.1 to 5 above the arm's origin, so with the pan at 3 its cut end is at about 8,
  // well above the point at 5 where the lamps hang.
  Piece(arm, "Sleeve", {0, 2.55f, 0}, {0.5f, 4.9f}, kWhite, 12, 0.2f);
  Piece(arm, "Cuff", {0, 0.25f, 0}, {0.58f, 0.22f}, Color::Hex(0xE9ECEF), 13, 0.1f);
  Piece(arm, "Hand", {0, 0.02f, 0}, {0.42f, 0.36f}, Color::Hex(0xF1C27D), 13, 0.17f);
  Piece(arm, "Thumb", {-0.2f, 0.0f, 0}, {0.14f, 0.24f}, Color::Hex(0xE0AC69), 14, 0.07f, 20);
  Piece(pan, "Handle", {1.75f, 0.04f, 0}, {1.4f, 0.16f}, Color::Hex(0x8B5A2B), 11, 0.08f, 6);
  Piece(pan, "Rivet", {1.05f, 0.0f, 0}, {0.12f, 0.12f}, kIronLight, 12, 0.06f);
  Piece(pan, "Pan", {0, -0.02f, 0}, {2.1f, 0.26f}, kIron, 11, 0.12f);
  Piece(pan, "Rim", {0, 0.09f, 0}, {2.14f, 0.07f}, kIronLight, 12, 0.035f);
  Piece(pan, "Glow", {0, -0.22f, 0}, {1.6f, 0.08f}, Color::Hex(0xFF8C42, 0.85f), 10, 0.04f).Add<Twinkle>();
  for (int i = 0; i < 3; ++i) {
    Object& steam = Piece(pan, "Steam", {-0.5f + 0.5f * static_cast<float>(i), 0.45f, 0}, {0.1f, 0.3f},
                          Color(1, 1, 1, 0.35f), 9, 0.05f);
    auto& bob = steam.Add<Bob>();
    bob.amplitude = 0.08f;
    bob.speed = 2.5f;
    // Different phases keep the three wisps from bobbing as one.
    bob.phase = static_cast<float>(i) * 1.7f;
  }
  return pan;
}

// Builds two nested objects: plateParent carries the waiter's arm at normal size, and its child
// Plate holds the tag, collider and controller at double size. The parent is returned; the
// controller comes back through the reference, which is overwritten, so the caller may pass in
// null.
Object& BuildPlate(Scene& scene, BrunchBuilderPlateController*& controller) {
  Object& parent = scene.Create("plateParent");
  parent.GetTransform().SetPosition({0, -3.9f, 0});
  // The waiter's arm that carries the plate up from below the counter.
  Object& arm = scene.Create("WaiterArm", &parent);
  Piece(arm, "Sleeve", {0.05f, -1.55f, 0}, {0.62f, 2.6f}, Color::Hex(0x2B2D42), 4, 0.22f);
  Piece(arm, "Cuff", {0.05f, -0.36f, 0}, {0.7f, 0.2f}, kWhite, 5, 0.08f);
  Piece(arm, "Palm", {0.05f, -0.2f, 0}, {0.78f, 0.2f}, Color::Hex(0xF1C27D), 6, 0.1f);
  Piece(arm, "Thumb", {-0.42f, -0.12f, 0}, {0.16f, 0.22f}, Color::Hex(0xE0AC69), 6, 0.08f, -25);
  Object& plate = scene.Create("Plate", &parent);
  plate.SetTag(brunch_tags::kPlate);
  // The pieces and the box below are given at half size: a dish 1.22 wide is drawn 2.44 wide. Half
  // of that plus half a pancake is 1.22 + 0.85 = 2.07, a little inside the 2.3 that BrunchPlayer
  // takes as the distance at which they meet, so resize them together.
  plate.GetTransform().SetLocalScale(Vec3{2});
  Piece(plate, "Shadow", {0.03f, -0.1f, 0.01f}, {1.25f, 0.1f}, Color(0, 0, 0, 0.18f), 7, 0.05f);
  Piece(plate, "Foot", {0, -0.085f, 0}, {0.62f, 0.07f}, Color::Hex(0xC9D3DD), 8, 0.03f);
  Piece(plate, "Dish", {0, 0, 0}, {1.22f, 0.11f}, Color::Hex(0xF8FAFC), 9, 0.055f);
  Piece(plate, "Band", {0, -0.01f, 0}, {1.1f, 0.025f}, Color::Hex(0x6FA8DC), 10, 0.012f);
  auto& box = plate.Add<BoxCollider2D>();
  box.size = {1.2f, 0.11f};
  // The same material values as a pancake's box, so a pancake meets the plate as it meets another
  // pancake.
  box.SetMaterial({0, 1});
  controller = &plate.Add<BrunchBuilderPlateController>();
  // BrunchPlayer reads this parent's height plus 0.2 as the landing height until a stacked pancake
  // stands higher: -3.9 gives -3.7. Without the pointer it falls back on -3.5.
  controller->plateParent = &parent;
  return parent;
}

// ---- Kitchens ---------------------------------------------------------------------------------------------

constexpr float kW = BrunchView::kMaxHalfWidth;

// The top's upper edge, -4.08 + 0.08 = -4.0, is the height of kCounterTop, about which HudBandFit
// is told to grow the backdrop, so the two must change together. The counter's orders, -20 to -18,
// put it in front of everything else in the kitchens, hiding the feet of what stands behind it.
void Counter(Object& bg, Color top, Color front, Color edge) {
  Piece(bg, "CounterFront", {0, -4.35f, 0}, {kW * 2 + 1, 0.5f}, front, -20);
  Piece(bg, "CounterTop", {0, -4.08f, 0}, {kW * 2 + 1, 0.16f}, top, -19);
  Piece(bg, "CounterEdge", {0, -4.0f, 0}, {kW * 2 + 1, 0.04f}, edge, -18);
}

void Lamp(Object& bg, float x, Color shade, float phase) {
  Object& lamp = bg.GetScene().Create("Lamp", &bg);
  // The origin is where the cord is fixed and the parts hang below it, so the sway swings the lamp
  // from the ceiling and not about its middle.
  lamp.GetTransform().SetLocalPosition({x, 5.0f, 0});
  Sway(lamp, 3).phase = phase;
  Piece(lamp, "Cord", {0, -0.45f, 0}, {0.04f, 0.9f}, Color::Hex(0x2B2D42), -25);
  Piece(lamp, "Shade", {0, -1.05f, 0}, {1.0f, 0.46f}, shade, -24, 0.22f);
  Piece(lamp, "Bulb", {0, -1.28f, 0}, {0.32f, 0.2f}, Color::Hex(0xFFF3B0), -25, 0.1f);
  Piece(lamp, "Glow", {0, -1.6f, 0}, {1.8f, 1.0f}, Color::Hex(0xFFF3B0, 0.14f), -26, 0.5f);
}

/// Morning: a cream kitchen with the sunrise in its window, jars on a shelf and two lamps.
void BuildSunriseKitchen(Object& bg) {
  Piece(bg, "Wall", {0, 0.4f, 0}, {kW * 2 + 1, 9}, Color::Hex(0xFCEBD0), -40);
  Piece(bg, "Wainscot", {0, -2.9f, 0}, {kW * 2 + 1, 2.2f}, Color::Hex(0xF3C98B), -39);
  // The first panel stands 0.45 inside the left edge and the last 21 * 0.95 = 19.95 further right.
  // The count is fixed while the wall's width follows kW, so a larger kW calls for more panels.
  for (int i = 0; i < 22; ++i)
    Piece(bg, "Panel", {-kW + 0.45f + static_cast<float>(i) * 0.95f, -2.9f, 0}, {0.08f, 2.2f},
          Color::Hex(0xE5B577), -38);
  // The window: sky, sun and hills far away; clouds drift by.
  Object& window = bg.GetScene().Create("Window", &bg);
  window.GetTransform().SetLocalPosition({-3.6f, 0.9f, 0});
  Piece(window, "Sky", {0, 0.3f, 0}, {4.4f, 1.5f}, Color::Hex(0xFFC48C), -37);
  Piece(window, "SkyLow", {0, -0.9f, 0}, {4.4f, 1.1f}, Color::Hex(0xFFE3A8), -37);
  // A floor of 0.85 keeps the sun to a faint glimmer; at the default 0.45 more than half of the
  // sky behind would show through it.
  Piece(window, "Sun", {0.9f, -0.55f, 0}, {1.1f, 1.1f}, Color::Hex(0xFFF1C1), -36, 0.55f).Add<Twinkle>().low =
      0.85f;
  Piece(window, "Hill", {-1.1f, -1.25f, 0}, {3.2f, 0.9f}, Color::Hex(0x9BC27A), -35, 0.45f);
  Piece(window, "Hill", {1.3f, -1.35f, 0}, {2.8f, 0.7f}, Color::Hex(0x7DAA62), -35, 0.35f);
  for (int i = 0; i < 2; ++i) {
    Object& cloud =
        Piece(window, "Cloud", {-1.2f + 2.0f * static_cast<float>(i), 0.5f - 0.4f * static_cast<float>(i), 0},
              {0.9f, 0.28f}, Color(1, 1, 1, 0.9f), -35, 0.14f);
    auto& drift = cloud.Add<Drift>();
    drift.speed = 0.18f + 0.08f * static_cast<float>(i);
    // A cloud is 0.9 wide, so at 1.8 its edge reaches 2.25. That is still behind the side frames,
    // which cover 2.19 to 2.41 and are drawn in front, so a cloud doesn't poke out of the window
    // before it wraps.
    drift.span = 1.8f;
  }
  Piece(window, "FrameTop", {0, 1.42f, 0}, {4.7f, 0.22f}, kWhite, -33);
  Piece(window, "FrameBottom", {0, -1.52f, 0}, {4.9f, 0.26f}, kWhite, -33);
  Piece(window, "FrameLeft", {-2.3f, 0, 0}, {0.22f, 3.1f}, kWhite, -33);
  Piece(window, "FrameRight", {2.3f, 0, 0}, {0.22f, 3.1f}, kWhite, -33);
  Piece(window, "Mullion", {0, 0, 0}, {0.12f, 3}, kWhite, -33);
  Piece(window, "Sill", {0, -1.7f, 0}, {5.2f, 0.14f}, Color::Hex(0xE9DCC9), -32);
  Piece(window, "Pot", {-1.6f, -1.38f, 0}, {0.5f, 0.44f}, Color::Hex(0xD9734E), -31, 0.08f);
  Piece(window, "Herb", {-1.6f, -0.98f, 0}, {0.7f, 0.5f}, Color::Hex(0x52B788), -32, 0.25f);
  // A shelf of jars on the right.
  Piece(bg, "Shelf", {4.4f, 1.0f, 0}, {4.2f, 0.14f}, Color::Hex(0xB7794A), -33);
  const Color jars[] = {Color::Hex(0xE76F51), Color::Hex(0xF4A261), Color::Hex(0x2A9D8F),
                        Color::Hex(0xE9C46A)};
  for (int i = 0; i < 4; ++i) {
    const float x = 2.9f + static_cast<float>(i) * 1.0f;
    const float h = 0.55f + 0.15f * static_cast<float>(i % 2);
    // Jars alternate between 0.55 and 0.7 high. The shelf's upper edge is at 1.0 + 0.07 = 1.07, so
    // centring each at 1.07 plus half its height stands them all on it.
    Piece(bg, "Jar", {x, 1.07f + h / 2, 0}, {0.6f, h}, jars[i], -32, 0.12f);
    Piece(bg, "JarLid", {x, 1.1f + h, 0}, {0.64f, 0.1f}, Color::Hex(0x8D6E63), -31, 0.04f);
  }
  Piece(bg, "Clock", {7.4f, 2.6f, 0}, {1.1f, 1.1f}, kWhite, -33, 0.55f);
  Piece(bg, "ClockRim", {7.4f, 2.6f, 0}, {1.25f, 1.25f}, Color::Hex(0xE76F51), -34, 0.62f);
  // The hands are centred about half their length away from the dial's middle at (7.4, 2.6), so
  // their inner ends meet there.
  Piece(bg, "Hand", {7.4f, 2.75f, 0}, {0.06f, 0.34f}, kInk, -32);
  Piece(bg, "Hand", {7.52f, 2.6f, 0}, {0.26f, 0.06f}, kInk, -32);
  Lamp(bg, -2.6f, Color::Hex(0xE76F51), 0);
  Lamp(bg, 3.6f, Color::Hex(0x2A9D8F), 1.3f);
  Counter(bg, Color::Hex(0xD9A066), Color::Hex(0x9C6433), Color::Hex(0xF0C48A));
}

/// Noon: a mint café with tiles, a chalk menu, plants and a steaming coffee machine.
void BuildMintCafe(Object& bg) {
  Piece(bg, "Wall", {0, 0.4f, 0}, {kW * 2 + 1, 9}, Color::Hex(0xCDEBE0), -40);
  // Odd rows shift by 0.48, half the column step, to give a brick bond. Tiles of 0.88 by 0.42 on
  // steps of 0.96 by 0.5 leave the same 0.08 joint both ways.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 21; ++col)
      Piece(bg, "Tile",
            {-kW + 0.5f + static_cast<float>(col) * 0.96f + (row % 2) * 0.48f,
             -3.6f + static_cast<float>(row) * 0.5f, 0},
            {0.88f, 0.42f}, Color::Hex(row % 2 == 0 ? 0xB8E0D2 : 0xA8D5C4), -39, 0.06f);
  Object& board = bg.GetScene().Create("Menu", &bg);
  board.GetTransform().SetLocalPosition({-4.8f, 1.2f, 0});
  Piece(board, "Frame", {0, 0, 0}, {4.2f, 2.9f}, Color::Hex(0x8D5B3A), -36, 0.12f);
  Piece(board, "Slate", {0, 0, 0}, {3.9f, 2.6f}, Color::Hex(0x2F3E46), -35, 0.08f);
  Piece(board, "Title", {0, 0.85f, 0}, {2.2f, 0.16f}, Color(1, 1, 1, 0.85f), -34, 0.08f);
  for (int i = 0; i < 4; ++i) {
    const float y = 0.35f - 0.42f * static_cast<float>(i);
    Piece(board, "Line", {-0.55f, y, 0}, {2.0f - 0.3f * static_cast<float>(i % 2), 0.08f},
          Color(1, 1, 1, 0.6f), -34, 0.04f);
    Piece(board, "Price", {1.35f, y, 0}, {0.45f, 0.08f}, Color::Hex(0xFFD166, 0.85f), -34, 0.04f);
  }
  Piece(board, "Stack", {1.2f, -0.95f, 0}, {0.7f, 0.12f}, Color::Hex(0xFFD166, 0.8f), -34, 0.06f);
  Piece(board, "Stack", {1.2f, -0.8f, 0}, {0.6f, 0.12f}, Color::Hex(0xFFD166, 0.8f), -34, 0.06f);
  // The coffee machine with its steam.
  Object& machine = bg.GetScene().Create("Coffee", &bg);
  machine.GetTransform().SetLocalPosition({4.6f, -2.9f, 0});
  Piece(machine, "Body", {0, 0.75f, 0}, {2.0f, 1.6f}, Color::Hex(0xE63946), -33, 0.2f);
  Piece(machine, "Top", {0, 1.6f, 0}, {2.1f, 0.2f}, Color::Hex(0x9D0208), -32, 0.08f);
  Piece(machine, "Gauge", {0.5f, 1.15f, 0}, {0.4f, 0.4f}, kWhite, -32, 0.2f);
  Piece(machine, "Spout", {-0.4f, 0.2f, 0}, {0.2f, 0.3f}, Color::Hex(0x495057), -32, 0.05f);
  Piece(machine, "Cup", {-0.4f, -0.05f, 0}, {0.45f, 0.32f}, kWhite, -31, 0.1f);
  for (int i = 0; i < 3; ++i) {
    Object& steam = Piece(machine, "Steam", {-0.5f + 0.12f * static_cast<float>(i), 2.1f, 0}, {0.12f, 0.45f},
                          Color(1, 1, 1, 0.55f), -31, 0.06f);
    auto& bob = steam.Add<Bob>();
    bob.amplitude = 0.12f;
    bob.speed = 2;
    bob.phase = static_cast<float>(i) * 2.1f;
  }
  for (float x : {-0.6f, 6.8f}) {
    // The listed x values are shifted by 1.5, so the plants stand at 0.9 and 8.3.
    Piece(bg, "Pot", {x + 1.5f, -3.45f, 0}, {0.7f, 0.6f}, Color::Hex(0xF4A261), -33, 0.1f);
    Object& plant = Piece(bg, "Plant", {x + 1.5f, -2.75f, 0}, {1.0f, 0.9f}, Color::Hex(0x40916C), -34, 0.45f);
    Sway(plant, 2);
    // A child of the plant, so it sways with it, while the pot belongs to the backdrop and stays
    // still.
    Piece(plant, "Leaf", {0.25f, 0.3f, 0}, {0.5f, 0.5f}, Color::Hex(0x52B788), -33, 0.25f);
  }
  Lamp(bg, -3.0f, Color::Hex(0xFFD166), 0.5f);
  Lamp(bg, 2.9f, Color::Hex(0x2F3E46), 2.1f);
  Counter(bg, Color::Hex(0xF8F9FA), Color::Hex(0x6C757D), Color::Hex(0xDEE2E6));
}

/// Evening: a terrace under a striped awning, the sky going violet over the hills, fairy lights on.
void BuildTerrace(Object& bg) {
  const Color bands[] = {Color::Hex(0x3D2C8D), Color::Hex(0x6A4C93), Color::Hex(0xC05299),
                         Color::Hex(0xF4845F), Color::Hex(0xF7B267)};
  // Bands 1.7 high on steps of 1.6 overlap by 0.1, so no gap shows between them. The lowest ends
  // at -3.25, behind the near hill.
  for (int i = 0; i < 5; ++i)
    Piece(bg, "Sky", {0, 4.0f - 1.6f * static_cast<float>(i), 0}, {kW * 2 + 1, 1.7f}, bands[i], -40);
  Piece(bg, "Sun", {3.5f, -1.7f, 0}, {2.0f, 2.0f}, Color::Hex(0xFFD6A5, 0.9f), -39, 1.0f);
  for (int i = 0; i < 3; ++i) {
    Object& bird =
        Piece(bg, "Bird", {-6.0f + 4.0f * static_cast<float>(i), 2.2f - 0.5f * static_cast<float>(i), 0},
              {0.3f, 0.06f}, Color::Hex(0x2D1E4A), -38, 0.03f, 15);
    // The bird's own 15 degrees add to the wing's -30, so the two strokes slope 15 degrees
    // opposite ways.
    Piece(bird, "Wing", {0.22f, 0, 0}, {0.3f, 0.06f}, Color::Hex(0x2D1E4A), -38, 0.03f, -30);
    auto& drift = bird.Add<Drift>();
    drift.speed = 0.5f + 0.15f * static_cast<float>(i);
    // The painted sky ends at kW + 0.5, so a bird has left it by the time it jumps back to the
    // other side.
    drift.span = kW + 1;
  }
  Piece(bg, "HillFar", {-4.5f, -2.6f, 0}, {9.0f, 2.4f}, Color::Hex(0x5E548E), -37, 1.2f);
  Piece(bg, "HillFar", {5.0f, -2.8f, 0}, {10.0f, 2.0f}, Color::Hex(0x6D5F9E), -37, 1.0f);
  Piece(bg, "HillNear", {0.5f, -3.4f, 0}, {kW * 2 + 1, 1.6f}, Color::Hex(0x3F3A6B), -36, 0.8f);
  // The awning along the top, scalloped.
  for (int i = 0; i < 21; ++i) {
    // Stripes 0.96 wide on steps of 0.95 overlap slightly and leave no seams. The scallop's round
    // lower half hangs below the awning's edge at 3.75, in the stripe's own colour.
    const float x = -kW + 0.5f + static_cast<float>(i) * 0.95f;
    const Color stripe = Color::Hex(i % 2 == 0 ? 0xFFF3E0 : 0x2A9D8F);
    Piece(bg, "Awning", {x, 4.15f, 0}, {0.96f, 0.8f}, stripe, -30);
    Piece(bg, "Scallop", {x, 3.72f, 0}, {0.9f, 0.4f}, stripe, -30, 0.2f);
  }
  // Fairy lights hanging under the awning.
  for (int i = 0; i < 18; ++i) {
    const float x = -kW + 0.8f + static_cast<float>(i) * 1.08f;
    // Six lights make one swag: i % 6 runs from 0 to 5, which takes the sine from 0 up and back to
    // 0. The sag goes 0, 0.21, 0.33, 0.33, 0.21, 0, and then the next swag begins.
    const float sag = 0.35f * std::sin(static_cast<float>(i % 6) / 5.0f * 3.14159f);
    // Shifted by half of the 1.08 step, so this level piece of wire bridges the space between one
    // light and the next.
    Piece(bg, "Wire", {x + 0.54f, 3.35f - sag, 0}, {1.1f, 0.03f}, Color::Hex(0x2B2D42), -29);
    auto& twinkle = Piece(bg, "Light", {x, 3.25f - sag, 0}, {0.16f, 0.2f},
                          Color::Hex(i % 3 == 0 ? 0xFFD166 : (i % 3 == 1 ? 0xFF8FA3 : 0x9BF6FF)), -28, 0.08f)
                        .Add<Twinkle>();
    twinkle.phase = static_cast<float>(i) * 0.9f;
  }
  Piece(bg, "Railing", {0, -3.2f, 0}, {kW * 2 + 1, 0.1f}, Color::Hex(0xFFF3E0), -27);
  for (int i = 0; i < 24; ++i)
    Piece(bg, "Baluster", {-kW + 0.4f + static_cast<float>(i) * 0.85f, -3.55f, 0}, {0.1f, 0.7f},
          Color::Hex(0xFFF3E0), -27, 0.04f);
  Counter(bg, Color::Hex(0xA5D8FF), Color::Hex(0x4263EB), Color::Hex(0xD0EBFF));
}

}  // namespace

// Builds the scene in order of need: camera and backdrop holder, plate, pan and spawner, then the
// HUD frame, the sliders that live in it, and last the game controller that points to them. The
// kitchens are not built here; the empty Backgrounds object is passed to the game as bgRoot.
void BuildBrunchBuilderScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Physics::Of(engine).SetGravity2D({0, -9.81f});
  Object& cameraObject = BuildFlatView(scene, BrunchView::kHalfHeight, Color::Hex(0xFCEBD0));
  cameraObject.Add<CameraShake>();
  if (auto* sun = engine.FindComponent<Light>()) sun->ambient = 1;
  Object& backgrounds = scene.Create("Backgrounds");
  // The play stands under the HUD's band; the kitchen grows from the counter's top to go on behind it.
  auto& fit = cameraObject.Add<HudBandFit>();
  fit.playHalfHeight = BrunchView::kHalfHeight;
  fit.backdrop = &backgrounds;
  fit.pivotY = kCounterTop;

  BrunchBuilderPlateController* plate = nullptr;
  BuildPlate(scene, plate);
  Object& pan = BuildPan(scene);
  Object& panControllerObject = scene.Create("PanController", &pan);
  // As a child of the pan this point travels with it, a little above the rim.
  panControllerObject.GetTransform().SetLocalPosition({0, 0.2f, 0});
  auto& panController = panControllerObject.Add<BrunchBuilderPanController>();
  panController.PanParent = &pan;

  Object& spawnerObject = scene.Create("SpawnController");
  auto& spawner = spawnerObject.Add<BrunchBuilderSpawnController>();
  // Makers are handed over, not finished objects, so each call builds a fresh pancake or topping
  // with its own collider and effects.
  spawner.CakeTemplate = MakeCake;
  spawner.CollectableList = {MakeJamBottle, MakeChocChips};
  spawner.Pan = &pan;
  spawner.PanController = &panController;
  // Just the four cheerful faces are listed. Sad, ChocoChips, Burned, Jam and Chocolate are left
  // out, so a pancake doesn't get one of them by a pick from this list.
  spawner.CakeExpressions = {CakeTexture::Smile, CakeTexture::Grin, CakeTexture::Wink, CakeTexture::Delight};

  // The HUD, the twist prompt and the run.
  BrunchBuilderTwistIndicatorController* indicator = nullptr;
  // The indicator is made in the inner lambda and reaches this function through the captured
  // reference. It is null until then, so the lines that use it have to stay below this call. Both
  // lambdas refer to a local variable and must not be kept beyond this function.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<BrunchBuilderHudController, FillTwistGauge>(
      scene, "BrunchHud", "BrunchBuilderGameController", [&indicator](Object& ui) -> FillTwistGauge& {
        return FillTwistGauge::Create(ui, "brunchbuilder/BrunchTwistGauge",
                                      [&indicator](Object& root) -> TwistIndicatorController& {
                                        indicator = &root.Add<BrunchBuilderTwistIndicatorController>();
                                        return *indicator;
                                      });
      });
  indicator->LeftActiveArrow = &gauge.Panel().Widgets().Add<Image>("LeftActiveArrow");
  indicator->RightActiveArrow = &gauge.Panel().Widgets().Add<Image>("RightActiveArrow");
  indicator->LeftActiveArrow->SetVisible(false);
  indicator->RightActiveArrow->SetVisible(false);

  // The tuning sliders live in the HUD's hidden panel.
  WidgetSet& w = *hud.Extras;
  // The controllers hold pointers to these widgets, so the starting values further down are set on
  // the sliders themselves and not on fields of the controllers.
  panController.PanSliders = &w.Add<Image>("PanSliders");
  panController.PanLeftBoundaryOffset = &w.Add<Slider>("PanLeftBoundaryOffset");
  panController.PanRightBoundaryOffset = &w.Add<Slider>("PanRightBoundaryOffset");
  panController.PanSpeed = &w.Add<Slider>("PanSpeed");
  panController.PanPostionFromTop = &w.Add<Slider>("PanPostionFromTop");
  panController.PanLeftBoundaryOffsetText = &w.Add<Text>("PanLeftBoundaryOffsetText");
  panController.PanRightBoundaryOffsetText = &w.Add<Text>("PanRightBoundaryOffsetText");
  panController.PanPostionFromTopText = &w.Add<Text>("PanPostionFromTopText");
  panController.PanSpeedText = &w.Add<Text>("PanSpeedText");
  plate->PlateSliders = &w.Add<Image>("PlateSliders");
  plate->PlateLeftBoundaryOffset = &w.Add<Slider>("PlateLeftBoundaryOffset");
  plate->PlateRightBoundaryOffset = &w.Add<Slider>("PlateRightBoundaryOffset");
  plate->PlatePostionFromBottom = &w.Add<Slider>("PlatePostionFromBottom");
  plate->PlateLeftBoundaryOffsetText = &w.Add<Text>("PlateLeftBoundaryOffsetText");
  plate->PlateRightBoundaryOffsetText = &w.Add<Text>("PlateRightBoundaryOffsetText");
  plate->PlatePostionFromBottomText = &w.Add<Text>("PlatePostionFromBottomText");
  // Starting values: a pan that turns before it reaches the score and the clock, and the plate at the
  // bottom of its band.
  panController.PanLeftBoundaryOffset->SetRange(0.72f, 8);
  panController.PanRightBoundaryOffset->SetRange(0.72f, 8);
  panController.PanSpeed->SetRange(3, 10);
  // Equal ends leave the slider one possible value, which pins the pan's height at 1.5.
  panController.PanPostionFromTop->SetRange(1.5f, 1.5f);
  panController.PanLeftBoundaryOffset->SetValue(5);
  panController.PanRightBoundaryOffset->SetValue(4.2f);
  panController.PanSpeed->SetValue(4);
  panController.PanPostionFromTop->SetValue(1.5f);
  plate->PlateLeftBoundaryOffset->SetRange(0.9f, 8);
  plate->PlateRightBoundaryOffset->SetRange(0.9f, 8);
  plate->PlatePostionFromBottom->SetRange(0.6f, 1.5f);
  plate->PlateLeftBoundaryOffset->SetValue(0.9f);
  plate->PlateRightBoundaryOffset->SetValue(0.9f);
  plate->PlatePostionFromBottom->SetValue(0.6f);

  // BrunchPlayer finds this component by its type and reaches the spawner, plate and pan through
  // it. Without the spawner or the plate it cannot aim and asks for no tilt.
  auto& game = runObject.Add<BrunchBuilderGameController>();
  game.SpawnController = &spawner;
  game.PlateController = plate;
  game.PanController = &panController;
  game.HudController = &hud;
  game.TwistIndicatorController = indicator;
  game.Run = &run;
  game.bgRoot = &backgrounds;
  game.camera = &cameraObject;
  // The loader and the scene controller both point back to the game, so they are created after it.
  scene.Create("BGLoader").Add<BrunchBuilderBGLoader>().BrunchBuilderGameController = &game;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("BrunchBuilderGameScene").Add<BrunchBuilderGameSceneController>().BrunchBuilderGameController =
      &game;
}

void RegisterBrunchBuilderGame(Engine& engine, GameRegistry& registry) {
  // The position in BrickBreakerBGBGNames decides which kitchen a name stands for: 0 the sunrise
  // kitchen, 1 the café, 2 the terrace. Reordering the names without these calls would swap the
  // backdrops.
  engine.RegisterTemplate(BrunchBuilderBGLoader::kBundle, BrunchBuilderBGLoader::BrickBreakerBGBGNames[0],
                          BuildSunriseKitchen);
  engine.RegisterTemplate(BrunchBuilderBGLoader::kBundle, BrunchBuilderBGLoader::BrickBreakerBGBGNames[1],
                          BuildMintCafe);
  engine.RegisterTemplate(BrunchBuilderBGLoader::kBundle, BrunchBuilderBGLoader::BrickBreakerBGBGNames[2],
                          BuildTerrace);
  GameEntry entry;
  entry.id = 35;
  entry.enumName = "BrunchBuilder";
  entry.title = "BRUNCH BUILDER";
  entry.scene = "BrunchBuilderGameScene";
  entry.portrait = false;
  // Goes with the scene's own call to BuildOwnRunFrame, which sets up the run, HUD and gauge
  // there.
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildBrunchBuilderScene;
  entry.instructions =
      "Tilt the board left and right to hold the plate under the falling pancakes.\nStack them high, and "
      "step aside from the burned ones.";
  // Makes a new player on each call, so the stage, frame count and dodge tally start afresh.
  entry.player = [] { return std::make_unique<BrunchPlayer>(); };
  // The entry is moved into the registry, so its fields must be filled in before this line.
  registry.Add(std::move(entry));
}

}  // namespace corvane
