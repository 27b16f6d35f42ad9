/*
 * Pairs two phones for an online match: the lobbies announce the player count, swap user ids by
 * remote call and count down on a networked timer. Spawned registers the timer and the calls, then
 * subscribes to the session, whose ticks drive Tick. A count of two moves RPCChangeCount from
 * searching to starting, and when that second count-down ends the host despawns the lobby and
 * switches the session to the match scene. A search that ends alone leads to the computer
 * opponent. Leaving a live session goes through a shutdown reason, which ShutDownCalled turns into
 * the next screen.
 */
#include "accounts/profile_photo.h"
#include "core/app_settings.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "webservice/web_service_manager.h"

#include <charconv>
#include <cmath>

namespace corvane {
namespace {

RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

// Without the run services the request is dropped, so callers need no check of their own.
void Load(Engine& engine, const char* scene, std::any argument = {}) {
  if (RunServices* services = Services(engine)) services->LoadScene(scene, std::move(argument));
}

/// The id as a number for the name lookup; 0 when it is not one.
std::int64_t NumericId(const std::string& id) {
  // The whole text has to be a number that fits: "42" gives 42, while "42a", an empty id and a
  // value too large for 64 bits give 0.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

}  // namespace

/// Fetches the other phone's name and photo by its user id, which is checked: the photo address takes
/// it as one path segment, and the file it is kept in is named by this phone.
void FetchOpponent(Component& owner, const std::string& userid, Text* name, Image* photo,
                   std::function<void(const std::string&)> named) {
  // A missing photo widget or an empty id skips the picture only; the name lookup below still
  // runs.
  if (HttpPort* http = owner.GetEngine().GetService<HttpPort>(); http && photo && !userid.empty()) {
    HttpRequest request;
    request.url = PlayerPhotoAddress(AppSettings::Get().photoStore, userid);
    // The reply can arrive after the owner is gone, and photo is a plain pointer. The weak pointer
    // lets the callback find that out without keeping the owner alive.
    std::weak_ptr<const void> alive = owner.weak_from_this();
    Engine& engine = owner.GetEngine();
    http->Send(std::move(request), [alive, photo, &engine](const HttpResponse& r) {
      // The expiry test has to come first, before photo or the engine is touched. A failed or
      // empty reply leaves the picture as it was.
      if (alive.expired() || !r.Ok() || r.body.empty()) return;
      FilePort* files = engine.GetService<FilePort>();
      // One fixed path serves for each opponent, so a new photo overwrites the one before it.
      constexpr const char* kPath = "match/opponent.png";
      if (files && files->Write(kPath, r.body)) photo->SetSource(std::string("file:") + kPath);
    });
  }
  WebServiceManager* web = WebServiceManager::Exists() ? &WebServiceManager::GetSharedInstance() : nullptr;
  if (!web) return;
  web->GetUserDetailsUniqueId(NumericId(userid),
                              WebHandler::For(owner, [name, named](const WebServiceResponseEventArgs& r) {
                                RunServices* services = nullptr;
                                (void)services;
                                if (!r.Usable()) return;
                                // The name may come wrapped in quotes: "Player7" with its quotes
                                // becomes Player7. Quotes inside the name stay, and a reply
                                // without a body gives an empty name.
                                std::string text = r.Response.value_or("");
                                while (!text.empty() && text.front() == '"') text.erase(text.begin());
                                while (!text.empty() && text.back() == '"') text.pop_back();
                                if (name) name->SetText(text);
                                // Runs after the label is set and gets the same stripped text;
                                // RPC_PlayerID passes no callback here.
                                if (named) named(text);
                              }));
}

AirMulLobbyManager::AirMulLobbyManager() {
  SetLayout("online/Lobby");
  WidgetSet& w = Widgets();
  PlayerCount = &w.Add<Text>("PlayerCount");
  CountDown = &w.Add<Text>("CountDown");
  Status = &w.Add<Text>("Status");
  Status->SetText(std::string(kSearching));
  PlayerName = &w.Add<Text>("PlayerName");
  OpponentName = &w.Add<Text>("OpponentName");
  OpponentName->SetText("Waiting...");
  PlayerProfilePicture = &w.Add<Image>("PlayerProfilePicture");
  OpponentProfilePicture = &w.Add<Image>("OpponentProfilePicture");
  MessageScreen = &w.Add<corvane::Widget>("MessageScreen");
  MessageScreen->SetVisible(false);
  MessageText = &w.Add<Text>("MessageText");
  MessageText->SetText("Your opponent has left the lobby. You are going back to the join screen.");
  MessageScreen1 = &w.Add<corvane::Widget>("MessageScreen1");
  MessageScreen1->SetVisible(false);
  Message1Text = &w.Add<Text>("Message1Text");
  Message1Text->SetText("The connection to the other phone was lost.");
  CancelBtn = &w.Add<Button>("CancelBtn");
  CancelBtn->SetText("Cancel");
  CancelBtn->Clicked.Subscribe([this] { CancelSearching(); });
  TryAgainButton = &w.Add<Button>("TryAgainButton");
  TryAgainButton->SetText("Try again");
  // The button has to work after the session has gone too. With a runner the join screen is
  // reached through the shutdown, without one it is loaded directly.
  TryAgainButton->Clicked.Subscribe([this] {
    if (Runner())
      TryAgain();
    else
      Load(GetEngine(), scenes::kAirhockeyMultiplayer);
  });
  ExitButton = &w.Add<Button>("ExitButton");
  ExitButton->SetText("Play the computer");
  ExitButton->Clicked.Subscribe([this] { HandleExitButtonClick(); });
  MenuButton = &w.Add<Button>("MenuButton");
  MenuButton->SetText("Menu");
  MenuButton->Clicked.Subscribe([this] {
    if (AHMSessionRunner* runner = Runner()) {
      // Home first, so that the shutdown's way back to the join screen is not taken.
      Load(GetEngine(), scenes::kMenu, std::string("multiplayer"));
      runner->Shutdown(net::ShutdownReason::Ok);
      return;
    }
    Load(GetEngine(), scenes::kMenu, std::string("multiplayer"));
  });
}

// Looked up on each call rather than kept, because the runner can go away while the lobby is still
// shown. Callers test for null.
AHMSessionRunner* AirMulLobbyManager::Runner() const { return AHMSessionRunner::Find(GetEngine()); }

std::string AirMulLobbyManager::OwnId() const {
  RunServices* services = Services(GetEngine());
  return services ? services->Run().SignUpInfo.UniqueID.value_or("") : "";
}

// The property holds only the target tick as an integer, and the timer is rebuilt from it. Without
// a network object, before Spawned or after the host's despawn, a default timer is returned.
net::TickTimer AirMulLobbyManager::Timer() const {
  return object_ ? net::TickTimer{std::get<std::int32_t>(object_->Get(timerProperty_))} : net::TickTimer{};
}

void AirMulLobbyManager::SetTimer(net::TickTimer timer) {
  if (object_) object_->Set(timerProperty_, std::int32_t{timer.target});
}

// Has to add the property and the calls before anything uses their stored ids, as SetTimer and Rpc
// do further down. The callbacks hold a handle instead of this, so one that fires after the lobby
// is destroyed does nothing.
void AirMulLobbyManager::Spawned(net::NetObject& object) {
  Log("SPAWNED");
  object_ = &object;
  auto self = GetHandle<AirMulLobbyManager>();
  timerProperty_ = object.AddProperty(std::int32_t{0});
  object.AddRpc([](net::ByteReader&, net::PlayerRef) {});  // RPCSendUniqID: no effect
  changeCountRpc_ = object.AddRpc([self](net::ByteReader& in, net::PlayerRef) {
    const int count = in.I32();
    // The sender's id follows the count in the message. It is read and dropped here, so that
    // in.Ok() covers both arguments; ids are taken from the other call.
    in.Str();
    if (auto* lobby = self.Get(); lobby && in.Ok()) lobby->RPCChangeCount(count);
  });
  playerIdRpc_ = object.AddRpc([self](net::ByteReader& in, net::PlayerRef) {
    const std::string id = FixedText16(in.Str());
    if (auto* lobby = self.Get(); lobby && in.Ok()) lobby->RPC_PlayerID(id);
  });
  object.AddRpc([](net::ByteReader&, net::PlayerRef) {},
                net::RpcSource::InputAuthority);  // RPCPlayerDespawned

  if (RunServices* services = Services(GetEngine())) {
    PlayerProfilePicture->SetSource(profile_photo::LocalSource(GetEngine()));
    PlayerName->SetText(MatchPlayerName(GetEngine()));
    (void)services;
  }
  AHMSessionRunner* runner = Runner();
  if (!runner) return;
  net::Session& session = runner->Session();
  const int count = static_cast<int>(session.ActivePlayers().size());
  PlayerCount->SetText(std::to_string(count));
  // Searching first: a client that arrives second goes straight on to "Match Found..." below.
  _isTimerRunning = true;
  _isReadyGame = false;
  CurrentLobbyStatus = LobbyStatus::Searhing;
  SetTimer(net::TickTimer::CreateFromSeconds(session, _gameSessionLength));
  // The match reads this id back from PlayerData when it fills in the paddle's record and when it
  // decides which phone has won.
  PlayerData::Ensure(GetEngine()).SetCorvaneID(OwnId());
  // Each event is kept beside its subscription id, so that OnDestroy can undo the list without
  // knowing the events.
  subscriptions_ = {{&runner->PlayerLeft, runner->PlayerLeft.Subscribe([self](net::PlayerRef) {
                       if (auto* lobby = self.Get()) lobby->onPlayerLeft();
                     })}};
  shutdownSubscription_ = runner->ShutDownTrig.Subscribe([self](net::ShutdownReason reason) {
    if (auto* lobby = self.Get()) lobby->ShutDownCalled(reason);
  });
  tickSubscription_ = session.Ticked.Subscribe([self](std::int32_t) {
    if (auto* lobby = self.Get()) lobby->Tick();
  });
  net::ByteWriter args;
  // Count first, then id: the handler registered above reads them in this order.
  args.I32(count);
  args.Str(FixedText16(OwnId()));
  object.Rpc(changeCountRpc_, args);
}

// Handles a new player count. A client answers with its id at any count, the host only once there
// are two players, when somebody is there to receive it.
void AirMulLobbyManager::RPCChangeCount(int count) {
  _playerCount = count;
  PlayerCount->SetText(std::to_string(count));
  AHMSessionRunner* runner = Runner();
  if (!runner || !object_) return;
  net::ByteWriter mine;
  mine.Str(FixedText16(OwnId()));
  if (!runner->IsServer()) object_->Rpc(playerIdRpc_, mine);
  // Any count but two leaves the search and its timer running.
  if (count != 2) {
    PlayerProfilePicture->SetSource(profile_photo::LocalSource(GetEngine()));
    return;
  }
  if (runner->IsServer()) object_->Rpc(playerIdRpc_, mine);
  Status->SetText(std::string(kMatchFound));
  // From here Tick takes its second branch: the same timer property now counts down to the match,
  // and cancelling is no longer offered.
  CurrentLobbyStatus = LobbyStatus::Starting;
  SetTimer({});
  SetTimer(net::TickTimer::CreateFromSeconds(runner->Session(), _gameStartingLength));
  CancelBtn->SetVisible(false);
  _isTimerRunning = true;
}

// An id equal to this phone's own is ignored, so a player is not shown as their own opponent.
void AirMulLobbyManager::RPC_PlayerID(const std::string& userid) {
  if (userid == OwnId()) return;
  // Kept in the run and not in the lobby, because findAWinner needs it after this scene has gone.
  if (RunServices* services = Services(GetEngine())) services->Run().OpponentID = userid;
  FetchOpponent(*this, userid, OpponentName, OpponentProfilePicture, nullptr);
}

// Runs on each session tick. _isReadyGame and a cleared object_ both mean that the lobby has
// finished its work.
void AirMulLobbyManager::Tick() {
  if (_isReadyGame || !object_) return;
  AHMSessionRunner* runner = Runner();
  if (!runner) return;
  net::Session& session = runner->Session();
  const net::TickTimer timer = Timer();
  if (!_isTimerRunning) return;
  // The seconds left, rounded with halves to even.
  auto shown = [&] {
    // Halves go to the even number: 2.5 s shows 2 and 3.5 s shows 4. A timer without remaining
    // time shows 0.
    return std::to_string(static_cast<int>(std::nearbyint(timer.RemainingTime(session).value_or(0))));
  };
  if (CurrentLobbyStatus == LobbyStatus::Searhing) {
    if (!timer.IsRunning() || timer.Expired(session)) {
      // Cleared before the scene is loaded, so that later ticks stop at the check above and do not
      // load it again.
      _isTimerRunning = false;
      // Nobody came: the computer stands in. The session stays until that match starts.
      if (_playerCount <= 1) Load(GetEngine(), scenes::kAirHockeyAI);
      return;
    }
    CountDown->SetText(shown());
    return;
  }
  if (timer.Expired(session)) {
    _isTimerRunning = false;
    _isReadyGame = true;
    SetTimer({});
    Log("lobby: the count-down is over");
    // Only the host moves the session on, and not when the other player left during the
    // count-down.
    if (!_isPlayerLeft && runner->IsServer()) {
      // The member is cleared before the despawn, so that nothing reached from it, such as
      // SetTimer, uses an object that is going away.
      net::NetObject* lobby = object_;
      object_ = nullptr;
      session.Despawn(*lobby);
      session.SetScene(ahm_online::kMatchScene);
    }
    return;
  }
  CancelBtn->SetVisible(false);
  CountDown->SetText(shown());
}

void AirMulLobbyManager::onPlayerLeft() {
  _isPlayerLeft = true;
  MessageScreen->SetVisible(true);
  // The notice stays up for kPlayerLeftSeconds before the session is closed; the task is kept so
  // that TryAgain can cut the wait short.
  playerLeftTask_ = StartTask(PlayerLeftWait(), "PlayerLeft");
  SetTimer({});
}

Task AirMulLobbyManager::PlayerLeftWait() {
  co_await Seconds(kPlayerLeftSeconds);
  // The runner is fetched after the wait, since the session may have ended in the meantime.
  if (AHMSessionRunner* runner = Runner()) runner->Shutdown(net::ShutdownReason::GameClosed);
}

// Maps the reason to a way out. Ok and GameClosed return to the join screen, ConnectionTimeout
// goes to the computer opponent, and the remaining reasons stay here with a message.
void AirMulLobbyManager::ShutDownCalled(net::ShutdownReason reason) {
  switch (reason) {
    case net::ShutdownReason::Ok:
    case net::ShutdownReason::GameClosed:
      Load(GetEngine(), scenes::kAirhockeyMultiplayer);
      return;
    case net::ShutdownReason::DisconnectedByServerLogic:
      MessageScreen->SetVisible(true);
      return;
    case net::ShutdownReason::ConnectionTimeout:
      Load(GetEngine(), scenes::kAirHockeyAI);
      return;
    default:
      MessageScreen1->SetVisible(true);
  }
}

void AirMulLobbyManager::TryAgain() {
  if (AHMSessionRunner* runner = Runner()) {
    // The waiting task would otherwise call Shutdown a second time when its seconds are over.
    if (playerLeftTask_) StopTask(playerLeftTask_);
    runner->Shutdown(net::ShutdownReason::GameClosed);
  }
}

void AirMulLobbyManager::CancelSearching() {
  if (AHMSessionRunner* runner = Runner())
    runner->Shutdown(net::ShutdownReason::GameClosed);
  else
    Load(GetEngine(), scenes::kAirhockeyMultiplayer);
}

void AirMulLobbyManager::HandleExitButtonClick() {
  if (AHMSessionRunner* runner = Runner()) {
    Log("Disconnecting");
    // The reason picks the destination: ShutDownCalled answers ConnectionTimeout by loading the
    // computer match, which is where this button leads.
    runner->Shutdown(net::ShutdownReason::ConnectionTimeout);
    Log("Disconnected");
    return;
  }
  Load(GetEngine(), scenes::kAirHockeyAI);
}

void AirMulLobbyManager::OnDestroy() {
  // The runner outlives the lobby: what the lobby asked of it goes with the lobby.
  AHMSessionRunner* runner = Runner();
  // Without a runner the events went with it, and there is nothing left to unsubscribe from.
  if (!runner) return;
  for (auto [event, id] : subscriptions_) event->Unsubscribe(id);
  runner->ShutDownTrig.Unsubscribe(shutdownSubscription_);
  runner->Session().Ticked.Unsubscribe(tickSubscription_);
}

}  // namespace corvane
