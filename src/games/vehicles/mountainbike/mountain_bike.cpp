/*
 * Runs a mountain bike ride steered by moving the phone. The loading controller fetches the
 * environment, connects its rider to the HUD, camera and run, and calls the scene controller's
 * Init, which starts the rider and then the clock. On each update the rider turns pitch and tilt
 * into power and steering for the bicycle, while contacts bring coins, crashes and turn-rounds.
 * Two flags steer the flow: _isPlaying is cleared and set again by pauses, crashes and resets,
 * whereas stopped_, set by the restart menu or the clock's end, is final and blocks every way back
 * into riding.
 */
#include "games/vehicles/mountainbike/mountain_bike.h"

#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "minigame/twist_gauge.h"

#include <algorithm>
#include <cmath>

namespace corvane::mountainbike {
namespace {

void Play(const Component& any, const char* name) { GameSounds::Play(any, name); }

/// The steering travel the bike's speed allows (degrees), or 0 where the steering is left as it was:
/// at exactly 10, 20 and 30 km/h, and at a stand.
float SteeringCap(float speed) {
  // The faster the bike, the smaller the travel: 35 km/h allows 4 degrees, 25 allows 9 and 5
  // allows 16.
  if (speed > 30) return 4;
  if (speed > 20 && speed < 30) return 9;
  if (speed > 10 && speed < 20) return 12;
  if (speed > 0 && speed < 10) return 16;
  return 0;
}

// The same idea for twist steering, with narrower limits: 15 km/h allows 9. A 0 does not mean a
// straight bar; the caller then skips writing and the bicycle keeps its last steering.
float TwistCap(float speed) {
  if (speed > 30 && speed < 50) return 3;
  if (speed > 20 && speed < 30) return 6;
  if (speed > 10 && speed < 20) return 9;
  if (speed > 0 && speed < 10) return 13;
  return 0;
}

}  // namespace

// ---- HUD --------------------------------------------------------------------------------------------------

MTBHudController::MTBHudController() {
  SetLayout("mountainbike/MountainBikeHud");
  Speed = &Widgets().Add<Text>("Speed");
  Speed->SetText("0");
  WrongWayText = &Widgets().Add<Text>("WrongWayText");
  WrongWayText->SetText("WRONG WAY");
  WrongWayText->SetVisible(false);
  SettingsPanel = &Widgets().Add<Image>("SettingsPanel");
  SettingsPanel->SetVisible(false);
  LoadingPanel = &Widgets().Add<Image>("LoadingPanel");
  // Stays up until EnvironmentReady has found both the scene controller and the rider.
  LoadingPanel->SetVisible(true);
}

void MTBHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
}

// Calls the base class's UpdateScore by name, so the opening 0 is not counted in pulses_.
void MTBHudController::Start() {
  // In a game mix the carried score shows from the start.
  GameHUDController::UpdateScore(0);
  InformText->SetText("");
}

// Rounds to the nearest whole number, halves upward: 12.5 shows as 13, and -3 shows as 0.
std::string MTBHudController::SpeedFormat(float speed) {
  // A bike pushed back off an obstacle reads as standing.
  return std::to_string(std::lround(std::max(0.0f, speed)));
}

void MTBHudController::StartTime(std::function<void()> gameOver) {
  InformText->SetText("");
  Init(std::move(gameOver));
}

void MTBHudController::UpdateScore(int score) {
  ++pulses_;
  GameHUDController::UpdateScore(score);
}

void MTBHudController::UpdateDistance(float speed) { Speed->SetText(SpeedFormat(speed)); }

void MTBHudController::ShowInformation(std::string text) {
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(text));
}

void MTBHudController::HideInformation() {
  InfoTextBox->SetVisible(false);
  InformText->SetText("");
}

// A type other than Right or Left opens the box with whatever text it held before.
void MTBHudController::ShowIndication(SegmentTypeEnum type) {
  InfoTextBox->SetVisible(true);
  if (type == SegmentTypeEnum::Right) InformText->SetText("TWIST RIGHT IN");
  if (type == SegmentTypeEnum::Left) InformText->SetText("TWIST LEFT IN");
}

void MTBHudController::FlashWrongWay() {
  WrongWayText->SetVisible(true);
  // Without the cancel, the timer of an earlier flash would cut this one short. Two flashes 0.2 s
  // apart hide the sign 0.45 s after the first.
  CancelInvoke("wrong way");
  Invoke("wrong way", 0.25, [this] { WrongWayText->SetVisible(false); });
}

// ---- Rider ------------------------------------------------------------------------------------------------

void MTBPlayerController::Start() {
  GetEngine().Input().gyroEnabled = true;
  const auto* phone = GetEngine().GetService<PhonePort>();
  isAndroid = phone && phone->PlatformName() == "Android";
  if (bicycle) {
    bicycle->isAndroid = isAndroid;
    // -1 is the forward input given to the bicycle whenever the rider is made to stand: here, at a
    // crash, during a reset and after the stop.
    bicycle->forwardInput = -1;
  }
  controllType = ControllType::Tilt;
  _score = 0;
}

float MTBPlayerController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

void MTBPlayerController::StartGame() {
  // Nothing in this class clears stopped_, so a rider that was stopped cannot be started again; a
  // new run needs a new rider.
  if (stopped_) return;
  _twistLeft = _twistRight = false;
  // However the phone is held at this moment becomes the zero for pitch and twist, so the player
  // need not hold it level.
  _baseAngle = GetAngle();
  _baseAngleY = Pitch();
  _score = 0;
  _isPlaying = true;
  Arm();
}

void MTBPlayerController::Arm() {
  // A resume restarts the wait, so the stand-still reset never acts within 10 s of one.
  CancelInvoke("arm");
  // _isHited is what IsArmed reports: StandStillCheck does nothing without it, and a crash, a
  // reset or a stop clears it.
  Invoke("arm", kArmSeconds, [this] {
    if (!stopped_) _isHited = true;
  });
}

void MTBPlayerController::StopPlayer() {
  stopped_ = true;
  _isPlaying = false;
  if (bicycle) bicycle->forwardInput = -1;
  if (hudController) hudController->StopTime();
  // Nothing pending may set the rider going again behind the menu.
  CancelInvoke("auto recover");
  CancelInvoke("arm");
  StopTask("reset");
  // Cleared here because the stopped task never reaches its own line that does so.
  resetting_ = false;
  _isHited = false;
}

void MTBPlayerController::PauseGame() {
  _isPlaying = false;
  if (hudController) hudController->StopTime();
}

void MTBPlayerController::ResumePlayer() {
  if (stopped_) return;
  _isPlaying = true;
  if (hudController) hudController->ResumeTime();
}

// Leaves the rider idle until StartGame. The pending recovery is dropped with the twist display,
// as it would otherwise mark both twists as done for a crash that no longer counts.
void MTBPlayerController::ResetGame() {
  _isPlaying = false;
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  if (hudController) hudController->HideInformation();
  _score = 0;
  if (_isTwistVisible) {
    _isTwistVisible = false;
    CancelInvoke("auto recover");
  }
}

void MTBPlayerController::Update() {
  // A negative index from the generator counts as segment 0; with no generator the last index is
  // kept.
  if (TrackGenerator* generator = projector ? projector->Generator() : nullptr)
    currentSegment = std::max(0, generator->EnteredSegmentIndex());
  if (_isPlaying) {
    Ride();
  } else if (bicycle) {
    // Standing or being put back: the readout and the dust follow the bike itself.
    if (hudController) hudController->UpdateDistance(bicycle->Speed());
    if (ParticleEmitter* dust = Dust.Get()) dust->rateOverTime = 0;
  }
  if (_isTwistVisible) RecoveryTwist();
  StandStillCheck();
}

void MTBPlayerController::Ride() {
  if (!bicycle) return;
  const InputState& input = GetEngine().Input();
  bicycle->isAndroid = isAndroid;
  _tiltDown = math::Clamp(UpdateAngleValue(Pitch(), _baseAngleY), 0, 15);
  float power;
  if (isAndroid) {
    // A tilt of 10 gives 240 here and 400 on other phones. The full 15 would give 360 or 600 and
    // is cut to 350 or 500; a level phone still gives 50.
    power = math::Clamp(_tiltDown * 2 * 12, 50, 350);
    stableSpeed = 300;
  } else {
    power = math::Clamp(_tiltDown * 2 * 20, 50, 500);
    stableSpeed = 400;
  }
  // Under 25 km/h the power worked out from the tilt is replaced by stableSpeed, so leaning
  // forward then changes only the forward input.
  bikeSpeed = bicycle->Speed();
  // Below 25 km/h the rider pushes hard, so the bike always gets going.
  if (bikeSpeed < 25) power = stableSpeed;
  pedalPower_ = power;
  // With _speed at 0.5, a tilt of 4 gives 0.45 and is raised to 0.5, a tilt of 7 gives 0.75, and
  // the full 15 gives 1.55 and is cut to 0.9.
  float forward = (_speed + _tiltDown) / 10;
  forward = forward < _speed ? _speed : math::Clamp(forward, 0, 0.9f);

  if (controllType == ControllType::Tilt) {
    // A sideways acceleration of 0.5 asks for 5 degrees: at 15 km/h it passes, at 35 km/h it is
    // cut to 4.
    if (const float cap = SteeringCap(bikeSpeed); cap > 0)
      bicycle->steering = math::Clamp(input.acceleration.x * _leftAndRightSpeed, -cap, cap);
  } else {
    // Measured from the angle held at StartGame, whereas RecoveryTwist measures from the angle at
    // the crash.
    twist = UpdateAngleValue(GetAngle(), _baseAngle);
    if (const float cap = TwistCap(bikeSpeed); cap > 0) {
      twist = math::Clamp(twist, -cap, cap);
      bicycle->steering = twist;
    }
  }
  bicycle->pedalPower = power;
  bicycle->forwardInput = forward;
  if (hudController) hudController->UpdateDistance(bikeSpeed);
  if (ParticleEmitter* dust = Dust.Get()) {
    // The back wheel throws up dirt as it goes, more the faster.
    dust->rateOverTime = bicycle->Grounded() ? std::max(0.0f, bikeSpeed - 6) * 0.9f : 0;
    if (!dust->IsPlaying()) dust->Play();
  }
}

void MTBPlayerController::OnCollisionEnter(const Collision& collision) { Contact(collision.GetObject()); }

void MTBPlayerController::OnTriggerEnter(Collider& other) { Contact(other.GetObject()); }

// Solid contacts and triggers both end up here, so an object may be reported more than once.
// Obstacles and coins guard against that themselves; a barricade keeps its tag and turns the bike
// round at each contact.
void MTBPlayerController::Contact(Object& other) {
  if (stopped_) return;
  if (other.HasTag(tags::kObstacle)) {
    HitObstacle(other);
    return;
  }
  if (other.HasTag(tags::kCollectable)) {
    auto* coin = other.Get<MTBCollectable>();
    if (!coin || coin->collectable != MTBCollectableType::Coin || coin->IsHit()) return;
    Play(*this, sounds::kCoin);
    _score += coin->Points;
    ++coins_;
    // This is what marks the coin as hit. Without it the IsHit test above would let the next
    // contact pay the points again.
    coin->PlayAnimation();
    if (hudController) hudController->UpdateScore(_score);
    return;
  }
  if (other.HasTag(tags::kBarricade)) {
    if (bicycle) bicycle->TurnAround();
    ++turnRounds_;
    Play(*this, sounds::kTurn);
    if (hudController) hudController->FlashWrongWay();
  }
}

void MTBPlayerController::HitObstacle(Object& obstacle) {
  _isObstacle = true;
  // Disarms the stand-still reset, since the bike is meant to stand here. A wait from Arm may
  // still run out and arm it again, and then _isObstacle holds the reset back.
  _isHited = false;
  obstacleGO = obstacle.GetHandle();
  // Without its tag the obstacle is ignored by Contact, so a bike still leaning on it does not
  // crash again and restart the recovery wait.
  obstacle.SetTag(tags::kUntagged);
  Play(*this, sounds::kHit);
  // The twist needed to get free counts from how the phone is held at the crash, not at the start
  // of the run.
  _baseAngleTwist = GetAngle();
  if (twistIndicatorController) twistIndicatorController->ShowIndicator();
  _isTwistVisible = true;
  _isPlaying = false;
  if (GameController) GameController->SetGamePlaying(false);
  if (bicycle) bicycle->forwardInput = -1;
  ++crashes_;
  if (ParticleEmitter* stars = Stars.Get()) stars->Play();
  CancelInvoke("auto recover");
  Invoke("auto recover", kAutoRecoverSeconds, [this] { AutoRecover(); });
}

void MTBPlayerController::RecoveryTwist() {
  twist = UpdateAngleValue(GetAngle(), _baseAngleTwist);
  if (_isPlaying || stopped_) return;
  if (twistIndicatorController) {
    twistIndicatorController->LeftIndicatorProgress(twist);
    twistIndicatorController->RightIndicatorProgress(twist);
  }
  // The flags remember each side, so the twists may come in either order and many frames apart: -9
  // now and 9 a second later is enough. Each prompt names the other side, and only while that one
  // is still to be done.
  if (twist < -_kTwistFactor) {
    if (!_twistRight && hudController) hudController->ShowInformation("TWIST RIGHT");
    _twistLeft = true;
  } else if (twist > _kTwistFactor) {
    if (!_twistLeft && hudController) hudController->ShowInformation("TWIST LEFT");
    _twistRight = true;
  }
  if (_twistLeft && _twistRight) Resume();
}

void MTBPlayerController::Resume() {
  CancelInvoke("auto recover");
  _twistLeft = _twistRight = false;
  _isPlaying = true;
  if (GameController) GameController->SetGamePlaying(true);
  // The bike starts again from a stand, so it gets a fresh 10 s before slowness can put it back on
  // the trail.
  Arm();
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  _isTwistVisible = false;
  if (hudController) hudController->HideInformation();
  _isObstacle = false;
  // Taken out of the way so that the bike can ride on through the spot. The handle is checked
  // because the object may be gone by now.
  if (Object* obstacle = obstacleGO.Get()) obstacle->SetActive(false);
  obstacleGO = {};
  Play(*this, sounds::kFree);
}

void MTBPlayerController::AutoRecover() {
  if (_isPlaying || stopped_) return;
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  if (hudController) hudController->HideInformation();
  // Only marks both twists as done. The next RecoveryTwist sees the two flags and calls Resume, so
  // waiting and twisting share one way out.
  _twistLeft = _twistRight = true;
}

void MTBPlayerController::StandStillCheck() {
  if (bikeSpeed >= kStandStill || _isObstacle || !_isHited || stopped_) return;
  // Disarmed before the task starts, or the next frames at a stand would start it again.
  // ResetToTrail arms it anew when it ends.
  _isHited = false;
  StartTask(ResetToTrail(), "reset");
}

Task MTBPlayerController::ResetToTrail() {
  // Where along its segment the rider stands, as a control point: two for each segment's length.
  const double along = projector ? projector->SegmentDistance() : currentSegment;
  // Worked out before the wait, from where the rider came to a halt. In segment 3 at distance 3.6
  // it is the ceiling of 1.2, so point 2; with no projector it is 0.
  const int index = static_cast<int>(std::ceil((along - currentSegment) * 2));
  _isPlaying = false;
  resetting_ = true;
  if (bicycle) bicycle->forwardInput = -1;
  co_await Seconds(kResetSeconds);
  resetting_ = false;
  // Checked after the wait, during which the run may have ended; past this line the rider would be
  // set playing again.
  if (stopped_) co_return;
  _isPlaying = true;
  TrackSegment* segment = projector ? projector->Segment() : nullptr;
  if (bicycle && segment && segment->ControlPointCount() >= 2) {
    // Both points are kept on the segment's path; at its last point the rider faces along its end.
    const int last = segment->ControlPointCount() - 1;
    // Index 0 gives points 0 and 1: the bike stands on 0 and faces 1. With last at 2, an index of
    // 2 gives points 1 and 2: the bike stands on 2 and keeps the direction from 1.
    const int to = std::clamp(index + 1, 1, last);
    const int from = to - 1;
    const Vec3 a =
        segment->ControlPoint(std::clamp(index, 0, last) == to ? from : std::clamp(index, 0, last));
    const Vec3 b = segment->ControlPoint(to);
    const Vec3 at = std::clamp(index, 0, last) == to ? b : a;
    Vec3 facing = b - a;
    facing.y = 0;
    // Points that coincide, or lie one above the other, leave no level direction to normalise, so
    // the direction at the segment's end is used.
    if (glm::dot(facing, facing) < 1e-6f) facing = segment->SampleAt(1).direction;
    bicycle->Teleport(at, math::LookRotation(glm::normalize(facing), math::kUp));
  }
  ++resets_;
  if (ParticleEmitter* puff = Puff.Get()) puff->Play();
  Play(*this, sounds::kReset);
  Arm();
}

// ---- Coins ------------------------------------------------------------------------------------------------

void MTBCollectable::Start() {
  if (Collider* c = GetObject().Get<Collider>()) _collider = c->GetHandle<Collider>();
  startTime = GetEngine().Time();
  _isHit = false;
}

void MTBCollectable::PlayAnimation() {
  if (_isHit) return;
  _isHit = true;
  // Switched off so that the coin touches nothing as it flies away.
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
  Invoke("gone", kGoneSeconds, [this] { DestoryObj(); });
  parts::PickUpSparkle(GetObject(), 16, {2, 5}, {0.08f, 0.2f}, Color::Hex(0xFFE46A), 0.5f, 0.3f, 20);
  look::Rising(GetScene(), "CoinScore", GetTransform().Position() + math::kUp * 0.8f,
               "+" + std::to_string(Points),
               {0.16f, Color::Hex(0xFFF4B0), Color::Hex(0x4A3A10, 0.85f), 2, 0.8f});
}

void MTBCollectable::Update() {
  if (!_isHit) return;
  // Picked up, it flies up and ahead until it goes.
  const float dt = math::Clamp(GetEngine().DeltaTime(), 0, 1);
  Transform& t = GetTransform();
  // The flight follows the world's axes, whichever way the trail bends: in the 2 s before it goes,
  // the coin moves 60 up and 100 along z.
  t.SetPosition(t.Position() + dt * Vec3{0, 30, 50});
}

// ---- Cameras ----------------------------------------------------------------------------------------------

void MTBCamearaController::LateUpdate() {
  const Object* target = Target.Get();
  const Object* bike = BikeTransform.Get();
  if (!target || !bike) return;
  const Vec3 t = target->GetTransform().Position();
  const Vec3 offset = bike->GetTransform().Position() - t;
  Transform& me = GetTransform();
  // With the target at x = 2 and the bike at x = 4 the camera sits at 3, so it follows only half
  // of the bike's sideways movement.
  me.SetPosition({t.x + 0.5f * offset.x, t.y, t.z + minZoffset});
  if (const Object* look = LookAtObject.Get()) {
    const Vec3 to = look->GetTransform().Position() - me.Position();
    if (glm::dot(to, to) > 1e-6f) me.SetRotation(math::LookRotation(glm::normalize(to), math::kUp));
  }
}

void MountainBikeCamera::LateUpdate() {
  const Object* t = target.Get();
  if (!t) return;
  GetTransform().SetPosition(t->GetTransform().Position() + Vec3{0, 1, -1});
  const Quat q = t->GetTransform().LocalRotation();
  // Leaving out the z part keeps the target's roll from tipping the view. The result is no longer
  // of unit length, so it is normalised.
  GetTransform().SetLocalRotation(glm::normalize(Quat{1, q.x, q.y, 0}));
}

void ChasePoint::Update() {
  const Object* b = bike.Get();
  if (!b) return;
  Vec3 ahead = b->GetTransform().Forward();
  ahead.y = 0;
  // A bike pointing straight up or down has no level heading; the point then stays where it was.
  if (glm::dot(ahead, ahead) < 1e-6f) return;
  ahead = glm::normalize(ahead);
  if (!placed_) {
    heading_ = ahead;
    placed_ = true;
  }
  // At 60 frames a second this closes 5% of the gap each frame. The limit of 1 keeps a long frame
  // from swinging past the bike's heading.
  const float k = std::min(1.0f, swing * GetEngine().DeltaTime());
  // The tiny x part keeps the sum from being zero, which could not be normalised, when the bike
  // faces exactly backwards and k is 0.5.
  heading_ = glm::normalize(heading_ + (ahead - heading_) * k + Vec3(1e-6f, 0, 0));
  GetTransform().SetPosition(b->GetTransform().Position() - heading_ * back + math::kUp * up);
}

// ---- Run --------------------------------------------------------------------------------------------------

void MTBGameController::Init() {
  if (!run) return;
  run->OnReStartMenuInvoked.Subscribe(GetHandle<MTBGameController>().Weak().lock(), [this] { MenuOpened(); });
}

// Once the restart menu is open, a request to play is turned into a stop, so a late Resume cannot
// set the run going behind it.
void MTBGameController::SetGamePlaying(bool playing) {
  if (run) run->playing = playing && !_isShowRestartMenu;
}

void MTBGameController::MenuOpened() {
  _isShowRestartMenu = true;
  SetGamePlaying(false);
  if (playerController) playerController->StopPlayer();
}

void MTBGameSceneController::Init() {
  Engine& engine = GetEngine();
  if (Camera* camera = GetScene().FindComponent<Camera>()) {
    camera->skyTop = SkyboxMaterial.top;
    camera->skyHorizon = SkyboxMaterial.horizon;
    camera->background = SkyboxMaterial.horizon;
    camera->fogColor = SkyboxMaterial.fog;
    camera->fogStart = SkyboxMaterial.fogStart;
    camera->fogEnd = SkyboxMaterial.fogEnd;
  }
  engine.Input().gyroEnabled = true;
  if (game) game->SetGamePlaying(false);
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  // Subscribes to the restart menu before the rider starts, so that a menu opened at any time in
  // the ride finds someone to stop it.
  if (game) game->Init();
  _isGamePlaying = true;
  MTBPlayerController* rider = player.Get();
  if (rider) rider->StartGame();
  if (game) game->SetGamePlaying(true);
  GameSounds::PlayMusic(GameSoundEfect::MTBRiding, CorvaneMusic::MountainBikeMadness, "MountainBikeBGM");
  if (hud)
    hud->StartTime([self = GetHandle<MTBGameSceneController>()] {
      // The callback holds a handle instead of this, because the clock belongs to the HUD and may
      // run out after this controller has gone.
      MTBGameSceneController* scene = self.Get();
      if (!scene || !scene->hud) return;
      // The run is over: nothing rides or scores while the game-over scene comes.
      if (MTBPlayerController* r = scene->player.Get()) r->StopPlayer();
      if (scene->game) scene->game->SetGamePlaying(false);
      if (MainGameController* router = MainGameController::Find(scene->GetEngine()))
        router->ShowGameOverScene(scene->hud->GetGameOverInfo());
    });
}

void MTBAssetLoadingController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  GetObject().Add<GameSounds>().Load(
      kSoundBundle, {sounds::kHit, sounds::kCoin, sounds::kTurn, sounds::kFree, sounds::kReset});
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds,
      [this] { return !_gameEnvironment.Get(); },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void MTBAssetLoadingController::EnvironmentReady(Object* environment) {
  if (!environment) return;
  auto* asset = environment->Get<MTBGameEnvironment>();
  MTBGameSceneController* scene = asset ? asset->GameSceneController.Get() : nullptr;
  MTBPlayerController* rider = asset ? asset->Rider.Get() : nullptr;
  // An environment lacking either one is not stored and nothing is wired, so the loading panel
  // stays up and no ride starts.
  if (!scene || !rider) return;
  _gameEnvironment = environment->GetHandle();
  environment->GetTransform().SetPosition(Vec3(0));
  environment->GetTransform().SetRotation(Quat{1, 0, 0, 0});
  if (hud) hud->LoadingPanel->SetVisible(false);
  rider->hudController = hud;
  rider->twistIndicatorController = twistIndicator;
  rider->GameController = game;
  if (game) {
    game->hud = hud;
    game->playerController = rider;
  }
  if (camera) {
    camera->BikeTransform = rider->GetObject().GetHandle();
    camera->Target = asset->CameraTarget;
    camera->LookAtObject = asset->LookAt;
  }
  scene->game = game;
  scene->hud = hud;
  // Has to come last: it starts the rider, the music and the clock at once, and they use the
  // pointers set above.
  scene->Init();
}

}  // namespace corvane::mountainbike
