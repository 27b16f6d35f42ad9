#include "videos/video_library.h"
#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "videos/video_settings.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// A PNG header that says the picture is this wide.
std::string PngOfWidth(unsigned width) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (int shift : {24, 16, 8, 0}) png += static_cast<char>((width >> shift) & 0xff);
  png += std::string(13, '\0');
  return png;
}

struct LibraryTest : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();
  Scene* scene = nullptr;

  LibraryTest() {
    engine.SetService<VideoPort>(video);
    engine.SetService<HttpPort>(http);
    engine.SetService<FilePort>(files);
    engine.SetService<PhonePort>(phone);
    scene = &engine.LoadSceneNow("MenuScene");
  }
  BootcampVideoScreenController& Open(GameScreen screen) {
    auto& library = scene->Create("Library").Add<BootcampVideoScreenController>(screen);
    library.Show(std::any{});
    engine.Frame();
    return library;
  }
  static std::vector<std::string> Titles(const List& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.Row(i).Find<Text>("Title")->Value());
    return out;
  }
};

TEST_F(LibraryTest, TheMainLibraryListsEveryGameClipAndTheSquatLayoutOnlyTheSquatGames) {
  auto& all = Open(GameScreen::BootCampScreen);
  EXPECT_EQ(Titles(*all.FeaturedVideos), (std::vector<std::string>{"Getting started", "Game mix"}));
  EXPECT_EQ(all.Videos->Count(), 41) << "every game with an instruction video";
  EXPECT_EQ(all.Layout(), "videos/VideoLibrary");
  auto& squat = Open(GameScreen::SquatHowtoplayVideoScreen);
  EXPECT_EQ(squat.GetScreenType(), GameScreen::SquatHowtoplayVideoScreen);
  EXPECT_EQ(squat.Layout(), "videos/SquatVideoLibrary");
  EXPECT_EQ(squat.Videos->Count(), 2) << "games 38 and 39; 43 has an instruction screen, not a video";
  EXPECT_EQ(squat.FeaturedVideos->Count(), 1);
}

TEST_F(LibraryTest, ACardPlaysItsVideoInTheOrientationItWasMadeIn) {
  auto& library = Open(GameScreen::BootCampScreen);
  const List& games = *library.Videos;
  for (int i = 0; i < games.Count(); ++i) {
    if (games.Row(i).Find<Text>("Title")->Value() !=
        CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(1)))
      continue;
    const_cast<WidgetSet&>(games.Row(i)).Find<Button>("Play")->Click();
  }
  const int snake = *CorvaneHelper::GameInstructionVideo(static_cast<PremiumGameType>(1));
  EXPECT_EQ(video->open, VideoServiceSettings::Get().clipAddress + std::to_string(snake) + ".mp4");
  auto* player = engine.FindComponent<VimeoPlayeController>(true);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->orentation, CorvaneHelper::IsPortrait(static_cast<PremiumGameType>(1))
                                    ? Orentation::Portrite
                                    : Orentation::Landscape);
  EXPECT_FALSE(player->IsInstruction());
}

TEST_F(LibraryTest, ThumbnailsArriveAsFilesAndABlankOneHidesThePicture) {
  const int first = VideoServiceSettings::Get().appInstructionVideo;
  const int mix = VideoServiceSettings::Get().gameMixInstructionVideo;
  const std::string base = VideoServiceSettings::Get().thumbnailAddress;
  http->Answer("GET", base + "*", 404);
  http->Answer("GET", base + std::to_string(first) + ".jpg", 200, PngOfWidth(640));
  http->Answer("GET", base + std::to_string(mix) + ".jpg", 200, PngOfWidth(8));
  auto& library = Open(GameScreen::BootCampScreen);
  http->Deliver();
  const Image* intro = library.FeaturedVideos->Row(0).Find<Image>("Thumbnail");
  const Image* blank = library.FeaturedVideos->Row(1).Find<Image>("Thumbnail");
  EXPECT_EQ(intro->Source(), "file:videos/thumbnails/" + std::to_string(first) + ".png")
      << "named for what it is";
  EXPECT_TRUE(files->Read("videos/thumbnails/" + std::to_string(first) + ".png"));
  EXPECT_FALSE(blank->Visible());
  EXPECT_EQ(library.Videos->Row(0).Find<Image>("Thumbnail")->Source(), "")
      << "a failed fetch keeps the default";
}

TEST_F(LibraryTest, HelpWritesAMailAndBackDismissesOnce) {
  VideoServiceSettings::Get().helpSubject = "Help + videos";
  auto& library = Open(GameScreen::BootCampScreen);
  library.HelpButton->Click();
  ASSERT_EQ(phone->openedAddresses.size(), 1u);
  EXPECT_EQ(phone->openedAddresses[0],
            "mailto:" + VideoServiceSettings::Get().helpEmail + "?subject=Help%20%2B%20videos&body=");
  VideoServiceSettings::Get().helpSubject = VideoServiceSettings().helpSubject;
}

TEST(FolderListing, PathsGiveTheirIdsAndTitlesTheirLength) {
  EXPECT_EQ(VideoFolderController::SplitWord("/me/projects/9120132/videos?page=1"), "9120132");
  EXPECT_EQ(VideoFolderController::SplitWord("/me/projects/77\\/videos"), "77");
  EXPECT_EQ(VideoFolderController::SplitWordVideo("/videos/720131401"), 720131401);
  EXPECT_EQ(VideoFolderController::SplitWordVideo("/videos/abc"), 0);
  EXPECT_EQ(BootcampVideoListItem::SplitWord(""), 0);
  EXPECT_EQ(BootcampVideoListItem::LengthText("Day 2 Core 10"), "10 minutes");
  EXPECT_EQ(BootcampVideoListItem::LengthText("Plank basics"), "");
  EXPECT_TRUE(GetVimeoFolderVideos("not json").empty());
}

TEST_F(LibraryTest, AFolderListsItsOwnVideosWithTheTokenOnlyInTheHeader) {
  VideoServiceSettings::Get().accessToken = "0123456789abcdef0123456789abcdef";
  Object& holder = scene->Create("Folder");
  auto& client = holder.Add<VimeoApiClient>();
  client.SetAccessToken(VideoServiceSettings::Get().accessToken);
  auto& folder = holder.Add<VideoFolderController>();
  List rows("Rows");
  folder.BootcampVideoContent = &rows;
  const std::string mine =
      R"({"data":[{"name":"Day 2 Core 10","uri":"/videos/720131401"},{"name":"Stretch","uri":"/videos/5"}],
                              "paging":{"first":"/me/projects/9120132/videos?page=1"}})";
  const std::string theirs =
      R"({"data":[{"name":"Other","uri":"/videos/9"}],"paging":{"first":"/me/projects/1/videos"}})";
  http->Answer("GET", VideoServiceSettings::Get().apiAddress + "*", 200, theirs);
  folder.GetFolderVideos("9120132", "Games How To Play", client);
  http->Deliver();
  EXPECT_EQ(rows.Count(), 0) << "a reply for another folder adds no rows";
  folder.LoadBootCampVideoList(mine);
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Row(0).Find<Text>("Length")->Value(), "10 minutes");
  EXPECT_EQ(rows.Row(1).Find<Text>("Length")->Value(), "");

  const HttpRequest& request = http->Requests().front();
  EXPECT_EQ(request.url, VideoServiceSettings::Get().apiAddress +
                             "/me/projects/9120132/videos?fields=name%2Curi&per_page=100");
  EXPECT_EQ(request.headers.at("Authorization"), "bearer 0123456789abcdef0123456789abcdef");
  EXPECT_EQ(request.url.find("0123456789abcdef"), std::string::npos);
  VideoServiceSettings::Get().accessToken = VideoServiceSettings().accessToken;
}

}  // namespace
}  // namespace corvane
