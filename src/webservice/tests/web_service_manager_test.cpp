/*
 * Pins down what the manager puts on the wire for its operations. A table pairs a call using fixed
 * arguments with the method, path and body it must produce, and one test walks that table with a
 * fresh Client per row. The other tests cover tokens that travel in headers, the escaping of
 * texts, a submission that is never sent, and the choice of base address. No reply is given
 * anywhere, so the handlers passed are empty and the list of sent requests in FakeHttp is what the
 * checks read.
 */
#include "webservice/web_service_manager.h"

#include "engine/scene/engine.h"
#include "webservice/tests/fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

using testing::FakeHttp;
using testing::FixedClock;

// Serves twice: as the first base address in the settings and as the prefix of the URLs expected
// from the table. That works because a manager whose role was never set uses the first entry.
constexpr const char* kBase = "http://127.0.0.1:8547/krv_api";

// Gives the four base addresses different hosts, so a request sent to the wrong server shows in
// its URL.
WebServiceSettings Settings() {
  WebServiceSettings s;
  s.baseUrls = {kBase, "http://beta.local/krv_api", "http://pre.local/krv_api", "http://dev.local/krv_api"};
  // Expected back unchanged as the whole Authorization header, with no scheme word before it.
  s.appKey = "k3y8ch4r";
  return s;
}

// The manager belongs to the engine's persistent scene and is given this object's http and clock,
// so web is a plain pointer that is valid only while the Client lives.
struct Client {
  Engine engine;
  FakeHttp http;
  FixedClock clock;
  WebServiceManager* web = nullptr;
  // With the default argument no hook is set. The tests rely on the manager coping with that:
  // without a networkReachable hook it sends within the call instead of waiting a frame as it does
  // offline.
  explicit Client(WebServiceHooks hooks = {}) {
    web = &engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, Settings(),
                                                                         std::move(hooks));
  }
};

// One row of the table: a call and the request it must cause. The texts are compared exactly, so
// the expected values are spelled as they go over the wire.
struct Operation {
  const char* name;
  // Makes a single call with arguments written into the lambda, passing {} as the handler because
  // nothing is answered.
  std::function<void(WebServiceManager&)> call;
  const char* method;
  // The part after the base address, already percent-encoded: UpdateUser with the token "t/k?"
  // must give "/users/t%2Fk%3F", or the slash and question mark would change the address.
  const char* path;
  // Compared as text and not as parsed JSON, so key order, spacing and the choice between 7 and
  // "7" all matter. It is "" for the GET rows.
  const char* body;
};

// Several rows expect a date that their call never passes, such as joined_date in JoinChallenge;
// it comes from FixedClock, which stands at 13:34:56 on 5 March 2026. Two spellings occur and must
// not be unified: GetUserStatsByGame expects "2026:03:05 13:34:56", while JoinChallenge expects
// "2026-03-05 13:34:56". Even the two AHM calls differ from each other. Where the call does pass a
// date, it goes out as given.
const std::vector<Operation>& AllOperations() {
  using W = WebServiceManager;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Number types follow the operation, not the argument: GetRecentExercises turns the int 7
  // into "7", while GetCurrentLevel sends 17 as a number. UpdatePlankTestNewData puts its JSON
  // inside a string, so the inner quotes are escaped, whereas RegisterUser and the like send the
  // JSON they are given as the whole body.
  static const std::vector<Operation> ops = {
      // Assets, accounts and profile.
      {"GetAssetBundleVersion", [](W& w) { w.GetAssetBundleVersion("android", {}); }, "GET",
       "/get_assetbundle_version/android", ""},
      {"RegisterUser", [](W& w) { w.RegisterUser(R"({"email":"a@b.c"})", {}); }, "POST", "/users",
       R"({"email":"a@b.c"})"},
      {"Login", [](W& w) { w.Login(R"({"email":"a@b.c","password":"pw"})", {}); }, "POST", "/login",
       R"({"email":"a@b.c","password":"pw"})"},
      {"LoginWithFacebookId", [](W& w) { w.LoginWithFacebookId("fb1", "a@b.c", "dt", "ios", "prov", {}); },
       "POST", "/login", R"({"facebook_id":"fb1","device_token":"dt","email":"a@b.c","device_type":"ios"})"},
      {"CheckFacebookId", [](W& w) { w.CheckFacebookId("fb1", "a@b.c", {}); }, "POST", "/check_facebook",
       R"({"facebook_id":"fb1","email":"a@b.c"})"},
      {"GetUserWithAccessToken", [](W& w) { w.GetUserWithAccessToken("tok", {}); }, "POST",
       "/user_with_token", R"({"access_token":"tok"})"},
      {"UpdateUser", [](W& w) { w.UpdateUser("t/k?", R"({"email":"a@b.c"})", {}); }, "POST",
       "/users/t%2Fk%3F", R"({"email":"a@b.c"})"},
      {"Logout", [](W& w) { w.Logout("tok", {}); }, "POST", "/logout", R"({"access_token":"tok"})"},
      {"ForgotPassword", [](W& w) { w.ForgotPassword("a@b.c", {}); }, "POST", "/forgot_password",
       R"({"email":"a@b.c"})"},
      {"ChangePassword", [](W& w) { w.ChangePassword("tok", "old", "new", {}); }, "POST", "/user/change_pw",
       R"({"access_token":"tok","current_password":"old","new_password":"new"})"},
      {"CheckEmail", [](W& w) { w.CheckEmail("a@b.c", {}); }, "POST", "/check_email", R"({"email":"a@b.c"})"},
      {"SendEmailValidation", [](W& w) { w.SendEmailValidation(R"({"email":"a@b.c"})", {}); }, "POST",
       "/send_email_otp", R"({"email":"a@b.c"})"},
      {"GetEmailValidation", [](W& w) { w.GetEmailValidation("a@b.c", "123456", {}); }, "POST",
       "/verify_email_otp", R"({"email":"a@b.c","otp":"123456"})"},
      {"AccountDelete", [](W& w) { w.AccountDelete("tok", {}); }, "POST", "/user/delete_account",
       R"({"access_token":"tok"})"},
      {"FacebookProfilePhotoUpload", [](W& w) { w.FacebookProfilePhotoUpload("tok", "iVBOR", {}); }, "POST",
       "/user/upload_prof_img", R"({"access_token":"tok","image_data":"iVBOR"})"},
      {"UpdateUserTimeZone", [](W& w) { w.UpdateUserTimeZone("tok", "12", {}); }, "POST",
       "/user/update_timezone", R"({"access_token":"tok","timezone_id":"12"})"},
      {"GetAllTimeZones", [](W& w) { w.GetAllTimeZones({}); }, "GET", "/get_all_timezones", ""},
      {"GetNotifications", [](W& w) { w.GetNotifications("tok", {}); }, "POST", "/user/notifications",
       R"({"access_token":"tok"})"},
      {"PostClickStatics", [](W& w) { w.PostClickStatics("tok", "squat", {}); }, "POST", "/update_clickcount",
       R"({"access_token":"tok","click_item":"squat"})"},
      {"GetUserDetailsUniqueId", [](W& w) { w.GetUserDetailsUniqueId(12, {}); }, "POST",
       "/get_un_by_uniqueid", R"({"user_uniqueid":12})"},
      // Exercises, statistics and levels.
      {"CreateExercise", [](W& w) { w.CreateExercise(R"({"score":"5"})", {}); }, "POST", "/exercises",
       R"({"score":"5"})"},
      {"GetExercisesOfUser", [](W& w) { w.GetExercisesOfUser("tok", {}); }, "POST", "/user/exercises",
       R"({"access_token":"tok"})"},
      {"GetExercisesOfUserByGame", [](W& w) { w.GetExercisesOfUserByGame("tok", "7", {}); }, "POST",
       "/user/exercisesbygame", R"({"access_token":"tok","game_id":"7"})"},
      {"DeleteExercise", [](W& w) { w.DeleteExercise("tok", "99", {}); }, "POST", "/user/delete_exercise",
       R"({"access_token":"tok","id":"99"})"},
      {"GetRecentExercises", [](W& w) { w.GetRecentExercises("tok", 7, {}); }, "POST",
       "/user/get_recent_exercises", R"({"access_token":"tok","game_id":"7"})"},
      {"GetUserBestScoreAndTime", [](W& w) { w.GetUserBestScoreAndTime("tok", 7, "2", "60", {}); }, "POST",
       "/user/best_score_and_time",
       R"({"access_token":"tok","game_id":"7","game_type":"2","game_time":"60"})"},
      {"GetStatsOfUser", [](W& w) { w.GetStatsOfUser("tok", "2026-03-05 13:34:56", {}); }, "POST",
       "/newlb_userstats", R"({"access_token":"tok","user_date":"2026-03-05 13:34:56"})"},
      {"GetUserStatsByGame", [](W& w) { w.GetUserStatsByGame("tok", "7", {}); }, "POST", "/newlb_statsbygame",
       R"({"access_token":"tok","game_id":"7","user_date":"2026:03:05 13:34:56"})"},
      {"GetUserBestDayTotalScore", [](W& w) { w.GetUserBestDayTotalScore("tok", {}); }, "POST",
       "/get_best_daily_totaltime", R"({"access_token":"tok"})"},
      {"ResetPersonalLog", [](W& w) { w.ResetPersonalLog("tok", {}); }, "POST", "/user/resetpersonallog",
       R"({"access_token":"tok"})"},
      {"GetCurrentLevel", [](W& w) { w.GetCurrentLevel("tok", 17, {}); }, "POST", "/get_game_level",
       R"({"access_token":"tok","game_id":17})"},
      // Leaderboards.
      {"GetAllTimeGlobalLeaderboard",
       [](W& w) { w.GetAllTimeGlobalLeaderboard("0", "2026-03-05 13:34:56", {}); }, "POST", "/lb/ga",
       R"({"period_type":"0","user_local_date":"2026-03-05 13:34:56"})"},
      {"GetAllTimeUserGlobalLeaderboardStats",
       [](W& w) { w.GetAllTimeUserGlobalLeaderboardStats("tok", "1", "2026-03-05 13:34:56", {}); }, "POST",
       "/lb/gua", R"({"access_token":"tok","period_type":"1","user_local_date":"2026-03-05 13:34:56"})"},
      {"GetMonthlyUserGlobalLeaderboardStats",
       [](W& w) { w.GetMonthlyUserGlobalLeaderboardStats("tok", {}); }, "POST", "/lb/gum",
       R"({"access_token":"tok"})"},
      {"GetGlobalLeaderboard", [](W& w) { w.GetGlobalLeaderboard({}); }, "GET", "/leaderboards/global", ""},
      {"GetFilteredLeaderboard", [](W& w) { w.GetFilteredLeaderboard("DE", "2", "m", "1", "3", "2", {}); },
       "POST", "/leaderboards",
       R"({"Country":"DE","Age":"2","Gender":"m","Order":"1","filter_type":"3","period_type":"2"})"},
      {"GetUserFilteredLeaderboardStats",
       [](W& w) { w.GetUserFilteredLeaderboardStats("tok", "DE", "2", "m", "1", "3", "2", {}); }, "POST",
       "/leaderboards/user_filter",
       R"({"access_token":"tok","Country":"DE","Age":"2","Gender":"m","Order":"1","filter_type":"3","period_type":"2"})"},
      {"GetLeaderboardByGame", [](W& w) { w.GetLeaderboardByGame("7", "1", {}); }, "POST", "/lbbygame",
       R"({"game_id":"7","filter_type":"1"})"},
      {"GetLeaderboardByGameUserStats", [](W& w) { w.GetLeaderboardByGameUserStats("tok", "7", "1", {}); },
       "POST", "/lbbygame_us",
       R"({"access_token":"tok","game_id":"7","filter_type":"1","user_date":"2026:03:05 13:34:56"})"},
      {"GetLeaderboardByUserTimeFrame", [](W& w) { w.GetLeaderboardByUserTimeFrame("tok", 7, 60, 120, {}); },
       "POST", "/lbbytf", R"({"access_token":"tok","game_id":"7","user_time":"60","user_score":"120"})"},
      {"GetGameWiseLeaderboard", [](W& w) { w.GetGameWiseLeaderboard("tok", 2, "2026-03-05 13:34:56", {}); },
       "POST", "/newlb", R"({"user_local_date":"2026-03-05 13:34:56","period_type":2,"access_token":"tok"})"},
      {"GetGameWiseLeaderboardOrder",
       [](W& w) { w.GetGameWiseLeaderboardOrder("tok", 0, "2026-03-05 13:34:56", {}); }, "POST",
       "/newlb_ugames", R"({"user_local_date":"2026-03-05 13:34:56","period_type":0,"access_token":"tok"})"},
      {"GetGameWiseLeaderboardUserInfo",
       [](W& w) { w.GetGameWiseLeaderboardUserInfo("tok", 1, 7, "2026-03-05 13:34:56", {}); }, "POST",
       "/newlb_urank",
       R"({"game_id":7,"user_local_date":"2026-03-05 13:34:56","period_type":1,"access_token":"tok"})"},
      {"GetLevelBasedGameLeaderboard", [](W& w) { w.GetLevelBasedGameLeaderboard("DE", "2", "f", 17, {}); },
       "POST", "/get_lbbylevel",
       R"({"gender":"f","country":"DE","age":"2","game_id":17,"user_date":"2026:03:05 13:34:56"})"},
      {"GetLevelbaseLeaderboardUserStatus",
       [](W& w) { w.GetLevelbaseLeaderboardUserStatus("tok", "DE", "2", "f", 17, {}); }, "POST",
       "/get_lbbylevel_us",
       R"({"gender":"f","country":"DE","age":"2","access_token":"tok","game_id":17,"user_date":"2026:03:05 13:34:56"})"},
      {"GetAHMBasedGameLeaderboard", [](W& w) { w.GetAHMBasedGameLeaderboard("DE", "2", "f", 42, {}); },
       "POST", "/get_multiplayer_lb",
       R"({"gender":"f","country":"DE","age":"2","game_id":42,"user_date":"2026-03-05 13:34:56"})"},
      {"GetAHMLeaderboardUserStatus",
       [](W& w) { w.GetAHMLeaderboardUserStatus("tok", "DE", "2", "f", 42, {}); }, "POST",
       "/get_multiplayer_lb_us",
       R"({"gender":"f","country":"DE","age":"2","access_token":"tok","game_id":42,"user_date":"2026:03:05 13:34:56"})"},
      // Challenges.
      {"CreateChallenge",
       [](W& w) { w.CreateChallenge(R"({"challenge_type":"1","AccessToken":"tok"})", {}); }, "POST",
       "/challenges", R"({"challenge_type":"1","AccessToken":"tok"})"},
      {"GetChallengeWithCode", [](W& w) { w.GetChallengeWithCode("ABC", "", "", {}); }, "POST",
       "/get_challenge", R"({"code":"ABC","access_token":"","user_date":""})"},
      {"GetZentrial", [](W& w) { w.GetZentrial("tok", "2", {}); }, "POST", "/get_zentrial",
       R"({"access_token":"tok","game_type":"2"})"},
      {"GetChallengesOfUser", [](W& w) { w.GetChallengesOfUser("tok", {}); }, "POST", "/user/challenges",
       R"({"access_token":"tok"})"},
      {"GetActiveChallenges", [](W& w) { w.GetActiveChallenges("tok", "2026-03-05 12:34:56", {}); }, "POST",
       "/user/active_challenges", R"({"access_token":"tok","user_date":"2026-03-05 12:34:56"})"},
      {"GetCompletedChallenges", [](W& w) { w.GetCompletedChallenges("tok", "2026-03-05 12:34:56", {}); },
       "POST", "/user/completed_challenges", R"({"access_token":"tok","user_date":"2026-03-05 12:34:56"})"},
      {"GetUsersOfChallenge", [](W& w) { w.GetUsersOfChallenge("ABC", {}); }, "POST", "/challenge/users",
       R"({"code":"ABC"})"},
      {"InviteToChallenge", [](W& w) { w.InviteToChallenge("x@y.z", "ABC", "tok", {}); }, "POST",
       "/challenges/invite", R"({"email":"x@y.z","code":"ABC","access_token":"tok"})"},
      {"JoinChallenge", [](W& w) { w.JoinChallenge("tok", "ABC", "1", {}); }, "POST", "/challenges/join",
       R"({"access_token":"tok","challenge_code":"ABC","is_allow_non_premium_user":"1","joined_date":"2026-03-05 13:34:56"})"},
      {"LeaveChallenge", [](W& w) { w.LeaveChallenge("tok", "ABC", {}); }, "POST", "/challenges/leave",
       R"({"access_token":"tok","challenge_code":"ABC"})"},
      {"UpdateChallengeTime", [](W& w) { w.UpdateChallengeTime("ABC", 60, 10, "tok", {}); }, "POST",
       "/challenges/update_time", R"({"challenge_code":"ABC","set_time":"60","stepup_time":"10"})"},
      {"GetPublicChallenges", [](W& w) { w.GetPublicChallenges("tok", "1", "run", {}); }, "POST",
       "/get_public_challenges", R"({"access_token":"tok","filter":"1","challenge_name":"run"})"},
      {"GetTotalAccumulatedChallengeUserStats",
       [](W& w) { w.GetTotalAccumulatedChallengeUserStats("tok", "ABC", "2026-03-05 13:34:56", {}); }, "POST",
       "/challenges/get_tac_user_stats",
       R"({"access_token":"tok","challenge_code":"ABC","user_date":"2026-03-05 13:34:56"})"},
      {"RemoveUserFromAccumulatedChallenge",
       [](W& w) { w.RemoveUserFromAccumulatedChallenge("tok", "ABC", {}); }, "POST",
       "/challenges/remove_user_from_tac", R"({"access_token":"tok","challenge_code":"ABC"})"},
      {"PostSinglePhoneModeScore", [](W& w) { w.PostSinglePhoneModeScore(R"({"access_token":"tok"})", {}); },
       "POST", "/exercises/updatesinglephonestats", R"({"access_token":"tok"})"},
      {"CreateSinglePhoneModeUser",
       [](W& w) { w.CreateSinglePhoneModeUser(R"({"owner_access_token":"t"})", {}); }, "POST",
       "/user/createsinglephoneuser", R"({"owner_access_token":"t"})"},
      // Workout programmes.
      {"GetAllValues", [](W& w) { w.GetAllValues("tok", "2026-03-05", {}); }, "POST", "/bc/get_summary",
       R"({"access_token":"tok","bootcamp_date":"2026-03-05"})"},
      {"GetBootcampValues", [](W& w) { w.GetBootcampValues("tok", "2026-03-05", {}); }, "POST",
       "/bc/get_bootcamp_values", R"({"access_token":"tok","bootcamp_date":"2026-03-05"})"},
      {"GetBootcampCalendar", [](W& w) { w.GetBootcampCalendar("tok", 3, 2026, {}); }, "POST",
       "/bc/get_calendar", R"({"access_token":"tok","month":3,"year":2026})"},
      {"PostBootcampValues",
       [](W& w) {
         // The six values map by position, from sleep_more_value to health_hack_value. They all
         // differ, as do the scores 40 and 50, so two swapped fields would change the body.
         w.PostBootcampValues("tok", {"2026-03-05", {1, 2, 3, 4, 5, 6}}, 40, "2026-03-04", 50, {});
       },
       "POST", "/bc/add_bootcamp_values",
       R"({"access_token":"tok","bootcamp_date":"2026-03-05","sleep_more_value":1,"drink_water_value":2,"micro_workout_value":3,"cardio_workout_value":4,"meal_timing_value":5,"health_hack_value":6,"prev_day_score":40,"prev_score_date":"2026-03-04","current_day_score":50})"},
      {"PostLocalBootcampValues",
       [](W& w) { w.PostLocalBootcampValues("unused", R"({"access_token":"t"})", {}); }, "POST",
       "/bc/add_bootcamp_values", R"({"access_token":"t"})"},
      {"PostWeight",
       [](W& w) {
         // Date first, then weight. The fraction must survive and the value must go out as a
         // number: 72.5, not "72.5".
         w.PostWeight("tok", {"2026-03-05", 72.5}, {});
       },
       "POST", "/bc/add_weight", R"({"access_token":"tok","record_date":"2026-03-05","weight":72.5})"},
      {"PostLocalWeight", [](W& w) { w.PostLocalWeight("unused", R"({"weight":80})", {}); }, "POST",
       "/bc/add_weight", R"({"weight":80})"},
      {"PostHackStrengthValue",
       [](W& w) { w.PostHackStrengthValue("tok", "2026-03-01", 2, "2026-03-02", 3, {}); }, "POST",
       "/bc/add_usersettings",
       R"({"access_token":"tok","hack_date":"2026-03-01","hack_count":2,"strength_date":"2026-03-02","strength_count":3})"},
      {"GetPlankDays", [](W& w) { w.GetPlankDays("tok", 2026, 3, {}); }, "POST", "/exercises/plank_days",
       R"({"access_token":"tok","year":"2026","month":"3"})"},
      {"UpdatePlankTestNewData", [](W& w) { w.UpdatePlankTestNewData("tok", R"({"day":1})", {}); }, "POST",
       "/user/update_planktestdata", R"({"access_token":"tok","planktest_data":"{\"day\":1}"})"},
      {"GetPlankNewData", [](W& w) { w.GetPlankNewData("tok", {}); }, "POST", "/user/get_planktestdata",
       R"({"access_token":"tok"})"},
  };
  return ops;
}

// Walks the whole table, then checks totals over it, so that a row added, lost or pointed at
// another row's path also fails the test.
TEST(WebServiceOperations, EachSendsItsPathMethodHeadersAndExactBody) {
  const auto& ops = AllOperations();
  // A new operation needs its row in the table and a higher count here, and usually a higher path
  // count below.
  ASSERT_EQ(ops.size(), 74u);
  std::set<std::string> paths;
  int gets = 0;
  for (const Operation& op : ops) {
    SCOPED_TRACE(op.name);
    // A new manager and request list for each row, so sent[0] can only come from this row's call.
    Client client;
    op.call(*client.web);
    // No frame is run before this check, so the request must leave during the call. ASSERT ends
    // the test on a mismatch, which keeps the index below within range.
    ASSERT_EQ(client.http.sent.size(), 1u);
    const HttpRequest& r = client.http.sent[0];
    EXPECT_EQ(r.method, op.method);
    EXPECT_EQ(r.url, std::string(kBase) + op.path);
    EXPECT_EQ(r.body, op.body);
    // at() throws when a header is absent, so a missing header fails the test just as a wrong
    // value does, but it also ends the loop.
    EXPECT_EQ(r.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(r.headers.at("Accept"), "application/json");
    // Expected on every row, including calls that carry no user token, such as GetAllTimeZones.
    EXPECT_EQ(r.headers.at("Authorization"), "k3y8ch4r");
    std::string path = op.path;
    // Replaces the argument in the path by a placeholder, so the set counts endpoints and not
    // argument values. The trailing slash in the test matters: "/users" of RegisterUser does not
    // match and stays an endpoint of its own.
    if (path.starts_with("/users/")) path = "/users/<token>";
    if (path.starts_with("/get_assetbundle_version/")) path = "/get_assetbundle_version/<os>";
    paths.insert(path);
    // Adds 1 for a GET and 0 otherwise. The std::string is needed because comparing two const
    // char* would compare addresses, not letters.
    gets += std::string(op.method) == "GET";
  }
  // Three fewer than the 74 rows, because three pairs share a path: Login with LoginWithFacebookId
  // on /login, PostBootcampValues with PostLocalBootcampValues, and PostWeight with
  // PostLocalWeight.
  EXPECT_EQ(paths.size(), 71u);
  // GetAssetBundleVersion, GetAllTimeZones and GetGlobalLeaderboard; the other rows are POST, even
  // those that only read.
  EXPECT_EQ(gets, 3);
}

// Both calls take a token that their JSON body leaves out, and each uses a header of its own for
// it.
TEST(WebServiceOperations, ProviderAndOwnerTokensTravelInHeadersNotBodies) {
  Client client;
  // The table's row for this call compares the whole body, which has no field for the provider
  // token, so here only the header is checked.
  client.web->LoginWithFacebookId("fb1", "a@b.c", "", "ios", "provider-proof", {});
  client.web->UpdateChallengeTime("ABC", 60, 10, "owner-token", {});
  EXPECT_EQ(client.http.sent[0].headers.at("X-Provider-Token"), "provider-proof");
  EXPECT_EQ(client.http.sent[1].headers.at("X-Access-Token"), "owner-token");
  // npos means the text was not found. This would also catch the token turning up under an
  // unexpected key.
  EXPECT_EQ(client.http.sent[1].body.find("owner-token"), std::string::npos);
}

// Covers three points of building a body: characters that JSON must escape, text outside ASCII,
// and numbers without a fraction.
TEST(WebServiceOperations, TextsAreEscapedAndKeptAsUtf8AndWeightsDropAWholeFraction) {
  Client client;
  client.web->InviteToChallenge("q\"uo\\te\n", "Zoë 🏆", "t", {});
  // 80.0 must be written as 80, without ".0", whereas the table's 72.5 keeps its fraction.
  client.web->PostWeight("t", {"2026-03-05", 80.0}, {});
  // Two values where six are needed. The call returns normally, so a caller learns of it only by
  // the request not being there.
  client.web->PostBootcampValues("t", {"2026-03-05", {1, 2}}, 0, "", 0, {});  // too few: nothing is sent
  // Three calls but two requests. The count proves that the short list was held back, and it has
  // to hold before sent[1] is read.
  ASSERT_EQ(client.http.sent.size(), 2u);
  EXPECT_EQ(client.http.sent[0].body, R"({"email":"q\"uo\\te\n","code":"Zoë 🏆","access_token":"t"})");
  EXPECT_EQ(client.http.sent[1].body, R"({"access_token":"t","record_date":"2026-03-05","weight":80})");
}

// The address is put together when an operation is called, not when the manager is built, so a
// change of role applies to the next request.
TEST(WebServiceOperations, TheBaseAddressFollowsTheRoleAtCallTime) {
  Client client;
  // Development selects the fourth entry of baseUrls, which makes the order of that list in the
  // settings significant.
  client.web->SetRole(ServerRole::Development);
  client.web->Logout("t", {});
  EXPECT_EQ(client.http.sent[0].url, "http://dev.local/krv_api/logout");
}

}  // namespace
}  // namespace corvane
