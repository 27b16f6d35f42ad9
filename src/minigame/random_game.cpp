/*
 * Runs the pop-up that starts a randomly drawn plank game, either as an endurance run or as a
 * count-down. Each choice is written into the shared run state first, and then the router opens
 * the start scene, which reads as the last step of both paths. Choosing the count-down arms a
 * default time and, when online, asks the service for a challenge whose times refill the fields.
 * Play sends the chosen times to the service and starts without waiting for the reply. `isActive_`
 * marks that a start or a cancel is under way and makes further taps do nothing.
 */
#include "minigame/random_game.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "engine/scene/engine.h"
#include "minigame/messages.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

// Turns a failure to get the shared client into null, which the callers take as a reason to send
// nothing.
WebServiceManager* Client() {
  try {
    return &WebServiceManager::GetSharedInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// `refused` is shown just for a reply with status 200 whose content was not acceptable; another
// status, such as 500, gives the general network message instead.
void ShowError(Engine& engine, const WebServiceResponseEventArgs& e, const std::string& refused) {
  if (RunServices* services = Services(engine))
    services->ShowMessage(std::string(messages::kErrorTitle),
                          e.ResponseCode != 200 ? std::string(messages::kNetworkError) : refused);
}

// The challenge requests outlive the pop-up (Play replaces the menu with the start scene), so they
// answer to the game router, which lives as long as the app, and write straight into the run's info.
void FetchChallenge(Engine& engine, MainGameController& router, const std::string& code) {
  WebServiceManager* client = Client();
  if (!client) return;
  Engine* app = &engine;
  client->GetChallengeWithCode(
      code, "", "", WebHandler::For(router, [app](const WebServiceResponseEventArgs& e) {
        if (!e.Usable()) return ShowError(*app, e, e.ErrorMessage);
        auto challenge = ChallengeInfo::Parse(e.Text());
        RunServices* services = Services(*app);
        // A count-down challenge never fills a run that is no longer one.
        if (!challenge || !services || services->Run().CurrentGameType != GameType::CountDown) return;
        // The code and the two types are taken over, but not the challenge's times:
        // `CountDownTime` keeps what the player set before pressing Play.
        GameInfo& info = *services->Run().CurrentGameInfo;
        info.ChallengeCode = challenge->Code;
        info.GameType = static_cast<GameType>(challenge->GameType);
        info.ChallengeType = static_cast<ChallengeType>(challenge->ChallengeType);
      }));
}

// Updates the given challenge, or creates a new one when there is none. Either way a successful
// reply leads to a second request that fetches the challenge by its code and fills the run's info.
void SaveChallengeTime(Engine& engine, const std::optional<ChallengeInfo>& challenge, int setTime,
                       int stepUp) {
  WebServiceManager* client = Client();
  RunServices* services = Services(engine);
  MainGameController* router = MainGameController::Find(engine);
  if (!client || !services || !router) return;
  Engine* app = &engine;
  // The router is looked up again when the reply comes, so the callback holds no pointer to the
  // one found above.
  auto fetch = [app](const std::string& code) {
    if (MainGameController* router = MainGameController::Find(*app)) FetchChallenge(*app, *router, code);
  };
  if (challenge) {
    const std::string code = challenge->Code;
    client->UpdateChallengeTime(
        code, setTime, stepUp, services->AccessToken(),
        WebHandler::For(*router, [app, code, fetch](const WebServiceResponseEventArgs& e) {
          // Success is the literal text `true`; a usable reply with other text counts as a
          // refusal.
          if (!e.Usable() || e.Text() != "true")
            return ShowError(*app, e, std::string(Corvane2ReWriteMessages::ChallengeUpdationFailed));
          fetch(code);
        }));
    return;
  }
  Json body = Json::object();
  body["challenge_type"] = std::to_string(static_cast<int>(services->Run().CurrentChallegeType));
  body["game_type"] = std::to_string(static_cast<int>(services->Run().CurrentGameType));
  body["set_time"] = std::to_string(setTime);
  body["stepup_time"] = std::to_string(stepUp);
  body["AccessToken"] = services->AccessToken();
  client->CreateChallenge(
      body.dump(), WebHandler::For(*router, [app, fetch](const WebServiceResponseEventArgs& e) {
        if (!e.Usable())
          return ShowError(*app, e, std::string(Corvane2ReWriteMessages::ChallengeCreationFailed));
        // With exceptions off, malformed text parses to a discarded value, which is not an object,
        // so such a reply leads to no fetch.
        Json json = Json::parse(e.Text(), nullptr, false);
        auto it = json.is_object() ? json.find("code") : json.end();
        if (json.is_object() && it != json.end() && it->is_string()) fetch(it->get<std::string>());
      }));
}

}  // namespace

SelectRandomGameScreenController::SelectRandomGameScreenController() {
  SetLayout("minigame/RandomGame");
  SetIsModal(true);
  blocksInput = true;
  WidgetSet& w = Widgets();
  Endurance = &w.Add<Toggle>("Endurance");
  Endurance->SetText("Endurance");
  Countdown = &w.Add<Toggle>("Countdown");
  Countdown->SetText("Countdown");
  Endurance->SetGroup(&kinds_);
  Countdown->SetGroup(&kinds_);
  // Endurance is the choice on show when the pop-up opens, with Play Now as its action; this is set
  // before the handlers, so that it starts nothing.
  Endurance->SetIsOn(true);
  Playbutton = &w.Add<Button>("Playbutton");
  Playbutton->SetText("PLAY NOW");
  CountDownObjs = &w.Add<Image>("CountDownObjs");
  fields_ = ChallengeTimeFields::Add(w, editing_);
  PlayNow = &w.Add<Button>("PlayNow");
  PlayNow->SetText("PLAY");
  Cancel = &w.Add<Button>("Cancel");
  Cancel->SetText("CANCEL");
  OfflineNote = &w.Add<Text>("OfflineNote");
  OfflineNote->SetText("A count-down needs a connection. Choose Endurance to play now.");
  OfflineNote->SetVisible(false);
  Endurance->ValueChanged.Subscribe([this](bool on) { EnduranceChallengeSelected(on); });
  Countdown->ValueChanged.Subscribe([this](bool on) { CountDownChallengeSelected(on); });
  fields_.automaticToggle->ValueChanged.Subscribe([this](bool on) { AutomaticCountToggleSelected(on); });
  Playbutton->Clicked.Subscribe([this] { PlayNw(); });
  PlayNow->Clicked.Subscribe([this] { PlayNowSelected(); });
  Cancel->Clicked.Subscribe([this] { CancelSelected(); });
  ShrinkPanel();
}

void SelectRandomGameScreenController::Update() { editing_->Update(); }

void SelectRandomGameScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // The pointer form of the cast gives null for an empty or different argument, and then the
  // challenge already held stays as it was.
  if (const auto* challenge = std::any_cast<ChallengeInfo>(&arguments)) challenge_ = *challenge;
  Fill(challenge_);
}

// Also makes the buttons answer again by clearing `isActive_`. The run's count-down time is read
// back from the fields after they are filled, so the run and the display agree.
void SelectRandomGameScreenController::Fill(const std::optional<ChallengeInfo>& challenge) {
  isActive_ = false;
  fields_.Fill(challenge ? challenge->SetTime : 0, challenge ? challenge->SetUpTime : 0);
  fields_.automaticMinute->SetInteractive(false);
  fields_.automaticSecond->SetInteractive(false);
  if (RunServices* services = Services(GetEngine()))
    services->Run().CurrentGameInfo->CountDownTime = fields_.SetSeconds();
}

void SelectRandomGameScreenController::PickGame() {
  // Drawn from the plank games that this build can open, so that a random tap never lands on a
  // game with no scene.
  const GameRegistry* registry = GetEngine().GetService<GameRegistry>();
  std::vector<PremiumGameType> games;
  // Without a registry there is nothing to check against, and all the plank games stay in the
  // draw.
  for (PremiumGameType game : CorvaneHelper::PlankGames)
    if (!registry || registry->Find(static_cast<int>(game))) games.push_back(game);
  RunServices* services = Services(GetEngine());
  if (games.empty() || !services) return;
  // The size is passed as the upper bound, so this relies on the draw leaving that bound out: with
  // five games the index must be 0 to 4.
  const PremiumGameType game =
      games[static_cast<size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(games.size())))];
  GameState& run = services->Run();
  auto info = std::make_shared<PremiumGameSelectionInfo>();
  info->PremiumGameType = game;
  if (auto scene = CorvaneHelper::PremiumGameTypeWithScene(game)) info->PremiumGameScene = *scene;
  // PlayNowSelected looks at this mark to tell a game drawn here from one chosen elsewhere.
  info->IsRandomGame = true;
  run.CurrenPremiumGameSelectionInfo = info;
  run.CurrenPremiumGameType = game;
}

void SelectRandomGameScreenController::StartRun() {
  MainGameController* router = MainGameController::Find(GetEngine());
  if (router) router->ShowGameStartScene();
}

// Choosing the toggle starts the run at once. The flag is cleared first, since PlayNw would
// otherwise return at its guard.
void SelectRandomGameScreenController::EnduranceChallengeSelected(bool on) {
  if (!on) return;
  isActive_ = false;
  PlayNw();
}

void SelectRandomGameScreenController::PlayNw() {
  if (isActive_) return;
  RunServices* services = Services(GetEngine());
  if (!services) return;
  isActive_ = true;
  services->Run().CurrentGameType = GameType::Endurance;
  // An endurance run belongs to no challenge, so a code left from an earlier choice is removed
  // before the start scene opens.
  services->Run().CurrentGameInfo->ChallengeCode.reset();
  PickGame();
  StartRun();
}

void SelectRandomGameScreenController::CountDownChallengeSelected(bool on) {
  if (!on) return;
  RunServices* services = Services(GetEngine());
  if (!services) return;
  Playbutton->SetVisible(false);
  isActive_ = false;
  services->Run().CurrentGameType = GameType::CountDown;
  services->Run().CurrentGameInfo->ChallengeCode.reset();
  PickGame();
  // Armed with 03:00 at once, so that Play starts a run whatever the service answers.
  challenge_.reset();
  // With no challenge held, Play creates a new one instead of updating an old one, unless
  // GetZentrial brings one in the meantime.
  Fill(std::nullopt);
  // Offline, the note takes the place of the time panel and no request is made.
  if (!services->IsOnline()) {
    services->Run().CurrentGameInfo->CountDownTime = kDefaultTime;
    OfflineNote->SetVisible(true);
    return;
  }
  CountDownObjs->SetVisible(true);
  GetZentrial();
}

void SelectRandomGameScreenController::GetZentrial() {
  WebServiceManager* client = Client();
  RunServices* services = Services(GetEngine());
  if (!client || !services) return;
  // A run may start before the challenge arrives: the hold goes with the pop-up.
  waitingForChallenge_ = services->HoldBusy();
  // The callback reaches the pop-up through a handle, because the pop-up may be gone by the time
  // the reply arrives.
  auto self = GetHandle<SelectRandomGameScreenController>();
  client->GetZentrial(services->AccessToken(), std::to_string(static_cast<int>(GameType::CountDown)),
                      WebHandler::For(*this, [self](const WebServiceResponseEventArgs& e) {
                        SelectRandomGameScreenController* popup = self.Get();
                        if (!popup) return;
                        Engine& engine = popup->GetEngine();
                        // Released before the reply is judged, so that a failed request ends the
                        // busy state too.
                        popup->waitingForChallenge_.Release();
                        if (!e.Usable()) {
                          popup->isActive_ = false;
                          return ShowError(engine, e, e.ErrorMessage);
                        }
                        // A reply that cannot be parsed leaves the challenge empty; Fill then
                        // works from zeros, as it does when the count-down is first chosen.
                        popup->challenge_ = ChallengeInfo::Parse(e.Text());
                        popup->Fill(popup->challenge_);
                      }));
}

void SelectRandomGameScreenController::AutomaticCountToggleSelected(bool on) {
  fields_.StepUpToggled(on, challenge_ ? challenge_->SetUpTime : 0);
}

void SelectRandomGameScreenController::PlayNowSelected() {
  if (isActive_) return;
  RunServices* services = Services(GetEngine());
  if (!services) return;
  const ChallengeTimeFields::Times times = fields_.Read();
  // Refused times are reported before `isActive_` is set, so the player can correct them and press
  // Play again.
  if (!times.refusal.empty()) {
    services->ShowMessage(std::string(messages::kMessageTitle), std::string(times.refusal));
    return;
  }
  const int time = times.set, stepUp = times.stepUp;
  isActive_ = true;
  services->Run().CurrentGameInfo->CountDownTime = time;
  services->Run().CurrentGameType = GameType::CountDown;
  const auto& picked = services->Run().CurrenPremiumGameSelectionInfo;
  // Keeps the game drawn when the count-down was chosen, and draws anew if there is none or if the
  // stored pick was not random.
  if (!picked || !picked->IsRandomGame) PickGame();
  // Sent before StartRun, while the pop-up still holds the challenge and the times; the router
  // receives the reply, so the run need not wait for it.
  if (services->IsOnline()) SaveChallengeTime(GetEngine(), challenge_, time, stepUp);
  StartRun();
}

void SelectRandomGameScreenController::CancelSelected() {
  // Once a run is starting, Cancel does nothing; setting the flag likewise keeps Play from
  // starting one while the pop-up closes.
  if (isActive_) return;
  isActive_ = true;
  Dismiss();
}

void SelectRandomGameScreenController::ShrinkPanel() { CountDownObjs->SetVisible(false); }

}  // namespace corvane
