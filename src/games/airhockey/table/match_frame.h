#pragma once

#include "engine/scene/object.h"
#include "engine/task/task.h"
#include "engine/ui/panel.h"
#include "minigame/services.h"
#include "records/run.h"

#include <functional>
#include <string>
#include <string_view>

namespace corvane {

namespace scenes {
/// The online match's join screen and its fallback match against the computer.
inline constexpr const char* kAirhockeyMultiplayer = "AirhockeyMultiplayerScene";
inline constexpr const char* kAirHockeyAI = "AirHockeyAIScene";
}  // namespace scenes

/// The outcome of a two-sided match as it is posted: "1" won, "0" lost, "2" a draw.
namespace win_status {
inline constexpr std::string_view kWon = "1";
inline constexpr std::string_view kLost = "0";
inline constexpr std::string_view kDraw = "2";
}  // namespace win_status

/// The result of a match: eight points a second played, whatever the goals.
GameOverInfo MatchResult(float secondsPlayed);

/// The exercise body of a match: the win status first, then the run's keys, every value a string.
std::string BuildMatchExerciseBody(const GameOverInfo& info, std::string_view winStatus, const GameState& run,
                                   std::string_view accessToken, std::string_view createdDate);

/// Posts a match's result once per match scene, whoever asks: a double tap that posts "0" and a later
/// end send one record only. A failed post is reported, not kept for later: the offline queue would
/// drop the win status and count the day's progress twice.
class AHMGameOverController : public Component {
 public:
  static constexpr std::string_view kNetworkError =
      "Unable to connect to the server as a network error has occurred. Please try again later.";

  bool isScorePosted = false;

  void CreateExcercise(const GameOverInfo& overInfo, std::string_view winStatus);
  bool WantsSteps() const override { return false; }
};

/// The app's message dialog where the app has one, else the run's own message.
void ShowMatchMessage(Engine& engine, const std::string& title, const std::string& text);

/// The signed-in user's name as a match shows it: first and last name.
std::string MatchPlayerName(Engine& engine);

/// "<store>/<id>.png" with the id as one path segment, so that an id from elsewhere names no other
/// path and no query; "" for an empty id.
std::string PlayerPhotoAddress(std::string_view store, std::string_view userId);

/// The names and photos of both sides of a match, and the goal banner. Against the computer the other
/// side is "Corvane Team" with the scene's picture.
class AHMHudController : public UiPanel {
 public:
  static constexpr std::string_view kComputerName = "Corvane Team";
  static constexpr double kFillSeconds = 1;

  AHMHudController();
  Text* LocalPlayerName = nullptr;
  Text* RemotePlayerName = nullptr;
  Image* LocalPlayerProfile = nullptr;
  Image* RemotePlayerProfilePhoto = nullptr;
  Image* GoalImage = nullptr;
  bool Is_AI = false;
  /// Where the names go once known: the session's nicknames, when there is a session.
  std::function<void(const std::string&)> setLocalPlayerName, setOpponentPlayerName;
  /// The opponent's user id, for the online match.
  std::string OpponentID;

  std::string GetOpponentName() const { return RemotePlayerName->Value(); }
  void SetLocaPlayerNameProfileInfo();
  void SetRemotePlayerProfileInfo();
  void GetRemoteUserDetails(const std::string& userid);
  /// Shows the goal banner for a second.
  void ShowGoal();

 protected:
  void Start() override;

 private:
  Task FillPlayers();
  Task GoalBanner();
};

/// The score card of one side in a result pop-up: a name and a goal count.
struct AirhockeyMultiplayerScoreCardPlayerPanel {
  Text* PlayerName = nullptr;
  Text* NumberOfGoals = nullptr;
  void SetPlayerData(const std::string& name, const std::string& goals) {
    PlayerName->SetText(name);
    NumberOfGoals->SetText(goals);
  }
};

/// The result pop-ups of a match: won, lost, a draw, and the notice that the other player left before
/// the win. Player 1 is this phone's user. Each pop-up has Home and Retry, which run what the caller
/// gave last, once a click, and hide the pop-up.
class AirhockeyMultiplayerPopUpController : public UiPanel {
 public:
  enum class Kind { None, Win, Lose, Draw, OpponentLeft };
  float _popUpWaitingTime = 2;

  AirhockeyMultiplayerPopUpController();
  void YouwinActivate(const std::string& player1Name, const std::string& player1Goal,
                      const std::string& player2Name, const std::string& player2Goal,
                      std::function<void()> home, std::function<void()> retry);
  void YouLostActivate(const std::string& player1Name, const std::string& player1Goal,
                       const std::string& player2Name, const std::string& player2Goal,
                       std::function<void()> home, std::function<void()> retry);
  void DrawActivate(const std::string& player1Name, const std::string& player1Goal,
                    const std::string& player2Name, const std::string& player2Goal,
                    std::function<void()> home, std::function<void()> retry);
  /// "<name> has left the game" for a moment, then the win pop-up without score cards.
  void ActivateOpponentLeftScreen(const std::string& opponentName, std::function<void()> home,
                                  std::function<void()> retry);
  void DisablePop();
  Kind Shown() const { return shown_; }
  bool NoticeShown() const { return OpponentLeftMessage->Visible(); }

  AirhockeyMultiplayerScoreCardPlayerPanel Player1Panel, Player2Panel;
  Text* Heading = nullptr;
  Text* OpponentLeftMessage = nullptr;
  corvane::Widget* Pop = nullptr;
  corvane::Widget* ScoreCards = nullptr;
  corvane::Widget* OtherPlayerLeftStatus = nullptr;
  Button* Home = nullptr;
  Button* Retry = nullptr;

 private:
  void Open(Kind kind, const std::string& player1Name, const std::string& player1Goal,
            const std::string& player2Name, const std::string& player2Goal, std::function<void()> home,
            std::function<void()> retry);
  Task OpponentLeft();
  void Press(bool home);
  std::function<void()> _home, _retry;
  Kind shown_ = Kind::None;
  TaskId notice_;
};

}  // namespace corvane
