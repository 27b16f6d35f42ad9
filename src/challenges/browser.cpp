/*
 * Fetches public challenges by filter or by name, lists them as rows, and opens one of them to
 * join or to look at in detail. In the browser a change of filter or a search sets selectedFilter
 * and searchChallengeName; GetPublicChallenges then sends both, and its reply rebuilds the rows.
 * The entries behind the rows are kept in shown_, and the buttons of a row carry an index into it.
 * The details screen works on its own copy of one entry, draws what that entry holds, and asks for
 * the members last.
 */
#include "challenges/browser.h"

#include "challenges/challenge_rules.h"
#include "challenges/invite_join.h"
#include "challenges/member_row.h"
#include "core/corvane_helper.h"
#include "webservice/json_parser.h"

namespace corvane {

namespace {

// Position of the search entry in kOptions. The indexes of kFilters run from 0 to 4, so this
// number is also the bound below which a dropdown index may be used on kFilters.
constexpr int kSearchOption = 5;

std::string DateOf(Engine& engine, const std::string& utc) {
  return CorvaneHelper::UTCtoLocalDate(engine, utc);
}

}  // namespace

// The widget pointers are null until this has run, so the fetch in Start and the Rows accessor
// depend on it having come first.
void ViewPremiumChallengeSelectScreen::Awake() {
  SetLayout("challenges/Browser");
  DropDownFilter = &Widgets().Add<Dropdown>("DropDownFilter");
  std::vector<DropdownOption> options;
  // The options keep the order of kOptions, so the index handed to the handler fits kFilters place
  // by place: 1 is "Upcoming Challenges" here and "upcoming" there. A new filter has to enter both
  // arrays at the same place, and kSearchOption has to move with it.
  for (const char* option : kOptions) options.push_back({option, ""});
  DropDownFilter->SetOptions(std::move(options));
  DropDownFilter->SetCaption(kOptions[0]);
  DropDownFilter->Chosen.Subscribe([this](int index) { DropdownValueChangedHandler(index); });
  SearchPanel = &Widgets().Add<Widget>("SearchPanel");
  SearchPanel->SetVisible(false);
  searchField = &AddField("SearchField", "Name of the challenge", KeyboardType::Text);
  ChainFields({searchField}, [this] { SearchSelected(); });
  AddButton("SearchButton", "Find", [this] { SearchSelected(); });
  NoResultFound = &Widgets().Add<Widget>("NoResultFound");
  NoResultFound->SetVisible(false);
  layoutforChallenges = &Widgets().Add<List>("layoutforChallenges");
  AddGuardedButton("CreateButton", "Create", [this] { CreateChallengeSelected(); });
  AddGuardedButton("PrivateButton", "Join by code", [this] { PrivateChallengeSelected(); });
  AddGuardedButton("MineButton", "My challenges", [this] { ActiveChallenge(); });
  AddButton("ActiveButton", "Active", [this] { ActiveChallengesButtonClick(); });
  AddTip("Join a public challenge, look at who is in it first, or make one of your own for anyone to join.");
}

void ViewPremiumChallengeSelectScreen::Show(const std::any& arguments) { ChallengeScreen::Show(arguments); }

// The first list is fetched here and not in Show, so showing the browser does not by itself send a
// request.
void ViewPremiumChallengeSelectScreen::Start() {
  // The browser starts when it is made, not when it is shown.
  _isActive = false;
  // Agrees with the caption set in Awake, and has to be in place before the fetch below, which
  // sends it.
  selectedFilter = "active";
  State().ResetStates();
  GetPublicChallenges();
  OfferTip(5);
}

// Sends the filter and the name as they stand at the call, so callers set them first. The rows
// change only once a good reply has been parsed.
void ViewPremiumChallengeSelectScreen::GetPublicChallenges() {
  BusyHold busy = HoldBusy();
  Web().GetPublicChallenges(State().AccessToken, selectedFilter.value_or(""), searchChallengeName,
                            Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                              // Released before the verdict is looked at, so the early return on a
                              // failure cannot skip it. After a failure the rows fetched earlier
                              // stay as they were.
                              busy.Release();
                              const ReplyVerdict verdict = ReplyVerdict::Of(r);
                              if (!verdict.Ok()) return ShowFailure(verdict);
                              GroupChallengeList = JsonParser::GetPublicChallengeList(verdict.text);
                              NoResultFound->SetVisible(GroupChallengeList.empty());
                              CreateChallengeList();
                            }));
}

// Rebuilds the rows and shown_ side by side. Both are cleared first and grow together, because row
// n has to stand for shown_[n] when one of its buttons is tapped.
void ViewPremiumChallengeSelectScreen::CreateChallengeList() {
  layoutforChallenges->Clear();
  shown_.clear();
  const LocalTime today = Today();
  for (const PublicChallengeInfo& info : GroupChallengeList) {
    // Only the active filter leaves out challenges that begin on a later day: a start today gives
    // 0 days and stays, a start tomorrow gives 1 and is skipped. A start that cannot be parsed
    // keeps its row. During a search the filter holds no value, so the test is not made and later
    // starts are listed too.
    if (selectedFilter == "active") {
      LocalTime start;
      // The start is noon of its day; the day is read as it stands.
      if (ParseDateTime(info.StartDate.value_or(""), start) && CalendarDaysBetween(today, start) > 0)
        continue;
    }
    // Counted in shown_ and not in GroupChallengeList, so a skipped entry leaves no gap. If the
    // second of three is skipped, the third gets index 1 and is found again at shown_[1].
    const int index = static_cast<int>(shown_.size());
    shown_.push_back(info);
    WidgetSet& row = layoutforChallenges->AddRow();
    row.Add<Text>("nameText").SetText(info.ChallengeName.value_or(""));
    row.Add<Text>("detailsText").SetText(challenge_rules::BrowserRowDetails(info));
    row.Add<Text>("kindText").SetText(challenge_rules::KindLabel(info.GameType.value_or("")));
    Button& join = row.Add<Button>("joinButton");
    // Only the text "1" counts as joined; a missing value leads to a Join button.
    const bool joined = info.IsJoined.value_or("") == "1";
    join.SetText(joined ? "Joined" : "Join");
    if (joined) join.SetTint(Color{0, 1, 0, 1});
    // The index is captured rather than a reference to the entry, because shown_ still grows in
    // this loop and may move its entries.
    join.Clicked.Subscribe([this, index] { JoinButtonClicked(index); });
    row.Add<Button>("infoButton").Clicked.Subscribe([this, index] { InfoSelected(index); });
  }
}

// Forgets the last searched name first, so that it does not narrow the filter chosen now.
void ViewPremiumChallengeSelectScreen::DropdownValueChangedHandler(int index) {
  searchChallengeName.clear();
  // The search entry opens the panel and also fetches at once, with neither a filter nor a name;
  // the name follows through SearchSelected. An index outside 0 to 5 leaves the filter alone, and
  // the list is fetched again all the same.
  if (index == kSearchOption) {
    selectedFilter.reset();
    SearchPanel->SetVisible(true);
  } else if (index >= 0 && index < kSearchOption) {
    selectedFilter = kFilters[index];
    SearchPanel->SetVisible(false);
  }
  GetPublicChallenges();
}

void ViewPremiumChallengeSelectScreen::ActiveChallengesButtonClick() {
  selectedFilter = "active";
  DropDownFilter->SetIndexSilently(0);
  DropDownFilter->SetCaption(kOptions[0]);
  GetPublicChallenges();
}

void ViewPremiumChallengeSelectScreen::SearchSelected() {
  // Read before the field is emptied below; the other way round the search would go out without
  // its name.
  searchChallengeName = searchField->Value();
  GetPublicChallenges();
  searchField->SetText("");
  SearchPanel->SetVisible(false);
}

void ViewPremiumChallengeSelectScreen::CreateChallengeSelected() {
  // What is made here is a group challenge, whatever run the browser's start reset.
  State().CurrentChallegeType = ChallengeType::MultiPlayer;
  Navigator().Navigate(GameScreen::CreateGroupScreen);
}

void ViewPremiumChallengeSelectScreen::PrivateChallengeSelected() {
  Navigator().Navigate(GameScreen::JoinChallengeScreen);
}

void ViewPremiumChallengeSelectScreen::ActiveChallenge() {
  _isActive = true;
  Navigator().Navigate(GameScreen::GroupChallengesListScreen);
}

// A challenge already joined leads to the player's own list, any other to the join screen with its
// id. The range test covers an index that does not fit shown_, which each good reply replaces.
void ViewPremiumChallengeSelectScreen::JoinButtonClicked(int index) {
  if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
  const PublicChallengeInfo& info = shown_[static_cast<size_t>(index)];
  if (info.IsJoined.value_or("") == "1") return ActiveChallenge();
  // The callbacks can run when this screen is gone, so they hold a handle that is tested before
  // use. A status other than 1 leaves the browser taking taps.
  Handle<ViewPremiumChallengeSelectScreen> self = GetHandle<ViewPremiumChallengeSelectScreen>();
  // The join screen goes on to the challenge's home by itself; the browser only stops taking taps.
  Navigator().NavigateModal(GameScreen::JoinChallengeScreen, std::any(info.ChallengeID.value_or("")),
                            [self](Object& screen) {
                              if (auto* join = screen.Get<JoinChallengeScreenController>())
                                join->GetButtonClicked([self](int status) {
                                  if (self && status == 1) self->_isActive = true;
                                });
                            });
}

void ViewPremiumChallengeSelectScreen::InfoSelected(int index) {
  if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
  // std::any holds a copy, so the details stay intact when the rows are rebuilt. The type has to
  // be exactly PublicChallengeInfo, or the any_cast on the other side finds nothing.
  Navigator().NavigateModal(GameScreen::ChallengeDetails, std::any(shown_[static_cast<size_t>(index)]));
}

// ---- Details ----------------------------------------------------------------------------------------------

void ChallengesDetailsListingController::Awake() {
  SetLayout("challenges/Details");
  blocksInput = true;
  datesText = &AddText("datesText");
  nameText = &AddText("nameText");
  detailsText = &AddText("detailsText");
  kindText = &AddText("kindText");
  games = &Widgets().Add<List>("games");
  members = &Widgets().Add<List>("members");
  JoinButton = &AddButton("JoinButton", "Join", [this] { JoinButtonClicked(); });
  AddButton("BackButton", "Back", [this] { Dismiss(); });
}

void ChallengesDetailsListingController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // The pointer form of any_cast gives null instead of throwing when the argument has another
  // type; info_ then keeps what it held.
  if (const auto* info = std::any_cast<PublicChallengeInfo>(&arguments)) info_ = *info;
  const bool joined = info_.IsJoined.value_or("") == "1";
  JoinButton->SetVisible(!joined);
  JoinButton->SetText(joined ? "Joined" : "Join");
  const std::string start = DateOf(GetEngine(), info_.StartDate.value_or(""));
  const std::string end = info_.EndDate.value_or("");
  // Without an end date the line is the start alone, with no dash after it.
  datesText->SetText(IsNoDate(end) ? start : start + " - " + DateOf(GetEngine(), end));
  nameText->SetText(info_.ChallengeName.value_or(""));
  detailsText->SetText(challenge_rules::DetailsLine(info_));
  kindText->SetText(challenge_rules::KindLabel(info_.GameType.value_or("")));
  games->Clear();
  std::vector<std::string> ids = CorvaneHelper::SplitGameIDs(info_.GameIds.value_or(""));
  // A challenge that names no games is shown with game 1. The raw text is tested, so this does not
  // depend on what the split makes of a text with nothing in it.
  if (info_.GameIds.value_or("").empty()) ids = {"1"};
  for (const std::string& id : ids) {
    const auto game = static_cast<PremiumGameType>(std::atoi(id.c_str()));
    WidgetSet& row = games->AddRow();
    row.Add<Text>("Name").SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    row.Add<Image>("GameIcon").SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
  }
  BusyHold busy = HoldBusy();
  // What comes from info_ is already drawn by now, so a failed request costs only the member list.
  Web().GetUsersOfChallenge(
      info_.ChallengeID.value_or(""), Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) return ShowFailure(verdict);
        FillMemberList(*this, *members, JsonParser::GetGroupChallengeMembersList(verdict.text));
      }));
}

void ChallengesDetailsListingController::JoinButtonClicked() {
  // The label doubles as the state: Show writes it, and this test has to keep to the same wording.
  if (JoinButton->Label() == "Joined") return Navigator().Navigate(GameScreen::GroupChallengesListScreen);
  Navigator().NavigateModal(GameScreen::JoinChallengeScreen, std::any(info_.ChallengeID.value_or("")));
}

}  // namespace corvane
