/*
 * Lets the player choose the games of a mix, set its times and start it. The chooser returns its
 * ticked games as one string of ids through a handler, and the setup screen stores that string in
 * mixInfo_, rebuilds its list from it and works out the time per game again. Nearly every change
 * ends in Save, which writes mixInfo_ to the persistence manager except while a stored mix is
 * being loaded. Starting reads the times a last time, checks them with ValidateMix and only then
 * hands the mix to GameMixController.
 */
#include "minigame/mix_setup.h"

#include "core/corvane_helper.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "minigame/game_mix.h"
#include "minigame/services.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace corvane {
namespace {

// The shortest time a game may get, used both when a total is divided and when the mix is checked
// at the start.
constexpr int kMinimumGameSeconds = 10;
constexpr const char* kMixTitle = "GAMEMIX";
constexpr const char* kTooManyGames = Corvane2ReWriteMessages::GamemixCountdownTimeMessage.data();
// Games that a mix or a challenge cannot hold: the level games, the squat forms and the online match.
constexpr int kNotChoosable[] = {17, 25, 38, 39, 42, 43};

// Reads the leading digits: "07" gives 7. An empty field, text that does not begin with a number
// and a number too big for an int all give 0.
int ToInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? value : 0;
}

/// Whole minutes and seconds, so that an hour reads 60:00.
std::string TwoDigits(int value) { return fmt::format("{:02}", value); }

// A message box that cannot be shown must not stop the setup, so the exception is caught and the
// text goes to the log instead.
void ShowMessage(const std::string& title, const std::string& text) {
  try {
    MessageController::ShowMessage(text, MessageScreenType::OK, title);
  } catch (const std::exception& missing) {
    LogError("{}: {} ({})", title, text, missing.what());
  }
}

}  // namespace

// Returns the reason for a refusal, or an empty string when the mix can start. The game counts of
// 1 and 0 are answered first, so the division below never sees a zero count.
std::string ValidateMix(const GameMixInfo& info, int gameCount) {
  if (gameCount == 1) return "Select 2 or More Games to Get Started";
  if (gameCount == 0) return "Select Games to Get Started!";
  if (info.GameType == GameType::CountDown) {
    // The share is what each game could get, and slots is how many turns of the set length fit in
    // the total. With 600 seconds and 3 games, 120 each passes (share 200, slots 5), while 300
    // each is refused because 200 is less than 300. When the time is divided equally that
    // comparison is skipped, but two slots and the minimum share are still needed.
    const int share = info.Time / gameCount;
    const int slots = info.EachGameTime == 0 ? 0 : info.Time / info.EachGameTime;
    if ((!info.IsDivideEqualy && share < info.EachGameTime) || slots < 2 || share < kMinimumGameSeconds)
      return kTooManyGames;
    return info.EachGameTime >= kMinimumGameSeconds ? "" : kTooManyGames;
  }
  return info.EnduranceEachGameTime >= kMinimumGameSeconds ? "" : kTooManyGames;
}

// ---- Chooser ----------------------------------------------------------------------------------------------

ChallengeGameSelectionScreen::ChallengeGameSelectionScreen() {
  SetLayout("minigame/GameChooser");
  Tiles = &Widgets().Add<List>("Tiles");
  Done = &Widgets().Add<Button>("Done");
  Done->SetText("DONE");
  OrientationMessage = &Widgets().Add<Text>("OrientationMessage");
  Done->Clicked.Subscribe([this] { DoneButtonSelected(); });
}

// A string argument is a list of ids and an int is a single game; with anything else SelectedGames
// stays as it was. It has to be set before Fill, which reads it to tick the tiles and builds them
// only once.
void ChallengeGameSelectionScreen::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  if (const auto* text = std::any_cast<std::string>(&arguments)) SelectedGames = *text;
  if (const auto* id = std::any_cast<int>(&arguments)) SelectedGames = std::to_string(*id);
  // The games are offered as the screen opens, also to an opener that hears nothing back.
  Fill();
}

// Works because Fill adds a row and an entry of games_ together, so both have the same index. Null
// for a game that is not offered.
Toggle* ChallengeGameSelectionScreen::TileOf(int game) const {
  auto it = std::find(games_.begin(), games_.end(), game);
  if (it == games_.end()) return nullptr;
  return Tiles->Row(static_cast<int>(it - games_.begin())).Find<Toggle>("GameSelectedStatus");
}

void ChallengeGameSelectionScreen::Init(std::function<void(const std::string&)> handler) {
  handler_ = std::move(handler);
  Fill();
}

// Called from both Show and Init, whichever comes first; the second call returns at once and
// leaves the player's ticks alone. Without the run services the kind is None, and the tiles then
// get neither a group nor an orientation lock.
void ChallengeGameSelectionScreen::Fill() {
  if (!games_.empty()) return;  // offered once, as the screen opened
  RunServices* services = GetEngine().GetService<RunServices>();
  const ChallengeType kind = services ? services->Run().CurrentChallegeType : ChallengeType::None;
  const std::vector<int> chosen = SplitGameIds(SelectedGames);
  Tiles->Clear();
  games_.clear();
  for (PremiumGameType game : CorvaneHelper::PremiumGameTypeWithNameOrder()) {
    const int id = static_cast<int>(game);
    if (std::find(std::begin(kNotChoosable), std::end(kNotChoosable), id) != std::end(kNotChoosable))
      continue;
    WidgetSet& row = Tiles->AddRow();
    row.Add<Text>("Title").SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    row.Add<Image>("Picture").SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
    Toggle& tick = row.Add<Toggle>("GameSelectedStatus");
    tick.SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    // One shared group makes the tiles exclusive, and allowSwitchOff lets the player untick the
    // chosen one again.
    if (kind == ChallengeType::SinglePhone) {
      single_.allowSwitchOff = true;
      tick.SetGroup(&single_);
    }
    // Ticked before the handlers are subscribed, so that restoring a choice does not run Ticked
    // while the later rows are still missing.
    tick.SetIsOn(std::find(chosen.begin(), chosen.end(), id) != chosen.end());
    games_.push_back(id);
    if (kind != ChallengeType::GameMixGame) continue;
    tick.ValueChanged.Subscribe([this, id](bool on) { Ticked(id, on); });
    tick.PressedWhileLocked.Subscribe([this, game] {
      const std::string text = std::string("This is a ") +
                               (CorvaneHelper::IsPortrait(game) ? "vertical" : "horizontal") +
                               " game. Please choose games with the same orientation.";
      OrientationMessage->SetText(text);
      ShowMessage("Message", text);
    });
  }
  // With all rows in place, the first chosen game is enough to lock the tiles of the other
  // orientation.
  if (kind == ChallengeType::GameMixGame && !chosen.empty()) Ticked(chosen.front(), true);
}

// Keeps a mix to one orientation. A tick locks each tile of the other orientation; an untick
// unlocks them all, but only once nothing is ticked. With two vertical games ticked, removing one
// leaves the horizontal tiles locked and removing the second frees them.
void ChallengeGameSelectionScreen::Ticked(int game, bool on) {
  if (on) {
    const bool landscape = CorvaneHelper::IsLandscape(static_cast<PremiumGameType>(game));
    for (size_t i = 0; i < games_.size(); ++i) {
      const bool same = CorvaneHelper::IsLandscape(static_cast<PremiumGameType>(games_[i])) == landscape;
      Tiles->Row(static_cast<int>(i)).Find<Toggle>("GameSelectedStatus")->SetInteractive(same);
    }
    return;
  }
  for (int i = 0; i < Tiles->Count(); ++i)
    if (Tiles->Row(i).Find<Toggle>("GameSelectedStatus")->IsOn()) return;
  for (int i = 0; i < Tiles->Count(); ++i)
    Tiles->Row(i).Find<Toggle>("GameSelectedStatus")->SetInteractive(true);
}

// The ids are joined in the order of the tiles, not in the order they were ticked. The handler
// gets them before the screen is dismissed.
void ChallengeGameSelectionScreen::DoneButtonSelected() {
  std::vector<int> ticked;
  for (size_t i = 0; i < games_.size(); ++i)
    if (Tiles->Row(static_cast<int>(i)).Find<Toggle>("GameSelectedStatus")->IsOn())
      ticked.push_back(games_[i]);
  SelectedGames = JoinGameIds(ticked);
  if (handler_) handler_(SelectedGames);
  Dismiss();
}

// ---- Mix setup --------------------------------------------------------------------------------------------

GameMixScreenController::GameMixScreenController() {
  SetLayout("minigame/GameMix");
  WidgetSet& w = Widgets();
  Endurance = &w.Add<Toggle>("Endurance");
  Endurance->SetText("Endurance");
  CountDown = &w.Add<Toggle>("CountDown");
  CountDown->SetText("Countdown");
  Endurance->SetGroup(&kinds_);
  CountDown->SetGroup(&kinds_);
  WarningObject = &w.Add<Image>("WarningObject");
  TotalWorkoutButton = &w.Add<Button>("TotalWorkoutButton");
  TotalWorkoutButton->SetText("Total time");
  TotalWorkoutTimeText = &w.Add<Text>("TotalWorkoutTimeText");
  DivideEquallyToggle = &w.Add<Toggle>("DivideEquallyToggle");
  DivideEquallyToggle->SetText("Divide equally");
  PlayTimeForEachGameTextMin = &w.Add<InputField>("PlayTimeForEachGameTextMin");
  PlayTimeForEachGameTextSec = &w.Add<InputField>("PlayTimeForEachGameTextSec");
  // Holds pointers to both fields, so it is built after they are added. The EditEnded handlers
  // below and Update pass their events on to it.
  editing_.emplace(std::vector<InputField*>{PlayTimeForEachGameTextMin, PlayTimeForEachGameTextSec},
                   TimeFieldEditing::Restore::Plain, TimeFieldEditing::Refill::Every);
  for (InputField* f : {PlayTimeForEachGameTextMin, PlayTimeForEachGameTextSec}) {
    f->SetDigitsOnly(true);
    f->SetMaxLength(2);
    f->SetKeyboard(KeyboardType::Number);
    f->EditEnded.Subscribe([this, f](const std::string&) { editing_->EditEnded(*f); });
  }
  GameCountText = &w.Add<Text>("GameCountText");
  ChosenGames = &w.Add<List>("ChosenGames");
  SelectGamesButton = &w.Add<Button>("SelectGamesButton");
  SelectGamesButton->SetText("Choose games");
  StartButton = &w.Add<Button>("StartButton");
  StartButton->SetText("START");
  BackButton = &w.Add<Button>("BackButton");
  BackButton->SetText("Back");

  Endurance->ValueChanged.Subscribe([this](bool on) { EnduranceSelected(on); });
  CountDown->ValueChanged.Subscribe([this](bool on) { CountdownSelected(on); });
  // While the time is divided equally the fields only show the result, so typing in them is
  // locked.
  DivideEquallyToggle->ValueChanged.Subscribe([this](bool on) {
    mixInfo_.IsDivideEqualy = on;
    PlayTimeForEachGameTextMin->SetInteractive(!on);
    PlayTimeForEachGameTextSec->SetInteractive(!on);
    DivideTimeEqually();
  });
  StartButton->Clicked.Subscribe([this] { StartButtonSelected(); });
  TotalWorkoutButton->Clicked.Subscribe([this] {
    // The dialog opens with the time it keeps, which single-phone play shares.
    if (auto* navigator = ScreenNavigationController::Find())
      navigator->NavigateModal(GameScreen::SinglePhoneSetTimerScreen, std::any{},
                               [self = GetHandle<GameMixScreenController>()](Object& screen) {
                                 if (auto* timer = screen.Get<SinglePhoneSetTimerScreenController>())
                                   timer->onSet = [self](int time, int) {
                                     if (auto* mix = self.Get()) mix->SetTotalTime(time);
                                   };
                               });
  });
  SelectGamesButton->Clicked.Subscribe([this] {
    if (auto* navigator = ScreenNavigationController::Find())
      navigator->NavigateModal(GameScreen::ChallenegeGameSelectionScreen, selectedGames_,
                               [self = GetHandle<GameMixScreenController>()](Object& screen) {
                                 if (auto* chooser = screen.Get<ChallengeGameSelectionScreen>())
                                   chooser->Init([self](const std::string& selected) {
                                     if (auto* mix = self.Get()) mix->ChooseGames(selected);
                                   });
                               });
  });
  BackButton->Clicked.Subscribe([] {
    if (auto* navigator = ScreenNavigationController::Find()) navigator->Navigate(GameScreen::SubMenuScreen);
  });
}

void GameMixScreenController::Update() {
  editing_->Update();
  // While the minutes are typed, a count-down keeps its total and its divide switch out of the way of
  // the keyboard.
  const bool focused = PlayTimeForEachGameTextMin->Focused();
  // Goes on only in the frame where the focus changes, so the visibility is not set over and over.
  if (focused == minutesFocused_) return;
  minutesFocused_ = focused;
  if (mixInfo_.GameType != GameType::CountDown) return;
  TotalWorkoutButton->SetVisible(!focused);
  DivideEquallyToggle->SetVisible(!focused);
}

void GameMixScreenController::Message(const std::string& title, const std::string& text) {
  ShowMessage(title, text);
}

// Does nothing during a load, when mixInfo_ and the controls do not match yet. Without a
// persistence manager the setup lives only as long as this screen.
void GameMixScreenController::Save() {
  if (loading_) return;
  if (PersistenceManager* store = PersistenceManager::Find()) store->SaveGameMixInfo(mixInfo_);
}

void GameMixScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  PersistenceManager* store = PersistenceManager::Find();
  LoadMixInfo(store ? store->GetGameMixInfo() : GameMixInfo{});
}

void GameMixScreenController::ShowEachGameTime(int seconds) {
  PlayTimeForEachGameTextMin->SetText(TwoDigits(seconds / 60));
  PlayTimeForEachGameTextSec->SetText(TwoDigits(seconds % 60));
}

// Brings the controls in line with a stored mix. A stored time of 0 counts as not set and is shown
// as kDefaultEachGameTime.
void GameMixScreenController::LoadMixInfo(const GameMixInfo& info) {
  // The toggles set below have handlers that save and, for a count-down, open the total-time
  // dialog. This flag holds both back, and it is cleared before the last DivideTimeEqually so that
  // the loaded state is saved once it is complete.
  loading_ = true;
  mixInfo_ = info;
  // A stored count-down keeps its total on this visit, so that dividing it works without setting it again.
  countdownTime_ = info.Time > 0 ? info.Time : -1;
  selectedGames_ = info.SelectedGames;
  LoadGameList(selectedGames_);
  if (info.GameType == GameType::CountDown) {
    ShowEachGameTime(info.EachGameTime == 0 ? kDefaultEachGameTime : info.EachGameTime);
    CountDown->SetIsOn(true);
    DivideEquallyToggle->SetVisible(true);
    DivideEquallyToggle->SetIsOn(info.IsDivideEqualy);
    TotalWorkoutButton->SetVisible(true);
  } else {
    ShowEachGameTime(info.EnduranceEachGameTime == 0 ? kDefaultEachGameTime : info.EnduranceEachGameTime);
    Endurance->SetIsOn(true);
    DivideEquallyToggle->SetVisible(false);
    TotalWorkoutButton->SetVisible(false);
  }
  if (info.Time != 0) TotalWorkoutTimeText->SetText(fmt::format("{} : {}", info.Time / 60, info.Time % 60));
  loading_ = false;
  DivideTimeEqually();
}

// Rebuilds the rows and the count from a string of ids, then has the time divided again, since the
// share depends on the count.
void GameMixScreenController::LoadGameList(const std::string& list) {
  ChosenGames->Clear();
  const std::vector<int> ids = SplitGameIds(list);
  WarningObject->SetVisible(ids.empty());
  selectedGameCount_ = static_cast<int>(ids.size());
  // The first game decides the orientation for the whole mix, which relies on the chooser's lock.
  // An empty list keeps the earlier value.
  if (!ids.empty()) landscape_ = CorvaneHelper::IsLandscape(static_cast<PremiumGameType>(ids.front()));
  for (int id : ids) {
    WidgetSet& row = ChosenGames->AddRow();
    const auto game = static_cast<PremiumGameType>(id);
    row.Add<Text>("Title").SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    row.Add<Image>("Picture").SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
    Button& remove = row.Add<Button>("Remove");
    remove.SetText("Remove");
    remove.Clicked.Subscribe([this, id] {
      // Removing a game clears the list, and with it the button whose click is still being
      // handled, so the work waits for the end of the frame. The handle covers a screen that has
      // gone by then.
      GetEngine().AtEndOfFrame([self = GetHandle<GameMixScreenController>(), id] {
        if (auto* mix = self.Get()) mix->RemoveGame(id);
      });
    });
  }
  DivideTimeEqually();
}

void GameMixScreenController::ChooseGames(const std::string& selected) {
  WarningObject->SetVisible(false);
  selectedGames_ = selected;
  mixInfo_.SelectedGames = selected;
  Save();
  LoadGameList(selectedGames_);
}

// Drops every entry with this id. The string is stored before the list is rebuilt, because
// LoadGameList reads only what it is given.
void GameMixScreenController::RemoveGame(int game) {
  std::vector<int> ids = SplitGameIds(selectedGames_);
  std::erase(ids, game);
  selectedGames_ = JoinGameIds(ids);
  mixInfo_.SelectedGames = selectedGames_;
  Save();
  LoadGameList(selectedGames_);
}

void GameMixScreenController::SetTotalTime(int seconds) {
  countdownTime_ = seconds;
  mixInfo_.Time = seconds;
  TotalWorkoutTimeText->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

void GameMixScreenController::EnduranceSelected(bool on) {
  if (!on) {
    mixInfo_.EnduranceEachGameTime = TimeCalculation();
    return;
  }
  // An endurance mix has no total, so the time is zeroed and the controls that belong to a total
  // are hidden. The two fields are opened again, as dividing equally may have locked them.
  mixInfo_.GameType = GameType::Endurance;
  mixInfo_.Time = 0;
  if (mixInfo_.EnduranceEachGameTime <= 0) mixInfo_.EnduranceEachGameTime = kDefaultEachGameTime;
  ShowEachGameTime(mixInfo_.EnduranceEachGameTime);
  DivideEquallyToggle->SetVisible(false);
  TotalWorkoutButton->SetVisible(false);
  PlayTimeForEachGameTextMin->SetInteractive(true);
  PlayTimeForEachGameTextSec->SetInteractive(true);
  Save();
}

void GameMixScreenController::CountdownSelected(bool on) {
  if (!on) {
    mixInfo_.EachGameTime = TimeCalculation();
    return;
  }
  ShowEachGameTime(mixInfo_.EachGameTime);
  DivideEquallyToggle->SetVisible(true);
  TotalWorkoutButton->SetVisible(true);
  mixInfo_.GameType = GameType::CountDown;
  // A count-down needs a total, so choosing it by hand leads straight to the dialog; loading a
  // stored one does not.
  if (!loading_) TotalWorkoutButton->Click();
  Save();
}

// Refreshes the game count and the time per game after a change of games, switch or stored mix. A
// total of 600 seconds over 4 games gives 150 each, shown as 02 and 30.
void GameMixScreenController::DivideTimeEqually() {
  GameCountText->SetText(std::to_string(selectedGameCount_));
  const bool countdown = mixInfo_.GameType == GameType::CountDown;
  // Nothing to divide: with the switch off the stored time of the current kind is shown, and in an
  // endurance mix with the switch on the fields are left as they are.
  if (!DivideEquallyToggle->IsOn() || !countdown) {
    if (!DivideEquallyToggle->IsOn()) {
      const int each = countdown ? mixInfo_.EachGameTime : mixInfo_.EnduranceEachGameTime;
      ShowEachGameTime(each == 0 ? kDefaultEachGameTime : each);
    }
    Save();
    return;
  }
  // No games or no total (-1) gives a share of 0, which also avoids dividing by zero.
  const int share = selectedGameCount_ == 0 || countdownTime_ < 0 ? 0 : countdownTime_ / selectedGameCount_;
  if (share >= kMinimumGameSeconds) {
    mixInfo_.EachGameTime = share;
    ShowEachGameTime(share);
  } else if (countdownTime_ != -1) {
    ShowEachGameTime(0);
    Message("MESSAGE", kTooManyGames);
  }
  Save();
}

// Gives the seconds per game for the current kind: 02 and 30 in the fields make 150. A count-down
// divided equally is worked out from the total instead and drops the remainder, so 605 seconds
// over 4 games gives 151. It is 0 when the total or the games are missing.
int GameMixScreenController::TimeCalculation() const {
  const int fields =
      ToInt(PlayTimeForEachGameTextMin->Value()) * 60 + ToInt(PlayTimeForEachGameTextSec->Value());
  if (mixInfo_.GameType != GameType::CountDown) return fields;
  if (!DivideEquallyToggle->IsOn()) return fields;
  return countdownTime_ > 0 && selectedGameCount_ > 0 ? countdownTime_ / selectedGameCount_ : 0;
}

// Returns whether the mix was accepted. A refusal shows its reason and leaves before the save, the
// hand-over to the mix controller and the turn of the screen.
bool GameMixScreenController::StartButtonSelected() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (services) services->Run().CurrentChallegeType = ChallengeType::GameMixGame;
  GameMixController* mix = GameMixController::Find(GetEngine());
  mixInfo_.playedCount = 0;
  mixInfo_.Score = 0;
  mixInfo_.SelectedGames = selectedGames_;
  if (mix) mix->SetElapsedTime(0);
  // Typed times are not copied into mixInfo_ on each edit, so they are read here, before the
  // check. The result goes to the field of the current kind; the other kind keeps its own time.
  const int t = TimeCalculation();
  if (mixInfo_.GameType == GameType::CountDown)
    mixInfo_.EachGameTime = t;
  else
    mixInfo_.EnduranceEachGameTime = t;
  if (services) services->Run().CurrentGameInfo->ChallengeCode = "GameMix";
  const std::string refusal = ValidateMix(mixInfo_, selectedGameCount_);
  if (!refusal.empty()) {
    Message(kMixTitle, refusal);
    return false;
  }
  Save();
  if (mix) mix->Init(mixInfo_);
  SetScreenOrientation(GetEngine(),
                       landscape_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
  return true;
}

}  // namespace corvane
