#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/base/event.h"
#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "engine/track/track_place.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class Animator;
class ColorStackCameraController;
class ColorStackGameController;
class ColorStackHudController;

enum class StackColor { RedStack = 0, GreenStack = 1, YellowStack = 2, BlueStack = 3 };

/// The road after a track selector: which sides have no road.
enum class StackTrack {
  AllTrack = 0,
  LaneLeft2 = 1,
  LaneRight2 = 2,
  LaneLeft = 3,
  LaneCenter = 4,
  LaneRight = 5
};

namespace stack_tags {
inline constexpr const char* kStack = "CSStack";
inline constexpr const char* kCoin = "CSCoin";
inline constexpr const char* kGate = "CSColorShiftObject";
inline constexpr const char* kSelector = "CSTrackSelectObject";
inline constexpr const char* kBonusBoard = "CSBonusBoard";
inline constexpr const char* kObstacle = "CSObstacle";
inline constexpr const char* kEnd1 = "CSLevelEndCollider1";
inline constexpr const char* kEnd2 = "CSLevelEndCollider2";
inline constexpr const char* kEnd3 = "CSLevelEndCollider3";
inline constexpr const char* kArc = "CSEndArc";
inline constexpr const char* kMarker = "CSMarker";
}  // namespace stack_tags

/// The colour a stack colour is drawn in; any other value draws yellow, as the trolley does.
Color StackDrawColor(StackColor color);
/// Whether the given track kind leaves no road on the left, and on the right.
bool NoRoadLeft(StackTrack track);
bool NoRoadRight(StackTrack track);

/// A glowing material of a bonus row: its colour and its own light.
struct StackMaterial {
  Color color{1, 1, 1};
  Color emissionColor{0, 0, 0};
};

/// A stack on the track, a collected stack on the trolley, or an end arc: its colour.
class ColorStackObject : public Copyable<ColorStackObject> {
 public:
  Handle<MeshRenderer> _renderer;

  /// Keeps the colour and paints the renderer; a value outside the four leaves both as they are.
  void Init(StackColor color);
  /// Keeps the colour, gives the renderer the material and starts its glow: the material's own light,
  /// then twice that, half a second each, for as long as the object lives.
  void InitWithGlow(StackColor color, const StackMaterial& material);
  StackColor GetStackColor() const { return _color; }
  void StackCollected() { GetObject().SetActive(false); }
  bool Glowing() const { return glowing_; }

 private:
  StackColor _color = StackColor::RedStack;
  Color glowBase_{0, 0, 0};
  bool glowing_ = false, glowHigh_ = false;
};

class ColorStackCoinObject : public Copyable<ColorStackCoinObject> {
 public:
  Handle<Object> CoinCollectEffect;
  Handle<Collider> _collider;
  void Awake() override {
    if (Object* effect = CoinCollectEffect.Get()) effect->SetActive(false);
  }
  void CoinCollected();
  bool WantsSteps() const override { return false; }
};

/// A colour gate: the trolley and its stacks take its colour.
class ColorShiftObjectController : public Copyable<ColorShiftObjectController> {
 public:
  Handle<ParticleEmitter> Particle;
  std::vector<Handle<MeshRenderer>> _renderers;
  void Init(StackColor color);
  StackColor GetColor() const { return _color; }
  bool WantsSteps() const override { return false; }

 private:
  StackColor _color = StackColor::RedStack;
};

/// Tells the runner how wide the road is from here on.
class ColorStackTrackSelector : public Copyable<ColorStackTrackSelector> {
 public:
  StackTrack AvalilableTrack = StackTrack::AllTrack;
  bool WantsSteps() const override { return false; }
};

class ColorStackObstacleObject : public Copyable<ColorStackObstacleObject> {
 public:
  bool WantsSteps() const override { return false; }
};

/// Colours a segment when it starts: its level sign, its gate and its rows of stacks.
class ColorStackTrackSegnmentController : public Copyable<ColorStackTrackSegnmentController> {
 public:
  Handle<WorldText> Text;
  Handle<ColorShiftObjectController> ColorShiftObject;
  std::vector<Handle<Object>> StackRow;
  bool IsBonusTrack = false;
  std::array<StackMaterial, 4> BonusMaterial{};

  void Init();
  void Start() override { Init(); }
  bool WantsSteps() const override { return false; }
};

/// One multiplier marker of an end zone.
class ColorStackDistanceMarkerObject : public Copyable<ColorStackDistanceMarkerObject> {
 public:
  Handle<WorldText> _text;
  void Setvalue(float value);
  float GetVal() const { return _multiplier; }
  bool WantsSteps() const override { return false; }

 private:
  float _multiplier = 1;
};

/// A group of multiplier markers; in the first seconds of a run it shows its stand-in pile instead.
class ColorStackDistanceMarker : public Copyable<ColorStackDistanceMarker> {
 public:
  Handle<Object> StackElements;
  float _firstval = 0;
  float _gap = 0.2f;
  std::vector<Handle<ColorStackDistanceMarkerObject>> _textObjectArray;
  int index = 1;

  void Start() override;
  void HideMarker();
  bool WantsSteps() const override { return false; }
};

/// On each collected stack once the end zone begins: tells the runner of the arc and markers it meets.
class ColorStackPlayerCollectedStackObject : public Component {
 public:
  void Init(int index, StackColor color, std::function<void(int, bool)> callback,
            std::function<void(int, float, Object&)> distancecallback);
  int Index() const { return _index; }

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Marker(Object& other);
  std::function<void(int, bool)> _callback;
  std::function<void(int, float, Object&)> _distancecallback;
  StackColor _color = StackColor::RedStack;
  int _index = 0;
};

/// The runner with the trolley: steered by sideways tilt, sped up by forward tilt, piling stacks of
/// its colour and kicking them down the end zone.
class ColorStackPlayerController : public Component {
 public:
  static constexpr float kStackGap = 0.056f;
  static constexpr const char* kSpeedKey = "ColorStackSpeedfactor";

  float Velocity = 0.2f;
  ColorStackCameraController* CameraController = nullptr;
  Handle<Object> TrailObject;
  float _speed = 0.15f;
  float _xMove = 0;
  float gyroMax = 0.001f;
  Handle<Object> StackPos;
  Handle<Object> SmallTrolly;
  Handle<Object> StackCollectEffect;
  float _speedconst = 0.15f;

  TrackFollower* _laneRunner = nullptr;
  float _xClampNegValue = 1.7f, _xClampPosValue = 1.7f;
  std::string stackBundle, stackTemp = "ColorStackPlate";
  float _orginSpeed = 8;
  float _stacksDecrementRate = 0.5f;
  /// The trolley's painted parts: its body takes the colour and its glow the colour as light.
  std::vector<Handle<MeshRenderer>> trollyPaint, trollyGlow;
  std::vector<Handle<ParticleEmitter>> trailParticles;
  /// Mass, friction and drag of a stack once it flies.
  float stackMass = 0.5f;

  void Init(std::function<void()> coinCollected, std::function<void(bool)> stackCollected,
            std::function<void()> obstaclesHit, std::function<void()> levelcompleteAction,
            std::function<void(bool)> doubleTap, std::function<void(int)> bonusMultipleCallback,
            StackColor initialColor);
  void PausePlayer();
  void ResumePlayer();
  void ChangeInputSpeed(float val) { _speed = _speedconst * val; }
  /// The run is over (clock or menu): the runner stops and a level that ends later does not start her
  /// again.
  void StopRun() {
    _runStopped = true;
    PausePlayer();
  }

  // The end zone.
  void KickStacks();
  void StartRun();
  void KickTheStacks(float kickForceFromTwist);
  void LevelComplete();
  /// The camera has come back from the kick: the stacks go and the runner runs on.
  void LevelEndreached();
  void InitPlayerStacks();

  /// Raised once a level has completed and its bonus is paid.
  Event<> LevelCompleted;

  bool IsPlaying() const { return _isPlaying; }
  StackColor CurrentColor() const { return _currentSelectedColor; }
  int StackCount() const { return static_cast<int>(_stackList.size()); }
  const std::vector<Handle<Object>>& Stacks() const { return _stackList; }
  float CurrentSpeed() const { return _currentSpeed; }
  float InitialSpeed() const { return _initialSpeed; }
  float TiltDown() const { return _tiltDown; }
  bool NoRoadOnLeft() const { return _isLeftNoRoad; }
  bool NoRoadOnRight() const { return _isRightNoRoad; }
  int LevelsCompleted() const { return levelID; }
  Animator* PlayerAnimator() const { return _playerAnimator; }
  /// What happened in the run, for scripted play and its checks.
  struct Tally {
    int collected = 0, wrong = 0, offRoad = 0, coins = 0, gates = 0, arcCuts = 0, kicks = 0, bonuses = 0;
    int lastBonus = 0;
    float bestMultiplier = 1, lastKick = 0;
  };
  const Tally& Counts() const { return tally_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Collect(StackColor color);
  void LoseTopStack();
  /// The top plate tumbles off the trolley to `side` and is gone a moment later.
  void DropTopPlate(float side);
  void ApplyColor(StackColor color);
  void PaintStack(Object& stack, StackColor color);
  void AfterCollect();
  void ArcHit(int index, bool match);
  void MarkerHit(int index, float multiplier, Object& marker);
  void EndCollider2();
  void ResumeRunning();
  Task ShowCollectEffect();

  Animator* _playerAnimator = nullptr;
  std::function<void()> _coinCollected, _obstaclesHit, _levelcompleteAction;
  std::function<void(bool)> _stackCollected, _doubleTapvalue;
  std::function<void(int)> _bonusMultipleCallback;
  std::vector<Handle<Object>> _stackList;
  StackColor _currentSelectedColor = StackColor::YellowStack;
  float _baseAngleY = 0, _tiltDown = 1;
  float _initialSpeed = 0, _currentSpeed = 0, _saveCurrentSpeed = 0;
  bool _isPlaying = false, _isLeftNoRoad = false, _isRightNoRoad = false, _runStopped = false;
  double _lastTime = -1e9;
  bool _runanimationflag = false, _levelendflag = false, _endCollerColiderFlag = false;
  /// Collider 3 saved the speed in this level, so that the level's end may restore it.
  bool _speedSavedThisLevel = false;
  int levelID = 0;
  float _currentmultiplier = 1;
  int _finalStackCount = 0;
  Tally tally_;
};

/// The HUD: score, clock and the information box of the kick prompt.
class ColorStackHudController : public GameHUDController {
 public:
  ColorStackHudController() { SetLayout("sprintstack/SprintStackHud"); }
  /// Floats a score over the runner, going along with her, so that it never stays behind on the track
  /// to grow and slide off the screen's edge as the camera runs into it.
  void ShowFlyingScore(Object& runner, float height, std::string text, Color color);
};

/// The run: starts the runner and the clock, scores, opens the restart menu at a double tap, and asks
/// for the kick's twist at each level's end.
class ColorStackGameController : public Component {
 public:
  static constexpr float _twitsInterval = 2;
  /// Seconds after a level's end before the next end zone is asked for.
  static constexpr double kLevelGapSeconds = 4;
  static inline int LevelNumber = 1;
  static inline bool InitalLevelFlag = false;

  ColorStackPlayerController* runner = nullptr;
  ColorStackHudController* HUDController = nullptr;
  TwistIndicatorController* twistIndicator = nullptr;
  TrackGenerator* levelGenerator = nullptr;
  OwnRunController* run = nullptr;
  /// The generator's level that holds the end zone.
  int endZoneLevel = 2;

  void Init();
  void StartGame() { Init(); }
  void ActivateTwist();
  void LevelCompleted() { ActivateTwist(); }
  void showTwistText(std::string text);

  int Score() const { return _score; }
  bool IsGamePlaying() const { return _isGamePlaying; }
  bool IsTwistActive() const { return _isTwisteActive; }
  bool MenuShown() const { return _isShowRestartMenu; }
  float Twist() const { return twist; }

 protected:
  void Update() override;

 private:
  void CoinCollected();
  void StackCollected(bool value);
  void UpdateScore();
  void MenuOpened();
  void TwistDone(float time);

  bool _isGamePlaying = false, _isShowRestartMenu = false, _isTwisteActive = false, _disableDoubleTap = false;
  float _baseAngle = 0, twist = 0, _twitTime = 0;
  int _score = 0;
  StackColor _initialColor = StackColor::YellowStack;
  bool endZoneAsked_ = false;
  double levelEndedAt_ = -1e9;
};

/// Follows the runner from behind and above along the track each physics step; during a kick it dips
/// and flies after the stacks, then comes back.
class ColorStackCameraController : public Component {
 public:
  Vec3 CameraAngle{22, -11, 0};
  float CameraHeight = 5;
  Handle<Object> WinnerEffect;
  float _cameraMovementSpeed = 10;
  float cameraDistance = 10;
  TrackFollower* runner = nullptr;

  void FollowObject(Object& object, std::function<void()> levelEnd);
  void UpdateFollowObject(Object& object);
  void UpdateStackCount(int count);
  void ResetHeight() { _currentHeight = CameraHeight = 5; }
  Object* Followed() const { return _tempGameobject.Get(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Put(Vec3 position);
  Vec3 _cameraTempPos{0};
  float _currentHeight = 5;
  bool _isKickAnimationPlaying = false, _isPauseCameraInvoked = false, _isTargetReached = false;
  std::function<void()> _levelEndAction;
  Handle<Object> _tempGameobject;
  Vec3 prevPos_{0}, pos_{0};
  bool placed_ = false;
};

/// What the environment hands over: its generator and its runner.
class ColorStackAssetController : public Copyable<ColorStackAssetController> {
 public:
  Handle<TrackGenerator> LevelGenerator;
  Handle<corvane::ColorStackPlayerController> Player;
  bool WantsSteps() const override { return false; }
};

/// The scene: turns the gyroscope on, loads the environment and starts the run.
class ColorStackSceneController : public SceneControllerBase {
 public:
  static constexpr const char* kEnvironmentBundle = "sprintstack/sprintstackenvironment";
  static constexpr const char* kEnvironment = "SprintStackEnvironment";
  static constexpr const char* kSoundBundle = "sprintstack/sprintstacksounds";
  static constexpr double kLoadTimeoutSeconds = 4;

  ColorStackGameController* gameController = nullptr;
  ColorStackCameraController* camera = nullptr;

  void OnSceneReady() override;

 private:
  void EnvironmentReady(Object* environment);
  bool ready_ = false;
};

/// Plays by the board alone: steers for the nearest stacks of the trolley's colour and away from the
/// others, keeps to the road where it narrows, and twists fast for the kick. It can run into one wrong
/// stack and off the road once on purpose.
class SprintStackPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  float forwardTilt = 0.2f;
  /// Collected stacks before it takes a wrong one on purpose (negative: never).
  int wrongAfter = 6;
  /// Collected stacks before it leaves a narrow road on purpose for a moment (negative: never).
  int offRoadAfter = 10;
  /// How fast it twists for the kick: frames to each side.
  int twistFrames = 12;
  /// Steers for stacks of the other colours only, so that the trolley stays empty.
  bool seekWrong = false;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  bool wrongDone_ = false, offRoadDone_ = false, aimingWrong_ = false;
  int twistFrame_ = 0;
  int offRoadFrames_ = 0;
};

[[gnu::cold]] void RegisterSprintStackGame(Engine& engine, GameRegistry& registry);
void BuildSprintStackScene(Scene& scene);

}  // namespace corvane
