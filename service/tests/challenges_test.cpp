// Group challenges over simulated days: several accounts, one clock that the test moves.

#include "service/service.h"
#include "service_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::service {
namespace {

using test::Fixture;

// Adding this to the clock moves it a whole day and keeps the time of day, so runs on successive
// days fall at the same hour.
constexpr double kDay = 86400;

/// A UTC text of a clock reading, as phones on UTC write their local time.
std::string At(double t) {
  // Fractions of a second are cut. 1772714096 is day 20517 with 45296 seconds left, which reads
  // "2026-03-05 12:34:56".
  auto seconds = static_cast<std::int64_t>(t);
  std::int64_t rest = seconds % 86400;
  return fmt::format("{} {:02d}:{:02d}:{:02d}", days::ToText(seconds / 86400), rest / 3600, rest / 60 % 60,
                     rest % 60);
}

// Wraps the app's requests so that the tests read as a story. SignUp gives a token, Create gives a
// record whose "code" goes into Join, Run, Stats and Home, and the last four stamp their requests
// with At(clock). Moving the clock therefore moves the phone's date along with the service's time.
struct Challenges : Fixture {
  // The numbers go out as texts, as the app sends them. The defaults make a private challenge
  // ranked by totals, with 300 seconds and no step; a test for the public list must pass "0" as
  // the last argument.
  Json Create(const std::string& owner, const std::string& name, const std::string& kind,
              const std::string& start, const std::string& end, const std::string& ranking = "2",
              const std::string& set = "300", const std::string& step = "0",
              const std::string& isPrivate = "1") {
    return Value("/challenges", {{"name", name},
                                 {"start", start},
                                 {"end", end},
                                 {"leaderboard_type", ranking},
                                 {"challenge_type", "2"},
                                 {"game_type", kind},
                                 {"set_time", set},
                                 {"stepup_time", step},
                                 {"AccessToken", owner},
                                 {"premium_game_ids", "5|36|"},
                                 {"is_private", isPrivate},
                                 {"is_premium", "0"}});
  }
  // Returns the raw reply, which is "true" on success and an object with an "error" on refusal, so
  // a test can compare it directly or pass it to Error.
  std::string Join(const std::string& token, const std::string& code) {
    return Text("/challenges/join", {{"access_token", token},
                                     {"challenge_code", code},
                                     {"is_allow_non_premium_user", "1"},
                                     {"joined_date", At(clock)}});
  }
  // A reply that is no object comes back as it is. If a join that should fail succeeds, the failed
  // comparison then shows "true" instead of an empty text.
  std::string Error(const std::string& reply) {
    Json j = Json::parse(reply);
    return j.is_object() ? j.value("error", reply) : reply;
  }
  /// A run posted now, as the game-over screen posts it.
  void Run(const std::string& token, const std::string& code, int score, double seconds,
           const std::string& kind = "Accumulated") {
    // A run names its kind in words, while Create takes a number ("2" is CountDown). The ASSERT
    // below leaves just this helper: the test is marked as failed but its next lines still run.
    Json run = Exercise(token, 5, std::to_string(score), fmt::format("{}", seconds), At(clock));
    run["game_type"] = kind;
    run["challenge_code"] = code;
    ASSERT_TRUE(Value("/exercises", run).contains("rank"));
  }
  // Sends the date with dashes, while Home sends colons, so the long test covers both spellings.
  Json Stats(const std::string& token, const std::string& code) {
    return Value("/challenges/get_tac_user_stats",
                 {{"access_token", token}, {"challenge_code", code}, {"user_date", At(clock)}});
  }
  Json Home(const std::string& token, const std::string& code) {
    std::string date = At(clock);
    // Indexes 4 and 7 are the two dashes of the date: "2026-03-05" becomes "2026:03:05", and the
    // time is left as it is.
    date[4] = date[7] = ':';  // the home writes its date with colons
    return Value("/get_challenge", {{"code", code}, {"access_token", token}, {"user_date", date}});
  }
  // Asks without a token and keeps the reply's order, so comparing the names also checks the
  // ranking.
  std::vector<std::string> MemberNames(const std::string& code) {
    std::vector<std::string> names;
    for (const Json& m : Value("/challenge/users", {{"code", code}})) names.push_back(m["firstname"]);
    return names;
  }
  // The key lets the same helper collect first names, scores or times, each in list order.
  std::vector<std::string> Names(const Json& list, const char* key = "name") {
    std::vector<std::string> names;
    for (const Json& c : list) names.push_back(c[key]);
    return names;
  }
};

// There are two ways to refuse: dates that cannot be read give status 400, while an end before the
// start gives status 200 with an "error" in the body. The table holds the expected status, the
// error, and the dates as they should be stored.
TEST(ServiceGroupChallenges, CreationKeepsWhatWasSentAndRefusesWhatNoChallengeCanBe) {
  Challenges f;
  std::string ann = f.SignUp("ann@b.cc");
  struct Case {
    const char* name;
    std::string start, end;
    int status;
    std::string error, storedStart, storedEnd;
  } cases[] = {
      {"as the app sends it", "2026-03-06 12:00:00", "2026-03-10 23:59:59", 200, "", "2026-03-06 12:00:00",
       "2026-03-10 23:59:59"},
      {"dates with colons", "2026:03:06 12:00:00", "2026:03:10 21:59:59", 200, "", "2026-03-06 12:00:00",
       "2026-03-10 21:59:59"},
      {"the zero end is no end", "2026-03-06 12:00:00", "0000-00-00 00:00:00", 200, "", "2026-03-06 12:00:00",
       ""},
      {"no end", "2026-03-06 12:00:00", "", 200, "", "2026-03-06 12:00:00", ""},
      {"no start starts now", "", "", 200, "", "2026-03-05 12:34:56", ""},
      {"end before start", "2026-03-06 12:00:00", "2026-03-06 11:00:00", 200,
       "End Date must be later than Start Date.", "", ""},
      {"a start that is no date", "next week", "", 400, "", "", ""},
      {"an end on a day that does not exist", "2026-03-06 12:00:00", "2026-02-30 23:59:59", 400, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written out instead of using Create because the status is needed too. The ranking, times and
    // privacy differ from Create's defaults.
    Json body = {{"name", "Core Crew"},         {"start", c.start},      {"end", c.end},
                 {"leaderboard_type", "1"},     {"challenge_type", "2"}, {"game_type", "2"},
                 {"set_time", "180"},           {"stepup_time", "10"},   {"AccessToken", ann},
                 {"premium_game_ids", "5|36|"}, {"is_private", "0"},     {"is_premium", "0"}};
    Reply reply = f.Post("/challenges", body.dump());
    // An ASSERT, since the lines below would parse a body of the wrong kind.
    ASSERT_EQ(reply.status, c.status) << reply.body;
    // For a 400 the status is all that is checked.
    if (c.status != 200) continue;
    Json made = Json::parse(reply.body);
    if (!c.error.empty()) {
      EXPECT_EQ(made["error"], c.error);
      continue;
    }
    // The stored record reads back as it was sent, whoever asks, with or without a token and a date.
    Json fetched =
        f.Value("/get_challenge", {{"code", made["code"]}, {"access_token", ""}, {"user_date", ""}});
    // The creation's own reply and a later read must agree, so a value that is echoed but not
    // stored would fail here.
    for (const Json& record : {made, fetched}) {
      EXPECT_EQ(record["start"], c.storedStart);
      EXPECT_EQ(record["end"], c.storedEnd);
      EXPECT_EQ(record["premium_game_ids"], "5|36|");
      EXPECT_EQ(record["leaderboard_type"], "1");
      EXPECT_EQ(record["challenge_type"], "2");
      EXPECT_EQ(record["game_type"], "2");
      EXPECT_EQ(record["set_time"], "180");
      EXPECT_EQ(record["stepup_time"], "10");
    }
    EXPECT_EQ(fetched["owner_user_id"], f.Value("/user_with_token", {{"access_token", ann}})["id"]);
    std::string code = made["code"];
    // An underscore parts a code from a date that a run may append to it, and the other three have
    // a meaning in a query string, so a code must contain none of them.
    EXPECT_EQ(code.find_first_of("_?&="), std::string::npos);
    // A code typed with blanks around it still finds the challenge.
    EXPECT_EQ(f.Value("/get_challenge",
                      {{"code", " " + code + "\n"}, {"access_token", ""}, {"user_date", ""}})["code"],
              code);
  }
}

// Covers each reason to refuse a join, then who may change the time. The members and codes are
// prepared first, because several rows depend on what happened before them.
TEST(ServiceGroupChallenges, JoinRefusalsAndTheOwnersTime) {
  Challenges f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob"),
              carl = f.SignUp("carl@b.cc", "Carl");
  // The fixture's clock stands at 12:34:56 on 5 March, so this challenge has just begun, and the
  // next one ended in February.
  std::string code = f.Create(ann, "Core Crew", "3", "2026-03-05 12:00:00", "2026-03-10 23:59:59")["code"];
  std::string ended = f.Create(ann, "Old Crew", "2", "2026-01-01 12:00:00", "2026-02-01 23:59:59")["code"];
  // Type "1" is a user's own challenge: it has a code, but nobody can join by it.
  std::string own = f.Value("/challenges", {{"challenge_type", "1"},
                                            {"game_type", "2"},
                                            {"set_time", "60"},
                                            {"stepup_time", "0"},
                                            {"AccessToken", bob}})["code"];
  EXPECT_EQ(f.Join(bob, "  " + code + " "), "true");
  EXPECT_EQ(f.Join(carl, code), "true");
  // Carl joins and is taken out again to prepare the last row of the table.
  EXPECT_EQ(f.Text("/challenges/remove_user_from_tac", {{"access_token", carl}, {"challenge_code", code}}),
            "true");
  struct Case {
    const char* name;
    std::string token, code, error;
  } cases[] = {
      {"unknown code", carl, "NOPE2345", "Not a valid Group Challenge code"},
      {"a user's own challenge", carl, own, "Not a valid Group Challenge code"},
      {"the owner", ann, code, "Already a member of the challeneg"},
      {"a member", bob, code, "Already a member of the challeneg"},
      {"past the end", carl, ended, "Challenge expired"},
      {"taken out before", carl, code, "You have been removed from this challenege"},
  };
  // Bob's own challenge gives the same message as an unknown code, so the reply does not tell that
  // such a code exists. Carl was never in the ended challenge, so there the end date alone refuses
  // him.
  for (const Case& c : cases) EXPECT_EQ(f.Error(f.Join(c.token, c.code)), c.error) << c.name;

  // The time: only the owner, whose token travels in a header; the body stays as the app writes it.
  Json change = {{"challenge_code", code}, {"set_time", "240"}, {"stepup_time", "30"}};
  // A wrong user is told so with status 200 and an "error", while a time of zero is a 400. An
  // empty reply in a row means that just the status is checked.
  struct TimeCase {
    const char* name;
    std::map<std::string, std::string> headers;
    Json body;
    int status;
    std::string reply;
  } times[] = {
      {"no token", {}, change, 200, R"({"error":"Invalid access token"})"},
      {"a member",
       {{"X-Access-Token", bob}},
       change,
       200,
       R"({"error":"Only the owner of the challenge can change its time"})"},
      {"no time",
       {{"X-Access-Token", ann}},
       {{"challenge_code", code}, {"set_time", "0"}, {"stepup_time", "0"}},
       400,
       ""},
      {"the owner", {{"X-Access-Token", ann}}, change, 200, "true"},
  };
  // The order matters: the accepted change is the last row, and the values read after the loop are
  // the ones it stored.
  for (const TimeCase& c : times) {
    Reply reply = f.Post("/challenges/update_time", c.body.dump(), c.headers);
    EXPECT_EQ(reply.status, c.status) << c.name;
    if (!c.reply.empty()) {
      EXPECT_EQ(reply.body, c.reply) << c.name;
    }
  }
  Json now = f.Value("/get_challenge", {{"code", code}, {"access_token", ""}, {"user_date", ""}});
  // The challenge was created with 300 and 0, so both values must have been replaced.
  EXPECT_EQ(now["set_time"], "240");
  EXPECT_EQ(now["stepup_time"], "30");
}

// Follows one challenge day by day. The targets are 300 s on the 6th, 360 on the 7th and 420 on
// the 8th. A missed day puts a member out, but not before the day after next, since yesterday is
// still left to the phone to judge. Each step builds on the runs before it, so a run added or
// moved changes later totals.
TEST(ServiceGroupChallenges, AnAccumulatedChallengeOverItsDays) {
  Challenges f;
  // The clock is set to a morning hour, so each later day falls at 09:34:56. On 6 March that is
  // before the 12:00:00 of the start, yet the runs count: the challenge goes by whole days, not by
  // the hour.
  f.clock = 1772714096 - 12 * 3600 + 9 * 3600;  // 2026-03-05 09:34:56: the day before the start
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob"),
              carl = f.SignUp("carl@b.cc", "Carl"), dave = f.SignUp("dave@b.cc", "Dave"),
              eve = f.SignUp("eve@b.cc", "Eve");
  // 300 s a day and 60 more for each day since the start, from 6 to 10 March.
  std::string code =
      f.Create(ann, "Core Crew", "3", "2026-03-06 12:00:00", "2026-03-10 23:59:59", "2", "300", "60")["code"];
  // Joining is allowed before the first day.
  EXPECT_EQ(f.Join(bob, code), "true");
  EXPECT_EQ(f.Join(carl, code), "true");
  f.Run(ann, code, 500, 300);  // before the start: not counted

  f.clock += kDay;  // 6 March, the first day
  // The step is added for days after the start, so the first day has the plain 300.
  EXPECT_EQ(f.Stats(ann, code)["challenge_target_time"], "300");
  f.Run(ann, code, 40, 200);
  // Ann is now at 200 + 150 = 350 s, past the 300 of the day. The suffix after the underscore must
  // not keep the run from its challenge.
  f.Run(ann, code + "_06.03.2026 10:40:00", 30, 150);  // a run past the day's time carries a date
  f.Run(bob, code, 20, 100);
  Json home = f.Home(bob, code);
  EXPECT_EQ(home["user_cur_day_total_time"], "100");  // the next run counts down the remaining 200 s
  // Bob joined on the 5th, so the 6th is not his join day.
  EXPECT_EQ(home["is_user_joined_today"], "0");
  // Brings Bob to exactly 300 s. Reaching the target without passing it is enough, as his place on
  // the 8th shows.
  f.Run(bob, code, 25, 200);
  // The run itself is accepted, as Run checks for a "rank"; it is the challenge that ignores it.
  f.Run(dave, code, 900, 900);  // no member: not counted, not listed
  // Runs of no group challenge are taken too: none, a game mix, a level game's fixed code, and a code that
  // several runs past the day's time have given one date after another (credited to its challenge).
  for (const std::string& other : {std::string(), std::string("-"), std::string("GameMix")})
    f.Run(carl, other, 1, 1);
  // Each suffix has 21 characters, so four add 84. They use another date form than the run above,
  // with slashes and AM, so both forms are covered.
  std::string suffixed = code;
  for (int i = 0; i < 4; ++i) suffixed += "_3/6/2026 10:4" + std::to_string(i) + ":00 AM";
  ASSERT_GT(suffixed.size(), 64u);
  // The 300 s that Ann ran on the 5th are not in today's total.
  EXPECT_EQ(f.Home(ann, code)["user_cur_day_total_time"], "350");
  f.Run(carl, suffixed, 0, 1);
  // A total of 1 also shows that Carl's three earlier runs of 1 s, sent with other codes, were not
  // added; with them it would be 4.
  EXPECT_EQ(f.Home(carl, code)["user_cur_day_total_time"], "1");
  f.Run(carl, code + "X", 0, 5);  // another code that starts the same: not this challenge's
  // Without an underscore the longer text is a different code. Had the run counted, the total
  // would be 6.
  EXPECT_EQ(f.Home(carl, code)["user_cur_day_total_time"], "1");
  // Carl is listed with a score of 0, since a member needs no points, while Dave with his 900 is
  // missing.
  EXPECT_EQ(f.MemberNames(code), (std::vector<std::string>{"Ann", "Bob", "Carl"}));

  f.clock += kDay;  // 7 March: Carl missed yesterday, which only the phone judges so far
  Json carlToday = f.Stats(carl, code);
  // Carl has 1 s of the 300 for the 6th, but that was yesterday, so he still counts as in.
  EXPECT_EQ(carlToday["is_target_completed"], "1");
  // 300 and one step of 60.
  EXPECT_EQ(carlToday["challenge_target_time"], "360");
  EXPECT_EQ(carlToday["user_total_time"], "0");
  Json bobsHome = f.Home(bob, code);
  // 100 + 200 from the 6th. Today's total starts again at 0.
  EXPECT_EQ(bobsHome["user_prev_day_total_time"], "300");
  EXPECT_EQ(bobsHome["user_cur_day_total_time"], "0");
  // All three meet the 360 s of the 7th, so Carl's removal on the next day can come from the 6th
  // alone.
  for (const std::string& t : {ann, bob, carl}) f.Run(t, code, 10, 360);

  f.clock += kDay;  // 8 March: a day before yesterday was missed, so Carl is out for good
  // The 6th is now two days back, and its 1 s of 300 is final. Playing enough on the 7th did not
  // make up for it.
  EXPECT_EQ(f.Stats(carl, code)["is_target_completed"], "0");
  // Someone put out for a missed day gets the same refusal as someone the owner's side removed.
  EXPECT_EQ(f.Error(f.Join(carl, code)), "You have been removed from this challenege");
  EXPECT_EQ(f.MemberNames(code), (std::vector<std::string>{"Ann", "Bob"}));
  Json bobToday = f.Stats(bob, code);
  // Bob has 300 of 300 on the 6th and 360 of 360 on the 7th.
  EXPECT_EQ(bobToday["is_target_completed"], "1");
  // 300 and two steps of 60.
  EXPECT_EQ(bobToday["challenge_target_time"], "420");
  EXPECT_EQ(f.Join(eve, code), "true");  // a late joiner is judged from the day after the join
  // Eve joined on the third day, so the days before her are not held against her.
  EXPECT_EQ(f.Home(eve, code)["is_user_joined_today"], "1");
  EXPECT_EQ(f.Value("/user/active_challenges", {{"access_token", eve}, {"user_date", At(f.clock)}}).size(),
            1u);

  f.clock += 2 * kDay;  // 10 March, the last day: Eve has not played since, but only the 9th is behind her
  // Eve's first judged day is the 9th, which is yesterday and therefore still open.
  EXPECT_EQ(f.Stats(eve, code)["is_target_completed"], "1");
  EXPECT_EQ(f.Stats(bob, code)["is_target_completed"], "0");  // Bob skipped the 8th

  f.clock += kDay;             // 11 March: over
  // The last day was the 10th. These 999 points must not show up in the members' scores below.
  f.Run(ann, code, 999, 999);  // after the end: not counted
  // Captures by reference, so the date is taken from the clock at the moment of each call.
  auto list = [&](const char* path) {
    return f.Names(f.Value(path, {{"access_token", ann}, {"user_date", At(f.clock)}}));
  };
  EXPECT_EQ(list("/user/active_challenges"), std::vector<std::string>{});
  EXPECT_EQ(list("/user/completed_challenges"), std::vector<std::string>{"Core Crew"});
  Json members = f.Value("/challenge/users", {{"code", code}});
  // Ann has no runs on the 8th or later but is still listed; her Stats were last asked for on the
  // 6th.
  ASSERT_EQ(f.Names(members, "firstname"), (std::vector<std::string>{"Ann", "Eve"}));
  EXPECT_EQ(members[0]["score"], "80");  // 40 + 30 + 10
  // The 500 from before the start and the 999 from after the end are both left out.
  EXPECT_EQ(members[0]["time"], "710");
  // 200 + 150 + 360 is the time checked above; for Dave, who was never a member, the end date is
  // what refuses him.
  EXPECT_EQ(f.Error(f.Join(dave, code)), "Challenge expired");
}

// The join day comes from the phone's joined_date, not from the service's UTC day, as long as that
// date is near the clock. "is_user_joined_today" then compares it with the user_date of the
// request.
TEST(ServiceGroupChallenges, TheJoinDayIsThePhonesOwnDate) {
  Challenges f;
  // An evening hour is needed so that the zones disagree: at 20:04:56 UTC it is already 06:04:56
  // on the 6th ten hours east, and still 15:04:56 on the 5th five hours west.
  f.clock += 7.5 * 3600;  // 2026-03-05 20:04:56 UTC
  std::string ann = f.SignUp("ann@b.cc");
  std::string code = f.Create(ann, "Core Crew", "3", "2026-03-05 12:00:00", "2026-03-10 23:59:59")["code"];
  // The first two rows share a join on the 6th and differ in the day that is asked for. In the
  // fourth both dates say the 9th, and the answer is still "0", because the clock says the 5th.
  struct Case {
    const char* name;
    std::string joinedDate, today;
    std::string joinedToday;
  } cases[] = {
      {"ten hours east, already the 6th there", "2026-03-06 06:04:56", "2026:03:06 06:10:00", "1"},
      {"ten hours east, asked on the 5th", "2026-03-06 06:04:56", "2026:03:05 23:10:00", "0"},
      {"five hours west", "2026-03-05 15:04:56", "2026:03:05 15:10:00", "1"},
      {"a date far from the clock is not believed", "2026-03-09 06:04:56", "2026:03:09 06:10:00", "0"},
      {"no date: the user's own today", "", "2026:03:05 20:10:00", "1"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row signs up its own account, p1 to p5, since a member cannot join the same challenge
    // twice.
    std::string token = f.SignUp(fmt::format("p{}@b.cc", ++n));
    ASSERT_EQ(f.Text("/challenges/join", {{"access_token", token},
                                          {"challenge_code", code},
                                          {"is_allow_non_premium_user", "1"},
                                          {"joined_date", c.joinedDate}}),
              "true");
    EXPECT_EQ(
        f.Value("/get_challenge",
                {{"code", code}, {"access_token", token}, {"user_date", c.today}})["is_user_joined_today"],
        c.joinedToday)
        << c.name;
  }
}

// The same runs are ranked in two ways, and the three lists of a row are read side by side: place
// 1 has the first name, the first score and the first time.
TEST(ServiceGroupChallenges, MembersRankByTheChallengesKindOfRanking) {
  Challenges f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob"),
              carl = f.SignUp("carl@b.cc", "Carl"), dave = f.SignUp("dave@b.cc", "Dave");
  // By best run, Ann's 80 comes last of the three because between equal scores the longer time
  // wins, 45 s over her 30 s. By totals she leads with 50 + 80 = 130 points and 60 + 30 = 90 s.
  struct Case {
    std::string ranking;
    std::vector<std::string> order, scores, times;
  } cases[] = {
      // Best single run, with that run's time; Bob and Dave tie on both and Bob joined first.
      {"1", {"Bob", "Dave", "Ann", "Carl"}, {"80", "80", "80", "0"}, {"45", "45", "30", "0"}},
      // Totals.
      {"2", {"Ann", "Bob", "Dave", "Carl"}, {"130", "80", "80", "0"}, {"90", "45", "45", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ranking);
    std::string code = f.Create(ann, "Rank " + c.ranking, "2", "2026-03-05 12:00:00", "2026-03-09 23:59:59",
                                c.ranking)["code"];
    // The order of joining matters: Bob comes before Dave, which settles their tie. Carl plays no
    // run and shows how a member without one is listed, with zeros at the end.
    for (const std::string& t : {bob, carl, dave}) ASSERT_EQ(f.Join(t, code), "true");
    f.Run(ann, code, 50, 60, "CountDown");
    f.Run(ann, code, 80, 30, "CountDown");
    f.Run(bob, code, 80, 45, "CountDown");
    f.Run(dave, code, 80, 45, "CountDown");
    Json members = f.Value("/challenge/users", {{"code", code}});
    EXPECT_EQ(f.Names(members, "firstname"), c.order);
    EXPECT_EQ(f.Names(members, "score"), c.scores);
    EXPECT_EQ(f.Names(members, "time"), c.times);
    f.clock += 60;  // the next table's runs are other runs
  }
}

// Leaving differs from being removed: whoever leaves may come back, and an owner who leaves keeps
// the right to set the time.
TEST(ServiceGroupChallenges, LeavingAndJoiningAgain) {
  Challenges f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob");
  std::string code = f.Create(ann, "Core Crew", "2", "2026-03-05 12:00:00", "2026-03-09 23:59:59")["code"];
  EXPECT_EQ(f.Join(bob, code), "true");
  EXPECT_EQ(f.Text("/challenges/leave", {{"access_token", bob}, {"challenge_code", code}}), "true");
  // Leaving twice is an error, so the first call must really have ended the membership.
  EXPECT_EQ(f.Error(f.Text("/challenges/leave", {{"access_token", bob}, {"challenge_code", code}})),
            "You are not a member of this challenge");
  EXPECT_EQ(f.Value("/user/active_challenges", {{"access_token", bob}, {"user_date", At(f.clock)}}).size(),
            0u);
  // Bob is let in again, without the "You have been removed" message that a removed member gets.
  EXPECT_EQ(f.Join(bob, code), "true");
  // The owner may leave; the challenge goes on for the others and stays the owner's to time.
  EXPECT_EQ(f.Text("/challenges/leave", {{"access_token", ann}, {"challenge_code", code}}), "true");
  // Ann is gone from the members, yet the change of time below is still accepted with her token.
  EXPECT_EQ(f.MemberNames(code), std::vector<std::string>{"Bob"});
  EXPECT_EQ(f.Post("/challenges/update_time",
                   Json{{"challenge_code", code}, {"set_time", "90"}, {"stepup_time", "0"}}.dump(),
                   {{"X-Access-Token", ann}})
                .body,
            "true");
}

// Five challenges are made, and three must stay out of every list: a private one, one that has
// ended and one without a name. That leaves Morning Plank, which is running, and Evening Core,
// which starts on the 8th.
TEST(ServiceGroupChallenges, ThePublicBrowserFiltersAndSearches) {
  Challenges f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob"),
              carl = f.SignUp("carl@b.cc", "Carl");
  // Today is 5 March.
  f.Create(ann, "Morning Plank", "1", "2026-03-05 12:00:00", "2026-03-10 23:59:59", "1", "60", "0", "0");
  // Has no end and an unusual time of 241 s, both of which are checked in its list entry further
  // down.
  std::string evening =
      f.Create(ann, "Evening Core", "2", "2026-03-08 12:00:00", "", "1", "241", "0", "0")["code"];
  f.Create(ann, "Secret Plank", "1", "2026-03-05 12:00:00", "2026-03-10 23:59:59", "1", "60", "0", "1");
  f.Create(ann, "Old Plank", "1", "2026-01-05 12:00:00", "2026-02-10 23:59:59", "1", "60", "0", "0");
  f.Value("/challenges",
          {{"challenge_type", "1"}, {"game_type", "1"}, {"AccessToken", ann}});  // no name: no list
  // The two joins give Evening Core three members against one for Morning Plank, which "popular"
  // needs to have a clear order.
  ASSERT_EQ(f.Join(bob, evening), "true");
  ASSERT_EQ(f.Join(carl, evening), "true");
  // An empty filter gives the same order as "new". The search ignores case and finds a text
  // anywhere in the name, so "ning" matches both. A percent sign or a quote is plain text, not a
  // pattern or part of the query. Filter and search apply together: "active" with "core" finds
  // nothing, as Evening Core has not begun.
  struct Case {
    std::string filter, search;
    std::vector<std::string> names;
  } cases[] = {
      {"active", "", {"Morning Plank"}},
      {"upcoming", "", {"Evening Core"}},
      {"new", "", {"Evening Core", "Morning Plank"}},
      {"oldest", "", {"Morning Plank", "Evening Core"}},
      {"popular", "", {"Evening Core", "Morning Plank"}},
      {"", "", {"Evening Core", "Morning Plank"}},
      {"", "plank", {"Morning Plank"}},
      {"", "CORE", {"Evening Core"}},
      {"", "ning", {"Evening Core", "Morning Plank"}},
      {"", "%", {}},
      {"", "' OR 1=1 --", {}},
      {"active", "core", {}},
  };
  for (const Case& c : cases) {
    Json list = f.Value("/get_public_challenges",
                        {{"access_token", bob}, {"filter", c.filter}, {"challenge_name", c.search}});
    EXPECT_EQ(f.Names(list), c.names) << c.filter << " / " << c.search;
  }
  // Compares the raw text, so that an empty result is seen to be an empty array and not null or an
  // object.
  EXPECT_EQ(f.Text("/get_public_challenges",
                   {{"access_token", bob}, {"filter", "active"}, {"challenge_name", "x"}}),
            "[]");
  Json all =
      f.Value("/get_public_challenges", {{"access_token", bob}, {"filter", "new"}, {"challenge_name", ""}});
  ASSERT_EQ(all.size(), 2u);
  std::vector<std::string> keys;
  for (auto& [key, value] : all[0].items()) keys.push_back(key);
  // The order of the keys is checked too, so the Json type has to keep them in the order they were
  // written rather than sort them.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "code", "name", "remaining_days", "users_count",
                                            "game_type", "difficulty", "game_type_name", "premium_game_ids",
                                            "is_private", "start_date", "is_joined", "end_date"}));
  // A challenge without an end has no days to count and reports -1.
  EXPECT_EQ(all[0]["remaining_days"], "-1");
  // Ann, Bob and Carl: the owner is a member without having joined.
  EXPECT_EQ(all[0]["users_count"], "3");
  EXPECT_EQ(all[0]["is_joined"], "1");
  // The difficulty shown here is the challenge's set time.
  EXPECT_EQ(all[0]["difficulty"], "241");
  EXPECT_EQ(all[0]["game_type_name"], "CountDown");
  EXPECT_EQ(all[0]["start_date"], "2026-03-08 12:00:00");
  EXPECT_EQ(all[1]["remaining_days"], "6");  // the 5th to the 10th, today counted
  // The list was asked for with Bob's token, and he joined just Evening Core.
  EXPECT_EQ(all[1]["is_joined"], "0");
  EXPECT_EQ(all[1]["end_date"], "2026-03-10 23:59:59");
}

}  // namespace
}  // namespace corvane::service
