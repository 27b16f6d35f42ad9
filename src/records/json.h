#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

/// Defines to_json and from_json over the ordered JSON type for a plain record: members by name, in
/// declaration order; a missing member keeps its default.
#define CORVANE_JSON_RECORD(Type, ...)                                                      \
  inline void to_json(::corvane::Json& nlohmann_json_j, const Type& nlohmann_json_t) {      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
  }                                                                                         \
  inline void from_json(const ::corvane::Json& nlohmann_json_j, Type& nlohmann_json_t) {    \
    Type nlohmann_json_default_obj;                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
  }

namespace corvane {

/// JSON that keeps the order in which keys were written: stored records and request bodies depend on it.
using Json = nlohmann::ordered_json;

/// Parses text, giving a discarded value (Json::value_t::discarded) for anything that is not JSON.
inline Json ParseJson(std::string_view text) { return Json::parse(text, nullptr, false); }

namespace json {

/// The text of a member that may be a string, a number, a boolean or absent; "" for none or null.
std::string Text(const Json& object, std::string_view key);
/// A member read as an integer whether it is a number or a decimal text; `fallback` otherwise.
long long Integer(const Json& object, std::string_view key, long long fallback = 0);
double Number(const Json& object, std::string_view key, double fallback = 0);
bool Flag(const Json& object, std::string_view key, bool fallback = false);
/// A text member, or null when the text is unset.
Json TextOrNull(const std::optional<std::string>& text);

}  // namespace json
}  // namespace corvane
