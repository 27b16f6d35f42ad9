/*
 * Keeps objects, players, scenes and calls in step between one host and its clients over ENet: the
 * host's values rule, and clients copy them. Update drives it all: Service takes packets off the
 * socket, Dispatch passes them to Handle, then the ticks that are due run, and state or input goes
 * out. Under a fixed delay, an admitted peer's messages wait in a stream until CatchUp applies
 * them for the tick that needs them. Start opens the link and End closes it. Handlers called along
 * the way may end the session, so link_ and running_ are looked at again after them.
 */
#include "engine/net/session.h"

#include "engine/base/log.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace corvane::net {

// ---- Wire values ----------------------------------------------------------------------------------------

void ByteWriter::Put(const Value& v) {
  // The variant's index is the type tag on the wire, and ByteReader::Of turns it back: an int32
  // holding 7 goes out as the byte 1, then the 7. The order of the alternatives in Value is
  // therefore part of the protocol, and changing it means changing Of as well.
  U8(static_cast<std::uint8_t>(v.index()));
  std::visit(
      [this](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>)
          U8(x ? 1 : 0);
        else if constexpr (std::is_same_v<T, std::int32_t>)
          I32(x);
        else if constexpr (std::is_same_v<T, float>)
          F32(x);
        else if constexpr (std::is_same_v<T, std::string>)
          Str(x);
        else
          Vec(x);
      },
      v);
}

float ByteReader::F32() {
  const float v = Fixed<float>();
  // NaN and the infinities fail the whole read, so a value that would spread through later
  // arithmetic does not get past the caller's Ok() check.
  if (!std::isfinite(v)) {
    ok_ = false;
    return 0;
  }
  return v;
}

std::string ByteReader::Str() {
  const std::uint16_t n = U16();
  // The length is compared with what is left rather than added to at_, so a large one cannot wrap
  // the sum. Text over kMaxString fails even when its bytes are all there.
  if (!ok_ || n > ByteWriter::kMaxString || size_ - at_ < n) {
    ok_ = false;
    return {};
  }
  std::string s(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return s;
}

std::vector<std::uint8_t> ByteReader::Bytes() {
  const std::uint32_t n = U32();
  // Checked before the vector is made: a claimed length of 4,000,000,000 with 10 bytes left fails
  // here without taking the memory.
  if (!ok_ || size_ - at_ < n) {
    ok_ = false;
    return {};
  }
  std::vector<std::uint8_t> b(data_ + at_, data_ + at_ + n);
  at_ += n;
  return b;
}

Value ByteReader::Get(const Value& like) {
  const std::uint8_t kind = U8();
  // The tag must match the type that the property already has, so a message cannot change a
  // property's type. On failure the caller gets `like` back and has to look at Ok().
  if (!ok_ || kind != like.index()) {
    ok_ = false;
    return like;
  }
  return Of(kind);
}

// Takes the type from the wire instead of from a known property. ClientReceive needs this to step
// over the values of objects it does not have, since the values after them can only be found by
// reading these.
Value ByteReader::Any() { return Of(U8()); }

Value ByteReader::Of(std::uint8_t kind) {
  // A tag byte that could not be read has already cleared ok_, so it stops here and is not taken
  // for a real tag of 0. The tags in use are 0 to 4.
  if (!ok_ || kind > 4) {
    ok_ = false;
    return false;
  }
  switch (kind) {
    case 0:
      return U8() != 0;
    case 1:
      return I32();
    case 2:
      return F32();
    case 3:
      return Str();
    default:
      return Vec();
  }
}

// ---- Names ----------------------------------------------------------------------------------------------

const char* ReasonName(ShutdownReason reason) {
  switch (reason) {
    case ShutdownReason::Ok:
      return "Ok";
    case ShutdownReason::GameClosed:
      return "GameClosed";
    case ShutdownReason::Error:
      return "Error";
    case ShutdownReason::DisconnectedByServerLogic:
      return "DisconnectedByPluginLogic";
    case ShutdownReason::ConnectionTimeout:
      return "ConnectionTimeout";
    case ShutdownReason::ConnectionRefused:
      return "ConnectionRefused";
    case ShutdownReason::GameIsFull:
      return "GameIsFull";
    case ShutdownReason::OperationCanceled:
      return "OperationCanceled";
  }
  // Reached by a value outside the enum, which Handle can produce when it casts the number that
  // came with a disconnect.
  return "Error";
}

// ---- Objects --------------------------------------------------------------------------------------------

bool NetObject::HasStateAuthority() const { return session_->IsServer(); }
bool NetObject::HasInputAuthority() const { return inputAuthority_ == session_->LocalPlayer(); }

// The index returned is also how the property is known on the wire: states and spawns send values
// by position alone. Host and client must add the same properties in the same order, which running
// the same template factory on both gives them.
int NetObject::AddProperty(Value initial, Handler onChanged) {
  properties_.push_back({std::move(initial), std::move(onChanged)});
  return static_cast<int>(properties_.size()) - 1;
}

void NetObject::Set(int index, Value value) {
  if (index < 0 || index >= static_cast<int>(properties_.size())) return;
  Property& p = properties_[static_cast<std::size_t>(index)];
  // A value of another type is dropped without a word, as is an index out of range. States are
  // read against the type held here, so a changed one would make later states fail.
  if (p.value.index() != value.index()) return;
  // On the host the change goes through Apply and the handler hears of it. A client's own write
  // skips the handler, and the next state from the host replaces it; if that state holds the same
  // value, Apply sees no change and the handler stays quiet.
  if (session_->IsServer())
    Apply(index, std::move(value));
  else
    p.value = std::move(value);  // local until the host's value comes
}

void NetObject::Apply(int index, Value value) {
  Property& p = properties_[static_cast<std::size_t>(index)];
  // States carry the values of all properties whether they changed or not, so without this test
  // the handlers would run again for each state received.
  if (p.value == value) return;
  p.value = std::move(value);
  if (p.onChanged) p.onChanged(p.value);
}

// As with properties, the position is the RPC's number on the wire, so both ends must register the
// same RPCs in the same order.
int NetObject::AddRpc(RpcBody body, RpcSource source) {
  rpcs_.push_back({std::move(body), source});
  return static_cast<int>(rpcs_.size()) - 1;
}

void NetObject::Rpc(int index, const ByteWriter& args) {
  if (index < 0 || index >= static_cast<int>(rpcs_.size())) return;
  const RpcEntry& rpc = rpcs_[static_cast<std::size_t>(index)];
  // A call that this end may not make is dropped here, neither sent nor run. For an
  // input-authority RPC the host passes as well as the player who holds the object; for a
  // state-authority RPC only the host does.
  if (rpc.source == RpcSource::StateAuthority && !HasStateAuthority()) return;
  if (rpc.source == RpcSource::InputAuthority && !HasInputAuthority() && !HasStateAuthority()) return;
  // Sent before it runs, so that the calls its body makes follow it on the wire. A call is a call
  // wherever it is made: one that a body makes on the phone that received it goes out too.
  session_->SendRpc(*this, index, args.Data());
  // The caller runs the body at once instead of waiting for an echo, which is why HostReceive
  // leaves the sending peer out when it passes a call on.
  Run(index, args.Data(), session_->LocalPlayer());
}

// The index is not checked here: each caller compares it with the size of rpcs_ first.
void NetObject::Run(int index, const std::vector<std::uint8_t>& args, PlayerRef sender) {
  ByteReader in(args);
  // Copied: the body may add or remove RPCs of this object, or despawn it.
  RpcBody body = rpcs_[static_cast<std::size_t>(index)].body;
  if (body) body(in, sender);
}

TickTimer TickTimer::CreateFromSeconds(const Session& session, double seconds) {
  // Rounded up and at least one tick, so a timer does not end early or in the tick that made it.
  // At 30 ticks a second, 0.5 s from tick 100 gives a target of 115; 0.01 s is 0.3 of a tick and
  // gives 101.
  return {session.Tick() + std::max(1, static_cast<int>(std::ceil(seconds * session.TickRate())))};
}

bool TickTimer::Expired(const Session& session) const { return IsRunning() && session.Tick() >= target; }

std::optional<double> TickTimer::RemainingTime(const Session& session) const {
  if (!IsRunning()) return std::nullopt;
  // A timer that has passed its target but is still running gives 0, not a negative time; only one
  // that is not running gives nullopt.
  return std::max(0, target - session.Tick()) * session.TickSeconds();
}

// ---- The link -------------------------------------------------------------------------------------------

enum class Session::Message : std::uint8_t {
  // These numbers are the first byte of each message, counting up from 1 to 9 for Input. Both ends
  // must agree on them, so a new kind put in the middle would shift the meaning of those after it.
  Hello = 1,
  Welcome,
  Players,
  Scene,
  Spawn,
  Despawn,
  State,
  Rpc,
  Input,
};

namespace {
constexpr std::uint32_t kProtocol = 0x43524B31;  // the first four bytes of every hello
constexpr int kChannels = 2;                     // 0: reliable and ordered, 1: input
// The most ticks one Update runs to catch up. At 60 ticks a second five of them cover about 83 ms;
// Update drops what is owed beyond that.
constexpr int kMostTicksAFrame = 5;

/// The tick that a message of the given kind carries after its kind, if it is one.
std::optional<std::int32_t> StampOf(const std::vector<std::uint8_t>& bytes, std::uint8_t kind) {
  // Meant for State and Input, the kinds asked for here, whose tick comes straight after the kind
  // byte. Moving the tick in either message would break the waiting under a fixed delay. An empty
  // message, such as that of a disconnect, has no stamp.
  if (bytes.empty() || bytes[0] != kind) return std::nullopt;
  ByteReader in(bytes.data() + 1, bytes.size() - 1);
  const std::int32_t tick = in.I32();
  return in.Ok() ? std::optional<std::int32_t>(tick) : std::nullopt;
}

// Never destroyed: a session that outlives the statics (one held by another static) still leaves it.
std::vector<Session*>& Sessions() {
  static auto* all = new std::vector<Session*>;
  return *all;
}

void InitialiseOnce() {
  static std::once_flag once;
  // The first session made starts ENet for the whole process and registers its end at exit. A
  // failure is only logged; Start reports an error when it cannot make its host.
  std::call_once(once, [] {
    if (enet_initialize() != 0) LogError("network: the socket layer did not start");
    std::atexit(enet_deinitialize);
  });
}
}  // namespace

/// What a socket brought: a peer that came, a message, or a peer that went.
struct Session::Arrival {
  enum class Kind { Connect, Receive, Disconnect };
  Kind kind = Kind::Receive;
  ENetPeer* peer = nullptr;
  // With a disconnect this is the reason plus one, as End and HostReceive send it, which leaves 0
  // for a peer that went without giving one.
  enet_uint32 data = 0;
  std::vector<std::uint8_t> bytes;
};

// All that lives as long as one connection: the ENet host, its peers and the queues. Start makes
// it and End drops it, so a null link_ means there is no network to use.
struct Session::Link {
  ENetHost* host = nullptr;
  std::vector<ENetPeer*> peers;  // by slot; a client's slot 0 is the host
  bool welcomed = false;
  struct Delayed {
    double at;
    int peer;
    bool reliable;
    std::vector<std::uint8_t> bytes;
  };
  std::deque<Delayed> delayed;
  std::deque<Arrival> arrived;  // taken from the sockets, not yet acted on
  // Under a fixed delay, by peer slot: what a welcomed peer sent, the tick of its welcome, and the
  // stamp of its newest input (host) or state (client) that has been applied.
  std::map<int, std::deque<Arrival>> streams;
  std::map<int, std::int32_t> since, reached;

  // Reliable messages go on channel 0 and the others on channel 1, so a lost reliable packet does
  // not hold up input. A slot that is empty or out of range is skipped, since a peer may leave
  // while a delayed message for it still waits.
  void Put(int slot, bool reliable, const std::vector<std::uint8_t>& bytes) {
    if (slot < 0 || slot >= static_cast<int>(peers.size()) || !peers[static_cast<std::size_t>(slot)]) return;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet once the send succeeds and frees it itself; after a failed send it is
    // still ours and would leak.
    if (enet_peer_send(peers[static_cast<std::size_t>(slot)], reliable ? 0 : 1, packet) != 0)
      enet_packet_destroy(packet);
  }
  Link() { ++open; }
  ~Link() {
    if (host) enet_host_destroy(host);
    --open;
  }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  static inline std::atomic<int> open{0};
};

int Session::OpenLinks() { return Link::open.load(); }

Session::Session() {
  InitialiseOnce();
  Sessions().push_back(this);
}

Session::~Session() {
  // Ends the session while its members are still whole, so that peers are told and the shutdown
  // handlers run before anything is torn down.
  Shutdown(ShutdownReason::Ok);
  std::erase(Sessions(), this);
}

bool Session::ReadyForNextFrame(double seconds) {
  bool ready = true;
  // ReadyFor stands on the left of && so that it runs for each session. The other way round, the
  // first one not ready would keep those after it from servicing their sockets.
  for (Session* session : Sessions()) ready = session->ReadyFor(seconds) && ready;
  return ready;
}

bool Session::ReadyFor(double seconds) {
  if (fixedDelayTicks <= 0 || !link_ || linkCut_) return true;
  // Takes in packets without acting on them, so asking whether a frame can run changes nothing in
  // the game.
  Service();
  // When the coming frame holds no whole tick there is nothing to wait for. At 60 ticks a second,
  // a clock at 0.010 plus a frame of 0.005 is short of 0.0167, so the answer is yes.
  return !running_ || tickClock_ + seconds < TickSeconds() || Ready(tick_ + 1);
}

void Session::Start(Config config, std::function<void(bool, ShutdownReason)> started) {
  if (running_ || link_) {
    if (started) started(false, ShutdownReason::Error);
    return;
  }
  config_ = config;
  config_.tickRate = std::clamp(config_.tickRate, 1, 240);
  started_ = std::move(started);
  shutDown_ = false;
  link_ = std::make_unique<Link>();
  ENetAddress address{};
  if (config_.mode == Mode::Host) {
    address.host = ENET_HOST_ANY;
    address.port = config_.port ? config_.port : routing.hostPort;
    // One slot more than the session holds, so that a late phone hears that it is full.
    link_->host = enet_host_create(&address, static_cast<std::size_t>(config_.maxPlayers), kChannels, 0, 0);
    if (!link_->host) {
      // The link goes before the callback runs, and the callback is taken out of started_ first.
      // It can thus call Start again at once, which would be refused while link_ was still set,
      // and it is not called a second time.
      link_.reset();
      if (auto done = std::exchange(started_, nullptr)) done(false, ShutdownReason::Error);
      return;
    }
    // Read back from ENet, since a port of 0 lets the system choose one.
    port_ = link_->host->address.port;
    running_ = true;
    localPlayer_ = 0;
    players_ = {0};
    if (auto done = std::exchange(started_, nullptr)) done(true, ShutdownReason::Ok);
    return;
  }
  link_->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  const std::string hostAddress = routing.relayPort ? "127.0.0.1" : config_.address;
  if (!link_->host || enet_address_set_host(&address, hostAddress.c_str()) != 0) {
    link_.reset();
    if (auto done = std::exchange(started_, nullptr)) done(false, ShutdownReason::Error);
    return;
  }
  address.port = routing.relayPort ? routing.relayPort : config_.port;
  // This only begins the connection. ENet reports the result later through Service, and started_
  // is kept until the welcome comes or End gives up.
  ENetPeer* server = enet_host_connect(link_->host, &address, kChannels, kProtocol);
  if (!server) {
    link_.reset();
    if (auto done = std::exchange(started_, nullptr)) done(false, ShutdownReason::Error);
    return;
  }
  const auto most = static_cast<enet_uint32>(config_.timeoutSeconds * 1000);
  // The limit of 0 leaves ENet's own default for it. The two times are in milliseconds: with
  // timeoutSeconds at 10, an unanswering peer can be dropped from 5000 on and is dropped by 10000.
  enet_peer_timeout(server, 0, most / 2, most);
  link_->peers = {server};
  // Set before the host has answered, so that Update runs. Until the welcome, RunTick counts ticks
  // but sends no input.
  running_ = true;
}

bool Session::IsConnected() const {
  if (!link_) return false;
  return IsServer() ? players_.size() > 1 : link_->welcomed;
}

// Measured on the first connected peer, which for a client is the host. The added delay counts
// once for each way: 80 ms with 0.05 s added gives 0.18 s.
double Session::RoundTripSeconds() const {
  if (!link_) return 0;
  for (ENetPeer* peer : link_->peers)
    if (peer && peer->state == ENET_PEER_STATE_CONNECTED)
      return peer->roundTripTime / 1000.0 + 2 * addedDelay_;
  return 0;
}

void Session::Update(double seconds) {
  if (!link_) return;
  now_ += seconds;
  if (!linkCut_) {
    // Stops at the first message that is not due yet, which keeps the order in which they were
    // sent.
    while (link_ && !link_->delayed.empty() && link_->delayed.front().at <= now_) {
      Link::Delayed d = std::move(link_->delayed.front());
      link_->delayed.pop_front();
      link_->Put(d.peer, d.reliable, d.bytes);
    }
    Service();
    Dispatch();
  }
  if (!running_) return;
  tickClock_ += seconds;
  int ticks = 0;
  bool waiting = false;
  while (tickClock_ >= TickSeconds() && ticks++ < kMostTicksAFrame && running_) {
    // Under a fixed delay a tick runs only with what its peers sent for it; it waits for a later frame.
    if (!CatchUp(tick_ + 1)) {
      waiting = true;
      break;
    }
    // CatchUp runs handlers, and one of them may have ended the session; it still returns true
    // then, so this check keeps a dead session from ticking.
    if (!running_) break;
    tickClock_ -= TickSeconds();
    RunTick();
  }
  // After a one-second stall at 60 ticks a second, five ticks run and the other 0.92 s or so are
  // dropped. Time spent waiting for a peer is kept instead, so that those ticks still run once its
  // messages come.
  if (ticks >= kMostTicksAFrame && !waiting) tickClock_ = 0;  // a long stall: skip ahead rather than spiral
  // Sends what this frame queued now; otherwise it would lie there until the socket is next
  // serviced.
  if (link_ && !linkCut_) enet_host_flush(link_->host);
}

void Session::Service() {
  ENetEvent event;
  while (link_ && enet_host_service(link_->host, &event, 0) > 0) {
    Arrival arrival;
    arrival.peer = event.peer;
    arrival.data = event.data;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        arrival.kind = Arrival::Kind::Connect;
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        arrival.kind = Arrival::Kind::Receive;
        // Copied out because the packet is destroyed here, while the arrival may wait several
        // frames before it is handled.
        arrival.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        arrival.kind = Arrival::Kind::Disconnect;
        break;
      case ENET_EVENT_TYPE_NONE:
        continue;
    }
    // A welcomed peer's messages go straight to its stream once nothing older waits before them.
    const int slot = SlotOf(arrival);
    if (fixedDelayTicks > 0 && arrival.kind != Arrival::Kind::Connect && link_->arrived.empty() &&
        Streaming(slot))
      link_->streams[slot].push_back(std::move(arrival));
    else
      link_->arrived.push_back(std::move(arrival));
  }
}

void Session::Dispatch() {
  while (link_ && !link_->arrived.empty()) {
    Arrival arrival = std::move(link_->arrived.front());
    link_->arrived.pop_front();
    const int slot = SlotOf(arrival);
    // Asked again for each message, since handling one can change the answer: once a hello has
    // been handled, the input queued behind it belongs to the peer's stream.
    if (fixedDelayTicks > 0 && arrival.kind != Arrival::Kind::Connect && Streaming(slot)) {
      link_->streams[slot].push_back(std::move(arrival));
      continue;
    }
    Handle(arrival);
  }
}

int Session::SlotOf(const Arrival& arrival) const {
  if (!IsServer()) return 0;
  if (!link_ || !arrival.peer) return -1;
  // Handle stores the slot plus one in the peer's data, so slot 0 is kept as 1 and a null pointer
  // comes out as -1, no slot.
  const int slot = static_cast<int>(reinterpret_cast<std::intptr_t>(arrival.peer->data)) - 1;
  // A peer whose connection has not been taken yet has no slot, whatever its record still says.
  const bool known = slot >= 0 && slot < static_cast<int>(link_->peers.size()) &&
                     link_->peers[static_cast<std::size_t>(slot)] == arrival.peer;
  return known || arrival.kind == Arrival::Kind::Disconnect ? slot : -1;
}

bool Session::Streaming(int slot) const {
  if (!link_ || slot < 0) return false;
  return IsServer() ? peerPlayers_.contains(slot) : link_->welcomed;
}

std::optional<std::int32_t> Session::Need(int slot, std::int32_t next) const {
  const auto since = link_->since.find(slot);
  if (since == link_->since.end()) return std::nullopt;
  // With a delay of 3, tick 10 needs the messages of tick 7. A host that welcomed a client at tick
  // 8 asks it for nothing until tick 12, which needs 9. A client welcomed at tick 20 waits for the
  // state of 20 before its tick 21, although 21 - 3 is only 18.
  const std::int32_t need = next - fixedDelayTicks;
  // The host needs no input from before a client's first tick; a client starts from the welcome's state.
  if (IsServer()) return need > since->second ? std::optional<std::int32_t>(need) : std::nullopt;
  return std::max(need, since->second);
}

// Looks ahead at what CatchUp would find, without handling anything. The two must keep the same
// rules, or a frame would be called ready and then wait.
bool Session::Ready(std::int32_t next) const {
  if (fixedDelayTicks <= 0 || !link_ || linkCut_) return true;
  const auto kind = static_cast<std::uint8_t>(IsServer() ? Message::Input : Message::State);
  for (const auto& [slot, stream] : link_->streams) {
    if (!Streaming(slot)) continue;
    const std::optional<std::int32_t> need = Need(slot, next);
    if (!need || link_->reached.at(slot) >= *need) continue;
    auto enough = [&](const Arrival& a) {
      // Nothing more will come from a peer that has gone, so its disconnect counts as enough;
      // waiting for a stamp would hold the frame up for good.
      if (a.kind == Arrival::Kind::Disconnect) return true;
      const std::optional<std::int32_t> stamp = StampOf(a.bytes, kind);
      return stamp && *stamp >= *need;
    };
    bool found = std::any_of(stream.begin(), stream.end(), enough);
    // Dispatch has not run yet at this point, so messages that will join the stream may still lie
    // in the common queue.
    for (const Arrival& a : link_->arrived) found = found || (SlotOf(a) == slot && enough(a));
    if (!found) return false;
  }
  return true;
}

bool Session::CatchUp(std::int32_t next) {
  if (fixedDelayTicks <= 0 || !link_ || linkCut_) return true;
  const auto kind = static_cast<std::uint8_t>(IsServer() ? Message::Input : Message::State);
  // The slots are copied first because Handle can change the streams or drop the whole link while
  // they are being walked.
  std::vector<int> slots;
  for (const auto& [slot, stream] : link_->streams) slots.push_back(slot);
  for (const int slot : slots) {
    while (link_ && running_ && Streaming(slot)) {
      const std::optional<std::int32_t> need = Need(slot, next);
      if (!need || link_->reached[slot] >= *need) break;
      std::deque<Arrival>& stream = link_->streams[slot];
      // What was handled so far stays applied; the next call goes on from there when more has
      // come.
      if (stream.empty()) return false;
      Arrival arrival = std::move(stream.front());
      stream.pop_front();
      // Noted before Handle, which may destroy the link. Messages without a stamp, such as calls
      // and spawns, are handled on the way in the order they came.
      if (const std::optional<std::int32_t> stamp = StampOf(arrival.bytes, kind))
        link_->reached[slot] = *stamp;
      Handle(arrival);
    }
  }
  return true;
}

void Session::Handle(Arrival& arrival) {
  switch (arrival.kind) {
    case Arrival::Kind::Connect: {
      if (IsServer()) {
        // The first empty slot is used again before the list grows. Slots are thus reused, while
        // player numbers only count up.
        auto free = std::find(link_->peers.begin(), link_->peers.end(), nullptr);
        const int slot = static_cast<int>(free - link_->peers.begin());
        if (free == link_->peers.end())
          link_->peers.push_back(arrival.peer);
        else
          *free = arrival.peer;
        arrival.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(slot + 1));
        // Clears what the slot's former peer left behind, so its unhandled messages and stamps are
        // not taken for the newcomer's.
        link_->streams.erase(slot);
        link_->since.erase(slot);
        link_->reached.erase(slot);
        const auto most = static_cast<enet_uint32>(config_.timeoutSeconds * 1000);
        enet_peer_timeout(arrival.peer, 0, most / 2, most);
      } else {
        ByteWriter hello;
        hello.U8(static_cast<std::uint8_t>(Message::Hello));
        hello.U32(kProtocol);
        Send(0, std::move(hello));
      }
      return;
    }
    case Arrival::Kind::Receive: {
      const int slot = SlotOf(arrival);
      if (slot >= 0) Receive(slot, arrival.bytes.data(), arrival.bytes.size());
      return;
    }
    case Arrival::Kind::Disconnect: {
      // A peer that said goodbye gives its reason; one that went silent timed out.
      const ShutdownReason reason = arrival.data == 0 ? ShutdownReason::ConnectionTimeout
                                                      : static_cast<ShutdownReason>(arrival.data - 1);
      if (IsServer()) {
        const int slot = SlotOf(arrival);
        if (slot >= 0 && slot < static_cast<int>(link_->peers.size()))
          link_->peers[static_cast<std::size_t>(slot)] = nullptr;
        if (slot >= 0) {
          link_->since.erase(slot);
          PeerGone(slot, reason);
        }
      } else {
        link_->peers[0] = nullptr;
        // Heard only by a client that had been let in; one that was still joining learns of the
        // failure through its start callback, which End calls. A goodbye with Ok is reported as
        // the server's decision, because this end did not ask for it.
        if (link_->welcomed) Disconnected(reason);
        End(reason == ShutdownReason::Ok ? ShutdownReason::DisconnectedByServerLogic : reason, false);
      }
      return;
    }
  }
}

void Session::RunTick() {
  ++tick_;
  Ticked(tick_);
  // The tick's handlers may have ended the session. Sending comes after them, so the state holds
  // what this tick changed.
  if (!running_ || !link_) return;
  if (IsServer()) {
    if (players_.size() > 1) SendState();
  } else if (link_->welcomed) {
    ByteWriter input;
    input.U8(static_cast<std::uint8_t>(Message::Input));
    input.I32(tick_);
    input.Vec(GetInput(localPlayer_));
    // Under a fixed delay the host holds its ticks until the input has come, so it is sent
    // reliably; otherwise a lost one is simply replaced by the next.
    Send(0, std::move(input), fixedDelayTicks > 0);
  }
}

void Session::Send(int peer, ByteWriter message, bool reliable) {
  if (!link_ || linkCut_) return;
  if (addedDelay_ > 0) {
    link_->delayed.push_back({now_ + addedDelay_, peer, reliable, message.Take()});
    return;
  }
  link_->Put(peer, reliable, message.Data());
}

// Reaches only peers that have been given a player. One that is connected but has not been
// welcomed gets nothing, as it would receive objects before its welcome.
void Session::Broadcast(const ByteWriter& message, int except, bool reliable) {
  if (!link_) return;
  for (int slot = 0; slot < static_cast<int>(link_->peers.size()); ++slot)
    if (slot != except && link_->peers[static_cast<std::size_t>(slot)] && peerPlayers_.contains(slot))
      Send(slot, message, reliable);
}

void Session::Receive(int peer, const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  const auto kind = static_cast<Message>(in.U8());
  if (!in.Ok()) return Reject();
  if (IsServer())
    HostReceive(peer, kind, in);
  else
    ClientReceive(kind, in);
}

// ---- The host's side ------------------------------------------------------------------------------------

void Session::HostReceive(int peer, Message kind, ByteReader& in) {
  const auto player = peerPlayers_.find(peer);
  if (kind == Message::Hello) {
    // A second hello from a peer that already has a player is turned away too, or it would be
    // given another.
    if (in.U32() != kProtocol || !in.Ok() || player != peerPlayers_.end()) return Reject();
    // The host counts as a player: with maxPlayers at 4, players_ is full at the host and three
    // clients, and the next to say hello is told so and disconnected.
    if (static_cast<int>(players_.size()) >= config_.maxPlayers) {
      enet_peer_disconnect_later(link_->peers[static_cast<std::size_t>(peer)],
                                 static_cast<enet_uint32>(ShutdownReason::GameIsFull) + 1);
      return;
    }
    return Welcome(peer);
  }
  // Nothing else comes from a phone that has not said hello.
  if (player == peerPlayers_.end()) return Reject();
  const PlayerRef sender = player->second;
  switch (kind) {
    case Message::Input: {
      // The tick is read only to get past it; CatchUp has already used it as the stamp where a
      // fixed delay needs it.
      in.I32();
      const Vec3 v = in.Vec();
      if (!in.Ok() || !in.AtEnd()) return Reject();
      input_[sender] = v;
      return;
    }
    case Message::Rpc: {
      const std::int32_t id = in.I32();
      const int index = in.U16();
      std::vector<std::uint8_t> args = in.Bytes();
      NetObject* object = Find(id);
      if (!in.Ok() || !in.AtEnd() || !object || index >= static_cast<int>(object->rpcs_.size()))
        return Reject();
      const RpcSource source = object->rpcs_[static_cast<std::size_t>(index)].source;
      // Only the host decides what a state-authority RPC says, whatever a client sends.
      if (source == RpcSource::StateAuthority) return Reject();
      if (source == RpcSource::InputAuthority && object->InputAuthority() != sender) return Reject();
      // Passed on before it runs, so that calls made by the body follow it on the wire. The sender
      // is left out, having run the call itself.
      SendRpc(*object, index, args, peer);
      object->Run(index, args, sender);
      return;
    }
    default:
      // State, spawns, scenes and the player list are the host's to send.
      return Reject();
  }
}

void Session::Welcome(int peer) {
  const PlayerRef player = nextPlayer_++;
  peerPlayers_[peer] = player;
  // Counts as having sent all input up to the current tick, so the host does not wait for ticks
  // from before the client joined.
  link_->since[peer] = link_->reached[peer] = tick_;
  // Makes an empty stream. Ready and CatchUp walk the streams to find the peers to wait for, so
  // one without an entry would not be waited for.
  link_->streams[peer];
  players_.push_back(player);
  ByteWriter welcome;
  welcome.U8(static_cast<std::uint8_t>(Message::Welcome));
  welcome.I32(player);
  welcome.I32(tick_);
  // The order matters to the client: the welcome lets it in, the scene comes before the spawns
  // that must wait for it to load, and the state follows the objects it describes.
  Send(peer, std::move(welcome));
  SendPlayers();
  if (!scene_.empty()) {
    ByteWriter scene;
    scene.U8(static_cast<std::uint8_t>(Message::Scene));
    scene.Str(scene_);
    Send(peer, std::move(scene));
  }
  for (const auto& [id, object] : objects_) SendSpawn(*object, peer);
  SendState(peer);
  // Last, because an object that a handler spawns is broadcast to the newcomer too; done before
  // the loop above, it would be sent twice.
  PlayerJoined(player);
}

void Session::SendPlayers() {
  ByteWriter list;
  list.U8(static_cast<std::uint8_t>(Message::Players));
  list.U8(static_cast<std::uint8_t>(players_.size()));
  for (PlayerRef p : players_) list.I32(p);
  Broadcast(list);
}

void Session::PeerGone(int peer, ShutdownReason /*reason*/) {
  const auto it = peerPlayers_.find(peer);
  // A peer that left before its hello was accepted has no player, so there is nobody to report.
  if (it == peerPlayers_.end()) return;
  const PlayerRef player = it->second;
  peerPlayers_.erase(it);
  std::erase(players_, player);
  input_.erase(player);
  SendPlayers();
  PlayerLeft(player);
}

// A full picture, with no reference to earlier states: the tick, then for each object its id, its
// number of properties and their values. A negative peer sends it to all that have been welcomed.
void Session::SendState(int peer) {
  ByteWriter state;
  state.U8(static_cast<std::uint8_t>(Message::State));
  state.I32(tick_);
  state.U16(static_cast<std::uint16_t>(objects_.size()));
  for (const auto& [id, object] : objects_) {
    state.I32(id);
    state.U16(static_cast<std::uint16_t>(object->properties_.size()));
    for (const auto& p : object->properties_) state.Put(p.value);
  }
  if (peer >= 0)
    Send(peer, std::move(state));
  else
    Broadcast(state);
}

void Session::SendSpawn(const NetObject& object, int peer) {
  ByteWriter spawn;
  spawn.U8(static_cast<std::uint8_t>(Message::Spawn));
  spawn.I32(object.id_);
  spawn.Str(object.template_);
  spawn.I32(object.inputAuthority_);
  spawn.U16(static_cast<std::uint16_t>(object.properties_.size()));
  for (const auto& p : object.properties_) spawn.Put(p.value);
  if (peer >= 0)
    Send(peer, std::move(spawn));
  else
    Broadcast(spawn);
}

void Session::SendRpc(const NetObject& object, int index, const std::vector<std::uint8_t>& args, int except) {
  if (!link_ || !running_) return;
  ByteWriter rpc;
  rpc.U8(static_cast<std::uint8_t>(Message::Rpc));
  rpc.I32(object.id_);
  rpc.U16(static_cast<std::uint16_t>(index));
  rpc.Bytes(args);
  if (IsServer()) {
    // What the host wrote before the call reaches the other phones before the call does.
    if (players_.size() > 1) SendState();
    Broadcast(rpc, except);
  } else if (link_->welcomed) {
    // A call made before the welcome is not kept for later: it runs on this phone and goes no
    // further.
    Send(0, std::move(rpc));
  }
}

NetObject& Session::Create(std::int32_t id, const std::string& templateName, PlayerRef inputAuthority) {
  auto object = std::make_unique<NetObject>();
  object->session_ = this;
  object->id_ = id;
  object->template_ = templateName;
  object->inputAuthority_ = inputAuthority;
  NetObject& made = *object;
  // Stored before the factory runs, so that code called from it can already find the object by its
  // id. The map owns it from here on.
  objects_[id] = std::move(object);
  if (auto factory = templates_.find(templateName); factory != templates_.end()) factory->second(made);
  return made;
}

NetObject* Session::Spawn(const std::string& templateName, PlayerRef inputAuthority) {
  if (!IsServer() || !running_ || !templates_.contains(templateName)) return nullptr;
  NetObject& object = Create(nextObject_++, templateName, inputAuthority);
  // Sent before the handlers hear of it, so that calls they make on the object reach the clients
  // after its spawn.
  SendSpawn(object);
  Spawned(object);
  return &object;
}

void Session::Despawn(NetObject& object) {
  if (!IsServer()) return;
  // Kept aside because the object is destroyed below. Handlers still see it whole and findable;
  // after this method returns, the caller's reference is dead.
  const std::int32_t id = object.id_;
  ByteWriter despawn;
  despawn.U8(static_cast<std::uint8_t>(Message::Despawn));
  despawn.I32(id);
  Broadcast(despawn);
  Despawned(object);
  objects_.erase(id);
}

NetObject* Session::Find(std::int32_t id) const {
  const auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetObject*> Session::Objects() const {
  std::vector<NetObject*> all;
  for (const auto& [id, object] : objects_) all.push_back(object.get());
  return all;
}

Vec3 Session::GetInput(PlayerRef player) const {
  const auto it = input_.find(player);
  return it == input_.end() ? Vec3{0} : it->second;
}

void Session::SetScene(const std::string& scene) {
  if (!IsServer()) return;
  scene_ = scene;
  ByteWriter message;
  message.U8(static_cast<std::uint8_t>(Message::Scene));
  message.Str(scene);
  // Goes out before SceneRequested, so that anything its handlers send comes after the scene.
  // scene_ keeps the name for players who join later.
  Broadcast(message);
  sceneLoaded_ = false;
  SceneRequested(scene);
}

void Session::SceneLoaded() {
  sceneLoaded_ = true;
  // A spawn's handler may ask for another scene, which clears sceneLoaded_; the spawns left then
  // wait for that one. Each is taken off the queue before it is read, as the handlers may change
  // the queue.
  while (sceneLoaded_ && !waitingSpawns_.empty()) {
    std::vector<std::uint8_t> spawn = std::move(waitingSpawns_.front());
    waitingSpawns_.pop_front();
    ByteReader in(spawn);
    SpawnFromWire(in);
  }
}

// ---- The client's side ----------------------------------------------------------------------------------

void Session::ClientReceive(Message kind, ByteReader& in) {
  switch (kind) {
    case Message::Welcome: {
      const PlayerRef player = in.I32();
      const std::int32_t tick = in.I32();
      if (!in.Ok() || link_->welcomed) return Reject();
      localPlayer_ = player;
      tick_ = tick;
      link_->welcomed = true;
      // From here the ticks count from the welcome's frame, and the first waits for its state.
      link_->since[0] = tick;
      // One less than the welcome's tick, so that Need, which asks for that very tick, is not yet
      // met and the first tick waits for the state sent with the welcome.
      link_->reached[0] = tick - 1;
      link_->streams[0];
      if (fixedDelayTicks > 0) tickClock_ = 0;
      if (auto done = std::exchange(started_, nullptr)) done(true, ShutdownReason::Ok);
      return;
    }
    case Message::Players: {
      const int n = in.U8();
      std::vector<PlayerRef> now;
      for (int i = 0; i < n; ++i) now.push_back(in.I32());
      if (!in.Ok() || !in.AtEnd()) return Reject();
      // The new list is in place before the handlers run, so they see it whole. The list before
      // the first one is empty, so a client hears of all players then, itself included.
      const std::vector<PlayerRef> before = std::exchange(players_, now);
      for (PlayerRef p : now)
        if (std::find(before.begin(), before.end(), p) == before.end()) PlayerJoined(p);
      for (PlayerRef p : before)
        if (std::find(now.begin(), now.end(), p) == now.end()) PlayerLeft(p);
      return;
    }
    case Message::Scene: {
      std::string scene = in.Str();
      if (!in.Ok()) return Reject();
      scene_ = scene;
      sceneLoaded_ = false;
      SceneRequested(scene_);
      return;
    }
    case Message::Spawn: {
      if (!sceneLoaded_) {
        // Kept whole until the scene it belongs to has loaded.
        ByteReader copy = in;
        // These bytes begin with the object's id, the kind having been read already; Despawn below
        // relies on that to find a waiting spawn.
        std::vector<std::uint8_t> rest;
        while (copy.Ok() && !copy.AtEnd()) rest.push_back(copy.U8());
        waitingSpawns_.push_back(std::move(rest));
        return;
      }
      return SpawnFromWire(in);
    }
    case Message::Despawn: {
      const std::int32_t id = in.I32();
      NetObject* object = Find(id);
      if (!in.Ok()) return Reject();
      // Remembered even if the object has not spawned here, so that a state, call or spawn that
      // still names it is not kept or acted on. The host counts its ids up and does not give one
      // out twice.
      despawned_.insert(id);
      waitingRpcs_.erase(id);
      unspawnedState_.erase(id);
      std::erase_if(waitingSpawns_, [id](const std::vector<std::uint8_t>& s) {
        ByteReader r(s);
        return r.I32() == id;
      });
      if (!object) return;
      Despawned(*object);
      objects_.erase(id);
      return;
    }
    case Message::State: {
      // Without a fixed delay, the client's tick is worked out from this one below: tick 100 with
      // a round trip of 0.1 s at 60 ticks a second gives 100 + 3 = 103.
      const std::int32_t tick = in.I32();
      const int count = in.U16();
      if (!in.Ok()) return Reject();
      for (int i = 0; i < count; ++i) {
        const std::int32_t id = in.I32();
        const int n = in.U16();
        NetObject* object = Find(id);
        if (!in.Ok()) return Reject();
        // Values are applied as they are read, so when a message breaks off, those before the
        // break stay.
        for (int k = 0; k < n; ++k) {
          const bool known = object && k < static_cast<int>(object->properties_.size());
          // An object that has not spawned here yet still has its values read past.
          Value v = known ? in.Get(object->properties_[static_cast<std::size_t>(k)].value) : in.Any();
          if (!in.Ok()) return Reject();
          if (known)
            object->Apply(k, std::move(v));
          else if (!despawned_.contains(id)) {
            // Each newer state overwrites the older values, so SpawnFromWire finds the latest ones
            // here.
            std::vector<Value>& later = unspawnedState_[id];
            later.resize(static_cast<std::size_t>(n));
            later[static_cast<std::size_t>(k)] = std::move(v);
          }
        }
      }
      // The host's tick, and half a round trip on, is the tick here now; under a fixed delay the
      // clock counts on by itself, that many ticks ahead of the state it shows.
      if (fixedDelayTicks <= 0)
        tick_ = tick + static_cast<std::int32_t>(std::lround(RoundTripSeconds() / 2 / TickSeconds()));
      return;
    }
    case Message::Rpc: {
      const std::int32_t id = in.I32();
      const int index = in.U16();
      std::vector<std::uint8_t> args = in.Bytes();
      if (!in.Ok() || !in.AtEnd()) return Reject();
      NetObject* object = Find(id);
      if (!object) {
        // A call for an object that has not spawned here yet waits for it.
        if (!despawned_.contains(id)) waitingRpcs_[id].push_back({index, {std::move(args), 0}});
        return;
      }
      if (index >= static_cast<int>(object->rpcs_.size())) return Reject();
      // The message does not say who made the call. The body is given player 0, the host, even for
      // a call that the host passed on for another client.
      object->Run(index, args, 0);
      return;
    }
    default:
      return Reject();
  }
}

void Session::SpawnFromWire(ByteReader& in) {
  const std::int32_t id = in.I32();
  const std::string name = in.Str();
  const PlayerRef authority = in.I32();
  const int n = in.U16();
  if (!in.Ok() || !templates_.contains(name) || objects_.contains(id) || despawned_.contains(id))
    return Reject();
  NetObject& object = Create(id, name, authority);
  // Reads only as many values as both sides know, so a property that the sender left out keeps its
  // initial value. Their handlers run before Spawned does.
  for (int k = 0; k < n && k < static_cast<int>(object.properties_.size()); ++k) {
    Value v = in.Get(object.properties_[static_cast<std::size_t>(k)].value);
    if (!in.Ok()) break;
    object.Apply(k, std::move(v));
  }
  // A spawn that waited for its scene is older than the state that came meanwhile.
  if (auto later = unspawnedState_.find(id); later != unspawnedState_.end()) {
    for (std::size_t k = 0; k < later->second.size() && k < object.properties_.size(); ++k)
      if (later->second[k].index() == object.properties_[k].value.index())
        object.Apply(static_cast<int>(k), later->second[k]);
    unspawnedState_.erase(later);
  }
  Spawned(object);
  if (auto waiting = waitingRpcs_.find(id); waiting != waitingRpcs_.end()) {
    // Taken out of the map before any of them runs, because a body may change the map. They come
    // after Spawned, so its handlers have set the object up by then.
    auto calls = std::move(waiting->second);
    waitingRpcs_.erase(waiting);
    for (auto& [index, call] : calls) {
      // Looked up anew for each call, since the one before may have despawned the object; the
      // calls left are then dropped.
      NetObject* target = Find(id);
      if (!target || index >= static_cast<int>(target->rpcs_.size())) break;
      target->Run(index, call.first, call.second);
    }
  }
}

// ---- The end --------------------------------------------------------------------------------------------

void Session::Shutdown(ShutdownReason reason) { End(reason, true); }

void Session::End(ShutdownReason reason, bool tellPeers) {
  // Handlers called below may shut the session down again; the flag makes that a no-op. So is
  // ending a session that was not started.
  if (shutDown_ || (!running_ && !link_)) return;
  shutDown_ = true;
  running_ = false;
  if (link_ && tellPeers && !linkCut_) {
    // Messages still held by the added delay go out now, as there will be no later Update to send
    // them.
    for (const Link::Delayed& d : link_->delayed) link_->Put(d.peer, d.reliable, d.bytes);
    link_->delayed.clear();
    for (ENetPeer* peer : link_->peers)
      if (peer) enet_peer_disconnect_now(peer, static_cast<enet_uint32>(reason) + 1);
    enet_host_flush(link_->host);
  }
  // Gone before any handler runs, so nothing they do can send on a closing link.
  link_.reset();
  // Only a client that has not been welcomed still has a callback here; for it the start has
  // failed, with this reason.
  if (auto done = std::exchange(started_, nullptr)) done(false, reason);
  // The shutdown is heard before anything despawns: a match that sees its objects go knows why.
  ShutdownEvent(reason);
  while (!objects_.empty()) {
    auto it = objects_.begin();
    // Out of the map before its handlers run, yet alive until they return. Taking the first one
    // each time copes with handlers that change the map, and players_ is cleared only afterwards,
    // so they can still see who was playing.
    std::unique_ptr<NetObject> object = std::move(it->second);
    objects_.erase(it);
    Despawned(*object);
  }
  players_.clear();
  peerPlayers_.clear();
  input_.clear();
  waitingSpawns_.clear();
  waitingRpcs_.clear();
  unspawnedState_.clear();
}

}  // namespace corvane::net
