// The session layer's messages as another phone may send them, over real loopback sockets: each input
// is a row of messages, every one sent both to a hosting session (from a phone that said hello) and to
// a joined one (from a host that welcomed it). A message may be refused; none may crash or hang.
//
// An input is a row of records: two bytes of length (little-endian), then that many bytes of message.
// The objects both sides know are of the template "Thing": one property of each kind, and RPCs from
// anyone, from the host only and from the input's phone only.

#include "engine/base/log.h"
#include "engine/net/session.h"

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace corvane;
using namespace corvane::net;

constexpr std::uint32_t kProtocol = 0x43524B31;
constexpr double kFrame = 1.0 / 30;

void RegisterThing(Session& session) {
  session.RegisterTemplate("Thing", [&session](NetObject& o) {
    o.AddProperty(false);
    o.AddProperty(std::int32_t{0});
    o.AddProperty(0.0f);
    o.AddProperty(std::string());
    o.AddProperty(Vec3{0});
    NetObject* self = &o;
    // Reads its arguments as a game's RPC does, and calls another RPC from inside itself.
    o.AddRpc([self](ByteReader& in, PlayerRef) {
      const std::int32_t n = in.I32();
      const std::string text = in.Str();
      if (in.Ok() && n == 7) {
        ByteWriter args;
        args.Str(text);
        self->Rpc(2, args);
      }
    });
    o.AddRpc([](ByteReader& in, PlayerRef) { in.Vec(); }, RpcSource::StateAuthority);
    o.AddRpc([self](ByteReader& in, PlayerRef) { self->Set(3, in.Str()); }, RpcSource::InputAuthority);
    // The host despawns the object it was called on.
    o.AddRpc([self, &session](ByteReader&, PlayerRef) {
      if (session.IsServer()) session.Despawn(*self);
    });
  });
}

/// A bare socket end that sends whatever it is given and swallows what comes.
struct Raw {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;

  explicit Raw(bool listen) {
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = 0;
    host = enet_host_create(listen ? &address : nullptr, 1, 2, 0, 0);
  }
  ~Raw() {
    if (host) enet_host_destroy(host);
  }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;

  void Send(const std::vector<std::uint8_t>& bytes) {
    if (!peer || !connected) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
  }
  /// Services the socket; says whether anything happened.
  bool Service() {
    bool any = false;
    ENetEvent event;
    while (host && enet_host_service(host, &event, 0) > 0) {
      any = true;
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        peer = event.peer;
        connected = true;
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        connected = false;
        peer = nullptr;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      }
    }
    if (host) enet_host_flush(host);
    return any;
  }
  std::vector<std::vector<std::uint8_t>> received;
};

std::vector<std::uint8_t> Message(std::uint8_t kind, const ByteWriter& rest) {
  std::vector<std::uint8_t> bytes{kind};
  bytes.insert(bytes.end(), rest.Data().begin(), rest.Data().end());
  return bytes;
}

/// A hosting session with a phone that said hello, and a joined session whose host welcomed it.
struct Pair {
  Session host, client;
  Raw toHost{false}, toClient{true};
  bool sceneAsked = false;

  Pair() {
    RegisterThing(host);
    RegisterThing(client);
    client.SceneRequested.Subscribe([this](const std::string&) { sceneAsked = true; });
    host.Start({});
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = host.Port();
    enet_host_connect(toHost.host, &address, 2, kProtocol);
    Session::Config joining;
    joining.mode = Mode::Client;
    joining.port = toClient.host->address.port;
    client.Start(joining);
    Pump([this] { return toHost.connected && toClient.connected; });
    ByteWriter hello;
    hello.U32(kProtocol);
    toHost.Send(Message(1, hello));
    ByteWriter welcome;
    welcome.I32(1);
    welcome.I32(0);
    toClient.Send(Message(2, welcome));
    Pump([this] { return host.IsConnected() && client.IsConnected(); });
    if (host.IsRunning()) {
      host.SetScene("Table");
      host.Spawn("Thing", 0);
      host.Spawn("Thing", 1);
    }
  }

  bool Ready() const {
    return host.IsRunning() && client.IsRunning() && toHost.connected && toClient.connected &&
           host.IsConnected() && client.IsConnected();
  }

  template <class Done>
  void Pump(Done done, int most = 200) {
    for (int i = 0; i < most && !done(); ++i) Round();
  }
  /// One frame of both sessions and both bare ends; says whether anything moved.
  bool Round() {
    bool any = toHost.Service() | toClient.Service();
    host.Update(kFrame);
    client.Update(kFrame);
    if (sceneAsked) {
      sceneAsked = false;
      client.SceneLoaded();
    }
    any |= toHost.Service() | toClient.Service();
    toHost.received.clear();
    toClient.received.clear();
    return any;
  }
  /// Until nothing is on its way: loopback packets land within a round or two.
  void Drain() {
    int quiet = 0;
    for (int i = 0; i < 60 && quiet < 3; ++i) quiet = Round() ? 0 : quiet + 1;
  }
};

std::unique_ptr<Pair> pair;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (SetLogSink([](LogLevel, std::string_view) {}), true);
  (void)quiet;
  // A session that a message ended (a second hello, a goodbye) is opened afresh for the next input.
  if (!pair || !pair->Ready()) {
    pair.reset();
    pair = std::make_unique<Pair>();
    if (!pair->Ready()) return 0;
  }
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::size_t length = data[at] | (data[at + 1] << 8);
    at += 2;
    const std::size_t n = std::min(length, size - at);
    std::vector<std::uint8_t> message(data + at, data + at + n);
    at += n;
    pair->toHost.Send(message);
    pair->toClient.Send(message);
  }
  pair->Drain();
  // Objects the messages despawned come back, so that the next input finds some to call.
  if (pair->host.IsRunning() && pair->host.Objects().size() < 2) pair->host.Spawn("Thing", 1);
  return 0;
}
