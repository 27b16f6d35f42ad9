#pragma once

#include "engine/scene/engine.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class ScriptedPlayer;

/// How a game meets the framework: through the run controller and its HUD (the newer frame), or
/// driving the older HUD and its clock itself.
enum class GameTemplate { RunController, OwnController };

/// One playable game: what the framework needs to start it, and how to play it by script.
struct GameEntry {
  int id = 0;
  std::string enumName;  // the PremiumGameType name, which also names its pictures
  std::string title;
  std::string scene;  // the GameScene name its scene is registered under
  bool portrait = false;
  GameTemplate frame = GameTemplate::RunController;
  SceneBuilder build;
  /// How the game is played, one short step a line ("Tilt left and right to steer the snake."): the
  /// start screen shows it when the game has no clip, and the instruction clips are captioned with it.
  std::string instructions;
  /// How long the game's scene runs before its clock starts (a warm-up that its scripted player goes
  /// through), for whoever waits for the run: the journeys.
  double leadInSeconds = 0;
  /// For a game that opens on a menu of its own (the level games, which the start scene does not
  /// wrap): the presses a person makes there to begin playing. Whoever plays the game by script (the
  /// drive's `game`, the journeys) makes them once the game's scene runs.
  std::function<void(Engine&)> enterPlay;
  /// Makes the game's scripted player: it reads the scene and acts only through the board.
  std::function<std::unique_ptr<ScriptedPlayer>()> player;
};

/// The games that are built, by id. Adding a game adds one entry; every registered game is covered by
/// the journeys that run over this table.
class GameRegistry {
 public:
  void Add(GameEntry entry);
  const GameEntry* Find(int id) const;
  const GameEntry* FindByScene(std::string_view scene) const;
  const std::vector<GameEntry>& All() const { return games_; }
  /// Registers every game's scene with the engine.
  void RegisterScenes(Engine& engine) const;

 private:
  std::vector<GameEntry> games_;
};

/// Where a player holds the board: the accelerometer's x and y in g, and the twist in degrees to the
/// left of where it rests.
struct BoardMove {
  Vec2 tilt{0};
  float twist = 0;
  /// Starts a squat this frame (the squat games count them from the accelerometer).
  bool squat = false;
  /// The accelerometer's length in g, which a squat takes below 1 and back (`SquatWeight`); the tilt
  /// keeps its direction.
  float weight = 1;
  /// A push along the screen's normal this frame, in g, added to the accelerometer's z. A knock that a
  /// game reads as a rise of z between two frames should rise over a few frames: a rise seen in one
  /// frame only can fall between two physics steps and be missed.
  float lift = 0;
};

/// How long the simulated board takes for one squat, and its accelerometer's length `seconds` into it:
/// lighter going down, heavier coming up, 1 before and after.
inline constexpr float kSquatSeconds = 1.2f;
float SquatWeight(float seconds);

/// Plays a game by script: each frame it may read the scene, and it answers only with a way to hold
/// the board, as a person would. Tools turn the answer into movements of the simulated board.
class ScriptedPlayer {
 public:
  virtual ~ScriptedPlayer() = default;
  /// Called once a frame before the engine's frame.
  virtual BoardMove Play(Engine& engine) = 0;
};

/// What a scripted player decides now, acted on some frames later, as by a person who reacts late.
/// Until the first decision comes through it answers a value left at rest.
template <class Move>
class LateReaction {
 public:
  explicit LateReaction(int frames) : frames_(static_cast<std::size_t>(frames)) {}
  Move Pass(Move decided) {
    pending_.push_back(decided);
    if (pending_.size() <= frames_) return Move{};
    Move move = pending_.front();
    pending_.pop_front();
    return move;
  }
  /// Forgets what was decided, for a fresh start after a pause in play.
  void Clear() { pending_.clear(); }

 private:
  std::deque<Move> pending_;
  std::size_t frames_;
};

/// The twist of a scripted player clearing a recovery prompt, `frame` frames into it: to the left,
/// ramping up over `ramp` frames, and from frame `switchAt` on to the right the same way.
inline float RecoveryTwist(int frame, float degrees, int switchAt, float ramp) {
  return frame < switchAt ? degrees * std::min(1.0f, static_cast<float>(frame) / ramp)
                          : -degrees * std::min(1.0f, static_cast<float>(frame - switchAt) / ramp);
}

/// Holds the board so at once, in the engine's input: for tests that step the engine themselves. The
/// attitude leans with the tilt as the phone reports it (x falls on a forward tilt).
void ApplyBoardMove(const BoardMove& move, InputState& input);

}  // namespace corvane
