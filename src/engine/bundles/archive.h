#pragma once

#include "engine/ports/storage.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The files of a packed bundle: a binary resource file (the format that the platform registers as is,
/// so that layouts and pictures load from it), written uncompressed by the pack tool. Reading checks
/// every offset, so a damaged file is refused rather than read past its end.
class BundleArchive {
 public:
  /// Reads the file table; none, with the reason in `error`, when the bytes are not a whole archive.
  static std::optional<BundleArchive> Open(std::shared_ptr<const FileBytes> bytes,
                                           std::string* error = nullptr);
  static std::optional<BundleArchive> Open(std::shared_ptr<const std::string> bytes,
                                           std::string* error = nullptr) {
    return Open(FileBytes::Share(std::move(bytes)), error);
  }

  /// The bytes of a file ("index.json", "models/racquet.mesh"), valid while the archive lives.
  std::optional<std::string_view> File(std::string_view path) const;
  bool Has(std::string_view path) const { return files_.find(path) != files_.end(); }
  std::vector<std::string> Paths() const;
  /// The whole archive, mapped or in memory.
  const std::shared_ptr<const FileBytes>& Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::size_t offset = 0, size = 0;
  };
  std::shared_ptr<const FileBytes> bytes_;
  std::map<std::string, Entry, std::less<>> files_;
};

}  // namespace corvane
