// The HTTP front against slow, idle and greedy clients on the loopback.

#include "service/http_front.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace corvane::service {
namespace {

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A raw client connection.
struct Client {
  int fd = -1;
  explicit Client(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  }
  ~Client() { ::close(fd); }
  void Send(const std::string& bytes) const { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  /// What arrives within the time, until `until` has arrived or the server closes.
  std::string Receive(double seconds, const std::string& until = {}) const {
    std::string got;
    const double deadline = Seconds() + seconds;
    while (Seconds() < deadline && (until.empty() || got.find(until) == std::string::npos)) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char chunk[4096];
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) {
        closed = true;
        break;
      }
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }
  /// Whether the server has closed the connection within the time.
  bool ClosedWithin(double seconds) const {
    Receive(seconds, "\x01never");
    return closed;
  }
  mutable bool closed = false;
};

struct FrontTest : ::testing::Test {
  Routes routes;
  std::unique_ptr<Front> front;
  std::thread serving;
  int port = 0;

  void Start(FrontLimits limits) {
    routes.Get("/probe",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body + "|" + req.remote_addr, "text/plain");
    });
    front = std::make_unique<Front>(routes, limits);
    port = front->BindAnyPort("127.0.0.1");
    ASSERT_GT(port, 0);
    serving = std::thread([this] { front->Run(); });
  }
  void TearDown() override {
    if (front) front->Stop();
    if (serving.joinable()) serving.join();
  }
  /// Seconds until a probe on a new connection is answered.
  double Probe() {
    const double start = Seconds();
    Client c(port);
    c.Send("GET /probe HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string reply = c.Receive(10, "\r\n\r\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
    return Seconds() - start;
  }
};

TEST_F(FrontTest, SlowAndIdleClientsHoldNoWorkerAndAreCutOff) {
  FrontLimits limits;
  limits.workers = 2;
  limits.headSeconds = 1;
  limits.idleSeconds = 1;
  limits.connectionsPerClient = 200;
  Start(limits);
  // Many more slow clients than workers, each a few bytes into its request, one still trickling.
  std::vector<std::unique_ptr<Client>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<Client>(port));
    slow.back()->Send("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Le");
  }
  Client idle(port), trickle(port);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LT(Probe(), 0.5);
  const double start = Seconds();
  std::string trickled;
  for (char c : std::string("GET /probe HTTP/1.1\r\nHost: some.very.long.host.name.example\r\n\r\n")) {
    trickle.Send(std::string(1, c));
    std::string got = trickle.Receive(0.1);
    trickled += got;
    if (trickle.closed || !got.empty()) break;
  }
  // The trickling request is cut at its deadline though bytes keep coming, and so are the others.
  EXPECT_TRUE(trickled.starts_with("HTTP/1.1 408")) << trickled;
  EXPECT_LT(Seconds() - start, 2.0);
  EXPECT_TRUE(idle.ClosedWithin(1.5));
  EXPECT_TRUE(slow.front()->ClosedWithin(1.0));
  EXPECT_LT(Probe(), 0.5);
}

TEST_F(FrontTest, OneClientCannotHoldEveryConnection) {
  FrontLimits limits;
  limits.connectionsPerClient = 8;
  limits.connections = 12;
  limits.idleSeconds = 30;
  Start(limits);
  std::vector<std::unique_ptr<Client>> held;
  for (int i = 0; i < 20; ++i) held.push_back(std::make_unique<Client>(port));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // A newcomer is served: the oldest connections that only wait made room.
  EXPECT_LT(Probe(), 0.5);
  int open = 0;
  for (auto& c : held) open += !c->ClosedWithin(0.05);
  EXPECT_LE(open, 7);
  EXPECT_TRUE(held.front()->closed);
  EXPECT_FALSE(held.back()->closed);
}

TEST_F(FrontTest, RequestsArriveWholeAndInOrder) {
  FrontLimits limits;
  limits.maxHeadBytes = 4096;
  limits.maxBodyBytes = 1024;
  Start(limits);
  // Two requests in one write, the second split over two more, on one kept-alive connection.
  Client c(port);
  c.Send(
      "POST /echo HTTP/1.1\r\nContent-Length: 3\r\n\r\nonePOST /echo HTTP/1.1\r\nContent-Length: "
      "3\r\n\r\ntw");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  c.Send("o");
  std::string replies = c.Receive(2, "two|127.0.0.1");
  EXPECT_NE(replies.find("one|127.0.0.1"), std::string::npos) << replies;
  EXPECT_LT(replies.find("one|"), replies.find("two|"));
  // A client that awaits leave to send its body gets it once, and its answer.
  c.Send("POST /echo HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_EQ(c.Receive(2, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  c.Send("three");
  std::string third = c.Receive(2, "three|127.0.0.1");
  EXPECT_TRUE(third.starts_with("HTTP/1.1 200")) << third;
  EXPECT_EQ(third.find("100 Continue"), std::string::npos);
  // A client that closes its side as soon as it has sent is answered all the same.
  Client once(port);
  once.Send("POST /echo HTTP/1.0\r\nContent-Length: 4\r\n\r\nlast");
  ::shutdown(once.fd, SHUT_WR);
  EXPECT_NE(once.Receive(2, "last|").find("last|127.0.0.1"), std::string::npos);

  struct Case {
    const char* what;
    std::string request;
    const char* status;
  } cases[] = {
      {"a body over the limit", "POST /echo HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", "HTTP/1.1 413"},
      {"a head over the limit", "GET /probe HTTP/1.1\r\nX-Pad: " + std::string(5000, 'p') + "\r\n\r\n",
       "HTTP/1.1 431"},
      {"a length that is no number", "POST /echo HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 400"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Client bad(port);
    bad.Send(k.request);
    EXPECT_TRUE(bad.Receive(2, "\r\n\r\n").starts_with(k.status));
    EXPECT_TRUE(bad.ClosedWithin(1));
  }
}

}  // namespace
}  // namespace corvane::service
