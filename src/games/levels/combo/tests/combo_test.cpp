/*
 * Drives the combo level through the game fixture, from the grid files up to whole runs. Tests
 * begin a run with Start, advance it by frames or seconds, and read the controllers' own fields
 * through the accessors of ComboTest. Some take a part over, such as the loader's fetch, the
 * renderer's grid source or the mole controller, and feed it by hand. PlayFor is the path for
 * whole runs: it puts a scripted move into the input, runs a frame, and sorts the score it sees by
 * grid.
 */
#include "games/levels/combo/combo.h"
#include "engine/physics/colliders.h"
#include "games/levels/combo/combo_player.h"
#include "minigame/hud_band.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The accessors look their component up on each call and dereference it unchecked, so Start must
// have built the game first. Looking it up afresh also lets one test call Start twice and reach
// the later run without a stale reference.
struct ComboTest : testing::GameFixture {
  ComboTest() : GameFixture(RegisterZidevoDazeroruzGame, 1) {}
  GameController& Game() { return *engine.FindComponent<GameController>(); }
  ItemPlacementController& Placement() { return *Game().itemPlacementController; }
  IS2DRenderer& Renderer() { return *Placement()._renderer; }
  int HudScore() { return std::stoi(Game().hudController->ScoreText->Value()); }

  /// What a stretch of play showed, grid by grid.
  struct GridSeen {
    IS2DGameType type;
    std::string name;
    double seconds = 0;
    int points = 0;
    // Counts frames in which an object went and the score changed, not objects: two planets
    // cleared in one frame add one.
    int destroyed = 0;
  };
  // Reckons 60 frames to the second, so 110 seconds are 6600 frames, and returns the grids that
  // both began and ended in that time. A null player applies a default move each frame, which
  // makes the still board.
  std::vector<GridSeen> PlayFor(ScriptedPlayer* player, double seconds) {
    std::vector<GridSeen> seen;
    int grids = Game().GridsStarted(), score = Game().score;
    double started = engine.Time();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      const int destroyedBefore = Game().destroidObjectCount;
      ApplyBoardMove(player ? player->Play(engine) : BoardMove{}, engine.Input());
      engine.Frame();
      // The new entry is made before the points are added below, so whatever is scored in the
      // frame of the change goes to the new grid.
      if (Game().GridsStarted() != grids) {
        if (!seen.empty()) seen.back().seconds = engine.Time() - started;
        grids = Game().GridsStarted();
        started = engine.Time();
        const IS2DPatchGrid* grid = Placement().CurrentGrid();
        seen.push_back({Game().CurrentType(), grid ? grid->Name : "", 0, 0, 0});
      }
      if (!seen.empty()) {
        seen.back().points += Game().score - score;
        if (Game().destroidObjectCount != destroyedBefore && Game().score != score) ++seen.back().destroyed;
      }
      score = Game().score;
    }
    // Its seconds would still be 0, because only the next grid's start fills them in, and it would
    // pass for one that ended early.
    if (!seen.empty()) seen.pop_back();  // the grid under way when the time ran out
    return seen;
  }
};

/// Where a ring blade must stand to reach a point: the smaller turn of the two blades.
float BladeAngle(Vec3 p) {
  // This angle suits the blade that points right; the other points left, so its turn is 180
  // degrees less, wrapped. For (-10, 2) the first is about 168.7 and the second about -11.3, so
  // -11.3 is returned; for (10, 2) it is 11.3.
  const float a = std::atan2(p.y, p.x) * math::kRadToDeg;
  const float left = math::WrapSigned(a - 180);
  return std::fabs(a) < std::fabs(left) ? a : left;
}

TEST_F(ComboTest, TheGridFilesGiveEverySubGameWhatItNeedsWithinThePointersReach) {
  Start(GameType::Endurance, 0, 0.2);
  const auto& files = BuiltInGridFiles();
  ASSERT_EQ(files.size(), 20u);
  const TiltPointer& pointer = Game()._targetController->_inputController->pointer;
  // A planet's centre may lie almost 1.85 outside the pointer's range and still be touched at the
  // edge.
  const float reach = 0.85f + 1.0f;  // the pointer's and a planet's radius
  std::map<int, int> types;
  std::map<int, std::set<int>> codes;  // pair code -> types using it
  std::map<int, int> pairs;
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    auto grid = IS2DPatchGrid::Parse(text);
    ASSERT_TRUE(grid);
    // The two parses are compared with each other, not with the file's text, so a file may be
    // spaced freely; writing and reading back must change nothing that ToJson writes.
    auto again = IS2DPatchGrid::Parse(grid->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), grid->ToJson());
    ++types[grid->GameType];
    // Codes come from grids of every type while pairs counts only ComboTarget, so a pair code
    // borrowed by another type leaves two types in its set and fails at the end.
    codes[grid->PairCode].insert(grid->GameType);
    if (grid->Type() == IS2DGameType::ComboTarget) ++pairs[grid->PairCode];
    struct Placed {
      Vec3 at;
      double order, stay;
      std::string asset;
    };
    std::vector<Placed> placed;
    // Rows are walked from the first, columns within them, so placed keeps row order; the
    // RotateObject case relies on that when it takes the last entry and compares neighbours.
    for (int r = 0; r < grid->NumRows(); ++r)
      for (int c = 0; c < grid->NumCols(); ++c)
        for (const auto& o : (*grid)(r, c).LevelObjects) {
          const Vec3 at =
              Renderer().GridSpaceToWorldSpace(r, c, grid->NumRows(), grid->NumCols(), grid->Type());
          // A missing property reads as 0, which the checks below take as no order and no hold.
          auto prop = [&o](const char* key) {
            auto it = o.CustomProperties.find(key);
            return it == o.CustomProperties.end() ? 0.0 : it->second;
          };
          placed.push_back({at, prop("Obstacle.HilightOrder"), prop("Obstacle.StayDuration"), o.AssetId});
          for (const auto& [key, value] : o.CustomProperties)
            EXPECT_TRUE(key == "Obstacle.HilightOrder" || key == "Obstacle.StayDuration") << key;
        }
    auto reachable = [&](Vec3 at) {
      return at.x > pointer.min.x - reach && at.x < pointer.max.x + reach && at.y > pointer.min.y - reach &&
             at.y < pointer.max.y + reach;
    };
    auto count = [&](auto test) {
      int n = 0;
      for (const Placed& p : placed) n += test(p) ? 1 : 0;
      return n;
    };
    switch (grid->Type()) {
      case IS2DGameType::ComboTarget: {
        // k unordered planets, then orders k+1 ... n; every hold planet has an order.
        const int unordered = count([](const Placed& p) { return p.order == 0; });
        std::set<int> orders;
        for (const Placed& p : placed) {
          EXPECT_TRUE(reachable(p.at));
          if (p.order != 0) orders.insert(static_cast<int>(p.order));
          if (p.stay != 0) {
            EXPECT_NE(p.order, 0) << "a hold planet without an order";
            EXPECT_EQ(p.asset, "HoldPlanet");
          }
        }
        // With five planets, two of them unordered, orders 3, 4 and 5 must turn up. Three ordered
        // planets have three numbers to fill, so a repeated order leaves a gap and fails too.
        for (int o = unordered + 1; o <= static_cast<int>(placed.size()); ++o)
          EXPECT_TRUE(orders.count(o)) << o;
        EXPECT_GE(count([](const Placed& p) { return p.stay != 0; }), 1);
        break;
      }
      case IS2DGameType::Random:
        EXPECT_GE(count([](const Placed& p) { return p.order != 9 && p.stay == 0; }), 8);
        EXPECT_EQ(count([](const Placed& p) { return p.order == 9; }), 1);
        for (const Placed& p : placed) EXPECT_TRUE(reachable(p.at));
        break;
      case IS2DGameType::HideAndShow: {
        EXPECT_GE(placed.size(), 6u);
        for (const Placed& a : placed) {
          EXPECT_TRUE(reachable(a.at));
          for (const Placed& b : placed)
            EXPECT_LT(glm::length(a.at - b.at), 3.5f) << "planets close together";
        }
        break;
      }
      case IS2DGameType::FallingObject:
        // The planets count three times over because a falling grid is laid out in three copies,
        // so five in the file are enough. Only x is held within reach, since y changes as the
        // copies fall.
        EXPECT_GE(3 * placed.size(), 15u) << "well over the five that are hidden";
        for (const Placed& p : placed)
          EXPECT_TRUE(p.at.x > pointer.min.x - reach && p.at.x < pointer.max.x + reach);
        break;
      case IS2DGameType::WhackAMole:
        EXPECT_GE(placed.size(), 5u);
        for (const Placed& p : placed) EXPECT_TRUE(reachable(p.at));
        break;
      case IS2DGameType::RotateObject: {
        // The pointer's planet last in row order and clear of the resting blades; before it at least eight
        // planets on the blades' sweep, turning the ring to alternate sides.
        ASSERT_EQ(count([](const Placed& p) { return p.order == 1; }), 1);
        const Placed& first = placed.back();
        EXPECT_EQ(first.order, 1);
        EXPECT_TRUE(reachable(first.at));
        EXPECT_GT(std::fabs(first.at.y), 3.0f);
        EXPECT_GE(placed.size() - 1, 8u);
        float previous = 0;
        for (size_t i = 0; i + 1 < placed.size(); ++i) {
          const float angle = BladeAngle(placed[i].at);
          const float radius = glm::length(Vec2{placed[i].at});
          EXPECT_GT(std::fabs(angle), RingController::kRearmDegrees) << i;
          EXPECT_LT(std::fabs(angle), 30.0f) << "a twist within reach " << i;
          EXPECT_TRUE(radius > 6.0f && radius < 13.5f) << i;
          // The product of two angles is negative only if their signs differ: 12 after -15 gives
          // -180. The first planet has no neighbour before it and is left out.
          if (i > 0) {
            EXPECT_LT(angle * previous, 0) << "sides alternate at " << i;
          }
          previous = angle;
        }
        break;
      }
    }
  }
  for (int t = 0; t < 6; ++t) EXPECT_GE(types[t], 1) << "type " << t;
  for (const auto& [code, count] : pairs) {
    EXPECT_EQ(count, 2) << "pair " << code;
    EXPECT_EQ(codes[code].size(), 1u) << "pair code " << code << " only on its own grids";
  }
}

// The first half replaces the loader's fetch with one that only stores the callbacks, so the test
// decides when and in which order the files arrive; the second half draws whole cycles from a
// running game.
TEST_F(ComboTest, LevelLoadingCountsEveryArrivalAndCyclesHoldEachTypeOnceWithThePairTogether) {
  // An empty file counts as arrived: the level starts with the grids that came.
  Object& o = engine.ActiveScene().Create("Loader");
  auto& loader = o.Add<LevelLoader>();
  std::vector<std::string> asked;
  std::vector<std::function<void(const std::string&)>> answers;
  loader.fetchText = [&](const std::string& name, std::function<void(const std::string&)> loaded) {
    asked.push_back(name);
    answers.push_back(std::move(loaded));
  };
  int calls = 0;
  size_t got = 0;
  loader.LoadLevelData(1, [&](std::vector<IS2DPatchGrid>& grids) { ++calls, got = grids.size(); });
  ASSERT_EQ(asked.size(), 20u);
  EXPECT_EQ(asked.front(), "Level_1_1");
  EXPECT_EQ(asked.back(), "Level_1_20");
  // Runs from 19 down to 0; comparing before the decrement keeps a wrapped index out of the body.
  // Index 4 answers with an empty string, which leaves 19 grids of 20.
  for (size_t i = answers.size(); i-- > 0;)  // in any order
    answers[i](i == 4 ? std::string() : BuiltInGridFiles()[i].second);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, 19u);
  loader.LoadLevelData(7, [&](std::vector<IS2DPatchGrid>& grids) { ++calls, got = grids.size(); });
  EXPECT_EQ(calls, 2) << "kept grids come back at once, whatever the level";

  // Three cycles of the real grids.
  Start(GameType::Endurance, 0, 0.2);
  engine.RunSeconds(1);
  EXPECT_EQ(Placement().LevelText, "0/7 / 0");
  while (Placement().currentGrid < static_cast<int>(Placement().Cycle().size())) Placement().LoadGrid();
  // The loop above used up the cycle in progress, so the next seven loads form one whole cycle.
  // This set keeps the first cycle's pair code for comparison with the second.
  std::set<int> firstPairs;
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::vector<IS2DPatchGrid*> grids;
    for (int i = 0; i < 7; ++i) grids.push_back(Placement().LoadGrid());
    std::map<IS2DGameType, int> types;
    for (IS2DPatchGrid* g : grids) ++types[g->Type()];
    EXPECT_EQ(types.size(), 6u);
    EXPECT_EQ(types[IS2DGameType::ComboTarget], 2);
    for (int i = 0; i < 7; ++i)
      if (grids[static_cast<size_t>(i)]->Type() == IS2DGameType::ComboTarget) {
        // The first ComboTarget must not come last, as its partner is read at i + 1; the assertion
        // stops the test before an index of 7 is used.
        ASSERT_LT(i, 6);
        EXPECT_EQ(grids[static_cast<size_t>(i + 1)]->Type(), IS2DGameType::ComboTarget);
        EXPECT_EQ(grids[static_cast<size_t>(i + 1)]->PairCode, grids[static_cast<size_t>(i)]->PairCode);
        if (cycle == 0) firstPairs.insert(grids[static_cast<size_t>(i)]->PairCode);
        if (cycle == 1) {
          EXPECT_FALSE(firstPairs.count(grids[static_cast<size_t>(i)]->PairCode));
        }
        // The partner would otherwise be examined as if it began a pair of its own.
        break;
      }
  }
}

TEST_F(ComboTest, TheRendererPlacesRowsTopDownHidesRevealedTypesAndRecyclesFallingCopies) {
  Start(GameType::Endurance, 0, 0.2);
  engine.RunSeconds(1);
  Game()._isGamePlaying = false;  // the run stands aside
  Game().StopAllTasks();
  Placement().Reset();
  IS2DRenderer& renderer = Renderer();
  const Vec2 screen = engine.Input().screenSize;
  IS2DPatchGrid grid(3, 2, "Test", IS2DGameType::ComboTarget, 0);
  grid(0, 0).LevelObjects.push_back({"PlanetTide", {{"Obstacle.StayDuration", 2}, {"Obstacle.Point", 5}}});
  grid(2, 1).LevelObjects.push_back({"PlanetEmber", {{"Missing.Field", 1}}});
  grid(2, 1).LevelObjects.push_back({"NoSuchAsset", {}});
  for (auto [type, shown] :
       {std::pair{IS2DGameType::ComboTarget, true}, std::pair{IS2DGameType::HideAndShow, false},
        std::pair{IS2DGameType::RotateObject, false}, std::pair{IS2DGameType::Random, false},
        std::pair{IS2DGameType::WhackAMole, true}}) {
    renderer.Reset();
    grid.GameType = static_cast<int>(type);
    renderer._scrollMode = IS2DRendererScrollMode::NoScroll;
    renderer._moveDirection = Vec3{0};
    // The delegate hands out the address of the local grid, so a change to its GameType is seen at
    // the next Init, also in the falling part below.
    renderer.GetGridDelegate = [&grid] { return &grid; };
    renderer.Init();
    ASSERT_EQ(renderer.ObstacleList.size(), 2u) << "the unknown id is left out";
    EXPECT_EQ(renderer.ObstacleList[0]->ActiveSelf(), shown);
    // The rows share the height under the HUD's band; the ring's planets keep the whole screen.
    const float play = screen.y - (type == IS2DGameType::RotateObject ? 0 : hud_band::Pixels(engine));
    // Three rows share the height, so the first has its centre at 5/6 and the last at 1/6, counted
    // from the bottom: with 600 pixels of play, 500 and 100.
    EXPECT_NEAR(
        renderer._targetCamera->WorldToScreen(renderer.ObstacleList[0]->GetTransform().Position(), screen).y,
        play * 5 / 6, 0.5f);
    EXPECT_NEAR(
        renderer._targetCamera->WorldToScreen(renderer.ObstacleList[1]->GetTransform().Position(), screen).y,
        play / 6, 0.5f);
    if (type != IS2DGameType::RotateObject) {
      EXPECT_FALSE(hud_band::Reaches(engine, *renderer.ObstacleList[0])) << "the top row under the score";
    }
    EXPECT_EQ(renderer.ObstacleList[0]->Get<Obstacle>()->StayDuration, 2.0);
    EXPECT_EQ(renderer.ObstacleList[0]->Get<Obstacle>()->Point, 10)
        << "an integer field is not a level field";
  }

  // A falling grid: three copies one screen apart; the lowest goes once it is past the vanishing point
  // and a new copy comes on top, its planets taken from the pool again.
  renderer.Reset();
  grid.GameType = static_cast<int>(IS2DGameType::FallingObject);
  renderer._scrollMode = IS2DRendererScrollMode::Continuous;
  renderer._moveDirection = {0, -1, 0};
  renderer.Init();
  const float screenHeight = screen.y * renderer.UnitsPerPixel();
  ASSERT_EQ(renderer.GridRoots().size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(renderer.GridRoots()[static_cast<size_t>(i)].Get()->GetTransform().LocalPosition().y,
                screenHeight * static_cast<float>(i), 1e-3f);
  auto* pool = engine.FindComponent<GameObjectPoolManager>();
  const int made = pool->Made();
  // A handle, not a pointer, because the object is expected to be gone after the run and Get()
  // then gives null.
  Handle<Object> lowest = renderer.GridRoots()[0];
  // The time to fall from one screen height to the vanishing point at the renderer's speed, with
  // half a second more so the limit is surely passed.
  engine.RunSeconds((screenHeight - renderer._vanishingPoint.y) / renderer._speed + 0.5);
  EXPECT_FALSE(lowest.Get());
  EXPECT_EQ(renderer.GridRoots().size(), 3u);
  EXPECT_EQ(pool->Made(), made) << "the new copy reuses the pooled planets";
}

TEST_F(ComboTest, PointsFallAPointASecondToNoLessThanTwo) {
  Start(GameType::Endurance, 0, 0.2);
  // A value of 10 loses one point a tick: 7 ticks leave 3, 8 leave 2, and 30 would give -20 but
  // for the floor.
  for (auto [ticks, points] : {std::pair{0.0f, 10}, {1.0f, 9}, {7.0f, 3}, {8.0f, 2}, {30.0f, 2}}) {
    Game().diminishScoreTime = ticks;
    EXPECT_EQ(Game().GetScore(10), points) << ticks;
  }
}

TEST_F(ComboTest, TheScriptedPlayerClearsEveryKindOfGridAndOutscoresAStillBoard) {
  Start(GameType::Endurance, 0, 0.2);
  PlayFor(nullptr, 110);
  const int still = Game().score;

  Start(GameType::Endurance, 0, 0.2);
  ComboPlayer player;
  const auto seen = PlayFor(&player, 110);
  std::map<IS2DGameType, int> early, played;
  for (const GridSeen& g : seen) {
    ++played[g.type];
    // The margin of 0.2 seconds keeps a grid that ran its full time from counting as early through
    // frame rounding.
    if (g.seconds < GameController::_gameTime - 0.2) ++early[g.type];
    EXPECT_GT(g.points, 0) << g.name;
  }
  EXPECT_EQ(played.size(), 6u) << "a whole cycle";
  // Grids that can end early do: all planets in order, six holds, nine planets, 7 to 9 by the ring.
  for (IS2DGameType t : {IS2DGameType::ComboTarget, IS2DGameType::HideAndShow, IS2DGameType::Random,
                         IS2DGameType::RotateObject})
    EXPECT_EQ(early[t], played[t]) << "type " << static_cast<int>(t);
  EXPECT_EQ(HudScore(), Game().score);
  // The floor of 1 matters if the still board scored nothing: the player must then pass 3, while a
  // still score of 40 asks for more than 120.
  EXPECT_GT(Game().score, 3 * std::max(still, 1));
}

// Flag and collider are both read for each mole, because a raised mole with its collider off could
// not be hit and a lowered one with it on still could.
TEST_F(ComboTest, MolesCanBeHitOnlyWhileUpAndAllGoDownWithTheirGrid) {
  Start(GameType::Endurance, 0, 0.2);
  engine.RunSeconds(1);  // the first grid is up
  auto* assets = engine.FindComponent<IS2DAssetLoader>();
  std::vector<Object*> moles;
  for (int i = 0; i < 4; ++i) {
    Object* m = assets->GetAsset("Critter");
    m->SetActive(true);
    moles.push_back(m);
  }
  auto up = [](Object* m) { return m->Get<MoleController>()->_isActive; };
  auto hittable = [](Object* m) { return m->Get<Obstacle>()->_collider->Enabled(); };
  for (Object* m : moles) EXPECT_FALSE(hittable(m)) << "a mole taken from the pool is down";

  auto& master = *Game().whackAmoleMasterController;
  master.Init(moles, {});
  EXPECT_TRUE(up(moles[0]) && hittable(moles[0]));
  for (int i = 0; i < 6; ++i) master.SpwanMole();
  for (Object* m : moles) EXPECT_EQ(up(m), hittable(m));
  // A hit lowers the mole at once, and it scores once.
  const int before = Game().score;
  Game().PlayEffectForMoleGame(*moles[0]->Get<Obstacle>());
  EXPECT_FALSE(up(moles[0]) || hittable(moles[0]));
  EXPECT_GT(Game().score, before);
  const int once = Game().score;
  Game().PlayEffectForMoleGame(*moles[0]->Get<Obstacle>());
  EXPECT_EQ(Game().score, once);

  // The grid ends: every mole goes down, and a later grid with fewer moles starts from its first.
  master.Disable();
  for (Object* m : moles) EXPECT_FALSE(up(m) || hittable(m));
  moles.resize(2);
  // Index 3 lies past the end of a list of two, so Init must not carry it over; 1 afterwards means
  // the first mole is up and the second comes next.
  master.nextTospwan = 3;
  master.Init(moles, {});
  EXPECT_EQ(master.nextTospwan, 1);
  EXPECT_TRUE(up(moles[0]));
}

TEST_F(ComboTest, TheRestartMenuFreezesTheGridAndAnEarlyEndKeepsNoNegativeTime) {
  services->run.CurrentChallegeType = ChallengeType::SinglePhone;
  services->run.CurrentSinglePhonePlayer.PlayerId = 1;
  services->run.SinglePhoneModePlayerList.resize(1);
  Start(GameType::Endurance, 0, 0.2);
  engine.RunSeconds(1.5);
  // A grid change under way when the menu opens never lands.
  Game().PlayNextLevel();
  // Taken after the change was asked for, so a change that still landed behind the menu would
  // raise the count within the three seconds.
  const int grids = Game().GridsStarted();
  DoubleTap();
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_TRUE(menu);
  engine.RunSeconds(3);
  EXPECT_EQ(Game().GridsStarted(), grids);
  EXPECT_FALSE(Game()._targetController->Enabled());
  menu->EndGameClicked();
  EXPECT_TRUE(Game().Over());
  EXPECT_EQ(services->run.CurrentSinglePhonePlayer.Time, 0.0f) << "an End in the first seconds";
  EXPECT_EQ(services->run.SinglePhoneModePlayerList[0].Time, 0.0f);
}

}  // namespace
}  // namespace corvane
