// The client's operations against the real service over HTTP on the loopback.

#include "engine/scene/engine.h"
#include "service/service.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <regex>
#include <thread>

namespace corvane {
namespace {

/// An HTTP port that sends at once on the calling thread and hands the reply over on Deliver().
class BlockingHttp : public HttpPort {
 public:
  // The handler is never called from in here, not even on failure, so the caller has returned from
  // Send before it sees a reply. Each request gets exactly one queue entry, whether it succeeded
  // or not.
  void Send(HttpRequest request, Callback done) override {
    std::smatch m;
    std::regex_match(request.url, m, std::regex(R"((http://[^/]+)(/.*))"));
    httplib::Client client(m[1].str());
    httplib::Headers headers(request.headers.begin(), request.headers.end());
    // Every method other than GET goes out as a POST with a JSON body, so a HEAD request cannot be
    // tested through this port. The test makes its HEAD call with a client of its own.
    httplib::Result result = request.method == "GET"
                                 ? client.Get(m[2].str(), headers)
                                 : client.Post(m[2].str(), headers, request.body, "application/json");
    HttpResponse response;
    // The result is false only when no HTTP reply arrived at all. A reply with an error status
    // still comes through this branch with its status and body.
    if (result) {
      response.status = result->status;
      response.body = result->body;
    } else {
      // Only the error text is set here; status and body keep the values a fresh HttpResponse has.
      response.error = httplib::to_string(result.error());
    }
    ready_.emplace_back(std::move(done), std::move(response));
  }
  void Deliver() override {
    while (!ready_.empty()) {
      // The entry is moved out and popped before its handler runs, because the handler may send
      // another request and so append to the queue. The loop then delivers that reply too, in the
      // same call.
      auto [done, response] = std::move(ready_.front());
      ready_.pop_front();
      done(response);
    }
  }

 private:
  // Finished requests in the order they were sent, each with the handler still waiting for it.
  std::deque<std::pair<Callback, HttpResponse>> ready_;
};

class LocalClock : public WallClockPort {
 public:
  double NowUtc() const override { return static_cast<double>(std::time(nullptr)); }
  // The instant asked about is ignored, so the offset is one hour all year and on any machine,
  // whatever zone the machine itself is set to.
  int UtcOffsetSeconds(double) const override { return 3600; }
  std::string TimeZoneName() const override { return "Europe/Berlin"; }
};

// Runs the service on its own thread and the client on the test's thread, joined only by HTTP.
// Each test gets a fresh service with an empty data directory.
struct Roundtrip : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's data.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("corvane-roundtrip-" + std::to_string(::getpid()));
  std::unique_ptr<service::Service> server;
  std::thread serving;
  Engine engine;
  BlockingHttp http;
  LocalClock clock;
  // Not owned: the component lives in the engine's persistent scene. It stays null if SetUp stops
  // at the port check.
  WebServiceManager* web = nullptr;

  void SetUp() override {
    // An earlier process with the same id may have left data behind, and a leftover account would
    // upset the sign-up and the ranks expected below.
    std::filesystem::remove_all(dir);
    service::Options options;
    options.dataDir = dir;
    options.appKey = "rt5key00";
    options.printMail = false;
    options.fastPasswordHashing = true;
    server = std::make_unique<service::Service>(options);
    // Binding is done here and not on the serving thread, because the client's settings need the
    // port number before any request is made.
    int port = server->BindAnyPort();
    // A failure here leaves SetUp with no thread started. GoogleTest then skips the test body but
    // still runs TearDown, which is why TearDown asks whether the thread is joinable.
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server->ServeBound(); });
    WebServiceSettings settings;
    // Fills every base URL with the same address, so whichever entry an operation picks, it
    // reaches this service.
    settings.baseUrls.fill(fmt::format("http://127.0.0.1:{}/krv_api", port));
    // Must stay equal to the key given to the service above. The direct POST near the end of the
    // test sends the same value in its Authorization header.
    settings.appKey = "rt5key00";
    web = &engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, settings);
  }
  void TearDown() override {
    // The order matters: Stop makes ServeBound return, the join waits for that, and only then may
    // the service be destroyed, since the thread uses it through this fixture. The directory goes
    // last, when nothing can write to it any more.
    server->Stop();
    if (serving.joinable()) serving.join();
    server.reset();
    std::filesystem::remove_all(dir);
  }

  /// Runs one operation and gives its reply.
  WebServiceResponseEventArgs Run(const std::function<void(WebHandler)>& call) {
    // Stays empty if the operation never answers, which tells a missing reply from an empty one.
    std::optional<WebServiceResponseEventArgs> got;
    // The handler writes to a local by reference, so it has to run inside the Deliver call below
    // and not after Run has returned.
    call([&](const WebServiceResponseEventArgs& e) { got = e; });
    http.Deliver();
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing reply is
    // recorded here and a default reply is returned for the caller's own checks to judge.
    EXPECT_TRUE(got);
    return got.value_or(WebServiceResponseEventArgs{});
  }
  // Reads the four digits after "code is " from the newest mail to the address: "code is 4821"
  // gives "4821". Without a match the result is an empty string.
  std::string Code(const std::string& email) {
    std::smatch m;
    // Kept in a named variable because the match holds positions inside this string until the
    // return.
    std::string mail = server->LatestMail(email);
    std::regex_search(mail, m, std::regex(R"(code is (\d{4}))"));
    return m[1];
  }
};

// One long story about one account: sign-up, a table of operations run in order, the photo, a
// competing sign-in, and last a provider account that is deleted. Most steps lean on data left by
// earlier ones, so a new row has to go where its preconditions hold and must not disturb the
// values expected after it.
TEST_F(Roundtrip, EveryOperationTheServiceHasAnswersUsably) {
  using W = WebServiceManager;
  const std::string email = "rita@example.com";
  ASSERT_EQ(Run([&](WebHandler h) { web->SendEmailValidation(R"({"email":"rita@example.com"})", h); }).Text(),
            "true");
  // Code runs inside the lambda, after the mail requested by the previous statement exists.
  ASSERT_EQ(Run([&](WebHandler h) { web->GetEmailValidation(email, Code(email), h); }).Text(), "true");
  auto registered = Run([&](WebHandler h) {
    // The non-ASCII last name is there on purpose: the leaderboard row and the name lookup near
    // the end expect it back unchanged, which checks the encoding in both directions.
    web->RegisterUser(
        R"({"email":"rita@example.com","password":"secret12","firstname":"Rita","lastname":"Ø","birthday":"1990-01-02","gender":"f","country":"NO","description":"0","purchased_from":"0","photo":"photo","id":null,"access_token":null,"account_type":"0"})",
        h);
  });
  // Fatal, because everything below needs the token in this reply.
  ASSERT_TRUE(registered.Usable()) << registered.ErrorMessage;
  std::string token = service::Json::parse(registered.Text())["access_token"];
  // Taken once, so the two CreateExercise rows send the very same body and the second acts as a
  // repeat of the first.
  std::string created = web->LocalNow(W::DatePattern::Dashes);
  // Built when sent, with the token live at that moment.
  auto exercise = [&] {
    // Doubled braces are fmt's escape for single ones; only the two {} are filled in. The duration
    // 63.5 comes back as "63" in the later rows, so the service is expected to drop the fraction.
    return fmt::format(
        R"({{"score":"240","duration":"63.5","access_token":"{}","session":"0","application_id":"12","game_type":"Endurance","challenge_code":"","created_date":"{}","baseline_level":"0","baseline_level_status":"0"}})",
        token, created);
  };
  std::string now = web->LocalNow(W::DatePattern::Dashes);
  std::string group;  // the code of the group challenge made below
  std::string own;    // the code of the user's own count-down challenge

  // The name is more than a label: the loop below compares it to decide which replies to keep, so
  // renaming "Login", "CreateChallenge" or "CreateChallenge group" here also means changing the
  // loop.
  struct Row {
    const char* name;
    std::function<void(WebHandler)> call;
    const char* expect;  // a regular expression the whole body matches
  };
  // The lambdas capture by reference, so token, group and own are read when a row runs and not
  // when the table is built, at which point both codes are still empty. A row using group or own
  // must therefore come after the row that creates that challenge. In the patterns a dot does not
  // match a line break, so a body has to be a single line.
  const std::vector<Row> rows = {
      {"GetAssetBundleVersion", [&](WebHandler h) { web->GetAssetBundleVersion("android", h); },
       R"(\{"ui_assetbundle_version":1,"game_assetbundle_version":1,"app_version":"2.5"\})"},
      {"Login",
       [&](WebHandler h) {
         web->Login(
             R"({"email":"rita@example.com","password":"secret12","device_token":"","device_type":"android"})",
             h);
       },
       R"(\{"access_token":"[0-9a-f]{64}"\})"},
      {"CheckEmail", [&](WebHandler h) { web->CheckEmail(email, h); }, "true"},
      {"CheckFacebookId", [&](WebHandler h) { web->CheckFacebookId("nobody", "", h); }, "false"},
      {"CreateExercise", [&](WebHandler h) { web->CreateExercise(exercise(), h); },
       R"(\{"recent_exercises":\[.*\],"rank":"1","top_score":"240","current_streak":"1"\})"},
      {"CreateExercise again", [&](WebHandler h) { web->CreateExercise(exercise(), h); },
       R"(.*"rank":"1".*)"},
      {"GetExercisesOfUser", [&](WebHandler h) { web->GetExercisesOfUser(token, h); },
       R"(\[\{"id":"\d+","score":"240","duration":"63",.*\}\])"},
      {"GetExercisesOfUserByGame", [&](WebHandler h) { web->GetExercisesOfUserByGame(token, "12", h); },
       R"(\[\{.*\}\])"},
      {"GetRecentExercises", [&](WebHandler h) { web->GetRecentExercises(token, 12, h); },
       R"(\[\{"created".*\])"},
      {"GetUserBestScoreAndTime", [&](WebHandler h) { web->GetUserBestScoreAndTime(token, 12, "1", "0", h); },
       R"(\{"best_time":"63","best_score":"240","best_score_game_id":"12","best_time_game_id":"12","countdown_best_score":"0"\})"},
      {"GetStatsOfUser", [&](WebHandler h) { web->GetStatsOfUser(token, now, h); },
       R"(\{"rank":"1","firstname":"Rita",.*"last_week_summary":\[.*\]\})"},
      {"GetUserStatsByGame", [&](WebHandler h) { web->GetUserStatsByGame(token, "12", h); },
       R"(\{"rank":"1".*)"},
      // The only run is today's, and the best day is an earlier one.
      {"GetUserBestDayTotalScore", [&](WebHandler h) { web->GetUserBestDayTotalScore(token, h); }, "0"},
      {"GetCurrentLevel", [&](WebHandler h) { web->GetCurrentLevel(token, 17, h); }, "0"},
      {"GetAllTimeGlobalLeaderboard", [&](WebHandler h) { web->GetAllTimeGlobalLeaderboard("0", now, h); },
       R"(\[\{"firstname":"Rita","lastname":"Ø",.*\}\])"},
      {"GetAllTimeUserGlobalLeaderboardStats",
       [&](WebHandler h) { web->GetAllTimeUserGlobalLeaderboardStats(token, "1", now, h); },
       R"(\{"rank":"1","score":"240","time":"63",.*\})"},
      {"GetMonthlyUserGlobalLeaderboardStats",
       [&](WebHandler h) { web->GetMonthlyUserGlobalLeaderboardStats(token, h); }, R"(\{"rank":"1".*)"},
      {"GetGlobalLeaderboard", [&](WebHandler h) { web->GetGlobalLeaderboard(h); }, R"(\[\{.*\}\])"},
      {"GetFilteredLeaderboard",
       [&](WebHandler h) { web->GetFilteredLeaderboard("NO", "", "f", "score", "All", "0", h); },
       R"(\[\{.*\}\])"},
      {"GetUserFilteredLeaderboardStats",
       [&](WebHandler h) { web->GetUserFilteredLeaderboardStats(token, "", "", "", "score", "All", "0", h); },
       R"(\{"rank":"1".*)"},
      {"GetLeaderboardByGame", [&](WebHandler h) { web->GetLeaderboardByGame("12", "all", h); },
       R"(\[\{.*\}\])"},
      {"GetLeaderboardByGameUserStats",
       [&](WebHandler h) { web->GetLeaderboardByGameUserStats(token, "12", "all", h); }, R"(\{"rank":"1".*)"},
      {"GetLeaderboardByUserTimeFrame",
       [&](WebHandler h) { web->GetLeaderboardByUserTimeFrame(token, 12, 60, 200, h); }, R"(\[\{.*\}\])"},
      {"GetGameWiseLeaderboard", [&](WebHandler h) { web->GetGameWiseLeaderboard(token, 0, now, h); },
       R"(\[\{"gameID":"12".*\}\])"},
      {"GetGameWiseLeaderboardOrder",
       [&](WebHandler h) { web->GetGameWiseLeaderboardOrder(token, 2, now, h); },
       R"(\[\{"gameID":12,"updated_time":".*","UserList":\[\]\}\])"},
      {"GetGameWiseLeaderboardUserInfo",
       [&](WebHandler h) { web->GetGameWiseLeaderboardUserInfo(token, 0, 12, now, h); },
       R"(\{"gameID":"12",.*"rank":"1"\})"},
      {"GetLevelBasedGameLeaderboard",
       [&](WebHandler h) { web->GetLevelBasedGameLeaderboard("", "", "", 17, h); }, R"(\[\])"},
      {"GetLevelbaseLeaderboardUserStatus",
       [&](WebHandler h) { web->GetLevelbaseLeaderboardUserStatus(token, "", "", "", 17, h); },
       R"(\{"level":"0"\})"},
      {"GetAHMBasedGameLeaderboard",
       [&](WebHandler h) { web->GetAHMBasedGameLeaderboard("", "", "", 42, h); }, R"(\[\])"},
      {"GetAHMLeaderboardUserStatus",
       [&](WebHandler h) { web->GetAHMLeaderboardUserStatus(token, "", "", "", 42, h); },
       R"(\{"win_count":"0","lose_count":"0"\})"},
      {"GetZentrial before", [&](WebHandler h) { web->GetZentrial(token, "2", h); }, "null"},
      {"CreateChallenge",
       [&](WebHandler h) {
         // The GetZentrial rows on either side depend on this one: for game type 2 the answer is
         // null before it and a challenge after it. The pattern also fixes the form of a code,
         // eight characters from A to Z and 2 to 9, so 0 and 1 may not occur. The code is kept in
         // own for UpdateChallengeTime.
         web->CreateChallenge(
             fmt::format(
                 R"({{"challenge_type":"1","game_type":"2","set_time":"180","stepup_time":"0","AccessToken":"{}"}})",
                 token),
             h);
       },
       R"(\{"id":"\d+","code":"[A-Z2-9]{8}",.*"set_time":"180".*\})"},
      {"GetZentrial after", [&](WebHandler h) { web->GetZentrial(token, "2", h); },
       R"(\{"id".*"game_type":"2".*\})"},
      {"GetChallengeWithCode unknown", [&](WebHandler h) { web->GetChallengeWithCode("NOPE", "", "", h); },
       R"(\{"error":"Not a valid Group Challenge code"\})"},
      {"UpdateUserTimeZone", [&](WebHandler h) { web->UpdateUserTimeZone(token, "12", h); }, "true"},
      {"GetAllTimeZones", [&](WebHandler h) { web->GetAllTimeZones(h); }, R"(\[\{"id":"1","timezone":.*\])"},
      {"GetNotifications", [&](WebHandler h) { web->GetNotifications(token, h); }, R"(\[\{"message":.*\])"},
      {"PostClickStatics", [&](WebHandler h) { web->PostClickStatics(token, "squat", h); }, "true"},
      {"UpdateUser",
       [&](WebHandler h) {
         // Fields that are null or left out must keep their old value. ChangePassword further down
         // still gives the sign-up password as the current one, and the final name lookup still
         // finds the last name, while the first name is "Rita B" from here on.
         web->UpdateUser(token, R"({"firstname":"Rita B","password":null,"photo":"photo"})", h);
       },
       "true"},
      {"GetUserWithAccessToken", [&](WebHandler h) { web->GetUserWithAccessToken(token, h); },
       R"(\{"email":"rita@example.com","password":null,"firstname":"Rita B",.*"account_type":"0"\})"},
      {"GetPlankDays", [&](WebHandler h) { web->GetPlankDays(token, 2020, 1, h); }, R"(\[\])"},
      {"UpdateChallengeTime", [&](WebHandler h) { web->UpdateChallengeTime(own, 150, 10, token, h); },
       "true"},
      {"PostBootcampValues",
       [&](WebHandler h) {
         // The 70 passed here is the number that the row "GetAllValues after" looks for as
         // current_day_score.
         web->PostBootcampValues(token, {"2026-03-05", {1, 2, 3, 4, 0, 1}}, 40, "2026-03-04", 70, h);
       },
       "true"},
      {"PostLocalBootcampValues",
       [&](WebHandler h) {
         web->PostLocalBootcampValues(
             "",
             fmt::format(
                 R"({{"access_token": "{}","bootcamp_date": "2026-03-04","sleep_more_value": 1,"drink_water_value": 1,"micro_workout_value": 1,"cardio_workout_value": 1,"meal_timing_value": 1,"health_hack_value": 0}})",
                 token),
             h);
       },
       "true"},
      {"PostWeight",
       [&](WebHandler h) {
         // Posted before the weight of the day before. "GetAllValues after" expects 158 for
         // 2026-03-04 first and 157.5 for 2026-03-05 second, so the list has to be ordered by date
         // and not by arrival.
         web->PostWeight(token, {"2026-03-05", 157.5}, h);
       },
       "true"},
      {"PostLocalWeight",
       [&](WebHandler h) {
         // This operation takes a finished JSON text, where PostWeight builds its request from a
         // date and a number. Both weights must end up in the same list.
         web->PostLocalWeight(
             "", fmt::format(R"({{"access_token":"{}","record_date":"2026-03-04","weight":158}})", token), h);
       },
       "true"},
      {"PostHackStrengthValue",
       [&](WebHandler h) { web->PostHackStrengthValue(token, "2026-03-02", 1, "2026-03-01", 2, h); }, "true"},
      {"GetAllValues after", [&](WebHandler h) { web->GetAllValues(token, "2026-03-05", h); },
       R"(\{"bootcamp_weights":\[\{"record_date":"2026-03-04","weight":158\},\{"record_date":"2026-03-05","weight":157.5\}\],"bootcamp_values":\{.*"current_day_score":70,.*)"},
      {"UpdatePlankTestNewData", [&](WebHandler h) { web->UpdatePlankTestNewData(token, R"({"day":3})", h); },
       "true"},
      {"GetPlankNewData", [&](WebHandler h) { web->GetPlankNewData(token, h); },
       R"(\{"planktest_data":"\{\\"day\\":3\}"\})"},
      {"GetAllValues", [&](WebHandler h) { web->GetAllValues(token, "2026-03-05", h); },
       R"(\{"bootcamp_weights":\[.*)"},
      {"GetBootcampValues", [&](WebHandler h) { web->GetBootcampValues(token, "2026-03-05", h); },
       R"(\{"bootcamp_date":"2026-03-05",.*\})"},
      {"GetBootcampCalendar", [&](WebHandler h) { web->GetBootcampCalendar(token, 3, 2026, h); },
       R"(\{"bootcamp_values":\[\{"bootcamp_date":"2026-03-04",.*\}\]\})"},
      {"CreateChallenge group",
       [&](WebHandler h) {
         // The umlaut and the quotation marks test escaping in JSON, and the search text of
         // GetPublicChallenges, rz "p, tests it in a request: it has to match the middle of this
         // name regardless of case. The set_time of 600 returns as "difficulty" there and as
         // "challenge_target_time" in the accumulated stats. The creator counts as a member at
         // once, so "JoinChallenge again" is refused and users_count is 1.
         web->CreateChallenge(
             fmt::format(
                 R"({{"name":"März \"Plank\"","start":"2026-01-01 00:00:00","leaderboard_type":"1","challenge_type":"2","game_type":"3","set_time":"600","stepup_time":"0","AccessToken":"{}","premium_game_ids":"12|","is_private":"0"}})",
                 token),
             h);
       },
       R"(\{"id":"\d+","code":"[A-Z2-9]{8}","name":"März \\"Plank\\"",.*\})"},
      {"GetChallengesOfUser", [&](WebHandler h) { web->GetChallengesOfUser(token, h); },
       R"(\[\{"id":"\d+","code":"[A-Z2-9]{8}",.*\}\])"},
      {"GetActiveChallenges", [&](WebHandler h) { web->GetActiveChallenges(token, now, h); },
       R"(\[\{.*\}\])"},
      {"GetCompletedChallenges", [&](WebHandler h) { web->GetCompletedChallenges(token, now, h); },
       R"(\[\])"},
      {"JoinChallenge again", [&](WebHandler h) { web->JoinChallenge(token, group, "1", h); },
       R"(\{"error":"Already a member of the challeneg"\})"},
      {"GetUsersOfChallenge", [&](WebHandler h) { web->GetUsersOfChallenge(group, h); },
       R"(\[\{"firstname":"Rita[^"]*",.*"score":"0",.*\}\])"},
      {"GetPublicChallenges", [&](WebHandler h) { web->GetPublicChallenges(token, "3", "rz \"p", h); },
       R"(\[\{.*"users_count":"1",.*"difficulty":"600","game_type_name":"Accumulated",.*"is_joined":"1","end_date":""\}\])"},
      {"GetTotalAccumulatedChallengeUserStats",
       [&](WebHandler h) { web->GetTotalAccumulatedChallengeUserStats(token, group, now, h); },
       R"(\{"is_target_completed":"1","challenge_target_time":"600","user_total_time":"0"\})"},
      {"InviteToChallenge",
       [&](WebHandler h) { web->InviteToChallenge("friend@example.com", group, token, h); }, "true"},
      {"RemoveUserFromAccumulatedChallenge",
       [&](WebHandler h) { web->RemoveUserFromAccumulatedChallenge(token, group, h); }, "true"},
      {"LeaveChallenge after removal", [&](WebHandler h) { web->LeaveChallenge(token, group, h); },
       R"(\{"error":"You are not a member of this challenge"\})"},
      {"CreateSinglePhoneModeUser",
       [&](WebHandler h) {
         // The reply is a bare number and not an object, hence the pattern of digits alone.
         web->CreateSinglePhoneModeUser(
             fmt::format(
                 R"({{"owner_access_token":"{}","email":"kid@example.com","first_name":"Kid","last_name":""}})",
                 token),
             h);
       },
       R"(\d+)"},
      {"PostSinglePhoneModeScore",
       [&](WebHandler h) {
         // The entry has a null user_id and a null email, so a score must be accepted for a player
         // known only by name. The date is filled in twice, once in the entry and once for the
         // whole post.
         web->PostSinglePhoneModeScore(
             fmt::format(
                 R"({{"access_token":"{}","user_stats":[{{"first_name":"Kid","last_name":null,"email":null,"score":"5","duration":"12.5","display_time":"00 : 12","rank":"1","user_id":null,"game_type":"Cd","application_id":"5","user_date":"{}"}}],"user_date":"{}"}})",
                 token, now, now),
             h);
       },
       "true"},
      {"ForgotPassword", [&](WebHandler h) { web->ForgotPassword(email, h); }, "true"},
      {"ChangePassword", [&](WebHandler h) { web->ChangePassword(token, "secret12", "secret34", h); },
       "true"},
      {"DeleteExercise", [&](WebHandler h) { web->DeleteExercise(token, "999999", h); },
       R"(\{"error":"Exercise not found"\})"},
      {"ResetPersonalLog", [&](WebHandler h) { web->ResetPersonalLog(token, h); }, "true"},
  };
  // Rows are checked with EXPECT, so one wrong answer does not keep the later rows from running,
  // though rows that build on it may then fail as well.
  for (const Row& row : rows) {
    // Adds the row's name to any failure reported in this pass, as all rows share the same check
    // lines.
    SCOPED_TRACE(row.name);
    // The sign-in above replaced the sign-up token; later rows use the live one.
    auto reply = Run(row.call);
    if (std::string(row.name) == "Login") token = service::Json::parse(reply.Text())["access_token"];
    // From here on the group rows have a real code to work with; it exists only in this reply.
    if (std::string(row.name) == "CreateChallenge group") group = service::Json::parse(reply.Text())["code"];
    if (std::string(row.name) == "CreateChallenge") own = service::Json::parse(reply.Text())["code"];
    // Refusals are answered with 200 as well and carry an "error" field in the body, as the
    // DeleteExercise row shows, so the status alone does not say whether an operation succeeded.
    EXPECT_EQ(reply.ResponseCode, 200) << reply.ErrorMessage;
    EXPECT_TRUE(std::regex_match(reply.Text(), std::regex(row.expect))) << reply.Text();
  }

  // The photo upload, then the picture at <store>/<UniqueID>.png.
  std::string png =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
  EXPECT_EQ(Run([&](WebHandler h) { web->FacebookProfilePhotoUpload(token, png, h); }).Text(), "true");
  // The id arrives as a JSON string. It serves as a number in the name lookup and as the file name
  // in the picture's path.
  std::string unique = service::Json::parse(
      Run([&](WebHandler h) { web->GetUserWithAccessToken(token, h); }).Text())["user_uniqueid"];
  // The reply is a JSON string, so its quotation marks are part of the expected text. The first
  // name comes from the UpdateUser row and the last name from the sign-up.
  EXPECT_EQ(Run([&](WebHandler h) { web->GetUserDetailsUniqueId(std::stoll(unique), h); }).Text(),
            "\"Rita B Ø\"");
  // A plain client that bypasses the manager, for paths outside the client's operations. The
  // options in SetUp name no port, so GetOptions has to report the one that BindAnyPort picked.
  httplib::Client direct("127.0.0.1", server->GetOptions().port);
  auto picture = direct.Get(("/photos/" + unique + ".png").c_str());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  // True for any HTTP answer; the status is not looked at.
  EXPECT_TRUE(direct.Head("/probe"));

  // A sign-in from a second client ends the first one's session on its next request.
  std::string second =
      service::Json::parse(Run([&](WebHandler h) {
                             // Signs in with the password set by the ChangePassword row. The new
                             // token is deliberately not stored in token, which goes on holding
                             // the first session's.
                             web->Login(R"({"email":"rita@example.com","password":"secret34"})", h);
                           }).Text())["access_token"];
  int signOuts = 0;
  // Counts calls instead of signing out, so the test can tell one sign-out from several.
  web->Hooks().signOut = [&] { ++signOuts; };
  bool called = false;
  // Run is not used here because it fails when no reply comes, and no reply is just what is
  // expected: for an ended session the manager must call the signOut hook and leave the
  // operation's handler alone.
  web->GetNotifications(token, [&](const WebServiceResponseEventArgs&) { called = true; });
  http.Deliver();
  EXPECT_FALSE(called);
  EXPECT_EQ(signOuts, 1);

  // The stand-in provider's proof signs in a provider account.
  auto proof =
      service::Json::parse(direct
                               .Post("/krv_api/stand_in_provider/token", {{"Authorization", "rt5key00"}},
                                     R"({"id":"apple-1","email":"rita@example.com"})", "application/json")
                               ->body)["provider_token"]
          .get<std::string>();
  // Uses the same email address as the password account and must still get a session token of 64
  // hexadecimal digits.
  auto provider = Run([&](WebHandler h) { web->LoginWithFacebookId("apple-1", email, "", "ios", proof, h); });
  EXPECT_TRUE(std::regex_match(provider.Text(), std::regex(R"(\{"access_token":"[0-9a-f]{64}"\})")))
      << provider.Text();
  std::string providerToken = service::Json::parse(provider.Text())["access_token"];

  // Works on the provider session, because the one in token has been ended above. The Logout that
  // follows uses the same token after the account is deleted and must still answer "true".
  EXPECT_EQ(Run([&](WebHandler h) { web->AccountDelete(providerToken, h); }).Text(), "true");
  EXPECT_EQ(Run([&](WebHandler h) { web->Logout(providerToken, h); }).Text(), "true");
  (void)second;
}

}  // namespace
}  // namespace corvane
