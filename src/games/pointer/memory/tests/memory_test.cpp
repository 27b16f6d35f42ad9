/*
 * Checks the memory game through its own controller: pointer reach, the rule for moves between
 * cubes, the timing of picks and of the shown sequence, the twist after a mistake, and a whole run
 * by the scripted player. Tests start a run with Start, then either plant the state of a turn with
 * Repeating or let frames pass with the board held. They read and write the controller's fields,
 * so changing how a turn is stored there means changing Repeating as well.
 */
#include "games/pointer/memory/memory.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct MemoryTest : testing::GameFixture {
  MemoryTest() : GameFixture(RegisterMemoryGame, 13) {}
  SimonGameController& Game() { return *engine.FindComponent<SimonGameController>(); }
  int HudScore() { return std::stoi(Game().SimonHudController->ScoreText->Value()); }
  SimonCubeController& CubeOf(SimonColor colour) { return *Game().Board()->Find(colour); }
  /// The game as it stands in the middle of a turn: this sequence shown, these colours repeated, the last
  /// of them the last correct cube, and the pointer last seen over `previous`.
  void Repeating(std::vector<SimonColor> sequence, std::vector<SimonColor> picked,
                 SimonCubeController* previous) {
    SimonGameController& game = Game();
    game._isRecenterRequired = false;
    game._enableInput = true;
    game._resetinputFlag = false;
    game._simonChoosenColors = std::move(sequence);
    // Copied, not moved, because picked is read again below to find the last correct cube. That
    // colour must be on the current board, since CubeOf dereferences what Find returns.
    game._playerChoosenColors = picked;
    game._prevcurrectcube = picked.empty() ? nullptr : CubeOf(picked.back()).GetHandle<SimonCubeController>();
    game._prevCube = previous ? previous->GetHandle<SimonCubeController>() : nullptr;
    game._startTime = engine.Time();
  }
  /// Holds the board so that the pointer rests over a cube (it is put there at once).
  void RestOn(SimonColor colour, double seconds) {
    const Vec2 at = SimonPointerFor(CubeOf(colour).GetTransform().Position());
    Game().SimonInputController->_aimcontroller->pointer.position = at;
    // The tilt is the position divided by the pointer's scale, so the held board asks for the very
    // spot where the pointer was just put and it does not drift off the cube.
    Hold({at / (SimonInputController::kPointerSpeed / 0.005f), 0}, seconds);
  }
};

TEST_F(MemoryTest, ThePointerReachesEveryCubeOnAWidePhoneASmallOneAndATablet) {
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    const TiltPointer& pointer = Game().SimonInputController->_aimcontroller->pointer;
    for (const SimonCubeController* cube : Game().Board()->CubeControllers) {
      const Vec2 at = SimonPointerFor(cube->GetTransform().Position());
      EXPECT_TRUE(at.x >= pointer.min.x && at.x <= pointer.max.x && at.y >= pointer.min.y &&
                  at.y <= pointer.max.y)
          << screen.x << "x" << screen.y << ": a cube at " << at.x << ", " << at.y;
    }
  }
}

// The first board: Blue at the top, then Red, Yellow and Green round the ring.
TEST_F(MemoryTest, TheMoveRuleBetweenPicks) {
  using C = SimonColor;
  // Each case begins with Blue already picked correctly. For example, with Blue and Yellow as the
  // sequence, going from Blue to Red is a mistake although they touch, since Yellow is due; Yellow
  // itself is a mistake too, as it lies across the ring.
  struct Case {
    const char* what;
    std::vector<C> sequence;
    C previous;  // NeutralZone stands for the centre; Brown for no cube (it is not on this board)
    C entered;
    bool wrong;
  } cases[] = {
      {"a cube that is not beside the last correct one", {C::Blue, C::Yellow}, C::Blue, C::Yellow, true},
      {"a cube beside it that is not due", {C::Blue, C::Yellow}, C::Blue, C::Red, true},
      {"the cube beside it that is due", {C::Blue, C::Red}, C::Blue, C::Red, false},
      {"the centre", {C::Blue, C::Yellow}, C::Blue, C::NeutralZone, false},
      {"any cube from the centre", {C::Blue, C::Yellow}, C::NeutralZone, C::Yellow, false},
      {"any cube from the centre, even one not due", {C::Blue, C::Yellow}, C::NeutralZone, C::Red, false},
      {"the first cube seen after a pick", {C::Blue, C::Yellow}, C::Brown, C::Red, false},
  };
  for (const Case& c : cases) {
    Start(GameType::Endurance);
    SimonCubeController* previous = c.previous == C::Brown ? nullptr : &CubeOf(c.previous);
    Repeating(c.sequence, {C::Blue}, previous);
    // Called once with no frame in between, so the result comes from entering the cube alone; the
    // hold time has no chance to run.
    Game().CubeUnderPointer(CubeOf(c.entered));
    EXPECT_EQ(Game().WrongMoves(), c.wrong ? 1 : 0) << c.what;
    EXPECT_EQ(Game()._isTwisteActive, c.wrong) << c.what;
    EXPECT_EQ(Game()._playerChoosenColors.size(), 1u) << c.what << ": no pick without a hold";
  }
}

TEST_F(MemoryTest, RestingOnAPickedCubePicksItAgainAfterTheLockAndTheHold) {
  using C = SimonColor;
  Start(GameType::Endurance);
  Repeating({C::Red, C::Yellow}, {}, nullptr);
  std::vector<double> picks;
  // Rests one frame at a time so that a pick is timed to 1/60 s, and gives up after 3 s. A wrong
  // pick is added to the player's colours too, which is why the second one is seen here.
  for (int i = 0; i < 60 * 3 && picks.size() < 2; ++i) {
    const size_t before = Game()._playerChoosenColors.size();
    RestOn(C::Red, 1.0 / 60);
    if (Game()._playerChoosenColors.size() != before) picks.push_back(engine.Time());
  }
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_NEAR(picks[1] - picks[0], 1.1, 0.06);
  EXPECT_EQ(Game().WrongPicks(), 1) << "Yellow was due";
  EXPECT_EQ(Game()._score, 10) << "the first pick paid the first board's reward";
  EXPECT_TRUE(Game()._isTwisteActive);
}

TEST_F(MemoryTest, ASequenceOfSixIsShownFasterThanOneOfFive) {
  using C = SimonColor;
  for (const auto& [held, step] : {std::pair{4, 0.45}, std::pair{5, 0.35}}) {
    Start(GameType::Endurance);
    SimonGameController& game = Game();
    const std::vector<C> colours = {C::Blue, C::Red, C::Yellow, C::Green, C::Blue};
    // Plants one colour fewer than is to be shown: the game adds one at the start of the turn, so
    // 4 held become 5 lit, and 5 become 6.
    game._simonChoosenColors.assign(colours.begin(), colours.begin() + held);
    std::vector<double> lit;
    bool wasLit = false;
    for (int i = 0; i < 60 * 8 && lit.size() < static_cast<size_t>(held + 1); ++i) {
      Hold({{0, 0}, 0}, 1.0 / 60);  // the pointer rests on the centre until the turn begins
      bool any = false;
      for (SimonCubeController* cube : game.Board()->CubeControllers) any = any || cube->IsLit();
      // Counts the change from dark to lit, not lit frames, so two equal colours in a row count
      // twice as long as a dark frame parts them.
      if (any && !wasLit) lit.push_back(engine.Time());
      wasLit = any;
    }
    ASSERT_EQ(lit.size(), static_cast<size_t>(held + 1)) << held + 1 << " colours";
    for (size_t i = 1; i < lit.size(); ++i)
      EXPECT_NEAR(lit[i] - lit[i - 1], step, 0.02) << held + 1 << " colours";
    EXPECT_EQ(game._simonChoosenColors.size(), static_cast<size_t>(held + 1));
  }
}

TEST_F(MemoryTest, AMistakeAsksForATwistThatNoDoubleTapInterruptsAndThenTheSequenceStartsAgain) {
  using C = SimonColor;
  Start(GameType::Endurance);
  Repeating({C::Blue, C::Yellow}, {C::Blue}, &CubeOf(C::Blue));
  const int before = Game()._score;
  Game().CubeUnderPointer(CubeOf(C::Yellow));
  ASSERT_TRUE(Game()._isTwisteActive);
  DoubleTap();
  EXPECT_FALSE(Game().Run->IsRestartMenuActive()) << "a double tap during the prompt does nothing";
  // Twists frame by frame for at most 2 s and stops as soon as the prompt ends, so the checks
  // below see the state right after it.
  for (int frame = 1; frame <= 120 && Game()._isTwisteActive; ++frame)
    Hold({{0, 0}, RecoveryTwist(frame, 14, 35, 20)}, 1.0 / 60);
  EXPECT_FALSE(Game()._isTwisteActive);
  EXPECT_GT(Game()._score, before) << "the twist pays";
  EXPECT_EQ(Game()._score, HudScore());
  EXPECT_TRUE(Game()._simonChoosenColors.empty());
  EXPECT_TRUE(Game()._isRecenterRequired);
  EXPECT_EQ(Game().SimonHudController->InformText->Value(), "Recenter Now!");
  EXPECT_TRUE(Game().SimonInputController->_isActive);

  // Back on the centre the next turn is one colour, opened by the flash of every cube.
  bool allLit = false;
  for (int i = 0; i < 60 * 3 && !allLit; ++i) {
    Hold({{0, 0}, 0}, 1.0 / 60);
    // Starts over as true in each frame: the cubes must be lit together, not one after another.
    // The centre is left out.
    allLit = true;
    for (SimonCubeController* cube : Game().Board()->CubeControllers)
      if (cube->Color != C::NeutralZone) allLit = allLit && cube->IsLit();
  }
  EXPECT_TRUE(allLit) << "every cube flashes";
  EXPECT_EQ(Game()._simonChoosenColors.size(), 1u);

  // In play a double tap opens the restart menu and stops everything.
  Hold({{0, 0}, 0}, 4);
  DoubleTap();
  EXPECT_TRUE(Game().Run->IsRestartMenuActive());
  EXPECT_FALSE(Game()._isGamePlaying);
  EXPECT_FALSE(Game().SimonInputController->_isActive);
}

TEST_F(MemoryTest, TheScriptedPlayerReachesTheSecondBoardKeepsTheSequenceThenStartsAgainAfterATwist) {
  // First a run without a player: its score is the mark the scripted run has to beat. The 91 s
  // outlast the countdown of 90, so the game-over scene has been asked for by then.
  Start(GameType::CountDown, 90);
  Play(nullptr, 91);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  services->scenes.clear();
  Start(GameType::CountDown, 90);
  SimonPlayer player;
  size_t longest = 0;
  std::vector<SimonColor> beforeChange, afterChange;
  int changes = 0;
  bool recentreShown = false, sawTwist = false, freshStart = false;
  for (int i = 0; i < 91 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    // Taken before the frame, since the frame may change the board; if it does, this is the state
    // as it stood on the old one.
    const int levelBefore = Game()._currentLevel;
    const std::vector<SimonColor> sequence = Game()._simonChoosenColors;
    engine.Frame();
    SimonGameController& game = Game();
    recentreShown = recentreShown || game.SimonHudController->InformText->Value() == "Recenter Now!";
    longest = std::max(longest, game._simonChoosenColors.size());
    if (game._currentLevel != levelBefore && changes++ == 0) beforeChange = sequence;
    if (changes == 1 && afterChange.empty() && game._simonChoosenColors.size() > beforeChange.size())
      afterChange = game._simonChoosenColors;
    if (game._isTwisteActive) sawTwist = true;
    if (sawTwist && !game._isTwisteActive && game._simonChoosenColors.size() == 1) freshStart = true;
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_TRUE(recentreShown);
  EXPECT_GE(changes, 1) << "the second board came";
  // Has to stop the test on a mismatch: std::equal below walks beforeChange.size() entries of
  // afterChange and would read past the end of a shorter one.
  ASSERT_EQ(afterChange.size(), beforeChange.size() + 1);
  EXPECT_TRUE(std::equal(beforeChange.begin(), beforeChange.end(), afterChange.begin()))
      << "the sequence goes on over the new board";
  EXPECT_EQ(Game().WrongMoves(), 1) << "one forbidden move, made on purpose";
  EXPECT_TRUE(sawTwist);
  EXPECT_TRUE(freshStart);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
