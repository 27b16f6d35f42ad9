/*
 * Lists the player's active and completed challenges on two tabs and opens them, together with the
 * members of a completed one. Show requests the active list, while the completed one is requested
 * when its tab is chosen. Rows find their challenge by position, so active_ and completed_ have to
 * match the rows of their lists. Opening a row fills the run fields and hands the whole challenge
 * to the next screen; an accumulated challenge first asks the server how the player stands. A code
 * given to Show is passed on once to the join screen.
 */
#include "challenges/challenge_list.h"

#include "challenges/challenge_rules.h"
#include "challenges/invite_join.h"
#include "challenges/member_row.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "webservice/json_parser.h"

namespace corvane {

using Messages = Corvane2ReWriteMessages;

namespace {

// Same wording as the message the challenge's home builds in Drop, so a change of text belongs in
// both places.
std::string DroppedMessage(const std::string& name) {
  return "You have been dropped from " + name + " Challenge since you did not complete the required time!";
}

}  // namespace

void GroupChallengesListScreenController::Awake() {
  SetLayout("challenges/ChallengeList");
  activeChallengesToggle = &Widgets().Add<Toggle>("activeChallengesToggle");
  activeChallengesToggle->SetText("Active");
  completedChallengesToggle = &Widgets().Add<Toggle>("completedChallengesToggle");
  completedChallengesToggle->SetText("Completed");
  // Both toggles share one group, which is what makes them behave as tabs.
  activeChallengesToggle->SetGroup(&tabs_);
  completedChallengesToggle->SetGroup(&tabs_);
  // Switched on before the subscription at the end of this method, because ChallengesSelected uses
  // lists and notices that are still null here.
  activeChallengesToggle->SetIsOn(true);
  activeList = &Widgets().Add<List>("activeList");
  completedList = &Widgets().Add<List>("completedList");
  completedList->SetVisible(false);
  activeEmpty = &Widgets().Add<Widget>("activeEmpty");
  activeEmpty->SetVisible(false);
  completedEmpty = &Widgets().Add<Widget>("completedEmpty");
  completedEmpty->SetVisible(false);
  AddButton("CreateButton", "Create", [this] { CreateGroupChallengeSelected(); });
  AddGuardedButton("JoinButton", "Join", [this] { JoinSelected(); });
  AddButton("BrowseButton", "Public challenges", [this] { ViewChallengesBrowserList(); });
  AddButton("SinglePhoneButton", "Single phone", [this] { SinglePhoneChallenge(); });
  AddGuardedButton("BackButton", "Back", [this] { BackSelected(); });
  // Following one toggle is enough, since a change of tab in either direction changes it. The
  // handler ignores the value passed and reads the toggle itself.
  completedChallengesToggle->ValueChanged.Subscribe([this](bool) { ChallengesSelected(); });
}

void GroupChallengesListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // The argument counts as a code only if it is a std::string. With anything else ChallengeCode is
  // emptied, so a code from an earlier showing cannot come back.
  const auto* code = std::any_cast<std::string>(&arguments);
  ChallengeCode = code ? *code : std::string();
  _isActive = false;
  BusyHold busy = HoldBusy();
  Web().GetActiveChallenges(State().AccessToken, FormatDateTime(CalendarClock::ToUtc(Calendar().NowUtc())),
                            Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                              busy.Release();
                              ActiveArrived(r);
                            }));
  // Each showing returns to the active tab. If the completed one was open, ChallengesSelected runs
  // through the change and swaps the lists.
  activeChallengesToggle->SetIsOn(true);
}

// Handles a pending code before it looks at the verdict, so the join screen opens even when the
// list could not be fetched.
void GroupChallengesListScreenController::ActiveArrived(const WebServiceResponseEventArgs& r) {
  const bool codePending = !ChallengeCode.empty();
  if (codePending) {
    // Copied and cleared before the join screen is opened, so that a later reply finds no code
    // pending. The callback keeps its own copy and does not need this screen.
    const std::string code = ChallengeCode;
    ChallengeCode.clear();
    // The code is handed on once: the list built again later opens without it.
    Navigator().ForgetArguments(*this);
    Navigator().NavigateModal(GameScreen::JoinChallengeScreen, std::any{}, [code](Object& screen) {
      if (auto* join = screen.Get<JoinChallengeScreenController>()) join->SetCode(code);
    });
  }
  const ReplyVerdict verdict = ReplyVerdict::Of(r);
  if (!verdict.Ok()) return ShowFailure(verdict);
  active_ = JsonParser::GetChallengesList(verdict.text);
  activeLoaded_ = true;
  // A player without challenges is sent on to the public ones, but only once, as
  // IsEmptyScreenLoaded remembers it. With a code pending this is left out, because it would lead
  // away from the join screen just opened.
  if (active_.empty() && !codePending && !State().IsEmptyScreenLoaded) {
    State().IsEmptyScreenLoaded = true;
    Navigator().Navigate(GameScreen::ViewPremiumChallengeScreen);
    return;
  }
  activeList->Clear();
  // Sized together with active_, since a tap uses the same index for both. It also frees the rows
  // that were used before.
  rowBusy_.assign(active_.size(), false);
  for (size_t i = 0; i < active_.size(); ++i) FillRow(activeList->AddRow(), active_[i], true);
  // The reply may arrive when the completed tab is already open, so the notice depends on the tab
  // as well.
  activeEmpty->SetVisible(active_.empty() && activeChallengesToggle->IsOn());
}

// Serves both lists; the flag decides which list is counted and which handler the row calls.
void GroupChallengesListScreenController::FillRow(WidgetSet& row, const ChallengeInfo& challenge,
                                                  bool active) {
  // Relies on the caller having added this row just before. The third row sees a count of 3 and
  // takes index 2, which is also its place in the vector the handler reads.
  const int index = (active ? activeList : completedList)->Count() - 1;
  row.Add<Text>("challengeName").SetText(challenge_rules::ShortName(challenge.GroupName.value_or("")));
  row.Add<Text>("typeOfChallengeText")
      .SetText(challenge_rules::KindName(static_cast<int>(challenge.GameType)));
  row.Add<Text>("startDate").SetText(challenge_rules::PlainDateLabel(challenge.StartDate.value_or("")));
  const std::string end = challenge.EndDate.value_or("");
  row.Add<Text>("endDate").SetText(IsNoDate(end) ? std::string("-")
                                                 : CorvaneHelper::UTCtoLocalTime(GetEngine(), end));
  row.Add<Button>("open").Clicked.Subscribe([this, index, active] {
    if (active)
      ActiveRowSelected(index);
    else
      CompletedRowSelected(index);
  });
}

// Swaps the lists for the tab now open. The active list is shown as it was last built, while the
// completed one is requested anew at each call with its tab on.
void GroupChallengesListScreenController::ChallengesSelected() {
  const bool completed = completedChallengesToggle->IsOn();
  activeList->SetVisible(!completed);
  completedList->SetVisible(completed);
  // Without activeLoaded_ the notice would claim there are no challenges before the first good
  // reply has come.
  activeEmpty->SetVisible(!completed && activeLoaded_ && active_.empty());
  // Hidden until FetchCompleted knows the result, so an old notice does not stand there while the
  // request runs.
  completedEmpty->SetVisible(false);
  if (completed) FetchCompleted();
}

void GroupChallengesListScreenController::FetchCompleted() {
  BusyHold busy = HoldBusy();
  Web().GetCompletedChallenges(
      State().AccessToken, FormatDateTime(CalendarClock::ToUtc(Calendar().NowUtc())),
      Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        // Cleared only after a good verdict, so a failed request leaves the earlier rows and
        // completed_ matching each other.
        completedList->Clear();
        // A text of four characters or fewer is taken as no challenges and does not reach the
        // parser; "null", with exactly four, is such a case.
        completed_ = verdict.text.size() > 4 ? JsonParser::GetChallengesList(verdict.text)
                                             : std::vector<ChallengeInfo>{};
        for (const ChallengeInfo& challenge : completed_) FillRow(completedList->AddRow(), challenge, false);
        completedLoaded_ = true;
        completedEmpty->SetVisible(completed_.empty() && completedChallengesToggle->IsOn());
      }));
}

void GroupChallengesListScreenController::ActiveRowSelected(int index) {
  // The range is tested before rowBusy_ is read with the same index, so the order of the
  // conditions matters.
  if (index < 0 || static_cast<size_t>(index) >= active_.size() || rowBusy_[static_cast<size_t>(index)])
    return;
  // A row acts once; the list shown again makes it new.
  rowBusy_[static_cast<size_t>(index)] = true;
  const ChallengeInfo& challenge = active_[static_cast<size_t>(index)];
  // An accumulated challenge does not go straight on, because the time left depends on what the
  // player has already done, and only the server's answer tells that.
  if (challenge.GameType == GameType::Accumulated) return OpenAccumulated(index);
  SetRunFields(challenge, challenge.SetTime);
  Navigator().Navigate(GameScreen::GroupChallengeGroupMembersListScreen, std::any(challenge));
}

// The index is used without a test of its own; ActiveRowSelected has checked it.
void GroupChallengesListScreenController::OpenAccumulated(int index) {
  // A copy and not a reference, because a new list may replace active_ before the reply arrives.
  // The reply captures it for the same reason.
  const ChallengeInfo challenge = active_[static_cast<size_t>(index)];
  BusyHold busy = HoldBusy();
  Web().GetTotalAccumulatedChallengeUserStats(
      State().AccessToken, challenge.Code.value_or(""), FormatDateTime(Calendar().Now()),
      Reply([this, busy, challenge](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        const AccumulatedChallengeInfo standing = JsonParser::GetAccumulated(verdict.text);
        // Any value but 1 means the player is out: the message is shown, and the challenge is not
        // opened.
        if (standing.IsCompleted != 1)
          return MessageController::ShowMessage(DroppedMessage(challenge.GroupName.value_or("")),
                                                MessageScreenType::OK, "Message");
        State().AccumulatedTargetTime = standing.ChallengeTime;
        State().AccumulatedUserAchived = standing.UserAchivedTime;
        // The run gets the time still missing: 450 of 600 done leaves 150. Once the target is
        // reached, as with 600 of 600, the full 600 is used again, so the run never starts with
        // zero because the day is done.
        SetRunFields(challenge, standing.UserAchivedTime < standing.ChallengeTime
                                    ? standing.ChallengeTime - standing.UserAchivedTime
                                    : standing.ChallengeTime);
        Navigator().Navigate(GameScreen::GroupChallengeGroupMembersListScreen, std::any(challenge));
      }));
}

void GroupChallengesListScreenController::CompletedRowSelected(int index) {
  // Tested against completed_, which has its own numbering, so an index from the active list must
  // not be passed here.
  if (index < 0 || static_cast<size_t>(index) >= completed_.size()) return;
  const ChallengeInfo& challenge = completed_[static_cast<size_t>(index)];
  Navigator().Navigate(GameScreen::CompletedChallengeMembersListScreen, std::any(challenge));
  SetRunFields(challenge, challenge.SetTime);
}

void GroupChallengesListScreenController::CreateGroupChallengeSelected() {
  State().CurrentChallegeType = ChallengeType::MultiPlayer;
  Navigator().Navigate(GameScreen::CreateGroupScreen);
}

void GroupChallengesListScreenController::JoinSelected() {
  Navigator().Navigate(GameScreen::JoinChallengeScreen);
}

void GroupChallengesListScreenController::ViewChallengesBrowserList() {
  Navigator().Navigate(GameScreen::ViewPremiumChallengeScreen);
}

// The game type screen is the default target. Saved settings with at least one saved player skip
// it and lead to the player list, with the game type taken from those settings.
void GroupChallengesListScreenController::SinglePhoneChallenge() {
  State().CurrentChallegeType = ChallengeType::SinglePhone;
  GameScreen target = GameScreen::SinglePhoneGameTypeScreen;
  if (auto settings = Prefs().GetSinglephoneSettings()) {
    State().CurrentGameType = static_cast<GameType>(settings->GameType);
    State().SinglePhoneModePlayerList = Prefs().GetSinglePhoneModePlayerList();
    // Settings without players are not enough to skip ahead, so the player begins with the game
    // type, although the saved type is already in the run state.
    if (!State().SinglePhoneModePlayerList.empty()) target = GameScreen::SinglePhonePlayerListScreen;
  }
  Navigator().Navigate(target);
  State().SinglePhoneModePlayerList = Prefs().GetSinglePhoneModePlayerList();
}

void GroupChallengesListScreenController::BackSelected() {
  _isActive = true;
  Navigator().Navigate(GameScreen::SubMenuScreen);
}

// ---- Completed challenge's members ------------------------------------------------------------------------

void CompletedChallengeMembersListScreenController::Awake() {
  SetLayout("challenges/CompletedMembers");
  groupCodeText = &AddText("groupCodeText");
  challengeName = &AddText("challengeName");
  members = &Widgets().Add<List>("members");
  AddGuardedButton("BackButton", "Back", [this] {
    _isActive = true;
    Navigator().Navigate(GameScreen::GroupChallengesListScreen);
  });
}

// Draws code and name from the challenge handed over, so they are there before the members arrive
// and remain if that request fails.
void CompletedChallengeMembersListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // The Back button sets this on leaving, so it has to be cleared when the screen is shown again.
  _isActive = false;
  challenge_ = ChallengeArgument(arguments);
  groupCodeText->SetText("Group Code: " + challenge_.Code.value_or(""));
  challengeName->SetText(challenge_.GroupName.value_or(""));
  BusyHold busy = HoldBusy();
  Web().GetUsersOfChallenge(
      challenge_.Code.value_or(""), Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        FillMemberList(*this, *members, JsonParser::GetGroupChallengeMembersList(verdict.text));
      }));
}

}  // namespace corvane
