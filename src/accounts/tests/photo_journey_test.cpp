#include "account_fixture.h"
#include "accounts/photo_picker.h"
#include "accounts/settings_screen.h"
#include "accounts/share_card.h"

namespace corvane::testing {
namespace {

struct PhotoJourney : AccountFixture {
  int crops = 0;
  PhotoJourney() {
    engine.SetService<FacebookPort>(std::make_shared<HttpFacebook>(
        *http, std::string(ServiceHttp::kOrigin) + "/standin/facebook",
        [](const std::string&, std::function<void(bool)> answer) { answer(true); }));
    // The cropper hands back the picture it was given, as a confirmed square would be.
    engine.GetService<AccountHooks>()->crop = [this](std::string picture,
                                                     std::function<void(std::optional<std::string>)> done) {
      ++crops;
      done(std::move(picture));
    };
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
  grid.Row(0).Find<Button>("open")->Click();
  Settle();
  EXPECT_EQ(grid.Count(), 50);
  Tap(picker, "MoreButton");
  EXPECT_EQ(grid.Count(), 100);
  Tap(picker, "MoreButton");
  EXPECT_EQ(grid.Count(), 120);  // every page, for as long as there is a next one
  grid.Row(60).Find<Button>("open")->Click();
  Settle(10);

  ASSERT_TRUE(Top<SettingsScreenController>());
  EXPECT_EQ(crops, 1);
  EXPECT_EQ(Uploads(), 1);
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
  EXPECT_EQ(crops, 0);
  EXPECT_EQ(Uploads(), 0);
  EXPECT_FALSE(Top<CropScreenController>());
}

}  // namespace
}  // namespace corvane::testing
