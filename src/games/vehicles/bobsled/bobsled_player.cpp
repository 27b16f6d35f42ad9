#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "games/vehicles/bobsled/bobsled.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float kLines[5] = {-2.4f, -1.2f, 0, 1.2f, 2.4f};
constexpr double kSeekConeAt = 16;  // seconds into the run when it rides into one cone
constexpr double kWallAt = 26;      // and when it leans on a wall for a while
constexpr double kWallFor = 2.2;
constexpr float kTwistDegrees = 8.9f;  // the middle of where a side completes
/// A move of the board takes a quarter of a second: each is held that long and a little more before
/// the next, and a twist goes to one side, back to the middle and to the other side, so that no frame
/// of it turns the board by more than a degree or so and some frame rests in each side's band.
constexpr int kHoldFrames = 20;

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360;
  return degrees - 180;
}

}  // namespace

BoardMove BobsledPlayer::Play(Engine& engine) {
  auto* sled = engine.FindComponent<BobsledPlayerController>();
  auto* run = engine.FindComponent<MiniGameController>();
  if (!sled || !run || !sled->kartScript || sled->isPauseGame) {
    return {late_.Pass(Vec2{0}), lateTwist_.Pass(0)};
  }
  Scene& scene = sled->GetScene();

  // A twist prompt is open (the start twists, or a crash): sweep to one side of its zero and then the
  // other, slowly enough that the board rests in each side's band for a frame.
  float twistTarget = 0;
  if (run->IsTwisteActive) {
    const float base = Wrap180(run->BaseAngle());
    if (base != twistBase_ || !twisting_)
      twistBase_ = base, twistSide_ = 0, twisting_ = true, twistFrame_ = 0;
    static constexpr float kLegs[3] = {kTwistDegrees, 0, -kTwistDegrees};
    twistTarget = twistBase_ + kLegs[twistSide_];
    // Once the board is seen where it was asked to go, and has rested there, the next leg.
    if (std::fabs(applied_ - twistTarget) < 0.01f) {
      if (++twistFrame_ > kHoldFrames - kLatencyFrames && twistSide_ < 2) ++twistSide_, twistFrame_ = 0;
    }
  } else {
    twisting_ = false;
  }
  twist_ = twistTarget;
  applied_ = lateTwist_.Pass(twist_);

  if (sled->isLevelup) hitCone_ = true;  // seen while the sled stands after the cone
  TrackGenerator* track = sled->levelScript ? sled->levelScript : TrackGenerator::Find(scene);
  if (!track || !track->HasSegments() || !sled->_isPlaying || !sled->isDirectionChange) {
    return {late_.Pass(Vec2{0}), applied_};
  }
  ++frames_;
  const double runTime = engine.Time() - sled->twistCallTime;
  Kart& k = *sled->kartScript;
  const Vec3 at = sled->GetTransform().Position();
  const double here = track->Project(at);
  const float speed = std::max(5.0f, std::fabs(k.localVel.z));

  // Which line: the one with the best coins and no cone over the next stretch, except that it rides
  // into one cone on purpose, and leans on a wall once.
  const float seeAhead = 20 + speed * 0.8f;
  float worth[5] = {0, 0, 0, 0, 0};
  float aimLateral = std::nan("");
  const bool seekCone = runTime > kSeekConeAt && !hitCone_ && sled->isHitActive;
  float nearestAim = seeAhead;
  auto consider = [&](const char* tag, float value, bool seek) {
    for (Object* o : scene.FindAllWithTag(tag)) {
      if (!o->ActiveInHierarchy()) continue;
      const Vec3 p = o->GetTransform().Position();
      if (glm::length(p - at) > seeAhead + 10) continue;
      const double d = track->Project(p, here);
      const float along = static_cast<float>(d - here);
      if (along < 2 || along > seeAhead) continue;
      const TrackSample s = track->SampleAt(d);
      const float lateral = glm::dot(p - s.point, s.Right());
      if (seek && along < nearestAim) nearestAim = along, aimLateral = lateral;
      for (int line = 0; line < 5; ++line)
        if (std::fabs(kLines[line] - lateral) < 1.4f)
          worth[line] += value * (1.0f - along / (seeAhead * 1.5f));
    }
  };
  consider(bobsled_tags::kCoin, 1, false);
  consider(bobsled_tags::kCone, sled->isHitActive ? -30.0f : 0.0f, seekCone);
  const TrackSample s = track->SampleAt(here);
  const float myLateral = glm::dot(at - s.point, s.Right());
  int best = 2;
  float bestWorth = -1e9f;
  for (int line = 0; line < 5; ++line) {
    const float value =
        worth[line] - 0.1f * std::fabs(kLines[line] - myLateral) - 0.05f * std::fabs(kLines[line]);
    if (value > bestWorth) bestWorth = value, best = line;
  }
  float targetLateral = std::isnan(aimLateral) ? kLines[best] : aimLateral;
  if (runTime > kWallAt && runTime < kWallAt + kWallFor) targetLateral = 6;  // along the right wall

  // Steering: pure pursuit of a point ahead on that line, from where the sled will be when the tilt
  // takes effect a quarter of a second from now.
  const float latency = kLatencyFrames / 60.0f;
  const Vec3 fwd = k.rotator ? k.rotator->GetTransform().Forward() : Vec3{0, 0, 1};
  const Vec3 velocity = k.Body() ? k.Body()->Velocity() : fwd * speed;
  const Vec3 from = at + Vec3{velocity.x, 0, velocity.z} * latency;
  const float lookAhead = 10 + speed * 0.3f;
  const double fromAlong = track->Project(from, here);
  const TrackSample ahead = track->SampleAt(std::min(fromAlong + lookAhead, track->EndDistance()));
  Vec3 toAim = ahead.point + ahead.Right() * targetLateral - from;
  toAim.y = 0;
  const float turning = (k.isTurn ? 0.0f : k.targetTurnSpeed) * 100 * latency * math::kDegToRad;
  const float heading = std::atan2(fwd.x, fwd.z) + turning, bearing = std::atan2(toAim.x, toAim.z);
  float error = Wrap180((bearing - heading) * math::kRadToDeg) * math::kDegToRad;
  const float distance = std::max(1.0f, glm::length(toAim));
  const float yawRate = speed * 2 * std::sin(error) / distance * math::kRadToDeg;
  const float steerScale = math::Lerp(k.maxSteer, k.minSteer, speed / std::max(k.steerSpeedLimit, 0.01f));
  const float steer = yawRate / (100 * std::max(steerScale, 0.05f));
  float tiltX = steer / sled->gyroMaxSeond;
  // A board held level keeps the last steer: a small correction needs a small tilt.
  if (std::fabs(tiltX) <= 0.05f) {
    const float held = InputManager::MobileInput.steerInput;
    tiltX = std::fabs(held - steer) < 0.03f ? 0.0f : (steer < held ? -0.055f : 0.055f);
  }
  const Vec2 decided = glm::clamp(Vec2{tiltX, 0}, Vec2{-kTilt}, Vec2{kTilt});
  return {late_.Pass(decided), applied_};
}

}  // namespace corvane
