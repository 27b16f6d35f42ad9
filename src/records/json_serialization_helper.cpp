/*
 * Converts between numbers, text and JSON values for the record templates, and parses and dumps
 * whole documents. Floats are written by way of their short decimal text, so the JSON shows the
 * same digits. Numbers read from text first pass a strict check of their form, and integers build
 * on that check. Functions that can fail return an empty optional or a null pointer, and the
 * caller decides what then happens to the field.
 */
#include "records/json_serialization_helper.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace corvane {

std::string FloatText(float value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Catches negative zero too, which would otherwise come out as "-0".
  if (value == 0) return "0";
  // Seven significant digits, exactly rounded (half to even), then written out without an exponent.
  char buffer[32];
  // Precision 6 fixes the layout that the offsets below rely on: 72.5 gives "7.250000e+01", with
  // the fraction at 2 to 7 and the exponent's sign at 9. Its digits shrink to "725" and `point`
  // becomes 2, which gives "72.5".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string digits{text[0]};
  digits += text.substr(2, 6);
  int exponent = 0;
  // from_chars takes a minus but rejects a plus, so a plus is stepped over.
  std::from_chars(text.data() + 9 + (text[9] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int point = exponent + 1;  // digits before the point
  std::string out = negative ? "-" : "";
  if (point <= 0) {
    // 0.001 has the digit "1" and `point` -2, so two zeros go in after the point.
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    // 80 has the digit "8" and `point` 2, so one zero is appended.
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

namespace json_detail {

Json FloatValue(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  // Widening 0.1f directly would give 0.10000000149011612; going through the text gives the double
  // nearest to 0.1.
  const std::string text = FloatText(value);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  // A double of at most seven digits is written back with just those digits.
  return NumberValue(number);
}

std::string ScalarText(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    double number = value.get<double>();
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
      return fmt::format("{}", static_cast<std::int64_t>(number));
    return fmt::format("{}", number);
  }
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::optional<double> number = ParseNumber(text);
  if (!number) return std::nullopt;
  // "12" reads exactly; "12.7" reads as its whole part, as a whole-second time should.
  std::int64_t whole = 0;
  // Reading as an integer first keeps large values exact: 9007199254740993 would lose its last
  // digit as a double. "12.7" stops at the point and " 12" at the space, so both fall through to
  // the double already parsed.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (error == std::errc() && end == text.data() + text.size()) return whole;
  return WholeNumber(*number);
}

std::optional<std::int64_t> WholeNumber(double value) {
  // 2^63 itself is out of range: the largest 64-bit integer rounds up to it as a double.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range test so that NaN, which fails every comparison, is turned away as
  // well.
  if (!(value >= -kLimit && value < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // Invariant form only: digits, an optional sign, one point; no exponent, no thousands separator.
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false, point = false;
  // This scan keeps out forms that from_chars itself would accept, such as "1e5", "inf" and "nan".
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      digits = true;
    else if (c == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  // Turns away a lone sign or point, such as "-" or ".".
  if (!digits) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  // Trying the exact name first keeps an earlier "Score" from being taken for "score". Without an
  // exact match, the first key in stored order that differs only in case wins.
  auto exact = object.find(name);
  if (exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return &it.value();
  }
  return nullptr;
}

Json NumberValue(double value) {
  // Below 9e15 a double holds every whole number exactly, so the cast loses nothing.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15)
    return Json(static_cast<std::int64_t>(value));
  if (!std::isfinite(value)) return Json(nullptr);
  return Json(value);
}

std::optional<Json> ParseJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // With exceptions off, bad input yields a discarded value. The text "null" is valid and gives a
  // JSON null, not an empty optional.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

}  // namespace json_detail

std::string JsonSerializationHelper::Dump(const Json& value) {
  // The library's default handler throws on bytes that are not UTF-8; `replace` lets the dump
  // finish.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace corvane
