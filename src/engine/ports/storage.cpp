/*
 * Vets path text by its characters alone, without touching the disk, and supplies the in-memory
 * forms of `FileBytes`. The default `Map` reads a whole file and passes the string through `Copy`
 * and `Share` into one shared buffer. `Part` puts a window on existing bytes and holds a reference
 * to them.
 */
#include "engine/ports/storage.h"

namespace corvane {

bool IsDataPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  // A drive letter ("C:") makes a path absolute on some systems.
  if (path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // The `<=` gives a trailing slash one more pass: for "a/" `start` becomes 2, the size, so the
  // part is empty and the path is refused. For "ab" `start` becomes 3 and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsFileName(std::string_view name) {
  return IsDataPath(name) && name.find('/') == std::string_view::npos;
}

}  // namespace corvane

namespace corvane {
namespace {

class CopiedBytes : public FileBytes {
 public:
  explicit CopiedBytes(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  std::string_view View() const override { return *bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
};

class PartBytes : public FileBytes {
 public:
  PartBytes(std::shared_ptr<const FileBytes> whole, std::string_view part)
      : whole_(std::move(whole)), part_(part) {}
  std::string_view View() const override { return part_; }
  void ForgetRead() const override { whole_->ForgetRead(); }

 private:
  // Keeps the bytes under `part_` alive, as the view owns nothing; `part` must therefore point
  // into this object's bytes.
  std::shared_ptr<const FileBytes> whole_;
  std::string_view part_;
};

}  // namespace

std::shared_ptr<const FileBytes> FileBytes::Part(std::shared_ptr<const FileBytes> whole,
                                                 std::string_view part) {
  if (!whole) return nullptr;
  return std::make_shared<const PartBytes>(std::move(whole), part);
}

std::shared_ptr<const FileBytes> FileBytes::Copy(std::string bytes) {
  return Share(std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<const FileBytes> FileBytes::Share(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  return std::make_shared<const CopiedBytes>(std::move(bytes));
}

std::shared_ptr<const FileBytes> FilePort::Map(std::string_view path) const {
  std::optional<std::string> bytes = Read(path);
  // An empty file still gives an object, with an empty view; null means only that the read failed.
  return bytes ? FileBytes::Copy(std::move(*bytes)) : nullptr;
}

}  // namespace corvane
