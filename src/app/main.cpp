#include "app/app_runtime.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "platform/host/allocator.h"
#include "platform/host/engine_host.h"
#include "platform/ports/qt_video.h"
#include "platform/window/app_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// Sends everything written to standard error from here on (the app's log, Qt's and its libraries'
/// messages) to the file, keeping the run before as "FILE.1", and says once on the terminal where it
/// goes. False, with the terminal told why, when the file cannot be written; the log then stays there.
bool LogToFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) std::filesystem::rename(path, path + ".1", ignored);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "corvane: cannot write the log to %s; it stays here\n", path.c_str());
    return false;
  }
  std::fprintf(stderr, "The app's log: %s\n", path.c_str());
  std::fflush(stderr);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  return true;
}

/// Runs without a window on the wall clock, a frame each 60th of a second.
void RunHeadless(corvane::AppRuntime& app, QTimer& timer) {
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(&timer, &QTimer::timeout, qApp, [&app, clock] {
    double seconds = static_cast<double>(clock->nsecsElapsed()) / 1e9;
    clock->restart();
    app.Host().Advance(seconds);
  });
  timer.start(16);
}

}  // namespace

int main(int argc, char** argv) {
  corvane::TuneAllocator();
  corvane::ReleaseLoadTimePages();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& a : arguments)
    if (a == "--help" || a == "-h") {
      std::fputs(corvane::AppUsage().c_str(), stdout);
      return 0;
    }
  std::string error;
  auto options = corvane::ParseAppOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "corvane: %s\n%s", error.c_str(), corvane::AppUsage().c_str());
    return 2;
  }
  if (options->headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // One thread draws and steps: the engine runs just before each picture is prepared, and Quick 3D's
  // custom materials have crashed under the threaded loop.
  if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
  corvane::PreferFfmpegMedia();
  if (options->unpaced) {
    qputenv("vblank_mode", "0");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  }
  QElapsedTimer launch;
  launch.start();
  QGuiApplication::setApplicationName(QStringLiteral("Corvane"));
  QGuiApplication::setOrganizationName(QStringLiteral("Corvane"));
  // Without its data folder the app could keep nothing: no sign-in, no workout. Checked before any
  // window opens.
  if (const std::string problem = corvane::AppDataFolderProblem(*options); !problem.empty()) {
    std::fprintf(stderr, "corvane: %s\n", problem.c_str());
    return 2;
  }
  if (const std::string log = corvane::AppLogFile(*options); !log.empty()) LogToFile(log);
  QGuiApplication application(argc, argv);

  corvane::AppRuntime app(*options);
  corvane::StartApp(app);

  QTimer headlessTimer;
  if (options->headless) {
    RunHeadless(app, headlessTimer);
  } else {
    app.DriveFromDisplay();
  }
  if (options->exitAfterFirstFrame) {
    if (app.Window()) {
      app.Window()->OnFirstFrame([&launch] {
        corvane::Log("first frame drawn {} ms after launch", launch.elapsed());
        QTimer::singleShot(0, qApp, [] { QGuiApplication::exit(0); });
      });
    } else {
      QTimer::singleShot(0, qApp, [] { QGuiApplication::exit(0); });
    }
  }
  if (options->frames > 0) {
    app.Host().afterFrame = [&app, frames = options->frames] {
      if (app.GetEngine().FrameCount() != frames) return;
      if (!app.Options().shotPath.empty() && app.Window()) {
        app.SyncPicture();
        if (!app.Window()->SaveShot(app.Options().shotPath)) {
          corvane::LogError("corvane: could not save {}", app.Options().shotPath);
          QGuiApplication::exit(1);
          return;
        }
      }
      QGuiApplication::exit(0);
    };
  }
  if (options->timeoutSeconds > 0) {
    QTimer::singleShot(static_cast<int>(options->timeoutSeconds * 1000), qApp, [] {
      corvane::LogError("corvane: timed out");
      QGuiApplication::exit(1);
    });
  }
  return QGuiApplication::exec();
}
