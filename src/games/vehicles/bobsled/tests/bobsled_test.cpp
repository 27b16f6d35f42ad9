#include "games/vehicles/bobsled/bobsled.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/fill_gauge.h"
#include "minigame/look.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace corvane {
namespace {

struct BobsledTest : testing::GameFixture {
  BobsledTest() : GameFixture(RegisterBobsledGame, 30) {}
  /// A run past its count-down: the sled has just started.
  void Begin(GameType mode = GameType::Endurance, int seconds = 0) {
    Start(mode, seconds, BobsledGameController::kLeadInSeconds + 0.05);
  }
  BobsledPlayerController& P() { return *engine.FindComponent<BobsledPlayerController>(); }
  BobsledGameController& G() { return *engine.FindComponent<BobsledGameController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  double RunTime() { return engine.Time() - P().twistCallTime; }
  /// A trigger with a tag around or ahead of the sled.
  Object& Zone(const char* tag, float ahead, Vec3 size = {3, 3, 2}) {
    Object& o = engine.ActiveScene().Create(tag);
    o.SetTag(tag);
    auto& box = o.Add<BoxCollider>();
    box.SetTrigger(true);
    box.size = size;
    const Transform& t = P().GetTransform();
    o.GetTransform().SetPosition(t.Position() + P().kartScript->rotator->GetTransform().Forward() * ahead);
    return o;
  }
  void Still(double seconds) { Hold({{0, 0}}, seconds); }
  /// Twists to one side and then the other, slowly, so that both sides of a prompt complete.
  void Twist(float degrees = 8.9f) {
    for (float side : {1.0f, -1.0f}) {
      for (int i = 1; i <= 15; ++i) Hold({{0, 0}, side * degrees * static_cast<float>(i) / 15}, 1.0 / 60);
      Hold({{0, 0}, side * degrees}, 0.1);
    }
    Hold({{0, 0}, 0}, 0.05);
  }
  /// Lets the sled reach its steering phase on a level board.
  void ToSteering() { Still(BobsledPlayerController::kSteerFrom - RunTime() + 0.1); }
};

// The curve at a wall's foot rises from the ice: its edge nearest the centre line lies under the ice's
// top, not over it, where its faces would show as a step along the wall, and its far edge runs into the
// wall (its inner face at 4.9 from the centre line, 0.6 thick, 1.8 high).
TEST_F(BobsledTest, TheCurveAtTheWallsFootRisesFromUnderTheIceIntoTheWall) {
  Begin();
  int curves = 0;
  for (const MeshRenderer* mesh : engine.ActiveScene().FindComponents<MeshRenderer>()) {
    if (mesh->GetObject().Name() != "Curve") continue;
    const Transform& t = mesh->GetObject().GetTransform();
    const Vec3 half = t.LocalScale() * 0.5f;
    Vec3 inner{1e9f}, outer{0};
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f}) {
        const Vec3 corner = t.LocalPosition() + t.LocalRotation() * Vec3{x * half.x, y * half.y, 0};
        if (std::abs(corner.x) < std::abs(inner.x)) inner = corner;
        if (std::abs(corner.x) > std::abs(outer.x)) outer = corner;
      }
    EXPECT_LE(inner.y, 0);
    EXPECT_GT(std::abs(outer.x), 4.9f);
    EXPECT_LT(std::abs(outer.x), 5.5f);
    EXPECT_GT(outer.y, 0);
    EXPECT_LT(outer.y, 1.8f);
    ++curves;
  }
  EXPECT_GT(curves, 20);
}

TEST_F(BobsledTest, TheScriptedPlayerTwistsOffSteersScoresCrashesRecoversAndReachesTheNextLevel) {
  InputManager::MobileInput.brakeInput = 1;  // a brake left on by an earlier run
  engine.GetRandom().Seed(3);
  Start(GameType::CountDown, 65);
  Play(nullptr, 71);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  services->scenes.clear();
  services->sent.clear();
  engine.GetRandom().Seed(3);
  Start(GameType::CountDown, 65);
  EXPECT_EQ(InputManager::MobileInput.brakeInput, 0) << "a new scene's input starts from nothing";
  BobsledPlayer player;
  std::map<std::string, int> seen;
  bool wired = false;
  float topWanted = 0, wantedBeforeWall = 0, afterWall = 0;
  bool steeredEarly = false, ridersJumped = false;
  int levelAt58 = -1;
  for (int i = 0; i < 71 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    if (!services->scenes.empty()) break;
    auto* sled = engine.FindComponent<BobsledPlayerController>();
    if (!sled) continue;
    if (!wired && sled->onEvent) {
      const auto look = sled->onEvent;
      sled->onEvent = [&seen, look](const std::string& e, Vec3 at) {
        ++seen[e];
        if (look) look(e, at);
      };
      wired = true;
    }
    const double t = RunTime();
    if (t > 6 && t < 7 && seen["twist"] == 3) {
      EXPECT_EQ(G().speedText->text, "50km/h");
      EXPECT_NEAR(G().needle->GetTransform().LocalEuler().z, 10, 0.5f);
    }
    if (t < BobsledPlayerController::kSteerFrom - 0.1 && sled->isDirectionChange) steeredEarly = true;
    if (t > 5 && sled->frontRider->IsInState("Seated") && sled->BackRider->IsInState("Seated"))
      ridersJumped = true;
    topWanted = std::max(topWanted, sled->tempVelocity);
    if (!sled->isHitWall) wantedBeforeWall = sled->tempVelocity;
    if (sled->isHitWall && afterWall == 0) afterWall = sled->tempVelocity;
    if (sled->twistCallTime > 0 && t > 58.2 && levelAt58 < 0) levelAt58 = sled->levelNo;
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_EQ(seen["twist"], 3) << "three start twists";
  EXPECT_EQ(P().twistCount, 3);
  EXPECT_EQ(P().idleSpeed, 50);
  EXPECT_TRUE(ridersJumped);
  EXPECT_FALSE(steeredEarly);
  EXPECT_GT(topWanted, P().idleSpeed) << "a speed-up zone raised the wanted speed";
  EXPECT_GE(seen["wall"], 1);
  EXPECT_LT(afterWall, wantedBeforeWall);
  EXPECT_GE(seen["coin"], 1);
  EXPECT_GE(seen["cone"], 1);
  EXPECT_GE(seen["recover"], seen["cone"] + seen["stall"] - 1);
  EXPECT_GE(seen["level"], 1);
  EXPECT_EQ(levelAt58, 1);
  EXPECT_GT(info.Score, still + 90);
  EXPECT_EQ(info.Score, HudScore());
}

/// A second app of its own.
struct FreshBobsled : BobsledTest {
  void TestBody() override {}
};

int SeededRun(BobsledTest& t) {
  t.engine.GetRandom().Seed(11);
  t.Start(GameType::Endurance);
  BobsledPlayer player;
  t.Play(&player, 35);
  return t.Run().GetGameScore();
}

TEST_F(BobsledTest, TheSameSeedAndScriptGiveTheSameScore) {
  const int first = SeededRun(*this);
  FreshBobsled other;
  EXPECT_EQ(SeededRun(other), first);
  EXPECT_GT(first, 0);
}

TEST_F(BobsledTest, TheCountDownComesFirstAndTheMeterShowsTheStartTwists) {
  Start(GameType::Endurance);
  Still(2.5);
  EXPECT_TRUE(G().countDwonObj->ActiveSelf());
  EXPECT_FALSE(Run().IsActive);
  EXPECT_TRUE(P().kartScript->isPauseGame);
  EXPECT_FALSE(G().twistImages->ImagesShown()) << "the twist images are hidden from \"1\"";
  Still(BobsledGameController::kLeadInSeconds - 2.5 + 0.05);
  EXPECT_FALSE(G().countDwonObj->ActiveSelf());
  EXPECT_TRUE(G().speedMeter->ActiveSelf());
  EXPECT_EQ(G().speedText->text, "20km/h");
  EXPECT_NEAR(G().needle->GetTransform().LocalEuler().z, 70, 0.5f);
  Twist();
  EXPECT_EQ(P().twistCount, 1);
  EXPECT_EQ(Run().GetGameScore(), 30);
  EXPECT_EQ(G().speedText->text, "30km/h");
  EXPECT_NEAR(G().needle->GetTransform().LocalEuler().z, 50, 0.5f);
  // A twist that ends after 3.9 s re-shows the prompt but does not count.
  Still(3.95 - RunTime());
  Twist();
  EXPECT_EQ(P().twistCount, 1);
  Still(5.05 - RunTime());
  EXPECT_EQ(P().idleSpeed, 30);
  EXPECT_EQ(P()._playerMaxSpeed, 70);
  EXPECT_FALSE(G().speedMeter->ActiveSelf());
  Still(10.05 - RunTime());
  EXPECT_TRUE(G().twistImages->ImagesShown());
}

TEST_F(BobsledTest, TheSpeedMeterStandsWhollyInTheLowerRightCornerAtEveryScreenShape) {
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Begin();
    ASSERT_TRUE(G().speedMeter->ActiveSelf());
    const Object* eye = engine.ActiveScene().FindWithTag(Camera::kMainTag);
    ASSERT_NE(eye, nullptr);
    const Camera& camera = *eye->Get<Camera>();
    const Transform& meter = G().speedMeter->GetTransform();
    // The dial is 1.4 across where it is drawn.
    const float radius = 0.7f * meter.LossyScale().x;
    const Vec3 centre = camera.WorldToScreen(meter.Position(), screen);
    const float r =
        camera.WorldToScreen(meter.Position() + eye->GetTransform().Right() * radius, screen).x - centre.x;
    EXPECT_GT(r, 0) << screen.x;
    EXPECT_LT(centre.x + r, screen.x) << screen.x;
    EXPECT_GT(centre.y - r, 0) << screen.x << ": above the bottom edge";
    // The riders push at the sled's sides in the middle of the view: the meter keeps to the corner.
    EXPECT_LT(centre.y + r, screen.y / 3) << screen.x << ": in the lowest third";
    EXPECT_GT(centre.x - r, screen.x * 3 / 4) << screen.x << ": in the right quarter";
  }
}

TEST_F(BobsledTest, AStartTwistsWordStaysWholeInTheSkyAndKeepsItsDistanceWhileTheSledRunsOn) {
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Begin();
    Twist();
    const Object* eye = engine.ActiveScene().FindWithTag(Camera::kMainTag);
    ASSERT_NE(eye, nullptr);
    const Camera& camera = *eye->Get<Camera>();
    Object* word = nullptr;
    for (int i = 0; i < 60 && !word; ++i, engine.Frame()) word = engine.ActiveScene().Find("FlyingWords");
    ASSERT_NE(word, nullptr) << screen.x << ": a completed twist calls out";
    Handle<Object> held = word->GetHandle();
    const Vec3 from = P().GetTransform().Position();
    int frames = 0;
    for (; held.Get(); ++frames, engine.Frame()) {
      const WorldText& text = *held.Get()->Get<WorldText>();
      const Vec3 at = held.Get()->GetTransform().Position();
      const float toEye = glm::length(at - eye->GetTransform().Position());
      EXPECT_GT(toEye, 5) << screen.x << ": the camera does not run into the word";
      const Vec3 centre = camera.WorldToScreen(at, screen);
      // Half the drawn line, outline and all, is about seven tenths of a capital.
      const float half =
          0.7f * (camera.WorldToScreen(at + eye->GetTransform().Up() * text.size, screen).y - centre.y);
      // The far end of the track, where the ice the sled steers on meets the sky.
      const Transform& ahead = P().kartScript->rotator->GetTransform();
      const float horizon = camera.WorldToScreen(ahead.Position() + ahead.Forward() * 300.0f, screen).y;
      EXPECT_GT(centre.y - half, horizon) << screen.x << ": above the track";
      // A crash's twist prompt stands in the middle, its top a sixth of a small phone's height above it.
      EXPECT_GT(centre.y - half, screen.y * 0.66f) << screen.x << ": above the twist prompt";
      EXPECT_LT(centre.y + half, screen.y * 0.85f) << screen.x << ": clear of the top edge";
      EXPECT_NEAR(centre.x, screen.x / 2, 1) << screen.x;
    }
    EXPECT_GT(frames, 30) << screen.x << ": long enough to read";
    // The sled ran on meanwhile: a word left where it was called out would have come at the camera.
    EXPECT_GT(glm::length(P().GetTransform().Position() - from), 3) << screen.x;
  }
}

TEST_F(BobsledTest, SparksOfACoinOrAWallRideAlongWithTheSledAheadOfTheCamera) {
  Begin();
  ToSteering();
  const Object* eye = engine.ActiveScene().FindWithTag(Camera::kMainTag);
  ASSERT_NE(eye, nullptr);
  for (const char* event : {"coin", "wall"}) {
    P().onEvent(event, P().GetTransform().Position());
    SparkBurst* burst = engine.FindComponent<SparkBurst>();
    ASSERT_NE(burst, nullptr) << event;
    Handle<Object> held = burst->GetObject().GetHandle();
    const Vec3 from = P().GetTransform().Position();
    float nearest = 1e9f;
    for (; held.Get(); engine.Frame())
      nearest = std::min(nearest,
                         glm::length(held.Get()->GetTransform().Position() - eye->GetTransform().Position()));
    EXPECT_GT(nearest, 4) << event << ": the camera does not run into the sparks";
    EXPECT_GT(glm::length(P().GetTransform().Position() - from), 5) << event << ": the sled ran on meanwhile";
  }
}

TEST_F(BobsledTest, APromptPaysThirtyForBothSidesFifteenForOneAndNothingOutsideTheBand) {
  struct Case {
    float left, right;  // degrees reached on each side
    int steps;          // frames taken to get there: 1 jumps past the band where a side completes
    int paid;
  } cases[] = {{8.9f, 8.9f, 30, 30}, {8.9f, 0, 30, 15}, {0, 9.5f, 30, 15}, {6, 6, 30, 0}, {12, 12, 1, 0}};
  Begin();
  Still(5.1);  // past the start twists: a prompt is now one the test opens
  auto& gauge = *G().twistImages;
  for (const Case& c : cases) {
    int paid = -1;
    gauge.ShowIndicator([&paid](int v) { paid = v; });
    // The run feeds the twist a frame at a time: a slow sweep to each side, and back through 0.
    auto sweep = [&](float to, bool left) {
      for (int i = 1; i <= c.steps; ++i) {
        const float v = to * static_cast<float>(i) / static_cast<float>(c.steps);
        left ? gauge.LeftIndicatorProgress(-v) : gauge.RightIndicatorProgress(v);
        engine.Frame();
      }
    };
    if (c.left > 0) sweep(c.left, true);
    if (c.right > 0) sweep(c.right, false);
    engine.RunSeconds(TwistIndicatorController::kCloseSeconds + 0.1);
    EXPECT_EQ(paid, c.paid) << c.left << " / " << c.right;
  }
}

TEST_F(BobsledTest, ZonesRaiseTheWantedSpeedAndAWallTakesFortyPercentOffOnce) {
  Begin();
  ToSteering();
  auto& p = P();
  // A speed-up zone adds 0.1 each physics step, up to the maximum.
  Object& boost = Zone(bobsled_tags::kBoost, 0, {12, 4, 400});
  boost.GetTransform().SetRotation(p.kartScript->rotator->GetTransform().Rotation());
  const float before = p.tempVelocity;
  Still(1);
  EXPECT_NEAR(p.tempVelocity, before + 0.1f * 50, 0.35f);
  EXPECT_EQ(p.speedTemp, p.tempVelocity);
  boost.Destroy();
  Still(0.1);
  // Thirty steps along a wall: 40 % of the way back to the base speed, once.
  Object& wall = Zone(bobsled_tags::kWall, 0, {12, 4, 400});
  wall.GetTransform().SetRotation(p.kartScript->rotator->GetTransform().Rotation());
  wall.Add<BobsledSideCollider>();
  const float wanted = p.tempVelocity;
  Still(1.5);
  EXPECT_TRUE(p.isHitWall);
  EXPECT_NEAR(p.tempVelocity, p.idleSpeed + (wanted - p.idleSpeed) * 0.6f, 0.01f);
  EXPECT_EQ(p.speedTemp, p.idleSpeed);
  wall.Destroy();
  // A bumper clears the wall's mark and pushes only up to half the maximum.
  p.tempVelocity = p._playerMaxSpeed / 2 - 0.25f;
  Object& bumper = Zone(bobsled_tags::kBumper, 0, {12, 4, 400});
  bumper.GetTransform().SetRotation(p.kartScript->rotator->GetTransform().Rotation());
  Still(0.5);
  EXPECT_FALSE(p.isHitWall);
  EXPECT_FLOAT_EQ(p.tempVelocity, p._playerMaxSpeed / 2);
}

TEST_F(BobsledTest, ACrashPromptAlwaysPutsTheSledBackAndAConeKeepsTheWantedSpeed) {
  Begin();
  ToSteering();
  auto& p = P();
  p.tempVelocity = 45;
  Zone(bobsled_tags::kCone, 4);
  Still(0.3);
  ASSERT_TRUE(p.crashPending);
  EXPECT_FALSE(p._isPlaying);
  EXPECT_EQ(p.rb->Constraints(), kFreezeAll);
  // The prompt closes before 10 s, when recoveries are due: the sled goes on all the same.
  Twist();
  ASSERT_LT(RunTime(), 10);
  EXPECT_FALSE(p.crashPending);
  EXPECT_TRUE(p._isPlaying);
  EXPECT_FLOAT_EQ(p.tempVelocity, 45) << "a cone keeps the wanted speed";
  EXPECT_NEAR(p.GetTransform().LocalPosition().y, BobsledPlayerController::kTrackY, 0.15f);
  Still(0.4);
  EXPECT_EQ(p.rb->Constraints(), kFreezeRotation);
  EXPECT_GT(p.Speed(), 5);
  // Five seconds without crash detection, then a stand-still crash returns the base speed.
  EXPECT_FALSE(p.isHitActive);
  Still(5);
  EXPECT_TRUE(p.isHitActive);
  p.tempVelocity = 45;
  p.kartScript->Body()->SetVelocity(Vec3(0));
  p.kartScript->targetSpeed = 0;
  p.speedTemp = 0;
  Still(0.1);
  ASSERT_TRUE(p.crashPending);
  Still(TwistIndicatorController::kCloseSeconds + 0.2);  // no twist: the prompt times out
  EXPECT_TRUE(p._isPlaying);
  EXPECT_EQ(p.tempVelocity, p.idleSpeed);
}

TEST_F(BobsledTest, OnceTheMenuIsOpenTheSledStaysFrozenAndNothingScores) {
  Begin();
  ToSteering();
  Zone(bobsled_tags::kCone, 4);
  Still(0.3);
  ASSERT_TRUE(P().crashPending);
  Twist();
  ASSERT_TRUE(P()._isPlaying);
  services->sent.clear();
  DoubleTap();  // the menu opens while the end of the recovery is pending
  ASSERT_TRUE(Run().IsRestartMenuActive);
  const int score = Run().GetGameScore();
  const Vec3 at = P().GetTransform().Position();
  Zone(bobsled_tags::kCoin, 0).Add<BobsledCollectable>().Points = 5;
  Still(60);
  EXPECT_TRUE(P().isPauseGame);
  EXPECT_FALSE(P()._isPlaying);
  EXPECT_TRUE(P().kartScript->isPauseGame);
  EXPECT_EQ(P().rb->Constraints(), kFreezeAll);
  EXPECT_LT(glm::length(P().GetTransform().Position() - at), 0.01f);
  EXPECT_EQ(P().levelNo, 0) << "no level change behind the menu";
  EXPECT_EQ(Run().GetGameScore(), score);
  // End: the run is posted once, with the HUD's score.
  engine.FindComponent<KRVRestartGameController>(true)->EndGameClicked();
  engine.RunSeconds(0.5);
  ASSERT_EQ(services->sent.size(), 1u);
  EXPECT_NE(services->sent[0].find("\"application_id\":\"30\""), std::string::npos) << services->sent[0];
  EXPECT_NE(services->sent[0].find("\"score\":\"" + std::to_string(HudScore()) + "\""), std::string::npos)
      << services->sent[0];
}

TEST_F(BobsledTest, TheCameraFollowsFromBehindAndHoldsStillWhileTheSledStands) {
  Begin();
  ToSteering();
  Still(2);
  auto& cam = *G().camera;
  const Transform& sled = P().kartScript->rotator->GetTransform();
  const Vec3 offset = glm::inverse(sled.Rotation()) * (cam.GetTransform().Position() - sled.Position());
  EXPECT_LT(offset.z, -5.5f);
  EXPECT_GT(offset.z, -7.5f) << "at most 1 further back with speed";
  EXPECT_NEAR(offset.y, cam.initialHeight, 1.0f);
  // A stand-still with the camera inactive: it stays where it is.
  Zone(bobsled_tags::kCone, 4);
  Still(0.3);
  ASSERT_TRUE(P().crashPending);
  cam.isCamActive = false;
  const Vec3 at = cam.GetTransform().Position();
  Still(0.5);
  EXPECT_EQ(cam.GetTransform().Position(), at);
  EXPECT_GE(cam.GetTransform().LocalPosition().y, -30);
}

TEST_F(BobsledTest, EveryPennantFluttersInStepWithTheOneAcrossTheChannel) {
  Begin();
  // The pennants of each piece of the channel, by the piece, and how each was turned a frame ago.
  auto pennants = [this] {
    std::map<const Object*, std::vector<const Object*>> byPiece;
    for (const auto& o : engine.ActiveScene().Objects())
      if (o->Name() == "Pennant" && o->Parent() && o->ActiveInHierarchy())
        byPiece[o->Parent()].push_back(o.get());
    return byPiece;
  };
  std::map<const Object*, Quat> before;
  for (const auto& [piece, flags] : pennants())
    for (const Object* f : flags) before[f] = f->GetTransform().LocalRotation();
  Still(0.1);
  const auto byPiece = pennants();
  ASSERT_GT(byPiece.size(), 10u);
  for (const auto& [piece, flags] : byPiece) {
    ASSERT_EQ(flags.size(), 2u);
    const Quat left = flags[0]->GetTransform().LocalRotation();
    EXPECT_EQ(flags[1]->GetTransform().LocalRotation(), left);
    EXPECT_NE(left, before[flags[0]]);
    EXPECT_NE(flags[1]->GetTransform().LocalRotation(), before[flags[1]]);
  }
}

TEST_F(BobsledTest, CoinGroupsPlaceOneOrTwoCoinsOnTheirSlots) {
  Begin();
  auto groups = engine.ActiveScene().FindComponents<BobsledCollectableController>();
  ASSERT_FALSE(groups.empty());
  for (auto* g : groups) {
    int coins = 0;
    for (Object* slot : g->collectablePos) coins += slot->GetTransform().ChildCount();
    EXPECT_GE(coins, 1);
    EXPECT_LE(coins, 2);
  }
}

}  // namespace
}  // namespace corvane
