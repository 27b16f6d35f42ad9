#include "workouts/programmes/exercise_stage.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/parts.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;

// The figure: lime top, navy tights, white trainers, and a headband in the app's accent.
constexpr Color kTop = Color::Hex(0x8CC63F), kTights = Color::Hex(0x233047), kSkin = Color::Hex(0xE6B08A),
                kShoe = Color::Hex(0xF4F7FB), kHair = Color::Hex(0x3A2A20), kBand = Color::Hex(0xB6F03C),
                kSole = Color::Hex(0x5C6B7E), kInk = Color::Hex(0x1A2333);
// The room: pale walls, a light wooden floor and a slate mat with lime edges.
constexpr Color kWall = Color::Hex(0xE7ECF2), kSkirting = Color::Hex(0xCBD3DD), kFloor = Color::Hex(0xD9C7AE),
                kMat = Color::Hex(0x3B4B61), kMatEdge = Color::Hex(0x98CC2A), kSkyTop = Color::Hex(0xE7ECF2),
                kDado = Color::Hex(0xC9D4E2);

// The far limbs of a side view are a shade darker, so that a glance tells the two legs apart.
constexpr float kFarShade = 0.72f;
// Half the body's depth: where the far and near limbs of a side view stand off the picture's plane.
constexpr float kLimbDepth = 0.16f;
// The camera: a little above and to the side of the figure's front, so the body reads as solid.
constexpr float kFieldOfView = 32, kPitch = 9, kYaw = -18, kAspect = 4.0f / 3.0f, kMargin = 1.3f;
// Samples of the loop taken to find the room the whole movement needs.
constexpr int kFitSamples = 48;

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Color Clothes(FigureBone bone) {
  switch (bone) {
    case FigureBone::Torso:
    case FigureBone::Shoulders:
    case FigureBone::UpperArm:
      return kTop;
    case FigureBone::ForeArm:
      return kSkin;
    case FigureBone::Foot:
      return kShoe;
    default:
      return kTights;
  }
}

/// The ball at a bone's far end: hands and the neck bare, soles grey, knees and elbows dressed.
Color JointColour(FigureBone bone) {
  switch (bone) {
    case FigureBone::Torso:
    case FigureBone::ForeArm:
      return kSkin;
    case FigureBone::Foot:
      return kSole;
    default:
      return Clothes(bone);
  }
}

/// How thick a bone is drawn, from the table's stroke width; the torso is a block, not a rod.
Vec3 BoneSize(const FigureSegment& s, FigureView view, float length) {
  if (s.bone == FigureBone::Torso)
    return view == FigureView::Side ? Vec3{0.2f, length, 2 * kLimbDepth} : Vec3{0.34f, length, 0.2f};
  const float w = s.width * 1.25f;
  return {w, length, w};
}

/// Sets a limb between two points of the figure's plane, at its depth.
void Place(Object& bone, Vec2 from, Vec2 to, float depth, Vec3 size) {
  const Vec2 d = to - from;
  Transform& t = bone.GetTransform();
  t.SetLocalPosition({(from + to) * 0.5f, depth});
  // The mesh's long axis is its local y; turn it about z onto the bone.
  t.SetLocalRotation(glm::angleAxis(std::atan2(-d.x, d.y), Vec3{0, 0, 1}));
  t.SetLocalScale(size);
}

}  // namespace

float BoneDepth(const FigureSegment& segment, FigureView view) {
  if (view == FigureView::Front || segment.bone == FigureBone::Torso) return 0;
  // The camera looks along +z, so the near side is at -z.
  return segment.far ? kLimbDepth : -kLimbDepth;
}

bool ExerciseStage::Show(const std::string& objectName) {
  const ExerciseMotion* motion = FindExerciseMotion(objectName);
  if (!motion) return false;
  name_ = objectName;
  motion_ = motion;
  time_ = 0;
  Frame();
  rig.Dress(motion_->view);
  Pose();
  return true;
}

void FigureRig::Dress(FigureView view) {
  // The far side a shade darker in a side view; face on, both sides are seen alike.
  const bool side = view == FigureView::Side;
  for (Limb& limb : limbs) {
    const float shade = side && limb.far ? kFarShade : 1.0f;
    if (auto* mesh = limb.bone ? limb.bone->Get<MeshRenderer>() : nullptr)
      mesh->color = Shade(Clothes(limb.kind), shade);
    if (auto* mesh = limb.joint ? limb.joint->Get<MeshRenderer>() : nullptr)
      mesh->color = Shade(JointColour(limb.kind), shade);
  }
}

void FigureRig::Pose(const FigureFrame& frame, FigureView view) {
  // Segments and limbs run in the same order; a limb with no segment of its kind there stands idle.
  size_t next = 0;
  for (Limb& limb : limbs) {
    const bool used = next < frame.segments.size() && frame.segments[next].bone == limb.kind;
    if (limb.bone) limb.bone->SetActive(used);
    if (limb.joint) limb.joint->SetActive(used);
    if (!used) continue;
    const FigureSegment& s = frame.segments[next++];
    const float depth = BoneDepth(s, view);
    const float length = glm::length(s.to - s.from);
    if (limb.bone) Place(*limb.bone, s.from, s.to, depth, BoneSize(s, view, length));
    if (limb.joint) limb.joint->GetTransform().SetLocalPosition({s.to, depth});
  }
  if (head) {
    // The head looks along the body's front: up the neck turned a quarter towards +x.
    const Vec2 neck = frame.segments.empty() ? frame.head : frame.segments.front().to;
    Vec2 up = frame.head - neck;
    up = glm::length(up) > 1e-4f ? up / glm::length(up) : Vec2{0, 1};
    Transform& t = head->GetTransform();
    t.SetLocalPosition({frame.head, 0});
    Quat turn = glm::angleAxis(std::atan2(-up.x, up.y), Vec3{0, 0, 1});
    // Face on, the face turns from +x to the camera.
    if (view == FigureView::Front) turn = turn * glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
    t.SetLocalRotation(turn);
    t.SetLocalScale(Vec3{frame.headRadius * 2});
  }
}

void ExerciseStage::Seek(float seconds) {
  playing_ = false;
  time_ = seconds;
  Pose();
}

void ExerciseStage::Update() {
  if (!playing_ || !motion_) return;
  time_ += GetEngine().DeltaTime();
  Pose();
}

void ExerciseStage::Pose() {
  if (motion_) rig.Pose(PoseFigure(PoseAt(*motion_, time_), motion_->view), motion_->view);
}

void ExerciseStage::Frame() {
  // The box the whole loop sweeps out, so that nothing leaves the picture.
  float minX = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < kFitSamples; ++i) {
    const float t = motion_->period * static_cast<float>(i) / kFitSamples;
    const FigureFrame f = PoseFigure(PoseAt(*motion_, t), motion_->view);
    for (const FigureSegment& s : f.segments)
      for (Vec2 v : {s.from, s.to})
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    minX = std::min(minX, f.head.x - f.headRadius), maxX = std::max(maxX, f.head.x + f.headRadius);
    maxY = std::max(maxY, f.head.y + f.headRadius);
  }
  const Vec3 centre{(minX + maxX) / 2, maxY * 0.46f, 0};
  if (mat) {
    // The mat runs under the whole movement.
    const float length = std::max(1.6f, maxX - minX + 0.5f);
    mat->GetTransform().SetLocalPosition({centre.x, 0, 0});
    mat->GetTransform().SetLocalScale({length, 1, 1});
  }
  if (!camera) return;
  const float halfHeight = std::max({maxY * 0.5f, (maxX - minX) * 0.5f / kAspect, 0.55f}) * kMargin;
  const float distance = halfHeight / std::tan(glm::radians(kFieldOfView / 2));
  // Face on for a front view; from the front quarter for a side view, which faces +x.
  const float yaw = motion_->view == FigureView::Side ? kYaw : 0;
  const Quat turn =
      glm::angleAxis(glm::radians(yaw), Vec3{0, 1, 0}) * glm::angleAxis(glm::radians(kPitch), Vec3{1, 0, 0});
  const Vec3 position = centre - turn * Vec3{0, 0, distance};
  Transform& t = camera->GetObject().GetTransform();
  t.SetPosition(position);
  t.SetRotation(math::LookRotation(centre - position));
}

void FigureRig::Build(Object& parent) {
  figure = &Empty(parent, "Figure", {0, 0, 0});
  // One limb for each segment the table's figure can have: the torso, then far and near limbs (thigh,
  // shin, foot, upper arm, forearm, and the front view's shoulder and hip bars).
  const FigureBone bones[] = {FigureBone::Thigh,    FigureBone::Shin,    FigureBone::Foot,
                              FigureBone::UpperArm, FigureBone::ForeArm, FigureBone::Shoulders,
                              FigureBone::Hips};
  auto limb = [&](const char* name, FigureBone bone, bool far) {
    Limb l;
    l.kind = bone;
    l.far = far;
    const bool rod = bone != FigureBone::Torso;
    l.bone = &Part(*figure, name, rod ? "cylinder" : "cube", {0, 0, 0}, Vec3{0.1f}, Clothes(bone));
    // Round joints at the neck, knees, ankles, elbows and hands, so the limbs bend without gaps.
    const float size = bone == FigureBone::Torso   ? 0.2f
                       : bone == FigureBone::Foot  ? 0.08f
                       : bone == FigureBone::Thigh ? 0.13f
                                                   : 0.105f;
    if (bone != FigureBone::Shoulders && bone != FigureBone::Hips)
      l.joint = &Part(*figure, "Joint", "sphere", {0, 0, 0}, Vec3{size}, JointColour(bone));
    limbs.push_back(l);
  };
  limb("Torso", FigureBone::Torso, false);
  for (bool far : {true, false})
    for (FigureBone bone : bones) limb(far ? "FarLimb" : "NearLimb", bone, far);

  // The head, a unit ball scaled to the table's head: face, hair at the back and a headband.
  head = &Empty(*figure, "Head", {0, 0, 0});
  Part(*head, "Face", "sphere", {0, 0, 0}, Vec3{1}, kSkin);
  Part(*head, "Hair", "sphere", {-0.12f, 0.12f, 0}, {0.9f, 0.85f, 0.98f}, kHair);
  Part(*head, "Band", "cylinder", {-0.06f, 0.25f, 0}, {1.1f, 0.12f, 1.06f}, kBand);
  Part(*head, "Nose", "sphere", {0.48f, -0.06f, 0}, Vec3{0.16f}, Shade(kSkin, 0.92f));
  for (float side : {-1.0f, 1.0f})
    Flat(*head, "Eye", "sphere", {0.43f, 0.08f, side * 0.17f}, Vec3{0.1f}, kInk);
}

StageRoom BuildStageRoom(Scene& scene) {
  Camera& camera = parts::MainCamera(scene, nullptr, {0, 1, -6}, {0, 0, 0}, kFieldOfView, 60,
                                     {kSkyTop, kWall, kWall, 30, 60});
  camera.fog = false;
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler({52, 28, 0});
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xFFF4E6);
  light.intensity = 1.05f;
  light.ambient = 0.55f;
  Object& fill = scene.Create("Window");
  fill.GetTransform().SetPosition({-3, 3, -3});
  Light& lamp = fill.Add<Light>();
  lamp.kind = Light::Kind::Point;
  lamp.color = Color::Hex(0xDDE8FF);
  lamp.intensity = 0.6f;
  lamp.range = 9;

  // The room: a floor of boards, the back wall with its skirting, and the mat.
  Object& room = scene.Create("Room");
  for (int i = -24; i <= 24; ++i)
    Flat(room, "Board", "cube", {static_cast<float>(i) * 0.5f, -0.05f, -2.5f}, {0.49f, 0.1f, 10.2f},
         Shade(kFloor, i % 2 ? 1.0f : 0.95f));
  Flat(room, "Wall", "cube", {0, 3, 2.6f}, {26, 6, 0.2f}, kWall);
  // A band of darker paint and a lime stripe along the wall, so the room has a height to it.
  Flat(room, "Dado", "cube", {0, 0.5f, 2.49f}, {26, 1, 0.02f}, kDado);
  Flat(room, "Stripe", "cube", {0, 1.02f, 2.48f}, {26, 0.05f, 0.02f}, kMatEdge);
  Flat(room, "Skirting", "cube", {0, 0.08f, 2.48f}, {26, 0.16f, 0.06f}, kSkirting);
  Object& mat = Empty(room, "Mat", {0, 0, 0});
  Flat(mat, "Top", "cube", {0, 0.012f, 0}, {1, 0.024f, 0.9f}, kMat);
  Flat(mat, "EdgeNear", "cube", {0, 0.014f, -0.44f}, {1, 0.026f, 0.04f}, kMatEdge);
  Flat(mat, "EdgeFar", "cube", {0, 0.014f, 0.44f}, {1, 0.026f, 0.04f}, kMatEdge);
  return {&camera, &mat};
}

void BuildExerciseStageScene(Scene& scene) {
  const StageRoom room = BuildStageRoom(scene);
  Object& root = scene.Create("ExerciseStage");
  ExerciseStage& stage = root.Add<ExerciseStage>();
  stage.camera = room.camera;
  stage.mat = room.mat;
  stage.rig.Build(root);
  stage.Show("Squats");
  stage.Play();
}

void RegisterExerciseStageScene(Engine& engine) {
  engine.RegisterScene(std::string(kExerciseStageScene), BuildExerciseStageScene);
}

}  // namespace corvane
