#include "engine/ports/storage.h"

namespace corvane {

bool IsDataPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  // A drive letter ("C:") makes a path absolute on some systems.
  if (path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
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
