#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/pointer/mazechase/mazechase.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The burrows lie in the x-y plane at z = 0, one unit a corridor cell; the camera hangs over them on the
// near side (negative z), a little below, so that the earth walls show their faces.
constexpr int kColumns = 21;
constexpr int kRows = 11;
constexpr Vec3 kEye{0, -10.4f, -15.2f};
constexpr float kPitch = -33;
constexpr float kFieldOfView = 42;
constexpr float kWallHeight = 0.9f;
constexpr float kMoleSize = 1.3f;

// The palette: dark loam, mossy wall tops, amber grubs of light, a cyan lamp crystal.
constexpr Color kLoam = Color::Hex(0x5C4131);
constexpr Color kLoamDark = Color::Hex(0x231813);
constexpr Color kWallSide = Color::Hex(0x7A5235);
constexpr Color kWallTop = Color::Hex(0x9A7350);
constexpr Color kPebble = Color::Hex(0xB9A58A);
constexpr Color kMoss = Color::Hex(0x6E9B3A);
constexpr Color kMossLight = Color::Hex(0x9CCB55);
constexpr Color kAmber = Color::Hex(0xFFC24A);
constexpr Color kCrystal = Color::Hex(0x5FF2FF);
constexpr Color kVelvet = Color::Hex(0x8A7F96);
constexpr Color kPink = Color::Hex(0xF59AB0);
constexpr Color kHat = Color::Hex(0xFFD23A);

/// One maze: its rows (top first; '#' earth, '.' a corridor with a grub, 'S' the start, 'O' a portal
/// cell), its power-ups, its enemies' patrols (columns and rows of the grid) and speed.
struct Layout {
  const char* name;
  std::vector<const char*> rows;
  int powerUps;
  std::vector<std::vector<std::pair<int, int>>> patrols;
  float enemySpeed;
  /// The portals go where the maze's set-up puts them (on the first and last grub), not on 'O' cells.
  bool portalsByPlacement;
};

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"VedUvoPath1",
       {"#####################", "#.........#.........#", "#.##.####.#.####.##.#", "#...................#",
        "#.##.#.#######.#.##.#", "O....#.........#....O", "#.##.#.#######.#.##.#", "#.........S.........#",
        "#.##.####.#.####.##.#", "#.........#.........#", "#####################"},
       2,
       {{{1, 3}, {19, 3}}, {{4, 1}, {4, 9}}, {{16, 9}, {16, 1}}},
       1.25f,
       false},
      {"VedUvoPath2",
       {"#####################", "#...................#", "#.###.#.#####.#.###.#", "#.#...#...#...#...#.#",
        "#.#.#####.#.#####.#.#", "O...................O", "#.#.#####.#.#####.#.#", "#.#...#...#...#...#.#",
        "#.###.#.#####.#.###.#", "#.........S.........#", "#####################"},
       2,
       {{{1, 1}, {19, 1}}, {{1, 9}, {1, 1}}, {{19, 1}, {19, 9}}},
       1.4f,
       false},
      {"VedUvoBurrow",
       {"#####################", "#.....#.......#.....#", "#.###.#.#####.#.###.#", "#...................#",
        "###.#.###.#.###.#.###", ".....................", "###.#.###.#.###.#.###", "#.........S.........#",
        "#.###.#.#####.#.###.#", "#.....#.......#.....#", "#####################"},
       2,
       {{{1, 3}, {19, 3}}, {{19, 7}, {1, 7}}, {{7, 1}, {13, 1}}},
       1.4f,
       true},
  };
  return layouts;
}

Vec3 CellPoint(int column, int row) {
  return {static_cast<float>(column - kColumns / 2), static_cast<float>(kRows / 2 - row), 0};
}

bool Open(const Layout& layout, int column, int row) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
  return layout.rows[static_cast<size_t>(row)][column] != '#';
}

// The maze is built of flat parts: small parts cast no shadow; the walls, the mole and the beetles' shells
// carry the depth.

/// Turns its object about the view's axis: a portal's swirl, a crystal's slow spin.
class Spin : public Copyable<Spin> {
 public:
  float degreesPerSecond = 90;
  void Update() override {
    Transform& t = GetTransform();
    t.SetLocalEuler(t.LocalEuler() + Vec3{0, 0, degreesPerSecond * GetEngine().DeltaTime()});
  }
};

/// Pulses its object's size: grubs that breathe light, a crystal's throb.
class Pulse : public Copyable<Pulse> {
 public:
  float amount = 0.12f, speed = 3, phase = 0;
  void Update() override {
    if (!started_) base_ = GetTransform().LocalScale(), started_ = true;
    t_ += GetEngine().DeltaTime();
    GetTransform().SetLocalScale(base_ * (1 + amount * std::sin(t_ * speed + phase)));
  }

 private:
  Vec3 base_{1};
  float t_ = 0;
  bool started_ = false;
};

/// A grub of light: a small amber gem standing on its point, glowing from within.
void Pellet(Object& parent, Vec3 at) {
  Object& p = parent.GetScene().Create("Pellet", &parent);
  p.SetTag(veduvo_tags::kPellet);
  p.GetTransform().SetLocalPosition(at);
  p.Add<CircleCollider2D>().radius = 0.14f;
  p.Get<CircleCollider2D>()->SetTrigger(true);
  Object& bead = parts::Flat(p, "Bead", "cube", {0, 0, -0.3f}, Vec3{0.17f}, kAmber, {45, 35, 0});
  bead.Get<MeshRenderer>()->emission = 0.85f;
  bead.Get<MeshRenderer>()->castShadows = false;
}

/// Makes every grub of a maze breathe light, each at its own phase, from one component.
class Twinkle : public Component {
 public:
  void Update() override {
    t_ += GetEngine().DeltaTime();
    int i = 0;
    for (Object* pellet : GetTransform().Children()) {
      if (pellet->ActiveSelf())
        if (Object* bead = pellet->FindChild("Bead"))
          bead->GetTransform().SetLocalScale(
              Vec3{0.17f * (1 + 0.15f * std::sin(t_ * 3 + static_cast<float>(i) * 0.7f))});
      ++i;
    }
  }

 private:
  float t_ = 0;
};

/// A lamp crystal: a double point of cyan glass over a bright glow, turning slowly.
void PowerUp(Object& parent) {
  Object& p = parent.GetScene().Create("PowerUp", &parent);
  p.SetTag(veduvo_tags::kPowerUp);
  p.Add<CircleCollider2D>().radius = 0.3f;
  p.Get<CircleCollider2D>()->SetTrigger(true);
  look::Glow(p, "Glow", {0, 0, -0.2f}, Vec2{1.8f}, kCrystal.WithAlpha(0.5f), 6);
  Object& gem = parent.GetScene().Create("Gem", &p);
  gem.GetTransform().SetLocalPosition({0, 0, -0.55f});
  gem.Add<Spin>().degreesPerSecond = 70;
  gem.Add<Pulse>().amount = 0.1f;
  for (float side : {-1.0f, 1.0f}) {
    Object& half = parts::Flat(gem, "Point", "cone", {0, side * 0.22f, 0}, {0.42f, 0.45f, 0.42f}, kCrystal,
                               {side > 0 ? 0.0f : 180.0f, 0, 0});
    half.Get<MeshRenderer>()->emission = 0.6f;
  }
}

/// A burrow portal: a dark hole rimmed with soil, a swirl of sparks turning in it.
void Portal(Object& parent, const char* name, Vec3 at) {
  Object& p = parent.GetScene().Create(name, &parent);
  p.SetTag(veduvo_tags::kHalo);
  p.GetTransform().SetLocalPosition(at);
  p.Add<CircleCollider2D>().radius = 0.3f;
  p.Get<CircleCollider2D>()->SetTrigger(true);
  p.Add<VedUvoHaloObject>();
  parts::Flat(p, "Hole", "cylinder", {0, 0, -0.02f}, {0.95f, 0.05f, 0.95f}, Color::Hex(0x0B0606), {90, 0, 0});
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 51.4f * math::kDegToRad;
    parts::Flat(p, "Rim", "bead", {std::cos(a) * 0.5f, std::sin(a) * 0.5f, -0.08f}, {0.22f, 0.22f, 0.16f},
                Color::Hex(0x7A5238));
  }
  Object& swirl = parent.GetScene().Create("Swirl", &p);
  swirl.GetTransform().SetLocalPosition({0, 0, -0.12f});
  swirl.Add<Spin>().degreesPerSecond = -200;
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 120 * math::kDegToRad;
    parts::Flat(swirl, "Spark", "bead", {std::cos(a) * 0.28f, std::sin(a) * 0.28f, 0}, Vec3{0.1f},
                Color::Hex(0xC8A2FF))
        .Get<MeshRenderer>()
        ->emission = 1;
  }
  look::Glow(p, "Glow", {0, 0, -0.15f}, Vec2{1.3f}, Color::Hex(0x9B6BFF, 0.45f), 6);
}

/// A cave beetle: a shell in its own colour with a seam and spots, a dark head with feelers, six legs.
void Beetle(Object& enemy, Color shell, int index) {
  Object& body = enemy.GetScene().Create("Body", &enemy);
  body.GetTransform().SetLocalPosition({0, 0, -0.3f});
  parts::Flat(body, "Shell", "sphere", {0, -0.04f, 0}, {0.66f, 0.74f, 0.42f}, shell)
      .Get<MeshRenderer>()
      ->castShadows = true;
  parts::Flat(body, "Seam", "cube", {0, -0.06f, -0.2f}, {0.04f, 0.66f, 0.04f}, Color::Hex(0x1A1014));
  for (float side : {-1.0f, 1.0f}) {
    parts::Flat(body, "Spot", "bead", {side * 0.15f, -0.12f, -0.17f}, {0.12f, 0.12f, 0.06f},
                Color::Hex(0x1A1014));
    parts::Flat(body, "Feeler", "cylinder", {side * 0.1f, 0.5f, -0.05f}, {0.03f, 0.2f, 0.03f},
                Color::Hex(0x2A1A1A), {0, 0, -side * 25});
    for (int leg = -1; leg <= 1; ++leg)
      parts::Flat(body, "Leg", "cylinder", {side * 0.36f, static_cast<float>(leg) * 0.18f, 0.05f},
                  {0.04f, 0.14f, 0.04f}, Color::Hex(0x2A1A1A), {0, 0, side * 70});
  }
  parts::Flat(body, "Head", "sphere", {0, 0.36f, -0.02f}, {0.36f, 0.26f, 0.26f}, Color::Hex(0x2B2127));
  for (float side : {-1.0f, 1.0f})
    parts::Flat(body, "Eye", "bead", {side * 0.09f, 0.44f, -0.12f}, Vec3{0.07f}, Color::Hex(0xFFE9A8))
        .Get<MeshRenderer>()
        ->emission = 0.9f;
  auto& wobble = body.Add<Pulse>();
  wobble.amount = 0.05f;
  wobble.speed = 12;
  wobble.phase = static_cast<float>(index);
}

/// The earth: a floor under all of it, a raised block for each run of wall cells with its moss top, and
/// crystals in the walls that glow in the background's colour.
void Earth(Object& root, VedUvoMazeController& maze, const Layout& layout) {
  Scene& scene = root.GetScene();
  Object& earth = scene.Create("Earth", &root);
  Object& floor =
      parts::Flat(earth, "Floor", "cube", {0, 0, 0.05f}, {kColumns + 0.2f, kRows + 0.2f, 0.1f}, kLoam);
  floor.Get<MeshRenderer>()->castShadows = false;
  maze.BGSprite = floor.Get<MeshRenderer>();
  parts::Flat(earth, "FloorEdge", "cube", {0, 0, 0.3f}, {kColumns + 40.0f, kRows + 30.0f, 0.1f}, kLoamDark)
      .Get<MeshRenderer>()
      ->castShadows = false;
  int veins = 0;
  for (int row = 0; row < kRows; ++row) {
    int column = 0;
    while (column < kColumns) {
      if (Open(layout, column, row)) {
        ++column;
        continue;
      }
      int end = column;
      while (end + 1 < kColumns && !Open(layout, end + 1, row)) ++end;
      const float width = static_cast<float>(end - column + 1);
      const Vec3 centre = (CellPoint(column, row) + CellPoint(end, row)) * 0.5f;
      parts::Flat(earth, "Wall", "cube", centre + Vec3{0, 0, -kWallHeight / 2}, {width, 1.0f, kWallHeight},
                  kWallSide)
          .Get<MeshRenderer>()
          ->castShadows = true;
      parts::Flat(earth, "Top", "cube", centre + Vec3{0, 0, -kWallHeight - 0.03f},
                  {width - 0.1f, 0.9f, 0.08f}, kWallTop)
          .Get<MeshRenderer>()
          ->castShadows = false;
      // Moss grows over part of each block, and a pebble lies on the long ones.
      const float moss = std::max(0.6f, width * (0.45f + 0.1f * static_cast<float>((row + column) % 3)));
      parts::Flat(
          earth, "Moss", "cube",
          centre + Vec3{(width - moss) * (((row + column) % 2) ? 0.4f : -0.4f), 0.08f, -kWallHeight - 0.09f},
          {moss, 0.6f, 0.08f}, (row + column) % 2 ? kMoss : kMossLight)
          .Get<MeshRenderer>()
          ->castShadows = false;
      if (width >= 3)
        parts::Flat(earth, "Pebble", "bead", centre + Vec3{width * 0.3f, -0.2f, -kWallHeight - 0.12f},
                    {0.26f, 0.2f, 0.14f}, kPebble);
      // Every few blocks a crystal pokes out of the moss.
      if ((row * 7 + column * 3) % 5 == 0) {
        Object& gem = parts::Flat(earth, "Vein", "cone", centre + Vec3{-0.15f, -0.1f, -kWallHeight - 0.3f},
                                  {0.26f, 0.55f, 0.26f}, kCrystal, {-90, 0, static_cast<float>(veins * 40)});
        gem.Get<MeshRenderer>()->emission = 0.5f;
        maze.Veins.push_back(gem.Get<MeshRenderer>());
        ++veins;
      }
      column = end + 1;
    }
  }
  // Roots and pale mushrooms on the loam around the maze, for a world that goes on past its edge.
  for (int i = 0; i < 12; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float x = side * (kColumns / 2.0f + 1.2f + static_cast<float>((i * 7) % 5) * 0.7f);
    const float y = static_cast<float>((i * 13) % kRows) - kRows / 2.0f;
    const float size = 0.45f + 0.15f * static_cast<float>(i % 3);
    parts::Flat(earth, "Stem", "cylinder", {x, y, -0.3f}, {0.16f, 0.6f, 0.16f}, Color::Hex(0xD8CBB0),
                {90, 0, 0});
    Object& cap = parts::Flat(earth, "Mushroom", "sphere", {x, y, -0.62f}, {size, size, size * 0.45f},
                              i % 3 ? Color::Hex(0x4FD8C0) : Color::Hex(0xB98CFF));
    cap.Get<MeshRenderer>()->emission = 0.55f;
    look::Glow(earth, "Glow", {x, y, -0.3f}, Vec2{size * 2},
               (i % 3 ? Color::Hex(0x4FD8C0) : Color::Hex(0xB98CFF)).WithAlpha(0.25f), 2);
  }
  for (int i = 0; i < 10; ++i) {
    const float x = static_cast<float>(i) * 2.3f - 10.5f;
    parts::Flat(earth, "Root", "cylinder", {x, kRows / 2.0f + 1.0f + static_cast<float>(i % 3) * 0.3f, -0.2f},
                {0.16f, 1.6f, 0.16f}, Color::Hex(0x6B4A2E), {0, 0, static_cast<float>(i * 37 % 80) - 40});
  }
}

/// The beetles' look: pale and see-through shells while they can be eaten.
class BeetleLook : public Component {
 public:
  void LateUpdate() override {
    auto* script = GetObject().Get<VedUvoEnemyScript>();
    Object* body = script ? script->_renderer : nullptr;
    if (!body) return;
    if (!shell_) {
      if (Object* s = body->FindChild("Shell")) shell_ = s->Get<MeshRenderer>();
      if (shell_) colour_ = shell_->color;
    }
    if (!shell_) return;
    const bool scared = script->color.a < 1;
    t_ += GetEngine().DeltaTime();
    shell_->color = scared ? Color::Hex(0x9FD8FF) : colour_;
    shell_->emission = scared ? 0.35f + 0.25f * std::sin(t_ * 10) : 0;
  }

 private:
  MeshRenderer* shell_ = nullptr;
  Color colour_{1, 1, 1};
  float t_ = 0;
};

void BuildMaze(Object& root, const Layout& layout) {
  Scene& scene = root.GetScene();
  auto& maze = root.Add<VedUvoMazeController>();
  Object& pellets = scene.Create("Pellets", &root);
  Object& powerUps = scene.Create("PowerUps", &root);
  Object& holes = scene.Create("Holes", &root);
  Object& board = scene.Create("Board", &root);
  Object& patrols = scene.Create("Patrols", &root);
  maze.PelletsParent = &pellets;
  maze.PowerupParent = &powerUps;
  maze.HoleObjectParent = &holes;
  maze.BoardParent = &board;
  Earth(root, maze, layout);

  // Nodes in reading order, the start moved to the third place.
  std::vector<std::pair<int, int>> cells;
  std::pair<int, int> start{0, 0};
  std::vector<std::pair<int, int>> portals;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      if (!Open(layout, column, row)) continue;
      const char c = layout.rows[static_cast<size_t>(row)][column];
      if (c == 'S')
        start = {column, row};
      else
        cells.emplace_back(column, row);
      if (c == 'O') portals.emplace_back(column, row);
    }
  std::vector<std::pair<int, int>> order = cells;
  order.insert(order.begin() + 2, start);
  std::map<std::pair<int, int>, VeduvoNode*> nodes;
  for (const auto& cell : order) {
    Object& n = scene.Create("Node", &board);
    n.GetTransform().SetLocalPosition(CellPoint(cell.first, cell.second));
    nodes[cell] = &n.Add<VeduvoNode>();
  }
  for (auto& [cell, node] : nodes) {
    const std::pair<int, int> around[] = {{cell.first, cell.second - 1},
                                          {cell.first + 1, cell.second},
                                          {cell.first, cell.second + 1},
                                          {cell.first - 1, cell.second}};
    for (const auto& next : around)
      if (auto it = nodes.find(next); it != nodes.end())
        node->neighbors.push_back(it->second->GetHandle<VeduvoNode>());
  }

  // Grubs on every corridor cell but the start and the portals' cells. Where the set-up places the
  // portals, the tunnel's two ends are the first and the last grub.
  std::vector<std::pair<int, int>> grubs;
  for (const auto& cell : cells)
    if (layout.rows[static_cast<size_t>(cell.second)][cell.first] == '.') grubs.push_back(cell);
  if (layout.portalsByPlacement) {
    const auto ends = [&](const std::pair<int, int>& c) { return c.first == 0 || c.first == kColumns - 1; };
    std::vector<std::pair<int, int>> inner, left, right;
    for (const auto& c : grubs) (ends(c) ? (c.first == 0 ? left : right) : inner).push_back(c);
    grubs = left;
    grubs.insert(grubs.end(), inner.begin(), inner.end());
    grubs.insert(grubs.end(), right.begin(), right.end());
  }
  for (const auto& cell : grubs) Pellet(pellets, CellPoint(cell.first, cell.second));
  pellets.Add<Twinkle>();
  for (int i = 0; i < layout.powerUps; ++i) PowerUp(powerUps);

  // Two portals, each the other's endpoint.
  const Vec3 a = layout.portalsByPlacement || portals.size() < 2
                     ? Vec3{0, 0, -3}
                     : CellPoint(portals[0].first, portals[0].second);
  const Vec3 b = layout.portalsByPlacement || portals.size() < 2
                     ? Vec3{0, 0, -3}
                     : CellPoint(portals[1].first, portals[1].second);
  Portal(holes, "PortalWest", a);
  Portal(holes, "PortalEast", b);
  auto* west = holes.GetTransform().Child(0)->Get<VedUvoHaloObject>();
  auto* east = holes.GetTransform().Child(1)->Get<VedUvoHaloObject>();
  west->Endpoint = east->GetObject().GetHandle();
  east->Endpoint = west->GetObject().GetHandle();

  const Color shells[] = {Color::Hex(0xD6452F), Color::Hex(0x8C4BD6), Color::Hex(0x2FA37A)};
  int e = 0;
  for (const auto& patrol : layout.patrols) {
    Object& enemy = scene.Create("Beetle", &root);
    enemy.SetTag(veduvo_tags::kEnemy);
    enemy.GetTransform().SetLocalPosition(CellPoint(patrol.front().first, patrol.front().second));
    auto& body = enemy.Add<Rigidbody2D>();
    body.SetKinematic(true);
    enemy.Add<CircleCollider2D>().radius = 0.32f;
    enemy.Get<CircleCollider2D>()->SetTrigger(true);
    auto& script = enemy.Add<VedUvoEnemyScript>();
    script.Speed = layout.enemySpeed;
    for (const auto& point : patrol) {
      Object& checkpoint = scene.Create("Checkpoint", &patrols);
      checkpoint.GetTransform().SetLocalPosition(CellPoint(point.first, point.second));
      script.Checkpoints.push_back(&checkpoint);
    }
    Beetle(enemy, shells[e % 3], e);
    script._renderer = enemy.FindChild("Body");
    enemy.Add<BeetleLook>();
    maze.Enemies.push_back(&enemy);
    ++e;
  }
}

/// The mole's look: it follows the character, faces where the rules turn it, waddles while it runs and
/// takes the rules' tint while the beetles can be eaten.
class MoleLook : public Component {
 public:
  VedUvoController* rules = nullptr;
  MeshRenderer* coat = nullptr;
  Object* model = nullptr;

 protected:
  void LateUpdate() override {
    if (!rules || !model) return;
    const Transform& r = rules->GetTransform();
    const Vec3 at = r.Position();
    GetTransform().SetPosition({at.x, at.y, 0});
    // The rules flip the sprite's x for left and turn it for up and down; the model turns instead.
    const float turn = r.LocalEuler().z;
    float heading = r.LocalScale().x < 0 ? 180.0f : (turn > 180 ? turn - 360 : turn);
    heading_ = math::MoveTowardsAngle(heading_, heading, 900 * GetEngine().DeltaTime());
    t_ += GetEngine().DeltaTime();
    const float waddle = rules->animating && !rules->_isPaused ? std::sin(t_ * 18) * 8 : 0;
    const float breathe = kMoleSize * (1 + 0.03f * std::sin(t_ * 3));
    model->GetTransform().SetLocalEuler({0, 0, heading_ - 90 + waddle});
    model->GetTransform().SetLocalScale({breathe, breathe, breathe});
    if (coat) coat->color = {kVelvet.r * rules->tint.r, kVelvet.g * rules->tint.g, kVelvet.b * rules->tint.b};
  }

 private:
  float heading_ = 0;
  float t_ = 0;
};

/// The mole: a velvet body, a pink snout and paws, a yellow hard hat with its lamp and the lamp's beam.
Object& Mole(Scene& scene, VedUvoController& rules) {
  Object& look = scene.Create("MoleLook");
  Object& model = scene.Create("Model", &look);
  model.GetTransform().SetLocalPosition({0, 0, -0.4f});
  // Seen from above: a round velvet back, the pink snout and the big digging paws ahead, and a small
  // hard hat with its lamp on the crown.
  Object& coat = parts::Flat(model, "Coat", "sphere", {0, -0.08f, 0}, {0.7f, 0.78f, 0.5f}, kVelvet);
  coat.Get<MeshRenderer>()->castShadows = true;
  parts::Flat(model, "Rump", "sphere", {0, -0.36f, 0.02f}, {0.5f, 0.34f, 0.36f}, Color::Hex(0x6C6378));
  parts::Flat(model, "Snout", "sphere", {0, 0.36f, -0.04f}, {0.3f, 0.38f, 0.24f}, kPink);
  parts::Flat(model, "Nose", "sphere", {0, 0.55f, -0.1f}, Vec3{0.14f}, Color::Hex(0xE0466E));
  for (float side : {-1.0f, 1.0f}) {
    parts::Flat(model, "Paw", "sphere", {side * 0.36f, 0.22f, -0.02f}, {0.26f, 0.2f, 0.12f}, kPink);
    for (int claw = -1; claw <= 1; ++claw)
      parts::Flat(model, "Claw", "bead", {side * 0.38f + static_cast<float>(claw) * 0.07f, 0.33f, -0.04f},
                  {0.05f, 0.08f, 0.05f}, Color::Hex(0xFFF1E0));
    parts::Flat(model, "Eye", "bead", {side * 0.11f, 0.22f, -0.22f}, Vec3{0.07f}, Color::Hex(0x101010));
  }
  Object& hat = parts::Flat(model, "Hat", "sphere", {0, -0.12f, -0.24f}, {0.38f, 0.36f, 0.24f}, kHat);
  hat.Get<MeshRenderer>()->emission = 0.1f;
  parts::Flat(model, "Lamp", "sphere", {0, 0.04f, -0.32f}, Vec3{0.12f}, Color::Hex(0xFFF6D0))
      .Get<MeshRenderer>()
      ->emission = 1;
  look::Glow(model, "Beam", {0, 1.0f, -0.05f}, Vec2{1.7f}, Color::Hex(0xFFF1B0, 0.32f), 4);
  auto& mole = look.Add<MoleLook>();
  mole.rules = &rules;
  mole.model = &model;
  mole.coat = coat.Get<MeshRenderer>();
  return look;
}

}  // namespace

std::vector<VedUvoBackground> VedUvoBackgrounds() {
  return {
      {Color::Hex(0x3B2A22), Color::Hex(0x231813), Color::Hex(0x5FF2FF)},  // loam, cyan crystals
      {Color::Hex(0x2E3340), Color::Hex(0x181B24), Color::Hex(0xB98CFF)},  // slate, amethyst
      {Color::Hex(0x2F3A24), Color::Hex(0x182014), Color::Hex(0x9CFF6A)},  // moss cave, glow-moss
      {Color::Hex(0x4A2C22), Color::Hex(0x2A1711), Color::Hex(0xFF8A4A)},  // clay, ember
      {Color::Hex(0x403626), Color::Hex(0x241D13), Color::Hex(0xFFD66A)},  // sandstone, gold
      {Color::Hex(0x22262C), Color::Hex(0x111317), Color::Hex(0x6AD8FF)},  // basalt, ice
  };
}

std::vector<std::string> RegisterVedUvoMazes(Engine& engine) {
  std::vector<std::string> names;
  for (size_t i = 0; i < Layouts().size(); ++i) {
    const Layout& layout = Layouts()[i];
    engine.RegisterTemplate(VedUvoGamecontroller::kTemplatePath, layout.name,
                            [&layout](Object& root) { BuildMaze(root, layout); });
    names.emplace_back(layout.name);
  }
  return names;
}

void BuildMazeChaseScene(Scene& scene) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition(kEye);
  cameraObject.GetTransform().SetEuler({kPitch, 0, 0});
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farClip = 120;
  camera.background = Color::Hex(0x120C0A);
  camera.fog = true;
  camera.fogColor = Color::Hex(0x120C0A);
  camera.fogStart = 22;
  camera.fogEnd = 40;
  cameraObject.Add<CameraShake>();
  Object& sun = scene.Create("Lantern Light");
  sun.GetTransform().SetEuler({14, 12, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.1f;
  light.color = Color::Hex(0xFFE7C4);
  light.ambient = 0.62f;

  // Glow-worms drifting over the burrows.
  Object& worms = scene.Create("GlowWorms");
  for (int i = 0; i < 10; ++i) {
    Object& w =
        look::Glow(worms, "GlowWorm",
                   {static_cast<float>((i * 37) % 20 - 10), static_cast<float>((i * 23) % 10 - 5), -1.6f},
                   Vec2{0.35f}, Color::Hex(0xD9FF8A, 0.85f), 30);
    w.Add<Firefly>().area = {11, 6};
  }

  Object& character = scene.Create("Mole");
  auto& body = character.Add<Rigidbody2D>();
  body.SetKinematic(true);
  character.Add<CircleCollider2D>().radius = 0.3f;
  character.Get<CircleCollider2D>()->SetTrigger(true);
  auto& rules = character.Add<VedUvoController>();
  Mole(scene, rules);

  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<VedUvoHudController, FillTwistGauge>(
      scene, "VedUvoHud", "VedUvoGamecontroller",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<VedUvoGamecontroller>();
  game.CharacterController = &rules;
  game.VedUvoHud = &hud;
  game.Run = &run;
  game.MazeObjects = {"VedUvoPath1", "VedUvoPath2", "VedUvoBurrow"};
  game.BgMaterials = VedUvoBackgrounds();
  game.onEvent = [&game](const std::string& event, Vec3 at) {
    Scene& s = game.GetScene();
    const Vec3 front = at + Vec3{0, 0, -0.8f};
    if (event == "pellet") {
      GlowFlash::Spawn(s, front, kAmber.WithAlpha(0.7f), 0.3f, 1.1f, 0.25f, std::string(kSoftDotTexture), 20);
    } else if (event == "power") {
      SparkBurst::Spawn(s, front, {kCrystal, Color::Hex(0xFFFFFF)}, 24, 6);
    } else if (event == "eaten") {
      SparkBurst::Spawn(s, front, {Color::Hex(0x9FD8FF), Color::Hex(0xFFFFFF), kAmber}, 28, 7);
      WorldText& points =
          look::Words(s, "Points", front + Vec3{0, 0.6f, -1.2f}, "+30", 0.6f, Color::Hex(0xFFF1B0), 60);
      points.faceCamera = true;
      auto& rise = points.GetObject().Add<FloatingText>();
      rise.riseSpeed = 1.5f;
      rise.lifetime = 1.1f;
    } else if (event == "caught") {
      SparkBurst::Spawn(s, front, {Color::Hex(0xFF5D5D), Color::Hex(0x3A1010)}, 26, 6);
      if (Object* eye = s.FindWithTag(Camera::kMainTag))
        if (auto* shake = eye->Get<CameraShake>()) shake->Shake(0.35f, 0.4f);
    } else if (event == "cleared") {
      SparkBurst::Spawn(s, {0, 0, -2}, {kAmber, kCrystal, kMossLight, Color::Hex(0xFFFFFF)}, 60, 9);
    }
  };
  rules.onEvent = [&rules](const std::string& event) {
    if (event == "portal")
      SparkBurst::Spawn(rules.GetScene(), rules.GetTransform().Position() + Vec3{0, 0, -0.6f},
                        {Color::Hex(0xC8A2FF), Color::Hex(0xFFFFFF)}, 18, 5);
  };
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("VedUvoScene").Add<VedUvoGameSceneController>().vedUvoGameController = &game;
}

void RegisterMazeChaseGame(Engine& engine, GameRegistry& registry) {
  RegisterVedUvoMazes(engine);
  GameEntry entry;
  entry.id = 11;
  entry.enumName = "VedUvo";
  entry.title = "VEDUVO";
  entry.scene = "VedUvoScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildMazeChaseScene;
  entry.instructions =
      "Tilt the board to send the mole along the burrows: it turns at the next crossing.\n"
      "Eat every grub of light to clear the maze; a crystal lets the mole eat the beetles.\n"
      "A beetle that catches the mole asks for a twist to both sides.";
  entry.player = [] { return std::make_unique<VedUvoPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
