/*
 * Builds the tester scene in code and registers the builder under the scene's name. It lays out
 * the board and its nodes, then the ball, the steered ring, the hold timer and the twist panel,
 * and hands pointers to them to two controllers on one root object, which play the patterns listed
 * at the end. The parts that belong to a hold or a twist start out hidden. Ball and ring meet
 * through trigger colliders, so their radii decide when they touch.
 */
#include "core/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/levels/planktester/plank_tester.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/services.h"

namespace corvane {
namespace {

// A slate board marked with a 3 x 3 grid of studs joined to the centre: the ball runs from stud to stud
// and the ring that the tilt steers must keep it inside. Drawn plainly: a tool for trying patterns.
constexpr float kHalfHeight = 5;
// Spacing of the studs: the corners lie at ±3.6, ±2.6, about 4.44 from the centre. The slate takes
// its size from the same numbers, 10.2 by 7.6, and grows with them.
constexpr float kStepX = 3.6f, kStepY = 2.6f;
constexpr float kEndPointRadius = 1.0f, kHoleOuter = 1.6f, kBallRadius = 0.25f;
constexpr Color kSlate = Color::Hex(0x1B2430);
constexpr Color kStud = Color::Hex(0x5C6B7E);
constexpr Color kLit = Color::Hex(0xFFD24A);

PlankTesterNode& Node(Object& board, const char* name, Vec2 at) {
  Object& o = board.GetScene().Create(name, &board);
  o.GetTransform().SetLocalPosition({at, 0});
  auto& node = o.Add<PlankTesterNode>();
  node.Dot = &look::Paint(o, {0.5f, 0.5f}, kStud, 2, 0.25f);
  node.selected = kLit;
  node.normal = kStud;
  // The centre and the twist node both lie at 0, 0, where a line would have no length, so their
  // Line stays null.
  if (at != Vec2{0}) {
    auto& line = board.GetScene().Create(std::string(name) + "Line", &board).Add<LineRenderer>();
    line.points = {{0, 0, 0.05f}, {at, 0.05f}};
    line.width = 0.08f;
    node.Line = &line;
  }
  node.Select(false);
  return node;
}

}  // namespace

void BuildPlankTesterScene(Scene& scene) {
  // Opened straight from a tool, it turns the screen itself, before the ring reads its view.
  SetScreenOrientation(scene.GetEngine(), ScreenOrientation::LandscapeLeft);
  BuildFlatView(scene, kHalfHeight, kSlate);
  MiniGameController& run = BuildRunFrame(scene, "PlankTesterHud", [](Scene& s) -> TwistGauge& {
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });
  Object& board = scene.Create("Board");
  look::Shape(board, "Slate", {0, 0, 0.5f}, {kStepX * 2 + 3, kStepY * 2 + 2.4f}, Color::Hex(0x263243), -20,
              0.6f);

  // Nodes in the order the patterns name them: centre, top, then round clockwise, and the twist node.
  const std::pair<const char*, Vec2> places[] = {{"Center", {0, 0}},
                                                 {"Top", {0, kStepY}},
                                                 {"TopRight", {kStepX, kStepY}},
                                                 {"Right", {kStepX, 0}},
                                                 {"DownRight", {kStepX, -kStepY}},
                                                 {"Down", {0, -kStepY}},
                                                 {"DownLeft", {-kStepX, -kStepY}},
                                                 {"Left", {-kStepX, 0}},
                                                 {"TopLeft", {-kStepX, kStepY}},
                                                 {"TwistNode", {0, 0}}};
  Object& root = scene.Create("PlankTesterScene");
  auto& balls = root.Add<PlankTesterBallController>();
  // The push order is the index that kNodeOfDirection yields: LeftTop has the value 5, entry 5 is
  // 8, and place 8 is TopLeft. Reordering the places without the table would send the ball to the
  // wrong stud.
  for (const auto& [name, at] : places) balls.Nodes.push_back(&Node(board, name, at));

  // The ball.
  Object& ballObject = scene.Create("PlankTesterBall");
  ballObject.GetTransform().SetPosition({0, 0, -0.2f});
  // Kinematic, as the ball's own component moves it and not forces; its trigger collider reports
  // overlaps without pushing.
  ballObject.Add<Rigidbody2D>().SetKinematic(true);
  auto& ballShape = ballObject.Add<CircleCollider2D>();
  ballShape.radius = kBallRadius;
  ballShape.SetTrigger(true);
  look::Paint(ballObject, Vec2{kBallRadius * 2}, Color::Hex(0xF2F5F8), 10, kBallRadius);
  auto& ball = ballObject.Add<PlankTesterBall>();
  balls.ball = &ball;

  // The ring: an inner disc tagged "EndPoint" inside a hollow "Hole" band, and its filling circle.
  Object& ringObject = scene.Create("Ring");
  ringObject.GetTransform().SetPosition({0, 0, -0.1f});
  ringObject.Add<Rigidbody2D>().SetKinematic(true);
  Object& endPoint = scene.Create("EndPoint", &ringObject);
  endPoint.SetTag("EndPoint");
  auto& disc = endPoint.Add<CircleCollider2D>();
  disc.radius = kEndPointRadius;
  disc.SetTrigger(true);
  Object& hole = scene.Create("Hole", &ringObject);
  hole.SetTag("Hole");
  auto& band = hole.Add<RingCollider2D>();
  // The band starts where the disc ends, so no gap lies between them. With its radius of 0.25 the
  // ball touches the band once the centres are more than 0.75 apart and leaves the disc beyond
  // 1.25; in between it overlaps both.
  band.innerRadius = kEndPointRadius;
  band.outerRadius = kHoleOuter;
  band.SetTrigger(true);
  look::Shape(ringObject, "Band", {0, 0, 0.02f}, Vec2{kHoleOuter * 2}, Color::Hex(0x3FB6FF, 0.35f), 4,
              kHoleOuter);
  look::Shape(ringObject, "Inside", {0, 0, 0.01f}, Vec2{kEndPointRadius * 2}, Color::Hex(0x0E1A26, 0.8f), 5,
              kEndPointRadius);
  // A flat bar in spite of its name, as wide as the ring (3.2) and centred 1.95 below its middle.
  // Being a child of the ring, it moves along with it.
  Object& circle = look::Shape(ringObject, "CircleProgress", {0, -kHoleOuter - 0.35f, 0},
                               {kHoleOuter * 2, 0.22f}, Color::Hex(0xFF5A5A), 12, 0.11f);
  auto& target = ringObject.Add<PlankTesterTargetController>();
  target.CircleProgress = circle.Get<SpriteRenderer>();
  target.ProgressTimeInterval = 4;
  circle.SetActive(false);

  // The hold timer over the board and the twist panel with its needle.
  Object& timerObject = scene.Create("CentralTimer");
  auto& timer = timerObject.Add<PlankTesterCentralTimer>();
  timer.TimerText = &look::Words(timerObject, "Seconds", {0, kHalfHeight - 0.9f, -0.3f}, "", 0.7f, kLit, 40);
  Object& fill =
      look::Shape(timerObject, "Filler", {0, kHalfHeight - 1.6f, -0.3f}, {4, 0.22f}, kLit, 40, 0.11f);
  timer.FillerImage = fill.Get<SpriteRenderer>();
  // Comes after the text and the filler are hooked up, so the timer starts out hidden.
  timer.ResetTimer();
  balls.timer = &timer;

  Object& panel = scene.Create("TwistControlPanel");
  look::Shape(panel, "Card", {0, -kHalfHeight + 1.1f, -0.3f}, {5, 1.4f}, Color::Hex(0x0E1A26, 0.85f), 38,
              0.3f);
  look::Words(panel, "Label", {-1.2f, -kHalfHeight + 1.1f, -0.35f}, "TWISTS", 0.4f, Color::Hex(0xC8D6E5), 40);
  WorldText& count =
      look::Words(panel, "TwistCount", {1.2f, -kHalfHeight + 1.1f, -0.35f}, "0", 0.6f, kLit, 40);
  Object& needle = scene.Create("TwistIndicator");
  needle.GetTransform().SetPosition({0, 0, -0.4f});
  // The bar is 2.2 long and centred 1.1 up, so its foot sits on the needle object's origin and
  // turning that object swings it like a clock hand.
  look::Shape(needle, "Needle", {0, 1.1f, 0}, {0.12f, 2.2f}, kLit, 42, 0.06f);
  // The controller has an object of its own, so switching the needle off does not switch it off
  // too.
  auto& twist = scene.Create("Twist").Add<PlankTesterTwistController>();
  twist.TwistIndicator = &needle;
  needle.SetActive(false);
  panel.SetActive(false);
  balls.twist = &twist;

  auto& game = root.Add<PlankTesterGameController>();
  game.run = &run;
  game.ballController = &balls;
  game.target = &target;
  game.TwistControlPanel = &panel;
  game.TwistCount = &count;
  using D = NodeDirection;
  // Steps and hold times pair up by index, so both lists need the same length. A twist step keeps
  // its place with a 0 and lasts for the final number instead, 10 in the first pattern; the two
  // numbers before that are speed and delay.
  game.Patterns = {
      {{D::LeftTop, D::Center, D::Twist, D::RightDown, D::Center}, {3, 2, 0, 3, 2}, 1.2f, 0.5f, 10},
      {{D::Top, D::Center, D::Right, D::Center}, {3, 2, 3, 2}, 1.2f, 0.5f, 20},
      {{D::Left, D::LeftDown, D::Down, D::Center, D::Twist, D::RightTop, D::Center},
       {2, 3, 2, 2, 0, 3, 2},
       1.4f,
       0.4f,
       12},
  };
}

void RegisterPlankTesterScene(Engine& engine) {
  engine.RegisterScene(kPlankTesterScene, BuildPlankTesterScene);
}

}  // namespace corvane
