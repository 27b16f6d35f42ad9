// corvane-service: the app's web service for a developer's machine or a small site.

#include "service.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The service a signal stops; cleared before the service is destroyed, since a signal may come at any
// moment, also while main() unwinds.
std::atomic<corvane::service::Service*> running = nullptr;

void StopOnSignal(int) {
  if (corvane::service::Service* service = running.load()) service->Stop();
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
      "                        scripted app and the service share one clock");
}

}  // namespace

int main(int argc, char** argv) {
  corvane::service::Options options;
  std::string clockFile;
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
  try {
    corvane::service::Service service(options);
    if (!clockFile.empty()) {
      service.now = [clockFile, system = service.now] {
        std::ifstream in(clockFile);
        double seconds = 0;
        return in >> seconds ? seconds : system();
      };
    }
    running = &service;
    struct Forget {
      ~Forget() { running = nullptr; }
    } forget;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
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
