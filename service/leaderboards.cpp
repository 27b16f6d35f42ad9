// Every leaderboard: the global, filtered, per-game, time-frame, game-wise, level and match boards.

#include "scores.h"
#include "service.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane::service {
namespace {

using input::Field;
using namespace scores;

// Limits only how many rows are written out. Ranks are worked out over the whole board before the
// cut, so a user in place 250 still gets that rank from the own-row calls.
constexpr int kBoardLength = 100;
// Applied to each game by itself, so a reply covering four games holds at most twelve rows.
constexpr int kGameWiseTop = 3;
// Packs a run's score and its seconds (under 11 days) into one number: score * kRunKey + seconds.
constexpr double kRunKey = 1e6;
// How many better rows to show above the place of a posted result, and how many to show after the
// row at that place.
constexpr int kTimeFrameAround = 2;

// Periods run from the calendar start of the week, month or year up to the given day, both ends
// included. Any other code leaves both ends unset, which means all time and lets BoardFor use the
// running totals.
Period GlobalPeriod(const std::string& code, std::int64_t day) {
  if (code == "1") return {day, day};
  if (code == "2") return {days::WeekStart(day), day};
  if (code == "3") return {days::MonthStart(day), day};
  if (code == "4") return {days::YearStart(day), day};
  return {};
}

// The numbering is not that of GlobalPeriod: here 1 is the month and 2 the day, while there 1 is
// the day and 2 the week. The two can't be swapped or merged.
Period GameWisePeriod(std::int64_t code, std::int64_t day) {
  if (code == 2) return {day, day};
  if (code == 1) return {days::MonthStart(day), day};
  return {};
}

// Takes its own copy of the word so that it can lower it in place; an unknown word means all time.
Period WordPeriod(std::string word, std::int64_t day) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII text.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "today" || word == "daily" || word == "day") return {day, day};
  if (word == "week" || word == "weekly") return {days::WeekStart(day), day};
  if (word == "month" || word == "monthly") return {days::MonthStart(day), day};
  if (word == "year" || word == "yearly") return {days::YearStart(day), day};
  return {};
}

// Fills only the person filters and the order; period, game and best are the caller's to set. The
// keys are capitalised, so a caller whose request uses other names must map them first, as
// LevelRows does.
Filter FilterOf(const Json& body) {
  Filter f;
  f.country = Field(body, "Country");
  f.gender = Field(body, "Gender");
  std::string age = Field(body, "Age");
  // "20-30" gives 20 and 30. Text without a dash leaves the age bounds as they were, so no age
  // filter applies.
  if (auto dash = age.find('-'); dash != std::string::npos) {
    try {
      f.ageMin = std::stoi(age.substr(0, dash));
      f.ageMax = std::stoi(age.substr(dash + 1));
    } catch (const std::exception&) {
      // The second number can fail after the first is already stored, as in "20-", where 20 is
      // kept and the empty rest throws. Both are reset so that half a range never filters.
      f.ageMin = f.ageMax = -1;
    }
  }
  std::string order = Field(body, "Order");
  // Other names keep the default order. The value never reaches the SQL; Board hands it to Better.
  if (order == "time" || order == "created") f.order = order;
  return f;
}

// A strict comparison: when neither of two rows is better, they tie and share a rank. Among equal
// scores the longer time wins, so 500 points in 60 seconds beats 500 in 45. The "created" order
// compares text, so the stored times must sort as text in time order.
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
             : std::string("TOTAL(e.score), TOTAL(e.duration)"),
      byUser ? "CROSS JOIN users u ON u.id = e.user_id" : "");
  // Placeholders are filled by position, so these optional clauses must come in the same order as
  // the Bind calls below. A new clause needs its bind at the matching place.
  if (f.game) sql += " AND e.game_id = ?";
  if (!f.country.empty()) sql += " AND u.country = ?";
  // Only the first letter counts, in either case, so "Female" matches a stored "f".
  if (!f.gender.empty()) sql += " AND lower(substr(u.gender, 1, 1)) = lower(substr(?, 1, 1))";
  sql += " GROUP BY e.user_id";
  Statement q(s.Db(), sql);
  int index = 0;
  // An unset end becomes the smallest or largest integer, so the same BETWEEN serves dated and
  // all-time boards.
  q.Bind(++index, f.period.from.value_or(INT64_MIN));
  q.Bind(++index, f.period.to.value_or(INT64_MAX));
  if (f.game) q.Bind(++index, *f.game);
  if (!f.country.empty()) q.Bind(++index, f.country);
  if (!f.gender.empty()) q.Bind(++index, f.gender);
  std::vector<Row> rows;
  while (q.Step()) {
    // For a best-run board column 1 is the packed key and column 2 a constant 0, so the score and
    // time set here are replaced just below.
    Row r{q.Int(0), Saturated(q.Real(1)), q.Real(2), q.Int(3), q.Int(4), q.Text(5)};
    if (f.best) {
      const double key = q.Real(1);
      // Undoes the packing: 1200 points in 85.5 seconds is the key 1200000085.5, which divides to
      // 1200 and leaves 85.5. The query caps the duration at 999999 so that the seconds can't
      // spill into the score.
      r.score = Saturated(key / kRunKey);
      r.time = key - static_cast<double>(r.score) * kRunKey;
    }
    rows.push_back(std::move(r));
  }

  // Age is computed from the birthday here rather than in the query. The removal has to come
  // before the sort and ranking, so that places count only the people who pass the filter.
  if (f.ageMin >= 0) {
    std::int64_t today = UtcToday(s);
    std::erase_if(rows, [&](const Row& r) {
      Statement u(s.Db(), "SELECT birthday FROM users WHERE id = ?");
      u.BindAll(r.userId);
      // A missing user gets -1, which is below every active lower bound and so drops the row.
      int age = u.Step() ? days::AgeOn(u.Text(0), today) : -1;
      return age < f.ageMin || age > f.ageMax;
    });
  }
  // The user id settles ties, which keeps the order the same from call to call. It decides
  // position only; the ranking below still gives tied rows one place.
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (Better(a, b, f.order)) return true;
    if (Better(b, a, f.order)) return false;
    return a.userId < b.userId;
  });
  // Compares each row with the one above it, so it relies on the sort. Four rows with scores 50,
  // 40, 40 and 30, the middle two equal in time as well, get ranks 1, 2, 2 and 4.
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i].rank = (i > 0 && !Better(rows[i - 1], rows[i], f.order)) ? rows[i - 1].rank
                                                                     : static_cast<std::int64_t>(i) + 1;
  return rows;
}

/// The all-time board of every game together, kept as running totals so that it never scans.
std::vector<Row> AllTimeBoard(Service& s) {
  // The ORDER BY must agree with Better's default order and Board's tie-break on user id, because
  // BoardFor uses this list in place of a scan.
  Statement q(
      s.Db(),
      "SELECT t.user_id, t.score, t.time, t.count FROM user_totals t ORDER BY t.score DESC, t.time DESC,"
      " t.user_id");
  std::vector<Row> rows;
  while (q.Step()) {
    Row r{q.Int(0), q.Int(1), q.Real(2), q.Int(3)};
    // The query is sorted, so a tie can only be with the last row added. Otherwise the place is
    // the number of rows so far plus one.
    r.rank = (!rows.empty() && rows.back().score == r.score && rows.back().time == r.time)
                 ? rows.back().rank
                 : static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(r);
  }
  return rows;
}

// The totals hold one sum per user over all games, so a period, a game, a person filter, best runs
// or another order each call for the scan. Testing the start of the period is enough, since the
// period helpers here set both ends or neither.
bool IsAllTimeUnfiltered(const Filter& f) {
  return !f.period.from && !f.game && f.country.empty() && f.gender.empty() && f.ageMin < 0 &&
         f.order == "score" && !f.best;
}

}  // namespace

namespace scores {

// Both ways return a full list, sorted and ranked, so callers needn't know which ran. Rows from
// the totals carry no day count or created time.
std::vector<Row> BoardFor(Service& s, const Filter& f) {
  return IsAllTimeUnfiltered(f) ? AllTimeBoard(s) : Board(s, f);
}

// The pointer leads into the caller's vector: it is valid only while that vector lives unchanged,
// and null when the user has no row.
const Row* Find(const std::vector<Row>& rows, std::int64_t userId) {
  for (const Row& r : rows)
    if (r.userId == userId) return &r;
  return nullptr;
}

}  // namespace scores

namespace {

/// A board row as the app reads it: every value a text.
Json BoardRowJson(Service& s, const Row& r, std::int64_t referenceDay) {
  // Its columns are still read after the two other cached statements below have run, so each of
  // the three needs its own SQL text.
  Statement& u = s.Db().Cached(
      "SELECT firstname, lastname, birthday, gender, country, photo, unique_id FROM users WHERE id = ?");
  u.BindAll(r.userId);
  u.Step();
  Statement& totals = s.Db().Cached("SELECT count FROM user_totals WHERE user_id = ?");
  totals.BindAll(r.userId);
  std::int64_t workCount = totals.Step() ? totals.Int(0) : 0;
  Streaks streaks = StreaksOf(s, r.userId, referenceDay);
  int age = days::AgeOn(u.Text(2), UtcToday(s));
  // The user's latest exercise in any game, not the board's game; the id decides between exercises
  // of the same day.
  Statement& kind =
      s.Db().Cached("SELECT game_type FROM exercises WHERE user_id = ? ORDER BY day DESC, id DESC LIMIT 1");
  kind.BindAll(r.userId);
  Json j;
  j["firstname"] = u.Text(0);
  j["lastname"] = u.Text(1);
  // A negative age is shown as 0.
  j["age"] = std::to_string(std::max(age, 0));
  j["gender"] = u.Text(3);
  j["country"] = u.Text(4);
  j["score"] = std::to_string(r.score);
  j["photo"] = u.Text(5);
  // Levels, wins and losses are fixed at "0" here so that every board answers with the same keys;
  // LevelRowJson overwrites them with real values.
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

// Expects rows already sorted and ranked, and cuts without reordering. The reference day serves
// only the streaks; it doesn't filter the rows.
Reply BoardReply(Service& s, const std::vector<Row>& rows, std::int64_t referenceDay) {
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size() && i < kBoardLength; ++i)
    list.push_back(BoardRowJson(s, rows[i], referenceDay));
  return Reply::Value(list);
}

/// A user's own row on a board; "" for rank, score and time when they have none there.
Reply OwnRowReply(Service& s, std::int64_t userId, const std::vector<Row>& rows, std::int64_t referenceDay) {
  // Searches the whole board, not just the rows that BoardReply would show, so a rank beyond the
  // cut is still found.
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
  // Taken from the running totals, so it covers all time even when the board is for one day.
  j["total_work_count"] = std::to_string(totals.Step() ? totals.Int(0) : 0);
  return Reply::Value(j);
}

// ---- Leaderboards ----------------------------------------------------------------------------------

Reply GlobalBoard(Service& s, const Call& call) {
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date");
  Filter f;
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return BoardReply(s, BoardFor(s, f), day);
}

Reply GlobalUserRow(Service& s, const Call& call) {
  // The session used below comes from this macro, so it has to stand before any use of it.
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  Filter f;
  f.period = GlobalPeriod(Field(call.json, "period_type"), day);
  return OwnRowReply(s, session->userId, BoardFor(s, f), day);
}

// Calls Board directly because a period is always set here, which rules out the running totals.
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
  // Set after FilterOf, which returns a filter without a period.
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
  // A missing or unreadable id becomes -1 rather than 0, because 0 would open the board to every
  // game.
  f.game = input::Integer(body, "game_id").value_or(-1);
  if (*f.game == 0) f.game.reset();  // a game mix's own row is on the board of every game
  f.best = true;
  f.period = WordPeriod(Field(body, "filter_type"), day);
  (void)s;
  return f;
}

// GameFilter always asks for best runs, which the running totals can't give, so this goes straight
// to Board.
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
  // Tests whether each value is present, not whether it is zero: a score or time of 0 is accepted.
  if (!game || !time || !score) return Reply::Fail(400, "game_id, user_time and user_score must be numbers");
  std::int64_t day = UserToday(s, session->userId);
  Filter f;
  f.game = *game;
  f.best = true;
  std::vector<Row> rows = Board(s, f);
  // The place this result takes on the game's all-time board, with the rows just above and below it.
  Row mine{session->userId, *score, *time};
  // Counts the rows strictly better than the posted result, which is the index where it would go
  // in. Against equal rows it lands ahead of them.
  std::size_t at = 0;
  while (at < rows.size() && Better(rows[at], mine, "score")) ++at;
  // The index is unsigned, so subtracting 2 from 0 or 1 would wrap to a huge number; those cases
  // start at the top. With 5 better rows out of 20, rows 3 to 7 are sent: two above the place and
  // three from it on. The posted result itself isn't added to the list.
  std::size_t from = at > kTimeFrameAround ? at - kTimeFrameAround : 0;
  std::size_t to = std::min(rows.size(), at + kTimeFrameAround + 1);
  Json list = Json::array();
  for (std::size_t i = from; i < to; ++i) list.push_back(BoardRowJson(s, rows[i], day));
  return Reply::Value(list);
}

// The keys differ from those of BoardRowJson, such as "user_unique_id" against "user_uniqueid", so
// one can't stand in for the other.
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
  // Same open-ended bounds as in Board, so an all-time period keeps every day.
  q.BindAll(userId, p.from.value_or(INT64_MIN), p.to.value_or(INT64_MAX));
  std::vector<std::pair<std::int64_t, std::string>> games;
  while (q.Step()) games.emplace_back(q.Int(0), q.Text(1));
  return games;
}

Reply GameWiseBoard(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::int64_t day = ReferenceDay(s, call.json, "user_local_date", session->userId);
  // A missing period_type becomes 0, which means all time.
  Period p = GameWisePeriod(input::Integer(call.json, "period_type").value_or(0), day);
  // Every game with a result in the period, not only the caller's: the app puts the caller's first.
  Statement games(s.Db(),
                  "SELECT DISTINCT game_id FROM exercises WHERE game_id > 0 AND day BETWEEN ? AND ?"
                  " ORDER BY game_id DESC");
  games.BindAll(p.from.value_or(INT64_MIN), p.to.value_or(INT64_MAX));
  // The ids are gathered first, then each game gets its own Board call, so the cost grows with the
  // number of games that have results in the period.
  std::vector<std::int64_t> shown;
  while (games.Step()) shown.push_back(games.Int(0));
  Json list = Json::array();
  for (std::int64_t game : shown) {
    Filter f;
    f.game = game;
    f.best = true;
    f.period = p;
    // Ranks start again from 1 for each game. The rows go into one flat list, where "gameID" tells
    // the games apart.
    std::vector<Row> rows = Board(s, f);
    for (std::size_t i = 0; i < rows.size() && i < kGameWiseTop; ++i)
      list.push_back(GameWiseRow(s, rows[i], game));
  }
  return Reply::Value(list);
}

// Gives the order of the caller's own games, to go with GameWiseBoard's rows. Here "gameID" is a
// number, while GameWiseRow writes it as text, and "UserList" is always empty.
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
  // The whole board is built even for one user, since the rank depends on everyone else's rows.
  std::vector<Row> rows = Board(s, f);
  const Row* own = Find(rows, session->userId);
  // A user without a result still gets their names and ids. The row is built from zeros, then the
  // three result values are blanked so that no false 0 is shown.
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
  // LevelRows fills these by position from the query's columns, so their order must match its
  // push_back.
  std::int64_t userId, level, wins, losses;
  std::string created;
};

// Covers all time, with no period, and returns rows in no set order; LevelBoard and MatchBoard
// each sort them their own way.
std::vector<LevelRow> LevelRows(Service& s, const Json& body) {
  // These requests use lower-case keys, so they are renamed to reuse FilterOf's parsing. No order
  // is passed on.
  Filter f = FilterOf(Json{
      {"Country", Field(body, "country")}, {"Gender", Field(body, "gender")}, {"Age", Field(body, "age")}});
  std::int64_t game = input::Integer(body, "game_id").value_or(-1);
  // A level counts only where its status is 1, and anything else counts as 0: levels 3 and 4 won
  // and 5 not won give 4. In SQLite a comparison yields 1 or 0, so summing it counts the matches,
  // and a null win_status adds to neither wins nor losses.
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
    int age = days::AgeOn(q.Text(5), today);
    // Both bounds are included, so "20-30" keeps people of 20 and of 30.
    if (f.ageMin >= 0 && (age < f.ageMin || age > f.ageMax)) continue;
    rows.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int(3), q.Text(4)});
  }
  return rows;
}

// Borrows BoardRowJson for the personal data with score, time and counts at zero, then puts in the
// real level and wins. No rank is computed; the place shows only in the order of the list.
Json LevelRowJson(Service& s, const LevelRow& r) {
  Json j = BoardRowJson(s, Row{r.userId, 0, 0, 0, 0, r.created}, UtcToday(s));
  j["baseline_level"] = j["level"] = std::to_string(r.level);
  j["win_count"] = std::to_string(r.wins);
  j["lose_count"] = std::to_string(r.losses);
  return j;
}

Reply LevelBoard(Service& s, const Call& call) {
  auto rows = LevelRows(s, call.json);
  // A climber is on the board once a level is won.
  std::erase_if(rows, [](const LevelRow& r) { return r.level <= 0; });
  // Highest level first; equal levels go by user id, which keeps the order steady.
  std::sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
    return a.level != b.level ? a.level > b.level : a.userId < b.userId;
  });
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size() && i < kBoardLength; ++i) list.push_back(LevelRowJson(s, rows[i]));
  return Reply::Value(list);
}

// Unlike LevelBoard it drops nobody: a user who played the game without a win is still listed.
Reply MatchBoard(Service& s, const Call& call) {
  auto rows = LevelRows(s, call.json);
  // More wins first, then fewer losses: 5 wins and 2 losses come before 5 and 4, and both before 4
  // and 0.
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
  // Reads the one user's level directly, with no board to build because no rank is returned.
  return Reply::Value(Json{{"level", std::to_string(HighestLevel(s, session->userId, game))}});
}

Reply MatchUserRow(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // Without GROUP BY the query gives one row even when the user has no exercises, but its sums are
  // then null; COALESCE turns them into 0.
  Statement q(s.Db(),
              "SELECT COALESCE(SUM(win_status = 1), 0), COALESCE(SUM(win_status = 0), 0) FROM exercises"
              " WHERE user_id = ? AND game_id = ?");
  q.BindAll(session->userId, input::Integer(call.json, "game_id").value_or(-1));
  q.Step();
  return Reply::Value(
      Json{{"win_count", std::to_string(q.Int(0))}, {"lose_count", std::to_string(q.Int(1))}});
}

}  // namespace

// Routes are keyed by method and exact path. Assigning to a key that is already in the map
// replaces its handler silently, so each pair must be unique across everything that fills this
// map.
void AddLeaderboardRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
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
