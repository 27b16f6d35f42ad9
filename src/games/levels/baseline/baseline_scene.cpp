/*
 * Builds the baseline level out of objects and registers it with the engine. BuildBaseLineScene
 * makes the standing parts (HUD, run controller, audio, menu), while the board itself is a
 * template, BuildPlayObject, instantiated only once a level has been picked. The backgrounds are
 * templates too, three looks from one builder. Small components give the motion: each keeps its
 * own clock or position and advances it by the frame's delta time. The progress arc, the ball's
 * look and the effects read or listen to the ring, ball and game controller through raw pointers
 * and references, which the builder must set after creating those objects.
 */
#include "core/asset_loader.h"
#include "core/audio.h"
#include "engine/audio/clip.h"
#include "engine/effects/trail.h"
#include "engine/scene/engine.h"
#include "games/levels/baseline/baseline.h"
#include "games/levels/baseline/baseline_player.h"
#include "games/levels/baseline/baseline_screens.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/registry.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace corvane {
namespace {

// Bundle prefix that Art joins to a picture's name with a colon, so Art("Ring") gives
// "baseline/gameasset:Ring".
constexpr const char* kArt = "baseline/gameasset";
constexpr const char* kSoundBundle = "baseline/baselinesounds";
constexpr float kViewHalfHeight = 4.5f;
// The half height times an 844 by 390 landscape ratio, about 9.74 units. The wrap limits, the
// backdrop size and the pine row are all derived from it.
constexpr float kViewHalfWidth = kViewHalfHeight * 844.0f / 390.0f;
constexpr float kRingRadius = 1.0f;  // the ring picture's radius at scale 1

std::string Art(std::string_view name) { return fmt::format("{}:{}", kArt, name); }

/// The arc over the ring that fills as the three seconds outside run out: a radial fill drawn in the
/// world, from the top, clockwise, in the ring's own space so that it grows and moves with it.
class BaseLineProgressArc : public Component {
 public:
  // Set by BuildPlayObject after the component is added. LateUpdate does nothing without ring and
  // line, and the track is optional.
  BaseLineRing* ring = nullptr;
  LineRenderer* line = nullptr;
  LineRenderer* track = nullptr;

  void LateUpdate() override {
    if (!ring || !line) return;
    // The ring's own progress bar decides when there is one. Without it the arc shows while the
    // ring is active, filled by the share of bufferTime already used: 1.5 of 3 seconds gives 0.5.
    const bool shown = ring->ProgressBar ? ring->ProgressBar->Visible() : ring->IsActive;
    const float fill =
        ring->ProgressBar ? ring->ProgressBar->FillAmount() : ring->deltaTime / ring->bufferTime;
    const float scaleNow = ring->GetObject().GetTransform().LocalScale().x;
    // The points lie in the ring's space and are scaled again with it, so the wanted world radius,
    // Pscale + scaleNow, is divided by the scale. At scale 2 with Pscale 0.3 the local radius is
    // 1.15, drawn as 2.3. The floor of 0.01 keeps a ring shrunk to nothing from dividing by zero.
    const float radius = kRingRadius * (ring->Pscale + scaleNow) / std::max(scaleNow, 0.01f);
    if (track) {
      track->color.a = shown ? 0.25f : 0;
      // The full circle is rebuilt only when its radius has really changed; its alpha above is set
      // every frame.
      if (track->points.empty() || std::fabs(trackRadius_ - radius) > 1e-4f) {
        trackRadius_ = radius;
        track->points.clear();
        // Sine for x and cosine for y start the circle at the top and run clockwise: i = 16 is a
        // quarter turn and lands at the right. The last point stops short of the first because the
        // track's loop flag closes the gap.
        for (int i = 0; i < 64; ++i) {
          const float a = static_cast<float>(i) / 64 * 6.2831853f;
          track->points.push_back({radius * std::sin(a), radius * std::cos(a), 0});
        }
      }
    }
    // Cleared before the early return, so a hidden or empty arc leaves no points from the frame
    // before.
    line->points.clear();
    if (!shown || fill <= 0) return;
    // Segments follow the fill, 32 for a half circle, so the spacing stays even as it grows. At
    // least two are drawn: a fill of 0.01 would otherwise give none and divide by zero below.
    const int steps = std::max(2, static_cast<int>(fill * 64));
    for (int i = 0; i <= steps; ++i) {
      const float a = fill * static_cast<float>(i) / static_cast<float>(steps) * 6.2831853f;
      line->points.push_back({radius * std::sin(a), radius * std::cos(a), 0});
    }
    // Amber turning to red as the time runs out.
    line->color = Color{1, 0.78f - 0.6f * fill, 0.2f - 0.15f * fill, 1};
  }

 private:
  // Radius the track was last built for; -1 until the first build.
  float trackRadius_ = -1;
};

/// Snow that drifts across the view and wraps round: motion while the board is still.
class BaseLineSnow : public Component {
 public:
  // Units per second. Both parts are expected to be negative, since Update wraps only at the left
  // and bottom edges.
  Vec2 drift{-0.35f, -0.5f};
  float sway = 0.25f, phase = 0;
  void Update() override {
    Transform& t = GetObject().GetTransform();
    phase += GetEngine().DeltaTime();
    Vec3 p = t.LocalPosition();
    // The sway is added to the speed, not to the position, so a flake slows and hurries along its
    // way and may briefly move right, yet still travels left on average.
    p.x += (drift.x + sway * std::sin(phase * 1.3f)) * GetEngine().DeltaTime();
    p.y += drift.y * GetEngine().DeltaTime();
    // Shifts by the whole span, view plus half a unit on each side, instead of setting a fixed
    // edge, which keeps the overshoot: -5.02 becomes 4.98.
    if (p.y < -kViewHalfHeight - 0.5f) p.y += 2 * kViewHalfHeight + 1;
    if (p.x < -kViewHalfWidth - 0.5f) p.x += 2 * kViewHalfWidth + 1;
    t.SetLocalPosition(p);
  }
};

/// Clouds that slide slowly and come back on the other side.
class BaseLineCloud : public Component {
 public:
  // Units per second to the right. A negative speed would never reach the wrap test below.
  float speed = 0.15f;
  void Update() override {
    Transform& t = GetObject().GetTransform();
    Vec3 p = t.LocalPosition();
    p.x += speed * GetEngine().DeltaTime();
    // The widest cloud BuildBackground makes is 4.2 units, so a margin of 3 puts it wholly out of
    // view on both sides of the jump.
    if (p.x > kViewHalfWidth + 3) p.x = -kViewHalfWidth - 3;
    t.SetLocalPosition(p);
  }
};

/// The ball's look: it squashes a little as it goes and glows brighter while it is outside the ring.
class BaseLineBallLook : public Component {
 public:
  BaseLineRing* ring = nullptr;
  SpriteRenderer* glow = nullptr;
  Object* body = nullptr;
  void Update() override {
    t_ += GetEngine().DeltaTime();
    if (body) {
      // Width and height always add up to 2 (1.05 by 0.95 at one extreme), so the ball seems to
      // squash without growing.
      const float breathe = 1 + 0.05f * std::sin(t_ * 4);
      body->GetTransform().SetLocalScale({breathe, 2 - breathe, 1});
    }
    if (glow && ring) {
      const bool outside = ring->IsFocusout;
      // Outside the ring the alpha beats fast between 0.4 and 1; inside it breathes slowly between
      // 0.45 and 0.75.
      const float pulse = outside ? 0.7f + 0.3f * std::sin(t_ * 14) : 0.6f + 0.15f * std::sin(t_ * 2);
      glow->tint = outside ? Color{1, 0.35f, 0.3f, pulse} : Color{1, 0.93f, 0.6f, pulse};
    }
  }

 private:
  float t_ = 0;
};

/// The sounds and sparks of the level's moments, and the warning tone's clip for the secondary channel.
class BaseLineEffects : public Component {
 public:
  // Call this once the game controller has its ball and ring: a null one is skipped and its sounds
  // and sparks are never connected. It also needs the component to be held by a shared pointer
  // already, so it cannot be moved into the constructor.
  void Bind(BaseLineGameController& game) {
    auto self = shared_from_this();
    if (game.BaseLineBall)
      game.BaseLineBall->OnComplete.Subscribe(self, [this] {
        GameSounds::Play(*this, "Pass");
        SparkBurst::Spawn(GetScene(), {0, 0, -0.5f}, {Color::Hex(0xFFF3B0), Color::Hex(0xFFFFFF)}, 14, 3.5f);
      });
    game.OnLevelSuccess.Subscribe(self, [this](int, int, int) {
      GameSounds::Play(*this, "Win");
      // Three bursts side by side, at x = -3, 0 and 3.
      for (int i = 0; i < 3; ++i)
        SparkBurst::Spawn(GetScene(), {-3.0f + 3.0f * static_cast<float>(i), 1.5f, -0.5f},
                          {Color::Hex(0xFFD34D), Color::Hex(0x7FE0FF), Color::Hex(0xFF8FB3)}, 24, 5);
    });
    // The controller is captured by reference, which relies on it sitting on the same root object
    // as this component.
    game.OnLevelFailed.Subscribe(self, [this, &game](int, int, int) {
      GameSounds::Play(*this, "Fail");
      if (game.BaseLineBall) {
        // Read when the level fails, not when bound, because the ball has moved since.
        const Vec3 at = game.BaseLineBall->GetObject().GetTransform().Position();
        SparkBurst::Spawn(GetScene(), at + Vec3{0, 0, -0.5f}, {Color::Hex(0xFF6B5E), Color::Hex(0x7A2B2B)},
                          18, 3);
      }
    });
    if (game.BaseLineRing)
      game.BaseLineRing->onWarning = [this](bool on) {
        // Only the start of a warning makes a sound; its end is silent.
        if (on) GameSounds::Play(*this, "Slip");
      };
  }
};

/// Swings its object about z on a slow beat: pennants in the wind, a hanging lamp.
class BaseLineSwing : public Component {
 public:
  // Degrees of swing to each side of rest, beat in radians per second, phase in radians. With
  // degrees 5 and rest 9 the angle runs from 4 to 14.
  float degrees = 8, speed = 2.2f, phase = 0, rest = 0;
  void Update() override {
    t_ += GetEngine().DeltaTime();
    GetObject().GetTransform().SetLocalEuler({0, 0, rest + degrees * std::sin(t_ * speed + phase)});
  }

 private:
  float t_ = 0;
};

/// A puff of smoke that rises from the chimney, swells and fades, and starts again.
class BaseLineSmoke : public Component {
 public:
  // Seconds into the current puff and length of one puff. Builders set age to stagger several
  // puffs.
  float age = 0, life = 3.3f;
  void Update() override {
    // The remainder carries the overshoot into the next puff, so staggered puffs keep their
    // spacing.
    age = std::fmod(age + GetEngine().DeltaTime(), life);
    const float f = age / life;
    Transform& t = GetObject().GetTransform();
    t.SetLocalPosition({0.4f - 0.5f * f + 0.08f * std::sin(f * 9), 1.0f + 1.3f * f, 0});
    t.SetLocalScale(Vec3{0.6f + 1.4f * f});
    // The alpha falls from 0.5 to 0 over the life, so the jump back down to the chimney happens
    // while the puff cannot be seen.
    if (auto* sprite = GetObject().Get<SpriteRenderer>()) sprite->tint.a = 0.5f * (1 - f);
  }
};

/// A bird of prey that rides the wind in wide, slow loops over the valley, tipping its wings.
class BaseLineGlider : public Component {
 public:
  // The height runs at twice the rate of the width, which draws a flat figure of eight. At speed
  // 0.25 one round takes about 25 seconds.
  Vec2 centre{0}, radius{3, 0.6f};
  float speed = 0.25f, t = 0;
  void Update() override {
    t += GetEngine().DeltaTime() * speed;
    Transform& tr = GetObject().GetTransform();
    tr.SetLocalPosition({centre.x + radius.x * std::cos(t), centre.y + radius.y * std::sin(t * 2), 6.5f});
    tr.SetLocalEuler({0, 0, 6 * std::sin(t * 3)});
  }
};

/// What stands in front of the far peaks: a ridge of pines, a hut with a lit window and a smoking
/// chimney, a line of pennants between two poles, and a bird gliding over the valley.
void BuildForeground(Object& root, Color ridge, Color light) {
  Scene& scene = root.GetScene();
  const Color dark = Lerp(ridge, Color(0, 0, 0), 0.25f);
  // Slabs 10 wide set 7 apart overlap by 3 and reach past both edges of the view; the middle one
  // stands 0.25 higher.
  for (int i = 0; i < 3; ++i)
    look::Shape(root, "Ridge", {-7.0f + i * 7.0f, -4.9f + 0.25f * static_cast<float>(i % 2), 6.8f},
                {10.0f, 2.0f}, ridge, -86, 1.0f);
  // Sines of the index stand in for random numbers: the row looks uneven but is the same in every
  // build and takes nothing from the look generator.
  for (int i = 0; i < 20; ++i) {
    const float x = -kViewHalfWidth + 0.3f + i * 1.02f + 0.3f * std::sin(i * 2.3f);
    const float h = 0.7f + 0.35f * std::fabs(std::sin(i * 1.7f));
    Object& pine = scene.Create("Pine", &root);
    pine.GetTransform().SetLocalPosition({x, -4.35f + 0.12f * std::sin(i * 0.9f), 6.7f});
    look::Shape(pine, "Trunk", {0, 0.1f, 0}, {0.1f, 0.3f}, Color::Hex(0x4A3426), -85);
    // Each tier is a square turned by 45 degrees into a diamond. For h = 1 the widths are 0.62,
    // 0.47 and 0.32 and the centres rise by 0.28, so the tiers overlap; the topmost takes the
    // light colour.
    for (int tier = 0; tier < 3; ++tier) {
      const float w = h * (0.62f - tier * 0.15f);
      look::Shape(pine, "Tier", {0, 0.25f + h * tier * 0.28f, 0}, {w, w}, tier == 2 ? light : dark, -85,
                  w * 0.12f)
          .GetTransform()
          .SetLocalEuler({0, 0, 45});
    }
  }
  // The hut, on the right, its window warm and its smoke drifting off.
  Object& hut = scene.Create("Hut", &root);
  hut.GetTransform().SetLocalPosition({7.6f, -3.85f, 6.6f});
  look::Shape(hut, "Walls", {0, 0, 0}, {1.3f, 0.8f}, Color::Hex(0x8A5A3C), -84, 0.06f);
  // Mirroring both offset and angle by side makes the two slabs slope down and outwards from a
  // ridge in the middle.
  for (float side : {-1.0f, 1.0f})
    look::Shape(hut, "Roof", {side * 0.36f, 0.5f, 0}, {0.95f, 0.22f}, Color::Hex(0xF4F7FB), -83, 0.08f)
        .GetTransform()
        .SetLocalEuler({0, 0, side * -28});
  look::Shape(hut, "Window", {-0.3f, 0, 0}, {0.3f, 0.3f}, Color::Hex(0xFFD77A), -83, 0.05f);
  look::Shape(hut, "Door", {0.3f, -0.12f, 0}, {0.3f, 0.55f}, Color::Hex(0x4A3426), -83, 0.05f);
  look::Shape(hut, "Chimney", {0.4f, 0.75f, 0}, {0.16f, 0.35f}, Color::Hex(0x6B4A3A), -84);
  for (int i = 0; i < 3; ++i) {
    Object& puff =
        look::Shape(hut, "Smoke", {0.4f, 1.1f + i * 0.35f, 0}, {0.28f + i * 0.1f, 0.28f + i * 0.1f},
                    Color(1, 1, 1, 0.45f - i * 0.12f), -84, 0.2f + i * 0.05f);
    // The smoke component places the puff anew each frame, so its age is what keeps the three
    // apart: 0, 1.1 and 2.2 of a 3.3 second life, evenly spread.
    puff.Add<BaseLineSmoke>().age = i * 1.1f;
  }
  // Pennants strung between two poles on the left.
  Object& line = scene.Create("Pennants", &root);
  line.GetTransform().SetLocalPosition({-7.8f, -3.4f, 6.6f});
  for (float x : {-1.2f, 1.2f})
    look::Shape(line, "Pole", {x, -0.35f, 0}, {0.07f, 1.3f}, Color::Hex(0x4A3426), -84);
  look::Shape(line, "Rope", {0, 0.22f, 0}, {2.4f, 0.03f}, Color::Hex(0x2A2A33, 0.8f), -84);
  const Color flags[] = {Color::Hex(0xFF6B5E), Color::Hex(0xFFD34D), Color::Hex(0x4ADE80),
                         Color::Hex(0x3FB6FF), Color::Hex(0xF4F7FB)};
  for (int i = 0; i < 7; ++i) {
    // The hinge sits at the rope and the cloth hangs below it as a child, so the swing turns about
    // the cloth's top edge and not its centre.
    Object& hinge = scene.Create("Pennant", &line);
    hinge.GetTransform().SetLocalPosition({-1.0f + i * 0.33f, 0.2f, 0});
    look::Shape(hinge, "Cloth", {0, -0.13f, 0}, {0.2f, 0.24f}, flags[i % 5], -83, 0.03f);
    auto& swing = hinge.Add<BaseLineSwing>();
    // A growing phase makes the flutter run along the rope as a wave.
    swing.phase = i * 0.7f;
  }
  // The bird, seen from below: long wings held in a shallow V, a fanned tail and a white head.
  Object& bird = scene.Create("Glider", &root);
  auto& glide = bird.Add<BaseLineGlider>();
  glide.centre = {-2.5f, 1.5f};  // below the HUD's band
  glide.radius = {5.0f, 0.35f};
  const Color feathers = Color::Hex(0x3A2E2A);
  for (float side : {-1.0f, 1.0f}) {
    // The wing object stays at the bird's centre with its shapes offset, so turning it lifts the
    // tip.
    Object& wing = scene.Create("Wing", &bird);
    look::Shape(wing, "Feathers", {side * 0.42f, 0, 0}, {0.8f, 0.14f}, feathers, -87, 0.07f);
    look::Shape(wing, "Tip", {side * 0.8f, 0.04f, 0}, {0.18f, 0.1f}, feathers, -87, 0.05f);
    auto& beat = wing.Add<BaseLineSwing>();
    // The signs follow the side, so both tips rise and fall together: the right wing runs from 4
    // to 14 degrees, the left from -4 to -14.
    beat.degrees = 5 * side, beat.speed = 1.8f, beat.rest = side * 9;
  }
  look::Shape(bird, "Body", {0, 0, 0}, {0.16f, 0.36f}, feathers, -87, 0.08f);
  look::Shape(bird, "Tail", {0, -0.22f, 0}, {0.2f, 0.14f}, feathers, -87, 0.05f);
  look::Shape(bird, "Head", {0, 0.22f, 0}, {0.12f, 0.12f}, Color::Hex(0xF4F7FB), -87, 0.06f);
}

void BuildBackground(Object& root, const char* picture, Color mist, Color snow, int clouds, Color ridge,
                     Color light) {
  Scene& scene = root.GetScene();
  Object& sky = scene.Create("Backdrop", &root);
  sky.GetTransform().SetLocalPosition({0, 0, 8});
  auto& sprite = sky.Add<SpriteRenderer>();
  sprite.texture = Art(picture);
  // Slightly larger than the view, so no edge shows at its borders.
  sprite.size = {2 * kViewHalfWidth + 0.4f, 2 * kViewHalfHeight + 0.2f};
  sprite.sortingOrder = -100;
  // Clouds behind the play, snow in front of the backdrop and behind the ball.
  Random& random = scene.GetEngine().GetLookRandom();
  // Each cloud takes its draws from the shared look generator in turn; adding or reordering one
  // changes what the later clouds and the snow receive.
  for (int i = 0; i < clouds; ++i) {
    Object& cloud = scene.Create("Cloud", &root);
    cloud.GetTransform().SetLocalPosition(
        {random.Range(-kViewHalfWidth, kViewHalfWidth), random.Range(1.2f, 3.8f), 7});
    auto& s = cloud.Add<SpriteRenderer>();
    s.texture = Art("Cloud");
    const float w = random.Range(2.6f, 4.2f);
    s.size = {w, w * 0.45f};
    s.tint = mist;
    s.sortingOrder = -90;
    cloud.Add<BaseLineCloud>().speed = random.Range(0.08f, 0.22f);
  }
  for (int i = 0; i < 26; ++i) {
    Object& flake = scene.Create("Snow", &root);
    flake.GetTransform().SetLocalPosition(
        {random.Range(-kViewHalfWidth, kViewHalfWidth), random.Range(-kViewHalfHeight, kViewHalfHeight), 6});
    auto& s = flake.Add<SpriteRenderer>();
    s.texture = Art("Snow");
    const float size = random.Range(0.08f, 0.22f);
    s.size = {size, size};
    s.tint = snow;
    s.sortingOrder = -80;
    auto& drift = flake.Add<BaseLineSnow>();
    // Both ranges stay below zero, as the snow's wrap needs.
    drift.drift = {random.Range(-0.4f, -0.15f), random.Range(-0.7f, -0.3f)};
    drift.phase = random.Range(0.0f, 6.0f);
  }
  BuildForeground(root, ridge, light);
}

/// The play object: backdrop holder, pattern picture, ring and ball.
void BuildPlayObject(Object& root) {
  Scene& scene = root.GetScene();
  // The controller comes first, and its pointers are filled in as each part is made. All parts
  // hang under root, so destroying root removes the whole board.
  auto& game = root.Add<BaseLineGameController>();
  game.BaseLineBG = &scene.Create("Backgrounds", &root).Add<BaseLineBG>();

  Object& pattern = scene.Create("Pattern", &root);
  pattern.GetTransform().SetLocalPosition({0, 0, 2});
  auto& picture = pattern.Add<SpriteRenderer>();
  picture.sortingOrder = 5;
  // Neither a size nor a texture is given here; the renderer is handed to BaseLinePattern below.
  picture.size = {0, 0};
  game.BaseLinePattern = &pattern.Add<BaseLinePattern>();
  game.BaseLinePattern->Pattern = &picture;

  Object& ball = scene.Create("Ball", &root);
  auto& animator = ball.Add<Animator>();
  animator.controller = BaseLineBallAnimator();
  auto& trail = ball.Add<TrailRenderer>();
  trail.time = 0.6f;
  trail.startWidth = 0.3f;
  trail.startColor = Color{1, 0.92f, 0.55f, 0.6f};
  trail.endColor = Color{1, 0.92f, 0.55f, 0};
  // Drawing order from back to front: pattern 5, trail 16, glow 18, ball 22, ring 30, arc track
  // 31, arc fill 32.
  trail.sortingOrder = 16;
  Object& glow = scene.Create("Glow", &ball);
  glow.GetTransform().SetLocalPosition({0, 0, 0.1f});
  auto& glowSprite = glow.Add<SpriteRenderer>();
  glowSprite.texture = Art("Glow");
  glowSprite.size = {2.0f, 2.0f};
  glowSprite.sortingOrder = 18;
  // The ball's picture is a child of its own so that BaseLineBallLook can scale it without scaling
  // the glow or the ball object the rules work on.
  Object& body = scene.Create("Pip", &ball);
  auto& bodySprite = body.Add<SpriteRenderer>();
  bodySprite.texture = Art("Ball");
  bodySprite.size = {1.0f, 1.0f};
  bodySprite.sortingOrder = 22;
  auto& ballRules = ball.Add<BaseLineBall>();
  ballRules.BaseLineAnimator = &animator;
  game.BaseLineBall = &ballRules;

  Object& ring = scene.Create("Ring", &root);
  ring.GetTransform().SetLocalPosition({0, 0, -0.5f});
  auto& ringSprite = ring.Add<SpriteRenderer>();
  ringSprite.texture = Art("Ring");
  ringSprite.size = {2.3f * kRingRadius, 2.3f * kRingRadius};
  ringSprite.sortingOrder = 30;
  auto& ringRules = ring.Add<BaseLineRing>();
  ringRules.Ball = &ball;
  game.BaseLineRing = &ringRules;
  // A child of the ring, so the arc moves and scales with it. The fill has its own object below,
  // giving each line a renderer of its own.
  Object& arc = scene.Create("Progress", &ring);
  auto& trackLine = arc.Add<LineRenderer>();
  trackLine.worldSpace = false;
  trackLine.loop = true;
  trackLine.width = 0.09f;
  // Transparent until LateUpdate first decides whether the track shows.
  trackLine.color = Color{1, 1, 1, 0};
  trackLine.sortingOrder = 31;
  Object& fillObject = scene.Create("Fill", &arc);
  auto& fillLine = fillObject.Add<LineRenderer>();
  fillLine.worldSpace = false;
  fillLine.width = 0.14f;
  fillLine.sortingOrder = 32;
  auto& progress = arc.Add<BaseLineProgressArc>();
  progress.ring = &ringRules;
  progress.line = &fillLine;
  progress.track = &trackLine;

  auto& look = ball.Add<BaseLineBallLook>();
  look.ring = &ringRules;
  look.glow = &glowSprite;
  look.body = &body;
  // Left to the end because Bind looks at the controller's ball and ring.
  root.Add<BaseLineEffects>().Bind(game);
}

// Asks for the tone and returns at once; the clip joins SceneSounds when it arrives. Each
// successful call adds another entry, so it is meant to run once per scene. Without a loader, a
// clip or an audio controller the level simply has no tone.
void LoadWarningTone(Component& owner) {
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  Engine& engine = owner.GetEngine();
  loader->LoadAsset(
      kSoundBundle, "Warning", AssetKind::AudioClip,
      [&engine](const AssetRef& ref) {
        auto* clips = engine.GetService<ClipLibrary>();
        ClipRef clip = clips ? clips->Find(ref.Source()) : nullptr;
        if (!clip) return;
        if (auto* audio = InGameAudioController::Find())
          audio->SceneSounds.push_back({GameSoundEfect::BaselineWarning, clip, "Warning"});
      },
      Lifetime(owner.weak_from_this()));
}

/// The scene's root: the frame's parts joined, and the warning tone fetched once the scene is ready.
class BaseLineSceneRoot : public BaseLineGameSceneControllelr {
 public:
  void OnSceneReady() override {
    // Requested before the base class opens the menu, so loading can run while the player is still
    // choosing a level.
    LoadWarningTone(*this);
    BaseLineGameSceneControllelr::OnSceneReady();
  }
};

}  // namespace

// No board is made here: the scene root loads it by name after the countdown. The run controller
// and menu are handed to the root directly, which spares it the search it makes for missing ones.
void BuildBaseLineScene(Scene& scene) {
  BuildFlatView(scene, kViewHalfHeight, Color::Hex(0x1B2A44));
  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create("BaseLineHud", &ui).Add<BaseLineHudController>();
  auto& run = scene.Create("MiniGameController").Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  auto& menu = scene.Create("BaseLineMenuScreen", &ui).Add<BaseLineMenuScreenController>();

  Object& root = scene.Create("BaseLineScene");
  // The names BaseLineEffects and the menu's countdown play; a new one must be added here too.
  root.Add<GameSounds>().Load(kSoundBundle, {"Pass", "Win", "Fail", "Slip", "Tick"});
  auto& controller = root.Add<BaseLineSceneRoot>();
  controller.MiniGameController = &run;
  controller.BaseLineMenuScreenController = &menu;
}

void RegisterBaseLineGame(Engine& engine, GameRegistry& registry) {
  // Folder and name must match those OnBaseLineLevelSelected loads, or no level can start.
  engine.RegisterTemplate(BaseLineGameSceneControllelr::ASSET_FOLDER_PATH,
                          BaseLineGameSceneControllelr::ASSET_BASELINE_BALL, BuildPlayObject);
  engine.RegisterTemplate(BaseLineBG::kAssetFolder, BaseLineBG::BaseLineBGTypAssetNames[0], [](Object& o) {
    BuildBackground(o, "BaseLineBG_01", Color{1, 1, 1, 0.85f}, Color{1, 1, 1, 0.85f}, 4, Color::Hex(0x3F6E5A),
                    Color::Hex(0xE8F1F8));
  });
  engine.RegisterTemplate(BaseLineBG::kAssetFolder, BaseLineBG::BaseLineBGTypAssetNames[1], [](Object& o) {
    BuildBackground(o, "BaseLineBG_02", Color{0.85f, 0.95f, 1, 0.7f}, Color{0.9f, 0.97f, 1, 0.95f}, 3,
                    Color::Hex(0x2F4E63), Color::Hex(0xDCEAF5));
  });
  engine.RegisterTemplate(BaseLineBG::kAssetFolder, BaseLineBG::BaseLineBGTypAssetNames[2], [](Object& o) {
    BuildBackground(o, "BaseLineBG_03", Color{1, 0.85f, 0.88f, 0.75f}, Color{1, 0.95f, 0.97f, 0.9f}, 2,
                    Color::Hex(0x5A4466), Color::Hex(0xF6E3EA));
  });
  engine.RegisterTemplate("baseline/baselinewinscreen", "BaseLineWinScreen",
                          [](Object& o) { o.Add<BaseLineWinScreenController>(); });
  engine.RegisterTemplate("baseline/baselinefailedscreen", "BaseLineFailedScreen",
                          [](Object& o) { o.Add<BaseLineFailedScreenController>(); });

  GameEntry entry;
  // The same number as kBaseLineGame in the screens' code, which sends it with level requests and
  // scores.
  entry.id = 17;
  entry.enumName = "BaseLine";
  entry.title = "BASELINE";
  entry.scene = "BaseLineScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildBaseLineScene;
  entry.instructions =
      "Tilt the board to carry the rope ring after the little climber.\nKeep it inside the ring along "
      "each trail; three seconds outside ends the climb.";
  // A new player for each call, so no held tilt or delayed input carries over from an earlier run.
  entry.player = [] { return std::make_unique<BaseLinePlayer>(); };
  // The level menu offers the next level; Start plays it after its 3-2-1.
  entry.begin = [](Engine& engine) {
    // Goes through the real button, so it works only after the menu's Init has connected the
    // handler, and it plays the level Init selected.
    if (auto* menu = engine.FindComponent<BaseLineMenuScreenController>(true))
      if (Button* start = menu->Widgets().Find<Button>("StartBtn")) start->Click();
  };
  // The countdown's three seconds and half a second to spare for the board to load.
  entry.leadInSeconds = 3.5;
  registry.Add(std::move(entry));
}

}  // namespace corvane
