// The habit tracker's days, weights and weekly counters and the plank test's state, over simulated days
// and weeks of the service's clock.

#include "service/service.h"
#include "service_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace corvane::service {
namespace {

using test::Fixture;

// Levels pair with these keys by position: {1, 3, 1, 2.7, 1, 0} means sleep 1, water 3, micro
// workout 1, cardio 2.7, meal timing 1 and health hack 0. KeptDay writes the same six keys by hand
// in the same order, so a change of order here has to be made there too, or the bodies and the
// expected days drift apart.
constexpr std::array<const char*, 6> kKeys = {"sleep_more_value",    "drink_water_value",
                                              "micro_workout_value", "cardio_workout_value",
                                              "meal_timing_value",   "health_hack_value"};
using Levels = std::array<double, 6>;

/// What a user with no habit data gets, word for word.
constexpr std::string_view kEmptySummary =
    R"({"bootcamp_weights":[],"hack_date":"0000-00-00","hack_count":0,"stength_date":"0000-00-00",)"
    R"("strength_count":0,"prev_score_date":"","prev_day_score":0,"current_score_date":"",)"
    R"("current_day_score":0,"best_score_date":"","best_score":0})";

/// Noon UTC of a day.
double Noon(const char* date) { return static_cast<double>(*days::FromText(date)) * 86400 + 43200; }

// Serves both as the body to post and as the expected reply, since the service returns a day under
// the same member names. Levels are doubles here, but JSON numbers compare by value, so a level
// that comes back as 2 still equals 2.0.
Json Day(const std::string& date, const Levels& levels) {
  Json j = {{"bootcamp_date", date}};
  for (std::size_t i = 0; i < kKeys.size(); ++i) j[kKeys[i]] = levels[i];
  return j;
}

/// The post the home screen makes as it is left, with scores that need not fit the values (the phone's
/// own may be stale).
Json Direct(const std::string& token, const std::string& date, const Levels& levels, int score = 0) {
  // The day's members are merged into the object that holds the token, so the result is one flat
  // object, with the phone's own score fields beside the levels.
  Json j = {{"access_token", token}};
  j.update(Day(date, levels));
  j["prev_day_score"] = 0;
  j["prev_score_date"] = "";
  j["current_day_score"] = score;
  return j;
}

/// A habit body kept while offline, as the phone writes it: a blank after each colon and no scores.
std::string KeptDay(const std::string& token, const std::string& date, const std::array<int, 6>& v) {
  // Built as text, not through Json, so that the service has to parse the phone's exact spacing.
  // Doubled braces are fmt's escape for a literal brace.
  return fmt::format(
      R"({{"access_token": "{}","bootcamp_date": "{}","sleep_more_value": {},"drink_water_value": {},)"
      R"("micro_workout_value": {},"cardio_workout_value": {},"meal_timing_value": {},"health_hack_value": {}}})",
      token, date, v[0], v[1], v[2], v[3], v[4], v[5]);
}

// The weight is given as text and inserted without quotes, so "159.5" arrives as the JSON number
// 159.5.
std::string KeptWeight(const std::string& token, const std::string& date, const char* weight) {
  return fmt::format(R"({{"access_token":"{}","record_date":"{}","weight":{}}})", token, date, weight);
}

// Without a date the member is left out altogether, and the service then takes the user's own
// today, which follows the fixture's clock. Passing a date asks for the summary as of that day.
Json Summary(Fixture& f, const std::string& token, const std::string& date = {}) {
  Json body = {{"access_token", token}};
  if (!date.empty()) body["bootcamp_date"] = date;
  return f.Value("/bc/get_summary", body);
}

Json Calendar(Fixture& f, const std::string& token, int month, int year) {
  return f.Value("/bc/get_calendar",
                 {{"access_token", token}, {"month", month}, {"year", year}})["bootcamp_values"];
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
// The key is a parameter because days carry bootcamp_date and weights carry record_date.
std::vector<std::string> Dates(const Json& list, const char* key) {
  std::vector<std::string> dates;
  for (const Json& item : list) dates.push_back(item[key]);
  return dates;
}

// Runs a table of good and bad bodies against one account, then reads the account back. The second
// half matters as much as the first: a body answered with 400 but stored all the same would pass
// the status check and show only there.
TEST(HabitInput, EveryOperationChecksWhatItIsGivenAndKeepsOnlyWhatItAccepts) {
  Fixture f;
  // With 1 MiB allowed for a whole body, the record one byte over 256 KiB still fits, so its 413
  // has to come from the limit on the record itself.
  f.maxBodyBytes = 1024 * 1024;  // room for the largest plank test record
  f.clock = Noon("2026-03-05");
  f.Restart();
  const std::string t = f.SignUp("a@b.cc");
  // A body from its usual form with some members changed; a null member is left out.
  auto body = [&](Json usual, const Json& changes) {
    // An empty pair of braces passed as the changes makes a null Json, and update() throws on
    // null, hence the test for an object.
    if (changes.is_object()) usual.update(changes);
    // erase() returns the iterator after the removed member, so the loop steps forward itself only
    // when it removes nothing. Removing members in this way is how the "missing" cases are made.
    for (auto it = usual.begin(); it != usual.end();) it = it->is_null() ? usual.erase(it) : std::next(it);
    usual["access_token"] = t;
    return usual;
  };
  const Json day = Day("2026-03-05", {1, 1, 1, 1, 1, 0});
  const Json weight = {{"record_date", "2026-03-05"}, {"weight", 157.5}};
  // An empty date stands for a programme that has not begun, and it is accepted together with a
  // count of 0.
  const Json weeks = {
      {"hack_date", "2026-03-02"}, {"hack_count", 2}, {"strength_date", ""}, {"strength_count", 0}};
  const Json date = {{"bootcamp_date", "2026-03-05"}};
  const Json month = {{"month", 3}, {"year", 2026}};
  const Json plank = {{"planktest_data", R"({"day":1})"}};
  struct Case {
    const char* what;
    const char* path;
    Json body;
    int status;
  };
  // Order matters, because the cases share one account and an accepted body replaces an earlier
  // one for the same date. Refused bodies mostly reuse a date that already holds good data and
  // come after it: a stored weight of 49.5 for 2026-03-05 would overwrite 157.5 and be noticed at
  // the end. The clock stands at 2026-03-05, so the 6th is the last day accepted and the 7th is
  // refused.
  const std::vector<Case> cases = {
      {"day as the phone sends it", "/bc/add_bootcamp_values", body(day, {}), 200},
      {"day tomorrow (a phone east of UTC)", "/bc/add_bootcamp_values",
       body(day, {{"bootcamp_date", "2026-03-06"}}), 200},
      {"day with quoted and fractional levels", "/bc/add_bootcamp_values",
       body(day, {{"drink_water_value", "3"}, {"cardio_workout_value", 2.7}}), 200},
      {"day after tomorrow", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "2026-03-07"}}), 400},
      {"day before 2000", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "1999-12-31"}}), 400},
      {"day that does not exist", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "2026-02-29"}}),
       400},
      {"day with a time", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "2026-03-05 10:00:00"}}),
       400},
      {"day unpadded", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "2026-3-5"}}), 400},
      {"day of the tutorial's key", "/bc/add_bootcamp_values", body(day, {{"bootcamp_date", "Tutorial"}}),
       400},
      {"level below 0", "/bc/add_bootcamp_values", body(day, {{"sleep_more_value", -1}}), 400},
      {"level above 4", "/bc/add_bootcamp_values", body(day, {{"meal_timing_value", 5}}), 400},
      {"level that is no number", "/bc/add_bootcamp_values", body(day, {{"health_hack_value", "yes"}}), 400},
      {"level missing", "/bc/add_bootcamp_values", body(day, {{"micro_workout_value", nullptr}}), 400},
      {"weight", "/bc/add_weight", body(weight, {}), 200},
      {"weight at both ends of the wheel", "/bc/add_weight",
       body(weight, {{"record_date", "2026-03-04"}, {"weight", 50}}), 200},
      {"weight 300, quoted", "/bc/add_weight",
       body(weight, {{"record_date", "2026-03-03"}, {"weight", "300"}}), 200},
      {"weight under 50", "/bc/add_weight", body(weight, {{"weight", 49.5}}), 400},
      {"weight over 300", "/bc/add_weight", body(weight, {{"weight", 300.5}}), 400},
      {"weight that is no number", "/bc/add_weight", body(weight, {{"weight", "heavy"}}), 400},
      {"weight missing", "/bc/add_weight", body(weight, {{"weight", nullptr}}), 400},
      {"weight after tomorrow", "/bc/add_weight", body(weight, {{"record_date", "2026-03-07"}}), 400},
      {"weeks, one not begun", "/bc/add_usersettings", body(weeks, {}), 200},
      {"weeks with the zero dates", "/bc/add_usersettings",
       body(weeks, {{"strength_date", "0000-00-00"}, {"hack_date", "0000 - 00 - 00"}}), 200},
      {"weeks with a quoted count", "/bc/add_usersettings", body(weeks, {{"hack_count", "3"}}), 200},
      {"week begun on no day", "/bc/add_usersettings", body(weeks, {{"hack_date", "2026-13-01"}}), 400},
      {"week begun next week", "/bc/add_usersettings", body(weeks, {{"hack_date", "2026-03-09"}}), 400},
      {"week count below 0", "/bc/add_usersettings", body(weeks, {{"strength_count", -1}}), 400},
      {"week count missing", "/bc/add_usersettings", body(weeks, {{"hack_count", nullptr}}), 400},
      {"week date missing", "/bc/add_usersettings", body(weeks, {{"strength_date", nullptr}}), 400},
      {"summary of the user's today", "/bc/get_summary", body(date, {{"bootcamp_date", nullptr}}), 200},
      {"summary of an empty date", "/bc/get_summary", body(date, {{"bootcamp_date", ""}}), 200},
      {"summary of no day", "/bc/get_summary", body(date, {{"bootcamp_date", "2026-02-30"}}), 400},
      {"summary of a word", "/bc/get_summary", body(date, {{"bootcamp_date", "yesterday"}}), 400},
      {"values of a far day", "/bc/get_bootcamp_values", body(date, {{"bootcamp_date", "2031-01-01"}}), 200},
      {"values of no day", "/bc/get_bootcamp_values", body(date, {{"bootcamp_date", "2026-02-30"}}), 400},
      {"calendar", "/bc/get_calendar", body(month, {}), 200},
      {"calendar, quoted", "/bc/get_calendar", body(month, {{"month", "3"}, {"year", "2026"}}), 200},
      {"calendar of the last month there is", "/bc/get_calendar",
       body(month, {{"month", 12}, {"year", 9999}}), 200},
      {"calendar of month 0", "/bc/get_calendar", body(month, {{"month", 0}}), 400},
      {"calendar of month 13", "/bc/get_calendar", body(month, {{"month", 13}}), 400},
      {"calendar of year 0", "/bc/get_calendar", body(month, {{"year", 0}}), 400},
      {"calendar of year 10000", "/bc/get_calendar", body(month, {{"year", 10000}}), 400},
      {"plank days", "/exercises/plank_days", body(month, {{"month", "3"}, {"year", "2026"}}), 200},
      {"plank days of the last month there is", "/exercises/plank_days",
       body(month, {{"month", "12"}, {"year", "9999"}}), 200},
      {"plank days of a five-digit year", "/exercises/plank_days", body(month, {{"year", "99999"}}), 400},
      {"plank days of month 13", "/exercises/plank_days", body(month, {{"month", "13"}}), 400},
      {"plank test", "/user/update_planktestdata", body(plank, {}), 200},
      {"plank test of 256 KiB", "/user/update_planktestdata",
       body(plank, {{"planktest_data", std::string(256 * 1024, 'x')}}), 200},
      {"plank test over 256 KiB", "/user/update_planktestdata",
       body(plank, {{"planktest_data", std::string(256 * 1024 + 1, 'y')}}), 413},
      {"plank test that is an object", "/user/update_planktestdata",
       body(plank, {{"planktest_data", Json{{"day", 1}}}}), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reply reply = f.Post(c.path, c.body.dump());
    EXPECT_EQ(reply.status, c.status) << reply.body;
    // The same body without its token gets the token error whether its values are good or bad. The
    // token is thus checked ahead of the values, and a caller who is not signed in learns nothing
    // about them.
    Json unsigned_ = c.body;
    unsigned_.erase("access_token");
    EXPECT_EQ(f.Text(c.path, unsigned_), R"({"error":"Invalid access token"})");
  }

  // What was refused left nothing behind: not a day, a level, a weight, a week or a record.
  const Json march = Calendar(f, t, 3, 2026);
  // Only the 5th and the 6th were accepted. The dates before 2000, after tomorrow or in a wrong
  // form must not show up as days.
  EXPECT_EQ(Dates(march, "bootcamp_date"), (std::vector<std::string>{"2026-03-05", "2026-03-06"}));
  // The 5th was accepted twice. The second body changed water to the quoted "3" and cardio to 2.7,
  // so the quoted level comes back as a number and the fraction is kept, not rounded.
  EXPECT_EQ(march[0], Day("2026-03-05", {1, 3, 1, 2.7, 1, 0}));
  const Json summary = Summary(f, t);
  // Posted in the order 5th, 4th, 3rd and returned by date. The quoted "300" is a number here as
  // well.
  EXPECT_EQ(summary["bootcamp_weights"], Json::parse(R"([{"record_date":"2026-03-03","weight":300},
      {"record_date":"2026-03-04","weight":50},{"record_date":"2026-03-05","weight":157.5}])"));
  // The last accepted post was the one with the quoted count, on top of the usual dates. It
  // therefore also replaced the zero dates that the post before it had stored.
  EXPECT_EQ(summary["hack_date"], "2026-03-02");
  EXPECT_EQ(summary["hack_count"], 3);
  EXPECT_EQ(summary["strength_count"], 0);
  EXPECT_EQ(f.Value("/user/get_planktestdata", {{"access_token", t}})["planktest_data"],
            std::string(256 * 1024, 'x'));
}

// The scores expected below follow one rule: the first five levels count 5 points each per step,
// and the health hack adds 20 once it is above 0, however high it is. The full score is 5 * 4 * 5
// + 20 = 120.
TEST(HabitDays, FirstRunThenChangesPreviousAndBestDaysAndAnEditedPastDay) {
  Fixture f;
  f.clock = Noon("2026-03-30");
  const std::string t = f.SignUp("a@b.cc");
  auto post = [&](const char* date, const Levels& levels) {
    EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(t, date, levels)), "true");
  };
  auto read = [&](const char* date) {
    return f.Value("/bc/get_bootcamp_values", {{"access_token", t}, {"bootcamp_date", date}});
  };

  // First run: success with nothing in it, and a day without data is zeros under that day.
  EXPECT_EQ(f.Text("/bc/get_summary", {{"access_token", t}, {"bootcamp_date", "2026-03-30"}}), kEmptySummary);
  EXPECT_EQ(read("2026-03-30"), Day("2026-03-30", {0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Calendar(f, t, 3, 2026), Json::array());

  // The scores come from the values, whatever score the phone posted beside them (always 0 here).
  post("2026-03-30", {2, 2, 2, 2, 2, 0});
  Json s = Summary(f, t);
  EXPECT_EQ(s["bootcamp_values"], Day("2026-03-30", {2, 2, 2, 2, 2, 0}));
  // Five habits at level 2 give 5 * 2 * 5 = 50, and a hack of 0 adds nothing.
  EXPECT_EQ(s["current_day_score"], 50);
  EXPECT_EQ(s["prev_score_date"], "");
  EXPECT_EQ(s["best_score_date"], "2026-03-30");
  // With no earlier day there are no values to carry, so the member is absent, not null or filled
  // with zeros.
  EXPECT_FALSE(s.contains("prev_day_bootcamp_values"));

  // The next day, and its habits changed and read back.
  f.clock = Noon("2026-03-31");
  s = Summary(f, t);
  // The clock has moved on and nothing is posted for the new day yet. Yesterday becomes the
  // previous day by itself, without a post that says so.
  EXPECT_FALSE(s.contains("bootcamp_values"));
  EXPECT_EQ(s["prev_score_date"], "2026-03-30");
  EXPECT_EQ(s["prev_day_score"], 50);
  post("2026-03-31", {3, 3, 3, 3, 3, 4});
  // 5 * 3 * 5 = 75 for the habits and 20 for the hack.
  EXPECT_EQ(Summary(f, t)["current_day_score"], 95);
  post("2026-03-31", {3, 3, 3, 3, 3, 0});
  EXPECT_EQ(read("2026-03-31"), Day("2026-03-31", {3, 3, 3, 3, 3, 0}));
  s = Summary(f, t);
  EXPECT_EQ(s["current_day_score"], 75);
  // The best score falls from 95 to 75 along with the edited day. It is taken from the days as
  // they stand now, not kept as a record of the highest score ever reached.
  EXPECT_EQ(s["best_score"], 75);

  // Across the month's end: the previous and best days carry their values.
  f.clock = Noon("2026-04-01");
  post("2026-04-01", {1, 0, 0, 0, 0, 0});
  s = Summary(f, t);
  EXPECT_EQ(s["current_day_score"], 5);
  EXPECT_EQ(s["prev_day_bootcamp_values"], Day("2026-03-31", {3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(s["best_score_bootcamp_values"], Day("2026-03-31", {3, 3, 3, 3, 3, 0}));

  // A past day edited from the calendar becomes the best; an equal later day does not take its place.
  post("2026-03-30", {4, 4, 4, 4, 4, 4});
  // A hack of 1 earns the same 20 points as a hack of 4, so this day also scores 100 + 20 = 120
  // and ties with the 30th. On a tie the earlier day stays the best.
  post("2026-03-31", {4, 4, 4, 4, 4, 1});
  s = Summary(f, t);
  EXPECT_EQ(s["best_score_date"], "2026-03-30");
  EXPECT_EQ(s["best_score"], 120);
  EXPECT_EQ(s["prev_score_date"], "2026-03-31");
  EXPECT_EQ(s["prev_day_score"], 120);
  EXPECT_EQ(Dates(Calendar(f, t, 3, 2026), "bootcamp_date"),
            (std::vector<std::string>{"2026-03-30", "2026-03-31"}));
  EXPECT_EQ(Calendar(f, t, 4, 2026), Json::array({Day("2026-04-01", {1, 0, 0, 0, 0, 0})}));

  // A day without a post, and a summary asked for an earlier day.
  f.clock = Noon("2026-04-02");
  // Nothing was posted on the 2nd, so the current day is empty and the previous one is the 1st.
  s = Summary(f, t);
  EXPECT_EQ(s["current_score_date"], "");
  EXPECT_EQ(s["prev_score_date"], "2026-04-01");
  // Asked for the 31st, the summary treats that day as the current one and looks for the previous
  // day before it. The entry for April 1st must not appear as the previous day.
  s = Summary(f, t, "2026-03-31");
  EXPECT_EQ(s["current_score_date"], "2026-03-31");
  EXPECT_EQ(s["prev_score_date"], "2026-03-30");
}

// Bodies stored on the phone may arrive after newer data and more than once. A post is therefore
// filed under the date it carries, not under its time of arrival, and repeating it must change
// nothing.
TEST(HabitDays, BodiesKeptOfflineArriveLateAndTwiceAndCountOnceAsDays) {
  Fixture f;
  f.clock = Noon("2026-03-29");
  const std::string t = f.SignUp("a@b.cc");
  // The bodies are made with the token from the 29th and posted as they are on the 1st, so that
  // token must still be valid by then.
  const std::string kept30 = KeptDay(t, "2026-03-30", {2, 2, 0, 0, 0, 0});
  const std::string kept31 = KeptDay(t, "2026-03-31", {3, 3, 3, 0, 0, 4});
  // Online again on the 1st: today goes directly, then the kept bodies, habits first, the first one twice
  // (its reply was lost), then the weights.
  f.clock = Noon("2026-04-01");
  EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(t, "2026-04-01", {1, 1, 1, 1, 1, 0})), "true");
  for (const std::string& kept : {kept30, kept30, kept31})
    EXPECT_EQ(f.Post("/bc/add_bootcamp_values", kept).body, "true");
  // The tenth character is the last digit of the date, so the 30th gets 160 and the 31st 159.5.
  // The 31st is sent twice and must still leave one entry.
  for (const char* date : {"2026-03-30", "2026-03-31", "2026-03-31"})
    EXPECT_EQ(f.Post("/bc/add_weight", KeptWeight(t, date, date[9] == '0' ? "160" : "159.5")).body, "true");

  const Json s = Summary(f, t);
  EXPECT_EQ(s["bootcamp_values"], Day("2026-04-01", {1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(s["prev_score_date"], "2026-03-31");
  // 5 * (3 + 3 + 3) = 45 for the habits and 20 for the hack. The 30th scores only 20 and today 25,
  // so the 31st is the best day as well.
  EXPECT_EQ(s["prev_day_score"], 65);  // worked out, though the body carried no score
  EXPECT_EQ(s["best_score_date"], "2026-03-31");
  EXPECT_EQ(s["bootcamp_weights"], Json::parse(R"([{"record_date":"2026-03-30","weight":160},
      {"record_date":"2026-03-31","weight":159.5}])"));
  EXPECT_EQ(Calendar(f, t, 3, 2026),
            Json::array({Day("2026-03-30", {2, 2, 0, 0, 0, 0}), Day("2026-03-31", {3, 3, 3, 0, 0, 4})}));
}

TEST(HabitDays, ASecondDeviceRestoresTodayAndTheWeights) {
  Fixture f;
  f.clock = Noon("2026-03-31");
  const std::string first = f.SignUp("a@b.cc");
  EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(first, "2026-03-30", {1, 2, 3, 4, 0, 0})), "true");
  EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(first, "2026-03-31", {4, 3, 2, 1, 0, 4})), "true");
  for (const char* date : {"2026-03-24", "2026-03-31"})
    EXPECT_EQ(f.Text("/bc/add_weight", {{"access_token", first}, {"record_date", date}, {"weight", 171.5}}),
              "true");
  EXPECT_EQ(f.Text("/bc/add_usersettings", {{"access_token", first},
                                            {"hack_date", "2026-03-30"},
                                            {"hack_count", 1},
                                            {"strength_date", "2026-03-24"},
                                            {"strength_count", 2}}),
            "true");
  // Has to be read before the login below, because a login from another device ends this token and
  // the first phone then gets only an error.
  const Json onFirst = Summary(f, first, "2026-03-31");

  Json login = f.Value("/login", {{"email", "a@b.cc"}, {"password", "secret12"}});
  // value() falls back to an empty string if the reply has no token, so a failed login stops the
  // test at the assertion that follows.
  const std::string second = login.value("access_token", "");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(Summary(f, first, "2026-03-31")["error"], std::string(texts::kInUseElsewhere));
  const Json onSecond = Summary(f, second, "2026-03-31");
  EXPECT_EQ(onSecond, onFirst);
  EXPECT_EQ(onSecond["bootcamp_values"], Day("2026-03-31", {4, 3, 2, 1, 0, 4}));
  EXPECT_EQ(onSecond["bootcamp_weights"].size(), 2u);
  // The summary's member is spelled "stength_date", while the post that sets it uses
  // "strength_date". Both spellings are part of the exchange with the phone: correcting the one in
  // the reply would change what the phone receives, and this test would fail.
  EXPECT_EQ(onSecond["stength_date"], "2026-03-24");
  EXPECT_FALSE(onSecond.contains("strength_date"));
}

// The first user fills every kind of habit record, so that the empty answers for the second user
// mean something. Both then hold the same date, to show that days are stored per user and date.
TEST(HabitDays, ASecondUserSeesNoneOfTheFirstUsersData) {
  Fixture f;
  f.clock = Noon("2026-03-31");
  const std::string a = f.SignUp("a@b.cc"), b = f.SignUp("b@b.cc", "Bea");
  EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(a, "2026-03-31", {4, 4, 4, 4, 4, 4})), "true");
  EXPECT_EQ(f.Text("/bc/add_weight", {{"access_token", a}, {"record_date", "2026-03-31"}, {"weight", 200}}),
            "true");
  EXPECT_EQ(f.Text("/bc/add_usersettings", {{"access_token", a},
                                            {"hack_date", "2026-03-31"},
                                            {"hack_count", 4},
                                            {"strength_date", "2026-03-31"},
                                            {"strength_count", 4}}),
            "true");
  EXPECT_EQ(f.Text("/user/update_planktestdata", {{"access_token", a}, {"planktest_data", "a's test"}}),
            "true");
  // Gives the first user a run on the plank calendar. Without it, the empty plank_days list
  // expected for the second user would prove nothing.
  EXPECT_EQ(f.Value("/exercises", f.Exercise(a, 7, "42", "90", "2026-03-31 09:00:00")).contains("rank"),
            true);

  EXPECT_EQ(f.Text("/bc/get_summary", {{"access_token", b}}), kEmptySummary);
  EXPECT_EQ(f.Value("/bc/get_bootcamp_values", {{"access_token", b}, {"bootcamp_date", "2026-03-31"}}),
            Day("2026-03-31", {0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Calendar(f, b, 3, 2026), Json::array());
  // A user without a saved test gets the JSON literal null, not an error and not an empty record.
  EXPECT_EQ(f.Text("/user/get_planktestdata", {{"access_token", b}}), "null");
  EXPECT_EQ(f.Text("/exercises/plank_days", {{"access_token", b}, {"year", "2026"}, {"month", "3"}}), "[]");

  // The second user's own day of the same date leaves the first one's as it was.
  EXPECT_EQ(f.Text("/bc/add_bootcamp_values", Direct(b, "2026-03-31", {0, 0, 1, 0, 0, 0})), "true");
  EXPECT_EQ(Summary(f, a)["bootcamp_values"], Day("2026-03-31", {4, 4, 4, 4, 4, 4}));
  EXPECT_EQ(Summary(f, b)["current_day_score"], 5);

  // Deleting the first account takes its habit data along and leaves the second one's.
  EXPECT_EQ(f.Text("/user/delete_account", {{"access_token", a}}), "true");
  // Looks for rows whose user no longer exists, so no id of the deleted account is needed. The
  // table name is formatted into the query because SQL parameters can stand for values but not for
  // table names; the names come from this fixed list.
  for (const char* table : {"habit_days", "habit_weights", "habit_counters", "plank_tests"}) {
    Statement q(f.service->Db(),
                fmt::format("SELECT count(*) FROM {} WHERE user_id NOT IN (SELECT id FROM users)", table));
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Int(0), 0) << table;
  }
  EXPECT_EQ(Summary(f, b)["current_day_score"], 5);
}

// Each pass moves the clock one week ahead from 2026-03-02, so data builds up in one account as it
// would over a real programme.
TEST(HabitWeeks, WeightsAndProgrammeWeeksOverSevenSuccessiveWeeks) {
  Fixture f;
  f.clock = Noon("2026-03-02");
  const std::string t = f.SignUp("a@b.cc");
  auto weigh = [&](const std::string& date, double pounds) {
    return f
        .Post("/bc/add_weight", Json{{"access_token", t}, {"record_date", date}, {"weight", pounds}}.dump())
        .status;
  };
  std::vector<std::string> weekDates;
  for (int week = 0; week < 7; ++week) {
    SCOPED_TRACE(week);
    const std::int64_t today = *days::FromText("2026-03-02") + 7 * week;
    // days::FromText gives a count of days, which becomes seconds at 86400 a day, plus 43200 for
    // noon.
    f.clock = static_cast<double>(today) * 86400 + 43200;
    weekDates.push_back(days::ToText(today));
    // Next week's weigh-in waits for next week.
    EXPECT_EQ(weigh(days::ToText(today + 7), 170), 400);
    EXPECT_EQ(weigh(weekDates.back(), 180 - 1.5 * week), 200);
    if (week == 3) {
      EXPECT_EQ(weigh(weekDates.back(), 175), 200);  // corrected the same day: the newer stays
    }
    // The hack week starts anew in each pass while the strength programme keeps its first date, so
    // the two date and count pairs must be stored independently. The strength count runs 0, 0, 1,
    // 1, 2, 2, 3.
    EXPECT_EQ(f.Text("/bc/add_usersettings", {{"access_token", t},
                                              {"hack_date", weekDates.back()},
                                              {"hack_count", week},
                                              {"strength_date", weekDates.front()},
                                              {"strength_count", week / 2}}),
              "true");
    const Json s = Summary(f, t);
    EXPECT_EQ(s["hack_date"], weekDates.back());
    EXPECT_EQ(s["hack_count"], week);
    EXPECT_EQ(s["stength_date"], "2026-03-02");
    EXPECT_EQ(s["strength_count"], week / 2);
  }
  // A weight kept offline in the first week arrives last and still stands in date order.
  EXPECT_EQ(f.Post("/bc/add_weight", KeptWeight(t, "2026-03-03", "179.5")).body, "true");
  const Json weights = Summary(f, t)["bootcamp_weights"];
  std::vector<std::string> expected = weekDates;
  // 2026-03-03 belongs right after the first weigh-in on the 2nd, so the later weeks move up by
  // one place: week 1 is at index 2 and week 6 at index 7.
  expected.insert(expected.begin() + 1, "2026-03-03");
  EXPECT_EQ(Dates(weights, "record_date"), expected);
  EXPECT_EQ(weights[1]["weight"], 179.5);
  EXPECT_EQ(weights[2]["weight"], 178.5);
  // Week 3 was first posted as 180 - 4.5 = 175.5 and then corrected to 175. Only the correction is
  // left.
  EXPECT_EQ(weights[4]["weight"], 175);
  EXPECT_EQ(weights[7]["weight"], 171);
}

TEST(PlankTest, TheSavedStateFollowsTheTestsDaysAndTheCalendarItsRuns) {
  Fixture f;
  f.clock = Noon("2026-03-30");
  const std::string t = f.SignUp("a@b.cc");
  // Returns the raw reply, so that the answer for a user without a record can be compared as the
  // bare text null.
  auto load = [&] { return f.Text("/user/get_planktestdata", {{"access_token", t}}); };
  auto save = [&](const std::string& state) {
    return f.Text("/user/update_planktestdata", {{"access_token", t}, {"planktest_data", state}});
  };
  EXPECT_EQ(load(), "null");
  // Day 1 done in 27 s; day 2 asks for 40 s and is attempted; each save replaces the one before, and
  // the text comes back as it was sent, quotes, line breaks and all.
  const std::string day1 =
      "{\"SaveDictionary\":{\"2026-03\":{\"Completed\":[1],\"Target\":40}},\n\"Note\":\"Zoë\"}";
  const std::string day2 = R"({"SaveDictionary":{"2026-03":{"Completed":[1],"Attempted":[2],"Target":40}}})";
  EXPECT_EQ(save(day1), "true");
  // Parsed before comparing, because quotes, line breaks and letters such as ë may be escaped in
  // more than one way in JSON. What has to match is the decoded text.
  EXPECT_EQ(Json::parse(load())["planktest_data"], day1);
  f.clock = Noon("2026-03-31");
  EXPECT_EQ(save(day2), "true");
  // The whole reply is compared, which shows that the state is its only member and that nothing of
  // day 1's text remains.
  EXPECT_EQ(load(), Json({{"planktest_data", day2}}).dump());

  // The plank-day calendar ticks the days with a run, by the phone's own dates, month by month.
  f.clock = Noon("2026-04-01");
  // Two of the four runs fall on the 31st, and all are posted with the clock at April 1st. The
  // calendar must go by the date in the run, not by the time it arrived.
  for (const char* when :
       {"2026-03-30 21:00:00", "2026-03-31 07:00:00", "2026-03-31 20:00:00", "2026-04-01 08:00:00"})
    EXPECT_TRUE(f.Value("/exercises", f.Exercise(t, 7, "10", "60", when)).contains("rank")) << when;
  auto plankDays = [&](const char* year, const char* month) {
    return f.Text("/exercises/plank_days", {{"access_token", t}, {"year", year}, {"month", month}});
  };
  // The 31st appears once despite its two runs. Days are strings without a leading zero, as the
  // "1" for April shows.
  EXPECT_EQ(plankDays("2026", "3"), R"([{"day":"30"},{"day":"31"}])");
  EXPECT_EQ(plankDays("2026", "4"), R"([{"day":"1"}])");
  EXPECT_EQ(plankDays("2026", "2"), "[]");
  // The same month a year earlier is empty, so the year is matched as well as the month.
  EXPECT_EQ(plankDays("2025", "3"), "[]");
}

}  // namespace
}  // namespace corvane::service
