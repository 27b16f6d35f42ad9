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

  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };

  explicit PoseHistory(Engine& engine) : engine_(engine) {}

  void LateFrame(float dt) override;

  /// Where to draw an object at `alpha` (the engine's FixedInterpolation), in world space.
  Pose DrawPose(const Object& object, float alpha) const;
  /// The world matrix to draw it with: its own, moved to its drawn pose.
  Mat4 DrawMatrix(const Object& object, float alpha) const;

 private:
  struct Track {
    Pose last, previous, current;
    std::int64_t seenFrame = 0;
    std::int64_t movedWithoutStep = -kFrameMoverMemory - 1;
    bool stepped = false;       // has a previous step pose
    std::uint64_t changed = 0;  // the newest change at or above the object when `last` was taken
  };
  /// The track of an object that is drawn between its last two steps, and in `now` where it stands (its
  /// track's `current`); none when it is drawn where it is.
  const Track* Gliding(const Object& object, Pose& now) const;

  /// The tracks by object id, open-addressed, so that finding one costs one look into one array: the
  /// walk finds a track for every drawn object each frame and the renderer again for each it draws.
  class Tracks {
   public:
    /// The object's track, and whether it was made now.
    std::pair<Track*, bool> FindOrAdd(int id);
    /// The same, looking first in the slot `hint` names (where the object's track was found in the last
    /// walk, which visits the same objects in the same order while nothing is made or shown), and
    /// leaving there the slot it was found in.
    std::pair<Track*, bool> FindOrAdd(int id, std::size_t& hint) {
      if (hint < slots_.size() && slots_[hint].used && slots_[hint].id == id)
        return {&slots_[hint].track, false};
      const auto found = FindOrAdd(id);
      hint = Probe(id);
      return found;
    }
    const Track* Find(int id) const;
    /// Keeps only the tracks that `keep` accepts.
    template <class Keep>
    void KeepOnly(Keep keep) {
      Refill(slots_.size(), keep);
    }

   private:
    struct Slot {
      int id = 0;
      bool used = false;
      Track track;
    };
    /// The slot that holds the id, or the free one where it would go; the table is never full.
    std::size_t Probe(int id) const;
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
  };

  Engine& engine_;
  Tracks tracks_;
  /// For each drawn object in the order of the last walk, the slot its track was found in.
  std::vector<std::size_t> hints_;
  std::int64_t frame_ = 0;
  double lastFixedTime_ = 0;
};

}  // namespace corvane
