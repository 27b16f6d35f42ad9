#pragma once

#include <functional>
#include <string>

namespace corvane {

class Object;

/// Asks the bad-word filter about a name through a checker on `host` (made there the first time); `done`
/// gets true when the name holds a bad word.
void CheckNameForBadWords(Object& host, const std::string& name, std::function<void(bool)> done);

}  // namespace corvane
