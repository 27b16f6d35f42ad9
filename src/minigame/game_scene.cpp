/*
 * Builds the objects that mini-game scenes share: a flat orthographic view with its light, and a
 * run's HUD, controller, gauge and audio, already joined when the frame is returned.
 */
#include "minigame/game_scene.h"

#include "core/audio.h"
#include "engine/scene/engine.h"
#include "minigame/hud.h"

namespace corvane {

Object& BuildFlatView(Scene& scene, float halfHeight, Color background) {
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  // The camera sits at y = 0, so a halfHeight of 5 shows y from -5 to 5.
  camera.orthographicSize = halfHeight;
  camera.background = background;
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({50, -30, 0});
  sun.Add<Light>();
  return cameraObject;
}

MiniGameController& BuildRunFrame(Scene& scene, std::string hudName,
                                  const std::function<TwistGauge&(Scene&)>& buildGauge) {
  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create(std::move(hudName), &ui).Add<MiniGameHudController>();
  auto& run = scene.Create("MiniGameController").Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  // Only the gauge's address is kept, so it must outlive the run; an empty buildGauge throws here.
  run.TwistIndicatorController = &buildGauge(scene);
  scene.Create("InGameAudio").Add<InGameAudioController>();
  return run;
}

}  // namespace corvane
