#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "minigame/direction_type.h"

#include <functional>
#include <vector>

namespace corvane {

/// Where the head turned, and how many parts have taken the turn since.
struct SnakeTurnPoint {
  Vec3 TurnPosition{0};
  Vec3 TurnDirection{0};
  int NumPiecesPassed = 0;
};

/// The colour schemes of the snake by level; the background follows the same levels.
Color SnakePartColor(int level, Color current);

/// Colours one part of the snake: its body sprite, and the skin, rim and marking drawn around it.
class SnakeColorController : public Copyable<SnakeColorController> {
 public:
  void SetColorLevel(int difficulty);
  bool WantsSteps() const override { return false; }
};

/// The snake: a chain of parts, head first, that move at one speed along the four axis directions.
/// The head turns at once and leaves a turn point; every part behind takes the turn when it reaches
/// the point, so the body bends round the corner. Parts going the same way as the part ahead are
/// pulled up against it each frame, so the chain never opens. The body reads the board's tilt itself.
class SnakeController : public Component {
 public:
  static constexpr int NO_TARGET = -1;
  static constexpr float kFrameRamp = 0.02f;
  static constexpr float kRampEnd = 4;
  static constexpr float kSpeedUpSeconds = 30;
  static constexpr float kMaxSpeed = 10;
  static constexpr float kHeadPush = 0.2f;
  static constexpr float kTiltScale = 0.46257f / 0.25f;
  static constexpr float kInputValue = 0.15f;
  static constexpr double kConfirmSeconds = 0.1;
  static constexpr double kTurnLockSeconds = 0.5;
  static constexpr double kStartLockSeconds = 2;

  std::vector<Object*> _snakeParts;
  float _speed = 0.5f;
  float _minTurnDistance = 1;
  Vec3 _initialMoveDirection{0, 1, 0};
  bool isTurnCall = true;
  float inputValue = kInputValue;
  int colorLevel = 0;

  void Init(std::function<void()> onDead, std::function<void()> onEat);
  bool Turn(Vec3 direction);
  void Grow();
  void ChangeSnakeColor(int colorNo);
  void Pause();
  void Resume() { isMoving_ = true; }
  void ResetTurn() { isTurnCall = false; }
  void ResetInputValue() {
    inputValue = kInputValue;
    isTurnCall = false;
  }

  bool IsMoving() const { return isMoving_; }
  float Speed() const { return _speed; }
  Vec3 HeadDirection() const {
    return partMoveDirections_.empty() ? _initialMoveDirection : partMoveDirections_[0];
  }
  Object* Head() const { return _snakeParts.empty() ? nullptr : _snakeParts.front(); }
  const std::vector<SnakeTurnPoint>& TurnPoints() const { return turnPoints_; }
  float DistanceSinceTurn() const { return distanceCoveredForNewDir_; }
  void Dead() {
    if (onDead_) onDead_();
  }
  void Eat() {
    if (onEat_) onEat_();
  }
  /// The drawn size of a part along x and y, following its rotation.
  static Vec2 PartSize(const Object& part);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ReadTilt();
  Task DelayedChange();
  Task SpeedUp();
  void UpdateMovement(float dt);
  bool IsPartAtTurn(size_t i, const SnakeTurnPoint& point, float& overshoot) const;
  void CloseGap(size_t i);

  std::function<void()> onDead_, onEat_;
  bool isMoving_ = false;
  float distanceCoveredForNewDir_ = 0;
  std::vector<Vec3> partMoveDirections_;
  std::vector<SnakeTurnPoint> turnPoints_;
  std::vector<int> partTurnTargets_;
  bool directionChanged_ = false;
  Vec3 newDirection_{0, 1, 0};
  Vec3 dir_{0};
  DirectionType currentSelection_ = DirectionType::None;
  DirectionType currentDirection_ = DirectionType::None;
  bool isDelayedCallWorking_ = false;
  TaskId speedUp_;
};

}  // namespace corvane
