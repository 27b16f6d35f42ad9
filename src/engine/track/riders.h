#pragma once

#include "engine/track/track.h"

#include <functional>

namespace corvane {

/// Something that knows where it is along the scene's track: a follower, which moves its object along
/// it, or a projector, which finds where a freely moving object is. The one marked `isPlayer` leads the
/// generator: the track is laid ahead of it, dropped behind it, and its entering of segments and levels
/// is what the track's events tell. Mark one rider of a scene so.
class TrackRider : public Component {
 public:
  bool isPlayer = false;

  /// Distance along the track, in units from its start.
  double Distance() const { return distance_; }
  /// The segment under it and the one after, or none.
  TrackSegment* Segment() const;
  TrackSegment* NextSegment() const;
  /// Its segment's place in the generator's list, or -1.
  int SegmentListIndex() const;
  /// The fraction (0..1) of its segment behind it.
  double Percent() const;
  /// The fraction (0..1) of the whole built track behind it.
  double TrackPercent() const;
  /// How far along the track it is counted in segments: the index of its segment in the order laid
  /// (TrackSegment::Index) plus the fraction of that segment behind it; 0 without a segment.
  double SegmentDistance() const;
  /// The scene's generator, or none.
  TrackGenerator* Generator() const;

  void Awake() override;
  void OnEnable() override;

 protected:
  /// Back to where it began, after the track restarted.
  virtual void OnTrackRestarted() {}
  /// Tells the generator, when this is the player.
  void Moved();

  double distance_ = 0;

 private:
  mutable Handle<TrackGenerator> generator_;
  bool claimed_ = false;  // holds the scene's player slot
};

/// Moves its object along the track at `followSpeed` units a second (backward when negative), in its
/// lane and at its offsets from the centre line, each physics step. A body on the object reports the
/// speed of those moves as its velocity, and so does `Velocity()`. Following off leaves the object where
/// it is, free to be moved by anything else; following at speed 0 holds it on the track.
class TrackFollower : public TrackRider {
 public:
  static constexpr int kMaxLanes = 5;

  bool follow = true;
  float followSpeed = 0;
  /// Where it starts and where a restart puts it back, in units from the start of the track.
  double startDistance = 0;
  /// Lanes side by side across the track, counted from the left from 0; the middle one is on the
  /// centre line.
  int laneCount = 1;
  float laneWidth = 3;
  int startLane = -1;  // -1: the middle lane
  /// How fast it crosses to a new lane, units a second; 0 jumps at once.
  float laneChangeSpeed = 12;
  /// Sideways (+ right) and upward offsets from the lane's centre.
  float lateralOffset = 0;
  float heightOffset = 0;
  /// Euler degrees added to the track's rotation (x pitches, y turns, z rolls).
  Vec3 rotationOffset{0};
  /// Whether it turns its object with the track (it always moves it).
  bool applyRotation = true;

  /// Raised after each physics step in which it followed.
  Event<TrackFollower&> Stepped;

  /// Follows at `speed` plus how far `companion` is ahead of it along its heading, so that it keeps level
  /// with a vehicle that goes its own way along the track (a lead under 0.1 units is left alone).
  void KeepLevelWith(Vec3 companion, float speed);
  int Lane() const { return lane_; }
  void SetLane(int lane);
  /// Moves by `delta` lanes, staying on the track's lanes.
  void StepLane(int delta) { SetLane(lane_ + delta); }
  /// The sideways place of its lane's centre from the centre line.
  float LaneOffset(int lane) const;

  /// Puts it at a distance, or a fraction of the built track, and places its object there at once.
  void SetDistance(double distance);
  void SetTrackPercent(double percent);

  /// World units a second of its last step.
  Vec3 Velocity() const { return velocity_; }
  /// The centre line where it is.
  TrackSample CentreSample() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 protected:
  void OnTrackRestarted() override { SetDistance(startDistance); }

 private:
  void Place();

  int lane_ = 0;
  float laneShift_ = 0;  // the lane centre it has reached, crossing from one lane to another
  Vec3 velocity_{0};
  bool laneSet_ = false, distanceSet_ = false;  // told before its start step
};

/// Finds, each physics step and each frame, the point of the track nearest to its object: the segment
/// under it, the one after it, and how far along the track it is.
class TrackProjector : public TrackRider {
 public:
  /// The fraction (0..1) of the built track nearest to a world point.
  double ProjectPercent(Vec3 point) const;

  void Start() override { Project(); }
  void FixedUpdate() override { Project(); }
  void Update() override { Project(); }

 protected:
  void OnTrackRestarted() override;

 private:
  void Project();
  bool projected_ = false;
  /// What the last projection was worked out from: the same point, searched from the same segment of
  /// the same laid track, has the same nearest distance.
  struct Asked {
    Vec3 at{0};
    int window = -1;
    int segments = 0;
    double start = 0, end = 0;
    bool operator==(const Asked&) const = default;
  };
  Asked asked_;
};

}  // namespace corvane
