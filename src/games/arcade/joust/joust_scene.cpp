/*
 * Builds everything the joust game shows and wires it together by pointer. RegisterJoustGame files
 * the small builders (environment, enemies, egg, effects) as named templates under one bundle and
 * hands BuildJoustScene to the registry. BuildJoustScene makes the frame: camera, HUD, loading
 * cover and hearts. BuildEnvironment makes the arenas, walls, rider, waves, eggs and recovery
 * ring, in an order that lets each later part store the addresses of earlier ones. Much of the
 * wiring goes by string, since templates are found by name and animation curves by object path, so
 * a renamed object or template must be renamed at both ends.
 */
#include "core/audio.h"
#include "engine/animation/animator.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/arcade/joust/joust.h"
#include "games/arcade/joust/joust_look.h"
#include "games/arcade/joust/joust_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/hud.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

using look::Paint;
using look::Shape;

// The key that every template here is registered under, and also the prefix of picture textures,
// which Picture spells as the bundle, a colon and the picture's name.
constexpr const char* kBundle = JoustGameController::ASSET_FOLDER_PATH;
// The camera's starting half height. It equals the least half height that FitJoustView allows, and
// that function goes higher on narrow screens: at an aspect of 1.5 it asks for 9.6 / 1.5 = 6.4.
constexpr float kViewHalfHeight = 5;
// JoustPlayer divides its steering gain by the rider's Xforce, so the scripted player follows a
// change made here: with 14 its gain is 2.2 / (14 * 0.55), about 0.29 g for each unit of distance.
constexpr float kRiderForce = 14;  // 0.2 g of tilt flies 2.8 units a second
constexpr Color kNight = Color::Hex(0x0B1030);
// The position in this list is the template index, and BuildEnemy decodes it: index / 2 is the
// family and an even index comes from the left. New names must keep the pairs in left, right
// order.
constexpr const char* kEnemyNames[JoustEnemyController::kTemplates] = {
    "JoustEnemyLeft",     "JoustEnemyRight",     "JoustEnemyAILeft",   "JoustEnemyAIRight",
    "JoustEnemyPushLeft", "JoustEnemyPushRight", "JoustEnemyWaveLeft", "JoustEnemyWaveRight"};

/// One arena's palette: sky, far hills, rocks and their lit edge, the glow of every rider in it.
struct ArenaLook {
  // Also becomes the name of the arena's root object.
  const char* name;
  // kArenas fills these by position, so a colour moved or inserted here shifts every value after
  // it without any complaint from the compiler.
  Color skyTop, skyLow, hillFar, hillNear, rock, rockTop, ground, groundGlow, glow, spark;
};
// The index into this table is the arena number used all through the file: by the pictures and
// ledge heights, the rider's glow colours, the wave heights and the environment list. Reordering
// the arenas means reordering all of those.
constexpr ArenaLook kArenas[3] = {
    {"EmberCrags", Color::Hex(0x1A0A1F), Color::Hex(0x5A1A2E), Color::Hex(0x3A1530), Color::Hex(0x2A0E22),
     Color::Hex(0x4A2A33), Color::Hex(0xFF8A4C), Color::Hex(0xFF5A1F), Color::Hex(0xFFC15A),
     Color::Hex(0xFF8A3D), Color::Hex(0xFFB35A)},
    {"MoonCliffs", Color::Hex(0x0A1030), Color::Hex(0x27306A), Color::Hex(0x222B5E), Color::Hex(0x1A2150),
     Color::Hex(0x3A4A7E), Color::Hex(0xA9C6FF), Color::Hex(0x2E3A78), Color::Hex(0x7CC8FF),
     Color::Hex(0x7CC8FF), Color::Hex(0xE4F0FF)},
    {"AuroraIce", Color::Hex(0x041A1E), Color::Hex(0x0F4A4A), Color::Hex(0x10383F), Color::Hex(0x0B2A30),
     Color::Hex(0x5FA7B8), Color::Hex(0xE8FBFF), Color::Hex(0x2F7F95), Color::Hex(0xBFF4FF),
     Color::Hex(0x7CFFB2), Color::Hex(0xB8FFE0)},
};

// ---- Riders ----------------------------------------------------------------------------------------------

/// The look of one rider and its mount.
struct RiderLook {
  // Filled by position as well. The plume colour also paints the crest on the shield, so it
  // matters for horned riders, which have no plume.
  Color feather, belly, wing, beak, armour, tabard, plume, lance;
  // True gives a brow and two horns, false gives the plume.
  bool horned;
};
constexpr RiderLook kHero{Color::Hex(0x2EC4B6), Color::Hex(0xF6F1D3), Color::Hex(0x1E9E93),
                          Color::Hex(0xFFB020), Color::Hex(0xD9E2EC), Color::Hex(0x3D5AFE),
                          Color::Hex(0xFF4F6D), Color::Hex(0xFFE9A8), false};
// Indexed by enemy family, which is the template index halved, so the left and right templates of
// a family share one look.
constexpr RiderLook kFoes[4] = {
    // straight flyers, steady flyers, pushed flyers, wavers
    {Color::Hex(0xC0394F), Color::Hex(0xF2C2B0), Color::Hex(0x8E2438), Color::Hex(0xF2D14B),
     Color::Hex(0x5B5F6E), Color::Hex(0x2E2A3A), Color::Hex(0x222222), Color::Hex(0xB0B6C4), true},
    {Color::Hex(0xE08A1E), Color::Hex(0xFBE3B5), Color::Hex(0xA8600E), Color::Hex(0x6B3B12),
     Color::Hex(0x4E5A44), Color::Hex(0x3F5130), Color::Hex(0xB7E34A), Color::Hex(0xC9B48A), true},
    {Color::Hex(0x8E5BE8), Color::Hex(0xE6D8FF), Color::Hex(0x6A3CC4), Color::Hex(0xFF8AC8),
     Color::Hex(0x3C3552), Color::Hex(0x231E36), Color::Hex(0xFF5DAA), Color::Hex(0xD6CCE8), true},
    {Color::Hex(0x3FAE6A), Color::Hex(0xD8F5C8), Color::Hex(0x2A7D4B), Color::Hex(0xFFD23F),
     Color::Hex(0x4A3F35), Color::Hex(0x5A2E1E), Color::Hex(0xFFD23F), Color::Hex(0xC4A77D), true},
};

/// A curve that goes from a value to another and back over a loop.
AnimationCurve Swing(float length, float from, float to) {
  // The last key repeats the first, so a looping clip has no jump at its seam. Swing(0.36f, 35,
  // -40) is at 35 at time 0, at -40 at 0.18 and back at 35 at 0.36.
  return AnimationCurve({{0, from}, {length / 2, to}, {length, from}}, AnimationCurve::Interpolation::Smooth);
}

// Makes the flying, walking and idle clips for the hero and every enemy. The curve paths start
// below the object that holds the Animator, so "Rig/Wing", "Rig/LegL" and "Rig/LegR" must match
// the names given in BuildRiderArt.
std::shared_ptr<AnimatorController> RiderAnimations() {
  // A static local runs the lambda on the first call only, and later riders share the result.
  // Changing a clip or the controller for one rider would therefore change it for all of them.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto flap = std::make_shared<AnimationClip>();
    flap->name = "fly";
    flap->length = 0.36f;
    flap->loop = true;
    flap->Curve(AnimatedProperty::EulerZ, Swing(0.36f, 35, -40), "Rig/Wing");
    // The feathers lie on the negative x side of the wing's pivot, so a positive angle lowers
    // them. The rig is highest, at 0.05, just when the wing is lowest, at 35 degrees, which reads
    // as the downstroke lifting the bird.
    flap->Curve(AnimatedProperty::PositionY, Swing(0.36f, 0.05f, -0.05f), "Rig");
    // The legs are held still, yet they still need curves: each of the three clips drives the same
    // four channels (wing, rig height and both legs), so that no pose from one clip is left
    // standing in the next.
    flap->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(-20), "Rig/LegL");
    flap->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(-30), "Rig/LegR");
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "walk";
    walk->length = 0.4f;
    walk->loop = true;
    walk->Curve(AnimatedProperty::EulerZ, Swing(0.4f, 25, -25), "Rig/LegL");
    // The mirror of the left leg's swing, so one leg goes forward while the other goes back and
    // they pass each other a quarter of the way through the loop.
    walk->Curve(AnimatedProperty::EulerZ, Swing(0.4f, -25, 25), "Rig/LegR");
    walk->Curve(AnimatedProperty::EulerZ, Swing(0.4f, 10, 2), "Rig/Wing");
    walk->Curve(AnimatedProperty::PositionY, Swing(0.4f, 0, 0.05f), "Rig");
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1.2f;
    idle->loop = true;
    idle->Curve(AnimatedProperty::PositionY, Swing(1.2f, 0, 0.035f), "Rig");
    idle->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(5), "Rig/Wing");
    idle->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(0), "Rig/LegL");
    idle->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(0), "Rig/LegR");
    // Raised halfway through the 1.2 second loop. BuildEnvironment puts a JoustAnimEventHandiler
    // beside the hero's Animator; the enemies share this clip, but BuildEnemy gives them no such
    // handler.
    idle->Event(0.6f, "EventCall");
    auto c = std::make_shared<AnimatorController>();
    // Every state has a trigger with exactly its own name, which lets the loop further down make
    // all the transitions. A new clip must be added to both lists as well as to the states.
    for (const char* t : {"fly", "walk", "Idle"})
      c->AddParameter(t, AnimatorController::ParameterType::Trigger);
    c->AddState("fly", flap);
    c->AddState("walk", walk);
    c->AddState("Idle", idle);
    // A rider that has been sent no trigger yet is flying, which suits enemies that enter from the
    // side.
    c->defaultState = "fly";
    for (const char* t : {"fly", "walk", "Idle"}) c->AddTransition("", t).If(t);
    return c;
  }();
  return controller;
}

/// A rider on its bird, facing right, about 1.5 wide and 1.5 tall round its centre. Returns the model.
Object& BuildRiderArt(Object& parent, const RiderLook& k, int order, float scale) {
  Scene& scene = parent.GetScene();
  // Model carries what belongs to the caller: the scale, the mirroring of enemies from the right
  // and the hero's shift toward the camera. The clips write only to Rig and its children, so
  // playing them never overwrites those values.
  Object& model = scene.Create("Model", &parent);
  model.GetTransform().SetLocalScale({scale, scale, 1});
  Object& rig = scene.Create("Rig", &model);
  // Mount: tail, body, belly, neck, head, beak, eye, legs and a wing that flaps.
  for (int i = 0; i < 3; ++i) {
    // Three feathers fan out at 15, 29 and 43 degrees, with the middle one in the wing's colour so
    // that they stay apart to the eye. The corner radius is half the thickness, which makes each a
    // rounded bar; many parts below do the same.
    Object& tail = Shape(rig, "Tail", {-0.55f, 0.02f + i * 0.08f, 0}, {0.55f, 0.13f},
                         i == 1 ? k.wing : k.feather, order, 0.065f);
    tail.GetTransform().SetLocalEuler({0, 0, 15.0f + i * 14});
  }
  // An empty object at the hip. The shin and foot hang below it, so turning this object swings the
  // whole leg from the hip rather than about the shin's middle.
  Object& legL = scene.Create("LegL", &rig);
  legL.GetTransform().SetLocalPosition({-0.12f, -0.3f, 0});
  // The left leg's parts lie 0.004 behind the right leg's, so the right one covers it when they
  // cross.
  Shape(legL, "Shin", {0, -0.2f, 0.004f}, {0.09f, 0.42f}, k.beak, order, 0.04f);
  Shape(legL, "Foot", {0.07f, -0.4f, 0.004f}, {0.2f, 0.07f}, k.beak, order, 0.03f);
  Object& legR = scene.Create("LegR", &rig);
  legR.GetTransform().SetLocalPosition({0.12f, -0.3f, 0});
  Shape(legR, "Shin", {0, -0.2f, 0}, {0.09f, 0.42f}, k.beak, order, 0.04f);
  Shape(legR, "Foot", {0.07f, -0.4f, 0}, {0.2f, 0.07f}, k.beak, order, 0.03f);
  // All the parts share one sorting order, so their overlap is settled by local z, where smaller
  // is nearer. The steps of 0.004 run from the left leg at 0.004 to the wing's edge at -0.040, and
  // a new part needs a z that fits this sequence.
  Shape(rig, "Body", {0, -0.08f, -0.004f}, {1.0f, 0.62f}, k.feather, order, 0.31f);
  Shape(rig, "Belly", {0.12f, -0.2f, -0.008f}, {0.6f, 0.34f}, k.belly, order, 0.17f);
  Object& neck = Shape(rig, "Neck", {0.4f, 0.14f, -0.004f}, {0.24f, 0.5f}, k.feather, order, 0.12f);
  neck.GetTransform().SetLocalEuler({0, 0, -22});
  Shape(rig, "Head", {0.52f, 0.38f, -0.008f}, {0.36f, 0.34f}, k.feather, order, 0.17f);
  // A square turned by 45 degrees, so that one corner points forward. It lies behind the head,
  // which hides its rear corner and leaves a triangle showing.
  Object& beak = Shape(rig, "Beak", {0.74f, 0.34f, -0.004f}, {0.22f, 0.22f}, k.beak, order, 0.03f);
  beak.GetTransform().SetLocalEuler({0, 0, 45});
  Shape(rig, "Eye", {0.57f, 0.42f, -0.012f}, {0.11f, 0.11f}, Color::Hex(0xFFFFFF), order, 0.055f);
  Shape(rig, "Pupil", {0.59f, 0.42f, -0.016f}, {0.055f, 0.06f}, Color::Hex(0x111111), order, 0.028f);
  if (k.horned)  // a mean brow
    Shape(rig, "Brow", {0.56f, 0.5f, -0.016f}, {0.16f, 0.04f}, Color::Hex(0x111111), order, 0.02f)
        .GetTransform()
        .SetLocalEuler({0, 0, -20});
  // Rider: legs astride, tabard, arm with lance, shield, helmet and plume.
  Shape(rig, "Saddle", {-0.05f, 0.2f, -0.012f}, {0.42f, 0.14f}, Color::Hex(0x7A4A2A), order, 0.06f);
  Shape(rig, "Torso", {-0.05f, 0.45f, -0.016f}, {0.32f, 0.42f}, k.tabard, order, 0.1f);
  Shape(rig, "Belt", {-0.05f, 0.3f, -0.020f}, {0.33f, 0.06f}, Color::Hex(0x3B2516), order, 0.02f);
  Shape(rig, "Helmet", {-0.03f, 0.78f, -0.020f}, {0.3f, 0.3f}, k.armour, order, 0.15f);
  Shape(rig, "Visor", {0.05f, 0.78f, -0.024f}, {0.16f, 0.05f}, Color::Hex(0x1A1A22), order, 0.02f);
  if (k.horned) {
    for (float side : {-1.0f, 1.0f}) {
      // The side sets both the offset and the sign of the turn: -1 gives +25 degrees and +1 gives
      // -25, so the two horns lean outward.
      Object& horn = Shape(rig, "Horn", {-0.03f + side * 0.14f, 0.95f, -0.016f}, {0.07f, 0.2f},
                           Color::Hex(0xF2EAD3), order, 0.035f);
      horn.GetTransform().SetLocalEuler({0, 0, -side * 25});
    }
  } else {
    Object& plume = Shape(rig, "Plume", {-0.14f, 0.96f, -0.016f}, {0.1f, 0.3f}, k.plume, order, 0.05f);
    plume.GetTransform().SetLocalEuler({0, 0, 40});
  }
  // The lance is turned by 6 degrees about its middle, and the tip is placed by hand to meet its
  // end: half the length is 0.525, so the end lies near x = 0.45 + 0.522 and y = 0.5 + 0.055.
  // Changing the angle or length means moving LanceTip too.
  Object& lance = Shape(rig, "Lance", {0.45f, 0.5f, -0.024f}, {1.05f, 0.07f}, k.lance, order, 0.035f);
  lance.GetTransform().SetLocalEuler({0, 0, 6});
  Shape(rig, "LanceTip", {0.98f, 0.555f, -0.024f}, {0.16f, 0.1f}, Color::Hex(0xF4F7FB), order, 0.05f);
  Shape(rig, "Hand", {0.1f, 0.46f, -0.028f}, {0.12f, 0.12f}, k.armour, order, 0.06f);
  Shape(rig, "Shield", {-0.22f, 0.42f, -0.028f}, {0.2f, 0.28f}, k.armour, order, 0.09f);
  Shape(rig, "Crest", {-0.22f, 0.42f, -0.032f}, {0.08f, 0.14f}, k.plume, order, 0.04f);
  // The pivot at the shoulder that the clips turn. It must keep this name and its place directly
  // under Rig.
  Object& wing = scene.Create("Wing", &rig);
  wing.GetTransform().SetLocalPosition({-0.08f, 0.02f, 0});
  Shape(wing, "Feathers", {-0.22f, 0.14f, -0.036f}, {0.62f, 0.3f}, k.wing, order, 0.15f);
  Shape(wing, "Tip", {-0.5f, 0.22f, -0.036f}, {0.3f, 0.14f}, k.wing, order, 0.07f);
  Shape(wing, "Edge", {-0.22f, 0.09f, -0.040f}, {0.5f, 0.06f}, k.belly.WithAlpha(0.7f), order, 0.03f);
  // The Animator sits on Model because the clip paths begin with "Rig". Callers fetch it from the
  // returned object.
  auto& animator = model.Add<Animator>();
  animator.controller = RiderAnimations();
  return model;
}

/// The capsule of a rider, as an outline: 0.9 wide and 1.2 tall.
std::vector<Vec2> Capsule(float halfWidth, float halfHeight) {
  // Walks the upper arc from right to left and then the lower arc from left to right, so the 12
  // points form one loop that does not cross itself. It needs halfHeight to be at least halfWidth;
  // otherwise the straight part is negative and the arcs overlap.
  std::vector<Vec2> points;
  const float r = halfWidth, straight = halfHeight - halfWidth;
  for (int i = 0; i <= 5; ++i) {
    // Steps of 36 degrees miss the very top and bottom. For 0.45 by 0.62 the straight part is 0.17
    // and the extreme points are at 0.17 + 0.45 * sin 72, about 0.60, joined by a flat edge about
    // 0.28 wide for the rider to stand on.
    const float a = math::kPi * static_cast<float>(i) / 5;
    points.push_back({std::cos(a) * r, straight + std::sin(a) * r});
  }
  for (int i = 0; i <= 5; ++i) {
    const float a = math::kPi + math::kPi * static_cast<float>(i) / 5;
    points.push_back({std::cos(a) * r, -straight + std::sin(a) * r});
  }
  return points;
}

/// An enemy of one template: a trigger body tagged as an enemy, its mover, a glow and its rider art.
void BuildEnemy(Object& enemy, int templateIndex) {
  // Even indices enter from the left, odd ones from the right. Template 5 is thus family 2 from
  // the right, and gets enemyType 7 below.
  const bool fromLeft = templateIndex % 2 == 0;
  enemy.SetTag(joust_tags::kEnemy);
  auto& body = enemy.Add<Rigidbody2D>();
  // With no gravity, drag or turning, nothing but its mover changes how the enemy flies.
  body.SetGravityScale(0);
  body.SetConstraints(kFreezeRotationZ);
  body.SetDrag(0);
  auto& box = enemy.Add<BoxCollider2D>();
  box.size = {1.1f, 1.0f};
  // A trigger reports contacts without pushing, so enemies neither shove the rider nor stop at
  // ledges.
  box.SetTrigger(true);
  enemy.Add<JoustEnemy>();
  const int family = templateIndex / 2;
  // Each branch below sets this, including the default one that serves families 2 and 3, so the
  // shared wiring after the switch can use it without a check.
  JoustEnemyMoverBase* mover = nullptr;
  switch (family) {
    case 0: {
      auto& m = enemy.Add<JoustEnemyMovement>();
      m.enemyType = fromLeft ? 0 : 1;
      mover = &m;
      break;
    }
    case 1: {
      auto& m = enemy.Add<JoustEnemyAI>();
      m.enemyType = fromLeft ? 4 : 5;
      mover = &m;
      break;
    }
    default: {
      auto& m = enemy.Add<JoustEnemyRandomMove>();
      // Families 2 and 3 share one component and differ only in this number: 6 and 7 for the
      // pushed flyers, 8 and 9 for the wavers, the left side first in each pair.
      m.enemyType = family == 2 ? (fromLeft ? 6 : 7) : (fromLeft ? 8 : 9);
      mover = &m;
      break;
    }
  }
  Object& glow = Shape(enemy, "Glow", {0, 0.1f, 0.05f}, {1.9f, 1.7f}, Color::Hex(0xFF6B9A, 0.22f), 28, 0.85f);
  mover->glowObj = glow.Get<SpriteRenderer>();
  // Order 40 draws the art over the glow at 28. The scale of 0.95 is repeated in the mirroring at
  // the end of this function, which replaces the whole scale, so the two must be changed together.
  Object& model = BuildRiderArt(enemy, kFoes[family], 40, 0.95f);
  mover->enemyGroup = &model;
  mover->enemyAnim = model.Get<Animator>();
  // Built facing right; those from the right face left.
  if (!fromLeft) model.GetTransform().SetLocalScale({-0.95f, 0.95f, 1});
}

void BuildEgg(Object& egg) {
  egg.SetTag(joust_tags::kEgg);
  // Kinematic, so the egg does not fall and stays on the spot where it is put.
  egg.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  auto& circle = egg.Add<CircleCollider2D>();
  circle.radius = 0.32f;
  circle.SetTrigger(true);
  egg.Add<JoustEgg>();
  // The bobbing moves only this child, and the trigger on the root stays still. The shell is 0.54
  // tall and centred 0.3 up, so its lower end rests 0.03 above the root, and the egg spots on the
  // rocks lie exactly on the rock's surface.
  Object& art = egg.GetScene().Create("Art", &egg);
  art.GetTransform().SetLocalPosition({0, 0.3f, 0});
  art.Add<Bob>().amplitude = 0.05f;
  Shape(art, "Halo", {0, 0, 0.02f}, {0.8f, 0.9f}, Color::Hex(0xFFE27A, 0.22f), 25, 0.4f);
  Shape(art, "Shell", {0, 0, 0}, {0.42f, 0.54f}, Color::Hex(0xFFF4D6), 25, 0.21f);
  Shape(art, "Shade", {0.06f, -0.06f, -0.01f}, {0.3f, 0.38f}, Color::Hex(0xE8CFA0, 0.7f), 25, 0.15f);
  for (Vec3 s : {Vec3{-0.08f, 0.08f, 0}, Vec3{0.09f, -0.04f, 0}, Vec3{-0.04f, -0.14f, 0}})
    Shape(art, "Speckle", s + Vec3{0, 0, -0.02f}, {0.07f, 0.07f}, Color::Hex(0xC08A5A), 25, 0.035f);
  Shape(art, "Glint", {-0.09f, 0.13f, -0.03f}, {0.07f, 0.12f}, Color(1, 1, 1, 0.9f), 25, 0.035f);
}

// Sets up a single puff of particles coloured between a and b. The emitter is returned so that
// callers can adjust it further, as the two scoring effects do to make theirs additive.
ParticleEmitter& Debris(Object& o, Color a, Color b, int count, float speed) {
  auto& e = o.Add<ParticleEmitter>();
  e.looping = false;
  e.duration = 1;
  // No steady stream: all the particles come from the one burst below.
  e.rateOverTime = 0;
  e.bursts = {Burst{0, count, 1, 0.01f}};
  e.shape = EmitterShape::Circle;
  e.radius = 0.2f;
  e.startLifetime = MinMax(0.4f, 0.9f);
  // The slowest particles have 0.4 of the given speed, so a speed of 4.5 spreads them from 1.8 to
  // 4.5.
  e.startSpeed = MinMax(speed * 0.4f, speed);
  e.startSize = MinMax(0.1f, 0.28f);
  e.startRotation = MinMax(0, 360);
  e.angularVelocity = MinMax(-200, 200);
  e.startColor = a;
  e.startColorB = b;
  e.randomColor = true;
  e.gravityModifier = 0.4f;
  e.drag = 1.5f;
  // Particles already thrown stay where they are in the arena, even if the object that threw them
  // moves.
  e.space = SimulationSpace::World;
  e.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  e.sortingOrder = 60;
  return e;
}

// The label is created empty and the FloatingText fills it. The "+30" is display only: nothing
// here adds to the score, so it must be kept in step with the points by hand.
void FloatingScore(Object& parent, Color color) {
  look::Words(parent, "Score", {0, 0.7f, 0}, "", 0.45f, color, 95)
      .GetObject()
      .Add<FloatingText>()
      .Show("+30");
}

void BuildEnemyDieEffect(Object& o) {
  // Feathers and dust where the enemy was.
  Debris(o, Color::Hex(0xF2E9E4), Color::Hex(0xC9ADA7), 26, 4.5f);
}

// Besides the sparks and the label this carries a JoustKillEnemy component, which the plain
// feather puff of BuildEnemyDieEffect does not.
void BuildKillEffect(Object& o) {
  o.Add<JoustKillEnemy>();
  Debris(o, Color::Hex(0xFFE27A), Color::Hex(0xFF8A3D), 16, 6).additive = true;
  FloatingScore(o, Color::Hex(0xFFE27A));
}

void BuildEggEffect(Object& o) {
  Debris(o, Color::Hex(0xFFF4D6), Color::Hex(0xFFD23F), 20, 3.5f).additive = true;
  FloatingScore(o, Color::Hex(0xB6F03C));
}

// ---- Arena -----------------------------------------------------------------------------------------------

PhysicsMaterial kStone{0, 0};

/// A floating rock: solid, with a taller trigger above it so the rider knows when it stands on it.
Object& Platform(Object& parent, const char* name, Vec3 at, float width, const ArenaLook& k) {
  Object& p = parent.GetScene().Create(name, &parent);
  p.SetTag(joust_tags::kPlatform);
  p.GetTransform().SetLocalPosition(at);
  auto& solid = p.Add<BoxCollider2D>();
  solid.size = {width, 0.7f};
  solid.SetMaterial(kStone);
  // The solid box has its top at 0.35 above the centre. This zone runs from -0.1 to 0.9, so it
  // reaches 0.55 above the surface and overlaps the lower body of a rider standing there.
  auto& zone = p.Add<BoxCollider2D>();
  zone.size = {width, 1.0f};
  zone.SetCenter({0, 0.4f, 0});
  zone.SetTrigger(true);
  Paint(p, {width, 0.7f}, k.rock, 12, 0.22f);
  Shape(p, "Top", {0, 0.27f, -0.01f}, {width - 0.1f, 0.16f}, k.rockTop, 12, 0.08f);
  Shape(p, "Under", {0, -0.42f, 0.01f}, {width * 0.7f, 0.4f}, k.rock, 12, 0.2f);
  Shape(p, "Drip", {width * 0.15f, -0.62f, 0.01f}, {width * 0.3f, 0.3f}, k.rock, 12, 0.15f);
  Shape(p, "Shadow", {0.1f, -0.12f, 0.02f}, {width, 0.7f}, Color(0, 0, 0, 0.3f), 12, 0.22f);
  return p;
}

// An empty child used as a marker or anchor. Being a child, it travels with its parent, which is
// what keeps egg and spawn spots on moving rocks.
Object& Point(Object& parent, const char* name, Vec3 at) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  return o;
}

/// A platform that moves: its anchor stays, the rock slides along the anchor's x or y.
Object& Mover(Object& arena, const char* name, Vec3 anchorAt, float width, const ArenaLook& k, bool vertical,
              float travel) {
  Object& anchor = Point(arena, "Anchor", anchorAt);
  // The rock starts at the anchor's origin, so its local position is its offset from the anchor
  // while it slides.
  Object& rock = Platform(anchor, name, {0, 0, 0}, width, k);
  // A kinematic body can be moved by its component but is not pushed by the rider landing on it.
  rock.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  auto& move = rock.Add<JoustPlatformMovement>();
  move.isVerticalMove = vertical;
  move.value = travel;
  move.startSpeed = 0.5f;
  move.endSpeed = 0.8f;
  return rock;
}

// What BuildEnvironment needs to know of an arena once it is built. The pointers refer to objects
// that belong to the scene; this struct owns none of them.
struct ArenaParts {
  Object* root = nullptr;
  std::vector<Object*> spawns, eggs, left, right;
};

/// A sprite drawn from one of the environment's pictures.
SpriteRenderer& Picture(Object& parent, const char* name, const char* picture, Vec3 at, Vec2 size, int order,
                        float alpha = 1) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  SpriteRenderer& s = Paint(o, size, Color(1, 1, 1, alpha), order);
  s.texture = kBundle;
  s.texture.append(":").append(picture);
  return s;
}

/// The backdrop of an arena: a painted sky with far hills, and in front of it life that moves at rest.
void Backdrop(Object& arena, const ArenaLook& k, int index) {
  Object& sky = arena.GetScene().Create("Sky", &arena);
  static constexpr const char* kPictures[3] = {"arena_ember", "arena_moon", "arena_aurora"};
  // 1200 x 500: a view of 10 high is 24 wide, wider than any phone held sideways.
  SpriteRenderer& painting = Picture(sky, "Painting", kPictures[index], {0, 0, 9.5f}, {24, 10}, -120);
  // The fit multiplies the painting's size when the scenery starts. For a view 12 units high the
  // factor is (12 + 0.4) / 10 = 1.24, making it 29.8 by 12.4; the factor is never below 1, so the
  // painting does not shrink.
  painting.GetObject().Add<JoustFitToView>().stretch = &painting;
  // The seed is fixed for each arena, so its embers, clouds or sparkles start in the same places
  // every time it is built.
  Random random(331 + static_cast<std::uint64_t>(index));
  if (index == 0) {
    for (int i = 0; i < 12; ++i) {
      Object& ember = Shape(sky, "Ember", {random.Range(-10.0f, 10.0f), random.Range(-2.5f, 4.0f), 8},
                            {0.1f, 0.1f}, k.spark, -100, 0.05f);
      ember.Add<Firefly>().area = {11, 4.5f};
    }
  } else if (index == 1) {
    for (int i = 0; i < 4; ++i) {
      Object& cloud = Point(sky, "Cloud", {random.Range(-9.0f, 9.0f), random.Range(-1.0f, 3.5f), 8.5f});
      const float w = random.Range(2.5f, 4.5f);
      Shape(cloud, "Puff", {0, 0, 0}, {w, 0.7f}, Color::Hex(0x9AA8E0, 0.18f), -100, 0.35f);
      Shape(cloud, "Puff", {w * 0.15f, 0.22f, -0.01f}, {w * 0.5f, 0.6f}, Color::Hex(0x9AA8E0, 0.16f), -100,
            0.3f);
      auto& bob = cloud.Add<Bob>();
      bob.amplitude = 0.15f;
      bob.speed = 0.4f;
      // A different phase for each cloud keeps them from rising and falling together.
      bob.phase = static_cast<float>(i);
    }
  } else {
    // Snow sparkles under the painted curtains of light.
    for (int i = 0; i < 12; ++i) {
      Object& flake = Shape(sky, "Sparkle", {random.Range(-10.0f, 10.0f), random.Range(-2.5f, 4.0f), 8},
                            {0.09f, 0.09f}, k.spark, -100, 0.045f);
      flake.Add<Firefly>().area = {11, 4.5f};
    }
  }
}

/// The ground below the floor line: lava, a sea of cloud or ice.
void Ground(Object& arena, const ArenaLook& k) {
  // -4.1 fits a view whose bottom is at -5: the fit computes -5 + 2 - 1.1, the same height. With a
  // bottom of -6.4 it moves the ground to -5.5 and the lit edge to -4.4.
  Object& g = Point(arena, "Ground", {0, -4.1f, 0});
  auto& fit = g.Add<JoustFitToView>();
  fit.followFloor = true;
  // Must equal the local height of the Edge shape; if only one of them changes, the visible edge
  // leaves the floor line.
  fit.floorOffset = 1.1f;  // the lit edge below is the floor line
  Shape(g, "Fill", {0, -0.2f, 0.5f}, {40, 2.6f}, k.ground, 5);
  Shape(g, "Glow", {0, 0.9f, 0.4f}, {40, 0.5f}, k.groundGlow.WithAlpha(0.55f), 5, 0.25f);
  Shape(g, "Edge", {0, 1.1f, 0.3f}, {40, 0.12f}, k.groundGlow, 5);
  // Seven ripples from x = -12 to 12, each 0.9 of phase behind its neighbour, so the motion seems
  // to run along the surface.
  for (int i = 0; i < 7; ++i) {
    Object& bubble = Shape(g, "Ripple", {-12 + i * 4.0f, 0.2f, 0.35f}, {1.3f, 0.18f},
                           k.groundGlow.WithAlpha(0.5f), 5, 0.09f);
    auto& bob = bubble.Add<Bob>();
    bob.amplitude = 0.12f;
    bob.speed = 1.3f;
    bob.phase = static_cast<float>(i) * 0.9f;
  }
}

ArenaParts BuildArena(Object& environment, int index) {
  const ArenaLook& k = kArenas[index];
  ArenaParts parts;
  Object& arena = Point(environment, k.name, {0, 0, 0});
  parts.root = &arena;
  Backdrop(arena, k, index);
  Ground(arena, k);
  // Side ledges: placed at the screen's sides when the rider is made; their heights are the arena's.
  const float ledgeY[3] = {0.2f, -0.5f, 1.0f};
  // The ledges are full platforms, and their spawn and egg spots are their children, so moving a
  // ledge to the side of the screen takes its spots along.
  Object& left = Platform(arena, "LeftLedge", {-8, ledgeY[index], 0}, 2.8f, k);
  Object& right = Platform(arena, "RightLedge", {8, ledgeY[index], 0}, 2.8f, k);
  parts.left.push_back(&left);
  parts.right.push_back(&right);
  // Spawns lie 0.9 toward the middle of the arena, hence the opposite signs. The height of 0.95
  // less the rider's lowest point, about 0.60, leaves its feet at the rock's surface, 0.35.
  parts.spawns.push_back(&Point(left, "Spawn", {0.9f, 0.95f, 0}));
  parts.spawns.push_back(&Point(right, "Spawn", {-0.9f, 0.95f, 0}));
  for (Object* ledge : {&left, &right})
    for (float x : {-0.6f, 0.6f}) parts.eggs.push_back(&Point(*ledge, "EggSpot", {x, 0.35f, 0}));
  // Spots on the ground: -3.0 is the floor line of a view ten units high, -4.1 + 1.1.
  for (float x : {-5.5f, -1.5f, 2.5f}) parts.eggs.push_back(&Point(arena, "EggSpot", {x, -3.0f, 0}));
  // Adds egg spots on a rock's surface at the given x offsets, and if asked a spawn above its
  // middle. All are children of the rock, so they ride along when it moves.
  auto onTop = [&](Object& rock, std::initializer_list<float> xs, bool spawn) {
    for (float x : xs) parts.eggs.push_back(&Point(rock, "EggSpot", {x, 0.35f, 0}));
    if (spawn) parts.spawns.push_back(&Point(rock, "Spawn", {0, 0.95f, 0}));
  };
  switch (index) {
    case 0: {
      Object& top = Platform(arena, "Crag", {0, 2.0f, 0}, 3.4f, k);
      onTop(top, {-1.0f, 1.0f}, true);
      Object& slide = Mover(arena, "Slider", {-3.2f, -1.0f, 0}, 2.4f, k, false, 6.4f);
      onTop(slide, {0.0f}, true);
      Object& lift = Mover(arena, "Lift", {5.2f, -1.9f, 0}, 2.0f, k, true, 3.2f);
      onTop(lift, {0.0f}, false);
      break;
    }
    case 1: {
      Object& a = Platform(arena, "CliffWest", {-3.6f, 1.6f, 0}, 3.0f, k);
      onTop(a, {-0.8f, 0.8f}, true);
      Object& b = Platform(arena, "CliffEast", {3.6f, 1.6f, 0}, 3.0f, k);
      onTop(b, {0.0f}, true);
      // A long ferry that sweeps in from the left edge and back.
      Object& anchor = Point(arena, "FerryAnchor", {-6, -1.3f, 0});
      Object& ferry = Platform(anchor, "Ferry", {0, 0, 0}, 2.6f, k);
      ferry.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
      auto& move = ferry.Add<JoustPlatformMovement>();
      // Set up by hand because Mover fills in an axis and a travel value, while this kind of
      // movement is given its anchor and a change in x instead.
      move.isSpecialMove = true;
      move.isleftPos = true;
      move.parentObj = &anchor;
      move.xPosChangeValue = 4;
      move.startSpeed = 0.45f;
      move.endSpeed = 0.7f;
      onTop(ferry, {0.0f}, false);
      break;
    }
    default: {
      Object& floe = Platform(arena, "Floe", {0, -0.6f, 0}, 4.0f, k);
      onTop(floe, {-1.3f, 0.0f, 1.3f}, true);
      Object& lift = Mover(arena, "IceLift", {-4.6f, -2.0f, 0}, 2.0f, k, true, 3.6f);
      onTop(lift, {0.0f}, true);
      Object& drift = Mover(arena, "IceDrift", {-2.2f, 3.0f, 0}, 2.4f, k, false, 4.4f);
      onTop(drift, {0.0f}, false);
      break;
    }
  }
  // Loose lanterns that the rider can knock down: no points, but a defeat must wait a moment.
  if (index == 1) {
    Object& lantern = Point(arena, "Lantern", {0.8f, 3.4f, 0});
    Shape(lantern, "Chain", {0, 0.55f, 0}, {0.05f, 0.9f}, Color::Hex(0x8892B0), 14, 0.02f);
    Shape(lantern, "Glow", {0, 0, 0.01f}, {0.9f, 0.9f}, Color::Hex(0xFFD27A, 0.25f), 14, 0.45f);
    Shape(lantern, "Lamp", {0, 0, 0}, {0.34f, 0.44f}, Color::Hex(0xFFC24A), 14, 0.12f);
    // The tag and the trigger are on a child of their own, so a contact reports this object, and
    // the lantern with its pictures is its parent.
    Object& touch = Point(lantern, "Touch", {0, 0, 0});
    touch.SetTag(joust_tags::kBreakable);
    auto& box = touch.Add<BoxCollider2D>();
    box.size = {0.5f, 0.6f};
    box.SetTrigger(true);
  }
  // Each arena ends up with four spawns, but with 11, 11 and 12 egg spots, so users of these lists
  // must go by each list's own size.
  return parts;
}

/// The star layers over the painted skies, scrolled by the backdrop controller; they stop above the hills.
void StarLayers(Object& environment) {
  // Made once, as a child of the environment rather than of an arena, so the stars stay when the
  // arena in play changes.
  Object& stars = environment.GetScene().Create("Stars", &environment);
  auto& bg = stars.Add<JoustBGController>();
  // The orders -117 and -118 put both layers over the paintings at -120 and under the embers and
  // clouds at -100. Centred at 3.1 and 4.6 tall, they end at y = 0.8.
  bg.StarFiled1 = &Picture(stars, "StarFiled1", "stars_near", {0, 3.1f, 9.3f}, {26, 4.6f}, -117, 0.9f);
  bg.StarFiled1->uvScale = {3, 0.55f};
  bg.StarFiled2 = &Picture(stars, "StarFiled2", "stars_far", {0, 3.1f, 9.4f}, {26, 4.6f}, -118, 0.7f);
  bg.StarFiled2->uvScale = {5, 0.9f};
}

void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  auto& asset = environment.Add<JoustAssetController>();
  StarLayers(environment);
  // All three arenas exist at once around the same origin, and the inactive ones are switched off
  // at the end of this function.
  ArenaParts arenas[3] = {BuildArena(environment, 0), BuildArena(environment, 1), BuildArena(environment, 2)};

  // Walls: solid for the rider; enemies are triggers and fly through them.
  auto wall = [&](const char* name, Vec2 size, Vec3 centre) {
    Object& w = scene.Create(name, &environment);
    auto& box = w.Add<BoxCollider2D>();
    box.size = size;
    box.SetCenter(centre);
    box.SetMaterial(kStone);
    return &w;
  };
  // The box is shifted by half its thickness, so the object's own y is the wall's inner face, as
  // with the bottom wall. The side walls are centred instead, so their inner face is 0.3 from
  // their position.
  Object* top = wall("TopWall", {40, 1}, {0, 0.5f, 0});
  Object* bottom = wall("BottomWall", {40, 1}, {0, -0.5f, 0});
  Object* left = wall("LeftWall", {0.6f, 30}, {0, 0, 0});
  Object* right = wall("RightWall", {0.6f, 30}, {0, 0, 0});
  // Exits beyond every edge, outside the enemies' spawn points.
  auto exit = [&](Object& parent, Vec3 at, Vec2 size) {
    // Exits are children of the walls and so keep their distance when the walls are moved to the
    // edges of the view.
    Object& e = Point(parent, "Exit", at);
    e.SetTag(joust_tags::kExit);
    auto& box = e.Add<BoxCollider2D>();
    box.size = size;
    box.SetTrigger(true);
  };
  // This exit covers -3.7 to -2.7 from the left wall. Enemies wait at -1.6 and their box reaches
  // to -2.15, so they do not touch the exit where they start.
  exit(*left, {-3.2f, 0, 0}, {1, 30});
  exit(*right, {3.2f, 0, 0}, {1, 30});
  exit(*top, {0, 2.6f, 0}, {40, 1});
  exit(*bottom, {0, -3.4f, 0}, {40, 1});

  Object& play = scene.Create("Play", &environment);
  Object& riderObject = scene.Create("Rider", &play);
  riderObject.SetTag(joust_tags::kRider);
  riderObject.GetTransform().SetPosition({0, JoustController::kArenaStartY[1], 0});
  auto& body = riderObject.Add<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetConstraints(kFreezeRotationZ);
  body.SetMass(1);
  riderObject.Add<PolygonCollider2D>().points = Capsule(0.45f, 0.62f);
  auto& rider = riderObject.Add<JoustController>();
  // Both axes get the same force, so a tilt flies the rider equally fast in every direction.
  rider.Xforce = rider.Yforce = kRiderForce;
  Object& glow =
      Shape(riderObject, "Glow", {0, 0.1f, 0.05f}, {2.1f, 1.9f}, kArenas[1].glow.WithAlpha(0.28f), 28, 0.95f);
  rider.glowObj = glow.Get<SpriteRenderer>();
  // One colour for each arena, in arena order. The glow starts with that of arena 1, the first in
  // play.
  for (const ArenaLook& k : kArenas) rider.glowMaterials.push_back(k.glow.WithAlpha(0.28f));
  Object& model = BuildRiderArt(riderObject, kHero, 40, 1.05f);
  // In front of every enemy it meets.
  model.GetTransform().SetLocalPosition({0, 0, -0.3f});
  rider.childObj = &model;
  rider.playerAnim = model.Get<Animator>();
  // The handler sits on the same object as the Animator whose idle clip raises the event, and
  // passes it on to the rider.
  model.Add<JoustAnimEventHandiler>().playerController = &rider;
  Object& shield = Point(riderObject, "Shield", {0, 0.1f, -0.1f});
  Shape(shield, "Bubble", {0, 0, 0}, {1.8f, 1.8f}, Color::Hex(0x7CF3FF, 0.22f), 55, 0.9f);
  Shape(shield, "Rim", {0, 0, 0.01f}, {1.95f, 1.95f}, Color::Hex(0xFFFFFF, 0.35f), 55, 0.97f);
  // JoustBlink switches the children and not this object, so its own Update keeps running through
  // the dark part of the flicker.
  shield.Add<JoustBlink>();
  shield.SetActive(false);
  rider.playerSplashEffect = &shield;
  rider.parentObj = &play;
  rider.topWall = top;
  rider.bottomWall = bottom;
  rider.leftWall = left;
  rider.rightWall = right;
  // These three names must match the templates registered in RegisterJoustGame.
  rider.eggEffect = "EggEffect";
  rider.enemyDieEffect = "EnemyDieEffect";
  rider.killEnemyObj = "KillEnemyEffect";
  for (int i = 0; i < 3; ++i) {
    rider.environmentList.push_back(arenas[i].root);
    // Every arena has one ledge on each side, so a place in these lists is also the arena's
    // number.
    for (Object* o : arenas[i].left) rider.leftPaltforms.push_back(o);
    for (Object* o : arenas[i].right) rider.rightPaltforms.push_back(o);
  }
  rider.firstPlayerSpawnPos = arenas[0].spawns;
  rider.secondPlayerSpawnPos = arenas[1].spawns;
  rider.thirdPlayerSpawnPos = arenas[2].spawns;
  asset.playerController = &rider;

  // Waves: side positions outside the walls, in three kinds and two sides for each arena.
  Object& waves = scene.Create("Enemies", &play);
  auto& enemies = waves.Add<JoustEnemyController>();
  for (int i = 0; i < JoustEnemyController::kTemplates; ++i)
    enemies.enemyTemplates[static_cast<size_t>(i)] = kEnemyNames[i];
  // Indexed by arena, then kind of wave, then the three heights. heights[1][2] gives starting
  // points at y = 0, 3.4 and -2.2, and the loops below place them at both sides.
  const float heights[3][3][3] = {{{-2.2f, 0.9f, 3.3f}, {-1.3f, 2.4f, 0.0f}, {-0.4f, 3.0f, -2.0f}},
                                  {{-2.3f, 0.4f, 3.2f}, {-1.6f, 2.6f, 0.6f}, {0.0f, 3.4f, -2.2f}},
                                  {{-2.0f, 2.2f, 3.4f}, {-1.2f, 0.4f, 2.8f}, {-0.8f, 1.6f, 3.6f}}};
  // Makes 54 points in all, 3 arenas by 3 kinds by 2 sides by 3 heights. They are children of the
  // side walls, 1.6 further out, so they stay outside whatever the width of the view.
  for (int a = 0; a < 3; ++a)
    for (int kind = 0; kind < 3; ++kind)
      for (int side = 0; side < 2; ++side)
        for (float y : heights[a][kind])
          enemies.positions[a][kind][side].push_back(
              &Point(side == 0 ? *left : *right, "EnemyPos", {side == 0 ? -1.6f : 1.6f, y, 0}));
  // Foes glow warm in every arena, so that they never read as the rider.
  for (Color c : {Color::Hex(0xFF5D5D), Color::Hex(0xFF6B9A), Color::Hex(0xFFA24D)})
    enemies.glowMaterials.push_back(c.WithAlpha(0.22f));
  rider.enemyControlScript = &enemies;

  Object& nest = scene.Create("Eggs", &play);
  auto& eggs = nest.Add<JoustColletableController>();
  eggs.eggTemplate = "JoustEgg";
  // Like the rider's spawn lists, the egg spots go into three separately named fields, so a fourth
  // arena would need new fields as well as a new table entry.
  eggs.eggPos = arenas[0].eggs;
  eggs.secondEggPos = arenas[1].eggs;
  eggs.thirdEggPos = arenas[2].eggs;
  rider.colletableController = &eggs;

  // The recovery pointer: a ring that fills while it sits on the rider.
  Object& pointer = scene.Create("Pointer", &environment);
  pointer.GetTransform().SetPosition({0, 0, -1});
  // Kinematic with a trigger, so the ring can pass over the rider and the rocks without pushing
  // them.
  pointer.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  auto& ring = pointer.Add<CircleCollider2D>();
  ring.radius = 0.35f;
  ring.SetTrigger(true);
  auto& aim = pointer.Add<JoustPointerController>();
  Shape(pointer, "Halo", {0, 0, 0.02f}, {1.6f, 1.6f}, Color::Hex(0xFFE27A, 0.2f), 80, 0.8f);
  Shape(pointer, "Ring", {0, 0, 0.01f}, {1.1f, 1.1f}, Color::Hex(0xFFFFFF), 80, 0.55f);
  Shape(pointer, "Hole", {0, 0, 0}, {0.86f, 0.86f}, Color::Hex(0x1A2333), 80, 0.43f);
  // The same size as the hole and just in front of it, so the rising fill covers the dark disc
  // exactly.
  Object& fill = Shape(pointer, "Fill", {0, 0, -0.01f}, {0.86f, 0.86f}, Color::Hex(0xB6F03C), 80, 0.43f);
  fill.Get<SpriteRenderer>()->fillVertically = true;
  aim.progressImage = fill.Get<SpriteRenderer>();
  for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // All four ticks sit at the ring's centre and are only turned. The pivot set below lies 1.9
    // tick lengths under the sprite, so each is drawn from 0.57 to 0.87 out, just beyond the
    // ring's radius of 0.55.
    Object& tick = Shape(pointer, "Tick", {0, 0, -0.02f}, {0.08f, 0.3f}, Color::Hex(0xFFFFFF), 80, 0.04f);
    tick.GetTransform().SetLocalEuler({0, 0, a});
    tick.Get<SpriteRenderer>()->pivot = {0.5f, -1.9f};
  }
  aim.playerController = &rider;
  rider.pointerObj = &pointer;
  rider.pointercontroller = &aim;
  // Whether this object is active is the sign of a recovery: the prompt and JoustPlayer both read
  // it, so it must start switched off.
  pointer.SetActive(false);
  // The prompt is a sibling of the pointer, not its child, and only its children are switched, so
  // its Update still runs while the pointer is inactive.
  Object& prompt = scene.Create("RecoveryPrompt", &environment);
  prompt.GetTransform().SetPosition({0, 3.55f, -1});
  Shape(prompt, "Plate", {0, 0, 0.01f}, {7.6f, 0.9f}, Color::Hex(0x0E1420, 0.82f), 88, 0.45f);
  look::Words(prompt, "Words", {0, 0, 0}, "TILT THE RING ONTO YOUR RIDER", 0.36f, Color::Hex(0xF4F7FB), 90);
  prompt.Add<JoustRecoveryPrompt>().pointer = &pointer;

  // Starts without words. JoustArenaBanner writes the label from its own Update, so text set here
  // directly would be overwritten.
  auto& banner = look::Words(environment, "ArenaBanner", {0, 0, 0}, "", 0.75f, Color::Hex(0xFFE27A), 92);
  banner.GetTransform().SetPosition({0, 0.9f, -1});
  banner.GetObject().Add<JoustArenaBanner>();

  // Arena 1 is in play first.
  arenas[0].root->SetActive(false);
  arenas[2].root->SetActive(false);
  // Called last, when every object and list handed to the rider above is in place.
  rider.SetGamePlayScene();
}

Object& BuildHeart(Object& parent, int i, Color color) {
  Object& heart = parent.GetScene().Create("Heart" + std::to_string(i), &parent);
  // Two round lobes and a square turned by 45 degrees make the heart. The shine takes its opacity
  // from the colour given, so on an empty socket at 0.55 it is only about 0.41.
  for (float x : {-0.13f, 0.13f}) Shape(heart, "Lobe", {x, 0.08f, 0}, {0.34f, 0.34f}, color, 95, 0.17f);
  Object& tip = Shape(heart, "Tip", {0, -0.08f, 0}, {0.34f, 0.34f}, color, 95, 0.05f);
  tip.GetTransform().SetLocalEuler({0, 0, 45});
  Shape(heart, "Shine", {-0.15f, 0.14f, -0.01f}, {0.1f, 0.07f}, Color(1, 1, 1, color.a * 0.75f), 95, 0.035f);
  return heart;
}

}  // namespace

void BuildJoustScene(Scene& scene) {
  Object& cameraObject = BuildFlatView(scene, kViewHalfHeight, kNight);
  cameraObject.Add<CameraShake>();
  // The callback looks up "UIRoot" and uses the result without a check, so that object must
  // already exist when BuildRunFrame calls it.
  MiniGameController& run = BuildRunFrame(scene, "JoustHud", [](Scene& s) -> TwistGauge& {
    // The game never asks for a twist; the run controller still wants a gauge to hold.
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });
  scene.Create("JoustTestingPanel", scene.Find("UIRoot")).Add<JoustTestingPanel>();

  Object& loading = scene.Create("LoadingPanel");
  loading.GetTransform().SetPosition({0, 0, -3});
  // Order 200 puts the cover over everything else drawn here, with its text one step above it.
  Shape(loading, "Cover", {0, 0, 0}, {40, 14}, kNight, 200);
  look::Words(loading, "Text", {0, 0, 0}, "LOADING", 0.5f, Color(1, 1, 1), 201);

  Object& hearts = scene.Create("Hearts");
  // Only a starting place: JoustHeartsAnchor moves the row to 0.7 and 0.8 in from the view's lower
  // left corner and keeps just this z.
  hearts.GetTransform().SetPosition({-9.6f, -4.2f, -1});
  auto& root = scene.Create("JoustScene").Add<JoustGameController>();
  for (int i = 0; i < 3; ++i) {
    // An empty socket stays where a lost heart was.
    BuildHeart(hearts, i, Color::Hex(0x0E1420, 0.55f)).GetTransform().SetLocalPosition({i * 0.62f, 0, 0.05f});
    Object& heart = BuildHeart(hearts, i, Color::Hex(0xFF3B5C));
    heart.GetTransform().SetLocalPosition({i * 0.62f, 0, 0});
    // Only the red hearts are listed, from left to right, so hiding one uncovers the socket 0.05
    // behind it.
    root.enemyHitObj.push_back(&heart);
  }
  hearts.Add<JoustHeartsAnchor>();
  root.miniGameController = &run;
  root.loadingBg = &loading;
}

void RegisterJoustGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kBundle, JoustGameController::environmentNames, BuildEnvironment);
  // The index is captured by value, because the builder may run long after this loop has ended.
  for (int i = 0; i < JoustEnemyController::kTemplates; ++i)
    engine.RegisterTemplate(kBundle, kEnemyNames[i], [i](Object& o) { BuildEnemy(o, i); });
  // The names here are the ones BuildEnvironment gives to the egg and rider controllers as
  // strings.
  engine.RegisterTemplate(kBundle, "JoustEgg", BuildEgg);
  engine.RegisterTemplate(kBundle, "EnemyDieEffect", BuildEnemyDieEffect);
  engine.RegisterTemplate(kBundle, "KillEnemyEffect", BuildKillEffect);
  engine.RegisterTemplate(kBundle, "EggEffect", BuildEggEffect);
  GameEntry entry;
  entry.id = 33;
  entry.enumName = "Joust";
  entry.title = "DOROVA RERAVA";
  entry.scene = "JoustScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildJoustScene;
  entry.instructions =
      "Tilt the board to fly your rider around the arena.\nMeet the enemies from above to defeat them, and "
      "collect the eggs they leave.";
  // Each call makes a new JoustPlayer, so the remembered enemies, the score at the start of a life
  // and the delayed moves begin afresh.
  entry.player = [] { return std::make_unique<JoustPlayer>(); };
  // The entry is moved into the registry, so it must be filled in completely before this line.
  registry.Add(std::move(entry));
}

}  // namespace corvane
