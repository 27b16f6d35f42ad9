/*
 * Builds the platform's services over one data folder and registers them with an engine. Make
 * fills each pointer of the struct, and ProvideTo then passes those same shared objects on, each
 * under its interface. Make therefore comes first: a default-made DesktopPorts holds only null
 * pointers.
 */
#include "platform/ports/desktop_ports.h"

#include "engine/scene/engine.h"

namespace corvane {

DesktopPorts DesktopPorts::Make(const DesktopPortOptions& options) {
  DesktopPorts ports;
  const std::string root = options.dataFolder.empty() ? DataFolder::DefaultRoot() : options.dataFolder;
  // The folder is made first, since the secrets, phone, video and desktop scanner below take their
  // paths from its Root() and not from the option, which may be empty.
  ports.files = std::make_shared<DataFolder>(root);
  ports.http = std::make_shared<QtHttp>(options.http);
  ports.secrets =
      std::make_shared<SecretStore>("Corvane", ports.files->Root() + "/secrets", options.useKeyring);
  ports.clock = std::make_shared<SystemWallClock>();
  ports.phone = std::make_shared<DesktopPhone>(DesktopPhoneOptions{
      .launchLink = options.launchLink, .version = options.version, .dataFolder = ports.files->Root()});
  ports.video = std::make_shared<QtVideo>(ports.files->Root());
  ports.images = std::make_shared<QtImage>();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  ports.scanner = std::make_shared<QtQrScanner>(QrScannerOptions{.useCamera = true});
#else
  // The desktop's camera sees the newest picture of the data folder's "camera" folder.
  ports.scanner =
      std::make_shared<QtQrScanner>(QrScannerOptions{.pictureFolder = ports.files->Root() + "/camera"});
#endif
  return ports;
}

void DesktopPorts::ProvideTo(Engine& engine) const {
  engine.SetService<FilePort>(files);
  engine.SetService<HttpPort>(http);
  engine.SetService<SecretPort>(secrets);
  engine.SetService<WallClockPort>(clock);
  engine.SetService<PhonePort>(phone);
  engine.SetService<VideoPort>(video);
  engine.SetService<ImagePort>(images);
  engine.SetService<QrScannerPort>(scanner);
}

}  // namespace corvane
