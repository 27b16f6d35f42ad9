// The habit tracker's days, weights and weekly counters, and the plank test's saved state. Replies carry
// their numbers bare, unlike the rest of the service.

#include "service.h"

#include <fmt/format.h>

namespace corvane::service {
namespace {

constexpr const char* kValueKeys[] = {"sleep_more_value",     "drink_water_value", "micro_workout_value",
                                      "cardio_workout_value", "meal_timing_value", "health_hack_value"};
constexpr std::string_view kNoDate = "0000-00-00";
constexpr std::size_t kMaxPlankTestBytes = 256 * 1024;

/// A date key "yyyy-MM-dd", or none.
std::optional<std::string> DateKey(const Json& body, std::string_view key) {
  auto text = input::Text(body, key);
  if (!text) return std::nullopt;
  auto day = days::FromText(*text);
  if (!day) return std::nullopt;
  return days::ToText(*day);
}

Json Number(double value) {
  if (value == static_cast<double>(static_cast<std::int64_t>(value))) return static_cast<std::int64_t>(value);
  return value;
}

/// One day's values as the app reads them; none when the day has none.
Json DayValues(Service& s, std::int64_t userId, const std::string& date) {
  Statement q(s.Db(), "SELECT v1, v2, v3, v4, v5, v6 FROM habit_days WHERE user_id = ? AND date = ?");
  q.BindAll(userId, date);
  if (!q.Step()) return nullptr;
  Json j;
  j["bootcamp_date"] = date;
  for (int i = 0; i < 6; ++i) j[kValueKeys[i]] = Number(q.Real(i));
  return j;
}

Json EmptyDay(const std::string& date) {
  Json j;
  j["bootcamp_date"] = date;
  for (const char* key : kValueKeys) j[key] = 0;
  return j;
}

Reply AddValues(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = DateKey(call.json, "bootcamp_date");
  if (!date) return Reply::Fail(400, "bootcamp_date must be a date");
  double values[6];
  for (int i = 0; i < 6; ++i) {
    auto v = input::Number(call.json, kValueKeys[i]);
    if (!v) return Reply::Fail(400, fmt::format("{} must be a number", kValueKeys[i]));
    values[i] = *v;
  }
  // A day's newest values replace its older ones; a body kept offline carries no score, which then stays.
  std::optional<std::int64_t> score = input::Integer(call.json, "current_day_score");
  Statement(s.Db(),
            "INSERT INTO habit_days (user_id, date, v1, v2, v3, v4, v5, v6, score) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"
            " ON CONFLICT(user_id, date) DO UPDATE SET v1 = excluded.v1, v2 = excluded.v2, v3 = excluded.v3,"
            " v4 = excluded.v4, v5 = excluded.v5, v6 = excluded.v6, score = coalesce(excluded.score, score)")
      .BindAll(session->userId, *date, values[0], values[1], values[2], values[3], values[4], values[5])
      .Bind(9, score ? Statement::Value(*score) : Statement::Value(nullptr))
      .Run();
  return Reply::True();
}

Reply AddWeight(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = DateKey(call.json, "record_date");
  auto weight = input::Number(call.json, "weight");
  if (!date || !weight || *weight <= 0) return Reply::Fail(400, "record_date and weight are needed");
  Statement(s.Db(),
            "INSERT INTO habit_weights (user_id, date, weight) VALUES (?, ?, ?)"
            " ON CONFLICT(user_id, date) DO UPDATE SET weight = excluded.weight")
      .BindAll(session->userId, *date, *weight)
      .Run();
  return Reply::True();
}

Reply AddSettings(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Statement(s.Db(),
            "INSERT INTO habit_counters (user_id, hack_date, hack_count, strength_date, strength_count)"
            " VALUES (?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET hack_date = excluded.hack_date,"
            " hack_count = excluded.hack_count, strength_date = excluded.strength_date,"
            " strength_count = excluded.strength_count")
      .BindAll(session->userId, DateKey(call.json, "hack_date").value_or(std::string(kNoDate)),
               input::Integer(call.json, "hack_count").value_or(0),
               DateKey(call.json, "strength_date").value_or(std::string(kNoDate)),
               input::Integer(call.json, "strength_count").value_or(0))
      .Run();
  return Reply::True();
}

Reply Summary(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string date =
      DateKey(call.json, "bootcamp_date").value_or(days::ToText(static_cast<std::int64_t>(s.now() / 86400)));
  Json j;
  Json weights = Json::array();
  Statement w(s.Db(), "SELECT date, weight FROM habit_weights WHERE user_id = ? ORDER BY date");
  w.BindAll(session->userId);
  while (w.Step()) weights.push_back(Json{{"record_date", w.Text(0)}, {"weight", Number(w.Real(1))}});
  j["bootcamp_weights"] = weights;
  if (Json today = DayValues(s, session->userId, date); !today.is_null()) j["bootcamp_values"] = today;
  Statement c(s.Db(),
              "SELECT hack_date, hack_count, strength_date, strength_count FROM habit_counters"
              " WHERE user_id = ?");
  c.BindAll(session->userId);
  bool counters = c.Step();
  j["hack_date"] = counters ? c.Text(0) : std::string(kNoDate);
  j["hack_count"] = counters ? c.Int(1) : 0;
  j["stength_date"] = counters ? c.Text(2) : std::string(kNoDate);
  j["strength_count"] = counters ? c.Int(3) : 0;
  // The previous day is the latest scored day before this one; the best, the highest score, earliest first.
  auto scored = [&](const char* sql) -> std::pair<std::string, std::int64_t> {
    Statement q(s.Db(), sql);
    q.BindAll(session->userId, date);
    if (!q.Step()) return {"", 0};
    return {q.Text(0), q.Int(1)};
  };
  auto [prevDate, prevScore] = scored(
      "SELECT date, score FROM habit_days WHERE user_id = ? AND date < ? AND score IS NOT NULL ORDER BY date "
      "DESC "
      "LIMIT 1");
  auto [currentDate, currentScore] =
      scored("SELECT date, score FROM habit_days WHERE user_id = ? AND date = ? AND score IS NOT NULL");
  auto [bestDate, bestScore] = scored(
      "SELECT date, score FROM habit_days WHERE user_id = ? AND ? <> '' AND score IS NOT NULL ORDER BY score "
      "DESC, "
      "date LIMIT 1");
  j["prev_score_date"] = prevDate;
  j["prev_day_score"] = prevScore;
  j["current_score_date"] = currentDate;
  j["current_day_score"] = currentScore;
  j["best_score_date"] = bestDate;
  j["best_score"] = bestScore;
  if (!prevDate.empty()) j["prev_day_bootcamp_values"] = DayValues(s, session->userId, prevDate);
  if (!bestDate.empty()) j["best_score_bootcamp_values"] = DayValues(s, session->userId, bestDate);
  return Reply::Value(j);
}

Reply Day(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto date = DateKey(call.json, "bootcamp_date");
  if (!date) return Reply::Fail(400, "bootcamp_date must be a date");
  Json day = DayValues(s, session->userId, *date);
  return Reply::Value(day.is_null() ? EmptyDay(*date) : day);
}

Reply Calendar(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto month = input::Integer(call.json, "month"), year = input::Integer(call.json, "year");
  if (!month || !year || *month < 1 || *month > 12) return Reply::Fail(400, "month and year must be numbers");
  std::string prefix = fmt::format("{:04d}-{:02d}-", *year, *month);
  Statement q(s.Db(),
              "SELECT date FROM habit_days WHERE user_id = ? AND substr(date, 1, 8) = ? ORDER BY date");
  q.BindAll(session->userId, prefix);
  Json list = Json::array();
  while (q.Step()) list.push_back(DayValues(s, session->userId, q.Text(0)));
  return Reply::Value(Json{{"bootcamp_values", list}});
}

Reply SavePlankTest(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto data = input::Text(call.json, "planktest_data");
  if (!data) return Reply::Fail(400, "planktest_data must be a text");
  if (data->size() > kMaxPlankTestBytes) return Reply::Refuse("The plank test record is too large");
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
  db.Execute(R"sql(
    CREATE TABLE IF NOT EXISTS habit_days (
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      date TEXT NOT NULL,
      v1 REAL NOT NULL, v2 REAL NOT NULL, v3 REAL NOT NULL, v4 REAL NOT NULL, v5 REAL NOT NULL, v6 REAL NOT NULL,
      score INTEGER,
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
  routes[{"POST", "/bc/get_bootcamp_values"}] = Day;
  routes[{"POST", "/bc/get_calendar"}] = Calendar;
  routes[{"POST", "/user/update_planktestdata"}] = SavePlankTest;
  routes[{"POST", "/user/get_planktestdata"}] = LoadPlankTest;
}

}  // namespace corvane::service
