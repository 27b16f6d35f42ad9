/*
 * Runs a game of joining numbered dots in order, by touching them or by resting a moving aim on
 * them until it fills. The scene controller loads the environment and starts play after a lead-in;
 * the line controller then puts up figures, either shape templates or random constellations. Both
 * kinds of input end in setLine, which accepts only the dot whose index equals IndexCount and
 * opens the next one. After the last dot, timers clear the figure and call RestGamePlay, which
 * places the next one 0.3 seconds later. The pointer's blockSelectIndex has to keep step with
 * IndexCount, so both return to zero between figures.
 */
#include "games/pointer/dots/dots.h"

#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Shape and dot ---------------------------------------------------------------------------------------

void DotShapeController::LevelCompleted() {
  if (dotImage) dotImage->SetActive(false);
  if (fillImage) fillImage->SetActive(true);
  completed_ = true;
}

// The index counts from 0 and the label from 1, so the dot with index 0 reads "1".
void DotController::ResetValues(int index, float x, float y) {
  Index = index;
  xValue = x;
  yValue = y;
  if (indexNo) indexNo->text = std::to_string(index + 1);
}

void DotController::Update() {
  // A touch resting on the dot points at it, as the pointer does: once per entry.
  const auto& touches = GetEngine().Input().touches;
  // With no touches there is still work to do if the dot was pointed at: the flag has to be
  // cleared, or the next touch would not count as an entry.
  if (touches.empty() && !_isOverMouse) return;
  auto* box = GetObject().Get<BoxCollider2D>();
  bool over = false;
  // A disabled collider counts as not pointed at. The line controller relies on this to open dots
  // one at a time, and a finger already resting on a dot is reported once its collider is enabled.
  if (box && box->Enabled()) {
    const Vec3 at = GetObject().GetTransform().Position();
    const Vec3 scale = GetObject().GetTransform().LossyScale();
    for (const Touch& touch : touches) {
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) continue;
      const Vec3 p = CorvaneHelper::GetWorldPosition(GetEngine(), touch.position.x, touch.position.y);
      // Half the box on either side of the dot's position: a size of 2 at scale 0.5 reaches 0.5
      // each way.
      if (std::fabs(p.x - at.x) <= box->size.x * scale.x / 2 &&
          std::fabs(p.y - at.y) <= box->size.y * scale.y / 2)
        over = true;
    }
  }
  // Fires on entry only. The flag is set before the callback, and a finger that stays put does not
  // report again until it has left.
  if (over && !_isOverMouse) {
    _isOverMouse = true;
    if (HoverdMouseOver) HoverdMouseOver(Index);
  } else if (!over) {
    _isOverMouse = false;
  }
}

// ---- The band ---------------------------------------------------------------------------------------------

void DotLineRender::SetActive(bool active) {
  // The two zero points are placeholders that LateUpdate replaces with the real ends. Switching
  // off empties the list, so nothing of the band is left to draw.
  isLineActive = active;
  if (!render) return;
  if (active)
    render->points.assign(2, Vec3{0});
  else
    render->points.clear();
}

void DotLineRender::SetWidth(float width) {
  if (render) render->width = width;
}

// Runs after the frame's updates, so the band joins the ends where they now stand. If the start
// dot has been destroyed, its handle gives null and the points are left alone.
void DotLineRender::LateUpdate() {
  if (!isLineActive || !render) return;
  Object* start = startObj.Get();
  if (!start || !endObj) return;
  render->points.assign({start->GetTransform().Position(), endObj->GetTransform().Position()});
}

// ---- Shapes and lines ---------------------------------------------------------------------------------

void DotLineController::Start() {
  Random& random = GetEngine().GetRandom();
  // Shuffled before the first template is placed, so the opening figure is random too.
  CorvaneHelper::ShuffleList(random, formsList);
  PlaceFirstTemplate();
  if (Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag))
    if (auto* camera = cameraObject->Get<Camera>()) {
      // The visible area is measured at this object's distance from the camera.
      // LayOutConstellation draws its positions from these bounds; without a main camera they keep
      // the values they had.
      const float depth =
          std::fabs(GetObject().GetTransform().Position().z - cameraObject->GetTransform().Position().z);
      const Vec4 view = CameraViewAt(*camera, depth, GetEngine().Input().screenSize);
      minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
    }
}

// Accepts null, so setLine can pass the neighbour of the last dot without checking that there is
// one.
void DotLineController::SetCollider(Object* dot, bool on) {
  if (!dot) return;
  if (auto* box = dot->Get<BoxCollider2D>()) box->SetEnabled(on);
}

void DotLineController::Highlight(Object* dot) {
  if (!activeDotEffect || !dot) return;
  const Vec3 at = dot->GetTransform().Position();
  // Takes x and y from the dot but keeps the effect's own depth, so its place in front of or
  // behind the dots does not change.
  activeDotEffect->GetTransform().SetPosition({at.x, at.y, activeDotEffect->GetTransform().Position().z});
  activeDotEffect->SetActive(true);
}

void DotLineController::PlaceFirstTemplate() { PlaceTemplate(formsList, 0, true); }

// Puts up the template at a position in the list and hooks its dots to setLine. A position outside
// the list, including -1 from an empty one, does nothing. With remove set, the name is taken out
// and cannot be drawn from that list again.
void DotLineController::PlaceTemplate(std::vector<std::string>& list, int position, bool remove) {
  if (position < 0 || position >= static_cast<int>(list.size())) return;
  if (playerScript) {
    // Positions 0 to 2 give the pointer a scale of 4, later ones a scale of 3.
    const float scale = position < 3 ? 4.0f : 3.0f;
    playerScript->GetObject().GetTransform().SetLocalScale({scale, scale, scale});
  }
  // Copied, because the erase on the next line would invalidate a reference into the list.
  const std::string name = list[static_cast<size_t>(position)];
  if (remove) list.erase(list.begin() + position);
  Object* shape = GetEngine().Instantiate(DotGameController::ASSET_FOLDER_PATH, name, shapeRoot);
  if (!shape) {
    LogError("the dot shape {} is missing", name);
    return;
  }
  shape->SetActive(true);
  shapeObj = shape->GetHandle();
  auto* controller = shape->Get<DotShapeController>();
  Points = controller ? controller->Points : std::vector<Object*>{};
  lineWidth = controller ? controller->lineWidth : 0.3f;
  if (!Points.empty()) {
    Highlight(Points[0]);
    if (playerLine) playerLine->startObj = Points[0]->GetHandle();
  }
  if (Line) Line->width = lineWidth;
  // The band to the pointer is drawn at 60 per cent of the figure's line: a width of 0.3 gives
  // 0.18.
  if (playerLine) playerLine->SetWidth(lineWidth * 0.6f);
  // The callbacks hold a handle, not the raw pointer, so a dot that outlives this controller calls
  // nothing.
  auto self = GetHandle<DotLineController>();
  for (Object* point : Points)
    if (auto* dot = point->Get<DotController>())
      dot->HoverdMouseOver = [self](int i) {
        if (auto* line = self.Get()) line->setLine(i);
      };
  ++shapesPlaced_;
  Emit("appear", shape->GetTransform().Position());
}

// Templates list their dots in Points; constellations keep handles, and those whose dot is gone
// are left out.
std::vector<Object*> DotLineController::CurrentDots() const {
  if (isShapeGenerator) return Points;
  std::vector<Object*> dots;
  for (const auto& handle : shapeChildList)
    if (Object* o = handle.Get()) dots.push_back(o);
  return dots;
}

Object* DotLineController::NextDot() const {
  const std::vector<Object*> dots = CurrentDots();
  if (IndexCount >= static_cast<int>(dots.size())) return nullptr;
  // Points holds raw pointers into the shape, so none is handed out once the shape itself has been
  // destroyed.
  if (isShapeGenerator && !shapeObj.Get()) return nullptr;
  if (!isShapeGenerator && !dotParentObj.Get()) return nullptr;
  return dots[static_cast<size_t>(IndexCount)];
}

// Joins one dot and opens the next. Any index other than IndexCount is ignored, so dots cannot be
// skipped and a repeated call for the dot just joined has no effect.
void DotLineController::setLine(int val) {
  if (val != IndexCount) return;
  const std::vector<Object*> dots = CurrentDots();
  const int count = static_cast<int>(dots.size());
  if (val >= count) return;
  auto point = [&](int k) -> Object* { return k >= 0 && k < count ? dots[static_cast<size_t>(k)] : nullptr; };
  // Template dots are taken in world coordinates, constellation dots relative to their parent.
  auto linePoint = [&](int k) -> Vec3 {
    Object* o = point(k);
    if (!o) return Vec3{0};
    return isShapeGenerator ? o->GetTransform().Position() : o->GetTransform().LocalPosition();
  };
  if (playerLine && !playerLine->isLineActive) playerLine->SetActive(true);
  // One dot makes no segment yet, so the first join only opens dot 1 and starts the band.
  if (val == 0) {
    SetCollider(point(1), true);
    Highlight(point(1));
  } else if (val == 1) {
    if (isShapeGenerator) {
      // At the second join a template hides its first dot and shows its last. A constellation
      // leaves its dots as they are.
      if (Object* first = point(0)) first->SetActive(false);
      if (Object* last = point(count - 1)) last->SetActive(true);
    }
    // Assigned, not appended, so points left from an earlier figure cannot run into the new line.
    if (Line) Line->points = {linePoint(0), linePoint(1)};
    SetCollider(point(1), false);
    SetCollider(point(2), true);
    Highlight(point(2));
  } else {
    SetCollider(point(val), false);
    // In a figure of four dots, joining dot 2 opens dot 3; joining dot 3 finds no dot 4, so
    // nothing more is opened.
    if (Object* next = point(val + 1)) {
      SetCollider(next, true);
      Highlight(next);
    }
    if (Line) Line->points.push_back(linePoint(val));
  }
  if (playerLine) playerLine->startObj = point(val)->GetHandle();
  if (playerScript) {
    playerScript->AddScore(kDotScore);
    // Touching and hovering join the same way: the next dot becomes the one to fill.
    playerScript->blockSelectIndex = val + 1;
  }
  Emit("connect", point(val)->GetTransform().Position());
  IndexCount += 1;
  if (IndexCount < count) return;
  // Back to 0 for the next figure. What follows is on timers, so the finished figure stays visible
  // for a moment: a template is filled after 0.1 seconds and removed after 1.5, a constellation is
  // removed after 1.
  IndexCount = 0;
  if (playerLine) playerLine->SetActive(false);
  if (activeDotEffect) activeDotEffect->SetActive(false);
  if (isShapeGenerator) {
    Invoke("FillImageFn", 0.1, [this] { FillImageFn(); });
    Invoke("setupLineRenderer", 1.5, [this] { setupLineRenderer(); });
  } else {
    Emit("constellation", dotParentObj.Get() ? dotParentObj->GetTransform().Position() : Vec3{0});
    Invoke("NextLevelgenerator", 1.0, [this] { NextLevelgenerator(); });
  }
}

void DotLineController::FillImageFn() {
  if (Line) Line->points.clear();
  // The shape is looked up again through its handle, as it may have been destroyed while the timer
  // ran.
  if (Object* shape = shapeObj.Get()) {
    if (auto* controller = shape->Get<DotShapeController>()) controller->LevelCompleted();
    Emit("complete", shape->GetTransform().Position());
  }
}

void DotLineController::setupLineRenderer() {
  if (Object* shape = shapeObj.Get()) shape->Destroy();
  shapeObj = {};
  // These pointers belong to the shape just destroyed, so they are dropped before RestGamePlay
  // sets up the next level.
  Points.clear();
  if (Line) Line->points.clear();
  if (playerScript) playerScript->RestGamePlay();
}

void DotLineController::NextLevelgenerator() {
  // Goes back to templates when CharacterList has an entry for shapeCount. While that list is
  // empty the comparison is 0 < 0, and constellations continue.
  isShapeGenerator = shapeCount < static_cast<int>(CharacterList.size());
  shapeChildList.clear();
  if (Object* parent = dotParentObj.Get()) parent->Destroy();
  dotParentObj = {};
  if (Line) Line->points.clear();
  if (playerScript) playerScript->RestGamePlay();
}

void DotLineController::ChooseNextTemplate() {
  if (!isShapeGenerator) {
    CreateShape();
    return;
  }
  if (isFirstTime) {
    isFirstTime = false;
    // Takes the second remaining name, or the only one if a single name is left. An empty list
    // gives -1, which PlaceTemplate refuses. The names that remain then move to CharacterList,
    // which is reshuffled and cycled through without removal.
    PlaceTemplate(formsList, std::min<int>(1, static_cast<int>(formsList.size()) - 1), true);
    shapeCount = 0;
    CharacterList.insert(CharacterList.end(), formsList.begin(), formsList.end());
    formsList.clear();
    CorvaneHelper::ShuffleList(GetEngine().GetRandom(), CharacterList);
  } else {
    PlaceTemplate(CharacterList, shapeCount, false);
  }
  if (playerLine) playerLine->SetActive(false);
  shapeCount += 1;
  // Wraps round: with five names the count goes up to 4 and then returns to 0.
  if (shapeCount >= static_cast<int>(CharacterList.size())) shapeCount = 0;
}

// Places dots by drawing random positions and rejecting those too near an earlier dot. Returns
// false only when a dot found no place within kMaxPlacementTries, which tells CreateShape to start
// over.
bool DotLineController::LayOutConstellation() {
  Random& random = GetEngine().GetRandom();
  Object* parent = dotParentObj.Get();
  while (index < randomShapeDotCount) {
    bool placed = false;
    for (int tries = 0; tries < kMaxPlacementTries && !placed; ++tries) {
      // Keeps 3 units clear of the view's edges: with maxX at 8, x is drawn between -5 and 5. Both
      // bounds come from the maximum, so the view is taken as centred on zero.
      nePos = {random.Range(3 - maxX, maxX - 3), random.Range(3 - maxY, maxY - 3)};
      isGood = true;
      for (const auto& handle : shapeChildList)
        if (Object* other = handle.Get()) {
          const Vec3 p = other->GetTransform().Position();
          if (glm::distance(Vec2{p.x, p.y}, nePos) < distance) isGood = false;
        }
      placed = isGood;
    }
    if (!placed) return false;
    Object* dot = GetEngine().Instantiate(DotGameController::ASSET_FOLDER_PATH, kDotTemplate, parent);
    // A missing dot template counts as done, since laying out again could not supply it.
    if (!dot) return true;
    tempDotObj = dot->GetHandle();
    shapeChildList.push_back(dot->GetHandle());
    auto self = GetHandle<DotLineController>();
    if (auto* controller = dot->Get<DotController>()) {
      controller->ResetValues(index, maxX, maxY);
      controller->HoverdMouseOver = [self](int i) {
        if (auto* line = self.Get()) line->setLine(i);
      };
    }
    index += 1;
    dot->GetTransform().SetLocalPosition({nePos.x, nePos.y, 0});
  }
  return true;
}

void DotLineController::CreateShape() {
  isShapeGenerator = false;
  if (Line) Line->points.clear();
  if (playerLine) playerLine->SetActive(false);
  Object* parent =
      GetEngine().Instantiate(DotGameController::ASSET_FOLDER_PATH, kDotParentTemplate, shapeRoot);
  if (!parent) return;
  dotParentObj = parent->GetHandle();
  // A place that cannot be found in a bounded number of draws starts the layout afresh, so that a
  // crowded sky never hangs the game.
  for (int attempt = 0;; ++attempt) {
    // Each attempt discards the dots of the one before. Attempts run from 0 to 8, so there are at
    // most nine layouts, and the ninth is kept even if it is incomplete.
    index = 0;
    for (const auto& handle : shapeChildList)
      if (Object* o = handle.Get()) o->Destroy();
    shapeChildList.clear();
    if (LayOutConstellation() || attempt >= 8) break;
    ++relayouts_;
  }
  randomShapeCount += 1;
  // Changed after the layout is finished, so the larger number of dots applies from the next
  // constellation.
  if (randomShapeCount > 5) randomShapeDotCount = 10;
  ++shapesPlaced_;
  Emit("appear", parent->GetTransform().Position());
  Invoke("CallactiveDotEffectFn", 0.3, [this] { CallactiveDotEffectFn(); });
}

void DotLineController::CallactiveDotEffectFn() {
  if (!activeDotEffect) return;
  activeDotEffect->SetActive(true);
  // Only while nothing is joined yet. A dot taken during the 0.3 second delay has already moved
  // the highlight on.
  if (IndexCount == 0 && !shapeChildList.empty()) Highlight(shapeChildList.front().Get());
  if (!shapeChildList.empty() && shapeChildList.front().Get() && playerLine)
    playerLine->startObj = shapeChildList.front();
}

// Clears the figure at once for a skip. The mode is chosen again here because ChooseNextTemplate,
// called straight afterwards, reads it.
void DotLineController::ResetAll() {
  IndexCount = 0;
  isShapeGenerator = shapeCount < static_cast<int>(CharacterList.size());
  if (Object* shape = shapeObj.Get()) shape->Destroy();
  shapeObj = {};
  Points.clear();
  if (Line) Line->points.clear();
  if (playerLine) playerLine->SetActive(false);
  if (!shapeChildList.empty()) {
    shapeChildList.clear();
    if (Object* parent = dotParentObj.Get()) parent->Destroy();
    dotParentObj = {};
  }
}

// ---- The pointer
// -------------------------------------------------------------------------------------------

void DotPlayerController::Start() {
  if (aim) {
    const Vec4 view = aim->View();
    minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
  }
  if (miniGameController)
    miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<DotPlayerController>().Weak().lock(), [] {});
  fillValue = kFillValue;
  hold_.rate = fillValue;
  ShowFill();
}

void DotPlayerController::FixedUpdate() {
  if (aim) {
    // Passed on every physics step, so the aim stands still between figures and before the game
    // starts.
    aim->moving = _isPlaying;
    currentXPos = aim->Position().x;
    currentYPos = aim->Position().y;
  }
}

// Copies the hold's state to the public fields and the fill image, so it has to follow each change
// to hold_.
void DotPlayerController::ShowFill() {
  fillIndex = hold_.fill;
  blockIndex = hold_.inside;
  if (fillImage) fillImage->SetFill(fillIndex);
}

void DotPlayerController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(dots_tags::kDot)) return;
  auto* dot = other.GetObject().Get<DotController>();
  if (!dot) return;
  // Entering any dot starts a hold, but the hover event is sent only for the dot that is due.
  hold_.Enter(dot->Index);
  ShowFill();
  if (dot->Index == blockSelectIndex && onEvent)
    onEvent("hover", other.GetObject().GetTransform().Position());
}

void DotPlayerController::OnTriggerStay(Collider& other) {
  if (!other.GetObject().HasTag(dots_tags::kDot)) return;
  auto* dot = other.GetObject().Get<DotController>();
  // Only the dot entered last fills, once a step.
  if (!dot || dot->Index != hold_.inside) return;
  const bool picked = hold_.Step(blockSelectIndex);
  ShowFill();
  // Step tests against blockSelectIndex and setLine tests again against IndexCount, so a dot is
  // joined only when both agree.
  if (picked && lineScript) lineScript->setLine(dot->Index);
}

void DotPlayerController::OnTriggerExit(Collider& other) {
  if (!other.GetObject().HasTag(dots_tags::kDot)) return;
  hold_.Leave();
  ShowFill();
}

void DotPlayerController::StartGame() { _isPlaying = true; }

void DotPlayerController::PauseGame() {
  _isPlaying = false;
  // Also stops a level change already on its way: LevelUpdateFn returns early when this is set, so
  // no new figure appears behind the menu.
  isPause = true;
  if (aim) aim->moving = false;
}

void DotPlayerController::AddScore(int score) {
  if (miniGameController) miniGameController->AddScore(score);
}

// Closes a level: play stops until LevelUpdateFn resumes it 0.3 seconds later, and the background
// moves on one colour every second level.
void DotPlayerController::RestGamePlay() {
  blockSelectIndex = 0;
  _isPlaying = false;
  levelNo += 1;
  isFirstTimeLevelUp = true;
  Invoke("LevelUpdateFn", 0.3, [this] { LevelUpdateFn(); });
  if (levelNo % 2 == 0) bgColorCount += 1;
  // Read before the wrap below, so a count of 8 still shows entry 8 and only then returns to 0. At
  // step 0 the current colour is kept.
  const int step = bgColorCount;
  if (step > 0 && bgSprite) {
    const Color before = bgSprite->tint;
    bgSprite->tint = kBackgroundSteps[step].WithAlpha(1);
    // In between, the same colour is applied again; the comparison keeps that from being announced
    // as a change.
    if (onEvent && !(before == bgSprite->tint)) onEvent("background", Vec3{0});
  }
  if (bgColorCount >= 8) bgColorCount = 0;
}

void DotPlayerController::LevelUpdateFn() {
  if (isPause) return;
  _isPlaying = true;
  if (!lineScript) return;
  // A constellation comes on each level divisible by randomShapeCount, which must not be zero: at
  // 4, for example, levels 4 and 8. Outside template mode, every level gets one.
  if (lineScript->isShapeGenerator && levelNo % randomShapeCount != 0)
    lineScript->ChooseNextTemplate();
  else
    lineScript->CreateShape();
}

void DotPlayerController::CallNextLevel() {
  // Further calls are ignored for one second, so a quick double press skips a single figure.
  if (isCall || !lineScript) return;
  blockSelectIndex = 0;
  isCall = true;
  lineScript->ResetAll();
  lineScript->ChooseNextTemplate();
  Invoke("ResetCall", 1.0, [this] { ResetCall(); });
}

// ---- The scene
// ---------------------------------------------------------------------------------------------

void DotGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<DotGameController>().Weak().lock(), [this] {
    if (playerController) playerController->PauseGame();
  });
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
  GameSounds::PlayMusic(GameSoundEfect::DotBGM, CorvaneMusic::DotGame, "DotBGM");
}

void DotGameController::EnvironmentReady(Object* environment) {
  if (!environment) return;
  auto* asset = environment->Get<DotAssetController>();
  if (!asset || !asset->playerController) return;
  // Set only once a player controller has been found, so an environment without one does not count
  // as loaded.
  ready_ = true;
  tempBgObj = environment->GetHandle();
  playerController = asset->playerController;
  playerController->twistController = twistController;
  playerController->twistBg = twistBg;
  playerController->miniGameController = miniGameController;
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(StartAfterLeadIn(), "start");
}

Task DotGameController::StartAfterLeadIn() {
  co_await Seconds(kLeadInSeconds);
  // The mini game is started before the pointer is released. The player is checked again because
  // the task has been waiting in between.
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
}

void DotGameController::NextItemCall() {
  if (playerController) playerController->CallNextLevel();
}

// Does the same as the forward call: the current figure is dropped and a new one chosen, with no
// return to an earlier one.
void DotGameController::BackItemCall() {
  if (playerController) playerController->CallNextLevel();
}

}  // namespace corvane
