/*
 * Plays whole journeys through the app against a simulated phone: start-up, sign-in, menus, links,
 * progress, audio and photos. A Phone holds what outlives a run, such as files, secrets, clock and
 * canned HTTP answers, and an App built on it is one run of the program. Tests therefore prepare
 * the Phone first, then create the App, advance it with Frames, Seconds or RunUntil, and look at
 * the top screen, the state or the recorded requests. Two helpers give the common starting points:
 * FirstStart walks a fresh install to the intro screen, and SignedIn writes the files of a user
 * who is already in.
 */
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "core/save_system.h"
#include "engine/audio/recording_audio_port.h"
#include "shell/tests/shell_fixture.h"
#include "videos/video_player.h"

namespace corvane::testing {
namespace {

/// From the first start to the intro screen, through the offer and the whole UI download.
void FirstStart(App& app) {
  // The ASSERT macros return from the function they stand in, so this helper has to return void. A
  // failure here ends the helper, not the test that called it.
  ASSERT_TRUE(app.RunUntil([&] { return app.Find<DownloadMessageScreen>()->ShowMessageScreen->Visible(); }));
  auto* offer = app.Find<DownloadMessageScreen>();
  EXPECT_EQ(offer->MessageText->Value(), "To continue using the app, please download a file of size 330 MB");
  auto* launch = app.Find<AssetDownloaderManager>();
  EXPECT_FALSE(launch->Status->Visible()) << "the offer takes the place of the check";
  // Cancelled, the warning stands alone too; Back brings the offer again.
  offer->Widgets().Find<Button>("CancelButton")->Click();
  app.Frames(2);
  EXPECT_TRUE(offer->WarningMessage->Visible());
  EXPECT_FALSE(launch->Status->Visible());
  offer->Widgets().Find<Button>("BackButton")->Click();
  app.Frames(2);
  offer->Widgets().Find<Button>("DownloadButton")->Click();
  ASSERT_TRUE(app.RunUntil([&] { return launch->Status->Visible(); }, 2)) << "the download says how it goes";
  // The counter belongs to the launch scene and goes away with it, so its text is copied on each
  // poll before the scene name is looked at. The component is looked up afresh each time, because
  // the earlier launch pointer may no longer be valid by then.
  std::string lastCount;
  ASSERT_TRUE(app.RunUntil([&] {
    if (AssetDownloaderManager* l = app.Find<AssetDownloaderManager>()) lastCount = l->Cnt->Value();
    return app.SceneName() == "MenuScene";
  }));
  (void)launch;
  EXPECT_EQ(lastCount, "93 / 95");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::IntroScreen; }));
}

// Both runs share one Phone. The inner block ends the first App before the second one starts, so
// the second can know of the download only through what was stored on the phone.
TEST(Startup, FirstDownloadThenARestartDownloadsNothing) {
  Phone phone;
  AnswerService(phone);
  {
    App app(phone);
    FirstStart(app);
    EXPECT_EQ(app.Store().GetUIAssetDownloadedVersion(), 3);
    EXPECT_FALSE(app.Find<FooterMenuController>()->GetObject().ActiveSelf());
  }
  App again(phone);
  // A limit of 3 seconds and no tap on any button: the second start has to reach the menu by
  // itself, without waiting at an offer.
  ASSERT_TRUE(again.RunUntil([&] { return again.SceneName() == "MenuScene"; }, 3));
  EXPECT_FALSE(again.Find<DownloadMessageScreen>());  // the launch scene, offer and all, is gone
}

// The update offer is the only obstacle in this start, since the stored UI version 3 is already
// the one the service reports.
TEST(Startup, OutdatedAppOffersTheUpdateAndSkipKeepsItAwayForFiveDays) {
  Phone phone;
  AnswerService(phone, 3, 2, "2.6");
  phone.files->Write("preferences.json", R"({"UIAssetDownloaded":3})");
  {
    App app(phone);
    ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::UpdateScreen; }, 5));
    app.Frames(2);
    EXPECT_FALSE(app.Find<AssetDownloaderManager>()->Status->Visible()) << "the offer replaces the check";
    app.Tap(*app.Nav().TopScreen(), "SkipButton");
    ASSERT_TRUE(app.RunUntil([&] { return app.SceneName() == "MenuScene"; }, 2));
  }
  // The clock belongs to the Phone, so the days add up across the runs. Skip was tapped on day 0;
  // the starts after 1 to 5 days must stay silent, and the one after 6 days must offer the update
  // again.
  for (int day = 1; day <= 6; ++day) {
    phone.clock->Advance(86400);
    App app(phone);
    // RunUntil is used as a question here: on the silent days it runs out its 3 seconds and gives
    // false, which is the expected result.
    bool offered = app.RunUntil([&] { return app.TopId() == GameScreen::UpdateScreen; }, 3);
    EXPECT_EQ(offered, day == 6) << "day " << day;
  }
}

// Only the probe address gets an answer, so the service looks reachable while the request for the
// versions brings nothing usable.
TEST(Startup, NoVersionReplyGoesOnWithTheStoredVersionsAfterTheFallback) {
  Phone phone;
  phone.http->Answer("HEAD", "http://service.test/probe", 200);
  phone.files->Write("preferences.json", R"({"UIAssetDownloaded":3,"GameAssetDownloaded":2,"IsLogged":1})");
  phone.secrets->Set("AccessToken", "tok-1");
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.SceneName() == "MenuScene"; }, 30));
  // The start has to take more than 20 seconds but less than the 30 allowed above. This shows that
  // the app went through the fallback wait instead of going on at once.
  EXPECT_GT(app.engine->Time(), 20);
  EXPECT_EQ(app.State().UIAssetVersionDB, 3);  // not 0: no offer, no download next time
  EXPECT_EQ(app.Store().GetUIAssetDownloadedVersion(), 3);
}

// Without a stored user there is nothing to go on with, so the app stays in SplashScene. It first
// names the problem, then shows the retry countdown, and reaches the download offer by itself once
// the network is back.
TEST(Startup, OfflineWithoutAUserWaitsAndCountsDown) {
  Phone phone;
  AnswerService(phone);
  // The phone's own network state and the HTTP port are two separate switches; being fully offline
  // takes both.
  phone.phone->reachable = false;
  phone.http->SetOnline(false);
  App app(phone);
  app.Seconds(1);
  auto* launch = app.Find<AssetDownloaderManager>();
  EXPECT_EQ(launch->Status->Value(), "Please check your network connection");
  app.Seconds(3);
  EXPECT_TRUE(launch->Status->Value().starts_with("Retrying to Connect.. "));
  EXPECT_EQ(app.SceneName(), "SplashScene");
  phone.phone->reachable = true;
  phone.http->SetOnline(true);
  ASSERT_TRUE(
      app.RunUntil([&] { return app.Find<DownloadMessageScreen>()->ShowMessageScreen->Visible(); }, 10));
}

// The difference from the start without a user is the stored sign-in, and from the start without a
// version reply that the phone knows it is offline. The limit of 1 second rules out the long
// fallback wait.
TEST(Startup, OfflineWithAUserGoesOnAtOnceWithTheStoredVersions) {
  Phone phone;
  AnswerService(phone);
  phone.files->Write("preferences.json", R"({"UIAssetDownloaded":3,"GameAssetDownloaded":2,"IsLogged":1})");
  phone.secrets->Set("AccessToken", "tok-1");
  phone.phone->reachable = false;
  phone.http->SetOnline(false);
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.SceneName() == "MenuScene"; }, 1));
  EXPECT_EQ(app.State().UIAssetVersionDB, 3);
  EXPECT_EQ(app.State().GameAssetVersionDB, 2);
  for (const HttpRequest& r : phone.http->Requests())
    EXPECT_EQ(r.url.find("get_assetbundle_version"), std::string::npos);  // no versions asked for offline
}

// Takes the e-mail path from end to end: blanks are refused, a valid form sends one request, and
// the replies fill the state and the store before the home screen is checked.
TEST(SignIn, ValidatesThenSignsInToTheHomeWithTheFooter) {
  Phone phone;
  AnswerService(phone);
  App app(phone);
  FirstStart(app);
  app.Tap(*app.Nav().TopScreen(), "LoginButton");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::SignInScreen; }, 2));
  auto* signIn = app.Top<SignInScreenController>();
  // Blanks rather than empty fields, so that the check has to trim before it decides.
  signIn->emailInputField->Type("  ");
  signIn->passwordInputField->Type("   ");
  app.Tap(*signIn, "LoginButton");
  app.Frames(3);
  auto* dialog = app.Top<MessageScreenController>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->Widgets().Find<Text>("messageText")->Value(),
            "Please fill the required fields before you submit.");
  dialog->Answer(MessageScreenResult::OK);
  app.Frames(2);
  // Throws away the requests of the start-up, so that the count below covers the sign-in alone.
  phone.http->TakeRequests();
  // The capitals must arrive in lower case, while the password keeps its blanks at both ends and
  // in the middle.
  signIn->emailInputField->Type("Ana@Example.com");
  signIn->passwordInputField->Type(" pass word ");
  app.Tap(*signIn, "LoginButton");
  // No frame runs between the two taps, so the first attempt is still waiting for its reply and
  // _isActive turns the second one away.
  app.Tap(*signIn, "LoginButton");  // a second tap sends nothing more
  auto requests = phone.http->TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(
      requests[0].body,
      R"({"email":"ana@example.com","password":" pass word ","device_token":"","device_type":"android"})");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  EXPECT_EQ(app.State().IsLoggedIn, 1);
  EXPECT_EQ(app.State().AccessToken, "tok-1");
  // The stored level for game 25 is the reply plus one and the one for game 17 is the reply
  // itself, so replies of 3 give 4 and 3.
  EXPECT_EQ(app.Store().GetDiraruZavizGameLevel(), 4);
  EXPECT_EQ(app.Store().GetBaseLineGameLevel(), 3);
  EXPECT_EQ(app.State().SignUpInfo.UniqueID, "77");
  EXPECT_TRUE(app.Find<FooterMenuController>()->GetObject().ActiveSelf());
  EXPECT_TRUE(app.Find<FooterMenuController>()->Home->IsOn());
  // The login, both levels and the profile each held the busy indicator; it is hidden only when
  // every one of them has let go.
  EXPECT_FALSE(LoadingController::GetSharedInstance().IsShown());
  // The token belongs in the phone's secrets and must not turn up in the plain preferences file.
  std::string prefs = phone.files->Read("preferences.json").value_or("");
  EXPECT_EQ(prefs.find("tok-1"), std::string::npos);
}

// The first two cases fail at the login reply, so no token is ever stored. In the other three the
// token is stored first and has to be taken back when the profile proves unreadable. All five
// carry status 200 and end in the same network message.
TEST(SignIn, AReplyThatCarriesNoTokenOrNoReadableUserSignsNobodyIn) {
  struct Case {
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"/login", "<html>gateway</html>"},
      {"/login", R"({"status":"ok"})"},
      {"/user_with_token", "<html>gateway</html>"},
      {"/user_with_token", R"({"firstname":"Ana"})"},
      {"/user_with_token", R"({"user_uniqueid":"../77"})"},
  };
  // Each case gets a new Phone, so that nothing stored by one case can decide the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    Phone phone;
    AnswerService(phone);
    // This has to follow AnswerService, as it replaces one of the answers set there and leaves the
    // rest in place.
    phone.http->Answer("POST", std::string(kApi) + c.path, 200, c.body);
    App app(phone);
    FirstStart(app);
    app.Tap(*app.Nav().TopScreen(), "LoginButton");
    ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::SignInScreen; }, 2));
    auto* signIn = app.Top<SignInScreenController>();
    signIn->emailInputField->Type("ana@example.com");
    signIn->passwordInputField->Type("secret");
    app.Tap(*signIn, "LoginButton");
    ASSERT_TRUE(app.RunUntil([&] { return app.Top<MessageScreenController>() != nullptr; }, 3));
    EXPECT_EQ(app.Top<MessageScreenController>()->Widgets().Find<Text>("messageText")->Value(),
              Corvane2ReWriteMessages::NetworkError);
    EXPECT_NE(app.State().IsLoggedIn, 1);
    EXPECT_EQ(app.State().AccessToken, "");
    // An entry that is absent and one that is empty both count as no token.
    EXPECT_EQ(phone.secrets->Get("AccessToken").value_or(""), "");
  }
}

/// A signed-in phone whose bundles are downloaded.
void SignedIn(Phone& phone) {
  // Has to run before the App is created, which reads these files as it starts. SignUp is a string
  // that itself holds JSON, hence the escaped quotes; in a raw string the backslashes reach the
  // file unchanged. The id 77 is the one the photo test finds again as profile/77.png.
  phone.files->Write("preferences.json", R"({"UIAssetDownloaded":3,"GameAssetDownloaded":2,"IsLogged":1,
      "SignUp":"{\"FirstName\":\"Ana\",\"LastName\":\"Lima\",\"UniqueID\":\"77\",\"TimeZoneId\":\"5\"}"})");
  phone.secrets->Set("AccessToken", "tok-1");
}

TEST(Startup, AServiceThatDoesNotAnswerOpensTheHomeAtOnceWithoutAnError) {
  // The phone has a network, but nothing answers at the service's address.
  Phone phone;
  SignedIn(phone);
  // Only HTTP is switched off; the phone still reports a network. The app must therefore learn
  // from the service's silence, not from the phone, that it is offline.
  phone.http->SetOnline(false);
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 4));
  // Home is already open here. The further 4 seconds give a late failure the chance to raise a
  // dialog, which must not happen.
  app.Seconds(4);
  EXPECT_EQ(app.Top<MessageScreenController>(), nullptr);
  EXPECT_EQ(app.TopId(), GameScreen::MainMenuScreen);
  EXPECT_EQ(app.State().UIAssetVersionDB, 3);
  EXPECT_TRUE(app.Find<FooterMenuController>()->Widgets().Find<Text>("OfflineNote")->Visible());
  for (const HttpRequest& r : phone.http->Requests())
    EXPECT_EQ(r.url.find("user_with_token"), std::string::npos);  // the record waits for the service
}

// Clicks its way through the menus without judging where each button leads; what counts is that
// the footer can always bring the app back to home.
TEST(Menus, EveryHomeAndSubMenuButtonAndEveryTabLeavesNavigationWorking) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  auto backHome = [&] {
    FooterMenuController* footer = app.Find<FooterMenuController>();
    footer->Home->Click();
    app.Frames(3);
    if (app.TopId() != GameScreen::MainMenuScreen) {
      footer->Progress->Click();  // Home was already on: move off it and back
      app.Frames(3);
      footer->Home->Click();
      app.Frames(3);
    }
    return app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 2);
  };
  // The names are copied into a vector of their own, because a click may replace the screen that
  // owns the list while the loop is still running.
  for (std::string name : std::vector<std::string>(app.Nav().TopScreen()->Widgets().Names())) {
    // Looked up afresh in every pass, since the trip away and back may have built a new home
    // screen.
    auto* home = app.Top<MainMenuScreenController>();
    ASSERT_TRUE(home);
    Button* button = home->Widgets().Find<Button>(name);
    if (!button) continue;
    button->Click();
    app.Frames(3);
    // Whatever it opened (a screen, a "not available yet" dialog, a page), the app can go home.
    ASSERT_TRUE(backHome()) << name;
  }
  for (bool squat : {false, true}) {
    app.Tap(*app.Top<MainMenuScreenController>(), squat ? "SquatGameSelected" : "GameSelected");
    ASSERT_TRUE(app.RunUntil([&] { return app.Top<SubMenuScreenController>() != nullptr; }, 2));
    for (std::string name : std::vector<std::string>(app.Nav().TopScreen()->Widgets().Names())) {
      auto* menu = app.Top<SubMenuScreenController>();
      // A button of the sub-menu may have led elsewhere, and Top then gives nullptr. The test goes
      // home and opens the same sub-menu again before it clicks the next name.
      if (!menu) {
        ASSERT_TRUE(backHome());
        app.Tap(*app.Top<MainMenuScreenController>(), squat ? "SquatGameSelected" : "GameSelected");
        ASSERT_TRUE(app.RunUntil([&] { return app.Top<SubMenuScreenController>() != nullptr; }, 2));
        menu = app.Top<SubMenuScreenController>();
      }
      if (Button* b = menu->Widgets().Find<Button>(name)) b->Click();
      app.Frames(3);
    }
    ASSERT_TRUE(backHome());
  }
  FooterMenuController* footer = app.Find<FooterMenuController>();
  // Home comes last, so the loop ends with the tab that is already on, and the final check expects
  // the home screen with no dialog left over it.
  for (Toggle* tab :
       {footer->Progress, footer->Challenges, footer->Leaderbord, footer->Settings, footer->Home}) {
    tab->Click();
    app.Frames(3);
    // None of the four other tabs' screens is built here: the notice lies over home, and Home is on.
    EXPECT_TRUE(footer->Home->IsOn());
    if (auto* dialog = app.Top<MessageScreenController>()) dialog->Answer(MessageScreenResult::OK);
    app.Frames(2);
  }
  EXPECT_EQ(app.TopId(), GameScreen::MainMenuScreen);
  EXPECT_FALSE(phone.phone->analytics.empty());
}

// The player opens over the home menu and does not replace it, which the last check proves by
// comparing the screen's pointer from before and after.
TEST(Menus, TheHomeInstructionVideoPlaysTheAppsOwnVideoAndClosesBackToTheMenu) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  auto* home = app.Top<MainMenuScreenController>();
  app.Tap(*home, "PlayInstructionVideo");
  app.Frames(2);
  auto* player = home->vimeo.Get();
  ASSERT_TRUE(player);
  EXPECT_EQ(app.Find<VimeoPlayeController>(), player);
  EXPECT_FALSE(player->IsInstruction()) << "the menu's own video closes back to the menu";
  EXPECT_EQ(phone.video->open, VideoClipAddress(AppSettings::Get().instructionVideoId));
  // 125 seconds are 2 minutes and 5 seconds, shown with two digits each.
  phone.video->Load(125);
  app.Frames(2);
  EXPECT_EQ(player->TotalTime->Value(), "02:05");
  player->CloseButton->Click();
  app.Frames(2);
  // The handle in the home screen must turn empty with the player, so that the menu holds on to
  // nothing that has been closed.
  EXPECT_FALSE(home->vimeo.Get());
  EXPECT_FALSE(phone.video->IsPlaying());
  EXPECT_EQ(app.Top<MainMenuScreenController>(), home) << "the home menu stayed under the player";
}

// Starts online and loses the service while home is open, so the tiles and tabs have to change on
// a screen that is already showing.
TEST(Menus, OfflineHomeDimsTilesAndDisablesTheOnlineTabs) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  phone.phone->reachable = false;
  phone.http->SetOnline(false);
  // The state is probed at intervals of up to 6 seconds, so 7 seconds are sure to include one.
  app.Seconds(7);
  auto* home = app.Top<MainMenuScreenController>();
  for (const char* tile : {"gamemix", "baseline", "challenges"})
    EXPECT_FLOAT_EQ(home->Widgets().Find<Image>(tile)->Tint().a, 0.5f) << tile;
  for (const char* tile : {"games", "bootcamp", "squattrainer"})
    EXPECT_FLOAT_EQ(home->Widgets().Find<Image>(tile)->Tint().a, 1) << tile;
  FooterMenuController* footer = app.Find<FooterMenuController>();
  for (Toggle* tab : {footer->Progress, footer->Challenges, footer->Leaderbord, footer->Settings})
    EXPECT_FALSE(tab->Interactive());
  EXPECT_TRUE(footer->Home->Interactive());
  // The greyed tabs say why, over the bar, until they come back.
  const Text* note = footer->Widgets().Find<Text>("OfflineNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->Visible());
  EXPECT_NE(note->Value().find("Progress, Challenges, Leaders and Settings"), std::string::npos);
  // The two signals are separate: the network comes back before the service answers.
  phone.phone->reachable = true;
  // The phone has its network again but the service is still silent. Another whole probe interval
  // passes and the tabs must stay disabled.
  app.Seconds(7);
  EXPECT_FALSE(footer->Progress->Interactive());
  phone.http->SetOnline(true);
  // The tabs come back with the next probe, within 6 seconds.
  EXPECT_TRUE(app.RunUntil([&] { return footer->Progress->Interactive(); }, 6.1));
  for (Toggle* tab : {footer->Progress, footer->Challenges, footer->Leaderbord, footer->Settings})
    EXPECT_TRUE(tab->Interactive());
  EXPECT_FALSE(note->Visible());
}

/// A screen that other parts of the app build, standing in for them here: it keeps its argument.
class StandInScreen : public ScreenControllerBase {
 public:
  // The id is passed in so that one class can pose as any screen; GetScreenType has to return the
  // value the template is registered for.
  explicit StandInScreen(GameScreen id) : id_(id) {}
  GameScreen GetScreenType() const override { return id_; }

 private:
  GameScreen id_;
};

// The selected tab must follow the screen on show, even when the screen was opened by Navigate and
// not by a tap on the bar.
TEST(Menus, TheFooterShowsTheTabOfTheScreenOnShowHoweverItOpened) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone, false);
  const GameScreen standIns[] = {GameScreen::Progress, GameScreen::PersonalLogScreen,
                                 GameScreen::SettingsScreen, GameScreen::CountrySelectionScreen,
                                 GameScreen::UpdateScreen};
  for (GameScreen id : standIns) {
    auto row = FindScreenRow(id);
    app.engine->RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate),
                                 [id](Object& o) { o.Add<StandInScreen>(id); });
  }
  app.engine->LoadSceneNow("SplashScene");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  FooterMenuController* footer = app.Find<FooterMenuController>();
  struct Row {
    GameScreen opened;
    Toggle* tab;      // nullptr: no tab
    GameScreen back;  // where a tap on that tab leads: the screen itself when it is the tab's own
  };
  // A tab covers a family of screens. CountrySelectionScreen, for example, lights Settings, and a
  // tap on that tab leads to SettingsScreen; on SettingsScreen itself the same tap must change
  // nothing.
  const Row rows[] = {
      {GameScreen::SubMenuScreen, footer->Home, GameScreen::MainMenuScreen},
      {GameScreen::Progress, footer->Progress, GameScreen::Progress},
      {GameScreen::PersonalLogScreen, footer->Progress, GameScreen::Progress},
      {GameScreen::SettingsScreen, footer->Settings, GameScreen::SettingsScreen},
      {GameScreen::CountrySelectionScreen, footer->Settings, GameScreen::SettingsScreen},
      {GameScreen::UpdateScreen, nullptr, GameScreen::UpdateScreen},
      {GameScreen::MainMenuScreen, footer->Home, GameScreen::MainMenuScreen},
  };
  for (const Row& row : rows) {
    const std::string name(GameScreenName(row.opened));
    app.Nav().Navigate(row.opened);
    ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == row.opened; }, 2)) << name;
    app.Frames(1);
    EXPECT_EQ(footer->SelectedTab(), row.tab) << name;
    // A screen without a tab leaves no tab selected, and there is nothing to tap.
    if (!row.tab) continue;
    const size_t depth = app.Nav().Stack().size();
    row.tab->Click();
    app.Frames(3);
    EXPECT_EQ(app.TopId(), row.back) << name;
    // The two comparisons must agree: the stack keeps its depth exactly when the tab belongs to
    // the screen already open. For PersonalLogScreen the depth has to change, for Progress it must
    // not.
    EXPECT_EQ(app.Nav().Stack().size() == depth, row.back == row.opened) << name << ": navigated";
    EXPECT_EQ(footer->SelectedTab(), row.tab) << name;
  }
  // With a notice over the home screen, Home clears it away.
  MessageController::ShowMessage("Hello", MessageScreenType::OK, "NOTE");
  ASSERT_TRUE(app.RunUntil([&] { return app.Top<MessageScreenController>() != nullptr; }, 2));
  app.Frames(1);  // the bar sees the notice at its next frame
  footer->Home->Click();
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 2));
  EXPECT_TRUE(footer->Home->IsOn());
}

// The argument given to the menu scene chooses its opening screen, and some rows pass an argument
// of their own on to that screen.
TEST(Menus, EachSceneArgumentRowOpensItsScreen) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone, false);
  for (GameScreen id : {GameScreen::GroupChallengesListScreen, GameScreen::GameMixScreen,
                        GameScreen::SinglePhonePlayerListScreen, GameScreen::GameSelectionScreenPremium}) {
    auto row = FindScreenRow(id);
    app.engine->RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate),
                                 [id](Object& o) { o.Add<StandInScreen>(id); });
  }
  app.engine->LoadSceneNow("SplashScene");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  struct Row {
    const char* argument;
    GameScreen expected;
    const char* screenArgument;  // nullptr: none
  };
  // "squat" and "multiplayer" open the same screen and differ only in what is passed to it, which
  // is why the argument is checked along with the screen.
  const Row rows[] = {
      {"", GameScreen::MainMenuScreen, nullptr},
      {"GroupChallenge", GameScreen::GroupChallengesListScreen, nullptr},
      {"challengeScreen", GameScreen::GroupChallengesListScreen, nullptr},
      {"GameMix", GameScreen::GameMixScreen, nullptr},
      {"singlePhone", GameScreen::SinglePhonePlayerListScreen, nullptr},
      {"submenu", GameScreen::SubMenuScreen, nullptr},
      {"squat", GameScreen::GameSelectionScreenPremium, "squat"},
      {"multiplayer", GameScreen::GameSelectionScreenPremium, "multiplayer"},
      {"home", GameScreen::MainMenuScreen, nullptr},
      {"racquet ball", GameScreen::GameSelectionScreenPremium, nullptr},  // a title, in other letter case
      {"Home", GameScreen::MainMenuScreen, nullptr},                      // not the row "home"
  };
  for (const Row& row : rows) {
    app.Nav().Navigate(GameScene::MenuScene, std::string(row.argument));
    // A stack of one shows that the scene opened the screen as its first, not on top of home.
    ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == row.expected && app.Nav().Stack().size() == 1; }, 2))
        << row.argument;
    // ArgumentAs gives nullptr when the screen holds no string. Both sides turn that into an empty
    // string, so no argument and an empty one count as equal here.
    const std::string* argument = ArgumentAs<std::string>(app.Nav().TopScreen()->Arguments());
    EXPECT_EQ(argument ? *argument : "", row.screenArgument ? row.screenArgument : "") << row.argument;
    EXPECT_TRUE(app.Find<FooterMenuController>()->GetObject().ActiveSelf()) << row.argument;
  }
}

// The code from the link has to survive the intro and the sign-in form, and is given up when the
// profile arrives. The stored preferences have no IsLogged, so the start leads to the intro.
TEST(Links, SignedOutWithALinkHoldsTheCodeThroughSignInAndHandsItOnOnce) {
  Phone phone;
  AnswerService(phone);
  phone.files->Write("preferences.json", R"({"UIAssetDownloaded":3,"GameAssetDownloaded":2})");
  phone.phone->launchLink = "http://127.0.0.1:8080/join_challenge?AB12CD&v2";
  App app(phone);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::IntroScreen; }, 3));
  app.Frames(5);
  // Handling the link must not put a second intro on the stack; the comparison adds 1 for each
  // entry that is one.
  int intros = 0;
  for (const ScreenInfo& e : app.Nav().Stack()) intros += e.Screen == GameScreen::IntroScreen;
  EXPECT_EQ(intros, 1);
  EXPECT_EQ(ApplicationController::GetSharedInstance().GroupChallengeCode, "AB12CD");
  app.Tap(*app.Nav().TopScreen(), "LoginButton");
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::SignInScreen; }, 2));
  auto* signIn = app.Top<SignInScreenController>();
  signIn->emailInputField->Type("ana@example.com");
  signIn->passwordInputField->Type("password1");
  app.Tap(*signIn, "LoginButton");
  app.Seconds(1);
  // OnProfile empties the code before it navigates, so the check does not depend on the list
  // screen having opened.
  EXPECT_EQ(ApplicationController::GetSharedInstance().GroupChallengeCode, "");  // handed on, once
  // Going home afterwards must work and must not lead into the challenge again.
  app.Nav().Navigate(GameScene::MenuScene, std::string("home"));
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 2));
}

TEST(Links, LinkRules) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone, false);
  app.engine->LoadSceneNow("SplashScene");
  ApplicationController& controller = ApplicationController::GetSharedInstance();
  struct Case {
    const char* link;
    const char* code;
  };
  // The rows show the rule: the code is what follows the question mark, up to an ampersand if
  // there is one. Without a question mark it is what follows the equals sign. The last link has
  // neither and leaves the code of the row before it, "Q7", so the order of the rows matters.
  for (Case c : {Case{"https://x/join_challenge?CODE9&v2", "CODE9"},
                 {"https://x/join_challenge?CODE9", "CODE9"},
                 {"app://open?code=Z1", "code=Z1"},
                 {"intent:data=Q7", "Q7"},
                 {"no separators", "Q7"}}) {
    controller.ChallengeCode(c.link);
    EXPECT_EQ(controller.GroupChallengeCode, c.code) << c.link;
  }
}

// Progress adds up within one calendar day, and a new day starts from nothing while the best
// earlier day is kept.
TEST(Progress, WholeDatesAndFractionalTimesCount) {
  Phone phone;
  SignedIn(phone);
  App app(phone, false);
  app.engine->LoadSceneNow("SplashScene");
  ApplicationController& controller = ApplicationController::GetSharedInstance();
  phone.clock->SetNow(1741132800);  // 2025-03-05
  // 30.9 and 10 must give 40, so the fraction is dropped and not rounded up to 41. The score "x"
  // is not a number and adds nothing to the 12, yet the workout still counts, which makes two.
  controller.UpdateProgressData("30.9", "12");
  controller.UpdateProgressData("10", "x");
  ProgressData day;
  // The callback writes to a local variable that is read in the next lines, so the test relies on
  // it being called before LoadProgressData returns.
  SaveSystem::LoadProgressData([&](const ProgressData& p) { day = p; });
  EXPECT_EQ(day.TodayTime, 40);
  EXPECT_EQ(day.WorkOutCount, 2);
  EXPECT_EQ(day.TodayScore, 12);
  phone.clock->SetNow(1741132800 + 28.0 * 86400);  // 2025-04-02
  phone.clock->SetNow(1738713600);                 // 2025-02-05: same day of the month, not the same day
  controller.UpdateProgressData("5", "1");
  SaveSystem::LoadProgressData([&](const ProgressData& p) { day = p; });
  // A count of 1 means a new day was begun. Had only the day of the month been compared, the 5th
  // would have matched the 5th and the count would be 3.
  EXPECT_EQ(day.WorkOutCount, 1);
  EXPECT_EQ(day.PreviousBestTime, 40);
  // A shorter day after it keeps the best day, rather than dropping it to 0.
  phone.clock->SetNow(1738713600 + 86400.0);  // 2025-02-06
  // Neither this 3 nor the 5 of the day before beats the 40, so the best time has to stay.
  controller.UpdateProgressData("3", "1");
  SaveSystem::LoadProgressData([&](const ProgressData& p) { day = p; });
  EXPECT_EQ(day.PreviousBestTime, 40);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Builds each shell screen directly under the UI root, with no journey leading to it, and checks
// that every name its panels list can be found again.
TEST(Screens, EveryNamedWidgetExists) {
  Phone phone;
  App app(phone, false);
  app.engine->LoadSceneNow("MenuScene");
  Object* root = app.engine->ActiveScene().Find("UIRoot");
  // These are the nine screens that RegisterShellScreens registers; a screen added there is
  // covered only if it is added here too.
  for (GameScreen id :
       {GameScreen::MessageScreen, GameScreen::InfoScreen, GameScreen::UpdateScreen, GameScreen::IntroScreen,
        GameScreen::GameAssetDownloadScreen, GameScreen::MainMenuScreen, GameScreen::SubMenuScreen,
        GameScreen::SubMenuSquatScreen, GameScreen::SignInScreen}) {
    auto row = FindScreenRow(id);
    Object* o = app.engine->Instantiate(row->bundle, row->screenTemplate, root);
    ASSERT_TRUE(o);
    for (UiPanel* panel : o->GetAll<UiPanel>())
      for (const std::string& name : panel->Widgets().Names())
        EXPECT_TRUE(panel->Widgets().Find(name)) << GameScreenName(id) << " " << name;
  }
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Switching music off mutes it without keeping it from playing, while entering the menu scene
// really stops it. The two effects are checked separately through IsPlaying and Mute.
TEST(Audio, MusicOffMutesGameMusicAndTheMenuSceneStopsIt) {
  Phone phone;
  AnswerService(phone);
  SignedIn(phone);
  App app(phone, false);
  auto port = std::make_shared<RecordingAudioPort>();
  // The recording port takes the place of the audio output before the first scene loads, so that
  // nothing is played for real.
  app.engine->SetService<AudioPort>(port);
  app.engine->LoadSceneNow("SplashScene");
  app.State().Settings.EnableMusic = false;
  AudioController& audio = AudioController::GetSharedInstance();
  auto clip = std::make_shared<AudioClip>(AudioClip{"snakegame/snakebgm:SnakeBGM", nullptr, 30});
  audio.PlayBackgroundAudio(GameSoundEfect::FunRunnerBGM, clip);
  EXPECT_TRUE(audio.Music().IsPlaying());
  EXPECT_FLOAT_EQ(audio.Music().Volume(), 0.4f);
  app.Nav().Navigate(GameScene::MenuScene);
  ASSERT_TRUE(app.RunUntil([&] { return app.TopId() == GameScreen::MainMenuScreen; }, 3));
  EXPECT_FALSE(audio.Music().IsPlaying());  // the menu scene stops it
  EXPECT_TRUE(audio.Music().Mute());
  // Playing starts again after the stop, but the mute has to last, as the setting is still off.
  audio.PlayBackgroundAudio(GameSoundEfect::SnakeBGM, clip);  // the next game's music plays, muted
  EXPECT_TRUE(audio.Music().IsPlaying());
  EXPECT_TRUE(audio.Music().Mute());
  // Sound effects follow their own setting; the music switch must not change them.
  EXPECT_TRUE(audio.Sound().Mute() == !app.State().Settings.EnableSound);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

std::string PngOfWidth(int width) {
  // The length 16 is given because the text contains zero bytes, at which a plain C string would
  // end. It covers the 8 bytes of the PNG signature, the 4 of the chunk length and the 4 of IHDR.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width and height follow, highest byte first as PNG wants it: 96 becomes 00 00 00 60. The
  // picture is square and only its header is meaningful, which is enough to read the width.
  for (int v : {width, width})
    for (int shift : {24, 16, 8, 0}) png += static_cast<char>((v >> shift) & 0xff);
  return png + std::string(13, '\0');
}

// Covers the user's own photo in the cache first, then photos of other ids fetched from the store.
TEST(Photos, CachedPhotosAreHandedBackWhenWideEnoughAndIdsStayInTheirFolder) {
  Phone phone;
  SignedIn(phone);
  phone.http->Answer("GET", "http://service.test/photos/*", 200, PngOfWidth(96));
  AppSettings::Get().photoStore = "http://service.test/photos/";
  App app(phone, false);
  app.engine->LoadSceneNow("SplashScene");
  ApplicationController& controller = ApplicationController::GetSharedInstance();
  std::vector<std::string> got;
  // The file name comes from the id 77 that SignedIn stores. No frame runs before the check, so a
  // cached photo has to be handed back during the call itself.
  phone.files->Write("profile/77.png", PngOfWidth(40));
  controller.GetProfilePhoto([&](const std::string& source) { got.push_back(source); });
  EXPECT_TRUE(got.empty());  // 50 pixels wide or narrower is not handed back
  phone.files->Write("profile/77.png", PngOfWidth(128));
  controller.GetProfilePhoto([&](const std::string& source) { got.push_back(source); });
  EXPECT_EQ(got, std::vector<std::string>{"file:profile/77.png"});

  // Two requests in flight each get their own photo; an id that names a path is never a file name.
  std::vector<std::string> board;
  // Each callback puts its own id in front of the result, so a photo handed to the wrong caller
  // would show in the list.
  controller.GetProfilePhotoLeaderboard("31", [&](const std::string& s) { board.push_back("31 " + s); });
  controller.GetProfilePhotoLeaderboard("32", [&](const std::string& s) { board.push_back("32 " + s); });
  controller.GetProfilePhotoLeaderboard("../x", [&](const std::string& s) { board.push_back("bad " + s); });
  // Two frames let the downloads finish. The pictures are 96 wide and so pass the limit of 50, and
  // the id with a path in it must add no entry at all.
  app.Frames(2);
  EXPECT_EQ(board, (std::vector<std::string>{"31 file:profile/31.png", "32 file:profile/32.png"}));
  EXPECT_FALSE(phone.files->Exists("x.png"));
  EXPECT_FALSE(ApplicationController::PhotoPath("a/b"));
  // Clears the recorded requests so that the next one is the only one on the list.
  phone.http->TakeRequests();
  // A blank and an ampersand are allowed in an id but have to be escaped in the address, as %20
  // and %26.
  controller.GetProfilePhotoLeaderboard("a b&c", [](const std::string&) {});
  ASSERT_EQ(phone.http->Requests().size(), 1u);
  EXPECT_EQ(phone.http->Requests()[0].url, "http://service.test/photos/a%20b%26c.png");
}

}  // namespace
}  // namespace corvane::testing
