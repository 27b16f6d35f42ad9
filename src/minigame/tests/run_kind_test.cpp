#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/ports/display.h"
#include "minigame/game_over.h"
#include "minigame/start_scene.h"
#include "minigame/tests/fixture.h"
#include "webservice/tests/fakes.h"
#include "webservice/web_service_manager.h"

#include "engine/ports/display.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

/// The start screen of a single run, against a service that answers each request only when the test
/// says so: the replies of the two run kinds' challenges can be made to cross as a slow network does.
struct RunKinds : ::testing::Test, testing::FrameworkFixture {
  testing::FakeHttp http;
  testing::FixedClock clock;

  RunKinds() {
    engine.PersistentScene().Create("preferences").Add<PersistenceManager>();
    engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, DefaultWebServiceSettings());
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    GameState& run = services->run;
    run.CurrenPremiumGameType = static_cast<PremiumGameType>(12);
    run.CurrentChallegeType = ChallengeType::SinglePlayer;
    run.CurrentGameType = GameType::Endurance;
    engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
    engine.RegisterScene("Elsewhere", [](Scene&) {});
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(1.2);  // the run kinds come a second after the screen, and Endurance asks at once
  }

  StartGameController& Start() { return *engine.FindComponent<StartGameController>(true); }
  SetTimerScreenController& Timer() { return *engine.FindComponent<SetTimerScreenController>(true); }
  const GameInfo& Info() { return *services->run.CurrentGameInfo; }

  /// Answers the oldest waiting request to the path whose body holds `with`.
  void Answer(std::string_view path, std::string_view with, std::string body) {
    for (size_t i = 0; i < http.pending.size(); ++i) {
      const HttpRequest& r = http.pending[i].request;
      if (r.url.ends_with(path) && r.body.find(with) != std::string::npos) {
        http.Reply(i, 200, std::move(body));
        engine.Frame();
        return;
      }
    }
    ADD_FAILURE() << "no request to " << path << " with " << with << " waits";
  }
  /// The bodies of the requests sent to the path.
  std::vector<Json> Sent(std::string_view path) {
    std::vector<Json> out;
    for (const HttpRequest& r : http.sent)
      if (r.url.ends_with(path)) out.push_back(Json::parse(r.body));
    return out;
  }
  void PlayNow(const char* minutes, const char* seconds) {
    Timer().Fields().setMinute->Type(minutes);
    Timer().Fields().setSecond->Type(seconds);
    Timer().PlayNow->Click();
    engine.Frame();
  }
};

constexpr const char* kEndurance = R"("game_type":"1")";
constexpr const char* kCountDown = R"("game_type":"2")";
constexpr const char* kEnduranceChallenge =
    R"({"code":"END1","challenge_type":"1","game_type":"1","set_time":"0","stepup_time":"0"})";
constexpr const char* kCountDownChallenge =
    R"({"code":"CD5","challenge_type":"1","game_type":"2","set_time":"150","stepup_time":"0"})";
constexpr const char* kNewCountDownChallenge =
    R"({"code":"CD9","challenge_type":"1","game_type":"2","set_time":"35","stepup_time":"0"})";

TEST_F(RunKinds, CountdownTappedWhileTheEnduranceChallengeIsBeingMadeGetsACountDownChallengeOfItsOwn) {
  Answer("/get_zentrial", kEndurance, "null");  // a new user: the endurance challenge is made
  ASSERT_EQ(Sent("/challenges").size(), 1u);
  Start().Countdown->Click();
  ASSERT_TRUE(Timer().GetObject().ActiveSelf());
  Answer("/challenges", kEndurance, R"({"code":"END1"})");  // the endurance chain comes in late...
  Answer("/get_zentrial", kCountDown, "null");              // ...around the count-down's own reply
  for (const auto& pending : http.pending)  // what the stale chain would read back is never asked for
    EXPECT_EQ(pending.request.url.find("/get_challenge"), std::string::npos);
  EXPECT_NE(Info().ChallengeCode.value_or(""), "END1");
  PlayNow("00", "35");
  EXPECT_TRUE(Sent("/challenges/update_time").empty()) << "the endurance challenge is left alone";
  const std::vector<Json> made = Sent("/challenges");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]["game_type"], "2");
  EXPECT_EQ(made[1]["set_time"], "35");
  Answer("/challenges", kCountDown, R"({"code":"CD9"})");
  Answer("/get_challenge", "CD9", kNewCountDownChallenge);
  EXPECT_EQ(Info().ChallengeCode, "CD9");
  EXPECT_EQ(Info().GameType, GameType::CountDown);
  EXPECT_EQ(services->run.CurrentGameType, GameType::CountDown);
  EXPECT_TRUE(services->messages.empty());
}

TEST_F(RunKinds, AReplyActsOnlyForTheKindItWasAskedFor) {
  // The endurance chain reads its challenge back after Countdown was chosen, and the user already
  // has a count-down challenge: Play Now changes that one's time and nothing else.
  Answer("/get_zentrial", kEndurance, "null");
  Answer("/challenges", kEndurance, R"({"code":"END1"})");
  Start().Countdown->Click();
  Answer("/get_zentrial", kCountDown, kCountDownChallenge);
  EXPECT_EQ(Timer().Fields().setMinute->Value(), "02");
  EXPECT_EQ(Timer().Fields().setSecond->Value(), "30");
  Answer("/get_challenge", "END1", kEnduranceChallenge);  // stale: dropped
  EXPECT_EQ(Info().ChallengeCode, "CD5");
  PlayNow("01", "00");
  const std::vector<Json> updates = Sent("/challenges/update_time");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["challenge_code"], "CD5");
  EXPECT_EQ(updates[0]["set_time"], "60");
  EXPECT_EQ(Sent("/challenges").size(), 1u) << "no second challenge is made";

  // And back: a count-down reply that comes after Endurance was chosen again leaves the endurance run be.
  http.pending.clear();
  Start().Endurance->Click();
  Answer("/get_zentrial", kEndurance, kEnduranceChallenge);
  EXPECT_EQ(Info().ChallengeCode, "END1");
  EXPECT_EQ(services->run.CurrentGameType, GameType::Endurance);
}

TEST_F(RunKinds, PlayNowBeforeTheCountDownChallengeIsKnownPutsTheTimeIntoItOnceItComes) {
  Answer("/get_zentrial", kEndurance, kEnduranceChallenge);
  Start().Countdown->Click();
  EXPECT_FALSE(Info().ChallengeCode) << "the endurance code does not go out with a count-down run";
  PlayNow("00", "45");
  EXPECT_TRUE(Sent("/challenges").empty()) << "no challenge is made before the user's own is known";
  EXPECT_TRUE(Sent("/challenges/update_time").empty());
  // The start screen is gone by the time the service answers: the run still gets its challenge.
  engine.LoadSceneNow("Elsewhere");
  engine.Frame();
  Answer("/get_zentrial", kCountDown, kCountDownChallenge);
  const std::vector<Json> updates = Sent("/challenges/update_time");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["challenge_code"], "CD5");
  EXPECT_EQ(updates[0]["set_time"], "45");
  Answer("/challenges/update_time", "CD5", "true");
  Answer("/get_challenge", "CD5", kCountDownChallenge);
  EXPECT_EQ(Info().ChallengeCode, "CD5");
  EXPECT_EQ(Info().CountDownTime, 45);
}

/// A screen that only remembers its drawing quality.
struct QualityDisplay : DisplayPort {
  int quality = DisplayPort::kHighQuality;
  void SetOrientation(ScreenOrientation) override {}
  ScreenOrientation Orientation() const override { return ScreenOrientation::LandscapeLeft; }
  void SetQualityLevel(int level) override { quality = level; }
  int QualityLevel() const override { return quality; }
  void SetNeverSleep(bool) override {}
  SafeArea SafeInsets() const override { return {}; }
  Vec2 Size() const override { return {844, 390}; }
};

TEST_F(RunKinds, OnlyTheHeaviestWorldsOfferTheQualityChoiceAndStartAtTheMiddleOne) {
  auto display = std::make_shared<QualityDisplay>();
  engine.SetService<DisplayPort>(display);
  struct Case {
    int game;
    bool offered;
  } cases[] = {{12, false}, {31, false}, {34, true}, {16, true}, {4, true}, {38, true}};
  for (const Case& c : cases) {
    display->quality = DisplayPort::kHighQuality;
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(c.game);
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(0.2);
    EXPECT_EQ(Start().QualitySettingsGroup->Visible(), c.offered) << c.game;
    EXPECT_EQ(display->quality, c.offered ? DisplayPort::kMediumQuality : DisplayPort::kHighQuality)
        << c.game;
  }
  Start().LowQuality->Click();
  EXPECT_EQ(display->quality, DisplayPort::kLowQuality);
  Start().HighQuality->Click();
  EXPECT_EQ(display->quality, DisplayPort::kHighQuality);
}

TEST_F(RunKinds, ThePlankTimerAloneOffersItsModesOutsideMixesAndGroupChallengesShowingTheStoredOne) {
  auto& navigator = engine.PersistentScene().Create("Navigator").Add<ScreenNavigationController>();
  navigator.PlankTimerGameMode = PlankTimerMode::Freestyle;
  struct Case {
    int game;
    ChallengeType challenge;
    bool offered;
  } cases[] = {{12, ChallengeType::SinglePlayer, false},
               {20, ChallengeType::GameMixGame, false},
               {20, ChallengeType::MultiPlayer, false},
               {20, ChallengeType::SinglePlayer, true}};
  for (const Case& c : cases) {
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(c.game);
    services->run.CurrentChallegeType = c.challenge;
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(0.2);
    EXPECT_EQ(Start().GameModes->Visible(), c.offered) << c.game;
  }
  // Dynamic, Static, Freestyle in that order; the stored mode is the one on.
  ASSERT_EQ(Start().GameModeToggles.size(), 3u);
  EXPECT_TRUE(Start().GameModeToggles[2]->IsOn());
  Start().GameModeToggles[0]->Click();
  EXPECT_EQ(navigator.PlankTimerGameMode, PlankTimerMode::Dynamic);
  Start().GameModeToggles[1]->Click();
  EXPECT_EQ(navigator.PlankTimerGameMode, PlankTimerMode::Static);
  EXPECT_FALSE(Start().GameModeToggles[0]->IsOn());
}

TEST_F(RunKinds, WithoutAConnectionTheStartAndTheEndShowTheBestThePhoneLastKnew) {
  auto startAgain = [this] {
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(0.2);
  };
  auto gameOver = [this](int score, float seconds) -> KRVGameOverScreen& {
    engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
    Scene& scene = engine.LoadSceneNow(scenes::kGameOver);
    GameOverInfo info;
    info.Score = score;
    info.Time = seconds;
    scene.FindComponent<GameOverSceneController>()->Arguments = info;
    engine.Frame();
    services->AnswerAll();
    return *engine.FindComponent<KRVGameOverScreen>();
  };
  Answer("/user/best_score_and_time", R"("game_id")", R"({"best_score":"129","best_time":"95"})");
  EXPECT_EQ(Start().TopScore->Value(), "129");

  services->online = false;
  startAgain();
  EXPECT_EQ(Start().TopScore->Value(), "129");
  EXPECT_EQ(Start().TopTime->Value(), "1:35");
  EXPECT_EQ(gameOver(80, 60).topText->Value(), "129");

  // A better run played offline is the best the phone knows from then on; another user has none.
  gameOver(140, 100);
  startAgain();
  EXPECT_EQ(Start().TopScore->Value(), "140");
  EXPECT_EQ(Start().TopTime->Value(), "1:40");
  services->user = "user-b";
  startAgain();
  EXPECT_EQ(Start().TopScore->Value(), "-");
  EXPECT_EQ(gameOver(10, 5).topText->Value(), "0");
}

}  // namespace
}  // namespace corvane
