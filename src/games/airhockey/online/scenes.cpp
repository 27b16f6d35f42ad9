/*
 * Builds the join, lobby and match scenes of the online game and enters them, with its registry
 * entry and instruction screen, in the engine. A press on Join creates the session runner and
 * starts it. On success the join screen does nothing more, because the session itself requests the
 * next scene by name. The lobby and match scenes each hold an AHMNetworkedScene, which spawns the
 * scene's shared object once the scene starts. The runner lives in the persistent scene and
 * outlasts all of these, so the ways out of the join screen have to deal with it explicitly.
 */
#include "accounts/account_screen.h"
#include "accounts/profile_photo.h"
#include "core/asset_tables.h"
#include "core/audio.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "engine/base/log.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/game_sounds.h"
#include "minigame/messages.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/services.h"

namespace corvane {
namespace {

namespace L = ah_layout;

// Can be null, so each caller in these scenes tests the result before using it.
RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

constexpr std::string_view kInternetError = "Please check your network connection";

}  // namespace

/// How the online match is played.
class AHMInstructionScreen : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::AHMInstruction; }
  void Awake() override {
    SetLayout("online/MatchInstructions");
    AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
  }
};

// ---- The join screen ------------------------------------------------------------------------------------

AirhockeyJoinScreen::AirhockeyJoinScreen() {
  SetLayout("online/JoinScreen");
  WidgetSet& w = Widgets();
  JoinButton = &w.Add<Button>("JoinButton");
  JoinButton->SetText("Join");
  JoinButton->Clicked.Subscribe([this] { StartHost(); });
  StartingText = &w.Add<Text>("StartingText");
  StartingText->SetText(std::string(kStarting));
  // This text and the Join button take turns: StartHost swaps them, and a failed start that stays
  // on this screen swaps them back.
  StartingText->SetVisible(false);
  profileImage = &w.Add<Image>("profileImage");
  auto& back = w.Add<Button>("BackButton");
  back.SetText("Back");
  back.Clicked.Subscribe([this] { backtoMenu(); });
  auto& board = w.Add<Button>("LeaderboardButton");
  board.SetText("Leaderboard");
  board.Clicked.Subscribe([this] { LoadLeaderboard(); });
  auto& how = w.Add<Button>("InstructionsButton");
  how.SetText("How to play");
  how.Clicked.Subscribe([this] { LoadInstruction(); });
}

void AirhockeyJoinScreen::Start() {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->SetNeverSleep(true);
  profileImage->SetSource(profile_photo::LocalSource(GetEngine()));
}

// Despite the name, this phone may end up as host or as client; the matchmaker's ticket decides.
// Create hands back a runner that already exists, so there is one at a time. The button goes
// before the start is asked for, since the answer can come during the call or much later.
void AirhockeyJoinScreen::StartHost() {
  AHMSessionRunner& runner = AHMSessionRunner::Create(GetEngine());
  JoinButton->SetVisible(false);
  StartingText->SetVisible(true);
  // The answer may arrive after this screen has gone, so the callback holds a handle and does
  // nothing when it no longer resolves.
  auto self = GetHandle<AirhockeyJoinScreen>();
  runner.StartGame([self](bool ok, net::ShutdownReason reason) {
    if (auto* screen = self.Get()) screen->Started(ok, reason);
  });
}

// Success needs no work here: the session's scene request brings the lobby. ConnectionTimeout
// comes only from a client's attempt to join a host, as StartGame reports its own failures as
// Error.
void AirhockeyJoinScreen::Started(bool ok, net::ShutdownReason reason) {
  if (ok) return;
  // A host that did not answer in time: the computer stands in. Any other failure says so and offers
  // Join again.
  if (reason == net::ShutdownReason::ConnectionTimeout) {
    if (RunServices* services = Services(GetEngine())) services->LoadScene(scenes::kAirHockeyAI, {});
    return;
  }
  // Without this, the next press on Join would get the failed runner back from Create instead of a
  // new one.
  if (AHMSessionRunner* runner = AHMSessionRunner::Find(GetEngine())) runner->GetObject().Destroy();
  StartingText->SetVisible(false);
  JoinButton->SetVisible(true);
  ShowMatchMessage(GetEngine(), std::string(messages::kErrorTitle),
                   std::string(AHMGameOverController::kNetworkError));
}

void AirhockeyJoinScreen::backtoMenu() {
  // Loading the menu would not remove the runner, which is not part of this scene. Destroying it
  // also shuts down a session that still runs, through its OnDestroy.
  if (AHMSessionRunner* runner = AHMSessionRunner::Find(GetEngine())) runner->GetObject().Destroy();
  if (RunServices* services = Services(GetEngine()))
    services->LoadScene(scenes::kMenu, std::string("multiplayer"));
}

void AirhockeyJoinScreen::LoadLeaderboard() {
  auto* phone = GetEngine().GetService<PhonePort>();
  auto* navigator = ScreenNavigationController::Find();
  // With no phone service there is nothing to ask, and the network counts as reachable.
  if (phone && !phone->NetworkReachable()) {
    ShowMatchMessage(GetEngine(), "Error", std::string(kInternetError));
    return;
  }
  if (navigator) navigator->Navigate(GameScreen::AHMLeaderboard);
}

void AirhockeyJoinScreen::LoadInstruction() {
  if (auto* navigator = ScreenNavigationController::Find()) navigator->Navigate(GameScreen::AHMInstruction);
}

// ---- Scenes ---------------------------------------------------------------------------------------------

void BuildAirhockeyJoinScene(Scene& scene) {
  // Only the table's look is wanted here; the match scene is the one that uses the returned parts.
  OnlineTableScene stage = BuildOnlineTableScene(scene);
  (void)stage;
  Object& ui = scene.Create("UIRoot");
  scene.Create("JoinScreen", &ui).Add<AirhockeyJoinScreen>();
  scene.Create("InGameAudio").Add<InGameAudioController>();
}

void BuildAirhockeyLobbyScene(Scene& scene) {
  OnlineTableScene stage = BuildOnlineTableScene(scene);
  (void)stage;
  Object& ui = scene.Create("UIRoot");
  // The lobby manager has to exist when the template below is spawned, because the template's
  // builder looks it up in the loaded scene.
  scene.Create("Lobby", &ui).Add<AirMulLobbyManager>();
  scene.Create("Session").Add<AHMNetworkedScene>().spawnTemplate = ahm_online::kLobbyTemplate;
}

void BuildAirhockeyOnlineScene(Scene& scene) {
  OnlineTableScene stage = BuildOnlineTableScene(scene);
  Object& ui = scene.Create("UIRoot");
  auto& match = scene.Create("Match", &ui).Add<AirHockeyMultiplayerGameStateController>();
  auto& players = scene.Create("AHMHud", &ui).Add<AHMHudController>();
  RunServices* services = Services(scene.GetEngine());
  players.OpponentID = services ? services->Run().OpponentID.value_or("") : "";
  Engine& engine = scene.GetEngine();
  // Captures the engine, not the scene: the names go into PlayerData, which sits in the persistent
  // scene and is still there after this one is replaced. The engine must outlive the HUD that
  // holds the callback.
  players.setLocalPlayerName = [&engine](const std::string& name) {
    PlayerData::Ensure(engine).SetNickName(name);
  };
  players.setOpponentPlayerName = [&engine](const std::string& name) {
    PlayerData::Ensure(engine).SetOpponentNickName(name);
  };
  // The controller gets its parts by plain pointers into this same scene. They are set while the
  // scene is built, before the session object spawns the match template that calls into the
  // controller.
  match.hud = &players;
  match.PopUpController = &scene.Create("PopUps", &ui).Add<AirhockeyMultiplayerPopUpController>();
  match.gameOver = &scene.Create("GameOver").Add<AHMGameOverController>();
  match.scoreController = stage.posts;
  match.table = stage.table;
  match.camera = stage.camera;
  // The host's half lies below the centre line and its player number picks the first marker.
  match.spawnPoints = {{L::kMidX - 8, L::kPaddleY, 0}, {L::kMidX + 8, L::kPaddleY, 0}};
  // Serve points for the puck, 4 from the centre line and so halfway to the paddles' markers at 8.
  // The host's is on the side of smaller x.
  match.MasterSpawnPos = {L::kMidX - 4, L::kPuckY, 0};
  match.ClientSpawnPos = {L::kMidX + 4, L::kPuckY, 0};
  scene.Create("InGameAudio").Add<InGameAudioController>();
  Object& music = scene.Create("MatchMusic");
  music.Add<AHMGameSceneController>();
  scene.Create("Session").Add<AHMNetworkedScene>().spawnTemplate = ahm_online::kMatchTemplate;
}

void AHMGameSceneController::Start() {
  GameSounds::PlayMusic(GameSoundEfect::AirhockeyMultiplayerBGM, CorvaneMusic::AirHockeyMultiplayer,
                        "AirhockeyMultiplayerBGM");
}

void RegisterAirHockeyOnlineGame(Engine& engine, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 42;
  entry.enumName = "AirhockeyMultiplayer";
  entry.title = "AIRHOCKEY MULTIPLAYER";
  entry.scene = scenes::kAirhockeyMultiplayer;
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  // The registry knows only the join scene; the lobby and match scenes are registered by name
  // further down, where the session's scene requests find them.
  entry.build = BuildAirhockeyJoinScene;
  entry.player = [] { return std::make_unique<AirHockeyOnlinePlayer>(); };
  entry.instructions =
      "Join a match against another player, or against Corvane Team when nobody comes.\nTilt the board to "
      "drive your paddle: any tilt moves it at full speed that way.\nFirst to 5 goals, or the most goals "
      "after 3 minutes, wins.";
  registry.Add(std::move(entry));
  // The computer match that stands in ends the lobby's session, which the lobby has let go of by then.
  AirHockeyGameManager::shutDownSession = [](Engine& e) {
    // Covers a running session as well as one whose join timed out: Shutdown ends the first and
    // simply destroys the runner of the second.
    if (AHMSessionRunner* runner = AHMSessionRunner::Find(e)) runner->Shutdown(net::ShutdownReason::Ok);
  };
  // Names already known are skipped, so registering the game again on the same engine leaves its
  // scenes as they are.
  for (auto [name, build] : {std::pair{ahm_online::kLobbyScene, &BuildAirhockeyLobbyScene},
                             std::pair{ahm_online::kMatchScene, &BuildAirhockeyOnlineScene}})
    if (!engine.HasScene(name)) engine.RegisterScene(name, build);
  // Does nothing when the screen has no row in the table or its template is already registered.
  auto screen = [&engine](GameScreen id, TemplateBuilder builder) {
    auto row = FindScreenRow(id);
    if (row && !engine.HasTemplate(row->bundle, row->screenTemplate))
      engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate), std::move(builder));
  };
  screen(GameScreen::AHMInstruction, [](Object& o) { o.Add<AHMInstructionScreen>(); });
}

}  // namespace corvane
