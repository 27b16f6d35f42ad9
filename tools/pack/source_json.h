#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::pack {

/// A mistake in a source file, with the place to look: "file:line: message".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON source that remembers the line of every value, so that a mistake found after reading can be
/// reported where the author wrote it. Duplicate keys are mistakes too.
class SourceJson {
 public:
  /// Reads the text; throws SourceError naming file, line and column.
  SourceJson(std::string file, std::string_view text);

  const nlohmann::ordered_json& Root() const { return root_; }
  const std::string& File() const { return file_; }
  /// The line of the value at a JSON pointer ("/solids/2/shape"), or of its nearest parent.
  int LineOf(const std::string& pointer) const;
  /// Throws "file:line: field: message" for the value at the pointer.
  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const;

 private:
  std::string file_;
  nlohmann::ordered_json root_;
  std::map<std::string, int> lines_;
};

/// The JSON pointer of a field as an author reads it: "/solids/2/shape" -> "solids[2].shape".
std::string FieldName(const std::string& pointer);

}  // namespace corvane::pack
