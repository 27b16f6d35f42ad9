#pragma once

#include "engine/bundles/model.h"

#include <string>

namespace corvane::pack {

/// Checks an SVG picture (well formed, an <svg> root with a size, nothing fetched from outside, no
/// scripts) and copies it; with a size ("256x256"), also draws it to a PNG of that size.
void CheckPicture(const std::string& svgFile, const std::string& outFile, const std::string& pngSize = {});

/// Draws a baked model as an author's preview: lit, from above and to the side, on the app's backdrop.
void DrawPreview(const Model& model, const std::string& pngFile, int size, float yawDegrees,
                 float pitchDegrees);

}  // namespace corvane::pack
