/*
 * Checks where PoseHistory draws objects between two physics steps, by running small engines frame
 * by frame and reading the drawn matrix or pose. Small components move the objects in steps, in
 * frames or late in the frame, because the kind of movement decides whether an object glides. Each
 * test adds the history to the engine before its scene is loaded, runs frames, and then asks with
 * the engine's FixedInterpolation as the share between the last two steps. The last two tests add
 * a second system that works out the same result the plain way from the same frames, and demand
 * equal matrices.
 */
#include "platform/render/pose_history.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <unordered_map>

namespace corvane {
namespace {

/// Moves its object in physics steps, in frames, or jumps it once.
class Mover : public Component {
 public:
  // Steps move in the physics step and should glide; Frames move once per frame and should not;
  // Jump stays put but for one long move.
  enum class Mode { Steps, Frames, Jump } mode = Mode::Steps;
  void FixedUpdate() override {
    if (mode == Mode::Steps) GetTransform().Translate({1, 0, 0}, false);
    // The jump falls in the eighth step, the last one the test runs, so it lies just between the
    // two poses that would be mixed. The count rises only in this mode, since the test before it
    // stops the expression.
    if (mode == Mode::Jump && ++steps_ == 8) GetTransform().Translate({50, 0, 0}, false);
  }
  void Update() override {
    if (mode == Mode::Frames) GetTransform().Translate({1, 0, 0}, false);
  }

 private:
  int steps_ = 0;
};

/// A camera that keeps above its target, as followers do after the frame's rules.
class Follow : public Component {
 public:
  // Has to be set before the first frame runs: LateUpdate uses it without a check.
  Object* target = nullptr;
  void LateUpdate() override {
    GetTransform().SetPosition(target->GetTransform().Position() + Vec3(0, 5, 0));
  }
};

TEST(PoseHistory, WhatMovesOnlyInStepsIsDrawnBetweenTheLastTwo) {
  struct Case {
    Mover::Mode mode;
    bool smoothed;
    bool underStillParent;  // a turned and scaled parent that never moves, and draws nothing
  } cases[] = {{Mover::Mode::Steps, true, false},
               {Mover::Mode::Frames, false, false},
               {Mover::Mode::Jump, false, false},
               {Mover::Mode::Steps, true, true},
               {Mover::Mode::Frames, false, true}};
  for (const Case& c : cases) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Scene& scene = engine.LoadSceneNow("s");
    Object* parent = nullptr;
    // The stand turns and doubles its child's space. The body still moves one world unit a step,
    // so a history that mixed local poses without the parent would give another place.
    if (c.underStillParent) {
      parent = &scene.Create("stand");
      parent->GetTransform().SetLocalPosition({4, -2, 1});
      parent->GetTransform().SetLocalEuler({0, 90, 0});
      parent->GetTransform().SetLocalScale({2, 2, 2});
    }
    Object& body = scene.Create("body", parent);
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>().mode = c.mode;
    engine.RunFrames(10);  // eight steps, and the last frame sits part-way to the ninth
    float alpha = engine.FixedInterpolation();
    ASSERT_GT(alpha, 0.05f);
    // The fourth column of the matrix holds the translation.
    const Vec3 drawn = Vec3(history.DrawMatrix(body, alpha)[3]);
    const Vec3 now = body.GetTransform().Position();
    // The drawn place lies between the last two steps. With alpha 0.25 and the body at x = 8 after
    // a step from 7, it is drawn at 8 - 0.75 = 7.25.
    if (c.smoothed) {
      // A step moves the body one unit along the world's x (Translate in world axes).
      EXPECT_NEAR(glm::length(drawn - (now - Vec3(1 - alpha, 0, 0))), 0, 1e-4f);
    } else {
      // Compared exactly: an object that is not smoothed gets its own world matrix, with no
      // arithmetic that could round.
      EXPECT_EQ(drawn, now);
    }
  }
}

TEST(PoseHistory, WhatIsMovedAfterTheFrameIsDrawnWhereItNowStands) {
  // The body, or the stand it rides on, is placed by hand after the frame, before the picture is made.
  for (const bool moveStand : {false, true}) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Scene& scene = engine.LoadSceneNow("s");
    Object& stand = scene.Create("stand");
    stand.GetTransform().SetLocalEuler({0, 30, 0});
    Object& body = scene.Create("body", &stand);
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>();
    engine.RunFrames(10);
    const float alpha = engine.FixedInterpolation();
    // Makes sure that the body was gliding; otherwise the equalities below would hold even if the
    // later move went unnoticed.
    ASSERT_NE(Vec3(history.DrawMatrix(body, alpha)[3]), body.GetTransform().Position()) << "it glides";
    (moveStand ? stand : body).GetTransform().Translate({0, 0.5f, 0}, false);
    // The pose at drawing time no longer equals the one recorded at the frame's end, so mixing the
    // old poses would draw the body away from where it was put.
    EXPECT_EQ(history.DrawMatrix(body, alpha), body.GetTransform().WorldMatrix()) << moveStand;
    EXPECT_EQ(history.DrawPose(body, alpha).position, body.GetTransform().Position()) << moveStand;
  }
}

TEST(PoseHistory, AFollowingCameraGlidesWithItsTarget) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  Object& body = scene.Create("body");
  body.Add<MeshRenderer>().mesh = "cube";
  body.Add<Mover>();
  Object& camera = scene.Create("camera");
  camera.Add<Camera>();
  camera.Add<Follow>().target = &body;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frame();
    float alpha = engine.FixedInterpolation();
    // The body keeps its place in the camera's view in every picture, and glides.
    if (frame > 2) {
      EXPECT_NE(history.DrawPose(body, alpha).position.x, body.GetTransform().Position().x);
    }
    // The camera is placed in LateUpdate, but its target moves in steps, so its own place changes
    // only in frames that had a step. Both must be drawn back by the same share, or the body would
    // shake in the picture.
    Vec3 offset = history.DrawPose(camera, alpha).position - history.DrawPose(body, alpha).position;
    EXPECT_NEAR(offset.x, 0, 1e-4f) << "frame " << frame;
  }
}

TEST(PoseHistory, DrawnChildrenGlideWithTheirBodyAndAHiddenTreeStartsAfreshWhenShown) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  Object& body = scene.Create("body");
  body.Add<Mover>();
  body.GetTransform().SetLocalEuler({0, 0, 30});
  // Uneven scale on the body with turned parts beneath it skews the children's space, a harder
  // case than plain movement for keeping the hand in place.
  body.GetTransform().SetLocalScale({2, 1.5f, 1});
  Object& arm = scene.Create("arm", &body);  // draws nothing itself
  arm.GetTransform().SetLocalPosition({0.3f, 0.7f, 0});
  arm.GetTransform().SetLocalEuler({0, 0, -55});
  Object& hand = scene.Create("hand", &arm);
  hand.GetTransform().SetLocalPosition({0.9f, -0.2f, 0.1f});
  hand.Add<SpriteRenderer>();
  // This node draws nothing itself, but hiding it hides the drawn child below it.
  Object& pooled = scene.Create("pooled", &body);
  Object& inside = scene.Create("inside", &pooled);
  inside.Add<MeshRenderer>().mesh = "cube";
  pooled.SetActive(false);

  // The two helpers give a part's distance from the body as drawn and as it really is. They agree
  // when body and part are shifted alike.
  auto drawnOffset = [&](const Object& part, float alpha) {
    return history.DrawPose(part, alpha).position - history.DrawPose(body, alpha).position;
  };
  auto offset = [&](const Object& part) {
    return part.GetTransform().Position() - body.GetTransform().Position();
  };
  body.Add<MeshRenderer>().mesh = "cube";
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 20) pooled.SetActive(true);
    engine.Frame();
    const float alpha = engine.FixedInterpolation();
    if (frame < 3) continue;
    EXPECT_NE(history.DrawPose(body, alpha).position.x, body.GetTransform().Position().x)
        << "frame " << frame;
    const Vec3 d = drawnOffset(hand, alpha) - offset(hand);
    EXPECT_NEAR(glm::length(d), 0, 1e-4f) << "the hand keeps its place on the body, frame " << frame;
    // In the frame of its return the part has no recent pose to come from. Drawn from an old one,
    // it would slide in from where it was hidden.
    if (frame == 20) {
      EXPECT_EQ(history.DrawPose(inside, alpha).position, inside.GetTransform().Position())
          << "shown again: drawn where it is";
    } else if (frame > 22) {
      EXPECT_NEAR(glm::length(drawnOffset(inside, alpha) - offset(inside)), 0, 1e-4f) << "frame " << frame;
    }
  }
}

TEST(PoseHistory, ManyBodiesKeepTheirOwnTracksAsTheTableGrowsAndIsSwept) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  std::vector<Object*> bodies;
  for (int i = 0; i < 150; ++i) {
    Object& body = scene.Create("body");
    // Each body gets a height of its own, so a pose read from another body's row shows as a wrong
    // y.
    body.GetTransform().SetLocalPosition({0, static_cast<float>(i), 0});
    body.Add<Mover>();
    body.Add<SpriteRenderer>();
    bodies.push_back(&body);
  }
  // Starts at a given index because the first bodies are destroyed later, and their pointers must
  // not be used after that.
  auto allGlideInPlace = [&](int from) {
    const float alpha = engine.FixedInterpolation();
    for (int i = from; i < static_cast<int>(bodies.size()); ++i) {
      const Vec3 drawn = history.DrawPose(*bodies[static_cast<size_t>(i)], alpha).position;
      const Vec3 at = bodies[static_cast<size_t>(i)]->GetTransform().Position();
      // A body passes when its drawn x lags behind its real one, which means it glides, while its
      // y is its own.
      if (drawn.x == at.x || drawn.y != at.y) return false;
    }
    return true;
  };
  int gliding = 0;
  for (int frame = 0; frame < 12; ++frame) {
    engine.Frame();
    // Adds one for a frame in which the whole set passes. Frames 4 to 11 count, eight in all, of
    // which five are needed.
    gliding += frame > 3 && allGlideInPlace(0);
  }
  EXPECT_GE(gliding, 5) << "every body is smoothed on its own row in most frames";
  for (int i = 0; i < 100; ++i) bodies[static_cast<size_t>(i)]->Destroy();
  gliding = 0;
  // The long run leaves time for the rows of destroyed bodies to be cleared out; the last nine
  // frames are then counted.
  for (int frame = 0; frame < 300; ++frame) {
    engine.Frame();
    gliding += frame > 290 && allGlideInPlace(100);
  }
  EXPECT_GE(gliding, 4) << "the bodies left keep their tracks when the gone ones are swept";
}

/// The smoothing worked out plainly: every shown drawn object is visited at the end of every frame,
/// and its pose read from its transform.
class EveryObjectEachFrame : public System {
 public:
  using Pose = PoseHistory::Pose;
  explicit EveryObjectEachFrame(Engine& engine) : engine_(engine) {}

  void LateFrame(float) override {
    ++frame_;
    // The fixed time changes only when a step ran, so comparing it with the last frame's tells
    // whether this frame had one. Several steps in one frame count as one.
    stepped_ = engine_.FixedTime() != lastFixedTime_;
    lastFixedTime_ = engine_.FixedTime();
    // A lambda cannot name itself, so it is passed along as an argument to call itself for the
    // children.
    const auto visit = [this](const auto& self, const Object& o) -> void {
      if (!o.IsDestroyed() && o.HasDrawnPart()) Record(o);
      // Children of a hidden object are not reached, so their tracks miss frames, which Record
      // later takes as the sign to start afresh.
      for (const Object* child : o.GetTransform().Children())
        if (child->ActiveSelf()) self(self, *child);
    };
    for (const Scene* scene : engine_.Scenes())
      for (const auto& o : scene->Objects())
        if (!o->Parent() && o->ActiveSelf()) visit(visit, *o);
  }

  Mat4 DrawMatrix(const Object& o, float alpha) const {
    const Mat4 world = o.GetTransform().WorldMatrix();
    const auto it = tracks_.find(o.Id());
    if (it == tracks_.end()) return world;
    const Track& t = it->second;
    const Pose now = PoseOf(o);
    // The object is drawn as it stands if it was not seen this frame, has no step on record, moved
    // lately in a frame without a step, did not move between its last two steps, moved too far to
    // glide, or was moved after the frame was recorded.
    if (t.seenFrame != frame_ || !t.stepped ||
        frame_ - t.movedWithoutStep <= PoseHistory::kFrameMoverMemory || Same(t.previous, t.current) ||
        glm::distance(t.previous.position, t.current.position) > PoseHistory::kMaxGlide ||
        !Same(now, t.current))
      return world;
    const Pose drawn{glm::mix(t.previous.position, t.current.position, alpha),
                     glm::slerp(t.previous.rotation, t.current.rotation, alpha)};
    // Handing back the world matrix itself avoids the rounding of the product below, which the
    // exact comparison would notice.
    if (Same(now, drawn)) return world;
    // Read from the right: the object is brought to the origin, turned from its present to its
    // drawn rotation, and carried to its drawn place. Working on the world matrix keeps scale and
    // skew, which a pose does not hold. The conjugate is the inverse for a unit rotation.
    return glm::translate(Mat4(1), drawn.position) *
           glm::mat4_cast(drawn.rotation * glm::conjugate(now.rotation)) *
           glm::translate(Mat4(1), -now.position) * world;
  }

 private:
  struct Track {
    // The first is the pose at the end of the latest frame; the other two are the poses at the end
    // of the last two frames that had a step.
    Pose last, previous, current;
    std::int64_t seenFrame = 0;
    // Starts one frame beyond the memory, so that a new track does not count as having just moved
    // without a step.
    std::int64_t movedWithoutStep = -PoseHistory::kFrameMoverMemory - 1;
    bool stepped = false;
  };
  static Pose PoseOf(const Object& o) { return {o.GetTransform().Position(), o.GetTransform().Rotation()}; }
  static bool Same(const Pose& a, const Pose& b) {
    // Exact on purpose of the rule: the smallest change counts as a movement.
    return a.position == b.position && a.rotation == b.rotation;
  }

  void Record(const Object& o) {
    const Pose now = PoseOf(o);
    auto [it, added] = tracks_.try_emplace(o.Id());
    Track& t = it->second;
    // A gap in the visits means the object was hidden or drew nothing. Seen last in frame 19 and
    // again in 30, 19 is less than 29, so the track begins anew with one pose and no step.
    if (added || t.seenFrame < frame_ - 1) {
      t = Track{now, now, now, frame_};
      return;
    }
    // Has to come before the next line, which overwrites the pose it compares with.
    if (!stepped_ && !Same(now, t.last)) t.movedWithoutStep = frame_;
    t.last = now;
    if (stepped_) {
      t.previous = t.current;
      t.current = t.last;
      t.stepped = true;
    }
    // Set last, because the test for a gap above needs the earlier value.
    t.seenFrame = frame_;
  }

  Engine& engine_;
  std::unordered_map<int, Track> tracks_;
  std::int64_t frame_ = 0;
  bool stepped_ = false;
  double lastFixedTime_ = 0;
};

/// Moves, turns or scales its object by a small amount in steps or in frames, or now and then only.
class Wander : public Component {
 public:
  int mode = 0;  // 0 still, 1 in steps, 2 in frames, 3 every seventh step
  void FixedUpdate() override {
    // Counts steps in each mode, as Nudge uses the count to vary the height even for objects moved
    // in frames.
    ++steps_;
    if (mode == 1 || (mode == 3 && steps_ % 7 == 0)) Nudge();
  }
  void Update() override {
    if (mode == 2) Nudge();
  }

 private:
  void Nudge() {
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vec3(0.1f, 0.02f * static_cast<float>(steps_ % 5), -0.03f));
    t.Rotate({0, 3, 1});
  }
  int steps_ = 0;
};

TEST(PoseHistory, DrawsEverythingAsAWalkOverEveryObjectEachFrameWould) {
  // Trees that move, are hidden and shown, re-parented, made and destroyed, with parts added and
  // taken off, in steps, in frames and between frames, a few or all at once; every object is drawn
  // with the same matrix, bit for bit, as the plain walk draws it.
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  auto& plain = engine.AddSystem<EveryObjectEachFrame>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  // The fixed seed gives the same run of changes each time, so a failure at some object and frame
  // can be repeated.
  std::mt19937 random(7);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Handles and not pointers, because objects are destroyed along the way; a handle whose object
  // is gone gives null.
  std::vector<Handle<Object>> objects;
  auto make = [&](Object* parent) {
    Object& o = scene.Create("o", parent);
    o.GetTransform().SetLocalPosition({static_cast<float>(pick(9)) - 4, static_cast<float>(pick(5)), 1});
    o.GetTransform().SetLocalEuler({0, static_cast<float>(pick(360)), 0});
    if (pick(3) > 0) o.Add<MeshRenderer>().mesh = "cube";
    o.Add<Wander>().mode = pick(4);
    objects.push_back(o.GetHandle());
  };
  // Gives up after eight tries and returns null, so callers must cope with that: while the trees
  // are made, null simply means an object without a parent.
  auto any = [&]() -> Object* {
    for (int tries = 0; tries < 8; ++tries)
      if (Object* o = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))].Get();
          o && !o->IsDestroyed())
        return o;
    return nullptr;
  };
  for (int i = 0; i < 12; ++i) make(nullptr);
  for (int i = 0; i < 48; ++i) make(any());

  int compared = 0, glided = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (int change = pick(4); change > 0; --change) {
      Object* o = any();
      if (!o) continue;
      switch (pick(9)) {
        case 0:
          o->SetActive(!o->ActiveSelf());
          break;
        case 1: {
          Object* parent = pick(3) == 0 ? nullptr : any();
          bool loop = false;  // never under itself
          // Walks from the chosen parent up to its root. Meeting the object on the way, or
          // choosing the object itself, would close a circle, and the move is left out.
          for (const Object* p = parent; p; p = p->Parent()) loop = loop || p == o;
          if (!loop) o->SetParent(parent, pick(2) == 0);
          break;
        }
        case 2:
          make(pick(2) == 0 ? o : nullptr);
          break;
        case 3:
          o->GetTransform().SetLocalScale(Vec3(0.5f + 0.25f * static_cast<float>(pick(4))));
          break;
        case 4:
          o->Get<Wander>()->mode = pick(4);
          break;
        case 5:
          if (auto* drawn = o->Get<MeshRenderer>())
            o->RemoveComponent(*drawn);
          else
            o->Add<MeshRenderer>().mesh = "cube";
          break;
        case 6:
          if (pick(3) == 0) o->Destroy();
          break;
        case 7:
          if (pick(6) == 0) engine.DestroyNow(*o);  // destroyed at once, with its notes not yet read
          break;
        default:
          o->GetTransform().Translate({0, 0.5f, 0});
          break;
      }
    }
    // For a while every tree moves each frame, as a formation does: then the whole walk is cheaper.
    if (frame >= 200 && frame < 300)
      for (const auto& handle : objects)
        if (Object* o = handle.Get(); o && !o->Parent()) o->GetTransform().Translate({0, 0, 0.05f}, false);
    // Then the game is slowed, paused and let go between frames, which the frame before cannot foresee.
    if (frame >= 320 && frame < 360) engine.SetTimeScale(std::array{1.0f, 0.0f, 0.5f}[pick(3)]);
    // Normal speed returns for the last forty frames, so the way back from slowed and paused time
    // is compared as well.
    if (frame == 360) engine.SetTimeScale(1);
    engine.Frame();
    if (pick(10) == 0)
      if (Object* o = any()) o->GetTransform().Translate({1, 0, 0});  // moved after the frame
    const float alpha = engine.FixedInterpolation();
    // Hidden objects and those without a drawn part are compared too, and must come out the same
    // in both systems.
    for (const auto& handle : objects) {
      const Object* o = handle.Get();
      if (!o) continue;
      const Mat4 drawn = history.DrawMatrix(*o, alpha);
      ASSERT_EQ(drawn, plain.DrawMatrix(*o, alpha)) << "object " << o->Id() << ", frame " << frame;
      ++compared;
      // Adds one when the drawn matrix differs from the real one, that is, when the object glides
      // in this picture.
      glided += drawn != o->GetTransform().WorldMatrix();
    }
  }
  EXPECT_GT(compared, 10000);
  EXPECT_GT(glided, 500) << "many pictures glide, so the comparison is not only of still objects";
}

TEST(PoseHistory, APooledCopyPlacedWhileHiddenStartsAfreshWhereItIsShownWhetherFewOrAllTreesMove) {
  // With every tree moving each frame the whole walk is taken, with few the walk from the changes.
  for (const bool allMove : {false, true}) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    auto& plain = engine.AddSystem<EveryObjectEachFrame>(engine);
    Scene& scene = engine.LoadSceneNow("s");
    std::vector<Object*> formation;
    for (int i = 0; i < 30; ++i) {
      Object& o = scene.Create("ship");
      o.GetTransform().SetLocalPosition({static_cast<float>(i), 4, 0});
      o.Add<SpriteRenderer>();
      formation.push_back(&o);
    }
    // Shots waiting hidden, moved along with the formation: walking from them costs more than the
    // whole walk, which passes them over.
    Object& magazine = scene.Create("magazine");
    std::vector<Object*> shots;
    for (int i = 0; i < 40; ++i) {
      shots.push_back(&scene.Create("shot", &magazine));
      shots.back()->Add<SpriteRenderer>();
    }
    magazine.SetActive(false);
    Object& pooled = scene.Create("pooled");
    pooled.Add<SpriteRenderer>();
    pooled.Add<Mover>();
    for (int frame = 0; frame < 60; ++frame) {
      if (allMove) {
        for (Object* o : formation) o->GetTransform().Translate({0, -0.01f, 0}, false);
        for (Object* o : shots) o->GetTransform().Translate({0, -0.01f, 0}, false);
      }
      if (frame == 20) pooled.SetActive(false);
      if (frame == 30) {
        // Moved while hidden, in frame 30, after ten frames without a visit. A track kept from
        // frame 19 would draw it on the way from its old place.
        pooled.GetTransform().Translate({0, 1.5f, 0}, false);  // placed while waiting
        pooled.SetActive(true);
      }
      engine.Frame();
      const float alpha = engine.FixedInterpolation();
      // Compared in each frame, also while the object is hidden and in the frame of its return.
      ASSERT_EQ(history.DrawMatrix(pooled, alpha), plain.DrawMatrix(pooled, alpha))
          << "frame " << frame << (allMove ? ", all moving" : "");
      // One ship stands for the formation: it moves each frame in the second round and stays still
      // in the first.
      ASSERT_EQ(history.DrawMatrix(*formation[3], alpha), plain.DrawMatrix(*formation[3], alpha));
    }
  }
}

}  // namespace
}  // namespace corvane
