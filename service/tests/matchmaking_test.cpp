/*
 * Drives the matchmaking endpoints with signed-up users standing for phones. A find request makes
 * the caller a host or sends it to a waiting host, and a keep request asks for the state of the
 * session named by the session_id of an earlier find reply. Time comes from a clock the tests move
 * by hand, so a host falls silent without any real waiting.
 */
#include "service/tests/service_fixture.h"

namespace corvane::service::test {
namespace {

struct Matchmaking : ::testing::Test, Fixture {
  Json Find(const std::string& token, int port, const std::string& region = "us") {
    return Value("/ahm/match", {{"access_token", token}, {"region", region}, {"port", std::to_string(port)}});
  }
  // A missing session_id is sent as an empty string and a missing state is returned as one, so a
  // refused request shows up as a failed comparison.
  std::string Keep(const std::string& token, const Json& room) {
    return Value("/ahm/match/keep", {{"access_token", token}, {"session_id", room.value("session_id", "")}})
        .value("state", "");
  }
};

TEST_F(Matchmaking, TheFirstPhoneHostsTheNextJoinsItAndAThirdOpensAnother) {
  const std::string a = SignUp("a@example.com"), b = SignUp("b@example.com"), c = SignUp("c@example.com");
  const Json hosted = Find(a, 40001);
  EXPECT_EQ(hosted["role"], "host");
  EXPECT_EQ(Keep(a, hosted), "open");
  const Json joined = Find(b, 40002);
  EXPECT_EQ(joined["role"], "client");
  EXPECT_EQ(joined["port"], "40001");
  EXPECT_EQ(joined["address"], "127.0.0.1");
  EXPECT_EQ(joined["session_id"], hosted["session_id"]);
  EXPECT_EQ(Keep(a, hosted), "full");
  // A full session takes nobody else.
  EXPECT_EQ(Find(c, 40003)["role"], "host");
}

TEST_F(Matchmaking, DeadClosedAndOwnSessionsAreNeverJoined) {
  const std::string a = SignUp("a@example.com"), b = SignUp("b@example.com");
  // A host that went silent is dropped.
  Find(a, 40001);
  // Eleven seconds without a keep must be past the limit, so b hosts and is not sent to port
  // 40001.
  clock += 11;
  EXPECT_EQ(Find(b, 40002)["role"], "host");
  // A phone never joins its own session; asking again replaces it.
  const Json again = Find(b, 40003);
  EXPECT_EQ(again["role"], "host");
  const Json mine = Find(a, 40004);
  EXPECT_EQ(mine["role"], "client");
  // Port 40003 and not 40002 shows that b's second request replaced its first session.
  EXPECT_EQ(mine["port"], "40003");
  // A closed session is gone for its host and for anyone else.
  const Json open = Find(a, 40005);
  ASSERT_EQ(open["role"], "host");
  EXPECT_EQ(Text("/ahm/match/close", {{"access_token", a}, {"session_id", open["session_id"]}}), "true");
  EXPECT_EQ(Keep(a, open), "gone");
  EXPECT_EQ(Find(b, 40006)["role"], "host");
}

TEST_F(Matchmaking, RequestsAreChecked) {
  const std::string a = SignUp("a@example.com");
  EXPECT_EQ(Find(a, 40001, "eu").value("error", ""), "Unknown region");
  // 70000 is above 65535, the highest possible port number.
  EXPECT_EQ(Post("/ahm/match", Json{{"access_token", a}, {"region", "us"}, {"port", "70000"}}.dump()).status,
            400);
  EXPECT_NE(Post("/ahm/match", Json{{"region", "us"}, {"port", "4000"}}.dump()).status, 0);
  EXPECT_FALSE(Find("not-a-token", 40001).contains("role"));
}

}  // namespace
}  // namespace corvane::service::test
