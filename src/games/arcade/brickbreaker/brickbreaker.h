#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/twist_gauge.h"

#include <string>
#include <vector>

namespace corvane {

class BrickBreakerPlayerController;
class BrickWorldEffects;

/// Tags that the ball and the paddle's catcher tell objects apart by.
namespace brick_tags {
inline constexpr const char* kBrick = "Brick";
inline constexpr const char* kMultiBall = "CSCoin";
inline constexpr const char* kCoinBrick = "Coin";
inline constexpr const char* kTwistBrick = "CSStack";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kTwistIcon = "Rough";
inline constexpr const char* kMissLine = "Finish";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kBullet = "SIBullet";
inline constexpr const char* kZoneUp = "Player";
inline constexpr const char* kZoneRight = "Hole";
inline constexpr const char* kZoneLeft = "Bumper";
inline constexpr const char* kZoneEdge = "cone";
}  // namespace brick_tags

/// What a level asks of the player: the ball's speed, the paddle's length, the music's pitch, how far
/// inside the right bound the paddle stops, and how many special bricks the layout hides.
struct BrickLevelTuning {
  float ballSpeed;
  float paddleScale;
  float pitch;
  float boundaryOffset;
  int ballPowerUp;
  int powerUpcount;
  int twistCount;
};
/// The tuning of a level number (1 and up; any other number plays as the hardest).
BrickLevelTuning BrickLevelTuningFor(int levelNo);

/// One ball: launches, keeps its speed, takes its direction from the paddle's zones and breaks bricks.
class BrickBreakerBallController : public Component {
 public:
  static constexpr float kSlowSpeed = 4;
  static constexpr double kSlowRestSeconds = 5;
  /// Balls pass through one another: two balls in one column would otherwise hold each other up.
  static constexpr int kBallLayer = 8;

  float ballSpeed = 7;
  BrickBreakerPlayerController* playerScript = nullptr;
  bool isRotateView = false;
  int hitCount = 0;
  float y1 = 0, y2 = 0;
  /// The column loop: a ball that meets the ceiling twice at one spot with no brick between is
  /// shuttling between the paddle's middle and the ceiling, so the second contact sends it off slanted.
  static constexpr float kColumnWidth = 0.5f;
  bool hasCeilingX = false;
  float ceilingX = 0;
  bool isCheckBallSpeed = false;
  bool ballDirection = false, isHitPlayer = false, isHitBrick = false;

  void startpause();
  void RestBallSpeed() { isCheckBallSpeed = false; }
  void ResetPlayerHit() { isHitPlayer = false; }
  void Stop();
  Vec2 Velocity() const;
  void SetVelocity(Vec2 direction);  // normalised and given the ball's speed

  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void WallLoop();
  void ColumnLoop();
  void BrickTail();
  float RandomUp();
};

/// A layout of bricks: lists its bricks and hides the special ones among them.
class BrickBreakerLevelController : public Component {
 public:
  std::vector<Object*> brickList;
  int _index = 0;
  int powerUpNo = 0;
  void SetLevelPowerUP(int ballCount, int coinCount, int twistCount);
  bool WantsSteps() const override { return false; }
};

/// A falling coin or twist icon: falls at 3 units a second and spins its body.
class BrickBreakerCoin : public Component {
 public:
  static constexpr float kFallSpeed = 3;
  static constexpr float kSpin = 200;
  Object* childObj = nullptr;
  void Update() override;
};

/// A faster fall, stepped with the physics.
class BrickBreakerCoinMovement : public Component {
 public:
  void FixedUpdate() override;
};

/// Throws the coins of a burst apart once, when it starts.
class BrickBreakerCoinExplosion : public Component {
 public:
  float radius = 5, power = 100;
  std::vector<Rigidbody*> rb;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// Swings the twist icon back and forth about its y axis.
class BrickBreakerTwistMovement : public Component {
 public:
  void Update() override;
};

/// The paddle's catching volume: coins pay 50, the twist icon opens the prompt.
class BrickBreakerCoinDetection : public Component {
 public:
  static constexpr int kCoinScore = 50;
  BrickBreakerPlayerController* playerScript = nullptr;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// The game: sets up the layouts level by level, steers the paddle by tilt, counts balls and misses,
/// and asks for a twist after three misses or a caught twist icon. It never ends the run itself.
class BrickBreakerPlayerController : public Component {
 public:
  static constexpr float kSpeed = 0.46257f;
  static constexpr float kGyroMax = 0.006f;
  static constexpr float kGyroMaxY = 0.01f;
  static constexpr float kVelocity = 1.2f;
  static constexpr float kLastBrickPos = 4.35f;
  static constexpr float kBorderGap = 7.353334f;
  static constexpr float kBorderInset = 3.67824f;
  static constexpr float kPaddleY = -3.68f;
  static constexpr Vec3 kBallStart{0, -2.32f, 0};
  static constexpr Vec3 kLayoutAt{-0.65f, 0, 0};
  static constexpr int kPlainScore = 15;
  static constexpr int kMultiBallBonus = 10;
  static constexpr int kMissesForTwist = 3;

  // Scene references.
  Object* plyerBall = nullptr;
  BrickBreakerBallController* ballScript = nullptr;
  Object* paddleParent = nullptr;
  Object* paddleChild = nullptr;
  Object* boarderHorizontal = nullptr;
  Object* boarderVertical = nullptr;
  Object* leftObj = nullptr;
  Object* rightObj = nullptr;
  Object* levelupObj = nullptr;
  Object* leftBlackBg = nullptr;
  Object* rightBlackBg = nullptr;
  Object* leftBoarder = nullptr;
  Object* rightBoarder = nullptr;
  Object* verticalLeftBoarder = nullptr;
  Object* verticalRightBoarder = nullptr;
  MiniGameController* miniGameController = nullptr;
  BrickWorldEffects* effects = nullptr;  // the world's answers to play; rules never wait on them
  std::vector<Handle<Object>> bgList;
  SpriteRenderer* bgSprite = nullptr;

  // Run state.
  std::vector<Handle<Object>> ballList;
  std::vector<Handle<Object>> coinlist;
  int bgCount = 0;
  int levelCount = 1;
  int levelType = 1;
  bool isNewRowActive = false;
  int brickCount = 0;
  int ballCount = 1;
  float ballSpeed = 7;
  float boundary = 5;
  int ballPowerUp = 0, powerUpcount = 0, twistCount = 0;
  bool isRotateView = false, clockwise = false;
  bool isPlayerMove = false;
  bool isPauseGame = false;
  int ballMiscount = 0;
  bool isTwistIconHit = false;
  float currentXPos = 0, currentYPos = 0;
  float _screenLeftBoundary = 0, _screenRightBoundary = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void GameStartFn();
  void level_OneRow();
  void level_TwoRow();
  void level_1();
  void level_2();
  void SetPaddleScale(int levelNo);
  void SetGamePlay();
  void CallNextLevel();
  void NextButtonClick() { CallNextLevel(); }
  void DelayCall();
  void SetBg(int type);
  void GameOvercall();
  void ResetBall();
  void PauseGame();
  void AddScore(int score);
  void AddNewBall();
  void TwistCoinCollect();
  void SetGamePlayScene();
  /// Where drops are made, and the sound and sparks of the game's events.
  void Drop(const char* name, Vec3 at, Vec3 euler = {0, 0, 0});
  void Play(const std::string& sound) const;
  void Sparks(Vec3 at, Color color, int count) const;

  Object* Layout() const { return tempObj_.Get(); }
  int LevelShown() const { return levelCount - 1; }

 private:
  void SetUpLayout(const char* name, int bricks, double launchDelay, bool clearCoins);
  void ClearCoins();
  void DeactivateExtraBalls();
  void TintBackground(int type);
  void Launched();  // the ball sets off: its sound and its flash
  Handle<Object> tempObj_;
};

/// Loads the three backgrounds and hands them to the player.
class BrickBreakerBGLoader : public Component {
 public:
  static constexpr const char* kBundle = "corvanecommon/bg";
  static constexpr const char* BrickBreakerBGBGNames[] = {"Breakout_01", "Breakout_02", "Breakout_03"};
  std::string assetName;
  BrickBreakerPlayerController* playerScript = nullptr;
  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  void Init(int key);
  void Arrived(Object* background);
};

/// The game's twist gauge: a slider that follows the twist; past 25 degrees on a side that side is done.
/// Both sides pay 30 at once; when it closes after 4 s, one side pays 15 and none 0.
class BrickTwistIndicator : public TwistGauge {
 public:
  static constexpr float kSideDegrees = 25;
  static constexpr float kRange = 40;  // the slider's ends, in degrees
  static constexpr double kCloseSeconds = 4;

  Object* Indicator = nullptr;
  Object* Ball = nullptr;       // the slider's handle
  Object* leftMark = nullptr;   // lit when the left side is done
  Object* rightMark = nullptr;  // lit when the right side is done
  float sliderWidth = 5;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void LeftIndicatorProgress(float value) override;
  void RightIndicatorProgress(float value) override;
  void HideIndicator() override;
  bool IsShowing() const override { return Indicator && Indicator->ActiveSelf(); }
  float SliderValue() const { return slider_; }

 protected:
  void Update() override;

 private:
  void SetSlider(float value);
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);
  std::function<void(int)> _completeHandler;
  std::function<void(float)> _completeHandlerForTime;
  bool _isLeftTwistCompleted = false, _isRightTwistCompleted = false;
  bool _isTimeReq = false;
  int _score = 0;
  double timeReq_ = 0;
  float slider_ = 0;
  TaskId _twistCourtine;
};

/// The scene's root: starts the run and play, and gives the music back its pitch when the scene goes.
class BrickBreakerGameController : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  MiniGameController* miniGameController = nullptr;
  BrickBreakerPlayerController* playerController = nullptr;

  void OnSceneReady() override;
  void OnDestroy() override;
  void RegisterEvents();

 private:
  Task StartGame();
};

/// Game 24: its scene, templates and scripted player.
[[gnu::cold]] void RegisterBrickBreakerGame(Engine& engine, GameRegistry& registry);
void BuildBrickBreakScene(Scene& scene);

}  // namespace corvane
