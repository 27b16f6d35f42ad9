/*
 * Builds the scene of a pointer game in which cubes round a centre light up in a sequence, and
 * registers that game. BuildMemoryScene lays out the camera, the backdrop, an empty Boards object,
 * the pointer and the HUD, then hands the game controller its input, HUD, run and the levels from
 * SimonLevels. No board exists at that point: each level carries a function that builds its own
 * under Boards when called. Game events come back through onEvent and turn into sparks and a
 * camera shake, while a lit cube answers through its onLit. SimonPointerFor gives the pointer
 * position that covers a point on the board.
 */
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/pointer/memory/memory.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

namespace corvane {
namespace {

// The view: the camera looks along +z at the board, which stands upright at z = 0 over a lake at dusk.
constexpr Vec3 kEye{0, 0, -80};
constexpr float kFieldOfView = 40;
constexpr float kPointerDepth = -5;
// The pointer keeps to the board's square: taken off the view at z = 0 (left, right, bottom, top).
constexpr float kSideMargin = 38, kTopMargin = 5;
// The board: a round centre that every cube touches, the cubes in a ring around it.
constexpr float kCentreRadius = 11;
constexpr float kCubeDepth = 6;
// Must stay larger than the farthest cube corner. On the first board the outer face lies 11 + 10 =
// 21 from the middle and half a side is 5, so a corner reaches the root of 21 * 21 + 5 * 5, about
// 21.6, which 24 covers.
constexpr float kPlateRadius = 24;

// The palette: dusk over still water, a lacquered drum with a brass rim, glass cubes.
constexpr Color kSkyTop = Color::Hex(0x1B1440);
constexpr Color kSkyHorizon = Color::Hex(0xE2857A);
constexpr Color kWater = Color::Hex(0x2A2F5E);
constexpr Color kWaterNear = Color::Hex(0x1C1F45);
constexpr Color kHills = Color::Hex(0x3A2E63);
constexpr Color kHillsFar = Color::Hex(0x6A4C7E);
constexpr Color kDrum = Color::Hex(0x3B1E2E);
constexpr Color kBrass = Color::Hex(0xE0B25A);
constexpr Color kMoonstone = Color::Hex(0xE9E4F2);

struct Tint {
  SimonColor colour;
  Color body;
};
// The cubes' colours, and the tints of the pointer's ring over each (the neutral centre's last).
constexpr Color kCubeColours[9] = {
    Color::Hex(0x2F7CF6), Color::Hex(0x2FC76A), Color::Hex(0xF0413C),
    Color::Hex(0xFFD23A), Color::Hex(0xFF6FB5), Color::Hex(0x9A5CFF),
    Color::Hex(0xFF8A1F), Color::Hex(0x9B6A3C), Color::Hex(0xF4F7FB),
};

// Moves each channel towards white by the share k and leaves alpha alone: 0 gives the colour back,
// 1 gives white, and a channel of 0.5 with k at 0.28 becomes 0.5 + 0.5 * 0.28 = 0.64.
Color Lighter(Color c, float k) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// A glass cube of the ring, turned to face the centre, with its bright face and a glint.
SimonCubeController& Cube(Scene& scene, Object& board, SimonColor colour, float angle, float ring,
                          float side) {
  // The colour's enum value is the index into the table, so the table's order and the enum's must
  // change together.
  const Color body = kCubeColours[static_cast<int>(colour)];
  Object& cube = scene.Create(std::string("Cube") + SimonToneName(colour), &board);
  const float a = angle * math::kDegToRad;
  // Angles run counter-clockwise from the +x axis. The half depth brings the cube's middle to z =
  // -2.5, which leaves its back face at 0.5 and its front at -5.5, towards the camera.
  cube.GetTransform().SetLocalPosition({std::cos(a) * ring, std::sin(a) * ring, -kCubeDepth / 2 + 0.5f});
  cube.GetTransform().SetLocalEuler({0, 0, angle});
  cube.Add<BoxCollider>().size = {side, side, kCubeDepth};
  auto* glass = parts::Part(scene, &cube, "Body", "cube", {0, 0, 0}, {side, side, kCubeDepth}, body)
                    .Get<MeshRenderer>();
  glass->emissionColor = Scaled(body, 0.3f);
  parts::Part(scene, &cube, "Face", "cube", {0, 0, -kCubeDepth / 2 - 0.05f},
              {side * 0.74f, side * 0.74f, 0.3f}, Lighter(body, 0.28f));
  parts::Part(scene, &cube, "Glint", "sphere", {-side * 0.26f, side * 0.26f, -kCubeDepth / 2 - 0.3f},
              {side * 0.12f, side * 0.12f, 0.3f}, Color::Hex(0xFFFFFF))
      .Get<MeshRenderer>()
      ->emission = 0.8f;
  auto& controller = cube.Add<SimonCubeController>();
  controller.Color = colour;
  controller.SimonSound = SimonTone(colour);
  return controller;
}

/// A board: the drum and its brass rim, the plate between the cubes (the board's gaps), the moonstone
/// centre and the ring of cubes in the order given; each cube's neighbours are the cubes beside it.
SimonBoardController& Board(Scene& scene, const std::vector<SimonColor>& ring, float side) {
  // Boards has to be in the scene before a level's builder runs; BuildMemoryScene creates it.
  Object* root = scene.Find("Boards");
  Object& board = scene.Create("SimonBoard", root);
  auto& controller = board.Add<SimonBoardController>();
  Object& rim = parts::Part(scene, &board, "Rim", "cylinder", {0, 0, 1.6f},
                            {kPlateRadius * 2 + 2.4f, 2, kPlateRadius * 2 + 2.4f}, kBrass, {90, 0, 0});
  rim.Get<MeshRenderer>()->castShadows = false;
  Object& plate = parts::Part(scene, &board, "Drum", "cylinder", {0, 0, 0.8f},
                              {kPlateRadius * 2, 1.6f, kPlateRadius * 2}, kDrum, {90, 0, 0});
  plate.Get<MeshRenderer>()->emissionColor = Scaled(kDrum, 0.25f);
  plate.Get<MeshRenderer>()->castShadows = false;
  // A slab without a drawing, as wide as the plate and tagged as board, so that a spot between the
  // cubes still has something to hit. It fills z from 0 to 1, so from the camera a cube's front at
  // -5.5 is met first.
  Object& gaps = scene.Create("Gaps", &board);
  gaps.SetTag(simon_tags::kBoard);
  gaps.GetTransform().SetLocalPosition({0, 0, 0.5f});
  gaps.Add<BoxCollider>().size = {kPlateRadius * 2, kPlateRadius * 2, 1};
  // Brass studs round the rim, one between each pair of cubes.
  const int n = static_cast<int>(ring.size());
  for (int i = 0; i < n; ++i) {
    // The half step puts a stud midway between two cubes: on a ring of four, cube 0 stands at 90
    // degrees, cube 1 at 0, and stud 0 at 90 - 360 * 0.5 / 4 = 45.
    const float a = (90 - 360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n)) * math::kDegToRad;
    parts::Part(scene, &board, "Stud", "sphere", {std::cos(a) * 21.5f, std::sin(a) * 21.5f, -0.4f},
                Vec3{1.4f}, kBrass)
        .Get<MeshRenderer>()
        ->emission = 0.2f;
  }
  // The centre: a disc of moonstone with a brass inlay ring.
  Object& centre = scene.Create("NeutralZone", &board);
  centre.GetTransform().SetLocalPosition({0, 0, -0.75f});
  // The cylinder's axis is its local y, so a quarter turn about x points it along z. In this frame
  // local -y is towards the camera, which is why the inlay and the eye below use negative y to lie
  // on top of the stone.
  centre.GetTransform().SetLocalEuler({90, 0, 0});
  auto& disc = centre.Add<CylinderCollider>();
  disc.radius = kCentreRadius + 0.4f;
  disc.height = 1.5f;
  auto* stone = parts::Part(scene, &centre, "Stone", "cylinder", {0, 0, 0},
                            {kCentreRadius * 2, 1.5f, kCentreRadius * 2}, kMoonstone)
                    .Get<MeshRenderer>();
  stone->emissionColor = Scaled(Color::Hex(0xB9A9E8), 0.25f);
  parts::Part(scene, &centre, "Inlay", "cylinder", {0, -0.8f, 0},
              {kCentreRadius * 1.3f, 0.1f, kCentreRadius * 1.3f}, kBrass);
  parts::Part(scene, &centre, "Eye", "cylinder", {0, -0.86f, 0},
              {kCentreRadius * 1.1f, 0.1f, kCentreRadius * 1.1f}, Color::Hex(0xD9D2EE));
  // The centre is a cube controller as well, with the whole ring as its neighbours, so a move from
  // here to a cube of the ring counts as a move to a neighbour.
  auto& neutral = centre.Add<SimonCubeController>();
  neutral.Color = SimonColor::NeutralZone;
  neutral.NeibghourColors = ring;
  controller.CubeControllers.push_back(&neutral);
  const float radius = kCentreRadius + side / 2;
  for (int i = 0; i < n; ++i) {
    const float angle = 90 - 360.0f * static_cast<float>(i) / static_cast<float>(n);
    SimonCubeController& cube = Cube(scene, board, ring[static_cast<size_t>(i)], angle, radius, side);
    // Adding n before the modulo keeps the index from going below zero: for cube 0 of 4 the one
    // before is (0 + 3) % 4 = 3, the last in the ring, and for cube 3 the one after is 0.
    cube.NeibghourColors = {ring[static_cast<size_t>((i + n - 1) % n)],
                            ring[static_cast<size_t>((i + 1) % n)]};
    controller.CubeControllers.push_back(&cube);
  }
  // The look: a light and a glow on every cube that lights.
  for (SimonCubeController* cube : controller.CubeControllers)
    cube->onLit = [](SimonCubeController& lit) {
      if (lit.Color == SimonColor::NeutralZone) return;
      const Vec3 at = lit.GetTransform().Position() + Vec3{0, 0, -kCubeDepth};
      GlowFlash::Spawn(lit.GetScene(), at, kCubeColours[static_cast<int>(lit.Color)].WithAlpha(0.8f), 8, 16,
                       0.35f, std::string(kSoftDotTexture), 30);
      Pop::On(lit.GetObject(), 0.08f, 0.2f);
    };
  return controller;
}

using C = SimonColor;

/// The lake at dusk behind the board: sky, a low moon, hills, the water with its moon path, floating
/// lanterns and fireflies.
void Backdrop(Scene& scene) {
  Object& world = scene.Create("Lake");
  parts::Part(scene, &world, "Moon", "sphere", {-150, 30, 260}, Vec3{40}, Color::Hex(0xFFF1D6))
      .Get<MeshRenderer>()
      ->emission = 1;
  look::Glow(world, "MoonHalo", {-150, 30, 250}, {110, 110}, Color::Hex(0xFFD9B0, 0.35f), -20);
  Random& scatter = scene.GetEngine().GetRandom();
  (void)scatter;
  const float far[][4] = {
      {-160, -34, 300, 110}, {-40, -40, 320, 150}, {90, -36, 300, 120}, {200, -34, 310, 130}};
  for (const auto& h : far)
    parts::Part(scene, &world, "FarHill", "sphere", {h[0], h[1], h[2]}, {h[3] * 1.4f, h[3] * 0.55f, 40},
                kHillsFar);
  const float near[][4] = {{-130, -40, 200, 90}, {120, -42, 190, 100}, {10, -48, 230, 80}};
  for (const auto& h : near)
    parts::Part(scene, &world, "Hill", "sphere", {h[0], h[1], h[2]}, {h[3] * 1.5f, h[3] * 0.5f, 40}, kHills);
  parts::Part(scene, &world, "Water", "cube", {0, -31, 150}, {700, 1, 360}, kWater)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Lies 0.1 above the big sheet. Both cover z from -30 to 50 here, and at equal height the two
  // surfaces would flicker against each other.
  parts::Part(scene, &world, "WaterNear", "cube", {0, -30.9f, 10}, {300, 1, 80}, kWaterNear)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Lanterns afloat, each with its glow, bobbing at its own pace.
  const float lanterns[][3] = {{-52, 60, 0.2f},  {-34, 110, 1.1f}, {40, 70, 2.3f}, {62, 130, 0.7f},
                               {-90, 150, 1.7f}, {95, 95, 2.9f},   {15, 170, 0.4f}};
  for (const auto& l : lanterns) {
    Object& lantern = scene.Create("Lantern", &world);
    lantern.GetTransform().SetPosition({l[0], -28.5f, l[1]});
    parts::Part(scene, &lantern, "Paper", "cylinder", {0, 1.6f, 0}, {3, 3.4f, 3}, Color::Hex(0xFFB05C))
        .Get<MeshRenderer>()
        ->emission = 0.9f;
    parts::Part(scene, &lantern, "Cap", "cone", {0, 3.6f, 0}, {3.6f, 1.2f, 3.6f}, Color::Hex(0x6B2E2E));
    parts::Part(scene, &lantern, "Float", "cylinder", {0, 0, 0}, {4.4f, 0.6f, 4.4f}, Color::Hex(0x5A3A2A));
    look::Glow(lantern, "Glow", {0, 1.8f, -1}, {14, 14}, Color::Hex(0xFFB05C, 0.45f), -10);
    auto& bob = lantern.Add<Bob>();
    bob.amplitude = 0.5f;
    bob.speed = 1.2f;
    bob.phase = l[2];
  }
  Object& flies = scene.Create("Fireflies", &world);
  // The multipliers scatter the flies without a random draw, so the layout is the same each time:
  // i = 3 gives x = 111 % 90 - 45 = -24 and y = 69 % 40 - 22 = 7. The formulas keep x within -45
  // to 44 and y within -22 to 17.
  for (int i = 0; i < 14; ++i) {
    Object& fly =
        look::Glow(flies, "Firefly",
                   {static_cast<float>((i * 37) % 90 - 45), static_cast<float>((i * 23) % 40 - 22), -8},
                   {0.9f, 0.9f}, Color::Hex(0xF6FF9A, 0.8f), 20);
    fly.Add<Firefly>().area = {48, 26};
  }
}

/// The pointer: a glowing pearl with the ring of its hold behind it.
SimonInputController& Pointer(Scene& scene) {
  Object& pointer = scene.Create("SimonPointer");
  pointer.GetTransform().SetPosition({0, 0, kPointerDepth});
  auto& aim = pointer.Add<ScreenPositionAimController>();
  aim.LeftScreenBoundary = aim.RightScreenBoundary = kSideMargin;
  aim.TopScreenBoundary = aim.ButtomScreenBoundary = kTopMargin;
  parts::Part(scene, &pointer, "Pearl", "sphere", {0, 0, 0}, Vec3{4.2f}, Color::Hex(0xFFFFFF))
      .Get<MeshRenderer>()
      ->emission = 0.7f;
  parts::Part(scene, &pointer, "Core", "sphere", {0.7f, 0.7f, -1.8f}, Vec3{1.2f}, Color::Hex(0xFFFFFF))
      .Get<MeshRenderer>()
      ->emission = 1;
  look::Glow(pointer, "Halo", {0, 0, 0.5f}, {10, 10}, Color::Hex(0xFFFFFF, 0.4f), 40);
  Object& ring = look::Glow(pointer, "ProgressBar", {0, 0, 0.6f}, {16, 16}, Color::Hex(0xFFFFFF, 0.9f), 41);
  auto& input = pointer.Add<SimonInputController>();
  input._aimcontroller = &aim;
  input.ProgressBar = &ring;
  for (int i = 0; i < 9; ++i) input.ColorList[static_cast<size_t>(i)] = Lighter(kCubeColours[i], 0.15f);
  return input;
}

}  // namespace

Vec2 SimonPointerFor(Vec3 boardPoint) {
  // Similar triangles from the eye, which sits on the z axis: a point at z is 80 + z away and the
  // pointer's plane 75. A cube 16 to the right at z = -2.5 gives k = 75 / 77.5, about 0.968, so
  // the pointer goes to x = 15.5. The point must not lie at the eye's own depth, where the divisor
  // is zero.
  const float k = (kPointerDepth - kEye.z) / (boardPoint.z - kEye.z);
  return {boardPoint.x * k, boardPoint.y * k};
}

std::vector<SimonData> SimonLevels() {
  std::vector<SimonData> levels(3);
  const std::vector<C> ring1 = {C::Blue, C::Red, C::Yellow, C::Green};
  const std::vector<C> ring2 = {C::Blue, C::Pink, C::Red, C::Yellow, C::Violet, C::Green};
  const std::vector<C> ring3 = {C::Blue,   C::Orange, C::Pink,   C::Red,
                                C::Yellow, C::Brown,  C::Violet, C::Green};
  // The builder copies the ring into its capture because it is called after this function has
  // returned. The 10 after the ring is what a correct pick on this board pays.
  levels[0] = {SimonLevel::Level1, [ring1](Scene& s) -> SimonBoardController& { return Board(s, ring1, 10); },
               ring1, 10, 3};
  levels[1] = {SimonLevel::Level2, [ring2](Scene& s) -> SimonBoardController& { return Board(s, ring2, 9); },
               ring2, 15, 6};
  // More cubes need shorter sides. With eight, half the room at the centre's edge is 11 * tan(22.5
  // degrees), about 4.56, and a side of 8 uses 4; a side of 10 would make neighbours overlap.
  levels[2] = {SimonLevel::Level3, [ring3](Scene& s) -> SimonBoardController& { return Board(s, ring3, 8); },
               ring3, 20, 10};
  return levels;
}

void BuildMemoryScene(Scene& scene) {
  parts::MainCamera(scene, nullptr, kEye, {0, 0, 0}, kFieldOfView, 600,
                    {kSkyTop, kSkyHorizon, Color::Hex(0x8A5A86), 160, 420})
      .GetObject()
      .Add<CameraShake>();
  // The board stands over open water: shadows there would read as holes in the lake.
  parts::Sun(scene, {35, -25, 0}, 1.05f, 0.55f, Color::Hex(0xFFE6D0)).castShadows = false;

  Backdrop(scene);
  scene.Create("Boards");
  SimonInputController& input = Pointer(scene);

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<SimonHudController, FillTwistGauge>(
      scene, "SimonHud", "SimonGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<SimonGameController>();
  game.SimonInputController = &input;
  game.SimonHudController = &hud;
  game.Run = &run;
  game.SimonData = SimonLevels();
  // The function is stored in the game it captures by reference, so it does not outlive it. An
  // event name that matches no branch does nothing.
  game.onEvent = [&game](const std::string& event, Vec3 at) {
    Scene& s = game.GetScene();
    if (event == "picked") {
      const Vec3 front = at + Vec3{0, 0, -kCubeDepth};
      SparkBurst::Spawn(s, front, {Color::Hex(0xFFFFFF), Color::Hex(0xFFE08A)}, 14, 16);
    } else if (event == "wrong") {
      SparkBurst::Spawn(s, at + Vec3{0, 0, -kCubeDepth}, {Color::Hex(0xFF5D5D), Color::Hex(0x2A1030)}, 22,
                        22);
      // The camera got its CameraShake at the top of this function; without a tagged camera or
      // that component the sparks still show and the shake is skipped.
      if (Object* eye = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = eye->Get<CameraShake>()) shake->Shake(1.2f, 0.4f);
    } else if (event == "level") {
      SparkBurst::Spawn(s, {0, 0, -8}, {Color::Hex(0xFFD23A), Color::Hex(0xFF6FB5), Color::Hex(0x9A5CFF)}, 40,
                        30);
    }
  };
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("SimonPlayScene").Add<SimonGameSceneController>().Game = &game;
}

void RegisterMemoryGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 13;
  entry.enumName = "SimonSays";
  entry.title = "DODERI REDIVA";
  entry.scene = "SimonPlayScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildMemoryScene;
  entry.instructions =
      "Tilt the board to hold the pearl on the centre: the cubes light a sequence.\n"
      "Repeat it: hold the pearl on each cube in turn, going back through the centre.\n"
      "A wrong cube or a jump to a cube that is not beside the last one asks for a twist.";
  entry.player = [] { return std::make_unique<SimonPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
