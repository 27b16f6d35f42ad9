#pragma once

#include "engine/bundles/model.h"
#include "source_json.h"

namespace corvane::pack {

/// Bakes a model source into one mesh per joint.
///
/// The source is a JSON object: "joints", a list of {"name", "parent", "pivot"} (one joint "root" when
/// absent), and "solids", a list of coloured shapes: {"shape": "box" | "sphere" | "cylinder" | "cone" |
/// "lathe" | "extrusion", "joint", "position", "rotation" (Euler degrees), "scale" (a number or three),
/// "colour" ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]), "smooth"}, with "segments" and "rings" for round
/// shapes, "top" and "bottom" radii for cylinders, "profile" [[radius, y]...] from bottom to top for a
/// lathe, and "outline" [[x, y]...] with "depth" for an extrusion. Each shape is about one unit across
/// before its scale. A mistake throws SourceError naming the file, line and field.
Model BakeModel(const SourceJson& source);

}  // namespace corvane::pack
