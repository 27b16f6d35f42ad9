#pragma once

#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/effects/particles.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "minigame/needle_gauge.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/twist_gauge.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class DeverePlayerController;
class DevereCameraController;
class DevereGameController;

/// What a thing on the tagger's track is, for the runner and the chasers that meet it.
enum class DeverePathObjectType {
  None = 0,
  NormalNpc = 1,
  FlowerVase = 2,
  NormalBooster = 3,
  ShortBooster = 4,
  ObstacleCutter = 5,
  ObstacleVent = 6,
  Collectable = 7,
  FinishLine = 8,
  KickLine = 9,
  NpcLimit = 10,
  PlayerFollowLine = 11,
  PlayerAIControl = 12,
};

namespace devere {
inline constexpr const char* kBundle = "devere/taggerenvironment";
inline constexpr const char* kSoundBundle = "devere/taggersounds";
inline constexpr const char* kPlayerTag = "Player";
/// The layer of standing characters, which the runner's side rays see.
inline constexpr int kNpcLayer = 8;
inline constexpr int kDefaultLayer = 0;
// The effects, as the sound bundle names them.
inline constexpr const char* kTagSound = "DevereTag";
inline constexpr const char* kBoostSound = "DevereBoost";
inline constexpr const char* kKickSound = "DevereKick";
inline constexpr const char* kHitSound = "DeverePlayerHit";
inline constexpr const char* kCollectSound = "DevereCollectable";
}  // namespace devere

/// A thing on the track that the runner or a chaser reacts to; it acts on its own after the runner has
/// handled the contact.
class DevereTrackObject : public Component {
 public:
  DeverePathObjectType CurrentObjectType = DeverePathObjectType::None;
  DeverePathObjectType GetObjectType() const { return CurrentObjectType; }
  virtual void TriggerAfterCollisionActions() {}
};

/// A booster pad: its burst plays when the runner crosses it.
class DevereNormalBooster : public DevereTrackObject {
 public:
  Handle<Object> ParticleEffect;
  void TriggerAfterCollisionActions() override;
  bool WantsSteps() const override { return false; }
};

/// A pick-up: it springs away in a burst of light.
class DevereCollactable : public DevereTrackObject {
 public:
  Handle<Object> Particle;
  bool collected = false;
  void TriggerAfterCollisionActions() override;
  bool WantsSteps() const override { return false; }
};

/// A cutter's blade, a vent or a passive prop.
class DevereObstacle : public DevereTrackObject {
 public:
  bool WantsSteps() const override { return false; }
};

/// One of the end zone's lines.
class DeverePlayerFollowLine : public DevereTrackObject {
 public:
  bool WantsSteps() const override { return false; }
};

/// A tagger character on the track: it stands (or walks in place), is knocked down when tagged, then
/// chases the runner into a slot of the formation behind it.
class DevereNPCController : public DevereTrackObject {
 public:
  enum class NpcState { Idle = 0, KeepUp = 1, Follow = 2, CatchAgressive = 3 };
  static constexpr float kLateralMin = -4.7f, kLateralMax = 3.3f;

  NpcState CurrentState = NpcState::Idle;
  float _npcKeepUpSpeed = 12;
  float _npcFollowSpeed = 1;
  bool IsInIdleMode = true, IsMarkedByPlayer = false, IsWalking = false;
  int NpcID = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  void TriggerAfterCollisionActions() override;
  /// Holds it on the track where its segment placed it.
  void HoldPlace();
  void MarkNpc() { IsMarkedByPlayer = true; }
  void Freeze();
  void setChaseData(Object* parentTransform, DeverePlayerController* player);
  void LockPlayer();
  void PauseRun();
  void ResumeRun();
  void ClearNpc();
  void DisableNpcAfterDelay(int seconds);
  void NpcHitOnCutter() { DisableNpcAfterDelay(2); }
  bool IsPlaying() const { return _isPlaying; }
  bool IsDown() const;
  TrackFollower* Runner() const { return _npcBasicRunner; }

  /// The slot of the formation by index: its sideways offset from the runner's and its distance behind.
  static Vec2 Slot(int index);

 private:
  void ChasePlayer();
  void starKeepupWithPlayer();
  void TurnTowardRunner();
  void Touched(Object& other);
  Task SlowDown();
  int SlotIndex() const;
  void SetLocks(unsigned locks);
  void LimbBodies(bool on);

  TrackFollower* _npcBasicRunner = nullptr;
  Rigidbody* _rrigibody = nullptr;
  Collider* _npcCollider = nullptr;
  Ragdoll* _ragdoll = nullptr;
  Animator* _npcAnimator = nullptr;
  Handle<DeverePlayerController> _playerController;
  Handle<DeverePlayerController> _watcher;  // the runner, seen from where it stands
  Handle<Object> _chaseParentTransform;
  bool _isPlaying = true;
  bool _dropping = false;
};

/// The trigger around the runner in which a marked character is tagged.
class DeverePlayerHitRangeController : public Component {
 public:
  std::function<void(DevereNPCController&)> _enemyTriggerd;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// The kicked character: stands on its animation and flies as jointed limbs.
class DevereRagdoll : public Component {
 public:
  Handle<Object> ParentGameobject;
  Handle<Collider> MainCollider;
  std::function<void(float)> _collided;
  void Awake() override;
  void RagdollModeOn(float forceModifier);
  void RagdollModeOff();
  void CollidedWithMarker(float value) {
    if (_collided) _collided(value);
  }
  Ragdoll* Body() const { return GetObject().Get<Ragdoll>(); }
  bool WantsSteps() const override { return false; }
};

/// A limb of the kicked character that tells when it touches a marker.
class DevereRagdollJoints : public Component {
 public:
  std::function<void(float)> _collided;
  void Collided(float value) {
    if (_collided) _collided(value);
  }
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// One distance marker and its label.
class DevereDistanceMarkerObject : public Component {
 public:
  float _multiplier = 1;
  Handle<WorldText> _text;
  void Setvalue(float value);
  bool WantsSteps() const override { return false; }
};

/// A row of markers, shown 5 s after its segment starts once the opening run is over.
class DevereTrackDistanceMarker : public Component {
 public:
  int index = 1;
  float _gap = 0.2f;
  float _firstval = 0;
  std::vector<Handle<Object>> _textObjectArray;
  void Init();
  void ActivateMarker();
  void HideMarker();
  bool Shown() const { return shown_; }
  bool WantsSteps() const override { return false; }

 private:
  bool shown_ = false;
};

/// On a segment that carries a row of markers.
class DevereInitialTrack : public Component {
 public:
  static constexpr double kShowDelay = 5;
  Handle<DevereTrackDistanceMarker> TrackDistanceMarker;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// The kick line's own part: the character that stands behind it.
class DevereKickMarker : public Component {
 public:
  Handle<DevereRagdoll> _kickObject;
  std::function<void()> _KickMarkReached = [] {};
  Object* GetKickObject() const;
  DevereRagdoll* GetRagdoll() const { return _kickObject.Get(); }
  bool WantsSteps() const override { return false; }
};

/// On the end zone: hands the kick line its character.
class DevereFinalTrackController : public Component {
 public:
  Handle<DevereRagdoll> KickObject;
  Handle<DevereKickMarker> KickMarker;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// The shuttling blades of a cutter.
class DevereCutter : public Component {
 public:
  Handle<Object> wheel1, Wheel2;
  Vec3 wheel1StartPos{0}, Wheel1EndPos{0}, wheel2StartPos{0}, Wheel2EndPos{0};
  float Speed = 3, BufferDistance = 0.05f;
  bool _isPlaying = true;
  void FixedUpdate() override;

 private:
  void Move(Object* wheel, Vec3 start, Vec3 end, Vec3& target);
  Vec3 _wheel1TargetPos{0}, _wheel2TargetPos{0};
  bool targetsSet_ = false;
};

/// The values of one level: how many characters and pick-ups a segment places and the chance class
/// of each kind of booster and hazard.
struct DevereLevelData {
  int PercentageOfNpc = 0;
  int PercentageOfWalkingNpc = 0;
  int PercentageOfCollectables = 0;
  int PercentageOfShortBoosters = 0;
  int PercentageOfNormalBoosters = 0;
  int PercentageOfVentObstacles = 0;
  int PercentageOfCutterObstacles = 0;
  int NPCcount = 0;
  int CollectableCount = 0;
};

/// The scene's level: which level's values new segments use.
class DevereLevelController : public Component {
 public:
  std::vector<DevereLevelData> LevelDataArray;
  int _currentPlayerLevel = 1;
  Handle<DeverePlayerController> _playerController;

  static DevereLevelController* s_sharedInstance(Scene& scene);
  const DevereLevelData& GetCurrentLevelValues() const;
  void LevelUp() { ++_currentPlayerLevel; }
  void Awake() override;
  bool WantsSteps() const override { return false; }
};

/// A group marker: one character on each of its children.
class DevereTrackNpcGroupController : public Component {
 public:
  std::vector<Handle<Object>> SpawnPoints;
  void Collect();
  void Start() override { Collect(); }
  bool WantsSteps() const override { return false; }
};

/// Places a segment's characters, pick-ups, boosters and hazards when the segment is activated, with
/// the values of the level current then.
class DevereTrack : public Component {
 public:
  std::vector<Handle<Object>> NpcList, WalkableNpcList, CollectablesList, NormalBoostersList,
      ShortBoosterList, ObstaclesVentList, ObstaclesCutterList;
  std::string NpcTemplate = "DevereNpc";
  /// Dressed variants of the character template, named by the template and a number from 0.
  int NpcVariants = 5;
  std::vector<std::string> CollectableTemplates = {"DevereGem"};
  std::string NormalBoosterTemplate = "DevereLongBooster";
  std::vector<std::string> ShortBoosterTemplates = {"DevereShortBooster"};
  std::string VentTemplate = "DevereVent";
  std::string CutterTemplate = "DevereCutter";
  Handle<Object> NpcParent, LongBoosterParent, ShortBoosterParent, ObstaclVentParent, ObstaclCutterParent;
  int _noOfNpcToSpawn = 0, _noOfWalkingNpcToSpawn = 0, _noOfCollectableToSpawn = 0,
      _noOfNormalBoosterToSpawn = 0, _noOfShortBoosterToSpawn = 0, _noOfObstacleVentToSpawn = 0,
      _noOfObstacleCutterToSpawn = 0;
  std::vector<Handle<DevereNPCController>> _npcActiveList;

  /// The count drawn around `count`: one fewer or one more, kept within [0, markers].
  static int VariedCount(Random& random, int count, int markers);
  /// How many of a chance kind a list of `markers` gets with the chance class n.
  static int ChanceCount(Random& random, int n, int markers);
  static void ShuffleList(Random& random, std::vector<Handle<Object>>& list);

  void Start() override;
  void OnDisable() override;
  void setTrackObjects();
  bool WantsSteps() const override { return false; }

 private:
  /// Has the segment's queue make a thing chosen at activation: a character (npc 0, or 1 walking) or
  /// not (-1).
  void Make(const std::string& name, Object& marker, Object* parent, bool turn, int npc = -1);
  void PlaceGroup(Object& marker, bool walking);
  DevereLevelController* _levelController = nullptr;
  TrackSegment* _levelSegment = nullptr;
  int subscription_ = -1;
};

/// The runner: steered by sideways tilt, sped up by forward tilt, tags the characters it passes close
/// to, is stopped by hazards and catchers until the board is twisted, and kicks at each level's end.
class DeverePlayerController : public Component {
 public:
  // Steering.
  float speed = 0.05f;
  float _speedconst = 0.15f;
  float gyroMax = 0.001f;
  float Velocity = 0.2f;
  float _xMove = 0;
  float _xClampNegValue = 4.7f, _xClampPosValue = 3.3f;
  // Speed.
  float _orginSpeed = 8;
  float _initialSpeed = 8, CurrentSpeed = 0, _playerSpeedFactor = 3, _playerIdealSpeed = 8,
        _playerMaxSpeed = 10, _tiltSpeed = 0, _normalBoostSpeed = 12;
  float _normalBoostPeriod = 10, _shortBoosPeriod = 5;
  bool _isPlayerBoosted = false;
  float _playerAnimatorNormalSpeed = 1;
  Vec2 _normalizedRotation{0};
  // Tagging.
  Handle<Object> LeftOrginPoint, RightOrginPoint;
  Vec3 _leftDirection{0.25881904f, 0, 0.96592583f}, _rightDirection{-0.25881904f, 0, 0.96592583f};
  float MaxDistance = 7;
  std::uint32_t layermask = 1u << devere::kNpcLayer;
  DeverePlayerHitRangeController* HitRangeController = nullptr;
  Handle<ParticleEmitter> LeftTagEffect, RightTagEffect, BoosterEffect, TiltEffect;
  // Chasers.
  std::vector<Handle<DevereNPCController>> _npcFollowList;
  int NpcFollowLimit = 5;
  int _chaserCount = 0;
  double _nextTime = 0;
  float _modifier = 0;
  bool _isModifierAchieved = false;
  bool IsChasedByNPC = false;
  Handle<DevereNPCController> _chasingNpc;
  // Flags.
  bool IsInitialRunOver = false, IsTwistActive = false, IsRestartShowed = false,
       _isKickAnimationPlaying = false, _isReachedLine = false;
  // Kick.
  Handle<DevereRagdoll> _kickRagdoll;
  Handle<Object> _followObject;
  float _lastHitValue = 0;
  float _currentmultiplier = 1;

  TrackFollower* runner = nullptr;
  Handle<Object> model;
  Animator* animator = nullptr;
  DevereCameraController* CameraController = nullptr;

  void Init(std::function<void(int)> coinCollected, std::function<void()> obstaclesHit,
            std::function<void()> levelcompleteAction, std::function<void(bool)> doubleTap,
            std::function<void(int)> bonusMultipleCallback, std::function<void()> showKickTwist);
  void ChangeInputSpeed(float factor) { speed = _speedconst * factor; }
  void PausePlayer();
  void ResumePlayer();
  Vec3 GetBasicRunnerOffset() const;
  TrackFollower* GetPlayerRunner() const { return runner; }
  float GetCurrentPlayerSpeed() const { return runner ? runner->followSpeed : 0; }
  float GetOrginSpeed() const { return _orginSpeed; }
  void PlayerHitAnObstacle();
  void PlayerHitNpc();
  void collectableAchieved(Vec3 at);
  void clearNpcList();
  void chasePlayer();
  void NPCRetreating();
  void RemovePlayerFromFollowList(DevereNPCController& npc);
  void finishedThisLevel();
  void KickTheStacks(float force);
  void LevelComplete();
  /// The runner meets a thing of the track (its trigger calls this).
  void Touch(Object& other);
  /// Shows the points won over where they were won.
  void FloatScore(Vec3 at, const std::string& text, Color color);

  bool IsPlaying() const { return _isPlaying; }
  // Counts for scripted play and tests.
  int Tags() const { return tags_; }
  int Catches() const { return catches_; }
  int Hazards() const { return hazards_; }
  int Boosts() const { return boosts_; }
  int Kicks() const { return kicks_; }
  int Collected() const { return collected_; }
  /// Boosts that sent chasers away.
  int Shed() const { return shed_; }
  float LastKickForce() const { return lastKickForce_; }
  /// The best marker of every level end so far.
  const std::vector<float>& BonusHistory() const { return bonusHistory_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Lean(Vec2 acceleration);
  void SideRays();
  void ChaseTimer();
  void Tag(DevereNPCController& npc);
  void StartBoost(float period);
  void ClearBoost();
  Task Boost(float period);
  void SetFollowSpeed(float v);
  void SetAnimationSpeed(float v);

  std::function<void(int)> _coinCollected, _bonusMultipleCallback;
  std::function<void()> _obstaclesHit, _levelcompleteAction, _showKickTwist;
  std::function<void(bool)> _doubleTapvalue;
  bool _isPlaying = false, _isPlayerResumed = false;
  int tags_ = 0, shed_ = 0, catches_ = 0, hazards_ = 0, boosts_ = 0, kicks_ = 0, collected_ = 0;
  float lastKickForce_ = -1, lastBonus_ = -1;
  std::vector<float> bonusHistory_;
};

/// The tagger's twist gauge, a needle gauge with a caption: both sides give 10 at once; when the gauge
/// closes after 4 s, one side gives 5 and none 0. A timed prompt reports the seconds it took.
class DevereTwistController : public NeedleTwistGauge {
 public:
  static constexpr double kCloseSeconds = 4;

  WorldText* caption = nullptr;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;

 protected:
  void Update() override;

 private:
  void OpenWith(const char* text);
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);

  std::function<void(int)> _completeHandler;
  std::function<void(float)> _completeHandlerForTime;
  bool _isTimeReq = false;
  double _timeReq = 0;
  int _score = 0;
  TaskId _twistCourtine;
};

/// Follows the runner from behind and above, swings to the side before the kick, and flies down to
/// the kicked character and back; it moves each physics step and is drawn between steps.
class DevereCameraController : public Component {
 public:
  float cameraDistance = 10;
  float CameraHeight = 4.5f;
  float _currentHeight = 4.5f;
  Vec3 CameraAngle{18, 0, 0};
  float _cameraMovementSpeed = 4;
  TrackFollower* runner = nullptr;
  Vec3 evalResult{0};
  bool IsGoingToKick = false;

  void StartFollowing() { _isStartFollowing = true; }
  void FollowObject(Object* object, std::function<void()> levelEnd);
  void ResetHeight() { _currentHeight = CameraHeight = 4.5f; }
  /// Pushes the picture sideways for a moment: a hit.
  void Shake(float strength) { shake_ = std::max(shake_, strength); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void TurnToward(Quat target, float dt);
  void MoveToward(Vec3 target, float k);
  bool _isStartFollowing = false, _isKickAnimationPlaying = false, _isTargetReached = false,
       _isPauseCameraInvoked = false;
  Vec3 _cameraTempPos{0};
  Handle<Object> _tempGameobject;
  std::function<void()> _levelEndAction;
  Vec3 pos_{0}, prevPos_{0};
  Quat rot_{1, 0, 0, 0}, prevRot_{1, 0, 0, 0};
  bool placed_ = false;
  float shake_ = 0;
};

/// The run: starts the clock and the runner, pays points and bonuses, asks for twists and kicks, and
/// calls up each level's end zone.
class DevereGameController : public MiniGameControllerBase {
 public:
  /// Seconds of running in a level before its end zone is called up.
  static constexpr double kLevelRunSeconds = 20;
  static constexpr const char* kSpeedKey = "ColorStackSpeedfactor";

  MiniGameController* MiniController = nullptr;
  DeverePlayerController* player = nullptr;
  DevereLevelController* LevelController = nullptr;
  TrackGenerator* LevelGenerator = nullptr;
  int _score = 0;
  float _twitsInterval = 2.0f;
  float _twitTime = 0;
  bool _isDoubleTap = false;

  void StartGame() override { Init(); }
  void PauseGame() override {}
  void ResumeGame() override {}
  void Init();
  void obstaclesHit();
  void showTwistText(const std::string& text);
  void LevelCompleted();
  void ActivateKickToTwist();
  bool Running() const { return running_; }

 private:
  void restartMenuInvoked();
  void twistHideResume();
  void completedCountDown();
  void KickTwistDone(float seconds);
  void CallEndZone();
  bool running_ = false;
};

/// What the level object hands over.
class DevereLevelGeneratorController : public Component {
 public:
  DeverePlayerController* PlayerController = nullptr;
  DevereLevelController* LevelController = nullptr;
  TrackGenerator* LevelGenerator = nullptr;
  TrackFollower* PlayerRunner = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene: loads the level object, wires it and starts the run.
class DevereGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = devere::kBundle;
  static constexpr const char* environmentNames = "DevereLevelGenerator";
  DevereGameController* GameController = nullptr;
  DevereCameraController* CameraController = nullptr;
  Handle<Object> LoadingBG;
  Handle<Object> _generator;
  void OnSceneReady() override;

 private:
  void LevelArrived(Object* level);
  Task Begin();
  bool ready_ = false;
};

/// Plays by steering at the next characters to tag and round the hazards, with the board tipped a
/// little forward, twisting free when stopped and twisting fast at the kick.
class DeverePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  float forwardTilt = 0;
  /// Twists at the kick (otherwise waits the two seconds out).
  bool kickTwist = true;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  bool twistedLeft_ = false;
  bool twisting_ = false;
};

/// Game 37: its scene and scripted player.
[[gnu::cold]] void RegisterDevereGame(Engine& engine, GameRegistry& registry);
void BuildDevereScene(Scene& scene);

}  // namespace corvane
