#include "platform/render/pose_history.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// Moves its object in physics steps, in frames, or jumps it once.
class Mover : public Component {
 public:
  enum class Mode { Steps, Frames, Jump } mode = Mode::Steps;
  void FixedUpdate() override {
    if (mode == Mode::Steps) GetTransform().Translate({1, 0, 0}, false);
    if (mode == Mode::Jump && ++steps_ == 3) GetTransform().Translate({50, 0, 0}, false);
  }
  void Update() override {
    if (mode == Mode::Frames) GetTransform().Translate({1, 0, 0}, false);
  }

 private:
  int steps_ = 0;
};

TEST(PoseHistory, BodiesMovedByStepsAreDrawnBetweenTheLastTwoSteps) {
  struct Case {
    Mover::Mode mode;
    bool smoothed;
  } cases[] = {{Mover::Mode::Steps, true}, {Mover::Mode::Frames, false}, {Mover::Mode::Jump, false}};
  for (const Case& c : cases) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Object& body = engine.LoadSceneNow("s").Create("body");
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>().mode = c.mode;
    engine.RunFrames(4);  // three steps have run, and the frame sits part-way to the fourth
    float alpha = engine.FixedInterpolation();
    ASSERT_GT(alpha, 0.05f);
    float drawn = history.DrawMatrix(body, alpha)[3].x;
    float now = body.GetTransform().Position().x;
    if (c.smoothed) {
      EXPECT_NEAR(drawn, now - 1 + alpha, 1e-4f);
    } else {
      EXPECT_EQ(drawn, now);
    }
  }
}

}  // namespace
}  // namespace corvane
