#pragma once

namespace corvane {

/// A cell of a 3 x 3 choice read from the board's tilt: the eight outer cells by direction and the
/// middle one for a level board. The snake's turns and the dance game's steps both use it.
enum class DirectionType {
  None = 0,
  Top,
  TopLeft,
  TopRight,
  Left,
  Center,
  Right,
  Bottom,
  BottomLeft,
  BottomRight
};

}  // namespace corvane
