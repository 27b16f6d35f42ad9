/*
 * Runs one game's session: it keeps the score, drives the HUD's clock, prompts for twists and
 * routes the player onward when the run ends. Each frame, input goes either to the twist in
 * progress or to the double-tap watch, and to neither while the run is inactive. IsActive,
 * IsTwisteActive and IsRestartMenuActive decide which of these may happen, and the twist callbacks
 * check them again because their answers come later. A run normally goes through Init, then
 * StartMiniGame, and leaves by the clock's end, GameOver or the restart menu.
 */
#include "minigame/run_controller.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/game_mix.h"
#include "minigame/match_points.h"
#include "minigame/router.h"

namespace corvane {

namespace {
constexpr int kTwistBothSides = 20;

/// The restart menu with no run behind it: it shows an empty run and posts nothing.
KRVRestartGameController& OpenRestartMenuWithoutRun(Scene& scene) {
  Object* overlay = scene.Find("UIRootOverlay");
  if (!overlay) overlay = &scene.Create("UIRootOverlay");
  auto& controller =
      scene.Create(KRVRestartGameController::kObjectName, overlay).Add<KRVRestartGameController>();
  // The empty argument takes the menu's path that fills in an empty run without posting.
  controller.Show(std::any{});
  return controller;
}
}  // namespace

KRVRestartGameController& OpenRestartMenu(Scene& scene, const GameOverInfo& info) {
  // An existing overlay is reused, and one is created only if the scene has none.
  Object* overlay = scene.Find("UIRootOverlay");
  if (!overlay) overlay = &scene.Create("UIRootOverlay");
  Object& menu = scene.Create(KRVRestartGameController::kObjectName, overlay);
  auto& controller = menu.Add<KRVRestartGameController>();
  controller.Show(info);
  return controller;
}

MiniGameController::MiniGameController()
    : doubleTap_(
          *this,
          [this] {
            RunServices* services = Services();
            return services && services->Run().IsGameMixStarted;
          },
          [this] { OpenMenu(); }) {}

RunServices* MiniGameController::Services() const { return GetEngine().GetService<RunServices>(); }

void MiniGameController::Init(std::any data) {
  IsTwisteActive = false;
  IsRestartMenuActive = false;
  GetObject().SetActive(true);
  if (MiniGameHudController) MiniGameHudController->Init(std::move(data), [this] { OnClockEnded(); });
  GameScore = 0;
  RunServices* services = Services();
  // In a game mix the score starts from the mix's total so far, so the games add up across the
  // mix.
  if (services && InGameMix(services->Run()))
    if (GameMixController* mix = GameMixController::Find(GetEngine())) GameScore = mix->MixInfo().Score;
}

void MiniGameController::ResetData(std::any data) {
  if (MiniGameHudController) MiniGameHudController->ResetData(std::move(data));
}

void MiniGameController::StartMiniGame() {
  IsActive = true;
  if (MiniGameHudController) MiniGameHudController->StartTimmer();
}

void MiniGameController::StopMiniGame() {
  // Clearing IsActive also stops Update, so neither a twist nor a double tap is read until the run
  // is active again.
  IsActive = false;
  if (MiniGameHudController) MiniGameHudController->Clock().StopTimer();
}

void MiniGameController::ResumeMiniGame() {
  IsActive = true;
  if (MiniGameHudController) MiniGameHudController->Clock().ResumeTimer();
}

void MiniGameController::ReSetMiniGame() {
  IsActive = true;
  if (MiniGameHudController) MiniGameHudController->Clock().ResetTime();
}

void MiniGameController::ShowHudScore() {
  // Only the display stops at zero. GameScore itself may go negative: at -3 the HUD shows 0, and
  // adding 5 then gives 2.
  if (MiniGameHudController) MiniGameHudController->ShowScore(std::max(0, GameScore));
}

void MiniGameController::AddScore(int score) {
  GameScore += score;
  ShowHudScore();
}

void MiniGameController::AddScore(int score, AHMPlayerType playerType,
                                  std::function<void(const AiGameScoreData&)> scoreData) {
  if (!MiniGameHudController) return;
  MiniGameHudController->ShowScore(score, playerType,
                                   [this, scoreData = std::move(scoreData)](const AiGameScoreData& result) {
                                     // No menu opens here, but the flag blocks the double tap and
                                     // new twist prompts once the HUD reports this result.
                                     // GameScore is not changed by this overload.
                                     IsRestartMenuActive = true;
                                     if (scoreData) scoreData(result);
                                   });
}

void MiniGameController::ReSetScore(int score) {
  // The given score counts for this game alone: in a mix that stands at 120, a reset to 0 leaves
  // GameScore at 120.
  GameScore = score;
  RunServices* services = Services();
  if (services && InGameMix(services->Run()))
    if (GameMixController* mix = GameMixController::Find(GetEngine())) GameScore += mix->MixInfo().Score;
  ShowHudScore();
}

int MiniGameController::GetElapsedTime() const {
  return MiniGameHudController ? static_cast<int>(MiniGameHudController->GetElapsedTime()) : 0;
}

GameOverInfo MiniGameController::BuildGameOverInfo() const {
  GameOverInfo info;
  info.Score = GameScore;
  // Later sources win: the HUD's own record score replaces GameScore, and a multiplayer match
  // replaces both below.
  if (MiniGameHudController)
    if (std::optional<int> own = MiniGameHudController->RecordScore()) info.Score = *own;
  info.Time = MiniGameHudController ? MiniGameHudController->GetElapsedTime() : 0;
  // A match counts goals on the HUD's two counts and leaves the run's score alone: its record is the
  // time played, as its result says.
  if (MiniGameHudController && MiniGameHudController->is_multiplayer) info.Score = MatchPoints(info.Time);
  if (MiniGameHudController && !MiniGameHudController->CurrentLevel.empty())
    info.Level = MiniGameHudController->CurrentLevel;
  return info;
}

void MiniGameController::Update() {
  if (!IsActive) return;
  const InputState& input = GetEngine().Input();
  // A twist takes all the input, so tapping during a prompt cannot open the menu.
  if (IsTwisteActive) {
    twist_.Feed(input, TwistIndicatorController);
    return;
  }
  if (IsRestartMenuActive) return;
  doubleTap_.Watch(input);
}

void MiniGameController::OpenMenu() {
  if (IsRestartMenuActive || !IsActive || IsTwisteActive) return;
  // The record is taken while the clock still runs.
  KRVRestartGameController& menu =
      postsRun ? OpenRestartMenu(GetScene(), BuildGameOverInfo()) : OpenRestartMenuWithoutRun(GetScene());
  // The flags change and the clock stops before the event is raised, so its subscribers already
  // see a paused run.
  IsActive = false;
  IsRestartMenuActive = true;
  if (MiniGameHudController) MiniGameHudController->Clock().StopTimer();
  OnReStartMenuInvoked();
  Log("is Restart called");
  // The menu keeps a handle instead of this, so a choice made after the controller is gone is
  // dropped.
  menu.ButtonSelected([handle = GetHandle<MiniGameController>()](ButtonType button) {
    if (MiniGameController* self = handle.Get()) self->MenuChoice(button);
  });
}

void MiniGameController::MenuChoice(ButtonType button) {
  RunServices* services = Services();
  MainGameController* router = MainGameController::Find(GetEngine());
  const int game = services ? GameId(services->Run()) : 0;
  if (!postsRun) {
    IsRestartMenuActive = false;
    // Restart loads the current scene again by its own name.
    if (services) services->LoadScene(button == ButtonType::Restart ? GetScene().Name() : scenes::kMenu, {});
    return;
  }
  if (button == ButtonType::Restart) {
    IsRestartMenuActive = false;
    if (router) router->ShowGameReStartScene(GamePlayMode::Restart);
    return;
  }
  // Ending an online match skips the game-over scene and opens the menu scene with the
  // "multiplayer" argument.
  if (game == game_ids::kAirhockeyMultiplayer) {
    if (services) services->LoadScene(scenes::kMenu, std::string("multiplayer"));
    return;
  }
  IsRestartMenuActive = false;
  // The record is built afresh here, now from the stopped clock.
  if (router) router->ShowGameOverScene(BuildGameOverInfo());
}

void MiniGameController::OnClockEnded() {
  IsActive = false;
  // The event comes before the record is built, so a subscriber can still change the score that
  // the game-over scene receives.
  CountDownTimmerComplete();
  // For this game the clock's end raises the event and goes no further; leaving the scene is up to
  // the game.
  if (Services() && GameId(Services()->Run()) == game_ids::kVovedUvazo) return;
  if (!gameOverAtClockEnd) return;
  GameOver();
}

void MiniGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(BuildGameOverInfo());
}

void MiniGameController::NavigateToStartScreen() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameReStartScene(GamePlayMode::Restart);
}

void MiniGameController::BeginTwist(bool activate) {
  IsTwisteActive = true;
  twist_.Begin(GetEngine().Input());
  IsTwistSuccess = false;
  // Update feeds the twist only while the run is active, so a prompt shown after StopMiniGame has
  // to activate it again.
  if (activate) IsActive = true;
}

void MiniGameController::ShowTwistIndicator() {
  if (IsRestartMenuActive) return;  // once the menu is open nothing prompts
  BeginTwist();
  if (!TwistIndicatorController) return;
  TwistIndicatorController->ShowIndicator([this](int result) {
    // Only the first answer counts: it clears IsTwisteActive, and later ones stop here.
    if (IsRestartMenuActive || !IsTwisteActive) return;
    IsTwisteActive = false;
    // Every result is added to the score, but only 20 counts as success: 10 scores and leaves the
    // flag false. It is set before OnTwistIndicatorHide so that subscribers can read it.
    IsTwistSuccess = result == kTwistBothSides;
    AddScore(result);
    TwistIndicatorController->HideIndicator();
    OnTwistIndicatorHide();
  });
}

void MiniGameController::ShowTwistIndicatorWithDelayOff() {
  if (IsRestartMenuActive) return;  // once the menu is open nothing prompts
  BeginTwist();
  if (!TwistIndicatorController) return;
  isTwistDelayHideTriggerd_ = true;
  TwistIndicatorController->ShowIndicator([this](int result) {
    // This flag, not IsTwisteActive, rejects repeated answers, because the twist stays active
    // through the delay.
    if (IsRestartMenuActive || !isTwistDelayHideTriggerd_) return;
    isTwistDelayHideTriggerd_ = false;
    // Until the 0.7 seconds have passed the twist still takes the input, so the double tap stays
    // blocked and the score unchanged.
    Invoke("delayed twist", kDelayedTwistSeconds, [this, result] {
      // Once the menu is open nothing resumes or scores.
      if (IsRestartMenuActive) return;
      IsTwisteActive = false;
      IsTwistSuccess = result == kTwistBothSides;
      AddScore(result);
      OnTwistIndicatorHide();
      TwistIndicatorController->HideIndicator();
    });
  });
}

void MiniGameController::ShowTwistIndicatorWithTime(std::function<void(float)> completedHandler,
                                                    float timeInterval, std::optional<int> score) {
  if (IsRestartMenuActive) return;
  BeginTwist();
  if (!TwistIndicatorController) return;
  TwistIndicatorController->ShowIndicatorForTime(
      [this, completedHandler = std::move(completedHandler), score](float seconds) {
        if (IsRestartMenuActive || !IsTwisteActive) return;
        IsTwisteActive = false;
        // The handler receives the seconds before any score is added. IsTwistSuccess stays false
        // on this route, as BeginTwist left it.
        if (completedHandler) completedHandler(seconds);
        if (score) AddScore(*score);
        TwistIndicatorController->HideIndicator();
        OnTwistIndicatorHide();
      },
      timeInterval);
}

void MiniGameController::ShowTwistIndicatorForDDR(bool isBonusAvailable, int mainScore) {
  if (IsRestartMenuActive) return;
  // Passing false leaves IsActive alone: if the game has stopped the run, the twist is not fed
  // until something makes it active again.
  BeginTwist(false);
  if (!TwistIndicatorController) return;
  TwistIndicatorController->ShowIndicator([this, isBonusAvailable, mainScore](int result) {
    if (IsRestartMenuActive || !IsTwisteActive) return;
    IsTwisteActive = false;
    IsTwistSuccess = result == kTwistBothSides;
    AddScore(result);
    TwistIndicatorController->HideIndicator();
    OnTwistIndicatorHide();
    if (!MiniGameHudController) return;
    // The animation shows more than is added here: with a main score of 50 and the bonus, a full
    // twist shows 50 * 2 + 20 = 120, while AddScore above added only the 20. A result other than
    // 20 or 10 shows no animation.
    if (result == kTwistBothSides)
      MiniGameHudController->ActiveTwistScoreAnimation((isBonusAvailable ? mainScore * 2 : mainScore) +
                                                       result);
    else if (result == 10)
      MiniGameHudController->ActiveTwistScoreAnimation(10);
  });
}

}  // namespace corvane
