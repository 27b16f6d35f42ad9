/*
 * Plays the skeet game headlessly through the shared game fixture and checks its rules. Some tests
 * let SkeetPlayer play whole runs; the others empty the sky with Clear, place clays by hand with
 * Throw and advance by exact physics steps with Steps. Timings rest on 50 physics steps to the
 * second, so counts such as 45 or 60 stand for 0.9 and 1.2 seconds.
 */
#include "games/pointer/skeet/skeet.h"

#include "core/corvane_helper.h"
#include "engine/physics/colliders.h"
#include "minigame/hud_band.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

/// Counts the physics steps.
struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct SkeetTest : testing::GameFixture {
  SkeetTest() : GameFixture(RegisterSkeetGame, 28) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  // The controllers are looked up on each call because Start can be called several times in one
  // test, and a reference kept from an earlier run would be stale. The find result is dereferenced
  // directly, so call these only after Start.
  SSCrossHairController& Cross() { return *engine.FindComponent<SSCrossHairController>(); }
  SSSkeetController& Launcher() { return *engine.FindComponent<SSSkeetController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Reads the score as the player sees it, so a comparison with the run's own score also covers
  // the display. Text that is not a number throws and fails the test.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  /// Play with no clay in the air and none on its way.
  void Clear() { Launcher().GamePauseCall(); }
  /// A clay of template `index` at a point, at speed level `level`; `still` keeps it where it is.
  SSSkeetMovement& Throw(int index, Vec3 at, int level = 1, bool still = false) {
    Object* clay = engine.Instantiate(SSSkeetController::kTargetPath,
                                      SSSkeetController::Templates()[static_cast<size_t>(index)]);
    clay->GetTransform().SetPosition(at);
    auto& movement = *clay->Get<SSSkeetMovement>();
    movement.SkeetSpeedfn(level);
    // This has to follow SkeetSpeedfn, which sets the same three speeds.
    if (still) movement.xMove = movement.yMove = movement.zMove = 0;
    // Listing the clay makes it count as one of the launcher's own, so Clear and the fifth miss
    // take it away too.
    Launcher().skeetList.push_back(clay->GetHandle());
    return movement;
  }
  /// Runs frames until `n` more physics steps have passed.
  void Steps(int n) {
    // Created on first use in the current scene. After another Start the lookup finds none and a
    // new counter is made.
    StepCounter* counter = engine.FindComponent<StepCounter>();
    if (!counter) counter = &Cross().GetScene().Create("Steps").Add<StepCounter>();
    // Counting steps instead of frames keeps the timing exact, as a frame need not hold exactly
    // one physics step.
    const int until = counter->steps + n;
    while (counter->steps < until) engine.Frame();
  }
  /// Twists left and right, as the scripted player does, until the prompt has closed.
  void Twist() {
    // The limit of 239 frames ends the loop if the prompt never closes; the caller then checks
    // IsTwisteActive itself.
    for (int frame = 1; frame < 240 && Run().IsTwisteActive; ++frame) {
      ApplyBoardMove({{0, 0}, RecoveryTwist(frame, 9, 45, 20)}, engine.Input());
      engine.Frame();
    }
    // Puts the board back to rest, so that the last twist does not carry on into the following
    // frames.
    ApplyBoardMove({}, engine.Input());
  }
};

TEST_F(SkeetTest, TheScriptedPlayerShootsMissesFiveTwistsAndPlaysThroughTwoChangesOfScenery) {
  Start(GameType::CountDown, 75);
  Play(nullptr, 76);
  // The score of a run with nobody playing. The scripted player has to beat it, which shows that
  // the points come from play.
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());

  // The first run has left its game-over scene here, and the loop below stops as soon as this list
  // is not empty.
  services->scenes.clear();
  services->sent.clear();
  Start(GameType::CountDown, 75);
  SkeetPlayer player;
  bool normalHit = false, bonusHit = false, promptAtFive = false, emptiedSky = false, paid30 = false;
  bool iconsReset = false, resumed = false;
  int shots = 0, scoreBefore = 0, launchedAtTwist = -1;
  size_t mostClays = 0;
  bool wasTwisting = false;
  std::vector<Vec3> gunPlaces;
  std::vector<Object*> sceneriesShown;
  auto shown = [&] {
    // A scenery's handle may still be empty, so it is tested before its active state is read.
    for (auto& s : Cross().sceneries)
      if (s.Get() && s->ActiveSelf()) return s.Get();
    return static_cast<Object*>(nullptr);
  };
  sceneriesShown.push_back(shown());
  gunPlaces.push_back(Cross().gunObj->GetTransform().Position());
  for (int i = 0; i < 76 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    // Taken before the frame, so that the value saved when the prompt opens excludes anything
    // scored in that same frame.
    const int before = Run().GetGameScore();
    engine.Frame();
    SSCrossHairController& cross = Cross();
    if (cross.Shots() != shots) {
      shots = cross.Shots();
      (cross.score >= SSCrossHairController::kNoLaunchFrom ? bonusHit : normalHit) = true;
    }
    // This catches the one frame in which the prompt opens, when the miss count and the empty sky
    // can still be seen before the twist resets them.
    if (Run().IsTwisteActive && !wasTwisting) {
      promptAtFive = cross.skeetMisCount == 5;
      emptiedSky = Launcher().skeetList.empty();
      scoreBefore = before;
      launchedAtTwist = Launcher().Launched();
    }
    if (!Run().IsTwisteActive && wasTwisting) {
      // Kept once true, because a run can hold several prompts, while iconsReset takes the result
      // of the latest one.
      paid30 = paid30 || Run().GetGameScore() == scoreBefore + 30;
      iconsReset = cross.skeetMisCount == 0 && !cross.skeetCross[0]->ActiveSelf() &&
                   !cross.skeetCross[4]->ActiveSelf();
    }
    if (launchedAtTwist >= 0 && !Run().IsTwisteActive && Launcher().Launched() > launchedAtTwist)
      resumed = true;
    // Updated only after both edge checks, which compare this frame with the one before.
    wasTwisting = Run().IsTwisteActive;
    mostClays = std::max(mostClays, Launcher().skeetList.size());
    if (Object* now = shown(); now && now != sceneriesShown.back()) sceneriesShown.push_back(now);
    const Vec3 gun = cross.gunObj->GetTransform().Position();
    // The list begins with the starting place, and only moves of more than 0.1 are added, so small
    // jitter does not count. Three entries mean two changes.
    if (glm::distance(gun, gunPlaces.back()) > 0.1f) gunPlaces.push_back(gun);
  }
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_TRUE(normalHit);
  EXPECT_TRUE(bonusHit);
  EXPECT_TRUE(promptAtFive) << "the fifth miss opens the twist prompt";
  EXPECT_TRUE(emptiedSky) << "and takes every clay out of the sky";
  EXPECT_TRUE(paid30);
  EXPECT_TRUE(iconsReset);
  EXPECT_TRUE(resumed);
  EXPECT_GE(sceneriesShown.size(), 3u) << "two changes of scenery by 60 s";
  EXPECT_GE(gunPlaces.size(), 3u) << "and two of the gun's place";
  EXPECT_EQ(Launcher().skeetLevelNo, 2);
  EXPECT_LE(mostClays, 10u) << "clays shot or missed do not pile up";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

TEST_F(SkeetTest, TheSameSeedAndScriptGiveTheSameScore) {
  int scores[2];
  for (int& score : scores) {
    // Seeded before Start, so that random choices made while the scene is being set up repeat as
    // well.
    engine.GetRandom().Seed(11);
    Start(GameType::Endurance);
    SkeetPlayer player;
    Play(&player, 40);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  // Two runs that scored nothing would also be equal, so the score has to be above zero.
  EXPECT_GT(scores[0], 0);
}

// Follows the fill step by step. At 4 a second a step of 0.02 s adds 0.08: twelve steps give 0.96,
// still under 0.98, and the thirteenth gives 1.04 and fires.
TEST_F(SkeetTest, TheRingFillsOnAnArmedClayFiresAtMostOnceASecondAndOnlyScenerySpendsIt) {
  Start(GameType::Endurance);
  Clear();
  SSCrossHairController& cross = Cross();
  // The middle of the crosshair's plane, so the ray runs straight along z through both clays, one
  // behind the other.
  cross.Place({0, 0});
  SSSkeetMovement& first = Throw(0, {0, 0, 100}, 1, true);
  const int firstPoints = first.points;
  const int secondPoints = Throw(5, {0, 0, 110}, 1, true).points;  // right behind it
  // Its first second: the ray passes through it to open sky, and the ring stays empty.
  Steps(45);
  EXPECT_FLOAT_EQ(cross.fillamount, 0);
  Steps(5);
  ASSERT_TRUE(first.Armed());
  // 0.98 / 4 a second: the thirteenth step on it fires.
  int steps = 0;
  while (steps < 20 && Run().GetGameScore() == 0) Steps(1), ++steps;
  EXPECT_EQ(steps, 13);
  EXPECT_EQ(Run().GetGameScore(), firstPoints);
  EXPECT_FALSE(first.GetObject().ActiveSelf());
  EXPECT_TRUE(cross.isShoot);
  // The clay behind fills the ring past full, but the gun fires again only 1 s after the last shot.
  Steps(45);
  EXPECT_EQ(Run().GetGameScore(), firstPoints);
  EXPECT_GT(cross.fillamount, 1);
  // Together with the 45 steps before, this makes 51 steps or 1.02 s since the shot, just past the
  // one-second wait.
  Steps(6);
  EXPECT_EQ(Run().GetGameScore(), firstPoints + secondPoints);
  Clear();
  // Part-filled, then open sky keeps the fill and the ground takes it away.
  SSSkeetMovement& third = Throw(0, {0, 0, 100}, 1, true);
  // Fifty steps arm the clay and about six more fill the ring to roughly 0.48, well inside the two
  // limits checked below.
  Steps(56);
  const float part = cross.fillamount;
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 0.98f);
  third.GetObject().SetActive(false);
  Steps(5);
  EXPECT_FLOAT_EQ(cross.fillamount, part);
  cross.Place({0, -10});
  Steps(1);
  EXPECT_FLOAT_EQ(cross.fillamount, 0);
}

TEST_F(SkeetTest, TheScorePopupOfAHitHighInTheSkyStandsAndRisesUnderTheHudsBand) {
  // One wide and one squarer screen, since the height of the band in pixels and the crosshair's
  // top limit can differ between them.
  for (Vec2 screen : {Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    Clear();
    SSCrossHairController& cross = Cross();
    // The highest point the crosshair may reach, where the popup comes closest to the band.
    const Vec2 top{0, cross.Pointer().max.y};
    cross.Place(top);
    // A still clay on the line from the eye through the crosshair, far out; the crosshair is held there.
    const Camera& camera = *CorvaneHelper::GetCamera(engine);
    const Vec3 eye = camera.GetTransform().Position(), aim = cross.GetTransform().Position();
    // The factor stretches the line from the eye to the crosshair until it meets z = 100. With the
    // eye at -13.5 and the crosshair at 0 that is 113.5 / 13.5, about 8.4.
    Throw(0, eye + (aim - eye) * ((100 - eye.z) / (aim.z - eye.z)), 1, true);
    int steps = 0;
    while (steps < 120 && Run().GetGameScore() == 0) cross.Place(top), Steps(1), ++steps;
    ASSERT_GT(Run().GetGameScore(), 0) << screen.y;
    // Screen y grows upwards here, so the band's lower edge is the screen's height less the band.
    const float ceiling = screen.y - hud_band::Pixels(engine);
    // Sixty steps, or 1.2 s, cover the popup's rise, and the limit is checked at each of them
    // instead of only at the end.
    for (int i = 0; i < 60; ++i, Steps(1)) {
      ASSERT_TRUE(cross.pointUI->ActiveSelf());
      EXPECT_LT(camera.WorldToScreen(cross.pointUI->GetTransform().Position(), screen).y, ceiling) << i;
    }
  }
}

TEST_F(SkeetTest, TheFifthMissClearsTheSkyAndAClayLostDuringThePromptIsNoSixth) {
  Start(GameType::Endurance);
  Clear();
  SSCrossHairController& cross = Cross();
  // Golden clays, which launch nothing when missed, sunk in the field.
  for (int i = 0; i < 4; ++i) Throw(3, {-40.0f + 20 * static_cast<float>(i), -30, 150}, 1, true);
  Throw(0, {60, 40, 200});  // one still in flight
  Steps(60);
  EXPECT_EQ(cross.skeetMisCount, 4);
  EXPECT_TRUE(cross.skeetCross[3]->ActiveSelf());
  EXPECT_FALSE(cross.skeetCross[4]->ActiveSelf());
  EXPECT_FALSE(Run().IsTwisteActive);
  // Index 4 is the other golden clay, so this miss also launches nothing that could refill the
  // sky.
  Throw(4, {0, -30, 150}, 1, true);
  Steps(60);
  EXPECT_EQ(cross.skeetMisCount, 5);
  ASSERT_TRUE(Run().IsTwisteActive);
  EXPECT_TRUE(Launcher().skeetList.empty()) << "the clay in flight went with the fifth miss";
  EXPECT_FALSE(cross.isGameplayStart);
  // A clay that the 60-s step might launch now reaches the field while the prompt is up.
  Throw(4, {0, -30, 150}, 1, true);
  Steps(60);
  // The total and the icon count are both checked, so a late clay may neither be recorded nor
  // light another icon.
  EXPECT_EQ(cross.Misses(), 5);
  EXPECT_EQ(cross.skeetMisCount, 5);
  // Read before the twist, because closing the prompt launches a clay at once.
  const int launched = Launcher().Launched();
  const int score = Run().GetGameScore();
  Twist();
  ASSERT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Run().GetGameScore(), score + 30);
  EXPECT_EQ(cross.skeetMisCount, 0);
  for (Object* x : cross.skeetCross) EXPECT_FALSE(x->ActiveSelf());
  EXPECT_TRUE(cross.isGameplayStart);
  EXPECT_EQ(Launcher().Launched(), launched + 1) << "the launch start throws one at once";
  engine.RunSeconds(3.1);
  EXPECT_EQ(Launcher().Launched(), launched + 2) << "and one 3 s later";
}

// Thirty flights: ten starts at a low, a middle and a high speed level. Each must end in exactly
// one miss and stay within aim long enough to be shot.
TEST_F(SkeetTest, EveryClayCrossesTheCrosshairsReachAndEndsInTheMissVolume) {
  Start(GameType::Endurance);
  struct Case {
    int index;
    Vec3 from;
  };
  const Case cases[] = {{0, {100, 5, 100}},   {0, {149, 14, 100}}, {1, {-151, 5, 100}}, {1, {-199, 14, 100}},
                        {3, {-150, 10, 100}}, {4, {200, 10, 100}}, {5, {0, -10, -10}},  {6, {0, -10, -10}},
                        {7, {20, -5, -10}},   {8, {-20, -5, -10}}};
  for (const Case& c : cases)
    for (int level : {1, 9, 18}) {
      Clear();
      SSCrossHairController& cross = Cross();
      // Without this reset the fifth flight would open the twist prompt and stop play. The running
      // total from Misses() is not reset, so it is compared with its value before the throw.
      cross.skeetMisCount = 0;
      const int misses = cross.Misses();
      SSSkeetMovement& clay = Throw(c.index, c.from, level);
      const TiltPointer& pointer = cross.Pointer();
      // 0.2 g of tilt puts the crosshair 8 units from the middle.
      const float reach = 0.2f * pointer.speed / pointer.gyroMax;
      double inReach = 0, flight = 0;
      // The limit of 15 s only keeps a lost clay from looping for ever; the flight itself has to
      // end within 10.
      while (clay.GetObject().ActiveSelf() && flight < 15) {
        cross.Place({0, -10});  // looking at the field, so that nothing is shot
        Steps(1);
        flight += engine.FixedDeltaTime();
        // AimFor gives the crosshair place that would cover the clay, so reach is judged without
        // really aiming at it.
        const Vec2 aim = cross.AimFor(clay.GetTransform().Position());
        if (clay.Armed() && std::fabs(aim.x) < reach && aim.y > pointer.min.y &&
            aim.y < std::min(reach, pointer.max.y))
          inReach += engine.FixedDeltaTime();
      }
      EXPECT_EQ(cross.Misses(), misses + 1) << c.index << " at level " << level;
      EXPECT_LT(flight, 10) << c.index << " at level " << level;
      EXPECT_GT(inReach, 1.5) << c.index << " at level " << level;
    }
}

// Checks the speeds that SkeetSpeedfn sets, with x, y, z and rise in the table standing for xMove,
// yMove, zMove and resetValue. Row 6 is listed at levels 1 and 9 with the same numbers, as its
// speed does not grow with the level.
TEST_F(SkeetTest, FlightsFollowTheSpeedLevels) {
  Start(GameType::Endurance);
  Clear();
  struct Case {
    int index, level;
    float x, y, z, rise;
  };
  const Case cases[] = {
      {0, 1, -0.5f, 0.3f, 0.4f, 4},    {1, 2, 0.6f, 0.4f, 0.4f, 3},   {0, 10, -1.1f, 0.4f, 0.7f, 3},
      {1, 11, 1.1f, 0.4f, 0.7f, 3},    {0, 17, -1.4f, 0.4f, 0.8f, 3}, {1, 30, 1.5f, 0.4f, 0.8f, 3},
      {3, 1, 1.4f, 0.4f, 0.8f, 4},     {4, 12, -1.4f, 0.4f, 0.8f, 3}, {6, 1, -0.3f, 0.2f, 0.4f, 2.5f},
      {6, 9, -0.3f, 0.2f, 0.4f, 2.5f}, {5, 5, 0.3f, 0.2f, 0.4f, 3},   {7, 1, -0.5f, 0.2f, 0.4f, 4},
      {8, 18, 0.5f, 0.2f, 0.4f, 3},
  };
  for (const Case& c : cases) {
    // No frame runs between the throw and the checks, so the values are read exactly as set.
    SSSkeetMovement& clay = Throw(c.index, {0, 200, 300}, c.level);
    EXPECT_FLOAT_EQ(clay.xMove, c.x) << c.index << " " << c.level;
    EXPECT_FLOAT_EQ(clay.yMove, c.y) << c.index << " " << c.level;
    EXPECT_FLOAT_EQ(clay.zMove, c.z) << c.index << " " << c.level;
    EXPECT_FLOAT_EQ(clay.resetValue, c.rise) << c.index << " " << c.level;
  }
  // Worth under 50 and launching the next, but for the two golden clays.
  for (int i = 0; i < 9; ++i) {
    SSSkeetMovement& clay = Throw(i, {0, 200, 300});
    EXPECT_EQ(clay.points >= SSCrossHairController::kNoLaunchFrom, i == 3 || i == 4) << i;
    EXPECT_EQ(clay.isBonous, i == 3 || i == 4) << i;
  }
}

TEST_F(SkeetTest, TheDoubleTapFreezesTheCrosshairEndPostsOnceAndNoClayFollows) {
  Start(GameType::Endurance);
  SkeetPlayer player;
  Play(&player, 5);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_TRUE(Cross().isPauseGame);
  EXPECT_TRUE(Launcher().skeetList.empty());
  // Taken after the tap and compared exactly later, so even a slight movement of the crosshair
  // fails.
  const Vec3 at = Cross().GetTransform().Position();
  const int launched = Launcher().Launched();
  // The player goes on tilting for 35 s, long enough for several launches at one every 3 s if the
  // launcher were still running.
  Play(&player, 35);
  EXPECT_EQ(Cross().GetTransform().Position(), at);
  EXPECT_EQ(Launcher().Launched(), launched);
  EXPECT_EQ(services->sent.size(), 1u);
}

}  // namespace
}  // namespace corvane
