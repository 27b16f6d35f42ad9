// The game commands: start a game from its start screen, let its scripted player play, read the score.

#include "app/game_registry.h"
#include "drive.h"
#include "engine/scene/engine.h"
#include "games/airhockey/table/match_frame.h"
#include "minigame/exercise.h"
#include "minigame/hud.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/start_scene.h"
#include "platform/motion/simulated_board.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <ostream>

namespace corvane::drive {
namespace {

// Starts a game through its start screen, plays it with the game's scripted player and prints its
// score. The game command writes the chosen game and kind of run into the shared run state, which
// CurrentGame later reads to find the registry entry that the playing commands work on. Those go
// through Autoplay, which calls PlayFrame once for each engine frame, so moves reach the game
// through the simulated board. Every wait counts engine time, and a command that cannot go on
// throws Failure.
constexpr double kSceneSeconds = 10;
constexpr double kRunKindSeconds = 1.2;

// Finds the game by the id in the run state, not by the open scene, so it also answers while the
// start screen shows. The entry returned belongs to the registry.
const GameEntry& CurrentGame(Session& s) {
  Engine& engine = s.GetEngine();
  const auto* registry = engine.GetService<GameRegistry>();
  auto* services = engine.GetService<RunServices>();
  const GameEntry* game = registry && services ? registry->Find(GameId(services->Run())) : nullptr;
  if (!game) throw Failure("no game is being played");
  return *game;
}

const Registration game(
    "game", "game ID endurance | game ID countdown SECONDS   start a game from its start screen",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2) throw Failure("usage: game ID endurance | game ID countdown SECONDS");
      Engine& engine = s.GetEngine();
      // Comes before the registry and the run services are fetched, as both are used below without
      // a null check.
      InstallMiniGames(engine);
      const int id = static_cast<int>(Number(a, 0, "ID"));
      const auto* registry = engine.GetService<GameRegistry>();
      const GameEntry* entry = registry->Find(id);
      if (!entry) throw Failure(fmt::format("game {} is not built", id));
      const bool countdown = a[1] == "countdown";
      if (!countdown && a[1] != "endurance") throw Failure("the run is endurance or countdown");
      const int seconds = countdown ? static_cast<int>(Number(a, 2, "SECONDS")) : 0;
      // The range is checked after the cast has dropped any fraction: 90.9 runs as 90, and 0.5
      // becomes 0 and is refused.
      if (countdown && (seconds < 1 || seconds > 3600)) throw Failure("a count-down runs 1 to 3600 seconds");

      // The run state has to be complete before the start scene is asked for; a selection left by
      // an earlier run is cleared with it.
      GameState& run = engine.GetService<RunServices>()->Run();
      run.CurrenPremiumGameType = static_cast<PremiumGameType>(id);
      run.CurrentChallegeType = ChallengeType::SinglePlayer;
      run.CurrentGameType = countdown ? GameType::CountDown : GameType::Endurance;
      run.CurrenPremiumGameSelectionInfo.reset();
      MainGameController::GetSharedInstance(engine).ShowGameStartScene();
      if (entry->begin) {
        // A game that opens on a menu of its own: the player starts its first level there.
        if (!s.Until([&] { return engine.ActiveScene().Name() == entry->scene; }, kSceneSeconds))
          throw Failure("the game's scene did not start");
        s.Seconds(kRunKindSeconds);
        entry->begin(engine);
        s.Out() << "game " << id << " " << entry->title << "\n";
        return;
      }
      // A game without a start screen (the online match) opens on its own first scene.
      auto arrived = [&] {
        return engine.ActiveScene().Name() == scenes::kGameStart ||
               engine.ActiveScene().Name() == entry->scene;
      };
      if (!s.Until(arrived, kSceneSeconds)) throw Failure("the start screen did not open");
      // Already on the game's own scene, so there is no Play button to click and the command is
      // done.
      if (engine.ActiveScene().Name() == entry->scene) {
        s.Out() << "game " << id << " " << entry->title << "\n";
        return;
      }
      s.Seconds(kRunKindSeconds);
      auto* start = engine.FindComponent<StartGameController>(true);
      auto* timer = engine.FindComponent<SetTimerScreenController>(true);
      if (s.chosenQuality && start->QualitySettingsGroup && start->QualitySettingsGroup->Visible()) {
        // 0 picks low, 2 picks medium and any other number picks high, so 1 gives high as well.
        Toggle* pick = *s.chosenQuality == 0   ? start->LowQuality
                       : *s.chosenQuality == 2 ? start->MediumQuality
                                               : start->HighQuality;
        if (!pick->IsOn()) pick->Click();
        s.Frames(1);
      }
      if (countdown && timer && timer->GetObject().ActiveSelf()) {
        // The two fields take two digits each: 90 seconds are typed as "01" and "30", 3600 as "60"
        // and "00".
        timer->Fields().setMinute->Type(fmt::format("{:02}", seconds / 60));
        timer->Fields().setSecond->Type(fmt::format("{:02}", seconds % 60));
        timer->PlayNow->Click();
      } else {
        // With no timer screen to type into, the time goes straight into the run state, and must
        // be there before Play is clicked.
        if (countdown) run.CurrentGameInfo->CountDownTime = seconds;
        start->Play->Click();
      }
      if (!s.Until([&] { return engine.ActiveScene().Name() == entry->scene; }, kSceneSeconds))
        throw Failure("the game's scene did not start");
      s.Out() << "game " << id << " " << entry->title << "\n";
    });

/// The game's scripted player plays for that many seconds of engine time, through the board.
void Autoplay(Session& s, const GameEntry& entry, double seconds) {
  if (!entry.player) throw Failure("this game has no scripted player");
  std::unique_ptr<ScriptedPlayer> player = entry.player();
  // Sixty frames make one second of engine time, so 2.5 seconds play 150 frames; zero or less
  // plays none.
  const int frames = static_cast<int>(seconds * 60);
  // No real move comes near these values, so the first frame in the game's scene sends both tilt
  // and twist.
  BoardMove last{{1e9f, 1e9f}, 1e9f};
  for (int i = 0; i < frames; ++i) PlayFrame(s, entry, *player, last);
}

const Registration autoplay("autoplay",
                            "autoplay SECONDS     the game's scripted player plays, through the board",
                            [](Session& s, const std::vector<std::string>& a) {
                              Expect(a, 1, "autoplay SECONDS");
                              Autoplay(s, CurrentGame(s), Number(a, 0, "SECONDS"));
                            });

const Registration leadin(
    "leadin",
    "leadin               the scripted player plays through the game's lead-in (its warm-up), if any",
    [](Session& s, const auto&) {
      const GameEntry& entry = CurrentGame(s);
      // A lead-in of 0 seconds plays no frames, but a game without a scripted player still fails
      // here.
      Autoplay(s, entry, entry.leadInSeconds);
    });

const Registration score("score", "score                print the run's score as the HUD shows it",
                         [](Session& s, const auto&) {
                           Engine& engine = s.GetEngine();
                           // Two kinds of HUD exist; the older one is looked for only when the
                           // first is not found.
                           if (auto* hud = engine.FindComponent<MiniGameHudController>())
                             s.Out() << "score: " << hud->ScoreValue->Value() << "\n";
                           else if (auto* older = engine.FindComponent<GameHUDController>())
                             s.Out() << "score: " << older->ScoreText->Value() << "\n";
                           else
                             throw Failure("no game is running");
                         });

/// Whether the game's scripted player plays in the scene that is open: the game's own, and for the
/// online match also the match against the computer that stands in when no opponent comes.
bool PlaysIn(const GameEntry& entry, const std::string& scene) {
  return scene == entry.scene ||
         (entry.id == game_ids::kAirhockeyMultiplayer && scene == scenes::kAirHockeyAI);
}

}  // namespace

BoardMove PlayFrame(Session& s, const GameEntry& entry, ScriptedPlayer& player, BoardMove& last) {
  BoardMove move;
  if (PlaysIn(entry, s.GetEngine().ActiveScene().Name())) {
    move = player.Play(s.GetEngine());
    // Tilt and twist are compared with the previous move: a tilt going from 0.2 to 0.2005 on one
    // axis changes by 0.0005 and is not sent. Squat and lift skip this test, so a squat is
    // triggered on each frame whose move asks for one.
    if (glm::length(move.tilt - last.tilt) > 1e-3f) s.Board().TiltTo(move.tilt);
    if (std::fabs(move.twist - last.twist) > 1e-3f) s.Board().TwistTo(move.twist);
    if (move.squat) s.Board().Squat();
    s.Board().SetLift(move.lift);
    last = move;
  }
  // Runs after the move is sent, so this frame already sees it. It also runs outside the game's
  // scene, which lets a scene change finish while the caller keeps counting frames.
  s.Frames(1);
  return move;
}

}  // namespace corvane::drive
