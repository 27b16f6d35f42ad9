/*
 * Pins down the texts, day counts and refusals that the challenge screens rely on, with fixed
 * dates and names, so no result depends on the day the tests run. Day and Challenge build the
 * inputs, and each test passes them straight to the rule functions and compares exact results. The
 * cases sit mostly at the edges: the day before a start, the last accepted length, a played time
 * that just meets its target. Only the request body needs a clock, and it gets a fake one with a
 * fixed zone.
 */
#include "challenges/challenge_rules.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace challenge_rules;

// Sets the date alone; the remaining fields keep whatever LocalTime gives them, so the rules under
// test must not need a time of day from here.
LocalTime Day(int year, int month, int day) {
  LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  return t;
}

// The start is given as the service's text, not as a LocalTime, so parsing it is part of what the
// tests cover. Leaving out the games stands for a challenge without premium games.
ChallengeInfo Challenge(const std::string& start, int setTime, int stepUp, std::vector<int> games = {}) {
  ChallengeInfo c;
  c.StartDate = start;
  c.SetTime = setTime;
  c.SetUpTime = stepUp;
  c.PremiumGameIDs = std::move(games);
  return c;
}

TEST(ChallengeRules, MemberRowTexts) {
  const std::pair<long long, const char*> times[] = {
      {59, "0:59"}, {307, "5:07"}, {3599, "59:59"}, {3600, "1:0:00"}, {86400 + 61, "24:1:01"}};
  // Hours appear only from 3600 seconds on and are not folded into days: 86461 seconds is 24
  // hours, 1 minute and 1 second, hence "24:1:01". Minutes get no leading zero, seconds do.
  for (auto [seconds, text] : times) EXPECT_EQ(MemberTime(seconds), text) << seconds;
  EXPECT_EQ(MemberAge(Gender::Male, 34), "Male 34");
  // Without a stated gender the word is left out but the blank before the dash stays. An age of
  // 100 is still shown, while 101 and 0 turn into a dash.
  EXPECT_EQ(MemberAge(Gender::NotChosen, 34), " - 34");
  EXPECT_EQ(MemberAge(Gender::None, 100), " - 100");
  EXPECT_EQ(MemberAge(Gender::Female, 101), "Female -");
  EXPECT_EQ(MemberAge(Gender::Male, 0), "Male -");  // no birthday given
  // The 18 characters are cut to the first 15 plus three dots; the nine of "Core Crew" pass
  // unchanged.
  EXPECT_EQ(ShortName("Morning Plank Crew"), "Morning Plank C...");
  EXPECT_EQ(ShortName("Core Crew"), "Core Crew");
  EXPECT_EQ(KindName(3), "Accumulated");
  EXPECT_EQ(KindName(5), "5");
  EXPECT_EQ(PlainDateLabel("2026-05-10 12:00:00"), "05-10-2026");
}

TEST(ChallengeRules, DayTimeGameOfDayAndStart) {
  // The start is noon of the chosen day and is read as it stands, so the day counts are the same in
  // every zone.
  const ChallengeInfo c = Challenge("2026-05-10 12:00:00", 180, 10, {5, 36, 2});
  // The time grows by one step-up per day since the start: 13 May is day 3, so 180 + 3 * 10 = 210.
  EXPECT_EQ(DayTime(c, Day(2026, 5, 10)), 180);
  EXPECT_EQ(DayTime(c, Day(2026, 5, 11)), 190);
  EXPECT_EQ(DayTime(c, Day(2026, 5, 13)), 210);
  EXPECT_EQ(DayTime(c, Day(2026, 5, 9)), 180) << "no step-up before the start";
  // The list repeats: 14 May is day 4, and 4 mod 3 = 1 picks the second id, 36.
  EXPECT_EQ(GameOfDay(c, Day(2026, 5, 14)), 36);
  EXPECT_EQ(GameOfDay(c, Day(2026, 5, 10)), 5);
  EXPECT_EQ(GameOfDay(c, Day(2026, 5, 1)), 5);
  // A listed id of 0 comes out as 1, whereas an empty list gives no game at all.
  EXPECT_EQ(GameOfDay(Challenge("2026-05-10 12:00:00", 180, 0, {0}), Day(2026, 5, 12)), 1);
  EXPECT_EQ(GameOfDay(Challenge("2026-05-10 12:00:00", 180, 0, {}), Day(2026, 5, 12)), std::nullopt);
  EXPECT_TRUE(HasStarted(c, Day(2026, 5, 10)));
  EXPECT_FALSE(HasStarted(c, Day(2026, 5, 9)));
  // Across the change to summer time (29 March in Europe) no day is lost.
  EXPECT_EQ(DayTime(Challenge("2026-03-28 12:00:00", 60, 60), Day(2026, 3, 30)), 180);
}

TEST(ChallengeRules, AccumulatedDailyDrop) {
  struct Case {
    int stepUp, yesterday, joinedToday, daysIn;
    bool dropped;
  };
  // Set time 300; the previous day's time is the day's time less one step-up.
  const Case cases[] = {
      {60, 300, 0, 2, true},   // day 2 asks 420, yesterday asked 360
      {60, 360, 0, 2, false},  //
      {0, 250, 0, 1, true},    //
      {0, 300, 0, 1, false},   //
      {0, 0, 1, 3, false},     // joined today
      {0, 0, 0, 0, false},     // the first day
  };
  for (const Case& k : cases) {
    ChallengeInfo c = Challenge("2026-05-10 12:00:00", 300, k.stepUp);
    c.YesterdayPlayedTime = k.yesterday;
    c.UserJoinedDate = k.joinedToday;
    // A drop needs less play than yesterday's target: 360 of 360 is enough, 300 of 360 is not.
    // Someone who joined today is spared even with nothing played on day 3.
    EXPECT_EQ(MissedYesterday(c, Day(2026, 5, 10 + k.daysIn)), k.dropped)
        << k.stepUp << " " << k.yesterday << " " << k.joinedToday << " " << k.daysIn;
  }
  EXPECT_EQ(AccumulatedRemainder(420, 200), 220);
  // Once the target is reached the whole target comes back, not zero or a negative rest.
  EXPECT_EQ(AccumulatedRemainder(300, 300), 300);
  EXPECT_EQ(AccumulatedRemainder(300, 340), 300);
}

TEST(ChallengeRules, CreateBodyKeepsTheChosenStartDayEastOfUtc) {
  FakeWallClock wall;
  wall.SetZone("Europe/Athens", 3 * 3600);
  ChallengeForm form;
  form.name = "Core Crew";
  form.kind = GameType::CountDown;
  form.accessToken = "tok";
  form.start = Day(2026, 5, 10);
  form.end = Day(2026, 5, 20);
  // The start is written as noon unshifted, but the end is the last second of 20 May in local time
  // turned into UTC: 23:59:59 less three hours is 20:59:59. The text is compared whole, so key
  // order counts too.
  EXPECT_EQ(
      CreateBody(form, CalendarClock(&wall)),
      R"({"name":"Core Crew","start":"2026-05-10 12:00:00","end":"2026-05-20 20:59:59",)"
      R"("leaderboard_type":"1","challenge_type":"2","game_type":"2","set_time":"180","stepup_time":"0",)"
      R"("AccessToken":"tok","premium_game_ids":"","is_private":"1","is_premium":"0"})");
}

TEST(ChallengeRules, DateAndNameChecks) {
  const LocalTime today = Day(2026, 4, 20);
  // From 1 May to 29 August is exactly 120 days and passes; one day more is refused.
  EXPECT_EQ(DatesProblem(Day(2026, 5, 1), Day(2026, 8, 29), today), "");
  EXPECT_EQ(DatesProblem(Day(2026, 5, 1), Day(2026, 8, 30), today),
            "A challenge can be a maximum of 120 days.");
  EXPECT_EQ(DatesProblem(today, Day(2026, 4, 21), today), "");
  EXPECT_EQ(DatesProblem(today, today, today), "End Date must be later than Start Date.");
  EXPECT_EQ(DatesProblem(Day(2026, 4, 19), Day(2026, 4, 30), today),
            "Select a date later than the current date.");
  EXPECT_EQ(DatesProblem(std::nullopt, today, today), "Please select start date before you submit.");
  EXPECT_EQ(DatesProblem(today, std::nullopt, today), "Please select end date before you submit.");

  // Leading blanks do not count towards the length, and a name of blanks alone is treated as
  // empty.
  EXPECT_EQ(NameProblem("    a"), "The group name must contain more than 3 characters.");
  EXPECT_EQ(NameProblem("   "), "Please fill the required fields before you submit.");
  EXPECT_EQ(NameProblem("Team 1"), "");
  EXPECT_EQ(NameProblem("Team-1"), " Try another name, this is not allowed.");
}

TEST(ChallengeRules, InvitationsCarryTheCodeAndAnEscapedLink) {
  ChallengeInfo c;
  c.GroupName = "Core Crew";
  c.Code = "AB3K7QXZ";
  const std::string root = "https://corvane.example/";
  const std::string text = TextInvitation("Ann", c, root);
  // Searching backwards from position 0 can match only at the very front, so this is a starts-with
  // check.
  EXPECT_EQ(text.rfind("Ann has invited you to join the Core Crew challenge", 0), 0u);
  EXPECT_TRUE(text.ends_with("https://corvane.example/join_challenge?AB3K7QXZ"));
  const std::string mail = MailAddress("Ann", c, root);
  EXPECT_EQ(mail.rfind("mailto:?subject=Corvane&body=Hi%2C%0A%0AAnn%20has%20invited", 0), 0u) << mail;
  EXPECT_NE(mail.find("join_challenge%3FAB3K7QXZ%26v2"), std::string::npos) << mail;
  EXPECT_TRUE(mail.ends_with("Corvane%20Team"));
  // Blanks must be %20, because a mail link takes "+" literally.
  EXPECT_EQ(mail.find('+'), std::string::npos);

  // A name with "&", "#" or "%" stays inside the message's body.
  c.GroupName = "Fit & #1 100%";
  const std::string sms = SmsAddress("Ann", c, root);
  EXPECT_EQ(sms.rfind("sms:?body=Ann%20has", 0), 0u);
  EXPECT_NE(sms.find("Fit%20%26%20%231%20100%25"), std::string::npos) << sms;
  // A bare "&" would end the body field and cut the message short.
  EXPECT_EQ(sms.find('&'), std::string::npos);
}

TEST(ChallengeRules, JoinRefusals) {
  // The misspelt texts are inputs to be matched as they stand; correcting them here would test
  // different messages. An unlisted text falls back to the general error.
  const std::pair<const char*, const char*> cases[] = {
      {"Not a valid Group Challenge code", "Invalid Group Challenge Code."},
      {"Already a member of the challeneg", "You are already a member of this challenge."},
      {"Challenge expired", "The specified challenge is completed"},
      {"You have been removed from this challenege", "You are not eligible for this Challenge"},
      {"Something else", "An error occurred while joining the challenge. Please try again later."},
  };
  for (auto [service, shown] : cases) EXPECT_EQ(JoinRefusal(service), shown);
}

}  // namespace
}  // namespace corvane
