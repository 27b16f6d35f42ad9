#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/ui/widgets.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <array>
#include <string>
#include <vector>

namespace corvane {

class Animator;
class Collider;
class JoustColletableController;
class JoustEnemyController;
class JoustPointerController;

/// The tags that the rules and the arena agree on.
namespace joust_tags {
inline constexpr const char* kRider = "Obstacle";  // the rider
inline constexpr const char* kEnemy = "Respawn";   // every enemy's body
inline constexpr const char* kEgg = "Finish";      // a laid egg
inline constexpr const char* kPlatform = "cone";   // ledges and floating rocks
inline constexpr const char* kExit = "basenode";   // the frame beyond the view where enemies leave
inline constexpr const char* kBreakable = "Coin";  // loose scenery that the rider knocks down
}  // namespace joust_tags

/// Placed on the body of every enemy: after it has hit the rider it cannot hit again for a while.
class JoustEnemy : public Copyable<JoustEnemy> {
 public:
  static constexpr double kHitSeconds = 2;
  bool isHit = false;
  void GetHit();
  void ResetHit() { isHit = false; }
  bool WantsSteps() const override { return false; }
};

/// A ledge or floating rock that slides or rises and falls along a fixed stretch.
class JoustPlatformMovement : public Copyable<JoustPlatformMovement> {
 public:
  bool isVerticalMove = false, isSpecialMove = false, isleftPos = false;
  float value = 3, speed = 3;
  float startSpeed = 0.6f, endSpeed = 1.0f;
  Object* parentObj = nullptr;
  float _screenRightBoundary = 0, xPos = 0;
  float xPosChangeValue = 3;
  float multipleValue = 1.5f;

  void OnEnable() override;
  void FixedUpdate() override;
};

/// The rider: the board's tilt flies it, it defeats enemies it meets from above, collects eggs, and
/// after its third hit waits on a spawn point for the recovery pointer.
class JoustController : public Component {
 public:
  static constexpr float kFacingSpeed = 1.5f;
  static constexpr float kWalkHeight = 0.9f;
  static constexpr float kHitMargin = 0.2f;
  static constexpr int kPoints = 30;
  static constexpr int kMaxEggs = 10;
  static constexpr double kBlinkSeconds = 1;
  static constexpr double kResetSeconds = 0.5;
  static constexpr double kIdleSeconds = 1.5;
  static constexpr double kEffectSeconds = 3;
  static constexpr float kArenaStartY[3] = {-2.36681f, -2.26f, -1.69f};

  // Scene references.
  JoustEnemyController* enemyControlScript = nullptr;
  JoustColletableController* colletableController = nullptr;
  Object* pointerObj = nullptr;
  JoustPointerController* pointercontroller = nullptr;
  Object* playerSplashEffect = nullptr;
  Object* parentObj = nullptr;
  SpriteRenderer* glowObj = nullptr;
  std::vector<Color> glowMaterials;
  Object* childObj = nullptr;
  Animator* playerAnim = nullptr;
  Object *topWall = nullptr, *bottomWall = nullptr, *leftWall = nullptr, *rightWall = nullptr;
  std::vector<Object*> leftPaltforms, rightPaltforms;
  std::string eggEffect, enemyDieEffect, killEnemyObj;  // templates of the environment's bundle
  Slider* testSlider = nullptr;
  Text* testText = nullptr;

  // Given by the scene controller.
  MiniGameController* miniGameController = nullptr;
  std::vector<Object*> enemyHitObj;

  // Arenas.
  std::vector<Object*> environmentList;
  std::vector<Object*> firstPlayerSpawnPos, secondPlayerSpawnPos, thirdPlayerSpawnPos;
  std::vector<Object*> posList;

  float Xforce = 10, Yforce = 10;
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenTopBoundary = 0;

  bool isGameStart = false;
  bool isPauseGame = false;
  int obstacleHitCount = 0;
  int twistCount = 0;
  bool isBlinkCall = false;
  bool isResetPlayer = false;
  int eggCount = 0;
  int levelNo = 2;
  int leveltype = 1;
  bool isWalk = false, isIdle = false;
  bool isHit = false, isHitEggs = false, isEnemyHit = false;

  void StartGame();
  void HitObstacleFn();
  void EnablePlayer();
  void TwistComplete();
  void ResetPlayer();
  void HideBlinkEffect();
  void LevelUpFn();
  void PauseGame();
  void SetGamePlayScene();
  void MakeMovementNew(float x, float y);
  void EventCall();
  void ResetIdile() { isIdle = false; }
  void OnValueChange(float value);

  bool FacingRight() const { return facingRight_; }
  int Recoveries() const { return recoveries_; }
  int Defeats() const { return defeats_; }
  int EggsCollected() const { return eggsCollected_; }
  /// Every arena that has been in play, in order.
  const std::vector<int>& ArenasSeen() const { return arenasSeen_; }
  const std::vector<Object*>& SpawnPoints(int arena) const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  Task PlayerAnimEffect();
  void SetUntouchable(bool untouchable);
  void ConeEnter(Object& platform);
  void ConeStay(Object& platform);
  void ConeExit();
  void Moved();
  void DefeatEnemy(Object& enemy);
  void CollectEgg(Object& egg);
  void Effect(const std::string& name, Vec3 at);
  void SetFacing(bool right);
  Rigidbody2D* Body() const { return GetObject().Get<Rigidbody2D>(); }

  TaskId animEffect_;
  bool facingRight_ = true;
  int recoveries_ = 0, defeats_ = 0, eggsCollected_ = 0;
  std::vector<int> arenasSeen_;
};

/// Drops one enemy at a time at a free side position of the arena in play, and speeds up after three
/// minutes.
class JoustEnemyController : public Component {
 public:
  static constexpr int kTemplates = 8;
  static constexpr double kSpeedUpSeconds = 180;

  std::array<std::string, kTemplates> enemyTemplates;
  // [arena][kind 0..2][side 0 left, 1 right]
  std::array<std::array<std::array<std::vector<Object*>, 2>, 3>, 3> positions;
  std::vector<Color> glowMaterials;
  std::vector<Handle<Object>> tempObjList;
  int levelNo = 1;
  float time = 1;
  float repeatRate = 3;

  void StartEnemyCall();
  void StopEnemyCall();
  void EnemyGeneration();
  /// Drops an enemy of one row of the table (0..7); false when its position list is empty.
  bool EnableRow(int row);
  void LevelUp(int level);
  void LevelUpdate();
  void StopSpeedUp() { StopTask(speedUp_); }
  int Made() const { return made_; }
  /// Enemies made from each template so far.
  const std::array<int, kTemplates>& MadeByTemplate() const { return madeByTemplate_; }
  const std::vector<int>& WorkingList(int kind, int side) const { return working_[kind][side]; }

  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  Task LevelUpFn();
  std::array<std::array<std::vector<int>, 2>, 3> working_;
  TaskId speedUp_;
  int made_ = 0;
  std::array<int, kTemplates> madeByTemplate_{};
};

/// What every enemy mover shares: its kind, the model it turns, its glow and its guards.
class JoustEnemyMoverBase : public Component {
 public:
  int enemyType = 0;
  Animator* enemyAnim = nullptr;
  Object* enemyGroup = nullptr;
  SpriteRenderer* glowObj = nullptr;
  bool isEnemyActive = false;
  bool isHitBoarder = false;
  bool isHitWall = false;

  void EnemyActivateFn() { isEnemyActive = true; }
  void HideObj() { GetObject().SetActive(false); }
  void ResetHit() { isHitBoarder = false; }

 protected:
  Rigidbody2D* Body() const { return GetObject().Get<Rigidbody2D>(); }
  void Face(bool right);
  void MakeTriggers();
  void Trigger(const char* name);
  /// Leaves play through an exit: hidden after a while, and no longer blocking anything.
  void LeavePlay(double hideAfter, bool triggers);
  void ActivateAfter(double seconds);
};

/// Straight flyers (kinds 0 and 1) and a slow waving one (kind 2).
class JoustEnemyMovement : public Copyable<JoustEnemyMovement, JoustEnemyMoverBase> {
 public:
  static constexpr float kSpeed = 2.5f;
  float xPos = 0;
  float speedUpDown = 1, distanceUpDown = 1;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  void Bounce();
};

/// Steady flyers that turn back once (kinds 4 and 5), and one that climbs and flies in turn (kind 10).
class JoustEnemyAI : public Copyable<JoustEnemyAI, JoustEnemyMoverBase> {
 public:
  float speed = 3;
  bool isSpecialEnemy = false;
  bool isChangeDirction = false;
  float time = 0.5f;
  float repeatRate = 1;

  JoustEnemyAI() { enemyType = 5; }
  void ChangeDirection() { isChangeDirction = !isChangeDirction; }

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  void Bounce();
  void Wall();
};

/// Pushed flyers that flee once they touch the rider (kinds 6 and 7), and sine-wave flyers (8 and 9).
class JoustEnemyRandomMove : public Copyable<JoustEnemyRandomMove, JoustEnemyMoverBase> {
 public:
  static constexpr float kFleeSpeed = 5;
  static constexpr float kPush = 20;
  static constexpr float kPlatformPush = 400;

  float MoveSpeed = 5, frequency = 20, magnitude = 0.5f, speed = 1, amplitude = 100;
  Vec3 pos{0}, axis{0}, direction{0}, orthogonal{0};
  double startTime = 0;
  bool isEnemyActivate = true;
  bool isPlayerHit = false;

  JoustEnemyRandomMove() { enemyType = 6; }
  void PlayerHit();

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Enter(Object& other);
  void Meet(Object& other, bool trigger);
};

/// The recovery pointer: the tilt moves it over the view, and holding it on the rider fills it.
class JoustPointerController : public Component {
 public:
  static constexpr float kInset = 0.6f;
  static constexpr float kFull = 0.98f;

  float _speed = 0.2f, gyroMax = 0.005f, Velocity = 1.2f;
  float currentXPos = 0, currentYPos = 0;
  float minX = -8, maxX = 8, minY = -4, maxY = 4;
  SpriteRenderer* progressImage = nullptr;
  float fillamount = 0;
  JoustController* playerController = nullptr;
  bool isPauseGame = false;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ReadBounds();
  void Fill();
  void SetFill(float amount);
  bool hasBounds_ = false;
  bool overRider_ = false;
};

/// An egg on its spot.
class JoustEgg : public Copyable<JoustEgg> {
 public:
  int positionNo = 0;
  bool WantsSteps() const override { return false; }
};

/// Lays the eggs of defeated enemies on free spots of the arena in play.
class JoustColletableController : public Component {
 public:
  std::string eggTemplate;
  std::vector<Object*> eggPos, secondEggPos, thirdEggPos;
  std::vector<Object*> eggPosList;
  std::vector<int> possList;
  int possNo = 0;
  std::vector<Handle<Object>> tempObjList;
  int levelNo = 1;

  void SpawanEgg();
  void EggCollectCall(int no) { possList.push_back(no); }
  void LevelUp(int level);
  void LevelUpdate();

  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  void Shuffle();
};

/// Scrolls the two star layers, the far one at half speed.
class JoustBGController : public Component {
 public:
  SpriteRenderer* StarFiled1 = nullptr;
  SpriteRenderer* StarFiled2 = nullptr;
  float moveX = 0.006f, moveY = 0;
  void FixedUpdate() override;
};

/// On the environment's root: names its rider.
class JoustAssetController : public Component {
 public:
  JoustController* playerController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// On the rider's animated model: passes its animation events to the rider.
class JoustAnimEventHandiler : public Component {
 public:
  JoustController* playerController = nullptr;
  void Start() override;
  void EventCall() {
    if (playerController) playerController->EventCall();
  }
  bool WantsSteps() const override { return false; }
};

/// Marks the kill effect.
class JoustKillEnemy : public Copyable<JoustKillEnemy> {
 public:
  bool WantsSteps() const override { return false; }
};

/// The tuning panel: the rider's flying speed, hidden unless a tester shows it.
class JoustTestingPanel : public Component {
 public:
  static constexpr const char* kLayout = "joust/JoustTestingPanel";
  Button* TestBtn = nullptr;
  Button* Close = nullptr;
  Image* Panel = nullptr;
  Slider* testSlider = nullptr;
  Text* testText = nullptr;
  void Awake() override;
  void Join(JoustController& rider);
  bool WantsSteps() const override { return false; }
};

/// The scene's root: loads the environment, joins it to the run, and starts play after a short lead-in.
class JoustGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "joust/joustenvironment";
  static constexpr const char* environmentNames = "JoustEnvironment";
  static constexpr const char* kSoundBundle = "joust/joustsounds";
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kLoadTimeoutSeconds = 15;

  MiniGameController* miniGameController = nullptr;
  Object* loadingBg = nullptr;
  Object* tempBgObj = nullptr;
  std::vector<Object*> enemyHitObj;
  JoustController* playerController = nullptr;

  void OnSceneReady() override;
  void EnvironmentReady(Object* environment);
  void EnvironmentFailed();
  bool Started() const { return started_; }

 private:
  Task StartAfterLeadIn();
  bool ready_ = false;
  bool started_ = false;
};

/// Game 33: its scene, environment and scripted player.
[[gnu::cold]] void RegisterJoustGame(Engine& engine, GameRegistry& registry);
void BuildJoustScene(Scene& scene);

}  // namespace corvane
