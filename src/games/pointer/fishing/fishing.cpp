/*
 * Runs the fishing game from cast to catch. FishPlayerController lowers the line, waits at the
 * bottom and raises it, while FishCollisionController steers the hook sideways and hangs on it
 * what it touches. At the surface a catch without hazards leads straight to the next level; an
 * empty hook or a hazard first calls for a twist of the board. FishController fills each level
 * with fish and hazards from the level table. The classes share state through public flags and
 * speeds, so the order in which these are set and reset matters.
 */
#include "games/pointer/fishing/fishing.h"

#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/tilt_aim.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

/// Where the hook rests on the rod between casts, and where the line and the trigger hang.
constexpr Vec3 kHookOnRod{0, -0.12f, 0};
// Local rest position of the whole line, restored when the hook surfaces.
constexpr Vec3 kLineRest{0, -0.9796216f, 0};
// Local rest position of the catching trigger, restored together with the line so that the next
// cast starts from the same place.
constexpr Vec3 kTriggerRest{0, -0.61f, 0};
// Replaces the level's rising speed, which is 1.3 at level 3, once a bonus fish or a hazard ends
// the catching.
constexpr float kFastRise = 10;
// Seconds until the next throw after a bonus fish or a delaying hazard, in place of the usual 1.5.
// ResetGamePlay uses it for one cast and then puts the usual value back.
constexpr float kLongRecast = 4;

// Switches off whichever of the two colliders the object has, so that something on the hook sets
// off no more triggers.
void DisableBox(Object& object) {
  if (auto* box = object.Get<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* circle = object.Get<CircleCollider2D>()) circle->SetEnabled(false);
}

}  // namespace

// ---- The level table ---------------------------------------------------------------------------------

const FishLevelRow& FishLevel(int level) {
  // One row per level from 0 to 7. A negative number of eel points tells FishController::OnEnable
  // to leave both of its eel numbers as they are.
  static const FishLevelRow rows[] = {
      {30, 10, 0, 5, 2, 2, 1, -1, -1, 0},  {30, 10, 2, 5, 2, 2, 1, 2, 1, 1},
      {40, 13, 2, 10, 5, 4, 2, 4, 2, 1},   {40, 13, 2, 10, 5, 8, 3, 6, 3, 1},
      {45, 13, 2, 13, 6, 10, 4, 8, 3, 2},  {50, 16, 2, 20, 7, 10, 4, 10, 4, 2},
      {50, 16, 2, 22, 7, 10, 2, 10, 4, 2}, {50, 20, 2, 22, 8, 13, 7, 10, 5, 2},
  };
  // Levels outside the table take the nearest row: 12 reads row 7 and -1 reads row 0.
  return rows[std::clamp(level, 0, 7)];
}

// ---- Fish -------------------------------------------------------------------------------------------------

void FishMovement::OnEnable() {
  // A distance per physics step, not per second: FixedUpdate adds it without multiplying by the
  // step time.
  randomSpeed = GetEngine().GetRandom().Range(0.01f, 0.017f);
  // The size is read half a second late because EnableRandomFish may still change the scale after
  // the fish has been made.
  Invoke("ResetScaleValue", 0.5, [this] { ResetScaleValue(); });
}

// Read from y because x carries the sign of the facing, and a negative size would turn the fish
// the wrong way round.
void FishMovement::ResetScaleValue() { fishScale = GetTransform().LossyScale().y; }

// A collected fish flies up, a hooked one keeps still relative to the hook, and any other swims.
// The collected state is tested first because such a fish is still marked as hit.
void FishMovement::FixedUpdate() {
  if (isCollect) {
    Transform& t = GetTransform();
    const Vec3 at = t.LocalPosition();
    const Vec3 to{at.x, 20, at.z};
    // Covers a share of the remaining way at each step, so the fish starts fast and slows down.
    // The clamp keeps that share at 1 or less, so it cannot overshoot.
    t.SetLocalPosition(at + (to - at) * math::Clamp01(speed * GetEngine().FixedDeltaTime()));
    return;
  }
  if (isHit) return;
  GetTransform().Translate({isLeftSide ? randomSpeed : -randomSpeed, 0, 0});
}

// The turning zones at the sides set direction and mirroring together: a positive x scale goes
// with swimming toward -x, a negative one with +x. A hooked fish ignores them.
void FishMovement::OnTriggerEnter(Collider& other) {
  if (isHit) return;
  if (other.GetObject().HasTag(fishing_tags::kTurnLeft)) {
    isLeftSide = false;
    GetTransform().SetLocalScale({fishScale, fishScale, fishScale});
  } else if (other.GetObject().HasTag(fishing_tags::kTurnRight)) {
    isLeftSide = true;
    GetTransform().SetLocalScale({-fishScale, fishScale, fishScale});
  }
}

// The flag stops the swimming and turning and also keeps the hook from catching and scoring the
// same fish twice.
void FishMovement::HitHook() {
  isHit = true;
  if (fishAnim) fishAnim->SetEnabled(false);
}

// Starts the flight upward and removes the fish after 0.8 seconds, so pointers to it must be
// dropped before then.
void FishMovement::FishCollectFn() {
  isCollect = true;
  Invoke("FishHideFn", 0.8, [this] { FishHideFn(); });
}

void FishMovement::FishHideFn() { GetObject().Destroy(); }

// ---- Hazards ------------------------------------------------------------------------------------------

void FishObstacles::Start() {
  if (type == kFloatingHazard) {
    const int r = GetEngine().GetRandom().Range(-75, 75);
    GetTransform().SetEuler({0, 0, static_cast<float>(r)});
  }
}

// Moves like a collected fish, but only after ObstacleCollectFn. Until then the hazard stays where
// its parent holds it.
void FishObstacles::FixedUpdate() {
  if (!isCollect) return;
  Transform& t = GetTransform();
  const Vec3 at = t.LocalPosition();
  const Vec3 to{at.x, 15, at.z};
  t.SetLocalPosition(at + (to - at) * math::Clamp01(speed * GetEngine().FixedDeltaTime()));
}

// The hazard is destroyed a second later, so ClearObstacleFn forgets its pointer right after this
// call.
void FishObstacles::ObstacleCollectFn() {
  isCollect = true;
  Invoke("FishHideFn", 1.0, [this] { FishHideFn(); });
}

void FishObstacles::FishHideFn() { GetObject().Destroy(); }

// The bobbing is added to this position rather than to the current one, so it cannot drift away
// over time.
void FishFloatController::Awake() { posOffset = GetTransform().LocalPosition(); }

void FishFloatController::OnEnable() {
  // The wait staggers the start of the motion. The sine itself runs on the shared clock, so two
  // objects of equal frequency move in step once both have started.
  const float wait = GetEngine().GetRandom().Range(0.1f, 1.0f);
  Invoke("MoveStart", wait, [this] { MoveStart(); });
}

void FishFloatController::Update() {
  // The hook clears this flag when it catches a floating hazard; otherwise the bobbing would keep
  // overwriting the position on the hook.
  if (!isMove) return;
  const float a = amplitude * std::sin(static_cast<float>(math::kPi) * frequency *
                                       static_cast<float>(GetEngine().FixedTime()));
  // The same offset goes to x and y, so the motion is along a diagonal.
  GetTransform().SetLocalPosition(posOffset + Vec3{a, a, 0});
}

// ---- Line and fisherman ---------------------------------------------------------------------------------

void FishLineRender::LateUpdate() {
  if (!render || !startObj || !endObj) return;
  // Set in LateUpdate, after the ends have moved, so that the line does not trail behind them.
  render->points.assign({startObj->GetTransform().Position(), endObj->GetTransform().Position()});
}

// Listens for the end of the throwing animation. That event carries the cast on: without it
// ThrowAnimCompleted is not reached from here and the hook stays on the rod.
void FishermanController::Start() {
  if (auto* animator = GetObject().Get<Animator>())
    animator->EventRaised.Subscribe(GetHandle<FishermanController>().Weak().lock(),
                                    [this](const std::string& e) {
                                      if (e == kThrowEnded) AnimationCallBack();
                                    });
}

void FishermanController::AnimationCallBack() {
  if (playerScript) playerScript->ThrowAnimCompleted();
}

// ---- The hook ---------------------------------------------------------------------------------------------

void FishCollisionController::Start() {
  Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag);
  Camera* camera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
  if (camera) {
    // The edges of the view are taken at the hook's own depth, because with a perspective camera
    // they would lie elsewhere at another distance.
    const float d = std::fabs(GetTransform().Position().z - cameraObject->GetTransform().Position().z);
    const Vec4 view = CameraViewAt(*camera, d, GetEngine().Input().screenSize);
    minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
    const Vec2 screen = GetEngine().Input().screenSize;
    _screenRightBoundary = CorvaneHelper::GetWorldPosition(GetEngine(), screen.x, screen.y).x;
  }
  // Keeps the hook 0.2 inside both edges. The y range is zero since tilting steers it sideways
  // only.
  pointer.min = {minX + 0.2f, 0};
  pointer.max = {maxX - 0.2f, 0};
  auto place = [](Object* blocker, float x) {
    if (!blocker) return;
    const Vec3 at = blocker->GetTransform().Position();
    blocker->GetTransform().SetPosition({x, at.y, at.z});
  };
  // The blockers are placed at equal distances from x = 0, beyond the right edge and its mirror
  // image, and keep their own y and z.
  place(leftBlocker, -(_screenRightBoundary + kBlockerOffset));
  place(rightBlocker, _screenRightBoundary + kBlockerOffset);
}

void FishCollisionController::FixedUpdate() {
  if (!isMoveActive) return;
  // The position is copied in before each step because ResetGamePlay and ShowTwistIndicator set
  // currentXPos to 0 from outside; without this the pointer would go on from its old place.
  pointer.position = {currentXPos, 0};
  pointer.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  currentXPos = pointer.position.x;
  const Vec3 at = GetTransform().Position();
  // Writes x alone and keeps y and z as found, so that steering does not undo the descent.
  GetTransform().SetPosition({currentXPos, at.y, at.z});
}

// Moves the object under the hook point, out of the fish group. GenerateFishFn can then destroy
// the old group without taking the catch with it.
void FishCollisionController::Hang(Object& what) {
  what.SetParent(fishHookPoint, true);
  what.GetTransform().SetLocalPosition({0, 0, 0});
  DisableBox(what);
}

// Sorts a contact by tag into fish, surface or hazard. Fish and hazards count only while
// isCatchActive is set, which happens at the bottom, so the hook passes them untouched on its way
// down.
void FishCollisionController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  Random& random = GetEngine().GetRandom();
  if (o.HasTag(fishing_tags::kFish) && isCatchActive) {
    auto* fish = o.Get<FishMovement>();
    if (!fish || fish->isHit) return;
    fish->HitHook();
    Hang(o);
    // Points are given at the moment of the catch, not at the surface, and a hazard that spoils
    // the catch later does not take them back.
    if (playerController) playerController->AddScore(fish->points);
    const bool facingRight = o.GetTransform().LocalScale().x > 0;
    // The hanging angle depends on the sign of the x scale, so that mirrored fish hang mirrored
    // too. The random spread keeps several fish on one hook from lying in a single line.
    const int r = facingRight ? random.Range(-125, -55) : random.Range(55, 125);
    o.GetTransform().SetLocalEuler({0, 0, static_cast<float>(r)});
    fishList.push_back(&o);
    GameSounds::Play(*this, fish->fishType == 1 || fish->points > 10 ? "FishBonus" : "FishCatch");
    // A fish of type 1 ends the catching: the line goes up at speed 10, the next throw waits 4
    // seconds, and whatever the hook passes on the way is left alone.
    if (fish->fishType == 1 && playerController) {
      playerController->upSpeedFactor = kFastRise;
      playerController->reCastTime = kLongRecast;
      isCatchActive = false;
    }
    Emit(fish->fishType == 1 ? "bigfish" : "fish", o);
  } else if (o.HasTag(fishing_tags::kSurface)) {
    Surfaced();
  } else if (o.HasTag(fishing_tags::kHazard) && isCatchActive) {
    auto* hazard = o.Get<FishObstacles>();
    if (!hazard) return;
    // Hitting a hazard ends both steering and catching, so at most one hazard is taken per cast.
    isMoveActive = false;
    isCatchActive = false;
    if (hazard->SpoilsCatch()) {
      // The fish are hidden but stay in the list, so Surfaced still finds the list filled after a
      // spoiled catch.
      for (Object* fish : fishList) fish->SetActive(false);
    } else if (hazard->type == kFloatingHazard) {
      if (auto* bob = o.Get<FishFloatController>()) bob->isMove = false;
    }
    if (playerController) {
      playerController->upSpeedFactor = kFastRise;
      if (hazard->type == kDelayingHazard) playerController->reCastTime = kLongRecast;
    }
    // Kept until ClearObstacleFn runs after the twist; Surfaced reads this list to decide whether
    // a twist is needed.
    obstacleList.push_back(&o);
    Hang(o);
    GameSounds::Play(*this, "FishingObstacleHit");
    Emit(hazard->SpoilsCatch() ? "spoiled" : "hazard", o);
  }
}

// Ends a cast. The hook goes back to the rod first, then line and trigger return to rest, and only
// then is the catch collected and the next stage chosen.
void FishCollisionController::Surfaced() {
  FishPlayerController* player = playerController;
  if (!player) return;
  if (player->tempObj && player->parentObj) {
    player->tempObj->SetParent(player->parentObj, false);
    player->tempObj->GetTransform().SetLocalPosition(kHookOnRod);
    player->tempObj->GetTransform().SetLocalEuler({0, 0, 0});
  }
  player->GetTransform().SetLocalPosition(kLineRest);
  GetTransform().SetLocalPosition(kTriggerRest);
  if (player->fishermanAnim) player->fishermanAnim->SetTrigger("Pull");
  // FishPlayerController switches this collider on at the bottom. Switching it off here leaves the
  // way free for the next descent.
  if (player->topCollider) player->topCollider->SetActive(false);
  for (Object* fish : fishList)
    if (auto* movement = fish->Get<FishMovement>()) movement->FishCollectFn();
  isMoveActive = false;
  isCatchActive = false;
  // Both facts are read before the fish list is cleared at the end.
  const bool empty = fishList.empty();
  const bool hazard = !obstacleList.empty();
  player->Emit(empty ? "empty" : "landed");
  // Three fish and no hazard go straight to ResetGamePlay. Three fish with a hazard, or nothing at
  // all, show the twist first, and ResetGamePlay follows when the indicator hides.
  if (empty || hazard)
    player->ShowTwistIndicator();
  else
    player->ResetGamePlay();
  // The collected fish destroy themselves 0.8 seconds later, so their pointers must not outlive
  // this call.
  fishList.clear();
}

// Runs after the twist. A hazard that spoils the catch vanishes at once, while the others fly up
// and are removed a second later.
void FishCollisionController::ClearObstacleFn() {
  for (Object* o : obstacleList) {
    auto* hazard = o->Get<FishObstacles>();
    if (!hazard) continue;
    if (hazard->SpoilsCatch())
      o->Destroy();
    else
      hazard->ObstacleCollectFn();
  }
  obstacleList.clear();
}

// ---- The fish group -----------------------------------------------------------------------------------

void FishController::OnEnable() {
  // The level is read once, when the group is enabled. A group must therefore be made after the
  // level has gone up; without a player it falls back to level 0.
  auto* player = GetScene().FindComponent<FishPlayerController>();
  levelno = player ? player->levelNo : 0;
  const FishLevelRow& row = FishLevel(levelno);
  posCount = row.fishPoints;
  _noOfFishEnabled = row.fish;
  _noOfBonousEnabled = row.bonus;
  obstacleCount = row.hazardPoints;
  _noOfObstacleEnabled = row.hazards;
  urchinsCount = row.urchinPoints;
  _noOfurchinsEnabled = row.urchins;
  if (row.eelPoints >= 0) {
    eelsCount = row.eelPoints;
    _noOfEelsEnabled = row.eels;
  }
  _noOfMineEnabled = row.mines;
  // This depth places the mines and is separate from the depth of the line in
  // FishPlayerController. At level 1 it is 11.5.
  depth = 2.0f * static_cast<float>(levelno) + 9.5f;
}

namespace {

/// The first `count` spawn points, as a candidate list.
std::vector<Object*> FirstPoints(const std::vector<Object*>& points, int count) {
  // A count above the number of points takes them all and a negative one takes none, so the range
  // cannot run past the end.
  const auto n = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(points.size())));
  return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Reads a spawn point's number from its name: "27" gives 27, while an empty name or one with other
// characters, such as "P27", gives 0.
int PointNumber(const Object& point) {
  const std::string& name = point.Name();
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(name);
}

}  // namespace

// Draws a random point and removes it from the candidates, so two objects from the same list never
// share a point. Gives null when the points have run out, when the point is missing or when no
// template is named.
Object* FishController::Place(std::vector<Object*>& candidates, const std::string& templ, Vec3 local) {
  if (candidates.empty()) return nullptr;
  // The upper end of the range is excluded, which makes the size itself the right limit for an
  // index.
  const int i = GetEngine().GetRandom().Range(0, static_cast<int>(candidates.size()));
  Object* point = candidates[static_cast<size_t>(i)];
  candidates.erase(candidates.begin() + i);
  if (!point || templ.empty()) return nullptr;  // a missing point is skipped, but used up
  Object* made = GetEngine().Instantiate(FishGameController::ASSET_FOLDER_PATH, templ, point);
  if (made) made->GetTransform().SetLocalPosition(local);
  return made;
}

void FishController::FishandObstacleCreation() {
  EnableRandomFish();
  EnableRandomObstacle();
  EnableRandomUrchins();
  EnableRandomEels();
  EnableRandomMine();
}

// Bonus fish are placed first. They draw from the same candidates as the ordinary ones, which
// could otherwise use up the points before them.
void FishController::EnableRandomFish() {
  Random& random = GetEngine().GetRandom();
  std::vector<Object*> candidates = FirstPoints(fishPos, posCount);
  for (int i = 0; i < _noOfBonousEnabled && !bonusTemplates.empty(); ++i) {
    const auto& templ =
        bonusTemplates[static_cast<size_t>(random.Range(0, static_cast<int>(bonusTemplates.size())))];
    if (Object* made = Place(candidates, templ, {0, 0, 0})) fishList.push_back(made);
  }
  for (int i = 0; i < _noOfFishEnabled && !fishTemplates.empty(); ++i) {
    const auto& templ =
        fishTemplates[static_cast<size_t>(random.Range(0, static_cast<int>(fishTemplates.size())))];
    Object* made = Place(candidates, templ, {0, 0, 0});
    if (!made) continue;
    fishList.push_back(made);
    // Random sizes begin at level 6; below that, the fish keep the scale of their template.
    if (levelno < 6) continue;
    // Place makes the fish a child of its spawn point, so the parent's name holds the number.
    const int number = PointNumber(*made->Parent());
    // Points up to 25 are left out, and of the rest one fish in four is resized, as the draw gives
    // 0 to 3.
    if (number > 25 && random.Range(0, 4) == 2) {
      const float s = number > 30 ? random.Range(0.8f, 1.2f) : random.Range(1.0f, 1.5f);
      const Vec3 scale = made->GetTransform().LocalScale();
      // The sign of x is the facing and has to survive the change: with a scale of -0.7 and a size
      // of 1.2 the fish becomes (-1.2, 1.2, 1.2).
      made->GetTransform().SetLocalScale({scale.x < 0 ? -s : s, s, s});
    }
  }
}

void FishController::EnableRandomObstacle() {
  Random& random = GetEngine().GetRandom();
  std::vector<Object*> candidates = FirstPoints(obstaclePos, obstacleCount);
  for (int i = 0; i < _noOfObstacleEnabled; ++i) {
    // Picks an index from 7 to 12. If the list is shorter the name stays empty, and Place then
    // uses up a point without making anything.
    const size_t index = static_cast<size_t>(random.Range(7, 13));
    const std::string templ = index < obstacleTemplates.size() ? obstacleTemplates[index] : std::string();
    if (Object* made = Place(candidates, templ, {0, 0, 0})) obstacleList.push_back(made);
  }
}

void FishController::EnableRandomUrchins() {
  std::vector<Object*> candidates = FirstPoints(urchinsPos, urchinsCount);
  const std::string templ = kUrchinTemplate < static_cast<int>(obstacleTemplates.size())
                                ? obstacleTemplates[kUrchinTemplate]
                                : std::string();
  for (int i = 0; i < _noOfurchinsEnabled; ++i)
    if (Object* made = Place(candidates, templ, {0, 0, 0})) urchinsList.push_back(made);
}

void FishController::EnableRandomEels() {
  Random& random = GetEngine().GetRandom();
  std::vector<Object*> candidates = FirstPoints(eelsPos, eelsCount);
  const std::string templ = kEelTemplate < static_cast<int>(obstacleTemplates.size())
                                ? obstacleTemplates[kEelTemplate]
                                : std::string();
  for (int i = 0; i < _noOfEelsEnabled; ++i)
    if (Object* made = Place(candidates, templ, {0, 0, -0.5f})) {
      // One factor for all three axes, so eels vary in size but keep their shape.
      const float s = random.Range(0.8f, 1.5f);
      made->GetTransform().SetLocalScale({s, s, s});
      eelsList.push_back(made);
    }
}

void FishController::EnableRandomMine() {
  Random& random = GetEngine().GetRandom();
  // Four points at the most, so a row asking for more mines would still get four.
  std::vector<Object*> candidates = FirstPoints(minePos, 4);
  for (int i = 0; i < _noOfMineEnabled; ++i) {
    // The draw is 4 or 5, so the two kinds of mine are equally likely.
    const bool deep = random.Range(4, 6) == 5;
    const size_t index = deep ? 5 : 4;
    const std::string templ = index < obstacleTemplates.size() ? obstacleTemplates[index] : std::string();
    // At level 1, with a depth of 11.5, the deep kind sits at -11.7 and the other at -9.7 below
    // its point.
    const float y = deep ? -(depth + 0.2f) : -(depth - 1.8f);
    if (Object* made = Place(candidates, templ, {0, y, 0})) mineList.push_back(made);
  }
}

// ---- The line -----------------------------------------------------------------------------------------

void FishPlayerController::StartGame() {
  if (isPauseGame) return;
  InitMiniGameController();
  // The first throw comes after a second, by which time the background and the fish made below are
  // in place.
  Invoke("ThrowAnim", 1.0, [this] { ThrowAnim(); });
  isGameplayStart = true;
  PlaceBackground(-12);
  MakeFishGroup();
}

// Closes the circle after a twist: when the indicator hides, the next cast is prepared and the
// hazards leave the hook. A paused game ignores the event, so no new cast starts behind the menu.
void FishPlayerController::InitMiniGameController() {
  if (!miniGameController) return;
  miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<FishPlayerController>().Weak().lock(), [this] {
    if (isPauseGame) return;
    ResetGamePlay();
    if (fishCollisionScript) fishCollisionScript->ClearObstacleFn();
  });
}

void FishPlayerController::PlaceBackground(float y) {
  if (bgObj.empty()) return;
  Object* bg = GetEngine().Instantiate(FishGameController::ASSET_FOLDER_PATH, bgObj, worldRoot);
  if (!bg) return;
  bg->GetTransform().SetPosition({-0.1f, y, 4.92f});
  // The handle refers to the newest background only; an earlier one stays in the scene when the
  // second is added.
  tempbg = bg->GetHandle();
}

void FishPlayerController::MakeFishGroup() {
  Object* group =
      GetEngine().Instantiate(FishGameController::ASSET_FOLDER_PATH, fishGroupTemplate, worldRoot);
  if (!group) return;
  tempFishGroup = group->GetHandle();
  group->SetActive(true);
  if (auto* fish = group->Get<FishController>()) fish->FishandObstacleCreation();
}

// Starts the animation and sets the hook on the rod. The cast itself begins in ThrowAnimCompleted,
// which the fisherman calls when the animation ends.
void FishPlayerController::ThrowAnim() {
  if (isPauseGame) return;
  if (fishermanAnim) fishermanAnim->SetTrigger("Throw");
  if (tempObj && parentObj) {
    tempObj->SetParent(parentObj, false);
    tempObj->GetTransform().SetLocalPosition(kHookOnRod);
  }
  Emit("throw");
}

void FishPlayerController::ThrowAnimCompleted() {
  if (isPauseGame) return;
  GameSounds::Play(*this, "FishingHookCast");
  isGameplayStart = true;
  ++casts_;
  if (tempObj) {
    // The hook leaves the rod and rides the catching trigger down.
    Object* hook = fishCollisionScript ? &fishCollisionScript->GetObject() : nullptr;
    tempObj->SetParent(hook, true);
    tempObj->GetTransform().SetLocalScale({1, 1, 1});
    const Vec3 at = tempObj->GetTransform().Position();
    tempObj->GetTransform().SetPosition({0, at.y, at.z});
    tempObj->GetTransform().SetEuler({0, 0, 0});
    // Under the trigger the hook sits exactly on its centre, so the picture and the catching area
    // agree. Without a trigger it keeps the position set above, at x = 0.
    if (hook) tempObj->GetTransform().SetLocalPosition({0, 0, 0});
  }
  // Steering is open from here on, but catching stays off until the line reaches the bottom.
  if (fishCollisionScript) fishCollisionScript->isMoveActive = true;
  isMoveDwon = true;
  if (castLengthObj) castLengthObj->SetActive(true);
  Emit("cast");
}

void FishPlayerController::ShowDepth() {
  if (!castLengthText) return;
  const float y = GetTransform().LocalPosition().y;
  // The cast to int drops the fraction and abs the sign, so a height of -7.9 is shown as "7M".
  castLengthText->text = std::to_string(std::abs(static_cast<int>(y))) + "M";
  // The depth stands beside the hook, on its left where the right edge of the screen would cut it.
  if (castLengthObj && GetEngine().Input().screenSize.x > 0) {
    constexpr float kBeside = 0.95f, kHalfText = 0.55f;
    const float right = CorvaneHelper::GetWorldPosition(GetEngine(), GetEngine().Input().screenSize.x, 0).x;
    Transform& label = castLengthObj->GetTransform();
    const Vec3 at = label.LocalPosition();
    const float hook = label.Position().x - at.x;  // the label hangs off the hook, unturned
    // With the hook at x = 2.0 the text would end at 2.0 + 0.95 + 0.55 = 3.5; on a screen whose
    // edge is at 3.4 the label therefore moves to the left side.
    const bool cut = hook + kBeside + kHalfText > right;
    label.SetLocalPosition({cut ? -kBeside : kBeside, at.y, at.z});
  }
}

void FishPlayerController::FixedUpdate() {
  // Between casts the whole step is skipped, camera included, so the view rests where the last
  // step left it.
  if (!isGameplayStart) return;
  const float dt = GetEngine().FixedDeltaTime();
  Transform& t = GetTransform();
  if (isMoveUp) {
    t.SetLocalPosition(t.LocalPosition() + Vec3{0, upSpeedFactor * dt, 0});
    ShowDepth();
  }
  if (isMoveDwon) {
    // The speed is negative, as ResetGamePlay sets it, so adding it lowers the line.
    t.SetLocalPosition(t.LocalPosition() + Vec3{0, dwonSpeedFactor * dt, 0});
    // At level 1 the depth is 17, so the descent ends once the line is below -17.2.
    if (t.LocalPosition().y < -(depth + 0.2f)) {
      isMoveDwon = false;
      // The line waits a second at the bottom, but catching opens in this same step, so fish can
      // already be taken during the wait.
      Invoke("UpwardMovement", 1.0, [this] { UpwardMovement(); });
      if (fishCollisionScript) fishCollisionScript->isCatchActive = true;
      if (topCollider) topCollider->SetActive(true);
      Emit("bottom");
    } else {
      ShowDepth();
    }
  }
  if (cam) {
    const Vec3 at = cam->GetTransform().Position();
    // The camera follows the line down, but its height is capped so that it does not rise past the
    // top of the scene.
    cam->GetTransform().SetPosition({at.x, std::min(t.Position().y, kCameraTop), at.z});
    CoverBandUnderWater();
  }
}

void FishPlayerController::CoverBandUnderWater() {
  auto* cover = cam->Get<HudBandCover>();
  auto* camera = cam->Get<Camera>();
  const float screenHeight = GetEngine().Input().screenSize.y;
  if (!cover || !camera || screenHeight <= 0) return;
  // The cover comes in as the surface climbs through the band: above water the boat and the sky show
  // there, below it the fish that swim up into the band pass under the cover, not under the score.
  const float band = hud_band::Pixels(GetEngine()) * 2 * camera->orthographicSize / screenHeight;
  const float bandBottom = cam->GetTransform().Position().y + camera->orthographicSize - band;
  const float surface = worldRoot ? worldRoot->GetTransform().Position().y : 0;
  // The alpha is the share of the band that lies under the surface. With the band from 3 to 5 and
  // the surface at 4 it is 0.5; a surface below the band gives 0 and one above it gives 1.
  cover->colour = cover->colour.WithAlpha(std::clamp((surface - bandBottom) / band, 0.0f, 1.0f));
}

void FishPlayerController::UpwardMovement() {
  if (isPauseGame) return;
  isMoveUp = true;
}

// Replaces the whole group, so uncaught fish and untouched hazards go with the old one. Its handle
// may already be empty, in which case there is nothing to destroy.
void FishPlayerController::GenerateFishFn() {
  if (isPauseGame) return;
  if (Object* old = tempFishGroup.Get()) old->Destroy();
  tempFishGroup = {};
  MakeFishGroup();
}

// Raises the level and schedules the next cast. It also overwrites the fast rising speed that a
// hazard or a bonus fish left behind.
void FishPlayerController::ResetGamePlay() {
  if (castLengthObj) castLengthObj->SetActive(false);
  isGameplayStart = false;
  isMoveUp = false;
  currentXPos = currentYPos = 0;
  if (fishCollisionScript) fishCollisionScript->currentXPos = fishCollisionScript->currentYPos = 0;
  if (levelNo <= kMaxLevel - 1) {
    levelNo += 1;
    // Inside the level check, so the second background is placed on reaching level 2 and not again
    // once the level stops rising.
    if (levelNo == 2) PlaceBackground(-23);
  }
  const auto level = static_cast<float>(levelNo);
  // At level 3 this gives a depth of 21, a rising speed of 1.3 and a sinking speed of -9.5.
  depth = 2 * level + 15;
  upSpeedFactor = 1 + 0.1f * level;
  dwonSpeedFactor = -8 - 0.5f * level;
  // The waiting time is used here and reset to 1.5 below. Resetting it first would lose the longer
  // wait of 4 seconds.
  Invoke("ThrowAnim", reCastTime, [this] { ThrowAnim(); });
  // 1.3 seconds is less than the usual wait of 1.5, so the new fish are there before the hook is
  // thrown.
  Invoke("GenerateFishFn", 1.3, [this] { GenerateFishFn(); });
  reCastTime = 1.5f;
}

// Stops the cast without scheduling another. Play goes on only through the event that
// InitMiniGameController subscribed to.
void FishPlayerController::ShowTwistIndicator() {
  isGameplayStart = false;
  isMoveUp = false;
  currentXPos = currentYPos = 0;
  if (fishCollisionScript) fishCollisionScript->currentXPos = fishCollisionScript->currentYPos = 0;
  if (miniGameController) miniGameController->ShowTwistIndicator();
  if (castLengthObj) castLengthObj->SetActive(false);
  Emit("twist");
}

void FishPlayerController::PauseGame() {
  isGameplayStart = false;
  isPauseGame = true;
  if (fishCollisionScript) {
    fishCollisionScript->isMoveActive = false;
    fishCollisionScript->isCatchActive = false;
  }
  // Throw and fish group may both be waiting on a timer and are cancelled. A pending
  // UpwardMovement is left to run, since it checks isPauseGame itself.
  CancelInvoke("ThrowAnim");
  CancelInvoke("GenerateFishFn");
}

void FishPlayerController::AddScore(int score) {
  if (miniGameController) miniGameController->AddScore(score);
}

void FishPlayerController::HitObstacle(int type) {
  upSpeedFactor = kFastRise;
  if (type == kDelayingHazard) reCastTime = kLongRecast;
}

// ---- The scene ------------------------------------------------------------------------------------------

void FishGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  miniGameController->Init();
  // Subscribed before loading begins, so a menu opened during the load is handled too; the handler
  // checks for the player because it may not exist yet.
  RegisterEvents();
  // The loader asks through the first function whether the environment is still wanted. That stays
  // true until InitEnvironment has accepted one.
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { InitEnvironment(environment); });
}

void FishGameController::RegisterEvents() {
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<FishGameController>().Weak().lock(), [this] {
    if (playerController) playerController->PauseGame();
  });
}

void FishGameController::InitEnvironment(Object* environment) {
  if (!environment) return;
  auto* asset = environment->Get<FishAssetsController>();
  // An environment without its player is turned away before ready_ is set, so it does not count as
  // loaded.
  if (!asset || !asset->playerController) return;
  ready_ = true;
  tempBgObj = environment->GetHandle();
  playerController = asset->playerController;
  // The run controller must be handed over before StartGame, which subscribes to its twist event
  // and would otherwise skip that without notice.
  playerController->miniGameController = miniGameController;
  playerController->cam = cameraObj;
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(StartGame(), "StartGame");
}

// Waits out the lead-in, then starts the run before the player, so that the run is already going
// when the first cast is scheduled.
Task FishGameController::StartGame() {
  co_await Seconds(kLeadInSeconds);
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::FishingBGM, CorvaneMusic::FishingMan, "FishingBGM");
}

}  // namespace corvane
