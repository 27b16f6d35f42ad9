/*
 * Checks the random-game popup while offline, over a registry that holds just two games. The
 * fixture loads the popup into a menu scene beside a persistent router, and the tests drive it by
 * button clicks and direct calls. Results are read from the shared run state and from the messages
 * and scenes that the fake services record. Show comes first in each test, since it fills the
 * fields and arms the endurance choice that later presses start from.
 */
#include "minigame/random_game.h"
#include "core/corvane_helper.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct RandomGameFixture : testing::FrameworkFixture {
  SelectRandomGameScreenController* popup = nullptr;

  RandomGameFixture() {
    auto registry = std::make_shared<GameRegistry>();
    // Two games built: the pick must stay among them.
    for (int id : {32, 5}) {
      const auto game = static_cast<PremiumGameType>(id);
      registry->Add({id, std::string(PremiumGameTypeName(game)), "GAME", "Scene" + std::to_string(id)});
    }
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    popup = &engine.LoadSceneNow("Menu").Create("Random").Add<SelectRandomGameScreenController>();
    // Offline, choosing Countdown hides the time fields and shows a note, which the countdown test
    // relies on.
    services->online = false;
  }
  GameState& run() { return services->run; }
  void Time(const char* minutes, const char* seconds) {
    popup->Fields().setMinute->SetText(minutes);
    popup->Fields().setSecond->SetText(seconds);
  }
};

TEST(RandomGame, OpensArmedWithThreeMinutesAndShowsAnHourAsSixtyMinutes) {
  RandomGameFixture f;
  // Zeroed first, so the 180 read below can only come from showing the popup.
  f.run().CurrentGameInfo->CountDownTime = 0;
  f.popup->Show(std::any{});
  // Endurance is the choice on show, and showing it starts nothing; a press on it while lit neither.
  EXPECT_TRUE(f.popup->Endurance->IsOn());
  EXPECT_FALSE(f.popup->Countdown->IsOn());
  f.popup->Endurance->Click();
  EXPECT_TRUE(f.services->scenes.empty());
  EXPECT_EQ(f.popup->Fields().setMinute->Value(), "03");
  EXPECT_EQ(f.popup->Fields().setSecond->Value(), "00");
  EXPECT_FALSE(f.popup->Fields().automaticToggle->IsOn());
  EXPECT_EQ(f.popup->Fields().automaticSecond->Value(), "00");
  EXPECT_EQ(f.run().CurrentGameInfo->CountDownTime, 180);

  ChallengeInfo hour;
  hour.Code = "C1";
  hour.SetTime = 3600;
  // 75 s splits into 01:15, so minutes and seconds of the step-up are both checked with values
  // other than zero.
  hour.SetUpTime = 75;
  f.popup->Show(hour);
  EXPECT_EQ(f.popup->Fields().setMinute->Value(), "60");
  EXPECT_EQ(f.popup->Fields().setSecond->Value(), "00");
  EXPECT_EQ(f.popup->Fields().automaticMinute->Value(), "01");
  EXPECT_EQ(f.popup->Fields().automaticSecond->Value(), "15");
  EXPECT_EQ(f.run().CurrentGameInfo->CountDownTime, 3600);
  // The step-up toggle offers the challenge's own step-up.
  f.popup->Fields().automaticToggle->SetIsOn(true);
  EXPECT_EQ(f.popup->Fields().automaticSecond->Value(), "15");
  f.popup->Fields().automaticToggle->SetIsOn(false);
  EXPECT_EQ(f.popup->Fields().automaticSecond->Value(), "00");
}

TEST(RandomGame, CountdownChecksTheTimeAndStartsOneRunOfARandomGame) {
  RandomGameFixture f;
  f.popup->Show(std::any{});
  f.popup->Countdown->Click();
  EXPECT_FALSE(f.popup->Endurance->IsOn());
  EXPECT_FALSE(f.popup->Playbutton->Visible());
  // Offline there are no time fields to set, and a note says what is left.
  EXPECT_FALSE(f.popup->CountDownObjs->Visible());
  EXPECT_TRUE(f.popup->OfflineNote->Visible());
  EXPECT_EQ(f.run().CurrentGameType, GameType::CountDown);
  ASSERT_TRUE(f.run().CurrenPremiumGameSelectionInfo);
  EXPECT_TRUE(f.run().CurrenPremiumGameSelectionInfo->IsRandomGame);
  // Repeated picks make a game from outside the registry likely to show up. The loop proves
  // membership only, not that both games get drawn.
  for (int pick = 0; pick < 20; ++pick) {
    f.popup->CountDownChallengeSelected(true);
    const int id = static_cast<int>(f.run().CurrenPremiumGameType);
    EXPECT_TRUE(id == 32 || id == 5) << id;
  }
  EXPECT_EQ(f.run().CurrentGameInfo->CountDownTime, 180);

  struct Case {
    const char* minutes;
    const char* seconds;
    const char* message;
  };
  // The cases sit just outside the limits: 00:00 is 0 s, below the minimum of 1, and 60:01 is 3601
  // s, one over the hour. The empty minute field is refused although 30 s alone would be a valid
  // time.
  for (Case c : {Case{"00", "00", "MESSAGE: The minimum time limit allowed is 1 second."},
                 Case{"60", "01", "MESSAGE: The maximum time limit allowed is 60 minutes."},
                 Case{"", "30", "MESSAGE: Please fill the required fields before you submit."}}) {
    // The recorded messages add up, so they are cleared for each case to compare the whole list
    // with a single text.
    f.services->messages.clear();
    f.Time(c.minutes, c.seconds);
    f.popup->PlayNowSelected();
    EXPECT_EQ(f.services->messages, std::vector<std::string>{c.message}) << c.minutes << ":" << c.seconds;
    EXPECT_TRUE(f.services->scenes.empty());
  }
  // Exactly 3600 s is still accepted. The same popup has just refused three times, so this also
  // shows that a refusal leaves it usable, while the second press must not load a second scene.
  f.Time("60", "00");
  f.popup->PlayNowSelected();
  f.popup->PlayNowSelected();
  ASSERT_EQ(f.services->scenes.size(), 1u);
  EXPECT_EQ(f.services->scenes[0].first, scenes::kGameStart);
  EXPECT_EQ(f.run().CurrentGameInfo->CountDownTime, 3600);
  EXPECT_EQ(f.run().CurrentGameType, GameType::CountDown);
}

TEST(RandomGame, PlayNowOrEnduranceChosenAgainStartsAnEnduranceRunWithNoChallengeCode) {
  for (bool fromCountdown : {false, true}) {
    RandomGameFixture f;
    // Stands for a code left by an earlier run; an endurance run must not carry it along.
    f.run().CurrentGameInfo->ChallengeCode = "old";
    f.popup->Show(std::any{});
    if (fromCountdown) {
      // Countdown turns Endurance off, so the press on Endurance is a new choice and starts the
      // run, unlike a press while it is lit.
      f.popup->Countdown->Click();
      f.popup->Endurance->Click();
    } else {
      f.popup->Playbutton->Click();
    }
    ASSERT_EQ(f.services->scenes.size(), 1u) << fromCountdown;
    EXPECT_EQ(f.run().CurrentGameType, GameType::Endurance);
    EXPECT_FALSE(f.run().CurrentGameInfo->ChallengeCode);
    EXPECT_TRUE(f.run().CurrenPremiumGameSelectionInfo->IsRandomGame);
  }
}

}  // namespace
}  // namespace corvane
