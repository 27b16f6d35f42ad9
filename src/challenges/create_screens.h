#pragma once

#include "challenges/challenge_screen.h"

#include <optional>

namespace corvane {

/// A challenge being made, handed from the name screen to the set-up screen.
struct ChallengeDetails {
  std::string ChallengeName;
  int LeaderboradType = 1;  // 1 best single run, 2 total
};

/// The first step of a new challenge: its name (checked, and asked of the bad-word filter), its kind and
/// how its members are ranked.
class CreateGroupScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::CreateGroupScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void CreateSelected();
  void ChallengeToggleSelected(int kind);
  void LeaderBoardTypeToggleSelected();
  const ChallengeDetails& Details() const { return details_; }

 private:
  ChallengeDetails details_;
  InputField* GroupNameInputField = nullptr;
  Text *GroupNameCountText = nullptr, *EnduranceText = nullptr, *CountDownText = nullptr,
       *AccumulatedText = nullptr;
  ToggleGroup kinds_, rankings_;
  Toggle *Endurance = nullptr, *CountDown = nullptr, *Accumulated = nullptr, *BestSingleToggle = nullptr,
         *TotalScoreToggle = nullptr;
  Widget* InformationPanel = nullptr;
};

/// The second step: the dates, the games, the daily time, privacy and the terms; Create sends the
/// challenge and goes on to its invitation.
class GroupCountDownChallengeScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GroupCountDownChallengeScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void CreateButtonSelected();
  void StartDateSelected();
  void EndDateSelected();
  void SetTimeSelected();
  void ChallengeGameSelectionScreenSelected();
  void SetGames(const std::string& games);
  void SetDate(bool start, int year, int month, int day);
  void SetTimes(int setTime, int stepUp);
  int SetTime() const { return setTime_; }

 private:
  void Send();
  void Fetch(const std::string& code);

  ChallengeDetails details_;
  int setTime_ = 180, stepUp_ = 0;
  std::string games_;
  std::optional<LocalTime> start_, end_;
  /// The code of a challenge made whose fetch failed: Create then fetches it again rather than making a
  /// second one.
  std::string madeCode_;
  Text *startDateText = nullptr, *endDateText = nullptr, *setTimeText = nullptr, *kindText = nullptr;
  Toggle *goOnForeverToggle = nullptr, *bestSingleScoreToggle = nullptr,
         *totalAccumulatedScoreToggle = nullptr, *termsAndConditionToggle = nullptr, *Public = nullptr;
  Button* SetTimeButton = nullptr;
  List* SelectedGames = nullptr;
  Widget* noGames = nullptr;
};

}  // namespace corvane
