/*
 * Draws the pond and keeps it moving. The build functions and DressPointer hang sprites on the
 * objects they are given and attach small motion components to them, while the effect functions
 * create parentless objects whose RippleOut removes them when it has run. SlowTurn and Breathe
 * note the resting pose on their first Update and work out each frame from it, so errors do not
 * pile up. The components overwrite what they drive every frame, so two on one object must not
 * share a property: a lily pad can carry SlowTurn for its angle beside Bob for its position.
 */
#include "games/levels/planktimer/plank_timer_look.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {
namespace plank_look {

std::string Picture(const std::string& name) {
  // Bundle and picture are joined by a colon, so "Glow" gives
  // "planktimer/planktimerenvironment:Glow".
  std::string path(kBundle);
  path.append(1, ':').append(name);
  return path;
}

namespace {

Object& Sprite(Object& parent, const std::string& name, const std::string& picture, Vec3 at, Vec2 size,
               Color tint, int order) {
  Object& o = look::Shape(parent, name, at, size, tint, order);
  // The renderer is used without a null test, so look::Shape must already have put one on the
  // object.
  o.Get<SpriteRenderer>()->texture = Picture(picture);
  return o;
}

/// A flat disc of a colour: the bands are discs laid from the outside in.
Object& Disc(Object& parent, const std::string& name, float radius, Color tint, int order) {
  return look::Shape(parent, name, {0, 0, 0}, {radius * 2, radius * 2}, tint, order, radius);
}

}  // namespace

void BuildPond(Object& world, Vec2 halfView) {
  // One unit spare on each side keeps the floor's edge out of sight: a half view of 10.8 by 5
  // gives a sprite of about 23.6 by 12.
  const Vec2 full = halfView * 2.0f + Vec2{2, 2};
  Sprite(world, "Floor", "PondFloor", {0, 0, 0.5f}, full, {1, 1, 1}, kFloorOrder);
  // Light from the sky on the water: broad soft patches that drift and breathe over the floor.
  for (int i = 0; i < 5; ++i) {
    Object& light = Sprite(world, "WaterLight" + std::to_string(i), "Glow",
                           {-9.0f + static_cast<float>(i) * 4.6f, (i % 2 ? 2.6f : -2.9f), 0.4f}, {7, 5},
                           Color::Hex(0x4FB8C8, 0.10f), kFloorOrder + 5);
    auto& breathe = light.Add<Breathe>();
    // Speed and phase differ from patch to patch, so the five never pulse in step for long.
    breathe.speed = 0.35f + 0.07f * static_cast<float>(i);
    breathe.phase = static_cast<float>(i) * 1.3f;
    breathe.grow = 0.12f, breathe.low = 0.4f, breathe.high = 1;
  }
  // Koi under the surface, gliding round the pond at their own pace.
  const Color koi[] = {Color::Hex(0xFF8A3D), Color::Hex(0xF2F2EA), Color::Hex(0xFFB23D),
                       Color::Hex(0xE8503A)};
  for (int i = 0; i < 4; ++i) {
    Object& fish = Sprite(world, "Koi" + std::to_string(i), "Koi", {0, 0, 0.3f}, {2.0f, 2.0f},
                          koi[i].WithAlpha(0.72f), kKoiOrder);
    auto& swim = fish.Add<KoiSwim>();
    // The base radii run 5.2, 6.3, 7.4 and 8.5, which gives each fish its own lane; KoiSwim lets
    // it stray 0.6 either way.
    swim.radius = 5.2f + static_cast<float>(i) * 1.1f;
    // The sign sets the direction: fish 1 and 3 circle against fish 0 and 2.
    swim.speed = (i % 2 ? -1.0f : 1.0f) * (0.10f + 0.025f * static_cast<float>(i));
    swim.phase = static_cast<float>(i) * 1.7f;
  }
  // Lily pads at the banks, drifting round slowly; one carries a bud.
  const Vec3 pads[] = {{-9.4f, 3.8f, 0}, {-8.6f, -3.6f, 0}, {9.1f, 3.5f, 0},
                       {9.6f, -3.2f, 0}, {-6.8f, 4.6f, 0},  {6.6f, -4.7f, 0}};
  for (int i = 0; i < 6; ++i) {
    const float size = 1.6f + 0.35f * static_cast<float>(i % 3);
    Object& pad = Sprite(world, "LilyPad" + std::to_string(i), "LilyPad", pads[i], {size, size},
                         Color::Hex(i % 2 ? 0x3E8E4A : 0x2F7A3E), kPadOrder);
    // Each pad casts a shadow on the floor below, so that the water has depth.
    Sprite(pad, "Shadow", "LilyPad", {0.22f, -0.3f, 0.1f}, {size, size}, Color{0, 0.02f, 0.04f, 0.45f},
           kKoiOrder - 5);
    auto& turn = pad.Add<SlowTurn>();
    // With a swing set, the pad rocks 12 degrees to either side of its first angle. The shadow and
    // the bud are children of the pad and turn with it.
    turn.speed = 0.3f + 0.1f * static_cast<float>(i), turn.swing = 12, turn.phase = static_cast<float>(i);
    auto& bob = pad.Add<Bob>();
    bob.amplitude = 0.05f, bob.speed = 0.8f, bob.phase = static_cast<float>(i);
    if (i == 2)
      Sprite(pad, "Bud", "Lotus", {0.15f, 0.1f, -0.01f}, {0.8f, 0.8f}, Color::Hex(0xFFC2D8), kPadOrder + 1);
  }
  // Fireflies over the water.
  for (int f = 0; f < 10; ++f) {
    Object& fly =
        Sprite(world, "Firefly" + std::to_string(f), "Glow",
               {-9.0f + static_cast<float>(f) * 2.0f, std::sin(static_cast<float>(f) * 2.3f) * 4, -0.5f},
               {0.32f, 0.32f}, Color::Hex(0xEFFF9A, 0.75f), kEffectOrder - 2);
    fly.Add<Firefly>().area = halfView * 2.0f;
  }
}

void BuildTarget(Object& carrier) {
  // From the outside in: the black water's rim, the dark reds, red, yellow, and the green heart.
  struct Layer {
    float radius;
    Color color;
  };
  // From the second entry on, the radii are the edges of the collider bands in kBands: 4.1, 3.3,
  // 2.5, 1.7 and 0.9. Change both together, or the colours no longer show where the zones change.
  // The 4.9 disc is only a picture; the outermost collider already begins at 4.1.
  const Layer layers[] = {
      {4.9f, Color::Hex(0x03070C, 0.55f)}, {4.1f, Color::Hex(0x2A0710, 0.92f)},
      {3.3f, Color::Hex(0x4D0B18, 0.95f)}, {2.5f, Color::Hex(0x8E1020)},
      {1.7f, Color::Hex(0xC8A214)},        {0.9f, Color::Hex(0x138A0A)},
  };
  // Each disc takes the next order, so the smaller ones land on top of the larger. Six layers use
  // -40 to -29, the halo -28 and the lotus -27, which leaves the ripples at -20 above them and the
  // pads at -10 above those.
  int order = kRingOrder;
  for (const Layer& layer : layers) {
    // A pale rim just outside each band marks its edge, as light catches a ripple.
    Disc(carrier, "Rim", layer.radius + 0.05f, Color{1, 1, 1, 0.16f}, order++);
    Disc(carrier, "Band", layer.radius, layer.color, order++);
  }
  Object& halo =
      Sprite(carrier, "Halo", "Glow", {0, 0, -0.01f}, {3.4f, 3.4f}, Color::Hex(0x9CFF7A, 0.45f), order++);
  auto& breathe = halo.Add<Breathe>();
  breathe.speed = 1.4f, breathe.grow = 0.1f, breathe.low = 0.5f;
  Object& lotus = Sprite(carrier, "Lotus", "Lotus", {0, 0, -0.02f}, {1.7f, 1.7f}, {1, 1, 1}, order++);
  lotus.Add<SlowTurn>().speed = 5;
  // Standing ripples that spread from the flower over the bands.
  for (int i = 0; i < 3; ++i) {
    Object& ripple = Sprite(carrier, "Ripple" + std::to_string(i), "Ripple", {0, 0, -0.01f}, {1, 1},
                            Color{1, 1, 1, 0}, kRingOrder + 20);
    auto& out = ripple.Add<RippleOut>();
    out.from = 1.8f, out.to = 9.6f, out.seconds = 4.5f, out.alpha = 0.22f, out.keep = true;
    // The three start 0, 1.5 and 3 seconds into their 4.5 second run, so they are spread evenly
    // from the first frame.
    out.head = out.seconds * static_cast<float>(i) / 3;
  }
}

// The shadow is a child of the pointer and not of the boat, so its offset stays put while the boat
// rocks above it.
void DressPointer(Object& pointer) {
  Sprite(pointer, "LanternShadow", "Lantern", {0.16f, -0.22f, 0.02f}, {1.25f, 1.25f}, Color{0, 0, 0, 0.4f},
         kPointerOrder - 1);
  Object& glow = Sprite(pointer, "LanternGlow", "Glow", {0, 0, 0.01f}, {2.2f, 2.2f},
                        Color::Hex(0xFFD27A, 0.55f), kPointerOrder);
  auto& breathe = glow.Add<Breathe>();
  breathe.speed = 5, breathe.grow = 0.08f, breathe.low = 0.7f;
  Object& boat =
      Sprite(pointer, "Lantern", "Lantern", {0, 0, 0}, {1.25f, 1.25f}, {1, 1, 1}, kPointerOrder + 1);
  auto& rock = boat.Add<SlowTurn>();
  rock.speed = 1.6f, rock.swing = 7;
}

void TickEffect(Scene& scene, Vec3 at) {
  // Made without a parent, so the ripple stays where the point was scored while the pointer moves
  // on.
  Object& o = scene.Create("TickRipple");
  o.GetTransform().SetPosition({at.x, at.y, 0});
  auto& sprite = look::Paint(o, {1, 1}, Color{1, 1, 1, 0}, kEffectOrder - 5);
  sprite.texture = Picture("Ripple");
  auto& out = o.Add<RippleOut>();
  out.from = 0.5f, out.to = 1.6f, out.seconds = 0.6f, out.alpha = 0.35f;
}

void BandEffect(Scene& scene, Vec3 at, bool homeward) {
  Object& o = scene.Create("BandRipple");
  o.GetTransform().SetPosition({at.x, at.y, 0});
  auto& sprite = look::Paint(o, {1, 1}, Color{1, 1, 1, 0}, kEffectOrder);
  sprite.texture = Picture("Ripple");
  auto& out = o.Add<RippleOut>();
  // The colour starts at alpha 0 and RippleOut raises it on its first Update, so the ring does not
  // show at full size beforehand.
  out.from = 0.6f, out.to = homeward ? 3.2f : 2.2f, out.seconds = 0.8f, out.alpha = homeward ? 0.9f : 0.6f;
  if (homeward) SparkBurst::Spawn(scene, at, {Color::Hex(0xB8FF9A), Color::Hex(0xFFF4B0)}, 8, 2.2f);
}

void BonusEffect(Scene& scene, Vec3 at) {
  SparkBurst::Spawn(scene, at, {Color::Hex(0xFFE27A), Color::Hex(0xFFB8D8), Color::Hex(0xB8FF9A)}, 22, 4.5f);
  GlowFlash::Spawn(scene, at, Color::Hex(0xFFF0A0), 1, 5, 0.7f, Picture("Glow"), kEffectOrder + 1);
  // RippleOut treats text differently from a ring: over these 1.2 seconds the words rise about
  // 0.96 units and fade, and from and to are not used.
  look::Words(scene, "BonusWords", at + Vec3{0, 1.1f, 0}, "+50", 0.7f, Color::Hex(0xFFE27A), kEffectOrder + 2)
      .GetObject()
      .Add<RippleOut>()
      .seconds = 1.2f;
}

}  // namespace plank_look

void KoiSwim::Update() {
  t_ += GetEngine().DeltaTime();
  const float a = phase + t_ * speed;
  // The radius wavers slowly and the height is scaled by 0.55, so the path is a loose ellipse
  // rather than an exact circle.
  const float r = radius + std::sin(t_ * 0.4f + phase) * 0.6f;
  GetTransform().SetLocalPosition({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r * 0.55f, 0.3f});
  // Heading along the path, with the tail's sway.
  const Vec2 dir{-std::sin(a) * speed, std::cos(a) * 0.55f * speed};
  const float heading = std::atan2(dir.y, dir.x) * 57.29578f + std::sin(t_ * 3 + phase) * sway;
  GetTransform().SetLocalEuler({0, 0, heading});
}

void SlowTurn::Update() {
  // The angle is read at the first Update, so a rotation set after the component was added still
  // counts.
  if (!started_) {
    base_ = GetTransform().LocalEuler().z;
    started_ = true;
  }
  t_ += GetEngine().DeltaTime();
  // The unit of speed depends on swing: with a swing it is radians per second inside the sine,
  // without one it is plain degrees per second.
  const float z = swing > 0 ? base_ + std::sin(t_ * speed + phase) * swing : base_ + t_ * speed;
  GetTransform().SetLocalEuler({0, 0, z});
}

void Breathe::Update() {
  if (!started_) {
    base_ = GetTransform().LocalScale();
    started_ = true;
  }
  // s runs from 0 to 1. It follows the engine's clock rather than a private one, so only speed and
  // phase set two breathing objects apart.
  const float s = std::sin(static_cast<float>(GetEngine().Time()) * speed + phase) * 0.5f + 0.5f;
  GetTransform().SetLocalScale(base_ * (1 + grow * s));
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) {
    // A negative value means the alpha has not been read yet. Scaling the stored value keeps the
    // fade from compounding: the halo's 0.45 with low 0.5 moves between 0.225 and 0.45.
    if (baseAlpha_ < 0) baseAlpha_ = sprite->tint.a;
    sprite->tint.a = baseAlpha_ * (low + (high - low) * s);
  }
}

void RippleOut::Update() {
  // The initial -1 marks a ripple that has not run, so head can be set after Add and is applied
  // once.
  if (t_ < 0) t_ = head;
  t_ += GetEngine().DeltaTime();
  // A length of zero or less counts as finished: the object goes at its first Update, or with keep
  // set it stays at its starting size.
  float k = seconds > 0 ? t_ / seconds : 1;
  if (k >= 1) {
    if (!keep) {
      GetObject().Destroy();
      return;
    }
    t_ = 0, k = 0;
  }
  const float size = from + (to - from) * k;
  if (auto* sprite = GetObject().Get<SpriteRenderer>()) {
    // The sprite's size is changed and not the transform's scale, so children would keep their own
    // size.
    sprite->size = {size, size};
    sprite->tint.a = alpha * (1 - k);
  } else if (auto* words = GetObject().Get<WorldText>()) {
    // The squared term holds the words readable for longer: halfway through they still have alpha
    // 0.75, where a ring is down to half.
    words->color.a = 1 - k * k;
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                    Vec3{0, GetEngine().DeltaTime() * 0.8f, 0});
  }
}

}  // namespace corvane
