/*
 * Runs a dance game in which tilting the board selects one of nine grid cells while steps from a
 * music chart scroll through the grid. DDGameController wires the parts together with callbacks:
 * the pattern generator lays out a level's steps from a pool, the grid judges a step when it
 * touches its cell, and a catcher collects the ones that got by. Hits and caught steps raise the
 * same counter, and when it reaches the level's total the next level is laid out. A centre step
 * also needs a twist, during which tilt input is switched off. Callbacks hold handles instead of
 * raw pointers, so they do nothing once their target is gone.
 */
#include "games/pointer/dance/dance.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Charts ---------------------------------------------------------------------------------------------

std::string DDMusicSettings::GetDirectionResource(DirectionType type) const {
  for (const DirectionInfo& info : DirectionInfoList)
    if (info.directionType == type) return info.SpriteRef;
  return {};
}

// An interval missing from the list counts as 0, which puts the next step at the same height as
// the one before it.
float DDMusicSettings::GetIntervelValue(Intervel intervel) const {
  for (const IntervelInfo& info : IntervelInfoList)
    if (info.intervel == intervel) return info.IntervelValue;
  return 0;
}

// The names double as animator triggers for the pad and the grid, so they have to match the
// triggers defined there. None gives an empty string, and both callers return before asking for
// it.
const char* DirectionName(DirectionType type) {
  switch (type) {
    case DirectionType::Top:
      return "Top";
    case DirectionType::TopLeft:
      return "TopLeft";
    case DirectionType::TopRight:
      return "TopRight";
    case DirectionType::Left:
      return "Left";
    case DirectionType::Center:
      return "Center";
    case DirectionType::Right:
      return "Right";
    case DirectionType::Bottom:
      return "Bottom";
    case DirectionType::BottomLeft:
      return "BottomLeft";
    case DirectionType::BottomRight:
      return "BottomRight";
    case DirectionType::None:
      break;
  }
  return "";
}

// ---- Steps ----------------------------------------------------------------------------------------------

Event<DirectionStep&>& DirectionStep::OnMusicStepTrigger() {
  // One event shared by every step, created on first use. A listener therefore also hears steps
  // that belong to another generator and has to sort them out itself.
  static Event<DirectionStep&> event;
  return event;
}

// Prepares a step for a level, whether it is new or comes from the pool, so whatever an earlier
// use left behind has to be reset here. The position is local to the current parent, which must be
// set beforehand.
void DirectionStep::Init(DirectionType directionType, const std::string& stepSprite, float x, float y,
                         Object* resetPosition) {
  if (SpriteRef) SpriteRef->texture = stepSprite;
  GetTransform().SetLocalPosition({x, y, 0});
  CurrentDirection = directionType;
  _resetPosition = resetPosition ? resetPosition->GetHandle() : Handle<Object>{};
  // Stays off until Acitivate, so a step cannot set off a cell or the catcher while the level is
  // still being laid out.
  if (ColliderRef) ColliderRef->SetEnabled(false);
  greyed_ = false;
  if (AnimatorRef) {
    // A trigger set while its state already plays would wait and fire later: a step laid out anew
    // starts with none pending.
    for (const char* trigger : {"Activate", "DeActivate", "Desaturate"}) AnimatorRef->ResetTrigger(trigger);
    AnimatorRef->SetTrigger("Init");
  }
}

// Runs twice for the steps of the first level, once at the end of the layout and once from
// StartGame, so repeating it must do no harm.
void DirectionStep::Acitivate() {
  if (ColliderRef) ColliderRef->SetEnabled(true);
  if (AnimatorRef && !AnimatorRef->IsInState("Active")) AnimatorRef->SetTrigger("Activate");
}

void DirectionStep::DeAcitivate() {
  if (ColliderRef) ColliderRef->SetEnabled(false);
  if (AnimatorRef) {
    // An activation still pending would otherwise fire after the step has been put away.
    AnimatorRef->ResetTrigger("Activate");
    AnimatorRef->SetTrigger("DeActivate");
  }
  // A world position, set after the pool code has changed the parent, so the step ends up at the
  // marker whichever parent it now has. If the marker is gone the step stays where it is.
  if (Object* reset = _resetPosition.Get()) GetTransform().SetPosition(reset->GetTransform().Position());
}

void DirectionStep::desaturate() {
  greyed_ = true;
  if (AnimatorRef) AnimatorRef->SetTrigger("Desaturate");
}

void DirectionStep::saturate() {
  if (SpriteRef) SpriteRef->tint = _orginalColor;
}

// ---- Scrolling ------------------------------------------------------------------------------------------

void VerticalScrolling::Init() {
  DeActivate();
  const Vec3 at = GetTransform().LocalPosition();
  // Relative to the current position, so each call lifts the column by another 4.
  // progressToNextLevel overrides this with an absolute position straight afterwards.
  GetTransform().SetLocalPosition(at + Vec3{0, 4, 0});
}

void VerticalScrolling::Activate() {
  IsActive = true;
  GetObject().SetActive(true);
}

// Moves the parent only; the steps keep their local positions and so their spacing. The distance
// is scaled by the fixed time step: a speed of 3 with a step of 0.02 s gives 0.06 units.
void VerticalScrolling::FixedUpdate() {
  if (!IsActive) return;
  const float dt = static_cast<float>(GetEngine().FixedDeltaTime());
  GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                  Vec3{0, VerticalDirection * Speed * dt, 0});
}

// ---- Pattern generator ----------------------------------------------------------------------------------

void DDPatternGenerator::Start() {
  auto self = GetHandle<DDPatternGenerator>();
  // The event is static and outlives any generator, so the callback captures a handle and checks
  // it instead of holding `this`.
  DirectionStep::OnMusicStepTrigger().Subscribe(self.Weak().lock(), [self](DirectionStep& step) {
    if (DDPatternGenerator* generator = self.Get()) generator->OnStepHit(step);
  });
}

// Everything is stored before the layout begins, because the layout calls _setupLevelData at once
// and reads the nodes to find each step's x.
void DDPatternGenerator::Init(std::function<void(DirectionType)> checkForLevelComplition,
                              std::function<void(int, float)> setupLevelData,
                              std::vector<DirectionNode*> directionNodeData) {
  _checkForLevelComplition = std::move(checkForLevelComplition);
  _setupLevelData = std::move(setupLevelData);
  _directionNodeData = std::move(directionNodeData);
  IsActive = false;
  generateStepsCorrespondingToLevel();
}

// Lays out the level named by LevelCount, moves LevelCount on and activates the steps. The caller
// has to copy TotalStepCounter to the level controller afterwards, or the level would end at the
// old total.
void DDPatternGenerator::generateStepsCorrespondingToLevel() {
  TotalStepCounter = 0;
  // Levels 0 to 4 each have their own music; any other value plays Music6.
  PlayingMusic = LevelCount >= 0 && LevelCount <= 4 ? static_cast<DDMusic>(LevelCount) : DDMusic::Music6;
  auto chart = std::find_if(DDMusicDataList.begin(), DDMusicDataList.end(),
                            [this](const DDMusicData& data) { return data.Music == PlayingMusic; });
  if (chart != DDMusicDataList.end()) {
    if (_setupLevelData) _setupLevelData(chart->NumberOfDirection, chart->Tempo);
    // Runs on across patterns, so they join without a break. Steps with interval values 1, 0.5 and
    // 2 stand at 0, 1 and 1.5, and the next pattern begins at 3.5.
    float y = 0;
    for (MusicPatternType type : chart->PatternList) {
      auto pattern = std::find_if(chart->musicPattern.begin(), chart->musicPattern.end(),
                                  [type](const MusicPattern& p) { return p.musicPatternType == type; });
      // A pattern named in the list but not defined in the chart is skipped and takes up no
      // height.
      if (pattern == chart->musicPattern.end()) continue;
      for (const MusicPatternData& data : pattern->musicPatternData) {
        DirectionStep* step = GetDirectionStep();
        if (!step) return;
        ActivePoolMusicList.push_back(step);
        // Counts steps really laid out rather than chart entries, since this total decides when
        // the level ends.
        TotalStepCounter += 1;
        step->Init(data.directionType, settings.GetDirectionResource(data.directionType),
                   GetOffsetPosition(data.directionType), y, ResetStepPosition);
        y += settings.GetIntervelValue(data.intervel);
      }
    }
  }
  // Keeps the level just laid out for LevelMusic, as LevelCount already points to the next one
  // below.
  _tempLevelCount = LevelCount;
  // Stops at the last chart, which then repeats: with six charts the levels run 0, 1, 2, 3, 4, 5,
  // 5. The size is cast to int before subtracting, so an empty list gives -1, raised to 0, instead
  // of wrapping around.
  LevelCount = std::min(LevelCount + 1, std::max(0, static_cast<int>(DDMusicDataList.size()) - 1));
  Activate();
}

void DDPatternGenerator::Activate() {
  IsActive = true;
  for (DirectionStep* step : ActivePoolMusicList) step->Acitivate();
}

void DDPatternGenerator::DeActivate() {
  IsActive = false;
  for (DirectionStep* step : ActivePoolMusicList) step->DeAcitivate();
}

// Goes by the level last laid out: 0 has its own track, 1 and 3 share the second, and the others
// play the third.
GameSoundEfect DDPatternGenerator::LevelMusic() const {
  switch (_tempLevelCount) {
    case 0:
      return GameSoundEfect::BeatBoxBGM1;
    case 1:
    case 3:
      return GameSoundEfect::BeatBoxBGM2;
    default:
      return GameSoundEfect::BeatBoxBGM3;
  }
}

// Has to follow the layout, which sets the level that LevelMusic reads. Without an asset loader or
// an audio controller the music is left as it is.
void DDPatternGenerator::AssignAudioCorrespondingToLevel() {
  if (!AssetLoader::Find()) return;
  if (InGameAudioController* audio = InGameAudioController::Find()) audio->PlayBackgroundAudio(LevelMusic());
}

bool DDPatternGenerator::InActivePool(const DirectionStep& step) const {
  return std::find(ActivePoolMusicList.begin(), ActivePoolMusicList.end(), &step) !=
         ActivePoolMusicList.end();
}

void DDPatternGenerator::TakeOutOfActivePool(const DirectionStep& step) {
  auto it = std::find(ActivePoolMusicList.begin(), ActivePoolMusicList.end(), &step);
  // Erasing at end() is undefined behaviour, so a step that is not in the list is passed over.
  if (it != ActivePoolMusicList.end()) ActivePoolMusicList.erase(it);
}

// Puts away a step the catcher has caught. It does not report to the level counter, because the
// catcher has already counted the step. The step must not be in the free list yet, since
// GetDirectionStep hands out each entry as if nobody held it.
void DDPatternGenerator::AddToFreePool(DirectionStep& step) {
  FreePoolMusicStepList.push_back(&step);
  step.GetObject().SetParent(DeActiveHeader);
  step.DeAcitivate();
  TakeOutOfActivePool(step);
}

// Reuses the step that has been free the longest and instantiates the template only when none is
// left. Returns null if the template cannot be made or carries no DirectionStep; the layout stops
// there.
DirectionStep* DDPatternGenerator::GetDirectionStep() {
  DirectionStep* step = nullptr;
  if (!FreePoolMusicStepList.empty()) {
    step = FreePoolMusicStepList.front();
    FreePoolMusicStepList.pop_front();
  } else if (Object* made = GetEngine().Instantiate(DDAssetBundleLoadingController::ASSET_FOLDER_PATH,
                                                    kStepTemplate, ActiveHeader)) {
    step = made->Get<DirectionStep>();
  }
  // The parent has to be in place before Init, which sets a position local to it.
  if (step) step->GetObject().SetParent(ActiveHeader, false);
  return step;
}

float DDPatternGenerator::GetOffsetPosition(DirectionType type) const {
  // The order in which the nodes must be listed, row by row from the top left: Center, for
  // example, is looked up at index 4. A list sorted differently would send steps down the wrong
  // column.
  static constexpr DirectionType kOrder[] = {
      DirectionType::TopLeft,    DirectionType::Top,    DirectionType::TopRight,
      DirectionType::Left,       DirectionType::Center, DirectionType::Right,
      DirectionType::BottomLeft, DirectionType::Bottom, DirectionType::BottomRight};
  for (std::size_t i = 0; i < std::size(kOrder); ++i)
    if (kOrder[i] == type && i < _directionNodeData.size() && _directionNodeData[i] &&
        _directionNodeData[i]->ActiveNode) {
      // The marker's x within the grid: the grid stands at the middle of the view.
      return _directionNodeData[i]->ActiveNode->GetTransform().Position().x;
    }
  return 0;
}

// Takes a hit step out of play and reports its direction, which counts it towards the end of the
// level.
void DDPatternGenerator::OnStepHit(DirectionStep& step) {
  // Filters out steps of other generators, which share the event, and a repeated hit on a step
  // already put away, which would otherwise be counted and pooled twice.
  if (!InActivePool(step)) return;
  step.GetObject().SetParent(DeActiveHeader);
  step.DeAcitivate();
  FreePoolMusicStepList.push_back(&step);
  TakeOutOfActivePool(step);
  // Comes last, because the callback may finish the level and lay out the next one, which can
  // reuse this very step. The direction is passed by value, so it still names the cell that was
  // hit.
  if (_checkForLevelComplition) _checkForLevelComplition(step.CurrentDirection);
}

// ---- Catcher --------------------------------------------------------------------------------------------

void DDLevelContoller::Init(std::function<void(DirectionStep&)> removeFromActivePool,
                            std::function<void()> levelCompleteCallback) {
  _removeFromActivePool = std::move(removeFromActivePool);
  _levelCompleted = std::move(levelCompleteCallback);
}

void DDLevelContoller::AssignTotalStepsForNewLevl(int totalNumberSteps) {
  stepCounter = 0;
  totalSteps = totalNumberSteps;
}

// Called for hits through the generator's callback and for caught steps from the trigger below, so
// with a total of 20, 15 hits and 5 caught steps end the level. The counter is raised before the
// callback, so the reset to 0 made there is not undone on return.
void DDLevelContoller::CheckForLevelCompletion() {
  stepCounter += 1;
  if (stepCounter >= totalSteps && _levelCompleted) _levelCompleted();
}

void DDLevelContoller::OnTriggerEnter(Collider& other) {
  auto* step = other.GetObject().Get<DirectionStep>();
  if (!step) return;
  // Counting comes before pooling. If this was the last step, the next level is laid out while the
  // step is still in the active list, so it is not dealt out again in that layout and is put away
  // afterwards.
  CheckForLevelCompletion();
  if (_removeFromActivePool) _removeFromActivePool(*step);
}

// ---- Input ----------------------------------------------------------------------------------------------

DirectionType DDInputController::SectorOf(float a, DirectionType previous) {
  // The four straight directions are 81 degrees wide and the diagonals 3, with gaps of 3 degrees
  // between them that keep the previous choice. With whole degrees, 40 is Right, 41 to 43 change
  // nothing, 44 to 46 are TopRight, 47 to 49 change nothing and 50 is Top. This keeps the
  // selection from flickering at a border.
  if (a >= -40.5f && a <= 40.5f) return DirectionType::Right;
  if (a >= 49.5f && a <= 130.5f) return DirectionType::Top;
  // Left straddles the point where the angle jumps from 180 to -180, hence the "or".
  if (a >= 139.5f || a <= -139.5f) return DirectionType::Left;
  if (a >= -130.5f && a <= -49.5f) return DirectionType::Bottom;
  if (a > 43.5f && a < 46.5f) return DirectionType::TopRight;
  if (a > 133.5f && a < 136.5f) return DirectionType::TopLeft;
  if (a > -136.5f && a < -133.5f) return DirectionType::BottomLeft;
  if (a > -46.5f && a < -43.5f) return DirectionType::BottomRight;
  return previous;
}

void DDInputController::Activate() {
  IsActive = true;
  GetObject().SetActive(true);
}

// Despite sharing a name with the overload above, this only updates the selection and does not
// switch the input on.
void DDInputController::Activate(float angle) { CurrentSelection = SectorOf(angle, CurrentSelection); }

void DDInputController::Update() {
  if (!IsActive) return;
  TiltController::Update();
  Vec2 goal{TiltX * Radius, TiltY * Radius};
  // Keeps the goal inside a circle: full tilt on both axes would reach 1.41 times the radius and
  // is pulled back to the rim.
  if (glm::length(goal) > Radius) goal = glm::normalize(goal) * Radius;
  const float dt = static_cast<float>(GetEngine().DeltaTime());
  // Covers a share of the remaining distance each frame. The share is capped at 1, so a long frame
  // lands on the goal instead of shooting past it.
  TargetPoint += (goal - TargetPoint) * std::clamp(Speed * dt, 0.0f, 1.0f);
  // Converted to degrees and cut to whole ones. A level board gives 0, which reads as Right, but
  // DelayedChange still picks Center as long as the point is away from the rim.
  const float angle = std::trunc(std::atan2(TiltY, TiltX) * 57.29578f);
  AngleTemp = angle;
  Activate(angle);
  // One delayed change at a time; frames that come while it waits only refresh the selection it
  // will read.
  if (!_isDelayedCallWorking) StartTask(DelayedChange(angle), "DelayedChange");
}

// Confirms a cell after a delay, so a brief wobble does not switch it. The angle is the one from
// the start of the wait, whereas the point and the selection are read when the wait is over.
Task DDInputController::DelayedChange(float angle) {
  _isDelayedCallWorking = true;
  co_await Seconds(Delay);
  // Easing comes close to the rim without quite reaching it, so the last 0.1 counts as leaning
  // fully. Anything further in selects the centre.
  if (glm::length(TargetPoint) >= Radius - 0.1f) {
    Angle = angle;
    // Listeners hear about changes only; holding the same lean does not notify them again.
    if (CurrentDirection != CurrentSelection) {
      CurrentDirection = CurrentSelection;
      OnDirectionPointChanged(CurrentDirection);
    }
  } else {
    Angle = 0;
    if (CurrentDirection != DirectionType::Center) {
      CurrentDirection = DirectionType::Center;
      OnDirectionPointChanged(CurrentDirection);
    }
  }
  _isDelayedCallWorking = false;
}

// ---- Grid -----------------------------------------------------------------------------------------------

void DirectionNodeEntryDetector::OnTriggerEnter(Collider& other) {
  if (_collidedAction) _collidedAction(other, directionType);
}

void DirectionNode::Init(std::function<void(Collider&, DirectionType, bool, Animator*)> collidedAction) {
  _collidedAction = std::move(collidedAction);
  auto self = GetHandle<DirectionNode>();
  if (entryDetector)
    entryDetector->Init([self](Collider& other, DirectionType type) {
      if (DirectionNode* node = self.Get()) node->EntryDetected(other, type);
    });
}

void DirectionNode::EntryDetected(Collider& other, DirectionType type) {
  // The object may not be a step at all; dynamic_cast on the resulting null pointer simply gives
  // null again.
  const auto* trigger = dynamic_cast<const DDGameTrigger*>(other.GetObject().Get<DirectionStep>());
  // The bonus is for moving to the cell after its step has come near: a cell that is already
  // selected at this moment gets none. The answer is kept until the step touches the cell itself,
  // where OnTriggerEnter passes it on.
  if (trigger && trigger->GetDirectionType() == type) IsBonusAvailable = !IsActive;
}

void DirectionNode::Activate() {
  IsActive = true;
  if (ActiveNode) ActiveNode->SetActive(true);
  if (InactiveNode) InactiveNode->SetActive(false);
}

void DirectionNode::DeActivate() {
  IsActive = false;
  if (ActiveNode) ActiveNode->SetActive(false);
  if (InactiveNode) InactiveNode->SetActive(true);
}

void DirectionNode::OnTriggerEnter(Collider& other) {
  if (_collidedAction) _collidedAction(other, directionType, IsBonusAvailable, _DirectionNodeAnimator);
}

void DancingPadController::Init() {
  Hide();
  ActiveBase = DirectionType::None;
  if (!_dancingPadAnimator) _dancingPadAnimator = GetObject().Get<Animator>();
}

void DancingPadController::Show() {
  IsActive = true;
  GetObject().SetActive(true);
}

void DancingPadController::Hide() {
  IsActive = false;
  GetObject().SetActive(false);
}

void DancingPadController::ChangeDirection(DirectionType type) {
  if (type == DirectionType::None) return;
  ActiveBase = type;
  if (_dancingPadAnimator) _dancingPadAnimator->SetTrigger(DirectionName(type));
}

void DirectionTargetController::Init(Object* verticalScroller, Object* dancingPad,
                                     std::function<void(bool)> twisCallback) {
  _verticalScroller = verticalScroller;
  _dancinPad = dancingPad;
  _twistCallback = std::move(twisCallback);
  if (!_directionTargetAnimator) _directionTargetAnimator = GetObject().Get<Animator>();
  auto self = GetHandle<DirectionTargetController>();
  for (DirectionNode* node : DirectionNodeList)
    node->Init([self](Collider& collider, DirectionType type, bool bonus, Animator* animator) {
      if (DirectionTargetController* grid = self.Get()) grid->ChildCollided(collider, type, bonus, animator);
    });
}

void DirectionTargetController::Activate() {
  IsActive = true;
  GetObject().SetActive(true);
}

void DirectionTargetController::DeActivate() {
  IsActive = false;
  GetObject().SetActive(false);
}

// Lights the cell for the given direction and turns the others off. A direction that no node
// carries turns them all off.
void DirectionTargetController::ChangeDirection(DirectionType type) {
  CurrentDirection = type;
  for (DirectionNode* node : DirectionNodeList) {
    if (node->directionType == type)
      node->Activate();
    else
      node->DeActivate();
  }
}

// Null both when no centre step is waiting and when the waiting one has been destroyed in the
// meantime.
DirectionStep* DirectionTargetController::WaitingStep() const {
  Object* step = _centerStep.Get();
  return step ? step->Get<DirectionStep>() : nullptr;
}

// Judges a step that touches a cell. In the selected cell it is a hit, or the start of a twist if
// that is the centre; in its own cell while another is selected it is a miss. A miss is not
// counted here, as the step travels on to the catcher, which does that.
void DirectionTargetController::ChildCollided(Collider& collider, DirectionType directionType,
                                              bool isBonusAvailable, Animator* animatorRef) {
  if (!IsActive) return;
  auto* step = collider.GetObject().Get<DirectionStep>();
  DDGameTrigger* trigger = step;
  if (!trigger) return;
  // Steps are given only the x of their cell and scroll through the whole column, so a Left step
  // can also touch other cells there. Only its own cell may judge it.
  if (trigger->GetDirectionType() != directionType) return;
  if (directionType != CurrentDirection) {
    trigger->OnExitTrigger();
    return;
  }
  if (directionType == DirectionType::Center) {
    // One centre step at a time: a second one that comes while the first waits for its twist is
    // missed, so that the first is still hit or caught and the level can end.
    if (WaitingStep() && WaitingStep() != step) {
      trigger->OnExitTrigger();
      return;
    }
    _centerAnimatorRef = animatorRef;
    _isCenterBonusAvailable = isBonusAvailable;
    // Takes the step off the scrolling column, so it waits with the pad while the player twists.
    step->GetObject().SetParent(_dancinPad);
    _centerSuccessContainer = &collider;
    // Kept as a handle because the step could be destroyed before the twist is over.
    _centerStep = step->GetObject().GetHandle();
    if (_twistCallback) _twistCallback(isBonusAvailable);
    return;
  }
  trigger->OnEnterTrigger();
  OnDirectionTargetTrigger(CurrentDirection, isBonusAvailable);
  if (animatorRef) animatorRef->SetTrigger("Hit");
}

void DirectionTargetController::ScaleAnimationTrigger(DirectionType type) {
  if (type == DirectionType::Center || type == DirectionType::None) return;
  if (_directionTargetAnimator) _directionTargetAnimator->SetTrigger(DirectionName(type));
}

void DirectionTargetController::CenterTwistSuccess() {
  DirectionStep* step = WaitingStep();
  // The slot is emptied before the step and the listeners are told, so it is already free when
  // their code runs.
  _centerStep = {};
  _centerSuccessContainer = nullptr;
  if (step) step->OnEnterTrigger();
  // Uses the bonus noted when the step touched the centre, since the node's own flag may have
  // changed during the twist.
  OnDirectionTargetTrigger(DirectionType::Center, _isCenterBonusAvailable);
  if (_centerAnimatorRef) _centerAnimatorRef->SetTrigger("Hit");
}

void DirectionTargetController::CenterTwisFailed() {
  DirectionStep* step = WaitingStep();
  _centerStep = {};
  _centerSuccessContainer = nullptr;
  if (!step) return;
  // Back on the scrolling column, the step can travel on to the catcher. Left on the pad it would
  // not be counted, and the level could not reach its total.
  step->GetObject().SetParent(_verticalScroller);
  step->OnExitTrigger();
}

// ---- Stage ----------------------------------------------------------------------------------------------

void DDHorizontalEqualizerController::Init() {
  if (!_horizontalAnimator) _horizontalAnimator = GetObject().Get<Animator>();
  // Read before any pause, because pausing overwrites the animator's speed with 0 and resuming
  // needs the old value.
  if (_horizontalAnimator) _animationSpeed = _horizontalAnimator->speed;
}

void DDHorizontalEqualizerController::PauseAnimation() {
  if (_horizontalAnimator) _horizontalAnimator->speed = 0;
}

void DDHorizontalEqualizerController::ResumeAnimation() {
  if (_horizontalAnimator) _horizontalAnimator->speed = _animationSpeed;
}

void DDBackgroundVideoplayerController::Init() {
  if (!_videoPLayer) _videoPLayer = GetObject().Get<StageVideo>();
  if (_videoPLayer) _videoPLayer->playing = true;
}

void DDBackgroundVideoplayerController::PauseVideo() {
  if (_videoPLayer) _videoPLayer->playing = false;
}

void DDBackgroundVideoplayerController::ResumeVideo() {
  if (_videoPLayer) _videoPLayer->playing = true;
}

void DDCharcterController::Init() {
  DeActivate();
  currentDirection = DirectionType::None;
}

void DDCharcterController::Activate() {
  IsActive = true;
  GetObject().SetActive(true);
}

void DDCharcterController::ChangeDirection(DirectionType type) {
  currentDirection = type;
  Vec2 target{0};
  switch (type) {
    case DirectionType::Top:
      target = {0, VerticalDis};
      break;
    case DirectionType::TopLeft:
      target = {-HorizontalDis, VerticalDis};
      break;
    case DirectionType::TopRight:
      target = {HorizontalDis, VerticalDis};
      break;
    case DirectionType::Left:
      target = {-HorizontalDis, 0};
      break;
    case DirectionType::Right:
      target = {HorizontalDis, 0};
      break;
    case DirectionType::Bottom:
      target = {0, -VerticalDis};
      break;
    case DirectionType::BottomLeft:
      target = {-HorizontalDis, -VerticalDis};
      break;
    case DirectionType::BottomRight:
      target = {HorizontalDis, -VerticalDis};
      break;
    // Center and None both lead back to the middle.
    default:
      break;
  }
  // The resting place is noted before the first movement, as from then on the local position
  // includes hop and bounce.
  if (!hasBase_) {
    base_ = GetTransform().LocalPosition();
    hasBase_ = true;
  }
  // The hop starts from where the dancer is now, so a change of direction in mid-hop does not make
  // it jump.
  const Vec3 at = GetTransform().LocalPosition() - base_;
  from_ = {at.x, at.y};
  to_ = target;
  moveT_ = 0;
}

void DDCharcterController::Update() {
  if (!IsActive) return;
  if (!hasBase_) {
    base_ = GetTransform().LocalPosition();
    hasBase_ = true;
  }
  const float dt = static_cast<float>(GetEngine().DeltaTime());
  // An ease-in-out hop of a third of a second to the new cell, and a bounce on each beat.
  moveT_ = std::min(1.0f, moveT_ + dt * 3);
  // Starts and ends gently: a quarter of the way through the time it has covered about 0.16 of the
  // distance, and at half time exactly half.
  const float e = moveT_ * moveT_ * (3 - 2 * moveT_);
  const Vec2 p = from_ + (to_ - from_) * e;
  beat_ += dt * beatsPerSecond;
  // The first term touches zero on every whole beat and rises to 0.18 between beats. The second
  // adds up to 0.3 halfway through a hop and is gone when the hop ends.
  const float bounce =
      std::fabs(std::sin(beat_ * 3.14159265f)) * 0.18f + std::sin(moveT_ * 3.14159265f) * 0.3f;
  GetTransform().SetLocalPosition(base_ + Vec3{p.x, p.y + bounce, 0});
}

// ---- Information box ------------------------------------------------------------------------------------

HudController::HudController() {
  SetLayout("dance/DanceInfo");
  InfoTextBox = &Widgets().Add<Image>("InfoTextBox");
  InfoTextBox->SetVisible(false);
  InformText = &Widgets().Add<Text>("InformText");
}

void HudController::ShowInformation(std::string message, float seconds) {
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(message));
  // Without this the hide of an earlier message would cut the new one short: with 3 s each,
  // messages at 0 and 2 s would vanish at 3 instead of 5.
  CancelInvoke("hide information");
  Invoke("hide information", seconds, [this] { InfoTextBox->SetVisible(false); });
}

// ---- Run ------------------------------------------------------------------------------------------------

void DDGameController::Init() {
  GetEngine().Input().gyroEnabled = true;
  if (miniGameController) miniGameController->Init();
  verticalScrolling->Init();
  auto self = GetHandle<DDGameController>();
  // The callbacks and the node list have to be set before the layout below, which reports the
  // tempo and asks for each cell's x as it runs.
  patternGenerator->_checkForLevelComplition = [self](DirectionType cell) {
    DDGameController* game = self.Get();
    if (!game) return;
    game->levelController->CheckForLevelCompletion();
    game->directionTargetController->ScaleAnimationTrigger(cell);
  };
  patternGenerator->_setupLevelData = [self](int, float tempo) {
    if (DDGameController* game = self.Get()) {
      game->verticalScrolling->SetTempo(tempo);
      // Tempo is in beats per minute, so 120 makes the dancer bounce twice a second.
      if (game->dancer) game->dancer->beatsPerSecond = tempo / 60;
    }
  };
  patternGenerator->IsActive = false;
  patternGenerator->_directionNodeData = directionTargetController->DirectionNodeList;
  patternGenerator->generateStepsCorrespondingToLevel();
  inputController->DeActivate();
  // The first callback handles a step that was caught, the second the end of a level. A caught
  // step counts as a miss and returns to the pool.
  levelController->Init(
      [self](DirectionStep& step) {
        DDGameController* game = self.Get();
        if (!game) return;
        game->misses += 1;
        game->Emit("miss", step.CurrentDirection, Vec3{0});
        game->patternGenerator->AddToFreePool(step);
      },
      [self] {
        if (DDGameController* game = self.Get()) game->progressToNextLevel();
      });
  dancingPadController->Init();
  directionTargetController->Init(
      &verticalScrolling->GetObject(), &dancingPadController->GetObject(), [self](bool bonus) {
        DDGameController* game = self.Get();
        if (!game) return;
        // Twisting the board would also read as tilt, so input stays off and the centre remains
        // selected until the indicator hides.
        game->inputController->DeActivate();
        if (game->miniGameController)
          game->miniGameController->ShowTwistIndicatorForDDR(bonus, game->ScoreIncremented);
        if (game->hudController) game->hudController->ShowInformation(_twistText, kTwistTextSeconds);
        game->Emit("twist", DirectionType::Center, Vec3{0});
      });
  levelController->stepCounter = 0;
  // Can only be read after the layout above, which counts the steps.
  levelController->totalSteps = patternGenerator->TotalStepCounter;
  if (videoController) videoController->Init();
  if (equalizerController) equalizerController->Init();
  if (dancer) dancer->Init();
  // Listeners are in place before StartGame switches the input on, so the first change of cell
  // already reaches the grid and the dancer.
  RegisterEvents();
  StartGame();
}

void DDGameController::RegisterEvents() {
  auto owner = GetHandle<DDGameController>().Weak().lock();
  auto self = GetHandle<DDGameController>();
  inputController->OnDirectionPointChanged.Subscribe(owner, [self](DirectionType cell) {
    DDGameController* game = self.Get();
    if (!game) return;
    game->directionTargetController->ChangeDirection(cell);
    if (game->dancer) game->dancer->ChangeDirection(cell);
    game->Emit("select", cell, Vec3{0});
  });
  directionTargetController->OnDirectionTargetTrigger.Subscribe(
      owner, [self](DirectionType cell, bool bonus) {
        DDGameController* game = self.Get();
        if (!game) return;
        if (game->miniGameController)
          game->miniGameController->AddScore(bonus ? game->ScoreIncremented * 2 : game->ScoreIncremented);
        game->dancingPadController->ChangeDirection(cell);
        (bonus ? game->bonusHits : game->plainHits) += 1;
        // Diagonal and centre hits are counted in addition to the plain or bonus count, so these
        // tallies overlap.
        if (cell == DirectionType::TopLeft || cell == DirectionType::TopRight ||
            cell == DirectionType::BottomLeft || cell == DirectionType::BottomRight)
          game->diagonalHits += 1;
        if (cell == DirectionType::Center) game->centreHits += 1;
        game->Emit(bonus ? "bonus" : "hit", cell, Vec3{0});
      });
  // The handlers below listen to the mini game controller, so without one there is nothing to
  // attach them to.
  if (!miniGameController) return;
  miniGameController->OnReStartMenuInvoked.Subscribe(owner, [self] {
    DDGameController* game = self.Get();
    if (!game) return;
    game->verticalScrolling->DeActivate();
    game->inputController->DeActivate();
    game->pauseGame();
  });
  miniGameController->OnTwistIndicatorHide.Subscribe(owner, [self] {
    DDGameController* game = self.Get();
    if (!game) return;
    const bool success = game->miniGameController->IsTwistSuccess;
    if (success)
      game->directionTargetController->CenterTwistSuccess();
    else
      game->directionTargetController->CenterTwisFailed();
    // Input went off when the twist began and comes back whatever the outcome, after the waiting
    // step has been dealt with.
    game->inputController->Activate();
    game->Emit(success ? "twisted" : "twistfailed", DirectionType::Center, Vec3{0});
  });
}

void DDGameController::StartGame() {
  dancingPadController->Show();
  patternGenerator->Activate();
  verticalScrolling->Activate();
  // Relies on the layout made in Init, which recorded the level whose music is chosen here.
  patternGenerator->AssignAudioCorrespondingToLevel();
  inputController->Activate();
  directionTargetController->Activate();
  if (dancer) dancer->Activate();
  levelsStarted = 1;
  if (miniGameController) miniGameController->StartMiniGame();
}

// Runs from inside the count of the level's last step. It stops the column and moves it back up,
// lays out the next chart, resets the counter and total to match, and only then lets the column
// scroll again.
void DDGameController::progressToNextLevel() {
  if (miniGameController && miniGameController->MiniGameHudController)
    miniGameController->MiniGameHudController->ShowLevelUp();
  verticalScrolling->Init();
  float halfHeight = 8;
  if (Camera* camera = CorvaneHelper::GetCamera(GetEngine())) halfHeight = camera->orthographicSize;
  // Half the view's height above the origin, so an orthographic size of 5 starts the column at y
  // 5. Without a camera 8 is used.
  verticalScrolling->GetTransform().SetLocalPosition({0, halfHeight, 0});
  patternGenerator->generateStepsCorrespondingToLevel();
  levelController->stepCounter = 0;
  levelController->totalSteps = patternGenerator->TotalStepCounter;
  verticalScrolling->Activate();
  patternGenerator->AssignAudioCorrespondingToLevel();
  inputController->Activate();
  levelsStarted += 1;
  Emit("level", DirectionType::None, Vec3{0});
}

void DDGameController::pauseGame() {
  verticalScrolling->Pause();
  if (videoController) videoController->PauseVideo();
  if (equalizerController) equalizerController->PauseAnimation();
  if (dancer) dancer->DeActivate();
  if (InGameAudioController* audio = InGameAudioController::Find(); audio && AudioController::Find())
    audio->PauseBackground();
}

void DDGameController::ResumeGame() {
  if (InGameAudioController* audio = InGameAudioController::Find(); audio && AudioController::Find())
    audio->ResumeBackground();
  verticalScrolling->Resume();
  if (videoController) videoController->ResumeVideo();
  if (equalizerController) equalizerController->ResumeAnimation();
}

// ---- Loading --------------------------------------------------------------------------------------------

void DDAssetBundleLoadingController::OnSceneReady() {
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  loadEnvironmentFromBundle();
}

void DDAssetBundleLoadingController::loadEnvironmentFromBundle() {
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds,
      [this] { return !_gameEnvironment.Get(); },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void DDAssetBundleLoadingController::EnvironmentReady(Object* environment) {
  if (!environment) return;
  auto* root = environment->Get<DDGameEnvironment>();
  // An environment lacking either of these is not used, and the loading panel stays up.
  if (!root || !root->GameController) return;
  environment->GetTransform().SetPosition({0, 0, 0});
  _gameEnvironment = environment->GetHandle();
  if (LoadingPanel) LoadingPanel->SetActive(false);
  // Set before root->Init(), because DDGameController skips scoring, twists and messages when
  // these pointers are null, and RegisterEvents attaches its mini game handlers only once.
  root->GameController->miniGameController = miniGameController;
  root->GameController->hudController = hudController;
  root->Init();
}

}  // namespace corvane
