// What the renderer draws, read back from a real window. These need OpenGL, so they run in their own
// test under Xvfb (see CMakeLists.txt), where CORVANE_TEST_DISPLAY is set and they must not be skipped;
// run by hand where Qt draws in software, they skip.

#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "platform/host/engine_host.h"
#include "platform/render/showcase_scene.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/kit.h"
#include "platform/window/app_window.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace corvane {
namespace {

class RendererWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() == "offscreen" ||
        qEnvironmentVariable("QT_QUICK_BACKEND") == "software") {
      if (qEnvironmentVariableIsSet("CORVANE_TEST_DISPLAY"))
        FAIL() << "a display with OpenGL was promised, and Qt draws "
               << QGuiApplication::platformName().toStdString() << " with the "
               << qEnvironmentVariable("QT_QUICK_BACKEND", "default").toStdString() << " backend";
      GTEST_SKIP() << "needs a display with OpenGL";
    }
    window = std::make_unique<AppWindow>(AppWindow::Options{ScreenOrientation::LandscapeLeft, 4, true});
    renderer = std::make_unique<WorldRenderer>(engine, window->QmlEngine(), window->WorldLayer());
    window->AttachRenderer(*renderer);
    host = std::make_unique<EngineHost>(engine);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  QImage Draw(int frames = 3) {
    host->Step(frames);
    renderer->Sync();
    return window->Window().grabWindow();
  }
  /// The colour at a point in engine pixels (origin bottom left).
  static QColor At(const QImage& image, Vec2 pixel) {
    return image.pixelColor(static_cast<int>(pixel.x), image.height() - 1 - static_cast<int>(pixel.y));
  }
  Vec2 ToPixel(const Camera& camera, Vec3 world) const {
    Vec2 size(static_cast<float>(window->Window().width()), static_cast<float>(window->Window().height()));
    return Vec2(camera.WorldToScreen(world, size));
  }
  static int Brightness(QColor c) { return c.red() + c.green() + c.blue(); }
  static bool Near(QColor c, Color expected, int tolerance = 40) {
    return std::abs(c.red() - static_cast<int>(expected.r * 255)) < tolerance &&
           std::abs(c.green() - static_cast<int>(expected.g * 255)) < tolerance &&
           std::abs(c.blue() - static_cast<int>(expected.b * 255)) < tolerance;
  }

  /// Looks along +z from 10 units back, square on to the x-y plane, ten units high.
  Camera& FrontCamera(Scene& scene, Color background) {
    Object& o = scene.Create("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = o.Add<Camera>();
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 5;
    camera.background = background;
    return camera;
  }
  Camera& TopDownCamera(Scene& scene, float size) {
    Object& o = scene.Create("Camera");
    o.GetTransform().SetPosition({0, 20, 0});
    o.GetTransform().SetEuler({90, 0, 0});
    Camera& camera = o.Add<Camera>();
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = size;
    return camera;
  }
  MeshRenderer& Solid(Scene& scene, const char* mesh, Vec3 at, Vec3 scale, Color color) {
    Object& o = scene.Create(mesh);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto& m = o.Add<MeshRenderer>();
    m.mesh = mesh;
    m.color = color;
    return m;
  }

  Engine engine;
  std::unique_ptr<AppWindow> window;
  std::unique_ptr<WorldRenderer> renderer;
  std::unique_ptr<EngineHost> host;
};

TEST_F(RendererWindow, LeftHandedAxesLandTheRightWayRoundOnScreen) {
  Scene& scene = engine.LoadSceneNow("axes");
  Camera& camera = FrontCamera(scene, Color::Hex(0x000000));
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({30, 20, 0});
  sun.Add<Light>().castShadows = false;
  // A bar turned +30 degrees about z must rise to the right (counter-clockwise on screen), and a cube
  // at +x must stand on the right.
  Solid(scene, "cube", {0, 0, 0}, {6, 0.4f, 0.4f}, Color::Hex(0xFF0000)).GetTransform().SetEuler({0, 0, 30});
  Solid(scene, "cube", {4, -3, 0}, {1, 1, 1}, Color::Hex(0x00FF00));

  QImage image = Draw();
  const float c = std::cos(30 * math::kDegToRad) * 2.5f, s = std::sin(30 * math::kDegToRad) * 2.5f;
  EXPECT_GT(At(image, ToPixel(camera, {c, s, 0})).red(), 120);
  EXPECT_LT(At(image, ToPixel(camera, {c, -s, 0})).red(), 40);
  EXPECT_GT(At(image, ToPixel(camera, {4, -3, 0})).green(), 120);
  EXPECT_LT(At(image, ToPixel(camera, {-4, -3, 0})).green(), 40);
}

TEST_F(RendererWindow, TheSunCastsShadowsExceptAtTheLowestQuality) {
  Scene& scene = engine.LoadSceneNow("shadow");
  Camera& camera = TopDownCamera(scene, 6);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({45, 90, 0});  // from the left (-x), falling towards +x
  sun.Add<Light>();
  Solid(scene, "plane", {0, 0, 0}, {30, 1, 30}, Color::Hex(0xDDDDDD)).castShadows = false;
  Solid(scene, "cube", {0, 1.5f, 0}, {1, 3, 1}, Color::Hex(0x3366CC));

  const Vec3 inShadow{2, 0, 0}, inSun{-2, 0, 0};
  QImage shaded = Draw();
  EXPECT_LT(Brightness(At(shaded, ToPixel(camera, inShadow))),
            Brightness(At(shaded, ToPixel(camera, inSun))) - 60);

  // The level goes to the display, as the app's settings and the tools set it.
  static_cast<DisplayPort&>(*window).SetQualityLevel(0);
  EXPECT_EQ(renderer->QualityLevel(), 0);
  QImage flat = Draw();
  EXPECT_NEAR(Brightness(At(flat, ToPixel(camera, inShadow))), Brightness(At(flat, ToPixel(camera, inSun))),
              20);
}

TEST_F(RendererWindow, WithoutShadowsMeshesAreLitAsTheyAreWithThem) {
  // Without shadows the light is worked out at each corner instead of each pixel; the picture must be
  // the one lit pixel by pixel: lit and unlit faces of a turned, stretched box, a far floor in the
  // fog, a glowing block, a see-through halo before the sky, and the sky gradient itself.
  Scene& scene = engine.LoadSceneNow("vertex light");
  Object& eye = scene.Create("Camera");
  eye.GetTransform().SetPosition({0, 4, -12});
  eye.GetTransform().SetEuler({12, 0, 0});
  Camera& camera = eye.Add<Camera>();
  camera.farClip = 300;
  camera.skyGradient = true;
  camera.skyTop = Color::Hex(0x1E3A6E);
  camera.skyHorizon = Color::Hex(0xF0B080);
  camera.fog = true;
  camera.fogColor = Color::Hex(0xC0A0B0);
  camera.fogStart = 20;
  camera.fogEnd = 120;
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({40, 30, 0});
  Light& light = sun.Add<Light>();
  light.castShadows = false;
  light.intensity = 1.2f;
  light.ambient = 0.4f;
  light.color = Color::Hex(0xFFE2C2);
  Solid(scene, "cube", {0, -1, 100}, {400, 2, 240}, Color::Hex(0x7DAE4F));
  Solid(scene, "cube", {-3, 1.5f, 0}, {4, 3, 1.5f}, Color::Hex(0xC05030)).GetTransform().SetEuler({0, 35, 0});
  MeshRenderer& lamp = Solid(scene, "cube", {3.5f, 1, 0}, {1.5f, 1.5f, 1.5f}, Color::Hex(0x202020));
  lamp.emissionColor = Color::Hex(0x30C0FF);
  Solid(scene, "sphere", {0, 40, 200}, Vec3(30), Color::Hex(0xFFD39A, 0.35f)).emission = 1;

  const Vec3 points[] = {{-3.6f, 2, -1.2f}, {-1.2f, 2, 0.2f}, {-3, 3.02f, 0}, {3.5f, 1, -0.8f},
                         {0, 0, 20},        {0, 0, 90},       {0, 40, 186}};
  std::vector<QColor> perPixel, perCorner;
  renderer->SetQualityLevel(2);
  QImage shaded = Draw();
  renderer->SetQualityLevel(0);
  QImage cornered = Draw();
  for (Vec3 p : points) {
    const Vec2 at = ToPixel(camera, p);
    QColor a = At(shaded, at), b = At(cornered, at);
    EXPECT_TRUE(Near(b, Color(a.redF(), a.greenF(), a.blueF()), 14))
        << "at (" << p.x << ", " << p.y << ", " << p.z << "): lit by pixels " << a.name().toStdString()
        << ", by corners " << b.name().toStdString();
  }
  // The sky: its top colour at the head of the view, nearer the horizon colour further down.
  const Vec2 size(static_cast<float>(cornered.width()), static_cast<float>(cornered.height()));
  EXPECT_TRUE(Near(At(cornered, size * Vec2(0.5f, 0.999f)), camera.skyTop, 12));
  EXPECT_GT(At(cornered, size * Vec2(0.05f, 0.75f)).red(),
            At(cornered, size * Vec2(0.05f, 0.95f)).red() + 30);
}

TEST_F(RendererWindow, FlatShowcaseKeepsSortingOrderTintAndFewBatches) {
  RegisterShowcaseScene(engine);
  Scene& scene = engine.LoadSceneNow(std::string(kFlatShowcaseScene));
  const Camera& camera = *scene.Find("Main Camera")->Get<Camera>();
  QImage image = Draw(5);

  // The badge (order 2) sits on the card (order 1): its own green shows, not the card's navy.
  EXPECT_TRUE(Near(At(image, ToPixel(camera, {-5, 2, 0})), Color::Hex(0xB6F03C)));
  // The half see-through veil over the card blends the two.
  QColor veil = At(image, ToPixel(camera, {-3.2f, 0.4f, 0}));
  EXPECT_GT(veil.red(), 90);
  EXPECT_LT(veil.red(), 220);
  // The score text stands in white over the background.
  bool textShows = false;
  for (float x = -2; x <= 2 && !textShows; x += 0.05f)
    textShows = Brightness(At(image, ToPixel(camera, {x, 3.8f, 0}))) > 600;
  EXPECT_TRUE(textShows);
  // The flipped star shows its red corner on the other side.
  EXPECT_GT(At(image, ToPixel(camera, {1.5f - 0.95f, 1.95f, 0})).red(), 200);
  EXPECT_GT(At(image, ToPixel(camera, {4.5f + 0.95f, 1.95f, 0})).red(), 120);
  EXPECT_LE(renderer->Stats().batches, 10);
}

TEST_F(RendererWindow, LinesKeepTheirSortingOrderAmongSprites) {
  Scene& scene = engine.LoadSceneNow("lines");
  Camera& camera = FrontCamera(scene, Color::Hex(0x000000));
  auto card = [&](float x, int order) {
    auto& sprite = scene.Create("Card").Add<SpriteRenderer>();
    sprite.GetTransform().SetPosition({x, 0, 0});
    sprite.size = {3, 3};
    sprite.tint = Color::Hex(0x2040A0);
    sprite.sortingOrder = order;
  };
  auto line = [&](float x, int order) {
    auto& l = scene.Create("Line").Add<LineRenderer>();
    l.points = {{x, -2, 0}, {x, 2, 0}};
    l.width = 0.6f;
    l.color = Color::Hex(0xFF2020);
    l.sortingOrder = order;
  };
  card(-3, 1);
  line(-3, 3);  // above its card
  card(3, 3);
  line(3, 1);  // under its card

  QImage image = Draw();
  EXPECT_TRUE(Near(At(image, ToPixel(camera, {-3, 0, 0})), Color::Hex(0xFF2020)));
  EXPECT_TRUE(Near(At(image, ToPixel(camera, {3, 0, 0})), Color::Hex(0x2040A0)));
}

TEST_F(RendererWindow, GlowTrailsAndBlobShadowsShowWithoutRealShadows) {
  renderer->SetQualityLevel(0);
  Scene& scene = engine.LoadSceneNow("glow");
  Camera& camera = TopDownCamera(scene, 5);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({90, 0, 0});
  sun.Add<Light>().ambient = 0.2f;
  Object& floor = Solid(scene, "cube", {0, -0.5f, 0}, {20, 1, 20}, Color::Hex(0xDDDDDD)).GetObject();
  floor.Add<BoxCollider>();
  // A near-black cube that glows red in a colour of its own.
  MeshRenderer& lamp = Solid(scene, "cube", {-3, 0.5f, 2}, {1, 1, 1}, Color::Hex(0x101010));
  lamp.emissionColor = Color::Hex(0xFF0000);
  // A ball high over the floor, with the patch of its shadow under it and a trail behind it.
  Object& ball = Solid(scene, "sphere", {3, 1.5f, -2}, {0.4f, 0.4f, 0.4f}, Color::Hex(0x2040A0)).GetObject();
  ball.Add<BlobShadow>().size = 2;
  auto& trail = ball.Add<TrailRenderer>();
  trail.time = 10;
  trail.startWidth = trail.endWidth = 0.6f;
  trail.startColor = trail.endColor = Color::Hex(0x20FF20);
  for (int i = 0; i <= 20; ++i) {
    ball.GetTransform().SetPosition({3 - 0.2f * static_cast<float>(i), 1.5f, -2});
    host->Step(1);
  }

  QImage image = Draw(1);
  QColor glow = At(image, ToPixel(camera, {-3, 1, 2}));
  EXPECT_GT(glow.red(), 200);
  EXPECT_LT(glow.green(), 60);
  EXPECT_GT(At(image, ToPixel(camera, {0, 0, -2})).green(), 200);  // the trail, between start and ball
  const Vec3 under = ball.GetTransform().Position() * Vec3(1, 0, 1);
  EXPECT_LT(Brightness(At(image, ToPixel(camera, under + Vec3(0.25f, 0, 0.25f)))),
            Brightness(At(image, ToPixel(camera, {3, 0, 3}))) - 60);
}

TEST_F(RendererWindow, ATrailThatStandsStillDrawsNothingAndTheRestStillDraws) {
  // A ball held where it is from its first frame: its trail's places all coincide, and its order has
  // no ribbon (drawing an empty one stopped the program).
  Scene& scene = engine.LoadSceneNow("still trail");
  Camera& camera = TopDownCamera(scene, 5);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({90, 0, 0});
  sun.Add<Light>().castShadows = false;
  Solid(scene, "cube", {0, -0.5f, 0}, {20, 1, 20}, Color::Hex(0xFF0000));
  Object& ball = Solid(scene, "sphere", {2, 0.5f, 2}, {0.4f, 0.4f, 0.4f}, Color::Hex(0x2040A0)).GetObject();
  auto& trail = ball.Add<TrailRenderer>();
  trail.sortingOrder = 7;
  trail.startColor = trail.endColor = Color::Hex(0x20FF20);
  host->Step(5);
  QImage image = Draw(1);
  EXPECT_GT(At(image, ToPixel(camera, {-2, 0, -2})).red(), 120) << "the floor is drawn";
  EXPECT_LT(At(image, ToPixel(camera, {-2, 0, -2})).green(), 60) << "and no ribbon lies over it";
}

TEST_F(RendererWindow, WorldTextsShowTheirWordsWhenAPictureComesBack) {
  // Labels are cached by words and colour, so a picture that has left the scene can be shown again: a
  // pooled tile's letter that changes and changes back, a fading score whose alphas repeat, a text
  // hidden for a while. Each must still show its ink, never the black of a texture with no pixels.
  Scene& scene = engine.LoadSceneNow("labels");
  Camera& camera = TopDownCamera(scene, 3);
  camera.background = Color::Hex(0x808080);
  Object& holder = scene.Create("Letter");
  holder.GetTransform().SetEuler({90, 0, 0});  // lying face up under the camera
  WorldText& text = holder.Add<WorldText>();
  text.size = 2;
  text.color = Color::Hex(0xFF2020);
  text.outline = Color::Hex(0x000000, 0);
  auto shows = [&](const std::string& words, float alpha, const char* when) {
    text.text = words;
    text.color.a = alpha;
    QImage image = Draw(1);
    int ink = 0, black = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.05f)
      for (float z = -1; z <= 1; z += 0.05f) {
        QColor c = At(image, ToPixel(camera, {x, 0, z}));
        if (c.red() > 140 && c.green() < 110) ++ink;
        if (Brightness(c) < 60) ++black;
      }
    EXPECT_GT(ink, 20) << when;
    EXPECT_EQ(black, 0) << when;
  };
  const struct {
    const char* words;
    float alpha;
    const char* when;
  } steps[] = {
      {"W", 1, "first shown"}, {"M", 1, "changed"},      {"W", 1, "changed back"},
      {"W", 0.7f, "fading"},   {"W", 1, "opaque again"}, {"W", 0.7f, "fading again"},
  };
  for (const auto& step : steps) shows(step.words, step.alpha, step.when);
  // Hidden for a few pictures, then shown with words it had before.
  holder.SetActive(false);
  for (int i = 0; i < 3; ++i) Draw(1);
  holder.SetActive(true);
  shows("M", 1, "shown after being hidden");
  // A fading text draws a new picture for each alpha and keeps only the one it shows.
  for (int i = 0; i < 10; ++i) shows("M", 1 - 0.05f * static_cast<float>(i), "fading for long");
  EXPECT_EQ(renderer->Stats().labels, 1);
}

TEST_F(RendererWindow, PicturesOfTheWorldLeaveOutPassingTextsAndKeepTheScenerysWords) {
  // A sign on the left and a floating score on the right. A picture of the world alone leaves out the
  // score, which the floating text marks as passing, and keeps the sign; then both show again.
  Scene& scene = engine.LoadSceneNow("passing");
  Camera& camera = TopDownCamera(scene, 3);
  camera.background = Color::Hex(0x808080);
  auto words = [&](const char* name, float x, Color color) -> WorldText& {
    Object& o = scene.Create(name);
    o.GetTransform().SetPosition({x, 0, 0});
    o.GetTransform().SetEuler({90, 0, 0});
    WorldText& text = o.Add<WorldText>();
    text.text = "W";
    text.size = 1.5f;
    text.color = color;
    text.outline = Color::Hex(0x000000, 0);
    return text;
  };
  const Color signColour = Color::Hex(0xFF2020), scoreColour = Color::Hex(0x2040FF);
  WorldText& sign = words("Sign", -1.5f, signColour);
  WorldText& score = words("Score", 1.5f, scoreColour);
  auto& rise = score.GetObject().Add<FloatingText>();
  rise.riseSpeed = 0;
  rise.lifetime = 100;
  EXPECT_FALSE(sign.passing);
  EXPECT_TRUE(score.passing);
  auto ink = [&](const QImage& image, float from, Color colour) {
    int found = 0;
    for (float x = from; x <= from + 1.5f; x += 0.05f)
      for (float z = -0.8f; z <= 0.8f; z += 0.05f)
        if (Near(At(image, ToPixel(camera, {x, 0, z})), colour, 70)) ++found;
    return found;
  };
  const struct {
    bool passingShown;
    bool scoreShows;
  } steps[] = {{true, true}, {false, false}, {true, true}};
  for (const auto& step : steps) {
    renderer->SetPassingTexts(step.passingShown);
    const QImage image = Draw(1);
    EXPECT_GT(ink(image, -2.25f, signColour), 20) << "passing texts shown: " << step.passingShown;
    if (step.scoreShows)
      EXPECT_GT(ink(image, 0.75f, scoreColour), 20) << "passing texts shown: " << step.passingShown;
    else
      EXPECT_EQ(ink(image, 0.75f, scoreColour), 0) << "passing texts shown: " << step.passingShown;
  }
}

TEST_F(RendererWindow, PassingTextsFadeOutBeforeTheBandAlongTheTopWhileSignsStayInIt) {
  // A score rises from the middle of the view up through the band kept clear along the window's top,
  // seen square on and in perspective. It shows below the band, never puts ink in it, and is gone by
  // the time its middle reaches the band's edge. A sign that stands in the band is drawn there.
  constexpr float kBand = 120;
  renderer->SetPassingTextsBand([] { return kBand; });
  Scene& scene = engine.LoadSceneNow("band");
  Camera& camera = FrontCamera(scene, Color::Hex(0x808080));
  auto words = [&](const char* name, Vec3 at, Color color) -> WorldText& {
    Object& o = scene.Create(name);
    o.GetTransform().SetPosition(at);
    WorldText& text = o.Add<WorldText>();
    text.text = "W";
    text.size = 1;
    text.color = color;
    text.outline = Color::Hex(0x000000, 0);
    return text;
  };
  words("Sign", {-3, 4, 0}, Color::Hex(0xFF2020));
  WorldText& score = words("Score", {2, -2, 0}, Color::Hex(0x2040FF));
  auto& rise = score.GetObject().Add<FloatingText>();
  rise.riseSpeed = 4;
  rise.lifetime = 100;
  // Ink of each text, in the band's rows and below them.
  struct Ink {
    int signInBand = 0, scoreInBand = 0, scoreBelow = 0;
  };
  auto ink = [](const QImage& grabbed) {
    const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    Ink found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
        const bool band = y < static_cast<int>(kBand);
        if (qRed(c) - qBlue(c) > 40) found.signInBand += band;
        if (qBlue(c) - qRed(c) > 40) (band ? found.scoreInBand : found.scoreBelow)++;
      }
    return found;
  };
  const float high = static_cast<float>(window->Window().height());
  const float edgeY = 5 - 10 * kBand / high;  // the band's lower edge in the world
  for (const bool perspective : {false, true}) {
    const char* how = perspective ? "in perspective" : "square on";
    camera.projection = perspective ? Projection::Perspective : Projection::Orthographic;
    camera.fieldOfView = 2 * glm::degrees(std::atan(0.5f));  // five units up and down at ten units away
    rise.Show("W");
    const Ink first = ink(Draw(1));
    EXPECT_GT(first.scoreBelow, 20) << how << ": the score shows under the band";
    EXPECT_GT(first.signInBand, 20) << how << ": the sign is drawn in the band";
    bool goneByTheEdge = false;
    for (int step = 0; step < 20; ++step) {
      const Ink now = ink(Draw(6));
      ASSERT_EQ(now.scoreInBand, 0) << how << " at y " << score.GetTransform().Position().y;
      if (score.GetTransform().Position().y >= edgeY && !goneByTheEdge) {
        goneByTheEdge = true;
        EXPECT_EQ(now.scoreBelow, 0) << how << ": faded out before it reached the band";
      }
    }
    EXPECT_TRUE(goneByTheEdge) << how;
  }
}

TEST_F(RendererWindow, SoftDotsShowInTheNextSceneAfterTheLastOnesWent) {
  // The soft dot is one picture for every particle without one; the batches that showed it go with
  // their scene, and the next scene's dots take it again.
  auto dots = [&](const char* name, bool particles) {
    Scene& scene = engine.LoadSceneNow(name);
    Camera& camera = TopDownCamera(scene, 3);
    camera.background = Color::Hex(0x808080);
    if (particles) {
      Object& o = scene.Create("Sparks");
      auto& emitter = o.Add<ParticleEmitter>();
      emitter.playOnAwake = false;
      emitter.shape = EmitterShape::Point;
      emitter.startSpeed = 0;
      emitter.startSize = 3;
      emitter.startLifetime = 100;
      emitter.startColor = Color::Hex(0xFF2020);
      emitter.Emit(1);
    }
    QImage image = Draw(2);
    for (int i = 0; i < 3; ++i) image = Draw(1);
    return At(image, ToPixel(camera, {0, 0, 0}));
  };
  EXPECT_TRUE(Near(dots("sparks", true), Color::Hex(0xFF2020), 60));
  EXPECT_TRUE(Near(dots("calm", false), Color::Hex(0x808080)));
  QColor again = dots("sparks again", true);
  EXPECT_TRUE(Near(again, Color::Hex(0xFF2020), 60)) << again.name().toStdString();
}

TEST_F(RendererWindow, ASecondCameraDrawsInItsViewportOverTheFirst) {
  Scene& scene = engine.LoadSceneNow("two cameras");
  Camera& main = TopDownCamera(scene, 5);
  main.background = Color::Hex(0x000000);
  main.cullingMask = 1;
  Camera& corner = TopDownCamera(scene, 5);
  corner.depth = 1;
  corner.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
  corner.background = Color::Hex(0x0000FF);
  corner.cullingMask = 1 << 3;
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({60, 0, 0});
  sun.Add<Light>().castShadows = false;
  MeshRenderer& marker = Solid(scene, "cube", {0, 0, 0}, {20, 1, 20}, Color::Hex(0xFF0000));
  marker.GetObject().SetLayer(3);  // only the corner camera sees it
  Solid(scene, "cube", {-4, 0.5f, -4}, {0.5f, 0.5f, 0.5f}, Color::Hex(0x00FF00));  // the main camera's

  // With MSAA each view has a picture of its own; without, both draw straight into the window, where
  // the corner must still clear only its own part and not be hidden by the depth the first one left.
  for (int quality : {4, 0}) {
    renderer->SetQualityLevel(quality);
    QImage image = Draw();
    Vec2 size(static_cast<float>(image.width()), static_cast<float>(image.height()));
    EXPECT_GT(At(image, size * Vec2(0.9f, 0.9f)).red(), 120) << "at quality " << quality;
    EXPECT_LT(At(image, size * Vec2(0.4f, 0.4f)).red(), 40) << "at quality " << quality;
    EXPECT_TRUE(Near(At(image, size * Vec2(0.6f, 0.9f)), main.background, 8)) << "at quality " << quality;
    EXPECT_GT(At(image, ToPixel(main, {-4, 0.5f, -4})).green(), 120) << "at quality " << quality;
    EXPECT_EQ(renderer->Stats().views, 2);
  }
}

TEST_F(RendererWindow, PanelsShowOverTheWorldDrawnStraightIntoTheWindow) {
  // A view drawn straight into the window lies under every panel, also over its nearest shapes, and
  // still shows its own background colour, at every quality and after a change of quality.
  Scene& scene = engine.LoadSceneNow("panel over world");
  Camera& camera = TopDownCamera(scene, 5);
  camera.background = Color::Hex(0x000000);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({90, 0, 0});
  sun.Add<Light>().castShadows = false;
  Solid(scene, "cube", {-5, 19, 0}, {8, 1, 20}, Color::Hex(0xFF0000));  // just below the camera
  QQmlComponent component(&window->QmlEngine());
  component.setData("import QtQuick\nRectangle { x: 40; y: 40; width: 60; height: 60; color: \"#00ff00\" }",
                    QUrl());
  std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(panel) << component.errorString().toStdString();
  panel->setParentItem(&window->PanelLayer());

  for (int quality : {0, 4, 0}) {
    renderer->SetQualityLevel(quality);
    const QImage image = Draw();
    EXPECT_TRUE(Near(image.pixelColor(70, 70), Color::Hex(0x00FF00), 8)) << "at quality " << quality;
    EXPECT_GT(image.pixelColor(150, 70).red(), 120) << "at quality " << quality;
    EXPECT_TRUE(Near(At(image, ToPixel(camera, {3, 0, 0})), camera.background, 4))
        << "at quality " << quality;
  }
}

TEST_F(RendererWindow, RoundPartsThatShowSmallAreDrawnLighterWithoutFlickering) {
  renderer->SetInterpolation(false);
  Scene& scene = engine.LoadSceneNow("detail");
  Object& cameraObject = scene.Create("Camera");
  Camera& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 60;
  camera.farClip = 2000;
  camera.background = Color::Hex(0x000000);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({30, 20, 0});
  sun.Add<Light>().castShadows = false;
  // The distance at which a unit sphere's radius shows as many pixels.
  const float perUnit = static_cast<float>(window->Window().height() * window->Window().devicePixelRatio()) *
                        0.5f / std::tan(30 * math::kDegToRad);
  auto at = [perUnit](float pixels) { return 0.5f * perUnit / pixels; };
  Solid(scene, "sphere", {-1, 0, at(60)}, Vec3(1), Color::Hex(0xFF0000));
  MeshRenderer& far = Solid(scene, "sphere", {0, 0, at(4)}, Vec3(1), Color::Hex(0x00FF00));
  // Each mesh is one batch: the near sphere and the far one's bead make two.
  QImage image = Draw();
  EXPECT_EQ(renderer->Stats().batches, 2);
  EXPECT_GT(At(image, ToPixel(camera, far.GetTransform().Position())).green(), 100);
  struct Step {
    float pixels;
    int batches;
  } steps[] = {{11.5f, 2}, {20, 1}, {11.5f, 1}, {8, 2}};
  for (const Step& step : steps) {
    far.GetTransform().SetPosition({0, 0, at(step.pixels)});
    Draw(1);
    EXPECT_EQ(renderer->Stats().batches, step.batches) << step.pixels << " px";
  }
}

TEST_F(RendererWindow, WhatLiesWhollyOutOfViewIsLeftOutUnlessItMayThrowAShadowIntoIt) {
  renderer->SetInterpolation(false);
  renderer->SetQualityLevel(0);
  Scene& scene = engine.LoadSceneNow("outofview");
  Object& cameraObject = scene.Create("Camera");
  Camera& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 60;
  camera.farClip = 200;
  camera.background = Color::Hex(0x000000);
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({50, 20, 0});
  sun.Add<Light>();
  // Ahead, behind, far off to the right, beyond the far plane, ahead but too small to cover a pixel;
  // and one just off the left edge whose bounds reach into the picture.
  const float edge = 20 * std::tan(30 * math::kDegToRad) *
                     camera.Aspect(Vec2(static_cast<float>(window->Window().width()),
                                        static_cast<float>(window->Window().height())));
  MeshRenderer& ahead = Solid(scene, "cube", {0, 0, 20}, Vec3(2), Color::Hex(0xFF0000));
  Solid(scene, "cube", {0, 0, -20}, Vec3(2), Color::Hex(0x00FF00));
  Solid(scene, "cube", {80, 0, 20}, Vec3(2), Color::Hex(0x0000FF));
  Solid(scene, "sphere", {0, 0, 230}, Vec3(20), Color::Hex(0xFFFF00));
  Solid(scene, "cube", {0, 1, 150}, Vec3(0.05f), Color::Hex(0xFFFFFF));
  MeshRenderer& reaching = Solid(scene, "cube", {-edge - 0.8f, 0, 20}, Vec3(2), Color::Hex(0xFF00FF));
  QImage image = Draw();
  EXPECT_EQ(renderer->Stats().instances, 2);
  EXPECT_GT(At(image, ToPixel(camera, ahead.GetTransform().Position())).red(), 120);
  // The edge of the one reaching in shows magenta over the black background.
  const QColor edgeColor = At(image, ToPixel(camera, {-edge + 0.1f, 0, 20}));
  EXPECT_GT(edgeColor.blue(), 40);
  EXPECT_LT(edgeColor.green(), 20);

  // Turned round, the camera sees the one behind it and leaves out the rest.
  cameraObject.GetTransform().SetEuler({0, 180, 0});
  Draw(1);
  EXPECT_EQ(renderer->Stats().instances, 1);

  // With shadows, what casts one is kept wherever it stands; what casts none is still left out.
  cameraObject.GetTransform().SetEuler({0, 0, 0});
  reaching.castShadows = false;
  ahead.castShadows = false;
  renderer->SetQualityLevel(2);
  Draw(1);
  EXPECT_EQ(renderer->Stats().instances, 6);
  reaching.GetTransform().SetPosition({-80, 0, 20});
  Draw(1);
  EXPECT_EQ(renderer->Stats().instances, 5);
}

TEST_F(RendererWindow, ScenesComeAndGoWithoutLeavingTheirBatches) {
  RegisterShowcaseScene(engine);
  int batches[2] = {0, 0};
  for (int round = 0; round < 4; ++round) {
    for (int which = 0; which < 2; ++which) {
      auto load = engine.LoadScene(std::string(which ? kFlatShowcaseScene : kShowcaseScene));
      while (!load->IsDone()) host->Step(1);
      for (int picture = 0; picture < 2; ++picture) Draw(1);
      if (round == 1) batches[which] = renderer->Stats().batches;
      if (round > 1) {
        EXPECT_EQ(renderer->Stats().batches, batches[which]);
      }
    }
  }
}

TEST_F(RendererWindow, WhatTheWindowLetsGoOfIsMadeAgainForTheNextPicture) {
  // A scene change releases the window's cached programs, buffers and pictures; the next picture must
  // not come out with a missing texture, label or shader.
  RegisterShowcaseScene(engine);
  for (std::string_view name : {kShowcaseScene, kFlatShowcaseScene}) {
    auto load = engine.LoadScene(std::string(name));
    while (!load->IsDone()) host->Step(1);
    const QImage before = Draw();
    window->ReleaseUnusedResources();
    renderer->Sync();
    const QImage after = window->Window().grabWindow();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < before.height(); y += 2)
      for (int x = 0; x < before.width(); x += 2)
        if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "in " << name;
  }
}

TEST_F(RendererWindow, APictureShowsAgainAfterItsFirstItemWentAndTheWindowLetGo) {
  // The window keeps a panel's picture only as its texture: an item showing it later, beside the first
  // or after it went and the window let go of what it cached, must still find it.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(folder.filePath("red.png")));
  QQmlComponent component(&window->QmlEngine());
  component.setData(QByteArray("import QtQuick\nImage { width: 40; height: 40; source: \"") +
                        QUrl::fromLocalFile(folder.filePath("red.png")).toEncoded() + "\" }",
                    QUrl());
  auto show = [&](qreal x) {
    auto* item = qobject_cast<QQuickItem*>(component.create());
    EXPECT_NE(item, nullptr) << component.errorString().toStdString();
    if (!item) return item;
    item->setParentItem(&window->PanelLayer());
    item->setX(x);
    item->setY(10);
    return item;
  };
  auto redAt = [](const QImage& image, int x) {
    const QColor c = image.pixelColor(x, 30);
    return c.red() > 200 && c.green() < 40 && c.blue() < 40;
  };
  QQuickItem* first = show(10);
  ASSERT_TRUE(first);
  ASSERT_TRUE(redAt(Draw(1), 30));
  QQuickItem* beside = show(100);
  ASSERT_TRUE(beside);
  QImage image = Draw(1);
  EXPECT_TRUE(redAt(image, 30));
  EXPECT_TRUE(redAt(image, 120));
  delete first;
  delete beside;
  Draw(1);
  window->ReleaseUnusedResources();
  QQuickItem* again = show(200);
  ASSERT_TRUE(again);
  EXPECT_TRUE(redAt(Draw(1), 220));
  delete again;
}

TEST_F(RendererWindow, KitPicturesLookAsQtDecodesThemAndShowAgainOnceLetGo) {
  // The kit decodes its pictures for their textures itself and keeps no copy of them: each must look
  // exactly as Qt's own Image shows the same file at the same size, and still do so beside a second
  // item and after the window let go of what it cached.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage photo(300, 140, QImage::Format_RGB32);
  QImage cut(120, 200, QImage::Format_ARGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      if (y < 140) photo.setPixel(x, y, qRgb(x % 256, (y * 7) % 256, (x * y) % 256));
      if (x < 120) cut.setPixel(x, y, qRgba((x * 3) % 256, 90, (y * 5) % 256, (x + y) % 2 ? 255 : x + y / 2));
    }
  ASSERT_TRUE(photo.save(folder.filePath("photo.png")));
  ASSERT_TRUE(cut.save(folder.filePath("cut.png")));
  QFile drawing(folder.filePath("drawing.svg"));
  ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
  drawing.write(
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
      "<circle cx='20' cy='16' r='14' fill='#3c8'/><rect x='38' y='4' width='22' height='24' "
      "fill='#f55' fill-opacity='0.5'/></svg>");
  drawing.close();

  struct Case {
    const char* file;
    const char* fill;
    int width, height;
    bool tinted = false;
  };
  const Case cases[] = {
      {"photo.png", "PreserveAspectCrop", 100, 100},
      {"photo.png", "PreserveAspectFit", 100, 100},
      {"photo.png", "Stretch", 90, 60},
      {"photo.png", "PreserveAspectCrop", 300, 180},
      {"cut.png", "PreserveAspectCrop", 50, 50},
      {"cut.png", "PreserveAspectFit", 70, 90},
      {"drawing.svg", "PreserveAspectFit", 100, 60},
      {"drawing.svg", "PreserveAspectCrop", 60, 60},
      {"drawing.svg", "Stretch", 90, 40},
  };
  InstallKit(window->QmlEngine());
  QQmlComponent component(&window->QmlEngine());
  component.setData(R"(import QtQuick
import Corvane
Item {
    id: pair
    property url file
    property int fill
    property alias kit: kit.item
    property alias qt: qt
    width: 300; height: 300
    Image {
        id: qt
        width: pair.width; height: pair.height
        fillMode: pair.fill; smooth: true; cache: false
        sourceSize: PictureSizes.decodeSize(pair.file, width, height, 1, fillMode === Image.PreserveAspectCrop)
        source: pair.file
    }
    Loader {
        id: kit
        x: pair.width + 10
        width: pair.width; height: pair.height
        source: "qrc:/corvane/qml/Corvane/SizedImage.qml"
        onLoaded: {
            item.fillMode = Qt.binding(() => pair.fill)
            item.smooth = true
            item.address = Qt.binding(() => pair.file)
        }
    }
}
)",
                    QUrl());
  auto loaded = [](QObject* image) {
    QElapsedTimer waited;
    waited.start();
    while (image->property("status").toInt() != 1 && waited.elapsed() < 5000)
      QCoreApplication::processEvents();
    return image->property("status").toInt() == 1;
  };
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.file) + " " + c.fill + " " + std::to_string(c.width) + (c.tinted ? " tinted" : "");
    const QUrl file = QUrl::fromLocalFile(folder.filePath(c.file));
    const int fill = std::string(c.fill) == "PreserveAspectCrop"  ? 2
                     : std::string(c.fill) == "PreserveAspectFit" ? 1
                                                                  : 0;
    std::unique_ptr<QQuickItem> pair(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(pair) << component.errorString().toStdString();
    pair->setProperty("file", c.tinted ? TintedPicture(file, 0.5f, 1, 0.8f) : file);
    pair->setProperty("fill", fill);
    pair->setSize(QSizeF(c.width, c.height));
    pair->setParentItem(&window->PanelLayer());
    auto* qt = pair->property("qt").value<QObject*>();
    auto* kit = pair->property("kit").value<QObject*>();
    Draw(1);
    ASSERT_TRUE(loaded(qt) && loaded(kit)) << what;
    ASSERT_TRUE(kit->property("source").toString().startsWith("image://picture/")) << what;
    EXPECT_EQ(kit->property("implicitWidth"), qt->property("implicitWidth")) << what;
    EXPECT_EQ(kit->property("implicitHeight"), qt->property("implicitHeight")) << what;
    auto differing = [&](const QImage& image) {
      int count = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          if (image.pixel(x, y) != image.pixel(x + c.width + 10, y)) ++count;
      return count;
    };
    EXPECT_EQ(differing(Draw(1)), 0) << what;
    window->ReleaseUnusedResources();
    EXPECT_EQ(differing(Draw(1)), 0) << what << ", after the window let go";
    std::unique_ptr<QQuickItem> again(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(again);
    again->setProperty("file", pair->property("file"));
    again->setProperty("fill", fill);
    again->setSize(QSizeF(c.width, c.height));
    again->setY(c.height + 10);
    again->setParentItem(&window->PanelLayer());
    ASSERT_TRUE(loaded(again->property("kit").value<QObject*>())) << what;
    // The second is a texture of its own, maybe at another place of an atlas, whose filtering may round
    // a level otherwise where the picture is drawn larger than decoded.
    const QImage both = Draw(1);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const QColor first = both.pixelColor(x + c.width + 10, y);
        const QColor second = both.pixelColor(x + c.width + 10, y + c.height + 10);
        if (std::abs(first.red() - second.red()) > 2 || std::abs(first.green() - second.green()) > 2 ||
            std::abs(first.blue() - second.blue()) > 2) {
          ADD_FAILURE() << what << ": the second item shows it otherwise at " << x << ", " << y;
          return;
        }
      }
  }
}

TEST_F(RendererWindow, AnAvatarsPhotoIsRoundOverWhateverLiesBehindIt) {
  // The photo is cut round as it is decoded: its box's corners show what lies behind the avatar (here
  // a light table, not a card), its middle shows the middle of the photo, and its edge is soft.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Blue in its middle third and red on both sides: a crop off the middle would show red inside.
  QImage wide(300, 100, QImage::Format_RGB32);
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 100; ++y)
      wide.setPixel(x, y, x >= 100 && x < 200 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
  ASSERT_TRUE(wide.save(folder.filePath("wide.png")));
  QFile drawing(folder.filePath("crest.svg"));
  ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
  drawing.write(
      "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
      "<rect width='32' height='32' fill='#0000ff'/></svg>");
  drawing.close();

  InstallKit(window->QmlEngine());
  QQmlComponent component(&window->QmlEngine());
  component.setData(R"(import QtQuick
import Corvane
Rectangle {
    property alias source: avatar.source
    width: 140; height: 140
    color: "#e8f4f8"
    Avatar {
        id: avatar
        x: 20; y: 20; size: 100
        initials: "Ada Plank"
    }
}
)",
                    QUrl());
  const QColor table("#e8f4f8"), photo(0, 0, 255);
  auto near = [](QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
  };
  for (const char* file : {"wide.png", "crest.svg"}) {
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(item) << component.errorString().toStdString();
    item->setProperty("source", QUrl::fromLocalFile(folder.filePath(file)));
    item->setParentItem(&window->PanelLayer());
    // The photo is the avatar's Image that shows once it is ready (the figure's icon is hidden).
    auto photoLoaded = [&] {
      for (const QQuickItem* child : item->findChildren<QQuickItem*>())
        if (child->inherits("QQuickImage") && child->isVisible() && child->property("status").toInt() == 1)
          return true;
      return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!photoLoaded() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    ASSERT_TRUE(photoLoaded()) << file;
    const QImage image = Draw(1);
    // Corners of the box, just inside it: the table.
    for (const QPoint corner : {QPoint(22, 22), QPoint(117, 22), QPoint(22, 117), QPoint(117, 117)})
      EXPECT_TRUE(near(image.pixelColor(corner), table, 2))
          << file << " at " << corner.x() << ", " << corner.y() << ": "
          << image.pixelColor(corner).name().toStdString();
    // The middle, and all round just inside the edge: the photo's middle.
    EXPECT_TRUE(near(image.pixelColor(70, 70), photo, 8)) << file;
    for (const QPoint inside :
         {QPoint(70, 23), QPoint(23, 70), QPoint(116, 70), QPoint(70, 116), QPoint(36, 36)})
      EXPECT_TRUE(near(image.pixelColor(inside), photo, 8))
          << file << " at " << inside.x() << ", " << inside.y() << ": "
          << image.pixelColor(inside).name().toStdString();
    // From the corner to the middle the colour passes through blends of the two: an edge softened, not
    // stepped from table to photo.
    int blended = 0;
    for (int d = 20; d < 70; ++d) {
      const QColor c = image.pixelColor(d, d);
      if (!near(c, table, 8) && !near(c, photo, 8)) ++blended;
    }
    EXPECT_GE(blended, 1) << file;
  }
}

TEST_F(RendererWindow, ATabularLabelLooksAsItsRolesWeightInTheFaceItIsDrawnIn) {
  // A tabular label asks for the weight of the tabular face that Qt draws for its role's weight, so
  // that each face has one glyph cache; it must look exactly as when it asks for the role's weight.
  InstallKit(window->QmlEngine());
  QQmlComponent component(&window->QmlEngine());
  component.setData(R"(import QtQuick
import Corvane
Item {
    Repeater {
        model: [["caption", Font.Normal], ["label", Font.DemiBold], ["heading", Font.ExtraBold], ["title", Font.Black]]
        Item {
            y: index * 60
            Label { role: modelData[0]; tabular: true; wrapMode: Text.NoWrap; text: "Best 12:40, 98%" }
            Label { x: 400; role: modelData[0]; tabular: true; wrapMode: Text.NoWrap; text: "Best 12:40, 98%"; font.weight: modelData[1] }
        }
    }
}
)",
                    QUrl());
  std::unique_ptr<QQuickItem> labels(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(labels) << component.errorString().toStdString();
  labels->setParentItem(&window->PanelLayer());
  // Text drawn from distance fields may round a few levels otherwise from another place in its cache's
  // texture, even at one weight (the title's row asks for Black on both sides); another face, or one
  // made bolder, differs by tens of levels along every edge.
  const QImage image = Draw(1);
  int differing = 0, inked = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 390; ++x) {
      const QColor left = image.pixelColor(x, y), right = image.pixelColor(x + 400, y);
      if (std::abs(left.red() - right.red()) > 4 || std::abs(left.green() - right.green()) > 4 ||
          std::abs(left.blue() - right.blue()) > 4)
        ++differing;
      if (left.lightness() > 128) ++inked;
    }
  EXPECT_GT(inked, 500) << "the labels are drawn";
  EXPECT_EQ(differing, 0);
}

TEST_F(RendererWindow, SpritePicturesAreHeldAtTheSizeTheyShowAndStayWhenShownAgain) {
  // A sprite's picture is decoded no larger than it shows, decoded again when one of its sprites comes
  // to show it larger, and must never go blank: not for a second batch that takes it, not once the
  // first batch went, not after the window let go of what it cached. Its top stays at the top.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 255));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixelColor(x, y, QColor(255, 0, 0));
  ASSERT_TRUE(picture.save(folder.filePath("halves.png")));
  const std::string address = QUrl::fromLocalFile(folder.filePath("halves.png")).toString().toStdString();

  Scene& scene = engine.LoadSceneNow("pictures");
  Camera& camera = FrontCamera(scene, Color::Hex(0x808080));
  auto card = [&](float x, float size, int order) -> Object& {
    Object& o = scene.Create("Card");
    o.GetTransform().SetPosition({x, 0, 0});
    auto& sprite = o.Add<SpriteRenderer>();
    sprite.texture = address;
    sprite.size = {size, size};
    sprite.sortingOrder = order;
    return o;
  };
  // Red above, blue below, at a quarter of the card's size from its centre.
  auto shows = [&](const QImage& image, float x, float size, const char* when) {
    const QColor top = At(image, ToPixel(camera, {x, size / 4, 0}));
    const QColor bottom = At(image, ToPixel(camera, {x, -size / 4, 0}));
    EXPECT_TRUE(Near(top, Color::Hex(0xFF0000))) << when << ": " << top.name().toStdString();
    EXPECT_TRUE(Near(bottom, Color::Hex(0x0000FF))) << when << ": " << bottom.name().toStdString();
  };
  const float pixelsPerUnit = static_cast<float>(window->Window().height()) / 10;

  card(-3, 0.8f, 1);
  shows(Draw(), -3, 0.8f, "small");
  const std::int64_t small = renderer->Stats().pictureBytes;
  EXPECT_GE(small, static_cast<std::int64_t>(4 * std::pow(0.8f * pixelsPerUnit, 2)));
  EXPECT_LE(small, 4 * 128 * 128);

  Object& large = card(2, 6, 2);
  QImage image = Draw();
  shows(image, -3, 0.8f, "small beside a larger one");
  shows(image, 2, 6, "larger");
  EXPECT_EQ(renderer->Stats().pictureBytes, 4 * 256 * 256);

  large.Destroy();
  for (int i = 0; i < 3; ++i) Draw(1);
  window->ReleaseUnusedResources();
  shows(Draw(), -3, 0.8f, "after the larger one went and the window let go");
  card(3, 1, 3);
  image = Draw();
  shows(image, -3, 0.8f, "beside a new batch");
  shows(image, 3, 1, "in a new batch");
}

TEST_F(RendererWindow, SpritePicturesTakeMipmapsOnlyWhereSomeSpriteShowsThemSmaller) {
  // Mipmaps are read only where a pixel spans more than a texel. A picture that every sprite shows at
  // its size or larger, square on to the camera, is sent without them; one that a sprite shows smaller,
  // or lays across the view, takes them, also when that sprite comes after the picture was first sent,
  // and then draws through them: fine stripes shown small blend into grey, where sampling the full
  // picture alone would show some of them black or white.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage stripes(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
  ASSERT_TRUE(stripes.save(folder.filePath("stripes.png")));
  const std::string address = QUrl::fromLocalFile(folder.filePath("stripes.png")).toString().toStdString();

  struct Card {
    float x, size, tilt;
    bool later = false;  // made after a first picture without it
  };
  struct Case {
    const char* what;
    bool perspective;
    std::vector<Card> cards;
    bool mipmapped;
  } cases[] = {
      {"shown larger, square on", false, {{0, 4, 0}}, false},
      {"shown larger, square on, in perspective", true, {{0, 4, 0}}, false},
      {"shown larger, laid across the view", false, {{0, 4, 60}}, true},
      {"shown larger by one sprite and smaller by another", false, {{2, 4, 0}, {-3, 0.5f, 0}}, true},
      {"shown smaller by a sprite that comes later", false, {{2, 4, 0}, {-3, 0.5f, 0, true}}, true},
  };
  for (const Case& c : cases) {
    Scene& scene = engine.LoadSceneNow(c.what);
    Camera& camera = FrontCamera(scene, Color::Hex(0x808080));
    if (c.perspective) camera.projection = Projection::Perspective;
    auto make = [&](const Card& card) {
      Object& o = scene.Create("Card");
      o.GetTransform().SetPosition({card.x, 0, 0});
      o.GetTransform().SetEuler({card.tilt, 0, 0});
      auto& sprite = o.Add<SpriteRenderer>();
      sprite.texture = address;
      sprite.size = {card.size, card.size};
    };
    for (const Card& card : c.cards)
      if (!card.later) make(card);
    Draw();
    for (const Card& card : c.cards)
      if (card.later) make(card);
    const QImage image = Draw();
    const RenderStats stats = renderer->Stats();
    EXPECT_EQ(stats.pictureBytes, 4 * 64 * 64) << c.what;
    EXPECT_EQ(stats.mipmappedPictureBytes, c.mipmapped ? stats.pictureBytes : 0) << c.what;
    for (const Card& card : c.cards) {
      if (card.size >= 1) continue;
      const Vec2 centre = ToPixel(camera, {card.x, 0, 0});
      for (int dx = -3; dx <= 3; ++dx) {
        const QColor seen = At(image, centre + Vec2(static_cast<float>(dx), 0));
        EXPECT_TRUE(Near(seen, Color::Hex(0x808080), 50)) << c.what << ": " << seen.name().toStdString();
      }
    }
  }
}

TEST_F(RendererWindow, ASeeThroughDrawingShowsTheColourItWasDrawnIn) {
  // A drawing's reader hands its colours premultiplied by alpha, and the sprites blend straight
  // colours: a half-clear white drawing over black shows mid grey, not a quarter of white.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath("veil.svg"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
             R"(<rect width="64" height="64" fill="#ffffff" fill-opacity="0.5"/></svg>)");
  file.close();

  Scene& scene = engine.LoadSceneNow("veil");
  Camera& camera = FrontCamera(scene, Color::Hex(0x000000));
  Object& o = scene.Create("Veil");
  auto& sprite = o.Add<SpriteRenderer>();
  sprite.texture = QUrl::fromLocalFile(folder.filePath("veil.svg")).toString().toStdString();
  sprite.size = {4, 4};

  // Drawn straight into the window (without MSAA) or into a picture of the view's own (with it), the
  // colour is the same, the window's own colour showing as little through the alpha that the blend
  // leaves, and the window ends opaque.
  std::vector<QColor> seen;
  for (int quality : {4, 0}) {
    renderer->SetQualityLevel(quality);
    const QColor middle = At(Draw(), ToPixel(camera, {0, 0, 0}));
    EXPECT_TRUE(Near(middle, Color::Hex(0x808080), 24))
        << middle.name().toStdString() << " at quality " << quality;
    EXPECT_EQ(middle.alpha(), 255) << "at quality " << quality;
    seen.push_back(middle);
  }
  EXPECT_EQ(seen[0].rgb(), seen[1].rgb())
      << seen[0].name().toStdString() << " against " << seen[1].name().toStdString();
}

TEST_F(RendererWindow, AStillPictureIsNotDrawnAgainAndAMovingOneAtMostSixtyTimesASecond) {
  Scene& scene = engine.LoadSceneNow("still");
  TopDownCamera(scene, 6);
  scene.Create("Sun").Add<Light>().castShadows = false;
  MeshRenderer& cube = Solid(scene, "cube", {0, 0, 0}, {1, 1, 1}, Color::Hex(0x3366CC));
  window->Drive(*host, *renderer);
  auto run = [](int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  };
  run(500);  // the first pictures, and the shaders they build
  const long long settled = window->FramesDrawn();
  const long long engineFrames = engine.FrameCount();
  run(500);
  EXPECT_EQ(window->FramesDrawn(), settled) << "nothing moved";
  EXPECT_GT(engine.FrameCount(), engineFrames + 15) << "the engine runs on all the same";

  // A cube that turns every engine frame is drawn every frame, but no more often than the engine runs,
  // however fast the display takes pictures.
  float angle = 0;
  host->afterFrame = [&] { cube.GetTransform().SetEuler({0, angle += 3, 0}); };
  const long long before = window->FramesDrawn();
  run(1000);
  host->afterFrame = nullptr;
  EXPECT_GT(window->FramesDrawn() - before, 10);
  EXPECT_LE(window->FramesDrawn() - before, AppWindow::kMaxFramesPerSecond + 2);
}

}  // namespace
}  // namespace corvane
