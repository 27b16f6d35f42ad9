/*
 * Registers each bundle's bytes with Qt under a root made from its path, and tells Layouts what
 * came and went. The map holds an entry just while a registration stands, and its shared pointer
 * keeps alive the memory Qt reads in place. Removal therefore unregisters first and erases last.
 */
#include "platform/bundles/resource_mounts.h"

#include "engine/base/log.h"
#include "engine/bundles/bundle.h"
#include "platform/ui/layouts.h"

#include <QResource>
#include <QString>

namespace corvane {
namespace {

QString Root(const std::string& path) {
  return QString::fromStdString(std::string(Bundle::kMountRoot) + "/" + path);
}

const uchar* Data(const FileBytes& bytes) { return reinterpret_cast<const uchar*>(bytes.View().data()); }

}  // namespace

QtResourceMounts::~QtResourceMounts() {
  for (const auto& [path, bytes] : mounted_) {
    QResource::unregisterResource(Data(*bytes), Root(path));
    Layouts::BundleUnmounted(path);
  }
}

bool QtResourceMounts::Mount(const Bundle& bundle) {
  const std::string& path = bundle.Path();
  const auto& bytes = bundle.Archive().Bytes();
  if (auto it = mounted_.find(path); it != mounted_.end()) {
    // Compares pointers, not contents: an equal archive loaded into another object replaces the
    // mounted one.
    if (it->second == bytes) return true;
    QResource::unregisterResource(Data(*it->second), Root(path));
    Layouts::BundleUnmounted(path);
    mounted_.erase(it);
  }
  // On failure after a replacement, the path stays unmounted, as the old entry is already erased.
  if (!QResource::registerResource(Data(*bytes), Root(path))) {
    LogError("Bundle {} could not be registered as a resource", path);
    return false;
  }
  mounted_[path] = bytes;
  Layouts::BundleMounted(path, bundle.Archive().Paths());
  return true;
}

void QtResourceMounts::Unmount(const Bundle& bundle) {
  auto it = mounted_.find(bundle.Path());
  if (it == mounted_.end()) return;
  QResource::unregisterResource(Data(*it->second), Root(it->first));
  Layouts::BundleUnmounted(it->first);
  // Frees the key that it->first refers to, so nothing may use it afterwards.
  mounted_.erase(it);
}

}  // namespace corvane
