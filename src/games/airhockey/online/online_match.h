#pragma once

#include "engine/net/session.h"
#include "engine/ui/panel.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/match_frame.h"
#include "minigame/registry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class GameState;
class GameRegistry;

namespace ahm_online {
inline constexpr const char* kLobbyScene = "AirhockeyLobbyScene";
inline constexpr const char* kMatchScene = "AirhockeyOnlineScene";
inline constexpr const char* kRegion = "us";
inline constexpr const char* kLobbyTemplate = "Lobby";
inline constexpr const char* kMatchTemplate = "MatchController";
inline constexpr const char* kPaddleTemplate = "Paddle";
inline constexpr const char* kPuckTemplate = "Puck";
}  // namespace ahm_online

/// A text as the match sends it: at most 16 characters (code points); longer text is cut.
std::string FixedText16(std::string_view text);

/// The signed-in user and the opponent as this phone knows them, kept across the match's scenes.
class PlayerData : public Component {
 public:
  std::string _nickName, _opponentNickName, _corvaneID;
  void SetNickName(std::string name) { _nickName = std::move(name); }
  void SetOpponentNickName(std::string name) { _opponentNickName = std::move(name); }
  const std::string& GetOpponentNickName() const { return _opponentNickName; }
  void SetCorvaneID(std::string id) { _corvaneID = std::move(id); }
  const std::string& GetCorvaneID() const { return _corvaneID; }
  /// The nickname, or a fresh "Player 0042" kept from then on when it is empty or blank.
  std::string GetNickName();
  static std::string GetRandomNickName(Random& random);
  /// The phone's one record, made on the persistent scene when there is none.
  static PlayerData& Ensure(Engine& engine);
  bool WantsSteps() const override { return false; }
};

/// Where a phone learns whether it hosts or joins: the service's answer to "this phone, on this port".
struct MatchTicket {
  bool ok = false;
  bool host = false;
  std::string sessionId, address;
  int port = 0;
  std::string error;  // the service's refusal, or "" for a network failure
};
using Matchmaker =
    std::function<void(Engine& engine, int port, std::function<void(const MatchTicket&)> answer)>;
/// Matchmaking through the web service: the fixed region, at most two phones.
Matchmaker ServiceMatchmaker();

/// The session's runner, on an object that outlives the scene loads: it starts the session through the
/// matchmaker, relays the session's events, reads the board's tilt direction as this phone's per-tick
/// input, loads the scenes the host asks for, and ends the session when the app loses focus unless
/// that is switched off (two windows of one desktop share its focus).
class AHMSessionRunner : public Component {
 public:
  static constexpr const char* kObjectName = "SessionRunner";
  /// Whether losing the app's focus ends the session.
  static inline bool endSessionOnFocusLoss = true;
  static inline Matchmaker matchmaker;
  /// The tests' way to add delay to what this phone sends.
  static inline double addedDelaySeconds = 0;

  static AHMSessionRunner* Find(Engine& engine);
  static AHMSessionRunner& Create(Engine& engine);

  net::Session& Session() { return *session_; }
  bool IsServer() const { return session_->IsServer(); }
  bool IsInputFromKeyboard = false;
  Vec3 localInput{0};

  /// Finds or opens a session and, once it runs, asks for the lobby. `done` hears the start's result.
  void StartGame(std::function<void(bool ok, net::ShutdownReason reason)> done);
  /// Ends the session with a reason; the runner's object goes with it. Twice is harmless.
  void Shutdown(net::ShutdownReason reason);

  Event<net::PlayerRef> PlayerJoined;
  Event<net::PlayerRef> PlayerLeft;
  Event<net::ShutdownReason> ShutDownTrig;
  Event<> PlayerLeftFromServer;
  /// The app lost focus and the session is about to end for it.
  Event<> FocusLost;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Bind(net::Session& session);
  void Join(const MatchTicket& ticket, std::function<void(bool, net::ShutdownReason)> done);
  /// A fresh session in place of one that nobody has joined, which ends without a word.
  void Replace();
  void KeepAlive();
  std::unique_ptr<net::Session> session_;
  std::string sessionId_;
  bool ended_ = false;
  double keepClock_ = 0;
  int focusSubscription_ = 0;
};

/// Put in every scene of the session: tells the session that the scene has loaded and, on the host,
/// spawns the scene's networked object.
class AHMNetworkedScene : public Component {
 public:
  std::string spawnTemplate;

 protected:
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// The join screen: Join, Back, Leaderboard and Instructions.
class AirhockeyJoinScreen : public UiPanel {
 public:
  static constexpr std::string_view kStarting = "Looking for an opponent...";
  AirhockeyJoinScreen();
  void StartHost();
  void backtoMenu();
  void LoadLeaderboard();
  void LoadInstruction();
  Button* JoinButton = nullptr;
  Text* StartingText = nullptr;
  Image* profileImage = nullptr;

 protected:
  void Start() override;

 private:
  void Started(bool ok, net::ShutdownReason reason);
};

enum class LobbyStatus { Searhing = 0, Starting = 1 };

/// The lobby: it waits 30 s for an opponent, shows "Match Found..." and counts 5 s down before the host
/// takes both phones to the match; alone, the phone plays the computer instead.
class AirMulLobbyManager : public UiPanel {
 public:
  static constexpr float _gameSessionLength = 30;
  static constexpr float _gameStartingLength = 5;
  static constexpr double kPlayerLeftSeconds = 5;
  static constexpr std::string_view kMatchFound = "Match Found...";
  static constexpr std::string_view kSearching = "Searching for an opponent...";

  AirMulLobbyManager();
  LobbyStatus CurrentLobbyStatus = LobbyStatus::Searhing;
  int _playerCount = 0;
  bool _isTimerRunning = false, _isPlayerLeft = false, _isReadyGame = false;

  Text *PlayerCount = nullptr, *CountDown = nullptr, *Status = nullptr, *PlayerName = nullptr,
       *OpponentName = nullptr, *MessageText = nullptr, *Message1Text = nullptr;
  Image *PlayerProfilePicture = nullptr, *OpponentProfilePicture = nullptr;
  corvane::Widget *MessageScreen = nullptr, *MessageScreen1 = nullptr;
  Button *CancelBtn = nullptr, *TryAgainButton = nullptr, *ExitButton = nullptr, *MenuButton = nullptr;

  void TryAgain();
  void CancelSearching();
  void HandleExitButtonClick();
  /// The networked lobby object, once it has spawned here.
  void Spawned(net::NetObject& object);
  net::TickTimer Timer() const;

 protected:
  void OnDestroy() override;

 private:
  void Tick();
  void RPCChangeCount(int count);
  void RPC_PlayerID(const std::string& userid);
  void onPlayerLeft();
  void ShutDownCalled(net::ShutdownReason reason);
  void SetTimer(net::TickTimer timer);
  Task PlayerLeftWait();
  AHMSessionRunner* Runner() const;
  std::string OwnId() const;

  net::NetObject* object_ = nullptr;
  int timerProperty_ = 0, changeCountRpc_ = 0, playerIdRpc_ = 0;
  std::vector<std::pair<Event<net::PlayerRef>*, int>> subscriptions_;
  int shutdownSubscription_ = 0, tickSubscription_ = 0;
  TaskId playerLeftTask_;
};

enum class AHMGameState { Starting = 0, Running = 1, Ending = 2 };

/// The player's record on a paddle: nickname, lives, goals and user id, the host's to write.
struct PlayerDataNetworked {
  static constexpr int STARTING_LIVES = 3;
  // After the paddle's position, on the same object.
  enum Property { NickName = 1, Lives, Score, CorvaneID };
  net::NetObject* object = nullptr;
  int Goals() const { return std::get<std::int32_t>(object->Get(Score)); }
  std::string Id() const { return std::get<std::string>(object->Get(CorvaneID)); }
  void AddToScore(int points) { object->Set(Score, Goals() + points); }
};

/// A paddle of the online table, simulated on the host from its owner's per-tick input.
class PaddleController : public Component {
 public:
  static constexpr float Speed = 10;
  static constexpr double kPlayDelaySeconds = 2;
  // The area of each side about the centre line, and across the table (not symmetric).
  static constexpr float kInner = 1.33f, kOuter = 13.33f, kMinZ = -6.040245f, kMaxZ = 6.106f;

  bool IsSmoothReset = true;
  bool IsPlaying = false;
  bool _isResetted = false;
  Vec3 InitialPosition{0};
  Vec3 movement{0};
  PlayerDataNetworked PlayerData;
  net::NetObject* object = nullptr;
  int resetRpc = 0, positionProperty = 0;

  void RPCResetPlayer() {
    if (object) object->Rpc(resetRpc);
  }
  /// Whether a paddle of either side can come level with a puck at `p` along the table, and so get
  /// behind it and strike it. Against an end rail and on the strip about the centre line, none can.
  static bool CanReach(Vec3 p);
  void StopPlay();
  void NetworkTick(double dt);
  /// Where the paddle is shown: the host's position, eased on the client.
  net::Smoothed shown;

 protected:
  void Update() override;

 private:
  friend class AirHockeyMultiplayerGameStateController;
  Task PlayAfterDelay();
};

/// The puck of the online table: a dynamic body on the host, kept under its top speed, gliding back to a
/// serve position after a goal; on the client it shows the host's position. A puck that comes to rest
/// where no paddle can reach it is served again on the half where it lies, so that the match never
/// waits on the clock alone.
class AirhockeyNetworkedPuck : public Component {
 public:
  /// How long the puck may lie out of reach before it is served again, counted in the host's ticks.
  static constexpr double kStrandedSeconds = 3;
  /// Moving less than this from where it stopped counts as lying at rest.
  static constexpr float kRestRadius = 0.5f;

  float MaxSpeed = 16;
  float Speed = 500;
  Vec3 _masterSidePos{0}, _clientSidePos{0}, _toBeResettedPosition{0};
  bool _isGoalScored = false;
  std::function<void()> _puckResumed;
  net::NetObject* object = nullptr;
  int positionProperty = 0;
  /// How often the host has served a stranded puck again, on both phones.
  int servesProperty = 0;
  net::Smoothed shown;

  void Init(std::function<void()> resumed, Vec3 master, Vec3 client);
  void StartPosition();
  void ResetPuck(bool isMasterSideGoal);
  void NetworkTick(double dt);
  int ServedAgain() const;

 protected:
  void Update() override;

 private:
  Task Release();
  /// Counts the ticks that the puck lies at rest out of reach, and serves it again when they are up.
  void WatchForStranding(double dt);
  Vec3 restingAt_{0};
  int restingTicks_ = 0;
};

/// The referee of the online match: the start delay, 180 s of play, goals into the players' records,
/// the end at 5 goals or at the clock, the result on both phones, each phone's own post, and quitting,
/// leaving, shutdowns and lost focus.
class AirHockeyMultiplayerGameStateController : public UiPanel {
 public:
  static constexpr float _startDelay = 2;
  static constexpr float _gameSessionLength = 180;
  static constexpr int _maxGoal = 5;
  static constexpr double kGoalBannerSeconds = 2;
  static constexpr double kBadRoundTrip = 0.3;
  static constexpr std::string_view kInternalError = "Internal Error, Please try again";

  AirHockeyMultiplayerGameStateController();
  AHMGameState State() const;
  bool IsServer = false;
  bool _isDoubleTapAlowed = false, _isDraw = false, _isPlayerWin = false, _isGameOver = false;
  bool isDoubleTapped = false, isSelfClose = false, isNetWorkError = false;
  int _tapCount = 0;
  std::string player1Name = "user", player2Name = "user", Player1Goal = "0", Player2Goal = "0";

  AHMHudController* hud = nullptr;
  AHMGameOverController* gameOver = nullptr;
  AirhockeyMultiplayerPopUpController* PopUpController = nullptr;
  AirHockeyMultiplayerScoreController* scoreController = nullptr;
  Object* table = nullptr;
  Object* camera = nullptr;
  std::vector<Vec3> spawnPoints;
  Vec3 MasterSpawnPos{0}, ClientSpawnPos{0};

  Text* ClockText = nullptr;
  Text* HostScore = nullptr;
  Text* ClientScore = nullptr;
  corvane::Widget* WarningScreen = nullptr;
  corvane::Widget* GoalAnim = nullptr;
  Text* MessageHeading = nullptr;
  Text* MessageBody = nullptr;
  corvane::Widget* MessageBox = nullptr;
  Button* MessageButton = nullptr;
  corvane::Widget* QuitPopUp = nullptr;
  Button *QuitHome = nullptr, *QuitPlayAgain = nullptr;

  /// Seconds played: 0 before play, the last known play time once the session has gone.
  float GetElapsedTime() const;
  void PostScore(std::string_view status);
  void handleHome();
  void handleRetry();
  void Spawned(net::NetObject& object);
  /// The goal handler of the posts: true when the post at the client's end was hit.
  void GoalScored(bool farPost);
  std::vector<PaddleController*> Paddles() const;
  AirhockeyNetworkedPuck* Puck() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Tick();
  void StartPlay();
  void findAWinner();
  void RPCshowGoal();
  void RPCStopGame();
  void Winner(net::NetObject* winner, net::NetObject* looser);
  void Draw(net::NetObject* first, net::NetObject* second);
  void onPlayerLeft();
  void ShutdDownCalled(net::ShutdownReason reason);
  void Despawned();
  /// The paddles and the puck let go of an object of the session as it goes, so that none of them
  /// reads it once the session has ended under the table.
  void Forget(const net::NetObject& gone);
  void ShowRestartMenu();
  void ShowMessage(std::string_view message, std::string_view heading);
  void FocusChanged(bool focused);
  Task GoalBanner();
  AHMSessionRunner* Runner() const;
  std::string OwnId() const;
  net::NetObject* Record(std::int32_t id) const;

  net::NetObject* object_ = nullptr;
  int timerProperty_ = 0, stateProperty_ = 0, winnerProperty_ = 0;
  int showGoalRpc_ = 0, stopGameRpc_ = 0, winnerRpc_ = 0, drawRpc_ = 0;
  std::vector<std::int32_t> _playerDataNetworkedIds;
  std::vector<std::int32_t> _playerList;
  float lastPlayed_ = 0;
  int goalsHandled_ = 0;
  std::vector<std::pair<Event<net::PlayerRef>*, int>> subscriptions_;
  int shutdownSubscription_ = 0, tickSubscription_ = 0, focusSubscription_ = 0, despawnSubscription_ = 0;
};

/// Starts the match's music when its scene starts.
class AHMGameSceneController : public Component {
 protected:
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// Plays the online match by moving the board only: behind the puck and through it on its own half,
/// guarding its goal while the puck is on the other; in the match against the computer, as on its table.
class AirHockeyOnlinePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  /// A player who reacts `latencyFrames` late; one that does not guard leaves its goal mouth open while
  /// the puck is away and only sends the puck back.
  explicit AirHockeyOnlinePlayer(int latencyFrames = kLatencyFrames, bool guards = true)
      : late_(latencyFrames), guards_(guards) {}
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_;
  bool guards_ = true;
  AirHockeyPlayer table_;
};

/// Game 42: the join screen, the lobby and match scenes, and the session's templates.
[[gnu::cold]] void RegisterAirHockeyOnlineGame(Engine& engine, GameRegistry& registry);
void BuildAirhockeyJoinScene(Scene& scene);
void BuildAirhockeyLobbyScene(Scene& scene);
void BuildAirhockeyOnlineScene(Scene& scene);

}  // namespace corvane
