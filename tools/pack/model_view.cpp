// Draws one model through the app's own renderer, lit and shadowed on a floor, and saves the picture:
//
//   corvane-model-view MODEL.json|BAKED.mesh OUT.png [--landscape] [--yaw DEG] [--pitch DEG]
//
// It needs a display (a desktop, or xvfb-run on a server); tools/preview draws without one.
#include "app/app_runtime.h"
#include "engine/base/log.h"
#include "engine/bundles/model.h"
#include "engine/bundles/model_object.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "model_baker.h"
#include "platform/host/engine_host.h"
#include "platform/window/app_window.h"
#include "source_json.h"

#include <QGuiApplication>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace corvane::pack {
namespace {

// The same text names the meshes in the library and the model attached to the scene, so both calls
// must use this constant.
constexpr const char* kReference = "preview:model";
constexpr int kFramesBeforeShot = 6;

// Only the ".mesh" ending selects the binary decoder; a file with another name is read as a JSON
// source and baked here.
Model Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  if (file.ends_with(".mesh")) {
    std::string why;
    auto model = DecodeModel(s.str(), &why);
    if (!model) throw SourceError(file + ": " + why);
    return *model;
  }
  return BakeModel(SourceJson(file, s.str()));
}

void BuildScene(Scene& scene, const Model& model, float yaw, float pitch) {
  // The box starts inside out, so the first joint sets both corners. Mesh bounds are relative to
  // their joint, hence the added pivot.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const ModelJoint& joint : model.joints) {
    lo = glm::min(lo, joint.mesh->boundsMin + joint.pivot);
    hi = glm::max(hi, joint.mesh->boundsMax + joint.pivot);
  }
  const Vec3 centre = (lo + hi) * 0.5f;
  // Half the box's diagonal is the radius of a sphere around the whole model, whichever way it is
  // turned. The lower limit keeps the camera distance above zero for a tiny model.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);

  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  Camera& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 35;
  camera.skyGradient = true;
  camera.skyTop = Color::Hex(0x0E1420);
  camera.skyHorizon = Color::Hex(0x2A3A55);
  // A sphere of radius r just touches the edges of the view at r / sin(half the angle); a tenth
  // more leaves a margin. For radius 1 and 35 degrees that is 1 / 0.301 * 1.1, about 3.66.
  const float distance = radius / std::sin(camera.fieldOfView * 0.5f * math::kDegToRad) * 1.1f;
  const float y = yaw * math::kDegToRad, p = pitch * math::kDegToRad;
  // From in front (smaller z) and above, turned by the yaw.
  const Vec3 from =
      centre + distance * Vec3(std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
  cameraObject.GetTransform().SetPosition(from);
  cameraObject.GetTransform().SetRotation(math::LookRotation(centre - from));
  camera.nearClip = std::max(0.01f, distance - radius * 3);
  camera.farClip = distance + radius * 40;

  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({50, -30, 0});
  Light& light = sun.Add<Light>();
  light.intensity = 1.1f;
  light.ambient = 0.45f;

  Object& floor = scene.Create("Floor");
  // The small gap under the lowest point keeps a flat base from lying in the same plane as the
  // floor.
  floor.GetTransform().SetPosition({centre.x, lo.y - radius * 0.02f, centre.z});
  floor.GetTransform().SetLocalScale(Vec3(radius * 40));
  MeshRenderer& floorMesh = floor.Add<MeshRenderer>();
  floorMesh.mesh = "plane";
  floorMesh.color = Color::Hex(0x1A2333);
  floorMesh.castShadows = false;

  AttachModel(scene.Create("Model"), model, kReference);
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: corvane-model-view MODEL OUT.png [--landscape] [--yaw DEG] [--pitch DEG]\n");
    return 2;
  }
  AppOptions options;
  options.frames = kFramesBeforeShot;
  options.shotPath = args[1];
  float yaw = 30, pitch = 20;
  // An option without its value, such as a last "--yaw", falls through to the unknown option
  // error.
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--landscape")
      options.orientation = ScreenOrientation::LandscapeLeft;
    else if (args[i] == "--yaw" && i + 1 < args.size())
      yaw = std::stof(args[++i]);
    else if (args[i] == "--pitch" && i + 1 < args.size())
      pitch = std::stof(args[++i]);
    else
      throw std::invalid_argument("unknown option " + args[i]);
  }
  // Loaded before Qt starts, so a mistake in the model is reported even without a display.
  Model model = Load(args[0]);

  QGuiApplication qt(argc, argv);
  AppRuntime app(options);
  Engine& engine = app.GetEngine();
  AddToLibrary(model, kReference, *engine.GetService<MeshLibrary>());
  // The scene function holds references to locals of this function; they are declared before the
  // app and so outlive it.
  engine.RegisterScene("ModelPreview", [&](Scene& scene) { BuildScene(scene, model, yaw, pitch); });
  engine.LoadSceneNow("ModelPreview");
  // Stays 1 unless a shot is saved, so a loop that ends early counts as a failure.
  int status = 1;
  app.Host().afterFrame = [&] {
    if (engine.FrameCount() < kFramesBeforeShot) return;
    app.SyncPicture();
    status = app.Window() && app.Window()->SaveShot(options.shotPath) ? 0 : 1;
    if (status != 0) LogError("cannot save {}", options.shotPath);
    QGuiApplication::exit(status);
  };
  app.DriveFromDisplay();
  qt.exec();
  if (status == 0) std::printf("%s\n", options.shotPath.c_str());
  return status;
}

}  // namespace
}  // namespace corvane::pack

// Exceptions from loading and from parsing numbers end here as one line on stderr and status 1;
// wrong usage returns 2.
int main(int argc, char** argv) {
  try {
    return corvane::pack::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 1;
}
