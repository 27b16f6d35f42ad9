#pragma once

#include "challenges/challenge_screen.h"

#include <optional>
#include <vector>

namespace corvane {

/// The public challenges: filtered (active, upcoming, newest, oldest, most popular) or searched by name,
/// each row with its difficulty, members, days left and kind, a join button and its details.
class ViewPremiumChallengeSelectScreen : public ChallengeScreen {
 public:
  static constexpr const char* kFilters[] = {"active", "upcoming", "new", "oldest", "popular"};
  static constexpr const char* kOptions[] = {"Active Challenges",       "Upcoming Challenges",
                                             "Newest Challenges",       "Oldest Challenges",
                                             "Most Popular Challenges", "Search By Name"};

  GameScreen GetScreenType() const override { return GameScreen::ViewPremiumChallengeScreen; }
  void Awake() override;
  void Start() override;
  void Show(const std::any& arguments) override;

  void DropdownValueChangedHandler(int index);
  void ActiveChallengesButtonClick();
  void SearchSelected();
  void CreateChallengeSelected();
  void PrivateChallengeSelected();
  void ActiveChallenge();
  void JoinButtonClicked(int index);
  void InfoSelected(int index);
  List& Rows() { return *layoutforChallenges; }

 private:
  void GetPublicChallenges();
  void CreateChallengeList();

  std::optional<std::string> selectedFilter = std::string("active");
  std::string searchChallengeName;
  std::vector<PublicChallengeInfo> GroupChallengeList, shown_;
  Dropdown* DropDownFilter = nullptr;
  Widget *SearchPanel = nullptr, *NoResultFound = nullptr;
  InputField* searchField = nullptr;
  List* layoutforChallenges = nullptr;
};

/// One public challenge: its dates, line, kind, games and members, and Join.
class ChallengesDetailsListingController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::ChallengeDetails; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void JoinButtonClicked();
  List& Members() { return *members; }
  List& Games() { return *games; }

 private:
  PublicChallengeInfo info_;
  Text *datesText = nullptr, *nameText = nullptr, *detailsText = nullptr, *kindText = nullptr;
  Button* JoinButton = nullptr;
  List *games = nullptr, *members = nullptr;
};

}  // namespace corvane
