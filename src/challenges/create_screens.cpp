/*
 * Leads the user through making a group challenge on two screens: name, kind and ranking first,
 * then dates, daily time, games and privacy. The kind travels in the shared GameState, while name
 * and ranking travel as ChallengeDetails, so both must be set before the second screen is shown.
 * Pickers open as modals and return their results through callbacks that check the screen still
 * exists. Creating sends the form, fetches the new challenge by its code and passes it to the
 * invite screen. On the set-up screen _isActive blocks further presses meanwhile.
 */
#include "challenges/create_screens.h"

#include "challenges/challenge_rules.h"
#include "challenges/name_check.h"
#include "challenges/set_timer.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "core/pickers/date_selection_screen.h"
#include "minigame/mix_setup.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>

namespace corvane {

using Messages = Corvane2ReWriteMessages;

namespace {

// Sets both the field's limit and the counter beside it, so the two stay in step.
constexpr int kNameLength = 32;

// Cuts the same blanks as NameProblem, so the name sent is the one whose length was checked.
// Blanks inside stay: " Plank  club " becomes "Plank  club".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Without this return a text of blanks alone would call substr with npos, which throws.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Minutes are not carried into hours: 300 gives "05:00" and 3900 gives "65:00".
std::string Clock(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace

// ---- Name, kind and ranking -------------------------------------------------------------------------------

void CreateGroupScreenController::Awake() {
  SetLayout("challenges/CreateGroup");
  GroupNameInputField = &AddField("GroupNameInputField", "Name of the challenge", KeyboardType::Text);
  GroupNameInputField->SetMaxLength(kNameLength);
  GroupNameCountText = &AddText("GroupNameCountText", std::to_string(kNameLength));
  // Counts down what is left: ten characters typed show 22.
  GroupNameInputField->Changed.Subscribe([this](const std::string& text) {
    GroupNameCountText->SetText(std::to_string(kNameLength - static_cast<int>(text.size())));
  });
  Endurance = &Widgets().Add<Toggle>("Endurance");
  Endurance->SetText("Endurance");
  CountDown = &Widgets().Add<Toggle>("CountDown");
  CountDown->SetText("Count-down");
  Accumulated = &Widgets().Add<Toggle>("Accumulated");
  Accumulated->SetText("Accumulated");
  // The kinds share one group because the code relies on one being on at a time: Show tests
  // Accumulated, then CountDown, and takes Endurance otherwise.
  for (Toggle* t : {Endurance, CountDown, Accumulated}) t->SetGroup(&kinds_);
  EnduranceText =
      &AddText("EnduranceText",
               "Each run's clock counts up: hold the plank as long as you can. Your best run counts.");
  CountDownText = &AddText("CountDownText",
                           "Each run counts down from the day's time, which can grow a little every day.");
  AccumulatedText = &AddText(
      "AccumulatedText", "Gather the day's time over as many runs as you like. Miss a day and you are out.");
  BestSingleToggle = &Widgets().Add<Toggle>("BestSingleToggle");
  BestSingleToggle->SetText("Best single run");
  TotalScoreToggle = &Widgets().Add<Toggle>("TotalScoreToggle");
  TotalScoreToggle->SetText("Total of all runs");
  BestSingleToggle->SetGroup(&rankings_);
  TotalScoreToggle->SetGroup(&rankings_);
  InformationPanel = &Widgets().Add<Widget>("InformationPanel");
  InformationPanel->SetVisible(false);
  // Endurance and the best single run are on from the start; the handlers follow every change, also
  // one made here.
  Endurance->SetIsOn(true);
  BestSingleToggle->SetIsOn(true);
  // Attached after the first settings, so those do not call the handlers; Show makes the first
  // call instead. A change of kind reports one toggle going off and one going on, and acting only
  // on the latter runs the switch once.
  Endurance->ValueChanged.Subscribe([this](bool on) {
    if (on) ChallengeToggleSelected(0);
  });
  CountDown->ValueChanged.Subscribe([this](bool on) {
    if (on) ChallengeToggleSelected(1);
  });
  Accumulated->ValueChanged.Subscribe([this](bool on) {
    if (on) ChallengeToggleSelected(2);
  });
  // The two rankings share a group, so choosing either one changes this toggle and a single
  // subscription is enough.
  BestSingleToggle->ValueChanged.Subscribe([this](bool) { LeaderBoardTypeToggleSelected(); });
  AddGuardedButton("CreateButton", "Next", [this] { CreateSelected(); });
  AddGuardedButton("CloseButton", "Back", [this] { Dismiss(); });
  AddTip(
      "Give the challenge a name your friends will recognise, then pick how each day is played and how "
      "members are ranked.");
  AddButton("InfoButton", "How the kinds work",
            [this] { InformationPanel->SetVisible(!InformationPanel->Visible()); });
}

void CreateGroupScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  // Drops the name of an earlier visit. The ranking is filled in again below, through
  // ChallengeToggleSelected.
  details_ = ChallengeDetails{};
  // The field can still hold text when the screen is shown again, and no change is reported for
  // it, so the counter is worked out afresh.
  GroupNameCountText->SetText(
      std::to_string(kNameLength - static_cast<int>(GroupNameInputField->Value().size())));
  // A challenge made here is always a group challenge, however the screen was reached.
  State().CurrentChallegeType = ChallengeType::MultiPlayer;
  // The toggles keep their setting, but the run's kind may have been overwritten since, for
  // example by SetRunFields, so it is written again from the toggles.
  ChallengeToggleSelected(Accumulated->IsOn() ? 2 : CountDown->IsOn() ? 1 : 0);
  OfferTip(4);
}

// Takes the toggle's place from 0 to 2, not the number from 1 to 3 that KindName uses. Besides
// switching the explanation, it writes the kind into the run, where the set-up screen reads it.
void CreateGroupScreenController::ChallengeToggleSelected(int kind) {
  EnduranceText->SetVisible(kind == 0);
  CountDownText->SetVisible(kind == 1);
  AccumulatedText->SetVisible(kind == 2);
  State().CurrentGameType = kind == 0   ? GameType::Endurance
                            : kind == 1 ? GameType::CountDown
                                        : GameType::Accumulated;
  // An accumulated challenge is ranked by total only, so the other choice is hidden and the total
  // switched on before the ranking is read below. Going back to another kind shows the choice
  // again but leaves the total selected.
  BestSingleToggle->SetVisible(kind != 2);
  BestSingleToggle->SetInteractive(kind != 2);
  if (kind == 2) TotalScoreToggle->SetIsOn(true);
  LeaderBoardTypeToggleSelected();
}

void CreateGroupScreenController::LeaderBoardTypeToggleSelected() {
  // 1 is the best single run and 2 the total. Accumulated gives 2 whatever the ranking toggle
  // says.
  details_.LeaderboradType = BestSingleToggle->IsOn() && !Accumulated->IsOn() ? 1 : 2;
}

void CreateGroupScreenController::CreateSelected() {
  const std::string name = GroupNameInputField->Value();
  // The local checks come first, so a name they refuse never starts the bad-word check.
  if (std::string problem = challenge_rules::NameProblem(name); !problem.empty()) return ShowNotice(problem);
  _isActive = true;
  // The answer comes through a callback, and the screen may be gone by then; the handle tells,
  // where a plain this would dangle. The name is copied as well, so the text passed on is the text
  // that was checked, even if the field has been edited since.
  Handle<CreateGroupScreenController> self = GetHandle<CreateGroupScreenController>();
  CheckNameForBadWords(GetObject(), name, [self, name](bool bad) {
    if (!self) return;
    if (bad) {
      // Released so that the user can correct the name and try again.
      self->_isActive = false;
      return ShowNotice(std::string(Messages::BadWordWarning));
    }
    self->details_.ChallengeName = Trimmed(name);
    self->LeaderBoardTypeToggleSelected();
    // Carries only name and ranking; the kind is already in the run.
    Navigator().Navigate(GameScreen::GroupCountDownChallengeScreen, std::any(self->details_));
  });
}

// ---- Set-up -----------------------------------------------------------------------------------------------

void GroupCountDownChallengeScreenController::Awake() {
  SetLayout("challenges/ChallengeSetup");
  kindText = &AddText("kindText");
  startDateText = &AddText("startDateText", "XX/XX/XX");
  endDateText = &AddText("endDateText", "XX/XX/XX");
  setTimeText = &AddText("setTimeText");
  AddButton("StartDateButton", "Starts", [this] { StartDateSelected(); });
  AddButton("EndDateButton", "Ends", [this] { EndDateSelected(); });
  SetTimeButton = &AddButton("SetTimeButton", "Daily time", [this] { SetTimeSelected(); });
  AddButton("GamesButton", "Choose games", [this] { ChallengeGameSelectionScreenSelected(); });
  SelectedGames = &Widgets().Add<List>("SelectedGames");
  // Names game 1, the same game that GameOfDay returns when a challenge's only ID is 0.
  noGames = &AddText(
      "noGames", "No game chosen: everyone plays " +
                     std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(1))) +
                     ".");
  goOnForeverToggle = &Widgets().Add<Toggle>("goOnForeverToggle");
  goOnForeverToggle->SetVisible(false);
  bestSingleScoreToggle = &Widgets().Add<Toggle>("bestSingleScoreToggle");
  bestSingleScoreToggle->SetText("Best single run");
  totalAccumulatedScoreToggle = &Widgets().Add<Toggle>("totalAccumulatedScoreToggle");
  totalAccumulatedScoreToggle->SetText("Total of all runs");
  // The ranking was chosen on the name screen; here it is only shown.
  bestSingleScoreToggle->SetInteractive(false);
  totalAccumulatedScoreToggle->SetInteractive(false);
  // The label reads "Private", and Send turns on into is_private "1". A new challenge is therefore
  // private unless the user switches this off.
  Public = &Widgets().Add<Toggle>("Public");
  Public->SetText("Private");
  Public->SetIsOn(true);
  termsAndConditionToggle = &Widgets().Add<Toggle>("termsAndConditionToggle");
  termsAndConditionToggle->SetText("I agree to the Terms and Conditions");
  AddGuardedButton("TermsButton", "Read the terms",
                   [] { Navigator().NavigateModal(GameScreen::TermsScreen); });
  AddTip(
      "Pick up to 120 days and the games to play in turn, one a day. Invite your friends once the challenge "
      "is made.");
  AddGuardedButton("CreateButton", "Create challenge", [this] { CreateButtonSelected(); });
  AddGuardedButton("BackButton", "Back", [this] {
    // Makes CreateButtonSelected ignore presses while the screen closes. Show clears it again.
    _isActive = true;
    Dismiss();
  });
}

void GroupCountDownChallengeScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // Arguments of another type, or none, leave the details of the last visit in place.
  if (const auto* details = std::any_cast<ChallengeDetails>(&arguments)) details_ = *details;
  const GameType kind = State().CurrentGameType;
  // Endurance hides only the button; Send still includes the set time and step-up.
  SetTimeButton->SetVisible(kind == GameType::CountDown || kind == GameType::Accumulated);
  kindText->SetText(challenge_rules::KindName(static_cast<int>(kind)));
  // Each showing of an accumulated challenge starts from 300 seconds and the total ranking,
  // replacing what was there before. This has to come before the toggles and the time text below,
  // which display both values.
  if (kind == GameType::Accumulated) {
    setTime_ = 300;
    details_.LeaderboradType = 2;
  }
  bestSingleScoreToggle->SetVisible(kind != GameType::Accumulated);
  bestSingleScoreToggle->SetIsOn(details_.LeaderboradType == 1);
  totalAccumulatedScoreToggle->SetIsOn(details_.LeaderboradType == 2);
  // 300 seconds with a step-up of 30 read "05:00 + 00:30 a day"; without a step-up only "05:00" is
  // shown.
  setTimeText->SetText(Clock(setTime_) + (stepUp_ > 0 ? " + " + Clock(stepUp_) + " a day" : ""));
  // Going back and a successful creation both leave this set, so without the reset the create
  // button would stay dead on the next visit.
  _isActive = false;
  // Redraws the list from the stored text. Passing the member to a method that assigns it is
  // harmless, since a string may be assigned to itself.
  SetGames(games_);
  OfferTip(3);
}

// Stores the date and its label together, month first: 7 March 2025 reads "03/07/2025". The dates
// are not compared here, so they can be picked in either order; DatesProblem judges them when the
// user presses create.
void GroupCountDownChallengeScreenController::SetDate(bool start, int year, int month, int day) {
  LocalTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  (start ? start_ : end_) = date;
  (start ? startDateText : endDateText)->SetText(fmt::format("{:02}/{:02}/{}", month, day, year));
}

void GroupCountDownChallengeScreenController::StartDateSelected() {
  // The picker calls back later, when this screen may no longer exist, so the result is dropped if
  // the handle is empty.
  Handle<GroupCountDownChallengeScreenController> self = GetHandle<GroupCountDownChallengeScreenController>();
  Navigator().NavigateModal(GameScreen::GroupChallengeDateSelectionScreen, std::any{},
                            [self](Object& screen) {
                              if (auto* picker = screen.Get<DateSelectionScreenController>())
                                picker->Init([self](const CalenderDate& d) {
                                  if (self) self->SetDate(true, d.Year, d.Month, d.Day);
                                });
                            });
}

// Works like the start date but widens the years first. A challenge may last up to 120 days, so
// one starting in December needs an end in the next year. The max keeps a later EndYear the picker
// already has.
void GroupCountDownChallengeScreenController::EndDateSelected() {
  Handle<GroupCountDownChallengeScreenController> self = GetHandle<GroupCountDownChallengeScreenController>();
  Navigator().NavigateModal(GameScreen::GroupChallengeDateSelectionScreen, std::any{},
                            [self](Object& screen) {
                              if (auto* picker = screen.Get<DateSelectionScreenController>()) {
                                // The wheels reach at least into next year.
                                picker->EndYear = std::max(picker->EndYear, picker->StartYear() + 1);
                                picker->Init([self](const CalenderDate& d) {
                                  if (self) self->SetDate(false, d.Year, d.Month, d.Day);
                                });
                              }
                            });
}

// Changes only this screen's values and text. The run learns of the time in Send, and only for an
// accumulated challenge.
void GroupCountDownChallengeScreenController::SetTimes(int setTime, int stepUp) {
  setTime_ = setTime;
  stepUp_ = stepUp;
  setTimeText->SetText(Clock(setTime_) + (stepUp_ > 0 ? " + " + Clock(stepUp_) + " a day" : ""));
}

void GroupCountDownChallengeScreenController::SetTimeSelected() {
  Handle<GroupCountDownChallengeScreenController> self = GetHandle<GroupCountDownChallengeScreenController>();
  // Copied so that setting up the timer does not touch this screen; only the result callback needs
  // it, and checks the handle first.
  const int setTime = setTime_, stepUp = stepUp_;
  Navigator().NavigateModal(GameScreen::GroupChallengeSetTimerScreen, std::any{},
                            [self, setTime, stepUp](Object& screen) {
                              if (auto* timer = screen.Get<GroupChallengeSetTimerScreenController>())
                                timer->Init(setTime, stepUp, [self](int time, int step) {
                                  if (self) self->SetTimes(time, step);
                                });
                            });
}

// The current choice goes out as the same ID text that comes back to SetGames, so the picker is
// given what was chosen before.
void GroupCountDownChallengeScreenController::ChallengeGameSelectionScreenSelected() {
  Handle<GroupCountDownChallengeScreenController> self = GetHandle<GroupCountDownChallengeScreenController>();
  Navigator().NavigateModal(GameScreen::ChallenegeGameSelectionScreen, std::any(games_),
                            [self](Object& screen) {
                              if (auto* picker = screen.Get<ChallengeGameSelectionScreen>())
                                picker->Init([self](const std::string& games) {
                                  if (self) self->SetGames(games);
                                });
                            });
}

// The text is the real value and is sent unchanged as premium_game_ids; the rows only display it.
// The list is cleared first, as otherwise every new choice or showing would add its rows to the
// old ones.
void GroupCountDownChallengeScreenController::SetGames(const std::string& games) {
  games_ = games;
  SelectedGames->Clear();
  noGames->SetVisible(games_.empty());
  if (games_.empty()) return;
  for (const std::string& piece : CorvaneHelper::SplitGameIDs(games_)) {
    // atoi gives 0 for a piece that is not a number and does not throw.
    const auto game = static_cast<PremiumGameType>(std::atoi(piece.c_str()));
    WidgetSet& row = SelectedGames->AddRow();
    row.Add<Text>("Name").SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    // The icon is looked up by PremiumGameTypeName, the shown text by PremiumGameTypeWithName; the
    // two are not interchangeable.
    row.Add<Image>("GameIcon").SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
  }
}

// Refusals return before _isActive is set, so the user can correct the form and press again. Once
// set, it stays until a request fails or the screen is shown again.
void GroupCountDownChallengeScreenController::CreateButtonSelected() {
  if (_isActive) return;
  if (std::string problem = challenge_rules::DatesProblem(start_, end_, Today()); !problem.empty())
    return ShowNotice(problem);
  if (!termsAndConditionToggle->IsOn()) return ShowNotice(std::string(Messages::TermsAndConditionMessage));
  _isActive = true;
  // A code is already held when the creation succeeded but the fetch after it failed. Pressing
  // again then only repeats the fetch; sending the form again would make a second challenge.
  if (!madeCode_.empty()) return Fetch(madeCode_);
  Send();
}

// Must only run after DatesProblem has passed, because the dates are dereferenced without a check
// and that function returns an empty string only when both are set.
void GroupCountDownChallengeScreenController::Send() {
  challenge_rules::ChallengeForm form;
  form.name = details_.ChallengeName;
  form.leaderboardType = details_.LeaderboradType;
  form.challengeType = State().CurrentChallegeType;
  form.kind = State().CurrentGameType;
  // Forces the total ranking once more and puts the daily time into the run, both as its countdown
  // and as the target to gather.
  if (form.kind == GameType::Accumulated) {
    form.leaderboardType = 2;
    State().CurrentGameInfo->CountDownTime = setTime_;
    State().AccumulatedTargetTime = setTime_;
  }
  form.setTime = setTime_;
  form.stepUp = stepUp_;
  form.accessToken = State().AccessToken;
  form.games = games_;
  form.isPrivate = Public->IsOn() ? "1" : "0";
  form.start = *start_;
  form.end = *end_;
  // The hold is captured by the reply, so the busy state lasts until the answer arrives and not
  // just until this method returns. The lambda is mutable because its captured copy would
  // otherwise be const.
  BusyHold busy = HoldBusy();
  Web().CreateChallenge(challenge_rules::CreateBody(form, Calendar()),
                        Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                          // Released first, so that neither the error notice nor Fetch, which
                          // takes a hold of its own, runs under this one.
                          busy.Release();
                          const ReplyVerdict verdict = ReplyVerdict::Of(r);
                          if (!verdict.Ok()) {
                            // Without this the button would ignore every further press after a
                            // failed attempt.
                            _isActive = false;
                            return ShowError(verdict.kind == ReplyVerdict::Kind::Network
                                                 ? std::string(Messages::NetworkError)
                                                 : std::string(Messages::ChallengeCreationFailed));
                          }
                          // Stored before the fetch, so that a failure there can be retried
                          // without creating again.
                          madeCode_ = JsonParser::GetChallengeCode(verdict.text);
                          Fetch(madeCode_);
                        }));
}

// Reached straight after a creation and again from the create button when an earlier fetch failed.
// It asks the service for the full challenge because the creation's reply is read only for its
// code.
void GroupCountDownChallengeScreenController::Fetch(const std::string& code) {
  BusyHold busy = HoldBusy();
  Web().GetChallengeWithCode(code, "", "", Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                               busy.Release();
                               const ReplyVerdict verdict = ReplyVerdict::Of(r);
                               if (!verdict.Ok()) {
                                 // Opens the button again while madeCode_ stays, which makes the
                                 // next press a retry of this fetch.
                                 _isActive = false;
                                 return ShowFailure(verdict);
                               }
                               ChallengeInfo challenge = JsonParser::GetChallengeInfo(verdict.text);
                               State().CurrentGameInfo->ChallengeCode = challenge.Code.value_or("");
                               // The argument has to hold exactly a ChallengeInfo, the type
                               // ChallengeArgument looks for; with any other type that function
                               // returns an empty challenge. _isActive stays set here, so no
                               // second creation can start during the change of screen.
                               Navigator().Navigate(GameScreen::InvitePlayersScreen, std::any(challenge));
                             }));
}

}  // namespace corvane
