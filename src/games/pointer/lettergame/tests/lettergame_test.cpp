#include "games/pointer/lettergame/lettergame.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "games/pointer/lettergame/lettergame_player.h"
#include "minigame/hud_band.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct LetterGameTest : testing::GameFixture {
  LetterGameTest() : GameFixture(RegisterLetterGame, 26) {
    engine.SetService<FilePort>(files);
    Object& state = engine.PersistentScene().Create("State");
    state.Add<PersistenceManager>();
    state.Add<GameState>();
  }
  HangmanGameController& Game() { return *engine.FindComponent<HangmanGameController>(); }
  HangmanLetterSpawnController& Spawner() { return *Game().SpawnController; }
  HangmanTargetController& Target() { return *Game().TargetController; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  /// Frames until the condition holds, at most `seconds`; whether it came.
  template <class F>
  bool Until(F done, double seconds, ScriptedPlayer* player = nullptr) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (player) ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
    return done();
  }
  /// Holds the pointer on a tile until the hold picks it (play is steered by hand).
  void PickTile(HangmanLetterController* tilePointer) {
    ASSERT_NE(tilePointer, nullptr);
    HangmanLetterController& tile = *tilePointer;
    Target().aim->moving = false;
    const Vec3 p = tile.GetTransform().Position();
    Target().aim->Place({p.x, p.y});
    ASSERT_TRUE(Until([&] { return tile.IsFlying() || !tile.GetObject().ActiveSelf(); }, 3));
  }
  /// A falling tile carrying the letter, dropping more until one comes; the others go back to the pool
  /// so that only this one is in play.
  HangmanLetterController* Tile(char letter) {
    for (int tries = 0; tries < 2000; ++tries) {
      HangmanLetterController* found = nullptr;
      for (HangmanLetterController* t : Spawner()._ActiveLetters)
        if (t->IsMoving() && t->GetValue() == std::string(1, letter)) found = t;
      if (found) {
        for (HangmanLetterController* t : std::vector(Spawner()._ActiveLetters))
          if (t != found && t->IsMoving()) t->ReturnToPool();
        return found;
      }
      Spawner().DropOne();
    }
    return nullptr;
  }
  /// Replaces the word in play by one of the test's choosing.
  void Word(const std::string& word) {
    Game().stopGame();
    Game().WordCheckerController->_completedWordCount = 0;
    Game().SpawnController->StopTask("SpawnWords");
    auto* words = Game().WordController;
    words->CurrentList = {word};
    words->wordDictionary = {{word, "hint"}};
    words->SavedList.clear();
    words->RandomSelectAWord();
    Spawner()._isSpawning = false;  // tiles come only when the test drops them
    Spawner().StopTask("SpawnWords");
  }
};

TEST(LetterRules, WrongLetterBudgetAndDistinctLetters) {
  const struct {
    const char* word;
    int percent, budget;
  } cases[] = {
      {"SEA", 0, 6},
      {"SEA", 100, 6},
      {"PLANK", 60, 6},
      {"TREASURE", 80, 10},
      {"ABCDEFGHIJKLMNOP", 100, 10},
      {"GOLD", 0, 0},
      {"GOLD", 60, 4},
      {"CROW NEST", 50, 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrongLetterBudget(c.word, c.percent), c.budget) << c.word << " " << c.percent;
  EXPECT_EQ(DistinctLetters("LEVEL"), 3);
  EXPECT_EQ(DistinctLetters("SEA SHELL"), 5);
}

TEST(LetterRules, EveryListIsUsable) {
  // The lists keep their order, hold upper-case words under 16 distinct letters, and every level has
  // values that let the game go on.
  ASSERT_EQ(LetterWordLists().size(), LetterLevels().size());
  for (const std::string& text : LetterWordLists()) {
    const Json list = ParseJson(text);
    ASSERT_TRUE(list.is_object());
    ASSERT_FALSE(list.empty());
    for (const auto& [word, hint] : list.items()) {
      EXPECT_LT(DistinctLetters(word), 16) << word;
      for (char c : word) EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z')) << word;
      EXPECT_TRUE(hint.is_string());
    }
  }
  for (const HangmanLevelData& level : LetterLevels()) {
    EXPECT_GT(level.PercentageOfSimilarLetters, 0);
    EXPECT_GT(level.PercentageOfWrongLetters, 0);
  }
}

TEST_F(LetterGameTest, TheScriptedPlayerWinsAndLosesWordsFinishesLevelOneAndResumesAtLevelTwo) {
  // A board left still picks nothing.
  Start(GameType::CountDown, 60);
  Play(nullptr, 61);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  EXPECT_EQ(still, 0);

  services->scenes.clear();
  services->sent.clear();
  Start(GameType::Endurance);
  const double started = engine.Time();
  EXPECT_EQ(Game().PlayerLevel, 1);
  LetterPlayer player;
  ASSERT_TRUE(Until([&] { return Game().PlayerLevel == 2; }, 230, &player));
  EXPECT_LT(engine.Time() - started, 180);
  EXPECT_GE(Game().WordsWon(), 4) << "all of level 1's words";
  EXPECT_GE(Game().WordsLost(), 1) << "one word lost to the shark";
  EXPECT_GT(Run().GetGameScore(), still);
  EXPECT_EQ(Run().GetGameScore(), HudScore());

  // The record keeps level 2 with no used words: a new start of the app plays it.
  int level = 0;
  std::string used = "-";
  SaveSystem::LoadHangmanData([&](int l, const std::string& u) { level = l, used = u; });
  EXPECT_EQ(level, 2);
  EXPECT_EQ(used, "");
  Start(GameType::Endurance);
  EXPECT_EQ(Game().PlayerLevel, 2);
  EXPECT_EQ(Game().AdditionalUI->Level->text, "2");
}

TEST_F(LetterGameTest, TheSameSeedAndScriptGiveTheSameScore) {
  int scores[2];
  for (int& score : scores) {
    files->Remove(SaveSystem::kHangman);
    engine.GetRandom().Seed(11);
    Start(GameType::Endurance);
    LetterPlayer player;
    Play(&player, 60);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  EXPECT_GT(scores[0], 0);
}

TEST_F(LetterGameTest, FallingLettersAreNeverDrawnUnderTheScoreOrTheClock) {
  // A tablet held turned: the outer columns start in the band's corners.
  for (Vec2 screen : {Vec2{1180, 820}, Vec2{1024, 768}}) {
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    LetterPlayer player;
    int seen = 0, hidden = 0;
    for (int i = 0; i < 20 * 60; ++i) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
      for (HangmanLetterController* t : Spawner()._ActiveLetters) {
        if (!t->IsMoving()) continue;
        const Vec3 p = t->GetTransform().Position();
        const Bounds tile{p - Vec3{0.53f, 0.53f, 0}, p + Vec3{0.53f, 0.53f, 0}};
        if (!hud_band::Reaches(engine, tile)) continue;
        ++seen;
        if (t->_letterBoxSprite->tint.a < 0.02f) ++hidden;
      }
    }
    EXPECT_GT(seen, 0) << screen.x << ": some letters start in the band";
    EXPECT_EQ(hidden, seen) << screen.x;
  }
}

TEST_F(LetterGameTest, ARepeatedLetterFillsEveryBoxAndTheWordScoresItsDistinctLetters) {
  Start(GameType::Endurance);
  Word("LEVEL");
  int oneLeft = 0;
  Game().WordCheckerController->_oneLetterRemaining = [&] { ++oneLeft; };
  auto boxes = [&] {
    std::string shown;
    for (Object* o : Game().WordOnScrennController->_planBoxArrangement)
      shown += o->Get<HangmanPlanePanelController>()->LetterText->text.empty()
                   ? "_"
                   : o->Get<HangmanPlanePanelController>()->LetterText->text;
    return shown;
  };
  PickTile(Tile('E'));
  ASSERT_TRUE(Until([&] { return boxes() == "_E_E_"; }, 3));
  EXPECT_EQ(oneLeft, 0);
  // Two L tiles fall at once; picking the first stops L from being dropped again.
  HangmanLetterController* first = Tile('L');
  Spawner().DropOne();
  HangmanLetterController* second = Spawner()._ActiveLetters.back();
  second->Activate({-6.5f, 5.8f}, "L", "L", 45);
  PickTile(first);
  ASSERT_TRUE(Until([&] { return boxes() == "LE_EL"; }, 3));
  EXPECT_EQ(oneLeft, 1);
  // The copy still falling can be picked: it adds nothing.
  PickTile(second);
  engine.RunSeconds(1);
  EXPECT_EQ(boxes(), "LE_EL");
  EXPECT_EQ(Game().WordsWon(), 0);
  EXPECT_EQ(oneLeft, 1);
  PickTile(Tile('V'));
  ASSERT_TRUE(Until([&] { return Game().WordsWon() == 1; }, 3));
  EXPECT_EQ(Run().GetGameScore(), 0) << "the score comes after the wait at the top";
  ASSERT_TRUE(Until([&] { return Run().GetGameScore() > 0; }, 5));
  EXPECT_EQ(Run().GetGameScore(), 3 * HangmanGameController::kPointsPerLetter);
}

TEST_F(LetterGameTest, WrongLettersCountTwiceBringTheSharkAndLoseTheWordAtTheBudget) {
  Start(GameType::Endurance);
  Word("SEA");  // budget 6
  HangmanAnimationController& anim = *Game().hangmanAnimationController;
  const float start = anim.Shark->GetTransform().LocalPosition().x;
  // Two Q tiles at once: the same wrong letter counts twice.
  HangmanLetterController* first = Tile('Q');
  Spawner().DropOne();
  HangmanLetterController* second = Spawner()._ActiveLetters.back();
  second->Activate({6.5f, 5.8f}, "Q", "Q", 45);
  PickTile(first);
  ASSERT_TRUE(Until([&] { return Game().CurrentWrongWordLength == 1; }, 4));
  PickTile(second);
  ASSERT_TRUE(Until([&] { return Game().CurrentWrongWordLength == 2; }, 4));
  engine.RunSeconds(1.2);
  EXPECT_NEAR(anim.Shark->GetTransform().LocalPosition().x, start - 2 * anim.MaxDistanceBoatAndShark / 6,
              1e-3f);
  EXPECT_EQ(Game().ScrollTextController->ScrollText->text, "2 / 6");
  for (int i = 2; i < 6; ++i) {
    PickTile(Tile("DFGH"[i - 2]));
    ASSERT_TRUE(Until([&] { return Game().CurrentWrongWordLength == i + 1; }, 4));
  }
  EXPECT_EQ(Game().WordsLost(), 1);
  EXPECT_TRUE(Spawner()._ActiveLetters.empty());
  // The lost word is not recorded; a new one comes after the reset.
  ASSERT_TRUE(Until([&] { return !Spawner()._ActiveLetters.empty(); }, 4));
  EXPECT_TRUE(Game().WordController->SavedList.empty());
  EXPECT_EQ(Run().GetGameScore(), 0);
}

TEST_F(LetterGameTest, FaultsOfTheRulesAreMended) {
  Start(GameType::Endurance);
  // A budget of 0 moves the shark its whole way at the first wrong letter.
  HangmanAnimationController& anim = *Game().hangmanAnimationController;
  Game().MaxWrongWordLength = 0;
  const Vec3 from = anim.Shark->GetTransform().LocalPosition();
  anim.PlaySharkAnimation();
  EXPECT_NEAR(anim.SharkEndPosition.x, from.x - anim.MaxDistanceBoatAndShark, 1e-4f);

  // With every wrong letter used up, a tile still carries a letter outside the word.
  Word("ABCDE");
  Spawner()._percentageOfSimilarWords = 0;
  Spawner()._alphabetList.clear();
  Spawner().DropOne();
  const std::string value = Spawner()._ActiveLetters.back()->GetValue();
  ASSERT_EQ(value.size(), 1u);
  EXPECT_EQ(std::string("ABCDE").find(value[0]), std::string::npos) << value;

  // A hold that the end of a word cuts short ends with it, and picks nothing.
  Word("SEA");
  HangmanLetterController* tile = Tile('S');
  Target().aim->moving = false;
  Target().aim->Place({tile->GetTransform().Position().x, tile->GetTransform().Position().y});
  ASSERT_TRUE(Until([&] { return Target()._isTimerActive; }, 1));
  Game().selectNewWordAfterFailure(1);
  EXPECT_FALSE(Target()._isTimerActive);
  EXPECT_FLOAT_EQ(Target().Fill(), 0);
  engine.RunSeconds(1);
  EXPECT_EQ(Game().WordsWon(), 0);
}

TEST_F(LetterGameTest, TheRecordKeepsWordOrderAndAnUnreadableOneStartsAtLevelOne) {
  // Level 2 with its words 0, 1 and 3 used (and a piece that is no number): only ISLAND and CORE are left.
  ASSERT_TRUE(SaveSystem::SaveHangmanData(2, "0,x,1,3"));
  Start(GameType::Endurance);
  EXPECT_EQ(Game().PlayerLevel, 2);
  EXPECT_EQ(Game().SavedList, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Game().WordController->CurrentList[2], "ISLAND");
  for (int i = 0; i < 5; ++i) {
    Game().WordController->RandomSelectAWord();
    EXPECT_TRUE(Game().currentWord == "ISLAND" || Game().currentWord == "CORE") << Game().currentWord;
  }
  files->Write(SaveSystem::kHangman, "not a record");
  Start(GameType::Endurance);
  EXPECT_EQ(Game().PlayerLevel, 1);
  EXPECT_TRUE(Game().SavedList.empty());
  EXPECT_FALSE(Game().currentWord.empty()) << "the run starts";
}

TEST_F(LetterGameTest, AChallengeRunNeverWritesTheRecord) {
  ASSERT_TRUE(SaveSystem::SaveHangmanData(3, "1"));
  services->run.CurrentChallegeType = ChallengeType::MultiPlayer;
  Start(GameType::Endurance);
  EXPECT_EQ(Game().WordCheckerController->_completedWordCount, 0);
  Word("SEA");
  Game().WordController->_isChallengeGame = true;
  Game().WordCheckerController->WinThisWord();
  engine.RunSeconds(6);
  int level = 0;
  std::string list;
  SaveSystem::LoadHangmanData([&](int l, const std::string& s) { level = l, list = s; });
  EXPECT_EQ(level, 3);
  EXPECT_EQ(list, "1");
}

TEST_F(LetterGameTest, TheRestartMenuStopsPlayButAWordAlreadyWonStillScores) {
  Start(GameType::Endurance);
  Word("SEA");
  Game().WordCheckerController->WinThisWord();  // the word is won; its row rises and waits
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_FALSE(Game().ScrollTextController->GetObject().ActiveSelf());
  EXPECT_FALSE(Game().WordOnScrennController->WordTypeObj->ActiveSelf());
  EXPECT_FALSE(Target()._isPlaying);
  engine.RunSeconds(6);
  EXPECT_EQ(Run().GetGameScore(), 3 * HangmanGameController::kPointsPerLetter);
  EXPECT_TRUE(Spawner()._ActiveLetters.empty()) << "no new word starts";
  EXPECT_FALSE(Spawner()._isSpawning);
}

}  // namespace
}  // namespace corvane
