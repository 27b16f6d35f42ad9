#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/pointer/rollingmaze/rolling_maze.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>

namespace corvane {
namespace {

// The maze lies in the x-y plane, its floor at z = 0; the camera looks down on it (along +z) from a
// little south, so that the walls stand up out of the floor and the valley far below shows around it.
constexpr Vec3 kEye{0, -25, -78};
constexpr float kFieldOfView = 40;

constexpr int kColumns = 11, kRows = 5;
constexpr float kCell = 5.6f;
constexpr float kWallThickness = 1.0f;
constexpr float kWallHeight = 3.0f;
constexpr float kBallRadius = 1.35f;
constexpr float kBallDrag = 0.5f;
constexpr int kReferencePoints = 20;

// The valley below the floating boards, seen through drifting cloud.
constexpr Color kAbyss = Color::Hex(0x29405E);
constexpr Color kFog = Color::Hex(0x9CB8CF);
constexpr Color kMeadow = Color::Hex(0x4E8A4A);
constexpr Color kMeadowFar = Color::Hex(0x3F6F55);
constexpr Color kRiver = Color::Hex(0x6FC3E0);
constexpr Color kRock = Color::Hex(0x6B5B55);
constexpr Color kRockDark = Color::Hex(0x4A3E3B);
constexpr Color kCloud = Color::Hex(0xF4F7FB);

/// The look of a colour scheme: the board's floor, walls, caps and rim.
struct Scheme {
  Color floor, floorInlay, wall, wallCap, rim, post;
};
constexpr Scheme kSchemes[3] = {
    // Blue: frosted glacier ice in a slate frame.
    {Color::Hex(0xD7ECF7), Color::Hex(0xBCDDF0), Color::Hex(0x5BA7D9), Color::Hex(0xE9F7FF),
     Color::Hex(0x34506E), Color::Hex(0x9FD8FF)},
    // Orange: sun-baked sandstone with terracotta walls.
    {Color::Hex(0xF3D9A8), Color::Hex(0xE9C98E), Color::Hex(0xD9733A), Color::Hex(0xF7B27A),
     Color::Hex(0x7A3B1E), Color::Hex(0xFFC15E)},
    // Brown: moss over walnut, with brass posts.
    {Color::Hex(0x9CC47A), Color::Hex(0x8AB56A), Color::Hex(0x7A4E2D), Color::Hex(0xA8744A),
     Color::Hex(0x3E2817), Color::Hex(0xE0B25A)},
};

constexpr Color kGold = Color::Hex(0xFFC83A);
constexpr Color kTwistViolet = Color::Hex(0xB65CFF);
constexpr Color kBallPearl = Color::Hex(0xF6F1EA);
constexpr Color kBallStripe = Color::Hex(0xFF5E7A);

// ---- The maze's layout ----------------------------------------------------------------------------------

/// A fixed little generator, so that every maze is the same on every run and machine.
struct Carver {
  std::uint32_t state;
  int Next(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  }
};

constexpr int kEast = 1, kNorth = 2, kWest = 4, kSouth = 8;
constexpr std::array<std::array<int, 3>, 4> kSteps = {
    {{1, 0, kEast}, {0, 1, kNorth}, {-1, 0, kWest}, {0, -1, kSouth}}};
int Opposite(int side) {
  return side == kEast ? kWest : side == kWest ? kEast : side == kNorth ? kSouth : kNorth;
}

/// Cuts a maze with one way between any two cells, then opens a few more walls so that there are
/// loops: a ball that misses a turn finds another way instead of a long dead end.
MazeGrid Carve(std::uint32_t seed, int loops) {
  MazeGrid grid;
  grid.columns = kColumns;
  grid.rows = kRows;
  grid.cell = kCell;
  grid.origin = {-(kColumns - 1) * kCell / 2, -(kRows - 1) * kCell / 2};
  grid.open.assign(kRows, std::vector<int>(kColumns, 0));
  Carver carver{seed};
  std::vector<std::vector<bool>> seen(kRows, std::vector<bool>(kColumns, false));
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0][0] = true;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    std::vector<int> ways;
    for (int i = 0; i < 4; ++i) {
      const int nc = c + kSteps[i][0], nr = r + kSteps[i][1];
      if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows && !seen[nr][nc]) ways.push_back(i);
    }
    if (ways.empty()) {
      stack.pop_back();
      continue;
    }
    const auto& step = kSteps[ways[carver.Next(static_cast<int>(ways.size()))]];
    const int nc = c + step[0], nr = r + step[1];
    grid.open[r][c] |= step[2];
    grid.open[nr][nc] |= Opposite(step[2]);
    seen[nr][nc] = true;
    stack.push_back({nc, nr});
  }
  for (int made = 0, tries = 0; made < loops && tries < 500; ++tries) {
    const int c = carver.Next(kColumns - 1), r = carver.Next(kRows);
    const bool east = carver.Next(2) == 0 || r == kRows - 1;
    const int side = east ? kEast : kNorth;
    if (grid.open[r][c] & side) continue;
    grid.open[r][c] |= side;
    grid.open[r + (east ? 0 : 1)][c + (east ? 1 : 0)] |= Opposite(side);
    ++made;
  }
  return grid;
}

/// Cells from one to another along the fewest steps, both included.
std::vector<std::pair<int, int>> CellPath(const MazeGrid& grid, std::pair<int, int> from,
                                          std::pair<int, int> to) {
  std::vector<std::vector<std::pair<int, int>>> came(
      static_cast<size_t>(grid.rows),
      std::vector<std::pair<int, int>>(static_cast<size_t>(grid.columns), {-1, -1}));
  std::deque<std::pair<int, int>> queue{from};
  came[from.second][from.first] = from;
  while (!queue.empty()) {
    const auto [c, r] = queue.front();
    queue.pop_front();
    if (std::pair{c, r} == to) break;
    for (const auto& step : kSteps) {
      if (!(grid.open[r][c] & step[2])) continue;
      const int nc = c + step[0], nr = r + step[1];
      if (came[nr][nc].first >= 0) continue;
      came[nr][nc] = {c, r};
      queue.push_back({nc, nr});
    }
  }
  std::vector<std::pair<int, int>> path;
  if (came[to.second][to.first].first < 0) return path;
  for (auto at = to; at != from; at = came[at.second][at.first]) path.push_back(at);
  path.push_back(from);
  std::reverse(path.begin(), path.end());
  return path;
}

/// Points evenly along the way through the cells' centres, after the first cell.
std::vector<Vec2> AlongPath(const MazeGrid& grid, const std::vector<std::pair<int, int>>& cells, int count) {
  std::vector<Vec2> way;
  for (const auto& [c, r] : cells) way.push_back(grid.Centre(c, r));
  std::vector<float> run{0};
  for (size_t i = 1; i < way.size(); ++i) run.push_back(run.back() + glm::length(way[i] - way[i - 1]));
  std::vector<Vec2> points;
  // From a little way in to the far end: the first point is never under the ball at its start.
  const float first = kCell * 0.8f, last = run.back();
  for (int i = 0; i < count; ++i) {
    const float d = first + (last - first) * static_cast<float>(i) / static_cast<float>(count - 1);
    size_t k = 1;
    while (k + 1 < run.size() && run[k] < d) ++k;
    const float f = (d - run[k - 1]) / std::max(1e-4f, run[k] - run[k - 1]);
    points.push_back(glm::mix(way[k - 1], way[k], std::clamp(f, 0.0f, 1.0f)));
  }
  return points;
}

// ---- Building blocks ------------------------------------------------------------------------------------

void Wall(Scene& scene, Object& parent, Vec2 centre, Vec2 size, const Scheme& scheme) {
  Object& wall = parts::Part(scene, &parent, "Wall", "cube", {centre, -kWallHeight / 2}, {size, kWallHeight},
                             scheme.wall);
  wall.SetTag(maze_tags::kWall);
  wall.Add<BoxCollider2D>().size = {1, 1};  // scaled by the object to the wall's size
  parts::Part(scene, &wall, "Cap", "cube", {0, 0, -0.5f - 0.04f},
              {1.0f + 0.12f / size.x, 1.0f + 0.12f / size.y, 0.08f}, scheme.wallCap)
      .Get<MeshRenderer>()
      ->castShadows = false;
}

/// The walls of a grid, joined into runs along each line so that a maze is a few dozen pieces.
void Walls(Scene& scene, Object& parent, const MazeGrid& grid, const Scheme& scheme) {
  const float half = grid.cell / 2;
  const float t = kWallThickness;
  // Lines between rows (and the outer south and north edges).
  for (int r = 0; r <= grid.rows; ++r) {
    const float y = grid.origin.y - half + r * grid.cell;
    int start = -1;
    for (int c = 0; c <= grid.columns; ++c) {
      bool closed = false;
      if (c < grid.columns) {
        closed = r == 0 || r == grid.rows || !(grid.open[r][c] & kSouth);
      }
      if (closed && start < 0) start = c;
      if (!closed && start >= 0) {
        const float x0 = grid.origin.x - half + start * grid.cell, x1 = grid.origin.x - half + c * grid.cell;
        Wall(scene, parent, {(x0 + x1) / 2, y}, {x1 - x0 + t, t}, scheme);
        start = -1;
      }
    }
  }
  // Lines between columns.
  for (int c = 0; c <= grid.columns; ++c) {
    const float x = grid.origin.x - half + c * grid.cell;
    int start = -1;
    for (int r = 0; r <= grid.rows; ++r) {
      bool closed = false;
      if (r < grid.rows) closed = c == 0 || c == grid.columns || !(grid.open[r][c] & kWest);
      if (closed && start < 0) start = r;
      if (!closed && start >= 0) {
        const float y0 = grid.origin.y - half + start * grid.cell, y1 = grid.origin.y - half + r * grid.cell;
        Wall(scene, parent, {x, (y0 + y1) / 2}, {t, y1 - y0 - t * 0.02f}, scheme);
        start = -1;
      }
    }
  }
}

/// The slab the maze is cut into: floor with a tiled inlay, a raised frame with posts, and the rock it
/// rests on, hanging into the valley.
void Slab(Scene& scene, Object& parent, const MazeGrid& grid, const Scheme& scheme) {
  const float w = grid.columns * grid.cell, h = grid.rows * grid.cell;
  Object& floor = parts::Part(scene, &parent, "Floor", "cube", {0, 0, 1.5f}, {w + 6, h + 6, 3}, scheme.floor);
  floor.Get<MeshRenderer>()->castShadows = false;
  // Every other cell a shade darker: the floor reads as tiles, and the ball's speed shows against it.
  for (int r = 0; r < grid.rows; ++r)
    for (int c = (r % 2); c < grid.columns; c += 2) {
      auto* tile = parts::Part(scene, &parent, "Tile", "cube", {grid.Centre(c, r), -0.01f},
                               {grid.cell - 0.3f, grid.cell - 0.3f, 0.02f}, scheme.floorInlay)
                       .Get<MeshRenderer>();
      tile->castShadows = false;
    }
  const float rim = 2.6f;
  const std::array<std::array<float, 4>, 4> sides = {{{0, h / 2 + 1.3f + rim / 2, w + 6 + rim * 2, rim},
                                                      {0, -h / 2 - 1.3f - rim / 2, w + 6 + rim * 2, rim},
                                                      {w / 2 + 1.3f + rim / 2, 0, rim, h + 6},
                                                      {-w / 2 - 1.3f - rim / 2, 0, rim, h + 6}}};
  for (const auto& s : sides)
    parts::Part(scene, &parent, "Rim", "cube", {s[0], s[1], -0.6f}, {s[2], s[3], 4.2f}, scheme.rim);
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1 : -1) * (w / 2 + 1.3f + rim / 2),
                y = (i / 2 ? 1 : -1) * (h / 2 + 1.3f + rim / 2);
    parts::Part(scene, &parent, "Post", "cylinder", {x, y, -2.2f}, {3.6f, 2.4f, 3.6f}, scheme.post,
                {90, 0, 0});
    parts::Part(scene, &parent, "PostGem", "sphere", {x, y, -3.6f}, Vec3{1.6f}, scheme.post)
        .Get<MeshRenderer>()
        ->emission = 0.5f;
  }
  // The rock below: the slab is the top of a floating island.
  const float rocks[][4] = {{-20, -6, 14, 22}, {6, -4, 18, 30}, {24, -8, 12, 18}, {-4, 6, 16, 26}};
  for (const auto& k : rocks)
    parts::Part(scene, &parent, "Rock", "cone", {k[0], k[1], 3 + k[3] / 2}, {k[2] * 2, k[3], k[2] * 1.6f},
                k[2] > 15 ? kRockDark : kRock, {90, 0, 0})
        .Get<MeshRenderer>()
        ->castShadows = false;
}

/// A pad at each end of the way: where the ball comes in.
void StartPad(Scene& scene, Object& parent, Object& at, Color tint) {
  Object& pad = scene.Create("Pad", &at);
  parts::Part(scene, &pad, "Ring", "cylinder", {0, 0, -0.05f}, {4.2f, 0.1f, 4.2f}, tint, {90, 0, 0})
      .Get<MeshRenderer>()
      ->emission = 0.6f;
  parts::Part(scene, &pad, "Inner", "cylinder", {0, 0, -0.07f}, {3.2f, 0.1f, 3.2f}, Color::Hex(0xFFFFFF),
              {90, 0, 0})
      .Get<MeshRenderer>()
      ->emission = 0.2f;
  auto& glow = look::Glow(pad, "PadGlow", {0, 0, -0.2f}, Vec2{7}, tint.WithAlpha(0.6f), 5);
  auto& pulse = glow.Add<MazeSpriteAlphaEffect>();
  pulse._spriteRenderer = glow.Get<SpriteRenderer>();
  pulse.color = tint;
  (void)parent;
}

/// A gold gem, or the violet swirl that asks for a twist.
MazeCollectable& Collectable(Scene& scene, MazeCollectableType type) {
  const bool twist = type == MazeCollectableType::Twist;
  Object& root = scene.Create(twist ? "TwistCollectable" : "Collectable");
  root.SetTag(maze_tags::kCollectable);
  auto& trigger = root.Add<CircleCollider2D>();
  trigger.radius = 1.5f;
  trigger.SetTrigger(true);
  Object& halo = look::Glow(root, "Halo", {0, 0, -0.3f}, Vec2{twist ? 7.5f : 6}, Color{1, 1, 1}, 6);
  halo.Get<SpriteRenderer>()->tint = (twist ? kTwistViolet : kGold).WithAlpha(0.8f);
  Object& gem = scene.Create("Gem", &root);
  gem.GetTransform().SetLocalScale(Vec3{1.35f});
  if (!twist) {
    // Two cones tip to tip: a cut gem standing on its point, glinting.
    parts::Part(scene, &gem, "Crown", "cone", {0, 0, -2.6f}, {2.2f, 1.4f, 2.2f}, kGold, {-90, 0, 0})
        .Get<MeshRenderer>()
        ->emission = 0.35f;
    parts::Part(scene, &gem, "Pavilion", "cone", {0, 0, -1.2f}, {2.2f, 1.4f, 2.2f}, Color::Hex(0xE89B1C),
                {90, 0, 0})
        .Get<MeshRenderer>()
        ->emission = 0.25f;
    parts::Part(scene, &gem, "Glint", "sphere", {-0.4f, 0.4f, -2.9f}, Vec3{0.45f}, Color::Hex(0xFFFFFF))
        .Get<MeshRenderer>()
        ->emission = 1;
  } else {
    // A glowing orb with three moons about it: it spins, and so must the board.
    parts::Part(scene, &gem, "Orb", "sphere", {0, 0, -1.6f}, Vec3{2.2f}, kTwistViolet)
        .Get<MeshRenderer>()
        ->emission = 0.45f;
    for (int i = 0; i < 3; ++i) {
      const float a = static_cast<float>(i) * 120 * math::kDegToRad;
      parts::Part(scene, &gem, "Moon", "sphere", {std::cos(a) * 1.9f, std::sin(a) * 1.9f, -1.6f}, Vec3{0.7f},
                  Color::Hex(0xFFE1FF))
          .Get<MeshRenderer>()
          ->emission = 0.8f;
    }
  }
  auto& collectable = root.Add<MazeCollectable>();
  collectable.CollectableType = type;
  collectable.SpriteRenderer = halo.Get<SpriteRenderer>();
  collectable.Gem = &gem;
  collectable.color = twist ? kTwistViolet : kGold;
  return collectable;
}

/// The ring that widens and fades where a collectable was taken.
class MazeCollectRing : public Component {
 public:
  static constexpr float kSeconds = 0.6f;
  SpriteRenderer* sprite = nullptr;
  void OnEnable() override { t_ = 0; }
  void Update() override {
    t_ += GetEngine().DeltaTime();
    const float k = std::min(1.0f, t_ / kSeconds);
    if (!sprite) return;
    sprite->size = Vec2{3 + 9 * k};
    sprite->tint = Color{1, 0.95f, 0.7f, (1 - k) * 0.9f};
  }

 private:
  float t_ = 0;
};

Object& CollectEffect(Scene& scene) {
  Object& effect = scene.Create("CollectEffect");
  Object& ring = look::Glow(effect, "Ring", {0, 0, -0.5f}, Vec2{3}, Color{1, 1, 1, 0.9f}, 30);
  ring.Add<MazeCollectRing>().sprite = ring.Get<SpriteRenderer>();
  return effect;
}

/// A maze template: its grid cut from a seed, the way from one corner to the other with twenty
/// points along it in path order, and the two starts at its ends.
MazeTemplate MakeMaze(std::uint32_t seed, int loops, std::pair<int, int> from, std::pair<int, int> to,
                      MazeHudColorCode code) {
  return [=](Scene& scene) -> MazeMazeController& {
    const MazeGrid grid = Carve(seed, loops);
    const Scheme& scheme = kSchemes[static_cast<int>(code)];
    Object& root = scene.Create("Maze");
    auto& maze = root.Add<MazeMazeController>();
    maze.Grid = grid;
    maze.ColorCode = code;
    Slab(scene, root, grid, scheme);
    Object& walls = scene.Create("Walls", &root);
    Walls(scene, walls, grid, scheme);
    Object& points = scene.Create("Points", &root);
    const auto cells = CellPath(grid, from, to);
    for (const Vec2& p : AlongPath(grid, cells, kReferencePoints))
      scene.Create("Point", &points).GetTransform().SetLocalPosition({p, 0});
    maze.PointsParent = &points;
    Object& start = scene.Create("StartPos", &root);
    start.GetTransform().SetLocalPosition({grid.Centre(from.first, from.second), 0});
    Object& back = scene.Create("InverseStartPos", &root);
    back.GetTransform().SetLocalPosition({grid.Centre(to.first, to.second), 0});
    StartPad(scene, root, start, scheme.post);
    StartPad(scene, root, back, scheme.post);
    maze.StartPos = &start;
    maze.InverseStartPos = &back;
    maze.NormalCollectable = [](Scene& s) -> MazeCollectable& {
      return Collectable(s, MazeCollectableType::Normal);
    };
    maze.TwistCollectable = [](Scene& s) -> MazeCollectable& {
      return Collectable(s, MazeCollectableType::Twist);
    };
    maze.CollectEffect = [](Scene& s) -> Object& { return CollectEffect(s); };
    return maze;
  };
}

// ---- The world around ---------------------------------------------------------------------------------

/// Drifts its object slowly along x and wraps it round: clouds in the valley.
class MazeDrift : public Component {
 public:
  float speed = 2, span = 200;
  void Update() override {
    Vec3 p = GetTransform().Position();
    p.x += speed * GetEngine().DeltaTime();
    if (p.x > span / 2) p.x -= span;
    GetTransform().SetPosition(p);
  }
};

/// The valley far below: meadows, a river, woods and hills, with clouds and birds between.
void Valley(Scene& scene) {
  Object& world = scene.Create("Valley");
  parts::Part(scene, &world, "Ground", "cube", {0, 0, 160}, {700, 420, 2}, kMeadow)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Fields in patches of two greens and a wheat gold.
  const Color fields[] = {kMeadowFar, Color::Hex(0x6E9A46), Color::Hex(0xC9B15A), Color::Hex(0x5F8F3E)};
  for (int i = 0; i < 28; ++i) {
    const float x = static_cast<float>((i * 53) % 300 - 150), y = static_cast<float>((i * 37) % 160 - 80);
    parts::Part(scene, &world, "Field", "cube", {x, y, 158.9f},
                {26 + (i % 3) * 8.0f, 18 + (i % 4) * 5.0f, 0.4f}, fields[i % 4],
                {0, 0, static_cast<float>((i * 17) % 40 - 20)})
        .Get<MeshRenderer>()
        ->castShadows = false;
  }
  // A river winding across the valley.
  for (int i = 0; i < 14; ++i) {
    const float x = -190 + i * 30.0f;
    const float y = 30 * std::sin(i * 0.7f) - 20;
    parts::Part(scene, &world, "River", "cube", {x, y, 158.7f}, {34, 9, 0.4f}, kRiver,
                {0, 0, 38 * std::cos(i * 0.7f)})
        .Get<MeshRenderer>()
        ->emission = 0.15f;
  }
  // Woods: low cones of dark green in clusters.
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>((i * 71) % 340 - 170), y = static_cast<float>((i * 43) % 200 - 100);
    if (std::abs(x) < 40 && std::abs(y) < 22) continue;  // under the board nothing shows anyway
    const float s = 4 + (i % 5);
    parts::Part(scene, &world, "Tree", "cone", {x, y, 158 - s}, {s, s * 2, s}, Color::Hex(0x2F5E36),
                {-90, 0, 0});
  }
  // Far hills rising at the edges.
  const float hills[][4] = {
      {-170, 70, 140, 50}, {160, -80, 130, 60}, {180, 90, 120, 45}, {-160, -90, 150, 55}};
  for (const auto& h : hills)
    parts::Part(scene, &world, "Hill", "sphere", {h[0], h[1], 158}, {h[2], h[2] * 0.7f, h[3]}, kMeadowFar);
  // Clouds drifting between board and valley, at their own depths and speeds.
  for (int i = 0; i < 10; ++i) {
    Object& cloud = scene.Create("Cloud", &world);
    cloud.GetTransform().SetPosition({static_cast<float>((i * 61) % 200 - 100),
                                      static_cast<float>((i * 29) % 100 - 50), 40.0f + (i % 4) * 22});
    for (int p = 0; p < 3; ++p)
      parts::Part(scene, &cloud, "Puff", "sphere", {p * 7.0f - 7, (p % 2) * 2.0f, 0},
                  {12 - (p % 2) * 3.0f, 7, 5}, kCloud)
          .Get<MeshRenderer>()
          ->castShadows = false;
    auto& drift = cloud.Add<MazeDrift>();
    drift.speed = 1.5f + (i % 3);
    drift.span = 240;
  }
  // Small floating rocks, each bobbing gently, near the board.
  const float isles[][4] = {
      {-52, 24, 18, 0.3f}, {50, -26, 24, 1.4f}, {56, 22, 30, 2.1f}, {-50, -24, 26, 0.9f}};
  for (const auto& k : isles) {
    Object& isle = scene.Create("Isle", &world);
    isle.GetTransform().SetPosition({k[0], k[1], k[2]});
    parts::Part(scene, &isle, "Top", "cylinder", {0, 0, 0}, {8, 1.6f, 6}, kMeadow, {90, 0, 0});
    parts::Part(scene, &isle, "Under", "cone", {0, 0, 5}, {8, 9, 6}, kRock, {90, 0, 0});
    parts::Part(scene, &isle, "Bush", "sphere", {1.5f, 0.5f, -1.5f}, Vec3{2.6f}, Color::Hex(0x3E7A3A));
    auto& bob = isle.Add<Bob>();
    bob.amplitude = 0.6f;
    bob.speed = 0.8f;
    bob.phase = k[3];
  }
}

}  // namespace

std::vector<MazeTemplate> RollingMazes() {
  return {
      MakeMaze(0x5EED01u, 7, {0, 0}, {kColumns - 1, kRows - 1}, MazeHudColorCode::Blue),
      MakeMaze(0xC0FFEEu, 7, {0, kRows - 1}, {kColumns - 1, 0}, MazeHudColorCode::Orange),
      MakeMaze(0xB0A7u, 8, {0, 2}, {kColumns - 1, 2}, MazeHudColorCode::Brown),
  };
}

std::vector<Vec2> MazeRoute(const MazeGrid& grid, Vec2 from, Vec2 to) {
  const auto cells = CellPath(grid, grid.CellOf(from), grid.CellOf(to));
  std::vector<Vec2> route;
  for (size_t i = 1; i < cells.size(); ++i) route.push_back(grid.Centre(cells[i].first, cells[i].second));
  return route;
}

void BuildRollingMazeScene(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition(kEye);
  cameraObject.GetTransform().SetEuler({-std::atan2(-kEye.y, -kEye.z) * math::kRadToDeg, 0, 0});
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farClip = 500;
  camera.background = kAbyss;
  camera.fog = true;
  camera.fogColor = kFog;
  camera.fogStart = 170;
  camera.fogEnd = 520;
  cameraObject.Add<CameraShake>();
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({-30, 25, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.1f;
  light.color = Color::Hex(0xFFF2DC);
  light.ambient = 0.5f;

  Valley(scene);

  // The ball: a pearl with a coral stripe, its glow below it so that it reads at a glance.
  Object& ballObject = scene.Create("Ball");
  ballObject.GetTransform().SetPosition({0, 0, -kBallRadius});
  auto& body = ballObject.Add<Rigidbody2D>();
  body.SetDrag(kBallDrag);
  body.SetContinuous(true);
  body.SetConstraints(kFreezeRotationZ);
  auto& circle = ballObject.Add<CircleCollider2D>();
  circle.radius = kBallRadius;
  circle.SetMaterial({0.35f, 0.05f});
  look::Glow(ballObject, "BallGlow", {0, 0, kBallRadius - 0.1f}, Vec2{5}, Color::Hex(0xFFFFFF, 0.55f), 4);
  Object& marble =
      parts::Part(scene, &ballObject, "Marble", "sphere", {0, 0, 0}, Vec3{kBallRadius * 2}, kBallPearl);
  parts::Part(scene, &marble, "Stripe", "cylinder", {0, 0, 0}, {1.03f, 0.34f, 1.03f}, kBallStripe);
  parts::Part(scene, &marble, "Spot", "sphere", {0, 0.47f, 0}, Vec3{0.3f}, kBallStripe);
  parts::Part(scene, &marble, "Spot", "sphere", {0, -0.47f, 0}, Vec3{0.3f}, kBallStripe);
  auto& ball = ballObject.Add<MazeBallController>();
  ball._r = &body;
  ball._collider = &circle;
  ball.Visual = &marble;

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<MightyMazeHudController, FillTwistGauge>(
      scene, "MightyMazeHud", "MazeGamecontroller",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  hud.IndicatorController = &gauge.Indicator();
  auto& input = runObject.Add<MazeInputController>();
  auto& game = runObject.Add<MazeGamecontroller>();
  game.InputController = &input;
  game.BallController = &ball;
  game.MightyMazeHud = &hud;
  game.Run = &run;
  game.MazeObjects = RollingMazes();

  // The look and sound of the run's events.
  game.onEvent = [&game](const std::string& event, Vec3 at) {
    Scene& s = game.GetScene();
    SparkStyle flat;
    flat.gravity = 0;
    flat.drag = 3;
    flat.largest = {0.6f, 0.6f};
    flat.smallest = {0.25f, 0.25f};
    const Vec3 up = at + Vec3{0, 0, -2};
    if (event == "collected") {
      SparkBurst::Spawn(s, up, {kGold, Color::Hex(0xFFFFFF), Color::Hex(0xFFE08A)}, 18, 12, flat);
    } else if (event == "twist") {
      GameSounds::Play(game, "MazeTwistGem");
      SparkBurst::Spawn(s, up, {kTwistViolet, Color::Hex(0xFFE1FF)}, 22, 10, flat);
      if (Object* eye = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = eye->Get<CameraShake>()) shake->Shake(0.5f, 0.3f);
    } else if (event == "twisted") {
      GameSounds::Play(game, "MazeTwistDone");
      SparkBurst::Spawn(s, up, {kTwistViolet, kGold, Color::Hex(0xFFFFFF)}, 36, 18, flat);
      GlowFlash::Spawn(s, up, kTwistViolet.WithAlpha(0.8f), 4, 18, 0.5f, std::string(kSoftDotTexture), 32);
    } else if (event == "maze") {
      GameSounds::Play(game, "MazeNext");
      GlowFlash::Spawn(s, up, Color::Hex(0xFFFFFF, 0.9f), 3, 24, 0.7f, std::string(kSoftDotTexture), 32);
    }
  };
  ball.onBump = [&ball](float speed, Vec3 at) {
    if (speed < 3) return;
    GameSounds::Play(ball, "MazeBump");
    SparkStyle dust;
    dust.gravity = 0;
    dust.life = 0.4f;
    SparkBurst::Spawn(ball.GetScene(), at + Vec3{0, 0, -0.5f}, {Color::Hex(0xFFFFFF, 0.8f)}, 5, 4, dust);
  };
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("MightyMazeScene").Add<MazeGameSceneController>().mazeGameController = &game;
}

void RegisterRollingMazeGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 3;
  entry.enumName = "MightyMaze";
  entry.title = "DAVOVO VOZI";
  entry.scene = "MightyMazeScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildRollingMazeScene;
  entry.instructions =
      "Tilt the board to roll the ball through the maze to the glowing gem.\n"
      "A violet orb stops the ball: twist the board right and left to blast it on.\n"
      "After five gems the next maze comes, and you roll it from the other end.";
  entry.player = [] { return std::make_unique<RollingMazePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
