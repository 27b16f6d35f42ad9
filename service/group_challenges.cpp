// Group challenges: joining by code, leaving, the lists of a user's challenges, the members' ranking,
// invitations by mail, the public browser and the daily rule of accumulated challenges.

#include "scores.h"
#include "service.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>

namespace corvane::service {

Json ChallengeRecord(Service& s, std::int64_t id);

namespace {

using input::Field;

/// The code a run was posted with, without the "_<date>" suffixes that accumulated runs may carry.
constexpr const char* kBaseCode =
    "CASE WHEN instr(challenge_code, '_') > 0 THEN substr(challenge_code, 1, instr(challenge_code, '_') - 1)"
    " ELSE challenge_code END";

/// Phones are at most 14 hours off UTC; a local time further from the clock than that (and a little
/// more for a clock that is off) says nothing of the phone's day.
constexpr double kMaxLocalOffsetSeconds = 14.5 * 3600;

std::int64_t Whole(const std::string& text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

/// Seconds since 1970 of a "yyyy-MM-dd HH:mm:ss" text, read without a zone.
std::optional<double> Seconds(const std::string& text) {
  auto normal = input::DateTime(text);
  auto day = days::FromText(text);
  if (!normal || !day) return std::nullopt;
  return static_cast<double>(*day * 86400 + Whole(normal->substr(11, 2)) * 3600 +
                             Whole(normal->substr(14, 2)) * 60 + Whole(normal->substr(17, 2)));
}

struct GroupChallenge {
  std::int64_t id = 0;
  std::string code, start, end, leaderboardType, gameType;
  std::int64_t setTime = 0, stepUp = 0;
  std::int64_t startDay = 0;  // the date of the start as it is written, without conversion

  /// The time a member must reach on a day: the set time and a step-up for each day since the start.
  std::int64_t TargetOn(std::int64_t day) const {
    std::int64_t steps = day - startDay, added = 0, total = 0;
    if (steps <= 0 || stepUp <= 0) return setTime;
    if (__builtin_mul_overflow(stepUp, steps, &added) || __builtin_add_overflow(setTime, added, &total))
      return INT64_MAX;
    return total;
  }
};

std::optional<GroupChallenge> LoadChallenge(Service& s, std::string_view where, const Statement::Value& key) {
  Statement q(s.Db(), fmt::format("SELECT id, code, start, end, leaderboard_type, game_type, set_time,"
                                  " stepup_time FROM challenges WHERE zentrial = 0 AND {} = ?",
                                  where));
  q.Bind(1, key);
  if (!q.Step()) return std::nullopt;
  GroupChallenge c{q.Int(0),  q.Text(1), q.Text(2),        q.Text(3),
                   q.Text(4), q.Text(5), Whole(q.Text(6)), Whole(q.Text(7))};
  c.startDay = days::FromText(c.start).value_or(0);
  return c;
}

/// The group challenge with that code (blanks around it are no part of it); each user's own challenges
/// are no group challenges.
std::optional<GroupChallenge> FindGroupChallenge(Service& s, const std::string& code) {
  return LoadChallenge(s, "code", input::Trimmed(code));
}

/// 1 for a member, 0 for a user removed from it, none for neither.
std::optional<std::int64_t> Membership(Service& s, std::int64_t challenge, std::int64_t user) {
  Statement q(s.Db(), "SELECT removed FROM challenge_members WHERE challenge_id = ? AND user_id = ?");
  q.BindAll(challenge, user);
  if (!q.Step()) return std::nullopt;
  return q.Int(0) ? 0 : 1;
}

/// The runs that count for a challenge: those of its members that carry its code (with or without date
/// suffixes), from the date of its start and of the member's join, up to its end. Parameters: ?1 the
/// challenge, ?2 its code, ?3 its start day, ?4 its end ("" for none).
constexpr const char* kCountingRuns =
    " FROM exercises e JOIN challenge_members m ON m.challenge_id = ?1 AND m.user_id = e.user_id"
    " AND m.removed = 0 WHERE e.challenge_base = ?2 AND e.day >= ?3 AND e.day >= m.joined_day"
    " AND (?4 = '' OR e.created_utc <= ?4)";

/// A member's time on each day with runs that count.
std::map<std::int64_t, double> DayTotals(Service& s, const GroupChallenge& c, std::int64_t user) {
  Statement q(s.Db(), "SELECT e.day, TOTAL(e.duration)" + std::string(kCountingRuns) +
                          " AND e.user_id = ?5 GROUP BY e.day");
  q.BindAll(c.id, c.code, c.startDay, c.end, user);
  std::map<std::int64_t, double> totals;
  while (q.Step()) totals[q.Int(0)] = q.Real(1);
  return totals;
}

std::int64_t OffsetOf(Service& s, std::int64_t user) {
  Statement o(s.Db(), "SELECT utc_offset FROM users WHERE id = ?");
  o.BindAll(user);
  return o.Step() ? o.Int(0) : 0;
}

/// Whether an accumulated challenge's member is still in good standing on a day: every day from the
/// start (or the day after their join) to the day before yesterday reached that day's time. Yesterday is
/// the phone's to judge, as it has not been seen whole by every zone. A member found short is removed.
bool InGoodStanding(Service& s, const GroupChallenge& c, std::int64_t user, std::int64_t day) {
  Statement j(
      s.Db(),
      "SELECT joined_day FROM challenge_members WHERE challenge_id = ? AND user_id = ? AND removed = 0");
  j.BindAll(c.id, user);
  if (!j.Step()) return false;
  if (c.gameType != "3") return true;
  std::int64_t from = std::max(c.startDay, j.Int(0) + 1), to = day - 2;
  if (auto end = Seconds(c.end))
    to = std::min(
        to, static_cast<std::int64_t>(std::floor((*end + static_cast<double>(OffsetOf(s, user))) / 86400)));
  auto totals = DayTotals(s, c, user);
  for (std::int64_t d = from; d <= to; ++d) {
    auto it = totals.find(d);
    if (it == totals.end() || it->second < static_cast<double>(c.TargetOn(d))) {
      Statement(s.Db(), "UPDATE challenge_members SET removed = 1 WHERE challenge_id = ? AND user_id = ?")
          .BindAll(c.id, user)
          .Run();
      return false;
    }
  }
  return true;
}

Reply Join(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto challenge = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  auto member = Membership(s, challenge->id, session->userId);
  if (member == 0) return Reply::Refuse(texts::kRemoved);
  if (member == 1) return Reply::Refuse(texts::kAlreadyMember);
  if (!challenge->end.empty() && challenge->end < s.NowUtcText())
    return Reply::Refuse(texts::kChallengeExpired);
  Statement(s.Db(),
            "INSERT INTO challenge_members (challenge_id, user_id, joined, removed, joined_day)"
            " VALUES (?, ?, ?, 0, ?)")
      .BindAll(challenge->id, session->userId, s.NowUtcText(),
               JoinDay(s, session->userId, Field(call.json, "joined_date")))
      .Run();
  return Reply::True();
}

Reply Leave(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto challenge = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  // The owner may leave too; the challenge stays theirs and goes on for the others. A member who left
  // may join again.
  Statement(s.Db(), "DELETE FROM challenge_members WHERE challenge_id = ? AND user_id = ? AND removed = 0")
      .BindAll(challenge->id, session->userId)
      .Run();
  if (s.Db().Changes() == 0) return Reply::Refuse("You are not a member of this challenge");
  return Reply::True();
}

Reply RemoveFromAccumulated(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto challenge = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  // Members take only themselves out; a user taken out stays out: joining again says so.
  Statement(s.Db(), "UPDATE challenge_members SET removed = 1 WHERE challenge_id = ? AND user_id = ?")
      .BindAll(challenge->id, session->userId)
      .Run();
  return Reply::True();
}

/// The user's challenges, newest first: all, those not ended at a date (those still to start too), or
/// those ended by then.
Reply ListOf(Service& s, const Call& call, int which) {
  AUTHENTICATE(s, call);
  std::string when = input::DateTime(Field(call.json, "user_date")).value_or(s.NowUtcText());
  std::string sql =
      "SELECT c.id FROM challenges c JOIN challenge_members m ON m.challenge_id = c.id AND m.user_id = ?"
      " AND m.removed = 0 WHERE c.zentrial = 0";
  if (which == 1) sql += " AND (c.end = '' OR c.end >= ?)";
  if (which == 2) sql += " AND c.end <> '' AND c.end < ?";
  sql += " ORDER BY c.id DESC";
  Statement q(s.Db(), sql);
  q.Bind(1, session->userId);
  if (which != 0) q.Bind(2, when);
  Json list = Json::array();
  while (q.Step()) list.push_back(ChallengeRecord(s, q.Int(0)));
  return Reply::Value(list);
}

Reply UserChallenges(Service& s, const Call& call) { return ListOf(s, call, 0); }
Reply ActiveChallenges(Service& s, const Call& call) { return ListOf(s, call, 1); }
Reply CompletedChallenges(Service& s, const Call& call) { return ListOf(s, call, 2); }

Reply Members(Service& s, const Call& call) {
  auto c = FindGroupChallenge(s, Field(call.json, "code"));
  if (!c) return Reply::Refuse(texts::kNotAChallengeCode);
  // Every member, also one without runs. A best-single-score challenge ranks by each member's best run
  // (with that run's time); any other by the sums. Ties go to the longer time, then the earlier join.
  const std::string runs =
      "SELECT e.user_id AS user_id, e.score AS score, e.duration AS duration" + std::string(kCountingRuns);
  const std::string standing =
      c->leaderboardType == "1"
          ? "SELECT user_id, score, duration AS time FROM (SELECT user_id, score, duration, ROW_NUMBER() OVER"
            " (PARTITION BY user_id ORDER BY score DESC, duration DESC) AS n FROM runs) WHERE n = 1"
          : "SELECT user_id, TOTAL(score) AS score, TOTAL(duration) AS time FROM runs GROUP BY user_id";
  Statement q(s.Db(), "WITH runs AS (" + runs +
                          ") SELECT u.firstname, u.lastname, u.birthday, u.gender, u.country, u.photo,"
                          " u.unique_id, COALESCE(t.score, 0), COALESCE(t.time, 0) FROM challenge_members m"
                          " JOIN users u ON u.id = m.user_id LEFT JOIN (" +
                          standing +
                          ") t ON t.user_id = m.user_id WHERE m.challenge_id = ?1 AND m.removed = 0"
                          " ORDER BY 8 DESC, 9 DESC, m.joined, m.rowid");
  q.BindAll(c->id, c->code, c->startDay, c->end);
  Json list = Json::array();
  const std::int64_t today = static_cast<std::int64_t>(std::floor(s.now() / 86400));
  while (q.Step()) {
    int age = days::AgeOn(q.Text(2), today);
    list.push_back(Json{{"firstname", q.Text(0)},
                        {"lastname", q.Text(1)},
                        {"age", std::to_string(std::max(age, 0))},
                        {"gender", q.Text(3)},
                        {"country", q.Text(4)},
                        {"score", std::to_string(Saturated(q.Real(7)))},
                        {"photo", q.Text(5)},
                        {"time", std::to_string(Saturated(q.Real(8)))},
                        {"user_uniqueid", std::to_string(q.Int(6))}});
  }
  return Reply::Value(list);
}

Reply Invite(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string email = Field(call.json, "email");
  auto challenge = FindGroupChallenge(s, Field(call.json, "code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  if (Membership(s, challenge->id, session->userId) != 1)
    return Reply::Refuse("Only a member of the challenge can invite");
  if (!input::ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  Statement q(s.Db(), "SELECT u.firstname, c.name FROM users u, challenges c WHERE u.id = ? AND c.id = ?");
  q.BindAll(session->userId, challenge->id);
  q.Step();
  const std::string& code = challenge->code;
  s.SendMail(
      email, fmt::format("{} invites you to a Corvane challenge", q.Text(0)),
      fmt::format("Join \"{}\" with the code {}, or open this link on your phone:\n\n    {}join_challenge?{}",
                  q.Text(1), code, s.GetOptions().webRoot, code));
  return Reply::True();
}

Reply PublicChallenges(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // Public challenges that have not ended. Filters: "active" started by the user's today, "upcoming" not
  // yet, "new" and "" newest first, "oldest" oldest first, "popular" most members first. The name is
  // searched as a part of the name, blind to the case of ASCII letters.
  std::string filter = Field(call.json, "filter");
  std::string sql =
      "SELECT c.id, c.code, c.name, c.end, c.game_type, c.set_time, c.premium_game_ids, c.is_private, "
      "c.start,"
      " (SELECT COUNT(*) FROM challenge_members m WHERE m.challenge_id = c.id AND m.removed = 0) AS members,"
      " EXISTS (SELECT 1 FROM challenge_members m WHERE m.challenge_id = c.id AND m.user_id = ?1"
      " AND m.removed = 0) FROM challenges c WHERE c.zentrial = 0 AND c.is_private = '0'"
      " AND (c.end = '' OR c.end >= ?2) AND instr(lower(c.name), lower(?3)) > 0";
  if (filter == "active") sql += " AND substr(c.start, 1, 10) <= ?4";
  if (filter == "upcoming") sql += " AND substr(c.start, 1, 10) > ?4";
  if (filter == "oldest")
    sql += " ORDER BY c.id";
  else if (filter == "popular")
    sql += " ORDER BY members DESC, c.id DESC";
  else if (filter == "upcoming")
    sql += " ORDER BY c.start, c.id";
  else
    sql += " ORDER BY c.id DESC";
  Statement q(s.Db(), sql);
  q.BindAll(session->userId, s.NowUtcText(), Field(call.json, "challenge_name"),
            days::ToText(scores::UserToday(s, session->userId)));
  static const char* kKinds[] = {"", "Endurance", "CountDown", "Accumulated"};
  Json list = Json::array();
  const double now = s.now();
  while (q.Step()) {
    std::string end = q.Text(3), remaining = "-1";
    if (auto endSeconds = Seconds(end))
      remaining =
          std::to_string(static_cast<std::int64_t>(std::max(0.0, std::ceil((*endSeconds - now) / 86400))));
    std::int64_t kind = Whole(q.Text(4));
    list.push_back(Json{{"id", std::to_string(q.Int(0))},
                        {"code", q.Text(1)},
                        {"name", q.Text(2)},
                        {"remaining_days", remaining},
                        {"users_count", std::to_string(q.Int(9))},
                        {"game_type", q.Text(4)},
                        {"difficulty", q.Text(5)},  // the set time in seconds: 60 and 240 divide the labels
                        {"game_type_name", kind >= 1 && kind <= 3 ? kKinds[kind] : ""},
                        {"premium_game_ids", q.Text(6)},
                        {"is_private", q.Text(7)},
                        {"start_date", q.Text(8)},
                        {"is_joined", q.Int(10) ? "1" : "0"},
                        {"end_date", end}});
  }
  return Reply::Value(list);
}

Reply AccumulatedStats(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto c = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!c) return Reply::Refuse(texts::kNotAChallengeCode);
  // On the user's day: the time that day asks for, what they have gathered that day, and whether they
  // are still in the challenge.
  const std::int64_t day = scores::ReferenceDay(s, call.json, "user_date", session->userId);
  const bool good = InGoodStanding(s, *c, session->userId, day);
  auto totals = DayTotals(s, *c, session->userId);
  auto today = totals.find(day);
  return Reply::Value(
      Json{{"is_target_completed", good ? "1" : "0"},
           {"challenge_target_time", std::to_string(c->TargetOn(day))},
           {"user_total_time", std::to_string(today == totals.end() ? 0 : Saturated(today->second))}});
}

}  // namespace

void CreateChallengeColumns(Database& db) {
  auto has = [&](const char* table, const char* column) {
    Statement q(db, fmt::format("SELECT 1 FROM pragma_table_xinfo('{}') WHERE name = ?", table));
    q.BindAll(column);
    return q.Step();
  };
  if (!has("exercises", "challenge_base"))
    db.Execute(fmt::format(
        "ALTER TABLE exercises ADD COLUMN challenge_base TEXT GENERATED ALWAYS AS ({}) VIRTUAL", kBaseCode));
  db.Execute("CREATE INDEX IF NOT EXISTS exercises_by_challenge ON exercises(challenge_base, user_id, day)");
  if (!has("challenge_members", "joined_day"))
    db.Execute("ALTER TABLE challenge_members ADD COLUMN joined_day INTEGER NOT NULL DEFAULT 0");
}

std::int64_t JoinDay(Service& s, std::int64_t userId, const std::string& localNow) {
  const double now = s.now();
  if (auto local = Seconds(localNow); local && std::fabs(*local - now) <= kMaxLocalOffsetSeconds)
    return static_cast<std::int64_t>(std::floor(*local / 86400));
  return static_cast<std::int64_t>(std::floor((now + static_cast<double>(OffsetOf(s, userId))) / 86400));
}

/// The requesting user's own figures on a challenge record: their time on the day and the day before,
/// and whether they joined on that day.
void AddOwnDayTotals(Service& s, Json& record, std::int64_t challengeId, std::int64_t userId,
                     const std::string& userDate) {
  auto day = days::FromText(userDate);
  auto c = LoadChallenge(s, "id", challengeId);
  if (!day || !c) return;
  auto totals = DayTotals(s, *c, userId);
  auto on = [&](std::int64_t d) {
    auto it = totals.find(d);
    return std::to_string(it == totals.end() ? 0 : Saturated(it->second));
  };
  record["user_cur_day_total_time"] = on(*day);
  record["user_prev_day_total_time"] = on(*day - 1);
  Statement j(
      s.Db(),
      "SELECT joined_day FROM challenge_members WHERE challenge_id = ? AND user_id = ? AND removed = 0");
  j.BindAll(challengeId, userId);
  record["is_user_joined_today"] = j.Step() && j.Int(0) == *day ? "1" : "0";
}

void AddGroupChallengeRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/challenges/join"}] = Join;
  routes[{"POST", "/challenges/leave"}] = Leave;
  routes[{"POST", "/challenges/remove_user_from_tac"}] = RemoveFromAccumulated;
  routes[{"POST", "/user/challenges"}] = UserChallenges;
  routes[{"POST", "/user/active_challenges"}] = ActiveChallenges;
  routes[{"POST", "/user/completed_challenges"}] = CompletedChallenges;
  routes[{"POST", "/challenge/users"}] = Members;
  routes[{"POST", "/challenges/invite"}] = Invite;
  routes[{"POST", "/get_public_challenges"}] = PublicChallenges;
  routes[{"POST", "/challenges/get_tac_user_stats"}] = AccumulatedStats;
}

}  // namespace corvane::service
