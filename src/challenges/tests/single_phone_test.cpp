/*
 * Checks how single-phone results are timed, ranked and turned into the JSON that is posted.
 * Players go through Ranked, which fills in rank and texts, and its entries then go into
 * ResultsBody.
 */
#include "challenges/single_phone.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

SinglePhoneModePlayerInfo Player(int id, const std::string& name, int score, float time) {
  SinglePhoneModePlayerInfo p;
  p.PlayerId = id;
  p.Name = name;
  p.Score = score;
  p.Time = time;
  return p;
}

TEST(SinglePhoneResults, TimesReadInWholeMinutes) {
  // Fractions are cut, not rounded: 95.7 seconds is 1 minute 35. A negative time shows as zero.
  EXPECT_EQ(single_phone::DisplayTime(95.7f), "01 : 35");
  EXPECT_EQ(single_phone::DisplayTime(3725.5f), "62 : 05") << "the hours count as minutes";
  EXPECT_EQ(single_phone::DisplayTime(-2), "00 : 00");
  EXPECT_EQ(single_phone::RowTime(242), "04:02");
  // Unlike DisplayTime, RowTime splits off hours: 3909 = 3600 + 5 * 60 + 9.
  EXPECT_EQ(single_phone::RowTime(3909), "01:05:09");
}

TEST(SinglePhoneResults, RankedByBestScoreWithTiesInIdOrderAndPostedInFixedKeys) {
  std::vector<SinglePhoneModePlayerInfo> players = {Player(1, " Ann ", 50, 95.25f),
                                                    Player(2, "Bob", 80, 3725.5f), Player(3, "Cy", 50, 12)};
  // Only this player gets an email and ids, so the body below shows both forms: text when set,
  // null when not. The duration keeps its fraction although the display time drops it.
  players[1].email = "bob@example.com";
  players[1].UserId = "17";
  players[1].ApplicationId = "5";
  const auto ranked = single_phone::Ranked(players);
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].first_name, "Bob");
  EXPECT_EQ(ranked[1].first_name, " Ann ") << "names keep their blanks";
  EXPECT_EQ(ranked[2].first_name, "Cy");
  EXPECT_EQ(ranked[2].rank, "3");
  EXPECT_EQ(
      single_phone::ResultsBody("tok", {ranked[0], ranked[1]}, "2026-03-02 09:00:00"),
      R"({"access_token":"tok","user_stats":[)"
      R"({"first_name":"Bob","last_name":"","email":"bob@example.com","score":"80","duration":"3725.5",)"
      R"("display_time":"62 : 05","rank":"1","user_id":"17","game_type":"Cd","application_id":"5",)"
      R"("user_date":null},)"
      R"({"first_name":" Ann ","last_name":"","email":null,"score":"50","duration":"95.25",)"
      R"("display_time":"01 : 35","rank":"2","user_id":null,"game_type":"Cd","application_id":null,)"
      R"("user_date":null}],"user_date":"2026-03-02 09:00:00"})");
}

}  // namespace
}  // namespace corvane
