/*
 * Checks how a finished run becomes a post: the JSON body, the accumulated-time bookkeeping, which
 * of the two end screens sends it, and what the reply leads to. The first two tests call the plain
 * functions on a GameState. The others drive ExercisePost with fake services and an in-memory
 * queue, so the state left by one call decides what the next does. Runs that fail or cannot be
 * sent must remain in the queue.
 */
#include "minigame/exercise.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using corvane::MemoryFiles;
using testing::FakeServices;
using Json = nlohmann::ordered_json;

void EnduranceRun(GameState& run, int game) {
  run.CurrenPremiumGameType = static_cast<PremiumGameType>(game);
  run.CurrentChallegeType = ChallengeType::SinglePlayer;
  run.CurrentGameType = GameType::Endurance;
  run.CurrentGameInfo->ChallengeCode = "ZEN1";
}

TEST(ExerciseBody, KeysInOrderWithEachWritersVariants) {
  GameOverInfo info{240, 63.5f};
  GameState run;
  EnduranceRun(run, 12);
  // Compared as text, because the order of the keys and the quoting of the numbers are part of
  // what is checked.
  EXPECT_EQ(BuildExerciseBody(info, run, "tok", "2026-12-28 21:00:00", ExerciseWriter::RestartMenu),
            R"({"score":"240","duration":"63.5","access_token":"tok","session":"0","application_id":"12",)"
            R"("game_type":"Endurance","challenge_code":"ZEN1","created_date":"2026-12-28 21:00:00",)"
            R"("baseline_level":"0","baseline_level_status":"0"})");

  run.CurrentChallegeType = ChallengeType::GameMixGame;
  Json mix = Json::parse(BuildExerciseBody(info, run, "tok", "d", ExerciseWriter::RestartMenu));
  // A mix belongs to no single game, so its id is 0 although the run still holds game 12.
  EXPECT_EQ(mix["application_id"], "0");

  GameState match;
  EnduranceRun(match, game_ids::kAirhockeyMultiplayer);
  GameOverInfo matchInfo{3, 10};
  // The same match gives different bodies: the restart menu converts the score and sets the
  // baseline level, while the game-over screen sends the raw 3.
  Json fromMenu = Json::parse(BuildExerciseBody(matchInfo, match, "t", "d", ExerciseWriter::RestartMenu));
  EXPECT_EQ(fromMenu["score"], "80");
  EXPECT_EQ(fromMenu["baseline_level"], "1");
  Json fromGameOver =
      Json::parse(BuildExerciseBody(matchInfo, match, "t", "d", ExerciseWriter::GameOverScreen));
  EXPECT_EQ(fromGameOver["score"], "3");
  EXPECT_EQ(fromGameOver["baseline_level"], "0");

  EXPECT_EQ(FormatDuration(180), "180");
  // The sign is dropped, so a negative time is sent as its size.
  EXPECT_EQ(FormatDuration(-2.25f), "2.25");
}

TEST(ExerciseBody, AccumulatedBookkeeping) {
  struct Case {
    int achieved, total, played, countDown, achievedAfter;
    const char* code;
  };
  const Case cases[] = {
      {100, 120, 50, 120, 999, "ACC_2026-12-28 21:00:00"},  // passed the target: the code gets the date
      {0, 120, 150, 120, 999, "ACC"},                       // passed at once: the code stays
      {20, 120, 30, 70, 50, "ACC"},
      {60, 120, 60, 120, 120, "ACC"},  // exactly reached
  };
  for (const Case& c : cases) {
    GameState run;
    run.CurrentGameType = GameType::Accumulated;
    run.CurrentGameInfo->ChallengeCode = "ACC";
    run.AccumulatedUserAchived = c.achieved;
    run.ChallengeTotalTime = c.total;
    // 999 differs from every sum in the table, so it can only appear as the achieved time if the
    // target was copied.
    run.AccumulatedTargetTime = 999;
    GameOverInfo info{10, static_cast<float>(c.played)};
    BookAccumulatedRun(run, info, "2026-12-28 21:00:00");
    EXPECT_EQ(run.CurrentGameInfo->CountDownTime, c.countDown) << c.achieved << "+" << c.played;
    EXPECT_EQ(run.AccumulatedUserAchived, c.achievedAfter);
    EXPECT_EQ(run.CurrentGameInfo->ChallengeCode, c.code);
  }
}

TEST(ExercisePost, OneRunOnePostWhicheverScreenEndsIt) {
  FakeServices services;
  MemoryFiles files;
  LocalExerciseDataController queue(files, services);
  ExercisePost post(services, queue);
  EnduranceRun(services.run, 12);
  GameOverInfo info{240, 63.5f};

  // A count-down that ran out: the game-over screen posts it.
  services.run.IsGameCompletedCountDownOver = true;
  EXPECT_TRUE(post.FromGameOverScreen(info));
  EXPECT_FALSE(post.FromGameOverScreen(info));
  // Ended from the menu: the menu posts, the game-over screen after it does not.
  services.run.IsGameCompletedCountDownOver = true;
  EXPECT_TRUE(post.FromRestartMenu(info));
  EXPECT_FALSE(post.FromGameOverScreen(info));
  EXPECT_EQ(services.sent.size(), 2u);

  // A mix: the game-over screen sends "-", the level games and single-phone play are never posted here.
  services.run.CurrentChallegeType = ChallengeType::GameMixGame;
  services.run.IsGameCompletedCountDownOver = true;
  post.FromGameOverScreen(info);
  EXPECT_EQ(Json::parse(services.sent.back())["challenge_code"], "-");
  services.run.CurrentChallegeType = ChallengeType::SinglePhone;
  services.run.IsGameCompletedCountDownOver = true;
  EXPECT_FALSE(post.FromRestartMenu(info));
  // The flag is cleared even though nothing was posted, so it cannot make a later game-over screen
  // post this run.
  EXPECT_FALSE(services.run.IsGameCompletedCountDownOver);
  EXPECT_EQ(services.sent.size(), 3u);
}

TEST(ExercisePost, AnAccumulatedRunCountsOnceThoughTheMenuAndTheGameOverScreenBothSeeIt) {
  FakeServices services;
  MemoryFiles files;
  LocalExerciseDataController queue(files, services);
  ExercisePost post(services, queue);
  EnduranceRun(services.run, 12);
  services.run.CurrentGameType = GameType::Accumulated;
  services.run.ChallengeTotalTime = 300;
  GameOverInfo info{10, 40};
  post.FromRestartMenu(info);
  post.FromGameOverScreen(info);
  EXPECT_EQ(services.run.AccumulatedUserAchived, 40);
  EXPECT_EQ(services.run.CurrentGameInfo->CountDownTime, 260);
  // Without NewRun the same 40 seconds would not be booked again; after it they count as a second
  // run, 40 + 40 = 80.
  post.NewRun();
  post.FromRestartMenu(info);
  EXPECT_EQ(services.run.AccumulatedUserAchived, 80);
}

TEST(ExercisePost, RepliesDecideTheMessageAndTheStreak) {
  FakeServices services;
  MemoryFiles files;
  LocalExerciseDataController queue(files, services);
  ExercisePost post(services, queue);
  EnduranceRun(services.run, 12);
  GameOverInfo info{10, 20};

  post.FromRestartMenu(info);
  // Two kinds of failure with different messages: an error status, and a status of 200 whose reply
  // is still not a success.
  services.Answer(500, false);
  EXPECT_NE(services.messages.back().find("saved and uploaded"), std::string::npos);
  post.FromRestartMenu(info);
  services.Answer(200, false);
  EXPECT_NE(services.messages.back().find("exercise creation"), std::string::npos);
  EXPECT_EQ(queue.ExerciseDatas().size(), 2u);  // both failures stay queued

  const size_t before = services.messages.size();
  // Only reaching 5 brings a message: the first 5 does, the repeat does not, 3 ends the streak,
  // and the last 5 brings it again.
  for (const char* streak : {"5", "5", "3", "5"}) {
    post.FromRestartMenu(info);
    services.Answer(200, true, std::string(R"({"rank":"4","current_streak":")") + streak + "\"}");
  }
  EXPECT_EQ(services.messages.size() - before, 2u);  // once at 5, again after the streak broke
  EXPECT_EQ(services.progressUpdates, 4);
  // Each success removes only its own run, so the two earlier failures are still waiting.
  EXPECT_EQ(queue.ExerciseDatas().size(), 2u);

  services.online = false;
  post.FromRestartMenu(info);
  // Offline nothing is sent at all; the run goes straight into the queue as the third entry.
  EXPECT_TRUE(services.pending.empty());
  EXPECT_EQ(queue.ExerciseDatas().size(), 3u);
}

}  // namespace
}  // namespace corvane
