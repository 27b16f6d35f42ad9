#pragma once

#include "engine/math/maths.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

class AppRuntime;
class Engine;
class ScriptedPlayer;
class SimulatedBoard;
struct BoardMove;
struct GameEntry;

namespace drive {

class PacedHttp;

/// A command that could not do what it was asked; the run stops with "error: <what>".
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Something on screen that a finger can reach: a visible item with a text or an accessible name.
struct Target {
  std::string text;  // what it shows
  std::string name;  // its accessible name, or its widget's name
  Vec2 centre{0};    // engine pixels, origin at the bottom left
  Vec2 size{0};
  /// On or off for a switch or one choice of a row; empty for anything that is neither.
  std::optional<bool> checked;
  /// Presses it without a window (the widget's own click), for runs that draw nothing.
  std::function<void()> press;
  /// The item drawn for it in a window, so that what holds what can be told; none without one.
  const void* item = nullptr;
};

/// A request the app sent since the last time they were taken, and how it ended.
struct HttpExchange {
  std::string method;
  std::string url;
  std::string body;
  int status = 0;
};

/// The app under a script: its clock, its board, its screen and its answers.
class Session {
 public:
  virtual ~Session() = default;
  virtual AppRuntime& App() = 0;
  Engine& GetEngine();
  SimulatedBoard& Board();
  bool Headless();
  /// Where answers go; the log goes to standard error.
  virtual std::ostream& Out() = 0;

  /// Runs engine frames. Each reply and each film's event lands a fixed number of frames after it was
  /// asked for: a frame that one is due at waits for it in real time, so runs repeat on any machine.
  virtual void Frames(int frames) = 0;
  void Seconds(double seconds);
  /// Runs frames until done() holds; false when timeoutSeconds of engine time pass first.
  bool Until(const std::function<bool()>& done, double timeoutSeconds);
  /// Runs frames until done() holds; false once `seconds` have passed both on the wall clock and in
  /// engine time. For what may take many replies (a first download of every bundle) or keeps to real
  /// time (a match with another phone): a slow machine takes longer, but ends the wait at the same frame.
  bool UntilReal(const std::function<bool()>& done, double seconds);

  /// Every visible item with a text or a name, top-most first.
  virtual std::vector<Target> Targets() = 0;
  /// The visible target whose text or accessible name is this (or, failing that, contains it).
  Target Find(const std::string& textOrName);
  /// Real touches at a point (engine pixels): a tap, a drag by (dx, dy) over frames, or a double tap.
  virtual void Tap(Vec2 at) = 0;
  /// Presses a target as a finger would (without a window, through its widget).
  virtual void Press(Target target) = 0;
  virtual void Drag(Vec2 from, Vec2 by) = 0;
  /// Moves the mouse over the window with no button held, as a desktop user leans the board.
  virtual void Hover(Vec2 at) = 0;
  /// Types into the focused field as a keyboard would.
  virtual void Type(const std::string& text) = 0;
  /// Saves the window as a PNG; fails without a window.
  virtual void Shot(const std::string& path) = 0;
  /// Base address of the local web service the app talks to ("" when none runs).
  virtual std::string ServiceAddress() = 0;
  /// The folders of this run's data: the app's, and the local service's (its outbox holds the mails).
  virtual std::string DataFolder() = 0;
  virtual std::string ServiceDataFolder() = 0;
  /// The one-time code of the newest mail in the local service's outbox that holds one (and, given an
  /// address, went to it), or "".
  std::string NewestMailedCode(const std::string& to = {});
  /// The requests the app sent since the last call.
  virtual std::vector<HttpExchange> TakeRequests() = 0;
  /// Cuts the app off from every network, or reconnects it.
  virtual void SetNetwork(bool on) = 0;
  /// The app's network as the script sees it: paced replies, scripted replies and replies kept back.
  virtual PacedHttp& Network() = 0;
  /// What the app is still waiting for (a request, a bundle, a picture, a film), "" when nothing.
  virtual std::string Loading() = 0;

  /// Measuring: while on, the time of each engine frame (rules and physics, no drawing) is kept.
  virtual void SetMeasuring(bool on) = 0;
  virtual const std::vector<double>& StepMilliseconds() const = 0;
  /// Draws frames through the window and returns the mean time of one, in milliseconds (0 headless).
  virtual double DrawMilliseconds(int frames) = 0;
  /// Steps one frame and draws its picture at once, without waiting for replies still on their way as
  /// the paced frames do; returns the milliseconds it took (0 headless).
  virtual double DrawNowMilliseconds() = 0;
  /// How long the previous command took, in wall-clock milliseconds.
  double previousCommandMilliseconds = 0;
  double measureLoadMilliseconds = 0;
  /// The drawing quality the script asked for: a start screen that offers the choice is set to it, as
  /// a user would pick it there, so that a game is measured at the level it was asked for.
  std::optional<int> chosenQuality;
  /// Set by "relaunch": after the command the app is closed and opened again on the same data, with
  /// this launch link ("" for none).
  std::optional<std::string> relaunchLink;
  /// Set by "newphone" with the relaunch: the app opens on a data folder of its own, a second phone
  /// on the same service.
  bool freshPhone = false;
};

using Command = std::function<void(Session&, const std::vector<std::string>& arguments)>;

/// Adds a command to the table. Each file of commands registers its own with a static Registration.
void Register(std::string name, std::string usage, Command command);

struct Registration {
  Registration(std::string name, std::string usage, Command command) {
    Register(std::move(name), std::move(usage), std::move(command));
  }
};

// Reading arguments.
float Number(const std::vector<std::string>& arguments, size_t index, const char* what);
void Expect(const std::vector<std::string>& arguments, size_t count, const char* usage);
/// The arguments from index on, joined by spaces (for texts with spaces).
std::string Rest(const std::vector<std::string>& arguments, size_t index);

/// One frame of a game's scripted player: while the game's scene runs, its move reaches the board
/// (what has not changed since `last` is not sent again) and becomes `last`; then one engine frame
/// passes. Returns the move, or a still one when the scene is not the game's.
BoardMove PlayFrame(Session& s, const GameEntry& entry, ScriptedPlayer& player, BoardMove& last);

}  // namespace drive
}  // namespace corvane
