#pragma once

#include "engine/ports/storage.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

/// A sound as its bundle holds it: Ogg Vorbis bytes that the audio port decodes once. The bytes are
/// the part of the bundle's file where the clip lies, read only when it is decoded.
struct AudioClip {
  std::string name;                          // "bundle/path:name"
  std::shared_ptr<const FileBytes> encoded;  // the Ogg file
  double lengthSeconds = 0;                  // 0 when not known
};

/// Clips by name ("bundle/path:name"), filled as bundles are loaded.
class ClipLibrary {
 public:
  void Add(std::shared_ptr<const AudioClip> clip) {
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
  }
  std::shared_ptr<const AudioClip> Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
  }
  void Remove(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) clips_.erase(it);
  }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace corvane
