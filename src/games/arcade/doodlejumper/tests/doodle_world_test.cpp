/*
 * Checks the look of the shaft: its colours by height, the camera's fit to different screens, the
 * rescue rig's comings and goings, and that each picture named by a sprite or emitter has a file
 * and a build entry. Apart from the colour table test, which needs no scene, the tests call Start
 * first, then step the game with Play and read the state that the last frame left. Input is
 * applied before each frame, so a move takes effect in the frame that follows it.
 */
#include "games/arcade/doodlejumper/doodle_world.h"
#include "engine/effects/particles.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace corvane {
namespace {

struct ShaftTest : testing::GameFixture {
  ShaftTest() : GameFixture(RegisterDoodleJumperGame, 10) {}
  // Looks the controller up on each call, so a second Start within one test leaves no stale
  // pointer. It dereferences the result unchecked and so needs a started scene.
  DoodleGameController& Game() { return *engine.FindComponent<DoodleGameController>(); }
  // Counts 60 frames to a second and drops any fraction, so 1.5 gives 90 frames. A null player
  // stands for a board held almost level.
  void Play(ScriptedPlayer* player, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(player ? player->Play(engine) : BoardMove{{0.001f, 0}, 0}, engine.Input());
      engine.Frame();
    }
  }
  // Only moves the jumper, to 9.5 below the camera: with the camera at 20 it lands at 10.5. The
  // fall is noticed in the frames of the next Play, so a caller must run some before checking for
  // the stage.
  void Fall() {
    const float camera = Game().camera->GetTransform().Position().y;
    Game().PlayerController->GetTransform().SetPosition(
        {0, camera - DoodleView::kOrthographicSize - 1.5f, 0});
  }
  /// Every picture of the shaft that something in the scene draws just now.
  void Collect(std::set<std::string>& names) {
    for (auto* s : engine.FindComponents<SpriteRenderer>(true))
      if (!s->texture.empty()) names.insert(s->texture);
    for (auto* e : engine.FindComponents<ParticleEmitter>(true))
      if (!e->texture.empty()) names.insert(e->texture);
  }
};

// Alpha is left out of the comparison, and the small tolerance absorbs rounding in blended
// colours.
bool Same(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

TEST(ShaftStrata, EachBandHasItsOwnColoursAndTheShaftGoesRoundThemAgain) {
  using doodle_world::StratumAt;
  const auto& strata = doodle_world::Strata();
  ASSERT_EQ(strata.size(), 3u);
  constexpr float band = doodle_world::kStratumHeight;
  // Heights below zero keep the first band's colours, and 3.2 bands is index 3, which wraps to 0.
  // The samples keep clear of a band's top, where the colours are blended and would equal no table
  // entry.
  const struct {
    float height;
    int stratum;
  } cases[] = {{-20, 0}, {0, 0}, {band * 0.5f, 0}, {band * 1.2f, 1}, {band * 2.5f, 2}, {band * 3.2f, 0}};
  for (const auto& c : cases) {
    const auto here = StratumAt(c.height);
    const auto& want = strata[static_cast<size_t>(c.stratum)];
    EXPECT_TRUE(Same(here.rock, want.rock) && Same(here.skyLow, want.skyLow)) << "height " << c.height;
  }
  // Across the top of a band the colours pass smoothly into the next band's.
  const auto mid = StratumAt(band * 0.92f);
  EXPECT_FALSE(Same(mid.rock, strata[0].rock));
  EXPECT_FALSE(Same(mid.rock, strata[1].rock));
  // The two samples stand just either side of the border, so a jump in colour there would exceed
  // the tolerance.
  EXPECT_TRUE(Same(StratumAt(band * 0.9999f).rock, StratumAt(band * 1.0001f).rock))
      << "no seam at the border";
}

TEST_F(ShaftTest, TheSkyFollowsTheCameraUpThroughTheStrata) {
  Start(GameType::Endurance);
  DoodlePlayer player;
  auto height = [&] { return Game().camera->GetTransform().Position().y; };
  // Climbs in one-second pieces and stops once past 1.3 bands, or after 90 seconds, so a stuck
  // climb ends in the failed assertion below and not in an endless loop.
  for (int i = 0; i < 90 && height() < doodle_world::kStratumHeight * 1.3f; ++i) Play(&player, 1);
  const float y = height();
  ASSERT_GT(y, doodle_world::kStratumHeight) << "the climb reaches the second band";
  const Camera& camera = *Game().camera->Get<Camera>();
  EXPECT_TRUE(Same(camera.background, doodle_world::StratumAt(y).skyLow));
  EXPECT_FALSE(Same(camera.background, doodle_world::Strata()[0].skyLow));
}

TEST_F(ShaftTest, TheWinchComesDownOnlyForTheTwistStage) {
  Start(GameType::Endurance);
  Play(nullptr, 1);
  auto* rescue = Game().camera->Get<DoodleRescueLook>();
  ASSERT_NE(rescue, nullptr);
  EXPECT_FALSE(rescue->hook->ActiveSelf()) << "out of sight in play";
  EXPECT_FALSE(rescue->dim->GetObject().ActiveSelf()) << "the veil costs nothing in play";
  Fall();
  // Long enough for the hook to come to rest, yet well inside the first stage of 4 seconds. The 4
  // seconds played further down then carry the run past the stage's end.
  Play(nullptr, 1.5);
  ASSERT_TRUE(Game().IsTwisteActive());
  EXPECT_TRUE(rescue->hook->ActiveSelf());
  EXPECT_NEAR(rescue->hook->GetTransform().LocalPosition().y, rescue->restY, 0.05f) << "let down to wait";
  EXPECT_GT(rescue->dim->tint.a, 0.4f);
  Play(nullptr, 4);
  ASSERT_FALSE(Game().IsTwisteActive());
  EXPECT_FALSE(rescue->hook->ActiveSelf()) << "wound up again after the launch";
  EXPECT_FALSE(rescue->dim->GetObject().ActiveSelf());
}

TEST_F(ShaftTest, TheWholeColumnIsInViewOnEveryScreenAndRockFillsTheRest) {
  // One screen narrower than the column, one of its exact shape and one wider. The half width is
  // 4.5, so 390 by 844 needs a half height of about 9.74, while the other two keep 8.
  for (Vec2 screen : {Vec2{390, 844}, Vec2{360, 640}, Vec2{820, 1180}}) {
    // Set before Start because the camera is first fitted as the scene wakes.
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    Play(nullptr, 0.2);
    Object& eye = *Game().camera;
    const Camera& camera = *eye.Get<Camera>();
    const float y = eye.GetTransform().Position().y;
    for (float side : {-1.0f, 1.0f}) {
      const float x = camera.WorldToScreen({side * DoodleView::HalfWidth(), y, 0}, screen).x;
      EXPECT_TRUE(x >= -0.5f && x <= screen.x + 0.5f) << "wrap edge " << side << " at " << screen.x;
    }
    // Ledges and the falling miner leave through the bottom edge before the catch line takes them.
    const float catchTop = eye.FindChild("BaseCollider")->GetTransform().Position().y + 0.5f;
    // A negative screen height is below the view's bottom edge. Together the two checks hold that
    // edge between 0.5 and 3 units above the catch line's top.
    EXPECT_LT(camera.WorldToScreen({0, catchTop + 0.5f, 0}, screen).y, 0) << screen.x;
    EXPECT_GT(camera.WorldToScreen({0, catchTop + 3, 0}, screen).y, 0) << "just under it " << screen.x;
    // No bare gap at the sides: rock from the view's edge meets the wall at the column's edge.
    const float viewHalf = camera.orthographicSize * screen.x / screen.y;
    // Starting from zero makes a missing piece fail: without rock or wall the outer edges would
    // stay at 0, short of the negative limits below.
    float rockOuter = 0, rockInner = 0, wallOuter = 0;
    for (auto* s : engine.FindComponents<SpriteRenderer>()) {
      const float left = s->GetTransform().Position().x - s->size.x / 2;
      // Only the left side is measured; pieces whose left edge is right of the centre are skipped.
      if (left > 0) continue;
      const std::string& name = s->GetObject().Name();
      if (name != "Rock" && name != "Wall") continue;
      EXPECT_GE(s->size.y, 2 * camera.orthographicSize) << "the full height " << screen.x;
      if (name == "Rock") rockOuter = left, rockInner = left + s->size.x;
      if (name == "Wall") wallOuter = left;
    }
    // On the 820 by 1180 screen the view reaches about 5.56 to each side, so the rock must start
    // at or beyond -5.56 and run in at least to the wall near -4.5.
    EXPECT_LE(rockOuter, -viewHalf) << screen.x;
    EXPECT_GE(rockInner, wallOuter) << screen.x;
    EXPECT_NEAR(wallOuter, -DoodleView::HalfWidth(), 0.05f) << screen.x;
  }
}

TEST_F(ShaftTest, EveryPictureTheShaftDrawsIsPacked) {
  // A picture that is named but not packed would be drawn as a plain block of its tint.
  Start(GameType::Endurance);
  std::set<std::string> names;
  DoodlePlayer player;
  // Samples ten seconds of climbing, four times a second, since a picture may be on show only
  // briefly.
  for (int i = 0; i < 40; ++i) {
    Play(&player, 0.25);
    Collect(names);
  }
  Fall();
  // Six seconds outlast the first twist stage, so both the stage and the relaunch are sampled.
  for (int i = 0; i < 24; ++i) {
    Play(&player, 0.25);
    Collect(names);
  }
  std::ifstream list(std::filesystem::path(CORVANE_TEST_FOLDER) / "CMakeLists.txt");
  std::stringstream cmake;
  cmake << list.rdbuf();
  const std::string prefix = "spaceminer/spaceminersounds:";
  // Keeps the loop below from passing on an empty or nearly empty set of names.
  for (const char* expected : {"plank", "cart", "slab", "gem", "sparkle", "head", "hook", "cave_far"})
    EXPECT_TRUE(names.count(prefix + expected)) << expected << " is drawn";
  for (const std::string& name : names) {
    // The prefix must match before its length is cut off: a name ending in "hook" becomes
    // art/world/hook.svg.
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string file = "art/world/" + name.substr(prefix.size()) + ".svg";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CORVANE_TEST_FOLDER) / file)) << file;
    // A file on disk is not enough; it must also be listed in the build script. If that script
    // can't be read, the text is empty and this fails.
    EXPECT_NE(cmake.str().find(file), std::string::npos) << file << " is in a bundle";
  }
}

}  // namespace
}  // namespace corvane
