/*
 * Keeps riders in step with the scene's track. A rider's state is one distance along the track,
 * from which its segment, percent and world place are worked out through the generator. Followers
 * advance that distance and place their object from it; projectors go the other way and search for
 * the distance nearest to their object. Both end by calling Moved, through which the player's
 * rider drives the generator.
 */
#include "engine/track/riders.h"

#include "engine/track/track_hub.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Riders ----

TrackGenerator* TrackRider::Generator() const {
  // The handle gives nothing once its generator is gone, and the scene is then searched again, so
  // a replaced generator is picked up.
  if (TrackGenerator* g = generator_.Get()) return g;
  TrackGenerator* g = TrackGenerator::Find(GetScene());
  if (g) generator_ = g->GetHandle<TrackGenerator>();
  return g;
}

TrackSegment* TrackRider::Segment() const {
  TrackGenerator* g = Generator();
  return g ? g->SegmentAt(distance_) : nullptr;
}

TrackSegment* TrackRider::NextSegment() const {
  TrackGenerator* g = Generator();
  return g ? g->Segment(g->ListIndexAt(distance_) + 1) : nullptr;
}

int TrackRider::SegmentListIndex() const {
  TrackGenerator* g = Generator();
  return g ? g->ListIndexAt(distance_) : -1;
}

// A segment from 100 with length 40 gives 0.75 at distance 130. The clamp matters because the
// distance may lie outside the built track.
double TrackRider::Percent() const {
  TrackSegment* s = Segment();
  if (!s || s->Length() <= 0) return 0;
  return std::clamp((distance_ - s->StartDistance()) / s->Length(), 0.0, 1.0);
}

double TrackRider::SegmentDistance() const {
  TrackSegment* s = Segment();
  return s ? s->Index() + Percent() : 0;
}

double TrackRider::TrackPercent() const {
  TrackGenerator* g = Generator();
  return g ? g->DistanceToPercent(distance_) : 0;
}

// The handler holds a handle, not a bare pointer, and looks the rider up when the event comes. An
// override must call this one, or the rider misses restarts.
void TrackRider::Awake() {
  auto self = GetHandle<TrackRider>();
  TrackEvents::Of(GetScene()).Restarted.Subscribe(shared_from_this(), [self](TrackGenerator&) {
    if (TrackRider* rider = self.Get()) rider->OnTrackRestarted();
  });
}

// Makes the next Moved claim the player slot again, in case another rider took it meanwhile.
void TrackRider::OnEnable() { claimed_ = false; }

void TrackRider::Moved() {
  if (!isPlayer) return;
  if (!claimed_) {
    detail::TrackHub::Of(GetEngine()).For(GetScene()).player = GetHandle<TrackRider>();
    claimed_ = true;
  }
  if (TrackGenerator* g = Generator()) g->PlayerMoved(distance_);
}

// ---- Followers ----

void TrackFollower::Awake() {
  TrackRider::Awake();
  distance_ = startDistance;
}

void TrackFollower::Start() {
  // A lane chosen before this step wins over startLane. The middle of 3 lanes is 1; of 4 it is
  // also 1, left of centre.
  if (!laneSet_) lane_ = startLane < 0 ? (std::clamp(laneCount, 1, kMaxLanes) - 1) / 2 : startLane;
  SetLane(lane_);
  // Begins in its lane rather than crossing to it from the centre line.
  laneShift_ = LaneOffset(lane_);
  if (!distanceSet_) distance_ = startDistance;
  Place();
  Moved();
}

// Three lanes 3 wide lie at -3, 0 and 3; four lie at -4.5, -1.5, 1.5 and 4.5. The lane itself is
// not clamped here.
float TrackFollower::LaneOffset(int lane) const {
  const int count = std::clamp(laneCount, 1, kMaxLanes);
  return (static_cast<float>(lane) - 0.5f * static_cast<float>(count - 1)) * laneWidth;
}

// With the companion 2 units ahead and a speed of 20 it follows at 22, and at 18 when it is 2
// behind. The speed is set once per call, so it has to be called again as the lead changes.
void TrackFollower::KeepLevelWith(Vec3 companion, float speed) {
  const float lead = glm::dot(GetTransform().Forward(), companion - GetTransform().Position());
  followSpeed = std::fabs(lead) >= 0.1f ? speed + lead : speed;
}

// Changes only the target lane; FixedUpdate carries the object across, unless lane changes are
// instant.
void TrackFollower::SetLane(int lane) {
  lane_ = std::clamp(lane, 0, std::clamp(laneCount, 1, kMaxLanes) - 1);
  laneSet_ = true;
  if (laneChangeSpeed <= 0) laneShift_ = LaneOffset(lane_);
}

void TrackFollower::SetDistance(double distance) {
  distance_ = distance;
  distanceSet_ = true;
  // A jump is not travel, so it must not show up as speed.
  velocity_ = Vec3(0);
  Place();
  Moved();
}

void TrackFollower::SetTrackPercent(double percent) {
  TrackGenerator* g = Generator();
  SetDistance(g ? g->PercentToDistance(percent) : startDistance);
}

TrackSample TrackFollower::CentreSample() const {
  TrackGenerator* g = Generator();
  return g ? g->SampleAt(distance_) : TrackSample{};
}

void TrackFollower::Place() {
  TrackGenerator* g = Generator();
  if (!g || !g->HasSegments()) return;
  // A place beyond the track built so far is held; the object waits at the track's end meanwhile.
  const TrackSample s = g->SampleAt(std::clamp(distance_, g->StartDistance(), g->EndDistance()));
  Transform& t = GetTransform();
  t.SetPosition(s.point + s.Right() * (laneShift_ + lateralOffset) + s.Up() * heightOffset);
  // The offset is multiplied on the right, so it turns about the track's own axes at that point.
  if (applyRotation) t.SetRotation(s.rotation * math::FromEuler(rotationOffset));
}

void TrackFollower::FixedUpdate() {
  // Returning here also skips Moved and Stepped, so the generator hears nothing from a player that
  // does not follow.
  if (!follow) {
    velocity_ = Vec3(0);
    return;
  }
  TrackGenerator* g = Generator();
  if (!g || !g->HasSegments()) return;
  const float dt = GetEngine().FixedDeltaTime();
  // It moves no further than the track goes, but a place beyond it (told before the track got there)
  // is not pulled back.
  const double step = static_cast<double>(followSpeed) * dt;
  double next = distance_ + step;
  // With the track ending at 300, a step of 1.5 from 299 stops at 300, while a follower told to be
  // at 350 stays at 350.
  if (step > 0 && next > g->EndDistance()) next = std::max(distance_, g->EndDistance());
  if (step < 0 && next < g->StartDistance()) next = std::min(distance_, g->StartDistance());
  distance_ = next;
  laneShift_ = laneChangeSpeed > 0 ? math::MoveTowards(laneShift_, LaneOffset(lane_), laneChangeSpeed * dt)
                                   : LaneOffset(lane_);
  const Vec3 before = GetTransform().Position();
  Place();
  // Measured from the placed positions, so lane crossings and bends count, and it drops to zero
  // when the track's end holds the follower.
  velocity_ = (GetTransform().Position() - before) / dt;
  Moved();
  Stepped(*this);
}

// ---- Projectors ----

double TrackProjector::ProjectPercent(Vec3 point) const {
  TrackGenerator* g = Generator();
  return g ? g->ProjectPercent(point) : 0;
}

void TrackProjector::OnTrackRestarted() {
  // The old distance belongs to the track before the restart, so the next search must cover the
  // whole track.
  projected_ = false;
  Project();
}

void TrackProjector::Project() {
  TrackGenerator* g = Generator();
  if (!g || !g->HasSegments()) return;
  const Vec3 at = GetTransform().Position();
  // Projected in the frame and at each physics step: a rider that has not moved since, on a track that
  // has not changed, is where it was (the search is narrowed to the segments round the last distance).
  const Asked asked{at, projected_ ? g->ListIndexAt(distance_) : -1, g->SegmentCount(), g->StartDistance(),
                    g->EndDistance()};
  if (!projected_ || !(asked == asked_)) {
    distance_ = projected_ ? g->Project(at, distance_) : g->Project(at);
    // The window was taken before the search, so when the search ends in another segment the next
    // call searches once more from there.
    asked_ = asked;
  }
  projected_ = true;
  Moved();
}

}  // namespace corvane
