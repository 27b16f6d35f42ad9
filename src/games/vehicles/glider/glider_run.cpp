// The run around the flight: the HUD with its miles, points and twist gauge, the run controller with
// its score rules, pause menu and endings, and the scene's root.

#include "core/audio.h"
#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"
#include "minigame/game_mix.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/run_controller.h"
#include "minigame/services.h"

#include <fmt/format.h>

namespace corvane {

// ---- HUD
// ----------------------------------------------------------------------------------------------------

void GliderHUDScreenController::Awake() {
  // CorvaneScoreValueText is a second name for the widget behind ScoreText, so text set through
  // either one shows in the same place.
  GameHUDController::Awake();
  Register(*this, false);
  CorvaneScoreValueText = ScoreText;
  // The extras panel hangs beside the HUD object under their common parent, UIRoot in
  // BuildGliderScene, and not beneath the HUD itself.
  Object& extras = GetScene().Create("GliderExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("glider/GliderExtras");
  DistanceValueText = &panel.Widgets().Add<Text>("DistanceValueText");
  DistanceValueText->SetText("0.0 MILES");
  DarkBg = &panel.Widgets().Add<Image>("DarkBg");
  DarkBg->SetVisible(false);
  // A fallback lookup: the scene builder and GliderGameController::Awake also assign the state.
  // With no state, the readers below show zero.
  if (!gliderGameState) gliderGameState = GliderGameState::Find();
}

void GliderHUDScreenController::Start() {
  RunServices* services = GetEngine().GetService<RunServices>();
  // Inside a game mix the score text opens on the mix's Score.
  if (services && InGameMix(services->Run()))
    if (GameMixController* mix = GameMixController::Find(GetEngine()))
      ScoreText->SetText(std::to_string(mix->MixInfo().Score));
  InformText->SetText("");
}

void GliderHUDScreenController::Update() {
  // This gate holds back only the refresh on every frame. UpdateCorvaneScore can still be called
  // directly, as the scene's root does after a pick-up or a hit.
  if (!_updateTimers) return;
  UpdateDistance();
  UpdateCorvaneScore(false);
}

void GliderHUDScreenController::UpdateDistance() {
  const double now = GetEngine().Time();
  // A negative time means that nothing has been shown yet, so that call goes straight through.
  // Later calls return early until kDistanceUpdatedDelay has passed since the last text.
  if (_lastDistanceUpdateTime >= 0 && now - _lastDistanceUpdateTime < kDistanceUpdatedDelay) return;
  _lastDistanceUpdateTime = now;
  const float miles = gliderGameState ? gliderGameState->Distance : 0;
  // One decimal, rounded: a distance of 0.96 reads "1.0 MILES".
  DistanceValueText->SetText(fmt::format("{:.1f} MILES", miles));
}

// The flag is ignored; the points come from the game state, or are 0 without one.
void GliderHUDScreenController::UpdateCorvaneScore(bool) {
  UpdateScore(gliderGameState ? static_cast<int>(gliderGameState->CorvaneScore) : 0);
}

// Writes both texts at once, past the delay in UpdateDistance, and leaves _lastDistanceUpdateTime
// alone, so the regular refresh keeps its rhythm.
void GliderHUDScreenController::Reset() {
  const float miles = gliderGameState ? gliderGameState->Distance : 0;
  DistanceValueText->SetText(fmt::format("{:.1f} MILES", miles));
  ScoreText->SetText(std::to_string(gliderGameState ? gliderGameState->CorvaneScore : 0));
}

// The dark background comes up before the gauge, and DisableIndicator takes them away in the
// opposite order. Without an IndicatorController only the background changes.
void GliderHUDScreenController::EnableIndicator() {
  DarkBg->SetVisible(true);
  if (IndicatorController) IndicatorController->ShowIndicatorOpen();
}

void GliderHUDScreenController::DisableIndicator() {
  if (IndicatorController) IndicatorController->HideIndicator();
  DarkBg->SetVisible(false);
}

void GliderHUDScreenController::UpdateTwistHudAngle(float angle) {
  if (!IndicatorController) return;
  // The sign picks the side and is passed on with the angle: -20 goes to the left indicator as
  // -20, while 0 and above go to the right one.
  if (angle < 0)
    IndicatorController->LeftIndicatorProgress(angle);
  else
    IndicatorController->RightIndicatorProgress(angle);
}

void GliderHUDScreenController::ShowInformation(const std::string& text) {
  InfoTextBox->SetVisible(true);
  InformText->SetText(text);
}

// The text is cleared as well as hidden, so no old message is left in the box.
void GliderHUDScreenController::HideInformation() {
  InfoTextBox->SetVisible(false);
  InformText->SetText("");
}

// ---- Run
// ----------------------------------------------------------------------------------------------------

void GliderGameController::Awake() {
  if (!_gameState) _gameState = GliderGameState::Find();
  // Zeroed here so that the HUD has no stale counters to read before the run starts. StartRun
  // zeroes them again, which covers a call through StartGame.
  if (_gameState) {
    _gameState->WorkTimeSeconds = 0;
    _gameState->CorvaneScore = 0;
    _gameState->Distance = 0;
  }
  // Points the HUD at the same state the run scores into; with two different objects the points
  // shown would never move.
  if (hudScrenController) hudScrenController->gliderGameState = _gameState;
}

void GliderGameController::Start() {
  GetEngine().Input().gyroEnabled = true;
  if (!_inputController) _inputController = GliderInputController::Find();
  // The clips are asked for before StartRun is started, ahead of the first pick-up or hit that
  // could need them.
  GetObject().Add<GameSounds>().Load(
      glider::kSoundsBundle,
      {"GliderCollectStrength", "GliderObstacleHit", "GliderPowerUp", "GliderSurroundingObstacle",
       "GliderGameSound", "GliderFlythroughCircle", "GliderBigBirdObstacleHit", "GliderWingBeat"});
  GameSounds::PlayMusic(GameSoundEfect::GliderBGM, CorvaneMusic::Skyvault, "GliderBGM");
  StartTask(StartRun(), "start");
}

void GliderGameController::StartGame() { StartTask(StartRun(), "start"); }

// Zeroes the counters, ties the HUD, pilot, placement and input to this controller, and then
// starts the placement. There is no wait between these steps, so no frame passes with only part of
// the wiring done.
Task GliderGameController::StartRun() {
  if (_gameState) {
    _gameState->WorkTimeSeconds = 0;
    _gameState->CorvaneScore = 0;
    _gameState->Distance = 0;
  }
  IsGamePlaying = true;
  if (_playerController) _playerController->Init();
  if (hudScrenController) {
    // These delegates hold a plain this, so they may be called only while the controller lives.
    // The menu's handler in DoubleTapped takes a handle instead.
    hudScrenController->EndGameSelectedDelegate = [this] { EndGame(); };
    hudScrenController->Init([this] { TimeUp(); });
    hudScrenController->RestartSelectedDelegate = [this] { Restart(); };
  }
  if (_playerController) {
    _playerController->GameProgressStageChangeDelegate = [this] {
      if (_itemPlacementController) _itemPlacementController->ChangeItemColors();
    };
    // The distance and the points start to count when the glider leaves the ground.
    _playerController->TakeOff([this] {
      if (hudScrenController) hudScrenController->StartUpdatingTimers();
    });
    _playerController->CollidedWithTerrainDelegate = [this] { GroundCrash(); };
  }
  if (_itemPlacementController) {
    _itemPlacementController->CollectibleObtainedDelegate = [this](CollectibleType type) { Collected(type); };
    _itemPlacementController->ObstacleCollidedDelegate = [this](ObstacleType type) { Collided(type); };
    _itemPlacementController->PowerUpObtainedDelegate = [this] { PowerUp(); };
  }
  if (_inputController) _inputController->DoubleTappedDelegate = [this] { DoubleTapped(); };
  // Comes after the item delegates are set, so the first item placed can already report to
  // Collected, Collided or PowerUp.
  if (_itemPlacementController) _itemPlacementController->StartPlacement();
  co_await NextFrame();
}

void GliderGameController::GroundCrash() {
  if (_isShowRestartMenu) return;
  // Points go first: the delegate on the next line makes the HUD redraw from the state, and in the
  // other order it would redraw the old score.
  if (_gameState) _gameState->Deduct(kDecrementScoreAfterTerrainObstacleHit);
  if (ObstacleCollidedDelegate) ObstacleCollidedDelegate();
  if (_playerController) _playerController->HandleTerrainCollision(true, {});
}

void GliderGameController::Collected(CollectibleType type) {
  if (_isShowRestartMenu) return;
  // A ring earns its own amount and every other collectible the common one. As in GroundCrash, the
  // state changes before the delegate redraws the score.
  if (_gameState)
    _gameState->CorvaneScore += type == CollectibleType::CircleTube
                                    ? kIncrementScoreAfterCircleTubeCollectibleObtained
                                    : kIncrementScoreAfterCollectibleObtained;
  if (_playerController) _playerController->PlayCollectibleEffect();
  if (CollectibleObtainedDelegate) CollectibleObtainedDelegate();
}

void GliderGameController::Collided(ObstacleType type) {
  if (_isShowRestartMenu) return;
  if (_gameState) {
    switch (type) {
      // Storm clouds carry the Default type.
      case ObstacleType::Default:
        _gameState->Deduct(kDecrementScoreAfterObstacleHit);
        break;
      case ObstacleType::BigBird:
        _gameState->Deduct(kDecrementScoreAfterBigBirdObstacleHit);
        break;
      // Balloons and badges cost the same.
      case ObstacleType::Balloon:
      case ObstacleType::CorvaneObstacles:
        _gameState->Deduct(kDecrementScoreAfterBalloonObstacleHit);
        break;
    }
  }
  if (ObstacleCollidedDelegate) ObstacleCollidedDelegate();
  // A new hit replaces the wait begun by an earlier one. After hits at z 100 and z 150 the
  // placement resumes kPlacementResumeDistance past 150, not past 100.
  StopTask("suspend");
  StartTask(SuspendPlacement(), "suspend");
  if (_playerController) _playerController->TakeObstacleHit(type, true, {});
}

// Holds back new items after a hit until the glider has flown kPlacementResumeDistance beyond the
// place of the crash.
Task GliderGameController::SuspendPlacement() {
  if (!_itemPlacementController || !_playerController) co_return;
  _itemPlacementController->PausePlacement();
  _crashPosition = _playerController->GetTransform().Position();
  while (true) {
    // Only progress along z counts, not height or sideways drift. The test runs once a second, so
    // the placement may resume up to about a second after the mark is passed.
    if (_playerController->GetTransform().Position().z >= _crashPosition.z + kPlacementResumeDistance) {
      // Behind the pause menu the placement stays off.
      if (!_isShowRestartMenu) _itemPlacementController->ResumePlacement();
      co_return;
    }
    co_await Seconds(1);
  }
}

// A boost changes no points.
void GliderGameController::PowerUp() {
  if (_isShowRestartMenu) return;
  if (_playerController) {
    _playerController->TakeBoost();
    _playerController->PlayBoostUpEffect();
  }
  if (PowerUpObtainedDelegate) PowerUpObtainedDelegate();
}

// Holds the pilot and the placement only. The HUD's timers and the clock are stopped separately in
// DoubleTapped.
void GliderGameController::PauseGame() {
  if (_playerController) _playerController->Pause();
  if (_itemPlacementController) _itemPlacementController->PausePlacement();
}

void GliderGameController::ResumeGame() {
  if (_playerController) _playerController->Resume();
  if (_itemPlacementController) _itemPlacementController->ResumePlacement();
}

void GliderGameController::DoubleTapped() {
  if (_isShowRestartMenu) return;
  // With no pilot the state counts as Idle, so the tap is dropped.
  const GliderState state = _playerController ? _playerController->CurrentState() : GliderState::Idle;
  if (state != GliderState::Flying && state != GliderState::Crashed) {
    // Still on the ground or taking off: the tap is dropped and the next one counts again.
    if (_inputController) _inputController->_isShowRestartMenu = false;
    return;
  }
  PauseGame();
  if (!hudScrenController) return;
  // From here on GroundCrash, Collected, Collided and PowerUp return at once, so nothing can
  // change the score behind the menu. The timers and the clock stop before the game-over info is
  // read for the menu.
  _isShowRestartMenu = true;
  hudScrenController->StopUpdatingTimers();
  hudScrenController->StopTime();
  // The menu posts the run so far as it opens.
  KRVRestartGameController& menu = OpenRestartMenu(GetScene(), hudScrenController->GetGameOverInfo());
  menu_ = menu.GetHandle<Component>();
  // The handler keeps a handle because the menu may outlive the run; a press then finds nothing
  // and is ignored. Restart leads to Restart() and any other button to EndGame(), through the HUD
  // delegates set in StartRun.
  menu.ButtonSelected([self = GetHandle<GliderGameController>()](ButtonType button) {
    GliderGameController* run = self.Get();
    if (!run || !run->hudScrenController) return;
    if (button == ButtonType::Restart) {
      if (run->hudScrenController->RestartSelectedDelegate)
        run->hudScrenController->RestartSelectedDelegate();
    } else if (run->hudScrenController->EndGameSelectedDelegate) {
      run->hudScrenController->EndGameSelectedDelegate();
    }
  });
}

void GliderGameController::EndGame() {
  // EndGame and TimeUp share this flag: whichever comes first asks for the game-over scene and the
  // other does nothing.
  if (isShowed) return;
  isShowed = true;
  _isShowRestartMenu = false;
  if (_playerController) _playerController->Stop();
  if (_itemPlacementController) _itemPlacementController->StopPlacement();
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(hudScrenController ? hudScrenController->GetGameOverInfo() : GameOverInfo{});
}

// Like EndGame, but also stops the HUD's timers. On the way through the pause menu DoubleTapped
// has already stopped them.
void GliderGameController::TimeUp() {
  if (isShowed) return;
  isShowed = true;
  _isShowRestartMenu = false;
  // The record is taken now: nothing flies or scores on while the game-over scene loads.
  if (hudScrenController) hudScrenController->StopUpdatingTimers();
  if (_playerController) _playerController->Stop();
  if (_itemPlacementController) _itemPlacementController->StopPlacement();
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(hudScrenController ? hudScrenController->GetGameOverInfo() : GameOverInfo{});
}

// A restart goes through the router's restart scene; StartRun is not called again on this
// controller.
void GliderGameController::Restart() {
  if (_itemPlacementController) _itemPlacementController->StopPlacement();
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameReStartScene(GamePlayMode::Restart);
}

void GliderGameSceneController::OnSceneReady() {
  if (!_gameController) return;
  GliderGameController& run = *_gameController;
  run.MainMenuDelegate = [this] {
    if (RunServices* services = GetEngine().GetService<RunServices>()) services->LoadScene(scenes::kMenu, {});
  };
  // Redraws the score at the moment of the event, without waiting for the HUD's next Update.
  run.CollectibleObtainedDelegate = [this] {
    if (_hudScreenController) _hudScreenController->UpdateCorvaneScore(false);
  };
  run.ObstacleCollidedDelegate = [this] {
    if (_hudScreenController) _hudScreenController->UpdateCorvaneScore(false);
  };
  // A boost leaves the score alone, so there is nothing to redraw.
  run.PowerUpObtainedDelegate = [] {};
}

}  // namespace corvane
