#pragma once

#include "minigame/look.h"

namespace corvane {

/// The colours of the snake's world; its shapes and effects are the framework's.
namespace snake_look {

inline constexpr Color kNight = Color::Hex(0x10262B);
inline constexpr Color kLeaf = Color::Hex(0x1E5B3A);
inline constexpr Color kLeafDark = Color::Hex(0x12402A);
inline constexpr Color kStone = Color::Hex(0x5B6470);
inline constexpr Color kStoneFace = Color::Hex(0x8C96A3);
inline constexpr Color kApple = Color::Hex(0xE8373C);
inline constexpr Color kPear = Color::Hex(0xFFB627);
inline constexpr Color kBomb = Color::Hex(0x22252B);
inline constexpr Color kSpark = Color::Hex(0xFFE66B);

using look::Paint;
using look::Shape;

}  // namespace snake_look

}  // namespace corvane
