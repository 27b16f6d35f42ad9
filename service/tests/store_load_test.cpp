// The store under a stream of posts: its log stays bounded, and a write that meets another's lock waits.

#include "service/database.h"
#include "service/service.h"
#include "service_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace corvane::service {
namespace {

using test::Fixture;

std::uintmax_t LogBytes(const Fixture& f) {
  std::error_code error;
  auto size = std::filesystem::file_size(f.dir / "corvane.db-wal", error);
  return error ? 0 : size;
}

TEST(StoreUnderLoad, BoardReadsHoldBackNoCheckpoint) {
  Fixture f;
  const std::string token = f.SignUp("a@b.cc");
  ASSERT_EQ(f.Post("/exercises", f.Exercise(token, 1, "1", "10").dump()).status, 200);
  // Every board that lists rows, each read once.
  for (const char* period : {"0", "1", "2"})
    ASSERT_EQ(
        f.Post("/lb/ga", Json{{"period_type", period}, {"user_local_date", "2026-03-05"}}.dump()).status,
        200);
  ASSERT_EQ(f.Post("/lbbygame", Json{{"game_id", "1"}, {"filter_type", "all"}}.dump()).status, 200);
  // About 40 KB of log each: without checkpoints 1,500 posts leave some 60 MB.
  for (int i = 0; i < 1500; ++i)
    ASSERT_EQ(f.Post("/exercises", f.Exercise(token, 1 + i % 40, std::to_string(i), "10").dump()).status,
              200);
  EXPECT_LT(LogBytes(f), 16u * 1024 * 1024);
}

TEST(StoreUnderLoad, AWriteThatMeetsALockWaitsForIt) {
  Fixture f;
  const std::string token = f.SignUp("a@b.cc");
  ASSERT_EQ(f.Post("/exercises", f.Exercise(token, 1, "1", "10").dump()).status, 200);
  ASSERT_EQ(f.Post("/lb/ga", Json{{"period_type", "0"}, {"user_local_date", "2026-03-05"}}.dump()).status,
            200);
  // Another connection writes, then holds the write lock for a moment.
  Database other((f.dir / "corvane.db").string());
  other.Execute("INSERT INTO events (kind, subject, at) VALUES ('other', 'x', 0)");
  other.Execute("BEGIN IMMEDIATE");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Execute("COMMIT");
  });
  Reply r = f.Post("/exercises", f.Exercise(token, 2, "5", "10").dump());
  release.join();
  EXPECT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(f.Value("/user/exercises", {{"access_token", token}}).size(), 2u);
}

}  // namespace
}  // namespace corvane::service
