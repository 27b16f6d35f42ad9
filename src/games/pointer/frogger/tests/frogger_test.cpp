#include "games/pointer/frogger/frogger.h"
#include "games/pointer/frogger/frogger_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct FroggerTest : testing::GameFixture {
  FroggerTest() : GameFixture(RegisterFroggerGame, 34) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  FroggerPlayerController& Frog() { return *engine.FindComponent<FroggerPlayerController>(true); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
};

TEST_F(FroggerTest, Smoke) {
  engine.GetRandom().Seed(std::atoi(getenv("SEED") ? getenv("SEED") : "3"));
  Start(GameType::Endurance);
  FroggerPlayer player;
  int hits = 0;
  bool wasHit = false, blocked = false;
  for (int i = 0; i < 120 * 60; ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    auto& f = Frog();
    if (f.isHit && !wasHit) ++hits;
    wasHit = f.isHit;
    static bool was = true;
    if (was && !f.isForwardMove) printf("block at z=%.2f x=%.2f h=%.1f sensor z=%.2f\n", f.GetTransform().Position().z, f.GetTransform().Position().x, f.xValue, engine.FindComponent<FroggerCollider>()->GetTransform().Position().z);
    was = f.isForwardMove;
    if (!f.isForwardMove && !blocked) printf("first block z=%.2f speed %.2f heading %.1f\n", f.GetTransform().Position().z, f.CurrentSpeed, f.xValue);
    blocked = blocked || !f.isForwardMove;
    if (i % 600 == 0 && !f.isForwardMove) {
      auto* c = engine.FindComponent<FroggerCollider>();
      Object* b = c->Blocker();
      printf("blocked by %s at %.1f %.1f heading %.1f\n", b ? b->Name().c_str() : "-", b ? b->GetTransform().Position().x : 0.f, b ? b->GetTransform().Position().z : 0.f, f.xValue);
    }
    if (i % 600 == 0)
      printf("t=%d pos=%.1f %.1f %.1f speed=%.2f nodes=%d score=%d hit=%d swims=%d\n", i / 60,
             f.GetTransform().Position().x, f.GetTransform().Position().y, f.GetTransform().Position().z,
             f.CurrentSpeed, f.NodesMade(), Run().GetGameScore(), hits, f.Swims());
  }
  printf("hits=%d blocked=%d\n", hits, blocked);
}

}  // namespace
}  // namespace corvane
