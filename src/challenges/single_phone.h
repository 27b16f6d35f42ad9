#pragma once

#include "challenges/challenge_screen.h"
#include "records/run.h"
#include "records/stored_records.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

/// One player's result as posted at the end of single-phone play.
struct SinglePhoneEmailData {
  std::string first_name, last_name;
  std::optional<std::string> email;
  std::string score, duration, display_time, rank;
  std::optional<std::string> user_id;
  std::string game_type = "Cd";
  std::optional<std::string> application_id, user_date;
};

namespace single_phone {

/// "01 : 35" for 95.7 seconds, "62 : 05" for 3725: whole minutes and seconds.
std::string DisplayTime(float seconds);
/// "04:02", "01:05:09": the player row's time.
std::string RowTime(float seconds);
/// The players ranked by best score, highest first; equal scores keep their order.
std::vector<SinglePhoneEmailData> Ranked(const std::vector<SinglePhoneModePlayerInfo>& players);
/// The body of the results post: the token, the results in rank order and the local time.
std::string ResultsBody(const std::string& accessToken, const std::vector<SinglePhoneEmailData>& results,
                        const std::string& userDate);
/// Adds a player named as typed to the in-memory list and the stored list of the current kind; none for
/// a name of blanks.
std::optional<SinglePhoneModePlayerInfo> AddPlayer(const std::string& name);

}  // namespace single_phone

/// The set-up of single-phone play: the kind (endurance or count-down, each with its own players), the
/// ranking and the game; Create leads to the players.
class SinglePhoneGameTypeScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SinglePhoneGameTypeScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void EnduranceSelected();
  void CountDownSelected();
  void GameSelection();
  void CreateChallengeSelected();
  const SinglePlayerSettingsInfo& Settings() const { return settings_; }

 private:
  void AskTime(std::function<void()> then);
  void ShowGame();
  SinglePlayerSettingsInfo settings_;
  ToggleGroup kinds_, rankings_;
  Toggle *EnduranceToggle = nullptr, *CountDownToggle = nullptr, *BestScoreToggle = nullptr,
         *TotalScoreToggle = nullptr;
  Text *gameName = nullptr, *timeText = nullptr;
  Image* gamePicture = nullptr;
};

/// The players of single-phone play, each with their last time and best score and a Play button; players
/// are added by name, and End posts everyone's result.
class SinglePhonePlayerListScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SinglePhonePlayerListScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void AddPlayersSelected();
  void EndChallengeSelected();
  List& Players() { return *players; }

 private:
  void AddRow(const SinglePhoneModePlayerInfo& player);
  InputField* nameField = nullptr;
  Button* EndButton = nullptr;
  List* players = nullptr;
};

/// A player's turn just played: the time and the score counting up, Play again after 3, 2, 1, the
/// players, and home. It records the run on the player before anything else.
class SinglePhoneGameOverScreen : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GameOverScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void PlayAgainSelected();
  void SinglePhonePlayerListSelected();
  void HomeSelected();

 private:
  void Update() override;
  /// The e-mail question, once, for a player who has left no address.
  void AskForEmail();
  GameOverInfo info_;
  bool emailDue_ = false;
  float countUp_ = -1;
  int shownScore_ = 0;
  int countdown_ = 0;
  float countdownLeft_ = 0;
  Text *scoreText = nullptr, *timeText = nullptr, *nameText = nullptr, *countdownText = nullptr;
  Widget* countdownObject = nullptr;
};

/// After a run: asks the player for an e-mail, which registers them as a guest of the signed-in user.
/// Its card repeats the turn's result, which it lies over.
class SinglePhoneSendResultScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SinglePhoneSendResultScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void SendSelected();

 private:
  InputField* emailField = nullptr;
  Text *resultName = nullptr, *resultScore = nullptr, *resultTime = nullptr;
};

/// The players after a run, best score first: any of them plays next from their row; players can be added;
/// End posts the results, and then only Close remains.
class GameOverSinglePhonePlayerListScreenController : public ChallengeScreen {
 public:
  explicit GameOverSinglePhonePlayerListScreenController(GameScreen screen) : screen_(screen) {}
  GameScreen GetScreenType() const override { return screen_; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void EndChallengeSelected();

 private:
  void AddRow(const SinglePhoneModePlayerInfo& player);
  GameScreen screen_;
  bool ended_ = false;
  Button *BackButton = nullptr, *AddButton_ = nullptr, *EndButton = nullptr, *CloseButton = nullptr;
  List* players = nullptr;
  Text* Heading = nullptr;  // "Players", and "Final ranking" once the challenge has ended here
};

/// The name of a player to add.
class SinglePhoneAddPlayerScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SinglePhoneAddPlayerScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  std::function<void(const SinglePhoneModePlayerInfo&)> added;

 private:
  InputField* nameField = nullptr;
};

/// The final ranking: place, name, time and score of every player.
class SinglePhoneEndChallengePlayerListScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::SinglePhoneEndChallengePlayerListScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

 private:
  List* rows = nullptr;
};

}  // namespace corvane
