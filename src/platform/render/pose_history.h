#pragma once

#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace corvane {

/// Smooths what physics moves. Physics runs 50 steps a second and pictures come 60 times, so a body
/// that moves only in steps would visibly stop every sixth picture. This notes, at the end of each
/// frame, where each drawn object and camera stands, and draws those that change only in frames with
/// a step between their last two such poses. A camera that follows such a body changes in the same
/// frames and is smoothed the same way, so the body stays steady in its view. Whatever also moves in
/// frames without a step (a paddle steered by tilt each frame) is drawn where it is, at once.
class PoseHistory : public System {
 public:
  /// A body that moved further than this in one step was placed, not moved: it is not smoothed.
  static constexpr float kMaxGlide = 3.0f;
  /// Frames that an object counts as moved by frames after it last moved without a step.
  static constexpr int kFrameMoverMemory = 30;
  /// Within this many frames of moving without a step, an object is drawn where it stands for some
  /// frames yet, so the poses it takes in a frame with a step that another follows are not worked out
  /// (see Skips). The frames left up to kFrameMoverMemory hold steps enough to set its track right
  /// before it is drawn from it.
  static constexpr int kFrameMoverSkips = kFrameMoverMemory - 4;

  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };

  explicit PoseHistory(Engine& engine) : engine_(engine), changes_(engine.Changes()) {}

  void LateFrame(float dt) override;

  /// Where to draw an object at `alpha` (the engine's FixedInterpolation), in world space.
  Pose DrawPose(const Object& object, float alpha) const;
  /// The world matrix to draw it with: its own, moved to its drawn pose.
  Mat4 DrawMatrix(const Object& object, float alpha) const;

 private:
  /// What a track does not know, for an object whose pose was not worked out at the end of a frame
  /// (see Skips). `changed` is then the change the object stood at there.
  enum class Unknown : std::uint8_t {
    kNone,
    // `last`: `previous`, `current` and `steps` are as they were before that frame's step.
    kLast,
    // All three poses: the object moved again after such a frame before they were worked out. `steps`
    // is the last such frame's.
    kPoses,
  };
  /// Where an object stood. Only the objects at or below a change are visited at the end of a frame, so
  /// a track that was not visited has not taken the steps since: `previous` and `current` are what they
  /// were after the step numbered `steps`, and each later step would have moved `last` into `current`.
  struct Track {
    Pose last, previous, current;
    std::int64_t seenFrame = 0;  // the frame it was last visited in
    std::int64_t movedWithoutStep = -kFrameMoverMemory - 1;
    std::int64_t steps = 0;  // the frames with a step that `previous` and `current` have taken in
    bool stepped = false;    // has a previous step pose
    bool shown = false;      // shown and drawn at every end of a frame since it was made
    Unknown unknown = Unknown::kNone;
    std::uint64_t changed = 0;  // the newest change at or above the object when `last` was taken
  };
  /// The poses of a track once it has taken every step up to `steps`.
  struct Settled {
    Pose previous, current;
    bool stepped;
  };
  static Settled SettledAt(const Track& t, std::int64_t steps);
  /// Moves a track on by the steps it has not taken, up to `steps`.
  static void CatchUp(Track& t, std::int64_t steps) {
    if (steps > t.steps) TakeSteps(t, steps);  // nothing missed: what is visited each frame
  }
  static void TakeSteps(Track& t, std::int64_t steps);
  /// Gives a track that does not know its poses the pose `now` that its object stands at, unchanged
  /// since the frame whose pose was not worked out.
  static void Settle(Track& t, const Pose& now);
  /// Whether the pose of an object that changed need not be worked out at the end of this frame. One
  /// that moved in a frame without a step a short while ago is drawn where it stands, and the pose it
  /// takes in a frame with a step is read only to tell whether it moves in the next frame without one
  /// or, once it no longer counts as moved by frames, as one of its last two step poses: when another
  /// step follows, neither can come to pass before the object either moves again (and its pose here is
  /// never read) or is settled after the next frame's walk, standing where it stands now.
  bool Skips(const Track& t) const {
    return stepped_ && nextSteps_ && frame_ - t.movedWithoutStep <= kFrameMoverSkips;
  }
  /// Whether the next frame takes a physics step, unless the time scale changes before it.
  bool NextFrameSteps() const;
  /// After the walk, works out the poses not worked out at the end of the last frame, for the objects
  /// that have not changed since.
  void SettleSkipped(bool known);
  /// Whether an object is drawn between its last two steps: then `from` and `to` are those poses and
  /// `now` where it stands (`to`); else it is drawn where it is.
  bool Gliding(const Object& object, Pose& from, Pose& to, Pose& now) const;

  /// The tracks, one after another, and by object id the place of each: finding one costs two reads,
  /// and the walk finds a track for every drawn object it visits each frame, the renderer again for
  /// each it draws.
  class Tracks {
   public:
    /// The object's track, and whether it was made now; none for an id below zero.
    std::pair<Track*, bool> FindOrAdd(int id) {
      if (Track* t = Find(id)) return {t, false};
      if (id < 0) return {nullptr, false};
      return {Add(id), true};
    }
    const Track* Find(int id) const {
      // An id whose track was never made is told at once: the walk asks after every object it passes
      // that draws nothing.
      const auto at = static_cast<std::size_t>(id);
      return id >= 0 && at < placeOf_.size() && placeOf_[at] != kNone ? &tracks_[placeOf_[at]].track
                                                                      : nullptr;
    }
    Track* Find(int id) { return const_cast<Track*>(std::as_const(*this).Find(id)); }
    /// Keeps only the tracks that `keep` accepts, in the order they were made.
    template <class Keep>
    void KeepOnly(Keep keep) {
      std::size_t kept = 0;
      for (Entry& e : tracks_) {
        const auto at = static_cast<std::size_t>(e.id);
        if (!keep(e.track)) {
          placeOf_[at] = kNone;
          continue;
        }
        placeOf_[at] = static_cast<std::uint32_t>(kept);
        tracks_[kept++] = std::move(e);
      }
      tracks_.resize(kept);
    }
    template <class F>
    void ForEach(F f) {
      for (Entry& e : tracks_) f(e.track);
    }
    std::size_t Size() const { return tracks_.size(); }

   private:
    struct Entry {
      int id = 0;
      Track track;
    };
    Track* Add(int id);
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    std::vector<Entry> tracks_;
    std::vector<std::uint32_t> placeOf_;  // by object id, its track's place in tracks_, or kNone
  };

  struct Walk;
  /// Visits every shown tree, as at the first frame.
  void WalkAll();
  /// Visits the objects at and below those that changed since the last frame.
  void WalkChanged();

  Engine& engine_;
  ChangeLog::Reader changes_;
  Tracks tracks_;
  std::vector<ChangeLog::Entry> changed_;  // kept to save an allocation each frame
  std::vector<const Object*> starts_;      // the changed objects, each once
  std::vector<std::int64_t> listedIn_;     // by object id, the frame in which it was last among them
  std::vector<const Object*> tops_;        // those of them with none above them, by parent
  struct Skipped {
    const Object* object;  // read only while `id` is not among the objects destroyed since
    int id;
  };
  std::vector<Skipped> skipped_;      // the objects whose poses the last frame did not work out
  std::vector<Skipped> skippedNow_;   // and this one
  std::vector<std::int64_t> goneIn_;  // by object id, the frame whose start found it destroyed
  std::int64_t frame_ = 0;
  // Objects visited by the walk under way, and by the last walk from what changed and the last over
  // every shown tree. Where whole trees change each frame (a formation that moves, a track that comes
  // towards the player), the walk from the changes visits more than the whole walk, and the frames that
  // follow take the whole walk, trying the other now and then.
  std::size_t visited_ = 0, visitedChanged_ = 0, visitedAll_ = 0;
  std::int64_t steps_ = 0;  // frames with a physics step before them
  bool stepped_ = false;    // this frame had one
  bool nextSteps_ = false;  // the next one will, as far as can be told now
  double lastFixedTime_ = 0;
};

}  // namespace corvane
