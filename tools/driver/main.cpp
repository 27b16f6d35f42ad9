// corvane-drive: runs the real app on the engine clock and reads one command a line.

#include "app/app_runtime.h"
#include "driver/session.h"
#include "engine/base/log.h"
#include "engine/net/session.h"
#include "engine/ports/video.h"
#include "engine/scene/engine.h"
#include "platform/host/allocator.h"
#include "platform/motion/simulated_board.h"
#include "platform/ports/desktop_ports.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using corvane::drive::Failure;

struct DriveOptions {
  std::uint64_t seed = 1;
  std::string data;
  std::string service;  // an outside service to use instead of starting one
  bool headless = false;
  bool keepMatchInBackground = false;  // two drives on one desktop play an online match
  std::string script;
};

void Usage() {
  std::cout
      << "usage: tools/drive [--seed N] [--data DIR] [--service URL] [--headless] "
         "[--keep-match-in-background]\n"
         "                   [--session-port N] [--session-relay PORT] [SCRIPT]\n"
         "Runs the app against its own local service (or the one at URL, whose data is DIR/service)\n"
         "and reads one command a line (standard input without SCRIPT). Answers go to standard output,\n"
         "the log to standard error; the first command that fails prints \"error: ...\" and the exit\n"
         "status is 1. A hosting phone of the online match listens on --session-port; a joining one\n"
         "reaches its host through a relay on --session-relay of the loopback.\n"
         "Each reply and each film's event lands a fixed number of engine frames after it was asked for,\n"
         "and the wall clock starts at 2026-03-02 09:00 UTC and runs with engine time, so one seed and\n"
         "one script give one run. \"wait\" counts engine time, which runs far ahead of the wall clock:\n"
         "wait for the service with \"settle\", \"await\" or \"gone\".\n\ncommands:\n";
  for (const auto& [name, usage] : corvane::drive::CommandUsages()) std::cout << "  " << usage << "\n";
}

std::uint16_t Port(const std::string& text) {
  unsigned port = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), port).ec != std::errc() || port == 0 ||
      port > 65535)
    throw std::invalid_argument("bad port " + text);
  return static_cast<std::uint16_t>(port);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

/// A free port on the loopback, for this run's own service.
int FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

bool WaitForPort(int port, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (socket.waitForConnected(50)) return true;
    QThread::msleep(50);
  }
  return false;
}

/// This run's own web service on the loopback, if the build has one; it stops with the run.
class LocalService {
 public:
  bool Start(const std::string& dataFolder) {
    QString program = QCoreApplication::applicationDirPath() + "/corvane-service";
    if (!QFile::exists(program)) {
      corvane::LogWarning("drive: no {} yet; the app runs without a service", program.toStdString());
      return false;
    }
    port_ = FreePort();
    QDir().mkpath(QString::fromStdString(dataFolder));
    process_.setProgram(program);
    clockFile_ = dataFolder + "/clock";
    QStringList arguments{"--port",
                          QString::number(port_),
                          "--data",
                          QString::fromStdString(dataFolder),
                          "--quiet-mail",
                          "--clock",
                          QString::fromStdString(clockFile_)};
    // A run killed from outside (a time-out, kill -9) runs no destructor: the service watches this
    // process and ends with it.
    arguments << "--parent" << QString::number(QCoreApplication::applicationPid());
    // The bundles this build packed: build/assets/AssetBundles/<version>, whatever version the app asks.
    const QDir assets(QCoreApplication::applicationDirPath() + "/../assets/AssetBundles");
    const QStringList versions = assets.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!versions.isEmpty()) arguments << "--bundles" << assets.absoluteFilePath(versions.back());
    // The games' instruction clips, which the service serves in place of the video service.
    if (QDir(CORVANE_VIDEO_DIR).exists()) arguments << "--videos" << CORVANE_VIDEO_DIR;
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start();
    if (!process_.waitForStarted(5000) || !WaitForPort(port_, 5000)) {
      corvane::LogError("drive: the local service did not start");
      return false;
    }
    return true;
  }
  std::string Address() const { return port_ ? fmt::format("http://127.0.0.1:{}/krv_api", port_) : ""; }
  /// The file the service reads its time from ("" when none runs).
  std::string ClockFile() const { return port_ ? clockFile_ : ""; }
  ~LocalService() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
  }

 private:
  QProcess process_;
  int port_ = 0;
  std::string clockFile_;
};

}  // namespace

int main(int argc, char** argv) {
  corvane::TuneAllocator();
  corvane::ReleaseLoadTimePages();
  DriveOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--help" || a == "-h") {
        Usage();
        return 0;
      } else if (a == "--seed") {
        std::string v = value();
        if (std::from_chars(v.data(), v.data() + v.size(), options.seed).ec != std::errc())
          throw std::invalid_argument("bad seed " + v);
      } else if (a == "--data") {
        options.data = value();
      } else if (a == "--service") {
        options.service = value();
      } else if (a == "--headless") {
        options.headless = true;
      } else if (a == "--keep-match-in-background") {
        options.keepMatchInBackground = true;
      } else if (a == "--session-port") {
        corvane::net::Session::routing.hostPort = Port(value());
      } else if (a == "--session-relay") {
        corvane::net::Session::routing.relayPort = Port(value());
      } else if (options.script.empty() && !a.starts_with("--")) {
        options.script = a;
      } else {
        throw std::invalid_argument("unknown option " + a);
      }
    } catch (const std::exception& e) {
      std::cerr << "drive: " << e.what() << "\n";
      return 2;
    }
  }

  // Nothing is shown on screen: windowed runs draw off screen, headless runs draw nothing at all.
  if (options.headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication application(argc, argv);

  // Fresh data unless a folder is named; the service keeps its own beside the app's.
  QTemporaryDir fresh;
  std::string root = options.data.empty() ? fresh.path().toStdString() : options.data;
  corvane::drive::SessionPaths paths{root + "/app", root + "/service", ""};
  QDir().mkpath(QString::fromStdString(paths.data));
  LocalService service;
  if (!options.service.empty())
    paths.service = options.service;
  else if (service.Start(paths.serviceData))
    paths.service = service.Address();

  corvane::AppOptions appOptions;
  appOptions.seed = options.seed;
  appOptions.dataFolder = paths.data;
  appOptions.headless = options.headless;
  appOptions.keepMatchInBackground = options.keepMatchInBackground;
  // A sound device plays on the wall clock; the silent mixer ends each voice on engine time.
  appOptions.sound = false;
  appOptions.service = paths.service;

  std::ifstream file;
  if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::cout << "error: cannot read " << options.script << std::endl;
      return 1;
    }
  }
  std::istream& in = options.script.empty() ? std::cin : file;

  // The app as a phone runs it; "relaunch" closes it and opens it again on the same data. The wall
  // clock goes on across a relaunch, and our own service keeps to it.
  auto clock = std::make_shared<corvane::drive::DriveClock>();
  const std::string serviceClock = service.ClockFile();
  struct RunningApp {
    std::unique_ptr<corvane::AppRuntime> app;
    std::shared_ptr<corvane::drive::PacedHttp> http;
    std::shared_ptr<corvane::drive::PacedVideo> video;
    std::unique_ptr<corvane::drive::AppSession> session;
  };
  auto launch = [&](std::string link, bool online) {
    RunningApp running;
    appOptions.link = std::move(link);
    running.app = std::make_unique<corvane::AppRuntime>(appOptions);
    running.app->Board().SetPointerTiltEnabled(false);
    // Messages and mails stay with the script ("opened"), not the desktop's own apps.
    if (running.app->Ports().phone) running.app->Ports().phone->SetOpensInSystem(false);
    corvane::Engine& engine = running.app->GetEngine();
    // Every request passes the script's switch, so that "network off" cuts the app off, and each
    // reply, like each film's event, lands at a fixed frame after it was asked for.
    running.http = std::make_shared<corvane::drive::PacedHttp>(running.app->Ports().http);
    running.http->SetOnline(online);
    running.http->SetClock(clock);
    if (!serviceClock.empty())
      running.http->beforeSend = [serviceClock](double sentUtc) {
        // Written beside it and renamed over it, so that the service never reads a half-written time
        // (and falls back to its own clock).
        const std::string written = serviceClock + ".new";
        std::ofstream(written) << fmt::format("{:.3f}\n", sentUtc);
        std::error_code failed;
        std::filesystem::rename(written, serviceClock, failed);
      };
    engine.SetService<corvane::HttpPort>(running.http);
    running.video = std::make_shared<corvane::drive::PacedVideo>(running.app->Ports().video);
    engine.SetService<corvane::VideoPort>(running.video);
    clock->Attach(engine);
    engine.SetService<corvane::WallClockPort>(clock);
    corvane::StartApp(*running.app);
    running.session = std::make_unique<corvane::drive::AppSession>(*running.app, std::cout, paths,
                                                                   running.http.get(), running.video.get());
    running.session->Frames(1);
    return running;
  };
  RunningApp running = launch("", true);

  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].starts_with("#")) continue;
    corvane::Log("drive: {}", line);
    const corvane::drive::Command* command = corvane::drive::FindCommand(words[0]);
    try {
      if (!command) throw Failure(fmt::format("unknown command \"{}\" (see tools/drive --help)", words[0]));
      QElapsedTimer timer;
      timer.start();
      corvane::drive::AppSession& session = *running.session;
      (*command)(session, std::vector<std::string>(words.begin() + 1, words.end()));
      session.previousCommandMilliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
      if (std::optional<std::string> link = std::exchange(session.relaunchLink, std::nullopt)) {
        bool online = running.http->Online();
        if (std::exchange(session.freshPhone, false)) {
          static int phones = 1;
          paths.data = root + "/app-" + std::to_string(++phones);
          QDir().mkpath(QString::fromStdString(paths.data));
          appOptions.dataFolder = paths.data;
        }
        // The old app goes entirely, as a killed one would, before the new one starts; the clock stops
        // reading its engine first.
        clock->Detach();
        running.session.reset();
        running.http.reset();
        running.video.reset();
        running.app.reset();
        running = launch(*link, online);
      }
      std::cout.flush();
    } catch (const std::exception& e) {
      std::cout << "error: " << e.what() << " (line " << lineNumber << ": " << line << ")" << std::endl;
      return 1;
    }
  }
  return 0;
}
