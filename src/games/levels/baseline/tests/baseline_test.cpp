/*
 * Tests the baseline game at three depths: the rule tables and texts, the ring's outside clock
 * alone, and whole levels played frame by frame from the menu to a result screen. StartLevel needs
 * the menu open, as it clicks Start and runs frames until a game controller exists.
 * PlayUntilResult then feeds board moves until the win or the failure screen opens. Both answer
 * waiting requests after each frame, and the bodies sent pile up in `services->sent`, so a post's
 * index tells which result it belongs to.
 */
#include "games/levels/baseline/baseline.h"
#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "games/levels/baseline/baseline_player.h"
#include "games/levels/baseline/baseline_screens.h"
#include "minigame/exercise.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Json = nlohmann::json;

// No constant margin links size and threshold: 1.0 adds 0.05, 0.7 adds 0.1, and 0.6 drops to 0.35.
// Replacing the pairs with one simple formula would break some of them.
TEST(BaseLineRules, RingThresholdsFollowTheRingSize) {
  for (auto [ring, threshold] : std::initializer_list<std::pair<float, float>>{
           {0.6f, 0.35f}, {0.7f, 0.8f}, {0.75f, 0.76f}, {0.8f, 0.9f}, {0.9f, 0.95f}, {1.0f, 1.05f}})
    EXPECT_FLOAT_EQ(BaseLineRing::Threshold(ring), threshold) << ring;
}

// A level's length can be had from its own data and from BaslineTime; the two must agree, so a
// change to one needs the same change in the other.
TEST(BaseLineRules, EveryLevelLastsItsTargetTimeAndEveryTrailStartsAndEndsAtTheCentre) {
  std::vector<BaseLineData> levels = BaseLineLevels();
  ASSERT_EQ(levels.size(), 20u);
  for (BaseLineData& level : levels) {
    EXPECT_EQ(level.GetTotalTime(), BaslineTime(level.GameLevel)) << "level " << level.GameLevel;
    EXPECT_GE(level.RingScale, 0.7f) << "a smaller ring leaves only 0.35 units";
  }
  // Levels run from 1 to 20. The first number past them must give 0, not the last level's time.
  EXPECT_EQ(BaslineTime(21), 0);
  for (int i = 0; i < kBaseLinePatterns; ++i) {
    const auto type = static_cast<BaseLinePatternType>(i);
    const std::vector<Vec2> path = PatternClipPath(type);
    // Two points are the least that make a trail, and stopping here keeps front() and back() off
    // an empty vector.
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::length(path.front()), 1e-4f) << PatternName(type);
    EXPECT_LT(glm::length(path.back()), 1e-4f) << PatternName(type);
    // Reachable with about 0.2 g of tilt at 40 units a g.
    for (Vec2 p : path) EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), 7.0f) << PatternName(type);
  }
  // A mirrored picture makes a mirrored trail.
  const auto right = PatternClipPath(BaseLinePatternType::OrbitRight);
  const auto left = PatternClipPath(BaseLinePatternType::OrbitLeft);
  // The left trail is read at an index taken from the right one, so equal lengths come first. The
  // point compared is the middle one, since the ends lie at the centre and would pass without any
  // mirroring.
  ASSERT_EQ(right.size(), left.size());
  EXPECT_FLOAT_EQ(left[right.size() / 2].x, -right[right.size() / 2].x);
  // The pictures drawn from another's path keep that path's points: stretched, mirrored or backwards.
  struct Point {
    const char* picture;
    int index;  // from the end when negative
    Vec2 at;
  };
  for (const Point& p :
       {Point{"ECGBig", 5, {1.1f, 3.0f}}, Point{"ECGBig", 6, {1.3f, -0.938f}},
        Point{"RightBottomArc", 1, {0.152f, 0.162f}}, Point{"RightBottomArc", 18, {0.822f, 3.709f}},
        Point{"TwirlOut", 1, {0.002f, 0.021f}}, Point{"TwirlOut", -2, {3.3f, 0}}}) {
    const PatternPicture* picture = FindPatternPicture(p.picture);
    ASSERT_NE(picture, nullptr) << p.picture;
    // Turns a negative index into one counted from the end: with 20 points, -2 gives 20 - 2 = 18,
    // the last but one. The sign is flipped before the cast because size_t cannot hold a negative
    // number.
    const size_t i =
        p.index >= 0 ? static_cast<size_t>(p.index) : picture->path.size() - static_cast<size_t>(-p.index);
    EXPECT_NEAR(picture->path[i].x, p.at.x, 2e-3f) << p.picture << " " << p.index;
    EXPECT_NEAR(picture->path[i].y, p.at.y, 2e-3f) << p.picture << " " << p.index;
  }
}

TEST(BaseLineRules, WinWordsNameTheGiftInTheRightNumber) {
  EXPECT_EQ(LevelGiftItemName(1), "Boots");
  EXPECT_EQ(LevelGiftItemName(20), "The Summitt");
  // The pronoun has to follow the gift's number: Gloves takes "them", Helmet takes "it". Level
  // 18's words are compared whole, as they name no gift.
  EXPECT_NE(LevelGiftText(8).find("the Gloves. You'll find them saved"), std::string::npos);
  EXPECT_NE(LevelGiftText(7).find("the Helmet. You'll find it saved"), std::string::npos);
  EXPECT_EQ(LevelGiftText(18),
            "Great climbing! You have climbed the serac safely.You are almost to the peak!");
  EXPECT_EQ(LevelGiftAssetName(3), "GiftItemLevel_03");
  // The whole string is compared, so the order of the fields counts as well as their values.
  // Numbers go out as JSON strings, and the win flag `true` becomes status "1".
  EXPECT_EQ(BuildLevelExerciseBody(17, 12, 1785, 210, true, "t", "now"),
            R"({"score":"1785","duration":"210","access_token":"t","session":"0","application_id":"17",)"
            R"("game_type":"Endurance","challenge_code":"Gmsbrak3884","created_date":"now",)"
            R"("baseline_level":"12","baseline_level_status":"1"})");
}

/// The ring's outside clock on its own: a ring at the centre and a ball placed by hand.
struct RingClock : ::testing::Test {
  Engine engine;
  BaseLineRing* ring = nullptr;
  Object* ball = nullptr;
  Image fill{"ProgressBar"};
  int failures = 0;
  RingClock() {
    Scene& scene = engine.LoadSceneNow("Ring");
    ball = &scene.Create("Ball");
    ring = &scene.Create("Ring").Add<BaseLineRing>();
    ring->Ball = ball;
    ring->ProgressBar = &fill;
    // Failures are counted, not just flagged, so that a second event from the same run would show.
    // The ball, the bar and this subscription are in place before Activate.
    ring->OnBLGameTriggerEvent.Subscribe([this](BLTriggerObject) { ++failures; });
    ring->Init(1.0f, 0);
    ring->Activate();
    engine.Frame();
  }
  // Moves the ball first, so the whole span is spent at the new spot. The ring's clock carries on
  // from one call to the next.
  void Ball(Vec2 at, double seconds) {
    ball->GetTransform().SetPosition({at.x, at.y, 0});
    engine.RunSeconds(seconds);
  }
};

// A ring of 1.0 has the threshold 1.05, so 1.2 is outside and the centre inside. Without the reset
// on return, the second 2.9 seconds would bring the total to 5.8 and fail the level early; with
// it, only the last 0.2 takes the clock past three, to 3.1.
TEST_F(RingClock, TheOutsideTimeStartsOverOnEveryReturnAndEndsTheLevelOnceAtThreeSeconds) {
  Ball({0, 1.2f}, 2.9);  // outside in y only
  EXPECT_TRUE(ring->IsFocusout);
  EXPECT_NEAR(fill.FillAmount(), 2.9f / 3, 0.03f);
  Ball({0, 0}, 0.02);
  EXPECT_EQ(fill.FillAmount(), 0);
  Ball({1.2f, 0}, 2.9);
  EXPECT_EQ(failures, 0);
  Ball({1.2f, 0}, 0.2);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(ring->IsActive);
  EXPECT_FALSE(fill.Visible());
  // Four more seconds outside would be enough for a second failure if the ring were still
  // counting.
  Ball({1.2f, 0}, 4);
  EXPECT_EQ(failures, 1);
}

struct BaseLineTest : testing::GameFixture {
  BaseLinePlayer player;
  BaseLineTest() : GameFixture(RegisterBaseLineGame, 17) {
    Object& s = engine.PersistentScene().Create("Services");
    s.Add<PersistenceManager>();
    s.Add<GameState>();
    s.Add<AssetLoader>();
    s.Add<ScreenNavigationController>();
    LoadingController::Create(engine);
    Start(GameType::Endurance);
    engine.RunFrames(3);
  }
  BaseLineMenuScreenController& Menu() { return *engine.FindComponent<BaseLineMenuScreenController>(true); }
  // Null while no level is running, so the tests also use it to ask whether one is. Menu and Hud
  // dereference their result at once and need their component to exist.
  BaseLineGameController* Game() { return engine.FindComponent<BaseLineGameController>(); }
  MiniGameHudController& Hud() { return *engine.FindComponent<MiniGameHudController>(true); }
  template <class T>
  T* Screen() {
    return engine.FindComponent<T>();
  }
  // Parses every body sent since the test began, not since the last call. A body that is not JSON
  // throws and fails the test.
  std::vector<Json> Posts() const {
    std::vector<Json> out;
    for (const std::string& body : services->sent) out.push_back(Json::parse(body));
    return out;
  }
  /// Start, the 3-2-1, and the level's first moments.
  void StartLevel() {
    Button* start = Menu().Widgets().Find<Button>("StartBtn");
    ASSERT_TRUE(start && start->Visible());
    start->Click();
    std::vector<std::string> counted;
    int chosen = 0;
    // The selection is raised when the count ends, so subscribing after the click is early enough.
    // The handler refers to a local variable and must be removed before this method returns.
    const int subscription = Menu().OnBaseLineLevelSelected.Subscribe([&](int) { ++chosen; });
    // Allows 240 frames, four seconds at 60 a second, and stops once the level exists. A number is
    // noted only while the count is visible and differs from the last one noted, so the many
    // frames showing "3" give one entry.
    for (int i = 0; i < 60 * 4 && !Game(); ++i) {
      const std::string shown = Menu().Widgets().Find<Text>("countDownText")->Value();
      if (Menu().Widgets().Find<Widget>("CountDownObj")->Visible() &&
          (counted.empty() || counted.back() != shown))
        counted.push_back(shown);
      engine.Frame();
      services->AnswerAll(200, true, R"({"rank":"2","top_score":"90"})");
    }
    Menu().OnBaseLineLevelSelected.Unsubscribe(subscription);
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(chosen, 1);
    ASSERT_NE(Game(), nullptr);
  }
  /// Plays until a result screen opens or the time runs out.
  void PlayUntilResult(ScriptedPlayer* who, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      // The move is applied before the frame that uses it. With no player an empty move is written
      // each frame, which keeps the board level and replaces any tilt left by an earlier run.
      if (who)
        ApplyBoardMove(who->Play(engine), engine.Input());
      else
        ApplyBoardMove({}, engine.Input());
      engine.Frame();
      services->AnswerAll(200, true, R"({"rank":"2","top_score":"90"})");
      if (Screen<BaseLineWinScreenController>() || Screen<BaseLineFailedScreenController>()) break;
    }
    engine.RunFrames(2);
  }
};

// One run through all three outcomes, so the posts are numbered: 0 is the win of level 1, 1 the
// loss of level 2, 2 the retry. Level 1 lasts 30 seconds and level 2 lasts 45; the limits of 40
// and 55 leave ten to spare.
TEST_F(BaseLineTest, ATrackingPlayerWinsLevelOneAStillBoardLosesLevelTwoAndARetryWinsIt) {
  EXPECT_EQ(Menu().SelectedLevel(), 1);
  EXPECT_EQ(Menu().StripX(), 0);
  StartLevel();

  PlayUntilResult(&player, 40);
  auto* win = Screen<BaseLineWinScreenController>();
  ASSERT_NE(win, nullptr) << "the scripted player wins level 1";
  EXPECT_EQ(win->GiftName->Value(), "Boots");
  std::vector<Json> posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["baseline_level"], "1");
  EXPECT_EQ(posts[0]["baseline_level_status"], "1");
  EXPECT_EQ(posts[0]["duration"], "30");
  EXPECT_EQ(posts[0]["score"], "30");
  EXPECT_EQ(posts[0]["score"], Hud().ScoreValue->Value());
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetBaseLineGameLevel(), 1);
  EXPECT_EQ(services->progressUpdates, 1);

  win->NextLevel->Click();
  engine.RunFrames(3);
  EXPECT_EQ(Hud().CurrentLevel, "2");
  // Left still, the ball leaves the ring and three seconds later the level is lost.
  PlayUntilResult(nullptr, 20);
  auto* failed = Screen<BaseLineFailedScreenController>();
  ASSERT_NE(failed, nullptr);
  posts = Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1]["baseline_level"], "2");
  EXPECT_EQ(posts[1]["baseline_level_status"], "0");
  const int lostAfter = std::stoi(posts[1]["duration"].get<std::string>());
  // The ring needs three seconds outside before it fails a level, so no loss can be shorter.
  EXPECT_GE(lostAfter, 3);
  // Level 2 scores 1.5 points a second with the fraction dropped: 5 seconds would give 7, not 7.5.
  EXPECT_EQ(posts[1]["score"], std::to_string(static_cast<int>(lostAfter * 1.5f)));

  failed->RetryLevelBtn->Click();
  engine.RunFrames(3);
  PlayUntilResult(&player, 55);
  win = Screen<BaseLineWinScreenController>();
  ASSERT_NE(win, nullptr) << "the retry is won";
  ASSERT_EQ(Posts().size(), 3u);
  EXPECT_EQ(Posts()[2]["duration"], "45");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetBaseLineGameLevel(), 2);

  // Back at the menu, level 3 is open and offered.
  win->BaseLineMenu->Click();
  engine.RunFrames(3);
  EXPECT_EQ(Game(), nullptr);
  EXPECT_TRUE(Menu().GetObject().ActiveSelf());
  EXPECT_EQ(Menu().SelectedLevel(), 3);
  EXPECT_EQ(Menu().LevelRow(3).Find<Text>("Level")->Value(), "Next Level \n Level 3");
  EXPECT_TRUE(Menu().LevelRow(3).Find<Button>("LevelBtn")->Interactive());
  EXPECT_FALSE(Menu().LevelRow(4).Find<Button>("LevelBtn")->Interactive());
}

TEST_F(BaseLineTest, TheTrackingPlayerWinsEveryLevelAndAStillBoardLosesEach) {
  for (int level = 1; level <= kBaseLineLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The levels are won in rising order because each win opens the next one; starting at a higher
    // level would find it locked.
    Menu().BaseLineLevelSelected(level);
    StartLevel();
    PlayUntilResult(&player, BaslineTime(level) + 5);
    auto* win = Screen<BaseLineWinScreenController>();
    ASSERT_NE(win, nullptr);
    // The last level has nothing after it, so its win screen hides the button.
    EXPECT_EQ(win->NextLevel->Visible(), level < kBaseLineLevels);
    win->BaseLineMenu->Click();
    engine.RunFrames(3);
  }
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetBaseLineGameLevel(), 20);
  for (int level : {1, 10, 20}) {
    Menu().BaseLineLevelSelected(level);
    StartLevel();
    PlayUntilResult(nullptr, BaslineTime(level) + 5);
    auto* failed = Screen<BaseLineFailedScreenController>();
    ASSERT_NE(failed, nullptr) << "a still board loses level " << level;
    failed->RetryLevelBtn->Click();
    engine.RunFrames(3);
    // Back to the menu through a win is the only way out of a level; a failure ends through the run's end.
    PlayUntilResult(&player, BaslineTime(level) + 5);
    ASSERT_NE(Screen<BaseLineWinScreenController>(), nullptr);
    Screen<BaseLineWinScreenController>()->BaseLineMenu->Click();
    engine.RunFrames(3);
  }
}

// Without a connection the result must reach the queue once, with nothing sent, no message shown
// and no busy state left behind.
TEST_F(BaseLineTest, OfflineAWinIsQueuedAndTheWinScreenStillOpens) {
  services->online = false;
  StartLevel();
  PlayUntilResult(&player, 40);
  EXPECT_NE(Screen<BaseLineWinScreenController>(), nullptr);
  EXPECT_TRUE(services->sent.empty());
  ASSERT_EQ(queue->ExerciseDatas().size(), 1u);
  EXPECT_TRUE(services->messages.empty());
  EXPECT_FALSE(services->busy);
}

TEST_F(BaseLineTest, TheRestartMenuPausesThePlayAndPostsTheLevelSoFar) {
  StartLevel();
  // Ten seconds is well short of level 1's 30, so the level is still running when the menu opens.
  PlayUntilResult(&player, 10);
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  const Vec2 ballBefore = Game()->BaseLineBall->GetPosition();
  EXPECT_FALSE(Game()->BaseLineRing->IsActive);
  engine.RunSeconds(2);
  EXPECT_EQ(Game()->BaseLineBall->GetPosition(), ballBefore);
  const std::vector<Json> posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["baseline_level"], "1");
  EXPECT_EQ(posts[0]["baseline_level_status"], "0");
  EXPECT_EQ(posts[0]["score"], posts[0]["duration"]) << "level 1 scores one point a second";

  // End goes to the game-over scene with the same record, and nothing more is posted.
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.RunFrames(3);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  // The pointer form of any_cast gives null on a wrong type instead of throwing, so the next line
  // can report it.
  const auto* info = std::any_cast<GameOverInfo>(&services->scenes.back().second);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::to_string(info->Score), posts[0]["score"].get<std::string>());
  EXPECT_EQ(info->Level, "1");
  EXPECT_EQ(services->sent.size(), 1u);
}

TEST_F(BaseLineTest, EachLevelShowsOneBackdropAndThePlankHoldShowsNoPicture) {
  PersistenceManager::GetSharedInstance().SetBaseLineGameLevel(1);
  Menu().Init();
  EXPECT_EQ(Menu().SelectedLevel(), 2);
  StartLevel();
  BaseLineGameController& game = *Game();
  // Setting up the same level repeatedly must replace the backdrop, not add another. The frames in
  // between give the old one time to go, and sprites already marked destroyed are not counted.
  for (int i = 0; i < 3; ++i) {
    game.InitGame(2);
    engine.RunFrames(3);
  }
  int backdrops = 0;
  for (SpriteRenderer* sprite : engine.FindComponents<SpriteRenderer>())
    if (sprite->texture.find(":BaseLineBG_") != std::string::npos && !sprite->GetObject().IsDestroyed())
      ++backdrops;
  EXPECT_EQ(backdrops, 1);
  game.BaseLinePattern->ShowPattern(2, BaseLinePatternType::PlankHold);
  engine.RunFrames(2);
  EXPECT_TRUE(game.BaseLinePattern->Pattern->texture.empty());
  EXPECT_EQ(game.BaseLinePattern->Pattern->tint, BaseLinePatternColours()[1].Color);
}

TEST_F(BaseLineTest, TheMenuOpensTheLevelsUpToOneAboveTheHighestWon) {
  auto& prefs = PersistenceManager::GetSharedInstance();
  prefs.SetBaseLineGameLevel(7);
  // The menu was already set up when the fixture started, so Init runs again to take in the new
  // saved level. With 7 won, levels 1 to 8 are open and 8 is offered.
  Menu().Init();
  EXPECT_EQ(Menu().SelectedLevel(), 8);
  // Four levels fit in the frame at 192 pixels each, so level 8 moves the strip by (8 - 4) * 192 =
  // 768 to the left.
  EXPECT_EQ(Menu().StripX(), -768);
  EXPECT_EQ(Menu().LevelRow(8).Find<Text>("Level")->Value(), "Next Level \n Level 8");
  EXPECT_TRUE(Menu().LevelRow(8).Find<Widget>("Detail")->Visible());
  EXPECT_FALSE(Menu().LevelRow(9).Find<Button>("TabBtn")->Interactive());
  engine.RunFrames(3);
  EXPECT_EQ(Menu().LevelRow(8).Find<Image>("LevelIndicator")->Source(), "baseline/menu:CompletedIndicator");
  EXPECT_EQ(Menu().LevelRow(9).Find<Image>("LevelIndicator")->Source(), "baseline/menu:DefaultIndicator");
  EXPECT_TRUE(Menu().LevelRow(9).Find<Image>("CloseIcon")->Visible());
  Menu().LevelRow(10).Find<Button>("LevelBtn")->Click();  // locked: nothing happens
  EXPECT_EQ(Menu().SelectedLevel(), 8);
  Menu().LevelRow(3).Find<Button>("TabBtn")->Click();
  EXPECT_EQ(Menu().SelectedLevel(), 3);
  EXPECT_EQ(Menu().StripX(), -768) << "a tab leaves the strip where it is";
  prefs.SetBaseLineGameLevel(20);
  Menu().Init();
  // With all 20 won there is no level 21 to offer, so the selection stays at 20 and no row says
  // "Next".
  EXPECT_EQ(Menu().SelectedLevel(), 20);
  for (int level = 1; level <= 20; ++level)
    EXPECT_EQ(Menu().LevelRow(level).Find<Text>("Level")->Value().find("Next"), std::string::npos);
  Menu().LevelRow(10).Find<Button>("LevelBtn")->Click();
  EXPECT_EQ(Menu().SelectedLevel(), 10);
  // Unlike a tab, a strip button moves the strip: (10 - 4) * 192 = 1152.
  EXPECT_EQ(Menu().StripX(), -1152);
}

}  // namespace
}  // namespace corvane
