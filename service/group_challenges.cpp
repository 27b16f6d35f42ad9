// Group challenges: joining by code, leaving, the lists of a user's challenges, the members' ranking,
// invitations by mail, the public browser and accumulated-time challenges.

#include "service.h"

#include <fmt/format.h>

#include <cmath>

namespace corvane::service {

Json ChallengeRecord(Service& s, std::int64_t id);

namespace {

using input::Field;

struct Found {
  std::int64_t id = 0;
  std::string end;
};

/// The group challenge with that code; each user's own challenges are no group challenges.
std::optional<Found> FindGroupChallenge(Service& s, const std::string& code) {
  Statement q(s.Db(), "SELECT id, end FROM challenges WHERE code = ? AND zentrial = 0");
  q.BindAll(code);
  if (!q.Step()) return std::nullopt;
  return Found{q.Int(0), q.Text(1)};
}

/// 1 for a member, 0 for a user removed from it, none for neither.
std::optional<std::int64_t> Membership(Service& s, std::int64_t challenge, std::int64_t user) {
  Statement q(s.Db(), "SELECT removed FROM challenge_members WHERE challenge_id = ? AND user_id = ?");
  q.BindAll(challenge, user);
  if (!q.Step()) return std::nullopt;
  return q.Int(0) ? 0 : 1;
}

/// The runs that count for a challenge: a member's runs since the challenge started that carry its code,
/// or its code with a date after "_" (accumulated runs).
constexpr const char* kRunsOf =
    " FROM exercises e JOIN challenges c ON c.id = ? JOIN challenge_members m ON m.challenge_id = c.id"
    " AND m.user_id = e.user_id WHERE (e.challenge_code = c.code OR e.challenge_code LIKE c.code || '\\_%' "
    "ESCAPE"
    " '\\') AND e.created_utc >= c.start";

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
            "INSERT INTO challenge_members (challenge_id, user_id, joined, removed) VALUES (?, ?, ?, 0)")
      .BindAll(challenge->id, session->userId, s.NowUtcText())
      .Run();
  return Reply::True();
}

Reply Leave(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto challenge = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  // The owner may leave too; the challenge stays theirs and goes on for the others.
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
  // A user taken out of an accumulated challenge stays out: joining again says so.
  Statement(s.Db(), "UPDATE challenge_members SET removed = 1 WHERE challenge_id = ? AND user_id = ?")
      .BindAll(challenge->id, session->userId)
      .Run();
  return Reply::True();
}

/// The user's challenges, newest first: all, those still running on a date, or those ended by then.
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
  auto challenge = FindGroupChallenge(s, Field(call.json, "code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  // Members ranked by the score of their runs for the challenge since they joined, then by time.
  Statement q(
      s.Db(),
      "SELECT u.firstname, u.lastname, u.birthday, u.gender, u.country, u.photo, u.unique_id,"
      " COALESCE(t.score, 0), COALESCE(t.time, 0) FROM challenge_members m JOIN users u ON u.id = m.user_id"
      " LEFT JOIN (SELECT e.user_id AS user_id, TOTAL(e.score) AS score, TOTAL(e.duration) AS time" +
          std::string(kRunsOf) +
          " GROUP BY e.user_id) t ON t.user_id = m.user_id"
          " WHERE m.challenge_id = ? AND m.removed = 0 ORDER BY 8 DESC, 9 DESC, m.joined");
  q.BindAll(challenge->id, challenge->id);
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
  std::string code = Field(call.json, "code"), email = Field(call.json, "email");
  auto challenge = FindGroupChallenge(s, code);
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  if (Membership(s, challenge->id, session->userId) != 1)
    return Reply::Refuse("Only a member of the challenge can invite");
  if (!input::ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  Statement q(s.Db(), "SELECT u.firstname, c.name FROM users u, challenges c WHERE u.id = ? AND c.id = ?");
  q.BindAll(session->userId, challenge->id);
  q.Step();
  s.SendMail(
      email, fmt::format("{} invites you to a Corvane challenge", q.Text(0)),
      fmt::format("Join \"{}\" with the code {}, or open this link on your phone:\n\n    {}join_challenge?{}",
                  q.Text(1), code, s.GetOptions().webRoot, code));
  return Reply::True();
}

Reply PublicChallenges(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  // Filters: "" every public challenge; "1" endurance, "2" count-down, "3" accumulated; "4" those the
  // user has joined, "5" those the user has not.
  std::string filter = Field(call.json, "filter"), name = Field(call.json, "challenge_name");
  std::string sql =
      "SELECT c.id, c.code, c.name, c.end, c.game_type, c.set_time, c.premium_game_ids, c.is_private, "
      "c.start,"
      " (SELECT COUNT(*) FROM challenge_members m WHERE m.challenge_id = c.id AND m.removed = 0),"
      " EXISTS (SELECT 1 FROM challenge_members m WHERE m.challenge_id = c.id AND m.user_id = ? AND "
      "m.removed = 0)"
      " FROM challenges c WHERE c.zentrial = 0 AND c.is_private = '0' AND (c.end = '' OR c.end >= ?)"
      " AND c.name LIKE ? ESCAPE '\\'";
  if (filter == "1" || filter == "2" || filter == "3") sql += " AND c.game_type = ?";
  sql += " ORDER BY c.id DESC";
  Statement q(s.Db(), sql);
  std::string pattern;
  for (char c : name) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  q.BindAll(session->userId, s.NowUtcText(), "%" + pattern + "%");
  if (filter == "1" || filter == "2" || filter == "3") q.Bind(4, filter);
  static const char* kKinds[] = {"", "Endurance", "CountDown", "Accumulated"};
  Json list = Json::array();
  double now = s.now();
  while (q.Step()) {
    bool joined = q.Int(10) != 0;
    if ((filter == "4" && !joined) || (filter == "5" && joined)) continue;
    std::string end = q.Text(3), remaining = "-1";
    if (auto endDay = days::FromText(end))
      remaining = std::to_string(std::max<std::int64_t>(0, *endDay - static_cast<std::int64_t>(now / 86400)));
    int kind = std::clamp(static_cast<int>(input::Integer(Json{{"k", q.Text(4)}}, "k").value_or(0)), 0, 3);
    list.push_back(Json{{"id", std::to_string(q.Int(0))},
                        {"code", q.Text(1)},
                        {"name", q.Text(2)},
                        {"remaining_days", remaining},
                        {"users_count", std::to_string(q.Int(9))},
                        {"game_type", q.Text(4)},
                        {"difficulty", q.Text(5)},  // the set time in seconds: 60 and 240 divide the labels
                        {"game_type_name", kKinds[kind]},
                        {"premium_game_ids", q.Text(6)},
                        {"is_private", q.Text(7)},
                        {"start_date", q.Text(8)},
                        {"is_joined", joined ? "1" : "0"},
                        {"end_date", end}});
  }
  return Reply::Value(list);
}

Reply AccumulatedStats(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto challenge = FindGroupChallenge(s, Field(call.json, "challenge_code"));
  if (!challenge) return Reply::Refuse(texts::kNotAChallengeCode);
  // The target is the challenge's set time; the user's total, every run for it since joining.
  Statement t(s.Db(), "SELECT set_time FROM challenges WHERE id = ?");
  t.BindAll(challenge->id);
  t.Step();
  std::int64_t target = input::Integer(Json{{"t", t.Text(0)}}, "t").value_or(0);
  Statement q(s.Db(), "SELECT TOTAL(e.duration)" + std::string(kRunsOf) + " AND e.user_id = ?");
  q.BindAll(challenge->id, session->userId);
  q.Step();
  const std::int64_t total = Saturated(q.Real(0));
  return Reply::Value(Json{{"is_target_completed", target > 0 && total >= target ? "1" : "0"},
                           {"challenge_target_time", std::to_string(target)},
                           {"user_total_time", std::to_string(total)}});
}

}  // namespace

/// The requesting user's own figures on a challenge record: their time on the day and the day before,
/// and whether they joined on that day.
void AddOwnDayTotals(Service& s, Json& record, std::int64_t challengeId, std::int64_t userId,
                     const std::string& userDate) {
  auto day = days::FromText(userDate);
  if (!day) return;
  auto total = [&](std::int64_t d) {
    Statement q(s.Db(),
                "SELECT TOTAL(e.duration)" + std::string(kRunsOf) + " AND e.user_id = ? AND e.day = ?");
    q.BindAll(challengeId, userId, d);
    q.Step();
    return std::to_string(Saturated(q.Real(0)));
  };
  record["user_cur_day_total_time"] = total(*day);
  record["user_prev_day_total_time"] = total(*day - 1);
  Statement j(s.Db(),
              "SELECT joined FROM challenge_members WHERE challenge_id = ? AND user_id = ? AND removed = 0");
  j.BindAll(challengeId, userId);
  record["is_user_joined_today"] = j.Step() && days::FromText(j.Text(0)) == day ? "1" : "0";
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
