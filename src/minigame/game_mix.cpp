/*
 * Keeps a shuffled ring of games and moves a run through it. Init shuffles and asks for the first
 * game; after that SheduleNextGamePreload loads the next scene with its activation held, and
 * LoadNextGame lets it in. loadedGameIndex_ points at the game to load next, so it moves on right
 * after the first start and later only when a load has finished.
 */
#include "minigame/game_mix.h"

#include "engine/base/log.h"
#include "minigame/router.h"

#include <stdexcept>

namespace corvane {

GameMixController* GameMixController::Find(const Engine& engine) {
  return engine.FindComponent<GameMixController>(true);
}

GameMixController& GameMixController::GetSharedInstance(const Engine& engine) {
  if (GameMixController* mix = Find(engine)) return *mix;
  throw std::runtime_error(
      "GameMixController not initialized. Please check if it is available within the scene.");
}

// The panel sits in the persistent scene, so it outlives the game scenes that come and go. An
// overlay root that is already there is reused.
void GameMixController::Awake() {
  services_ = GetEngine().GetService<RunServices>();
  Scene& persistent = GetEngine().PersistentScene();
  Object* overlay = persistent.Find("UIRootOverlay");
  if (!overlay) overlay = &persistent.Create("UIRootOverlay");
  Object& indicator = persistent.Create("GameInScreen", overlay);
  auto& panel = indicator.Add<UiPanel>();
  panel.SetLayout("minigame/MixingIn");
  indicatorText_ = &panel.Widgets().Add<Text>("countText");
  indicatorText_->SetText("Mixing In 5 Seconds");
  indicator.SetActive(false);
  indicator_ = indicator.GetHandle();
}

void GameMixController::Init(GameMixInfo info) {
  mixInfo_ = std::move(info);
  mixInfo_.playedCount += 1;
  loadedGameIndex_ = 0;
  elapsedTime_ = 0;
  CreateGameList();
  StartGameMix();
}

void GameMixController::CreateGameList() {
  selectedGames_ = SplitGameIds(mixInfo_.SelectedGames);
  Random& random = GetEngine().GetRandom();
  // Each place from the last down to the second swaps with a place at or before it, so no game is
  // lost or doubled. Three games draw Range(0, 3) and Range(0, 2); a single game draws nothing.
  for (int i = static_cast<int>(selectedGames_.size()) - 1; i > 0; --i)
    std::swap(selectedGames_[static_cast<size_t>(i)],
              selectedGames_[static_cast<size_t>(random.Range(0, i + 1))]);
}

void GameMixController::StartGameMix() {
  if (selectedGames_.empty() || !services_) return;
  GameState& run = services_->Run();
  run.CurrenPremiumGameType =
      static_cast<PremiumGameType>(selectedGames_[static_cast<size_t>(loadedGameIndex_)]);
  run.CurrentChallegeType = ChallengeType::GameMixGame;
  run.CurrentGameType = mixInfo_.GameType;
  // A count-down mix counts the games left, replacing the count Init has just raised: Time 600 and
  // EachGameTime 120 give 5, and LoadNextGame takes it to 4. The zero test avoids a division by
  // zero.
  if (mixInfo_.GameType == GameType::CountDown)
    mixInfo_.playedCount = mixInfo_.EachGameTime == 0 ? 0 : mixInfo_.Time / mixInfo_.EachGameTime;
  run.CurrentGameInfo->CountDownTime = mixInfo_.Time;
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameStartScene();
  CheckGamesRotate();
}

void GameMixController::CheckGamesRotate() {
  if (selectedGames_.empty()) return;
  loadedGameIndex_ =
      loadedGameIndex_ + 1 == static_cast<int>(selectedGames_.size()) ? 0 : loadedGameIndex_ + 1;
}

bool GameMixController::IndicatorShown() const { return indicator_ && indicator_->ActiveSelf(); }

void GameMixController::SheduleIndicator() {
  if (indicator_) indicator_->SetActive(true);
}

void GameMixController::UpdateTime(int seconds) {
  if (indicatorText_) indicatorText_->SetText("Mixing In " + std::to_string(seconds) + " Seconds");
}

void GameMixController::DeactivateAnimation() {
  UpdateTime(5);
  if (indicator_) indicator_->SetActive(false);
}

void GameMixController::SheduleNextGamePreload() {
  if (selectedGames_.empty() || !services_) return;
  const int game = selectedGames_[static_cast<size_t>(loadedGameIndex_)];
  services_->Run().CurrenPremiumGameType = static_cast<PremiumGameType>(game);
  const GameRegistry* registry = GetEngine().GetService<GameRegistry>();
  const GameEntry* entry = registry ? registry->Find(game) : nullptr;
  if (!entry) {
    LogError("game {} of the mix has no scene", game);
    return;
  }
  nextScene_ = entry->scene;
  isLoaded_ = false;
  load_ = GetEngine().LoadScene(nextScene_);
  // Held so that the running game is not replaced before LoadNextGame or AllowActivation releases
  // the scene.
  load_->SetAllowActivation(false);
  StartTask(AsynchronousLoad(load_), "preload");
}

// The task holds its own pointer, so it follows the load it was started for even after load_ is
// replaced. A cancelled load leaves the index alone, and the next preload takes the same game
// again.
Task GameMixController::AsynchronousLoad(std::shared_ptr<SceneLoad> load) {
  for (;;) {
    if (load->IsDone()) {
      CheckGamesRotate();
      co_return;
    }
    if (load->Cancelled()) co_return;
    if (load->Progress() >= 0.9f) isLoaded_ = true;
    co_await NextFrame();
  }
}

void GameMixController::LoadNextGame() {
  services_->Run().IsGameMixStarted = false;
  DeactivateAnimation();
  // A preload that is not ready yet goes in as soon as it is, rather than never.
  if (load_ && !load_->IsDone()) load_->AllowActivation();
  isLoaded_ = false;
  if (mixInfo_.GameType == GameType::CountDown)
    mixInfo_.playedCount -= 1;
  else
    mixInfo_.playedCount += 1;
}

void GameMixController::AllowActivation() {
  if (load_ && !load_->IsDone()) load_->AllowActivation();
}

}  // namespace corvane
