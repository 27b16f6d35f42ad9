/*
 * Drives the kart race through the mini-game fixture, by scripted tilt and by tagged triggers
 * dropped in the kart's path, and checks how speed, score and race state react. The helpers reach
 * into the live scene for the player controller, the kart and the run controller, and time passes
 * through Hold and Play, so most checks depend on the seconds played before them. Some tests clear
 * isPlaying or call a handler directly, to look at one step without the running race changing the
 * same state. Seeding the engine's generator before a run or a count makes its random draws
 * repeatable.
 */
#include "games/vehicles/kart/kart_race.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace corvane {
namespace {

// P, K and Run look their component up anew on each call and dereference it unchecked, so a run
// has to be started before they are used.
struct KartRaceTest : testing::GameFixture {
  KartRaceTest() : GameFixture(RegisterKartRaceGame, 23) {}
  /// A run whose race has started: past the lead-in, the lights and the start call.
  void Race(GameType mode = GameType::Endurance, int seconds = 0) { Start(mode, seconds, 3.7); }
  KartPlayerController& P() { return *engine.FindComponent<KartPlayerController>(); }
  Kart& K() { return *P().kartScript; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Parses the score out of the HUD text, so that what the player sees can be compared with the
  // score handed over at game over. std::stoi throws if the text holds no leading number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  Vec3 At() { return P().GetTransform().Position(); }
  /// A trigger with a tag, `ahead` units in front of the kart.
  Object& Ahead(const char* tag, float ahead, float lateral = 0) {
    // The place is measured from where the kart is now, along the rotator's heading, and `lateral`
    // shifts it along world x. The box is 2 deep, so on a straight its near face is 1 unit closer
    // than `ahead`; 0 puts it on the kart itself.
    Object& o = engine.ActiveScene().Create(tag);
    o.SetTag(tag);
    auto& box = o.Add<BoxCollider>();
    box.SetTrigger(true);
    box.size = {3, 3, 2};
    o.GetTransform().SetPosition(At() + K().rotator->GetTransform().Forward() * ahead +
                                 Vec3{lateral, 0.5f, 0});
    return o;
  }
  // Level tilt leaves the target speed where it is, so this lets time pass without steering,
  // speeding up or braking.
  void Still(double seconds) { Hold({{0, 0}}, seconds); }
};

TEST_F(KartRaceTest, TheScriptedPlayerRacesCrashesTakesPickUpsAndPassesFinishGates) {
  // First a run with no player at all: its score is what the kart earns untouched, and the
  // scripted player has to beat it from the same seed.
  engine.GetRandom().Seed(5);
  Start(GameType::CountDown, 120);
  Play(nullptr, 121);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  // The loop below ends when a scene is requested, so the request left by the first run has to go
  // first.
  services->scenes.clear();
  engine.GetRandom().Seed(5);
  Start(GameType::CountDown, 120);
  KartRacePlayer player;
  std::map<std::string, int> seen;
  // The handler already installed is kept and called from the new one; replacing it outright would
  // cut off whatever listens to these events.
  const auto look = P().onEvent;
  P().onEvent = [&](const std::string& e, Vec3 at) {
    ++seen[e];
    if (look) look(e, at);
  };
  float topTarget = 0, topSpeed = 0;
  bool braked = false;
  int maxLevel = 1;
  double turned = 0;
  bool metAfterFinish = false;
  // 121 * 60 = 7260 frames is a ceiling for a run of 120 seconds; the request for the next scene
  // normally ends the loop earlier.
  for (int i = 0; i < 121 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    // Once the run has asked for another scene, this frame's kart state is no longer sampled.
    if (!services->scenes.empty()) break;
    topTarget = std::max(topTarget, K().targetSpeed);
    topSpeed = std::max(topSpeed, K().localVel.z);
    // Counts as braking after full speed: the target has reached 120 at some time, and now the
    // pedal is fully down with the target at the slow speed of 20.
    if (topTarget >= 120 && K().brakeInput == 1 && K().targetSpeed == 20) braked = true;
    maxLevel = std::max(maxLevel, P().levelNumber);
    // Wrapped first, so a heading of 350 degrees counts as a turn of 10 and not of 350.
    turned = std::max(turned,
                      std::fabs(static_cast<double>(Kart::WrapAngle(K().rotator->GetTransform().Euler().y))));
    if (P().levelNumber > 1 && !metAfterFinish && i % 10 == 0)
      for (Object* o : engine.ActiveScene().FindAllWithTag(kart_tags::kObstacle))
        if (o->ActiveInHierarchy() && glm::length(o->GetTransform().Position() - At()) < 40)
          metAfterFinish = true;
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_EQ(topTarget, 120);
  EXPECT_GT(topSpeed, 100) << "the kart itself gets near the top speed";
  EXPECT_TRUE(braked);
  EXPECT_GT(turned, 15) << "it took bends by tilt";
  EXPECT_GE(seen["coin"], 1);
  EXPECT_GE(seen["powerup"], 1);
  EXPECT_GE(seen["crash"], 1);
  EXPECT_GE(seen["bump"], 1);
  // Each crash or bump should be followed by a recovery. The 1 taken off leaves room for a last
  // stop that the end of the run cuts short.
  EXPECT_GE(seen["recover"], seen["crash"] + seen["bump"] - 1);
  EXPECT_GE(seen["finish"], 1);
  EXPECT_GE(maxLevel, 2);
  EXPECT_TRUE(metAfterFinish) << "obstacles still come after a finish gate";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

/// A second app of its own.
struct FreshKartRace : KartRaceTest {
  // gtest's TestBody is pure virtual, so it needs a body before the fixture can be created by hand
  // inside another test.
  void TestBody() override {}
};

// The seed is set before Start, so that random draws made while the run is being set up are
// repeatable too.
int SeededRun(KartRaceTest& t) {
  t.engine.GetRandom().Seed(9);
  t.Start(GameType::Endurance);
  KartRacePlayer player;
  t.Play(&player, 40);
  return t.Run().GetGameScore();
}

TEST_F(KartRaceTest, TheSameSeedAndScriptGiveTheSameScore) {
  const int first = SeededRun(*this);
  FreshKartRace other;
  EXPECT_EQ(SeededRun(other), first);
  // Two runs that both scored nothing would also be equal, so the score has to be above zero for
  // the match to mean something.
  EXPECT_GT(first, 0);
}

TEST_F(KartRaceTest, TheLightsComeBeforeTheRaceAndTheKartWaitsForThem) {
  Start(GameType::Endurance);
  // Forward tilt during the lights must not move the kart. The 2.5 seconds here and the 1.2 below
  // add up to the 3.7 that Race waits.
  Hold({{0, 0.2f}}, 2.5);
  EXPECT_FALSE(P().isPlaying);
  EXPECT_TRUE(K().isPauseGame);
  EXPECT_LT(std::fabs(K().localVel.z), 0.5f);
  Hold({{0, 0}}, 1.2);
  EXPECT_TRUE(P().isPlaying);
  EXPECT_FALSE(K().isPauseGame);
  EXPECT_EQ(K().accelInput, 1);
  Still(2);
  EXPECT_GT(K().localVel.z, 30) << "it drives off at the idle speed";
}

TEST_F(KartRaceTest, TiltMovesTheTargetSpeedAndTheBrakeNeedsAFullPedalFirst) {
  Race();
  KartPlayerController& p = P();
  p.isPlaying = false;  // the steps below are driven by hand
  // The rows run in order and share isBreakActive, which is not reset between them: the fourth row
  // arms the brake and the last one relies on it. The speed moves by five times the tilt, so -0.05
  // takes 50 to 49.75, and 0.2 takes 119.5 to 120.5, which is capped at 120.
  struct Step {
    float ay;
    float speedBefore, accelBefore;
    float speedAfter, accelAfter;
    bool brakeArmed;
  } steps[] = {
      {0, 50, 1, 50, 1, false},           // level: nothing moves
      {-0.05f, 50, 1, 49.75f, 1, false},  // nearly level: the pedals stay, the speed follows the tilt
      {0.2f, 50, 1, 51, 1.2f, false},     // forward: +1 a step, the pedal rises
      {0.2f, 119.5f, 2, 120, 2, true},    // capped at 120; a full pedal arms the brake
      {0.05f, 80, 2, 80.25f, 1, true},    // a little forward lets the brake go
      {-0.2f, 80, 1, 20, 0, true},        // back, armed: brake to the slow speed
  };
  for (const Step& s : steps) {
    K().targetSpeed = s.speedBefore;
    K().acceleration = s.accelBefore;
    engine.Input().acceleration = {0, s.ay, -1};
    p.UpdateKartAngle();
    EXPECT_NEAR(K().targetSpeed, s.speedAfter, 1e-4f) << s.ay << " from " << s.speedBefore;
    EXPECT_NEAR(K().acceleration, s.accelAfter, 1e-4f) << s.ay;
    EXPECT_EQ(p.isBreakActive, s.brakeArmed) << s.ay;
  }
  // Back while not armed does nothing.
  p.isBreakActive = false;
  // With the brake unarmed, a tilt of -0.3 is just 5 * -0.3 = -1.5, so 60 becomes 58.5 instead of
  // dropping to 20.
  K().targetSpeed = 60;
  K().acceleration = 1;
  engine.Input().acceleration = {0, -0.3f, -1};
  p.UpdateKartAngle();
  EXPECT_FLOAT_EQ(K().targetSpeed, 58.5f);
  EXPECT_EQ(K().acceleration, 1);
}

TEST_F(KartRaceTest, TheDistanceScoresTenAtOnceThenForEverLongerStretches) {
  Race();
  KartPlayerController& p = P();
  const int before = Run().GetGameScore();
  p.isPlaying = false;
  // Putting the start 0.01 behind the kart makes the distance slightly greater than the zero in
  // prevDistance, which is enough for the first award.
  p.startPos = At() - Vec3{0, 0, 0.01f};
  p.prevDistance = 0;
  engine.Input().acceleration = {0, 0, -1};
  p.UpdateKartAngle();
  EXPECT_EQ(Run().GetGameScore(), before + 10);
  EXPECT_FLOAT_EQ(p.prevDistance, p.distance + 2.5f);
  // The next award needs more than the stretch just set.
  const Vec3 from = p.startPos;
  P().GetTransform().SetPosition(from + Vec3{0, 0, p.prevDistance - 0.2f});
  p.UpdateKartAngle();
  EXPECT_EQ(Run().GetGameScore(), before + 10);
  P().GetTransform().SetPosition(from + Vec3{0, 0, p.prevDistance + 0.2f});
  p.UpdateKartAngle();
  EXPECT_EQ(Run().GetGameScore(), before + 20);
}

TEST_F(KartRaceTest, AnObstacleStopsTheKartHalfASecondThenFourSecondsOfImmunity) {
  Race();
  // Gives the kart time to pick up speed, so that it covers the 6 units to the obstacle within the
  // 30 short waits below.
  Still(1.5);
  Ahead(kart_tags::kObstacle, 6);
  int crashes = 0;
  const auto look = P().onEvent;
  P().onEvent = [&](const std::string& e, Vec3 at) {
    if (e == "crash") ++crashes;
    if (look) look(e, at);
  };
  for (int i = 0; i < 30 && crashes == 0; ++i) Still(1.0 / 60);
  ASSERT_EQ(crashes, 1);
  EXPECT_FALSE(P().isPlaying);
  EXPECT_EQ(K().Body()->Constraints(), unsigned(kFreezeAll));
  EXPECT_EQ(K().targetSpeed, 0);
  // The checks sit on both sides of the half second: at 0.4 the kart is still frozen, and at 0.4 +
  // 0.2 = 0.6 it drives again.
  Still(0.4);
  EXPECT_FALSE(P().isPlaying);
  Ahead(kart_tags::kObstacle, 0);  // during the freeze: ignored
  Still(0.2);
  EXPECT_TRUE(P().isPlaying);
  EXPECT_EQ(K().targetSpeed, P().idleSpeed);
  EXPECT_EQ(P().idleSpeed, 50);
  EXPECT_EQ(K().Body()->Constraints(), unsigned(kFreezeRotation));
  Ahead(kart_tags::kObstacle, 8);  // within the immunity: ignored
  Still(1);
  EXPECT_EQ(crashes, 1);
  EXPECT_TRUE(P().isPlaying);
  // By now 0.6 + 1 + 3.5 = 5.1 seconds have passed since the crash, more than the 0.5 of freeze
  // and the 4 of immunity together, so hits count again.
  Still(3.5);
  EXPECT_TRUE(P().isHitActive);
}

TEST_F(KartRaceTest, APowerUpHoldsOneHundredForFiveSecondsThenIdles) {
  Race();
  Still(1);
  // The power-ups the track laid itself are switched off, so the five seconds are timed from this
  // orb alone.
  for (Object* o : engine.ActiveScene().FindAllWithTag(kart_tags::kPowerUp)) o->SetActive(false);
  Object& orb = Ahead(kart_tags::kPowerUp, 8);
  Hold({{0, -0.2f}}, 0.5);
  EXPECT_TRUE(P().isPowerUp);
  EXPECT_FALSE(orb.ActiveSelf());
  Hold({{0, 0.2f}}, 2);
  EXPECT_EQ(K().targetSpeed, 100) << "tilt does not move it";
  // The orb was taken somewhere in the first 0.5 seconds, so between 5.2 and 5.7 seconds have
  // passed once this hold ends.
  Hold({{0, 0}}, 3.2);
  EXPECT_FALSE(P().isPowerUp);
  EXPECT_EQ(K().targetSpeed, 50);
}

TEST_F(KartRaceTest, OnceTheMenuIsOpenNoPendingCallResumesTheRaceOrScores) {
  Race();
  Still(1);
  Ahead(kart_tags::kObstacle, 5);
  for (int i = 0; i < 30 && P().isPlaying; ++i) Still(1.0 / 60);
  ASSERT_FALSE(P().isPlaying);
  DoubleTap();  // the menu opens while the recovery is pending
  ASSERT_TRUE(Run().IsRestartMenuActive);
  const int score = Run().GetGameScore();
  // Six seconds outlast both the half-second recovery and the four seconds of immunity, so either
  // call would have shown its effect by now.
  Still(6);
  EXPECT_FALSE(P().isPlaying);
  EXPECT_TRUE(K().isPauseGame);
  EXPECT_EQ(K().Body()->Constraints(), unsigned(kFreezeAll));
  EXPECT_EQ(Run().GetGameScore(), score);
  for (KartAI* ai : P().kartAIControllerScript->AIKartTemp) {
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->runnerScript->followSpeed, 0);
  }
}

TEST_F(KartRaceTest, EverySecondCurveMarkerArmsTheTurnGuardAndAConeRealignsTheKart) {
  Race();
  Still(1);
  Ahead(kart_tags::kCurveMarker, 5);
  Still(0.3);
  EXPECT_EQ(P().curveCount, 1);
  EXPECT_FALSE(P().turnCollider->ActiveSelf());
  Ahead(kart_tags::kCurveMarker, 8);
  Still(0.3);
  EXPECT_EQ(P().curveCount, 0);
  ASSERT_TRUE(P().turnCollider->ActiveSelf());
  // Turned off the track's heading, it meets a cone: it stops, is set straight, and yaw is held 0.3 s.
  K().rotator->GetTransform().SetEuler({0, 25, 0});
  Ahead(kart_tags::kCone, 4);
  Still(0.3);
  EXPECT_TRUE(P().isKartTurn);
  EXPECT_FALSE(P().isPlaying);
  Still(0.35);
  EXPECT_TRUE(K().isTurn);
  // Both headings are wrapped before they are compared: 359 and 1 degrees are 2 apart, but
  // unwrapped they would differ by 358.
  const float runnerYaw = P().kartRunnerScript->GetTransform().Euler().y;
  EXPECT_NEAR(Kart::WrapAngle(K().rotator->GetTransform().Euler().y), Kart::WrapAngle(runnerYaw), 3);
  Still(0.4);
  EXPECT_FALSE(K().isTurn);
  EXPECT_FALSE(P().isKartTurn);
}

TEST_F(KartRaceTest, AKartOffTheRoadIsSetBackOnItInLineWithTheTrack) {
  Race();
  Still(1);
  // Below the road, as after driving off its end: back on the road ahead, straight, going on.
  const Vec3 before = At();
  // Both faults are set at once: 20 units below the road and turned 160 degrees, nearly backwards.
  // One short wait has to put both right.
  P().GetTransform().SetPosition(before + Vec3{0, -20, 0});
  K().rotator->GetTransform().SetEuler({0, 160, 0});
  Still(0.1);
  EXPECT_NEAR(At().y, before.y, 1.5f);
  EXPECT_GT(At().z, before.z);
  EXPECT_NEAR(Kart::WrapAngle(K().rotator->GetTransform().Euler().y), 0, 1);
  const int score = Run().GetGameScore();
  Still(1.5);
  EXPECT_TRUE(P().isPlaying);
  EXPECT_GT(K().localVel.z, 10);
  EXPECT_LT(Run().GetGameScore() - score, 200) << "falling scores nothing";
}

TEST_F(KartRaceTest, ComputerKartsChangeLaneAwayFromTheEdgesAndIgnoreRepeatHits) {
  Race();
  // The computer karts wait for a marker before they move, so the race has to run a little before
  // they can be examined.
  Still(2);
  auto& ais = P().kartAIControllerScript->AIKartTemp;
  for (KartAI* ai : ais) ASSERT_TRUE(ai && ai->isKartMove) << "every kart was released by its marker";
  // Lanes count from 1 in the table and in Lane(), but from 0 in SetLane. The edge lanes 1 and 5
  // have one neighbour to go to; the inner ones may go either way.
  struct Case {
    int from;
    std::vector<int> to;
  } cases[] = {{1, {2}}, {5, {4}}, {3, {2, 4}}, {2, {1, 3}}};
  KartAI& ai = *ais[0];
  for (const Case& c : cases) {
    ai.runnerScript->SetLane(c.from - 1);
    ai.SetNextPath();
    EXPECT_TRUE(std::find(c.to.begin(), c.to.end(), ai.Lane()) != c.to.end()) << "from " << c.from;
  }
  // Hit by the player: the new speed holds for 10 s, and a second hit then is ignored.
  ai.HitPlayerKart();
  ASSERT_TRUE(ai.isPlayerHit);
  const float speed = ai.runnerScript->followSpeed;
  // 77 is not a speed a hit gives, as those are 50 or 60, so it would show if the second hit
  // changed anything.
  ai.isSpeedIncrease = false;
  ai.runnerScript->followSpeed = 77;
  ai.HitPlayerKart();
  EXPECT_EQ(ai.runnerScript->followSpeed, 77);
  EXPECT_TRUE(speed == 50 || speed == 60);
  // The first "Bumper" it meets is ignored; the next moves it over.
  KartAI& other = *ais[1];
  // Both flags are put back to the state before any bumper, since driving may have changed them.
  // The handler is then called by hand, twice with the same collider.
  other.isFirstTime = false;
  other.isHitActive = true;
  Object& bumper = engine.ActiveScene().Create("Bumper");
  bumper.SetTag(kart_tags::kBumper);
  auto& box = bumper.Add<BoxCollider>();
  other.OnTriggerEnter(box);
  EXPECT_TRUE(other.isHitActive);
  other.OnTriggerEnter(box);
  EXPECT_FALSE(other.isHitActive);
}

TEST_F(KartRaceTest, SegmentsCarryObstaclesByLevelAndTheStartCarriesNone) {
  Race();
  engine.GetRandom().Seed(21);
  auto* track = TrackGenerator::Find(engine.ActiveScene());
  ASSERT_NE(track, nullptr);
  auto* start = track->Segment(0)->GetObject().Get<KartObstacleControler>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->nodeType, 0);
  for (Object* o : start->obstacle) EXPECT_FALSE(o->ActiveSelf());
  // The placer of a laid segment, switched on again and again at each level.
  KartObstacleControler* placer = nullptr;
  for (TrackSegment* s : track->Segments())
    if (auto* c = s->GetObject().Get<KartObstacleControler>(); c && c->nodeType != 0) placer = c;
  ASSERT_NE(placer, nullptr);
  auto& ai = *P().kartAIControllerScript;
  std::map<int, std::map<int, int>> counts;  // level -> obstacles -> times
  placer->nodeType = 0;                      // count without placing copies
  for (int level = 1; level <= 3; ++level) {
    ai.levelNo = level;
    for (int i = 0; i < 300; ++i) {
      // Switching the component off and on makes it draw its number of obstacles again, which
      // gives 300 draws from one segment.
      placer->SetEnabled(false);
      placer->SetEnabled(true);
      ++counts[level][placer->noOfObstacleTobeEnabled];
    }
  }
  // At level 1 about 200 of the 300 draws should give no obstacle; the tolerance of 0.08 allows 24
  // more or fewer. A number that was not drawn reads as 0 from the map, so the sums also prove
  // that no other number came up.
  EXPECT_NEAR(counts[1][0] / 300.0, 2.0 / 3, 0.08);
  EXPECT_EQ(counts[1][0] + counts[1][1], 300);
  EXPECT_EQ(counts[2][1], 300);
  EXPECT_EQ(counts[3][1] + counts[3][2], 300);
  EXPECT_GT(counts[3][2], 100);
}

}  // namespace
}  // namespace corvane
