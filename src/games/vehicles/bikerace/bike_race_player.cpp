// The scripted rider: it reads the road ahead as a player would and answers only with the board.

#include "engine/scene/engine.h"
#include "games/vehicles/bikerace/bike_race.h"

#include <cmath>
#include <vector>

namespace corvane {
namespace {

/// Where the bike is across the road and how it points along it.
struct RoadPose {
  float lateral = 0;  // + right of the centre line
  float heading = 0;  // degrees, + turned right of the road's direction
  double distance = 0;
};

RoadPose PoseOf(const TrackGenerator& road, const Transform& bike, double near) {
  RoadPose pose;
  pose.distance = road.Project(bike.Position(), near);
  const TrackSample s = road.SampleAt(pose.distance);
  pose.lateral = glm::dot(bike.Position() - s.point, s.Right());
  const Vec3 f = bike.Forward();
  pose.heading = glm::degrees(std::atan2(glm::dot(f, s.Right()), glm::dot(f, s.direction)));
  return pose;
}

/// The bike's lateral place on the road of a point ahead.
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
  if (run && run->IsTwisteActive) {
    // Left and right in turn, each held until the gauge has taken it, 2 degrees a frame.
    late_.Clear();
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
    return {{0, forwardTilt}, 0};
  }
  const RoadPose pose = PoseOf(*road, bike->GetTransform(), bike->BikeRunner ? bike->BikeRunner->Distance() : 0);
  const double played = run ? run->GetElapsedTime() : engine.Time();
  const bool wantCrash = bike->Crashes() == 0 && played >= crashAfter;
  const bool wantCan = bike->TotalDistance > BikeRunnerController::FullTankFuel;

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
    seen.push_back({LateralOf(*road, p, pose.distance + a), 0.27f, aimed ? -50.0f : 100.0f});
  }
  for (BRGameTriggerObject* thing : engine.FindComponents<BRGameTriggerObject>()) {
    if (thing->kind != BRTriggerObject::Obstacle) continue;
    const Vec3 p = thing->GetTransform().Position();
    const float a = ahead(p);
    if (a < -0.5f || a > reach) continue;
    seen.push_back({LateralOf(*road, p, pose.distance + a), 0.22f, 100});
  }
  if (auto* can = engine.FindComponent<BikeFuel>(); can && can->IsShown()) {
    const Vec3 p = can->GetTransform().Position();
    const float a = ahead(p);
    // It lets the tank run dry once, to see what that does, and takes every can after that.
    if (a > 0 && a < reach * 1.5f) seen.push_back({LateralOf(*road, p, pose.distance + a), 0.12f, wantCan ? -30.0f : 20.0f});
  }
  float best = lane_, bestCost = 1e9f;
  for (float candidate = -0.6f; candidate <= 0.61f; candidate += 0.05f) {
    // The left lane passes the traffic that goes its way; changing lanes costs a little.
    float cost = std::fabs(candidate + 0.32f) * 2 + std::fabs(candidate - lane_) * 1.5f;
    for (const Seen& s : seen)
      if (std::fabs(candidate - s.side) < s.half + 0.12f) cost += s.cost;
    if (cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  lane_ = best;

  // Aim the heading at the lane and turn the bike toward it, turning ahead of time with the road's bends
  // a quarter of a second off, as its reactions are late by that much.
  const float speed = std::max(bike->CurrentSpeed, 3.0f);
  const float wanted = glm::degrees(std::asin(math::Clamp(-(pose.lateral - lane_) * 1.6f / speed, -0.3f, 0.3f)));
  const double soon = pose.distance + bike->CurrentSpeed * 0.3;
  const Vec3 a = road->SampleAt(soon).direction, b = road->SampleAt(soon + 1).direction;
  const float bend = glm::degrees(std::atan2(glm::dot(glm::cross(a, b), Vec3{0, 1, 0}), glm::dot(a, b)));
  const float turnRate = bike->RotationSpeed.y * (0.2f / bike->MaxTiltX);
  const float steer = math::Clamp(bend * bike->CurrentSpeed / turnRate + (wanted - pose.heading) / 12.0f, -1, 1);
  // Run dry, forward tilt does nothing; the board stays tipped as a player's would.
  return {{late_.Pass(steer * 0.2f), forwardTilt}, 0};
}

}  // namespace corvane
