#pragma once

#include "core/screen.h"
#include "minigame/time_dialog.h"
#include "records/game_info.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// Whether a mix may start; the message to show when it may not ("" when it may).
std::string ValidateMix(const GameMixInfo& info, int gameCount);

/// The game chooser: every game that a mix or a challenge can hold, as tiles with a tick. In a game mix
/// only games of the first ticked game's orientation can be ticked; in single-phone play one game.
class ChallengeGameSelectionScreen : public ScreenControllerBase {
 public:
  ChallengeGameSelectionScreen();
  GameScreen GetScreenType() const override { return GameScreen::ChallenegeGameSelectionScreen; }
  void Show(const std::any& arguments) override;
  void Init(std::function<void(const std::string&)> handler);
  void DoneButtonSelected();
  /// The games offered, in the chooser's order.
  const std::vector<int>& Games() const { return games_; }
  Toggle* TileOf(int game) const;

  List* Tiles = nullptr;
  Button* Done = nullptr;
  Text* OrientationMessage = nullptr;

 private:
  /// One tile for each game that may be chosen, ticked as the opener chose them.
  void Fill();
  void Ticked(int game, bool on);
  std::string SelectedGames;
  std::vector<int> games_;
  std::function<void(const std::string&)> handler_;
  ToggleGroup single_;
};

/// The game mix setup: the chosen games (all of one orientation), the run kind and its times, and
/// Start, which hands the setup to the mix runner.
class GameMixScreenController : public ScreenControllerBase {
 public:
  static constexpr int kDefaultEachGameTime = 20;

  GameMixScreenController();
  GameScreen GetScreenType() const override { return GameScreen::GameMixScreen; }
  void Show(const std::any& arguments) override;
  void LoadMixInfo(const GameMixInfo& info);
  void LoadGameList(const std::string& list);
  void RemoveGame(int game);
  void ChooseGames(const std::string& selected);
  void SetTotalTime(int seconds);
  void DivideTimeEqually();
  int TimeCalculation() const;
  bool StartButtonSelected();
  const GameMixInfo& Info() const { return mixInfo_; }

  Toggle* Endurance = nullptr;
  Toggle* CountDown = nullptr;
  Image* WarningObject = nullptr;
  Button* TotalWorkoutButton = nullptr;
  Text* TotalWorkoutTimeText = nullptr;
  Toggle* DivideEquallyToggle = nullptr;
  InputField* PlayTimeForEachGameTextMin = nullptr;
  InputField* PlayTimeForEachGameTextSec = nullptr;
  Text* GameCountText = nullptr;
  List* ChosenGames = nullptr;
  Button* SelectGamesButton = nullptr;
  Button* StartButton = nullptr;
  Button* BackButton = nullptr;

 private:
  void Update() override;
  void EnduranceSelected(bool on);
  void CountdownSelected(bool on);
  void ShowEachGameTime(int seconds);
  void Save();
  void Message(const std::string& title, const std::string& text);

  GameMixInfo mixInfo_;
  std::string selectedGames_;
  int countdownTime_ = -1;
  int selectedGameCount_ = 0;
  bool landscape_ = true;
  bool loading_ = false;
  ToggleGroup kinds_;
  std::optional<TimeFieldEditing> editing_;
  bool minutesFocused_ = false;
};

}  // namespace corvane
