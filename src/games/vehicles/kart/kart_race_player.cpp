#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "games/vehicles/kart/kart_race.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float kLanes[5] = {-6, -3, 0, 3, 6};
constexpr double kBrakeAt = 24;         // seconds into the race when it brakes once
constexpr double kSeekObstacleAt = 40;  // and from when it runs into one obstacle
constexpr double kSeekKartAt = 1;       // and one computer kart

struct Ahead {
  float along;    // track units ahead of the kart
  float lateral;  // off the centre line, + right
};

/// Where a thing lies on the track, seen from the kart.
bool Locate(const TrackGenerator& track, double kartAt, Vec3 p, Ahead& out) {
  const double d = track.Project(p, kartAt);
  const TrackSample s = track.SampleAt(d);
  out.along = static_cast<float>(d - kartAt);
  out.lateral = glm::dot(p - s.point, s.Right());
  return true;
}

}  // namespace

BoardMove KartRacePlayer::Play(Engine& engine) {
  Saw(engine);
  auto* kart = engine.FindComponent<KartPlayerController>();
  if (!kart || !kart->kartScript || kart->isPauseGame) return {late_.Pass(Vec2{0}), 0};
  Scene& scene = kart->GetScene();
  TrackGenerator* track = TrackGenerator::Find(scene);
  if (!track || !track->HasSegments() || !kart->isPlaying) {
    // Waiting for the lights, or standing after a crash: the board rests level.
    return {late_.Pass(Vec2{0}), 0};
  }
  ++frames_;
  const double raceTime = frames_ / 60.0;
  Kart& k = *kart->kartScript;
  const Vec3 at = kart->GetTransform().Position();
  const double here = track->Project(at);
  const TrackSample s = track->SampleAt(here);
  const float myLateral = glm::dot(at - s.point, s.Right());
  const float speed = std::max(5.0f, std::fabs(k.localVel.z));

  // Which lane: the one that pays best over the next stretch, away from what would crash it, except
  // that it runs into one computer kart and, later, one obstacle on purpose.
  const float seeAhead = 30 + speed * 0.7f;
  float worth[5] = {0, 0, 0, 0, 0};
  float aimLateral = std::nan("");
  const bool seekKart = raceTime > kSeekKartAt && !hitKart_ && kart->isHitActive;
  const bool seekObstacle = raceTime > kSeekObstacleAt && !hitObstacle_ && kart->isHitActive;
  float nearestAim = seeAhead;
  auto consider = [&](const char* tag, float value, bool seek) {
    for (Object* o : scene.FindAllWithTag(tag)) {
      if (!o->ActiveInHierarchy()) continue;
      if (const auto* ai = o->Get<KartAI>(); ai && !ai->isKartMove) continue;
      if (glm::length(o->GetTransform().Position() - at) > seeAhead + 12) continue;
      Ahead a;
      Locate(*track, here, o->GetTransform().Position(), a);
      if (a.along < 3 || a.along > seeAhead) continue;
      if (seek && a.along < nearestAim) nearestAim = a.along, aimLateral = a.lateral;
      for (int lane = 0; lane < 5; ++lane) {
        const float off = std::fabs(kLanes[lane] - a.lateral);
        if (off < 2.2f) worth[lane] += value * (1.0f - a.along / (seeAhead * 1.5f));
      }
    }
  };
  const bool immune = !kart->isHitActive;
  consider(kart_tags::kCollectable, 1, false);
  consider(kart_tags::kPowerUp, 6, false);
  consider(kart_tags::kObstacle, immune ? 0.0f : -30.0f, seekObstacle);
  consider(kart_tags::kBumper, immune ? 0.0f : -30.0f, seekKart);
  consider(kart_tags::kBarricade, -2, false);
  int best = 2;
  float bestWorth = -1e9f;
  for (int lane = 0; lane < 5; ++lane) {
    // Staying near where it is costs less steering; the outer lanes lie close to the cones.
    const float value =
        worth[lane] - 0.08f * std::fabs(kLanes[lane] - myLateral) - (lane == 0 || lane == 4 ? 0.3f : 0);
    if (value > bestWorth) bestWorth = value, best = lane;
  }
  const float targetLateral = std::isnan(aimLateral) ? kLanes[best] : aimLateral;

  // Steering: pure pursuit of a point on the target lane ahead, from where the kart will be when the
  // tilt takes effect a quarter of a second from now.
  const float latency = kLatencyFrames / 60.0f;
  const Vec3 fwd = k.rotator ? k.rotator->GetTransform().Forward() : Vec3{0, 0, 1};
  const Vec3 velocity = k.Body() ? k.Body()->Velocity() : fwd * speed;
  const Vec3 from = at + Vec3{velocity.x, 0, velocity.z} * latency;
  const float lookAhead = 18 + speed * 0.35f;
  const double fromAlong = track->Project(from, here);
  const TrackSample ahead = track->SampleAt(std::min(fromAlong + lookAhead, track->EndDistance()));
  const Vec3 aim = ahead.point + ahead.Right() * targetLateral;
  Vec3 toAim = aim - from;
  toAim.y = 0;
  const float turning = (k.isTurn ? 0.0f : k.targetTurnSpeed) * 100 * latency * math::kDegToRad;
  const float heading = std::atan2(fwd.x, fwd.z) + turning, bearing = std::atan2(toAim.x, toAim.z);
  float error = bearing - heading;
  while (error > math::kPi) error -= 2 * math::kPi;
  while (error < -math::kPi) error += 2 * math::kPi;
  const float distance = std::max(1.0f, glm::length(toAim));
  const float yawRate = speed * 2 * std::sin(error) / distance * math::kRadToDeg;  // degrees a second
  const float steerScale = math::Lerp(k.maxSteer, k.minSteer, speed / std::max(k.steerSpeedLimit, 0.01f));
  const float steer = yawRate / (100 * std::max(steerScale, 0.05f));
  const float tiltX = steer / std::max(kart->gyroMax, 0.1f);

  // Speed: full forward to the top speed, one hard brake, then level.
  float tiltY = 0;
  if (raceTime > kBrakeAt && !braked_) {
    if (kart->isBreakActive) {
      tiltY = -kTilt;
      if (++brakeFrames_ > 30) braked_ = true;
    } else {
      tiltY = kTilt;
    }
  } else if (braked_ && brakeFrames_ < 60) {
    ++brakeFrames_;
    tiltY = 0.05f;  // lets the brake go
  } else if (k.targetSpeed < kart->playerMaxSpeed - 1) {
    tiltY = kTilt;
  }
  const Vec2 decided = glm::clamp(Vec2{tiltX, tiltY}, Vec2{-kTilt}, Vec2{kTilt});
  return {late_.Pass(decided), 0};
}

void KartRacePlayer::Saw(Engine& engine) {
  auto* kart = engine.FindComponent<KartPlayerController>();
  if (!kart) return;
  const bool standing = !kart->isPlaying && !kart->isPauseGame && !kart->isKartMove && !kart->isHitActive &&
                        !kart->isKartTurn && kart->kartScript && !kart->kartScript->isPauseGame;
  if (standing && !wasStanding_) {
    if (kart->tempObj.Get())
      hitObstacle_ = true;
    else
      hitKart_ = true;
  }
  wasStanding_ = standing;
}

}  // namespace corvane
