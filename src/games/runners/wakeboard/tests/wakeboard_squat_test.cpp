/*
 * Drives the wakeboard squat scene through a simulated engine and checks what the rider is told
 * and how the ride responds. Each test calls Ride() to load the scene, feeds board readings or
 * places ramps, steps the engine frame by frame, then reads the HUD pop-up, the instruction panel
 * and the rider's state. Scene objects are looked up afresh through the fixture's helpers, because
 * a test may load the scene several times.
 */
#include "games/runners/wakeboard/wakeboard_squat.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct WakeboardSquatTest : testing::GameFixture {
  WakeboardSquatTest() : GameFixture(RegisterWakeboardGame, 27) {}
  WBSquatPlayerController& Rider() { return *engine.FindComponent<WBSquatPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // An empty result stands for a hidden pop-up, so tests can compare against "" instead of
  // checking visibility separately.
  std::string PopUp() {
    const auto* hud = Run().MiniGameHudController;
    return hud->InformationObject->Visible() ? hud->InformationText->Value() : "";
  }
  std::string Panel() {
    auto* panel = engine.FindComponent<WBSquatInstructionController>(true);
    return panel->InstructionPanel->Visible() ? panel->InstructionText->Value() : "";
  }

  void Ride() {
    // The board is set level before loading, so the scene's first frames do not see a reading left
    // over from an earlier case.
    ApplyBoardMove({}, engine.Input());
    engine.LoadSceneNow(kWakeboardSquatScene);
    engine.RunSeconds(1);
  }
  /// Holds the board as in a squat (a reading of about 0.8 g) or level, for some seconds.
  void Squat(bool down, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      // Resetting to level every frame is what ends a squat: the override below lasts only while
      // down is true.
      ApplyBoardMove({}, engine.Input());
      if (down) engine.Input().acceleration = {0, 0, -0.8f};
      engine.Frame();
    }
  }
};

TEST_F(WakeboardSquatTest, TheSceneLoadsItsEnvironmentAndStartsInAHalfSquat) {
  Ride();
  EXPECT_FALSE(engine.FindComponent<WBSquatAssetLodingScreen>(true)->GetObject().ActiveSelf());
  EXPECT_TRUE(Rider().isGamePlayStart);
  EXPECT_TRUE(Run().IsActive);
  EXPECT_EQ(PopUp(), "Start in a Half Squat Position");
  engine.RunSeconds(4);
  EXPECT_EQ(PopUp(), "");
}

TEST_F(WakeboardSquatTest, ThreeSquatsOrTenSecondsGetAFallenRiderUp) {
  struct Case {
    std::vector<double> squatsAt;  // seconds after the crash
    double upBy;
    const char* afterFirst;
  };
  // Times run from the crash. In the last case the squat at 0.5 counts and locks until about 2.0,
  // so 1.0 and 1.5 are ignored; 2.5 counts second, and ten seconds later gives about 12.5.
  const Case cases[] = {
      {{0.5, 2.5, 4.5}, 4.6, "Do 2 Squat to Recover"},  // each 1.5 s or more apart
      {{}, 10.1, ""},                                   // none: ten seconds
      {{6}, 16.1, "Do 2 Squat to Recover"},             // one squat restarts the ten seconds
      {{0.5, 1.0, 1.5, 2.5},
       12.6,
       "Do 2 Squat to Recover"},  // squats in the 1.5-s lock do not count: two, then 10 s
  };
  for (const Case& c : cases) {
    Ride();
    WBSquatPlayerController& rider = Rider();
    rider.PlayerHit();
    EXPECT_EQ(Panel(), "Do 3 Squat to Recover");
    EXPECT_FLOAT_EQ(rider.FollowSpeed(), 0);
    const double crashed = engine.Time();
    std::string afterFirst;
    // Stays -1 if the rider is not up within 20 seconds, which then fails the time check below.
    double up = -1;
    std::size_t next = 0;
    while (engine.Time() < crashed + 20 && up < 0) {
      const double t = engine.Time() - crashed;
      // Each squat is held for 0.2 s, so a squat due at 0.5 is down from 0.5 until 0.7.
      const bool down = next < c.squatsAt.size() && t >= c.squatsAt[next] && t < c.squatsAt[next] + 0.2;
      if (next < c.squatsAt.size() && t >= c.squatsAt[next] + 0.2) {
        ++next;
        // Read once the first squat's window has passed, before a second can change the count;
        // with no squats it stays empty.
        if (next == 1) afterFirst = Panel();
      }
      // A sixtieth of a second makes this exactly one frame, so the time and the pause flag are
      // checked every frame.
      Squat(down, 1.0 / 60);
      if (!rider.isPause) up = engine.Time() - crashed;
    }
    EXPECT_NEAR(up, c.upBy, 0.25) << c.squatsAt.size() << " squats";
    EXPECT_EQ(afterFirst, c.afterFirst);
    EXPECT_EQ(Panel(), "");
    engine.RunSeconds(0.1);
    EXPECT_GE(rider.FollowSpeed(), 20) << "riding again";
  }
}

TEST_F(WakeboardSquatTest, TheDetectorAnnouncesARampByItsCoinsAndALandingByAHalfSquat) {
  struct Case {
    WBSquatWoodenRampType type;
    const char* said;
  };
  const Case cases[] = {{WBSquatWoodenRampType::CoinBeforeRamp, "Deep Squat to collect coins"},
                        {WBSquatWoodenRampType::CoinOnRamp, "Deep Squat to Hit the Ramp"},
                        {WBSquatWoodenRampType::NoCoin, "Deep Squat to Hit the Ramp"}};
  for (const Case& c : cases) {
    Ride();
    // Outlasts the starting message; otherwise the loop below would take that text for the ramp's
    // announcement.
    engine.RunSeconds(4.1);
    Object* ramp = engine.Instantiate(WBSquatSceneController::kBundle, "WBSquatRamp");
    // Overrides the kind drawn at random on creation, so each case tests a known one.
    ramp->Get<WBSquatWoodenRampCollider>()->SetRampType(c.type);
    ramp->GetTransform().SetPosition(Rider().boardChild.Get()->GetTransform().Position() + Vec3{0, 0, 30});
    std::string said;
    // The announcement must come within 30 frames; the loop stops at the first text so a later
    // message cannot replace it.
    for (int i = 0; i < 30 && said.empty(); ++i) {
      engine.Frame();
      said = PopUp();
    }
    EXPECT_EQ(said, c.said);
    engine.RunSeconds(1.5);
    EXPECT_EQ(Rider().collision->Jumps(), 1);
    EXPECT_EQ(PopUp(), "Half squat to Land");
  }
  // A ramp's kind is drawn as it comes and goes to its detector target.
  Ride();
  std::map<WBSquatWoodenRampType, int> kinds;
  for (int i = 0; i < 200; ++i) {
    Object* ramp = engine.Instantiate(WBSquatSceneController::kBundle, "WBSquatRamp");
    const auto type = ramp->Get<WBSquatWoodenRampCollider>()->GetRampType();
    EXPECT_EQ(type, ramp->Get<WBSquatWoodenRamp>()->rampType);
    EXPECT_EQ(ramp->FindChild("CoinsBeforeRamp")->ActiveSelf(),
              type == WBSquatWoodenRampType::CoinBeforeRamp);
    EXPECT_EQ(ramp->FindChild("CoinsOnRamp")->ActiveSelf(), type == WBSquatWoodenRampType::CoinOnRamp);
    ++kinds[type];
    ramp->Destroy();
  }
  // Accepts 90 to 150 of the 200 ramps, a share of about 60 percent with room for random spread.
  EXPECT_NEAR(kinds[WBSquatWoodenRampType::NoCoin], 120, 30);
}

}  // namespace
}  // namespace corvane
