#include "workouts/habits/tests/habit_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using habits::Score;
using List = std::vector<int>;

TEST(HabitRules, ScoresAndStrengthLevels) {
  struct {
    List day;
    int score;
  } scores[] = {{{4, 4, 4, 4, 4, 1}, 120}, {{4, 0, 2, 5, -1, 0}, 30}, {{0, 0, 0, 0, 0, 0}, 0}, {{}, 0}};
  for (const auto& c : scores) EXPECT_EQ(Score(c.day), c.score) << ::testing::PrintToString(c.day);
  EXPECT_EQ(Score(nullptr), 0);
  const std::pair<int, int> strength[] = {{60, 0},  {80, 0},  {81, 1},  {120, 1},
                                          {141, 2}, {241, 3}, {479, 3}, {480, 4}};
  for (auto [seconds, level] : strength) EXPECT_EQ(habits::StrengthLevel(seconds), level) << seconds;
}

TEST(HabitRules, SummaryBecomesARecord) {
  const std::string today = "2026-01-05";
  // No weights and no previous day: today stands with six zeros, and the hack week is unset.
  BootcampData empty = habits::SummaryRecord(
      R"({"bootcamp_weights":[],"hack_date":"0000-00-00","hack_count":3,"stength_date":"2026-01-01",)"
      R"("strength_count":2})",
      today);
  EXPECT_TRUE(empty.BootcampWeightScreenShown);
  EXPECT_TRUE(empty.WeightValue && empty.WeightValue->empty());
  EXPECT_EQ(empty.CategoryCalendarValue->Keys(), std::vector<std::string>{today});
  EXPECT_EQ(empty.PrevHabitScoreDate, today);
  EXPECT_EQ(empty.WorkoutData->HealthHackdate, "");
  EXPECT_EQ(empty.WorkoutData->HealthHackCount, 0);
  EXPECT_EQ(empty.WorkoutData->MicroWorkoutDate, "2026-01-01");
  EXPECT_EQ(empty.WorkoutData->MicroWorkoutCount, 2);

  // Today's values from the service win over the placeholder; a best day equal to the previous day
  // is added once, with the previous day's values; 2.7 is level 2.
  BootcampData full = habits::SummaryRecord(
      R"({"bootcamp_weights":[{"record_date":"2025-12-29","weight":157.5}],)"
      R"("bootcamp_values":{"bootcamp_date":"2026-01-05","sleep_more_value":2.7,"drink_water_value":1,)"
      R"("micro_workout_value":0,"cardio_workout_value":0,"meal_timing_value":0,"health_hack_value":0},)"
      R"("prev_day_score":40,"best_score":40,"current_day_score":15,)"
      R"("prev_day_bootcamp_values":{"bootcamp_date":"2026-01-02","sleep_more_value":4,"drink_water_value":4,)"
      R"("micro_workout_value":0,"cardio_workout_value":0,"meal_timing_value":0,"health_hack_value":0},)"
      R"("best_score_bootcamp_values":{"bootcamp_date":"2026-01-02","sleep_more_value":1,)"
      R"("drink_water_value":1,"micro_workout_value":1,"cardio_workout_value":1,"meal_timing_value":1,)"
      R"("health_hack_value":1}})",
      today);
  EXPECT_FALSE(full.BootcampWeightScreenShown);
  EXPECT_EQ(full.WeightValue->Find("2025-12-29") ? *full.WeightValue->Find("2025-12-29") : 0.f, 157.5f);
  EXPECT_EQ(full.CategoryCalendarValue->Keys(), (std::vector<std::string>{"2026-01-02", today}));
  EXPECT_EQ(*full.CategoryCalendarValue->Find("2026-01-02"), (List{4, 4, 0, 0, 0, 0}));
  EXPECT_EQ(*full.CategoryCalendarValue->Find(today), (List{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(full.BestHabitScoreDate, "2026-01-02");
  EXPECT_EQ(full.CurrentScore, 15);

  // Replies that are empty or not JSON give empty results.
  EXPECT_TRUE(habits::DayValues("").first.empty());
  EXPECT_TRUE(habits::DayValues("{\"sleep_more_value\":2}").second.empty());
  EXPECT_TRUE(habits::CalendarValues("<html>").empty());
}

TEST(HabitRules, KeptBodiesCarryNoTokenAndGoOutInTheServiceForm) {
  const std::string day = habits::HabitValuesBody("2026-01-05", {1, 2, 3, 4, 0, 4});
  EXPECT_EQ(day.find("access_token"), std::string::npos);
  EXPECT_EQ(habits::WithToken(day, "t\"k", false),
            R"({"access_token": "t\"k","bootcamp_date": "2026-01-05","sleep_more_value": 1,)"
            R"("drink_water_value": 2,"micro_workout_value": 3,"cardio_workout_value": 4,)"
            R"("meal_timing_value": 0,"health_hack_value": 4})");
  EXPECT_EQ(habits::WithToken(habits::WeightBody("2026-01-05", 157.5f), "tk", true),
            R"({"access_token":"tk","record_date":"2026-01-05","weight":157.5})");
  EXPECT_EQ(habits::WeightBody("2026-01-05", 160.f), R"({"record_date":"2026-01-05","weight":160})");
}

using HabitStore = HabitFixture;

TEST_F(HabitStore, AFirstLoadFetchesTheSummaryAndASecondPhoneRestoresTodayAndTheWeights) {
  // The sign-in asked for the summary of a user without data: an empty record of their own.
  EXPECT_EQ(store->SummariesAsked(), 1);
  ASSERT_TRUE(Held().Id);
  EXPECT_EQ(*Held().Id, *State().SignUpInfo.UniqueID);
  EXPECT_TRUE(Held().BootcampWeightScreenShown);

  store->DayList("2026-01-05") = {3, 2, 0, 1, 4, 4};
  store->PostDayValues("2026-01-05", 0, "2026-01-05", Score(store->DayList("2026-01-05")));
  store->RecordWeight("2026-01-05", 157.5f);
  Settle();
  EXPECT_EQ(
      Service("/bc/get_bootcamp_values", {{"bootcamp_date", "2026-01-05"}}).value("sleep_more_value", 0), 3);
  EXPECT_EQ(Sent("/bc/add_weight").back().find("157.5") != std::string::npos, true);

  FreshPhone();
  store->LoadBootcampData();
  Settle();
  ASSERT_TRUE(Held().CategoryCalendarValue);
  EXPECT_EQ(*Held().CategoryCalendarValue->Find("2026-01-05"), (List{3, 2, 0, 1, 4, 4}));
  EXPECT_EQ(*Held().WeightValue->Find("2026-01-05"), 157.5f);
  EXPECT_FALSE(Held().BootcampTutorialShown);
  // The file is written, and the next load keeps the record in memory without asking again.
  EXPECT_FALSE(SavedFile().empty());
  const int asked = store->SummariesAsked();
  store->LoadBootcampData();
  Settle();
  EXPECT_EQ(store->SummariesAsked(), asked);
}

TEST_F(HabitStore, PreviousDayIsTheLatestBeforeTodayAndExerciseTimeSetsStrength) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"Tutorial", "2026-01-05", "2026-01-01", "2026-01-03"}, "2026-01-03"},
      {{"Tutorial", "2026-01-05"}, "2026-01-05"},
      {{"2025-12-31"}, "2025-12-31"},
      {{"2026-01-07", "2026-01-05", "2026-01-02"}, "2026-01-02"},  // a date after today is no previous day
  };
  for (const auto& [keys, previous] : cases) {
    Held().CategoryCalendarValue.emplace();
    for (const auto& key : keys) Held().CategoryCalendarValue->Set(key, {1, 0, 0, 0, 0, 0});
    store->UpdateData();
    EXPECT_EQ(Held().PrevHabitScoreDate, previous) << ::testing::PrintToString(keys);
    EXPECT_EQ(Held().PrevHabitScore, 5);
  }

  // A day without a list gets one; 60 s is level 0, 120 s level 1; exercise time overrides a higher
  // level set by hand. The record is always the one in memory, even after it has been replaced.
  Held().CategoryCalendarValue->Erase("2026-01-05");
  store->SaveWorkoutTime(60);
  EXPECT_EQ(*Held().CategoryCalendarValue->Find("2026-01-05"), (List{0, 0, 0, 0, 0, 0}));
  BootcampData replaced = Held();
  replaced.CategoryCalendarValue->Set("2026-01-05", {0, 0, 4, 0, 0, 0});
  Held() = replaced;
  store->SaveWorkoutTime(60);
  EXPECT_EQ((*Held().CategoryCalendarValue->Find("2026-01-05"))[2], 1);
  EXPECT_EQ(*Held().MicroworkoutTimeArray->Find("2026-01-05"), 120);
  EXPECT_EQ(*Saved().MicroworkoutTimeArray->Find("2026-01-05"), 120);
}

TEST_F(HabitStore, OfflineValuesGoUpHabitsFirstOnceEachWithTheCurrentToken) {
  http->online = false;
  State().IsInternetConnected = false;
  store->DayList("2026-01-04") = {1, 1, 1, 1, 1, 0};
  store->PostDayValues("2026-01-04", 0, "", 0);
  store->DayList("2026-01-05") = {2, 2, 2, 2, 2, 4};
  store->PostDayValues("2026-01-05", 0, "", 0);
  store->RecordWeight("2026-01-05", 160.f);
  store->DayList("2026-01-05")[0] = 4;
  store->PostDayValues("2026-01-05", 0, "", 0);  // replaces the kept body of that day, in its place
  ASSERT_EQ(Held().JsonBootcampvalue->Keys(), (std::vector<std::string>{"2026-01-04", "2026-01-05"}));
  EXPECT_EQ(SavedFile().find(token), std::string::npos) << "the token is not kept in the file";

  // A new sign-in gives a new token; the kept bodies go out with it.
  http->online = true;
  State().IsInternetConnected = true;
  token = SignInAgain();
  ASSERT_EQ(State().AccessToken, token);
  const std::size_t before = http->requests.size();
  std::vector<bool> heard;
  store->SendData([&](bool uploading) { heard.push_back(uploading); });
  Settle(12);
  std::vector<std::string> order;
  for (std::size_t i = before; i < http->requests.size(); ++i) {
    const auto& r = http->requests[i];
    if (r.url.ends_with("/bc/add_bootcamp_values") || r.url.ends_with("/bc/add_weight")) {
      auto body = nlohmann::json::parse(r.body);
      EXPECT_EQ(body["access_token"], token);
      order.push_back(body.contains("weight") ? "weight" : body["bootcamp_date"].get<std::string>());
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"2026-01-04", "2026-01-05", "weight"}));
  EXPECT_EQ(heard, (std::vector<bool>{true, true, true, false}));
  EXPECT_TRUE(Held().JsonBootcampvalue->empty());
  EXPECT_TRUE(Held().JsonBootcampWeight->empty());
  EXPECT_EQ(
      Service("/bc/get_bootcamp_values", {{"bootcamp_date", "2026-01-05"}}).value("sleep_more_value", 0), 4);
}

TEST_F(HabitStore, APhoneThatKnowsItIsOffKeepsTheValuesAtOnceWithoutAnError) {
  // The connection check has not run yet since the network went: the phone's own word counts.
  bool reachable = false;
  web->Hooks().networkReachable = [&] { return reachable; };
  ASSERT_TRUE(State().IsInternetConnected);
  const std::size_t before = http->requests.size();
  store->DayList("2026-01-05") = {3, 0, 0, 0, 0, 0};
  store->PostDayValues("2026-01-05", 0, "", 0);
  store->RecordWeight("2026-01-05", 161.f);
  Settle();
  EXPECT_EQ(http->requests.size(), before);
  EXPECT_FALSE(Dialog());
  EXPECT_TRUE(Held().JsonBootcampvalue && Held().JsonBootcampvalue->Contains("2026-01-05"));
  EXPECT_TRUE(Held().JsonBootcampWeight && Held().JsonBootcampWeight->Contains("2026-01-05"));
  reachable = true;
  store->SendData([](bool) {});
  Settle(12);
  EXPECT_TRUE(Held().JsonBootcampvalue->empty());
  EXPECT_TRUE(Held().JsonBootcampWeight->empty());
}

TEST_F(HabitStore, AnUploadStoppedEarlyEndsAndKeepsTheRest) {
  State().IsInternetConnected = false;
  store->DayList("2026-01-05") = {2, 2, 2, 2, 2, 4};
  store->PostDayValues("2026-01-05", 0, "", 0);
  State().IsInternetConnected = true;
  http->forcedReplies["/krv_api/bc/add_bootcamp_values"] = R"({"error":"Try again later"})";
  std::vector<bool> heard;
  store->SendData([&](bool uploading) { heard.push_back(uploading); });
  Settle();
  EXPECT_EQ(heard.back(), false);
  EXPECT_FALSE(store->IsUploading());
  EXPECT_EQ(Held().JsonBootcampvalue->size(), 1u);
}

// A reply that comes as a success but is no word that anything was stored (cut off, or bytes from a
// broken proxy) keeps the day and the weight, for a post and for an upload of kept bodies alike; they go
// up once the service answers again.
TEST_F(HabitStore, AReplyThatSaysNothingStoredKeepsTheValues) {
  for (const std::string garbage : {"", "[[[[[", "<html>", "null", "false"}) {
    SCOPED_TRACE(garbage);
    for (const char* path : {"/krv_api/bc/add_bootcamp_values", "/krv_api/bc/add_weight"})
      http->forcedReplies[path] = garbage;
    store->DayList("2026-01-05") = {3, 3, 3, 3, 3, 3};
    store->PostDayValues("2026-01-05", 0, "", 0);
    store->RecordWeight("2026-01-05", 158.f);
    Settle();
    store->SendData([](bool) {});
    Settle(12);
    EXPECT_TRUE(Held().JsonBootcampvalue && Held().JsonBootcampvalue->Contains("2026-01-05"));
    EXPECT_TRUE(Held().JsonBootcampWeight && Held().JsonBootcampWeight->Contains("2026-01-05"));
    for (int i = 0; i < 4 && Dialog(); ++i) Answer(MessageScreenResult::OK);
    http->forcedReplies.clear();
    store->SendData([](bool) {});
    Settle(12);
    EXPECT_TRUE(Held().JsonBootcampvalue->empty());
    EXPECT_TRUE(Held().JsonBootcampWeight->empty());
  }
  EXPECT_EQ(
      Service("/bc/get_bootcamp_values", {{"bootcamp_date", "2026-01-05"}}).value("sleep_more_value", 0), 3);
}

TEST_F(HabitStore, ReplacingTheRecordKeepsWhatTheServiceHasNotAccepted) {
  State().IsInternetConnected = false;
  store->DayList("2026-01-05") = {4, 4, 4, 4, 4, 4};
  store->PostDayValues("2026-01-05", 0, "", 0);
  store->RecordWeight("2026-01-05", 150.f);
  store->SaveWorkoutTime(100);
  State().IsInternetConnected = true;

  // A summary adopted now (the saved record has no best day) carries them over.
  Held().BestHabitScoreDate.clear();
  const BootcampData file = Held();
  Held() = BootcampData{};
  SaveSystem::SaveBootcampData(file);
  store->LoadBootcampData();
  Settle();
  EXPECT_EQ(Held().JsonBootcampvalue->size(), 1u);
  EXPECT_EQ(Held().JsonBootcampWeight->size(), 1u);
  EXPECT_EQ(*Held().CategoryCalendarValue->Find("2026-01-05"), (List{4, 4, 1, 4, 4, 4}));
  EXPECT_EQ(*Held().WeightValue->Find("2026-01-05"), 150.f);
  EXPECT_EQ(*Held().MicroworkoutTimeArray->Find("2026-01-05"), 100);
  EXPECT_FALSE(Held().BootcampWeightScreenShown);

  // A failure reply keeps the user's own record.
  http->forcedReplies["/krv_api/bc/get_summary"] = R"({"error":"Try again later"})";
  store->LoadAllData();
  Settle();
  EXPECT_EQ(Held().JsonBootcampvalue->size(), 1u);
}

TEST_F(HabitStore, AnotherUserSeesNoneOfIt) {
  store->DayList("2026-01-05") = {4, 4, 4, 4, 4, 4};
  store->RecordWeight("2026-01-05", 150.f);
  State().IsInternetConnected = false;
  store->PostDayValues("2026-01-05", 0, "", 0);
  State().IsInternetConnected = true;
  const std::string first = *State().SignUpInfo.UniqueID;

  // Before any load has run for the next user, whatever reads or saves the held record gets none of
  // the first user's: it is not written under the next user's file, and reads find it emptied.
  State().SignUpInfo.UniqueID = "20002";
  EXPECT_FALSE(SaveSystem::SaveBootcampData(Held()));
  EXPECT_FALSE(files->Read("20002_bootcampDatafile.krv"));
  EXPECT_FALSE(PersistenceManager::GetSharedInstance().SignedInBootcampData().Id);
  State().SignUpInfo.UniqueID = first;

  SignedInUser("other.user@example.com");
  const std::string second = *State().SignUpInfo.UniqueID;
  ASSERT_NE(second, first);
  ASSERT_TRUE(Held().Id);
  EXPECT_EQ(*Held().Id, second);
  EXPECT_FALSE(Held().CategoryCalendarValue && Held().CategoryCalendarValue->Contains("2026-01-05") &&
               Score(*Held().CategoryCalendarValue->Find("2026-01-05")) > 0);
  EXPECT_FALSE(Held().WeightValue && !Held().WeightValue->empty());
  EXPECT_FALSE(Held().JsonBootcampvalue && !Held().JsonBootcampvalue->empty());
  std::vector<bool> heard;
  store->SendData([&](bool u) { heard.push_back(u); });
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_NE(files->Read(first + "_bootcampDatafile.krv").value_or("").find("bootcamp_date"),
            std::string::npos);

  // A summary asked for one user and answered after another has signed in is dropped.
  Held() = BootcampData{};
  store->LoadAllData();
  State().SignUpInfo.UniqueID = first;
  Settle();
  EXPECT_FALSE(Held().Id);
}

TEST_F(HabitStore, AnAcceptedPostDropsTheOlderKeptBodyButNotANewerOne) {
  State().IsInternetConnected = false;
  store->DayList("2026-01-05") = {1, 0, 0, 0, 0, 0};
  store->PostDayValues("2026-01-05", 0, "", 0);
  State().IsInternetConnected = true;
  store->DayList("2026-01-05") = {2, 0, 0, 0, 0, 0};
  store->PostDayValues("2026-01-05", 0, "", 10);
  Settle();
  EXPECT_FALSE(Held().JsonBootcampvalue->Contains("2026-01-05"));

  // A body kept while an upload of the same day is on its way stays for the next upload.
  State().IsInternetConnected = false;
  store->PostDayValues("2026-01-05", 0, "", 0);
  State().IsInternetConnected = true;
  store->SendData({});
  store->DayList("2026-01-05") = {3, 0, 0, 0, 0, 0};
  State().IsInternetConnected = false;
  store->PostDayValues("2026-01-05", 0, "", 0);
  State().IsInternetConnected = true;
  Settle();
  // It goes up after the one that was on its way, which did not take it along.
  EXPECT_TRUE(Held().JsonBootcampvalue->empty());
  EXPECT_EQ(
      Service("/bc/get_bootcamp_values", {{"bootcamp_date", "2026-01-05"}}).value("sleep_more_value", 0), 3);
}

TEST_F(HabitStore, ADamagedFileIsSetAsideAndTheSummaryTakesOver) {
  files->Write(FileName(), "\x01garbage");
  Held() = BootcampData{};
  const int asked = store->SummariesAsked();
  EXPECT_NO_THROW(store->LoadBootcampData());
  Settle();
  EXPECT_EQ(store->SummariesAsked(), asked + 1);
  EXPECT_TRUE(files->Read(FileName() + ".bad"));
  EXPECT_TRUE(Held().Id);
}

}  // namespace
}  // namespace corvane::testing
