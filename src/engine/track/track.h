#pragma once

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/track/spline.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class TrackGenerator;
class TrackRider;

/// A place on the track: the centre line's point, the rotation that looks along the track with the
/// segment's up, and the unit direction of travel.
struct TrackSample {
  Vec3 point{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 direction{0, 0, 1};

  Vec3 Right() const { return rotation * math::kRight; }
  Vec3 Up() const { return rotation * math::kUp; }
};

/// A segment template: the bundle path and name it is registered under.
struct TrackPiece {
  std::string path;
  std::string name;
};

/// In which order a level lays its pieces: as listed (over and over), or drawn from the generator's own
/// random source (seeded from the rules' source when the track begins), so that the same seed lays the
/// same track whenever each piece is built.
enum class TrackOrder { Fixed, Random };

/// What one level of a track lays.
struct TrackLevel {
  std::string name;
  std::vector<TrackPiece> pieces;
  TrackOrder order = TrackOrder::Fixed;
  /// Segments laid before the generator moves on to the next level by itself; 0 stays in this level
  /// until NextLevel or SetLevel.
  int length = 0;
};

/// The root component of a segment template. The template states the centre line as control points in
/// the segment's own space, starting at the origin and leaving it along +z; the generator lays each
/// segment where the one before it ends, turned so that the two join without a kink, and measures
/// every segment in units along its centre line.
///
/// A segment is built hidden, a few frames before it is needed, and shown once it is in place: its
/// components run their enable steps then, their start steps before the next frame. Placers that fill the
/// segment do it in one of those steps, and what each placement makes can wait in the segment's queue
/// (`Queue`), which the generator works through a few placements a frame, so that no frame lays a whole
/// segment. Once the queue is empty and what it made has started, `Activated` is raised once.
///
/// Placers draw from the segment's own random source (`RandomFor`), seeded from the track's seed and the
/// segment's index, so that what is laid is the same whichever frame lays it.
class TrackSegment : public Component {
 public:
  static constexpr std::string_view kEntrance = "Entrance";
  static constexpr std::string_view kExit = "Exit";

  /// The centre line, in the segment's own space. The first point should be the origin.
  std::vector<Vec3> points{Vec3(0), Vec3(0, 0, 50)};
  /// Empty, or the direction of the centre line at each point (a zero one is worked out from the
  /// points around it). At the first point it is always +z.
  std::vector<Vec3> directions;
  /// The direction, in the segment's space, in which the centre line reaches its last point; without
  /// one (or one in `directions`), it reaches it as a circular arc through the last two points would.
  std::optional<Vec3> exitDirection;

  /// Raised once, in a frame after the start steps of it, its children and what its queue made.
  Event<TrackSegment&> Activated;

  /// The random source of the laid segment that holds this component (on its object or above it), or
  /// the rules' source when it lies on no laid segment.
  static Random& RandomFor(const Component& component);
  /// This segment's own random source (valid once laid).
  Random& GetRandom() { return random_; }
  /// Queues a placement, made by the generator in a later frame (oldest segments first, at most
  /// `TrackGenerator::placementsPerFrame` a frame, all at once when the player draws near). It is
  /// dropped when `owner` or the segment goes first.
  void Queue(const Component& owner, std::function<void()> placement);
  /// Queues a placement on the laid segment that holds `owner`, or makes it at once when there is none
  /// (a template built outside the track).
  static void Place(const Component& owner, std::function<void()> placement);
  /// Placements still waiting.
  int QueuedPlacements() const { return static_cast<int>(queue_.size()); }

  /// Makes the centre line a straight of this length.
  TrackSegment& SetStraight(float length);
  /// Makes the centre line turn by `degrees` (positive to the right) on a circle of this radius, then
  /// run straight for `after` units.
  TrackSegment& SetTurn(float radius, float degrees, float after = 0);

  // Read-outs, valid once the generator has laid the segment.
  /// Its place in the order of segments laid since the track began or restarted, from 0.
  int Index() const { return index_; }
  int LevelIndex() const { return level_; }
  bool IsLaid() const { return laid_; }
  bool IsActivated() const { return activated_; }
  /// Track distance of its entrance and exit, in units from the start of the track.
  double StartDistance() const { return start_; }
  double EndDistance() const { return start_ + spline_.Length(); }
  float Length() const { return spline_.Length(); }
  /// The markers at its two ends, children that face along the track.
  Object* Entrance() const { return entrance_.Get(); }
  Object* Exit() const { return exit_.Get(); }
  /// The control points in world space.
  const std::vector<Vec3>& ControlPoints() const { return spline_.Points(); }
  int ControlPointCount() const { return static_cast<int>(spline_.Points().size()); }
  /// A control point in world space, its index clamped to the points there are.
  Vec3 ControlPoint(int index) const;
  const TrackSpline& Spline() const { return spline_; }

  /// The centre line at a fraction (0..1) of this segment, or at a distance from its entrance.
  TrackSample SampleAt(double percent) const;
  TrackSample SampleAtDistance(float distance) const;

  void Update() override;

 private:
  friend class TrackGenerator;
  /// Puts the segment at its entrance pose and measures it; its random source is seeded with `seed`.
  void Lay(int index, int level, int levelRun, double start, Vec3 position, Quat rotation,
           std::uint64_t seed);
  /// Makes the oldest queued placement; false when none was left.
  bool PlaceNext();

  struct Placement {
    std::weak_ptr<Component> owner;
    std::function<void()> place;
  };

  TrackSpline spline_;
  Vec3 up_{0, 1, 0};
  Handle<Object> entrance_, exit_;
  Random random_;
  std::deque<Placement> queue_;
  std::int64_t placedFrame_ = -1;  // the frame of the last placement made from the queue
  double start_ = 0;
  int index_ = -1;
  int level_ = 0;
  int levelRun_ = 0;  // which pass into a level laid it, so that entering a level again is told again
  bool laid_ = false;
  bool activated_ = false;
};

/// The track's events for one scene. They belong to the scene, not to its generator, so that anything
/// may subscribe before the generator exists (an environment often arrives after the objects that
/// listen). Subscribe with the subscriber as owner.
class TrackEvents {
 public:
  /// The scene's events, made on first use.
  static TrackEvents& Of(Scene& scene);

  /// The player entered the first segment of a level (level 0 at the start too): the level and its
  /// index.
  Event<const TrackLevel&, int> LevelEntered;
  /// The player entered a segment (never before the segment's activation).
  Event<TrackSegment&> SegmentEntered;
  /// The track was taken down and begun again; riders are back at their start.
  Event<TrackGenerator&> Restarted;
};

/// The endless track of a scene, one per scene. It lays segments from the templates of its levels ahead
/// of the player (the rider marked `isPlayer`) as far as `lookAhead`, never more than `buildsPerFrame`
/// in a frame, and takes down those that lie wholly more than `keepBehind` behind it. The work is spread
/// over frames: the next piece is built hidden once the track ends within `lookAhead + buildAhead`, and
/// laid in a later frame once it ends within `lookAhead`; the segments' queued placements are made a few
/// a frame; a segment left behind leaves the track at once and is destroyed a part at a time. Positions along
/// the track are distances in units from the start of the track, or percents: fractions (0..1) of the
/// track as it is built now, from the start of its oldest kept segment to the end of its newest. A
/// distance stays valid as segments come and go; a percent holds only for the frame.
///
/// The generator lays the track in world space from its own pose when it starts or restarts, and must
/// not move after that.
class TrackGenerator : public Component {
 public:
  static constexpr std::string_view kClassName = "TrackGenerator";

  /// The scene's generator, or none.
  static TrackGenerator* Find(Scene& scene);
  /// The scene's generator; throws when there is none.
  static TrackGenerator& GetSharedInstance(Scene& scene);

  // What a game states.
  std::vector<TrackLevel> levels;
  int startLevel = 0;
  /// After the last level's own length, start again from the first (otherwise stay in the last).
  bool loopLevels = true;
  /// Units of track kept built beyond the player.
  float lookAhead = 200;
  /// Units of track kept behind the player: a segment whose exit lies further back goes.
  float keepBehind = 40;
  /// Steps of laying at most in one frame, so that laying never stalls a frame: building a piece
  /// (hidden) is one step, laying it another.
  int buildsPerFrame = 1;
  /// Units beyond `lookAhead` at which the next piece is already built, hidden, so that building it and
  /// laying it come in different frames.
  float buildAhead = 40;
  /// Queued placements made at most in one frame.
  int placementsPerFrame = 2;
  /// Objects of segments left behind destroyed at most in one frame.
  int removalsPerFrame = 24;

  // Levels. A change of level takes effect from the next segment laid (a piece already built ahead of
  // the old level is dropped).
  void NextLevel();
  void SetLevel(int level);
  /// The level being laid.
  int Level() const { return level_; }
  /// The level of the segment the player is on (-1 before it entered one).
  int EnteredLevel() const { return enteredLevel_; }

  /// Destroys every segment and lays the track again from the start, in the start level; riders go
  /// back to their start.
  void Restart();

  // The built segments, oldest first.
  bool HasSegments() const { return !laid_.empty(); }
  int SegmentCount() const { return static_cast<int>(laid_.size()); }
  TrackSegment* Segment(int listIndex) const;
  std::vector<TrackSegment*> Segments() const;
  /// The place of a segment in the list, or -1.
  int ListIndexOf(const TrackSegment* segment) const;
  /// The list index of the segment that holds this distance (clamped to the track), or -1 without any.
  int ListIndexAt(double distance) const;
  TrackSegment* SegmentAt(double distance) const;
  /// The segment the player last entered, or none.
  TrackSegment* EnteredSegment() const;
  /// Its index in the order laid (TrackSegment::Index), -1 before the player entered one.
  int EnteredSegmentIndex() const { return enteredIndex_; }

  // Positions.
  double StartDistance() const;
  double EndDistance() const;
  double BuiltLength() const { return EndDistance() - StartDistance(); }
  double DistanceToPercent(double distance) const;
  double PercentToDistance(double percent) const;
  /// A fraction of one segment (by list index) as a fraction of the whole track.
  double SegmentToTrackPercent(int listIndex, double segmentPercent) const;
  /// The percent reached by moving `units` forward (backward when negative), within the track.
  double Travel(double percent, double units) const;
  /// The track at a percent, or at a distance.
  TrackSample Evaluate(double percent) const;
  TrackSample SampleAt(double distance) const;
  /// The distance of the centre line's point nearest to a world point. `near` (a distance) narrows the
  /// search to the segments beside it.
  double Project(Vec3 point, std::optional<double> near = {}) const;
  /// The same as a percent of the track.
  double ProjectPercent(Vec3 point) const { return DistanceToPercent(Project(point)); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Told by the player's rider when it has moved, so that entering a segment is told at once.
  void PlayerMoved(double distance);

 private:
  struct Laid {
    std::shared_ptr<TrackSegment> segment;  // kept, so that its measures outlive a stray destroy
    double start = 0;
    double end = 0;
  };

  /// A piece built ahead, hidden, and the level pass it belongs to.
  struct Built {
    Handle<Object> object;
    int level = 0;
    int run = 0;
  };

  void Begin();
  bool Build();
  bool LayBuilt();
  void Place(double player);
  void TakeDown();
  void DropAll(bool hide);
  const TrackPiece* NextPiece();
  void EnterLevel(int level);
  void AdvanceLevel();
  void ForgetBuilt();
  void MoveOn();
  double PlayerDistance() const;
  void CheckEntered(double distance);
  void DropBehind(double distance);
  int ListIndexFor(double distance) const;

  std::deque<Laid> laid_;
  std::optional<Built> built_;
  std::deque<Handle<Object>> leaving_;  // segments left behind, destroyed a part at a time
  Random random_;                       // the order of random levels
  std::uint64_t seed_ = 0;              // the track's seed, drawn when it begins
  Vec3 exitPosition_{0};
  Quat exitRotation_{1, 0, 0, 0};
  double end_ = 0;
  int laidCount_ = 0;
  int level_ = 0;
  int levelRun_ = 0;
  int laidInLevel_ = 0;
  int cursor_ = 0;  // the next piece of a fixed order
  int enteredIndex_ = -1;
  int enteredLevel_ = -1;
  int enteredRun_ = -1;
  int restarts_ = 0;
  bool begun_ = false;
};

}  // namespace corvane
