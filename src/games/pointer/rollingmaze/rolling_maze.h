#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace maze_tags {
/// What the ball collects; every other contact is ignored.
inline constexpr const char* kCollectable = "Collactable";
inline constexpr const char* kWall = "MazeWall";
}  // namespace maze_tags

/// The colour scheme of a maze, for the HUD and the world around it.
enum class MazeHudColorCode { Blue = 0, Orange = 1, Brown = 2 };
enum class MazeCollectableType { Normal = 0, Twist = 1 };

namespace maze_prefs {
inline constexpr const char* kPreviousMaze = "previousMazeID";
inline constexpr const char* kMixLevel = "GamemixMazeLevel";
inline constexpr const char* kBackground = "MazeBgID";
inline constexpr const char* kFriction = "Friction";
inline constexpr const char* kTwistAngle = "TwistAngle";
}  // namespace maze_prefs

/// The pulse of the collectables and the glows: alpha 0.5 plus a triangle wave that rises to 0.6 in
/// 0.6 s and falls back, so between 0.5 and 1.1 (drawn opaque above 1).
float MazePulseAlpha(double seconds);

/// Pulses the alpha of a sprite, keeping its colour.
class MazeSpriteAlphaEffect : public Component {
 public:
  SpriteRenderer* _spriteRenderer = nullptr;
  Color color{1, 1, 1};
  void Update() override;
};

/// A collectable of the sequence: a normal one pays at once, a twist one asks for a twist first.
class MazeCollectable : public Component {
 public:
  MazeCollectableType CollectableType = MazeCollectableType::Normal;
  /// The halo whose alpha pulses, and the gem drawn over it; both hide when the ball reaches a twist.
  corvane::SpriteRenderer* SpriteRenderer = nullptr;
  Object* Gem = nullptr;
  Color color{1, 1, 1};
  bool _iszoomed = false;

  /// Scale 1, colour white, drawn and shown.
  void Reset();
  /// Hides its drawing one frame later, then calls `action`.
  void MakeRoomForTwist(std::function<void()> action);
  MazeCollectableType GetCollectableType() const { return CollectableType; }
  void Update() override;

 private:
  Task Room(std::function<void()> action);
};

class MazeMazeController;

/// A maze template: it builds the maze at the origin and returns its controller.
using MazeTemplate = std::function<MazeMazeController&(Scene&)>;

/// The grid a maze is cut from, for whoever must find a way through it (the scripted player).
struct MazeGrid {
  int columns = 0, rows = 0;
  float cell = 1;
  Vec2 origin{0};  // the centre of cell (0, 0)
  /// open[r][c] bit 0: east, bit 1: north, bit 2: west, bit 3: south.
  std::vector<std::vector<int>> open;
  Vec2 Centre(int column, int row) const { return origin + Vec2{column * cell, row * cell}; }
  /// The cell that holds a point, clamped to the grid.
  std::pair<int, int> CellOf(Vec2 point) const;
};

/// One maze: its walls, the reference points where its collectables show in path order, its two
/// starts and colour scheme, and the sequence of five collectables it runs forwards or backwards.
class MazeMazeController : public Component {
 public:
  static constexpr int kSteps = 5;
  static constexpr int kBand = 4;
  static constexpr double kNextSeconds = 0.75;

  Object* PointsParent = nullptr;
  std::function<MazeCollectable&(Scene&)> NormalCollectable;
  std::function<MazeCollectable&(Scene&)> TwistCollectable;
  MazeHudColorCode ColorCode = MazeHudColorCode::Blue;
  std::function<Object&(Scene&)> CollectEffect;
  Object* StartPos = nullptr;
  Object* InverseStartPos = nullptr;
  MazeGrid Grid;

  std::function<void(int)> _callback;
  Handle<MazeCollectable> _collactableObject, _twistcollectableObject, _activeObject;
  Handle<Object> _effectObject;
  std::vector<Object*> _refPoints;
  std::vector<int> _activeRefIDs;
  int _activeId = 0;
  bool _isforward = true;
  int _lastActiveid = 0;
  int _direction = 1;

  void Init(int direction, std::function<void(int)> callback);
  void GenerateCollectablePositions();
  void GenerateCollectable();
  void OnObjectCollected();
  Vec3 GetStartPos() const;
  MazeHudColorCode GetColorCode() const { return ColorCode; }
  void TwistActiveObject(float z);
  MazeCollectable* Active() const { return _activeObject.Get(); }
  /// Told when a collectable shows or is taken, for the look; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 protected:
  /// The maze's collectables and effect go with it, so that a long run does not pile them up.
  void OnDestroy() override;
};

/// The ball: a 2D body of mass 0.25 pushed by the tilt, which reports what it rolls onto.
class MazeBallController : public Component {
 public:
  static constexpr float kMass = 0.25f;

  Rigidbody2D* _r = nullptr;
  float _dragConstant = 1;
  std::function<void(MazeCollectableType)> _collectableCallback;
  Collider* _collider = nullptr;
  /// What is drawn of the ball: hidden while a twist is awaited.
  Object* Visual = nullptr;
  float _forceConstant = 33.3f;

  void Init(Vec3 position, std::function<void(MazeCollectableType)> collectableCallback);
  void MakeMovement(Vec2 force);
  void SetDrag(float value);
  void UpdateBallPos(Vec3 position);
  void StopMovement();
  void EnableBall();
  bool Shown() const { return Visual && Visual->ActiveSelf(); }
  /// Told when the ball knocks a wall, with the speed it hit at; for the look and the sound.
  std::function<void(float speed, Vec3 at)> onBump;

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void LateUpdate() override;

 private:
  void Place(Vec3 position);
  Vec3 lastDrawn_{0};
};

/// The board: its tilt becomes the ball's force each physics step, and a twist is detected by its own
/// threshold with no time limit.
class MazeInputController : public Component {
 public:
  static constexpr double kResetSeconds = 0.25;

  std::function<void(Vec2)> _inputCallback;
  std::function<void(float)> _rotationCallback;
  std::function<void()> _twistCallback;
  bool _needtwist = false;
  Vec3 _initialRotaion{0}, _twistRotation{0};
  float _twistAngle = 7.75f;
  bool _isGamePlaying = false;
  float g = 9.8f;
  bool _isleftTwistComplete = false, _isrightTwistComplete = false, _twistflag = false;

  void Init(std::function<void(Vec2)> movement, std::function<void(float)> rotation);
  void MakeTwist(std::function<void()> action);
  /// The twist slider's setting: the threshold stays as it is.
  void SetTwistAngle(float) {}
  /// The twist now: the yaw at the prompt less the yaw now, in -180..180.
  float UpdateAngleValue(float z) const;

  void FixedUpdate() override;
  void Update() override;

 private:
  void ResetTwist();
};

/// The settings panel: the ball's friction and a twist setting, both stored.
class MazeSettingsPanelController : public Component {
 public:
  static constexpr float kDefaultFriction = 0.5f;
  static constexpr float kDefaultTwist = 10;

  Button* HidesliderPanelButton = nullptr;
  Slider* FrictionSlider = nullptr;
  Text* FrictionText = nullptr;
  Slider* TwistSlider = nullptr;
  Text* TwistText = nullptr;
  std::function<void()> _hidecallback;
  std::function<void(float)> _frictionCallabck, _twistCallabck;

  void Init(std::function<void()> hide, std::function<void(float)> friction,
            std::function<void(float)> twist);
  void OnFrictionSliderValueChanged(float v);
  void OnTwistSliderValueChanged(float v);
  void onHidePanelClicked() {
    if (_hidecallback) _hidecallback();
  }
  bool WantsSteps() const override { return false; }
};

/// The HUD: the older HUD's score, clock and information box, coloured by the maze's scheme, with the
/// settings button and panel and the twist gauge.
class MightyMazeHudController : public GameHUDController {
 public:
  static constexpr const char* kTwistText = "TWIST RIGHT - LEFT & BLAST THE BALL";

  Text* WorkOutText = nullptr;
  Image* InformationBgImage = nullptr;
  std::vector<Color> InformationBgSpriteList;
  std::vector<Color> TextColorList;
  Button* SettingsButton = nullptr;
  Image* SettingsPanelObject = nullptr;
  MazeSettingsPanelController* SettingsPanel = nullptr;
  TwistIndicatorController* IndicatorController = nullptr;
  int _collectablepoint = 0;

  MightyMazeHudController();
  void Init(MazeHudColorCode colorCode, std::function<void(float)> friction, std::function<void(float)> twist,
            std::function<void()> gameOver);
  void UpdateColor(MazeHudColorCode code);
  void UpdateScore(int score);
  void EnableIndicator();
  void DisableIndicator();
  void UpdateTwistHudAngle(float angle);
  void OnSettingButtonClicked();
  void onHideSettingsClicked();

 protected:
  void Awake() override;
};

/// The run: the first maze, the ball and the board joined, scoring, the twist after a twist
/// collectable, and the next maze in the other direction after the fifth.
class MazeGamecontroller : public Component {
 public:
  static constexpr int _collectableScore = 10;
  static constexpr int _twistCollectableScore = 20;
  static constexpr double kBallBackSeconds = 0.75;
  static constexpr double kTwistTextSeconds = 5;

  MazeInputController* InputController = nullptr;
  MazeBallController* BallController = nullptr;
  MightyMazeHudController* MightyMazeHud = nullptr;
  OwnRunController* Run = nullptr;
  std::vector<MazeTemplate> MazeObjects;
  Handle<MazeMazeController> MazeController;
  Vec2 _gravity{0};
  int _score = 0;
  Vec3 _startPos{0};

  void Init();
  void StartGame() { Init(); }
  void GenerateNewMaze(int direction);
  void GamePaused();
  void GameOver();
  GameOverInfo GetGameOverInfo() const { return MightyMazeHud->GetGameOverInfo(); }
  void MakeBallMovement(Vec2 force);
  void TwistFunction(float angle) { MightyMazeHud->UpdateTwistHudAngle(angle); }

  MazeMazeController* Maze() const { return MazeController.Get(); }
  int MazesDone() const { return mazesDone_; }
  int TwistsDone() const { return twistsDone_; }
  int Collected() const { return collected_; }
  /// Told of the run's events ("collected", "twist", "twisted", "maze"), for the look and the sound.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 protected:
  void OnDestroy() override;

 private:
  int SetGamemixMazeLevel();
  void SetUpMaze(int index, int direction);
  void Collectable(MazeCollectableType type);
  void TwistDone();
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  bool gravitySaved_ = false;
  int mazesDone_ = 0, twistsDone_ = 0, collected_ = 0;
};

class MazeGameSceneController : public SceneControllerBase {
 public:
  MazeGamecontroller* mazeGameController = nullptr;
  void OnSceneReady() override;

 private:
  bool started_ = false;
};

/// Rolls the ball by tilt along the shortest way through the maze to the collectable that shows,
/// reacting a quarter of a second late, and twists at each twist collectable.
class RollingMazePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  BoardMove Delayed(Vec2 tilt);
  std::vector<Vec2> pending_;
  int twistFrames_ = 0;
};

/// Game 3: its scene, mazes and scripted player.
[[gnu::cold]] void RegisterRollingMazeGame(Engine& engine, GameRegistry& registry);
void BuildRollingMazeScene(Scene& scene);
/// The maze templates, in template order.
std::vector<MazeTemplate> RollingMazes();
/// The shortest way through a maze's grid from one point to another, as cell centres after the first.
std::vector<Vec2> MazeRoute(const MazeGrid& grid, Vec2 from, Vec2 to);

}  // namespace corvane
