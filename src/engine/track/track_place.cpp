/*
 * Places a segment's child by sampling the centre line and offsetting along the sample's right and
 * up; without a laid segment above it, the child stays put.
 */
#include "engine/track/track_place.h"

namespace corvane {

void TrackPlace::Place() {
  const TrackSegment* segment =
      GetObject().Parent() ? GetObject().Parent()->GetInParent<TrackSegment>() : nullptr;
  if (!segment || !segment->IsLaid()) return;
  TrackSample s = segment->SampleAtDistance(along);
  if (span > 0) {
    // With `along` 10 and `span` 4, the ends are sampled at 8 and 12.
    const TrackSample from = segment->SampleAtDistance(along - span / 2),
                      to = segment->SampleAtDistance(along + span / 2);
    s.point = (from.point + to.point) * 0.5f;
    s.rotation = math::LookRotation(to.point - from.point, from.Up() + to.Up());
  }
  GetTransform().SetPosition(s.point + s.Right() * lateral + s.Up() * height);
  if (followTrack) GetTransform().SetRotation(s.rotation * GetTransform().LocalRotation());
}

}  // namespace corvane
