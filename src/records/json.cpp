/*
 * Reads single members out of a parsed JSON object and accepts values stored as another kind. The
 * four readers share one lookup, then test the stored kind and convert it, so a number sent as
 * text can still be read. A member that is absent or fits no branch gives the caller's fallback,
 * or "" where text is wanted.
 */
#include "records/json.h"

#include <charconv>
#include <cstdlib>

namespace corvane::json {

namespace {
// The result points into `object`, so it lasts only while that value stays alive and unchanged.
const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::string Text(const Json& object, std::string_view key) {
  const Json* v = Member(object, key);
  if (!v || v->is_null()) return {};
  if (v->is_string()) return v->get<std::string>();
  if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
  if (v->is_number_integer()) return std::to_string(v->get<long long>());
  if (v->is_number()) return v->dump();
  return {};
}

long long Integer(const Json& object, std::string_view key, long long fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (v->is_number_integer()) return v->get<long long>();
  if (v->is_number_float()) return static_cast<long long>(v->get<double>());
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    long long out = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be consumed: "12" gives 12, while "12.7" and "12 " give the fallback.
    if (error == std::errc() && end == s.data() + s.size()) return out;
  }
  return fallback;
}

double Number(const Json& object, std::string_view key, double fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    char* end = nullptr;
    double out = std::strtod(s.c_str(), &end);
    // For "" `end` would equal the end of the text although nothing was read, hence the separate
    // test.
    if (!s.empty() && end == s.c_str() + s.size()) return out;
  }
  return fallback;
}

bool Flag(const Json& object, std::string_view key, bool fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  // Any other text is false, not the fallback: "yes" gives false even when the fallback is true.
  if (v->is_string()) return v->get<std::string>() == "true" || v->get<std::string>() == "1";
  return fallback;
}

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace corvane::json
