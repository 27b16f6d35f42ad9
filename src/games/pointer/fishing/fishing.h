#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/animation/animator.h"
#include "engine/render/components.h"
#include "games/pointer/twist/pointer_twist.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace fishing_tags {
inline constexpr const char* kFish = "Coin";
inline constexpr const char* kHazard = "Rough";
inline constexpr const char* kSurface = "Hole";
inline constexpr const char* kTurnLeft = "Startpos";
inline constexpr const char* kTurnRight = "EndPoint";
}  // namespace fishing_tags

class FishPlayerController;
class FishCollisionController;

/// One fish: it swims sideways until a turning trigger sends it back, hangs on the hook once caught and
/// is pulled out of the water when the catch is landed.
class FishMovement : public Component {
 public:
  bool isLeftSide = false;  // swims towards +x
  bool isHit = false;
  float speed = 5;
  bool isCollect = false;
  float fishScale = 0.7f;
  int points = 10;
  float randomSpeed = 0.005f;
  int fishType = 0;  // 1: the catch ends with this fish
  Animator* fishAnim = nullptr;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void HitHook();
  void FishCollectFn();
  void ResetScaleValue();
  void FishHideFn();
};

/// What a hazard does to the hook. Any other value has no effect of its own.
enum FishHazardType { kFloatingHazard = 0, kDelayingHazard = 1, kSpoilingHazard = 3, kSpoilingHazard2 = 4 };

/// An eel, a mine, an urchin or a floating thing: touching it stops the catch and sends the hook up.
class FishObstacles : public Component {
 public:
  int type = 0;
  float speed = 5;
  bool isCollect = false;

  void Start() override;
  void FixedUpdate() override;
  void ObstacleCollectFn();
  void FishHideFn();
  bool SpoilsCatch() const { return type == kSpoilingHazard || type == kSpoilingHazard2; }
};

/// Bobs a floating thing on a diagonal, on the physics clock.
class FishFloatController : public Component {
 public:
  float degreesPerSecond = 15;
  float amplitude = 0.5f;
  float frequency = 1;
  Vec3 posOffset{0};
  bool isMove = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void MoveStart() { isMove = true; }
};

/// The fishing line: kept from the rod's tip to the hook.
class FishLineRender : public Component {
 public:
  Object* startObj = nullptr;
  Object* endObj = nullptr;
  LineRenderer* render = nullptr;
  void LateUpdate() override;
};

/// The fisherman: the end of the throw hands on to the line.
class FishermanController : public Component {
 public:
  static constexpr const char* kThrowEnded = "ThrowEnded";
  FishPlayerController* playerScript = nullptr;
  void Start() override;
  void AnimationCallBack();
  bool WantsSteps() const override { return false; }
};

/// The hook's catching trigger: the board's tilt steers it sideways; it catches fish and hazards.
class FishCollisionController : public Component {
 public:
  static constexpr float kBlockerOffset = 0.556689f;

  FishPlayerController* playerController = nullptr;
  std::vector<Object*> fishList;
  std::vector<Object*> obstacleList;
  float currentXPos = 0, currentYPos = 0;
  TiltPointer pointer{0.2f, 0.001f, 0.05f};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool isMoveActive = false;
  bool isCatchActive = false;
  float _screenRightBoundary = 0;
  Object* leftBlocker = nullptr;
  Object* rightBlocker = nullptr;
  Object* fishHookPoint = nullptr;
  /// Told of what the hook meets, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Object& what)> onEvent;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void ClearObstacleFn();

 private:
  void Hang(Object& what);
  void Surfaced();
  void Emit(const std::string& event, Object& what) const {
    if (onEvent) onEvent(event, what);
  }
};

/// One cast's fish and hazards, placed on the group's spawn points by level.
class FishController : public Component {
 public:
  static constexpr int kFishTemplates = 30;
  static constexpr int kBonusTemplates = 3;
  static constexpr int kHazardTemplates = 13;
  static constexpr int kEelTemplate = 2;
  static constexpr int kUrchinTemplate = 6;

  std::vector<std::string> fishTemplates, bonusTemplates;
  std::vector<Object*> fishPos;
  std::vector<Object*> fishList;
  int levelno = 1;
  int _noOfFishEnabled = 0;
  int posCount = 10;
  /// By index: 2 eel, 4 and 5 mines, 6 urchin, 7 to 12 the other hazards; the rest are unused.
  std::vector<std::string> obstacleTemplates;
  std::vector<Object*> obstaclePos, obstacleList;
  int obstacleCount = 1, _noOfObstacleEnabled = 0;
  std::vector<Object*> urchinsPos, urchinsList;
  int urchinsCount = 1, _noOfurchinsEnabled = 0;
  std::vector<Object*> eelsPos, eelsList;
  int eelsCount = 1, _noOfEelsEnabled = 0;
  std::vector<Object*> minePos, mineList;
  int mineCount = 1, _noOfMineEnabled = 0;
  float depth = 15;
  int _noOfBonousEnabled = 0;

  void OnEnable() override;
  void FishandObstacleCreation();
  bool WantsSteps() const override { return false; }

 private:
  Object* Place(std::vector<Object*>& candidates, const std::string& templ, Vec3 local);
  void EnableRandomFish();
  void EnableRandomObstacle();
  void EnableRandomUrchins();
  void EnableRandomEels();
  void EnableRandomMine();
};

/// The numbers of one level's fish group (how many of the first spawn points of each kind are used,
/// and how many things are placed).
struct FishLevelRow {
  int fishPoints, fish, bonus, hazardPoints, hazards, urchinPoints, urchins, eelPoints, eels, mines;
};
/// The row of a level, 0 to 7; at level 0 the eel numbers are -1 (the template's own apply).
const FishLevelRow& FishLevel(int level);

/// The line and hook: throws, sinks to the cast's depth, rests, rises, and lands the catch; one level
/// deeper each cast.
class FishPlayerController : public Component {
 public:
  static constexpr int kMaxLevel = 7;
  static constexpr float kCameraTop = 1.5f;

  float currentXPos = 0, currentYPos = 0;
  bool isGameplayStart = false;
  bool isPauseGame = false;
  Object* cam = nullptr;
  Animator* fishermanAnim = nullptr;
  bool isMoveDwon = false, isMoveUp = false;
  float upSpeedFactor = 1;
  float dwonSpeedFactor = -8;
  Object* topCollider = nullptr;
  FishCollisionController* fishCollisionScript = nullptr;
  Object* tempObj = nullptr;
  Object* parentObj = nullptr;
  int levelNo = 0;
  float depth = 15;
  std::string fishGroupTemplate;
  Handle<Object> tempFishGroup;
  float reCastTime = 1.5f;
  MiniGameController* miniGameController = nullptr;
  std::string bgObj;
  Handle<Object> tempbg;
  Object* castLengthObj = nullptr;
  WorldText* castLengthText = nullptr;
  /// Where the backgrounds and fish groups hang.
  Object* worldRoot = nullptr;
  /// Told of the cycle's moments, for the look and the sound.
  std::function<void(const std::string& event)> onEvent;

  void FixedUpdate() override;
  void StartGame();
  void InitMiniGameController();
  void ThrowAnim();
  void ThrowAnimCompleted();
  void UpwardMovement();
  void GenerateFishFn();
  void ResetGamePlay();
  void ShowTwistIndicator();
  void PauseGame();
  void AddScore(int score);
  void HitObstacle(int type);
  /// Casts made so far, the one in play included.
  int Casts() const { return casts_; }
  void Emit(const std::string& event) const {
    if (onEvent) onEvent(event);
  }

 private:
  void CoverBandUnderWater();
  void PlaceBackground(float y);
  void ShowDepth();
  void MakeFishGroup();
  int casts_ = 0;
};

/// The root of the loaded environment: names its line.
class FishAssetsController : public Component {
 public:
  FishPlayerController* playerController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: starts the run, loads the environment and starts play.
class FishGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "fishingmanenvironment/fishingenvironment";
  static constexpr const char* environmentNames = "FishingGameAssets";
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kLoadTimeoutSeconds = 4;

  MiniGameController* miniGameController = nullptr;
  FishPlayerController* playerController = nullptr;
  Handle<Object> tempBgObj;
  Object* loadingBg = nullptr;
  Object* cameraObj = nullptr;

  void OnSceneReady() override;
  void RegisterEvents();
  void InitEnvironment(Object* environment);

 private:
  Task StartGame();
  bool ready_ = false;
};

/// Game 29: its scene, environment and scripted player.
[[gnu::cold]] void RegisterFishingGame(Engine& engine, GameRegistry& registry);
void BuildFishingScene(Scene& scene);

}  // namespace corvane
