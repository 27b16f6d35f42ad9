#pragma once

#include "core/scene_controller_base.h"
#include "engine/base/event.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "minigame/hud.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <array>
#include <functional>

namespace corvane {

class AHMHudController;
class AHMGameOverController;
class AirhockeyMultiplayerPopUpController;

/// The tags that the table's rules test.
namespace ah_tags {
inline constexpr const char* kPuck = "Puck";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kBumper = "Bumper";
inline constexpr const char* kHole = "Hole";
}  // namespace ah_tags

/// What the table's pieces tell the scene's look, so that every strike, wall hit and goal is seen and
/// heard. The rules never wait on it.
class AirHockeyEvents : public Component {
 public:
  Event<Vec3, bool> Struck;    // a paddle met the puck: where, and whether it was the user's
  Event<Vec3, float> WallHit;  // the puck met a rail: where, and how fast it went
  Event<Vec3, bool> Goal;      // where, and whether the user scored
  Event<int> LevelUp;          // the computer's new level
  /// The scene's events; none in a scene without a look.
  static AirHockeyEvents* In(Scene& scene) { return scene.FindComponent<AirHockeyEvents>(true); }
  bool WantsSteps() const override { return false; }
};

/// The user's paddle: the tilt of the board sets a target on the user's half, and the paddle eases
/// toward it each physics step through the body's positional move, so that it strikes what it meets.
class AirHockeyPlayerController : public Component {
 public:
  float _gyroMax = 0.005f;
  float _velocity = 1.2f;
  float speedIncrementor = 0.1f;
  float PlayerSpeed = 0.2f;
  float SensitivityFactor = 0;
  bool IsInputFromKeyboard = false;

  Vec3 PlayerPos{0};
  Vec3 clampedPlayerPos{0};
  bool _isPlaying = false;
  bool _retreat = false, _isRetreatWorking = false, _isPuckStaying = false;

  Object* DownBound = nullptr;
  Object* UpBound = nullptr;
  Object* RightBound = nullptr;
  Object* LeftBound = nullptr;
  Object* PlayerResetPosition = nullptr;
  Object* RetreatPostition = nullptr;

  static constexpr double kTakeTimeSeconds = 1;
  static constexpr double kRetreatCheckSeconds = 0.3;
  static constexpr double kRetreatSeconds = 0.2;
  static constexpr float kRetreatSpeed = 15;

  void Init();
  void ResetPlayerPosition();
  void StartGame() { _isPlaying = true, halted_ = false; }
  void PauseGame() { _isPlaying = false, halted_ = true; }
  void TakeTimeAndReset();
  void CancelTakeTimeAndReset() { CancelInvoke("StartGame"); }
  void turnOFfRetreat();
  void LevelUp() { PlayerSpeed += speedIncrementor; }
  Rigidbody* Body() const { return body_; }

 protected:
  void FixedUpdate() override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  Task BackOff();
  Rigidbody* body_ = nullptr;
  bool halted_ = false;  // stopped by the table (a goal pause, the restart menu), not by a back-off
};

/// The computer's paddle: it shadows the puck from its home line while the puck is in the user's part
/// of the table and chases it once it comes within reach, faster at every level.
class AirHockeyEnemyController : public Component {
 public:
  float MaxMovementSpeed = 10;
  float MovementSpeedOffset = 0.3f;
  float _getReadyOffset = 0;
  float MovementSpeed = 0;
  float offsetXFromTarget = 0;
  bool isFirstTimeInOpponentsHalf = true;
  bool _isFirstTouch = false;
  bool IsMoveOnlyHorizontal = false;
  Vec3 targetPosition{0};
  bool _isPlaying = false;
  bool _isTimerRunning = false;
  int _currentLevel = 0;
  int _secondsCounter = 0;

  Object* PuckObject = nullptr;
  Object* TopBound = nullptr;
  Object* BottomBound = nullptr;
  Object* RightBound = nullptr;
  Object* LeftBound = nullptr;
  Object* StartingPostition = nullptr;

  static constexpr int kLevelSeconds = 30;
  static constexpr int kLastLevel = 5;
  static constexpr float kSpeedPerLevel = 5.4f;
  static constexpr float kOffsetPerLevel = 0.04f;
  static constexpr float kReachPerLevel = 1.3f;

  void Init(std::function<void(int)> levelUp);
  void ResetEnemyPosition();
  void ResumeEnemy() { _isPlaying = true; }
  void StopEnemy() { _isPlaying = false; }
  void TakeTimeAndReset();
  void CancelTakeTimeAndReset() { CancelInvoke("ResumeEnemy"); }
  void LevelUp();
  Rigidbody* Body() const { return body_; }

 protected:
  void FixedUpdate() override;

 private:
  Task LevelTimer();
  std::function<void(int)> levelUp_;
  Rigidbody* body_ = nullptr;
};

/// The puck: a body of the 3D physics kept between a minimum and a maximum speed and on the table,
/// with a watch for a puck that is stuck and the bonus for the user's hits.
class AirHockeyPuck : public Component {
 public:
  static constexpr float kMinSpeed = 8;
  static constexpr float kRestartSpeed = 10;
  static constexpr float kTrappedSquared = 2.5f;
  static constexpr double kTrapSeconds = 6;
  static constexpr float kSoundGap = 0.1f;
  static constexpr float kSpeedPerLevel = 5;

  float MaxSpeed = 16;
  float _checkInterval = 0.2f;
  double _checkTime = 0;  // seconds since the last sample
  Vec3 _tempPostion{0};
  bool _isTimeChecked = false;
  bool IsPuckTrapped = false;
  bool _isTrapResetterWorking = false;
  float delay = 0;
  bool _isPointGivenForFirstHit = false;
  bool _isPlaying = false;

  Object* UpBound = nullptr;
  Object* BottomBound = nullptr;
  Object* RightBound = nullptr;
  Object* LeftBound = nullptr;
  Object* PlayerSideResetPosition = nullptr;
  Object* EnemySideResetPosition = nullptr;

  void Init(std::function<void()> awardPlayerScore);
  void resetPuckPosition(bool isPlayer);
  void StopPuck();
  void ResumePuck();
  void ResumeTimeChecking() { _isTimeChecked = true; }
  void LevelUp() { MaxSpeed += kSpeedPerLevel; }
  Rigidbody* Body() const { return body_; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Task TrapTimer();
  /// Inside its box, whatever the contacts did: before each step and again before each picture.
  void KeepOnTable();
  std::function<void()> awardPlayerScore_;
  Rigidbody* body_ = nullptr;
};

/// A trigger in a goal mouth: one goal until it is reset. The puck stops in the mouth.
class AirHockeyGoalPostController : public Component {
 public:
  bool _isGoalScored = false;
  virtual void Init(std::function<void()> goalScored);
  void ResetGoalPost() { _isGoalScored = false; }

 protected:
  void OnTriggerEnter(Collider& other) override;
  virtual bool StopsPuck() const { return true; }

 private:
  std::function<void()> goalScored_;
};

/// A goal post of the online table: it marks the goal and tells its handler, and leaves the puck's body
/// as it is, since only one phone moves the puck.
class AirHockeyMultiplayerGoalPostController : public AirHockeyGoalPostController {
 public:
  void Init(std::function<void()> goalScored) override;

 protected:
  bool StopsPuck() const override { return false; }
};

/// The online table's two posts: `goalScored` hears true when the far post (the one the other side
/// defends) was scored in.
class AirHockeyMultiplayerScoreController : public Component {
 public:
  AirHockeyMultiplayerGoalPostController* PlayerGoalPostController = nullptr;
  AirHockeyMultiplayerGoalPostController* AiGoalPostController = nullptr;
  void Init(std::function<void(bool)> goalScored);
  void ResetGoalPost();
  bool WantsSteps() const override { return false; }
};

/// The two goal posts: the one the user defends and the one the computer defends.
class AirHockeyScoreController : public Component {
 public:
  AirHockeyGoalPostController* PlayerGoalPostController = nullptr;
  AirHockeyGoalPostController* AiGoalPostController = nullptr;
  /// `goalScored` hears true when the user scored.
  void Init(std::function<void(bool)> goalScored);
  /// The match form: told which goal was hit, `Player` for the user's and `AI` for the computer's.
  void Init(std::function<void(AHMPlayerType)> goalScored);
  void ResetGoalPost();
  bool WantsSteps() const override { return false; }
};

/// A trigger outside the rails that catches a puck that got out.
class AirHockeyOuterBoundary : public Component {
 public:
  void Init(std::function<void()> puckOut) { puckOut_ = std::move(puckOut); }

 protected:
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void()> puckOut_;
};

class AirHockeyOuterBoundaryControlller : public Component {
 public:
  AirHockeyOuterBoundary* TopMiddleBoundary = nullptr;
  AirHockeyOuterBoundary* TopLeftBoundry = nullptr;
  AirHockeyOuterBoundary* TopRightBoundry = nullptr;
  AirHockeyOuterBoundary* BottomMiddleBoundary = nullptr;
  AirHockeyOuterBoundary* BottomLeftBoundry = nullptr;
  AirHockeyOuterBoundary* BottomRightBoundry = nullptr;
  void Init(std::function<void()> puckOutOfBound);
  std::array<AirHockeyOuterBoundary*, 6> All() const {
    return {TopMiddleBoundary,    TopLeftBoundry,    TopRightBoundry,
            BottomMiddleBoundary, BottomLeftBoundry, BottomRightBoundry};
  }
  bool WantsSteps() const override { return false; }

 private:
  std::function<void()> puckOutOfBound_;
};

/// Holds the table's five parts.
class AirHockeyTableController : public Component {
 public:
  AirHockeyPlayerController* PlayerController = nullptr;
  AirHockeyEnemyController* EnemyController = nullptr;
  AirHockeyScoreController* ScoreController = nullptr;
  AirHockeyPuck* PuckController = nullptr;
  AirHockeyOuterBoundaryControlller* OuterBoundaryController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The game against the computer: starts the run, scores goals and the user's hits, levels the
/// computer up every 30 s and freezes the table when the restart menu opens.
class AirHockeyGameManager : public SceneControllerBase {
 public:
  static constexpr int kHitScore = 10;
  static constexpr int kGoalScore = 100;
  static constexpr double kGoalPauseSeconds = 1;
  static constexpr int kLastBannerLevel = 4;

  MiniGameController* miniGameController = nullptr;
  MiniGameHudController* hudController = nullptr;
  Object* AirhockeyTable = nullptr;
  AirHockeyPlayerController* PlayerController = nullptr;
  AirHockeyEnemyController* EnemyController = nullptr;
  AirHockeyScoreController* ScoreController = nullptr;
  AirHockeyPuck* PuckController = nullptr;
  AirHockeyOuterBoundaryControlller* OuterBoundaryController = nullptr;
  bool _isGoalScored = false;
  bool _isRestartPop = false;
  bool IsMultiplayer = false;

  // The match against the computer (the fallback of the online match): two counts, 180 s or 5 goals.
  static constexpr int kMatchSeconds = 180;
  AHMHudController* AHMhud = nullptr;
  AirhockeyMultiplayerPopUpController* PopUpController = nullptr;
  AHMGameOverController* aHMGameOverController = nullptr;
  bool isFirstTime = true;
  /// Ends a lobby's session that is still open when the match starts; set by the online match.
  static inline std::function<void(Engine&)> shutDownSession;

  void OnSceneReady() override;
  void Init();
  Task GoalScored(bool isPlayerScored);
  Task GoalScoredForMultiplayer(AHMPlayerType userType);
  void ShowGoal();
  void ShowPopUp(const AiGameScoreData& scoreData);
  void PosteScore(std::string_view status);
  void handleRetry();
  void handleHome();
  int Goals(bool user) const { return user ? userGoals_ : computerGoals_; }

 private:
  void LevelUp(int level);
  void PuckOut();
  void RestartMenuOpened();
  void InitMatch();
  void MatchEnded(const AiGameScoreData& scoreData);
  TaskId goalScored_;
  int userGoals_ = 0, computerGoals_ = 0;
  bool matchDecided_ = false;
};

/// Plays by moving the board only: it keeps its paddle between the puck and its goal, and when the
/// puck is on its side it comes round behind it and drives through it toward the far goal.
class AirHockeyPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
};

/// Game 22: its scene and scripted player.
[[gnu::cold]] void RegisterAirHockeyGame(Engine& engine, GameRegistry& registry);
void BuildAirHockeyScene(Scene& scene);
/// The match against "Corvane Team" that the online match falls back to.
void BuildAirHockeyAIScene(Scene& scene);

class CameraShake;
/// The arena and the table of the online match: rails, goal mouths with the match's goal posts, the
/// bumper strip and the holes, with the look of every event; the host spawns the paddles and the puck.
struct OnlineTableScene {
  Object* table = nullptr;
  Object* camera = nullptr;
  CameraShake* shake = nullptr;
  AirHockeyMultiplayerScoreController* posts = nullptr;
};
OnlineTableScene BuildOnlineTableScene(Scene& scene);
/// A paddle of the online table: the host's colours or the other side's.
Object& MakeOnlinePaddle(Scene& scene, Object& table, bool hostSide, Vec3 at);
Object& MakeOnlinePuck(Scene& scene, Object& table, Vec3 at);

}  // namespace corvane
