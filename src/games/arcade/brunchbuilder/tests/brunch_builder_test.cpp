/*
 * Drives the pancake game through a headless-style engine loop, frame by frame, and checks scores,
 * stacks, prompts, sizes, margins and endings. The first two tests build a single component on a
 * bare object, while the rest go through the fixture, whose Start sets the run's mode and loads
 * the game scene. From there Play feeds board input and advances frames, and ThrowOverPlate and
 * UntilContact stage one pancake at a time. Board tilt, guidance and the recorded services are
 * shared state on the fixture, so a value a test sets stays in force until that test changes it.
 */
#include "games/arcade/brunchbuilder/brunch_builder.h"
#include "games/arcade/brunchbuilder/brunch_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// The leading :: on the first base is needed because inside corvane a plain testing names the
// framework's own namespace, which supplies the second base.
struct BrunchTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
  /// When set, every falling pancake is kept over the plate: a player who never misses.
  bool guide = false;
  // Sideways tilt that Play applies on each frame without a scripted player. Tests change it
  // between calls to push or sway the plate.
  float boardX = 0.001f;

  // The scenes have to be registered before Start can load one by name, and the router goes into
  // the persistent scene rather than the game scene.
  BrunchTest() {
    RegisterBrunchBuilderGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(35);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  }
  // Mode and clock are written before the load, so the scene comes up with them already in place.
  // The single frame afterwards lets the new scene run once before a test looks at it.
  void Start(GameType mode, int seconds = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow("BrunchBuilderGameScene");
    engine.Frame();
  }
  // Searches on each call instead of caching, so a test that calls Start twice gets its controller
  // from a fresh lookup.
  BrunchBuilderGameController& Game() { return *engine.FindComponent<BrunchBuilderGameController>(); }
  BrunchBuilderSpawnController& Spawner() { return *Game().SpawnController; }
  OwnRunController& Run() { return *engine.FindComponent<OwnRunController>(); }
  float PlateX() { return Game().PlateController->plateParent->GetTransform().Position().x; }
  // Overwrites x only, so a pancake keeps its own height and goes on falling. Burned pancakes are
  // left where they are, which means guidance never steers one onto the plate.
  void Guide() {
    for (BrunchBuilderCakeController* cake : Spawner().Cakes())
      if (cake->IsMoving() && cake->Kind() != PanCake::BurnedCake) {
        Vec3 p = cake->GetTransform().Position();
        cake->GetTransform().SetPosition({PlateX(), p.y, p.z});
      }
  }
  // Seconds become whole frames at 60 a second, with any fraction cut off: 3.5 gives 210 frames
  // and 1.0 / 60 gives one. Input and guidance come before the frame, so that same frame already
  // works with them.
  void Play(ScriptedPlayer* player, double seconds, float twist = 0) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(player ? player->Play(engine) : BoardMove{{boardX, 0}, twist}, engine.Input());
      if (guide) Guide();
      engine.Frame();
    }
  }
  // Each tap is one frame with an ended touch followed by one frame without touches. The empty
  // frame keeps the two taps apart, so the whole gesture takes four frames.
  void DoubleTap() {
    for (int tap = 0; tap < 2; ++tap) {
      engine.Input().touches = {Touch{1, TouchPhase::Ended}};
      engine.Frame();
      engine.Input().touches.clear();
      engine.Frame();
    }
  }
  /// A pancake thrown now, moved over the plate once the pan lets it go.
  BrunchBuilderCakeController& ThrowOverPlate(PanCake kind) {
    Spawner().SpawnCake(kind);
    // Relies on the spawner appending, so the last entry is the pancake just requested.
    BrunchBuilderCakeController* cake = Spawner().Cakes().back();
    Handle<Object> held = cake->GetObject().GetHandle();
    for (int i = 0; i < 60 && !cake->IsThrown(); ++i) Play(nullptr, 1.0 / 60);
    // EXPECT is used because GoogleTest's fatal assertions only compile in functions that return
    // void, and this one returns a reference.
    EXPECT_TRUE(held.Get() && cake->IsThrown());
    const Vec3 p = cake->GetTransform().Position();
    // The pancake is aligned once, at release. If the plate moves during the fall, the caller has
    // to pass guided to UntilContact or set guide.
    cake->GetTransform().SetPosition({PlateX(), p.y, p.z});
    return *cake;
  }
  /// Plays until the pancake has met something, for at most five seconds. A burned one is gone at once,
  /// having opened the twist prompt.
  bool UntilContact(BrunchBuilderCakeController& cake, bool guided = false) {
    Handle<Object> held = cake.GetObject().GetHandle();
    for (int i = 0; i < 300; ++i) {
      // The handle is tested before the pancake is touched, since the reference dangles once the
      // object is destroyed. A vanished pancake counts as contact only if the twist prompt is
      // open; one lost in another way returns false.
      if (!held.Get()) return Run().IsTwisteActive();
      if (cake.IsCollided()) return true;
      if (guided) Guide();
      Play(nullptr, 1.0 / 60);
    }
    return false;
  }
};

// Runs the spawner without the game scene, calling Spawn and the landing callback by hand. In the
// first eight throws the fourth is the topping and the sixth is burned; the ninth is the bonus
// pancake.
TEST(BrunchSpawnCycle, EightThrowsHoldSixPancakesAToppingAndABurnedOneAndAStackStartsTheCycleOver) {
  testing::FrameworkFixture f;
  Object& o = f.engine.ActiveScene().Create("Spawner");
  auto& spawn = o.Add<BrunchBuilderSpawnController>();
  auto topping = [](Scene& s) -> Object& { return s.Create("Topping"); };
  // Two entries are needed to see the toppings advance: the first cycle throws 10 and the next
  // throws 11.
  spawn.CollectableList = {topping, topping};
  for (int i = 0; i < 9; ++i) spawn.Spawn();
  // Normal 0, bonus 1, burned 2; jam 10, chocolate chips 11.
  EXPECT_EQ(spawn.Throws(), (std::vector<int>{0, 0, 0, 10, 0, 2, 0, 0, 1}));
  // Seven landed pancakes finish a stack, which sets the spawn count back to zero even though the
  // previous cycle had already begun its ninth throw.
  for (int i = 0; i < 7; ++i)
    spawn.CallBackSetParent(f.engine.ActiveScene().Create("Cake"), PanCake::NormalCake);
  EXPECT_EQ(spawn.StackCompletedCount(), 1);
  EXPECT_EQ(spawn.SpawnCount(), 0);
  for (int i = 0; i < 6; ++i) spawn.Spawn();
  // The throw log is not cleared by a finished stack, so the new cycle starts at index 9 and its
  // fourth throw, the topping, is at index 12.
  EXPECT_EQ(spawn.Throws()[9 + 3], 11) << "the second topping is the chocolate chips";
  EXPECT_EQ(spawn.Throws().back(), 2) << "the sixth throw after a stack is burned";
}

TEST(BrunchTwistIndicator, PaysTenASideAndOnlyForTwistsInsideItsBand) {
  struct Case {
    const char* what;
    std::vector<float> twists;  // one a frame; negative to the left
    double wait;
    int paid;
  };
  const Case cases[] = {
      {"10 left, then 10 right", {-4, -10, -10, 0, 5, 10, 10}, 0.1, 20},
      {"10 left only, paid when it closes", {-4, -10, -10}, 4.1, 10},
      {"a jerk straight to 25 counts on neither side", {-25, -25, 25, 25}, 4.1, 0},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps one gauge's progress and timing out of the next.
    testing::FrameworkFixture f;
    Object& ui = f.engine.ActiveScene().Create("UIRoot");
    BrunchBuilderTwistIndicatorController* indicator = nullptr;
    // Create runs the callback before it returns, which is what fills in indicator for the lines
    // below.
    FillTwistGauge::Create(ui, "brunchbuilder/BrunchTwistGauge",
                           [&](Object& root) -> TwistIndicatorController& {
                             indicator = &root.Add<BrunchBuilderTwistIndicatorController>();
                             return *indicator;
                           });
    // Starting at -1 separates a callback that paid 0 from one that was never called, which the
    // third case depends on.
    int paid = -1;
    indicator->ShowIndicator([&](int score) { paid = score; });
    for (float t : c.twists) {
      // Zero goes to the right side, so the 0 in the first case is a right-hand reading with no
      // twist in it.
      if (t < 0)
        indicator->LeftIndicatorProgress(t);
      else
        indicator->RightIndicatorProgress(t);
      f.engine.Frame();
    }
    for (int i = 0; i < static_cast<int>(c.wait * 60); ++i) f.engine.Frame();
    EXPECT_EQ(paid, c.paid) << c.what;
  }
}

TEST_F(BrunchTest, SevenPancakesRideTheMovingPlateThenTheStackLeavesAndTheKitchenChanges) {
  Start(GameType::Endurance);
  Spawner().Disable();  // only the pancakes of this test come down
  int sixth = 0;
  float widest = 0;
  for (int n = 0; n < 7; ++n) {
    BrunchBuilderCakeController& cake = ThrowOverPlate(PanCake::NormalCake);
    boardX = 0.05f;
    ASSERT_TRUE(UntilContact(cake, true));
    // The size is read after the sixth landing because the seventh completes the stack and empties
    // it.
    if (n == 5) sixth = Spawner().StackSize();
    // The stack sways with the plate for a while before the next one comes.
    for (int i = 0; i < 50 && Spawner().StackCompletedCount() == 0; ++i) {
      boardX = 0.06f * std::sin(static_cast<float>(engine.Time()) * 2.2f);
      Play(nullptr, 1.0 / 60);
      for (BrunchBuilderCakeController* c : Spawner().Stack())
        widest = std::max(widest, std::fabs(c->GetTransform().Position().x - PlateX()));
    }
  }
  EXPECT_EQ(sixth, 6) << "six stay on the plate while the plate moves";
  EXPECT_LT(widest, 0.6f) << "the stack rides with the plate";
  EXPECT_EQ(Spawner().FallenCount(), 0);
  EXPECT_EQ(Spawner().StackCompletedCount(), 1);
  // Seven landings account for the entire score, so finishing a stack adds no points of its own.
  EXPECT_EQ(Game().Score(), 7 * BrunchBuilderGameController::kCakeCollectionValue);
  EXPECT_EQ(Game().HudController->StackCountText->Value(), "1");
  EXPECT_EQ(Game().Background(), 1);
  ASSERT_EQ(Game().bgList.size(), 3u);
  EXPECT_TRUE(Game().bgList[1].Get()->ActiveSelf());
  EXPECT_FALSE(Game().bgList[0].Get()->ActiveSelf());
  EXPECT_EQ(Spawner().StackSize(), 0);
  // A pancake landing while the stack leaves starts the next stack and stays.
  BrunchBuilderCakeController& next = ThrowOverPlate(PanCake::BonusChocolateChipCake);
  ASSERT_TRUE(UntilContact(next, true));
  Play(nullptr, 1);
  EXPECT_FALSE(next.IsDestroyed());
  EXPECT_EQ(Spawner().StackSize(), 1);
  EXPECT_EQ(Game().Score(),
            7 * BrunchBuilderGameController::kCakeCollectionValue + BrunchBuilderGameController::kBonusValue);
}

TEST_F(BrunchTest, AToppingDressesThePancakeItMeetsAndNothingElsePays) {
  Start(GameType::Endurance);
  Spawner().Disable();
  BrunchBuilderCakeController& cake = ThrowOverPlate(PanCake::NormalCake);
  ASSERT_TRUE(UntilContact(cake));
  const int landed = Game().Score();
  Spawner().SpawnCollectable(BrunchBuilderCollectables::JamBottle);
  // The jam starts directly above the plate and the chips five units to its side, so one must meet
  // the pancake and the other must fall past.
  Spawner().Toppings().back()->GetTransform().SetPosition({PlateX(), 2, 0});
  Spawner().SpawnCollectable(BrunchBuilderCollectables::ChocChips);
  Spawner().Toppings().back()->GetTransform().SetPosition({PlateX() + 5, 2, 0});
  Play(nullptr, 3.5);
  EXPECT_EQ(Game().Score(), landed + BrunchBuilderGameController::kCollectableCollectionValue)
      << "the jam pays, the chips that miss do not";
  EXPECT_EQ(cake.Texture(), CakeTexture::Jam);
  EXPECT_EQ(Game().Dressed(), 1);
  // The list empties for both toppings, so the one that missed has to be removed as well.
  EXPECT_TRUE(Spawner().Toppings().empty());
}

TEST_F(BrunchTest, ThreeDropsOrOneBurnedCatchAskForATwistAndPlayStartsAfreshWithFullLives) {
  Start(GameType::Endurance);
  // A burned pancake caught with all lives left: the prompt opens at once and no life is marked.
  BrunchBuilderCakeController& burned = ThrowOverPlate(PanCake::BurnedCake);
  ASSERT_TRUE(UntilContact(burned));
  Play(nullptr, 0.1);
  EXPECT_TRUE(Run().IsTwisteActive());
  EXPECT_EQ(Game().HudController->MarksShown(), 0);
  EXPECT_FALSE(Game().PlateController->plateParent->ActiveSelf());
  EXPECT_TRUE(Spawner().Cakes().empty());
  BrunchPlayer player;
  Play(&player, 2.5);
  EXPECT_FALSE(Run().IsTwisteActive());
  // The 20 points are ten for each side of the twist; catching the burned pancake pays nothing.
  EXPECT_EQ(Game().Score(), 20);
  EXPECT_TRUE(Spawner().IsSpawning());
  // Now a board held far right while the pan throws at the left: marks come back, two, then the prompt.
  std::vector<int> marks;
  for (int i = 0; i < 60 * 40 && !Run().IsTwisteActive(); ++i) {
    Guide();
    for (BrunchBuilderCakeController* c : Spawner().Cakes())
      if (c->IsMoving()) {
        Vec3 p = c->GetTransform().Position();
        // This comes after Guide and overrides it, putting every moving pancake, burned ones
        // included, at the far left while the board tilts right.
        c->GetTransform().SetPosition({-8, p.y, p.z});
      }
    ApplyBoardMove({{0.2f, 0}, 0}, engine.Input());
    engine.Frame();
    // Only changes are stored, so the list shows the order in which marks appeared rather than one
    // entry per frame.
    if (marks.empty() || marks.back() != Game().HudController->MarksShown())
      marks.push_back(Game().HudController->MarksShown());
  }
  ASSERT_TRUE(Run().IsTwisteActive());
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 2, 3}));
  // Without a twist the prompt closes by itself within this time, and the marks and the fallen
  // count go back to zero.
  Play(nullptr, 4.2);
  EXPECT_FALSE(Run().IsTwisteActive());
  EXPECT_EQ(Game().Score(), 20) << "no twist, no points";
  EXPECT_EQ(Game().HudController->MarksShown(), 0);
  EXPECT_EQ(Spawner().FallenCount(), 0);
}

TEST_F(BrunchTest, PancakesAndThePlateShrinkAfterEachOfTheFirstTwoMinutes) {
  Start(GameType::Endurance);
  // With guidance on, ordinary pancakes land instead of dropping, so drops do not open a prompt
  // during the two minutes.
  guide = true;
  // Every pancake in play, and a new one thrown now, has the scale of the minute; so has the plate.
  auto expectScales = [&](float cake, float plateScale) {
    Spawner().SpawnCake(PanCake::NormalCake);
    engine.Frame();
    ASSERT_FALSE(Spawner().Cakes().empty());
    for (BrunchBuilderCakeController* c : Spawner().Cakes())
      EXPECT_NEAR(c->GetTransform().LocalScale().x, cake, 1e-5) << engine.Time();
    EXPECT_NEAR(Game().PlateController->GetTransform().LocalScale().x, plateScale, 1e-5) << engine.Time();
  };
  Play(nullptr, 59);
  expectScales(1, 2);
  Play(nullptr, 2);
  expectScales(0.8f, 1.6f);
  Play(nullptr, 60);
  expectScales(0.6f, 1.2f);
}

TEST_F(BrunchTest, WithTheSlidersAtTheirMinimumsThePanAndThePlateKeepTheirMargins) {
  Start(GameType::Endurance);
  BrunchBuilderPanController& pan = *Game().PanController;
  BrunchBuilderPlateController& plate = *Game().PlateController;
  pan.PanLeftBoundaryOffset->SetValue(0);
  pan.PanRightBoundaryOffset->SetValue(0);
  pan.PanSpeed->SetValue(10);
  plate.PlateLeftBoundaryOffset->SetValue(0);
  plate.PlateRightBoundaryOffset->SetValue(0);
  plate.PlatePostionFromBottom->SetValue(0);
  const BrunchView view = BrunchView::Of(engine);
  // Starting both extremes at zero works because the pan sweeps to either side of the centre.
  float panLeft = 0, panRight = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    Play(nullptr, 1.0 / 60);
    const Vec3 p = pan.PanParent->GetTransform().Position();
    panLeft = std::min(panLeft, p.x);
    panRight = std::max(panRight, p.x);
    EXPECT_FLOAT_EQ(p.y, view.top - 1.5f);
  }
  // The pan is sampled once a frame while moving and may turn between samples, hence the wide
  // tolerance. The plate below is held against its limit and can be checked to 1e-4.
  EXPECT_NEAR(panLeft, view.left + 0.72f, 0.25f);
  EXPECT_NEAR(panRight, view.right - 0.72f, 0.25f);
  EXPECT_EQ(pan.PanSpeedText->Value(), "PanSpeed=> 10.00");
  // Held hard to each side and then tipped both ways, the plate stays inside its margins and band.
  const struct {
    Vec2 tilt;
    float x, y;
  } holds[] = {{{-0.5f, 0}, view.left + 0.9f, view.bottom + 1.6f},
               {{0.5f, 0}, view.right - 0.9f, view.bottom + 1.6f},
               {{0.5f, -0.5f}, view.right - 0.9f, view.bottom + 0.6f}};
  for (const auto& hold : holds) {
    for (int i = 0; i < 60 * 6; ++i) {
      // Input is applied directly because Play without a player always sends zero for the second
      // tilt axis.
      ApplyBoardMove({hold.tilt, 0}, engine.Input());
      engine.Frame();
    }
    const Vec3 p = plate.plateParent->GetTransform().Position();
    EXPECT_NEAR(p.x, hold.x, 1e-4) << hold.tilt.x << " " << hold.tilt.y;
    EXPECT_NEAR(p.y, hold.y, 1e-4) << hold.tilt.x << " " << hold.tilt.y;
  }
}

TEST_F(BrunchTest, OnceTheMenuIsOpenNothingScoresOrComesBack) {
  Start(GameType::Endurance);
  guide = true;
  Play(nullptr, 12);
  ASSERT_GT(Game().Score(), 0);
  DoubleTap();
  Play(nullptr, 0.5);
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  EXPECT_EQ(services->sent.size(), 1u);
  const int score = Game().Score();
  // Guidance is still on here, so a pancake thrown after the menu opened would be steered onto the
  // plate and show up in the score.
  Play(nullptr, 10);
  EXPECT_EQ(Game().Score(), score);
  EXPECT_TRUE(Spawner().Cakes().empty());
  EXPECT_FALSE(Spawner().IsSpawning());
}

TEST_F(BrunchTest, ATwistStillOpenWhenTheClockRunsOutStartsNothingAgain) {
  Start(GameType::CountDown, 8);
  Play(nullptr, 2);
  BrunchBuilderCakeController& burned = ThrowOverPlate(PanCake::BurnedCake);
  ASSERT_TRUE(UntilContact(burned));
  Play(nullptr, 0.1);
  ASSERT_TRUE(Run().IsTwisteActive());
  // Together with the two seconds already played, this passes the eight-second clock and also
  // leaves time for the open prompt to close.
  Play(nullptr, 6);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_FALSE(Game().IsGamePlaying());
  EXPECT_FALSE(Spawner().IsSpawning()) << "the prompt's close after the clock ran out throws nothing";
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, Game().Score());
}

TEST_F(BrunchTest, TheScriptedPlayerShowsTheGameAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 130);
  Play(nullptr, 131);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  // The recorded scene requests outlive a scene load, so the first run's result is read and then
  // cleared; otherwise the loop below would stop at once.
  services->scenes.clear();
  Start(GameType::CountDown, 130);
  BrunchPlayer player;
  bool sawStackLeave = false;
  // Stops at 125 of the 130 seconds so the counters can be read while the game is still running.
  // The six seconds played later carry it past the end.
  for (int i = 0; i < 60 * 125 && services->scenes.empty(); ++i) {
    Play(&player, 1.0 / 60);
    if (Game().Background() != 0) sawStackLeave = true;
  }
  BrunchBuilderGameController& game = Game();
  EXPECT_TRUE(sawStackLeave) << "a finished stack changes the kitchen";
  EXPECT_GE(game.Dressed(), 1);
  EXPECT_GE(player.Dodged(), 1);
  EXPECT_GE(game.Twists(), 2) << "a burned catch and three drops";
  EXPECT_EQ(player.CurrentStage(), BrunchPlayer::Stage::PlayOn);
  EXPECT_GE(game.Minutes(), 2);
  Play(&player, 6);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(std::to_string(info.Score), game.HudController->ScoreText->Value());
}

}  // namespace
}  // namespace corvane
