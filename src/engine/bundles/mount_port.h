#pragma once

namespace corvane {

class Bundle;

/// Where the platform makes a verified bundle's files visible to its own loaders (layouts, pictures,
/// videos), at Bundle::ResourcePath. Only bundles that the signed manifest vouches for get here.
class ResourceMountPort {
 public:
  virtual ~ResourceMountPort() = default;
  virtual bool Mount(const Bundle& bundle) = 0;
  virtual void Unmount(const Bundle& bundle) = 0;
};

}  // namespace corvane
