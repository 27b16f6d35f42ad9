#pragma once

#include "challenges/challenge_screen.h"

#include <vector>

namespace corvane {

/// The home of one challenge: its name, code and members, and what a run of it is today (the day's time
/// with its step-up, the game of the day, and for an accumulated challenge the time still missing and the
/// daily drop). Play, Invite, Copy, Leave and, for the owner of a count-down challenge, Edit time.
class GroupChallengeGroupMembersListScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GroupChallengeGroupMembersListScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void PlaySelected();
  void InvitePlayersSelected();
  void CopySelected();
  void LeaveSelected();
  void EditTimeSelected();
  void BackSelected();
  const ChallengeInfo& Challenge() const { return challenge_; }
  List& Members() { return *members; }

 private:
  void Fetch();
  void Fetched(const ChallengeInfo& challenge);
  void FetchMembers();
  void Drop();
  void Leave();
  void UpdateTime(int setTime, int stepUp);
  bool IsOwnerOfCountDown() const;
  void ShowToday();

  ChallengeInfo challenge_;
  Text *challengeName = nullptr, *groupCodeText = nullptr, *kindText = nullptr, *todayText = nullptr,
       *datesText = nullptr;
  Button* EditTimeButton = nullptr;
  List* members = nullptr;
  Widget* noMembers = nullptr;
};

}  // namespace corvane
