#pragma once

#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "minigame/exercise_post.h"
#include "minigame/offline_queue.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "records/run.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include <deque>
#include <functional>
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
  bool busy = false;  // the spinner over everything
  std::shared_ptr<BusyState> busyState = std::make_shared<BusyState>([this](bool shown) { busy = shown; });

  GameState& Run() override { return run; }
  bool IsOnline() const override { return online; }
  std::string AccessToken() const override { return token; }
  std::string UserId() const override { return user; }
  std::string LocalDateTime() const override { return now; }
  void PostExercise(std::string body, std::function<void(const ServiceReply&)> done) override {
    sent.push_back(body);
    pending.push_back({std::move(body), std::move(done)});
  }
  void ShowMessage(const std::string& title, const std::string& text, std::function<void()> closed) override {
    messages.push_back(title + ": " + text);
    if (closed) closed();
  }
  BusyHold HoldBusy() override { return busyState->Hold(); }
  void HideBusy() override { busyState->Hide(); }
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

/// One game on the framework, for that game's own tests: the game and its scene registered, the router
/// that runs games, and the run set to that game, as the start scene leaves it.
struct GameFixture : ::testing::Test, FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
  const int gameId;

  GameFixture(void (*registerGame)(Engine&, GameRegistry&), int id) : gameId(id) {
    registerGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(id);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  }

  /// Opens the game's scene for a run of that kind (of `seconds` for a count-down), then runs one frame,
  /// or `settle` seconds when the game needs them before it plays.
  void Start(GameType mode, int seconds = 0, double settle = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow(registry->Find(gameId)->scene);
    if (settle > 0)
      engine.RunSeconds(settle);
    else
      engine.Frame();
  }

  /// Plays for some seconds: the player moves the board, or with none the board stays as it is.
  void Play(ScriptedPlayer* player, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      if (player) ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
  }

  /// Holds the board in one position for some seconds.
  void Hold(BoardMove move, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
    }
  }

  /// The score that the last scene opened (the game-over scene) was given.
  int EndScore() { return std::any_cast<GameOverInfo>(services->scenes.back().second).Score; }

  /// A count-down run of `seconds`, the rules' random source seeded with `seed`, played by `player` (or
  /// with the board held at `still`) until `after` seconds past its clock, with `each` after every
  /// frame: the score it ended with, or -1 when it did not end. It must end once.
  int CountDownScore(ScriptedPlayer* player, int seconds, int after, unsigned seed, BoardMove still = {},
                     const std::function<void()>& each = {}) {
    services->scenes.clear();
    engine.GetRandom().Seed(seed);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::CountDown, seconds);
    for (int i = 0; i < (seconds + after) * 60; ++i) {
      ApplyBoardMove(player ? player->Play(engine) : still, engine.Input());
      engine.Frame();
      if (each) each();
    }
    EXPECT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
    return services->scenes.empty() ? -1 : EndScore();
  }

  /// Two quick taps, then a moment for the run to answer them.
  void DoubleTap() {
    for (int tap = 0; tap < 2; ++tap) {
      engine.Input().touches = {Touch{1, TouchPhase::Ended}};
      engine.Frame();
      engine.Input().touches.clear();
      engine.Frame();
    }
    engine.RunSeconds(0.4);
  }
};

}  // namespace corvane::testing
