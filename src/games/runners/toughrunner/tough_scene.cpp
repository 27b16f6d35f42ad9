// The tough runner's scene root: the environment, the run and the warm-up's start.

#include "core/audio.h"
#include "engine/scene/engine.h"
#include "games/runners/toughrunner/tough_camera.h"
#include "games/runners/toughrunner/tough_runner.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

namespace corvane {

// Both subscriptions are made before the environment is requested, while playerController is still
// unset. Their callbacks test it, so a pause or an expired clock during loading does nothing. The
// predicate handed to LoadEnvironment reports whether ready_ is still false.
void ToughGameController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      kSoundBundle, {tough_sounds::kRockHit, tough_sounds::kSnakeHit, tough_sounds::kGetUp[0],
                     tough_sounds::kGetUp[1], tough_sounds::kGetUp[2], tough_sounds::kRope,
                     tough_sounds::kWater, tough_sounds::kJump, tough_sounds::kMud});
  if (miniGameController) {
    miniGameController->Init();
    miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<ToughGameController>().Weak().lock(),
                                                       [this] {
                                                         if (playerController) playerController->PauseGame();
                                                       });
    // The clock has ended the run: the runner stands while the game-over scene comes.
    miniGameController->CountDownTimmerComplete.Subscribe(GetHandle<ToughGameController>().Weak().lock(),
                                                          [this] {
                                                            if (playerController)
                                                              playerController->PauseGame();
                                                          });
  }
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void ToughGameController::EnvironmentReady(Object* environment) {
  if (!environment) return;  // nothing arrives: the backdrop stays and nothing starts
  auto* asset = environment->Get<ToughAssetController>();
  // Checked before ready_ is set: an environment without its asset controller or its player leaves
  // ready_ false, so the load still counts as waiting.
  if (!asset || !asset->playerController.Get()) return;
  ready_ = true;
  tempBgObj = environment->GetHandle();
  playerController = asset->playerController.Get();
  // The scene holds the HUD widgets and the camera, while the player is built inside the
  // environment; the two are joined here. This has to precede Begin, which starts the game half a
  // second later.
  ToughPlayerController& player = *playerController;
  player.MiniGameController = miniGameController;
  player.countDwonObj = countDwonObj;
  player.countDownText = countDownText;
  player.messageObj = messageObj;
  player.messageText = messageText;
  player.squatCountText = squatCountText;
  player.camScript = ToughCamera::Attach(cameraObject.Get(), player);
  StartTask(Begin(), "start");
}

// Counted from the environment's arrival, the game starts at 0.5 s, the loading picture goes at
// 0.8 s, the first warm-up text shows at 3.8 s and the second at 5.8 s.
Task ToughGameController::Begin() {
  co_await Seconds(0.5);
  if (playerController) playerController->StartGame();
  co_await Seconds(0.3);
  if (loadingBg) loadingBg->SetVisible(false);
  // Runs as a task of its own, so the music starts now and not after the text's five seconds of
  // waiting.
  StartTask(WarmUpText(), "warm-up text");
  GameSounds::PlayMusic(GameSoundEfect::ToughRunnerBGM, CorvaneMusic::ToughRunner, "ToughRunnerBGM");
}

Task ToughGameController::WarmUpText() {
  co_await Seconds(3);
  if (countDwonObj) countDwonObj->SetVisible(true);
  if (countDownText) countDownText->SetText("Lets Warm Up!");
  co_await Seconds(2);
  if (countDownText) countDownText->SetText("Do 3 Full Squats");
}

}  // namespace corvane
