#include "games/runners/tagger/tagger.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace corvane {
namespace {

struct DevereTest : testing::GameFixture {
  DevereTest() : GameFixture(RegisterDevereGame, 37) {}
  DeverePlayerController& Runner() { return *engine.FindComponent<DeverePlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
};

TEST_F(DevereTest, Smoke) {
  engine.GetRandom().Seed(7);
  Start(GameType::Endurance);
  DeverePlayer player;
  player.kickTwist = !std::getenv("NOTWIST");
  int most = 0;
  for (int s = 0; s < 62; ++s) {
    Play(&player, 1);
    auto* r = engine.FindComponent<DeverePlayerController>();
    if (!r) continue;
    if (s % 10 == 5) {
      for (auto* n : engine.ActiveScene().FindComponents<DevereNPCController>())
        std::printf("  npc at %.1f %.1f %.1f state=%d marked=%d down=%d layer=%d\n", n->GetTransform().Position().x,
                    n->GetTransform().Position().y, n->GetTransform().Position().z, (int)n->CurrentState,
                    n->IsMarkedByPlayer, n->IsDown(), n->GetObject().Layer());
      for (auto* n : engine.ActiveScene().FindComponents<DevereTrackObject>())
        if (n->GetObjectType() != DeverePathObjectType::NormalNpc)
          std::printf("  obj %d at %.1f %.1f\n", (int)n->GetObjectType(), n->GetTransform().Position().x, n->GetTransform().Position().z);
    }
    most = std::max(most, static_cast<int>(r->_npcFollowList.size()));
    std::printf("t=%d z=%.1f x=%.2f tags=%d list=%zu form=%d catches=%d hazards=%d boosts=%d kicks=%d score=%d playing=%d f=%.2f bonus=%.2f\n", s,
                r->GetTransform().Position().z, r->_xMove, r->Tags(), r->_npcFollowList.size(), r->ChasersInFormation(),
                r->Catches(), r->Hazards(), r->Boosts(), r->Kicks(), Run().GetGameScore(), r->IsPlaying(),
                r->LastKickForce(), r->LastBonusMultiplier());
  }
}

}  // namespace
}  // namespace corvane
