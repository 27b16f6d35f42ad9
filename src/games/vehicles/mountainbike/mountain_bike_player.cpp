#include "engine/scene/engine.h"
#include "games/vehicles/mountainbike/mountain_bike.h"

#include <cmath>
#include <limits>

namespace corvane::mountainbike {
namespace {

constexpr float kPedal = 0.18f;     // forward tilt in g: about 10 degrees of pitch, hard pedalling
constexpr float kMaxTilt = 0.2f;    // never more sideways
constexpr float kFreeTwist = 14;    // well past the 8 degrees a side of the recovery needs
constexpr float kDodge = 2.0f;      // how far off the centre line it passes an obstacle
constexpr float kSeeObstacle = 32;  // how far ahead it starts to dodge

/// The angle from the bike's heading to a point, degrees, positive to the right.
float AngleTo(const Transform& bike, Vec3 point) {
  Vec3 h = bike.Forward();
  const Vec3 d = point - bike.Position();
  return glm::degrees(std::atan2(h.z * d.x - h.x * d.z, h.x * d.x + h.z * d.z));
}

}  // namespace

BoardMove MountainBikePlayer::Play(Engine& engine) {
  auto* rider = engine.FindComponent<MTBPlayerController>();
  if (!rider || !rider->bicycle || !rider->projector || rider->IsStopped()) return {};
  TrackGenerator* generator = rider->projector->Generator();
  if (!generator || !generator->HasSegments()) return {};

  // Stopped at an obstacle: twist left until the rider has read the left side, then right.
  if (rider->IsTwistVisible() && !rider->IsPlaying()) {
    lateSteer_.Clear();
    if (rider->Twist() < -(rider->_kTwistFactor + 3)) twistedLeft_ = true;
    return {{0, kPedal}, lateTwist_.Pass(twistedLeft_ ? -kFreeTwist : kFreeTwist)};
  }
  twistedLeft_ = false;
  lateTwist_.Clear();
  if (!rider->IsPlaying()) return {{0, kPedal}, 0};

  const Transform& bike = rider->GetTransform();
  const Vec3 at = bike.Position();
  const double here = rider->projector->Distance();
  const float speed = std::max(rider->BikeSpeed() / 3.6f, 3.0f);

  // Where to ride across the trail: onto the next coin, round an obstacle (but into the one it is
  // told to hit), and once into a rock beside the trail to come to a stand.
  float lateral = 0;
  float obstacleAhead = std::numeric_limits<float>::max();
  Object* obstacle = nullptr;
  Object* rock = nullptr;
  float rockAhead = std::numeric_limits<float>::max();
  float coinAhead = std::numeric_limits<float>::max();
  float coinLateral = 0;
  auto placeOf = [&](const Object& o, float& ahead, float& side) {
    const Vec3 p = o.GetTransform().Position();
    const double d = generator->Project(p, here);
    const TrackSample s = generator->SampleAt(d);
    ahead = static_cast<float>(d - here);
    side = glm::dot(p - s.point, s.Right());
  };
  for (TrackSegment* segment : generator->Segments()) {
    if (segment->EndDistance() < here || segment->StartDistance() > here + 60) continue;
    for (Object* child : segment->GetTransform().Children()) {
      if (!child->ActiveSelf()) continue;
      // Only what lies ahead and near is looked at closely.
      const Vec3 to = child->GetTransform().Position() - at;
      if (glm::dot(to, to) > 60 * 60 || glm::dot(to, bike.Forward()) < 0) continue;
      float ahead = 0, side = 0;
      if (child->HasTag(tags::kObstacle)) {
        placeOf(*child, ahead, side);
        if (ahead > 1 && ahead < obstacleAhead) {
          obstacleAhead = ahead;
          obstacle = child;
          if (child->GetHandle().Get() != target_.Get()) {
            target_ = child->GetHandle();
            ++seenObstacles_;
          }
          lateral = seenObstacles_ == hitObstacle ? side : (side > 0 ? -kDodge : kDodge);
        }
      } else if (child->HasTag(tags::kCollectable)) {
        if (const auto* coin = child->Get<MTBCollectable>(); coin && !coin->IsHit()) {
          placeOf(*child, ahead, side);
          if (ahead > 2 && ahead < coinAhead) {
            coinAhead = ahead;
            coinLateral = side;
          }
        }
      } else if (child->Name() == "SideRock") {
        placeOf(*child, ahead, side);
        if (ahead > 20 && ahead < rockAhead) {
          rockAhead = ahead;
          rock = child;
        }
      }
    }
  }
  if (!obstacle || obstacleAhead > kSeeObstacle) lateral = coinAhead < 40 ? coinLateral : 0;

  // Pure pursuit of a point ahead on the chosen line.
  const float lookAhead = 7 + speed * 0.6f;
  const TrackSample ahead = generator->SampleAt(here + lookAhead);
  Vec3 aim = ahead.point + ahead.Right() * lateral;

  if (!rocked_ && rockAfter > 0 && engine.Time() > rockAfter && rider->IsArmed()) {
    if (rockStart_ < 0 && rock && rockAhead < 45) {
      rockStart_ = engine.Time();
      rockTarget_ = rock->GetHandle();
    }
  }
  if (rockStart_ >= 0) {
    if (Object* r = rockTarget_.Get()) aim = r->GetTransform().Position();
    if (rider->Resets() > 0) {
      rocked_ = true;
      rockStart_ = -1;
    }
  }
  const float alpha = glm::radians(AngleTo(bike, aim));
  const float distance = std::max(glm::distance(aim, at), 1.0f);
  const float steer = glm::degrees(std::atan(2 * rider->bicycle->wheelBase * std::sin(alpha) / distance));
  const float tilt = math::Clamp(steer / rider->_leftAndRightSpeed * 2.5f, -kMaxTilt, kMaxTilt);
  return {{lateSteer_.Pass(tilt), kPedal}, 0};
}

}  // namespace corvane::mountainbike
