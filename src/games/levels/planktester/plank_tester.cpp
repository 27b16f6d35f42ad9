/*
 * Moves a ball through a pattern of nodes while the player tilts a ring to keep the ball inside
 * it. The game controller starts a pattern after a delay; each step then either moves the ball and
 * runs a hold timer on arrival, or runs a timed twist, and the end of the hold or twist starts the
 * next step. The ball's trigger contacts tell the ring whether the ball is inside, and too long a
 * spell outside makes the game controller rewind the same pattern. These links are callbacks, set
 * up in OnSceneReady and Init before the first pattern runs.
 */
#include "games/levels/planktester/plank_tester.h"

#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "minigame/hud.h"
#include "minigame/tilt_aim.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Nodes and ball --------------------------------------------------------------------------------------

void PlankTesterNode::Select(bool on) {
  isSelected = on;
  if (Dot) Dot->tint = on ? selected : normal;
  if (Line) Line->color = on ? selected : normal.WithAlpha(0.35f);
}

void PlankTesterBall::MoveTo(Vec3 node, float speed) {
  NextPosition = {node.x, node.y, 0};
  Speed = speed;
  IsMoving = true;
}

void PlankTesterBall::FixedUpdate() {
  if (!IsMoving) return;
  const Vec3 at = GetTransform().Position();
  const Vec3 to = NextPosition - Vec3{at.x, at.y, 0};
  const float step = GetEngine().FixedDeltaTime() * Speed;
  const float length = glm::length(to);
  // A step longer than the way left lands on the node itself instead of passing it: at speed 5 and
  // 0.02 seconds a step is 0.1, so a gap of 0.04 is closed at once. This also keeps a length of
  // zero out of the division.
  const Vec3 next = length <= step ? NextPosition : Vec3{at.x, at.y, 0} + to / length * step;
  GetTransform().SetPosition(next);
  // The squared bound amounts to about 0.003 units. IsMoving is cleared before the callback, so a
  // MoveTo made from it is not cancelled.
  if (glm::dot(NextPosition - next, NextPosition - next) < 0.00001f) {
    IsMoving = false;
    if (destinationReached) destinationReached();
  }
}

void PlankTesterBall::SetInside(bool in) {
  IsInsideTarget = in;
  if (inside) inside(in);
}

// A Hole contact counts only while an EndPoint contact is remembered. Entering EndPoint and then
// Hole reports outside; leaving Hole with EndPoint still remembered reports inside.
void PlankTesterBall::OnTriggerEnter(Collider& other) {
  if (other.GetObject().HasTag("EndPoint")) {
    enteredEndPoint = true;
  } else if (other.GetObject().HasTag("Hole")) {
    if (enteredEndPoint)
      SetInside(false);
    else
      enteredEndPoint = false;
  }
}

void PlankTesterBall::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag("EndPoint")) {
    // The memory of EndPoint is kept while the ball is inside and dropped when it leaves EndPoint
    // outside, so a later Hole exit alone cannot report it as inside.
    if (!IsInsideTarget) enteredEndPoint = false;
  } else if (other.GetObject().HasTag("Hole") && enteredEndPoint) {
    SetInside(true);
  }
}

// ---- Hold timer ------------------------------------------------------------------------------------------

void PlankTesterCentralTimer::StartTimer(float seconds) {
  ProgressTimeInterval = seconds;
  ProgressTime = 0;
  IsTimerStarted = true;
  _isTimerCompleted = false;
  if (FillerImage) FillerImage->GetObject().SetActive(true), FillerImage->fillAmount = 1;
  if (TimerText)
    TimerText->GetObject().SetActive(true), TimerText->text = std::to_string(static_cast<int>(seconds));
}

void PlankTesterCentralTimer::ResetTimer() {
  // A pattern that starts again starts its holds from the full time.
  IsTimerStarted = _isTimerCompleted = false;
  ProgressTime = 0;
  if (FillerImage) FillerImage->fillAmount = 1, FillerImage->GetObject().SetActive(false);
  if (TimerText) TimerText->GetObject().SetActive(false);
}

void PlankTesterCentralTimer::Update() {
  if (!IsTimerStarted || _isTimerCompleted) return;
  ProgressTime += GetEngine().DeltaTime();
  // A hold of 0 seconds, which a step without a time of its own gets, would otherwise divide by
  // zero; with the floor it ends after a millisecond.
  const float interval = std::max(ProgressTimeInterval, 1e-3f);
  if (TimerText)
    TimerText->text =
        std::to_string(std::max(0, static_cast<int>(ProgressTimeInterval) - static_cast<int>(ProgressTime)));
  const float fill = math::Lerp(1.0f, 0.0f, std::min(ProgressTime / interval, 1.0f));
  if (FillerImage) FillerImage->fillAmount = fill;
  if (fill > 0) return;
  ProgressTime = 0;
  _isTimerCompleted = true;
  IsTimerStarted = false;
  if (FillerImage) FillerImage->fillAmount = 1, FillerImage->GetObject().SetActive(false);
  if (TimerText) TimerText->GetObject().SetActive(false);
  if (completed) completed();
}

// ---- Twist -----------------------------------------------------------------------------------------------

void PlankTesterTwistController::Activate(float seconds) {
  // The twist is measured from where the board points as the step starts.
  BaseAngle = GetEngine().Input().attitudeEuler.z;
  if (TwistIndicator) TwistIndicator->SetActive(true);
  _twistCount = 0;
  leftCompleted = rightCompleted = false;
  _isTwistActive = measuring_ = true;
  // A TimeOver left from an earlier twist would end this one too soon.
  StopTask("TimeOver");
  StopTask("Resume");
  StartTask(TimeOver(seconds), "TimeOver");
}

// Time alone ends a twist step; the count of twists is only reported and never cuts it short.
Task PlankTesterTwistController::TimeOver(float seconds) {
  co_await Seconds(seconds);
  if (TwistIndicator) TwistIndicator->SetActive(false);
  _isTwistActive = measuring_ = false;
  StopTask("Resume");
  if (twistTimeOver) twistTimeOver();
}

Task PlankTesterTwistController::Resume() {
  co_await Seconds(1);
  if (_isTwistActive) measuring_ = true;
}

// Ends the twist without calling twistTimeOver, so a restart or stop is not taken for a finished
// step.
void PlankTesterTwistController::Stop() {
  _isTwistActive = measuring_ = false;
  StopTask("Resume");
  StopTask("TimeOver");
  if (TwistIndicator) TwistIndicator->SetActive(false);
}

// One twist is a swing to both limits, in either order. The flags keep each side once reached, so
// with a MaxValue of 40 readings of 42 and later -41 make one twist. The clamp affects only the
// indicator, not the values tested.
void PlankTesterTwistController::Update() {
  if (!measuring_) return;
  TwistValue = CorvaneHelper::UpdateAngleValue(GetEngine().Input().attitudeEuler.z, BaseAngle);
  if (TwistIndicator)
    TwistIndicator->GetTransform().SetLocalEuler({0, 0, std::clamp(-TwistValue, -MaxValue, MaxValue)});
  if (TwistValue <= -MaxValue) leftCompleted = true;
  if (TwistValue >= MaxValue) rightCompleted = true;
  if (!(leftCompleted && rightCompleted)) return;
  ++_twistCount;
  if (twistCount) twistCount(_twistCount);
  leftCompleted = rightCompleted = false;
  TwistValue = 0;
  measuring_ = false;
  StartTask(Resume(), "Resume");
}

// ---- Ring ------------------------------------------------------------------------------------------------

void PlankTesterTargetController::Init(std::function<void()> onCircleFull, std::function<void(int)> onScore) {
  position = Vec2{0};
  const Camera* camera = nullptr;
  if (Object* eye = GetScene().FindWithTag(Camera::kMainTag)) camera = eye->Get<Camera>();
  if (camera) {
    const Vec2 screen = GetEngine().Input().screenSize;
    const float distance = GetTransform().Position().z - camera->GetTransform().Position().z;
    const Vec4 view = CameraViewAt(*camera, distance, screen);
    minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
  }
  _isAbleToMove = false;
  circleFull = std::move(onCircleFull);
  score = std::move(onScore);
}

// Each spell outside fills the circle from empty, and the circle shows only while the ball is out.
// The scoring timer is left as it is, so 3 seconds inside before a slip and 2 after it make up one
// score.
void PlankTesterTargetController::SetInside(bool in) {
  _isInsideTarget = in;
  ProgressTime = 0;
  if (CircleProgress) CircleProgress->fillAmount = 0, CircleProgress->GetObject().SetActive(!in);
}

void PlankTesterTargetController::FixedUpdate() {
  if (!_isAbleToMove) return;
  const float dt = GetEngine().FixedDeltaTime();
  Vec3 v = GetEngine().Input().acceleration;
  v.z = 0;
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  // The ring covers the share k of the way to its goal each step: with dt 0.02 and Velocity 5, k
  // is 0.1, and from 0 toward 2 it moves to 0.2. Capping k at 1 prevents overshoot, and 0.7 keeps
  // the centre off the view's edge.
  const float k = math::Clamp(dt * Velocity, 0, 1);
  position.x = math::Clamp(math::Lerp(position.x, v.x * _speed / gyroMax, k), minX + 0.7f, maxX - 0.7f);
  position.y = math::Clamp(math::Lerp(position.y, v.y * _speed / gyroMax, k), minY + 0.7f, maxY - 0.7f);
  GetTransform().SetPosition({position, GetTransform().Position().z});
  if (_isInsideTarget) {
    timer += dt;
    if (static_cast<int>(timer) == 5) {
      if (score) score(10);
      timer = 0;
    }
    return;
  }
  ProgressTime += dt;
  const float fill = math::Clamp(ProgressTime / std::max(ProgressTimeInterval, 1e-3f), 0, 1);
  if (CircleProgress) CircleProgress->fillAmount = fill;
  if (fill < 1) return;
  ProgressTime = 0;
  if (circleFull) circleFull();
  SetInside(true);
}

// ---- Patterns --------------------------------------------------------------------------------------------

int PlankTesterBallController::getDirectionNode(NodeDirection d) {
  const int i = static_cast<int>(d);
  return i >= 0 && i <= 9 ? kNodeOfDirection[i] : 8;
}

std::string PlankTesterBallController::MessageFor(int node) {
  static const char* const texts[] = {"Move to Center", "Move to Top",        "Move to Top-Right",
                                      "Move to Right",  "Move to Down-Right", "Move Down",
                                      "Move Down-Left", "Move Left",          "Move Left-Top",
                                      "Twist Twist",    "twist twist"};
  return node >= 0 && node <= 10 ? texts[node] : "keep in center";
}

void PlankTesterBallController::Init() {
  if (ball) {
    ball->destinationReached = [this] { MoveEnded(); };
    ball->inside = [this](bool in) {
      if (ballInside) ballInside(in);
    };
    // Done after the callback is set, so that ballInside hears the starting state as well;
    // ballInside must therefore be in place before Init.
    ball->SetInside(true);
  }
  if (timer) timer->completed = [this] { HoldEnded(); };
  if (twist) {
    twist->twistTimeOver = [this] {
      if (!isGameActive) return;
      if (twistActive) twistActive(false);
      TwistEnded();
    };
    twist->twistCount = [this](int n) {
      if (twistCountChanged) twistCountChanged(n);
    };
  }
}

void PlankTesterBallController::StartPattern(const PlankTesterPattern& pattern) {
  CurrentPattern = pattern;
  _listCounter = 0;
  // A new pattern has no step before its first: none of the last one's places carry over.
  _previousNode = -1;
  step_ = -1;
  PatternList.clear();
  PatternTime.clear();
  // Times are matched to steps by index; surplus times are dropped, and a step without one gets a
  // hold of 0 in MoveEnded.
  for (size_t i = 0; i < pattern.Pattern.size(); ++i) {
    PatternList.push_back(getDirectionNode(pattern.Pattern[i]));
    if (i < pattern.PatternTime.size()) PatternTime.push_back(pattern.PatternTime[i]);
  }
  _waitTime = pattern.Delay;
  _speed = pattern.Speed;
  _twistDuration = pattern.TwistDuration;
  isGameActive = true;
  if (!PatternList.empty()) RunStep(0);
}

int PlankTesterBallController::CurrentNode() const {
  return step_ >= 0 && step_ < static_cast<int>(PatternList.size()) ? PatternList[static_cast<size_t>(step_)]
                                                                    : -1;
}

// Expects i to lie within PatternList, which the callers check. A twist step is ended by
// TwistEnded; any other goes through MoveAfterDelay, MoveEnded and HoldEnded.
void PlankTesterBallController::RunStep(int i) {
  step_ = i;
  const int node = PatternList[static_cast<size_t>(i)];
  if (showMessage) showMessage(MessageFor(node));
  if (node == kTwistNode) {
    if (twistActive) twistActive(true);
    if (twist) twist->Activate(_twistDuration);
    return;
  }
  StopTask("Move");
  StartTask(MoveAfterDelay(node), "Move");
}

Task PlankTesterBallController::MoveAfterDelay(int node) {
  co_await Seconds(_waitTime);
  // The centre, node 0, is not marked. Other nodes light up only after the wait, together with the
  // start of the move, though the message came before it.
  if (node != 0 && node != kTwistNode && node < static_cast<int>(Nodes.size()) &&
      Nodes[static_cast<size_t>(node)])
    Nodes[static_cast<size_t>(node)]->Select(true);
  if (ball && node < static_cast<int>(Nodes.size()) && Nodes[static_cast<size_t>(node)])
    ball->MoveTo(Nodes[static_cast<size_t>(node)]->GetTransform().Position(), _speed);
}

void PlankTesterBallController::MoveEnded() {
  const int i = step_;
  if (i < 0 || i >= static_cast<int>(PatternList.size())) return;
  const int hold = i < static_cast<int>(PatternTime.size()) ? PatternTime[static_cast<size_t>(i)] : 0;
  if (timer) timer->StartTimer(static_cast<float>(hold));
  if (showMessage) showMessage("Keep it in the center");
  // _previousNode is an index into PatternList and still means the step before this one. For steps
  // 3, 0 the arrival at the centre finds index 0 there and sets node 3 plain; after a twist there
  // is no node to clear.
  const bool afterTwist = _previousNode >= 0 && PatternList[static_cast<size_t>(_previousNode)] == kTwistNode;
  if (PatternList[static_cast<size_t>(i)] == 0 && _previousNode >= 0 && !afterTwist) {
    const int previous = PatternList[static_cast<size_t>(_previousNode)];
    if (previous < static_cast<int>(Nodes.size()) && Nodes[static_cast<size_t>(previous)])
      Nodes[static_cast<size_t>(previous)]->Select(false);
  }
  // From here _previousNode is the step just reached, which is why HoldEnded looks one further
  // back and RestartPattern sends the ball there.
  _previousNode = i;
  _listCounter = i + 1;
}

void PlankTesterBallController::HoldEnded() {
  // For steps twist, 0, 2 the hold at index 1 finds the twist at index 0, so the node's
  // onTwistComplete is skipped.
  const bool afterTwist =
      _previousNode >= 1 && PatternList[static_cast<size_t>(_previousNode - 1)] == kTwistNode;
  const int held = CurrentNode();
  if (!afterTwist && held >= 0 && held < static_cast<int>(Nodes.size()) && Nodes[static_cast<size_t>(held)] &&
      Nodes[static_cast<size_t>(held)]->onTwistComplete)
    Nodes[static_cast<size_t>(held)]->onTwistComplete();
  if (_listCounter < static_cast<int>(PatternList.size()))
    RunStep(_listCounter);
  else
    Finish();
}

void PlankTesterBallController::TwistEnded() {
  // A twist moves no ball, so MoveEnded does not run and the step is advanced here.
  _previousNode = step_;
  _listCounter = step_ + 1;
  if (_listCounter < static_cast<int>(PatternList.size()))
    RunStep(_listCounter);
  else
    Finish();
}

void PlankTesterBallController::Finish() {
  if (showMessage) showMessage("Pattern Completed");
  // Comes last because the game controller starts the next pattern from within it, replacing
  // PatternList and the step.
  if (patternCompleted) patternCompleted();
}

// Rewinds without running a step; the next StartPattern does that. Pending work stops first, so no
// late move or hold arrives in between.
void PlankTesterBallController::RestartPattern() {
  StopTask("Move");
  if (timer) timer->ResetTimer();
  if (twist) twist->Stop();
  // The ball goes back to the last node it reached; the step it was on, held or not, goes plain.
  if (ball) {
    const int back = _previousNode >= 0 && _previousNode < static_cast<int>(PatternList.size())
                         ? PatternList[static_cast<size_t>(_previousNode)]
                         : 0;
    // For steps 3, 0, 5 broken off on the way to 5, the ball returns to node 0. If the last step
    // done was a twist, there is no place to return to and the ball stays where it is.
    if (back != kTwistNode && back < static_cast<int>(Nodes.size()) && Nodes[static_cast<size_t>(back)])
      ball->GetTransform().SetPosition(Nodes[static_cast<size_t>(back)]->GetTransform().Position());
    ball->Stop();
    ball->SetInside(true);
  }
  for (PlankTesterNode* node : Nodes)
    if (node) node->Select(false);
  _previousNode = -1;
  step_ = -1;
}

void PlankTesterBallController::StopGame() {
  isGameActive = false;
  StopTask("Move");
  if (ball) ball->Stop();
  if (twist) twist->Stop();
}

void PlankTesterGameController::ShowMessage(const std::string& text) {
  auto* hud = run ? run->MiniGameHudController : nullptr;
  if (!hud || !hud->InformationObject) return;
  hud->InformationObject->SetVisible(true);
  if (hud->InformationText) hud->InformationText->SetText(text);
  static int serial = 0;
  Invoke("message " + std::to_string(++serial), 5, [hud] { hud->InformationObject->SetVisible(false); });
}

void PlankTesterGameController::OnSceneReady() {
  patternNumber = 0;
  if (ballController) {
    ballController->patternCompleted = [this] { PatternCompleted(); };
    ballController->ballInside = [this](bool in) {
      if (target) target->SetInside(in);
    };
    ballController->showMessage = [this](const std::string& text) { ShowMessage(text); };
    ballController->twistActive = [this](bool on) { TwistActive(on); };
    ballController->twistCountChanged = [this](int n) {
      if (TwistCount) TwistCount->text = std::to_string(n);
    };
    ballController->Init();
  }
  if (target)
    target->Init([this] { Restart(); },
                 [this](int points) {
                   if (run) run->AddScore(points);
                 });
  StartTask(StartPattern(), "StartPattern");
  if (run) {
    run->Init();
    run->OnReStartMenuInvoked.Subscribe(GetHandle<PlankTesterGameController>().Weak().lock(), [this] {
      if (target) target->_isAbleToMove = false;
      if (ballController) ballController->StopGame();
    });
  }
}

Task PlankTesterGameController::StartPattern() {
  if (Patterns.empty() || !ballController) co_return;
  // Numbers past the end repeat the last pattern: with three patterns, number 5 takes index 2. The
  // copy is made before the wait and lives in the coroutine across it.
  const PlankTesterPattern pattern =
      Patterns[static_cast<size_t>(std::min<int>(patternNumber, static_cast<int>(Patterns.size()) - 1))];
  co_await Seconds(kStartSeconds);
  ballController->StartPattern(pattern);
  if (target) target->_isAbleToMove = true;
}

void PlankTesterGameController::PatternCompleted() {
  ++patternsCompleted;
  ++patternNumber;
  if (Patterns.empty() || !ballController) return;
  ballController->StartPattern(
      Patterns[static_cast<size_t>(std::min<int>(patternNumber, static_cast<int>(Patterns.size()) - 1))]);
}

// patternNumber stays, so the same pattern is tried again. Stopping the pending start before
// making a new one keeps two quick restarts from beginning it twice.
void PlankTesterGameController::Restart() {
  ++restarts;
  if (ballController) ballController->RestartPattern();
  if (target) target->_isAbleToMove = false;
  if (TwistControlPanel) TwistControlPanel->SetActive(false);
  StopTask("StartPattern");
  StartTask(StartPattern(), "StartPattern");
}

void PlankTesterGameController::TwistActive(bool on) {
  // The ring stands still during a twist, so the board's movement drives only the twist, and the
  // score panel gives way to the twist panel.
  if (target) target->_isAbleToMove = !on;
  if (TwistControlPanel) TwistControlPanel->SetActive(on);
  if (auto* hud = run ? run->MiniGameHudController : nullptr) {
    if (on)
      hud->DisableScorePanel();
    else
      hud->EnableScorePanel();
  }
}

}  // namespace corvane
