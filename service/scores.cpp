// Exercises, statistics, progress and every leaderboard.

#include "service.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace corvane::service {

Json UserRecord(Service& s, std::int64_t userId);

namespace {

using input::Field;

constexpr int kGameCount = 44;
constexpr int kBoardLength = 100;
// The newest run and the five before it: the game-over screen lists those five under the run just shown.
constexpr int kRecentExercises = 6;
// The logs and the progress screen list the whole history; this only bounds a runaway reply.
constexpr int kUserExercises = 5000;
constexpr int kGameWiseTop = 3;
// Packs a run's score and its seconds (under 11 days) into one number: score * kRunKey + seconds.
constexpr double kRunKey = 1e6;
constexpr int kTimeFrameAround = 2;
constexpr std::int64_t kMaxOffsetSeconds = 14 * 3600;
constexpr std::int64_t kOffsetStep = 15 * 60;

std::string Whole(double value) { return std::to_string(static_cast<std::int64_t>(std::floor(value))); }

std::int64_t UtcToday(Service& s) { return static_cast<std::int64_t>(std::floor(s.now() / 86400)); }

/// Today on the user's own calendar, by the offset their phone's live posts showed. Runs are dated by
/// the phone, so a user east of UTC would otherwise not find tonight's run on their own boards.
std::int64_t UserToday(Service& s, std::int64_t userId) {
  Statement o(s.Db(), "SELECT utc_offset FROM users WHERE id = ?");
  o.BindAll(userId);
  const std::int64_t offset = o.Step() ? o.Int(0) : 0;
  return static_cast<std::int64_t>(std::floor((s.now() + static_cast<double>(offset)) / 86400));
}

/// The day a request's own date names, or today in UTC (the user's own today, for a signed-in user)
/// when it names none.
std::int64_t ReferenceDay(Service& s, const Json& body, std::string_view key,
                          std::optional<std::int64_t> userId = std::nullopt) {
  if (auto text = input::Text(body, key))
    if (auto day = days::FromText(*text)) return *day;
  return userId ? UserToday(s, *userId) : UtcToday(s);
}

struct Period {
  std::optional<std::int64_t> from, to;  // days, both ends included; none for all time
};

Period GlobalPeriod(const std::string& code, std::int64_t day) {
  if (code == "1") return {day, day};
  if (code == "2") return {days::WeekStart(day), day};
  if (code == "3") return {days::MonthStart(day), day};
  if (code == "4") return {days::YearStart(day), day};
  return {};
}

Period GameWisePeriod(std::int64_t code, std::int64_t day) {
  if (code == 2) return {day, day};
  if (code == 1) return {days::MonthStart(day), day};
  return {};
}

Period WordPeriod(std::string word, std::int64_t day) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "today" || word == "daily" || word == "day") return {day, day};
  if (word == "week" || word == "weekly") return {days::WeekStart(day), day};
  if (word == "month" || word == "monthly") return {days::MonthStart(day), day};
  if (word == "year" || word == "yearly") return {days::YearStart(day), day};
  return {};
}

// ---- Streaks ---------------------------------------------------------------------------------------

struct Streaks {
  int current = 0, best = 0;
};

/// Days in a row with at least one exercise. The current run counts while its last day is the
/// reference day or the day before it.
Streaks StreaksOf(Service& s, std::int64_t userId, std::int64_t referenceDay) {
  Statement& q =
      s.Db().Cached("SELECT DISTINCT day FROM exercises WHERE user_id = ? AND day <= ? ORDER BY day");
  q.BindAll(userId, referenceDay);
  Streaks result;
  int run = 0;
  std::int64_t previous = 0;
  bool first = true;
  while (q.Step()) {
    std::int64_t day = q.Int(0);
    run = (!first && day == previous + 1) ? run + 1 : 1;
    result.best = std::max(result.best, run);
    previous = day;
    first = false;
  }
  if (!first && previous >= referenceDay - 1) result.current = run;
  return result;
}

// ---- Boards ----------------------------------------------------------------------------------------

struct Filter {
  Period period;
  std::optional<std::int64_t> game;
  std::string country, gender;
  int ageMin = -1, ageMax = -1;
  std::string order = "score";  // score, time or created
  bool best = false;            // best score of a run rather than the sum of the period
};

struct Row {
  std::int64_t userId = 0;
  std::int64_t score = 0;
  double time = 0;
  std::int64_t count = 0;
  std::int64_t days = 0;
  std::string created;
  std::int64_t rank = 0;
};

Filter FilterOf(const Json& body) {
  Filter f;
  f.country = Field(body, "Country");
  f.gender = Field(body, "Gender");
  std::string age = Field(body, "Age");
  if (auto dash = age.find('-'); dash != std::string::npos) {
    try {
      f.ageMin = std::stoi(age.substr(0, dash));
      f.ageMax = std::stoi(age.substr(dash + 1));
    } catch (const std::exception&) {
      f.ageMin = f.ageMax = -1;
    }
  }
  std::string order = Field(body, "Order");
  if (order == "time" || order == "created") f.order = order;
  return f;
}

/// A user's age in whole years on a day, from "yyyy-MM-dd"; -1 when unknown.
int AgeOn(const std::string& birthday, std::int64_t day) {
  auto born = days::FromText(birthday);
  if (!born || birthday.starts_with("0001")) return -1;
  std::string today = days::ToText(day);
  int age = std::stoi(today.substr(0, 4)) - std::stoi(birthday.substr(0, 4));
  if (today.substr(5, 5) < birthday.substr(5, 5)) --age;
  return age;
}

bool Better(const Row& a, const Row& b, const std::string& order) {
  if (order == "time") {
    if (a.time != b.time) return a.time > b.time;
    return a.score > b.score;
  }
  if (order == "created") return a.created > b.created;
  if (a.score != b.score) return a.score > b.score;
  return a.time > b.time;
}

/// Every user's row under the filter, best first, each with its rank: one more than the number of rows
/// strictly better, so that equal results share a place.
std::vector<Row> Board(Service& s, const Filter& f) {
  // The exercises drive the scan (CROSS JOIN keeps them outside), through an index that covers them.
  bool byUser = !f.country.empty() || !f.gender.empty();
  // A best-run board takes each user's best score with that run's own time (the longer of two equal
  // scores): both packed into one key, so that one aggregate picks them together.
  std::string sql = fmt::format(
      "SELECT e.user_id, {}, COUNT(*), COUNT(DISTINCT e.day), MAX(e.created_utc)"
      " FROM exercises e {} WHERE e.day BETWEEN ? AND ?",
      f.best ? fmt::format("MAX(e.score * {0:.1f} + min(e.duration, {1:.1f})), 0", kRunKey, kRunKey - 1)
             : std::string("SUM(e.score), SUM(e.duration)"),
      byUser ? "CROSS JOIN users u ON u.id = e.user_id" : "");
  if (f.game) sql += " AND e.game_id = ?";
  if (!f.country.empty()) sql += " AND u.country = ?";
  if (!f.gender.empty()) sql += " AND lower(substr(u.gender, 1, 1)) = lower(substr(?, 1, 1))";
  sql += " GROUP BY e.user_id";
  Statement q(s.Db(), sql);
  int index = 0;
  q.Bind(++index, f.period.from.value_or(INT64_MIN));
  q.Bind(++index, f.period.to.value_or(INT64_MAX));
  if (f.game) q.Bind(++index, *f.game);
  if (!f.country.empty()) q.Bind(++index, f.country);
  if (!f.gender.empty()) q.Bind(++index, f.gender);
  std::vector<Row> rows;
  while (q.Step()) {
    Row r{q.Int(0), q.Int(1), q.Real(2), q.Int(3), q.Int(4), q.Text(5)};
    if (f.best) {
      const double key = q.Real(1);
      r.score = static_cast<std::int64_t>(std::floor(key / kRunKey));
      r.time = key - static_cast<double>(r.score) * kRunKey;
    }
    rows.push_back(std::move(r));
  }

  if (f.ageMin >= 0) {
    std::int64_t today = UtcToday(s);
    std::erase_if(rows, [&](const Row& r) {
      Statement u(s.Db(), "SELECT birthday FROM users WHERE id = ?");
      u.BindAll(r.userId);
      int age = u.Step() ? AgeOn(u.Text(0), today) : -1;
      return age < f.ageMin || age > f.ageMax;
    });
  }
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (Better(a, b, f.order)) return true;
    if (Better(b, a, f.order)) return false;
    return a.userId < b.userId;
  });
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i].rank = (i > 0 && !Better(rows[i - 1], rows[i], f.order)) ? rows[i - 1].rank
                                                                     : static_cast<std::int64_t>(i) + 1;
  return rows;
}

/// The all-time board of every game together, kept as running totals so that it never scans.
std::vector<Row> AllTimeBoard(Service& s) {
  Statement q(
      s.Db(),
      "SELECT t.user_id, t.score, t.time, t.count FROM user_totals t ORDER BY t.score DESC, t.time DESC,"
      " t.user_id");
  std::vector<Row> rows;
  while (q.Step()) {
    Row r{q.Int(0), q.Int(1), q.Real(2), q.Int(3)};
    r.rank = (!rows.empty() && rows.back().score == r.score && rows.back().time == r.time)
                 ? rows.back().rank
                 : static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(r);
  }
  return rows;
}

bool IsAllTimeUnfiltered(const Filter& f) {
  return !f.period.from && !f.game && f.country.empty() && f.gender.empty() && f.ageMin < 0 &&
         f.order == "score" && !f.best;
}

std::vector<Row> BoardFor(Service& s, const Filter& f) {
  return IsAllTimeUnfiltered(f) ? AllTimeBoard(s) : Board(s, f);
}

const Row* Find(const std::vector<Row>& rows, std::int64_t userId) {
  for (const Row& r : rows)
    if (r.userId == userId) return &r;
  return nullptr;
}

/// A board row as the app reads it: every value a text.
Json BoardRowJson(Service& s, const Row& r, std::int64_t referenceDay) {
  Statement& u = s.Db().Cached(
      "SELECT firstname, lastname, birthday, gender, country, photo, unique_id FROM users WHERE id = ?");
  u.BindAll(r.userId);
  u.Step();
  Statement& totals = s.Db().Cached("SELECT count FROM user_totals WHERE user_id = ?");
  totals.BindAll(r.userId);
  std::int64_t workCount = totals.Step() ? totals.Int(0) : 0;
  Streaks streaks = StreaksOf(s, r.userId, referenceDay);
  int age = AgeOn(u.Text(2), UtcToday(s));
  Statement& kind =
      s.Db().Cached("SELECT game_type FROM exercises WHERE user_id = ? ORDER BY day DESC, id DESC LIMIT 1");
  kind.BindAll(r.userId);
  Json j;
  j["firstname"] = u.Text(0);
  j["lastname"] = u.Text(1);
  j["age"] = std::to_string(std::max(age, 0));
  j["gender"] = u.Text(3);
  j["country"] = u.Text(4);
  j["score"] = std::to_string(r.score);
  j["photo"] = u.Text(5);
  j["baseline_level"] = "0";
  j["level"] = "0";
  j["time"] = Whole(r.time);
  j["days"] = std::to_string(r.days);
  j["game"] = kind.Step() ? kind.Text(0) : "";
  j["created"] = r.created;
  j["current_consecutive_days"] = std::to_string(streaks.current);
  j["best_consecutive_days"] = std::to_string(streaks.best);
  j["total_work_count"] = std::to_string(workCount);
  j["user_id"] = std::to_string(r.userId);
  j["user_uniqueid"] = std::to_string(u.Int(6));
  j["win_count"] = "0";
  j["lose_count"] = "0";
  j["rank"] = std::to_string(r.rank);
  return j;
}

Reply BoardReply(Service& s, const std::vector<Row>& rows, std::int64_t referenceDay) {
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size() && i < kBoardLength; ++i)
    list.push_back(BoardRowJson(s, rows[i], referenceDay));
  return Reply::Value(list);
}

/// A user's own row on a board; "" for rank, score and time when they have none there.
Reply OwnRowReply(Service& s, std::int64_t userId, const std::vector<Row>& rows, std::int64_t referenceDay) {
  const Row* own = Find(rows, userId);
  Streaks streaks = StreaksOf(s, userId, referenceDay);
  Statement totals(s.Db(), "SELECT count FROM user_totals WHERE user_id = ?");
  totals.BindAll(userId);
  Json j;
  j["rank"] = own ? std::to_string(own->rank) : "";
  j["score"] = own ? std::to_string(own->score) : "";
  j["time"] = own ? Whole(own->time) : "";
  j["best_consecutive_days"] = std::to_string(streaks.best);
  j["current_consecutive_days"] = std::to_string(streaks.current);
  j["total_work_count"] = std::to_string(totals.Step() ? totals.Int(0) : 0);
  return Reply::Value(j);
}

// ---- Exercises -------------------------------------------------------------------------------------

void RebuildAggregates(Service& s, std::int64_t userId) {
  Statement(s.Db(), "DELETE FROM user_games WHERE user_id = ?").BindAll(userId).Run();
  Statement(s.Db(), "DELETE FROM user_totals WHERE user_id = ?").BindAll(userId).Run();
  Statement(
      s.Db(),
      "INSERT INTO user_games (user_id, game_id, best_score, best_time)"
      " SELECT user_id, game_id, MAX(score), MAX(duration) FROM exercises WHERE user_id = ? GROUP BY game_id")
      .BindAll(userId)
      .Run();
  Statement(s.Db(),
            "INSERT INTO user_totals (user_id, score, time, count, last_day)"
            " SELECT user_id, SUM(score), SUM(duration), COUNT(*), MAX(day) FROM exercises WHERE user_id = ?"
            " GROUP BY user_id")
      .BindAll(userId)
      .Run();
}

Json ExerciseReply(Service& s, std::int64_t userId, std::int64_t game, std::int64_t day) {
  Json recent = Json::array();
  Statement q(s.Db(),
              "SELECT created_utc, score, duration, baseline_level, baseline_level_status FROM exercises"
              " WHERE user_id = ? AND game_id = ? ORDER BY created_local DESC, id DESC LIMIT ?");
  q.BindAll(userId, game, kRecentExercises);
  while (q.Step())
    recent.push_back(Json{{"created", q.Text(0)},
                          {"score", std::to_string(q.Int(1))},
                          {"duration", Whole(q.Real(2))},
                          {"baseline_level", std::to_string(q.Int(3))},
                          {"baseline_level_status", std::to_string(q.Int(4))}});
  // The rank is the user's place on this game's all-time board by best score (all games for a mix).
  std::int64_t best = 0, rank = 1;
  if (game > 0) {
    Statement b(s.Db(), "SELECT best_score FROM user_games WHERE user_id = ? AND game_id = ?");
    b.BindAll(userId, game);
    if (b.Step()) best = b.Int(0);
    Statement r(s.Db(), "SELECT COUNT(*) FROM user_games WHERE game_id = ? AND best_score > ?");
    r.BindAll(game, best);
    r.Step();
    rank = r.Int(0) + 1;
  } else {
    Statement b(s.Db(), "SELECT MAX(score) FROM exercises WHERE user_id = ? AND game_id = 0");
    b.BindAll(userId);
    if (b.Step()) best = b.Int(0);
    Statement t(s.Db(), "SELECT score FROM user_totals WHERE user_id = ?");
    t.BindAll(userId);
    std::int64_t total = t.Step() ? t.Int(0) : 0;
    Statement r(s.Db(), "SELECT COUNT(*) FROM user_totals WHERE score > ?");
    r.BindAll(total);
    r.Step();
    rank = r.Int(0) + 1;
  }
  Json j;
  j["recent_exercises"] = recent;
  j["rank"] = std::to_string(rank);
  j["top_score"] = std::to_string(best);
  j["current_streak"] = std::to_string(StreaksOf(s, userId, day).current);
  return j;
}

Reply CreateExercise(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const Json& b = call.json;
  auto score = input::Integer(b, "score");
  auto duration = input::Number(b, "duration");
  auto game = input::Integer(b, "application_id");
  std::string gameType = Field(b, "game_type");
  auto created = input::DateTime(Field(b, "created_date"));
  if (!score || !duration || *duration < 0 || !game || *game < 0 || *game > kGameCount)
    return Reply::Fail(400, "score, duration and application_id must be numbers");
  static const std::set<std::string> kGameTypes = {"Endurance", "CountDown", "Accumulated"};
  if (!kGameTypes.contains(gameType)) return Reply::Fail(400, "Unknown game_type");
  if (!created) return Reply::Fail(400, "created_date must be a date and time");
  std::string challengeCode = Field(b, "challenge_code");
  std::int64_t level = input::Integer(b, "baseline_level").value_or(0);
  std::int64_t levelStatus = input::Integer(b, "baseline_level_status").value_or(0);
  std::optional<std::int64_t> winStatus = input::Integer(b, "win_status");
  bool offline = Field(b, "is_offline") == "1";
  std::int64_t day = *days::FromText(*created);

  // The phone's offset from UTC, to the quarter hour: learnt from live posts, reused for queued ones.
  auto localSeconds = day * 86400 + std::stoll(created->substr(11, 2)) * 3600 +
                      std::stoll(created->substr(14, 2)) * 60 + std::stoll(created->substr(17, 2));
  std::int64_t offset = 0;
  if (!offline) {
    offset =
        static_cast<std::int64_t>(std::llround((static_cast<double>(localSeconds) - s.now()) / kOffsetStep)) *
        kOffsetStep;
    offset = std::clamp(offset, -kMaxOffsetSeconds, kMaxOffsetSeconds);
  } else {
    Statement o(s.Db(), "SELECT utc_offset FROM users WHERE id = ?");
    o.BindAll(session->userId);
    if (o.Step()) offset = o.Int(0);
  }
  std::int64_t utcSeconds = localSeconds - offset;
  std::int64_t utcDay = utcSeconds >= 0 ? utcSeconds / 86400 : (utcSeconds - 86399) / 86400;
  std::int64_t rest = utcSeconds - utcDay * 86400;
  std::string createdUtc =
      fmt::format("{} {:02d}:{:02d}:{:02d}", days::ToText(utcDay), rest / 3600, rest / 60 % 60, rest % 60);

  // The same run sent twice (a lost reply, then the offline queue) is stored once.
  std::string fingerprint =
      Service::HashSecret(fmt::format("{}|{}|{}|{:.3f}|{}|{}|{}", session->userId, *game, *score, *duration,
                                      gameType, challengeCode, *created));
  Database::Transaction tx(s.Db());
  Statement insert(
      s.Db(),
      "INSERT INTO exercises (user_id, game_id, score, duration, game_type, challenge_code,"
      " created_local, day, created_utc, baseline_level, baseline_level_status, win_status, fingerprint)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(fingerprint) DO NOTHING");
  insert.BindAll(session->userId, *game, *score, *duration, gameType, challengeCode, *created, day,
                 createdUtc, level, levelStatus);
  if (winStatus)
    insert.Bind(12, *winStatus);
  else
    insert.Bind(12, nullptr);
  insert.Bind(13, fingerprint);
  insert.Run();
  if (s.Db().Changes() > 0) {
    Statement(
        s.Db(),
        "INSERT INTO user_games (user_id, game_id, best_score, best_time) VALUES (?, ?, ?, ?)"
        " ON CONFLICT(user_id, game_id) DO UPDATE SET best_score = max(best_score, excluded.best_score),"
        " best_time = max(best_time, excluded.best_time)")
        .BindAll(session->userId, *game, *score, *duration)
        .Run();
    Statement(
        s.Db(),
        "INSERT INTO user_totals (user_id, score, time, count, last_day) VALUES (?, ?, ?, 1, ?)"
        " ON CONFLICT(user_id) DO UPDATE SET score = score + excluded.score, time = time + excluded.time,"
        " count = count + 1, last_day = max(last_day, excluded.last_day)")
        .BindAll(session->userId, *score, *duration, day)
        .Run();
    if (!offline)
      Statement(s.Db(), "UPDATE users SET utc_offset = ? WHERE id = ?")
          .BindAll(offset, session->userId)
          .Run();
  }
  tx.Commit();  // committed before it is acknowledged
  return Reply::Value(ExerciseReply(s, session->userId, *game, day));
}

Json ExerciseList(Service& s, std::int64_t userId, std::optional<std::int64_t> game, int limit) {
  std::string sql =
      "SELECT id, score, duration, created_utc, game_type, game_id FROM exercises WHERE user_id = ?";
  if (game) sql += " AND game_id = ?";
  sql += " ORDER BY created_local DESC, id DESC LIMIT ?";
  Statement q(s.Db(), sql);
  int index = 0;
  q.Bind(++index, userId);
  if (game) q.Bind(++index, *game);
  q.Bind(++index, limit);
  Json list = Json::array();
  while (q.Step())
    list.push_back(Json{{"id", std::to_string(q.Int(0))},
                        {"score", std::to_string(q.Int(1))},
                        {"duration", Whole(q.Real(2))},
                        {"created", q.Text(3)},
                        {"game_type", q.Text(4)},
                        {"application_id", std::to_string(q.Int(5))}});
  return list;
}

Reply UserExercises(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  return Reply::Value(ExerciseList(s, session->userId, std::nullopt, kUserExercises));
}

Reply UserExercisesByGame(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  return Reply::Value(ExerciseList(s, session->userId, *game, kUserExercises));
}

Reply DeleteExercise(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto id = input::Integer(call.json, "id");
  if (!id) return Reply::Fail(400, "id must be a number");
  Database::Transaction tx(s.Db());
  // Only the user's own exercise: another user's id is simply not found.
  Statement(s.Db(), "DELETE FROM exercises WHERE id = ? AND user_id = ?").BindAll(*id, session->userId).Run();
  if (s.Db().Changes() == 0) return Reply::Refuse("Exercise not found");
  RebuildAggregates(s, session->userId);
  tx.Commit();
  return Reply::True();
}

Reply RecentExercises(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  return Reply::Value(
      ExerciseReply(s, session->userId, *game, UserToday(s, session->userId))["recent_exercises"]);
}

Reply BestScoreAndTime(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  auto gameTime = input::Number(call.json, "game_time");
  Json j;
  Statement g(s.Db(), "SELECT MAX(duration), MAX(score) FROM exercises WHERE user_id = ? AND game_id = ?");
  g.BindAll(session->userId, *game);
  g.Step();
  j["best_time"] = g.IsNull(0) ? "0" : Whole(g.Real(0));
  j["best_score"] = g.IsNull(1) ? "0" : std::to_string(g.Int(1));
  // Over every game: the game of the best score and of the longest hold.
  Statement bs(s.Db(), "SELECT game_id FROM exercises WHERE user_id = ? ORDER BY score DESC, id LIMIT 1");
  bs.BindAll(session->userId);
  j["best_score_game_id"] = bs.Step() ? std::to_string(bs.Int(0)) : "";
  Statement bt(s.Db(), "SELECT game_id FROM exercises WHERE user_id = ? ORDER BY duration DESC, id LIMIT 1");
  bt.BindAll(session->userId);
  j["best_time_game_id"] = bt.Step() ? std::to_string(bt.Int(0)) : "";
  // The best count-down score at this clock length.
  Statement cd(
      s.Db(),
      "SELECT MAX(score) FROM exercises WHERE user_id = ? AND game_id = ? AND game_type = 'CountDown'"
      " AND abs(duration - ?) < 1");
  cd.BindAll(session->userId, *game, gameTime.value_or(-10));
  cd.Step();
  j["countdown_best_score"] = cd.IsNull(0) ? "0" : std::to_string(cd.Int(0));
  return Reply::Value(j);
}

/// A stored profile photo ("<unique id>.png") as the Base64 text that the stats replies carry; "" for none.
std::string PhotoBase64(Service& s, const std::string& file) {
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
      file.starts_with("."))
    return {};
  std::ifstream in(s.GetOptions().dataDir / "photos" / file, std::ios::binary);
  if (!in) return {};
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (png.empty()) return {};
  std::string text(sodium_base64_encoded_len(png.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return text;
}

/// The statistics record of the personal log and the progress screen, for all games or one.
Json PersonalStats(Service& s, std::int64_t userId, std::optional<std::int64_t> game, std::int64_t day) {
  Json user = UserRecord(s, userId);
  std::string where = game ? " AND game_id = ?" : "";
  auto bindGame = [&](Statement& q, int index) {
    if (game) q.Bind(index, *game);
  };
  Statement t(s.Db(),
              "SELECT MAX(score), MAX(duration), SUM(score), SUM(duration), COUNT(*), COUNT(DISTINCT day)"
              " FROM exercises WHERE user_id = ?" +
                  where);
  t.Bind(1, userId);
  bindGame(t, 2);
  t.Step();
  auto sumSince = [&](std::int64_t from) {
    Statement q(s.Db(),
                "SELECT SUM(duration) FROM exercises WHERE user_id = ? AND day BETWEEN ? AND ?" + where);
    q.BindAll(userId, from, day);
    bindGame(q, 4);
    q.Step();
    return Whole(q.Real(0));
  };
  auto bestGame = [&](const char* column) {
    Statement q(s.Db(),
                fmt::format("SELECT game_id FROM exercises WHERE user_id = ?{} ORDER BY {} DESC, id LIMIT 1",
                            where, column));
    q.Bind(1, userId);
    bindGame(q, 2);
    return q.Step() ? std::to_string(q.Int(0)) : std::string();
  };
  Filter f;
  f.game = game;
  f.best = game.has_value();
  std::vector<Row> board = BoardFor(s, f);
  const Row* own = Find(board, userId);
  Streaks streaks = StreaksOf(s, userId, day);

  Json j;
  j["rank"] = own ? std::to_string(own->rank) : "";
  j["firstname"] = user.value("firstname", "");
  j["lastname"] = user.value("lastname", "");
  j["age"] = user.value("age", "0");
  j["gender"] = user.value("gender", "");
  j["country"] = user.value("country", "");
  j["max_score"] = t.IsNull(0) ? "0" : std::to_string(t.Int(0));
  j["photo"] = PhotoBase64(s, user.value("photo", ""));
  j["max_duration"] = Whole(t.Real(1));
  j["total_score"] = std::to_string(t.Int(2));
  j["total_duration"] = Whole(t.Real(3));
  j["current_consecutive_days"] = std::to_string(streaks.current);
  j["best_consecutive_days"] = std::to_string(streaks.best);
  j["best_score_game_id"] = bestGame("score");
  j["best_time_game_id"] = bestGame("duration");
  j["total_work_count"] = std::to_string(t.Int(4));
  j["total_days"] = std::to_string(t.Int(5));
  j["total_time_of_day"] = sumSince(day);
  j["total_time_of_week"] = sumSince(days::WeekStart(day));
  j["total_time_of_month"] = sumSince(days::MonthStart(day));
  // The current week, Sunday to Saturday, under the weekday names that the app's chart bars carry.
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  Json week = Json::array();
  for (std::int64_t d = days::WeekStart(day); d < days::WeekStart(day) + 7; ++d) {
    Statement q(s.Db(), "SELECT SUM(duration) FROM exercises WHERE user_id = ? AND day = ?" + where);
    q.BindAll(userId, d);
    bindGame(q, 3);
    q.Step();
    week.push_back(Json{{"week_day", kWeekdays[d - days::WeekStart(d)]}, {"total_time", Whole(q.Real(0))}});
  }
  j["last_week_summary"] = week;
  return j;
}

Reply UserStats(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  return Reply::Value(PersonalStats(s, session->userId, std::nullopt,
                                    ReferenceDay(s, call.json, "user_date", session->userId)));
}

Reply StatsByGame(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  return Reply::Value(
      PersonalStats(s, session->userId, *game, ReferenceDay(s, call.json, "user_date", session->userId)));
}

Reply BestDailyTotal(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // The best day before the user's own today, which the dial compares today with.
  const std::int64_t today = UserToday(s, session->userId);
  Statement q(s.Db(),
              "SELECT MAX(total) FROM (SELECT SUM(duration) AS total FROM exercises WHERE user_id = ?"
              " AND day < ? GROUP BY day)");
  q.BindAll(session->userId, today);
  q.Step();
  return Reply::Raw(Whole(q.Real(0)));
}

Reply ResetPersonalLog(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // The log reset removes every exercise of the user and with them their places on every board.
  Database::Transaction tx(s.Db());
  Statement(s.Db(), "DELETE FROM exercises WHERE user_id = ?").BindAll(session->userId).Run();
  RebuildAggregates(s, session->userId);
  tx.Commit();
  return Reply::True();
}

std::int64_t HighestLevel(Service& s, std::int64_t userId, std::int64_t game) {
  Statement q(s.Db(),
              "SELECT MAX(baseline_level) FROM exercises WHERE user_id = ? AND game_id = ?"
              " AND baseline_level_status = 1");
  q.BindAll(userId, game);
  q.Step();
  return q.Int(0);
}

Reply GameLevel(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  return Reply::Raw(std::to_string(HighestLevel(s, session->userId, *game)));
}

Reply PlankDays(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto year = input::Integer(call.json, "year"), month = input::Integer(call.json, "month");
  if (!year || !month || *month < 1 || *month > 12) return Reply::Fail(400, "year and month must be numbers");
  auto first = *days::FromText(fmt::format("{:04d}-{:02d}-01", *year, *month));
  auto next = *days::FromText(*month == 12 ? fmt::format("{:04d}-01-01", *year + 1)
                                           : fmt::format("{:04d}-{:02d}-01", *year, *month + 1));
  Statement q(s.Db(),
              "SELECT DISTINCT day FROM exercises WHERE user_id = ? AND day >= ? AND day < ? ORDER BY day");
  q.BindAll(session->userId, first, next);
  Json list = Json::array();
  while (q.Step()) list.push_back(Json{{"day", std::to_string(q.Int(0) - first + 1)}});
  return Reply::Value(list);
}

Reply Notifications(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // Notifications come from the user's own record: a welcome, then the streak.
  Json user = UserRecord(s, session->userId);
  Json list = Json::array();
  Streaks streaks = StreaksOf(s, session->userId, UserToday(s, session->userId));
  if (streaks.current > 0)
    list.push_back(
        Json{{"message", fmt::format("You are on a {} day streak. Keep it up!", streaks.current)}});
  list.push_back(Json{{"message", fmt::format("Welcome to Corvane, {}!", user.value("firstname", ""))}});
  return Reply::Value(list);
}

// ---- Leaderboards ----------------------------------------------------------------------------------

Reply GlobalBoard(Service& s, const Call& call) {
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date");
  Filter f;
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return BoardReply(s, BoardFor(s, f), day);
}

Reply GlobalUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  Filter f;
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return OwnRowReply(s, session->userId, BoardFor(s, f), day);
}

Reply MonthlyUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = UserToday(s, session->userId);
  Filter f;
  f.period = {days::MonthStart(day), day};
  return OwnRowReply(s, session->userId, Board(s, f), day);
}

Reply LeaderboardsGlobal(Service& s, const Call&) { return BoardReply(s, AllTimeBoard(s), UtcToday(s)); }

Reply FilteredBoard(Service& s, const Call& call) {
  std::int64_t day = UtcToday(s);
  Filter f = FilterOf(call.json);
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return BoardReply(s, BoardFor(s, f), day);
}

Reply FilteredUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = UserToday(s, session->userId);
  Filter f = FilterOf(call.json);
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return OwnRowReply(s, session->userId, BoardFor(s, f), day);
}

Filter GameFilter(Service& s, const Json& body, std::int64_t day) {
  Filter f;
  f.game = input::Integer(body, "game_id").value_or(-1);
  if (*f.game == 0) f.game.reset();  // a game mix's own row is on the board of every game
  f.best = true;
  f.period = WordPeriod(Field(body, "filter_type"), day);
  (void)s;
  return f;
}

Reply BoardByGame(Service& s, const Call& call) {
  std::int64_t day = UtcToday(s);
  return BoardReply(s, Board(s, GameFilter(s, call.json, day)), day);
}

Reply BoardByGameUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_date", session->userId);
  return OwnRowReply(s, session->userId, Board(s, GameFilter(s, call.json, day)), day);
}

Reply BoardByTimeFrame(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  auto time = input::Number(call.json, "user_time");
  auto score = input::Integer(call.json, "user_score");
  if (!game || !time || !score) return Reply::Fail(400, "game_id, user_time and user_score must be numbers");
  std::int64_t day = UserToday(s, session->userId);
  Filter f;
  f.game = *game;
  f.best = true;
  std::vector<Row> rows = Board(s, f);
  // The place this result takes on the game's all-time board, with the rows just above and below it.
  Row mine{session->userId, *score, *time};
  std::size_t at = 0;
  while (at < rows.size() && Better(rows[at], mine, "score")) ++at;
  std::size_t from = at > kTimeFrameAround ? at - kTimeFrameAround : 0;
  std::size_t to = std::min(rows.size(), at + kTimeFrameAround + 1);
  Json list = Json::array();
  for (std::size_t i = from; i < to; ++i) list.push_back(BoardRowJson(s, rows[i], day));
  return Reply::Value(list);
}

Json GameWiseRow(Service& s, const Row& r, std::int64_t game) {
  Statement u(s.Db(), "SELECT firstname, lastname, unique_id FROM users WHERE id = ?");
  u.BindAll(r.userId);
  u.Step();
  return Json{{"gameID", std::to_string(game)},
              {"user_unique_id", std::to_string(u.Int(2))},
              {"user_id", std::to_string(r.userId)},
              {"firstname", u.Text(0)},
              {"lastname", u.Text(1)},
              {"score", std::to_string(r.score)},
              {"time", Whole(r.time)},
              {"updated_time", r.created},
              {"rank", std::to_string(r.rank)}};
}

/// The games the user played in the period, the latest first, with when they last played each.
std::vector<std::pair<std::int64_t, std::string>> GamesPlayed(Service& s, std::int64_t userId,
                                                              const Period& p) {
  Statement q(s.Db(),
              "SELECT game_id, MAX(created_utc) AS last FROM exercises WHERE user_id = ? AND game_id > 0"
              " AND day BETWEEN ? AND ? GROUP BY game_id ORDER BY last DESC");
  q.BindAll(userId, p.from.value_or(INT64_MIN), p.to.value_or(INT64_MAX));
  std::vector<std::pair<std::int64_t, std::string>> games;
  while (q.Step()) games.emplace_back(q.Int(0), q.Text(1));
  return games;
}

Reply GameWiseBoard(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  Period p = GameWisePeriod(input::Integer(call.json, "period_type").value_or(0), day);
  // Every game with a result in the period, not only the caller's: the app puts the caller's first.
  Statement games(s.Db(),
                  "SELECT DISTINCT game_id FROM exercises WHERE game_id > 0 AND day BETWEEN ? AND ?"
                  " ORDER BY game_id DESC");
  games.BindAll(p.from.value_or(INT64_MIN), p.to.value_or(INT64_MAX));
  std::vector<std::int64_t> shown;
  while (games.Step()) shown.push_back(games.Int(0));
  Json list = Json::array();
  for (std::int64_t game : shown) {
    Filter f;
    f.game = game;
    f.best = true;
    f.period = p;
    std::vector<Row> rows = Board(s, f);
    for (std::size_t i = 0; i < rows.size() && i < kGameWiseTop; ++i)
      list.push_back(GameWiseRow(s, rows[i], game));
  }
  return Reply::Value(list);
}

Reply GameWiseOrder(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  Period p = GameWisePeriod(input::Integer(call.json, "period_type").value_or(0), day);
  Json list = Json::array();
  for (auto& [game, last] : GamesPlayed(s, session->userId, p))
    list.push_back(Json{{"gameID", game}, {"updated_time", last}, {"UserList", Json::array()}});
  return Reply::Value(list);
}

Reply GameWiseUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto game = input::Integer(call.json, "game_id");
  if (!game) return Reply::Fail(400, "game_id must be a number");
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  Filter f;
  f.game = *game;
  f.best = true;
  f.period = GameWisePeriod(input::Integer(call.json, "period_type").value_or(0), day);
  std::vector<Row> rows = Board(s, f);
  const Row* own = Find(rows, session->userId);
  if (!own) {
    Row none{session->userId};
    Json j = GameWiseRow(s, none, *game);
    j["rank"] = j["score"] = j["time"] = "";
    return Reply::Value(j);
  }
  return Reply::Value(GameWiseRow(s, *own, *game));
}

/// The level games' and the match's boards: one row per user, with their best level or their wins.
struct LevelRow {
  std::int64_t userId, level, wins, losses;
  std::string created;
};

std::vector<LevelRow> LevelRows(Service& s, const Json& body) {
  Filter f = FilterOf(Json{
      {"Country", Field(body, "country")}, {"Gender", Field(body, "gender")}, {"Age", Field(body, "age")}});
  std::int64_t game = input::Integer(body, "game_id").value_or(-1);
  std::string sql =
      "SELECT e.user_id, MAX(CASE WHEN e.baseline_level_status = 1 THEN e.baseline_level ELSE 0 END),"
      " SUM(e.win_status = 1), SUM(e.win_status = 0), MAX(e.created_utc), u.birthday"
      " FROM exercises e JOIN users u ON u.id = e.user_id WHERE e.game_id = ?";
  if (!f.country.empty()) sql += " AND u.country = ?";
  if (!f.gender.empty()) sql += " AND lower(substr(u.gender, 1, 1)) = lower(substr(?, 1, 1))";
  sql += " GROUP BY e.user_id";
  Statement q(s.Db(), sql);
  int index = 0;
  q.Bind(++index, game);
  if (!f.country.empty()) q.Bind(++index, f.country);
  if (!f.gender.empty()) q.Bind(++index, f.gender);
  std::vector<LevelRow> rows;
  std::int64_t today = UtcToday(s);
  while (q.Step()) {
    int age = AgeOn(q.Text(5), today);
    if (f.ageMin >= 0 && (age < f.ageMin || age > f.ageMax)) continue;
    rows.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int(3), q.Text(4)});
  }
  return rows;
}

Json LevelRowJson(Service& s, const LevelRow& r) {
  Json j = BoardRowJson(s, Row{r.userId, 0, 0, 0, 0, r.created}, UtcToday(s));
  j["baseline_level"] = j["level"] = std::to_string(r.level);
  j["win_count"] = std::to_string(r.wins);
  j["lose_count"] = std::to_string(r.losses);
  return j;
}

Reply LevelBoard(Service& s, const Call& call) {
  auto rows = LevelRows(s, call.json);
  std::sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
    return a.level != b.level ? a.level > b.level : a.userId < b.userId;
  });
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size() && i < kBoardLength; ++i) list.push_back(LevelRowJson(s, rows[i]));
  return Reply::Value(list);
}

Reply MatchBoard(Service& s, const Call& call) {
  auto rows = LevelRows(s, call.json);
  std::sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
    if (a.wins != b.wins) return a.wins > b.wins;
    return a.losses != b.losses ? a.losses < b.losses : a.userId < b.userId;
  });
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size() && i < kBoardLength; ++i) list.push_back(LevelRowJson(s, rows[i]));
  return Reply::Value(list);
}

Reply LevelUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t game = input::Integer(call.json, "game_id").value_or(-1);
  return Reply::Value(Json{{"level", std::to_string(HighestLevel(s, session->userId, game))}});
}

Reply MatchUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Statement q(s.Db(),
              "SELECT COALESCE(SUM(win_status = 1), 0), COALESCE(SUM(win_status = 0), 0) FROM exercises"
              " WHERE user_id = ? AND game_id = ?");
  q.BindAll(session->userId, input::Integer(call.json, "game_id").value_or(-1));
  q.Step();
  return Reply::Value(
      Json{{"win_count", std::to_string(q.Int(0))}, {"lose_count", std::to_string(q.Int(1))}});
}

}  // namespace

void AddScoreRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/exercises"}] = CreateExercise;
  routes[{"POST", "/user/exercises"}] = UserExercises;
  routes[{"POST", "/user/exercisesbygame"}] = UserExercisesByGame;
  routes[{"POST", "/user/delete_exercise"}] = DeleteExercise;
  routes[{"POST", "/user/get_recent_exercises"}] = RecentExercises;
  routes[{"POST", "/user/best_score_and_time"}] = BestScoreAndTime;
  routes[{"POST", "/newlb_userstats"}] = UserStats;
  routes[{"POST", "/newlb_statsbygame"}] = StatsByGame;
  routes[{"POST", "/get_best_daily_totaltime"}] = BestDailyTotal;
  routes[{"POST", "/user/resetpersonallog"}] = ResetPersonalLog;
  routes[{"POST", "/get_game_level"}] = GameLevel;
  routes[{"POST", "/exercises/plank_days"}] = PlankDays;
  routes[{"POST", "/user/notifications"}] = Notifications;
  routes[{"POST", "/lb/ga"}] = GlobalBoard;
  routes[{"POST", "/lb/gua"}] = GlobalUserRow;
  routes[{"POST", "/lb/gum"}] = MonthlyUserRow;
  routes[{"GET", "/leaderboards/global"}] = LeaderboardsGlobal;
  routes[{"POST", "/leaderboards"}] = FilteredBoard;
  routes[{"POST", "/leaderboards/user_filter"}] = FilteredUserRow;
  routes[{"POST", "/lbbygame"}] = BoardByGame;
  routes[{"POST", "/lbbygame_us"}] = BoardByGameUserRow;
  routes[{"POST", "/lbbytf"}] = BoardByTimeFrame;
  routes[{"POST", "/newlb"}] = GameWiseBoard;
  routes[{"POST", "/newlb_ugames"}] = GameWiseOrder;
  routes[{"POST", "/newlb_urank"}] = GameWiseUserRow;
  routes[{"POST", "/get_lbbylevel"}] = LevelBoard;
  routes[{"POST", "/get_lbbylevel_us"}] = LevelUserRow;
  routes[{"POST", "/get_multiplayer_lb"}] = MatchBoard;
  routes[{"POST", "/get_multiplayer_lb_us"}] = MatchUserRow;
}

}  // namespace corvane::service
