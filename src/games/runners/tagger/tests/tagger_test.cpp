/*
 * Drives a run of the tagger game frame by frame with simulated board input and checks scoring,
 * timers, kicks, level ends and the view. Begin seeds the engine, levels the board, starts a mode
 * and waits until the runner plays; from there a test lets a DeverePlayer steer through Play, or
 * acts straight on components found in the running scene. Results are read back from those
 * components, from the HUD and from the scene loads and posts that the fixture's services record.
 * Those records carry over when one test starts a second run, so a test that counts them again has
 * to clear them first.
 */
#include "games/runners/tagger/tagger.h"
#include "core/corvane_helper.h"
#include "engine/render/bounds.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace corvane {
namespace {

constexpr const char* kBundle = devere::kBundle;

// The accessors look their component up on each call, so they follow the scene after another
// Begin; a reference kept from an earlier run does not.
struct DevereTest : testing::GameFixture {
  DevereTest() : GameFixture(RegisterDevereGame, 37) {}
  DeverePlayerController& Runner() { return *engine.FindComponent<DeverePlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Parses the text on display rather than the stored score, so a HUD that lags behind the game
  // shows up. std::stoi throws if the text does not start with a number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  float Clock() { return Run().MiniGameHudController->GetElapsedTime(); }

  /// Starts a run and waits for the level object and the runner's start.
  void Begin(GameType mode, int seconds = 0) {
    // The seed has to be set before Start, so that what the run draws while it builds is
    // repeatable too. The empty move clears whatever input an earlier run left behind.
    engine.GetRandom().Seed(2);
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds);
    Play(nullptr, 3.2);
    // A fatal assertion in a helper leaves just the helper: the calling test carries on after a
    // failed Begin.
    ASSERT_TRUE(Runner().IsPlaying());
  }
  /// Plays until `done` holds or `seconds` pass; false when it never held.
  bool PlayUntil(ScriptedPlayer* player, double seconds, const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds costs no play time. The
    // check after the loop covers the last frame: 2 seconds make 120 frames and 121 checks.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Play(player, 1.0 / 60);
    }
    return done();
  }
  /// A thing of the track made on its own, for the runner to meet.
  Object& Thing(const char* name) { return *engine.Instantiate(kBundle, name); }
};

TEST_F(DevereTest, TheScriptedPlayerTagsIsCaughtShedsTheChasersKicksTwiceAndOutscoresAStillBoard) {
  Begin(GameType::CountDown, 100);
  DeverePlayer player;
  DeverePlayerController& runner = Runner();
  // The clock stands during each kick, so the run lasts longer than its 100 s.
  int formed = 0, caughtFree = 0, kickClockStill = 0, secondZoneRows = 0;
  // -1 marks "not yet" here and in kickClock, since 0 could be a real time. caughtFree has three
  // states: 0 undecided, 1 free in time, -1 too late.
  double caughtAt = -1;
  float kickClock = -1;
  bool slotsHeld = true;
  std::vector<int> bonusPaid;
  int scoreBeforeEnd = 0, baseBeforeEnd = 0;
  auto* game = engine.FindComponent<DevereGameController>();
  // The limit of 140 s leaves 40 s for the kicks, during which the 100 s clock stands. The loop
  // normally ends sooner, on the first recorded scene load.
  for (int i = 0; i < 140 * 60 && services->scenes.empty(); ++i) {
    // Both values are taken before the frame because the level's end pays the bonus and sets
    // _score back to 0 in one go; afterwards the base of the bonus would be gone.
    const int before = Run().GetGameScore();
    const int base = game->_score;
    const bool wasKicking = runner._isKickAnimationPlaying;
    Play(&player, 1.0 / 60);
    // The chasers form up behind, each in its slot.
    int following = 0;
    // The index in the follow list is also the slot number, so k must count skipped entries too.
    // An entry may have lost its character, hence the null check.
    for (std::size_t k = 0; k < runner._npcFollowList.size(); ++k) {
      const DevereNPCController* npc = runner._npcFollowList[k].Get();
      if (!npc || npc->CurrentState != DevereNPCController::NpcState::Follow || !runner.IsPlaying()) continue;
      ++following;
      const Vec2 slot = DevereNPCController::Slot(static_cast<int>(k));
      const float behind = runner.GetTransform().Position().z - npc->GetTransform().Position().z;
      // A chaser may trail its slot by up to 6 units: with a slot 3 behind the runner, 9 is
      // accepted and 9.1 is not.
      if (behind > slot.y + 6) slotsHeld = false;
    }
    formed = std::max(formed, following);
    if (std::getenv("TRACE") && i % 60 == 0)
      std::printf(
          "t=%d z=%.1f tags=%d list=%zu form=%d catches=%d hazards=%d boosts=%d shed=%d kicks=%d score=%d\n",
          i / 60, runner.GetTransform().Position().z, runner.Tags(), runner._npcFollowList.size(), following,
          runner.Catches(), runner.Hazards(), runner.Boosts(), runner.Shed(), runner.Kicks(),
          Run().GetGameScore());
    // Just the first catch is timed. The first frame of play after it decides caughtFree, and the
    // nonzero result keeps later frames from changing it.
    if (runner.Catches() > 0 && caughtAt < 0) caughtAt = engine.Time();
    if (caughtAt >= 0 && !caughtFree && runner.IsPlaying())
      caughtFree = engine.Time() - caughtAt < 4.5 ? 1 : -1;
    // The clock stands through the kick.
    if (runner._isKickAnimationPlaying && runner.Kicks() > 0) {
      // The clock is noted on the first frame of a kick and compared exactly from then on. That
      // first frame matches itself, so each kick adds at least one; the threshold of 60 below asks
      // for about a second in all.
      if (kickClock < 0) kickClock = Clock();
      if (Clock() == kickClock) ++kickClockStill;
    } else {
      kickClock = -1;
    }
    // The second end zone shows its markers by the time the runner reaches its kick line.
    if (!wasKicking && runner._isKickAnimationPlaying && runner.BonusHistory().size() == 1)
      for (auto* row : engine.ActiveScene().FindComponents<DevereTrackDistanceMarker>())
        if (row->Shown()) ++secondZoneRows;
    // A longer history means this frame ended a level. With a best marker of 2.6 and 30 level
    // points, m is 3 and the score must rise by 90. The comparison is exact, so nothing else may
    // pay in the same frame.
    if (runner.BonusHistory().size() > bonusPaid.size()) {
      const int m = static_cast<int>(std::nearbyint(runner.BonusHistory().back()));
      bonusPaid.push_back(Run().GetGameScore() - before);
      EXPECT_EQ(bonusPaid.back(), m * base) << "the bonus is the best marker times the level's points";
    }
    scoreBeforeEnd = Run().GetGameScore();
    baseBeforeEnd = base;
  }
  (void)baseBeforeEnd;
  ASSERT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
  // any_cast throws if the payload is of another type, which fails the test as well.
  const int played = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  EXPECT_EQ(played, scoreBeforeEnd);
  EXPECT_GE(runner.Tags(), 3);
  EXPECT_GE(formed, 3) << "three tagged characters run in formation behind";
  EXPECT_TRUE(slotsHeld);
  EXPECT_EQ(caughtFree, 1) << "caught, and twisted free";
  EXPECT_GE(runner.Shed(), 1) << "a booster sent the chasers away";
  EXPECT_GE(runner.Kicks(), 2);
  EXPECT_GT(kickClockStill, 60) << "the clock stood during the kick";
  ASSERT_GE(bonusPaid.size(), 2u);
  EXPECT_GT(bonusPaid[0], 0);
  EXPECT_EQ(secondZoneRows, 3) << "the second level's end zone shows its three rows";

  // A board left still scores less.
  services->scenes.clear();
  // Same seed and mode as the played run, so the difference in score comes from the play. The 130
  // s of still board outlast the 100 s clock.
  Begin(GameType::CountDown, 100);
  Play(nullptr, 130);
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_LT(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, played);
}

/// A second app of its own, with the same seed.
struct FreshDevere : DevereTest {
  // testing::Test leaves TestBody pure virtual; the empty override lets a test create this struct
  // as a local. gtest does not call SetUp or TearDown on such an object, so construction alone
  // must make it usable.
  void TestBody() override {}
};

/// The kick force and the best marker of the first level end.
std::pair<float, float> FirstKick(DevereTest& t, bool twist) {
  t.Begin(GameType::Endurance);
  DeverePlayer player;
  player.kickTwist = twist;
  // The wait is for the bonus rather than the kick, because the best marker is final once the
  // level has ended.
  EXPECT_TRUE(t.PlayUntil(&player, 90, [&] { return !t.Runner().BonusHistory().empty(); }));
  return {t.Runner().LastKickForce(), t.Runner().BonusHistory().front()};
}

TEST_F(DevereTest, AFastTwistThrowsTheDummyToAHigherRowThanNoTwistAndTheSameSeedGivesTheSameRun) {
  // The two kicks run one after the other in the same app, and both start from the seed set in
  // Begin, so the twist is what differs between them.
  const auto [fast, far] = FirstKick(*this, true);
  const auto [none, near] = FirstKick(*this, false);
  EXPECT_GT(fast, 1.2f) << "both sides done well inside the two seconds";
  EXPECT_EQ(none, 0) << "no twist: the full two seconds, f = 0";
  EXPECT_GE(far, 4.2f) << "a fast twist reaches the third row";
  EXPECT_GE(near, 1.0f);
  // The rows start at 1, 2.6 and 4.2 and step by 0.2, so the eight markers of the first row end at
  // 2.4. Below 2.6 therefore means the first row, and 4.2 or more the third.
  EXPECT_LT(near, 2.6f) << "no twist lands in the first row";
  FreshDevere other;
  const auto again = FirstKick(other, true);
  // Exact equality of floats is meant: the same steps must give the same bits, and a tolerance
  // would hide a run that drifts.
  EXPECT_EQ(again.first, fast);
  EXPECT_EQ(again.second, far) << "the same seed and play give the same throw";
  // The score is compared between two fresh apps, since this test's own app has played a second,
  // different run by now.
  EXPECT_EQ(other.Run().GetGameScore(), [&] {
    FreshDevere third;
    FirstKick(third, true);
    return third.Run().GetGameScore();
  }()) << "and the same score";
}

TEST_F(DevereTest, OnceTheMenuOpensDuringTheKickNeitherTheClockNorTheRunnerResumesAndNoBonusIsPaid) {
  Begin(GameType::Endurance);
  DeverePlayer player;
  // The tap has to come after the kick has begun but before the level ends, so the wait stops on
  // the first frame that counts a kick.
  ASSERT_TRUE(PlayUntil(&player, 80, [&] { return Runner().Kicks() > 0; }));
  Play(nullptr, 0.3);  // the dummy in flight
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u) << "the menu posts the run once";
  const int score = Run().GetGameScore();
  const float clock = Clock();
  const double where = Runner().runner->Distance();
  // 15 s give the dummy time to land and the level to end behind the menu, so the checks below see
  // a level end that was reached and paid nothing.
  Play(nullptr, 15);
  EXPECT_FALSE(Runner().BonusHistory().empty()) << "the level ended behind the menu";
  EXPECT_EQ(Run().GetGameScore(), score) << "no bonus";
  EXPECT_EQ(Clock(), clock) << "the clock stays stopped";
  EXPECT_FALSE(Runner().IsPlaying());
  EXPECT_EQ(Runner().runner->Distance(), where);
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_NE(menu, nullptr);
  menu->EndGameClicked();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, score);
  // Still one: leaving through the menu hands on the score but does not post it a second time.
  EXPECT_EQ(services->sent.size(), 1u);
}

TEST_F(DevereTest, ABoostClearedByAHazardTakesItsTimerWithItSoTheNextBoostRunsItsFullTime) {
  Begin(GameType::Endurance);
  // An empty promenade, so that only the things below meet the runner.
  for (auto& level : engine.FindComponent<DevereLevelController>()->LevelDataArray) level = {};
  for (auto* thing : engine.ActiveScene().FindComponents<DevereTrackObject>(true))
    if (thing->GetObjectType() != DeverePathObjectType::NormalNpc) thing->GetObject().Destroy();
  DeverePlayerController& runner = Runner();
  // The timeline in play time: boost at 0, vent at 3, resumed by 4.3, short boost at 8.3. At 11.3
  // the first boost's 10 s are over but the second must still run, and at 13.5 its 5 s are over as
  // well.
  runner.Touch(Thing("DevereLongBooster"));  // 10 s
  ASSERT_TRUE(runner._isPlayerBoosted);
  EXPECT_EQ(runner.GetCurrentPlayerSpeed(), 12);
  Play(nullptr, 3);
  const int score = Run().GetGameScore();
  runner.Touch(Thing("DevereVent"));
  ASSERT_FALSE(runner.IsPlaying());
  // 24 degrees each way is past the 18 that the gauge needs for a side, so the two holds complete
  // both and pay 10 instead of 5.
  Hold({{0, 0}, -24}, 0.5);
  Hold({{0, 0}, 24}, 0.5);
  Play(nullptr, 0.3);
  ASSERT_TRUE(runner.IsPlaying());
  EXPECT_FALSE(runner._isPlayerBoosted) << "the resume ends the boost";
  EXPECT_EQ(Run().GetGameScore(), score + 10) << "both sides of the twist";
  Play(nullptr, 4);                           // 8 s after the first boost
  runner.Touch(Thing("DevereShortBooster"));  // 5 s
  Play(nullptr, 3);                           // past the first boost's 10 s
  EXPECT_TRUE(runner._isPlayerBoosted) << "the first boost's timer does not end the second";
  EXPECT_EQ(runner.GetCurrentPlayerSpeed(), 12);
  Play(nullptr, 2.2);
  EXPECT_FALSE(runner._isPlayerBoosted);
  EXPECT_EQ(runner.GetCurrentPlayerSpeed(), 8);
}

TEST_F(DevereTest, AStandingCharacterHasNoLimbInTheWorldUntilItIsKnockedOverAndThenItFallsApart) {
  Begin(GameType::Endurance);
  Object& npc = Thing("DevereNpc0");
  npc.GetTransform().SetPosition({30, 0, 0});  // off the promenade, clear of the runner
  Play(nullptr, 0.5);
  auto* ragdoll = npc.Get<Ragdoll>();
  ASSERT_TRUE(ragdoll);
  const std::vector<Rigidbody*> limbs = ragdoll->Limbs();
  ASSERT_EQ(limbs.size(), 6u);
  // A limb counts when its body is active and its box is enabled too; one without the other is not
  // a limb that things can hit.
  auto inWorld = [&] {
    int n = 0;
    for (Rigidbody* limb : limbs)
      n += limb->IsActiveAndEnabled() && limb->GetObject().Get<BoxCollider>()->Enabled();
    return n;
  };
  EXPECT_EQ(inWorld(), 0) << "standing, the limbs follow the animation";
  // The head is found as the highest limb while the character still stands, so the lookup has to
  // come before the knock.
  Object& head = (*std::max_element(limbs.begin(), limbs.end(), [](Rigidbody* a, Rigidbody* b) {
                   return a->GetTransform().Position().y < b->GetTransform().Position().y;
                 }))->GetObject();
  const float headUp = head.GetTransform().Position().y;
  // Knocks the character over directly, without needing the runner to hit it.
  npc.Get<DevereNPCController>()->TriggerAfterCollisionActions();
  Play(nullptr, 1.5);
  EXPECT_TRUE(npc.Get<DevereNPCController>()->IsDown());
  EXPECT_EQ(inWorld(), 6) << "knocked over, every limb is a body with its box";
  for (Rigidbody* limb : limbs) EXPECT_FALSE(limb->IsKinematic());
  EXPECT_LT(head.GetTransform().Position().y, headUp - 0.5f) << "the head fell";
}

TEST_F(DevereTest, PlacementCountsStayWithinTheMarkers) {
  Random random(5);
  struct Case {
    int count, markers, low, high;
  };
  const Case cases[] = {
      {0, 5, 0, 1},                // one fewer is not below 0
      {5, 5, 4, 5},                // one more is not above the list
      {7, 5, 5, 5},                // two above: both branches capped
      {9, 3, 3, 3}, {2, 0, 0, 0},  // no markers at all
  };
  for (const Case& c : cases) {
    // 99 and -1 lie outside every expected range, so the first draw replaces both.
    int low = 99, high = -1;
    for (int i = 0; i < 200; ++i) {
      // The count varies by one either way and is then held between 0 and the number of markers.
      // For 7 of 5, both 6 and 8 become 5; for 0 of 5, -1 becomes 0 and 1 stays. 200 draws make it
      // all but certain that both ends turn up.
      const int n = DevereTrack::VariedCount(random, c.count, c.markers);
      low = std::min(low, n);
      high = std::max(high, n);
    }
    EXPECT_EQ(low, c.low) << c.count << " of " << c.markers;
    EXPECT_EQ(high, c.high) << c.count << " of " << c.markers;
  }
  // A chance class of 10 places nothing, 1 places on every marker, 5 about a quarter on the first.
  EXPECT_EQ(DevereTrack::ChanceCount(random, 10, 6), 0);
  EXPECT_EQ(DevereTrack::ChanceCount(random, 1, 6), 6);
  int first = 0;
  for (int i = 0; i < 5000; ++i) first += DevereTrack::ChanceCount(random, 5, 6) >= 1;
  // The slack of 0.03 accepts 850 to 1150 hits in 5000 draws. The generator is seeded, so the
  // outcome is the same on each run.
  EXPECT_NEAR(first / 5000.0, 0.2, 0.03);
  // A segment laid in a later level uses that level's counts, and past the last the last level's.
  Begin(GameType::Endurance);
  auto* level = engine.FindComponent<DevereLevelController>();
  level->_currentPlayerLevel = 99;
  EXPECT_EQ(level->GetCurrentLevelValues().NPCcount, level->LevelDataArray.back().NPCcount);
}

TEST_F(DevereTest, TheBonusRoundsTheBestMarkerHalfToEvenAndTheRowsReadTheirMultipliers) {
  Begin(GameType::Endurance);
  DeverePlayerController& runner = Runner();
  struct Case {
    float best;
    int paid;  // for 10 points of the level
  };
  const Case cases[] = {{2.6f, 30}, {1.4f, 10}, {2.5f, 20}, {3.5f, 40}, {0, 0}};
  auto* game = engine.FindComponent<DevereGameController>();
  for (const Case& c : cases) {
    game->_score = 10;
    const int before = Run().GetGameScore();
    // Sets the best marker by hand and ends the level without a kick. Ties go to the even
    // neighbour: 2.5 becomes 2 and pays 20, while 3.5 becomes 4 and pays 40.
    runner._lastHitValue = c.best;
    runner.LevelComplete();
    EXPECT_EQ(Run().GetGameScore() - before, c.paid) << c.best;
    EXPECT_EQ(game->_score, 0) << "the bonus base starts again";
  }
  Play(nullptr, 6);  // the opening run is over: rows may show
  Object& zone = Thing("DevereEndZone");
  auto rows = zone.GetAllInChildren<DevereTrackDistanceMarker>(true);
  ASSERT_EQ(rows.size(), 3u);
  const char* firstLabels[] = {"x 1", "x 2.6", "x 4.2"};
  for (int i = 0; i < 3; ++i) {
    // The labels are read after the row is activated. Row i starts at 1 + 1.6 i and its second
    // marker is 0.2 higher.
    rows[static_cast<std::size_t>(i)]->ActivateMarker();
    const auto& markers = rows[static_cast<std::size_t>(i)]->_textObjectArray;
    ASSERT_EQ(markers.size(), 8u);
    const auto* first = markers.front().Get()->Get<DevereDistanceMarkerObject>();
    EXPECT_EQ(first->_text.Get()->text, firstLabels[i]);
    EXPECT_EQ(markers[1].Get()->Get<DevereDistanceMarkerObject>()->_text.Get()->text, i == 0   ? "x 1.2"
                                                                                      : i == 1 ? "x 2.8"
                                                                                               : "x 4.4");
    EXPECT_FLOAT_EQ(markers.back().Get()->GetTransform().LocalPosition().z, 14);
  }
}

TEST_F(DevereTest, TheGaugeCompletesASideAtEighteenDegreesAndPaysOrTimesTheTwist) {
  Begin(GameType::Endurance);
  auto& gauge = *engine.FindComponent<DevereTwistController>();
  int paid = -1;
  // The callback hides the gauge itself. It captures paid by reference, so the gauge must not call
  // it after the test returns.
  gauge.ShowIndicator([&](int points) {
    paid = points;
    gauge.HideIndicator();
  });
  gauge.LeftIndicatorProgress(-17);
  EXPECT_FALSE(gauge.LeftDone());
  // The needle moves five degrees for each degree of twist: 17 gives 85, and 18 gives the full 90
  // that completes the side.
  EXPECT_FLOAT_EQ(gauge.NeedleAngle(), 85);
  gauge.LeftIndicatorProgress(-18);
  EXPECT_TRUE(gauge.LeftDone());
  EXPECT_FLOAT_EQ(gauge.NeedleAngle(), 90);
  Play(nullptr, 4.1);
  EXPECT_EQ(paid, 5) << "one side in four seconds";
  gauge.ShowIndicator([&](int points) {
    paid = points;
    gauge.HideIndicator();
  });
  gauge.LeftIndicatorProgress(-20);
  gauge.RightIndicatorProgress(20);
  Play(nullptr, 1.0 / 60);
  EXPECT_EQ(paid, 10) << "both sides at once";
  float took = -1;
  // This form reports the seconds taken instead of points. Both sides are done 0.8 s in and
  // noticed one frame later, at about 0.82, which the tolerance of 0.04 covers.
  gauge.ShowIndicatorForTime(
      [&](float t) {
        took = t;
        gauge.HideIndicator();
      },
      2);
  Play(nullptr, 0.8);
  gauge.LeftIndicatorProgress(-20);
  gauge.RightIndicatorProgress(20);
  Play(nullptr, 1.0 / 60);
  EXPECT_NEAR(took, 0.8, 0.04);
}

TEST_F(DevereTest, AfterADoubleTapScorePositionAndClockStayFrozen) {
  Begin(GameType::CountDown, 60);
  DeverePlayer player;
  Play(&player, 12);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  const int score = Run().GetGameScore();
  const float clock = Clock();
  const double where = Runner().runner->Distance();
  // The player keeps steering behind the menu, so the freeze is tested against live input and not
  // merely a still board.
  Play(&player, 15);
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_EQ(Clock(), clock);
  EXPECT_EQ(Runner().runner->Distance(), where);
  EXPECT_EQ(services->sent.size(), 1u);
}

TEST_F(DevereTest, FiveMinutesOfRandomBoardMovesNeverStickAndLeaveNoGrowingPileOfObjects) {
  Begin(GameType::Endurance);
  // The moves have a generator of their own, so drawing them does not shift the numbers the game
  // draws.
  Random moves(3);
  BoardMove move;
  // Objects off the track at their most in a minute, early and late, and segments alive beyond those
  // laid (the piece built ahead and one being taken down may be about).
  int longestStop = 0, stopped = 0, early = 0, late = 0, extraSegments = 0;
  auto census = [&] {
    int off = 0, segments = 0;
    // Climbs the parents of each object until it meets a segment; reaching null means the object
    // hangs on none. As a side effect each census also updates the peak of surplus segments.
    for (const auto& o : engine.ActiveScene().Objects()) {
      segments += o->Get<TrackSegment>() != nullptr;
      const Object* r = o.get();
      while (r && !r->Get<TrackSegment>()) r = r->Parent();
      off += r == nullptr;
    }
    extraSegments = std::max(
        extraSegments, segments - TrackGenerator::GetSharedInstance(engine.ActiveScene()).SegmentCount());
    return off;
  };
  for (int frame = 0; frame < 300 * 60; ++frame) {
    // A new move every third of a second, with a twist in about three of ten.
    if (frame % 20 == 0)
      move = {{moves.Range(-0.35f, 0.35f), moves.Range(-0.3f, 0.4f)},
              moves.Chance(0.3f) ? moves.Range(-30.f, 30.f) : 0};
    ApplyBoardMove(move, engine.Input());
    engine.Frame();
    // Counts consecutive frames without play and restarts at 0 as soon as the runner moves on, so
    // longestStop is the longest single stop.
    stopped = Runner().IsPlaying() ? 0 : stopped + 1;
    longestStop = std::max(longestStop, stopped);
    // Two samples a second, from 90 to 150 s and again from 240 s to the end. The peaks are
    // compared because the number of loose characters rises and falls with the course; a leak
    // would lift the later one.
    if (frame % 30 == 0 && frame >= 90 * 60 && frame < 150 * 60) early = std::max(early, census());
    if (frame % 30 == 0 && frame >= 240 * 60) late = std::max(late, census());
  }
  EXPECT_LT(longestStop, 12 * 60) << "a stop ends by the twist's four seconds, a kick within a few more";
  EXPECT_LT(late, early * 1.15) << "characters that leave their segment go as they pass";
  EXPECT_LE(extraSegments, 2) << "segments go as they pass";
  EXPECT_GE(Runner().Kicks(), 3);
  EXPECT_TRUE(services->scenes.empty()) << "an endless run does not end by itself";
}

TEST_F(DevereTest, TheRunnerStaysWhollyInsideTheViewOnEveryScreen) {
  for (Vec2 screen : {Vec2{390, 844}, Vec2{360, 640}, Vec2{820, 1180}}) {
    engine.Input().screenSize = screen;
    Begin(GameType::Endurance);
    DeverePlayer player;
    // The extremes start at the opposite edges, so that the first measured frame replaces them.
    float leftmost = screen.x, rightmost = 0;
    int frames = 0, cut = 0;
    for (int frame = 0; frame < 40 * 60; ++frame) {
      Play(&player, 1.0 / 60);
      // The kick's shot follows the dummy down the field and leaves the runner behind on purpose.
      if (!Runner().IsPlaying() || Runner()._isKickAnimationPlaying) continue;
      const std::optional<Bounds> box = DrawnBounds(Runner().GetObject());
      const Camera* camera = CorvaneHelper::GetCamera(engine);
      ASSERT_TRUE(box && camera);
      ++frames;
      float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
      // The three bits of corner pick max or min for x, y and z: 5 is binary 101, so max x, min y,
      // max z. All eight are needed, because in perspective any of them can be the outermost on
      // the screen.
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 s =
            camera->WorldToScreen({corner & 1 ? box->max.x : box->min.x, corner & 2 ? box->max.y : box->min.y,
                                   corner & 4 ? box->max.z : box->min.z},
                                  screen);
        left = std::min(left, s.x), right = std::max(right, s.x), low = std::min(low, s.y),
        high = std::max(high, s.y);
      }
      leftmost = std::min(leftmost, left), rightmost = std::max(rightmost, right);
      cut += left < 0 || right > screen.x || low < 0 || high > screen.y;
    }
    const std::string at = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
    // Guards against a hollow pass: at least 30 of the 40 s must have been measured.
    EXPECT_GT(frames, 30 * 60) << at;
    EXPECT_EQ(cut, 0) << at << ": from " << leftmost << " to " << rightmost << " across";
    // The runner did steer across the track, so the test saw it near the sides.
    EXPECT_GT(rightmost - leftmost, screen.x / 4) << at;
  }
}

}  // namespace
}  // namespace corvane
