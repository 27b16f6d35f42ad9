// The world of the space escape games: the spaceman, the column's chunks and objects, the two
// environments, the recovery stage, and the scenes of games 41 and 43.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/arcade/spaceescape/spaceescape.h"
#include "minigame/game_scene.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

using look::Shape;

// Half the width of the view. What must reach across the column, such as the generation lines and
// the hazard field, is sized as twice this plus a margin.
constexpr float kHalfWidth = SpaceEscapeView::HalfWidth();
// Templates are drawn at this size; the pool scales each copy by it over the view's aspect.
constexpr float kPlatformScale = 1.66f;
// The recovery stage stands far to the side of the column, seen by its own camera.
constexpr Vec3 kStageAt{1000, 0, 0};

// Environment 0: a cold blue night of steel docks. Environment 1: a violet nebula of alien crystal.
constexpr Color kSpace0 = Color::Hex(0x0B1030);
// The space colours fill the background behind the two skies of the escape and of the recovery
// stage. A backdrop shape is drawn over them, so they show through wherever its alpha is below
// one.
constexpr Color kSpace1 = Color::Hex(0x2A0F2E);
// Steel and crystal come in pairs, a body colour and a brighter one for the top edge. The first
// pair dresses environment 0, the second environment 1.
constexpr Color kSteel = Color::Hex(0x5C6F91);
constexpr Color kSteelTop = Color::Hex(0x9EE7FF);
constexpr Color kCrystal = Color::Hex(0xB04DDB);
constexpr Color kCrystalTop = Color::Hex(0xFF9CF2);
constexpr Color kAmber = Color::Hex(0xFFB84D);
constexpr Color kSuit = Color::Hex(0xF3F6FB);
constexpr Color kSuitShade = Color::Hex(0xC3CCDA);
constexpr Color kVisor = Color::Hex(0x1B2440);
constexpr Color kPack = Color::Hex(0xFF7A3D);
constexpr Color kGem = Color::Hex(0x6EF7FF);
constexpr Color kDanger = Color::Hex(0xFF5D5D);

Color Alpha(Color c, float a) {
  // Works on a copy and replaces the alpha instead of scaling it. A caller that wants to dim an
  // already clear colour has to multiply by the old alpha itself, as the aurora's rays do.
  c.a = a;
  return c;
}

Object& Rotated(Object& o, float degrees) {
  // Sets the turn outright and hands the same object back, so it can be wrapped around a call to
  // Shape.
  o.GetTransform().SetLocalEuler({0, 0, degrees});
  return o;
}

/// A trigger. Most stand on no body and follow their transforms; one that must meet the bodiless
/// ones (the kill zone, the respawn floors), or that rides on a body but reports alone (the spaceman's
/// second trigger), gets a kinematic body of its own.
template <class C>
C& Trigger(Object& o, bool ownBody = false) {
  auto& c = o.Add<C>();
  c.SetTrigger(true);
  if (ownBody) o.Add<Rigidbody2D>().SetKinematic(true);
  return c;
}

Collider& BoxTrigger(Object& o, Vec2 size, bool ownBody = false) {
  auto& box = Trigger<BoxCollider2D>(o, ownBody);
  box.size = size;
  return box;
}

ParticleEmitter& Emitter(Object& o, Color a, Color b, float rate, Vec2 speed, Vec2 size, float life) {
  auto& e = o.Add<ParticleEmitter>();
  e.looping = true;
  e.playOnAwake = true;
  e.rateOverTime = rate;
  // `life` is the longest lifetime and the shortest is 60 percent of it: 0.5 gives particles that
  // last 0.3 to 0.5 seconds.
  e.startLifetime = {life * 0.6f, life};
  e.startSpeed = {speed.x, speed.y};
  e.startSize = {size.x, size.y};
  e.startColor = a;
  e.startColorB = b;
  e.randomColor = true;
  // Particles stay where they were released, so a moving owner such as the spaceman's flame leaves
  // a trail behind it.
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.radius = 0.1f;
  e.maxParticles = 60;
  return e;
}

// ---- Platforms ------------------------------------------------------------------------------------------

constexpr PlatformSprite kDockLarge{2.6f, kSteel, kSteelTop, kAmber};
// The four values are the width and the colours of deck, rim and lights, in the order MakeDeck
// takes them. The column also gets these looks in its platformSprites list, so a change here
// reaches both.
constexpr PlatformSprite kDockSmall{2.1f, Color::Hex(0x4A5B7A), kSteelTop, Color::Hex(0x7CFFB2)};
constexpr PlatformSprite kShardLarge{3.6f, kCrystal, kCrystalTop, Color::Hex(0xFFF07A)};
constexpr PlatformSprite kShardSmall{3.0f, Color::Hex(0x8A3BB8), kCrystalTop, Color::Hex(0x7CF5FF)};

/// A floating dock: a deck with a bright rim along its top, running lights and a thruster glow below.
S_E_PNodes& MakeDeck(Scene& scene, const char* name, PlatformSprite sprite, bool env1) {
  Object& o = scene.Create(name);
  o.SetTag(se_tags::kNode);
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  // A thruster's glow under the middle, in the colour of its world.
  Shape(o, "Glow", {0, -0.36f, 0.1f}, {0.5f, 0.2f}, Alpha(env1 ? kCrystalTop : Color::Hex(0xFFD27A), 0.85f),
        0, 0.1f);
  // The renderers of deck, rim and lights are kept in the node so that SetSprite, called once they
  // are in place, can work on them. A part that was not put in these lists would keep its first
  // look.
  node.deck.push_back(
      Shape(o, "Deck", {0, -0.06f, 0}, {sprite.width, 0.42f}, sprite.deck, 1, 0.2f).Get<SpriteRenderer>());
  node.rim.push_back(Shape(o, "Rim", {0, 0.14f, 0}, {sprite.width + 0.1f, 0.13f}, sprite.rim, 2, 0.06f)
                         .Get<SpriteRenderer>());
  for (int i = 0; i < 2; ++i)
    node.lights.push_back(
        Shape(o, "Light", {0, -0.1f, 0}, {0.14f, 0.14f}, sprite.light, 3, 0.07f).Get<SpriteRenderer>());
  node.SetSprite(sprite);
  // The trigger gets the same 2.6 by 0.5 here for each sprite, while the drawn widths run from 2.1
  // to 3.6.
  node.Collider2D = &BoxTrigger(o, {2.6f, 0.5f});
  return node;
}

S_E_PNodes& MakeMover(Scene& scene, const char* name, PlatformSprite sprite, bool env1, int moveType) {
  S_E_PNodes& node = MakeDeck(scene, name, sprite, env1);
  node.MoveType = moveType;
  Object& o = node.GetObject();
  // Thruster plumes that show which way it travels.
  if (moveType == 0) {
    // The plumes sit just outside the deck's ends: a width of 2.6 puts them at x = -1.45 and 1.45.
    // Movers of the other type get a single plume underneath instead.
    Shape(o, "JetL", {-sprite.width / 2 - 0.15f, -0.06f, 0}, {0.3f, 0.2f}, Alpha(kAmber, 0.8f), 3, 0.1f);
    Shape(o, "JetR", {sprite.width / 2 + 0.15f, -0.06f, 0}, {0.3f, 0.2f}, Alpha(kAmber, 0.8f), 3, 0.1f);
  } else {
    Shape(o, "Jet", {0, -0.42f, 0}, {0.5f, 0.32f}, Alpha(kAmber, 0.85f), 3, 0.16f);
  }
  return node;
}

/// A slab of three plates with cracks between them; each plate falls on its own body when it breaks.
S_E_PNodes& MakeBreakable(Scene& scene, const char* name, bool env1) {
  Object& o = scene.Create(name);
  o.SetTag(se_tags::kNode);
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  // The first three colours belong to environment 0 and the last three to environment 1, one for
  // each plate from left to right. The loop below picks them as i or 3 + i.
  node.BreakableSprite = {Color::Hex(0xC98A4B), Color::Hex(0xB57A40), Color::Hex(0xD99A5B),
                          Color::Hex(0xC66BE0), Color::Hex(0xA452C4), Color::Hex(0xD884F0)};
  for (int i = 0; i < 3; ++i) {
    // Plates 0.8 wide stand at -0.86, 0 and 0.86, which leaves a crack of 0.06 between neighbours.
    const float x = -0.86f + 0.86f * static_cast<float>(i);
    Object& piece = scene.Create("Plate", &o);
    // The offset goes on the drawn shape and not on the piece. All three pieces therefore share
    // the slab's own origin, and a fallen one is back in place when its local position is zero.
    Shape(piece, "Plate", {x, 0, 0}, {0.8f, 0.4f},
          node.BreakableSprite[static_cast<size_t>(env1 ? 3 + i : i)], 2, 0.1f);
    Rotated(Shape(piece, "Crack", {x + 0.18f, 0.03f, 0}, {0.05f, 0.26f}, Color::Hex(0x5A3A22), 3), 24);
    auto& body = piece.Add<Rigidbody2D>();
    // Kinematic until the slab breaks, or gravity would pull the plates off a platform nobody has
    // touched.
    body.SetKinematic(true);
    node.Pieces.push_back(&body);
  }
  node.Collider2D = &BoxTrigger(o, {2.5f, 0.5f});
  return node;
}

/// A squat platform: a wide pad showing two, four or six lamps, one for each squat it asks for.
class S_E_PSquatNodeController : public Component {
 public:
  // The three lamp layouts, with 2, 4 and 6 lamps. OnEnable shows one of them and hides the rest.
  std::array<Object*, 3> SquatNode{};
  S_E_PNodes* NodesScript = nullptr;
  // Draws a new count each time the pad is switched on, so a pad that is used again may ask for a
  // different number. Picks 0, 1 and 2 mean 2, 4 and 6 squats, which matches the lamps shown. The
  // null checks let it run before the pad is wired up.
  void OnEnable() override {
    for (Object* v : SquatNode)
      if (v) v->SetActive(false);
    const int pick = GetEngine().GetRandom().Range(0, 3);
    if (SquatNode[static_cast<size_t>(pick)]) SquatNode[static_cast<size_t>(pick)]->SetActive(true);
    if (NodesScript) NodesScript->squatCount = 2 * (pick + 1);
  }
  // Nothing happens between two activations, so the component asks for no steps.
  bool WantsSteps() const override { return false; }
};

S_E_PNodes& MakeSquatPlatform(Scene& scene) {
  Object& o = scene.Create("SquatPlatform");
  o.SetTag(se_tags::kNode);
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  Shape(o, "Base", {0, -0.1f, 0}, {3.0f, 0.5f}, Color::Hex(0x27324D), 1, 0.24f);
  node.rim.push_back(
      Shape(o, "Rim", {0, 0.16f, 0}, {3.1f, 0.14f}, Color::Hex(0xB6F03C), 2, 0.07f).Get<SpriteRenderer>());
  auto& squat = o.Add<S_E_PSquatNodeController>();
  squat.NodesScript = &node;
  for (int v = 0; v < 3; ++v) {
    Object& variant = scene.Create("Variant", &o);
    const int lamps = 2 * (v + 1);
    for (int i = 0; i < lamps; ++i) {
      // Centres the row on the pad: four lamps stand at -0.63, -0.21, 0.21 and 0.63.
      const float x = (static_cast<float>(i) - static_cast<float>(lamps - 1) / 2) * 0.42f;
      Shape(variant, "Lamp", {x, -0.12f, 0}, {0.22f, 0.22f}, Color::Hex(0xB6F03C), 3, 0.11f);
    }
    // The slot must match the lamp count, since OnEnable derives the wanted squats from the slot
    // and not from the lamps.
    squat.SquatNode[static_cast<size_t>(v)] = &variant;
  }
  node.Collider2D = &BoxTrigger(o, {3.0f, 0.5f});
  return node;
}

// ---- Pick-ups and hazards -------------------------------------------------------------------------------

S_E_PNodes& MakeDiamond(Scene& scene) {
  Object& o = scene.Create("Diamond");
  o.SetTag(se_tags::kCollectable);
  // The look bobs on a child of its own: the object itself goes where the column puts it.
  Object& look = scene.Create("Look", &o);
  Shape(look, "Halo", {0, 0, 0.1f}, {1.2f, 1.2f}, Alpha(kGem, 0.18f), 5, 0.6f);
  Rotated(Shape(look, "Gem", {0, 0, 0}, {0.62f, 0.62f}, kGem, 6, 0.08f), 45);
  Rotated(Shape(look, "Facet", {-0.08f, 0.1f, 0}, {0.22f, 0.22f}, Color::Hex(0xE8FFFF), 7, 0.03f), 45);
  // The bob moves the look alone, and the trigger on the parent stays at the height the column
  // gave it.
  look.Add<Bob>().amplitude = 0.12f;
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &Trigger<CircleCollider2D>(o);
  // The cast holds because the line above has just made a circle. A radius of 0.55 reaches past
  // the gem's corners, which lie at most 0.44 from its centre, so a near pass collects it too.
  static_cast<CircleCollider2D*>(node.Collider2D)->radius = 0.55f;
  return node;
}

S_E_PNodes& MakeJetPack(Scene& scene) {
  Object& o = scene.Create("JetPack");
  // A tag of its own lets the respawn floor and the pick-up handling tell it from a diamond,
  // though both are built alike.
  o.SetTag(se_tags::kJetPack);
  Object& look = scene.Create("Look", &o);
  Shape(look, "Halo", {0, 0, 0.1f}, {1.4f, 1.4f}, Alpha(kPack, 0.2f), 5, 0.7f);
  Shape(look, "TankL", {-0.2f, 0.05f, 0}, {0.34f, 0.8f}, kPack, 6, 0.16f);
  Shape(look, "TankR", {0.2f, 0.05f, 0}, {0.34f, 0.8f}, kPack, 6, 0.16f);
  Shape(look, "Strap", {0, 0.12f, 0}, {0.72f, 0.12f}, Color::Hex(0x3A2E39), 7, 0.05f);
  Shape(look, "FlameL", {-0.2f, -0.5f, 0}, {0.2f, 0.3f}, Color::Hex(0xFFE066), 7, 0.1f);
  Shape(look, "FlameR", {0.2f, -0.5f, 0}, {0.2f, 0.3f}, Color::Hex(0xFFE066), 7, 0.1f);
  look.Add<Bob>().amplitude = 0.1f;
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &Trigger<CircleCollider2D>(o);
  static_cast<CircleCollider2D*>(node.Collider2D)->radius = 0.6f;
  return node;
}

S_E_PNodes& MakeBlackHole(Scene& scene) {
  Object& o = scene.Create("BlackHole");
  o.SetTag(se_tags::kBlackHole);
  Shape(o, "Halo", {0, 0, 0.2f}, {2.4f, 2.4f}, Alpha(Color::Hex(0x7B4DFF), 0.16f), 5, 1.2f);
  Object& swirl = scene.Create("Swirl", &o);
  // Each arm is a bar through the centre, so four of them at steps of 45 degrees look like eight
  // spokes.
  for (int i = 0; i < 4; ++i)
    Rotated(Shape(swirl, "Arm", {0, 0, 0.1f}, {2.0f, 0.22f}, Alpha(Color::Hex(0xB38CFF), 0.55f), 6, 0.11f),
            static_cast<float>(i) * 45);
  Shape(o, "Ring", {0, 0, 0}, {1.3f, 1.3f}, Color::Hex(0x5CE1FF), 7, 0.65f);
  Shape(o, "Core", {0, 0, -0.05f}, {1.08f, 1.08f}, Color::Hex(0x05030C), 8, 0.54f);
  // The component sits on the swirl, so what it does to its own transform leaves the ring, the
  // core and the trigger alone.
  swirl.Add<S_E_PBalckHole>();
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &Trigger<CircleCollider2D>(o);
  // The trigger is about as large as the ring. The halo, with a radius of 1.2, is a warning and
  // does no harm by itself.
  static_cast<CircleCollider2D*>(node.Collider2D)->radius = 0.6f;
  return node;
}

/// A lumpy rock with craters; `type` picks how it moves.
S_E_PNodes& MakeAsteroid(Scene& scene, int type, float size, bool background) {
  Object& o = scene.Create(background ? "SmallAsteroid" : "Asteroid");
  // Background rocks carry no obstacle tag. They still get a trigger and a node, because the kill
  // zone needs both to find them and hand them back to their pool.
  if (!background) o.SetTag(se_tags::kObstacle);
  const Color rock = background ? Alpha(Color::Hex(0x5A4E6B), 0.55f) : Color::Hex(0x8C7A6B);
  const Color dark = background ? Alpha(Color::Hex(0x3F3650), 0.55f) : Color::Hex(0x5E5047);
  // At -12 background rocks are drawn in front of the bright stars at -15 and behind the
  // platforms, whose layers start at 0.
  const int order = background ? -12 : 8;
  if (!background)
    Shape(o, "Heat", {0, 0.25f * size, 0.1f}, {size * 1.3f, size * 1.5f}, Alpha(kDanger, 0.2f), 7,
          size * 0.65f);
  Shape(o, "Rock", {0, 0, 0}, {size, size * 0.86f}, rock, order, size * 0.4f);
  Shape(o, "Lump", {size * 0.28f, size * 0.2f, 0}, {size * 0.5f, size * 0.44f}, rock, order, size * 0.22f);
  Shape(o, "Crater", {-size * 0.16f, size * 0.08f, -0.01f}, {size * 0.26f, size * 0.22f}, dark, order + 1,
        size * 0.11f);
  Shape(o, "Crater", {size * 0.2f, -size * 0.18f, -0.01f}, {size * 0.18f, size * 0.16f}, dark, order + 1,
        size * 0.08f);
  o.Add<S_E_PAsteroids>().AsteroidsType = type;
  auto& node = o.Add<S_E_PNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &Trigger<CircleCollider2D>(o);
  // The radius follows the size: a rock of 1.0 gets 0.42 and one of 0.5 gets 0.21, a little inside
  // the drawn edge.
  static_cast<CircleCollider2D*>(node.Collider2D)->radius = size * 0.42f;
  return node;
}

/// A charging pad, drawn four times over since it is placed at a quarter of its size.
Object& MakeChargingPad(Scene& scene) {
  Object& o = scene.Create("ChargingPadObj");
  // The pad has a tag and no S_E_PNodes. The kill zone knows it by that tag and destroys it, so
  // each pad is built afresh.
  o.SetTag(se_tags::kPad);
  Shape(o, "Halo", {0, 0, 0.1f}, {9, 9}, Alpha(Color::Hex(0xB6F03C), 0.16f), 5, 4.5f);
  Shape(o, "Ring", {0, 0, 0}, {6, 6}, Color::Hex(0xB6F03C), 6, 3);
  Shape(o, "Core", {0, 0, -0.01f}, {4.6f, 4.6f}, Color::Hex(0x1A2333), 7, 2.3f);
  // Five bars at steps of 0.8 from -1.6 to 1.6. The remainder of i by 3 gives heights of 1.2, 1.7,
  // 2.2, 1.2 and 1.7, the look of a level meter.
  for (int i = 0; i < 5; ++i)
    Shape(o, "Bar", {-1.6f + 0.8f * static_cast<float>(i), 0, -0.02f},
          {0.45f, 1.2f + 0.5f * static_cast<float>(i % 3)}, Color::Hex(0x6EF7FF), 8, 0.2f);
  auto& pad = o.Add<S_E_PSquatChargingPadController>();
  Object& eq = scene.Create("Equilizer", &o);
  // No rate, no loop and no start on its own: this emitter stays quiet until the pad's controller
  // uses it. The light below does have a rate, but it too waits to be played.
  pad.Equilizer = &Emitter(eq, Color::Hex(0xB6F03C), Color::Hex(0x6EF7FF), 0, {1, 3}, {0.1f, 0.2f}, 0.8f);
  pad.Equilizer->playOnAwake = false;
  pad.Equilizer->looping = false;
  Object& light = scene.Create("Light", &o);
  pad.Light =
      &Emitter(light, Color::Hex(0xFFFFFF), Color::Hex(0xB6F03C), 30, {0.5f, 2}, {0.06f, 0.14f}, 0.6f);
  pad.Light->playOnAwake = false;
  // At a quarter of its size the trigger reaches 1.5 units, twice as far as the ring's edge at
  // 0.75.
  Trigger<CircleCollider2D>(o).radius = 6;
  return o;
}

// ---- Chunks ---------------------------------------------------------------------------------------------

struct ChunkPlan {
  const char* name;
  // Places of platforms, measured from the chunk's own origin and listed from the bottom up. The
  // first lies at height 0, where the chunk below ends.
  std::vector<Vec2> points;
  // The height at which the next chunk begins. It has to leave an ordinary gap above the last
  // point, or the step between two chunks becomes too short or too long to jump.
  float top;
  std::vector<Vec2> holes, jetPacks;
  const char* special = nullptr;  // the leg-lift zone's tag
  float specialAt = 0;
  // Height of the line that calls for the next chunk. Plans with pads need it higher, as the notes
  // on the squat chunks explain.
  float generationAt = 1.3f;
};

S_E_PNodeData& MakeChunk(Scene& scene, const ChunkPlan& plan) {
  // Builds a chunk as a set of empty markers. The platforms and hazards themselves are not made
  // here; the column reads the lists of points and puts pooled objects on them.
  Object& o = scene.Create(plan.name);
  auto& data = o.Add<S_E_PNodeData>();
  // Turns a list of points into child objects and stores them in the order given, so an index in
  // the list is the same place in the plan.
  auto markers = [&](const std::vector<Vec2>& at, const char* name, std::vector<Object*>& into) {
    for (Vec2 p : at) {
      Object& m = scene.Create(name, &o);
      m.GetTransform().SetLocalPosition({p.x, p.y, 0});
      into.push_back(&m);
    }
  };
  markers(plan.points, "Point", data.NodePoints);
  markers(plan.holes, "ObstaclePoint", data.ObstaclePoints);
  markers(plan.jetPacks, "JetPackPoint", data.JectPackPoints);
  Object& next = scene.Create("NextBasePoint", &o);
  next.GetTransform().SetLocalPosition({0, plan.top, 0});
  data.NextBasePoint = &next;
  // Full width and thick, just above the chunk's first platform: the next chunk is laid out a whole
  // chunk ahead, well out of sight.
  Object& gen = scene.Create("GenarationCollider", &o);
  gen.SetTag(se_tags::kGeneration);
  gen.GetTransform().SetLocalPosition({0, plan.generationAt, 0});
  // Three units wider than the view on each side, so he cannot slip past it while he crosses from
  // one edge to the other. The thickness helps a fast climb to be noticed.
  data.GenarationCollider = &BoxTrigger(gen, {kHalfWidth * 2 + 6, 1.2f});
  if (plan.special) {
    // Plans with a tag get a second line across the column. The tag tells which leg is meant, and
    // a null tag leaves the chunk an ordinary one.
    data.IsSpecialNode = true;
    Object& zone = scene.Create("SpecialCollider", &o);
    zone.SetTag(plan.special);
    zone.GetTransform().SetLocalPosition({0, plan.specialAt, 0});
    data.SpecialCollider = &BoxTrigger(zone, {kHalfWidth * 2 + 6, 1.0f});
    // A band of light across the column marks where the leg lift starts.
    Shape(zone, "Band", {0, 0, 1}, {kHalfWidth * 2, 0.12f}, Alpha(Color::Hex(0xB6F03C), 0.5f), -5, 0.06f);
    Shape(zone, "Glow", {0, 0, 1.1f}, {kHalfWidth * 2, 0.7f}, Alpha(Color::Hex(0xB6F03C), 0.08f), -6, 0.3f);
  }
  return data;
}

// The plans share one rule for their joints: the top lies one gap above the last point. Chunk0
// ends at 15.6 and has its top at 18.2, a gap of 2.6; Chunk5 ends at 17.6 and has its top at 22, a
// gap of 4.4. Whoever moves a last point has to move the top with it.
std::vector<ChunkPlan> Chunks() {
  // Gaps of 2.4 to 2.9 (a bounce rises about 5.1) and sideways steps that a 0.2 g tilt covers in a bounce.
  return {
      {"Chunk0",
       {{0, 0}, {-2.0f, 2.6f}, {1.2f, 5.2f}, {-1.0f, 7.8f}, {2.1f, 10.4f}, {0, 13.0f}, {-2.2f, 15.6f}},
       18.2f,
       {{3.0f, 8.6f}, {-3.0f, 12.0f}},
       {{-2.8f, 5.6f}, {2.6f, 14.0f}}},
      {"Chunk1",
       {{-2.2f, 0},
        {-0.6f, 2.5f},
        {1.2f, 5.0f},
        {2.6f, 7.5f},
        {0.8f, 10.0f},
        {-1.2f, 12.5f},
        {-2.6f, 15.0f},
        {-0.4f, 17.5f}},
       20.0f,
       {{-2.6f, 6.4f}, {2.8f, 13.2f}, {0.4f, 15.4f}},
       {{3.0f, 3.4f}, {-3.0f, 10.0f}}},
      {"Chunk2",
       {{2.4f, 0}, {-2.8f, 2.4f}, {-0.6f, 4.9f}, {2.0f, 7.4f}, {3.2f, 9.8f}, {-3.0f, 12.4f}, {0.4f, 14.9f}},
       17.4f,
       {{0.4f, 9.6f}, {-2.6f, 5.6f}},
       {{0.6f, 2.2f}, {-1.8f, 8.6f}}},
      {"Chunk3",
       {{0, 0}, {-2.4f, 2.6f}, {-0.4f, 5.2f}, {1.9f, 7.8f}, {0, 10.4f}, {-2.0f, 13.0f}, {0.6f, 15.6f}},
       18.2f,
       {{2.9f, 11.2f}, {-2.9f, 6.6f}},
       {{2.8f, 3.6f}},
       se_tags::kLeftLeg,
       4.0f},
      {"Chunk4",
       {{0.6f, 0}, {2.4f, 2.6f}, {0.4f, 5.2f}, {-1.9f, 7.8f}, {0, 10.4f}, {2.0f, 13.0f}, {-0.6f, 15.6f}},
       18.2f,
       {{-2.9f, 11.2f}, {2.9f, 6.6f}},
       {{-2.8f, 3.6f}},
       se_tags::kRightLeg,
       4.0f},
      // The squat chunks: a jump rises about 8.6 and stops at the first platform it meets. A pad sits on
      // a chunk's last point and ignores contacts for about 4 units after its launch, so the next chunk's
      // trigger stands well above that.
      {"Chunk5",
       {{0, 0}, {1.1f, 4.4f}, {-0.7f, 8.8f}, {0.9f, 13.2f}, {-1.1f, 17.6f}},
       22.0f,
       {},
       {{-2.9f, 11.0f}},
       nullptr,
       0,
       3.0f},
      {"Chunk6",
       {{0.8f, 0}, {-0.9f, 4.4f}, {1.0f, 8.8f}, {-0.6f, 13.2f}, {0.7f, 17.6f}},
       22.0f,
       {},
       {{2.9f, 6.6f}},
       nullptr,
       0,
       3.0f},
  };
}

// ---- Spaceman -------------------------------------------------------------------------------------------

/// The spaceman: a white suit with an orange pack, a round helmet with a dark visor and its gleam, boots
/// and an antenna with a lamp.
Object& BuildSpaceman(Scene& scene, Object& root, int order) {
  // The drawing hangs on a child, and that child is returned. The pops of a bounce or a landing
  // are put on it, so the root with its body and trigger keeps its scale.
  Object& figure = scene.Create("Figure", &root);
  // The parts take layers from `order` to `order` + 4. With 10, the value both callers pass, he
  // stands in front of the platforms, the pick-ups and the asteroids, whose layers end at 9.
  Shape(figure, "Pack", {-0.3f, -0.05f, 0}, {0.26f, 0.52f}, kPack, order, 0.1f);
  Shape(figure, "BootL", {-0.16f, -0.44f, 0}, {0.22f, 0.16f}, Color::Hex(0x3A4566), order + 1, 0.07f);
  Shape(figure, "BootR", {0.16f, -0.44f, 0}, {0.22f, 0.16f}, Color::Hex(0x3A4566), order + 1, 0.07f);
  Shape(figure, "Body", {0, -0.14f, 0}, {0.58f, 0.56f}, kSuit, order + 1, 0.24f);
  Shape(figure, "Belt", {0, -0.24f, 0}, {0.58f, 0.08f}, kSuitShade, order + 2);
  Shape(figure, "Badge", {0.12f, -0.1f, 0}, {0.12f, 0.12f}, Color::Hex(0xB6F03C), order + 2, 0.06f);
  Shape(figure, "Helmet", {0, 0.3f, 0}, {0.66f, 0.62f}, kSuit, order + 2, 0.3f);
  Shape(figure, "Visor", {0.04f, 0.29f, 0}, {0.48f, 0.36f}, kVisor, order + 3, 0.17f);
  Shape(figure, "Gleam", {0.14f, 0.36f, 0}, {0.12f, 0.08f}, Color::Hex(0x9EE7FF), order + 4, 0.04f);
  Shape(figure, "Antenna", {-0.18f, 0.66f, 0}, {0.04f, 0.2f}, kSuitShade, order + 1);
  Shape(figure, "Lamp", {-0.18f, 0.78f, 0}, {0.1f, 0.1f}, kDanger, order + 2, 0.05f).Add<Bob>().amplitude =
      0.01f;
  return figure;
}

Object& EffectRing(Scene& scene, Object& parent, const char* name, Color color, float size) {
  Object& o = scene.Create(name, &parent);
  Shape(o, "Ring", {0, 0, 0.05f}, {size, size}, Alpha(color, 0.35f), 3, size / 2);
  Shape(o, "Core", {0, 0, 0.06f}, {size * 0.7f, size * 0.7f}, Alpha(color, 0.2f), 3, size * 0.35f);
  // Rings start switched off and are returned so that the player controller can show them when
  // their moment comes.
  o.SetActive(false);
  return o;
}

// ---- Backdrops ------------------------------------------------------------------------------------------

/// Layers of sky that drift behind the column at their own fraction of the camera's climb.
class SpaceBackdrop : public Component {
 public:
  // A group of things at the same apparent distance. With a follow of 0.9 a climb of 10 moves them
  // up by 9, so on screen they sink by 1; the nearer a layer should seem, the smaller the value.
  struct Layer {
    std::vector<Object*> items;
    float follow = 0;
    // The height after which the layer repeats. It must be above zero as soon as the layer holds
    // an item, because the wrap adds it in a loop that would otherwise not end.
    float span = 0;
  };
  std::vector<Layer> layers;
  Object* camera = nullptr;

 protected:
  // Runs after the frame's updates, when the camera has usually been moved already. Each item is
  // shifted by its share of the climb and then wrapped into the span centred on the camera.
  void LateUpdate() override {
    if (!camera) return;
    const float cy = camera->GetTransform().Position().y;
    // The climb is taken as the difference from the last call. If the camera has moved far in
    // between, the shift is large, and the loops below bring an item back by as many spans as it
    // takes.
    const float dy = cy - lastY_;
    lastY_ = cy;
    for (Layer& layer : layers)
      for (Object* item : layer.items) {
        Transform& t = item->GetTransform();
        Vec3 p = t.Position();
        p.y += dy * layer.follow;
        while (p.y < cy - layer.span / 2) p.y += layer.span;
        while (p.y > cy + layer.span / 2) p.y -= layer.span;
        t.SetPosition(p);
      }
  }

 private:
  float lastY_ = 0;
};

/// One environment's backdrop: nebulae, two star fields, a ringed planet and far moons.
/// The colours of one sky: the escape has a blue and a magenta one, the squat climb an aurora and an ember.
struct SkyLook {
  Color space;
  // Three colours for four nebulae: BuildBackdrop takes them in turn, so the fourth cloud has the
  // colour of the first.
  Color nebulae[3];
  Color planet, planetBand, moon, stars, brightStar;
};
// The first index is the game, 0 for the escape and 1 for the squat climb; the second is the
// environment. BuildScene uses its `squat` flag directly as the first index, so the order of the
// rows matters.
constexpr SkyLook kSkies[2][2] = {
    {{kSpace0,
      {Color(0.25f, 0.35f, 0.85f, 0.2f), Color(0.2f, 0.65f, 0.8f, 0.15f), Color(0.6f, 0.3f, 0.8f, 0.12f)},
      Color::Hex(0x4F8DE0),
      Color::Hex(0x8FD0F5),
      Color::Hex(0xC8D2E0),
      Color(0.8f, 0.9f, 1, 0.8f),
      Color(1, 0.96f, 0.8f, 0.9f)},
     {kSpace1,
      {Color(0.85f, 0.25f, 0.55f, 0.2f), Color(0.55f, 0.2f, 0.8f, 0.18f), Color(1.0f, 0.55f, 0.3f, 0.12f)},
      Color::Hex(0xE0725A),
      Color::Hex(0xF2A36B),
      Color::Hex(0xC9A3D9),
      Color(1, 0.8f, 0.95f, 0.8f),
      Color(1, 0.85f, 0.95f, 0.9f)}},
    {{Color::Hex(0x03191C),
      {Color(0.15f, 0.9f, 0.6f, 0.26f), Color(0.2f, 0.6f, 0.95f, 0.2f), Color(0.75f, 0.95f, 0.35f, 0.16f)},
      Color::Hex(0xE0A23A),
      Color::Hex(0xFFE08A),
      Color::Hex(0xB8E6D4),
      Color(0.8f, 1, 0.92f, 0.85f),
      Color(0.85f, 1, 0.9f, 0.95f)},
     {Color::Hex(0x1E0E05),
      {Color(1.0f, 0.45f, 0.15f, 0.24f), Color(0.95f, 0.75f, 0.2f, 0.16f), Color(0.9f, 0.2f, 0.25f, 0.14f)},
      Color::Hex(0x2FB8A6),
      Color::Hex(0x9FF0DF),
      Color::Hex(0xF0C9A0),
      Color(1, 0.9f, 0.75f, 0.85f),
      Color(1, 0.92f, 0.7f, 0.95f)}},
};

/// Ripples an aurora's curtain: each ray rises and falls a little after the one beside it, so that a
/// wave runs along the curtain's lower edge.
class SpaceAurora : public Component {
 public:
  // To be filled before the first update. If rays are added afterwards the sizes differ, and the
  // rest heights of the whole list are appended again.
  std::vector<Object*> rays;
  float amplitude = 0.6f, speed = 0.7f, phase = 0;
  void Update() override {
    // The rest height of each ray is noted once. The wave is then added to that height and not to
    // the current one, so the rays swing around their places and do not drift away.
    if (bases_.size() != rays.size())
      for (Object* ray : rays) bases_.push_back(ray->GetTransform().LocalPosition().y);
    const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
    for (size_t i = 0; i < rays.size(); ++i) {
      Transform& tr = rays[i]->GetTransform();
      Vec3 p = tr.LocalPosition();
      const float k = static_cast<float>(i);
      // Neighbouring rays are 0.45 radians apart, so the 18 rays of a curtain show a little more
      // than one full wave. A second, faster ripple adds 35 percent; together they move a ray by
      // at most 1.35 times the amplitude.
      p.y =
          bases_[i] + amplitude * std::sin(t + k * 0.45f) + 0.35f * amplitude * std::sin(t * 1.9f + k * 1.1f);
      tr.SetLocalPosition(p);
    }
  }

 private:
  std::vector<float> bases_;
};

/// Lifts an ember slowly and lets it flicker; the backdrop wraps it round as the camera climbs.
class SpaceEmber : public Component {
 public:
  float rise = 0.5f, phase = 0;
  void Update() override {
    const float dt = GetEngine().DeltaTime();
    Transform& tr = GetTransform();
    const float t = static_cast<float>(GetEngine().Time()) + phase;
    // The move is added to the present position instead of being computed from a start. That way
    // it goes together with the backdrop, which shifts and wraps the same embers.
    tr.SetPosition(tr.Position() + Vec3{0.25f * std::sin(t * 1.3f) * dt, rise * dt, 0});
    // The alpha swings between 0.2 and 0.9, so an ember dims but does not vanish.
    if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = 0.55f + 0.35f * std::sin(t * 7);
  }
};

/// Moves a comet along its path across the sky and starts it again at the far side.
class SpaceComet : public Component {
 public:
  // The x part has to be negative. The test below watches the left side alone, so a comet flying
  // to the right would not come back.
  Vec2 velocity{-0.5f, -0.18f};
  float half = 6;
  void Update() override {
    Transform& tr = GetTransform();
    Vec3 p = tr.LocalPosition();
    p.x += velocity.x * GetEngine().DeltaTime();
    p.y += velocity.y * GetEngine().DeltaTime();
    // The comet returns on the line it left. With a half width of 6 the default speed needs 24
    // seconds for the crossing and loses 4.32 in height; the jump to the right adds the same 2 * 6
    // * 0.18 / 0.5 = 4.32 again.
    if (p.x < -half) p = {half, p.y + 2 * half * -velocity.y / -velocity.x, p.z};
    tr.SetLocalPosition(p);
  }
};

/// The squat climb's own skies, so that it never looks like the escape: in the aurora, curtains of green
/// and blue light ripple above a frozen moon's ice peaks; in the ember sky, a red giant burns low and
/// sparks rise from it. A comet with its tail crosses both.
void SquatSky(Scene& scene, Object& root, SpaceBackdrop& backdrop, const SkyLook& sky, bool env1,
              float span) {
  // Chance in the sky is drawn from the look generator. The game's own generator, which for
  // example picks the lamps of a squat pad, is not used up by scenery.
  Random& random = scene.GetEngine().GetLookRandom();
  SpaceBackdrop::Layer far{{}, 0.95f, span * 1.5f};
  SpaceBackdrop::Layer drifting{{}, 0.6f, span};
  if (!env1) {
    const Color curtains[] = {Color(0.3f, 1.0f, 0.65f, 0.09f), Color(0.35f, 0.75f, 1.0f, 0.08f),
                              Color(0.7f, 1.0f, 0.45f, 0.07f)};
    for (int c = 0; c < 3; ++c) {
      Object& curtain = scene.Create("Aurora", &root);
      // The three curtains start at -0.4, 0 and 0.4 spans, each off by up to one unit. The layer
      // repeats after 1.5 spans, so their spacing also fits across the wrap.
      curtain.GetTransform().SetPosition(
          {0, -span * 0.4f + c * span * 0.4f + random.Range(-1.0f, 1.0f), 9.5f});
      auto& wave = curtain.Add<SpaceAurora>();
      wave.phase = c * 2.1f;
      wave.speed = 0.5f + 0.15f * c;
      const Color tint = curtains[c];
      // Tall rays side by side, each bright at its hem and fading as it rises, of uneven heights.
      for (int i = 0; i < 18; ++i) {
        const float x = -kHalfWidth - 0.5f + i * 0.6f + 0.12f * std::sin(i * 2.9f + c);
        // The product of the two sines lies between 0 and 1 once its sign is dropped, so heights
        // run from 2.2 to 4.4.
        const float h = 2.2f + 2.2f * std::fabs(std::sin(i * 1.3f + c) * std::sin(i * 0.55f + 2 * c));
        Object& ray = scene.Create("Ray", &curtain);
        ray.GetTransform().SetLocalPosition({x, 0.4f * std::sin(i * 0.7f + c), 0});
        // Each band covers a part of the ray's height, from the hem at 0 to the top at 1, and
        // scales the curtain's alpha. The parts overlap slightly so that no gap shows. For a ray
        // of height 4 the glow is 1.68 tall and centred at 1.56.
        const struct {
          const char* name;
          float from, to, alpha;
        } bands[] = {{"Hem", 0, 0.22f, 2.0f}, {"Glow", 0.18f, 0.6f, 1.0f}, {"Veil", 0.55f, 1.0f, 0.45f}};
        for (const auto& b : bands)
          Shape(ray, b.name, {0, h * (b.from + b.to) / 2, 0}, {0.62f, h * (b.to - b.from)},
                Alpha(tint, tint.a * b.alpha), -30, 0.25f);
        wave.rays.push_back(&ray);
      }
      // The curtain is the item, not its rays. The backdrop moves the curtain in the world while
      // the wave moves the rays inside it, so the two do not overwrite each other.
      far.items.push_back(&curtain);
    }
  } else {
    Object& giant = scene.Create("RedGiant", &root);
    giant.GetTransform().SetPosition({2.2f, -3.0f, 9.2f});
    // Disc, corona and outer glow are circles because each corner radius is half the side. Each
    // lies slightly nearer to the camera than the one before.
    look::Paint(giant, {9.0f, 9.0f}, Color(1.0f, 0.35f, 0.1f, 0.12f), -30, 4.5f);
    Shape(giant, "Corona", {0, 0, -0.01f}, {7.2f, 7.2f}, Color(1.0f, 0.45f, 0.15f, 0.22f), -30, 3.6f);
    Shape(giant, "Disc", {0, 0, -0.02f}, {5.6f, 5.6f}, Color::Hex(0xD9481E), -29, 2.8f);
    Shape(giant, "Spot", {-0.9f, 0.7f, -0.03f}, {1.4f, 0.9f}, Color::Hex(0xFF8A3D, 0.8f), -29, 0.45f);
    Shape(giant, "Spot", {1.1f, -0.6f, -0.03f}, {0.9f, 0.6f}, Color::Hex(0x9E2A12, 0.8f), -29, 0.3f);
    far.items.push_back(&giant);
    for (int i = 0; i < 22; ++i) {
      Object& ember = scene.Create("Ember", &root);
      // Spread over exactly one span, the height after which their layer repeats. However far the
      // camera climbs, the same 22 embers stay around it.
      ember.GetTransform().SetPosition(
          {random.Range(-kHalfWidth, kHalfWidth), random.Range(-span / 2, span / 2), 7});
      const float k = random.Range(0.06f, 0.14f);
      look::Paint(ember, {k, k}, random.Chance(0.5f) ? Color::Hex(0xFFB84D) : Color::Hex(0xFF6A3D), -16,
                  k / 2);
      auto& lift = ember.Add<SpaceEmber>();
      lift.rise = random.Range(0.3f, 0.8f);
      lift.phase = random.Range(0.0f, 6.0f);
      drifting.items.push_back(&ember);
    }
  }
  Object& comet = scene.Create("Comet", &root);
  comet.GetTransform().SetPosition({3.0f, 6.0f, 8.5f});
  // The turning point lies 3 units outside the view, so the head and nearly all of the tail are
  // gone before the comet jumps back to the other side.
  comet.Add<SpaceComet>().half = kHalfWidth + 3;
  const Color tail = sky.moon;
  // The 20 degrees fit the comet's course: a fall of 0.18 on a way of 0.5 is a slope of about 19.8
  // degrees, so the tail lies along the path already flown.
  Rotated(Shape(comet, "Tail", {1.6f, 0.55f, 0.01f}, {3.4f, 0.18f}, Alpha(tail, 0.25f), -27, 0.09f), 20);
  Rotated(Shape(comet, "Tail", {0.9f, 0.3f, 0.005f}, {1.9f, 0.3f}, Alpha(tail, 0.4f), -27, 0.15f), 20);
  Shape(comet, "Head", {0, 0, 0}, {0.34f, 0.34f}, Color(1, 1, 1, 0.95f), -26, 0.17f);
  far.items.push_back(&comet);
  // Layers are stored as copies, so an item added to `far` after this line would not move with the
  // sky. The aurora has no embers, and its empty layer is left out.
  backdrop.layers.push_back(far);
  if (!drifting.items.empty()) backdrop.layers.push_back(drifting);
}

Object& BuildBackdrop(Scene& scene, Object& cameraObject, bool env1, bool squat) {
  const SkyLook& sky = kSkies[squat ? 1 : 0][env1 ? 1 : 0];
  Random& random = scene.GetEngine().GetLookRandom();
  Object& root = scene.Create(env1 ? "Environment1" : "Environment0");
  auto& backdrop = root.Add<SpaceBackdrop>();
  backdrop.camera = &cameraObject;
  // The view's height plus 4. An item therefore wraps when its centre is 2 units past the upper or
  // lower edge, where a small one is already out of sight.
  const float span = SpaceEscapeView::kOrthographicSize * 2 + 4;
  SpaceBackdrop::Layer nebulae{{}, 0.92f, span * 1.6f};
  for (int i = 0; i < 4; ++i) {
    Object& o = scene.Create("Nebula", &root);
    // Spread over 0.8 spans each way, which is just the 1.6 spans after which this layer repeats.
    o.GetTransform().SetPosition({random.Range(-4.0f, 4.0f), random.Range(-span * 0.8f, span * 0.8f), 9});
    const float r = random.Range(5.0f, 8.0f);
    // A soft cloud: three faint layers, each smaller than the last, so the edge fades out.
    Color layer = sky.nebulae[i % 3];
    // The three layers lie over one another in the middle, so each gets a fraction of the colour's
    // alpha: 0.2 becomes 0.06.
    layer.a *= 0.3f;
    look::Paint(o, {r * 1.3f, r}, layer, -31, r / 2);
    const Vec3 off{random.Range(-0.8f, 0.8f), random.Range(-0.8f, 0.8f), 0};
    Shape(o, "Mid", off * 0.5f, {r * 0.95f, r * 0.75f}, layer, -31, r * 0.37f);
    Shape(o, "Core", off, {r * 0.6f, r * 0.45f}, layer, -31, r * 0.22f);
    nebulae.items.push_back(&o);
  }
  // With four spans before it repeats, and almost the same speed as the camera, a planet or the
  // moon passes only after a long climb. The moon starts at -1.5 spans, inside the 2 spans allowed
  // below the camera.
  SpaceBackdrop::Layer planets{{}, 0.9f, span * 4};
  {
    Object& planet = scene.Create("Planet", &root);
    planet.GetTransform().SetPosition({env1 ? -2.2f : 2.4f, 4, 8});
    const Color body = sky.planet;
    const Color band = sky.planetBand;
    look::Paint(planet, {3.4f, 3.4f}, body, -26, 1.7f);
    Shape(planet, "Band", {0, 0.4f, 0}, {3.2f, 0.45f}, Alpha(band, 0.6f), -25, 0.22f);
    Shape(planet, "Band", {0, -0.5f, 0}, {3.0f, 0.3f}, Alpha(band, 0.45f), -25, 0.15f);
    Shape(planet, "Shade", {0.6f, -0.5f, -0.01f}, {2.6f, 2.6f}, Color(0, 0, 0, 0.28f), -25, 1.3f);
    Rotated(Shape(planet, "Ring", {0, 0, -0.02f}, {5.4f, 0.2f}, Alpha(band, 0.55f), -24, 0.1f), -16);
    Rotated(Shape(planet, "RingInner", {0, 0, -0.03f}, {4.6f, 0.1f}, Alpha(Color::Hex(0xFFFFFF), 0.35f), -24,
                  0.05f),
            -16);
    Object& moon = scene.Create("Moon", &root);
    moon.GetTransform().SetPosition({env1 ? 2.6f : -2.8f, -span * 1.5f, 8});
    look::Paint(moon, {1.1f, 1.1f}, sky.moon, -26, 0.55f);
    Shape(moon, "Crater", {-0.18f, 0.12f, -0.01f}, {0.3f, 0.26f}, Color(0, 0, 0, 0.18f), -25, 0.13f);
    planets.items = {&planet, &moon};
  }
  // The far field: one repeating picture of stars that drifts on its own.
  Object& field = scene.Create("StarField", &root);
  field.GetTransform().SetPosition({0, 0, 12});
  auto& stars =
      look::Paint(field, {kHalfWidth * 2 + 1, SpaceEscapeView::kOrthographicSize * 2 + 1}, sky.stars, -35);
  stars.texture = "spaceescapepro/spaceescapeprosounds:StarFiled";
  stars.uvScale = {1, 2.2f};
  // The star field is in no layer. This component gets the camera and the picture and takes care
  // of both the following and the drift, so adding the field to a layer as well would move it
  // twice.
  auto& drift = field.Add<S_E_PBGController>();
  drift.StarFiled1 = &stars;
  drift.camera = &cameraObject;
  drift.moveX = env1 ? -0.004f : 0.003f;
  drift.moveY = -0.01f;
  // The nearest layer follows less than half of the climb. Its stars pass down the screen faster
  // than anything else in the ordinary backdrop, which gives the depth.
  SpaceBackdrop::Layer nearStars{{}, 0.45f, span};
  for (int i = 0; i < 8; ++i) {
    Object& o = scene.Create("BrightStar", &root);
    o.GetTransform().SetPosition(
        {random.Range(-kHalfWidth, kHalfWidth), random.Range(-span / 2, span / 2), 6});
    const float s = random.Range(0.12f, 0.2f);
    const Color c = sky.brightStar;
    look::Paint(o, {s, s}, c, -15, s / 2);
    Shape(o, "Ray", {0, 0, 0}, {s * 3.2f, s * 0.22f}, Alpha(c, 0.45f), -15);
    Shape(o, "Ray", {0, 0, 0}, {s * 0.22f, s * 3.2f}, Alpha(c, 0.45f), -15);
    nearStars.items.push_back(&o);
  }
  // This replaces the whole list, so SquatSky, which appends its own layers, has to be called
  // after it.
  backdrop.layers = {nebulae, planets, nearStars};
  if (squat) SquatSky(scene, root, backdrop, sky, env1, span);
  return root;
}

/// A respawn floor: a wide launch pad with beacon lights, in the look of its environment.
Object& BuildFloor(Scene& scene, bool env1) {
  Object& o = scene.Create(env1 ? "BasePlatform1" : "BasePlatform0");
  // This tag keeps the kill zone from switching off the floor's trigger when the view climbs past
  // it. The floor is needed again at the next respawn.
  o.SetTag(se_tags::kStartpos);
  const Color deck = env1 ? kCrystal : kSteel;
  const Color top = env1 ? kCrystalTop : kSteelTop;
  Shape(o, "Halo", {0, 0, 0.2f}, {4.8f, 1.1f}, Alpha(top, 0.1f), 0, 0.55f);
  Shape(o, "Thruster", {-1.2f, -0.48f, 0.1f}, {0.5f, 0.24f}, Alpha(kAmber, 0.6f), 0, 0.12f);
  Shape(o, "Thruster", {1.2f, -0.48f, 0.1f}, {0.5f, 0.24f}, Alpha(kAmber, 0.6f), 0, 0.12f);
  Shape(o, "Deck", {0, -0.1f, 0}, {4.2f, 0.5f}, deck, 1, 0.24f);
  Shape(o, "Top", {0, 0.18f, 0}, {4.3f, 0.14f}, top, 2, 0.07f);
  for (float x : {-1.7f, -0.6f, 0.6f, 1.7f})
    Shape(o, "Beacon", {x, -0.12f, 0}, {0.18f, 0.18f}, Color::Hex(0xB6F03C), 3, 0.09f).Add<Bob>().amplitude =
        0.02f;
  // The floor brings its own kinematic body because the platforms it has to push away have none.
  // Without it their triggers would not report each other.
  BoxTrigger(o, {4.2f, 0.6f}, true);
  o.Add<S_E_PBasePlatform>();
  return o;
}

// ---- Recovery stage -------------------------------------------------------------------------------------

Object& Target(Scene& scene, Object& parent, const char* tag, float x, Color color) {
  Object& o = scene.Create(tag, &parent);
  // The tag serves as the object's name as well. The stage's spaceman counts a hit for the left or
  // the right side by this tag, not by where the target stands.
  o.SetTag(tag);
  o.GetTransform().SetLocalPosition({x, -3.2f, 0});
  Shape(o, "Glow", {0, -0.4f, 0.1f}, {2.6f, 0.9f}, Alpha(color, 0.22f), 0, 0.45f);
  Shape(o, "Pad", {0, 0, 0}, {2.4f, 0.4f}, color, 1, 0.2f);
  Shape(o, "Bull", {0, 0.22f, 0}, {0.8f, 0.12f}, Color::Hex(0xFFFFFF), 2, 0.06f);
  BoxTrigger(o, {2.4f, 0.5f});
  return o;
}

/// What the recovery stage shows its player: what to do, the time left, and a lamp for each hit.
class S_E_PStageBoard : public Component {
 public:
  // Without a stage the board does nothing. The title, the clock and the lamps are used unchecked,
  // so they must be set together with it.
  S_E_PTwistPlayerController* stage = nullptr;
  WorldText* title = nullptr;
  SpriteRenderer* clock = nullptr;
  std::array<SpriteRenderer*, 4> lamps{};

  // The board lies inside the stage object, which is switched on for each opening, so the clock
  // starts afresh with every stage.
  void OnEnable() override { opened_ = GetEngine().Time(); }
  void Update() override {
    if (!stage) return;
    const bool squat = stage->IsSquatScene;
    title->text = squat ? "SQUAT TO CLIMB" : "BOUNCE LEFT AND RIGHT";
    // The part of the time limit that is left: after half of kLimitSeconds it is 0.5. It is the
    // same constant that ends the bounce stage, so the bar is empty when the stage closes.
    const float left = 1 - static_cast<float>(GetEngine().Time() - opened_) /
                               static_cast<float>(S_E_PTwistPlayerController::kLimitSeconds);
    clock->fillAmount = squat ? 1 : math::Clamp01(left);
    // The squat stage restarts its limit with each squat, so a bar running down from the opening
    // would show the wrong time; it is hidden there. The board is another object and keeps
    // updating.
    clock->GetObject().SetActive(!squat);
    for (size_t i = 0; i < lamps.size(); ++i) {
      // Lamps 0 and 1 belong to the left target, 2 and 3 to the right. The first of a pair lights
      // at one hit, the second at two: one hit on the left and two on the right light lamps 0, 2
      // and 3.
      const int hits = i < 2 ? stage->_leftHitCount : stage->_rightHitCount;
      const bool lit = hits > static_cast<int>(i % 2);
      lamps[i]->tint = lit ? (i < 2 ? Color::Hex(0x5CE1FF) : Color::Hex(0xFFB84D)) : Color::Hex(0x1A2333);
      lamps[i]->GetObject().SetActive(!squat);
    }
  }

 private:
  double opened_ = 0;
};

S_E_PTwistPlayerController& BuildStage(Scene& scene, Object& stage) {
  // Skies of both environments behind everything the stage camera sees.
  S_E_PTwistPlayerController* out = nullptr;
  Object& cam = scene.Create("TwistCam", &stage);
  cam.GetTransform().SetLocalPosition({0, 0, -10});
  auto& camera = cam.Add<Camera>();
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = SpaceEscapeView::kOrthographicSize;
  // A higher depth than a camera left at zero. OpenStage also turns off the column's camera, so
  // the two views are not drawn at the same time.
  camera.depth = 1;
  camera.background = kSpace0;
  std::array<Object*, 2> skies{}, envs{}, squatEnvs{};
  // The index is the environment type, as StartGame uses it for the sky, the bounce stage and the
  // squat stage. All six are built now, and StartGame shows the two it needs.
  for (int t = 0; t < 2; ++t) {
    // The skies hang on the camera, not on the stage, so they stay behind the spaceman however
    // high he climbs the tower.
    Object& sky = scene.Create(t == 0 ? "BgSky0" : "BgSky1", &cam);
    sky.GetTransform().SetLocalPosition({0, 0, 20});
    look::Paint(sky, {kHalfWidth * 2 + 1, SpaceEscapeView::kOrthographicSize * 2 + 1},
                t == 0 ? kSpace0 : kSpace1, -40);
    Random& random = scene.GetEngine().GetLookRandom();
    for (int i = 0; i < 16; ++i) {
      const float s = random.Range(0.05f, 0.12f);
      Shape(sky, "Star", {random.Range(-kHalfWidth, kHalfWidth), random.Range(-9.0f, 9.0f), -0.1f}, {s, s},
            Color(1, 1, 1, random.Range(0.3f, 0.8f)), -20, s / 2);
    }
    Shape(sky, "Nebula", {t == 0 ? 1.5f : -1.5f, 3, -0.05f}, {7, 5},
          t == 0 ? Color(0.3f, 0.4f, 0.9f, 0.18f) : Color(0.9f, 0.3f, 0.6f, 0.18f), -30, 2.5f);
    // A moon low in the sky, and the station the spaceman escaped from far behind.
    Object& moon = Shape(sky, "Moon", {t == 0 ? -2.2f : 2.2f, -5.2f, -0.05f}, {3.2f, 3.2f},
                         t == 0 ? Color::Hex(0x3E5C8F) : Color::Hex(0x8F3E6E), -26, 1.6f);
    Shape(moon, "Shade", {0.5f, -0.4f, -0.01f}, {2.5f, 2.5f}, Color(0, 0, 0, 0.25f), -25, 1.25f);
    Shape(moon, "Crater", {-0.6f, 0.5f, -0.01f}, {0.6f, 0.5f}, Color(0, 0, 0, 0.18f), -25, 0.25f);
    Object& station = scene.Create("Station", &sky);
    station.GetTransform().SetLocalPosition({t == 0 ? 2.3f : -2.3f, 1.6f, -0.05f});
    Shape(station, "Hub", {0, 0, 0}, {0.9f, 0.9f}, Alpha(kSteel, 0.7f), -26, 0.45f);
    Shape(station, "Arm", {0, 0, 0}, {2.6f, 0.14f}, Alpha(kSteel, 0.6f), -26, 0.07f);
    Shape(station, "PanelL", {-1.5f, 0, 0}, {0.5f, 0.9f}, Alpha(Color::Hex(0x2F4C7A), 0.8f), -26, 0.06f);
    Shape(station, "PanelR", {1.5f, 0, 0}, {0.5f, 0.9f}, Alpha(Color::Hex(0x2F4C7A), 0.8f), -26, 0.06f);
    Shape(station, "Beacon", {0, 0.55f, 0}, {0.14f, 0.14f}, kDanger, -25, 0.07f).Add<Bob>().amplitude = 0.02f;
    skies[static_cast<size_t>(t)] = &sky;
    // The plank stage: a target at each side and a hazard field below the gap between them.
    Object& env = scene.Create(t == 0 ? "Environement0" : "Environement1", &stage);
    const Color left = t == 0 ? Color::Hex(0x5CE1FF) : Color::Hex(0xFF9CF2);
    const Color right = t == 0 ? Color::Hex(0xFFB84D) : Color::Hex(0xFFF07A);
    Target(scene, env, se_tags::kLeftTarget, -2.0f, left);
    Target(scene, env, se_tags::kRightTarget, 2.0f, right);
    Object& hazard = scene.Create("Hazard", &env);
    // In the stage this tag means the hazard: the spaceman's trigger answers it by setting him
    // back to the start.
    hazard.SetTag(se_tags::kUsedPad);
    hazard.GetTransform().SetLocalPosition({0, -7.6f, 0});
    for (int i = 0; i < 9; ++i)
      Rotated(
          Shape(hazard, "Spike", {-4 + static_cast<float>(i), 0.1f, 0}, {0.55f, 0.55f}, kDanger, 2, 0.06f),
          45);
    Shape(hazard, "Glow", {0, 0.4f, 0.1f}, {kHalfWidth * 2 + 1, 1.2f}, Alpha(kDanger, 0.18f), 0, 0.5f);
    // The trigger reaches 3 units beyond the view on each side. He changes sides at the edges and
    // must not find a gap there to fall through.
    BoxTrigger(hazard, {kHalfWidth * 2 + 6, 1.0f});
    Object& arc = scene.Create("EndArc", &env);
    arc.SetTag(se_tags::kEndArc);
    arc.GetTransform().SetLocalPosition({0, 3.5f, 0});
    BoxTrigger(arc, {kHalfWidth * 2 + 6, 0.4f});
    envs[static_cast<size_t>(t)] = &env;
    // The squat stage: a tower of rings, a marker at each where the spaceman stops.
    Object& squat = scene.Create(t == 0 ? "SquatEnvironement0" : "SquatEnvironement1", &stage);
    Shape(squat, "Base", {0, -8.9f, 0}, {3.4f, 0.5f}, t == 0 ? kSteel : kCrystal, 1, 0.24f);
    for (int i = 0; i < 3; ++i) {
      Object& marker = scene.Create("Marker", &squat);
      marker.SetTag(se_tags::kMarker);
      // Markers stand at heights -1, 7 and 15, one for each of the three squats. kSquatJump has to
      // carry him over the 8 units between two of them, because he is caught only when he enters
      // the next one.
      marker.GetTransform().SetLocalPosition({0, -1.0f + 8.0f * static_cast<float>(i), 0});
      Shape(marker, "Ring", {0, 0, 0.05f}, {2.6f, 0.34f}, t == 0 ? kSteelTop : kCrystalTop, 2, 0.17f);
      Shape(marker, "Flag", {1.1f, 0.6f, 0}, {0.5f, 0.3f}, Color::Hex(0xB6F03C), 3, 0.05f);
      BoxTrigger(marker, {2.6f, 0.4f});
    }
    squatEnvs[static_cast<size_t>(t)] = &squat;
  }
  Object& man = scene.Create("TwistPlayer", &stage);
  // The controller takes this local position in its Awake as the place where bounce stages begin
  // and where the hazard returns him to, so it is set before the component is added.
  man.GetTransform().SetLocalPosition({0, 2.0f, 0});
  man.GetTransform().SetLocalScale(Vec3{SpaceEscapeView::kAspect * S_E_PPlayerController::kScale});
  auto& circle = man.Add<CircleCollider2D>();
  circle.radius = 0.38f;
  circle.SetCenter({0, -0.2f, 0});
  // A trigger and not a solid circle: he passes through the targets, and the bounce comes from the
  // speed set in Bounce.
  circle.SetTrigger(true);
  auto& body = man.Add<Rigidbody2D>();
  body.SetConstraints(kFreezeRotationZ);
  auto& tp = man.Add<S_E_PTwistPlayerController>();
  tp.Rigidbody = &body;
  tp.Collider2D = &circle;
  tp.twistCam = &cam;
  tp.BgSky = skies;
  tp.Environement = envs;
  tp.SquatEnvironement = squatEnvs;
  tp.figure = &BuildSpaceman(scene, man, 10);
  auto& follow = cam.Add<S_E_PTwistCameraController>();
  // The camera follows the man, who is not its child. As a child he would be carried along by the
  // camera that is chasing him.
  follow._targetObject = &man;
  out = &tp;
  // The stage's words, its clock and the lamps of each target, under its camera.
  Object& board = scene.Create("StageBoard", &cam);
  // The 10 undoes the camera's own -10, so the board lies in the plane of the targets and moves
  // with the camera.
  board.GetTransform().SetLocalPosition({0, 0, 10});
  auto& stageBoard = board.Add<S_E_PStageBoard>();
  stageBoard.stage = &tp;
  stageBoard.title = &look::Words(board, "StageTitle", {0, 5.0f, 0}, "", 0.4f, Color::Hex(0xF4F7FB), 100);
  // The track is a little further back and one layer lower than the clock, and it stays visible as
  // the clock's fill shrinks.
  Shape(board, "ClockTrack", {0, 4.3f, 0.01f}, {5.2f, 0.18f}, Alpha(Color::Hex(0xF4F7FB), 0.18f), 20, 0.09f);
  Object& clock = Shape(board, "Clock", {0, 4.3f, 0}, {5.2f, 0.18f}, Color::Hex(0xB6F03C), 21, 0.09f);
  stageBoard.clock = clock.Get<SpriteRenderer>();
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 2; ++i) {
      // The pairs are centred over the targets at -2 and 2: the lamps stand at -2.3, -1.7, 1.7 and
      // 2.3, one unit above the pads.
      const float x = (side == 0 ? -2.0f : 2.0f) + (static_cast<float>(i) - 0.5f) * 0.6f;
      Object& lamp = Shape(board, "Lamp", {x, -2.2f, 0}, {0.3f, 0.3f}, Color::Hex(0x1A2333), 21, 0.15f);
      Shape(lamp, "Rim", {0, 0, 0.01f}, {0.42f, 0.42f}, Alpha(Color::Hex(0xF4F7FB), 0.3f), 20, 0.21f);
      // Slot side * 2 + i is the order S_E_PStageBoard reads, with the left pair first.
      stageBoard.lamps[static_cast<size_t>(side * 2 + i)] = lamp.Get<SpriteRenderer>();
    }
  return *out;
}

// ---- The scene ------------------------------------------------------------------------------------------

void BuildScene(Scene& scene, bool squat) {
  Engine& engine = scene.GetEngine();
  // Applies to the column and the stage alike. The heights of bounces and jumps depend on it, so a
  // change also upsets the gaps in the chunk plans.
  Physics::Of(engine).SetGravity2D({0, -9.81f});
  // First in the scene, so that the sounds it will carry are found at once each time one plays.
  auto& controller =
      scene.Create(squat ? "SpaceEscapeSquatScene" : "SpaceEscapeProScene").Add<S_E_PGameSceneController>();

  // Both games begin in environment 0, so its colour is the first background. SwapEnvironment
  // changes it later from the `skies` list.
  Object& cameraObject = BuildFlatView(scene, SpaceEscapeView::kOrthographicSize, kSkies[squat][0].space);
  // The column climbs in through the top of the screen: it comes out from under the HUD's band, and
  // from under the row of the lives and the squat counter that hangs below it.
  auto& cover = cameraObject.Add<HudBandCover>();
  cover.colour = squat ? Color::Hex(0x020E10) : Color::Hex(0x060818);
  cover.chipPixels = SpaceEscapeView::kChipPixels;
  // Environment 1 comes first and environment 0 second, the opposite of the floors further down.
  // Init and SwapEnvironment count on this order; turned round, the backdrop would not match the
  // platforms.
  std::array<Object*, 2> envs{&BuildBackdrop(scene, cameraObject, true, squat),
                              &BuildBackdrop(scene, cameraObject, false, squat)};

  // The kill zone under the view, carried by the camera.
  Object& killZone = scene.Create("BaseCollider", &cameraObject);
  // The zone's centre is 1.5 below the lower edge and its upper side 0.9 below, so he is out of
  // sight before the fall counts. As the camera's child it rises with the view.
  killZone.GetTransform().SetLocalPosition({0, -SpaceEscapeView::kOrthographicSize - 1.5f, 10});
  // Far wider than the view: asteroids drift sideways as they fall, and must still come back to their pools.
  BoxTrigger(killZone, {240, 1.2f}, true);
  auto& kill = killZone.Add<S_E_PBaseColliderController>();

  // The spaceman, under his parent, with his second trigger for asteroids.
  Object& parent = scene.Create("PlayerParent");
  Object& man = scene.Create("Spaceman", &parent);
  man.SetTag(se_tags::kPlayer);
  // He starts 2 units above the column's first node at -6.5 and drops onto it.
  man.GetTransform().SetPosition({0, -4.5f, 0});
  auto& feet = man.Add<CircleCollider2D>();
  feet.radius = 0.36f;
  feet.SetCenter({0, -0.2f, 0});
  feet.SetTrigger(true);
  auto& body = man.Add<Rigidbody2D>();
  body.SetMass(1);
  body.SetGravityScale(1);
  body.SetConstraints(kFreezeRotationZ);
  auto& player = man.Add<S_E_PPlayerController>();
  player.Rigidbody = &body;
  player.ParentObj = &parent;
  player.figure = &BuildSpaceman(scene, man, 10);
  Object& second = scene.Create("EndPoint", &man);
  second.SetTag(se_tags::kEndPoint);
  // The tag on this object makes the kill zone ignore it. Without it one fall would be reported by
  // both of his triggers, the second time as a thing to be disabled.
  Trigger<CircleCollider2D>(second, true).radius = 0.5f;
  second.Add<S_E_PPlayerColliderController>().PlayerController = &player;
  Object& flame = scene.Create("PowerUpEffect", &man);
  Shape(flame, "Flame", {-0.3f, -0.5f, 0}, {0.22f, 0.5f}, Color::Hex(0xFFE066), 9, 0.11f);
  Shape(flame, "Flame", {-0.3f, -0.72f, 0}, {0.14f, 0.34f}, kPack, 9, 0.07f);
  Emitter(flame, Color::Hex(0xFFE066), kPack, 40, {1, 3}, {0.08f, 0.2f}, 0.4f);
  // Effects are built switched off and are handed to the player controller, which decides when
  // they show.
  flame.SetActive(false);
  player.PowerUpEffect = &flame;
  player.ExplosionEffect = &EffectRing(scene, man, "ExplosionEffect", kDanger, 1.8f);
  Emitter(*player.ExplosionEffect, kDanger, kAmber, 0, {2, 5}, {0.1f, 0.25f}, 0.5f).Emit(0);
  player.RespawnEffect = &EffectRing(scene, man, "RespawnEffect", Color::Hex(0xB6F03C), 1.6f);
  player.ChargingEffect = &EffectRing(scene, man, "ChargingEffect", Color::Hex(0x6EF7FF), 2.0f);
  Emitter(*player.ChargingEffect, Color::Hex(0x6EF7FF), Color::Hex(0xB6F03C), 25, {0.5f, 2}, {0.06f, 0.14f},
          0.6f);

  // The column.
  Object& firstNode = scene.Create("FirstNode");
  firstNode.GetTransform().SetPosition({0, -6.5f, 0});
  auto& obstacles = scene.Create("S_E_PObstacleController").Add<S_E_PObstacleController>();
  obstacles.FirstNode = &firstNode;
  // Large before small, and environment 0 before environment 1. The list is read by index, so a
  // new look cannot simply be put in the middle.
  obstacles.platformSprites = {kDockLarge, kDockSmall, kShardLarge, kShardSmall};
  using K = NodetypePro;
  // These are recipes, not objects: the column calls one when it needs another copy. The kinds
  // ending in Type2 are the shapes of environment 1, so each kind of platform is present for both
  // worlds.
  obstacles.BaseNodes = {
      {K::Normal, [](Scene& s) -> S_E_PNodes& { return MakeDeck(s, "Dock", kDockLarge, false); }},
      {K::Normal, [](Scene& s) -> S_E_PNodes& { return MakeDeck(s, "Dock", kDockSmall, false); }},
      {K::Moveable, [](Scene& s) -> S_E_PNodes& { return MakeMover(s, "Shuttle", kDockLarge, false, 0); }},
      {K::Moveable, [](Scene& s) -> S_E_PNodes& { return MakeMover(s, "Lift", kDockSmall, false, 1); }},
      {K::Breakable, [](Scene& s) -> S_E_PNodes& { return MakeBreakable(s, "Crumble", false); }},
      {K::NormalType2, [](Scene& s) -> S_E_PNodes& { return MakeDeck(s, "Shard", kShardLarge, true); }},
      {K::MoveableType2,
       [](Scene& s) -> S_E_PNodes& { return MakeMover(s, "Drifter", kShardSmall, true, 0); }},
      {K::BreakableType2, [](Scene& s) -> S_E_PNodes& { return MakeBreakable(s, "Brittle", true); }},
  };
  // Squat pads are offered in the squat climb alone; the rest of the list is the same in both
  // games.
  if (squat)
    obstacles.BaseNodes.push_back({K::Squat, [](Scene& s) -> S_E_PNodes& { return MakeSquatPlatform(s); }});
  obstacles.Collectables = {{K::Collectable, MakeDiamond}};
  obstacles.Obstacles = {{K::BlackHole, MakeBlackHole}};
  // Two rocks share the kind Obstacle and differ in the way they move and in size. The background
  // rock below has a kind of its own and does not count as a hazard.
  obstacles.Asteroids = {
      {K::Obstacle, [](Scene& s) -> S_E_PNodes& { return MakeAsteroid(s, 1, 1.0f, false); }},
      {K::Obstacle, [](Scene& s) -> S_E_PNodes& { return MakeAsteroid(s, 2, 0.8f, false); }}};
  obstacles.JetPack = {{K::JetPack, MakeJetPack}};
  obstacles.SmallAsteroids = {
      {K::Asteroids, [](Scene& s) -> S_E_PNodes& { return MakeAsteroid(s, 1, 0.5f, true); }}};
  obstacles.ChargingPadObj = MakeChargingPad;
  for (const ChunkPlan& plan : Chunks())
    obstacles.DataList.push_back([plan](Scene& s) -> S_E_PNodeData& { return MakeChunk(s, plan); });

  // Respawn floors and the recovery stage.
  std::array<Object*, 2> floors{&BuildFloor(scene, false), &BuildFloor(scene, true)};
  Object& stage = scene.Create("TwistObj");
  // The stage is moved before it is filled, and its parts use local positions. It can stand
  // anywhere far enough from the column without a change to its own numbers.
  stage.GetTransform().SetPosition(kStageAt);
  auto& twistPlayer = BuildStage(scene, stage);
  twistPlayer.IsSquatScene = squat;

  // The HUD, the never-shown coin gauge and the run.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<S_E_PHUDScreen, CoinTwistGauge>(
      scene, "S_E_PHUDScreen", "S_E_PGameController",
      [](Object& ui) -> CoinTwistGauge& { return CoinTwistGauge::Create(ui); });
  auto& game = runObject.Add<S_E_PGameController>();
  // The run's Init uses the controllers, the HUD, the gauge and the run frame without checking
  // them, so these have to be set before the scene is ready. The camera, the stage and the scenery
  // are checked and may be absent.
  game.PlayerController = &player;
  game.ObstacleController = &obstacles;
  game.BaseColliderController = &kill;
  game.HudController = &hud;
  game.TwistIndicator = &gauge;
  game.Run = &run;
  game.TwistObj = &stage;
  game.TwistPlayerController = &twistPlayer;
  game.Environments = envs;
  game.BasePlatforms = floors;
  game.camera = &cameraObject;
  // Indexed by environment type, so this list runs the other way round from `Environments`.
  game.skies = {kSkies[squat][0].space, kSkies[squat][1].space};
  game.IsSquatScene = squat;
  // The link back: the stage reports its end through this pointer, and without it a finished stage
  // would not return to the column.
  twistPlayer.GameController = &game;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  // The scene controller was created first but is wired last. Its OnSceneReady starts the run
  // through this pointer and does nothing if it is null.
  controller.GameController = &game;
  controller.IsSquatScene = squat;
}

}  // namespace

void BuildSpaceEscapeScene(Scene& scene) { BuildScene(scene, false); }
void BuildSpaceEscapeSquatScene(Scene& scene) { BuildScene(scene, true); }

// Adds both games to the registry. They share one scene builder and differ in the flag their build
// function passes, in their texts and in the automatic player they create.
void RegisterSpaceEscapeGames(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry escape;
  escape.id = 41;
  escape.enumName = "SpaceEscapePro";
  escape.title = "ZUZAZ IRAZEV ORA";
  escape.scene = "SpaceEscapeProScene";
  escape.portrait = true;
  escape.frame = GameTemplate::OwnController;
  escape.build = BuildSpaceEscapeScene;
  escape.instructions =
      "Tilt the board left and right to steer the spaceman.\nBounce up the platforms, take the jet packs and "
      "keep clear of black holes and asteroids.";
  escape.player = [] { return std::make_unique<SpaceEscapePlayer>(); };
  // The entry is moved into the registry and must not be read afterwards, which is why the second
  // game fills an entry of its own.
  registry.Add(std::move(escape));
  GameEntry squat;
  squat.id = 43;
  squat.enumName = "SpaceEscapeProSquat";
  squat.title = "VUDER IDUVEV";
  squat.scene = "SpaceEscapeSquatScene";
  squat.portrait = true;
  squat.frame = GameTemplate::OwnController;
  squat.build = BuildSpaceEscapeSquatScene;
  squat.instructions =
      "Squat on the pads to charge the spaceman, then tilt the board to steer him.\nClimb the platforms and "
      "keep clear of black holes and asteroids.";
  squat.player = [] { return std::make_unique<SpaceEscapeSquatPlayer>(); };
  registry.Add(std::move(squat));
}

}  // namespace corvane
