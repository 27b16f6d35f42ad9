#pragma once

#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace corvane {

class HttpPort;
struct AccountSettings;

/// The bad-word filter's verdict: `isbad` true when the text holds a word that others must not see.
struct BadWordinfoJson {
  std::string isbad;
  std::string badwordstotal;
};
/// Reads the filter's reply after every "-" has been removed from it; empty text gives an empty record.
BadWordinfoJson GetBadWord(const std::string& text);

/// Asks the outside bad-word filter about a text that users type for others to see. Each check has its
/// own handler, called exactly once: true when the text holds a bad word. A check that cannot reach the
/// filter, or whose verdict cannot be read, never blocks the user and answers false.
class BadWordDetectWrapperController : public Component {
 public:
  static constexpr const char* kBadWordWarning = " Try another name, this is not allowed.";

  void CheckBadWord(const std::string& name, std::function<void(bool)> wordhandler);
  /// The request's body, keys in the filter's order; non-ASCII letters travel as JSON escapes.
  static std::string RequestBody(const AccountSettings& settings, const std::string& content);
};

}  // namespace corvane
