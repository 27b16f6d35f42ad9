/*
 * Runs the slicing level: fruit and bombs fly up from pools, a blade steered by tilt cuts them,
 * and the level ends on a target count or on the game-over check. The spawner is set up by Init,
 * then SetLevelData, then StartSpawningNewLevel, whose coroutine does the tossing. Cut objects
 * report back through callbacks, first the score or bomb, then the return to the pool. On big
 * fruit levels the coroutine ends when a big fruit appears, and finishing that fruit starts it
 * again. The levelOver_ flag is shared by the ending paths, so one level reports one result.
 */
#include "games/levels/slicing/slicing.h"

#include "engine/base/log.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
constexpr float kHalvesDepth = -8;  // the cut halves lie in front of the field
constexpr double kHalvesSeconds = 3;
constexpr double kSliceSeconds = 3;
constexpr double kSpentBigFruitSeconds = 2;
constexpr int kBigFruitScore = 10;
constexpr int kPoolDraws = 64;  // enough to find an idle object; the idle list never holds tossed ones

/// The point in [lo, hi] of a random factor: for the impulses of popped slices.
float Between(Random& random, float lo, float hi) { return random.Range(lo, hi); }
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<VovedUvazoLevelData>& VovedUvazoLevels() {
  using B = BigFruitType;
  // Times follow the level-time table that the result screens and the history rows show. The targets
  // stay well below what a level tosses, so that a player who misses a good part still wins.
  static const std::vector<VovedUvazoLevelData> levels = {
      {1.3f, 8, 0, 1.0f, 30, 7, false, {}, 10},
      {1.2f, 8, 1, 1.0f, 45, 11, false, {}, 10},
      {1.2f, 7, 1, 1.0f, 60, 15, true, {B::Watermelon}, 12},
      {1.1f, 7, 1, 1.0f, 75, 19, false, {}, 10},
      {1.1f, 6, 2, 1.0f, 90, 24, true, {B::Watermelon, B::Pumpkin}, 14},
      {1.0f, 6, 2, 1.0f, 105, 28, false, {}, 10},
      {1.0f, 6, 2, 1.0f, 120, 32, true, {B::Woodenlog}, 14},
      {1.0f, 5, 2, 1.0f, 135, 36, false, {}, 10},
      {0.95f, 5, 2, 1.0f, 150, 40, true, {B::Pumpkin, B::Rock2}, 15},
      {0.95f, 5, 3, 1.0f, 180, 48, false, {}, 10},
      {0.9f, 5, 3, 1.0f, 190, 51, true, {B::Watermelon, B::Woodenlog}, 16},
      {0.9f, 5, 3, 1.0f, 200, 54, false, {}, 10},
      {0.9f, 4, 3, 1.0f, 210, 57, true, {B::Rock2}, 16},
      {0.85f, 4, 3, 1.0f, 220, 60, false, {}, 10},
      {0.85f, 4, 3, 1.0f, 230, 63, true, {B::Pumpkin, B::Woodenlog, B::Rock2}, 18},
      {0.85f, 4, 4, 1.0f, 240, 66, false, {}, 10},
      {0.8f, 4, 4, 1.0f, 255, 70, true, {B::Watermelon, B::Pumpkin}, 18},
      {0.8f, 4, 4, 1.0f, 270, 74, false, {}, 10},
      {0.8f, 4, 4, 1.0f, 285, 78, true, {B::Watermelon, B::Woodenlog, B::Pumpkin, B::Rock2}, 20},
      {0.75f, 4, 4, 1.0f, 300, 84, true, {B::Watermelon, B::Woodenlog, B::Pumpkin, B::Rock2}, 20},
  };
  return levels;
}

// Whole degrees, both ends included. The ranges shift from negative to positive as the point
// number grows; a point beyond the seven listed gets the even spread of the default.
std::pair<int, int> SpawnAngleRange(int point) {
  switch (point) {
    case 0:
      return {-30, 0};
    case 1:
      return {-20, 5};
    case 2:
      return {-15, 10};
    case 3:
      return {-19, 20};
    case 4:
      return {-10, 15};
    case 5:
      return {-5, 20};
    case 6:
      return {0, 30};
    default:
      return {-10, 10};
  }
}

// ---- Tossed objects --------------------------------------------------------------------------------------

void VovedUvazoTossed::Awake() { body = GetObject().Get<Rigidbody>(); }

// The object comes from a pool, so speed and spin left from its last flight are cleared before the
// new impulse. The impulse follows the object's own up direction, so its rotation must be set
// before this call.
void VovedUvazoTossed::Toss() {
  IsTossed = true;
  GetObject().SetActive(true);
  if (!body) return;
  body->SetVelocity({0, 0, 0});
  body->SetAngularVelocity({0, 0, 0});
  body->AddForce(GetTransform().Up() * startForce, ForceMode::Impulse);
}

// The flag is cleared before the callback runs, because the callback puts the object back in the
// pool and a draw skips entries still marked as tossed.
void VovedUvazoTossed::Return() {
  IsTossed = false;
  if (body) body->SetVelocity({0, 0, 0});
  GetObject().SetActive(false);
  if (returned) returned(GetObject());
}

void VovedUvazoTossed::FixedUpdate() {
  // Whatever misses the ground (blown wide of it) still comes back once it is below the field.
  if (IsTossed && GetTransform().Position().y < VovedUvazoFruitSpawner::kFieldFloor) Return();
}

void VovedUvazoTossed::OnTriggerEnter(Collider& other) {
  if (!IsTossed) return;  // one ending only: a ground and a blade in the same step count once
  if (other.GetObject().HasTag(slicing_tags::kGround)) {
    Return();
    return;
  }
  // Sliced has to clear IsTossed itself; that is what makes the guard above hold for a later
  // contact.
  if (other.GetObject().HasTag(slicing_tags::kBlade)) Sliced(other);
}

// Ends the fruit's flight: leaves two halves turned along the stroke, hides the fruit, reports the
// score and only then hands the fruit back. The score report may already complete the level.
void VovedUvazoFruit::Sliced(Collider& blade) {
  IsTossed = false;
  // Upward is the fallback when the collider's parent is no blade or the stroke has almost no
  // length; normalising a zero vector would give no usable direction.
  Vec2 d{0, 1};
  if (Object* parent = blade.GetObject().Parent())
    if (auto* sword = parent->Get<VovedUvazoBlade>(); sword && glm::length(sword->Direction) > 1e-6f)
      d = glm::normalize(sword->Direction);
  const Vec3 at = GetTransform().Position();
  if (!slicedName.empty()) {
    if (Object* halves = GetEngine().Instantiate(slicedBundle, slicedName, nullptr, true)) {
      halves->GetTransform().SetPosition({at.x, at.y, kHalvesDepth});
      Quat look = math::LookRotation({d.x, d.y, 0});
      halves->GetTransform().SetRotation(look);
      // For a negative y part the first two angles change sign and the third stays: (10, -90, 0)
      // becomes (-10, 90, 0).
      if (look.y < 0) {
        const Vec3 e = math::ToEuler(look);
        halves->GetTransform().SetEuler({-e.x, -e.y, e.z});
      }
      halves->SetActive(true);
      // Halves are made new for each cut and are not pooled, so the timer has to remove them.
      DestroyAfter::On(*halves, kHalvesSeconds);
    }
  }
  if (body) body->SetVelocity({0, 0, 0});
  GetObject().SetActive(false);
  if (sliced) sliced(FruitScore, at);
  if (returned) returned(GetObject());
}

// Ends like a fruit but leaves no halves and passes on no score, just the place of the hit.
void VovedUvazoBomb::Sliced(Collider&) {
  IsTossed = false;
  if (body) body->SetVelocity({0, 0, 0});
  GetObject().SetActive(false);
  const Vec3 at = GetTransform().Position();
  if (sliced) sliced(at);
  if (returned) returned(GetObject());
}

// Calling this again on the same object restarts the countdown, since the pending call is
// cancelled first. The timer holds a handle instead of a pointer, so an object that is gone by
// then is simply passed over.
void DestroyAfter::On(Object& object, double seconds) {
  auto* timer = object.Get<DestroyAfter>();
  if (!timer) timer = &object.Add<DestroyAfter>();
  timer->CancelInvoke("destroy");
  timer->Invoke("destroy", seconds, [handle = object.GetHandle()] {
    if (Object* o = handle.Get()) o->Destroy();
  });
}

// ---- Big fruit -------------------------------------------------------------------------------------------

void BigFruitWobble::SetTrigger(const std::string& name) {
  if (name != "Sliced") return;
  ++triggers_;
  // Zero starts the wobble, or restarts a running one; a negative time means at rest.
  t_ = 0;
}

// One and a half sine swings that fade out in a straight line. A sixth of the way in, the sine is
// 1 and the fade 5/6, which gives a tilt of 7.5 degrees and a width of 1.10. At the end the swing
// is zero, so the fruit is left upright and at full scale.
void BigFruitWobble::Update() {
  if (t_ < 0) return;
  constexpr float kSeconds = 0.35f;
  t_ += GetEngine().DeltaTime();
  const float f = std::min(1.0f, t_ / kSeconds);
  const float swing = std::sin(f * 3 * math::kPi) * (1 - f);
  GetTransform().SetLocalEuler({0, 0, swing * 9});
  GetTransform().SetLocalScale(Vec3{1 + 0.12f * swing, 1 - 0.08f * swing, 1});
  if (f >= 1) t_ = -1;
}

// Gives null for an empty handle and also for a fruit already marked as destroyed. Callers ask
// again after a callback, which may have removed the fruit.
VovedUvazoBigFruit* VovedUvazoBigFruitController::Current() const {
  Object* fruit = _currentActiveBigFruit.Get();
  return fruit && !fruit->IsDestroyed() ? fruit->Get<VovedUvazoBigFruit>() : nullptr;
}

// Picks one type from the level's list and places the fruit where the controller stands now. The
// controller moves to one of the first two positions afterwards, so a fruit parented below it
// moves along.
void VovedUvazoBigFruitController::ShowBigFruit(const std::vector<BigFruitType>& list) {
  if (list.empty()) return;
  Random& random = GetEngine().GetRandom();
  const BigFruitType type = list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
  Object* parent = AnimatorParent ? AnimatorParent : &GetObject();
  Object* fruit = GetEngine().Instantiate(bundle, bigFruits[static_cast<size_t>(type)], parent, true);
  if (!fruit) return;
  fruit->GetTransform().SetPosition(GetTransform().Position());
  fruit->GetTransform().SetRotation(Quat{1, 0, 0, 0});
  if (type == BigFruitType::Pumpkin) fruit->GetTransform().SetLocalEuler({-30, 0, 0});
  fruit->SetActive(true);
  _currentActiveBigFruit = fruit->GetHandle();
  // At least one stroke per slice, even if the fruit gives zero or less; the count is later used
  // as a divisor.
  if (auto* big = fruit->Get<VovedUvazoBigFruit>()) _numberOfSlices = std::max(1, big->CutCount);
  if (trigger) trigger->SetEnabled(true);
  if (RandomPositions.size() >= 2)
    GetTransform().SetPosition(RandomPositions[static_cast<size_t>(random.Range(0, 2))]);
}

void VovedUvazoBigFruitController::DestroyBigFruit() {
  if (Object* fruit = _currentActiveBigFruit.Get()) fruit->Destroy();
  _currentActiveBigFruit = {};
  // The zero also tells OnTriggerEnter, when this runs inside its callback, that the stroke is
  // over.
  _slicerCount = 0;
}

// Counts one stroke per pass of the blade: the flag blocks further contacts until the exit event
// clears it.
void VovedUvazoBigFruitController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(slicing_tags::kBlade) || _swordEnterd) return;
  if (!Current()) return;
  _swordEnterd = true;
  _slicerCount += 1;
  if (BigFruitAnimator) BigFruitAnimator->SetTrigger("Sliced");
  if (_sliced) _sliced();
  // The stroke that reached the level's target took the fruit away with it: that stroke ends here.
  if (!Current() || _slicerCount == 0) return;
  // With three strokes per slice, strokes 3, 6 and 9 each pop one.
  if (_numberOfSlices > 0 && _slicerCount % _numberOfSlices == 0) PopSlice();
}

void VovedUvazoBigFruitController::OnTriggerExit(Collider&) { _swordEnterd = false; }

// Throws off the front slice, and when none is left reports the fruit as finished and lets go of
// it.
void VovedUvazoBigFruitController::PopSlice() {
  VovedUvazoBigFruit* fruit = Current();
  if (!fruit) return;
  Random& random = GetEngine().GetRandom();
  if (!fruit->FruitSlices.empty()) {
    Object* slice = fruit->FruitSlices.front();
    fruit->FruitSlices.erase(fruit->FruitSlices.begin());
    if (auto* box = slice->Get<BoxCollider>()) box->SetEnabled(true);
    slice->GetTransform().SetEuler({0, 0, static_cast<float>(random.Range(0, 180))});
    // Taken out from under the fruit, because the slice lives for 3 seconds and the spent fruit is
    // destroyed after 2.
    slice->SetParent(BigFruitParent);
    if (auto* body = slice->Get<Rigidbody>()) {
      // Must come before the push, as a kinematic body does not respond to forces.
      body->SetKinematic(false);
      // The sideways part goes either way, the vertical part is never downward. With a StartForce
      // of 5, draws of -0.5 and 0.8 give an impulse of (-2.5, 4).
      const float u = Between(random, -1, 1.01f), v = Between(random, 0, 1.01f);
      body->AddForce({u * fruit->StartForce, v * fruit->StartForce, 0}, ForceMode::Impulse);
    }
    DestroyAfter::On(*slice, kSliceSeconds);
  }
  if (!fruit->FruitSlices.empty()) return;
  if (_completedSlicing) _completedSlicing();
  if (Object* spent = _currentActiveBigFruit.Get()) DestroyAfter::On(*spent, kSpentBigFruitSeconds);
  _currentActiveBigFruit = {};
  _slicerCount = 0;
  // Cleared by hand, so that the next fruit's first stroke counts even if no exit event comes for
  // this one.
  _swordEnterd = false;
}

// ---- Blade -----------------------------------------------------------------------------------------------

void VovedUvazoBlade::StopGame() {
  _isPlaying = false;
  isCutting = false;
  if (circleCollider) circleCollider->SetEnabled(false);
}

// Makes the first speed reading start from where the blade really stands.
void VovedUvazoBlade::Start() { lastPosition = GetTransform().Position(); }

// Moves the blade towards the point the tilt asks for, and turns its collider on just while it is
// fast enough to cut.
void VovedUvazoBlade::Update() {
  if (_isPlaying) {
    Vec3 v = GetEngine().Input().acceleration;
    v.z = 0;
    // Limits the tilt to length 1 and keeps its direction: (0.9, 0.9) becomes about (0.71, 0.71).
    if (glm::dot(v, v) > 1) v = glm::normalize(v);
    // The share of the remaining way covered in this frame. With a _velocity of 10 and a frame of
    // 0.02 s it is a fifth; the clamp keeps a long frame from overshooting the target.
    const float t = math::Clamp01(GetEngine().DeltaTime() * _velocity);
    currentXPos =
        std::clamp(math::Lerp(currentXPos, v.x * PlayerSpeed / _gyroMax, t), -kHalfWidth, kHalfWidth);
    currentYPos =
        std::clamp(math::Lerp(currentYPos, v.y * PlayerSpeed / _gyroMax, t), -kHalfHeight, kHalfHeight);
    if (rb) rb->MovePosition({currentXPos, currentYPos, 0});
    const Vec3 body = rb ? rb->Position() : GetTransform().Position();
    // The value measured at the end of the previous update: distance moved per frame, not per
    // second.
    if (_speed > kCutSpeed) {
      // The fruit reads this step to turn its halves along the stroke.
      Direction = Vec2{body.x, body.y} - previousPosition;
      isCutting = true;
      if (circleCollider) circleCollider->SetEnabled(true);
      previousPosition = {body.x, body.y};
    } else if (isCutting) {
      isCutting = false;
      if (circleCollider) circleCollider->SetEnabled(false);
    }
    // The model faces the side it is on: yaw is -90 left of the middle and 90 from the middle on.
    if (SwordModel) SwordModel->GetTransform().SetEuler({-10, currentXPos < 0 ? -90.0f : 90.0f, 0});
  }
  // Runs while play is stopped too, so the first frame after a resume does not see the whole pause
  // as one fast move.
  const Vec3 now = GetTransform().Position();
  _speed = glm::length(now - lastPosition);
  lastPosition = now;
}

// ---- Bursts and bounds -----------------------------------------------------------------------------------

void VovedUvazoParticleController::Init() {
  if (makeJunkFood && !junkFood_) junkFood_ = &makeJunkFood(GetObject());
  if (makeBall && !ball_) ball_ = &makeBall(GetObject());
  if (junkFood_) junkFood_->SetActive(false);
  if (ball_) ball_->SetActive(false);
}

void VovedUvazoParticleController::Play(Object* burst, Vec3 where) {
  if (!burst) return;
  burst->GetTransform().SetPosition(where);
  burst->SetActive(true);
  for (auto* emitter : burst->GetAllInChildren<ParticleEmitter>(true)) {
    // Stopping first makes a burst that is still running start over at its new place. There is one
    // object per kind, so a second hit takes it from the first.
    emitter->Stop(true);
    emitter->Play();
  }
}

void VovedUvazoParticleController::PlayJunkFoodParticle(Vec3 where) { Play(junkFood_, where); }
void VovedUvazoParticleController::PlayBallParticle(Vec3 where) { Play(ball_, where); }

void VovedUvazoBottomBoundaryController::OnTriggerEnter(Collider& other) {
  if (other.GetObject().HasTag(slicing_tags::kCollectable)) other.GetObject().SetActive(false);
}

// ---- Spawner ---------------------------------------------------------------------------------------------

template <class T>
void VovedUvazoFruitSpawner::BuildPool(std::vector<T*>& pool, const std::vector<Template>& templates,
                                       Object* parent, int size) {
  // Templates are used in turn: three templates and a size of 7 give 3, 2 and 2 objects. One that
  // cannot be created, or lacks the expected component, is left out, so the pool may end up
  // smaller than asked.
  if (templates.empty() || spawnPoints.empty()) return;
  for (int i = 0; i < size; ++i) {
    const Template& t = templates[static_cast<size_t>(i) % templates.size()];
    Object* object = GetEngine().Instantiate(t.bundle, t.name, parent ? parent : &GetObject(), true);
    if (!object) continue;
    T* item = object->Get<T>();
    if (!item) continue;
    object->GetTransform().SetPosition(spawnPoints[0]);
    item->IsTossed = false;
    // Refers to the pool itself, which must therefore outlive its objects. The search keeps an
    // object from being listed twice if it is returned while already there.
    item->returned = [&pool, item](Object&) {
      if (std::find(pool.begin(), pool.end(), item) == pool.end()) pool.push_back(item);
    };
    pool.push_back(item);
    // Keeps objects listed while they are out of the pool; InAir relies on this.
    all_.push_back(item);
  }
}

// May be called again with new callbacks. The pooled objects capture the spawner and look up its
// callbacks when they fire, so old pools serve the new ones.
void VovedUvazoFruitSpawner::Init(std::function<void(int, Vec3, int)> reportScore,
                                  std::function<void(Vec3)> slizedABomb, std::function<void()> levelCompleted,
                                  std::function<void()> levelFailed,
                                  std::function<void(float)> setSwordSize) {
  _reportScore = std::move(reportScore);
  _slizedABomb = std::move(slizedABomb);
  _levelCompleted = std::move(levelCompleted);
  _levelFailed = std::move(levelFailed);
  _setSwordSize = std::move(setSwordSize);
  IsSpawning = false;
  _bigFruitList.clear();
  if (!all_.empty()) return;  // the pools are built once for the scene
  BuildPool(FruitPool, fruitTemplates, FruitParent, SizeOfFruitPool);
  for (VovedUvazoFruit* fruit : FruitPool)
    fruit->sliced = [this](int score, Vec3 where) { FruitSliced(score, where); };
  BuildPool(BombPool, bombTemplates, BombParent, SizeOfBombPool);
  for (VovedUvazoBomb* bomb : BombPool)
    bomb->sliced = [this](Vec3 where) {
      // A bomb after the level's end stops nothing.
      if (levelOver_) return;
      if (_slizedABomb) _slizedABomb(where);
    };
}

// Stores the level's numbers without starting anything; StartSpawningNewLevel has to follow.
void VovedUvazoFruitSpawner::SetLevelData(float spawnDelay, int bombRepeateRate, int comboRate,
                                          float swordSize, float time, int targetFruitCount,
                                          bool isBigFruitLevel, const std::vector<BigFruitType>& bigFruitList,
                                          int bigFruitRate) {
  _spawnDelay = spawnDelay;
  _bombRepeatRate = bombRepeateRate;
  _comboRate = comboRate;
  _timeDuration = time;
  _targetFruitCount = targetFruitCount;
  _isBigFruitLevel = isBigFruitLevel;
  _bigFruitRate = bigFruitRate;
  _slicedFruitCount = 0;
  _bigFruitList = bigFruitList;
  if (_setSwordSize) _setSwordSize(swordSize);
  if (BigFruitController) BigFruitController->GetObject().SetActive(false);
}

// Resets the counters for a fresh level. Resuming after a big fruit goes through StartSpawning
// instead, which keeps them.
void VovedUvazoFruitSpawner::StartSpawningNewLevel() {
  _spawnCounter = 0;
  _bombSpawnCounter = 0;
  _slicedFruitCount = 0;
  levelOver_ = false;
  tosses_.clear();
  // Hidden first: the level's first toss may already bring a big fruit up.
  if (BigFruitController) BigFruitController->GetObject().SetActive(false);
  StartSpawning();
}

// Does nothing while the big fruit controller is active, so callers hide it first. Any earlier
// coroutine is stopped, otherwise two would toss side by side.
void VovedUvazoFruitSpawner::StartSpawning() {
  if (BigFruitController && BigFruitController->GetObject().ActiveSelf()) return;
  IsSpawning = true;
  StopTask(spawning_);
  spawning_ = StartTask(Spawning(), "spawning");
}

void VovedUvazoFruitSpawner::StopSpawning() {
  IsSpawning = false;
  for (VovedUvazoFruit* fruit : FruitPool) {
    fruit->IsTossed = false;
    fruit->GetObject().SetActive(false);
  }
  for (VovedUvazoBomb* bomb : BombPool) {
    bomb->IsTossed = false;
    bomb->GetObject().SetActive(false);
  }
  StopTask(spawning_);
  spawning_ = {};
}

// Decides the level when play ends from outside: with a target of 7, seven slices win and six
// lose. A level that has already ended keeps its result.
void VovedUvazoFruitSpawner::GameOverCheck() {
  if (levelOver_) return;
  if (_slicedFruitCount >= _targetFruitCount) {
    Complete();
  } else {
    levelOver_ = true;
    if (_levelFailed) _levelFailed();
    if (_isBigFruitLevel && BigFruitController) BigFruitController->DestroyBigFruit();
  }
  if (BigFruitController) BigFruitController->GetObject().SetActive(false);
}

// Needs at least one spawn point, which Spawning checks beforehand. The upper bound of the draw is
// exclusive, hence the added one: point 3 gives -19 to 20. The order of the draws matters for
// repeating a seeded run.
Toss VovedUvazoFruitSpawner::DrawToss() {
  Random& random = GetEngine().GetRandom();
  Toss toss;
  toss.point = random.Range(0, static_cast<int>(spawnPoints.size()));
  const auto [lo, hi] = SpawnAngleRange(toss.point);
  toss.angle = random.Range(lo, hi + 1);
  return toss;
}

template <class T>
T* VovedUvazoFruitSpawner::TakeFromPool(std::vector<T*>& pool) {
  // An empty pool (everything in the air) skips the toss.
  if (pool.empty()) return nullptr;
  // Draws at random and gives up after kPoolDraws tries, which skips the toss. A chosen object
  // leaves the list and comes back through its returned callback.
  Random& random = GetEngine().GetRandom();
  for (int draw = 0; draw < kPoolDraws; ++draw) {
    const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
    if (pool[i]->IsTossed) continue;
    T* item = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
  }
  return nullptr;
}

void VovedUvazoFruitSpawner::Place(VovedUvazoTossed& object, const Toss& toss) {
  Transform& t = object.GetTransform();
  t.SetPosition(spawnPoints[static_cast<size_t>(toss.point)]);
  // The angle is set before Toss, which pushes along the rotated up direction.
  t.SetEuler({0, 0, static_cast<float>(toss.angle)});
  object.Toss();
}

// Tosses one object per pass. The first pass after a start does not count towards the next bomb:
// at a bomb rate of 3, three fruits come before the first bomb, then two before each later one, if
// no big fruit interrupts and the pools do not run dry.
Task VovedUvazoFruitSpawner::Spawning() {
  bool first = true;
  while (true) {
    if (!first) _bombSpawnCounter += 1;
    first = false;
    if (!IsSpawning || spawnPoints.empty()) co_return;
    const Toss toss = DrawToss();
    if (_bombSpawnCounter < _bombRepeatRate) {
      if (VovedUvazoFruit* fruit = TakeFromPool(FruitPool)) {
        Place(*fruit, toss);
        // Logs the toss: false for a fruit, true for a bomb.
        tosses_.push_back(false);
        _spawnCounter += 1;
        // At a rate of 10, the 10th, 20th and 30th fruit bring a big one; the counter runs on
        // across the pauses.
        if (_isBigFruitLevel && _bigFruitRate > 0 && _spawnCounter % _bigFruitRate == 0 &&
            BigFruitController) {
          // Ends the small tosses for now; BigFruitCompleted starts them again.
          IsSpawning = false;
          VovedUvazoBigFruitController& big = *BigFruitController;
          big.GetObject().SetActive(true);
          // Counters and callbacks are set before ShowBigFruit, which fills in the strokes per
          // slice and switches the trigger on.
          big._slicerCount = 0;
          big._numberOfSlices = 0;
          big._sliced = [this] { BigFruitSliced(); };
          big._completedSlicing = [this] { BigFruitCompleted(); };
          big.ShowBigFruit(_bigFruitList);
          co_return;
        }
      }
    } else {
      if (VovedUvazoBomb* bomb = TakeFromPool(BombPool)) {
        Place(*bomb, toss);
        tosses_.push_back(true);
      }
      // Reset even when no bomb was free, so that turn is dropped and not tried again.
      _bombSpawnCounter = 0;
    }
    // Draws 1 to 10. With a combo rate of 3, three draws in ten toss again on the next frame; with
    // 0 each toss waits the full delay.
    const int n = GetEngine().GetRandom().Range(1, 11);
    if (n > _comboRate)
      co_await Seconds(_spawnDelay);
    else
      co_await NextFrame();
  }
}

void VovedUvazoFruitSpawner::Complete() {
  if (levelOver_) return;
  // Set before the callback, so that a slice or check arriving during it cannot end the level
  // twice.
  levelOver_ = true;
  if (_levelCompleted) _levelCompleted();
  if (BigFruitController) BigFruitController->DestroyBigFruit();
}

void VovedUvazoFruitSpawner::FruitSliced(int score, Vec3 where) {
  if (levelOver_) return;  // the level has ended: later slices count for nothing
  _slicedFruitCount += 1;
  // Passes on how many are still needed, never below zero: the third slice of a target of 7
  // reports 4.
  if (_reportScore) _reportScore(score, where, std::max(0, _targetFruitCount - _slicedFruitCount));
  if (_slicedFruitCount >= _targetFruitCount) Complete();
}

// Each stroke on a big fruit counts as one slice towards the target and scores kBigFruitScore,
// whether or not a piece comes off.
void VovedUvazoFruitSpawner::BigFruitSliced() {
  if (levelOver_) return;
  _slicedFruitCount += 1;
  const Vec3 at = BigFruitController ? BigFruitController->GetTransform().Position() : Vec3{0};
  if (_reportScore) _reportScore(kBigFruitScore, at, std::max(0, _targetFruitCount - _slicedFruitCount));
  if (_slicedFruitCount >= _targetFruitCount) {
    levelOver_ = true;
    // Zeroes the stroke count, which stops the running OnTriggerEnter from popping another slice.
    if (BigFruitController) BigFruitController->DestroyBigFruit();
    if (_levelCompleted) _levelCompleted();
  }
}

void VovedUvazoFruitSpawner::BigFruitCompleted() {
  // Hidden first, because StartSpawning refuses to run while the controller is active.
  if (BigFruitController) BigFruitController->GetObject().SetActive(false);
  if (_slicedFruitCount < _targetFruitCount && !levelOver_) StartSpawning();
}

// Lists fruit and bombs alike, in the order they were built, and leaves out those marked as tossed
// but hidden.
std::vector<VovedUvazoTossed*> VovedUvazoFruitSpawner::InAir() const {
  std::vector<VovedUvazoTossed*> out;
  for (VovedUvazoTossed* item : all_)
    if (item->IsTossed && item->GetObject().ActiveSelf()) out.push_back(item);
  return out;
}

}  // namespace corvane
