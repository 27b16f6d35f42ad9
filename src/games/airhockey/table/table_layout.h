#pragma once

#include "engine/math/maths.h"

namespace corvane {

/// The table's measures and tuning. The table lies in the x-z plane: the user's end at small x, the
/// computer's at large x, the user's right at small z. A level board aims the user's paddle at the
/// world's origin, so the origin lies in the middle of the user's half.
namespace ah_layout {
inline constexpr float kStartX = -8;  // the user's goal line
inline constexpr float kEndX = 22;    // the computer's goal line
inline constexpr float kMidX = 7;     // the centre line
inline constexpr float kHalfWidth = 8;
inline constexpr float kGoalHalfWidth = 3;
inline constexpr float kPocketDepth = 3;
inline constexpr float kGoalTriggerDepth = 1.6f;  // the goal trigger's centre behind the goal line
inline constexpr float kRailThickness = 1;

inline constexpr float kPaddleRadius = 1.1f;
inline constexpr float kPuckRadius = 0.8f;
inline constexpr float kPaddleY = 0;
inline constexpr float kPuckY = 0;

// The user's paddle: its area and the tilt's gain (0.2 g of tilt reaches every edge of it).
inline constexpr float kPlayerMinX = kStartX + kPaddleRadius + 0.1f;
inline constexpr float kPlayerMaxX = kMidX - kPaddleRadius;
inline constexpr float kPaddleReachZ = kHalfWidth - kPaddleRadius - 0.1f;
inline constexpr float kPlayerSpeed = 0.2f;
inline constexpr float kSensitivity = 0.02f;
inline constexpr Vec3 kPlayerHome{kStartX + 3, kPaddleY, 0};

// The computer's paddle: its area, its home and its pace at the start.
inline constexpr float kComputerMinX = kMidX + kPaddleRadius;
inline constexpr float kComputerMaxX = kEndX - kPaddleRadius - 0.1f;
inline constexpr Vec3 kComputerHome{kEndX - 2.5f, kPaddleY, 0};
inline constexpr float kComputerSpeed = 10;
inline constexpr float kComputerSpeedOffset = 0.3f;

// The puck: where it is faced off, how fast it may go, and the box it is kept in, which reaches past
// both goal triggers and lies outside the rails.
inline constexpr Vec3 kPlayerFaceOff{3, kPuckY, -3};
inline constexpr Vec3 kComputerFaceOff{kMidX + 5, kPuckY, 3};
inline constexpr float kPuckMaxSpeed = 16;
inline constexpr float kPuckReachZ = kHalfWidth - kPuckRadius + 0.1f;

// The view from behind the user's end, down the table.
inline constexpr Vec3 kCameraAt{kStartX - 15, 27, 0};
inline constexpr Vec3 kCameraEuler{43, 90, 0};
inline constexpr float kCameraFov = 40;
}  // namespace ah_layout

}  // namespace corvane
