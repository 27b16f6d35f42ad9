/*
 * Runs a kart race: filling track segments, driving the computer karts, handling the player's hits
 * and pickups, and sequencing the start lights. After a lead-in the scene controller starts the
 * lights, whose green releases the player and sets dummies moving, and a dummy that touches a
 * standing computer kart starts it. From then on state changes mostly through trigger contacts,
 * which set flags and schedule named delayed calls that undo them. The level number is shared: a
 * finish contact raises it in the AI controller, in its karts and in the player, and it then
 * steers obstacle counts and kart speeds. Pausing sets flags as well as cancelling pending calls,
 * because many callbacks check the flag before acting.
 */
#include "games/vehicles/kart/kart_race.h"

#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/task/task.h"
#include "engine/track/track.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane {

namespace {

/// The app's shuffle: Fisher-Yates from the end.
template <class T>
void Shuffle(Random& random, T& items) {
  // Range excludes its upper bound, so i + 1 lets an item stay where it is. An empty list starts
  // at -1 and the loop never runs.
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    const int j = random.Range(0, i + 1);
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
  }
}

// Walks from the object up through its parents and returns the nearest KartAI, so a collider on a
// child still leads to its kart. Returns null when no ancestor has one, which callers must check.
KartAI* AIOf(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (KartAI* ai = p->Get<KartAI>()) return ai;
  return nullptr;
}

void SetColor(const std::vector<MeshRenderer*>& renderers, Color c) {
  for (MeshRenderer* r : renderers)
    if (r) r->color = c;
}

}  // namespace

// ---- Collectables and segments ---------------------------------------------------------------------------

void KartCollectable::Update() {
  Object* face = childObj.Get();
  if (!face) return;
  // Every collectable turns by the same angle in a frame: the turn is made once for all of them, and
  // applied about the mesh's own axes as a turn by those angles would be.
  struct Kept {
    std::uint32_t bits = 0;
    bool valid = false;
    Quat turn{1, 0, 0, 0};
  };
  // Kept per thread, so the cache needs no lock. The first collectable of a frame computes the
  // turn and the others reuse it while the frame's angle is unchanged.
  thread_local Kept kept;
  const float degrees = 200 * GetEngine().DeltaTime();
  std::uint32_t bits;
  // The key is the exact bit pattern of the angle, so a reused turn is precisely the one that
  // would have been computed again.
  std::memcpy(&bits, &degrees, sizeof bits);
  if (!kept.valid || kept.bits != bits) kept = {bits, true, math::FromEuler({0, 0, degrees})};
  Transform& t = face->GetTransform();
  t.SetLocalRotation(t.LocalRotation() * kept.turn);
}

void KartCoinEffect::Start() {
  // The callback holds a handle rather than a pointer, so an effect that is already gone when the
  // two seconds end is skipped.
  Handle<Object> self = GetObject().GetHandle();
  Invoke("gone", 2, [self] {
    if (Object* o = self.Get()) o->Destroy();
  });
}

void KartCoinEffect::Update() {
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  // Only the height changes. Each frame covers a fraction of what remains to 25, so the rise slows
  // as it nears the top, and the clamp prevents overshooting after a long frame.
  t.SetPosition(
      {p.x, math::Lerp(p.y, 25.0f, math::Clamp01(fractionOfJourney * GetEngine().DeltaTime())), p.z});
}

void KartObstacleControler::Awake() {
  // Nodes start empty and hidden; laying the segment fills them.
  for (Object* o : obstacle)
    if (o) o->SetActive(false);
  for (Object* o : props)
    if (o) o->SetActive(false);
  if (powerUpObj) powerUpObj->SetActive(false);
  if (smokeKart) smokeKart->SetActive(false);
}

void KartObstacleControler::OnEnable() { Fill(); }

// Picks what this node shows each time it is enabled. The level is read afresh from the AI
// controller; if there is none, levelno keeps its earlier value.
void KartObstacleControler::Fill() {
  Engine& engine = GetEngine();
  Random& random = engine.GetRandom();
  if (auto* ai = GetScene().FindComponent<KartAIController>()) levelno = ai->levelNo;
  // Copies are shuffled so that the configured lists keep their order.
  propsList = props;
  obstacleList = obstacle;
  Shuffle(random, propsList);
  Shuffle(random, obstacleList);
  // Up to level 1 there is one obstacle in a third of the cases and otherwise none. Level 2 has
  // exactly one, and later levels have one or two, since the draw excludes 3.
  if (levelno <= 1)
    noOfObstacleTobeEnabled = random.Range(0, 3) == 0 ? 1 : 0;
  else if (levelno == 2)
    noOfObstacleTobeEnabled = 1;
  else
    noOfObstacleTobeEnabled = random.Range(1, 3);
  // A node of type 0 gets nothing placed. The return comes after the shuffles and the count, so
  // such a node still consumes those random draws.
  if (nodeType == 0) return;
  auto place = [](Object* node, const std::vector<std::function<void(Object&)>>& templates, int type) {
    if (!node || templates.empty()) return;
    // An out-of-range type falls back to the nearest template: with three templates, type 7 uses
    // index 2 and type -1 uses index 0.
    const auto& build =
        templates[static_cast<size_t>(std::clamp(type, 0, static_cast<int>(templates.size()) - 1))];
    Object& copy = node->GetScene().Create("Placed");
    copy.SetParent(node, false);
    copy.GetTransform().SetLocalPosition(Vec3(0));
    copy.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    build(copy);
    // The node is shown only after build has filled the copy, so it never becomes active half
    // built.
    node->SetActive(true);
  };
  // Limits the request to the nodes that exist; because the list is shuffled, taking the first
  // ones is a random choice without repeats.
  const int count = std::min<int>(noOfObstacleTobeEnabled, static_cast<int>(obstacleList.size()));
  for (int i = 0; i < count; ++i) {
    Object* node = obstacleList[static_cast<size_t>(i)];
    const auto* type = node ? node->Get<KartObstacleType>() : nullptr;
    place(node, obstacleTemplates, type ? type->obstacleType : 0);
  }
  for (int i = 0; i < std::min<int>(2, static_cast<int>(propsList.size())); ++i) {
    Object* node = propsList[static_cast<size_t>(i)];
    const auto* type = node ? node->Get<KartObstacleType>() : nullptr;
    place(node, propTemplates, type ? type->obstacleType : 0);
  }
  // A power-up appears in one case out of five, and the smoke kart in one out of eight, but only
  // from level 2 on.
  if (powerUpObj) powerUpObj->SetActive(random.Range(0, 5) == 0);
  if (smokeKart) smokeKart->SetActive(levelno >= 2 && random.Range(0, 8) == 0);
}

// Showing a segment drives further track generation: once the player has counted more than 25
// segments, each newly enabled one calls the generator.
void KartLevelSegment::OnEnable() {
  if (auto* player = GetScene().FindComponent<KartPlayerController>())
    if (player->segmentCount > 25) player->LevelGeneratorFn();
}

// ---- Computer karts --------------------------------------------------------------------------------------

void KartAI::Awake() {
  // A follower assigned beforehand is kept. Its speed is zeroed so the kart stands still until
  // StartAIFn.
  if (!runnerScript) runnerScript = GetObject().Get<TrackFollower>();
  if (runnerScript) runnerScript->followSpeed = 0;
  Shuffle(GetEngine().GetRandom(), randomNo);
}

void KartAI::StopTasks() {
  StopTask("AIActivate");
  StopTask("AILineSwitch");
}

// Brings a standing kart to life. KartAIDummyMovement calls it on contact and relies on isKartMove
// being set here, since that flag keeps other dummies from starting the same kart again.
void KartAI::StartAIFn() {
  if (kartMesh) kartMesh->SetActive(true);
  if (GetObject().ActiveInHierarchy()) StartTask(AIActivate(), "AIActivate");
  isHitActive = true;
  // The path and side colliders come on a second after the start, not together with it.
  Invoke("ColliderOnFN", 1, [this] { ColliderOnFN(); });
  isKartMove = true;
  static constexpr float kSpeeds[4] = {70, 80, 90, 100};
  // Indexes the start speed by kart type: type 2 gets 90, and anything above 3 is clamped to 100.
  if (runnerScript) runnerScript->followSpeed = kSpeeds[std::clamp(kartType, 0, 3)];
}

void KartAI::ColliderOnFN() {
  if (pathCollider) pathCollider->SetActive(true);
  if (sideCollider) sideCollider->SetActive(true);
}

// Redraws the speed every 5 to 9 seconds and never ends by itself; StopTasks must stop it by name.
// While isPlayerHit is set the loop keeps waiting but leaves the speed alone, so the reaction to a
// hit is not overwritten.
Task KartAI::AIActivate() {
  for (;;) {
    co_await Seconds(GetEngine().GetRandom().Range(5, 10));
    if (!isPlayerHit) SpeedFn();
  }
}

Task KartAI::AILineSwitch() {
  Random& random = GetEngine().GetRandom();
  // Goes on only if the drawn entry among the first three of the shuffled randomNo is 0; otherwise
  // the task ends at once without waiting.
  if (randomNo[static_cast<size_t>(random.Range(0, 3))] != 0) co_return;
  co_await Seconds(random.Range(10, 20));
  if (!isLineSwitch && runnerScript) runnerScript->StepLane(random.Range(0, 2) == 0 ? -1 : 1);
}

// Draws a new speed from 50 up to, but not including, top. A type 0 kart on level 1 gets 50 to 69
// and on level 3 gets 50 to 89; other types get 50 to 79 on level 1 and 50 to 89 afterwards.
void KartAI::SpeedFn() {
  if (isPauseGame || !runnerScript) return;
  int top;
  if (kartType == 0)
    top = levelNo <= 1 ? 70 : (levelNo == 2 ? 80 : 90);
  else
    top = levelNo <= 1 ? 80 : 90;
  runnerScript->followSpeed = static_cast<float>(GetEngine().GetRandom().Range(50, top));
}

// Moves the kart to another lane after a contact. Outer lanes get a fixed target because a random
// step could lead off the road; lanes between them step left or right with equal chance.
void KartAI::SetNextPath() {
  if (isPauseGame || !runnerScript) return;
  const int lane = Lane();
  if (lane >= 5)
    runnerScript->SetLane(3);
  else if (lane <= 1)
    runnerScript->SetLane(1);
  else
    runnerScript->StepLane(GetEngine().GetRandom().Range(0, 2) == 0 ? -1 : 1);
  isLineSwitch = true;
  // Drops the earlier reset so that isLineSwitch stays set for a full five seconds after the
  // latest change.
  CancelInvoke("ResetLineSwitch");
  Invoke("ResetLineSwitch", 5, [this] { ResetLineSwitch(); });
}

void KartAI::HitObstacle() {
  isLineSwitch = true;
  SetNextPath();
}

// Reaction to touching the player's kart. It ignores repeats until RestAIKart clears isPlayerHit
// ten seconds later, and also does nothing while the kart stands or the race is paused.
void KartAI::HitPlayerKart() {
  if (isPlayerHit || !isKartMove || isPauseGame || !runnerScript) return;
  StopTasks();
  if (GetEngine().GetRandom().Range(0, 2) == 0) {
    runnerScript->followSpeed = 50;
  } else {
    // In this half of the cases the kart pulls away: Update adds 1 per frame from 60 until it
    // reaches 120, which takes 60 frames. In the other half it simply holds 50.
    runnerScript->followSpeed = 60;
    increaseSpeed = 120;
    isSpeedIncrease = true;
    isSpeedDecrease = false;
  }
  isPlayerHit = true;
  CancelInvoke("RestAIKart");
  Invoke("RestAIKart", 10, [this] { RestAIKart(); });
  if (onEvent) onEvent("hit");
}

// Ends the hit reaction and restarts the speed loop that HitPlayerKart or HitBackPlayerKart
// stopped.
void KartAI::RestAIKart() {
  if (isPauseGame) return;
  isSpeedDecrease = false;
  isPlayerHit = false;
  if (GetObject().ActiveInHierarchy()) StartTask(AIActivate(), "AIActivate");
}

// Makes the kart hittable and moving again and gives it a fresh speed, which an obstacle hit had
// set to zero.
void KartAI::HitReset() {
  if (isPauseGame) return;
  isKartMove = true;
  isHitActive = true;
  SpeedFn();
}

void KartAI::PauseGame() {
  StopTasks();
  CancelInvoke();
  isSpeedIncrease = isSpeedDecrease = false;
}

void KartAI::PauseKartAI() {
  StopTasks();
  if (runnerScript) runnerScript->followSpeed = 0;
}

// Sends the kart off at 100 for 20 seconds. Setting isPlayerHit also makes HitPlayerKart ignore
// contacts during that time.
void KartAI::HitBackPlayerKart() {
  StopTasks();
  if (runnerScript) runnerScript->followSpeed = 100;
  isPlayerHit = true;
  CancelInvoke("RestAIKart");
  Invoke("RestAIKart", 20, [this] { RestAIKart(); });
}

void KartAI::CollideKart() {
  if (GetObject().ActiveInHierarchy()) StartTask(AIActivate(), "AIActivate");
  SpeedFn();
}

void KartAI::HitKart() {
  isLineSwitch = false;
  Invoke("HitReset", 5, [this] { HitReset(); });
}

void KartAI::Update() {
  if (!runnerScript) return;
  if (isPauseGame) {
    // Written every frame, so no other code can leave a paused kart rolling.
    runnerScript->followSpeed = 0;
    return;
  }
  if (isKartMove)
    for (Object* w : {kartBackLeft, kartBackRight})
      if (w) w->GetTransform().Rotate({5, 0, 0}, true);
  // Both ramps change the speed by a fixed step per frame: slowing from 50 to 15 at 0.5 takes 70
  // frames. Each flag clears itself one frame after its limit is reached.
  if (isSpeedDecrease) {
    if (runnerScript->followSpeed > 15)
      runnerScript->followSpeed -= 0.5f;
    else
      isSpeedDecrease = false;
  }
  if (isSpeedIncrease) {
    if (runnerScript->followSpeed < increaseSpeed)
      runnerScript->followSpeed += 1;
    else
      isSpeedIncrease = false;
  }
}

void KartAI::OnTriggerEnter(Collider& other) {
  if (isPauseGame || !isHitActive) return;
  const Object& o = other.GetObject();
  if (o.HasTag(kart_tags::kObstacle)) {
    isHitActive = false;
    if (runnerScript) runnerScript->followSpeed = 0;
    isKartMove = false;
    isLineSwitch = false;
    // The lane change at 2 seconds comes just before HitReset at 2.1, so the kart is already
    // leaving the obstacle's lane when it gets its speed back.
    Invoke("SetNextPath", 2, [this] { SetNextPath(); });
    StopTasks();
    Invoke("HitReset", 2.1, [this] { HitReset(); });
    CancelInvoke("RestAIKart");
    isSpeedDecrease = false;
    isPlayerHit = false;
    if (onEvent) onEvent("obstacle");
  } else if (o.HasTag(kart_tags::kBumper) && AIOf(o) != this) {
    // The first contact with another kart's bumper is only noted; lane changes begin with the
    // second.
    if (!isFirstTime) {
      isFirstTime = true;
      return;
    }
    isHitActive = false;
    SetNextPath();
    Invoke("HitReset", 5, [this] { HitReset(); });
  }
}

void KartAICollider::Awake() {
  if (Object* parent = GetObject().Parent()) KartAIScript = parent->Get<KartAI>();
}

// Passes an obstacle contact on to the parent kart, which changes lane without stopping. The
// trigger then stays deaf for five seconds, so one obstacle does not cause several lane changes.
void KartAICollider::OnTriggerEnter(Collider& other) {
  if (!isHitActive || !KartAIScript || !other.GetObject().HasTag(kart_tags::kObstacle)) return;
  isHitActive = false;
  KartAIScript->HitObstacle();
  Invoke("HitReset", 5, [this] { isHitActive = true; });
}

void KartAIDummyMovement::Awake() { speed = GetEngine().GetRandom().Range(2, 5); }

void KartAIDummyMovement::FixedUpdate() {
  if (!isMove) return;
  Transform& t = GetTransform();
  // The speed, 2 to 4, is the distance covered per physics step, not per second.
  t.SetPosition(t.Position() + t.Forward() * static_cast<float>(speed));
}

// Starts the first standing kart whose bumper it touches, then hides itself, so each run of a
// dummy starts one kart. The KartAI must sit on the touched object itself; parents are not
// searched.
void KartAIDummyMovement::OnTriggerEnter(Collider& other) {
  const Object& o = other.GetObject();
  if (!o.HasTag(kart_tags::kBumper)) return;
  KartAI* ai = o.Get<KartAI>();
  if (!ai || ai->isKartMove) return;
  // The draw of 60..89 is overwritten by the start at once.
  if (ai->runnerScript)
    ai->runnerScript->followSpeed = static_cast<float>(GetEngine().GetRandom().Range(60, 90));
  ai->StartAIFn();
  isMove = false;
  GetObject().SetActive(false);
}

// Builds the karts through the AIKart callback and sets them on the grid at zero speed. Without
// that callback no kart exists, so the later loops over AIKartTemp must tolerate null entries.
void KartAIController::Start() {
  Engine& engine = GetEngine();
  Shuffle(engine.GetRandom(), randomNo);
  if (!AIKart) return;
  for (int i = 0; i < kKarts; ++i) {
    KartAI& ai = AIKart(GetScene(), i);
    ai.GetObject().SetName("AIKart" + std::to_string(i));
    AIKartTemp[static_cast<size_t>(i)] = &ai;
    kart = &ai;
    if (ai.runnerScript) {
      ai.runnerScript->startLane = kStartLane[static_cast<size_t>(i)] - 1;
      ai.runnerScript->SetLane(kStartLane[static_cast<size_t>(i)] - 1);
      ai.runnerScript->startDistance = startDistance;
      ai.runnerScript->SetDistance(startDistance);
      ai.runnerScript->followSpeed = 0;
    }
    ai.kartType = i;
    // The shuffled number picks both the body and the character colour. An index beyond either
    // list leaves that part's colour as it was.
    const size_t k = static_cast<size_t>(randomNo[static_cast<size_t>(i)]);
    if (k < kartMaterial.size()) {
      SetColor(kartMesh[static_cast<size_t>(i)], kartMaterial[k]);
      SetColor(ai.kartBody, kartMaterial[k]);
    }
    if (k < characterMaterial.size()) {
      SetColor(kartPlayerHeadMesh[static_cast<size_t>(i)], characterMaterial[k]);
      SetColor(ai.characterBody, characterMaterial[k]);
    }
  }
}

// The controller's level feeds the obstacle count in Fill and each kart's own level feeds SpeedFn,
// so both rise together.
void KartAIController::LevelUpdateFn() {
  levelNo += 1;
  for (KartAI* ai : AIKartTemp)
    if (ai) ai->levelNo += 1;
}

void KartAIController::GameStartFn() {
  for (KartAIDummyMovement* d : kartDummy)
    if (d) d->isMove = true;
}

void KartAIController::GamePauseFn() {
  for (KartAI* ai : AIKartTemp) {
    if (!ai) continue;
    if (ai->runnerScript) ai->runnerScript->followSpeed = 0;
    // Set before PauseGame so that callbacks checking the flag do nothing from here on, and Update
    // holds the speed at zero.
    ai->isPauseGame = true;
    ai->PauseGame();
  }
  for (KartAIDummyMovement* d : kartDummy)
    if (d) d->isMove = false;
}

// ---- The player ------------------------------------------------------------------------------------------

void KartPlayerController::Later(const std::string& name, double delay,
                                 void (KartPlayerController::*call)()) {
  // A new request under the same name replaces the pending one, so its countdown starts over. The
  // pause flag is tested again on firing, because the race may have been paused in between.
  CancelInvoke(name);
  Invoke(name, delay, [this, call] {
    if (!isPauseGame) (this->*call)();
  });
}

void KartPlayerController::Start() {
  if (!kartScript) kartScript = GetObject().Get<Kart>();
  playerSpeedFactor = 5;
  idleSpeed = 50;
  playerSlowSpeed = 20;
  playerMaxSpeed = 120;
  if (kartScript) {
    kartScript->targetSpeed = 50;
    kartScript->acceleration = 1;
  }
  startPos = GetTransform().Position();
  if (miniGameController)
    miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<KartPlayerController>().Weak().lock(),
                                                       [this] { TwistIndicatorHidden(); });
}

void KartPlayerController::StartFN() { Later("DelayCall", 1, &KartPlayerController::DelayCall); }

void KartPlayerController::DelayCall() {
  if (isPauseGame) return;
  // The argument 0 goes with a kart allowed to drive and 1 with a stopped one. StartKartBreak is
  // called the other way round: 0 on stopping, 1 on resuming.
  if (inputScript) inputScript->StartKartMovement(0);
  isPlaying = isKartMove = isHitActive = true;
  if (kartAIControllerScript) kartAIControllerScript->GameStartFn();
  if (kartScript) kartScript->isPauseGame = false;
  Emit("go", GetTransform().Position());
}

void KartPlayerController::FixedUpdate() {
  if (!isPlaying || isPauseGame) return;
  UpdateKartAngle();
  KeepOnTrack();
}

// Puts the kart back when it is 3 or more below the track or 14 or more to the side. At 15 to the
// right it returns 10 further along, 0.7 above the surface and 6 to the right, limited by the end
// of the track.
void KartPlayerController::KeepOnTrack() {
  TrackGenerator* track = TrackGenerator::Find(GetScene());
  if (!track || !track->HasSegments() || !kartScript || !kartScript->Body()) return;
  const Vec3 at = GetTransform().Position();
  double along = track->Project(at);
  TrackSample s = track->SampleAt(along);
  const float lateral = glm::dot(at - s.point, s.Right());
  const float height = glm::dot(at - s.point, s.Up());
  if (height > -3 && std::fabs(lateral) < 14) return;
  along = std::min(along + 10, track->EndDistance());
  s = track->SampleAt(along);
  GetTransform().SetPosition(s.point + s.Up() * 0.7f + s.Right() * std::clamp(lateral, -6.0f, 6.0f));
  if (kartScript->rotator) kartScript->rotator->GetTransform().SetRotation(s.rotation);
  if (kartRunnerScript) kartRunnerScript->SetDistance(along);
  // Measuring starts again from the new place, so the jump itself does not count towards the
  // distance score.
  startPos = GetTransform().Position();
  KartTurnOutOfLimt();
}

void KartPlayerController::UpdateKartAngle() {
  if (!kartScript) return;
  const Vec3 a = GetEngine().Input().acceleration;
  dir = {a.x, a.y};
  const float ax = a.x, ay = a.y;
  if (!isKartTurn && inputScript) inputScript->SetSteerValue(gyroMax * ax);
  if (!isPowerUp && !isHitHump) {
    // Tilt shifts the target speed a little every physics step: a tilt of 0.2 with factor 5 adds 1
    // per step, within 20 to 120. A running power-up suspends this so its speed is kept.
    tiltSpeed = ay * playerSpeedFactor;
    kartScript->targetSpeed =
        std::clamp(kartScript->targetSpeed + tiltSpeed, playerSlowSpeed, playerMaxSpeed);
    if (kartRunnerScript) kartRunnerScript->UpdateSpeed(kartScript->targetSpeed);
  }
  if (ay > 0.1f) {
    // Holding the tilt raises acceleration from 1 to 2 in about five steps, and only then is
    // isBreakActive set. Tilting back therefore brakes only after a full push forward.
    if (kartScript->acceleration < 2)
      kartScript->acceleration += 0.2f;
    else
      isBreakActive = true;
  } else if (ay > 0 && ay <= 0.1f) {
    if (inputScript) inputScript->SetBreakValue(0);
    kartScript->acceleration = 1;
  } else if (ay < -0.1f && isBreakActive) {
    if (inputScript) inputScript->SetBreakValue(1);
    kartScript->acceleration = 0;
    kartScript->targetSpeed = playerSlowSpeed;
  }
  // Distance is a straight line from startPos. Each scored stretch makes the next one longer: if
  // the growth were 10, a stretch ending at 101 would require more than 111 next.
  distance = glm::length(GetTransform().Position() - startPos);
  if (distance > prevDistance) {
    prevDistance = distance + kStretchGrowth;
    startPos = GetTransform().Position();
    if (miniGameController) miniGameController->AddScore(kDistancePoints);
  }
}

// Freezes the kart after a hit and schedules HitAction to release it. Clearing isPlaying also
// stops the steering and off-track checks in FixedUpdate meanwhile.
void KartPlayerController::Crash(Object& other, bool obstacle) {
  if (obstacle) {
    if (Object* node = startNode.Get(); node && !isStartNodeOff) node->SetActive(false);
    isStartNodeOff = true;
  } else {
    isStartNodeOff = true;  // a computer kart marks the start node off without hiding it
  }
  if (kartScript && kartScript->Body()) FreezeKartBody(*kartScript->Body(), true);
  isPlaying = isKartMove = false;
  if (kartScript) {
    kartScript->targetSpeed = 0;
    kartScript->acceleration = 0;
  }
  if (inputScript) {
    inputScript->StartKartMovement(1);
    inputScript->StartKartBreak(0);
    inputScript->SetSteerValue(0);  // a standing kart does not turn on the spot
  }
  isHitActive = false;
  Later("HitAction", kFreezeSeconds, &KartPlayerController::HitAction);
  // Remembered so that HitAction can hide the obstacle before the kart drives on; a computer kart
  // must stay visible and is not stored.
  if (obstacle) tempObj = other.GetHandle();
  if (kartRunnerScript) kartRunnerScript->StopRunner();
}

// Sorts contacts by tag. Obstacles, bumpers and barricades count only while isHitActive is set,
// whereas pickups, finish and markers work even during the immunity after a hit.
void KartPlayerController::OnTriggerEnter(Collider& other) {
  if (isPauseGame) return;
  Object& o = other.GetObject();
  const Vec3 at = GetTransform().Position();
  if (o.HasTag(kart_tags::kObstacle)) {
    if (!isHitActive) return;
    Crash(o, true);
    Emit("crash", at);
  } else if (o.HasTag(kart_tags::kBumper)) {
    if (!isHitActive) return;
    Crash(o, false);
    if (KartAI* ai = AIOf(o)) ai->HitPlayerKart();
    Emit("bump", at);
  } else if (o.HasTag(kart_tags::kBarricade)) {
    if (!isHitActive) return;
    if (Object* node = startNode.Get()) node->SetActive(false);
    isStartNodeOff = true;
    // The barricade brakes through friction: the rough material stays on for half a second, until
    // HumpHitReset restores the frictionless one.
    if (kartMeshCollider) kartMeshCollider->SetMaterial(frictionMat);
    isHitActive = false;
    Later("HitReset", 3, &KartPlayerController::HitReset);
    Later("HumpHitReset", 0.5, &KartPlayerController::HumpHitReset);
    Emit("hump", at);
  } else if (o.HasTag(kart_tags::kCollectable)) {
    const auto* item = o.Get<KartCollectable>();
    if (Object* node = startNode.Get()) node->SetActive(false);
    isStartNodeOff = true;
    if (!item) return;
    if (item->collectable == KartCollectableType::Coin) {
      Score = item->Points;
      o.SetActive(false);
      // Stops the earlier effect first; otherwise its half-second wait would end early and hide
      // the effect of the newer coin.
      StopTask("BounsHitEffect");
      if (GetObject().ActiveInHierarchy()) StartTask(BounsHitEffect(), "BounsHitEffect");
      Emit("coin", o.GetTransform().Position());
    } else {
      Emit("bonus", o.GetTransform().Position());
    }
    if (miniGameController) miniGameController->AddScore(Score);
    if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
  } else if (o.HasTag(kart_tags::kPowerUp)) {
    isPowerUp = true;
    o.SetActive(false);
    // A second power-up taken while one runs restarts the countdown instead of ending with the
    // first.
    Later("ResetPowerUp", kPowerUpSeconds, &KartPlayerController::ResetPowerUp);
    if (kartScript) kartScript->targetSpeed = kPowerUpSpeed;
    if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
    Emit("powerup", at);
  } else if (o.HasTag(kart_tags::kFinish)) {
    if (kartBackCollider) kartBackCollider->SetActive(true);
    if (speedCollider) speedCollider->SetActive(true);
    if (kartAIControllerScript) kartAIControllerScript->LevelUpdateFn();
    levelNumber += 1;
    o.SetActive(false);
    Emit("finish", at);
  } else if (o.HasTag(kart_tags::kCurveMarker)) {
    curveCount += 1;
    // Every second curve marker turns on the turn collider and starts the count again.
    if (curveCount >= 2) {
      if (turnCollider) turnCollider->SetActive(true);
      curveCount = 0;
    }
    o.SetActive(false);
  } else if (o.HasTag(kart_tags::kWrongWay)) {
    wrongDirection = true;
  }
}

Task KartPlayerController::BounsHitEffect() {
  if (collectableEffect) collectableEffect->SetActive(true);
  co_await Seconds(0.5);
  if (collectableEffect) collectableEffect->SetActive(false);
}

void KartPlayerController::HumpHitReset() {
  if (kartMeshCollider) kartMeshCollider->SetMaterial(frictionlessMat);
  isHitHump = false;
  Physics::Of(GetEngine()).SetGravity({0, -9.81f, 0});
  if (kartScript) kartScript->acceleration = 1;
}

void KartPlayerController::ResetPowerUp() {
  if (kartScript) kartScript->targetSpeed = idleSpeed;
  isPowerUp = false;
}

// Stops the kart like a crash but also sets isKartTurn, which blocks steering and tells HitAction
// to realign the kart with its runner. No obstacle is remembered here.
void KartPlayerController::KartTurnOutOfLimt() {
  if (isPauseGame) return;
  isKartTurn = true;
  if (kartScript && kartScript->Body()) FreezeKartBody(*kartScript->Body(), true);
  isPlaying = isKartMove = false;
  if (kartScript) {
    kartScript->targetSpeed = 0;
    kartScript->acceleration = 0;
  }
  if (inputScript) {
    inputScript->StartKartMovement(1);
    inputScript->StartKartBreak(0);
    inputScript->SetSteerValue(0);
  }
  isHitActive = false;
  Later("HitAction", kFreezeSeconds, &KartPlayerController::HitAction);
  if (kartRunnerScript) kartRunnerScript->StopRunner();
  Emit("turn", GetTransform().Position());
}

void KartPlayerController::KartTurnReset() {
  isKartTurn = false;
  if (kartScript) kartScript->isTurn = false;
}

// Ends the freeze in order: realign if the kart had left its line, hide the obstacle, restore the
// controls, then release the body.
void KartPlayerController::HitAction() {
  if (isPauseGame || !kartScript) return;
  if (isKartTurn) {
    if (kartScript->rotator && kartRunnerScript)
      kartScript->rotator->GetTransform().SetRotation(kartRunnerScript->GetTransform().Rotation());
    Later("KartTurnReset", 0.3, &KartPlayerController::KartTurnReset);
    kartScript->wallBounceTurn = 0;
    kartScript->targetTurnSpeed = 0;
    kartScript->isTurn = true;
  }
  if (Object* hit = tempObj.Get()) hit->SetActive(false);
  tempObj = {};
  // isHitActive is still false when the kart drives off, which gives it a spell without new hits.
  Later("HitReset", kImmunitySeconds, &KartPlayerController::HitReset);
  ResumeGame();
  if (kartScript->Body()) FreezeKartBody(*kartScript->Body(), false);
  Emit("recover", GetTransform().Position());
}

void KartPlayerController::ResumeGame() {
  if (isPauseGame) return;
  if (inputScript) {
    inputScript->StartKartBreak(1);
    inputScript->StartKartMovement(0);
  }
  if (kartScript) {
    kartScript->targetSpeed = idleSpeed;
    kartScript->acceleration = 1;
  }
  isPlaying = isKartMove = true;
  if (kartRunnerScript) kartRunnerScript->ResetRunner();
}

void KartPlayerController::TwistIndicatorHidden() {
  // The race shows no twist prompt; were one to close after a turn-guard hit, the kart would go on in
  // line with the track.
  if (isPauseGame || !isKartTurn || !kartScript) return;
  if (kartScript->rotator && kartRunnerScript)
    kartScript->rotator->GetTransform().SetEuler({0, kartRunnerScript->GetTransform().Euler().y, 0});
  Later("KartTurnReset", 4, &KartPlayerController::KartTurnReset);
  kartScript->wallBounceTurn = 0;
  kartScript->targetTurnSpeed = 0;
  kartScript->isTurn = true;
  if (Object* hit = tempObj.Get()) hit->SetActive(false);
  Later("HitReset", 4, &KartPlayerController::HitReset);
  ResumeGame();
  if (kartScript->Body()) FreezeKartBody(*kartScript->Body(), false);
}

// Final stop for the race. The flag goes up first, so anything still running that checks it backs
// out.
void KartPlayerController::PauseGame() {
  isPauseGame = true;
  isPlaying = false;
  // Nothing pending may resume the race or score behind the restart menu.
  CancelInvoke();
  StopAllTasks();
  if (kartScript) {
    kartScript->maxSpeed = 0;
    kartScript->acceleration = 0;
    kartScript->isPauseGame = true;
    if (kartScript->Body()) FreezeKartBody(*kartScript->Body(), true);
  }
  if (inputScript) {
    inputScript->StartKartMovement(1);
    inputScript->StartKartBreak(0);
    inputScript->SetSteerValue(0);
  }
  isHitActive = isKartMove = false;
  if (kartRunnerScript) kartRunnerScript->StopRunner();
  if (kartAIControllerScript) kartAIControllerScript->GamePauseFn();
}

void KartPlayerController::SpeedColliderOnFn() {
  if (speedCollider) speedCollider->SetActive(true);
}

void KartPlayerController::KartDrift() {
  if (inputScript) inputScript->StartKartDrift(0);
  Later("RsetKartDrift", 0.2, &KartPlayerController::RsetKartDrift);
}

void KartPlayerController::RsetKartDrift() {
  if (inputScript) {
    inputScript->StartKartSteer(1);
    inputScript->StartKartDrift(1);
  }
}

// Handles contact with a cone and then ignores further ones for four seconds, since one slide
// along the edge can touch several.
void KartTurnCollider::OnTriggerEnter(Collider& other) {
  if (isHit || !kartScript || kartScript->isPauseGame || !other.GetObject().HasTag(kart_tags::kCone)) return;
  isHit = true;
  kartScript->KartTurnOutOfLimt();
  Invoke("ResetHit", 4, [this] { isHit = false; });
}

void KartPlayerColliderScript::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(kart_tags::kHole)) return;
  if (Object* parent = other.GetObject().Parent())
    if (KartAI* ai = parent->Get<KartAI>()) ai->HitPlayerKart();
}

// ---- Start lights and the scene --------------------------------------------------------------------------

void KartUIController::StartGame() {
  if (GetObject().ActiveInHierarchy()) StartTask(TrafficLightFN(), "TrafficLightFN");
  GameSounds::PlayMusic(GameSoundEfect::VurovezUvirIRE, CorvaneMusic::CorvaneKart, "VurovezuvirIRE");
}

// Red shows after one second and green after two. Green calls StartFN, which waits another second,
// so the karts move off about three seconds in, just as the light panel starts to rise.
Task KartUIController::TrafficLightFN() {
  co_await Seconds(1);
  if (lightColor[0]) lightColor[0]->GetObject().SetActive(true);
  GameSounds::Play(*this, "LightRed");
  co_await Seconds(1);
  if (lightColor[0]) lightColor[0]->GetObject().SetActive(false);
  if (lightColor[1]) lightColor[1]->GetObject().SetActive(true);
  GameSounds::Play(*this, "LightGreen");
  if (KartUIControllerScript) KartUIControllerScript->StartFN();
  co_await Seconds(1);
  isRectMove = true;
  Invoke("HideRectObj", 4, [this] { HideRectObj(); });
}

void KartUIController::Update() {
  if (!isRectMove || !lightRect) return;
  Transform& t = lightRect->GetTransform();
  const Vec3 p = t.LocalPosition();
  // The small factor makes the rise 5.1 units per second: a frame of 0.1 seconds moves it 0.51.
  // The clamp limits a very long frame to one unit.
  t.SetLocalPosition(
      math::Lerp(p, p + Vec3{0, 100, 0}, math::Clamp01(GetEngine().DeltaTime() * 5.1f) * 0.01f));
}

void KartUIController::PauseGame() {
  if (KartUIControllerScript) KartUIControllerScript->PauseGame();
  // Without this a pause before green would still let the task switch the lights and call StartFN.
  StopTask("TrafficLightFN");
}

void KartUIController::LevelUpFn(int levelno) {
  if (!levelupObj) return;
  if (auto* text = levelupObj->Get<WorldText>())
    text->text = "Level " + std::to_string(levelno) + " Completed";
  levelupObj->SetActive(true);
  Invoke("HideLevelUpObj", 2, [this] { levelupObj->SetActive(false); });
}

void KartGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  if (!miniGameController) return;
  // Init runs before the subscription and before the lead-in task, so the mini-game is set up by
  // the time StartGame uses it.
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<KartGameController>().Weak().lock(), [this] {
    if (kartController) kartController->PauseGame();
  });
  StartTask(StartGame(), "StartGame");
}

Task KartGameController::StartGame() {
  co_await Seconds(kLeadInSeconds);
  // Checked after the wait, because the restart menu may have opened during the lead-in; the race
  // then does not start.
  if (!miniGameController || miniGameController->IsRestartMenuActive) co_return;
  miniGameController->StartMiniGame();
  if (kartController) kartController->StartGame();
}

}  // namespace corvane
