/*
 * Checks the arithmetic of a plank run without a scene, by giving the ring and the outside counter
 * the same path of the dot at 60 frames a second. The runner turns that path into going-out and
 * coming-in events for both objects, then steps them. It returns the counter's share and keeps the
 * moment at which the ring reached its goal, and the cases pin down where these two measures
 * differ.
 */
#include "workouts/planktest/plank_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace corvane::planktest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Plays a run frame by frame; `outside(t)` says where the dot is at time t.
struct PlankRunner {
  PlankRing ring;
  OutsideCounter counter;
  float achievedAt = -1;
  bool wasOutside = false;

  template <class Where>
  int Play(int target, Where outside) {
    ring.StartTimer(target);
    counter.Start(target);
    int frames = target * 60;
    for (int f = 0; f < frames; ++f) {
      float t = f * kFrame;
      bool out = outside(t);
      // Both objects are told of changes, not of the state itself, and before the step, so the
      // frame in which the dot crosses already counts on its new side.
      if (out != wasOutside) {
        if (out) {
          counter.OutTriggered();
          ring.StartFailTimer();
        } else {
          counter.InTriggered();
          ring.StopFailTimer();
        }
        wasOutside = out;
      }
      counter.Step(kFrame);
      if (ring.Step(kFrame)) achievedAt = t + kFrame;
    }
    return counter.CalculateThePercentage();
  }
};

TEST(PlankRun, ResultsByTimeOutside) {
  struct Case {
    const char* name;
    int target;
    float outFrom, outTo;  // one stretch outside
    int result;
    bool achieved;
  };
  // Four seconds out of 30 leave 26 / 30 = 86.7, given as 87. The extra 0.05 s lets the last whole
  // second be reached despite float frame times. Three seconds out give 90 but no achievement,
  // since 26.95 s inside fall short of 27.
  for (const Case& c : std::vector<Case>{{"all inside", 30, 0, 0, 100, true},
                                         {"3 s out", 30, 10, 13.05f, 90, false},
                                         {"4 s out", 30, 10, 14.05f, 87, false},
                                         {"70 s out", 100, 5, 75.05f, 30, false}}) {
    PlankRunner run;
    int result = run.Play(c.target, [&](float t) { return t >= c.outFrom && t < c.outTo; });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(run.ring.IsTimeAchieved(), c.achieved) << c.name;
  }
}

TEST(PlankRun, TwentySevenSecondsInsideAchievesBeforeTheClockEnds) {
  PlankRunner run;
  run.Play(30, [](float) { return false; });
  EXPECT_NEAR(run.achievedAt, 27.0f, 2 * kFrame);
  EXPECT_EQ(run.ring.FailProgressTimeInterval(), 27.0f);
  EXPECT_EQ(run.ring.GetFillerPercentage(), 100);
  EXPECT_NEAR(run.ring.BaseFill(), 1.0f, 1e-4f);
  // The sum of 1800 float frames may end a hair off 30 s, so one more step takes the clock past
  // its end.
  run.ring.Step(kFrame);
  EXPECT_FALSE(run.ring.IsRunning());
}

TEST(PlankRun, ShortExcursionsCountNothing) {
  PlankRunner run;
  // Half a second out in every two seconds: 15 stretches of 0.5 s.
  int result = run.Play(30, [](float t) { return std::fmod(t, 2.0f) >= 1.5f; });
  // The stretches add up to 7.5 s, yet the total stays 0: fractions of a second are not carried
  // from one stretch to the next.
  EXPECT_EQ(run.counter.TotalOutSeconds(), 0);
  EXPECT_EQ(result, 100);
}

TEST(PlankRun, InnerRingHoldsFullAfterTheTargetWhateverTheDotDoes) {
  PlankRunner run;
  run.Play(30, [](float t) { return t > 28.0f && t < 29.0f; });  // out and back in after achieving
  EXPECT_TRUE(run.ring.IsTimeAchieved());
  EXPECT_FLOAT_EQ(run.ring.FailFill(), 1.0f);
  EXPECT_EQ(run.ring.PercentageText(), "100%");
  EXPECT_EQ(run.ring.GetFillerPercentage(), 100);
}

TEST(PlankRun, InnerRingPausesOutsideAndWarns) {
  PlankRunner run;
  run.Play(30, [](float t) { return t >= 5.0f; });
  // 5 / 27 is 0.185, which the text rounds to 19%.
  EXPECT_NEAR(run.ring.FailFill(), 5.0f / 27.0f, 0.01f);
  EXPECT_EQ(run.ring.PercentageText(), "19%");
  EXPECT_GT(run.ring.WarningAlpha(), 0.9f);
  run.ring.Reset();
  EXPECT_EQ(run.ring.PercentageText(), "0%");
  EXPECT_EQ(run.ring.WarningAlpha(), 0.0f);
  EXPECT_EQ(run.ring.FailFill(), 0.0f);
}

}  // namespace
}  // namespace corvane::planktest
