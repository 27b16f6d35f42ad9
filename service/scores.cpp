// Exercises, statistics and progress.

#include "scores.h"
#include <fmt/format.h>
#include <sodium.h>
#include "service.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace corvane::service {

// Stores the runs that phones post and answers for them with lists, levels, streaks and personal
// statistics. CreateExercise adds a row to exercises and, in the same transaction, updates the
// summaries user_games and user_totals, from which ExerciseReply reads ranks; the two deleting
// routes rebuild those summaries with RebuildAggregates. PersonalStats reads exercises afresh and
// takes its rank from BoardFor. Runs are dated by whole days since 1970-01-01 on the phone's
// calendar, so a day to compare them with comes from UserToday or ReferenceDay. AddScoreRoutes
// hands the handlers to Service.
Json UserRecord(Service& s, std::int64_t userId);

namespace scores {

// SQLite's TOTAL() gives 0.0 over no rows, never NULL, so callers pass its result here without a
// null test.
std::string Whole(double value) { return std::to_string(Saturated(value)); }

// Days since 1970-01-01: a clock at 172799.5 seconds gives day 1, and 172800 gives day 2.
std::int64_t UtcToday(Service& s) { return static_cast<std::int64_t>(std::floor(s.now() / 86400)); }

// The stored offset is in seconds, positive east of UTC. With 7200, a clock at 23:30 UTC already
// gives the next day. A user id without a row counts as offset 0.
std::int64_t UserToday(Service& s, std::int64_t userId) {
  Statement o(s.Db(), "SELECT utc_offset FROM users WHERE id = ?");
  o.BindAll(userId);
  const std::int64_t offset = o.Step() ? o.Int(0) : 0;
  return static_cast<std::int64_t>(std::floor((s.now() + static_cast<double>(offset)) / 86400));
}

// A date that is missing or does not parse is not refused: both fall through to today.
std::int64_t ReferenceDay(Service& s, const Json& body, std::string_view key,
                          std::optional<std::int64_t> userId) {
  if (auto text = input::Text(body, key))
    if (auto day = days::FromText(*text)) return *day;
  return userId ? UserToday(s, *userId) : UtcToday(s);
}

// Walks the distinct days in ascending order, so one pass finds both numbers. Days 10, 11 and 13
// give runs of 1, 2 and 1: best is 2. With reference day 14 the current streak is 1, as 13 is the
// day before; with 15 it is 0. Days after the reference day are left out by the query, so they can
// neither extend nor break a streak.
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
  // The loop leaves the newest day in previous and the length of the run that ends there in run.
  if (!first && previous >= referenceDay - 1) result.current = run;
  return result;
}

// Rows count only with baseline_level_status 1. MAX without GROUP BY returns one row even when
// nothing matches, so the result of Step needs no test.
std::int64_t HighestLevel(Service& s, std::int64_t userId, std::int64_t game) {
  Statement q(s.Db(),
              "SELECT MAX(baseline_level) FROM exercises WHERE user_id = ? AND game_id = ?"
              " AND baseline_level_status = 1");
  q.BindAll(userId, game);
  q.Step();
  return q.Int(0);
}

}  // namespace scores

namespace {

using input::Field;
using namespace scores;

// The highest application_id that CreateExercise accepts. Id 0 is accepted too and stands for a
// mix of games.
constexpr int kGameCount = 44;
// The newest run and the five before it: the game-over screen lists those five under the run just shown.
constexpr int kRecentExercises = 6;
// The logs and the progress screen list the whole history; this only bounds a runaway reply.
constexpr int kUserExercises = 5000;
constexpr std::int64_t kMaxOffsetSeconds = 14 * 3600;
// Zones are whole multiples of this: 5 h 45 min is 20700 seconds, or 23 steps.
constexpr std::int64_t kOffsetStep = 15 * 60;
// At this limit a 64-bit sum holds more than nine billion runs before it overflows.
constexpr std::int64_t kMaxScore = 1'000'000'000;
constexpr double kMaxDurationSeconds = 24 * 3600;
constexpr std::int64_t kMaxLevel = 100'000;
// A code, then "_" and a date for each accumulated run that went past the day's time in one sitting.
constexpr std::size_t kMaxChallengeCodeLength = 1024;
constexpr std::int64_t kFirstDay = 10957;  // 2000-01-01
// In all 26 hours, or 93600 seconds: 14 for the zone furthest ahead of UTC and 12 of slack for the
// phone's clock.
constexpr double kMaxAheadSeconds = 14 * 3600 + 12 * 3600;

// ---- Exercises -------------------------------------------------------------------------------------

void RebuildAggregates(Service& s, std::int64_t userId) {
  // A deletion can lower a maximum, which the upserts in CreateExercise cannot do, so the user's
  // summaries are dropped and computed again from exercises. Call it inside the transaction that
  // deletes the runs: between these statements the user has no summary at all.
  Statement(s.Db(), "DELETE FROM user_games WHERE user_id = ?").BindAll(userId).Run();
  Statement(s.Db(), "DELETE FROM user_totals WHERE user_id = ?").BindAll(userId).Run();
  Statement(
      s.Db(),
      "INSERT INTO user_games (user_id, game_id, best_score, best_time)"
      " SELECT user_id, game_id, MAX(score), MAX(duration) FROM exercises WHERE user_id = ? GROUP BY game_id")
      .BindAll(userId)
      .Run();
  // GROUP BY matters for a user with no runs left: it yields no row, where a bare aggregate would
  // yield one with NULLs that the NOT NULL columns reject. TOTAL gives a REAL, which the INTEGER
  // affinity of the score column turns back into a whole number.
  Statement(
      s.Db(),
      "INSERT INTO user_totals (user_id, score, time, count, last_day)"
      " SELECT user_id, TOTAL(score), TOTAL(duration), COUNT(*), MAX(day) FROM exercises WHERE user_id = ?"
      " GROUP BY user_id")
      .BindAll(userId)
      .Run();
}

// The day is the reference day for the streak and does not filter the runs. CreateExercise calls
// this after its commit, so the run just posted is among the rows read.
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
  // The rank is one more than the number of users strictly above, so equal scores share a place:
  // with bests of 700, 700 and 500, the last ranks 3. Without a row the user is placed as if with
  // 0.
  if (game > 0) {
    Statement b(s.Db(), "SELECT best_score FROM user_games WHERE user_id = ? AND game_id = ?");
    b.BindAll(userId, game);
    if (b.Step()) best = b.Int(0);
    Statement r(s.Db(), "SELECT COUNT(*) FROM user_games WHERE game_id = ? AND best_score > ?");
    r.BindAll(game, best);
    r.Step();
    rank = r.Int(0) + 1;
  } else {
    // For a mix the two figures have different sources: the top score comes from runs stored under
    // game 0, the rank from the user's total over all games.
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
  if (!score || !duration || !game || *game < 0 || *game > kGameCount)
    return Reply::Fail(400, "score, duration and application_id must be numbers");
  // Within what a run can reach, so that no sum of them can overflow and no board can be bought.
  if (*score < 0 || *score > kMaxScore) return Reply::Fail(400, "score is out of range");
  if (*duration < 0 || *duration > kMaxDurationSeconds) return Reply::Fail(400, "duration is out of range");
  static const std::set<std::string> kGameTypes = {"Endurance", "CountDown", "Accumulated"};
  if (!kGameTypes.contains(gameType)) return Reply::Fail(400, "Unknown game_type");
  if (!created) return Reply::Fail(400, "created_date must be a date and time");
  std::string challengeCode = Field(b, "challenge_code");
  if (challengeCode.size() > kMaxChallengeCodeLength) return Reply::Fail(400, "challenge_code is too long");
  // A missing level or level status is stored as 0, while a missing win_status stays empty and is
  // stored as NULL.
  std::int64_t level = input::Integer(b, "baseline_level").value_or(0);
  std::int64_t levelStatus = input::Integer(b, "baseline_level_status").value_or(0);
  std::optional<std::int64_t> winStatus = input::Integer(b, "win_status");
  if (level < 0 || level > kMaxLevel || levelStatus < 0 || levelStatus > 1 ||
      (winStatus && (*winStatus < 0 || *winStatus > 2)))
    return Reply::Fail(400, "baseline_level, baseline_level_status or win_status is out of range");
  bool offline = Field(b, "is_offline") == "1";
  // The text has passed input::DateTime by now, so the date is taken without a test and the time
  // is cut from fixed positions: hours at 11, minutes at 14, seconds at 17.
  std::int64_t day = *days::FromText(*created);

  // The phone's offset from UTC, to the quarter hour: learnt from live posts, reused for queued ones.
  auto localSeconds = day * 86400 + std::stoll(created->substr(11, 2)) * 3600 +
                      std::stoll(created->substr(14, 2)) * 60 + std::stoll(created->substr(17, 2));
  // A run of the phone's today, or of an earlier day kept offline; not of a day to come. The phone's
  // local time may be up to 14 hours ahead of UTC, and its clock a little fast.
  if (day < kFirstDay || static_cast<double>(localSeconds) > s.now() + kMaxAheadSeconds)
    return Reply::Fail(400, "created_date is out of range");
  std::int64_t offset = 0;
  if (!offline) {
    // The phone's local time less the server's UTC clock is the offset plus delay and clock error,
    // and rounding removes the small part. A difference of 7207 seconds is 8.008 steps, so the
    // offset is 8 steps, or 7200.
    offset =
        static_cast<std::int64_t>(std::llround((static_cast<double>(localSeconds) - s.now()) / kOffsetStep)) *
        kOffsetStep;
    offset = std::clamp(offset, -kMaxOffsetSeconds, kMaxOffsetSeconds);
  } else {
    // A queued run may be sent long after it was made, so its time says nothing about the zone;
    // the offset last learnt is used, or 0.
    Statement o(s.Db(), "SELECT utc_offset FROM users WHERE id = ?");
    o.BindAll(session->userId);
    if (o.Step()) offset = o.Int(0);
  }
  std::int64_t utcSeconds = localSeconds - offset;
  // Division in C++ rounds toward zero, so the negative case is shifted to round down: -1 gives
  // day -1, not 0. The rest is thus within 0 to 86399, and 3725 reads 01:02:05.
  std::int64_t utcDay = utcSeconds >= 0 ? utcSeconds / 86400 : (utcSeconds - 86399) / 86400;
  std::int64_t rest = utcSeconds - utcDay * 86400;
  std::string createdUtc =
      fmt::format("{} {:02d}:{:02d}:{:02d}", days::ToText(utcDay), rest / 3600, rest / 60 % 60, rest % 60);

  // The same run sent twice (a lost reply, then the offline queue) is stored once.
  std::string fingerprint =
      Service::HashSecret(fmt::format("{}|{}|{}|{:.3f}|{}|{}|{}", session->userId, *game, *score, *duration,
                                      gameType, challengeCode, *created));
  // The run and both summaries are committed together, or the boards would disagree with the list
  // of runs.
  Database::Transaction tx(s.Db());
  // The fingerprint covers user, game, score, duration to the millisecond, game type, challenge
  // code and local time, but not is_offline. A live post and its queued repeat therefore collide
  // here, and the second insert does nothing.
  Statement insert(
      s.Db(),
      "INSERT INTO exercises (user_id, game_id, score, duration, game_type, challenge_code,"
      " created_local, day, created_utc, baseline_level, baseline_level_status, win_status, fingerprint)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(fingerprint) DO NOTHING");
  // These fill parameters 1 to 11; 12 may be NULL and is bound apart, then 13.
  insert.BindAll(session->userId, *game, *score, *duration, gameType, challengeCode, *created, day,
                 createdUtc, level, levelStatus);
  if (winStatus)
    insert.Bind(12, *winStatus);
  else
    insert.Bind(12, nullptr);
  insert.Bind(13, fingerprint);
  insert.Run();
  // Zero changes means a repeat, whose score must not enter the totals twice. Read the count
  // before another statement runs, as it tells of the latest change only.
  if (s.Db().Changes() > 0) {
    Statement(
        s.Db(),
        "INSERT INTO user_games (user_id, game_id, best_score, best_time) VALUES (?, ?, ?, ?)"
        " ON CONFLICT(user_id, game_id) DO UPDATE SET best_score = max(best_score, excluded.best_score),"
        " best_time = max(best_time, excluded.best_time)")
        .BindAll(session->userId, *game, *score, *duration)
        .Run();
    // A queued run can arrive after newer ones, so last_day takes the later of the two days rather
    // than the incoming one.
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

// Ordering by the text of created_local is ordering by time, since its fields run from year to
// second at fixed widths; the id settles equal times.
Json ExerciseList(Service& s, std::int64_t userId, std::optional<std::int64_t> game, int limit) {
  std::string sql =
      "SELECT id, score, duration, created_utc, game_type, game_id FROM exercises WHERE user_id = ?";
  if (game) sql += " AND game_id = ?";
  sql += " ORDER BY created_local DESC, id DESC LIMIT ?";
  Statement q(s.Db(), sql);
  // The limit's position depends on the filter: parameter 3 with a game, 2 without.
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
  // This test must come before RebuildAggregates, whose own statements would replace the count.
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
  // Among equal scores the lowest id wins. With no runs the reply holds an empty text, not "0",
  // because 0 is a game id.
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
  // Without a game_time, -10 makes the query match nothing: stored durations are 0 or more, so the
  // difference is at least 10, and the score comes out as "0".
  cd.BindAll(session->userId, *game, gameTime.value_or(-10));
  cd.Step();
  j["countdown_best_score"] = cd.IsNull(0) ? "0" : std::to_string(cd.Int(0));
  return Reply::Value(j);
}

/// A stored profile photo ("<unique id>.png") as the Base64 text that the stats replies carry; "" for none.
std::string PhotoBase64(Service& s, const std::string& file) {
  // The name must be a plain file name, since it is joined to the photos folder below; hidden
  // names and ".." fall to the test for a leading dot.
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
      file.starts_with("."))
    return {};
  std::ifstream in(s.GetOptions().dataDir / "photos" / file, std::ios::binary);
  if (!in) return {};
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (png.empty()) return {};
  // The length from libsodium includes the closing NUL: 3 bytes need 5, of which 4 are text. The
  // resize below drops the rest.
  std::string text(sodium_base64_encoded_len(png.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return text;
}

/// The statistics record of the personal log and the progress screen, for all games or one.
Json PersonalStats(Service& s, std::int64_t userId, std::optional<std::int64_t> game, std::int64_t day) {
  Json user = UserRecord(s, userId);
  // The suffix joins every query on exercises written in this function. The game itself is bound,
  // at the index after that query's other parameters: 2, 4 or 3.
  std::string where = game ? " AND game_id = ?" : "";
  auto bindGame = [&](Statement& q, int index) {
    if (game) q.Bind(index, *game);
  };
  Statement t(s.Db(),
              "SELECT MAX(score), MAX(duration), TOTAL(score), TOTAL(duration), COUNT(*), COUNT(DISTINCT day)"
              " FROM exercises WHERE user_id = ?" +
                  where);
  t.Bind(1, userId);
  bindGame(t, 2);
  t.Step();
  // Adds up the days from the given one to the reference day, both included, so later runs do not
  // count.
  auto sumSince = [&](std::int64_t from) {
    Statement q(s.Db(),
                "SELECT TOTAL(duration) FROM exercises WHERE user_id = ? AND day BETWEEN ? AND ?" + where);
    q.BindAll(userId, from, day);
    bindGame(q, 4);
    q.Step();
    return Whole(q.Real(0));
  };
  // A column name cannot be a bound parameter, so it goes into the SQL text. Pass only literals,
  // as the two calls below do.
  auto bestGame = [&](const char* column) {
    Statement q(s.Db(),
                fmt::format("SELECT game_id FROM exercises WHERE user_id = ?{} ORDER BY {} DESC, id LIMIT 1",
                            where, column));
    q.Bind(1, userId);
    bindGame(q, 2);
    return q.Step() ? std::to_string(q.Int(0)) : std::string();
  };
  // For one game the board ranks best single runs; over all games it ranks sums. No period is set,
  // so both cover all time.
  Filter f;
  f.game = game;
  f.best = game.has_value();
  // The row found next points into this vector, which must stay alive and unchanged until the rank
  // is read.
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
  j["total_score"] = Whole(t.Real(2));
  j["total_duration"] = Whole(t.Real(3));
  j["current_consecutive_days"] = std::to_string(streaks.current);
  j["best_consecutive_days"] = std::to_string(streaks.best);
  j["best_score_game_id"] = bestGame("score");
  j["best_time_game_id"] = bestGame("duration");
  j["total_work_count"] = std::to_string(t.Int(4));
  j["total_days"] = std::to_string(t.Int(5));
  j["total_time_of_day"] = sumSince(day);
  // With a Wednesday as reference day this covers Sunday to Wednesday.
  j["total_time_of_week"] = sumSince(days::WeekStart(day));
  j["total_time_of_month"] = sumSince(days::MonthStart(day));
  // The current week, Sunday to Saturday, under the weekday names that the app's chart bars carry.
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  Json week = Json::array();
  // Seven entries always come out, with zero for days without runs. Unlike the sums above, the
  // week goes on past the reference day to Saturday.
  for (std::int64_t d = days::WeekStart(day); d < days::WeekStart(day) + 7; ++d) {
    Statement q(s.Db(), "SELECT TOTAL(duration) FROM exercises WHERE user_id = ? AND day = ?" + where);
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
  // The inner query gives one total per day and the outer one picks the largest. Runs of today are
  // left out, so today is never compared with itself.
  Statement q(s.Db(),
              "SELECT MAX(total) FROM (SELECT TOTAL(duration) AS total FROM exercises WHERE user_id = ?"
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
  // With no runs left, this only removes the user's summary rows.
  RebuildAggregates(s, session->userId);
  tx.Commit();
  return Reply::True();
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
  // The ranges also keep the date built below at four and two digits, so that it parses.
  if (!year || !month || *month < 1 || *month > 12 || *year < 1 || *year > 9999)
    return Reply::Fail(400, "month must be 1 to 12 and year 1 to 9999");
  const std::int64_t first = *days::FromText(fmt::format("{:04d}-{:02d}-01", *year, *month));
  // No month is longer than 31 days, so 31 days after the first always lies in the next month: 1
  // February leads to 3 or 4 March, whose month start is 1 March.
  const std::int64_t next = days::MonthStart(first + 31);
  // The upper end is excluded, so the first of the next month stays out. Days are listed by their
  // number in the month: the first itself gives 1.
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
  // The streak message, when there is one, comes before the welcome in the list.
  if (streaks.current > 0)
    list.push_back(
        Json{{"message", fmt::format("You are on a {} day streak. Keep it up!", streaks.current)}});
  list.push_back(Json{{"message", fmt::format("Welcome to Corvane, {}!", user.value("firstname", ""))}});
  return Reply::Value(list);
}

}  // namespace

// The paths leave out the "/krv_api" prefix, which RouteApi cuts off before its lookup. Because
// the routes are POST, RouteApi has also made sure that call.json is an object when a handler
// starts.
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
}

}  // namespace corvane::service
