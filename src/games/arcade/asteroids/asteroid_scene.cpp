/*
 * Builds the game's objects in code and registers them. RegisterAsteroidGame files the
 * environment, the bullet and three rocks as templates under one asset folder, and hands
 * BuildAsteroidScene to the registry as the scene's builder. That function lays out the lasting
 * frame: camera, HUD, run controller, twist gauge, loading cover and scene controller. The ship,
 * spawner, level timer and sky belong to the environment template, built apart from the scene.
 * Builders link components through plain pointers as they go, so an object must exist before
 * another can point to it.
 */
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/arcade/asteroids/asteroid_game.h"
#include "games/arcade/asteroids/asteroid_gauge.h"
#include "games/arcade/asteroids/asteroid_look.h"
#include "games/arcade/asteroids/asteroid_panel.h"
#include "games/arcade/asteroids/asteroid_player.h"
#include "minigame/hud.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

using namespace ca_look;

constexpr float kViewHalfHeight = 4.6f;  // about 10 wide each way at 844 x 390: inside the spawn ring
constexpr float kRockRadius = 3.2f;      // at scale 1; rocks are drawn at 0.05 to 0.5 of it
// kRocks below must keep this order and length: RegisterAsteroidGame uses one index for both the
// name and the look, and its loop count of 3 is written out by hand. A fourth rock needs an entry
// in each array and a higher count.
constexpr const char* kRockNames[] = {"CAAsteroidStone", "CAAsteroidIce", "CAAsteroidIron"};

struct RockLook {
  Color body, shade, light, crater;
};
constexpr RockLook kRocks[] = {
    {Color::Hex(0x8A7B6C), Color::Hex(0x5E5247), Color::Hex(0xB5A693), Color::Hex(0x4A4038)},
    {Color::Hex(0x7FA8C9), Color::Hex(0x50769A), Color::Hex(0xC9E6FA), Color::Hex(0x3D5E7E)},
    {Color::Hex(0xA4553F), Color::Hex(0x6E3428), Color::Hex(0xD9876A), Color::Hex(0x52251C)},
};

void BuildRock(Object& rock, int kind) {
  const RockLook& look = kRocks[kind];
  rock.SetTag(ca_tags::kAsteroid);
  auto& body = rock.Add<Rigidbody2D>();
  // With gravity and both drags at zero, nothing slows a rock between contacts: it keeps the speed
  // and spin it was given.
  body.SetGravityScale(0);
  body.SetDrag(0);
  body.SetAngularDrag(0);
  // The factor 0.92 puts the collider at 2.944, just inside the drawn body of 3.2, while the bumps
  // reach further out: the first one of kind 0 ends about 1.23 radii from the middle. A shot can
  // graze a bump and pass.
  rock.Add<CircleCollider2D>().radius = kRockRadius * 0.92f;
  auto& asteroid = rock.Add<CAAsteroid>();
  asteroid.size = 0.3f;
  // A lumpy outline: a main body with bumps round it, a lit side, a shaded side and craters.
  const float r = kRockRadius;
  // The number after the colour is the drawing order; higher covers lower. The sky takes -100 to
  // -85, rocks 18 to 23, shots 30 and 31, the ship 35 to 44, blasts 50, the gauge 59 to 66, the
  // level banner 90 and the loading cover 200 and 201. New art must fit between its neighbours.
  Shape(rock, "Glow", {0, 0, 0.05f}, {r * 2.5f, r * 2.5f}, look.light.WithAlpha(0.12f), 18, r * 1.25f);
  Shape(rock, "Body", {0, 0, 0}, {r * 2, r * 2}, look.body, 20, r);
  const float bumps[][3] = {{0.75f, 0.2f, 0.45f},
                            {-0.7f, 0.35f, 0.5f},
                            {0.1f, -0.8f, 0.42f},
                            {-0.45f, -0.6f, 0.38f},
                            {0.5f, 0.65f, 0.35f}};
  for (int i = 0; i < 5; ++i) {
    // Positions stay fixed while the sizes shift round by kind, so the three rocks get different
    // outlines from one table. For kind 1 the first bump takes the second size, and k is 0.5 * 3.2
    // = 1.6; the last bump wraps round to 0.45.
    const float k = bumps[(i + kind) % 5][2] * r;
    Shape(rock, "Bump", {bumps[i][0] * r, bumps[i][1] * r, 0.01f}, {k * 2, k * 2}, look.body, 19, k);
  }
  Shape(rock, "Shade", {r * 0.22f, -r * 0.25f, -0.01f}, {r * 1.6f, r * 1.5f}, look.shade.WithAlpha(0.55f), 21,
        r * 0.75f);
  Shape(rock, "Light", {-r * 0.3f, r * 0.32f, -0.02f}, {r * 0.9f, r * 0.8f}, look.light.WithAlpha(0.5f), 22,
        r * 0.4f);
  const float craters[][3] = {{-0.25f, -0.2f, 0.28f}, {0.35f, 0.3f, 0.2f}, {0.2f, -0.45f, 0.15f}};
  for (const auto& c : craters) {
    Shape(rock, "Crater", {c[0] * r, c[1] * r, -0.03f}, {c[2] * r * 2, c[2] * r * 2}, look.crater, 23,
          c[2] * r);
    Shape(rock, "CraterRim", {c[0] * r - c[2] * r * 0.2f, c[1] * r + c[2] * r * 0.2f, -0.025f},
          {c[2] * r * 2.2f, c[2] * r * 2.2f}, look.light.WithAlpha(0.35f), 22, c[2] * r * 1.1f);
  }
}

void BuildBullet(Object& bullet) {
  bullet.SetTag(ca_tags::kBullet);
  auto& body = bullet.Add<Rigidbody2D>();
  body.SetMass(1);
  body.SetGravityScale(0);
  body.SetDrag(0);
  // A circle touches the same way however the bullet is turned. The bright core is 0.46 long and
  // the circle 0.24 across, so the last 0.11 at each end is drawn but hits nothing.
  bullet.Add<CircleCollider2D>().radius = 0.12f;
  bullet.Add<CABullet>();
  // Drawn along its x axis: the bullet is turned 90 degrees from the ship's nose.
  Shape(bullet, "Glow", {0, 0, 0.01f}, {0.7f, 0.3f}, kLaser.WithAlpha(0.35f), 30, 0.15f);
  Shape(bullet, "Core", {0, 0, 0}, {0.46f, 0.13f}, Color::Hex(0xEFFFF5), 31, 0.065f);
}

ParticleEmitter& Glow(Object& parent, const char* name, Vec3 at, Color a, Color b, float size) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEuler({90, 0, 0});  // emits down the ship's tail
  auto& e = o.Add<ParticleEmitter>();
  e.looping = true;
  e.rateOverTime = 40;
  e.startLifetime = MinMax(0.4f);
  e.startSpeed = MinMax(1.2f, 2.2f);
  e.startSize = MinMax(size * 0.6f, size);
  e.startColor = a;
  e.startColorB = b;
  e.randomColor = true;
  e.angle = 12;
  e.radius = 0.05f;
  // World space leaves particles where they were emitted, so a moving ship draws a trail instead
  // of carrying its flame rigidly. At 40 a second and 0.4 s of life about 16 are alive at once,
  // drifting 0.48 to 0.88 units.
  e.space = SimulationSpace::World;
  e.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  e.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.2f);
  e.additive = true;
  e.sortingOrder = 38;
  return e;
}

Object& BuildShip(Object& environment) {
  Scene& scene = environment.GetScene();
  Object& ship = scene.Create("Ship", &environment);
  auto& body = ship.Add<Rigidbody2D>();
  // A kinematic body is moved by code and not by forces, so a rock that strikes the ship cannot
  // push it off course.
  body.SetType(BodyType::Kinematic);
  body.SetGravityScale(0);
  ship.Add<BoxCollider2D>().size = {0.9f, 1.1f};
  auto& player = ship.Add<CAPlayerController>();
  ship.GetTransform().SetLocalScale({1.25f, 1.25f, 1});
  // A small white dart with red wings and a blue canopy, nose up.
  Object& art = scene.Create("Art", &ship);
  Shape(art, "Halo", {0, -0.1f, 0.05f}, {1.9f, 1.9f}, kCanopy.WithAlpha(0.08f), 35, 0.95f);
  for (float side : {-1.0f, 1.0f}) {
    Object& wing = Shape(art, "Wing", {side * 0.38f, -0.2f, 0}, {0.32f, 0.8f}, kWing, 39, 0.12f);
    wing.GetTransform().SetLocalEuler({0, 0, side * -28});
    Shape(art, "WingTip", {side * 0.58f, -0.42f, -0.01f}, {0.14f, 0.3f}, Color::Hex(0xFFD3D4), 40, 0.07f);
  }
  Shape(art, "Hull", {0, 0, 0}, {0.42f, 1.25f}, kHull, 41, 0.2f);
  Shape(art, "Keel", {0.08f, -0.05f, -0.005f}, {0.16f, 1.05f}, kHullShade, 42, 0.08f);
  Object& nose = Shape(art, "Nose", {0, 0.55f, -0.01f}, {0.3f, 0.3f}, kHull, 41, 0.04f);
  nose.GetTransform().SetLocalEuler({0, 0, 45});
  Shape(art, "Canopy", {0, 0.15f, -0.02f}, {0.22f, 0.4f}, kCanopy, 43, 0.11f);
  Shape(art, "Glint", {-0.04f, 0.24f, -0.03f}, {0.06f, 0.14f}, Color(1, 1, 1, 0.8f), 44, 0.03f);
  Shape(art, "Nozzle", {0, -0.66f, -0.01f}, {0.3f, 0.14f}, Color::Hex(0x4A5568), 40, 0.05f);
  Shape(art, "Flame", {0, -0.8f, 0.01f}, {0.2f, 0.34f}, kFlame.WithAlpha(0.85f), 38, 0.1f);
  Shape(art, "FlameCore", {0, -0.76f, 0.005f}, {0.1f, 0.2f}, Color::Hex(0xFFF3C4), 39, 0.05f);
  player.ThrustEmission = &Glow(ship, "Thrust", {0, -0.8f, 0.02f}, kFlame, Color::Hex(0xFF5A2A), 0.42f);
  player.LightEmission = &Glow(ship, "Light", {0, -0.7f, 0.03f}, kCanopy, Color::Hex(0xFFFFFF), 0.18f);
  Object& firePoint = scene.Create("BulletFirePoint", &ship);
  // The fire point must stay ahead of the ship's box. The box ends 0.55 up the nose and this point
  // lies at 0.95; at the ship's scale of 1.25 that leaves 0.5 between them, more than a shot's
  // radius of 0.12, so a shot made here starts clear of the ship.
  firePoint.GetTransform().SetLocalPosition({0, 0.95f, 0});
  player.BulletFirePoint = &firePoint;
  return ship;
}

ParticleEmitter& Explosion(Object& parent, int index) {
  Object& o = parent.GetScene().Create("Explosion" + std::to_string(index), &parent);
  auto& e = o.Add<ParticleEmitter>();
  e.playOnAwake = false;
  e.looping = false;
  e.duration = 1;
  e.rateOverTime = 0;
  // With the steady rate at zero the whole blast comes from two bursts: 60 sparks at once and 24
  // more after 0.06 s. A spark lives 0.95 s at most, so the last is gone by about 1.01 s.
  e.bursts = {Burst{0, 60, 1, 0.01f}, Burst{0.06f, 24, 1, 0.01f}};
  e.shape = EmitterShape::Circle;
  e.radius = 0.15f;
  e.startLifetime = MinMax(0.45f, 0.95f);
  e.startSpeed = MinMax(1.5f, 6.5f);
  e.startSize = MinMax(0.18f, 0.55f);
  e.startColor = Color::Hex(0xFFE08A);
  e.startColorB = index % 2 ? Color::Hex(0xFF6A3D) : Color::Hex(0xFF9F43);
  e.randomColor = true;
  e.drag = 1.8f;
  e.space = SimulationSpace::World;
  e.colorOverLifetime =
      Gradient({{0, Color(1, 1, 1, 1)}, {0.6f, Color(1, 0.6f, 0.4f, 0.8f)}, {1, Color(0.5f, 0.3f, 0.3f, 0)}});
  e.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.3f);
  e.additive = true;
  e.sortingOrder = 50;
  return e;
}

// Fixed seeds give the same sky on each build. Clouds, stars, land and rubble draw from separate
// generators, so changing one leaves the others alone; the two star layers share one, so a new
// FarStars count also moves the NearStars. Where random draws stand inside braces, C++ takes them
// left to right, which keeps their order fixed.
void BuildBackdrop(Object& environment) {
  Scene& scene = environment.GetScene();
  Object& sky = scene.Create("Backdrop", &environment);
  // Far back: two soft nebulae and a ringed planet; then two drifting star layers and a shooting star.
  // Nebulae: stacks of faint discs that read as soft clouds of gas.
  Random clouds(717);
  const struct {
    Vec2 at;
    Color tint;
    float spread;
  } nebulae[] = {{{-6.5f, 1.8f}, Color::Hex(0x7B3FB0), 3.2f},
                 {{6.5f, -2.2f}, Color::Hex(0x1F8FA8), 3.0f},
                 {{-1.5f, -3.6f}, Color::Hex(0xB04F8F), 2.0f}};
  for (const auto& n : nebulae)
    for (int i = 0; i < 14; ++i) {
      const float r = n.spread * clouds.Range(0.35f, 1.0f);
      const Vec2 off{clouds.Range(-1.0f, 1.0f) * n.spread, clouds.Range(-0.6f, 0.6f) * n.spread};
      Shape(sky, "Nebula", {n.at.x + off.x, n.at.y + off.y, 9}, {r * 2, r * 2}, n.tint.WithAlpha(0.04f), -100,
            r);
    }
  // The planet stands right of the middle, below the corner where the clock is read.
  Object& planet = scene.Create("Planet", &sky);
  planet.GetTransform().SetLocalPosition({7.2f, 0.2f, 8.5f});
  Shape(planet, "Atmosphere", {0, 0, 0.01f}, {2.9f, 2.9f}, Color::Hex(0xFFB86B, 0.18f), -96, 1.45f);
  Shape(planet, "Globe", {0, 0, 0}, {2.4f, 2.4f}, Color::Hex(0xE07B39), -95, 1.2f);
  Shape(planet, "Band", {0, 0.3f, -0.01f}, {2.3f, 0.35f}, Color::Hex(0xF2A65A, 0.8f), -94, 0.17f);
  Shape(planet, "Night", {0.45f, -0.4f, -0.02f}, {1.9f, 1.9f}, Color::Hex(0x3A1C10, 0.45f), -93, 0.95f);
  Object& ring =
      Shape(planet, "Ring", {0, 0, -0.03f}, {4.2f, 0.36f}, Color::Hex(0xFFE3B3, 0.55f), -92, 0.18f);
  ring.GetTransform().SetLocalEuler({0, 0, -18});
  Object& moon = scene.Create("Moon", &sky);
  moon.GetTransform().SetLocalPosition({3.4f, -3.5f, 8.4f});
  Shape(moon, "Disc", {0, 0, 0}, {0.7f, 0.7f}, Color::Hex(0x8F9BB0), -95, 0.35f);
  Shape(moon, "Lit", {-0.08f, 0.08f, -0.01f}, {0.5f, 0.5f}, Color::Hex(0xC8D2E2), -94, 0.25f);
  Shape(moon, "Crater", {0.1f, -0.08f, -0.02f}, {0.14f, 0.14f}, Color::Hex(0x7A8699), -93, 0.07f);
  Random random(4404);
  const struct {
    const char* name;
    int count;
    float size, alpha, speed, z;
  } layers[] = {{"FarStars", 70, 0.06f, 0.55f, 0.12f, 8}, {"NearStars", 34, 0.11f, 0.9f, 0.35f, 7}};
  for (const auto& layer : layers) {
    Object& stars = scene.Create(layer.name, &sky);
    auto& drift = stars.Add<CAStarDrift>();
    drift.speed = layer.speed;
    // halfWidth must match the star range of -11 to 11 below and stay beyond the view's edge at
    // about 10, so that a star wraps from one side to the other out of sight.
    drift.halfWidth = 11;
    for (int i = 0; i < layer.count; ++i) {
      const float s = layer.size * random.Range(0.6f, 1.3f);
      const Color c =
          random.Chance(0.2f) ? Color::Hex(0xFFE7B0, layer.alpha) : Color(0.85f, 0.92f, 1, layer.alpha);
      Shape(stars, "Star", {random.Range(-11.0f, 11.0f), random.Range(-5.0f, 5.0f), layer.z}, {s, s}, c, -90,
            s * 0.5f);
    }
  }
  // Low in the view, the edge of a blue world with its glowing air and its bands of cloud, turning slowly.
  Object& world = scene.Create("HomeWorld", &sky);
  // The centre lies far below the view, whose bottom edge is at -4.6. An ocean radius of 9.5
  // brings its top to -13.2 + 9.5 = -3.7, so about 0.9 of it shows, with the air reaching up to
  // -2.7.
  world.GetTransform().SetLocalPosition({-6.5f, -13.2f, 8.6f});
  Shape(world, "Air", {0, 0, 0.02f}, {21.0f, 21.0f}, Color::Hex(0x5FD3FF, 0.1f), -96, 10.5f);
  Shape(world, "Haze", {0, 0, 0.01f}, {19.6f, 19.6f}, Color::Hex(0x5FD3FF, 0.18f), -96, 9.8f);
  Shape(world, "Ocean", {0, 0, 0}, {19.0f, 19.0f}, Color::Hex(0x1E4E8C), -95, 9.5f);
  Object& weather = scene.Create("Weather", &world);
  weather.Add<CASpin>().degreesPerSecond = 1.5f;
  Random land(77);
  for (int i = 0; i < 12; ++i) {
    // Steps of 30 degrees with up to 20 added keep neighbouring patches at least 10 degrees apart,
    // and the turn of a + 90 below lays a patch's length along the rim. Only Weather carries the
    // spin, so the Night shade stays put while land and cloud pass under it.
    const float a = glm::radians(i * 30.0f + land.Range(0.0f, 20.0f));
    const float d = land.Range(8.2f, 9.0f);
    const Vec2 size{land.Range(2.0f, 4.0f), land.Range(0.5f, 0.9f)};
    Object& patch =
        Shape(weather, i % 3 == 0 ? "Land" : "Cloud", {std::cos(a) * d, std::sin(a) * d, -0.01f}, size,
              i % 3 == 0 ? Color::Hex(0x3FA36B, 0.8f) : Color(1, 1, 1, 0.35f), -94, size.y * 0.5f);
    patch.GetTransform().SetLocalEuler({0, 0, glm::degrees(a) + 90});
  }
  Shape(world, "Night", {3.2f, -2.6f, -0.02f}, {17.5f, 17.5f}, Color::Hex(0x050818, 0.5f), -93, 8.75f);

  // A far belt of rubble across the back, too small and too dim to mistake for the rocks that hurt.
  Object& belt = scene.Create("Belt", &sky);
  auto& beltDrift = belt.Add<CAStarDrift>();
  beltDrift.speed = 0.08f;
  beltDrift.halfWidth = 11;
  Random rubble(1919);
  for (int i = 0; i < 46; ++i) {
    const float x = rubble.Range(-11.0f, 11.0f);
    const float y = 2.6f - x * 0.22f + rubble.Range(-0.5f, 0.5f);
    // The longest bit is 0.16 * 1.4 = 0.224, shorter than the body of the smallest rock, which at
    // scale 0.05 is 0.05 * 6.4 = 0.32 across. The belt slopes from about 5.0 at the left end to
    // 0.2 at the right.
    const float k = rubble.Range(0.05f, 0.16f);
    Object& bit =
        Shape(belt, "Rubble", {x, y, 7.5f}, {k * 1.4f, k}, Color::Hex(0x8C7F96, 0.45f), -90, k * 0.45f);
    bit.GetTransform().SetLocalEuler({0, 0, rubble.Range(0.0f, 180.0f)});
  }

  // A station turns far off, its panels catching the light and its beacon blinking. The world and the
  // station share the far planet's and the moon's drawing orders, since none of them overlap: fewer batches.
  Object& station = scene.Create("Station", &sky);
  station.GetTransform().SetLocalPosition({-7.6f, 0.9f, 7.4f});
  station.GetTransform().SetLocalScale({0.7f, 0.7f, 1});
  Object& frame = scene.Create("Frame", &station);
  frame.Add<CASpin>().degreesPerSecond = 6;
  Shape(frame, "Spine", {0, 0, 0}, {2.4f, 0.12f}, Color::Hex(0x9AA8BD), -95, 0.04f);
  for (float side : {-1.0f, 1.0f}) {
    Shape(frame, "Panel", {side * 1.25f, 0, -0.01f}, {0.5f, 1.1f}, Color::Hex(0x2B59C3), -94, 0.04f);
    Shape(frame, "Cells", {side * 1.25f, 0, -0.02f}, {0.06f, 1.1f}, Color::Hex(0x8FB3FF, 0.7f), -93);
  }
  Shape(frame, "Ring", {0, 0, -0.01f}, {1.0f, 1.0f}, Color::Hex(0xC8D2E2), -94, 0.5f);
  Shape(frame, "Core", {0, 0, -0.02f}, {0.62f, 0.62f}, Color::Hex(0x4A5568), -93, 0.31f);
  Shape(frame, "Window", {0.1f, 0.1f, -0.03f}, {0.2f, 0.2f}, Color::Hex(0xFFE08A), -92, 0.1f);
  Object& beacon = Shape(frame, "Beacon", {0, 0.6f, -0.03f}, {0.12f, 0.12f}, kWing, -92, 0.06f);
  auto& blink = beacon.Add<Bob>();
  blink.amplitude = 0.04f, blink.speed = 6;

  Object& streak = scene.Create("ShootingStar", &sky);
  auto& line = streak.Add<LineRenderer>();
  line.width = 0.05f;
  line.color = Color(1, 1, 1, 0);
  line.sortingOrder = -85;
  streak.Add<CAShootingStar>();
}

void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  BuildBackdrop(environment);
  Object& ship = BuildShip(environment);
  Object& spawnerObject = scene.Create("Spawner", &environment);
  auto& spawner = spawnerObject.Add<CASpawnerController>();
  // The spawner holds names and not objects, so these must match the strings under which
  // RegisterAsteroidGame files the rocks.
  spawner.asteroidTemplates.assign(std::begin(kRockNames), std::end(kRockNames));
  spawner.SpawnParent = &scene.Create("Asteroids", &environment);
  Object& blasts = scene.Create("Explosions", &environment);
  auto& explosions = blasts.Add<CAExplosionController>();
  for (int i = 0; i < 6; ++i) explosions.ExplosionParticles.push_back(&Explosion(blasts, i));
  auto& level = environment.Add<CALevelController>();
  auto& game = environment.Add<CAGameController>();
  // The game controller gets its partners through these pointers. Its miniGameController stays
  // null here, because the run object belongs to the scene and not to this template.
  game.PlayerController = ship.Get<CAPlayerController>();
  game.Spawner = &spawner;
  game.ExplosionController = &explosions;
  game.LevelController = &level;
  environment.Add<CAGameEnvironmentController>().GameController = &game;
  // The banner starts with no text and zero opacity. CALevelBanner must sit on the object that
  // holds the WorldText, because it looks the text up there on each frame.
  auto& banner = look::Words(environment, "LevelBanner", {0, 0, 0}, "", 0.7f, Color::Hex(0xFFD166, 0), 90);
  banner.outline = Color(0, 0, 0, 0);
  banner.GetTransform().SetPosition({0, 1.8f, -1});
  banner.GetObject().Add<CALevelBanner>();
}

Object& BuildGauge(Scene& scene) {
  Object& root = scene.Create("CATwistIndicator");
  root.GetTransform().SetPosition({0, 0.6f, -2});
  root.GetTransform().SetLocalScale({1.2f, 1.2f, 1});
  auto& gauge = root.Add<CATwistIndicator>();
  Object& dial = scene.Create("Indicator", &root);
  // A half dial: the needle swings from its hub at the bottom; each end of the scale lights its arrow.
  constexpr float kHubY = -0.9f, kArcRadius = 2.0f;
  Shape(dial, "Plate", {0, 0, 0}, {6.4f, 3.8f}, Color::Hex(0x0B1030, 0.9f), 60, 0.6f);
  Shape(dial, "Frame", {0, 0, 0.01f}, {6.56f, 3.96f}, Color::Hex(0x3FD0FF, 0.55f), 59, 0.66f);
  // The scale: a row of beads round the arc, the last stretch at each end lit as the goal.
  for (int i = 0; i <= 36; ++i) {
    // Angles run counterclockwise from straight up, as a turn about z does, so -90 lands at the
    // right end, x = 2, and 90 at the left. Steps of 5 give 37 beads; the five at each end, from
    // 70 to 90 degrees, are lit as the goal.
    const float deg = -90 + i * 5.0f;
    const float a = glm::radians(deg);
    const bool goal = std::fabs(deg) >= 70;
    Shape(dial, goal ? "Goal" : "Bead", {-std::sin(a) * kArcRadius, kHubY + std::cos(a) * kArcRadius, -0.01f},
          {0.16f, 0.16f}, goal ? Color::Hex(0x7CFFB2, 0.8f) : Color::Hex(0x3A4C96), 61, 0.08f);
  }
  for (int t = -90; t <= 90; t += 18) {
    Object& tick = Shape(dial, "Tick", {0, kHubY, -0.015f}, {0.06f, 0.3f}, Color::Hex(0x8FA3D9, 0.8f), 62);
    tick.GetTransform().SetLocalEuler({0, 0, static_cast<float>(t)});
    // The tick is placed at the hub with its pivot far below it: -(2.0 - 0.45) / 0.3 is about
    // -5.17 heights, which draws it from 1.55 to 1.85 out. Turning the object then swings the tick
    // round the arc, just inside the beads.
    tick.Get<SpriteRenderer>()->pivot = {0.5f, -(kArcRadius - 0.45f) / 0.3f};
  }
  Object& needle = scene.Create("Needle", &dial);
  needle.GetTransform().SetLocalPosition({0, kHubY, -0.02f});
  // Half the length, 0.85, puts the blade's foot on its parent's origin at the hub, so turning the
  // parent swings it like a clock hand.
  Shape(needle, "Blade", {0, 0.85f, 0}, {0.12f, 1.7f}, kLaser, 63, 0.06f);
  Shape(needle, "Tip", {0, 1.7f, -0.001f}, {0.22f, 0.22f}, Color::Hex(0xEFFFF5), 64, 0.11f);
  Shape(dial, "Hub", {0, kHubY, -0.03f}, {0.44f, 0.44f}, Color::Hex(0xF4F7FB), 65, 0.22f);
  for (float x : {-2.55f, 2.55f})
    Shape(dial, "ArrowSlot", {x, kHubY + 0.2f, -0.015f}, {0.7f, 0.7f}, Color::Hex(0x2B3A7A), 61, 0.35f);
  Object& left =
      Shape(dial, "LeftActiveArrow", {-2.55f, kHubY + 0.2f, -0.02f}, {0.7f, 0.7f}, kLaser, 62, 0.35f);
  Object& right =
      Shape(dial, "RightActiveArrow", {2.55f, kHubY + 0.2f, -0.02f}, {0.7f, 0.7f}, kLaser, 62, 0.35f);
  for (Object* arrow : {&left, &right})
    look::Words(*arrow, "Mark", {0, 0, 0}, arrow == &left ? "L" : "R", 0.3f, Color::Hex(0x0B1030), 66)
        .outline = Color(0, 0, 0, 0);
  look::Words(dial, "Caption", {0, 0, 0}, "TWIST LEFT AND RIGHT", 0.3f, Color::Hex(0xF4F7FB), 65).pivot = {
      0.5f, -4.2f};
  gauge.Attach(dial, needle, left, right);
  return root;
}

}  // namespace

void BuildAsteroidScene(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = kViewHalfHeight;
  camera.background = kSpace;
  cameraObject.Add<CameraShake>();

  Object& ui = scene.Create("UIRoot");
  Object& hudObject = scene.Create("CAHud", &ui);
  auto& hud = hudObject.Add<MiniGameHudController>();
  scene.Create("CATestingPanel", &ui).Add<CATestingPanel>();
  Object& runObject = scene.Create("MiniGameController");
  auto& run = runObject.Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  run.TwistIndicatorController = BuildGauge(scene).Get<CATwistIndicator>();

  Object& loading = scene.Create("LoadingPanel");
  loading.GetTransform().SetPosition({0, 0, -3});
  // The cover is 30 by 12 against a view of about 20 by 9.2, so its edges stay out of sight.
  Shape(loading, "Cover", {0, 0, 0}, {30, 12}, kSpace, 200);
  look::Words(loading, "Text", {0, 0, 0}, "LOADING", 0.5f, Color(1, 1, 1), 201);

  scene.Create("InGameAudio").Add<InGameAudioController>();
  Object& root = scene.Create("CorvaneAstroidGameScene");
  auto& controller = root.Add<CAGameSceneController>();
  controller.miniGameController = &run;
  controller.LoadingPanel = &loading;
}

void RegisterAsteroidGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(CAGameSceneController::ASSET_FOLDER_PATH, CAGameSceneController::environmentNames,
                          BuildEnvironment);
  engine.RegisterTemplate(CAGameSceneController::ASSET_FOLDER_PATH, "CABullet", BuildBullet);
  // Capturing i by value matters: the lambda is kept and can run after this loop has ended, when a
  // reference would point at a dead variable.
  for (int i = 0; i < 3; ++i)
    engine.RegisterTemplate(CAGameSceneController::ASSET_FOLDER_PATH, kRockNames[i],
                            [i](Object& rock) { BuildRock(rock, i); });
  GameEntry entry;
  entry.id = 44;
  entry.enumName = "CorvaneAsteroid";
  entry.title = "ASTEROID";
  entry.scene = "CorvaneAstroidGameScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildAsteroidScene;
  entry.instructions =
      "Tilt the board to fly the ship; twist it to turn its nose.\nThe ship fires by itself: break the rocks "
      "before they reach you.";
  // A factory and not an instance, so a newly made scripted player starts with its own delay queue
  // and twist count.
  entry.player = [] { return std::make_unique<AsteroidPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
