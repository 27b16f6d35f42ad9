#pragma once

namespace corvane {

/// How a piece of a track laid along the world's axes turns, as runner games mark their pieces (and
/// the junction triggers and boards inside them): straight on, a quarter turn to the left, the quarter
/// turn to the right by which a piece running toward -x runs forward (+z) again, or a quarter turn to
/// the right.
enum class SegmentTypeEnum { Forward = 0, Left = 1, LeftForward = 2, Right = 3 };

}  // namespace corvane
