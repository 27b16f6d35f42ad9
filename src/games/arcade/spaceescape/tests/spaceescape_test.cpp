/*
 * Runs space escape games 41 and 43 frame by frame through the engine and checks chunk order,
 * hazards, lives, recovery stages, flights, squats and object counts. The fixture registers the
 * games; Start writes the run's settings and loads a scene, and only then can Game and Man find
 * their controllers. Play is the clock of the tests: each pass feeds one frame of board input,
 * adds a squat in progress and steps the engine. Many waits sit just before or just after a delay
 * in the game, so a changed number can move a check to the wrong side of it.
 */
#include "games/arcade/spaceescape/spaceescape.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct SpaceEscapeTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();

  // The games go into the registry before RegisterScenes is called on it, and the registry is made
  // a service before the router component is added.
  SpaceEscapeTest() {
    RegisterSpaceEscapeGames(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  }
  // Writes the settings before the load, so that the new scene starts with them. Id 43 loads the
  // squat scene, any other id the pro scene. A test may call it again, but must then fetch its
  // controllers anew.
  void Start(int id, GameType mode, int seconds = 0) {
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(id);
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow(id == 43 ? "SpaceEscapeSquatScene" : "SpaceEscapeProScene");
    engine.Frame();
  }
  // Needs a scene loaded by Start: the result of the search is dereferenced without a test.
  S_E_PGameController& Game() { return *engine.FindComponent<S_E_PGameController>(); }
  S_E_PPlayerController& Man() { return *Game().PlayerController; }
  float CameraY() { return Game().camera->GetTransform().Position().y; }
  /// Holds the board as the player asks; a squat pushes the accelerometer as a body does over 1.2 s.
  void Play(ScriptedPlayer* player, double seconds, Vec2 stillTilt = {0.001f, 0}) {
    // Seconds become whole frames at 60 a second: 0.5 gives 30 frames, 0.05 gives 3, and 0 runs
    // none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      const BoardMove move = player ? player->Play(engine) : BoardMove{stillTilt, 0};
      // A request made while a squat is running is dropped, so squatsMade goes up once for each
      // movement begun.
      if (move.squat && squatFrame < 0) {
        squatFrame = 0;
        ++squatsMade;
      }
      ApplyBoardMove(move, engine.Input());
      // One sine wave over 72 frames, added to what the move has just set: +0.45 at frame 18, 0 at
      // 36, -0.45 at 54. After frame 72 has been fed the counter goes back to -1.
      if (squatFrame >= 0) {
        engine.Input().acceleration.z +=
            0.45f * std::sin(static_cast<float>(squatFrame) / 72 * 2 * math::kPi);
        if (++squatFrame > 72) squatFrame = -1;
      }
      engine.Frame();
    }
  }
  /// A whole squat, and the 1.3 s lock after it.
  void Squat() {
    // Starts the wave at its beginning even if one is running. The 84 frames of Play outlast the
    // wave, so no squat is in progress on return.
    squatFrame = 0;
    Play(nullptr, 1.4);
  }
  /// Drops the spaceman under the view, into the kill zone.
  void Fall() {
    // Puts him 1.5 units below the lower edge of the view, at the middle of the column. The six
    // frames that follow let the game notice the fall.
    Man().GetTransform().SetPosition({0, CameraY() - SpaceEscapeView::kOrthographicSize - 1.5f, 0});
    Play(nullptr, 0.1);
  }
  // The frame without touches keeps two taps in a row apart; each call therefore costs two frames
  // of game time.
  void Tap() {
    engine.Input().touches = {Touch{0, TouchPhase::Ended, Vec2{100, 100}}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  }
  /// A pooled object placed just above the spaceman, where he meets it at once.
  S_E_PNodes& PlaceOn(S_E_PObjectPool& pool, NodetypePro kind, Vec3 offset = {0, 0, 0}) {
    // The pool must have a node of this kind to give. The node is moved before its collider and
    // object are switched on, so that it cannot meet anything at its former place.
    S_E_PNodes* node = pool.GetNodeOftype(kind);
    EXPECT_NE(node, nullptr);
    node->SetNode(Man().GetTransform().Position() + offset);
    node->Collider2D->SetEnabled(true);
    node->GetObject().SetActive(true);
    return *node;
  }
  // -1 means no squat; 0 to 72 is the next frame of the wave. Tests write 0 to begin a squat by
  // hand.
  int squatFrame = -1;
  // Counts the squats asked for by a scripted player, not those started by writing squatFrame.
  int squatsMade = 0;
};

// The scene starts with one chunk laid, so nine calls make ten. Every third place takes a hazard
// chunk, 3 and 4 in turn, and the places between take chunks 0 to 2.
TEST_F(SpaceEscapeTest, TheColumnRunsItsChunksInOrderWithHazardsFromTheThirdOn) {
  Start(41, GameType::Endurance);
  S_E_PObstacleController& column = *Game().ObstacleController;
  for (int i = 0; i < 9; ++i) column.GenerateNextSetOfNodes();
  const std::vector<int>& order = column.ChunkOrder();
  ASSERT_EQ(order.size(), 10u);
  EXPECT_EQ(order[0], 0);
  for (size_t i : {1u, 2u, 4u, 5u, 7u, 8u}) EXPECT_LE(order[i], 2) << i;
  EXPECT_EQ(order[3], 3);
  EXPECT_EQ(order[6], 4);
  EXPECT_EQ(order[9], 3);
  // The squat form runs chunk 5 first, then by the parity of the count: 5, 6, 5, 6.
  Start(43, GameType::Endurance);
  // Fetched again, since the second Start has loaded another scene.
  S_E_PObstacleController& squat = *Game().ObstacleController;
  for (int i = 0; i < 4; ++i) squat.GenerateNextSetOfNodes();
  EXPECT_EQ(squat.ChunkOrder(), (std::vector<int>{5, 5, 6, 5, 6}));
}

TEST_F(SpaceEscapeTest, NoHazardsInTheFirstTwoChunks) {
  for (int seed = 1; seed <= 6; ++seed) {
    // Seeded before Start, because the first chunk is already laid while the scene loads.
    engine.GetRandom().Seed(static_cast<std::uint64_t>(seed));
    Start(41, GameType::Endurance);
    S_E_PObstacleController& column = *Game().ObstacleController;
    while (column.ChunkOrder().size() < 2) column.GenerateNextSetOfNodes();
    // Also fails if the scene begins with more than two chunks, which the loop above would not
    // notice.
    ASSERT_EQ(column.ChunkOrder().size(), 2u);
    EXPECT_TRUE(column.BlackHolePool().UsedNodes().empty());
    EXPECT_TRUE(column.JetPackPool().UsedNodes().empty());
    column.GenerateNextSetOfNodes();
    EXPECT_GE(column.BlackHolePool().UsedNodes().size(), 1u) << "seed " << seed;
    EXPECT_LE(column.BlackHolePool().UsedNodes().size(), 2u);
  }
}

// Follows one set of three lives to its end: two falls, a wait until asteroids count again, an
// asteroid, then the stage that gives the lives back.
TEST_F(SpaceEscapeTest, TwoFallsAndAnAsteroidOpenTheStageOnceAndTheLivesComeBack) {
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  S_E_PLifeController& lives = Game().HudController->Lives;
  Fall();
  EXPECT_EQ(lives.Shown(), 2);
  Play(nullptr, 1.5);
  EXPECT_FALSE(Man()._isHitActivate) << "asteroid-proof for 3 s after a respawn";
  Play(nullptr, 2);
  Fall();
  EXPECT_EQ(lives.Shown(), 1);
  Play(nullptr, 4.5);
  // An asteroid costs a life only while this is set, so the third miss depends on the 4.5 s wait
  // above.
  ASSERT_TRUE(Man()._isHitActivate);
  // One asteroid meets both of his triggers: it costs one life.
  S_E_PNodes& rock = PlaceOn(Game().ObstacleController->AsteroidPool(), NodetypePro::Obstacle);
  Play(nullptr, 0.1);
  EXPECT_EQ(Game().MissCount(), 3);
  EXPECT_EQ(Game().AsteroidHits(), 1);
  EXPECT_FALSE(rock.GetObject().ActiveSelf()) << "back in its pool";
  // The stage is already active here although its object is hidden: the flag goes up with the
  // third miss, the object follows later.
  ASSERT_TRUE(Game().IsTwisteActive());
  EXPECT_FALSE(Game().TwistObj->ActiveSelf()) << "the stage opens 0.5 s after an asteroid";
  // A fall in that half second costs nothing more.
  Fall();
  EXPECT_EQ(Game().Falls(), 2);
  // With the 0.1 s after the asteroid and the 0.1 s inside Fall this makes 0.7 s, past the half
  // second.
  Play(nullptr, 0.5);
  EXPECT_TRUE(Game().TwistObj->ActiveSelf());
  EXPECT_EQ(Game().Stages(), 1);
  Play(nullptr, 10.3);
  EXPECT_FALSE(Game().IsTwisteActive()) << "a stage with nothing hit ends after 10 s";
  EXPECT_EQ(lives.Shown(), 3);
  EXPECT_EQ(Game().MissCount(), 0);
  Fall();
  EXPECT_EQ(lives.Shown(), 2) << "the next miss hides only the first icon";
}

TEST_F(SpaceEscapeTest, TheStageEndsOnTwoHitsEachSideAndEverySecondStageSwapsTheWorld) {
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  // Three falls use up the lives. The 1.2 s after each gives him time to come back before the next
  // one.
  auto openStage = [&] {
    for (int i = 0; i < 3; ++i) {
      Fall();
      Play(nullptr, 1.2);
    }
    // A failed ASSERT inside a lambda leaves the lambda, not the test, so the lines after a call
    // still run.
    ASSERT_TRUE(Game().IsTwisteActive());
  };
  openStage();
  S_E_PTwistPlayerController& stage = *Game().TwistPlayerController;
  // The counts are written straight into the controller, without twisting the board. Five hits in
  // all are not enough: each side needs two of its own.
  stage._leftHitCount = 4;
  stage._rightHitCount = 1;
  Play(nullptr, 0.1);
  EXPECT_TRUE(Game().IsTwisteActive()) << "four on the left and one on the right is not enough";
  stage._rightHitCount = 2;
  Play(nullptr, 0.05);
  EXPECT_FALSE(Game().TwistObj->ActiveSelf()) << "the second right hit ends it at once";
  EXPECT_EQ(Game().StagesWon(), 1);
  EXPECT_EQ(Game().EnvironmentType(), 0) << "the first stage keeps environment 0";
  // Longer than the 10 s the stage would have lasted, so a timer left over from the early end
  // would show itself here.
  Play(nullptr, 11);
  EXPECT_FALSE(Game().IsTwisteActive());
  EXPECT_EQ(Game().Stages(), 1) << "an early end is not ended again when its 10 s run out";
  EXPECT_EQ(Game().MissCount(), 0);
  // Taken before the second stage, so that the one extra chunk found later is the one laid by the
  // swap.
  const size_t chunks = Game().ObstacleController->ChunkOrder().size();
  openStage();
  Play(nullptr, 10.5);
  ASSERT_FALSE(Game().IsTwisteActive());
  EXPECT_EQ(Game().EnvironmentType(), 1) << "the end of the second stage swaps";
  // The index does not follow the environment number: with EnvironmentType at 1, Environments[0]
  // is the active object.
  EXPECT_TRUE(Game().Environments[0]->ActiveSelf());
  EXPECT_FALSE(Game().Environments[1]->ActiveSelf());
  EXPECT_EQ(Game().ObstacleController->ChunkOrder().size(), chunks + 1) << "and builds a chunk at once";
  // Goes through parked nodes as well as used ones. Comparing height to width, about 1.208, leaves
  // out how large the platform is.
  for (S_E_PNodes* n : Game().ObstacleController->PlatformPool().AllNodes())
    if (n->nodetypePro == NodetypePro::Normal && n->GetObject().Name() != "ChargingPad") {
      EXPECT_NEAR(n->GetTransform().LocalScale().y / n->GetTransform().LocalScale().x, 0.74925f / 0.62f,
                  1e-3f);
    }
  // The chunk built by the swap is of the environment-1 kinds.
  int newKinds = 0;
  // Nothing links a node to its point, so they are paired by place, less than 0.01 apart.
  for (const Object* point : Game().ObstacleController->CurrentChunk()->NodePoints)
    for (S_E_PNodes* n : Game().ObstacleController->PlatformPool().UsedNodes())
      if (glm::length(n->GetTransform().Position() - point->GetTransform().Position()) < 0.01f) {
        EXPECT_TRUE(n->nodetypePro == NodetypePro::NormalType2 ||
                    n->nodetypePro == NodetypePro::MoveableType2 ||
                    n->nodetypePro == NodetypePro::BreakableType2);
        ++newKinds;
      }
  // Without this minimum the test would also pass if no node matched a point.
  EXPECT_GE(newKinds, 3);
  // The third stage leaves the environment at 1; the change back comes with the fourth.
  openStage();
  Play(nullptr, 10.5);
  openStage();
  Play(nullptr, 10.5);
  EXPECT_EQ(Game().EnvironmentType(), 0) << "the fourth swaps back";
}

TEST_F(SpaceEscapeTest, ABlackHoleTakesNoLifeAndTheRespawnRestoresHisBody) {
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  PlaceOn(Game().ObstacleController->BlackHolePool(), NodetypePro::BlackHole);
  Play(nullptr, 0.05);
  EXPECT_FALSE(Man()._isActive);
  EXPECT_EQ(Man().Rigidbody->GravityScale(), 0);
  Play(nullptr, 1.4);
  EXPECT_TRUE(Man().GetObject().ActiveSelf()) << "gone only 1.5 s after the contact";
  // He is away for just 0.1 s. The checks fall about 1.45, 1.6 and 1.7 s after the hole is placed,
  // so a longer step here would jump over his absence.
  Play(nullptr, 0.15);
  EXPECT_FALSE(Man().GetObject().ActiveSelf());
  Play(nullptr, 0.1);
  EXPECT_TRUE(Man().GetObject().ActiveSelf()) << "back 0.1 s later";
  EXPECT_EQ(Game().MissCount(), 0);
  EXPECT_EQ(Man().Rigidbody->GravityScale(), 1);
  EXPECT_EQ(Man().GetObject().Parent(), Man().ParentObj);
  Play(nullptr, 1.1);
  EXPECT_TRUE(Man()._isActive) << "frozen for 1 s, then on";
  EXPECT_FALSE(Man().Rigidbody->IsKinematic());
}

TEST_F(SpaceEscapeTest, AChunksLineCrossedWhileHeTouchesNothingStillLaysOutTheNext) {
  // Swallowed or charging, he touches nothing, yet the column must go on above him.
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  S_E_PNodeData& chunk = *Game().ObstacleController->CurrentChunk();
  // Read before he moves, because a new chunk changes what CurrentChunk returns.
  const float line = chunk.GenarationCollider->GetObject().GetTransform().Position().y;
  const size_t before = Game().ObstacleController->ChunkOrder().size();
  Man().GamePaused();
  // Carries him through the line by hand, 0.1 a frame for about twenty frames. One more chunk, not
  // one per frame, shows that a line fires once.
  for (float y = line - 1; y < line + 1; y += 0.1f) {
    Man().GetTransform().SetPosition({0, y, 0});
    engine.Frame();
  }
  EXPECT_EQ(Game().ObstacleController->ChunkOrder().size(), before + 1);
}

TEST_F(SpaceEscapeTest, JetPacksExtendTheFlightAndGoBackToTheirOwnPool) {
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  S_E_PObstacleController& column = *Game().ObstacleController;
  const int score = Game().Score();
  S_E_PNodes& first = PlaceOn(column.JetPackPool(), NodetypePro::JetPack);
  Play(nullptr, 0.05);
  EXPECT_TRUE(Man().isHitPowerups);
  EXPECT_EQ(Game().Score() - score, S_E_PGameController::kCollectableValue);
  const auto& free = column.JetPackPool().FreeNodes();
  // The collected node must be back among the free ones of the pool it came from, ready for use
  // again.
  EXPECT_NE(std::find(free.begin(), free.end(), &first), free.end());
  EXPECT_FALSE(column.PlatformPool().Owns(&first));
  Play(nullptr, 2);
  PlaceOn(column.JetPackPool(), NodetypePro::JetPack);
  // By now about 4.4 s have passed since the first pack but 2.4 since the second, so a flight
  // timed from the first would have ended.
  Play(nullptr, 2.4);
  EXPECT_TRUE(Man().isHitPowerups) << "2.5 s from the second";
  const float y = Man().GetTransform().Position().y;
  EXPECT_NEAR(CameraY(), y, 0.5f) << "the camera keeps his height during a flight";
  Play(nullptr, 0.2);
  EXPECT_FALSE(Man().isHitPowerups);
}

TEST_F(SpaceEscapeTest, OnceTheMenuIsOpenNothingScoresOrComesBack) {
  Start(41, GameType::Endurance);
  Play(nullptr, 1);
  Fall();
  Play(nullptr, 1.5);
  Fall();
  Play(nullptr, 4);
  // Two misses are needed for the asteroid below to be the third, and the 4 s before this take him
  // past the time when asteroids do not count.
  ASSERT_EQ(Game().MissCount(), 2);
  PlaceOn(Game().ObstacleController->AsteroidPool(), NodetypePro::Obstacle);
  Play(nullptr, 0.05);
  ASSERT_TRUE(Game().IsTwisteActive());
  // The stage is about to open; the menu opens first (taps are read until the stage shows).
  Game().Run->playing = true;
  // The stage is due 30 frames after the asteroid. Three have run, the taps take four and the wait
  // below 21, so the menu is checked at frame 28.
  Tap();
  Tap();
  Play(nullptr, 0.35);
  ASSERT_TRUE(Game().Run->IsRestartMenuActive());
  const int score = Game().Score();
  // Longer than the delay and the 10 s of a stage together, so anything still pending would have
  // come up.
  Play(nullptr, 12);
  EXPECT_FALSE(Game().TwistObj->ActiveSelf()) << "the pending stage never opens behind the menu";
  EXPECT_EQ(Game().Score(), score);
  EXPECT_FALSE(Man()._isActive);
  // Stages counts a stage when it opens, not when it is announced: the flag was up, yet the count
  // is 0.
  EXPECT_EQ(Game().Stages(), 0);
}

TEST_F(SpaceEscapeTest, SquatLandingsPulsesAndAChargingPad) {
  Start(43, GameType::Endurance);
  Play(nullptr, 2);
  ASSERT_TRUE(Man().Standing());
  EXPECT_EQ(Game().Score(), S_E_PGameController::kPlatformJumbScore) << "the first landing pays";
  // A squat platform asking for six: 10 a squat, squats under 1.3 s apart count once.
  S_E_PNodes& pad = PlaceOn(Game().ObstacleController->PlatformPool(), NodetypePro::Squat, {0, 2.5f, 0});
  pad.squatCount = 6;
  // This squat sends him up to the pad 2.5 above. It is not taken from the pad's six, which are
  // loaded as he lands.
  Squat();
  Play(nullptr, 1.2);
  ASSERT_TRUE(Man().Standing());
  ASSERT_EQ(Man()._squatPulseCount, 6);
  EXPECT_EQ(Game().HudController->Instruction.squatText->Value(), "6 SQUAT PULSE TO JUMP ");
  const int before = Game().Score();
  Play(nullptr, 0);
  squatFrame = 0;
  Play(nullptr, 0.8);
  // Restarts the wave 0.8 s after the first, inside the 1.3 s lock, so the second squat must not
  // pay.
  squatFrame = 0;
  Play(nullptr, 1.2);
  EXPECT_EQ(Game().Score() - before, S_E_PGameController::kSquatPlatformSquatScore) << "one squat counted";
  // One squat is done, four more leave 6 - 5 = 1.
  for (int i = 0; i < 4; ++i) Squat();
  EXPECT_EQ(Man()._squatPulseCount, 1);
  const float y = Man().GetTransform().Position().y;
  // The count reads 1 before and after the sixth squat, so Standing() is what shows that it was
  // taken: he no longer stands, yet has not begun to move.
  squatFrame = 0;
  Play(nullptr, 0.5);
  EXPECT_EQ(Man()._squatPulseCount, 1) << "counted, and the count starts again";
  EXPECT_FALSE(Man().Standing());
  EXPECT_LT(std::fabs(Man().Rigidbody->Velocity().y), 0.01f) << "the jump comes 0.8 s after the sixth";
  Play(nullptr, 0.6);
  EXPECT_GT(Man().GetTransform().Position().y, y + 1) << "up and away";
  // A charging pad: six swings past 0.3 each way pay 30 and launch him about 1.1 s later.
  Play(nullptr, 2);
  Object& chargingPad = Game().ObstacleController->ChargingPadObj(engine.ActiveScene());
  // The pad is brought to him, which saves steering him onto it.
  chargingPad.GetTransform().SetPosition(Man().GetTransform().Position());
  Play(nullptr, 0.05);
  ASSERT_TRUE(Man()._isChargingPad);
  EXPECT_EQ(Game().HudController->Instruction.insText->Value(), " TWIST TO CHARGE ");
  EXPECT_TRUE(chargingPad.HasTag(se_tags::kUsedPad));
  const int charged = Game().Score();
  // Each side is held 12 frames at 0.4, beyond the 0.3 a swing needs. The reward is paid once for
  // all six.
  for (int i = 0; i < 6; ++i) {
    Play(nullptr, 0.2, {0.4f, 0});
    Play(nullptr, 0.2, {-0.4f, 0});
  }
  EXPECT_EQ(Game().Score() - charged, S_E_PGameController::kTwistCompleteScore);
  float launch = 0;
  // Sampled every frame for 1.5 s, because the highest speed lasts a moment and a single reading
  // could miss it.
  for (int i = 0; i < 90; ++i) {
    Play(nullptr, 1.0 / 60);
    launch = std::max(launch, Man().Rigidbody->Velocity().y);
  }
  EXPECT_GT(launch, 18) << "launched";
}

TEST_F(SpaceEscapeTest, TheSquatStagePaysSixtyAndLeavesNothingPending) {
  Start(43, GameType::Endurance);
  Play(nullptr, 2);
  for (int i = 0; i < 3; ++i) {
    Fall();
    Play(nullptr, 1.2);
  }
  ASSERT_TRUE(Game().IsSquatPulses());
  const int before = Game().Score();
  // A squat in the last second before the 10 s bypass: its jump would come after the stage has ended.
  Play(nullptr, 8.1);
  // The squat begins about 9.3 s into the stage and the bypass comes at 10, so it is paid but its
  // jump is still to come when the stage closes.
  squatFrame = 0;
  Play(nullptr, 1.0);
  EXPECT_FALSE(Game().IsTwisteActive()) << "ended by the bypass";
  EXPECT_EQ(Game().Score() - before, S_E_PGameController::SquatPulseScore);
  Play(nullptr, 12);
  EXPECT_EQ(Game().Stages(), 1);
  EXPECT_EQ(Game().MissCount(), 0);
  // One miss, then longer than a bypass takes: a timer left from the first stage would set the
  // count back to 0.
  Fall();
  Play(nullptr, 11);
  EXPECT_EQ(Game().MissCount(), 1) << "no late bypass refills the lives in play";
  for (int i = 0; i < 2; ++i) {
    Fall();
    Play(nullptr, 1.2);
  }
  ASSERT_TRUE(Game().IsSquatPulses());
  const int stage = Game().Score();
  // Each step outlasts both the squat and its lock. The third is counted a little after it starts,
  // so 2.1 s later the stage is still on and 0.3 s more ends it.
  for (int i = 0; i < 3; ++i) {
    squatFrame = 0;
    Play(nullptr, 2.1);
  }
  EXPECT_EQ(Game().Score() - stage, 3 * S_E_PGameController::SquatPulseScore);
  EXPECT_TRUE(Game().IsTwisteActive()) << "the stage ends 2 s after the third squat";
  Play(nullptr, 0.3);
  EXPECT_FALSE(Game().IsTwisteActive());
}

TEST_F(SpaceEscapeTest, AnUnusedPadGoesWithItsPlatform) {
  Start(43, GameType::Endurance);
  S_E_PObstacleController& column = *Game().ObstacleController;
  column.GenerateNextSetOfNodes();
  S_E_PNodes* carrier = nullptr;
  for (S_E_PNodes* n : column.PlatformPool().UsedNodes())
    if (n->chargingPad.Get()) carrier = n;
  ASSERT_NE(carrier, nullptr) << "the tenth point carries a pad";
  // A handle instead of a pointer, because it reads as null once the pad is destroyed.
  Handle<Object> pad = carrier->chargingPad;
  column.ResetNode(*carrier);
  Play(nullptr, 0.05);
  EXPECT_EQ(pad.Get(), nullptr);
  // The platform goes back to its pool, so a pad left among its children would turn up again
  // wherever it is used next.
  EXPECT_TRUE(std::none_of(carrier->GetObject().GetTransform().Children().begin(),
                           carrier->GetObject().GetTransform().Children().end(),
                           [](Object* c) { return c->HasTag(se_tags::kPad); }));
}

TEST_F(SpaceEscapeTest, ABoardLeftStillForTenMinutesLeavesNothingBehind) {
  // Diamonds keep coming every 7 s and asteroids drift sideways as they fall: none may pile up.
  for (int id : {41, 43}) {
    Start(id, GameType::Endurance);
    Play(nullptr, 60);
    const size_t early = engine.ActiveScene().Objects().size();
    // At one diamond every 7 s about 77 come in this time, against the 8 allowed below, so they
    // have to be taken back as the game runs.
    Play(nullptr, 540);
    EXPECT_LE(engine.ActiveScene().Objects().size(), early + 20) << id;
    int placedDiamonds = 0;
    for (S_E_PNodes* d : Game().ObstacleController->DiamondPool().AllNodes())
      if (d->GetObject().ActiveSelf()) ++placedDiamonds;
    EXPECT_LE(placedDiamonds, 8) << "no trail of diamonds above the column";
  }
}

TEST_F(SpaceEscapeTest, TheScriptedPlayersShowEverythingAndOutscoreAStillBoard) {
  for (int id : {41, 43}) {
    // Long enough for two recovery stages of game 41, and the pad, the squat platform and the stage of 43.
    const int seconds = id == 41 ? 300 : 150;
    Start(id, GameType::CountDown, seconds);
    Play(nullptr, seconds + 1);
    ASSERT_FALSE(services->scenes.empty());
    // The score of an untouched board in the same game and time is what the player has to beat.
    const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
    // Emptied so that the loop below stops at the second game's end and not at the first's entry.
    services->scenes.clear();
    Start(id, GameType::CountDown, seconds);
    squatsMade = 0;
    std::unique_ptr<ScriptedPlayer> player = registry->Find(id)->player();
    float top = -100;
    bool envOnePlayed = false;
    size_t objectsAfterWarmUp = 0;
    for (int s = 0; s <= seconds && services->scenes.empty(); ++s) {
      Play(player.get(), 1);
      top = std::max(top, Man().GetTransform().Position().y);
      envOnePlayed = envOnePlayed || (Game().EnvironmentType() == 1 && !Game().IsTwisteActive());
      // Counted at half time, when the pools should have grown; the second half may add less than
      // a tenth.
      if (s == seconds / 2) objectsAfterWarmUp = engine.ActiveScene().Objects().size();
    }
    // Pools grow to what the column needs and then hold; the first swap fills the other world's kinds
    // once. Nothing is left behind out of reach.
    EXPECT_LT(engine.ActiveScene().Objects().size(), objectsAfterWarmUp + objectsAfterWarmUp / 10) << id;
    Play(nullptr, 0.2);  // a squat begun in the last frames is counted as it goes down
    ASSERT_FALSE(services->scenes.empty());
    EXPECT_GT(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, still) << id;
    if (id == 41) {
      EXPECT_GE(Game().ObstacleController->ChunkOrder().size(), 4u);
      EXPECT_GT(top, 60) << "three chunks and more climbed";
      EXPECT_GE(Game().HudController->Instruction.LegLiftsShown(), 1);
      EXPECT_GE(Man().JetPacks(), 1);
      EXPECT_GE(Man().BlackHoles(), 1);
      EXPECT_GE(Game().Stages(), 2);
      EXPECT_GE(Game().StagesWon(), 1);
      // At least one stage must also run out its time, so that both ways of ending are shown.
      EXPECT_LT(Game().StagesWon(), Game().Stages());
      EXPECT_TRUE(envOnePlayed);
    } else {
      EXPECT_GE(Game().PadsCharged(), 1);
      EXPECT_GE(Game().SquatPlatformSquats(), 1);
      EXPECT_GE(Game().StagesWon(), 1);
      // Compares the game's counter with the squats Play began, so a squat missed or counted twice
      // shows up.
      EXPECT_EQ(Game().SquatsInGame(), squatsMade) << "the counter equals the squats made";
    }
  }
}

}  // namespace
}  // namespace corvane
