/*
 * Runs a pancake catching game: a pan sweeps along the top and throws cakes, toppings fall between
 * them, and the player tilts the device to catch them on a plate. The spawn controller creates
 * everything that falls and keeps it in lists of handles; cakes and toppings report what happened
 * to them through callbacks to it, and it reports on to the game controller, which keeps the score
 * and drives the HUD, effects and backgrounds. A lost round clears the table and opens a twist
 * prompt, after which the spawner, pan and plate are initialised again while score, stack count
 * and difficulty carry on. Callbacks hold handles to their owner and check them, since either side
 * may be destroyed first.
 */
#include "games/arcade/brunchbuilder/brunch_builder.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/animation/tween.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"
#include "minigame/tuning_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

// Two decimals for the tuning labels: 1.5 becomes "1.50". The buffer bounds the length, so
// snprintf cuts a very long number short instead of overrunning it.
std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

void SetLabel(Text* label, const char* name, const Slider* slider) {
  if (label && slider) label->SetText(std::string(name) + Decimal(slider->Value()));
}

// Lets play go on with no tuning slider present. Where this gives a position or an edge offset,
// the fallback equals the low end of that slider's range.
float SliderOr(const Slider* slider, float fallback) { return slider ? slider->Value() : fallback; }

constexpr Color kCrumb = Color::Hex(0xF2B45A);
constexpr Color kCrumbLight = Color::Hex(0xFFE2A0);

/// Points rising from where they were won.
void RisingText(Scene& scene, Vec3 at, std::string text, Color color, float size = 0.55f) {
  look::Rising(scene, "Points", {at.x, at.y, -2}, std::move(text),
               {size, color, Color::Hex(0x3B2314, 0.8f), 1.6f, 0.9f, false}, 120);
}

}  // namespace

BrunchView BrunchView::Of(const Engine& engine) {
  const Vec2 size = engine.Input().screenSize;
  // The longer side is taken as the width, so a device still held upright gets the landscape view:
  // 390 by 844 gives the same result as 844 by 390.
  const float wide = std::max(size.x, size.y), high = std::min(size.x, size.y);
  // A screen with no size yet falls back to a fixed shape instead of dividing by zero.
  const float aspect = high > 0 ? wide / high : 844.0f / 390.0f;
  // The height of the view is the same on every screen and only the width follows the shape, up to
  // a limit. Very wide screens therefore do not give the pan and plate endless room.
  const float half = std::min(kHalfHeight * aspect, kMaxHalfWidth);
  return {-half, half, -kHalfHeight, kHalfHeight};
}

// ---- Pan --------------------------------------------------------------------------------------------------

void BrunchBuilderPanController::Start() {
  // Init calls Start too, so this may run before or after the engine's own call. The flag makes it
  // happen once, which also keeps the tuning sliders' ranges from being set again each time play
  // resumes.
  if (ranged_) return;
  ranged_ = true;
  const BrunchView view = BrunchView::Of(GetEngine());
  _screenLeftBoundary = view.left;
  _screenRightBoundary = view.right;
  _screenTopBoundary = view.top;
  // The upper limit is never let below the lower one. With the top at 4, 4 - 3 = 1 would be under
  // 1.5, so the range becomes 1.5 to 1.5.
  if (PanPostionFromTop) PanPostionFromTop->SetRange(1.5f, std::max(1.5f, std::fabs(view.top) - 3));
  if (PanLeftBoundaryOffset) PanLeftBoundaryOffset->SetRange(0.72f, std::fabs(view.left) - 1.5f);
  if (PanRightBoundaryOffset) PanRightBoundaryOffset->SetRange(0.72f, std::fabs(view.right) - 1.5f);
  if (PanSpeed) PanSpeed->SetRange(3, 10);
  if (PanParent) {
    Vec3 p = PanParent->GetTransform().Position();
    p.y = _screenTopBoundary - SliderOr(PanPostionFromTop, 1.5f);
    PanParent->GetTransform().SetPosition(p);
  }
}

void BrunchBuilderPanController::Init() {
  // The edges have to be known before the pan moves: with the boundaries unset, FixedUpdate would
  // turn it at the wrong places.
  Start();
  _isMoving = true;
  if (PanParent) PanParent->SetActive(true);
  if (PanSliders) PanSliders->SetVisible(true);
}

void BrunchBuilderPanController::Disable() {
  if (PanSliders) PanSliders->SetVisible(false);
  if (PanParent) PanParent->SetActive(false);
  _isMoving = false;
}

// Where a new cake appears: slightly above this object and at depth 0, whatever the pan's own
// depth is.
Vec3 BrunchBuilderPanController::GetPanPosition() const {
  const Vec3 p = GetTransform().Position();
  return {p.x, p.y + 0.15f, 0};
}

void BrunchBuilderPanController::FixedUpdate() {
  if (!_isMoving || !PanParent) return;
  Transform& pan = PanParent->GetTransform();
  // The step is scaled by the fixed time step, so the speed is in units per second and does not
  // depend on the frame rate.
  pan.Translate(_direction * SliderOr(PanSpeed, 5) * Engine::kFixedSeconds);
  Vec3 p = pan.Position();
  // The direction is set, not flipped. A pan that is still past its limit on the next step keeps
  // heading inwards, where a flip would send it out again. With the edge at -6 and an offset of
  // 0.72 it turns right at -5.28.
  if (p.x <= _screenLeftBoundary + SliderOr(PanLeftBoundaryOffset, 0.72f))
    _direction = {1, 0, 0};
  else if (p.x >= _screenRightBoundary - SliderOr(PanRightBoundaryOffset, 0.72f))
    _direction = {-1, 0, 0};
  // The height is worked out again on every step, so moving the slider shifts the pan at once.
  p.y = _screenTopBoundary - SliderOr(PanPostionFromTop, 1.5f);
  pan.SetPosition(p);
  SetLabel(PanLeftBoundaryOffsetText, "PanLeftBoundaryOffset=> ", PanLeftBoundaryOffset);
  SetLabel(PanRightBoundaryOffsetText, "PanRightBoundaryOffset=> ", PanRightBoundaryOffset);
  SetLabel(PanPostionFromTopText, "PanPostionFromTop=> ", PanPostionFromTop);
  SetLabel(PanSpeedText, "PanSpeed=> ", PanSpeed);
}

// ---- Plate ------------------------------------------------------------------------------------------------

void BrunchBuilderPlateController::Start() { SetRanges(); }

void BrunchBuilderPlateController::SetRanges() {
  // Start and Init both come here, in either order, and the work is done once.
  if (ranged_) return;
  ranged_ = true;
  const BrunchView view = BrunchView::Of(GetEngine());
  _screenLeftBoundary = view.left;
  _screenRightBoundary = view.right;
  _screenTopBoundary = view.top;
  _screenBottomBoundary = view.bottom;
  if (PlatePostionFromBottom)
    PlatePostionFromBottom->SetRange(0.6f, std::max(0.6f, std::fabs(view.bottom) - 3));
  if (PlateLeftBoundaryOffset) PlateLeftBoundaryOffset->SetRange(0.9f, std::fabs(view.left) - 1.5f);
  if (PlateRightBoundaryOffset) PlateRightBoundaryOffset->SetRange(0.9f, std::fabs(view.right) - 1.5f);
  if (plateParent) {
    // Movement starts from where the plate was placed in the scene, so it eases away from there
    // instead of jumping on the first step.
    _currentXPos = plateParent->GetTransform().Position().x;
    _currentYPos = _screenBottomBoundary + SliderOr(PlatePostionFromBottom, 0.6f);
    plateParent->GetTransform().SetPosition({_currentXPos, _currentYPos, 0});
  }
}

void BrunchBuilderPlateController::Init() {
  // Init also runs when play resumes after a twist prompt. The ranges are then already set, and
  // the plate carries on from its last position.
  SetRanges();
  _isMoving = true;
  _score = 0;
  if (plateParent) plateParent->SetActive(true);
  if (PlateSliders) PlateSliders->SetVisible(true);
}

void BrunchBuilderPlateController::Disable() {
  if (PlateSliders) PlateSliders->SetVisible(false);
  if (plateParent) plateParent->SetActive(false);
  _isMoving = false;
}

void BrunchBuilderPlateController::AddCake(Object& cake) {
  // From here on the cake travels with the plate as its child.
  if (plateParent) cake.SetParent(plateParent, true);
}

void BrunchBuilderPlateController::UpdatePlateScale(float ScaleFactor) {
  // A factor of 0 gives 2 and a factor of 0.1 gives 1.8, while cakes go from 1 to 0.9, so plate
  // and cakes keep the same proportion. The scale is set outright and not multiplied, so calling
  // this every frame does not shrink the plate further.
  GetTransform().SetLocalScale(Vec3{2 - 2 * ScaleFactor});
}

void BrunchBuilderPlateController::FixedUpdate() {
  if (!_isMoving || !plateParent) return;
  const float dt = Engine::kFixedSeconds;
  const Vec3 acc = GetEngine().Input().acceleration;
  Vec2 g{acc.x, acc.y};
  // A shaken device can report more than one unit of acceleration. The vector is cut back to
  // length 1 so that a jolt moves the plate no further than a full tilt: (0.9, 0.8) has a squared
  // length of 1.45 and is shortened.
  if (g.x * g.x + g.y * g.y > 1) g = math::Normalized(g);
  // The tilt names a place to go to, not a speed. Each step covers a fraction of the remaining
  // distance, so the plate follows smoothly and settles when the device is held still.
  _currentXPos = math::Lerp(_currentXPos, g.x * _speed / _gyroMax, dt * _velocity);
  _currentYPos = math::Lerp(_currentYPos, g.y * _speed / _gyroMaxY, dt * _velocity);
  const float bottom = _screenBottomBoundary + SliderOr(PlatePostionFromBottom, 0.6f);
  // The clamped value is written back to the running position. A plate pushed against an edge
  // therefore leaves it as soon as the tilt changes, with no stored overshoot to work off first.
  _currentXPos = math::Clamp(_currentXPos, _screenLeftBoundary + SliderOr(PlateLeftBoundaryOffset, 0.9f),
                             _screenRightBoundary - SliderOr(PlateRightBoundaryOffset, 0.9f));
  // Tilting forwards and back moves the plate within a strip one unit high above its lowest
  // position.
  _currentYPos = math::Clamp(_currentYPos, bottom, bottom + 1);
  _position = {_currentXPos, _currentYPos, 0};
  plateParent->GetTransform().SetPosition(_position);
  SetLabel(PlateLeftBoundaryOffsetText, "PlateLeftBoundaryOffset=> ", PlateLeftBoundaryOffset);
  SetLabel(PlateRightBoundaryOffsetText, "PlateRightBoundaryOffset=> ", PlateRightBoundaryOffset);
  SetLabel(PlatePostionFromBottomText, "PlatePostionFromBottom=> ", PlatePostionFromBottom);
}

// ---- Pancake ----------------------------------------------------------------------------------------------

void BrunchBuilderCakeController::Awake() {
  _screenBottomBoundary = BrunchView::Of(GetEngine()).bottom;
  if (!CakeParent) CakeParent = &GetObject();
}

void BrunchBuilderCakeController::SetTexture(CakeTexture texture) {
  // The choice is remembered even when there is nothing to paint it with.
  texture_ = texture;
  if (Paint && CakeParent) Paint(*CakeParent, texture);
}

void BrunchBuilderCakeController::Init(CakeTexture cakeExpressionTexture, PanCake panCake,
                                       float speedFactor) {
  _panCake = panCake;
  // Added to the speed already there, so Init is meant to run once for each cake.
  _speed += speedFactor;
  if (!CakeRigidbody) CakeRigidbody = GetObject().Get<Rigidbody2D>();
  // Only a normal cake wears the face it was given. Burned and bonus cakes have a fixed look, so
  // the player can tell them apart while they are still in the pan.
  SetTexture(panCake == PanCake::BurnedCake               ? CakeTexture::Burned
             : panCake == PanCake::BonusChocolateChipCake ? CakeTexture::ChocoChips
                                                          : cakeExpressionTexture);
  Invoke("ThrowCake", kThrowSeconds, [this] { ThrowCake(); });
}

void BrunchBuilderCakeController::ThrowCake() {
  if (!CakeParent) return;
  // Until now the cake was a child of the pan and rode along with it. Letting go of the parent
  // makes it fall straight down from where the pan was at that moment.
  CakeParent->SetParent(nullptr, true);
  CakeParent->GetTransform().SetEuler({0, 0, 0});
  _isMoving = true;
  // Stays true for the rest of the cake's life, unlike _isMoving, which ends on landing.
  // FirstContact relies on it to ignore touches made in the pan.
  thrown_ = true;
  if (_panCake == PanCake::NormalCake) SetTexture(CakeTexture::Sad);
  if (PlaySound) PlaySound("Throw");
}

void BrunchBuilderCakeController::FixedUpdate() {
  if (!CakeParent) return;
  Transform& t = CakeParent->GetTransform();
  // Tested before _isMoving, so that a cake which landed and then slid off the plate is noticed as
  // well. The flag lets each cake report its end once.
  if (!reported_ && t.Position().y <= _screenBottomBoundary) {
    _isMoving = false;
    reported_ = true;
    // Letting a burned cake fall is the right thing to do, so it is only cleared away. Any other
    // kind goes to the callback that counts losses.
    if (_panCake == PanCake::BurnedCake) {
      if (RemoveObstacleCallBackAfterBoundary) RemoveObstacleCallBackAfterBoundary(*CakeParent);
    } else if (GameOverCallback) {
      GameOverCallback(*CakeParent, _panCake);
    }
    return;
  }
  if (!_isMoving) return;
  const Vec3 p = t.Position();
  // The target lies a unit below the edge so that the cake really crosses it; the check above
  // catches it on the next step.
  const float target = _screenBottomBoundary - 1;
  const float y = std::max(target, p.y - _speed * Engine::kFixedSeconds);
  t.SetPosition({p.x, y, p.z});
}

void BrunchBuilderCakeController::OnCollisionEnter(const Collision& collision) {
  // Solid and trigger contacts lead to the same place, and whichever comes first is the one that
  // counts.
  FirstContact(collision.GetObject());
}

void BrunchBuilderCakeController::OnTriggerEnter(Collider& other) { FirstContact(other.GetObject()); }

void BrunchBuilderCakeController::FirstContact(Object& other) {
  // A pancake on the pan touches nothing that counts: only a thrown one can land.
  if (_isCollided || !thrown_ || reported_) return;
  _isCollided = true;
  if (other.HasTag(brunch_tags::kCollectable)) return;
  _isMoving = false;
  // Catching a burned cake ends the round. It is marked as reported before the callback, which
  // destroys it, so the boundary check cannot report it a second time.
  if (_panCake == PanCake::BurnedCake) {
    if (PlaySound) PlaySound("BrunchBuilderBurnedPancake");
    reported_ = true;
    if (GameOverCallback) GameOverCallback(*CakeParent, PanCake::BurnedCake);
    return;
  }
  if (PlaySound)
    PlaySound(_panCake == PanCake::BonusChocolateChipCake ? "BrunchBuilderCollect01"
                                                          : "BrunchBuilderCollect02");
  // The scripted fall is over, and gravity takes its place so that the cake rests on the pile and
  // can also slip off it.
  if (CakeRigidbody) CakeRigidbody->SetGravityScale(1);
  // Comes last, when the cake's own state is settled: the receiver gives it a new parent and may
  // send the whole stack away.
  if (SetCakeParentCallback) SetCakeParentCallback(*CakeParent, _panCake);
}

void BrunchBuilderCakeController::SetSyrupTexture(CakeTexture animationTexture,
                                                  BrunchBuilderCollectables collectableType) {
  ParticleEmitter* effect = collectableType == BrunchBuilderCollectables::ChocChips ? ChocoChipsParticleEffect
                                                                                    : JamBottleSyrupEffect;
  // The emitter is switched on before it is asked for particles. Without an emitter the cake still
  // changes its look below.
  if (effect) {
    effect->GetObject().SetActive(true);
    effect->Emit(24);
  }
  SetTexture(animationTexture);
}

// ---- Topping ----------------------------------------------------------------------------------------------

void BrunchBuilderCollectableController::Awake() {
  _screenBottomBoundary = BrunchView::Of(GetEngine()).bottom;
  if (!Collectable) Collectable = &GetObject();
}

void BrunchBuilderCollectableController::Init(float speedFactor, BrunchBuilderCollectables collectableType) {
  _speed += speedFactor;
  _collectableType = collectableType;
  _isMoving = true;
}

void BrunchBuilderCollectableController::FixedUpdate() {
  if (!Collectable) return;
  Transform& t = Collectable->GetTransform();
  // A missed topping costs nothing. It goes without telling anyone.
  if (t.Position().y <= _screenBottomBoundary) {
    _isMoving = false;
    Collectable->Destroy();
    return;
  }
  if (!_isMoving) return;
  const Vec3 p = t.Position();
  t.SetPosition({p.x, std::max(_screenBottomBoundary - 1, p.y - _speed * Engine::kFixedSeconds), p.z});
}

void BrunchBuilderCollectableController::OnTriggerEnter(Collider& other) {
  if (_isCollided) return;
  Object& hit = other.GetObject();
  // A thing without a collider of its own is scenery: the pan and the kitchen are not in the way.
  if (hit.HasTag(brunch_tags::kCollectable)) return;
  // The first thing hit that is not another topping decides the outcome, and later contacts are
  // ignored.
  _isCollided = true;
  _isMoving = false;
  if (hit.HasTag(brunch_tags::kCake)) {
    Object* cake = &hit;
    // The collider that was hit may belong to a child of the cake. The search goes up to the
    // object holding the cake's controller, which is the one the receiver works with.
    if (!cake->Get<BrunchBuilderCakeController>())
      if (auto* owner = cake->GetInParent<BrunchBuilderCakeController>()) cake = &owner->GetObject();
    if (PlaySound)
      PlaySound(_collectableType == BrunchBuilderCollectables::ChocChips ? "BrunchBuilderChocoChipsS"
                                                                         : "BrunchBuilderJam02");
    if (CollectableCallback) CollectableCallback(*cake, AnimationTexture, _collectableType);
  }
  // The topping is used up whatever it hit, but only a cake sets off the sound and the points.
  Collectable->Destroy();
}

// ---- Spawner ----------------------------------------------------------------------------------------------

void BrunchBuilderSpawnController::Awake() {
  const BrunchView view = BrunchView::Of(GetEngine());
  _screenLeftBoundary = view.left;
  _screenRightBoundary = view.right;
  _screenTopBoundary = view.top;
}

// Starts a fresh round, at the beginning of a run and after each twist prompt. The number of
// finished stacks, the stack size, the speed and the scale are left alone, so the difficulty
// carries over. Clearing the lists only drops handles; the objects themselves are destroyed by
// Disable.
void BrunchBuilderSpawnController::Init() {
  thrown_.clear();
  toppings_.clear();
  _cakeAddedToStack.clear();
  _spawnCount = 0;
  _spawnNormalCakeCount = 0;
  _fallenCakeCount = 0;
  _isGameOver = false;
  _isSpawningEnabled = true;
  // Any earlier loop is stopped first, so that two of them never throw side by side.
  StopTask("throwing");
  StartTask(Throwing(), "throwing");
}

// Throws at once and then waits a random time before each further throw. The flag is looked at
// again after every wait.
Task BrunchBuilderSpawnController::Throwing() {
  while (_isSpawningEnabled) {
    Spawn();
    nextDelay_ = GetEngine().GetRandom().Range(kMinSpawnSeconds, kMaxSpawnSeconds);
    co_await Seconds(nextDelay_);
  }
}

// Clears the table. Cakes on the plate are also in thrown_, so they go with the rest, and stacks
// still sliding away are destroyed here too. That is why the delayed clean-up is cancelled at the
// end.
void BrunchBuilderSpawnController::Disable() {
  StopTask("throwing");
  _isSpawningEnabled = false;
  for (auto* list : {&thrown_, &toppings_, &leaving_})
    for (Handle<Object>& h : *list)
      if (Object* o = h.Get()) o->Destroy();
  thrown_.clear();
  toppings_.clear();
  leaving_.clear();
  CancelInvoke("DestroyStackedCakes");
}

// Works through a cycle of eight slots: slot 3 is a topping, slot 5 a burned cake and the other
// six are ordinary throws. Those give a bonus cake after every six normal ones. From a fresh start
// slots 0, 1, 2, 4, 6 and 7 are normal, and slot 0 of the next cycle is the bonus.
void BrunchBuilderSpawnController::Spawn() {
  if (_spawnCount == 5) {
    SpawnCake(PanCake::BurnedCake);
  } else if (_spawnCount == 3) {
    SpawnCollectable(_collectabletypeCount == 0 ? BrunchBuilderCollectables::JamBottle
                                                : BrunchBuilderCollectables::ChocChips);
  } else if (_spawnNormalCakeCount < 6) {
    SpawnCake(PanCake::NormalCake);
    _spawnNormalCakeCount += 1;
  } else {
    _spawnNormalCakeCount = 0;
    SpawnCake(PanCake::BonusChocolateChipCake);
  }
  _spawnCount = (_spawnCount + 1) % 8;
}

void BrunchBuilderSpawnController::SpawnCake(PanCake kind) {
  // Every throw is logged, even if no template is set. Toppings are logged with 10 added, which
  // keeps the two kinds apart in one list.
  throws_.push_back(static_cast<int>(kind));
  if (!CakeTemplate) return;
  Object& cake = CakeTemplate(GetScene());
  // Placed at the pan before it becomes the pan's child, and given the current scale, so a cake
  // made late in the run starts out small.
  cake.GetTransform().SetPosition(PanController ? PanController->GetPanPosition() : Vec3{0});
  cake.GetTransform().SetLocalScale(Vec3{1 - ScaleFactor});
  thrown_.push_back(cake.GetHandle());
  if (Pan) cake.SetParent(Pan, true);
  auto* controller = cake.GetInChildren<BrunchBuilderCakeController>(true);
  if (!controller) return;
  // The callbacks keep a handle and not a plain pointer, so a cake that outlives the spawner calls
  // nothing.
  auto self = GetHandle<BrunchBuilderSpawnController>();
  controller->SetCakeParentCallback = [self](Object& c, PanCake k) {
    if (auto* me = self.Get()) me->CallBackSetParent(c, k);
  };
  controller->GameOverCallback = [self](Object& c, PanCake k) {
    if (auto* me = self.Get()) me->CallBackForGameOver(c, k);
  };
  controller->RemoveObstacleCallBackAfterBoundary = [self](Object& c) {
    if (auto* me = self.Get()) me->RemoveObstacleCallBackAfterBoundary(c);
  };
  controller->PlaySound = PlaySound;
  CakeTexture face = CakeTexture::Smile;
  if (!CakeExpressions.empty())
    face = CakeExpressions[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(CakeExpressions.size())))];
  // Called once the callbacks are in place, because it starts the countdown to the throw.
  controller->Init(face, kind, _speedFactor);
}

void BrunchBuilderSpawnController::SpawnCollectable(BrunchBuilderCollectables kind) {
  throws_.push_back(10 + static_cast<int>(kind));
  if (CollectableList.empty()) return;
  // Kept 1.5 units from both edges so that the plate can reach it.
  const float x = GetEngine().GetRandom().Range(_screenLeftBoundary + 1.5f, _screenRightBoundary - 1.5f);
  // The same counter picks the template here and the kind in Spawn. The list must therefore begin
  // with the jam bottle, or the look and the effect would not match.
  Object& topping = CollectableList[static_cast<size_t>(_collectabletypeCount)](GetScene());
  topping.GetTransform().SetPosition({x, _screenTopBoundary, 0});
  toppings_.push_back(topping.GetHandle());
  if (auto* controller = topping.GetInChildren<BrunchBuilderCollectableController>(true)) {
    auto self = GetHandle<BrunchBuilderSpawnController>();
    controller->CollectableCallback = [self](Object& cake, CakeTexture texture, BrunchBuilderCollectables k) {
      if (auto* me = self.Get()) me->CallBackForCollectable(cake, texture, k);
    };
    controller->PlaySound = PlaySound;
    controller->_collectableType = kind;
    controller->_isMoving = true;
    controller->_speed += _speedFactor;
  }
  _collectabletypeCount = (_collectabletypeCount + 1) % static_cast<int>(CollectableList.size());
}

void BrunchBuilderSpawnController::UpdateCakeScale() {
  // Covers cakes in the pan, in the air and on the plate, since a cake stays in thrown_ until it
  // is destroyed or lost. The scale is absolute, so repeated calls change nothing.
  for (Handle<Object>& h : thrown_)
    if (Object* cake = h.Get()) cake->GetTransform().SetLocalScale(Vec3{1 - ScaleFactor});
}

void BrunchBuilderSpawnController::Forget(std::vector<Handle<Object>>& list, const Object& object) {
  // Takes out the given object and, in passing, every handle whose object is already gone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Handle<Object>& h) { return !h.Get() || h.Get() == &object; }),
             list.end());
}

void BrunchBuilderSpawnController::CallBackSetParent(Object& cake, PanCake cakeType) {
  // The game hears of the cake first, so the last cake of a stack is paid and put on the plate
  // before the stack is announced as finished.
  if (SetCakeParentCallback) SetCakeParentCallback(cake, cakeType);
  _cakeAddedToStack.push_back(cake.GetHandle());
  if (static_cast<int>(_cakeAddedToStack.size()) < _stackNumbersMaxCount) return;

  // A full stack restarts the throwing cycle, so at least three ordinary throws come before the
  // next topping.
  _spawnCount = 0;
  _stackCompletedCount += 1;
  // Each stack needs one cake more than the last, up to the limit.
  _stackNumbersMaxCount = std::min(_stackNumbersMaxCount + 1, _stackEachItemsLimit);
  if (StackCompletedCallback) StackCompletedCallback(_stackCompletedCount);
  // Grows by a fixed amount per finished stack up to a ceiling. It is handed over when a thing is
  // spawned, so what is already falling keeps its speed.
  _speedFactor = std::min(_speedIncrementValue * static_cast<float>(_stackCompletedCount), _maxSpeedFactor);
  // The finished stack leaves on its own list, so that the next stack, which may begin before it has
  // gone, is never taken with it.
  for (Handle<Object>& h : _cakeAddedToStack) {
    Object* stacked = h.Get();
    if (!stacked) continue;
    // Taken off the plate so that tilting no longer moves it, and made kinematic so that gravity
    // and collisions do not disturb the slide to the left.
    stacked->SetParent(nullptr, true);
    if (auto* body = stacked->Get<Rigidbody2D>()) body->SetKinematic(true);
    const Vec3 p = stacked->GetTransform().Position();
    Tweens::Move(*this, *stacked, {_screenLeftBoundary - 2, p.y, p.z}, kStackOffSeconds)
        .SetEase(Ease::InOutSine);
    leaving_.push_back(h);
  }
  _cakeAddedToStack.clear();
  Invoke("DestroyStackedCakes", kStackDestroySeconds, [this] { DestroyStackedCakes(); });
}

void BrunchBuilderSpawnController::DestroyStackedCakes() {
  for (Handle<Object>& h : leaving_)
    if (Object* o = h.Get()) {
      // Removed from thrown_ before it is destroyed, so that rescaling and Disable no longer meet
      // it.
      Forget(thrown_, *o);
      o->Destroy();
    }
  leaving_.clear();
}

void BrunchBuilderSpawnController::CallBackForGameOver(Object& fallenCake, PanCake cakeType) {
  if (_isGameOver) return;
  // The position is saved before the cake is destroyed, because the game draws a splat there when
  // it hears of the lost life.
  lastFallen_ = fallenCake.GetTransform().Position();
  // A cake that slid off the plate had already been counted, so it is taken out of the stack as
  // well and has to be replaced.
  Forget(_cakeAddedToStack, fallenCake);
  Forget(thrown_, fallenCake);
  fallenCake.Destroy();
  // A burned cake ends the round at once, while other cakes cost one life each. With a maximum of
  // 3, the falls report 2, 1 and 0 lives, and only the third goes on to end the round.
  if (cakeType != PanCake::BurnedCake) {
    _fallenCakeCount += 1;
    if (LifeDownCallback) LifeDownCallback(_maxFallenCakeCount - _fallenCakeCount);
    if (_fallenCakeCount < _maxFallenCakeCount) return;
  }
  // Stays set until the next Init, so further falls cannot end the same round twice.
  _isGameOver = true;
  _fallenCakeCount = 0;
  if (GameOverCallback) GameOverCallback();
}

void BrunchBuilderSpawnController::RemoveObstacleCallBackAfterBoundary(Object& obstacleCake) {
  Forget(_cakeAddedToStack, obstacleCake);
  Forget(thrown_, obstacleCake);
  obstacleCake.Destroy();
}

void BrunchBuilderSpawnController::CallBackForCollectable(Object& collidedCake, CakeTexture animationTexture,
                                                          BrunchBuilderCollectables collectableType) {
  if (CollectableCallback) CollectableCallback(collidedCake, animationTexture, collectableType);
}

namespace {
/// The `T` of each object of `list` that is still there.
template <class T>
std::vector<T*> LiveOf(const std::vector<Handle<Object>>& list) {
  // Leaves out dead handles, objects marked as destroyed and objects without a T of their own, so
  // the result can be shorter than the list.
  std::vector<T*> out;
  for (const Handle<Object>& h : list)
    if (Object* o = h.Get(); o && !o->IsDestroyed())
      if (auto* c = o->Get<T>()) out.push_back(c);
  return out;
}
}  // namespace

std::vector<BrunchBuilderCakeController*> BrunchBuilderSpawnController::Cakes() const {
  // Includes the cakes on the plate and those sliding away, not just the falling ones.
  return LiveOf<BrunchBuilderCakeController>(thrown_);
}

std::vector<BrunchBuilderCollectableController*> BrunchBuilderSpawnController::Toppings() const {
  return LiveOf<BrunchBuilderCollectableController>(toppings_);
}

std::vector<BrunchBuilderCakeController*> BrunchBuilderSpawnController::Stack() const {
  return LiveOf<BrunchBuilderCakeController>(_cakeAddedToStack);
}

// ---- HUD --------------------------------------------------------------------------------------------------

void BrunchBuilderHudController::Awake() {
  GameHUDController::Awake();
  Object& extras = GetScene().Create("BrunchExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("brunchbuilder/BrunchExtras");
  WidgetSet& w = panel.Widgets();
  Extras = &w;
  StackCountText = &w.Add<Text>("StackCountText");
  StackCountText->SetText("0");
  WorkOutText = &w.Add<Text>("WorkOutText");
  WorkOutText->SetText("Stacks");
  // The marks are collected in the order of their names, which UpdateHealthIndicator depends on
  // when it uses the remaining lives as an index.
  for (int i = 1; i <= 3; ++i) {
    Image& mark = w.Add<Image>("Fallen" + std::to_string(i));
    mark.SetVisible(false);
    CakeFallenIndicators.push_back(&mark);
  }
  const TuningPanel tuning = TuningPanel::Add(w, "Tuning", false);
  SettingsButton = tuning.open;
  SettingsPanel = tuning.panel;
  CloseSettings = tuning.close;
}

void BrunchBuilderHudController::UpdateStackCount(int count) {
  StackCountText->SetText(std::to_string(count));
}

void BrunchBuilderHudController::UpdateHealthIndicator(int remainHealth) {
  // The number of lives left picks the mark: 2 shows the third, 1 the second and 0 the first, so
  // they fill from the end. Other numbers are ignored.
  if (remainHealth >= 0 && remainHealth < static_cast<int>(CakeFallenIndicators.size()))
    CakeFallenIndicators[static_cast<size_t>(remainHealth)]->SetVisible(true);
}

void BrunchBuilderHudController::ResetHealthIndicators() {
  for (Image* mark : CakeFallenIndicators) mark->SetVisible(false);
}

int BrunchBuilderHudController::MarksShown() const {
  return static_cast<int>(std::count_if(CakeFallenIndicators.begin(), CakeFallenIndicators.end(),
                                        [](Image* m) { return m->Visible(); }));
}

// ---- Twist indicator --------------------------------------------------------------------------------------

void BrunchBuilderTwistIndicatorController::LeftIndicatorProgress(float value) {
  TwistIndicatorController::LeftIndicatorProgress(value);
  // Read after the base class has dealt with the value, so that the arrow follows the flag as it
  // stands now.
  if (LeftActiveArrow) LeftActiveArrow->SetVisible(_isLeftTwistCompleted);
}

void BrunchBuilderTwistIndicatorController::RightIndicatorProgress(float value) {
  TwistIndicatorController::RightIndicatorProgress(value);
  if (RightActiveArrow) RightActiveArrow->SetVisible(_isRightTwistCompleted);
}

void BrunchBuilderTwistIndicatorController::ShowIndicator(std::function<void(int)> completeHandler) {
  // Both arrows are hidden before the prompt opens, or those won in the previous prompt would
  // still be showing.
  if (LeftActiveArrow) LeftActiveArrow->SetVisible(false);
  if (RightActiveArrow) RightActiveArrow->SetVisible(false);
  TwistIndicatorController::ShowIndicator(std::move(completeHandler));
}

// ---- Backgrounds ------------------------------------------------------------------------------------------

void BrunchBuilderBGLoader::Start() {
  for (int key = 0; key < 3; ++key) Load(key);
}

void BrunchBuilderBGLoader::Load(int key) {
  assetName = BrickBreakerBGBGNames[key];
  // With an asset source the picture arrives later through the callback; otherwise it is created
  // on the spot. Both ways end in Arrived.
  if (AssetLoader* loader = AssetLoader::Find(); loader && loader->Source()) {
    loader->LoadAsset(
        kBundle, assetName, AssetKind::Template,
        [self = GetHandle<BrunchBuilderBGLoader>(), key](const AssetRef& ref) {
          // The key travels with the request because assetName is overwritten by the next call to
          // Load.
          if (auto* me = self.Get()) me->Arrived(key, me->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<BrunchBuilderBGLoader>().Weak()));
    return;
  }
  Arrived(key, GetEngine().Instantiate(kBundle, assetName));
}

void BrunchBuilderBGLoader::Arrived(int key, Object* background) {
  if (!background || !BrunchBuilderGameController) return;
  auto& game = *BrunchBuilderGameController;
  if (game.bgRoot) background->SetParent(game.bgRoot, false);
  background->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
  background->GetTransform().SetLocalScale({1.06f, 1.02f, 0});
  background->GetTransform().SetLocalPosition({0, 0, 5});
  // The kitchens arrive in any order; each keeps its own place in the list.
  if (static_cast<int>(game.bgList.size()) <= key) game.bgList.resize(static_cast<size_t>(key) + 1);
  game.bgList[static_cast<size_t>(key)] = background->GetHandle();
  // The game may have moved on to another kitchen while this one was loading, so it shows itself
  // only if its turn is now.
  background->SetActive(key == game.Background());
}

// ---- Run --------------------------------------------------------------------------------------------------

void BrunchBuilderGameController::PlaySound(const std::string& name) const {
  if (auto* sounds = GetEngine().FindComponent<GameSounds>()) sounds->Play(name);
}

float BrunchBuilderGameController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

void BrunchBuilderGameController::Init() {
  GameSounds::PlayMusic(GameSoundEfect::BrunchBuilderBGM, CorvaneMusic::BrunchBuilder, "BrunchBuilderBGM");
  auto self = GetHandle<BrunchBuilderGameController>();
  // Set before the spawner starts, because each cake and topping takes its own copy when it is
  // made. The callbacks below can follow later: the spawner looks them up when something happens.
  SpawnController->PlaySound = [self](const std::string& name) {
    if (auto* g = self.Get()) g->PlaySound(name);
  };
  SpawnController->Init();
  SpawnController->SetCakeParentCallback = [self](Object& cake, PanCake kind) {
    if (auto* g = self.Get()) g->SpawnController_SetCakeParentCallback(cake, kind);
  };
  SpawnController->GameOverCallback = [self] {
    if (auto* g = self.Get()) g->SpawnController_GameOverCallback();
  };
  SpawnController->CollectableCallback = [self](Object& cake, CakeTexture texture,
                                                BrunchBuilderCollectables k) {
    if (auto* g = self.Get()) g->SpawnController_CollectableCallback(cake, texture, k);
  };
  SpawnController->StackCompletedCallback = [self](int count) {
    if (auto* g = self.Get()) g->SpawnController_StackCompletedCallback(count);
  };
  SpawnController->LifeDownCallback = [self](int lives) {
    if (auto* g = self.Get()) g->SpawnController_LifeDownCallback(lives);
  };
  _isGameStart = true;
  PlateController->Init();
  PanController->Init();
  // Runs when the HUD's clock ends the run. The playing flags go down before anything is cleared,
  // so a late callback no longer scores or opens a prompt.
  HudController->Init([self] {
    if (auto* g = self.Get()) {
      g->_isGamePlaying = false;
      g->Run->playing = false;
      g->Disable();
      g->ShowGameOverScreen();
    }
  });
  HudController->InitStackText();
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* g = self.Get()) g->RestartMenuOpened();
  });
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  _isGamePlaying = true;
  Run->playing = true;
}

// The run still counts as playing while a twist prompt is open, so the time towards the next
// shrink goes on during it.
void BrunchBuilderGameController::Update() {
  if (!_isGamePlaying) return;
  if (_isTwisteActive) twist = UpdateAngleValue(GetAngle(), Run->BaseAngle());
  if (_isGameStart) UpdateTimerUI();
}

void BrunchBuilderGameController::UpdateTimerUI() {
  _secondsCount += GetEngine().DeltaTime();
  if (_secondsCount >= 60) {
    _secondsCount = 0;
    _minuteCount += 1;
    // Announced at the first and the second minute only, since the size does not change after
    // that.
    if (_minuteCount <= 2) {
      PlaySound("Shrink");
      RisingText(GetScene(), {0, 1, 0}, "SMALLER BITES!", Color::Hex(0x7CC6FE), 0.8f);
    }
  }
  if (_minuteCount < 1) return;
  // The size from the second minute on stays for the rest of the run. It is applied every frame,
  // which works because both scales are set outright.
  SpawnController->ScaleFactor = _minuteCount == 1 ? _oneMinuteScaleValue : _twoMinuteScaleValue;
  SpawnController->UpdateCakeScale();
  PlateController->UpdatePlateScale(SpawnController->ScaleFactor);
}

void BrunchBuilderGameController::AddScore(int points) {
  _score += points;
  HudController->UpdateScoreCount(_score);
}

void BrunchBuilderGameController::SpawnController_SetCakeParentCallback(Object& cake, PanCake cakeType) {
  // The cake is put on the plate even when the run has just ended; only the points and effects
  // need a running game.
  PlateController->AddCake(cake);
  if (!_isGamePlaying) return;
  const int points = cakeType == PanCake::BonusChocolateChipCake ? kBonusValue : kCakeCollectionValue;
  AddScore(points);
  const Vec3 at = cake.GetTransform().Position();
  SparkBurst::Spawn(GetScene(), at, {kCrumb, kCrumbLight, Color::Hex(0xFFFFFF)}, 10, 3);
  RisingText(GetScene(), at + Vec3{0, 0.5f, 0}, "+" + std::to_string(points),
             cakeType == PanCake::BonusChocolateChipCake ? Color::Hex(0xFFD23F) : Color::Hex(0xFFFFFF));
  // The face pops and not the cake, whose own scale is rewritten every frame once the first minute
  // has passed.
  if (Object* face = cake.FindChild("Face")) Pop::On(*face, 0.3f, 0.22f);
}

void BrunchBuilderGameController::SpawnController_CollectableCallback(
    Object& collidedCake, CakeTexture animationTexture, BrunchBuilderCollectables collectableType) {
  if (!_isGamePlaying) return;
  AddScore(kCollectableCollectionValue);
  ++dressed_;
  RisingText(GetScene(), collidedCake.GetTransform().Position() + Vec3{0, 0.7f, 0},
             "+" + std::to_string(kCollectableCollectionValue), Color::Hex(0xFF8FA3));
  // The spawner passes on the object that holds the cake's controller, so it is looked for there
  // and not among the children.
  if (auto* cake = collidedCake.Get<BrunchBuilderCakeController>())
    cake->SetSyrupTexture(animationTexture, collectableType);
}

void BrunchBuilderGameController::SpawnController_StackCompletedCallback(int count) {
  // The kitchens take turns as 0, 1, 2 and then 0 again, one step per finished stack.
  _bgCount = (_bgCount + 1) % 3;
  SetBg(_bgCount);
  HudController->UpdateStackCount(count);
  PlaySound("StackDone");
  const Vec3 at =
      PlateController->plateParent ? PlateController->plateParent->GetTransform().Position() : Vec3{0};
  SparkBurst::Spawn(GetScene(), at + Vec3{0, 2, -1},
                    {Color::Hex(0xFFD23F), Color::Hex(0xFF6B8B), Color::Hex(0x7BE0AD), Color::Hex(0xFFFFFF)},
                    36, 6);
  RisingText(GetScene(), at + Vec3{0, 3, 0}, "STACK " + std::to_string(count) + "!", Color::Hex(0xFFD23F),
             0.9f);
}

void BrunchBuilderGameController::SpawnController_LifeDownCallback(int lifeCount) {
  HudController->UpdateHealthIndicator(lifeCount);
  PlaySound("Drop");
  // A splat of batter where it went over the edge of the counter.
  const Vec3 at{SpawnController->LastFallen().x, 0.3f - BrunchView::kHalfHeight, -1};
  SparkBurst::Spawn(GetScene(), at, {kCrumb, Color::Hex(0xB96F2C), kCrumbLight}, 16, 4);
  RisingText(GetScene(), at + Vec3{0, 0.6f, 0}, "OOPS!", Color::Hex(0xFF5D5D), 0.6f);
}

void BrunchBuilderGameController::SetBg(int type) {
  // An index outside the list leaves the present picture up. A slot whose kitchen has not arrived
  // shows nothing until Arrived switches it on.
  if (type < 0 || type >= static_cast<int>(bgList.size())) return;
  for (Handle<Object>& bg : bgList)
    if (Object* o = bg.Get()) o->SetActive(false);
  if (Object* chosen = bgList[static_cast<size_t>(type)].Get()) chosen->SetActive(true);
}

void BrunchBuilderGameController::Disable() {
  SpawnController->Disable();
  PlateController->Disable();
  PanController->Disable();
}

void BrunchBuilderGameController::Enable() {
  SpawnController->Init();
  PanController->Init();
  PlateController->Init();
}

void BrunchBuilderGameController::SpawnController_GameOverCallback() {
  // Once the run is over, a lost round no longer opens a prompt.
  if (!_isGamePlaying) return;
  // The table is cleared first, so nothing is thrown or lost while the player answers the prompt.
  // The plate is only switched off, which is why its position can still be read for the burst
  // below.
  Disable();
  ++twists_;
  _isTwisteActive = true;
  if (camera)
    if (auto* shake = camera->Get<CameraShake>()) shake->Shake(0.25f, 0.4f);
  PlaySound("Twist");
  const Vec3 at =
      PlateController->plateParent ? PlateController->plateParent->GetTransform().Position() : Vec3{0};
  SparkBurst::Spawn(GetScene(), at + Vec3{0, 1, -1},
                    {Color::Hex(0x6B6B6B), Color::Hex(0xA8A29E), Color::Hex(0xFF7A1A)}, 28, 5);
  auto self = GetHandle<BrunchBuilderGameController>();
  Run->ShowTwist([self](int score) {
    if (auto* g = self.Get()) g->TwistDone(score);
  });
}

void BrunchBuilderGameController::TwistDone(int score) {
  // A prompt that closes after the run has ended (the clock ran out meanwhile) starts nothing again.
  if (!_isGamePlaying) return;
  _isTwisteActive = false;
  AddScore(score);
  if (score > 0)
    RisingText(GetScene(), {0, 0.5f, 0}, "+" + std::to_string(score), Color::Hex(0xB6F03C), 0.9f);
  // The marks are wiped together with the spawner's count of fallen cakes, which Enable resets
  // through Init, so the display and the rule start again from the same point.
  HudController->ResetHealthIndicators();
  Enable();
}

void BrunchBuilderGameController::RestartMenuOpened() {
  // Lowered before the table is cleared, so that a prompt closing behind the menu finds the run
  // stopped and does not start the throwing again.
  _isGamePlaying = false;
  Disable();
  HudController->StopTime();
}

void BrunchBuilderGameController::ShowGameOverScreen() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HudController->GetGameOverInfo());
}

void BrunchBuilderGameSceneController::OnSceneReady() {
  // The sounds are added before the run starts, because PlaySound finds this component by
  // searching for it and stays silent without one. The list holds the ten names that the
  // controllers here pass to it.
  GetObject().Add<GameSounds>().Load(
      "brunchbuilder/brunchbuildersounds",
      {"BrunchBuilderBurnedPancake", "BrunchBuilderChocoChipsS", "BrunchBuilderCollect01",
       "BrunchBuilderCollect02", "BrunchBuilderJam02", "Throw", "Drop", "StackDone", "Twist", "Shrink"});
  GetEngine().Input().gyroEnabled = true;
  if (BrunchBuilderGameController) BrunchBuilderGameController->Init();
}

}  // namespace corvane
