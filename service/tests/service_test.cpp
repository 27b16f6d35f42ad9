/*
 * Drives the service from sign-up to restart through in-process requests and checks the replies,
 * the mails and, in one place, the stored rows. Each test builds its own Fixture, so no accounts,
 * files or clock settings pass between tests. A typical test signs users up, passes their tokens
 * in a body, path or header, and then reads the data back through other operations. Bare replies
 * such as true, null or [] are compared as raw text, while objects and lists are parsed first. The
 * order inside a test matters, because later checks count the records that earlier calls left
 * behind.
 */
#include "service/service.h"
#include "service_fixture.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace corvane::service {
namespace {

using test::Fixture;
using test::kKey;

// The account is followed from refusal through sign-up, a second sign-in and logout. The order is
// needed because a new sign-in makes the earlier token useless.
TEST(ServiceAccounts, SignUpNeedsTheMailedCodeAndSignInKeepsOneLiveToken) {
  Fixture f;
  // Without a proved address there is no account.
  Json early = f.Value("/users", {{"email", "x@y.zz"}, {"password", "secret12"}, {"account_type", "0"}});
  EXPECT_EQ(early["error"], "Please verify your e-mail address first");

  // Capitals are used on purpose: the lookups below find the account in small letters, so the
  // address is not matched by its typed case.
  std::string first = f.SignUp("Ann@Example.com");
  ASSERT_EQ(first.size(), 64u);
  EXPECT_EQ(f.Text("/check_email", {{"email", "ann@example.com"}}), "true");
  EXPECT_EQ(f.Text("/check_email", {{"email", "bob@example.com"}}), "false");

  // This is the first read with the new token, and it answers is_firstlogin "1". The same request
  // further down gets "0", so an extra read placed before this one would break the check.
  Json user = f.Value("/user_with_token", {{"access_token", first}});
  EXPECT_EQ(user["email"], "ann@example.com");
  EXPECT_EQ(user["firstname"], "Ann");
  EXPECT_EQ(user["description"], "0");
  EXPECT_EQ(user["purchased_from"], "0");
  EXPECT_EQ(user["is_firstlogin"], "1");
  EXPECT_EQ(user["photo"], "");  // the "photo" placeholder is not stored
  // The id travels as text, so it is converted before the range check. The bounds keep it positive
  // and below the largest signed 32-bit number.
  std::int64_t unique = std::stoll(user["user_uniqueid"].get<std::string>());
  EXPECT_GT(unique, 0);
  EXPECT_LT(unique, INT32_MAX);
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", first}})["is_firstlogin"], "0");

  EXPECT_EQ(f.Value("/login", {{"email", "ann@example.com"}, {"password", "wrong"}})["error"],
            "Invalid email or password");
  // The empty device_token is accepted, and this sign-in replaces the token from sign-up.
  std::string second = f.Value("/login", {{"email", "ann@example.com"},
                                          {"password", "secret12"},
                                          {"device_token", ""},
                                          {"device_type", "android"}})["access_token"];
  EXPECT_NE(first, second);
  // A token pushed out by a newer sign-in gets a different text from one that was never given out,
  // so a client can tell the two cases apart.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", first}})["error"], texts::kInUseElsewhere);
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", "nonsense"}})["error"], texts::kInvalidToken);
  EXPECT_EQ(f.Text("/logout", {{"access_token", second}}), "true");
  // After logout the token counts as invalid, not as in use elsewhere.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", second}})["error"], texts::kInvalidToken);
  // Logging out twice still answers true, so a client may repeat the call after a lost reply.
  EXPECT_EQ(f.Text("/logout", {{"access_token", second}}), "true");
}

// Two limits are checked one after the other: five wrong tries use up a code, and a code that is
// eleven minutes old is no longer taken.
TEST(ServiceAccounts, CodesExpireAndAllowFewTries) {
  Fixture f;
  f.Text("/send_email_otp", {{"email", "a@b.cc"}});
  std::string code = f.CodeMailedTo("a@b.cc");
  // The wrong value has seven characters and ends in a letter, so it can never equal a mailed code
  // of four digits by chance.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(f.Text("/verify_email_otp", {{"email", "a@b.cc"}, {"otp", "000000x"}}), "false");
  // This sixth try carries the right code and is still refused, so the count of tries outweighs a
  // correct code.
  EXPECT_EQ(f.Value("/verify_email_otp", {{"email", "a@b.cc"}, {"otp", code}})["error"],
            "Too many tries: please ask for a new code");
  f.Text("/send_email_otp", {{"email", "a@b.cc"}});
  code = f.CodeMailedTo("a@b.cc");
  // Moving the clock by 660 seconds stands in for waiting. The code is read before the move and is
  // otherwise correct, so age is the reason for the refusal.
  f.clock += 11 * 60;
  EXPECT_EQ(f.Value("/verify_email_otp", {{"email", "a@b.cc"}, {"otp", code}})["error"],
            "The code has expired: please ask for a new code");
}

// An update may leave fields out or send placeholders, and the stored values must then stay as
// they were.
TEST(ServiceAccounts, ProfileUpdatesKeepWhatThePlaceholdersStandFor) {
  Fixture f;
  std::string token = f.SignUp("a@b.cc");
  // Here the token is part of the path. The quotes and the non-ASCII letter in the name must come
  // back unchanged after passing through JSON and the store.
  ASSERT_EQ(f.Text("/users/" + token, {{"email", "a@b.cc"},
                                       {"password", nullptr},
                                       {"firstname", "Zoë \"Q\""},
                                       {"photo", "photo"},
                                       {"account_type", "0"},
                                       {"country", "FR"}}),
            "true");
  Json user = f.Value("/user_with_token", {{"access_token", token}});
  EXPECT_EQ(user["firstname"], "Zoë \"Q\"");
  EXPECT_EQ(user["country"], "FR");
  // The update had no lastname at all, so the value from SignUp remains.
  EXPECT_EQ(user["lastname"], "Lee");
  // The password survived the null placeholder.
  EXPECT_TRUE(f.Value("/login", {{"email", "a@b.cc"}, {"password", "secret12"}}).contains("access_token"));
}

// Three passwords follow one another: the one from sign-up, the chosen one and the mailed one.
// Each step relies on the password that the step before it left in force.
TEST(ServiceAccounts, PasswordChangeAndResetByMail) {
  Fixture f;
  std::string token = f.SignUp("a@b.cc");
  // The refusal is a plain false and changes nothing: the next call still succeeds with secret12
  // as the current password.
  EXPECT_EQ(f.Text("/user/change_pw",
                   {{"access_token", token}, {"current_password", "nope"}, {"new_password", "another1"}}),
            "false");
  EXPECT_EQ(f.Text("/user/change_pw",
                   {{"access_token", token}, {"current_password", "secret12"}, {"new_password", "another1"}}),
            "true");
  EXPECT_EQ(f.Text("/forgot_password", {{"email", "a@b.cc"}}), "true");
  std::smatch m;
  // The mail is kept in a variable because the matches refer to its characters, and m[1] is read
  // several lines later.
  std::string mail = f.service->LatestMail("a@b.cc");
  // The pattern expects a blank line and then four spaces before the password, so a changed mail
  // layout fails here. ASSERT stops the test, since the sign-ins below need the captured word.
  ASSERT_TRUE(std::regex_search(mail, m, std::regex(R"(password:\n\n    (\w+))")));
  EXPECT_TRUE(f.Value("/login", {{"email", "a@b.cc"}, {"password", m[1].str()}}).contains("access_token"));
  // The second sign-in with the same word shows that the mailed password is not used up by the
  // first.
  EXPECT_TRUE(f.Value("/login", {{"email", "a@b.cc"}, {"password", m[1].str()}}).contains("access_token"));
  // The password chosen before the reset no longer opens the account.
  EXPECT_TRUE(f.Value("/login", {{"email", "a@b.cc"}, {"password", "another1"}}).contains("error"));
}

// An account from a sign-in provider has no password here: a proof in the X-Provider-Token header
// takes its place, both when the account is made and at each later sign-in.
TEST(ServiceAccounts, ProviderSignInNeedsTheProvidersProof) {
  Fixture f;
  std::string proof =
      f.Value("/stand_in_provider/token", {{"id", "fb-77"}, {"email", "f@b.cc"}})["provider_token"];
  // Post is used instead of Value because Value cannot pass extra headers. No mailed code was
  // asked for, so the proof also takes the place of the address check.
  Json reg = Json::parse(f.Post("/users",
                                Json{{"email", "f@b.cc"},
                                     {"facebook_id", "fb-77"},
                                     {"account_type", "1"},
                                     {"facebook_token", nullptr}}
                                    .dump(),
                                {{"X-Provider-Token", proof}})
                             .body);
  ASSERT_TRUE(reg.contains("access_token"));
  // The empty address leaves the provider's id as the only thing that names the account. The same
  // body is sent twice, first without and then with the proof, so the header alone decides the
  // outcome.
  Json body = {{"facebook_id", "fb-77"}, {"device_token", ""}, {"email", ""}, {"device_type", "ios"}};
  EXPECT_EQ(f.Value("/login", body)["error"], "The sign-in provider did not confirm you");
  EXPECT_TRUE(Json::parse(f.Post("/login", body.dump(), {{"X-Provider-Token", proof}}).body)
                  .contains("access_token"));
  EXPECT_EQ(f.Text("/check_facebook", {{"facebook_id", "fb-77"}, {"email", ""}}), "true");
  // Either the id or the address is enough to find the account, and the empty one of the two does
  // not spoil the match.
  EXPECT_EQ(f.Text("/check_facebook", {{"facebook_id", ""}, {"email", "f@b.cc"}}), "true");
  EXPECT_EQ(f.Text("/check_facebook", {{"facebook_id", "other"}, {"email", ""}}), "false");

  // Apple may send no address: the account is then known by its id.
  std::string apple = f.Value("/stand_in_provider/token", {{"id", "ap-9"}, {"email", ""}})["provider_token"];
  Json quiet =
      Json::parse(f.Post("/users", Json{{"email", ""}, {"facebook_id", "ap-9"}, {"account_type", "2"}}.dump(),
                         {{"X-Provider-Token", apple}})
                      .body);
  ASSERT_TRUE(quiet.contains("access_token")) << quiet.dump();
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", quiet["access_token"]}})["email"],
            "ap-9@apple.invalid");
  EXPECT_EQ(f.Text("/check_facebook", {{"facebook_id", "ap-9"}, {"email", ""}}), "true");
}

// Runs are posted by two users across two days, and each reply is checked against what was stored
// before it. The posts build on one another, so moving one changes the later ranks and streaks.
TEST(ServiceExercises, APostIsStoredOnceAndAnswersWithRankAndStreak) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob");
  // Numbers are sent as text and the replies give text too, so the comparisons below use strings:
  // "1" would not equal a bare 1.
  Json reply = f.Value("/exercises", f.Exercise(ann, 12, "240", "63.5"));
  EXPECT_EQ(reply["rank"], "1");
  EXPECT_EQ(reply["top_score"], "240");
  EXPECT_EQ(reply["current_streak"], "1");
  ASSERT_EQ(reply["recent_exercises"].size(), 1u);
  // The fraction is cut, not rounded: 63.5 becomes 63, where rounding up would give 64.
  EXPECT_EQ(reply["recent_exercises"][0]["duration"], "63");
  // The local time is an hour ahead of the service's UTC clock: replies give UTC.
  EXPECT_EQ(reply["recent_exercises"][0]["created"], "2026-03-05 12:30:00");

  // A lost reply, then the offline queue: the same record again is not counted twice.
  Json again = f.Exercise(ann, 12, "240", "63.5");
  // The repeat differs from the first post in three fields, so the service must recognise it by
  // the others. Had it been stored again, the list below would hold two entries.
  again["is_offline"] = "1";
  again.erase("baseline_level");
  again.erase("baseline_level_status");
  EXPECT_EQ(f.Value("/exercises", again)["rank"], "1");
  EXPECT_EQ(f.Value("/user/exercises", {{"access_token", ann}}).size(), 1u);

  // Bob's 300 beats Ann's 240 in game 12, so he takes the first rank.
  EXPECT_EQ(f.Value("/exercises", f.Exercise(bob, 12, "300", "10"))["rank"], "1");
  // Ann's runs of 240 and 100 would sum to 340 and put her ahead of Bob's 300. Rank 2 shows that
  // the runs are not added up here.
  EXPECT_EQ(f.Value("/exercises", f.Exercise(ann, 12, "100", "5", "2026-03-04 10:00:00"))["rank"], "2");
  // Yesterday and today make two days in a row; bare and fractional numbers are taken.
  Json bare = f.Exercise(ann, 3, "x", "x");
  // The text placeholders from the helper are replaced by bare numbers, one of them fractional, so
  // this post checks the other form the service accepts.
  bare["score"] = 17.9;
  bare["duration"] = 20;
  // This is Ann's first run in game 3, yet the streak is 2, because her days count across games: 4
  // and 5 March both come from game 12.
  EXPECT_EQ(f.Value("/exercises", bare)["current_streak"], "2");
}

// Two signed-in users are needed: Bob's token is valid, so his refusals come from ownership and
// not from a failed sign-in.
TEST(ServiceExercises, EachUserChangesOnlyTheirOwnData) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob");
  f.Value("/exercises", f.Exercise(ann, 5, "10", "30"));
  std::string id = f.Value("/user/exercises", {{"access_token", ann}})[0]["id"];
  // Bob gets the same kind of answer as for a missing record, and the count on the next line shows
  // that Ann's run is still there.
  EXPECT_EQ(f.Value("/user/delete_exercise", {{"access_token", bob}, {"id", id}})["error"],
            "Exercise not found");
  EXPECT_EQ(f.Value("/user/exercises", {{"access_token", ann}}).size(), 1u);
  EXPECT_EQ(f.Text("/user/delete_exercise", {{"access_token", ann}, {"id", id}}), "true");
  EXPECT_EQ(f.Value("/user/exercises", {{"access_token", ann}}).size(), 0u);

  // Only the owner changes a challenge's time, and the token travels in a header.
  Json created = f.Value("/challenges", {{"challenge_type", "1"},
                                         {"game_type", "2"},
                                         {"set_time", "180"},
                                         {"stepup_time", "0"},
                                         {"AccessToken", ann}});
  // The code from the reply is the handle for the challenge in the calls that follow.
  std::string code = created["code"];
  // The body names no user. The two posts below send this same body and differ only in the token
  // in the header, so the refusal and the success depend on that token alone.
  Json change = {{"challenge_code", code}, {"set_time", "150"}, {"stepup_time", "10"}};
  EXPECT_EQ(
      Json::parse(f.Post("/challenges/update_time", change.dump(), {{"X-Access-Token", bob}}).body)["error"],
      "Only the owner of the challenge can change its time");
  EXPECT_EQ(f.Post("/challenges/update_time", change.dump(), {{"X-Access-Token", ann}}).body, "true");
  // Reading the challenge works with an empty token. The set time has moved from 180 to 150, so
  // the accepted update was really stored.
  EXPECT_EQ(f.Value("/get_challenge", {{"code", code}, {"access_token", ""}, {"user_date", ""}})["set_time"],
            "150");
}

// Challenges of type 1 are personal. Asking to create one again must give back the existing one,
// and each game type has its own.
TEST(ServiceChallenges, EachUserHasOneOwnChallengeOfEachKind) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc");
  // Before one is made, the answer is a bare null and not an error object.
  EXPECT_EQ(f.Text("/get_zentrial", {{"access_token", ann}, {"game_type", "1"}}), "null");
  Json made = f.Value("/challenges", {{"challenge_type", "1"}, {"game_type", "1"}, {"AccessToken", ann}});
  ASSERT_EQ(made["code"].get<std::string>().size(), 8u);
  Json again = f.Value("/challenges", {{"challenge_type", "1"}, {"game_type", "1"}, {"AccessToken", ann}});
  // The equal code shows that the second request made no new challenge.
  EXPECT_EQ(again["code"], made["code"]);
  EXPECT_EQ(f.Value("/get_zentrial", {{"access_token", ann}, {"game_type", "1"}})["code"], made["code"]);
  // Game type 2 is still empty, so the challenge made for type 1 does not answer for it.
  EXPECT_EQ(f.Text("/get_zentrial", {{"access_token", ann}, {"game_type", "2"}}), "null");
  // It is nobody's group challenge: it cannot be joined and is in no list.
  EXPECT_EQ(f.Value("/challenges/join", {{"access_token", ann},
                                         {"challenge_code", made["code"]},
                                         {"is_allow_non_premium_user", "1"},
                                         {"joined_date", ""}})["error"],
            texts::kNotAChallengeCode);
  EXPECT_EQ(f.Text("/user/challenges", {{"access_token", ann}}), "[]");
}

// One group challenge is taken through joining, scoring, removal and invitations. Later checks
// depend on earlier ones, for example Bob's removal, which the last invitation relies on.
TEST(ServiceChallenges, GroupChallengesJoinRankAndAccumulate) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc"), bob = f.SignUp("bob@b.cc", "Bob");
  // No end is given, so this challenge is still running when the completed ones are counted
  // further down. The games are a list closed with a bar, and the runs below use game 5 from it.
  Json made = f.Value("/challenges", {{"name", "Team"},
                                      {"start", "2026-03-01 00:00:00"},
                                      {"leaderboard_type", "1"},
                                      {"challenge_type", "2"},
                                      {"game_type", "3"},
                                      {"set_time", "100"},
                                      {"stepup_time", "0"},
                                      {"AccessToken", ann},
                                      {"premium_game_ids", "5|"},
                                      {"is_private", "1"}});
  std::string code = made["code"];
  // The lambda returns raw text because success is the bare word true and a failure is an object.
  // Callers that expect a failure parse it themselves.
  auto join = [&](const std::string& token, const std::string& c) {
    return f.Text("/challenges/join", {{"access_token", token},
                                       {"challenge_code", c},
                                       {"is_allow_non_premium_user", "1"},
                                       {"joined_date", "2026-03-05 13:00:00"}});
  };
  EXPECT_EQ(join(bob, code), "true");
  EXPECT_EQ(Json::parse(join(bob, code))["error"], texts::kAlreadyMember);
  EXPECT_EQ(Json::parse(join(bob, "NOPE"))["error"], texts::kNotAChallengeCode);

  // An accumulated run carries the code with a date after "_"; both runs count for their players.
  Json run = f.Exercise(ann, 5, "70", "80");
  // The part after the underscore must be ignored when the challenge is looked up, or Ann's run
  // would not reach her total.
  run["challenge_code"] = code + "_05.03.2026 13:30";
  f.Value("/exercises", run);
  Json other = f.Exercise(bob, 5, "20", "30");
  other["challenge_code"] = code;
  f.Value("/exercises", other);
  // Counted by mistake, this run would lift Bob to a score of 1019 and first place, and his time
  // to 1029. The checks on the members below would then fail.
  f.Value("/exercises", f.Exercise(bob, 5, "999", "999", "2026-03-05 13:31:00"));  // no code: not counted
  Json members = f.Value("/challenge/users", {{"code", code}});
  // Ann never joined, yet there are two members: creating the challenge made her one.
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]["firstname"], "Ann");
  EXPECT_EQ(members[0]["score"], "70");
  EXPECT_EQ(members[1]["time"], "30");
  Json stats =
      f.Value("/challenges/get_tac_user_stats",
              {{"access_token", ann}, {"challenge_code", code}, {"user_date", "2026-03-05 13:40:00"}});
  // Ann has 80 of the 100 set for the day, so the total alone does not reach the target.
  EXPECT_EQ(stats["user_total_time"], "80");
  EXPECT_EQ(stats["is_target_completed"], "1");  // in good standing, though today's time is not yet reached
  // This date has colons between year, month and day, unlike the one above, and must still be read
  // as 5 March for the day's total to be 80.
  Json own = f.Value("/get_challenge",
                     {{"code", code}, {"access_token", ann}, {"user_date", "2026:03:05 13:40:00"}});
  EXPECT_EQ(own["user_cur_day_total_time"], "80");

  // Taken out of an accumulated challenge, a user stays out.
  EXPECT_EQ(f.Text("/challenges/remove_user_from_tac", {{"access_token", bob}, {"challenge_code", code}}),
            "true");
  // Bob gets the text for removed users, not the one for members, so the service remembers the
  // removal instead of just dropping his membership.
  EXPECT_EQ(Json::parse(join(bob, code))["error"], texts::kRemoved);
  EXPECT_EQ(f.Text("/user/challenges", {{"access_token", bob}}), "[]");

  // Private challenges are not public; ended ones cannot be joined.
  EXPECT_EQ(f.Text("/get_public_challenges", {{"access_token", bob}, {"filter", ""}, {"challenge_name", ""}}),
            "[]");
  // Its end lies about a month before the fixture's clock, so it is over as soon as it is made. It
  // is public, so the refusal below is not about privacy.
  Json ended = f.Value("/challenges", {{"name", "Old"},
                                       {"start", "2026-01-01 00:00:00"},
                                       {"end", "2026-02-01 00:00:00"},
                                       {"challenge_type", "2"},
                                       {"game_type", "1"},
                                       {"AccessToken", ann},
                                       {"premium_game_ids", "1|"},
                                       {"is_private", "0"}});
  EXPECT_EQ(Json::parse(join(bob, ended["code"]))["error"], texts::kChallengeExpired);
  // The count of one is the challenge that ended in February: the open one, also Ann's, is left
  // out.
  EXPECT_EQ(
      f.Value("/user/completed_challenges", {{"access_token", ann}, {"user_date", "2026-03-05 12:00:00"}})
          .size(),
      1u);

  EXPECT_EQ(f.Text("/challenges/invite", {{"email", "carl@b.cc"}, {"code", code}, {"access_token", ann}}),
            "true");
  // The invited address has no account, and still the mail arrives with a link that carries the
  // code.
  EXPECT_NE(f.service->LatestMail("carl@b.cc").find("join_challenge?" + code), std::string::npos);
  // Bob was removed above, so his valid token no longer lets him invite.
  EXPECT_EQ(Json::parse(f.Text("/challenges/invite",
                               {{"email", "carl@b.cc"}, {"code", code}, {"access_token", bob}}))["error"],
            "Only a member of the challenge can invite");
}

// Several people play on one phone under the owner's account. Guests belong to the owner who
// created them, and a round's results are mailed and stored apart from the owner's exercises.
TEST(ServiceSinglePhone, GuestsAndTheirMailedResults) {
  Fixture f;
  std::string owner = f.SignUp("own@b.cc"), other = f.SignUp("other@b.cc");
  // On success the reply is the guest's id as bare digits, so the lambda returns text that can be
  // compared and sent back as user_id.
  auto guest = [&](const std::string& token, const std::string& email) {
    return f.Text(
        "/user/createsinglephoneuser",
        {{"owner_access_token", token}, {"email", email}, {"first_name", "Kid"}, {"last_name", ""}});
  };
  std::string id = guest(owner, "kid@b.cc");
  EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d+)")));
  EXPECT_EQ(guest(owner, "Kid@B.cc"), id);  // the same address on the same phone is the same guest
  std::string othersGuest = guest(other, "kid@b.cc");
  // The same address under another owner makes a different guest, which the round below uses to
  // mix in a foreign id.
  EXPECT_NE(othersGuest, id);
  EXPECT_EQ(
      f.Value("/user/createsinglephoneuser",
              {{"owner_access_token", owner}, {"email", "not an address"}, {"first_name", "Kid"}})["error"],
      "Please enter a valid e-mail address");

  // The round as the app writes it: texts, nulls for what a player lacks, a fractional time, "Cd".
  auto result = [](const char* name, Json email, const char* score, const char* duration, const char* shown,
                   const char* rank, Json userId) {
    return Json{{"first_name", name},
                {"last_name", nullptr},
                {"email", email},
                {"score", score},
                {"duration", duration},
                {"display_time", shown},
                {"rank", rank},
                {"user_id", userId},
                {"game_type", "Cd"},
                {"application_id", "5"},
                {"user_date", "2026-03-05 13:40:00"}};
  };
  // The three players cover three cases: Kid has a guest id of this owner, Own has no id, and Pat
  // has the id of a guest that belongs to another owner.
  Json round = {
      {"access_token", owner},
      {"user_stats", Json::array({result("Kid", nullptr, "80", "3725.5", "02 : 05", "1", id),
                                  result("Own", nullptr, "50", "40", "00 : 40", "2", nullptr),
                                  result("Pat", nullptr, "50", "30", "00 : 30", "3", othersGuest)})},
      {"user_date", "2026-03-05 13:40:00"}};
  EXPECT_EQ(f.Text("/exercises/updatesinglephonestats", round), "true");
  // The guest's address comes from its record; another owner's guest is no guest of this round.
  std::string mail = f.service->LatestMail("kid@b.cc");
  // Kid's entry carried no address, so this mail can only have been found through the guest id.
  // The place is counted among all three players of the round.
  EXPECT_NE(mail.find("You came 1 of 3"), std::string::npos) << mail;
  EXPECT_NE(mail.find("2. Own  score 50  time 00 : 40"), std::string::npos) << mail;
  // The table is read directly because the test needs the guest id as stored, null included, which
  // shows how each player was linked.
  Statement kept(f.service->Db(), "SELECT name, guest_id, time FROM single_phone_results ORDER BY place");
  std::vector<std::string> rows;
  while (kept.Step())
    rows.push_back(kept.Text(0) + "|" + (kept.IsNull(1) ? "null" : kept.Text(1)) + "|" + kept.Text(2));
  // Pat's foreign id is stored as null, while his result is kept. Kid's 3725.5 seconds keep the
  // fraction and the full hour, although the shown time was 02 : 05, and a sent 40 reads back as
  // 40.0.
  EXPECT_EQ(rows, (std::vector<std::string>{"Kid|" + id + "|3725.5", "Own|null|40.0", "Pat|null|30.0"}));
  // Single-phone results are no exercises of the owner.
  EXPECT_EQ(f.Text("/user/exercises", {{"access_token", owner}}), "[]");
  Json empty = {{"access_token", owner}, {"user_stats", Json::array()}, {"user_date", "2026-03-05 13:40:00"}};
  // A round without players is accepted as a success and is not treated as bad input.
  EXPECT_EQ(f.Text("/exercises/updatesinglephonestats", empty), "true");
  // Three bad forms are tried: a text in place of the list, a score that is no number and a
  // negative duration. The rest of the round stays as it was accepted above, so the 400 comes from
  // user_stats.
  for (Json bad : {Json("nobody"), Json::array({result("Kid", nullptr, "lots", "1", "", "1", nullptr)}),
                   Json::array({result("Kid", nullptr, "1", "-1", "", "1", nullptr)})}) {
    round["user_stats"] = bad;
    EXPECT_EQ(f.Post("/exercises/updatesinglephonestats", round.dump()).status, 400) << bad.dump();
  }
}

// Ann has two runs of today in two games and Bob has one from a month earlier in game 1. These few
// rows give different winners depending on period, game and filter.
TEST(ServiceBoards, RanksSumsAndFilters) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc", "Ann", "DE"), bob = f.SignUp("bob@b.cc", "Bob", "FR");
  f.Value("/exercises", f.Exercise(ann, 1, "50", "60"));
  f.Value("/exercises", f.Exercise(ann, 2, "60", "60", "2026-03-05 13:31:00"));
  f.Value("/exercises", f.Exercise(bob, 1, "100", "30", "2026-02-05 13:30:00"));

  Json allTime = f.Value("/lb/ga", {{"period_type", "0"}, {"user_local_date", "2026-03-05 13:40:00"}});
  // Ann leads with 50 + 60 = 110 against Bob's 100. By best single run she would have 60 and come
  // second, so this board adds up scores.
  ASSERT_EQ(allTime.size(), 2u);
  EXPECT_EQ(allTime[0]["firstname"], "Ann");
  EXPECT_EQ(allTime[0]["score"], "110");
  EXPECT_EQ(allTime[0]["time"], "120");
  EXPECT_EQ(allTime[0]["user_uniqueid"].is_string(), true);
  // The whole date counts: Bob's 5 February is not in March, nor in today.
  Json month = f.Value("/lb/ga", {{"period_type", "3"}, {"user_local_date", "2026-03-05 13:40:00"}});
  EXPECT_EQ(month.size(), 1u);
  Json bobToday = f.Value(
      "/lb/gua", {{"access_token", bob}, {"period_type", "1"}, {"user_local_date", "2026-03-05 13:40:00"}});
  // A user without a run in the period still gets a reply, with an empty rank instead of an error.
  EXPECT_EQ(bobToday["rank"], "");
  Json game = f.Value("/lbbygame", {{"game_id", "1"}, {"filter_type", "all"}});
  ASSERT_EQ(game.size(), 2u);
  // Within game 1 alone the order turns round: Bob's 100 beats Ann's 50.
  EXPECT_EQ(game[0]["firstname"], "Bob");
  // The empty age and gender do not narrow the result, so the country alone leaves Bob.
  Json french = f.Value("/leaderboards", {{"Country", "FR"},
                                          {"Age", ""},
                                          {"Gender", ""},
                                          {"Order", "score"},
                                          {"filter_type", "All"},
                                          {"period_type", "0"}});
  ASSERT_EQ(french.size(), 1u);
  EXPECT_EQ(french[0]["firstname"], "Bob");
  // SignUp gives both users the birthday 1990-06-01, which makes them 35 on the fixture's date and
  // puts them between 31 and 40. The empty country lets both through.
  Json ages = f.Value("/leaderboards", {{"Country", ""},
                                        {"Age", "31-40"},
                                        {"Gender", "f"},
                                        {"Order", "score"},
                                        {"filter_type", "All"},
                                        {"period_type", "0"}});
  EXPECT_EQ(ages.size(), 2u);
  // The period is a bare 0 here, where the requests above send it as text, and both forms are
  // accepted.
  Json order =
      f.Value("/newlb_ugames",
              {{"user_local_date", "2026-03-05 13:40:00"}, {"period_type", 0}, {"access_token", ann}});
  ASSERT_EQ(order.size(), 2u);
  // Game 2 comes first because its run was at 13:31, one minute after the run in game 1.
  EXPECT_EQ(order[0]["gameID"], 2);  // the latest first, and a bare number
  Json stats = f.Value("/newlb_userstats", {{"access_token", ann}, {"user_date", "2026-03-05 13:40:00"}});
  EXPECT_EQ(stats["total_score"], "110");
  // Ann's best single run is the 60 in game 2, although total_score adds both games.
  EXPECT_EQ(stats["best_score_game_id"], "2");
  EXPECT_EQ(stats["total_time_of_day"], "120");
  // The summary has seven entries even though Ann has runs on one day only, so days without runs
  // are included.
  EXPECT_EQ(stats["last_week_summary"].size(), 7u);
}

// Two rules meet here: a game's board shows one run and not a sum, and a request without a date
// still has to find the user's own month.
TEST(ServiceBoards, BestRunBoardsShowThatRunsTimeAndDatelessRowsFollowTheUsersDay) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc", "Ann", "DE");
  // A per-game board ranks the best run with that run's own time, not the period's sum.
  f.Value("/exercises", f.Exercise(ann, 7, "500", "75"));
  // If the two runs were added, the board would read 600 points in 105 seconds. It must show 500
  // and 75, which both belong to the first run.
  f.Value("/exercises", f.Exercise(ann, 7, "100", "30", "2026-03-05 12:00:00"));
  Json game = f.Value("/lbbygame", {{"game_id", "7"}, {"filter_type", "monthly"}});
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0]["score"], "500");
  EXPECT_EQ(game[0]["time"], "75");
  // Two hours ahead of UTC, just after midnight on the 1st of April: its own month is April.
  f.clock = 1775001600 - 1800;  // 2026-03-31 23:30 UTC
  // The run is dated 01:30 local time, which is 23:30 UTC at two hours ahead. By UTC it falls in
  // March, by the user's day in April.
  f.Value("/exercises", f.Exercise(ann, 7, "40", "20", "2026-04-01 01:30:00"));
  // The request carries no date. A month taken from the UTC clock would bring in the March runs
  // with their 500 points, so a score of exactly 40 shows that April was used.
  EXPECT_EQ(f.Value("/lb/gum", {{"access_token", ann}})["score"], "40");
  EXPECT_EQ(
      f.Value("/lbbygame_us", {{"access_token", ann}, {"game_id", "7"}, {"filter_type", "monthly"}})["rank"],
      "1");
}

// The same month edge is checked for a user whose very first run falls on it, so no older runs can
// hide a wrong day.
TEST(ServiceBoards, AUserAheadOfUtcFindsTonightsRunOnTheirOwnRows) {
  Fixture f;
  std::string ann = f.SignUp("ann@b.cc");
  // The clock is half an hour before midnight UTC, and the run below is dated half an hour after
  // midnight on the phone.
  f.clock = 1774999800;  // 2026-03-31 23:30 UTC
  // Her phone is an hour ahead: the run is dated the first of the next month.
  Json posted = f.Value("/exercises", f.Exercise(ann, 1, "50", "60", "2026-04-01 00:30:00"));
  // The run's date lies one day after the UTC date, and it must still count as today for the
  // streak to be 1.
  EXPECT_EQ(posted["current_streak"], "1");
  // No date is sent here either, and the run must still be found in the user's April.
  Json month = f.Value("/lb/gum", {{"access_token", ann}});
  EXPECT_EQ(month["rank"], "1");
  EXPECT_EQ(month["current_consecutive_days"], "1");
}

// Each kind of bad request must get its own status and an error object, and the service must still
// answer normally afterwards.
TEST(ServiceInput, BadRequestsGetErrorRepliesAndTheServiceGoesOn) {
  Fixture f;
  std::string token = f.SignUp("a@b.cc");
  struct Case {
    const char* name;
    Reply reply;
    int status;
  };
  // The requests are sent while this list is built, before the first check runs. The oversized
  // body is 71,680 bytes against a limit of 65,536. It is only spaces, which is no valid JSON
  // either, so 413 instead of 400 shows that the size is checked before parsing. The climbing
  // paths carry no app key and still get 400, not 401.
  const std::vector<Case> cases = {
      {"malformed JSON", f.Post("/login", "{\"email\":"), 400},
      {"not an object", f.Post("/login", "[1]"), 400},
      {"no body", f.Post("/login", ""), 400},
      {"wrong types", f.Post("/exercises", f.Exercise(token, 99, "ten", "x").dump()), 400},
      {"oversized", f.Post("/login", std::string(70 * 1024, ' ')), 413},
      {"climbing path", f.service->Dispatch("GET", "/AssetBundles/1/Android/../../etc/passwd", {}, ""), 400},
      {"climbing photo", f.service->Dispatch("GET", "/photos/..", {}, ""), 400},
      {"wrong app key", f.service->Dispatch("POST", "/krv_api/login", {{"Authorization", "Bearer x"}}, "{}"),
       401},
      {"unknown operation", f.Post("/nothing", "{}"), 404},
  };
  for (const Case& c : cases) {
    // The name is added to the message of a failing check, since the same two lines serve all the
    // cases.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reply.status, c.status);
    EXPECT_TRUE(c.reply.body.starts_with("{\"error\":"));
  }
  // The token from before the bad requests still works, so none of them harmed the account or
  // stopped the service.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", token}})["email"], "a@b.cc");
}

// Files are fetched through Dispatch directly, so no app key is added unless a request passes one
// itself.
TEST(ServiceFiles, PhotosBundlesAndTheProbe) {
  Fixture f;
  std::string token = f.SignUp("a@b.cc");
  // Only the first eight bytes are a PNG signature. The rest is plain text, and the upload is
  // still accepted, so the service does not decode the picture.
  std::string png = "\x89PNG\r\n\x1a\nrest-of-picture";
  // The length from libsodium includes a closing zero byte. It is dropped with pop_back below, or
  // it would become part of the JSON text.
  std::string base64(sodium_base64_ENCODED_LEN(png.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(base64.data(), base64.size(), reinterpret_cast<const unsigned char*>(png.data()),
                    png.size(), sodium_base64_VARIANT_ORIGINAL);
  base64.pop_back();
  EXPECT_EQ(f.Value("/user/upload_prof_img",
                    {{"access_token", token}, {"image_data", "bm95FVLstPazzHUbYI=="}})["error"],
            "The picture is not a PNG image");
  EXPECT_EQ(f.Text("/user/upload_prof_img", {{"access_token", token}, {"image_data", base64}}), "true");
  // The picture's address uses the user's public id, not the access token, so the id has to be
  // asked for first.
  std::string unique = f.Value("/user_with_token", {{"access_token", token}})["user_uniqueid"];
  Reply photo = f.service->Dispatch("GET", "/photos/" + unique + ".png", {}, "");
  ASSERT_EQ(photo.status, 200);
  EXPECT_EQ(photo.contentType, "image/png");

  // Every video id has a clip and a thumbnail, drawn when the video folder has none.
  Reply clip = f.service->Dispatch("GET", "/videos/720131412.mp4", {}, "");
  // With no video folder set, the reply is a drawn clip in YUV4MPEG2 form, 192 by 108, although
  // the path ends in mp4.
  EXPECT_TRUE(clip.body.starts_with("YUV4MPEG2 W192 H108"));
  EXPECT_TRUE(f.service->Dispatch("GET", "/videos/intro.png", {}, "").body.starts_with("\x89PNG"));
  EXPECT_EQ(f.service->Dispatch("GET", "/videos/secrets.txt", {}, "").status, 404);

  EXPECT_EQ(f.service->Dispatch("HEAD", "/probe", {}, "").status, 200);
  // This operation wants the app key, and Dispatch is called without Post here, so the header is
  // given by hand.
  Json versions = Json::parse(
      f.service->Dispatch("GET", "/krv_api/get_assetbundle_version/android", {{"Authorization", kKey}}, "")
          .body);
  EXPECT_EQ(versions["ui_assetbundle_version"], 1);  // the two bundle versions are bare numbers
  EXPECT_EQ(versions["app_version"], "2.5");
}

// The intro has two sources, a recorded file in the video folder or a drawn clip. The service is
// restarted for each folder, because it is told the folder only when it starts.
TEST(ServiceFiles, TheIntroPlaysTheRecordedLoopAndFallsBackToTheStandIn) {
  Fixture f;
  f.videos = std::filesystem::path(CORVANE_TEST_FOLDER) / "videos";
  f.Restart();
  std::ifstream in(f.videos / "intro.mp4", std::ios::binary);
  // The file is checked first, so that a missing recording is reported as such and not as a wrong
  // reply from the service.
  ASSERT_TRUE(in) << "the recorded intro loop is missing from " << f.videos;
  const std::string recorded(std::istreambuf_iterator<char>(in), {});
  Reply intro = f.service->Dispatch("GET", "/videos/intro.mp4", {}, "");
  ASSERT_EQ(intro.status, 200);
  // A recorded video is answered by naming its path in the reply and leaving the body empty. The
  // content checks below therefore read the file itself.
  EXPECT_EQ(intro.file, f.videos / "intro.mp4");
  EXPECT_TRUE(intro.body.empty());
  // An MP4 file starts with a four-byte length, followed by the type of its first box, so the mark
  // is expected at offset 4.
  EXPECT_EQ(recorded.substr(4, 4), "ftyp");  // an MP4, not the drawn stand-in
  EXPECT_LT(recorded.size(), 600u * 1024);   // small enough to start at once on a phone

  // A folder without the loop gets the drawn upright stand-in, as without a folder at all.
  f.videos = f.dir / "no-videos";
  // The folder exists but is empty, so this checks a missing file and not a missing folder. It
  // lies inside the fixture's folder and is removed with it.
  std::filesystem::create_directories(f.videos);
  f.Restart();
  EXPECT_TRUE(
      f.service->Dispatch("GET", "/videos/intro.mp4", {}, "").body.starts_with("YUV4MPEG2 W108 H234"));
}

// Daily values, weights and settings are stored by separate calls and come back together in one
// summary for the asked day.
TEST(ServiceHabits, DaysWeightsAndCountersMakeTheSummary) {
  Fixture f;
  std::string t = f.SignUp("a@b.cc");
  // The lambda sets all six habits to the same number and sends a score only if one is given.
  // Passing nullopt leaves the field out altogether, which is not the same as sending zero.
  auto day = [&](const char* date, int base, std::optional<int> score) {
    Json body = {{"access_token", t}, {"bootcamp_date", date}};
    for (const char* key : {"sleep_more_value", "drink_water_value", "micro_workout_value",
                            "cardio_workout_value", "meal_timing_value", "health_hack_value"})
      body[key] = base;
    if (score) body["current_day_score"] = *score;
    return f.Text("/bc/add_bootcamp_values", body);
  };
  EXPECT_EQ(day("2026-03-03", 1, 30), "true");
  EXPECT_EQ(day("2026-03-04", 2, 80), "true");
  EXPECT_EQ(day("2026-03-05", 3, 40), "true");
  EXPECT_EQ(day("2026-03-05", 4, std::nullopt), "true");  // a kept body: its values make the score
  EXPECT_EQ(f.Text("/bc/add_weight", {{"access_token", t}, {"record_date", "2026-03-05"}, {"weight", 157.5}}),
            "true");
  EXPECT_EQ(f.Text("/bc/add_usersettings", {{"access_token", t},
                                            {"hack_date", "2026-03-02"},
                                            {"hack_count", 2},
                                            {"strength_date", ""},
                                            {"strength_count", 0}}),
            "true");
  Json summary = f.Value("/bc/get_summary", {{"access_token", t}, {"bootcamp_date", "2026-03-05"}});
  // The weight is a bare number. 157.5 has an exact binary form, so comparing for equality is
  // sound here.
  EXPECT_EQ(summary["bootcamp_weights"][0]["weight"], 157.5);
  // 5 March was sent twice, first with 3 and then with 4. The later values replace the earlier
  // ones.
  EXPECT_EQ(summary["bootcamp_values"]["drink_water_value"], 4);
  // The 40 sent with the first body for this day is gone too: the second body had no score, so 120
  // was worked out from its values.
  EXPECT_EQ(summary["current_day_score"], 120);
  EXPECT_EQ(summary["prev_score_date"], "2026-03-04");
  EXPECT_EQ(summary["prev_day_score"], 70);
  EXPECT_EQ(summary["best_score"], 120);
  EXPECT_EQ(summary["best_score_bootcamp_values"]["bootcamp_date"], "2026-03-05");
  EXPECT_EQ(summary["hack_count"], 2);
  // The empty strength_date sent above comes back as a date of zeros, not as an empty text or
  // null.
  EXPECT_EQ(summary["stength_date"], "0000-00-00");
  // Four posts give three entries, because the two for 5 March share one day.
  EXPECT_EQ(
      f.Value("/bc/get_calendar", {{"access_token", t}, {"month", 3}, {"year", 2026}})["bootcamp_values"]
          .size(),
      3u);
  // A day without a record answers with zeros and not with an error, so a client can show it like
  // any other day.
  EXPECT_EQ(f.Value("/bc/get_bootcamp_values",
                    {{"access_token", t}, {"bootcamp_date", "2026-03-01"}})["sleep_more_value"],
            0);

  EXPECT_EQ(f.Text("/user/get_planktestdata", {{"access_token", t}}), "null");
  EXPECT_EQ(f.Text("/user/update_planktestdata", {{"access_token", t}, {"planktest_data", R"({"day":1})"}}),
            "true");
  // The test data goes in and comes out as one text. It looks like JSON, but it is compared as a
  // string and not as an object.
  EXPECT_EQ(f.Value("/user/get_planktestdata", {{"access_token", t}})["planktest_data"], R"({"day":1})");
}

// What was stored must be found by a second service on the same folder, and deleting the account
// must take its runs along.
TEST(ServiceStore, DataSurvivesARestart) {
  Fixture f;
  std::string token = f.SignUp("a@b.cc");
  f.Value("/exercises", f.Exercise(token, 7, "42", "12"));
  f.Restart();
  // The token from before the restart still signs the user in, so sessions are stored and not just
  // held in memory.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", token}})["email"], "a@b.cc");
  EXPECT_EQ(f.Value("/user/exercises", {{"access_token", token}})[0]["score"], "42");
  EXPECT_EQ(f.Text("/user/delete_account", {{"access_token", token}}), "true");
  // Logout answers true even though the account behind the token has just been deleted.
  EXPECT_EQ(f.Text("/logout", {{"access_token", token}}), "true");
  // The all-time board would still list the run with 42 points if deletion had left it behind. The
  // empty date is accepted here.
  EXPECT_EQ(f.Value("/lb/ga", {{"period_type", "0"}, {"user_local_date", ""}}).size(), 0u);
}

}  // namespace
}  // namespace corvane::service
