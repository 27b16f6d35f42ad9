#pragma once

#include "engine/base/event.h"
#include "engine/net/wire.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane::net {

/// Why a session ended, as both phones report it.
enum class ShutdownReason {
  Ok = 0,
  GameClosed,
  Error,
  DisconnectedByServerLogic,
  ConnectionTimeout,
  ConnectionRefused,
  GameIsFull,
  OperationCanceled,
};
const char* ReasonName(ShutdownReason reason);

enum class Mode { Host, Client };

/// A player of the session by number: the host is 0, and clients count up from 1 in the order they
/// joined. A number is never given twice in a session.
using PlayerRef = std::int32_t;
inline constexpr PlayerRef kNoPlayer = -1;

class Session;

/// Who may call an RPC: anyone, or only the host (which decides goals and the end).
enum class RpcSource { Any, StateAuthority, InputAuthority };

/// An object that lives on both phones: the host spawns it from a template that both registered, and
/// it carries properties that the host writes and RPCs that run on every phone.
class NetObject {
 public:
  using Handler = std::function<void(const Value&)>;
  using RpcBody = std::function<void(ByteReader& args, PlayerRef sender)>;

  std::int32_t Id() const { return id_; }
  const std::string& Template() const { return template_; }
  PlayerRef InputAuthority() const { return inputAuthority_; }
  bool HasStateAuthority() const;
  bool HasInputAuthority() const;
  Session& GetSession() const { return *session_; }

  /// Adds a property; both phones add them in the same order. The handler runs on every phone when the
  /// value changes, the host's write or a state update from it.
  int AddProperty(Value initial, Handler onChanged = {});
  const Value& Get(int index) const { return properties_.at(static_cast<std::size_t>(index)).value; }
  /// A write on the host goes to every phone; a write on a client stays local until the host's value
  /// replaces it at the next state update.
  void Set(int index, Value value);

  /// Adds an RPC; both phones add them in the same order, which numbers them.
  int AddRpc(RpcBody body, RpcSource source = RpcSource::Any);
  /// Runs the RPC here at once and on the other phones, in order with this phone's other RPCs. With no
  /// connection it still runs here. A client may not call a state-authority RPC: it neither goes out
  /// nor runs.
  void Rpc(int index, const ByteWriter& args = {});

  /// Anything the game keeps with the object (its scene object, say).
  std::shared_ptr<void> user;

 private:
  friend class Session;
  struct Property {
    Value value;
    Handler onChanged;
  };
  struct RpcEntry {
    RpcBody body;
    RpcSource source;
  };
  void Apply(int index, Value value);
  void Run(int index, const std::vector<std::uint8_t>& args, PlayerRef sender);

  Session* session_ = nullptr;
  std::int32_t id_ = 0;
  std::string template_;
  PlayerRef inputAuthority_ = kNoPlayer;
  std::vector<Property> properties_;
  std::vector<RpcEntry> rpcs_;
};

/// A point in network ticks: 0 is a timer that does not run, which is not "expired".
struct TickTimer {
  std::int32_t target = 0;
  static TickTimer CreateFromSeconds(const Session& session, double seconds);
  bool IsRunning() const { return target != 0; }
  bool Expired(const Session& session) const;
  /// Seconds left, or none when the timer does not run.
  std::optional<double> RemainingTime(const Session& session) const;
};

/// Eases a body's shown position toward the last one the host sent, so that a client sees it glide
/// between state updates; a jump further than `snap` is taken at once.
class Smoothed {
 public:
  float rate = 18;  // per second
  float snap = 6;
  void Target(Vec3 at) {
    target_ = at;
    if (!started_ || glm::length(at - shown_) > snap) shown_ = at;
    started_ = true;
  }
  Vec3 Advance(double seconds) {
    shown_ += (target_ - shown_) * (1 - std::exp(-rate * static_cast<float>(seconds)));
    return shown_;
  }
  Vec3 Shown() const { return shown_; }

 private:
  Vec3 target_{0}, shown_{0};
  bool started_ = false;
};

/// Where the sessions of a process listen and connect, so that a relay can sit between two phones: a
/// host listens on `hostPort` when its config names none, and a client reaches whatever host it was
/// sent to through `relayPort` on the loopback. 0 leaves either as it is.
struct SessionRouting {
  std::uint16_t hostPort = 0;
  std::uint16_t relayPort = 0;
};

/// A session between phones over UDP: one host holds the state and runs the rules; clients send their
/// input each tick and show what the host sends. Everything runs on the caller's thread in `Update`.
class Session {
 public:
  struct Config {
    Mode mode = Mode::Host;
    std::string address = "127.0.0.1";  // the host to join, for a client
    std::uint16_t port = 0;             // 0: any free port, for a host
    int maxPlayers = 2;
    int tickRate = 30;
    double timeoutSeconds = 5;  // a peer silent this long is gone
  };
  using Factory = std::function<void(NetObject&)>;

  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Starts hosting or joining. `started` hears the outcome once: at once for a host, when the host
  /// answers (or does not) for a client.
  void Start(Config config, std::function<void(bool ok, ShutdownReason reason)> started = {});
  /// Services the sockets and runs the network ticks that are due.
  void Update(double seconds);
  /// Ends the session: the other phones hear the reason, Shutdown is raised, then every object despawns.
  /// Shutting down twice does nothing more.
  void Shutdown(ShutdownReason reason = ShutdownReason::Ok);

  bool IsRunning() const { return running_; }
  bool IsServer() const { return config_.mode == Mode::Host; }
  bool IsConnected() const;
  std::uint16_t Port() const { return port_; }
  PlayerRef LocalPlayer() const { return localPlayer_; }
  /// The players in the session, the host first, then by number.
  const std::vector<PlayerRef>& ActivePlayers() const { return players_; }
  double RoundTripSeconds() const;

  std::int32_t Tick() const { return tick_; }
  double TickSeconds() const { return 1.0 / config_.tickRate; }
  int TickRate() const { return config_.tickRate; }

  /// The host asks every phone to load a scene; a client's own ask is ignored.
  void SetScene(const std::string& scene);
  const std::string& CurrentScene() const { return scene_; }
  /// The app says the scene it was asked for has loaded: spawns that waited for it come now.
  void SceneLoaded();

  void RegisterTemplate(const std::string& name, Factory factory) { templates_[name] = std::move(factory); }
  /// Spawns an object on every phone, with its input from `inputAuthority`. Host only.
  NetObject* Spawn(const std::string& templateName, PlayerRef inputAuthority = kNoPlayer);
  void Despawn(NetObject& object);
  NetObject* Find(std::int32_t id) const;
  std::vector<NetObject*> Objects() const;

  /// This phone's input for the coming ticks; the host reads every player's.
  void SetInput(Vec3 input) { input_[localPlayer_] = input; }
  Vec3 GetInput(PlayerRef player) const;

  /// Where the sessions of this process listen and connect (see `SessionRouting`).
  static inline SessionRouting routing;

  /// How many sessions of this process hold sockets open. Their peers' time-outs and resends run on
  /// the wall clock, so whatever steps engine time faster than that must keep to it while any is open.
  static int OpenLinks();

  /// 0: what a peer sends takes effect in the frame it arrives. Otherwise it takes effect at a fixed
  /// tick, however long it travelled: the host reads a client's input of tick t at its own tick
  /// t + fixedDelayTicks, and a client applies the host's messages up to the state of tick t at its
  /// tick t + fixedDelayTicks (its clock then counts on by itself from the welcome, rather than from
  /// the round trip). A tick whose message has not come yet waits for it, so two phones that step
  /// their frames only once `ReadyForNextFrame` holds play the same match however busy the machine or
  /// slow the link. Input then goes reliably, in order with the calls.
  static inline int fixedDelayTicks = 0;
  /// Services the sockets of every session of this process and says whether each has what the ticks
  /// of a frame of `seconds` need from its peers; always true without a fixed delay.
  static bool ReadyForNextFrame(double seconds);
  /// The same for this session alone.
  bool ReadyFor(double seconds);

  // Test aids: outgoing packets held back for `seconds`, and a link that carries nothing at all.
  void SetAddedDelay(double seconds) { addedDelay_ = seconds; }
  void CutLink(bool cut) { linkCut_ = cut; }

  Event<PlayerRef> PlayerJoined;
  Event<PlayerRef> PlayerLeft;
  Event<ShutdownReason> Disconnected;
  Event<ShutdownReason> ShutdownEvent;
  Event<const std::string&> SceneRequested;
  Event<NetObject&> Spawned;
  Event<NetObject&> Despawned;
  Event<std::int32_t> Ticked;

  /// Messages from the other phones that were dropped because they did not read whole or were not
  /// theirs to send.
  int Rejected() const { return rejected_; }

 private:
  friend class NetObject;
  struct Link;
  enum class Message : std::uint8_t;

  struct Arrival;
  /// Takes what the sockets hold without acting on it.
  void Service();
  /// Acts on what has arrived; under a fixed delay, a welcomed peer's messages wait in its stream.
  void Dispatch();
  void Handle(Arrival& arrival);
  int SlotOf(const Arrival& arrival) const;
  bool Streaming(int slot) const;
  /// The stamp that a peer's stream must have reached before tick `next` runs, if any.
  std::optional<std::int32_t> Need(int slot, std::int32_t next) const;
  /// Whether tick `next` has what it needs; `CatchUp` also applies it, false when it must wait.
  bool Ready(std::int32_t next) const;
  bool CatchUp(std::int32_t next);
  void Receive(int peer, const std::uint8_t* data, std::size_t size);
  void HostReceive(int peer, Message kind, ByteReader& in);
  void ClientReceive(Message kind, ByteReader& in);
  void Welcome(int peer);
  void SendPlayers();
  void SendState(int peer = -1);
  void SendSpawn(const NetObject& object, int peer = -1);
  void SendRpc(const NetObject& object, int index, const std::vector<std::uint8_t>& args, int except = -1);
  void Send(int peer, ByteWriter message, bool reliable = true);
  void Broadcast(const ByteWriter& message, int except = -1, bool reliable = true);
  NetObject& Create(std::int32_t id, const std::string& templateName, PlayerRef inputAuthority);
  void SpawnFromWire(ByteReader& in);
  void RunTick();
  void Reject() { ++rejected_; }
  void PeerGone(int peer, ShutdownReason reason);
  void End(ShutdownReason reason, bool tellPeers);

  Config config_;
  std::unique_ptr<Link> link_;
  std::function<void(bool, ShutdownReason)> started_;
  bool running_ = false, shutDown_ = false;
  std::uint16_t port_ = 0;
  PlayerRef localPlayer_ = kNoPlayer;
  PlayerRef nextPlayer_ = 1;
  std::vector<PlayerRef> players_;
  std::map<int, PlayerRef> peerPlayers_;  // host: peer slot -> player
  std::int32_t tick_ = 0;
  double tickClock_ = 0, now_ = 0;
  std::string scene_;
  bool sceneLoaded_ = true;
  std::deque<std::vector<std::uint8_t>> waitingSpawns_;
  std::map<std::string, Factory> templates_;
  std::map<std::int32_t, std::unique_ptr<NetObject>> objects_;
  std::map<std::int32_t, std::vector<std::pair<int, std::pair<std::vector<std::uint8_t>, PlayerRef>>>>
      waitingRpcs_;
  std::set<std::int32_t> despawned_;
  std::map<std::int32_t, std::vector<Value>> unspawnedState_;  // the latest state of spawns that wait
  std::int32_t nextObject_ = 1;
  std::map<PlayerRef, Vec3> input_;
  double addedDelay_ = 0;
  bool linkCut_ = false;
  int rejected_ = 0;
};

}  // namespace corvane::net
