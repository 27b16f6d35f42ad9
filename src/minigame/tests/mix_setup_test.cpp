/*
 * Mix setup, the game chooser, the start screen and the game list are exercised here as live
 * components in a scene, not as isolated functions. The fixture supplies the engine and the
 * services, whose `run` state the screens share: a test sets it up, opens a screen, works its
 * buttons and fields, and reads the result from the widgets or from `run`. Order matters, because
 * scenes, services and receiving controllers have to be in place before the step that uses them.
 */
#include "minigame/mix_setup.h"
#include "core/corvane_helper.h"
#include "minigame/game_mix.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The one `each` value goes into both per-game fields, so a case reads the same for a countdown
// and for an endurance mix. `SelectedGames` is left alone; tests that load the screen set it
// themselves.
GameMixInfo Mix(GameType kind, int total, int each, bool divide) {
  GameMixInfo info;
  info.GameType = kind;
  info.Time = total;
  info.EachGameTime = each;
  info.EnduranceEachGameTime = each;
  info.IsDivideEqualy = divide;
  return info;
}

TEST(MixSetup, WhichMixesMayStart) {
  struct Case {
    GameMixInfo info;
    int games;
    bool starts;
  };
  // The rows sit on either side of the limits. Endurance is refused at 9 seconds and accepted at
  // 10. Two games of 60 need 120 seconds, so a total of 130 is enough and 90 is not. Dividing 40
  // seconds among five games leaves 8 each, which is refused. A per-game time of zero is refused
  // even where 180 / 3 would give 60, and so is a mix of fewer than two games.
  const Case cases[] = {
      {Mix(GameType::Endurance, 0, 9, false), 2, false},
      {Mix(GameType::Endurance, 0, 10, false), 2, true},
      {Mix(GameType::CountDown, 180, 60, true), 3, true},
      {Mix(GameType::CountDown, 130, 60, false), 2, true},
      {Mix(GameType::CountDown, 90, 60, false), 2, false},
      {Mix(GameType::CountDown, 40, 8, true), 5, false},
      {Mix(GameType::CountDown, 180, 0, true), 3, false},
      {Mix(GameType::Endurance, 0, 20, false), 1, false},
      {Mix(GameType::Endurance, 0, 20, false), 0, false},
  };
  // An empty result from `ValidateMix` means the mix may start; the trailing output names the row
  // that failed.
  for (const Case& c : cases)
    EXPECT_EQ(ValidateMix(c.info, c.games).empty(), c.starts)
        << static_cast<int>(c.info.GameType) << " " << c.info.Time << "/" << c.info.EachGameTime << " x"
        << c.games;
}

struct MixScreenTest : ::testing::Test, testing::FrameworkFixture {
  GameMixScreenController* screen = nullptr;
  MixScreenTest() {
    Scene& scene = engine.LoadSceneNow("Menu");
    screen = &scene.Create("GameMixScreen").Add<GameMixScreenController>();
  }
};

TEST_F(MixScreenTest, AStoredDividedCountdownStartsWithoutSettingTheTotalAgain) {
  GameMixInfo stored = Mix(GameType::CountDown, 180, 60, true);
  stored.SelectedGames = "12|32|";
  screen->LoadMixInfo(stored);
  // The stored 60 seconds no longer fits the two selected games: an equal division of 180 gives
  // 180 / 2 = 90, shown as 01 and 30. Loading alone has to work this out, since the test does not
  // touch the total.
  EXPECT_EQ(screen->TimeCalculation(), 90);
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "01");
  EXPECT_EQ(screen->PlayTimeForEachGameTextSec->Value(), "30");
  EXPECT_EQ(screen->GameCountText->Value(), "2");
}

TEST_F(MixScreenTest, AnHourReadsAsSixtyMinutes) {
  // The total is 0 because an endurance mix is timed per game. 3600 seconds must read as 60
  // minutes, without wrapping to 00 at the hour.
  GameMixInfo stored = Mix(GameType::Endurance, 0, 3600, false);
  stored.SelectedGames = "12|32|";
  screen->LoadMixInfo(stored);
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "60");
  EXPECT_EQ(screen->TimeCalculation(), 3600);
}

TEST_F(MixScreenTest, AnEditedEachGameTimeLeftEmptyComesBackAndTheTotalStepsAsideMeanwhile) {
  // 75 seconds shows as 01 minute and 15 seconds. Division is off, so the per-game time is the
  // user's own to edit.
  GameMixInfo stored = Mix(GameType::CountDown, 180, 75, false);
  stored.SelectedGames = "12|32|";
  screen->LoadMixInfo(stored);
  ASSERT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "01");
  // Taking focus empties the minutes field and hides the total and the division toggle until the
  // edit ends. A frame is run after each focus change before the widgets are checked.
  screen->PlayTimeForEachGameTextMin->SetFocused(true);
  engine.Frame();
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "");
  EXPECT_FALSE(screen->TotalWorkoutButton->Visible());
  EXPECT_FALSE(screen->DivideEquallyToggle->Visible());
  screen->PlayTimeForEachGameTextSec->SetText("");
  screen->PlayTimeForEachGameTextMin->SetFocused(false);
  engine.Frame();
  // Both empty fields get the edited value back, as plain text.
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "1");
  EXPECT_EQ(screen->PlayTimeForEachGameTextSec->Value(), "1");
  EXPECT_TRUE(screen->TotalWorkoutButton->Visible());
  EXPECT_TRUE(screen->DivideEquallyToggle->Visible());
}

TEST_F(MixScreenTest, StartHandsTheSetupToTheRunner) {
  // The runner lives in the persistent scene and is created before Start is pressed, because the
  // screen passes its setup to that controller.
  Object& runner = engine.PersistentScene().Create("GameMix");
  auto& mix = runner.Add<GameMixController>();
  GameMixInfo stored = Mix(GameType::Endurance, 0, 20, false);
  stored.SelectedGames = "12|";
  screen->LoadMixInfo(stored);
  EXPECT_FALSE(screen->StartButtonSelected());  // one game is not a mix
  screen->ChooseGames("12|32|");
  ASSERT_TRUE(screen->StartButtonSelected());
  // The played count is already 1 right after the start, so the first game is counted as it begins
  // and not when it ends.
  EXPECT_EQ(mix.MixInfo().playedCount, 1);
  EXPECT_EQ(mix.SelectedGames().size(), 2u);
  EXPECT_EQ(services->run.CurrentChallegeType, ChallengeType::GameMixGame);
  EXPECT_EQ(services->run.CurrentGameInfo->ChallengeCode, "GameMix");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(MixScreenTest, TheChooserKeepsAMixToOneOrientation) {
  // The chooser works from the challenge type in the run state, so the type is set before `Show`
  // builds the tiles.
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  auto& chooser = engine.ActiveScene().Create("Chooser").Add<ChallengeGameSelectionScreen>();
  chooser.Show(std::string("32|"));
  std::string chosen;
  chooser.Init([&](const std::string& text) { chosen = text; });
  EXPECT_TRUE(chooser.TileOf(32)->IsOn());
  // Game 12 shares the orientation of the ticked 32, so it is offered and can be clicked. Portrait
  // games still get a tile, but it is locked while 32 is on.
  ASSERT_NE(chooser.TileOf(12), nullptr);
  EXPECT_EQ(chooser.TileOf(17), nullptr) << "the level games are not offered";
  int portrait = 0;
  for (int game : chooser.Games())
    if (CorvaneHelper::IsPortrait(static_cast<PremiumGameType>(game))) {
      EXPECT_FALSE(chooser.TileOf(game)->Interactive());
      ++portrait;
    }
  // Without this check the loop above would pass even if the chooser listed no portrait game.
  EXPECT_GT(portrait, 0);
  // Starting from {32}, the clicks give {32, 12}, {12}, {}, {32} and {32, 12}. The final size of 2
  // therefore also shows that the clicks after the empty moment were accepted.
  chooser.TileOf(12)->Click();
  chooser.TileOf(32)->Click();
  chooser.TileOf(12)->Click();
  chooser.TileOf(32)->Click();  // nothing ticked for a moment: everything opens again
  chooser.TileOf(12)->Click();
  chooser.DoneButtonSelected();
  EXPECT_EQ(SplitGameIds(chosen).size(), 2u);
}

TEST_F(MixScreenTest, TheChooserOffersTheGamesAsItOpensBeforeAnyoneListens) {
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  auto& chooser = engine.ActiveScene().Create("Chooser").Add<ChallengeGameSelectionScreen>();
  // `Show` comes before `Init` on purpose: the tiles and the tick on 32 must exist without a
  // handler, and adding one later must neither duplicate the tiles nor clear the tick.
  chooser.Show(std::string("32|"));
  ASSERT_NE(chooser.TileOf(32), nullptr) << "a screen opened alone still shows its tiles";
  EXPECT_TRUE(chooser.TileOf(32)->IsOn());
  const std::size_t offered = chooser.Games().size();
  std::string chosen;
  chooser.Init([&](const std::string& text) { chosen = text; });
  EXPECT_EQ(chooser.Games().size(), offered) << "the opener's handler takes the tiles already there";
  EXPECT_TRUE(chooser.TileOf(32)->IsOn());
  chooser.DoneButtonSelected();
  // With nothing clicked, Done hands back the selection it was opened with, in the joined text
  // form that `Show` takes.
  EXPECT_EQ(chosen, JoinGameIds({32}));
}

}  // namespace
}  // namespace corvane

#include "minigame/start_scene.h"

namespace corvane {
namespace {

TEST(StartScene, AStartScreenForgetsTheLastBestArmsTheCountdownAndKnowsItsWayBack) {
  testing::FrameworkFixture fixture;
  Engine& engine = fixture.engine;
  GameState& run = fixture.services->run;
  // These values stand for leftovers of an earlier run. Opening the start screen has to clear both
  // bests and the old challenge code, or they would leak into the next game.
  run.BestScore = 900;
  run.BestTime = 300;
  run.CurrenPremiumGameType = static_cast<PremiumGameType>(32);
  run.CurrentChallegeType = ChallengeType::SinglePlayer;
  run.CurrentGameType = GameType::CountDown;
  run.CurrentGameInfo->ChallengeCode = "ENDURANCE-CODE";
  engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
  Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
  // The play mode is set after the scene is loaded but before time runs, so the screen has it when
  // it builds itself during the 1.2 seconds that follow.
  scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
  engine.RunSeconds(1.2);
  auto& start = *engine.FindComponent<StartGameController>(true);
  EXPECT_EQ(run.BestScore, 0);
  EXPECT_EQ(run.BestTime, 0);
  EXPECT_EQ(start.ButtonTxt->Label(), "GAME MENU");
  EXPECT_EQ(run.CurrentGameInfo->CountDownTime, 180) << "armed with 03:00 before any reply";
  EXPECT_FALSE(run.CurrentGameInfo->ChallengeCode) << "not the endurance challenge's code";
  auto& timer = *engine.FindComponent<SetTimerScreenController>(true);
  // The timer screen is dismissed before Play is pressed. No time passes between the two presses
  // and the check, so the count still stands at 3.
  timer.Cancel->Click();
  start.Play->Click();
  EXPECT_TRUE(start.CountingDown());
  start.Play->Click();  // a second press does nothing
  EXPECT_EQ(start.countDownText->Value(), "3");
  ChallengeInfo hour;
  hour.Code = "C";
  hour.SetTime = 3600;
  // Showing a challenge does more than fill the fields: its 3600 seconds also replace the 180
  // armed earlier in the run state.
  timer.Show(hour);
  EXPECT_EQ(timer.Fields().setMinute->Value(), "60");
  EXPECT_EQ(run.CurrentGameInfo->CountDownTime, 3600);
}

/// The start screen of a count-down run whose challenge request the service never answers, then a
/// scene change that takes the screen away.
struct SilentChallengeService : testing::FrameworkFixture {
  FakeHttp http;
  FakeWallClock clock;

  SilentChallengeService() {
    // Replies are held from the start, before the web service exists, so the challenge request
    // made by the screen stays open for the whole test.
    http.SetHeld(true);
    engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, DefaultWebServiceSettings());
    GameState& run = services->run;
    run.CurrenPremiumGameType = static_cast<PremiumGameType>(32);
    run.CurrentChallegeType = ChallengeType::SinglePlayer;
    run.CurrentGameType = GameType::CountDown;
    engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
    // An empty scene is enough as a destination, since the tests care about the start screen going
    // away.
    engine.RegisterScene("TheGame", [](Scene&) {});
  }
  void OpenStart() {
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(1.2);
  }
  void LeaveStart() {
    engine.LoadSceneNow("TheGame");
    engine.Frame();
  }
};

TEST(StartScene, PlayBeforeTheChallengeArrivesTakesTheSpinnerAwayWithTheScreen) {
  SilentChallengeService fixture;
  fixture.OpenStart();
  ASSERT_TRUE(fixture.services->busy) << "the count-down challenge is asked for";
  // The request is still unanswered here, so it is the screen's departure and not a reply that
  // must clear the busy state.
  fixture.LeaveStart();
  EXPECT_FALSE(fixture.services->busy);
}

TEST(StartScene, TheSpinnerStaysAfterTheScreenWhileAnotherRequestHoldsIt) {
  SilentChallengeService fixture;
  // Two holds overlap, this one and the start screen's. Busy must last until the later of them is
  // released, so leaving the screen may give up its own hold and no other.
  BusyHold other = fixture.services->HoldBusy();
  fixture.OpenStart();
  fixture.LeaveStart();
  EXPECT_TRUE(fixture.services->busy) << "the other request is still out";
  other.Release();
  EXPECT_FALSE(fixture.services->busy);
}

}  // namespace
}  // namespace corvane

#include "minigame/game_list.h"

namespace corvane {
namespace {

TEST(GameList, EachListShowsItsGamesAndATapStartsOne) {
  testing::FrameworkFixture fixture;
  Engine& engine = fixture.engine;
  auto registry = std::make_shared<GameRegistry>();
  // Game 32 is the sole registered game, yet the full list shows 41 tiles: the lists do not depend
  // on the registry. The entry is there for the tap at the end.
  registry->Add({32, "SnakeGame", "SIDEWINDER", "SnakeGameScene"});
  engine.SetService<GameRegistry>(registry);
  engine.PersistentScene().Create("Router").Add<MainGameController>();
  auto& list = engine.LoadSceneNow("Menu").Create("GameList").Add<GameSelectionScreenController>();
  struct Case {
    const char* category;
    size_t tiles;
    bool random;
    const char* heading;
  };
  // The same list object is shown four times, so each `Show` must replace the previous tiles. The
  // random button does not follow from the tile count: three squat games hide it, one multiplayer
  // game shows it.
  for (Case c : {Case{"", 41, true, "Games"}, Case{"squat", 3, false, "Squat games"},
                 Case{"multiplayer", 1, true, "Multiplayer"}, Case{"favorites", 0, false, "Games"}}) {
    list.Show(std::string(c.category));
    EXPECT_EQ(list.Shown().size(), c.tiles) << c.category;
    EXPECT_EQ(list.RandomBtn->Visible(), c.random) << c.category;
    EXPECT_EQ(list.Heading->Value(), c.heading) << c.category;
  }
  list.Show(std::any{});
  int badges = 0;
  // Every row carries a "New" text, visible or not, so the lookup is used without a null check and
  // the visible ones are summed.
  for (int i = 0; i < list.Games->Count(); ++i) badges += list.Games->Row(i).Find<Text>("New")->Visible();
  EXPECT_EQ(badges, 1);
  list.TapGame(static_cast<PremiumGameType>(32));
  EXPECT_EQ(GameId(fixture.services->run), 32);
  // A tapped game must be marked as not random, and the last scene requested is the start screen,
  // not the game's own scene.
  ASSERT_TRUE(fixture.services->run.CurrenPremiumGameSelectionInfo);
  EXPECT_FALSE(fixture.services->run.CurrenPremiumGameSelectionInfo->IsRandomGame);
  EXPECT_EQ(fixture.services->scenes.back().first, scenes::kGameStart);
}

}  // namespace
}  // namespace corvane
