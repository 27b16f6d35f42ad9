/*
 * Plays the dots game through the engine, frame by frame, and checks score, order of joining, sky,
 * layout and pausing. A test starts a mode through the fixture, then either lets the scripted
 * player tilt the board or pauses the pointer and places it by hand with Rest. Results are read
 * from the live components and from the services that record scene changes and posted scores. The
 * last test needs no running game and checks the point lists themselves.
 */
#include "games/pointer/dots/dots.h"
#include "core/corvane_helper.h"
#include "engine/physics/colliders.h"
#include "games/pointer/dots/dots_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

/// Counts the physics steps.
struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// The accessors look their component up at each call and dereference it unchecked. They are valid
// only after Start, and they find the current scene's components when a test starts a second game.
struct DotsTest : testing::GameFixture {
  DotsTest() : GameFixture(RegisterDotGame, 31) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  DotLineController& Line() { return *engine.FindComponent<DotLineController>(); }
  DotPlayerController& Pointer() { return *engine.FindComponent<DotPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  /// Stands the pointer on a point and keeps it there for some physics steps (the board does not move
  /// it while play is paused).
  void Rest(Vec2 at, int steps) {
    Pointer().aim->Place(at);
    StepCounter* counter = engine.FindComponent<StepCounter>();
    // One counter is made for the scene at the first call and reused by later ones.
    if (!counter) counter = &Pointer().GetScene().Create("Steps").Add<StepCounter>();
    // The goal is relative to the running count: with 40 steps done, a rest of 13 ends at 53.
    // Counting physics steps instead of frames keeps the limits below exact, since the ring's fill
    // is checked by the step.
    const int until = counter->steps + steps;
    while (counter->steps < until) engine.Frame();
  }
  Vec2 At(Object* dot) {
    const Vec3 p = dot->GetTransform().Position();
    return {p.x, p.y};
  }
  /// The run's score as the HUD shows it.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
};

TEST_F(DotsTest, TheScriptedPlayerJoinsShapesAndAConstellationAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 90);
  // One second beyond the countdown, so that the run is surely over when its score is read.
  Play(nullptr, 91);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // The loop below ends when a scene change is recorded, so the one from the first run has to be
  // cleared first.
  services->scenes.clear();
  services->sent.clear();
  Start(GameType::CountDown, 90);
  DotPlayer player;
  int shapes = 0, constellationAt = -1, constellationDots = 0;
  Color sky = Pointer().bgSprite->tint;
  bool skyChanged = false;
  int lastLevel = 0;
  // At most 91 seconds of 60 frames, 5460 in all. The limit keeps a run that never ends from
  // hanging the test.
  for (int i = 0; i < 91 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    DotLineController& line = Line();
    // The check on a negative value records the first constellation and leaves later ones out.
    if (!line.isShapeGenerator && constellationAt < 0 && line.dotParentObj.Get()) {
      constellationAt = Pointer().levelNo;
      constellationDots = static_cast<int>(line.shapeChildList.size());
    }
    if (Pointer().levelNo != lastLevel) {
      lastLevel = Pointer().levelNo;
      ++shapes;
      skyChanged = skyChanged || !(Pointer().bgSprite->tint == sky);
    }
  }
  ASSERT_FALSE(services->scenes.empty());
  // The cast throws if the recorded payload is of another type, which fails the test as well.
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(shapes, 4);
  EXPECT_EQ(constellationAt, 3) << "the fourth shape is a constellation";
  EXPECT_EQ(constellationDots, 6);
  EXPECT_TRUE(skyChanged);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

TEST_F(DotsTest, TheSameSeedAndScriptGiveTheSameScore) {
  int scores[2];
  for (int& score : scores) {
    // Seeded before Start, so that random draws made while the scene is set up are repeated too.
    engine.GetRandom().Seed(7);
    Start(GameType::Endurance);
    DotPlayer player;
    Play(&player, 40);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  // Two runs that score nothing would also be equal, so the score must be above zero for the
  // comparison to mean anything.
  EXPECT_GT(scores[0], 0);
}

TEST_F(DotsTest, OnlyTheNextDotFillsAndLeavingRefillsTheRing) {
  Start(GameType::Endurance);
  Pointer().PauseGame();  // the pointer stays where it is put; the fill runs on
  const std::vector<Object*> dots = Line().Points;
  ASSERT_GE(dots.size(), 4u);
  // Dot 0 is the only one switched on: resting on dot 2 does nothing.
  Rest(At(dots[2]), 20);
  EXPECT_EQ(Run().GetGameScore(), 0);
  // The step that enters dot 0 and twelve inside it leave it unjoined; leaving refills the ring; the
  // thirteenth inside joins it.
  Rest(At(dots[0]), 13);
  EXPECT_EQ(Line().IndexCount, 0);
  EXPECT_LT(Pointer().fillIndex, 0.1f);
  // The lowest point in the shape lists is at y -3.6 and its box ends at -3.95, so this spot is
  // clear of the dots.
  Rest({0, -4.5f}, 2);
  EXPECT_FLOAT_EQ(Pointer().fillIndex, 1);
  // Fourteen steps are the entering one and thirteen inside, one more than the rest above that
  // left the dot unjoined.
  Rest(At(dots[0]), 14);
  EXPECT_EQ(Line().IndexCount, 1);
  EXPECT_EQ(Run().GetGameScore(), DotLineController::kDotScore);
  EXPECT_EQ(Pointer().blockSelectIndex, 1);
  // The next dot is due only after it is entered afresh; dot 2 is still off.
  Rest(At(dots[2]), 20);
  EXPECT_EQ(Line().IndexCount, 1);
}

TEST_F(DotsTest, ATouchJoinsTheNextDotAndTheBoardCarriesOnFromThere) {
  Start(GameType::Endurance);
  Pointer().PauseGame();
  const std::vector<Object*> dots = Line().Points;
  Camera* camera = CorvaneHelper::GetCamera(engine);
  // A touch lasts one frame and is followed by an empty one, so that the next call counts as a new
  // touch and not as the same finger held down.
  auto touch = [&](Object* dot) {
    const Vec3 screen = camera->WorldToScreen(dot->GetTransform().Position(), engine.Input().screenSize);
    engine.Input().touches = {Touch{3, TouchPhase::Began, {screen.x, screen.y}}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  };
  touch(dots[0]);
  touch(dots[1]);
  EXPECT_EQ(Line().IndexCount, 2);
  EXPECT_EQ(Pointer().blockSelectIndex, 2);
  // The rest by hovering, each one entered afresh.
  const int n = static_cast<int>(dots.size());
  // Dots 0 and 1 were joined by touch, so hovering begins at 2. Moving away before each dot makes
  // the pointer enter it anew.
  for (int i = 2; i < n; ++i) {
    Rest({0, -4.6f}, 2);
    Rest(At(dots[static_cast<size_t>(i)]), 14);
  }
  // The count includes the closing dot, so a Diamond would be worth five times the dot score for
  // its four corners.
  EXPECT_EQ(Run().GetGameScore(), DotLineController::kDotScore * n) << "every point scores, the first too";
  // Completion is not checked in the very frame of the last join; this leaves it a fifth of a
  // second.
  engine.RunSeconds(0.2);
  auto* shape = Line().shapeObj.Get();
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->Get<DotShapeController>()->IsCompleted());
}

TEST_F(DotsTest, TheSkyChangesEverySecondShapeAndEveryThirdLevelIsAConstellation) {
  Start(GameType::Endurance);
  DotPlayerController& pointer = Pointer();
  std::vector<Color> skies;
  std::vector<bool> constellations;
  for (int level = 0; level < 17; ++level) {
    pointer.RestGamePlay();
    skies.push_back(pointer.bgSprite->tint);
    // The new shape is not there at once after RestGamePlay, so the test waits before it reads
    // which kind came.
    engine.RunSeconds(0.35);
    constellations.push_back(!Line().isShapeGenerator);
    // Clear away whatever came, as a finished shape would be.
    Line().ResetAll();
    Line().isShapeGenerator = true;
  }
  // Level 1 keeps step 1; levels 2..14 step through 2..8; 15 leaves 8; 16 comes back to 1.
  EXPECT_EQ(skies[0], DotPlayerController::kBackgroundSteps[1]);
  // The lists start at 0 and the levels at 1, so entry 1 is level 2, and entries 13 and 14 are
  // levels 14 and 15, which share step 8.
  EXPECT_EQ(skies[1], DotPlayerController::kBackgroundSteps[2]);
  EXPECT_EQ(skies[13], DotPlayerController::kBackgroundSteps[8]);
  EXPECT_EQ(skies[14], DotPlayerController::kBackgroundSteps[8]);
  EXPECT_EQ(skies[15], DotPlayerController::kBackgroundSteps[1]);
  for (int level = 1; level <= 17; ++level)
    EXPECT_EQ(constellations[static_cast<size_t>(level - 1)], level % 3 == 0) << level;
}

TEST_F(DotsTest, ConstellationsStayInReachAndACrowdedSkyIsLaidOutAfresh) {
  Start(GameType::Endurance);
  DotLineController& line = Line();
  line.ResetAll();
  line.randomShapeDotCount = 10;
  line.CreateShape();
  ASSERT_EQ(line.shapeChildList.size(), 10u);
  for (const auto& a : line.shapeChildList) {
    const Vec3 p = a->GetTransform().Position();
    EXPECT_LE(std::fabs(p.x), line.maxX - 3 + 1e-3f);
    EXPECT_LE(std::fabs(p.y), line.maxY - 3 + 1e-3f);
    // Dividing by 40 turns units into the tilt that rests the pointer there: 0.2 g reaches 8 units
    // to either side.
    EXPECT_LE(std::fabs(p.x) / 40, DotPlayer::kTilt);  // 0.2 g reaches it
    for (const auto& b : line.shapeChildList) {
      if (a.Get() == b.Get()) continue;
      EXPECT_GE(glm::distance(p, b->GetTransform().Position()), line.distance - 1e-3f);
    }
  }
  // No room at all: the layout gives up its draws and still ends.
  line.ResetAll();
  // The view is under 22 units wide, so no second dot can lie 40 away from the first and each draw
  // for it must fail.
  line.distance = 40;
  line.CreateShape();
  EXPECT_GT(line.Relayouts(), 0);
  EXPECT_FALSE(line.shapeChildList.empty());
}

// Opens the restart menu in the middle of a run, then lets the player go on tilting for 20 seconds
// to show that neither the pointer nor the shapes react.
TEST_F(DotsTest, TheDoubleTapFreezesThePointerEndPostsOnceAndNoShapeFollows) {
  Start(GameType::Endurance);
  DotPlayer player;
  Play(&player, 4);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_TRUE(Pointer().isPause);
  const Vec2 at = Pointer().Position();
  const int placed = Line().ShapesPlaced();
  Play(&player, 20);
  EXPECT_EQ(Pointer().Position(), at);
  EXPECT_EQ(Line().ShapesPlaced(), placed);
}

TEST_F(DotsTest, EveryShapeIsInReachWithItsDotsTooFarApartForThePointerToTouchTwo) {
  // The pointer at its smaller size reaches 0.36 + 0.35 from a dot's centre.
  constexpr float kApart = 1.45f;
  // Reaching 0.71 from each of two dots adds up to 1.42, so centres 1.45 apart leave a small gap
  // between them along an axis.
  for (const auto* list : {&DotForms(), &DotCharacters()})
    for (const DotShapeData& shape : *list) {
      EXPECT_GE(shape.dots.size(), 3u) << shape.name;
      for (size_t i = 0; i < shape.dots.size(); ++i) {
        EXPECT_LE(std::fabs(shape.dots[i].x) / 40, DotPlayer::kTilt) << shape.name;
        EXPECT_LE(std::fabs(shape.dots[i].y), 4.0f) << shape.name;
        // Starting at i + 1 compares each pair once and never a dot with itself.
        for (size_t j = i + 1; j < shape.dots.size(); ++j)
          EXPECT_GE(glm::distance(shape.dots[i], shape.dots[j]), kApart)
              << shape.name << " " << i << " " << j;
      }
    }
  EXPECT_GE(DotForms().size(), 3u);
}

}  // namespace
}  // namespace corvane
