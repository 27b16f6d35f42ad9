#pragma once

#include "engine/scene/object.h"
#include "workouts/programmes/exercise_stage.h"

#include <string_view>
#include <vector>

namespace corvane {

class Camera;
class Engine;
class Scene;

/// The home screen's "how it works" film, drawn by the engine: the phone laid on the board, the figure
/// of the exercise clips walking out into a plank over it, the board tilted and twisted with what the
/// phone's screen makes of it, and the way to a first game.
inline constexpr std::string_view kHowItWorksScene = "HowItWorksScene";

/// One step of the film, shown from `start` until the next one starts: its caption and the line beneath.
struct HowItWorksStep {
  float start;
  int part;  // of the four: the phone, the plank, the movements, the first game
  const char* title;
  const char* line;
  /// Which of the app's own screens on the way to a first game is laid over the picture (home, the
  /// games menu, the game list, the game's start screen), or -1 for none.
  int screen = -1;
};

/// The steps in order, and the film's length.
const std::vector<HowItWorksStep>& HowItWorksSteps();
inline constexpr float kHowItWorksSeconds = 29.6f;
/// The step shown at a moment of the film.
const HowItWorksStep& HowItWorksStepAt(float seconds);

/// How the board lies at a moment: tilted right (near side, the player's right, down), forward (the
/// head's end down) and twisted left, in degrees.
struct BoardLean {
  float right = 0, forward = 0, twistLeft = 0;
};
BoardLean BoardLeanAt(float seconds);

/// Plays the film on the engine's clock, or holds the moment that a recording asks for.
class HowItWorksStage : public Copyable<HowItWorksStage> {
 public:
  /// Holds the film at a moment; the engine's clock no longer moves it.
  void Seek(float seconds);
  void Play() { playing_ = true; }
  float Time() const { return time_; }

  FigureRig rig;
  Camera* camera = nullptr;
  /// The phone's screen, seen flat in a corner of the picture while the board moves.
  Camera* screenCamera = nullptr;
  Object* board = nullptr;
  /// The deck's edges: near, far, the head's end and the feet's end.
  Object* edges[4] = {nullptr, nullptr, nullptr, nullptr};
  Object* phone = nullptr;
  Object* phoneScreen = nullptr;
  Object* phoneDot = nullptr;  // the ball on the phone's own screen
  Object* landing = nullptr;   // the ring that marks where the phone goes
  Object* ball = nullptr;      // the screen's ball, rolled by the tilt
  Object* wheel = nullptr;     // the screen's wheel, turned by the twist
  std::vector<Object*> trail;  // where the ball was a moment ago, fading
  Vec3 boardCentre{0};
  Vec3 toeAnchor{0};

  /// Where the screen's ball is (x right, y up, within about ±0.8 and ±0.35) at a moment.
  static Vec2 BallAt(float seconds);

  void Update() override;

 private:
  void Pose();
  void PlaceFigure();
  void PoseCamera();
  void PoseScreen();

  float time_ = 0;
  bool playing_ = true;
};

void BuildHowItWorksScene(Scene& scene);
[[gnu::cold]] void RegisterHowItWorksScene(Engine& engine);

}  // namespace corvane
