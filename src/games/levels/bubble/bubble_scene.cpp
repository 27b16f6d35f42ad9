#include "games/levels/bubble/bubble.h"

#include "core/audio.h"
#include "engine/scene/engine.h"
#include "minigame/game_scene.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// A surveyor's camp at dusk: two brass-bound glass levels on a bench, hills and a lake behind.
constexpr Color kSkyTop = Color::Hex(0x1B1540);
constexpr Color kSkyLow = Color::Hex(0xE9865B);
constexpr Color kBrass = Color::Hex(0xD4A24C);
constexpr Color kBrassDark = Color::Hex(0x6E4A1C);
constexpr Color kSpirit = Color::Hex(0xC6F07A);
constexpr Color kSpiritDeep = Color::Hex(0x7FB53A);
constexpr Color kLamp = Color::Hex(0xFFE9A8);

constexpr float kBoxLong = 1.7f;  // a box along the long tube
constexpr float kBoxTall = 1.8f;  // a box along the upright tube
constexpr float kViewHalfHeight = 7.8f;
constexpr float kHorizontalY = 4.45f;
constexpr float kVerticalY = -2.0f;

/// Slides its object sideways for ever, wrapping across a span: clouds and far birds.
class Drift : public Component {
 public:
  float speed = 0.3f, span = 30;
  void Update() override {
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    if (p.x > span / 2) p.x -= span;
    if (p.x < -span / 2) p.x += span;
    t.SetLocalPosition(p);
  }
};

/// Rises and fades, then removes itself: the points of a hold or a coin.
class RiseAndFade : public Component {
 public:
  float t = 0;
  void Update() override {
    t += GetEngine().DeltaTime();
    Transform& tr = GetTransform();
    tr.SetLocalPosition(tr.LocalPosition() + Vec3{0, 1.6f * GetEngine().DeltaTime(), 0});
    if (auto* text = GetObject().Get<WorldText>()) text->color.a = std::max(0.0f, 1 - t / 1.2f);
    if (t > 1.2f) GetObject().Destroy();
  }
};

/// The bubble's shimmer: it breathes a little, as trapped air does, whatever the rules do with it.
/// Past the end of its glass, it presses flat against the end as real air does.
class Shimmer : public Component {
 public:
  float phase = 0;
  bool upright = false;
  float lo = -1e9f, hi = 1e9f;  // where the lens may stand along its tube
  void Update() override {
    phase += GetEngine().DeltaTime();
    const float s = 1 + 0.035f * std::sin(phase * 2.3f);
    Vec3 offset{0};
    float squash = 1;
    if (Object* parent = GetObject().Parent()) {
      const Vec3 at = parent->GetTransform().LocalPosition();
      const float along = upright ? at.y : at.x;
      const float kept = std::clamp(along, lo, hi);
      squash = 1 - std::min(0.35f, std::fabs(kept - along) * 0.4f);
      (upright ? offset.y : offset.x) = kept - along;
    }
    GetTransform().SetLocalPosition(offset);
    GetTransform().SetLocalScale(upright ? Vec3{s * (2 - squash), (2 - s) * squash, 1}
                                         : Vec3{s * squash, (2 - s) * (2 - squash), 1});
  }
};

/// Stretches a ripple along the water and back.
class Ripple : public Component {
 public:
  float phase = 0, speed = 1.6f;
  void Update() override {
    const float s = 1 + 0.25f * std::sin(static_cast<float>(GetEngine().Time()) * speed + phase);
    GetTransform().SetLocalScale({s, 1, 1});
  }
};

/// Flickers a flame: it stretches and leans a little, quickly and never twice the same.
class Flicker : public Component {
 public:
  float phase = 0;
  void Update() override {
    const float t = static_cast<float>(GetEngine().Time()) * 9 + phase;
    const float s = 1 + 0.18f * std::sin(t) + 0.08f * std::sin(t * 2.7f);
    GetTransform().SetLocalScale({2 - s, s, 1});
    GetTransform().SetLocalEuler({0, 0, 45 + 6 * std::sin(t * 0.6f)});
  }
};

/// A puff of smoke that rises from the fire, swells and fades, then starts again from the fire.
class Smoke : public Component {
 public:
  float age = 0, life = 3.2f;
  void Update() override {
    age += GetEngine().DeltaTime();
    if (age > life) age -= life;
    const float f = age / life;
    GetTransform().SetLocalPosition({0.25f * std::sin(f * 5), 0.5f + f * 2.4f, 0});
    GetTransform().SetLocalScale(Vec3{0.5f + f * 1.2f});
    if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = 0.3f * (1 - f);
  }
};

/// The surveyor's camp on the far shore: a tent lit from inside, a lantern on its pole, a fire with its
/// smoke, and the surveyor on a log, warming their hands, with a tripod beside them.
void Camp(Object& back, Vec3 at) {
  Scene& scene = back.GetScene();
  Object& camp = scene.Create("Camp", &back);
  camp.GetTransform().SetLocalPosition(at);
  constexpr Color kCanvas = Color::Hex(0xC98B4B), kCanvasDark = Color::Hex(0x8A5A2E);
  // The tent: two canvas slopes leaning together, the lamp-lit doorway between them.
  look::Shape(camp, "Back", {0, 0.75f, 0}, {1.5f, 1.4f}, kCanvasDark, -50, 0.1f);
  for (float side : {-1.0f, 1.0f})
    look::Shape(camp, "Slope", {side * 0.55f, 0.8f, 0}, {0.75f, 1.9f}, kCanvas, -49, 0.08f)
        .GetTransform()
        .SetLocalEuler({0, 0, side * 27});
  look::Shape(camp, "Door", {0, 0.45f, 0}, {0.42f, 0.75f}, kLamp, -48, 0.12f);
  look::Shape(camp, "Ridge", {0, 1.62f, 0}, {0.12f, 0.35f}, Color::Hex(0x3B2A1E), -48, 0.04f);
  look::Shape(camp, "Ground", {0.8f, -0.1f, 0}, {5.6f, 0.3f}, Color::Hex(0x1B1633), -47, 0.1f);
  // The lantern on its pole, breathing.
  look::Shape(camp, "Pole", {-1.8f, 0.8f, 0}, {0.08f, 1.8f}, Color::Hex(0x3B2A1E), -49);
  Object& lantern = look::Shape(camp, "Lantern", {-1.6f, 1.5f, 0}, {0.26f, 0.34f}, kLamp, -48, 0.08f);
  Object& halo =
      look::Shape(lantern, "Halo", {0, 0, 0}, {1.3f, 1.3f}, Color{1, 0.9f, 0.6f, 0.18f}, -49, 0.65f);
  auto& breathe = halo.Add<Bob>();
  breathe.amplitude = 0.04f;
  // The fire: logs, two flames and smoke.
  Object& fire = scene.Create("Fire", &camp);
  fire.GetTransform().SetLocalPosition({2.2f, 0.05f, 0});
  for (float lean : {-25.0f, 25.0f})
    look::Shape(fire, "Log", {0, 0.05f, 0}, {0.9f, 0.16f}, Color::Hex(0x5A3A22), -47, 0.07f)
        .GetTransform()
        .SetLocalEuler({0, 0, lean});
  look::Shape(fire, "Glow", {0, 0.3f, 0}, {2.0f, 1.4f}, Color{1, 0.6f, 0.25f, 0.16f}, -49, 0.7f);
  Object& outer = look::Shape(fire, "Flame", {0, 0.35f, 0}, {0.5f, 0.5f}, Color::Hex(0xFF8A3D), -46, 0.2f);
  outer.Add<Flicker>();
  Object& inner = look::Shape(fire, "Core", {0, 0.28f, 0}, {0.26f, 0.26f}, Color::Hex(0xFFE08A), -45, 0.1f);
  inner.Add<Flicker>().phase = 1.7f;
  for (int i = 0; i < 3; ++i) {
    Object& puff =
        look::Shape(fire, "Smoke", {0, 0.5f, 0}, {0.4f, 0.4f}, Color{0.8f, 0.75f, 0.85f, 0.3f}, -50, 0.2f);
    puff.Add<Smoke>().age = i * 1.07f;
  }
  // The surveyor: a round body in a green coat, a head under a wide hat, hands held to the fire.
  Object& person = scene.Create("Surveyor", &camp);
  person.GetTransform().SetLocalPosition({3.3f, 0.1f, 0});
  look::Shape(person, "Log", {0, 0.05f, 0}, {0.9f, 0.22f}, Color::Hex(0x6B4426), -47, 0.1f);
  look::Shape(person, "Coat", {0, 0.55f, 0}, {0.62f, 0.8f}, Color::Hex(0x3F7D58), -46, 0.28f);
  look::Shape(person, "Arm", {-0.38f, 0.55f, 0}, {0.5f, 0.16f}, Color::Hex(0x356B4A), -45, 0.08f);
  look::Shape(person, "Hand", {-0.64f, 0.56f, 0}, {0.14f, 0.14f}, Color::Hex(0xF2C49B), -45, 0.07f);
  Object& head = scene.Create("Head", &person);
  head.GetTransform().SetLocalPosition({0, 1.12f, 0});
  auto& nod = head.Add<Bob>();
  nod.amplitude = 0.025f, nod.speed = 1.4f;
  look::Shape(head, "Face", {0, 0, 0}, {0.42f, 0.42f}, Color::Hex(0xF2C49B), -46, 0.21f);
  look::Shape(head, "Eye", {-0.1f, 0.03f, 0}, {0.06f, 0.06f}, Color::Hex(0x1B1633), -45, 0.03f);
  look::Shape(head, "Brim", {0, 0.18f, 0}, {0.8f, 0.08f}, Color::Hex(0x5A3A22), -45, 0.04f);
  look::Shape(head, "Crown", {0, 0.3f, 0}, {0.42f, 0.24f}, Color::Hex(0x5A3A22), -45, 0.08f);
  // The tripod of the surveyor's level, its brass head catching the firelight.
  Object& tripod = scene.Create("Tripod", &camp);
  tripod.GetTransform().SetLocalPosition({4.4f, 0, 0});
  for (float lean : {-14.0f, 0.0f, 14.0f})
    look::Shape(tripod, "Leg", {0, 0.6f, 0}, {0.06f, 1.3f}, Color::Hex(0x3B2A1E), -47)
        .GetTransform()
        .SetLocalEuler({0, 0, lean});
  look::Shape(tripod, "Scope", {0, 1.3f, 0}, {0.7f, 0.2f}, kBrass, -46, 0.08f);
}

/// A little rowing boat far out on the lake with an angler, rocking as it drifts.
void Boat(Object& back, Vec3 at) {
  Scene& scene = back.GetScene();
  Object& boat = scene.Create("Boat", &back);
  boat.GetTransform().SetLocalPosition(at);
  auto& drift = boat.Add<Drift>();
  drift.speed = 0.08f, drift.span = 34;
  Object& hull = scene.Create("Hull", &boat);
  auto& rock = hull.Add<parts::Sway>();
  rock.degrees = 3, rock.speed = 1.3f;
  look::Shape(hull, "Keel", {0, 0, 0}, {1.5f, 0.3f}, Color::Hex(0x7A4A2A), -50, 0.14f);
  look::Shape(hull, "Rail", {0, 0.14f, 0}, {1.6f, 0.08f}, Color::Hex(0xB07A48), -49, 0.04f);
  look::Shape(hull, "Body", {0.1f, 0.45f, 0}, {0.36f, 0.5f}, Color::Hex(0xD9534F), -50, 0.16f);
  look::Shape(hull, "Head", {0.1f, 0.82f, 0}, {0.28f, 0.28f}, Color::Hex(0xF2C49B), -50, 0.14f);
  look::Shape(hull, "Cap", {0.1f, 0.96f, 0}, {0.3f, 0.1f}, Color::Hex(0xFFD166), -49, 0.05f);
  look::Shape(hull, "Rod", {0.75f, 0.75f, 0}, {0.05f, 1.5f}, Color::Hex(0x2A1F1A), -49)
      .GetTransform()
      .SetLocalEuler({0, 0, -35});
  look::Shape(boat, "Wake", {-0.95f, -0.15f, 0}, {0.9f, 0.05f}, Color{1, 0.9f, 0.8f, 0.35f}, -51);
}

void Sky(Scene& scene) {
  Object& back = scene.Create("Backdrop");
  back.GetTransform().SetPosition({0, 0, 5});
  // The sky in bands from night to the sunset's glow.
  const int bands = 40;
  for (int i = 0; i < bands; ++i) {
    const float f = static_cast<float>(i) / (bands - 1);
    const Color c = corvane::Lerp(kSkyTop, kSkyLow, f * f);
    look::Shape(back, "Sky", {0, 8 - f * 13, 0}, {40, 0.36f}, c, -60);
  }
  // Stars, twinkling.
  Random stars(9);
  for (int i = 0; i < 26; ++i) {
    Object& s = look::Shape(back, "Star", {stars.Range(-13.0f, 13.0f), stars.Range(2.5f, 7.5f), 0},
                            {0.08f, 0.08f}, Color{1, 1, 0.9f, 0.8f}, -58, 0.04f);
    auto& bob = s.Add<Bob>();
    bob.amplitude = 0.03f;
    bob.speed = stars.Range(0.5f, 2.0f);
    bob.phase = stars.Range(0.0f, 6.0f);
  }
  // The moon and its halo.
  Object& moon = look::Shape(back, "Moon", {8.8f, 1.6f, 0}, {1.5f, 1.5f}, Color::Hex(0xFFF4D6), -57, 0.75f);
  look::Shape(moon, "Halo", {0, 0, 0}, {2.6f, 2.6f}, Color{1, 0.95f, 0.8f, 0.15f}, -58, 1.3f);
  moon.Add<Bob>().amplitude = 0.05f;
  // Clouds that drift across.
  for (int i = 0; i < 5; ++i) {
    Object& cloud = scene.Create("Cloud", &back);
    cloud.GetTransform().SetLocalPosition({-12.0f + i * 6.1f, 0.6f + (i % 3) * 1.1f, 0});
    look::Shape(cloud, "Puff", {0, 0, 0}, {3.2f, 0.7f}, Color{1, 0.78f, 0.7f, 0.35f}, -55, 0.35f);
    look::Shape(cloud, "Puff", {0.6f, 0.3f, 0}, {1.6f, 0.7f}, Color{1, 0.82f, 0.75f, 0.3f}, -55, 0.35f);
    auto& drift = cloud.Add<Drift>();
    drift.speed = 0.15f + 0.07f * (i % 3);
    drift.span = 34;
  }
  // Far hills, nearer hills, the lake with its glints.
  for (int i = 0; i < 7; ++i)
    look::Shape(back, "FarHill", {-14 + i * 4.7f, -1.6f + 0.5f * std::sin(i * 1.7f), 0}, {7.5f, 3.6f},
                Color::Hex(0x4B3266), -54, 1.8f);
  for (int i = 0; i < 6; ++i)
    look::Shape(back, "Hill", {-13 + i * 5.3f, -2.9f + 0.4f * std::cos(i * 2.1f), 0}, {8, 3.2f},
                Color::Hex(0x2C2246), -53, 1.6f);
  // Pines along the near hills: tiers of leaves on a trunk, darker than the hills behind them.
  Random pines(21);
  for (int i = 0; i < 22; ++i) {
    const float x = -16.5f + i * 1.55f + pines.Range(-0.4f, 0.4f);
    if (std::fabs(x) < 1.4f) continue;  // the upright level stands there
    const float h = pines.Range(0.8f, 1.5f);
    Object& pine = scene.Create("Pine", &back);
    pine.GetTransform().SetLocalPosition({x, -3.35f, 0});
    for (int tier = 0; tier < 3; ++tier) {
      const float w = h * (0.75f - tier * 0.18f);
      Object& leaves = look::Shape(pine, "Tier", {0, h * (0.35f + tier * 0.32f), 0}, {w, w},
                                   Color::Hex(0x1B1633), -52, w * 0.12f);
      leaves.GetTransform().SetLocalEuler({0, 0, 45});
    }
  }
  look::Shape(back, "Shore", {0, -3.45f, 0}, {40, 0.22f}, Color::Hex(0x1B1633), -52);
  look::Shape(back, "Lake", {0, -4.2f, 0}, {40, 1.6f}, Color::Hex(0x3B3F78), -52);
  look::Shape(back, "LakeDeep", {0, -4.75f, 0}, {40, 0.5f}, Color::Hex(0x30346A), -52);
  // The moon's path on the water, in ripples that stretch and shrink.
  for (int i = 0; i < 6; ++i) {
    Object& r = look::Shape(back, "MoonPath", {8.8f + 0.15f * std::sin(i * 2.0f), -3.65f - i * 0.22f, 0},
                            {1.4f - i * 0.12f, 0.07f}, Color{1, 0.95f, 0.8f, 0.55f - i * 0.06f}, -51);
    auto& ripple = r.Add<Ripple>();
    ripple.phase = i * 0.9f;
  }
  Camp(back, {-12.5f, -3.45f, 0});
  Boat(back, {-5.0f, -4.05f, 0});
  Random glints(4);
  for (int i = 0; i < 9; ++i) {
    Object& g = look::Shape(back, "Glint", {glints.Range(-12.0f, 12.0f), glints.Range(-4.8f, -3.6f), 0},
                            {glints.Range(0.5f, 1.2f), 0.05f}, Color{1, 0.85f, 0.6f, 0.5f}, -51);
    auto& drift = g.Add<Drift>();
    drift.speed = glints.Range(-0.25f, 0.25f);
    drift.span = 26;
  }
  // The bench the levels lie on, with its grain.
  look::Shape(back, "Bench", {0, -6.3f, 0}, {40, 2.6f}, Color::Hex(0x5A3A22), -50);
  look::Shape(back, "BenchEdge", {0, -5.05f, 0}, {40, 0.18f}, Color::Hex(0x8A5C34), -49);
  for (int i = 0; i < 6; ++i)
    look::Shape(back, "Grain", {-10 + i * 4.3f, -5.8f - 0.3f * (i % 3), 0}, {3.4f, 0.05f},
                Color::Hex(0x43291A), -49);
  // Fireflies over the lake.
  for (int i = 0; i < 8; ++i) {
    Object& f =
        look::Shape(back, "Firefly", {-9 + i * 2.6f, -3.2f + (i % 2), 0}, {0.12f, 0.12f}, kLamp, -48, 0.06f);
    f.Add<Firefly>().area = {24, 3};
  }
}

/// The glass of one level: brass ends and bands, the spirit, the bubble and its boxes.
SpiritLevelController& Tube(Scene& scene, SpiritLevelType type, Vec3 at) {
  const bool across = type == SpiritLevelType::Horizontal;
  Object& root = scene.Create(across ? "HorizontalSpiritLevel" : "VerticalSpiritLevel");
  root.GetTransform().SetPosition(at);
  auto& tube = root.Add<SpiritLevelController>();
  tube.Type = type;
  tube.CurrentLevel = Level::Level6_12Boxes;
  Object& body = scene.Create("Tube", &root);
  tube.TubeGo = &body;
  const SpiritLevelLayout& l = LayoutFor(Level::Level6_12Boxes);
  const Vec2 frame = across ? l.horizontalFrame : l.verticalFrame;
  const float frameY = across ? 0 : l.verticalFrameY;
  const float r = 1.1f;
  look::Shape(body, "Shadow", {0.18f, frameY - 0.22f, 0}, frame + Vec2{0.3f, 0.3f}, Color{0, 0, 0, 0.35f}, 1,
              r);
  Object& frameObject = look::Shape(body, "Frame", {0, frameY, 0}, frame, kBrass, 2, r);
  tube.FrameSpriteRenderer = frameObject.Get<SpriteRenderer>();
  look::Shape(body, "Rim", {0, frameY, 0}, frame - Vec2{0.22f, 0.22f}, kBrassDark, 3, r - 0.1f);
  look::Shape(body, "Spirit", {0, frameY, 0}, frame - Vec2{0.42f, 0.42f}, kSpiritDeep, 4, r - 0.2f);
  const Vec2 core = across ? Vec2{frame.x - 0.7f, 0.9f} : Vec2{0.9f, frame.y - 0.7f};
  look::Shape(body, "SpiritGlow", {0, frameY, 0}, core, Color{kSpirit.r, kSpirit.g, kSpirit.b, 0.8f}, 4,
              0.45f);

  // Boxes and dividers, from the middle outward, all shown from the start.
  auto& group = root.Add<TargetAreaGroupController>();
  group.AreaType = type;
  tube.TargetAreaGroup = &group;
  const int boxes = across ? 12 : 5;
  for (int i = 0; i < boxes; ++i) {
    Vec3 p{0};
    if (across) {
      const float k = static_cast<float>(i / 2) + 0.5f;
      p.x = (i % 2 == 0 ? -1.0f : 1.0f) * k * kBoxLong;
    } else {
      static constexpr float kY[5] = {0.9f, -0.9f, 2.7f, -2.7f, -4.5f};
      p.y = kY[i];
    }
    Object& box = scene.Create("TargetArea" + std::to_string(i), &body);
    box.GetTransform().SetLocalPosition(p);
    const Vec2 size = across ? Vec2{kBoxLong - 0.12f, 1.5f} : Vec2{1.5f, kBoxTall - 0.12f};
    look::Paint(box, size, Color{1, 1, 1, 0.07f}, 5, 0.2f);
    Object& blink = look::Shape(box, "Blink", {0, 0, 0}, size, Color{1, 0.93f, 0.55f, 0}, 6, 0.2f);
    auto& area = box.Add<TargetAreaController>();
    area.TargetAreaType = type;
    area._spiritLevelController = &tube;
    area._blinkingspriteRenderer = blink.Get<SpriteRenderer>();
    group.TargetAreaControllers.push_back(&area);
    tube.TargetAreas.push_back(&box);
  }
  const int dividers = across ? 11 : 4;
  for (int i = 0; i < dividers; ++i) {
    Vec3 p{0};
    if (across) {
      const int k = (i + 1) / 2;
      p.x = (i == 0 ? 0.0f : (i % 2 == 1 ? -1.0f : 1.0f)) * static_cast<float>(k) * kBoxLong;
    } else {
      static constexpr float kY[4] = {0, 1.8f, -1.8f, -3.6f};
      p.y = kY[i];
    }
    Object& d = look::Shape(body, "Divider" + std::to_string(i), p,
                            across ? Vec2{0.07f, 1.6f} : Vec2{1.6f, 0.07f}, Color::Hex(0x2F3A12), 7);
    tube.Dividers.push_back(&d);
  }

  // The bubble: a lens of air with a bright rim and a glint.
  Object& bubble = scene.Create("Bubble", &body);
  tube.BubbleGo = &bubble;
  Object& lens = scene.Create("Lens", &bubble);
  auto& shimmer = lens.Add<Shimmer>();
  shimmer.phase = across ? 0 : 1.3f;
  shimmer.upright = !across;
  if (!across) {
    shimmer.lo = frameY - frame.y / 2 + 0.95f;
    shimmer.hi = frameY + frame.y / 2 - 0.95f;
  }
  const Vec2 b = across ? Vec2{1.5f, 1.0f} : Vec2{1.0f, 1.5f};
  look::Shape(lens, "Rim", {0, 0, 0}, b, Color{1, 1, 0.92f, 0.95f}, 9, 0.5f);
  look::Shape(lens, "Air", {0, -0.03f, 0}, b - Vec2{0.16f, 0.16f}, Color{0.93f, 1, 0.8f, 0.9f}, 10, 0.42f);
  look::Shape(lens, "Glint", across ? Vec3{-0.35f, 0.2f, 0} : Vec3{-0.2f, 0.4f, 0}, {0.36f, 0.16f},
              Color{1, 1, 1, 0.95f}, 11, 0.08f);
  for (TargetAreaController* area : group.TargetAreaControllers) area->_bubble = &bubble;

  // The glass's reflections and the brass bands at its ends.
  const Vec2 shine = across ? Vec2{frame.x - 1.4f, 0.14f} : Vec2{0.14f, frame.y - 1.4f};
  look::Shape(body, "Shine", across ? Vec3{0, 0.55f, 0} : Vec3{-0.55f, frameY, 0}, shine,
              Color{1, 1, 1, 0.45f}, 12, 0.07f);
  look::Shape(body, "Reflection", across ? Vec3{0.6f, -0.6f, 0} : Vec3{0.6f, frameY - 0.4f, 0},
              across ? Vec2{frame.x * 0.4f, 0.07f} : Vec2{0.07f, frame.y * 0.4f}, Color{1, 1, 1, 0.22f}, 12);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 p =
        across ? Vec3{side * (frame.x / 2 - 0.35f), 0, 0} : Vec3{0, frameY + side * (frame.y / 2 - 0.35f), 0};
    look::Shape(body, "Band", p, across ? Vec2{0.5f, 2.4f} : Vec2{2.4f, 0.5f}, kBrass, 13, 0.12f);
    look::Shape(body, "Rivet", p, {0.16f, 0.16f}, kBrassDark, 14, 0.08f);
  }
  return tube;
}

}  // namespace

void BuildBubbleBalanceScene(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = kViewHalfHeight;
  scene.Create("Sun").Add<Light>().ambient = 1;
  Sky(scene);
  // The levels lie under the HUD's band; the camp's sky grows from the bottom edge to go on behind it.
  auto& fit = cameraObject.Add<HudBandFit>();
  fit.playHalfHeight = kViewHalfHeight;
  fit.backdrop = scene.Find("Backdrop");
  fit.pivotY = -kViewHalfHeight;

  SpiritLevelController& horizontal = Tube(scene, SpiritLevelType::Horizontal, {0, kHorizontalY, 0});
  horizontal.MaxXDistance = 9.3f;  // the outermost boxes stand at about 9.35
  horizontal.MaxYDistance = 0.04f;
  SpiritLevelController& vertical = Tube(scene, SpiritLevelType::Vertical, {0, kVerticalY, 0});
  vertical.MaxXDistance = 0.04f;
  vertical.MaxYDistance = 4.6f;

  // The calibration: a bubble in a round vial, to be held inside the ring.
  Object& calibration = scene.Create("Calibration");
  calibration.GetTransform().SetPosition({0, 0.2f, 0});
  look::Shape(calibration, "VialShadow", {0.2f, -0.25f, 0}, {5.6f, 5.6f}, Color{0, 0, 0, 0.35f}, 1, 2.8f);
  look::Shape(calibration, "Vial", {0, 0, 0}, {5.4f, 5.4f}, kBrass, 2, 2.7f);
  look::Shape(calibration, "VialRim", {0, 0, 0}, {5.0f, 5.0f}, kBrassDark, 3, 2.5f);
  look::Shape(calibration, "VialSpirit", {0, 0, 0}, {4.7f, 4.7f}, kSpiritDeep, 4, 2.35f);
  look::Shape(calibration, "VialGlow", {0, 0.3f, 0}, {3.6f, 3.4f},
              Color{kSpirit.r, kSpirit.g, kSpirit.b, 0.7f}, 4, 1.7f);
  Object& circle = scene.Create("Circle", &calibration);
  look::Shape(circle, "Ring", {0, 0, 0}, {1.5f, 1.5f}, Color::Hex(0x2F3A12), 6, 0.75f);
  look::Shape(circle, "RingInside", {0, 0, 0}, {1.3f, 1.3f}, Color{kSpirit.r, kSpirit.g, kSpirit.b, 1}, 7,
              0.65f);
  Object& calBubble = scene.Create("CalibrationBubble", &calibration);
  Object& lens = scene.Create("Lens", &calBubble);
  lens.Add<Shimmer>();
  look::Shape(lens, "Rim", {0, 0, 0}, {1.0f, 1.0f}, Color{1, 1, 0.92f, 0.95f}, 9, 0.5f);
  look::Shape(lens, "Air", {0, 0, 0}, {0.86f, 0.86f}, Color{0.93f, 1, 0.8f, 0.9f}, 10, 0.43f);
  look::Shape(lens, "Glint", {-0.2f, 0.2f, 0}, {0.24f, 0.14f}, Color{1, 1, 1, 0.95f}, 11, 0.07f);
  look::Shape(calibration, "VialShine", {-0.9f, 1.3f, 0}, {1.8f, 0.22f}, Color{1, 1, 1, 0.4f}, 12, 0.11f);
  look::Words(calibration, "Caption", {0, -3.3f, 0}, "LEVEL THE BOARD", 0.38f, kLamp, 20);

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<BubbleBalanceHudController, CoinTwistGauge>(
      scene, "BubbleBalanceHud", "BubbleLevelGameController",
      [](Object& ui) -> CoinTwistGauge& { return CoinTwistGauge::Create(ui); });
  horizontal.Hud = &hud;
  vertical.Hud = &hud;

  auto& cal = calibration.Add<BubbleBalanceCalibrationScreenController>();
  cal.Circle = &circle;
  cal.BubbleGo = &calBubble;
  cal.Group = &calibration;
  cal.Hud = &hud;

  auto& gyro = scene.Create("GyroInput").Add<GyroInputController>();
  auto& game = runObject.Add<BubbleLevelGameController>();
  game.GyroInput = &gyro;
  game.HorizontalSpiritLevelController = &horizontal;
  game.VerticalSpiritLevelController = &vertical;
  game.Hud = &hud;
  game.BubbleBalanceCalibrationController = &cal;
  game.AdvancedTwistIndicatorController = &gauge;
  game.Run = &run;
  cal.Game = &game;

  // Effects: sparks from both bubbles at a hold, points rising from where they were won.
  auto self = game.GetHandle<BubbleLevelGameController>();
  game.onEvent = [self](const char* what) {
    auto* g = self.Get();
    if (!g) return;
    Scene& s = g->GetScene();
    const std::string name = what;
    auto points = [&s](Vec3 at, const std::string& text) {
      WorldText& w = look::Words(s, "Points", at, text, 0.55f, kLamp, 60);
      w.passing = true;
      w.GetObject().Add<RiseAndFade>();
    };
    if (name == "hold") {
      for (SpiritLevelController* tube :
           {g->HorizontalSpiritLevelController, g->VerticalSpiritLevelController})
        SparkBurst::Spawn(s, tube->BubbleGo->GetTransform().Position(), {kLamp, kSpirit, Color{1, 1, 1}}, 26,
                          4.5f);
      points(g->HorizontalSpiritLevelController->BubbleGo->GetTransform().Position() + Vec3{0, 1.2f, 0},
             "+20");
    } else if (name == "points") {
      points(g->BubbleBalanceCalibrationController->Circle->GetTransform().Position() + Vec3{0, 1.1f, 0},
             "+20");
      SparkBurst::Spawn(s, g->BubbleBalanceCalibrationController->Circle->GetTransform().Position(),
                        {kLamp, kSpirit}, 18, 3.5f);
    } else if (name == "coin") {
      points({0, 2.2f, 0}, "+10");
    } else if (name == "calibrated" || name == "play") {
      for (SpiritLevelController* tube :
           {g->HorizontalSpiritLevelController, g->VerticalSpiritLevelController})
        Pop::On(tube->GetObject(), 0.06f, 0.35f);
    }
  };

  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("BubbleBalance").Add<BubbleBalanceSceneController>().GameController = &game;
}

void RegisterBubbleBalanceGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 9;
  entry.enumName = "BubbleBalance";
  entry.title = "RIZORA DIVAD";
  entry.scene = "BubbleBalanceScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildBubbleBalanceScene;
  entry.instructions =
      "Hold the bubble in the ring to level the board.\nTwist left and right for the coins.\nTilt both "
      "bubbles into their glowing boxes and hold them there for 3 seconds.";
  entry.player = [] { return std::make_unique<BubbleBalancePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
