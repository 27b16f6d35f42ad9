/*
 * Plays the dance game inside a simulated engine, feeding it board moves and checking score, step
 * state, level order, HUD text and the scenes and messages handed to the services. A case starts
 * the game on its built-in charts or, through StartWith, on small charts whose timing can be
 * worked out by hand. Hold and Play then push board input frame by frame, and the checks read the
 * live controllers. Each Start has to come before the controllers are looked up, and the seconds
 * held are derived from how far a step must fall at the chart's tempo.
 */
#include "games/pointer/dance/dance.h"
#include "core/corvane_helper.h"
#include "engine/render/components.h"
#include "games/pointer/dance/dance_layout.h"
#include "games/pointer/dance/dance_player.h"
#include "minigame/hud_band.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

using namespace dance_layout;
using D = DirectionType;

/// A chart of one pattern at 120 a minute: two units a second.
DDMusicData Chart(DDMusic music, std::vector<MusicPatternData> steps) {
  // The single pattern is listed once in PatternList, so the steps are played through once. Scroll
  // speed is Tempo / 60, which makes 120 come out at 2 units a second, the figure Until divides
  // by.
  DDMusicData chart;
  chart.Music = music;
  chart.musicPattern = {{MusicPatternType::MusicPattern1, std::move(steps)}};
  chart.PatternList = {MusicPatternType::MusicPattern1};
  chart.Tempo = 120;
  return chart;
}

struct DanceTest : testing::GameFixture {
  DanceTest() : GameFixture(RegisterDanceGame, 18) {}
  // Looked up on every call and dereferenced unchecked, so a Start has to come first. Tests that
  // restart the game call it again instead of keeping the old reference.
  DDGameController& Game() { return *engine.FindComponent<DDGameController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Reads the number the HUD displays, not the controller's own count, so a comparison with it
  // also covers the display. Text that is not a number makes std::stoi throw.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }

  /// Plays the game on charts of the test's own.
  void StartWith(std::vector<DDMusicData> charts) {
    // Registered under the game's own asset path and names, so the loader picks up this
    // environment. The charts are captured by value because the builder can run after the caller's
    // vector is gone.
    engine.RegisterTemplate(DDAssetBundleLoadingController::ASSET_FOLDER_PATH,
                            DDAssetBundleLoadingController::environmentNames, [charts](Object& environment) {
                              BuildDanceEnvironment(environment);
                              // Has to follow the build, so that the list set here is the one the
                              // generator ends up with.
                              environment.GetInChildren<DDPatternGenerator>(true)->DDMusicDataList = charts;
                            });
    Start(GameType::Endurance);
  }
  // Tilts the board as far as the scripted player does, with no twist. The second member of
  // BoardMove is the twist in degrees.
  static BoardMove Toward(D cell) { return {CellOffset(cell) * DancePlayer::kTilt, 0}; }
  DirectionStep* FirstStep() {
    auto& pool = Game().patternGenerator->ActivePoolMusicList;
    // An empty pool gives null, so callers can assert on it before using the step.
    return pool.empty() ? nullptr : pool.front();
  }
  /// Seconds until a step that starts at the top of the view reaches the height given, at 2 units a
  /// second.
  static double Until(float y) { return (kViewHalfHeight - y) / 2; }
};

TEST_F(DanceTest, TheScriptedPlayerDancesThroughTheFirstChartIntoTheSecondAndOutscoresAStillBoard) {
  Start(GameType::CountDown, 60);
  // A null player leaves the board still. The extra second takes the run past its 60-second
  // countdown, so the game-over scene is requested.
  Play(nullptr, 61);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());

  // The loop below runs only while no scene has been requested; the scene left by the still run
  // would end it before its first frame.
  services->scenes.clear();
  services->sent.clear();
  Start(GameType::CountDown, 60);
  DancePlayer player;
  float secondTempoSpeed = 0;
  GameSoundEfect secondTrack{};
  // At most 3660 frames, which is 61 seconds at 60 a second. The loop stops as soon as the
  // game-over scene is requested.
  for (int i = 0; i < 61 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    DDGameController& game = Game();
    // Taken once, on the first frame that shows the second level. The zero speed marks it as not
    // yet taken, so later frames cannot overwrite it.
    if (game.levelsStarted == 2 && secondTempoSpeed == 0) {
      secondTempoSpeed = game.verticalScrolling->Speed;
      secondTrack = game.patternGenerator->LevelMusic();
    }
  }
  DDGameController& game = Game();
  EXPECT_GT(game.plainHits, 0);
  EXPECT_GT(game.bonusHits, 0) << "a step selected late scores double";
  EXPECT_GT(game.diagonalHits, 0);
  EXPECT_GT(game.centreHits, 0) << "a star twisted out";
  EXPECT_GT(game.misses, 0);
  EXPECT_GE(game.levelsStarted, 2);
  EXPECT_FLOAT_EQ(secondTempoSpeed, DanceCharts()[1].Tempo / 60);
  // Guards the speed check above: if both tempos were equal, it would pass even when the second
  // level kept the first one's speed.
  EXPECT_NE(DanceCharts()[1].Tempo, DanceCharts()[0].Tempo);
  EXPECT_EQ(secondTrack, GameSoundEfect::BeatBoxBGM2);

  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  // std::any_cast throws if the scene was given anything other than a GameOverInfo, which fails
  // the test.
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_EQ(info.Score, HudScore());
  EXPECT_GT(info.Score, still);
}

TEST_F(DanceTest, TheSameSeedAndScriptGiveTheSameScore) {
  int scores[2];
  for (int& score : scores) {
    // Seeded before Start, so that random draws made while the scene is set up repeat as well as
    // those made during play.
    engine.GetRandom().Seed(18);
    Start(GameType::Endurance);
    // A new player for each run, so nothing it remembers from the first can steer the second.
    DancePlayer player;
    Play(&player, 45);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  // Two runs that never scored would also be equal; this rules that out.
  EXPECT_GT(scores[0], 0);
}

TEST_F(DanceTest, TheTiltAngleChoosesACellAndTheGapsKeepThePreviousOne) {
  // Signed angles in degrees with the cell expected for each. The straight cells are wide and the
  // diagonals narrow: 40 is still Right, 42 is a gap, 44 and 46 are TopRight, 48 is a gap again
  // and 50 is Top. None is passed as the previous cell, so a gap shows up as None.
  const std::vector<std::pair<float, D>> table = {
      {0, D::Right},     {40, D::Right},    {-40, D::Right},       {42, D::None},         {44, D::TopRight},
      {46, D::TopRight}, {48, D::None},     {50, D::Top},          {90, D::Top},          {130, D::Top},
      {133, D::None},    {134, D::TopLeft}, {136, D::TopLeft},     {138, D::None},        {140, D::Left},
      {180, D::Left},    {-140, D::Left},   {-136, D::BottomLeft}, {-134, D::BottomLeft}, {-131, D::None},
      {-90, D::Bottom},  {-50, D::Bottom},  {-46, D::BottomRight}, {-44, D::BottomRight}, {-42, D::None},
  };
  for (const auto& [angle, cell] : table)
    EXPECT_EQ(DDInputController::SectorOf(angle, D::None), cell) << angle;
  EXPECT_EQ(DDInputController::SectorOf(42, D::Top), D::Top) << "a gap keeps what was chosen before";
}

TEST_F(DanceTest, TheBoardChoosesACellOnlyAfterTheDelayAndALevelBoardChoosesTheCentre) {
  StartWith({Chart(DDMusic::Music1, {{D::Top, Intervel::Intervel1}})});
  DDInputController& input = *Game().inputController;
  // Held well beyond the selection delay, so Left is settled before anything is recorded.
  Hold(Toward(D::Left), 0.6);
  EXPECT_EQ(input.CurrentDirection, D::Left);
  EXPECT_EQ(Game().directionTargetController->CurrentDirection, D::Left);
  // Left to right and back inside one wait announces nothing.
  std::vector<D> announced;
  // Subscribed only after Left was chosen, so that first announcement is not in the list.
  input.OnDirectionPointChanged.Subscribe([&](D cell) { announced.push_back(cell); });
  engine.RunSeconds(0.05);
  Hold(Toward(D::Right), 0.02);
  Hold(Toward(D::Left), 0.06);
  Hold(Toward(D::Left), 0.3);
  // Passes with nothing announced, and also with announcements as long as the last of them is
  // Left.
  EXPECT_TRUE(announced.empty() || announced.back() == D::Left);
  // A level board, whatever the angle: the centre.
  Hold({{0.01f, 0.01f}, 0}, 0.6);
  // Equal tilts of 0.01 give an angle of 45 degrees, which is inside the TopRight sector. Centre
  // must still win, so the amount of tilt is weighed before the angle.
  EXPECT_EQ(input.CurrentDirection, D::Center);
  EXPECT_TRUE(Game().directionTargetController->DirectionNodeList[4]->IsActive);
  EXPECT_FALSE(Game().directionTargetController->DirectionNodeList[3]->IsActive);
  // Both axes at full tilt: the diagonal, though its sector is only 3 degrees wide.
  Hold(Toward(D::BottomRight), 0.6);
  EXPECT_EQ(input.CurrentDirection, D::BottomRight);
}

TEST_F(DanceTest, AStepScoresOnItsCellDoubleWhenChosenLateAndNothingOnAnother) {
  struct Case {
    const char* name;
    D before, after;  // the cell held until the step has passed its detector, and after
    int score;
    bool greyed;
  };
  const Case cases[] = {
      {"chosen early", D::Top, D::Top, kScoreIncremented, false},
      {"chosen late", D::Left, D::Top, 2 * kScoreIncremented, false},
      {"another cell", D::Right, D::Right, 0, true},
  };
  // Each case restarts the game, so scores, misses and level counts begin afresh.
  for (const Case& c : cases) {
    // The second Top step trails the first by Intervel4. It keeps the first level open, which is
    // why levelsStarted is still expected to be 1 after the first step has been hit or caught.
    StartWith({Chart(DDMusic::Music1, {{D::Top, Intervel::Intervel4}, {D::Top, Intervel::Intervel1}}),
               Chart(DDMusic::Music2, {{D::Bottom, Intervel::Intervel1}})});
    // Fetched before the step is played, because a hit takes it out of the active pool while the
    // checks still need it.
    DirectionStep* step = FirstStep();
    ASSERT_NE(step, nullptr);
    // Ends 0.05 seconds after the step passes the detector above its row. The cell held up to here
    // decides between early and late.
    Hold(Toward(c.before), Until(kTopRowY + kDetectorAbove) + 0.05);
    // Adds the fall from detector to row plus 0.3 seconds, so the score is read 0.35 seconds after
    // the step reaches the row.
    Hold(Toward(c.after), Until(kTopRowY) - Until(kTopRowY + kDetectorAbove) + 0.3);
    EXPECT_EQ(Run().GetGameScore(), c.score) << c.name;
    EXPECT_EQ(step->Greyed(), c.greyed) << c.name;
    if (!c.greyed) {
      EXPECT_EQ(step->GetObject().Parent(), Game().patternGenerator->DeActiveHeader) << c.name;
      EXPECT_FALSE(step->GetObject().ActiveInHierarchy()) << c.name << ": a parked step is out of sight";
    }
    // Hit, it is parked; missed, it falls on to the catcher.
    Hold(Toward(c.after), Until(kCatcherY) - Until(kTopRowY) + 0.5);
    EXPECT_EQ(Game().misses, c.greyed ? 1 : 0) << c.name;
    EXPECT_EQ(Game().levelsStarted, 1) << c.name;
  }
}

TEST_F(DanceTest, AStarWaitsOnThePadForItsTwistAndScoresByIt) {
  struct Case {
    const char* name;
    float left, right;  // degrees of twist to each side
    int score;
    std::string popUp;
    bool greyed;
  };
  // Each side twisted is worth 10. Both sides give 20 and also count as a hit, which adds
  // kScoreIncremented. One side keeps its 10, but the star is greyed like a miss and gets no step
  // score.
  const Case cases[] = {
      {"both sides", 9.5f, 9.5f, 20 + kScoreIncremented, "30", false},
      {"one side", 9.5f, 0, 10, "10", true},
      {"no twist", 0, 0, 0, "", true},
  };
  for (const Case& c : cases) {
    StartWith({Chart(DDMusic::Music1, {{D::Center, Intervel::Intervel1}}),
               Chart(DDMusic::Music2, {{D::Bottom, Intervel::Intervel1}})});
    DirectionStep* step = FirstStep();
    // A level board selects the centre, the cell a star needs, and is held until just after the
    // star gets there.
    Hold({}, Until(kCentreRowY) + 0.2);
    ASSERT_TRUE(Run().IsTwisteActive) << c.name;
    // Parented to the pad, the star no longer travels with the scroller, which is why its height
    // stays put in the check further down.
    EXPECT_EQ(step->GetObject().Parent(), &Game().dancingPadController->GetObject()) << c.name;
    EXPECT_TRUE(Game().hudController->InfoTextBox->Visible()) << c.name;
    EXPECT_EQ(Game().hudController->InformText->Value(), DDGameController::_twistText) << c.name;
    const float waitingAt = step->GetTransform().Position().y;
    // Twists gradually over 20 frames, a third of a second. With 9.5 degrees the first frame has
    // 0.475 and the last the full 9.5. A side of 0 leaves the board level for the same length of
    // time.
    for (int i = 1; i <= 20; ++i) Hold({{0, 0}, c.left * static_cast<float>(i) / 20}, 1.0 / 60);
    Hold({{0, 0}, c.left}, 0.3);
    EXPECT_FLOAT_EQ(step->GetTransform().Position().y, waitingAt) << "it waits while the prompt is up";
    for (int i = 1; i <= 20; ++i) Hold({{0, 0}, -c.right * static_cast<float>(i) / 20}, 1.0 / 60);
    Hold({{0, 0}, -c.right}, 0.3);
    // Long enough for the prompt to run out in the cases where the twist was not completed.
    Hold({}, 4.5);
    EXPECT_FALSE(Run().IsTwisteActive) << c.name;
    EXPECT_EQ(Run().GetGameScore(), c.score) << c.name;
    EXPECT_EQ(Run().MiniGameHudController->TwistScoreAnimated->Value(), c.popUp) << c.name;
    EXPECT_EQ(step->Greyed(), c.greyed) << c.name;
    Hold({}, 3);
    EXPECT_GE(Game().levelsStarted, 2) << c.name << ": hit or caught, the star ends its level";
  }
}

TEST_F(DanceTest, ASecondStarDuringTheTwistIsMissedSoTheLevelStillEnds) {
  StartWith({Chart(DDMusic::Music1, {{D::Center, Intervel::Intervel1}, {D::Center, Intervel::Intervel1}}),
             Chart(DDMusic::Music2, {{D::Bottom, Intervel::Intervel1}})});
  // A copy, because the active pool changes as the stars are dealt with while both pointers are
  // still needed.
  std::vector<DirectionStep*> steps(Game().patternGenerator->ActivePoolMusicList.begin(),
                                    Game().patternGenerator->ActivePoolMusicList.end());
  ASSERT_EQ(steps.size(), 2u);
  Hold({}, Until(kCentreRowY) + 0.2);
  ASSERT_TRUE(Run().IsTwisteActive);
  Hold({}, 1.2);  // the second star reaches the centre while the prompt is still up
  EXPECT_TRUE(steps[1]->Greyed());
  // The late star must not take the waiting place, or the first one would never be resolved.
  EXPECT_EQ(Game().directionTargetController->WaitingStep(), steps[0]);
  Hold({}, 8);
  // No twist was made, so the star that waited is missed along with the one that came during the
  // prompt.
  EXPECT_EQ(Game().misses, 2);
  EXPECT_EQ(Game().levelsStarted, 2);
}

TEST_F(DanceTest, LevelsTakeTheChartsInTurnThenRepeatTheLastWithTheirTunes) {
  Start(GameType::Endurance);
  DDPatternGenerator& generator = *Game().patternGenerator;
  // Six charts share three tunes. Levels 1 and 3 use the second tune, levels 2, 4 and 5 the third,
  // and levels past the last chart stay on Music6.
  const std::map<int, std::pair<DDMusic, GameSoundEfect>> expected = {
      {0, {DDMusic::Music1, GameSoundEfect::BeatBoxBGM1}},
      {1, {DDMusic::Music2, GameSoundEfect::BeatBoxBGM2}},
      {2, {DDMusic::Music3, GameSoundEfect::BeatBoxBGM3}},
      {3, {DDMusic::Music4, GameSoundEfect::BeatBoxBGM2}},
      {4, {DDMusic::Music5, GameSoundEfect::BeatBoxBGM3}},
      {5, {DDMusic::Music6, GameSoundEfect::BeatBoxBGM3}},
      {6, {DDMusic::Music6, GameSoundEfect::BeatBoxBGM3}},
      {7, {DDMusic::Music6, GameSoundEfect::BeatBoxBGM3}},
  };
  const std::size_t pooled = generator.ActivePoolMusicList.size();
  for (const auto& [level, want] : expected) {
    // Start has already generated level 0, so only later levels are generated here.
    if (level > 0) {
      // Walks a copy, since AddToFreePool changes the active list. Returning every step by hand
      // stands for finishing the level without playing it.
      for (DirectionStep* step : std::vector<DirectionStep*>(generator.ActivePoolMusicList.begin(),
                                                             generator.ActivePoolMusicList.end()))
        generator.AddToFreePool(*step);
      generator.generateStepsCorrespondingToLevel();
    }
    EXPECT_EQ(generator.PlayingMusic, want.first) << level;
    EXPECT_EQ(generator.LevelMusic(), want.second) << level;
    EXPECT_FLOAT_EQ(Game().verticalScrolling->Speed,
                    DanceCharts()[static_cast<size_t>(want.first)].Tempo / 60);
  }
  EXPECT_GE(pooled, 1u);

  // With three charts the third repeats.
  StartWith({Chart(DDMusic::Music1, {{D::Top, Intervel::Intervel1}}),
             Chart(DDMusic::Music2, {{D::Top, Intervel::Intervel1}}),
             Chart(DDMusic::Music3, {{D::Top, Intervel::Intervel1}})});
  // StartWith has built a new environment, so the generator is fetched again.
  DDPatternGenerator& three = *Game().patternGenerator;
  std::vector<DDMusic> played = {three.PlayingMusic};
  for (int i = 0; i < 3; ++i) {
    three.AddToFreePool(*three.ActivePoolMusicList.front());
    three.generateStepsCorrespondingToLevel();
    played.push_back(three.PlayingMusic);
  }
  EXPECT_EQ(played,
            (std::vector<DDMusic>{DDMusic::Music1, DDMusic::Music2, DDMusic::Music3, DDMusic::Music3}));
  // Four levels of one step each leave a single step object across both pools, showing that steps
  // come from the free pool and are not created anew.
  EXPECT_EQ(three.FreePoolMusicStepList.size() + three.ActivePoolMusicList.size(), 1u) << "one step, reused";
}

TEST_F(DanceTest, TheChartsKeepTheirTunesTempoAndTheirStarsApart) {
  const std::vector<DDMusicData>& charts = DanceCharts();
  ASSERT_EQ(charts.size(), 6u);
  const DDMusicSettings& settings = DanceSettings();
  std::map<int, float> tempoOfTune;
  for (std::size_t level = 0; level < charts.size(); ++level) {
    const DDMusicData& chart = charts[level];
    EXPECT_EQ(static_cast<std::size_t>(chart.Music), level) << "no gap in the numbering";
    EXPECT_LE(chart.musicPattern.size(), 5u);
    // Chart 0 has the first tune, charts 1 and 3 the second, and the others the third, the same
    // sharing as in the level order above.
    const int tune = level == 0 ? 0 : level == 1 || level == 3 ? 1 : 2;
    if (!tempoOfTune.count(tune)) tempoOfTune[tune] = chart.Tempo;
    EXPECT_FLOAT_EQ(chart.Tempo, tempoOfTune[tune]) << "chart " << level << " plays over another tempo";
    // Stars more than four seconds apart; steps no closer than the reach of a late player.
    const float unitsPerSecond = chart.Tempo / 60;
    // Distance travelled since the chart began. It runs on from one pattern to the next, so stars
    // on either side of a join are compared too. The far negative start lets the first star pass.
    float y = 0, lastStar = -1e9f;
    for (MusicPatternType type : chart.PatternList) {
      for (const MusicPattern& pattern : chart.musicPattern) {
        if (pattern.musicPatternType != type) continue;
        for (const MusicPatternData& data : pattern.musicPatternData) {
          EXPECT_FALSE(settings.GetDirectionResource(data.directionType).empty());
          if (data.directionType == D::Center) {
            // Distance is turned into seconds by the chart's own speed. At a tempo of 120, for
            // instance, stars must be more than 8 units apart.
            EXPECT_GT((y - lastStar) / unitsPerSecond, 4) << "chart " << level;
            lastStar = y;
          }
          // Added after the step is checked, because an interval is the gap behind its step, not
          // the one before it.
          y += settings.GetIntervelValue(data.intervel);
        }
        break;
      }
    }
  }
  EXPECT_EQ(tempoOfTune.size(), 3u);
  EXPECT_NE(tempoOfTune[0], tempoOfTune[1]);
  EXPECT_NE(tempoOfTune[1], tempoOfTune[2]);
}

TEST_F(DanceTest, TheDoubleTapStopsTheStageAndEndPostsOnceWithTheHudScore) {
  Start(GameType::Endurance);
  DancePlayer player;
  Play(&player, 14);
  ASSERT_GT(Run().GetGameScore(), 0);
  ASSERT_FALSE(Run().IsTwisteActive);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  // Opening the menu already posts the score. The same count is checked after the game is ended,
  // so ending must not post a second time.
  EXPECT_EQ(services->sent.size(), 1u);
  DDGameController& game = Game();
  const float scrollerAt = game.verticalScrolling->GetTransform().Position().y;
  const int score = Run().GetGameScore();
  // The player goes on moving the board for five seconds, so the unchanged scroller and score
  // prove that input is ignored as well as time.
  Play(&player, 5);
  EXPECT_FLOAT_EQ(game.verticalScrolling->GetTransform().Position().y, scrollerAt);
  EXPECT_FALSE(game.videoController->Playing());
  EXPECT_EQ(game.equalizerController->_horizontalAnimator->speed, 0);
  EXPECT_EQ(Run().GetGameScore(), score);
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_NE(menu, nullptr);
  menu->EndGameClicked();
  engine.RunSeconds(0.2);
  EXPECT_EQ(services->sent.size(), 1u);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, HudScore());
}

TEST_F(DanceTest, TheShowsNameStaysOutOfTheScoresBandOnEveryScreen) {
  Start(GameType::Endurance);
  auto* stage = engine.FindComponent<StageVideo>();
  ASSERT_TRUE(stage && stage->sign);
  const Object& sign = stage->sign->GetObject();
  for (Vec2 screen : {Vec2{360, 640}, Vec2{390, 844}, Vec2{820, 1180}}) {
    engine.Input().screenSize = screen;
    // One frame lets the layout respond to the new screen size before anything is measured.
    engine.Frame();
    const float top = sign.GetTransform().Position().y + stage->sign->size / 2;
    EXPECT_LT(top, hud_band::PlayTop(engine)) << screen.x << " x " << screen.y;
    EXPECT_GT(sign.GetTransform().Position().y, kWallCentreY) << "it stays on the wall's upper half";
  }
}

TEST_F(DanceTest, ArrowsComingDownThroughTheScoresBandPassUnderItsCoverOnEveryScreen) {
  for (Vec2 screen : {Vec2{360, 640}, Vec2{390, 844}, Vec2{820, 1180}}) {
    // Set before Start, so the stage is built for this screen.
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    const Camera* camera = CorvaneHelper::GetCamera(engine);
    ASSERT_TRUE(camera);
    ASSERT_TRUE(camera->GetObject().Get<HudBandCover>()) << "the band is covered over the world";
    DancePlayer player;
    int inBand = 0;
    // Twelve seconds played one frame at a time, so that every frame in which an arrow touches the
    // band is inspected.
    for (int frame = 0; frame < 12 * 60; ++frame) {
      Play(&player, 1.0 / 60);
      for (const DirectionStep* step : Game().patternGenerator->ActivePoolMusicList) {
        if (!hud_band::Reaches(engine, step->GetObject())) continue;
        ++inBand;
        for (const SpriteRenderer* sprite : step->GetObject().GetAllInChildren<SpriteRenderer>())
          ASSERT_LT(sprite->sortingOrder, HudBandCover::kSortingOrder) << screen.x << " x " << screen.y;
      }
    }
    // Without an arrow in the band the sorting check would never have run, and the loop would pass
    // without proving anything.
    EXPECT_GT(inBand, 0) << screen.x << " x " << screen.y << ": arrows do come down through the band";
  }
}

}  // namespace
}  // namespace corvane
