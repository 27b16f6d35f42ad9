/*
 * Fills the engine with the mini-games and the framework around them. InstallMiniGames makes sure
 * the app state exists, installs the run services, has RegisterGames fill a new registry, and lets
 * that registry register its scenes before it becomes an engine service. The menu, mix and
 * selection templates and the remaining scenes follow, and the run controllers come last, when all
 * of this is in place. The registry service also marks the work as done, so a second call changes
 * nothing.
 */
#include "app/game_registry.h"

#include "core/asset_tables.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/arcade/asteroids/asteroid_game.h"
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "games/arcade/brunchbuilder/brunch_builder.h"
#include "games/arcade/doodlejumper/doodlejumper.h"
#include "games/arcade/invaders/invaders.h"
#include "games/arcade/joust/joust.h"
#include "games/arcade/racquetball/racquetball.h"
#include "games/arcade/snake/snake_game.h"
#include "games/arcade/spaceescape/spaceescape.h"
#include "games/arcade/stacktowers/stack_towers.h"
#include "games/levels/baseline/baseline.h"
#include "games/levels/bubble/bubble.h"
#include "games/levels/combo/combo.h"
#include "games/levels/planktester/plank_tester.h"
#include "games/levels/planktimer/plank_timer.h"
#include "games/levels/slicing/slicing_game.h"
#include "games/pointer/archery/archery.h"
#include "games/pointer/cuberunner/cube_runner.h"
#include "games/pointer/dance/dance.h"
#include "games/pointer/dots/dots.h"
#include "games/pointer/fishing/fishing.h"
#include "games/pointer/frogger/frogger.h"
#include "games/pointer/golf/golf.h"
#include "games/pointer/lettergame/lettergame.h"
#include "games/pointer/mazechase/mazechase.h"
#include "games/pointer/memory/memory.h"
#include "games/pointer/rollingmaze/rolling_maze.h"
#include "games/pointer/skeet/skeet.h"
#include "games/pointer/treasurehunt/treasure_hunt.h"
#include "games/runners/corechase/core_chase.h"
#include "games/runners/corechasepro/core_chase_pro.h"
#include "games/runners/funrunner/fun_runner.h"
#include "games/runners/sprintstack/sprint_stack.h"
#include "games/runners/tagger/tagger.h"
#include "games/runners/toughrunner/tough_runner.h"
#include "games/runners/wakeboard/wakeboard.h"
#include "games/vehicles/bikerace/bike_race.h"
#include "games/vehicles/bobsled/bobsled.h"
#include "games/vehicles/glider/glider.h"
#include "games/vehicles/kart/kart_race.h"
#include "games/vehicles/mountainbike/mountain_bike.h"
#include "minigame/app_services.h"
#include "minigame/game_category.h"
#include "minigame/game_list.h"
#include "minigame/game_mix.h"
#include "minigame/game_over.h"
#include "minigame/mix_setup.h"
#include "minigame/offline_queue.h"
#include "minigame/random_game.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/start_scene.h"
#include "shell/menus.h"
#include "workouts/howitworks/how_it_works.h"
#include "workouts/planktest/plank_test_game.h"
#include "workouts/programmes/exercise_stage.h"

#include <memory>

namespace corvane {

// Both arguments go to each game's own function, so a new game needs its include above and a call
// here. Nothing here checks for repeats: calling this twice with the same registry runs each
// registration twice. InstallMiniGames avoids that by passing a registry it has just made.
void RegisterGames(Engine& engine, GameRegistry& registry) {
  RegisterBrickBreakerGame(engine, registry);
  RegisterRacquetballGame(engine, registry);
  RegisterSnakeGame(engine, registry);
  RegisterZidevoDazeroruzGame(engine, registry);
  RegisterDotGame(engine, registry);
  RegisterFroggerGame(engine, registry);
  RegisterFishingGame(engine, registry);
  RegisterDanceGame(engine, registry);
  RegisterCubeRunnerGame(engine, registry);
  RegisterKartRaceGame(engine, registry);
  RegisterBobsledGame(engine, registry);
  RegisterStackTowersGame(engine, registry);
  RegisterAsteroidGame(engine, registry);
  RegisterDoodleJumperGame(engine, registry);
  RegisterBubbleBalanceGame(engine, registry);
  RegisterVovedUvazoGame(engine, registry);
  RegisterInvadersGame(engine, registry);
  RegisterJoustGame(engine, registry);
  RegisterSpaceEscapeGames(engine, registry);
  RegisterBrunchBuilderGame(engine, registry);
  RegisterCoreChaseGame(engine, registry);
  RegisterCoreChaseProGames(engine, registry);
  RegisterSprintStackGame(engine, registry);
  RegisterWakeboardGame(engine, registry);
  RegisterDevereGame(engine, registry);
  RegisterToughRunnerGame(engine, registry);
  RegisterFunRunnerGame(engine, registry);
  RegisterMountainBikeGame(engine, registry);
  RegisterAirHockeyGame(engine, registry);
  RegisterAirHockeyOnlineGame(engine, registry);
  RegisterMemoryGame(engine, registry);
  RegisterGolfGame(engine, registry);
  RegisterArcheryGame(engine, registry);
  RegisterSkeetGame(engine, registry);
  RegisterLetterGame(engine, registry);
  RegisterTreasureHuntGame(engine, registry);
  RegisterMazeChaseGame(engine, registry);
  RegisterPlankTimerGame(engine, registry);
  RegisterBaseLineGame(engine, registry);
  RegisterBikeRaceGame(engine, registry);
  RegisterRollingMazeGame(engine, registry);
  RegisterGliderGame(engine, registry);
}

void InstallMiniGames(Engine& engine, std::shared_ptr<RunServices> services) {
  // The registry service doubles as the "already installed" mark. It is set only further down,
  // once the registry is filled, so the mark does not hold while the games are registering. On a
  // repeated call the services passed in are dropped unused.
  if (engine.GetService<GameRegistry>()) return;
  // The app state first: the framework reads and writes the run in it.
  if (!GameState::Find()) {
    // Each part is looked for separately. With a PersistenceManager present but no GameState, the
    // new object gets a GameState only; with neither, it gets both, the PersistenceManager first.
    // When a GameState exists, no object is made.
    Object& state = engine.PersistentScene().Create("AppState");
    if (!PersistenceManager::Find()) state.Add<PersistenceManager>();
    state.Add<GameState>();
  }
  // The pointer is moved on as it came, null included, so `services` must not be used below this
  // line.
  InstallMiniGameServices(engine, std::move(services));
  // Held locally until it is complete: a game that asks the engine for the registry while
  // registering finds none yet, and has to use the reference it is given.
  auto registry = std::make_shared<GameRegistry>();
  RegisterGames(engine, *registry);
  // Has to follow RegisterGames, since before it the registry holds no games whose scenes could be
  // registered.
  registry->RegisterScenes(engine);
  engine.SetService<GameRegistry>(registry);
  // A template already registered under this name is kept. The same rule holds for the screens and
  // scenes below, so whatever was registered earlier wins.
  if (!engine.HasTemplate(kFrameworkBundle, kRestartMenuTemplate))
    engine.RegisterTemplate(kFrameworkBundle, kRestartMenuTemplate,
                            [](Object& o) { o.Add<KRVRestartGameController>(); });
  // The mix setup and the screens it opens, under their bundle rows.
  auto screen = [&engine](GameScreen id, TemplateBuilder builder) {
    // An id without a row in the screen table is skipped silently and its builder dropped. The
    // engine is captured by reference, which is enough because the helper is used only inside this
    // function.
    auto row = FindScreenRow(id);
    if (row && !engine.HasTemplate(row->bundle, row->screenTemplate))
      engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate), std::move(builder));
  };
  screen(GameScreen::GameMixScreen, [](Object& o) { o.Add<GameMixScreenController>(); });
  screen(GameScreen::ChallenegeGameSelectionScreen, [](Object& o) { o.Add<ChallengeGameSelectionScreen>(); });
  screen(GameScreen::GameSelectionScreen, [](Object& o) { o.Add<GameSelectionScreenController>(); });
  screen(GameScreen::GameCategoryScreen, [](Object& o) { o.Add<GameCategoryScreenController>(); });
  // Shares its controller with GameSelectionScreen but passes its own id; the other screen is
  // built with the constructor's default.
  screen(GameScreen::GameSelectionScreenPremium,
         [](Object& o) { o.Add<GameSelectionScreenController>(GameScreen::GameSelectionScreenPremium); });
  screen(GameScreen::RandomGameTypeSelectionScreen,
         [](Object& o) { o.Add<SelectRandomGameScreenController>(); });
  screen(GameScreen::SinglePhoneSetTimerScreen,
         [](Object& o) { o.Add<SinglePhoneSetTimerScreenController>(); });
  if (!engine.HasScene(scenes::kGameStart)) engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
  if (!engine.HasScene(scenes::kGameOver)) engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
  // The 30-day plank test has no game id and no menu; developers open its scene by name.
  if (!engine.HasScene(planktest::kScene)) planktest::RegisterPlankTestScene(engine);
  if (!engine.HasScene(kPlankTesterScene)) RegisterPlankTesterScene(engine);
  // The stage the micro-workouts' exercise clips are recorded on.
  if (!engine.HasScene(kExerciseStageScene)) RegisterExerciseStageScene(engine);
  // The stage the home screen's "how it works" film is recorded on.
  if (!engine.HasScene(kHowItWorksScene)) RegisterHowItWorksScene(engine);
  // The home screen sends the runs that are waiting, each with its own player's token.
  MainMenuScreenController::sendOfflineQueue = [](Engine& engine, std::function<void(bool)> observer) {
    // The queue is looked up at each call, in the engine the caller passes, so the hook captures
    // nothing. Without a queue, nothing is sent and the observer is not called.
    if (auto* queue = engine.GetService<LocalExerciseDataController>())
      queue->SendNextExerciseData(std::move(observer));
  };
  // Reached once per engine thanks to the check at the top; without it a second call would add
  // another pair of controllers.
  Object& runner = engine.PersistentScene().Create("MiniGames");
  runner.Add<MainGameController>();
  runner.Add<GameMixController>();
}

}  // namespace corvane
