/*
 * Runs play in which several players take turns on one device. Set-up stores the kind, game and
 * clock; a player row starts a turn; game over records the run; ending the challenge posts the
 * ranked results and clears the players. The screens share GameState and the stored records rather
 * than calling one another. A player's id is their place in the in-memory list plus one, so that
 * list has to stay in the order of adding. The current player is a copy of a list entry, so a
 * change to it has to be written back to the list and to storage.
 */
#include "challenges/single_phone.h"

#include "core/corvane_helper.h"
#include "core/messages.h"
#include "minigame/mix_setup.h"
#include "minigame/router.h"
#include "minigame/time_dialog.h"
#include "minigame/timer.h"
#include "records/json_serialization_helper.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace corvane {

using Messages = Corvane2ReWriteMessages;

namespace single_phone {

// The cast drops the fraction and negatives are raised to 0, so 59.9 gives "00 : 59" and -3 gives
// "00 : 00". Minutes are not wrapped at 60, because this form has no hours.
std::string DisplayTime(float seconds) {
  const long long whole = std::max(0LL, static_cast<long long>(seconds));
  return fmt::format("{:02} : {:02}", whole / 60, whole % 60);
}

// Hours appear from 3600 seconds on: 3599.9 gives "59:59" and 3600 gives "01:00:00". Fractions are
// dropped and negatives count as 0, as in DisplayTime.
std::string RowTime(float seconds) {
  const long long whole = std::max(0LL, static_cast<long long>(seconds));
  const long long hours = whole / 3600, minutes = whole % 3600 / 60, rest = whole % 60;
  return hours != 0 ? fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest)
                    : fmt::format("{:02}:{:02}", minutes, rest);
}

// Builds the rows in the order given, then sorts indices instead of the rows, because a row holds
// its score as text, and as text "90" would come before "100". Ranks follow position, so equal
// scores get different ranks: scores 5, 9, 5 are ordered as entries 1, 0, 2 and ranked 1, 2, 3.
std::vector<SinglePhoneEmailData> Ranked(const std::vector<SinglePhoneModePlayerInfo>& players) {
  std::vector<SinglePhoneEmailData> results;
  std::vector<int> scores;
  for (const SinglePhoneModePlayerInfo& p : players) {
    SinglePhoneEmailData r;
    r.first_name = p.Name;
    r.email = p.email;
    r.score = std::to_string(p.Score);
    r.duration = FloatText(p.Time);
    r.display_time = DisplayTime(p.Time);
    r.user_id = p.UserId;
    // An empty id leaves the optional unset, which ResultsBody writes as null and not as an empty
    // string.
    if (!p.ApplicationId.empty()) r.application_id = p.ApplicationId;
    results.push_back(r);
    scores.push_back(p.Score);
  }
  std::vector<size_t> order(results.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort must be stable: it is what keeps tied players in the order in which they came in.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scores[a] > scores[b]; });
  std::vector<SinglePhoneEmailData> ranked;
  for (size_t i = 0; i < order.size(); ++i) {
    ranked.push_back(results[order[i]]);
    ranked.back().rank = std::to_string(i + 1);
  }
  return ranked;
}

// The ordered JSON type writes the keys in the order they are assigned here; the plain type would
// sort them by name.
std::string ResultsBody(const std::string& accessToken, const std::vector<SinglePhoneEmailData>& results,
                        const std::string& userDate) {
  // An unset optional still gets its key, with the value null, so that the rows have the same set
  // of keys whatever is known of a player.
  auto text = [](const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json stats = nlohmann::ordered_json::array();
  for (const SinglePhoneEmailData& r : results) {
    nlohmann::ordered_json row;
    row["first_name"] = r.first_name;
    row["last_name"] = r.last_name;
    row["email"] = text(r.email);
    row["score"] = r.score;
    row["duration"] = r.duration;
    row["display_time"] = r.display_time;
    row["rank"] = r.rank;
    row["user_id"] = text(r.user_id);
    row["game_type"] = r.game_type;
    row["application_id"] = text(r.application_id);
    row["user_date"] = text(r.user_date);
    stats.push_back(row);
  }
  nlohmann::ordered_json body;
  body["access_token"] = accessToken;
  body["user_stats"] = stats;
  body["user_date"] = userDate;
  // Names are typed by players and may hold bytes that are not valid UTF-8. With the replace
  // handler these become the replacement character; the default handler would throw and no results
  // would be posted. The indent of -1 gives compact output on one line.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SinglePhoneModePlayerInfo> AddPlayer(const std::string& name) {
  // An empty name also ends here, since the search finds nothing in it. Blanks are spaces and
  // tabs; a name that passes is kept as typed, with any blanks around it.
  if (name.find_first_not_of(" \t") == std::string::npos) {
    MessageController::ShowMessage(std::string(Messages::DataValidationErrorMessage), MessageScreenType::OK,
                                   "MESSAGE");
    return std::nullopt;
  }
  GameState& state = GameState::GetSharedInstance();
  SinglePhoneModePlayerInfo player;
  // Ids start at 1 and follow the size of the list, so the third player gets id 3 and sits at
  // index 2. StartTurn and the game-over screens rely on this to get from an id to the entry,
  // which means that removing or reordering single entries would break the link.
  player.PlayerId = static_cast<int>(state.SinglePhoneModePlayerList.size()) + 1;
  player.Name = name;
  state.SinglePhoneModePlayerList.push_back(player);
  PersistenceManager::GetSharedInstance().SaveSinglePhoneModePlayer(player);
  return player;
}

}  // namespace single_phone

namespace {

// Shared by both player lists, so that their rows have the same widgets. The position shown is the
// player's id, which is the order of adding; the list after a run replaces it with the place once
// the challenge has ended.
void FillPlayerRow(WidgetSet& row, const SinglePhoneModePlayerInfo& player) {
  row.Add<Text>("positionText").SetText(std::to_string(player.PlayerId));
  row.Add<Text>("nameText").SetText(player.Name);
  row.Add<Text>("timeText").SetText(single_phone::RowTime(player.Time));
  row.Add<Text>("scoreText").SetText(std::to_string(player.Score));
}

/// A player's turn: the stored settings give the game, the kind and the clock.
void StartTurn(Engine& engine, int playerId) {
  GameState& state = GameState::GetSharedInstance();
  // The id is tested against 1 before the cast to an unsigned type. An id without an entry is
  // ignored and no turn starts.
  if (playerId < 1 || static_cast<size_t>(playerId) > state.SinglePhoneModePlayerList.size()) return;
  // This copies the entry, so what the turn changes on the current player does not reach the list
  // by itself; SinglePhoneGameOverScreen::Show writes the time and score back.
  state.CurrentSinglePhonePlayer = state.SinglePhoneModePlayerList[static_cast<size_t>(playerId - 1)];
  state.CurrentChallegeType = ChallengeType::SinglePhone;
  // The settings come from storage and not from the set-up screen, so they must have been saved
  // before a turn can use them, as Create does. With none stored, the defaults apply.
  const SinglePlayerSettingsInfo settings =
      PersistenceManager::GetSharedInstance().GetSinglephoneSettings().value_or(SinglePlayerSettingsInfo{});
  // A game id of 0 means that none was chosen and is played as game 1.
  state.CurrenPremiumGameType = static_cast<PremiumGameType>(std::max(1, settings.GameID));
  // Kind 2 is count-down; any other value, also that of a first set-up, is endurance. The kind is
  // written both to the state and to the current game's info, and the two must agree.
  state.CurrentGameType = settings.GameType == 2 ? GameType::CountDown : GameType::Endurance;
  state.CurrentGameInfo->GameType = state.CurrentGameType;
  state.CurrentGameInfo->ChallengeType = ChallengeType::SinglePhone;
  state.CurrentGameInfo->CountDownTime = settings.Duration;
  if (MainGameController* router = MainGameController::Find(engine)) router->ShowGameStartScene();
}

/// Posts every player's result; `done` gets the ranked results once the service has taken them.
void PostResults(Component& owner, const std::vector<SinglePhoneModePlayerInfo>& players,
                 std::function<void(bool, const std::vector<SinglePhoneEmailData>&)> done) {
  // Ranked once, before the post: the same rows go into the body and back to the caller, so the
  // ranking shown is the one that was sent.
  const std::vector<SinglePhoneEmailData> ranked = single_phone::Ranked(players);
  GameState& state = GameState::GetSharedInstance();
  const std::string body = single_phone::ResultsBody(state.AccessToken, ranked,
                                                     FormatDateTime(CalendarClock(owner.GetEngine()).Now()));
  BusyHold busy = HoldBusyIndicator();
  WebServiceManager::GetSharedInstance().PostSinglePhoneModeScore(
      body, WebHandler::For(owner, [busy, ranked, done](const WebServiceResponseEventArgs& r) mutable {
        // Released before the verdict is read, so that the failing paths below end the busy
        // display too.
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        // Each path through the handler calls `done` once: with false after a message, or with
        // true at the end. The callers depend on it to unlock their screen.
        auto fail = [&done, &ranked](const std::string& text) {
          MessageController::ShowMessage(text, MessageScreenType::OK, "ERROR");
          done(false, ranked);
        };
        if (verdict.kind == ReplyVerdict::Kind::Network) return fail(std::string(Messages::NetworkError));
        if (verdict.kind == ReplyVerdict::Kind::Refused) return fail(verdict.text);
        // A reply that is neither a network failure nor a refusal still counts as a failure unless
        // its text is exactly "true".
        if (verdict.text != "true") return fail(std::string(Messages::EmailSendFailedError));
        done(true, ranked);
      }));
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------------------------

void SinglePhoneGameTypeScreenController::Awake() {
  SetLayout("challenges/SinglePhoneSetup");
  EnduranceToggle = &Widgets().Add<Toggle>("EnduranceToggle");
  EnduranceToggle->SetText("Endurance");
  CountDownToggle = &Widgets().Add<Toggle>("CountDownToggle");
  CountDownToggle->SetText("Count-down");
  EnduranceToggle->SetGroup(&kinds_);
  CountDownToggle->SetGroup(&kinds_);
  BestScoreToggle = &Widgets().Add<Toggle>("BestScoreToggle");
  BestScoreToggle->SetText("Best score");
  TotalScoreToggle = &Widgets().Add<Toggle>("TotalScoreToggle");
  TotalScoreToggle->SetText("Total score");
  BestScoreToggle->SetGroup(&rankings_);
  TotalScoreToggle->SetGroup(&rankings_);
  gameName = &AddText("gameName");
  timeText = &AddText("timeText");
  gamePicture = &Widgets().Add<Image>("gamePicture");
  // The handlers follow every change, also one made by Show.
  EnduranceToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) EnduranceSelected();
  });
  CountDownToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) CountDownSelected();
  });
  BestScoreToggle->ValueChanged.Subscribe([this](bool on) {
    // The ranking is held in the settings, 1 for best score and 2 for total score, and is stored
    // later, when a game is picked or the challenge is created.
    if (on) settings_.LeaderBordType = 1;
  });
  TotalScoreToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) settings_.LeaderBordType = 2;
  });
  AddButton("GameButton", "Choose the game", [this] { GameSelection(); });
  AddGuardedButton("CreateButton", "Create", [this] { CreateChallengeSelected(); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

// Restores the stored choice by way of the toggles, so that their handlers do the same work as for
// a player's tap. With count-down stored and no players yet, this opens the time dialog straight
// away.
void SinglePhoneGameTypeScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  settings_ = Prefs().GetSinglephoneSettings().value_or(SinglePlayerSettingsInfo{});
  // A first set-up has no ranking stored: it starts on the best score, which the players' ranking uses.
  if (settings_.LeaderBordType == 2)
    TotalScoreToggle->SetIsOn(true);
  else
    BestScoreToggle->SetIsOn(true);
  Toggle* kind = settings_.GameType == 2 ? CountDownToggle : EnduranceToggle;
  // Switching on a toggle that is already on is no change and would not run its handler. On a
  // second visit the handler is therefore called directly; without that, the player list and the
  // game info would not be loaded for the kind.
  if (kind->IsOn())
    settings_.GameType == 2 ? CountDownSelected() : EnduranceSelected();
  else
    kind->SetIsOn(true);
  ShowGame();
}

// The lowest game shown is 1, but the settings are left as they are; an id of 0 becomes 1 when the
// game picker opens or Create is pressed. A count-down that has no time yet shows an empty time
// line.
void SinglePhoneGameTypeScreenController::ShowGame() {
  const auto game = static_cast<PremiumGameType>(std::max(1, settings_.GameID));
  gameName->SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
  gamePicture->SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
  timeText->SetText(settings_.GameType == 2 && settings_.Duration > 0
                        ? FormatClock(settings_.Duration) + " a turn"
                        : std::string(settings_.GameType == 2 ? "" : "The clock counts up"));
}

// The kind is set in the state before the players are read, because each kind has its own stored
// list. Reading first would fetch the players of the kind selected before.
void SinglePhoneGameTypeScreenController::EnduranceSelected() {
  settings_.GameType = 1;
  GameState& state = State();
  state.CurrentGameInfo->GameType = GameType::Endurance;
  state.CurrentGameInfo->ChallengeType = ChallengeType::SinglePhone;
  state.CurrentGameType = GameType::Endurance;
  state.CurrentChallegeType = ChallengeType::SinglePhone;
  state.SinglePhoneModePlayerList = Prefs().GetSinglePhoneModePlayerList();
  ShowGame();
}

void SinglePhoneGameTypeScreenController::CountDownSelected() {
  settings_.GameType = 2;
  GameState& state = State();
  state.CurrentGameInfo->GameType = GameType::CountDown;
  state.CurrentGameType = GameType::CountDown;
  state.CurrentChallegeType = ChallengeType::SinglePhone;
  state.CurrentGameInfo->ChallengeType = ChallengeType::SinglePhone;
  // The kind's own players at once, so that a cancelled time never leaves the other kind's in memory.
  state.SinglePhoneModePlayerList = Prefs().GetSinglePhoneModePlayerList();
  // Without players a new challenge is starting and its time is asked for. Nothing has to follow
  // the dialog here, so the callback is empty.
  if (state.SinglePhoneModePlayerList.empty()) {
    AskTime({});
  } else {
    // A challenge in progress keeps its time, for the run's clock and for every later turn.
    settings_.Duration = Prefs().GetSinglePhoneCountDownTime();
    state.CurrentGameInfo->CountDownTime = settings_.Duration;
  }
  ShowGame();
}

// Opens the time dialog and puts the chosen seconds into the settings and the current game's info.
// `then` runs last, so that it already sees the new time; it may be empty, and it does not run if
// no time is set. The dialog's second value is not used here.
void SinglePhoneGameTypeScreenController::AskTime(std::function<void()> then) {
  // A handle is captured instead of `this`, since the answer comes later and the screen may be
  // gone by then; the callback tests it first.
  Handle<SinglePhoneGameTypeScreenController> self = GetHandle<SinglePhoneGameTypeScreenController>();
  Navigator().NavigateModal(GameScreen::SinglePhoneSetTimerScreen, std::any{}, [self, then](Object& screen) {
    if (auto* timer = screen.Get<SinglePhoneSetTimerScreenController>())
      timer->onSet = [self, then](int seconds, int) {
        if (!self) return;
        self->settings_.Duration = seconds;
        State().CurrentGameInfo->CountDownTime = seconds;
        self->ShowGame();
        if (then) then();
      };
  });
}

void SinglePhoneGameTypeScreenController::GameSelection() {
  // The picker is given a real game id as its current choice, also on a first set-up.
  if (settings_.GameID == 0) settings_.GameID = 1;
  Handle<SinglePhoneGameTypeScreenController> self = GetHandle<SinglePhoneGameTypeScreenController>();
  State().CurrentChallegeType = ChallengeType::SinglePhone;
  Navigator().NavigateModal(GameScreen::ChallenegeGameSelectionScreen, std::any(settings_.GameID),
                            [self](Object& screen) {
                              if (auto* picker = screen.Get<ChallengeGameSelectionScreen>())
                                picker->Init([self](const std::string& games) {
                                  if (!self) return;
                                  // No game handed back keeps the one chosen before.
                                  const auto ids = CorvaneHelper::SplitGameIDs(games);
                                  if (games.empty() || ids.empty()) return;
                                  // The picker returns its choice as text that may list several
                                  // games, and the first one counts. Text that is not a number
                                  // gives 0, which is treated as game 1 elsewhere.
                                  self->settings_.GameID = std::atoi(ids[0].c_str());
                                  // This stores the whole settings, so the kind, ranking and time
                                  // as they stand now are saved along with the game.
                                  Prefs().SaveSinglephoneSettings(self->settings_);
                                  self->ShowGame();
                                });
                            });
}

void SinglePhoneGameTypeScreenController::CreateChallengeSelected() {
  if (settings_.GameID == 0) settings_.GameID = 1;
  Handle<SinglePhoneGameTypeScreenController> self = GetHandle<SinglePhoneGameTypeScreenController>();
  // Shared by the direct path and the one through the time dialog. The settings are saved before
  // the player list opens, because StartTurn reads them from storage. _isActive is raised in here
  // and not on the button press, so that the set-up stays usable if the time dialog is left
  // without a time.
  auto create = [self] {
    if (!self) return;
    Prefs().SaveSinglephoneSettings(self->settings_);
    self->_isActive = true;
    Navigator().Navigate(GameScreen::SinglePhonePlayerListScreen);
  };
  // A count-down needs its time: Create asks again while there is none.
  if (settings_.GameType == 2 && settings_.Duration <= 0) return AskTime(create);
  create();
}

// ---- Players ----------------------------------------------------------------------------------------------

void SinglePhonePlayerListScreenController::Awake() {
  SetLayout("challenges/SinglePhonePlayers");
  players = &Widgets().Add<List>("players");
  nameField = &AddField("nameField", "Player's name", KeyboardType::Text);
  AddButton("AddButton", "Add", [this] { AddPlayersSelected(); });
  // The name field gets the same action as the Add button, so that several players can be typed in
  // one after another.
  ChainFields({nameField}, [this] { AddPlayersSelected(); });
  EndButton = &AddGuardedButton("EndButton", "End challenge", [this] { EndChallengeSelected(); });
  AddGuardedButton("BackButton", "Back", [] { Navigator().Navigate(GameScreen::GroupChallengesListScreen); });
}

void SinglePhonePlayerListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  players->Clear();
  for (const SinglePhoneModePlayerInfo& player : State().SinglePhoneModePlayerList) AddRow(player);
  // With no players there is nothing to post, so End stays hidden until AddRow shows it.
  EndButton->SetVisible(players->Count() > 0);
}

void SinglePhonePlayerListScreenController::AddRow(const SinglePhoneModePlayerInfo& player) {
  WidgetSet& row = players->AddRow();
  FillPlayerRow(row, player);
  // The click handler outlives the reference passed in, so it keeps a copy of the id and StartTurn
  // looks the player up when the button is pressed.
  const int id = player.PlayerId;
  Button& play = row.Add<Button>("playButton");
  play.SetText("Play");
  play.Clicked.Subscribe([this, id] {
    // While results are being posted the flag is up and no turn starts, since its run would be
    // missing from what was sent.
    if (!_isActive) StartTurn(GetEngine(), id);
  });
  EndButton->SetVisible(true);
}

void SinglePhonePlayerListScreenController::AddPlayersSelected() {
  if (auto player = single_phone::AddPlayer(nameField->Value())) {
    AddRow(*player);
    // The field is emptied after a success; a refused name stays in it to be corrected.
    nameField->SetText("");
  }
}

void SinglePhonePlayerListScreenController::EndChallengeSelected() {
  _isActive = true;
  Handle<SinglePhonePlayerListScreenController> self = GetHandle<SinglePhonePlayerListScreenController>();
  // Posts the players as stored, which includes the runs, since game over saves each of them
  // there. On failure the flag is lowered again, so that End can be pressed once more.
  PostResults(*this, Prefs().GetSinglePhoneModePlayerList(),
              [self](bool taken, const std::vector<SinglePhoneEmailData>& ranked) {
                if (!self) return;
                if (!taken) {
                  self->_isActive = false;
                  return;
                }
                // Cleared only once the service has the results, so that a failure keeps everything.
                if (State().CurrentGameType == GameType::CountDown) Prefs().DeleteSinglePhoneCountDownTime();
                Prefs().DeleteSinglePhonePlayerList();
                Prefs().DeleteSinglePhoneData();
                State().SinglePhoneModePlayerList.clear();
                // The ranking travels as the argument, because the players have just been deleted.
                // The final screen casts it back to exactly this vector type, so the two must
                // change together.
                Navigator().Navigate(GameScreen::SinglePhoneEndChallengePlayerListScreen, std::any(ranked));
              });
}

// ---- Game over --------------------------------------------------------------------------------------------

void SinglePhoneGameOverScreen::Awake() {
  SetLayout("challenges/SinglePhoneGameOver");
  scoreText = &AddText("scoreText", "0");
  timeText = &AddText("timeText");
  nameText = &AddText("nameText");
  countdownText = &AddText("countdownText");
  countdownObject = &Widgets().Add<Widget>("countdownObject");
  countdownObject->SetVisible(false);
  AddGuardedButton("PlayersButton", "Players", [this] { SinglePhonePlayerListSelected(); });
  AddGuardedButton("PlayAgainButton", "Play again", [this] { PlayAgainSelected(); });
  AddGuardedButton("HomeButton", "Home", [this] { HomeSelected(); });
}

// Records the run first and then prepares the display. If the argument is not a GameOverInfo, the
// previous content of info_ is used.
void SinglePhoneGameOverScreen::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  if (const auto* info = std::any_cast<GameOverInfo>(&arguments)) info_ = *info;
  // A run time below 0 is 0 before anything records it.
  info_.Time = std::max(0.0f, info_.Time);
  GameState& state = State();
  SinglePhoneModePlayerInfo& player = state.CurrentSinglePhonePlayer;
  player.Time = info_.Time;
  player.ApplicationId = std::to_string(static_cast<int>(state.CurrenPremiumGameType));
  // The time is that of the latest run while the score is the best so far: with 40 stored, a run
  // of 25 keeps 40 but still replaces the time.
  if (info_.Score > player.Score) player.Score = info_.Score;
  Prefs().UpdateSinglePhoneModePlayer(player);
  const size_t index = static_cast<size_t>(player.PlayerId - 1);
  // The list entry is separate from the current player and is updated here, so that the list after
  // a run shows this turn. For an id below 1 the cast above gives a huge index, and the first test
  // keeps it from being used.
  if (player.PlayerId >= 1 && index < state.SinglePhoneModePlayerList.size()) {
    state.SinglePhoneModePlayerList[index].Time = player.Time;
    state.SinglePhoneModePlayerList[index].Score = player.Score;
  }
  nameText->SetText(player.Name);
  _isActive = false;
  // The e-mail question waits until the score has counted up: its card lies over the turn's result,
  // which the player would otherwise never see.
  emailDue_ = player.email.value_or("").empty();
  countdownText->SetVisible(false);
  timeText->SetText(single_phone::DisplayTime(info_.Time));
  shownScore_ = 0;
  // Starts the count-up in Update; 0 or more means running and -1 means finished.
  countUp_ = 0;
}

// Drives two timers by frame time: the score counting up for one second, and the three seconds
// before a replay. They are independent, so Play again may be pressed while the score is still
// rising.
void SinglePhoneGameOverScreen::Update() {
  const float dt = GetEngine().DeltaTime();
  if (countUp_ >= 0) {
    countUp_ += dt;
    if (countUp_ < 1.0f) {
      // The score grows in proportion to the time passed: a score of 80 shows 40 after half a
      // second. The branch below sets the exact score, so that no rounding remains.
      scoreText->SetText(
          std::to_string(static_cast<int>(shownScore_ + (info_.Score - shownScore_) * countUp_)));
    } else {
      scoreText->SetText(std::to_string(info_.Score));
      countUp_ = -1;
      AskForEmail();
    }
  }
  if (countdown_ > 0) {
    countdownLeft_ -= dt;
    if (countdownLeft_ <= 0) {
      if (--countdown_ == 0) {
        // The counter is 0 by now, so the game is started once. The method returns directly, as
        // nothing here needs updating after that.
        if (MainGameController* router = MainGameController::Find(GetEngine())) router->StartGame();
        return;
      }
      // Adding 1 instead of setting it carries over what the last frame overshot: -0.05 becomes
      // 0.95, so the three steps do not drift. After a long frame the counter still drops by one
      // per frame.
      countdownLeft_ += 1.0f;
      countdownText->SetText(std::to_string(countdown_));
    }
  }
}

void SinglePhoneGameOverScreen::AskForEmail() {
  if (!emailDue_) return;
  // Cleared before the test below, so a question that is suppressed is dropped for this turn and
  // not put off. Show sets it again after the next turn if there is still no address.
  emailDue_ = false;
  // Not once the player has chosen what comes next, nor over the players' list opened meanwhile.
  if (_isActive || Navigator().ModalOpen(ScreenNavigationController::Modals::Listed)) return;
  Navigator().NavigateModal(GameScreen::SinglePhoneSendResultScreen, std::any(info_));
}

// Starts the 3, 2, 1 that Update counts down. StartTurn is not called again, so the same player,
// game and clock stay in force. The raised flag also stops the e-mail question if the score has
// not finished counting.
void SinglePhoneGameOverScreen::PlayAgainSelected() {
  _isActive = true;
  countdownObject->SetVisible(true);
  countdownObject->SetAnimationState("IsPlay");
  countdownText->SetVisible(true);
  countdown_ = 3;
  countdownLeft_ = 1.0f;
  countdownText->SetText("3");
}

void SinglePhoneGameOverScreen::SinglePhonePlayerListSelected() {
  // Both screen types are served by the same controller class; the game's orientation picks the
  // layout variant. The flag is not raised here, because the player may come back from the list to
  // this screen.
  const bool portrait = CorvaneHelper::IsPortrait(State().CurrenPremiumGameType);
  Navigator().NavigateModal(portrait ? GameScreen::GameOverSinglePhonePlayerListScreenPotrait
                                     : GameScreen::GameOverSinglePhonePlayerListScreen);
}

void SinglePhoneGameOverScreen::HomeSelected() {
  _isActive = true;
  Navigator().Navigate(GameScene::MenuScene);
}

// ---- E-mail -----------------------------------------------------------------------------------------------

void SinglePhoneSendResultScreenController::Awake() {
  SetLayout("challenges/SinglePhoneEmail");
  blocksInput = true;
  emailField = &AddField("emailField", "name@example.com", KeyboardType::Email);
  resultName = &AddText("resultName");
  resultScore = &AddText("resultScore", "0");
  resultTime = &AddText("resultTime");
  AddGuardedButton("SendButton", "Send", [this] { SendSelected(); });
  AddGuardedButton("CancelButton", "Not now", [this] {
    _isActive = true;
    Dismiss();
  });
}

void SinglePhoneSendResultScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  GameOverInfo result;
  // Without a GameOverInfo the card shows a default result; the name comes from the state in
  // either case.
  if (const auto* info = std::any_cast<GameOverInfo>(&arguments)) result = *info;
  resultName->SetText(State().CurrentSinglePhonePlayer.Name);
  resultScore->SetText(std::to_string(result.Score));
  resultTime->SetText(single_phone::DisplayTime(result.Time));
}

void SinglePhoneSendResultScreenController::SendSelected() {
  const std::string email = emailField->Value();
  // Both checks come before the flag is raised, so that the player can correct the address and
  // send again.
  if (email.empty()) return ShowNotice(std::string(Messages::DataValidationErrorMessage));
  if (!CorvaneHelper::IsValidEmail(email))
    return ShowNotice(std::string(Messages::EmailValidationErrorMessage));
  _isActive = true;
  SinglePhoneModePlayerInfo& player = State().CurrentSinglePhonePlayer;
  player.email = email;
  // The address is saved before the service answers, so it remains stored with the player even if
  // the post fails; a later attempt overwrites it.
  Prefs().UpdateSinglePhoneModePlayer(player);
  nlohmann::ordered_json body;
  body["owner_access_token"] = State().AccessToken;
  body["email"] = email;
  body["first_name"] = player.Name;
  body["last_name"] = "";
  BusyHold busy = HoldBusy();
  Web().CreateSinglePhoneModeUser(
      body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
      Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
        busy.Release();
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (!verdict.Ok()) {
          // Lowered on failure so that the dialog can be used again. The message is a general one
          // for any refusal; the verdict's own text is not shown.
          _isActive = false;
          return ShowError(std::string(verdict.kind == ReplyVerdict::Kind::Network
                                           ? Messages::NetworkError
                                           : Messages::AccountUpdationFailed));
        }
        // Kept with the player at once: an end from the player list, or a restart, still knows it.
        GameState& state = State();
        state.CurrentSinglePhonePlayer.UserId = verdict.text;
        Prefs().UpdateSinglePhoneModePlayer(state.CurrentSinglePhonePlayer);
        const size_t index = static_cast<size_t>(state.CurrentSinglePhonePlayer.PlayerId - 1);
        // For an id of 0 the subtraction and cast give the largest index, which fails this test,
        // so the list is left alone. The address reaches the list here together with the user id,
        // which is the text of the reply.
        if (index < state.SinglePhoneModePlayerList.size()) {
          state.SinglePhoneModePlayerList[index].UserId = verdict.text;
          state.SinglePhoneModePlayerList[index].email = state.CurrentSinglePhonePlayer.email;
        }
        Dismiss();
      }));
}

// ---- Players after a run ----------------------------------------------------------------------------------

void GameOverSinglePhonePlayerListScreenController::Awake() {
  SetLayout("challenges/SinglePhoneAfterRun");
  blocksInput = true;
  players = &Widgets().Add<List>("players");
  Heading = &AddText("Heading", "Players");
  BackButton = &AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
  AddButton_ = &AddGuardedButton("AddButton", "Add player", [this] {
    Handle<GameOverSinglePhonePlayerListScreenController> self =
        GetHandle<GameOverSinglePhonePlayerListScreenController>();
    Navigator().NavigateModal(GameScreen::SinglePhoneAddPlayerScreen, std::any{}, [self](Object& screen) {
      if (auto* dialog = screen.Get<SinglePhoneAddPlayerScreenController>())
        dialog->added = [self](const SinglePhoneModePlayerInfo& player) {
          // The new row is added at the bottom, whatever the scores above it; the list is sorted
          // again the next time it is shown.
          if (self) self->AddRow(player);
        };
    });
  });
  EndButton = &AddGuardedButton("EndButton", "End challenge", [this] { EndChallengeSelected(); });
  CloseButton = &AddGuardedButton("CloseButton", "Close", [this] {
    _isActive = true;
    Navigator().Navigate(GameScene::MenuScene);
  });
  // Close takes the place of the other buttons once the challenge has ended here.
  CloseButton->SetVisible(false);
}

void GameOverSinglePhonePlayerListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  // A copy is sorted, not the state's own list. StartTurn finds a player at index id - 1, so
  // sorting the original would make a row start someone else's turn.
  std::vector<SinglePhoneModePlayerInfo> sorted = State().SinglePhoneModePlayerList;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.Score > b.Score; });
  players->Clear();
  for (const SinglePhoneModePlayerInfo& player : sorted) AddRow(player);
  EndButton->SetVisible(players->Count() > 0);
}

void GameOverSinglePhonePlayerListScreenController::AddRow(const SinglePhoneModePlayerInfo& player) {
  WidgetSet& row = players->AddRow();
  FillPlayerRow(row, player);
  const int id = player.PlayerId;
  Button& play = row.Add<Button>("playButton");
  play.SetText("Play");
  play.Clicked.Subscribe([this, id] {
    // Two conditions are needed: the flag covers the time of the post and is lowered after it,
    // while `ended_` keeps turns from starting once the players have been deleted.
    if (!_isActive && !ended_) StartTurn(GetEngine(), id);
  });
  EndButton->SetVisible(!ended_);
}

void GameOverSinglePhonePlayerListScreenController::EndChallengeSelected() {
  _isActive = true;
  Handle<GameOverSinglePhonePlayerListScreenController> self =
      GetHandle<GameOverSinglePhonePlayerListScreenController>();
  // Posts the list in memory, which game over updated with the latest time and score before this
  // screen could be opened.
  PostResults(*this, State().SinglePhoneModePlayerList,
              [self](bool taken, const std::vector<SinglePhoneEmailData>&) {
                if (!self) return;
                // Lowered after a success as well, unlike in the other player list, because this
                // screen stays open and has to be closed from here.
                self->_isActive = false;
                if (!taken) return;
                Prefs().DeleteSinglePhonePlayerList();
                State().SinglePhoneModePlayerList.clear();
                // Only the way to the menu is left: a replay would have nobody to play, and the list,
                // best first, is the final ranking.
                self->ended_ = true;
                self->Heading->SetText("Final ranking");
                self->BackButton->SetVisible(false);
                self->AddButton_->SetVisible(false);
                self->EndButton->SetVisible(false);
                self->CloseButton->SetVisible(true);
                // The rows are reused as they stand instead of being rebuilt, since the players
                // are already gone from the state. Rows showing ids 3, 1, 2 are renumbered 1, 2,
                // 3.
                for (int i = 0; i < self->players->Count(); ++i) {
                  WidgetSet& row = self->players->Row(i);
                  if (auto* play = row.Find<Button>("playButton")) play->SetVisible(false);
                  // A ranking numbers its places, not the order in which the players were added.
                  if (auto* place = row.Find<Text>("positionText")) place->SetText(std::to_string(i + 1));
                }
              });
}

// ---- Add a player -----------------------------------------------------------------------------------------

void SinglePhoneAddPlayerScreenController::Awake() {
  SetLayout("challenges/SinglePhoneAddPlayer");
  blocksInput = true;
  nameField = &AddField("nameField", "Player's name", KeyboardType::Text);
  AddButton("AddButton", "Add", [this] {
    if (auto player = single_phone::AddPlayer(nameField->Value())) {
      // The callback is copied first, because Dismiss may end this screen and its `added` member
      // with it. It runs after the dialog has closed, and it may be unset. A refused name does not
      // get this far, so the dialog stays open.
      auto callback = added;
      Dismiss();
      if (callback) callback(*player);
    }
  });
  AddButton("CancelButton", "Cancel", [this] { Dismiss(); });
}

void SinglePhoneAddPlayerScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
}

// ---- Final ranking ----------------------------------------------------------------------------------------

void SinglePhoneEndChallengePlayerListScreenController::Awake() {
  SetLayout("challenges/SinglePhoneRanking");
  rows = &Widgets().Add<List>("rows");
  AddGuardedButton("CloseButton", "Done", [this] {
    _isActive = true;
    Navigator().Navigate(GameScreen::MainMenuScreen);
  });
}

void SinglePhoneEndChallengePlayerListScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  _isActive = false;
  rows->Clear();
  // Any other argument leaves the list empty. The rows are shown in the order received, with the
  // rank already worked out by Ranked, so nothing is sorted here.
  if (const auto* ranked = std::any_cast<std::vector<SinglePhoneEmailData>>(&arguments))
    for (const SinglePhoneEmailData& r : *ranked) {
      WidgetSet& row = rows->AddRow();
      row.Add<Text>("placeText").SetText(r.rank + ".");
      row.Add<Text>("nameText").SetText(r.first_name);
      row.Add<Text>("timeText").SetText(r.display_time);
      row.Add<Text>("scoreText").SetText(r.score);
    }
}

}  // namespace corvane
