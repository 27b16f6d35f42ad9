#pragma once

#include "engine/bundles/mount_port.h"
#include "engine/ports/storage.h"

#include <map>
#include <memory>
#include <string>

namespace corvane {

/// Registers verified bundles with Qt's resource system, so that layouts, pictures and videos load from
/// "qrc:/bundles/<path>/<file>". The bundle's bytes (mapped from its cached file, as a rule) stay alive
/// while it is registered; only the files that are loaded from it are read.
class QtResourceMounts : public ResourceMountPort {
 public:
  QtResourceMounts() = default;
  ~QtResourceMounts() override;
  QtResourceMounts(const QtResourceMounts&) = delete;
  QtResourceMounts& operator=(const QtResourceMounts&) = delete;

  bool Mount(const Bundle& bundle) override;
  void Unmount(const Bundle& bundle) override;

 private:
  std::map<std::string, std::shared_ptr<const FileBytes>> mounted_;
};

}  // namespace corvane
