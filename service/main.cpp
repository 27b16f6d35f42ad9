// corvane-service: the app's web service for a developer's machine or a small site.

#include "service.h"

#include <pthread.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

/// SIGINT and SIGTERM, which stop the service. They are blocked in every thread and taken by one that
/// waits for them, so that a stop asked for at any moment (while the service still starts) is kept.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

/// Waits for a stop signal, or for the parent named by `--parent` to end (its child is handed to
/// another process then), and stops the service; until `served` is set, the stop is asked for again,
/// since one asked for before the service listens would be lost.
void StopWhenAsked(corvane::service::Service& service, pid_t parent, const std::atomic<bool>& served) {
  const sigset_t set = StopSignals();
  const timespec tick{0, 200'000'000};
  while (!served) {
    if (sigtimedwait(&set, nullptr, &tick) > 0) break;
    if (parent > 0 && getppid() != parent) break;
  }
  while (!served) {
    service.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Usage() {
  std::puts(
      "usage: corvane-service [options]\n"
      "  --host ADDRESS        address to bind (127.0.0.1; anything else turns the stand-in provider off)\n"
      "  --port N              port (8080)\n"
      "  --data DIR            where accounts, exercises, photos and the outbox are kept\n"
      "  --bundles DIR         bundle folder served at /AssetBundles/<version>/<Android|iOS>/<path>\n"
      "  --videos DIR          clips and thumbnails served at /videos/<name>\n"
      "  --app-key KEY         the app key expected in Authorization\n"
      "  --web-root URL        start of invitation links (http://127.0.0.1:8080/)\n"
      "  --ui-version N        UI bundle version announced (1)\n"
      "  --game-version N      game bundle version announced (1)\n"
      "  --app-version TEXT    app version announced (2.5)\n"
      "  --no-stand-in         no stand-in sign-in provider\n"
      "  --quiet-mail          write mails to the outbox only\n"
      "  --clock FILE          take the time from FILE (seconds since 1970) while it holds one, so that a\n"
      "                        scripted app and the service share one clock\n"
      "  --parent PID          end when the process PID, which started this one, ends");
}

}  // namespace

int main(int argc, char** argv) {
  corvane::service::Options options;
  std::string clockFile;
  pid_t parent = 0;
  if (const char* key = std::getenv("CORVANE_APP_KEY")) options.appKey = key;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "corvane-service: %s needs a value\n", argv[i]);
        std::exit(2);
      }
      return argv[++i];
    };
    try {
      if (arg == "--host")
        options.host = value();
      else if (arg == "--port")
        options.port = std::stoi(value());
      else if (arg == "--data")
        options.dataDir = value();
      else if (arg == "--bundles")
        options.bundlesDir = value();
      else if (arg == "--videos")
        options.videosDir = value();
      else if (arg == "--app-key")
        options.appKey = value();
      else if (arg == "--ui-version")
        options.uiBundleVersion = std::stoi(value());
      else if (arg == "--game-version")
        options.gameBundleVersion = std::stoi(value());
      else if (arg == "--app-version")
        options.appVersion = value();
      else if (arg == "--no-stand-in")
        options.standInProvider = false;
      else if (arg == "--quiet-mail")
        options.printMail = false;
      else if (arg == "--clock")
        clockFile = value();
      else if (arg == "--parent")
        parent = static_cast<pid_t>(std::stol(value()));
      else if (arg == "--help" || arg == "-h") {
        Usage();
        return 0;
      } else {
        std::fprintf(stderr, "corvane-service: unknown option %s\n", argv[i]);
        Usage();
        return 2;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "corvane-service: bad value for %s\n", argv[i]);
      return 2;
    }
  }
  // Before any thread starts, so that every thread inherits the mask.
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  if (parent > 0) {
#ifdef __linux__
    // The parent's end is a stop signal at once; the watch below also covers a parent that ended
    // before this line, and systems without this call.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    if (getppid() != parent) {
      std::fprintf(stderr, "corvane-service: the program that started it has already ended\n");
      return 0;
    }
  }
  try {
    corvane::service::Service service(options);
    if (!clockFile.empty()) {
      service.now = [clockFile, system = service.now] {
        std::ifstream in(clockFile);
        double seconds = 0;
        return in >> seconds ? seconds : system();
      };
    }
    std::atomic<bool> served = false;
    std::thread stopper(StopWhenAsked, std::ref(service), parent, std::cref(served));
    struct Join {
      std::thread& stopper;
      std::atomic<bool>& served;
      ~Join() {
        served = true;
        stopper.join();
      }
    } join{stopper, served};
    std::printf("corvane-service on http://%s:%d (data in %s)%s\n", options.host.c_str(), options.port,
                options.dataDir.c_str(),
                service.GetOptions().standInProvider ? "; stand-in sign-in provider ON" : "");
    std::fflush(stdout);
    if (!service.Serve()) {
      std::fprintf(stderr, "corvane-service: cannot listen on %s:%d\n", options.host.c_str(), options.port);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-service: %s\n", e.what());
    return 1;
  }
  return 0;
}
