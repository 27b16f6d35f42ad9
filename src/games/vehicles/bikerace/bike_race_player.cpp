// The scripted rider: it reads the road ahead as a player would and answers only with the board.

#include "engine/scene/engine.h"
#include "games/vehicles/bikerace/bike_race.h"

#include <cmath>
#include <vector>

namespace corvane {
namespace {

/// Where a point lies across the road: + right of the centre line.
float LateralOf(const TrackGenerator& road, Vec3 point, double near) {
  const double d = road.Project(point, near);
  const TrackSample s = road.SampleAt(d);
  return glm::dot(point - s.point, s.Right());
}

}  // namespace

BoardMove BikeRacePlayer::Play(Engine& engine) {
  auto* bike = engine.FindComponent<BikeRunnerController>();
  if (!bike) return {{0, forwardTilt}, 0};
  const MiniGameController* run = bike->MiniGameController;
  // It lets the tank run dry once, to see what that does, and takes every can after that; once it has
  // taken one it rides into the back of a car on purpose.
  const bool beenDry = bike->TotalDistance > BikeRunnerController::FullTankFuel;
  const bool wantCrash = bike->CansTaken() > 0 && !crashedOnPurpose_;
  if (run && run->IsTwisteActive) {
    if (aiming_) crashedOnPurpose_ = true;
    aiming_ = false;
    late_.Clear();
    // Before it has seen the tank run dry it lets the gauge close by itself: no points and no fuel.
    if (!beenDry) return {{0, 0}, 0};
    // Left and right in turn, each held until the gauge has taken it, 2 degrees a frame.
    if (const auto* gauge = engine.FindComponent<FuelTwistIndicator>(true)) {
      if (twistSide_ > 0 && gauge->LeftComplete()) twistSide_ = -1;
      if (twistSide_ < 0 && gauge->RightComplete()) twistSide_ = 1;
    }
    twist_ += math::Clamp(twistSide_ * kTwistDegrees - twist_, -kTwistPerFrame, kTwistPerFrame);
    return {{0, 0}, twist_};
  }
  twist_ = 0;
  twistSide_ = 1;
  TrackGenerator* road = TrackGenerator::Find(bike->GetScene());
  if (!bike->IsActive || !road || !road->HasSegments()) {
    late_.Clear();
    held_ = 0;
    return {{0, forwardTilt}, 0};
  }
  struct {
    double distance;
  } pose{road->Project(bike->GetTransform().Position(), bike->BikeRunner ? bike->BikeRunner->Distance() : 0)};
  const bool wantCan = beenDry;
  aiming_ = wantCrash;

  // What lies ahead: each thing's place across the road, how far across it reaches, and what it is
  // worth to meet (below 0 it is wanted).
  struct Seen {
    float side, half, cost;
  };
  std::vector<Seen> seen;
  const Transform& me = bike->GetTransform();
  const float reach = 8 + bike->CurrentSpeed * 1.4f;
  auto ahead = [&](Vec3 p) { return glm::dot(p - me.Position(), me.Forward()); };
  for (VehicleRunner* v : engine.FindComponents<VehicleRunner>()) {
    if (!v->IsActive()) continue;
    const Vec3 p = v->GetTransform().Position();
    const float a = ahead(p);
    if (a < -1.2f || a > reach) continue;
    const bool oncoming = v->RunningDirection == RunningDirection::Backward;
    const bool aimed = wantCrash && !oncoming && a > 0;
    seen.push_back({LateralOf(*road, p, pose.distance + a), 0.22f, aimed ? -50.0f : 100.0f});
  }
  for (BRGameTriggerObject* thing : engine.FindComponents<BRGameTriggerObject>()) {
    if (thing->kind != BRTriggerObject::Obstacle) continue;
    const Vec3 p = thing->GetTransform().Position();
    const float a = ahead(p);
    if (a < -0.5f || a > reach) continue;
    seen.push_back({LateralOf(*road, p, pose.distance + a), 0.16f, 100});
  }
  if (auto* can = engine.FindComponent<BikeFuel>(); can && can->IsShown()) {
    const Vec3 p = can->GetTransform().Position();
    const float a = ahead(p);
    if (a > 0 && a < reach * 1.5f)
      seen.push_back({LateralOf(*road, p, pose.distance + a), 0.12f, wantCan ? -30.0f : 20.0f});
  }
  float best = lane_, bestCost = 1e9f;
  for (float candidate = -0.6f; candidate <= 0.61f; candidate += 0.05f) {
    // Just left of the middle it passes the traffic either way and the road works in either lane;
    // changing lanes costs a little.
    float cost = std::fabs(candidate + 0.08f) * 2 + std::fabs(candidate - lane_) * 1.5f;
    for (const Seen& s : seen)
      if (std::fabs(candidate - s.side) < s.half + (s.cost > 0 ? 0.2f : 0.1f)) cost += s.cost;
    if (cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  lane_ = best;

  // Aim at a point of its lane well ahead, from where the bike will be when a move arrives: the bends
  // take care of themselves, and a late move overshoots little.
  const float v = bike->CurrentSpeed;
  // The bike keeps turning as it turns now until a new move arrives.
  constexpr float kAhead = 0.45f;
  const Quat turning = math::AngleAxis(bike->TiltX * bike->RotationSpeed.y * kAhead, math::kUp);
  const Vec3 forwardSoon = turning * me.Forward();
  const Vec3 soon = me.Position() + math::Normalized(me.Forward() + forwardSoon) * (v * kAhead);
  const double lookAt = pose.distance + v * kAhead + 3 + v * 0.5f;
  const TrackSample aim = road->SampleAt(lookAt);
  const Vec3 to = aim.point + aim.Right() * lane_ - soon;
  const Vec3 rightSoon = turning * me.Right();
  const float wanted = glm::degrees(std::atan2(glm::dot(to, rightSoon), glm::dot(to, forwardSoon)));
  const float steer = math::Clamp(wanted / 15.0f, -1, 1);
  // A person moves the board in steps and holds each a moment, rather than by a little every frame.
  const float level = std::round(steer * 10) / 10;
  if (level != held_ && ++heldFrames_ >= kHoldFrames) {
    held_ = level;
    heldFrames_ = 0;
  }
  // Run dry, forward tilt does nothing; the board stays tipped as a player's would.
  return {{late_.Pass(held_ * 0.2f), forwardTilt}, 0};
}

}  // namespace corvane
