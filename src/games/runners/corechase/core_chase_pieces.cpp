/*
 * Gives the objects of a chase piece the parts that make them count in play: a tag, a trigger for
 * the ball to meet and, for whatever scores, a collectable with its type and points. The gate and
 * smashable builders also return a ChasePaint, still without meshes, for the caller to fill with
 * the ones it draws. A smash effect is built here from two particle bursts that share one setup.
 */
#include "games/runners/corechase/core_chase_pieces.h"

#include "engine/physics/colliders.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane::chase_pieces {
namespace {

using parts::TriggerBox;

ColorChaseCollectable& Pays(Object& o, ColorChaseCollectableType type, int points) {
  auto& c = o.Add<ColorChaseCollectable>();
  c.collectable = type;
  c.Points = points;
  return c;
}

}  // namespace

// The arc is the radius times the angle in radians, and the sign of `degrees` is dropped because a
// bend either way is equally long. Radius 170, -28 degrees and 60 after give about 83.1 + 60 =
// 143.1.
float TurnLength(float radius, float degrees, float after) {
  return radius * std::fabs(glm::radians(degrees)) + after;
}

ChasePaint& Gate(Object& gate, float halfWidth, CoreChaseColorController& colours) {
  gate.SetTag(chase_tags::kGate);
  gate.Add<BarricadeController>();
  auto& paint = gate.Add<ChasePaint>();
  TriggerBox(gate, {2 * halfWidth, 3.5f, 0.8f}, {0, 1.75f, 0});
  // `colours` holds a single gate handle, so a second gate built on the same piece would take the
  // place of the first.
  colours.IsColorChange = true;
  colours.ColorBlock = gate.GetHandle();
  return paint;
}

ChasePaint& Smashable(Object& o, const char* tag, ColorChaseCollectableType type, int points, Vec3 size,
                      Vec3 centre) {
  o.SetTag(tag);
  o.Add<ColorChaseBlockController>();
  Pays(o, type, points);
  TriggerBox(o, size, centre);
  return o.Add<ChasePaint>();
}

void Coin(Object& coin) {
  coin.SetTag(chase_tags::kPickup);
  Pays(coin, ColorChaseCollectableType::Coin, 5);
  auto& sphere = coin.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 0.6f;
}

void Arch(Object& arch, float halfWidth) {
  arch.SetTag(chase_tags::kPickup);
  Pays(arch, ColorChaseCollectableType::Arch, 20);
  TriggerBox(arch, {2 * halfWidth, 3, 0.8f}, {0, 1.5f, 0});
}

void Explosion(Object& root, const SmashLook& look) {
  auto& explosion = root.Add<ColorChaseExplosionController>();
  // The kit's one-shot burst, longer-lived, with room for more and less drag.
  auto burst = [&](const SmashBurst& b) -> ParticleEmitter& {
    auto& e = parts::OneShot(root, b.name, Vec3{0}, b.count, b.speed, b.size, Color{}, b.gravity, false);
    e.startLifetime = b.life;
    e.duration = 0.5f;
    e.drag = look.drag;
    e.radius = look.radius;
    e.maxParticles = 64;
    return e;
  };
  auto& chunks = burst(look.chunks);
  chunks.mesh = "cube";
  chunks.angularVelocity = {-look.spin, look.spin};
  auto& glow = burst(look.glow);
  glow.additive = true;
  // The chunks are handed over as the main system and only the glow goes in the list, so neither
  // burst is listed twice.
  explosion.MainParticleSystem = chunks.GetHandle<ParticleEmitter>();
  explosion.ParticleSystems = {glow.GetHandle<ParticleEmitter>()};
}

}  // namespace corvane::chase_pieces
