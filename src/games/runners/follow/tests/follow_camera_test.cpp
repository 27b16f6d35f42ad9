#include "games/runners/follow/follow_camera.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// A runner that flies straight ahead at a set velocity without gravity, and a camera on it.
struct Rig {
  Engine engine;
  Scene& scene;
  Object& runner;
  Rigidbody& body;

  Rig()
      : engine(EngineConfig{1}),
        scene(engine.LoadSceneNow("Follow")),
        runner(scene.Create("Runner")),
        body(runner.Add<Rigidbody>()) {
    body.SetUseGravity(false);
  }
  template <class Camera>
  Camera& Make() {
    Object& o = scene.Create("Main Camera");
    auto& camera = o.Add<Camera>();
    camera.InitializeNew(runner.GetHandle());
    return camera;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  /// The camera's place in the runner's frame.
  Vec3 Offset(const Component& camera) const {
    return glm::inverse(runner.GetTransform().Rotation()) *
           (camera.GetTransform().Position() - runner.GetTransform().Position());
  }
};

TEST(FollowCamera, AtRestSitsSixBehindAndTwoAboveAndTheToughOneLooksDownTenDegreesMore) {
  Rig a;
  auto& wb = a.Make<WBCameraController>();
  Rig b;
  auto& tough = b.Make<ToughRunnerCameraController>();
  a.Steps(60);
  b.Steps(60);
  for (Rig* r : {&a, &b}) {
    const Component& cam = r == &a ? static_cast<Component&>(wb) : tough;
    const Vec3 off = r->Offset(cam);
    EXPECT_NEAR(off.x, 0, 1e-3f);
    EXPECT_NEAR(off.y, 2, 1e-3f);
    EXPECT_NEAR(off.z, -6, 1e-3f);
  }
  EXPECT_LT(math::Angle(wb.GetTransform().Rotation(), Quat{1, 0, 0, 0}), 0.01f)
      << "looks level along the track";
  EXPECT_LT(math::Angle(tough.GetTransform().Rotation(), math::AngleAxis(10, math::kRight)), 0.01f);
  EXPECT_TRUE(wb.GetScene().Find("Wakeboard Camera Smoother"));
  EXPECT_TRUE(tough.GetScene().Find("ToughRunner Camera Rotator"));
}

TEST(FollowCamera, SpeedPullsItBackAndDriftsShiftItButNeverByMoreThanOneUnit) {
  struct Case {
    Vec3 velocity;
    Vec3 expected;  // the camera's steady place behind the runner, in the runner's frame
  };
  const Case cases[] = {
      {{0, 0, 5}, {0, 2, -6.5f}},      // 0.1 of the speed further back
      {{0, 0, 75}, {0, 2, -7}},        // at full speed no more than one unit
      {{4, 0, 0}, {-0.4f, 2, -6.4f}},  // drifting right: shifted left, and back by the speed
      {{30, 0, 0}, {-1, 2, -7}},       // capped both ways
      {{0, 6, 0}, {0, 1.4f, -6}},      // rising: the camera lowers
      {{0, -40, 0}, {0, 3, -6}},       // falling fast: lifts by one at most
  };
  for (const Case& c : cases) {
    Rig r;
    auto& cam = r.Make<WBCameraController>();
    r.body.SetVelocity(c.velocity);
    r.Steps(240);
    const Vec3 off = r.Offset(cam);
    // The camera moves before the step that moves the runner, so it trails by one step's travel.
    const Vec3 want = c.expected - c.velocity * Engine::kFixedSeconds;
    EXPECT_LT(glm::distance(off, want), 0.02f) << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
  }
}

TEST(FollowCamera, TheBridgeLowersTheToughCameraAndItRisesBackAndSwitchingBodiesKeepsTheSmoothing) {
  Rig r;
  auto& cam = r.Make<ToughRunnerCameraController>();
  cam.isdecreaseHeight = true;
  r.Steps(120);
  EXPECT_NEAR(cam.initialHeight, 1.5f, 0.051f);
  cam.isdecreaseHeight = false;
  cam.isIncreaseHeight = true;
  r.Steps(120);
  EXPECT_FALSE(cam.isIncreaseHeight);
  EXPECT_NEAR(cam.initialHeight, 2, 0.051f);

  Object& climber = r.scene.Create("Climber");
  auto& climbBody = climber.Add<Rigidbody>();
  climbBody.SetUseGravity(false);
  cam.rbType = {r.body.GetHandle<Rigidbody>(), climbBody.GetHandle<Rigidbody>()};
  cam.rotatorType = {r.runner.GetHandle(), climber.GetHandle()};
  r.body.SetVelocity({0, 0, 20});
  r.Steps(120);
  const Vec3 before = cam.smoothVel;
  EXPECT_NEAR(before.z, 20, 0.1f);
  cam.ResetRigidBody(1);
  r.Steps(1);
  EXPECT_GT(cam.smoothVel.z, 10) << "the smoothed speed carries over to the climber, then settles";
  r.Steps(120);
  EXPECT_NEAR(cam.smoothVel.z, 0, 0.1f);
  cam.ResetRigidBody(0);
  EXPECT_EQ(cam.rotator.Get(), &r.runner);
}

TEST(FollowCamera, DestroyingTheCameraTakesItsRigAndTheSimpleFollowersChaseTheirTarget) {
  Rig r;
  auto& cam = r.Make<WBCameraController>();
  r.Steps(2);
  cam.GetObject().Destroy();
  r.Steps(2);
  EXPECT_FALSE(r.scene.Find("Wakeboard Camera Smoother"));
  EXPECT_FALSE(r.scene.Find("Wakeboard Camera Rotator"));

  r.runner.GetTransform().SetPosition({4, 1, 30});
  r.body.SetVelocity({0, 0, 0});
  auto& tough = r.scene.Create("Tough").Add<ToughCameraFollow>();
  tough.target = r.runner.GetHandle();
  tough.offset = {0, 0, -5};
  auto& wb = r.scene.Create("Wake").Add<WBCameraFollow>();
  wb.target = r.runner.GetHandle();
  wb.offset = {0, 3, -8};
  r.Steps(300);
  EXPECT_NEAR(tough.GetTransform().Position().z, 25, 1e-2f);
  EXPECT_EQ(tough.GetTransform().Position().x, 0) << "only z follows";
  EXPECT_LT(glm::distance(wb.GetTransform().Position(), Vec3(4, 4, 22)), 1e-2f);
  EXPECT_GT(glm::dot(wb.GetTransform().Forward(), glm::normalize(Vec3(0, -3, 8))), 0.999f) << "looks at it";
}

}  // namespace
}  // namespace corvane
