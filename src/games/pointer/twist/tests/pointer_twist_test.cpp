/*
 * Checks twist gauges frame by frame: which twists complete a side, what is paid and when, and
 * what a second opening does to a running delay. The fixture builds the gauges in a scene of their
 * own, and the tests drive them through twist calls and counted frames. What a gauge pays arrives
 * in the callback given to ShowIndicator().
 */
#include "games/pointer/twist/pointer_twist.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

/// One gauge of each kind in a bare scene, stepped frame by frame.
struct TwistFamilyTest : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  // The scene builder fills this in the order dots, SS, fish; the reopening test relies on the
  // dots being at index 0.
  std::vector<PointerTwistGauge*> gauges;

  TwistFamilyTest() {
    engine.RegisterScene("Gauges", [this](Scene& s) {
      gauges.push_back(&PointerTwistGauge::Build<DotTwistIndicator>(s, DotTwistStyle(), {0, 0, -2}, 1));
      gauges.push_back(&PointerTwistGauge::Build<SSTwistIndicator>(s, SkeetTwistStyle(), {0, 0, -2}, 1));
      gauges.push_back(&PointerTwistGauge::Build<FishTwistIndicator>(s, FishTwistStyle(), {0, 0, -2}, 1));
    });
    engine.LoadSceneNow("Gauges");
    engine.Frame();
    EXPECT_EQ(gauges.size(), 3u);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // Rounds to whole frames at 60 a second: 0.25 s gives 15.5, cut to 15 frames, and 0 s gives
  // none.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// Feeds every open gauge a twist for one frame, as the run controller does.
  void Twist(float degrees) {
    // The sign picks the side and 0 goes to the right one, so the closing 0 of the first case
    // makes no call on the left side.
    for (auto* g : gauges) {
      if (degrees < 0)
        g->LeftIndicatorProgress(degrees);
      else
        g->RightIndicatorProgress(degrees);
    }
    engine.Frame();
  }
};

TEST_F(TwistFamilyTest, ASideCountsOnlyForATwistBetweenEightAndAboutTenDegrees) {
  struct Case {
    std::vector<float> twists;
    bool leftDone;
    float leftFill;
  };
  const Case cases[] = {
      {{-4, -8.5f, -8.5f, 0}, true, 0},        // to 8.5 and back: done, fill 0
      {{-12, -12}, false, 0.35f},              // one jump past 9.8: the fill rises again
      {{-7, -7, -7}, false, 1 - 0.1125f * 7},  // not far enough
      {{-9.6f, -9.6f}, true, 0},               // the far end of the window
      {{4, 8.5f, 8.5f}, false, 1},             // the right side leaves the left alone
  };
  for (const Case& c : cases) {
    std::vector<int> paid(gauges.size(), -1);
    for (size_t i = 0; i < gauges.size(); ++i) gauges[i]->ShowIndicator([&paid, i](int v) { paid[i] = v; });
    for (float t : c.twists) Twist(t);
    for (auto* g : gauges) {
      PointerTwistIndicator& k = g->Indicator();
      EXPECT_EQ(k.LeftComplete(), c.leftDone) << c.twists.size();
      EXPECT_EQ(k.LeftActiveArrow->ActiveSelf(), c.leftDone);
      EXPECT_NEAR(k._leftIndicator->FillAmount(), c.leftFill, 1e-3f);
    }
    // The callbacks write into `paid`, which ends with this pass, so the gauges are closed before
    // the next case opens them.
    for (auto* g : gauges) g->HideIndicator();
  }
}

TEST_F(TwistFamilyTest, BothSidesPayThirtyAtOnceOneSideFifteenAndNoneNothingAfterTheDelay) {
  struct Case {
    std::vector<float> twists;
    int paid;
    double after;  // seconds from opening when it is paid
  };
  const Case cases[] = {{{-8.5f, -8.5f, 8.5f, 8.5f}, 30, 0.1}, {{8.5f, 8.5f}, 15, 4}, {{}, 0, 4}};
  for (const Case& c : cases) {
    std::vector<std::vector<int>> paid(gauges.size());
    for (size_t i = 0; i < gauges.size(); ++i)
      gauges[i]->ShowIndicator([this, &paid, i](int v) {
        paid[i].push_back(v);
        gauges[i]->HideIndicator();  // as the framework's handler does
      });
    for (float t : c.twists) Twist(t);
    // Each twist has already taken a frame, so the 15-point case is checked after 2 + 234 frames,
    // about 3.93 s, just short of its 4 s.
    Seconds(c.after - 0.1);
    for (const auto& p : paid) EXPECT_TRUE(p.empty() || c.after < 1) << c.paid;
    Seconds(0.25);
    Seconds(6);  // nothing later
    ASSERT_EQ(paid.size(), gauges.size());
    for (size_t i = 0; i < gauges.size(); ++i) {
      EXPECT_EQ(paid[i], std::vector<int>{c.paid}) << "gauge " << i;
      EXPECT_FALSE(gauges[i]->IsShowing());
    }
  }
}

TEST_F(TwistFamilyTest, OpeningAnOpenGaugeStartsItsDelayAfreshAndReportsOnce) {
  DotTwistIndicator& dots = dynamic_cast<DotTwistIndicator&>(gauges[0]->Indicator());
  dots.timedelay = 2;
  std::vector<int> paid;
  gauges[0]->ShowIndicator([&](int v) { paid.push_back(v); });
  Seconds(1.5);
  gauges[0]->ShowIndicator([&](int v) { paid.push_back(v); });
  // Now 2.5 s after the first opening and 1 s after the second: past the first 2 s delay but
  // inside the second.
  Seconds(1.0);
  EXPECT_TRUE(paid.empty()) << "the first opening's delay must not close the second";
  EXPECT_TRUE(gauges[0]->IsShowing());
  Seconds(1.2);
  // Both callbacks write to one list, so a payment for each opening would show as two entries.
  EXPECT_EQ(paid, std::vector<int>{0});
  EXPECT_FALSE(gauges[0]->IsShowing());
}

}  // namespace
}  // namespace corvane
