// The framework's services as the app gives them, over the web client: what a reply to a workout's
// post must be for the run to leave the offline queue.

#include "minigame/app_services.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "minigame/offline_queue.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

constexpr const char* kBody =
    R"({"score":"30","duration":"3","access_token":"t","session":"0","application_id":"10",)"
    R"("game_type":"CountDown","challenge_code":"","created_date":"2026-03-01 10:00:00"})";

struct PostedRun {
  Engine engine;
  FakeHttp http;
  FakeWallClock clock;
  MemoryFiles files;
  AppRunServices services{engine};
  LocalExerciseDataController queue{files, services};

  PostedRun() {
    engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, DefaultWebServiceSettings());
  }
  /// Posts the run, answers the post and says whether the run is still queued.
  bool Queued(int status, const std::string& reply) {
    http.Answer("POST", "*", status, reply);
    bool answered = false;
    queue.PostNow(kBody, [&](const ServiceReply&) { answered = true; });
    http.Deliver();
    EXPECT_TRUE(answered);
    return !queue.ExerciseDatas().empty();
  }
};

TEST(WorkoutPost, OnlyTheServicesWordThatItStoredTheRunTakesItFromTheQueue) {
  struct Case {
    int status;
    std::string reply;
    bool queued;
  } cases[] = {
      {200, R"({"rank":"3","current_streak":"1","recent_exercises":[]})", false},
      {200, "{}", false},                   // a success without a rank is still a success
      {200, "\x8f\x01\x7f garbage", true},  // bytes from something that is not the service
      {200, R"({"a": [1)", true},           // cut off
      {200, "[]", true},
      {200, "", true},
      {200, R"({"error":"Invalid data"})", true},  // refused
      {500, "{}", true},
  };
  for (const Case& c : cases) {
    PostedRun run;
    EXPECT_EQ(run.Queued(c.status, c.reply), c.queued) << c.status << " " << c.reply;
  }
}

}  // namespace
}  // namespace corvane
