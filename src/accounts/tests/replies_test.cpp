/*
 * Tests the reply parsers, the link builders and the two HTTP sign-in ports without an engine. The
 * first two groups are plain functions from text to values. For the ports the test scripts an
 * answer in FakeHttp, starts a call and then runs Deliver, which brings the reply; Apple's port
 * needs an Update on top before it calls back.
 */
#include "accounts/account_replies.h"
#include "accounts/mail_links.h"
#include "accounts/providers.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Replies, TimeZonesKeepTheirOrderAndSurviveBadReplies) {
  // The bare 5 at the end is not an object and is skipped, which leaves two zones in the order of
  // the reply.
  auto zones = GetTimeZoneData(R"([{"id":"1","timezone":"(UTC) London","offset":"+00:00"},
                                    {"id":7,"timezone":"(UTC+01:00) Berlin","offset":"+01:00"}, 5])");
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[1].Id, "7");
  // The reply's "timezone" caption is kept in Offset and its "offset" in Timezone, so code that
  // shows the caption reads Offset.
  EXPECT_EQ(zones[1].Offset, "(UTC+01:00) Berlin");
  EXPECT_EQ(zones[1].Timezone, "+01:00");
  // The result points into the vector passed in, so it holds only while that vector lives
  // unchanged. An unknown id gives null.
  EXPECT_EQ(FindTimeZoneByText(zones, "(UTC) London"), &zones[0]);
  EXPECT_EQ(FindTimeZoneById(zones, "9"), nullptr);
  // A list that breaks off, such as "[1,2", gives no zones at all rather than the part before the
  // break.
  for (const char* bad : {"", "[]", "{", "{\"id\":1}", "[1,2"})
    EXPECT_TRUE(GetTimeZoneData(bad).empty()) << bad;
  EXPECT_EQ(GetNotificationList(R"([{"message":"a"},{"message":"b"}])"),
            (std::vector<std::string>{"a", "b"}));
}

TEST(Replies, PhotoPagesFollowTheNextAddress) {
  auto page = GetPhotoPage(R"({"data":[{"id":"p1"},{"id":"p2"}],
      "paging":{"cursors":{"before":"x","after":"y"},"next":"https://graph.example/v1/a1/photos?limit=50&after=y",
                "previous":"https://graph.example/v1/a1/photos?before=x"}})");
  EXPECT_EQ(page.ids, (std::vector<std::string>{"p1", "p2"}));
  // The address is taken whole, with its query, so the next page can be requested without building
  // it from the cursors.
  EXPECT_EQ(page.next, "https://graph.example/v1/a1/photos?limit=50&after=y");
  // An empty next address marks the last page, even when there is a previous one.
  EXPECT_EQ(GetPhotoPage(R"({"data":[{"id":"p3"}],"paging":{"previous":"https://g/x"}})").next, "");
  auto sizes = GetProfileImageData(
      R"({"images":[{"width":720,"height":480,"source":"https://cdn/p1.png"}],"id":"p1"})");
  ASSERT_EQ(sizes.size(), 1u);
  // The width is a number in the reply and text in the result.
  EXPECT_EQ(sizes[0].width, "720");
  EXPECT_EQ(sizes[0].source, "https://cdn/p1.png");
  auto albums = GetAlbum(R"({"data":[{"name":"Holidays","id":"a1"}]})");
  ASSERT_EQ(albums.size(), 1u);
  EXPECT_EQ(albums[0].name, "Holidays");
}

TEST(Links, FeedbackTextIsEscapedWithBlanksAsPercent20) {
  // A literal plus has to become %2B, since some readers take a bare plus for a blank.
  EXPECT_EQ(MyEscapeURL("a b+c"), "a%20b%2Bc");
  // "ö" takes two bytes in UTF-8, and each byte is escaped on its own.
  EXPECT_EQ(MyEscapeURL("ö&"), "%C3%B6%26");
  EXPECT_EQ(FeedbackMailLink("help@x.example", "hi there"),
            "mailto:help@x.example?subject=Feedback&body=hi%20there");
  EXPECT_EQ(StorePageLink("com.corvane.app"), "market://details?id=com.corvane.app");
}

TEST(Providers, FacebookKeepsItsTokenOutOfAddressesAndCancelsWithoutARequest) {
  FakeHttp http;
  bool consent = false;
  HttpFacebook facebook(http, "http://127.0.0.1:9/graph",
                        [&](const std::string&, std::function<void(bool)> answer) { answer(consent); });
  std::vector<FacebookLoginResult> results;
  facebook.LogInWithReadPermissions({"public_profile"},
                                    [&](const FacebookLoginResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].cancelled);
  EXPECT_TRUE(http.Requests().empty());

  consent = true;
  http.Answer("POST", "http://127.0.0.1:9/graph/login", 200,
              R"({"user_id":"fb42","access_token":"tok-secret"})");
  // The star at the end lets this answer serve any query after /me, such as "?fields=email".
  http.Answer("GET", "http://127.0.0.1:9/graph/me*", 200, R"({"email":"a@b.example"})");
  facebook.LogInWithReadPermissions({"public_profile"},
                                    [&](const FacebookLoginResult& r) { results.push_back(r); });
  http.Deliver();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].userId, "fb42");
  EXPECT_TRUE(facebook.IsLoggedIn());
  std::string reply;
  facebook.GraphGet("/me?fields=email", [&](const GraphResult& r) { reply = r.rawResult; });
  http.Deliver();
  EXPECT_EQ(reply, R"({"email":"a@b.example"})");
  auto requests = http.TakeRequests();
  // Addresses tend to end up in logs, so the token may travel only in the header.
  EXPECT_EQ(requests.back().url.find("tok-secret"), std::string::npos);
  EXPECT_EQ(requests.back().headers["Authorization"], "Bearer tok-secret");
}

TEST(Providers, AppleAnswersArriveOnTheFrameUpdate) {
  FakeHttp http;
  HttpApple apple(http, "http://127.0.0.1:9", true, nullptr);
  http.Answer("POST", "http://127.0.0.1:9/login", 200, R"({"user_id":"ap1","identity_token":"t"})");
  std::vector<AppleCredential> credentials;
  apple.Login([&](const AppleCredential& c) { credentials.push_back(c); }, nullptr);
  http.Deliver();
  // Deliver has brought the reply, but the port holds the credential until Update, so the callback
  // runs at a known point of the frame.
  EXPECT_TRUE(credentials.empty());
  apple.Update();
  ASSERT_EQ(credentials.size(), 1u);
  EXPECT_EQ(credentials[0].userId, "ap1");
  // An address missing from the reply stays unset instead of turning into an empty text.
  EXPECT_FALSE(credentials[0].email.has_value());
}

}  // namespace
}  // namespace corvane
