/*
 * Runs a lane runner in which plates of the runner's current colour pile up on a trolley, wrong
 * ones cost a plate, and an end zone turns the pile into a bonus. The player controller reads tilt
 * and trigger tags, owns the pile and reports to the game controller through callbacks; the game
 * controller keeps the score and decides when an end zone comes. In the end zone, arcs may cut the
 * pile, a clip event opens the twist phase, and the twist result sets how hard the plates are
 * pushed. Markers the plates touch raise the multiplier while the camera follows them, and its
 * return starts the steps that pay the bonus and resume running. Level number and end-zone
 * readiness are static members of the game controller, read by track objects as they set
 * themselves up.
 */
#include "games/runners/sprintstack/sprint_stack.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

void Play(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

namespace sounds {
// OnSceneReady passes each of these names to GameSounds::Load, so a name added here has to be
// added to that list too.
const std::string kCoin = "FunRunnerPointCollection";
const std::string kCollected = "ColorstackStackCollected";
const std::string kWrong = "ColorstackWrongStack";
const std::string kKick = "ColorStackKickSound";
const std::string kLevelComplete = "ColorStackLevelComplete";
const std::string kWrongFinish = "ColorStackWrongFinishLine";
}  // namespace sounds

// The enum may hold values outside the four plate colours. Those values leave a plate as it was
// and turn a gate white.
bool IsStackColor(StackColor c) {
  const int v = static_cast<int>(c);
  return v >= 0 && v <= 3;
}

/// Where the end zone's stacks fly: the track's forward, along which the kit lays the end zone.
constexpr Vec3 kWorldForward{0, 0, 1};
constexpr Vec3 kWorldBack{0, 0, -1};

}  // namespace

// Yellow is the default branch, so a value outside the four colours is also drawn yellow unless
// the caller checks it with IsStackColor first.
Color StackDrawColor(StackColor color) {
  switch (color) {
    case StackColor::RedStack:
      return Color{1, 0, 0, 1};
    case StackColor::GreenStack:
      return Color{0, 1, 0, 1};
    case StackColor::BlueStack:
      return Color{0, 0, 1, 1};
    default:
      return Color{1, 0.922f, 0.016f, 1};
  }
}

// LaneCenter appears both here and in NoRoadRight: with only the middle lane present, the runner
// can lose plates on either side.
bool NoRoadLeft(StackTrack track) {
  return track == StackTrack::LaneRight2 || track == StackTrack::LaneCenter || track == StackTrack::LaneRight;
}

bool NoRoadRight(StackTrack track) {
  return track == StackTrack::LaneLeft2 || track == StackTrack::LaneLeft || track == StackTrack::LaneCenter;
}

// ---- Track objects ----------------------------------------------------------------------------------------

void ColorStackObject::Init(StackColor color) {
  if (!IsStackColor(color)) return;
  _color = color;
  if (MeshRenderer* m = _renderer.Get()) m->color = StackDrawColor(color);
}

// Unlike Init, this takes the look from the given material and then pulses the emission. The timer
// flips every 0.5 seconds between the base and twice the base, so a full cycle lasts one second.
void ColorStackObject::InitWithGlow(StackColor color, const StackMaterial& material) {
  _color = color;
  MeshRenderer* m = _renderer.Get();
  if (!m) return;
  m->color = material.color;
  m->emissionColor = material.emissionColor;
  glowBase_ = material.emissionColor;
  glowing_ = true;
  // A second call must drop the earlier timer first, or two timers would flip glowHigh_ and
  // disturb the rhythm.
  CancelInvoke("glow");
  InvokeRepeating("glow", 0.5, 0.5, [this] {
    glowHigh_ = !glowHigh_;
    if (MeshRenderer* r = _renderer.Get())
      r->emissionColor =
          glowHigh_ ? Color{glowBase_.r * 2, glowBase_.g * 2, glowBase_.b * 2, glowBase_.a} : glowBase_;
  });
}

void ColorStackCoinObject::CoinCollected() {
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
  GetObject().SetActive(false);
}

void ColorShiftObjectController::Init(StackColor color) {
  _color = color;
  const Color drawn = IsStackColor(color) ? StackDrawColor(color) : Color{1, 1, 1, 1};
  if (ParticleEmitter* p = Particle.Get()) p->startColor = drawn;
  // Only the colour channels change; each mesh keeps its own alpha, so a see-through gate stays
  // see-through.
  for (auto& r : _renderers)
    if (MeshRenderer* m = r.Get()) m->color = Color{drawn.r, drawn.g, drawn.b, m->color.a};
}

void ColorStackTrackSegnmentController::Init() {
  // The sign takes the level number in force when the segment is set up and isn't refreshed here
  // if the number rises later.
  if (WorldText* text = Text.Get())
    text->text = "Level " + std::to_string(ColorStackGameController::LevelNumber);
  // The order of draws decides the layout: gate colour, then a row, then the next row's colour,
  // and so on. An extra draw in between would shift every later result.
  Random& random = TrackSegment::RandomFor(*this);
  // The gate and the first row picked share this colour, so a runner who has just passed the gate
  // has a row to collect. The row itself is picked at random, so the matching one isn't tied to a
  // fixed place.
  int c = random.Range(0, 4);
  if (ColorShiftObjectController* gate = ColorShiftObject.Get()) gate->Init(static_cast<StackColor>(c));
  std::vector<std::size_t> left;
  for (std::size_t i = 0; i < StackRow.size(); ++i) left.push_back(i);
  std::vector<int> used;
  bool first = true;
  while (!left.empty()) {
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(left.size())));
    Object* row = StackRow[left[pick]].Get();
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    if (row)
      for (ColorStackObject* stack : row->GetAllInChildren<ColorStackObject>(true)) {
        if (IsBonusTrack && first)
          stack->InitWithGlow(static_cast<StackColor>(c), BonusMaterial[static_cast<std::size_t>(c)]);
        else
          stack->Init(static_cast<StackColor>(c));
      }
    // This stands outside the null test, so an empty row handle still uses up a colour.
    used.push_back(c);
    first = false;
    if (left.empty()) break;
    // In a bonus segment the draw repeats until it finds an unused colour. Once all four are taken
    // no draw could succeed, so the size test is what keeps the loop from running forever.
    c = random.Range(0, 4);
    // A bonus segment gives each row its own colour (so it holds four rows at most).
    if (IsBonusTrack && used.size() < 4)
      while (std::find(used.begin(), used.end(), c) != used.end()) c = random.Range(0, 4);
  }
}

// The exact value is kept for the bonus; only the text is rounded. Working in whole tenths splits
// the number without float noise: 2.6 becomes 26 and shows "x 2.6", while 3.0 becomes 30 and shows
// "x 3".
void ColorStackDistanceMarkerObject::Setvalue(float value) {
  _multiplier = value;
  if (WorldText* text = _text.Get()) {
    // One decimal, halves to the even neighbour; a whole value shows no decimal.
    const float tenths = math::RoundToEven(value * 10);
    const int whole = static_cast<int>(tenths);
    text->text =
        whole % 10 == 0 ? fmt::format("x {}", whole / 10) : fmt::format("x {}.{}", whole / 10, whole % 10);
  }
}

// Before InitalLevelFlag is set, the group hides itself and shows the ordinary stack elements in
// its place. Afterwards it does the reverse, until HideMarker swaps them back at the end of the
// level.
void ColorStackDistanceMarker::Start() {
  if (!ColorStackGameController::InitalLevelFlag) {
    if (Object* elements = StackElements.Get()) elements->SetActive(true);
    GetObject().SetActive(false);
    return;
  }
  if (Object* elements = StackElements.Get()) elements->SetActive(false);
  // Each group starts 1.6 above the one before: index 1 gives 1.0, index 2 gives 2.6 and index 3
  // gives 4.2.
  _firstval = static_cast<float>(index - 1) * 0.6f + static_cast<float>(index);
  float value = _firstval;
  int k = 0;
  for (auto& handle : _textObjectArray) {
    if (ColorStackDistanceMarkerObject* marker = handle.Get()) {
      marker->GetTransform().SetLocalPosition({0, 0, 2.0f * static_cast<float>(k)});
      marker->Setvalue(value);
    }
    // Value and position advance for a missing marker as well, so the remaining ones keep the
    // multiplier and place that belong to their slot.
    value += _gap;
    ++k;
  }
}

void ColorStackDistanceMarker::HideMarker() {
  if (Object* elements = StackElements.Get()) elements->SetActive(true);
  GetObject().SetActive(false);
}

// The index is the plate's height in the pile, counted from 0 at the bottom, and ArcHit uses it as
// the point to cut from. The colour is fixed here too, so arcs are judged against the colour held
// when the end zone began.
void ColorStackPlayerCollectedStackObject::Init(int index, StackColor color,
                                                std::function<void(int, bool)> callback,
                                                std::function<void(int, float, Object&)> distancecallback) {
  _index = index;
  _color = color;
  _callback = std::move(callback);
  _distancecallback = std::move(distancecallback);
}

void ColorStackPlayerCollectedStackObject::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(stack_tags::kArc)) {
    if (const auto* arc = o.Get<ColorStackObject>(); arc && _callback)
      _callback(_index, arc->GetStackColor() == _color);
    return;
  }
  Marker(o);
}

// Plates are triggers while carried and solid once kicked, so a marker can be met through either
// event. Both lead to Marker, and MarkerHit ignores a repeat of the same value.
void ColorStackPlayerCollectedStackObject::OnCollisionEnter(const Collision& collision) {
  Marker(collision.GetObject());
}

void ColorStackPlayerCollectedStackObject::Marker(Object& other) {
  if (!other.HasTag(stack_tags::kMarker)) return;
  if (auto* marker = other.Get<ColorStackDistanceMarkerObject>(); marker && _distancecallback)
    _distancecallback(_index, marker->GetVal(), other);
}

// ---- Runner -----------------------------------------------------------------------------------------------

void ColorStackPlayerController::Awake() {
  _playerAnimator = GetObject().GetInChildren<Animator>(true);
  if (Object* effect = StackCollectEffect.Get()) effect->SetActive(false);
  // The runner's clips raise the moment of the kick and each stride of the run.
  if (_playerAnimator)
    _playerAnimator->EventRaised.Subscribe(GetHandle<ColorStackPlayerController>().Weak().lock(),
                                           [this](const std::string& name) {
                                             if (name == "Kick")
                                               KickStacks();
                                             else if (name == "Run")
                                               StartRun();
                                           });
}

void ColorStackPlayerController::Init(std::function<void()> coinCollected,
                                      std::function<void(bool)> stackCollected,
                                      std::function<void()> obstaclesHit,
                                      std::function<void()> levelcompleteAction,
                                      std::function<void(bool)> doubleTap,
                                      std::function<void(int)> bonusMultipleCallback,
                                      StackColor initialColor) {
  // The way the device is held at the start counts as neutral; Update measures forward tilt from
  // this angle.
  _baseAngleY = GetEngine().Input().attitudeEuler.x;
  _coinCollected = std::move(coinCollected);
  _stackCollected = std::move(stackCollected);
  _obstaclesHit = std::move(obstaclesHit);
  _levelcompleteAction = std::move(levelcompleteAction);
  _doubleTapvalue = std::move(doubleTap);
  _bonusMultipleCallback = std::move(bonusMultipleCallback);
  _speed = _speedconst;
  if (!_playerAnimator) _playerAnimator = GetObject().GetInChildren<Animator>(true);
  if (!_laneRunner) _laneRunner = GetObject().Get<TrackFollower>();
  // _initialSpeed is the speed the runner settles at, and _currentSpeed eases toward it in Update.
  _initialSpeed = _orginSpeed;
  if (_laneRunner) {
    _laneRunner->followSpeed = _orginSpeed;
    _laneRunner->follow = true;
  }
  // The plates are objects of their own, so they are destroyed before the list forgets them;
  // otherwise a second Init would leave the old pile standing.
  for (auto& stack : _stackList)
    if (Object* o = stack.Get()) o->Destroy();
  _stackList.clear();
  _isPlaying = true;
  _runStopped = false;
  _currentSelectedColor = initialColor;
  ApplyColor(initialColor);
  if (_playerAnimator) {
    _playerAnimator->speed = 1;
    _playerAnimator->SetTrigger("Run");
  }
}

// Setting the animator speed to 0 freezes the clip at its current frame, which holds the kick pose
// during the twist. KickTheStacks sets it back to 1.
void ColorStackPlayerController::PausePlayer() {
  _isPlaying = false;
  if (_laneRunner) {
    _laneRunner->follow = false;
    _laneRunner->followSpeed = 0;
  }
  if (_playerAnimator) _playerAnimator->speed = 0;
}

void ColorStackPlayerController::ResumePlayer() {
  if (_laneRunner) {
    _laneRunner->follow = true;
    _laneRunner->followSpeed = _initialSpeed;
  }
  _isPlaying = true;
  if (_playerAnimator) {
    _playerAnimator->speed = 1;
    _playerAnimator->SetTrigger("Run");
  }
}

void ColorStackPlayerController::Update() {
  if (!_isPlaying || !_laneRunner) return;
  const Engine& engine = GetEngine();
  const InputState& input = engine.Input();
  const float dt = engine.DeltaTime();
  Vec3 v{input.acceleration.x, input.acceleration.y, 0};
  // Shaking the device can give a reading longer than 1, which would push the sideways target
  // beyond the intended range.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  // The runner covers only a fraction of the distance to the target per frame, which smooths the
  // tilt, and the clamp then holds it inside the two side limits.
  _xMove = math::Clamp(math::Lerp(_xMove, v.x * _speed / gyroMax, dt * Velocity), -_xClampNegValue,
                       _xClampPosValue);
  _laneRunner->lateralOffset = _xMove;
  _tiltDown = math::Clamp(CorvaneHelper::UpdateAngleValue(input.attitudeEuler.x, _baseAngleY), 1, 10);
  const float bonus = CorvaneHelper::NormalizedValue(_tiltDown, 1, 10, 1, 5);
  // LevelComplete sets _currentSpeed to 0, and this line brings it back up gradually. The tilt
  // bonus is added to followSpeed only, so it doesn't build up from frame to frame.
  _currentSpeed = math::Lerp(_currentSpeed, _initialSpeed, dt);
  _laneRunner->followSpeed = bonus + _currentSpeed;
  // Off the road, a stack drops every so often; the two sides are tested one after the other.
  const double now = engine.Time();
  // Both sides share _lastTime, so a drop on one side also delays the next on the other. The wait
  // restarts even when the pile is empty and nothing falls.
  if (_isLeftNoRoad && _xMove < -0.7f && now - _lastTime > _stacksDecrementRate) {
    LoseTopStack();
    _lastTime = now;
  }
  if (_isRightNoRoad && _xMove > 0.7f && now - _lastTime > _stacksDecrementRate) {
    LoseTopStack();
    _lastTime = now;
  }
  if (Object* trail = TrailObject.Get()) trail->GetTransform().SetPosition(GetTransform().Position());
}

void ColorStackPlayerController::OnTriggerEnter(Collider& other) {
  if (!_isPlaying) return;
  Object& o = other.GetObject();
  if (o.HasTag(stack_tags::kStack)) {
    auto* stack = o.Get<ColorStackObject>();
    if (!stack || !o.ActiveSelf()) return;
    stack->StackCollected();
    Collect(stack->GetStackColor());
  } else if (o.HasTag(stack_tags::kCoin)) {
    if (!o.ActiveSelf()) return;
    Play(*this, sounds::kCoin);
    ++tally_.coins;
    if (_coinCollected) _coinCollected();
    if (auto* coin = o.Get<ColorStackCoinObject>()) coin->CoinCollected();
  } else if (o.HasTag(stack_tags::kGate)) {
    const auto* gate = o.Get<ColorShiftObjectController>();
    if (!gate) return;
    ++tally_.gates;
    // The whole pile is repainted with the runner. Since Collect adds only plates of the current
    // colour, the pile has a single colour at any time, and InitPlayerStacks relies on that.
    _currentSelectedColor = gate->GetColor();
    ApplyColor(_currentSelectedColor);
    for (auto& stack : _stackList)
      if (Object* s = stack.Get()) PaintStack(*s, _currentSelectedColor);
    if (auto* burst = o.Get<ParticleEmitter>()) burst->Play();
  } else if (o.HasTag(stack_tags::kSelector)) {
    if (const auto* selector = o.Get<ColorStackTrackSelector>()) {
      _isLeftNoRoad = NoRoadLeft(selector->AvalilableTrack);
      _isRightNoRoad = NoRoadRight(selector->AvalilableTrack);
    }
  } else if (o.HasTag(stack_tags::kBonusBoard)) {
    o.SetActive(false);
  } else if (o.HasTag(stack_tags::kObstacle)) {
    if (_obstaclesHit) _obstaclesHit();
  } else if (o.HasTag(stack_tags::kEnd1)) {
    // The trackers are set up once per level; LevelComplete clears the flag for the next end zone.
    if (_levelendflag) return;
    _levelendflag = true;
    InitPlayerStacks();
  } else if (o.HasTag(stack_tags::kEnd3)) {
    if (_stackList.empty()) return;
    // The speed has to be saved before the next line overwrites it. _speedSavedThisLevel tells
    // LevelEndreached that the saved value belongs to this level and may be restored.
    _saveCurrentSpeed = _initialSpeed;
    _speedSavedThisLevel = true;
    _initialSpeed = _currentSpeed = _orginSpeed;
  } else if (o.HasTag(stack_tags::kEnd2)) {
    EndCollider2();
  }
}

// A match adds a plate and a point. A mismatch takes the top plate and a point, but costs nothing
// when the pile is empty.
void ColorStackPlayerController::Collect(StackColor color) {
  if (color == _currentSelectedColor) {
    Play(*this, sounds::kCollected);
    Object* pos = StackPos.Get();
    Object* stack = GetEngine().Instantiate(stackBundle, stackTemp, &GetObject());
    if (stack && pos) {
      // The first plate goes to StackPos. Later ones sit kStackGap above the current top along the
      // runner's own up axis, so the pile stays straight on sloping track.
      Vec3 at = pos->GetTransform().Position();
      if (!_stackList.empty())
        if (Object* top = _stackList.back().Get())
          at = top->GetTransform().Position() + GetTransform().Up() * kStackGap;
      stack->GetTransform().SetPosition(at);
      stack->GetTransform().SetRotation(GetTransform().Rotation());
      PaintStack(*stack, color);
      _stackList.push_back(stack->GetHandle());
      ++tally_.collected;
      if (_stackCollected) _stackCollected(true);
      // An effect task still waiting from the previous plate would switch the effect off too early
      // for this one, so it is stopped first.
      StopTask("collect effect");
      StartTask(ShowCollectEffect(), "collect effect");
    }
  } else {
    Play(*this, sounds::kWrong);
    ++tally_.wrong;
    if (!_stackList.empty()) {
      if (_stackCollected) _stackCollected(false);
      // A plate lost to a wrong colour falls away from the side the runner is on: with _xMove
      // above 0 it goes left. LoseTopStack does the opposite and lets it fall toward the missing
      // road.
      DropTopPlate(_xMove > 0 ? -1.0f : 1.0f);
    }
  }
  AfterCollect();
}

void ColorStackPlayerController::LoseTopStack() {
  if (_stackList.empty()) return;
  ++tally_.offRoad;
  if (_stackCollected) _stackCollected(false);
  DropTopPlate(_isRightNoRoad && _xMove > 0 ? 1.0f : -1.0f);
  AfterCollect();
}

// The pile must not be empty, because back() and pop_back() on an empty vector are undefined; both
// callers test for that. A side of 1 throws the plate to the runner's right, -1 to the left.
void ColorStackPlayerController::DropTopPlate(float side) {
  Handle<Object> handle = _stackList.back();
  _stackList.pop_back();
  Object* plate = handle.Get();
  if (!plate) return;
  // Off the pile at once; what is seen is the plate tumbling away before it goes.
  plate->SetParent(nullptr, true);
  // The box becomes solid so the loose plate can knock against the road instead of passing through
  // it as a trigger would.
  if (auto* box = plate->Get<BoxCollider>()) {
    box->SetTrigger(false);
    box->SetEnabled(true);
  }
  auto* body = plate->Get<Rigidbody>();
  if (!body) body = &plate->Add<Rigidbody>();
  body->SetMass(stackMass);
  body->SetKinematic(false);
  body->SetVelocity(GetTransform().Forward() * (_laneRunner ? _laneRunner->followSpeed * 0.6f : 0) +
                    GetTransform().Right() * (2.5f * side) + math::kUp * 3.0f);
  body->SetAngularVelocity({4 * side, 2, 6 * side});
  // The handle is captured, not the pointer, since the plate may already be gone when the timer
  // fires.
  Invoke("drop plate", 1.2, [handle] {
    if (Object* o = handle.Get()) o->Destroy();
  });
}

void ColorStackPlayerController::AfterCollect() {
  if (CameraController) CameraController->UpdateStackCount(static_cast<int>(_stackList.size()));
}

Task ColorStackPlayerController::ShowCollectEffect() {
  Object* effect = StackCollectEffect.Get();
  if (!effect) co_return;
  if (!_stackList.empty())
    if (Object* top = _stackList.back().Get())
      effect->GetTransform().SetPosition(top->GetTransform().Position());
  // Switching off and on again restarts an effect that is still showing from the previous plate.
  effect->SetActive(false);
  effect->SetActive(true);
  co_await Seconds(0.25);
  // The object is looked up again because it may have been destroyed during the wait.
  if (Object* e = StackCollectEffect.Get()) e->SetActive(false);
}

void ColorStackPlayerController::ApplyColor(StackColor color) {
  const Color drawn = StackDrawColor(color);
  for (auto& r : trollyPaint)
    if (MeshRenderer* m = r.Get()) m->color = drawn;
  for (auto& r : trollyGlow)
    if (MeshRenderer* m = r.Get()) m->emissionColor = drawn;
  for (auto& p : trailParticles)
    if (ParticleEmitter* e = p.Get()) e->startColor = drawn;
  if (auto* ribbon = GetObject().Get<TrailRenderer>()) {
    ribbon->startColor = drawn.WithAlpha(0.7f);
    ribbon->endColor = drawn.WithAlpha(0);
  }
}

void ColorStackPlayerController::PaintStack(Object& stack, StackColor color) {
  if (auto* object = stack.Get<ColorStackObject>())
    object->Init(color);
  else if (auto* mesh = stack.Get<MeshRenderer>())
    mesh->color = StackDrawColor(color);
}

// ---- End zone ---------------------------------------------------------------------------------------------

void ColorStackPlayerController::InitPlayerStacks() {
  for (std::size_t i = 0; i < _stackList.size(); ++i) {
    Object* stack = _stackList[i].Get();
    if (!stack) continue;
    auto* body = stack->Get<Rigidbody>();
    if (!body) body = &stack->Add<Rigidbody>();
    // Until the kick, plates are kinematic triggers: they notice arcs and markers while riding
    // along, but physics doesn't move them off the pile.
    body->SetKinematic(true);
    body->SetMass(stackMass);
    if (auto* box = stack->Get<BoxCollider>()) {
      box->SetTrigger(true);
      box->SetEnabled(true);
    }
    auto* tracker = stack->Get<ColorStackPlayerCollectedStackObject>();
    if (!tracker) tracker = &stack->Add<ColorStackPlayerCollectedStackObject>();
    tracker->Init(
        static_cast<int>(i), _currentSelectedColor, [this](int index, bool match) { ArcHit(index, match); },
        [this](int index, float multiplier, Object& marker) { MarkerHit(index, multiplier, marker); });
  }
}

// An arc in the wrong colour removes the touched plate and all above it. With 8 plates and index
// 3, plates 3 to 7 fall and 0 to 2 stay. The score isn't touched, because _stackCollected isn't
// called; the loss shows in the smaller bonus.
void ColorStackPlayerController::ArcHit(int index, bool match) {
  // Several plates can touch arcs, but only the first contact counts, even a matching one, until
  // LevelComplete clears the flag.
  if (_endCollerColiderFlag) return;
  _endCollerColiderFlag = true;
  if (match) return;
  Play(*this, sounds::kWrongFinish);
  ++tally_.arcCuts;
  std::vector<Handle<Object>> cut;
  // Plates may have been lost since the indexes were handed out, so the index is held within the
  // present size; an index at the end cuts nothing.
  const auto from = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_stackList.size())));
  cut.assign(_stackList.begin() + static_cast<std::ptrdiff_t>(from), _stackList.end());
  _stackList.erase(_stackList.begin() + static_cast<std::ptrdiff_t>(from), _stackList.end());
  for (auto& handle : cut) {
    Object* stack = handle.Get();
    if (!stack) continue;
    stack->SetParent(nullptr, true);
    if (auto* box = stack->Get<BoxCollider>()) box->SetTrigger(false);
    if (auto* body = stack->Get<Rigidbody>()) {
      body->SetKinematic(false);
      body->AddForce(kWorldBack * 0.25f, ForceMode::Force);
    }
    if (auto* tracker = stack->Get<ColorStackPlayerCollectedStackObject>()) tracker->SetEnabled(false);
    Invoke("drop cut stack", 3, [handle] {
      if (Object* o = handle.Get()) o->Destroy();
    });
  }
  Log("templist count {}", cut.size());
  AfterCollect();
}

void ColorStackPlayerController::MarkerHit(int, float multiplier, Object& marker) {
  // Only a higher marker counts, so plates that stop early or bounce back can't lower the
  // multiplier or pull the camera back.
  if (multiplier <= _currentmultiplier) return;
  _currentmultiplier = multiplier;
  tally_.bestMultiplier = std::max(tally_.bestMultiplier, multiplier);
  if (CameraController) CameraController->UpdateFollowObject(marker);
}

// With plates left, this only slows the runner and starts the kick clip; the clip's event
// continues through KickStacks. With none, the level ends here without twist or kick.
void ColorStackPlayerController::EndCollider2() {
  if (_stackList.empty()) {
    // A level ended with no stack still counts as a level, so later signs show the next number.
    ++ColorStackGameController::LevelNumber;
    LevelEndreached();
    return;
  }
  if (_doubleTapvalue) _doubleTapvalue(true);
  if (_playerAnimator) _playerAnimator->SetTrigger("Kick");
  // Update sets followSpeed every frame while _isPlaying is true, so without this the slowdown on
  // the next line would be overwritten.
  _isPlaying = false;
  if (_laneRunner) _laneRunner->followSpeed /= 10;
}

// Raised by the kick clip, this doesn't move any plates yet. It asks the game for the twist, and
// KickTheStacks does the pushing once the twist is over.
void ColorStackPlayerController::KickStacks() {
  if (_levelcompleteAction) _levelcompleteAction();
}

void ColorStackPlayerController::KickTheStacks(float k) {
  Play(*this, sounds::kKick);
  ++tally_.kicks;
  tally_.lastKick = k;
  if (_playerAnimator) _playerAnimator->speed = 1;
  // The count is taken now because LevelEndreached clears the list before LevelComplete works out
  // the bonus.
  _finalStackCount = static_cast<int>(_stackList.size());
  Object* top = nullptr;
  for (std::size_t i = 0; i < _stackList.size(); ++i) {
    Object* stack = _stackList[i].Get();
    if (!stack) continue;
    stack->SetParent(nullptr, true);
    auto* box = stack->Get<BoxCollider>();
    if (!box) box = &stack->Add<BoxCollider>();
    box->SetTrigger(false);
    box->SetEnabled(true);
    auto* body = stack->Get<Rigidbody>();
    if (!body) {
      body = &stack->Add<Rigidbody>();
      body->SetMass(stackMass);
    }
    body->SetKinematic(false);
    // Higher plates get a stronger push, so the pile spreads out along the markers. With k = 2,
    // the bottom plate gets 200 and the fifth 260.
    body->AddForce(kWorldForward * (k * 100 + 15 * static_cast<float>(i)), ForceMode::Force);
    top = stack;
  }
  if (!top || !CameraController) {
    // Nothing flies: the level ends at once.
    LevelEndreached();
    return;
  }
  // The camera keeps this callback until its flight is over, so it holds a handle in case the
  // player is gone by then.
  CameraController->FollowObject(*top, [self = GetHandle<ColorStackPlayerController>()] {
    if (auto* player = self.Get()) player->LevelEndreached();
  });
}

void ColorStackPlayerController::LevelEndreached() {
  for (auto& stack : _stackList)
    if (Object* o = stack.Get()) o->Destroy();
  _stackList.clear();
  // The run clip raises its event on every stride. This flag lets StartRun act on just the first
  // one after a level ends.
  _runanimationflag = true;
  CancelInvoke("resume running");
  Invoke("resume running", 0.15, [this] { ResumeRunning(); });
  // Only a speed that collider 3 saved in this level comes back.
  if (_speedSavedThisLevel) _initialSpeed = _currentSpeed = _saveCurrentSpeed;
  if (CameraController) CameraController->ResetHeight();
}

// With an animator, the level is completed by the clip's "Run" event. Without one no event would
// come, so StartRun is called directly.
void ColorStackPlayerController::ResumeRunning() {
  if (!_playerAnimator) {
    StartRun();
    return;
  }
  _playerAnimator->SetTrigger("Run");
  _playerAnimator->speed = 1;
}

void ColorStackPlayerController::StartRun() {
  if (!_runanimationflag) return;
  _runanimationflag = false;
  LevelComplete();
}

void ColorStackPlayerController::LevelComplete() {
  Play(*this, sounds::kLevelComplete);
  if (_doubleTapvalue) _doubleTapvalue(false);
  _levelendflag = _endCollerColiderFlag = false;
  _speedSavedThisLevel = false;
  ++levelID;
  _currentSpeed = 0;
  // Each level adds 0.5 until the speed reaches 11: 10.5 becomes 11, and 11 stays. The sum builds
  // on the speed LevelEndreached has restored.
  if (_initialSpeed < 11) _initialSpeed += 0.5f;
  // If the run was stopped while the end zone was still playing out, the level is still settled
  // but the runner doesn't start moving again.
  if (!_runStopped) {
    _isPlaying = true;
    if (_laneRunner) _laneRunner->follow = true;
  }
  for (ColorStackDistanceMarker* group : GetScene().FindComponents<ColorStackDistanceMarker>())
    group->HideMarker();
  // Half a point per kicked plate, times the best marker. 7 plates at 2.6 make 9.1, so 9; 5 plates
  // at 1 make 2.5, which rounds to the even 2. An empty pile gives 0.
  const int bonus = math::RoundToEvenInt(static_cast<float>(_finalStackCount) * 0.5f * _currentmultiplier);
  tally_.lastBonus = bonus;
  if (bonus > 0) ++tally_.bonuses;
  if (_bonusMultipleCallback) _bonusMultipleCallback(bonus);
  // Both values are reset only after the bonus has been computed, since the next level starts from
  // multiplier 1.
  _currentmultiplier = 1;
  _finalStackCount = 0;
  // Raised last, after the bonus is paid and the state reset, because listeners may then ask for
  // the next end zone.
  LevelCompleted();
}

// ---- HUD --------------------------------------------------------------------------------------------------

void ColorStackHudController::ShowFlyingScore(Object& runner, float height, std::string text, Color color) {
  look::Rising(runner, "FlyingScore", math::kUp * height, std::move(text),
               {0.5f, color, Color::Hex(0x3A1A08, 0.85f), 1.8f, 1.4f});
}

// ---- Run --------------------------------------------------------------------------------------------------

void ColorStackGameController::Init() {
  _isGamePlaying = true;
  _isShowRestartMenu = false;
  InitalLevelFlag = false;
  LevelNumber = 1;
  _score = 0;
  endZoneAsked_ = false;
  // A time far in the past makes the gap test pass at once, so the first end zone waits only for
  // InitalLevelFlag.
  levelEndedAt_ = -1e9;
  GameSounds::PlayMusic(GameSoundEfect::ColorStackBGM, CorvaneMusic::SprintStack, "ColorStackBGM");
  _initialColor = StackColor::YellowStack;
  auto* player = runner;
  if (player) {
    player->Init([this] { CoinCollected(); }, [this](bool value) { StackCollected(value); }, [] {},
                 [this] { ActivateTwist(); }, [this](bool value) { _disableDoubleTap = value; },
                 [this](int bonus) {
                   if (!_isGamePlaying) return;
                   _score += bonus;
                   UpdateScore();
                   if (bonus > 0 && HUDController && runner)
                     HUDController->ShowFlyingScore(runner->GetObject(), 2.6f,
                                                    "BONUS +" + std::to_string(bonus), Color::Hex(0xFFE26A));
                 },
                 _initialColor);
    player->LevelCompleted.Subscribe(GetHandle<ColorStackGameController>().Weak().lock(), [this] {
      endZoneAsked_ = false;
      levelEndedAt_ = GetEngine().Time();
    });
  }
  if (HUDController) {
    HUDController->UpdateScore(0);
    HUDController->Init([self = GetHandle<ColorStackGameController>()] {
      ColorStackGameController* game = self.Get();
      if (!game) return;
      game->_isGamePlaying = false;
      InitalLevelFlag = false;
      // The run is over: nothing runs or scores while the game-over scene comes.
      if (game->runner) game->runner->StopRun();
      if (game->run) game->run->playing = false;
      if (MainGameController* router = MainGameController::Find(game->GetEngine()))
        router->ShowGameOverScene(game->HUDController->GetGameOverInfo());
    });
  }
  if (player) {
    float factor = 0.5f;
    if (PersistenceManager* prefs = PersistenceManager::Find()) {
      PreferencesStore& store = prefs->Store();
      if (store.HasKey(ColorStackPlayerController::kSpeedKey))
        factor = store.GetFloat(ColorStackPlayerController::kSpeedKey);
      else
        store.SetFloat(ColorStackPlayerController::kSpeedKey, factor);
    }
    // This has to follow player->Init, which sets _speed back to the full _speedconst. With the
    // default factor of 0.5, steering is half as strong.
    player->_speed = player->_speedconst * factor;
  }
  CancelInvoke("initial level");
  // For the first five seconds no end zone is requested, and marker groups that start in that time
  // hide themselves.
  Invoke("initial level", 5, [] { InitalLevelFlag = true; });
  if (run) {
    run->playing = true;
    run->OnReStartMenuInvoked.Subscribe(GetHandle<ColorStackGameController>().Weak().lock(),
                                        [this] { MenuOpened(); });
  }
}

void ColorStackGameController::Update() {
  // The value is worked out anew each frame, so changing run->playing elsewhere lasts only until
  // the next Update. To hold the run, set one of these four flags.
  if (run) run->playing = _isGamePlaying && !_isTwisteActive && !_disableDoubleTap && !_isShowRestartMenu;
  if (_isTwisteActive && twistIndicator) {
    twist = CorvaneHelper::UpdateAngleValue(GetEngine().Input().attitudeEuler.z, _baseAngle);
    if (twist < 0)
      twistIndicator->LeftIndicatorProgress(twist);
    else
      twistIndicator->RightIndicatorProgress(twist);
  }
  // An end zone once the first seconds have passed, and the next only after the level has ended.
  if (_isGamePlaying && InitalLevelFlag && !endZoneAsked_ && levelGenerator &&
      GetEngine().Time() - levelEndedAt_ >= kLevelGapSeconds && levelGenerator->Level() < endZoneLevel) {
    // endZoneAsked_ stays set until LevelCompleted arrives, so one level can't request a second
    // end zone.
    levelGenerator->SetLevel(endZoneLevel);
    endZoneAsked_ = true;
  }
}

// Once the run has ended or the menu has opened, the score shown is the run's: nothing changes it.
void ColorStackGameController::CoinCollected() {
  if (!_isGamePlaying) return;
  _score += 10;
  UpdateScore();
  if (HUDController && runner)
    HUDController->ShowFlyingScore(runner->GetObject(), 2.0f, "+10", Color::Hex(0xFFD447));
}

void ColorStackGameController::StackCollected(bool value) {
  if (!_isGamePlaying) return;
  _score += value ? 1 : -1;
  UpdateScore();
  if (!value && HUDController && runner)
    HUDController->ShowFlyingScore(runner->GetObject(), 2.0f, "-1", Color::Hex(0xFF5A4E));
}

void ColorStackGameController::UpdateScore() {
  if (HUDController) HUDController->UpdateScore(_score);
}

void ColorStackGameController::showTwistText(std::string text) {
  if (!HUDController) return;
  HUDController->InfoTextBox->SetVisible(true);
  HUDController->InformText->SetText(std::move(text));
  // A newer text cancels the older timer, which would otherwise hide it before its two seconds are
  // up.
  CancelInvoke("hideTwistText");
  Invoke("hideTwistText", 2, [this] {
    if (HUDController) HUDController->InfoTextBox->SetVisible(false);
  });
}

void ColorStackGameController::ActivateTwist() {
  if (_isShowRestartMenu || !_isGamePlaying) return;
  showTwistText("Twist To Kick Down!");
  // Twist is measured from how the device is held at this moment, so the player needn't return to
  // a fixed position first.
  _baseAngle = GetEngine().Input().attitudeEuler.z;
  // Set before the indicator starts, because TwistDone returns at once while this flag is false,
  // and without an indicator it is called directly below.
  _isTwisteActive = true;
  if (runner) runner->PausePlayer();
  if (twistIndicator)
    twistIndicator->ShowIndicatorForTime(
        [self = GetHandle<ColorStackGameController>()](float time) {
          if (auto* game = self.Get()) game->TwistDone(time);
        },
        _twitsInterval);
  else
    TwistDone(_twitsInterval);
}

// The flag is cleared first, so a second report for the same twist has no effect and the pile is
// kicked once.
void ColorStackGameController::TwistDone(float time) {
  if (!_isTwisteActive) return;
  _isTwisteActive = false;
  // Without an indicator the full interval comes in, leaving 0. The kick then has only the part
  // that grows with plate height.
  _twitTime = _twitsInterval - time;
  // Levels that end with plates are counted here, and EndCollider2 counts those that end without,
  // so each level adds one.
  ++LevelNumber;
  if (twistIndicator) twistIndicator->HideIndicator();
  if (runner) runner->KickTheStacks(_twitTime);
}

void ColorStackGameController::MenuOpened() {
  _isGamePlaying = false;
  _isShowRestartMenu = true;
  InitalLevelFlag = false;
  // If the menu opens within the first five seconds, the pending timer would set InitalLevelFlag
  // again after it was cleared above.
  CancelInvoke("initial level");
  if (HUDController) HUDController->StopTime();
  if (runner) runner->StopRun();
}

// ---- Camera -----------------------------------------------------------------------------------------------

void ColorStackCameraController::Awake() {
  _currentHeight = 5;
  GetTransform().SetEuler(CameraAngle);
  if (Object* effect = WinnerEffect.Get()) effect->SetActive(false);
}

// Takes the camera off the runner and remembers where it was. FixedUpdate flies it to the object,
// waits, brings it back and only then calls levelEnd, so the level can't finish before the flight
// does.
void ColorStackCameraController::FollowObject(Object& object, std::function<void()> levelEnd) {
  _levelEndAction = std::move(levelEnd);
  _tempGameobject = object.GetHandle();
  _cameraTempPos = pos_;
  _isPauseCameraInvoked = true;
  _isKickAnimationPlaying = true;
  _isTargetReached = false;
  if (Object* effect = WinnerEffect.Get()) effect->SetActive(true);
}

// Moving to a new marker also re-arms the pause, so the camera travels on and waits again at the
// new place. The return position and end callback remain those of FollowObject.
void ColorStackCameraController::UpdateFollowObject(Object& object) {
  _isTargetReached = false;
  _isPauseCameraInvoked = true;
  _tempGameobject = object.GetHandle();
}

// Taller piles raise the camera: 59 plates give 5, 60 give 6.5 and 80 give 8. FixedUpdate eases
// toward the new height, so there is no jump.
void ColorStackCameraController::UpdateStackCount(int count) {
  _currentHeight = count < 60 ? 5.0f : count < 80 ? 6.5f : 8.0f;
}

void ColorStackCameraController::Put(Vec3 position) {
  prevPos_ = pos_;
  pos_ = position;
  // On the first placement both positions are made equal, so LateUpdate doesn't sweep the camera
  // in from its default position.
  if (!placed_) {
    prevPos_ = pos_;
    placed_ = true;
  }
}

void ColorStackCameraController::FixedUpdate() {
  if (!runner) return;
  TrackGenerator* generator = runner->Generator();
  if (!generator || !generator->HasSegments()) return;
  const float dt = GetEngine().FixedDeltaTime();
  if (!_isKickAnimationPlaying) {
    // A negative index is treated as the first segment.
    const int index = std::max(0, runner->SegmentListIndex());
    CameraHeight = math::Lerp(CameraHeight, _currentHeight, dt);
    const double global = generator->SegmentToTrackPercent(index, runner->Percent());
    const TrackSample s = generator->Evaluate(generator->Travel(global, -cameraDistance));
    // The camera follows half of the runner's sideways movement, from 2.5 to one side: an offset
    // of 1 puts it at 3.
    Put(s.point + Vec3{0.5f * runner->lateralOffset + 2.5f, 0, 0} + math::kUp * CameraHeight);
    return;
  }
  Vec3 p = pos_;
  // On the way out the camera first sinks to a height of 2.5, then moves forward until it is 2
  // behind the target, then waits. If the target no longer exists, it goes straight to the wait,
  // so the level still ends.
  if (!_isTargetReached) {
    const float f = math::Clamp01(_cameraMovementSpeed * dt);
    const Object* target = _tempGameobject.Get();
    if (p.y > 2.5f) {
      p = math::Lerp(p, p - Vec3{0, 1, 0}, f);
    } else if (target && p.z < target->GetTransform().Position().z - 2) {
      p = math::Lerp(p, p + Vec3{0, 0, 1}, f);
    } else if (_isPauseCameraInvoked) {
      // Cleared before the timer starts; otherwise every physics step during the wait would
      // schedule another one.
      _isPauseCameraInvoked = false;
      Invoke("camera pause", 1, [this] {
        if (Object* effect = WinnerEffect.Get()) effect->SetActive(false);
        _isTargetReached = true;
      });
    }
  } else {
    const float f = math::Clamp01(_cameraMovementSpeed + dt);
    // The way back runs in the opposite order: first along the track to the remembered z, then up
    // to the remembered height.
    if (p.z > _cameraTempPos.z) {
      p = math::Lerp(p, p - Vec3{0, 0, 1}, f);
    } else if (!(p.y > _cameraTempPos.y)) {
      p = math::Lerp(p, p + Vec3{0, 1, 0}, f);
    } else {
      _isKickAnimationPlaying = _isTargetReached = false;
      if (_levelEndAction) {
        // The callback runs from a copy, so it can replace _levelEndAction without destroying the
        // function being executed.
        auto action = _levelEndAction;
        action();
      }
    }
  }
  Put(p);
}

// The position moves only in physics steps. Blending the last two by the fraction of the current
// step keeps the picture smooth at other frame rates.
void ColorStackCameraController::LateUpdate() {
  if (!placed_) return;
  const float k = math::Clamp01(GetEngine().FixedInterpolation());
  GetTransform().SetPosition(math::Lerp(prevPos_, pos_, k));
  GetTransform().SetRotation(math::FromEuler(CameraAngle));
}

// ---- Scene ------------------------------------------------------------------------------------------------

void ColorStackSceneController::OnSceneReady() {
  Engine& engine = GetEngine();
  // Speed and twist are both read from attitudeEuler, so the gyroscope is switched on before the
  // game starts.
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  GetObject().Add<GameSounds>().Load(
      kSoundBundle, {sounds::kCoin, sounds::kCollected, sounds::kWrong, sounds::kKick, sounds::kLevelComplete,
                     sounds::kWrongFinish});
  LoadEnvironment(
      *this, kEnvironmentBundle, kEnvironment, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void ColorStackSceneController::EnvironmentReady(Object* environment) {
  // Without an environment or its asset controller, ready_ stays false and the game isn't started.
  if (!environment) return;
  auto* asset = environment->Get<ColorStackAssetController>();
  if (!asset) return;
  ready_ = true;
  ColorStackPlayerController* player = asset->Player.Get();
  if (gameController) {
    gameController->levelGenerator = asset->LevelGenerator.Get();
    gameController->runner = player;
  }
  if (player) {
    // Collect creates its plates from this bundle, so it is set before the run can begin.
    player->stackBundle = kEnvironmentBundle;
    player->CameraController = camera;
    if (camera) camera->runner = player->_laneRunner;
  }
  // Called last, because Init reads the runner assigned above and wires its callbacks to it.
  if (gameController) gameController->Init();
}

}  // namespace corvane
