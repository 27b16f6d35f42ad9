#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// Where a pattern step sends the ball.
enum class NodeDirection {
  Center = 0,
  Top = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  LeftTop = 5,
  LeftDown = 6,
  RightTop = 7,
  RightDown = 8,
  Twist = 9
};

/// One pattern: its steps, a hold time for each, and how the ball travels.
struct PlankTesterPattern {
  std::vector<NodeDirection> Pattern;
  std::vector<int> PatternTime;
  float Speed = 2;
  float Delay = 0.5f;
  float TwistDuration = 20;
};

/// A node of the grid: its dot and the line to it, drawn selected or plain.
class PlankTesterNode : public Component {
 public:
  SpriteRenderer* Dot = nullptr;
  LineRenderer* Line = nullptr;
  Color selected{1, 1, 1}, normal{1, 1, 1};
  bool isSelected = false;
  /// Told when a hold on this node is done.
  std::function<void()> onTwistComplete;
  void Select(bool on);
  bool WantsSteps() const override { return false; }
};

/// The ball: it travels to its next node each physics step and tells whether it lies inside the ring.
class PlankTesterBall : public Component {
 public:
  Vec3 NextPosition{0};
  float Speed = 2;
  bool IsMoving = false;
  bool IsInsideTarget = true;
  bool enteredEndPoint = false;
  std::function<void()> destinationReached;
  std::function<void(bool)> inside;

  void MoveTo(Vec3 node, float speed);
  void Stop() { IsMoving = false; }
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void SetInside(bool in);
};

/// The hold timer in the middle: seconds left and an emptying ring.
class PlankTesterCentralTimer : public Component {
 public:
  WorldText* TimerText = nullptr;
  SpriteRenderer* FillerImage = nullptr;
  float ProgressTimeInterval = 0;
  float ProgressTime = 0;
  bool IsTimerStarted = false;
  bool _isTimerCompleted = false;
  std::function<void()> completed;

  void StartTimer(float seconds);
  /// Hides it and forgets the hold under way.
  void ResetTimer();
  void Update() override;
};

/// Counts left-and-right twists of ±MaxValue during a twist step.
class PlankTesterTwistController : public Component {
 public:
  Object* TwistIndicator = nullptr;
  float MaxValue = 50;
  float BaseAngle = 0;
  float TwistValue = 0;
  bool leftCompleted = false, rightCompleted = false;
  int _twistCount = 0;
  bool _isTwistActive = false;
  std::function<void()> twistTimeOver;
  std::function<void(int)> twistCount;

  void Activate(float seconds);
  void Stop();
  void Update() override;

 private:
  Task TimeOver(float seconds);
  Task Resume();
  bool measuring_ = false;
};

/// The ring the tilt steers: 10 points for each 5 s with the ball inside; outside, its circle fills and
/// a full circle starts the pattern again.
class PlankTesterTargetController : public Component {
 public:
  float _speed = 0.2f, gyroMax = 0.005f, Velocity = 1.2f;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float ProgressTimeInterval = 4;
  float ProgressTime = 0;
  SpriteRenderer* CircleProgress = nullptr;
  float timer = 0;
  bool _isAbleToMove = false;
  bool _isInsideTarget = true;
  Vec2 position{0};
  std::function<void()> circleFull;
  std::function<void(int)> score;

  void Init(std::function<void()> onCircleFull, std::function<void(int)> onScore);
  void SetInside(bool in);
  void FixedUpdate() override;
};

/// Runs the patterns step by step.
class PlankTesterBallController : public Component {
 public:
  static constexpr int kNodeOfDirection[10] = {0, 1, 5, 7, 3, 8, 6, 2, 4, 9};
  static constexpr int kTwistNode = 9;
  PlankTesterPattern CurrentPattern;
  std::vector<int> PatternList;
  std::vector<int> PatternTime;
  int _listCounter = 0;
  int _previousNode = -1;
  float _waitTime = 0, _speed = 2, _twistDuration = 20;
  bool isGameActive = true;
  std::vector<PlankTesterNode*> Nodes;  // 0 centre ... 8 top-left, 9 the twist node
  PlankTesterCentralTimer* timer = nullptr;
  PlankTesterBall* ball = nullptr;
  PlankTesterTwistController* twist = nullptr;
  std::function<void()> patternCompleted;
  std::function<void(bool)> ballInside;
  std::function<void(const std::string&)> showMessage;
  std::function<void(bool)> twistActive;
  std::function<void(int)> twistCountChanged;

  static int getDirectionNode(NodeDirection d);
  static std::string MessageFor(int node);
  void Init();
  void StartPattern(const PlankTesterPattern& pattern);
  void RestartPattern();
  void StopGame();
  /// The step under way, for the look and the tests.
  int CurrentNode() const;

 private:
  void RunStep(int i);
  void MoveEnded();
  void HoldEnded();
  void TwistEnded();
  void Finish();
  Task MoveAfterDelay(int node);
  int step_ = -1;
};

/// The scene's root: patterns one after another, the last repeating.
class PlankTesterGameController : public SceneControllerBase {
 public:
  static constexpr double kStartSeconds = 1;
  std::vector<PlankTesterPattern> Patterns;
  int patternNumber = 0;
  MiniGameController* run = nullptr;
  PlankTesterBallController* ballController = nullptr;
  PlankTesterTargetController* target = nullptr;
  Object* TwistControlPanel = nullptr;
  WorldText* TwistCount = nullptr;
  int patternsCompleted = 0;
  int restarts = 0;

  void OnSceneReady() override;
  void ShowMessage(const std::string& text);

 private:
  Task StartPattern();
  void PatternCompleted();
  void Restart();
  void TwistActive(bool on);
};

/// The plank tester's scene, which nothing in the app opens.
inline constexpr const char* kPlankTesterScene = "PlankTesterScene";
[[gnu::cold]] void RegisterPlankTesterScene(Engine& engine);
void BuildPlankTesterScene(Scene& scene);

}  // namespace corvane
