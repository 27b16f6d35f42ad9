/*
 * Measures how the HUD band components change the camera's view, using a bare engine with one
 * orthographic main camera. The tests put a component on the camera, set the input's screen size
 * and run a frame, because the component reacts during the frame and not when the size is
 * assigned. The results are then read back through the camera as world heights, screen pixels or
 * strip sprites. hud_band::PlayTop and hud_band::Pixels give the band's lower edge in world units
 * and the band's height in pixels, so no expected value here hard-codes the band.
 */
#include "minigame/hud_band.h"
#include "core/corvane_helper.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// The members build on one another in declaration order (engine, scene, eye, camera), so they must
// not be reordered.
struct HudBandTest : testing::Test {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& eye = scene.Create("Main Camera");
  Camera& camera = eye.Add<Camera>();

  HudBandTest() {
    eye.SetTag(std::string(Camera::kMainTag));
    eye.GetTransform().SetPosition({0, 0, -10});
    camera.projection = Projection::Orthographic;
    // Half the view's height: with the camera at y 0 an unfitted view runs from -5 to 5.
    camera.orthographicSize = 5;
  }
  float ScreenBottom() const { return CorvaneHelper::GetWorldPosition(engine, 0, 0).y; }
};

TEST_F(HudBandTest, AFittedViewKeepsThePlayUnderTheBandAndItsBackdropFillingTheView) {
  engine.Input().screenSize = {390, 844};  // still upright while the scene builds
  Object& backdrop = scene.Create("Backdrop");
  auto& fit = eye.Add<HudBandFit>();
  fit.playHalfHeight = 5;
  fit.backdrop = &backdrop;
  fit.pivotY = -4;
  engine.Frame();
  // At 390x844 the fit must leave the size alone; fitting to the upright screen would give a wrong
  // view until the turn.
  EXPECT_EQ(camera.orthographicSize, 5) << "a turned game waits for the turned screen";

  for (Vec2 screen : {Vec2{844, 390}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    engine.Frame();
    EXPECT_NEAR(hud_band::PlayTop(engine), 5, 1e-3f) << screen.x;
    EXPECT_NEAR(ScreenBottom(), -5, 1e-3f) << screen.x;
    // The backdrop grew with the view about its pivot: what stood at the pivot stands there still.
    const float grow = camera.orthographicSize / 5;
    EXPECT_GT(grow, 1.1f);
    EXPECT_NEAR(backdrop.GetTransform().LocalScale().x, grow, 1e-4f);
    // The pivot sits at local y -4, so scaling moves it to -4 * grow and the backdrop must shift
    // to make up for it. With a grow of 1.25 the backdrop stands at y 1, and 1 - 5 is -4 again.
    EXPECT_NEAR(backdrop.GetTransform().Position().y + -4 * grow, -4, 1e-4f);
  }
}

TEST_F(HudBandTest, APlayOffTheOriginIsFittedFromItsOwnFootToItsOwnTop) {
  auto& fit = eye.Add<HudBandFit>();
  fit.playHalfHeight = 4.5f;
  fit.playCentreY = 0.5f;  // the play from -4 to 5
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    engine.Frame();
    EXPECT_NEAR(hud_band::PlayTop(engine), 5, 1e-3f) << screen.x;
    EXPECT_NEAR(ScreenBottom(), -4, 1e-3f) << screen.x;
  }
}

TEST_F(HudBandTest, TheCoverSpansTheBandAndTheChipsUnderItOverEveryWorldSpriteAndFollowsTheScreen) {
  auto& cover = eye.Add<HudBandCover>();
  cover.colour = Color::Hex(0x060818);
  struct Case {
    Vec2 screen;
    float chips;
  };
  for (Case c : {Case{{390, 844}, 0}, Case{{360, 640}, 0}, Case{{360, 640}, 48}}) {
    const Vec2 screen = c.screen;
    cover.chipPixels = c.chips;
    engine.Input().screenSize = screen;
    engine.Frame();
    // Pixels to world units: 48 pixels on a 640 high screen with size 5 are 48 * 10 / 640 = 0.75.
    const float chips = c.chips * 2 * camera.orthographicSize / screen.y;
    const float top = CorvaneHelper::GetWorldPosition(engine, 0, screen.y).y;
    // Starting values outside any real height, so a cover without strips fails the edge checks
    // below.
    float low = 1e9f, high = -1e9f;
    bool solid = false;
    for (const Object* strip : eye.GetTransform().Children()) {
      const auto* sprite = strip->Get<SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_GE(sprite->sortingOrder, HudBandCover::kSortingOrder);
      EXPECT_GE(sprite->size.x, 2 * camera.orthographicSize * screen.x / screen.y);
      const float y = strip->GetTransform().Position().y;
      low = std::min(low, y - sprite->size.y / 2);
      high = std::max(high, y + sprite->size.y / 2);
      solid = solid || (sprite->tint.a == 1 && y + sprite->size.y / 2 >= top - 1e-4f);
    }
    EXPECT_NEAR(high, top, 1e-3f) << screen.y;
    EXPECT_NEAR(low, hud_band::PlayTop(engine) - chips, 1e-3f)
        << "it ends at the band's or the chips' lower edge";
    EXPECT_TRUE(solid) << "solid under the HUD's rows";
  }
}

TEST_F(HudBandTest, AFittedPerspectiveViewBringsItsUpperEdgeToTheBandAndKeepsItsLowerEdge) {
  camera.projection = Projection::Perspective;
  eye.GetTransform().SetPosition({0, 0, 0});
  // Turned half round, the camera looks along -z, which is where the points at z -6 lie.
  eye.GetTransform().SetEuler({0, 180, 0});
  auto& view = eye.Add<HudBandView>();
  view.fieldOfView = 60;
  // Where the level view's upper and lower edges stood, 6 m away along its middle.
  const float reach = 6 * std::tan(glm::radians(30.0f));
  const Vec3 top{0, reach, -6}, bottom{0, -reach, -6};
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    engine.Frame();
    EXPECT_GT(camera.fieldOfView, 60) << screen.y;
    EXPECT_NEAR(camera.WorldToScreen(top, screen).y, screen.y - hud_band::Pixels(engine), 0.5f) << screen.y;
    EXPECT_NEAR(camera.WorldToScreen(bottom, screen).y, 0, 0.5f) << screen.y;
  }
  // The screen is still 1180x820 from the loop's last turn; just the base angle changes, and the
  // view must follow it on the next frame. Half of 68 degrees gives the 34 below.
  view.fieldOfView = 68;  // another room's view
  engine.Frame();
  EXPECT_NEAR(camera.WorldToScreen({0, 6 * std::tan(glm::radians(34.0f)), -6}, {1180, 820}).y,
              820 - hud_band::Pixels(engine), 0.5f);
}

}  // namespace
}  // namespace corvane
