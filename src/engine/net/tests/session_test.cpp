/*
 * Runs a host session and its clients in one process over loopback sockets and checks joining,
 * spawning, state, RPCs, bad messages, shutdown, time-outs and timers. Tests drive the sessions by
 * hand: they start them, step host and clients in turn with Update, then compare what the
 * callbacks recorded. RegisterPaddle gives both sides the same template with a log per side, so
 * the two logs show what ran where and in what order. The delay and relay settings are static in
 * Session, shared by the whole process, and are put back after use.
 */
#include "engine/net/session.h"
#include "engine/testing/delaying_relay.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace corvane::net {
namespace {

// Both the time told to Update and the unit in which Run counts its frames.
constexpr double kFrame = 1.0 / 60;

/// A host and its clients in one process over loopback sockets.
struct Table {
  Session host;
  // Held by pointer so that the references Join hands out stay valid when the vector grows.
  std::vector<std::unique_ptr<Session>> clients;

  explicit Table(double timeout = 5) {
    Session::Config config;
    config.timeoutSeconds = timeout;
    host.Start(config);
  }
  // Returns before the connection is made; the caller has to run frames until `started` is called
  // or the client is connected. The port is read from the running host, so the host must have
  // started first.
  Session& Join(double timeout = 5, std::function<void(bool, ShutdownReason)> started = {}) {
    clients.push_back(std::make_unique<Session>());
    Session::Config config;
    config.mode = Mode::Client;
    config.port = host.Port();
    config.timeoutSeconds = timeout;
    clients.back()->Start(config, std::move(started));
    return *clients.back();
  }
  /// Runs every phone for some seconds of frames, in real time so that the sockets carry them.
  void Run(double seconds) {
    // At least one frame, so that RunUntil's Run(kFrame) cannot round down to none. Run(0.3) is
    // about 18 frames of session time but sleeps only some 36 ms.
    const int frames = std::max(1, static_cast<int>(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      host.Update(kFrame);
      for (auto& c : clients) c->Update(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  /// Runs until `done` holds, for at most `seconds` of real time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      Run(kFrame);
    }
    // Asked once more, since the last Run may have made it true just as the time ran out.
    return done();
  }
};

/// A paddle as both phones build it: a position, a goal count, and two RPCs.
struct Paddle {
  int position, goals, shown = 0, rpcGoal = 0, rpcEcho = 0;
  std::vector<std::string>* log = nullptr;
};

// Properties and RPCs are addressed by the order they are added in: property 0 is the position and
// 1 the goal count. Both sides must register the same list, or an index would mean different
// things on each.
void RegisterPaddle(Session& session, std::vector<std::string>& log) {
  session.RegisterTemplate("Paddle", [&log](NetObject& o) {
    o.AddProperty(Vec3{0});
    // Runs on a change of the count and not for its starting 0, so a log with no "goals" line
    // means the count was never written.
    o.AddProperty(std::int32_t{0}, [&log](const Value& v) {
      log.push_back("goals " + std::to_string(std::get<std::int32_t>(v)));
    });
    // 0: the host's word on a goal, which reads the count written just before it.
    NetObject* self = &o;
    o.AddRpc(
        [&log, self](ByteReader& in, PlayerRef) {
          const int scorer = in.I32();
          log.push_back("goal by " + std::to_string(scorer) + " at " +
                        std::to_string(std::get<std::int32_t>(self->Get(1))));
        },
        RpcSource::StateAuthority);
    // 1: anyone's call, which calls the host's one inside it when run by the host.
    o.AddRpc([&log, self](ByteReader& in, PlayerRef sender) {
      log.push_back("echo " + in.Str() + " from " + std::to_string(sender));
      // Only the host goes on to call RPC 0, which accepts no other caller. The call is made while
      // RPC 1 is still running, so the nested case is tested too.
      if (self->HasStateAuthority()) {
        ByteWriter args;
        args.I32(sender);
        self->Rpc(0, args);
      }
    });
  });
}

TEST(NetSession, TwoPhonesMeetHostFirstAndAThirdIsToldTheGameIsFull) {
  Table table;
  std::vector<PlayerRef> joined;
  table.host.PlayerJoined.Subscribe([&](PlayerRef p) { joined.push_back(p); });
  bool started = false;
  Session& client = table.Join(5, [&](bool ok, ShutdownReason) { started = ok; });
  // Waits for the player list as well as the start callback, because the checks below read that
  // list.
  ASSERT_TRUE(table.RunUntil([&] { return started && client.ActivePlayers().size() == 2; }));
  EXPECT_EQ(client.LocalPlayer(), 1);
  EXPECT_EQ(table.host.ActivePlayers(), (std::vector<PlayerRef>{0, 1}));
  EXPECT_EQ(client.ActivePlayers(), (std::vector<PlayerRef>{0, 1}));
  // The subscription was made after the host had started, and the client's ref 1 is the one join
  // it hears.
  EXPECT_EQ(joined, std::vector<PlayerRef>{1});
  EXPECT_TRUE(client.IsConnected());
  EXPECT_GE(client.RoundTripSeconds(), 0);

  // Stays empty until the refusal comes, so that "not yet answered" differs from any reason.
  std::optional<ShutdownReason> refused;
  Session& late = table.Join(5, [&](bool ok, ShutdownReason reason) {
    if (!ok) refused = reason;
  });
  ASSERT_TRUE(table.RunUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(*refused, ShutdownReason::GameIsFull);
  EXPECT_FALSE(late.IsRunning());
  EXPECT_EQ(table.host.ActivePlayers().size(), 2u);
}

TEST(NetSession, ObjectsSpawnAfterTheSceneLoadsAndTheHostsStateWins) {
  Table table;
  std::vector<std::string> hostLog, clientLog;
  RegisterPaddle(table.host, hostLog);
  Session& client = table.Join();
  // Still in time after Join, as no frame has run since and nothing can have been spawned.
  RegisterPaddle(client, clientLog);
  std::vector<std::string> scenes;
  client.SceneRequested.Subscribe([&](const std::string& s) { scenes.push_back(s); });
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));

  table.host.SetScene("Match");
  // The 1 is the player given input authority, which the client checks below on its own copy.
  NetObject* paddle = table.host.Spawn("Paddle", 1);
  ASSERT_TRUE(paddle);
  paddle->Set(1, std::int32_t{2});
  table.Run(0.3);
  EXPECT_EQ(scenes, std::vector<std::string>{"Match"});
  EXPECT_TRUE(client.Objects().empty()) << "nothing spawns before the scene has loaded";
  // Spawns what was held back within the call itself: the object is looked up next with no frame
  // run between.
  client.SceneLoaded();
  ASSERT_EQ(client.Objects().size(), 1u);
  NetObject& mine = *client.Objects()[0];
  EXPECT_TRUE(mine.HasInputAuthority());
  EXPECT_FALSE(mine.HasStateAuthority());
  EXPECT_EQ(std::get<std::int32_t>(mine.Get(1)), 2);
  EXPECT_EQ(clientLog, std::vector<std::string>{"goals 2"}) << "change handlers run on both phones";
  EXPECT_EQ(hostLog, std::vector<std::string>{"goals 2"});

  // A client's write stays its own until the next state, even though the host's value is unchanged.
  mine.Set(1, std::int32_t{9});
  // Read before any frame runs, so this is the client's own write and not yet the host's answer.
  EXPECT_EQ(std::get<std::int32_t>(mine.Get(1)), 9);
  table.Run(0.2);
  EXPECT_EQ(std::get<std::int32_t>(mine.Get(1)), 2);
  EXPECT_EQ(std::get<std::int32_t>(paddle->Get(1)), 2);

  // Input goes up each tick; positions come down and are eased on the client.
  client.SetInput({0.5f, 0, -1});
  paddle->Set(0, Vec3{4, 0, 1});
  table.Run(0.3);
  EXPECT_EQ(table.host.GetInput(1), (Vec3{0.5f, 0, -1}));
  // Get gives the host's exact position; the easing does not show in the property's value.
  EXPECT_EQ(std::get<Vec3>(mine.Get(0)), (Vec3{4, 0, 1}));
  // The ticks need not be equal, since the host's news takes a few frames to arrive.
  EXPECT_NEAR(client.Tick(), table.host.Tick(), 3) << "the client's tick follows the host's";

  table.host.Despawn(*paddle);
  table.Run(0.2);
  EXPECT_TRUE(client.Objects().empty());
}

TEST(NetSession, RpcsRunAtOnceInOrderAfterTheStateBeforeThemAndOnlyTheHostDecides) {
  Table table;
  std::vector<std::string> hostLog, clientLog;
  RegisterPaddle(table.host, hostLog);
  Session& client = table.Join();
  RegisterPaddle(client, clientLog);
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));
  NetObject* paddle = table.host.Spawn("Paddle", 1);
  table.Run(0.2);
  // No scene was set here, so the object appears without a call to SceneLoaded.
  ASSERT_EQ(client.Objects().size(), 1u);
  NetObject& mine = *client.Objects()[0];
  // Drops what was logged up to here, so that the comparisons below hold only the lines of each
  // step.
  hostLog.clear();
  clientLog.clear();

  // The count written in the same tick as the call is what the call reads, on both phones.
  paddle->Set(1, std::int32_t{3});
  ByteWriter args;
  args.I32(0);
  paddle->Rpc(0, args);
  // Checked before any frame runs. The argument 0 gives "goal by 0" and the count just set gives
  // "at 3".
  EXPECT_EQ(hostLog, (std::vector<std::string>{"goals 3", "goal by 0 at 3"})) << "an RPC runs here at once";
  table.Run(0.2);
  EXPECT_EQ(clientLog, (std::vector<std::string>{"goals 3", "goal by 0 at 3"}));

  // A client's call runs there and on the host, which answers inside it with its own, once.
  clientLog.clear();
  hostLog.clear();
  ByteWriter hello;
  hello.Str("hi");
  mine.Rpc(1, hello);
  EXPECT_EQ(clientLog, std::vector<std::string>{"echo hi from 1"});
  table.Run(0.3);
  // The host logs the echo from player 1, then calls RPC 0 with that sender, giving "goal by 1";
  // the count is still 3. The client gets that goal but not its own echo a second time.
  EXPECT_EQ(hostLog, (std::vector<std::string>{"echo hi from 1", "goal by 1 at 3"}));
  EXPECT_EQ(clientLog, (std::vector<std::string>{"echo hi from 1", "goal by 1 at 3"}));

  // A client cannot decide a goal: its call of the host's RPC runs nowhere.
  clientLog.clear();
  hostLog.clear();
  // The same bytes as the host's call above, so the caller is the only difference.
  mine.Rpc(0, args);
  table.Run(0.2);
  EXPECT_TRUE(clientLog.empty());
  EXPECT_TRUE(hostLog.empty());
}

TEST(NetSession, ACallForAnObjectNotYetSpawnedWaitsForIt) {
  Table table;
  std::vector<std::string> hostLog, clientLog;
  RegisterPaddle(table.host, hostLog);
  Session& client = table.Join();
  RegisterPaddle(client, clientLog);
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));
  table.host.SetScene("Match");
  NetObject* paddle = table.host.Spawn("Paddle", 1);
  ByteWriter args;
  args.I32(0);
  // Sent while the client has not loaded the scene, so it arrives before the object exists there.
  paddle->Rpc(0, args);
  table.Run(0.3);
  EXPECT_TRUE(clientLog.empty());
  client.SceneLoaded();
  // One line, run inside SceneLoaded. It reads 0 because the count was never written, and for the
  // same reason no "goals" line comes first.
  EXPECT_EQ(clientLog, std::vector<std::string>{"goal by 0 at 0"});
}

TEST(NetSession, GarbageFromAPhoneIsDroppedAndStateFromAClientIsRefused) {
  Table table;
  // A bare ENet host with no address to listen on, one peer and two channels, so that the test can
  // send bytes no Session would write.
  ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = table.host.Port();
  ENetPeer* peer = enet_host_connect(raw, &address, 2, 0);
  // Services the raw host and the table by turns, since both live on this thread and neither
  // answers while the other waits. A received packet belongs to the receiver and must be
  // destroyed, though its content is of no interest here.
  auto pump = [&](double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      ENetEvent e;
      while (enet_host_service(raw, &e, 0) > 0)
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
      table.Run(kFrame);
    }
  };
  // Lets the connection come up first: ENet refuses to send to a peer that is not connected.
  pump(0.3);
  const std::vector<std::vector<std::uint8_t>> junk = {
      {},                          // empty
      {99},                        // no such message
      {8, 1, 0, 0},                // an RPC cut short
      {7, 0, 0, 0, 0, 1, 0},       // state from a phone, before its hello
      {1, 0x31, 0x4B, 0x52, 0x43}  // a hello, after which the phone is a player
  };
  // Reliable packets on one channel arrive in order, so the bad messages come before the hello.
  // ENet copies the bytes, so the vectors need not outlive the call.
  for (const auto& bytes : junk)
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  pump(0.3);
  EXPECT_EQ(table.host.ActivePlayers().size(), 2u);
  const int before = table.host.Rejected();
  // A lower bound for the four bad messages; the exact count serves as the base for the next
  // check.
  EXPECT_GE(before, 3);
  const std::vector<std::uint8_t> state = {7, 5, 0, 0, 0, 0, 0};
  enet_peer_send(peer, 0, enet_packet_create(state.data(), state.size(), ENET_PACKET_FLAG_RELIABLE));
  const std::vector<std::uint8_t> input = {9, 0, 0, 0, 0, 0, 0, 0xC0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0};  // NaN
  enet_peer_send(peer, 1, enet_packet_create(input.data(), input.size(), 0));
  pump(0.3);
  // One for the state and one for the input, now that the sender is a player.
  EXPECT_EQ(table.host.Rejected(), before + 2);
  EXPECT_EQ(table.host.GetInput(1), Vec3{0});
  // Drops the connection without telling the other side.
  enet_peer_reset(peer);
  enet_host_destroy(raw);
}

TEST(NetSession, ShutdownIsHeardWithItsReasonBeforeObjectsGoAndTwiceIsHarmless) {
  Table table;
  std::vector<std::string> hostLog, clientLog, order;
  RegisterPaddle(table.host, hostLog);
  Session& client = table.Join();
  RegisterPaddle(client, clientLog);
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));
  table.host.Spawn("Paddle", 1);
  table.Run(0.2);
  std::optional<ShutdownReason> disconnected, clientShutdown;
  client.Disconnected.Subscribe([&](ShutdownReason r) { disconnected = r; });
  client.ShutdownEvent.Subscribe([&](ShutdownReason r) {
    clientShutdown = r;
    order.push_back("shutdown");
  });
  // Shares `order` with the shutdown handler, which is how the test knows which of the two came
  // first.
  client.Despawned.Subscribe([&](NetObject&) { order.push_back("despawn"); });
  int hostShutdowns = 0;
  table.host.ShutdownEvent.Subscribe([&](ShutdownReason) { ++hostShutdowns; });

  table.host.Shutdown(ShutdownReason::GameClosed);
  // Has no effect after the first call: the host's event fires once, and the client hears
  // GameClosed, not Error.
  table.host.Shutdown(ShutdownReason::Error);
  EXPECT_EQ(hostShutdowns, 1);
  ASSERT_TRUE(table.RunUntil([&] { return clientShutdown.has_value(); }));
  EXPECT_EQ(disconnected, ShutdownReason::GameClosed);
  EXPECT_EQ(order, (std::vector<std::string>{"shutdown", "despawn"}));
  // The client has already shut down on the host's word, so this is its second shutdown.
  client.Shutdown();
  EXPECT_FALSE(client.IsRunning());
}

TEST(NetSession, ASilentPeerIsFoundByTimeOut) {
  // One second on both sides keeps the test short; the waits below allow eight.
  Table table(1);
  Session& client = table.Join(1);
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));
  std::vector<PlayerRef> left;
  table.host.PlayerLeft.Subscribe([&](PlayerRef p) { left.push_back(p); });
  std::optional<ShutdownReason> clientGone;
  client.ShutdownEvent.Subscribe([&](ShutdownReason r) { clientGone = r; });
  // The host goes quiet: the client times out, and the host in turn hears nothing from the client.
  table.host.CutLink(true);
  ASSERT_TRUE(table.RunUntil([&] { return clientGone.has_value(); }, 8));
  EXPECT_EQ(*clientGone, ShutdownReason::ConnectionTimeout);
  table.host.CutLink(false);
  ASSERT_TRUE(table.RunUntil([&] { return !left.empty(); }, 8));
  EXPECT_EQ(left, std::vector<PlayerRef>{1});
  // Losing the client does not end the host's own session.
  EXPECT_EQ(table.host.ActivePlayers(), std::vector<PlayerRef>{0});
}

TEST(NetSession, AClientWithNoHostFailsToStartWithATimeOut) {
  Session client;
  Session::Config config;
  config.mode = Mode::Client;
  config.port = 9;  // nothing listens there
  config.timeoutSeconds = 1;
  std::optional<ShutdownReason> failed;
  client.Start(config, [&](bool ok, ShutdownReason r) {
    if (!ok) failed = r;
  });
  // 600 rounds of at least 10 ms give six seconds or more against a time-out of one, and the loop
  // ends as soon as the failure is reported.
  for (int i = 0; i < 600 && !failed; ++i) {
    client.Update(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(*failed, ShutdownReason::ConnectionTimeout);
}

/// A fixed delay for one test.
struct FixedDelay {
  explicit FixedDelay(int ticks) { Session::fixedDelayTicks = ticks; }
  // Runs also when a failed ASSERT leaves the test early, so the delay never reaches the next
  // test.
  ~FixedDelay() { Session::fixedDelayTicks = 0; }
  // A copy's destructor would put the delay back to 0 while the first object still needs it.
  FixedDelay(const FixedDelay&) = delete;
  FixedDelay& operator=(const FixedDelay&) = delete;
};

TEST(NetSession, UnderAFixedDelayEachSideTakesTheOthersWordAtAFixedTickAndWaitsForIt) {
  // Declared before the table, so the delay is set before any session starts and cleared after
  // they are gone.
  const FixedDelay fixed(4);
  Table table;
  // However slow the link, what each side sees at a tick is the same.
  testing::DelayingRelay relay(table.host.Port(), 0.08);
  Session::routing.relayPort = static_cast<std::uint16_t>(relay.Port());
  Session& client = table.Join();
  // Put back at once, so that only this client goes through the relay.
  Session::routing.relayPort = 0;
  for (Session* s : {&table.host, &client})
    s->RegisterTemplate("Clock", [](NetObject& o) { o.AddProperty(std::int32_t{0}); });
  ASSERT_TRUE(table.RunUntil([&] { return client.IsConnected(); }));
  NetObject* clock = table.host.Spawn("Clock");
  ASSERT_TRUE(clock);

  // The host writes its tick into the clock; the client sends its own tick as its input.
  std::vector<std::pair<std::int32_t, float>> hostSaw;
  std::vector<std::pair<std::int32_t, std::int32_t>> clientSaw;
  table.host.Ticked.Subscribe([&](std::int32_t tick) {
    clock->Set(0, tick);
    // Before the client's first input arrives the host reads 0, which is no tick sent and would
    // fail the comparison below.
    if (const float sent = table.host.GetInput(1).x; sent > 0) hostSaw.push_back({tick, sent});
  });
  client.Ticked.Subscribe([&](std::int32_t tick) {
    client.SetInput({static_cast<float>(tick), 0, 0});
    if (!client.Objects().empty())
      clientSaw.push_back({tick, std::get<std::int32_t>(client.Objects()[0]->Get(0))});
  });
  // Each side steps a frame once it is due on the wall clock and it has what its ticks need, as two
  // phones under the drive do.
  auto frames = [&](int count) {
    using Clock = std::chrono::steady_clock;
    // The 20 seconds are a limit for a side that never becomes ready; 90 frames take about 1.5
    // seconds.
    const auto start = Clock::now(), end = start + std::chrono::seconds(20);
    // Counts from the start of this call, so frame 30 is due half a second in. A late frame does
    // not push back the ones after it.
    auto due = [&](int frame) {
      return Clock::now() >= start + std::chrono::duration<double>(frame * kFrame);
    };
    for (int host = 0, guest = 0; host < count && Clock::now() < end;) {
      // The count goes up only when the frame was stepped. A side that is not ready is asked again
      // a millisecond later, while the other side can still go on and send what it waits for.
      if (due(host) && table.host.ReadyFor(kFrame)) table.host.Update(kFrame), ++host;
      if (due(guest) && client.ReadyFor(kFrame)) client.Update(kFrame), ++guest;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  frames(90);
  // With empty lists the loops at the end would compare nothing and pass, and back() would have no
  // element to give.
  ASSERT_FALSE(hostSaw.empty());
  ASSERT_FALSE(clientSaw.empty());

  // A client that stops sending holds the host's ticks, at most four past its last input.
  const std::int32_t lastSent = client.Tick();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    // Only the host is stepped for this second, so the client's tick stays at lastSent.
    if (table.host.ReadyFor(kFrame)) table.host.Update(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::int32_t held = table.host.Tick();
  // Tick n needs the client's input of tick n - 4. If the client stopped at 88, the host can run
  // 92 but not 93, which needs 89.
  EXPECT_EQ(held, lastSent + 4);
  EXPECT_FALSE(table.host.ReadyFor(kFrame));
  EXPECT_FALSE(Session::ReadyForNextFrame(kFrame));
  frames(90);

  // Checked over both runs, so the pause must not have shifted the ticks. A host tick of 40 must
  // have seen the input 36; floats hold whole numbers this small exactly.
  for (const auto& [tick, sent] : hostSaw)
    ASSERT_EQ(sent, static_cast<float>(tick - 4)) << "host tick " << tick;
  for (const auto& [tick, shown] : clientSaw) ASSERT_EQ(shown, tick - 4) << "client tick " << tick;
  EXPECT_GT(hostSaw.back().first, held) << "the host goes on once the client does";
  EXPECT_GT(clientSaw.size(), 60u);
}

TEST(NetSession, TickTimersAndSmoothing) {
  Session session;
  Session::Config config;
  config.tickRate = 20;
  session.Start(config);
  TickTimer idle;
  EXPECT_FALSE(idle.IsRunning());
  EXPECT_FALSE(idle.Expired(session)) << "a timer that does not run has not expired";
  EXPECT_FALSE(idle.RemainingTime(session).has_value());
  // At 20 ticks a second, five seconds are 100 ticks.
  TickTimer five = TickTimer::CreateFromSeconds(session, 5);
  // One very long frame. The check after it sets only an upper limit, so it does not depend on how
  // many ticks the frame ran.
  session.Update(2.0);
  ASSERT_TRUE(five.RemainingTime(session).has_value());
  EXPECT_LE(*five.RemainingTime(session), 5.0);
  // 100 steps of 0.05 are the full five seconds, enough even if the long frame had counted for
  // nothing.
  for (int i = 0; i < 100 && !five.Expired(session); ++i) session.Update(0.05);
  EXPECT_TRUE(five.Expired(session));
  // An expired timer still has a value, held at 0 and not below, unlike the idle one, which has
  // none.
  EXPECT_DOUBLE_EQ(*five.RemainingTime(session), 0);

  Smoothed body;
  body.Target({0, 0, 0});
  // The first target places the body; this second one gives it a way to ease along, so one frame
  // must end strictly between 0 and 1.
  body.Target({1, 0, 0});
  const Vec3 eased = body.Advance(kFrame);
  EXPECT_GT(eased.x, 0);
  EXPECT_LT(eased.x, 1);
  body.Target({20, 0, 0});
  // Read with no Advance in between, so the jump is taken by Target itself.
  EXPECT_EQ(body.Shown().x, 20) << "a far jump is taken at once";
}

}  // namespace
}  // namespace corvane::net
