#pragma once

#include "engine/track/track.h"

namespace corvane {

/// Where a child of a segment sits: a distance from the segment's entrance along its centre line, a
/// sideways offset and a height. The child takes that place when the segment is laid and shown (its
/// enable step), so a template states places in track terms and the kit bends them with the track.
class TrackPlace : public Copyable<TrackPlace> {
 public:
  float along = 0, lateral = 0, height = 0;
  /// Turns with the track (otherwise keeps its own rotation).
  bool followTrack = true;
  /// When above zero, the length of track it stands for, centred on `along` (a tile of a road laid
  /// end to end): it then lies on the straight line between the track's points at its two ends rather
  /// than on the tangent at its middle, so that where the track bends, and where a bend meets a
  /// straight, the tiles before and after it meet its ends on the track, with no step sideways.
  float span = 0;

  TrackPlace() = default;
  TrackPlace(float along_, float lateral_, float height_ = 0)
      : along(along_), lateral(lateral_), height(height_) {}

  /// Moves the child to its place now (the enable step does it by itself).
  void Place();
  void OnEnable() override { Place(); }
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
