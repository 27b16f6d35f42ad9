/*
 * Runs a tilt-aimed clay shoot from loading its sceneries to the misses that interrupt play. The
 * root collects three sceneries, waits, then starts the crosshair, which starts the launcher and
 * its own timers. Each physics step the crosshair casts a ray from the camera, fills its ring on a
 * clay and fires; hits and misses both go back to the launcher, which sends the next clay. The
 * fifth miss stops play until the twist prompt closes. The isGameplayStart flags of crosshair and
 * gun are switched together, and the launcher's timers are cancelled by name.
 */
#include "games/pointer/skeet/skeet.h"

#include "core/asset_loader.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

/// The two flight constants of the far and bonus clays at a speed level: sideways and forward.
struct Pace {
  int fromLevel;
  float across, forward;
};
constexpr Pace kPaces[] = {{1, 0.5f, 0.4f},  {2, 0.6f, 0.4f},  {3, 0.7f, 0.4f},  {4, 0.7f, 0.5f},
                           {5, 0.8f, 0.5f},  {6, 0.8f, 0.6f},  {7, 0.9f, 0.6f},  {8, 0.9f, 0.7f},
                           {9, 1.0f, 0.7f},  {10, 1.1f, 0.7f}, {12, 1.1f, 0.8f}, {13, 1.2f, 0.8f},
                           {15, 1.3f, 0.8f}, {17, 1.4f, 0.8f}, {18, 1.5f, 0.8f}};

// Takes the last row whose fromLevel is not above the level, so kPaces must stay in ascending
// order. Level 11 gets the row for 10 (1.1, 0.7), and levels past 18 keep the last row.
Pace PaceAt(int level) {
  Pace pace = kPaces[0];
  for (const Pace& p : kPaces)
    if (level >= p.fromLevel) pace = p;
  return pace;
}

}  // namespace

// ---- One clay ---------------------------------------------------------------------------------------------

void SSSkeetMovement::OnEnable() {
  // A collider that is already set is kept; otherwise the object's own is looked up. It goes off
  // here and on again through the "arm" timer.
  if (!_boxCollider) _boxCollider = GetObject().Get<Collider>();
  if (_boxCollider) _boxCollider->SetEnabled(false);
  Invoke("arm", kArmSeconds, [this] {
    if (_boxCollider) _boxCollider->SetEnabled(true);
  });
}

void SSSkeetMovement::Start() {
  // The rise time is read once here, so a later change to resetValue does not move a timer already
  // set.
  Invoke("sink", resetValue, [this] { isMoveDwonward = true; });
}

void SSSkeetMovement::FixedUpdate() {
  Transform& t = GetTransform();
  // No time step enters this sum: the move values are units per physics step, so another step
  // length would change the clay's speed.
  t.SetPosition(t.Position() + StepVelocity());
  // The test comes before the subtraction, so the last value can end up to one kSink below
  // kFastestFall. A clay rising at 0.4 needs about 120 steps to reach -0.2.
  if (isMoveDwonward && yMove >= kFastestFall) yMove -= kSink;
}

Vec3 SSSkeetMovement::StepVelocity() const { return GetTransform().Rotation() * Vec3{xMove, yMove, zMove}; }

bool SSSkeetMovement::Armed() const { return _boxCollider && _boxCollider->Enabled(); }

// Directions 4 to 7 fly at fixed values whatever the level, while 0 to 3 take their pace from the
// table. The result also sets the rise time that Start uses.
void SSSkeetMovement::SkeetSpeedfn(int levelno) {
  if (direction >= 4) {
    constexpr float kAcross[] = {-0.3f, 0.3f, -0.5f, 0.5f};
    // Direction 6 gives index 2, so -0.5 sideways; anything above 7 is treated as 7.
    xMove = kAcross[std::min(direction, 7) - 4];
    yMove = 0.2f;
    zMove = 0.4f;
  } else {
    Pace pace = PaceAt(levelno);
    yMove = levelno == 1 ? 0.3f : 0.4f;
    // A bonus clay replaces the table's pace, so its movement is the same at each speed level.
    if (isBonous) {
      pace.across = 1.4f;
      pace.forward = 0.8f;
      yMove = 0.4f;
    }
    // Directions 0 and 1 mirror each other, 2 and 3 fly straight ahead. The direction is used as
    // an index unchecked, so it must not be negative.
    const float across[] = {-pace.across, pace.across, 0, 0};
    xMove = across[direction];
    zMove = pace.forward;
  }
  resetValue = direction == 4 ? 2.5f : (levelno == 1 ? 4.0f : 3.0f);
}

// ---- The launcher -----------------------------------------------------------------------------------------

const std::array<std::string, 9>& SSSkeetController::Templates() {
  static const std::array<std::string, 9> names = {"SkeetFarRight",  "SkeetFarLeft",    "SkeetNear",
                                                   "SkeetBonusLeft", "SkeetBonusRight", "SkeetLowRight",
                                                   "SkeetLowLeft",   "SkeetTrapRight",  "SkeetTrapLeft"};
  return names;
}

// Clears out hidden clays, makes one from the template at the index, places it and sets its flight
// from the current speed level. Clays already flying keep the speed they were launched with.
void SSSkeetController::Launch(int index, Vec3 at) {
  // Clays that were shot or flew past are only hidden; a long run without five misses would pile them
  // up, so each launch clears them away.
  for (Handle<Object>& clay : skeetList)
    if (Object* o = clay.Get(); o && !o->ActiveSelf()) o->Destroy();
  // Drops both handles that no longer resolve and objects already marked as destroyed, so the list
  // holds only clays that can still be used.
  std::erase_if(skeetList, [](const Handle<Object>& clay) {
    const Object* o = clay.Get();
    return !o || o->IsDestroyed();
  });
  Object* clay = GetEngine().Instantiate(kTargetPath, Templates()[static_cast<size_t>(index)], range, true);
  // A failed launch is neither listed nor counted in launched_, but the callers still advance
  // their side and sequence.
  if (!clay) {
    LogError("the clay {} is missing", Templates()[static_cast<size_t>(index)]);
    return;
  }
  clay->GetTransform().SetPosition(at);
  clay->SetActive(true);
  skeetObj = clay->GetHandle();
  if (auto* movement = clay->Get<SSSkeetMovement>()) movement->SkeetSpeedfn(levelno);
  skeetList.push_back(clay->GetHandle());
  ++launched_;
  if (onEvent) onEvent(index == 3 || index == 4 ? "bonus launch" : "launch", at);
}

// Starts the chains of clays. A clay worth less than kNoLaunchFrom brings its successor when it is
// hit or missed, so the number of launches here sets how many are in play: two at first, three
// from skeetLevelNo 2.
void SSSkeetController::LaunchStart() {
  SkeetBottomCtrl();
  Invoke("SkeetBottomCtrl", 3, [this] { SkeetBottomCtrl(); });
  if (skeetLevelNo > 1) Invoke("SkeetUpdateFn", 6, [this] { SkeetUpdateFn(); });
}

// Two launches from below are followed by one from a far house: the count goes 1, 2, then
// SkeetSideCtrl sets it back to 0.
void SSSkeetController::SkeetUpdateFn() {
  if (SkeetTempCount > 1)
    SkeetSideCtrl();
  else
    SkeetBottomCtrl();
}

void SSSkeetController::SkeetBottomCtrl() {
  Random& random = GetEngine().GetRandom();
  // The side flips on every call, so launches from below alternate. At skeetLevelNo 1 the && ends
  // before the draw and the low clay is certain; from 2 on, a trap clay may take its place.
  if (!skeetSide) {
    skeetSide = true;
    if (skeetLevelNo >= 2 && random.Range(0, 2) == 1)
      Launch(8, {-20, -5, -10});
    else
      Launch(6, {0, -10, -10});
  } else {
    skeetSide = false;
    if (skeetLevelNo >= 2 && random.Range(0, 2) == 1)
      Launch(7, {20, -5, -10});
    else
      Launch(5, {0, -10, -10});
  }
  ++SkeetTempCount;
}

void SSSkeetController::SkeetSideCtrl() {
  Random& random = GetEngine().GetRandom();
  if (random.Range(0, 2) == 1) {
    const int x = random.Range(100, 150);
    const int y = random.Range(5, 15);
    Launch(0, {static_cast<float>(x), static_cast<float>(y), 100});
  } else {
    const int x = random.Range(-150, -200);
    const int y = random.Range(5, 15);
    Launch(1, {static_cast<float>(x), static_cast<float>(y), 100});
  }
  // Starts the count again, so the next two ordinary launches come from below.
  SkeetTempCount = 0;
}

// Leaves skeetSide and SkeetTempCount alone, so a bonus clay does not disturb the order of the
// ordinary ones.
void SSSkeetController::BonousSkeetFn() {
  if (GetEngine().GetRandom().Range(0, 2) == 1)
    Launch(3, {-150, 10, 100});
  else
    Launch(4, {200, 10, 100});
}

void SSSkeetController::GamePauseCall() {
  for (Handle<Object>& clay : skeetList)
    if (Object* o = clay.Get()) {
      // Hidden first, so the clay is inactive from this moment, whenever its destruction is
      // carried out.
      o->SetActive(false);
      o->Destroy();
    }
  skeetList.clear();
  // These names must match those in LaunchStart, or a pending launch would still throw a clay
  // after play has stopped.
  CancelInvoke("SkeetBottomCtrl");
  CancelInvoke("SkeetUpdateFn");
}

// ---- The gun, tracer and effects
// ----------------------------------------------------------------------------

void SSPlayerController::FixedUpdate() {
  if (!isGameplayStart) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  Vec2 v{acc.x, acc.y};
  // Shortens a reading of more than 1 g to 1 g, so a shake does not swing the gun further than a
  // full tilt.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  const float t = math::Clamp01(GetEngine().FixedDeltaTime() * Velocity);
  // Moves part of the way to the target angle each step. A tilt of 0.1 g asks for 20 degrees; with
  // a step of 0.02 s, t is 0.06 and the first step covers 1.2 of them. The clamp acts on the
  // stored angle, so the gun leaves its limit as soon as the tilt turns back.
  xMove = std::clamp(xMove + (v.x * _speed / gyroMax - xMove) * t, -30.0f, 38.0f);
  yMove = std::clamp(yMove + (v.y * _speed / gyroMax - yMove) * t, -25.0f, 25.0f);
  GetTransform().SetEuler({-yMove, xMove, 0});
}

// Each call moves the gun one place on: centre, right, centre, left, then round again. isleft
// remembers the last side so that the centre step knows which comes next.
void SSPlayerController::ChangeGunPosition() {
  Transform& t = GetTransform();
  switch (posType) {
    case 0:
      t.SetPosition(kCentre);
      posType = isleft ? 1 : 2;
      break;
    case 1:
      isleft = false;
      t.SetPosition(kRight);
      posType = 0;
      break;
    default:
      isleft = true;
      t.SetPosition(kLeft);
      posType = 0;
      break;
  }
}

void SSBullet::Start() {
  const double life = SSCrossHairController::kTracerSeconds;
  Invoke("expire", life, [this] { GetObject().Destroy(); });
}

void SSBullet::Update() {
  Transform& t = GetTransform();
  // Covers a share of the remaining gap each frame, so the tracer slows as it nears its target.
  // The clamp stops a frame longer than 0.25 s from overshooting.
  const float k = math::Clamp01(GetEngine().DeltaTime() * smooth);
  t.SetPosition(t.Position() + (targetPosition - t.Position()) * k);
}

void SSHideEffect::OnEnable() {
  // Drops the timer of an earlier showing, which would otherwise hide the object before its new
  // time is up.
  CancelInvoke("hide");
  Invoke("hide", timeValue, [this] { GetObject().SetActive(false); });
}

// ---- Misses
// -------------------------------------------------------------------------------------------------

void SSSkeetMisController::OnTriggerEnter(Collider& other) {
  Object& clay = other.GetObject();
  if (!clay.HasTag(skeet_tags::kTarget) || !clay.ActiveInHierarchy()) return;
  auto* movement = clay.Get<SSSkeetMovement>();
  // Hidden before the miss is counted, because the count may launch a new clay and that launch
  // clears hidden ones. The points are read before the call, so they do not depend on the clay
  // afterwards.
  clay.SetActive(false);
  if (crossHairController) crossHairController->SkeetMissCountUpdate(movement ? movement->points : points);
}

// ---- The crosshair
// ------------------------------------------------------------------------------------------

void SSCrossHairController::Start() {
  pointer_ = TiltPointer{Velocity, gyroMax, _speed};
  const Vec3 at = GetTransform().Position();
  pointer_.position = {at.x, at.y};
  if (Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag))
    if (auto* camera = cameraObject->Get<Camera>()) {
      // The eye is stored once, so Aim and AimFor rely on a camera that stays where it was at the
      // start.
      eye_ = cameraObject->GetTransform().Position();
      const float distance = std::fabs(at.z - eye_.z);
      const Vec4 view = CameraViewAt(*camera, distance, GetEngine().Input().screenSize);
      minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
    }
  // The reach is the camera's view at the crosshair's depth, drawn in by 0.5 at the sides and top
  // and by 2 at the bottom.
  pointer_.min = {minX + 0.5f, minY + 2};
  pointer_.max = {maxX - 0.5f, maxY - 0.5f};
  if (miniGameController)
    miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<SSCrossHairController>().Weak().lock(),
                                                       [this] { TwistHidden(); });
}

void SSCrossHairController::Place(Vec2 at) {
  // The pointer has to be moved as well as the object, since the next physics step sets the object
  // from the pointer.
  pointer_.position = glm::clamp(at, pointer_.min, pointer_.max);
  currentXPos = pointer_.position.x;
  currentYPos = pointer_.position.y;
  GetTransform().SetPosition({currentXPos, currentYPos, 0});
}

// Uses similar triangles from the eye. With the eye at z -10, the crosshair at 0 and a clay at 90,
// k is 0.1, so a clay 50 to the right shows 5 to the right. The lower bound of 0.01 avoids
// dividing by zero or a negative depth.
Vec2 SSCrossHairController::AimFor(Vec3 world) const {
  const float depth = GetTransform().Position().z;
  const float k = (depth - eye_.z) / std::max(world.z - eye_.z, 0.01f);
  return {eye_.x + (world.x - eye_.x) * k, eye_.y + (world.y - eye_.y) * k};
}

void SSCrossHairController::StartGame() {
  if (skeetController) skeetController->LaunchStart();
  isGameplayStart = true;
  if (gunController) gunController->isGameplayStart = true;
  // Both timers run on through the twist prompt and only PauseGame cancels them, so TwistHidden
  // must not start them again.
  InvokeRepeating("LevelTask", kLevelSeconds, kLevelSeconds, [this] { LevelStep(); });
  InvokeRepeating("SpeedTask", kSpeedSeconds, kSpeedSeconds, [this] { SpeedStep(); });
}

void SSCrossHairController::FixedUpdate() {
  if (!isGameplayStart) return;
  // Aims before moving, so the ray goes through the ring where the last step left it.
  Aim();
  pointer_.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  currentXPos = pointer_.position.x;
  currentYPos = pointer_.position.y;
  GetTransform().SetPosition({currentXPos, currentYPos, 0});
  if (isScoreTextMove && pointUI) {
    Transform& popup = pointUI->GetTransform();
    const float rise = kPopupRise * math::Clamp01(GetEngine().FixedDeltaTime() * 5) * kUnitsPerPixel;
    popup.SetLocalPosition(popup.LocalPosition() + Vec3{0, rise, 0});
    KeepPopupUnderBand();
  }
}

void SSCrossHairController::KeepPopupUnderBand() {
  const Camera* camera = CorvaneHelper::GetCamera(GetEngine());
  const Vec2 screen = GetEngine().Input().screenSize;
  if (!camera || !pointUI || screen.y <= 0) return;
  Transform& popup = pointUI->GetTransform();
  const Vec3 at = popup.Position();
  const Vec3 seen = camera->WorldToScreen(at, screen);
  // Screen y grows upwards here, so the limit is the height less the band and the gap: 1080 with a
  // band of 100 gives 940. Only the popup's height is changed, at its own depth.
  const float ceiling = screen.y - hud_band::Pixels(GetEngine()) - kPopupBandGap;
  if (seen.z <= 0 || seen.y <= ceiling) return;
  const Vec3 under = camera->ScreenToWorld({seen.x, ceiling}, seen.z, screen);
  popup.SetPosition({at.x, under.y, at.z});
}

void SSCrossHairController::Aim() {
  const Vec3 through = GetTransform().Position();
  auto hit = Physics::Of(GetEngine())
                 .Raycast(eye_, through - eye_, kRayLength, ~LayerBit(skeet_tags::kIgnoreRaycastLayer));
  if (!hit) return;  // open sky keeps the ring as it is
  Object& thing = hit->GetObject();
  if (thing.HasTag(skeet_tags::kTarget)) {
    // At 4 per second the ring reaches 0.98 after about a quarter of a second. It keeps filling
    // while isShoot is set, so a clay still under it when the reload ends is shot at once.
    fillamount += GetEngine().FixedDeltaTime() * kFillRate;
    if (progressImage) progressImage->SetFill(fillamount);
    if (fillamount >= kFireAt && !isShoot) Fire(thing);
  } else {
    // Scenery or any other untagged hit empties the ring, unlike a ray that hits nothing.
    fillamount = 0;
    if (progressImage) progressImage->SetFill(0);
  }
}

void SSCrossHairController::Fire(Object& target) {
  isShoot = true;
  if (muzzleFlashEffect) {
    // Off and on again, so the flash is enabled anew even if the last one is still showing.
    muzzleFlashEffect->SetActive(false);
    muzzleFlashEffect->SetActive(true);
  }
  hitObj = target.GetHandle();
  fillamount = 0;
  if (progressImage) progressImage->SetFill(0);
  const Vec3 at = target.GetTransform().Position();
  auto* movement = target.Get<SSSkeetMovement>();
  // Holds the points of this one hit, not a total. A target without a movement counts as
  // kNoLaunchFrom and so brings no successor.
  score = movement ? movement->points : kNoLaunchFrom;
  Emit(movement && movement->isBonous ? "bonus hit" : "hit", at);
  if (pointsText) {
    pointsText->text = "+" + std::to_string(score);
    pointsText->passing = true;
  }
  ++shots_;
  if (miniGameController) miniGameController->AddScore(score);
  // Must come before the target is hidden: Launch destroys hidden clays, and the target is still
  // needed below.
  if (score < kNoLaunchFrom && skeetController) skeetController->SkeetUpdateFn();
  target.SetActive(false);
  GameSounds::Play(*this, "SkeetShootingHit");
  if (pointUI) {
    pointUI->SetActive(false);
    const Vec2 on = AimFor(at);
    pointUI->GetTransform().SetPosition({on.x, on.y + 0.6f, -0.5f});
    // Placed and lowered while still hidden, so it does not appear over the band first.
    KeepPopupUnderBand();
    pointUI->SetActive(true);
    isScoreTextMove = true;
    // A second hit can come while the popup of the first is showing; without this the old timer
    // would hide the new one early.
    CancelInvoke("HidePopup");
    Invoke("HidePopup", kPopupSeconds, [this] {
      if (pointUI) pointUI->SetActive(false);
      isScoreTextMove = false;
    });
  }
  GameSounds::Play(*this, "SkeetShootingShoot");
  Invoke("Reload", kShotSeconds, [this] { isShoot = false; });
  if (gunTip) Emit("tracer", at);
}

void SSCrossHairController::SkeetMissCountUpdate(int points) {
  // The row has five places: a clay that flies past while the twist prompt is up is no miss.
  if (!isGameplayStart) return;
  ++totalMisses_;
  ShowMissIcons(skeetMisCount + 1);
  ++skeetMisCount;
  Emit("miss", GetTransform().Position());
  // True from the fifth miss. Play stops and the clays are cleared, and TwistHidden takes it up
  // again.
  if (skeetMisCount > kMissIcons - 1) {
    if (miniGameController) miniGameController->ShowTwistIndicator();
    isGameplayStart = false;
    if (gunController) gunController->isGameplayStart = false;
    if (skeetController) skeetController->GamePauseCall();
    fillamount = 0;
    if (progressImage) progressImage->SetFill(0);
    Emit("reload", GetTransform().Position());
  } else if (points < kNoLaunchFrom && !isPauseGame && skeetController) {
    skeetController->SkeetUpdateFn();
  }
}

void SSCrossHairController::ShowMissIcons(int missed) {
  for (int i = 0; i < kMissIcons; ++i) {
    const bool gone = i < missed;
    if (SpriteRenderer* icon = skeetImage[static_cast<size_t>(i)]) icon->tint = skeetSprite[gone ? 1 : 0];
    if (Object* cross = skeetCross[static_cast<size_t>(i)]) cross->SetActive(gone);
  }
}

void SSCrossHairController::TwistHidden() {
  // The row is emptied even after PauseGame, but play resumes only if the run is not paused.
  skeetMisCount = 0;
  if (isPauseGame) return;
  if (skeetController) skeetController->LaunchStart();
  isGameplayStart = true;
  if (gunController) gunController->isGameplayStart = true;
  ShowMissIcons(0);
  Emit("resume", GetTransform().Position());
}

void SSCrossHairController::PauseGame() {
  // Keeps a twist prompt that closes later from starting play again.
  isPauseGame = true;
  isGameplayStart = false;
  if (gunController) gunController->isGameplayStart = false;
  if (skeetController) skeetController->GamePauseCall();
  CancelInvoke("LevelTask");
  CancelInvoke("SpeedTask");
}

void SSCrossHairController::SpeedStep() {
  ++levelNo;
  if (skeetController) {
    // Set before the bonus launch, which reads it. The level also rises during the twist prompt,
    // but no bonus clay is thrown then.
    skeetController->levelno = levelNo;
    if (isGameplayStart) skeetController->BonousSkeetFn();
  }
}

void SSCrossHairController::LevelStep() {
  ++levelSteps_;
  if (gunController) gunController->ChangeGunPosition();
  ChangeScenery();
  // Every second step, so each 60 s, the launcher's variety level rises; it is separate from the
  // speed level. On reaching 2, one extra launch adds the third chain that LaunchStart adds by
  // itself after later reloads.
  if (levelSteps_ % 2 == 0 && skeetController) {
    ++skeetController->skeetLevelNo;
    if (skeetController->skeetLevelNo == 2 && !isPauseGame) skeetController->SkeetUpdateFn();
  }
}

void SSCrossHairController::ChangeScenery() {
  for (Handle<Object>& scenery : sceneries)
    if (Object* o = scenery.Get()) o->SetActive(false);
  if (environmentcount < static_cast<int>(sceneries.size()))
    if (Object* o = sceneries[static_cast<size_t>(environmentcount)].Get()) o->SetActive(true);
  // Cycles 0, 1, 2 and starts at 1, because Arrived already shows the first scenery. The numbers
  // follow the order of arrival, not the order of the folders.
  environmentcount = environmentcount == 2 ? 0 : environmentcount + 1;
  ++sceneryChanges_;
  Emit("scenery", GetTransform().Position());
}

// ---- The scene's root -------------------------------------------------------------------------------------

void SSGameController::OnEnable() {
  // The two arrays are read by the same index, so each folder must stay in line with its name.
  ASSET_FOLDER_PATH = {"ssenvironment/windmillenv", "ssenvironment/desert", "ssenvironment/grassenv"};
  environmentNames = {"WindMillTerrain", "DesertTerrain", "GrassTerrain"};
}

void SSGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<SSGameController>().Weak().lock(), [this] {
    if (playerController) playerController->PauseGame();
  });
  AssetLoader* loader = AssetLoader::Find();
  for (size_t i = 0; i < ASSET_FOLDER_PATH.size(); ++i) {
    if (!loader) {
      Arrived(GetEngine().Instantiate(ASSET_FOLDER_PATH[i], environmentNames[i]));
      continue;
    }
    loader->LoadAsset(
        ASSET_FOLDER_PATH[i], environmentNames[i], AssetKind::Template,
        [self = GetHandle<SSGameController>()](const AssetRef& ref) {
          if (auto* game = self.Get()) game->Arrived(game->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<SSGameController>().Weak()));
  }
}

void SSGameController::Arrived(Object* scenery) {
  if (!scenery || !playerController) return;
  scenery->SetActive(false);
  playerController->sceneries.push_back(scenery->GetHandle());
  // Play waits for the third scenery, so this number must match the length of ASSET_FOLDER_PATH. A
  // null scenery is not counted.
  if (++environmentCount != 3) return;
  if (Object* first = playerController->sceneries.front().Get()) first->SetActive(true);
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(StartAfterLeadIn(), "start");
}

Task SSGameController::StartAfterLeadIn() {
  co_await Seconds(kLeadInSeconds);
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::SkeetShootingBGM, CorvaneMusic::SkeetShooting, "SkeetShootingBGM");
}

}  // namespace corvane
