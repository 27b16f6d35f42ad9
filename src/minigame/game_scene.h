#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>

namespace corvane {

/// The orthographic "Main Camera" at z = -10 and the sun of a game drawn flat, `halfHeight` world units
/// above and below the centre of the view.
Object& BuildFlatView(Scene& scene, float halfHeight, Color background);

/// The frame of a game that the run controller drives: "UIRoot" holding the HUD named `hudName`, the
/// "MiniGameController" with the twist gauge that `buildGauge` makes, and the in-game audio.
MiniGameController& BuildRunFrame(Scene& scene, std::string hudName,
                                  const std::function<TwistGauge&(Scene&)>& buildGauge);

}  // namespace corvane
