#pragma once

#include "platform/ports/data_folder.h"
#include "platform/ports/desktop_phone.h"
#include "platform/ports/qr_scanner.h"
#include "platform/ports/qt_http.h"
#include "platform/ports/qt_image.h"
#include "platform/ports/qt_video.h"
#include "platform/ports/secret_store.h"
#include "platform/ports/system_clock.h"

#include <memory>
#include <string>

namespace corvane {

class Engine;

struct DesktopPortOptions {
  std::string dataFolder;  // "" for the platform's own
  std::string launchLink;
  std::string version = "2.5";  // two parts: the start-up compares versions as decimal numbers
  HttpSettings http;
  /// Off for tests and tools: secrets go to the owner-only file at once.
  bool useKeyring = true;
};

/// The phone's ports in their Qt forms, made together over one data folder.
struct DesktopPorts {
  std::shared_ptr<DataFolder> files;
  std::shared_ptr<QtHttp> http;
  std::shared_ptr<SecretStore> secrets;
  std::shared_ptr<SystemWallClock> clock;
  std::shared_ptr<DesktopPhone> phone;
  std::shared_ptr<QtVideo> video;
  std::shared_ptr<QtImage> images;
  std::shared_ptr<QtQrScanner> scanner;

  static DesktopPorts Make(const DesktopPortOptions& options);
  /// Registers each port as the engine's service under its interface (FilePort, HttpPort, ...).
  void ProvideTo(Engine& engine) const;
};

}  // namespace corvane
