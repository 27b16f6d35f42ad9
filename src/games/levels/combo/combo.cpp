/*
 * Runs a chain of short planet grids and scores what the player collects until the run is ended.
 * GameController drives the loop: Launchlevel clears the old grid and asks for a new one,
 * GridReady sets up the rules for its type, and HighlightObject marks the next planet. Pointer
 * contacts pass through CollidedObject, which checks the order where the type needs it, while the
 * twist ring calls PlayEffect directly. The last planet of a counted grid, or _gameTime, brings
 * the next grid. Between grids _isPlayNextCalled blocks scoring, and GameOver stores the result at
 * most once.
 */
#include "games/levels/combo/combo.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Switches the sprite's whole object, not just its renderer, and accepts a null sprite, so callers
// need no check of their own.
void ShowSprite(SpriteRenderer* sprite, bool shown) {
  if (sprite) sprite->GetObject().SetActive(shown);
}

// Orders are doubles, so they are rounded before the comparison: 2.9999 counts as place 3. An
// order of exactly 0 means "no place" and matches nothing, not even n = 0.
bool IsOrder(double order, int n) { return std::lround(order) == n && order != 0; }

}  // namespace

// ---- Obstacle --------------------------------------------------------------------------------------------

void Obstacle::Awake() { ShowSprite(_glowSprite, false); }

// Sets a value by its field name. A false return tells the caller that the name is not one of the
// two known here and that nothing was changed.
bool Obstacle::SetField(const std::string& field, double value) {
  if (field == "HilightOrder")
    HilightOrder = value;
  else if (field == "StayDuration")
    StayDuration = value;
  else
    return false;
  return true;
}

void Obstacle::PlayGlow() {
  ShowSprite(_glowSprite, true);
  glowing_ = true;
  // A second call restarts the blink instead of running two loops that would fight over the tint.
  // The task is started only on an object active in the hierarchy, so callers activate the planet
  // first.
  StopTask("Glow");
  if (GetObject().ActiveInHierarchy()) StartTask(Glow(), "Glow");
}

Task Obstacle::Glow() {
  bool lit = true;
  while (true) {
    // Blinks through the alpha and leaves the object active: 0.2 s lit, 0.2 s dark, until PlayGlow
    // or Reset stops the task by its name.
    if (_glowSprite) _glowSprite->tint.a = lit ? 1.0f : 0.0f;
    co_await Seconds(0.2);
    lit = !lit;
  }
}

// Brings a used planet back to its neutral state: no blink, glow hidden, planet sprite visible
// again after DisableObject.
void Obstacle::Reset() {
  StopTask("Glow");
  glowing_ = false;
  if (_glowSprite && _planetSprite) {
    ShowSprite(_glowSprite, false);
    ShowSprite(_planetSprite, true);
  }
  // A mole's collider follows its burrow: it comes back lowered and untouchable.
  if (auto* mole = GetObject().Get<MoleController>())
    mole->DisableMole();
  else
    EnableCollieder();
  // An old order must not survive into another grid, where the highlight search or the pointer
  // could take this planet for the next one due. A StayDuration of 0 makes it a planet collected
  // on touch.
  HilightOrder = 0;
  StayDuration = 0;
}

void Obstacle::DisableCollieder() {
  if (_collider) _collider->SetEnabled(false);
}
void Obstacle::EnableCollieder() {
  if (_collider) _collider->SetEnabled(true);
}
void Obstacle::DisableObject() {
  ShowSprite(_planetSprite, false);
  ShowSprite(_glowSprite, false);
  DisableCollieder();
}

// ---- Sub-games -------------------------------------------------------------------------------------------

void HideAndSeekController::Init(std::vector<Object*>& list, std::function<void()> /*onLevelCompleted*/) {
  // Shuffles the caller's own list, so GridObjects ends up in the same order as _planets. Numbers
  // are then handed out just to objects with an Obstacle, which leaves no gap in the sequence 1,
  // 2, 3 and so on.
  ShuffleList(GetEngine().GetRandom(), list);
  int order = 1;
  for (Object* o : list)
    if (auto* obstacle = o->Get<Obstacle>()) {
      obstacle->HilightOrder = order++;
      // A value other than 0 turns collection into a hold: the pointer must stay on the planet for
      // 2 s.
      obstacle->StayDuration = 2;
    }
  _planets = list;
}

// Reveals the planet whose order follows the number already destroyed: with 0 destroyed it is
// order 1, with 3 destroyed order 4. If no planet has that order, nothing happens.
void HideAndSeekController::PlayHilights(int destroyedCount) {
  for (Object* o : _planets)
    if (auto* obstacle = o->Get<Obstacle>();
        obstacle && IsOrder(obstacle->HilightOrder, destroyedCount + 1)) {
      ShowObject(*o);
      return;
    }
}

void HideAndSeekController::ShowObject(Object& o) {
  // Activation comes first, because PlayGlow does not start its blink on an inactive object.
  o.SetActive(true);
  if (auto* obstacle = o.Get<Obstacle>()) obstacle->PlayGlow();
}

void FallingGameController::Init(std::vector<Object*>& list, std::function<void()> onLevelCompleted) {
  // Hides up to five objects from the front of the list. FallingObjects shuffles the list
  // beforehand, so these are a random five; a shorter list is hidden whole.
  for (size_t i = 0; i < list.size() && i < 5; ++i) list[i]->SetActive(false);
  _onLevelCompleted = std::move(onLevelCompleted);
  _startTime = GetEngine().Time();
  isPlaying = true;
}

void FallingGameController::Disable() {
  isPlaying = false;
  _startTime = 0;
}

void MoleController::Awake() {
  if (_collider) _collider->SetEnabled(false);
  // The scale stops at 0.001 instead of 0, as a zero scale would leave a transform that cannot be
  // inverted. Update keeps the same floor.
  if (Mole) Mole->GetTransform().SetLocalScale(Vec3{0.001f});
}

// Raises the mole: the flag and the collider change at once, while Update grows the model over the
// following frames. Any older HideMole is stopped so that it cannot lower the mole early.
void MoleController::Init() {
  _isActive = true;
  isPlay = true;
  if (_collider) _collider->SetEnabled(true);
  StopTask("HideMole");
  if (GetObject().ActiveInHierarchy()) StartTask(HideMole(), "HideMole");
  if (onEvent) onEvent("rise");
}

Task MoleController::HideMole() {
  // The 1.5 to 3 s are counted from the start of the rise, so the time spent rising is part of
  // them.
  co_await Seconds(GetEngine().GetRandom().Range(1.5f, 3.0f));
  ScaleDownMole();
}

// Makes the mole untouchable at once although the model is still sinking. HideMole ends by calling
// this, so stopping that task is left to DisableMole.
void MoleController::ScaleDownMole() {
  isPlay = false;
  _isActive = false;
  if (_collider) _collider->SetEnabled(false);
}

void MoleController::DisableMole() {
  StopTask("HideMole");
  ScaleDownMole();
}

void MoleController::Update() {
  const float dt = GetEngine().DeltaTime();
  // Height runs from 0 to 1 in kRiseSeconds and back at the same rate. A mole lowered halfway up
  // sinks from where it is, without a jump.
  height_ = math::Clamp(height_ + (isPlay ? dt : -dt) / kRiseSeconds, 0, 1);
  if (!Mole) return;
  // Up with a little overshoot, as a head pops out of its burrow.
  const float s = height_ * (1 + 0.12f * std::sin(height_ * math::kPi));
  Mole->GetTransform().SetLocalScale(Vec3{std::max(s, 0.001f)});
  Vec3 e = Mole->GetTransform().LocalEuler();
  e.z -= _speed * dt;  // clockwise
  Mole->GetTransform().SetLocalEuler(e);
}

void WhackAmoleMasterController::Init(std::vector<Object*>& list, std::function<void()> onLevelCompleted) {
  isPlaying = true;
  nextTospwan = 0;
  _moles = list;
  _onLevelCompleted = std::move(onLevelCompleted);
  StopTask("SpawnMoleInRandomTime");
  StartTask(SpawnMoleInRandomTime(), "SpawnMoleInRandomTime");
}

Task WhackAmoleMasterController::SpawnMoleInRandomTime() {
  while (true) {
    SpwanMole();
    co_await Seconds(GetEngine().GetRandom().Range(1.0f, 2.0f));
  }
}

// Raises at most one mole, going round the list from nextTospwan. With six moles, the cursor at 2,
// mole 2 up and moles 3, 4 and 5 down, it passes 2, raises 3 and leaves the cursor at 4. The count
// of tries ends the search even if no object has a MoleController.
void WhackAmoleMasterController::SpwanMole() {
  if (!isPlaying || _moles.empty()) return;
  for (size_t tries = 0; tries < _moles.size(); ++tries) {
    const size_t at = static_cast<size_t>(nextTospwan) % _moles.size();
    nextTospwan = static_cast<int>((at + 1) % _moles.size());
    auto* mole = _moles[at]->Get<MoleController>();
    if (!mole) continue;
    if (!mole->_isActive) {
      mole->Init();
      return;
    }
    int down = 0;
    for (Object* o : _moles)
      if (auto* m = o->Get<MoleController>(); m && !m->_isActive) ++down;
    // On meeting a standing mole it gives up if at most one is still down, so the search does not
    // go on to raise the last one. The cursor has already moved on, so the next call starts one
    // place further.
    if (down <= 1) return;
  }
}

void WhackAmoleMasterController::Disable() {
  isPlaying = false;
  StopTask("SpawnMoleInRandomTime");
  // Every mole goes down with its grid, so none returns to the pool standing.
  for (Object* o : _moles)
    if (auto* m = o->Get<MoleController>()) m->DisableMole();
  _moles.clear();
}

// ---- Twist ring ------------------------------------------------------------------------------------------

void RingController::ResetPosition() {
  if (!IsDeviceSupportGyro() || !RingTransform) return;
  _initalRotationAngle = _currentRotationAngle = RingTransform->GetTransform().LocalEuler().z;
  // Brings an angle above 180 to its negative form, 350 becoming -10, because OnTriggerEnter and
  // the re-arm limits in Update read the sign as the side of the turn.
  if (_initalRotationAngle > 180) _initalRotationAngle = _currentRotationAngle -= 360;
}

void RingController::Init(std::function<void(Obstacle&)> onCollision,
                          std::function<void()> onLevelCompleted) {
  ResetPosition();
  _isPlaying = true;
  _OnCollisionDetected = std::move(onCollision);
  _onLevelCompleted = std::move(onLevelCompleted);
  // The ring is set up but stays still: rotation input counts only after Activate, which
  // ShowRotateHighlightObject calls once the first planet is gone.
  _isGyroActive = false;
  if (RightCollider) RightCollider->SetEnabled(true);
  if (LeftCollider) LeftCollider->SetEnabled(true);
  _currentRotationAngle = _initalRotationAngle = 0;
  if (RingTransform) RingTransform->GetTransform().SetLocalEuler({0, 0, 0});
}

void RingController::Activate() {
  if (!IsDeviceSupportGyro()) return;
  ResetPosition();
  _isGyroActive = true;
}

void RingController::DeActivate() {
  if (!IsDeviceSupportGyro()) return;
  _isGyroActive = false;
  _isPlaying = false;
}

void RingController::Update() {
  const InputState& input = GetEngine().Input();
  const float yaw = input.attitudeEuler.z;
  const float dt = GetEngine().DeltaTime();
  // Turn rate in radians per second from two successive yaws. The wrap makes a step from 359 to 1
  // degree a turn of 2, not -358. The first frame has no earlier yaw and gives 0, as does a frame
  // of zero length.
  rate_ = haveYaw_ && dt > 0 ? math::WrapSigned(yaw - lastYaw_) * math::kDegToRad / dt : 0;
  lastYaw_ = yaw;
  haveYaw_ = true;
  // Rates at or below the threshold are ignored, so small sensor noise does not make the ring
  // creep.
  if (_isGyroActive && std::fabs(rate_) > kRateThreshold) {
    _currentRotationAngle += rate_ * kRateGain;
    if (RingTransform) RingTransform->GetTransform().SetLocalEuler({0, 0, _currentRotationAngle});
  }
  // A side switched off by a contact comes back once the ring has turned back past the limit on
  // that side, even if the other side has touched nothing.
  if (_currentRotationAngle < kRearmDegrees && RightCollider) RightCollider->SetEnabled(true);
  if (_currentRotationAngle > -kRearmDegrees && LeftCollider) LeftCollider->SetEnabled(true);
}

void RingController::OnTriggerEnter(Collider& other) {
  auto* obstacle = other.GetObject().Get<Obstacle>();
  if (!obstacle || !_isPlaying) return;
  // A contact disarms the collider on the side of the turn and arms the other, so the next planet
  // is reached by twisting the opposite way. An angle of exactly 0 counts as the left side.
  if (_currentRotationAngle > 0) {
    if (RightCollider) RightCollider->SetEnabled(false);
    if (LeftCollider) LeftCollider->SetEnabled(true);
  } else {
    if (LeftCollider) LeftCollider->SetEnabled(false);
    if (RightCollider) RightCollider->SetEnabled(true);
  }
  // Planets that need a hold still swap the colliders above, but the ring does not collect them.
  if (obstacle->StayDuration == 0 && _OnCollisionDetected) _OnCollisionDetected(*obstacle);
}

// ---- Background and particles ----------------------------------------------------------------------------

void BackgroundController::SetBackgroundColor() {
  if (gradient.empty()) return;
  // The pick is used as an index below, so it relies on Range leaving out its upper bound.
  current_ = GetEngine().GetRandom().Range(0, static_cast<int>(gradient.size()));
  if (!_renderer) return;
  _renderer->skyGradient = true;
  _renderer->skyTop = gradient[static_cast<size_t>(current_)].top;
  _renderer->skyHorizon = gradient[static_cast<size_t>(current_)].bottom;
  _renderer->background = gradient[static_cast<size_t>(current_)].bottom;
}

void BackgroundController::Update() {
  const float dt = GetEngine().DeltaTime();
  if (StarFiled1) StarFiled1->uvOffset += Vec2{moveX, moveY} * dt;
  // The second layer scrolls at half the speed of the first, which gives the sky depth.
  if (StarFiled2) StarFiled2->uvOffset += Vec2{moveX, moveY} * (dt * 0.5f);
}

void ParticleController::PlayPartcle(ParticleType type, Vec3 position) {
  if (type == ParticleType::Blast && Blast) Blast(GetScene(), position);
}

// ---- Pointer ---------------------------------------------------------------------------------------------

void TargetController::Init(std::function<void(Obstacle&)> onItemCollected,
                            std::function<void()> onGameOver) {
  _onItemCollected = std::move(onItemCollected);
  if (_inputController)
    _inputController->Init([this, onGameOver = std::move(onGameOver)] {
      DisableTarget();
      if (onGameOver) onGameOver();
    });
}

void TargetController::ResetTime() {
  if (ProgressBar) ProgressBar->SetFill(0);
  _startTime = elapsedTime = deltaTime = 0;
  // "hold end" is sent only if a hold had begun, so each "hold start" is matched and the progress
  // sound is stopped once.
  if (holding_ && onEvent) onEvent("hold end");
  holding_ = false;
}

void TargetController::EnableTarget() {
  ResetTime();
  enabled_ = true;
  if (_inputController) _inputController->EnableTarget();
  if (_collider) _collider->SetEnabled(true);
  if (Target) Target->SetActive(true);
}

void TargetController::DisableTarget() {
  ResetTime();
  enabled_ = false;
  if (_collider) _collider->SetEnabled(false);
  if (Target) Target->SetActive(false);
  if (_inputController) _inputController->DisableTarget();
}

// A planet with StayDuration 0 is collected on touch. Any other one just clears the hold here, and
// OnTriggerStay then builds it up from zero.
void TargetController::OnTriggerEnter(Collider& other) {
  auto* obstacle = other.GetObject().Get<Obstacle>();
  if (!obstacle || !enabled_) return;
  if (obstacle->StayDuration != 0)
    ResetTime();
  else if (_onItemCollected)
    _onItemCollected(*obstacle);
}

void TargetController::OnTriggerStay(Collider& other) {
  auto* obstacle = other.GetObject().Get<Obstacle>();
  if (!obstacle || !enabled_ || obstacle->StayDuration <= 0) return;
  // Accepts just the planet whose turn it is: with ActiveHighLightID 3, three are destroyed and
  // only order 4 can be held.
  if (std::lround(obstacle->HilightOrder) - 1 != ActiveHighLightID) return;
  // Contacts come after a physics step: the step's clock and length are the hold's.
  const double now = GetEngine().FixedTime();
  if (!holding_) {
    holding_ = true;
    _startTime = now;
    if (onEvent) onEvent("hold start");
  }
  deltaTime += GetEngine().FixedDeltaTime();
  elapsedTime = now - _startTime;
  if (ProgressBar)
    ProgressBar->SetFill(static_cast<float>(std::min(1.0, deltaTime / obstacle->StayDuration)));
  // The tolerance absorbs rounding in the summed steps: a hundred steps of 0.02 s may add up to
  // slightly under 2 and would otherwise cost one step more.
  if (deltaTime + 1e-6 >= obstacle->StayDuration) {
    // The hold is cleared before the callback, which may highlight the next planet or change the
    // grid and must not find old progress.
    ResetTime();
    if (_onItemCollected) _onItemCollected(*obstacle);
  }
}

void TargetController::OnTriggerExit(Collider& other) {
  auto* obstacle = other.GetObject().Get<Obstacle>();
  // Leaving a timed planet early loses the time held; nothing is carried over to the next try.
  if (obstacle && obstacle->StayDuration > 0) ResetTime();
}

void TargetController::Update() {
  if (Target && _inputController) Target->GetTransform().SetPosition(GetTransform().Position());
}

// ---- Run -------------------------------------------------------------------------------------------------

void GameController::Emit(const std::string& event, Vec3 at, int points) const {
  if (onEvent) onEvent(event, at, points);
}

void GameController::Start() {
  if (run) {
    auto self = GetHandle<GameController>();
    run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [this] { ShowRestartMenu(); });
    // Holds a handle instead of a plain pointer: if this component is gone when the run is ended,
    // Get gives null and the call does nothing.
    run->endRun = [self] {
      if (GameController* game = self.Get()) game->GameOver(0);
    };
  }
  _singlePhoneModePlayerInfo = {};
  userworkInfo = {};
  _gameOverInfo = {};
  if (_targetController)
    _targetController->onEvent = [this](const std::string& e) {
      if (e == "hold start") {
        GameSounds::Play(*this, "Progress");
      } else if (AudioController* audio = AudioController::Find()) {
        audio->StopSound();
      }
    };
}

void GameController::StartGame() {
  _isGamePlaying = true;
  _startTime = GetEngine().Time();
  destroidObjectCount = score = _gameOverInfo.Score = 0;
  if (_targetController) _targetController->ActiveHighLightID = 0;
  StartTask(ScoreCalculation(), "ScoreCalculation");
  StartTask(Launchlevel(), "Launchlevel");
  if (backgroundController) backgroundController->SetBackgroundColor();
  GameSounds::PlayMusic(GameSoundEfect::BackgroundMusic, CorvaneMusic::ZidevoDazeroruz, "ZidevoDazeroruzBGM");
  if (hudController) {
    // The HUD ends the run with 1, while the menu's End and the pointer's game over pass 0.
    // GameOver handles time and final score differently for the two.
    hudController->Init([this] { GameOver(1); });
    hudController->UpdateScore(0);  // in a game mix the score goes on from the games before
  }
  if (_targetController)
    _targetController->Init([this](Obstacle& o) { CollidedObject(o); }, [this] { GameOver(0); });
  if (run) run->playing = true;
}

void GameController::Update() {
  if (run) run->playing = _isGamePlaying && !over_;
  if (!_isGamePlaying) return;
  _elapsed = GetEngine().Time() - _startTime;
  if (_elapsed >= _gameTime) PlayNextLevel();
}

void GameController::PlayNextLevel() {
  // Refuses a second change while one is under way. Otherwise a timeout that falls while the new
  // grid is still being built would restart Launchlevel.
  if (_isPlayNextCalled || !_isGamePlaying) return;
  _startTime = GetEngine().Time();
  _elapsed = 0;
  _isPlayNextCalled = true;
  StopTask("Launchlevel");
  StartTask(Launchlevel(), "Launchlevel");
}

// Shared by the grid change, the menu and the end of the run. The twist highlight is stopped too,
// since its delayed part could otherwise light a planet or start the ring after its grid has
// ended.
void GameController::StopSubGames() {
  if (whackAmoleMasterController) whackAmoleMasterController->Disable();
  if (fallingGameController) fallingGameController->Disable();
  StopTask("ShowRotateHighlightObject");
}

Task GameController::Launchlevel() {
  _startTime = GetEngine().Time();
  StopSubGames();
  _isPlayNextCalled = true;
  co_await Seconds(kGridChangeSeconds);
  Warning.clear();
  // The seconds spent changing grids are not charged to the first planet of the new one.
  diminishScoreTime = 0;
  if (_targetController) _targetController->EnableTarget();
  if (itemPlacementController) itemPlacementController->Reset();
  if (ringController) ringController->DeActivate();
  if (RingObject) RingObject->SetActive(false);
  if (_steering) _steering->SetActive(false);
  // Cleared before Init, because GridReady fills the list again and may be called from inside that
  // Init.
  GridObjects.clear();
  if (itemPlacementController) itemPlacementController->Init([this](int count) { GridReady(count); });
}

void GameController::GridReady(int count) {
  // The grid may be finished after the menu or the end of the run has stopped play; it is then
  // left unused.
  if (!_isGamePlaying) return;
  ++gridsStarted_;
  type_ = itemPlacementController && itemPlacementController->CurrentGrid()
              ? itemPlacementController->CurrentGrid()->Type()
              : IS2DGameType::ComboTarget;
  if (backgroundController) backgroundController->SetBackgroundColor();
  const char* hint = combo_texts::GAME_COMBO_TARGET;
  switch (type_) {
    case IS2DGameType::HideAndShow:
      hint = combo_texts::GAME_HIDE_SEEK;
      break;
    case IS2DGameType::FallingObject:
      hint = combo_texts::GAME_FALLING;
      break;
    case IS2DGameType::WhackAMole:
      hint = combo_texts::GAME_WHACK_MOLE;
      break;
    case IS2DGameType::RotateObject:
      hint = combo_texts::GAME_TWIST;
      break;
    default:
      break;
  }
  if (hudController) hudController->UpdatehudText(hint);
  if (_targetController) _targetController->ActiveHighLightID = 0;
  destroidObjectCount = 0;
  // A copy of the renderer's list, so the shuffles and the trimming in the sub-games leave the
  // renderer's own order alone.
  if (itemPlacementController && itemPlacementController->_renderer)
    GridObjects = itemPlacementController->_renderer->ObstacleList;
  switch (type_) {
    case IS2DGameType::ComboTarget:
      _totalObjectCount = count;
      break;
    case IS2DGameType::HideAndShow:
      HideAndSeek();
      break;
    case IS2DGameType::FallingObject:
      FallingObjects();
      break;
    case IS2DGameType::WhackAMole:
      WhackAMole();
      break;
    case IS2DGameType::RotateObject:
      RotateObject();
      break;
    case IS2DGameType::Random:
      CreateRandomPlanets();
      break;
  }
  // Scoring opens here, after the total and the objects of the new grid are in place. Until then
  // PlayEffect refuses every contact.
  _isPlayNextCalled = false;
  HighlightObject();
  Emit("grid", Vec3{0}, static_cast<int>(type_));
}

void GameController::HideAndSeek() {
  if (hideAndSeekController) hideAndSeekController->Init(GridObjects, {});
  _totalObjectCount = 6;
}

void GameController::FallingObjects() {
  ShuffleList(GetEngine().GetRandom(), GridObjects);
  if (fallingGameController) fallingGameController->Init(GridObjects, {});
  // Falling grids have no target count: PlayEffect returns before the comparison with the total,
  // and _gameTime ends the grid.
  _totalObjectCount = 0;
}

void GameController::WhackAMole() {
  ShuffleList(GetEngine().GetRandom(), GridObjects);
  if (whackAmoleMasterController) whackAmoleMasterController->Init(GridObjects, {});
  _totalObjectCount = 6;
}

void GameController::RotateObject() {
  if (RingObject) RingObject->SetActive(true);
  if (_steering) _steering->SetActive(false);
  _totalObjectCount = GetEngine().GetRandom().Range(7, 10);
  // Contacts of the ring skip CollidedObject and its order check, as the ring itself passes on
  // just the planets with StayDuration 0.
  if (ringController) ringController->Init([this](Obstacle& o) { PlayEffect(o); }, {});
}

// Cuts the grid down to eight random planets plus one of order 9, which goes to the end of the
// list. Of twelve planets with a single 9 among them, eight are kept and three go back to the
// pool. The total stays 9 even when fewer are found, and such a grid ends by time.
void GameController::CreateRandomPlanets() {
  ShuffleList(GetEngine().GetRandom(), GridObjects);
  Object* ninth = nullptr;
  std::vector<Object*> kept;
  for (Object* o : GridObjects) {
    auto* obstacle = o->Get<Obstacle>();
    if (!obstacle) continue;
    if (IsOrder(obstacle->HilightOrder, 9)) {
      if (!ninth) ninth = o;
      continue;
    }
    if (kept.size() < 8) {
      kept.push_back(o);
      o->SetActive(true);
    } else if (itemPlacementController) {
      itemPlacementController->SendItemToPool(o);
    }
  }
  if (ninth)
    ninth->SetActive(true);
  else
    LogWarning("random grid without a planet of order 9: it runs out its time");
  GridObjects = kept;
  if (ninth) GridObjects.push_back(ninth);
  _totalObjectCount = 9;
}

// Marks the planet due after destroidObjectCount. Falling objects and moles have no order and get
// no mark; the twist grid does it in a delayed task.
void GameController::HighlightObject() {
  const int next = destroidObjectCount + 1;
  switch (type_) {
    case IS2DGameType::HideAndShow:
      if (hideAndSeekController) hideAndSeekController->PlayHilights(destroidObjectCount);
      return;
    case IS2DGameType::FallingObject:
    case IS2DGameType::WhackAMole:
      return;
    case IS2DGameType::RotateObject:
      // Restarts the delay, so two quick collections leave one pending highlight instead of two.
      StopTask("ShowRotateHighlightObject");
      StartTask(ShowRotateHighlightObject(), "ShowRotateHighlightObject");
      return;
    default:
      for (Object* o : GridObjects)
        if (auto* obstacle = o->Get<Obstacle>(); obstacle && IsOrder(obstacle->HilightOrder, next)) {
          obstacle->PlayGlow();
          return;
        }
  }
}

Task GameController::ShowRotateHighlightObject() {
  co_await Seconds(kRotateHighlightSeconds);
  // Read after the wait, so planets collected during the delay are counted.
  const int count = destroidObjectCount;
  Object* shown = nullptr;
  for (Object* o : GridObjects)
    if (auto* obstacle = o->Get<Obstacle>(); obstacle && IsOrder(obstacle->HilightOrder, count + 1)) {
      shown = o;
      break;
    }
  // When no planet carries the next order, the choice goes by place among those with StayDuration
  // 0: count 1 takes place 0, count 4 takes place 3. A count of 0 or a list too short gives a
  // warning and no highlight.
  if (!shown) {
    if (_steering) _steering->SetActive(true);
    std::vector<Object*> touch;
    for (Object* o : GridObjects)
      if (auto* obstacle = o->Get<Obstacle>(); obstacle && obstacle->StayDuration == 0) touch.push_back(o);
    if (count >= 1 && count - 1 < static_cast<int>(touch.size()))
      shown = touch[static_cast<size_t>(count - 1)];
    else
      LogWarning("twist grid has no planet at place {}: it runs out its time", count - 1);
  }
  if (shown) {
    shown->SetActive(true);
    if (auto* obstacle = shown->Get<Obstacle>()) obstacle->PlayGlow();
  }
  // After the first planet the ring takes over from the pointer. Launchlevel turns the pointer on
  // again for the next grid.
  if (count == 1) {
    if (ringController) ringController->Activate();
    if (_targetController) _targetController->DisableTarget();
    Emit("ring", RingObject ? RingObject->GetTransform().Position() : Vec3{0});
  }
}

void GameController::CollidedObject(Obstacle& obj) {
  switch (type_) {
    case IS2DGameType::HideAndShow:
    case IS2DGameType::FallingObject:
    case IS2DGameType::Random:
      PlayEffect(obj);
      break;
    case IS2DGameType::ComboTarget:
    case IS2DGameType::RotateObject:
      // With two destroyed, order 3 is accepted and order 5 ignored, while planets without an
      // order may be taken at any time. Hidden planets need no such check, since OnTriggerStay has
      // already compared their order.
      if (obj.HilightOrder != 0 && !IsOrder(obj.HilightOrder, destroidObjectCount + 1)) return;
      PlayEffect(obj);
      break;
    case IS2DGameType::WhackAMole:
      PlayEffectForMoleGame(obj);
      break;
  }
}

// Takes one point off for each second since the last score, with a floor of 2: a planet worth 10
// pays 7 after three seconds, 3 after seven and 2 from the eighth on. A planet worth less than 3
// also pays 2.
int GameController::GetScore(int points) const {
  const int p = points - static_cast<int>(diminishScoreTime);
  return p < 3 ? 2 : p;
}

void GameController::PlayEffect(Obstacle& obj) {
  // Nothing scores once the run has stopped, while the grid changes, or twice for one object.
  if (!_isGamePlaying || _isShowRestartMenu || _isPlayNextCalled || over_) return;
  if (!obj.GetObject().ActiveInHierarchy() || (obj._collider && !obj._collider->Enabled())) return;
  // Done before anything else, so that another contact with the same planet fails the collider
  // test above.
  obj.DisableCollieder();
  ++destroidObjectCount;
  const int p = GetScore(obj.Point);
  diminishScoreTime = 0;
  score += p;
  if (hudController) hudController->UpdateScore(score);
  if (itemPlacementController) itemPlacementController->SendItemToPool(&obj.GetObject());
  const Vec3 at = obj.GetTransform().Position();
  if (particleController) particleController->PlayPartcle(ParticleType::Blast, at);
  GameSounds::Play(*this, "Blast");
  Emit("destroyed", at, p);
  if (type_ == IS2DGameType::FallingObject || type_ == IS2DGameType::WhackAMole) {
    if (_targetController) _targetController->ActiveHighLightID = 0;
    return;
  }
  // Moves the pointer on to the next order; without this OnTriggerStay would refuse the planet
  // highlighted next.
  if (_targetController) _targetController->ActiveHighLightID = destroidObjectCount;
  if (destroidObjectCount == _totalObjectCount) {
    ResetProperties();
    PlayNextLevel();
  } else {
    HighlightObject();
  }
}

// Scores a mole without sending it to the pool, since the same one must be able to rise again in
// this grid. There is no test for a total, so whack grids last until _gameTime.
void GameController::PlayEffectForMoleGame(Obstacle& obj) {
  if (!_isGamePlaying || _isShowRestartMenu || _isPlayNextCalled || over_) return;
  auto* mole = obj.GetObject().GetInParent<MoleController>();
  // A mole that is already going down pays nothing, even if a contact still arrives.
  if (mole && !mole->_isActive) return;
  ++destroidObjectCount;
  obj.DisableCollieder();
  if (mole) mole->DisableMole();
  const int p = GetScore(obj.Point);
  diminishScoreTime = 0;
  score += p;
  if (hudController) hudController->UpdateScore(score);
  const Vec3 at = obj.GetTransform().Position();
  if (particleController) particleController->PlayPartcle(ParticleType::Blast, at);
  GameSounds::Play(*this, "Blast");
  Emit("destroyed", at, p);
  if (_targetController) _targetController->ActiveHighLightID = 0;
}

Task GameController::ScoreCalculation() {
  while (true) {
    co_await Seconds(1);
    // Counts whole seconds since the last score. Both scoring methods and Launchlevel set it back
    // to 0, while this loop runs on until GameOver stops it.
    diminishScoreTime += 1;
  }
}

void GameController::ResetProperties() {
  destroidObjectCount = 0;
  if (_targetController) _targetController->ActiveHighLightID = 0;
}

// Freezes the run under the menu. Clearing _isGamePlaying stops the grid clock, scoring and any
// late GridReady; the rest halts what is already moving.
void GameController::ShowRestartMenu() {
  _isGamePlaying = false;
  if (AssetLoader* loader = AssetLoader::Find()) loader->InitUIRoot();
  // GameOver(0) does not set finalScore, so the value taken here is what the game-over scene shows
  // after an End from the menu. It comes from the HUD, whose score can include earlier games of a
  // mix.
  finalScore = hudController ? hudController->GetGameOverInfo().Score : score;
  if (hudController) hudController->StopTime();
  if (_targetController) _targetController->DisableTarget();
  _isShowRestartMenu = true;
  if (itemPlacementController && itemPlacementController->_renderer)
    itemPlacementController->_renderer->_moveDirection = Vec3{0};
  // Nothing started before the menu may change the grid under it.
  StopTask("Launchlevel");
  StopSubGames();
  if (ringController) ringController->DeActivate();
}

void GameController::GameOver(int isComplete) {
  // Several paths can end the run, and a second call would store the result twice.
  if (over_) return;
  over_ = true;
  if (hudController) hudController->StopTime();
  StopTask("ScoreCalculation");
  StopTask("Launchlevel");
  StopSubGames();
  if (AudioController* audio = AudioController::Find()) audio->StopSound();
  _isGamePlaying = false;
  if (_targetController) _targetController->DisableTarget();
  const GameOverInfo hud = hudController ? hudController->GetGameOverInfo() : GameOverInfo{};
  _gameOverInfo.Score = hud.Score;
  destroidObjectCount = 0;
  if (isComplete == 1) {
    _gameOverInfo.Time = userworkInfo.Time = hud.Time;
    finalScore = hud.Score;
  } else {
    // Takes the idle time off the run: 50 s on the HUD with an idle time of 4 gives 46. This
    // shortened time goes to the single-phone record, while the workout entry and the game-over
    // scene get the HUD's full time.
    RunServices* runServices = GetEngine().GetService<RunServices>();
    const float idle = runServices ? runServices->Run().GetIdleGameOverTime : 4;
    // An End in the first seconds keeps a time of 0, never less.
    _gameOverInfo.Time = std::max(0.0f, hud.Time - idle);
  }
  RunServices* services = GetEngine().GetService<RunServices>();
  if (services) {
    GameState& state = services->Run();
    if (state.CurrentChallegeType == ChallengeType::SinglePhone) {
      SinglePhoneModePlayerInfo& player = state.CurrentSinglePhonePlayer;
      player.Time = _gameOverInfo.Time;
      // Keeps the player's best score but the time of the latest run: a stored 80 stays after a
      // run of 60, with the time replaced.
      player.Score = std::max(player.Score, _gameOverInfo.Score);
      if (auto* store = PersistenceManager::Find()) store->SaveSinglePhoneModePlayer(player);
      // Player ids count from 1, so id 1 is entry 0. An id of 0 or one beyond the list changes no
      // entry, though the player has been saved above.
      const int at = player.PlayerId - 1;
      if (at >= 0 && at < static_cast<int>(state.SinglePhoneModePlayerList.size())) {
        state.SinglePhoneModePlayerList[static_cast<size_t>(at)].Time = player.Time;
        state.SinglePhoneModePlayerList[static_cast<size_t>(at)].Score = player.Score;
      }
    } else {
      userworkInfo.Score = hud.Score;
      userworkInfo.Time = hud.Time;
      userworkInfo.Date = services->LocalDateTime();
      userworkInfo.ApplicationID = "1";
      state.PersonalInfo.UserWorkOutInfoList.push_back(userworkInfo);
      if (auto* store = PersistenceManager::Find()) store->SavePersonalInfo(state.PersonalInfo);
    }
  }
  GameOverInfo info;
  info.Score = finalScore;
  info.Time = hud.Time;
  Emit("over", Vec3{0});
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameOverScene(info);
}

// Play begins here and not in GameController::Start, which just connects the callbacks and clears
// the records.
void ComboTargetGameSceneController::OnSceneReady() {
  if (_gameController) _gameController->StartGame();
}

}  // namespace corvane
