#pragma once

#include "accounts/tests/account_fixture.h"
#include "core/save_system.h"
#include "workouts/habits/habit_rules.h"
#include "workouts/habits/habit_store.h"

#include <nlohmann/json.hpp>

namespace corvane::testing {

/// A signed-in user against the in-process local service, with the habit store on its persistent
/// object and the service on the app's clock (2026-01-05, a Monday).
struct HabitFixture : AccountFixture {
  BootcampDataController* store = nullptr;
  std::string token;

  HabitFixture() {
    service->now = [this] { return clock->NowUtc(); };
    store = &engine.PersistentScene().Create("Habits").Add<BootcampDataController>();
    token = SignedInUser("habit.user@example.com");
    Settle();
  }
  static GameState& State() { return GameState::GetSharedInstance(); }
  static BootcampData& Held() { return PersistenceManager::GetSharedInstance().BootcampData; }
  void NextDay(int days = 1) {
    clock->Advance(86400.0 * days);
    Settle();
  }
  /// The app on another phone: no file and an empty record in memory, the same account.
  void FreshPhone() {
    files->Remove(FileName());
    Held() = BootcampData{};
  }
  nlohmann::json Service(const std::string& path, nlohmann::json body = nlohmann::json::object()) {
    body["access_token"] = token;
    auto reply = service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump());
    return nlohmann::json::parse(reply.body, nullptr, false);
  }
  /// The bodies posted to a path since the start, as sent.
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> out;
    for (const HttpRequest& r : http->requests)
      if (r.url.ends_with("/krv_api" + path)) out.push_back(r.body);
    return out;
  }
  /// The same user signs in again and gets a new token.
  std::string SignInAgain(const std::string& email = "habit.user@example.com") {
    auto reply = service->Dispatch("POST", "/krv_api/login", {{"Authorization", "krv4p2x9"}},
                                   nlohmann::json{{"email", email}, {"password", "pass word 1"}}.dump());
    std::string fresh = nlohmann::json::parse(reply.body).value("access_token", "");
    session::Complete(fresh, true, [](const SignUpInfo&) {});
    Settle();
    return fresh;
  }
  static std::string FileName() { return *State().SignUpInfo.UniqueID + "_bootcampDatafile.krv"; }
  std::string SavedFile() { return files->Read(FileName()).value_or(""); }
  static BootcampData Saved() { return SaveSystem::LoadBootcampData().value_or(BootcampData{}); }
};

}  // namespace corvane::testing
