// The micro-workouts' exercise clips: the exercise stage's figure played through one seamless loop of an
// exercise and saved frame by frame, which tools/record-exercises encodes into the clips.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "drive.h"
#include "engine/scene/engine.h"
#include "platform/render/world_renderer.h"
#include "platform/window/app_window.h"
#include "workouts/programmes/exercise_stage.h"

#include <QImage>
#include <QQuickWindow>
#include <QString>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <ostream>

namespace corvane::drive {
namespace {

const Registration exercises("exercises",
                             "exercises            print the exercises the clips show, a name a line",
                             [](Session& s, const auto&) {
                               for (const std::string& name : ExerciseNames()) s.Out() << name << "\n";
                             });

const Registration exercise(
    "exercise",
    "exercise NAME FOLDER [FPS] [WIDTH]   record one loop of an exercise on the stage as frames (4:3)",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2 || a.size() > 4) throw Failure("usage: exercise NAME FOLDER [FPS] [WIDTH]");
      AppWindow* window = s.App().Window();
      if (!window) throw Failure("a headless run draws nothing to save");
      const int fps = a.size() > 2 ? static_cast<int>(Number(a, 2, "FPS")) : 24;
      const int width = a.size() > 3 ? static_cast<int>(Number(a, 3, "WIDTH")) : 480;
      if (fps < 1 || fps > 60) throw Failure("FPS is 1 to 60");
      if (width < 200 || width > 1920) throw Failure("WIDTH is 200 to 1920");
      Engine& engine = s.GetEngine();
      InstallMiniGames(engine);
      QQuickWindow& view = window->Window();
      view.resize(width, width * 3 / 4);
      auto load = engine.LoadScene(std::string(kExerciseStageScene));
      if (!s.Until([&] { return load->IsDone(); }, 10)) throw Failure("the stage did not load");
      s.Frames(2);
      auto* stage = engine.FindComponent<ExerciseStage>();
      if (!stage) throw Failure("the stage has no figure");
      if (!stage->Show(a[0])) throw Failure(fmt::format("no exercise \"{}\"", a[0]));
      const std::filesystem::path folder = a[1];
      std::filesystem::create_directories(folder);
      // Whole loops, the frames spread evenly over them, so that the last runs into the first.
      const float seconds = ClipSeconds(*stage->Motion());
      // Each frame is the pose asked for: no smoothing between engine steps, and none from the camera's
      // move onto this exercise.
      WorldRenderer* renderer = s.App().Renderer();
      if (renderer) renderer->SetInterpolation(false);
      stage->Seek(0);
      s.Frames(2);
      const int frames = std::max(2, static_cast<int>(std::lround(seconds * static_cast<float>(fps))));
      for (int i = 0; i < frames; ++i) {
        stage->Seek(seconds * static_cast<float>(i) / static_cast<float>(frames));
        s.Frames(1);
        s.App().SyncPicture();
        const QImage image = view.grabWindow();
        const std::string path = (folder / fmt::format("frame-{:04}.png", i + 1)).string();
        if (image.isNull() || !image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path)))
          throw Failure("could not write " + path);
      }
      if (renderer) renderer->SetInterpolation(true);
      s.Out() << "exercise " << a[0] << " " << frames << " frames at " << fps << " fps\n";
    });

}  // namespace
}  // namespace corvane::drive
