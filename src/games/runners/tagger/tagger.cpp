/*
 * Runs a tilt-steered runner who tags characters, is followed and chased by them, and ends a level
 * by kicking a ragdoll for a score multiplier. The scene controller loads the level and hands its
 * parts to the game controller, whose Init ties the player's callbacks to the score, the clock,
 * the twist gauge and the end-zone timer. Track segments choose their contents from the current
 * level's values when they activate. Player and characters share the follow list, whose order
 * decides who stands where and who attacks first. A hit stops the player until the gauge closes,
 * and a kick until the camera has come back.
 */
#include "games/runners/tagger/tagger.h"

#include "core/audio.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

void Play(const Component& any, const char* name) { GameSounds::Play(any, name); }

DevereTrackObject* TrackObjectOf(Object& o) {
  if (auto* t = o.Get<DevereTrackObject>()) return t;
  return nullptr;
}

void PlayEffect(const Handle<ParticleEmitter>& effect) {
  if (ParticleEmitter* e = effect.Get()) e->Play();
}

// Returns early when the effect is already in the wanted state, so Update can call it every frame
// without restarting the emitter.
void SetEffect(const Handle<ParticleEmitter>& effect, bool on) {
  ParticleEmitter* e = effect.Get();
  if (!e || e->GetObject().ActiveSelf() == on) return;
  e->GetObject().SetActive(on);
  if (on) e->Play();
}

}  // namespace

// ---- Track objects ----------------------------------------------------------------------------------------

void DevereNormalBooster::TriggerAfterCollisionActions() {
  if (Object* burst = ParticleEffect.Get()) {
    burst->SetActive(true);
    if (auto* e = burst->Get<ParticleEmitter>()) e->Play();
  }
}

void DevereCollactable::TriggerAfterCollisionActions() {
  // The gem goes; its burst plays where it stood.
  for (Object* child : GetTransform().Children())
    if (child != Particle.Get()) child->SetActive(false);
  // The object stays active for its burst, so the collider is switched off to keep the vanished
  // gem from being touched again.
  if (auto* trigger = GetObject().Get<Collider>()) trigger->SetEnabled(false);
  if (Object* burst = Particle.Get()) {
    burst->SetActive(true);
    if (auto* e = burst->Get<ParticleEmitter>()) e->Play();
  }
}

// Moves one wheel toward `target` and flips the target between start and end on arrival; the
// caller keeps the target between steps. Distances are compared squared, so BufferDistance is in
// squared units: 0.01 would mean a tenth of a unit. Each step covers a share of the distance left,
// so the wheel slows as it nears and needs that margin to turn round.
void DevereCutter::Move(Object* wheel, Vec3 start, Vec3 end, Vec3& target) {
  if (!wheel) return;
  Transform& t = wheel->GetTransform();
  const Vec3 p = t.LocalPosition();
  const Vec3 d = target - p;
  if (glm::dot(d, d) > BufferDistance) {
    t.SetLocalPosition(math::Lerp(p, target, math::Clamp01(Speed * GetEngine().FixedDeltaTime())));
    return;
  }
  const Vec3 toEnd = end - p;
  target = glm::dot(toEnd, toEnd) < BufferDistance ? start : end;
}

void DevereCutter::FixedUpdate() {
  if (!_isPlaying) return;
  // The targets are filled on the first playing step, so the end positions used are the ones set
  // by then.
  if (!targetsSet_) {
    _wheel1TargetPos = Wheel1EndPos;
    _wheel2TargetPos = Wheel2EndPos;
    targetsSet_ = true;
  }
  Move(wheel1.Get(), wheel1StartPos, Wheel1EndPos, _wheel1TargetPos);
  Move(Wheel2.Get(), wheel2StartPos, Wheel2EndPos, _wheel2TargetPos);
}

// ---- Level and track --------------------------------------------------------------------------------------

DevereLevelController* DevereLevelController::s_sharedInstance(Scene& scene) {
  return scene.FindComponent<DevereLevelController>();
}

void DevereLevelController::Awake() {
  // One per scene: a newer one takes over and the older one's object goes.
  for (DevereLevelController* other : GetScene().FindComponents<DevereLevelController>())
    if (other != this) other->GetObject().Destroy();
}

// Levels count from 1 and the last entry serves all later ones: with 5 entries, level 7 gives
// min(7, 5) - 1 = index 4, and level 0 is clamped to index 0. An empty array gives a static
// default, so the returned reference is valid in that case too.
const DevereLevelData& DevereLevelController::GetCurrentLevelValues() const {
  static const DevereLevelData kNone;
  if (LevelDataArray.empty()) return kNone;
  const int n = static_cast<int>(LevelDataArray.size());
  const int i = std::clamp(std::min(_currentPlayerLevel, n) - 1, 0, n - 1);
  return LevelDataArray[static_cast<std::size_t>(i)];
}

void DevereTrackNpcGroupController::Collect() {
  SpawnPoints.clear();
  for (Object* child : GetTransform().Children()) SpawnPoints.push_back(child->GetHandle());
}

// The draw is 0 or 1, so a count of 5 becomes 4 or 6. With only 3 markers both end as 3, and a
// count of 0 becomes 0 or 1.
int DevereTrack::VariedCount(Random& random, int count, int markers) {
  // One fewer or one more, and never beyond what the list holds (either way).
  const int n = random.Range(0, 2) == 1 ? count - 1 : count + 1;
  return std::clamp(n, 0, std::max(0, markers));
}

// Counts successes in a row and stops at the first failure, so high counts are rare. With n = 5 a
// first marker is filled one time in five and a second one time in twenty-five; with n = 1 every
// marker is filled.
int DevereTrack::ChanceCount(Random& random, int n, int markers) {
  if (n >= 10) return 0;
  int placed = 0;
  for (int i = 0; i < markers; ++i) {
    if (random.Range(0, n) != 0) break;
    ++placed;
  }
  return placed;
}

// Slot i swaps with a random slot from i to the end, itself included. Callers then take the first
// few entries, which gives a random choice with no marker used twice.
void DevereTrack::ShuffleList(Random& random, std::vector<Handle<Object>>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i)
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random.Range(i, count))]);
}

// The level controller is looked up before subscribing, because setTrackObjects reads its values
// when the segment activates. The subscription number is kept for OnDisable, where -1 means there
// is nothing to cancel.
void DevereTrack::Start() {
  _levelController = DevereLevelController::s_sharedInstance(GetScene());
  _levelSegment = GetObject().Get<TrackSegment>();
  if (_levelSegment)
    subscription_ = _levelSegment->Activated.Subscribe(GetHandle<DevereTrack>().Weak().lock(),
                                                       [this](TrackSegment&) { setTrackObjects(); });
}

void DevereTrack::OnDisable() {
  if (_levelSegment && subscription_ >= 0) _levelSegment->Activated.Unsubscribe(subscription_);
  subscription_ = -1;
}

// `turn` adds half a turn so that characters face against the track direction. `npc` is -1 for
// plain objects, 0 for a standing character and 1 for a walking one.
void DevereTrack::Make(const std::string& name, Object& marker, Object* parent, bool turn, int npc) {
  // What the activation chose is made by the segment's queue, a few things a frame, well before the
  // runner gets there, so that no frame stalls on a whole segment's characters.
  const Quat along = GetObject().GetTransform().Rotation();
  // Position and rotation are captured as values now, and the parent as a handle. If the parent is
  // gone when the queue reaches this entry, nothing is created.
  TrackSegment::Place(*this, [this, name, position = marker.GetTransform().Position(),
                              rotation = turn ? along * math::AngleAxis(180, math::kUp) : along,
                              at = parent ? parent->GetHandle() : GetObject().GetHandle(), npc] {
    Object* p = at.Get();
    Object* o = p ? GetEngine().Instantiate(devere::kBundle, name, p) : nullptr;
    if (!o) return;
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetRotation(rotation);
    if (npc < 0) return;
    if (auto* c = o->Get<DevereNPCController>()) {
      // HoldPlace reads the transform, so it has to come after the position and rotation set
      // above.
      c->HoldPlace();
      c->IsWalking = npc == 1;
      _npcActiveList.push_back(c->GetHandle<DevereNPCController>());
    }
  });
}

// Puts one character on each live spot of a marker's group and does nothing for a marker without a
// group. With NpcVariants at 3 the template names end in 0, 1, 2, 0 and so on; with a single
// variant no number is added.
void DevereTrack::PlaceGroup(Object& marker, bool walking) {
  auto* group = marker.Get<DevereTrackNpcGroupController>();
  if (!group) return;
  if (group->SpawnPoints.empty()) group->Collect();
  int k = 0;
  for (const auto& point : group->SpawnPoints) {
    Object* spot = point.Get();
    if (!spot) continue;
    // Each spot of a group dresses its character its own way.
    const std::string variant = NpcVariants > 1 ? std::to_string(k++ % NpcVariants) : "";
    Make(NpcTemplate + variant, *spot, NpcParent.Get(), true, walking ? 1 : 0);
  }
}

// Every random choice for the segment is made here, in a fixed order, while the objects themselves
// are created later from the queue. Adding, removing or moving a draw changes all the choices
// after it for the same random sequence.
void DevereTrack::setTrackObjects() {
  static const DevereLevelData kNone;
  const DevereLevelData& L = _levelController ? _levelController->GetCurrentLevelValues() : kNone;
  Random& random = TrackSegment::RandomFor(*this);
  // Turns a level's percentage into the n of a one-in-n draw, with integer division: 30 and 35
  // both give 7, and 90 gives 1. Anything below 10 gives 10, which the code below takes as "none".
  auto chance = [](int p) { return 10 - p / 10; };
  auto live = [](std::vector<Handle<Object>>& list) {
    std::erase_if(list, [](const Handle<Object>& h) { return !h.Get(); });
  };
  // Dead handles have to go first: the counts are limited by the list sizes, and the chosen
  // entries are dereferenced without a check.
  for (auto* list : {&NpcList, &WalkableNpcList, &CollectablesList, &NormalBoostersList, &ShortBoosterList,
                     &ObstaclesVentList, &ObstaclesCutterList})
    live(*list);

  _noOfNpcToSpawn = VariedCount(random, L.NPCcount, static_cast<int>(NpcList.size()));
  ShuffleList(random, NpcList);
  for (int i = 0; i < _noOfNpcToSpawn; ++i) PlaceGroup(*NpcList[static_cast<std::size_t>(i)].Get(), false);

  _noOfCollectableToSpawn =
      VariedCount(random, L.CollectableCount, static_cast<int>(CollectablesList.size()));
  ShuffleList(random, CollectablesList);
  for (int i = 0; i < _noOfCollectableToSpawn; ++i) {
    const int variant = random.Range(0, static_cast<int>(CollectableTemplates.size()));
    if (!CollectableTemplates.empty())
      Make(CollectableTemplates[static_cast<std::size_t>(variant)],
           *CollectablesList[static_cast<std::size_t>(i)].Get(), &GetObject(), false);
  }

  // Shared by the five kinds placed by chance. A kind whose chance is nil returns before the
  // shuffle, so it uses up no random draws.
  auto kind = [&](std::vector<Handle<Object>>& list, int percent, int& count,
                  const std::function<void(Object&)>& put) {
    const int n = chance(percent);
    count = 0;
    if (n >= 10) return;
    ShuffleList(random, list);
    count = ChanceCount(random, n, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) put(*list[static_cast<std::size_t>(i)].Get());
  };
  kind(WalkableNpcList, L.PercentageOfWalkingNpc, _noOfWalkingNpcToSpawn,
       [&](Object& m) { PlaceGroup(m, true); });
  kind(NormalBoostersList, L.PercentageOfNormalBoosters, _noOfNormalBoosterToSpawn,
       [&](Object& m) { Make(NormalBoosterTemplate, m, LongBoosterParent.Get(), false); });
  kind(ShortBoosterList, L.PercentageOfShortBoosters, _noOfShortBoosterToSpawn, [&](Object& m) {
    const int variant = random.Range(0, static_cast<int>(ShortBoosterTemplates.size()));
    if (!ShortBoosterTemplates.empty())
      Make(ShortBoosterTemplates[static_cast<std::size_t>(variant)], m, ShortBoosterParent.Get(), false);
  });
  kind(ObstaclesVentList, L.PercentageOfVentObstacles, _noOfObstacleVentToSpawn,
       [&](Object& m) { Make(VentTemplate, m, ObstaclVentParent.Get(), false); });
  kind(ObstaclesCutterList, L.PercentageOfCutterObstacles, _noOfObstacleCutterToSpawn,
       [&](Object& m) { Make(CutterTemplate, m, ObstaclCutterParent.Get(), false); });
}

// ---- Characters -------------------------------------------------------------------------------------------

Vec2 DevereNPCController::Slot(int index) {
  switch (index) {
    case 0:
      return {0, 2.0f};
    case 1:
      return {-1.6f, 3.0f};
    case 2:
      return {-0.8f, 3.0f};
    case 3:
      return {0.8f, 3.0f};
    case 4:
      return {1.6f, 3.0f};
    default:
      return {0, 0};
  }
}

void DevereNPCController::Awake() {
  CurrentObjectType = DeverePathObjectType::NormalNpc;
  _rrigibody = GetObject().Get<Rigidbody>();
  _npcBasicRunner = GetObject().Get<TrackFollower>();
  _npcCollider = GetObject().Get<CapsuleCollider>();
  _npcAnimator = GetObject().Get<Animator>();
  _ragdoll = GetObject().Get<Ragdoll>();
  IsInIdleMode = true;
  IsMarkedByPlayer = false;
  _isPlaying = true;
  CurrentState = NpcState::Idle;
  if (_npcAnimator) _npcAnimator->SetFloat("EnemySpeed", 0);
  if (_npcBasicRunner) {
    _npcBasicRunner->follow = false;
    _npcBasicRunner->followSpeed = 0;
  }
}

// Works backwards from the pose: it projects the position onto the track and stores what is left
// over as offsets. A character 2 units to the right of the centre line gets a lateralOffset of 2,
// so the follower reproduces the spot instead of pulling it to the middle.
void DevereNPCController::HoldPlace() {
  // It stands where its segment put it: the follower holds it there until it chases.
  if (!_npcBasicRunner) return;
  TrackGenerator* g = _npcBasicRunner->Generator();
  if (!g || !g->HasSegments()) return;
  const Vec3 at = GetTransform().Position();
  const Quat facing = GetTransform().Rotation();
  const double d = g->Project(at);
  const TrackSample s = g->SampleAt(d);
  _npcBasicRunner->lateralOffset = glm::dot(at - s.point, s.Right());
  _npcBasicRunner->heightOffset = glm::dot(at - s.point, s.Up());
  _npcBasicRunner->rotationOffset = {0, 180, 0};
  _npcBasicRunner->SetDistance(d);
  // The saved facing is written last, so whatever SetDistance does to the pose, the character
  // still looks the way its segment chose.
  GetTransform().SetRotation(facing);
}

void DevereNPCController::LimbBodies(bool on) {
  // Standing, the limbs follow the animation with no bodies in the world: dozens of characters stand on
  // the promenade and only the ones knocked down need theirs.
  if (!_ragdoll) return;
  for (Rigidbody* limb : _ragdoll->Limbs()) limb->SetEnabled(on);
}

void DevereNPCController::Start() {
  LimbBodies(false);
  if (DevereLevelController* level = DevereLevelController::s_sharedInstance(GetScene()))
    _watcher = level->_playerController;
  Invoke("walk", 1, [this] {
    if (IsWalking && _npcAnimator) _npcAnimator->SetBool("IsWalking", true);
  });
}

bool DevereNPCController::IsDown() const { return _ragdoll && _ragdoll->IsRagdoll(); }

void DevereNPCController::SetLocks(unsigned locks) {
  if (_rrigibody) _rrigibody->SetConstraints(locks);
}

// Knocks down a character that is still idle; in the other states it does nothing. Start switched
// the limb bodies off, so they come back on before the ragdoll takes over and is pushed.
void DevereNPCController::TriggerAfterCollisionActions() {
  if (CurrentState != NpcState::Idle) return;
  if (_npcBasicRunner) {
    _npcBasicRunner->follow = true;
    _npcBasicRunner->followSpeed = 0;
  }
  if (_npcCollider) _npcCollider->SetTrigger(false);
  SetLocks(kFreezeNone);
  if (_ragdoll && !_ragdoll->IsRagdoll()) {
    LimbBodies(true);
    _ragdoll->SetRagdoll(true);
    // Knocked over backwards, away from the runner.
    _ragdoll->PushLimbs(GetTransform().Forward() * -1.2f + math::kUp * 0.8f, ForceMode::VelocityChange);
  }
}

void DevereNPCController::Freeze() {
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = 0;
  if (_rrigibody) _rrigibody->SetKinematic(true);
  SetLocks(kFreezeAll);
}

void DevereNPCController::setChaseData(Object* parentTransform, DeverePlayerController* player) {
  _chaseParentTransform = parentTransform ? parentTransform->GetHandle() : Handle<Object>{};
  _playerController = player ? player->GetHandle<DeverePlayerController>() : Handle<DeverePlayerController>{};
  ChasePlayer();
}

// The two seconds are the time a tagged character lies on the ground before it gets up and runs.
void DevereNPCController::ChasePlayer() {
  Invoke("keep up", 2, [this] { starKeepupWithPlayer(); });
}

// Undoes the knock-down, then sends the character after the runner. Its state stays Idle until
// this point, which is why the steps that look for Idle also see characters still lying down.
void DevereNPCController::starKeepupWithPlayer() {
  if (_ragdoll) _ragdoll->SetRagdoll(false);
  LimbBodies(false);
  if (_rrigibody) _rrigibody->SetKinematic(true);
  SetLocks(kFreezePositionY);
  // PauseRun may have stopped this character while it lay there; it then leaves the game instead
  // of starting a chase.
  if (!_isPlaying) {
    DisableNpcAfterDelay(1);
    return;
  }
  IsInIdleMode = false;
  if (_npcCollider) _npcCollider->SetTrigger(false);
  CurrentState = NpcState::KeepUp;
  if (_npcAnimator) _npcAnimator->SetFloat("EnemySpeed", _npcFollowSpeed);
  DeverePlayerController* player = _playerController.Get();
  if (_npcBasicRunner) {
    // Four units a second faster than the runner's base speed, so at a base of 8 it runs at 12 and
    // gains 4 units each second until it reaches its slot.
    _npcBasicRunner->followSpeed = player ? player->GetOrginSpeed() + 4 : _npcKeepUpSpeed;
    if (Object* parent = _chaseParentTransform.Get()) GetObject().SetParent(parent, true);
    _npcBasicRunner->lateralOffset =
        GetEngine().GetRandom().Range(DevereNPCController::kLateralMin, DevereNPCController::kLateralMax);
    _npcBasicRunner->heightOffset = 0.15f;
    _npcBasicRunner->rotationOffset = {0, 0, 0};
    _npcBasicRunner->follow = true;
  }
}

// A character's position in the runner's follow list is its slot number, so the others move up
// when one ahead of them is removed. -1 means it has no runner or is not listed.
int DevereNPCController::SlotIndex() const {
  DeverePlayerController* player = _playerController.Get();
  if (!player) return -1;
  const auto& list = player->_npcFollowList;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == this) return static_cast<int>(i);
  return -1;
}

void DevereNPCController::TurnTowardRunner() {
  DeverePlayerController* player = _playerController.Get();
  if (!player || !_npcBasicRunner) return;
  const Vec3 to = player->GetTransform().Position() - GetTransform().Position();
  // A direction of almost no length has no heading, so the last turn is kept.
  if (glm::dot(to, to) < 1e-6f) return;
  const Quat q = math::LookRotation(to);
  _npcBasicRunner->rotationOffset.y = q.y * 57.29578f;
}

// KeepUp sprints to the slot, Follow holds it, and CatchAgressive closes in on the runner. The
// comparisons use world z, so the code relies on the track running toward larger z.
void DevereNPCController::FixedUpdate() {
  if (!_isPlaying || !_npcBasicRunner) return;
  DeverePlayerController* player = _playerController.Get();
  const float dt = GetEngine().FixedDeltaTime();
  const int slot = SlotIndex();
  const Vec2 place = Slot(slot);
  const float runnerLateral = player ? player->GetBasicRunnerOffset().x : 0;
  // Only slots 0 to 4 have a place beside the runner; any other number aims for the centre line.
  const float slotLateral = slot >= 0 && slot < 5 ? runnerLateral + place.x : 0;
  const float runnerZ = player ? player->GetTransform().Position().z : 0;
  const float z = GetTransform().Position().z;
  switch (CurrentState) {
    case NpcState::KeepUp:
      _npcBasicRunner->lateralOffset = slotLateral;
      // With the runner at z = 100, slot 0 is reached at 98 and slots 1 to 4 at 97. From there the
      // character takes the runner's base speed, so the gap stays as it is.
      if (player && z >= runnerZ - place.y) {
        CurrentState = NpcState::Follow;
        _npcBasicRunner->followSpeed = player->GetOrginSpeed();
      }
      break;
    case NpcState::Follow:
      TurnTowardRunner();
      // In formation the sideways move is eased and kept within the lateral limits, so followers
      // trail a sharp swerve instead of copying it at once.
      _npcBasicRunner->lateralOffset = math::Clamp(
          math::Lerp(_npcBasicRunner->lateralOffset, slotLateral, 2 * dt), kLateralMin, kLateralMax);
      break;
    case NpcState::CatchAgressive: {
      if (player) {
        const Vec3 offset = player->GetBasicRunnerOffset();
        const float k = math::Clamp01(5 * dt);
        _npcBasicRunner->lateralOffset = math::Lerp(_npcBasicRunner->lateralOffset, offset.x, k);
        _npcBasicRunner->heightOffset = math::Lerp(_npcBasicRunner->heightOffset, offset.y, k);
      }
      TurnTowardRunner();
      // Drawing level without a touch ends the attack: the character drops back to Follow at a low
      // speed, and SlowDown then takes it out of the run.
      if (player && z >= runnerZ - 0.1f) {
        CurrentState = NpcState::Follow;
        _npcBasicRunner->followSpeed = 5;
        StartTask(SlowDown(), "slow down");
      }
      if (player) player->NPCRetreating();
      break;
    }
    case NpcState::Idle:
      // A character far down the promenade, or left behind, stands still until the runner comes near.
      if (const DeverePlayerController* runner = _watcher.Get(); runner && _npcAnimator && !IsDown()) {
        const float ahead = z - runner->GetTransform().Position().z;
        // The window reaches from 12 units behind the runner to 70 ahead: a character 40 ahead is
        // animated, one 80 ahead is not. The animator is touched only when the answer changes.
        const bool near = ahead > -12 && ahead < 70;
        if (_npcAnimator->Enabled() != near) _npcAnimator->SetEnabled(near);
      }
      break;
  }
}

// Only one unit a second faster than the base speed, so from slot 0, 2 units back, the attacker
// needs about two seconds to draw level with a runner at that speed.
void DevereNPCController::LockPlayer() {
  DeverePlayerController* player = _playerController.Get();
  if (!player) return;
  CurrentState = NpcState::CatchAgressive;
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = player->GetOrginSpeed() + 1;
  player->_chasingNpc = GetHandle<DevereNPCController>();
  player->IsChasedByNPC = true;
}

// A failed attacker fades out in steps: speed 5 after two seconds, 4 after four, 2 after six. At
// eight seconds it is dropped, and two seconds later its object is destroyed.
Task DevereNPCController::SlowDown() {
  co_await Seconds(2);
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = 5;
  co_await Seconds(2);
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = 4;
  co_await Seconds(2);
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = 2;
  co_await Seconds(2);
  DisableNpcAfterDelay(2);
}

// Trigger and collision contacts both end here, and _dropping makes sure a character that is
// already leaving causes nothing more. Touching the runner counts only during an attack, so
// followers in formation can brush against him freely.
void DevereNPCController::Touched(Object& other) {
  if (_dropping) return;
  if (other.HasTag(devere::kPlayerTag)) {
    if (CurrentState != NpcState::CatchAgressive) return;
    DeverePlayerController* player = _playerController.Get();
    // Dropping out comes first because it takes this character off the follow list; the pause that
    // PlayerHitNpc starts then reaches only the remaining followers.
    DisableNpcAfterDelay(5);
    if (player) player->PlayerHitNpc();
    return;
  }
  if (CurrentState == NpcState::Idle) return;
  const DevereTrackObject* t = TrackObjectOf(other);
  if (!t) return;
  switch (t->GetObjectType()) {
    case DeverePathObjectType::ObstacleCutter:
    case DeverePathObjectType::ObstacleVent:
    case DeverePathObjectType::NpcLimit:
      DisableNpcAfterDelay(2);
      break;
    default:
      break;
  }
}

void DevereNPCController::OnTriggerEnter(Collider& other) { Touched(other.GetObject()); }

void DevereNPCController::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Touched(collision.collider->GetObject());
}

// Takes the character out of the run once and destroys it after the delay; later calls return at
// the guard.
void DevereNPCController::DisableNpcAfterDelay(int seconds) {
  if (_dropping) return;
  _dropping = true;
  if (_npcBasicRunner) {
    _npcBasicRunner->followSpeed = 0;
    _npcBasicRunner->follow = false;
  }
  if (_rrigibody) _rrigibody->SetKinematic(true);
  if (_npcAnimator) _npcAnimator->SetFloat("EnemySpeed", 0);
  if (DeverePlayerController* player = _playerController.Get()) {
    player->RemovePlayerFromFollowList(*this);
    auto& list = player->_npcFollowList;
    std::erase_if(list, [this](const Handle<DevereNPCController>& h) { return h.Get() == this || !h.Get(); });
    // Removing an entry shifts the slots, so the others go back to KeepUp. When slot 0 leaves, the
    // character 3 units back becomes the new slot 0 and has to close up to 2.
    for (auto& h : list)
      if (DevereNPCController* other = h.Get()) {
        other->CurrentState = NpcState::KeepUp;
        if (other->_npcBasicRunner) other->_npcBasicRunner->followSpeed = player->GetOrginSpeed() + 4;
      }
  }
  Invoke("gone", seconds, [this] { GetObject().Destroy(); });
}

// Unlike DisableNpcAfterDelay, this leaves the runner's list alone: clearNpcList is looping over
// that list when it calls here and empties it afterwards. Setting _dropping keeps later contacts
// from starting a second removal.
void DevereNPCController::ClearNpc() {
  if (_npcBasicRunner) _npcBasicRunner->followSpeed = 0;
  _dropping = true;
  // Sent off: it slumps where it stands.
  if (_npcAnimator) _npcAnimator->SetFloat("EnemySpeed", 0);
  Invoke("gone", 2, [this] { GetObject().Destroy(); });
}

// Stops movement, physics and animation where they are. Clearing _isPlaying also halts the state
// steps in FixedUpdate until ResumeRun.
void DevereNPCController::PauseRun() {
  if (_npcBasicRunner) {
    _npcBasicRunner->followSpeed = 0;
    _npcBasicRunner->follow = false;
  }
  if (_rrigibody) _rrigibody->SetKinematic(true);
  SetLocks(kFreezeAll);
  if (_npcAnimator) _npcAnimator->speed = 0;
  _isPlaying = false;
}

void DevereNPCController::ResumeRun() {
  DeverePlayerController* player = _playerController.Get();
  if (_npcBasicRunner) {
    switch (CurrentState) {
      case NpcState::KeepUp:
      case NpcState::CatchAgressive:
        _npcBasicRunner->followSpeed = player ? player->GetOrginSpeed() + 4 : _npcKeepUpSpeed;
        break;
      case NpcState::Follow:
        _npcBasicRunner->followSpeed = _npcFollowSpeed;
        break;
      // A character that was just tagged is already listed but still Idle on the ground. Its speed
      // stays as it was until starKeepupWithPlayer gives it one.
      case NpcState::Idle:
        break;
    }
    _npcBasicRunner->follow = true;
  }
  if (_npcAnimator) _npcAnimator->speed = 1;
  if (_rrigibody) _rrigibody->SetKinematic(true);
  _isPlaying = true;
  SetLocks(kFreezePositionY);
}

// Tagging takes two steps: a side ray marks the character, then this range trigger takes it.
// Unmarked characters pass through with no effect.
void DeverePlayerHitRangeController::OnTriggerEnter(Collider& other) {
  auto* npc = other.GetObject().Get<DevereNPCController>();
  if (!npc || npc->GetObjectType() != DeverePathObjectType::NormalNpc) return;
  if (npc->CurrentState != DevereNPCController::NpcState::Idle || !npc->IsMarkedByPlayer) return;
  // The knock-down runs before the callback, because it lifts the body's locks and Tag then sets
  // them again through Freeze. The other way round the character would be left unlocked.
  npc->TriggerAfterCollisionActions();
  if (_enemyTriggerd) _enemyTriggerd(*npc);
}

// ---- The kicked character and the markers ----------------------------------------------------------------

void DevereRagdoll::Awake() {
  if (!ParentGameobject.Get()) ParentGameobject = GetObject().GetHandle();
  // Every limb joint reports the multiplier of a marker it touches to this one object, so any part
  // of the body can score.
  for (DevereRagdollJoints* joint : GetObject().GetAllInChildren<DevereRagdollJoints>(true))
    joint->_collided = [this](float value) { CollidedWithMarker(value); };
}

void DevereRagdoll::RagdollModeOff() {
  if (Ragdoll* r = Body()) r->SetRagdoll(false);
}

// The force grows with what was left of the twist time: f = 1.5 gives 13 up and 29.25 forward,
// while f = 0 still gives 7 and 15, so a kick without any twist also flies.
void DevereRagdoll::RagdollModeOn(float f) {
  Ragdoll* r = Body();
  if (!r) return;
  r->SetRagdoll(true);
  // The kick: the same push on every limb, up and along the track.
  r->PushLimbs(math::kUp * (4 * f + 7), ForceMode::Impulse);
  r->PushLimbs(Vec3{0, 0, 1} * (9.5f * f + 15), ForceMode::Impulse);
}

void DevereRagdollJoints::OnTriggerEnter(Collider& other) {
  if (const auto* marker = other.GetObject().Get<DevereDistanceMarkerObject>()) Collided(marker->_multiplier);
}

// Only the label is rounded; _multiplier keeps the exact value for scoring. Rounding to tenths
// hides the error of repeated adding, and %g drops a trailing zero, so 2.6000001 shows as "x 2.6"
// and 1.0 as "x 1".
void DevereDistanceMarkerObject::Setvalue(float value) {
  _multiplier = value;
  if (WorldText* text = _text.Get()) {
    const float tenth = std::nearbyint(value * 10) / 10;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "x %g", static_cast<double>(tenth));
    text->text = buffer;
  }
}

void DevereTrackDistanceMarker::Init() { HideMarker(); }

void DevereTrackDistanceMarker::HideMarker() {
  shown_ = false;
  for (auto& m : _textObjectArray)
    if (Object* o = m.Get()) o->SetActive(false);
}

// Lays the row out 2 units apart, with values rising from a start set by the index: index 2 gives
// 1 * 0.6 + 2 = 2.6 and index 3 gives 4.2. Nothing is shown until the player's initial run is
// over.
void DevereTrackDistanceMarker::ActivateMarker() {
  DevereLevelController* level = DevereLevelController::s_sharedInstance(GetScene());
  DeverePlayerController* player = level ? level->_playerController.Get() : nullptr;
  if (!player || !player->IsInitialRunOver) return;
  _firstval = static_cast<float>(index - 1) * 0.6f + static_cast<float>(index);
  float value = _firstval;
  int k = 0;
  for (auto& m : _textObjectArray) {
    Object* o = m.Get();
    // A missing marker uses up neither a place nor a value, so the row closes the gap.
    if (!o) continue;
    o->SetActive(true);
    o->GetTransform().SetLocalPosition({0, 0, 2.0f * static_cast<float>(k)});
    if (auto* marker = o->Get<DevereDistanceMarkerObject>()) marker->Setvalue(value);
    value += _gap;
    ++k;
  }
  shown_ = true;
}

void DevereInitialTrack::Start() {
  if (DevereTrackDistanceMarker* row = TrackDistanceMarker.Get()) row->Init();
  Invoke("markers", kShowDelay, [this] {
    if (DevereTrackDistanceMarker* row = TrackDistanceMarker.Get()) row->ActivateMarker();
  });
}

Object* DevereKickMarker::GetKickObject() const {
  DevereRagdoll* r = _kickObject.Get();
  return r ? r->ParentGameobject.Get() : nullptr;
}

void DevereFinalTrackController::Start() {
  if (DevereKickMarker* marker = KickMarker.Get()) {
    // The marker is given the ragdoll here because the player, on touching the kick line, finds it
    // only through that marker.
    marker->_kickObject = KickObject;
    marker->_KickMarkReached = [] {};
  }
}

// ---- Runner -----------------------------------------------------------------------------------------------

void DeverePlayerController::Awake() {
  runner = GetObject().Get<TrackFollower>();
  animator = GetObject().GetInChildren<Animator>(true);
}

void DeverePlayerController::SetFollowSpeed(float v) {
  if (runner) runner->followSpeed = v;
  if (animator) animator->SetFloat("PlayerSpeed", v);
}

void DeverePlayerController::SetAnimationSpeed(float v) {
  if (animator) animator->speed = v;
}

// Stores the callbacks and puts the runner at his starting values. The speeds all hang on
// _orginSpeed: a base of 8 allows 8 to 10 by tilting and gives 12 in a boost. IsInitialRunOver
// turns true after six seconds, which is what lets the distance markers appear.
void DeverePlayerController::Init(std::function<void(int)> coinCollected, std::function<void()> obstaclesHit,
                                  std::function<void()> levelcompleteAction,
                                  std::function<void(bool)> doubleTap,
                                  std::function<void(int)> bonusMultipleCallback,
                                  std::function<void()> showKickTwist) {
  IsInitialRunOver = IsRestartShowed = _isKickAnimationPlaying = IsTwistActive = false;
  _coinCollected = std::move(coinCollected);
  _obstaclesHit = std::move(obstaclesHit);
  _levelcompleteAction = std::move(levelcompleteAction);
  _doubleTapvalue = std::move(doubleTap);
  _bonusMultipleCallback = std::move(bonusMultipleCallback);
  _showKickTwist = std::move(showKickTwist);
  speed = _speedconst;
  _initialSpeed = _orginSpeed;
  if (runner) runner->follow = true;
  SetFollowSpeed(_orginSpeed);
  _playerAnimatorNormalSpeed = animator ? animator->speed : 1;
  _isPlayerResumed = true;
  _isPlaying = true;
  _isPlayerBoosted = false;
  _normalizedRotation = Vec2(0);
  Invoke("resumed", 2, [this] { _isPlayerResumed = true; });
  Invoke("initial run", 6, [this] { IsInitialRunOver = true; });
  if (CameraController) CameraController->StartFollowing();
  if (HitRangeController) HitRangeController->_enemyTriggerd = [this](DevereNPCController& npc) { Tag(npc); };
  _playerSpeedFactor = 3;
  _playerIdealSpeed = _orginSpeed;
  _playerMaxSpeed = _orginSpeed + 2;
  _normalBoostSpeed = _orginSpeed + 4;
}

Vec3 DeverePlayerController::GetBasicRunnerOffset() const {
  return runner ? Vec3{runner->lateralOffset, runner->heightOffset, 0} : Vec3(0);
}

// Moves a fixed share of the way to the tilt on each call, a quarter sideways and half forward, so
// the model leans smoothly. The roll has the opposite sign to the turn.
void DeverePlayerController::Lean(Vec2 a) {
  _normalizedRotation.x = math::Lerp(_normalizedRotation.x, a.x, 0.25f);
  _normalizedRotation.y = math::Lerp(_normalizedRotation.y, a.y, 0.5f);
  if (Object* m = model.Get())
    m->GetTransform().SetLocalEuler(
        {20 * _normalizedRotation.y, 20 * _normalizedRotation.x, -10 * _normalizedRotation.x});
}

void DeverePlayerController::Update() {
  if (!_isPlaying || !runner) return;
  const float dt = GetEngine().DeltaTime();
  // Past the control line tilt no longer steers; the runner drifts to just beside the centre so
  // that he meets the kick line in the same place each time.
  if (_isReachedLine) {
    _xMove = math::Lerp(_xMove, 0.1f, 2 * dt);
    runner->lateralOffset = _xMove;
    return;
  }
  const Vec3 acc = GetEngine().Input().acceleration;
  Lean({acc.x, acc.y});
  Vec2 v{acc.x, acc.y};
  // Only a tilt longer than 1 is shortened: (1.2, 0.9) becomes (0.8, 0.6), and weaker tilts keep
  // their strength.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  _xMove = math::Clamp(math::Lerp(_xMove, v.x * speed / gyroMax, dt * Velocity), -_xClampNegValue,
                       _xClampPosValue);
  runner->lateralOffset = _xMove;
  // A boost sets a speed above the tilt range, so this part is skipped while it lasts; the clamp
  // would otherwise pull the speed straight back to the maximum.
  if (!_isPlayerBoosted) {
    _tiltSpeed = _playerSpeedFactor * v.y;
    // Tilt adds to the speed frame after frame, so a level board keeps the speed reached. Tilting
    // the other way slows the runner, but never below the ideal speed.
    CurrentSpeed = math::Clamp(CurrentSpeed + _tiltSpeed, _playerIdealSpeed, _playerMaxSpeed);
    if (runner->followSpeed != CurrentSpeed) SetFollowSpeed(CurrentSpeed);
  }
  SideRays();
  SetEffect(TiltEffect, CurrentSpeed > _initialSpeed && !_isPlayerBoosted);
  ChaseTimer();
}

// Casts one ray to each side to reach out for characters. A hit plays the arm movement and marks
// the character, and the tag itself follows when it enters the hit range.
void DeverePlayerController::SideRays() {
  Physics& physics = Physics::Of(GetEngine());
  auto cast = [&](const Handle<Object>& origin, Vec3 direction, const char* trigger,
                  const Handle<ParticleEmitter>& effect) {
    Object* from = origin.Get();
    if (!from) return;
    const Transform& t = from->GetTransform();
    auto hit = physics.Raycast(t.Position(), t.Rotation() * direction, MaxDistance, layermask);
    if (!hit || !hit->collider) return;
    Object& o = hit->collider->GetObject();
    // Changing the layer keeps the same object from being hit again on the next frame, as long as
    // layermask leaves the default layer out.
    o.SetLayer(devere::kDefaultLayer);
    if (animator) animator->SetTrigger(trigger);
    PlayEffect(effect);
    if (auto* npc = o.Get<DevereNPCController>()) npc->MarkNpc();
  };
  cast(LeftOrginPoint, _leftDirection, "TagLeft", LeftTagEffect);
  cast(RightOrginPoint, _rightDirection, "TagRight", RightTagEffect);
}

// Draws a wait of 10 to 24 seconds once, then sends the first follower to attack when it is over.
// No timer is drawn or checked while the list is empty or an attack is under way.
void DeverePlayerController::ChaseTimer() {
  std::erase_if(_npcFollowList, [](const Handle<DevereNPCController>& h) { return !h.Get(); });
  if (_npcFollowList.empty() || IsChasedByNPC) return;
  const double now = GetEngine().Time();
  if (!_isModifierAchieved) {
    _modifier = static_cast<float>(GetEngine().GetRandom().Range(10, 25));
    _nextTime = now + _modifier;
    _isModifierAchieved = true;
  }
  if (now > _nextTime) {
    _isModifierAchieved = false;
    chasePlayer();
  }
}

// Every tag scores a point, but only characters within NpcFollowLimit join the followers.
void DeverePlayerController::Tag(DevereNPCController& npc) {
  Play(*this, devere::kTagSound);
  ++tags_;
  if (_coinCollected) _coinCollected(1);
  FloatScore(npc.GetTransform().Position(), "+1", Color::Hex(0xFFE45C));
  const bool listed = std::any_of(_npcFollowList.begin(), _npcFollowList.end(),
                                  [&](const Handle<DevereNPCController>& h) { return h.Get() == &npc; });
  if (static_cast<int>(_npcFollowList.size()) < NpcFollowLimit && !listed) {
    ++_chaserCount;
    npc.NpcID = _chaserCount;
    _npcFollowList.push_back(npc.GetHandle<DevereNPCController>());
    npc.setChaseData(GetObject().Parent(), this);
  }
  // Both kinds are frozen where they fell. A listed one is released two seconds later by the call
  // that setChaseData scheduled; one beyond the limit has no such call and stays down.
  npc.Freeze();
  // Tagged: its ring goes out.
  if (Object* ring = npc.GetObject().FindChild("Ring")) ring->SetActive(false);
}

void DeverePlayerController::FloatScore(Vec3 at, const std::string& text, Color color) {
  look::Rising(GetScene(), "FlyingScore", at + math::kUp * 2.2f, text,
               {0.34f, color, Color::Hex(0x20102A, 0.55f), 1.6f, 0.7f});
}

void DeverePlayerController::OnTriggerEnter(Collider& other) { Touch(other.GetObject()); }

// Contacts count only while playing. Cases that break go on to the object's own reaction at the
// end, and those that return skip it.
void DeverePlayerController::Touch(Object& o) {
  if (!_isPlaying) return;
  DevereTrackObject* t = TrackObjectOf(o);
  if (!t) return;
  switch (t->GetObjectType()) {
    case DeverePathObjectType::NormalBooster:
      // A booster touched during a boost does not lengthen it, though its burst still plays.
      if (!_isPlayerBoosted) StartBoost(_normalBoostPeriod);
      break;
    case DeverePathObjectType::ShortBooster:
      if (!_isPlayerBoosted) StartBoost(_shortBoosPeriod);
      break;
    case DeverePathObjectType::ObstacleCutter:
    case DeverePathObjectType::ObstacleVent:
      // Shortly after a resume obstacles are ignored, so the one that stopped the runner cannot
      // stop him again while he is still inside it.
      if (!_isPlayerResumed) return;
      PlayerHitAnObstacle();
      break;
    case DeverePathObjectType::NormalNpc:
    case DeverePathObjectType::FlowerVase:
      break;
    case DeverePathObjectType::Collectable: {
      auto* pick = o.Get<DevereCollactable>();
      if (pick && pick->collected) return;  // each pays once
      if (pick) pick->collected = true;
      collectableAchieved(o.GetTransform().Position());
      break;
    }
    case DeverePathObjectType::FinishLine:
      SetFollowSpeed(2);
      SetAnimationSpeed(0.5f);
      if (animator) animator->SetTrigger("PlayerKick");
      break;
    case DeverePathObjectType::KickLine: {
      auto* marker = o.Get<DevereKickMarker>();
      _followObject =
          marker && marker->GetKickObject() ? marker->GetKickObject()->GetHandle() : Handle<Object>{};
      finishedThisLevel();
      if (DevereRagdoll* ragdoll = marker ? marker->GetRagdoll() : nullptr) {
        _kickRagdoll = ragdoll->GetHandle<DevereRagdoll>();
        // Several limbs can touch several markers, so the highest value is kept: hits of 2.6, 4.2
        // and 4.0 leave 4.2.
        ragdoll->_collided = [this](float value) {
          if (value > _lastHitValue) _lastHitValue = value;
        };
      }
      break;
    }
    case DeverePathObjectType::NpcLimit:
      // The followers are sent away before the kick, and the level counter goes up here and not
      // after the bonus.
      clearNpcList();
      if (_levelcompleteAction) _levelcompleteAction();
      break;
    case DeverePathObjectType::PlayerAIControl:
      _isReachedLine = true;
      if (CameraController) CameraController->IsGoingToKick = true;
      break;
    case DeverePathObjectType::None:
    case DeverePathObjectType::PlayerFollowLine:
      return;
  }
  t->TriggerAfterCollisionActions();
}

void DeverePlayerController::collectableAchieved(Vec3 at) {
  Play(*this, devere::kCollectSound);
  ++collected_;
  if (_coinCollected) _coinCollected(10);
  FloatScore(at, "+10", Color::Hex(0x7CF6FF));
}

void DeverePlayerController::StartBoost(float period) {
  StopTask("boost");
  StartTask(Boost(period), "boost");
}

// Speeds the runner up for `period` seconds and shakes off all followers. shed_ is counted before
// the list is cleared, since afterwards it would always look empty.
Task DeverePlayerController::Boost(float period) {
  _isPlayerBoosted = true;
  ++boosts_;
  SetAnimationSpeed(1);
  Play(*this, devere::kBoostSound);
  SetEffect(BoosterEffect, true);
  SetFollowSpeed(_normalBoostSpeed);
  if (!_npcFollowList.empty()) ++shed_;
  clearNpcList();
  co_await Seconds(period);
  // If a twist, the kick or the menu has taken over meanwhile, the speed must stay as they set it.
  // The boost flag then remains on until ResumePlayer clears it.
  if (IsTwistActive || _isKickAnimationPlaying || IsRestartShowed) co_return;
  SetFollowSpeed(_initialSpeed);
  SetEffect(BoosterEffect, false);
  SetAnimationSpeed(_playerAnimatorNormalSpeed);
  _isPlayerBoosted = false;
}

void DeverePlayerController::ClearBoost() {
  // A boost that is cleared takes its timer with it, so that it cannot end the next one early.
  StopTask("boost");
  _isPlayerBoosted = false;
  SetEffect(BoosterEffect, false);
}

// Stops the runner first, then reports the hit; the game controller answers with the twist gauge,
// and closing that gauge leads back to ResumePlayer.
void DeverePlayerController::PlayerHitAnObstacle() {
  PausePlayer();
  ++hazards_;
  Play(*this, devere::kHitSound);
  if (CameraController) CameraController->Shake(0.35f);
  if (_obstaclesHit) _obstaclesHit();
}

void DeverePlayerController::PlayerHitNpc() {
  PausePlayer();
  ++catches_;
  Play(*this, devere::kTagSound);
  if (CameraController) CameraController->Shake(0.25f);
  if (_obstaclesHit) _obstaclesHit();
}

// With _isPlaying off, both steering and contacts are ignored. _isPlayerResumed goes off too, so
// that the grace time starts afresh after the next resume.
void DeverePlayerController::PausePlayer() {
  _isPlaying = false;
  if (runner) runner->follow = false;
  SetFollowSpeed(0);
  _isPlayerResumed = false;
  for (auto& h : _npcFollowList)
    if (DevereNPCController* npc = h.Get()) npc->PauseRun();
}

void DeverePlayerController::ResumePlayer() {
  // Nothing resumes during the kick, nor once the restart menu has opened.
  if (_isKickAnimationPlaying || IsRestartShowed) return;
  if (runner) runner->follow = true;
  _isPlaying = true;
  SetFollowSpeed(_initialSpeed);
  ClearBoost();
  SetAnimationSpeed(1);
  // Obstacle hits count again only two seconds after the run goes on.
  Invoke("resumed", 2, [this] { _isPlayerResumed = true; });
  for (auto& h : _npcFollowList)
    if (DevereNPCController* npc = h.Get()) npc->ResumeRun();
}

void DeverePlayerController::clearNpcList() {
  for (auto& h : _npcFollowList)
    if (DevereNPCController* npc = h.Get()) npc->ClearNpc();
  _npcFollowList.clear();
  IsChasedByNPC = false;
  _chasingNpc = {};
}

// Dead handles are dropped first so that front() is a living character. The front one holds slot 0
// and is thus the follower whose place is closest behind the runner.
void DeverePlayerController::chasePlayer() {
  std::erase_if(_npcFollowList, [](const Handle<DevereNPCController>& h) { return !h.Get(); });
  if (!_npcFollowList.empty()) _npcFollowList.front().Get()->LockPlayer();
}

void DeverePlayerController::NPCRetreating() {
  if (!IsChasedByNPC) return;
  _chasingNpc = {};
  IsChasedByNPC = false;
}

// Only ends the chase if this character was the attacker; the caller takes it off the list itself.
void DeverePlayerController::RemovePlayerFromFollowList(DevereNPCController& npc) {
  if (IsChasedByNPC && _chasingNpc.Get() == &npc) {
    IsChasedByNPC = false;
    _chasingNpc = {};
  }
}

void DeverePlayerController::finishedThisLevel() {
  // Set before anything else, because ResumePlayer refuses to run while it is on. It stays on
  // until the camera has returned from the kicked ragdoll.
  _isKickAnimationPlaying = true;
  if (_doubleTapvalue) _doubleTapvalue(false);
  PausePlayer();
  _isReachedLine = false;
  SetAnimationSpeed(0);
  if (_showKickTwist) _showKickTwist();
}

void DeverePlayerController::KickTheStacks(float force) {
  Play(*this, devere::kKickSound);
  ++kicks_;
  lastKickForce_ = force;
  SetAnimationSpeed(1);
  if (DevereRagdoll* ragdoll = _kickRagdoll.Get()) ragdoll->RagdollModeOn(force);
  // The callback holds a handle instead of this, since the camera calls it much later and the
  // player may be gone by then. The kick flag is cleared before LevelComplete, whose delayed
  // resume would otherwise be refused.
  if (CameraController)
    CameraController->FollowObject(_followObject.Get(), [self = GetHandle<DeverePlayerController>()] {
      if (DeverePlayerController* p = self.Get()) {
        if (p->CameraController) p->CameraController->ResetHeight();
        p->_isKickAnimationPlaying = false;
        p->LevelComplete();
      }
    });
}

void DeverePlayerController::LevelComplete() {
  // Once the restart menu has opened the run stays where the menu stopped it: no resume, no clock and
  // no bonus.
  const bool menu = IsRestartShowed;
  if (!menu) Invoke("resume after kick", 2, [this] { ResumePlayer(); });
  if (_doubleTapvalue) _doubleTapvalue(false);
  IsTwistActive = false;
  for (DevereTrackDistanceMarker* row : GetScene().FindComponents<DevereTrackDistanceMarker>(true))
    row->HideMarker();
  // Rounds to a whole multiplier: 2.6 pays 3 and 4.2 pays 4. If no marker was touched the value is
  // 0.
  const int m = static_cast<int>(std::nearbyint(_lastHitValue));
  lastBonus_ = _lastHitValue;
  bonusHistory_.push_back(_lastHitValue);
  // Called for a multiplier of 0 as well, because the callback also clears the level's points and
  // starts the timer for the next end zone.
  if (!menu && _bonusMultipleCallback) _bonusMultipleCallback(m);
  _currentmultiplier = 1;
  _lastHitValue = 0;
  if (Object* kicked = _followObject.Get())
    if (Object* parent = kicked->Parent()) parent->SetActive(false);
  if (!menu && _doubleTapvalue) _doubleTapvalue(true);
}

// ---- Twist gauge ------------------------------------------------------------------------------------------

void DevereTwistController::OpenWith(const char* text) {
  Open();
  if (caption) caption->text = text;
  _score = 0;
  // A timer left from an earlier showing is stopped, so that it cannot close the gauge that has
  // just opened.
  StopTask(_twistCourtine);
}

void DevereTwistController::ShowIndicator(std::function<void(int)> completeHandler) {
  _completeHandler = std::move(completeHandler);
  _isTimeReq = false;
  OpenWith("TWIST LEFT AND RIGHT");
  _twistCourtine = StartTask(CloseTwist(), "close");
}

void DevereTwistController::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                                 float timeInterval) {
  _completeHandlerForTime = std::move(completeHandler);
  _timeReq = GetEngine().Time();
  _isTimeReq = true;
  OpenWith("TWIST FAST TO KICK");
  _twistCourtine = StartTask(CloseTwistForTime(timeInterval), "close");
}

// Finishes early once both sides have been reached. The closing timer is stopped first, so that it
// does not report a second result; in timed mode the handler receives the seconds since the gauge
// opened.
void DevereTwistController::Update() {
  if (!IsShowing() || !left_ || !right_) return;
  StopTask(_twistCourtine);
  _score = 10;
  if (_isTimeReq) {
    if (_completeHandlerForTime) _completeHandlerForTime(static_cast<float>(GetEngine().Time() - _timeReq));
  } else if (_completeHandler) {
    _completeHandler(10);
  }
}

// The slow ending of the untimed gauge: 5 for one side only and 0 for neither, against the 10 that
// Update reports for both. The handler hears the score before the gauge is hidden.
Task DevereTwistController::CloseTwist() {
  co_await Seconds(kCloseSeconds);
  _score = (right_ || left_) ? 5 : 0;
  if (_completeHandler) _completeHandler(_score);
  HideIndicator();
}

Task DevereTwistController::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  // Running out of time reports the whole interval, which KickTwistDone turns into a force of 0.
  if (_completeHandlerForTime) _completeHandlerForTime(seconds);
  HideIndicator();
}

// ---- Camera -----------------------------------------------------------------------------------------------

void DevereCameraController::Awake() {
  _isStartFollowing = false;
  rot_ = math::FromEuler(CameraAngle);
  pos_ = GetTransform().Position();
  GetTransform().SetRotation(rot_);
  _currentHeight = 4.5f;
}

// Remembers where the camera stood, since the kick ends only when it is back at that depth and
// height. The level-end action waits until then.
void DevereCameraController::FollowObject(Object* object, std::function<void()> levelEnd) {
  _tempGameobject = object ? object->GetHandle() : Handle<Object>{};
  _levelEndAction = std::move(levelEnd);
  _cameraTempPos = pos_;
  _isPauseCameraInvoked = true;
  _isKickAnimationPlaying = true;
  _isTargetReached = false;
}

void DevereCameraController::TurnToward(Quat target, float dt) { rot_ = math::Slerp(rot_, target, 5 * dt); }

void DevereCameraController::MoveToward(Vec3 target, float k) { pos_ = math::Lerp(pos_, target, k); }

// Normally the camera trails the runner; during a kick it goes through stages in branch order. It
// sinks to a height of 5, moves forward until it is within 1 unit of the ragdoll, waits a second,
// goes back along z and rises above its old height, and then runs the level-end action.
void DevereCameraController::FixedUpdate() {
  if (!_isStartFollowing || !runner) return;
  TrackGenerator* g = runner->Generator();
  if (!g || !g->HasSegments()) return;
  const float dt = GetEngine().FixedDeltaTime();
  prevPos_ = pos_;
  prevRot_ = rot_;
  const Quat normal = math::FromEuler(CameraAngle);
  const float lateral = runner->lateralOffset;
  if (_isKickAnimationPlaying) {
    Object* object = _tempGameobject.Get();
    const float objectZ = object ? object->GetTransform().Position().z : pos_.z;
    if (_isTargetReached) {
      TurnToward(normal, dt);
      const float k = math::Clamp01(_cameraMovementSpeed + dt);
      if (pos_.z > _cameraTempPos.z) {
        MoveToward(pos_ - Vec3{0, 0, 1}, k);
      } else if (pos_.y <= _cameraTempPos.y) {
        MoveToward(pos_ + Vec3{0, 1, 0}, k);
      } else {
        _isKickAnimationPlaying = false;
        _isTargetReached = false;
        // The action is moved out and the member emptied before the call, so it runs once and may
        // itself start another FollowObject without being overwritten.
        if (auto end = std::move(_levelEndAction)) {
          _levelEndAction = {};
          end();
        }
      }
    } else if (pos_.y > 5) {
      TurnToward(normal, dt);
      MoveToward({evalResult.x + lateral * 0.5f, pos_.y - 1, pos_.z},
                 math::Clamp01(_cameraMovementSpeed * dt));
    } else if (pos_.z < objectZ - 1) {
      // From 6 units away the camera tips down to 65 degrees to look at the fallen ragdoll.
      TurnToward(math::FromEuler({pos_.z > objectZ - 6 ? 65 : CameraAngle.x, CameraAngle.y, CameraAngle.z}),
                 dt);
      MoveToward({evalResult.x + lateral * 0.5f, pos_.y, pos_.z + 1},
                 math::Clamp01(_cameraMovementSpeed * dt));
    } else if (_isPauseCameraInvoked) {
      IsGoingToKick = false;
      // This branch is reached on every step of the wait, so the flag makes sure the one-second
      // timer is started only once.
      _isPauseCameraInvoked = false;
      Invoke("target reached", 1, [this] { _isTargetReached = true; });
    }
  } else {
    const int index = std::max(0, runner->SegmentListIndex());
    const double global = g->SegmentToTrackPercent(index, runner->Percent());
    const TrackSample s = g->Evaluate(g->Travel(global, -cameraDistance));
    // The point behind the runner is stored because the kick stages take their x from it while the
    // track is not being sampled.
    evalResult = s.point;
    CameraHeight = math::Lerp(CameraHeight, _currentHeight, dt);
    if (IsGoingToKick) {
      TurnToward(math::FromEuler({40, -30, CameraAngle.z}), dt);
      MoveToward({lateral * 0.5f + 3.33f, s.point.y + CameraHeight, s.point.z + 2}, math::Clamp01(4 * dt));
    } else {
      rot_ = normal;
      // The camera follows half of the sideways movement: a runner 2 units to the right moves it
      // by 1.
      pos_ = {s.point.x + lateral * 0.5f, s.point.y + CameraHeight, s.point.z};
    }
  }
  // On the first step the previous pose is set equal to the new one, so the view does not sweep in
  // from wherever the camera was created.
  if (!placed_) {
    prevPos_ = pos_;
    prevRot_ = rot_;
    placed_ = true;
  }
}

// Positions are computed in fixed steps and blended here for the frame being drawn, which keeps
// motion smooth at other frame rates. The shake is added only to the drawn position, so it never
// builds up in pos_; at 0.9 a second, a strength of 0.35 is gone in about 0.4 s.
void DevereCameraController::LateUpdate() {
  if (!placed_) return;
  const float k = math::Clamp01(GetEngine().FixedInterpolation());
  Vec3 p = math::Lerp(prevPos_, pos_, k);
  if (shake_ > 0.001f) {
    const float t = static_cast<float>(GetEngine().Time());
    p += Vec3{std::sin(t * 71) * shake_, std::cos(t * 53) * shake_ * 0.6f, 0};
    shake_ = std::max(0.0f, shake_ - GetEngine().DeltaTime() * 0.9f);
  }
  GetTransform().SetPosition(p);
  GetTransform().SetRotation(math::Slerp(prevRot_, rot_, k));
}

// ---- Run --------------------------------------------------------------------------------------------------

void DevereGameController::Init() {
  _isDoubleTap = false;
  // Everything below dereferences these two, so without them no run is started.
  if (!MiniController || !player) return;
  MiniController->Init();
  _score = 0;
  auto self = GetHandle<DevereGameController>().Weak().lock();
  MiniController->OnReStartMenuInvoked.Subscribe(self, [this] { restartMenuInvoked(); });
  MiniController->OnTwistIndicatorHide.Subscribe(self, [this] { twistHideResume(); });
  MiniController->CountDownTimmerComplete.Subscribe(self, [this] { completedCountDown(); });
  GameSounds::PlayMusic(GameSoundEfect::DevereBGM, CorvaneMusic::Devere, "DevereBGM");
  MiniController->StartMiniGame();
  running_ = true;
  player->Init(
      [this](int points) {
        // Points go to the HUD at once and are also gathered in _score, which holds only what was
        // earned since the last bonus.
        _score += points;
        MiniController->AddScore(points);
      },
      [this] { obstaclesHit(); }, [this] { LevelCompleted(); },
      [this](bool on) {
        if (on)
          MiniController->ResumeMiniGame();
        else
          MiniController->StopMiniGame();
      },
      [this](int multiplier) {
        // The bonus comes on top of points already shown: 40 points with a multiplier of 3 add
        // 120, for 160 in all. _score is then cleared so that the next bonus covers only the next
        // level.
        MiniController->AddScore(multiplier * _score);
        if (multiplier > 0 && _score > 0 && player)
          player->FloatScore(player->GetTransform().Position() + Vec3{0, 1, 3},
                             "x" + std::to_string(multiplier) + "  +" + std::to_string(multiplier * _score),
                             Color::Hex(0xFFB43C));
        _score = 0;
        Invoke("end zone", kLevelRunSeconds, [this] { CallEndZone(); });
      },
      [this] { ActivateKickToTwist(); });
  if (LevelController) LevelController->_playerController = player->GetHandle<DeverePlayerController>();
  // Half speed is the fallback. A stored preference replaces it, and if none exists the default is
  // written so that the key is there next time.
  player->ChangeInputSpeed(0.5f);
  if (PersistenceManager* prefs = PersistenceManager::Find()) {
    PreferencesStore& store = prefs->Store();
    if (store.HasKey(kSpeedKey))
      player->ChangeInputSpeed(store.GetFloat(kSpeedKey));
    else
      store.SetFloat(kSpeedKey, 0.5f);
  }
  Invoke("end zone", kLevelRunSeconds, [this] { CallEndZone(); });
}

// Once the restart menu has opened, a timer that still fires must not add another end zone.
void DevereGameController::CallEndZone() {
  if (_isDoubleTap || !LevelGenerator) return;
  LevelGenerator->NextLevel();
}

// Used for obstacles and for a catch by a character alike. IsTwistActive also tells a boost that
// ends meanwhile to leave the stopped runner's speed alone.
void DevereGameController::obstaclesHit() {
  if (player) player->IsTwistActive = true;
  if (MiniController) MiniController->ShowTwistIndicator();
  showTwistText("TWIST!");
}

void DevereGameController::showTwistText(const std::string& text) {
  if (MiniController && MiniController->MiniGameHudController)
    MiniController->MiniGameHudController->PopUpInforomationText(text, 2);
}

// Closing the gauge resumes the run whatever the twist scored. During the kick ResumePlayer
// refuses, so hiding the kick gauge does not start the runner.
void DevereGameController::twistHideResume() {
  if (!player) return;
  player->IsTwistActive = false;
  player->ResumePlayer();
  if (MiniController && MiniController->MiniGameHudController)
    MiniController->MiniGameHudController->DisableInformationobject();
}

void DevereGameController::LevelCompleted() {
  if (LevelController) LevelController->LevelUp();
}

void DevereGameController::ActivateKickToTwist() {
  if (_isDoubleTap || !player || !MiniController) return;
  player->IsTwistActive = true;
  showTwistText("TWIST TO KICK!");
  MiniController->ShowTwistIndicatorWithTime([this](float t) { KickTwistDone(t); }, _twitsInterval);
}

// The force is the time left over: with an interval of 2, a twist done in 0.5 s gives 1.5 and one
// that ran out gives 0. The gauge is hidden before the kick starts.
void DevereGameController::KickTwistDone(float t) {
  if (_isDoubleTap || !player) return;
  _twitTime = _twitsInterval - t;
  if (MiniController && MiniController->TwistIndicatorController)
    MiniController->TwistIndicatorController->HideIndicator();
  player->KickTheStacks(_twitTime);
}

// Ends the run for good: _isDoubleTap blocks end zones and kicks, and IsRestartShowed keeps the
// player from resuming or collecting a bonus that is still on its way.
void DevereGameController::restartMenuInvoked() {
  _isDoubleTap = true;
  running_ = false;
  CancelInvoke("end zone");
  if (!player) return;
  player->PausePlayer();
  player->IsRestartShowed = true;
  if (AudioController::Find())
    if (InGameAudioController* audio = InGameAudioController::Find()) audio->StopBackgroundAudio();
  player->IsInitialRunOver = false;
}

void DevereGameController::completedCountDown() {
  running_ = false;
  if (player) {
    player->IsInitialRunOver = false;
    // The run is over: nothing moves or scores while the game-over scene comes.
    player->PausePlayer();
  }
}

// ---- Scene ------------------------------------------------------------------------------------------------

void DevereGameSceneController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  GetObject().Add<GameSounds>().Load(
      devere::kSoundBundle,
      {devere::kTagSound, devere::kBoostSound, devere::kKickSound, devere::kHitSound, devere::kCollectSound});
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, 4, [this] { return !ready_; },
      [this](Object* environment) { LevelArrived(environment); });
}

void DevereGameSceneController::LevelArrived(Object* level) {
  if (!level) return;  // nothing arrives: the backdrop stays and play does not start
  ready_ = true;
  _generator = level->GetHandle();
  StartTask(Begin());
}

Task DevereGameSceneController::Begin() {
  // The level is reached through its handle after the wait, because it may have been destroyed in
  // the meantime.
  co_await Seconds(2);
  Object* level = _generator.Get();
  auto* refs = level ? level->Get<DevereLevelGeneratorController>() : nullptr;
  if (!refs) co_return;
  if (GameController) {
    // The parts are handed over before StartGame, because the game controller's Init gives up when
    // it has no player. The loading backdrop goes only after that, so the wiring happens behind
    // it.
    GameController->player = refs->PlayerController;
    GameController->LevelController = refs->LevelController;
    GameController->LevelGenerator = refs->LevelGenerator;
  }
  if (CameraController) CameraController->runner = refs->PlayerRunner;
  if (refs->PlayerController) refs->PlayerController->CameraController = CameraController;
  co_await Seconds(1);
  if (GameController) GameController->StartGame();
  if (Object* bg = LoadingBG.Get()) bg->SetActive(false);
}

}  // namespace corvane
