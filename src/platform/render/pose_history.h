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
  /// never read) or is visited at the next frame's start, standing where it stands now.
  bool Skips(const Track& t) const {
    return stepped_ && nextSteps_ && frame_ - t.movedWithoutStep <= kFrameMoverSkips;
  }
  /// Whether the next frame takes a physics step, unless the time scale changes before it.
  bool NextFrameSteps() const;
  /// Works out the poses not worked out at the end of the last frame, for the objects that have not
  /// changed since.
  void SettleSkipped(bool known);
  /// Whether an object is drawn between its last two steps: then `from` and `to` are those poses and
  /// `now` where it stands (`to`); else it is drawn where it is.
  bool Gliding(const Object& object, Pose& from, Pose& to, Pose& now) const;

  /// The tracks by object id, open-addressed, so that finding one costs one look into one array: the
  /// walk finds a track for every drawn object each frame and the renderer again for each it draws.
  class Tracks {
   public:
    /// The object's track, and whether it was made now.
    std::pair<Track*, bool> FindOrAdd(int id) {
      // Most lookups are of an object met in the last frame: its slot is read first where it was.
      const auto at = static_cast<std::size_t>(id);
      if (at < slotOf_.size())
        if (Slot* s = Holding(slotOf_[at], id)) return {&s->track, false};
      return Add(id);
    }
    const Track* Find(int id) const {
      // An id whose track was never made is told at once: the walk asks after every object it passes
      // that draws nothing.
      if (id >= 0) {
        const auto at = static_cast<std::size_t>(id);
        if (at >= slotOf_.size() || slotOf_[at] == kNever) return nullptr;
        if (const Slot* s = Holding(slotOf_[at], id)) return &s->track;
      }
      return Search(id);
    }
    Track* Find(int id) { return const_cast<Track*>(std::as_const(*this).Find(id)); }
    /// Keeps only the tracks that `keep` accepts.
    template <class Keep>
    void KeepOnly(Keep keep) {
      Refill(slots_.size(), keep);
    }
    template <class F>
    void ForEach(F f) {
      for (Slot& s : slots_)
        if (s.used) f(s.track);
    }
    std::size_t Size() const { return used_; }

   private:
    struct Slot {
      int id = 0;
      bool used = false;
      Track track;
    };
    /// The slot that holds the id, or the free one where it would go; the table is never full.
    std::size_t Probe(int id) const;
    const Slot* Holding(std::uint32_t slot, int id) const {
      return slot < slots_.size() && slots_[slot].used && slots_[slot].id == id ? &slots_[slot] : nullptr;
    }
    Slot* Holding(std::uint32_t slot, int id) {
      return const_cast<Slot*>(std::as_const(*this).Holding(slot, id));
    }
    /// The object's track, found in the table or made; its slot is kept by id for the next lookup.
    std::pair<Track*, bool> Add(int id);
    const Track* Search(int id) const;
    /// Notes where the track of an id lies now.
    void Remember(int id, std::size_t slot) const;
    /// Makes the table `size` slots long, with only the tracks that `keep` accepts.
    template <class Keep>
    void Refill(std::size_t size, Keep keep) {
      std::vector<Slot> old;
      old.swap(slots_);
      slots_.resize(size);
      used_ = 0;
      for (Slot& s : old)
        if (s.used && keep(s.track)) {
          slots_[Probe(s.id)] = std::move(s);
          ++used_;
        }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    // By object id, the slot its track was last found in, or kNever for an id that was never given one
    // (every track is made through Add, which notes its slot); a slot moved or taken by another id since
    // is seen as such and searched for again.
    static constexpr std::uint32_t kNever = ~std::uint32_t(0);
    mutable std::vector<std::uint32_t> slotOf_;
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
