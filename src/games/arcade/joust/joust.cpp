/*
 * Runs a tilt-steered arena game in which a rider flies at a speed set by the board's tilt,
 * defeats enemies met from level or above and loses a heart to those met from higher up.
 * JoustGameController loads the environment, wires its rider to the scene and, after a lead-in,
 * starts the rider, who starts the enemy generator. Defeats score and drop eggs, and eggs score
 * again. The third hit parks the rider on a spawn point until the recovery pointer, held on it,
 * calls TwistComplete. Every second recovery changes the arena, which the rider passes on to the
 * enemy and egg controllers, so the arena index in all three must agree.
 */
#include "games/arcade/joust/joust.h"

#include "games/arcade/joust/joust_look.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"
#include "minigame/router.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

void PlaySound(const Component& any, const std::string& name) {
  // A scene without a GameSounds component plays nothing, and the callers need no check of their
  // own.
  if (auto* sounds = any.GetEngine().FindComponent<GameSounds>()) sounds->Play(name);
}

void SetTrigger(Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

/// The position of the object that carries the other collider's body (the collider may sit on a child).
Object& BodyObject(Collider& collider) {
  // Tags are read from the collider's own object, but heights must be compared on the object that
  // moves, which is the one with the body. Without a body the collider's object stands in.
  if (Rigidbody2D* body = collider.AttachedRigidbody2D()) return body->GetObject();
  return collider.GetObject();
}

// A triangle wave between 0 and length. With length 3 the period is 6: t = 2 gives 2, t = 5 gives
// 6 - 5 = 1, and t = 7 wraps to 1. A length of zero or less is caught first, as fmod by zero would
// give NaN. The remainder is taken in double, so a long running time doesn't make the motion
// coarse.
float PingPong(double t, float length) {
  if (length <= 0) return 0;
  const double period = 2.0 * length;
  const double m = std::fmod(t, period);
  return static_cast<float>(m > length ? period - m : m);
}

/// Hides every object of a list that still exists, then destroys them all.
void HideThenDestroy(std::vector<Handle<Object>>& list) {
  // The handles may outlive their objects, so each pass asks again and skips what is gone. All are
  // hidden before the first is destroyed.
  for (auto& h : list)
    if (Object* o = h.Get()) o->SetActive(false);
  for (auto& h : list)
    if (Object* o = h.Get()) o->Destroy();
  list.clear();
}

}  // namespace

// ---- Enemy body ------------------------------------------------------------------------------------------

void JoustEnemy::GetHit() {
  // While the mark is set, JoustController takes no further heart for this enemy. A second hit
  // returns before the Invoke, so it doesn't prolong the mark.
  if (isHit) return;
  isHit = true;
  Invoke("ResetHit", kHitSeconds, [this] { ResetHit(); });
}

// ---- Moving platforms ------------------------------------------------------------------------------------

void JoustPlatformMovement::OnEnable() {
  Engine& engine = GetEngine();
  // Drawn anew at each enabling, so platforms with the same range drift out of step with one
  // another.
  speed = engine.GetRandom().Range(startSpeed, endSpeed);
  const Vec2 screen = engine.Input().screenSize;
  _screenRightBoundary = CorvaneHelper::GetWorldPosition(engine, screen.x, screen.y).x;
  // Other platforms keep the travel length set on the component; only the special ones derive it
  // from the screen.
  if (!isSpecialMove) return;
  // If the right edge were at 9, with xPosChangeValue 2 and multipleValue 2, xPos would be 7 and
  // value 14. The parent then stands at -7 or 7, and FixedUpdate moves the platform up to 14 units
  // from there towards the other side.
  xPos = _screenRightBoundary - xPosChangeValue;
  value = xPos * multipleValue;
  if (parentObj) {
    Transform& t = parentObj->GetTransform();
    const Vec3 p = t.Position();
    t.SetPosition({isleftPos ? -xPos : xPos, p.y, p.z});
  }
}

void JoustPlatformMovement::FixedUpdate() {
  // The place follows from the engine's clock rather than from the last position, so no error adds
  // up over time. A value of zero or less holds the platform at local 0.
  const float p = PingPong(GetEngine().Time() * speed, value);
  Transform& t = GetObject().GetTransform();
  const Vec3 local = t.LocalPosition();
  // The vertical flag wins if both are set.
  if (isVerticalMove)
    t.SetLocalPosition({local.x, p, local.z});
  else if (isSpecialMove)
    t.SetLocalPosition({isleftPos ? p : -p, local.y, local.z});
  else
    t.SetLocalPosition({p, local.y, local.z});
}

// ---- Rider -----------------------------------------------------------------------------------------------

const std::vector<Object*>& JoustController::SpawnPoints(int arena) const {
  // Handed out by reference. The rider copies the list into posList, which EnablePlayer empties
  // entry by entry, so the arena's own list stays whole for the next refill.
  switch (arena) {
    case 0:
      return firstPlayerSpawnPos;
    case 1:
      return secondPlayerSpawnPos;
    default:
      return thirdPlayerSpawnPos;
  }
}

void JoustController::SetGamePlayScene() {
  Engine& engine = GetEngine();
  const Vec2 screen = engine.Input().screenSize;
  const Vec3 low = CorvaneHelper::GetWorldPosition(engine, 0, 0);
  const Vec3 high = CorvaneHelper::GetWorldPosition(engine, screen.x, screen.y);
  // The arena is the screen's shape under the HUD's band: its top wall is the band's lower edge, so that
  // no rider flies under the score or the clock, and the sky goes on at its sides.
  const float bottom = std::min(low.y, high.y);
  // The lower of the screen's top and the band's edge, so a band outside the view can't push the
  // wall out of sight.
  _screenTopBoundary = std::min(std::max(low.y, high.y), hud_band::PlayTop(engine));
  // With the bottom at -5, the top at 4 and a 2000 by 1000 screen, this is 9 / 2 * 2 = 9, while
  // the whole view would be 10 to each side. The two lines that set the side boundaries keep the
  // result within the screen.
  const float halfWidth = (_screenTopBoundary - bottom) / 2 * (screen.y > 0 ? screen.x / screen.y : 1);
  const float middle = (low.x + high.x) / 2;
  _screenLeftBoundary = std::max(std::min(low.x, high.x), middle - halfWidth);
  _screenRightBoundary = std::min(std::max(low.x, high.x), middle + halfWidth);
  auto place = [](Object* o, Vec3 at) {
    if (o) o->GetTransform().SetPosition(at);
  };
  place(topWall, {0, _screenTopBoundary, 0});
  // Placed from the top boundary and not from the screen's bottom: a top of 4 puts it at -2.
  place(bottomWall, {0, 2 - _screenTopBoundary, 0});
  place(leftWall, {_screenLeftBoundary + 0.3f, 0, 0});
  place(rightWall, {_screenRightBoundary - 0.3f, 0, 0});
  // Ledges follow the side boundaries in x and keep the height they were given.
  for (Object* o : leftPaltforms)
    if (o) place(o, {_screenLeftBoundary + 2.7f, o->GetTransform().Position().y, 0});
  for (Object* o : rightPaltforms)
    if (o) place(o, {_screenRightBoundary - 2.7f, o->GetTransform().Position().y, 0});
}

// The list opens with the arena in play; LevelUpFn appends each later one, repeats included.
void JoustController::Awake() { arenasSeen_ = {leveltype}; }

void JoustController::Start() {
  // Play opens in the second arena. JoustEnemyController and JoustColletableController set levelNo
  // to 1 in their own Start for the same reason, so a change of first arena has to be made in all
  // three.
  posList = secondPlayerSpawnPos;
  if (!miniGameController) return;
  // The game never opens a twist prompt, so this does not run; it would put the rider back into play at
  // the arena's start height.
  miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<JoustController>().Weak().lock(), [this] {
    if (isPauseGame) return;
    isGameStart = true;
    GetObject().GetTransform().SetPosition({0, kArenaStartY[std::clamp(leveltype, 0, 2)], 0});
  });
}

// Called by JoustGameController after the lead-in. Until isGameStart is set, the rider ignores the
// tilt and does not react to eggs, platforms or enemies.
void JoustController::StartGame() {
  if (enemyControlScript) enemyControlScript->StartEnemyCall();
  isGameStart = true;
  if (auto* banner = GetEngine().FindComponent<JoustArenaBanner>()) banner->Show("STRIKE FROM ABOVE!", 3);
}

void JoustController::FixedUpdate() {
  if (!isGameStart) return;
  const Vec3 a = GetEngine().Input().acceleration;
  MakeMovementNew(a.x, a.y);
}

// The arguments go unused, as the body reads the acceleration itself; filtering the values in
// FixedUpdate would change nothing.
void JoustController::MakeMovementNew(float, float) {
  // The raw reading each step: a level board hovers.
  const Vec3 a = GetEngine().Input().acceleration;
  // The velocity is replaced at each step, not added to. With a factor of 12, a tilt of 0.5 flies
  // at 6 units a second, and whatever speed a collision left behind is gone by the next step.
  const Vec2 v{Xforce * a.x, Yforce * a.y};
  if (Rigidbody2D* body = Body()) body->SetVelocity(v);
  // Between the two limits the last facing stays, so a nearly level board doesn't make the rider
  // flip to and fro.
  if (v.x > kFacingSpeed) SetFacing(true);
  if (v.x < -kFacingSpeed) SetFacing(false);
}

void JoustController::SetFacing(bool right) {
  facingRight_ = right;
  // The model is drawn flat: its turn about y shows as a mirror of the art.
  if (childObj) {
    // The absolute value makes the call repeatable: facing right twice doesn't mirror the art
    // back.
    Vec3 s = childObj->GetTransform().LocalScale();
    s.x = std::fabs(s.x) * (right ? 1.0f : -1.0f);
    childObj->GetTransform().SetLocalScale(s);
  }
}

// Sets the walking flag and restarts the idle countdown. Cancelling first leaves a single pending
// ResetIdile, timed from the latest movement.
void JoustController::Moved() {
  isWalk = true;
  CancelInvoke("ResetIdile");
  Invoke("ResetIdile", kIdleSeconds, [this] { ResetIdile(); });
}

void JoustController::EventCall() {
  const Rigidbody2D* body = Body();
  // A rider at rest, or one without a body, gets no walk.
  if (!body || glm::length(body->Velocity()) <= 0) return;
  SetTrigger(playerAnim, "walk");
  Moved();
}

void JoustController::ConeEnter(Object& platform) {
  // Contact from beside or below the platform is no landing: the rider must be more than
  // kWalkHeight above the platform's position.
  if (GetObject().GetTransform().Position().y - platform.GetTransform().Position().y <= kWalkHeight) return;
  SetTrigger(playerAnim, "walk");
  Moved();
}

void JoustController::ConeStay(Object& platform) {
  if (!isGameStart) return;
  const Rigidbody2D* body = Body();
  const Vec2 v = body ? body->Velocity() : Vec2{0};
  // Moved sets isWalk, so the animation is triggered once and not at every step of the contact.
  // This holds for "fly" too, which is used when the rider touches the platform from too low to
  // walk on it.
  if (v != Vec2{0} && !isWalk) {
    const float above = GetObject().GetTransform().Position().y - platform.GetTransform().Position().y;
    SetTrigger(playerAnim, above > kWalkHeight ? "walk" : "fly");
    Moved();
  } else if (v == Vec2{0} && !isIdle) {
    // Idle needs a velocity of exactly zero. A missing body counts as standing still.
    SetTrigger(playerAnim, "Idle");
    isWalk = false;
    isIdle = true;
  }
}

// Clearing isWalk lets ConeStay pick an animation again at the next contact.
void JoustController::ConeExit() {
  if (!isGameStart) return;
  SetTrigger(playerAnim, "fly");
  isWalk = false;
  CancelInvoke("ResetIdile");
  Invoke("ResetIdile", kIdleSeconds, [this] { ResetIdile(); });
}

void JoustController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  // Outside play a contact matters only in a recovery, where it renews the untouchable state so
  // that the parked rider isn't shoved off its spawn point.
  if (!isGameStart) {
    // Parked during a recovery, enemies pass through the rider.
    if (isBlinkCall && o.HasTag(joust_tags::kEnemy)) SetUntouchable(true);
    return;
  }
  if (o.HasTag(joust_tags::kEgg)) {
    // A short lock set by CollectEgg, as one egg can be reported by more than one contact at about
    // the same time.
    if (isHitEggs) return;
    CollectEgg(o);
  } else if (o.HasTag(joust_tags::kBreakable)) {
    if (isHit) return;
    // This lock is shared with the defeat of an enemy below, so for the second it lasts a strike
    // from above isn't counted either.
    isHit = true;
    Invoke("ResetHit", 1, [this] { isHit = false; });
    // The tagged collider is a piece of a larger object, and the whole of it goes. A piece without
    // a parent stays.
    if (Object* parent = o.Parent()) parent->Destroy();
  } else if (o.HasTag(joust_tags::kPlatform)) {
    ConeEnter(o);
  } else if (o.HasTag(joust_tags::kEnemy)) {
    if (isPauseGame) return;
    Object& enemy = BodyObject(other);
    const float d = GetObject().GetTransform().Position().y - enemy.GetTransform().Position().y;
    // The rider loses only when lower than the enemy by the margin or more. Were the margin 0.2, a
    // rider 0.1 below would still win and one 0.3 below would be hit, so a level meeting favours
    // the player.
    if (d <= -kHitMargin) {
      auto* mark = enemy.Get<JoustEnemy>();
      // Two locks keep one meeting from costing two hearts: isEnemyHit covers all enemies for 0.1
      // s, and the enemy's own mark lasts for kHitSeconds.
      if (isEnemyHit || (mark && mark->isHit)) return;
      if (mark) mark->GetHit();
      isEnemyHit = true;
      Invoke("ResetEnemyHit", 0.1, [this] { isEnemyHit = false; });
      HitObstacleFn();
    } else if (!isHit) {
      isHit = true;
      Invoke("ResetHit", 0.1, [this] { isHit = false; });
      DefeatEnemy(enemy);
    }
  }
}

void JoustController::OnTriggerStay(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kPlatform)) ConeStay(other.GetObject());
}

void JoustController::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kPlatform)) ConeExit();
}

// Platforms may be left as triggers or as solid bodies, so both exits lead to ConeExit.
void JoustController::OnCollisionExit(const Collision& collision) {
  if (collision.GetObject().HasTag(joust_tags::kPlatform)) ConeExit();
}

// Makes a short-lived effect under parentObj, not under the rider, so it stays where the event
// took place. An empty name means no effect.
void JoustController::Effect(const std::string& name, Vec3 at) {
  if (name.empty()) return;
  Object* effect = GetEngine().Instantiate(JoustGameController::ASSET_FOLDER_PATH, name, parentObj);
  if (!effect) return;
  effect->GetTransform().SetPosition({at.x, at.y, -0.5f});
  // The handle is kept instead of a pointer because the effect may be gone before its time is up.
  Invoke("effect", kEffectSeconds, [h = effect->GetHandle()] {
    if (Object* o = h.Get()) o->Destroy();
  });
}

void JoustController::DefeatEnemy(Object& enemy) {
  // Read before the enemy is hidden, as both effects appear there. The enemy is only hidden here;
  // JoustEnemyController destroys it when it next makes one or changes the arena.
  const Vec3 at = enemy.GetTransform().Position();
  Effect(enemyDieEffect, at);
  enemy.SetActive(false);
  Effect(killEnemyObj, at);
  ++defeats_;
  if (miniGameController) miniGameController->AddScore(kPoints);
  // At most kMaxEggs eggs are counted at once. With that many out, a defeat still scores but drops
  // no egg until one is collected.
  if (eggCount <= kMaxEggs - 1 && colletableController) {
    colletableController->SpawanEgg();
    eggCount += 1;
  }
  PlaySound(*this, "BikeCrash");
  if (auto* shake = GetEngine().FindComponent<CameraShake>()) shake->Shake(0.08f, 0.15f);
}

void JoustController::CollectEgg(Object& egg) {
  isHitEggs = true;
  Invoke("ResetEggHit", 0.1, [this] { isHitEggs = false; });
  // Makes room for DefeatEnemy to drop another egg.
  eggCount -= 1;
  Effect(eggEffect, egg.GetTransform().Position());
  egg.SetActive(false);
  ++eggsCollected_;
  if (miniGameController) miniGameController->AddScore(kPoints);
  // The egg carries the index of its place, set in SpawanEgg, and hands it back here.
  if (auto* mark = egg.Get<JoustEgg>(); mark && colletableController)
    colletableController->EggCollectCall(mark->positionNo);
  if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
  PlaySound(*this, "Egg");
}

void JoustController::HitObstacleFn() {
  // Set from the third hit until kResetSeconds after TwistComplete, so neither a parked rider nor
  // one just released loses a heart.
  if (isResetPlayer) return;
  PlaySound(*this, "Blast");
  // The count before this hit is the index of the heart to hide: 0, 1, then 2. The range check
  // allows for a shorter list.
  if (obstacleHitCount >= 0 && obstacleHitCount < static_cast<int>(enemyHitObj.size()))
    if (Object* heart = enemyHitObj[static_cast<size_t>(obstacleHitCount)]) heart->SetActive(false);
  obstacleHitCount += 1;
  if (auto* shake = GetEngine().FindComponent<CameraShake>()) shake->Shake(0.25f, 0.35f);
  // The first two hits only show the splash. Cancelling first gives the second hit its full
  // kBlinkSeconds.
  if (obstacleHitCount < 3) {
    if (playerSplashEffect) playerSplashEffect->SetActive(true);
    CancelInvoke("HideBlinkEffect");
    Invoke("HideBlinkEffect", kBlinkSeconds, [this] { HideBlinkEffect(); });
    return;
  }
  // The third hit: the rider is set down on a spawn point until the pointer is held on it.
  isBlinkCall = true;
  // A hide still pending from the second hit would otherwise switch off the splash in the middle
  // of the recovery.
  CancelInvoke("HideBlinkEffect");
  obstacleHitCount = 0;
  twistCount += 1;
  ++recoveries_;
  if (pointerObj) pointerObj->SetActive(true);
  PlaySound(*this, "Fall");
  // The arena changes at every second recovery, and before EnablePlayer, so that the rider is
  // parked on a spawn point of the new arena and not of the one just hidden.
  if (twistCount == 2) {
    twistCount = 0;
    LevelUpFn();
  }
  // Needs isBlinkCall set already, because the task it starts makes the rider untouchable only
  // then.
  EnablePlayer();
  isGameStart = false;
  if (enemyControlScript) enemyControlScript->StopEnemyCall();
  isResetPlayer = true;
  // With isGameStart off, FixedUpdate no longer sets the velocity, and the last one would carry
  // the rider away.
  if (Rigidbody2D* body = Body()) body->SetVelocity({0, 0});
}

void JoustController::EnablePlayer() {
  // Refilled from the arena in play, so the rider is never parked under a hidden arena.
  if (posList.empty()) posList = SpawnPoints(leveltype);
  if (posList.empty()) return;
  // Drawing without putting back: each point is used once before the list is refilled. The upper
  // end of Range has to be exclusive for the index to be valid.
  const int i = GetEngine().GetRandom().Range(0, static_cast<int>(posList.size()));
  if (Object* spawn = posList[static_cast<size_t>(i)]) {
    GetObject().GetTransform().SetPosition(spawn->GetTransform().Position());
    // As a child of the spawn point the rider stays with it if it moves. TwistComplete gives the
    // rider back to parentObj.
    GetObject().SetParent(spawn);
    SetTrigger(playerAnim, "Idle");
    StopTask(animEffect_);
    animEffect_ = StartTask(PlayerAnimEffect(), "PlayerAnimEffect");
  }
  // Removed even if the entry was null, so an empty entry isn't drawn again before the refill.
  posList.erase(posList.begin() + i);
}

// As a kinematic trigger the rider is neither pushed nor solid. Undoing it makes each collider on
// this object solid, whatever it was before, so one that must stay a trigger can't be added here.
void JoustController::SetUntouchable(bool untouchable) {
  if (Rigidbody2D* body = Body()) body->SetType(untouchable ? BodyType::Kinematic : BodyType::Dynamic);
  for (Collider* c : GetObject().GetAll<Collider>()) c->SetTrigger(untouchable);
}

Task JoustController::PlayerAnimEffect() {
  // The work is done before the wait, and nothing follows it.
  if (isBlinkCall) {
    SetUntouchable(true);
    if (playerSplashEffect) playerSplashEffect->SetActive(true);
  }
  co_await Seconds(0.2);
}

void JoustController::TwistComplete() {
  // With the restart menu open a recovery must not put the rider back into play.
  if (isPauseGame) return;
  // Called by the pointer once it is full. Solid body, steering and enemy generation come back
  // together, while isResetPlayer stays set for a moment longer.
  SetUntouchable(false);
  isGameStart = true;
  isBlinkCall = false;
  if (enemyControlScript) enemyControlScript->StartEnemyCall();
  StopTask(animEffect_);
  if (parentObj) GetObject().SetParent(parentObj);
  if (playerSplashEffect) playerSplashEffect->SetActive(false);
  // HitObstacleFn has already set the hit count to zero, so the hearts shown match it again.
  for (Object* heart : enemyHitObj)
    if (heart) {
      heart->SetActive(true);
      Pop::On(*heart, 0.4f, 0.3f);
    }
  PlaySound(*this, "Revive");
  SparkBurst::Spawn(GetScene(), GetObject().GetTransform().Position(),
                    {Color::Hex(0xFFE27A), Color::Hex(0x7CF3FF), Color::Hex(0xFFFFFF)}, 18, 4);
  // Until this runs, enemies gathered around the spawn point cost no heart, though the rider can
  // already defeat them.
  Invoke("ResetPlayer", kResetSeconds, [this] { ResetPlayer(); });
}

void JoustController::ResetPlayer() {
  isResetPlayer = false;
  SetTrigger(playerAnim, "fly");
  isWalk = false;
}

void JoustController::HideBlinkEffect() {
  if (playerSplashEffect) playerSplashEffect->SetActive(false);
}

void JoustController::LevelUpFn() {
  for (Object* arena : environmentList)
    if (arena) arena->SetActive(false);
  posList.clear();
  // levelNo is the arena to go to next and leveltype the one in play; the order runs 0, 1, 2 and
  // back to 0.
  const int i = std::clamp(levelNo, 0, 2);
  posList = SpawnPoints(i);
  if (i < static_cast<int>(environmentList.size()) && environmentList[static_cast<size_t>(i)])
    environmentList[static_cast<size_t>(i)]->SetActive(true);
  leveltype = i;
  arenasSeen_.push_back(i);
  // When called from a third hit, this place is overwritten at once by the spawn point
  // EnablePlayer draws, if there is one.
  GetObject().GetTransform().SetPosition({0, kArenaStartY[i], 0});
  if (glowObj && i < static_cast<int>(glowMaterials.size()))
    glowObj->tint = glowMaterials[static_cast<size_t>(i)];
  // The egg controller's LevelUp destroys the eggs still lying about. Without the reset they would
  // go on counting towards kMaxEggs.
  eggCount = 0;
  if (enemyControlScript) enemyControlScript->LevelUp(i);
  if (colletableController) colletableController->LevelUp(i);
  levelNo = i == 2 ? 0 : i + 1;
  PlaySound(*this, "Arena");
  if (auto* banner = GetEngine().FindComponent<JoustArenaBanner>()) banner->Show(i);
}

// Invoked when the restart menu opens. TwistComplete and StartAfterLeadIn test isPauseGame, so
// neither a recovery nor the lead-in can start play behind the menu. The pointer holds a flag of
// its own, which must be set as well.
void JoustController::PauseGame() {
  isGameStart = false;
  isPauseGame = true;
  if (pointercontroller) pointercontroller->isPauseGame = true;
  if (enemyControlScript) {
    enemyControlScript->StopEnemyCall();
    enemyControlScript->StopSpeedUp();
  }
  SetUntouchable(true);
  if (Rigidbody2D* body = Body()) body->SetVelocity({0, 0});
}

void JoustController::OnValueChange(float value) {
  // One slider drives both axes, so any difference between the two factors is lost at the first
  // change.
  Xforce = Yforce = value;
  if (testText) testText->SetText(fmt::format("{:.1f}", value));
}

// ---- Enemy waves -----------------------------------------------------------------------------------------

namespace {
// One kind of entrance: kind and side choose the list of start positions, templateIndex the enemy
// made there.
struct Row {
  int kind, side, templateIndex;
};
// The rows are drawn with equal chance, and four of the eight have kind 0, so it comes up twice as
// often as kind 1 or 2. Rows 0 and 4 share one position list, as do 1 and 5. The template isn't
// always the row number: row 2 makes template 3 and row 3 template 2.
constexpr Row kRows[JoustEnemyController::kTemplates] = {
    {0, 0, 0}, {0, 1, 1}, {1, 1, 3}, {1, 0, 2}, {0, 0, 4}, {0, 1, 5}, {2, 0, 6}, {2, 1, 7},
};
}  // namespace

void JoustEnemyController::Start() {
  levelNo = 1;
  LevelUpdate();
  // Kept in speedUp_ because PauseGame has to be able to stop it.
  speedUp_ = StartTask(LevelUpFn(), "LevelUpFn");
}

Task JoustEnemyController::LevelUpFn() {
  co_await Seconds(kSpeedUpSeconds);
  // Runs once. StartEnemyCall reads repeatRate when it sets up the repeat, and this task doesn't
  // call it, so a new rate is picked up at its next call, such as after a recovery.
  repeatRate = 2.5f;
}

void JoustEnemyController::StartEnemyCall() {
  // Both StartGame and TwistComplete come here; without the cancel a second call could leave two
  // generators running side by side.
  CancelInvoke("EnemyGeneration");
  InvokeRepeating("EnemyGeneration", time, repeatRate, [this] { EnemyGeneration(); });
}

void JoustEnemyController::StopEnemyCall() { CancelInvoke("EnemyGeneration"); }

void JoustEnemyController::EnemyGeneration() { EnableRow(GetEngine().GetRandom().Range(0, kTemplates)); }

// Makes one enemy at a start position not used since the list was last filled. With positions 0, 1
// and 2, drawing 1 leaves 0 and 2 for the next calls. Returns false if the arena has no positions
// for this row, the position is null or the template can't be made; in the last two cases the
// position is still used up.
bool JoustEnemyController::EnableRow(int row) {
  const Row& r = kRows[std::clamp(row, 0, kTemplates - 1)];
  const int arena = std::clamp(levelNo, 0, 2);
  std::vector<int>& list = working_[r.kind][r.side];
  const auto& source = positions[arena][r.kind][r.side];
  if (list.empty())
    for (int i = 0; i < static_cast<int>(source.size()); ++i) list.push_back(i);
  if (list.empty()) return false;
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(list.size()));
  const int index = list[static_cast<size_t>(pick)];
  list.erase(list.begin() + pick);
  Object* at = source[static_cast<size_t>(index)];
  if (!at) return false;
  // Enemies that have left play or been defeated do nothing more: they go now rather than at the next
  // arena change, so that a long life in one arena does not pile them up.
  std::erase_if(tempObjList, [](Handle<Object>& h) {
    Object* o = h.Get();
    if (o && !o->ActiveSelf()) o->Destroy();
    return !o || !o->ActiveSelf();
  });
  Object* enemy = GetEngine().Instantiate(JoustGameController::ASSET_FOLDER_PATH,
                                          enemyTemplates[static_cast<size_t>(r.templateIndex)], &GetObject());
  if (!enemy) return false;
  // The enemy is a child of this controller, so its place is set in world space from the marker.
  enemy->GetTransform().SetPosition(at->GetTransform().Position());
  if (auto* mover = enemy->Get<JoustEnemyMoverBase>();
      mover && mover->glowObj && arena < static_cast<int>(glowMaterials.size()))
    mover->glowObj->tint = glowMaterials[static_cast<size_t>(arena)];
  tempObjList.push_back(enemy->GetHandle());
  ++made_;
  ++madeByTemplate_[static_cast<size_t>(r.templateIndex)];
  return true;
}

void JoustEnemyController::LevelUp(int level) {
  levelNo = level;
  // The old arena's enemies go before the position lists are rebuilt for the new one.
  HideThenDestroy(tempObjList);
  LevelUpdate();
}

void JoustEnemyController::LevelUpdate() {
  const int arena = std::clamp(levelNo, 0, 2);
  for (int kind = 0; kind < 3; ++kind)
    for (int side = 0; side < 2; ++side) {
      auto& list = working_[kind][side];
      // Indices left from the last arena must go: its position lists may be longer, and a stale
      // index would read past the end of the new one.
      list.clear();
      for (int i = 0; i < static_cast<int>(positions[arena][kind][side].size()); ++i) list.push_back(i);
    }
}

// ---- Movers ----------------------------------------------------------------------------------------------

void JoustEnemyMoverBase::Face(bool right) {
  // The model is flat: a half turn about y is drawn as a mirror.
  if (!enemyGroup) return;
  Vec3 s = enemyGroup->GetTransform().LocalScale();
  s.x = std::fabs(s.x) * (right ? 1.0f : -1.0f);
  enemyGroup->GetTransform().SetLocalScale(s);
}

// Only box colliders change, including those on child objects; other shapes stay as they are.
void JoustEnemyMoverBase::MakeTriggers() {
  for (Collider* c : GetObject().GetAllInChildren<Collider>(true))
    if (c->Shape() == ColliderShape::Box2D) c->SetTrigger(true);
}

void JoustEnemyMoverBase::Trigger(const char* name) { SetTrigger(enemyAnim, name); }

void JoustEnemyMoverBase::LeavePlay(double hideAfter, bool triggers) {
  // Set at once, though the enemy is hidden only later. The contact code tests it, so an enemy on
  // its way out neither turns at another enemy nor starts leaving twice.
  isHitWall = true;
  Invoke("HideObj", hideAfter, [this] { HideObj(); });
  if (triggers) MakeTriggers();
}

// Each mover calls this from OnEnable with its own delay: 4 s for JoustEnemyAI and 2 s for the
// other two.
void JoustEnemyMoverBase::ActivateAfter(double seconds) {
  Invoke("EnemyActivateFn", seconds, [this] { EnemyActivateFn(); });
}

void JoustEnemyMovement::OnEnable() { ActivateAfter(2); }

void JoustEnemyMovement::Start() { xPos = GetObject().GetTransform().Position().x; }

void JoustEnemyMovement::FixedUpdate() {
  Transform& t = GetObject().GetTransform();
  const float dt = GetEngine().FixedDeltaTime();
  switch (enemyType) {
    case 0:
      t.Translate({kSpeed * dt, 0, 0});
      break;
    case 1:
      t.Translate({-kSpeed * dt, 0, 0});
      break;
    case 2: {
      // A fixed amount per physics step, not scaled by its length: at 0.02 s a step this is 0.5
      // units a second.
      xPos += 0.01f;
      // The wave swings about y = 0, not about the height the enemy was made at. It follows the
      // engine's clock, so enemies with equal settings rise and fall together.
      const float y = std::sin(speedUpDown * static_cast<float>(GetEngine().Time())) * distanceUpDown;
      t.SetPosition({xPos, y, t.Position().z});
      break;
    }
    default:
      break;
  }
}

// Turns types 0 and 1 round; type 2 keeps its course and only gets the mark. For a second
// isHitBoarder stops a further enemy contact from turning it straight back, though contact with
// the rider turns it regardless.
void JoustEnemyMovement::Bounce() {
  isHitBoarder = true;
  if (enemyType == 0) {
    enemyType = 1;
    Face(false);
  } else if (enemyType == 1) {
    enemyType = 0;
    Face(true);
  }
  Invoke("ResetHit", 1, [this] { ResetHit(); });
}

void JoustEnemyMovement::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if ((o.HasTag(joust_tags::kEnemy) && isEnemyActive && !isHitBoarder && !isHitWall) ||
      o.HasTag(joust_tags::kRider))
    Bounce();
  else if (o.HasTag(joust_tags::kExit) && isEnemyActive && !isHitWall)
    LeavePlay(2, true);
}

void JoustEnemyMovement::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kPlatform)) Trigger("fly");
}

void JoustEnemyMovement::OnCollisionEnter(const Collision& collision) {
  if (collision.GetObject().HasTag(joust_tags::kRider)) Bounce();
}

void JoustEnemyMovement::OnCollisionExit(const Collision& collision) {
  if (collision.GetObject().HasTag(joust_tags::kPlatform)) Trigger("fly");
}

void JoustEnemyAI::OnEnable() { ActivateAfter(4); }

void JoustEnemyAI::Start() {
  // Whole numbers with an exclusive upper end: the speed is 3 or 4.
  speed = static_cast<float>(GetEngine().GetRandom().Range(3, 5));
  if (enemyType == 10) {
    isSpecialEnemy = true;
    InvokeRepeating("ChangeDirection", time, repeatRate, [this] { ChangeDirection(); });
  }
}

void JoustEnemyAI::FixedUpdate() {
  const float step = speed * GetEngine().FixedDeltaTime();
  Transform& t = GetObject().GetTransform();
  // While this is set the enemy climbs and makes no way sideways.
  if (isChangeDirction) {
    t.Translate({0, step, 0});
    return;
  }
  // Types 0, 4 and 10 go right, and 1, 5 and 11 left; any other type stays where it is.
  if (enemyType == 0 || enemyType == 4 || enemyType == 10) t.Translate({step, 0, 0});
  if (enemyType == 1 || enemyType == 5 || enemyType == 11) t.Translate({-step, 0, 0});
}

void JoustEnemyAI::Bounce() {
  if (Rigidbody2D* body = Body()) {
    // Frozen and kinematic, the enemy can't be knocked about by the contact. It still travels,
    // because FixedUpdate moves the transform directly.
    body->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotationZ);
    body->SetType(BodyType::Kinematic);
  }
  isHitBoarder = true;
  // A single turn: 5 becomes 0 and 4 becomes 1, and neither 0 nor 1 is turned here again.
  if (enemyType == 5) {
    enemyType = 0;
    Face(true);
  } else if (enemyType == 4) {
    enemyType = 1;
    Face(false);
  }
  Invoke("ResetHit", 1, [this] { ResetHit(); });
}

// Leaves more slowly than with LeavePlay(2, true): hidden after 10 s, with its colliders left as
// they are.
void JoustEnemyAI::Wall() {
  isHitWall = true;
  Invoke("HideObj", 10, [this] { HideObj(); });
}

void JoustEnemyAI::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if ((o.HasTag(joust_tags::kEnemy) && isEnemyActive && !isHitBoarder && !isHitWall) ||
      o.HasTag(joust_tags::kRider))
    Bounce();
  else if (o.HasTag(joust_tags::kExit) && isEnemyActive && !isHitWall)
    Wall();
  else if (o.HasTag(joust_tags::kPlatform))
    Trigger("walk");
}

void JoustEnemyAI::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kPlatform)) Trigger("fly");
}

void JoustEnemyAI::OnCollisionEnter(const Collision& collision) {
  if (collision.GetObject().HasTag(joust_tags::kRider)) {
    Bounce();
    return;
  }
  // Once active, solid contact with anything but the rider sends the enemy on its way out;
  // isHitWall keeps the hiding from being set up again at each contact.
  if (isEnemyActive && !isHitWall) Wall();
}

void JoustEnemyAI::OnCollisionStay(const Collision& collision) {
  if (collision.GetObject().HasTag(joust_tags::kRider)) {
    if (Rigidbody2D* body = Body())
      body->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotationZ);
    // Shifted by a whole unit at each step of the contact, so the two don't stay pressed together.
    GetObject().GetTransform().Translate({1, 0, 0}, false);
    return;
  }
  if (isEnemyActive && !isHitWall) Wall();
}

void JoustEnemyRandomMove::OnEnable() { ActivateAfter(2); }

void JoustEnemyRandomMove::Start() {
  Transform& t = GetObject().GetTransform();
  pos = t.Position();
  axis = t.Up();
  startTime = GetEngine().Time();
  // The direction runs from the world's origin to the start position. At the origin itself it has
  // no length, and normalizing would give NaN, so it falls back to the x axis.
  direction = glm::length(pos) > 1e-4f ? glm::normalize(pos) : Vec3{1, 0, 0};
  orthogonal = {-direction.z, 0, direction.x};
}

void JoustEnemyRandomMove::FixedUpdate() {
  Transform& t = GetObject().GetTransform();
  const float dt = GetEngine().FixedDeltaTime();
  const float now = static_cast<float>(GetEngine().Time());
  Rigidbody2D* body = Body();
  const Vec3 right = t.Right();
  switch (enemyType) {
    case 6:
    case 7: {
      // Type 6 heads right and 7 left. The enemy first glides at a steady speed, then is driven by
      // a force, and once it has met the rider it flees against its heading. All three phases take
      // their sign from here.
      const float sense = enemyType == 6 ? 1.0f : -1.0f;
      if (!isEnemyActivate) {
        t.Translate(right * (sense * speed * dt), false);
      } else if (isPlayerHit) {
        t.Translate(right * (-sense * kFleeSpeed * dt), false);
      } else if (body) {
        const Vec3 f = right * (dt * kPush * sense);
        body->AddForce({f.x, f.y});
      }
      break;
    }
    case 8:
    case 9: {
      // pos is the line of travel without the swing. The sine offset is added only to the position
      // shown, since adding it to pos would pile up from step to step.
      pos += right * ((enemyType == 8 ? 1.0f : -1.0f) * MoveSpeed * dt);
      t.SetPosition(pos + axis * (std::sin(now * frequency) * magnitude));
      const Vec3 v = direction * speed +
                     orthogonal * (amplitude * std::sin((now - static_cast<float>(startTime)) * frequency));
      if (body) body->SetVelocity({v.x, v.y});
      break;
    }
    default:
      break;
  }
}

// Sends types 6 and 7 fleeing, once. The body is stopped and made kinematic, so the force phase
// ends and FixedUpdate moves the transform instead; as triggers its boxes no longer block
// anything.
void JoustEnemyRandomMove::PlayerHit() {
  if (isPlayerHit) return;
  if (Rigidbody2D* body = Body()) {
    body->SetVelocity({0, 0});
    body->SetType(BodyType::Kinematic);
  }
  MakeTriggers();
  isPlayerHit = true;
  // Flight runs against the heading, so type 7, which was going left, now faces right.
  Face(enemyType == 7);
}

// Shared by trigger and solid contacts; only a trigger contact with another enemy turns this one.
void JoustEnemyRandomMove::Meet(Object& other, bool trigger) {
  if (other.HasTag(joust_tags::kExit) && isEnemyActive && !isHitWall) {
    LeavePlay(2, true);
  } else if (other.HasTag(joust_tags::kRider)) {
    if (enemyType == 6 || enemyType == 7) {
      PlayerHit();
    } else {
      isHitBoarder = true;
      Invoke("ResetHit", 1, [this] { ResetHit(); });
    }
  } else if (trigger && other.HasTag(joust_tags::kEnemy) && isEnemyActive && !isHitBoarder && !isHitWall) {
    isHitBoarder = true;
    // A fleeing enemy takes its direction from enemyType, so swapping the type would send it back
    // towards the rider.
    if (!isPlayerHit) {
      if (enemyType == 7) {
        enemyType = 6;
        Face(true);
      } else if (enemyType == 6) {
        enemyType = 7;
        Face(false);
      }
    }
    Invoke("ResetHit", 1, [this] { ResetHit(); });
  }
}

void JoustEnemyRandomMove::Enter(Object& other) {
  if (!other.HasTag(joust_tags::kPlatform)) return;
  // Pushed away from the platform, up when above it and down when below.
  const float sense =
      GetObject().GetTransform().Position().y > other.GetTransform().Position().y ? 1.0f : -1.0f;
  const float dt = GetEngine().FixedDeltaTime();
  const Vec3 f = GetObject().GetTransform().Up() * (dt * kPlatformPush * sense);
  // Kinematic bodies are left out, so a fleeing enemy isn't pushed off platforms.
  if (Rigidbody2D* body = Body(); body && !body->IsKinematic()) body->AddForce({f.x, f.y});
  if (enemyType == 6 || enemyType == 7) Trigger("walk");
}

void JoustEnemyRandomMove::OnTriggerEnter(Collider& other) {
  Enter(other.GetObject());
  Meet(other.GetObject(), true);
}

void JoustEnemyRandomMove::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kPlatform)) Trigger("fly");
}

void JoustEnemyRandomMove::OnCollisionEnter(const Collision& collision) {
  Enter(collision.GetObject());
  Meet(collision.GetObject(), false);
}

// ---- Recovery pointer ------------------------------------------------------------------------------------

void JoustPointerController::ReadBounds() {
  Engine& engine = GetEngine();
  Camera* camera = CorvaneHelper::GetCamera(engine);
  if (!camera) return;
  const Vec2 screen = engine.Input().screenSize;
  // The distance from the camera to the pointer's own plane, so the corners are measured where the
  // pointer moves.
  const float depth = GetObject().GetTransform().Position().z - camera->GetTransform().Position().z;
  const Vec3 low = camera->ScreenToWorld({0, 0}, depth, screen);
  const Vec3 high = camera->ScreenToWorld(screen, depth, screen);
  // The same sums as in JoustController::SetGamePlayScene. The two have to change together, or the
  // pointer could fail to reach a rider parked near an edge.
  minY = std::min(low.y, high.y), maxY = std::min(std::max(low.y, high.y), hud_band::PlayTop(engine));
  // Inside the arena, which is the screen's shape under the HUD's band.
  const float halfWidth = (maxY - minY) / 2 * (screen.y > 0 ? screen.x / screen.y : 1);
  const float middle = (low.x + high.x) / 2;
  minX = std::max(std::min(low.x, high.x), middle - halfWidth);
  maxX = std::min(std::max(low.x, high.x), middle + halfWidth);
  hasBounds_ = true;
}

void JoustPointerController::SetFill(float amount) {
  // The raw amount is kept for the test in Fill; the image gets it as a share from 0 to 1.
  fillamount = amount;
  if (progressImage) progressImage->fillAmount = std::clamp(amount / kFull, 0.0f, 1.0f);
}

// Each recovery starts with an empty ring and the pointer in the middle, whatever the last one
// left behind.
void JoustPointerController::OnEnable() {
  SetFill(0);
  overRider_ = false;
  currentXPos = currentYPos = 0;
  GetObject().GetTransform().SetPosition({0, 0, GetObject().GetTransform().Position().z});
}

void JoustPointerController::Start() {
  if (!hasBounds_) ReadBounds();
}

void JoustPointerController::FixedUpdate() {
  if (isPauseGame) return;
  const Vec3 a = GetEngine().Input().acceleration;
  Vec2 v{a.x, a.y};
  // A shake of more than 1 g counts as full tilt in its direction.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  const float k = GetEngine().FixedDeltaTime() * Velocity;
  // Covers a share k of the remaining way at each step: with a step of 0.02 s and a Velocity of 5
  // that is a tenth, so the pointer glides to the place the tilt asks for. std::clamp needs its
  // lower limit no higher than the upper, so the field must be at least 2 * kInset wide, and as
  // high for the line below.
  currentXPos = std::clamp(math::Lerp(currentXPos, v.x * _speed / gyroMax, k), minX + kInset, maxX - kInset);
  currentYPos = std::clamp(math::Lerp(currentYPos, v.y * _speed / gyroMax, k), minY + kInset, maxY - kInset);
  const float z = GetObject().GetTransform().Position().z;
  GetObject().GetTransform().SetPosition({currentXPos, currentYPos, z});
}

void JoustPointerController::Fill() {
  if (isPauseGame) return;
  // Each contact call adds one physics step, so the amount is the time held, in seconds.
  SetFill(fillamount + GetEngine().FixedDeltaTime());
  // Sums of the step drift below the mark by a hair: 49 steps are 0.98 s.
  if (fillamount < kFull - 1e-4f) return;
  if (playerController) playerController->TwistComplete();
  // Hidden until the next third hit enables it again, which empties the ring through OnEnable.
  GetObject().SetActive(false);
}

void JoustPointerController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(joust_tags::kRider)) return;
  overRider_ = true;
  Fill();
}

void JoustPointerController::OnTriggerStay(Collider& other) {
  if (other.GetObject().HasTag(joust_tags::kRider)) Fill();
}

void JoustPointerController::OnTriggerExit(Collider& other) {
  if (!other.GetObject().HasTag(joust_tags::kRider)) return;
  overRider_ = false;
  // The hold must be unbroken: slipping off the rider loses the time gathered so far.
  SetFill(0);
}

// ---- Eggs ------------------------------------------------------------------------------------------------

void JoustColletableController::Shuffle() {
  // Its own random source, as a fresh generator each arena.
  Random random(GetEngine().GetRandom().NextUInt());
  CorvaneHelper::ShuffleList(random, eggPosList);
}

void JoustColletableController::Start() {
  levelNo = 1;
  eggPosList = secondEggPos;
  Shuffle();
  // possList holds indices into eggPosList. They run in order, and the chance lies in the shuffled
  // positions.
  for (int i = 0; i < JoustController::kMaxEggs; ++i) possList.push_back(i);
}

void JoustColletableController::SpawanEgg() {
  // possNo is the next entry to use and moves on only once an egg has been made. With the list
  // used up, or an entry without a position, no egg appears.
  if (possNo < 0 || possNo >= static_cast<int>(possList.size())) return;
  const int k = possList[static_cast<size_t>(possNo)];
  if (k < 0 || k >= static_cast<int>(eggPosList.size()) || !eggPosList[static_cast<size_t>(k)]) return;
  Object* spot = eggPosList[static_cast<size_t>(k)];
  Object* egg = GetEngine().Instantiate(JoustGameController::ASSET_FOLDER_PATH, eggTemplate, spot);
  if (!egg) return;
  egg->GetTransform().SetPosition(spot->GetTransform().Position());
  tempObjList.push_back(egg->GetHandle());
  if (auto* mark = egg->Get<JoustEgg>()) mark->positionNo = k;
  Pop::On(*egg, 0.5f, 0.3f);
  possNo += 1;
}

void JoustColletableController::LevelUp(int level) {
  levelNo = level;
  HideThenDestroy(tempObjList);
  LevelUpdate();
}

void JoustColletableController::LevelUpdate() {
  eggPosList.clear();
  possList.clear();
  // Back to the first entry, as the indices and positions of the last arena are gone.
  possNo = 0;
  eggPosList = levelNo == 0 ? eggPos : levelNo == 1 ? secondEggPos : thirdEggPos;
  for (int i = 0; i < JoustController::kMaxEggs; ++i) possList.push_back(i);
  Shuffle();
}

// ---- Scenery ---------------------------------------------------------------------------------------------

void JoustBGController::FixedUpdate() {
  const float dt = GetEngine().FixedDeltaTime();
  if (StarFiled1) StarFiled1->uvOffset += Vec2{moveX * dt, moveY * dt};
  // The second layer drifts at half the speed, which makes it look farther away.
  if (StarFiled2) StarFiled2->uvOffset += Vec2{moveX * dt * 0.5f, moveY * dt * 0.5f};
}

void JoustAnimEventHandiler::Start() {
  auto* animator = GetObject().Get<Animator>();
  if (!animator) return;
  animator->EventRaised.Subscribe(GetHandle<JoustAnimEventHandiler>().Weak().lock(),
                                  [this](const std::string& name) {
                                    // Events with other names are ignored.
                                    if (name == "EventCall") EventCall();
                                  });
}

// ---- Tuning panel ----------------------------------------------------------------------------------------

void JoustTestingPanel::Awake() {
  auto& panel = GetScene().Create("JoustTestingPanelView", &GetObject()).Add<UiPanel>();
  panel.SetLayout(kLayout);
  WidgetSet& w = panel.Widgets();
  TestBtn = &w.Add<Button>("TestBtn");
  TestBtn->SetText("Tuning");
  TestBtn->SetVisible(false);  // a faster rider changes the scoring odds: testers only
  Panel = &w.Add<Image>("Panel");
  Panel->SetVisible(false);
  Close = &w.Add<Button>("Close");
  Close->SetText("Close");
  testSlider = &w.Add<Slider>("testSlider");
  testSlider->SetRange(4, 24);
  testText = &w.Add<Text>("testText");
  // Button and panel take turns: opening one hides the other, and Close swaps them back.
  TestBtn->Clicked.Subscribe([this] {
    TestBtn->SetVisible(false);
    Panel->SetVisible(true);
  });
  Close->Clicked.Subscribe([this] {
    Panel->SetVisible(false);
    TestBtn->SetVisible(true);
  });
}

// Called from EnvironmentReady, since the rider comes with the environment and isn't there when
// the panel is built.
void JoustTestingPanel::Join(JoustController& rider) {
  rider.testSlider = testSlider;
  rider.testText = testText;
  // Set before the subscription below, so that showing the start value doesn't run OnValueChange,
  // which would overwrite Yforce with Xforce.
  testSlider->SetValue(rider.Xforce);
  testText->SetText(fmt::format("{:.1f}", rider.Xforce));
  auto lifetime = GetHandle<JoustTestingPanel>().Weak().lock();
  // The slider holds a handle, as the rider may be destroyed while the panel stays.
  testSlider->ValueChanged.Subscribe(lifetime, [rider = rider.GetHandle<JoustController>()](float v) {
    if (JoustController* r = rider.Get()) r->OnValueChange(v);
  });
}

// ---- Scene -----------------------------------------------------------------------------------------------

void JoustGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  GetObject().Add<GameSounds>().Load(kSoundBundle, {"Blast", "BikeCrash", "Egg", "Fall", "Revive", "Arena"});
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // Before the environment is made: its walls and ledges stand at the view's edges.
  FitJoustView(GetEngine());
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<JoustGameController>().Weak().lock(), [this] {
    // Looked up when the menu opens: at the time of subscribing the environment isn't loaded and
    // there is no rider yet.
    if (playerController) playerController->PauseGame();
  });
  // The load counts as wanted while ready_ is false. Success and failure both set it, so whichever
  // comes first settles the matter.
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); }, [this] { EnvironmentFailed(); });
}

void JoustGameController::EnvironmentReady(Object* environment) {
  auto* asset = environment ? environment->Get<JoustAssetController>() : nullptr;
  if (!asset || !asset->playerController) {
    if (environment) environment->Destroy();
    // Called while ready_ is still false, as EnvironmentFailed would otherwise return without a
    // message.
    EnvironmentFailed();
    return;
  }
  ready_ = true;
  tempBgObj = environment;
  playerController = asset->playerController;
  // The mini-game controller and the hearts belong to the scene, not to the loaded environment, so
  // the rider gets them here, before the lead-in ends and play can use them.
  playerController->miniGameController = miniGameController;
  playerController->enemyHitObj = enemyHitObj;
  if (auto* panel = GetEngine().FindComponent<JoustTestingPanel>()) panel->Join(*playerController);
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(StartAfterLeadIn(), "start");
}

Task JoustGameController::StartAfterLeadIn() {
  co_await Seconds(kLeadInSeconds);
  // The restart menu may have been opened during the wait; then the game doesn't start at all.
  if (!playerController || playerController->isPauseGame) co_return;
  started_ = true;
  miniGameController->StartMiniGame();
  playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::JoustBGM, CorvaneMusic::JoustGame, "JoustBGM");
}

void JoustGameController::EnvironmentFailed() {
  // Keeps a late failure from throwing the player out of a game that did load, and a second one
  // from showing the message again.
  if (ready_) return;
  ready_ = true;
  LogError("the joust environment could not be loaded");
  RunServices* services = GetEngine().GetService<RunServices>();
  // Without the services only the log entry remains, and the scene stays as it is.
  if (!services) return;
  services->ShowMessage("ERROR", "The game could not be loaded. Please try again later.");
  services->LoadScene(scenes::kMenu, std::string("JOUST"));
}

}  // namespace corvane
