// The habit tracker's days, weights and weekly counters, and the plank test's saved state. Replies carry
// their numbers bare, unlike the rest of the service.
//
// A day's score is worked out here from its six stored values, never taken from a post: the bodies the
// phone keeps while offline carry no score, and a score a screen posts may be older than the values
// beside it. The previous and best days of the summary follow from those scores.

#include "scores.h"
#include "service.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace corvane::service {
namespace {

constexpr std::array<const char*, 6> kValueKeys = {"sleep_more_value",    "drink_water_value",
                                                   "micro_workout_value", "cardio_workout_value",
                                                   "meal_timing_value",   "health_hack_value"};
constexpr std::string_view kNoDate = "0000-00-00";
constexpr std::size_t kMaxPlankTestBytes = 256 * 1024;
/// A habit level: 0 (the lowest of a category's five labels) to 4; the health hack is 0 or done (4).
constexpr double kMaxLevel = 4;
/// The weights the app can record, in pounds: its wheel runs from 50 to 300 and typed values are held
/// to that range.
constexpr double kMinWeight = 50, kMaxWeight = 300;
/// Weeks of a programme: one step a week at most, so this is centuries.
constexpr std::int64_t kMaxWeekCount = 10000;
/// The earliest day that can be recorded.
constexpr std::string_view kFirstDay = "2000-01-01";

using Values = std::array<double, 6>;

/// A day's habit score: 5 × level for each of the first five categories at level 1 to 4, and 20 when
/// the health hack is done; at most 120. Levels are taken whole, toward zero, as the app reads them.
std::int64_t Score(const Values& values) {
  std::int64_t score = 0;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    const auto level = static_cast<std::int64_t>(values[i]);
    if (level >= 1 && level <= 4) score += 5 * level;
  }
  if (static_cast<std::int64_t>(values[5]) != 0) score += 20;
  return score;
}

/// The day of a date key: "yyyy-MM-dd" exactly, naming a real day; none otherwise.
std::optional<std::int64_t> DayOfKey(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  return days::FromText(text);
}

/// The date key of a request member that names a day to be read; none when absent or not a date.
std::optional<std::string> ReadDate(const Json& body, std::string_view key) {
  auto text = input::Text(body, key);
  if (!text || !DayOfKey(*text)) return std::nullopt;
  return *text;
}

/// The date key of a request member that names a day to be recorded: a real day from 2000 on and no
/// later than tomorrow in UTC, which is as far ahead as a phone's own date can be.
std::optional<std::string> RecordDate(Service& s, const Json& body, std::string_view key) {
  auto text = ReadDate(body, key);
  if (!text) return std::nullopt;
  const std::int64_t day = *DayOfKey(*text);
  if (day < *DayOfKey(kFirstDay) || day > scores::UtcToday(s) + 1) return std::nullopt;
  return text;
}

Json Number(double value) {
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

Json DayJson(const std::string& date, const Values& values) {
  Json j;
  j["bootcamp_date"] = date;
  for (std::size_t i = 0; i < values.size(); ++i) j[kValueKeys[i]] = Number(values[i]);
  return j;
}

struct Day {
  std::string date;
  Values values{};
};

/// The user's recorded days from `from` to `to`, both included, oldest first; all of them when both are
/// empty.
std::vector<Day> DaysOf(Service& s, std::int64_t userId, const std::string& from = {},
                        const std::string& to = {}) {
  Statement q(s.Db(),
              "SELECT date, v1, v2, v3, v4, v5, v6 FROM habit_days WHERE user_id = ?"
              " AND (?2 = '' OR date >= ?2) AND (?3 = '' OR date <= ?3) ORDER BY date");
  q.BindAll(userId, from, to);
  std::vector<Day> list;
  while (q.Step()) {
    Day& day = list.emplace_back();
    day.date = q.Text(0);
    for (int i = 0; i < 6; ++i) day.values[static_cast<std::size_t>(i)] = q.Real(i + 1);
  }
  return list;
}

Reply AddValues(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = RecordDate(s, call.json, "bootcamp_date");
  if (!date) return Reply::Fail(400, "bootcamp_date must be a day from 2000 to tomorrow, as yyyy-MM-dd");
  Values values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto v = input::Number(call.json, kValueKeys[i]);
    if (!v || *v < 0 || *v > kMaxLevel)
      return Reply::Fail(400, fmt::format("{} must be 0 to 4", kValueKeys[i]));
    values[i] = *v;
  }
  // The newest values of a day replace its older ones, whoever sent them and however late; the scores
  // posted beside them are not needed.
  Statement(s.Db(),
            "INSERT INTO habit_days (user_id, date, v1, v2, v3, v4, v5, v6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT(user_id, date) DO UPDATE SET v1 = excluded.v1, v2 = excluded.v2, v3 = excluded.v3,"
            " v4 = excluded.v4, v5 = excluded.v5, v6 = excluded.v6")
      .BindAll(session->userId, *date, values[0], values[1], values[2], values[3], values[4], values[5])
      .Run();
  return Reply::True();
}

Reply AddWeight(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = RecordDate(s, call.json, "record_date");
  if (!date) return Reply::Fail(400, "record_date must be a day from 2000 to tomorrow, as yyyy-MM-dd");
  auto weight = input::Number(call.json, "weight");
  if (!weight || *weight < kMinWeight || *weight > kMaxWeight)
    return Reply::Fail(400, "weight must be 50 to 300 pounds");
  Statement(s.Db(),
            "INSERT INTO habit_weights (user_id, date, weight) VALUES (?, ?, ?)"
            " ON CONFLICT(user_id, date) DO UPDATE SET weight = excluded.weight")
      .BindAll(session->userId, *date, *weight)
      .Run();
  return Reply::True();
}

/// A programme's week: the date it began ("0000-00-00" for none: an empty or zero date) and its count.
struct Week {
  std::string date;
  std::int64_t count = 0;
};

std::optional<Week> WeekOf(Service& s, const Json& body, std::string_view dateKey,
                           std::string_view countKey) {
  auto text = input::Text(body, dateKey);
  auto count = input::Integer(body, countKey);
  if (!text || !count || *count < 0 || *count > kMaxWeekCount) return std::nullopt;
  if (text->empty() || *text == kNoDate || *text == "0000 - 00 - 00")
    return Week{std::string(kNoDate), *count};
  auto date = RecordDate(s, body, dateKey);
  if (!date) return std::nullopt;
  return Week{*date, *count};
}

Reply AddSettings(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // The summary spells its key "stength_date"; the post spells it right.
  auto hack = WeekOf(s, call.json, "hack_date", "hack_count");
  auto strength = WeekOf(s, call.json, "strength_date", "strength_count");
  if (!hack || !strength)
    return Reply::Fail(400, "each week needs a date (or an empty one) and a count of 0 or more");
  Statement(s.Db(),
            "INSERT INTO habit_counters (user_id, hack_date, hack_count, strength_date, strength_count)"
            " VALUES (?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET hack_date = excluded.hack_date,"
            " hack_count = excluded.hack_count, strength_date = excluded.strength_date,"
            " strength_count = excluded.strength_count")
      .BindAll(session->userId, hack->date, hack->count, strength->date, strength->count)
      .Run();
  return Reply::True();
}

Reply Summary(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // The day asked for, or the user's own today when the body names none.
  std::string date;
  if (input::Field(call.json, "bootcamp_date").empty()) {
    date = days::ToText(scores::UserToday(s, session->userId));
  } else if (auto asked = ReadDate(call.json, "bootcamp_date")) {
    date = *asked;
  } else {
    return Reply::Fail(400, "bootcamp_date must be a date, as yyyy-MM-dd");
  }

  Json j;
  Json weights = Json::array();
  Statement w(s.Db(), "SELECT date, weight FROM habit_weights WHERE user_id = ? ORDER BY date");
  w.BindAll(session->userId);
  while (w.Step()) weights.push_back(Json{{"record_date", w.Text(0)}, {"weight", Number(w.Real(1))}});
  j["bootcamp_weights"] = weights;

  // The previous day is the latest recorded day before the one asked for; the best, the highest score,
  // the earliest of equals.
  const std::vector<Day> recorded = DaysOf(s, session->userId);
  const Day *current = nullptr, *previous = nullptr, *best = nullptr;
  for (const Day& day : recorded) {
    if (day.date < date) previous = &day;
    if (day.date == date) current = &day;
    if (!best || Score(day.values) > Score(best->values)) best = &day;
  }
  if (current) j["bootcamp_values"] = DayJson(current->date, current->values);

  Statement c(s.Db(),
              "SELECT hack_date, hack_count, strength_date, strength_count FROM habit_counters"
              " WHERE user_id = ?");
  c.BindAll(session->userId);
  const bool counters = c.Step();
  j["hack_date"] = counters ? c.Text(0) : std::string(kNoDate);
  j["hack_count"] = counters ? c.Int(1) : 0;
  j["stength_date"] = counters ? c.Text(2) : std::string(kNoDate);
  j["strength_count"] = counters ? c.Int(3) : 0;

  auto dateOf = [](const Day* day) { return day ? day->date : std::string(); };
  auto scoreOf = [](const Day* day) { return day ? Score(day->values) : 0; };
  j["prev_score_date"] = dateOf(previous);
  j["prev_day_score"] = scoreOf(previous);
  j["current_score_date"] = dateOf(current);
  j["current_day_score"] = scoreOf(current);
  j["best_score_date"] = dateOf(best);
  j["best_score"] = scoreOf(best);
  if (previous) j["prev_day_bootcamp_values"] = DayJson(previous->date, previous->values);
  if (best) j["best_score_bootcamp_values"] = DayJson(best->date, best->values);
  return Reply::Value(j);
}

Reply DayValues(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = ReadDate(call.json, "bootcamp_date");
  if (!date) return Reply::Fail(400, "bootcamp_date must be a date, as yyyy-MM-dd");
  // A day without values answers zeros under its own date.
  std::vector<Day> found = DaysOf(s, session->userId, *date, *date);
  return Reply::Value(DayJson(*date, found.empty() ? Values{} : found.front().values));
}

Reply Calendar(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto month = input::Integer(call.json, "month"), year = input::Integer(call.json, "year");
  if (!month || !year || *month < 1 || *month > 12 || *year < 1 || *year > 9999)
    return Reply::Fail(400, "month must be 1 to 12 and year 1 to 9999");
  const std::int64_t first = *days::FromText(fmt::format("{:04d}-{:02d}-01", *year, *month));
  const std::int64_t last = days::MonthStart(first + 31) - 1;
  Json list = Json::array();
  for (const Day& day : DaysOf(s, session->userId, days::ToText(first), days::ToText(last)))
    list.push_back(DayJson(day.date, day.values));
  return Reply::Value(Json{{"bootcamp_values", list}});
}

Reply SavePlankTest(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto data = input::Text(call.json, "planktest_data");
  if (!data) return Reply::Fail(400, "planktest_data must be a text");
  if (data->size() > kMaxPlankTestBytes) return Reply::Fail(413, "planktest_data is over 256 KiB");
  Statement(s.Db(),
            "INSERT INTO plank_tests (user_id, data) VALUES (?, ?) ON CONFLICT(user_id) DO UPDATE SET data = "
            "excluded.data")
      .BindAll(session->userId, *data)
      .Run();
  return Reply::True();
}

Reply LoadPlankTest(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Statement q(s.Db(), "SELECT data FROM plank_tests WHERE user_id = ?");
  q.BindAll(session->userId);
  if (!q.Step()) return Reply::Raw("null");
  return Reply::Value(Json{{"planktest_data", q.Text(0)}});
}

}  // namespace

void CreateHabitTables(Database& db) {
  // Stores made before scores were worked out from the values keep a score column, which nothing
  // reads any more.
  db.Execute(R"sql(
    CREATE TABLE IF NOT EXISTS habit_days (
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      date TEXT NOT NULL,
      v1 REAL NOT NULL, v2 REAL NOT NULL, v3 REAL NOT NULL, v4 REAL NOT NULL, v5 REAL NOT NULL, v6 REAL NOT NULL,
      PRIMARY KEY (user_id, date));
    CREATE TABLE IF NOT EXISTS habit_weights (
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      date TEXT NOT NULL,
      weight REAL NOT NULL,
      PRIMARY KEY (user_id, date));
    CREATE TABLE IF NOT EXISTS habit_counters (
      user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
      hack_date TEXT NOT NULL, hack_count INTEGER NOT NULL,
      strength_date TEXT NOT NULL, strength_count INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS plank_tests (
      user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
      data TEXT NOT NULL);
  )sql");
}

void AddHabitRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/bc/add_bootcamp_values"}] = AddValues;
  routes[{"POST", "/bc/add_weight"}] = AddWeight;
  routes[{"POST", "/bc/add_usersettings"}] = AddSettings;
  routes[{"POST", "/bc/get_summary"}] = Summary;
  routes[{"POST", "/bc/get_bootcamp_values"}] = DayValues;
  routes[{"POST", "/bc/get_calendar"}] = Calendar;
  routes[{"POST", "/user/update_planktestdata"}] = SavePlankTest;
  routes[{"POST", "/user/get_planktestdata"}] = LoadPlankTest;
}

}  // namespace corvane::service
