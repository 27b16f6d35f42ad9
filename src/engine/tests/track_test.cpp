#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/track/riders.h"
#include "engine/track/track_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr const char* kBundle = "test/track";

/// A placer of the kind segments carry: it adds a child and raises an anchor when it is enabled, and
/// notes the order in which its steps and its segment's activation come.
struct Placer : Component {
  std::vector<std::string>* log;
  explicit Placer(std::vector<std::string>* l) : log(l) {}
  std::string Where() const {
    return GetObject().Name() + " " + std::to_string(GetObject().GetInParent<TrackSegment>()->Index());
  }
  void OnEnable() override {
    log->push_back("enable " + Where());
    GetScene().Create("Coin", &GetObject());
    if (Object* anchor = GetObject().FindChild("Anchor"))
      anchor->GetTransform().SetPosition(anchor->GetTransform().Position() + Vec3(0, 0.4f, 0));
  }
  void Start() override {
    log->push_back("start " + Where());
    GetObject().GetInParent<TrackSegment>()->Activated.Subscribe(
        shared_from_this(), [this](TrackSegment&) { log->push_back("activated " + Where()); });
  }
};

/// A placer that draws where its six coins go when its segment is shown and leaves the making of each to
/// the segment's queue; it counts the coins made in each frame.
struct QueuedPlacer : Component {
  std::map<std::int64_t, int>* placed;
  explicit QueuedPlacer(std::map<std::int64_t, int>* p) : placed(p) {}
  void OnEnable() override {
    TrackSegment& segment = *GetObject().Get<TrackSegment>();
    for (int i = 0; i < 6; ++i) {
      const float x = TrackSegment::RandomFor(*this).Range(-5.0f, 5.0f);
      segment.Queue(*this, [this, x] {
        GetScene().Create("Coin", &GetObject()).GetTransform().SetLocalPosition({x, 0, 0});
        ++(*placed)[GetEngine().FrameCount()];
      });
    }
  }
  bool WantsSteps() const override { return false; }
};

/// An engine with the test pieces registered: straights, bends both ways, a hill and a placer piece.
struct TrackWorld {
  Engine engine;
  Scene& scene;
  std::vector<std::string> log;
  std::map<std::int64_t, int> placed;  // coins made by the queue, by frame

  explicit TrackWorld(std::uint64_t seed = 1)
      : engine(EngineConfig{seed}), scene(engine.LoadSceneNow("Track")) {
    auto piece = [&](const char* name, std::function<void(TrackSegment&)> shape) {
      engine.RegisterTemplate(kBundle, name, [shape](Object& o) { shape(o.Add<TrackSegment>()); });
    };
    piece("Straight", [](TrackSegment& s) { s.SetStraight(100); });
    piece("Right", [](TrackSegment& s) { s.SetTurn(30, 90, 20); });
    piece("Left", [](TrackSegment& s) { s.SetTurn(25, -90); });
    piece("Wiggle", [](TrackSegment& s) { s.points = {{0, 0, 0}, {4, 0, 20}, {-3, 0, 45}, {0, 0, 70}}; });
    piece("Hill", [](TrackSegment& s) { s.points = {{0, 0, 0}, {0, 3, 25}, {0, 0, 50}}; });
    engine.RegisterTemplate(kBundle, "Bend", [](Object& o) {
      o.Add<TrackSegment>().SetTurn(30, 90, 20);
      o.GetScene().Create("Cone", &o).Add<TrackPlace>(20, 2, 1);
      auto& sign = o.GetScene().Create("Sign", &o).Add<TrackPlace>(40, -3);
      sign.followTrack = false;
      sign.GetTransform().SetLocalRotation(math::FromEuler({0, 90, 0}));
    });
    engine.RegisterTemplate(kBundle, "Tiled", [](Object& o) {
      o.Add<TrackSegment>().SetTurn(30, 90, 20);
      for (int i = 0; i < 8; ++i) o.GetScene().Create("Tile", &o).Add<TrackPlace>(4.0f + 8 * i, 0).span = 8;
    });
    engine.RegisterTemplate(kBundle, "Filled", [this](Object& o) {
      o.Add<TrackSegment>().SetStraight(80);
      o.Add<QueuedPlacer>(&placed);
    });
    engine.RegisterTemplate(kBundle, "Placed", [this](Object& o) {
      o.Add<TrackSegment>().SetStraight(60);
      o.Add<Placer>(&log);
      Object& anchor = o.GetScene().Create("Anchor", &o);
      anchor.Add<Placer>(&log);
    });
  }

  TrackGenerator& Generator(std::vector<TrackLevel> levels, float lookAhead = 200) {
    Object& o = scene.Create("Level");
    o.SetActive(false);
    auto& g = o.Add<TrackGenerator>();
    g.levels = std::move(levels);
    g.lookAhead = lookAhead;
    o.SetActive(true);
    return g;
  }
  TrackFollower& Follower(float speed, bool player = true) {
    auto& f = scene.Create("Runner").Add<TrackFollower>();
    f.followSpeed = speed;
    f.isPlayer = player;
    return f;
  }
  /// Frames until the generator has laid as far as it wants.
  void Settle(TrackGenerator& g, int frames = 20) {
    for (int i = 0; i < frames; ++i) engine.Frame();
    ASSERT_TRUE(g.HasSegments());
  }
};

TrackLevel Fixed(std::vector<std::string> names, int length = 0) {
  TrackLevel level;
  for (auto& n : names) level.pieces.push_back({kBundle, n});
  level.length = length;
  return level;
}

std::vector<std::string> Names(const TrackGenerator& g) {
  std::vector<std::string> out;
  for (TrackSegment* s : g.Segments()) out.push_back(s->GetObject().Name());
  return out;
}

TEST(TrackSpline, AQuarterTurnStaysOnItsCircleAndIsMeasuredByLength) {
  // Points 30 degrees apart, with nothing but the start direction given.
  std::vector<Vec3> points;
  for (float a = 0; a <= 90.5f; a += 30)
    points.emplace_back(30 - 30 * std::cos(glm::radians(a)), 0, 30 * std::sin(glm::radians(a)));
  TrackSpline spline;
  spline.Build(points, {}, math::kForward);
  EXPECT_NEAR(spline.Length(), 30 * math::kPi / 2, 0.01);
  const Vec3 centre{30, 0, 0};
  for (float s = 0; s <= spline.Length(); s += 0.5f) {
    Vec3 p, d;
    spline.Evaluate(s, p, d);
    EXPECT_NEAR(glm::distance(p, centre), 30, 0.02) << "at " << s;
    EXPECT_NEAR(glm::dot(d, math::Normalized(p - centre)), 0, 1e-3) << "the direction is the circle's";
  }
  EXPECT_NEAR(glm::distance(spline.EndDirection(), math::kRight), 0, 1e-5);
  // The nearest point of a point off the curve lies on the line to the centre.
  const Vec3 off = centre + 36.0f * math::Normalized(Vec3(-1, 0, 1));
  float sq;
  const float at = spline.Nearest(off, &sq);
  EXPECT_NEAR(at, spline.Length() / 2, 0.02);
  EXPECT_NEAR(std::sqrt(sq), 6, 0.02);
}

TEST(TrackSpline, TheNearestPointIsFoundWhereverThePointLies) {
  // A curve that winds back on itself and climbs, so that far parts of it come near each other and a
  // search that passes over the wrong part of its table finds a point further off.
  const std::vector<Vec3> points{{0, 0, 0}, {6, 1, 12}, {-5, 2, 24}, {4, 0, 30}, {12, 3, 20}, {14, 1, 5}};
  TrackSpline spline;
  spline.Build(points, {}, math::kForward);
  auto nearestBySampling = [&](Vec3 p) {
    float best = 3.4e38f;
    for (float s = 0; s <= spline.Length(); s += 0.002f)
      best = std::min(best, glm::distance(spline.PointAt(s), p));
    return best;
  };
  const std::vector<Vec3> asked{{0, 0, -3},    {1, 0.5f, 6},   {5, 5, 18},   {4, 1, 29.5f},  {9, -2, 14},
                                {14, 1, 4.9f}, {14.2f, 1, -2}, {60, 10, 40}, {-40, -8, -40}, {6, 1, 12}};
  for (Vec3 p : asked) {
    float sq = -1;
    const float at = spline.Nearest(p, &sq);
    const float expected = nearestBySampling(p);
    EXPECT_NEAR(std::sqrt(sq), expected, 0.01f) << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(glm::distance(spline.PointAt(at), p), expected, 0.02f) << p.x << " " << p.y << " " << p.z;
  }
}
TEST(Track, SegmentsJoinWithoutASeamOrAKink) {
  struct Case {
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {{"Straight", "Right", "Straight"}},
      {{"Right", "Right", "Right", "Right"}},  // a full circle of joins
      {{"Left", "Right", "Wiggle", "Left"}},   // S-bends and uneven control points
      {{"Hill", "Right", "Hill"}},             // slopes: the up turns with the track
  };
  for (const Case& c : cases) {
    TrackWorld w;
    TrackGenerator& g = w.Generator({Fixed(c.pieces)}, 1000);
    w.Settle(g);
    ASSERT_GE(g.SegmentCount(), static_cast<int>(c.pieces.size()));
    for (int i = 0; i + 1 < g.SegmentCount(); ++i) {
      const TrackSegment& a = *g.Segment(i);
      const TrackSegment& b = *g.Segment(i + 1);
      const std::string where = c.pieces[0] + " join " + std::to_string(i);
      EXPECT_DOUBLE_EQ(a.EndDistance(), b.StartDistance()) << where;
      const double join = b.StartDistance();
      constexpr double kStep = 1e-3;
      const TrackSample before = g.SampleAt(join - kStep), after = g.SampleAt(join + kStep);
      EXPECT_LT(glm::distance(before.point, after.point), 2 * kStep + 1e-3) << where << ": a seam";
      EXPECT_LT(math::Angle(before.direction, after.direction), 0.05f) << where << ": a kink";
      EXPECT_LT(math::Angle(before.rotation, after.rotation), 0.1f) << where << ": the rotation jumps";
      // The markers: the exit of one is the entrance of the next.
      EXPECT_LT(glm::distance(a.Exit()->GetTransform().Position(), b.Entrance()->GetTransform().Position()),
                1e-3f);
      EXPECT_LT(math::Angle(a.Exit()->GetTransform().Rotation(), b.Entrance()->GetTransform().Rotation()),
                0.1f);
    }
    // Inside segments too, the direction turns a little at a time (no corners at control points).
    for (double d = g.StartDistance(); d + 0.5 < g.EndDistance(); d += 0.5)
      ASSERT_LT(math::Angle(g.SampleAt(d).direction, g.SampleAt(d + 0.5).direction), 2.0f)
          << c.pieces[0] << " at " << d;
  }
}

TEST(Track, AFollowerAt75UnitsASecondMovesEvenlyAndItsBodyReportsTheVelocity) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Right", "Wiggle", "Left", "Hill"})}, 400);
  TrackFollower& runner = w.Follower(75);
  auto& body = runner.GetObject().Add<Rigidbody>();
  body.SetType(BodyType::Kinematic);
  w.Settle(g);

  std::vector<float> steps;
  const double from = runner.Distance();
  Vec3 last = runner.GetTransform().Position();
  runner.Stepped.Subscribe([&](TrackFollower& f) {
    steps.push_back(glm::distance(f.GetTransform().Position(), last));
    last = f.GetTransform().Position();
  });
  w.engine.RunSeconds(6);
  ASSERT_GE(steps.size(), 290u);
  for (std::size_t i = 0; i < steps.size(); ++i) ASSERT_NEAR(steps[i], 1.5f, 1.5f * 0.0005f) << "step " << i;
  EXPECT_NEAR(runner.Distance() - from, 75 * 0.02 * static_cast<double>(steps.size()), 1e-3);
  EXPECT_NEAR(glm::length(runner.Velocity()), 75, 0.2);
  EXPECT_NEAR(glm::length(body.Velocity()), 75, 0.2) << "a body moved by a follower reports its speed";
  EXPECT_GT(glm::dot(body.Velocity(), runner.GetTransform().Forward()), 74);

  // Backward, and following off leaves the object where it is for others to move.
  runner.followSpeed = -30;
  const double at = runner.Distance();
  w.engine.RunSeconds(1);
  EXPECT_NEAR(runner.Distance(), at - 30, 0.05);
  runner.follow = false;
  runner.GetTransform().SetPosition({500, 0, 0});
  w.engine.RunSeconds(0.5);
  EXPECT_EQ(runner.GetTransform().Position(), Vec3(500, 0, 0));
}

TEST(Track, LanesOffsetsAndRotationOffsetPlaceTheFollowerAcrossTheTrack) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight"})});
  TrackFollower& kart = w.Follower(0);
  kart.laneCount = 5;
  kart.laneWidth = 3;
  kart.laneChangeSpeed = 15;
  kart.heightOffset = 0.5f;
  kart.rotationOffset = {0, 180, 0};
  kart.startDistance = 10;
  w.Settle(g);
  EXPECT_EQ(kart.Lane(), 2) << "five lanes start in the middle one";
  EXPECT_NEAR(glm::distance(kart.GetTransform().Position(), Vec3(0, 0.5f, 10)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(kart.GetTransform().Forward(), Vec3(0, 0, -1)), 0, 1e-4) << "turned round";

  struct Step {
    int delta;
    int lane;
    float x;
  };
  for (Step s : {Step{-1, 1, -3}, Step{-5, 0, -6}, Step{+9, 4, 6}, Step{-1, 3, 3}}) {
    kart.StepLane(s.delta);
    EXPECT_EQ(kart.Lane(), s.lane);
    w.engine.RunFrames(2);
    EXPECT_NE(kart.GetTransform().Position().x, s.x) << "a lane change glides";
    w.engine.RunSeconds(1);
    EXPECT_NEAR(kart.GetTransform().Position().x, s.x, 1e-4) << "lane " << s.lane;
  }
  kart.lateralOffset = -0.5f;
  w.engine.RunFrames(2);
  EXPECT_NEAR(kart.GetTransform().Position().x, 2.5f, 1e-4);
}

TEST(Track, SegmentsAreBuiltFreshAndActivatedAfterTheStartStepsOfThemAndTheirChildren) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Placed"})}, 150);
  TrackFollower& runner = w.Follower(60);
  TrackEvents::Of(w.scene).SegmentEntered.Subscribe([&](TrackSegment& s) {
    w.log.push_back("entered " + s.GetObject().Name() + " " + std::to_string(s.Index()));
    EXPECT_NE(s.GetObject().FindChild("Coin"), nullptr) << "what the placers made is there";
  });
  w.Settle(g);
  w.engine.RunSeconds(10);
  // Each segment's own steps, in the order they came (other segments' steps may come between).
  for (const char* index : {"0", "1", "2"}) {
    std::vector<std::string> own;
    for (const std::string& line : w.log)
      if (line.ends_with(std::string(" ") + index)) own.push_back(line.substr(0, line.rfind(' ')));
    EXPECT_EQ(own, (std::vector<std::string>{"enable Placed", "enable Anchor", "start Placed", "start Anchor",
                                             "activated Placed", "activated Anchor", "entered Placed"}))
        << "segment " << index;
  }
  const auto segments = g.Segments();
  ASSERT_GE(segments.size(), 3u);
  for (TrackSegment* s : segments) {
    // Each activation placed its own coin and raised its own anchor once: nothing was reused.
    EXPECT_EQ(s->GetObject().FindChild("Coin")->GetTransform().Position().y, 0);
    EXPECT_NEAR(s->GetObject().FindChild("Anchor")->GetTransform().Position().y, 0.4f, 1e-5);
    EXPECT_TRUE(s->IsActivated());
  }
  EXPECT_GT(runner.Distance(), 590);
}

TEST(Track, PlacedChildrenTakeTheirPlaceAlongTheBentCentreLine) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight", "Bend"})}, 600);
  w.Settle(g);
  int bends = 0;
  for (TrackSegment* s : g.Segments()) {
    if (s->GetObject().Name() != "Bend") continue;
    ++bends;
    const TrackSample at20 = s->SampleAtDistance(20), at40 = s->SampleAtDistance(40);
    const Transform& cone = s->GetObject().FindChild("Cone")->GetTransform();
    EXPECT_LT(glm::distance(cone.Position(), at20.point + at20.Right() * 2.0f + at20.Up() * 1.0f), 1e-3f);
    EXPECT_LT(math::Angle(cone.Rotation(), at20.rotation), 0.1f) << "turns with the track";
    const Transform& sign = s->GetObject().FindChild("Sign")->GetTransform();
    EXPECT_LT(glm::distance(sign.Position(), at40.point - at40.Right() * 3.0f), 1e-3f);
  }
  EXPECT_GE(bends, 2) << "every bend laid, each placed afresh";
}

// Tiles laid end to end on a bend and on the straight after it lie on the track's chords: each one's
// centre line runs through the track's points at both its ends, which it shares with its neighbours,
// so that no tile steps sideways from the next where a bend meets a straight. (A tangent at the
// middle misses the ends by a quarter of the tile's turn.)
TEST(Track, PlacedSpansMeetEndToEndOnTheTrackAlsoWhereABendMeetsAStraight) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight", "Tiled"})}, 300);
  w.Settle(g);
  int tiles = 0;
  for (TrackSegment* s : g.Segments()) {
    if (s->GetObject().Name() != "Tiled") continue;
    for (Object* child : s->GetObject().GetTransform().Children()) {
      if (child->Name() != "Tile") continue;
      const Transform& tile = child->GetTransform();
      const float along = child->Get<TrackPlace>()->along;
      const Vec3 from = s->SampleAtDistance(along - 4).point, to = s->SampleAtDistance(along + 4).point;
      EXPECT_LT(glm::distance(tile.Position(), (from + to) * 0.5f), 1e-3f) << along;
      EXPECT_LT(glm::length(glm::cross(tile.Rotation() * math::kForward, math::Normalized(to - from))), 1e-3f)
          << along;
      ++tiles;
    }
  }
  EXPECT_GE(tiles, 8);
}

TEST(Track, TheTrackIsLaidAheadInSmallStepsAndDroppedBehindThePlayer) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight"})}, 300);
  g.keepBehind = 40;
  TrackFollower& runner = w.Follower(0);
  w.engine.Frame();
  EXPECT_EQ(g.SegmentCount(), 2) << "one at the start, and the one built behind it laid in the first frame";
  w.engine.Frame();
  EXPECT_EQ(g.SegmentCount(), 2) << "the next piece is built in a frame of its own";
  w.engine.Frame();
  EXPECT_EQ(g.SegmentCount(), 3) << "and laid in the one after";
  w.Settle(g);
  EXPECT_EQ(g.SegmentCount(), 3) << "300 units ahead of the player at 0 are 3 straights";

  Handle<Object> first = g.Segment(0)->GetObject().GetHandle();
  runner.followSpeed = 75;
  w.engine.RunSeconds(2.2);  // 165 units: the first straight ends 65 behind
  EXPECT_FALSE(first) << "a segment wholly behind the player goes";
  const int objects = w.engine.ObjectCount();
  w.engine.RunSeconds(120);
  EXPECT_NEAR(runner.Distance(), 75 * 122.2, 1);
  EXPECT_GE(g.EndDistance(), runner.Distance() + 300);
  EXPECT_LE(g.StartDistance(), runner.Distance() - 40);
  EXPECT_EQ(w.engine.ObjectCount(), objects) << "as many segments go as come";
}

TEST(Track, QueuedPlacementsComeAFewAFrameAndWhatIsLaidDoesNotDependOnWhen) {
  // Each segment's coins, by segment index, as placed by a generator that builds early and places one
  // a frame, or builds late and places many a frame while other play draws from the rules' source.
  auto coins = [](bool slow) {
    TrackWorld w;
    TrackGenerator& g = w.Generator({Fixed({"Filled"})}, 200);
    g.placementsPerFrame = slow ? 1 : 6;
    g.buildAhead = slow ? 150 : 10;
    TrackFollower& runner = w.Follower(60);
    std::map<int, std::vector<float>> made;
    TrackEvents::Of(w.scene).SegmentEntered.Subscribe([&](TrackSegment& s) {
      std::vector<float>& xs = made[s.Index()];
      for (Object* child : s.GetObject().GetTransform().Children())
        if (child->Name() == "Coin") xs.push_back(child->GetTransform().LocalPosition().x);
    });
    for (int frame = 0; frame < 600; ++frame) {
      // After the track has drawn its seed.
      if (!slow && frame > 0) w.engine.GetRandom().NextUInt();
      w.engine.Frame();
    }
    // The first two segments lie within reach from the start, and are filled at once.
    if (slow) {
      for (auto [frame, count] : w.placed) {
        if (frame > 2) {
          EXPECT_EQ(count, 1) << "one placement in frame " << frame;
        }
      }
    }
    EXPECT_GT(runner.Distance(), 590);
    return made;
  };
  const auto slow = coins(true), fast = coins(false);
  ASSERT_GE(slow.size(), 6u);
  for (const auto& [index, xs] : slow) {
    EXPECT_EQ(xs.size(), 6u) << "segment " << index << " was entered whole";
    if (fast.count(index)) {
      EXPECT_EQ(xs, fast.at(index)) << "segment " << index;
    }
  }
  EXPECT_NE(slow.at(0), slow.at(1)) << "each segment draws from a source of its own";
}

TEST(Track, ASegmentThePlayerNearsIsFilledAtOnceAndActivatedAfterWhatItsQueueMade) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Filled"})}, 200);
  g.placementsPerFrame = 0;  // nothing but the player's approach fills a segment
  TrackFollower& runner = w.Follower(60);
  std::vector<int> coinsAtActivation;
  for (int frame = 0; frame < 400; ++frame) {
    for (TrackSegment* s : g.Segments())
      if (!s->IsActivated() && !s->Activated.HasSubscribers())
        s->Activated.Subscribe([&coinsAtActivation](TrackSegment& seg) {
          int coins = 0;
          for (Object* child : seg.GetObject().GetTransform().Children()) coins += child->Name() == "Coin";
          coinsAtActivation.push_back(coins);
        });
    w.engine.Frame();
  }
  ASSERT_GE(coinsAtActivation.size(), 4u);
  for (int coins : coinsAtActivation) EXPECT_EQ(coins, 6);
  for (TrackSegment* s : g.Segments())
    if (s->StartDistance() >= runner.Distance() + 100) {
      EXPECT_EQ(s->QueuedPlacements(), 6) << "not yet near";
    }
}

TEST(Track, LevelsAdvanceByThemselvesOrWhenToldAndTheirEntryIsToldSceneWide) {
  TrackWorld w;
  // The listener is there before the generator.
  std::vector<std::string> heard;
  auto& listener = w.scene.Create("Listener").Add<Component>();
  TrackEvents& events = TrackEvents::Of(w.scene);
  events.LevelEntered.Subscribe(listener.shared_from_this(), [&](const TrackLevel& level, int index) {
    heard.push_back("level " + std::to_string(index) + " " + level.name);
  });
  events.SegmentEntered.Subscribe(listener.shared_from_this(), [&](TrackSegment& s) {
    heard.push_back(s.GetObject().Name() + " " + std::to_string(s.Index()));
  });
  TrackLevel warmUp = Fixed({"Straight", "Right"}, 2);
  warmUp.name = "warm-up";
  TrackLevel main = Fixed({"Wiggle"});
  main.name = "main";
  TrackLevel last = Fixed({"Left"}, 1);
  last.name = "last";
  TrackGenerator& g = w.Generator({warmUp, main, last}, 150);
  TrackFollower& runner = w.Follower(100);
  w.engine.RunSeconds(3.7);  // 370 units: both warm-up pieces and three wiggles (70 each)
  EXPECT_EQ(heard, (std::vector<std::string>{"level 0 warm-up", "Straight 0", "Right 1", "level 1 main",
                                             "Wiggle 2", "Wiggle 3", "Wiggle 4"}));
  EXPECT_EQ(g.EnteredLevel(), 1);
  EXPECT_EQ(g.EnteredSegmentIndex(), 4);
  EXPECT_EQ(g.EnteredSegment()->GetObject().Name(), "Wiggle");

  // The main level stays until told; the last one lays its one piece, then the levels start again.
  g.NextLevel();
  const int told = g.SegmentCount() + g.Segment(0)->Index();
  heard.clear();
  w.engine.RunSeconds(6);
  std::vector<std::string> levels;
  for (auto& h : heard)
    if (h.rfind("level", 0) == 0) levels.push_back(h);
  EXPECT_EQ(levels, (std::vector<std::string>{"level 2 last", "level 0 warm-up", "level 1 main"}));
  bool sawLeft = false;
  for (auto& h : heard)
    if (h == "Left " + std::to_string(told)) sawLeft = true;
  EXPECT_TRUE(sawLeft) << "the level's first piece is the first segment laid after NextLevel";

  g.SetLevel(1);
  g.loopLevels = false;
  EXPECT_EQ(g.Level(), 1);
  g.NextLevel();
  g.NextLevel();
  EXPECT_EQ(g.Level(), 2) << "without looping the last level stays";
  (void)runner;
}

TEST(Track, RandomOrderFollowsTheSeedAndRestartLaysTheTrackAgain) {
  auto laid = [](std::uint64_t seed, bool restart) {
    TrackWorld w(seed);
    TrackLevel level = Fixed({"Straight", "Right", "Left", "Wiggle", "Hill"});
    level.order = TrackOrder::Random;
    TrackGenerator& g = w.Generator({level}, 600);
    TrackFollower& runner = w.Follower(50);
    runner.startDistance = 5;
    w.engine.RunSeconds(1);
    if (restart) {
      int restarted = 0;
      TrackEvents::Of(w.scene).Restarted.Subscribe([&](TrackGenerator&) { ++restarted; });
      const Handle<Object> old = g.Segment(0)->GetObject().GetHandle();
      g.Restart();
      EXPECT_EQ(restarted, 1);
      EXPECT_EQ(runner.Distance(), 5) << "riders go back to their start";
      EXPECT_EQ(g.SegmentCount(), 1);
      EXPECT_EQ(g.Segment(0)->Index(), 0);
      w.engine.Frame();
      EXPECT_FALSE(old);
    }
    w.Settle(g);
    return Names(g);
  };
  EXPECT_EQ(laid(7, false), laid(7, false));
  EXPECT_NE(laid(7, false), laid(8, false));
  EXPECT_GE(laid(7, true).size(), 5u);
}

TEST(Track, PositionsConvertBetweenSegmentsTheWholeTrackAndTravel) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight", "Right"})}, 300);
  TrackFollower& rider = w.Follower(0, false);
  rider.startDistance = 100 + (30 * math::kPi / 2 + 20) / 2;
  w.Settle(g);
  ASSERT_EQ(Names(g), (std::vector<std::string>{"Straight", "Right", "Straight", "Right"}));
  const double total = g.BuiltLength();
  const double right = g.Segment(1)->Length();  // a quarter circle of 30 and 20 straight
  EXPECT_NEAR(right, 30 * math::kPi / 2 + 20, 0.02);
  EXPECT_NEAR(total, 2 * (100 + right), 1e-3);

  struct Case {
    const char* what;
    double got, want;
  };
  const Case cases[] = {
      {"a segment's start", g.SegmentToTrackPercent(1, 0), 100 / total},
      {"half a segment", g.SegmentToTrackPercent(2, 0.5), (100 + right + 50) / total},
      {"an index past the list is the last", g.SegmentToTrackPercent(9, 1), 1},
      {"travel forward", g.Travel(0.25, 10), 0.25 + 10 / total},
      {"travel back", g.Travel(0.25, -10), 0.25 - 10 / total},
      {"travel stops at the start", g.Travel(10 / total, -50), 0},
      {"travel stops at the end", g.Travel(0.99, 500), 1},
      {"percent to distance and back", g.DistanceToPercent(g.PercentToDistance(0.6)), 0.6},
      {"a rider's segment percent", rider.Percent(), 0.5},
      {"a rider's track percent", rider.TrackPercent(), (100 + right / 2) / total},
      {"the same by its segment", g.SegmentToTrackPercent(rider.SegmentListIndex(), rider.Percent()),
       rider.TrackPercent()},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-6) << c.what;
  EXPECT_EQ(rider.Segment(), g.Segment(1));
  EXPECT_EQ(rider.NextSegment(), g.Segment(2));

  // Sampling by percent, by distance and by the segment agree, and straights lie along +z.
  const TrackSample mid = g.Evaluate(50 / total);
  EXPECT_NEAR(glm::distance(mid.point, Vec3(0, 0, 50)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(mid.direction, math::kForward), 0, 1e-5);
  const TrackSample inTurn = g.SampleAt(g.Segment(1)->StartDistance() + 10);
  const TrackSample bySegment = g.Segment(1)->SampleAtDistance(10);
  EXPECT_LT(glm::distance(inTurn.point, bySegment.point), 1e-4f);
  EXPECT_LT(math::Angle(inTurn.rotation, bySegment.rotation), 0.01f);
  // After the right turn the track runs along +x.
  EXPECT_NEAR(glm::distance(g.Segment(2)->SampleAt(0.5).direction, math::kRight), 0, 1e-4);
  EXPECT_NEAR(math::ToEuler(g.Segment(2)->SampleAt(0.5).rotation).y, 90, 0.01);
  EXPECT_EQ(g.Segment(1)->ControlPoints().front(), Vec3(0, 0, 100));
}

TEST(Track, AProjectorFindsTheSegmentUnderAFreeBodyAndTheOneAfter) {
  TrackWorld w;
  TrackGenerator& g = w.Generator({Fixed({"Straight", "Right", "Straight"})}, 400);
  g.keepBehind = 1000;
  Object* cube = &w.scene.Create("Cube");
  auto* p = &cube->Add<TrackProjector>();
  p->isPlayer = true;
  w.Settle(g);

  struct Case {
    Vec3 at;
    int segment;
    double distance;
  };
  const Case cases[] = {
      {{3, 1, 40}, 0, 40},        // beside the first straight, off its line
      {{-2, 0, 99.5f}, 0, 99.5},  // just before the join
      {{30 - 30 * 0.7071f, 0, 100 + 30 * 0.7071f}, 1, 100 + 30 * math::kPi / 4},  // half way round
      {{80, 0, 130}, 2, 100 + 30 * math::kPi / 2 + 20 + 30},                      // on the straight along +x
  };
  for (const Case& c : cases) {
    cube->GetTransform().SetPosition(c.at);
    w.engine.Frame();
    EXPECT_EQ(p->SegmentListIndex(), c.segment) << c.at.x << " " << c.at.z;
    EXPECT_NEAR(p->Distance(), c.distance, 0.05) << c.at.x << " " << c.at.z;
    EXPECT_EQ(p->NextSegment(), g.Segment(c.segment + 1));
  }
  EXPECT_EQ(g.EnteredSegmentIndex(), 2) << "a projector can lead the track";
  // Counted in segments: the index of the segment laid plus the fraction of it behind.
  cube->GetTransform().SetPosition({0, 0, 25});
  w.engine.Frame();
  EXPECT_NEAR(p->SegmentDistance(), 0.25, 1e-3);
  // A segment's control points are in world space, and an index beyond them reads the nearest end.
  TrackSegment* bend = g.Segment(1);
  ASSERT_GE(bend->ControlPointCount(), 2);
  EXPECT_NEAR(glm::distance(bend->ControlPoint(0), Vec3(0, 0, 100)), 0, 1e-3);
  EXPECT_EQ(bend->ControlPoint(-3), bend->ControlPoint(0));
  EXPECT_EQ(bend->ControlPoint(99), bend->ControlPoints().back());
  // A far jump is found all the same, and any point can be projected to a percent.
  cube->GetTransform().SetPosition({0, 0, 5});
  w.engine.Frame();
  EXPECT_NEAR(p->Distance(), 5, 0.05);
  EXPECT_NEAR(p->ProjectPercent({1, 0, 20}), 20 / g.BuiltLength(), 1e-4);
}

TEST(Track, AMissingGeneratorSaysSoAndASecondOneTakesOver) {
  TrackWorld w;
  try {
    TrackGenerator::GetSharedInstance(w.scene);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "TrackGenerator not initialized. Please check if it is available within the scene.");
  }
  TrackGenerator& first = w.Generator({Fixed({"Straight"})});
  EXPECT_EQ(&TrackGenerator::GetSharedInstance(w.scene), &first);
  TrackGenerator& second = w.Generator({Fixed({"Left"})});
  EXPECT_EQ(TrackGenerator::Find(w.scene), &second);
  second.GetObject().Destroy();
  w.engine.Frame();
  EXPECT_EQ(TrackGenerator::Find(w.scene), nullptr) << "a destroyed generator reads as missing";
  // A new scene has its own events: an old scene's subscribers hear nothing of it.
  int heard = 0;
  TrackEvents::Of(w.scene).LevelEntered.Subscribe([&](const TrackLevel&, int) { ++heard; });
  Scene& next = w.engine.LoadSceneNow("Next");
  Object& o = next.Create("Level");
  o.SetActive(false);
  o.Add<TrackGenerator>().levels = {Fixed({"Straight"})};
  o.SetActive(true);
  w.engine.RunFrames(3);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace corvane
