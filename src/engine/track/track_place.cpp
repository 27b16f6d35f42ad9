#include "engine/track/track_place.h"

namespace corvane {

void TrackPlace::Place() {
  const TrackSegment* segment =
      GetObject().Parent() ? GetObject().Parent()->GetInParent<TrackSegment>() : nullptr;
  if (!segment || !segment->IsLaid()) return;
  const TrackSample s = segment->SampleAtDistance(along);
  GetTransform().SetPosition(s.point + s.Right() * lateral + s.Up() * height);
  if (followTrack) GetTransform().SetRotation(s.rotation * GetTransform().LocalRotation());
}

}  // namespace corvane
