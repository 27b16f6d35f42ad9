// The tough runner's world: the runner and her moves, the course's segments with their stations, the
// placed objects, the backdrop, the scene and the game's entry.

#include "core/audio.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/runners/toughrunner/tough_runner.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/slab_row.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Scatter;

/// The course's parts cast no shadow unless they say so.
Object& Part(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler = {0, 0, 0}, float emission = 0, bool shadows = false) {
  return parts::Part(parent, name, mesh, local, scale, color, euler, emission, shadows);
}

constexpr const char* kBundle = ToughGameController::ASSET_FOLDER_PATH;
// The ground, banks, basins, gates and signs take their widths from this, so a change here moves
// them together. The full width is 24.
constexpr float kHalfWidth = 12;  // the ground's half width; the runner keeps within ±10

// The palette: a late-afternoon boot camp in the hills.
constexpr Color kDirtA = Color::Hex(0xC9955E);
constexpr Color kDirtB = Color::Hex(0xBE8A55);
constexpr Color kDirtSide = Color::Hex(0x7A5233);
constexpr Color kGrass = Color::Hex(0x6E9F45);
constexpr Color kGrassDark = Color::Hex(0x4F7A35);
constexpr Color kLog = Color::Hex(0x8A5A32);
constexpr Color kLogEnd = Color::Hex(0xD9AE78);
constexpr Color kMud = Color::Hex(0x6B4526);
constexpr Color kWater = Color::Hex(0x2E9CCB);
constexpr Color kPlank = Color::Hex(0xB07A45);
constexpr Color kPlankDark = Color::Hex(0x8C5D32);
constexpr Color kRope = Color::Hex(0xE4C88A);
constexpr Color kSignal = Color::Hex(0xFF5436);
constexpr Color kSignalGlow = Color::Hex(0xFFD23F);
constexpr Color kSteel = Color::Hex(0x8E969E);
constexpr Color kBag = Color::Hex(0xC8B27A);
constexpr Color kSkyTop = Color::Hex(0x3C7BC8);
constexpr Color kSkyHorizon = Color::Hex(0xF6D7A7);
constexpr Color kGold = Color::Hex(0xFFC93C);
// The runner.
constexpr Color kSkin = Color::Hex(0xE0A57C);
constexpr Color kHair = Color::Hex(0x3B2214);
constexpr Color kTop = Color::Hex(0x18B7A8);
constexpr Color kShorts = Color::Hex(0x283454);
constexpr Color kShoe = Color::Hex(0xFF6B3D);
constexpr Color kBand = Color::Hex(0xFF3D6E);

/// What stands out on the course (the runner, obstacles, sand bags): it casts a shadow. Everything else
/// takes shadows but casts none, which keeps a drawn frame with shadows cheap.
Object& Solid(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
              Vec3 euler = {0, 0, 0}, float emission = 0) {
  return Part(parent, name, mesh, local, scale, color, euler, emission, true);
}

/// A trigger across the whole course (±10 and more), tagged.
Object& Gate(Object& segment, const char* name, const char* tag, float along, float depth = 1,
             float height = 4) {
  Object& o = Empty(segment, name, {0, 0, along});
  o.SetTag(tag);
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {2 * kHalfWidth, height, depth};
  // With the default height of 4 the centre sits at 0.5, so the box spans -1.5 to 2.5 and reaches
  // below ground level as well as above it.
  box.SetCenter({0, height / 2 - 1.5f, 0});
  return o;
}

// ---- The runner -------------------------------------------------------------------------------------------

/// A pose of the runner's joints in degrees (x bends forward), with the hips' height and lean.
struct Pose {
  // hipY is an offset in units, not an angle. hipX tilts the whole rig about the feet, which is
  // how the swimming, crawling and lying poses are made.
  float hipY = 0, hipX = 0, spine = 0, head = 0;
  float armL = 0, armR = 0, foreL = 0, foreR = 0;
  float legL = 0, legR = 0, shinL = 0, shinR = 0;
  // The defaults hold the arms a little away from the body, mirrored left and right. A pose that
  // sets neither keeps this.
  float armLZ = 8, armRZ = -8;
};

struct Key {
  float time;
  Pose pose;
};

// Turns whole-body poses into one curve for each Pose field. The curve paths are relative to the
// object with the Animator and must match the joint names in BuildRunnerModel: rename "Fore" there
// and the forearms no longer find their curves.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, std::vector<Key> keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  // The pointer to member lets one lambda read any field out of each key, so all the curves get
  // the same key times.
  const auto curve = [&](float Pose::*field) {
    AnimationCurve c;
    c.interpolation = AnimationCurve::Interpolation::Smooth;
    for (const Key& k : keys) c.Add({k.time, k.pose.*field});
    return c;
  };
  clip->Curve(AnimatedProperty::PositionY, curve(&Pose::hipY), "Rig");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::hipX), "Rig");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::spine), "Rig/Spine");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::head), "Rig/Spine/Head");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::armL), "Rig/Spine/ArmL");
  clip->Curve(AnimatedProperty::EulerZ, curve(&Pose::armLZ), "Rig/Spine/ArmL");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::armR), "Rig/Spine/ArmR");
  clip->Curve(AnimatedProperty::EulerZ, curve(&Pose::armRZ), "Rig/Spine/ArmR");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::foreL), "Rig/Spine/ArmL/Fore");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::foreR), "Rig/Spine/ArmR/Fore");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::legL), "Rig/LegL");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::legR), "Rig/LegR");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::shinL), "Rig/LegL/Shin");
  clip->Curve(AnimatedProperty::EulerX, curve(&Pose::shinR), "Rig/LegR/Shin");
  return clip;
}

Pose Stand() { return {}; }
// Depth runs from 0, standing, to 1, a full squat, and scales all the angles together. Squat(0.1f)
// lowers the hips by 0.045, turns the thighs by -8.5 degrees and bends the knees by 11.
Pose Squat(float depth) {
  Pose p;
  p.hipY = -0.45f * depth;
  p.hipX = 0;
  p.spine = 25 * depth;
  p.head = -15 * depth;
  p.legL = p.legR = -85 * depth;
  p.shinL = p.shinR = 110 * depth;
  p.armL = p.armR = -80 * depth;
  p.foreL = p.foreR = -10 * depth;
  return p;
}
// The sign of s tells which leg leads and its size how wide the step is. Arms swing against the
// legs: s = 1 puts the left leg at -45 and the left arm at 50. The knee bend switches at zero, and
// zero itself counts with the negative side.
Pose Stride(float s, float lean) {
  Pose p;
  p.spine = lean;
  p.hipY = -0.03f;
  p.legL = -45 * s;
  p.legR = 45 * s;
  p.shinL = s > 0 ? 20 : 75;
  p.shinR = s > 0 ? 75 : 20;
  p.armL = 50 * s;
  p.armR = -50 * s;
  p.foreL = p.foreR = -70;
  return p;
}

std::shared_ptr<AnimatorController> RunnerAnimations() {
  // Built on the first call and shared by each later runner, so changing this controller changes
  // it for all of them.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    const auto state = [&](std::shared_ptr<AnimationClip> clip,
                           float speed = 1) -> AnimatorController::State& {
      // The name is copied out first because the clip pointer is moved away in the same call that
      // needs the name.
      std::string name = clip->name;
      auto& s = c->AddState(std::move(name), std::move(clip));
      s.speed = speed;
      return s;
    };
    // Warm-up.
    Pose arms = Stand();
    arms.armL = arms.armR = -170;
    arms.armLZ = 20;
    arms.armRZ = -20;
    // Looping clips begin and end on the same pose, here Stand, so the wrap from 1.6 s back to 0
    // shows no jump.
    state(Clip("WarmUp", 1.6f, true, {{0, Stand()}, {0.8f, arms}, {1.6f, Stand()}}));
    Pose ready = Squat(0.1f);
    ready.armL = ready.armR = -20;
    state(Clip("SquatIdle", 1.2f, true, {{0, ready}, {0.6f, Squat(0.16f)}, {1.2f, ready}}));
    // Starts and ends on the pose SquatIdle begins with, so the return to that state at the end
    // has no visible step.
    state(Clip("TutorialSquat", 1.4f, false, {{0, ready}, {0.6f, Squat(1)}, {1.4f, ready}}));
    // Begins already at 0.6 depth, dips to 0.9 and comes back, and only the last third rises to
    // the ready pose.
    state(Clip("TutorialSquatPulse", 0.9f, false,
               {{0, Squat(0.6f)}, {0.3f, Squat(0.9f)}, {0.6f, Squat(0.6f)}, {0.9f, ready}}));
    Pose fist = Stand();
    fist.armR = -160;
    fist.armRZ = -5;
    // The raised arm arrives at 0.4 s and the repeated key holds it to the end of the clip.
    state(Clip("TutorialIdle", 1, false, {{0, Stand()}, {0.4f, fist}, {1, fist}}));
    // Running, leaning and walking.
    state(Clip("Run", 0.56f, true,
               {{0, Stride(1, 12)},
                {0.14f, Stride(0, 12)},
                {0.28f, Stride(-1, 12)},
                {0.42f, Stride(0, 12)},
                {0.56f, Stride(1, 12)}}));
    const auto walk = [] {
      return Clip("Walk", 1.0f, true,
                  {{0, Stride(0.55f, 6)}, {0.5f, Stride(-0.55f, 6)}, {1.0f, Stride(0.55f, 6)}});
    };
    state(walk());
    // Jumps into and out of the stations.
    Pose tuck = Squat(0.6f);
    tuck.armL = tuck.armR = -150;
    Pose reach = Stride(0.8f, 20);
    reach.armL = reach.armR = -150;
    // The three keys crouch, tuck the legs with the arms up and land in a short stride, close to
    // the step the wade goes on from.
    state(Clip("Jump", 0.6f, false, {{0, Squat(0.3f)}, {0.25f, tuck}, {0.6f, Stride(0.5f, 8)}}));
    state(Clip("MudJump", 0.7f, false, {{0, Squat(0.4f)}, {0.3f, reach}, {0.7f, Stride(0.6f, 10)}}));
    Pose dive = Stand();
    dive.hipX = 70;
    dive.armL = dive.armR = -175;
    dive.hipY = 0.3f;
    // The dive ends with the rig tilted by 70 degrees, near the 75 of the swimming stroke that
    // follows it.
    state(Clip("SwimJump", 0.5f, false, {{0, Squat(0.4f)}, {0.5f, dive}}));
    Pose prone = Stand();
    prone.hipX = 85;
    prone.hipY = 0.05f;
    prone.head = -40;
    state(Clip("CrawlJump", 0.5f, false, {{0, Squat(0.4f)}, {0.5f, prone}}));
    // Swimming and crawling strokes, played after the jump in.
    const auto stroke = [](float a, bool swim) {
      Pose p = Stand();
      p.hipX = swim ? 75 : 85;
      p.hipY = swim ? 0.55f : 0.05f;  // the swimmer at the surface, the crawler on the trench floor
      p.head = swim ? -35 : -45;
      p.armL = -175 + 150 * a;
      p.armR = -25 - 150 * a;
      p.armLZ = swim ? 15 : 35;
      p.armRZ = swim ? -15 : -35;
      p.foreL = p.foreR = swim ? -10 : -70;
      p.legL = swim ? 20 * a : -40 * a;
      p.legR = swim ? -20 * a : -40 * (1 - a);
      p.shinL = p.shinR = swim ? 10 : 60;
      return p;
    };
    state(Clip("Swim", 1.2f, true, {{0, stroke(0, true)}, {0.6f, stroke(1, true)}, {1.2f, stroke(0, true)}}));
    state(Clip("Crawl", 1.2f, true,
               {{0, stroke(0, false)}, {0.6f, stroke(1, false)}, {1.2f, stroke(0, false)}}));
    // The wade: knees high through the mud.
    Pose high = Stride(0.8f, 15);
    // Overrides only the leading leg: Stride(0.8f) gives the left thigh -36, which is raised to
    // -75 with the knee at 90. The second pose does the same for the right leg, so the knees
    // alternate.
    high.legL = -75;
    high.shinL = 90;
    Pose high2 = Stride(-0.8f, 15);
    high2.legR = -75;
    high2.shinR = 90;
    state(Clip("Wade", 1.1f, true, {{0, high}, {0.55f, high2}, {1.1f, high}}));
    // Sand bags.
    Pose carry = Stand();
    carry.armL = -150;
    carry.foreL = -60;
    carry.armLZ = 30;
    // The keys are equal, so she stands still under the weight for as long as the state lasts.
    state(Clip("SandBagIdle", 1.2f, true, {{0, carry}, {0.6f, carry}, {1.2f, carry}}));
    Pose carrySquat = Squat(1);
    carrySquat.armL = -150;
    carrySquat.foreL = -60;
    carrySquat.armLZ = 30;
    state(Clip("SandBagSquat", 1.4f, false, {{0, carry}, {0.6f, carrySquat}, {1.4f, carry}}));
    Pose thrown = Stand();
    thrown.armL = -100;
    thrown.armLZ = 110;
    state(Clip("SandBagDrop", 0.6f, false, {{0, carry}, {0.3f, thrown}, {0.6f, Stand()}}));
    // Climbing: hand over hand.
    const auto climb = [](float a) {
      Pose p = Stand();
      p.spine = -5;
      p.head = -25;
      p.armL = -170 + 40 * a;
      p.armR = -130 - 40 * a;
      p.foreL = -20 - 30 * a;
      p.foreR = -50 + 30 * a;
      p.legL = -60 * a;
      p.legR = -60 * (1 - a);
      p.shinL = 80 * a;
      p.shinR = 80 * (1 - a);
      return p;
    };
    state(Clip("Climb", 0.6f, true, {{0, climb(0)}, {0.3f, climb(1)}, {0.6f, climb(0)}}));
    // The fall and the get-up in three squats: flat on her back, up on her elbows, kneeling, standing.
    Pose down = Stand();
    // The negative tilt lays her on her back, where the prone poses above use a positive one. The
    // small lift of 0.14 keeps the body from lying half in the ground.
    down.hipX = -84;
    down.hipY = 0.14f;
    down.head = 20;
    down.armL = down.armR = -90;
    down.armLZ = 60;
    down.armRZ = -60;
    down.legL = -10;
    down.legR = -25;
    down.shinL = down.shinR = 20;
    Pose trip = Stride(0.5f, 30);
    trip.hipX = 40;
    // Fall and the three get-up clips form a chain: each starts on the pose the one before it ends
    // on. Change an end pose and the next clip's start must change with it. None of them has an
    // exit transition, so the runner waits in the last pose for the next trigger.
    state(Clip("Fall", 0.7f, false, {{0, Stride(0.5f, 12)}, {0.25f, trip}, {0.7f, down}}));
    Pose sit = down;
    sit.spine = 50;
    sit.head = -10;
    sit.armL = sit.armR = 30;
    sit.armLZ = 25;
    sit.armRZ = -25;
    sit.legL = sit.legR = -40;
    sit.shinL = sit.shinR = 70;
    Pose kneel = Squat(0.9f);
    state(Clip("GetUp1", 0.8f, false, {{0, down}, {0.8f, sit}}));
    state(Clip("GetUp2", 0.8f, false, {{0, sit}, {0.8f, kneel}}));
    state(Clip("GetUp3", 0.8f, false, {{0, kneel}, {0.8f, Stand()}}));
    // The bridge: a low walk in squat pulses.
    Pose low1 = Squat(0.55f);
    low1.legL = -70;
    low1.legR = -30;
    Pose low2 = Squat(0.55f);
    low2.legL = -30;
    low2.legR = -70;
    // The hips stay at 0.55 depth in both keys, so only the legs alternate and she doesn't bob up
    // between steps.
    state(Clip("Squatwalk", 1.0f, true, {{0, low1}, {0.5f, low2}, {1.0f, low1}}));
    state(Clip("Idle", 2, true, {{0, Stand()}, {1, Squat(0.05f)}, {2, Stand()}}));

    // For these, one name serves as state, trigger and condition, so each string must match a
    // state added above. Wade, Swim, Crawl and Idle have no trigger: they are reached from the
    // move before them, and Idle is also the default.
    for (const char* t : {"WarmUp",       "SquatIdle",   "TutorialSquat", "TutorialSquatPulse",
                          "TutorialIdle", "Run",         "Jump",          "MudJump",
                          "SwimJump",     "CrawlJump",   "Walk",          "SandBagIdle",
                          "SandBagSquat", "SandBagDrop", "Climb",         "Fall",
                          "GetUp1",       "GetUp2",      "GetUp3",        "Squatwalk"}) {
      c->AddParameter(t, AnimatorController::ParameterType::Trigger);
      c->AddTransition("", t).If(t);
    }
    for (const char* f : {"RunType", "RunSpeed", "Speed"})
      c->AddParameter(f, AnimatorController::ParameterType::Float);
    // What each move leads into once it has played.
    c->AddTransition("TutorialSquat", "SquatIdle").AtExitTime();
    c->AddTransition("TutorialSquatPulse", "SquatIdle").AtExitTime();
    c->AddTransition("TutorialIdle", "Idle").AtExitTime();
    // Jump and MudJump differ in where they lead: Jump goes into the wade, MudJump goes out to the
    // run.
    c->AddTransition("Jump", "Wade").AtExitTime();
    c->AddTransition("MudJump", "Run").AtExitTime();
    c->AddTransition("SwimJump", "Swim").AtExitTime();
    c->AddTransition("CrawlJump", "Crawl").AtExitTime();
    c->AddTransition("SandBagSquat", "SandBagIdle").AtExitTime();
    c->AddTransition("SandBagDrop", "Idle").AtExitTime();
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

/// Limbs pivot at their upper end: a capsule-like segment hanging below its joint.
Object& Limb(Object& parent, const char* name, Vec3 joint, float length, float width, Color color) {
  Object& pivot = Empty(parent, name, joint);
  // The bone hangs half its length below the pivot, so turning the pivot swings the limb from its
  // upper end. The caller gets the pivot back and hangs the next joint at its lower end.
  Solid(pivot, "Bone", "cylinder", {0, -length / 2, 0}, {width, length, width}, color);
  // Slightly wider than the bone, so the joint stays covered when the limb bends.
  Solid(pivot, "Joint", "sphere", {0, 0, 0}, Vec3{width * 1.05f}, color);
  return pivot;
}

/// The runner: a young athlete in a teal top and navy shorts, with a ponytail, a pink headband and
/// orange shoes. About 1.75 tall, the pivot at her feet.
Object& BuildRunnerModel(Object& parent) {
  Scene& scene = parent.GetScene();
  Object& model = scene.Create("Model", &parent);
  // Rig, Spine, Head, ArmL, ArmR, Fore, LegL, LegR and Shin are the names the animation curves
  // look for, so neither they nor their nesting can change alone. The other parts just ride along.
  Object& rig = Empty(model, "Rig", {0, 0, 0});
  // The rig's own height is animated; its hips sit one unit up.
  Object& hips = Empty(rig, "Hips", {0, 0.95f, 0});
  Solid(hips, "Pelvis", "sphere", {0, 0, 0}, {0.36f, 0.22f, 0.24f}, kShorts);
  Object& spine = Empty(rig, "Spine", {0, 1.0f, 0});
  Solid(spine, "Torso", "sphere", {0, 0.26f, 0}, {0.38f, 0.56f, 0.26f}, kTop);
  Solid(spine, "Stripe", "cube", {0, 0.3f, -0.125f}, {0.06f, 0.34f, 0.02f}, Color::Hex(0xF5F3EA));
  Solid(spine, "Number", "cube", {0, 0.28f, 0.13f}, {0.18f, 0.14f, 0.01f}, Color::Hex(0xF5F3EA));
  Solid(spine, "Neck", "cylinder", {0, 0.55f, 0}, {0.1f, 0.1f, 0.1f}, kSkin);
  Object& head = Empty(spine, "Head", {0, 0.6f, 0});
  Solid(head, "Face", "sphere", {0, 0.13f, 0.01f}, {0.25f, 0.28f, 0.26f}, kSkin);
  Solid(head, "Hair", "sphere", {0, 0.17f, -0.03f}, {0.27f, 0.27f, 0.26f}, kHair);
  Solid(head, "Band", "cylinder", {0, 0.18f, -0.01f}, {0.28f, 0.04f, 0.27f}, kBand, {-8, 0, 0}, 0.2f);
  Object& tail =
      Solid(head, "Ponytail", "sphere", {0, 0.16f, -0.2f}, {0.1f, 0.24f, 0.1f}, kHair, {-35, 0, 0});
  auto& swing = tail.Add<Bob>();
  swing.amplitude = 0.025f;
  swing.speed = 9;
  for (float side : {-1.0f, 1.0f})
    Solid(head, "Eye", "bead", {side * 0.055f, 0.15f, 0.125f}, {0.04f, 0.05f, 0.02f}, Color::Hex(0x20140C));
  Solid(head, "Smile", "cube", {0, 0.07f, 0.13f}, {0.06f, 0.012f, 0.01f}, Color::Hex(0x9A4A3A));
  const float armLength = 0.3f, foreLength = 0.28f;
  for (float side : {-1.0f, 1.0f}) {
    // Arms hang from the spine and lean with it; the legs below hang from the rig, so bending the
    // torso leaves the feet where they are.
    Object& arm = Limb(spine, side < 0 ? "ArmL" : "ArmR", {side * 0.22f, 0.46f, 0}, armLength, 0.1f, kSkin);
    Solid(arm, "Sleeve", "sphere", {0, -0.03f, 0}, {0.14f, 0.16f, 0.14f}, kTop);
    Object& fore = Limb(arm, "Fore", {0, -armLength, 0}, foreLength, 0.085f, kSkin);
    Solid(fore, "Hand", "sphere", {0, -foreLength - 0.04f, 0}, Vec3{0.1f}, kSkin);
    Solid(fore, "Wrist", "cylinder", {0, -foreLength + 0.05f, 0}, {0.1f, 0.05f, 0.1f}, kBand);
    Object& leg = Limb(rig, side < 0 ? "LegL" : "LegR", {side * 0.1f, 0.95f, 0}, 0.45f, 0.14f, kSkin);
    Solid(leg, "Short", "sphere", {0, -0.1f, 0}, {0.17f, 0.3f, 0.18f}, kShorts);
    Object& shin = Limb(leg, "Shin", {0, -0.45f, 0}, 0.42f, 0.11f, kSkin);
    Solid(shin, "Sock", "cylinder", {0, -0.36f, 0}, {0.12f, 0.08f, 0.12f}, Color::Hex(0xF5F3EA));
    // The hip is at 0.95, the knee 0.45 lower and the shoe's centre 0.45 below that, at 0.05. With
    // a shoe 0.09 high the sole ends just above zero, which is the ground.
    Solid(shin, "Shoe", "sphere", {0, -0.45f, 0.05f}, {0.13f, 0.09f, 0.26f}, kShoe);
  }
  // The Animator sits on Model, one level above Rig, which is why the curve paths start with
  // "Rig".
  auto& animator = model.Add<Animator>();
  animator.controller = RunnerAnimations();
  return model;
}

// The one bag shape for the bag on the runner's shoulder, the piles and the thrown bag. Collider
// and body are the callers' business.
Object& BuildSandBagArt(Object& parent, const char* name, Vec3 local) {
  Object& bag = Empty(parent, name, local);
  Solid(bag, "Sack", "sphere", {0, 0, 0}, {0.62f, 0.34f, 0.36f}, kBag);
  Solid(bag, "Tie", "cylinder", {0.3f, 0, 0}, {0.06f, 0.12f, 0.06f}, Color::Hex(0x7A5A33), {0, 0, 90});
  Solid(bag, "Mark", "cube", {0, 0.05f, 0.175f}, {0.22f, 0.08f, 0.01f}, Color::Hex(0x5F6A3A));
  return bag;
}

// ---- Placed objects ---------------------------------------------------------------------------------------

void BuildRock(Object& root, int kind) {
  // The tag and the trigger are on the root, so a runner touching the box finds an obstacle at
  // once. The box is 1.4 wide, a little narrower than the 1.5 boulder.
  root.SetTag(tough_tags::kObstacle);
  auto& box = root.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {1.4f, 1.2f, 0.8f};
  box.SetCenter({0, 0.6f, 0});
  // Odd kinds are grey and even ones brown. The kind also turns the boulder by 20 degrees a step
  // and moves the chip from 0.55 on the right to -0.35 on the left for kind 3.
  const Color stone = kind % 2 ? Color::Hex(0x8C8A86) : Color::Hex(0x9E8E7A);
  const Color dark = kind % 2 ? Color::Hex(0x6E6C69) : Color::Hex(0x7E6E5C);
  Solid(root, "Boulder", "sphere", {0, 0.45f, 0}, {1.5f, 0.95f, 1.2f}, stone, {0, 20.0f * kind, 8});
  Solid(root, "Chip", "sphere", {0.55f - 0.3f * kind, 0.25f, 0.35f}, {0.6f, 0.45f, 0.55f}, dark, {0, 40, 0});
  Solid(root, "Moss", "sphere", {-0.2f, 0.85f, 0}, {0.7f, 0.18f, 0.6f}, kGrassDark);
}

void BuildBush(Object& root) {
  root.SetTag(tough_tags::kObstacle);
  auto& box = root.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {1.6f, 1.2f, 0.9f};
  box.SetCenter({0, 0.6f, 0});
  Scatter s(5);
  for (int i = 0; i < 6; ++i)
    Solid(root, "Leaves", "bead", {s.Range(-0.7f, 0.7f), s.Range(0.4f, 0.9f), s.Range(-0.4f, 0.4f)},
          Vec3{s.Range(0.7f, 1.0f)}, i % 2 ? kGrass : kGrassDark);
  Solid(root, "Berry", "bead", {0.3f, 1.05f, 0.3f}, Vec3{0.14f}, Color::Hex(0xE0304A), {0, 0, 0}, 0.3f);
}

/// A snake coiled on the path: it notices the runner and creeps toward her; its head bites.
void BuildSnake(Object& root, bool spider) {
  root.SetTag(spider ? tough_tags::kSpider : tough_tags::kSnake);
  auto& sense = root.Add<BoxCollider>();
  sense.SetTrigger(true);
  // Centred 4 before the creature, the box covers -6.5 to -1.5 along the course, so a runner
  // coming from the start meets it before she reaches the bite box, which begins at -0.5.
  sense.size = {5, 2, 5};
  sense.SetCenter({0, 1, -4});
  // The two controllers are sibling classes with no common type for the conditional operator, so
  // one side is cast to the base and the other converts to it.
  ToughCreeper& creeper = spider ? static_cast<ToughCreeper&>(root.Add<ToughSpiderController>())
                                 : root.Add<ToughSnakeController>();
  // A child of its own because the bite needs the obstacle tag while the root carries the snake or
  // spider tag for the sensing box.
  Object& bite = Empty(root, "Bite", {0, 0, 0});
  bite.SetTag(tough_tags::kObstacle);
  auto& box = bite.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {1.3f, 1, 1};
  box.SetCenter({0, 0.5f, 0});
  // The clips animate this child and not the root. The creeper code moves the root, and the attack
  // clip's height curve would otherwise overwrite that position. The bite box is outside it too,
  // so it doesn't hop along.
  Object& art = Empty(root, "Art", {0, 0, 0});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Crawl";
  clip->length = 0.5f;
  clip->loop = true;
  clip->Curve(AnimatedProperty::EulerY,
              AnimationCurve({{0, -15}, {0.25f, 15}, {0.5f, -15}}, AnimationCurve::Interpolation::Smooth));
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->length = 1.6f;
  idle->loop = true;
  idle->Curve(AnimatedProperty::ScaleY,
              AnimationCurve({{0, 1}, {0.8f, 1.12f}, {1.6f, 1}}, AnimationCurve::Interpolation::Smooth));
  auto attack = std::make_shared<AnimationClip>();
  attack->name = "Attack";
  attack->length = 0.6f;
  attack->loop = true;
  attack->Curve(AnimatedProperty::PositionY,
                AnimationCurve({{0, 0}, {0.3f, 0.3f}, {0.6f, 0}}, AnimationCurve::Interpolation::Smooth));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", idle);
  // The same wriggle clip serves both creatures; just the state's name differs, to match the
  // trigger name.
  c->AddState(spider ? "Walk" : "Crawl", clip);
  c->AddState("Attack", attack);
  // Both walking triggers are declared for either creature, though one of them has no transition
  // here.
  for (const char* t : {"Crawl", "Walk", "Attack"})
    c->AddParameter(t, AnimatorController::ParameterType::Trigger);
  c->AddTransition("", spider ? "Walk" : "Crawl").If(spider ? "Walk" : "Crawl");
  c->AddTransition("", "Attack").If("Attack");
  c->defaultState = "Idle";
  auto& animator = art.Add<Animator>();
  animator.controller = c;
  // StartWalkFn sets its triggers through this pointer; without it the creeper would move with no
  // change of animation.
  creeper.spideranim = &animator;
  if (spider) {
    Solid(art, "Body", "sphere", {0, 0.45f, 0}, {0.7f, 0.5f, 0.8f}, Color::Hex(0x2A1E33));
    Solid(art, "Head", "sphere", {0, 0.45f, 0.45f}, {0.4f, 0.35f, 0.35f}, Color::Hex(0x3A2A48));
    Solid(art, "Marking", "sphere", {0, 0.68f, -0.05f}, {0.3f, 0.08f, 0.3f}, kSignal, {0, 0, 0}, 0.4f);
    for (int i = 0; i < 4; ++i)
      for (float side : {-1.0f, 1.0f})
        Solid(art, "Leg", "cylinder", {side * 0.5f, 0.35f, -0.25f + 0.18f * i}, {0.06f, 0.7f, 0.06f},
              Color::Hex(0x2A1E33), {0, 0, side * 60});
    for (float side : {-1.0f, 1.0f})
      Solid(art, "Eye", "bead", {side * 0.1f, 0.55f, 0.6f}, Vec3{0.08f}, Color::Hex(0xFF4040), {0, 0, 0},
            0.8f);
    return;
  }
  const Color scales = Color::Hex(0x5DAA3A), belly = Color::Hex(0xE3D26A);
  for (int i = 0; i < 7; ++i) {
    // The seven coils follow a sine across the path, up to 0.35 to each side, while they run back
    // from 0.25 to -0.71.
    const float a = static_cast<float>(i) * 0.9f;
    Solid(art, "Coil", "sphere", {std::sin(a) * 0.35f, 0.14f, 0.25f - 0.16f * i}, {0.26f, 0.22f, 0.3f},
          i % 2 ? scales : Color::Hex(0x3E7A25));
  }
  Solid(art, "Neck", "sphere", {0, 0.35f, 0.35f}, {0.2f, 0.4f, 0.2f}, scales, {-20, 0, 0});
  Solid(art, "Head", "sphere", {0, 0.58f, 0.48f}, {0.3f, 0.18f, 0.36f}, scales);
  Solid(art, "Belly", "sphere", {0, 0.32f, 0.42f}, {0.14f, 0.3f, 0.08f}, belly, {-20, 0, 0});
  for (float side : {-1.0f, 1.0f})
    Solid(art, "Eye", "bead", {side * 0.09f, 0.64f, 0.6f}, Vec3{0.06f}, kSignalGlow, {0, 0, 0}, 0.6f);
  Solid(art, "Tongue", "cube", {0, 0.55f, 0.7f}, {0.03f, 0.01f, 0.16f}, Color::Hex(0xE0304A));
}

void BuildCoin(Object& root, bool medal) {
  root.SetTag(tough_tags::kCoin);
  auto& box = root.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {1.2f, 1.2f, 1.2f};
  // The float behaviour rewrites the root's local position, and the trigger box bobs with it. The
  // turning is left to the Spin child, so the box itself doesn't rotate.
  root.Add<TughRunnerFloatController>().amplitude = 0.25f;
  Object& spin = Empty(root, "Spin", {0, 0, 0});
  auto& turn = spin.Add<ToughSpin>();
  turn.degreesPerSecond = 180;
  if (medal) {
    Part(spin, "Medal", "cylinder", {0, 0, 0}, {0.7f, 0.08f, 0.7f}, Color::Hex(0xD8E2EA), {90, 0, 0}, 0.35f);
    Part(spin, "Star", "cylinder", {0, 0, 0}, {0.4f, 0.1f, 0.4f}, kSignal, {90, 0, 0}, 0.45f);
    Part(spin, "Ribbon", "cube", {0, 0.5f, 0}, {0.26f, 0.4f, 0.03f}, Color::Hex(0x2E64D8));
    return;
  }
  Part(spin, "Disc", "cylinder", {0, 0, 0}, {0.7f, 0.08f, 0.7f}, kGold, {90, 0, 0}, 0.45f);
  // Thicker than the disc by 0.02, so the lighter face shows by 0.01 on both sides and the two
  // don't share a surface. The medal's star does the same.
  Part(spin, "Face", "cylinder", {0, 0, 0}, {0.48f, 0.1f, 0.48f}, Color::Hex(0xFFE58A), {90, 0, 0}, 0.6f);
}

void BuildSandBagPile(Object& root, int kind) {
  Scatter s(static_cast<std::uint32_t>(kind + 11));
  // Kind 0 gives three bags and kind 1 four. The integer division by 3 below puts the first three
  // at 0.18 and the fourth at 0.48, lying on top.
  const int bags = 3 + kind;
  for (int i = 0; i < bags; ++i)
    BuildSandBagArt(root, "Bag",
                    {s.Range(-0.5f, 0.5f), 0.18f + 0.3f * static_cast<float>(i / 3), s.Range(-0.3f, 0.3f)})
        .GetTransform()
        .SetLocalEuler({0, s.Range(0, 180), 0});
}

void BuildThrownBag(Object& root) {
  auto& body = root.Add<Rigidbody>();
  body.SetMass(2);
  auto& box = root.Add<BoxCollider>();
  // Not made a trigger, unlike the rocks and coins, so the bag can collide while it flies.
  box.size = {0.6f, 0.32f, 0.34f};
  // Setting rb here spares ToughSandBag the lookup it makes at its start when the field is empty.
  root.Add<ToughSandBag>().rb = &body;
  BuildSandBagArt(root, "Art", {0, 0, 0});
}

// ---- Course segments --------------------------------------------------------------------------------------

struct Piece {
  Object& root;
  // Stays null until Placers is called with obstacles switched on; a piece may use it only after
  // that.
  ToughObstacleController* obstacles = nullptr;
  float length;
};

/// Ground from `from` to `to`, with the logs along its edges.
void Ground(Object& root, float from, float to, std::uint32_t seed) {
  constexpr float tile = 10;
  // The dirt and the grass, each in two shades, meet their neighbours with no plane shared with them.
  const parts::SlabRow row{tile, 0.02f, 0.005f};
  // The 0.01 taken off keeps a rounding error from adding a sliver of a tile. From 48 to 80 this
  // gives four tiles, the last one 2 long.
  const int count = static_cast<int>(std::ceil((to - from - 0.01f) / tile));
  // The shade follows the position in the segment, not the count: a stretch that starts at 48
  // begins with index 4, an even shade.
  int i = static_cast<int>(from / tile);
  float a = from;
  for (int k = 0; k < count; a += tile, ++i, ++k) {
    // The bank and the logs are 0.02 longer than their tile, so neighbours overlap and leave no
    // gap.
    const float b = std::min(to, a + tile), mid = (a + b) / 2, len = b - a + 0.02f;
    const parts::SlabRow::Slab fit = row.At(k, count, b - a);
    Flat(root, "Dirt", "cube", {0, -0.2f, mid + fit.shift}, fit.Size(2 * kHalfWidth, 0.4f),
         i % 2 ? kDirtA : kDirtB);
    Flat(root, "Bank", "cube", {0, -1.4f, mid}, {2 * kHalfWidth - 0.6f, 2, len}, kDirtSide);
    for (float side : {-1.0f, 1.0f}) {
      // A cylinder stands upright, so it is turned by 90 degrees and its length goes in the y
      // scale. The same holds for the other logs and rails along the course.
      Flat(root, "Log", "cylinder", {side * (kHalfWidth - 0.35f), 0.2f, mid}, {0.6f, len, 0.6f}, kLog,
           {90, 0, 0});
      // Centred 14 beyond the edge and 28 wide, the grass begins exactly where the dirt ends, at
      // 12, and goes out to 40.
      Flat(root, "Grass", "cube", {side * (kHalfWidth + 14), -0.3f, mid + fit.shift}, fit.Size(28, 0.4f),
           i % 2 ? kGrass : kGrassDark);
    }
  }
  // Tracks in the dirt and the odd tuft.
  Scatter s(seed);
  for (float a = from + 3; a < to; a += s.Range(9, 15))
    Flat(root, "Tuft", "cone", {s.Range(-9, 9), 0.05f, a}, {0.5f, 0.35f, 0.5f}, kGrassDark);
}

/// A basin of mud or water from `from` to `to`, its surface at `surface` and its floor at `floor`.
void Basin(Object& root, float from, float to, float surface, float floor, Color liquid, float alpha) {
  const float mid = (from + to) / 2, len = to - from;
  // The slab is 0.4 thick and centred 0.2 lower, so its upper face lies exactly at `floor`.
  Flat(root, "Floor", "cube", {0, floor - 0.2f, mid}, {2 * kHalfWidth, 0.4f, len}, kDirtSide);
  for (float side : {-1.0f, 1.0f}) {
    // The wall goes 0.3 past both floor and surface. For the mud pit, with -0.35 and -1.2, it
    // spans -1.5 to -0.05, so the moving surface doesn't show a gap at its edge.
    Flat(root, "Wall", "cube", {side * (kHalfWidth - 0.2f), (surface + floor) / 2, mid},
         {0.4f, surface - floor + 0.6f, len}, kDirtSide);
    Flat(root, "Grass", "cube", {side * (kHalfWidth + 14), -0.3f, mid}, {28, 0.4f, len}, kGrass);
    Flat(root, "Log", "cylinder", {side * (kHalfWidth - 0.35f), 0.2f, mid}, {0.6f, len, 0.6f}, kLog,
         {90, 0, 0});
  }
  // The width of 23.2 ends at the inner faces of the two walls, at 11.6 on either side.
  Object& top = Flat(root, "Surface", "cube", {0, surface, mid}, {2 * kHalfWidth - 0.8f, 0.06f, len},
                     liquid.WithAlpha(alpha), {0, 0, 0}, 0.12f);
  auto& bob = top.Add<Bob>();
  bob.amplitude = 0.03f;
  bob.speed = 1.4f;
  // Darker patches and lighter glints that drift on the surface.
  Scatter s(static_cast<std::uint32_t>(from * 7 + to));
  for (int i = 0; i < 12; ++i) {
    const bool glint = i % 3 == 0;
    // The surface slab is 0.06 thick, so its top is 0.03 above `surface`. A patch 0.01 thick
    // centred at 0.035 rests right on it.
    Object& patch =
        Flat(root, "Patch", "cylinder", {s.Range(-9, 9), surface + 0.035f, s.Range(from + 1, to - 1)},
             {s.Range(0.8f, 2.2f), 0.01f, s.Range(0.5f, 1.2f)},
             glint ? Lerp(liquid, Color{1, 1, 1}, 0.3f) : Lerp(liquid, Color{0, 0, 0}, 0.18f));
    auto& b = patch.Add<Bob>();
    b.amplitude = 0.02f;
    // A random phase keeps the patches from rising and sinking together.
    b.phase = s.Range(0, 6);
  }
}

/// Trees, tents and flags beyond the edges.
void Scenery(Object& root, float length, std::uint32_t seed) {
  Scatter s(seed);
  for (float a = 2; a < length; a += s.Range(9, 16)) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * s.Range(16, 42);
      // One draw picks what stands here: a tree below 0.6, a tent below 0.75, a bale below 0.88
      // and a flag above that. The tests run upward, so their order matters.
      const float r = s.Next();
      Object& spot = Empty(root, "Scenery", {x, 0, a + s.Range(-2, 2)});
      if (r < 0.6f) {
        const float h = s.Range(4, 8);
        Flat(spot, "Trunk", "cylinder", {0, h * 0.15f, 0}, {0.5f, h * 0.3f, 0.5f}, Color::Hex(0x6A4429));
        Flat(spot, "Crown", "cone", {0, h * 0.55f, 0}, {h * 0.5f, h * 0.7f, h * 0.5f}, Color::Hex(0x3F7A3A));
        Flat(spot, "Top", "cone", {0, h * 0.85f, 0}, {h * 0.36f, h * 0.45f, h * 0.36f}, Color::Hex(0x4C8D43));
      } else if (r < 0.75f) {
        Flat(spot, "Tent", "cone", {0, 1.3f, 0}, {4, 2.6f, 3}, Color::Hex(0x6B7F4A), {0, s.Range(0, 90), 0});
        Flat(spot, "Door", "cone", {0, 0.7f, 1.2f}, {1.2f, 1.4f, 0.4f}, Color::Hex(0x3C4A2A));
      } else if (r < 0.88f) {
        Flat(spot, "Bale", "cylinder", {0, 0.7f, 0}, {1.5f, 1.4f, 1.5f}, Color::Hex(0xE1C06A),
             {90, s.Range(0, 90), 0});
      } else {
        Flat(spot, "Pole", "cylinder", {0, 2.5f, 0}, {0.12f, 5, 0.12f}, kSteel);
        Object& flag = Flat(spot, "Flag", "cube", {0.6f, 4.5f, 0}, {1.2f, 0.8f, 0.04f},
                            s.Next() < 0.5f ? kSignal : kTop);
        auto& wave = flag.Add<Bob>();
        wave.amplitude = 0.08f;
        wave.speed = 4;
      }
    }
  }
}

/// Anchors for rocks, a bush and coins, and the placers that fill them.
void Placers(Piece& p, float from, float to, bool obstacles, bool snakes, std::vector<float> keepClear = {}) {
  Object& root = p.root;
  // Coins: three lines of nine, left, right and centre.
  auto& coins = root.Add<ToughCollectableController>();
  coins.bundle = kBundle;
  coins.coins = {"ToughCoin", "ToughMedal"};
  // The stretch is cut into nine parts with an anchor in the middle of each. From 22 to 58 the
  // step is 4, the first anchors are at 24 and the last at 56.
  const float step = (to - from) / 9;
  for (int i = 0; i < 9; ++i) {
    const float a = from + step * (static_cast<float>(i) + 0.5f);
    coins.leftCollectablePos.push_back(Empty(root, "CoinL", {-6, 1.2f, a}).GetHandle());
    coins.rightCollectablePos.push_back(Empty(root, "CoinR", {6, 1.2f, a}).GetHandle());
    coins.centerCollectablePos.push_back(Empty(root, "CoinC", {0, 1.2f, a}).GetHandle());
  }
  auto& trees = root.Add<ToughTreeController>();
  trees.treePos.push_back(Empty(root, "TreeSpot", {-14, 0, (from + to) / 2}).GetHandle());
  // Coins and the tree spot come with each piece that calls this; what follows is for pieces with
  // obstacles.
  if (!obstacles) return;
  auto& o = root.Add<ToughObstacleController>();
  o.bundle = kBundle;
  // The order is fixed by ToughObstacleController, which picks by number: 0 is the bush, 1 and 2
  // the creepers, 3 to 6 the rocks. A new entry in between would shift them.
  o.obstacles = {"ToughBush",  "ToughSnake", "ToughSpider", "ToughRock0",
                 "ToughRock1", "ToughRock2", "ToughRock3"};
  o.sandBagRock = {"ToughBagPile0", "ToughBagPile1"};
  o.isBushActive = true;
  o.isRatActive = snakes;
  // Eight rock anchors over the stretch, clear of coins' lanes by half a lane, and one bush anchor.
  const float lanes[8] = {-8, -3, 3, 8, -5.5f, 0.5f, 5.5f, -1.5f};
  Scatter s(static_cast<std::uint32_t>(from + to));
  int placed = 0;
  for (int i = 0; placed < 8 && i < 40; ++i) {
    // The spots are spread evenly over the stretch less 4 at each end, then shifted by up to 1.5.
    // From 6 to 96 the first is at 10 + 82 * 0.5 / 8 = 15.125, give or take that shift.
    const float a =
        from + 4 + (to - from - 8) * (static_cast<float>(placed) + 0.5f) / 8 + s.Range(-1.5f, 1.5f);
    bool clear = true;
    for (float k : keepClear) clear = clear && std::fabs(a - k) > 6;
    if (!clear) continue;
    o.rockObj.push_back(Empty(root, "RockSpot", {lanes[placed], 0, a}).GetHandle());
    ++placed;
  }
  o.bushObj.push_back(
      Empty(root, "BushSpot", {s.Next() < 0.5f ? -9.0f : 9.0f, 0, (from + to) / 2}).GetHandle());
  // Handed back so that the piece can change the placer after this call, as the sand-bag piece
  // does.
  p.obstacles = &o;
}

Piece Begin(Object& root, float length) {
  root.Add<TrackSegment>().SetStraight(length);
  return {root, nullptr, length};
}

/// A timber sign over the course with a word on it.
void Sign(Object& root, float along, const char* words, Color color) {
  Object& sign = Empty(root, "Sign", {0, 0, along});
  for (float side : {-1.0f, 1.0f})
    Part(sign, "Post", "cylinder", {side * (kHalfWidth - 0.3f), 2.6f, 0}, {0.4f, 5.2f, 0.4f}, kLog);
  Part(sign, "Board", "cube", {0, 5.3f, 0}, {8, 1.3f, 0.25f}, kPlank);
  // The trim is larger than the board but its front is 0.005 further back, at -0.12 against
  // -0.125, so it shows as a border round the board. The words stand a little before both.
  Part(sign, "Trim", "cube", {0, 5.3f, -0.02f}, {8.3f, 1.5f, 0.2f}, kPlankDark);
  WorldText& text = look::Words(sign, "Words", {0, 5.3f, -0.16f}, words, 0.7f, color, 10);
  text.outline = Color::Hex(0x2A1A0C, 0.8f);
}

void RegisterPieces(Engine& engine) {
  const auto piece = [&](const char* name, float length, std::function<void(Piece&)> fill) {
    // Captured by value: the template is built long after this function has returned, when a
    // reference to `fill` or `length` would be dead.
    engine.RegisterTemplate(kBundle, name, [=](Object& o) {
      Piece p = Begin(o, length);
      // Index 5 is the first letter after "Tough", so pieces of equal length get different scenery
      // seeds: ToughWall gives 60 * 13 + 87 = 867 and ToughRope 862. A piece's name must therefore
      // be at least five characters long.
      Scenery(o, length, static_cast<std::uint32_t>(length * 13 + name[5]));
      fill(p);
    });
  };
  // The start platform: the warm-up's ground, a banner and the first coins.
  piece("ToughStart", 60, [](Piece& p) {
    Ground(p.root, 0, 60, 1);
    // The platform, gate and banner hang from one node, which the start marker below passes on to
    // the player.
    Object& node = Empty(p.root, "StartNode", {0, 0, 0});
    // A patch of running track in lanes, its start line under the banner.
    Flat(node, "Platform", "cube", {0, 0.05f, 4}, {10, 0.3f, 10}, Color::Hex(0xC4553F));
    // Gives lines at -3.75, -1.25, 1.25 and 3.75. The limit is a little over the last one, so
    // rounding can't drop it.
    for (float x = -3.75f; x <= 3.8f; x += 2.5f)
      Flat(node, "Lane", "cube", {x, 0.21f, 4}, {0.08f, 0.02f, 10}, Color::Hex(0xF5F3EA));
    // The platform's top is at 0.2. Both lines rest on it, but the stripe reaches 0.24 and the
    // lanes 0.22, so the stripe stays visible where they cross.
    Flat(node, "Stripe", "cube", {0, 0.22f, 8.5f}, {10, 0.04f, 0.5f}, Color::Hex(0xF5F3EA), {0, 0, 0}, 0.3f);
    // The gate stands wide of the course, so that the camera passes between its towers.
    for (float side : {-1.0f, 1.0f}) {
      Part(node, "Tower", "cube", {side * (kHalfWidth - 0.6f), 3, 9}, {0.7f, 6, 0.7f}, kSignal);
      Part(node, "Light", "sphere", {side * (kHalfWidth - 0.6f), 6.3f, 9}, Vec3{0.7f}, kSignalGlow, {0, 0, 0},
           0.9f);
    }
    Part(node, "Banner", "cube", {0, 5.6f, 9}, {2 * kHalfWidth - 1, 1.4f, 0.2f}, Color::Hex(0x24324A));
    look::Words(node, "Start", {0, 5.6f, 8.85f}, "TOUGH RUNNER", 0.8f, kSignalGlow, 10).outline =
        Color::Hex(0x10141C, 0.8f);
    // The coins begin at 22, well past the warm-up platform and the gate at 9.
    Placers(p, 22, 58, false, false);
    p.root.Add<ToughStartMarker>().node = node.GetHandle();
  });
  // The wade: a mud pit from 20 to 48.
  piece("ToughWade", 80, [](Piece& p) {
    Ground(p.root, 0, 20, 2);
    // The two grounds end and begin at exactly the basin's ends. Move one of the numbers and the
    // others must follow, the two gates too.
    Basin(p.root, 20, 48, -0.35f, -1.2f, kMud, 0.95f);
    Ground(p.root, 48, 80, 3);
    Sign(p.root, 17, "MUD PIT", kSignalGlow);
    // A gate is 1 deep, so centred at 20.5 it begins right at the pit's edge. The end gate
    // likewise closes at 48, where the ground begins again.
    Gate(p.root, "Startpos", tough_tags::kWadeStart, 20.5f);
    Gate(p.root, "EndPoint", tough_tags::kStationEnd, 47.5f);
    Placers(p, 52, 78, false, false);
  });
  // Open ground with rocks, a bush and snakes.
  piece("ToughOpen", 100, [](Piece& p) {
    Ground(p.root, 0, 100, 4);
    Placers(p, 6, 96, true, true);
  });
  piece("ToughOpenRocks", 90, [](Piece& p) {
    Ground(p.root, 0, 90, 5);
    Placers(p, 6, 86, true, false);
  });
  // The swim: a pond from 18 to 48.
  piece("ToughSwim", 75, [](Piece& p) {
    Ground(p.root, 0, 18, 6);
    // Deeper and clearer than the mud: the surface is almost 2 above the floor, and the lower
    // alpha lets the floor show through.
    Basin(p.root, 18, 48, -0.25f, -2.2f, kWater, 0.72f);
    Ground(p.root, 48, 75, 7);
    Sign(p.root, 15, "SWIM", Color::Hex(0x9EE7FF));
    Gate(p.root, "Water", tough_tags::kWater, 18.5f);
    Gate(p.root, "EndPoint", tough_tags::kStationEnd, 47.5f);
    Placers(p, 52, 73, false, false);
  });
  // The crawl: a trench under barbed wire from 18 to 44.
  piece("ToughCrawl", 70, [](Piece& p) {
    Ground(p.root, 0, 18, 8);
    // The mud is only 0.1 deep here, lying on the floor of a trench 1.3 down, so she crawls below
    // ground level and under the wires at 0.85.
    Basin(p.root, 18, 44, -1.2f, -1.3f, kMud, 1);
    Ground(p.root, 44, 70, 9);
    Sign(p.root, 15, "CRAWL", kSignalGlow);
    // Nine wires, from 19 to 43 in steps of 3, all within the trench.
    for (float a = 19; a < 44; a += 3) {
      for (float side : {-1.0f, 1.0f})
        Part(p.root, "Stake", "cylinder", {side * (kHalfWidth - 1), 0.5f, a}, {0.15f, 1.2f, 0.15f},
             kPlankDark);
      Part(p.root, "Wire", "cylinder", {0, 0.85f, a}, {0.04f, 2 * kHalfWidth - 2, 0.04f}, kSteel, {0, 0, 90},
           0.2f);
      for (float x = -9.5f; x < 10; x += 1.2f)
        Part(p.root, "Barb", "cube", {x, 0.85f, a}, {0.08f, 0.16f, 0.08f}, kSteel, {0, 0, 45});
    }
    Gate(p.root, "Wire", tough_tags::kWire, 18.5f);
    Gate(p.root, "EndPoint", tough_tags::kStationEnd, 43.5f);
    Placers(p, 48, 68, false, false);
  });
  // The wall: a timber wall at 30, its stop and its hold met in one step.
  piece("ToughWall", 60, [](Piece& p) {
    Ground(p.root, 0, 60, 10);
    // The marker is 18 before the wall and carries the controller with the wall and the rope, so
    // whoever meets the marker can get at both ahead of time.
    Object& marker = Gate(p.root, "WallMarker", tough_tags::kWallMarker, 12);
    auto& wallControl = marker.Add<ToughWallController>();
    // The planks' front is at 30.4, while the two gates at 30 begin at 29.5, so she meets the
    // gates before the timber.
    Object& wall = Empty(p.root, "Wall", {0, 0, 30.6f});
    // Seven planks 0.38 high, set 0.42 apart, leave narrow gaps and bring the wall to about 2.9.
    for (int i = 0; i < 7; ++i)
      Part(wall, "Plank", "cube", {0, 0.2f + 0.42f * i, 0}, {2 * kHalfWidth - 1, 0.38f, 0.4f},
           i % 2 ? kPlank : kPlankDark);
    for (float x = -10; x <= 10; x += 5)
      Part(wall, "Brace", "cube", {x, 1.5f, 0.25f}, {0.35f, 3.2f, 0.2f}, kLog);
    // This middle rope alone is given to the controller and flashes; the two beside it keep their
    // plain colour.
    Object& rope =
        Part(wall, "Rope", "cylinder", {0, 1.5f, -0.3f}, {0.12f, 3, 0.12f}, kSignal, {0, 0, 0}, 0.5f);
    for (float x : {-6.0f, 6.0f}) Part(wall, "Rope", "cylinder", {x, 1.5f, -0.3f}, {0.12f, 3, 0.12f}, kRope);
    wallControl.WallObj = wall.GetHandle();
    wallControl.ropeRender = rope.Get<MeshRenderer>()->GetHandle<MeshRenderer>();
    wallControl.ropeMaterial1 = kSignal;
    wallControl.ropeMaterial2 = kSignalGlow;
    // Stop and hold are two objects at the same place because each needs its own tag.
    Gate(p.root, "Bumper", tough_tags::kBeforeWall, 30, 1, 4);
    Object& hold = Gate(p.root, "Climb", tough_tags::kClimb, 30, 1, 4);
    hold.Add<ToughClimbCollider>();
    Sign(p.root, 22, "WALL", kSignalGlow);
    Placers(p, 36, 58, false, false);
  });
  // The sand bags: a pile by a flag at 30; rocks before and after, none inside.
  piece("ToughSandBag", 85, [](Piece& p) {
    Ground(p.root, 0, 85, 11);
    Sign(p.root, 24, "SAND BAGS", kSignalGlow);
    Object& hole = Gate(p.root, "SandBags", tough_tags::kSandBag, 30);
    hole.Add<ToughSandBagController>().squatCount = 5;
    Flat(p.root, "Pad", "cube", {0, 0.02f, 30}, {20, 0.06f, 6}, Color::Hex(0xA8804E));
    // Obstacles must be switched on in this call: the next line uses p.obstacles, which would
    // otherwise be null.
    Placers(p, 4, 82, true, false, {30});
    p.obstacles->isActivateObstacle = true;
    Object& flag = Empty(p.root, "Pennant", {8, 0, 30});
    Part(flag, "Pole", "cylinder", {0, 2, 0}, {0.1f, 4, 0.1f}, kSteel);
    Part(flag, "Cloth", "cube", {0.5f, 3.6f, 0}, {1, 0.6f, 0.04f}, kSignal).Add<Bob>().amplitude = 0.06f;
    // Hidden at first. The obstacle controller shows the first entry of ObstacleList at its start,
    // on one draw out of two.
    flag.SetActive(false);
    p.obstacles->ObstacleList = {flag.GetHandle()};
  });
  // The bridge: planks over a stream from 18 to 44.
  piece("ToughBridge", 70, [](Piece& p) {
    Ground(p.root, 0, 18, 12);
    Basin(p.root, 18, 44, -2.4f, -3.2f, kWater, 0.75f);
    Ground(p.root, 44, 70, 13);
    Object& bridge = Empty(p.root, "Bridge", {0, 0, 0});
    // Planks 0.65 long every 0.8 leave gaps of 0.15 through which the stream shows. Their tops are
    // at zero, level with the ground at both ends.
    for (float a = 18.3f; a < 44; a += 0.8f)
      Flat(bridge, "Plank", "cube", {0, -0.08f, a}, {2 * kHalfWidth - 1.4f, 0.16f, 0.65f},
           static_cast<int>(a) % 2 ? kPlank : kPlankDark);
    for (float side : {-1.0f, 1.0f}) {
      for (float a = 18; a <= 44; a += 6.5f)
        Part(bridge, "Post", "cylinder", {side * (kHalfWidth - 0.6f), 0.6f, a}, {0.3f, 1.6f, 0.3f}, kLog);
      Part(bridge, "Rail", "cylinder", {side * (kHalfWidth - 0.6f), 1.3f, 31}, {0.1f, 13, 0.1f}, kRope,
           {90, 0, 0});
    }
    Sign(p.root, 15, "BRIDGE", kSignalGlow);
    Gate(p.root, "Bridge", tough_tags::kBridgeStart, 18.5f);
    Gate(p.root, "BridgeEnd", tough_tags::kBridgeEnd, 43.5f);
    Placers(p, 48, 68, false, false);
  });
  // The rope: a frame with a hanging rope and a net, climbed like the wall.
  piece("ToughRope", 60, [](Piece& p) {
    Ground(p.root, 0, 60, 14);
    // The same marker tag and controller as at the wall, so both stations go through the same
    // handling.
    Object& marker = Gate(p.root, "RopeMarker", tough_tags::kWallMarker, 12);
    auto& wallControl = marker.Add<ToughWallController>();
    Object& frame = Empty(p.root, "Frame", {0, 0, 30.6f});
    for (float side : {-1.0f, 1.0f})
      Part(frame, "Post", "cylinder", {side * (kHalfWidth - 0.8f), 3.2f, 0}, {0.5f, 6.4f, 0.5f}, kLog);
    Part(frame, "Beam", "cylinder", {0, 6.2f, 0}, {0.45f, 2 * kHalfWidth - 1.4f, 0.45f}, kLog, {0, 0, 90});
    Object& net = Empty(frame, "Net", {0, 0, 0});
    for (float x = -10; x <= 10; x += 1.25f)
      Part(net, "Strand", "cylinder", {x, 3, 0}, {0.05f, 6, 0.05f}, kRope);
    for (float y = 0.5f; y < 6; y += 0.8f)
      Part(net, "Strand", "cylinder", {0, y, 0}, {0.05f, 2 * kHalfWidth - 2, 0.05f}, kRope, {0, 0, 90});
    Object& ropeHolder = Empty(p.root, "RopeHolder", {0, 0, 30.6f});
    auto& swing = ropeHolder.Add<ToughRopeController>();
    // The height and depth here are repeated in ToughRopeController, which changes the sideways
    // place alone; the two must be kept equal.
    Object& rope = Part(ropeHolder, "Rope", "cylinder", {0, 2.676355f, -1.100001f}, {0.16f, 5.4f, 0.16f},
                        kSignal, {0, 0, 0}, 0.35f);
    swing.ropeObj = rope.GetHandle();
    // The net is handed over as the wall object, without the posts and the beam around it.
    wallControl.WallObj = net.GetHandle();
    wallControl.ropeRender = rope.Get<MeshRenderer>()->GetHandle<MeshRenderer>();
    wallControl.ropeMaterial1 = kSignal;
    wallControl.ropeMaterial2 = kRope;
    Gate(p.root, "Bumper", tough_tags::kBeforeWall, 30, 1, 4);
    Object& hold = Gate(p.root, "Climb", tough_tags::kClimb, 30, 1, 4);
    hold.SetParent(&ropeHolder, true);
    Sign(p.root, 22, "ROPE", kSignalGlow);
    Placers(p, 36, 58, false, false);
  });
}

// ---- Environment ------------------------------------------------------------------------------------------

void BuildEnvironment(Object& root) {
  Scene& scene = root.GetScene();
  auto& asset = root.Add<ToughAssetController>();
  Object& levelObject = scene.Create("LevelGenerator", &root);
  auto& generator = levelObject.Add<TrackGenerator>();
  // The start comes once, then the ten course pieces in the order given. Their lengths add up to
  // 780, and with the start's 60 that makes 840. The names must match those in RegisterPieces.
  generator.levels = {
      parts::Level(kBundle, "Start", {"ToughStart"}, TrackOrder::Fixed, 1),
      parts::Level(kBundle, "Course",
                   {"ToughWade", "ToughOpenRocks", "ToughSwim", "ToughCrawl", "ToughWall", "ToughSandBag",
                    "ToughBridge", "ToughOpen", "ToughRope", "ToughOpenRocks"},
                   TrackOrder::Fixed, 0)};
  generator.loopLevels = false;
  generator.lookAhead = 160;
  generator.keepBehind = 30;

  Object& runnerObject = scene.Create("Runner", &root);
  auto& follower = runnerObject.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 2;
  // She starts standing at distance 2; the follower doesn't move her until its speed is raised.
  follower.followSpeed = 0;
  // Kinematic, here and on the body, so gravity and contacts don't move her; her place comes from
  // code.
  runnerObject.Add<Rigidbody>().SetKinematic(true);
  // Runner and body are separate: the outer object follows the track, and the body moves within it
  // for steps aside, jumps and dips. The player controller holds it as ChildObj.
  Object& body = Empty(runnerObject, "Body", {0, 0, 0});
  body.Add<Rigidbody>().SetKinematic(true);
  auto& box = body.Add<BoxCollider>();
  box.SetTrigger(true);
  Object& model = BuildRunnerModel(body);
  // At shoulder height and fixed to the body, not to an arm, so the arm poses don't move it. It
  // stays hidden until the carrying begins.
  Object& bag = BuildSandBagArt(body, "SandBag", {0.1f, 1.72f, -0.05f});
  bag.SetActive(false);
  Object& effect = Empty(body, "CoinEffect", {0, 1.2f, 0.4f});
  // Six sparks, 60 degrees apart on a ring of radius 0.6 that stands upright across the course.
  // ToughRunnerEffects' own turning about z spins it like a wheel.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * math::kPi / 3;
    Part(effect, "Spark", "sphere", {std::cos(a) * 0.6f, std::sin(a) * 0.6f, 0}, Vec3{0.14f}, kSignalGlow,
         {0, 0, 0}, 1, false);
  }
  effect.Add<TughRunnerEffects>();
  effect.SetActive(false);
  // Hangs from the runner and not from the body, so it can stay on the ground while the body
  // rises; ToughShadow copies the rest.
  Object& shadow = Flat(runnerObject, "Shadow", "cylinder", {0, 0.03f, 0}, {0.9f, 0.01f, 0.7f},
                        Color::Hex(0x2A1A0C, 0.4f));
  shadow.Add<ToughShadow>().body = body.GetHandle();

  // The player and the collider controller point at each other, so both must exist before the
  // links are set.
  auto& player = runnerObject.Add<ToughPlayerController>();
  player._laneRunner = &follower;
  player.ChildObj = body.GetHandle();
  player.playerAnim = model.Get<Animator>();
  auto& collider = body.Add<ToughColliderController>();
  collider.playerController = &player;
  collider.femaleCharObj = model.GetHandle();
  collider.sandBag = bag.GetHandle();
  collider.sandBagBundle = kBundle;
  // Must be the name that RegisterToughRunnerGame gives to the thrown bag.
  collider.sandBagTemplate = "ToughThrownBag";
  collider.collectableEffect = effect.GetHandle();
  player.colliderController = &collider;

  // Far hills in a ring, a warm sun.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>().height = -4;
  Scatter far(38);
  // One hill every 20 degrees, shifted by up to 0.05 radians, about 3 degrees, so the ring doesn't
  // look regular.
  for (int i = 0; i < 18; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 18 + far.Range(-0.05f, 0.05f);
    const float r = far.Range(220, 280);
    const float h = far.Range(30, 70);
    Flat(backdrop, "Hill", "sphere", {std::sin(a) * r, 0, std::cos(a) * r}, {far.Range(130, 190), h, 90},
         i % 2 ? Color::Hex(0x7FA35A) : Color::Hex(0x8FB06A));
  }
  // The peaks stand at 330, behind the furthest hills at 280.
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 12 + 0.2f;
    const float r = 330;
    Flat(backdrop, "Peak", "cone", {std::sin(a) * r, 40, std::cos(a) * r},
         {far.Range(120, 180), far.Range(90, 130), 90}, Color::Hex(0x9AA7C6));
  }
  Flat(backdrop, "Sun", "sphere", {-90, 110, 330}, Vec3{50}, Color::Hex(0xFFF0C0), {0, 0, 0}, 1);
  // The scene controller reads this when the environment arrives and starts nothing if it is
  // empty.
  asset.playerController = player.GetHandle<ToughPlayerController>();
}

}  // namespace

void ToughStartMarker::Start() {
  if (auto* player = GetScene().FindComponent<ToughPlayerController>())
    if (!player->startNode.Get()) player->startNode = node;
}

void ToughShadow::LateUpdate() {
  // Read after the frame's updates, so the shadow doesn't lag behind the body. Sideways places are
  // copied and the height is held at 0.03.
  if (Object* b = body.Get()) {
    const Vec3 local = b->GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({local.x, 0.03f, local.z});
    // Under water or mud the patch would float on the surface: it shows on dry ground only.
    const float lift = local.y < -0.1f ? 0 : math::Clamp01(1 - local.y / 4);
    GetTransform().SetLocalScale(Vec3{0.9f, 0.01f, 0.7f} * lift);
  }
}

void BuildToughRunnerScene(Scene& scene) {
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 3, -4}, {12, 0, 0}, 62, 400,
                                   {kSkyTop, kSkyHorizon, Color::Hex(0xE8D6B8), 60, 300});
  Object& cameraObject = camera.GetObject();
  parts::Sun(scene, {42, 35, 0}, 1.15f, 0.6f, Color::Hex(0xFFEBD0));

  MiniGameController& run = BuildRunFrame(scene, "ToughRunnerHud", [](Scene& s) -> TwistGauge& {
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });
  MiniGameHudController& hud = *run.MiniGameHudController;
  // The layout is set before the widgets below are added to the HUD by name.
  hud.SetLayout("toughrunner/ToughRunnerHud");
  WidgetSet& w = hud.Widgets();
  auto& controller = scene.Create("ToughRunnerScene").Add<ToughGameController>();
  // Everything the controller needs from the scene is set here. The player is not there yet and
  // gets these same references later, in EnvironmentReady.
  controller.miniGameController = &run;
  controller.countDwonObj = &w.Add<Image>("countDwonObj");
  // Hidden until the first warm-up text is due.
  controller.countDwonObj->SetVisible(false);
  controller.countDownText = &w.Add<Text>("countDownText");
  controller.messageObj = &w.Add<Image>("messageObj");
  controller.messageObj->SetVisible(false);
  controller.messageText = &w.Add<Text>("messageText");
  controller.squatCountText = &w.Add<Text>("squatCountText");
  controller.squatCountText->SetText("0");
  auto& loading = w.Add<Image>("loadingBg");
  // Covers the screen while the environment loads; Begin hides it 0.8 s after the arrival.
  loading.SetVisible(true);
  controller.loadingBg = &loading;
  controller.cameraObject = cameraObject.GetHandle();
}

void RegisterToughRunnerGame(Engine& engine, GameRegistry& registry) {
  // Bundle and name are the ones the scene controller asks for in OnSceneReady. Registering just
  // stores the builder, which runs when the environment is created.
  engine.RegisterTemplate(kBundle, ToughGameController::environmentNames, BuildEnvironment);
  // The index is captured by value, so each of the four templates keeps its own kind after the
  // loop has moved on.
  for (int i = 0; i < 4; ++i)
    engine.RegisterTemplate(kBundle, "ToughRock" + std::to_string(i), [i](Object& o) { BuildRock(o, i); });
  engine.RegisterTemplate(kBundle, "ToughBush", BuildBush);
  engine.RegisterTemplate(kBundle, "ToughSnake", [](Object& o) { BuildSnake(o, false); });
  engine.RegisterTemplate(kBundle, "ToughSpider", [](Object& o) { BuildSnake(o, true); });
  engine.RegisterTemplate(kBundle, "ToughCoin", [](Object& o) { BuildCoin(o, false); });
  engine.RegisterTemplate(kBundle, "ToughMedal", [](Object& o) { BuildCoin(o, true); });
  // These names are repeated as plain strings in Placers, so a change has to be made in both
  // places.
  engine.RegisterTemplate(kBundle, "ToughBagPile0", [](Object& o) { BuildSandBagPile(o, 0); });
  engine.RegisterTemplate(kBundle, "ToughBagPile1", [](Object& o) { BuildSandBagPile(o, 1); });
  engine.RegisterTemplate(kBundle, "ToughThrownBag", BuildThrownBag);
  RegisterPieces(engine);
  GameEntry entry;
  entry.id = 38;
  entry.enumName = "SquatToughRunner";
  entry.title = "TOUGH RUNNER";
  entry.scene = "ToughRunnerGameScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildToughRunnerScene;
  entry.instructions =
      "Warm up with three full squats and three squat pulses.\nTilt the board left and right to steer round "
      "rocks and snakes and take the coins.\nRock the board forward and back to wade, swim and crawl; tilt "
      "it "
      "left and right to climb; squat to carry sand bags, pulse across bridges and to get up after a fall.";
  entry.leadInSeconds = 18;  // the warm-up: three full squats and three pulses, or ten idle seconds
  // A factory, so each request makes a new player object.
  entry.player = [] { return std::make_unique<ToughRunnerPlayer>(); };
  // The entry is moved into the registry and must not be used after this.
  registry.Add(std::move(entry));
}

}  // namespace corvane
