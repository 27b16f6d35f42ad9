#pragma once

#include "core/tilt.h"
#include "engine/render/components.h"
#include "engine/scene/object.h"

#include <vector>

namespace corvane {

/// An aim point that the board's tilt moves over the view: each physics step, while `moving`, it
/// follows the tilt pointer (`TiltPointer`) and puts its object there, at its own depth. The bounds are
/// the main camera's view at that depth, read once at start, less an inset on each side.
class TiltAim : public Component {
 public:
  /// Taken off the view's edges: left, right, bottom and top, in world units.
  Vec4 inset{0.1f, 0.7f, 0.1f, 0.4f};
  bool moving = false;
  TiltPointer pointer{1.2f, 0.005f, 0.2f};

  void Start() override;
  void FixedUpdate() override;

  /// The view at the aim's depth, before the insets: min x, min y, max x, max y.
  Vec4 View() const { return view_; }
  Vec2 Position() const { return pointer.position; }
  /// Places the aim at once (a fresh board, a test).
  void Place(Vec2 at);

 private:
  Vec4 view_{0};
};

/// The view of the main camera at a distance along it: min x, min y, max x, max y in world units.
Vec4 CameraViewAt(const Camera& camera, float distance, Vec2 screenSize);

/// Hold to pick: while the aim rests on the target that is due, its fill runs down by `rate` each
/// physics step; when it is spent the target is picked and the fill is full again. Leaving any target
/// refills it; entering another target stops the fill, since only the one entered last counts.
struct HoldToPick {
  float rate = 0.08f;
  float fill = 1;   // 1 is full
  int inside = -1;  // the target entered last, -1 after leaving one

  void Enter(int target) { inside = target; }
  void Leave() {
    fill = 1;
    inside = -1;
  }
  /// One physics step inside a target while `due` is the one to pick: true when it is picked now.
  bool Step(int due);
};

/// A ring of beads around its object that shows a fill: the beads light clockwise from the top, one
/// for each share of the fill. Its object may be scaled; the ring scales with it.
class FillRing : public Component {
 public:
  /// Makes the ring's beads under `parent`.
  static FillRing& Create(Object& parent, float radius, int beads, float beadSize, Color lit, Color unlit,
                          int order);
  void SetFill(float amount);
  float Fill() const { return fill_; }
  bool WantsSteps() const override { return false; }

 private:
  std::vector<SpriteRenderer*> beads_;
  Color lit_{1, 1, 1}, unlit_{1, 1, 1, 0.2f};
  float fill_ = 1;
};

}  // namespace corvane
