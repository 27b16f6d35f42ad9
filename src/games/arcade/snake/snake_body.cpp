/*
 * Moves the snake and turns tilt into corners. Each frame Update reads the tilt, and a direction
 * that still stands after a short wait reaches Turn, which checks it and leaves a request for the
 * next UpdateMovement. That records a turn point at the head and walks the chain from head to
 * tail, sending the parts through the points in order. Parts, directions and turn targets are
 * three vectors sharing one index, so Init must run after the parts are in place, and Grow must
 * lengthen the three together.
 */
#include "games/arcade/snake/snake_body.h"

#include "engine/scene/engine.h"
#include "games/arcade/snake/snake_look.h"

#include <cmath>

namespace corvane {
namespace {

constexpr Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0};

bool Same(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

float RotationFor(Vec3 direction) {
  if (Same(direction, kDown)) return -180;
  if (Same(direction, kLeft)) return 90;
  if (Same(direction, kRight)) return -90;
  return 0;
}

}  // namespace

Color SnakePartColor(int level, Color current) {
  switch (level) {
    case 0:
    case 1:
      return {0.82745f, 0.12156f, 1.0f};
    case 2:
      return {0.95294f, 0.105882f, 0.149f};
    case 3:
      return {0.98f, 0.77647f, 0.3176f};
    case 4:
      return {0.53725f, 0.98f, 0.3176f};
    case 5:
      return {0.98f, 0.94117f, 0.3176f};
    default:
      return current;
  }
}

void SnakeColorController::SetColorLevel(int difficulty) {
  auto* body = GetObject().Get<SpriteRenderer>();
  if (!body || difficulty < 0 || difficulty > 5) return;
  body->tint = SnakePartColor(difficulty, body->tint);
  snake_look::PaintPart(GetObject(), body->tint, difficulty);
}

Vec2 SnakeController::PartSize(const Object& part) {
  const auto* sprite = part.Get<SpriteRenderer>();
  Vec2 size = sprite ? sprite->size : Vec2{1, 1};
  const Vec3 scale = part.GetTransform().LossyScale();
  size *= Vec2{scale.x, scale.y};
  const float z = math::WrapDegrees(part.GetTransform().Euler().z);
  // Lying on its side, a part swaps width and height: 0.6 by 0.8 counts as 0.8 by 0.6. The
  // one-degree margin absorbs rounding in the angle.
  const bool sideways = std::fabs(z - 90) < 1 || std::fabs(z - 270) < 1;
  return sideways ? Vec2{size.y, size.x} : size;
}

void SnakeController::Init(std::function<void()> onDead, std::function<void()> onEat) {
  onDead_ = std::move(onDead);
  onEat_ = std::move(onEat);
  partMoveDirections_.assign(_snakeParts.size(), _initialMoveDirection);
  turnPoints_.clear();
  partTurnTargets_.assign(_snakeParts.size(), NO_TARGET);
  isMoving_ = true;
  speedUp_ = StartTask(SpeedUp(), "speed up");
}

void SnakeController::Start() {
  Invoke("start lock", kStartLockSeconds, [this] { ResetInputValue(); });
}

void SnakeController::Pause() {
  isMoving_ = false;
  StopTask(speedUp_);
}

Task SnakeController::SpeedUp() {
  for (;;) {
    co_await Seconds(kSpeedUpSeconds);
    if (_speed < kMaxSpeed) _speed += 1;
  }
}

void SnakeController::Update() {
  if (!isMoving_) return;
  // Adds 0.02 a frame, so going from 0.5 to 4 takes about 175 frames; above 4 the speed rises
  // through SpeedUp, by 1 every 30 seconds.
  if (_speed < kRampEnd) _speed += kFrameRamp;
  ReadTilt();
  UpdateMovement(GetEngine().DeltaTime());
}

bool SnakeController::Turn(Vec3 direction) {
  // Corners closer together than _minTurnDistance are refused, as is a turn along the present
  // axis: heading up, left and right are accepted while up and down return false.
  if (distanceCoveredForNewDir_ < _minTurnDistance || _snakeParts.empty()) return false;
  const Vec3 head = HeadDirection();
  const bool headSideways = Same(head, kLeft) || Same(head, kRight);
  const bool headUpright = Same(head, kUp) || Same(head, kDown);
  const bool askUpright = Same(direction, kUp) || Same(direction, kDown);
  const bool askSideways = Same(direction, kLeft) || Same(direction, kRight);
  if (!(headSideways && askUpright) && !(headUpright && askSideways)) return false;
  newDirection_ = direction;
  directionChanged_ = true;
  isTurnCall = true;
  Invoke("turn lock", kTurnLockSeconds, [this] { ResetTurn(); });
  return true;
}

void SnakeController::ReadTilt() {
  const Vec3 acc = GetEngine().Input().acceleration;
  // The scale is about 1.85, so with a threshold of 0.15 a raw tilt of 0.1 counts (0.185) and one
  // of 0.08 does not (0.148).
  dir_ = {acc.x * kTiltScale, acc.y * kTiltScale, 0};
  if (distanceCoveredForNewDir_ <= _minTurnDistance || isTurnCall) return;
  DirectionType selection = DirectionType::None;
  if (std::fabs(dir_.x) > std::fabs(dir_.y)) {
    if (std::fabs(dir_.x) > inputValue) selection = dir_.x > 0 ? DirectionType::Right : DirectionType::Left;
  } else if (std::fabs(dir_.y) > inputValue) {
    selection = dir_.y > 0 ? DirectionType::Top : DirectionType::Bottom;
  }
  if (selection != DirectionType::None && !isDelayedCallWorking_) StartTask(DelayedChange(), "confirm turn");
  currentSelection_ = selection;
}

Task SnakeController::DelayedChange() {
  isDelayedCallWorking_ = true;
  co_await Seconds(kConfirmSeconds);
  // The selection may have changed during the wait, so the latest one is used and tested against
  // the present tilt. A tilt held after its turn equals currentDirection_ and asks for nothing
  // more.
  if (currentSelection_ != currentDirection_) {
    currentDirection_ = currentSelection_;
    const float x = dir_.x, y = dir_.y;
    switch (currentSelection_) {
      case DirectionType::Top:
        if (y > 0 && std::fabs(y) > inputValue) Turn(kUp);
        break;
      case DirectionType::Left:
        if (x < 0 && std::fabs(x) > inputValue) Turn(kLeft);
        break;
      case DirectionType::Right:
        if (x > 0 && std::fabs(x) > inputValue) Turn(kRight);
        break;
      case DirectionType::Bottom:
        if (y < 0 && std::fabs(y) > inputValue) Turn(kDown);
        break;
      default:
        break;
    }
  }
  isDelayedCallWorking_ = false;
}

void SnakeController::UpdateMovement(float dt) {
  if (directionChanged_) {
    distanceCoveredForNewDir_ = 0;
    turnPoints_.push_back({_snakeParts[0]->GetTransform().Position(), newDirection_, 0});
    // Parts with no corner ahead aim at the new point. Those still on the way to an earlier one
    // keep it and reach this one later by stepping their index.
    const int index = static_cast<int>(turnPoints_.size()) - 1;
    for (int& target : partTurnTargets_)
      if (target == NO_TARGET) target = index;
  }
  const size_t count = _snakeParts.size();
  for (size_t i = 0; i < count; ++i) {
    Transform& part = _snakeParts[i]->GetTransform();
    bool turned = false;
    int& target = partTurnTargets_[i];
    float overshoot = 0;
    if (target != NO_TARGET && IsPartAtTurn(i, turnPoints_[static_cast<size_t>(target)], overshoot)) {
      turned = true;
      SnakeTurnPoint& point = turnPoints_[static_cast<size_t>(target)];
      // A step can carry the part past the corner, so the surplus is first taken back along the
      // old direction: going up with the corner at y 2, a part at 2.03 returns to 2 and leaves
      // sideways on the exact line.
      part.SetPosition(part.Position() - partMoveDirections_[i] * overshoot);
      partMoveDirections_[i] = point.TurnDirection;
      point.NumPiecesPassed += 1;
      if (point.NumPiecesPassed < static_cast<int>(count)) {
        target += 1;
        if (target >= static_cast<int>(turnPoints_.size())) target = NO_TARGET;
      } else {
        // The last part has passed, so the point is dropped and the indices shift down by one.
        // This part's target is raised first so that the shared decrement leaves it unchanged:
        // with points 0 and 1, the tail goes from 0 to 1 and back to 0, which is now the old point
        // 1.
        turnPoints_.erase(turnPoints_.begin() + target);
        target += 1;
        for (int& t : partTurnTargets_)
          if (t != NO_TARGET) t -= 1;
        if (turnPoints_.empty()) target = NO_TARGET;
      }
    }
    const float step = _speed * dt;
    part.SetPosition(part.Position() + partMoveDirections_[i] * step);
    if (i > 0)
      CloseGap(i);
    else
      distanceCoveredForNewDir_ += step;
    // Rotation comes after the move, and since PartSize depends on it, the gap is closed again
    // with the new width and height.
    if (turned) {
      part.SetLocalEuler({0, 0, RotationFor(partMoveDirections_[i])});
      if (i > 0) {
        CloseGap(i);
      } else {
        const float height = PartSize(*_snakeParts[0]).y;
        part.SetPosition(part.Position() + partMoveDirections_[0] * (kHeadPush * height));
      }
    }
  }
  directionChanged_ = false;
}

bool SnakeController::IsPartAtTurn(size_t i, const SnakeTurnPoint& point, float& overshoot) const {
  const Vec3 p = _snakeParts[i]->GetTransform().Position();
  const Vec3 d = partMoveDirections_[i];
  overshoot = 0;
  if (Same(d, kUp) && p.y >= point.TurnPosition.y)
    overshoot = p.y - point.TurnPosition.y;
  else if (Same(d, kDown) && p.y <= point.TurnPosition.y)
    overshoot = point.TurnPosition.y - p.y;
  else if (Same(d, kLeft) && p.x <= point.TurnPosition.x)
    overshoot = point.TurnPosition.x - p.x;
  else if (Same(d, kRight) && p.x >= point.TurnPosition.x)
    overshoot = p.x - point.TurnPosition.x;
  else
    return false;
  return true;
}

void SnakeController::CloseGap(size_t i) {
  if (!Same(partMoveDirections_[i], partMoveDirections_[i - 1])) return;
  Transform& part = _snakeParts[i]->GetTransform();
  // The part ahead has already moved this frame, as the loop runs from the head. The centres end
  // up half of both sizes apart: 0.8 and 0.6 give 0.7.
  const Vec3 ahead = _snakeParts[i - 1]->GetTransform().Position();
  const Vec2 a = PartSize(*_snakeParts[i - 1]), b = PartSize(*_snakeParts[i]);
  Vec3 p = part.Position();
  const Vec3 d = partMoveDirections_[i];
  if (Same(d, kUp))
    p.y = ahead.y - a.y / 2 - b.y / 2;
  else if (Same(d, kDown))
    p.y = ahead.y + a.y / 2 + b.y / 2;
  else if (Same(d, kLeft))
    p.x = ahead.x + a.x / 2 + b.x / 2;
  else if (Same(d, kRight))
    p.x = ahead.x - a.x / 2 - b.x / 2;
  part.SetPosition(p);
}

void SnakeController::Grow() {
  const size_t n = _snakeParts.size();
  if (n < 2) return;
  Object& s = *_snakeParts[n - 2];
  Object& copy = GetEngine().Clone(s, &GetObject());
  copy.GetTransform().SetPosition(s.GetTransform().Position());
  copy.GetTransform().SetRotation(s.GetTransform().Rotation());
  if (auto* color = copy.Get<SnakeColorController>()) color->SetColorLevel(colorLevel);
  // The copy takes the old place of s, and s moves one index towards the tail. With six parts the
  // copy lands at 4, s at 5 and the tail at 6. One entry added at the end of the other two vectors
  // is enough: s inherits the tail's direction and target, and the tail gets a duplicate.
  _snakeParts.insert(_snakeParts.begin() + static_cast<long>(n - 2), &copy);
  partMoveDirections_.push_back(partMoveDirections_.back());
  partTurnTargets_.push_back(partTurnTargets_.back());
  const float height = PartSize(s).y;
  s.GetTransform().SetPosition(s.GetTransform().Position() - partMoveDirections_.back() * height);
}

void SnakeController::ChangeSnakeColor(int colorNo) {
  colorLevel = colorNo;
  for (Object* part : _snakeParts)
    if (auto* color = part->Get<SnakeColorController>()) color->SetColorLevel(colorNo);
}

}  // namespace corvane
