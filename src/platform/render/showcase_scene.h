#pragma once

#include <string_view>

namespace corvane {

class Engine;

/// A small lit world that shows what the renderer draws: low-poly trees and rocks with shadows, a sky
/// with fog, glowing and tinted meshes, sprites in order with alpha, world text, a line loop and a
/// second camera in a corner. Tools and tests open it to judge the picture.
inline constexpr std::string_view kShowcaseScene = "RendererShowcase";
/// The flat counterpart: an orthographic camera on sprites in sorting order, with alpha, tint, a
/// scrolling texture, a flipped copy, rounded plain cards, world text and lines.
inline constexpr std::string_view kFlatShowcaseScene = "RendererShowcaseFlat";
/// Things in motion, close up: a figure of jointed limbs knocked over a row of markers with their
/// labels, a floating score, a ball with a trail and a blob shadow on a tow line, a lamp that glows.
inline constexpr std::string_view kMotionShowcaseScene = "RendererShowcaseMotion";
/// A picture that every build carries, for the flat showcase and the renderer's tests.
inline constexpr std::string_view kShowcaseTexture = "qrc:/corvane/platform/render/qml/star.svg";

[[gnu::cold]] void RegisterShowcaseScene(Engine& engine);

}  // namespace corvane
