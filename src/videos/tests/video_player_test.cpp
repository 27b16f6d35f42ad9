#include "videos/video_player.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "videos/video_settings.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(VideoTime, ShowsHoursOnlyWhenAVideoHasThem) {
  const std::pair<double, const char*> cases[] = {{0, "00:00"},    {59.9, "00:59"},   {120, "02:00"},
                                                  {3599, "59:59"}, {3900, "1:05:00"}, {3930.7, "1:05:30"},
                                                  {-3, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatVideoTime(seconds), text) << seconds;
}

struct PlayerTest : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
  Scene* scene = nullptr;
  Component* caller = nullptr;
  int menuRestored = 0, footerHidden = 0;
  bool inMenu = false;

  PlayerTest() {
    engine.SetService<VideoPort>(video);
    scene = &engine.LoadSceneNow("MenuScene");
    caller = &scene->Create("UIRoot").Add<Component>();
    VideoPlayerHooks::Get() = {[this] { return inMenu; }, [this] { ++footerHidden; },
                               [this] { ++menuRestored; }};
  }
  ~PlayerTest() override { VideoPlayerHooks::Get() = {}; }

  VimeoPlayeController& Player(Orentation orientation) {
    auto& player = CreateVideoPlayer(*caller, orientation);
    engine.Frame();  // the player's start step
    return player;
  }
  ScreenOrientation Orientation() { return engine.Input().orientation; }
};

TEST_F(PlayerTest, TwoPressesThreeSecondsApartHideTheOverlayFiveSecondsAfterTheFirst) {
  auto& player = Player(Orentation::Landscape);
  player.PlayVideo(720131401);
  engine.RunSeconds(5.1);
  EXPECT_FALSE(player.Controlles->Visible()) << "the overlay hides 5 s after the player starts";
  player.Surface->Click();
  engine.RunSeconds(3);
  player.Surface->Click();
  engine.RunSeconds(1.9);
  EXPECT_TRUE(player.Controlles->Visible());
  engine.RunSeconds(0.2);
  EXPECT_FALSE(player.Controlles->Visible()) << "the first press's timer is not cancelled by the second";
  engine.RunSeconds(3);  // the second press's timer runs out too
  player.FadeIn();
  engine.RunSeconds(10);
  EXPECT_TRUE(player.Controlles->Visible()) << "shown without a timer";
}

TEST_F(PlayerTest, TheDescriptionTurnsTheScreenAndShowsTheLengthWithHours) {
  engine.Input().orientation = ScreenOrientation::Portrait;
  auto& player = Player(Orentation::Landscape);
  player.PlayVideo(720131401);
  EXPECT_EQ(video->open, VideoServiceSettings::Get().clipAddress + "720131401.mp4");
  EXPECT_TRUE(player.Status->Visible()) << "loading";
  EXPECT_EQ(Orientation(), ScreenOrientation::Portrait) << "nothing turns before the description";
  video->Load(3900);
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(player.TotalTime->Value(), "1:05:00");
  EXPECT_FALSE(player.Status->Visible());
  video->position = 75;
  engine.Frame();
  EXPECT_EQ(player.time->Value(), "01:15");
  EXPECT_NEAR(player.Progress->FillAmount(), 75.0f / 3900, 1e-4);
  player.MusicSlider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(video->Volume(), 0.3f);
  video->Finish();
  EXPECT_TRUE(player.Controlles->Visible()) << "an ended video keeps its close button in view";
}

TEST_F(PlayerTest, ClosingAnInstructionRunsOnlyItsHandlerAndALibraryVideoGivesTheMenuBack) {
  inMenu = true;
  engine.Input().orientation = ScreenOrientation::LandscapeLeft;
  auto& instruction = Player(Orentation::Landscape);
  int done = 0;
  instruction.PlayVideo(1, 720131412, [&] { ++done; });
  video->Load(14);
  video->Finish();
  EXPECT_EQ(video->opened.size(), 2u) << "an instruction clip plays again from its start";
  EXPECT_EQ(video->open, VideoServiceSettings::Get().clipAddress + "720131412.mp4");
  EXPECT_TRUE(video->IsPlaying());
  instruction.CloseButton->Click();
  instruction.CloseButton->Click();
  engine.Frame();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(menuRestored, 0);
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft) << "the caller restores the orientation";
  EXPECT_FALSE(video->IsOpen());
  EXPECT_FALSE(engine.FindComponent<VimeoPlayeController>(true)) << "a closed player is destroyed";

  auto& library = Player(Orentation::Landscape);
  EXPECT_EQ(footerHidden, 2) << "the menu's footer hides while any video plays there";
  library.PlayVideo(720131412);
  video->Load(120);
  library.CloseButton->Click();
  EXPECT_EQ(menuRestored, 1);
  EXPECT_EQ(Orientation(), ScreenOrientation::Portrait);
}

TEST_F(PlayerTest, AVideoThatCannotPlaySaysSoOrHandsOverToItsCaller) {
  auto& player = Player(Orentation::Portrite);
  player.PlayVideo(5);
  video->Fail();
  EXPECT_TRUE(player.Status->Visible());
  EXPECT_NE(player.Status->Value().find("can't be played"), std::string::npos);
  EXPECT_TRUE(player.Controlles->Visible());
  player.CloseButton->Click();
  engine.Frame();

  auto& handedOver = Player(Orentation::Portrite);
  int failed = 0, done = 0;
  handedOver.onFailed = [&] { ++failed; };
  handedOver.PlayVideo(1, 6, [&] { ++done; });
  video->Fail();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(done, 0);
}

TEST_F(PlayerTest, PortraitFitTakesTheShortSideOverTheLongOne) {
  auto& player = Player(Orentation::Portrite);
  auto* fit = player.GetObject().Get<VimeoPortrite>();
  ASSERT_TRUE(fit);
  player.PlayVideo(7);
  video->Load(10, 1280, 720);
  EXPECT_TRUE(fit->isLoaded);
  EXPECT_FLOAT_EQ(fit->aspectRatio, 720.0f / 1280.0f);
  EXPECT_FLOAT_EQ(fit->targetHeight, fit->aspectRatio * fit->surfaceWidth);
}

}  // namespace
}  // namespace corvane
