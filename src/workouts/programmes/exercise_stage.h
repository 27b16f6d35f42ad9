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

/// The clips' figure built from the engine's meshes: each bone of the table's figure is one limb object,
/// set between its two joints, under a "Figure" holder, with a head in the app's headband.
struct FigureRig {
  /// One limb: the object set between the bone's ends, and the joint ball at its far end (if any).
  struct Limb {
    Object* bone = nullptr;
    Object* joint = nullptr;
    FigureBone kind = FigureBone::Torso;
    bool far = false;  // the body's far side in a side view
  };

  /// The limbs in the order of a front view's segments (a side view has no shoulder or hip bars, whose
  /// limbs it hides), and the head.
  std::vector<Limb> limbs;
  Object* head = nullptr;
  Object* figure = nullptr;

  /// Builds the figure on a new child of `parent`.
  void Build(Object& parent);
  /// Colours the limbs for a view: a side view's far limbs a shade darker.
  void Dress(FigureView view);
  /// Sets every limb on its segment of the frame; limbs with no segment of their kind are hidden.
  void Pose(const FigureFrame& frame, FigureView view);
};

/// Poses the figure from the exercise table. It plays the exercise's loop on the engine's clock, or
/// holds the moment a recording asks for.
class ExerciseStage : public Copyable<ExerciseStage> {
 public:
  /// Shows an exercise from the start of its loop and frames the camera on its whole movement; false
  /// (and nothing changed) for a name the table does not know.
  bool Show(const std::string& objectName);
  /// Holds the figure at a moment of the loop; the engine's clock no longer moves it.
  void Seek(float seconds);
  void Play() { playing_ = true; }
  const std::string& Exercise() const { return name_; }
  const ExerciseMotion* Motion() const { return motion_; }
  float Time() const { return time_; }

  /// The figure, and the camera it frames.
  FigureRig rig;
  Camera* camera = nullptr;
  Object* mat = nullptr;

  void Update() override;

 private:
  void Pose();
  void Frame();

  std::string name_;
  const ExerciseMotion* motion_ = nullptr;
  float time_ = 0;
  bool playing_ = true;
};

/// Where a bone of the figure stands out of the picture's plane: the far limbs of a side view behind
/// the body, the near ones in front of it (towards the camera).
float BoneDepth(const FigureSegment& segment, FigureView view);

/// The clips' room: pale walls, a wooden floor, the lit main camera and a mat at the origin (one unit
/// long along x; scale it to the movement).
struct StageRoom {
  Camera* camera = nullptr;
  Object* mat = nullptr;
};
StageRoom BuildStageRoom(Scene& scene);

void BuildExerciseStageScene(Scene& scene);
[[gnu::cold]] void RegisterExerciseStageScene(Engine& engine);

}  // namespace corvane
