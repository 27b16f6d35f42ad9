/*
 * Plays the fishing game frame by frame through a game fixture and checks what a player would see:
 * depth, score, prompts and the state of the line and hook. A typical test starts a run, empties
 * the sea, lets the hook sink to its resting point, puts named things on it and then brings the
 * line up. The helpers rely on that order, since a hook that is not yet catching would not pick up
 * what is put there. One test plays a scripted run from start to game over, and the last compares
 * two seeded runs on separate engines.
 */
#include "games/pointer/fishing/fishing.h"

#include "engine/physics/colliders.h"
#include "games/pointer/fishing/fishing_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Looks the controllers up again on each call instead of keeping pointers, so the accessors still
// work after a test calls Start a second time. They dereference the result, so a game must be
// running.
struct FishingTest : testing::GameFixture {
  FishingTest() : GameFixture(RegisterFishingGame, 29) {}
  /// The phone stands upright, as the game asks.
  void Start(GameType mode, int seconds = 0) {
    // The size is set before the scene starts, so that whatever reads the screen during start-up
    // sees the upright view.
    engine.Input().screenSize = {390, 844};
    GameFixture::Start(mode, seconds, 0.6);
  }
  FishPlayerController& Line() { return *engine.FindComponent<FishPlayerController>(); }
  FishCollisionController& Hook() { return *Line().fishCollisionScript; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Reads the number back from the text on the display, so comparing it with GetGameScore checks
  // the display too.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  Object& Environment() { return *Line().GetObject().Parent(); }
  /// Takes the cast's own fish and hazards out of the water, so that the hook meets only what a test puts
  /// there.
  void ClearSea() {
    if (Object* group = Line().tempFishGroup.Get()) group->Destroy();
    engine.Frame();
  }
  /// Plays with the board still until the hook rests at the bottom of its cast, catching.
  void ToTheBottom() {
    // The limit of 600 frames, ten seconds at 60 a second, keeps a hook that never settles from
    // hanging the test. The fatal assertion after it leaves just this helper, not the test that
    // called it.
    for (int i = 0; i < 60 * 10 && !Hook().isCatchActive; ++i) engine.Frame();
    ASSERT_TRUE(Hook().isCatchActive);
  }
  /// Puts a fresh thing of the environment where the hook is, and lets a physics step find it.
  Object& Meet(const std::string& name) {
    Object* o = engine.Instantiate(FishGameController::ASSET_FOLDER_PATH, name, &Environment());
    // The world position is set after parenting, so the thing lands on the hook wherever the
    // environment stands.
    o->GetTransform().SetPosition(Hook().GetTransform().Position());
    engine.RunSeconds(0.05);
    return *o;
  }
  /// Lets the hook come up at once, as after a hazard.
  void Surface() {
    // Ten is the speed the tests take as the mark of a fast rise. The loop ends when the top
    // collider goes inactive, which is how the tests tell that the line is up.
    Line().upSpeedFactor = 10;
    for (int i = 0; i < 60 * 8 && Line().topCollider->ActiveSelf(); ++i) engine.Frame();
  }
};

/// What a run showed, cast by cast.
struct Seen {
  // The twist counters nest: emptyTwists and hazardTwists are parts of twists, and fastRises is a
  // part of hazardTwists. A prompt with fish but no hazard on the hook counts in twists alone.
  int landedWithoutPrompt = 0, emptyTwists = 0, hazardTwists = 0, fastRises = 0, twists = 0;
  int deepestCast = 0;
  std::string bottomText;
};

TEST_F(FishingTest, TheScriptedPlayerShowsEveryMomentOfACastAndReachesTheEighthCast) {
  Start(GameType::CountDown, 240);
  // An idle run comes first, to give the score that the scripted player has to beat. One second
  // more than the countdown lets the run reach game over.
  Play(nullptr, 241);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // The play loop takes a non-empty scene list as the end of the run, so the idle run's game over
  // must be cleared first.
  services->scenes.clear();
  services->sent.clear();
  Start(GameType::CountDown, 240);
  FishingPlayer player;
  Seen seen;
  bool wasTwisting = false, wasRising = false;
  size_t fishBefore = 0, hazardsBefore = 0;
  int promptScore = 0;
  for (int i = 0; i < 241 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    FishPlayerController& line = Line();
    const int castBefore = line.Casts();
    const bool risingBefore = line.isMoveUp;
    // The lists are measured before the frame because landing empties them; afterwards there would
    // be no telling what was on the hook.
    fishBefore = Hook().fishList.size();
    hazardsBefore = Hook().obstacleList.size();
    engine.Frame();
    // Remembered over the whole rise, because the speed may already be back to normal in the frame
    // in which the hook arrives.
    if (line.upSpeedFactor >= 10 && line.isMoveUp) wasRising = true;
    // An upward move that ended within the same cast means a landing. If the cast number changed
    // in this frame, a new throw has begun and nothing is counted.
    if (risingBefore && !line.isMoveUp && line.Casts() == castBefore) {
      // The hook came up.
      if (Run().IsTwisteActive) {
        ++seen.twists;
        if (fishBefore == 0 && hazardsBefore == 0) ++seen.emptyTwists;
        if (hazardsBefore > 0) {
          ++seen.hazardTwists;
          if (wasRising) ++seen.fastRises;
        }
        promptScore = Run().GetGameScore();
      } else if (fishBefore > 0) {
        ++seen.landedWithoutPrompt;
      }
      wasRising = false;
    }
    // The prompt has just closed, so the score is held against the one noted when it opened: a
    // twist may add points but not take them.
    if (wasTwisting && !Run().IsTwisteActive) {
      EXPECT_GE(Run().GetGameScore(), promptScore);
    }
    wasTwisting = Run().IsTwisteActive;
    // Neither moving down nor up while the length shows means the hook rests at the bottom. The
    // text is taken once, at the deepest level, from the eighth cast on.
    if (line.castLengthObj->ActiveSelf() && line.levelNo == FishPlayerController::kMaxLevel &&
        !line.isMoveDwon && line.isMoveUp == false && seen.bottomText.empty() && line.Casts() >= 8)
      seen.bottomText = line.castLengthText->text;
    seen.deepestCast = std::max(seen.deepestCast, line.Casts());
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(seen.landedWithoutPrompt, 1);
  EXPECT_GE(seen.emptyTwists, 1);
  EXPECT_GE(seen.hazardTwists, 1);
  EXPECT_GE(seen.fastRises, 1);
  EXPECT_GE(seen.deepestCast, 8);
  // The first cast goes to 15 and seven levels add 2 each: 15 + 7 * 2 = 29.
  EXPECT_EQ(seen.bottomText, "29M");
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

TEST_F(FishingTest, EachCastIsDeeperAndFasterUpToTheEighthAndTheDepthShowsOnTheWayDown) {
  Start(GameType::Endurance);
  struct Level {
    int level;
    float depth, down, up;
  };
  // Each level adds 2 to the depth, 0.5 to the sinking speed and 0.1 to the rising speed; level 3
  // gives 21, -9.5 and 1.3. The last row stands twice to show that a ninth cast stays at level 7.
  const Level levels[] = {{0, 15, -8, 1},       {1, 17, -8.5f, 1.1f},  {2, 19, -9, 1.2f},
                          {3, 21, -9.5f, 1.3f}, {4, 23, -10, 1.4f},    {5, 25, -10.5f, 1.5f},
                          {6, 27, -11, 1.6f},   {7, 29, -11.5f, 1.7f}, {7, 29, -11.5f, 1.7f}};
  int deepLayers = static_cast<int>(Environment().GetTransform().Children().size());
  for (const Level& l : levels) {
    SCOPED_TRACE(l.level);
    EXPECT_EQ(Line().levelNo, l.level);
    EXPECT_FLOAT_EQ(Line().depth, l.depth);
    EXPECT_FLOAT_EQ(Line().dwonSpeedFactor, l.down);
    EXPECT_FLOAT_EQ(Line().upSpeedFactor, l.up);
    ToTheBottom();
    EXPECT_EQ(Line().castLengthText->text, std::to_string(static_cast<int>(l.depth)) + "M");
    EXPECT_TRUE(Line().topCollider->ActiveSelf());
    // The waiting rise is cancelled before the reset, or it could still fire during the next cast.
    // Skipping the rise lets the loop go from one descent straight to the next.
    Line().CancelInvoke("UpwardMovement");
    Line().ResetGamePlay();
    // A second deep-sea layer is laid when the second level begins.
    const int layers = static_cast<int>(Environment().GetTransform().Children().size());
    EXPECT_EQ(layers - deepLayers, l.level == 1 ? 1 : 0);
    deepLayers = layers;
    // Puts back by hand what a real rise would have left. With isCatchActive still set,
    // ToTheBottom would return at once on the next pass without waiting for the descent.
    Hook().isCatchActive = false;
    Line().topCollider->SetActive(false);
    Line().GetTransform().SetLocalPosition({0, -0.9796216f, 0});
  }
}

TEST_F(FishingTest, WhatTheHookMeetsOnTheWayUp) {
  struct Case {
    const char* what;
    int score;         // added at once
    bool fastRise;     // the line comes up at 10 a second
    float recast;      // seconds to the next throw
    bool catchGoesOn;  // catching stays on
    bool steering;     // the board still steers the hook
    bool catchHidden;  // the fish already on the hook are hidden (still counted)
  };
  // KingFish is the mixed case: it scores like a fish, yet it ends the catching and brings the
  // line up fast. Eel, MineFloat and Jelly hide the fish already caught, while Urchin, Puffer and
  // Boot leave them in view.
  const Case cases[] = {
      {"Fish1", 10, false, 1.5f, true, true, false}, {"KingFish", 60, true, 4, false, true, false},
      {"Eel", 0, true, 1.5f, false, false, true},    {"MineFloat", 0, true, 1.5f, false, false, true},
      {"Jelly", 0, true, 1.5f, false, false, true},  {"Urchin", 0, true, 4, false, false, false},
      {"Puffer", 0, true, 4, false, false, false},   {"Boot", 0, true, 1.5f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(GameType::Endurance);
    ClearSea();
    ToTheBottom();
    Object& first = Meet("Fish2");
    // Noted after Fish2 is on the hook, so that the difference holds the points of the second
    // thing alone.
    const int before = Run().GetGameScore();
    Object& met = Meet(c.what);
    EXPECT_EQ(Run().GetGameScore() - before, c.score);
    EXPECT_EQ(Line().upSpeedFactor >= 10, c.fastRise);
    EXPECT_FLOAT_EQ(Line().reCastTime, c.recast);
    EXPECT_EQ(Hook().isCatchActive, c.catchGoesOn);
    EXPECT_EQ(Hook().isMoveActive, c.steering);
    EXPECT_EQ(!first.ActiveSelf(), c.catchHidden);
    // Fish2 is already there, so a scoring thing makes two; a hazard scores nothing and leaves the
    // count at one.
    EXPECT_EQ(Hook().fishList.size(), c.score > 0 ? 2u : 1u);
    EXPECT_EQ(met.Parent(), Hook().fishHookPoint);
    // Not everything in the table bobs. What does must stop once hooked, or its own motion would
    // pull it off the hook point.
    if (auto* bob = met.Get<FishFloatController>()) {
      EXPECT_FALSE(bob->isMove);
    }
    // Nothing more is caught once the catch has stopped.
    if (!c.catchGoesOn) {
      const size_t onHook = Hook().fishList.size();
      Meet("Fish3");
      EXPECT_EQ(Hook().fishList.size(), onHook);
    }
  }
}

TEST_F(FishingTest, TheCatchIsLandedWithoutAPromptAndAnEmptyOrSnaggedCastAsksForATwist) {
  struct Case {
    std::vector<std::string> met;
    bool prompt;
  };
  const Case cases[] = {
      {{"Fish1", "Fish7"}, false}, {{}, true}, {{"Fish1", "Eel"}, true}, {{"Fish1", "Boot"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.met.size());
    Start(GameType::Endurance);
    ClearSea();
    ToTheBottom();
    // Handles are kept instead of references because the fish are destroyed during the wait below,
    // and a handle then gives null.
    std::vector<Handle<Object>> fish;
    for (const std::string& name : c.met) fish.push_back(Meet(name).GetHandle());
    const int score = Run().GetGameScore();
    Surface();
    EXPECT_EQ(Run().IsTwisteActive, c.prompt);
    EXPECT_EQ(Run().GetGameScore(), score) << "a lost catch keeps its points";
    EXPECT_FALSE(Line().topCollider->ActiveSelf());
    EXPECT_TRUE(Hook().fishList.empty());
    // The fish are pulled out of the water and are gone soon after.
    engine.RunSeconds(0.9);
    // The list holds hazards as well, so only things with a FishMovement are judged.
    for (const auto& h : fish)
      if (h.Get() && h.Get()->Get<FishMovement>()) ADD_FAILURE() << "a landed fish stays";
    if (!c.prompt) {
      // A landed catch moves on to level 1 without a prompt. Its 20 points are the two fish at 10
      // each.
      EXPECT_EQ(Line().levelNo, 1);
      EXPECT_EQ(Run().GetGameScore(), 20);
    }
  }
}

// The paid sum depends on how many sides were twisted: both give 30, one gives 15 and a still
// board gives nothing.
TEST_F(FishingTest, ATwistPaysThirtyFifteenOrNothingAndTheNextCastFollowsInEveryCase) {
  struct Case {
    float left, right;
    int paid;
  };
  for (const Case& c : {Case{9, -9, 30}, Case{9, 0, 15}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.paid);
    Start(GameType::Endurance);
    ClearSea();
    ToTheBottom();
    Object& eel = Meet("Eel");
    Object& boot = Meet("Boot");
    (void)boot;
    const Handle<Object> eelHandle = eel.GetHandle();
    Surface();
    ASSERT_TRUE(Run().IsTwisteActive);
    const int before = Run().GetGameScore();
    const int casts = Line().Casts();
    for (int f = 0; Run().IsTwisteActive && f < 60 * 5; ++f) {
      // Frames 0 to 39 turn to the first side and later ones to the second, each growing over 12
      // frames. With left at 9, frame 6 gives 4.5 and frame 12 the full 9; with right at -9, frame
      // 46 gives -4.5.
      const float twist =
          f < 40 ? c.left * std::min(1.0f, f / 12.0f) : c.right * std::min(1.0f, (f - 40) / 12.0f);
      Hold({{0, 0}, twist}, 1.0 / 60);
    }
    EXPECT_FALSE(Run().IsTwisteActive);
    EXPECT_EQ(Run().GetGameScore() - before, c.paid);
    // A hazard that spoils the catch is gone at once; the rest are pulled out.
    engine.Frame();
    EXPECT_EQ(eelHandle.Get(), nullptr);
    EXPECT_TRUE(Hook().obstacleList.empty());
    // The longest wait before a throw in these tests is 4 seconds, so 4.5 is enough for the next
    // cast.
    Hold({{0, 0}, 0}, 4.5);
    EXPECT_EQ(Line().Casts(), casts + 1);
  }
}

TEST_F(FishingTest, TheFishGroupFollowsTheLevelTable) {
  Start(GameType::Endurance);
  struct Count {
    int fish, bonus, hazards, urchins, eels, mines;
  };
  // Rows are levels 0 to 7, in the order of the fields of Count. Level 3, for example, expects 13
  // fish, 2 bonus fish, 5 hazards, 3 urchins, 3 eels and 1 mine.
  const Count counts[] = {{10, 0, 2, 1, 0, 0}, {10, 2, 2, 1, 1, 1}, {13, 2, 5, 2, 2, 1}, {13, 2, 5, 3, 3, 1},
                          {13, 2, 6, 4, 3, 2}, {16, 2, 7, 4, 4, 2}, {16, 2, 7, 2, 4, 2}, {20, 2, 8, 7, 5, 2}};
  Line().PauseGame();  // no throw; the groups are made here
  Line().isPauseGame = false;
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE(level);
    Line().levelNo = level;
    Line().GenerateFishFn();
    engine.Frame();
    Object* group = Line().tempFishGroup.Get();
    ASSERT_NE(group, nullptr);
    auto* fc = group->Get<FishController>();
    // Two units deeper per level: level 3 gives 2 * 3 + 9.5 = 15.5.
    EXPECT_FLOAT_EQ(fc->depth, 2.0f * level + 9.5f);
    const FishLevelRow& row = FishLevel(level);
    // Counts the things on a set of points by their children. It also fails when a point holds two
    // things, or when a point at index used or beyond holds one.
    auto placed = [](const std::vector<Object*>& points, int used) {
      int n = 0, beyond = 0;
      for (size_t i = 0; i < points.size(); ++i) {
        const int here = static_cast<int>(points[i]->GetTransform().Children().size());
        EXPECT_LE(here, 1) << "two things on one point";
        n += here;
        if (static_cast<int>(i) >= used) beyond += here;
      }
      EXPECT_EQ(beyond, 0) << "a point past the level's share is used";
      return n;
    };
    int bonus = 0;
    for (Object* f : fc->fishList)
      if (f->Get<FishMovement>()->points >= 40) ++bonus;
    EXPECT_EQ(placed(fc->fishPos, row.fishPoints), counts[level].fish + counts[level].bonus);
    // At least, not exactly, because an ordinary fish worth 40 or more is counted here too. The
    // exact total is checked just above.
    EXPECT_GE(bonus, counts[level].bonus);
    EXPECT_EQ(placed(fc->obstaclePos, row.hazardPoints), counts[level].hazards);
    EXPECT_EQ(placed(fc->urchinsPos, row.urchinPoints), counts[level].urchins);
    EXPECT_EQ(placed(fc->eelsPos, level == 0 ? 2 : row.eelPoints), counts[level].eels);
    EXPECT_EQ(placed(fc->minePos, 4), counts[level].mines);
    for (Object* mine : fc->mineList) {
      const float y = mine->GetTransform().LocalPosition().y;
      const bool deep = mine->Name() == "MineDeep";
      // At level 1 the depth is 11.5, so a MineDeep hangs at -11.7 and any other mine at -9.7.
      EXPECT_FLOAT_EQ(y, deep ? -(fc->depth + 0.2f) : -(fc->depth - 1.8f));
    }
    // From level 6 on some deep fish are bigger or smaller; every fish keeps its heading.
    for (Object* f : fc->fishList) {
      // The sign of the x scale carries the heading and its absolute value the size, so a change
      // of size must keep the sign.
      const Vec3 s = f->GetTransform().LocalScale();
      EXPECT_EQ(s.x < 0, f->Get<FishMovement>()->isLeftSide);
      if (level < 6) {
        EXPECT_FLOAT_EQ(std::fabs(s.x), f->Get<FishMovement>()->fishScale);
      }
    }
  }
}

TEST_F(FishingTest, FishSwimAcrossAndTurnBackAtTheBlockersJustOutsideTheView) {
  Start(GameType::Endurance);
  // With the casts stopped, the hook does not come down and catch the fish under test.
  Line().PauseGame();
  Object& fish = *engine.Instantiate(FishGameController::ASSET_FOLDER_PATH, "Fish1", &Environment());
  fish.GetTransform().SetPosition({0, -8, 0});
  auto* movement = fish.Get<FishMovement>();
  const float right = Hook().rightBlocker->GetTransform().Position().x;
  // The blockers stand a fixed distance beyond the view and mirror each other, so a fish is out of
  // sight when it turns.
  EXPECT_NEAR(right, Hook()._screenRightBoundary + 0.556689f, 1e-4f);
  EXPECT_NEAR(Hook().leftBlocker->GetTransform().Position().x, -right, 1e-4f);
  float lowest = 0, highest = 0;
  bool turnedLeft = false, turnedRight = false;
  bool heading = movement->isLeftSide;
  for (int i = 0; i < 60 * 40; ++i) {
    engine.Frame();
    const float x = fish.GetTransform().Position().x;
    lowest = std::min(lowest, x), highest = std::max(highest, x);
    // A flip of isLeftSide is a turn. One that leaves it true is noted as turnedRight, and one
    // that leaves it false as turnedLeft.
    if (movement->isLeftSide != heading) {
      (movement->isLeftSide ? turnedRight : turnedLeft) = true;
      heading = movement->isLeftSide;
      EXPECT_EQ(fish.GetTransform().LocalScale().x < 0, movement->isLeftSide);
    }
  }
  EXPECT_TRUE(turnedLeft && turnedRight);
  EXPECT_LT(highest, right);
  EXPECT_GT(lowest, -right);
  EXPECT_GT(highest, Hook().maxX - 0.5f) << "fish cross the whole view";
}

TEST_F(FishingTest, TheDoubleTapStopsTheCastsAndEndPostsOnce) {
  Start(GameType::Endurance);
  FishingPlayer player;
  Play(&player, 3);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_TRUE(Line().isPauseGame);
  // Positions are noted after the tap and compared exactly after 30 more seconds of play, so even
  // a slight drift of line or hook fails.
  const Vec3 line = Line().GetTransform().Position();
  const Vec3 hook = Hook().GetTransform().Position();
  const int casts = Line().Casts();
  Play(&player, 30);
  EXPECT_EQ(Line().GetTransform().Position(), line);
  EXPECT_EQ(Hook().GetTransform().Position(), hook);
  EXPECT_EQ(Line().Casts(), casts);
}

/// A run of its own, on an engine of its own: the floats bob on the physics clock, so two runs compare
/// only from the same start.
struct SeededRun : FishingTest {
  // gtest leaves TestBody pure virtual, so an empty one is needed to create this fixture by hand.
  void TestBody() override {}
  int Score(std::uint64_t seed, double seconds) {
    // Seeded before the start, so that random choices made while the scene is set up are
    // repeatable too.
    engine.GetRandom().Seed(seed);
    Start(GameType::Endurance);
    FishingPlayer player;
    Play(&player, seconds);
    return Run().GetGameScore();
  }
};

TEST(FishingRuns, TheSameSeedAndScriptGiveTheSameScore) {
  // Each run is a temporary that is gone at the end of its statement, so the two engines do not
  // exist side by side.
  const int first = SeededRun().Score(11, 70);
  const int second = SeededRun().Score(11, 70);
  EXPECT_EQ(first, second);
  // Two runs that both scored nothing would be equal too, so a real score is required.
  EXPECT_GT(first, 0);
}

}  // namespace
}  // namespace corvane
