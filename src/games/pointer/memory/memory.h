#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/render/components.h"
#include "minigame/own_run.h"
#include "minigame/prompt_twist.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace simon_tags {
/// The board between the cubes: over it the pointer is on the board but on no cube.
inline constexpr const char* kBoard = "SimonBoard";
}  // namespace simon_tags

enum class SimonColor { Blue = 0, Green, Red, Yellow, Pink, Violet, Orange, Brown, NeutralZone };
enum class SimonLevel { Level1 = 0, Level2, Level3 };

/// The name of a colour's tone in the game's sound bundle.
const char* SimonToneName(SimonColor color);
GameSoundEfect SimonTone(SimonColor color);

class SimonBoardController;

/// One level: its board, the colours its turns draw from, the points of each repeated colour and the
/// sequence length at which the next level begins.
struct SimonData {
  SimonLevel Level = SimonLevel::Level1;
  std::function<SimonBoardController&(Scene&)> BoardObject;
  std::vector<SimonColor> SimonColorData;
  int Reward = 0;
  int Duration = 0;
};

/// A cube of the board, the neutral centre too: its colour, its tone and the colours beside it.
class SimonCubeController : public Component {
 public:
  static constexpr double kLightSeconds = 0.15;
  static constexpr double kFlashSeconds = 0.2;
  static constexpr int kFlashes = 4;

  GameSoundEfect SimonSound = GameSoundEfect::SimonSelectBlue;
  std::vector<SimonColor> NeibghourColors;
  SimonColor Color = SimonColor::NeutralZone;

  /// Finds the renderer and reads the glow it starts with.
  void Init();
  /// The cube lights with its tone: its glow doubled for a moment.
  void EmittCubeLight();
  /// The opening flash of a new sequence: four blinks, without the tone.
  void EmittFirstCubeLight();
  MeshRenderer* Renderer() const { return renderer_; }
  bool IsLit() const;
  /// Told when the cube lights, for the look (glow and pop); the rules never wait on it.
  std::function<void(SimonCubeController&)> onLit;

 private:
  Task Light();
  Task Flash();
  MeshRenderer* renderer_ = nullptr;
  corvane::Color start_{0, 0, 0};
};

/// The root of a board: its cubes.
class SimonBoardController : public Component {
 public:
  std::vector<SimonCubeController*> CubeControllers;
  void Init();
  /// Lights the first cube of that colour; a colour the board lacks lights nothing.
  void SelectCube(SimonColor color);
  void FlashAllCubes();
  SimonCubeController* Find(SimonColor color) const;
  bool WantsSteps() const override { return false; }
};

/// The pointer: the tilt moves it over the board, a ray from the camera tells what lies under it each
/// physics step, and the image at it grows as a hold on a cube goes on.
class SimonInputController : public Component {
 public:
  static constexpr float kPointerSpeed = 0.8f;
  static constexpr float kResetScale = 0.1f;

  Object* ProgressBar = nullptr;
  std::array<corvane::Color, 9> ColorList{};
  bool _isActive = false;
  std::function<void(SimonCubeController&)> _cubeSelectionCallback;
  std::function<void()> _pointerOnboard;
  ScreenPositionAimController* _aimcontroller = nullptr;

  void Init(std::function<void(SimonCubeController&)> cubeSelectionCallback,
            std::function<void()> pointerOnboard);
  void ResetSelection() { ResetCurserColor(); }
  void ResetCurserColor();
  void UpdateProressBar(float value, SimonColor color);
  void ChangeInputSpeed(float speed);
  void ActivateInput(bool active) { _isActive = active; }
  /// The pointer's place in the world.
  Vec2 Position() const;
  float Progress() const { return progress_; }

 protected:
  void FixedUpdate() override;

 private:
  float progress_ = kResetScale;
};

/// The older HUD: score, clock and the information box.
class SimonHudController : public GameHUDController {
 public:
  /// Also shows the mix's score so far in a game mix.
  void Init(std::function<void()> gameOver);
  void HideText() { HideInfoText(); }

 protected:
  void Awake() override;
};

/// The run: turns that light a growing sequence, the repeat by holding the pointer on each cube, the
/// move rule between picks, the twist after a mistake and the boards of the levels.
class SimonGameController : public Component {
 public:
  static constexpr float kHoldSeconds = 0.8f;
  static constexpr double kInputLockSeconds = 0.3;
  static constexpr double kTurnLeadSeconds = 0.5;
  static constexpr double kFirstColourSeconds = 2.5;
  static constexpr double kFirstColourTailSeconds = 0.5;
  static constexpr double kStepSeconds = 0.45;
  static constexpr double kFastStepSeconds = 0.35;
  static constexpr int kFastFrom = 6;
  static constexpr const char* kRecenterText = "Recenter Now!";

  corvane::SimonInputController* SimonInputController = nullptr;
  corvane::SimonHudController* SimonHudController = nullptr;
  OwnRunController* Run = nullptr;
  std::vector<corvane::SimonData> SimonData;

  std::vector<SimonColor> _simonChoosenColors;
  std::vector<SimonColor> _playerChoosenColors;
  int _score = 0;
  int _currentLevel = 0;
  int _currentDuration = 0;
  int _currentReward = 0;
  int _previousID = -1;
  bool _isGamePlaying = false;
  bool _isTwisteActive = false;
  bool _resetinputFlag = false;
  float _holdDuration = 0.3f;
  double _startTime = 0;
  bool _isRecenterRequired = false;
  bool _enableInput = false;
  Handle<SimonCubeController> _prevCube;
  Handle<SimonCubeController> _prevcurrectcube;

  void Init();
  void LoadBoard(int level);
  void RecenterToNeutralArea();
  bool IsNextNeibhour(const SimonCubeController& cube) const;
  void PlayerColorSelected(SimonCubeController& cube);
  bool IsPlayerColorSelectionCurrect() const;
  void ResetSelection();
  void ResetInputFlag();
  void ActivateTwist();
  void GameOver();

  /// The pointer's check over a cube and over the board between cubes.
  void CubeUnderPointer(SimonCubeController& cube);
  void PointerOnBoard();

  SimonBoardController* Board() const { return board_.Get(); }
  /// What happened so far, for the look and for anyone watching the run.
  int Turns() const { return turns_; }
  int WrongMoves() const { return wrongMoves_; }
  int WrongPicks() const { return wrongPicks_; }
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 private:
  Task MakeSimonTurn();
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  void Mistake(const SimonCubeController& cube);
  void TwistDone(int points);
  void RestartMenuOpened();
  Handle<SimonBoardController> board_;
  TaskId turn_;
  int turns_ = 0, wrongMoves_ = 0, wrongPicks_ = 0, levelChanges_ = 0;
};

class SimonGameSceneController : public SceneControllerBase {
 public:
  SimonGameController* Game = nullptr;
  void OnSceneReady() override;
};

/// Plays by the rules: holds the centre to start each turn, goes back to the centre after every pick
/// and from there to the cube that is due, and twists at each prompt. Once on the second board it makes
/// one forbidden move on purpose, so that a recording shows the buzzer, the twist and the fresh start.
class SimonPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  bool blunderOnSecondBoard = true;
  BoardMove Play(Engine& engine) override;

 private:
  std::vector<Vec2> pending_;
  PromptTwist twist_{14, 35, 20};
  int picked_ = -1;
  bool viaCentre_ = true;
  bool blundered_ = false;
  double settleUntil_ = 0;
};

/// Game 13: its scene, boards and scripted player.
[[gnu::cold]] void RegisterMemoryGame(Engine& engine, GameRegistry& registry);
void BuildMemoryScene(Scene& scene);
/// The three levels with their boards.
std::vector<SimonData> SimonLevels();
/// Where the pointer must stand for the ray to meet a point of the board.
Vec2 SimonPointerFor(Vec3 boardPoint);

}  // namespace corvane
