// Two phones as two processes of this test program, over loopback sockets: this process hosts, and
// starts a copy of itself that joins as the other phone and reports what it saw on its output.

#include "engine/testing/delaying_relay.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/airhockey_table.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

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
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <thread>

extern char** environ;

namespace corvane {
namespace {

using Kind = AirhockeyMultiplayerPopUpController::Kind;
using Clock = std::chrono::steady_clock;
using testing::DelayingRelay;

struct PhoneServices : testing::FakeServices {
  std::string load;
  void LoadScene(const std::string& scene, std::any argument) override {
    FakeServices::LoadScene(scene, std::move(argument));
    load = scene;
  }
};

/// One phone of the match, in this process.
struct Phone {
  std::shared_ptr<PhoneServices> services = std::make_shared<PhoneServices>();
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
  Engine engine;
  std::unique_ptr<ScriptedPlayer> player;

  Phone(const std::string& id, const std::string& first) {
    engine.SetService<RunServices>(services);
    RegisterAirHockeyGame(engine, *registry);
    RegisterAirHockeyOnlineGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    services->run.CurrenPremiumGameType = PremiumGameType::AirhockeyMultiplayer;
    services->run.SignUpInfo.UniqueID = id;
    services->run.SignUpInfo.FirstName = first;
    engine.LoadSceneNow(scenes::kAirhockeyMultiplayer);
    engine.Frame();
  }
  /// One frame, paced so that engine time runs at most eight times as fast as the clock on the wall.
  void Frame() {
    if (!services->load.empty()) {
      const std::string scene = std::exchange(services->load, "");
      if (engine.HasScene(scene)) engine.LoadSceneNow(scene);
    }
    if (player) ApplyBoardMove(player->Play(engine), engine.Input());
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  AirHockeyMultiplayerGameStateController* Match() {
    return engine.FindComponent<AirHockeyMultiplayerGameStateController>(true);
  }
  std::string Statuses() {
    std::string out;
    for (const std::string& body : services->sent)
      out += nlohmann::json::parse(body).value("win_status", "?");
    return out;
  }
  std::string Scores() {
    auto* m = Match();
    return m ? m->HostScore->Value() + ":" + m->ClientScore->Value() : "-";
  }
  void Join() { engine.FindComponent<AirhockeyJoinScreen>()->JoinButton->Click(); }
  void DoubleTap() {
    for (int tap = 0; tap < 2; ++tap) {
      engine.Input().touches = {Touch{1, TouchPhase::Ended}};
      Frame();
      engine.Input().touches.clear();
      Frame();
    }
  }
};

/// The other phone's process: it joins the host on the port it is given and plays as told.
struct ChildProcess {
  pid_t pid = 0;
  int output = -1;
  std::string seen;

  ChildProcess(int port, const std::string& play) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string filter = "--gtest_filter=JoiningPhoneProcess.PlaysAsToldAndReports";
    const std::string portVar = "CORVANE_MATCH_PORT=" + std::to_string(port);
    const std::string playVar = "CORVANE_MATCH_PLAY=" + play;
    std::vector<std::string> env = {portVar, playVar};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::vector<char*> argv = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
    EXPECT_EQ(posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output = pipeEnds[0];
    fcntl(output, F_SETFL, O_NONBLOCK);
  }
  void Read() {
    char buffer[4096];
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;)
      seen.append(buffer, static_cast<std::size_t>(n));
  }
  /// The value the other phone reported under a key, "" when it has not.
  std::string Report(const std::string& key) {
    Read();
    const std::string mark = "REPORT " + key + " ";
    const auto at = seen.rfind(mark);
    if (at == std::string::npos) return {};
    const auto end = seen.find('\n', at);
    return seen.substr(at + mark.size(), end - at - mark.size());
  }
  /// Whether the other phone has reported, which it does once, when its match is over.
  bool Reported() {
    Read();
    return seen.find("REPORT STATUS ") != std::string::npos;
  }
  /// Whether the process has ended; what it wrote is then read to the end.
  bool Exited() {
    int status = 0;
    if (pid && waitpid(pid, &status, WNOHANG) == pid) pid = 0;
    Read();
    return pid == 0;
  }
  bool Finished(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!Exited()) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  void Kill() {
    if (pid) kill(pid, SIGKILL);
    Finished(5);
  }
  ~ChildProcess() {
    if (pid) Kill();
    close(output);
  }
};

/// This process hosts: it opens its session, then starts the other phone, maybe through a relay.
struct TwoProcesses : ::testing::Test {
  std::optional<int> port;
  std::unique_ptr<Phone> host;

  TwoProcesses() {
    AHMSessionRunner::addedDelaySeconds = 0;
    AHMSessionRunner::matchmaker = [this](Engine&, int p, std::function<void(const MatchTicket&)> answer) {
      MatchTicket ticket;
      ticket.ok = ticket.host = true;
      port = p;
      answer(ticket);
    };
  }
  ~TwoProcesses() override { AHMSessionRunner::matchmaker = nullptr; }

  std::unique_ptr<ChildProcess> StartBoth(const std::string& play,
                                          std::unique_ptr<DelayingRelay>* relay = nullptr, double delay = 0) {
    host = std::make_unique<Phone>("1001", "Hana");
    host->Join();
    for (int i = 0; i < 20 && !port; ++i) host->Frame();
    EXPECT_TRUE(port);
    int joinAt = *port;
    if (relay) {
      *relay = std::make_unique<DelayingRelay>(*port, delay);
      joinAt = (*relay)->Port();
    }
    return std::make_unique<ChildProcess>(joinAt, play);
  }
  /// Frames of this phone until `done`. What the phones wait for comes of itself (the other process
  /// starting and joining, its report, a time-out of the link); the deadline only keeps a test that has
  /// gone wrong from hanging, and is long enough for a machine under any load.
  bool HostUntil(const std::function<bool()>& done, double seconds = kHangGuard) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (done()) return true;
      host->Frame();
    }
    return done();
  }
  static constexpr double kHangGuard = 150;
  /// At most `frames` frames of this phone until `done`: for what this phone's own clock decides.
  bool HostFor(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      host->Frame();
    }
    return done();
  }
  /// Until play runs, or the other phone has given up.
  bool UntilPlaying(ChildProcess& other) {
    return HostUntil([&] { return Playing() || other.Exited(); }) && Playing();
  }
  bool Playing() { return host->Match() && host->Match()->State() == AHMGameState::Running; }
  /// The scores as they changed on this phone, "0:0,1:0,...".
  std::string goals;
  void Note() {
    const std::string now = host->Scores();
    if (goals.empty() ||
        goals.substr(goals.rfind(',') == std::string::npos ? 0 : goals.rfind(',') + 1) != now)
      goals += (goals.empty() ? "" : ",") + now;
  }
};

/// Two processes keep no common clock, so who wins is theirs to play out; what must hold is that both
/// phones saw the same goals and the same result, and that each posted its side of it once.
struct PlayedOut : TwoProcesses {
  void Check(ChildProcess& other) {
    // The host's clock ends the match, however long the other phone takes to follow it.
    constexpr int kMatchFrames =
        static_cast<int>(AirHockeyMultiplayerGameStateController::_gameSessionLength + 20) * 60;
    ASSERT_TRUE(HostFor([&] { return Note(), host->Match()->_isGameOver; }, kMatchFrames));
    // The other phone reports once it has heard the result.
    ASSERT_TRUE(HostUntil([&] { return other.Reported() || other.Exited(); }) && other.Reported())
        << other.seen;
    EXPECT_EQ(other.Report("SCORES"), host->Scores());
    EXPECT_EQ(other.Report("GOALS"), goals) << "both phones see every goal, in the same order";
    EXPECT_NE(host->Scores(), "0:0");
    const int mine = std::stoi(host->Scores()),
              theirs = std::stoi(host->Scores().substr(host->Scores().find(':') + 1));
    const std::string expected = mine == theirs ? "2" : mine > theirs ? "1" : "0";
    EXPECT_EQ(host->Statuses(), expected);
    EXPECT_EQ(other.Report("STATUS"), expected == "2" ? "2" : expected == "1" ? "0" : "1");
  }
};

TEST_F(PlayedOut, BothPhonesAgreeOnEveryGoalAndTheResult) {
  auto other = StartBoth("strong");
  ASSERT_TRUE(UntilPlaying(*other)) << other->seen;
  host->player = std::make_unique<AirHockeyOnlinePlayer>();
  Check(*other);
}

TEST_F(PlayedOut, TheyAgreeUnderAddedDelay) {
  std::unique_ptr<DelayingRelay> relay;
  auto other = StartBoth("strong", &relay, 0.06);
  ASSERT_TRUE(UntilPlaying(*other)) << other->seen;
  host->player = std::make_unique<AirHockeyOnlinePlayer>();
  Check(*other);
}

TEST_F(TwoProcesses, ADoubleTapOnTheOtherPhoneGivesTheHostTheWin) {
  auto other = StartBoth("doubletap");
  ASSERT_TRUE(UntilPlaying(*other)) << other->seen;
  ASSERT_TRUE(HostUntil([&] { return !host->Statuses().empty(); })) << other->seen;
  EXPECT_EQ(host->Statuses(), "1");
  auto* pops = host->engine.FindComponent<AirhockeyMultiplayerPopUpController>(true);
  EXPECT_TRUE(pops->NoticeShown() || pops->Shown() == Kind::OpponentLeft);
  ASSERT_TRUE(other->Finished(kHangGuard)) << other->seen;
  EXPECT_EQ(other->Report("STATUS"), "0");
}

TEST_F(TwoProcesses, AKilledProcessGivesTheOtherPhoneTheWin) {
  auto other = StartBoth("still");
  ASSERT_TRUE(UntilPlaying(*other)) << other->seen;
  other->Kill();
  // The link's own time-out tells the host.
  ASSERT_TRUE(HostUntil([&] { return !host->Statuses().empty(); }));
  EXPECT_EQ(host->Statuses(), "1");
}

/// The joining phone, run only as the copy that the tests above start.
TEST(JoiningPhoneProcess, PlaysAsToldAndReports) {
  const char* portText = std::getenv("CORVANE_MATCH_PORT");
  if (!portText) GTEST_SKIP() << "started by the two-process tests";
  const std::string play = std::getenv("CORVANE_MATCH_PLAY") ? std::getenv("CORVANE_MATCH_PLAY") : "still";
  AHMSessionRunner::matchmaker = [port = std::atoi(portText)](
                                     Engine&, int, std::function<void(const MatchTicket&)> answer) {
    MatchTicket ticket;
    ticket.ok = true;
    ticket.address = "127.0.0.1";
    ticket.port = port;
    answer(ticket);
  };
  Phone phone("1002", "Cleo");
  phone.Join();
  // It plays until its match is over, however long that takes on a busy machine: the test that started
  // it keeps the deadline, and ends it. Should that process go first, so does this one.
  const pid_t starter = getppid();
  bool tapped = false;
  int frames = 0;
  std::string goals;
  while (getppid() == starter && phone.services->sent.empty()) {
    phone.Frame();
    auto* match = phone.Match();
    if (!match || match->State() == AHMGameState::Starting) continue;
    if (!phone.player && play != "still" && play != "doubletap")
      phone.player = std::make_unique<AirHockeyOnlinePlayer>(
          play == "weak" ? 50 : AirHockeyOnlinePlayer::kLatencyFrames);
    const std::string now = phone.Scores();
    if (goals.empty() ||
        goals.substr(goals.rfind(',') == std::string::npos ? 0 : goals.rfind(',') + 1) != now)
      goals += (goals.empty() ? "" : ",") + now;
    if (play == "doubletap" && !tapped && ++frames > 120) {
      phone.DoubleTap();
      tapped = true;
    }
  }
  for (int i = 0; i < 30; ++i) phone.Frame();
  std::cout << "REPORT GOALS " << goals << "\nREPORT SCORES " << phone.Scores() << "\nREPORT STATUS "
            << phone.Statuses() << std::endl;
  AHMSessionRunner::matchmaker = nullptr;
}

}  // namespace
}  // namespace corvane
