/*
 * Builds the whole game in code: the looks and hit boxes of invaders, bullets, bunkers, capsules
 * and ship, the sky, the wave layouts and the wiring between controllers. RegisterInvadersGame
 * stores builders as named templates and adds the game's entry, whose build function is
 * BuildInvadersScene. That function lays out the fixed objects and gives the formation the
 * template names of invaders and bullets. Names tie the two halves together: a template and the
 * scene object it looks up must be spelled alike. Physics layers decide which pairs may meet, and
 * drawing orders stack the parts.
 */
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "games/arcade/invaders/invaders.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using look::Shape;

// The world: a violet night over a ringed moon's horizon. At 844 x 390 the view is about 18.6 wide; on
// narrower screens it grows taller so that the walls and the bunker row always show.
constexpr float kViewHalfHeight = 4.3f;
constexpr float kMinViewHalfWidth = 9.3f;
// The inner face of each side wall. The walls are 0.6 thick and centred 0.3 further out, so they
// fill the strip from 8.7 to 9.3, the edge of the narrowest view.
constexpr float kWallX = 8.7f;
// The height of both the ship and the bottom line's trigger, so moving one moves the other.
constexpr float kShipY = -3.45f;
constexpr float kAimMargin = 0.9f;
constexpr Vec3 kEnemyGenPoint{0, 0, 0};
// Capsules start to the right of the 9.3 view edge and drift left to a stop at the mirrored x, so
// they come and go out of sight.
constexpr Vec3 kPowerUpGenPoint{10.6f, 3.0f, 0};
constexpr float kInvaderSize = 1.15f;  // the drawn invaders and their hit boxes, at a row's scale of 1

// Layers, so that invaders' bullets pass their own kind and the bottom line ignores every bullet, and
// so that no pair meets that no rule answers: invaders among themselves, the borders with the walls
// round them, and the bottom line with anything but an invader.
constexpr int kLayerDefault = 0, kLayerInvader = 8, kLayerEnemyBullet = 9, kLayerPlayerBullet = 10,
              kLayerLine = 11, kLayerWall = 12, kLayerBorder = 13;

constexpr Color kSky = Color::Hex(0x0B0620);
constexpr Color kHull = Color::Hex(0xEAF2FF);
constexpr Color kHullShade = Color::Hex(0xA9B8D6);
constexpr Color kTeal = Color::Hex(0x2EE6C9);
constexpr Color kLaser = Color::Hex(0x7DF9FF);
constexpr Color kFlame = Color::Hex(0xFFB347);
constexpr Color kStone = Color::Hex(0x5B6C8F);
constexpr Color kStoneLight = Color::Hex(0x8FA2C7);

struct InvaderLook {
  // Serves as the template's name and, with "Hit" or "Smoke" added, as the name of the shared
  // emitters that BuildInvader looks up.
  const char* name;
  SiEnemyType type;
  int reward, health;
  Color body, shade, accent, bullet;
  float bulletSpeed;
};
// Four kinds, each worth more and harder to bring down than the one before.
constexpr InvaderLook kInvaders[] = {
    {"SIEnemyType1", SiEnemyType::SIEnemyType1, 10, 1, Color::Hex(0x7CF29A), Color::Hex(0x3BB86A),
     Color::Hex(0xE7FFD9), Color::Hex(0xA8FF7A), 4.2f},
    {"SIEnemyType2", SiEnemyType::SIEnemyType2, 20, 1, Color::Hex(0xB58CFF), Color::Hex(0x7453D6),
     Color::Hex(0xFFE066), Color::Hex(0xD9B8FF), 4.6f},
    {"SIEnemyType3", SiEnemyType::SIEnemyType3, 30, 2, Color::Hex(0xFF9F45), Color::Hex(0xD0612A),
     Color::Hex(0xFFF1C9), Color::Hex(0xFFC27A), 5.0f},
    {"SIEnemyType4", SiEnemyType::SIEnemyType4, 50, 3, Color::Hex(0xFF5C7A), Color::Hex(0xB82E4E),
     Color::Hex(0xFFD6DE), Color::Hex(0xFF8FA6), 5.4f},
};
// Runs parallel to kInvaders: the bullet at index i takes its colour and speed from the invader at
// i. The two lists must keep the same length and order.
constexpr const char* kEnemyBulletNames[] = {"SIEnemyBullet1", "SIEnemyBullet2", "SIEnemyBullet3",
                                             "SIEnemyBullet4"};

/// Sparks that fly out and fade, simulated in the world; `count` of them burst each time the object is
/// shown, or none when the game emits them itself.
ParticleEmitter& Sparks(Object& o, Color a, Color b, int count, float speed, float size, float life,
                        int order) {
  auto& e = o.Add<ParticleEmitter>();
  e.looping = false;
  e.duration = life;
  // Nothing streams out; particles come from the burst below or from an Emit call.
  e.rateOverTime = 0;
  // With a count of 0 the emitter stays silent when shown and gets no burst, which is the form
  // used for the shared hit and smoke emitters.
  e.playOnAwake = count > 0;
  if (count > 0) e.bursts = {Burst{0, count, 1, 0.01f}};
  e.shape = EmitterShape::Circle;
  e.radius = 0.12f;
  e.startLifetime = MinMax(life * 0.5f, life);
  e.startSpeed = MinMax(speed * 0.3f, speed);
  e.startSize = MinMax(size * 0.5f, size);
  e.startColor = a;
  e.startColorB = b;
  e.randomColor = true;
  e.drag = 2;
  // Sparks already in the air stay where they flew when the emitter is moved to the next hit.
  e.space = SimulationSpace::World;
  e.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  e.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.3f);
  e.additive = true;
  e.sortingOrder = order;
  return e;
}

/// A one-shot burst on a new, hidden child: it plays each time the child is shown.
ParticleEmitter& OneShot(Object& parent, const char* name, Color a, Color b, int count, float speed,
                         float size, float life, int order) {
  Object& o = parent.GetScene().Create(name, &parent);
  ParticleEmitter& e = Sparks(o, a, b, count, speed, size, life, order);
  // Hidden by default, so whoever owns the burst shows it at the right moment. BuildPowerUp turns
  // its own back on, because there the parent does the hiding.
  o.SetActive(false);
  return e;
}

// For objects placed by script: a kinematic body takes part in contacts but is not pushed by
// forces or by what it meets.
Rigidbody2D& MovedBody(Object& o) {
  auto& body = o.Add<Rigidbody2D>();
  body.SetKinematic(true);
  body.SetGravityScale(0);
  return body;
}

// A trigger reports overlaps and blocks nothing, so stopping, turning or taking damage is up to
// the controllers that receive the event.
BoxCollider2D& Trigger(Object& o, Vec2 size, Vec3 center = Vec3{0}) {
  auto& box = o.Add<BoxCollider2D>();
  box.size = size;
  box.SetCenter(center);
  box.SetTrigger(true);
  return box;
}

// ---- Invaders ---------------------------------------------------------------------------------------------

/// The jelly: a green dome with two eyes and a wavy skirt.
void DrawJelly(Object& art, const InvaderLook& k) {
  // The last two arguments of a shape are its drawing order and corner radius. Invaders use orders
  // 19 to 26, above the bunkers at 10 to 12 and below the bullets at 40 and 41, so shots stay
  // visible in front of a crowded row.
  Shape(art, "Glow", {0, 0, 0.02f}, {1.1f, 0.95f}, k.body.WithAlpha(0.14f), 19, 0.47f);
  // The dome is drawn by the art object itself, a little above its middle.
  look::Paint(art, {0.78f, 0.6f}, k.body, 21, 0.3f).pivot = {0.5f, 0.5f - 0.08f / 0.6f};
  // Four frills 0.195 apart, from -0.29 to 0.295, which is about centred. At order 20 they sit
  // behind the dome, so just their lower ends show as the skirt.
  for (int i = 0; i < 4; ++i)
    Shape(art, "Frill", {-0.29f + 0.195f * static_cast<float>(i), -0.24f, 0.01f}, {0.17f, 0.24f}, k.shade, 20,
          0.085f);
  Shape(art, "Sheen", {-0.17f, 0.22f, -0.01f}, {0.2f, 0.12f}, k.accent.WithAlpha(0.7f), 22, 0.06f);
  for (float x : {-0.15f, 0.15f}) {
    Shape(art, "Eye", {x, 0.06f, -0.01f}, {0.2f, 0.22f}, Color::Hex(0xFFFFFF), 22, 0.1f);
    Shape(art, "Pupil", {x + 0.02f, 0.04f, -0.02f}, {0.09f, 0.11f}, Color::Hex(0x16213A), 23, 0.045f);
  }
}

/// The beetle: a violet shell split down the middle, two antennae with gold tips and little legs.
void DrawBeetle(Object& art, const InvaderLook& k) {
  Shape(art, "Glow", {0, 0, 0.02f}, {1.1f, 0.9f}, k.body.WithAlpha(0.14f), 19, 0.45f);
  // Position and angle are both multiplied by the side, which makes the left half a mirror image
  // of the right.
  for (float side : {-1.0f, 1.0f}) {
    Object& leg = Shape(art, "Leg", {side * 0.36f, -0.16f, 0.01f}, {0.08f, 0.28f}, k.shade, 20, 0.04f);
    leg.GetTransform().SetLocalEuler({0, 0, side * 35});
    Object& antenna =
        Shape(art, "Antenna", {side * 0.15f, 0.34f, 0.01f}, {0.05f, 0.28f}, k.shade, 20, 0.025f);
    antenna.GetTransform().SetLocalEuler({0, 0, side * -25});
    Shape(art, "Tip", {side * 0.22f, 0.47f, 0}, {0.12f, 0.12f}, k.accent, 21, 0.06f);
  }
  look::Paint(art, {0.76f, 0.58f}, k.body, 21, 0.27f);  // the shell
  Shape(art, "Seam", {0, -0.05f, -0.01f}, {0.04f, 0.44f}, k.shade, 22);
  Shape(art, "Head", {0, 0.22f, -0.01f}, {0.38f, 0.2f}, k.shade, 22, 0.1f);
  for (float x : {-0.09f, 0.09f}) Shape(art, "Eye", {x, 0.23f, -0.02f}, {0.1f, 0.1f}, k.accent, 23, 0.05f);
  for (float x : {-0.2f, 0.2f})
    Shape(art, "Spot", {x, -0.06f, -0.01f}, {0.12f, 0.12f}, k.accent.WithAlpha(0.55f), 22, 0.06f);
}

/// The cyclops: an orange orb with one big eye, circled by a tilted ring.
void DrawCyclops(Object& art, const InvaderLook& k) {
  Shape(art, "Glow", {0, 0, 0.02f}, {1.15f, 1.0f}, k.body.WithAlpha(0.16f), 19, 0.5f);
  // The ring is two bars with the same tilt: this one at order 20 passes behind the orb at 21, and
  // the front one at 26 passes over the eye. Changing one angle alone would break the ring apart.
  Object& back = Shape(art, "RingBack", {0, -0.02f, 0.01f}, {1.0f, 0.16f}, k.shade, 20, 0.08f);
  back.GetTransform().SetLocalEuler({0, 0, -12});
  look::Paint(art, {0.66f, 0.66f}, k.body, 21, 0.33f);  // the orb
  Shape(art, "Lit", {-0.1f, 0.12f, -0.01f}, {0.34f, 0.3f}, k.accent.WithAlpha(0.35f), 22, 0.15f);
  Shape(art, "Eye", {0, 0.02f, -0.02f}, {0.36f, 0.36f}, Color::Hex(0xFFFFFF), 23, 0.18f);
  Shape(art, "Iris", {0, 0, -0.03f}, {0.2f, 0.2f}, Color::Hex(0x2A6BFF), 24, 0.1f);
  Shape(art, "Pupil", {0.01f, -0.01f, -0.04f}, {0.09f, 0.09f}, Color::Hex(0x0B1030), 25, 0.045f);
  Object& front =
      Shape(art, "RingFront", {0, -0.2f, -0.05f}, {0.86f, 0.08f}, k.accent.WithAlpha(0.8f), 26, 0.04f);
  front.GetTransform().SetLocalEuler({0, 0, -12});
}

/// The brute: a broad crimson head with two horns, a heavy brow and a grim mouth.
void DrawBrute(Object& art, const InvaderLook& k) {
  Shape(art, "Glow", {0, 0, 0.02f}, {1.25f, 1.0f}, k.body.WithAlpha(0.16f), 19, 0.5f);
  // Horns and ears lie at order 20, behind the head at 21, so their inner ends are covered and
  // need no exact fit.
  for (float side : {-1.0f, 1.0f}) {
    Object& horn = Shape(art, "Horn", {side * 0.33f, 0.33f, 0.01f}, {0.14f, 0.32f}, k.accent, 20, 0.07f);
    horn.GetTransform().SetLocalEuler({0, 0, side * -30});
    Shape(art, "Ear", {side * 0.45f, 0.0f, 0.01f}, {0.14f, 0.24f}, k.shade, 20, 0.07f);
  }
  look::Paint(art, {0.86f, 0.66f}, k.body, 21, 0.2f);  // the head
  Shape(art, "Brow", {0, 0.14f, -0.01f}, {0.66f, 0.12f}, k.shade, 22, 0.05f);
  for (float x : {-0.17f, 0.17f}) {
    Shape(art, "Eye", {x, 0.04f, -0.02f}, {0.16f, 0.12f}, Color::Hex(0xFFF3B0), 23, 0.05f);
    Shape(art, "Pupil", {x, 0.03f, -0.03f}, {0.07f, 0.07f}, Color::Hex(0x2B0A12), 24, 0.035f);
  }
  Shape(art, "Mouth", {0, -0.18f, -0.02f}, {0.42f, 0.1f}, Color::Hex(0x2B0A12), 23, 0.04f);
  for (float x : {-0.12f, 0.12f}) Shape(art, "Tusk", {x, -0.15f, -0.03f}, {0.07f, 0.1f}, k.accent, 24, 0.02f);
}

// Template builder for one kind of invader. The scene must already hold the kind's hit and smoke
// emitters, since they are looked up by name below; BuildInvadersScene creates them.
void BuildInvader(Object& o, const InvaderLook& k) {
  o.SetTag(si_tags::kEnemy);
  o.SetLayer(kLayerInvader);
  MovedBody(o);
  // The hit box grows with the drawing: 0.82 by 0.66 times 1.15 gives about 0.94 by 0.76. The soft
  // glow reaches beyond it and cannot be hit.
  Trigger(o, Vec2{0.82f, 0.66f} * kInvaderSize);
  auto& enemy = o.Add<SIEnemyController>();
  enemy.EnemyType = k.type;
  enemy.KillReward = k.reward;
  enemy.EnemyHealth = k.health;
  // The drawing is a child of its own so that the bobbing added below moves the picture and leaves
  // the hit box and the muzzle steady.
  Object& art = o.GetScene().Create("Art", &o);
  art.GetTransform().SetLocalScale({kInvaderSize, kInvaderSize, 1});
  switch (k.type) {
    case SiEnemyType::SIEnemyType1:
      DrawJelly(art, k);
      break;
    case SiEnemyType::SIEnemyType2:
      DrawBeetle(art, k);
      break;
    case SiEnemyType::SIEnemyType3:
      DrawCyclops(art, k);
      break;
    case SiEnemyType::SIEnemyType4:
      DrawBrute(art, k);
      break;
  }
  // Each one bobs a little on its own beat.
  auto& bob = art.Add<Bob>();
  bob.amplitude = 0.04f;
  bob.speed = 4.5f;
  // Ids differ from object to object, so neighbours get different phases and the row does not bob
  // as one block.
  bob.phase = static_cast<float>(o.Id()) * 0.7f;
  enemy._renderer = &art;
  Object& fire = o.GetScene().Create("FirePosition", &o);
  // The muzzle lies 0.575 below the centre. A bullet 0.3 long then has its top at about -0.43,
  // just clear of the hit box, which ends at -0.38.
  fire.GetTransform().SetLocalPosition({0, -0.5f * kInvaderSize, 0});
  enemy.FirePosition = &fire;
  // These are scene objects shared by the whole kind, not children, so an effect can go on after
  // the invader itself is gone.
  enemy.BulletHitEffect = o.GetScene().Find(std::string(k.name) + "Hit");
  enemy.DestroySmoke = o.GetScene().Find(std::string(k.name) + "Smoke");
}

void BuildBullet(Object& o, FireType type, float speed, Color color, Vec2 size) {
  o.SetTag(si_tags::kBullet);
  // The layer carries the side that fired: enemy bullets pass through invaders, while the player's
  // do not.
  o.SetLayer(type == FireType::PlayerFire ? kLayerPlayerBullet : kLayerEnemyBullet);
  // Unlike the invaders, a bullet has a free body that flies by its velocity. With no gravity and
  // no drag it keeps its speed, which the automatic player counts on when it works out arrival
  // times.
  auto& body = o.Add<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetDrag(0);
  body.SetConstraints(kFreezeRotationZ);
  Trigger(o, size);
  auto& bullet = o.Add<SIBulletController>();
  bullet.fireType = type;
  bullet.BulletSpeed = speed;
  // The glow is 2.6 times as wide and 1.5 times as long as the trigger, so a bullet looks larger
  // than the area that hits.
  Shape(o, "Glow", {0, 0, 0.01f}, {size.x * 2.6f, size.y * 1.5f}, color.WithAlpha(0.35f), 40, size.x * 1.3f);
  Shape(o, "Core", {0, 0, 0}, size, type == FireType::PlayerFire ? Color::Hex(0xF4FFFF) : color, 41,
        size.x * 0.5f);
}

void BuildBunker(Object& o) {
  MovedBody(o);
  auto& bunker = o.Add<SIBunkerController>();
  // One dust burst is shared by the stones of this bunker, each of which gets a pointer to it
  // below.
  Object& dust =
      OneShot(o, "StoneHit", kStoneLight, Color::Hex(0xD7E3FF), 10, 2.5f, 0.14f, 0.45f, 35).GetObject();
  // An arch of 18 stones: seven across, three high, with a doorway of three in the bottom middle.
  constexpr float kSide = 0.3f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 7; ++col) {
      // Columns 2 to 4 of the bottom row stay open as the doorway, which leaves 21 - 3 = 18
      // stones.
      if (row == 0 && col >= 2 && col <= 4) continue;
      // The grid is centred on the bunker: columns run from -0.9 to 0.9 and rows from -0.3 to 0.3.
      const float x = (static_cast<float>(col) - 3) * kSide;
      const float y = (static_cast<float>(row) - 1) * kSide;
      Object& part = o.GetScene().Create("Stone", &o);
      part.GetTransform().SetLocalPosition({x, y, 0});
      // Each stone has its own trigger and can be hit separately. The trigger takes the full 0.3
      // while the drawing takes 94 per cent of it, so the seams are visible but leave no gap for a
      // bullet.
      Trigger(part, {kSide, kSide});
      const bool top = row == 2;
      const bool corner = top && (col == 0 || col == 6);
      look::Paint(part, {kSide * 0.94f, kSide * 0.94f}, top ? kStoneLight : kStone, 10,
                  corner ? 0.1f : 0.03f);
      if (top)
        Shape(part, "Glint", {-0.05f, 0.05f, -0.01f}, {0.07f, 0.05f}, Color(1, 1, 1, 0.35f), 11, 0.02f);
      auto& stone = part.Add<SIBunkerPartController>();
      stone._stoneHitEffect = &dust;
      bunker.Bunkerparts.push_back(&stone);
    }
  // Lights over the doorway: the outpost is manned.
  Shape(o, "Lamp", {0, -0.02f, -0.02f}, {0.5f, 0.06f}, kTeal.WithAlpha(0.7f), 12, 0.03f);
}

void BuildPowerUp(Object& o) {
  o.SetTag("SIPowerUp");
  MovedBody(o);
  // The round hit area has a radius of 0.4, close to the drawn ring of 0.82 across. The faint halo
  // around it does not count.
  auto& box = o.Add<CircleCollider2D>();
  box.radius = 0.4f;
  box.SetTrigger(true);
  auto& powerUp = o.Add<SIPowerUpController>();
  Scene& scene = o.GetScene();
  // A drifting capsule with its sign: a blue shield, twin gold barrels, or a red lightning bolt.
  struct Sign {
    Color ring, core;
  };
  // Indexed by the value of SiPowerUp, like the looks built below. Entry 0 is a placeholder that
  // is not drawn.
  const Sign signs[] = {{Color::Hex(0x5AA9FF), Color::Hex(0xD8ECFF)},
                        {Color::Hex(0x5AA9FF), Color::Hex(0xD8ECFF)},
                        {Color::Hex(0xFFC93C), Color::Hex(0xFFF2C2)},
                        {Color::Hex(0xFF5D5D), Color::Hex(0xFFD6D6)}};
  for (int i = 0; i < 4; ++i) {
    Object& look = scene.Create("Look", &o);
    powerUp.Looks.push_back(&look);
    // Look 0 is added but left empty, so that the list can be indexed directly by the power-up's
    // number.
    if (i == 0) continue;
    Shape(look, "Halo", {0, 0, 0.02f}, {1.15f, 1.15f}, signs[i].ring.WithAlpha(0.22f), 44, 0.57f);
    Shape(look, "Ring", {0, 0, 0.01f}, {0.82f, 0.82f}, signs[i].ring, 45, 0.41f);
    Shape(look, "Core", {0, 0, 0}, {0.64f, 0.64f}, Color::Hex(0x101A36), 46, 0.32f);
    if (i == static_cast<int>(SiPowerUp::Shield)) {
      Shape(look, "Crest", {0, 0.04f, -0.01f}, {0.32f, 0.3f}, signs[i].core, 47, 0.12f);
      // A square turned by 45 degrees stands on its corner and forms the lower point of the
      // shield.
      Object& tip = Shape(look, "Point", {0, -0.1f, -0.01f}, {0.22f, 0.22f}, signs[i].core, 47, 0.03f);
      tip.GetTransform().SetLocalEuler({0, 0, 45});
    } else if (i == static_cast<int>(SiPowerUp::DualFire)) {
      for (float x : {-0.1f, 0.1f}) {
        Shape(look, "Barrel", {x, 0.02f, -0.01f}, {0.1f, 0.34f}, signs[i].core, 47, 0.05f);
        Shape(look, "Muzzle", {x, 0.2f, -0.02f}, {0.14f, 0.08f}, signs[i].ring, 48, 0.03f);
      }
    } else {
      // The lightning is two bars with the same slant, shifted sideways and up or down against
      // each other so that they read as a zigzag.
      Object& a = Shape(look, "Bolt", {0.03f, 0.08f, -0.01f}, {0.12f, 0.26f}, signs[i].core, 47, 0.02f);
      a.GetTransform().SetLocalEuler({0, 0, -25});
      Object& b = Shape(look, "Bolt", {-0.03f, -0.1f, -0.01f}, {0.12f, 0.26f}, signs[i].core, 47, 0.02f);
      b.GetTransform().SetLocalEuler({0, 0, -25});
    }
    // The bobbing sits on the look, so the capsule's own position and hit circle follow the drift
    // alone.
    auto& bob = look.Add<Bob>();
    bob.amplitude = 0.08f;
    bob.speed = 3;
  }
  // The flash of a catch stays where it was caught, outside the capsule that goes.
  Object* parent = o.Parent();
  // Made a sibling of the capsule: as a child it would vanish together with the capsule at the
  // moment of the catch.
  Object& flash = scene.Create("PowerUpEffect", parent);
  // OneShot hides its child. It is switched on again here so that hiding and showing the flash as
  // a whole is what plays the sparks.
  OneShot(flash, "Sparks", Color::Hex(0xFFF2C2), Color::Hex(0x7DF9FF), 36, 6, 0.3f, 0.8f, 62)
      .GetObject()
      .SetActive(true);
  auto& wave = flash.Add<SIShockwave>();
  wave.ring = &Shape(flash, "Ring", {0, 0, 0}, {1, 1}, Color(1, 1, 1, 0.5f), 61, 0.5f);
  flash.SetActive(false);
  powerUp.Effect = &flash;
}

// ---- Ship -------------------------------------------------------------------------------------------------

SIPlayerController& BuildShip(Scene& scene) {
  // The ship sets no layer of its own, which leaves it in the default one. BuildInvadersScene
  // relies on that when it stops the default layer from meeting the bottom line.
  Object& ship = scene.Create("Ship");
  ship.SetTag(si_tags::kPlayer);
  ship.GetTransform().SetPosition({0, kShipY, 0});
  MovedBody(ship);
  // The hit box covers the hull, about 1.1 by 0.62, and leaves out the halo, so a bullet can brush
  // the glow without a hit.
  auto& hitBox = Trigger(ship, {1.1f, 0.62f});
  auto& aim = ship.Add<ScreenPositionAimController>();
  aim.LeftScreenBoundary = aim.RightScreenBoundary = kAimMargin;
  auto& player = ship.Add<SIPlayerController>();
  player.HitBox = &hitBox;
  // A rounded white hover-craft with a teal canopy, swept fins and a warm engine glow underneath.
  Object& art = scene.Create("Art", &ship);
  Shape(art, "Halo", {0, -0.05f, 0.05f}, {1.9f, 1.1f}, kTeal.WithAlpha(0.1f), 48, 0.55f);
  Shape(art, "Underglow", {0, -0.33f, 0.03f}, {0.9f, 0.22f}, kFlame.WithAlpha(0.55f), 49, 0.11f);
  for (float side : {-1.0f, 1.0f}) {
    Object& fin = Shape(art, "Fin", {side * 0.46f, -0.05f, 0.01f}, {0.3f, 0.46f}, kTeal, 50, 0.1f);
    fin.GetTransform().SetLocalEuler({0, 0, side * 32});
    Shape(art, "FinTip", {side * 0.6f, -0.2f, 0}, {0.14f, 0.14f}, Color::Hex(0xFF6B6B), 51, 0.07f);
  }
  Shape(art, "Hull", {0, -0.08f, 0}, {0.98f, 0.4f}, kHull, 52, 0.2f);
  Shape(art, "Keel", {0, -0.2f, -0.005f}, {0.84f, 0.12f}, kHullShade, 53, 0.06f);
  Shape(art, "Canopy", {0, 0.14f, -0.01f}, {0.44f, 0.34f}, kTeal, 53, 0.17f);
  Shape(art, "Visor", {0, 0.15f, -0.02f}, {0.3f, 0.14f}, Color::Hex(0x123047), 54, 0.07f);
  Shape(art, "Glint", {-0.08f, 0.22f, -0.03f}, {0.1f, 0.05f}, Color(1, 1, 1, 0.8f), 55, 0.025f);
  Shape(art, "Barrel", {0, 0.34f, 0.005f}, {0.1f, 0.2f}, kHullShade, 51, 0.04f);
  auto& bob = art.Add<Bob>();
  bob.amplitude = 0.035f;
  bob.speed = 2.4f;
  // The gun and the two pods that a dual fire opens.
  Object& gun = scene.Create("Gun", &ship);
  gun.GetTransform().SetLocalPosition({0, 0.55f, 0});
  player.FirePosition.push_back(&gun);
  for (float side : {-1.0f, 1.0f}) {
    Object& pod = scene.Create("Pod", &ship);
    pod.GetTransform().SetLocalPosition({side * 0.62f, 0.3f, 0});
    Shape(pod, "Mount", {0, -0.14f, 0}, {0.16f, 0.3f}, Color::Hex(0xFFC93C), 56, 0.06f);
    Shape(pod, "Muzzle", {0, 0.02f, -0.01f}, {0.1f, 0.1f}, Color::Hex(0xFFF2C2), 57, 0.05f);
    player.FirePosition.push_back(&pod);
  }
  Object& shield = scene.Create("Shield", &ship);
  Shape(shield, "Bubble", {0, 0, 0.04f}, {1.8f, 1.25f}, Color::Hex(0x5AA9FF, 0.22f), 58, 0.62f);
  Shape(shield, "Rim", {0, 0.48f, 0.03f}, {1.2f, 0.08f}, Color::Hex(0xD8ECFF, 0.6f), 59, 0.04f);
  auto& shimmer = shield.Add<Bob>();
  shimmer.amplitude = 0.03f;
  shimmer.speed = 6;
  player.Shield = &shield;
  // A red flare over the ship for a moment at each hit: what hurts reads at a glance.
  Object& flare = Shape(ship, "HitGlow", {0, 0, 0.03f}, {1.5f, 0.9f}, Color::Hex(0xFF3B3B, 0.55f), 60, 0.45f);
  flare.SetActive(false);
  player.HitGlow = &flare;
  // The engine trail.
  Object& trail = scene.Create("Trail", &ship);
  trail.GetTransform().SetLocalPosition({0, -0.36f, 0.02f});
  trail.GetTransform().SetLocalEuler({90, 0, 0});
  auto& e = trail.Add<ParticleEmitter>();
  // At 36 a second and a life of at most 0.45 s, about 16 particles are alive at once, well below
  // the limit of 60.
  e.rateOverTime = 36;
  e.startLifetime = MinMax(0.25f, 0.45f);
  e.startSpeed = MinMax(1.2f, 2.2f);
  e.startSize = MinMax(0.1f, 0.22f);
  e.startColor = kFlame;
  e.startColorB = Color::Hex(0xFF6B3D);
  e.randomColor = true;
  e.angle = 14;
  e.radius = 0.08f;
  // In world space the trail stays behind when the ship moves sideways and bends with its path.
  e.space = SimulationSpace::World;
  e.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  e.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.2f);
  e.additive = true;
  e.sortingOrder = 47;
  e.maxParticles = 60;
  player.Trail = &e;
  return player;
}

// ---- Sky --------------------------------------------------------------------------------------------------

SIStarField& StarLayer(Scene& scene, Object& sky, const char* name, int count, float size, float alpha,
                       float z, std::uint64_t seed) {
  Object& layer = scene.Create(name, &sky);
  auto& field = layer.Add<SIStarField>();
  // The area is larger than the view, 22.6 by 14.6 against 18.6 by 8.6, so a star jumps from one
  // side to the other outside the picture. A wider minimum view needs a wider span, which this sum
  // takes care of.
  field.span = {kMinViewHalfWidth * 2 + 4, kViewHalfHeight * 2 + 6};
  // A fixed seed gives the same sky on each build. The draws are made in sequence, so adding one
  // inside the loop moves the stars that follow.
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const float s = size * random.Range(0.6f, 1.4f);
    const Color c = random.Chance(0.25f) ? Color::Hex(0xFFE3B0, alpha) : Color(0.82f, 0.9f, 1, alpha);
    Shape(layer, "Star",
          {random.Range(-field.span.x / 2, field.span.x / 2),
           random.Range(-field.span.y / 2, field.span.y / 2), z},
          {s, s}, c, -90, s * 0.5f);
  }
  return field;
}

SIBGScrollController& BuildSky(Scene& scene) {
  Object& sky = scene.Create("Sky");
  auto& scroll = sky.Add<SIBGScrollController>();
  // Far back: a soft violet and teal nebula and a ringed gas giant; the moon's rim glows at the bottom.
  Random clouds(1401);
  const struct {
    Vec2 at;
    Color tint;
    float spread;
  } nebulae[] = {{{-5.5f, 2.0f}, Color::Hex(0x8A3FD1), 3.4f},
                 {{4.5f, 1.2f}, Color::Hex(0x1FA3A8), 2.8f},
                 {{0.5f, 3.6f}, Color::Hex(0xD14F9B), 2.2f}};
  // Each cloud is twelve large discs at an alpha of 0.045. One is barely visible, but where
  // several overlap the colour builds up into a soft patch without an edge.
  for (const auto& n : nebulae)
    for (int i = 0; i < 12; ++i) {
      // For the widest cloud, with a spread of 3.4, the radius falls between 1.19 and 3.4.
      const float r = n.spread * clouds.Range(0.35f, 1.0f);
      const Vec2 off{clouds.Range(-1.0f, 1.0f) * n.spread, clouds.Range(-0.5f, 0.5f) * n.spread};
      Shape(sky, "Nebula", {n.at.x + off.x, n.at.y + off.y, 9}, {r * 2, r * 1.6f}, n.tint.WithAlpha(0.045f),
            -100, r);
    }
  Object& giant = scene.Create("GasGiant", &sky);
  giant.GetTransform().SetLocalPosition({7.3f, 1.3f, 8.5f});
  Shape(giant, "Atmosphere", {0, 0, 0.01f}, {2.7f, 2.7f}, Color::Hex(0x7FD6FF, 0.16f), -96, 1.35f);
  Shape(giant, "Globe", {0, 0, 0}, {2.2f, 2.2f}, Color::Hex(0x3A7BD5), -95, 1.1f);
  Shape(giant, "Band", {0, 0.35f, -0.01f}, {2.1f, 0.26f}, Color::Hex(0x6FB4FF, 0.7f), -94, 0.13f);
  Shape(giant, "Band", {0, -0.2f, -0.01f}, {2.16f, 0.18f}, Color::Hex(0x2B5BA8, 0.8f), -94, 0.09f);
  Shape(giant, "Night", {0.42f, -0.38f, -0.02f}, {1.8f, 1.8f}, Color::Hex(0x0B1030, 0.5f), -93, 0.9f);
  // The ring passes behind the globe and, in its lower half, in front of it.
  Object& ringBack =
      Shape(giant, "RingBack", {0, 0, 0.02f}, {3.9f, 0.5f}, Color::Hex(0xCFE8FF, 0.35f), -97, 0.25f);
  ringBack.GetTransform().SetLocalEuler({0, 0, 14});
  Object& ringFront =
      Shape(giant, "RingFront", {0, 0, -0.03f}, {3.9f, 0.5f}, Color::Hex(0xCFE8FF, 0.55f), -92, 0.25f);
  ringFront.GetTransform().SetLocalEuler({0, 0, 14});
  auto* front = ringFront.Get<SpriteRenderer>();
  // Just half of the front ring's height is drawn, which lets the globe cover the other half.
  front->fillVertically = true;
  front->fillAmount = 0.5f;
  scroll.StarFiled1 = &StarLayer(scene, sky, "StarFiled1", 70, 0.06f, 0.6f, 8, 77);
  scroll.StarFiled2 = &StarLayer(scene, sky, "StarFiled2", 30, 0.12f, 0.95f, 7, 78);
  // The star fields drift sideways: a whole repeat in about a minute and a half for the near one.
  scroll.moveX = 0.012f;
  // The vertical drift is slower: 1 / 0.004 gives 250 s for a whole repeat of the first layer.
  scroll.moveY = 0.004f;
  // The horizon: the curve of the moon the outposts stand on, lit along its rim.
  Object& moon = scene.Create("Horizon", &sky);
  // The centre lies far below the view, at -17.7. The ground is 27 high and so peaks at -4.2, just
  // above the lower view edge of -4.3, and the rim, half a unit higher, peaks at -3.7.
  moon.GetTransform().SetLocalPosition({0, -4.3f - 13.4f, 6});
  Shape(moon, "Rim", {0, 0, 0.01f}, {40, 28}, Color::Hex(0x7C5CFF, 0.22f), -80, 14);
  Shape(moon, "Ground", {0, 0, 0}, {38.6f, 27}, Color::Hex(0x1A1240), -79, 13.5f);
  Random rocks(1402);
  for (int i = 0; i < 9; ++i) {
    // Craters stand 2.1 apart and shift by at most 0.4, so two centres stay at least 1.3 apart.
    // The widest is 0.88 across, so they do not overlap.
    const float x = -8.5f + static_cast<float>(i) * 2.1f + rocks.Range(-0.4f, 0.4f);
    const float r = rocks.Range(0.15f, 0.4f);
    Shape(moon, "Crater", {x, 13.0f + rocks.Range(-0.05f, 0.1f), -0.01f}, {r * 2.2f, r}, Color::Hex(0x120C30),
          -78, r * 0.5f);
  }
  Object& top = scene.Create("TopPosition", &sky);
  // Above the usual view, which ends at 4.3, so a shooting star starts out of sight.
  top.GetTransform().SetLocalPosition({0, 6.5f, 0});
  Object& bottom = scene.Create("BottomPosition", &sky);
  // Shooting stars aim 5 to 15 below this, so each one leaves the view before it stops.
  bottom.GetTransform().SetLocalPosition({0, -0.5f, 0});
  scroll.TopPosition = &top;
  scroll.BottomPosition = &bottom;
  Object& star = scene.Create("ShootingStar", &sky);
  Shape(star, "Head", {0, 0, 7}, {0.14f, 0.14f}, Color(1, 1, 1, 0.95f), -85, 0.07f);
  Object& tail =
      Shape(star, "Tail", {0.55f, 0.45f, 7}, {0.05f, 1.4f}, Color(0.8f, 0.9f, 1, 0.45f), -86, 0.025f);
  tail.GetTransform().SetLocalEuler({0, 0, 50});
  // The longest path, 20 across and 22 down, is about 29.7 units and takes 2.7 s at this speed.
  // The scroll controller shows the star for at least 5 s, so it reaches its target before it is
  // hidden.
  star.Add<SIShootingStar>().Speed = 11;
  star.SetActive(false);
  scroll.ShootingStar = &star;
  return scroll;
}

// Makes an unseen trigger with a tag by which others can tell what they touched. The position is
// the centre and the size is the full extent.
Object& Border(Scene& scene, const char* name, const char* tag, Vec3 at, Vec2 size, int layer) {
  Object& o = scene.Create(name);
  o.SetTag(tag);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(at);
  Trigger(o, size);
  return o;
}

/// Keeps at least the game's width in view on any screen: a narrower one sees more height instead.
class SIViewFit : public Component {
 public:
  // At once, so that the ship's bounds are taken from the fitted view, and again as the window turns.
  void Awake() override { LateUpdate(); }
  void LateUpdate() override {
    auto* camera = GetObject().Get<Camera>();
    const Vec2 size = GetEngine().Input().screenSize;
    // A size of zero would make the division below meaningless, so the camera keeps its last
    // setting until the screen reports a real one.
    if (!camera || size.x <= 0 || size.y <= 0) return;
    // The longer side counts as the width whichever way the screen reports itself, since the game
    // is played in landscape.
    const float aspect = std::max(size.x, size.y) / std::min(size.x, size.y);
    // At 844 x 390 the aspect is 2.164 and 9.3 / 2.164 = 4.297, so the minimum of 4.3 holds. At
    // 1024 x 768 it is 1.333 and the half height grows to about 6.98, which keeps 9.3 to each
    // side.
    camera->orthographicSize = std::max(kViewHalfHeight, kMinViewHalfWidth / aspect);
  }
};

}  // namespace

// The order is the order of play: Init starts with the first layout, and LevelCompleted goes
// through the rest and then picks at random. A layout added at the end therefore comes after the
// others, and the list must not be empty.
std::vector<SILevelData> InvaderLayouts() {
  using T = SiEnemyType;
  using P = SiPowerUp;
  const std::vector<P> all{P::None, P::RapidFire, P::DualFire, P::Shield};
  // Designated initialisers have to follow the order in which the struct declares its members, so
  // fields cannot be rearranged here alone.
  return {
      // 1: a gentle first wave of jellies and beetles.
      {.RawListInWave = {{T::SIEnemyType1, 8, 1.5f, 1},
                         {T::SIEnemyType1, 8, 1.5f, 1},
                         {T::SIEnemyType2, 6, 1.7f, 1}},
       .PowerUps = all,
       .PowerUpIntervel = 11,
       .PowerUpSpeed = 2.2f,
       .HeightBetweenRaw = 0.72f,
       .EnemySpeedIncrementRate = 0.04f,
       .EnemyAdvanceRate = 0.38f,
       .MovementSpeed = 1.4f,
       .NumberOfBunker = 4},
      // 2: the cyclopes join, behind a row of beetles.
      {.RawListInWave = {{T::SIEnemyType1, 9, 1.4f, 0.95f},
                         {T::SIEnemyType2, 7, 1.6f, 1},
                         {T::SIEnemyType3, 5, 2.0f, 1}},
       .PowerUps = all,
       .PowerUpIntervel = 12,
       .PowerUpSpeed = 2.4f,
       .HeightBetweenRaw = 0.72f,
       .EnemySpeedIncrementRate = 0.045f,
       .EnemyAdvanceRate = 0.4f,
       .MovementSpeed = 1.5f,
       .NumberOfBunker = 3},
      // 3: a gap row, and the first brutes at the back.
      {.RawListInWave = {{T::SIEnemyType2, 8, 1.5f, 1},
                         {T::SIEnemyType1, 0, 1, 1},
                         {T::SIEnemyType3, 6, 1.8f, 1},
                         {T::SIEnemyType4, 3, 3.0f, 1.05f}},
       .PowerUps = {P::None, P::Shield, P::RapidFire},
       .PowerUpIntervel = 12,
       .PowerUpSpeed = 2.4f,
       .HeightBetweenRaw = 0.72f,
       .EnemySpeedIncrementRate = 0.05f,
       .EnemyAdvanceRate = 0.42f,
       .MovementSpeed = 1.55f,
       .NumberOfBunker = 4},
      // 4: a full swarm of four rows.
      {.RawListInWave = {{T::SIEnemyType1, 10, 1.3f, 0.9f},
                         {T::SIEnemyType1, 10, 1.3f, 0.9f},
                         {T::SIEnemyType2, 8, 1.45f, 0.95f},
                         {T::SIEnemyType3, 6, 1.8f, 1}},
       .PowerUps = all,
       .PowerUpIntervel = 13,
       .PowerUpSpeed = 2.6f,
       .HeightBetweenRaw = 0.7f,
       .EnemySpeedIncrementRate = 0.035f,
       .EnemyAdvanceRate = 0.4f,
       .MovementSpeed = 1.6f,
       .NumberOfBunker = 4},
      // 5: the brute squadron, quick to come down, with only two outposts left.
      {.RawListInWave = {{T::SIEnemyType3, 7, 1.6f, 1},
                         {T::SIEnemyType4, 5, 2.2f, 1.05f},
                         {T::SIEnemyType4, 3, 2.8f, 1.1f}},
       .PowerUps = {P::None, P::DualFire, P::RapidFire, P::Shield},
       .PowerUpIntervel = 10,
       .PowerUpSpeed = 2.8f,
       .HeightBetweenRaw = 0.8f,
       .EnemySpeedIncrementRate = 0.07f,
       .EnemyAdvanceRate = 0.5f,
       .MovementSpeed = 1.7f,
       .NumberOfBunker = 2},
  };
}

// Builds the fixed scene from the outside in: contact rules, camera, sky, borders, ship, shared
// effects, formation and HUD, and last the controllers that point to them. Invaders, bullets,
// bunkers and capsules are not created here; the formation gets names and starting points for
// them.
void BuildInvadersScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Physics& physics = Physics::Of(engine);
  physics.SetGravity2D({0, 0});
  physics.IgnoreLayerCollision(kLayerInvader, kLayerEnemyBullet);
  // Bullets of the same side pass through each other. The pair of an enemy bullet and a player's
  // bullet is not switched off, so those two can still meet.
  physics.IgnoreLayerCollision(kLayerEnemyBullet, kLayerEnemyBullet);
  physics.IgnoreLayerCollision(kLayerPlayerBullet, kLayerPlayerBullet);
  // Both kinds of bullet pass the bottom line and the side walls, but not the top and bottom
  // borders, which stay in contact with them.
  for (int bullets : {kLayerEnemyBullet, kLayerPlayerBullet}) {
    physics.IgnoreLayerCollision(kLayerLine, bullets);
    physics.IgnoreLayerCollision(kLayerWall, bullets);
  }
  physics.IgnoreLayerCollision(kLayerInvader, kLayerInvader);
  // The line is 40 wide at the ship's own height, so it lies across the ship and both walls all
  // the time. Without these rules it would report contacts that mean nothing.
  for (int quiet : {kLayerDefault, kLayerWall, kLayerBorder}) physics.IgnoreLayerCollision(kLayerLine, quiet);
  // The side walls are 14 high and the borders 40 wide, so they cross at the corners.
  physics.IgnoreLayerCollision(kLayerBorder, kLayerWall);

  Object& cameraObject = BuildFlatView(scene, kViewHalfHeight, kSky);
  // Added before the ship is built, since the ship's aiming bounds depend on the width in view.
  cameraObject.Add<SIViewFit>();
  cameraObject.Add<CameraShake>();
  if (auto* sun = scene.Find("Sun")) sun->Get<Light>()->ambient = 1;
  auto& sky = BuildSky(scene);

  Border(scene, "RightSideWall", si_tags::kRightWall, {kWallX + 0.3f, 0, 0}, {0.6f, 14}, kLayerWall);
  Border(scene, "LeftSideWall", si_tags::kLeftWall, {-kWallX - 0.3f, 0, 0}, {0.6f, 14}, kLayerWall);
  // Stands where a capsule's drift ends, mirrored from its starting point. At a speed of 2.2 the
  // trip takes a little over nine seconds.
  Border(scene, "PowerUpLeftObstacle", si_tags::kPowerUpLeftObstacle,
         {-kPowerUpGenPoint.x, kPowerUpGenPoint.y, 0}, {0.6f, 2}, kLayerWall);
  // The top and bottom borders lie at 5.5 up and down, beyond the 4.3 of the usual view, so
  // bullets leave the picture before they touch one.
  Border(scene, "TopBorder", "Untagged", {0, kViewHalfHeight + 1.2f, 0}, {40, 0.6f}, kLayerBorder);
  Border(scene, "BottomBorder", "Untagged", {0, -kViewHalfHeight - 1.2f, 0}, {40, 0.6f}, kLayerBorder);
  // The trigger's upper edge is at -3.3. An invader at scale 1 reaches 0.38 below its centre, so
  // it touches the line when its centre comes down to about -2.92.
  Object& bottomLine = Border(scene, "ButtomEndCollider", "Untagged", {0, kShipY, 0}, {40, 0.3f}, kLayerLine);
  // The line the invaders must not cross, drawn faintly across the field; it lights up when crossed.
  Object& line = Shape(bottomLine, "Line", {0, -0.42f, 1}, {kMinViewHalfWidth * 2 + 2, 0.04f},
                       Color::Hex(0xFF5D5D, 0.35f), -60);

  auto& player = BuildShip(scene);

  // Each kind's sparks and smoke, shared by all its invaders.
  for (const InvaderLook& k : kInvaders) {
    // The count of 0 makes these emitters wait for an explicit Emit. They must exist under exactly
    // these names before the first invader is made, because BuildInvader finds them by name.
    Sparks(scene.Create(std::string(k.name) + "Hit"), k.accent, k.body, 0, 3, 0.16f, 0.35f, 60).maxParticles =
        120;
    Sparks(scene.Create(std::string(k.name) + "Smoke"), k.body, Color::Hex(0xFFF4C2), 0, 4.5f, 0.3f, 0.8f, 61)
        .maxParticles = 200;
  }

  Object& formationObject = scene.Create("SIObstacleController");
  auto& formation = formationObject.Add<SIObstacleController>();
  for (int i = 0; i < 4; ++i) {
    // Links a kind to the name of its template. The names come from the same tables that
    // RegisterInvadersGame uses, so the lookup and the registration cannot drift apart.
    formation.EnemyControllers.emplace_back(kInvaders[i].type, kInvaders[i].name);
    formation.EnemyBullets.emplace_back(kInvaders[i].type, kEnemyBulletNames[i]);
  }
  Object& gen = scene.Create("EnemyGenPoint");
  gen.GetTransform().SetPosition(kEnemyGenPoint);
  formation.EnemyGenPoint = &gen;
  Object& powerUpGen = scene.Create("powerUpGenPoint");
  powerUpGen.GetTransform().SetPosition(kPowerUpGenPoint);
  formation.powerUpGenPoint = &powerUpGen;

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<GameHUDController, FillTwistGauge>(
      scene, "SIHud", "SIGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  // Put under the same parent as the main HUD, so that both belong to one interface tree.
  auto& extras = scene.Create("SIAdditionalHUD", hud.GetObject().Parent()).Add<SIAdditionalHUD>();
  auto& game = runObject.Add<SIGameController>();
  // SIGameController::Init uses the ship, the formation, both HUDs, the sky and the run without
  // checking for null, so these pointers have to be set before the scene reports ready.
  game.PlayerController = &player;
  game.ObstacleController = &formation;
  game.HUDController = &hud;
  game.TwistIndicatorController = &gauge;
  game.AdditionalHUD = &extras;
  game.BGScrollController = &sky;
  game.ButtomEndCollider = &bottomLine;
  game.LevelDatas = InvaderLayouts();
  game.BottomLine = line.Get<SpriteRenderer>();
  auto wave = [&scene](const char* name, Color tint, float to) -> SIShockwave& {
    Object& o = scene.Create(name);
    auto& w = o.Add<SIShockwave>();
    // The ring is one unit across, so the scale that SIShockwave sets is its size in the world:
    // the crash wave ends 4.5 wide and the return wave 2.6.
    w.ring = &Shape(o, "Ring", {0, 0, -0.5f}, {1, 1}, tint, 63, 0.5f);
    w.to = to;
    w.seconds = 0.55f;
    // Hidden until Burst moves it to the ship and switches it on.
    o.SetActive(false);
    return w;
  };
  game.CrashWave = &wave("CrashWave", Color::Hex(0xFFB347), 4.5f);
  game.ReturnWave = &wave("ReturnWave", Color::Hex(0x7DF9FF), 2.6f);
  Object& debris = scene.Create("CrashDebris");
  // This emitter does nothing by itself: it neither streams nor plays at the start. ActivateTwist
  // moves it to the ship and emits 40 pieces, and in world space they fly on from there.
  auto& d = debris.Add<ParticleEmitter>();
  d.looping = false;
  d.playOnAwake = false;
  d.rateOverTime = 0;
  d.shape = EmitterShape::Circle;
  d.radius = 0.3f;
  d.startLifetime = MinMax(0.6f, 1.3f);
  d.startSpeed = MinMax(2, 7);
  d.startSize = MinMax(0.12f, 0.32f);
  d.startColor = kHull;
  d.startColorB = kTeal;
  d.randomColor = true;
  d.angularVelocity = MinMax(-360, 360);
  d.gravityModifier = 0.35f;
  d.drag = 1;
  d.space = SimulationSpace::World;
  d.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  d.sortingOrder = 62;
  d.maxParticles = 60;
  game.CrashDebris = &d;
  game.Run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  // The scene's root gets the finished game controller; its OnSceneReady is what calls Init and
  // starts the round.
  scene.Create("SpaceInvaderScene").Add<SIGameSceneController>().GameController = &game;
}

void RegisterInvadersGame(Engine& engine, GameRegistry& registry) {
  // Templates live in the engine, so a second registration must not add them again. The first
  // invader's name stands for the whole set, which is registered together. The entry below is
  // added on each call.
  if (!engine.HasTemplate(kInvaderObjects, kInvaders[0].name)) {
    for (int i = 0; i < 4; ++i) {
      // The lambdas capture their own copy of the row, because they run later, when the loop and
      // its variables are gone.
      const InvaderLook k = kInvaders[i];
      engine.RegisterTemplate(kInvaderObjects, k.name, [k](Object& o) { BuildInvader(o, k); });
      engine.RegisterTemplate(kInvaderObjects, kEnemyBulletNames[i], [k](Object& o) {
        BuildBullet(o, FireType::EnemyFire, k.bulletSpeed, k.bullet, {0.14f, 0.3f});
      });
    }
    engine.RegisterTemplate(kInvaderObjects, "SIPlayerBullet", [](Object& o) {
      // The speed of 13 also appears as kPlayerBulletSpeed in the automatic player, which leads
      // its targets by it. If one changes without the other, its shots miss.
      BuildBullet(o, FireType::PlayerFire, 13, kLaser, {0.1f, 0.38f});
    });
    engine.RegisterTemplate(kInvaderObjects, "SIBunker", BuildBunker);
    engine.RegisterTemplate(kInvaderObjects, "SIPowerUp", BuildPowerUp);
  }
  GameEntry entry;
  entry.id = 14;
  entry.enumName = "SpaceInvader";
  entry.title = "CORVANE INVADERS";
  entry.scene = "SpaceInvaderScene";
  // Matches the landscape orientation that SIGameSceneController sets when the scene is ready.
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildInvadersScene;
  entry.instructions =
      "Tilt the board left and right to move the ship; it fires by itself.\nTip it forward to fire faster, "
      "and "
      "shoot the capsules for a shield, twin guns or rapid fire.\nWhen the ship goes down, twist left and "
      "right "
      "to bring it back.";
  // A factory instead of a shared object: each call gives a new automatic player with its own
  // frame count.
  entry.player = [] { return std::make_unique<InvadersPlayer>(); };
  // The entry is moved into the registry and must not be read after this.
  registry.Add(std::move(entry));
}

}  // namespace corvane
