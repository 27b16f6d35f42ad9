/*
 * Turns loosely typed JSON fields and user text into checked values, and does calendar arithmetic
 * on whole days counted from 1970-01-01. The field readers return nullopt for a missing key or an
 * unusable value, so callers need not catch anything for these cases. Integer builds on Number.
 * The day functions meet in one pair of conversions between civil dates and day numbers, and date
 * text enters through DateTime, which brings it to one fixed layout first.
 */
#include "service.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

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
    // A whole float prints without a fraction, so 3.0 gives "3". The bound keeps the cast within
    // range; NaN fails the equality and goes to the general format.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
    return fmt::format("{}", v);
  }
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  return std::nullopt;
}

bool ValidEmail(const std::string& email) {
  // name@domain.tld: one "@", a dot inside the domain, and nothing that could end a mail header line.
  if (email.empty() || email.size() > kMaxEmailLength) return false;
  std::size_t at = email.find('@');
  if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  for (char c : email) {
    auto u = static_cast<unsigned char>(c);
    // Rejects control characters and spaces as well as the listed punctuation. Bytes above 0x7F
    // pass, so non-ASCII addresses are accepted.
    if (u <= ' ' || u == 0x7F || c == '"' || c == '<' || c == '>' || c == ',' || c == ';') return false;
  }
  std::string_view domain = std::string_view(email).substr(at + 1);
  // The search starts at 1 so that a leading dot does not count: "a@.com" is refused here, and
  // "a@b." by the size test below.
  std::size_t dot = domain.find('.', 1);
  return dot != std::string_view::npos && dot + 1 < domain.size();
}

// Text of blanks alone ends up empty: the first erase removes it all, then npos + 1 wraps to 0 and
// the second erase has nothing to do.
std::string Trimmed(std::string text) {
  const char* blanks = " \t\r\n";
  text.erase(0, text.find_first_not_of(blanks));
  text.erase(text.find_last_not_of(blanks) + 1);
  return text;
}

// Counts UTF-8 code points by skipping continuation bytes, which have the form 10xxxxxx. "é" is
// two bytes and counts once.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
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
  // The whole string must be consumed, so "12px" and "12 " are refused rather than read as 12.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> Integer(const Json& body, std::string_view key) {
  std::optional<double> value = Number(body, key);
  // Below this bound a double holds every integer exactly, and the cast cannot overflow.
  if (!value || std::fabs(*value) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*value));
}

namespace {
/// The number of `count` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

std::optional<std::string> DateTime(std::string_view text) {
  // "yyyy-MM-dd HH:mm:ss", "yyyy:MM:dd HH:mm:ss" or "yyyy-MM-dd"; a "T" between date and time is taken
  // too, and what follows the pattern (fractions of a second, a zone) is ignored. Read by position, so
  // that the cost is the same whatever the length, and a long text is refused before it is read.
  if (text.size() > kMaxDateLength || text.size() < 10) return std::nullopt;
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  auto separator = [&](std::size_t at) { return text[at] == '-' || text[at] == ':'; };
  // The month is tested before DaysInMonth is called; the order of the conditions matters.
  // 2023-02-29 is refused, 2024-02-29 accepted.
  if (year < 0 || month < 1 || month > 12 || day < 1 || !separator(4) || !separator(7) ||
      day > DaysInMonth(year, month))
    return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  // Text without a time in this shape keeps midnight, while a well-formed time out of range
  // refuses the whole text.
  if (text.size() >= 19 && (text[10] == ' ' || text[10] == 'T') && text[13] == ':' && text[16] == ':') {
    hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (hour < 0 || minute < 0 || second < 0) hour = minute = second = 0;  // a date without a time
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", year, month, day, hour, minute, second);
}

}  // namespace input

// Rounds down, so -1.5 gives -2, where Integer would cut it to -1. The limits lie just inside the
// int64 range, since casting a double beyond it is undefined.
std::int64_t Saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return INT64_MAX;
  if (value <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(std::floor(value));
}

namespace days {

// Civil dates to days and back (proleptic Gregorian).
static std::int64_t FromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. For 1970-01-01, y becomes 1969, era 4, yoe 369 and doy 306, giving 584388 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

static void ToCivil(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down; doe then
  // stays within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Here mp 0 is March and 10 is January, which is why the year moves on by one for the first two
  // months.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

std::optional<std::int64_t> FromText(std::string_view date) {
  std::optional<std::string> normal = input::DateTime(date);
  if (!normal) return std::nullopt;
  // The normalized text has fixed positions, so Digits cannot return -1 here.
  int y = input::Digits(*normal, 0, 4), m = input::Digits(*normal, 5, 2), d = input::Digits(*normal, 8, 2);
  return FromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::string ToText(std::int64_t day) {
  std::int64_t y;
  unsigned m, d;
  ToCivil(day, y, m, d);
  return fmt::format("{:04d}-{:02d}-{:02d}", y, m, d);
}

// Adding 7 after the remainder keeps days before 1970 right: day -1 gives (-1 + 7 + 4) % 7 = 3, a
// Wednesday, so its week starts on day -4.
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

// Returns -1 when the birthday cannot be read, has the year 0001 or lies after the given day.
int AgeOn(std::string_view birthday, std::int64_t day) {
  auto born = FromText(birthday);
  if (!born || birthday.starts_with("0001") || *born > day) return -1;
  std::int64_t y, by;
  unsigned m, d, bm, bd;
  ToCivil(day, y, m, d);
  ToCivil(*born, by, bm, bd);
  // One year is taken off until the birthday has come round. Born 2000-02-29, the age is 0 on
  // 2001-02-28 and 1 on 2001-03-01.
  std::int64_t age = y - by - ((m < bm || (m == bm && d < bd)) ? 1 : 0);
  return static_cast<int>(std::clamp<std::int64_t>(age, -1, 200));
}

}  // namespace days
}  // namespace corvane::service
