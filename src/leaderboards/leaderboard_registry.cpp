/*
 * Ties each leaderboard and progress screen id to a builder that puts the matching controller on
 * the screen's object. Controllers that serve several screens are given the id they stand for, so
 * one class can back more than one entry.
 */
#include "leaderboards/leaderboard_registry.h"

#include "core/asset_tables.h"
#include "engine/scene/engine.h"
#include "leaderboards/after_game_board.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/game_board.h"
#include "leaderboards/global_board.h"
#include "leaderboards/level_board.h"
#include "leaderboards/match_board.h"
#include "leaderboards/personal_log.h"
#include "leaderboards/progress_screen.h"

namespace corvane {

void RegisterLeaderboardScreens(Engine& engine) {
  // Captures the engine by reference, which is sound because add is called only while this
  // function runs; the builders themselves do not capture it.
  auto add = [&engine](GameScreen screen, TemplateBuilder builder) {
    RegisterScreenTemplate(engine, screen, std::move(builder));
  };
  add(GameScreen::GameWiseLeaderboard, [](Object& o) { o.Add<GameWiseLeaderbordScreenController>(); });
  add(GameScreen::GlobalLeaderbordOld, [](Object& o) { o.Add<GlobalLeaderBoardScreenController>(); });
  add(GameScreen::GlobalLeaderBoardSettingsScreen,
      [](Object& o) { o.Add<GlobalLeaderBoardSettingsScreenController>(); });
  // The level games share one board and one filter screen; each game opens the board by its own id.
  add(GameScreen::BaselineLeaderboardScreenSettings, [](Object& o) {
    o.Add<GlobalLeaderBoardSettingsScreenController>(GameScreen::BaselineLeaderboardScreenSettings);
  });
  for (GameScreen levelBoard : {GameScreen::BaselineLeaderboardScreen, GameScreen::NinjaLeaderBoard})
    add(levelBoard, [levelBoard](Object& o) { o.Add<LevelLeaderboardScreenController>(levelBoard); });
  add(GameScreen::AHMLeaderboard, [](Object& o) { o.Add<AHMLeaderboard>(); });
  add(GameScreen::PersonalLogScreen, [](Object& o) { o.Add<PersonalLogScreenController>(); });
  // Both after-game screens reuse the personal log controller and pass their id; the plain
  // personal log above is built without one.
  for (GameScreen afterGame :
       {GameScreen::GameOverLandscapePersonalLogScreen, GameScreen::GameOverPortraitPersonalLogScreen})
    add(afterGame, [afterGame](Object& o) { o.Add<PersonalLogScreenController>(afterGame); });
  add(GameScreen::MyPerfomance, [](Object& o) { o.Add<MyPerfomanceScreenController>(); });
  add(GameScreen::Progress, [](Object& o) { o.Add<ProgressController>(); });
  RegisterAfterGameBoard(engine);
}

}  // namespace corvane
