#pragma once

#include "engine/ports/storage.h"

#include <string>

namespace corvane {

/// The app's private data folder on disk. Paths that climb out of it, absolute paths and backslashes
/// are refused. Every write goes to a temporary file that replaces the old one only once it is whole,
/// so a full disk or a crash leaves the old file as it was.
class DataFolder : public FilePort {
 public:
  /// Uses (and makes) the folder at `root`.
  explicit DataFolder(std::string root);

  std::optional<std::string> Read(std::string_view path) const override;
  /// Maps the file read-only: a bundle of many pictures then takes memory only for those in use.
  std::shared_ptr<const FileBytes> Map(std::string_view path) const override;
  bool Write(std::string_view path, std::string_view bytes) override;
  bool Exists(std::string_view path) const override;
  bool Remove(std::string_view path) override;
  bool Rename(std::string_view from, std::string_view to) override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string AbsolutePath(std::string_view path) const override;

  const std::string& Root() const { return root_; }

  /// The folder the platform gives the app for its data.
  static std::string DefaultRoot();
  /// Why the folder at `root` cannot hold the app's data (it cannot be made, is no folder, or nothing
  /// can be written in it); empty when it can. The folder is made if it is missing.
  static std::string Unusable(const std::string& root);

 private:
  std::string root_;
};

/// Writes a file atomically with the given permission bits (0600 for secrets).
bool WriteFileAtomically(const std::string& absolutePath, std::string_view bytes, int mode = 0644);

}  // namespace corvane
