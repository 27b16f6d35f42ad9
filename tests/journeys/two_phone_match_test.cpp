// Two phones play the online air-hockey match: two runs of the app, each under its own script that
// moves only its board, with two accounts of one local service that pairs them, over real sockets on
// the loopback. Each script reports every goal it saw and the requests it sent; the phones must agree
// on every goal and on the result, and each posts its side of it once.

#include "engine/testing/delaying_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::DelayingRelay;

fs::path Scripts() { return CORVANE_MATCH_SCRIPTS; }

/// A free port on the loopback, of the given socket type.
int FreePort(int type) {
  const int s = socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

/// A program of the build, started with its input from a pipe and its output kept in a file.
class Program {
 public:
  Program(const std::vector<std::string>& arguments, const fs::path& output) : output_(output) {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    input_ = in[1];
  }
  ~Program() {
    if (input_ >= 0) close(input_);
    Kill();
  }
  void Write(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t n = write(input_, text.data() + at, text.size() - at);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// Waits until the output holds `text`; false if the program ends or the time passes first.
  bool Shows(const std::string& text, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (Output().find(text) != std::string::npos) return true;
      if (Ended()) return Output().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool Ended() {
    if (!pid_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  /// Waits for the program to end; its exit status, or none when it is still running.
  std::optional<int> Finish(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!Ended() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return pid_ ? std::nullopt : std::optional<int>(status_);
  }
  void Kill() {
    if (!pid_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    status_ = -1;
  }

 private:
  fs::path output_;
  pid_t pid_ = 0;
  int input_ = -1;
  int status_ = -1;
};

/// An HTTP relay in front of the service whose replies to one route come only after a delay, as a slow
/// service sends them; every other reply passes at once. One request a connection.
class SlowRoute {
 public:
  SlowRoute(int servicePort, std::string route, double seconds)
      : servicePort_(servicePort), route_(std::move(route)), seconds_(seconds) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    listen(listener_, 64);
    accepter_ = std::thread([this] { Accept(); });
  }
  ~SlowRoute() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    accepter_.join();
    close(listener_);
    {
      // A phone that is still running may hold a connection open without a request on it.
      std::lock_guard<std::mutex> lock(open_);
      for (int phone : phones_) shutdown(phone, SHUT_RDWR);
    }
    for (std::thread& t : relays_) t.join();
  }
  int Port() const { return port_; }
  int Slowed() const { return slowed_; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }
  void Accept() {
    while (!stopping_) {
      const int phone = accept(listener_, nullptr, nullptr);
      if (phone < 0) return;
      std::lock_guard<std::mutex> lock(open_);
      phones_.insert(phone);
      relays_.emplace_back([this, phone] { Relay(phone); });
    }
  }
  /// The request whole (its head and as much body as it declares), with the connection to close after it.
  static std::string ReadRequest(int from) {
    std::string data;
    char chunk[65536];
    std::size_t head = std::string::npos;
    while ((head = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = recv(from, chunk, sizeof chunk, 0);
      if (n <= 0) return {};
      data.append(chunk, static_cast<std::size_t>(n));
    }
    std::size_t length = 0;
    static const std::regex declared(R"(\r\ncontent-length:\s*(\d+))", std::regex::icase);
    std::smatch m;
    const std::string headText = data.substr(0, head);
    if (std::regex_search(headText, m, declared)) length = std::stoul(m[1].str());
    while (data.size() < head + 4 + length) {
      const ssize_t n = recv(from, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      data.append(chunk, static_cast<std::size_t>(n));
    }
    static const std::regex keep(R"(\r\nconnection:[^\r]*)", std::regex::icase);
    return std::regex_replace(headText, keep, "") + "\r\nConnection: close\r\n\r\n" + data.substr(head + 4);
  }
  void Relay(int phone) {
    const std::string request = ReadRequest(phone);
    const int service = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(servicePort_);
    std::string reply;
    if (!request.empty() && connect(service, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      send(service, request.data(), request.size(), MSG_NOSIGNAL);
      char chunk[65536];
      for (ssize_t n; (n = recv(service, chunk, sizeof chunk, 0)) > 0;)
        reply.append(chunk, static_cast<std::size_t>(n));
    }
    close(service);
    const std::string path = request.substr(0, request.find("\r\n"));
    if (path.find(" " + route_) != std::string::npos || path.find(route_ + " ") != std::string::npos) {
      ++slowed_;
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds_));
    }
    send(phone, reply.data(), reply.size(), MSG_NOSIGNAL);
    std::lock_guard<std::mutex> lock(open_);
    phones_.erase(phone);
    close(phone);
  }

  int servicePort_ = 0, port_ = 0, listener_ = -1;
  std::string route_;
  double seconds_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> slowed_{0};
  std::thread accepter_;
  std::vector<std::thread> relays_;
  std::mutex open_;
  std::set<int> phones_;
};

/// What one phone's script reported.
struct Seen {
  std::vector<std::string> goals;  // "H:C" after each goal, host first
  std::string end;                 // the "match ..." line
  std::vector<std::string> posts;  // the "win_status" of each POST /exercises
  std::vector<double> served;      // the seconds of play at which a stranded puck was served again
};

Seen Read(const std::string& output) {
  Seen seen;
  std::istringstream in(output);
  static const std::regex status(R"re("win_status"\s*:\s*"([^"]*)")re");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("goal ")) seen.goals.push_back(line.substr(5));
    if (line.starts_with("match ")) seen.end = line;
    if (line.starts_with("served again ")) seen.served.push_back(std::stod(line.substr(line.rfind(' ') + 1)));
    if (line.starts_with("POST ") && line.find("/exercises ") != std::string::npos) {
      std::smatch m;
      seen.posts.push_back(std::regex_search(line, m, status) ? m[1].str() : "none");
    }
  }
  return seen;
}

/// The two phones, one local service, and the scripts of the two phones. A script runs in two parts:
/// up to its "tap Join", both phones at once; after it, the phone that is to host goes first and the
/// other follows once the host's lobby is up, so that the service makes the first one the host.
class TwoPhones : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("corvane-two-phones-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "host");
    fs::create_directories(root_ / "service");
    const int port = FreePort(SOCK_STREAM);
    std::vector<std::string> args = {
        CORVANE_SERVICE, "--port", std::to_string(port), "--data", (root_ / "service").string(),
        "--quiet-mail"};
    const fs::path bundles = fs::path(CORVANE_DRIVE).parent_path() / ".." / "assets" / "AssetBundles";
    std::vector<fs::path> versions;
    for (const auto& e : fs::directory_iterator(bundles)) versions.push_back(e.path());
    std::sort(versions.begin(), versions.end());
    if (!versions.empty()) args.insert(args.end(), {"--bundles", versions.back().string()});
    args.insert(args.end(), {"--videos", CORVANE_VIDEOS});
    service_ = std::make_unique<Program>(args, root_ / "service.out");
    servicePort_ = port;
    address_ = "http://127.0.0.1:" + std::to_string(port) + "/krv_api";
    ASSERT_TRUE(WaitForService(port));
    // Each phone reads its mails from the service's outbox.
    for (const char* phone : {"host", "client"}) {
      fs::create_directories(root_ / phone);
      fs::create_symlink(root_ / "service", root_ / phone / "service");
    }
  }
  /// The service's address through a relay in front of it.
  std::string Through(int relayPort) const {
    return "http://127.0.0.1:" + std::to_string(relayPort) + "/krv_api";
  }
  int ServicePort() const { return servicePort_; }

  void TearDown() override {
    host.reset();
    client.reset();
    service_.reset();
    if (!HasFailure()) fs::remove_all(root_);
  }

  static bool WaitForService(int port) {
    for (int i = 0; i < 200; ++i) {
      const int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<std::uint16_t>(port));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool up = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(s);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  static std::pair<std::string, std::string> Parts(const std::string& script) {
    std::ifstream in(Scripts() / script);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto join = all.find("\ntap Join\n");
    EXPECT_NE(join, std::string::npos) << script;
    return {all.substr(0, join + 1), all.substr(join + 1)};
  }

  /// A phone; a "--service" among the extra options takes the place of the service's own address.
  std::unique_ptr<Program> Phone(const std::string& name, std::vector<std::string> extra) {
    std::string service = address_;
    if (auto at = std::find(extra.begin(), extra.end(), "--service");
        at != extra.end() && at + 1 != extra.end()) {
      service = *(at + 1);
      extra.erase(at, at + 2);
    }
    std::vector<std::string> args = {
        CORVANE_DRIVE, "--headless", "--keep-match-in-background", "--data", (root_ / name).string(),
        "--service",   service};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<Program>(args, root_ / (name + ".out"));
  }

  /// Starts both phones on their scripts; the host's extra options and the client's.
  void Start(const std::string& hostScript, const std::string& clientScript,
             std::vector<std::string> hostOptions = {}, std::vector<std::string> clientOptions = {}) {
    const auto [hostFirst, hostRest] = Parts(hostScript);
    const auto [clientFirst, clientRest] = Parts(clientScript);
    host = Phone("host", std::move(hostOptions));
    client = Phone("client", std::move(clientOptions));
    host->Write(hostFirst);
    client->Write(clientFirst);
    ASSERT_TRUE(host->Shows("\ngame 42 ", 240)) << host->Output();
    ASSERT_TRUE(client->Shows("\ngame 42 ", 240)) << client->Output();
    host->Write(hostRest);
    host->CloseInput();
    ASSERT_TRUE(host->Shows("scene: AirhockeyLobbyScene", 60)) << host->Output();
    client->Write(clientRest);
    client->CloseInput();
  }

  /// Both phones' scripts end, and each saw what the other did.
  std::pair<Seen, Seen> BothFinish() {
    const std::optional<int> hostStatus = host->Finish(400);
    const std::optional<int> clientStatus = client->Finish(60);
    EXPECT_EQ(hostStatus, 0) << host->Output();
    EXPECT_EQ(clientStatus, 0) << client->Output();
    return {Read(host->Output()), Read(client->Output())};
  }

  fs::path root_;
  int servicePort_ = 0;
  std::string address_;
  std::unique_ptr<Program> service_;
  std::unique_ptr<Program> host, client;
};

/// Both phones played the same match to its end: the same goals in the same order, one post each, one
/// the win and the other the loss, as the final score says.
void ExpectOneMatch(const Seen& host, const Seen& client, const std::string& winner) {
  EXPECT_EQ(host.goals, client.goals) << "both phones see every goal, in the same order";
  std::string goals;
  for (const std::string& g : host.goals) goals += (goals.empty() ? "" : ",") + g;
  std::cout << "goals on both phones: " << goals << "\n";
  ASSERT_FALSE(host.goals.empty());
  // Five goals end the match early; otherwise the clock does, with the winner ahead.
  const std::string last = host.goals.back();
  const int hostGoals = std::stoi(last), clientGoals = std::stoi(last.substr(last.find(':') + 1));
  EXPECT_GT(winner == "host" ? hostGoals - clientGoals : clientGoals - hostGoals, 0) << last;
  EXPECT_EQ(host.posts, std::vector<std::string>{winner == "host" ? "1" : "0"});
  EXPECT_EQ(client.posts, std::vector<std::string>{winner == "host" ? "0" : "1"});
  EXPECT_TRUE(host.end.starts_with("match over " + last)) << host.end;
  EXPECT_TRUE(client.end.starts_with("match over " + last)) << client.end;
}

TEST_F(TwoPhones, TheHostWinsAndBothPhonesAgree) {
  Start("host_plays.drive", "client_still.drive");
  const auto [hostSeen, clientSeen] = BothFinish();
  ExpectOneMatch(hostSeen, clientSeen, "host");
  EXPECT_TRUE(hostSeen.end.ends_with(" win")) << hostSeen.end;
  EXPECT_TRUE(clientSeen.end.ends_with(" lose")) << clientSeen.end;
}

TEST_F(TwoPhones, TheClientWinsThroughADelayingRelay) {
  const int hostPort = FreePort(SOCK_DGRAM);
  DelayingRelay relay(hostPort, 0.08);
  Start("host_weak.drive", "client_plays.drive", {"--session-port", std::to_string(hostPort)},
        {"--session-relay", std::to_string(relay.Port())});
  const auto [hostSeen, clientSeen] = BothFinish();
  ExpectOneMatch(hostSeen, clientSeen, "client");
  EXPECT_TRUE(hostSeen.end.ends_with(" lose")) << hostSeen.end;
  EXPECT_TRUE(clientSeen.end.ends_with(" win")) << clientSeen.end;
}

// As play starts both phones lean their boards forward until their paddles stand on their inner bounds,
// and hold them there: the puck they met is caught between them on the centre line, where neither
// can get behind it. The host serves it again once it has lain there the time a stranded puck is given,
// both phones see it served, and the match goes on to its goals and its end. Both boards are held in a
// rig, so that the two paddles are mirror images and catch the puck between them.
TEST_F(TwoPhones, APuckStrandedOnTheCentreLineIsServedAgainAndTheMatchGoesOn) {
  Start("host_jams.drive", "client_jams.drive");
  const auto [hostSeen, clientSeen] = BothFinish();
  ASSERT_EQ(hostSeen.served.size(), 1u) << host->Output();
  ASSERT_EQ(clientSeen.served.size(), 1u) << client->Output();
  // The paddles may move 2 s into play and meet the puck within the next second; 3 s at rest follow.
  EXPECT_GT(hostSeen.served[0], 5) << host->Output();
  EXPECT_LT(hostSeen.served[0], 7.5) << host->Output();
  EXPECT_NEAR(clientSeen.served[0], hostSeen.served[0], 0.5);
  // The paddle held on the centre line sends many of the other's strikes back: either may win.
  ASSERT_FALSE(hostSeen.goals.empty()) << host->Output();
  const std::string last = hostSeen.goals.back();
  ExpectOneMatch(hostSeen, clientSeen,
                 std::stoi(last) > std::stoi(last.substr(last.find(':') + 1)) ? "host" : "client");
}

// A phone whose service answers slowly waits for the reply before its next frame; meanwhile it still
// answers the other phone, which must not take it for gone: the match goes on to its end.
TEST_F(TwoPhones, ASlowServiceOnOnePhoneDoesNotEndTheMatch) {
  SlowRoute slow(ServicePort(), "/krv_api/get_un_by_uniqueid", 7);
  Start("host_plays.drive", "client_still.drive", {}, {"--service", Through(slow.Port())});
  const auto [hostSeen, clientSeen] = BothFinish();
  EXPECT_GT(slow.Slowed(), 0) << "the opponent's name is fetched while the phones are linked";
  ExpectOneMatch(hostSeen, clientSeen, "host");
  EXPECT_EQ(host->Output().find("has left the game"), std::string::npos) << host->Output();
}

TEST_F(TwoPhones, ADoubleTapLosesAndTheOtherPhoneWins) {
  Start("host_plays.drive", "client_leaves.drive");
  const auto [hostSeen, clientSeen] = BothFinish();
  EXPECT_EQ(clientSeen.posts, std::vector<std::string>{"0"}) << client->Output();
  EXPECT_EQ(hostSeen.posts, std::vector<std::string>{"1"}) << host->Output();
  EXPECT_NE(host->Output().find("Cleo Plank has left the game"), std::string::npos) << host->Output();
}

TEST_F(TwoPhones, AKilledPhoneGivesTheOtherTheWin) {
  Start("host_plays.drive", "client_killed.drive");
  ASSERT_TRUE(client->Shows("match on", 120)) << client->Output();
  client->Kill();
  const std::optional<int> hostStatus = host->Finish(120);
  EXPECT_EQ(hostStatus, 0) << host->Output();
  const Seen hostSeen = Read(host->Output());
  EXPECT_EQ(hostSeen.posts, std::vector<std::string>{"1"}) << host->Output();
  EXPECT_TRUE(hostSeen.end.starts_with("match over")) << hostSeen.end;
  EXPECT_NE(host->Output().find("Cleo Plank has left the game"), std::string::npos) << host->Output();
}

}  // namespace
}  // namespace corvane
