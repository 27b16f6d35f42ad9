#include "account_fixture.h"
#include "accounts/photo_crop.h"
#include "accounts/photo_picker.h"
#include "accounts/settings_screen.h"
#include "accounts/share_card.h"
#include "platform/ports/qt_image.h"

namespace corvane::testing {
namespace {

struct PhotoJourney : AccountFixture {
  PhotoJourney() {
    engine.SetService<ImagePort>(std::make_shared<QtImage>());
    engine.SetService<FacebookPort>(std::make_shared<HttpFacebook>(
        *http, std::string(ServiceHttp::kOrigin) + "/standin/facebook",
        [](const std::string&, std::function<void(bool)> answer) { answer(true); }));
  }
  int Uploads() const {
    int n = 0;
    for (const auto& r : http->requests) n += r.url.find("/user/upload_prof_img") != std::string::npos;
    return n;
  }
};

TEST_F(PhotoJourney, APhotoFromTheSecondPageIsCroppedUploadedOnceAndShown) {
  SignedInUser();
  Nav().Navigate(GameScreen::SettingsScreen);
  Settle();
  Tap(Screen<SettingsScreenController>(), "ChangePhotoButton");
  Settle();
  auto& picker = Screen<FBImagesController>();
  auto& grid = Widget<List>(picker, "gridLayout");
  ASSERT_EQ(grid.Count(), 2);
  EXPECT_EQ(grid.Row(0).Find<Text>("name")->Value(), "Holidays");
  // Back to the albums before the album answered, and in again: the album shows once, in its own order.
  grid.Row(0).Find<Button>("open")->Click();
  Widget<Button>(picker, "button").Click();
  Settle();
  ASSERT_EQ(grid.Count(), 2);
  grid.Row(0).Find<Button>("open")->Click();
  Settle();
  EXPECT_EQ(grid.Count(), 50);
  EXPECT_EQ(grid.Row(49).Find<Button>("open")->Label(), "Photo 50");
  Tap(picker, "MoreButton");
  EXPECT_EQ(grid.Count(), 100);
  Tap(picker, "MoreButton");
  EXPECT_EQ(grid.Count(), 120);  // every page, for as long as there is a next one
  EXPECT_FALSE(Widget<Button>(picker, "MoreButton").Visible());
  // Cancel goes back to the photos as they were.
  grid.Row(60).Find<Button>("open")->Click();
  Settle(10);
  Tap(Screen<CropScreenController>(), "CancelButton");
  ASSERT_TRUE(Top<FBImagesController>());
  EXPECT_EQ(grid.Count(), 120);

  grid.Row(60).Find<Button>("open")->Click();
  Settle(10);

  // The landscape photo fills the frame with its height; zoomed in twice and dragged far to the left,
  // the cut is the middle of its right edge, at half the height.
  auto& crop = Screen<CropScreenController>();
  ASSERT_TRUE(crop.Ready());
  EXPECT_EQ(crop.Frame().Square(), (CropSquare{90, 0, 540}));
  Widget<Slider>(crop, "zoomSlider").SetValue(2);
  auto& frame = Widget<DragArea>(crop, "cropFrame");
  frame.BeginDrag({0.5f, 0.5f});
  frame.Drag({0.1f, 0.5f}, {-3.0f, 0.0f});
  frame.EndDrag({0.1f, 0.5f});
  EXPECT_EQ(crop.Frame().Square(), (CropSquare{450, 135, 270}));
  Tap(crop, "DoneButton");
  Settle(10);

  ASSERT_TRUE(Top<SettingsScreenController>());
  EXPECT_EQ(Uploads(), 1);
  // The photo kept and sent is the cut itself, at the selection's size.
  auto kept =
      files->Read("profile/" + GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("") + ".png");
  ASSERT_TRUE(kept);
  EXPECT_EQ(QtImage().Measure(*kept), (PictureSize{270, 270}));
  GameState& state = GameState::GetSharedInstance();
  std::string path = "profile/" + state.SignUpInfo.UniqueID.value_or("") + ".png";
  EXPECT_TRUE(files->Exists(path));
  EXPECT_EQ(Widget<Image>(Screen<SettingsScreenController>(), "profilePic").Source(), "file:" + path);
  auto served = service->Dispatch(
      "GET", service->GetOptions().photoPrefix + "/" + state.SignUpInfo.UniqueID.value_or("") + ".png", {},
      "");
  EXPECT_EQ(served.status, 200);

  // Back leaves the settings; neither the cropper nor the picker comes back, and nothing uploads again.
  for (const auto& entry : Nav().Stack()) {
    EXPECT_NE(entry.Screen, GameScreen::FBCrop);
    EXPECT_NE(entry.Screen, GameScreen::FBImages);
  }
  Nav().Navigate(GameScreen::ChangePasswordScreen, std::any(false));
  Settle();
  Nav().DismissLatestScreen();
  Settle();
  ASSERT_TRUE(Top<SettingsScreenController>());
  EXPECT_EQ(Uploads(), 1);

  // After a restart the share card shows the same photo.
  state.LoadGameState();
  auto& card = engine.ActiveScene().Create("GameOver").Add<FBShareController>();
  card.FbshareItemOn();
  EXPECT_EQ(Widget<Image>(card, "PhotoImage").Source(), "file:" + path);
}

TEST_F(PhotoJourney, AFailedDownloadNeverBecomesThePhoto) {
  SignedInUser();
  Nav().Navigate(GameScreen::SettingsScreen);
  Settle();
  Nav().NavigateModal(GameScreen::FBCrop,
                      std::any(std::string(ServiceHttp::kOrigin) + "/standin/facebook/p-x-1/full"));
  Settle(10);
  EXPECT_EQ(DialogText(), texts::kNetworkError);
  Answer(MessageScreenResult::OK);
  EXPECT_EQ(Uploads(), 0);
  EXPECT_FALSE(Top<CropScreenController>());
}

TEST_F(PhotoJourney, OpenedWithoutAPhotoTheCropperAsksForNothingAndSaysThereIsNoneYet) {
  SignedInUser();
  Nav().Navigate(GameScreen::SettingsScreen);
  Settle();
  http->requests.clear();
  Nav().NavigateModal(GameScreen::FBCrop);
  Settle(10);
  EXPECT_TRUE(http->requests.empty()) << http->requests.front().url;
  auto* crop = Top<CropScreenController>();
  ASSERT_TRUE(crop);
  EXPECT_FALSE(crop->Ready());
  EXPECT_TRUE(Widget<Text>(*crop, "noPhotoText").Visible());
  for (const char* hidden : {"loadingText", "cropFrame", "zoomSlider", "DoneButton"})
    EXPECT_FALSE(crop->Widgets().Find(hidden)->Visible()) << hidden;
  Tap(*crop, "CancelButton");
  EXPECT_FALSE(Top<CropScreenController>());
}

}  // namespace
}  // namespace corvane::testing
