#include "minigame/look.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Look, WordsStandOnANewChildOrAtAPointOfTheWorld) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& panel = scene.Create("Panel");
  panel.GetTransform().SetPosition({5, 0, 0});
  WorldText& caption = look::Words(panel, "Caption", {0, 1, 0}, "TWIST", 0.3f, Color::Hex(0xF4F7FB), 65);
  EXPECT_EQ(caption.GetObject().Parent(), &panel);
  EXPECT_EQ(caption.GetObject().Name(), "Caption");
  EXPECT_EQ(caption.GetTransform().Position(), Vec3(5, 1, 0));
  EXPECT_EQ(caption.text, "TWIST");
  EXPECT_EQ(caption.sortingOrder, 65);
  EXPECT_EQ(caption.color, Color::Hex(0xF4F7FB));
  WorldText& points = look::Words(scene, "Points", {1, 2, 3}, "+10", 0.5f, Color(1, 0, 0), 120);
  EXPECT_EQ(points.GetObject().Parent(), nullptr);
  EXPECT_EQ(points.GetTransform().Position(), Vec3(1, 2, 3));
  EXPECT_EQ(points.size, 0.5f);
}

TEST(Look, EffectsPlayOutAndLeaveTheirObjectsAsTheyFoundThem) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");

  // A pop on a pop swells from the original scale, not from the swollen one, and settles back on it.
  Object& fruit = scene.Create("Fruit");
  fruit.GetTransform().SetLocalScale({2, 2, 1});
  Pop::On(fruit);
  engine.RunFrames(6);
  EXPECT_GT(fruit.GetTransform().LocalScale().x, 2.1f);
  Pop::On(fruit, 0.5f, 0.3f);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(fruit.GetTransform().LocalScale().x, 2, 1e-4);
  EXPECT_NEAR(fruit.GetTransform().LocalScale().z, 1, 1e-4);

  // A shaken camera comes back to where it stood.
  Object& camera = scene.Create("Camera");
  camera.GetTransform().SetLocalPosition({1, 2, -10});
  auto& shake = camera.Add<CameraShake>();
  engine.Frame();
  shake.Shake(0.4f, 0.3f);
  engine.RunFrames(3);
  EXPECT_GT(glm::length(camera.GetTransform().LocalPosition() - Vec3{1, 2, -10}), 0);
  engine.RunSeconds(0.5);
  EXPECT_EQ(camera.GetTransform().LocalPosition(), (Vec3{1, 2, -10}));
  EXPECT_EQ(shake.Strength(), 0);
  // At rest it leaves the camera to whoever moves it, and the next shake comes back to the new place.
  camera.GetTransform().SetLocalPosition({4, 2, -10});
  engine.Frame();
  EXPECT_EQ(camera.GetTransform().LocalPosition(), (Vec3{4, 2, -10}));
  shake.Shake(0.4f, 0.3f);
  engine.RunSeconds(0.5);
  EXPECT_EQ(camera.GetTransform().LocalPosition(), (Vec3{4, 2, -10}));

  // A burst cycles through its colours and removes itself, sparks and all, once it has faded.
  SparkBurst& burst = SparkBurst::Spawn(scene, {0, 0, 0}, {Color::Hex(0xFF0000), Color::Hex(0x00FF00)}, 5, 3);
  EXPECT_EQ(burst.Sparks(), 5);
  const auto handle = burst.GetObject().GetHandle();
  engine.RunSeconds(SparkBurst::kLifeSeconds + 0.1);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace corvane
