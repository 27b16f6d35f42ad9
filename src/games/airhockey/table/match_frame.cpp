/*
 * Surrounds a two-sided match with its result record, its names and photos, and its pop-ups. The
 * seconds played become a GameOverInfo, which is turned into a JSON body and posted through
 * RunServices, whose reply either passes silently or ends in a message. The HUD fills in the local
 * side first and the other side a second later, asking the web for the photo and the name
 * separately when the opponent is a person. The result pop-ups share one set of widgets and one
 * stored pair of button actions, so whatever was opened last decides what is seen and what a click
 * does.
 */
#include "games/airhockey/table/match_frame.h"

#include "accounts/profile_photo.h"
#include "core/app_settings.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "engine/base/log.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/match_points.h"
#include "minigame/messages.h"
#include "minigame/start_scene.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace corvane {

// The points depend on the time alone, so a lost match scores as much as a won one of the same
// length: 180 seconds give 1440 either way.
GameOverInfo MatchResult(float secondsPlayed) {
  GameOverInfo info;
  info.Score = MatchPoints(secondsPlayed);
  info.Time = secondsPlayed;
  return info;
}

// Needs run.CurrentGameInfo to be set, since it is dereferenced without a check; only the
// challenge code inside it may be absent, and then goes out as "".
std::string BuildMatchExerciseBody(const GameOverInfo& info, std::string_view winStatus, const GameState& run,
                                   std::string_view accessToken, std::string_view createdDate) {
  // The ordered variant keeps the keys as inserted, whereas plain nlohmann::json would sort them
  // by name and move win_status away from the front.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["win_status"] = std::string(winStatus);
  body["score"] = std::to_string(info.Score);
  // Seven significant digits without trailing zeros: 180 is written as "180" and 12.5 as "12.5".
  body["duration"] = fmt::format("{:.7g}", info.Time);
  body["access_token"] = std::string(accessToken);
  body["session"] = "0";
  body["application_id"] = std::to_string(GameId(run));
  body["game_type"] = std::string(GameTypeName(run.CurrentGameType));
  body["challenge_code"] = run.CurrentGameInfo->ChallengeCode.value_or("");
  body["created_date"] = std::string(createdDate);
  return body.dump();
}

// Takes the first result it is given and ignores later ones, even if their outcome differs. The
// order matters: the flag is raised before the request goes out, so a second call made while the
// reply is pending returns at once. The flag stays up after a failed post too.
void AHMGameOverController::CreateExcercise(const GameOverInfo& overInfo, std::string_view winStatus) {
  if (isScorePosted) return;
  RunServices* services = GetEngine().GetService<RunServices>();
  // Returns before the flag is raised, so a call made without services uses nothing up and a later
  // one can still post.
  if (!services) return;
  BusyHold busy = services->HoldBusy();
  isScorePosted = true;
  const std::string body = BuildMatchExerciseBody(overInfo, winStatus, services->Run(),
                                                  services->AccessToken(), services->LocalDateTime());
  services->UpdateProgress(FormatDuration(overInfo.Time), std::to_string(overInfo.Score));
  // The cast drops the fraction: 12.5 seconds are saved as 12, while the posted duration keeps the
  // half.
  services->SaveWorkoutTime(static_cast<int>(overInfo.Time));
  // The reply captures the services and the hold but not this controller, so it can still be
  // handled after the match scene is gone. The services themselves must outlive the request.
  RunServices* ports = services;
  // Every reply takes the busy indicator down, so that the result pop-up's buttons stay in reach.
  services->PostExercise(body, [ports, busy](const ServiceReply& reply) mutable {
    busy.Release();
    ports->HideBusy();
    // Both conditions are needed: status 200 with success false means the server answered but
    // refused the record, and it gets a different text from any other status.
    if (reply.status == 200 && reply.success) return;
    ports->ShowMessage(std::string(messages::kErrorTitle),
                       std::string(reply.status == 200 ? messages::kExcerciseCreationFailed : kNetworkError));
  });
}

// The two routes take their arguments in different orders, text first for MessageController and
// title first for RunServices. With neither present the message is dropped.
void ShowMatchMessage(Engine& engine, const std::string& title, const std::string& text) {
  if (ScreenNavigationController::Find()) {
    MessageController::ShowMessage(text, MessageScreenType::OK, title);
    return;
  }
  if (RunServices* services = engine.GetService<RunServices>()) services->ShowMessage(title, text);
}

// Prefers the run held by the services and falls back to the global GameState; with neither, the
// name is empty. An absent first or last name counts as "", and the space between them stays.
std::string MatchPlayerName(Engine& engine) {
  const GameState* run = nullptr;
  if (RunServices* services = engine.GetService<RunServices>()) run = &services->Run();
  if (!run) run = GameState::Find();
  if (!run) return {};
  return run->SignUpInfo.FirstName.value_or("") + " " + run->SignUpInfo.LastName.value_or("");
}

std::string PlayerPhotoAddress(std::string_view store, std::string_view userId) {
  if (userId.empty()) return {};
  std::string address(store);
  // Adds the slash only where it is missing, so "photos" and "photos/" both give "photos/7.png"
  // for the id "7".
  if (address.empty() || address.back() != '/') address += '/';
  return address + PercentEncodeSegment(userId) + ".png";
}

// ---- Names and photos -------------------------------------------------------------------------------------

AHMHudController::AHMHudController() {
  // The names passed to Add tie these pointers to the layout's widgets, so renaming one means
  // changing both sides.
  SetLayout("table/MatchHud");
  WidgetSet& w = Widgets();
  LocalPlayerName = &w.Add<Text>("LocalPlayerName");
  RemotePlayerName = &w.Add<Text>("RemotePlayerName");
  LocalPlayerProfile = &w.Add<Image>("LocalPlayerProfile");
  RemotePlayerProfilePhoto = &w.Add<Image>("RemotePlayerProfilePhoto");
  GoalImage = &w.Add<Image>("GoalImage");
  GoalImage->SetVisible(false);
}

// Is_AI has to be set before this runs, because the crest is chosen here and not looked at again.
void AHMHudController::Start() {
  // The computer's crest is the scene's picture of the other side.
  if (Is_AI) LoadPicture(*this, "airhockey/airhockeyart", "CorvaneTeam", RemotePlayerProfilePhoto);
  StartTask(FillPlayers(), "FillPlayers");
}

// The local side is filled after one second and the other side after two. OpponentID and the two
// name callbacks therefore have to be in place by then, not when the HUD is created.
Task AHMHudController::FillPlayers() {
  co_await Seconds(kFillSeconds);
  SetLocaPlayerNameProfileInfo();
  co_await Seconds(kFillSeconds);
  SetRemotePlayerProfileInfo();
}

void AHMHudController::SetLocaPlayerNameProfileInfo() {
  const std::string photo = profile_photo::LocalSource(GetEngine());
  // With no photo of the user, the frame keeps the picture it already has.
  if (!photo.empty()) LocalPlayerProfile->SetSource(photo);
  LocalPlayerName->SetText(MatchPlayerName(GetEngine()));
  if (setLocalPlayerName) setLocalPlayerName(LocalPlayerName->Value());
}

void AHMHudController::SetRemotePlayerProfileInfo() {
  // Against the computer no web request is made and setOpponentPlayerName is not called; only the
  // label changes.
  if (Is_AI) {
    RemotePlayerName->SetText(std::string(kComputerName));
    return;
  }
  GetRemoteUserDetails(OpponentID);
}

// Starts two independent requests, so a missing photo doesn't hold back the name and a failed name
// lookup doesn't remove the photo. A failed photo is passed over in silence, while a failed name
// lookup shows a message.
void AHMHudController::GetRemoteUserDetails(const std::string& userid) {
  // The photo: its own download and its own reply, so that it can only land in the opponent's frame.
  if (HttpPort* http = GetEngine().GetService<HttpPort>(); http && !userid.empty()) {
    HttpRequest request;
    request.url = PlayerPhotoAddress(AppSettings::Get().photoStore, userid);
    // The reply may come after the HUD is destroyed. It holds only a weak reference, and the raw
    // image pointer and the engine are used only after that reference proves alive.
    std::weak_ptr<const void> alive = weak_from_this();
    Engine& engine = GetEngine();
    Image* photo = RemotePlayerProfilePhoto;
    http->Send(std::move(request), [alive, photo, &engine](const HttpResponse& r) {
      if (alive.expired() || !r.Ok() || r.body.empty()) return;
      FilePort* files = engine.GetService<FilePort>();
      // One fixed file serves for all opponents, so each download overwrites the last one and the
      // photos don't pile up.
      constexpr const char* kPath = "match/opponent.png";
      if (files && files->Write(kPath, r.body)) photo->SetSource(std::string("file:") + kPath);
    });
  }
  // The name: an id that is no number asks for user 0.
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(userid.data(), userid.data() + userid.size(), id);
  // The whole id must be digits, with at most a leading minus: "12ab" stops at "a", "" fails to
  // parse and a number beyond 64 bits is out of range, so all three become 0. The photo request
  // above still uses the id as written.
  if (error != std::errc() || end != userid.data() + userid.size()) id = 0;
  WebServiceManager* web = WebServiceManager::Exists() ? &WebServiceManager::GetSharedInstance() : nullptr;
  if (!web) return;
  web->GetUserDetailsUniqueId(id, WebHandler::For(*this, [this](const WebServiceResponseEventArgs& r) {
                                // The transport status is tested before the service's own result,
                                // because only a reply that arrived with 200 has an ErrorMessage
                                // worth showing to the user.
                                if (r.ResponseCode != 200) {
                                  ShowMatchMessage(GetEngine(), std::string(messages::kErrorTitle),
                                                   std::string(AHMGameOverController::kNetworkError));
                                  return;
                                }
                                if (r.ResponseType != WebServiceResponseType::Success) {
                                  ShowMatchMessage(GetEngine(), std::string(messages::kErrorTitle),
                                                   r.ErrorMessage);
                                  return;
                                }
                                // The name can arrive as a quoted JSON string, so "Ann" with its
                                // quotes becomes Ann. Each loop checks for empty first, which lets
                                // a reply made only of quotes end as an empty name.
                                std::string name = r.Response.value_or("");
                                while (!name.empty() && name.front() == '"') name.erase(name.begin());
                                while (!name.empty() && name.back() == '"') name.pop_back();
                                RemotePlayerName->SetText(name);
                                if (setOpponentPlayerName) setOpponentPlayerName(name);
                              }));
}

void AHMHudController::ShowGoal() {
  // Without this stop, the earlier banner's timer would hide the new one too soon. With goals at 0
  // and 0.6 seconds the banner stays up until 1.6.
  StopTask("GoalBanner");
  StartTask(GoalBanner(), "GoalBanner");
}

Task AHMHudController::GoalBanner() {
  GoalImage->SetVisible(true);
  co_await Seconds(1);
  GoalImage->SetVisible(false);
}

// ---- Result pop-ups ---------------------------------------------------------------------------------------

AirhockeyMultiplayerPopUpController::AirhockeyMultiplayerPopUpController() {
  SetLayout("table/MatchResult");
  WidgetSet& w = Widgets();
  Pop = &w.Add<corvane::Widget>("Pop");
  Pop->SetVisible(false);
  Heading = &w.Add<Text>("Heading");
  ScoreCards = &w.Add<corvane::Widget>("ScoreCards");
  OtherPlayerLeftStatus = &w.Add<corvane::Widget>("OtherPlayerLeftStatus");
  OtherPlayerLeftStatus->SetVisible(false);
  Player1Panel = {&w.Add<Text>("Player1Name"), &w.Add<Text>("Player1Goal")};
  Player2Panel = {&w.Add<Text>("Player2Name"), &w.Add<Text>("Player2Goal")};
  OpponentLeftMessage = &w.Add<Text>("OpponentLeftMessage");
  OpponentLeftMessage->SetVisible(false);
  Home = &w.Add<Button>("Home");
  Home->SetText("Home");
  Retry = &w.Add<Button>("Retry");
  Retry->SetText("Play again");
  // Bound once: a click runs the action once, however often the pop-up was opened.
  Home->Clicked.Subscribe([this] { Press(true); });
  Retry->Clicked.Subscribe([this] { Press(false); });
}

// A click on a hidden pop-up does nothing. The action is copied and the pop-up closed before it
// runs, so the action may open another pop-up or replace _home and _retry without being cut short
// or having its new pop-up hidden.
void AirhockeyMultiplayerPopUpController::Press(bool home) {
  if (!Pop->Visible()) return;
  std::function<void()> action = home ? _home : _retry;
  DisablePop();
  if (action) action();
}

// Only hides the pop-up: the stored actions remain, and an opponent-left notice still counting
// down goes on.
void AirhockeyMultiplayerPopUpController::DisablePop() {
  Pop->SetVisible(false);
  shown_ = Kind::None;
}

// Shared path of the three scored results. It puts back the widgets that OpponentLeft switches, so
// a scored result shows its cards even after such a notice, and it reveals the pop-up last, once
// all texts are set.
void AirhockeyMultiplayerPopUpController::Open(Kind kind, const std::string& player1Name,
                                               const std::string& player1Goal, const std::string& player2Name,
                                               const std::string& player2Goal, std::function<void()> home,
                                               std::function<void()> retry) {
  _home = std::move(home);
  _retry = std::move(retry);
  shown_ = kind;
  // Anything but Win and Lose reads as a draw here, so a new Kind needs its own branch.
  Heading->SetText(kind == Kind::Win ? "You won!" : kind == Kind::Lose ? "You lost" : "It's a draw");
  OtherPlayerLeftStatus->SetVisible(false);
  ScoreCards->SetVisible(true);
  Player1Panel.SetPlayerData(player1Name, player1Goal);
  Player2Panel.SetPlayerData(player2Name, player2Goal);
  Pop->SetVisible(true);
}

void AirhockeyMultiplayerPopUpController::YouwinActivate(
    const std::string& player1Name, const std::string& player1Goal, const std::string& player2Name,
    const std::string& player2Goal, std::function<void()> home, std::function<void()> retry) {
  Log("YouwinActivate : {}- {} -- {}- {}", player1Name, player1Goal, player2Name, player2Goal);
  Open(Kind::Win, player1Name, player1Goal, player2Name, player2Goal, std::move(home), std::move(retry));
}

void AirhockeyMultiplayerPopUpController::YouLostActivate(
    const std::string& player1Name, const std::string& player1Goal, const std::string& player2Name,
    const std::string& player2Goal, std::function<void()> home, std::function<void()> retry) {
  Log("YouLostActivate : {}- {} -- {}- {}", player1Name, player1Goal, player2Name, player2Goal);
  Open(Kind::Lose, player1Name, player1Goal, player2Name, player2Goal, std::move(home), std::move(retry));
}

void AirhockeyMultiplayerPopUpController::DrawActivate(
    const std::string& player1Name, const std::string& player1Goal, const std::string& player2Name,
    const std::string& player2Goal, std::function<void()> home, std::function<void()> retry) {
  Log("DrawActivate : {}- {} -- {}- {}", player1Name, player1Goal, player2Name, player2Goal);
  Open(Kind::Draw, player1Name, player1Goal, player2Name, player2Goal, std::move(home), std::move(retry));
}

// The actions are stored at once, although the buttons appear only when the notice has run out.
void AirhockeyMultiplayerPopUpController::ActivateOpponentLeftScreen(const std::string& opponentName,
                                                                     std::function<void()> home,
                                                                     std::function<void()> retry) {
  _home = std::move(home);
  _retry = std::move(retry);
  OpponentLeftMessage->SetText(opponentName + " has left the game");
  // A second notice replaces the first: one win pop-up follows, whose buttons act once each.
  if (notice_) StopTask(notice_);
  notice_ = StartTask(OpponentLeft(), "OpponentLeft");
}

// Shows the notice for _popUpWaitingTime, then turns the shared pop-up into a win without going
// through Open, as there are no scores to fill in. Until the wait is over Shown() keeps its former
// value, and NoticeShown() is what tells that the notice is up.
Task AirhockeyMultiplayerPopUpController::OpponentLeft() {
  OpponentLeftMessage->SetVisible(true);
  co_await Seconds(_popUpWaitingTime);
  OpponentLeftMessage->SetVisible(false);
  shown_ = Kind::OpponentLeft;
  Heading->SetText("You won!");
  OtherPlayerLeftStatus->SetVisible(true);
  ScoreCards->SetVisible(false);
  Pop->SetVisible(true);
  // Forgets the finished task, so the next notice doesn't try to stop one that has already ended.
  notice_ = {};
}

}  // namespace corvane
