#pragma once

#include "engine/math/maths.h"
#include "minigame/direction_type.h"

namespace corvane {

/// Where the dance stage stands and the values it is played with. The view is portrait, 16 units high
/// and about 7.4 wide; the grid fills its middle, the pad and the dancer its foot.
namespace dance_layout {

inline constexpr float kViewHalfHeight = 8;
inline constexpr float kColumnSpacing = 2.3f;
inline constexpr float kTopRowY = 1.2f, kCentreRowY = -1.1f, kBottomRowY = -3.4f;
inline constexpr float kNodeSize = 1.5f;
inline const Vec2 kNodeBox{0.8f, 0.2f};
inline const Vec2 kStepBox{0.5f, 0.3f};
inline constexpr float kStepSize = 1.15f;
/// The detector of a cell, which a step passes before it reaches the node.
inline constexpr float kDetectorAbove = 1.5f;
inline constexpr float kCatcherY = -4.8f;
inline const Vec2 kPadCentre{0, -6.55f};
inline constexpr float kPadTile = 0.5f;
inline constexpr float kEqualizerBaseY = -7.9f;
inline constexpr int kEqualizerBars = 12;
inline constexpr float kWallCentreY = 3.4f;
inline const Vec2 kWallSize{6.4f, 6.6f};
/// The scroller's place in the scene; starting play lifts it 4 units, to the top of the view.
inline constexpr float kScrollerStartY = kViewHalfHeight - 4;
inline const Vec2 kParkedAt{30, 20};

// The input: full tilt at 0.16 g, a selection circle of radius 1 that the point follows quickly, and
// a tenth of a second before a choice takes effect. A hit step is worth 10.
inline constexpr float kMaxTilt = 0.16f;
inline constexpr float kRadius = 1;
inline constexpr float kPointSpeed = 10;
inline constexpr float kDelay = 0.1f;
inline constexpr int kScoreIncremented = 10;

// Drawing orders, back to front.
inline constexpr int kSkyOrder = -100;
inline constexpr int kNodeOrder = 10;
inline constexpr int kPadOrder = 12;
inline constexpr int kDancerOrder = 20;
inline constexpr int kStepOrder = 30;
inline constexpr int kEffectOrder = 50;

/// The nine cells in grid reading order.
inline constexpr DirectionType kCells[] = {
    DirectionType::TopLeft,    DirectionType::Top,    DirectionType::TopRight,
    DirectionType::Left,       DirectionType::Center, DirectionType::Right,
    DirectionType::BottomLeft, DirectionType::Bottom, DirectionType::BottomRight};

/// A cell's column and row, each -1, 0 or 1 (up is +1).
inline Vec2 CellOffset(DirectionType type) {
  switch (type) {
    case DirectionType::TopLeft:
      return {-1, 1};
    case DirectionType::Top:
      return {0, 1};
    case DirectionType::TopRight:
      return {1, 1};
    case DirectionType::Left:
      return {-1, 0};
    case DirectionType::Right:
      return {1, 0};
    case DirectionType::BottomLeft:
      return {-1, -1};
    case DirectionType::Bottom:
      return {0, -1};
    case DirectionType::BottomRight:
      return {1, -1};
    default:
      return {0, 0};
  }
}

/// The middle of a cell's node in the world.
inline Vec2 CellPosition(DirectionType type) {
  const Vec2 o = CellOffset(type);
  return {o.x * kColumnSpacing, o.y > 0 ? kTopRowY : o.y < 0 ? kBottomRowY : kCentreRowY};
}

}  // namespace dance_layout
}  // namespace corvane
