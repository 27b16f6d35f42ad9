// Single-phone play: players who take turns on the owner's phone, and their results.

#include "service.h"

#include <fmt/format.h>

namespace corvane::service {
namespace {

using input::Field;
using input::ValidEmail;

using input::kMaxNameLength;
// A round is ended whole or not at all, so the bound is far above any family's round.
constexpr std::size_t kMaxPlayers = 100;
constexpr std::int64_t kMaxScore = 1'000'000'000;
constexpr double kMaxSeconds = 86'400;

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

/// A guest of the owner's phone: a record of the owner, never an account that signs in; its results
/// count on no board. The same address (in any case) on the same phone is the same guest.
Reply CreatePlayer(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string email = LowerAscii(Field(call.json, "email")), first = Field(call.json, "first_name"),
              last = Field(call.json, "last_name");
  if (!email.empty() && !ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  if (first.empty() && email.empty()) return Reply::Refuse("A player needs a name or an e-mail address");
  if (input::Characters(first) > kMaxNameLength || input::Characters(last) > kMaxNameLength)
    return Reply::Refuse("The name is too long");
  if (!email.empty()) {
    Statement q(s.Db(), "SELECT id FROM single_phone_players WHERE owner_user_id = ? AND email = ?");
    q.BindAll(session->userId, email);
    if (q.Step()) return Reply::Raw(std::to_string(q.Int(0)));
  }
  Statement(s.Db(),
            "INSERT INTO single_phone_players (owner_user_id, email, first_name, last_name, created)"
            " VALUES (?, ?, ?, ?, ?)")
      .BindAll(session->userId, email, first, last, s.NowUtcText())
      .Run();
  return Reply::Raw(std::to_string(s.Db().LastInsertId()));
}

/// The results of one round, in their ranking's order. Each is kept with the owner, and a player with an
/// address gets them by mail. A "user_id" counts only when it names a guest of this owner; any other is
/// kept as none, so that a list made under another account can still be ended.
Reply PostResults(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const Json* stats = nullptr;
  if (auto it = call.json.find("user_stats"); it != call.json.end()) stats = &*it;
  if (!stats || !stats->is_array() || stats->size() > kMaxPlayers)
    return Reply::Fail(400, "user_stats must be a list of players");
  std::string when = input::DateTime(Field(call.json, "user_date")).value_or(s.NowUtcText());
  struct Result {
    std::string name, email, game, shownTime;
    std::int64_t score;
    double time;
    std::optional<std::int64_t> guest;
  };
  std::vector<Result> results;
  for (const Json& p : *stats) {
    if (!p.is_object()) return Reply::Fail(400, "each player must be an object");
    auto score = input::Integer(p, "score");
    auto time = input::Number(p, "duration");
    if ((p.contains("score") && !p["score"].is_null() && !score) ||
        (p.contains("duration") && !p["duration"].is_null() && !time))
      return Reply::Fail(400, "score and duration must be numbers");
    if (score.value_or(0) < 0 || score.value_or(0) > kMaxScore || time.value_or(0) < 0 ||
        time.value_or(0) > kMaxSeconds)
      return Reply::Fail(400, "score or duration is out of range");
    Result r{Field(p, "first_name"),
             LowerAscii(Field(p, "email")),
             Field(p, "application_id"),
             Field(p, "display_time"),
             score.value_or(0),
             time.value_or(0),
             std::nullopt};
    if (auto id = input::Integer(p, "user_id")) {
      Statement g(s.Db(), "SELECT email FROM single_phone_players WHERE id = ? AND owner_user_id = ?");
      g.BindAll(*id, session->userId);
      if (g.Step()) {
        r.guest = *id;
        if (r.email.empty()) r.email = g.Text(0);
      }
    }
    // Longer names are cut, at a character's start; the shown time and game are short texts.
    for (std::size_t at = 0, count = 0; at < r.name.size(); ++at)
      if ((static_cast<unsigned char>(r.name[at]) & 0xC0) != 0x80 && count++ == kMaxNameLength) {
        r.name.resize(at);
        break;
      }
    if (r.shownTime.size() > 32 || r.game.size() > 32) return Reply::Fail(400, "a result's text is too long");
    results.push_back(std::move(r));
  }
  Database::Transaction tx(s.Db());
  for (std::size_t i = 0; i < results.size(); ++i) {
    Statement insert(
        s.Db(),
        "INSERT INTO single_phone_results (owner_user_id, played, place, name, email, game_id, score, time,"
        " guest_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.BindAll(session->userId, when, static_cast<std::int64_t>(i + 1), results[i].name, results[i].email,
                   results[i].game, results[i].score, results[i].time);
    if (results[i].guest)
      insert.Bind(9, *results[i].guest);
    else
      insert.Bind(9, nullptr);
    insert.Run();
  }
  tx.Commit();
  std::string table;
  for (std::size_t i = 0; i < results.size(); ++i)
    table += fmt::format("  {}. {}  score {}  time {}\n", i + 1, results[i].name, results[i].score,
                         results[i].shownTime.empty()
                             ? fmt::format("{}s", static_cast<std::int64_t>(results[i].time))
                             : results[i].shownTime);
  for (std::size_t i = 0; i < results.size(); ++i)
    if (ValidEmail(results[i].email))
      s.SendMail(results[i].email, "Your Corvane single-phone results",
                 fmt::format("You came {} of {} on {}.\n\n{}", i + 1, results.size(), when, table));
  return Reply::True();
}

}  // namespace

void CreateSinglePhoneTables(Database& db) {
  db.Execute(R"sql(
    CREATE TABLE IF NOT EXISTS single_phone_players (
      id INTEGER PRIMARY KEY,
      owner_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      email TEXT NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
      created TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS single_phone_results (
      id INTEGER PRIMARY KEY,
      owner_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      played TEXT NOT NULL, place INTEGER NOT NULL, name TEXT NOT NULL, email TEXT NOT NULL,
      game_id TEXT NOT NULL, score INTEGER NOT NULL, time REAL NOT NULL);
  )sql");
  // The guest a result belongs to, when the round named one of the owner's.
  bool hasGuest =
      Statement(db, "SELECT 1 FROM pragma_table_info('single_phone_results') WHERE name = 'guest_id'").Step();
  if (!hasGuest) db.Execute("ALTER TABLE single_phone_results ADD COLUMN guest_id INTEGER");
}

void AddSinglePhoneRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/user/createsinglephoneuser"}] = CreatePlayer;
  routes[{"POST", "/exercises/updatesinglephonestats"}] = PostResults;
}

}  // namespace corvane::service
