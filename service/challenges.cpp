// Challenges: creating them, each user's own challenge of each run kind (the one every solo run
// carries), challenge records by code and the owner's time update.

#include "service.h"

#include <fmt/format.h>
#include <sodium.h>

namespace corvane::service {
namespace {

using input::Field;

constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O or 1/I
constexpr int kCodeLength = 8;
constexpr std::size_t kMaxFieldLength = 256;

std::string NewCode(Service& s) {
  for (;;) {
    std::string code;
    for (int i = 0; i < kCodeLength; ++i)
      code += kCodeLetters[randombytes_uniform(static_cast<std::uint32_t>(kCodeLetters.size()))];
    Statement q(s.Db(), "SELECT 1 FROM challenges WHERE code = ?");
    q.BindAll(code);
    if (!q.Step()) return code;
  }
}

/// A time in whole seconds from a quoted or bare number; "0" when there is none.
std::string Seconds(const Json& body, std::string_view key) {
  auto value = input::Integer(body, key);
  return std::to_string(value && *value > 0 ? *value : 0);
}

}  // namespace

/// The challenge record as the app reads it: every value a text.
Json ChallengeRecord(Service& s, std::int64_t id) {
  Statement q(
      s.Db(),
      "SELECT id, code, name, start, end, leaderboard_type, challenge_type, game_type, set_time, stepup_time,"
      " owner_user_id, premium_game_ids, is_private, created FROM challenges WHERE id = ?");
  q.BindAll(id);
  if (!q.Step()) return nullptr;
  Json j;
  j["id"] = std::to_string(q.Int(0));
  j["code"] = q.Text(1);
  j["name"] = q.Text(2);
  j["start"] = q.Text(3);
  j["end"] = q.Text(4);
  j["leaderboard_type"] = q.Text(5);
  j["challenge_type"] = q.Text(6);
  j["game_type"] = q.Text(7);
  j["set_time"] = q.Text(8);
  j["stepup_time"] = q.Text(9);
  j["owner_user_id"] = std::to_string(q.Int(10));
  j["premium_game_ids"] = q.Text(11);
  j["is_private"] = q.Text(12);
  j["lastupdatedon"] = q.Text(13);
  j["user_cur_day_total_time"] = "0";
  j["user_prev_day_total_time"] = "0";
  j["is_user_joined_today"] = "0";
  return j;
}

namespace {

Reply CreateChallenge(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const Json& b = call.json;
  std::string gameType = Field(b, "game_type");
  if (gameType != "1" && gameType != "2" && gameType != "3") return Reply::Fail(400, "Unknown game_type");
  bool zentrial = !b.contains("name");
  Database::Transaction tx(s.Db());
  if (zentrial) {
    // A user has one challenge of each run kind; asking again gives the same one, with the new times.
    Statement q(s.Db(),
                "SELECT id FROM challenges WHERE owner_user_id = ? AND game_type = ? AND zentrial = 1");
    q.BindAll(session->userId, gameType);
    if (q.Step()) {
      std::int64_t id = q.Int(0);
      if (b.contains("set_time"))
        Statement(s.Db(), "UPDATE challenges SET set_time = ?, stepup_time = ?, created = ? WHERE id = ?")
            .BindAll(Seconds(b, "set_time"), Seconds(b, "stepup_time"), s.NowUtcText(), id)
            .Run();
      tx.Commit();
      return Reply::Value(ChallengeRecord(s, id));
    }
  } else if (Field(b, "name").empty()) {
    return Reply::Refuse("A challenge needs a name");
  } else if (input::Characters(Field(b, "name")) > input::kMaxNameLength) {
    return Reply::Refuse(fmt::format("The name can have at most {} characters", input::kMaxNameLength));
  }
  for (const char* key : {"challenge_type", "leaderboard_type", "premium_game_ids", "is_private"})
    if (Field(b, key).size() > kMaxFieldLength) return Reply::Refuse(fmt::format("\"{}\" is too long", key));
  // The start defaults to now; an end that is empty or all zeros means none.
  std::string startText = Field(b, "start"), endText = Field(b, "end");
  std::optional<std::string> start = startText.empty() ? s.NowUtcText() : input::DateTime(startText);
  std::optional<std::string> end =
      endText.empty() || endText.starts_with("0000-00-00") ? "" : input::DateTime(endText);
  if (!start || !end) return Reply::Fail(400, "start and end must be dates and times");
  if (!end->empty() && *end <= *start) return Reply::Refuse("End Date must be later than Start Date.");
  Statement(
      s.Db(),
      "INSERT INTO challenges (code, owner_user_id, name, challenge_type, game_type, set_time, stepup_time,"
      " leaderboard_type, premium_game_ids, is_private, start, end, zentrial, created)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(NewCode(s), session->userId, Field(b, "name"), Field(b, "challenge_type"), gameType,
               Seconds(b, "set_time"), Seconds(b, "stepup_time"), Field(b, "leaderboard_type"),
               Field(b, "premium_game_ids"), b.contains("is_private") ? Field(b, "is_private") : "1", *start,
               *end, zentrial ? 1 : 0, s.NowUtcText())
      .Run();
  std::int64_t id = s.Db().LastInsertId();
  if (!zentrial)
    Statement(s.Db(),
              "INSERT INTO challenge_members (challenge_id, user_id, joined, removed, joined_day)"
              " VALUES (?, ?, ?, 0, ?)")
        .BindAll(id, session->userId, s.NowUtcText(), JoinDay(s, session->userId, ""))
        .Run();
  tx.Commit();
  return Reply::Value(ChallengeRecord(s, id));
}

Reply GetChallenge(Service& s, const Call& call) {
  Statement q(s.Db(), "SELECT id FROM challenges WHERE code = ?");
  q.BindAll(input::Trimmed(Field(call.json, "code")));
  if (!q.Step()) return Reply::Refuse(texts::kNotAChallengeCode);
  Json record = ChallengeRecord(s, q.Int(0));
  // With a token and a date, the record carries the asking member's own day totals.
  if (!Field(call.json, "access_token").empty() && !Field(call.json, "user_date").empty()) {
    AUTHENTICATE(s, call);
    AddOwnDayTotals(s, record, q.Int(0), session->userId, Field(call.json, "user_date"));
  }
  return Reply::Value(record);
}

Reply GetZentrial(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Statement q(s.Db(), "SELECT id FROM challenges WHERE owner_user_id = ? AND game_type = ? AND zentrial = 1");
  q.BindAll(session->userId, Field(call.json, "game_type"));
  if (!q.Step()) return Reply::Raw("null");
  return Reply::Value(ChallengeRecord(s, q.Int(0)));
}

Reply UpdateTime(Service& s, const Call& call) {
  // Only the owner may change the time; the token comes in a header.
  AUTHENTICATE(s, call);
  Statement q(s.Db(), "SELECT id, owner_user_id FROM challenges WHERE code = ?");
  q.BindAll(input::Trimmed(Field(call.json, "challenge_code")));
  if (!q.Step()) return Reply::Refuse(texts::kNotAChallengeCode);
  if (q.Int(1) != session->userId)
    return Reply::Refuse("Only the owner of the challenge can change its time");
  auto setTime = input::Integer(call.json, "set_time");
  if (!setTime || *setTime < 1) return Reply::Fail(400, "set_time must be a number of seconds");
  Statement(s.Db(), "UPDATE challenges SET set_time = ?, stepup_time = ?, created = ? WHERE id = ?")
      .BindAll(std::to_string(*setTime), Seconds(call.json, "stepup_time"), s.NowUtcText(), q.Int(0))
      .Run();
  return Reply::True();
}

}  // namespace

void AddChallengeRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/challenges"}] = CreateChallenge;
  routes[{"POST", "/get_challenge"}] = GetChallenge;
  routes[{"POST", "/get_zentrial"}] = GetZentrial;
  routes[{"POST", "/challenges/update_time"}] = UpdateTime;
}

}  // namespace corvane::service
