#pragma once

#include "engine/scene/object.h"
#include "workouts/programmes/exercise_figure.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Camera;
class Engine;
class Scene;

/// The scene of the exercise clips: a room with a mat, and on it the clips' figure built from the
/// engine's meshes and posed every frame from the exercise table.
inline constexpr std::string_view kExerciseStageScene = "ExerciseStageScene";

/// Poses the figure: each bone of the table's figure is one limb object, set between its two joints.
/// It plays the exercise's loop on the engine's clock, or holds the moment a recording asks for.
class ExerciseStage : public Copyable<ExerciseStage> {
 public:
  /// One limb: the object set between the bone's ends, and the joint ball at its far end (if any).
  struct Limb {
    Object* bone = nullptr;
    Object* joint = nullptr;
    FigureBone kind = FigureBone::Torso;
    bool far = false;  // the body's far side in a side view
  };

  /// Shows an exercise from the start of its loop and frames the camera on its whole movement; false
  /// (and nothing changed) for a name the table does not know.
  bool Show(const std::string& objectName);
  /// Holds the figure at a moment of the loop; the engine's clock no longer moves it.
  void Seek(float seconds);
  void Play() { playing_ = true; }
  const std::string& Exercise() const { return name_; }
  const ExerciseMotion* Motion() const { return motion_; }
  float Time() const { return time_; }

  /// The figure's limbs in the order of a front view's segments (a side view has no shoulder or hip
  /// bars, whose limbs it hides), its head, and the camera it frames.
  std::vector<Limb> limbs;
  Object* head = nullptr;
  Object* figure = nullptr;
  Camera* camera = nullptr;
  Object* mat = nullptr;

  void Update() override;

 private:
  void Pose();
  void Frame();
  void Dress();

  std::string name_;
  const ExerciseMotion* motion_ = nullptr;
  float time_ = 0;
  bool playing_ = true;
};

/// Where a bone of the figure stands out of the picture's plane: the far limbs of a side view behind
/// the body, the near ones in front of it (towards the camera).
float BoneDepth(const FigureSegment& segment, FigureView view);

void BuildExerciseStageScene(Scene& scene);
void RegisterExerciseStageScene(Engine& engine);

}  // namespace corvane
