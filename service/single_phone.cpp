// Single-phone play: players who take turns on the owner's phone, and their results.

#include "service.h"

#include <fmt/format.h>

namespace corvane::service {
namespace {

using input::Field;
using input::ValidEmail;

using input::kMaxNameLength;
constexpr std::size_t kMaxPlayers = 16;

/// A player of the owner's phone. The id is the player's own, apart from accounts: a player needs no
/// account, and a player's results do not count on any board.
Reply CreatePlayer(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string email = Field(call.json, "email"), first = Field(call.json, "first_name"),
              last = Field(call.json, "last_name");
  if (!email.empty() && !ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  if (first.empty() && email.empty()) return Reply::Refuse("A player needs a name or an e-mail address");
  if (input::Characters(first) > kMaxNameLength || input::Characters(last) > kMaxNameLength)
    return Reply::Refuse("The name is too long");
  // The same address on the same phone is the same player.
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

/// The results of one round, best first. Each is kept, and a player with an address gets them by mail.
Reply PostResults(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const Json* stats = nullptr;
  if (auto it = call.json.find("user_stats"); it != call.json.end()) stats = &*it;
  if (!stats || !stats->is_array() || stats->empty() || stats->size() > kMaxPlayers)
    return Reply::Fail(400, "user_stats must be a list of players");
  std::string when = input::DateTime(Field(call.json, "user_date")).value_or(s.NowUtcText());
  struct Result {
    std::string name, email, game;
    std::int64_t score;
    double time;
  };
  std::vector<Result> results;
  for (const Json& p : *stats) {
    if (!p.is_object()) return Reply::Fail(400, "each player must be an object");
    Result r{Field(p, "Name"), Field(p, "email"), Field(p, "ApplicationId"),
             input::Integer(p, "Score").value_or(0), input::Number(p, "Time").value_or(0)};
    // Longer names are cut, at a character's start.
    for (std::size_t at = 0, count = 0; at < r.name.size(); ++at)
      if ((static_cast<unsigned char>(r.name[at]) & 0xC0) != 0x80 && count++ == kMaxNameLength) {
        r.name.resize(at);
        break;
      }
    results.push_back(std::move(r));
  }
  Database::Transaction tx(s.Db());
  for (std::size_t i = 0; i < results.size(); ++i)
    Statement(
        s.Db(),
        "INSERT INTO single_phone_results (owner_user_id, played, place, name, email, game_id, score, time)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(session->userId, when, static_cast<std::int64_t>(i + 1), results[i].name, results[i].email,
                 results[i].game, results[i].score, results[i].time)
        .Run();
  tx.Commit();
  std::string table;
  for (std::size_t i = 0; i < results.size(); ++i)
    table += fmt::format("  {}. {}  score {}  time {}s\n", i + 1, results[i].name, results[i].score,
                         static_cast<std::int64_t>(results[i].time));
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
}

void AddSinglePhoneRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/user/createsinglephoneuser"}] = CreatePlayer;
  routes[{"POST", "/exercises/updatesinglephonestats"}] = PostResults;
}

}  // namespace corvane::service
