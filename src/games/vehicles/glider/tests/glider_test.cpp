#include "games/vehicles/glider/glider.h"
#include "minigame/ground_patches.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;
using P = GliderItemPlacementController;

constexpr BoardMove kClimb{{0, -0.2f}};

struct GliderTest : testing::GameFixture {
  GliderTest() : GameFixture(RegisterGliderGame, 4) {}

  GliderPlayerController& Pilot() { return *engine.FindComponent<GliderPlayerController>(); }
  GliderGameState& State() { return *engine.FindComponent<GliderGameState>(); }
  GliderHUDScreenController& Hud() { return *engine.FindComponent<GliderHUDScreenController>(); }
  P& Placement() { return *engine.FindComponent<P>(); }
  Vec3 At() { return Pilot().GetTransform().Position(); }

  /// Opens the scene and runs the take-off; returns the seconds it took.
  double TakeOff(GameType mode = GameType::Endurance, int seconds = 0) {
    Start(mode, seconds);
    double t = 0;
    while (Pilot().CurrentState() != GliderState::Flying && t < 6) {
      engine.Frame();
      t += 1.0 / 60;
    }
    return t;
  }
  /// Up to the top of the corridor, over every hill, with an empty sky ahead.
  void ClimbClear() {
    Placement().StopPlacement();
    for (GliderPlayerItem* item : engine.ActiveScene().FindComponents<GliderPlayerItem>())
      item->DeactivateItem();
    Hold(kClimb, 12);
  }
  /// An item of a type, from the pool, prepared as a pass prepares it, just ahead of the glider.
  Object& Ahead(const std::string& type, float distance) {
    Object& item = *GliderGameObjectPoolManager::Find()->GetItems(type, 1).front();
    Placement().PrepareItems({&item}, type);
    item.GetTransform().SetPosition(At() + Vec3{0, 2.4f, distance});
    return item;
  }
  /// Flies on until the pilot leaves flight, at most a second.
  void UntilCrashed() {
    for (int i = 0; i < 60 && Pilot().CurrentState() == GliderState::Flying; ++i) engine.Frame();
  }
  std::vector<Json> Posts() const {
    std::vector<Json> out;
    for (const std::string& body : services->sent) out.push_back(Json::parse(body));
    return out;
  }
};

TEST_F(GliderTest, RunsOffTheDeckIntoFlightWhenTheTakeOffFadesIntoFly) {
  Start(GameType::Endurance);
  EXPECT_EQ(Pilot().CurrentState(), GliderState::TakingOff);
  // A double tap on the ground is dropped, and the next one counts again.
  DoubleTap();
  EXPECT_EQ(engine.FindComponent<KRVRestartGameController>(), nullptr);
  EXPECT_FALSE(GliderInputController::Find()->_isShowRestartMenu);
  const float startZ = At().z;
  double t = 0;
  float lowest = At().y;
  auto* animator = Pilot()._playerAnimationController->animator;
  bool sawFade = false;
  while (Pilot().CurrentState() == GliderState::TakingOff && t < 6) {
    sawFade = sawFade || animator->IsInTransitionToTag("Fly");
    engine.Frame();
    lowest = std::min(lowest, At().y);
    t += 1.0 / 60;
  }
  EXPECT_EQ(Pilot().CurrentState(), GliderState::Flying);
  EXPECT_TRUE(sawFade || animator->IsInTransitionToTag("Fly"));
  EXPECT_GT(t, 0.6) << "the run lasts the take-off clip";
  EXPECT_LT(t, 3);
  EXPECT_GT(At().z, startZ + 2) << "ran forward down the deck";
  EXPECT_GT(lowest, 58) << "on the deck, not through it";
  EXPECT_NEAR(Pilot().Speed(), 5, 0.5f);
  EXPECT_EQ(Hud().DistanceValueText->Value(), "0.0 MILES");
  Hold(kClimb, 10);
  EXPECT_NE(Hud().DistanceValueText->Value(), "0.0 MILES") << "the HUD counts once the glider flies";

  DoubleTap();
  EXPECT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
}

// Points for speed come per frame, from 50 up; a boost holds 175 for 4 s and ends at the cap.
TEST_F(GliderTest, SpeedEarnsPointsPerFrameAboveFiftyAndABoostEndsAtTheCap) {
  TakeOff();
  ClimbClear();
  struct Case {
    float speed;
    bool boost;
    int frames;
    float points;  // expected, within one
  };
  for (Case c : {Case{5, false, 180, 0}, Case{125, false, 120, 12}, Case{30, true, 120, 20}}) {
    Pilot()._gliderVelocity = c.speed;
    Pilot()._scoreObtainedForSpeed = 0;
    if (c.boost) Pilot().TakeBoost();
    const std::int64_t before = State().CorvaneScore;
    Hold({}, c.frames / 60.0);
    EXPECT_NEAR(static_cast<float>(State().CorvaneScore - before), c.points, 1.01f) << "from " << c.speed;
    if (c.boost) {
      EXPECT_FLOAT_EQ(Pilot().Speed(), 175);
      Hold({}, 2.1);
      EXPECT_FLOAT_EQ(Pilot().Speed(), 125) << "not back to 30";
    }
  }
  EXPECT_FLOAT_EQ(Pilot().Speed(), 125);
  EXPECT_EQ(At().y, 100) << "the corridor's roof";
}

// Each item met at speed, through its trigger: what it does to the points, the speed and the flight.
TEST_F(GliderTest, ItemsMetAtSpeedScoreSlowAndPromptAsTheirKindSays) {
  TakeOff();
  ClimbClear();
  struct Case {
    const char* type;
    float speed;
    std::int64_t score;
    std::int64_t after;  // within one: speed points come meanwhile
    std::optional<float> speedAfter;
    bool prompt;
  };
  const Case cases[] = {
      {P::kItemTypeObstacle, 40, 7, 0, 5, false},
      {P::kItemTypeObstacle, 125, 30, 20, 75, false},
      {P::kItemTypeObstacleBird, 125, 7, 0, 5, true},
      {P::kItemTypeCollectibleBalloon, 125, 100, 70, 5, true},
      {P::KItemTypeObstacleCorvaneSquareBadge, 100, 50, 20, 100, true},
      {P::kItemTypeCollectibleCircle, 125, 10, 60, std::nullopt, false},
      {P::kItemTypeCollectible, 125, 10, 15, std::nullopt, false},
      {P::kItemTypePowerUp, 60, 0, 0, 175, false},
  };
  for (const Case& c : cases) {
    Pilot()._gliderVelocity = c.speed;
    State().CorvaneScore = c.score;
    Object& item = Ahead(c.type, 1.2f * c.speed / 60 + 2);
    for (int i = 0; i < 4 && item.ActiveSelf(); ++i) engine.Frame();
    EXPECT_FALSE(item.ActiveSelf()) << c.type << " back in its pool once met";
    EXPECT_NEAR(static_cast<float>(State().CorvaneScore), static_cast<float>(c.after), 1.01f) << c.type;
    if (c.speedAfter) {
      EXPECT_NEAR(Pilot().Speed(), *c.speedAfter, 0.6f) << c.type;
    }
    Hold({}, 1.2);
    EXPECT_EQ(Pilot()._isTwistVisible, c.prompt) << c.type;
    Hold({}, c.prompt ? 3.0 : 0.2);  // a prompt left alone recovers after 3 s
    EXPECT_EQ(Pilot().CurrentState(), GliderState::Flying) << c.type;
    Hold(kClimb, 1.5);  // back up what the hit cost
  }
}

// The ground: 50 points off, a fall, and the glider is put back on top of the corridor over where it
// flew a while ago; once by a twist (either side first), once by waiting.
TEST_F(GliderTest, AGroundCrashRecoversByATwistOrAfterThreeSeconds) {
  TakeOff();
  ClimbClear();
  for (bool twist : {true, false}) {
    // Out to the left, then sliding right into the crash: the safe place is behind, to the left.
    Hold({{-0.2f, 0}}, 3);
    Hold({{0.2f, 0}}, 2.5);
    Object& hill = engine.ActiveScene().Create("Ridge");
    hill.SetTag("Ground");
    hill.Add<BoxCollider>().size = {40, 40, 4};
    hill.GetTransform().SetPosition(At() + Vec3{0, 0, 6});
    State().CorvaneScore = 30;
    UntilCrashed();
    const Vec3 before = At();
    EXPECT_EQ(Pilot().CurrentState(), GliderState::Crashed);
    EXPECT_EQ(State().CorvaneScore, 0) << "30 - 50 stops at 0";
    hill.Destroy();
    Hold({}, 1.0);
    ASSERT_TRUE(Pilot()._isTwistVisible);
    EXPECT_TRUE(Hud().DarkBg->Visible());
    EXPECT_LT(At().y, 99) << "it fell";
    if (twist) {
      Hold({{0, 0}, 14}, 0.3);  // left first
      EXPECT_EQ(Hud().InformText->Value(), "TWIST RIGHT");
      Hold({{0, 0}, 0}, 0.2);  // back to level undoes nothing
      Hold({{0, 0}, -14}, 0.3);
    } else {
      Hold({}, 1.8);
      EXPECT_TRUE(Pilot()._isTwistVisible) << "not before 3 s";
      Hold({}, 1.3);
    }
    EXPECT_EQ(Pilot().CurrentState(), GliderState::Flying);
    EXPECT_FALSE(Pilot()._isTwistVisible);
    EXPECT_FALSE(Hud().DarkBg->Visible());
    EXPECT_EQ(At().y, 100);
    EXPECT_LT(At().x, before.x - 20) << "over where it flew 2 to 4 s before";
  }
}

TEST_F(GliderTest, AnObstacleTaggedObjectCrashesEvenBeforeTheFlightAndIsHidden) {
  TakeOff();
  ClimbClear();
  Object& mast = engine.ActiveScene().Create("Mast");
  mast.SetTag("Obstacle");
  mast.Add<BoxCollider>().size = {6, 30, 3};
  mast.GetTransform().SetPosition(At() + Vec3{0, 0, 8});
  State().CorvaneScore = 80;
  UntilCrashed();
  EXPECT_EQ(Pilot().CurrentState(), GliderState::Crashed);
  EXPECT_FALSE(mast.ActiveSelf());
  EXPECT_EQ(State().CorvaneScore, 30);
}

// The pause menu posts the run so far once, in the glider's own form, and nothing moves or scores
// behind it; End leads to the game-over scene without a second post.
TEST_F(GliderTest, ThePauseMenuPostsTheRunOnceAndEndPostsNothingMore) {
  TakeOff();
  ClimbClear();
  Hold({}, 5);
  ASSERT_GT(State().CorvaneScore, 0);
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  ASSERT_EQ(services->sent.size(), 1u);
  const Json post = Posts()[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : post.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"score", "duration", "access_token", "session", "application_id",
                                            "game_type", "challenge_code", "created_date"}));
  EXPECT_EQ(post["score"], Hud().ScoreText->Value());
  EXPECT_EQ(post["application_id"], "4");
  EXPECT_EQ(post["game_type"], "Endurance");
  EXPECT_TRUE(services->busy);
  services->Answer(200, true, "{}");  // taken, but no rank in the reply
  EXPECT_FALSE(services->busy) << "the indicator goes on every reply";

  const std::string shown = Hud().ScoreText->Value();
  const Vec3 at = At();
  Hold({{0.2f, 0.2f}}, 5);
  DoubleTap();
  EXPECT_EQ(Hud().ScoreText->Value(), shown);
  EXPECT_EQ(At(), at);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, "GameOverScene");
  EXPECT_EQ(services->sent.size(), 1u);
}

// How the menu's post goes in the other kinds of run, and when the service fails.
TEST_F(GliderTest, TheMenusPostKeepsTheChallengeBookkeepingAndSaysWhatFailed) {
  struct Case {
    const char* name;
    ChallengeType challenge;
    GameType type;
    int status;
    bool success;
    std::size_t posts;
    std::string message;
  };
  const Case cases[] = {
      {"single phone", ChallengeType::SinglePhone, GameType::Endurance, 200, true, 0, ""},
      {"accumulated day not done", ChallengeType::SinglePlayer, GameType::Accumulated, 200, true, 1, ""},
      {"server error", ChallengeType::SinglePlayer, GameType::Endurance, 500, false, 1,
       "ERROR: Unable to connect to the server as a network error has occurred. Please try again later."},
      {"refused", ChallengeType::SinglePlayer, GameType::Endurance, 200, false, 1,
       "ERROR: An error occurred during the exercise creation. Please try again later."},
  };
  for (const Case& c : cases) {
    services->sent.clear();
    services->messages.clear();
    services->run.CurrentChallegeType = c.challenge;
    services->run.CurrentGameInfo->ChallengeCode = "ACC1";
    // Half the day's 600 s still to go: 100 s played before this run.
    services->run.ChallengeTotalTime = 600;
    services->run.AccumulatedUserAchived = 100;
    services->run.AccumulatedTargetTime = 500;
    TakeOff(c.type, 600);
    Hold({}, 8);
    DoubleTap();
    ASSERT_EQ(services->sent.size(), c.posts) << c.name;
    if (c.posts) services->Answer(c.status, c.success, "{}");
    EXPECT_EQ(services->messages.empty() ? "" : services->messages.back(), c.message) << c.name;
    EXPECT_FALSE(services->busy) << c.name;
    if (c.type == GameType::Accumulated) {
      EXPECT_EQ(Posts()[0]["challenge_code"], "ACC1") << "an unfinished day keeps its code";
      EXPECT_GT(services->run.CurrentGameInfo->CountDownTime, 450) << "what is left of the day's 600 s";
      EXPECT_GT(services->run.AccumulatedUserAchived, 100);
    }
    services->pending.clear();
  }
}

// Passes are laid 800 ahead, then every 650 flown; circles and badges wait a second, balloons and
// boosts five, birds fifteen; badges cycle; items left behind go back to their pool.
TEST(GliderPlacement, PassesTimersBadgeCycleAndThePool) {
  Engine engine;
  GameRegistry registry;
  RegisterGliderGame(engine, registry);
  Scene& scene = engine.LoadSceneNow("Test");
  Object& player = scene.Create("Player");
  Object& items = scene.Create("Items");
  auto& pool = items.Add<GliderGameObjectPoolManager>();
  pool.Init(glider::ItemPrefabs());
  auto& placement = items.Add<P>();
  placement.StrengthSprites = placement.TubeTextures = placement.BalloonTextures = {Color::Hex(0xFF0000)};
  placement._playerTransform = player.GetHandle();
  placement._layoutController = &items.Add<ItemLayoutController>();
  placement._pool = &pool;
  engine.Frame();
  placement.StartPlacement();
  auto made = [&](const std::string& id) { return pool.CreatedCount(id); };
  auto untilPass = [&](int pass) {
    for (int i = 0; i < 60 * 30 && placement.Passes() < pass; ++i) {
      player.GetTransform().Translate({0, 0, 125.0f / 60});
      engine.Frame();
    }
    engine.RunSeconds(0.2);  // one group a frame
  };
  auto badges = [&] {
    return std::vector<int>{made(P::KItemTypeObstacleCorvaneCircleBadge),
                            made(P::KItemTypeObstacleCorvaneSquareBadge),
                            made(P::KItemTypeObstacleCorvaneTriangleBadge)};
  };
  engine.RunSeconds(0.2);
  EXPECT_EQ(placement.Passes(), 1);
  EXPECT_EQ(made(P::kItemTypeObstacle), 4);
  for (const char* id : {P::kItemTypeCollectibleCircle, P::kItemTypeObstacleBird, P::kItemTypePowerUp,
                         P::kItemTypeCollectibleBalloon, P::KItemTypeObstacleCorvaneCircleBadge})
    EXPECT_EQ(made(id), 0) << id << " not in the first pass";
  for (Object* child : items.GetTransform().Children()) {
    const float z = child->GetTransform().Position().z;
    EXPECT_GE(z, 800);
    EXPECT_LE(z, 800 + 1100);
  }
  untilPass(2);
  EXPECT_NEAR(player.GetTransform().Position().z, 650, 5) << "after 650 units of flight";
  EXPECT_FLOAT_EQ(placement._lastPlacementStartPoint.z, 1450) << "650 further on";
  EXPECT_EQ(made(P::kItemTypeCollectibleCircle), 1);
  EXPECT_EQ(made(P::kItemTypePowerUp), 1);
  EXPECT_EQ(made(P::kItemTypeCollectibleBalloon), 2);
  EXPECT_EQ(made(P::kItemTypeObstacleBird), 0);
  EXPECT_EQ(badges(), (std::vector<int>{1, 0, 0}));
  untilPass(3);
  EXPECT_EQ(badges(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(made(P::kItemTypeObstacleBird), 0);
  untilPass(4);
  EXPECT_EQ(badges(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(made(P::kItemTypeObstacleBird), 1) << "once 15 s have passed";
  EXPECT_GT(pool.IdleCount(P::kItemTypeObstacle), 0) << "passed obstacles wait for the next pass";
  untilPass(5);
  EXPECT_EQ(badges(), (std::vector<int>{1, 1, 1})) << "the circle badge again, from its pool";
  EXPECT_EQ(pool.IdleCount(P::KItemTypeObstacleCorvaneCircleBadge), 0);
  // With one colour in the lists the stage change keeps it.
  placement.ChangeItemColors();
  EXPECT_EQ(placement._lastColorIndex, 0);
}

// The forest shows the whole part of its share, never more trees than it has; a tree draws only looks
// that both its lists hold.
// Fields fall where they may, over each other: wherever two patches of ground (fields, streams) of one
// stretch or of neighbouring ones overlap, their tops stand apart by more than the depth buffer tells
// apart far off, a stream's over a field's, and no field reaches over its stretch's ends.
TEST_F(GliderTest, OverlappingFieldsAndStreamsNeverShareAPlane) {
  Start(GameType::Endurance);
  Object* highlands = engine.ActiveScene().Find("Highlands");
  ASSERT_NE(highlands, nullptr);
  for (int i = 0; i < 10 && highlands->GetTransform().Children().size() < 5; ++i) engine.Frame();
  struct Patch {
    size_t tile;
    bool stream;
    float top;
    parts::GroundPatches::Footprint footprint;
  };
  std::vector<Patch> patches;
  const std::vector<Object*>& tiles = highlands->GetTransform().Children();
  ASSERT_GE(tiles.size(), 5u);
  int overlaps = 0;
  for (size_t t = 0; t < tiles.size(); ++t)
    for (Object* part : tiles[t]->GetTransform().Children()) {
      if (part->Name() != "Field" && part->Name() != "Stream") continue;
      const Transform& at = part->GetTransform();
      const Vec3 p = at.Position(), half = at.LossyScale() * 0.5f;
      const Vec3 across = at.Rotation() * Vec3{half.x, 0, 0}, along = at.Rotation() * Vec3{0, 0, half.z};
      patches.push_back({t,
                         part->Name() == "Stream",
                         p.y + half.y,
                         {{p.x, p.z}, {across.x, across.z}, {along.x, along.z}}});
      if (part->Name() == "Field") {
        const float start = tiles[t]->GetTransform().Position().z,
                    reach = std::abs(across.z) + std::abs(along.z);
        EXPECT_GE(p.z - reach, start - 1e-3f);
        EXPECT_LE(p.z + reach, start + GliderTerrainStreamer::kTileLength + 1e-3f);
      }
    }
  for (size_t a = 0; a < patches.size(); ++a)
    for (size_t b = a + 1; b < patches.size(); ++b) {
      const Patch &p = patches[a], &q = patches[b];
      if (q.tile > p.tile + 1 || (p.stream && q.stream) ||
          !parts::GroundPatches::Overlap(p.footprint, q.footprint))
        continue;
      ++overlaps;
      EXPECT_GT(std::abs(p.top - q.top), 0.1f) << "tiles " << p.tile << " and " << q.tile;
      if (p.stream != q.stream) {
        EXPECT_GT((p.stream ? p : q).top, (p.stream ? q : p).top);
      }
    }
  EXPECT_GT(overlaps, 0);  // the seed lays some over others
}

TEST(GliderScenery, ForestsShowTheirShareAndTreesDrawOnlyLooksBothListsHold) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  struct Forest {
    float percent;
    int trees;
    int shown;
  };
  for (Forest f : {Forest{50, 7, 3}, Forest{150, 4, 4}, Forest{0, 5, 0}}) {
    Object& forest = scene.Create("Forest");
    std::vector<Object*> trees;
    for (int i = 0; i < f.trees; ++i) trees.push_back(&scene.Create("Tree", &forest));
    auto& c = forest.Add<RandomTreesEnableController>();
    c.Trees = trees;
    c.PercetageOfTrees = f.percent;
    engine.Frame();
    int shown = 0;
    for (Object* t : trees) {
      if (!t->ActiveSelf()) continue;
      ++shown;
      EXPECT_GE(t->GetTransform().LocalScale().x, 1.5f);
      EXPECT_LE(t->GetTransform().LocalScale().x, 2);
    }
    EXPECT_EQ(shown, f.shown) << f.percent << "% of " << f.trees;
  }
  struct Looks {
    int billboards, trees, highest;
  };
  for (Looks l : {Looks{3, 5, 2}, Looks{3, 2, 1}}) {
    for (int round = 0; round < 30; ++round) {
      Object& tree = scene.Create("Tree");
      Object& lod = scene.Create("LOD0", &tree);
      for (int i = 0; i < 4; ++i) scene.Create("Part", &lod).Add<MeshRenderer>();
      auto& looks = tree.Add<TreeAppearanceController>();
      looks.LOD0 = &lod;
      for (int i = 0; i < l.billboards; ++i)
        looks.BillBoardTextures.push_back(Color::Hex(0x100000 * (i + 1)));
      for (int i = 0; i < l.trees; ++i) looks.TreeTextures.push_back(Color::Hex(0x000010 * (i + 1)));
      tree.SetActive(false);
      tree.SetActive(true);
      EXPECT_GE(looks.Chosen(), 0);
      EXPECT_LE(looks.Chosen(), l.highest);
      EXPECT_EQ(lod.GetTransform().Children()[3]->Get<MeshRenderer>()->color,
                looks.TreeTextures[static_cast<std::size_t>(looks.Chosen())]);
      tree.Destroy();
    }
  }
}

/// One whole run of the scene from a fresh engine, played by a player or by a still board.
/// `firstColourChange`: the second at which the pick-ups first changed colour.
std::int64_t FlyFor(bool scripted, double seconds, int* circles = nullptr,
                    double* firstColourChange = nullptr, int* boosts = nullptr) {
  struct Run : testing::GameFixture {
    Run() : GameFixture(RegisterGliderGame, 4) {}
    void TestBody() override {}
  } run;
  run.Start(GameType::Endurance);
  GliderPlayer player;
  auto* placement = run.engine.FindComponent<P>();
  int taken = 0, boosted = 0;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    if (scripted) ApplyBoardMove(player.Play(run.engine), run.engine.Input());
    run.engine.Frame();
    if (firstColourChange && *firstColourChange == 0 && placement->_lastColorIndex != 0)
      *firstColourChange = static_cast<double>(i) / 60;
    if (i == 2) {
      auto original = placement->CollectibleObtainedDelegate;
      placement->CollectibleObtainedDelegate = [original, &taken](CollectibleType type) {
        if (type == CollectibleType::CircleTube) ++taken;
        if (original) original(type);
      };
      auto boost = placement->PowerUpObtainedDelegate;
      placement->PowerUpObtainedDelegate = [boost, &boosted] {
        ++boosted;
        if (boost) boost();
      };
    }
  }
  if (circles) *circles = taken;
  if (boosts) *boosts = boosted;
  return run.engine.FindComponent<GliderGameState>()->CorvaneScore;
}

TEST(GliderPlay, TheScriptedPlayerOutscoresAStillBoardAndFliesTheSameRunTwice) {
  int circles = 0, boosts = 0;
  double colourChange = 0;
  const std::int64_t played = FlyFor(true, 60, &circles, &colourChange, &boosts);
  const std::int64_t still = FlyFor(false, 60);
  EXPECT_GT(played, still + 100) << "played " << played << ", still " << still;
  EXPECT_GE(circles, 2) << "flies through circles";
  EXPECT_GE(boosts, 1) << "takes a boost";
  EXPECT_GT(colourChange, 15) << "the colours change after 15 s of flight, after the take-off";
  EXPECT_LT(colourChange, 18);
  EXPECT_EQ(FlyFor(true, 60), played) << "same seed, same moves, same run";
}

}  // namespace
}  // namespace corvane
