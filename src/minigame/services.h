#pragma once

#include "core/busy_hold.h"
#include "core/game_state.h"
#include "records/run.h"

#include <any>
#include <functional>
#include <string>
#include "engine/scene/input.h"

namespace corvane {

/// What the web service answered: the status, whether the reply says success, and its text.
struct ServiceReply {
  int status = 0;  // 0 when no reply came
  bool success = false;
  std::string text;
  /// No reply comes: the service said the session is over, and the user is being signed out.
  bool sessionEnded = false;
  bool Ok() const { return status == 200 && success; }
};

/// What the framework needs of the app around it: the run's state, the signed-in user, the exercise
/// post, messages and scene changes. The app provides one as an engine service; tests provide a fake.
/// The game id of the run (0 is the game mix).
inline int GameId(const GameState& state) { return static_cast<int>(state.CurrenPremiumGameType); }
inline bool InGameMix(const GameState& state) {
  return state.CurrentChallegeType == ChallengeType::GameMixGame;
}

/// Turns the screen: the display when there is one, else only the engine's input state.
void SetScreenOrientation(Engine& engine, ScreenOrientation orientation);

class RunServices {
 public:
  virtual ~RunServices() = default;

  /// The app state, whose run context the framework reads and writes.
  virtual GameState& Run() = 0;
  virtual bool IsOnline() const = 0;
  virtual std::string AccessToken() const = 0;
  /// The signed-in user's UniqueID, "" when nobody is signed in.
  virtual std::string UserId() const = 0;
  /// The phone's local date and time, "yyyy-MM-dd HH:mm:ss".
  virtual std::string LocalDateTime() const = 0;

  /// POST /exercises with this body; the reply comes back once, on the main thread.
  virtual void PostExercise(std::string body, std::function<void(const ServiceReply&)> done) = 0;

  /// A message dialog with an OK button; `closed` runs once it is closed (or could not open), so that
  /// what was to follow it comes after it rather than over it.
  virtual void ShowMessage(const std::string& title, const std::string& text,
                           std::function<void()> closed = {}) = 0;
  /// Shows the busy indicator for one request, until the hold lets go (or its last copy goes).
  virtual BusyHold HoldBusy() = 0;
  /// Hides the busy indicator at once, whatever holds it.
  virtual void HideBusy() = 0;

  /// Loads a scene by name, handing it an argument (a GameOverInfo, a GamePlayMode or a text).
  virtual void LoadScene(const std::string& scene, std::any argument) = 0;

  // Neighbours that hear of runs; each may do nothing.
  virtual void UpdateProgress(const std::string& /*duration*/, const std::string& /*score*/) {}
  virtual void ReportGamePlay(int /*game*/, const std::string& /*duration*/, const std::string& /*score*/,
                              const std::string& /*level*/) {}
  virtual void SaveWorkoutTime(int /*seconds*/) {}
  /// Shows the menu's footer bar with Home no longer the loaded tab, so that Home brings it back.
  virtual void ShowFooter() {}
  /// The stored "StreakMessage" flag.
  virtual int StreakMessageFlag() const { return 0; }
  virtual void SetStreakMessageFlag(int /*value*/) {}
};

}  // namespace corvane
