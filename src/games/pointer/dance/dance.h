#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/animation/animator.h"
#include "engine/base/event.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/ui/panel.h"
#include "minigame/direction_type.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

// ---- Charts ---------------------------------------------------------------------------------------------

/// The step chart of one level.
enum class DDMusic { Music1 = 0, Music2, Music3, Music4, Music5, Music6 };
enum class MusicPatternType { MusicPattern1 = 0, MusicPattern2, MusicPattern3, MusicPattern4, MusicPattern5 };
/// A symbolic gap between two steps; the settings give its height.
enum class Intervel { Intervel1 = 0, Intervel2, Intervel3, Intervel4 };

struct MusicPatternData {
  DirectionType directionType = DirectionType::None;
  Intervel intervel = Intervel::Intervel1;
};

struct MusicPattern {
  MusicPatternType musicPatternType = MusicPatternType::MusicPattern1;
  std::vector<MusicPatternData> musicPatternData;
};

/// One step chart: its patterns, the order they are played in, and its tempo in beats a minute.
struct DDMusicData {
  DDMusic Music = DDMusic::Music1;
  std::vector<MusicPattern> musicPattern;
  std::vector<MusicPatternType> PatternList;
  int NumberOfDirection = 0;
  float Tempo = 120;
};

struct DirectionInfo {
  DirectionType directionType = DirectionType::None;
  std::string SpriteRef;
};

struct IntervelInfo {
  Intervel intervel = Intervel::Intervel1;
  float IntervelValue = 1;
};

/// What all charts share: the picture of a step of each cell and the height of each gap.
struct DDMusicSettings {
  std::vector<DirectionInfo> DirectionInfoList;
  std::vector<IntervelInfo> IntervelInfoList;
  std::string GetDirectionResource(DirectionType type) const;
  float GetIntervelValue(Intervel intervel) const;
};

/// Names of the grid's and the pad's animation triggers for a cell; "" for None (and for Center on
/// the grid, which has no scale animation of its own).
const char* DirectionName(DirectionType type);

// ---- Steps ----------------------------------------------------------------------------------------------

/// What a node asks of an object that reaches it.
class DDGameTrigger {
 public:
  virtual ~DDGameTrigger() = default;
  virtual DirectionType GetDirectionType() const = 0;
  /// The step was hit.
  virtual void OnEnterTrigger() = 0;
  /// The step was missed at its node.
  virtual void OnExitTrigger() = 0;
};

/// One step marker: parked, laid out, or in play.
class DirectionStep : public Component, public DDGameTrigger {
 public:
  /// Raised by a hit step; the pattern generator of the scene listens.
  static Event<DirectionStep&>& OnMusicStepTrigger();

  SpriteRenderer* SpriteRef = nullptr;
  BoxCollider2D* ColliderRef = nullptr;
  Animator* AnimatorRef = nullptr;
  DirectionType CurrentDirection = DirectionType::None;
  Handle<Object> _resetPosition;
  Color _orginalColor{1, 1, 1, 1};

  DirectionType GetDirectionType() const override { return CurrentDirection; }
  void OnEnterTrigger() override { OnMusicStepTrigger()(*this); }
  void OnExitTrigger() override { desaturate(); }

  void Init(DirectionType directionType, const std::string& stepSprite, float x, float y,
            Object* resetPosition);
  void Acitivate();
  void DeAcitivate();
  void desaturate();
  void saturate();
  bool Greyed() const { return greyed_; }
  bool WantsSteps() const override { return false; }

 private:
  bool greyed_ = false;
};

class DirectionNode;

/// The container that carries the steps down the screen.
class VerticalScrolling : public Component {
 public:
  static constexpr float VerticalDirection = -1;
  float Speed = 0;
  bool IsActive = false;

  void Init();
  void Activate();
  void DeActivate() { IsActive = false; }
  void Pause() { IsActive = false; }
  void Resume() { IsActive = true; }
  void SetTempo(float tempo) { Speed = tempo / 60; }
  void FixedUpdate() override;
};

/// Lays out each level's steps from its chart, keeps the pool of steps and starts each level's music.
class DDPatternGenerator : public Component {
 public:
  static constexpr const char* kStepTemplate = "DirectionStep";

  Object* ActiveHeader = nullptr;
  Object* DeActiveHeader = nullptr;
  DDMusicSettings settings;
  std::vector<DDMusicData> DDMusicDataList;
  bool IsActive = false;
  DDMusic PlayingMusic = DDMusic::Music1;
  std::deque<DirectionStep*> FreePoolMusicStepList;
  std::deque<DirectionStep*> ActivePoolMusicList;
  std::function<void(DirectionType)> _checkForLevelComplition;
  std::function<void(int, float)> _setupLevelData;
  int TotalStepCounter = 0;
  int LevelCount = 0;
  Object* ResetStepPosition = nullptr;
  std::vector<DirectionNode*> _directionNodeData;
  int _tempLevelCount = 0;

  void Start() override;
  void Init(std::function<void(DirectionType)> checkForLevelComplition,
            std::function<void(int, float)> setupLevelData, std::vector<DirectionNode*> directionNodeData);
  void generateStepsCorrespondingToLevel();
  void Activate();
  void DeActivate();
  void AssignAudioCorrespondingToLevel();
  void AddToFreePool(DirectionStep& step);
  DirectionStep* GetDirectionStep();
  float GetOffsetPosition(DirectionType type) const;
  /// The music of the level generated last: 86, 87 or 88.
  GameSoundEfect LevelMusic() const;
  bool WantsSteps() const override { return false; }

 private:
  void OnStepHit(DirectionStep& step);
  bool InActivePool(const DirectionStep& step) const;
  void TakeOutOfActivePool(const DirectionStep& step);
};

/// The catcher below the grid that every missed step reaches.
class DDLevelContoller : public Component {
 public:
  std::function<void()> _levelCompleted;
  std::function<void(DirectionStep&)> _removeFromActivePool;
  int stepCounter = 0;
  int totalSteps = 0;

  void Init(std::function<void(DirectionStep&)> removeFromActivePool,
            std::function<void()> levelCompleteCallback);
  void AssignTotalStepsForNewLevl(int totalNumberSteps);
  void CheckForLevelCompletion();
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

// ---- Input ----------------------------------------------------------------------------------------------

/// Chooses a cell from the board's tilt: an outer cell by the tilt's direction, the centre when the
/// board is level; a choice takes effect only after `Delay` and only a change is announced.
class DDInputController : public TiltController {
 public:
  float Radius = 1;
  float Speed = 10;
  float Angle = 0;
  Event<DirectionType> OnDirectionPointChanged;
  bool IsActive = false;
  Vec2 TargetPoint{0};
  DirectionType CurrentDirection = DirectionType::None;
  DirectionType CurrentSelection = DirectionType::None;
  float AngleTemp = 0;
  bool _isDelayedCallWorking = false;
  float Delay = 0.1f;

  void Init() { DeActivate(); }
  void Activate();
  void DeActivate() { IsActive = false; }
  void Update() override;
  /// The sector choice for a whole-degree angle.
  void Activate(float angle);
  static DirectionType SectorOf(float angle, DirectionType previous);

 private:
  Task DelayedChange(float angle);
};

// ---- The grid, the pad and the stage --------------------------------------------------------------------

/// A second trigger of a cell, which a step passes before it reaches the node.
class DirectionNodeEntryDetector : public Component {
 public:
  DirectionType directionType = DirectionType::None;
  std::function<void(Collider&, DirectionType)> _collidedAction;
  void Init(std::function<void(Collider&, DirectionType)> collidedAction) {
    _collidedAction = std::move(collidedAction);
  }
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// One cell of the grid.
class DirectionNode : public Component {
 public:
  DirectionType directionType = DirectionType::None;
  Object* ActiveNode = nullptr;
  Object* InactiveNode = nullptr;
  DirectionNodeEntryDetector* entryDetector = nullptr;
  bool IsActive = false;
  bool IsBonusAvailable = false;
  std::function<void(Collider&, DirectionType, bool, Animator*)> _collidedAction;
  Animator* _DirectionNodeAnimator = nullptr;

  void Init(std::function<void(Collider&, DirectionType, bool, Animator*)> collidedAction);
  void Activate();
  void DeActivate();
  void CheckForBonus() { IsBonusAvailable = !IsActive; }
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }

 private:
  void EntryDetected(Collider& other, DirectionType type);
};

/// The pad under the dancer: lights the cell last scored.
class DancingPadController : public Component {
 public:
  bool IsActive = false;
  DirectionType ActiveBase = DirectionType::None;
  Animator* _dancingPadAnimator = nullptr;
  void Init();
  void Show();
  void Hide();
  void ChangeDirection(DirectionType type);
  bool WantsSteps() const override { return false; }
};

/// The grid of nine nodes: selects a cell, scores the steps that reach it and holds a centre step while
/// its twist is open.
class DirectionTargetController : public Component {
 public:
  std::vector<DirectionNode*> DirectionNodeList;
  bool IsActive = false;
  DirectionType CurrentDirection = DirectionType::None;
  std::function<void(bool)> _twistCallback;
  Animator* _directionTargetAnimator = nullptr;
  Collider* _centerSuccessContainer = nullptr;
  Handle<Object> _centerStep;
  Object* _verticalScroller = nullptr;
  Object* _dancinPad = nullptr;
  bool _isCenterBonusAvailable = false;
  Animator* _centerAnimatorRef = nullptr;
  Event<DirectionType, bool> OnDirectionTargetTrigger;

  void Init(Object* verticalScroller, Object* dancingPad, std::function<void(bool)> twisCallback);
  void Activate();
  void DeActivate();
  void ChangeDirection(DirectionType type);
  void ChildCollided(Collider& collider, DirectionType directionType, bool isBonusAvailable,
                     Animator* animatorRef);
  void ScaleAnimationTrigger(DirectionType type);
  void CenterTwistSuccess();
  void CenterTwisFailed();
  /// The centre step waiting on the pad for its twist, or none.
  DirectionStep* WaitingStep() const;
  bool WantsSteps() const override { return false; }
};

/// The bars of the equaliser over the stage; its animator's speed is its pause.
class DDHorizontalEqualizerController : public Component {
 public:
  Animator* _horizontalAnimator = nullptr;
  float _animationSpeed = 1;
  void Init();
  void PauseAnimation();
  void ResumeAnimation();
  bool WantsSteps() const override { return false; }
};

/// The moving backdrop of the stage: a loop of light that plays behind the grid and can pause.
class StageVideo : public Component {
 public:
  /// The show's name: its height on the wall where the screen leaves room, and its letters' size.
  static constexpr float kSignY = 2.6f, kSignSize = 0.55f;
  bool playing = false;
  float time = 0;
  std::vector<SpriteRenderer*> beams, lights;
  SpriteRenderer* wall = nullptr;
  Object* scan = nullptr;
  WorldText* sign = nullptr;
  void Update() override;
};

class DDBackgroundVideoplayerController : public Component {
 public:
  StageVideo* _videoPLayer = nullptr;
  void Init();
  void PauseVideo();
  void ResumeVideo();
  bool Playing() const { return _videoPLayer && _videoPLayer->playing; }
  bool WantsSteps() const override { return false; }
};

/// The dancer on the pad: hops to the cell chosen and bounces to the beat at rest.
class DDCharcterController : public Component {
 public:
  static constexpr float HorizontalDis = 0.35f;
  static constexpr float VerticalDis = 0.3f;
  bool IsActive = false;
  DirectionType currentDirection = DirectionType::None;
  float beatsPerSecond = 2;
  void Init();
  void Activate();
  void DeActivate() { IsActive = false; }
  void ChangeDirection(DirectionType type);
  void Update() override;

 private:
  Vec2 from_{0}, to_{0};
  float moveT_ = 1, beat_ = 0;
  Vec3 base_{0};
  bool hasBase_ = false;
};

/// The information box over the game, as the older HUD draws it: a message that hides itself.
class HudController : public UiPanel {
 public:
  HudController();
  /// Shows the box with the message and hides it after the given seconds.
  void ShowInformation(std::string message, float seconds);
  Image* InfoTextBox = nullptr;
  Text* InformText = nullptr;
};

// ---- The run --------------------------------------------------------------------------------------------

/// Ties the parts together and talks to the run controller.
class DDGameController : public Component {
 public:
  static constexpr const char* _twistText = "Twist To The Beat!";
  static constexpr float kTwistTextSeconds = 2;

  MiniGameController* miniGameController = nullptr;
  VerticalScrolling* verticalScrolling = nullptr;
  DDPatternGenerator* patternGenerator = nullptr;
  DDInputController* inputController = nullptr;
  DDLevelContoller* levelController = nullptr;
  DancingPadController* dancingPadController = nullptr;
  DirectionTargetController* directionTargetController = nullptr;
  HudController* hudController = nullptr;
  DDBackgroundVideoplayerController* videoController = nullptr;
  DDHorizontalEqualizerController* equalizerController = nullptr;
  DDCharcterController* dancer = nullptr;
  int ScoreIncremented = 10;
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, DirectionType cell, Vec3 at)> onEvent;

  void Init();
  void RegisterEvents();
  void StartGame();
  void progressToNextLevel();
  void pauseGame();
  void ResumeGame();
  bool WantsSteps() const override { return false; }

  /// Steps hit with and without the bonus, missed, and the levels started, for the show.
  int plainHits = 0, bonusHits = 0, diagonalHits = 0, centreHits = 0, misses = 0, levelsStarted = 0;

 private:
  void Emit(const std::string& event, DirectionType cell, Vec3 at) const {
    if (onEvent) onEvent(event, cell, at);
  }
};

/// The root of the loaded environment.
class DDGameEnvironment : public Component {
 public:
  DDGameController* GameController = nullptr;
  void Init() {
    if (GameController) GameController->Init();
  }
  bool WantsSteps() const override { return false; }
};

/// The scene's controller: loads the environment and starts it.
class DDAssetBundleLoadingController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "dancedance/dancedanceenvironment";
  static constexpr const char* environmentNames = "DDEnvironment";
  static constexpr double kLoadTimeoutSeconds = 4;

  Object* LoadingPanel = nullptr;
  Handle<Object> _gameEnvironment;
  MiniGameController* miniGameController = nullptr;
  HudController* hudController = nullptr;

  void OnSceneReady() override;

 private:
  void loadEnvironmentFromBundle();
  void EnvironmentReady(Object* environment);
};

/// The charts and the shared settings of the game.
const std::vector<DDMusicData>& DanceCharts();
const DDMusicSettings& DanceSettings();

/// Game 18: its scene, environment and scripted player.
[[gnu::cold]] void RegisterDanceGame(Engine& engine, GameRegistry& registry);
void BuildDanceScene(Scene& scene);
/// The environment "DDEnvironment": the stage, the grid, the scroller with its steps, the pad.
void BuildDanceEnvironment(Object& environment);

}  // namespace corvane
