#pragma once

#include "engine/animation/animator.h"
#include "engine/base/event.h"
#include "engine/render/components.h"
#include "minigame/hud.h"
#include "minigame/run_controller.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Levels are numbered 1 to 20 (`Level_01` ... `Level_20`); there is no level 0.
using GameLevel = int;
inline constexpr int kBaseLineLevels = 20;

enum class BaseLineBGType { Background1 = 0, Background2 = 1, Background3 = 2 };
/// Who raised a ring event; only the ball ever does.
enum class BLTriggerObject { Ball = 0, Ring = 1 };

/// The patterns the ball travels, each with its own clip and (but for the plank hold) a picture.
enum class BaseLinePatternType {
  PlankHold = 0,
  TiltSideToSide,
  TiltFrontToBack,
  TwistSideToSide,
  OrbitRight,
  OrbitLeft,
  CornerToCornerRight,
  CornerToCornerLeft,
  RightSideWave,
  LeftSideWave,
  Wave,
  BottomV,
  TopV,
  ZigZagTopLeft,
  ZigZagTopRight,
  LeftBottomArc,
  RightBottomArc,
  StarShape,
  Star,
  ECGSmall,
  ECGBig,
  ArcShapeSmall,
  ArcShapeBig,
  TwirlIn,
  TwirlOut,
};
inline constexpr int kBaseLinePatterns = 25;
/// The pattern's name, which is also the trigger and state of its clip.
std::string_view PatternName(BaseLinePatternType type);

struct BaseLinePatternData {
  corvane::BaseLinePatternType BaseLinePatternType = corvane::BaseLinePatternType::PlankHold;
  int TargetTime = 15;  // seconds for one pass of the ball over the pattern
};

/// How a shared picture is laid for a pattern: flips, turn about z, and its pivot as a part of its size.
struct PatternInfo {
  bool FlipX = false, FlipY = false;
  int RotationAngle = 0;
  Vec2 AngerPoint{0.5f, 0.5f};
};

struct BLPatternColour {
  corvane::GameLevel GameLevel = 1;
  corvane::Color Color;
};

/// One level: its patterns, how often the list is played, the ring's size and the points a second.
struct BaseLineData {
  int LoopCount = 1;
  float TiltAngle = 0;  // carried; play does not use it
  float RingScale = 1;
  float PointPerSecond = 1;
  float Total = 0;
  corvane::GameLevel GameLevel = 1;
  corvane::BaseLineBGType BaseLineBGType = corvane::BaseLineBGType::Background1;
  std::vector<BaseLinePatternData> BaseLinePatternDataList;

  /// The time of the whole level: the passes' times, times the loops. Also kept in `Total`.
  int GetTotalTime();
};

/// The 20 authored levels, level 1 first; their totals equal the target times.
const std::vector<BaseLineData>& BaseLineLevels();
/// The tint of the pattern picture in each level.
const std::vector<BLPatternColour>& BaseLinePatternColours();
/// The target time of a level in seconds (30 ... 300); 0 for a level outside the table.
int BaslineTime(int level);
/// The laying of the shared pictures, by pattern (none for the plank hold).
const PatternInfo* PatternInfoSet(BaseLinePatternType type);

/// A picture of the pattern bundle: its size in world units (100 pixels each), its pivot, and the path
/// that the ball follows over it, in units from the pivot, from the pivot and back to it.
struct PatternPicture {
  std::string_view name;
  Vec2 size;
  Vec2 pivot;
  std::vector<Vec2> path;
};
const PatternPicture* FindPatternPicture(std::string_view name);
/// The ball's path for a pattern in the pattern's own space: its picture's path flipped about the pivot
/// and turned as the picture is laid. The plank hold rests on the centre.
std::vector<Vec2> PatternClipPath(BaseLinePatternType type);
/// The ball's animator: "Idle", and one state per pattern with a 15-s clip, entered by the trigger of
/// the pattern's name, run at the float "Speed" and left for "Idle" at the clip's end.
std::shared_ptr<const AnimatorController> BaseLineBallAnimator();
inline constexpr float kPatternClipSeconds = 15;

/// The tilt ring: it follows the board and times how long the ball stays outside it.
class BaseLineRing : public Component {
 public:
  static constexpr float kBufferTime = 3;

  bool IsActive = false;
  bool IsFocusout = false;
  float Velocity = 1.2f;
  float gyroMax = 0.005f;
  float _speed = 0.2f;
  float currentXPos = 0, currentYPos = 0;
  float scale = 0.35f;  // the outside threshold, world units
  float Pscale = 0.15f;
  float bufferTime = kBufferTime;
  double _startTime = 0;
  float elapsedTime = 0, deltaTime = 0;
  /// The fill over the ring showing the part of the three seconds spent outside.
  Image* ProgressBar = nullptr;
  Object* Ball = nullptr;
  Event<BLTriggerObject> OnBLGameTriggerEvent;
  /// A change of the warning tone: true when it starts, false when it stops; pitch follows.
  std::function<void(bool)> onWarning;

  void Init(float Scale, float tiltAngle);
  void Activate();
  void DeActivate();
  void ResetTime();
  void ReSetPosition() { ReSetPosition(0, 0); }
  void ReSetPosition(float x, float y);
  /// The outside threshold for a ring size.
  static float Threshold(float ringScale);

  void FixedUpdate() override;

 private:
  void SetWarning(bool on);
  bool warning_ = false;
};

/// The ball: it runs the clip of one pattern at a time, at the pace of the pass's target time.
class BaseLineBall : public Component {
 public:
  static constexpr float kEndOfPass = 0.99f;

  Animator* BaseLineAnimator = nullptr;
  float AnimationSpeed = kPatternClipSeconds;
  Event<> OnComplete;
  bool IsActive = false;
  float currentSpeed = 1;
  BaseLinePatternType currentPattern = BaseLinePatternType::PlankHold;

  void Start() override;
  void PlayAnimation(BaseLinePatternType type, int targetTime);
  void PauseAnimation();
  void ResumeAnimation();
  void ReSetAnimation(BaseLinePatternType type, int targetTime);
  Vec2 GetPosition() const;
  void Activate() { IsActive = true; }
  void DeActivate() { IsActive = false; }

 private:
  Task StartAnimation();
  bool subscribed_ = false;
};

/// The picture of the pattern in play, tinted for the level.
class BaseLinePattern : public Component {
 public:
  static constexpr const char* kAssetFolder = "baseline/pattern";

  SpriteRenderer* Pattern = nullptr;
  std::vector<BLPatternColour> BLPatternColourList;
  std::array<std::string, kBaseLinePatterns> BaseLinePatternAssetNames;

  void Awake() override;
  void ShowPattern(GameLevel level, BaseLinePatternType type);
  /// Whether the picture asked for last has arrived (false for the plank hold).
  bool Shown() const { return Pattern && !Pattern->texture.empty(); }

 private:
  int request_ = 0;
};

/// The backdrop of a level: one of three, put in place of the one before.
class BaseLineBG : public Component {
 public:
  static constexpr const char* kAssetFolder = "baseline/gamebackground";
  static constexpr std::array<const char*, 3> BaseLineBGTypAssetNames = {"BaseLineBG_01", "BaseLineBG_02",
                                                                         "BaseLineBG_03"};
  void Init(BaseLineBGType type);
  Object* Current() const { return current_.Get(); }

 private:
  Handle<Object> current_;
  int request_ = 0;
};

/// The record handed to the HUD: the level played.
struct BaseLineMinGameData {
  GameLevel SelectedLevel = 1;
};

class BaseLineGameController;

/// The HUD of the game: the run's clock and score, the level, and an information line at the start.
class BaseLineHudController : public MiniGameHudController {
 public:
  static constexpr double kInfoSeconds = 5;

  BaseLineHudController();
  void Init(std::any data, std::function<void()> gameOver) override;
  void ResetData(std::any data) override;
  /// The HUD clock's seconds times the level's points a second; 0 without a level in play.
  float GetScore() const;
  std::optional<int> RecordScore() const override;

  Text* Level = nullptr;
  Image* Info = nullptr;
  Image* ProgressBar = nullptr;
  BaseLineGameController* gameController = nullptr;

 private:
  void ShowLevel(const std::any& data);
};

/// The play object of one level: backdrop, picture, ring and ball, and the level's passes.
class BaseLineGameController : public Component {
 public:
  static constexpr double kStartDelay = 0.2;

  corvane::BaseLineBG* BaseLineBG = nullptr;
  corvane::BaseLinePattern* BaseLinePattern = nullptr;
  corvane::BaseLineRing* BaseLineRing = nullptr;
  corvane::BaseLineBall* BaseLineBall = nullptr;
  BaseLineHudController* hud = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  std::vector<BaseLineData> BaseLineDataList = BaseLineLevels();
  int loopIndex = 0;
  int patternIndex = 0;
  BaseLineData* CurrentBaseLineData = nullptr;
  /// Level, score and time in seconds, once per level end.
  Event<int, int, int> OnLevelFailed;
  Event<int, int, int> OnLevelSuccess;

  void Start() override;
  void InitGame(int selectedLevel);
  void StartGame();
  void StopGame();
  void ResumeGame();
  void ReSetGame();
  /// The pattern in play (the one shown last).
  const BaseLinePatternData* CurrentPattern() const;

 private:
  void ShowPattern(const BaseLinePatternData& p);
  void OnCurrentPlankComplete();
  void OnFailure(BLTriggerObject who);
  Task DelayedStart();
  int shown_ = -1;
  bool ended_ = false;
};

class GameRegistry;
/// The baseline game's scene, play object, backdrops and result screens, and its catalogue entry.
void BuildBaseLineScene(Scene& scene);
[[gnu::cold]] void RegisterBaseLineGame(Engine& engine, GameRegistry& registry);

}  // namespace corvane
