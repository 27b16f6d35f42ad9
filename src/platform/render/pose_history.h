#pragma once

#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <cstdint>
#include <unordered_map>

namespace corvane {

/// Where drawn objects stood at the last two physics steps, so that bodies moved by the steps can be
/// drawn in between them: physics runs 50 times a second and pictures 60 times, and without this a
/// moving body would visibly stop every sixth picture.
class PoseHistory : public System {
 public:
  /// A body that moved further than this in one step was placed, not moved: it is not smoothed.
  static constexpr float kMaxGlide = 3.0f;

  explicit PoseHistory(Engine& engine) : engine_(engine) {}

  void AfterFixedStep() override;

  /// The world matrix to draw at `alpha` (0: the previous step, 1: the last one). Objects that moved
  /// since the last step (by a frame's rule, or a teleport) are drawn where they are now.
  Mat4 DrawMatrix(const Object& object, float alpha) const;

 private:
  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };
  struct Snapshot {
    Pose previous, current;
    std::int64_t step = 0;
  };

  Engine& engine_;
  std::unordered_map<int, Snapshot> snapshots_;
  std::int64_t step_ = 0;
};

}  // namespace corvane
