/*
 * Checks which source supplies a scene's environment, and that at most one is ever built. Waiting
 * asks through LoadEnvironment and records what it receives, while HeldSource keeps the bundle's
 * answer back until a test releases it. The tests step frames around the timeout to cover a prompt
 * answer, a late one, a scene that prefers to fail, and a scene already destroyed.
 */
#include "minigame/environment_load.h"

#include "core/asset_loader.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace corvane {
namespace {

constexpr const char* kBundle = "testgame/environment";
constexpr const char* kName = "World";
constexpr double kTimeout = 0.5;
// 45 / 60 = 0.75 s, comfortably beyond the 0.5 s timeout.
constexpr int kPastTimeout = 45;  // frames of 1/60 s

/// A bundle source whose bundles arrive only when released, as a slow download does (or never).
class HeldSource : public BundleSource {
 public:
  void Initialize(std::function<void(bool)> done) override { done(true); }
  void Fetch(const std::string&, std::uint32_t, std::function<void(bool)> done) override {
    waiting_.push_back(std::move(done));
  }
  bool Contains(const std::string&, const std::string&, AssetKind) const override { return true; }
  void Release() {
    // The list is emptied before the callbacks run, so none is answered twice and a fetch made
    // from inside one waits for the next Release.
    for (auto& done : std::exchange(waiting_, {})) done(true);
  }

 private:
  std::vector<std::function<void(bool)>> waiting_;
};

/// A scene's root that waits for one environment, as the games' scenes do.
struct Waiting : Component {
  std::vector<Object*> taken;
  int timeouts = 0;
  void Load(bool failOnTimeout) {
    // The first function says whether the scene still wants an environment, which ends once one is
    // taken. The last decides what a timeout means: left empty, the built-in template steps in;
    // given, it is called instead.
    LoadEnvironment(
        *this, kBundle, kName, kTimeout, [this] { return taken.empty(); },
        [this](Object* environment) { taken.push_back(environment); },
        failOnTimeout ? std::function<void()>([this] { ++timeouts; }) : std::function<void()>());
  }
};

struct EnvironmentLoad : ::testing::Test {
  Engine engine;
  HeldSource held;

  EnvironmentLoad() {
    engine.RegisterTemplate(kBundle, kName, [](Object& o) { o.SetTag("Built"); });
    engine.LoadSceneNow("Test");
  }
  // The loader exists only in tests that call this; without it the template has to serve directly.
  AssetLoader& Loader() {
    Object& services = engine.PersistentScene().Create("Services");
    return services.Add<AssetLoader>();
  }
  Waiting& Scene() { return engine.ActiveScene().Create("Root").Add<Waiting>(); }
};

TEST_F(EnvironmentLoad, WithoutALoaderTheBuiltInTemplateServesAtOnce) {
  Waiting& scene = Scene();
  scene.Load(false);
  ASSERT_EQ(scene.taken.size(), 1u);
  ASSERT_TRUE(scene.taken[0]);
  EXPECT_EQ(scene.taken[0]->Tag(), "Built");
  engine.RunFrames(kPastTimeout);
  EXPECT_EQ(scene.taken.size(), 1u);
}

TEST_F(EnvironmentLoad, TheBundleThatAnswersServesAndTheTimeoutBuildsNoSecond) {
  Loader();  // no source: the templates built into the app answer a frame later
  Waiting& scene = Scene();
  scene.Load(false);
  EXPECT_TRUE(scene.taken.empty());
  engine.RunFrames(kPastTimeout);
  ASSERT_EQ(scene.taken.size(), 1u);
  EXPECT_TRUE(scene.taken[0]);
}

TEST_F(EnvironmentLoad, ABundleThatDoesNotAnswerGivesWayToTheBuiltInTemplateOnceAndALateAnswerBuildsNothing) {
  Loader().SetBundleSource(&held);
  Waiting& scene = Scene();
  scene.Load(false);
  // 20 frames are a third of a second, short of the timeout; the 45 that follow pass it.
  engine.RunFrames(20);
  EXPECT_TRUE(scene.taken.empty()) << "the bundle still has time";
  engine.RunFrames(kPastTimeout);
  ASSERT_EQ(scene.taken.size(), 1u);
  held.Release();
  engine.RunFrames(3);
  EXPECT_EQ(scene.taken.size(), 1u);
  // The held source is declared after the engine and so is destroyed before it; the loader, which
  // belongs to the engine, must let go of the pointer first.
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

TEST_F(EnvironmentLoad, ASceneThatFailsOnTheTimeoutIsToldInsteadAndBuildsNothing) {
  Loader().SetBundleSource(&held);
  Waiting& scene = Scene();
  scene.Load(true);
  engine.RunFrames(kPastTimeout);
  EXPECT_EQ(scene.timeouts, 1);
  EXPECT_TRUE(scene.taken.empty());
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

TEST_F(EnvironmentLoad, NothingIsBuiltForASceneThatHasGone) {
  Loader().SetBundleSource(&held);
  Waiting& scene = Scene();
  scene.Load(false);
  // The callbacks capture this component, so from here on neither the timeout nor the late answer
  // may reach them. The check looks for the object by name because the component can no longer be
  // read.
  scene.GetObject().Destroy();
  engine.RunFrames(kPastTimeout);
  held.Release();
  engine.RunFrames(3);
  EXPECT_FALSE(engine.ActiveScene().Find(kName));
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

}  // namespace
}  // namespace corvane
