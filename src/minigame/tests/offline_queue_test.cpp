/*
 * Finished runs are queued, kept in a file and posted to the service, and these tests follow them
 * along that path. `Body` makes the upload text, the controller stores it in the in-memory files,
 * and a flush posts one record at a time to the fake services, where it waits until the test
 * answers it. Building a second controller over the same files plays the part of an app restart.
 * The signed-in user and token are plain fields of the fake, so a test can change them between
 * steps.
 */
#include "minigame/offline_queue.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using corvane::MemoryFiles;
using testing::FakeServices;
using Json = nlohmann::ordered_json;

// `extra` goes in front of the first key and has to bring its own trailing comma. The last digit
// of the score becomes the last digit of the time, so score 2 is dated 20:00:02 and small scores
// give distinct records. The baseline fields are present for every game, which lets tests see
// where they are dropped.
std::string Body(int game, int score, std::string extra = "") {
  return "{" + extra + R"("score":")" + std::to_string(score) +
         R"(","duration":"30","access_token":"secret",)" + R"("session":"0","application_id":")" +
         std::to_string(game) +
         R"(","game_type":"CountDown","challenge_code":"C","created_date":"2026-12-28 20:00:0)" +
         std::to_string(score % 10) + R"(","baseline_level":"7","baseline_level_status":"1"})";
}

struct QueueTest : ::testing::Test {
  // `services` and `files` are declared before `queue` because its initializer calls `Make`, which
  // uses both; members are built in the order of declaration.
  FakeServices services;
  MemoryFiles files;
  std::vector<bool> told;
  std::unique_ptr<LocalExerciseDataController> queue = Make();

  std::unique_ptr<LocalExerciseDataController> Make() {
    return std::make_unique<LocalExerciseDataController>(files, services);
  }
  void Flush() {
    queue->SendNextExerciseData([this](bool sending) { told.push_back(sending); });
  }
};

TEST_F(QueueTest, SurvivesARestartAndIsSentInOrderWithTheCurrentToken) {
  for (int score : {1, 2, 3}) queue->AddToExerciseDataList(Body(12, score));
  EXPECT_EQ(files.Files().count(LocalExerciseDataController::kFileName), 1u);
  EXPECT_EQ(files.Files().begin()->second.find("secret"), std::string::npos);  // no token on disk

  // The new controller is built before the old one is destroyed, so what it knows can come from
  // nothing but the shared files.
  queue = Make();  // the app restarts
  services.token = "token-now";
  Flush();
  Flush();  // asked again while sending: nothing extra
  ASSERT_EQ(services.pending.size(), 1u);
  // A reply brings out the next post, so three records take three rounds of answers.
  services.AnswerAll();
  services.AnswerAll();
  services.AnswerAll();
  ASSERT_EQ(services.sent.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Json body = Json::parse(services.sent[static_cast<size_t>(i)]);
    EXPECT_EQ(body["score"], std::to_string(i + 1));
    EXPECT_EQ(body["access_token"], "token-now");
    EXPECT_EQ(body["is_offline"], "1");
    // Game 12 is not a level game, so its baseline fields are left out of the upload.
    EXPECT_FALSE(body.contains("baseline_level"));
  }
  EXPECT_TRUE(queue->ExerciseDatas().empty());
  // An emptied queue still leaves a valid file, with an empty `$values` array.
  EXPECT_EQ(Json::parse(files.Files().begin()->second)["$values"].size(), 0u);
  EXPECT_EQ(told, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(services.progressUpdates, 3);
}

TEST_F(QueueTest, ARefusedRecordStaysButDoesNotHoldBackTheRest) {
  for (int score : {1, 2, 3}) queue->AddToExerciseDataList(Body(12, score));
  Flush();
  // Status 200 with false means the service was reached and said no. The flush then moves on to
  // scores 2 and 3, and score 1 stays queued.
  services.Answer(200, false);  // refused
  services.Answer(200, true);
  services.Answer(200, true);
  EXPECT_TRUE(services.pending.empty());
  ASSERT_EQ(queue->ExerciseDatas().size(), 1u);
  EXPECT_EQ(queue->ExerciseDatas()[0].score, "1");
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_FALSE(queue->IsUploading());

  // A lost connection stops the flush and keeps the records in order.
  queue->AddToExerciseDataList(Body(12, 4));
  Flush();
  // Status 0 means no answer came at all. The queue holds scores 1 and 4 here; after the first
  // fails the second is not tried, and both remain.
  services.Answer(0, false);
  EXPECT_TRUE(services.pending.empty());
  EXPECT_EQ(queue->ExerciseDatas().size(), 2u);
  EXPECT_EQ(told.back(), false);
}

TEST_F(QueueTest, RecordsGoOnlyWithTheirOwnersToken) {
  // This record belongs to the fixture's starting user, the `user-a` restored further down. It is
  // first in the queue, so the next flush must step over it to reach score 2.
  queue->AddToExerciseDataList(Body(12, 1));
  services.user = "user-b";
  services.token = "token-b";
  queue->AddToExerciseDataList(Body(12, 2));
  Flush();
  services.AnswerAll();
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(Json::parse(services.sent[0])["score"], "2");

  services.user = "user-a";
  services.token = "token-a";
  Flush();
  services.AnswerAll();
  ASSERT_EQ(services.sent.size(), 2u);
  EXPECT_EQ(Json::parse(services.sent[1])["access_token"], "token-a");
  EXPECT_TRUE(queue->ExerciseDatas().empty());
}

TEST_F(QueueTest, LevelGamesKeepTheirLevelAndResult) {
  queue->AddToExerciseDataList(Body(17, 1));
  queue->AddToExerciseDataList(Body(42, 2, R"("win_status":"1",)"));
  // The restart makes the level and the result pass through the file before they are sent.
  queue = Make();
  Flush();
  services.AnswerAll();
  services.AnswerAll();
  Json level = Json::parse(services.sent[0]);
  EXPECT_EQ(level["baseline_level"], "7");
  EXPECT_EQ(level["baseline_level_status"], "1");
  EXPECT_EQ(level.back(), "1");  // "is_offline" stays last
  Json match = Json::parse(services.sent[1]);
  // The JSON type keeps keys in their written order, so these checks cover position as well as
  // presence.
  EXPECT_EQ(match.begin().key(), "win_status");
}

TEST_F(QueueTest, SignOutEndsAFlushSoTheNextUserCanSend) {
  queue->AddToExerciseDataList(Body(12, 1));
  Flush();
  EXPECT_TRUE(queue->IsUploading());
  queue->OnSignedOut();
  EXPECT_FALSE(queue->IsUploading());
  services.Answer(0, false);  // the old reply arrives late
  Flush();
  // Sign-out ended the flush but kept the record, so after the late reply to the abandoned post
  // the same record goes out again.
  EXPECT_EQ(services.pending.size(), 1u);
}

TEST_F(QueueTest, AForcedSignOutThatTellsNobodyDoesNotBlockTheNextUser) {
  queue->AddToExerciseDataList(Body(12, 1));
  Flush();
  services.user = "user-b";  // signed out and in again, with the first post still unanswered
  services.token = "token-b";
  queue->AddToExerciseDataList(Body(12, 2));
  Flush();
  // `OnSignedOut` is not called here. The controller has to notice the change of user itself, or
  // the first user's unanswered post would hold up the second user.
  ASSERT_EQ(services.pending.size(), 2u);
  EXPECT_EQ(Json::parse(services.sent.back())["access_token"], "token-b");
}

TEST_F(QueueTest, ADamagedFileIsSetAsideAndTheQueueStartsEmpty) {
  // The text stops inside its first record, so there is no whole run to recover.
  files.Write(LocalExerciseDataController::kFileName, "{\"$values\": [ {\"score\": ");
  queue = Make();
  EXPECT_TRUE(queue->ExerciseDatas().empty());
  EXPECT_TRUE(files.Exists(std::string(LocalExerciseDataController::kFileName) + ".bad"));
  queue->AddToExerciseDataList(Body(12, 1));
  EXPECT_EQ(queue->ExerciseDatas().size(), 1u);
}

TEST_F(QueueTest, ADamagedFileGivesBackEveryWholeRunAndIsWrittenWholeAgain) {
  for (int score : {1, 2, 3}) queue->AddToExerciseDataList(Body(12, score));
  const std::string good = files.Read(LocalExerciseDataController::kFileName).value();
  const std::size_t second = good.find(R"("score":"2")"), third = good.find(R"("score":"3")");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> scores;  // of the runs that come back, in order
  };
  std::string flipped = good;
  // The match starts at the opening quote of the key, so the third byte after it falls inside the
  // word `score`. The byte 0xff cannot occur in valid UTF-8, which spoils that record and leaves
  // its neighbours readable.
  flipped[second + 3] = '\xff';  // a byte of the second run that is no longer text
  const std::vector<Case> cases = {
      {"cut in the third run", good.substr(0, third + 5), {"1", "2"}},
      {"a byte of the second run damaged", flipped, {"1", "3"}},
      {"its head lost", good.substr(good.find("\"$values\"")), {"1", "2", "3"}},
      {"noise", std::string(200, '\x9c'), {}},
  };
  // The cases share one file name, so the `.bad` copy must be replaced each time to match the
  // current text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.Write(LocalExerciseDataController::kFileName, c.text);
    queue = Make();
    std::vector<std::string> scores;
    for (const ExerciseData& d : queue->ExerciseDatas()) scores.push_back(d.score);
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(files.Read(std::string(LocalExerciseDataController::kFileName) + ".bad"), c.text)
        << "the file as it was is kept aside";
    // Written whole again at once: a restart reads the same runs without any repair.
    EXPECT_FALSE(Json::parse(files.Read(LocalExerciseDataController::kFileName).value(), nullptr, false)
                     .is_discarded());
    EXPECT_EQ(Make()->ExerciseDatas().size(), c.scores.size());
  }
}

TEST_F(QueueTest, ARunPostedLiveIsOnDiskUntilTheServiceTakesIt) {
  int replies = 0;
  // The run is written to disk before any reply arrives, and the caller's callback is still to be
  // called once when it does.
  queue->PostNow(Body(12, 5), [&](const ServiceReply&) { ++replies; });
  // Killed while the post is in flight: the run is still on disk for the next start.
  auto restarted = Make();
  EXPECT_EQ(restarted->ExerciseDatas().size(), 1u);
  // A flush meanwhile does not send the run that is in flight.
  Flush();
  EXPECT_EQ(services.pending.size(), 1u);
  services.Answer(200, true);
  EXPECT_EQ(replies, 1);
  EXPECT_TRUE(queue->ExerciseDatas().empty());
  // A fresh controller also finds nothing, which shows that the accepted run left the disk and not
  // just the list in memory.
  EXPECT_TRUE(Make()->ExerciseDatas().empty());
}

}  // namespace
}  // namespace corvane
