/*
 * Plays two chase games on a simulated engine, one frame at a time, and checks score, clock, speed
 * and camera against exact numbers. A test starts a game, feeds board moves through Step, either
 * by hand or from a scripted player, and reads the live components back through the fixture's
 * accessors. Sixty frames make a second, so limits in seconds become frame counts. Runs repeat
 * exactly because Run seeds the engine's random source before it starts the game. ProTest covers
 * the form with the twist stop and the leg lift prompt, SquatTest the one with knock-downs and
 * tunnels.
 */
#include "games/runners/corechasepro/core_chase_pro.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvane {
namespace {

struct ProFixture : testing::GameFixture {
  explicit ProFixture(int id) : GameFixture(RegisterCoreChaseProGames, id) {}
  // Looked up anew on each call, so it stays right after a restart within one test. The result is
  // dereferenced unchecked: call it, and the accessors below, only once a game has started.
  ColorChaseProPlayerController& Ball() { return *engine.FindComponent<ColorChaseProPlayerController>(); }
  TrackFollower& Runner() { return *Ball()._laneRunner; }
  CoreChaseProHudController& Hud() { return *engine.FindComponent<CoreChaseProHudController>(); }
  ColorChaseProInstructionController& Prompt() {
    return *engine.FindComponent<ColorChaseProInstructionController>();
  }
  CoreChaseCamera& Camera() { return *engine.FindComponent<CoreChaseCamera>(); }
  // Reads the score as the player sees it. std::stoi throws if the text does not begin with a
  // number, which fails the test.
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  // Frame of the squat under way, 0 to 72, or -1 when there is none.
  int squatFrame = -1;
  /// One frame with the board held as `move`; a squat pushes the reading as a body does over 1.2 s.
  void Step(BoardMove move) {
    // A squat asked for while one is under way is dropped. Requests every 30 frames therefore
    // start squats at frames 0, 90, 180 and so on, since each takes 73 frames.
    if (move.squat && squatFrame < 0) squatFrame = 0;
    ApplyBoardMove(move, engine.Input());
    if (squatFrame >= 0) {
      // Added after ApplyBoardMove, on top of the held reading. From a level z of -1, frame 18
      // gives -0.55 and frame 54 gives -1.45, so the reading sweeps through the range that
      // IsSquatPulse accepts on the way up and again on the way back.
      engine.Input().acceleration.z += 0.45f * std::sin(static_cast<float>(squatFrame) / 72 * 2 * math::kPi);
      if (++squatFrame > 72) squatFrame = -1;
    }
    engine.Frame();
  }
  void Play(ScriptedPlayer& player, double seconds, const std::function<void()>& each = {}) {
    // Rounded rather than cut, so that a product such as 0.2 * 60 cannot lose a frame to floating
    // point.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      Step(player.Play(engine));
      if (each) each();
    }
  }
  /// Plays until `done` holds, or fails after `seconds`.
  void PlayUntil(ScriptedPlayer& player, const std::function<bool()>& done, double seconds = 40) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) Step(player.Play(engine));
    // Asks once more after the last step, so a condition with side effects must bear an extra
    // call. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(done());
  }
  /// A count-down run of `seconds` from seed 34, played by `player` or with the board left still.
  int Run(ScriptedPlayer* player, int seconds, const std::function<void()>& each = {}) {
    // Emptied so that a second run in the same test counts only its own end of run.
    services->scenes.clear();
    engine.GetRandom().Seed(34);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::CountDown, seconds);
    // Six seconds of slack leave room for the squat form's four seconds of standing before its
    // clock starts. The loop ends early at the first scene change, which is how a run reports its
    // end.
    for (int i = 0; i < (seconds + 6) * 60 && services->scenes.empty(); ++i) {
      Step(player ? player->Play(engine) : BoardMove{{0.001f, 0}, 0});
      if (each) each();
    }
    EXPECT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
    // -1 cannot be mistaken for a score when the run never ended.
    return services->scenes.empty() ? -1 : EndScore();
  }
};

struct ProTest : ProFixture {
  ProTest() : ProFixture(36) {}
};
struct SquatTest : ProFixture {
  SquatTest() : ProFixture(39) {}
};
// gtest leaves TestBody abstract, so an empty one is needed to create a second fixture, with an
// engine of its own, inside a test. gtest does not call SetUp on such an object.
struct FreshPro : ProTest {
  void TestBody() override {}
};
struct FreshSquat : SquatTest {
  void TestBody() override {}
};

// ---- Core chase pro ---------------------------------------------------------------------------------------

TEST_F(ProTest, TheScriptedPlayerSmashesBricksTwistsFreeOfAConeAndRidesOutTheLegLiftPrompt) {
  CoreChaseProPlayer player;
  bool wasStopped = false, wellDone = false;
  int stopScore = 0, recoveries = 0, twistedFree = 0;
  double stoppedAt = 0;
  // The callback runs after each frame and compares the stop with that of the frame before. The
  // score is noted on the first stopped frame, so the exact 30 also shows that nothing else pays
  // during a stop.
  const int played = Run(&player, 45, [&] {
    ColorChaseProPlayerController& ball = Ball();
    if (ball.IsTwistVisible() && !wasStopped) {
      stopScore = HudScore();
      stoppedAt = engine.Time();
    }
    if (!ball.IsTwistVisible() && wasStopped) {
      ++recoveries;
      EXPECT_EQ(HudScore(), stopScore + 30) << "a recovery pays 30";
      // An unanswered stop lasts about three seconds, so an end before 2.5 s can only come from
      // twisting.
      if (engine.Time() - stoppedAt < 2.5) ++twistedFree;
    }
    wasStopped = ball.IsTwistVisible();
    wellDone = wellDone || (Prompt().IsShown() && Prompt().insText->Value() == "WELL DONE!");
  });
  ColorChaseProPlayerController& ball = Ball();
  EXPECT_GE(ball.Smashed(), 5);
  EXPECT_GE(ball.Bricks(), 1);
  EXPECT_GE(ball.Coins(), 1);
  EXPECT_GE(ball.Gates(), 2);
  EXPECT_GE(ball.Cones(), 1) << "the stop on purpose";
  EXPECT_GE(twistedFree, 1) << "twisted 26 degrees each way well before the wait runs out";
  EXPECT_TRUE(wellDone);
  EXPECT_GE(Hud().Count, 2) << "the prompt at 20 s paid";
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  // Kept last because this Run starts the game again on the same engine, after which HudScore and
  // the ball belong to the still run.
  EXPECT_GT(played, Run(nullptr, 45));
}

TEST_F(ProTest, ForwardTiltSpeedsTheBallUpToAboutTwentySevenAndAHalf) {
  struct Case {
    float forward;  // g
    float speed;
  };
  // The middle case works out as 21 + 9 * 29 / 39, about 27.69. Tilting back expects the same 21
  // as a level board, so it must not brake.
  for (const Case& c : {Case{0, 21}, Case{0.3f, 20 + 1 + 9 * 29.0f / 39}, Case{-0.3f, 21}}) {
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    Hold({{0, c.forward}, 0}, 2.0);
    EXPECT_NEAR(Runner().followSpeed, c.speed, 0.01f) << c.forward;
  }
}

TEST_F(ProTest, AStopNeedsTwentyFiveDegreesEachWayOrThreeSecondsAndPaysThirtyEitherWay) {
  struct Case {
    float degrees;  // held to the left, then to the right, a second each
    double resumedBy, resumedAfter;
  };
  // At 25.1 degrees the left side is done in the first second and the right can only follow in the
  // next, hence between 1 and 2 s. At 24 neither side counts and the stop runs its three seconds,
  // as with no twist at all.
  const Case cases[] = {{25.1f, 2.0, 1.0}, {24, 3.2, 2.9}, {0, 3.2, 2.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Start(GameType::Endurance);
    CoreChaseProPlayer player;
    // At 0 the player makes its stop on purpose early; the value 1000 in other tests keeps it from
    // doing so.
    player.wrongAfter = 0;
    player.sparePrompt = false;
    PlayUntil(player, [&] { return Ball().IsTwistVisible(); });
    const double stoppedAt = engine.Time();
    const int score = HudScore();
    double resumed = -1;
    // Four sides of 60 frames give 4 s, more than the longest wait allowed. Once play resumes the
    // inner loop takes no more steps, so the score is read on that very frame.
    for (float twist : {c.degrees, -c.degrees, c.degrees, -c.degrees})
      for (int i = 0; i < 60 && resumed < 0; ++i) {
        Step({{0, 0}, twist});
        if (Ball().IsPlaying()) resumed = engine.Time() - stoppedAt;
      }
    ASSERT_GE(resumed, 0);
    EXPECT_LE(resumed, c.resumedBy);
    EXPECT_GE(resumed, c.resumedAfter);
    EXPECT_EQ(HudScore(), score + 30);
  }
}

TEST_F(ProTest, TheLegLiftPromptRunsElevenSecondsPaysAHundredAndAStopEndsItAtOnce) {
  engine.GetRandom().Seed(7);  // a track on which the player makes no stop of its own in the first 40 s
  Start(GameType::Endurance);
  CoreChaseProPlayer player;
  player.wrongAfter = 1000;  // no stop on purpose
  PlayUntil(
      player, [&] { return Prompt().IsShown(); }, 25);
  EXPECT_EQ(Hud().GetElapsedTime(), 20);
  EXPECT_EQ(Prompt().insText->Value(), "ALTERNATING LEG LIFTS");
  const int before = HudScore() - Ball().Score();  // what the ball did not earn stays out of the sum
  EXPECT_EQ(before, 0);
  // From 20 s this leads to 30.5 s, inside the closing message and half a second before the prompt
  // goes at 31 s.
  Play(player, 10.5);
  EXPECT_EQ(Prompt().insText->Value(), "WELL DONE!");
  EXPECT_FALSE(Prompt().ProgressBar->Visible());
  const int ball = Ball().Score();
  PlayUntil(
      player, [&] { return !Prompt().IsShown(); }, 2);
  EXPECT_EQ(Hud().GetElapsedTime(), 31);
  // At least, not exactly: the ball may earn more between the reading and the close.
  EXPECT_GE(HudScore(), ball + 100);
  PlayUntil(
      player, [&] { return Prompt().IsShown(); }, 12);
  EXPECT_EQ(Hud().GetElapsedTime(), 40) << "20 s after the last began";

  // A stop while it counts down ends it at once and pays its hundred.
  player.wrongAfter = 0;
  player.sparePrompt = false;
  int atStop = -1;
  PlayUntil(player, [&] {
    if (Ball().IsTwistVisible() && atStop < 0) atStop = Ball().Score();
    return Ball().IsTwistVisible();
  });
  EXPECT_FALSE(Prompt().IsShown());
  // Two prompts have been counted, the one that ran its course and the one cut short.
  EXPECT_EQ(Hud().Count, 3);
}

TEST_F(ProTest, TheRestartMenuEndsThePromptWithoutPointsAndEndHandsOnTheRunsScore) {
  Start(GameType::Endurance);
  CoreChaseProPlayer player;
  player.wrongAfter = 1000;
  PlayUntil(
      player, [&] { return Prompt().IsShown(); }, 25);
  // Three of the prompt's eleven seconds are used, so it is still open when the menu comes up.
  Play(player, 3);
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  EXPECT_FALSE(Prompt().IsShown()) << "the prompt closes with the menu";
  const int shown = HudScore();
  const float clock = Hud().GetElapsedTime();
  const double where = Runner().Distance();
  // Longer than the eight seconds the prompt had left: one that merely ran on unseen would pay
  // within this time.
  Play(player, 15);
  EXPECT_EQ(HudScore(), shown) << "nothing pays behind the menu";
  EXPECT_EQ(Hud().GetElapsedTime(), clock);
  EXPECT_EQ(Runner().Distance(), where);
  EXPECT_FALSE(Prompt().IsShown());
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_EQ(EndScore(), shown);
}

TEST_F(ProTest, TheNeedleLeansThreeDegreesPerDegreeOfTwistAndMarksItsSide) {
  Start(GameType::Endurance);
  auto& meter = *engine.FindComponent<MeterTwistIndicator>(true);
  struct Case {
    float twist;
    float angle;
    bool left, right;
  };
  // The angle is -3 times the twist, wrapped to 0 to 360: 25 gives -75, which reads 285. The third
  // case follows one that marked the right side, so showing the meter again must clear the marks.
  const Case cases[] = {
      {-25, 75, true, false}, {25, 285, false, true}, {-10, 30, true, false}, {30, 270, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twist);
    meter.ShowIndicator();
    // Showing puts the needle at 90, so it gets a second and a half to settle at the new lean.
    for (int i = 0; i < 90; ++i) {
      meter.LeftIndicatorProgress(c.twist);
      engine.Frame();
    }
    EXPECT_NEAR(meter.NeedleAngle(), c.angle, 0.5f);
    EXPECT_EQ(meter.LeftComplete(), c.left);
    EXPECT_EQ(meter.RightComplete(), c.right);
  }
  // Leaning a quarter turn right pays its handler 10 a second later; unanswered, it closes after 6 s.
  int paid = -1;
  meter.ShowIndicator([&](int score) { paid = score; });
  EXPECT_NEAR(meter.NeedleAngle(), 90, 0.01f);
  // A twist of 31 asks for 93 degrees, just past the quarter turn. The 2.5 s cover the swing and
  // the second's hold but end before the 6 s close, which would pay 0.
  for (int i = 0; i < 150; ++i) {
    meter.LeftIndicatorProgress(31);
    engine.Frame();
  }
  EXPECT_EQ(paid, 10);
  meter.HideIndicator();
  // Back to -1, so that the 0 expected below proves the handler was called.
  paid = -1;
  meter.ShowIndicator([&](int score) { paid = score; });
  engine.RunSeconds(6.1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(meter.Indicator.Get()->ActiveSelf());
}

TEST_F(ProTest, OneSeedAndOneScriptGiveOneScore) {
  CoreChaseProPlayer first, second;
  FreshPro other;
  const int score = Run(&first, 40);
  EXPECT_GT(score, 0);
  EXPECT_EQ(other.Run(&second, 40), score);
}

// ---- The squat form ---------------------------------------------------------------------------------------

TEST(SquatPulse, IsAShortReadingNotTippedFarRight) {
  struct Case {
    Vec3 reading;
    bool pulse;
  };
  // With x below 0.4, the squared length decides: 0.5 is just too short, 0.64 passes and 0.81 is
  // too long. The pair at 0.4 and 0.39 differs little in length (0.65 and 0.642) and pins down the
  // sideways limit.
  const Case cases[] = {
      {{0, 0, -0.8f}, true},     {{-0.5f, -0.5f, 0}, false},  // exactly 0.5
      {{0, 0, -0.9f}, false},    {{0, 0, -1}, false},        {{0.4f, 0, -0.7f}, false},
      {{0.39f, 0, -0.7f}, true}, {{-0.6f, 0, -0.45f}, true},  // the test is signed: far left still counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSquatPulse(c.reading), c.pulse) << c.reading.x << " " << c.reading.z;
}

TEST_F(SquatTest, TheSkaterStandsFourSecondsWithTheClockStillThenRides) {
  Start(GameType::CountDown, 60);
  const Vec3 start = Ball().GetTransform().Position();
  Hold({{0.001f, 0}, 0}, 3.9);
  EXPECT_EQ(Ball().GetTransform().Position(), start);
  EXPECT_EQ(Hud().GetElapsedTime(), 0);
  EXPECT_FALSE(Ball().IsPlaying());
  Hold({{0.001f, 0}, 0}, 2.2);
  EXPECT_TRUE(Ball().IsPlaying());
  EXPECT_GT(Hud().GetElapsedTime(), 0);
  EXPECT_NEAR(Runner().followSpeed, 25, 1e-4f);
  EXPECT_GE(HudScore(), 10) << "distance pays from the first move";
}

TEST_F(SquatTest, ARestartMenuInTheFirstFourSecondsKeepsTheRunFromStarting) {
  Start(GameType::CountDown, 30);
  Hold({{0.001f, 0}, 0}, 1.5);
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  const std::size_t posted = services->sent.size();
  const Vec3 at = Ball().GetTransform().Position();
  // Outlasts both the four seconds of standing and the 30 s run, so a late start or a hidden end
  // of the run would show.
  Hold({{0.001f, 0}, 0}, 40);
  EXPECT_FALSE(Ball().IsPlaying());
  EXPECT_EQ(Ball().GetTransform().Position(), at);
  EXPECT_EQ(Hud().GetElapsedTime(), 0) << "the clock never starts";
  EXPECT_TRUE(services->scenes.empty()) << "nor ends the run behind the menu";
  EXPECT_EQ(services->sent.size(), posted);
}

TEST_F(SquatTest, AKnockedDownSkaterGetsUpWithFourPulsesASecondApart) {
  Start(GameType::Endurance);
  CoreChaseProPlayer player;
  player.wrongAfter = 0;
  PlayUntil(player, [&] { return Ball().KnockedDown(); });
  EXPECT_EQ(Hud().squatInstructionText->Value(), "SQUAT PULSE TO RECOVER 4");
  EXPECT_EQ(engine.FindComponent<Animator>()->CurrentState(), "Fall");
  const int score = HudScore();
  const double downAt = engine.Time();
  // Squats half a second apart: only one pulse a second counts.
  for (int i = 0; i < 60 * 8 && Ball().KnockedDown(); ++i) Step({{0, 0}, 0, i % 30 == 0});
  ASSERT_FALSE(Ball().KnockedDown());
  EXPECT_EQ(HudScore(), score + 80);
  // Four pulses have three gaps between them.
  EXPECT_GE(engine.Time() - downAt, 3.0) << "four pulses at least a second apart";
  EXPECT_EQ(Ball().GetUps(), 1);
  EXPECT_FALSE(Hud().squatInstructionObj->Visible());
  // The animator gets one more frame to leave its state after the skater is up.
  engine.Frame();
  EXPECT_NE(engine.FindComponent<Animator>()->CurrentState(), "Fall");
}

TEST_F(SquatTest, TunnelPulsesRaiseTheSpeedWhichHoldsSixtyFramesAndFallsToEight) {
  Start(GameType::Endurance);
  CoreChaseProPlayer player;
  player.wrongAfter = 1000;
  // The player must bring no pulses of its own, or the speed would not start from 8.
  player.tunnelSquats = false;
  PlayUntil(
      player, [&] { return Ball().isTunnelMove; }, 60);
  ASSERT_EQ(Ball().Tunnels(), 1);
  Hold({{0, 0}, 0}, 1.2);
  EXPECT_EQ(Runner().followSpeed, 8) << "the first tunnel without a pulse: 1, then 8";
  // Writes the reading itself and runs one frame without Step, whose squat would spread over 73
  // frames. This way the frames since the last pulse can be counted exactly.
  auto pulse = [&] {
    ApplyBoardMove({}, engine.Input());
    engine.Input().acceleration = {0, 0, -0.8f};
    engine.Frame();
  };
  std::vector<float> speeds;
  for (int i = 0; i < 3; ++i) {
    pulse();
    speeds.push_back(Runner().followSpeed);
    Hold({{0, 0}, 0}, 0.2);
  }
  // Each pulse adds 8, and the third stops at 25 instead of 32. They come 13 frames apart, so the
  // one-a-second rule for getting up does not hold in a tunnel.
  EXPECT_EQ(speeds, (std::vector<float>{16, 24, 25}));
  // The last pulse's frame counted one: it holds to the 59th frame, then drops a unit a frame.
  for (int frame = 2; frame < 60 - 12; ++frame) Step({{0, 0}, 0});
  EXPECT_EQ(Runner().followSpeed, 25);
  Step({{0, 0}, 0});
  EXPECT_EQ(Runner().followSpeed, 24);
  // Thirty frames at a unit each would take 24 below zero; the fall stops at 8 after 16 of them.
  Hold({{0, 0}, 0}, 0.5);
  EXPECT_EQ(Runner().followSpeed, 8);
}

/// Whether the segment from `from` to `to` passes through the box.
bool Crosses(Vec3 from, Vec3 to, const Bounds& box) {
  // The part of the segment inside the box, as fractions of its length. Each axis narrows it, and
  // an empty range at the end means a miss. From z 0 to 10 with the box at 4 to 6, this axis
  // leaves 0.4 to 0.6.
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = to[axis] - from[axis];
    // Along an axis the segment hardly moves on, dividing by d would blow up. It either lies
    // outside the box there, a sure miss, or sets no limit.
    if (std::fabs(d) < 1e-6f) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
      continue;
    }
    float a = (box.min[axis] - from[axis]) / d, b = (box.max[axis] - from[axis]) / d;
    // Moving towards lower values meets the far face first.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
  }
  // Equality counts, so touching an edge is a hit.
  return enter <= leave;
}

TEST_F(SquatTest, TheGateSignNeverStandsBetweenTheCameraAndTheSkater) {
  Start(GameType::Endurance);
  CoreChaseProPlayer player;
  player.wrongAfter = 1000;
  int signs = 0, hidden = 0;
  for (int i = 0; i < 60 * 60 && !Ball().isTunnelMove; ++i) {
    Step(player.Play(engine));
    const Object* eye = engine.ActiveScene().FindWithTag(corvane::Camera::kMainTag);
    ASSERT_NE(eye, nullptr);
    // One unit above the skater's position, so the line of sight ends on the body and not at its
    // base.
    const Vec3 skater = Ball().GetTransform().Position() + Vec3{0, 1, 0};
    const auto found = engine.ActiveScene().FindAllWithTag(chase_tags::kTunnelSign);
    signs = std::max(signs, static_cast<int>(found.size()));
    for (const Object* sign : found) {
      const Object* board = sign->FindChild("Board");
      ASSERT_NE(board, nullptr);
      // The board's box, as wide across the track as along it wherever the track turns.
      const Vec3 at = board->GetTransform().Position(), size = board->GetTransform().LossyScale();
      const Vec3 half{size.x / 2, size.y / 2, size.x / 2};
      if (Crosses(eye->GetTransform().Position(), skater, Bounds{at - half, at + half})) ++hidden;
    }
  }
  ASSERT_TRUE(Ball().isTunnelMove);
  // Without a sign in the scene the count of hidden frames would be 0 for no reason.
  EXPECT_GE(signs, 1);
  EXPECT_EQ(hidden, 0) << "frames in which the board hides the skater";
}

TEST_F(SquatTest, PulsesCarryTheSkaterThroughATunnelSoonerAndTheCameraDipsInIt) {
  double through[2] = {0, 0};
  for (bool squats : {false, true}) {
    Start(GameType::Endurance);
    CoreChaseProPlayer player;
    player.wrongAfter = 1000;
    player.tunnelSquats = squats;
    PlayUntil(
        player, [&] { return Ball().isTunnelMove; }, 60);
    const double in = engine.Time();
    float lowest = Camera().cameraHeight;
    for (int i = 0; i < 60 * 30 && Ball().isTunnelMove; ++i) {
      Step(player.Play(engine));
      lowest = std::min(lowest, Camera().cameraHeight);
    }
    ASSERT_FALSE(Ball().isTunnelMove);
    // The flag serves as index: 0 holds the ride without pulses, 1 the one with them.
    through[squats] = engine.Time() - in;
    EXPECT_NEAR(lowest, 1.6f, 0.06f) << "the camera dips into the tube";
    Play(player, 3);
    EXPECT_NEAR(Camera().cameraHeight, Camera().startHeight, 0.06f) << "and rises back after it";
  }
  // Pulses must save more than three seconds.
  EXPECT_LT(through[1] + 3, through[0]);
}

TEST_F(SquatTest, TheScriptedSkaterOutscoresAStillOneAndOneSeedGivesOneScore) {
  CoreChaseProPlayer first, second;
  int getUps = 0;
  // The squat run stands four seconds first, which Run's slack allows for.
  const int played = Run(&first, 45, [&] { getUps = Ball().GetUps(); });
  EXPECT_GE(getUps, 1);
  EXPECT_EQ(played, HudScore());
  FreshSquat other;
  EXPECT_EQ(other.Run(&second, 45), played);
  // Last again, since it replaces the run whose score was compared above.
  EXPECT_GT(played, Run(nullptr, 45));
}

}  // namespace
}  // namespace corvane
