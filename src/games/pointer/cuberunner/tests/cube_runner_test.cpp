/*
 * Plays whole runs of the cube game in a stepped engine and checks score, speed, steering,
 * collisions and pick-ups against exact numbers. A test starts a run through the fixture, feeds it
 * board tilts or a scripted player frame by frame, then reads the live components and the score
 * text on the HUD. Obstacles and items are put in the cube's path by hand, or the cube's trigger
 * is switched off where the course must not interfere. Random numbers are seeded wherever the
 * outcome depends on the course.
 */
#include "games/pointer/cuberunner/cube_runner.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/game_mix.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kBundle = "speedracer/speedracerenvironment";

struct CubeRunnerTest : testing::GameFixture {
  CubeRunnerTest() : GameFixture(RegisterCubeRunnerGame, 19) {}
  /// A run with the cube already racing (the lead-in is over).
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  // These accessors search the engine on each call, so after a second Start they give the new
  // run's components. They dereference the result unchecked and are valid only once a run has been
  // started.
  CubeRunnerPlayerController& Cube() { return *engine.FindComponent<CubeRunnerPlayerController>(); }
  CubeRunnerFlightControlller& Flight() { return *engine.FindComponent<CubeRunnerFlightControlller>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  TrackGenerator& Track() { return TrackGenerator::GetSharedInstance(engine.ActiveScene()); }
  // Reads the number back from the text on screen, so a score that is counted but not shown is
  // noticed. std::stoi throws if the text does not begin with a number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  Vec3 CubeAt() { return Cube().GetTransform().Position(); }
  /// Nothing on the course can reach the cube: its trigger is off.
  void Untouchable() { Flight().GetObject().SetActive(false); }
  /// A trigger tagged as given, put `ahead` units in front of the cube.
  Object& Ahead(const char* tag, float ahead, CubeRunnerCollectableType type = {}, int points = 0) {
    Object& o = engine.ActiveScene().Create(tag);
    o.SetTag(tag);
    auto& box = o.Add<BoxCollider>();
    box.SetTrigger(true);
    // One unit deep along the track, so the near face lies half a unit closer than `ahead`.
    box.size = {2, 2, 1};
    // Type and points matter for collectables only; with another tag they are ignored.
    if (std::string(tag) == cube_runner_tags::kCollectable) {
      auto& item = o.Add<CubeRunnerCollectable>();
      item.collectable = type;
      item.Points = points;
    }
    // The offset is along world z from where the cube is now, whatever its heading. With `ahead` 0
    // the trigger lies right on the cube, which is how a standing cube picks something up.
    o.GetTransform().SetPosition(CubeAt() + Vec3{0, 0, ahead});
    return o;
  }
  /// Twists left and right as a player answering the prompt does, until it closes.
  void AnswerTwist() {
    // Gives up after 399 frames, so a prompt that does not close fails the caller's checks instead
    // of hanging the test.
    for (int frame = 1; frame < 400 && Run().IsTwisteActive; ++frame) {
      ApplyBoardMove({{0, 0}, RecoveryTwist(frame, CubeRunnerPlayer::kTwistDegrees, 45, 30)}, engine.Input());
      engine.Frame();
    }
    // Replaces the last twist in the input, which would otherwise still be applied in the frames
    // that follow.
    ApplyBoardMove({}, engine.Input());
  }
};

// An untouched run sets the score to beat, then the scripted player runs with the same seed and
// length. The second run is stepped by hand because events and the track have to be looked at
// between frames.
TEST_F(CubeRunnerTest, TheScriptedPlayerScoresCrashesTwistsUsesTheImmunityAndMeetsFreshTrackLate) {
  engine.GetRandom().Seed(3);
  Start(GameType::CountDown, 150);
  Play(nullptr, 151);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // The loop below stops as soon as a scene is posted, so the first run's game over has to be
  // cleared or no frame would be played.
  services->scenes.clear();
  engine.GetRandom().Seed(3);
  Start(GameType::CountDown, 150);
  CubeRunnerPlayer player;
  std::map<std::string, int> seen;
  // Far enough in the past that a pass before the first recovery is not counted as falling within
  // the immunity.
  double recoveredAt = -100;
  int passedSoonAfter = 0;
  // The handler already installed is kept and called at the end of the new one, so listening here
  // takes nothing away from the game.
  const auto look = Cube().onEvent;
  Cube().onEvent = [&](const std::string& e, Vec3 at) {
    ++seen[e];
    if (e == "recover") recoveredAt = engine.Time();
    if (e == "pass" && engine.Time() - recoveredAt < CubeRunnerFlightControlller::kImmunitySeconds)
      ++passedSoonAfter;
    if (look) look(e, at);
  };
  int laidBy121 = -1;
  for (int i = 0; i < 151 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    // The negative start value makes this record once: the last segment laid at the first frame
    // from 121 s on.
    if (laidBy121 < 0 && Cube().countUpTime >= 121) {
      laidBy121 = Track().Segment(Track().SegmentCount() - 1)->Index();
      EXPECT_EQ(Cube().playerSpeed, 14);
    }
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(seen["coin"], 1);
  EXPECT_GE(seen["bonus"], 1);
  EXPECT_GE(seen["crash"], 1);
  EXPECT_GE(seen["recover"], 1) << "every crash is twisted out of";
  EXPECT_GE(passedSoonAfter, 1) << "an obstacle passed through within 3 s of a twist";
  // Past 121 s the cube still enters segments laid after that moment, and more lie ahead.
  ASSERT_GE(laidBy121, 0);
  EXPECT_GT(Track().EnteredSegmentIndex(), laidBy121);
  EXPECT_GT(Track().EndDistance() - Track().Project(CubeAt()), 50);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

/// A second app of its own.
struct FreshCubeRunner : CubeRunnerTest {
  // GoogleTest leaves TestBody pure virtual, so an empty one is needed before the fixture can be
  // created as a plain object inside another test.
  void TestBody() override {}
};

int SeededRun(CubeRunnerTest& t) {
  // Seeded before Start, so that random draws made while the run is being set up are repeated as
  // well.
  t.engine.GetRandom().Seed(11);
  t.Start(GameType::Endurance);
  CubeRunnerPlayer player;
  t.Play(&player, 50);
  return t.Run().GetGameScore();
}

TEST_F(CubeRunnerTest, TheSameSeedAndScriptGiveTheSameScore) {
  const int first = SeededRun(*this);
  FreshCubeRunner other;
  EXPECT_EQ(SeededRun(other), first);
  // Two runs that both scored nothing would be equal too.
  EXPECT_GT(first, 0);
}

TEST_F(CubeRunnerTest, ForwardAndBackTiltMoveTheSpeedBetweenFloorAndCeiling) {
  Start(GameType::Endurance);
  Untouchable();
  CubeRunnerPlayerController& cube = Cube();
  EXPECT_EQ(cube.CurrentSpeed, 10);
  // Each physics step changes the speed by 3 x the tilt; level keeps it.
  struct Step {
    float from, tilt, after;
  } steps[] = {{15, 0, 15}, {15, 0.1f, 15.3f}, {15, -0.2f, 14.4f}, {19.9f, 0.1f, 20}, {10.1f, -0.1f, 10}};
  // One direct call is one step. From 19.9 a tilt of 0.1 would give 20.2 and is cut to 20; from
  // 10.1 a tilt of -0.1 would give 9.8 and is raised to 10.
  for (const Step& s : steps) {
    cube.CurrentSpeed = s.from;
    engine.Input().acceleration = {0, s.tilt, -1};
    cube.UpdateCubeAngle();
    EXPECT_FLOAT_EQ(cube.CurrentSpeed, s.after) << s.from << " tilted " << s.tilt;
  }
  Hold({{0, -0.02f}}, 1);
  EXPECT_EQ(cube.CurrentSpeed, 10);
  // At 0.3 a step the climb from 10 to 20 takes 34 steps, well within the second.
  Hold({{0, 0.1f}}, 1);
  EXPECT_EQ(cube.CurrentSpeed, 20);
  Hold({{0, 0}}, 1);
  EXPECT_EQ(cube.CurrentSpeed, 20);
}

TEST_F(CubeRunnerTest, SteeringStaysWithinItsLimitsAndTheCameraRidesAlong) {
  Start(GameType::Endurance);
  Untouchable();
  CubeRunnerPlayerController& cube = Cube();
  Transform& rig = cube.camera->GetTransform();
  // However hard the board is tilted, the cube turns the way it leans.
  for (float tilt : {0.2f, -0.2f, 0.7f, -0.7f, 1.0f, -1.0f}) {
    Hold({{tilt, 0}}, 1.5);
    // Tilts beyond 0.5 settle at the full 60 degrees, while 0.2 settles a little below, near 57.8.
    const float limit = std::fabs(tilt) > 0.5f ? 60 : 57.8f;
    EXPECT_NEAR(std::fabs(cube.yValue), limit, 0.2f) << tilt;
    EXPECT_EQ(cube.yValue > 0, tilt > 0) << "tilting right turns toward +x";
    const float yaw = cube.GetTransform().Euler().y;  // read back in [0, 360)
    EXPECT_NEAR(CubeRunnerPlayerController::WrapAngle(yaw), cube.yValue, 0.01f);
    EXPECT_LE(std::fabs(CubeRunnerPlayerController::WrapAngle(rig.LocalEuler().y)), 80.01f);
    EXPECT_EQ(rig.Position(), (Vec3{CubeAt().x, CubeRunnerPlayerController::kCameraHeight, CubeAt().z}));
  }
  // Held to one side the cube runs along the edge of the course and no further.
  Hold({{1, 0}}, 12);
  EXPECT_EQ(CubeAt().x, 40);
  // The way back spans the full 80 units from edge to edge, so it is given more time than the
  // first leg.
  Hold({{-1, 0}}, 16);
  EXPECT_EQ(CubeAt().x, -40);
  // 540 loses one turn and becomes 180, not -180; 300 becomes -60; an angle already in range is
  // left alone.
  EXPECT_EQ(CubeRunnerPlayerController::WrapAngle(540), 180);
  EXPECT_EQ(CubeRunnerPlayerController::WrapAngle(300), -60);
  EXPECT_EQ(CubeRunnerPlayerController::WrapAngle(-30), -30);
}

TEST_F(CubeRunnerTest, DistanceScoresAtTheFirstMoveAndThenEveryTenUnits) {
  Start(GameType::Endurance);
  Untouchable();
  // Measured from the run's own start position, because the cube has already moved by the time
  // Start returns.
  const float from = Cube().startPos.z;
  while (CubeAt().z - from < 100) Hold({}, 1.0 / 60);
  // The first move pays one point and the nine tens after it one each; an eleventh point has not
  // been paid when the loop stops at 100 units.
  EXPECT_EQ(Run().GetGameScore(), 10);
  EXPECT_EQ(HudScore(), 10);
}

TEST_F(CubeRunnerTest, SpeedUpsAt61And121SecondsMayLowerTheSpeed) {
  Start(GameType::Endurance);
  Untouchable();
  CubeRunnerPlayerController& cube = Cube();
  while (cube.countUpTime < 60) Hold({{0, 0.05f}}, 1.0 / 60);
  EXPECT_EQ(cube.CurrentSpeed, 20);
  while (cube.countUpTime < 61) Hold({}, 1.0 / 60);
  // The speed-up sets the current speed to 12 even though the cube was doing 20; what rises is the
  // ceiling, from 20 to 22.
  EXPECT_EQ(cube.CurrentSpeed, 12);
  EXPECT_EQ(cube._playerMaxSpeed, 22);
  Hold({{0, 0.1f}}, 1);
  EXPECT_EQ(cube.CurrentSpeed, 22);
  while (cube.countUpTime < 121) Hold({}, 1.0 / 60);
  EXPECT_EQ(cube.CurrentSpeed, 14);
  EXPECT_EQ(cube._playerMaxSpeed, 24);
  // The floor is still 10 after both speed-ups, so leaning back can undo the gain.
  EXPECT_EQ(cube._playerIdealSpeed, 10);
  Hold({{0, -0.05f}}, 1);
  EXPECT_EQ(cube.CurrentSpeed, 10);
}

TEST_F(CubeRunnerTest, AnObstacleStopsTheCubeUntilTheTwistThenIsPassedThroughForThreeSeconds) {
  Start(GameType::Endurance);
  CubeRunnerPlayerController& cube = Cube();
  Object& first = Ahead(cube_runner_tags::kObstacle, 2);
  Hold({}, 0.3);
  EXPECT_TRUE(cube.isHit);
  EXPECT_EQ(cube.CurrentSpeed, 0);
  EXPECT_FALSE(first.ActiveSelf()) << "the obstacle hit is hidden";
  EXPECT_TRUE(Flight().obstacleHiteffect->ActiveSelf());
  ASSERT_TRUE(Run().IsTwisteActive);
  const Vec3 stopped = CubeAt();
  Hold({}, 1);
  EXPECT_EQ(CubeAt(), stopped);
  const int before = Run().GetGameScore();
  AnswerTwist();
  // The cube stood still throughout the prompt, so no distance points mix with the 20 for the
  // twist.
  EXPECT_EQ(Run().GetGameScore(), before + 20);
  EXPECT_FALSE(cube.isHit);
  EXPECT_EQ(cube.CurrentSpeed, cube.playerSpeed);

  // Within 3 s: passed through, still there.
  Object& second = Ahead(cube_runner_tags::kObstacle, 8);
  // Long enough to get more than a unit past the obstacle, short enough to stay inside the three
  // seconds.
  Hold({}, 1.2);
  EXPECT_FALSE(cube.isHit);
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_GT(CubeAt().z, second.GetTransform().Position().z + 1);
  EXPECT_EQ(Flight().PassedThrough(), 1);
  // After them, obstacles count again.
  Hold({}, 2);
  Ahead(cube_runner_tags::kObstacle, 3);
  Hold({}, 0.5);
  EXPECT_TRUE(cube.isHit);
}

TEST_F(CubeRunnerTest, CoinsBonusesAndBoxesPayTheirOwnPointsOnce) {
  Start(GameType::Endurance);
  // The distance points would blur the sums: the cube stands still between pick-ups.
  Cube().PauseGame();
  auto run = [&](CubeRunnerCollectableType type, int points) -> Object& {
    Object& o = Ahead(cube_runner_tags::kCollectable, 0, type, points);
    const int before = Run().GetGameScore();
    Hold({}, 0.1);
    EXPECT_EQ(Run().GetGameScore() - before, points) << static_cast<int>(type);
    return o;
  };
  Object& coin = run(CubeRunnerCollectableType::Coin, 2);
  // A box after a coin: its own 5, not the coin's 2.
  Object& box = run(CubeRunnerCollectableType::Box, 5);
  EXPECT_FALSE(box.ActiveSelf());
  Object& bonus = run(CubeRunnerCollectableType::Bonus, 15);
  EXPECT_FALSE(bonus.ActiveSelf());
  EXPECT_TRUE(Flight().bonusHiteffect->ActiveSelf());
  // Holds the points of the last item taken, not a sum, which would be 22 here.
  EXPECT_EQ(Flight().Score, 15);
  // The coin flies up and is gone 2 s after it was taken; what pointed at it is empty.
  Handle<Object> coinHandle = coin.GetHandle();
  Hold({}, 1);
  ASSERT_NE(coinHandle.Get(), nullptr);
  EXPECT_GT(coinHandle.Get()->GetTransform().Position().y, 4);
  // The coin was taken during the first 0.1 s, so it is at most 1.3 s gone at the check above and
  // at least 2.3 s at the one below.
  Hold({}, 1.1);
  EXPECT_EQ(coinHandle.Get(), nullptr);
  EXPECT_FALSE(Flight().bonusHiteffect->ActiveSelf()) << "the bonus effect shows for 2 s";
}

TEST_F(CubeRunnerTest, ASegmentShowsTwoBonusItemsAtOnceItsBoxesAfterASecondAndItsCoinsAfterTwo) {
  Start(GameType::Endurance);
  for (const char* piece : {"IceFloe0", "IceFloe3"}) {
    Object& segment = *engine.Instantiate(kBundle, piece);
    segment.SetActive(false);
    auto& items = *segment.Get<CubeRunnerCollectableControler>();
    // Drops the delayed calls queued while the piece was briefly active, so the timing below
    // starts at SetActive(true).
    items.CancelInvoke();
    // An item that is gone by the time the segment shows is skipped.
    Object& doomed = engine.ActiveScene().Create("Doomed", &segment);
    doomed.SetActive(false);
    // Put at the front, where a search for the first items to show would meet it.
    items.collectableBonus.insert(items.collectableBonus.begin(), doomed.GetHandle());
    doomed.Destroy();
    engine.Frame();
    // The emptied handle plus the two items that are expected to show.
    ASSERT_GE(items.collectableBonus.size(), 3u);
    ASSERT_FALSE(items.collectableCoin.empty());
    ASSERT_FALSE(items.collectableBox.empty());
    auto shown = [](const std::vector<Handle<Object>>& list) {
      int n = 0;
      for (const Handle<Object>& h : list)
        if (h.Get() && h.Get()->ActiveSelf()) ++n;
      return n;
    };
    // Built shown, as the track builds it hidden: back to how the template leaves its items.
    for (auto* list : {&items.collectableBonus, &items.collectableBox, &items.collectableCoin})
      for (const Handle<Object>& h : *list)
        if (Object* o = h.Get()) o->SetActive(false);
    segment.SetActive(true);
    EXPECT_EQ(shown(items.collectableBonus), 2) << piece;
    EXPECT_EQ(shown(items.collectableBox), 0);
    EXPECT_EQ(shown(items.collectableCoin), 0);
    // Slightly over a second, so that the delayed call is surely due; the next wait brings the
    // total to 2.05 s.
    engine.RunSeconds(1.05);
    EXPECT_EQ(shown(items.collectableBox), static_cast<int>(items.collectableBox.size()));
    EXPECT_EQ(shown(items.collectableCoin), 0);
    engine.RunSeconds(1);
    EXPECT_EQ(shown(items.collectableCoin), static_cast<int>(items.collectableCoin.size()));
    segment.Destroy();
  }
}

TEST_F(CubeRunnerTest, TheDoubleTapStopsTheCubeForGoodAndPostsOnce) {
  Start(GameType::Endurance);
  CubeRunnerPlayer player;
  Play(&player, 5);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_FALSE(Cube()._isPlaying);
  const Vec3 at = CubeAt();
  const int score = Run().GetGameScore();
  // The player goes on steering for ten seconds, and neither position nor score may react.
  Play(&player, 10);
  EXPECT_EQ(CubeAt(), at);
  EXPECT_EQ(Run().GetGameScore(), score);
}

TEST_F(CubeRunnerTest, InAMixTheRunGoesOnFromTheScoreCarriedIn) {
  // Created in the persistent scene and filled before Start, so that the run finds the carried
  // score when it begins.
  auto& mix = engine.PersistentScene().Create("Mix").Add<GameMixController>();
  mix.MixInfo().Score = 120;
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  Start(GameType::Endurance);
  EXPECT_EQ(HudScore(), 121) << "the score carried in, and the first move's point";
  CubeRunnerPlayer player;
  Play(&player, 10);
  EXPECT_GT(Run().GetGameScore(), 120);
  EXPECT_EQ(HudScore(), Run().GetGameScore());
}

}  // namespace
}  // namespace corvane
