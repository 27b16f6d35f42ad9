/*
 * Requests go from the JSON helpers through Post straight into Dispatch, and the service reads its
 * time from a clock that the test sets by hand. Options are filled in when the service starts, so
 * a changed folder or limit counts only after Restart, while a changed clock counts at the next
 * reading. Sign-up takes its one-time code from the service's own latest mail, so account tests
 * need no mailbox.
 */
#pragma once

// A service on a fresh data folder, called in-process, for the service's tests.

#include "service/service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace corvane::service::test {

constexpr const char* kKey = "testkey1";

/// A service on a fresh data folder, called in-process.
struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<Service> service;
  double clock = 1772714096;  // 2026-03-05 12:34:56 UTC
  std::filesystem::path videos, bundles;
  bool fastHashing = true;
  std::size_t maxBodyBytes = 64 * 1024;

  explicit Fixture(bool fast = true) : fastHashing(fast) {
    // The process id keeps parallel test runs apart, and the object's address keeps fixtures alive
    // in one process apart.
    dir =
        std::filesystem::temp_directory_path() / ("corvane-service-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // A crashed run may have left a folder under the same process id and address.
    std::filesystem::remove_all(dir);
    Start();
  }
  ~Fixture() {
    // The service goes first, so that it ends while its folder still exists.
    service.reset();
    std::filesystem::remove_all(dir);
  }
  void Start() {
    Options o;
    o.dataDir = dir;
    o.appKey = kKey;
    o.printMail = false;
    o.fastPasswordHashing = fastHashing;
    o.maxBodyBytes = maxBodyBytes;
    o.videosDir = videos;
    o.bundlesDir = bundles;
    service = std::make_unique<Service>(o);
    // The lambda holds this fixture's address, so the fixture must stay where it was built.
    service->now = [this] { return clock; };
  }
  void Restart() {
    // Without this reset, Start would build the new service on the folder while the old one still
    // ran.
    service.reset();
    Start();
  }
  Reply Post(const std::string& path, const std::string& body,
             std::map<std::string, std::string> headers = {}, const std::string& client = {}) {
    // emplace leaves a key that the caller already gave, so a test can send another one.
    headers.emplace("Authorization", kKey);
    return service->Dispatch("POST", "/krv_api" + path, headers, body, client);
  }
  std::string Text(const std::string& path, const Json& body,
                   std::map<std::string, std::string> headers = {}) {
    return Post(path, body.dump(), std::move(headers)).body;
  }
  Json Value(const std::string& path, const Json& body) { return Json::parse(Text(path, body)); }

  std::string CodeMailedTo(const std::string& email) {
    std::smatch m;
    // The matches point into this string, so it needs a name and must outlive them.
    std::string mail = service->LatestMail(email);
    std::regex_search(mail, m, std::regex(R"(code is (\d{4}))"));
    return m[1];
  }
  /// Signs up through the one-time code and returns the token.
  std::string SignUp(const std::string& email, const std::string& first = "Ann",
                     const std::string& country = "DE") {
    // The order matters: the code must be mailed before it can be read, and proved before the
    // account is made.
    EXPECT_EQ(Text("/send_email_otp", {{"email", email}}), "true");
    EXPECT_EQ(Text("/verify_email_otp", {{"email", email}, {"otp", CodeMailedTo(email)}}), "true");
    Json reply = Value("/users", {{"email", email},
                                  {"password", "secret12"},
                                  {"firstname", first},
                                  {"lastname", "Lee"},
                                  {"birthday", "1990-06-01"},
                                  {"gender", "f"},
                                  {"country", country},
                                  {"description", nullptr},
                                  {"photo", "photo"},
                                  {"account_type", "0"}});
    return reply.value("access_token", "");
  }
  Json Exercise(const std::string& token, int game, const std::string& score, const std::string& duration,
                const std::string& created = "2026-03-05 13:30:00") {
    return Json{{"score", score},
                {"duration", duration},
                {"access_token", token},
                {"session", "0"},
                {"application_id", std::to_string(game)},
                {"game_type", "Endurance"},
                {"challenge_code", ""},
                {"created_date", created},
                {"baseline_level", "0"},
                {"baseline_level_status", "0"}};
  }
};

}  // namespace corvane::service::test
