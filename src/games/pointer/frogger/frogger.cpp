/*
 * Runs a crossing game in which a frog walks forward through road and river nodes, steered and
 * paced by tilting the board. The scene controller loads the environment, joins frog, camera and
 * recovery pointer, and starts play after a lead-in. Touching a node's entry makes a further node,
 * hands the level to its traffic and river, and drops the oldest one. A hit puts the frog at a
 * spawn point, where it waits until the pointer has been held on it; TwistComplete then sets it
 * walking again. While riding, the frog is a child of the float, so carriers let it go before they
 * are hidden or destroyed.
 */
#include "games/pointer/frogger/frogger.h"

#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

bool Tagged(const Collider& c, const char* tag) { return c.GetObject().HasTag(tag); }

// The engine's shared source is used, so adding, dropping or reordering a draw changes the draws
// that follow and with them a seeded run.
Random& Rng(const Component& c) { return c.GetEngine().GetRandom(); }

template <class T>
T* Pick(const Component& c, const std::vector<T*>& list) {
  // Callers must expect null here: an empty list means there is no place to choose.
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(Rng(c).Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// A child would be hidden or destroyed together with its parent, so this has to come before
// either.
void ReleaseRider(Object& carrier) {
  if (auto* frog = carrier.GetInChildren<FroggerPlayerController>(true))
    frog->GetObject().SetParent(nullptr, true);
}

// ---- Vehicles ---------------------------------------------------------------------------------------------

void FroggerVehicle::FixedUpdate() {
  Transform& t = GetTransform();
  Vec3 p = t.Position();
  // Positive speedX drives towards lower x: a speed of 2 takes 2 units off x in a second.
  p.x -= speedX * GetEngine().FixedDeltaTime();
  t.SetPosition(p);
}

void FroggerVehicleCollider::Awake() {
  if (!vehicleCtrl) vehicleCtrl = GetObject().GetInParent<FroggerVehicle>();
}

// Keeps a faster car from driving into a slower one. With 2 behind and 1.5 ahead, the one ahead
// goes to 2 + kPush and this one to 2 - kPush; for negative speeds the signs turn round. A car
// ahead that is already as fast keeps its speed, but this one still slows.
void FroggerVehicleCollider::OnTriggerEnter(Collider& other) {
  if (isHit || !vehicleCtrl || !Tagged(other, frogger_tags::kHazard)) return;
  auto* ahead = other.GetObject().Get<FroggerVehicle>();
  if (!ahead || ahead == vehicleCtrl) return;
  // Blocks further contacts for kBlockSeconds, so that one meeting does not change the speeds
  // again and again.
  isHit = true;
  Invoke("unblock", kBlockSeconds, [this] { isHit = false; });
  const float mine = vehicleCtrl->speedX;
  tempSpeed = ahead->speedX;
  if (std::fabs(ahead->speedX) < std::fabs(mine)) ahead->speedX = mine + (mine > 0 ? kPush : -kPush);
  vehicleCtrl->speedX += mine > 0 ? -kPush : kPush;
  speedX = vehicleCtrl->speedX;
}

int FroggerVehicleController::FirstVehicles(int level) {
  static constexpr int kFirst[] = {0, 1, 3, 4, 4};
  // Levels outside the table use its ends: level 2 starts with 3 vehicles, level 9 with 4 and a
  // negative level with none.
  return kFirst[std::clamp(level, 0, 4)];
}

// levelNo must be set before this runs, as it decides the interval and the first vehicles.
// Nodegeneerator sets it right after making the node.
void FroggerVehicleController::Start() {
  rightPosList = rightSpawnPoints;
  cars.clear();
  switch (std::max(levelNo, 0)) {
    case 0:
      interval = Rng(*this).Range(5.0f, 8.0f);
      break;
    case 1:
    case 2:
      interval = 6;
      break;
    case 3:
      interval = 5;
      break;
    default:
      interval = Rng(*this).Range(4.0f, 6.0f);
      break;
  }
  // Puts cars on the road at once, since Update makes its first one only after a whole interval.
  for (int i = FirstVehicles(levelNo); i > 0; --i) StartVehicleCreation();
  elapsedTime = 0;
}

void FroggerVehicleController::Update() {
  elapsedTime += GetEngine().DeltaTime();
  if (elapsedTime > interval) {
    isStartVehicle = false;
    elapsedTime = 0;
    VehicleCreation();
  }
  // Removes the handles of cars that are already gone and destroys those that have passed the far
  // edge, in a single pass.
  std::erase_if(cars, [this](const Handle<Object>& h) {
    Object* car = h.Get();
    if (!car || car->IsDestroyed()) return true;
    auto* v = car->Get<FroggerVehicle>();
    const float x = car->GetTransform().Position().x;
    // The side is taken from fromRight, not from the sign of the speed. A vehicle without a
    // FroggerVehicle is treated as coming from the right.
    const bool fromRight = !v || v->fromRight;
    if ((fromRight && x < leftX) || (!fromRight && x > rightX)) {
      car->Destroy();
      return true;
    }
    return false;
  });
}

// The cars are made without a parent, so they would stay behind when the road is destroyed.
void FroggerVehicleController::OnDestroy() {
  for (auto& h : cars)
    if (Object* car = h.Get()) car->Destroy();
  cars.clear();
}

Object& FroggerVehicleController::MakeVehicle(Vec3 at, Direction from, float absSpeed) {
  const std::string& kind =
      vehicles[static_cast<size_t>(Rng(*this).Range(0, static_cast<int>(vehicles.size())))];
  Object* car = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, kind);
  car->SetName("vehicle" + std::to_string(vehicleCount++));
  direction = from;
  car->GetTransform().SetPosition(at);
  car->GetTransform().SetEuler({0, from == Direction::Left ? 270.0f : 90.0f, 0});
  if (auto* v = car->Get<FroggerVehicle>()) {
    // The enumerator's number serves as the sign of the speed, so changing the values of Direction
    // changes which way the cars drive.
    v->speedX = static_cast<float>(direction) * absSpeed;
    v->fromRight = from == Direction::Right;
  }
  cars.push_back(car->GetHandle());
  return *car;
}

// Spreads the first cars along the road. tempVehiclePos runs 0, 1, 2 and round again: a left
// point, the first right point, the second right point. Each car is moved further along its way
// than the one before, by 5 more units.
void FroggerVehicleController::StartVehicleCreation() {
  const float absSpeed = levelNo <= 0 ? 1.5f : levelNo == 1 ? 2.0f : 2.5f;
  const float shift = static_cast<float>(tempvlue);
  if (tempVehiclePos == 0 || rightSpawnPoints.empty()) {
    if (Object* p = Pick(*this, leftSpawnPoints))
      MakeVehicle(p->GetTransform().Position() + Vec3{shift, 0, 0}, Direction::Left, absSpeed);
  } else {
    if (rightPosList.empty()) rightPosList = rightSpawnPoints;
    // With a single right point, position 2 asks for slot 1 and gets slot 0. The list has just
    // been refilled if it was empty, so the subtraction cannot wrap.
    const size_t slot = std::min<size_t>(static_cast<size_t>(tempVehiclePos - 1), rightPosList.size() - 1);
    MakeVehicle(rightPosList[slot]->GetTransform().Position() - Vec3{shift, 0, 0}, Direction::Right,
                absSpeed);
  }
  tempvlue += 5;
  tempVehiclePos = (tempVehiclePos + 1) % 3;
}

// Makes one car at the edge of the road. Levels 1 and 2 keep the speed of 2; from level 5 on it
// varies between 2 and 2.5.
void FroggerVehicleController::VehicleCreation() {
  float absSpeed = 2.0f;
  if (levelNo <= 0)
    absSpeed = 1.5f;
  else if (levelNo == 3)
    absSpeed = 2.1f;
  else if (levelNo == 4)
    absSpeed = 2.3f;
  else if (levelNo >= 5)
    absSpeed = Rng(*this).Range(2.0f, 2.5f);
  // One draw in three brings a car from the left, and so does a road without right points. With no
  // left point either, nothing is made.
  if (Rng(*this).Range(0, 3) == 1 || rightSpawnPoints.empty()) {
    if (Object* p = Pick(*this, leftSpawnPoints))
      MakeVehicle(p->GetTransform().Position(), Direction::Left, absSpeed);
  } else {
    if (rightPosList.empty()) rightPosList = rightSpawnPoints;
    const int i = Rng(*this).Range(0, static_cast<int>(rightPosList.size()));
    Object* p = rightPosList[static_cast<size_t>(i)];
    // A used right point leaves the list until it is refilled, so the cars take different lanes
    // before one comes round again.
    rightPosList.erase(rightPosList.begin() + i);
    MakeVehicle(p->GetTransform().Position(), Direction::Right, absSpeed);
  }
  tempvlue += 5;
}

// ---- River ------------------------------------------------------------------------------------------------

void FroggerWoodMove::Start() { hideAt_ = GetEngine().Time() + hideTime; }

void FroggerWoodMove::FixedUpdate() {
  Transform& t = GetTransform();
  Vec3 p = t.Position();
  p.x -= speedX * GetEngine().FixedDeltaTime();
  t.SetPosition(p);
  // hideAt_ is a moment on the engine's clock, not a remaining time; a negative value means no
  // hiding.
  if (hideAt_ >= 0 && GetEngine().Time() >= hideAt_) Hide();
}

void FroggerWoodMove::Hide() {
  ReleaseRider(GetObject());
  GetObject().SetActive(false);
}

void FroggerWater::Update() {
  offset += GetEngine().DeltaTime() * scrollSpeed / 10;
  if (ripples) {
    Vec3 p = ripples->GetTransform().LocalPosition();
    // The remainder keeps the ripples within one repeat, so the scrolling has no end: an offset of
    // 1.3 with a repeat of 4 gives 13 mod 4 = 1.
    p.x = std::fmod(offset * 10, repeat);
    ripples->GetTransform().SetLocalPosition(p);
  }
}

float FroggerWoodController::IntervalFor(int level) {
  static constexpr float kInterval[] = {30, 25, 13, 10};
  // Higher levels get floats more often: level 1 waits 25 seconds, level 3 and above 10.
  return kInterval[std::clamp(level, 0, 3)];
}
float FroggerWoodController::FloatSpeedFor(int level) {
  // The values are negative because FroggerWoodMove subtracts the speed, so these drift towards
  // higher x.
  return level <= 0 ? -0.5f : level == 1 ? -1.0f : -1.5f;
}
float FroggerWoodController::WoodSpeedFor(int level) {
  return level <= 0 ? -0.5f : level == 1 ? -0.75f : -1.0f;
}

void FroggerWoodController::Start() {
  interval = timeInterval = IntervalFor(levelNo);
  elapsedTime = 0;
  moveObj.clear();
  if (Object* s = startObj.Get()) {
    // Taken out of the node, like the other floats, which are made without a parent. Being in
    // moveObj is what gets it removed in OnDestroy.
    s->SetParent(nullptr, true);
    moveObj.push_back(startObj);
  }
  // The first float is made here because Update waits a full interval before its own first one.
  FloatingCreation();
  WoodCreationFnCall();
  if (obstaclesetPos && !obstacleset.empty()) {
    Vec3 at = obstaclesetPos->GetTransform().Position();
    // From level 2 on, the obstacle set is placed 8 units further along x.
    if (levelNo >= 2) at.x += 8;
    if (Object* set = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, obstacleset)) {
      set->GetTransform().SetPosition(at);
      set->GetTransform().SetEuler({0, 90, 0});
      moveObj.push_back(set->GetHandle());
    }
  }
}

void FroggerWoodController::Update() {
  elapsedTime += GetEngine().DeltaTime();
  if (elapsedTime > interval) {
    elapsedTime = 0;
    FloatingCreation();
  }
}

void FroggerWoodController::OnDestroy() {
  CancelInvoke();
  for (auto& h : moveObj)
    if (Object* o = h.Get()) {
      // A frog still riding when the river goes would be destroyed with its float, so it is let go
      // first.
      ReleaseRider(*o);
      o->Destroy();
    }
  moveObj.clear();
}

// k is the index of kind in floating. Kinds 1 and 4 lie at a height of -0.7 and, in about half the
// cases, one unit further along z.
Object* FroggerWoodController::MakeFloat(const std::string& kind, int k, Vec3 at, float speedX) {
  if (k == 1 || k == 4) {
    at.y = -0.7f;
    if (Rng(*this).Range(0, 2) == 1) at.z += 1;
  }
  Object* o = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, kind);
  if (!o) return nullptr;
  o->GetTransform().SetPosition(at);
  if (auto* move = o->Get<FroggerWoodMove>()) {
    move->speedX = speedX;
    // Set before the float's Start runs, because that is where hideTime is turned into a moment on
    // the clock.
    if (levelNo <= 0) move->hideTime = 85;
  }
  moveObj.push_back(o->GetHandle());
  return o;
}

void FroggerWoodController::FloatingCreation() {
  if (floating.empty() || !flotingPoints) return;
  const int k = Rng(*this).Range(0, static_cast<int>(floating.size()));
  MakeFloat(floating[static_cast<size_t>(k)], k, flotingPoints->GetTransform().Position(),
            FloatSpeedFor(levelNo));
}

void FroggerWoodController::WoodCreation() {
  if (floating.empty()) return;
  // Uses at most the first two wood points. Each piece is shifted by a whole number from -1 to 3,
  // so the gaps differ from one round to the next.
  for (size_t i = 0; i < std::min<size_t>(2, woodPoints.size()); ++i) {
    const int k = Rng(*this).Range(0, static_cast<int>(floating.size()));
    Vec3 at = woodPoints[i]->GetTransform().Position();
    at.x += static_cast<float>(Rng(*this).Range(-1, 4));
    MakeFloat(floating[static_cast<size_t>(k)], k, at, WoodSpeedFor(levelNo));
  }
}

void FroggerWoodController::WoodCreationFnCall() {
  // From level 2 on the first wood comes almost at once instead of after startTime. timeInterval
  // must be set by then, as Start does.
  InvokeRepeating("wood", levelNo >= 2 ? 0.1 : startTime, timeInterval, [this] { WoodCreation(); });
}

// ---- Obstacles and collectables
// ------------------------------------------------------------------------------

void FroggerObstacleController::Start() {
  // Type 1 gets two trees in each half and the others three; fences stand in type 0 alone.
  const int perHalf = nodeType == 1 ? 2 : 3;
  Place(treePos, perHalf, false);
  Place(treePosSecondHalf, perHalf, false);
  if (nodeType == 0) {
    Place(fencePos, 3, true);
    Place(fencePosSecondHalf, 3, true);
  }
}

// The points come by value, so taking used ones out leaves the controller's own list whole and no
// entry is used twice. An empty entry still uses up one of the count.
void FroggerObstacleController::Place(std::vector<Object*> points, int count, bool fences) {
  for (int i = 0; i < count && !points.empty(); ++i) {
    const int at = Rng(*this).Range(0, static_cast<int>(points.size()));
    Object* point = points[static_cast<size_t>(at)];
    points.erase(points.begin() + at);
    if (!point) continue;
    std::string kind = fence;
    if (!fences) {
      if (trees.empty()) continue;
      // A type other than 0, or a single kind of tree, gets the first kind; otherwise one of the
      // first two is drawn.
      kind =
          nodeType != 0 || trees.size() < 2 ? trees[0] : trees[static_cast<size_t>(Rng(*this).Range(0, 2))];
    }
    // Made as children of this object, so they go when the node is destroyed; the handles are kept
    // for HideObjectList.
    Object* o = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, kind, &GetObject());
    if (!o) continue;
    o->GetTransform().SetPosition(point->GetTransform().Position());
    if (fences) o->GetTransform().SetLocalEuler({0, 90, 0});
    ObstacleListObj.push_back(o->GetHandle());
  }
}

void FroggerObstacleController::HideObjectList() {
  for (auto& h : ObstacleListObj)
    if (Object* o = h.Get()) o->SetActive(false);
}

void FroggerCollectableController::Start() {
  Place(collectablePos, nodeType != 0 ? 10 : 5, collectables);
  // isInsectActive governs the first half; the second half gets its insects either way.
  if (isInsectActive) Place(insectPos, 5, insects);
  Place(insectSeondHalfPos, 5, insects);
}

void FroggerCollectableController::Place(std::vector<Object*> points, int count,
                                         const std::vector<std::string>& kinds) {
  for (int i = 0; i < count && !points.empty() && !kinds.empty(); ++i) {
    const int at = Rng(*this).Range(0, static_cast<int>(points.size()));
    Object* point = points[static_cast<size_t>(at)];
    points.erase(points.begin() + at);
    if (!point) continue;
    const auto& kind = kinds[static_cast<size_t>(Rng(*this).Range(0, static_cast<int>(kinds.size())))];
    // Made under its point, so a zero local position puts it exactly there.
    if (Object* o = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, kind, point)) {
      o->GetTransform().SetLocalPosition({0, 0, 0});
      o->GetTransform().SetLocalEuler({0, static_cast<float>(Rng(*this).Range(0, 180)), 0});
    }
  }
}

void FroggerCoinEffect::Update() {
  Transform& t = GetTransform();
  if (!isPlayerHit) {
    t.Rotate({0, 2, 0}, false);
    return;
  }
  const Vec3 p = t.Position();
  // Each frame covers a share of the remaining way to a height of 25, so the coin rises fast at
  // first and then slows.
  t.SetPosition(math::Lerp(p, {p.x, 25, p.z}, math::Clamp01(fractionOfJourney * GetEngine().DeltaTime())));
}

void FroggerCoinEffect::PlayerHitFn() {
  // A second hit must not start another two-second countdown.
  if (isPlayerHit) return;
  isPlayerHit = true;
  Invoke("gone", 2, [this] { GetObject().Destroy(); });
}

void FroggerFloatController::Start() {
  posOffset = GetTransform().LocalPosition();
  // The fixed clock counts from the scene's start, so that a run is the same whenever it is played.
  if (auto* game = GetScene().FindComponent<FroggerGameController>()) clockStart_ = game->FixedClockStart();
}

void FroggerFloatController::Update() {
  // Starting from the rest position each time keeps the bobbing from adding up into a drift.
  tempPos = posOffset;
  const auto t = static_cast<float>(GetEngine().FixedTime() - clockStart_);
  // With a frequency of 1 a full swing takes 2 seconds, and the highest point comes after half a
  // second.
  tempPos.y += std::sin(t * math::kPi * frequency) * amplitude;
  GetTransform().SetLocalPosition(tempPos);
}

void FroggerObstcale::OnEnable() {
  // Being enabled again restarts the full lifetime; an old countdown would otherwise hide the
  // object too early.
  CancelInvoke("hide");
  Invoke("hide", kLifeSeconds, [this] { Hide(); });
}

// ---- Frog -------------------------------------------------------------------------------------------------

void FroggerCollider::OnTriggerEnter(Collider& other) {
  if (!Tagged(other, frogger_tags::kBlock) || !playerscript) return;
  // Blocks may overlap, so they are counted: after touching two and leaving one, the frog is still
  // held. Steering goes on meanwhile, since isForwardMove stops just the walking.
  ++overlaps_;
  blocker_ = other.GetObject().GetHandle();
  playerscript->isForwardMove = false;
}

void FroggerCollider::OnTriggerExit(Collider& other) {
  if (!Tagged(other, frogger_tags::kBlock) || !playerscript) return;
  overlaps_ = std::max(0, overlaps_ - 1);
  if (overlaps_ == 0) {
    blocker_ = {};
    playerscript->isForwardMove = true;
  }
}

void FroggerPointerController::SetBounds() {
  Object* camObject = GetScene().FindWithTag(Camera::kMainTag);
  Camera* cam = camObject ? camObject->Get<Camera>() : nullptr;
  if (!cam) return;
  // The view's corners at the pointer's depth, in the camera's own plane.
  const Vec2 screen = GetEngine().Input().screenSize;
  // Half the view's height at a distance is that distance times the tangent of half the angle: a
  // 60 degree view gives about 0.577 * kDepth.
  const float halfHeight = kDepth * std::tan(cam->fieldOfView * 0.5f * math::kDegToRad);
  const float halfWidth = halfHeight * cam->Aspect(screen);
  minX = -halfWidth, maxX = halfWidth, minY = -halfHeight, maxY = halfHeight;
  bounded_ = true;
}

void FroggerPointerController::Start() {
  if (!bounded_) SetBounds();
}

// Begins a new recovery with an empty fill, so nothing carries over from an earlier hold.
void FroggerPointerController::Show() {
  GetObject().SetActive(true);
  fillamount = 0;
  if (progressImage) progressImage->SetFill(0);
  GetTransform().SetLocalPosition({0, 0, kDepth});
}

void FroggerPointerController::FixedUpdate() {
  if (isPauseGame) return;
  const float dt = GetEngine().FixedDeltaTime();
  const Vec3 acc = GetEngine().Input().acceleration;
  Vec2 v{acc.x, acc.y};
  // Caps the tilt at length 1, so a diagonal pulls no harder than a straight one: {1, 1} becomes
  // about {0.71, 0.71}.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  currentXPos = math::Lerp(currentXPos, v.x * _speed / gyroMax, dt * Velocity);
  currentYPos = math::Lerp(currentYPos, v.y * _speed / gyroMax, dt * Velocity);
  currentXPos = std::clamp(currentXPos, minX, maxX + 0.5f);
  // The outer max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. With minY at -5 the range is -1.5 to 1.5; with -3 both limits become 0.5.
  currentYPos = std::clamp(currentYPos, minY + 3.5f, std::max(minY + 3.5f, -minY - 3.5f));
  GetTransform().SetLocalPosition({currentXPos, currentYPos, kDepth});

  Object* camObject = GetScene().FindWithTag(Camera::kMainTag);
  if (!camObject) return;
  const Vec3 from = camObject->GetTransform().Position();
  const Vec3 through = GetTransform().Position();
  // Casts from the camera through the pointer, so what counts is what the player sees behind it,
  // not what is near it in space.
  const auto hit = Physics::Of(GetEngine()).Raycast(from, glm::normalize(through - from), 10000);
  if (!hit) return;  // nothing under it: the fill stays
  if (hit->collider && hit->collider->GetObject().HasTag(frogger_tags::kPlayer)) {
    // Time adds up while the frog is the first thing hit, and kRecoverAt seconds of it end the
    // wait.
    fillamount += dt;
    if (progressImage) progressImage->SetFill(std::min(1.0f, fillamount / kRecoverAt));
    if (fillamount >= kRecoverAt) {
      if (playerController) playerController->TwistComplete();
      GetObject().SetActive(false);
    }
  } else {
    // Pointing at something else loses the progress; the hold must start again from zero.
    fillamount = 0;
    if (progressImage) progressImage->SetFill(0);
  }
}

void FroggerCameraFollow::FixedUpdate() {
  if (!target) return;
  Transform& t = GetTransform();
  const auto* frog = target->Get<FroggerPlayerController>();
  if (frog) {
    const bool onItsWay = frog->_isMoving && !frog->isHit;
    // riding_ glides between 0 at rest and 1 on the way, with a separate ease for each direction.
    // The eases apply per fixed step and are not scaled by time, so another step length would
    // change how quickly the camera moves.
    riding_ += ((onItsWay ? 1.0f : 0.0f) - riding_) * (onItsWay ? pitchEase : restEase);
  }
  const Vec3 at = math::Lerp(offset, playOffset, riding_);
  Vec3 p = t.Position();
  const Vec3 f = target->GetTransform().Position();
  // Height and depth follow the frog while x is left alone, so steering sideways does not swing
  // the camera.
  p.y += (f.y + at.y - p.y) * smoothSpeed;
  p.z += (f.z + at.z - p.z) * smoothSpeed;
  t.SetPosition(p);
  if (frog) {
    constexpr float kEasy = FroggerPlayerController::kIdealSpeed, kFull = FroggerPlayerController::kMaxSpeed;
    // 0 at the ideal speed or below, 1 at the top speed and 0.5 halfway between; a hit frog counts
    // as standing.
    const float pace =
        frog->isHit ? 0 : std::clamp((frog->CurrentSpeed - kEasy) / (kFull - kEasy), 0.0f, 1.0f);
    lifted_ += (pace * lookAhead - lifted_) * pitchEase;
    // Taking off the lift tips the camera up as the frog gets faster, which shows more of the way
    // ahead.
    t.SetEuler({math::Lerp(pitch, playPitch, riding_) - lifted_, 0, 0});
  }
}

void FroggerSideWalls::FixedUpdate() {
  if (!frog) return;
  Vec3 p = GetTransform().Position();
  p.z = frog->GetTransform().Position().z;
  GetTransform().SetPosition(p);
}

void FroggerPlayerController::Start() {
  body = GetObject().GetInChildren<Rigidbody>(true);
  // The start node is first in the list, so it is also the first to be dropped.
  nodes = {startNode};
  if (froggerCam && (leftSideObject || rightSideObject)) {
    const Vec2 screen = GetEngine().Input().screenSize;
    // Finds the world x of the right screen edge, so the side objects move apart by as much as
    // this screen's shape calls for.
    const float edge = froggerCam->ScreenToWorld({screen.x, screen.y * 0.5f}, froggerCam->nearClip, screen).x;
    const float a = edge - kStartX;
    auto push = [](Object* o, float by) {
      if (!o) return;
      Vec3 p = o->GetTransform().LocalPosition();
      p.z += by;
      o->GetTransform().SetLocalPosition(p);
    };
    push(leftSideObject, -a);
    push(rightSideObject, a);
  }
}

void FroggerPlayerController::StartGame() {
  _isMoving = true;
  if (playerAnim) playerAnim->SetTrigger("Walk");
}

// Delayed calls already waiting, such as the respawn, check isPauseGame themselves and do nothing
// once it is set.
void FroggerPlayerController::PauseGame() {
  _isMoving = false;
  isPauseGame = true;
  if (pointercontroller) pointercontroller->isPauseGame = true;
}

Object* FroggerPlayerController::CurrentNode() const {
  // Searches from the newest end, skipping handles whose node no longer exists.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (Object* o = it->Get()) return o;
  return nullptr;
}

Object* FroggerPlayerController::Riding() const {
  Object* parent = GetObject().Parent();
  return parent && parent->HasTag(frogger_tags::kFloat) ? parent : nullptr;
}

void FroggerPlayerController::FixedUpdate() {
  if (!_isMoving || isPauseGame) return;
  const float dt = GetEngine().FixedDeltaTime();
  const Vec3 acc = GetEngine().Input().acceleration;
  Transform& t = GetTransform();
  if (isForwardMove) {
    t.SetPosition(t.Position() + t.Forward() * dt * CurrentSpeed);
    // The forward tilt changes the speed instead of setting it: a held tilt adds up with each step
    // until the clamp stops it, and a level board keeps the pace. A blocked frog skips this part
    // and keeps its speed.
    dir.y = acc.y * _speedTemp / gyroMax;
    CurrentSpeed = std::clamp(CurrentSpeed + dir.y * _playerSpeedFactor, 0.0f, _playerMaxSpeed);
    if (playerAnim) {
      float animSpeed = playerAnim->GetFloat("speed");
      // The branches are tried in order, and a speed that meets none of them leaves the animation
      // as it was.
      if (CurrentSpeed == 0)
        animSpeed = 0;
      else if (CurrentSpeed <= _playerIdealSpeed)
        animSpeed = 0.5f;
      else if (CurrentSpeed > 4)
        animSpeed = 2;
      else if (CurrentSpeed > 2)
        animSpeed = 1.5f;
      playerAnim->SetFloat("speed", animSpeed);
      playerAnim->speed = std::max(animSpeed, 0.0f);
    }
  }
  dir.x = acc.x;
  // A tilt of 0.01 or less is ignored, so a nearly level board leaves the heading as it is.
  if (std::fabs(acc.x) > 0.01f) {
    _normalizedRotation.x = math::Lerp(_normalizedRotation.x, acc.x * _speedTemp / gyroMax, Velocity * dt);
    // Limited to 90 degrees either way, so the frog can go sideways but not turn back.
    xValue = std::clamp(tempvelue * _normalizedRotation.x, -90.0f, 90.0f);
    t.SetEuler({0, xValue, 0});
  }
}

void FroggerPlayerController::Detach() {
  if (GetObject().Parent()) GetObject().SetParent(nullptr, true);
}

void FroggerPlayerController::SetCollider(Vec3 size, Vec3 centre) {
  if (!frogCollider) return;
  frogCollider->size = size;
  frogCollider->SetCenter(centre);
}

// First step of the recovery: Hit, then TwistCallDelay after 0.3 seconds, then the pointer's hold,
// then TwistComplete. isHit stays set until that last step, so further hazards do nothing in
// between.
void FroggerPlayerController::Hit() {
  if (isHit) return;
  if (frogObj) frogObj->SetActive(false);
  Detach();
  _isMoving = false;
  if (body) {
    // Stops the physics from carrying the hidden frog on while it waits to be put back.
    body->SetKinematic(true);
    body->SetVelocity({0, 0, 0});
  }
  isHit = true;
  Emit("hit", GetTransform().Position());
  Invoke("respawn", 0.3, [this] { TwistCallDelay(); });
}

void FroggerPlayerController::TwistCallDelay() {
  if (isPauseGame) return;
  Detach();
  // The half reached decides the points, so a hit after the halfway mark does not cost the way
  // already made.
  const auto& points = isCrossFirstHalf ? playerSpawnPosSecondhalf : playerSpawnPos;
  if (Object* p = Pick(*this, points)) {
    const Vec3 at = p->GetTransform().Position();
    // The point gives x and z; the height is set to walking level, which also brings back a frog
    // that was swimming.
    GetTransform().SetPosition({at.x, kWalkY, at.z});
  } else {
    Vec3 at = GetTransform().Position();
    GetTransform().SetPosition({at.x, kWalkY, at.z});
  }
  swimming_ = false;
  GetTransform().SetEuler({0, 0, 0});
  xValue = 0;
  if (frogObj) frogObj->SetActive(true);
  if (pointercontroller) pointercontroller->Show();
  // The collider takes its waiting size while the pointer has to find it; TwistComplete restores
  // the normal one.
  SetCollider(kWaitColliderSize, kWaitColliderCentre);
  if (frogBlinkEffect) frogBlinkEffect->SetActive(true);
  if (playerAnim) playerAnim->SetTrigger("Walk");
  _normalizedRotation.x = 0;
  if (nodeNo > 3 && !nodes.empty())
    if (Object* oldest = nodes.front().Get())
      if (auto* obstacles = oldest->Get<FroggerObstacleController>()) obstacles->HideObjectList();
  Emit("respawn", GetTransform().Position());
}

void FroggerPlayerController::TwistComplete() {
  // Ignored unless a hit is being recovered from, so a stray call cannot change the frog's speed
  // or collider.
  if (isPauseGame || !isHit) return;
  isHit = false;
  Detach();
  backJumpCount = 0;
  CurrentSpeed = _playerIdealSpeed;
  Invoke("walk on", 1, [this] {
    // The game may be paused or the frog hit again within this second, so both are checked once
    // more.
    if (!isPauseGame && !isHit) ResetPlayerMove();
  });
  SetCollider(kColliderSize, kColliderCentre);
  if (frogBlinkEffect) frogBlinkEffect->SetActive(false);
  if (playerAnim) {
    playerAnim->SetFloat("speed", 1);
    playerAnim->SetTrigger("Walk");
  }
  Emit("recover", GetTransform().Position());
}

void FroggerPlayerController::TwistCallFn() {
  // The answer to a twist prompt that this game never shows: back at a point of this half, walking on.
  if (Object* p = Pick(*this, isCrossFirstHalf ? playerSpawnPosSecondhalf : playerSpawnPos)) {
    const Vec3 at = p->GetTransform().Position();
    GetTransform().SetPosition({at.x, kWalkY, at.z});
  }
  GetTransform().SetEuler({0, 90, 0});
  Invoke("walk on", 1, [this] { ResetPlayerMove(); });
}

void FroggerPlayerController::Nodegeneerator() {
  if (nodeNo == 2)
    if (Object* traffic = startvehicleObj.Get()) traffic->Destroy();
  ++tempLevelNo;
  // The level rises with every second node: counting from 0, the calls give 1, 2, 3, 4 and the
  // level goes up at 2 and 4.
  if (tempLevelNo % 2 == 0) ++levelNo;
  const std::string& kind = nodeTemplates[static_cast<size_t>(std::clamp(nodeTye, 0, 1))];
  if (Object* node = GetEngine().Instantiate(FroggerGameController::ASSET_FOLDER_PATH, kind)) {
    node->GetTransform().SetPosition({kNodeX, 0, kNodeDepth * static_cast<float>(nodeNo) - 22});
    // Passed on right after the node is made, because the Start of road and river read the level.
    if (auto* road = node->GetInChildren<FroggerVehicleController>(true)) road->levelNo = levelNo;
    if (auto* river = node->GetInChildren<FroggerWoodController>(true)) river->levelNo = levelNo;
  }
  // Drops the oldest entry once enough nodes stand. The new node is not added here but when the
  // frog touches its entry, so the list gains one and loses one per crossing.
  if (nodeNo > 2 && !nodes.empty()) {
    if (Object* oldest = nodes.front().Get()) {
      ReleaseRider(*oldest);
      oldest->Destroy();
    }
    nodes.erase(nodes.begin());
  }
  ++nodeNo;
  // Draws the type for the next call; the node just made used the draw of the call before.
  nodeTye = Rng(*this).Range(0, 2);
}

void FroggerPlayerController::OnTriggerEnter(Collider& other) {
  // Once the restart menu is open the frog stays as it is, whatever reaches it.
  if (isPauseGame) return;
  Object& o = other.GetObject();
  const Vec3 at = o.GetTransform().Position();
  // The tags are tried in order and the first match decides, so one contact has one effect.
  if (o.HasTag(frogger_tags::kHazard)) {
    if (!isHit) Hit();
  } else if (o.HasTag(frogger_tags::kEntry)) {
    // Switched off at once, so that one entry cannot make two nodes.
    o.SetActive(false);
    if (auto* spawn = o.Get<FroggerSpawnController>()) {
      playerSpawnPos = spawn->playerSpawnPos;
      playerSpawnPosSecondhalf = spawn->playerSpawnPosSecondHalf;
    }
    // The entered node is added before the generator runs, which may drop one from the front of
    // the same list.
    if (Object* node = o.Parent()) nodes.push_back(node->GetHandle());
    Nodegeneerator();
    // A new node starts in its first half, so respawns use that half's points again.
    isCrossFirstHalf = false;
    Emit("node", at);
  } else if (o.HasTag(frogger_tags::kFloat)) {
    // Becoming a child of the float is what carries the frog along. A standing or hit frog is not
    // picked up.
    if (_isMoving && !isHit) GetObject().SetParent(&o, true);
  } else if (o.HasTag(frogger_tags::kCoin)) {
    // Hidden before the points are added, so a coin pays once.
    o.SetActive(false);
    if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
    if (miniGameController) miniGameController->AddScore(kCoinScore);
    Emit("coin", at);
  } else if (o.HasTag(frogger_tags::kHalfWay)) {
    o.SetActive(false);
    isCrossFirstHalf = true;
  } else if (o.HasTag(frogger_tags::kLand) || o.HasTag(frogger_tags::kSwim)) {
    // After a change between land and water, further ones are ignored for a second, so contacts
    // close together at the bank do not make the frog flip to and fro.
    if (isHitSwimObj) return;
    Vec3 p = GetTransform().Position();
    const bool swim = o.HasTag(frogger_tags::kSwim);
    p.y = swim ? kSwimY : kWalkY;
    GetTransform().SetPosition(p);
    if (playerAnim) playerAnim->SetTrigger(swim ? "swim" : "Walk");
    if (swim) ++swims_;
    swimming_ = swim;
    isHitSwimObj = true;
    Invoke("swim guard", 1, [this] { ResetHitSwim(); });
    Emit(swim ? "splash" : "land", GetTransform().Position());
  }
}

void FroggerPlayerController::OnTriggerExit(Collider& other) {
  // Leaving what it rides lets the frog go, so it does not drift on over land.
  if (other.GetObject().HasTag(frogger_tags::kFloat) && GetObject().Parent() == &other.GetObject()) Detach();
}

// ---- Scene ------------------------------------------------------------------------------------------------

void FroggerGameController::OnSceneReady() {
  // Noted when the scene is ready; the bobbing floats subtract it, so that they begin at the same
  // phase in each run.
  fixedClockStart_ = GetEngine().FixedTime();
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<FroggerGameController>().Weak().lock(),
                                                     [this] {
                                                       if (playerController) playerController->PauseGame();
                                                     });
  InitEnvironment();
}

void FroggerGameController::InitEnvironment() {
  // ready_ turns true once a usable environment has been taken; the loader is given its negation
  // and a time limit.
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void FroggerGameController::EnvironmentReady(Object* environment) {
  if (!environment) return;
  auto* asset = environment->Get<FroggerAssetController>();
  // An environment without a frog is turned down and ready_ stays false, so no start is scheduled.
  if (!asset || !asset->playerController) return;
  ready_ = true;
  environment->GetTransform().SetPosition({FroggerPlayerController::kStartX, 0, 0});
  tempBgObj = environment->GetHandle();
  playerController = asset->playerController;
  playerController->miniGameController = miniGameController;
  // The camera and the recovery pointer belong to the scene: join them to the frog.
  if (Object* camObject = GetScene().FindWithTag(Camera::kMainTag)) {
    playerController->froggerCam = camObject->Get<Camera>();
    // The camera does nothing until it has a target, so it begins to follow here.
    if (auto* follow = camObject->Get<FroggerCameraFollow>()) follow->target = &playerController->GetObject();
  }
  if (auto* pointer = GetScene().FindComponent<FroggerPointerController>(true)) {
    pointer->playerController = playerController;
    playerController->pointercontroller = pointer;
    playerController->pointerObj = &pointer->GetObject();
    // The pointer stays hidden until a hit, when the frog calls Show.
    pointer->GetObject().SetActive(false);
  }
  if (auto* walls = environment->GetInChildren<FroggerSideWalls>(true))
    walls->frog = &playerController->GetObject();
  if (loadingBg) loadingBg->SetActive(false);
  Invoke("start", kLeadInSeconds, [this] { StartGame(); });
}

void FroggerGameController::StartGame() {
  // The restart menu may have been opened during the lead-in; the run must not start behind it.
  if (!playerController || playerController->isPauseGame) return;
  miniGameController->StartMiniGame();
  playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::FroggerBGM, CorvaneMusic::Frogger, "FroggerBGM");
}

}  // namespace corvane
