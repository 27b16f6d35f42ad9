#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "minigame/own_run.h"
#include "minigame/prompt_twist.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

namespace veduvo_tags {
inline constexpr const char* kPellet = "Collactable";
inline constexpr const char* kPowerUp = "PowerUp";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kHalo = "VedUvoHalo";
}  // namespace veduvo_tags

/// The preferences of the run.
namespace veduvo_keys {
inline constexpr const char* kLevel = "VedUvoLevel";
inline constexpr const char* kMixLevel = "GamemixVedUvoLevel";
inline constexpr const char* kBackground = "previousVeduvoMazeID";
inline constexpr const char* kSpeed = "Speed";
}  // namespace veduvo_keys

enum class VedUvoCollectableType { Pellets = 0, EnemyActive = 1, EnemyDeactive = 2, Super = 3 };

/// Rounds each component to the nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2).
Vec2 RoundHalfToEven(Vec2 v);
/// Equal when the squared length of the difference is below 1e-10.
bool SameVector(Vec2 a, Vec2 b);
/// The integral point a position stands on: x and y truncated toward zero.
std::pair<int, int> BoardKey(Vec3 position);

class VeduvoNode;
/// The nodes of a maze by their integral points.
using VedUvoBoard = std::map<std::pair<int, int>, Handle<VeduvoNode>>;

/// A crossing or a step of a corridor: its neighbours and the unit direction to each.
class VeduvoNode : public Copyable<VeduvoNode> {
 public:
  std::vector<Handle<VeduvoNode>> neighbors;
  std::vector<Vec2> ValidDirections;
  void GetValidDirection();
  Vec2 Position() const;
  bool WantsSteps() const override { return false; }
  void Remap(const CloneMap& map) override {
    for (auto& n : neighbors) n = map(n);
  }

 protected:
  void Start() override { GetValidDirection(); }
};

/// One background of the maze: the floor's colours under the corridors and the glow of its veins.
struct VedUvoBackground {
  Color floor;
  Color floorEdge;
  Color vein;
};

/// The root of a maze: its pellets, power-ups, portals, nodes and enemies, and their set-up.
class VedUvoMazeController : public Component {
 public:
  Object* PelletsParent = nullptr;
  Object* PowerupParent = nullptr;
  Object* HoleObjectParent = nullptr;
  Object* BoardParent = nullptr;
  std::vector<Object*> Enemies;
  MeshRenderer* BGSprite = nullptr;
  /// The glowing veins of the floor, tinted with the background.
  std::vector<MeshRenderer*> Veins;
  int PelletsLength = 0;
  bool EatableTaken = false;
  std::vector<Object*> _pellets;
  std::vector<int> _haloAddedIndexs;
  std::string Mazename;
  VedUvoBoard _board;
  int _startIndex = 2;
  Vec3 _mazeStartPos{0};

  void Init(const std::function<void(const VedUvoBoard&)>& boardcallback);
  void UpdateBGSprite(const VedUvoBackground& material);
  Vec3 GetStartPos() const { return _mazeStartPos; }
  bool WantsSteps() const override { return false; }

 protected:
  void Awake() override;
};

/// A portal: touching it carries the character to its endpoint, after which both are inert for 1 s.
class VedUvoHaloObject : public Component {
 public:
  static constexpr double kInertSeconds = 1;
  Handle<Object> Endpoint;
  bool _flag = false;
  void HideColliders();
  void EnableCollider();
  bool WantsSteps() const override { return false; }
};

class VedUvoEnemyScript;

/// The player's character: runs along the node graph, turns where the tilt asks, eats what it meets.
class VedUvoController : public Component {
 public:
  static constexpr float kAskX = 0.03f;
  static constexpr float kAskY = 0.04f;
  static constexpr float kFacingScale = 0.85f;
  static constexpr double kGraceSeconds = 1;
  static constexpr double kHaloSeconds = 0.85;

  bool _isPaused = false;
  bool _colliderActicveFlag = false;
  std::function<void(VedUvoCollectableType)> _collectableCallback;
  Vec2 _direction{0};
  float CharacterBaseSpeed = 3;
  float CharacterSpeed = 3;
  Handle<VeduvoNode> currentNode, prevoiusNode, targetNode;
  Vec2 nextDirection{0};
  VedUvoBoard _board;
  bool _haloFlag = false;
  /// The tint while enemies are eatable; the look reads `tint`.
  Color darkcolor = Color::Hex(0x8FE3FF);
  Color tint{1, 1, 1};
  /// The walk animation runs while the character moves.
  bool animating = false;

  void Init(Vec3 position, std::function<void(VedUvoCollectableType)> collectableCallback);
  void SetBoard(const VedUvoBoard& board) { _board = board; }
  void SetCurrentNode(Vec3 position);
  void PausePlayer(bool isPaused);
  void EatableModeActive(bool on) { tint = on ? darkcolor : Color{1, 1, 1}; }
  void ChangeSpeed(float speed) { CharacterSpeed = speed; }
  void ChangePostion(Vec2 d);
  /// The first neighbour of the current node in that direction.
  Handle<VeduvoNode> CanMove(Vec2 d) const;
  /// What the tilt asks for: one of the four directions, or zero.
  static Vec2 TiltDirection(Vec3 acceleration);

  /// Told of portal jumps, reversals and queued turns, for the look; the rules never wait on it.
  std::function<void(const std::string& event)> onEvent;
  /// How often each happened, for anyone watching the run.
  int Reversals() const { return reversals_; }
  int QueuedTurns() const { return queuedTurns_; }
  int PortalJumps() const { return portalJumps_; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Move(float dt);
  void Face();
  void Emit(const char* event) {
    if (onEvent) onEvent(event);
  }
  int reversals_ = 0, queuedTurns_ = 0, portalJumps_ = 0;
};

/// A patrolling enemy: walks its checkpoints to and fro, is eatable in escape mode, and once eaten
/// runs home unseen and comes back 15 s later.
class VedUvoEnemyScript : public Component {
 public:
  static constexpr float kCapturedSpeed = 10;
  static constexpr double kBlinkStep = 0.05;
  static constexpr float kScaredAlpha = 120.0f / 255.0f;

  std::vector<Object*> Checkpoints;
  bool move = true;
  float Distance = 0.01f;
  bool escapeMode = false;
  float captureTime = 15;
  bool capture = false;
  float Speed = 1.25f;
  bool reverse = false;
  int counter = 0;
  /// The drawn body (switched off while captured and in the blink), and its colour.
  Object* _renderer = nullptr;
  Color color{1, 1, 1};

  void captured();
  void CanEatEnemy(bool on);
  bool Visible() const { return _renderer && _renderer->ActiveSelf(); }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  Task ReturnAfterCapture();
  Task Blink();
  float rememberedSpeed_ = 1.25f;
};

/// The HUD: the older score and clock, the level banner in the information box, and the twist prompt
/// through the run controller.
class VedUvoHudController : public GameHUDController {
 public:
  void Init(std::function<void()> countdowncomplete, std::function<void(int)> coincollectedfromtwist,
            std::function<void()> gameoveraction);
  void ShowTwistScreen();
  void EnableLevelCompletion(bool status, int level);
  bool IsTwistVisible() const { return _isTwistVisible; }
  /// The speed panel: its button hides itself and shows the panel with the stored speed on its slider;
  /// Close puts the button back.
  void OpenSettings();
  void CloseSettingsPanel();

  OwnRunController* Run = nullptr;
  /// The speed panel, drawn over the HUD by a layout of its own: `SpeedSlider` with its value
  /// `SpeedVal`, which the game listens to.
  Button* SettingsButton = nullptr;
  Button* CloseSettings = nullptr;
  Image* SettingsPanel = nullptr;
  Slider* SpeedSlider = nullptr;
  Text* SpeedVal = nullptr;

 protected:
  void Awake() override;

 private:
  std::function<void()> _countdowncomplete;
  std::function<void(int)> _coincollectedfromtwist;
  bool _isTwistVisible = false;
};

/// Makes a maze template's object: a fresh copy named after its template with "(Clone)".
using VedUvoMazeTemplate = std::string;

/// The run: sets the maze up, keeps the score, runs the eatable mode, asks for a twist after a catch,
/// replaces a cleared maze with a different, faster one, and ends the run.
class VedUvoGamecontroller : public Component {
 public:
  static constexpr int _collectableScore = 10;
  static constexpr int _enemyCaptureScore = 30;
  static constexpr double _enemyScareTime = 10;
  static constexpr double kBannerSeconds = 1.35;
  static constexpr int kBackgrounds = 6;
  static constexpr const char* kTemplatePath = "veduvo/veduvomazes";

  VedUvoController* CharacterController = nullptr;
  VedUvoHudController* VedUvoHud = nullptr;
  OwnRunController* Run = nullptr;
  std::vector<VedUvoMazeTemplate> MazeObjects;
  std::vector<VedUvoBackground> BgMaterials;
  Handle<VedUvoMazeController> MazeController;
  Vec2 _gravity{0};
  int _score = 0;
  Vec3 _startPos{0};
  bool _isPaused = false;
  Handle<Object> _maze;
  int _gameCount = 0;
  int _achievedPelletCount = 0;
  bool _isFinished = false;
  int Index = 0;
  int _level = 1;

  void Init();
  void GameOver();
  GameOverInfo GetGameOverInfo() const { return VedUvoHud->GetGameOverInfo(); }

  /// What happened so far, for the look and anyone watching the run.
  int Catches() const { return catches_; }
  int EnemiesEaten() const { return eaten_; }
  int PowerUps() const { return powerUps_; }
  int MazesCleared() const { return cleared_; }
  /// The speed slider was moved: the runner takes the speed at once, and it is stored; the next maze
  /// sets the speed of its level again.
  void PlayerSpeedChanged(float speed);
  int TwistPoints() const { return twistPoints_; }
  bool MenuOpen() const { return menuOpen_; }
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 protected:
  void OnDestroy() override;

 private:
  void Collected(VedUvoCollectableType type);
  void initiateEatableMode();
  Task terminateEatableMode();
  Task LevelCompleted();
  void GenerateNewMaze();
  VedUvoMazeController* MakeMaze(int index);
  void ApplyBackground(int id);
  int getmazeID();
  void TwistFinished();
  void TwistScore(int s);
  void RestartMenuOpened();
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  TaskId eatableTask_;
  bool gravitySaved_ = false;
  bool menuOpen_ = false;
  bool newMazeWaitsForTwist_ = false;
  int catches_ = 0, eaten_ = 0, powerUps_ = 0, cleared_ = 0, twistPoints_ = 0;
};

class VedUvoGameSceneController : public SceneControllerBase {
 public:
  VedUvoGamecontroller* vedUvoGameController = nullptr;
  void OnSceneReady() override;
};

/// Plays by the board only: runs to the nearest pellet by the shortest way (through the portals too),
/// hunts the enemies while they are eatable, and twists at each prompt, all a quarter of a second late.
class VedUvoPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  PromptTwist twist_{14, 35, 20};
};

/// Game 11: its scene, mazes and scripted player.
[[gnu::cold]] void RegisterMazeChaseGame(Engine& engine, GameRegistry& registry);
void BuildMazeChaseScene(Scene& scene);
/// Registers the maze templates; their names in the order of the run's list.
std::vector<std::string> RegisterVedUvoMazes(Engine& engine);
/// The six backgrounds.
std::vector<VedUvoBackground> VedUvoBackgrounds();
/// Builds a template's object hidden, names it template + "(Clone)", then shows it.
Object* InstantiateVedUvoMaze(Engine& engine, const std::string& name);

}  // namespace corvane
