/*
 * Shows one challenge, prepares a run of it, and lets the player leave it or, as owner of a
 * count-down, change its time. Show draws the challenge handed over and then fetches it again by
 * its code; Fetched puts the answer into challenge_ and the shared run state, and goes on to the
 * members or, after a missed day, to Drop. PlaySelected fills the run fields from challenge_ once
 * more before it starts the run. _isActive is set when the screen is about to be left or waits for
 * an answer, and cleared when it is to be used again.
 */
#include "challenges/challenge_home.h"

#include "challenges/challenge_rules.h"
#include "challenges/member_row.h"
#include "challenges/set_timer.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>

namespace corvane {

using Messages = Corvane2ReWriteMessages;

namespace {

// Minutes are not folded into hours: 125 gives 02:05 and 3600 gives 60:00.
std::string Clock(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace

void GroupChallengeGroupMembersListScreenController::Awake() {
  SetLayout("challenges/ChallengeHome");
  challengeName = &AddText("challengeName");
  groupCodeText = &AddText("groupCodeText");
  kindText = &AddText("kindText");
  todayText = &AddText("todayText");
  datesText = &AddText("datesText");
  members = &Widgets().Add<List>("members");
  noMembers = &AddText("noMembers", "The members show here once the challenge has been fetched.");
  noMembers->SetVisible(false);
  AddGuardedButton("PlayButton", "Play", [this] { PlaySelected(); });
  AddButton("InviteButton", "Invite", [this] { InvitePlayersSelected(); });
  AddButton("CopyButton", "Copy code", [this] { CopySelected(); });
  AddGuardedButton("LeaveButton", "Leave", [this] { LeaveSelected(); });
  EditTimeButton = &AddGuardedButton("EditTimeButton", "Edit time", [this] { EditTimeSelected(); });
  // Hidden until ShowToday has compared the owner, so it does not appear early for a player who
  // may not change the time.
  EditTimeButton->SetVisible(false);
  AddGuardedButton("BackButton", "Back", [this] { BackSelected(); });
}

// challenge_ has to be set before ShowToday and Fetch, since both read it. Clearing _isActive
// makes the screen usable again after Play, Back or a finished Leave has set it.
void GroupChallengeGroupMembersListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  challenge_ = ChallengeArgument(arguments);
  State().CurrentGameInfo->ChallengeCode = challenge_.Code.value_or("");
  challengeName->SetText(challenge_.GroupName.value_or(""));
  groupCodeText->SetText("Group Code: " + challenge_.Code.value_or(""));
  ShowToday();
  Fetch();
}

// A player without a user id is refused first. Otherwise a missing id on both sides would compare
// as equal and make that player the owner.
bool GroupChallengeGroupMembersListScreenController::IsOwnerOfCountDown() const {
  const std::string me = State().SignUpInfo.UserId.value_or("");
  return !me.empty() && challenge_.OwnerUserId.value_or("") == me &&
         challenge_.GameType == GameType::CountDown;
}

// Runs twice when the screen opens well: from Show with the challenge handed over, then from
// Fetched with the server's answer. The second run may therefore change the kind, the time and
// whether Edit time is offered.
void GroupChallengeGroupMembersListScreenController::ShowToday() {
  kindText->SetText(challenge_rules::KindName(static_cast<int>(challenge_.GameType)));
  const LocalTime today = Today();
  std::string today_text;
  // An endurance challenge has no time for the day, so DayTime is not asked. For the other kinds a
  // DayTime of 90 reads "Today 01:30".
  if (challenge_.GameType == GameType::Endurance)
    today_text = "Hold as long as you can";
  else
    today_text = "Today " + Clock(challenge_rules::DayTime(challenge_, today));
  // GameOfDay may yield nothing; the line then ends after the time.
  if (auto game = challenge_rules::GameOfDay(challenge_, today))
    today_text +=
        " · " + std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(*game)));
  todayText->SetText(today_text);
  const std::string start = challenge_rules::PlainDateLabel(challenge_.StartDate.value_or(""));
  // An end that counts as no date shows as a dash. The start goes through PlainDateLabel and the
  // end through the conversion from UTC, so the two are not interchangeable.
  const std::string end = challenge_.EndDate.value_or("");
  datesText->SetText(start + " to " +
                     (IsNoDate(end) ? std::string("-") : CorvaneHelper::UTCtoLocalTime(GetEngine(), end)));
  EditTimeButton->SetVisible(IsOwnerOfCountDown());
}

// Called by Show and again after a changed time. It needs only the code in challenge_, and on
// success it replaces the whole of challenge_.
void GroupChallengeGroupMembersListScreenController::Fetch() {
  LocalTime now = Calendar().Now();
  // The player's own clock, with colons in the date part as well and each part padded: hour 7,
  // minute 5 and second 0 end the text as 07:05:00.
  const std::string userTime = fmt::format("{:04}:{:02}:{:02} {:02}:{:02}:{:02}", now.year, now.month,
                                           now.day, now.hour, now.minute, now.second);
  BusyHold busy = HoldBusy();
  Web().GetChallengeWithCode(challenge_.Code.value_or(""), userTime, State().AccessToken,
                             Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                               busy.Release();
                               const ReplyVerdict verdict = ReplyVerdict::Of(r);
                               if (!verdict.Ok()) {
                                 _isActive = false;
                                 // The challenge shown before stays on the screen after a failure.
                                 // The notice appears only when there are no rows, so members from
                                 // an earlier fetch are not contradicted.
                                 noMembers->SetVisible(members->Count() == 0);
                                 return ShowFailure(verdict);
                               }
                               Fetched(JsonParser::GetChallengeInfo(verdict.text));
                             }));
}

// Takes the server's answer over for the screen and for the run state. It ends in one of two ways:
// in Drop after a missed day, or in the request for the members.
void GroupChallengeGroupMembersListScreenController::Fetched(const ChallengeInfo& challenge) {
  challenge_ = challenge;
  challengeName->SetText(challenge_.GroupName.value_or(""));
  groupCodeText->SetText("Group Code: " + challenge_.Code.value_or(""));
  ShowToday();
  GameState& run = State();
  run.CurrentChallegeType = challenge_.ChallengeType;
  run.CurrentGameType = challenge_.GameType;
  run.CurrentGameInfo->ChallengeCode = challenge_.Code.value_or("");
  // Drop reads the name back from here for its message, so it has to be set before the accumulated
  // branch below.
  run.CurrentGameInfo->ChallengeName = challenge_.GroupName.value_or("");
  if (challenge_.GameType == GameType::Accumulated) {
    const LocalTime today = Today();
    run.AccumulatedUserAchived = challenge_.TodayplayedTime;
    run.ChallengeTotalTime = challenge_rules::DayTime(challenge_, today);
    // A missed day ends the opening here: the player gets the message, and neither the remaining
    // time nor the members are worked out.
    if (challenge_rules::MissedYesterday(challenge_, today)) return Drop();
    // The remainder serves both as the target and as the count-down of the run. It is derived from
    // the two fields filled just above, so they have to come first.
    run.AccumulatedTargetTime =
        challenge_rules::AccumulatedRemainder(run.ChallengeTotalTime, run.AccumulatedUserAchived);
    run.CurrentGameInfo->CountDownTime = run.AccumulatedTargetTime;
  }
  FetchMembers();
}

void GroupChallengeGroupMembersListScreenController::FetchMembers() {
  BusyHold busy = HoldBusy();
  Web().GetUsersOfChallenge(
      challenge_.Code.value_or(""), Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        FillMemberList(*this, *members, JsonParser::GetGroupChallengeMembersList(verdict.text));
        // Hidden even when the list that came back has no one in it, since the notice speaks of a
        // challenge not yet fetched.
        noMembers->SetVisible(false);
      }));
}

// Fills the run state first and starts the run last, so that StartRun finds the time and the game
// of today.
void GroupChallengeGroupMembersListScreenController::PlaySelected() {
  const LocalTime today = Today();
  // Returns before a run field or _isActive is touched, so the screen can still be used after the
  // notice.
  if (!challenge_rules::HasStarted(challenge_, today))
    return ShowNotice(std::string(Messages::ChallengeNotStarted));
  GameState& run = State();
  const int dayTime = challenge_rules::DayTime(challenge_, today);
  if (challenge_.GameType == GameType::Accumulated) {
    // The run fields come from the challenge on show, whether or not its fetch came back.
    run.ChallengeTotalTime = dayTime;
    run.AccumulatedUserAchived = challenge_.TodayplayedTime;
    run.AccumulatedTargetTime = challenge_rules::AccumulatedRemainder(dayTime, challenge_.TodayplayedTime);
    // The run gets the time still missing, while ChallengeTotalTime keeps the whole time of the
    // day.
    SetRunFields(challenge_, run.AccumulatedTargetTime);
  } else {
    SetRunFields(challenge_, dayTime);
  }
  // Without a game of the day the run state keeps the game type it already had.
  if (auto game = challenge_rules::GameOfDay(challenge_, today))
    run.CurrenPremiumGameType = static_cast<PremiumGameType>(*game);
  _isActive = true;
  StartRun();
}

void GroupChallengeGroupMembersListScreenController::InvitePlayersSelected() {
  Navigator().NavigateModal(GameScreen::InvitePlayersScreen, std::any(challenge_));
}

void GroupChallengeGroupMembersListScreenController::CopySelected() {
  CopyCode(challenge_.Code.value_or(""));
}

void GroupChallengeGroupMembersListScreenController::LeaveSelected() {
  // Set before the question opens, so the guarded buttons rest while it waits. An answer other
  // than Yes takes it back; after Yes it stays set until the reply in Leave.
  _isActive = true;
  Handle<GroupChallengeGroupMembersListScreenController> self =
      GetHandle<GroupChallengeGroupMembersListScreenController>();
  MessageController::Ask(
      {"LEAVE CHALLENGE", std::string(Messages::LeaveGroupChallengeMessage), MessageScreenType::YesNo},
      [self](MessageScreenResult answer) {
        // The screen may be gone by the time of the answer, so the handle is tested before it is
        // used.
        if (!self) return;
        if (answer == MessageScreenResult::Yes) return self->Leave();
        self->_isActive = false;
      });
}

void GroupChallengeGroupMembersListScreenController::Leave() {
  BusyHold busy = HoldBusy();
  Web().LeaveChallenge(State().AccessToken, challenge_.Code.value_or(""),
                       Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                         busy.Release();
                         const ReplyVerdict verdict = ReplyVerdict::Of(r);
                         // Reset ahead of the branches, so that each failure below leaves the
                         // screen usable. Only a real departure sets it again.
                         _isActive = false;
                         if (verdict.kind == ReplyVerdict::Kind::Network)
                           return ShowError(std::string(Messages::NetworkError));
                         if (verdict.kind == ReplyVerdict::Kind::Refused) return ShowError(verdict.text);
                         // A reply that came through can still mean no: anything but the text
                         // "true" counts as a failure.
                         if (verdict.text != "true")
                           return ShowError(std::string(Messages::LeavingChallengeError));
                         _isActive = true;
                         Navigator().Navigate(GameScreen::GroupChallengesListScreen);
                       }));
}

// Tells the player about the drop and then has the server carry it out. Nothing is sent until the
// message is answered with OK.
void GroupChallengeGroupMembersListScreenController::Drop() {
  Handle<GroupChallengeGroupMembersListScreenController> self =
      GetHandle<GroupChallengeGroupMembersListScreenController>();
  const std::string text = "You have been dropped from " +
                           State().CurrentGameInfo->ChallengeName.value_or("") +
                           " Challenge since you did not complete the required time!";
  MessageController::Ask({"Message", text, MessageScreenType::OK}, [self](MessageScreenResult answer) {
    // The code is read from the screen at this moment, so a screen that is gone means no request.
    if (!self || answer != MessageScreenResult::OK) return;
    BusyHold busy = HoldBusyIndicator();
    Web().RemoveUserFromAccumulatedChallenge(
        State().AccessToken, self->challenge_.Code.value_or(""),
        self->Reply([self = self.Get(), busy](const WebServiceResponseEventArgs& r) mutable {
          busy.Release();
          const ReplyVerdict verdict = ReplyVerdict::Of(r);
          if (!verdict.Ok()) {
            self->_isActive = false;
            return ShowFailure(verdict);
          }
          Navigator().NavigateModal(GameScreen::GroupChallengesListScreen);
        }));
  });
}

// The owner test is repeated here because the method is public and a hidden button alone would not
// stop a call from elsewhere.
void GroupChallengeGroupMembersListScreenController::EditTimeSelected() {
  if (!IsOwnerOfCountDown()) return;
  Handle<GroupChallengeGroupMembersListScreenController> self =
      GetHandle<GroupChallengeGroupMembersListScreenController>();
  // Copied at the tap, so the timer starts from these values without reading them through a screen
  // that may be gone.
  const int setTime = challenge_.SetTime, stepUp = challenge_.SetUpTime;
  Navigator().NavigateModal(GameScreen::GroupChallengeSetTimerScreen, std::any(challenge_),
                            [self, setTime, stepUp](Object& screen) {
                              if (auto* timer = screen.Get<GroupChallengeSetTimerScreenController>())
                                timer->Init(setTime, stepUp, [self](int time, int step) {
                                  if (self) self->UpdateTime(time, step);
                                });
                            });
}

// Changes nothing in challenge_ itself. Only after the server has agreed does Fetch bring the new
// time, so a refused change is not shown as if it held.
void GroupChallengeGroupMembersListScreenController::UpdateTime(int setTime, int stepUp) {
  BusyHold busy = HoldBusy();
  Web().UpdateChallengeTime(challenge_.Code.value_or(""), setTime, stepUp, State().AccessToken,
                            Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                              busy.Release();
                              const ReplyVerdict verdict = ReplyVerdict::Of(r);
                              if (verdict.kind == ReplyVerdict::Kind::Network) {
                                _isActive = false;
                                return ShowError(std::string(Messages::NetworkError));
                              }
                              // A refusal and an answer other than "true" end in the same message,
                              // unlike Leave, which shows the text of a refusal.
                              if (!verdict.Ok() || verdict.text != "true") {
                                _isActive = false;
                                return ShowError(std::string(Messages::ChallengeUpdationFailed));
                              }
                              _isActive = false;
                              Fetch();
                            }));
}

void GroupChallengeGroupMembersListScreenController::BackSelected() {
  _isActive = true;
  Navigator().Navigate(GameScreen::GroupChallengesListScreen);
}

}  // namespace corvane
