#pragma once

#include "core/scene_controller_base.h"
#include "engine/ui/panel.h"
#include "games/levels/slicing/slicing.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/services.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class FBShareController;

enum class VovedUvazoLevelStatus { Loss = 0, Win = 1 };

/// The level records, handed out by level number.
class VovedUvazoLevelController : public Component {
 public:
  std::vector<VovedUvazoLevelData> LevelData;
  int LevelCount = 0;
  std::function<void(const VovedUvazoLevelData&)> callback;

  void FetchLevelData(int level);
  void levelCompleted() { LevelCount += 1; }
  bool WantsSteps() const override { return false; }
};

/// The game's own HUD items over the framework's: fruits still to slice, the level, and the 3-2-1.
class VovedUvazoAdditionalUIController : public UiPanel {
 public:
  VovedUvazoAdditionalUIController();
  Text* RemainingCount = nullptr;
  Text* Level = nullptr;
  Text* CountDownTime = nullptr;
  Widget* CountDown = nullptr;
  std::function<void(bool isRestart)> completed;

  void Init(std::function<void(bool)> callback) { completed = std::move(callback); }
  void ShowRemainingCount(int n) { RemainingCount->SetText(std::to_string(n)); }
  void SetLevel(const std::string& text) { Level->SetText("Level " + text); }
  void StartCountdownTimer(int value, bool isRestart);
  bool Counting() const { return CountDown->Visible(); }

 private:
  Task CountDownTask(int value, bool isRestart);
};

/// One button of the level menu and its looks: locked, current, completed and selected.
struct VovedUvazoLevel {
  /// The seven pictures of a level button, as icons of the app's set and their colours.
  enum class Sprite {
    LockedIndicator,
    BlackPlainIndicator,
    CompletedIndicator,
    CurrentLevelIndicator,
    QuestionMarkCurrentSelected,
    QuestionMark,
    CurrentAchievement
  };
  static const char* SpriteIcon(Sprite sprite);

  int GameLevel = 1;
  Button* LevelBtn = nullptr;
  Image* LevelIndicator = nullptr;
  Image* Achievement = nullptr;
  bool spinning = false;
  std::function<void(int)> OnDiraruZavizLevelSelected;

  void Init(int stored);
  void SetImage(int stored);
  void resetImage(int stored);
  void EnableRotatingAnimation();
  void DisableRotatingAnimation();
  Sprite indicator = Sprite::LockedIndicator;
  Sprite achievement = Sprite::QuestionMark;

 private:
  void Show(Sprite indicatorSprite, std::optional<Sprite> achievementSprite, bool smallAchievement = false);
};

/// The level menu the scene opens on: twenty level buttons, Start, Back, the instruction video and the
/// level board.
class VovedUvazoMenuScreenController : public UiPanel {
 public:
  static constexpr int NumberOfLevels = 20;
  VovedUvazoMenuScreenController();

  Button *BackBtn = nullptr, *StartBtn = nullptr, *InstructionBtn = nullptr, *LeaderboardBtn = nullptr;
  std::array<VovedUvazoLevel, NumberOfLevels> VovedUvazoLevelList;
  int selectedLevel = 1;
  Event<int> OnDiraruZavizLevelSelected;

  void Init(std::function<void(int)> levelChanged, std::function<void(int)> music);
  void setupLevels();
  void VovedUvazoLevelSelected(int level);
  void StartButtonClicked();
  void LevelCompletd();
  void ShowMenuScreen();
  /// Opens the level board (screen 88) over the menu; offline, nothing happens.
  void LeaderBoardSelected();

 private:
  int StoredLevel() const;
  void Instruction();
  std::function<void(int)> levelChanged_, music_;
};

/// After a won level: its gift, its text, Menu and Next level.
class VovedUvazoWinScreenController : public UiPanel {
 public:
  VovedUvazoWinScreenController();
  Button *NextLevel = nullptr, *MenuRedirection = nullptr;
  Text *LevelText = nullptr, *GiftInfo = nullptr;
  Image* LevelGift = nullptr;
  std::vector<std::string> GiftSprite, WinTexts;

  void Init(std::function<void()> menu, std::function<void()> next);
  void EnableWinScreen(int level);
};

/// After a lost level: Restart it, or end the run.
class VovedUvazoFailedScreenController : public UiPanel {
 public:
  VovedUvazoFailedScreenController();
  Button *RestartLevel = nullptr, *GameOver = nullptr;
  Text* LevelText = nullptr;

  void Init(std::function<void()> restart, std::function<void()> gameOver);
  void EnableFailPop(bool show, int level);
};

/// The level run: starts and ends each level, posts its result, and plays its music.
class VovedUvazoGameController : public Component {
 public:
  static constexpr double kTwistDelaySeconds = 0.1;

  VovedUvazoFruitSpawner* Spawner = nullptr;
  VovedUvazoBlade* Blade = nullptr;
  std::vector<std::string> BladePref;  // blade templates, one per level
  std::string bladeBundle;
  MiniGameController* miniGameController = nullptr;
  VovedUvazoLevelController* LevelController = nullptr;
  VovedUvazoParticleController* ParticleController = nullptr;
  VovedUvazoWinScreenController* LevelWinController = nullptr;
  VovedUvazoFailedScreenController* LevelFailController = nullptr;
  FBShareController* ShareCard = nullptr;
  VovedUvazoAdditionalUIController* AdditionalUIController = nullptr;
  /// Where the blade's world answers a slice, a bomb or a level's end: shakes, pops and words.
  std::function<void(const std::string& what, Vec3 where)> feedback;

  int _countDownTime = 0;
  int CurrentSelectedLevel = 1;
  bool _isGamePlaying = false;

  void Init(std::function<void()> levelCompleted, std::function<void()> goTomenuScreen, Event<int>& selected);
  void SetCurrentLevel(int level);
  void PlayBGMAccordingToLevel(int level);
  void PostScoreToServer(int level, int score, int time, VovedUvazoLevelStatus status);
  void stopPlay();
  void startPlay();

 private:
  void OnLevelSelected(int level);
  void ApplyLevel(const VovedUvazoLevelData& data);
  void startGame();
  void startNewLevel();
  void levelWin();
  void levelFailed();
  void ReportScore(int score, Vec3 where, int remaining);
  void BombSliced(Vec3 where);
  void Restart();
  void NextLevel();
  void MakeBlade(int level);
  Task WinTask(int level);
  RunServices* Services() const;
  void Say(const std::string& what, Vec3 where);

  std::function<void()> _levelCompleted, _gotoMenuScreen;
  VovedUvazoLevelData level_;
  int pendingPosts_ = 0;
};

/// The scene's root: opens the level menu and hands it and the run to the game controller.
class VovedUvazoGameSceneController : public SceneControllerBase {
 public:
  VovedUvazoMenuScreenController* menu = nullptr;
  VovedUvazoGameController* game = nullptr;
  void OnSceneReady() override;
};

/// Game 25: its scene, templates and scripted player.
[[gnu::cold]] void RegisterVovedUvazoGame(Engine& engine, GameRegistry& registry);
void BuildVovedUvazoScene(Scene& scene);
std::unique_ptr<ScriptedPlayer> MakeVovedUvazoPlayer();

}  // namespace corvane
