#pragma once

#include "engine/animation/animator.h"
#include "games/runners/corechase/core_chase.h"

#include <functional>
#include <string>

namespace corvane {

class ColorChaseProPlayerController;

namespace chase_tags {
inline constexpr const char* kBrick = "Brick";
inline constexpr const char* kCone = "cone";
inline constexpr const char* kTunnelIn = "CSCoin";
inline constexpr const char* kTunnelOut = "CSStack";
inline constexpr const char* kTunnelSign = "CSEndArc";
}  // namespace chase_tags

/// A squat pulse: the board's reading is shorter than gravity (squared length between 0.5 and 0.8) and
/// not tipped far to the right.
bool IsSquatPulse(Vec3 acceleration);

/// The timed exercise prompt: its text, a bar that counts ten seconds down, then "WELL DONE!" for a
/// second before it closes and pays through its callback.
class ColorChaseProInstructionController : public Component {
 public:
  static constexpr float kSeconds = 10;

  /// Builds the prompt under a scene's UI root, hidden.
  static ColorChaseProInstructionController& Create(Object& uiRoot);

  Handle<Object> InstructionScreen;
  Text* insText = nullptr;
  Slider* ProgressBar = nullptr;
  float currCountdownValue = 0;

  void ShowInstruction(std::string text, std::function<void()> completed);
  /// Ends a prompt under way and pays it.
  void HideInstruction();
  /// Ends a prompt under way without paying it (the run has been paused for good).
  void Cancel();
  bool IsShown() const { return isShown; }

 private:
  Task CountDown(float from);
  void Close();
  bool isShown = false;
  std::function<void()> _completed;
};

/// The needle gauge of the recovery twist: the needle swings three degrees for each degree of twist,
/// against its sign, and marks the side it leans to.
class MeterTwistIndicator : public TwistIndicatorController {
 public:
  static constexpr float kNeedleScale = -3;
  Slider* Needle = nullptr;  // the needle's angle, for the layout
  Quat target = math::FromEuler({0, 0, -1});
  float to = 0, toRotate = 90;

  void LeftIndicatorProgress(float twist) override;
  void RightIndicatorProgress(float) override {}
  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void ShowIndicator() override;
  void HideIndicator() override;
  void Update() override;

  /// The needle's angle about the view axis, 0..360.
  float NeedleAngle() const;
  Quat NeedleRotation() const { return needle_; }
  void SetNeedle(Quat rotation);

 private:
  Task CloseAfter(double seconds, bool timed, float interval);
  Quat needle_{1, 0, 0, 0};
  bool paying_ = false;
};

/// The pro HUD: the core chase HUD with the leg-lift prompt every 20 seconds of clock time, and the box
/// that tells a squatting player what to do.
class CoreChaseProHudController : public CoreChaseHudController {
 public:
  static constexpr int kPromptEvery = 20;
  static constexpr int kPromptPoints = 100;

  CoreChaseProHudController() { SetLayout("corechasepro/CoreChaseProHud"); }
  std::string message = "ALTERNATING LEG LIFTS";
  std::string previousMessage;
  bool isMessageShown = false;
  int Count = 1;
  ColorChaseProInstructionController* instructionController = nullptr;
  ColorChaseProPlayerController* ColorChasePlayer = nullptr;
  bool isSquatScene = false;
  Image* squatInstructionObj = nullptr;
  Text* squatInstructionText = nullptr;

  void ShowSquatInstruction(std::string text);
  void HideSquatInstruction();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void completed();
};

/// The pro ball, and in the squat form a skater: it smashes blocks, bricks and lamps of its colour, is
/// stopped by the others and by every cone. The ball twists free (30 points); the skater is knocked
/// down and gets up with four squat pulses, rides tunnels at a speed that the pulses raise, and earns
/// points for the distance ridden.
class ColorChaseProPlayerController : public ColorChasePlayerController {
 public:
  ColorChaseProPlayerController();

  // The squat form.
  int squatPlayerSpeed = 25;
  int distanceScore = 10;
  static constexpr float kDistanceStep = 40;
  static constexpr double kStartDelay = 4;
  static constexpr double kPulseLock = 1;
  static constexpr double kTunnelPulseLock = 0.2;
  static constexpr double kTunnelEntryWindow = 4;
  Vec3 startPos{0};
  float distance = 0, prevDistance = 0;
  int squatPulsesCounter = 4;
  int squatPulseScore = 20;
  bool isSquatPulses = false;
  bool isTunnelMove = false;
  bool isTunnelStartHit = false;
  int tunnelIdleSpeed = 8;
  float forwardSpeed = 1;
  float _playerSpeedFactor = 4, speedMultiplayer = 2;
  float _playerTunalMaxSpeed = 25;
  float tiltSpeed = 5;
  bool isTunalSquat = false;
  int squatPulesCounter = 0;
  int squatPulesCount = 0;
  bool isPauseGame = false;
  Animator* playerAnim = nullptr;
  int moveType = 0;
  CoreChaseCamera* squatCamera = nullptr;

  Handle<ParticleEmitter> particle;
  ColorChaseProInstructionController* colorChaseProInstructionController = nullptr;
  CoreChaseProHudController* proHud = nullptr;

  void StartGame() override;
  void PauseGame() override;
  /// The leg-lift prompt's points, added to the run's score.
  void AddPromptPoints(int points);
  bool KnockedDown() const { return down_; }
  int Bricks() const { return bricks_; }
  int Cones() const { return cones_; }
  int GetUps() const { return getUps_; }
  int Tunnels() const { return tunnels_; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void SquatUpdate();
  /// A wrong block, brick or cone: the ball stops, the skater falls.
  void Hit(Object& o);
  void PlayParticle();
  Vec3 Position() const;
  int bricks_ = 0, cones_ = 0, getUps_ = 0, tunnels_ = 0;
  bool down_ = false;
};

/// The pro scene: the core chase scene with the needle gauge and the prompt, or in the squat form the
/// skater's environment, a clock that starts 4 s into the scene and a camera that dips in tunnels.
class ColorChaseProGameSceneController : public ColorChaseGameSceneController {
 public:
  bool isSquatScane = false;
  ColorChaseProInstructionController* colorChaseProInstructionController = nullptr;
  MeterTwistIndicator* twistIndicatorController = nullptr;

 protected:
  void Wired(ColorChasePlayerController& ball) override;
};

/// Plays the pro form as the core chase player does, smashing bricks and lamps too and dodging cones;
/// its one stop on purpose it twists free 26 degrees each way. In the squat form it stands up again
/// with a squat a little over a second apart and squats through tunnels.
class CoreChaseProPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  int wrongAfter = 5;
  float twistDegrees = 26;
  /// Squats in tunnels (a player who does not is slower through them).
  bool tunnelSquats = true;
  /// Keeps its stop on purpose out of the leg-lift prompt's time.
  bool sparePrompt = true;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  bool wrongDone_ = false, aiming_ = false, twistedLeft_ = false;
  int sinceSquat_ = 1000;
};

/// The lateral offset of the nearest cone ahead within `within` units, if any.
bool NextCone(const ColorChasePlayerController& ball, double within, float& lateral);

[[gnu::cold]] void RegisterCoreChaseProGames(Engine& engine, GameRegistry& registry);
void BuildCoreChaseProScene(Scene& scene);
void BuildCoreChaseProSquatScene(Scene& scene);

}  // namespace corvane
