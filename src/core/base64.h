#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

std::string Base64Encode(std::string_view bytes);
/// None for text that is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace corvane
