/*
 * Gives the leaderboard tests a signed-in user, a service they can fill with runs, and short ways
 * to open and step screens. The constructor ties the service to the test clock, registers the
 * screens and signs in, and keeps the access token for later posts. Data goes directly to the
 * service, while the screens fetch it through the app's own requests, so runs should be posted
 * before the board that is to show them is opened.
 */
#pragma once

#include "accounts/tests/account_fixture.h"
#include "core/save_system.h"
#include "leaderboards/leaderboard_registry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace corvane::testing {

/// A signed-in user against the in-process local service, with the leaderboard screens registered and
/// the service on the app's clock.
struct LeaderboardFixture : AccountFixture {
  std::string token;

  LeaderboardFixture() {
    // Reads the clock on every call, so advancing it in a test moves the service's idea of today
    // as well.
    service->now = [this] { return clock->NowUtc(); };
    RegisterLeaderboardScreens(engine);
    token = SignedInUser("progress.user@example.com");
  }

  // Takes the body by value because it adds the user's token to it. An unreadable reply gives a
  // discarded JSON value instead of throwing.
  nlohmann::json Post(const std::string& path, nlohmann::json body) {
    body["access_token"] = token;
    auto reply = service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump());
    return nlohmann::json::parse(reply.body, nullptr, false);
  }
  /// A run posted as the game-over screen posts it, at a local date and time.
  void Run(const std::string& created, double seconds, int score, int game = 5) {
    Post("/exercises", {{"score", std::to_string(score)},
                        {"duration", fmt::format("{}", seconds)},
                        {"application_id", std::to_string(game)},
                        {"game_type", "Endurance"},
                        {"created_date", created}});
  }
  /// Another user, known only to the service, with runs of their own (game, score) at a local time.
  void Rival(const std::string& name, std::initializer_list<std::pair<int, int>> gameScores,
             const std::string& created = "2026-01-05 08:00:00", const std::string& duration = "61.5") {
    const std::string email = name + "@example.com";
    auto post = [this](const std::string& path, const nlohmann::json& body) {
      return service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump()).body;
    };
    // The order matters: the code can be read from the mail only after it was requested, and it is
    // verified before the account is created.
    post("/send_email_otp", {{"email", email}});
    post("/verify_email_otp", {{"email", email}, {"otp", CodeMailedTo(email)}});
    const std::string other = nlohmann::json::parse(post("/users", {{"email", email},
                                                                    {"password", "pass word 1"},
                                                                    {"firstname", name},
                                                                    {"lastname", "R"},
                                                                    {"timezone_id", "1"},
                                                                    {"account_type", "0"}}))
                                  .value("access_token", "");
    // These runs carry the rival's own token, so they do not go through Post, which would put the
    // signed-in user's token in.
    for (auto [game, score] : gameScores)
      post("/exercises", {{"access_token", other},
                          {"score", std::to_string(score)},
                          {"duration", duration},
                          {"application_id", std::to_string(game)},
                          {"game_type", "Endurance"},
                          {"created_date", created}});
  }
  // Returns what the callback has copied by then, so it relies on the load calling back before it
  // returns.
  static ProgressData Progress() {
    ProgressData out;
    SaveSystem::LoadProgressData([&out](const ProgressData& p) { out = p; });
    return out;
  }
  template <class T>
  T& Open(GameScreen screen) {
    // Settling comes first, so that the screen is up when it is looked up by type.
    ScreenNavigationController::GetSharedInstance().Navigate(screen);
    Settle();
    return Screen<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};

}  // namespace corvane::testing
