// Requests an attacker would send, each answered without harm to the machine, the accounts or the
// other users.

#include "service/database.h"
#include "service/service.h"
#include "service_fixture.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::service {
namespace {

using test::Fixture;
using test::kKey;

// The value travels as JSON text whatever the field, so a birthday reaches the service as the very
// characters a test writes, here "1990-02-30" or "abcdefghijkl".
std::string Profile(const std::string& token, const std::string& key, const std::string& value) {
  return Json{{"access_token", token}, {key, value}}.dump();
}

// Builds a bundle tree with links that stay inside it and links that lead out, then asks for each
// path and checks both the status and, where a file is served, the place it comes from.
TEST(HostileFiles, EveryFileRouteServesOnlyFilesBelowItsOwnFolder) {
  Fixture f;
  // The outside file sits beside the bundle folder, in the same directory as the database, so one
  // step up from the bundles reaches both.
  const std::filesystem::path bundles = f.dir / "bundles", outside = f.dir / "outside.txt";
  std::filesystem::create_directories(bundles / "2" / "Android");
  std::filesystem::create_directories(bundles / "iOS" / "inner");
  std::ofstream(bundles / "2" / "Android" / "ui.rcc") << "bundle";
  std::ofstream(bundles / "iOS" / "inner" / "game.rcc") << "shared";
  std::ofstream(outside) << "secret";
  std::filesystem::create_symlink(outside, bundles / "iOS" / "out.rcc");
  // This link leads to the directory that holds the bundles themselves. A path through it still
  // begins with the bundle folder as text, so a comparison of unresolved paths would accept it.
  std::filesystem::create_directory_symlink(f.dir, bundles / "iOS" / "up");
  std::filesystem::create_symlink(bundles / "iOS" / "inner" / "game.rcc", bundles / "iOS" / "alias.rcc");
  f.bundles = bundles;
  f.videos = f.dir / "videos";
  std::filesystem::create_directories(f.videos);
  // The folders are set before the restart, so the service asked below is one that was started
  // with them.
  f.Restart();

  // Appended after a slash, an absolute path gives a double slash. What follows the folder is then
  // absolute too, and joining that with the / of std::filesystem would drop the folder and keep
  // the absolute path alone.
  const std::string db = (f.dir / "corvane.db").string();
  struct Case {
    std::string path;  // as decoded from the request line
    // A path with ".." in it is answered 400. The other paths that must not yield a file get 404,
    // the same answer as for a file that does not exist.
    int status;
  } cases[] = {
      {"/AssetBundles/2/Android/ui.rcc", 200},
      {"/AssetBundles/7/iOS/inner/game.rcc", 200},  // no such version: the shared folder
      {"/AssetBundles/7/iOS/alias.rcc", 200},       // a link that stays inside
      {"/AssetBundles/2.5/Android//etc/passwd", 404},
      {"/AssetBundles/x/iOS//proc/self/environ", 404},
      {"/AssetBundles/2/Android/" + db, 404},
      {"/AssetBundles/2/Android/" + db + "-wal", 404},
      {"/AssetBundles//iOS/inner/game.rcc", 200},  // an empty version is no version
      {"/AssetBundles/2/iOS/inner//game.rcc", 404},
      {"/AssetBundles/2/iOS/inner/game.rcc/", 404},
      {"/AssetBundles/2/iOS/out.rcc", 404},         // a link that leads out
      {"/AssetBundles/2/iOS/up/outside.txt", 404},  // a folder link that leads out
      {"/AssetBundles/2/iOS/up/corvane.db", 404},
      {"/AssetBundles/2/iOS/inner", 404},  // a folder is no file
      {"/AssetBundles/2/Android/../../outside.txt", 400},
      {"/photos//etc/passwd.png", 404},
      {"/photos/" + db + ".png", 404},
      {"/videos/" + outside.string(), 404},
      {"/videos//etc/passwd", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Reply r = f.service->Dispatch("GET", c.path, {}, "");
    EXPECT_EQ(r.status, c.status);
    if (c.status == 200) {
      // canonical resolves links in the test's own directory as well, so the served path has to be
      // a resolved one to match. The added slash keeps a sibling such as "bundles2" from passing
      // as the folder.
      EXPECT_TRUE(r.file.string().starts_with(std::filesystem::canonical(bundles).string() + "/"));
    }
  }
}

// The email in the request body is a mere claim, while the provider token carries what was
// confirmed. The test sets the two against each other, then lets them agree on the real owner.
TEST(HostileAccounts, ProviderSignInActsOnlyOnTheIdentityTheProviderConfirmed) {
  Fixture f;
  const std::string victim = f.SignUp("victim@example.com");
  auto providerToken = [&](const std::string& id, const std::string& email) {
    return f.Value("/stand_in_provider/token", {{"id", id}, {"email", email}})["provider_token"]
        .get<std::string>();
  };
  // Claim and proof are separate arguments, so a case can name one address in the body and have
  // another, or none, confirmed in the header.
  auto login = [&](const std::string& id, const std::string& email, const std::string& proof) {
    return Json::parse(
        f.Post(
             "/login",
             Json{{"facebook_id", id}, {"email", email}, {"device_token", ""}, {"device_type", "ios"}}.dump(),
             {{"X-Provider-Token", proof}})
            .body);
  };
  // The body names the victim's address; the provider confirmed none, or another one.
  EXPECT_EQ(login("fb-attacker", "victim@example.com", providerToken("fb-attacker", "")),
            Json({{"error", "User not found"}}));
  // The capitals check that a different spelling of the address finds the account no more than the
  // exact one does.
  EXPECT_EQ(login("fb-attacker", "Victim@Example.com", providerToken("fb-attacker", "me@attacker.example")),
            Json({{"error", "User not found"}}));
  // Nor can the address be claimed by signing up with it.
  Json signUp = Json::parse(
      f.Post("/users",
             Json{{"email", "victim2@example.com"}, {"facebook_id", "fb-attacker"}, {"account_type", "1"}}
                 .dump(),
             {{"X-Provider-Token", providerToken("fb-attacker", "")}})
          .body);
  ASSERT_TRUE(signUp.contains("access_token")) << signUp.dump();
  // The sign-up goes through, but the address from the body is dropped for one made from the
  // provider id. The .invalid domain is reserved, so it cannot be anybody's real mailbox.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", signUp["access_token"]}})["email"],
            "fb-attacker@facebook.invalid");
  // The victim's account is untouched and still theirs alone.
  Json record = f.Value("/user_with_token", {{"access_token", victim}});
  EXPECT_EQ(record["email"], "victim@example.com");
  // An empty id shows that the refused sign-ins above linked nothing to the account on their way.
  EXPECT_EQ(record["facebook_id"], "");

  // An address the provider confirms finds its account, and links the provider's id to it.
  Json linked = login("fb-victim", "", providerToken("fb-victim", "victim@example.com"));
  // The body's email is empty here, so the account can be found through the confirmed address
  // alone.
  ASSERT_TRUE(linked.contains("access_token")) << linked.dump();
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", linked["access_token"]}})["email"],
            "victim@example.com");
}

// Digits count by their place, so the signs between date parts may vary. A date alone means
// midnight, and a fraction or zone offset after the seconds is dropped without shifting the time:
// 13:30:00.250+01:00 stays 13:30:00.
TEST(HostileInput, DatesAreReadByPositionAndMustNameARealMoment) {
  struct Case {
    std::string text;
    // No value means the text is refused. 2024-02-29 is read because 2024 is a leap year, while
    // 2026-02-29 is not.
    std::optional<std::string> read;
  } cases[] = {
      {"2026-03-05 13:30:00", "2026-03-05 13:30:00"},
      {"2026:03:05 13:30:00", "2026-03-05 13:30:00"},
      {"2026-03-05T13:30:00", "2026-03-05 13:30:00"},
      {"2026-03-05", "2026-03-05 00:00:00"},
      {"2026-03-05 13:30:00.250+01:00", "2026-03-05 13:30:00"},
      {"2024-02-29", "2024-02-29 00:00:00"},
      {"2026-02-29", std::nullopt},
      {"2026-04-31 10:00:00", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-03-05 24:00:00", std::nullopt},
      {"2026-03-05 12:60:00", std::nullopt},
      {"abcdefghijkl", std::nullopt},
      {"2026-3-5", std::nullopt},
      {"", std::nullopt},
      {"2026-03-05 " + std::string(50'000, '1'), std::nullopt},
  };
  for (const Case& c : cases) {
    // The trace is cut to 40 characters so that a failure of the 50,000-digit case does not flood
    // the log.
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(input::DateTime(c.text), c.read);
  }
}

// Checks two bounds in turn: a body that is too large gets 413, and a smaller one that still holds
// an absurd date is read and judged by its route.
TEST(HostileInput, HugeTextsAreRefusedAndTheServiceGoesOn) {
  Fixture f;
  const std::string token = f.SignUp("a@b.cc");
  // The text starts with a valid date and time, so a reader that looked at the first 19 characters
  // alone would accept it.
  const std::string longDate = "2026-03-05 13:30:00" + std::string(50'000, '1');
  Json post = f.Exercise(token, 3, "10", "20", longDate);
  const Reply board =
      f.Post("/lb/ga", Json{{"period_type", "1"}, {"user_local_date", std::string(40'000, '1')}}.dump());
  const Reply run = f.Post("/exercises", post.dump());
  const Reply name = f.Post("/users/" + token, Profile(token, "device_token", std::string(20'000, 'x')));
  for (const Reply* r : {&board, &run, &name}) {
    EXPECT_EQ(r->status, 413);
    // The refusal is still a JSON object with an error, the form in which the other failures reach
    // the client.
    EXPECT_TRUE(r->body.starts_with("{\"error\":"));
  }
  // Within the body's bounds but no date: the board falls back to today, the run is refused.
  EXPECT_EQ(f.Post("/lb/ga", Json{{"period_type", "1"}, {"user_local_date", std::string(10'000, '1')}}.dump())
                .status,
            200);
  // The first ten characters are a good date. The 10,000 blanks behind it make the run fail with
  // 400, so a valid start is not enough.
  EXPECT_EQ(
      f.Post("/exercises", f.Exercise(token, 3, "10", "20", "2026-03-05" + std::string(10'000, ' ')).dump())
          .status,
      400);
  // After all the refusals the token still works and the account still holds its data.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", token}})["email"], "a@b.cc");
}

TEST(HostileAccounts, SignUpCodeTriesAreCountedPerAddressOverTime) {
  Fixture f;
  const std::string email = "victim@b.cc";
  auto send = [&] { return f.Text("/send_email_otp", {{"email", email}}); };
  auto guess = [&](const std::string& code) {
    return f.Text("/verify_email_otp", {{"email", email}, {"otp", code}});
  };
  // Reads the code that was really mailed and picks a different one, so the guess cannot be right
  // by chance: for a mailed "0000" it sends "0001".
  auto wrong = [&] {
    std::string code = f.CodeMailedTo(email);
    return code == "0000" ? "0001" : "0000";
  };
  // A new code gives five new tries of it, but the address has ten wrong codes a day, whatever the codes.
  int refusedAt = 0;
  // Four rounds of five allow up to twenty guesses, enough to go past the daily limit. The loop
  // ends at the first reply that is neither right nor wrong but an error.
  for (int round = 0; round < 4 && !refusedAt; ++round) {
    ASSERT_EQ(send(), "true");
    for (int i = 0; i < 5; ++i) {
      std::string reply = guess(wrong());
      if (reply != "false") {
        // Turns round and position into a running count from one. Rounds 0 and 1 use up ten wrong
        // codes, so the refusal comes at round 2, i 0: 2 * 5 + 0 + 1 = 11.
        refusedAt = round * 5 + i + 1;
        EXPECT_EQ(Json::parse(reply)["error"],
                  "Too many wrong codes for this address: please try again tomorrow");
        break;
      }
    }
    f.clock += 20 * 60;  // the next hour's sends
    // The ten wrong codes fall within the first twenty minutes, and the next guess comes at minute
    // 100. A count that was kept for just an hour would have let it through.
    if (round == 1) f.clock += 60 * 60;
  }
  EXPECT_EQ(refusedAt, 11);
  // Even the right code is refused then, until the day has passed.
  EXPECT_EQ(send(), "true");
  EXPECT_TRUE(guess(f.CodeMailedTo(email)).starts_with("{\"error\":"));
  // The clock now stands 26 hours after the first wrong codes, so none of the ten lies within the
  // last day.
  f.clock += 24 * 3600;
  ASSERT_EQ(send(), "true");
  EXPECT_EQ(guess(f.CodeMailedTo(email)), "true");
  // The code stays four digits.
  EXPECT_TRUE(std::regex_search(f.service->LatestMail(email), std::regex(R"(code is \d{4}\n)")));

  // Five mails an hour to one address, codes and temporary passwords together.
  Fixture g;
  // A new fixture starts with no mails sent, so the five here are the first to this address.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.Text("/send_email_otp", {{"email", "x@b.cc"}}), "true");
  EXPECT_EQ(g.Value("/send_email_otp", {{"email", "x@b.cc"}})["error"],
            "Too many mails to this address: please try again in an hour");
  // The limit belongs to the address, so another one gets its mail at the same moment.
  EXPECT_EQ(g.Text("/send_email_otp", {{"email", "y@b.cc"}}), "true");
  // One second more than the hour, so the five earlier mails have left the window.
  g.clock += 3601;
  EXPECT_EQ(g.Text("/send_email_otp", {{"email", "x@b.cc"}}), "true");
}

TEST(HostileRuns, OutOfRangeRunsAndBirthdaysAreRefusedOnTheWayIn) {
  Fixture f;
  const std::string token = f.SignUp("a@b.cc");
  // Game and token stay fixed, and the status alone tells whether the run was taken.
  auto run = [&](const std::string& score, const std::string& duration, const std::string& created) {
    return f.Post("/exercises", f.Exercise(token, 3, score, duration, created).dump()).status;
  };
  struct Case {
    const char* what;
    // The numbers are texts so that forms like "9e15" arrive as written. 9e15 would still fit a
    // 64-bit integer, so a check for overflow alone would not stop it. A day has 86,400 seconds,
    // which puts 90000 past it.
    std::string score, duration, created;
    int status;
  } cases[] = {
      {"a sane run", "1200", "95.5", "2026-03-05 13:30:00", 200},
      {"kept offline for a year", "1200", "95", "2025-03-05 13:30:00", 200},
      {"a phone 14 hours ahead", "1200", "96", "2026-03-06 02:30:00", 200},
      {"score 9e15", "9e15", "95", "2026-03-05 13:30:00", 400},
      {"negative score", "-5", "95", "2026-03-05 13:30:00", 400},
      {"duration 1e300", "10", "1e300", "2026-03-05 13:30:00", 400},
      {"duration over a day", "10", "90000", "2026-03-05 13:30:00", 400},
      {"negative duration", "10", "-1", "2026-03-05 13:30:00", 400},
      {"no such day", "10", "95", "2026-02-30 13:30:00", 400},
      {"next week", "10", "95", "2026-03-12 13:30:00", 400},
      {"before there were phones", "10", "95", "1970-01-01 00:00:00", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.score, c.duration, c.created), c.status);
  }
  // "19900601" names a real day but lacks the separators, so its digits stand in the wrong places
  // and it is refused.
  for (const char* birthday : {"abcdefghijkl", "1990-02-30", "19900601"})
    EXPECT_EQ(Json::parse(f.Post("/users/" + token, Profile(token, "birthday", birthday)).body)["error"],
              "The birthday must be a date")
        << birthday;
  EXPECT_EQ(f.Text("/users/" + token, Json{{"access_token", token}, {"birthday", "1990-06-01"}}), "true");
  // An empty birthday is accepted, although input::DateTime reads an empty text as no date, so the
  // profile has to tell empty from wrong.
  EXPECT_EQ(f.Text("/users/" + token, Json{{"access_token", token}, {"birthday", ""}}), "true");
}

// Writes extreme rows straight into the database for one user, then runs the queries that read
// them, several on behalf of the other user, and expects each to succeed.
TEST(HostileRuns, NoStoredValueFailsAnotherUsersQuery) {
  Fixture f;
  const std::string good = f.SignUp("good@b.cc"), bad = f.SignUp("bad@b.cc");
  f.Value("/exercises", f.Exercise(good, 5, "100", "60"));
  f.Value("/exercises", f.Exercise(bad, 5, "100", "60"));
  Json challenge = f.Value("/challenges", {{"access_token", good}, {"name", "Both"}, {"game_type", "1"}});
  // Both users have to be in the challenge, so that the forged rows share its boards with the
  // honest user's.
  ASSERT_EQ(f.Text("/challenges/join", {{"access_token", bad}, {"challenge_code", challenge["code"]}}),
            "true");
  // What earlier versions let in: runs whose scores overflow any sum, a huge duration, a birthday that is
  // no date.
  Database& db = f.service->Db();
  const std::int64_t badId =
      std::stoll(f.Value("/user_with_token", {{"access_token", bad}})["id"].get<std::string>());
  // These rows bypass the route because it would answer them with 400. Any two of the scores
  // already overflow a 64-bit sum, and the differing fingerprints keep the three rows apart.
  for (int i = 0; i < 3; ++i)
    Statement(
        db,
        "INSERT INTO exercises (user_id, game_id, score, duration, game_type, challenge_code, created_local,"
        " day, created_utc, fingerprint) VALUES (?, 5, ?, ?, 'Endurance', ?, '2026-03-05 10:00:00', ?,"
        " '2026-03-05 10:00:00', ?)")
        .BindAll(badId, INT64_MAX - i, 1e300, challenge["code"].get<std::string>(),
                 *days::FromText("2026-03-05"), "forged-" + std::to_string(i))
        .Run();
  // Totals have a table of their own, so they are pushed to the extremes too. 1e300 is far outside
  // a 64-bit integer, and in C++ converting it without a bound is undefined.
  Statement(db, "UPDATE user_totals SET score = ?, time = ? WHERE user_id = ?")
      .BindAll(INT64_MAX, 1e300, badId)
      .Run();
  Statement(db, "UPDATE users SET birthday = 'abcdefghijkl' WHERE id = ?").BindAll(badId).Run();

  // The forged runs carry this same day, so the boards for a period around it have to take them
  // in.
  const std::string date = "2026-03-05";
  struct Case {
    const char* route;
    Json body;
  } cases[] = {
      {"/lb/ga", {{"period_type", "2"}, {"user_local_date", date}}},
      {"/lb/ga", {{"period_type", "3"}, {"user_local_date", date}}},
      {"/lb/ga", {{"period_type", "4"}, {"user_local_date", date}}},
      {"/lb/ga", {{"period_type", "0"}, {"user_local_date", date}}},
      {"/lb/gum", {{"access_token", good}}},
      {"/lb/gum", {{"access_token", bad}}},
      {"/leaderboards", {{"Age", "20-40"}, {"period_type", "0"}}},
      {"/lbbygame", {{"game_id", "5"}, {"filter_type", "week"}}},
      {"/newlb_userstats", {{"access_token", bad}, {"user_date", date}}},
      {"/newlb_statsbygame", {{"access_token", bad}, {"game_id", "5"}}},
      {"/user_with_token", {{"access_token", bad}}},
      {"/user/notifications", {{"access_token", bad}}},
      {"/challenge/users", {{"code", challenge["code"]}}},
      {"/get_challenge", {{"code", challenge["code"]}, {"access_token", good}, {"user_date", date}}},
      {"/get_best_daily_totaltime", {{"access_token", bad}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.body.dump());
    Reply r = f.Post(c.route, c.body.dump());
    EXPECT_EQ(r.status, 200) << r.body;
  }
  Json row = f.Value("/lb/gum", {{"access_token", bad}});
  EXPECT_EQ(row["score"], std::to_string(INT64_MAX));  // held at the largest, not wrapped round
  // The duration of 1e300 is held at the largest 64-bit integer as well, rather than failing in
  // the conversion.
  EXPECT_EQ(f.Value("/newlb_userstats", {{"access_token", bad}, {"user_date", date}})["total_duration"],
            std::to_string(INT64_MAX));
  // A stored birthday that cannot be read gives age 0 and leaves the rest of the record usable.
  EXPECT_EQ(f.Value("/user_with_token", {{"access_token", bad}})["age"], "0");
}

TEST(HostileRuns, NamesHaveALimitAndNoUserTextReachesAMailHeader) {
  Fixture f;
  const std::string token = f.SignUp("alice@b.cc");
  // Each line break would start a new header line if the name were copied into the subject as it
  // is.
  const std::string sneaky = "Alice\nBcc: everyone@example.com\nX-Injected: yes";
  // The name is accepted with its line breaks, so keeping the headers whole is the job of the code
  // that writes the mail.
  ASSERT_EQ(f.Text("/users/" + token, Json{{"access_token", token}, {"firstname", sneaky}}), "true");
  Json challenge = f.Value(
      "/challenges", {{"access_token", token}, {"name", "Zoë's plank\r\nX-Too: 1"}, {"game_type", "1"}});
  ASSERT_TRUE(challenge.contains("code")) << challenge.dump();
  ASSERT_EQ(f.Text("/challenges/invite",
                   {{"access_token", token}, {"code", challenge["code"]}, {"email", "bob@b.cc"}}),
            "true");
  const std::string mail = f.service->LatestMail("bob@b.cc");
  const std::string head = mail.substr(0, mail.find("\n\n"));
  std::smatch m;
  // The whole head has to match, and neither the dot nor the date's character set matches a line
  // break, so one extra header line fails the test. The match refers into head, which therefore
  // has to be a named string that outlives it.
  ASSERT_TRUE(std::regex_match(head, m, std::regex("To: bob@b.cc\nSubject: (.*)\nDate: [0-9: -]+"))) << head;
  // The subject is encoded words of UTF-8 that read back as the name and the rest of the subject.
  std::string subject, rest = m[1];
  std::smatch word;
  // A long subject is split into several encoded words. The search skips the space between them,
  // as a mail reader does, and the decoded bytes are joined.
  while (std::regex_search(rest, word, std::regex(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]+)\?=)"))) {
    // Base64 text is longer than what it decodes to, four characters for three bytes, so its own
    // length is always room enough.
    std::string bytes(word[1].length(), '\0');
    std::size_t length = 0;
    ASSERT_EQ(
        sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), word[1].str().c_str(),
                          word[1].length(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
        0);
    subject += bytes.substr(0, length);
    // The match points into rest, so this step comes last, after the word has been decoded.
    rest = word.suffix();
  }
  EXPECT_EQ(subject, sneaky + " invites you to a Corvane challenge");
  EXPECT_NE(mail.find("Zoë's plank"), std::string::npos);  // the body carries the name as it is

  const std::string longest(input::kMaxNameLength, 'n');
  // Each "o" becomes a two-byte "ö" below. The name then has the permitted number of letters in
  // twice as many bytes, and its acceptance shows that letters are counted, not bytes.
  const std::string umlauts(input::kMaxNameLength, 'o');
  struct Case {
    const char* what;
    // The requests are sent while the array is being filled, in the order written, so the loop
    // merely looks at finished replies.
    Reply reply;
    bool refused;
  } cases[] = {
      {"challenge name of 5,038",
       f.Post("/challenges",
              Json{{"access_token", token}, {"name", std::string(5038, 'x')}, {"game_type", "1"}}.dump()),
       true},
      {"challenge name at the limit",
       f.Post("/challenges", Json{{"access_token", token}, {"name", longest}, {"game_type", "1"}}.dump()),
       false},
      {"first name past the limit", f.Post("/users/" + token, Profile(token, "firstname", longest + "n")),
       true},
      {"last name at the limit, in two-byte letters",
       f.Post("/users/" + token,
              Profile(token, "lastname", std::regex_replace(umlauts, std::regex("o"), "ö"))),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted profile change answers plain true, which is no object and so contains no error.
    EXPECT_EQ(Json::parse(c.reply.body).contains("error"), c.refused) << c.reply.body;
  }
}

TEST(HostileAccounts, PasswordGuessesSlowDownPerAccountAndPerClient) {
  Fixture f;
  f.SignUp("a@b.cc");
  // The client address defaults to one value, so the first half of the test varies the account's
  // failures alone.
  auto login = [&](const std::string& email, const std::string& password,
                   const std::string& client = "10.0.0.1") {
    return Json::parse(
        f.Post("/login", Json{{"email", email}, {"password", password}}.dump(), {}, client).body);
  };
  const Json bad = {{"error", "Invalid email or password"}};
  const Json wait = {{"error", "Too many failed sign-ins: please wait a few minutes and try again"}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login("a@b.cc", "guess" + std::to_string(i)), bad);
  // The sixth try waits half a minute, even with the right password; then one more, and the wait doubles.
  EXPECT_EQ(login("a@b.cc", "secret12"), wait);
  // One second past the half minute. The wrong guess that follows raises the wait to a minute, so
  // 31 seconds later even the right password is refused, and after 62 it works. The refused try in
  // between does not start the wait anew.
  f.clock += 31;
  EXPECT_EQ(login("a@b.cc", "guess5"), bad);
  f.clock += 31;
  EXPECT_EQ(login("a@b.cc", "secret12"), wait);
  f.clock += 31;
  EXPECT_TRUE(login("a@b.cc", "secret12").contains("access_token"));
  EXPECT_EQ(login("a@b.cc", "guess6"), bad);  // a success forgives the account's failures

  // One client trying many addresses is slowed down as well; other clients are not.
  f.clock += 3600;
  // Each address is tried once, so no account comes near its own limit and the client's count
  // alone can cause the refusal. Addresses without an account get the same message as a wrong
  // password.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(login("u" + std::to_string(i) + "@b.cc", "guess", "10.0.0.9"), bad);
  EXPECT_EQ(login("a@b.cc", "secret12", "10.0.0.9"), wait);
  // The same account opens from another client at once, so it was the client that was held back.
  EXPECT_TRUE(login("a@b.cc", "secret12", "10.0.0.2").contains("access_token"));
}

// First measures a cheap request while passwords are being hashed, then sends many guesses at the
// same time to see that the count of tries holds under concurrency.
TEST(HostileAccounts, PasswordHashingLetsOtherRequestsThrough) {
  Fixture f(false);  // the hashing cost of the real service
  f.SignUp("a@b.cc");
  // Written by one thread and read by another without a lock, so it has to be atomic.
  std::atomic<bool> done = false;
  std::thread guesser([&] {
    std::vector<std::thread> logins;
    for (int i = 0; i < 4; ++i)
      logins.emplace_back([&, i] {
        // Four threads with two sign-ins each make eight hashes. At most four run at once, below
        // the five free tries, so none is turned away for tries still being counted.
        for (int n = 0; n < 2; ++n)
          f.Post("/login", Json{{"email", "a@b.cc"}, {"password", "secret12"}}.dump(), {},
                 "10.0.0." + std::to_string(i));
      });
    for (auto& t : logins) t.join();
    done = true;
  });
  std::vector<double> waits;
  while (!done) {
    auto start = std::chrono::steady_clock::now();
    // A failure here must not leave the function: destroying a thread that has not been joined
    // ends the whole process.
    EXPECT_EQ(f.service->Dispatch("GET", "/krv_api/get_all_timezones", {{"Authorization", kKey}}, "").status,
              200);
    waits.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  guesser.join();
  // Comes after the join for that same reason, and makes sure there are enough samples for a
  // median to mean something.
  ASSERT_GT(waits.size(), 5u);
  // Under the lock, a request would wait half a hash on the median; a commit's sync may still delay a few.
  std::nth_element(waits.begin(), waits.begin() + waits.size() / 2, waits.end());
  EXPECT_LT(waits[waits.size() / 2], 0.01) << "requests waited for password hashes";

  // Guesses sent at once are counted while they are hashed: no more than the free ones are tried.
  std::atomic<int> tried = 0;
  std::vector<std::thread> guesses;
  for (int i = 0; i < 20; ++i)
    guesses.emplace_back([&, i] {
      Json reply = Json::parse(
          f.Post("/login", Json{{"email", "a@b.cc"}, {"password", "guess" + std::to_string(i)}}.dump()).body);
      // Adds one when the password was really checked. A guess turned away for too many tries has
      // another message and adds nothing.
      tried += reply["error"] == "Invalid email or password";
    });
  for (auto& t : guesses) t.join();
  // Of twenty guesses fifteen are refused unhashed. If failures were counted only after the hash,
  // all twenty could pass the check before the first was recorded.
  EXPECT_EQ(tried, 5);
}

TEST(HostileFiles, DrawnVideosAreCachedWithinABound) {
  Fixture f;
  // The second number in statm is the count of resident pages, and times the page size it gives
  // bytes. The file exists on Linux.
  auto resident = [] {
    std::ifstream in("/proc/self/statm");
    long size = 0, pages = 0;
    in >> size >> pages;
    return pages * sysconf(_SC_PAGESIZE);
  };
  // One clip is drawn before the first measurement, so that what the service sets up once is not
  // taken for growth.
  ASSERT_EQ(f.service->Dispatch("GET", "/videos/9000.mp4", {}, "").status, 200);
  const long before = resident();
  // Each id is new, so each request draws another clip, about 88 MB in all.
  for (int id = 9001; id <= 9080; ++id)
    ASSERT_EQ(f.service->Dispatch("GET", "/videos/" + std::to_string(id) + ".mp4", {}, "").status, 200);
  // Eighty clips of about 1.1 MB each; the cache keeps 32 MB of them. (The address sanitizer keeps
  // what is freed for a while, so the process's size says nothing under it.)
  EXPECT_LE(f.service->DrawnVideoBytes(), 32u * 1024 * 1024);
#if !defined(__SANITIZE_ADDRESS__)
  // The bound leaves 24 MB above the cache for the allocator and working memory, yet stays well
  // under the 88 MB that keeping all the clips would take.
  EXPECT_LT(resident() - before, 56L * 1024 * 1024);
#else
  (void)before;
#endif
  // A clip asked for again is the same clip.
  EXPECT_EQ(f.service->Dispatch("GET", "/videos/9080.mp4", {}, "").body,
            f.service->Dispatch("GET", "/videos/9080.mp4", {}, "").body);
}

}  // namespace
}  // namespace corvane::service
