/*
 * Exercises the core helpers: catalogue tables, number and text conversions, preferences, save
 * files, twist gauges and tilt input. The catalogue tests call static functions alone, while the
 * others run on `CoreFixture`, so state, files and clock start afresh in each. `Twist` adds a
 * gauge that is already showing and collects the scores it reports. Gauge and input tests make
 * time pass by running engine frames, so the order of readings and frames is part of what they
 * check.
 */
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "core/save_system.h"
#include "core/tests/core_fixture.h"
#include "core/tilt.h"
#include "core/twist_indicator.h"

namespace corvane::testing {
namespace {

TEST(Catalogue, TablesHoldEveryGame) {
  // The sizes are pinned, so adding or removing a game has to be matched here.
  EXPECT_EQ(CorvaneHelper::Games().size(), 44u);
  EXPECT_EQ(CorvaneHelper::MenuOrder().size(), 41u);
  EXPECT_EQ(CorvaneHelper::MenuOrder().front().first, PremiumGameType::CorvaneAsteroid);
  EXPECT_EQ(CorvaneHelper::PlankGames.size(), 41u);
  EXPECT_EQ(CorvaneHelper::PremiumGameTypeWithName(PremiumGameType::SpaceMiner), "RUDER UDIRAV");
  EXPECT_EQ(CorvaneHelper::PremiumGameTypeWithName(PremiumGameType::GameMix), "");
  // This game is neither landscape nor portrait: the two queries are not opposites, and code must
  // not derive one from the other.
  EXPECT_FALSE(CorvaneHelper::IsLandscape(PremiumGameType::SquatToughRunner));
  EXPECT_FALSE(CorvaneHelper::IsPortrait(PremiumGameType::SquatToughRunner));
  // Two games share one video, and a game without a video gives none rather than an empty name.
  EXPECT_EQ(CorvaneHelper::GameInstructionVideo(PremiumGameType::BrickBreak),
            CorvaneHelper::GameInstructionVideo(PremiumGameType::VovedUvazo));
  EXPECT_FALSE(CorvaneHelper::GameInstructionVideo(PremiumGameType::CorvaneAsteroid));
  EXPECT_EQ(CorvaneHelper::PremiumGameTypeWithScene(PremiumGameType::SnakeGame), GameScene::SnakeGameScene);
  EXPECT_EQ(ScreenBundleTable().size(), 95u);  // with the three sign-up questions and the feedback mail
  EXPECT_EQ(GameAssetsTable().size(), 29u);
  EXPECT_FALSE(MusicBundle(CorvaneMusic::BaseLine));
  EXPECT_EQ(BundleCacheVersion("snakegame/snakeenvironment"), 1u);  // one key for download and load
  EXPECT_EQ(BundleCacheVersion("ui/menuimages"), 0u);
}

TEST(Catalogue, NumbersAnglesAndTexts) {
  // The signed shorter turn from the first angle to the second: -170 - 170 is -340, and a full
  // turn added gives 20. A half turn keeps its plus sign.
  EXPECT_FLOAT_EQ(CorvaneHelper::UpdateAngleValue(170, -170), 20);
  EXPECT_FLOAT_EQ(CorvaneHelper::UpdateAngleValue(-170, 170), -20);
  EXPECT_FLOAT_EQ(CorvaneHelper::UpdateAngleValue(0, 180), 180);
  // Maps 0..8 onto 1..0.27 in a straight line without clamping: 1 - 12 / 8 × 0.73 = -0.095. The
  // inverse below has to bring 3 back.
  EXPECT_NEAR(CorvaneHelper::NormalizedValue(12, 0, 8, 1, 0.27f), -0.095f, 1e-5);
  EXPECT_NEAR(
      CorvaneHelper::DeNormalizedValue(CorvaneHelper::NormalizedValue(3, 0, 8, 1, 0.27f), 0, 8, 1, 0.27f), 3,
      1e-5);
  struct Score {
    int value;
    const char* text;
  };
  // Scores change to thousands from 900 on, not from 1000. Digits are cut, not rounded: 1234 gives
  // 1.2k, and 999999 gives 0.9M where rounding would give 1.0M. A zero decimal is dropped, as in
  // 12k.
  for (Score s : {Score{850, "850"},
                  {899, "899"},
                  {900, "0.9k"},
                  {1234, "1.2k"},
                  {12000, "12k"},
                  {999999, "0.9M"},
                  {1500000, "1.5M"}})
    EXPECT_EQ(CorvaneHelper::ScoreShow(s.value), s.text) << s.value;
  // Badges switch one past the thousand, unlike scores.
  EXPECT_EQ(CorvaneHelper::CheckBadgeStatus(1000), "1000");
  EXPECT_EQ(CorvaneHelper::CheckBadgeStatus(1001), "1k");
  // Empty parts at the end are dropped, yet an empty text still gives one empty part, so callers
  // cannot take a non-empty list as proof of an id.
  EXPECT_EQ(CorvaneHelper::SplitGameIDs("5||"), std::vector<std::string>{"5"});
  EXPECT_EQ(CorvaneHelper::SplitGameIDs(""), std::vector<std::string>{""});
  EXPECT_EQ(CorvaneHelper::SplitGameIDs("3|7|12|"), (std::vector<std::string>{"3", "7", "12"}));
  for (const char* good : {"A.B@Example.com", "x+y@a-b.co.uk"})
    EXPECT_TRUE(CorvaneHelper::IsValidEmail(good)) << good;
  // In turn: a domain without a dot, a label starting with a hyphen, nothing before the at sign, a
  // space, and two dots in a row.
  for (const char* bad : {"a@b", "a@-b.com", "@b.com", "a b@c.com", "a..b@c.com"})
    EXPECT_FALSE(CorvaneHelper::IsValidEmail(bad)) << bad;
  EXPECT_EQ(Corvane2ReWriteMessages::GAME_HIDE_SEEK, Corvane2ReWriteMessages::GAME_DESTORY_BIG);
  EXPECT_EQ(Corvane2ReWriteMessages::BadWordWarning.front(), ' ');
}

TEST(Catalogue, PhotoSquareNeverExceedsTheImage) {
  // Text that cannot be decoded yields the built-in photo instead of a failure.
  auto defaultPhoto = CorvaneHelper::DecodePhoto("not base64 !");
  EXPECT_TRUE(defaultPhoto.fromDefault);
  EXPECT_EQ(defaultPhoto.side, 128);
  // A 40 × 40 PNG header: narrower than 50, so the square is limited to 40.
  std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x28", 24);
  // The header is built with an explicit length, since it holds zero bytes that would otherwise
  // end the string early.
  auto small = CorvaneHelper::DecodePhoto(Base64Encode(png));
  EXPECT_FALSE(small.fromDefault);
  EXPECT_EQ(small.side, 40);
}

struct CoreServices : CoreFixture {};

TEST_F(CoreServices, AgeComparesMonthAndDayAndDatesConvertToLocalTime) {
  clock->SetNow(1740787200);  // 2025-03-01 00:00 UTC, a common year
  // A birthday counts from the day itself. The birth year is a leap year on purpose: 1 March is
  // day 61 there but day 60 in 2025, so comparing days of the year would give 0 here.
  EXPECT_EQ(CorvaneHelper::CalculateAge(engine, 2024, 3, 1), 1);
  EXPECT_EQ(CorvaneHelper::CalculateAge(engine, 2024, 3, 2), 0);
  clock->SetZone("America/New_York", -5 * 3600);
  // 02:00 UTC less 5 hours is 21:00 on the day before.
  EXPECT_EQ(CorvaneHelper::UTCtoLocal(engine, "2025-03-01 02:00:00"), "2025-02-28");
  // Takes no engine and applies no zone: the date stays as written.
  EXPECT_EQ(CorvaneHelper::UTCtoLocalDateSystemFormate("2025-03-01 02:00:00"), "2025-03-01");
  // 12:00 less 5 hours is still the same day; the result reads month, day, year.
  EXPECT_EQ(CorvaneHelper::UTCtoLocalTime(engine, "2025:03:01 12:00:00"), "03-01-2025");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().CurrentDate(), "February 28, 2025");
}

TEST_F(CoreServices, PreferencesDefaultsRisingLevelsAndSignOut) {
  auto& store = PersistenceManager::GetSharedInstance();
  auto& state = GameState::GetSharedInstance();
  EXPECT_FLOAT_EQ(state.Velocity, GameState::kDefaultVelocity);
  EXPECT_EQ(store.GetNumberOfTimestoOpen(), 5);
  // After the default has been read, it is also found in the store under this key. The game-mix
  // default below, by contrast, leaves no key behind.
  EXPECT_EQ(store.Store().GetInt("NumberToTap"), 5);
  EXPECT_EQ(store.GetGameMixInfo().GameType, GameType::Endurance);
  EXPECT_FALSE(store.Store().HasKey("GameMixInfoID"));
  store.SetBaseLineGameLevel(7);
  // Levels only rise: setting 1 after 7 changes nothing, and it takes a reset to return to 1.
  store.SetBaseLineGameLevel(1);
  EXPECT_EQ(store.GetBaseLineGameLevel(), 7);
  store.ResetGameLevels();
  EXPECT_EQ(store.GetBaseLineGameLevel(), 1);
  GlobalLeaderBoardSettingsInfo filter{"US", "18-25", "f", "1", "2"};
  store.SaveGlobalLeaderBoardSettingsInfo(filter);
  EXPECT_EQ(store.GetGlobalLeaderBoardSettingInfo(), filter);
  // Read twice on purpose: reading must not use up or alter the stored filter.
  EXPECT_EQ(store.GetGlobalLeaderBoardSettingInfo(), filter);
  state.CurrentGameType = GameType::Accumulated;
  // Asking for a list that was never saved gives an empty one and creates no key for it.
  EXPECT_TRUE(store.GetSinglePhoneModePlayerList().empty());
  EXPECT_FALSE(store.Store().HasKey("SinglePhoneModePlayerEnduranceList"));

  SignUpInfo user;
  user.Password = "secret-pw";
  user.UniqueID = "42";
  store.SaveAccessToken("tok-123");
  store.SaveCurrentSignUpInfo(user);
  store.SaveUIAssetDownloadedVersion(3);
  engine.Frame();
  // Looks at the raw text of the file, so it does not matter under which key a secret might have
  // been put.
  std::string prefs = files->Read("preferences.json").value_or("");
  EXPECT_EQ(prefs.find("tok-123"), std::string::npos);  // the token lives in the secret store only
  EXPECT_EQ(prefs.find("secret-pw"), std::string::npos);
  EXPECT_EQ(secrets->Get("AccessToken"), "tok-123");

  state.CurrenPremiumGameType = PremiumGameType::SnakeGame;
  state.IsInternetConnected = false;
  // Signing out clears the token in memory and in the secret store and resets the download
  // version, but the chosen game stays. The connection flag returns to its default, true, although
  // it was false just before.
  state.SignOut();
  EXPECT_EQ(state.AccessToken, "");
  EXPECT_FALSE(secrets->Get("AccessToken"));
  EXPECT_EQ(store.GetUIAssetDownloadedVersion(), 0);
  EXPECT_TRUE(state.IsInternetConnected);
  EXPECT_EQ(state.CurrenPremiumGameType, PremiumGameType::SnakeGame);
  EXPECT_FLOAT_EQ(store.GetVelocity(), GameState::kDefaultVelocity);
}

TEST_F(CoreServices, DamagedPreferencesAndSaveFilesAreSetAsideAndReadAsMissing) {
  auto& state = GameState::GetSharedInstance();
  state.SignUpInfo.UniqueID = "u1";
  files->Write("u1_Progress.krv", "garbage");
  files->Write("HangmanData.sav", "\xff\xfe");
  // An array that claims more elements than memory holds.
  files->Write("CorvaneData4.krv", std::string("\x9b\xff\xff\xff\xff\xff\xff\xff\xf0", 9));
  int calls = 0;
  // The handler has to run even though the file is garbage, and it then sees a fresh record with
  // no workouts.
  SaveSystem::LoadProgressData([&](const ProgressData& p) {
    ++calls;
    EXPECT_EQ(p.WorkOutCount, 0);
  });
  EXPECT_EQ(calls, 1);  // the run is still counted
  EXPECT_TRUE(files->Exists("u1_Progress.krv.bad"));
  SaveSystem::LoadHangmanData([&](int level, const std::string& words) {
    ++calls;
    EXPECT_EQ(level, 1);
    EXPECT_EQ(words, "");
  });
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(SaveSystem::LoadDataFavGame().empty());
  // No file was written for the queue, so this covers the missing case beside the damaged ones.
  EXPECT_EQ(SaveSystem::LoadDataOfflineData(), "");

  ASSERT_TRUE(SaveSystem::SaveDataOffilineData("[queue]"));
  // A full disk makes the second save fail; the first queue must survive it and still be readable
  // once there is room.
  files->SetFull(true);
  EXPECT_FALSE(SaveSystem::SaveDataOffilineData("[lost]"));
  files->SetFull(false);
  EXPECT_EQ(SaveSystem::LoadDataOfflineData(), "[queue]");

  for (const char* id : {"../x", "a/b", "a\\b"}) {
    // Changing the id on the running state is enough, since `SaveSystem` builds its file names
    // anew on each call.
    state.SignUpInfo.UniqueID = id;
    EXPECT_FALSE(SaveSystem::SetFileName()) << id;
    EXPECT_FALSE(SaveSystem::SaveProgressData({}));
  }
  state.SignUpInfo.UniqueID = "";
  // With no user the plank test falls back to a shared file, while boot camp data is refused.
  EXPECT_EQ(SaveSystem::SetPlankTestFileName(), "FBplankTestNew.krv");
  EXPECT_FALSE(SaveSystem::SaveBootcampData({}));

  // A date whose text is no UTF-8 is well-formed CBOR, but the record could not be saved again.
  const Json test = {{"$type", "PlankTestNewSaveDataContainer"},
                     {"value", {{"DateList", {std::string("2026-03-02T00:00:\xb0") + "0"}}}}};
  // The envelope is encoded by hand, because `SavePlankTestNewData` would throw while dumping such
  // a text. CBOR encoding does not check for UTF-8.
  const std::vector<std::uint8_t> cbor = Json::to_cbor(test);
  files->Write("FBplankTestNew.krv", std::string(cbor.begin(), cbor.end()));
  EXPECT_FALSE(SaveSystem::ReadPlankTestNewData());
  EXPECT_TRUE(files->Exists("FBplankTestNew.krv.bad"));
  // With the bad file out of the way, loading gives a default record that can be saved. The null
  // trigger is skipped.
  EXPECT_TRUE(SaveSystem::SavePlankTestNewData(SaveSystem::LoadPlankTestNewData(), nullptr));

  files->Write("preferences.json", "{broken");
  // A second store on the same files acts like a new start of the app. The fallback -1 differs
  // from the usual 0, so it shows that the key is really absent.
  PreferencesStore reopened(files.get());
  EXPECT_EQ(reopened.GetInt("IsLogged", -1), -1);
  EXPECT_TRUE(files->Exists("preferences.json.bad"));
}

struct Twist : CoreFixture {
  TwistIndicatorController* gauge = nullptr;
  // Owns the images that the gauge points to, so it has to live as long as the gauge is used.
  WidgetSet widgets;
  std::vector<int> results;
  Twist() {
    gauge = &engine.ActiveScene().Create("Gauge").Add<TwistIndicatorController>();
    gauge->LeftIndicator = &widgets.Add<Image>("Left");
    gauge->RightIndicator = &widgets.Add<Image>("Right");
    // One frame passes between wiring the images and the first prompt.
    engine.Frame();
    gauge->ShowIndicator([this](int score) { results.push_back(score); });
  }
  /// A twist ramped over frames, as a body turns the board.
  void Ramp(float from, float to, int frames) {
    // Feeds one reading a frame and ends exactly on `to`; `from` itself is not fed. A ramp from 0
    // to -9 in 20 frames starts at -0.45.
    for (int i = 1; i <= frames; ++i) {
      float v = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      // The sign picks the side; zero goes to the right.
      if (v < 0)
        gauge->LeftIndicatorProgress(v);
      else
        gauge->RightIndicatorProgress(v);
      engine.Frame();
    }
  }
};

// The figures fit a line from fill 1 at 0° to 0.27 at 8°, continued with its sign dropped: 9°
// gives 1 - 9 × 0.09125 = 0.17875, 13.8° about 0.26 and 14° about 0.28. At 8° the fill sits on the
// limit itself, hence the small margin.
TEST_F(Twist, CompletionWindowIsEightToAboutFourteenDegrees) {
  for (float degrees : {8.0f, 9.0f, 13.8f})
    EXPECT_LE(gauge->FillFor(-degrees, true), 0.27f + 1e-6f) << degrees;
  for (float degrees : {7.9f, 14.0f}) EXPECT_GT(gauge->FillFor(-degrees, true), 0.27f) << degrees;
  EXPECT_NEAR(gauge->FillFor(-9, true), 0.17875f, 1e-5);
}

TEST_F(Twist, RampedLeftThenRightGivesTwentyAtOnce) {
  Ramp(0, -9, 20);
  Ramp(-9, 9, 30);
  // Holds the right side at 9° for two more frames. The whole run takes 52 frames, less than a
  // second, so the score comes from completing both sides and not from the close.
  Ramp(9, 9, 2);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.front(), 20);
  EXPECT_LT(engine.Time(), TwistIndicatorController::kCloseSeconds);
}

TEST_F(Twist, OneSideGivesTenAfterFourSecondsAndAJumpNeverCompletes) {
  Ramp(0, -9, 20);
  Ramp(-9, -9, 2);
  // The readings go from 2° straight to 20°, so none falls in the window and the right side stays
  // open. Once the close comes, the left side alone earns 10.
  gauge->RightIndicatorProgress(2);
  gauge->RightIndicatorProgress(20);  // a jump past the window
  gauge->RightIndicatorProgress(20);
  EXPECT_FALSE(gauge->RightComplete());
  engine.RunSeconds(4.2);
  EXPECT_EQ(results, std::vector<int>{10});
}

TEST_F(Twist, ANewShowStopsTheEarlierCloseTask) {
  engine.RunSeconds(3);
  // Adding 100 tells the second prompt's score from the first one's. After 1.5 seconds more, 4.5
  // have passed since the first prompt; after another 3, the second closes with no side complete,
  // giving 100 + 0.
  gauge->ShowIndicator([this](int score) { results.push_back(100 + score); });
  engine.RunSeconds(1.5);
  EXPECT_TRUE(results.empty());  // the first prompt's close would have come here
  engine.RunSeconds(3);
  EXPECT_EQ(results, std::vector<int>{100});
}

TEST_F(CoreServices, CoinGaugeCountsLongerEachTimeAndItsCoinsReturn) {
  auto& gauge = engine.ActiveScene().Create("Coins").Add<AdvancedTwistIndicatorController>();
  WidgetSet w;
  gauge.LeftIndicator = &w.Add<Image>("L");
  gauge.RightIndicator = &w.Add<Image>("R");
  gauge.LeftCoins = {{0.5f, &w.Add<Image>("c1")}};
  int expired = 0, coins = 0;
  gauge.Init([&] { ++expired; }, [&] { ++coins; });
  std::vector<int> lengths;
  for (int prompt = 0; prompt < 5; ++prompt) {
    gauge.ShowIndicator();
    lengths.push_back(gauge.MaxCountDown());
    int frames = 0;
    // Ends only when the gauge hides itself, so the frames measure the real length of the
    // count-down. The tolerance of 0.05 seconds is three frames.
    while (gauge.Active()) {
      engine.Frame();
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0, lengths.back(), 0.05);
  }
  // Two seconds more for each prompt, up to 10.
  EXPECT_EQ(lengths, (std::vector<int>{4, 6, 8, 10, 10}));
  EXPECT_EQ(expired, 5);
  gauge.HideIndicator();  // already hidden: no longer count-down
  EXPECT_EQ(gauge.MaxCountDown(), 10);

  gauge.ShowIndicator();
  gauge.LeftIndicatorProgress(-6.8f);  // fill about 0.50: inside 0.42..0.58
  EXPECT_EQ(coins, 1);
  // A collected coin goes inactive. After 0.85 seconds it is back, and the same reading earns it
  // again.
  EXPECT_FALSE(gauge.LeftCoins[0].IsActive);
  engine.RunSeconds(0.85);
  EXPECT_TRUE(gauge.LeftCoins[0].IsActive);
  gauge.LeftIndicatorProgress(-6.8f);
  EXPECT_EQ(coins, 2);
}

TEST_F(CoreServices, TiltPointerReachesEveryClampedEdgeOnATenthOfAG) {
  TiltPointer pointer;
  pointer.min = {-8, -4};
  pointer.max = {8, 4};
  EXPECT_NEAR(pointer.speed / pointer.gyroMax, 92.5f, 0.1f);
  struct Edge {
    Vec3 tilt;
    Vec2 expected;
  };
  // A tilt of 0.1 would settle near 0.1 × 92.5 = 9.25, past both 8 and 4, so the pointer ends on
  // the edge whichever axis is tilted.
  for (Edge e : {Edge{{0.1f, 0, -1}, {8, 0}},
                 {{-0.1f, 0, -1}, {-8, 0}},
                 {{0, 0.1f, -1}, {0, 4}},
                 {{0, -0.1f, -1}, {0, -4}}}) {
    // Back to the centre for each edge, since a step starts from the position the last one left.
    pointer.position = {0, 0};
    for (int step = 0; step < 400; ++step) pointer.Step(e.tilt, 0.02f);
    EXPECT_NEAR(pointer.position.x, e.expected.x, 1e-3);
    EXPECT_NEAR(pointer.position.y, e.expected.y, 1e-3);
  }
  pointer.position = {0, 0};
  pointer.min = {-1000, -1000};
  pointer.max = {1000, 1000};
  // (3, 4, 0) has length 5 and is shortened to (0.6, 0.8, 0). The bounds are now wide enough to
  // play no part, so the pointer settles at the full 92.5 from the centre.
  for (int step = 0; step < 2000; ++step) pointer.Step({3, 4, 0}, 0.02f);  // longer than 1 g: shortened
  EXPECT_NEAR(glm::length(pointer.position), 92.514f, 0.1f);
}

TEST_F(CoreServices, GyroInputHasADeadZoneOnXOnlyAndTiltControllerClamps) {
  auto& gyro = engine.ActiveScene().Create("Gyro").Add<GyroInputController>();
  // Starts at a value that no expected result has, so a callback that never ran would be noticed.
  Vec2 out{9, 9};
  gyro.MaxX = gyro.MaxY = 10;
  engine.Input().acceleration = {0.07f * 10 / 70, 0.07f * 10 / 70, -1};
  engine.Frame();
  // Setting the filter to the current input settles it at once, so the result does not depend on
  // smoothing over many frames.
  gyro.lowPassValue = engine.Input().acceleration;
  gyro.Init([&](Vec2 v) { out = v; });
  engine.Frame();
  EXPECT_FLOAT_EQ(out.x, 0);
  EXPECT_NEAR(out.y, -0.07f, 1e-3);  // base minus value: inverted, and never dead-zoned
  // Outside the dead zone x is inverted like y: a negative input gives a positive result.
  engine.Input().acceleration = {-0.54f * 10 / 70, 0, -1};
  gyro.lowPassValue = engine.Input().acceleration;
  engine.Frame();
  EXPECT_NEAR(out.x, 0.5f, 1e-3);

  auto& tilt = engine.ActiveScene().Create("Tilt").Add<TiltController>();
  // 0.5 is beyond the largest tilt of 0.2, so the result stops at 1; a level phone brings it back
  // to 0 within one frame.
  tilt.MaxTiltX = tilt.MaxTiltY = 0.2f;
  engine.Input().acceleration = {0.5f, 0, -0.866f};
  engine.Frame();
  EXPECT_FLOAT_EQ(tilt.TiltX, 1);
  engine.Input().acceleration = {0, 0, -1};
  engine.Frame();
  EXPECT_FLOAT_EQ(tilt.TiltX, 0);
  EXPECT_FLOAT_EQ(tilt.TiltY, 0);
  // The tolerance is relative to the size of the values: 1 and 1.5 pass although they are 0.5
  // apart, while 0 and 1e-9 fail. Comparing against zero this way therefore needs care.
  EXPECT_TRUE(InputController::nearlyEqual(1, 1.5f, 0.4f));
  EXPECT_FALSE(InputController::nearlyEqual(0, 1e-9f, 0.4f));
}

}  // namespace
}  // namespace corvane::testing
