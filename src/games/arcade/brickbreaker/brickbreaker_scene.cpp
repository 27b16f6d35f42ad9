#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "games/arcade/brickbreaker/brickbreaker_player.h"
#include "minigame/game_scene.h"
#include "minigame/hud.h"
#include "minigame/look.h"

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kTemplates = "brickbreak/brickbreakenvironment";
constexpr float kCameraHalfHeight = 6.0f, kCameraLift = 1.25f;
constexpr float kBallRadius = 0.18f;
constexpr float kPaddleLength = 2.0f;
constexpr Color kNight = Color::Hex(0x0B0F24);
constexpr PhysicsMaterial kBouncy{1, 0};
constexpr Color kRowColors[] = {Color::Hex(0xFF4F7B), Color::Hex(0xFFB23F), Color::Hex(0x4FE0B6),
                                Color::Hex(0x58A6FF), Color::Hex(0xC77DFF)};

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

/// A brick: a candy bar with a lit top edge and a soft shadow, solid in the 2D world.
void MakeBrick(Object& layout, Vec3 at, Color color) {
  Object& brick = Solid(layout, "Brick", at, {1.5f, 0.46f}, brick_tags::kBrick);
  Paint(brick, {1.5f, 0.46f}, color, 20, 0.12f);
  Shape(brick, "Shine", {0, 0.1f, -0.01f}, {1.3f, 0.1f}, Color(1, 1, 1, 0.45f), 21, 0.05f);
  Shape(brick, "Shade", {0, -0.12f, -0.01f}, {1.4f, 0.12f}, Color(0, 0, 0, 0.22f), 21, 0.05f);
  Shape(brick, "Shadow", {0.08f, -0.1f, 0.05f}, {1.5f, 0.46f}, Color(0, 0, 0, 0.35f), 19, 0.12f);
  layout.Get<BrickBreakerLevelController>()->brickList.push_back(&brick);
}

/// Rows of eight across the arena, top row first; `shift` offsets alternate rows for a woven look.
void BuildLayout(Object& layout, int rows, int palette) {
  layout.Add<BrickBreakerLevelController>();
  static constexpr float kTop = 3.55f, kRowGap = 0.6f, kColumnGap = 1.66f;
  for (int row = 0; row < rows; ++row) {
    const float y = (rows == 1 ? 3.0f : kTop) - row * kRowGap;
    const Color color = kRowColors[(row + palette) % 5];
    for (int column = 0; column < 8; ++column)
      // The layout stands at x = -0.65, so its own x is shifted back to the arena's middle.
      MakeBrick(layout, {0.65f + (column - 3.5f) * kColumnGap, y, 0}, color);
  }
}

// ---- Balls and drops -------------------------------------------------------------------------------------

/// Keeps a short fading tail behind a moving ball.
class BallTrail : public Component {
 public:
  void LateUpdate() override {
    auto* line = GetObject().Get<LineRenderer>();
    if (!line) return;
    const Vec3 p = GetTransform().Position();
    trail_.insert(trail_.begin(), Vec3{p.x, p.y, 0.05f});
    if (trail_.size() > 9) trail_.pop_back();
    line->points = trail_;
  }
  void OnDisable() override { trail_.clear(); }

 private:
  std::vector<Vec3> trail_;
};

void BuildBall(Object& ball, Color core) {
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
  Paint(ball, {kBallRadius * 2, kBallRadius * 2}, core, 40, kBallRadius);
  Shape(ball, "Glow", {0, 0, 0.01f}, {0.7f, 0.7f}, core.WithAlpha(0.25f), 39, 0.35f);
  Shape(ball, "Shine", {-0.05f, 0.06f, -0.01f}, {0.1f, 0.08f}, Color(1, 1, 1, 0.8f), 41, 0.04f);
  auto& line = ball.Add<LineRenderer>();
  line.width = kBallRadius * 1.4f;
  line.color = core.WithAlpha(0.35f);
  line.sortingOrder = 38;
  ball.Add<BallTrail>();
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

/// A gold coin with a star stamped on it; it spins as it falls.
Object& CoinBody(Object& parent, Vec3 at) {
  Object& spin = parent.GetScene().Create("Spin", &parent);
  spin.GetTransform().SetLocalPosition(at);
  Shape(spin, "Rim", {0, 0, 0.01f}, {0.5f, 0.5f}, Color::Hex(0xC98A12), 50, 0.25f);
  Shape(spin, "Face", {0, 0, 0}, {0.4f, 0.4f}, Color::Hex(0xFFD23F), 51, 0.2f);
  Shape(spin, "Star", {0, 0, -0.01f}, {0.16f, 0.16f}, Color::Hex(0xFFF3B0), 52, 0.03f)
      .GetTransform()
      .SetLocalEuler({0, 0, 45});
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

/// The twist icon: a cyan disc with two curved arrows, swinging as it falls.
void BuildTwistIcon(Object& icon) {
  icon.SetTag(brick_tags::kTwistIcon);
  auto& body = icon.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& sphere = icon.Add<SphereCollider>();
  sphere.radius = 0.34f;
  sphere.SetTrigger(true);
  Object& swing = icon.GetScene().Create("Swing", &icon);
  swing.Add<BrickBreakerTwistMovement>();
  Shape(swing, "Halo", {0, 0, 0.02f}, {0.9f, 0.9f}, Color::Hex(0x7CF3FF, 0.3f), 49, 0.45f);
  Shape(swing, "Disc", {0, 0, 0}, {0.62f, 0.62f}, Color::Hex(0x1BB6D1), 50, 0.31f);
  Shape(swing, "ArrowL", {-0.12f, 0.06f, -0.01f}, {0.1f, 0.34f}, Color::Hex(0xFFFFFF), 51, 0.05f)
      .GetTransform()
      .SetLocalEuler({0, 0, 30});
  Shape(swing, "ArrowR", {0.12f, -0.06f, -0.01f}, {0.1f, 0.34f}, Color::Hex(0xFFFFFF), 51, 0.05f)
      .GetTransform()
      .SetLocalEuler({0, 0, 30});
  icon.Add<BrickBreakerCoin>();
}

// ---- Backgrounds -----------------------------------------------------------------------------------------

/// A night city skyline (first), a starfield over hills (second) or a neon grid horizon (third): far
/// layers first, then a glow that the level tints.
void BuildBackground(Object& bg, int kind) {
  Scene& scene = bg.GetScene();
  (void)scene;
  static constexpr Color kSky[] = {Color::Hex(0x141A3C), Color::Hex(0x0E1B2E), Color::Hex(0x1A0F2E)};
  static constexpr Color kFar[] = {Color::Hex(0x232B5C), Color::Hex(0x15304A), Color::Hex(0x2E1850)};
  static constexpr Color kNear[] = {Color::Hex(0x2F3A78), Color::Hex(0x1D4560), Color::Hex(0x44206E)};
  Shape(bg, "Sky", {0, kCameraLift, 9}, {40, 2 * kCameraHalfHeight + 1}, kSky[kind], -100);
  // The neon horizon that the levels tint, glowing between the far buildings.
  Shape(bg, "Glow", {0, -2.3f, 8.95f}, {34, 1.1f}, Color::Hex(0x58A6FF), -99, 0.5f);
  Shape(bg, "Haze", {0, -1.2f, 8.9f}, {34, 1.6f}, kSky[kind].WithAlpha(0.55f), -98, 0.8f);
  // A veil over the horizon softens the level's full-strength neon.
  Shape(bg, "Veil", {0, -2.3f, 8.92f}, {34, 1.1f}, kSky[kind].WithAlpha(0.4f), -98, 0.5f);
  for (int i = 0; i < 40; ++i) {
    const float x = std::fmod(i * 7.31f, 30.0f) - 15, y = std::fmod(i * 3.77f, 8.0f) - 1.5f;
    Shape(bg, "Star", {x, y, 8.8f}, {0.07f, 0.07f}, Color(1, 1, 1, 0.35f + 0.3f * (i % 3) / 2), -98, 0.035f);
  }
  for (int i = 0; i < 16; ++i) {
    const float x = -15 + i * 2.0f;
    const float h = kind == 1 ? 1.6f + std::sin(i * 0.8f) * 0.8f : 1.5f + std::fmod(i * 1.7f, 2.6f);
    Shape(bg, "Far", {x, -4.6f + h / 2, 8.7f}, {kind == 1 ? 3.2f : 1.7f, h}, kFar[kind], -97,
          kind == 1 ? 1.4f : 0.1f);
  }
  for (int i = 0; i < 12; ++i) {
    const float x = -14 + i * 2.6f;
    const float h = kind == 1 ? 1.0f + std::cos(i * 1.1f) * 0.5f : 0.8f + std::fmod(i * 1.3f, 1.6f);
    Object& block = Shape(bg, "Near", {x, -4.6f + h / 2, 8.6f}, {kind == 1 ? 3.6f : 2.1f, h}, kNear[kind],
                          -96, kind == 1 ? 1.6f : 0.08f);
    if (kind != 1)
      for (int w = 0; w < 3; ++w)
        Shape(block, "Window", {-0.5f + w * 0.5f, h / 2 - 0.3f, -0.01f}, {0.16f, 0.2f},
              Color::Hex(0xFFE08A, 0.55f), -95, 0.02f);
  }
  if (kind == 2)
    for (int i = 0; i < 9; ++i)
      Shape(bg, "Grid", {0, -4.55f + i * 0.22f, 8.5f}, {34, 0.03f}, Color::Hex(0xFF5CE1, 0.4f), -94);
}

// ---- Gauge -----------------------------------------------------------------------------------------------

BrickTwistIndicator& BuildGauge(Scene& scene) {
  Object& root = scene.Create("BrickTwistGauge");
  root.GetTransform().SetPosition({0, 0.6f, -2});
  auto& gauge = root.Add<BrickTwistIndicator>();
  Object& panel = scene.Create("Indicator", &root);
  Shape(panel, "Plate", {0, 0, 0}, {6.4f, 2.2f}, Color::Hex(0x0B0F24, 0.88f), 60, 0.5f);
  Shape(panel, "Track", {0, -0.3f, -0.01f}, {5.2f, 0.22f}, Color::Hex(0x2A3366), 61, 0.11f);
  const float side = BrickTwistIndicator::kSideDegrees / BrickTwistIndicator::kRange * 2.5f;
  Shape(panel, "LeftGoal", {-side - 0.5f, -0.3f, -0.015f}, {1.6f, 0.22f}, Color::Hex(0x7CF3FF, 0.35f), 62,
        0.11f);
  Shape(panel, "RightGoal", {side + 0.5f, -0.3f, -0.015f}, {1.6f, 0.22f}, Color::Hex(0x7CF3FF, 0.35f), 62,
        0.11f);
  Object& slider = scene.Create("Slider", &panel);
  slider.GetTransform().SetLocalPosition({0, -0.3f, 0});
  Object& handle = Shape(slider, "Ball", {0, 0, -0.03f}, {0.46f, 0.46f}, Color::Hex(0xFFFFFF), 64, 0.23f);
  Shape(handle, "Core", {0, 0, -0.01f}, {0.28f, 0.28f}, Color::Hex(0xFF4F7B), 65, 0.14f);
  Object& left =
      Shape(panel, "LeftDone", {-2.9f, -0.3f, -0.02f}, {0.36f, 0.36f}, Color::Hex(0x9CFF6B), 63, 0.18f);
  Object& right =
      Shape(panel, "RightDone", {2.9f, -0.3f, -0.02f}, {0.36f, 0.36f}, Color::Hex(0x9CFF6B), 63, 0.18f);
  auto& caption = panel.Add<WorldText>();
  caption.text = "TWIST LEFT AND RIGHT";
  caption.size = 0.34f;
  caption.sortingOrder = 66;
  caption.pivot = {0.5f, -1.1f};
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

}  // namespace

void BuildBrickBreakScene(Scene& scene) {
  // The camera takes in a band above the ceiling, where the score and the clock stand clear of the
  // bricks; the arena keeps its size in the world.
  BuildFlatView(scene, kCameraHalfHeight, kNight).GetTransform().SetPosition({0, kCameraLift, -10});
  MiniGameController& run =
      BuildRunFrame(scene, "BrickBreakHud", [](Scene& s) -> TwistGauge& { return BuildGauge(s); });

  // The arena: walls, the dark wings beyond them, the ceiling and the miss line.
  Object& arena = scene.Create("Arena");
  Object& horizontal = scene.Create("BoarderHorizontal", &arena);
  Object& vertical = scene.Create("BoarderVertical", &arena);
  // The walls are drawn up to the ceiling only: above it stands the band of the score and the clock.
  auto wall = [&](Object& set, const char* name) -> Object& {
    Object& w = Solid(set, name, {0, 0, 0}, {0.4f, 12});
    Shape(w, "Face", {0, -0.75f, 0}, {0.4f, 10.5f}, Color::Hex(0x2A3366), 30, 0.1f);
    Shape(w, "Neon", {0, -0.75f, -0.01f}, {0.08f, 10.5f}, Color::Hex(0x7CF3FF, 0.9f), 31);
    return w;
  };
  Object& leftWall = wall(horizontal, "LeftBoarder");
  Object& rightWall = wall(horizontal, "RightBoarder");
  Object& vLeft = wall(vertical, "VerticalLeftBoarder");
  Object& vRight = wall(vertical, "VerticalRightBoarder");
  vertical.SetActive(false);
  Object& ceiling = Solid(arena, "Ceiling", {0, 4.3f, 0}, {24, 0.4f}, brick_tags::kGround);
  Paint(ceiling, {24, 0.4f}, Color::Hex(0x2A3366), 30);
  Shape(ceiling, "Neon", {0, -0.16f, -0.01f}, {24, 0.06f}, Color::Hex(0x7CF3FF, 0.9f), 31);
  Object& miss = Solid(arena, "MissLine", {0, -4.45f, 0}, {30, 0.3f}, brick_tags::kMissLine);
  Shape(miss, "Glow", {0, 0.1f, 0}, {30, 0.12f}, Color::Hex(0xFF4F7B, 0.5f), 29);
  // The dark wings beyond the walls reach the edges of the wider view.
  auto wing = [&](const char* name, float outward) -> Object& {
    Object& w = scene.Create(name, &arena);
    w.GetTransform().SetPosition({0, 0, 1});
    Shape(w, "Dark", {outward * 3, kCameraLift - 0.75f, 0}, {3.66f + 6, 2 * kCameraHalfHeight - 1.5f},
          Color::Hex(0x05070F, 0.9f), 28);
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
  Paint(paddle, {0.34f, kPaddleLength}, Color::Hex(0xE8ECFF), 35, 0.17f);
  Shape(paddle, "Stripe", {0.04f, 0, -0.01f}, {0.1f, kPaddleLength - 0.3f}, Color::Hex(0x7CF3FF), 36, 0.05f);
  Shape(paddle, "CapL", {0, -kPaddleLength / 2 + 0.12f, -0.01f}, {0.36f, 0.24f}, Color::Hex(0xFF4F7B), 36,
        0.12f);
  Shape(paddle, "CapR", {0, kPaddleLength / 2 - 0.12f, -0.01f}, {0.36f, 0.24f}, Color::Hex(0xFF4F7B), 36,
        0.12f);
  Shape(paddle, "Glow", {0, 0, 0.02f}, {0.8f, kPaddleLength + 0.4f}, Color::Hex(0x7CF3FF, 0.18f), 34, 0.4f);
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
  BuildBall(ball, Color::Hex(0xFFFFFF));
  ball.GetTransform().SetPosition(BrickBreakerPlayerController::kBallStart);
  auto* ballScript = ball.Get<BrickBreakerBallController>();
  ballScript->playerScript = &player;
  ball.SetActive(false);  // hidden until launched, so the slow-ball rule cannot launch it early

  Object& banner = scene.Create("LevelUp");
  banner.GetTransform().SetPosition({0, 0.4f, -1});
  Shape(banner, "Ribbon", {0, 0, 0}, {6, 1.3f}, Color::Hex(0xFF4F7B, 0.92f), 70, 0.3f);
  Shape(banner, "Edge", {0, 0, 0.01f}, {6.3f, 1.55f}, Color::Hex(0xFFD23F), 69, 0.4f);
  auto& words = banner.Add<WorldText>();
  words.text = "LEVEL UP!";
  words.size = 0.6f;
  words.sortingOrder = 72;
  banner.SetActive(false);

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
  engine.RegisterTemplate(kTemplates, "ExtraBall", [](Object& o) { BuildBall(o, Color::Hex(0xFFD23F)); });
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
