#pragma once

#include "challenges/challenge_screen.h"

#include <vector>

namespace corvane {

/// The user's challenges: the active ones, each opening its home, and the completed ones, each opening
/// its final members. It leads on to creating, joining, the public challenges and single-phone play, and
/// hands a code that came with a link to the join screen once.
class GroupChallengesListScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GroupChallengesListScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void ChallengesSelected();
  void CreateGroupChallengeSelected();
  void JoinSelected();
  void ViewChallengesBrowserList();
  void SinglePhoneChallenge();
  void BackSelected();
  void ActiveRowSelected(int index);
  void CompletedRowSelected(int index);

 private:
  void ActiveArrived(const WebServiceResponseEventArgs& r);
  void FetchCompleted();
  void FillRow(WidgetSet& row, const ChallengeInfo& challenge, bool active);
  void OpenAccumulated(int index);

  std::string ChallengeCode;
  std::vector<ChallengeInfo> active_, completed_;
  std::vector<bool> rowBusy_;
  ToggleGroup tabs_;
  Toggle *activeChallengesToggle = nullptr, *completedChallengesToggle = nullptr;
  List *activeList = nullptr, *completedList = nullptr;
  Widget *activeEmpty = nullptr, *completedEmpty = nullptr;
  bool activeLoaded_ = false, completedLoaded_ = false;
};

/// The members of a completed challenge, in the service's order.
class CompletedChallengeMembersListScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::CompletedChallengeMembersListScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  List& Members() { return *members; }

 private:
  ChallengeInfo challenge_;
  Text *groupCodeText = nullptr, *challengeName = nullptr;
  List* members = nullptr;
};

}  // namespace corvane
