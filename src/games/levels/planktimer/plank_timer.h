#pragma once

#include "core/navigation.h"
#include "core/scene_controller_base.h"
#include "engine/ui/panel.h"
#include "minigame/hud.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class Collider;

/// The bands round the centre, from the inside out.
namespace plank_tags {
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kHole = "Hole";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kRough = "Rough";
}  // namespace plank_tags

/// Where the pointer is: the centre (green), the yellow band, the red bands and the dark water beyond.
enum class RingColor { Red = 0, Green = 1, Yellow = 2, DarkRed = 3, VeryDarkRed = 4, Black = 5 };
/// What each ring marker stands for; kept with the marker, nothing scores by it.
enum class RingType { Green = 0, Red = 1, yellow = 2, Outer1 = 3, Outer2 = 4 };

/// The multiplier label and the score panel's colour, with the clock texts.
class PlankTimerHudController : public MiniGameHudController {
 public:
  static constexpr Color kGreen = Color{23 / 255.0f, 161 / 255.0f, 0 / 255.0f};
  static constexpr Color kYellow = Color{236 / 255.0f, 213 / 255.0f, 23 / 255.0f};
  static constexpr Color kRed = Color{212 / 255.0f, 0 / 255.0f, 23 / 255.0f};
  static constexpr double kBonusSeconds = 2;

  PlankTimerHudController();
  /// 0: "3X" green; 1: "2X" yellow; 2 and 3: "1X" red. Other types change nothing.
  void SetScoreColor(int type);
  /// Shows the bonus picture for two seconds.
  void ShowBonus();
  Task BonusEnabler();

  Text* multipleText = nullptr;
  Image* BonusImage = nullptr;
  Image* scoreBg = nullptr;
  /// The bonus bar's fill, read back by the bar.
  Image* ProgressBar = nullptr;
};

/// The bonus bar: four seconds of counting in the centre, then the bar fills over
/// `ProgressTimeInterval`; a full bar is worth 50 and the next one begins. Leaving the centre empties it.
class PlankTimerRingsManager : public Component {
 public:
  static constexpr int kBonusPoints = 50;
  static constexpr int kCountsBeforeFill = 5;

  float ProgressTimeInterval = 3;
  float ProgressTime = 0;
  bool IsPlayerInsideGreenRing = false;
  bool _isTimerStarted = false;
  bool _isFiveSecondsReached = false;
  bool _isPlaying = false;
  int waitTime = 0;
  Image* ProgressBar = nullptr;
  std::function<void()> _gotBonus;

  void InSideGreenRing();
  void OutOfGreen();
  void Update() override;
  float Fill() const { return ProgressBar ? ProgressBar->FillAmount() : 0; }

 private:
  void Count();
  void SetFill(float f) {
    if (ProgressBar) ProgressBar->SetFillAmount(f);
  }
};

/// The ring marker on each band.
class PlankTimerRingController : public Component {
 public:
  RingType ringType = RingType::Green;
  bool WantsSteps() const override { return false; }
};

/// Carries the rings between three positions in the dynamic mode: 2, 1, 0, 1, 2, ... with a pause at
/// each.
class PlankTimerDynamicModeController : public Component {
 public:
  float TimeInterval = 3;
  float Speed = 1;
  std::vector<Vec3> MovePositions;
  Object* RingParent = nullptr;
  int _index = 1;
  int _indexValue = 1;
  double _timeCounter = 0;
  bool _isReadyToMove = false;
  bool _isWorking = false;
  Vec3 _nextPosition{0};
  /// Told when the rings set off and when they arrive.
  std::function<void(const std::string& event)> onEvent;

  void StartDynamicMovement();
  void ResumeDynamicGameplay() { _isWorking = true; }
  void PauseDynamicGameplay() { _isWorking = false; }
  void ResetPosition();
  void Update() override;
};

/// The pointer: follows the tilt over the rings and scores each tick, faster the nearer the centre.
class PlankTimerPlayerController : public Component {
 public:
  float _speed = 0.2f;
  float gyroMax = 0.005f;
  float Velocity = 1.2f;
  float currentXPos = 0, currentYPos = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  RingColor _currentRingColor = RingColor::Green;
  float timeCheck = 0.1f;
  float _greenCheckTime = 0.1f;
  float _yellowCheckTime = 0.3f;
  float _redCheckTime = 1;
  float _darkReturnCheckTime = 1.5f;
  int countUpTime = 0;
  bool _isPlaying = false;
  bool _isInsideGreen = false;
  PlankTimerMode _gameMode = PlankTimerMode::Static;
  /// Switched as the zone changes: the "Coin", "Obstacle", "Hole" and "Ground" bands.
  Collider* greenRing = nullptr;
  Collider* yellowRing = nullptr;
  Collider* RedringRing = nullptr;
  Collider* OuterRing1 = nullptr;
  PlankTimerHudController* hudController = nullptr;
  Object* TextPosition = nullptr;
  TiltAim* aim = nullptr;
  /// Told of each zone change and tick, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Init(std::function<void(int, RingColor, bool)> changedRingColor,
            std::function<void()> collidedWithBound, std::function<void()> insideGreen,
            std::function<void()> outsideGreen, PlankTimerMode gameMode);
  void StartGame();
  void PauseGame();
  void ResetGame();

  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Task CountUp();
  void StartCountUp();
  void StopCountUp();
  void SetRing(Collider* ring, bool on);
  void ReportInside();
  void ReportOutside();
  void Background(int which);
  void Emit(const std::string& event) const;

  std::function<void(int, RingColor, bool)> _changedRingColor;
  std::function<void()> _collidedWithBound, _insideGreen, _outsideGreen;
  bool reported_ = false;
  int backgroundSound_ = 0;
};

/// The scene's root: reads the mode, joins pointer, bonus bar, ring mover and HUD, and starts play.
class PlankTimerGameControler : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kResumeSeconds = 0.2;

  MiniGameController* miniGameController = nullptr;
  PlankTimerPlayerController* playerController = nullptr;
  PlankTimerDynamicModeController* DynamicModeController = nullptr;
  PlankTimerRingsManager* RingsManager = nullptr;
  PlankTimerHudController* hud = nullptr;
  PlankTimerMode GameMode = PlankTimerMode::Static;

  void OnSceneReady() override;
  void ActivateTwist();

 private:
  Task StartGame();
  Task ResumeGame();
  void Pause();
};

/// Game 20: its scene, world and scripted player.
[[gnu::cold]] void RegisterPlankTimerGame(Engine& engine, GameRegistry& registry);
void BuildPlankTimerScene(Scene& scene);

}  // namespace corvane
