/*
 * Runs the network session of an online match, from finding an opponent to shutdown, and keeps the
 * players' nicknames. StartGame opens a host session first, then asks the matchmaker with its
 * port; the ticket either keeps this phone as host or makes it replace the session with a
 * client's. Bind ties each session's events to the runner, which passes them on to the scene that
 * is loaded. Update feeds the tilt into the session each frame and keeps a waiting match alive at
 * the service. When a session ends by itself, its shutdown event destroys the runner, so a later
 * start begins with a new one.
 */
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "minigame/services.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {
namespace {

// Least time between two keep calls to the service.
constexpr double kKeepAliveSeconds = 3;

RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

}  // namespace

std::string FixedText16(std::string_view text) {
  // Cut after 16 code points, never inside one.
  std::size_t at = 0;
  for (int points = 0; at < text.size() && points < 16; ++points) {
    // The first byte gives the length of the code point: 0xC3, which begins "Ä", is below 0xE0 and
    // counts 2 bytes, so sixteen such letters end at byte 32. Unsigned, because a plain char may
    // be negative and would pass the test for one byte.
    const auto lead = static_cast<unsigned char>(text[at]);
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  // A text that breaks off inside its last code point pushes the position past the end, hence the
  // bound.
  return std::string(text.substr(0, std::min(at, text.size())));
}

std::string PlayerData::GetRandomNickName(Random& random) {
  // Padded to four digits: 7 gives "Player 0007".
  return fmt::format("Player {:04}", random.Range(0, 9999));
}

std::string PlayerData::GetNickName() {
  // An empty name counts as blank too, since all_of is true for an empty range. The drawn name is
  // stored, so later calls return the same one.
  const bool blank =
      std::all_of(_nickName.begin(), _nickName.end(), [](unsigned char c) { return std::isspace(c); });
  if (blank) _nickName = GetRandomNickName(GetEngine().GetRandom());
  return _nickName;
}

PlayerData& PlayerData::Ensure(Engine& engine) {
  if (auto* data = engine.FindComponent<PlayerData>(true)) return *data;
  return engine.PersistentScene().Create("PlayerData").Add<PlayerData>();
}

// Turns the service's reply into a ticket. Each path calls answer, and on a failure the ticket
// goes back without ok being set, which StartGame treats as no match.
Matchmaker ServiceMatchmaker() {
  return [](Engine& engine, int port, std::function<void(const MatchTicket&)> answer) {
    WebServiceManager* web = WebServiceManager::Exists() ? &WebServiceManager::GetSharedInstance() : nullptr;
    RunServices* services = Services(engine);
    if (!web || !services) return answer({});
    web->FindMatch(
        services->AccessToken(), ahm_online::kRegion, port, [answer](const WebServiceResponseEventArgs& r) {
          MatchTicket ticket;
          if (!r.Usable() || !r.Response) return answer(ticket);
          // Parsing without exceptions: malformed text gives a discarded value, which fails the
          // object test below.
          const auto json = nlohmann::json::parse(*r.Response, nullptr, false);
          if (!json.is_object()) return answer(ticket);
          if (json.contains("error")) {
            ticket.error = json.value("error", "");
            return answer(ticket);
          }
          const std::string role = json.value("role", "");
          ticket.host = role == "host";
          ticket.sessionId = json.value("session_id", "");
          ticket.address = json.value("address", "");
          const std::string p = json.value("port", "0");
          ticket.port = std::atoi(p.c_str());
          // A host needs nothing but its role. A client needs somewhere to connect, so role
          // "client" with port "0", or with a port text that is no number, is turned down.
          ticket.ok = ticket.host || (role == "client" && ticket.port > 0 && !ticket.address.empty());
          answer(ticket);
        });
  };
}

AHMSessionRunner* AHMSessionRunner::Find(Engine& engine) {
  return engine.FindComponent<AHMSessionRunner>(true);
}

// Placed in the persistent scene because the runner must carry its session from the join screen
// through the lobby into the match.
AHMSessionRunner& AHMSessionRunner::Create(Engine& engine) {
  if (AHMSessionRunner* runner = Find(engine)) return *runner;
  Object& object = engine.PersistentScene().Create(kObjectName);
  return object.Add<AHMSessionRunner>();
}

void AHMSessionRunner::Awake() {
  session_ = std::make_unique<net::Session>();
  Bind(*session_);
  if (auto* phone = GetEngine().GetService<PhonePort>()) {
    auto self = GetHandle<AHMSessionRunner>();
    focusSubscription_ = phone->FocusChanged.Subscribe(self.Weak().lock(), [self](bool focused) {
      // Losing focus ends the session, unless two windows of one desktop play each other.
      auto* runner = self.Get();
      // FocusLost comes before Shutdown, which leads to the runner's destruction.
      if (!runner || focused || !endSessionOnFocusLoss || !runner->session_->IsRunning()) return;
      runner->FocusLost();
      runner->Shutdown(net::ShutdownReason::GameClosed);
    });
  }
}

// Needed for every new session, before it starts: events and templates belong to the session, not
// to the runner. The callbacks hold a handle, so they do nothing for the runner once it is gone.
void AHMSessionRunner::Bind(net::Session& session) {
  auto self = GetHandle<AHMSessionRunner>();
  session.PlayerJoined.Subscribe([self](net::PlayerRef p) {
    if (auto* r = self.Get()) r->PlayerJoined(p);
  });
  session.PlayerLeft.Subscribe([self](net::PlayerRef p) {
    Log("playerLeft");
    if (auto* r = self.Get()) r->PlayerLeft(p);
  });
  session.Disconnected.Subscribe([self](net::ShutdownReason) {
    Log("Server Disconnected???OnDisconnectedFromServer");
    if (auto* r = self.Get()) r->PlayerLeftFromServer();
  });
  session.ShutdownEvent.Subscribe([self](net::ShutdownReason reason) {
    auto* r = self.Get();
    if (!r) return;
    r->ended_ = true;
    // Only a host that got a session id from the service has a match to close there.
    if (RunServices* services = Services(r->GetEngine()); services && !r->sessionId_.empty() && r->IsServer())
      if (WebServiceManager* web =
              WebServiceManager::Exists() ? &WebServiceManager::GetSharedInstance() : nullptr)
        web->CloseMatch(services->AccessToken(), r->sessionId_, nullptr);
    r->ShutDownTrig(reason);
    // The runner goes with its session; a later start makes a new one.
    r->GetObject().Destroy();
  });
  session.SceneRequested.Subscribe([self](const std::string& scene) {
    if (auto* r = self.Get())
      if (RunServices* services = Services(r->GetEngine())) services->LoadScene(scene, {});
  });
  // The templates of the session's objects: each finds its part of the scene that has loaded.
  session.RegisterTemplate(ahm_online::kLobbyTemplate, [self](net::NetObject& o) {
    if (auto* r = self.Get())
      if (auto* lobby = r->GetEngine().FindComponent<AirMulLobbyManager>()) return lobby->Spawned(o);
    // Without a lobby here the object still has the lobby's shape, so that the state reads alike.
    o.AddProperty(std::int32_t{0});
  });
  session.RegisterTemplate(ahm_online::kMatchTemplate, [self](net::NetObject& o) {
    if (auto* r = self.Get())
      if (auto* match = r->GetEngine().FindComponent<AirHockeyMultiplayerGameStateController>())
        return match->Spawned(o);
    // Placeholders for the match state when no match controller is loaded. Their number and types
    // have to agree with what the controller's Spawned adds, or the two phones would read the
    // state differently.
    for (int i = 0; i < 3; ++i) o.AddProperty(std::int32_t{0});
  });
  for (const char* kind : {ahm_online::kPaddleTemplate, ahm_online::kPuckTemplate})
    session.RegisterTemplate(kind, [self](net::NetObject& o) {
      if (auto* r = self.Get())
        if (auto* match = r->GetEngine().FindComponent<AirHockeyMultiplayerGameStateController>())
          return match->Spawned(o);
      o.AddProperty(Vec3{0});
    });
}

// Reports through done, at once or when the matchmaker answers. A session that already runs counts
// as success. If the runner is destroyed while the question is open, done is not called.
void AHMSessionRunner::StartGame(std::function<void(bool, net::ShutdownReason)> done) {
  if (session_->IsRunning()) {
    if (done) done(true, net::ShutdownReason::Ok);
    return;
  }
  // Hosting comes before matchmaking because the service is told the port, which exists only once
  // the session is open.
  net::Session::Config config;
  config.mode = net::Mode::Host;
  config.maxPlayers = 2;
  // Written by the callback through a reference and read right after, so a host start has to
  // report before Start returns.
  bool hosting = false;
  session_->Start(config, [&hosting](bool ok, net::ShutdownReason) { hosting = ok; });
  if (!hosting) {
    if (done) done(false, net::ShutdownReason::Error);
    return;
  }
  session_->SetAddedDelay(addedDelaySeconds);
  const Matchmaker ask = matchmaker ? matchmaker : ServiceMatchmaker();
  auto self = GetHandle<AHMSessionRunner>();
  ask(GetEngine(), session_->Port(), [self, done](const MatchTicket& ticket) {
    auto* r = self.Get();
    if (!r) return;
    if (!ticket.ok) {
      // No word from the service: the session that was waiting for it ends, and nobody hears of it.
      r->Replace();
      if (done) done(false, net::ShutdownReason::Error);
      return;
    }
    // The host keeps the session it opened and moves it to the lobby to wait there; the id is
    // stored for the keep and close calls.
    if (ticket.host) {
      r->sessionId_ = ticket.sessionId;
      if (done) done(true, net::ShutdownReason::Ok);
      r->session_->SetScene(ahm_online::kLobbyScene);
      return;
    }
    r->Join(ticket, done);
  });
}

void AHMSessionRunner::Replace() {
  std::unique_ptr<net::Session> old = std::exchange(session_, std::make_unique<net::Session>());
  // Cleared before the shutdown: otherwise the old session's event would mark the runner as ended
  // and destroy it, though a new session has taken its place.
  old->ShutdownEvent.Clear();
  old->Shutdown();
  Bind(*session_);
}

void AHMSessionRunner::Join(const MatchTicket& ticket, std::function<void(bool, net::ShutdownReason)> done) {
  // Another phone hosts: this phone's own session, still empty, gives way to a client's.
  Replace();
  net::Session::Config config;
  config.mode = net::Mode::Client;
  config.address = ticket.address;
  config.port = static_cast<std::uint16_t>(ticket.port);
  session_->SetAddedDelay(addedDelaySeconds);
  // The reason is passed on unchanged, because the join screen tells a timeout from other failures
  // by it.
  session_->Start(config, [done](bool ok, net::ShutdownReason reason) {
    if (done) done(ok, reason);
  });
}

// Repeated calls do nothing once the runner has ended. With no running session there is no
// shutdown event to rely on, so the runner destroys itself here; otherwise the event's handler
// does it.
void AHMSessionRunner::Shutdown(net::ShutdownReason reason) {
  if (ended_) return;
  if (!session_->IsRunning()) {
    ended_ = true;
    GetObject().Destroy();
    return;
  }
  session_->Shutdown(reason);
}

void AHMSessionRunner::KeepAlive() {
  // The clock also runs while no call is due and is reset only when the conditions hold. A host
  // that receives its id after 5 seconds therefore sends the first call at once, the next 3
  // seconds later. Calls stop while the session is connected.
  keepClock_ += GetEngine().DeltaTime();
  if (keepClock_ < kKeepAliveSeconds || sessionId_.empty() || !IsServer() || session_->IsConnected()) return;
  keepClock_ = 0;
  if (RunServices* services = Services(GetEngine()))
    if (WebServiceManager* web =
            WebServiceManager::Exists() ? &WebServiceManager::GetSharedInstance() : nullptr)
      web->KeepMatch(services->AccessToken(), sessionId_, nullptr);
}

void AHMSessionRunner::Update() {
  // The tilt's direction only: any tilt drives the paddle at full speed, a level board not at all.
  const InputState& input = GetEngine().Input();
  const Vec3 a{input.acceleration.x, 0, input.acceleration.y};
  // A tilt of (0.3, 0.4) becomes (0.6, 0, 0.8). The zero vector is kept apart because it cannot be
  // normalized.
  localInput = glm::dot(a, a) > 0 ? glm::normalize(a) : Vec3{0};
  // Set before the session's update, so that the update works with this frame's tilt.
  session_->SetInput(localInput);
  session_->Update(GetEngine().DeltaTime());
  if (!ended_) KeepAlive();
}

void AHMSessionRunner::OnDestroy() {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->FocusChanged.Unsubscribe(focusSubscription_);
  if (session_ && session_->IsRunning()) {
    // Set first, so that a call to Shutdown made while the session closes returns at once.
    ended_ = true;
    session_->Shutdown(net::ShutdownReason::Ok);
  }
}

void AHMNetworkedScene::Start() {
  AHMSessionRunner* runner = AHMSessionRunner::Find(GetEngine());
  if (!runner) return;
  // The session hears that the scene is loaded before anything is spawned into it. Only the server
  // spawns; a client makes no object of its own here.
  runner->Session().SceneLoaded();
  if (runner->IsServer() && !spawnTemplate.empty()) runner->Session().Spawn(spawnTemplate);
}

}  // namespace corvane
