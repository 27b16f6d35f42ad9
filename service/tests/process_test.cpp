// The program itself, started the way ./run and the drive start it, by a parent that may end at any
// moment, or stopped while it is still starting.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(probe);
  return ntohs(address.sin_port);
}

bool Listens(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return ok;
}

/// Reaps `pid` (a child of this process) if it ends within the time.
bool EndsWithin(pid_t pid, std::chrono::milliseconds time) {
  for (auto waited = 0ms; waited < time; waited += 10ms) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

struct ServiceProcess : ::testing::Test {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("corvane-service-process-" + std::to_string(::getpid()));
  int port = FreePort();

  // An orphaned service is handed to this process, which can then see it end and reap it.
  void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
  void TearDown() override {
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    std::filesystem::remove_all(data);
  }

  /// The service's command line, with `--parent` naming `parent` when it is not 0.
  std::vector<std::string> Arguments(pid_t parent) const {
    std::vector<std::string> a{CORVANE_SERVICE_PROGRAM, "--port",      std::to_string(port), "--data",
                               data.string(),           "--quiet-mail"};
    if (parent) a.insert(a.end(), {"--parent", std::to_string(parent)});
    return a;
  }
  static pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }
};

TEST_F(ServiceProcess, EndsWithTheParentThatStartedItWhenEverThatParentEnds) {
  // The parent is killed after the service serves, or ends before the service even runs its first line.
  for (const bool parentWaitsForTheService : {true, false}) {
    SCOPED_TRACE(parentWaitsForTheService ? "killed while it serves" : "gone before it starts");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t parent = ::fork();
    if (parent == 0) {
      const pid_t service = Spawn(Arguments(::getpid()));
      (void)!::write(pipe[1], &service, sizeof service);
      if (!parentWaitsForTheService) ::_exit(0);
      for (;;) ::pause();
    }
    pid_t service = 0;
    const bool told = ::read(pipe[0], &service, sizeof service) == static_cast<ssize_t>(sizeof service);
    ::close(pipe[0]);
    ::close(pipe[1]);
    if (told && parentWaitsForTheService) {
      for (auto waited = 0ms; !Listens(port) && waited < 10s; waited += 20ms)
        std::this_thread::sleep_for(20ms);
      EXPECT_TRUE(Listens(port)) << "the service does not start";
    }
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);
    ASSERT_TRUE(told);
    const bool ended = EndsWithin(service, 5s);
    EXPECT_TRUE(ended) << "the service outlived its parent";
    if (!ended) {
      ::kill(service, SIGKILL);
      ::waitpid(service, nullptr, 0);
    }
  }
}

TEST_F(ServiceProcess, AStopAskedForWhileItStartsIsNotLost) {
  for (const auto delay : {0ms, 2ms, 5ms, 10ms, 20ms, 50ms}) {
    SCOPED_TRACE(delay.count());
    const pid_t service = Spawn(Arguments(0));
    std::this_thread::sleep_for(delay);
    ::kill(service, SIGTERM);
    const bool ended = EndsWithin(service, 5s);
    EXPECT_TRUE(ended) << "a stop signal was lost";
    if (!ended) {
      ::kill(service, SIGKILL);
      ::waitpid(service, nullptr, 0);
    }
  }
}

}  // namespace
