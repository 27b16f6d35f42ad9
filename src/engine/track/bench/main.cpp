// Times the track kit's work of a frame: a follower's step, a sample, a projection, laying a segment,
// and a whole frame of a runner game's track (a player, four other followers and a camera's sample).
//
//   build/bin/track-bench [--benchmark_filter=...]

#include "engine/track/riders.h"

#include <benchmark/benchmark.h>

namespace corvane {
namespace {

constexpr const char* kBundle = "bench/track";

/// A scene with a curvy track of straights, bends, S-bends and hills, and a player at 75 units a second.
struct Course {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Bench");
  TrackGenerator* generator = nullptr;
  TrackFollower* player = nullptr;

  explicit Course(int placedChildren = 0) {
    engine.RegisterTemplate(kBundle, "Straight", [=](Object& o) {
      o.Add<TrackSegment>().SetStraight(100);
      for (int i = 0; i < placedChildren; ++i) o.GetScene().Create("Coin", &o);
    });
    engine.RegisterTemplate(kBundle, "Bend", [=](Object& o) {
      o.Add<TrackSegment>().SetTurn(40, 60, 30);
      for (int i = 0; i < placedChildren; ++i) o.GetScene().Create("Coin", &o);
    });
    engine.RegisterTemplate(kBundle, "Wiggle", [=](Object& o) {
      o.Add<TrackSegment>().points = {{0, 0, 0}, {4, 1, 20}, {-3, 2, 45}, {2, 1, 70}, {0, 0, 90}};
      for (int i = 0; i < placedChildren; ++i) o.GetScene().Create("Coin", &o);
    });
    Object& level = scene.Create("Level");
    level.SetActive(false);
    generator = &level.Add<TrackGenerator>();
    TrackLevel l;
    l.order = TrackOrder::Random;
    l.pieces = {{kBundle, "Straight"}, {kBundle, "Bend"}, {kBundle, "Wiggle"}};
    generator->levels = {l};
    generator->lookAhead = 300;
    level.SetActive(true);
    player = &scene.Create("Player").Add<TrackFollower>();
    player->isPlayer = true;
    player->followSpeed = 75;
    player->laneCount = 3;
    engine.RunSeconds(1);
  }
};

void FollowerStep(benchmark::State& state) {
  Course c;
  for (auto _ : state) c.player->FixedUpdate();
}
BENCHMARK(FollowerStep);

void SampleAtDistance(benchmark::State& state) {
  Course c;
  const double from = c.generator->StartDistance(), length = c.generator->BuiltLength();
  double d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.generator->SampleAt(from + d));
    d = d + 7.3 < length ? d + 7.3 : 0;
  }
}
BENCHMARK(SampleAtDistance);

void CameraSample(benchmark::State& state) {
  // What a chase camera asks each step: the follower's segment percent to a track percent, 10 units
  // back, sampled.
  Course c;
  for (auto _ : state) {
    TrackGenerator& g = *c.generator;
    const double at = g.SegmentToTrackPercent(c.player->SegmentListIndex(), c.player->Percent());
    benchmark::DoNotOptimize(g.Evaluate(g.Travel(at, -10)));
  }
}
BENCHMARK(CameraSample);

void ProjectNear(benchmark::State& state) {
  Course c;
  const Vec3 beside = c.player->GetTransform().Position() + Vec3(2, 0.5f, 0);
  for (auto _ : state) benchmark::DoNotOptimize(c.generator->Project(beside, c.player->Distance()));
}
BENCHMARK(ProjectNear);

void ProjectWholeTrack(benchmark::State& state) {
  Course c;
  const Vec3 beside = c.player->GetTransform().Position() + Vec3(2, 0.5f, 0);
  for (auto _ : state) benchmark::DoNotOptimize(c.generator->Project(beside));
}
BENCHMARK(ProjectWholeTrack);

void LaySegment(benchmark::State& state) {
  // Laying one segment with this many placed children: instantiating, measuring and showing it.
  Course c(static_cast<int>(state.range(0)));
  c.player->follow = false;
  c.generator->lookAhead = 1e9f;
  c.generator->keepBehind = 0;
  for (auto _ : state) {
    c.engine.Frame();  // lays one segment
    state.PauseTiming();
    if (c.generator->SegmentCount() > 50) c.generator->Restart();
    state.ResumeTiming();
  }
}
BENCHMARK(LaySegment)->Arg(0)->Arg(20);

void RunnerFrame(benchmark::State& state) {
  // A whole engine frame of a track game's track: the player, four lane followers, a projector, the
  // generator laying and dropping as the player goes, and nothing else in the scene.
  Course c;
  for (int i = 0; i < 4; ++i) {
    auto& f = c.scene.Create("Kart").Add<TrackFollower>();
    f.laneCount = 5;
    f.startLane = i;
    f.followSpeed = 60 + 5.0f * static_cast<float>(i);
  }
  c.scene.Create("Cube").Add<TrackProjector>();
  c.engine.RunSeconds(1);
  for (auto _ : state) c.engine.Frame();
}
BENCHMARK(RunnerFrame);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
