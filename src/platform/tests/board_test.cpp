/*
 * Drives a simulated motion board, a touch tracker and the engine's frame loop without a device,
 * and checks what each frame reports. A test sets a pose, key, touch or elapsed time, then takes
 * samples: one Sample call stands for one frame, so the number of calls is the clock. Poses and
 * touches live in the board or tracker between samples, which makes the order of calls matter. The
 * last test joins the parts, with the host sampling the board just before the engine's components
 * update.
 */
#include "engine/scene/engine.h"
#include "platform/host/engine_host.h"
#include "platform/motion/simulated_board.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

// Returns only the last of the samples. The board is taken by reference, so the frames stay spent
// and a second call carries on from there.
InputState Sampled(SimulatedBoard& board, int frames) {
  InputState input;
  for (int i = 0; i < frames; ++i) board.Sample(input);
  return input;
}

TEST(SimulatedBoard, RestsNearlyLevelButNeverExactly) {
  SimulatedBoard board;
  InputState input = Sampled(board, 1);
  EXPECT_NE(input.acceleration.x, 0);
  EXPECT_NE(input.acceleration.y, 0);
  EXPECT_LT(std::fabs(input.acceleration.x), 0.01f);
  EXPECT_NEAR(input.acceleration.z, -1, 1e-3f);
}

TEST(SimulatedBoard, LevellingMakesThePointersRestingPlaceLevelAndLeavesFullLeanToEitherEdge) {
  SimulatedBoard board;
  board.SetPointerTilt({0.5f, -0.2f});
  // The sine of 15 degrees is about 0.259, just over the bound.
  EXPECT_GT(Sampled(board, 1).acceleration.x, 0.25f);  // off the centre: 15 degrees to the right
  board.Level();
  EXPECT_LT(glm::length(Vec2(Sampled(board, 1).acceleration)), 0.01f);
  struct Case {
    Vec2 pointer;
    Vec2 lean;
  };
  // Each side of the resting place is scaled on its own, so both edges still reach 1. With level
  // at x 0.5, pointer 0 lies 0.5 along the 1.5 to the left edge, giving -1/3; 0.75 lies halfway
  // along the 0.5 to the right edge, giving 0.5.
  for (const Case& c : {Case{{1, -0.2f}, {1, 0}}, Case{{-1, 1}, {-1, 1}},
                        Case{{0, -0.6f}, {-1.0f / 3, -0.5f}}, Case{{0.75f, -1}, {0.5f, -1}}}) {
    board.SetPointerTilt(c.pointer);
    EXPECT_NEAR(board.PointerTilt().x, c.lean.x, 1e-5f) << c.pointer.x;
    EXPECT_NEAR(board.PointerTilt().y, c.lean.y, 1e-5f) << c.pointer.y;
  }
  // The pointer leaving the window puts the board back to level; a held arrow key leans it from level.
  board.ReleasePointer();
  EXPECT_EQ(board.PointerTilt(), Vec2(0));
  board.SetTiltKeys(1, 0);
  Sampled(board, 60);
  board.Level();
  // The key is still down, so one frame of new lean is expected after levelling; the bound allows
  // two.
  EXPECT_LT(Sampled(board, 1).acceleration.x,
            std::sin(SimulatedBoard::kKeyTiltRate * Engine::kFrameSeconds * 2 * math::kDegToRad));
}

TEST(SimulatedBoard, ScriptedMovesRampThenHold) {
  struct Case {
    Vec2 tilt;
    float twist;
  } cases[] = {{{0.5f, -0.3f}, 0}, {{-0.2f, 0.6f}, 30}, {{0, 0}, -40}};
  for (const Case& c : cases) {
    // A new board for each case, so that every ramp starts from rest.
    SimulatedBoard board;
    board.TiltTo(c.tilt);
    board.TwistTo(c.twist);
    InputState first = Sampled(board, 1);
    // A body needs a few frames to lean: the first frame is on the way, not there.
    if (c.tilt.x != 0) {
      // With a target of 0 the bound would be 0 too, which no absolute value is below, hence the
      // condition.
      EXPECT_LT(std::fabs(first.acceleration.x), std::fabs(c.tilt.x) * 0.5f);
    }
    InputState input = Sampled(board, 30);
    EXPECT_FALSE(board.Moving());
    // TiltTo takes the accelerometer reading itself: 0.5 gives 0.5 here, whereas a pointer at 0.5
    // gives a 15 degree lean.
    EXPECT_NEAR(input.acceleration.x, c.tilt.x, 2e-3f);
    EXPECT_NEAR(input.acceleration.y, c.tilt.y, 2e-3f);
    EXPECT_NEAR(math::DeltaAngle(input.attitudeEuler.z, c.twist), 0, 0.1f);
  }
}

TEST(SimulatedBoard, ForwardTiltLowersAttitudeXAndLeftTwistRaisesZ) {
  SimulatedBoard board;
  // Rest is not exactly level, so the forward lean is measured from this reading and not from
  // zero.
  float restX = Sampled(board, 1).attitudeEuler.x;
  board.SetTiltKeys(0, 1);
  board.SetTwistKeys(1);
  InputState leaning = Sampled(board, 10);
  EXPECT_LT(math::DeltaAngle(restX, leaning.attitudeEuler.x), -5);
  EXPECT_GT(leaning.acceleration.y, 0.05f);
  EXPECT_GT(math::DeltaAngle(0, leaning.attitudeEuler.z), 5);
  // Letting go lets the board settle back.
  board.SetTiltKeys(0, 0);
  board.SetTwistKeys(0);
  InputState settled = Sampled(board, 60);
  EXPECT_LT(std::fabs(settled.acceleration.y), 0.01f);
}

TEST(SimulatedBoard, SquatAndJoltShakeTheAccelerometer) {
  for (bool squat : {true, false}) {
    SimulatedBoard board;
    squat ? board.Squat() : board.Jolt();
    float lowest = 10, highest = 0;
    InputState input;
    for (int i = 0; i < 90; ++i) {
      board.Sample(input);
      lowest = std::min(lowest, glm::length(input.acceleration));
      highest = std::max(highest, glm::length(input.acceleration));
    }
    EXPECT_FALSE(board.Moving());
    if (squat) {
      EXPECT_LT(lowest, 0.7f);
    }
    EXPECT_GT(highest, 1.3f);
    // The loop leaves the last sample in input, by which time the shake has died down to plain
    // gravity.
    EXPECT_NEAR(glm::length(input.acceleration), 1, 1e-3f);
  }
}

TEST(SimulatedBoard, ALiftAddsToTheAccelerometersZUntilItIsSetAgain) {
  SimulatedBoard board;
  InputState input;
  board.Sample(input);
  const float rest = input.acceleration.z;
  board.SetLift(0.4f);
  board.Sample(input);
  EXPECT_NEAR(input.acceleration.z, rest + 0.4f, 1e-4f);
  board.Sample(input);
  // A lift added afresh on each sample would read rest + 0.8 here.
  EXPECT_NEAR(input.acceleration.z, rest + 0.4f, 1e-4f) << "held";
  board.SetLift(0);
  board.Sample(input);
  EXPECT_NEAR(input.acceleration.z, rest, 1e-4f);
}

std::vector<Touch> Frame(TouchTracker& tracker) {
  std::vector<Touch> touches;
  tracker.Sample(touches);
  return touches;
}

TEST(TouchTracker, ATapBetweenFramesIsSeenBeginningAndThenEndingOnce) {
  TouchTracker tracker;
  tracker.Press(1, {10, 20}, 0);
  tracker.Release(1, {12, 20}, 0.01);
  // The three declarators run left to right, so a, b and c are successive frames.
  auto a = Frame(tracker), b = Frame(tracker), c = Frame(tracker);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].phase, TouchPhase::Began);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].phase, TouchPhase::Ended);
  EXPECT_EQ(b[0].position, Vec2(12, 20));
  EXPECT_TRUE(c.empty());
}

TEST(TouchTracker, TwoQuickTapsEndInDifferentFramesAndCountAsADoubleTap) {
  TouchTracker tracker;
  tracker.Press(1, {50, 50}, 0);
  tracker.Release(1, {50, 50}, 0.05);
  tracker.Press(1, {52, 50}, 0.1);
  tracker.Release(1, {52, 50}, 0.15);
  std::vector<int> endedTapCounts;
  // Six frames leave room for a beginning and an end of each tap, with some to spare.
  for (int i = 0; i < 6; ++i)
    for (const Touch& t : Frame(tracker))
      if (t.phase == TouchPhase::Ended) endedTapCounts.push_back(t.tapCount);
  EXPECT_EQ(endedTapCounts, (std::vector<int>{1, 2}));
  EXPECT_TRUE(tracker.Idle());
}

TEST(TouchTracker, HeldTouchMovesThenRests) {
  TouchTracker tracker;
  tracker.Press(3, {0, 0}, 0);
  // Uses up the frame that reports the touch beginning, so the next one can report movement.
  Frame(tracker);
  tracker.Move(3, {5, 5});
  tracker.Move(3, {9, 9});
  // Both moves fall in one frame and come out as a single Moved at the later position.
  auto moved = Frame(tracker), still = Frame(tracker);
  EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
  EXPECT_EQ(moved[0].position, Vec2(9, 9));
  EXPECT_EQ(still[0].phase, TouchPhase::Stationary);
}

/// Records what the input said when the frame ran.
class InputProbe : public Component {
 public:
  std::vector<float> seen;
  // Adds one entry per update, so the length of seen also counts the frames run.
  void Update() override { seen.push_back(GetEngine().Input().acceleration.x); }
};

TEST(EngineHost, CatchesUpWholeFramesAndReadsTheBoardFirst) {
  Engine engine;
  auto board = std::make_shared<SimulatedBoard>();
  engine.SetService<MotionPort>(board);
  auto& probe = engine.LoadSceneNow("probe").Create("probe").Add<InputProbe>();
  EngineHost host(engine);
  EXPECT_EQ(host.Advance(0.1), 6);
  EXPECT_EQ(host.Advance(Engine::kFrameSeconds * 0.5), 0);
  // The two halves add up to one frame: time too short for a frame is carried over to the next
  // call.
  EXPECT_EQ(host.Advance(Engine::kFrameSeconds * 0.5), 1);
  // A long stall runs a bounded number of frames and is then forgotten.
  EXPECT_EQ(host.Advance(5.0), EngineHost::kMaxCatchUpFrames);
  // Had the rest of the five seconds been kept, this call would still run frames.
  EXPECT_EQ(host.Advance(0), 0);

  board->TiltTo({0.5f, 0});
  // Drops the entries of the catch-up frames, leaving just the one from Step.
  probe.seen.clear();
  host.Step(1);
  ASSERT_EQ(probe.seen.size(), 1u);
  EXPECT_GT(probe.seen[0], 0.003f);  // the frame saw the movement sampled just before it
}

}  // namespace
}  // namespace corvane
