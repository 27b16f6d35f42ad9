#pragma once

#include "engine/math/maths.h"

#include <string>
#include <vector>

namespace corvane {

/// The exercise clips' figure: one jointed body whose pose is a handful of angles, and a short table of
/// poses per exercise that it moves through and back, looping. Angles are in degrees, 0 pointing
/// down, 90 forward (+x) and 180 up; lengths are in leg lengths (hip to ankle is 1).
struct FigurePose {
  float torso = 180;                                // pelvis to neck
  float head = 0;                                   // the head's nod from the torso's line
  float upperArm[2] = {0, 0}, foreArm[2] = {0, 0};  // near, far
  float thigh[2] = {0, 0}, shin[2] = {0, 0};
  float lift = 0;   // height off the floor, for hops and jumps
  float shift = 0;  // sideways, for hops from side to side
};

/// A figure seen from the side or from the front (a jack or a skier reads better face on).
enum class FigureView { Side, Front };

struct ExerciseMotion {
  FigureView view = FigureView::Side;
  float period = 1.6f;  // seconds for one pass through the poses
  std::vector<FigurePose> poses;
  /// Far limbs half a period behind the near ones (running, climbing, alternating legs).
  bool alternate = false;
};

/// Which bone of the body a segment is, so that it can be dressed.
enum class FigureBone { Torso, Thigh, Shin, Foot, UpperArm, ForeArm, Shoulders, Hips };

/// The segments of a posed figure, floor at y = 0, y up; the head's centre and radius.
struct FigureSegment {
  Vec2 from, to;
  bool far = false;
  float width = 0.09f;
  FigureBone bone = FigureBone::Torso;
};
struct FigureFrame {
  std::vector<FigureSegment> segments;
  Vec2 head;
  float headRadius = 0.13f;
};

/// The motion of an exercise object ("Jumping_Jacks", "Squat&Box_", ...), or none for a name the table
/// does not know.
const ExerciseMotion* FindExerciseMotion(const std::string& objectName);
/// The pose at a time of the loop: the poses in turn, eased, and back to the first.
FigurePose PoseAt(const ExerciseMotion& motion, float seconds);
/// The figure's segments for a pose, set down on the floor (lowest hand or foot at 0, plus lift).
FigureFrame PoseFigure(const FigurePose& pose, FigureView view);
/// The length of an exercise's clip: whole loops, three seconds at least, so that it starts again
/// without a jump.
float ClipSeconds(const ExerciseMotion& motion);
/// Every exercise object name of the table.
std::vector<std::string> ExerciseNames();

}  // namespace corvane
