// Times the service's busiest operations on a store of 100,000 exercises of 1,000 users.
//
//   build/bin/service-bench [--benchmark_filter=...]

#include "service/service.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace corvane::service {
namespace {

constexpr int kUsers = 1000;
constexpr int kExercisesPerUser = 100;
constexpr const char* kKey = "benchkey";
constexpr double kNow = 1772714096;  // 2026-03-05 12:34:56 UTC

/// One store for every benchmark, filled once.
struct Store {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Service> service;
  int posted = 0;

  Store() {
    std::filesystem::remove_all(dir);
    Options o;
    o.dataDir = dir;
    o.appKey = kKey;
    o.printMail = false;
    service = std::make_unique<Service>(o);
    service->now = [] { return kNow; };
    Fill();
  }
  ~Store() {
    service.reset();
    std::filesystem::remove_all(dir);
  }

  void Fill() {
    Database& db = service->Db();
    std::mt19937 random(7);
    std::int64_t today = *days::FromText("2026-03-05");
    Database::Transaction tx(db);
    Statement user(
        db,
        "INSERT INTO users (id, unique_id, email, firstname, lastname, birthday, gender, country, created)"
        " VALUES (?, ?, ?, ?, 'Bench', ?, ?, ?, '2025-01-01 00:00:00')");
    Statement token(db, "INSERT INTO tokens (hash, user_id, live, created) VALUES (?, ?, 1, 0)");
    Statement exercise(
        db,
        "INSERT INTO exercises (user_id, game_id, score, duration, game_type, challenge_code,"
        " created_local, day, created_utc, fingerprint) VALUES (?, ?, ?, ?, 'Endurance', '', ?, ?, ?, ?)");
    static const char* kCountries[] = {"DE", "FR", "US", "GB", "NO", "IN", "BR", "JP"};
    for (int u = 1; u <= kUsers; ++u) {
      user.BindAll(u, 100000 + u, fmt::format("user{}@bench.test", u), fmt::format("User{}", u),
                   fmt::format("{}-0{}-1{}", 1950 + u % 55, 1 + u % 9, u % 9), u % 2 ? "m" : "f",
                   kCountries[u % 8]);
      user.Run();
      token.BindAll(Service::HashSecret(Token(u)), u);
      token.Run();
      for (int e = 0; e < kExercisesPerUser; ++e) {
        std::int64_t day = today - static_cast<std::int64_t>(random() % 365);
        std::string when = days::ToText(day) + fmt::format(" {:02d}:{:02d}:00", random() % 24, random() % 60);
        exercise.BindAll(u, 1 + static_cast<int>(random() % 44), static_cast<std::int64_t>(random() % 1000),
                         10.0 + static_cast<double>(random() % 600), when, day, when,
                         fmt::format("{}-{}", u, e));
        exercise.Run();
      }
    }
    db.Execute(
        "INSERT INTO user_games (user_id, game_id, best_score, best_time)"
        " SELECT user_id, game_id, MAX(score), MAX(duration) FROM exercises GROUP BY user_id, game_id;"
        "INSERT INTO user_totals (user_id, score, time, count, last_day)"
        " SELECT user_id, SUM(score), SUM(duration), COUNT(*), MAX(day) FROM exercises GROUP BY user_id;");
    tx.Commit();
    service->Db().Execute("ANALYZE");
  }

  static std::string Token(int user) { return fmt::format("bench-token-{}", user); }

  Reply Post(const std::string& path, const Json& body) {
    return service->Dispatch("POST", "/krv_api" + path, {{"Authorization", kKey}}, body.dump());
  }
};

}  // namespace

Store& TheStore() {
  static Store store;
  return store;
}

namespace {

void Check(benchmark::State& state, const Reply& reply) {
  if (reply.status != 200 || reply.body.starts_with("{\"error\"")) state.SkipWithError(reply.body.c_str());
}

void BM_PostExercise(benchmark::State& state) {
  Store& store = TheStore();
  for (auto _ : state) {
    int n = ++store.posted;
    int user = 1 + n % kUsers;
    Json body = {{"score", std::to_string(n % 900)},
                 {"duration", "61.5"},
                 {"access_token", Store::Token(user)},
                 {"session", "0"},
                 {"application_id", std::to_string(1 + n % 44)},
                 {"game_type", "Endurance"},
                 {"challenge_code", ""},
                 {"created_date", fmt::format("2026-03-05 13:{:02d}:{:02d}", n / 60 % 60, n % 60)},
                 {"baseline_level", "0"},
                 {"baseline_level_status", "0"}};
    Check(state, store.Post("/exercises", body));
  }
}
BENCHMARK(BM_PostExercise)->Unit(benchmark::kMillisecond);

void BM_GlobalBoard(benchmark::State& state) {
  static const char* kPeriods[] = {"0", "1", "2", "3", "4"};
  const char* period = kPeriods[state.range(0)];
  for (auto _ : state)
    Check(state,
          TheStore().Post("/lb/ga", {{"period_type", period}, {"user_local_date", "2026-03-05 13:40:00"}}));
  state.SetLabel(fmt::format("period_type {}", period));
}
BENCHMARK(BM_GlobalBoard)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_OwnGlobalRow(benchmark::State& state) {
  for (auto _ : state)
    Check(state, TheStore().Post("/lb/gua", {{"access_token", Store::Token(500)},
                                             {"period_type", "3"},
                                             {"user_local_date", "2026-03-05 13:40:00"}}));
}
BENCHMARK(BM_OwnGlobalRow)->Unit(benchmark::kMillisecond);

void BM_FilteredBoard(benchmark::State& state) {
  for (auto _ : state)
    Check(state, TheStore().Post("/leaderboards", {{"Country", "DE"},
                                                   {"Age", "31-40"},
                                                   {"Gender", "m"},
                                                   {"Order", "score"},
                                                   {"filter_type", "All"},
                                                   {"period_type", "0"}}));
}
BENCHMARK(BM_FilteredBoard)->Unit(benchmark::kMillisecond);

void BM_GameBoard(benchmark::State& state) {
  for (auto _ : state)
    Check(state, TheStore().Post("/lbbygame", {{"game_id", "12"}, {"filter_type", "all"}}));
}
BENCHMARK(BM_GameBoard)->Unit(benchmark::kMillisecond);

void BM_GameWiseBoard(benchmark::State& state) {
  for (auto _ : state)
    Check(state, TheStore().Post("/newlb", {{"user_local_date", "2026-03-05 13:40:00"},
                                            {"period_type", 1},
                                            {"access_token", Store::Token(42)}}));
}
BENCHMARK(BM_GameWiseBoard)->Unit(benchmark::kMillisecond);

void BM_UserStats(benchmark::State& state) {
  for (auto _ : state)
    Check(state, TheStore().Post("/newlb_userstats",
                                 {{"access_token", Store::Token(7)}, {"user_date", "2026-03-05 13:40:00"}}));
}
BENCHMARK(BM_UserStats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::service

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  corvane::service::TheStore();  // filled before any timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
