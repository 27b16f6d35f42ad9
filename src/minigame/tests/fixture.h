#pragma once

#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "minigame/exercise_post.h"
#include "minigame/offline_queue.h"
#include "minigame/services.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {

/// The app around the framework: posts are kept until the test answers them.
class FakeServices : public RunServices {
 public:
  struct Post {
    std::string body;
    std::function<void(const ServiceReply&)> done;
  };

  std::shared_ptr<GameState> state = std::make_shared<GameState>();
  GameState& run = *state;
  bool online = true;
  std::string token = "token-a";
  std::string user = "user-a";
  std::string now = "2026-12-28 21:00:00";
  std::deque<Post> pending;
  std::vector<std::string> sent;  // every body posted, in order
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, std::any>> scenes;
  int progressUpdates = 0;
  int streakFlag = 0;

  GameState& Run() override { return run; }
  bool IsOnline() const override { return online; }
  std::string AccessToken() const override { return token; }
  std::string UserId() const override { return user; }
  std::string LocalDateTime() const override { return now; }
  void PostExercise(std::string body, std::function<void(const ServiceReply&)> done) override {
    sent.push_back(body);
    pending.push_back({std::move(body), std::move(done)});
  }
  void ShowMessage(const std::string& title, const std::string& text) override {
    messages.push_back(title + ": " + text);
  }
  void SetBusy(bool) override {}
  void LoadScene(const std::string& scene, std::any argument) override {
    scenes.emplace_back(scene, std::move(argument));
  }
  void UpdateProgress(const std::string&, const std::string&) override { ++progressUpdates; }
  int StreakMessageFlag() const override { return streakFlag; }
  void SetStreakMessageFlag(int value) override { streakFlag = value; }

  /// Answers the oldest post.
  void Answer(int status, bool success, std::string text = "{}") {
    Post post = std::move(pending.front());
    pending.pop_front();
    post.done({status, success, std::move(text)});
  }
  void AnswerAll(int status = 200, bool success = true, std::string text = "{}") {
    while (!pending.empty()) Answer(status, success, text);
  }
};

/// An engine with the run services, the offline queue and the post registered.
struct FrameworkFixture {
  std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<LocalExerciseDataController> queue;
  std::shared_ptr<ExercisePost> post;
  Engine engine;

  FrameworkFixture() {
    queue = std::make_shared<LocalExerciseDataController>(*files, *services);
    post = std::make_shared<ExercisePost>(*services, *queue);
    engine.SetService<RunServices>(services);
    engine.SetService<LocalExerciseDataController>(queue);
    engine.SetService<ExercisePost>(post);
  }
};

}  // namespace corvane::testing
