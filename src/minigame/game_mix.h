#pragma once

#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "minigame/services.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

class GameRegistry;
class MainGameController;

/// Runs a game mix: shuffles the chosen games, starts the first through the start scene, and, driven by
/// the run clock, announces the next game for five seconds ("Mixing In 5 Seconds"), preloads it three
/// seconds ahead and switches to it, carrying the score and the clock. Lives on a persistent object.
class GameMixController : public Component {
 public:
  static GameMixController* Find(const Engine& engine);
  /// The runner, or an error naming it when there is none.
  static GameMixController& GetSharedInstance(const Engine& engine);

  void Init(GameMixInfo info);
  GameMixInfo& MixInfo() { return mixInfo_; }
  const GameMixInfo& MixInfo() const { return mixInfo_; }
  float ElapsedTime() const { return elapsedTime_; }
  void SetElapsedTime(float t) { elapsedTime_ = t; }
  const std::vector<int>& SelectedGames() const { return selectedGames_; }
  const std::string& NextScene() const { return nextScene_; }

  // The clock's calls (see TimerController).
  void SheduleIndicator();
  void UpdateTime(int seconds);
  void DeactivateAnimation();
  void SheduleNextGamePreload();
  void LoadNextGame();
  void AllowActivation();

  /// The indicator panel ("Mixing In n Seconds").
  Text* IndicatorText() const { return indicatorText_; }
  bool IndicatorShown() const;

 protected:
  void Awake() override;

 private:
  void CreateGameList();
  void StartGameMix();
  void CheckGamesRotate();
  Task AsynchronousLoad(std::shared_ptr<SceneLoad> load);

  RunServices* services_ = nullptr;
  GameMixInfo mixInfo_;
  float elapsedTime_ = 0;
  std::vector<int> selectedGames_;
  int loadedGameIndex_ = 0;
  std::string nextScene_;
  std::shared_ptr<SceneLoad> load_;
  bool isLoaded_ = false;
  Handle<Object> indicator_;
  Text* indicatorText_ = nullptr;
};

}  // namespace corvane
