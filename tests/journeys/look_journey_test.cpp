#include "minigame/hud.h"
#include "minigame/look.h"
#include "minigame/own_run.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"
#include "tests/journeys/games.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

/// What the rules made of a seeded run: the score each second, and where the rules' random source
/// stood at the end.
struct Outcome {
  std::vector<std::string> scores;
  std::uint32_t nextRuleDraw = 0;
};

/// Plays one game by its scripted player from a fresh engine, with or without a storm of extra effects.
Outcome PlaySeeded(int gameId, bool extraEffects, double seconds) {
  testing::FrameworkFixture app;
  Engine& engine = app.engine;
  auto registry = std::make_shared<GameRegistry>();
  RegisterGames(engine, *registry);
  registry->RegisterScenes(engine);
  engine.SetService<GameRegistry>(registry);
  engine.PersistentScene().Create("Router").Add<MainGameController>();
  const GameEntry& game = *registry->Find(gameId);
  app.services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(gameId);
  app.services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  app.services->run.CurrentGameType = GameType::Endurance;
  engine.LoadSceneNow(game.scene);
  if (game.enterPlay) {
    engine.Frame();
    game.enterPlay(engine);
  }
  std::unique_ptr<ScriptedPlayer> player = game.player();

  Outcome out;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    if (extraEffects && i % 20 == 0) {
      Scene& scene = engine.ActiveScene();
      SparkBurst::Spawn(scene, {0, 0, 0}, {Color::Hex(0xFFFFFF), Color::Hex(0xFF00FF)}, 12, 4);
      if (i % 120 == 0)
        look::Shape(scene.Create("Extra"), "Fly", {0, 0, 0}, {0.2f, 0.2f}, {1, 1, 1, 1}, 5).Add<Firefly>();
      for (CameraShake* shake : engine.FindComponents<CameraShake>()) shake->Shake(0.1f, 0.2f);
    }
    ApplyBoardMove(player->Play(engine), engine.Input());
    engine.Frame();
    app.services->AnswerAll();
    if (i % 60 == 59) {
      std::string score = "-";
      if (auto* hud = engine.FindComponent<MiniGameHudController>()) score = hud->ScoreValue->Value();
      if (auto* hud = engine.FindComponent<GameHUDController>()) score = hud->ScoreText->Value();
      out.scores.push_back(score);
    }
  }
  out.nextRuleDraw = engine.GetRandom().NextUInt();
  return out;
}

struct LookJourney : ::testing::TestWithParam<int> {};

TEST_P(LookJourney, ExtraEffectsLeaveTheSeededRunAsItPlays) {
  // Effects draw from the looks' own source: sparks, fireflies and shakes spawned on top of a game's
  // own change neither its score from second to second nor any draw the rules make.
  const Outcome plain = PlaySeeded(GetParam(), false, 20);
  const Outcome busy = PlaySeeded(GetParam(), true, 20);
  EXPECT_EQ(plain.scores, busy.scores);
  EXPECT_EQ(plain.nextRuleDraw, busy.nextRuleDraw);
  EXPECT_NE(plain.scores.back(), "0") << "the scripted player scores, so the run's rules have been at work";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LookJourney, ::testing::ValuesIn(RegisteredGameIds()), GameCaseName);

}  // namespace
}  // namespace corvane
