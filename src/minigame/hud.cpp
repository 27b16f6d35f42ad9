/*
 * Runs the score labels, clock and passing messages of a mini-game's HUD. The constructor makes
 * the widgets, Awake finds or adds the clock on the same object and binds it to them, and Init
 * takes the game's data and its game-over callback before play starts. In a two-score match the
 * labels themselves hold the running totals, which are read back as numbers for each point. A
 * match reports its scores at the points limit or when the clock ends; a single-player run calls
 * the game-over callback instead.
 */
#include "minigame/hud.h"

#include "engine/base/log.h"

#include <charconv>

namespace corvane {
namespace {

int ReadInt(const Text& text) {
  // Text that does not start with a number leaves this 0, so an empty label counts as no points.
  int value = 0;
  std::from_chars(text.Value().data(), text.Value().data() + text.Value().size(), value);
  return value;
}

}  // namespace

MiniGameHudController::MiniGameHudController() {
  SetLayout("minigame/GameHud");
  WidgetSet& w = Widgets();
  ScoreValue = &w.Add<Text>("ScoreValue");
  ScoreValue->SetText("0");
  AiScoreValue = &w.Add<Text>("AiScoreValue");
  AiScoreValue->SetText("0");
  AiScoreValue->SetVisible(false);
  TwistScoreAnimated = &w.Add<Text>("TwistScoreAnimated");
  TwistScoreAnimated->SetVisible(false);
  LevelUpText = &w.Add<Text>("LevelUpText");
  LevelUpText->SetVisible(false);
  InformationObject = &w.Add<Image>("InformationObject");
  InformationObject->SetVisible(false);
  InformationText = &w.Add<Text>("InformationText");
  ScorePanel = &w.Add<Image>("ScorePanel");
}

void MiniGameHudController::Awake() {
  timer_ = GetObject().Get<TimerController>();
  if (!timer_) timer_ = &GetObject().Add<TimerController>();
  timer_->Bind(Widgets(), *ScoreValue);
}

void MiniGameHudController::Init(std::any data, std::function<void()> gameOver) {
  aiGameScoreData_ = {};
  MiniGameData = std::move(data);
  onGameOver_ = std::move(gameOver);
  // is_multiplayer is read here, so it must be set before Init for the second score to show.
  AiScoreValue->SetVisible(is_multiplayer);
  GetObject().SetActive(true);
}

void MiniGameHudController::GamePaused() { timer_->StopTimer(); }

void MiniGameHudController::ShowScore(int score) { ScoreValue->SetText(std::to_string(score)); }

void MiniGameHudController::ShowScore(int score, AHMPlayerType playerType,
                                      std::function<void(const AiGameScoreData&)> scoreData) {
  Log("Score Collected");
  // Kept even when no limit is reached, because ClockEnded reports through the same callback.
  scoreData_ = std::move(scoreData);
  const int mine = ReadInt(*ScoreValue), ai = ReadInt(*AiScoreValue);
  Text* written = nullptr;
  if (playerType == AHMPlayerType::AI) {
    // The score passed in is an increment here, while the one-argument ShowScore writes a total.
    ScoreValue->SetText(std::to_string(score + mine));
    written = ScoreValue;
  } else if (playerType == AHMPlayerType::Player) {
    AiScoreValue->SetText(std::to_string(score + ai));
    written = AiScoreValue;
  } else {
    return;
  }
  // Only the label just written is tested. With 4 on it, a score of 1 makes 5, which meets
  // kMatchPoints and sends both scores; a further point would send them again.
  if (ReadInt(*written) < kMatchPoints) return;
  aiGameScoreData_.LocalPlayerScore = ScoreValue->Value();
  aiGameScoreData_.RemotePlayerScore = AiScoreValue->Value();
  if (scoreData_) scoreData_(aiGameScoreData_);
}

void MiniGameHudController::StartTimmer() {
  timer_->ResetCourtine();
  timer_->StartTimer([this] { ClockEnded(); });
}

void MiniGameHudController::ClockEnded() {
  if (!onGameOver_) return;
  // A match ends through scoreData_, which is unset until the first two-score update; onGameOver_
  // is not called for it, though it must be set to get this far.
  if (is_multiplayer) {
    aiGameScoreData_.LocalPlayerScore = ScoreValue->Value();
    aiGameScoreData_.RemotePlayerScore = AiScoreValue->Value();
    if (scoreData_) scoreData_(aiGameScoreData_);
  } else {
    onGameOver_();
  }
  timer_->StopTimer();
}

void MiniGameHudController::StopTimmer() { timer_->StopTimer(); }
void MiniGameHudController::ResumeTimmer() { timer_->ResumeTimer(); }
void MiniGameHudController::ResetTimmer() { timer_->ResetTime(); }
float MiniGameHudController::GetElapsedTime() const { return timer_->ElapsedTime(); }

void MiniGameHudController::ActiveTwistScoreAnimation(int score) {
  TwistScoreAnimated->SetText(std::to_string(score));
  TwistScoreAnimated->SetVisible(true);
  TwistScoreAnimated->SetAnimationState("TwistScoreAnimation");
  Invoke("twist score", 1.5, [this] { TwistScoreAnimated->SetVisible(false); });
}

// Shows whatever text the label holds, so ShowLevelCompleted sets its text first.
void MiniGameHudController::ShowLevelUp() {
  LevelUpText->SetVisible(true);
  Invoke("level text", kLevelTextSeconds, [this] { LevelUpText->SetVisible(false); });
}

void MiniGameHudController::ShowLevelCompleted(int levelCount) {
  LevelUpText->SetText("Level " + std::to_string(levelCount) + " Completed!");
  ShowLevelUp();
}

void MiniGameHudController::PopUpInforomationText(std::string message, float delay) {
  InformationText->SetText(std::move(message));
  InformationObject->SetVisible(true);
  // Drops the hide still pending from an earlier message. With two messages of 3 seconds, the
  // second sent at second 2, the pop-up stays until second 5 instead of closing at 3.
  CancelInvoke("information");
  Invoke("information", delay, [this] { InformationObject->SetVisible(false); });
}

void MiniGameHudController::DisableInformationobject() {
  CancelInvoke("information");
  InformationObject->SetVisible(false);
}

}  // namespace corvane
