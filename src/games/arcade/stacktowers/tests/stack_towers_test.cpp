/*
 * Plays the registered stacking game headlessly through its real scene and checks what a player
 * would notice: falling shapes, hearts, score, camera height, collapses and the twist that follows
 * them. Each test starts a run first, since the helpers look up components in the live scene. Time
 * then advances by frames or seconds, with input coming from the scripted player, from a tilt set
 * by hand, or from nobody. Losing three shapes is the shortest road to a collapse, so several
 * tests begin that way.
 */
#include "games/arcade/stacktowers/stack_towers.h"
#include "engine/render/components.h"
#include "engine/ui/widgets.h"
#include "games/arcade/stacktowers/stack_player.h"
#include "minigame/hud_band.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The 40 handed to the base fixture has to match the entry id that RegisterStackTowersGame puts in
// the registry.
struct StackTowersTest : testing::GameFixture {
  StackTowersTest() : GameFixture(RegisterStackTowersGame, 40) {}
  // The spawner arrives, then the first shape drops.
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  StackGameController& Game() { return *engine.FindComponent<StackGameController>(); }
  StackGameSpawnController& Spawner() { return *engine.FindComponent<StackGameSpawnController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  /// Lets the falling shape drop past the bottom of the screen.
  void LoseShape() {
    // An ASSERT in a helper leaves only the helper, so when nothing is falling the test records a
    // failure and still carries on in the caller.
    StackGameShapeObjectController* falling = Spawner().Falling();
    ASSERT_NE(falling, nullptr);
    // Kinematic takes the body away from forces and collisions, so the tower cannot catch it and
    // it stays where the next line puts it. The three frames afterwards give the game time to
    // notice the loss.
    falling->GetObject().Get<Rigidbody2D>()->SetType(BodyType::Kinematic);
    falling->GetTransform().SetPosition({0, Spawner().ScreenBottom() - 1, 0});
    engine.RunFrames(3);
  }
};

TEST_F(StackTowersTest, TheClockRunsAndTheFirstShapeFallsAsSoonAsTheSceneIsUpFromUnderTheHud) {
  engine.Input().screenSize = {390, 844};  // the game is played upright
  GameFixture::Start(GameType::CountDown, 60, 0.5);
  ASSERT_NE(Spawner().Falling(), nullptr);
  const float top = Spawner().Falling()->GetTransform().Position().y;
  // The shapes drop in below the HUD's band, where the hearts and the NEXT box are the HUD's own.
  EXPECT_FALSE(hud_band::Reaches(engine, Spawner().Falling()->GetObject()));
  EXPECT_EQ(engine.FindComponent<LifeCountController>()->Shown(), 3);
  const StackHudExtras& extras = *engine.FindComponent<StackHudExtras>();
  ASSERT_TRUE(Spawner().PreviewShown());
  int blocks = 0;
  // A template also has eyes, a smile and cheeks as children, so blocks are picked out by name.
  for (const Object* child : Spawner().NextTemplate()->GetTransform().Children())
    blocks += child->Name() == "Block";
  const std::string cells = extras.NextShape->Value();
  // Each cell of the NEXT box contributes one comma, so a four-block Crate must give four. A minus
  // sign would mean a cell left of or above the box's corner.
  EXPECT_EQ(std::count(cells.begin(), cells.end(), ','), blocks) << cells;
  EXPECT_EQ(cells.find('-'), std::string::npos) << "cells count from the box's top left: " << cells;
  Play(nullptr, 1);
  EXPECT_GT(Run().GetElapsedTime(), 0.9);
  EXPECT_LT(Spawner().Falling()->GetTransform().Position().y, top);
}

TEST_F(StackTowersTest, TheScriptedPlayerBuildsATowerAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 75);
  // The clock stands still through each collapse and twist, so the run lasts longer than its clock.
  for (int i = 0; i < 160 && services->scenes.empty(); ++i) Play(nullptr, 1);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  // The score with no input at all is the baseline the scripted player has to beat.
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  // The loop below runs while this list is empty, so the first run's game-over entry must go or
  // the second run would never be played.
  services->scenes.clear();
  Start(GameType::CountDown, 75);
  StackTowersPlayer player;
  double highest = 0;
  // Quarter-second steps, four times as many, keep the same 160-second limit as the first run
  // while sampling the camera more often.
  for (int i = 0; i < 160 * 4 && services->scenes.empty(); ++i) {
    Play(&player, 0.25);
    if (auto* camera = engine.FindComponent<CameraMovementController>())
      highest = std::max<double>(highest, camera->GetTransform().Position().y);
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GT(info.Score, still);
  EXPECT_GE(info.Score, 100);
  EXPECT_GT(highest, 0.5) << "the camera climbs with the tower";
}

TEST_F(StackTowersTest, TowersComeAndGoWithoutTheObjectCountGrowing) {
  Start(GameType::Endurance);
  StackTowersPlayer player;
  std::vector<int> atNewTower;
  bool wasTwisting = false;
  // Towers rise and fall for four minutes; each new tower starts from as few objects as the first.
  for (int frame = 0; frame < 240 * 60; ++frame) {
    // Counting 60 frames as a second, each 40-second cycle has 25 seconds of play and 15 without.
    // Frame 1500 is second 25, so the player lets go there. A twist is still answered during the
    // idle stretch, so towers keep turning over.
    const bool playing = (frame / 60) % 40 < 25;
    if (playing)
      ApplyBoardMove(player.Play(engine), engine.Input());
    else
      ApplyBoardMove(Run().IsTwisteActive ? player.Play(engine) : BoardMove{}, engine.Input());
    engine.Frame();
    // The change from twisting to not twisting marks the end of a tower. Two more frames let the
    // clearing finish before objects are counted.
    if (wasTwisting && !Run().IsTwisteActive) {
      engine.RunFrames(2);
      atNewTower.push_back(engine.ObjectCount());
    }
    wasTwisting = Run().IsTwisteActive;
  }
  // This must be fatal, because front() and back() below are undefined on an empty vector.
  ASSERT_GE(atNewTower.size(), 3u);
  EXPECT_LE(atNewTower.back(), atNewTower.front() + 30);
}

TEST_F(StackTowersTest, TheThirdLossBringsTheTowerDownAndATwistStartsANewOne) {
  Start(GameType::Endurance);
  auto& lives = *engine.FindComponent<LifeCountController>();
  LoseShape();
  EXPECT_EQ(lives.Shown(), 2);
  LoseShape();
  EXPECT_EQ(lives.Shown(), 1);
  LoseShape();
  EXPECT_EQ(lives.Shown(), 3);  // all hearts return at the third loss
  EXPECT_EQ(Game().Collapses(), 1);
  EXPECT_FALSE(Spawner().PreviewShown());
  // The prompt opens about a second after the collapse, not at once.
  engine.RunSeconds(1.1);
  ASSERT_TRUE(Run().IsTwisteActive);
  const int clock = Run().GetElapsedTime();
  StackTowersPlayer player;
  Play(&player, 2);
  EXPECT_EQ(Run().GetElapsedTime(), clock) << "the clock stands still during the twist";
  // All three shapes were dropped past the tower, so these 10 points come from the twist alone.
  EXPECT_EQ(Run().GetGameScore(), 10);
  Play(&player, 2.5);
  EXPECT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Spawner().ShapeCount(), 0);
  Play(nullptr, 1.6);
  EXPECT_EQ(Spawner().ShapeCount(), 1) << "a new tower begins 1.5 s after the prompt";
  EXPECT_FLOAT_EQ(Spawner()._currentFallingSpeed, Spawner().InitialFallingSpeed);
}

TEST_F(StackTowersTest, AnIgnoredTwistPaysNothingAndOneSideAlonePaysNothing) {
  Start(GameType::Endurance);
  // The first pass leaves the board level, the second holds it tilted to one side. Neither swings
  // both ways, so neither may pay.
  for (float twist : {0.0f, 30.0f}) {
    const int before = Run().GetGameScore();
    for (int i = 0; i < 3; ++i) LoseShape();
    engine.RunSeconds(1.1);
    ASSERT_TRUE(Run().IsTwisteActive);
    engine.Input().attitudeEuler.z = twist;
    // Long enough for an unanswered prompt to run out by itself.
    engine.RunSeconds(6.1);
    engine.Input().attitudeEuler.z = 0;
    EXPECT_FALSE(Run().IsTwisteActive);
    EXPECT_EQ(Run().GetGameScore(), before);
    // The next tower needs 1.5 seconds to begin, and the second pass needs a falling shape to
    // lose.
    engine.RunSeconds(1.6);
  }
}

TEST_F(StackTowersTest, OnceTheMenuIsOpenEveryShapeGoesAndNothingResumes) {
  Start(GameType::Endurance);
  for (int i = 0; i < 3; ++i) LoseShape();  // a collapse: the twist is pending
  Run().IsRestartMenuActive = true;
  Run().OnReStartMenuInvoked();
  // Ten seconds outlasts both the wait before the twist and the wait before a new tower, so
  // anything still scheduled would show up here.
  engine.RunSeconds(10);
  EXPECT_EQ(Spawner().ShapeCount(), 0);
  EXPECT_FALSE(Spawner().PreviewShown());
  EXPECT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Run().GetGameScore(), 0);
}

TEST_F(StackTowersTest, LevelsAddHardShapesAndSpeedUpToTheCap) {
  Start(GameType::Endurance);
  StackGameSpawnController& spawn = Spawner();
  const size_t pool = spawn.ShapesObjectsList.size();
  Game().Update();
  EXPECT_EQ(Game().Level(), 1);
  // Seven level-ups are more than the four hard templates, so the pool must grow by four and then
  // stop, without adding one twice.
  for (int level = 2; level <= 8; ++level) spawn.UpdateSpeed(level);
  EXPECT_EQ(spawn.ShapesObjectsList.size(), pool + spawn.HardObjectList.size());
  EXPECT_FLOAT_EQ(spawn._currentFallingSpeed, spawn.MaxFallingSpeed);
  Game().SetSpeed(5.5f);  // the hidden tuning slider
  EXPECT_FLOAT_EQ(spawn._currentFallingSpeed, 5.5f);
  EXPECT_EQ(Game().SliderVal->Get<WorldText>()->text, "5.5");
  // The label sits under the tuning panel, which the scene builder leaves inactive: its text
  // changes while it stays hidden.
  EXPECT_FALSE(Game().SliderVal->ActiveInHierarchy());
}

TEST_F(StackTowersTest, ADrawFromOneTemplateRepeatsItAndAnEmptyMaterialListKeepsTheColour) {
  Start(GameType::Endurance);
  StackGameSpawnController& spawn = Spawner();
  spawn.ShapesObjectsList.resize(1);
  spawn.MaterialList.clear();
  Object* only = spawn.ShapesObjectsList.front();
  const Color colour = spawn.CurrentMaterial();
  // The upcoming template could have been drawn before the list was cut to one, so two spawns are
  // made before checking what comes next.
  spawn.SpawnShape();
  spawn.SpawnShape();
  EXPECT_EQ(spawn.NextTemplate(), only);
  EXPECT_EQ(spawn.CurrentMaterial(), colour);
}

}  // namespace
}  // namespace corvane
