/*
 * Covers two places where incomplete data must lead to nothing: the mapping of a user reply, and a
 * time zone prompt whose list did not load. The mapping is tested as a plain function, while the
 * prompt runs in the fixture's engine for a signed-in user and is judged by the requests sent and
 * the service's own row.
 */
#include "account_fixture.h"
#include "accounts/account_screen.h"
#include "accounts/prompts.h"

namespace corvane::testing {
namespace {

TEST(UserReplies, UnreadableRecordsAndUnsafeIdsMapToNothing) {
  struct Case {
    const char* reply;
    bool mapped;
  };
  // The unique id must be there and hold no path characters, because it later names the photo's
  // file, as in profile/1042.png.
  for (const Case& c : {Case{R"({"email":"a@b.example","user_uniqueid":"1042","id":"7","photo":"x"})", true},
                        Case{R"({"email":"a@b.example","user_uniqueid":"../1042"})", false},
                        Case{R"({"email":"a@b.example","user_uniqueid":"a/b"})", false},
                        Case{R"({"email":"a@b.example"})", false}, Case{"", false}, Case{"[1]", false},
                        Case{"{}", false}, Case{"<html>", false}}) {
    EXPECT_EQ(MapUserReply(c.reply).has_value(), c.mapped) << c.reply;
  }
  // The id and photo come across even when neither question was answered.
  auto info =
      MapUserReply(R"({"user_uniqueid":"9","id":42,"photo":"abc","description":"","purchased_from":""})");
  ASSERT_TRUE(info);
  // The id comes as the number 42 in the reply and is kept as text.
  EXPECT_EQ(info->UserId, "42");
  EXPECT_EQ(info->Photo, "abc");
}

struct TimeZonePrompt : AccountFixture {
  TimeZoneController* prompt = nullptr;
  std::string token;
  void SetUp() override {
    token = SignedInUser();
    prompt = &engine.ActiveScene().Create("prompt").Add<TimeZoneController>();
  }
};

TEST_F(TimeZonePrompt, DoneSendsTheZoneShownAndNothingWithoutAList) {
  http->online = false;
  prompt->Show();
  Settle();
  Answer(MessageScreenResult::OK);
  http->online = true;
  // Cleared after going online again, so whatever is recorded next comes from Done, and its
  // silence is due to the missing list rather than the network.
  http->requests.clear();
  prompt->DoneSelected();
  Settle();
  for (const auto& r : http->requests) EXPECT_EQ(r.url.find("update_timezone"), std::string::npos);

  prompt->Show();
  Settle();
  ASSERT_FALSE(prompt->timeZoneData.empty());
  std::string shown = prompt->timeZoneData.front().Id;
  prompt->DoneSelected();  // untouched: the first option is the one on show
  Settle();
  EXPECT_EQ(ServerRow(token)["timezone_id"], shown);
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GerTimeZoneSavedStatus(), 1);
}

}  // namespace
}  // namespace corvane::testing
