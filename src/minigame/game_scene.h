#pragma once

#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "minigame/own_run.h"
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

/// What BuildOwnRunFrame made: the HUD, the twist gauge, and the run object with its controller.
template <class Hud, class Gauge>
struct OwnRunFrame {
  Hud& hud;
  Gauge& gauge;
  Object& runObject;
  OwnRunController& run;
};

/// The frame of a game with a run controller of its own: "UIRoot" holding the HUD named `hudName` and
/// the twist gauge that `buildGauge` makes under it, and the object `runName` with an
/// `OwnRunController` joined to both. The game adds its own controller to that object.
template <class Hud, class Gauge>
OwnRunFrame<Hud, Gauge> BuildOwnRunFrame(Scene& scene, std::string hudName, std::string runName,
                                         const std::function<Gauge&(Object& uiRoot)>& buildGauge) {
  Object& ui = scene.Create("UIRoot");
  Hud& hud = scene.Create(std::move(hudName), &ui).template Add<Hud>();
  Gauge& gauge = buildGauge(ui);
  Object& runObject = scene.Create(std::move(runName));
  auto& run = runObject.Add<OwnRunController>();
  run.hud = &hud;
  run.gauge = &gauge;
  return {hud, gauge, runObject, run};
}

}  // namespace corvane
