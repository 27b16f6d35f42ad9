// The squat scene: squat recovery, the ramp and coin-row detector, the instruction panel and the load.

#include "games/runners/wakeboard/wakeboard_squat.h"

#include "core/asset_loader.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"

namespace corvane {

// ---- Ramp ---------------------------------------------------------------------------------------------

void WBSquatWoodenRamp::OnEnable() {
  const int draw = TrackSegment::RandomFor(*this).Range(0, 5);
  // The type must agree with the coins shown below: 3 means coins before the ramp, 2 coins on it,
  // and 0, 1 and 4 none. The collider gets it so that detectColliders can pick the matching
  // message.
  rampType = draw == 3   ? WBSquatWoodenRampType::CoinBeforeRamp
             : draw == 2 ? WBSquatWoodenRampType::CoinOnRamp
                         : WBSquatWoodenRampType::NoCoin;
  if (Object* onRamp = conList[0].Get()) onRamp->SetActive(draw == 2);
  if (Object* before = conList[1].Get()) before->SetActive(draw == 3);
  if (auto* collider = GetObject().Get<WBSquatWoodenRampCollider>()) collider->SetRampType(rampType);
}

// ---- Instruction panel ----------------------------------------------------------------------------------

WBSquatInstructionController::WBSquatInstructionController() {
  SetLayout("wakeboard/WakeboardSquatPanel");
  InstructionPanel = &Widgets().Add<Image>("InstructionPanel");
  InstructionText = &Widgets().Add<Text>("InstructionText");
  // Starts hidden. The panel and the active flag are switched together by the two methods below.
  InstructionPanel->SetVisible(false);
}

void WBSquatInstructionController::ActivateInstructionPanel() {
  _isInstructionActive = true;
  InstructionPanel->SetVisible(true);
}

void WBSquatInstructionController::DisavbleInstructionPanel() {
  _isInstructionActive = false;
  InstructionPanel->SetVisible(false);
}

void WBSquatInstructionController::UpdateInstruction(std::string msg) {
  // Text is dropped while the panel is inactive, so the panel has to be activated before its
  // message is set.
  if (_isInstructionActive) InstructionText->SetText(std::move(msg));
}

// ---- Rider ----------------------------------------------------------------------------------------------

void WBSquatPlayerController::PopUp(std::string text, float seconds) {
  if (MiniGameController && MiniGameController->MiniGameHudController)
    MiniGameController->MiniGameHudController->PopUpInforomationText(std::move(text), seconds);
}

void WBSquatPlayerController::StartGame() {
  WBPlayerController::StartGame();
  PopUp("Start in a Half Squat Position", 4);
}

// Replaces the base version without calling it: the crash is still counted, but the pause and stop
// are made in activatePlayerRecovery and no twist gauge is scheduled.
void WBSquatPlayerController::PlayerHit() {
  ++crashes_;
  activatePlayerRecovery();
}

void WBSquatPlayerController::SetPanelText() {
  if (InstructionController)
    InstructionController->UpdateInstruction("Do " + std::to_string(_squatNumber) + " Squat to Recover");
}

void WBSquatPlayerController::activatePlayerRecovery() {
  isPause = true;
  // Clears a lock left from an earlier squat, so the first one after this fall can count.
  _isInSquat = false;
  _isPlayerSquating = true;
  SetFollowSpeed(0);
  _squatNumber = RecoverSquatNumber;
  // Comes before SetPanelText, whose message would otherwise be ignored.
  if (InstructionController) InstructionController->ActivateInstructionPanel();
  SetPanelText();
  // Only one fallback timer may be pending. An older one would end this recovery too early.
  CancelInvoke("recoverAfterWait");
  Invoke("recoverAfterWait", _autoRecoveryWaitTime, [this] { recoverAfterWait(); });
}

void WBSquatPlayerController::FixedUpdate() {
  // The base step runs first, so the ray below starts from where the board has just been moved.
  // Detection goes on during a recovery too.
  WBPlayerController::FixedUpdate();
  if (_isPlayerSquating) recoverSquat();
  detectColliders();
}

void WBSquatPlayerController::recoverSquat() {
  const Vec3 acc = GetEngine().Input().acceleration;
  // This is the squared length, and the thresholds are compared with it as such: a reading of 0.9
  // counts as 0.81. A squat needs a value strictly between the two and little sideways tilt.
  const float length = glm::dot(acc, acc);
  if (_isInSquat || length >= HighThresholdSliderValue || length <= LowThresholdSliderValue ||
      std::fabs(acc.x) >= AccelerometerSliderValue)
    return;
  // The reading may stay in range for many steps. This lock makes them count as one squat until
  // resumeSquating runs.
  _isInSquat = true;
  Invoke("resumeSquating", kSquatLockSeconds, [this] { resumeSquating(); });
  --_squatNumber;
  SetPanelText();
  CancelInvoke("recoverAfterWait");
  // Each squat restarts the wait, so the automatic recovery comes only after a full
  // _autoRecoveryWaitTime without one.
  Invoke("recoverAfterWait", _autoRecoveryWaitTime, [this] { recoverAfterWait(); });
  // With three squats asked for, the count goes 2, 1, 0 and only the third gets past this line.
  if (_squatNumber > 0) return;
  _isPlayerSquating = false;
  if (InstructionController) InstructionController->DisavbleInstructionPanel();
  resumeAfterFall();
  // Cancels the timer set a few lines up. Left running, it would bring the rider up a second time
  // and count another recovery.
  CancelInvoke("recoverAfterWait");
}

// The way out when no further squat comes: the rider gets up anyway, whatever number is left.
void WBSquatPlayerController::recoverAfterWait() {
  _isPlayerSquating = false;
  if (InstructionController) InstructionController->DisavbleInstructionPanel();
  resumeAfterFall();
}

void WBSquatPlayerController::resumeAfterFall() {
  // After PauseGame the rider stays down, as in Resume.
  if (isDobleTap) return;
  ++recoveries_;
  GetUp();
}

void WBSquatPlayerController::detectColliders() {
  const Object* from = TopRayPoint.Get();
  // While a detection is held, no ray is cast, so one ramp or coin row doesn't repeat its message
  // at every step.
  if (!from || IsRampDetected) return;
  // _leftDirection is given in the ray point's own axes, so the ray turns with it.
  const Vec3 direction = from->GetTransform().Rotation() * _leftDirection;
  const auto hit =
      Physics::Of(GetEngine()).Raycast(from->GetTransform().Position(), direction, MaxDistance, layermask);
  if (!hit || !hit->collider) return;
  const Object& o = hit->GetObject();
  if (const auto* ramp = o.Get<WBSquatWoodenRampCollider>()) {
    ShowDetectedRampMessage(ramp->GetRampType());
  } else if (o.Get<WBSquatCoinRowCollider>()) {
    showCoinCollectMessage();
  } else {
    // Anything else the ray meets sets no hold, and the next step looks again.
    return;
  }
  IsRampDetected = true;
  Invoke("resetDetected", kRampHoldSeconds, [this] { resetDetected(); });
}

void WBSquatPlayerController::ShowDetectedRampMessage(WBSquatWoodenRampType type) {
  // Only coins before the ramp change the advice. A ramp with coins on it and one without any
  // share the second message.
  PopUp(type == WBSquatWoodenRampType::CoinBeforeRamp ? "Deep Squat to collect coins"
                                                      : "Deep Squat to Hit the Ramp",
        2);
}

void WBSquatPlayerController::showCoinCollectMessage() { PopUp("CollectCoinRow", 2); }

void WBSquatPlayerController::ChangeMsgWhenJump() { PopUp("Half squat to Land", 2); }

void WBSquatCollisionController::OnRampJump() {
  // The controller is held as the base rider type. For any other rider the cast gives null and no
  // message appears.
  if (auto* rider = dynamic_cast<WBSquatPlayerController*>(playerController)) rider->ChangeMsgWhenJump();
}

// ---- Scene ----------------------------------------------------------------------------------------------

void WBSquatSceneController::OnSceneReady() {
  // With a loader that has a source, the environment is made when its asset arrives; otherwise it
  // is made at once. Both ways end in EnvironmentLoaded.
  if (AssetLoader* loader = AssetLoader::Find(); loader && loader->Source()) {
    loader->LoadAsset(
        kBundle, kEnvironment, AssetKind::Template,
        [self = GetHandle<WBSquatSceneController>()](const AssetRef& ref) {
          // Loading takes time, so the scene is looked up again through its handle and the result
          // is dropped if it is gone.
          if (auto* scene = self.Get())
            scene->EnvironmentLoaded(
                scene->GetEngine().Instantiate(ref.bundle, ref.name, &scene->GetObject()));
        },
        Lifetime(GetHandle<WBSquatSceneController>().Weak()));
    return;
  }
  EnvironmentLoaded(GetEngine().Instantiate(kBundle, kEnvironment, &GetObject()));
}

void WBSquatSceneController::EnvironmentLoaded(Object* environment) {
  // Nothing arrived, or not the environment: the loading screen stays and nothing starts.
  if (!environment) return;
  auto* root = environment->Get<WBSquatGameEnvironmentController>();
  if (!root) return;
  if (root->GameController) {
    // The environment arrives without links to this scene's run and panel. They are set before
    // Init, so that they are in place when it runs.
    root->GameController->miniGameController = miniGameController;
    if (WBSquatPlayerController* rider = root->GameController->playerController) {
      rider->MiniGameController = miniGameController;
      rider->InstructionController = instructions;
      FollowBoard(GetScene(), *rider);
    }
  }
  root->Init();
  // Comes last, so the loading screen covers the scene until the links are set and Init has
  // returned.
  if (Object* loading = AssetLoadingScreen.Get()) loading->SetActive(false);
}

}  // namespace corvane
