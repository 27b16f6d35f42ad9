#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "games/arcade/brickbreaker/brickbreaker_player.h"
#include "games/arcade/brickbreaker/brickbreaker_world.h"
#include "minigame/game_scene.h"
#include "minigame/hud.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kTemplates = "brickbreak/brickbreakenvironment";
constexpr float kCameraHalfHeight = 6.0f, kCameraLift = 1.25f;
constexpr float kCeilingY = 4.3f;
// The play that the view keeps under the HUD's band: from the view's foot, just under the miss line, to
// a little over the ceiling's beam, so that the score and the clock never touch the temple's frame.
constexpr float kPlayBottom = kCameraLift - kCameraHalfHeight, kPlayTop = 5.25f;
// The highest that the view's top edge reaches on any screen: the band never takes more than half the
// screen, so the view is at most twice the play. The frieze and the walls beyond go on up to it.
constexpr float kViewCeiling = kPlayBottom + 2 * (kPlayTop - kPlayBottom) + 0.3f;
// The width of the beam, the frieze and the miss line's glow: past both edges of the widest view.
constexpr float kFrameWidth = 44;
constexpr float kBallRadius = 0.18f;
constexpr float kPaddleLength = 2.0f;
constexpr Color kTempleDark = Color::Hex(0x2A0F22);
constexpr PhysicsMaterial kBouncy{1, 0};
// The glazes of the plain tiles: lapis, jade, coral, lilac and cream all stand out against the sunset,
// and none is the gold, turquoise or dark crystal of the tiles with a prize inside.
constexpr Color kGlazes[] = {Color::Hex(0x6F8CFF), Color::Hex(0x5EDB8E), Color::Hex(0xFF8A7A),
                             Color::Hex(0xC39BFF), Color::Hex(0xFFF1D6)};
// Where the sun (or the moon) stands in the canyon; its halo takes each level's tint.
constexpr Vec2 kSunAt{-3.4f, -0.9f};

using look::Paint;
using look::Shape;

Object& Solid(Object& parent, std::string name, Vec3 at, Vec2 size, std::string tag = {}) {
  Object& o = parent.GetScene().Create(std::move(name), &parent);
  o.GetTransform().SetLocalPosition(at);
  if (!tag.empty()) o.SetTag(std::move(tag));
  auto& box = o.Add<BoxCollider2D>();
  box.size = size;
  box.SetMaterial(kBouncy);
  return o;
}

// ---- Layouts ---------------------------------------------------------------------------------------------

/// A brick: a glazed tile with a bevel and a gloss, casting a soft shadow on the sky behind the gate.
void MakeBrick(Object& layout, Vec3 at, Color glaze) {
  Object& brick = Solid(layout, "Brick", at, {1.5f, 0.46f}, brick_tags::kBrick);
  Paint(brick, {1.5f, 0.46f}, glaze, brick_world::kBrickOrder).texture = brick_world::Picture("brick");
  Shape(brick, "Shadow", {0.09f, -0.11f, 0.05f}, {1.46f, 0.42f}, Color::Hex(0x2A0F22, 0.35f),
        brick_world::kBrickShadowOrder, 0.08f);
  layout.Get<BrickBreakerLevelController>()->brickList.push_back(&brick);
}

/// Rows of eight across the gate, top row first, each row glazed in its own colour.
void BuildLayout(Object& layout, int rows, int palette) {
  layout.Add<BrickBreakerLevelController>();
  static constexpr float kTop = 3.55f, kRowGap = 0.6f, kColumnGap = 1.66f;
  for (int row = 0; row < rows; ++row) {
    const float y = (rows == 1 ? 3.0f : kTop) - row * kRowGap;
    const Color glaze = kGlazes[(row + palette) % 5];
    for (int column = 0; column < 8; ++column)
      // The layout stands at x = -0.65, so its own x is shifted back to the arena's middle.
      MakeBrick(layout, {0.65f + (column - 3.5f) * kColumnGap, y, 0}, glaze);
  }
}

// ---- Balls and drops -------------------------------------------------------------------------------------

/// A ball: a white-hot core with a dark rim, a halo of its colour and a comet tail of embers.
void BuildBall(Object& ball, Color halo, Color core, Color tail) {
  ball.SetLayer(BrickBreakerBallController::kBallLayer);
  auto& body = ball.Add<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetDrag(0);
  body.SetAngularDrag(0);
  body.SetConstraints(kFreezeRotationZ);
  auto& circle = ball.Add<CircleCollider2D>();
  circle.radius = kBallRadius;
  circle.SetMaterial(kBouncy);
  ball.Add<BrickBreakerBallController>();
  Paint(ball, {kBallRadius * 2.7f, kBallRadius * 2.7f}, core, brick_world::kBallOrder).texture =
      brick_world::Picture("ball");
  brick_world::Picture(ball, "Halo", "glow", {0, 0, 0.01f}, {1.1f, 1.1f}, halo.WithAlpha(0.55f),
                       brick_world::kTrailOrder);
  auto& trail = ball.Add<BrickBallTrail>();
  for (int i = 0; i < BrickBallTrail::kLength; ++i) {
    const float k = 1 - static_cast<float>(i) / BrickBallTrail::kLength;
    const float size = 0.25f + 0.5f * k;
    trail.dots.push_back(
        &brick_world::Picture(ball, "Ember", "glow", {0, 0, 0.02f}, {size, size},
                              Lerp(Color::Hex(0xFF3D2E), tail, k).WithAlpha(0.35f + 0.6f * k),
                              brick_world::kTrailOrder)
             .GetObject());
  }
}

void BuildHitEffect(Object& effect) {
  auto& e = effect.Add<ParticleEmitter>();
  e.looping = false;
  e.duration = 0.3f;
  e.rateOverTime = 0;
  e.bursts = {{0, 14}};
  e.startLifetime = {0.35f, 0.7f};
  e.startSpeed = {2, 5};
  e.startSize = {0.08f, 0.2f};
  e.shape = EmitterShape::Circle;
  e.radius = 0.3f;
  e.gravityModifier = 0.6f;
  e.drag = 1.5f;
  e.space = SimulationSpace::World;
  e.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  e.sortingOrder = 45;
  e.additive = true;
  // The emitter faces the camera, so the circle opens in the play plane.
  effect.GetTransform().SetEuler({0, 180, 0});
}

/// A sun coin in a golden glow; the coin spins as it falls, and the glow stays round, so that a coin
/// seen edge-on still reads.
Object& CoinBody(Object& parent, Vec3 at) {
  brick_world::Picture(parent, "Glow", "glow", at + Vec3{0, 0, 0.01f}, {1.2f, 1.2f},
                       Color::Hex(0xFFC23D, 0.8f), brick_world::kFlashOrder);
  Object& spin = parent.GetScene().Create("Spin", &parent);
  spin.GetTransform().SetLocalPosition(at);
  Paint(spin, {0.58f, 0.58f}, Color(1, 1, 1, 1), brick_world::kDropOrder).texture =
      brick_world::Picture("coin");
  return spin;
}

void BuildCoin(Object& coin) {
  coin.SetTag(brick_tags::kCoin);
  auto& body = coin.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& sphere = coin.Add<SphereCollider>();
  sphere.radius = 0.28f;
  sphere.SetTrigger(true);
  coin.Add<BrickBreakerCoin>().childObj = &CoinBody(coin, {0, 0, 0});
}

void BuildMultipleCoin(Object& burst) {
  auto& explosion = burst.Add<BrickBreakerCoinExplosion>();
  const Vec3 offsets[] = {{-0.35f, 0.1f, 0}, {0, 0.3f, 0}, {0.35f, 0.1f, 0}};
  for (const Vec3& at : offsets) {
    Object& coin = burst.GetScene().Create("BurstCoin", &burst);
    coin.SetTag(brick_tags::kCoin);
    coin.GetTransform().SetLocalPosition(at);
    auto& body = coin.Add<Rigidbody>();
    body.SetMass(1);
    body.SetConstraints(kFreezePositionZ | kFreezeRotation);
    body.SetGravityScale(0.35f);
    auto& sphere = coin.Add<SphereCollider>();
    sphere.radius = 0.28f;
    sphere.SetTrigger(true);
    CoinBody(coin, {0, 0, 0});
    explosion.rb.push_back(&body);
  }
}

/// The twist token: turquoise, with two turning arrows, swinging as it falls.
void BuildTwistIcon(Object& icon) {
  icon.SetTag(brick_tags::kTwistIcon);
  auto& body = icon.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& sphere = icon.Add<SphereCollider>();
  sphere.radius = 0.34f;
  sphere.SetTrigger(true);
  // The halo does not swing with the token, so the token reads even while it is edge-on.
  brick_world::Picture(icon, "Halo", "glow", {0, 0, 0.02f}, {1.5f, 1.5f}, Color::Hex(0x7CF3FF, 0.9f),
                       brick_world::kFlashOrder);
  Object& swing = icon.GetScene().Create("Swing", &icon);
  swing.Add<BrickBreakerTwistMovement>();
  Paint(swing, {0.74f, 0.74f}, Color(1, 1, 1, 1), brick_world::kDropOrder).texture =
      brick_world::Picture("twist_icon");
  icon.Add<BrickBreakerCoin>();
}

// ---- Backgrounds -----------------------------------------------------------------------------------------

/// The canyon seen through the gate: golden hour (first), crimson dusk (second) or moonrise (third).
/// A sky, then the halo round the sun that the levels tint, then the land with its haze over the halo,
/// and motes drifting in the warm air.
void BuildBackground(Object& bg, int kind) {
  static constexpr const char* kSkies[] = {"sky_1", "sky_2", "sky_3"};
  static constexpr const char* kLands[] = {"land_1", "land_2", "land_3"};
  static constexpr Color kHalo[] = {Color::Hex(0xFFE9A8), Color::Hex(0xFFB070), Color::Hex(0xCFC4FF)};
  static constexpr Color kMote[] = {Color::Hex(0xFFF1C2), Color::Hex(0xFFC9A0), Color::Hex(0xDCD6FF)};
  // Only the gate shows the canyon, and the land only its lower part: smaller pictures cost less to fill.
  brick_world::Picture(bg, "Sky", kSkies[kind], {0, 1.2f, 9}, {18.5f, 12.2f}, Color(1, 1, 1, 1),
                       brick_world::kSkyOrder);
  Object& halo = Shape(bg, "Glow", {kSunAt.x, kSunAt.y, 8.95f}, {3.9f, 3.9f}, kHalo[kind].WithAlpha(0.6f),
                       brick_world::kHaloOrder, 1.95f);
  halo.Add<Bob>().amplitude = 0.04f;
  brick_world::Picture(bg, "Land", kLands[kind], {0, -1.3f, 8.9f}, {18.5f, 7.2f}, Color(1, 1, 1, 1),
                       brick_world::kLandOrder);
  for (int i = 0; i < 14; ++i) {
    Object& mote =
        Shape(bg, "Mote", {0, 0, 8.8f}, {0.07f, 0.07f}, kMote[kind], brick_world::kMoteOrder, 0.035f);
    auto& drift = mote.Add<BrickMote>();
    drift.home = {std::fmod(i * 5.13f, 14.0f) - 7, std::fmod(i * 2.71f, 7.0f) - 3.2f};
    drift.reach = {0.8f + 0.1f * (i % 4), 0.4f};
    drift.speed = 0.15f + 0.03f * (i % 5);
    drift.phase = i * 1.7f;
  }
}

// ---- The gate --------------------------------------------------------------------------------------------

/// A torch on the temple wall: an iron bracket, a bowl, a flickering flame and the warm light it casts.
void BuildTorch(Object& wall, Vec3 at) {
  Object& torch = wall.GetScene().Create("Torch", &wall);
  torch.GetTransform().SetLocalPosition(at);
  Object& light = brick_world::Picture(torch, "Light", "glow", {0, 0.35f, 0.02f}, {3.4f, 3.4f},
                                       Color::Hex(0xFF9A3D, 0.38f), brick_world::kTorchLightOrder)
                      .GetObject();
  Shape(torch, "Bracket", {0, -0.35f, 0}, {0.12f, 0.7f}, Color::Hex(0x1E0C14), brick_world::kPillarOrder,
        0.04f);
  Shape(torch, "Bowl", {0, 0, -0.01f}, {0.5f, 0.2f}, Color::Hex(0xC98A2E), brick_world::kPillarOrder, 0.08f);
  Object& flame = wall.GetScene().Create("Flame", &torch);
  flame.GetTransform().SetLocalPosition({0, 0.08f, -0.02f});
  // The flame's picture hangs from its foot, so it flickers upwards.
  SpriteRenderer& f = Paint(flame, {0.46f, 0.7f}, Color(1, 1, 1, 1), brick_world::kFlameOrder);
  f.texture = brick_world::Picture("flame");
  f.pivot = {0.5f, 0};
  auto& flicker = flame.Add<BrickFlicker>();
  flicker.light = &light;
  flicker.phase = at.x;
}

// ---- Gauge -----------------------------------------------------------------------------------------------

/// The twist prompt: a dark tablet framed in gold, on which the sun face slides with the twist.
BrickTwistIndicator& BuildGauge(Scene& scene) {
  Object& root = scene.Create("BrickTwistGauge");
  root.GetTransform().SetPosition({0, 0.6f, -2});
  auto& gauge = root.Add<BrickTwistIndicator>();
  Object& panel = scene.Create("Indicator", &root);
  Shape(panel, "Frame", {0, 0, 0.01f}, {6.7f, 2.5f}, Color::Hex(0xFFC23D), 59, 0.6f);
  Shape(panel, "Plate", {0, 0, 0}, {6.4f, 2.2f}, Color::Hex(0x2A0F22, 0.96f), 60, 0.5f);
  Shape(panel, "Track", {0, -0.3f, -0.01f}, {5.2f, 0.26f}, Color::Hex(0x5A2A1C), 61, 0.13f);
  const float side = BrickTwistIndicator::kSideDegrees / BrickTwistIndicator::kRange * 2.5f;
  Shape(panel, "LeftGoal", {-side - 0.5f, -0.3f, -0.015f}, {1.6f, 0.26f}, Color::Hex(0x2FD3C2, 0.75f), 62,
        0.13f);
  Shape(panel, "RightGoal", {side + 0.5f, -0.3f, -0.015f}, {1.6f, 0.26f}, Color::Hex(0x2FD3C2, 0.75f), 62,
        0.13f);
  Object& slider = scene.Create("Slider", &panel);
  slider.GetTransform().SetLocalPosition({0, -0.3f, 0});
  Object& handle = scene.Create("Ball", &slider);
  handle.GetTransform().SetLocalPosition({0, 0, -0.03f});
  Paint(handle, {0.72f, 0.72f}, Color(1, 1, 1, 1), 64).texture = brick_world::Picture("medallion");
  Object& left =
      Shape(panel, "LeftDone", {-2.9f, -0.3f, -0.02f}, {0.42f, 0.42f}, Color::Hex(0xFFE08A), 63, 0.21f);
  Object& right =
      Shape(panel, "RightDone", {2.9f, -0.3f, -0.02f}, {0.42f, 0.42f}, Color::Hex(0xFFE08A), 63, 0.21f);
  look::Words(panel, "Caption", {0, 0.42f, -0.02f}, "TWIST LEFT AND RIGHT", 0.34f, Color::Hex(0xFFE9B0), 66);
  gauge.Indicator = &panel;
  gauge.Ball = &handle;
  gauge.leftMark = &left;
  gauge.rightMark = &right;
  gauge.sliderWidth = 5.2f;
  left.SetActive(false);
  right.SetActive(false);
  panel.SetActive(false);
  return gauge;
}

/// The paddle's look on its scaled body: a turquoise bar with gold horns, a light under it, and the sun
/// face in the middle, which stays round however long the level makes the paddle.
Object& BuildPaddleArt(Object& paddle) {
  Scene& scene = paddle.GetScene();
  Object& art = scene.Create("Art", &paddle);
  // The body lies along its own y; the art is drawn lying along x.
  art.GetTransform().SetLocalEuler({0, 0, 90});
  brick_world::Picture(art, "Light", "glow", {0, -0.05f, 0.02f}, {kPaddleLength + 1.2f, 1.4f},
                       Color::Hex(0x2FD3C2, 0.5f), brick_world::kPaddleLightOrder);
  Paint(art, {kPaddleLength + 0.1f, 0.56f}, Color(1, 1, 1, 1), brick_world::kPaddleOrder).texture =
      brick_world::Picture("paddle");
  Object& round = scene.Create("Face", &paddle);
  round.Add<BrickKeepRound>();
  Object& face = scene.Create("Sun", &round);
  face.GetTransform().SetLocalEuler({0, 0, 90});
  face.GetTransform().SetLocalPosition({0, 0, -0.02f});
  Paint(face, {0.74f, 0.74f}, Color(1, 1, 1, 1), brick_world::kFaceOrder).texture =
      brick_world::Picture("medallion");
  return art;
}

}  // namespace

void BuildBrickBreakScene(Scene& scene) {
  // The camera takes in the HUD's band above the ceiling, where the score and the clock stand clear of
  // the beam on the temple's dark frieze, at any screen height; the arena keeps its size in the world.
  Object& camera = BuildFlatView(scene, kCameraHalfHeight, kTempleDark);
  camera.GetTransform().SetPosition({0, kCameraLift, -10});
  auto& fit = camera.Add<HudBandFit>();
  fit.playHalfHeight = (kPlayTop - kPlayBottom) / 2;
  fit.playCentreY = (kPlayTop + kPlayBottom) / 2;
  auto& shake = camera.Add<CameraShake>();
  MiniGameController& run =
      BuildRunFrame(scene, "BrickBreakHud", [](Scene& s) -> TwistGauge& { return BuildGauge(s); });

  // The arena is a temple gate: sandstone pillars for walls, a carved beam for the ceiling, dark
  // torch-lit masonry beyond, and the canyon through the opening.
  Object& arena = scene.Create("Arena");
  Object& horizontal = scene.Create("BoarderHorizontal", &arena);
  Object& vertical = scene.Create("BoarderVertical", &arena);
  // A pillar stands on the wall's outer side, so its inner face is where the ball turns.
  auto wall = [&](Object& set, const char* name, float outward) -> Object& {
    Object& w = Solid(set, name, {0, 0, 0}, {0.4f, 12});
    SpriteRenderer& pillar = brick_world::Picture(w, "Pillar", "pillar", {outward * 0.25f, -0.4f, 0},
                                                  {0.9f, 9.0f}, Color(1, 1, 1, 1), brick_world::kPillarOrder);
    pillar.flipX = outward > 0;
    return w;
  };
  Object& leftWall = wall(horizontal, "LeftBoarder", -1);
  Object& rightWall = wall(horizontal, "RightBoarder", 1);
  Object& vLeft = wall(vertical, "VerticalLeftBoarder", -1);
  Object& vRight = wall(vertical, "VerticalRightBoarder", 1);
  vertical.SetActive(false);
  Object& ceiling = Solid(arena, "Ceiling", {0, kCeilingY, 0}, {24, 0.4f}, brick_tags::kGround);
  SpriteRenderer& beam = brick_world::Picture(ceiling, "Beam", "lintel", {0, 0.15f, 0}, {kFrameWidth, 0.7f},
                                              Color(1, 1, 1, 1), brick_world::kPillarOrder);
  beam.uvScale = {kFrameWidth * 10 / 7, 1};
  // The frieze runs from the beam up past the view's highest top edge.
  constexpr float kFriezeFoot = 0.5f;
  const float friezeHeight = kViewCeiling - kCeilingY - kFriezeFoot;
  SpriteRenderer& frieze = brick_world::Picture(
      ceiling, "Frieze", "wall", {0, kFriezeFoot + friezeHeight / 2, 0.01f}, {kFrameWidth, friezeHeight},
      Color(0.82f, 0.82f, 0.82f, 1), brick_world::kStoneOrder);
  frieze.uvScale = {kFrameWidth / 2, friezeHeight / 2};
  Object& miss = Solid(arena, "MissLine", {0, -4.45f, 0}, {30, 0.3f}, brick_tags::kMissLine);
  Object& missGlow = Shape(miss, "Glow", {0, 0.12f, 0}, {kFrameWidth, 0.12f}, Color::Hex(0xFF6A2B, 0.45f),
                           brick_world::kMissOrder);
  auto& flare = missGlow.Add<BrickFlare>();
  // The walls beyond the pillars reach the edges of the wider view, each with a torch.
  auto wing = [&](const char* name, float outward) -> Object& {
    Object& w = scene.Create(name, &arena);
    w.GetTransform().SetPosition({0, 0, 1});
    // From under the view's foot up past its highest top edge.
    const float foot = kPlayBottom - 0.3f, height = kViewCeiling - foot;
    SpriteRenderer& stone =
        brick_world::Picture(w, "Stone", "wall", {outward * 3, foot + height / 2, 0}, {3.66f + 6, height},
                             Color(1, 1, 1, 1), brick_world::kStoneOrder);
    stone.uvScale = {(3.66f + 6) / 2, height / 2};
    BuildTorch(w, {-outward * 0.2f, 1.4f, -0.05f});
    return w;
  };
  Object& leftBlack = wing("LeftBlackBg", -1);
  Object& rightBlack = wing("RightBlackBg", 1);

  // The paddle: the parent moves across, its child lifts, and the scaled body carries the zones.
  Object& paddleParent = scene.Create("PaddleParent");
  paddleParent.GetTransform().SetPosition({0, BrickBreakerPlayerController::kPaddleY, 0});
  Object& paddleChild = scene.Create("PaddleChild", &paddleParent);
  Object& paddle = scene.Create("Paddle", &paddleChild);
  // Its length lies along its own y axis, which the levels scale; turned so that y runs across.
  paddle.GetTransform().SetLocalEuler({0, 0, -90});
  paddle.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  auto& player = paddle.Add<BrickBreakerPlayerController>();
  Object& paddleArt = BuildPaddleArt(paddle);
  auto zone = [&](const char* tag, float y, float length) {
    Object& z = scene.Create(tag, &paddle);
    z.SetTag(tag);
    z.GetTransform().SetLocalPosition({0, y, 0});
    auto& box = z.Add<BoxCollider2D>();
    box.size = {0.5f, length};
    box.SetTrigger(true);
  };
  const float half = kPaddleLength / 2;
  zone(brick_tags::kZoneLeft, -half * 0.6f, half * 0.8f);
  zone(brick_tags::kZoneUp, 0, half * 0.4f);
  zone(brick_tags::kZoneRight, half * 0.6f, half * 0.8f);
  zone(brick_tags::kZoneEdge, -half - 0.1f, 0.2f);
  zone(brick_tags::kZoneEdge, half + 0.1f, 0.2f);
  Object& catcher = scene.Create("Catcher", &paddle);
  catcher.Add<Rigidbody>().SetKinematic(true);
  auto& catchBox = catcher.Add<BoxCollider>();
  catchBox.size = {0.7f, kPaddleLength + 0.2f, 30};
  catchBox.SetTrigger(true);
  catcher.Add<BrickBreakerCoinDetection>().playerScript = &player;

  Object& ball = scene.Create("PlayerBall");
  BuildBall(ball, Color::Hex(0xFFC23D), Color(1, 1, 1, 1), Color::Hex(0xFFF6C8));
  ball.GetTransform().SetPosition(BrickBreakerPlayerController::kBallStart);
  auto* ballScript = ball.Get<BrickBreakerBallController>();
  ballScript->playerScript = &player;
  ball.SetActive(false);  // hidden until launched, so the slow-ball rule cannot launch it early

  // The level-up banner: a gold-framed plaque with the number of the level to come.
  Object& banner = scene.Create("LevelUp");
  banner.GetTransform().SetPosition({0, 0.4f, -1});
  Shape(banner, "Edge", {0, 0, 0.01f}, {6.6f, 1.95f}, Color::Hex(0xFFC23D), 69, 0.45f);
  Shape(banner, "Plaque", {0, 0, 0}, {6.3f, 1.65f}, Color::Hex(0x2A0F22, 0.96f), 70, 0.35f);
  look::Words(banner, "Title", {0, 0.22f, -0.01f}, "LEVEL UP!", 0.6f, Color::Hex(0xFFE08A), 72);
  auto& number =
      look::Words(banner, "Number", {0, -0.45f, -0.01f}, "LEVEL 2", 0.3f, Color::Hex(0xA9FFF4), 72);
  banner.SetActive(false);

  auto& effects = scene.Create("WorldEffects").Add<BrickWorldEffects>();
  effects.shake = &shake;
  effects.paddleArt = &paddleArt;
  effects.missLine = &flare;
  effects.levelCaption = &number;

  player.plyerBall = &ball;
  player.ballScript = ballScript;
  player.paddleParent = &paddleParent;
  player.paddleChild = &paddleChild;
  player.boarderHorizontal = &horizontal;
  player.boarderVertical = &vertical;
  player.leftObj = &leftWall;
  player.rightObj = &rightWall;
  player.levelupObj = &banner;
  player.leftBlackBg = &leftBlack;
  player.rightBlackBg = &rightBlack;
  player.leftBoarder = &leftWall;
  player.rightBoarder = &rightWall;
  player.verticalLeftBoarder = &vLeft;
  player.verticalRightBoarder = &vRight;
  player.miniGameController = &run;
  player.effects = &effects;

  scene.Create("BGLoader").Add<BrickBreakerBGLoader>().playerScript = &player;

  auto& root = scene.Create("BrickBreakScene").Add<BrickBreakerGameController>();
  root.miniGameController = &run;
  root.playerController = &player;
}

void RegisterBrickBreakerGame(Engine& engine, GameRegistry& registry) {
  engine.RegisterTemplate(kTemplates, "OneRowBrick", [](Object& o) { BuildLayout(o, 1, 0); });
  engine.RegisterTemplate(kTemplates, "TwoRowBrick", [](Object& o) { BuildLayout(o, 2, 1); });
  engine.RegisterTemplate(kTemplates, "Level1", [](Object& o) { BuildLayout(o, 3, 2); });
  engine.RegisterTemplate(kTemplates, "Level2", [](Object& o) { BuildLayout(o, 4, 3); });
  engine.RegisterTemplate(kTemplates, "HitEffect", BuildHitEffect);
  engine.RegisterTemplate(kTemplates, "ExtraBall", [](Object& o) {
    BuildBall(o, Color::Hex(0x2FD3C2), Color::Hex(0xC8FFF6), Color::Hex(0x7CF3FF));
  });
  engine.RegisterTemplate(kTemplates, "Coin", BuildCoin);
  engine.RegisterTemplate(kTemplates, "MultipleCoin", BuildMultipleCoin);
  engine.RegisterTemplate(kTemplates, "TwistIcon", BuildTwistIcon);
  for (int kind = 0; kind < 3; ++kind)
    engine.RegisterTemplate(BrickBreakerBGLoader::kBundle, BrickBreakerBGLoader::BrickBreakerBGBGNames[kind],
                            [kind](Object& o) { BuildBackground(o, kind); });
  GameEntry entry;
  entry.id = 24;
  entry.enumName = "BrickBreak";
  entry.title = "BALL BLASTER";
  entry.scene = "BrickBreakScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildBrickBreakScene;
  entry.instructions =
      "Tilt the board left and right to slide the paddle.\nKeep the ball in play to break the bricks, and "
      "catch what falls from them.";
  entry.player = [] { return std::make_unique<BrickBreakerPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
