/*
 * Keeps the score, messages and clock of a run on its HUD, and steers the run between play, twist
 * prompts and the restart menu. Each frame's input goes to one consumer: a threshold twist, a
 * plain twist, or the double tap that opens the menu. The flags for twisting, playing and an open
 * menu keep these apart, so a twist cannot start under the menu and the menu cannot open during a
 * twist.
 */
#include "minigame/own_run.h"

#include "engine/scene/engine.h"
#include "minigame/game_mix.h"
#include "minigame/router.h"
#include "minigame/run_controller.h"

#include <charconv>

namespace corvane {

GameHUDController::GameHUDController() {
  SetLayout("minigame/GameHudClassic");
  ScoreText = &Widgets().Add<Text>("ScoreText");
  ScoreText->SetText("0");
  InfoTextBox = &Widgets().Add<Image>("InfoTextBox");
  InfoTextBox->SetVisible(false);
  InformText = &Widgets().Add<Text>("InformText");
}

// Sets the timer that Init and GetGameOverInfo use without a check, so it must run before them. A
// timer already on the object is reused.
void GameHUDController::Awake() {
  timer_ = GetObject().Get<TimerController>();
  if (!timer_) timer_ = &GetObject().Add<TimerController>();
  timer_->Bind(Widgets(), *ScoreText);
}

void GameHUDController::Init(std::function<void()> gameOver) {
  GetObject().SetActive(true);
  timer_->StartTimer([this, gameOver = std::move(gameOver)] {
    if (gameOver) gameOver();
    timer_->StopTimer();
  });
}

void GameHUDController::UpdateScore(int score) {
  RunServices* services = GetEngine().GetService<RunServices>();
  // In a game mix the label shows the mix's score plus this run's: 120 and 15 read 135.
  if (services && InGameMix(services->Run()))
    if (GameMixController* mix = GameMixController::Find(GetEngine())) score += mix->MixInfo().Score;
  ScoreText->SetText(std::to_string(score));
}

void GameHUDController::UpdatehudText(std::string text) {
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(text));
  // Drops the hide left by an earlier message; otherwise a text shown three seconds after another
  // would vanish after two seconds instead of five.
  CancelInvoke("hide info");
  Invoke("hide info", 5, [this] { InfoTextBox->SetVisible(false); });
}

void GameHUDController::HideInfoText() {
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(false);
}

GameOverInfo GameHUDController::GetGameOverInfo() const {
  GameOverInfo info;
  const std::string& text = ScoreText->Value();
  // The score is read back from the label, so in a game mix it includes the mix's score added by
  // UpdateScore.
  std::from_chars(text.data(), text.data() + text.size(), info.Score);
  info.Time = timer_->ElapsedTime();
  return info;
}

OwnRunController::OwnRunController()
    : doubleTap_(
          *this,
          [this] {
            RunServices* services = GetEngine().GetService<RunServices>();
            return services && services->Run().IsGameMixStarted;
          },
          [this] { OpenMenu(); }) {}

void OwnRunController::Update() {
  const InputState& input = GetEngine().Input();
  // Must come before the plain twist, because a threshold twist sets twisting_ as well.
  if (threshold_) {
    FeedThreshold(input);
    return;
  }
  if (twisting_) {
    twist_.Feed(input, gauge);
    return;
  }
  if (playing && !menuOpen_) doubleTap_.Watch(input);
}

void OwnRunController::ShowTwist(std::function<void(int)> done) {
  if (menuOpen_) return;
  twisting_ = true;
  twist_.Begin(GetEngine().Input());
  if (!gauge) return;
  gauge->ShowIndicator([this, done = std::move(done)](int result) {
    if (menuOpen_ || !twisting_) return;
    // Cleared before done is called, so that done can start another twist without having it
    // cancelled here.
    twisting_ = false;
    gauge->HideIndicator();
    if (done) done(result);
  });
}

void OwnRunController::ShowThresholdTwist(float degrees, double timeoutSeconds,
                                          std::function<void(bool leftDone)> firstSide,
                                          std::function<void()> done) {
  if (menuOpen_) return;
  twisting_ = true;
  twist_.Begin(GetEngine().Input());
  threshold_ = Threshold{degrees, false, false, std::move(firstSide), std::move(done)};
  if (gauge) gauge->ShowIndicatorOpen();
  // A timeout left from an earlier prompt would complete this one too soon.
  CancelInvoke("threshold twist");
  Invoke("threshold twist", timeoutSeconds, [this] {
    if (!threshold_) return;
    // Out of time: the prompt goes and both sides count, so the twist completes on the next frame.
    if (gauge) gauge->HideIndicator();
    threshold_->left = threshold_->right = true;
  });
}

void OwnRunController::FeedThreshold(const InputState& input) {
  Threshold& t = *threshold_;
  if (!(t.left && t.right)) {
    const float twist = UpdateAngleValue(input.attitudeEuler.z, twist_.BaseAngle());
    if (gauge && gauge->IsShowing()) {
      gauge->LeftIndicatorProgress(twist);
      gauge->RightIndicatorProgress(twist);
    }
    // The limit itself does not count: at 18 degrees, -18 leaves the side open and -18.5 finishes
    // it. Sides finish in either order and stay finished. firstSide is called on each frame past
    // the limit while the other side is still open.
    if (twist < -t.degrees) {
      if (!t.right && t.firstSide) t.firstSide(true);
      t.left = true;
    } else if (twist > t.degrees) {
      if (!t.left && t.firstSide) t.firstSide(false);
      t.right = true;
    }
    if (!(t.left && t.right)) return;
  }
  CancelInvoke("threshold twist");
  // Moved out first, because t refers into threshold_ and is gone after the reset. All twist state
  // is cleared before the call, so done may begin a new twist.
  std::function<void()> done = std::move(t.done);
  threshold_.reset();
  twisting_ = false;
  if (gauge) gauge->HideIndicator();
  if (!menuOpen_ && done) done();
}

void OwnRunController::OpenMenu() {
  if (menuOpen_ || !playing || twisting_ || !hud) return;
  KRVRestartGameController& menu = OpenRestartMenu(GetScene(), hud->GetGameOverInfo());
  menuOpen_ = true;
  playing = false;
  hud->StopTime();
  OnReStartMenuInvoked();
  // The handle comes back null if the controller has gone by the time a button is pressed. Any
  // button but Restart ends the run, through endRun when the game has set one and otherwise with
  // the HUD's result.
  menu.ButtonSelected([self = GetHandle<OwnRunController>()](ButtonType button) {
    OwnRunController* run = self.Get();
    if (!run) return;
    MainGameController* router = MainGameController::Find(run->GetEngine());
    if (!router) return;
    if (button == ButtonType::Restart)
      router->ShowGameReStartScene(GamePlayMode::Restart);
    else if (run->endRun)
      run->endRun();
    else
      router->ShowGameOverScene(run->hud->GetGameOverInfo());
  });
}

}  // namespace corvane
