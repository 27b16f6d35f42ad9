#include "games/pointer/frogger/frogger.h"
#include "engine/scene/engine.h"
#include "games/pointer/frogger/frogger_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kBundle = FroggerGameController::ASSET_FOLDER_PATH;

struct FroggerTest : testing::GameFixture {
  FroggerTest() : GameFixture(RegisterFroggerGame, 34) {}
  /// A run with the frog already walking (the start piece is in place and the lead-in is over).
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 1.2); }
  FroggerPlayerController& Frog() { return *engine.FindComponent<FroggerPlayerController>(true); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  Vec3 FrogAt() { return Frog().GetTransform().Position(); }
  /// A thing of the course made where a test wants it, before its first frame.
  Object& Make(const char* name, Vec3 at) {
    Object* o = engine.Instantiate(kBundle, name);
    o->GetTransform().SetPosition(at);
    return *o;
  }
  /// Knocks the frog out with a vehicle dropped on it, and waits for it to come back still.
  void KnockOut() {
    Object& van = Make("Van", FrogAt());
    van.Get<FroggerVehicle>()->speedX = 0;
    engine.RunSeconds(0.5);
    van.Destroy();
    engine.Frame();
  }
};

bool IsTree(const Object* o) {
  const Object* p = o ? o->Parent() : nullptr;
  return p && (p->Name().rfind("Oak", 0) == 0 || p->Name().rfind("Pine", 0) == 0);
}

TEST_F(FroggerTest, TheScriptedPlayerCrossesRoadsAndRiversRecoversAndOutscoresABoardLeftStill) {
  engine.GetRandom().Seed(2);
  Start(GameType::CountDown, 120);
  Play(nullptr, 121);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  services->scenes.clear();
  services->sent.clear();
  engine.GetRandom().Seed(2);
  Start(GameType::CountDown, 120);
  FroggerPlayer player;
  int hits = 0, recoveries = 0, roadBefore = -1, swimAtNode = -1;
  bool wasHit = false, treeBlock = false;
  for (int i = 0; i < 121 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    FroggerPlayerController& frog = Frog();
    if (frog.isHit && !wasHit) ++hits;
    if (!frog.isHit && wasHit) ++recoveries;
    wasHit = frog.isHit;
    if (!frog.isForwardMove)
      if (auto* sensor = frog.GetObject().GetInChildren<FroggerCollider>())
        treeBlock = treeBlock || IsTree(sensor->Blocker());
    if (frog.Swims() > 0 && swimAtNode < 0) swimAtNode = frog.NodesMade();
    if (roadBefore < 0 && frog.NodesMade() >= 1) roadBefore = frog.Swims();
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_EQ(roadBefore, 0) << "a road is crossed before any river";
  EXPECT_GE(swimAtNode, 1) << "then a river is swum";
  // Into the third node it made: the frog stands past that node's entry.
  EXPECT_GE(Frog().NodesMade(), 4);
  EXPECT_GT(FrogAt().z, FroggerPlayerController::kNodeDepth * 4 - 22);
  EXPECT_TRUE(treeBlock);
  EXPECT_GE(hits, 1);
  EXPECT_GE(recoveries, hits - 1);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score % FroggerPlayerController::kCoinScore, 0);
  EXPECT_EQ(info.Score, HudScore());
}

/// A second app of its own.
struct FreshFrogger : FroggerTest {
  void TestBody() override {}
};

int SeededRun(FroggerTest& t) {
  t.engine.GetRandom().Seed(5);
  t.Start(GameType::Endurance);
  FroggerPlayer player;
  t.Play(&player, 45);
  return t.Run().GetGameScore();
}

TEST_F(FroggerTest, TheSameSeedAndScriptGiveTheSameScore) {
  const int first = SeededRun(*this);
  FreshFrogger other;
  EXPECT_EQ(SeededRun(other), first);
  EXPECT_GT(first, 0);
}

TEST_F(FroggerTest, TheFirstRoadAndTheMeadowAfterItPayBeforeTheSecondRoad) {
  // Coins in the first lanes and across the meadow: the scripted run scores in its first seconds and
  // keeps scoring over the meadow, where nothing else happens.
  for (unsigned seed : {1u, 5u}) {
    engine.GetRandom().Seed(seed);
    Start(GameType::Endurance);
    FroggerPlayer player;
    int onTheRoad = -1;
    while (Frog().NodesMade() == 0 && engine.Time() < 30) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
      if (onTheRoad < 0 && FrogAt().z > -22 + 22) onTheRoad = Run().GetGameScore();
    }
    EXPECT_GE(onTheRoad, 2 * FroggerPlayerController::kCoinScore) << seed << ": past the first road";
    EXPECT_GT(Run().GetGameScore(), onTheRoad) << seed << ": and over the meadow";
  }
}

TEST_F(FroggerTest, ForwardTiltSetsThePaceAndSideTiltTurnsAtMostAQuarter) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  ASSERT_TRUE(frog._isMoving);
  // Level: the pace stays where it is.
  Hold({{0, 0}}, 0.5);
  EXPECT_FLOAT_EQ(frog.CurrentSpeed, FroggerPlayerController::kIdealSpeed);
  // Back: the frog comes to a stand and keeps its heading; forward: at most 5.
  Hold({{0.02f, 0}}, 0.3);
  const float heading = frog.xValue;
  Hold({{0.005f, -0.1f}}, 1);
  EXPECT_EQ(frog.CurrentSpeed, 0);
  EXPECT_FLOAT_EQ(frog.xValue, heading);
  const float z = FrogAt().z;
  Hold({{0, 0}}, 0.5);
  EXPECT_FLOAT_EQ(FrogAt().z, z) << "a frog at a stand stays";
  // Turning needs no pace; a tilt of about 0.243 g turns fully, and no tilt turns further.
  struct Case {
    float tiltX, heading, within;
  } cases[] = {{0.25f, 90, 0.01f}, {0.6f, 90, 0}, {-0.25f, -90, 0.01f}, {0.1f, 37, 0.1f}, {0.2f, 74, 0.1f}};
  for (const Case& c : cases) {
    Hold({{c.tiltX, -0.1f}}, 4);
    EXPECT_NEAR(frog.xValue, c.heading, c.within) << c.tiltX;
  }
  Hold({{0, 0.2f}}, 1);
  EXPECT_FLOAT_EQ(frog.CurrentSpeed, FroggerPlayerController::kMaxSpeed);
}

TEST_F(FroggerTest, RecoveryComesOnlyFromHoldingTheRingOnTheFrogInOneGo) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  KnockOut();
  ASSERT_TRUE(frog.isHit);
  FroggerPointerController& ring = *frog.pointercontroller;
  ASSERT_TRUE(ring.GetObject().ActiveInHierarchy());
  EXPECT_FALSE(frog._isMoving);
  const Vec3 waiting = FrogAt();
  // A second vehicle while it waits does nothing; nor does a board left still or tilted away.
  Object& again = Make("BubbleCar", waiting);
  again.Get<FroggerVehicle>()->speedX = 0;
  engine.Frame();
  again.Destroy();
  Hold({{0, 0}}, 3);
  Hold({{0.2f, 0.2f}}, 2);
  EXPECT_TRUE(frog.isHit);
  EXPECT_EQ(FrogAt(), waiting);
  // Onto the frog, part of the way, then off: the fill starts again from nothing.
  FroggerPlayer player;
  for (int i = 0; i < 600 && ring.fillamount < 0.5f; ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
  }
  ASSERT_GE(ring.fillamount, 0.5f);
  Hold({{-0.2f, 0.2f}}, 1.5);
  EXPECT_TRUE(frog.isHit);
  EXPECT_EQ(ring.fillamount, 0);
  // Held on it: back on its feet, walking again a second later.
  Play(&player, 4);
  EXPECT_FALSE(frog.isHit);
  EXPECT_FALSE(ring.GetObject().ActiveInHierarchy());
  EXPECT_EQ(frog.frogCollider->size, FroggerPlayerController::kColliderSize);
  EXPECT_TRUE(frog._isMoving);
}

TEST_F(FroggerTest, TheCameraRidesHighOverTheLanesLooksAheadAtFullPaceAndComesDownToAKnockedOutFrog) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  Object& camera = *frog.GetScene().FindWithTag(Camera::kMainTag);
  const FroggerCameraFollow& follow = *camera.Get<FroggerCameraFollow>();
  const auto heightOverFrog = [&] { return camera.GetTransform().Position().y - FrogAt().y; };
  // On its way at an easy pace it rides above the lanes, looking down on them.
  Hold({{0, 0}}, 3);
  ASSERT_FALSE(frog.isHit);
  EXPECT_GT(follow.Riding(), 0.95f);
  EXPECT_NEAR(heightOverFrog(), follow.playOffset.y, 0.3f);
  EXPECT_NEAR(camera.GetTransform().Euler().x, follow.playPitch, 0.5f);
  Hold({{0, 0.2f}}, 1);
  EXPECT_LT(camera.GetTransform().Euler().x, follow.playPitch - 3) << "hurrying, it looks further ahead";
  // Knocked out at full pace, the ring still reaches the frog, since the camera comes back down to it.
  KnockOut();
  Hold({{0, 0}}, 1);
  ASSERT_TRUE(frog.isHit);
  EXPECT_NEAR(camera.GetTransform().Euler().x, follow.pitch, 0.5f);
  EXPECT_NEAR(heightOverFrog(), follow.offset.y, 0.3f);
  FroggerPlayer player;
  Play(&player, 4);
  EXPECT_FALSE(frog.isHit);
}

TEST_F(FroggerTest, AHitRespawnsAtTheHalfTheFrogHasReached) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  // Into the first road node, then knocked out before its half-way line.
  frog.GetTransform().SetPosition({0, FroggerPlayerController::kWalkY, 17.3f});
  Hold({{0.02f, -0.2f}}, 0.5);
  ASSERT_EQ(frog.playerSpawnPos.size(), 3u);
  KnockOut();
  EXPECT_NEAR(FrogAt().z, frog.playerSpawnPos[0]->GetTransform().Position().z, 1e-3f);
  EXPECT_FLOAT_EQ(frog.xValue, 0);
  frog.TwistComplete();
  engine.RunSeconds(1.1);
  // Past the half-way line: the second half's points.
  frog.GetTransform().SetPosition({0, FroggerPlayerController::kWalkY, 17 + 21.2f});
  Hold({{0.02f, -0.2f}}, 0.5);
  EXPECT_TRUE(frog.isCrossFirstHalf);
  KnockOut();
  EXPECT_NEAR(FrogAt().z, frog.playerSpawnPosSecondhalf[0]->GetTransform().Position().z, 1e-3f);
}

TEST_F(FroggerTest, EnteringNodesMakesTheCourseAheadWithRisingLevelsAndKeepsTwo) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  std::vector<int> levels;
  for (int k = 1; k <= 6; ++k) {
    const float entry = FroggerPlayerController::kNodeDepth * static_cast<float>(k) - 22 + 0.6f;
    frog.GetTransform().SetPosition({0, FroggerPlayerController::kWalkY, entry});
    Hold({{0.02f, -0.2f}}, 0.2);
    ASSERT_EQ(frog.nodeNo, k + 2);
    levels.push_back(frog.levelNo);
    int live = 0;
    for (auto& n : frog.nodes) live += n.Get() && !n.Get()->IsDestroyed();
    EXPECT_EQ(live, 2) << k;
    if (k == 1) {
      EXPECT_EQ(engine.FindComponents<FroggerVehicleController>().size(), 2u) << "the start traffic is gone";
      bool roadAt56 = false;
      for (auto* road : engine.FindComponents<FroggerVehicleController>())
        roadAt56 = roadAt56 || (road->GetTransform().Position() == Vec3{18.6f, 0, 56} && road->levelNo == 1);
      EXPECT_TRUE(roadAt56);
    }
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

TEST_F(FroggerTest, RoadTrafficFollowsItsLevel) {
  Start(GameType::Endurance);
  auto road = [&](int level) -> FroggerVehicleController& {
    Object& node = Make("RoadNode", {0, -50, 400.0f + 50 * level});
    auto& traffic = *node.Get<FroggerVehicleController>();
    traffic.levelNo = level;
    return traffic;
  };
  FroggerVehicleController& quiet = road(1);
  FroggerVehicleController& busy = road(3);
  engine.Frame();
  EXPECT_EQ(quiet.cars.size(), 1u);
  ASSERT_EQ(busy.cars.size(), 4u);
  // The first four take the three slots in turn, 5 units further toward the middle each.
  const float left = busy.leftSpawnPoints[0]->GetTransform().Position().x;
  const float right = busy.rightSpawnPoints[0]->GetTransform().Position().x;
  EXPECT_NEAR(busy.cars[0]->GetTransform().Position().x, left, 0.1f);
  EXPECT_NEAR(busy.cars[1]->GetTransform().Position().x, right - 5, 0.1f);
  EXPECT_NEAR(busy.cars[2]->GetTransform().Position().x, right - 10, 0.1f);
  EXPECT_NEAR(busy.cars[3]->GetTransform().Position().x, left + 15, 0.1f);
  EXPECT_FLOAT_EQ(std::fabs(busy.cars[0]->Get<FroggerVehicle>()->speedX), 2.5f);
  // A level-1 road adds one every 6 s.
  engine.RunSeconds(6.1);
  EXPECT_EQ(quiet.vehicleCount, 2);
  engine.RunSeconds(6.2);
  EXPECT_EQ(quiet.vehicleCount, 3);
  // The right lanes are each used once before one repeats.
  quiet.rightPosList = quiet.rightSpawnPoints;
  std::vector<float> rightLanes;
  for (int i = 0; i < 30 && rightLanes.size() < 2; ++i) {
    quiet.VehicleCreation();
    Object* car = quiet.cars.back().Get();
    if (car->Get<FroggerVehicle>()->speedX > 0) rightLanes.push_back(car->GetTransform().Position().z);
  }
  ASSERT_EQ(rightLanes.size(), 2u);
  EXPECT_NE(rightLanes[0], rightLanes[1]);
}

TEST_F(FroggerTest, AFastVehiclePushesTheSlowOneAheadAndSlowsDown) {
  Start(GameType::Endurance);
  Object& fast = Make("Van", {0, -50, 300});
  fast.GetTransform().SetEuler({0, 90, 0});
  Object& slow = Make("BubbleCar", {-6, -50, 300});
  slow.GetTransform().SetEuler({0, 90, 0});
  fast.Get<FroggerVehicle>()->speedX = 3;
  slow.Get<FroggerVehicle>()->speedX = 1;
  for (int i = 0; i < 300 && slow.Get<FroggerVehicle>()->speedX == 1; ++i) engine.Frame();
  EXPECT_FLOAT_EQ(slow.Get<FroggerVehicle>()->speedX, 3.5f);
  EXPECT_FLOAT_EQ(fast.Get<FroggerVehicle>()->speedX, 2.5f);
}

TEST_F(FroggerTest, ARiverAtLevelZeroDriftsSlowlyAndFillsOnItsTimetable) {
  Start(GameType::Endurance);
  Object& node = Make("RiverNode", {0, -50, 500});
  auto& river = *node.Get<FroggerWoodController>();
  engine.Frame();
  // The start float, one float at once and the obstacle set.
  ASSERT_EQ(river.moveObj.size(), 3u);
  auto* first = river.moveObj[1]->Get<FroggerWoodMove>();
  EXPECT_FLOAT_EQ(first->speedX, -0.5f);
  EXPECT_FLOAT_EQ(first->hideTime, 85);
  const float x = river.moveObj[1]->GetTransform().Position().x;
  engine.RunSeconds(4.8);
  EXPECT_EQ(river.moveObj.size(), 3u);
  EXPECT_NEAR(river.moveObj[1]->GetTransform().Position().x - x, 0.5f * 4.8f, 0.05f);
  engine.RunSeconds(0.4);
  EXPECT_EQ(river.moveObj.size(), 5u) << "the first pair after 5 s";
  engine.RunSeconds(25);
  EXPECT_EQ(river.moveObj.size(), 6u) << "a single float every 30 s";
  engine.RunSeconds(5);
  EXPECT_EQ(river.moveObj.size(), 8u) << "a pair every 30 s";
}

TEST_F(FroggerTest, TheFrogLetsGoOfWhatItRidesWhenItLeavesItOrWhenItGoes) {
  Start(GameType::Endurance);
  FroggerPlayerController& frog = Frog();
  frog.GetTransform().SetPosition({0, FroggerPlayerController::kWalkY, -20});
  Hold({{0.02f, -0.2f}}, 0.5);  // standing
  auto ride = [&](Object& carrier) {
    carrier.GetTransform().SetPosition(FrogAt());
    carrier.Get<FroggerWoodMove>()->speedX = -2;
    Hold({{0.02f, -0.2f}}, 0.3);
    EXPECT_EQ(frog.Riding(), &carrier);
  };
  // Walking off it: let go, and the drift stops carrying the frog.
  Object& log = Make("Float0", FrogAt());
  ride(log);
  Hold({{0.02f, 0.2f}}, 0.8);
  EXPECT_EQ(frog.GetObject().Parent(), nullptr);
  Hold({{0.02f, -0.2f}}, 1.2);
  const float x = FrogAt().x;
  Hold({{0.005f, 0}}, 1);
  EXPECT_NEAR(FrogAt().x, x, 1e-3f);
  log.Destroy();
  // The float hides under it after its time, or its river node goes: the frog stays in the world.
  frog.GetTransform().SetPosition({0, FroggerPlayerController::kWalkY, -20});
  Hold({{0.02f, -0.2f}}, 0.5);
  for (bool nodeGoes : {false, true}) {
    Object& node = Make("RiverNode", {0, -50, 600});
    engine.Frame();
    Object& carrier = *node.Get<FroggerWoodController>()->moveObj[1].Get();
    ride(carrier);
    if (nodeGoes)
      node.Destroy();
    else
      carrier.Get<FroggerWoodMove>()->Hide();
    engine.RunSeconds(0.2);
    EXPECT_TRUE(frog.GetObject().ActiveInHierarchy()) << nodeGoes;
    EXPECT_FALSE(frog.GetObject().IsDestroyed()) << nodeGoes;
    EXPECT_EQ(frog.GetObject().Parent(), nullptr) << nodeGoes;
    if (!nodeGoes) node.Destroy();
    engine.Frame();
  }
}

TEST_F(FroggerTest, TheDoubleTapFreezesTheFrogAndEndPostsOnce) {
  Start(GameType::Endurance);
  FroggerPlayer player;
  Play(&player, 4);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_TRUE(Frog().isPauseGame);
  const Vec3 at = FrogAt();
  Play(&player, 10);
  EXPECT_EQ(FrogAt(), at);
}

}  // namespace
}  // namespace corvane
