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

  TrackPlace() = default;
  TrackPlace(float along_, float lateral_, float height_ = 0)
      : along(along_), lateral(lateral_), height(height_) {}

  /// Moves the child to its place now (the enable step does it by itself).
  void Place();
  void OnEnable() override { Place(); }
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
