// The category screen and the count-down time dialog.
#include "core/persistence_manager.h"
#include "minigame/game_category.h"
#include "minigame/random_game.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/start_scene.h"
#include "minigame/tests/fixture.h"
#include "minigame/time_dialog.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The Prefs and Router objects live in the persistent scene, so they remain when the Menu scene is
// loaded last. Panels under test are created in that active scene.
struct MenuScreens : ::testing::Test, testing::FrameworkFixture {
  MenuScreens() {
    engine.SetService<FilePort>(files);
    engine.PersistentScene().Create("Prefs").Add<PersistenceManager>();
    auto registry = std::make_shared<GameRegistry>();
    // The sole registered game, which makes it the newest one the featured tile can offer.
    registry->Add({44, "CorvaneAsteroid", "ASTEROIDS", "Game44"});
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    engine.LoadSceneNow("Menu");
  }
  PersistenceManager& prefs() { return *PersistenceManager::Find(); }
};

TEST_F(MenuScreens, TheFeaturedTileShowsTheNewestGameAndStartsIt) {
  auto& screen = engine.ActiveScene().Create("Categories").Add<GameCategoryScreenController>();
  screen.Show(std::any{});
  EXPECT_EQ(screen.LatestGamename(), PremiumGameType::CorvaneAsteroid);
  EXPECT_EQ(screen.LatestGame->Source(), "corvanecommon/gamethumb:CorvaneAsteroid");
  EXPECT_FALSE(screen.LatestGameTitle->Value().empty());
  screen.LatestGameButton->Click();
  EXPECT_EQ(services->run.CurrenPremiumGameType, PremiumGameType::CorvaneAsteroid);
  // Asserted before it is dereferenced on the next line.
  ASSERT_TRUE(services->run.CurrenPremiumGameSelectionInfo);
  EXPECT_FALSE(services->run.CurrenPremiumGameSelectionInfo->IsRandomGame);
  // The fake services record the request without loading anything, so the test sees which scene
  // was asked for and that it was asked for once.
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_EQ(services->scenes[0].first, scenes::kGameStart);
}

// Adds a dialog to the menu fixture and collects the seconds it reports. Open creates a new dialog
// on each call and points the member at it, whereas the collected times carry on across calls.
struct TimeDialog : MenuScreens {
  SinglePhoneSetTimerScreenController* dialog = nullptr;
  std::vector<int> set;
  void Open() {
    dialog = &engine.ActiveScene().Create("Timer").Add<SinglePhoneSetTimerScreenController>();
    dialog->onSet = [this](int seconds, int stepUp) {
      EXPECT_EQ(stepUp, 0);
      set.push_back(seconds);
    };
    dialog->Show(std::any{});
  }
  // Sets both texts directly, without focus, so the emptying of a focused field plays no part
  // here.
  void Enter(const char* minutes, const char* seconds) {
    dialog->Minutes->SetText(minutes);
    dialog->Seconds->SetText(seconds);
    dialog->Ok->Click();
  }
};

TEST_F(TimeDialog, OpensWithTheStoredTimeInWholeMinutes) {
  struct Case {
    int stored;
    const char* minutes;
    const char* seconds;
  };
  // Zero and negative stored times fall back to three minutes. Otherwise the time splits into
  // minutes and seconds, 125 being 2 * 60 + 5. Minutes are not carried into hours, and 5400 still
  // shows as 90:00 although Set would refuse it.
  for (Case c : {Case{0, "03", "00"}, Case{-5, "03", "00"}, Case{125, "02", "05"}, Case{3600, "60", "00"},
                 Case{5400, "90", "00"}}) {
    prefs().SaveSinglePhoneCountDownTime(c.stored);
    Open();
    EXPECT_EQ(dialog->Minutes->Value(), c.minutes) << c.stored;
    EXPECT_EQ(dialog->Seconds->Value(), c.seconds) << c.stored;
  }
}

TEST_F(TimeDialog, SetKeepsOnlyATimeWithinTheLimits) {
  struct Case {
    const char* minutes;
    const char* seconds;
    int stored;
    const char* message;  // "" when the time is taken
  };
  // The limits are inclusive: 60:01 is 3601 seconds and refused, while 60:00 is accepted further
  // down. An empty field is refused with its own message and not read as zero.
  const Case cases[] = {
      {"90", "00", 0, "MESSAGE: The maximum time limit allowed is 60 minutes."},
      {"00", "00", 0, "MESSAGE: The minimum time limit allowed is 1 second."},
      {"", "30", 0, "MESSAGE: Please fill the required fields before you submit."},
      {"60", "01", 0, "MESSAGE: The maximum time limit allowed is 60 minutes."},
  };
  Open();
  for (const Case& c : cases) {
    services->messages.clear();
    // Reset to zero so that a refused time that was stored all the same would show up below.
    prefs().SaveSinglePhoneCountDownTime(0);
    Enter(c.minutes, c.seconds);
    ASSERT_EQ(services->messages.size(), 1u) << c.minutes << ":" << c.seconds;
    EXPECT_EQ(services->messages[0], c.message);
    EXPECT_EQ(prefs().GetSinglePhoneCountDownTime(), c.stored);
  }
  // A refusal must not reach the onSet callback either.
  EXPECT_TRUE(set.empty());
  // A refused time leaves the dialog able to take another.
  Enter("60", "00");
  EXPECT_EQ(set, std::vector<int>{3600});
  EXPECT_EQ(prefs().GetSinglePhoneCountDownTime(), 3600);
  dialog->Ok->Click();
  EXPECT_EQ(set.size(), 1u) << "Set acts once";
}

TEST_F(TimeDialog, AFocusedFieldEmptiesAndGetsItsValueBackWhenNothingIsTyped) {
  // 185 seconds open as 03:05.
  prefs().SaveSinglePhoneCountDownTime(185);
  Open();
  dialog->Minutes->SetFocused(true);
  engine.Frame();
  EXPECT_EQ(dialog->Minutes->Value(), "");
  dialog->Minutes->SetFocused(false);
  // Read without a frame in between: the old value returns as soon as focus leaves, while the
  // emptying above is read after a frame.
  EXPECT_EQ(dialog->Minutes->Value(), "03");

  dialog->Seconds->SetFocused(true);
  engine.Frame();
  EXPECT_EQ(dialog->Seconds->Value(), "");
  dialog->Seconds->Type("9");
  dialog->Seconds->SetFocused(false);
  // Typed text stays as typed, without being padded to two digits.
  EXPECT_EQ(dialog->Seconds->Value(), "9");
  dialog->Ok->Click();
  // The restored 03 and the typed 9 make 3 * 60 + 9 = 189, so the minutes that were put back count
  // as a real value.
  EXPECT_EQ(set, std::vector<int>{189});
}

}  // namespace
}  // namespace corvane

#include "minigame/game_list.h"
#include "minigame/restart_menu.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace corvane {
namespace {

/// The widget names a layout asks of its panel: every `NAME` of `view.NAME`.
std::set<std::string> ViewNames(const std::string& layout) {
  // A file that cannot be opened yields an empty text and so an empty set, which the caller
  // reports as a failure.
  std::ifstream in(std::filesystem::path(CORVANE_TEST_FOLDER) / (layout + ".qml"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::set<std::string> names;
  // The word boundary keeps a name such as preview.Score from matching; view.Score.text yields
  // Score. The regex is a named local because the iterators refer to it while they run.
  const std::regex name(R"(\bview\.([A-Za-z_][A-Za-z0-9_]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

TEST_F(MenuScreens, EveryTimeFieldEmptiesOnFocusAndGetsItsValueBackWhenLeftEmpty) {
  Scene& scene = engine.ActiveScene();
  auto& start = scene.Create("SetTimer").Add<SetTimerScreenController>();
  auto& random = scene.Create("Random").Add<SelectRandomGameScreenController>();
  auto& dialog = scene.Create("Timer").Add<SinglePhoneSetTimerScreenController>();
  // A sample of minute and second fields from three panels, which must all share the same focus
  // behaviour.
  for (InputField* field : {start.Fields().setMinute, start.Fields().automaticSecond,
                            random.Fields().setSecond, random.Fields().automaticMinute, dialog.Seconds}) {
    field->SetText("07");
    field->SetFocused(true);
    engine.Frame();
    EXPECT_EQ(field->Value(), "") << field->Name();
    field->SetFocused(false);
    EXPECT_EQ(field->Value(), "07") << field->Name();
  }
}

TEST_F(MenuScreens, TheRestartMenuOpenedByNameShowsAnEmptyRunAndPostsNothing) {
  // Opened with an empty argument, the menu has no run to show and must fall back to zeros.
  auto& menu = engine.ActiveScene().Create("Menu").Add<KRVRestartGameController>();
  menu.Show(std::any{});
  EXPECT_EQ(menu.Score->Value(), "0");
  EXPECT_EQ(menu.Time->Value(), "00:00");
  EXPECT_TRUE(services->sent.empty());
  // Nothing may be queued for later sending either, since an empty run is not an exercise.
  EXPECT_TRUE(queue->ExerciseDatas().empty());
  // Ending from the menu is the step that could still post, so the check is repeated after it.
  menu.End->Click();
  engine.Frame();
  EXPECT_TRUE(services->sent.empty());
}

TEST_F(MenuScreens, EveryNameTheLayoutsAskForExists) {
  Scene& scene = engine.ActiveScene();
  // Pairs a layout's file name with the panel that supplies its widgets. A widget renamed in the
  // code but not in the layout fails here by name.
  const std::vector<std::pair<std::string, UiPanel*>> panels = {
      {"GameCategory", &scene.Create("a").Add<GameCategoryScreenController>()},
      {"GameList", &scene.Create("b").Add<GameSelectionScreenController>()},
      {"TimeDialog", &scene.Create("c").Add<SinglePhoneSetTimerScreenController>()},
      {"RestartMenu", &scene.Create("d").Add<KRVRestartGameController>()},
  };
  for (const auto& [layout, panel] : panels) {
    const std::set<std::string> names = ViewNames(layout);
    // Without this an unreadable layout would pass, as the loop below would have nothing to check.
    EXPECT_FALSE(names.empty()) << layout;
    for (const std::string& name : names) EXPECT_TRUE(panel->Widgets().Find(name)) << layout << ": " << name;
  }
}

}  // namespace
}  // namespace corvane
