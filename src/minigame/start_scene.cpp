/*
 * Runs the screen shown before an exercise: it puts the chosen game, its best result and the kind
 * of run on show, then counts down into the game. StartGameSceneController calls Init first and
 * ShowRunKinds after a delay; choosing Endurance or Countdown starts a chain of web requests in a
 * RunKindChallenge, whose replies fill the run's challenge code. The set-timer pop-up hands its
 * time to the same object and then starts the run. Screen, pop-up and requests share the GameState
 * behind RunServices, and in both controllers isActive_ locks the buttons once an action has
 * begun.
 */
#include "minigame/start_scene.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/known_best.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/instruction.h"
#include "minigame/messages.h"
#include "minigame/registry.h"
#include "webservice/web_service_manager.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <charconv>
#include <utility>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

// The two zeros are unrelated: kStartTip goes to the store's GetTipData and SetTipData,
// kGameTipKey to its GetTipKey and SetTipKey. ShowTip asks both.
constexpr int kStartTip = 0;
constexpr int kGameTipKey = 0;  // "GameTipOn"

// Accepts a text only when the whole of it is one int: "180" gives 180, while "180s", " 180",
// "+180", the empty text and a number too large for int give nullopt. from_chars stops at the
// first character it can't use, so the end pointer has to be compared as well as the error.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Takes the number as a JSON number or as text, so 180 and "180" both give 180. A missing key,
// null or unreadable text gives 0, which callers can't tell from a real 0.
int JsonInt(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number()) return it->get<int>();
  if (it->is_string()) return ToInt(it->get<std::string>()).value_or(0);
  return 0;
}

// A missing key and null both give "", which callers take as no value. Anything else that isn't a
// string is written out as JSON, so the number 42 becomes "42" and can go through ToInt.
std::string JsonText(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Null when the engine holds no such service, so callers test it before use.
RunServices* Services(const Component& c) { return c.GetEngine().GetService<RunServices>(); }

// Turns the exception of an unavailable service manager into null, so that the screen works on
// without web requests.
WebServiceManager* Client() {
  try {
    return &WebServiceManager::GetSharedInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// The load may finish later, and the callback holds a bare pointer to the image. The Lifetime made
// from the owner ties the callback to it, so `image` must belong to `owner` or outlive it.
void LoadPicture(Component& owner, const std::string& bundle, const std::string& name, Image* image) {
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) {
    image->SetSource(bundle + ":" + name);
    return;
  }
  // A picture that cannot be had leaves the designed image.
  loader->LoadAsset(
      bundle, name, AssetKind::Texture, [image](const AssetRef& ref) { image->SetSource(ref.Source()); },
      Lifetime(std::weak_ptr<const void>(owner.weak_from_this())));
}

// Reads one challenge from an object, or from the first element of an array. Parsing is told not
// to throw: broken text gives a discarded value, which is neither array nor object and so ends as
// nullopt. The code is the one field that must be there; missing numbers read as 0.
std::optional<ChallengeInfo> ChallengeInfo::Parse(const std::string& text) {
  if (text == "null") return std::nullopt;
  Json json = Json::parse(text, nullptr, false);
  if (json.is_array() && !json.empty()) json = json.front();
  if (!json.is_object() || JsonText(json, "code").empty()) return std::nullopt;
  ChallengeInfo info;
  info.Code = JsonText(json, "code");
  info.ChallengeType = JsonInt(json, "challenge_type");
  info.GameType = JsonInt(json, "game_type");
  info.SetTime = JsonInt(json, "set_time");
  info.SetUpTime = JsonInt(json, "stepup_time");
  return info;
}

namespace {

// The game whose best a run is measured by: 0 in a game mix.
int BestKey(const GameState& run) { return InGameMix(run) ? 0 : GameId(run); }

}  // namespace

// Picks the shortest form that holds the time: 65 gives "1:05", and 93784 (86400 + 2 * 3600 + 3 *
// 60 + 4) gives "1:2:3:04". Only the seconds have two digits in all three forms.
std::string FormatBestTime(int seconds) {
  const int days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
            secs = seconds % 60;
  if (days > 0) return fmt::format("{}:{}:{}:{:02}", days, hours, minutes, secs);
  if (seconds >= 3600) return fmt::format("{:02}:{}:{:02}", hours, minutes, secs);
  return fmt::format("{}:{:02}", minutes, secs);
}

namespace {

// Without a connection the best that the phone last knew shows, and the run measures itself by it.
void ShowKnownBest(RunServices& services, Text& score, Text& time) {
  // Without a store or a saved best it returns early, leaving the dashes on screen and the zeros
  // that Init wrote into the run.
  PersistenceManager* store = PersistenceManager::Find();
  const auto known =
      store ? KnownBest::Read(*store, services.UserId(), BestKey(services.Run())) : std::nullopt;
  if (!known) return;
  services.Run().BestScore = known->score;
  services.Run().BestTime = known->seconds;
  score.SetText(std::to_string(known->score));
  time.SetText(known->seconds > 0 ? FormatBestTime(known->seconds) : "-");
}

}  // namespace

// ---- Set-timer pop-up -------------------------------------------------------------------------------------

SetTimerScreenController::SetTimerScreenController() {
  SetLayout("minigame/SetTimer");
  blocksInput = true;
  WidgetSet& w = Widgets();
  fields_ = ChallengeTimeFields::Add(w, editing_);
  PlayNow = &w.Add<Button>("PlayNow");
  PlayNow->SetText("PLAY NOW");
  Cancel = &w.Add<Button>("Cancel");
  Cancel->SetText("CANCEL");
  PlayNow->Clicked.Subscribe([this] { PlayNowSelected(); });
  Cancel->Clicked.Subscribe([this] { CancelSelected(); });
  fields_.automaticToggle->ValueChanged.Subscribe([this](bool on) { AutomaticCountToggleSelected(on); });
}

void SetTimerScreenController::Update() { editing_->Update(); }

// Arms the pop-up again, since both of its buttons leave isActive_ set. It may run twice for one
// opening: first with no challenge, then with the one the service knows. The fields are filled
// before SetSeconds is read, so the run's time agrees with what they show.
void SetTimerScreenController::Show(const std::optional<ChallengeInfo>& challenge) {
  isActive_ = false;
  challenge_ = challenge;
  fields_.Fill(challenge ? challenge->SetTime : 0, challenge ? challenge->SetUpTime : 0);
  if (RunServices* services = Services(*this))
    services->Run().CurrentGameInfo->CountDownTime = fields_.SetSeconds();
  GetObject().SetActive(true);
}

// Offers the challenge's own step-up time when the toggle changes, or 0 while no challenge is
// known.
void SetTimerScreenController::AutomaticCountToggleSelected(bool on) {
  fields_.StepUpToggled(on, challenge_ ? challenge_->SetUpTime : 0);
}

// Checks the fields before taking the lock: a refused entry shows its message and leaves the
// pop-up open and usable for another try. Once accepted, the time goes into the run and to the
// start screen.
void SetTimerScreenController::PlayNowSelected() {
  if (isActive_) return;
  RunServices* services = Services(*this);
  const ChallengeTimeFields::Times times = fields_.Read();
  if (!times.refusal.empty()) {
    if (services) services->ShowMessage(std::string(messages::kMessageTitle), std::string(times.refusal));
    return;
  }
  isActive_ = true;
  const int time = times.set, stepUp = times.stepUp;
  if (services) {
    services->Run().CurrentGameInfo->CountDownTime = time;
    services->Run().CurrentGameType = GameType::CountDown;
  }
  // The time must be handed over before onPlay, so that the challenge request is stored or sent
  // before the start screen begins the run. The pop-up is closed in between, which also keeps a
  // late reply from showing it again.
  if (onSetTime) onSetTime(time, stepUp);
  GetObject().SetActive(false);
  if (onPlay) onPlay();
}

// Writes nothing to the run: it stays a count-down run with the time that Show put there, and Play
// on the start screen uses that. A challenge request still on its way goes on.
void SetTimerScreenController::CancelSelected() {
  if (isActive_) return;
  isActive_ = true;
  GetObject().SetActive(false);
}

// ---- Start screen -----------------------------------------------------------------------------------------

StartGameController::StartGameController() {
  SetLayout("minigame/GameStart");
  WidgetSet& w = Widgets();
  GameName = &w.Add<Text>("GameName");
  GameLogoImage = &w.Add<Image>("GameLogoImage");
  background = &w.Add<Image>("background");
  TopObj = &w.Add<Image>("TopObj");
  TopScore = &w.Add<Text>("TopScore");
  TopTime = &w.Add<Text>("TopTime");
  TopScore->SetText("-");
  TopTime->SetText("-");
  Play = &w.Add<Button>("Play");
  Play->SetText("PLAY");
  countDownText = &w.Add<Text>("countDownText");
  ButtonTxt = &w.Add<Button>("ButtonTxt");
  ToggleGroup = &w.Add<Image>("ToggleGroup");
  Endurance = &w.Add<Toggle>("Endurance");
  Endurance->SetText("Endurance");
  Countdown = &w.Add<Toggle>("Countdown");
  Countdown->SetText("Countdown");
  Endurance->SetGroup(&kinds_);
  Countdown->SetGroup(&kinds_);
  QualitySettingsGroup = &w.Add<Image>("QualitySettingsGroup");
  QualitySettingsGroup->SetVisible(false);
  LowQuality = &w.Add<Toggle>("LowQuality");
  LowQuality->SetText("Fast");
  MediumQuality = &w.Add<Toggle>("MediumQuality");
  MediumQuality->SetText("Balanced");
  HighQuality = &w.Add<Toggle>("HighQuality");
  HighQuality->SetText("Detailed");
  for (Toggle* t : {LowQuality, MediumQuality, HighQuality}) t->SetGroup(&qualities_);
  // Quality, run kind and mode toggles act only when turned on; the one that gives way in its
  // group reports false, and reacting to that would override the new choice.
  LowQuality->ValueChanged.Subscribe([this](bool on) {
    if (on) SetLowQuality();
  });
  MediumQuality->ValueChanged.Subscribe([this](bool on) {
    if (on) SetMediumQuality();
  });
  HighQuality->ValueChanged.Subscribe([this](bool on) {
    if (on) SetHighQuality();
  });
  GameModes = &w.Add<Image>("GameModes");
  GameModes->SetVisible(false);
  // The order matters: GameModeToggles is filled from this table, and Init picks the stored mode
  // by index, with Dynamic 0, Static 1 and Freestyle 2.
  const std::pair<const char*, void (StartGameController::*)()> modes[] = {
      {"Dynamic", &StartGameController::SetDynamicMode},
      {"Static", &StartGameController::SetStaticMode},
      {"Freestyle", &StartGameController::SetFreestyleMode}};
  for (const auto& [label, set] : modes) {
    Toggle& toggle = w.Add<Toggle>(std::string(label) + "Mode");
    toggle.SetText(label);
    toggle.SetGroup(&modes_);
    // The member pointer is copied into the handler, because `modes` is local to the constructor
    // and gone by the time a toggle is tapped.
    toggle.ValueChanged.Subscribe([this, set = set](bool on) {
      if (on) (this->*set)();
    });
    GameModeToggles.push_back(&toggle);
  }
  TipScreenPanel = &w.Add<Image>("TipScreenPanel");
  TipScreenPanel->SetVisible(false);
  TipDone = &w.Add<Button>("TipDone");
  TipDone->SetText("GOT IT");
  DontShowToggle = &w.Add<Toggle>("DontShowToggle");
  DontShowToggle->SetText("Don't show again");
  Instructions = &w.Add<Button>("Instructions");
  Instructions->SetText("How to play");
  Instructions->Clicked.Subscribe([this] { ShowInstruction(); });
  Play->Clicked.Subscribe([this] { StartExerciseSelected(); });
  ButtonTxt->Clicked.Subscribe([this] { BackToButton(); });
  Endurance->ValueChanged.Subscribe([this](bool on) {
    if (on) EnduranceChallengeSelected();
  });
  Countdown->ValueChanged.Subscribe([this](bool on) {
    if (on) CountDownChallengeSelected();
  });
  // Closing the tip writes the lasting "don't show" key only when the toggle is on; otherwise just
  // the mark that ShowTip made remains.
  TipDone->Clicked.Subscribe([this] {
    TipScreenPanel->SetVisible(false);
    if (DontShowToggle->IsOn())
      if (PersistenceManager* store = PersistenceManager::Find()) store->SetTipKey(kGameTipKey, 1);
  });
}

bool StartGameController::OffersQualityChoice(int game) {
  return game == 16 || game == 4 || game == 34 || game == 38;
}

// The mode is kept on the navigation controller, not on this screen, and Init reads it back from
// there to turn the right toggle on. Without a controller the choice has no effect.
void StartGameController::SetStaticMode() {
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->PlankTimerGameMode = PlankTimerMode::Static;
}
void StartGameController::SetDynamicMode() {
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->PlankTimerGameMode = PlankTimerMode::Dynamic;
}
void StartGameController::SetFreestyleMode() {
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->PlankTimerGameMode = PlankTimerMode::Freestyle;
}

void StartGameController::SetQuality(int level) {
  // Does nothing when the engine has no display service.
  if (auto* display = GetEngine().GetService<DisplayPort>()) display->SetQualityLevel(level);
}
void StartGameController::SetLowQuality() { SetQuality(DisplayPort::kLowQuality); }
void StartGameController::SetMediumQuality() { SetQuality(DisplayPort::kMediumQuality); }
void StartGameController::SetHighQuality() { SetQuality(DisplayPort::kHighQuality); }

// Draws the screen from the run, whose game and challenge type must be set beforehand. It ends in
// one of three ways: a single-phone run shows just the tip, an offline run shows the stored best
// and a notice before the tip, and any other run shows the tip and asks the service for the best.
void StartGameController::Init() {
  RunServices* services = Services(*this);
  if (!services) return;
  GameState& run = services->Run();
  const int game = GameId(run);
  const std::string name(PremiumGameTypeName(run.CurrenPremiumGameType));
  isActive_ = false;
  countDownText->SetVisible(false);
  countDownText->SetText(std::to_string(countDownValue_));
  LoadPicture(*this, ASSET_FOLDER_PATH, name, background);
  LoadPicture(*this, ASSET_FOLDER_PATH_LOGO, InGameMix(run) ? "GameMix" : name, GameLogoImage);
  // The caption decides where Back leads; it is set whether or not the logo arrives.
  switch (run.CurrentChallegeType) {
    // BackToButton compares these captions letter by letter. A caption changed here alone makes
    // Back return without loading a scene.
    case ChallengeType::GameMixGame:
      ButtonTxt->SetText("GAMEMIX");
      break;
    case ChallengeType::MultiPlayer:
      ButtonTxt->SetText("CHALLENGES");
      break;
    case ChallengeType::SinglePhone:
      ButtonTxt->SetText("SINGLE PHONE CHALLENGE");
      break;
    default:
      ButtonTxt->SetText("GAME MENU");
  }
  GameName->SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(run.CurrenPremiumGameType)));
  // The games with the heaviest worlds offer a choice of drawing quality and start at the middle one.
  QualitySettingsGroup->SetVisible(OffersQualityChoice(game));
  if (OffersQualityChoice(game)) {
    // The level is set directly as well as through the toggle, so it holds even when SetIsOn has
    // no change to report.
    SetMediumQuality();
    MediumQuality->SetIsOn(true);
  }
  // The plank timer's mode choice, outside a game mix and a group challenge; the stored mode shows on.
  const bool modes = game == game_ids::kPlankTimer && run.CurrentChallegeType != ChallengeType::GameMixGame &&
                     run.CurrentChallegeType != ChallengeType::MultiPlayer;
  GameModes->SetVisible(modes);
  if (auto* navigator = ScreenNavigationController::Find(); modes && navigator) {
    // The indexes follow the order of the table in the constructor.
    switch (navigator->PlankTimerGameMode) {
      case PlankTimerMode::Dynamic:
        GameModeToggles[0]->SetIsOn(true);
        break;
      case PlankTimerMode::Static:
        GameModeToggles[1]->SetIsOn(true);
        break;
      case PlankTimerMode::Freestyle:
        GameModeToggles[2]->SetIsOn(true);
        break;
    }
  }
  // Group, single-phone and random-game runs offer no choice between endurance and count-down.
  // ShowRunKinds leaves the kind alone in the same cases.
  if (run.CurrentChallegeType == ChallengeType::MultiPlayer ||
      run.CurrentChallegeType == ChallengeType::SinglePhone)
    ToggleGroup->SetVisible(false);
  if (run.CurrenPremiumGameSelectionInfo && run.CurrenPremiumGameSelectionInfo->IsRandomGame)
    ToggleGroup->SetVisible(false);
  // A new game starts with no best of its own until the reply says otherwise.
  run.BestScore = 0;
  run.BestTime = 0;
  // A single-phone run shows no best, so it leaves before either source of one is asked; the zeros
  // above stay in the run.
  if (run.CurrentChallegeType == ChallengeType::SinglePhone) {
    TopObj->SetVisible(false);
    ShowTip();
    return;
  }
  if (!services->IsOnline()) {
    ShowKnownBest(*services, *TopScore, *TopTime);
    // One dialog at a time: the tip waits until the notice is closed.
    auto self = GetHandle<StartGameController>();
    // The handle is looked up when the dialog closes, as the screen may be gone by then.
    services->ShowMessage("Offline", "You are currently playing in offline mode.", [self] {
      if (StartGameController* screen = self.Get()) screen->ShowTip();
    });
    return;
  }
  (void)game;
  ShowTip();
  FetchBest();
}

// Shows the tip only if the user hasn't switched it off for good and it isn't marked as shown
// already. The mark is made on showing, not on closing. Without a store neither can be known, and
// the tip stays away.
void StartGameController::ShowTip() {
  PersistenceManager* store = PersistenceManager::Find();
  if (!store || store->GetTipKey(kGameTipKey) != 0 || store->GetTipData(kStartTip) != 0) return;
  store->SetTipData(kStartTip);
  TipScreenPanel->SetVisible(true);
}

// Asks for the best of this game, or of game 0 in a mix, at the count-down time the run holds now.
// Init calls it before ShowRunKinds has chosen a kind, so a time set later in the pop-up isn't
// part of the question.
void StartGameController::FetchBest() {
  WebServiceManager* client = Client();
  RunServices* services = Services(*this);
  if (!client || !services) return;
  GameState& run = services->Run();
  const int game = InGameMix(run) ? 0 : GameId(run);
  auto self = GetHandle<StartGameController>();
  client->GetUserBestScoreAndTime(
      services->AccessToken(), game, std::to_string(game), std::to_string(run.CurrentGameInfo->CountDownTime),
      WebHandler::For(*this, [self](const WebServiceResponseEventArgs& e) {
        StartGameController* screen = self.Get();
        if (!screen) return;
        // Text that isn't a JSON object leaves both values empty, which puts dashes on the screen
        // and keeps the zeros from Init in the run.
        Json json = Json::parse(e.Text(), nullptr, false);
        const std::string best = json.is_object() ? JsonText(json, "best_score") : "";
        const std::string time = json.is_object() ? JsonText(json, "best_time") : "";
        screen->TopScore->SetText(best.empty() ? "-" : best);
        if (time.empty()) screen->TopTime->SetText("-");
        RunServices* services = Services(*screen);
        if (!services) return;
        // The label shows the service's text as it came, but the run takes a score only if that
        // text is a whole number.
        if (auto score = ToInt(best)) services->Run().BestScore = *score;
        if (auto seconds = ToInt(time)) {
          services->Run().BestTime = *seconds;
          screen->TopTime->SetText(FormatBestTime(*seconds));
        }
        // The phone keeps what the service said, for the times it has no connection.
        if (PersistenceManager* store = PersistenceManager::Find(); store && e.Usable() && !best.empty())
          KnownBest::Save(*store, services->UserId(), BestKey(services->Run()),
                          {services->Run().BestScore, services->Run().BestTime});
      }));
}

// Selects the toggle that matches the run's kind, and through its handler starts the challenge
// requests. Only single-player runs that aren't random games get that far; the others keep the
// kind and code they came with.
void StartGameController::ShowRunKinds() {
  RunServices* services = Services(*this);
  if (!services) return;
  GameState& run = services->Run();
  if (InGameMix(run) || run.CurrentChallegeType == ChallengeType::SinglePhone) {
    Endurance->SetVisible(false);
    Countdown->SetVisible(false);
  }
  if (run.CurrentChallegeType != ChallengeType::SinglePlayer) return;
  if (run.CurrenPremiumGameSelectionInfo && run.CurrenPremiumGameSelectionInfo->IsRandomGame) return;
  if (run.CurrentGameType == GameType::CountDown) {
    // A toggle that is already on has no change to report, so its handler is called directly.
    // Otherwise turning it on calls the handler, and either way the choice is made once.
    if (Countdown->IsOn())
      CountDownChallengeSelected();
    else
      Countdown->SetIsOn(true);
  } else {
    if (Endurance->IsOn())
      EnduranceChallengeSelected();
    else
      Endurance->SetIsOn(true);
  }
}

// ---- The run kind's challenge -----------------------------------------------------------------------------

/// The run kind last chosen on a start screen and what its requests have learnt. Every tap on a kind
/// starts a new choice, and a reply acts only while the choice it was asked under stands: the endurance
/// chain still on its way when Countdown is tapped can never fill the count-down challenge or the run's
/// code. The replies answer to the game router, because Play may take the user into the game before
/// they come, and the run still needs its challenge code then.
struct RunKindChallenge {
  using Shared = std::shared_ptr<RunKindChallenge>;
  using Reply = std::function<void(const Shared&, const WebServiceResponseEventArgs&)>;

  // Each pending reply holds a shared pointer to this object, so it can outlive the start screen
  // that made it. That is why the screen is kept as a handle and looked up again at every use.
  RunKindChallenge(Engine& e, Handle<StartGameController> s) : engine(e), screen(std::move(s)) {}

  Engine& engine;
  Handle<StartGameController> screen;
  GameType kind = GameType::Endurance;
  // Numbers the choices. If Endurance was choice 1 and Countdown is then tapped, this becomes 2,
  // and a reply asked under 1 is dropped by ForChoice.
  int choice = 0;
  bool asking = false;       // the user's challenge of the kind is on its way
  bool timeWaiting = false;  // Play Now came before it: the time goes in once it comes
  // Empty until a reply brings one. SaveTime goes by this: a known challenge is updated, an empty
  // one means a new challenge is created.
  std::optional<ChallengeInfo> challenge;
  // In seconds. TimeSet overwrites both before anything is sent, and CreateChallenge and SaveTime
  // read them from here.
  int setTime = SetTimerScreenController::kDefaultTime, setUpTime = 0;

  /// A handler for a request of the current choice. A reply to an older choice is dropped, and so is one
  /// that comes when the run is of the other kind by then (a later start screen chose it).
  static WebHandler ForChoice(const Shared& self, Reply reply) {
    // `asked` is copied when the request is made, while self->choice is read when the reply comes;
    // the difference between the two is the whole test. The captured shared pointer keeps this
    // object alive until then.
    auto call = [self, asked = self->choice, reply = std::move(reply)](const WebServiceResponseEventArgs& e) {
      RunServices* services = self->Services();
      if (self->choice == asked && services && services->Run().CurrentGameType == self->kind) reply(self, e);
    };
    // The screen answers only when there is no router, in which case replies end with the screen.
    // With neither, the request gets an empty handler.
    if (MainGameController* router = MainGameController::Find(self->engine))
      return WebHandler::For(*router, std::move(call));
    if (StartGameController* s = self->screen.Get()) return WebHandler::For(*s, std::move(call));
    return {};
  }

  RunServices* Services() const { return engine.GetService<RunServices>(); }
  void Error(const std::string& text) const {
    if (RunServices* services = Services()) services->ShowMessage(std::string(messages::kErrorTitle), text);
  }

  // Raises the number first, so requests of the earlier choice are stale from here on, then clears
  // what they had learnt. Since their replies will be dropped, `asking` has to be cleared here: no
  // handler of theirs will do it.
  void Choose(GameType chosen) {
    ++choice;
    kind = chosen;
    challenge.reset();
    asking = false;
    timeWaiting = false;
    RunServices* services = Services();
    if (!services) return;
    GameState& run = services->Run();
    // Must be written before a request goes out: ForChoice drops any reply that finds the run's
    // kind different from `kind`.
    run.CurrentGameType = chosen;
    // A code of the other kind must not go out with this run; one of this kind stays until a reply
    // replaces it (offline, for good).
    if (run.CurrentGameInfo->GameType != chosen) run.CurrentGameInfo->ChallengeCode.reset();
  }

  // Writes the code together with its game type. Choose later compares that type with the new kind
  // to decide whether the code may stay.
  void Take(const ChallengeInfo& taken) const {
    RunServices* services = Services();
    if (!services) return;
    GameInfo& info = *services->Run().CurrentGameInfo;
    info.ChallengeCode = taken.Code;
    info.GameType = static_cast<GameType>(taken.GameType);
    info.ChallengeType = static_cast<ChallengeType>(taken.ChallengeType);
  }

  // First step of the chain: asks for the user's own challenge of this kind. An endurance run
  // without one has it created at once. A count-down run without one waits for Play Now, because a
  // time is needed first. The method is static and takes the shared pointer so that its reply can
  // hold on to the object.
  static void GetZentrial(const Shared& self) {
    WebServiceManager* client = Client();
    RunServices* services = self->Services();
    if (!client || !services) return;
    // While this is set, TimeSet only stores the time; the reply below sends it.
    self->asking = true;
    client->GetZentrial(
        services->AccessToken(), std::to_string(static_cast<int>(self->kind)),
        ForChoice(self, [](const Shared& c, const WebServiceResponseEventArgs& e) {
          // Cleared before the reply is judged, so that after a failure too a later Play Now goes
          // straight to SaveTime and creates a challenge.
          c->asking = false;
          if (StartGameController* screen = c->screen.Get()) screen->ChallengeAnswered();
          if (!e.Usable()) {
            // Nothing is retried; a time set meanwhile stays with the run alone.
            c->timeWaiting = false;
            // A status other than 200 gets the general network message; with 200 the reply's own
            // error text is shown.
            c->Error(e.ResponseCode != 200 ? std::string(messages::kNetworkError) : e.ErrorMessage);
            return;
          }
          c->challenge = ChallengeInfo::Parse(e.Text());
          if (c->challenge) c->Take(*c->challenge);
          if (c->kind == GameType::Endurance) {
            if (!c->challenge) CreateChallenge(c);
            return;
          }
          // Play Now came first: its time goes into the challenge now known, or a new one.
          if (std::exchange(c->timeWaiting, false)) {
            // The flag was read and cleared in one step, so the waiting time is sent once.
            SaveTime(c);
            return;
          }
          // Show would open the pop-up again and unlock its buttons, so it is called only while
          // the pop-up is still open, not after the user has cancelled it.
          StartGameController* screen = c->screen.Get();
          if (screen && screen->SetTimer && screen->SetTimer->GetObject().ActiveSelf())
            screen->SetTimer->Show(c->challenge);
        }));
  }

  // Creates a challenge of the current kind. The reply is used only for its code; GetChallengeData
  // then fetches the full challenge with that code and puts it into the run.
  static void CreateChallenge(const Shared& self) {
    WebServiceManager* client = Client();
    RunServices* services = self->Services();
    if (!client || !services) return;
    Json body = Json::object();
    body["challenge_type"] = std::to_string(static_cast<int>(services->Run().CurrentChallegeType));
    body["game_type"] = std::to_string(static_cast<int>(self->kind));
    // Only a count-down challenge carries times. All numbers in the body are sent as text, so 180
    // goes out as "180".
    if (self->kind != GameType::Endurance) {
      body["set_time"] = std::to_string(self->setTime);
      body["stepup_time"] = std::to_string(self->setUpTime);
    }
    body["AccessToken"] = services->AccessToken();
    client->CreateChallenge(body.dump(),
                            ForChoice(self, [](const Shared& c, const WebServiceResponseEventArgs& e) {
                              if (!e.Usable()) {
                                c->Error(std::string(Corvane2ReWriteMessages::ChallengeCreationFailed));
                                return;
                              }
                              Json json = Json::parse(e.Text(), nullptr, false);
                              // Without a code there is nothing to fetch, and the chain ends with
                              // the run as it was.
                              const std::string code = json.is_object() ? JsonText(json, "code") : "";
                              if (!code.empty()) GetChallengeData(c, code);
                            }));
  }

  // Last step after both creating and updating. It is the point where the new or changed challenge
  // reaches the run; a failed fetch changes nothing and shows no message.
  static void GetChallengeData(const Shared& self, const std::string& code) {
    WebServiceManager* client = Client();
    if (!client) return;
    client->GetChallengeWithCode(code, "", "",
                                 ForChoice(self, [](const Shared& c, const WebServiceResponseEventArgs& e) {
                                   if (!e.Usable()) return;
                                   c->challenge = ChallengeInfo::Parse(e.Text());
                                   if (c->challenge) c->Take(*c->challenge);
                                 }));
  }

  /// The time of Play Now into the user's count-down challenge, or into a new one when there is none.
  static void SaveTime(const Shared& self) {
    if (!self->challenge) {
      CreateChallenge(self);
      return;
    }
    WebServiceManager* client = Client();
    RunServices* services = self->Services();
    if (!client || !services) return;
    // Copied, because `challenge` may be replaced or cleared before the reply comes.
    const std::string code = self->challenge->Code;
    client->UpdateChallengeTime(
        code, self->setTime, self->setUpTime, services->AccessToken(),
        ForChoice(self, [code](const Shared& c, const WebServiceResponseEventArgs& e) {
          // Success is the bare text "true"; any other answer counts as a failed update, even with
          // a good status.
          if (!e.Usable() || e.Text() != "true") {
            c->Error(std::string(Corvane2ReWriteMessages::ChallengeUpdationFailed));
            return;
          }
          // Fetches the challenge again, so that it holds the times as the service now has them.
          GetChallengeData(c, code);
        }));
  }
};

// Made on first use and kept from then on, so the choice numbers go on counting for as long as
// this screen lives. A fresh object would start again at 0.
RunKindChallenge::Shared& StartGameController::Kind() {
  if (!kind_) kind_ = std::make_shared<RunKindChallenge>(GetEngine(), GetHandle<StartGameController>());
  return kind_;
}

// The kind goes into the run before the connection is checked, so an offline run still starts as
// endurance, just without asking for a challenge.
void StartGameController::EnduranceChallengeSelected() {
  RunServices* services = Services(*this);
  if (!services || !Endurance->IsOn()) return;
  Kind()->Choose(GameType::Endurance);
  // Lets go of the hold of an earlier choice. Its reply will be dropped, so it can't be relied on
  // to end that hold.
  waitingForChallenge_.Release();
  if (!services->IsOnline()) return;
  waitingForChallenge_ = services->HoldBusy();
  RunKindChallenge::GetZentrial(Kind());
}

// Like the endurance choice, but a time is needed too: online the pop-up asks for it while the
// request runs, offline the default time is used and no pop-up opens.
void StartGameController::CountDownChallengeSelected() {
  RunServices* services = Services(*this);
  if (!services || !Countdown->IsOn()) return;
  Kind()->Choose(GameType::CountDown);
  waitingForChallenge_.Release();
  if (!services->IsOnline()) {
    services->Run().CurrentGameInfo->CountDownTime = SetTimerScreenController::kDefaultTime;
    return;
  }
  // The pop-up opens armed with 03:00, so that the run can start whatever the service answers.
  if (SetTimer) SetTimer->Show(std::nullopt);
  waitingForChallenge_ = services->HoldBusy();
  RunKindChallenge::GetZentrial(Kind());
}

// Stores the times first, since the requests read them from the shared object. If Play Now comes
// with 120 while the first request is still out, setTime becomes 120 and timeWaiting is set; the
// reply then calls SaveTime with that 120. With no request out, SaveTime runs at once.
void StartGameController::TimeSet(int setTime, int stepUpTime) {
  Kind()->setTime = setTime;
  Kind()->setUpTime = stepUpTime;
  if (Kind()->asking)
    Kind()->timeWaiting = true;
  else
    RunKindChallenge::SaveTime(Kind());
}

// Reached from Play and from the pop-up's Play Now. The lock makes a second tap harmless and isn't
// lifted by the count-down, so Back and the instructions stay out of reach. The router is told to
// start the game right away, so that work runs alongside the numbers.
void StartGameController::StartExerciseSelected() {
  if (isActive_) return;
  isActive_ = true;
  Play->SetVisible(false);
  countDownText->SetVisible(true);
  countDownText->SetText(std::to_string(countDownValue_));
  StartTask(CountDown(), "count down");
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->StartGameAdditive();
}

// Shows each number for one second. From 3 it shows 3, 2 and 1, and enables the game after three
// seconds; 0 is never shown. The value must be at least 1 at the start, because the end is tested
// as exactly 0 after the step down.
Task StartGameController::CountDown() {
  for (;;) {
    countDownText->SetText(std::to_string(countDownValue_));
    co_await Seconds(1);
    countDownValue_ -= 1;
    if (countDownValue_ == 0) {
      if (MainGameController* router = MainGameController::Find(GetEngine())) router->EnableGame();
      co_return;
    }
  }
}

// Tries three ways in turn: the game's video, its own instruction screen, and the built-in
// explanation. isActive_ stays set meanwhile, so Play and Back do nothing until InstructionClosed
// clears it.
void StartGameController::ShowInstruction() {
  if (isActive_) return;
  RunServices* services = Services(*this);
  if (!services) return;
  isActive_ = true;
  const PremiumGameType game = services->Run().CurrenPremiumGameType;
  if (auto video = CorvaneHelper::GameInstructionVideo(game)) {
    SetScreenOrientation(GetEngine(), CorvaneHelper::IsLandscape(game) ? ScreenOrientation::LandscapeLeft
                                                                       : ScreenOrientation::Portrait);
    // InstructionClosed is the counterpart that lets the music go on.
    if (AudioController* audio = AudioController::Find()) audio->PauseMusic();
    VimeoPlayeController& player = CreateVideoPlayer(
        *this, CorvaneHelper::IsPortrait(game) ? Orentation::Portrite : Orentation::Landscape);
    // Kept as a handle so that the failure callback can find the player and discard it before the
    // explanation opens.
    vimeo = player.GetHandle<VimeoPlayeController>();
    auto self = GetHandle<StartGameController>();
    // A clip that cannot play gives way to the explanation, so that the screen is never left locked.
    player.onFailed = [self] {
      if (!self) return;
      if (VimeoPlayeController* p = self->vimeo.Get()) p->Discard();
      self->ShowStandIn();
    };
    player.PlayVideo(1, *video, [self] {
      if (self) self->InstructionClosed();
    });
    return;
  }
  // Games without a video that have an instruction screen of their own. Any other game, or one
  // whose screen can't be loaded now, falls through to ShowStandIn.
  static const std::map<PremiumGameType, GameScreen> kScreens = {
      {PremiumGameType::AirhockeyMultiplayer, GameScreen::AHMInstruction},
      {PremiumGameType::SpaceEscapeProSquat, GameScreen::SpaceEscapeSquatInstruction},
      {PremiumGameType::CorvaneAsteroid, GameScreen::CAInstruction}};
  auto screen = kScreens.find(game);
  AssetLoader* loader = AssetLoader::Find();
  if (screen != kScreens.end() && loader && loader->CanLoadScreen(screen->second)) {
    loader->InitUIRoot();
    auto self = GetHandle<StartGameController>();
    // Runs once the modal screen exists; only then can its dismissal be subscribed to, which is
    // what unlocks this screen again.
    ScreenNavigationController::ScreenLoaded loaded = [self](Object& object) {
      auto* opened = object.Get<ScreenControllerBase>();
      if (!opened) return;
      opened->ScreenDismissed.Subscribe([self](ScreenControllerBase&, const ScreenDismissedEventArgs&) {
        if (self) self->InstructionClosed();
      });
    };
    ScreenNavigationController::GetSharedInstance().NavigateModal(screen->second, std::any{},
                                                                  std::move(loaded));
    return;
  }
  ShowStandIn();
}

// The last resort, also used when a video fails. If even this can't be shown, it goes straight to
// InstructionClosed, so the lock taken by ShowInstruction is released.
void StartGameController::ShowStandIn() {
  RunServices* services = Services(*this);
  if (!Instruction || !services) {
    InstructionClosed();
    return;
  }
  const PremiumGameType game = services->Run().CurrenPremiumGameType;
  // Without a registry InstructionSteps is given a null game.
  const GameRegistry* registry = GetEngine().GetService<GameRegistry>();
  auto self = GetHandle<StartGameController>();
  Instruction->Show(std::string(CorvaneHelper::PremiumGameTypeWithName(game)),
                    InstructionSteps(registry ? registry->Find(static_cast<int>(game)) : nullptr), [self] {
                      if (self) self->InstructionClosed();
                    });
}

// The common end of all instruction paths: it unlocks the buttons, forgets the player, restores
// the orientation and resumes the music. A new path that sets isActive_ has to end here as well.
void StartGameController::InstructionClosed() {
  isActive_ = false;
  vimeo = {};
  // The clip may have turned the screen (a game in neither orientation list plays its clip upright):
  // the start screen comes back in the orientation of its own layout.
  if (RunServices* services = Services(*this))
    SetScreenOrientation(GetEngine(), CorvaneHelper::IsPortrait(services->Run().CurrenPremiumGameType)
                                          ? ScreenOrientation::Portrait
                                          : ScreenOrientation::LandscapeLeft);
  if (AudioController* audio = AudioController::Find()) audio->UnpauseMusic();
}

void StartGameController::BackToButton() {
  if (isActive_) return;
  RunServices* services = Services(*this);
  if (!services) return;
  const std::string& caption = ButtonTxt->Label();
  std::string argument;
  if (caption == "GAMEMIX")
    argument = "GameMix";
  else if (caption == "CHALLENGES")
    argument = "challengeScreen";
  else if (caption == "SINGLE PHONE CHALLENGE")
    argument = "singlePhone";
  else if (caption == "GAME MENU")
    argument = CorvaneHelper::Contains(CorvaneHelper::SquatGames, services->Run().CurrenPremiumGameType)
                   ? "squat"
                   : "RUDER UDIRAV";
  else
    return;
  // The argument travels as a std::string inside std::any, so the receiver must ask for exactly
  // that type.
  services->LoadScene(scenes::kMenu, argument);
}

// Turns the screen before Init fills it. Init must also come before ShowRunKinds, since it resets
// the lock and the best values that the run starts from.
void StartGameSceneController::OnSceneReady() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (services)
    SetScreenOrientation(GetEngine(), CorvaneHelper::IsPortrait(services->Run().CurrenPremiumGameType)
                                          ? ScreenOrientation::Portrait
                                          : ScreenOrientation::LandscapeLeft);
  if (!screen) return;
  screen->Init();
  // A scene opened without an argument gets no run kind chosen here, and so sends no challenge
  // request until the user taps a toggle.
  if (!Arguments.has_value()) return;
  Invoke("run kinds", kRunKindDelaySeconds, [this] {
    if (screen) screen->ShowRunKinds();
  });
}

// Creates the start screen and its two pop-ups under one UI root and connects them. Both pop-ups
// start inactive and become visible through their own Show.
void BuildGameStartScene(Scene& scene) {
  Object& ui = scene.Create("UIRoot");
  Object& screenObject = scene.Create("StartGameScreen", &ui);
  auto& screen = screenObject.Add<StartGameController>();
  Object& popup = scene.Create("SetTimer", &ui);
  auto& timer = popup.Add<SetTimerScreenController>();
  popup.SetActive(false);
  screen.SetTimer = &timer;
  Object& instruction = scene.Create("Instruction", &ui);
  screen.Instruction = &instruction.Add<InstructionController>();
  instruction.SetActive(false);
  auto handle = screen.GetHandle<StartGameController>();
  // The pop-up knows the start screen only through these two callbacks, and PlayNowSelected calls
  // them in this order. They hold a handle, so a call after the screen has gone does nothing.
  timer.onSetTime = [handle](int time, int stepUp) {
    if (auto* s = handle.Get()) s->TimeSet(time, stepUp);
  };
  timer.onPlay = [handle] {
    if (auto* s = handle.Get()) s->StartExerciseSelected();
  };
  // This separate object drives the scene: its OnSceneReady calls Init, so `screen` has to be set
  // before the scene is ready.
  Object& root = scene.Create("GameStartScene");
  root.Add<StartGameSceneController>().screen = &screen;
}

}  // namespace corvane
