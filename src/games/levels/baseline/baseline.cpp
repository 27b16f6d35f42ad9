/*
 * Runs a timed tilt game in which the player keeps a ring around a ball that glides along a drawn
 * pattern. Constant tables hold the pictures, paths, levels and tints, and BaseLineBallAnimator
 * turns the paths into clips that fit the pictures loaded by BaseLinePattern.
 * BaseLineGameController picks a level in InitGame and sets it going in StartGame; after that a
 * finished clip moves it on to the next pattern, loop or success, while the ring's event ends it
 * as a failure. The ring judges the ball in FixedUpdate and writes its countdown into a progress
 * bar owned by the HUD. Several tables are indexed by the pattern enum's value, so their order
 * must agree.
 */
#include "games/levels/baseline/baseline.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/task/task.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

using P = BaseLinePatternType;

// Indexed by the enum's value, so the order must match the enum and the two tables below. The
// strings are more than labels: BaseLineBallAnimator uses them as clip, state and trigger names,
// and the ball fires its triggers through PatternName, so a renamed entry changes both sides
// together.
constexpr std::array<std::string_view, kBaseLinePatterns> kPatternNames = {"PlankHold",
                                                                           "TiltSideToSide",
                                                                           "TiltFrontToBack",
                                                                           "TwistSideToSide",
                                                                           "OrbitRight",
                                                                           "OrbitLeft",
                                                                           "CornerToCornerRight",
                                                                           "CornerToCornerLeft",
                                                                           "RightSideWave",
                                                                           "LeftSideWave",
                                                                           "Wave",
                                                                           "BottomV",
                                                                           "TopV",
                                                                           "ZigZagTopLeft",
                                                                           "ZigZagTopRight",
                                                                           "LeftBottomArc",
                                                                           "RightBottomArc",
                                                                           "StarShape",
                                                                           "Star",
                                                                           "ECGSmall",
                                                                           "ECGBig",
                                                                           "ArcShapeSmall",
                                                                           "ArcShapeBig",
                                                                           "TwirlIn",
                                                                           "TwirlOut"};

// The picture each pattern shows; mirrored and turned patterns share one.
constexpr std::array<std::string_view, kBaseLinePatterns> kPictureNames = {"",
                                                                           "TiltSideToSide",
                                                                           "TiltSideToSide",
                                                                           "TwistSideToSide",
                                                                           "OrbitRight",
                                                                           "OrbitRight",
                                                                           "TiltSideToSide",
                                                                           "TiltSideToSide",
                                                                           "RightSideWave",
                                                                           "RightSideWave",
                                                                           "Wave",
                                                                           "BottomV",
                                                                           "BottomV",
                                                                           "ZigZagTopLeft",
                                                                           "ZigZagTopRight",
                                                                           "LeftBottomArc",
                                                                           "RightBottomArc",
                                                                           "StarShape",
                                                                           "Star",
                                                                           "ECGSmall",
                                                                           "ECGBig",
                                                                           "ArcShapeSmall",
                                                                           "ArcShapeBig",
                                                                           "TwirlIn",
                                                                           "TwirlOut"};

// Flips, turn and pivot of the pictures, patterns 1 to 24.
const std::array<PatternInfo, kBaseLinePatterns> kPatternInfo = {{
    {},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 90, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.95f}},
    {false, false, 0, {0.05f, 0.5f}},
    {true, false, 0, {0.05f, 0.5f}},
    {false, false, 135, {0.5f, 0.5f}},
    {false, false, 45, {0.5f, 0.5f}},
    {false, false, 0, {0.95f, 0.5f}},
    {true, false, 0, {0.95f, 0.5f}},
    {false, false, 0, {0.5f, 0.925f}},
    {false, false, 0, {0.5f, 0.95f}},
    {false, true, 0, {0.5f, 0.95f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
    {false, false, 0, {0.5f, 0.5f}},
}};

// The pictures of the pattern bundle and the ball's way over each, in units from the pivot.
// A picture drawn from another's path: scaled (a negative scale mirrors it) and, if asked, run backwards.
PatternPicture Derived(const std::vector<PatternPicture>& pictures, std::string_view name,
                       std::string_view from, Vec2 size, Vec2 scale, bool backwards) {
  // A linear search by name, so the source picture has to be in the list already when this is
  // called.
  for (const PatternPicture& p : pictures)
    if (p.name == from) {
      // Pivot and path are copied from the source; name and size come from the caller. The path is
      // copied so that the scaling and reversing below leave the source entry untouched.
      PatternPicture out{name, size, p.pivot, p.path};
      // Scaling is about the pivot because path points are measured from it. With {-1, 1} the
      // point (-0.822, 3.709) becomes (0.822, 3.709).
      for (Vec2& point : out.path) point *= scale;
      if (backwards) std::reverse(out.path.begin(), out.path.end());
      return out;
    }
  // An unknown source still gives a usable entry: a centred pivot and two equal points, so the
  // path has length zero and the animator builds a clip that rests on the centre.
  return {name, size, {0.5f, 0.5f}, {Vec2{0}, Vec2{0}}};
}

// Built once, on first use, and never changed afterwards. FindPatternPicture hands out pointers
// into this list, and they stay good because the finished vector is const and lives until the
// program ends.
const std::vector<PatternPicture>& Pictures() {
  static const std::vector<PatternPicture> pictures = [] {
    // Every path starts and ends at (0, 0), which is the pivot. That lets one pattern follow
    // another, or repeat, without the ball jumping, so a new path should keep to it. Sizes are in
    // the same units as the points and must cover the ball's way for the picture to line up with
    // it.
    std::vector<PatternPicture> p = {
        {"TiltSideToSide",
         {8.10f, 0.90f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f}, {3.600f, 0.000f}, {-3.600f, 0.000f}, {0.000f, 0.000f}}},
        {"TwistSideToSide",
         {7.52f, 9.00f},
         {0.5f, 0.95f},
         {{0.000f, 0.000f},   {0.224f, -0.006f},  {0.448f, -0.024f},  {0.670f, -0.054f},  {0.890f, -0.095f},
          {1.108f, -0.149f},  {1.322f, -0.214f},  {1.533f, -0.290f},  {1.740f, -0.377f},  {1.941f, -0.476f},
          {2.137f, -0.584f},  {2.327f, -0.704f},  {2.510f, -0.833f},  {2.686f, -0.972f},  {2.855f, -1.120f},
          {3.015f, -1.276f},  {3.167f, -1.441f},  {3.310f, -1.614f},  {3.167f, -1.441f},  {3.015f, -1.276f},
          {2.855f, -1.120f},  {2.686f, -0.972f},  {2.510f, -0.833f},  {2.327f, -0.704f},  {2.137f, -0.584f},
          {1.941f, -0.476f},  {1.740f, -0.377f},  {1.533f, -0.290f},  {1.322f, -0.214f},  {1.108f, -0.149f},
          {0.890f, -0.095f},  {0.670f, -0.054f},  {0.448f, -0.024f},  {0.224f, -0.006f},  {0.000f, 0.000f},
          {-0.224f, -0.006f}, {-0.448f, -0.024f}, {-0.670f, -0.054f}, {-0.890f, -0.095f}, {-1.108f, -0.149f},
          {-1.322f, -0.214f}, {-1.533f, -0.290f}, {-1.740f, -0.377f}, {-1.941f, -0.476f}, {-2.137f, -0.584f},
          {-2.327f, -0.704f}, {-2.510f, -0.833f}, {-2.686f, -0.972f}, {-2.855f, -1.120f}, {-3.015f, -1.276f},
          {-3.167f, -1.441f}, {-3.310f, -1.614f}, {-3.167f, -1.441f}, {-3.015f, -1.276f}, {-2.855f, -1.120f},
          {-2.686f, -0.972f}, {-2.510f, -0.833f}, {-2.327f, -0.704f}, {-2.137f, -0.584f}, {-1.941f, -0.476f},
          {-1.740f, -0.377f}, {-1.533f, -0.290f}, {-1.322f, -0.214f}, {-1.108f, -0.149f}, {-0.890f, -0.095f},
          {-0.670f, -0.054f}, {-0.448f, -0.024f}, {-0.224f, -0.006f}, {0.000f, 0.000f}}},
        {"OrbitRight",
         {9.00f, 6.30f},
         {0.05f, 0.5f},
         {{0.000f, 0.000f},  {0.007f, 0.188f},  {0.026f, 0.376f},  {0.059f, 0.561f},  {0.105f, 0.744f},
          {0.163f, 0.923f},  {0.233f, 1.098f},  {0.316f, 1.268f},  {0.410f, 1.431f},  {0.516f, 1.587f},
          {0.632f, 1.736f},  {0.758f, 1.876f},  {0.893f, 2.006f},  {1.038f, 2.128f},  {1.190f, 2.238f},
          {1.350f, 2.338f},  {1.516f, 2.427f},  {1.689f, 2.503f},  {1.866f, 2.568f},  {2.047f, 2.620f},
          {2.231f, 2.659f},  {2.418f, 2.685f},  {2.606f, 2.698f},  {2.794f, 2.698f},  {2.982f, 2.685f},
          {3.169f, 2.659f},  {3.353f, 2.620f},  {3.534f, 2.568f},  {3.711f, 2.503f},  {3.884f, 2.427f},
          {4.050f, 2.338f},  {4.210f, 2.238f},  {4.362f, 2.128f},  {4.507f, 2.006f},  {4.642f, 1.876f},
          {4.768f, 1.736f},  {4.884f, 1.587f},  {4.990f, 1.431f},  {5.084f, 1.268f},  {5.167f, 1.098f},
          {5.237f, 0.923f},  {5.295f, 0.744f},  {5.341f, 0.561f},  {5.374f, 0.376f},  {5.393f, 0.188f},
          {5.400f, 0.000f},  {5.393f, -0.188f}, {5.374f, -0.376f}, {5.341f, -0.561f}, {5.295f, -0.744f},
          {5.237f, -0.923f}, {5.167f, -1.098f}, {5.084f, -1.268f}, {4.990f, -1.431f}, {4.884f, -1.587f},
          {4.768f, -1.736f}, {4.642f, -1.876f}, {4.507f, -2.006f}, {4.362f, -2.128f}, {4.210f, -2.238f},
          {4.050f, -2.338f}, {3.884f, -2.427f}, {3.711f, -2.503f}, {3.534f, -2.568f}, {3.353f, -2.620f},
          {3.169f, -2.659f}, {2.982f, -2.685f}, {2.794f, -2.698f}, {2.606f, -2.698f}, {2.418f, -2.685f},
          {2.231f, -2.659f}, {2.047f, -2.620f}, {1.866f, -2.568f}, {1.689f, -2.503f}, {1.516f, -2.427f},
          {1.350f, -2.338f}, {1.190f, -2.238f}, {1.038f, -2.128f}, {0.893f, -2.006f}, {0.758f, -1.876f},
          {0.632f, -1.736f}, {0.516f, -1.587f}, {0.410f, -1.431f}, {0.316f, -1.268f}, {0.233f, -1.098f},
          {0.163f, -0.923f}, {0.105f, -0.744f}, {0.059f, -0.561f}, {0.026f, -0.376f}, {0.007f, -0.188f},
          {0.000f, -0.000f}}},
        {"RightSideWave",
         {9.00f, 3.20f},
         {0.95f, 0.5f},
         {{0.000f, 0.000f},   {-0.121f, -0.270f}, {-0.242f, -0.525f}, {-0.362f, -0.751f}, {-0.483f, -0.934f},
          {-0.604f, -1.066f}, {-0.725f, -1.137f}, {-0.845f, -1.145f}, {-0.966f, -1.089f}, {-1.087f, -0.972f},
          {-1.208f, -0.801f}, {-1.328f, -0.585f}, {-1.449f, -0.336f}, {-1.570f, -0.068f}, {-1.691f, 0.203f},
          {-1.811f, 0.464f},  {-1.932f, 0.698f},  {-2.053f, 0.893f},  {-2.174f, 1.038f},  {-2.294f, 1.125f},
          {-2.415f, 1.149f},  {-2.536f, 1.109f},  {-2.657f, 1.007f},  {-2.777f, 0.849f},  {-2.898f, 0.642f},
          {-3.019f, 0.400f},  {-3.140f, 0.136f},  {-3.260f, -0.136f}, {-3.381f, -0.400f}, {-3.502f, -0.642f},
          {-3.623f, -0.849f}, {-3.743f, -1.007f}, {-3.864f, -1.109f}, {-3.985f, -1.149f}, {-4.106f, -1.125f},
          {-4.226f, -1.038f}, {-4.347f, -0.893f}, {-4.468f, -0.698f}, {-4.589f, -0.464f}, {-4.709f, -0.203f},
          {-4.830f, 0.068f},  {-4.951f, 0.336f},  {-5.072f, 0.585f},  {-5.192f, 0.801f},  {-5.313f, 0.972f},
          {-5.434f, 1.089f},  {-5.555f, 1.145f},  {-5.675f, 1.137f},  {-5.796f, 1.066f},  {-5.917f, 0.934f},
          {-6.038f, 0.751f},  {-6.158f, 0.525f},  {-6.279f, 0.270f},  {-6.400f, -0.000f}, {-6.279f, 0.270f},
          {-6.158f, 0.525f},  {-6.038f, 0.751f},  {-5.917f, 0.934f},  {-5.796f, 1.066f},  {-5.675f, 1.137f},
          {-5.555f, 1.145f},  {-5.434f, 1.089f},  {-5.313f, 0.972f},  {-5.192f, 0.801f},  {-5.072f, 0.585f},
          {-4.951f, 0.336f},  {-4.830f, 0.068f},  {-4.709f, -0.203f}, {-4.589f, -0.464f}, {-4.468f, -0.698f},
          {-4.347f, -0.893f}, {-4.226f, -1.038f}, {-4.106f, -1.125f}, {-3.985f, -1.149f}, {-3.864f, -1.109f},
          {-3.743f, -1.007f}, {-3.623f, -0.849f}, {-3.502f, -0.642f}, {-3.381f, -0.400f}, {-3.260f, -0.136f},
          {-3.140f, 0.136f},  {-3.019f, 0.400f},  {-2.898f, 0.642f},  {-2.777f, 0.849f},  {-2.657f, 1.007f},
          {-2.536f, 1.109f},  {-2.415f, 1.149f},  {-2.294f, 1.125f},  {-2.174f, 1.038f},  {-2.053f, 0.893f},
          {-1.932f, 0.698f},  {-1.811f, 0.464f},  {-1.691f, 0.203f},  {-1.570f, -0.068f}, {-1.449f, -0.336f},
          {-1.328f, -0.585f}, {-1.208f, -0.801f}, {-1.087f, -0.972f}, {-0.966f, -1.089f}, {-0.845f, -1.145f},
          {-0.725f, -1.137f}, {-0.604f, -1.066f}, {-0.483f, -0.934f}, {-0.362f, -0.751f}, {-0.242f, -0.525f},
          {-0.121f, -0.270f}, {0.000f, 0.000f}}},
        {"Wave",
         {11.30f, 6.00f},
         {0.5f, 0.925f},
         {{0.000f, 0.000f},   {0.121f, -0.030f},  {0.242f, -0.118f},  {0.363f, -0.261f},  {0.484f, -0.450f},
          {0.605f, -0.678f},  {0.726f, -0.934f},  {0.847f, -1.204f},  {0.967f, -1.477f},  {1.088f, -1.739f},
          {1.209f, -1.977f},  {1.330f, -2.181f},  {1.451f, -2.340f},  {1.572f, -2.447f},  {1.693f, -2.497f},
          {1.814f, -2.487f},  {1.935f, -2.418f},  {2.056f, -2.292f},  {2.177f, -2.118f},  {2.298f, -1.901f},
          {2.419f, -1.654f},  {2.540f, -1.387f},  {2.660f, -1.113f},  {2.781f, -0.846f},  {2.902f, -0.599f},
          {3.023f, -0.382f},  {3.144f, -0.208f},  {3.265f, -0.082f},  {3.386f, -0.013f},  {3.507f, -0.003f},
          {3.628f, -0.053f},  {3.749f, -0.160f},  {3.870f, -0.319f},  {3.991f, -0.523f},  {4.112f, -0.761f},
          {4.233f, -1.023f},  {4.353f, -1.296f},  {4.474f, -1.566f},  {4.595f, -1.822f},  {4.716f, -2.050f},
          {4.837f, -2.239f},  {4.958f, -2.382f},  {5.079f, -2.470f},  {5.200f, -2.500f},  {5.079f, -2.470f},
          {4.958f, -2.382f},  {4.837f, -2.239f},  {4.716f, -2.050f},  {4.595f, -1.822f},  {4.474f, -1.566f},
          {4.353f, -1.296f},  {4.233f, -1.023f},  {4.112f, -0.761f},  {3.991f, -0.523f},  {3.870f, -0.319f},
          {3.749f, -0.160f},  {3.628f, -0.053f},  {3.507f, -0.003f},  {3.386f, -0.013f},  {3.265f, -0.082f},
          {3.144f, -0.208f},  {3.023f, -0.382f},  {2.902f, -0.599f},  {2.781f, -0.846f},  {2.660f, -1.113f},
          {2.540f, -1.387f},  {2.419f, -1.654f},  {2.298f, -1.901f},  {2.177f, -2.118f},  {2.056f, -2.292f},
          {1.935f, -2.418f},  {1.814f, -2.487f},  {1.693f, -2.497f},  {1.572f, -2.447f},  {1.451f, -2.340f},
          {1.330f, -2.181f},  {1.209f, -1.977f},  {1.088f, -1.739f},  {0.967f, -1.477f},  {0.847f, -1.204f},
          {0.726f, -0.934f},  {0.605f, -0.678f},  {0.484f, -0.450f},  {0.363f, -0.261f},  {0.242f, -0.118f},
          {0.121f, -0.030f},  {0.000f, 0.000f},   {-0.121f, -0.030f}, {-0.242f, -0.118f}, {-0.363f, -0.261f},
          {-0.484f, -0.450f}, {-0.605f, -0.678f}, {-0.726f, -0.934f}, {-0.847f, -1.204f}, {-0.967f, -1.477f},
          {-1.088f, -1.739f}, {-1.209f, -1.977f}, {-1.330f, -2.181f}, {-1.451f, -2.340f}, {-1.572f, -2.447f},
          {-1.693f, -2.497f}, {-1.814f, -2.487f}, {-1.935f, -2.418f}, {-2.056f, -2.292f}, {-2.177f, -2.118f},
          {-2.298f, -1.901f}, {-2.419f, -1.654f}, {-2.540f, -1.387f}, {-2.660f, -1.113f}, {-2.781f, -0.846f},
          {-2.902f, -0.599f}, {-3.023f, -0.382f}, {-3.144f, -0.208f}, {-3.265f, -0.082f}, {-3.386f, -0.013f},
          {-3.507f, -0.003f}, {-3.628f, -0.053f}, {-3.749f, -0.160f}, {-3.870f, -0.319f}, {-3.991f, -0.523f},
          {-4.112f, -0.761f}, {-4.233f, -1.023f}, {-4.353f, -1.296f}, {-4.474f, -1.566f}, {-4.595f, -1.822f},
          {-4.716f, -2.050f}, {-4.837f, -2.239f}, {-4.958f, -2.382f}, {-5.079f, -2.470f}, {-5.200f, -2.500f},
          {-5.079f, -2.470f}, {-4.958f, -2.382f}, {-4.837f, -2.239f}, {-4.716f, -2.050f}, {-4.595f, -1.822f},
          {-4.474f, -1.566f}, {-4.353f, -1.296f}, {-4.233f, -1.023f}, {-4.112f, -0.761f}, {-3.991f, -0.523f},
          {-3.870f, -0.319f}, {-3.749f, -0.160f}, {-3.628f, -0.053f}, {-3.507f, -0.003f}, {-3.386f, -0.013f},
          {-3.265f, -0.082f}, {-3.144f, -0.208f}, {-3.023f, -0.382f}, {-2.902f, -0.599f}, {-2.781f, -0.846f},
          {-2.660f, -1.113f}, {-2.540f, -1.387f}, {-2.419f, -1.654f}, {-2.298f, -1.901f}, {-2.177f, -2.118f},
          {-2.056f, -2.292f}, {-1.935f, -2.418f}, {-1.814f, -2.487f}, {-1.693f, -2.497f}, {-1.572f, -2.447f},
          {-1.451f, -2.340f}, {-1.330f, -2.181f}, {-1.209f, -1.977f}, {-1.088f, -1.739f}, {-0.967f, -1.477f},
          {-0.847f, -1.204f}, {-0.726f, -0.934f}, {-0.605f, -0.678f}, {-0.484f, -0.450f}, {-0.363f, -0.261f},
          {-0.242f, -0.118f}, {-0.121f, -0.030f}, {0.000f, 0.000f}}},
        {"BottomV",
         {8.50f, 9.00f},
         {0.5f, 0.95f},
         {{0.000f, 0.000f}, {-3.800f, 0.000f}, {0.000f, -3.400f}, {3.800f, 0.000f}, {0.000f, 0.000f}}},
        {"ZigZagTopLeft",
         {10.10f, 7.24f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},  {-0.975f, -0.272f}, {-1.325f, 1.722f}, {-3.275f, 1.178f}, {-3.625f, 3.172f},
          {-4.600f, 2.900f}, {-3.625f, 3.172f},  {-3.275f, 1.178f}, {-1.325f, 1.722f}, {-0.975f, -0.272f},
          {0.975f, 0.272f},  {1.325f, -1.722f},  {3.275f, -1.178f}, {3.625f, -3.172f}, {4.600f, -2.900f},
          {3.625f, -3.172f}, {3.275f, -1.178f},  {1.325f, -1.722f}, {0.975f, 0.272f},  {0.000f, 0.000f}}},
        {"ZigZagTopRight",
         {10.10f, 6.70f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},   {0.175f, 0.997f},   {2.125f, 0.453f},   {2.475f, 2.447f},   {4.425f, 1.903f},
          {4.600f, 2.900f},   {4.425f, 1.903f},   {2.475f, 2.447f},   {2.125f, 0.453f},   {0.175f, 0.997f},
          {-0.175f, -0.997f}, {-2.125f, -0.453f}, {-2.475f, -2.447f}, {-4.425f, -1.903f}, {-4.600f, -2.900f},
          {-4.425f, -1.903f}, {-2.475f, -2.447f}, {-2.125f, -0.453f}, {-0.175f, -0.997f}, {0.000f, 0.000f}}},
        {"LeftBottomArc",
         {8.32f, 8.32f},
         {0.5f, 0.5f},
         {{-0.000f, 0.000f}, {-0.152f, 0.162f}, {-0.294f, 0.334f}, {-0.425f, 0.514f}, {-0.545f, 0.703f},
          {-0.652f, 0.898f}, {-0.746f, 1.100f}, {-0.828f, 1.307f}, {-0.897f, 1.519f}, {-0.952f, 1.735f},
          {-0.993f, 1.954f}, {-1.021f, 2.175f}, {-1.034f, 2.397f}, {-1.033f, 2.620f}, {-1.019f, 2.842f},
          {-0.990f, 3.063f}, {-0.948f, 3.282f}, {-0.892f, 3.498f}, {-0.822f, 3.709f}, {-0.892f, 3.498f},
          {-0.948f, 3.282f}, {-0.990f, 3.063f}, {-1.019f, 2.842f}, {-1.033f, 2.620f}, {-1.034f, 2.397f},
          {-1.021f, 2.175f}, {-0.993f, 1.954f}, {-0.952f, 1.735f}, {-0.897f, 1.519f}, {-0.828f, 1.307f},
          {-0.746f, 1.100f}, {-0.652f, 0.898f}, {-0.545f, 0.703f}, {-0.425f, 0.514f}, {-0.294f, 0.334f},
          {-0.152f, 0.162f}, {-0.000f, 0.000f}, {0.162f, -0.152f}, {0.334f, -0.294f}, {0.514f, -0.425f},
          {0.703f, -0.545f}, {0.898f, -0.652f}, {1.100f, -0.746f}, {1.307f, -0.828f}, {1.519f, -0.897f},
          {1.735f, -0.952f}, {1.954f, -0.993f}, {2.175f, -1.021f}, {2.397f, -1.034f}, {2.620f, -1.033f},
          {2.842f, -1.019f}, {3.063f, -0.990f}, {3.282f, -0.948f}, {3.498f, -0.892f}, {3.709f, -0.822f},
          {3.498f, -0.892f}, {3.282f, -0.948f}, {3.063f, -0.990f}, {2.842f, -1.019f}, {2.620f, -1.033f},
          {2.397f, -1.034f}, {2.175f, -1.021f}, {1.954f, -0.993f}, {1.735f, -0.952f}, {1.519f, -0.897f},
          {1.307f, -0.828f}, {1.100f, -0.746f}, {0.898f, -0.652f}, {0.703f, -0.545f}, {0.514f, -0.425f},
          {0.334f, -0.294f}, {0.162f, -0.152f}, {-0.000f, 0.000f}}},
        {"StarShape",
         {7.18f, 7.50f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},
          {0.000f, 3.300f},
          {0.794f, 1.092f},
          {3.138f, 1.020f},
          {1.284f, -0.417f},
          {1.940f, -2.670f},
          {-0.000f, -1.350f},
          {-1.940f, -2.670f},
          {-1.284f, -0.417f},
          {-3.138f, 1.020f},
          {-0.794f, 1.092f},
          {0.000f, 3.300f},
          {0.000f, 0.000f}}},
        {"Star",
         {6.99f, 7.30f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},
          {0.000f, 3.200f},
          {-1.881f, -2.589f},
          {3.043f, 0.989f},
          {-3.043f, 0.989f},
          {1.881f, -2.589f},
          {0.000f, 3.200f},
          {0.000f, 0.000f}}},
        {"ECGSmall",
         {11.30f, 4.10f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},  {0.100f, 0.000f},   {0.450f, 0.180f},  {0.700f, 0.000f},  {0.900f, -0.250f},
          {1.100f, 1.600f},  {1.300f, -0.500f},  {1.550f, 0.000f},  {1.950f, 0.300f},  {2.350f, 0.000f},
          {2.700f, 0.000f},  {2.600f, 0.000f},   {2.950f, 0.180f},  {3.200f, 0.000f},  {3.400f, -0.250f},
          {3.600f, 1.600f},  {3.800f, -0.500f},  {4.050f, 0.000f},  {4.450f, 0.300f},  {4.850f, 0.000f},
          {5.200f, 0.000f},  {4.850f, 0.000f},   {4.450f, 0.300f},  {4.050f, 0.000f},  {3.800f, -0.500f},
          {3.600f, 1.600f},  {3.400f, -0.250f},  {3.200f, 0.000f},  {2.950f, 0.180f},  {2.600f, 0.000f},
          {2.700f, 0.000f},  {2.350f, 0.000f},   {1.950f, 0.300f},  {1.550f, 0.000f},  {1.300f, -0.500f},
          {1.100f, 1.600f},  {0.900f, -0.250f},  {0.700f, 0.000f},  {0.450f, 0.180f},  {0.100f, 0.000f},
          {0.000f, 0.000f},  {-0.100f, 0.000f},  {-0.450f, 0.180f}, {-0.700f, 0.000f}, {-0.900f, -0.250f},
          {-1.100f, 1.600f}, {-1.300f, -0.500f}, {-1.550f, 0.000f}, {-1.950f, 0.300f}, {-2.350f, 0.000f},
          {-2.700f, 0.000f}, {-2.600f, 0.000f},  {-2.950f, 0.180f}, {-3.200f, 0.000f}, {-3.400f, -0.250f},
          {-3.600f, 1.600f}, {-3.800f, -0.500f}, {-4.050f, 0.000f}, {-4.450f, 0.300f}, {-4.850f, 0.000f},
          {-5.200f, 0.000f}, {-4.850f, 0.000f},  {-4.450f, 0.300f}, {-4.050f, 0.000f}, {-3.800f, -0.500f},
          {-3.600f, 1.600f}, {-3.400f, -0.250f}, {-3.200f, 0.000f}, {-2.950f, 0.180f}, {-2.600f, 0.000f},
          {-2.700f, 0.000f}, {-2.350f, 0.000f},  {-1.950f, 0.300f}, {-1.550f, 0.000f}, {-1.300f, -0.500f},
          {-1.100f, 1.600f}, {-0.900f, -0.250f}, {-0.700f, 0.000f}, {-0.450f, 0.180f}, {-0.100f, 0.000f},
          {0.000f, 0.000f}}},
        {"ArcShapeSmall",
         {5.70f, 5.70f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},   {0.221f, -0.010f},  {0.441f, -0.041f},  {0.657f, -0.092f},  {0.867f, -0.162f},
          {1.070f, -0.252f},  {1.263f, -0.359f},  {1.446f, -0.485f},  {1.617f, -0.626f},  {1.774f, -0.783f},
          {1.915f, -0.954f},  {2.041f, -1.137f},  {2.148f, -1.330f},  {2.238f, -1.533f},  {2.308f, -1.743f},
          {2.359f, -1.959f},  {2.390f, -2.179f},  {2.400f, -2.400f},  {2.390f, -2.179f},  {2.359f, -1.959f},
          {2.308f, -1.743f},  {2.238f, -1.533f},  {2.148f, -1.330f},  {2.041f, -1.137f},  {1.915f, -0.954f},
          {1.774f, -0.783f},  {1.617f, -0.626f},  {1.446f, -0.485f},  {1.263f, -0.359f},  {1.070f, -0.252f},
          {0.867f, -0.162f},  {0.657f, -0.092f},  {0.441f, -0.041f},  {0.221f, -0.010f},  {0.000f, 0.000f},
          {-0.221f, -0.010f}, {-0.441f, -0.041f}, {-0.657f, -0.092f}, {-0.867f, -0.162f}, {-1.070f, -0.252f},
          {-1.263f, -0.359f}, {-1.446f, -0.485f}, {-1.617f, -0.626f}, {-1.774f, -0.783f}, {-1.915f, -0.954f},
          {-2.041f, -1.137f}, {-2.148f, -1.330f}, {-2.238f, -1.533f}, {-2.308f, -1.743f}, {-2.359f, -1.959f},
          {-2.390f, -2.179f}, {-2.400f, -2.400f}, {-2.390f, -2.179f}, {-2.359f, -1.959f}, {-2.308f, -1.743f},
          {-2.238f, -1.533f}, {-2.148f, -1.330f}, {-2.041f, -1.137f}, {-1.915f, -0.954f}, {-1.774f, -0.783f},
          {-1.617f, -0.626f}, {-1.446f, -0.485f}, {-1.263f, -0.359f}, {-1.070f, -0.252f}, {-0.867f, -0.162f},
          {-0.657f, -0.092f}, {-0.441f, -0.041f}, {-0.221f, -0.010f}, {0.000f, 0.000f}}},
        {"ArcShapeBig",
         {7.75f, 5.88f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},   {0.226f, -0.007f},  {0.451f, -0.028f},  {0.675f, -0.064f},  {0.895f, -0.113f},
          {1.112f, -0.176f},  {1.325f, -0.253f},  {1.533f, -0.343f},  {1.734f, -0.445f},  {1.929f, -0.560f},
          {2.116f, -0.688f},  {2.295f, -0.826f},  {2.464f, -0.976f},  {2.624f, -1.136f},  {2.774f, -1.305f},
          {2.912f, -1.484f},  {3.040f, -1.671f},  {3.155f, -1.866f},  {3.257f, -2.067f},  {3.347f, -2.275f},
          {3.424f, -2.488f},  {3.349f, -2.280f},  {3.262f, -2.077f},  {3.163f, -1.880f},  {3.051f, -1.690f},
          {2.929f, -1.506f},  {2.795f, -1.331f},  {2.651f, -1.164f},  {2.496f, -1.006f},  {2.333f, -0.858f},
          {2.160f, -0.720f},  {1.980f, -0.593f},  {1.792f, -0.478f},  {1.597f, -0.374f},  {1.397f, -0.282f},
          {1.191f, -0.203f},  {0.981f, -0.136f},  {0.766f, -0.083f},  {0.550f, -0.042f},  {0.331f, -0.015f},
          {0.110f, -0.002f},  {-0.110f, -0.002f}, {-0.331f, -0.015f}, {-0.550f, -0.042f}, {-0.766f, -0.083f},
          {-0.981f, -0.136f}, {-1.191f, -0.203f}, {-1.397f, -0.282f}, {-1.597f, -0.374f}, {-1.792f, -0.478f},
          {-1.980f, -0.593f}, {-2.160f, -0.720f}, {-2.333f, -0.858f}, {-2.496f, -1.006f}, {-2.651f, -1.164f},
          {-2.795f, -1.331f}, {-2.929f, -1.506f}, {-3.051f, -1.690f}, {-3.163f, -1.880f}, {-3.262f, -2.077f},
          {-3.349f, -2.280f}, {-3.424f, -2.488f}, {-3.347f, -2.275f}, {-3.257f, -2.067f}, {-3.155f, -1.866f},
          {-3.040f, -1.671f}, {-2.912f, -1.484f}, {-2.774f, -1.305f}, {-2.624f, -1.136f}, {-2.464f, -0.976f},
          {-2.295f, -0.826f}, {-2.116f, -0.688f}, {-1.929f, -0.560f}, {-1.734f, -0.445f}, {-1.533f, -0.343f},
          {-1.325f, -0.253f}, {-1.112f, -0.176f}, {-0.895f, -0.113f}, {-0.675f, -0.064f}, {-0.451f, -0.028f},
          {-0.226f, -0.007f}, {0.000f, 0.000f}}},
        {"TwirlIn",
         {7.50f, 6.78f},
         {0.5f, 0.5f},
         {{0.000f, 0.000f},   {3.300f, -0.000f},  {3.267f, -0.289f},  {3.208f, -0.573f},  {3.125f, -0.848f},
          {3.019f, -1.114f},  {2.890f, -1.367f},  {2.740f, -1.606f},  {2.571f, -1.830f},  {2.384f, -2.036f},
          {2.180f, -2.224f},  {1.963f, -2.392f},  {1.732f, -2.538f},  {1.492f, -2.663f},  {1.242f, -2.766f},
          {0.987f, -2.845f},  {0.727f, -2.901f},  {0.465f, -2.933f},  {0.203f, -2.942f},  {-0.058f, -2.928f},
          {-0.313f, -2.891f}, {-0.563f, -2.832f}, {-0.805f, -2.751f}, {-1.037f, -2.650f}, {-1.258f, -2.530f},
          {-1.466f, -2.392f}, {-1.659f, -2.236f}, {-1.836f, -2.066f}, {-1.996f, -1.882f}, {-2.138f, -1.685f},
          {-2.261f, -1.479f}, {-2.365f, -1.264f}, {-2.448f, -1.042f}, {-2.511f, -0.816f}, {-2.553f, -0.586f},
          {-2.574f, -0.356f}, {-2.575f, -0.127f}, {-2.556f, 0.100f},  {-2.516f, 0.323f},  {-2.458f, 0.539f},
          {-2.381f, 0.748f},  {-2.287f, 0.947f},  {-2.176f, 1.136f},  {-2.050f, 1.312f},  {-1.910f, 1.475f},
          {-1.757f, 1.624f},  {-1.593f, 1.757f},  {-1.419f, 1.875f},  {-1.237f, 1.975f},  {-1.049f, 2.058f},
          {-0.855f, 2.124f},  {-0.659f, 2.171f},  {-0.460f, 2.201f},  {-0.262f, 2.212f},  {-0.065f, 2.206f},
          {0.129f, 2.182f},   {0.318f, 2.142f},   {0.501f, 2.086f},   {0.676f, 2.014f},   {0.843f, 1.927f},
          {1.000f, 1.827f},   {1.146f, 1.715f},   {1.280f, 1.591f},   {1.401f, 1.457f},   {1.508f, 1.314f},
          {1.602f, 1.164f},   {1.681f, 1.007f},   {1.744f, 0.846f},   {1.793f, 0.682f},   {1.826f, 0.515f},
          {1.844f, 0.348f},   {1.847f, 0.182f},   {1.836f, 0.018f},   {1.809f, -0.142f},  {1.769f, -0.298f},
          {1.716f, -0.448f},  {1.651f, -0.591f},  {1.573f, -0.725f},  {1.485f, -0.851f},  {1.388f, -0.967f},
          {1.281f, -1.072f},  {1.167f, -1.167f},  {1.046f, -1.249f},  {0.920f, -1.320f},  {0.790f, -1.378f},
          {0.656f, -1.424f},  {0.521f, -1.456f},  {0.385f, -1.477f},  {0.250f, -1.485f},  {0.117f, -1.480f},
          {-0.014f, -1.464f}, {-0.142f, -1.437f}, {-0.264f, -1.398f}, {-0.381f, -1.350f}, {-0.491f, -1.292f},
          {-0.594f, -1.225f}, {-0.689f, -1.150f}, {-0.776f, -1.068f}, {-0.854f, -0.980f}, {-0.922f, -0.886f},
          {-0.980f, -0.789f}, {-1.029f, -0.688f}, {-1.068f, -0.584f}, {-1.096f, -0.479f}, {-1.114f, -0.374f},
          {-1.123f, -0.270f}, {-1.122f, -0.166f}, {-1.112f, -0.066f}, {-1.093f, 0.032f},  {-1.065f, 0.126f},
          {-1.030f, 0.215f},  {-0.987f, 0.299f},  {-0.937f, 0.378f},  {-0.882f, 0.449f},  {-0.822f, 0.515f},
          {-0.756f, 0.573f},  {-0.688f, 0.623f},  {-0.616f, 0.666f},  {-0.542f, 0.702f},  {-0.467f, 0.730f},
          {-0.391f, 0.750f},  {-0.316f, 0.762f},  {-0.241f, 0.767f},  {-0.168f, 0.766f},  {-0.097f, 0.757f},
          {-0.029f, 0.742f},  {0.035f, 0.721f},   {0.096f, 0.695f},   {0.152f, 0.663f},   {0.204f, 0.628f},
          {0.250f, 0.588f},   {0.292f, 0.546f},   {0.327f, 0.501f},   {0.358f, 0.454f},   {0.382f, 0.405f},
          {0.401f, 0.356f},   {0.414f, 0.307f},   {0.422f, 0.259f},   {0.425f, 0.211f},   {0.423f, 0.165f},
          {0.416f, 0.122f},   {0.405f, 0.080f},   {0.390f, 0.042f},   {0.371f, 0.007f},   {0.350f, -0.024f},
          {0.326f, -0.052f},  {0.300f, -0.075f},  {0.273f, -0.095f},  {0.245f, -0.110f},  {0.216f, -0.121f},
          {0.187f, -0.128f},  {0.159f, -0.131f},  {0.133f, -0.130f},  {0.107f, -0.125f},  {0.084f, -0.118f},
          {0.063f, -0.107f},  {0.044f, -0.093f},  {0.029f, -0.077f},  {0.016f, -0.060f},  {0.007f, -0.041f},
          {0.002f, -0.021f},  {0.000f, -0.000f}}},

    };
    // The right arc mirrors the left, the tall heartbeat is the small one stretched, and the twirl out
    // runs the twirl in backwards, flipped top to bottom.
    p.push_back(Derived(p, "RightBottomArc", "LeftBottomArc", {8.32f, 8.32f}, {-1, 1}, false));
    // Only the height is stretched: the peak of 1.6 units becomes 1.6 * 1.875 = 3.0, while the x
    // positions stay as they were. Derived returns a finished copy before push_back may move the
    // list, so reading from p while adding to it is sound.
    p.push_back(Derived(p, "ECGBig", "ECGSmall", {11.30f, 6.90f}, {1, 1.875f}, false));
    // Reversed, the path begins at the centre, winds outwards to (3.3, 0) and then takes the
    // twirl's first stretch back to the centre as its last one, so it still closes on the pivot.
    p.push_back(Derived(p, "TwirlOut", "TwirlIn", {7.50f, 6.78f}, {1, -1}, true));
    return p;
  }();
  return pictures;
}

// Fills one level record from a row of the table in BaseLineLevels. The pattern list is taken by
// value and moved in, so the row's temporary list is not copied a second time.
BaseLineData Level(int level, int loops, float ring, float points, BaseLineBGType bg,
                   std::vector<BaseLinePatternData> patterns) {
  BaseLineData d;
  d.GameLevel = level;
  d.LoopCount = loops;
  d.RingScale = ring;
  // The same for each level; BaseLineRing::Init receives the value but does not read it.
  d.TiltAngle = 0.5f;
  d.PointPerSecond = points;
  d.BaseLineBGType = bg;
  d.BaseLinePatternDataList = std::move(patterns);
  return d;
}

// Entry n - 1 is the length of level n in seconds. The numbers are kept by hand beside the level
// table, so a change to loops or pattern seconds in BaseLineLevels needs the same change here.
// Level 14, for example, plays 20 + 20 + 20 seconds four times, which makes 240.
constexpr std::array<int, kBaseLineLevels> kTargetTimes = {30,  45,  60,  75,  90,  180, 180, 180, 180, 180,
                                                           195, 210, 225, 240, 250, 260, 270, 280, 290, 300};

}  // namespace

std::string_view PatternName(BaseLinePatternType type) {
  // The cast to an unsigned type lets one comparison cover both ends: a negative value would turn
  // into a very large index and fail the bound check too. Anything outside the table gives an
  // empty view.
  const auto i = static_cast<size_t>(type);
  return i < kPatternNames.size() ? kPatternNames[i] : std::string_view();
}

// Levels count from 1, so level 6 reads entry 5 and returns 180. A level outside 1 to
// kBaseLineLevels returns 0 rather than reading past the table.
int BaslineTime(int level) {
  return level >= 1 && level <= kBaseLineLevels ? kTargetTimes[static_cast<size_t>(level - 1)] : 0;
}

// Returns null for the plank hold, which has no picture to place, and for values outside the
// table. PatternClipPath and BaseLinePattern::ShowPattern both take null to mean that nothing is
// to be drawn or followed. A non-null result points into a constant table and needs no release.
const PatternInfo* PatternInfoSet(BaseLinePatternType type) {
  const auto i = static_cast<size_t>(type);
  if (type == P::PlankHold || i >= kPatternInfo.size()) return nullptr;
  return &kPatternInfo[i];
}

// Sums one round of the patterns and multiplies it by the loops: level 5 has three patterns of 15
// seconds and two loops, so the result is 90. It also stores the result in Total, which is why the
// method is not const and the controller keeps a non-const pointer to its level.
int BaseLineData::GetTotalTime() {
  int sum = 0;
  for (const BaseLinePatternData& p : BaseLinePatternDataList) sum += p.TargetTime;
  Total = static_cast<float>(sum * LoopCount);
  return sum * LoopCount;
}

const std::vector<BaseLineData>& BaseLineLevels() {
  using B = BaseLineBGType;
  // Each row gives the level, loops, ring scale, points per second, backdrop, and then the
  // patterns in playing order with their target seconds. The target sets how fast the ball runs,
  // and a pass ends when the clip does. The ring scale is not the tolerance itself: Threshold
  // turns it into one, and not in even steps.
  static const std::vector<BaseLineData> levels = {
      Level(1, 1, 1.0f, 1.0f, B::Background1, {{P::TiltSideToSide, 15}, {P::TiltFrontToBack, 15}}),
      Level(2, 1, 1.0f, 1.5f, B::Background1,
            {{P::TiltSideToSide, 15}, {P::TiltFrontToBack, 15}, {P::PlankHold, 15}}),
      Level(3, 1, 1.0f, 2.0f, B::Background1,
            {{P::OrbitRight, 20}, {P::OrbitLeft, 20}, {P::TwistSideToSide, 20}}),
      Level(4, 1, 0.95f, 2.5f, B::Background1,
            {{P::CornerToCornerRight, 25}, {P::CornerToCornerLeft, 25}, {P::Wave, 25}}),
      Level(5, 2, 0.95f, 3.0f, B::Background1,
            {{P::RightSideWave, 15}, {P::LeftSideWave, 15}, {P::BottomV, 15}}),
      Level(6, 3, 0.95f, 3.5f, B::Background1,
            {{P::TopV, 20}, {P::ZigZagTopLeft, 20}, {P::ZigZagTopRight, 20}}),
      Level(7, 3, 0.9f, 4.0f, B::Background1,
            {{P::LeftBottomArc, 20}, {P::RightBottomArc, 20}, {P::StarShape, 20}}),
      Level(8, 2, 0.9f, 4.5f, B::Background2, {{P::Star, 30}, {P::ECGSmall, 30}, {P::ECGBig, 30}}),
      Level(9, 2, 0.9f, 5.0f, B::Background2,
            {{P::ArcShapeSmall, 30}, {P::ArcShapeBig, 30}, {P::TwirlIn, 30}}),
      Level(10, 2, 0.85f, 5.5f, B::Background2,
            {{P::TwirlOut, 30}, {P::OrbitRight, 15}, {P::OrbitLeft, 15}, {P::Wave, 30}}),
      Level(11, 3, 0.85f, 6.0f, B::Background2,
            {{P::TiltSideToSide, 15}, {P::StarShape, 25}, {P::ECGBig, 25}}),
      Level(12, 3, 0.85f, 6.5f, B::Background2,
            {{P::ZigZagTopLeft, 20}, {P::ZigZagTopRight, 20}, {P::TwirlIn, 30}}),
      Level(13, 3, 0.8f, 7.0f, B::Background2, {{P::Star, 25}, {P::ArcShapeBig, 25}, {P::PlankHold, 25}}),
      Level(14, 4, 0.8f, 7.5f, B::Background2,
            {{P::ECGSmall, 20}, {P::TwistSideToSide, 20}, {P::TwirlOut, 20}}),
      Level(15, 2, 0.8f, 8.0f, B::Background3,
            {{P::OrbitRight, 25}, {P::StarShape, 25}, {P::TopV, 25}, {P::BottomV, 25}, {P::Wave, 25}}),
      Level(16, 2, 0.7f, 8.5f, B::Background3,
            {{P::CornerToCornerRight, 20},
             {P::CornerToCornerLeft, 20},
             {P::ECGBig, 25},
             {P::TwirlIn, 30},
             {P::ArcShapeSmall, 35}}),
      Level(17, 3, 0.7f, 9.0f, B::Background3,
            {{P::RightSideWave, 15}, {P::LeftSideWave, 15}, {P::Star, 30}, {P::TwirlOut, 30}}),
      Level(18, 4, 0.7f, 9.5f, B::Background3,
            {{P::ZigZagTopRight, 20}, {P::ECGSmall, 20}, {P::ArcShapeBig, 30}}),
      Level(19, 2, 0.75f, 10.0f, B::Background3,
            {{P::StarShape, 25},
             {P::Star, 25},
             {P::TwirlIn, 20},
             {P::TwirlOut, 20},
             {P::ECGBig, 25},
             {P::Wave, 30}}),
      Level(20, 3, 0.75f, 10.0f, B::Background3,
            {{P::OrbitLeft, 20}, {P::OrbitRight, 20}, {P::Star, 20}, {P::StarShape, 20}, {P::TwirlIn, 20}}),
  };
  return levels;
}

// One tint per level, not per pattern: ShowPattern looks an entry up by its GameLevel.
const std::vector<BLPatternColour>& BaseLinePatternColours() {
  // From the meadow's warm gold up through the glacier's blues to the summit's rose light.
  static const std::vector<BLPatternColour> colours = [] {
    // The array's size is tied to the level count. If the count grew without new values here, the
    // added levels would be filled with zero, which is black.
    const std::array<std::uint32_t, kBaseLineLevels> hex = {
        0xFFE08A, 0xFFD36B, 0xFFC15A, 0xFFB05C, 0xFF9E66, 0xFF8C73, 0xFF7F8E, 0x9FE8FF, 0x86DCFF, 0x74CCFF,
        0x8DB8FF, 0xA6A8FF, 0xB89CFF, 0xCB92F5, 0xFFB3D1, 0xFFA3C0, 0xFF94AE, 0xFFC49A, 0xFFE3A8, 0xFFF4D6};
    std::vector<BLPatternColour> out;
    // Levels count from 1, the array from 0, hence i + 1 beside hex[i]: level 8 gets the eighth
    // value, 0x9FE8FF.
    for (int i = 0; i < kBaseLineLevels; ++i) out.push_back({i + 1, Color::Hex(hex[static_cast<size_t>(i)])});
    return out;
  }();
  return colours;
}

// Compares names one by one and returns the first match, or null if there is none. Callers have to
// cope with null, because some patterns have no picture.
const PatternPicture* FindPatternPicture(std::string_view name) {
  for (const PatternPicture& p : Pictures())
    if (p.name == name) return &p;
  return nullptr;
}

// Works out the ball's way in the same placement the sprite gets in BaseLinePattern::ShowPattern,
// from the same PatternInfo. Changing flip or turn handling in one place alone would send the ball
// off the drawn line. The pattern must lie inside the tables, since the picture name is read by
// index without a bound check.
std::vector<Vec2> PatternClipPath(BaseLinePatternType type) {
  const PatternInfo* info = PatternInfoSet(type);
  const PatternPicture* picture = FindPatternPicture(kPictureNames[static_cast<size_t>(type)]);
  // The plank hold ends here: two equal points make a path of zero length, which
  // BaseLineBallAnimator recognises and turns into a clip without movement.
  if (!info || !picture) return {Vec2{0}, Vec2{0}};
  const float a = glm::radians(static_cast<float>(info->RotationAngle));
  // Sine and cosine are worked out once for the whole path, as the angle is the same for each
  // point.
  const float c = std::cos(a), s = std::sin(a);
  std::vector<Vec2> out;
  out.reserve(picture->path.size());
  for (Vec2 p : picture->path) {
    // The picture flips about its pivot, then turns about it.
    if (info->FlipX) p.x = -p.x;
    // Points are relative to the pivot, so changing a sign is the whole flip. The top V uses the
    // bottom V's path this way: its corner at (0, -3.4) lands at (0, 3.4).
    if (info->FlipY) p.y = -p.y;
    // A plain rotation in which a positive angle turns the x axis towards the y axis. At 90
    // degrees the tilt's (3.6, 0) becomes (0, 3.6); at 45 degrees it becomes about (2.55, 2.55).
    out.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
  }
  return out;
}

// Builds one shared controller on first use and returns the same one afterwards. It holds an Idle
// state and one state per pattern, each with a clip computed from PatternClipPath. The ball drives
// it with the Speed number and with triggers named after the patterns, so no animation asset is
// needed for the movement.
std::shared_ptr<const AnimatorController> BaseLineBallAnimator() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorController::ParameterType::Float);
    c->AddState("Idle");
    // The loop covers the plank hold as well. Levels 2 and 13 use it, and it needs a state with a
    // timed clip like the others, or its pass would never come to an end.
    for (int i = 0; i < kBaseLinePatterns; ++i) {
      const auto type = static_cast<BaseLinePatternType>(i);
      const std::string name(PatternName(type));
      const std::vector<Vec2> path = PatternClipPath(type);
      // Keys at even speed along the path, over the clip's 15 seconds.
      std::vector<float> along{0};
      // along[k] is the distance travelled from the start to point k. For the side tilt the
      // stretches are 3.6, 7.2 and 3.6 units, which gives 0, 3.6, 10.8 and 14.4.
      for (size_t k = 1; k < path.size(); ++k)
        along.push_back(along.back() + glm::length(path[k] - path[k - 1]));
      const float length = along.back() > 0 ? along.back() : 1;
      AnimationCurve xs, ys;
      // A path without length has no distance to spread the keys over; dividing by it would put
      // the keys at the same time.
      if (path.size() < 2 || along.back() <= 0) {
        // The plank hold rests on the centre for the whole clip.
        xs = AnimationCurve::Line(0, 0, kPatternClipSeconds, 0);
        ys = AnimationCurve::Line(0, 0, kPatternClipSeconds, 0);
      } else {
        for (size_t k = 0; k < path.size(); ++k) {
          // The share of the distance becomes the share of the clip. In the side tilt, with 14.4
          // units in all, the points fall at 0, 3.75, 11.25 and 15 seconds, so the long middle
          // stretch gets twice the time of the outer ones and the ball keeps its pace.
          const float t = along[k] / length * kPatternClipSeconds;
          // Both curves get a key at the same time for each point, so the ball reaches the x and
          // the y of a corner together.
          xs.Add({t, path[k].x});
          ys.Add({t, path[k].y});
        }
      }
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      // All clips have the same length whatever the level asks for. The pattern's target time is
      // met by playing the clip faster or slower through the Speed parameter.
      clip->length = kPatternClipSeconds;
      clip->Curve(AnimatedProperty::PositionX, AnimationCurve(std::move(xs)));
      clip->Curve(AnimatedProperty::PositionY, AnimationCurve(std::move(ys)));
      // Tying the state's rate to Speed is what lets PauseAnimation hold the ball in mid-path by
      // setting 0, and ResumeAnimation carry on from there.
      c->AddState(name, clip).speedParameter = "Speed";
      c->AddParameter(name, AnimatorController::ParameterType::Trigger);
      // ToSelf is there for a pattern that is triggered while its own state is playing, as
      // ReSetGame does when the player restarts during the level's first pattern.
      c->AddTransition("", name).If(name).ToSelf();
      // The way back to Idle at the clip's end is what closes a pass: the ball listens for a state
      // being exited, and that report leads to OnComplete and the next pattern.
      c->AddTransition(name, "Idle").AtExitTime(1);
    }
    // Starting in Idle keeps the ball at rest until a pattern's trigger is set.
    c->defaultState = "Idle";
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

// ---- The ring --------------------------------------------------------------------------------------

float BaseLineRing::Threshold(float ringScale) {
  // Compared as written: exactly 0.7 and exactly 0.8 get a wider margin than their neighbours.
  if (ringScale == 0.7f || ringScale == 0.8f) return ringScale + 0.1f;
  // Below 0.7 the result no longer follows the scale: 0.65 and 0.5 both give 0.35.
  if (ringScale < 0.7f) return 0.35f;
  // The exact values have to be tested before this line, or 0.7 would land here and give 0.71
  // instead of 0.8. The results do not rise evenly with the scale: 0.7 gives 0.8, while 0.75 gives
  // 0.76, and 0.8 and 0.85 both give about 0.9.
  if (ringScale < 0.8f) return ringScale + 0.01f;
  return ringScale + 0.05f;
}

// Prepares the ring for a level and leaves it switched off; it judges nothing until Activate. The
// drawn size and the tolerance come from the same number but are kept apart: the transform takes
// Scale as it is, and the member scale takes the value from Threshold that FixedUpdate compares
// against.
void BaseLineRing::Init(float Scale, float /*tiltAngle*/) {
  // Comes first so that a warning or a half-filled bar left from an earlier round is cleared
  // before the new values go in.
  DeActivate();
  GetObject().GetTransform().SetLocalScale(Vec3{Scale, Scale, 1});
  scale = Threshold(Scale);
  Pscale = Scale < 0.7f ? 0.15f : 0.17f;
}

// Starts judging with a clean countdown. Time spent outside before a pause is not carried over, so
// after a resume the player has the full allowance again.
void BaseLineRing::Activate() {
  IsActive = true;
  IsFocusout = false;
  ResetTime();
  if (ProgressBar) ProgressBar->SetVisible(true);
}

// Stops the ring and, through ResetTime, also silences a running warning and tells onWarning about
// it. Calling it twice does no harm: on failure the ring shuts itself down and the controller's
// StopGame then does it once more.
void BaseLineRing::DeActivate() {
  IsFocusout = false;
  ResetTime();
  if (ProgressBar) ProgressBar->SetVisible(false);
  IsActive = false;
}

// Forgets the current spell outside the ring. FixedUpdate calls this on each step in which the
// ball is inside, so the work must stay small; SetWarning helps by returning at once when nothing
// changes.
void BaseLineRing::ResetTime() {
  SetWarning(false);
  if (ProgressBar) ProgressBar->SetFillAmount(0);
  // Zero doubles as the mark for no countdown running. FixedUpdate tests for it to find the first
  // step outside and to decide whether the bar should be filled.
  _startTime = 0;
  elapsedTime = 0;
  deltaTime = 0;
}

void BaseLineRing::ReSetPosition(float x, float y) { GetObject().GetTransform().SetLocalPosition({x, y, 0}); }

void BaseLineRing::SetWarning(bool on) {
  // Only a change gets past this line. Without it the tone would be stopped, and onWarning called,
  // on every physics step while the ball is inside.
  if (on == warning_) return;
  warning_ = on;
  // A scene without the app's player (a test, a tool) has no tone to play.
  if (AudioController* app = AudioController::Find()) {
    if (!on) {
      // The tone is started through the in-game controller but stopped through the app's player.
      // Stopping therefore works even if the in-game controller has gone.
      app->StopSecondarySound();
    } else if (auto* audio = InGameAudioController::Find()) {
      audio->PlaySecondaryAudio(GameSoundEfect::BaselineWarning);
    }
  }
  // Called after the sound and outside the audio check, so a listener hears of the change in a
  // scene without any player too.
  if (onWarning) onWarning(on);
}

// One physics step in a fixed order: judge the ball against the ring's present position, move the
// ring by the tilt, then run the countdown. The judgement therefore uses the position the last
// step left behind, or the one set by ReSetPosition. Without a ball IsFocusout stays false after
// Activate, so no countdown starts.
void BaseLineRing::FixedUpdate() {
  if (!IsActive) return;
  Engine& engine = GetEngine();
  Transform& t = GetObject().GetTransform();
  // 1. A square test on world positions.
  if (Ball) {
    const Vec3 ring = t.Position(), ball = Ball->GetTransform().Position();
    // The two axes are tested separately, so the allowed area is a square with sides of twice
    // scale, and a ball in a corner may be farther away than scale. A ball exactly on the edge
    // counts as inside. Depth is ignored.
    const bool outside = std::fabs(ring.y - ball.y) > scale || std::fabs(ring.x - ball.x) > scale;
    if (!outside) {
      // One step inside is enough to wipe the countdown: after 2.9 seconds outside, a brief touch
      // gives the full three seconds back.
      ResetTime();
      IsFocusout = false;
    } else {
      IsFocusout = true;
    }
  }
  // 2. The ring follows the tilt, smoothed, without bounds.
  Vec3 a{engine.Input().acceleration.x, engine.Input().acceleration.y, 0};
  // Readings longer than 1, as from a shake, are cut to length 1 with their direction kept.
  // Shorter ones pass unchanged, so a slight tilt stays slight, and a zero vector is never
  // normalized.
  if (glm::dot(a, a) > 1) a = glm::normalize(a);
  const float step = engine.FixedDeltaTime();
  // The share of the remaining distance covered in this step. Capped at 1, a large step or
  // Velocity puts the ring on its target instead of beyond it.
  const float k = std::clamp(step * Velocity, 0.0f, 1.0f);
  // The tilt sets a place to go to, not a speed: the target is a.x * _speed / gyroMax, and the
  // ring covers a part k of the gap in each step. Holding the device level therefore brings it
  // back to the centre. gyroMax must not be zero.
  currentXPos += (a.x * _speed / gyroMax - currentXPos) * k;
  currentYPos += (a.y * _speed / gyroMax - currentYPos) * k;
  // The depth is kept as it is, so following the tilt does not change the ring's drawing order.
  t.SetPosition({currentXPos, currentYPos, t.Position().z});
  // 4. Outside: the warning rises while the three seconds run out.
  if (IsFocusout) {
    const double now = engine.FixedTime();
    // True only on the first step of a spell outside. It fixes the start time and sounds the
    // warning once; the steps that follow measure from that moment.
    if (_startTime == 0) {
      _startTime = now;
      SetWarning(true);
    }
    // Two clocks run side by side. elapsedTime, taken from the engine's fixed time, sets the pitch
    // and decides the failure; deltaTime adds up the steps and feeds the bar. On the first step
    // elapsedTime is 0 while deltaTime already holds one step.
    elapsedTime = static_cast<float>(now - _startTime);
    deltaTime += step;
    // The tone rises from pitch 1 to 4 over the three seconds.
    if (AudioController* app = AudioController::Find()) app->PlaySecondaryBaselineAudio(elapsedTime + 1);
    if (elapsedTime >= bufferTime) {
      // The ring is shut down before the event goes out, so whoever hears it finds the warning
      // off, the bar hidden and IsActive false. The return then leaves this step without touching
      // the bar again.
      IsFocusout = false;
      ResetTime();
      DeActivate();
      OnBLGameTriggerEvent(BLTriggerObject::Ball);
      return;
    }
  }
  // 5. The fill shows the part of the three seconds used.
  if (_startTime > 0 && ProgressBar) ProgressBar->SetFillAmount(deltaTime / bufferTime);
}

// ---- The ball --------------------------------------------------------------------------------------

void BaseLineBall::Start() {
  // Keeps a second Start from subscribing twice, which would report every pass two times and skip
  // patterns. Without an animator the flag stays false, so a later call can still subscribe.
  if (subscribed_ || !BaseLineAnimator) return;
  subscribed_ = true;
  BaseLineAnimator->StateExited.Subscribe(shared_from_this(), [this](const std::string& state, float at) {
    // Only a pattern's clip that ran to its end closes a pass.
    if (state == "Idle" || at < kEndOfPass) return;
    OnComplete();
  });
}

// Asks for a pattern to run within targetTime seconds, but only notes pattern and speed here; the
// animator is told one frame later by StartAnimation. Calling it again before that frame replaces
// the earlier request.
void BaseLineBall::PlayAnimation(BaseLinePatternType type, int targetTime) {
  currentPattern = type;
  // A longer target means a slower clip: 30 seconds runs at half the speed of 15. The lower limit
  // of 1 keeps a target of zero or less from dividing by zero or playing backwards.
  currentSpeed = AnimationSpeed / static_cast<float>(std::max(1, targetTime));
  StopTask("_startAnimation");
  StartTask(StartAnimation(), "_startAnimation");
}

Task BaseLineBall::StartAnimation() {
  // This can be reached from within the animator's own StateExited event, by way of OnComplete and
  // the controller's ShowPattern. Waiting a frame lets the animator finish that change of state
  // before it gets a new trigger.
  co_await NextFrame();
  if (!BaseLineAnimator) co_return;
  // Speed is set before the trigger, so the new state does not begin at the last pattern's rate,
  // or at 0 after a pause. Both members are read after the wait and so hold the latest request.
  BaseLineAnimator->SetFloat("Speed", currentSpeed);
  BaseLineAnimator->SetTrigger(PatternName(currentPattern));
}

// Holds the ball where it is. The waiting start has to be stopped as well, since it would set
// Speed back to currentSpeed a frame later and undo the pause. currentSpeed is kept for
// ResumeAnimation.
void BaseLineBall::PauseAnimation() {
  StopTask("_startAnimation");
  if (BaseLineAnimator) BaseLineAnimator->SetFloat("Speed", 0);
}

void BaseLineBall::ResumeAnimation() {
  if (BaseLineAnimator) BaseLineAnimator->SetFloat("Speed", currentSpeed);
}

// Goes back to a pattern without setting the ball in motion: the trigger is set at once, but the
// animator's Speed is not written. A ball held by PauseAnimation stays held until ResumeAnimation
// applies the new currentSpeed.
void BaseLineBall::ReSetAnimation(BaseLinePatternType type, int targetTime) {
  currentPattern = type;
  currentSpeed = AnimationSpeed / static_cast<float>(std::max(1, targetTime));
  if (BaseLineAnimator) BaseLineAnimator->SetTrigger(PatternName(type));
}

// Local coordinates, which is also what ReSetPosition writes to the ring. ResumeGame passes one to
// the other, so ball and ring need parents with the same placement.
Vec2 BaseLineBall::GetPosition() const {
  const Vec3 p = GetObject().GetTransform().LocalPosition();
  return {p.x, p.y};
}

// ---- The picture and the backdrop -----------------------------------------------------------------

void BaseLinePattern::Awake() {
  for (size_t i = 0; i < BaseLinePatternAssetNames.size(); ++i)
    BaseLinePatternAssetNames[i] = std::string(kPictureNames[i]);
  if (BLPatternColourList.empty()) BLPatternColourList = BaseLinePatternColours();
  if (!Pattern) Pattern = GetObject().Get<SpriteRenderer>();
}

// Clears the old picture, places and tints the sprite for the new pattern and then asks for its
// texture, which arrives through a callback. Until then the sprite is blank. Flips, turn and pivot
// come from the same table as the ball's path, so picture and path agree.
void BaseLinePattern::ShowPattern(GameLevel level, BaseLinePatternType type) {
  if (!Pattern) return;
  const BLPatternColour* tint = nullptr;
  for (const BLPatternColour& c : BLPatternColourList)
    if (c.GameLevel == level) {
      tint = &c;
      break;
    }
  // Cleared before anything else, so the old picture is not seen with the new pattern's flips and
  // turn, and so that a pattern without a picture leaves nothing on show.
  Pattern->texture.clear();
  // Counted up before the early returns below. A load still under way for the last pattern is thus
  // dropped even when the new pattern, such as the plank hold, loads nothing itself.
  const int request = ++request_;
  const std::string& name = BaseLinePatternAssetNames[static_cast<size_t>(type)];
  if (tint) Pattern->tint = tint->Color;
  if (name.empty()) return;
  const PatternInfo* info = PatternInfoSet(type);
  if (!info) return;
  // The object turns while the sprite flips, giving the same order as PatternClipPath: flip first,
  // then turn about the pivot.
  GetObject().GetTransform().SetLocalEuler({0, 0, static_cast<float>(info->RotationAngle)});
  Pattern->flipX = info->FlipX;
  Pattern->flipY = info->FlipY;
  // A flipped picture turns over about its pivot: the pivot moves to the mirrored place.
  Pattern->pivot = {info->FlipX ? 1 - info->AngerPoint.x : info->AngerPoint.x,
                    info->FlipY ? 1 - info->AngerPoint.y : info->AngerPoint.y};
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  // The callback keeps its own copy of the name, as the member list could change before the load
  // is done. The weak pointer ties the request to this component's lifetime, because the callback
  // uses this.
  loader->LoadAsset(
      kAssetFolder, name, AssetKind::Texture,
      [this, request, name](const AssetRef& ref) {
        if (request != request_ || !Pattern) return;  // a newer pattern was asked for
        const PatternPicture* picture = FindPatternPicture(name);
        Pattern->texture = ref.Source();
        // The size comes from the picture table and not from the image, so the drawing matches the
        // path's units whatever the image's resolution. A name missing from the table gets one
        // unit by one.
        Pattern->size = picture ? picture->size : Vec2{1};
      },
      Lifetime(weak_from_this()));
}

// Swaps the backdrop once the new one has loaded; until then the old one stays in place. The
// request number is raised first, so when two levels are opened quickly, only the later backdrop
// is put up, whichever load finishes first.
void BaseLineBG::Init(BaseLineBGType type) {
  const int request = ++request_;
  const auto i = static_cast<size_t>(type);
  // A type without an asset name leaves the present backdrop standing, though loads that were
  // still under way are dropped by the raised number.
  if (i >= BaseLineBGTypAssetNames.size()) return;
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  loader->LoadAsset(
      kAssetFolder, BaseLineBGTypAssetNames[i], AssetKind::Template,
      [this, request](const AssetRef& ref) {
        if (request != request_) return;
        // The new backdrop takes the old one's place, so only one stands behind the play.
        if (Object* old = current_.Get()) old->Destroy();
        // Made under this object's parent, beside it and not below it, so its placement does not
        // depend on this object's own transform.
        Object* made = GetEngine().Instantiate(ref.bundle, ref.name, GetObject().Parent());
        // Keeps a handle and not a bare pointer, and an empty one if nothing could be made; the
        // next swap checks what Get returns before it destroys anything.
        current_ = made ? made->GetHandle() : Handle<Object>();
      },
      Lifetime(weak_from_this()));
}

// ---- The HUD ---------------------------------------------------------------------------------------

namespace {
int LevelOf(const std::any& data) {
  // The pointer form of any_cast returns null on another type or on empty data where the value
  // form would throw. In that case level 1 is assumed.
  if (const auto* d = std::any_cast<BaseLineMinGameData>(&data)) return d->SelectedLevel;
  return 1;
}
}  // namespace

// Adds the widgets and keeps plain pointers to them; the widget set owns them. The bar starts
// hidden because it belongs to the ring's countdown: the controller's Start passes it to the ring,
// which shows and hides it from then on.
BaseLineHudController::BaseLineHudController() {
  SetLayout("baseline/BaseLineHud");
  WidgetSet& w = Widgets();
  Level = &w.Add<Text>("Level");
  Info = &w.Add<Image>("Info");
  ProgressBar = &w.Add<Image>("ProgressBar");
  ProgressBar->SetVisible(false);
}

void BaseLineHudController::ShowLevel(const std::any& data) {
  Level->SetText(std::to_string(LevelOf(data)));
  CurrentLevel = Level->Value();
}

void BaseLineHudController::Init(std::any data, std::function<void()> gameOver) {
  // The base class goes first. It gets a copy of data, which is still needed on the next line,
  // while gameOver is moved because it is not used again here.
  MiniGameHudController::Init(data, std::move(gameOver));
  ShowLevel(data);
  Info->SetVisible(true);
  // Drops a timer left from an earlier Init. Otherwise a quick second start would have its hint
  // hidden too soon by the first one's timer.
  CancelInvoke("HideInfo");
  Invoke("HideInfo", kInfoSeconds, [this] { Info->SetVisible(false); });
}

// Shows the level again on a restart but leaves the hint alone; only Init brings that up.
void BaseLineHudController::ResetData(std::any data) {
  MiniGameHudController::ResetData(data);
  ShowLevel(data);
}

// Looks the play object up on each call and keeps no pointer to it, so it returns 0 while there is
// no play object or no level has been chosen.
float BaseLineHudController::GetScore() const {
  const auto* game = GetScene().FindComponent<BaseLineGameController>();
  if (!game || !game->CurrentBaseLineData) return 0;
  // The time is cut to whole seconds before multiplying, so the score moves in steps. At 2.5
  // points per second, 12.9 seconds count as 12 and give 30.
  const float score =
      static_cast<float>(static_cast<int>(GetElapsedTime())) * game->CurrentBaseLineData->PointPerSecond;
  Log("GetScore Called {}", score);
  return score;
}

// Cuts off the fraction a rate such as 1.5 can leave: 7 seconds give 10.5, recorded as 10.
std::optional<int> BaseLineHudController::RecordScore() const { return static_cast<int>(GetScore()); }

// ---- The play object -------------------------------------------------------------------------------

void BaseLineGameController::Start() {
  if (auto* app = AudioController::Find()) app->StopMusic();
  Scene& scene = GetScene();
  hud = scene.FindComponent<BaseLineHudController>(true);
  MiniGameController = scene.FindComponent<corvane::MiniGameController>(true);
  if (hud) hud->gameController = this;
  // The ring's fill is the HUD's, read back by the arc drawn over the ring.
  if (hud && BaseLineRing && !BaseLineRing->ProgressBar) {
    // Done only if the ring has no bar of its own.
    BaseLineRing->ProgressBar = hud->ProgressBar;
    // The ring may have been switched on or off before it had a bar to show or hide, so the
    // visibility is brought into line with its state here.
    hud->ProgressBar->SetVisible(BaseLineRing->IsActive);
  }
  auto self = shared_from_this();
  if (BaseLineBall) BaseLineBall->OnComplete.Subscribe(self, [this] { OnCurrentPlankComplete(); });
  if (BaseLineRing)
    BaseLineRing->OnBLGameTriggerEvent.Subscribe(self, [this](BLTriggerObject who) { OnFailure(who); });
  if (MiniGameController) MiniGameController->OnReStartMenuInvoked.Subscribe(self, [this] { StopGame(); });
}

// Chooses a level and puts the play object into its waiting state: counters at the start, ring
// off, backdrop requested and the first picture on show. Nothing moves until StartGame.
void BaseLineGameController::InitGame(int selectedLevel) {
  loopIndex = 0;
  patternIndex = 0;
  shown_ = -1;
  ended_ = false;
  // Cleared before the search, so an unknown level does not leave the last one in place.
  // StartGame, ReSetGame and both end handlers then return without doing anything.
  CurrentBaseLineData = nullptr;
  for (BaseLineData& d : BaseLineDataList)
    if (d.GameLevel == selectedLevel) {
      // Points into BaseLineDataList, so that list must not be resized or replaced while a level
      // is in use.
      CurrentBaseLineData = &d;
      break;
    }
  if (!CurrentBaseLineData) {
    LogError("no baseline level {}", selectedLevel);
    return;
  }
  if (BaseLineBall) BaseLineBall->DeActivate();
  if (BaseLineBG) BaseLineBG->Init(CurrentBaseLineData->BaseLineBGType);
  if (BaseLineRing) BaseLineRing->Init(CurrentBaseLineData->RingScale, CurrentBaseLineData->TiltAngle);
  // Shows the first picture ahead of the start, so the player sees the line before the ball moves.
  // StartGame shows it again through ShowPattern.
  if (BaseLinePattern && !CurrentBaseLineData->BaseLinePatternDataList.empty())
    BaseLinePattern->ShowPattern(selectedLevel,
                                 CurrentBaseLineData->BaseLinePatternDataList.front().BaseLinePatternType);
}

// Switches ball, ring and picture over to one pattern. It does not touch loopIndex, patternIndex
// or shown_; callers have to keep those in step.
void BaseLineGameController::ShowPattern(const BaseLinePatternData& p) {
  if (BaseLineBall) BaseLineBall->PlayAnimation(p.BaseLinePatternType, p.TargetTime);
  // A spell outside the ring does not run on into the next pattern: the countdown and its warning
  // begin anew.
  if (BaseLineRing) BaseLineRing->ResetTime();
  if (BaseLinePattern && CurrentBaseLineData)
    BaseLinePattern->ShowPattern(CurrentBaseLineData->GameLevel, p.BaseLinePatternType);
}

// Uses shown_ and not patternIndex, because patternIndex already points at the pattern to come.
// Returns null before the first pattern has started, as InitGame sets shown_ to -1.
const BaseLinePatternData* BaseLineGameController::CurrentPattern() const {
  if (!CurrentBaseLineData || shown_ < 0) return nullptr;
  const auto& list = CurrentBaseLineData->BaseLinePatternDataList;
  return static_cast<size_t>(shown_) < list.size() ? &list[static_cast<size_t>(shown_)] : nullptr;
}

// Starts the pattern at patternIndex, which is 0 after InitGame, and moves the index on. The
// ball's clip is asked for at once, while ring and ball are activated later by DelayedStart.
void BaseLineGameController::StartGame() {
  if (!CurrentBaseLineData || CurrentBaseLineData->BaseLinePatternDataList.empty()) return;
  // Has to come before the next line, where patternIndex++ moves the index past the pattern being
  // shown.
  shown_ = patternIndex;
  ShowPattern(CurrentBaseLineData->BaseLinePatternDataList[static_cast<size_t>(patternIndex++)]);
  StopTask("DelayedStart");
  StartTask(DelayedStart(), "DelayedStart");
}

// Gives the player time to get ready. The ring's FixedUpdate returns while it is inactive, so the
// ball cannot be lost during this delay even though its clip is already running.
Task BaseLineGameController::DelayedStart() {
  co_await Seconds(kStartDelay);
  if (BaseLineRing) BaseLineRing->Activate();
  if (BaseLineBall) BaseLineBall->Activate();
}

// Halts play for a pause, the restart menu or the end of the level. The counters are left alone,
// so ResumeGame can go on within the same pattern and loop.
void BaseLineGameController::StopGame() {
  if (BaseLineBall) BaseLineBall->PauseAnimation();
  if (BaseLineRing) BaseLineRing->DeActivate();
  // Without this a stop during the start delay would be undone when the delay ran out and switched
  // the ring on again.
  StopTask("DelayedStart");
}

void BaseLineGameController::ResumeGame() {
  if (BaseLineRing && BaseLineBall) {
    const Vec2 at = BaseLineBall->GetPosition();
    // The ring is set on the ball before it is activated, because its first step judges the ball
    // before the ring moves with the tilt.
    BaseLineRing->ReSetPosition(at.x, at.y);
  }
  if (BaseLineRing) BaseLineRing->Activate();
  if (BaseLineBall) BaseLineBall->ResumeAnimation();
}

// Takes the same level back to its first pattern but does not set it moving: the ring is not
// activated, and the ball's speed is not applied. After a StopGame, play goes on with ResumeGame.
void BaseLineGameController::ReSetGame() {
  if (!CurrentBaseLineData || CurrentBaseLineData->BaseLinePatternDataList.empty()) return;
  loopIndex = 0;
  // The first pattern is put up right here, so the next one to play is number 1 and shown_ is 0.
  // StartGame leaves the same pair behind.
  patternIndex = 1;
  shown_ = 0;
  ended_ = false;
  const BaseLinePatternData& first = CurrentBaseLineData->BaseLinePatternDataList.front();
  if (BaseLinePattern)
    BaseLinePattern->ShowPattern(CurrentBaseLineData->GameLevel, first.BaseLinePatternType);
  if (BaseLineRing) BaseLineRing->ReSetPosition();
  if (BaseLineBall) BaseLineBall->ReSetAnimation(first.BaseLinePatternType, first.TargetTime);
}

// Called when a pattern's clip has run to its end. Level 5 has three patterns and two loops: the
// first two calls show patterns 1 and 2, the third makes loopIndex 1 and starts again with pattern
// 0, and the sixth makes it 2 and ends the level.
void BaseLineGameController::OnCurrentPlankComplete() {
  // After the end a late report is ignored, so a level cannot succeed twice or succeed after it
  // has failed.
  if (!CurrentBaseLineData || ended_) return;
  const auto& list = CurrentBaseLineData->BaseLinePatternDataList;
  if (patternIndex < static_cast<int>(list.size())) {
    shown_ = patternIndex;
    ShowPattern(list[static_cast<size_t>(patternIndex++)]);
    return;
  }
  ++loopIndex;
  if (loopIndex >= CurrentBaseLineData->LoopCount) {
    // Set before StopGame and before the outside calls, so anything they set off that leads back
    // here or to OnFailure finds the round closed.
    ended_ = true;
    StopGame();
    // Success is scored on the planned length, not on a measured time, so the same level always
    // earns the same: level 5 gives 3.0 * 90 = 270.
    const int total = CurrentBaseLineData->GetTotalTime();
    const int level = CurrentBaseLineData->GameLevel;
    // The progress is handed over before OnLevelSuccess is raised, so a listener that reads it
    // already finds this level counted.
    PersistenceManager::GetSharedInstance().SetBaseLineGameLevel(level);
    OnLevelSuccess(level, static_cast<int>(CurrentBaseLineData->PointPerSecond * static_cast<float>(total)),
                   total);
    return;
  }
  shown_ = 0;
  ShowPattern(list.front());
  // Pattern 0 was shown directly from the front of the list, so the next finished pass goes on
  // with pattern 1.
  patternIndex = 1;
}

// Ends the round when the ring reports the ball lost. It shares ended_ with the success path, so
// whichever comes first decides and the other is ignored.
void BaseLineGameController::OnFailure(BLTriggerObject who) {
  if (who != BLTriggerObject::Ball || !CurrentBaseLineData || ended_) return;
  ended_ = true;
  StopGame();
  // Here the time really played counts, in whole seconds: 20 seconds on level 3, at 2.0 points
  // each, give 40. Without the mini-game controller both time and score are 0, but the failure is
  // still reported.
  const int elapsed = MiniGameController ? MiniGameController->GetElapsedTime() : 0;
  OnLevelFailed(CurrentBaseLineData->GameLevel,
                static_cast<int>(static_cast<float>(elapsed) * CurrentBaseLineData->PointPerSecond), elapsed);
}

}  // namespace corvane
