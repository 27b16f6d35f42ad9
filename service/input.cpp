#include "service.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <regex>

namespace corvane::service {
namespace input {

std::optional<std::string> Text(const Json& body, std::string_view key) {
  if (!body.is_object()) return std::nullopt;
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number_float()) {
    double v = it->get<double>();
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
    return fmt::format("{}", v);
  }
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  return std::nullopt;
}

bool ValidEmail(const std::string& email) {
  static const std::regex pattern(R"([^@\s"]+@[^@\s"]+\.[^@\s"]+)");
  return email.size() <= 256 && std::regex_match(email, pattern);
}

std::optional<double> Number(const Json& body, std::string_view key) {
  if (!body.is_object()) return std::nullopt;
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return std::nullopt;
  const std::string& text = it->get_ref<const std::string&>();
  if (text.empty() || text.size() > 32) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> Integer(const Json& body, std::string_view key) {
  std::optional<double> value = Number(body, key);
  if (!value || std::fabs(*value) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*value));
}

std::optional<std::string> DateTime(std::string_view text) {
  // "yyyy-MM-dd HH:mm:ss", "yyyy:MM:dd HH:mm:ss" or "yyyy-MM-dd"; a "T" between date and time is taken too.
  static const std::regex pattern(R"((\d{4})[-:](\d{2})[-:](\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2}))?.*)");
  std::cmatch m;
  if (!std::regex_match(text.data(), text.data() + text.size(), m, pattern)) return std::nullopt;
  int month = std::stoi(m[2]), day = std::stoi(m[3]);
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  std::string time = m[4].matched ? fmt::format("{}:{}:{}", m[4].str(), m[5].str(), m[6].str()) : "00:00:00";
  return fmt::format("{}-{}-{} {}", m[1].str(), m[2].str(), m[3].str(), time);
}

}  // namespace input

namespace days {

// Civil dates to days and back (proleptic Gregorian).
static std::int64_t FromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

static void ToCivil(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

std::optional<std::int64_t> FromText(std::string_view date) {
  std::optional<std::string> normal = input::DateTime(date);
  if (!normal) return std::nullopt;
  int y = std::stoi(normal->substr(0, 4)), m = std::stoi(normal->substr(5, 2)),
      d = std::stoi(normal->substr(8, 2));
  return FromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::string ToText(std::int64_t day) {
  std::int64_t y;
  unsigned m, d;
  ToCivil(day, y, m, d);
  return fmt::format("{:04d}-{:02d}-{:02d}", y, m, d);
}

std::int64_t WeekStart(std::int64_t day) {
  // 1970-01-01 was a Thursday; the app's weeks run Sunday to Saturday.
  std::int64_t weekday = ((day % 7) + 7 + 4) % 7;  // 0 = Sunday
  return day - weekday;
}

std::int64_t MonthStart(std::int64_t day) {
  std::int64_t y;
  unsigned m, d;
  ToCivil(day, y, m, d);
  return FromCivil(y, m, 1);
}

std::int64_t YearStart(std::int64_t day) {
  std::int64_t y;
  unsigned m, d;
  ToCivil(day, y, m, d);
  return FromCivil(y, 1, 1);
}

}  // namespace days
}  // namespace corvane::service
