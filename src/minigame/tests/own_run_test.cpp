#include "minigame/own_run.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

struct ThresholdTwistTest : ::testing::Test, testing::FrameworkFixture {
  OwnRunController* run = nullptr;
  std::vector<bool> prompts;  // true: the left side was done first
  int done = 0;

  ThresholdTwistTest() {
    Scene& scene = engine.LoadSceneNow("Twist");
    run = &scene.Create("Run").Add<OwnRunController>();
    engine.Frame();
  }
  void Open() {
    run->ShowThresholdTwist(
        7, 5, [this](bool left) { prompts.push_back(left); }, [this] { ++done; });
  }
  /// The board's yaw this frame; the twist reads base minus now, so a rising yaw is a twist to the left.
  void Yaw(float degrees) {
    engine.Input().attitudeEuler.z = degrees;
    engine.Frame();
  }
};

TEST_F(ThresholdTwistTest, BothSidesInEitherOrderCompleteItOnTheFrameTheSecondIsPassed) {
  struct Case {
    std::vector<float> yaws;
    int doneAfter;  // frames, 0 for not at all
    bool leftFirst;
  } cases[] = {
      {{4, 8, 0, -8}, 4, true},      // left past 7, then right past 7
      {{-8, -9, 8}, 3, false},       // right first
      {{7, -7, 6.9f, 0}, 0, false},  // exactly 7 does not pass
      {{8, 30, 8, 0}, 0, true},      // one side only, however far
  };
  for (const Case& c : cases) {
    prompts.clear();
    done = 0;
    engine.Input().attitudeEuler.z = 0;
    Open();
    int frame = 0, doneAt = 0;
    for (float yaw : c.yaws) {
      Yaw(yaw);
      ++frame;
      if (done && !doneAt) doneAt = frame;
    }
    EXPECT_EQ(doneAt, c.doneAfter);
    if (!prompts.empty()) {
      EXPECT_EQ(prompts.front(), c.leftFirst);
    }
    EXPECT_EQ(run->IsTwisteActive(), c.doneAfter == 0);
    if (c.doneAfter == 0) engine.RunSeconds(5.1);  // let it time out before the next case
    EXPECT_EQ(done, 1);
  }
}

TEST_F(ThresholdTwistTest, ItTimesOutAfterItsSecondsAndCompletesOnce) {
  engine.Input().attitudeEuler.z = 0;
  Open();
  const double opened = engine.Time();
  while (done == 0 && engine.Time() - opened < 6) Yaw(0);
  EXPECT_NEAR(engine.Time() - opened, 5, 0.05);
  EXPECT_FALSE(run->IsTwisteActive());
  engine.RunSeconds(6);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(prompts.empty());
}

}  // namespace
}  // namespace corvane
