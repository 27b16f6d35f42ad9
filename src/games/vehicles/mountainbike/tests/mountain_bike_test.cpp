#include "games/vehicles/mountainbike/mountain_bike.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace corvane::mountainbike {
namespace {

struct MountainBikeTest : ::corvane::testing::GameFixture {
  MountainBikeTest() : GameFixture(RegisterMountainBikeGame, 6) {}
  MTBPlayerController& Rider() { return *engine.FindComponent<MTBPlayerController>(); }
  Bicycle& Bike() { return *Rider().bicycle; }
  MTBHudController& Hud() { return *engine.FindComponent<MTBHudController>(); }
  TrackGenerator& Track() { return *TrackGenerator::Find(engine.ActiveScene()); }
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  int EndScore() { return std::any_cast<GameOverInfo>(services->scenes.back().second).Score; }

  /// Opens the scene for an endless run with the board level.
  void Begin() {
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    engine.Frame();
  }

  /// Frames with the board held at `move` until `until` holds or `seconds` pass; whether it held.
  bool HoldUntil(BoardMove move, double seconds, const std::function<bool()>& until) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
      if (until()) return true;
    }
    return false;
  }

  /// How far the bike is from the trail's centre line.
  float OffCentre() {
    const Vec3 p = Rider().GetTransform().Position();
    const TrackSample s = Track().SampleAt(Track().Project(p));
    return std::fabs(glm::dot(p - s.point, s.Right()));
  }

  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, BoardMove still = {}, const std::function<void()>& each = {}) {
    services->scenes.clear();
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::CountDown, seconds);
    for (int i = 0; i < (seconds + 2) * 60; ++i) {
      ApplyBoardMove(player ? player->Play(engine) : still, engine.Input());
      engine.Frame();
      if (each) each();
    }
    EXPECT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
    return services->scenes.empty() ? -1 : EndScore();
  }
};

TEST_F(MountainBikeTest, TheScriptedPlayerRidesFastStopsAtAnObstacleTwistsFreeAndIsPutBackOnTheTrail) {
  MountainBikePlayer player;
  float topSpeed = 0;
  double worstOffCentre = 0;
  int speedShownMax = 0;
  const int played = Run(&player, 60, {}, [&] {
    MTBPlayerController& r = Rider();
    if (r.IsStopped()) return;
    topSpeed = std::max(topSpeed, r.BikeSpeed());
    speedShownMax = std::max(speedShownMax, std::stoi(Hud().Speed->Value()));
    if (r.IsPlaying() && r.Resets() == 0 && !r.IsResetting()) worstOffCentre = std::max<double>(worstOffCentre, OffCentre());
  });
  MTBPlayerController& r = Rider();
  printf("played %d coins %d crashes %d resets %d turns %d top %.1f off %.1f\n", played, r.Coins(), r.Crashes(),
         r.Resets(), r.TurnRounds(), topSpeed, worstOffCentre);
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  EXPECT_EQ(played, r.Score()) << "the score is the coin total";
  EXPECT_GT(topSpeed, 35);
  EXPECT_GE(r.Crashes(), 1);
  EXPECT_GE(r.Resets(), 1);

  const int still = Run(nullptr, 60, {{0.001f, 0}, 0});
  printf("still %d\n", still);
  EXPECT_GT(played, still + 20);
}

}  // namespace
}  // namespace corvane::mountainbike
