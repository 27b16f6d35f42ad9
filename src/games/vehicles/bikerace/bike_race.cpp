// The bike race's rules: the ride, its fuel and dials, the road objects, the traffic, the fuel twist
// gauge, the rocks and the scene's run.

#include "games/vehicles/bikerace/bike_race.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/audio/clip.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_slot.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvane {
namespace {

/// A rotation's z component read with a positive w, whichever way it was reached.
float ZOf(Quat q) { return q.w < 0 ? -q.z : q.z; }

/// The angle about the view axis of a rotation about that axis, in -180..180.
float ZDegrees(Quat q) {
  // A quaternion and its negative are the same rotation, so a negative w is flipped first. The
  // half angle then stays within -90..90 and the doubled result within -180..180.
  if (q.w < 0) q = -q;
  return glm::degrees(2 * std::atan2(q.z, q.w));
}

void SetCollidersEnabled(Object& o, bool on) {
  for (Collider* c : o.GetAllInChildren<Collider>(true)) c->SetEnabled(on);
}

// Looks a clip up as "bundle:name". The result is null when the engine has no clip library, so a
// caller that plays it directly must check first.
std::shared_ptr<const AudioClip> SoundClip(Engine& engine, const char* name) {
  auto* library = engine.GetService<ClipLibrary>();
  return library ? library->Find(std::string(br_sounds::kBundle) + ":" + name) : nullptr;
}

}  // namespace

// Shared by the whole ride: the bike writes it in Start, Update and ResumeRide, its companion
// levels with it, and each vehicle tests it in Step to see whether it has been passed.
Vec3 BikeRunnerController::PlayerPosition{0};

// ---- Road objects ---------------------------------------------------------------------------------------

void BRGameTriggerObject::DeActivate() {
  // Only trigger colliders go off. A solid collider on the same object keeps whatever state it
  // had.
  for (Collider* c : GetObject().GetAllInChildren<Collider>(true))
    if (c->IsTrigger()) c->SetEnabled(false);
}

void BikeFuel::Init() { SetShown(false); }

void BikeFuel::SetShown(bool shown) {
  shown_ = shown;
  for (MeshRenderer* mesh : GetObject().GetAllInChildren<MeshRenderer>(true)) mesh->SetEnabled(shown);
  SetCollidersEnabled(GetObject(), shown);
}

void BikeFuel::DeActivate() { SetShown(false); }

// The placing is a named task, so a second call before the delay is over replaces the first and
// the can is placed once.
void BikeFuel::ShowFuel() {
  StopTask("place");
  StartTask(ActivateFule(), "place");
}

// Waits a moment, then takes the sample at fraction 1, the far end of the road as built by then.
// With no generator or no segments the can stays as it was, shown or hidden.
Task BikeFuel::ActivateFule() {
  co_await Seconds(kPlaceDelay);
  TrackGenerator* generator = TrackGenerator::Find(GetScene());
  if (!generator || !generator->HasSegments()) co_return;
  const TrackSample end = generator->Evaluate(1);
  Transform& t = GetTransform();
  t.SetRotation(end.rotation);
  const float side = GetEngine().GetRandom().Range(-0.5f, 0.5f);
  t.SetPosition(end.point + Vec3{side, 0.2f, 0});
  ++placed_;
  // Shown last, so that a hidden can gets its colliders back only at its new place and cannot be
  // met at the old one.
  SetShown(true);
}

void BikeFuel::Update() {
  Object* model = spinner.Get();
  (model ? model->GetTransform() : GetTransform()).Rotate({0, -kSpinDegrees * GetEngine().DeltaTime(), 0});
}

// ---- Companion ------------------------------------------------------------------------------------------

// The scene's companion, so that the vehicles and the bike reach it without a search.
BikeRunner* BikeRunner::Find(Scene& scene) { return SceneSlot<BikeRunner>::Find(scene); }

// For callers that cannot do without the companion: it throws where Find returns null.
BikeRunner& BikeRunner::GetSharedInstance(Scene& scene) {
  if (BikeRunner* runner = Find(scene)) return *runner;
  throw std::runtime_error("BikeRunner not initialized. Please check if it is available within the scene.");
}

void BikeRunner::Awake() {
  TrackFollower::Awake();
  SceneSlot<BikeRunner>::Claim(*this);
}

void BikeRunner::OnDestroy() { SceneSlot<BikeRunner>::Release(*this); }

void BikeRunner::UpdateSpeed(float speed) { KeepLevelWith(BikeRunnerController::PlayerPosition, speed); }

// ---- Ride -----------------------------------------------------------------------------------------------

void BikeRunnerController::Start() {
  // Seeds the shared position, so vehicles and companion do not measure against zero or a former
  // ride's last value before the first active Update.
  PlayerPosition = GetTransform().Position();
  if (Object* bar = Handle.Get()) bar->GetTransform().SetLocalEuler({-24, 0, 0});
}

void BikeRunnerController::PlayOnce(corvane::AudioSource* source, const char* name) {
  if (!source) return;
  if (auto clip = SoundClip(GetEngine(), name)) source->PlayOneShot(clip);
}

void BikeRunnerController::Init() {
  PlayOnce(AudioSource1, br_sounds::kStart);
  // The tank is filled by the HUD's callback, not here. The needle starts at the full mark, so
  // this filling ends on the HUD's next Update. The handler also stays with the HUD, and the twist
  // gauge's refill runs it again through ResumeFilling.
  if (BikeRaceHudController) BikeRaceHudController->FuelFilling([this] { FillTank(); });
}

void BikeRunnerController::StartRiding() {
  // stopped_ is set by StopRiding and never cleared, so a ride that has ended cannot be started or
  // resumed.
  if (stopped_) return;
  IsActive = true;
  if (BikeRunner) BikeRunner->StartRunner();
  if (AudioSource2) {
    if (!AudioSource2->Clip()) AudioSource2->SetClip(SoundClip(GetEngine(), br_sounds::kRunning));
    AudioSource2->Play();
  }
}

// Ends the ride for good, unlike PauseRiding. The pending engine sound and the "resume" task are
// dropped as well, otherwise a comeback begun just before the end would still run its course.
void BikeRunnerController::StopRiding() {
  stopped_ = true;
  IsActive = false;
  CurrentSpeed = 0;
  if (BikeRunner) BikeRunner->StopRunner();
  if (AudioSource1) AudioSource1->Pause();
  if (AudioSource2) AudioSource2->Pause();
  CancelInvoke();
  StopTask("resume");
  if (BikeRaceHudController) BikeRaceHudController->UpdateSpeedMeter(0, 0);
  if (EngineSound) EngineSound->SetRpm(0);
}

// A halt that ResetRiding can undo: stopped_ stays false, and fuel and distances are kept. The
// speed does go to 0, so the bike has to pick up again step by step.
void BikeRunnerController::PauseRiding() {
  IsActive = false;
  CurrentSpeed = 0;
  if (BikeRunner) BikeRunner->StopRunner();
  if (AudioSource1) AudioSource1->Stop();
  if (AudioSource2) AudioSource2->Stop();
  if (BikeRaceHudController) BikeRaceHudController->UpdateSpeedMeter(0, 0);
}

void BikeRunnerController::ResetRiding() {
  if (stopped_) return;
  PlayOnce(AudioSource1, br_sounds::kGear);
  auto gear = SoundClip(GetEngine(), br_sounds::kGear);
  // The running sound comes in 0.02 s before the gear sound ends, so that no gap is heard: a 1.5 s
  // clip gives 1.48 s. The maximum keeps a very short clip from giving a negative delay, and
  // without a clip the wait is 0.5 s.
  const double after = gear ? std::max(0.0, gear->lengthSeconds - 0.02) : 0.5;
  Invoke("running sound", after, [this] {
    if (stopped_ || !AudioSource2) return;
    if (!AudioSource2->Clip()) AudioSource2->SetClip(SoundClip(GetEngine(), br_sounds::kRunning));
    AudioSource2->Play();
  });
  StopTask("resume");
  StartTask(ResumeRide(), "resume");
}

// Puts the bike where its companion stands on the road, then lets both go after a short pause. The
// companion was stopped by PauseRiding, so it still waits near the place of the crash.
Task BikeRunnerController::ResumeRide() {
  if (BikeRunner) {
    GetTransform().SetRotation(BikeRunner->GetRotation());
    GetTransform().SetPosition(BikeRunner->GetPosition());
    // Update does nothing while the bike is inactive, so the shared position has to be set by hand
    // after the jump.
    PlayerPosition = GetTransform().Position();
  }
  co_await Seconds(0.1);
  // The run may have ended during the wait, so the flag is read again.
  if (stopped_) co_return;
  IsActive = true;
  if (BikeRunner) BikeRunner->ResetRunner();
}

// A dry tank takes away only the forward tilt: the base speed and the brake still work, so the
// bike can roll on to a can. With the default speeds a tilt of 0.5 gives 0.5 * 18 + 4 = 13, or 4
// when dry, and a tilt of -1 gives -3 + 4 = 1. The result is never below 0, so the bike does not
// reverse.
float BikeRunnerController::TargetSpeed(float tiltY, float fuel) const {
  float input = 0;
  if (!(fuel <= 0 && tiltY > 0)) input = tiltY > 0 ? tiltY * AccelerometerSpeed : tiltY * BreakSpeed;
  return std::max(0.0f, input + BaseVerticalSpeed);
}

void BikeRunnerController::Update() {
  if (!IsActive) return;
  TiltController::Update();
  const float dt = GetEngine().DeltaTime();
  if (Object* bar = Handle.Get()) {
    Transform& t = bar->GetTransform();
    // The bar follows the roll while it changes and centres slowly once it settles.
    if (std::fabs(std::fabs(TiltX) - std::fabs(previousY)) > 0.01f)
      t.SetLocalRotation(math::Slerp(t.LocalRotation(), math::FromEuler({-24, TiltX * MaxRotationAngle, 0}),
                                     math::Clamp01(HandleRotationSpeed * dt)));
    else
      t.SetLocalRotation(math::Slerp(t.LocalRotation(), math::FromEuler({-24, 0, 0}),
                                     math::Clamp01(HandleRotationSpeed / 3 * dt)));
  }
  previousY = TiltY;
  PlayerPosition = GetTransform().Position();
}

// One physics step: turn, choose the speed, move, then burn fuel and count distance. Nothing here
// runs while the ride is paused, so a crash costs neither fuel nor score.
void BikeRunnerController::FixedUpdate() {
  if (!IsActive) return;
  const float dt = GetEngine().FixedDeltaTime();
  Transform& t = GetTransform();
  // Multiplying on the right turns the bike about its own axes. At the default RotationSpeed a
  // TiltX of 1 yaws it 35 degrees a second.
  const Quat rotation = t.Rotation() * math::FromEuler(TiltX * RotationSpeed * dt);
  // Taken before this step's burn. The target speed, the dials, the can checks and the low-fuel
  // sign below all use this one value.
  const float fuel = FuelDistance / FullTankFuel;
  const float target = TargetSpeed(TiltY, fuel);
  // Speeding up is limited to 0.02 a step, while slowing down takes effect at once. From 4 to a
  // target of 13 takes about 450 steps, and a drop back to 4 takes one. When less than 0.02 is
  // missing the speed lands on the target itself, so it does not overshoot.
  const float speed = target - CurrentSpeed >= deltaSpeed ? CurrentSpeed + deltaSpeed : target;
  const Vec3 position = t.Position() + (rotation * math::kForward) * speed * dt;
  // With a body the move goes through the physics. The transform is written directly only when
  // there is none.
  if (PhysicsBody) {
    PhysicsBody->MoveRotation(rotation);
    PhysicsBody->MovePosition(position);
  } else {
    t.SetRotation(rotation);
    t.SetPosition(position);
  }
  if (BikeRunner) BikeRunner->UpdateSpeed(speed);
  if (BikeRaceHudController) {
    BikeRaceHudController->UpdateSpeedMeter(speed, speed / (AccelerometerSpeed + BaseVerticalSpeed));
    // The fuel dial takes the emptied share: 0 for a full tank, 1 for a dry one.
    BikeRaceHudController->UpdateFuelMeter(1 - fuel);
  }
  CurrentSpeed = speed;
  const float ridden = speed * dt;
  FuelDistance = std::max(0.0f, FuelDistance - ridden);
  TotalDistance += ridden;
  ScoreDistance += ridden;
  ResetFuelDistance += ridden;
  // Ten times the speed is mapped from 10..220 to 1000..7000 rpm, so speed 1 gives 1000 and 22,
  // the full-tilt speed at the defaults, gives 7000.
  if (EngineSound)
    EngineSound->SetRpm(CorvaneHelper::NormalizedValue(CurrentSpeed * 10, 10, 220, 1000, 7000));
  if (ScoreDistance >= kScoreDistance) {
    // What lies beyond the 2 units is not carried over.
    ScoreDistance = 0;
    if (MiniGameController) MiniGameController->AddScore(kPointsPerStep);
  }
  // ResetFuelDistance counts from the last placing, whether or not that can was taken. If none is
  // taken, the first comes at 350 units, the tank runs dry at 500 with the counter at 150, and the
  // next comes at about 600, when it reaches 250. Clearing the counter here also keeps the check
  // below from placing a second can in the same step.
  if (fuel <= 0 && ResetFuelDistance >= kCanEveryWhenDry) {
    ResetFuelDistance = 0;
    if (BikeFuelController) BikeFuelController->ShowFuel();
  }
  if (ResetFuelDistance >= kCanEvery) {
    ResetFuelDistance = 0;
    if (BikeFuelController) BikeFuelController->ShowFuel();
  }
  // The sign comes on with 150 of the 500 units left.
  if (BikeRaceHudController) BikeRaceHudController->SetFuelState(fuel <= kLowFuel);
}

void BikeRunnerController::OnTriggerEnter(Collider& other) {
  // PauseRiding clears IsActive, so other triggers touched in the same crash, or while the gauge
  // is up, count for nothing.
  if (!IsActive) return;
  Object& o = other.GetObject();
  if (auto* can = o.Get<BikeFuel>()) {
    ++cans_;
    // The tank is not full yet: FillTank runs only when the HUD's needle has swung back, and until
    // then the bike burns what it has left.
    if (BikeRaceHudController) BikeRaceHudController->FuelFilling([this] { FillTank(); });
    GameSounds::Play(*this, br_sounds::kFuel);
    OnTriggerWithObject(BRTriggerObject::Fuel);
    can->DeActivate();
    return;
  }
  auto* thing = o.Get<BRGameTriggerObject>();
  if (!thing) return;
  switch (thing->GetBRTriggerObject()) {
    case BRTriggerObject::Obstacle:
      // The ride is paused before Crash raises the event, so that the listeners find a bike that
      // already stands still.
      PauseRiding();
      GameSounds::Play(*this, br_sounds::kCrash);
      // The obstacle's trigger goes off, so the resumed bike cannot hit the same one again.
      // Barricades and vehicles keep theirs.
      thing->DeActivate();
      Crash(BRTriggerObject::Obstacle);
      break;
    case BRTriggerObject::Baricade:
    case BRTriggerObject::Vehicle:
      GameSounds::Play(*this, br_sounds::kCrash);
      PauseRiding();
      Crash(thing->GetBRTriggerObject());
      break;
    case BRTriggerObject::Fuel:
      break;
  }
}

// Reports the crash and leaves the rest to the listeners: BRGameController shows the twist gauge
// and pauses the traffic, and calls ResetRiding once the gauge is hidden.
void BikeRunnerController::Crash(BRTriggerObject kind) {
  ++crashes_;
  if (EngineSound) EngineSound->SetRpm(0);
  OnTriggerWithObject(kind);
}

// ---- HUD ------------------------------------------------------------------------------------------------

BikeRaceHudController::BikeRaceHudController() { SetLayout("bikerace/BikeRaceHud"); }

void BikeRaceHudController::Awake() {
  MiniGameHudController::Awake();
  // The sliders serve as dials whose value is an angle in degrees, hence the range of a full turn
  // either way.
  SpeedNeedle = &Widgets().Add<Slider>("SpeedNeedle");
  SpeedNeedle->SetRange(-360, 360);
  FuelNeedle = &Widgets().Add<Slider>("FuelNeedle");
  FuelNeedle->SetRange(-360, 360);
  Speed = &Widgets().Add<Text>("Speed");
  Speed->SetText("00");
  FuelState = &Widgets().Add<Image>("FuelState");
  FuelState->SetVisible(false);
}

void BikeRaceHudController::UpdateSpeedMeter(float speed, float speedRatio) {
  const float angle = speedRatio * kSpeedSweep;
  speed_ = math::FromEuler({0, 0, angle});
  // The needle gets the plain angle, not one read back from speed_. The sweep goes past 180
  // degrees, and ZDegrees would turn -270 into 90.
  if (SpeedNeedle) SpeedNeedle->SetValue(angle);
  // The display shows ten times the speed, with at least two digits: 13 reads "130" and 0.4 reads
  // "04".
  const long shown = std::lround(speed * 10);
  std::string text = std::to_string(std::max(0L, shown));
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  if (Speed) Speed->SetText(text);
}

void BikeRaceHudController::SetFuelNeedle(Quat rotation) {
  fuel_ = rotation;
  if (FuelNeedle) FuelNeedle->SetValue(ZDegrees(rotation));
}

void BikeRaceHudController::UpdateFuelMeter(float fuel) {
  // While a filling runs, the ride's own readings are dropped. Otherwise each physics step would
  // pull the needle back towards empty and the filling might never end.
  if (fuelFilling) return;
  SetFuelNeedle(math::FromEuler({0, 0, fuel * kFuelSweep}));
}

void BikeRaceHudController::FuelFilling(std::function<void()> completedhandler) {
  // A new handler replaces one still waiting, so two fillings that overlap complete once. The
  // handler is kept after it has run, for ResumeFilling to use again.
  filled_ = std::move(completedhandler);
  fuelFilling = true;
  Log("FuelFilling");
}

void BikeRaceHudController::SetFuelState(bool on) {
  if (FuelState) FuelState->SetVisible(on);
}

void BikeRaceHudController::Update() {
  MiniGameHudController::Update();
  if (!fuelFilling) return;
  // Each frame closes a share of the remaining angle, so the needle slows as it nears full and
  // would only creep up to 0.
  SetFuelNeedle(math::Slerp(fuel_, Quat{1, 0, 0, 0}, math::Clamp01(2 * GetEngine().DeltaTime())));
  // The filling therefore counts as done at z 0.15, about 17 degrees short of full. From empty, at
  // 106 degrees, that takes roughly 0.9 s. The next UpdateFuelMeter puts the needle at its true
  // place.
  if (ZOf(fuel_) < kFilledZ) {
    Log("Called");
    fuelFilling = false;
    ++fillings_;
    if (filled_) filled_();
  }
}

// ---- Fuel twist gauge -----------------------------------------------------------------------------------

void FuelTwistIndicator::SetNeedle(Quat rotation) {
  needle_ = rotation;
  if (Needle) Needle->SetValue(ZDegrees(rotation));
}

void FuelTwistIndicator::LeftIndicatorProgress(float twist) {
  if (!shown_) return;
  // z is the sine of half the angle, positive for a negative twist. With the constructor's
  // _maxTwist of 8, a twist of -7 gives 56 degrees and z 0.47, which passes the 0.45 window, while
  // -6 gives 48 degrees and 0.41, which does not.
  const float z = math::AngleAxis(-_maxTwist * twist, math::kForward).z;
  if (_isLeftTwistCompleted || z <= kLeftWindow) return;
  _isLeftTwistCompleted = true;
  // Accepting one side opens the other, so holding or repeating the same twist moves nothing. The
  // first twist of a prompt may be to either side.
  _isRightTwistCompleted = false;
  to += 0.25f;
  // Each accepted twist moves the target on by 45 degrees: 90, 45, 0, -45, -90. The refill mark
  // lies at -60, so three twists are not enough and the fourth brings it within reach.
  toRotate = CorvaneHelper::NormalizedValue(to, 0, 1, 90, -90);
}

void FuelTwistIndicator::RightIndicatorProgress(float twist) {
  if (!shown_) return;
  const float z = math::AngleAxis(-_maxTwist * twist, math::kForward).z;
  // The sign is ignored and the window is wider than the left one: a twist of 8 gives z 0.53 and
  // passes, 7 gives 0.47 and does not.
  if (_isRightTwistCompleted || std::fabs(z) <= kRightWindow) return;
  _isRightTwistCompleted = true;
  _isLeftTwistCompleted = false;
  to += 0.25f;
  toRotate = CorvaneHelper::NormalizedValue(to, 0, 1, 90, -90);
}

void FuelTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  ShowIndicator();
  // The needle has to leave the last prompt's end position. If it stayed below kRefillZ, Update
  // would refill the tank without a single twist.
  SetNeedle(math::FromEuler({0, 0, 90}));
  _completeHandler = std::move(completeHandler);
  _score = 0;
  _isTimeReq = false;
  to = 0;
  toRotate = 90;
  StopTask("close");
  StartTask(CloseTwist(), "close");
}

void FuelTwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                              float timeInterval) {
  _completeHandlerForTime = std::move(completeHandler);
  // The start time lets Update report how long the player took. If time runs out,
  // CloseTwistForTime reports the whole interval.
  _timeReq = GetEngine().Time();
  _isTimeReq = true;
  ShowIndicator();
  StopTask("close");
  StartTask(CloseTwistForTime(timeInterval), "close");
}

void FuelTwistIndicator::ShowIndicator() {
  SetVisible(true);
  shown_ = true;
  refilled_ = completing_ = false;
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
}

void FuelTwistIndicator::HideIndicator() {
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  if (RaceHudController) RaceHudController->FuelFillFromTwist = false;
  shown_ = false;
  StopTask("close");
  SetVisible(false);
}

Task FuelTwistIndicator::CloseTwist() {
  // This is the time limit. Update stops the task as soon as the needle passes the refill mark, so
  // the handler is called from here only when the player has not made it.
  co_await Seconds(kCloseSeconds);
  if (RaceHudController) RaceHudController->FuelFillFromTwist = false;
  if (_completeHandler) _completeHandler(_score);
  // Kept last, because HideIndicator stops the "close" task, which is this one.
  HideIndicator();
}

Task FuelTwistIndicator::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  if (RaceHudController) RaceHudController->FuelFillFromTwist = false;
  if (_completeHandlerForTime) _completeHandlerForTime(seconds);
  HideIndicator();
}

Task FuelTwistIndicator::CallCompleteHandler() {
  // _score is read after the wait, so a needle that gets to the end mark within this second still
  // earns its points.
  co_await Seconds(kCompleteSeconds);
  if (_completeHandler) _completeHandler(_score);
}

void FuelTwistIndicator::Update() {
  // Only a shown gauge moves, refills or completes, and each of those once a prompt.
  if (!shown_) return;
  // The needle rests until the first accepted twist, then eases towards toRotate. It goes on
  // moving after the refill, since this part does not look at refilled_.
  if (_isLeftTwistCompleted || _isRightTwistCompleted) {
    if (ZOf(needle_) > kEndZ) {
      SetNeedle(math::Slerp(needle_, math::FromEuler({0, 0, toRotate}),
                            math::Clamp01(2 * GetEngine().DeltaTime())));
    } else {
      _score = 10;
    }
  }
  if (ZOf(needle_) >= kRefillZ || refilled_) return;
  refilled_ = true;
  ++refills_;
  if (RaceHudController) {
    // ResumeFilling makes the HUD swing its own needle back to full and then run the handler it
    // kept, which fills the bike's tank.
    RaceHudController->FuelFillFromTwist = true;
    RaceHudController->ResumeFilling();
  }
  // Without this the time limit would still fire and call the completion handler a second time.
  StopTask("close");
  if (_isTimeReq) {
    if (_completeHandlerForTime) _completeHandlerForTime(static_cast<float>(GetEngine().Time() - _timeReq));
  } else if (!completing_) {
    completing_ = true;
    StartTask(CallCompleteHandler(), "complete");
  }
}

// ---- Traffic --------------------------------------------------------------------------------------------

void VehicleRunner::Awake() {
  TrackFollower::Awake();
  // The follower's own lane changing is not used: Activate sets the lane through lateralOffset,
  // half a unit to either side of the centre line.
  laneCount = 1;
  laneChangeSpeed = 0;
  Stepped.Subscribe(shared_from_this(), [this](TrackFollower&) { Step(); });
}

void VehicleRunner::Activate(corvane::RunningTrack track, corvane::RunningDirection direction,
                             double fraction) {
  RunningTrack = track;
  RunningDirection = direction;
  const bool forward = direction == corvane::RunningDirection::Forward;
  // An oncoming vehicle has a negative follow speed and is turned by 180 degrees, so it comes down
  // the road nose first.
  followSpeed = forward ? ForwardSpeed : BackwardSpeed;
  rotationOffset = forward ? Vec3{0} : Vec3{0, 180, 0};
  lateralOffset = track == corvane::RunningTrack::RightTrack ? kLane : -kLane;
  GetObject().SetActive(true);
  SetTrackPercent(fraction);
  follow = true;
  active_ = true;
  if (AudioSource) {
    if (!AudioSource->Clip()) AudioSource->SetClip(SoundClip(GetEngine(), br_sounds::kTraffic));
    AudioSource->Play();
  }
}

void VehicleRunner::DeActivate() {
  follow = false;
  active_ = false;
  if (AudioSource) AudioSource->Stop();
  StopAllTasks();
  GetObject().SetActive(false);
}

// The vehicle halts but stays active: it remains on the road, keeps its place in the count and can
// be set going by ReSetRunner. DeActivate is what returns it to the pool.
void VehicleRunner::StopRunner() {
  follow = false;
  if (AudioSource) AudioSource->Stop();
}

void VehicleRunner::ReSetRunner() {
  // ResetRunner calls this on the whole pool, so vehicles that are not on the road have to be
  // passed over.
  if (!active_) return;
  follow = true;
  if (AudioSource) AudioSource->Play();
}

void VehicleRunner::Step() {
  if (!active_) return;
  const float dt = GetEngine().DeltaTime();
  // The wheels turn together, one turn worked out for all of them.
  CurrentEulerAngles =
      std::fmod(CurrentEulerAngles + TyreRotationSpeed * dt * static_cast<float>(WheelList.size()), 360.0f);
  // The angle grows with the number of wheels: with four it is 45 * 4 = 180 degrees a second,
  // wrapped at 360.
  const Quat roll = math::AngleAxis(CurrentEulerAngles, math::kRight);
  for (const corvane::Handle<Object>& wheel : WheelList)
    if (Object* w = wheel.Get()) w->GetTransform().SetLocalRotation(roll);
  // d tells how far the bike is in front of the vehicle's nose. A forward vehicle at 10 with the
  // bike at 12 gives 2, so it has been passed. An oncoming one faces the other way, so the same
  // places give -2, and that means passed too.
  const float d =
      glm::dot(GetTransform().Forward(), BikeRunnerController::PlayerPosition - GetTransform().Position());
  const bool forward = RunningDirection == corvane::RunningDirection::Forward;
  if ((forward && d >= 0) || (!forward && d <= 0)) {
    // The vehicle leaves before the event is raised, because the listener restarts the spawner,
    // which has to find this one free and no longer counted.
    DeActivate();
    OnBikeOvertake();
    return;
  }
  // A vehicle near the road's far end raises the same event, so that the spawner replaces it too.
  if (TrackPercent() > kFarEnd) {
    DeActivate();
    OnBikeOvertake();
  }
}

// The pool must be filled by now: a vehicle added to the list later would leave the road without
// setting off the spawner.
void VechileController::Start() {
  for (VehicleRunner* vehicle : VehicleRunnerList)
    vehicle->OnBikeOvertake.Subscribe(shared_from_this(), [this] {
      // Vehicles that left at the far end are counted here as well.
      ++overtaken_;
      OnBikeOvertakeListener();
    });
}

int VechileController::ActiveCount() const {
  return static_cast<int>(std::count_if(VehicleRunnerList.begin(), VehicleRunnerList.end(),
                                        [](auto* v) { return v->IsActive(); }));
}

// Stopping the old task first keeps a single spawner at work. Two at once would each count for
// themselves and could pass MaxLimit.
void VechileController::Restart() {
  StopTask("spawner");
  StartTask(StartVehicleRunner(), "spawner");
}

void VechileController::StartRunner(int limit) {
  MaxLimit = limit;
  Restart();
}

void VechileController::RefreshRunner() { Restart(); }

void VechileController::StopRunner() {
  for (VehicleRunner* vehicle : VehicleRunnerList) vehicle->StopRunner();
}

void VechileController::PauseRunner() {
  // No new vehicle joins while the twist gauge is up. ResetRunner only sets the halted ones going;
  // the spawner returns with the next Restart, which a new segment, a new level or a departing
  // vehicle brings about.
  StopTask("spawner");
  for (VehicleRunner* vehicle : VehicleRunnerList) vehicle->PauseRunner();
}

void VechileController::ResetRunner() {
  for (VehicleRunner* vehicle : VehicleRunnerList) vehicle->ReSetRunner();
}

void VechileController::CleanVachile() {
  TrackGenerator* generator = TrackGenerator::Find(GetScene());
  if (!generator || !generator->HasSegments()) return;
  for (VehicleRunner* vehicle : VehicleRunnerList) {
    if (!vehicle->IsActive()) continue;
    const double at = generator->ProjectPercent(vehicle->GetTransform().Position());
    // The place is measured anew from the vehicle's position on the present road. DeActivate
    // raises no event, so the spawner, which calls this as it begins, is not restarted from within
    // its own run.
    if (at > kBeyond || at < kBehind) vehicle->DeActivate();
  }
}

VehicleRunner* VechileController::GetFreeVehicleFromPool() {
  if (VehicleRunnerList.empty()) return nullptr;
  Random& random = GetEngine().GetRandom();
  // Up to 11 random draws, which may hit the same vehicle twice. Null therefore means that no free
  // one was drawn, not that none is left.
  for (int i = 0; i < kPicks; ++i) {
    VehicleRunner* pick = VehicleRunnerList[random.Range(0, static_cast<int>(VehicleRunnerList.size()))];
    if (!pick->IsActive()) return pick;
  }
  return nullptr;
}

// Draws a lane at random and refuses it while an active vehicle rides that track the other way, so
// that no two meet head on. At level 3 the left track turns from forward to backward, and its new
// traffic waits until the old has gone. The pointer leads into VechileRunnerDataList and holds
// only until that list changes.
const VechileRunnerData* VechileController::GetVechileRunnerData() {
  if (VechileRunnerDataList.empty()) return nullptr;
  Random& random = GetEngine().GetRandom();
  for (int i = 0; i < kPicks; ++i) {
    const VechileRunnerData& pick =
        VechileRunnerDataList[random.Range(0, static_cast<int>(VechileRunnerDataList.size()))];
    const bool refused = std::any_of(VehicleRunnerList.begin(), VehicleRunnerList.end(), [&](auto* v) {
      return v->IsActive() && v->RunningTrack == pick.RunningTrack &&
             v->RunningDirection != pick.RunningDirection;
    });
    if (!refused) return &pick;
  }
  return nullptr;
}

bool VechileController::Attempt() {
  VehicleRunner* vehicle = GetFreeVehicleFromPool();
  const VechileRunnerData* lane = GetVechileRunnerData();
  if (!vehicle || !lane) return false;
  // Finds the furthest active vehicle and goes one gap beyond it. With vehicles at 0.5 and 0.62
  // that gives 0.68, and the attempt is given up once the result is over 0.85.
  double far = 0;
  for (VehicleRunner* v : VehicleRunnerList)
    if (v->IsActive()) far = std::max(far, v->TrackPercent());
  far += kGap;
  if (far > kFull) return false;
  BikeRunner* runner = BikeRunner::Find(GetScene());
  // The new vehicle also appears at least 0.2 ahead of the bike: with the bike at 0.3 and an empty
  // road it starts at 0.5, not at 0.06.
  const double at = std::max(far, (runner ? runner->GetPlayerPercent() : 0) + kAhead);
  vehicle->Activate(lane->RunningTrack, lane->RunningDirection, at);
  return true;
}

Task VechileController::StartVehicleRunner() {
  CleanVachile();
  int count = ActiveCount();
  while (count < MaxLimit) {
    co_await Seconds(kSpawnSeconds);
    Attempt();
    // Failed attempts count too, so the loop always ends. With a limit of 6 and two vehicles
    // active it makes four tries, 0.1 s apart, and leaves any shortfall to the next Restart.
    ++count;
  }
}

// ---- Rocks ----------------------------------------------------------------------------------------------

void RockPlacementController::Awake() {
  // Cleared first, so the list holds just the points found under this piece's own parent.
  RockSpwanPosition.clear();
  if (Object* parent = RockTransform.Get())
    for (Object* child : parent->GetTransform().Children()) RockSpwanPosition.push_back(child->GetHandle());
}

void RockPlacementController::Update() {
  if (done_) return;
  done_ = true;
  // Placed once: the piece's later frames need nothing of it.
  SetEnabled(false);
  const int rocks = static_cast<int>(NormalRocks.size());
  const int points = static_cast<int>(RockSpwanPosition.size());
  if (rocks < 1 || points < 1) return;
  Random& random = GetEngine().GetRandom();
  // Points are drawn independently, so two rocks may land on the same one.
  for (int i = 0; i < kRocks; ++i) {
    // The last template and the last spawn point are never drawn.
    const std::string& name = NormalRocks[random.Range(0, std::max(1, rocks - 1))];
    // With a single point the maximum keeps the range from being empty, and that point is used.
    // With four, the index runs from 0 to 2.
    Object* at = RockSpwanPosition[random.Range(0, std::max(1, points - 1))].Get();
    if (!at) continue;
    Object* rock = GetEngine().Instantiate(bundle, name, at);
    if (!rock) continue;
    Transform& t = rock->GetTransform();
    t.SetLocalScale({random.Range(0.05f, 0.2f), random.Range(0.05f, 0.2f), random.Range(0.05f, 0.2f)});
    t.SetLocalPosition({0, 0, 0});
    ++placed_;
  }
}

// ---- Scene ----------------------------------------------------------------------------------------------

void BRGameController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      br_sounds::kBundle, {br_sounds::kStart, br_sounds::kRunning, br_sounds::kGear, br_sounds::kCrash,
                           br_sounds::kFuel, br_sounds::kTraffic});
  // Subscribed before the road is asked for, so that level and segment events raised while it is
  // being built are not missed.
  RegisterEvents();
  if (AssetLoader* loader = AssetLoader::Find()) {
    loader->LoadAsset(
        ASSET_FOLDER_PATH, environmentNames, AssetKind::Template,
        [self = GetHandle<BRGameController>()](const AssetRef& ref) {
          // The road may arrive after the scene has gone, so the callback goes through a handle
          // instead of holding the controller itself.
          if (BRGameController* scene = self.Get())
            scene->EnvironmentArrived(
                scene->GetEngine().Instantiate(ref.bundle, ref.name, &scene->GetObject()));
        },
        Lifetime(GetHandle<BRGameController>().Weak()));
  } else {
    EnvironmentArrived(engine.Instantiate(ASSET_FOLDER_PATH, environmentNames, &GetObject()));
  }
  StartTask(StartGame(), "start");
}

void BRGameController::EnvironmentArrived(Object* created) {
  // Only the first road is taken. Without one init_ stays false, and StartGame goes on waiting.
  if (!created || environment.Get()) return;
  environment = created->GetHandle();
  InitEnvironment();
}

void BRGameController::InitEnvironment() { Init(); }

void BRGameController::Init() {
  if (MiniGameController) MiniGameController->Init();
  if (BikeController) BikeController->Init();
  init_ = true;
}

Task BRGameController::StartGame() {
  co_await Seconds(kStartDelay);
  // The ride waits for its road: a late one would otherwise reset the score mid-run.
  co_await Until([this] { return init_; });
  // The restart menu may have come up during the wait, and then no run is started behind it.
  if (MiniGameController && MiniGameController->IsRestartMenuActive) co_return;
  if (Object* road = FirstRoad.Get()) road->Destroy();
  if (MiniGameController) MiniGameController->StartMiniGame();
  if (BikeController) BikeController->StartRiding();
  started_ = true;
  GameSounds::PlayMusic(GameSoundEfect::BikeRaceBGM, CorvaneMusic::ZudodOdov, "ZudodOdovBGM");
}

void BRGameController::RegisterEvents() {
  auto self = GetHandle<BRGameController>().Weak().lock();
  if (BikeController)
    BikeController->OnTriggerWithObject.Subscribe(self, [this](BRTriggerObject kind) {
      // Taking a can raises the same event as a crash, but it must neither open the gauge nor halt
      // the traffic.
      if (kind == BRTriggerObject::Fuel) return;
      if (MiniGameController) MiniGameController->ShowTwistIndicator();
      if (VechileController) VechileController->PauseRunner();
    });
  if (MiniGameController) {
    MiniGameController->OnReStartMenuInvoked.Subscribe(self, [this] {
      if (BikeController) BikeController->StopRiding();
      if (VechileController) VechileController->StopRunner();
    });
    // The other half of a crash: once the gauge is hidden, the bike is put back on the road and
    // the halted traffic moves again.
    MiniGameController->OnTwistIndicatorHide.Subscribe(self, [this] {
      if (BikeController) BikeController->ResetRiding();
      if (VechileController) VechileController->ResetRunner();
    });
    // The clock has ended the run: nothing rides or scores while the game-over scene comes.
    MiniGameController->CountDownTimmerComplete.Subscribe(self, [this] {
      if (BikeController) BikeController->StopRiding();
      if (VechileController) VechileController->StopRunner();
    });
  }
  TrackEvents& events = TrackEvents::Of(GetScene());
  events.LevelEntered.Subscribe(self, [this](const TrackLevel&, int index) { OnLevelEntered(index); });
  events.SegmentEntered.Subscribe(self, [this](TrackSegment&) { OnSegmentEntered(); });
}

void BRGameController::OnLevelEntered(int levelIndex) {
  LevelIndex = levelIndex;
  if (!VechileController) return;
  corvane::VechileController& traffic = *VechileController;
  using D = RunningDirection;
  using T = RunningTrack;
  switch (levelIndex) {
    case 0:
      traffic.AddVechileRunnerDataList({T::RightTrack, D::Forward});
      traffic.StartRunner(3);
      break;
    case 1:
      traffic.AddVechileRunnerDataList({T::RightTrack, D::Forward});
      traffic.StartRunner(6);
      break;
    // From here on the lanes are cleared first, so that the list holds exactly those of the new
    // level.
    case 2:
      traffic.ClearVechileRunnerDataList();
      traffic.AddVechileRunnerDataList({T::RightTrack, D::Forward});
      traffic.AddVechileRunnerDataList({T::LeftTrack, D::Forward});
      traffic.StartRunner(9);
      break;
    case 3:
    case 4:
      traffic.ClearVechileRunnerDataList();
      traffic.AddVechileRunnerDataList({T::RightTrack, D::Forward});
      traffic.AddVechileRunnerDataList({T::LeftTrack, D::Backward});
      traffic.StartRunner(levelIndex == 3 ? 10 : 12);
      break;
    // Levels past 4 change nothing, so the lanes and the limit set last stay in force.
    default:
      break;
  }
}

void BRGameController::OnSegmentEntered() {
  // Each new piece of road gives the spawner another go: it clears vehicles near either end and
  // tops the traffic up to the limit.
  if (VechileController) VechileController->RefreshRunner();
}

void BRGameController::OnDestroy() {}

}  // namespace corvane
