// The program's command line: what it takes, and what it refuses with one clear line and a failing
// status before any window opens.

#include "app/app_runtime.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(AppOptions, TakesOnlyAServiceAddressThatCanBeReached) {
  struct Case {
    std::vector<std::string> arguments;
    bool taken;
  } cases[] = {
      {{"--service", "http://127.0.0.1:8547/krv_api"}, true},
      {{"--service", "http://localhost:8547/krv_api"}, true},
      {{"--service", "https://api.example.com/krv_api"}, true},
      {{"--service", "http://dev.example.com/krv_api", "--allow-plain-http"}, true},  // in either order
      {{"--service", "notaurl"}, false},
      {{"--service", "127.0.0.1:8547/krv_api"}, false},
      {{"--service", "http://"}, false},
      {{"--service", "ftp://127.0.0.1/krv_api"}, false},
      {{"--service", "http://dev.example.com/krv_api"}, false},  // plain http away from this machine
  };
  for (const Case& c : cases) {
    std::string error;
    const bool taken = ParseAppOptions(c.arguments, error).has_value();
    EXPECT_EQ(taken, c.taken) << c.arguments[1] << ": " << error;
    if (!taken) {
      EXPECT_NE(error.find(c.arguments[1]), std::string::npos) << "the error names the address: " << error;
    }
  }
}

/// The program itself, as a user starts it: its exit status and what it wrote to standard error.
struct Outcome {
  int status = -1;
  std::vector<std::string> errors;
};

Outcome RunProgram(const std::string& arguments, const std::string& folder) {
  const std::string log = folder + "/stderr.txt";
  const std::string command = std::string(CORVANE_PROGRAM) + " " + arguments + " >/dev/null 2>" + log;
  Outcome out;
  const int raw = std::system(command.c_str());
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) out.errors.push_back(line);
  return out;
}

TEST(AppProgram, ABadDataFolderOrServiceEndsAtOnceWithOneLine) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(QFile(dir.path() + "/file").open(QIODevice::WriteOnly));
  // Nothing listens on the discard port, so no run reaches any service.
  const std::string offline = " --service http://127.0.0.1:9/krv_api";
  struct Case {
    std::string arguments;
    std::string named;  // what the first line of the error must name ("" when the run succeeds)
  } cases[] = {
      {"--headless --frames 100 --data /proc/corvane-data" + offline, "/proc/corvane-data"},
      {"--headless --frames 100 --data " + root + "/file/data" + offline, root + "/file/data"},
      {"--headless --frames 100 --service notaurl", "notaurl"},
      {"--headless --frames 5 --data " + root + "/fresh/data" + offline, ""},
  };
  for (const Case& c : cases) {
    const Outcome out = RunProgram(c.arguments, root);
    std::ostringstream said;
    for (const std::string& line : out.errors) said << line << "\n";
    if (c.named.empty()) {
      EXPECT_EQ(out.status, 0) << c.arguments << "\n" << said.str();
      continue;
    }
    EXPECT_NE(out.status, 0) << c.arguments;
    ASSERT_FALSE(out.errors.empty()) << c.arguments;
    EXPECT_EQ(out.errors[0].rfind("corvane: ", 0), 0u) << said.str();
    EXPECT_NE(out.errors[0].find(c.named), std::string::npos) << said.str();
    // Nothing of a started app follows the line that says why; at most the usage.
    std::string rest = said.str().substr(out.errors[0].size() + 1);
    EXPECT_TRUE(rest.empty() || rest == AppUsage()) << said.str();
  }
}

TEST(AppProgram, AWindowedRunKeepsItsLogInTheDataFolderAndTellsTheTerminalWhereOnce) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir dir;
  const std::string data = dir.path().toStdString() + "/data";
  const std::string run =
      "--frames 30 --timeout 120 --data " + data + " --service http://127.0.0.1:9/krv_api";
  const std::string log = data + "/corvane.log";
  for (int start = 0; start < 2; ++start) {
    const Outcome out = RunProgram(run, dir.path().toStdString());
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.errors, std::vector<std::string>{"The app's log: " + log});
    EXPECT_GT(std::filesystem::file_size(log), 0u);
  }
  // The run before is kept beside it.
  EXPECT_GT(std::filesystem::file_size(log + ".1"), 0u);
  const Outcome terminal = RunProgram("--log - --headless " + run, dir.path().toStdString());
  EXPECT_EQ(terminal.status, 0);
  for (const std::string& line : terminal.errors) EXPECT_EQ(line.find("The app's log"), std::string::npos);
}

}  // namespace
}  // namespace corvane
