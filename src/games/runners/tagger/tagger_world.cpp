// The tagger's world: a seaside promenade at golden hour. The level object (track, runner, levels), the
// track pieces with their placement markers, the characters, the kicked dummy, the boosters, gems,
// cutters and vents, the twist gauge, the scene and the game's entry.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/runners/tagger/tagger.h"
#include "minigame/game_scene.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>
#include <functional>

namespace corvane {
namespace {

using parts::Empty;
using parts::Flat;
using parts::Part;

/// This world's scenery sequence.
struct Scatter : parts::Scatter {
  explicit Scatter(std::uint32_t seed) : parts::Scatter(seed, 7) {}
};

// Every template of this world is registered under this bundle name and asked for under it again,
// by the track generator's piece lists and by the end zone when it instantiates its dummy, so the
// two sides must keep using the same constant.
constexpr const char* kBundle = devere::kBundle;
constexpr float kRoadLeft = -5.6f, kRoadRight = 4.2f;  // the runner keeps within -4.7..3.3
constexpr float kRoadMid = 0.5f * (kRoadLeft + kRoadRight);
constexpr float kRoadWidth = kRoadRight - kRoadLeft;
constexpr float kPieceLength = 120;
// The rows start at 38 and the last marker stands at 38 + 2 * 16 + 14 = 84. The front of the back
// wall is at 87.5, so the rows fit before it, and 22 units of promenade remain behind the wall's
// centre.
constexpr float kEndZoneLength = 110;
/// The end zone's lines and rows, from its entrance.
constexpr float kNpcLimitAt = 6, kAiControlAt = 16, kFinishAt = 30, kKickAt = 33.5f, kDummyAt = 35,
                kRowsAt = 38, kRowSpacing = 16, kBackWallAt = 88;

// Golden hour on the promenade.
constexpr Color kSkyTop = Color::Hex(0x2B4C7E);
constexpr Color kSkyHorizon = Color::Hex(0xFFB38A);
constexpr Color kFog = Color::Hex(0xF4A98C);
constexpr Color kBoardA = Color::Hex(0xEBCB9F), kBoardB = Color::Hex(0xD7AF80);
constexpr Color kKerb = Color::Hex(0x3A6F8F), kSand = Color::Hex(0xF3D9A4), kSea = Color::Hex(0x2F8FB0);
constexpr Color kWhite = Color::Hex(0xFFF8EE), kInk = Color::Hex(0x22182E), kSkin = Color::Hex(0xF0C29A);
constexpr Color kGold = Color::Hex(0xFFC93C);
// The huts pick from these five colours with a draw scaled by 4.99 and the bunting with i % 5.
// Both count on exactly five entries, so a change to the list has to reach those two places.
const Color kHuts[] = {Color::Hex(0xFF6B6B), Color::Hex(0x4ECDC4), Color::Hex(0xFFE66D), Color::Hex(0x9B8CFF),
                       Color::Hex(0xFF9F43)};

/// Spins its object about its own up axis.
class Spin : public Copyable<Spin> {
 public:
  Vec3 degreesPerSecond{0, 120, 0};
  void Update() override { GetTransform().Rotate(degreesPerSecond * GetEngine().DeltaTime()); }
};

/// A glow that breathes.
parts::Glow& Breathe(Object& o) {
  // The reference goes back to the caller so that one value can be changed on the spot: the
  // booster chevrons set the phase, the cutter lamps and the vent set the speed, and the street
  // lamps raise the low end to 0.7.
  auto& g = o.Add<parts::Glow>();
  g.low = 0.2f, g.high = 0.8f, g.speed = 3;
  return g;
}

// The common ground of all emitters here; callers change the returned emitter afterwards. World
// space leaves particles where they were born while the runner moves on. The cap of 80 lies well
// above what the steady emitters need: the densest one makes 70 a second that live up to 0.45 s,
// about 32 at a time.
ParticleEmitter& Emitter(Object& o, float rate, MinMax speed, MinMax size, MinMax life, Color color) {
  auto& e = o.Add<ParticleEmitter>();
  e.rateOverTime = rate;
  e.startSpeed = speed;
  e.startSize = size;
  e.startLifetime = life;
  e.startColor = color;
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.radius = 0.3f;
  e.maxParticles = 80;
  e.drag = 1.5f;
  return e;
}

// Turns the steady emitter into a single puff: the rate is 0 and one burst at time 0 gives all the
// particles. It neither loops nor plays by itself, so something has to start it. A negative
// gravity, as the boosters pass, lets the sparks rise instead of fall.
ParticleEmitter& BurstEmitter(Object& o, int count, MinMax speed, MinMax size, Color color,
                              float gravity = 1) {
  auto& e = Emitter(o, 0, speed, size, {0.4f, 0.8f}, color);
  e.looping = false;
  e.playOnAwake = false;
  e.bursts = {Burst{0, count}};
  e.duration = 0.3f;
  e.gravityModifier = gravity;
  e.additive = true;
  return e;
}

// The curve starts and ends on the same value, so a looping clip has no jump at the seam.
// Swing(0.5, -45, 45) is -45 at 0 s, 45 at 0.25 s and -45 again at 0.5 s; swapping the two values
// gives the opposite limb.
AnimationCurve Swing(float length, float from, float to) {
  return AnimationCurve({{0, from}, {length / 2, to}, {length, from}}, AnimationCurve::Interpolation::Smooth);
}

// ---- Characters -------------------------------------------------------------------------------------------

/// How one character is dressed.
struct Outfit {
  // The outfits are written as plain brace lists, so the order of these fields counts: the four
  // colours share a type and a swap would compile without a word. The cap has no colour of its own
  // and takes the shirt's.
  Color shirt, shorts, shoes, hair;
  bool cap = false;
  float scale = 1;
};

/// The joints of a figure: the objects that animations and ragdolls move.
struct Figure {
  // Plain pointers to children of the character's root, which owns them. They serve to hand the
  // joints from BuildFigure to Jointed while a template is being built and are not kept
  // afterwards.
  Object *hips = nullptr, *head = nullptr, *armL = nullptr, *armR = nullptr, *legL = nullptr, *legR = nullptr;
};

/// A limb pivot under `parent` with its look hanging from it.
Object& Limb(Object& parent, const char* name, Vec3 pivot, Vec3 size, Color color, Color end,
             bool ends = true) {
  // The empty object sits at the shoulder or the hip and the look hangs half its length below, so
  // turning the pivot swings the whole limb from its top. A leg pivot is 0.85 above the ground
  // (0.95 - 0.1), and with 0.76 of leg the shoe's centre ends up at 0.09.
  Object& limb = Empty(parent, name, pivot);
  Part(limb, "Look", "cube", {0, -size.y / 2, 0}, size, color);
  if (ends)
    Part(limb, "End", "sphere", {0, -size.y, 0.02f}, {size.x * 1.2f, size.x * 1.1f, size.z * 1.5f}, end);
  return limb;
}

/// A cartoon character about 1.8 tall, feet at the origin, facing +z.
Figure BuildFigure(Object& root, const Outfit& o) {
  // The names given here are part of the contract with Moves(): its curves find the joints by
  // paths such as "Rig/Hips/LegL". Renaming or re-parenting one of them leaves its curves without
  // a target.
  Figure f;
  Object& rig = Empty(root, "Rig", {0, 0, 0});
  // The size of the character is put on the rig and not on the root, so colliders on the root keep
  // their own measures. The animated hip height lies below the rig and therefore scales along with
  // the figure.
  rig.GetTransform().SetLocalScale(Vec3{o.scale});
  // This height of 0.95 is also the rest height in the run and idle clips, which write the hips'
  // position outright. If one changes, the clips must follow, or the feet leave the ground or sink
  // into it.
  f.hips = &Empty(rig, "Hips", {0, 0.95f, 0});
  Part(*f.hips, "Shorts", "cube", {0, 0, 0}, {0.5f, 0.28f, 0.3f}, o.shorts);
  Part(*f.hips, "Torso", "cube", {0, 0.34f, 0}, {0.54f, 0.5f, 0.32f}, o.shirt);
  f.head = &Empty(*f.hips, "Head", {0, 0.62f, 0});
  Part(*f.head, "Face", "sphere", {0, 0.2f, 0}, {0.42f, 0.44f, 0.42f}, kSkin);
  Part(*f.head, "Hair", "sphere", {0, 0.3f, -0.04f}, {0.44f, 0.3f, 0.42f}, o.hair);
  for (float side : {-1.0f, 1.0f})
    Flat(*f.head, "Eye", "sphere", {side * 0.09f, 0.22f, 0.19f}, Vec3{0.07f}, kInk);
  if (o.cap) {
    Part(*f.head, "Cap", "cylinder", {0, 0.38f, 0}, {0.46f, 0.12f, 0.46f}, o.shirt);
    Part(*f.head, "Peak", "cube", {0, 0.34f, 0.24f}, {0.34f, 0.04f, 0.22f}, o.shirt);
  }
  f.armL = &Limb(*f.hips, "ArmL", {-0.35f, 0.54f, 0}, {0.14f, 0.56f, 0.14f}, o.shirt, kSkin, false);
  f.armR = &Limb(*f.hips, "ArmR", {0.35f, 0.54f, 0}, {0.14f, 0.56f, 0.14f}, o.shirt, kSkin, false);
  f.legL = &Limb(*f.hips, "LegL", {-0.13f, -0.1f, 0}, {0.18f, 0.76f, 0.2f}, kSkin, o.shoes);
  f.legR = &Limb(*f.hips, "LegR", {0.13f, -0.1f, 0}, {0.18f, 0.76f, 0.2f}, kSkin, o.shoes);
  return f;
}

/// The run, idle, walk, kick and tag moves of every character; paths from the character's root.
std::shared_ptr<AnimatorController> Moves() {
  // Built once on the first call and then handed to every animator: the runner, the characters and
  // the dummy hold the same controller object. A change to a clip or a transition is therefore a
  // change for all of them.
  static std::shared_ptr<AnimatorController> controller = [] {
    const std::string hips = "Rig/Hips";
    auto run = std::make_shared<AnimationClip>();
    run->name = "Run";
    run->length = 0.5f;
    run->loop = true;
    // Arms and legs work crosswise: at time 0 LegL stands at -45 and LegR at 45, while ArmL is at
    // 50 and ArmR at -50, so each arm goes against the leg on its own side.
    run->Curve(AnimatedProperty::EulerX, Swing(0.5f, -45, 45), hips + "/LegL");
    run->Curve(AnimatedProperty::EulerX, Swing(0.5f, 45, -45), hips + "/LegR");
    run->Curve(AnimatedProperty::EulerX, Swing(0.5f, 50, -50), hips + "/ArmL");
    run->Curve(AnimatedProperty::EulerX, Swing(0.5f, -50, 50), hips + "/ArmR");
    // The hips rise twice in a cycle, once per step. The high points at 0.125 and 0.375 s fall
    // where the legs pass each other at 0 degrees, and the low ones at 0, 0.25 and 0.5 s where the
    // stride is widest.
    run->Curve(AnimatedProperty::PositionY,
               AnimationCurve({{0, 0.95f}, {0.125f, 1.02f}, {0.25f, 0.95f}, {0.375f, 1.02f}, {0.5f, 0.95f}},
                              AnimationCurve::Interpolation::Smooth),
               hips);
    run->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(12), hips);
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1.6f;
    idle->loop = true;
    idle->Curve(AnimatedProperty::PositionY, Swing(1.6f, 0.95f, 0.92f), hips);
    // The constant curves state the rest pose outright. The run leans the hips by 12 degrees and
    // swings the legs up to 45, and these zeros straighten them again whatever pose the clip
    // before left behind.
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), hips);
    // A greeting wave: between -160 and -120 degrees the arm points up instead of hanging down,
    // and it swings through 40 degrees in each 1.6 s cycle. The walk clip has to set this angle
    // back to 0, which is what its constant EulerZ curves are for.
    idle->Curve(AnimatedProperty::EulerZ, Swing(1.6f, -160, -120), hips + "/ArmR");
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), hips + "/ArmR");
    idle->Curve(AnimatedProperty::EulerZ, Swing(1.6f, 8, 14), hips + "/ArmL");
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), hips + "/LegL");
    idle->Curve(AnimatedProperty::EulerX, AnimationCurve::Constant(0), hips + "/LegR");
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "Walk";
    walk->length = 0.9f;
    walk->loop = true;
    walk->Curve(AnimatedProperty::EulerX, Swing(0.9f, -22, 22), hips + "/LegL");
    walk->Curve(AnimatedProperty::EulerX, Swing(0.9f, 22, -22), hips + "/LegR");
    walk->Curve(AnimatedProperty::EulerX, Swing(0.9f, 25, -25), hips + "/ArmL");
    walk->Curve(AnimatedProperty::EulerX, Swing(0.9f, -25, 25), hips + "/ArmR");
    walk->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(0), hips + "/ArmR");
    walk->Curve(AnimatedProperty::EulerZ, AnimationCurve::Constant(0), hips + "/ArmL");
    walk->Curve(AnimatedProperty::EulerY, Swing(0.9f, -8, 8), hips);
    // The kick: a wind-up over 0.75 s (played at half speed into the kick line), the strike and the
    // follow-through.
    auto kick = std::make_shared<AnimationClip>();
    kick->name = "Kick";
    kick->length = 1.4f;
    // A positive X angle swings a limb back and a negative one forward. The kicking leg goes from
    // 70 back to 95 forward between 0.75 and 0.9 s, that is 165 degrees in 0.15 s. The arms move
    // against each other for balance and the hips tip from -14 to 16 along with the strike. The
    // clip does not loop.
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.75f, 70}, {0.9f, -95}, {1.4f, -60}}),
                hips + "/LegR");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.75f, -10}, {0.9f, 10}, {1.4f, 0}}),
                hips + "/LegL");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.75f, -70}, {0.9f, 60}, {1.4f, 30}}),
                hips + "/ArmR");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.75f, 60}, {0.9f, -50}, {1.4f, -20}}),
                hips + "/ArmL");
    kick->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.75f, -14}, {0.9f, 16}, {1.4f, 6}}),
                hips);
    // Builds one tag move for the named arm. `way` mirrors the sideways reach, since the arms hang
    // on opposite sides: 1 takes ArmR out towards +x, -1 takes ArmL out towards -x. The arm is at
    // full reach after 0.15 s, 80 degrees out and 60 forward, and hangs down again at 0.35 s.
    auto tag = [&](const char* name, const std::string& arm, float way) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      clip->length = 0.35f;
      clip->Curve(AnimatedProperty::EulerZ, AnimationCurve({{0, 0}, {0.15f, way * 80}, {0.35f, 0}}),
                  hips + "/" + arm);
      clip->Curve(AnimatedProperty::EulerX, AnimationCurve({{0, 0}, {0.15f, -60}, {0.35f, 0}}),
                  hips + "/" + arm);
      // The hips are held at 0.98, between the run's 0.95 and 1.02, so the body stays near its
      // running height during the short tag.
      clip->Curve(AnimatedProperty::PositionY, AnimationCurve::Constant(0.98f), hips);
      return clip;
    };
    auto c = std::make_shared<AnimatorController>();
    // One state machine serves all kinds of character, so it has a speed for the runner and
    // another for those who chase. The names are looked up as text, so whoever sets them must
    // spell them exactly as here.
    c->AddParameter("PlayerSpeed", AnimatorController::ParameterType::Float);
    c->AddParameter("EnemySpeed", AnimatorController::ParameterType::Float);
    c->AddParameter("IsWalking", AnimatorController::ParameterType::Bool);
    for (const char* t : {"TagLeft", "TagRight", "PlayerKick"})
      c->AddParameter(t, AnimatorController::ParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    c->AddState("Walk", walk);
    c->AddState("Kick", kick);
    // The pairing is crosswise: the TagLeft state moves ArmR and TagRight moves ArmL. The runner's
    // effects follow the same rule, with LeftTag placed at +x, on ArmR's side, so clip and burst
    // have to be changed together.
    c->AddState("TagLeft", tag("TagLeft", "ArmR", 1));
    c->AddState("TagRight", tag("TagRight", "ArmL", -1));
    c->defaultState = "Idle";
    c->AddTransition("", "Kick").If("PlayerKick");
    c->AddTransition("Run", "TagLeft").If("TagLeft");
    c->AddTransition("Run", "TagRight").If("TagRight");
    c->AddTransition("TagLeft", "Run").AtExitTime(1);
    c->AddTransition("TagRight", "Run").AtExitTime(1);
    c->AddTransition("Kick", "Run").AtExitTime(1).Greater("PlayerSpeed", 3);
    c->AddTransition("Idle", "Run").Greater("PlayerSpeed", 0.5f);
    // Either speed can lead from Idle to Run, so the way back asks that both are low. With
    // PlayerSpeed at 0 and EnemySpeed at 5 a chasing character stays in Run; if only one speed
    // were tested, it would flip between the two states.
    c->AddTransition("Run", "Idle").Less("PlayerSpeed", 0.5f).Less("EnemySpeed", 0.1f);
    c->AddTransition("Idle", "Run").Greater("EnemySpeed", 0.1f);
    c->AddTransition("Walk", "Run").Greater("EnemySpeed", 0.1f);
    c->AddTransition("Idle", "Walk").If("IsWalking").Less("EnemySpeed", 0.1f);
    // When IsWalking is set and both speeds are low, the transition from Run to Idle is fulfilled
    // as well. Both ways end in Walk, because Idle goes on to Walk under the same flag.
    c->AddTransition("Run", "Walk").If("IsWalking").Less("EnemySpeed", 0.1f).Less("PlayerSpeed", 0.5f);
    return c;
  }();
  return controller;
}

/// Makes the figure's parts jointed limbs: a body and a collider on each, held to the hips.
void Jointed(Figure& f, float mass, bool tellMarkers) {
  // Adds the box and the body that make one joint solid. The mass is per part and a figure has
  // six, so a character built with 2 weighs 12 in its limbs and the dummy with 1.9 weighs 11.4.
  // With `tellMarkers` each part also gets the component that belongs to the dummy's flight over
  // the markers.
  auto limb = [&](Object& o, Vec3 size, Vec3 centre) {
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.SetCenter(centre);
    auto& body = o.Add<Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(0.05f);
    body.SetAngularDrag(0.5f);
    if (tellMarkers) o.Add<DevereRagdollJoints>();
  };
  // The hips come first because `join` reads their body for every other part; with no body there
  // the lookup would give nothing to connect to. The box runs from -0.15 to 0.65 and so covers
  // shorts and torso in one piece.
  limb(*f.hips, {0.54f, 0.8f, 0.34f}, {0, 0.25f, 0});
  // The limits are filled in for both kinds of joint: a pair of angles, and a swing and a twist.
  // The joint keeps a handle to the hips' body, which hangs above all five parts joined here.
  auto join = [&](Object& o, JointKind kind, Vec3 anchor, Vec3 axis, Vec3 size, Vec3 centre) {
    auto& joint = o.Add<Joint>();
    joint.kind = kind;
    joint.anchor = anchor;
    joint.axis = axis;
    joint.lowAngle = -100;
    joint.highAngle = 20;
    joint.swing = 60;
    joint.twist = 25;
    joint.connectedBody = f.hips->Get<Rigidbody>()->GetHandle<Rigidbody>();
    limb(o, size, centre);
  };
  // A cone's axis points along its part: up for the head and down for the arms. The legs are
  // hinges about x, so they swing forwards and back. The box centres are half the limb's length
  // below the pivot, as 0.28 is for an arm of 0.56, which lays the boxes over the looks.
  join(*f.head, JointKind::Cone, {0, 0, 0}, {0, 1, 0}, {0.42f, 0.44f, 0.42f}, {0, 0.2f, 0});
  join(*f.armL, JointKind::Cone, {0, 0, 0}, {0, -1, 0}, {0.16f, 0.56f, 0.16f}, {0, -0.28f, 0});
  join(*f.armR, JointKind::Cone, {0, 0, 0}, {0, -1, 0}, {0.16f, 0.56f, 0.16f}, {0, -0.28f, 0});
  join(*f.legL, JointKind::Hinge, {0, 0, 0}, {1, 0, 0}, {0.2f, 0.8f, 0.22f}, {0, -0.4f, 0});
  join(*f.legR, JointKind::Hinge, {0, 0, 0}, {1, 0, 0}, {0.2f, 0.8f, 0.22f}, {0, -0.4f, 0});
}

// RegisterTemplates counts to five by itself and makes "DevereNpc0" to "DevereNpc4" from these
// entries. A sixth outfit stays without a template until that loop is raised, and a removed one
// would make it read past the end.
const Outfit kNpcOutfits[] = {
    {Color::Hex(0xFF5E78), Color::Hex(0x2B2D42), Color::Hex(0xFFFFFF), Color::Hex(0x3B2416), false, 0.95f},
    {Color::Hex(0xFFB627), Color::Hex(0x3D5A80), Color::Hex(0xEE6C4D), Color::Hex(0x111111), true, 0.9f},
    {Color::Hex(0x9B5DE5), Color::Hex(0x1B263B), Color::Hex(0xF15BB5), Color::Hex(0xD9A066), false, 1.0f},
    {Color::Hex(0x00BBF9), Color::Hex(0x4A4E69), Color::Hex(0xFEE440), Color::Hex(0x5C3A21), true, 0.92f},
    {Color::Hex(0x80ED99), Color::Hex(0x22577A), Color::Hex(0xFF595E), Color::Hex(0x2E1F12), false, 0.97f},
};

/// A character that stands on the promenade.
void BuildNpc(Object& root, const Outfit& outfit) {
  // A standing character is moved by code and not by the simulation: its body is kinematic and
  // fully frozen, and its capsule is a trigger, so others notice it without bumping into it. The
  // track follower is there from the start but switched off, ready for the chase.
  root.SetLayer(devere::kNpcLayer);
  auto& capsule = root.Add<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.SetCenter({0, 0.9f, 0});
  capsule.SetTrigger(true);
  auto& body = root.Add<Rigidbody>();
  body.SetKinematic(true);
  body.SetConstraints(kFreezeAll);
  auto& follower = root.Add<TrackFollower>();
  follower.follow = false;
  Figure f = BuildFigure(root, outfit);
  Jointed(f, 2, false);
  // Built as it stands, its limbs following the animation with no bodies in the world until it is
  // knocked down (DevereNPCController::LimbBodies): a street's worth placed a few a frame would otherwise
  // each put a dozen bodies and boxes into the world and take them out again in the frame it starts.
  for (Object* part : {f.hips, f.head, f.armL, f.armR, f.legL, f.legR}) {
    // This has to come after Jointed, which creates the bodies and boxes that are switched off
    // here. The lookups are not tested for null, because Jointed gives both components to all six
    // parts.
    auto* limb = part->Get<Rigidbody>();
    limb->SetKinematic(true);
    limb->SetEnabled(false);
    part->Get<BoxCollider>()->SetEnabled(false);
  }
  auto& animator = root.Add<Animator>();
  animator.controller = Moves();
  auto& ragdoll = root.Add<Ragdoll>();
  ragdoll.mainCollider = capsule.GetHandle<Collider>();
  auto& npc = root.Add<DevereNPCController>();
  npc._npcFollowSpeed = 8;  // the runner's base speed
  // A ring on the ground that tells it can be tagged.
  Flat(root, "Ring", "cylinder", {0, 0.03f, 0}, {1.3f, 0.02f, 1.3f}, Color::Hex(0xFFF06A, 0.55f), {0, 0, 0},
       0.6f);
}

/// The dummy at the end of each level, kicked over the markers.
void BuildDummy(Object& root) {
  // Unlike the standing characters, the dummy has a solid capsule and a body that is free in
  // height alone: it can settle on the floor but cannot slide, tip or turn while it waits. Its
  // limbs keep their bodies and boxes switched on.
  auto& capsule = root.Add<CapsuleCollider>();
  capsule.radius = 0.45f;
  capsule.height = 1.9f;
  capsule.SetCenter({0, 0.95f, 0});
  auto& body = root.Add<Rigidbody>();
  body.SetConstraints(kFreezeRotation | kFreezePositionX | kFreezePositionZ);
  Figure f = BuildFigure(root, {Color::Hex(0xFFD23F), Color::Hex(0xFF8C42), Color::Hex(0x222222),
                                Color::Hex(0xFFD23F), false, 1.05f});
  // Crash-dummy marks on the chest.
  for (float side : {-1.0f, 1.0f})
    Part(*f.hips, "Mark", "cylinder", {side * 0.12f, 0.42f, 0.17f}, {0.14f, 0.01f, 0.14f}, kInk, {90, 0, 0});
  Jointed(f, 1.9f, true);
  auto& animator = root.Add<Animator>();
  animator.controller = Moves();
  auto& ragdoll = root.Add<Ragdoll>();
  ragdoll.mainCollider = capsule.GetHandle<Collider>();
  // Both ragdoll components get the same capsule as their main collider, so they mean the same
  // body when the dummy changes from standing to flying.
  root.Add<DevereRagdoll>().MainCollider = capsule.GetHandle<Collider>();
}

// ---- Track objects ----------------------------------------------------------------------------------------

void BuildGem(Object& root) {
  // The trigger is a good deal larger than the gem. Its centre at 1.1 is level with the straight
  // part of the runner's capsule, so they touch at a sideways distance of 0.7 + 0.4 = 1.1, and
  // passing near the gem is enough to take it.
  auto& pick = root.Add<DevereCollactable>();
  pick.CurrentObjectType = DeverePathObjectType::Collectable;
  auto& sphere = root.Add<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.radius = 0.7f;
  sphere.SetCenter({0, 1.1f, 0});
  Object& gem =
      Part(root, "Gem", "cone", {0, 1.25f, 0}, {0.55f, 0.5f, 0.55f}, Color::Hex(0x5CF2FF), {0, 0, 0}, 0.55f);
  // The negative height turns the cone upside down, so the two cones form one cut stone. It hangs
  // from the upper half, which means that it spins and bobs with it and that its measures are in
  // that half's scale.
  Part(gem, "Base", "cone", {0, -0.55f, 0}, {1, -0.9f, 1}, Color::Hex(0x2FB7E0), {0, 0, 0}, 0.45f);
  gem.Add<Spin>();
  gem.Add<Bob>().amplitude = 0.12f;
  Flat(root, "Glint", "cylinder", {0, 0.02f, 0}, {0.9f, 0.01f, 0.9f}, Color::Hex(0x5CF2FF, 0.35f), {0, 0, 0},
       0.5f);
  Object& burst = Empty(root, "Burst", {0, 1.2f, 0});
  BurstEmitter(burst, 24, {2, 5}, {0.08f, 0.2f}, Color::Hex(0x9FF8FF));
  // The burst waits switched off, and the pick-up holds a handle to it. The boosters do the same
  // with theirs.
  burst.SetActive(false);
  pick.Particle = burst.GetHandle();
}

void BuildBooster(Object& root, bool longOne) {
  auto& booster = root.Add<DevereNormalBooster>();
  booster.CurrentObjectType =
      longOne ? DeverePathObjectType::NormalBooster : DeverePathObjectType::ShortBooster;
  // The two kinds differ in size, colour and type but share the layout. The trigger covers the pad
  // exactly and is 1.6 high, so the runner sets it off by running over what is drawn.
  const float width = longOne ? 2.6f : 2.0f, length = longOne ? 3.6f : 2.4f;
  const Color glow = longOne ? Color::Hex(0x3DFF9A) : Color::Hex(0xFFE14D);
  auto& box = root.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {width, 1.6f, length};
  box.SetCenter({0, 0.8f, 0});
  Flat(root, "Pad", "cube", {0, 0.03f, 0}, {width, 0.06f, length}, Color::Hex(0x1C2A3A));
  for (int i = 0; i < (longOne ? 3 : 2); ++i) {
    // The chevrons start 0.8 from the pad's near end and stand 1.1 apart. The long pad of 3.6 gets
    // them at -1.0, 0.1 and 1.2, the short one of 2.4 at -0.4 and 0.7.
    const float z = -length / 2 + 0.8f + 1.1f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f}) {
      // Two bars, turned 35 degrees in opposite directions, make one arrow head. Their phase is
      // the row's number, so the rows do not light up together and the glow seems to travel along
      // the pad.
      Object& bar = Flat(root, "Chevron", "cube", {side * width * 0.2f, 0.08f, z},
                         {width * 0.46f, 0.03f, 0.28f}, glow, {0, side * -35, 0}, 0.9f);
      Breathe(bar).phase = static_cast<float>(i);
    }
  }
  Object& burst = Empty(root, "Burst", {0, 0.5f, 0});
  BurstEmitter(burst, 30, {3, 7}, {0.1f, 0.24f}, glow, -0.5f);
  burst.SetActive(false);
  booster.ParticleEffect = burst.GetHandle();
}

/// A vent: a grate that puffs steam; it stops whoever steps on it.
void BuildVent(Object& root) {
  auto& vent = root.Add<DevereObstacle>();
  vent.CurrentObjectType = DeverePathObjectType::ObstacleVent;
  auto& box = root.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {3.2f, 1.4f, 1.6f};
  box.SetCenter({0, 0.7f, 0});
  Flat(root, "Frame", "cube", {0, 0.04f, 0}, {3.4f, 0.08f, 1.8f}, Color::Hex(0x5A5F6B));
  for (int i = 0; i < 6; ++i)
    Flat(root, "Slat", "cube", {-1.4f + 0.56f * static_cast<float>(i), 0.09f, 0}, {0.16f, 0.04f, 1.5f},
         Color::Hex(0x20232B));
  Object& steam = Empty(root, "Steam", {0, 0.1f, 0});
  // Starts from the common emitter and then overrides it, so the later lines must stay behind this
  // call. The box shape lets steam come from the whole grate, the negative gravity lifts it, and
  // 26 a second living up to 1.1 s make about 29 puffs, under the lowered cap of 60.
  auto& e = Emitter(steam, 26, {1.5f, 3}, {0.5f, 1.1f}, {0.6f, 1.1f}, Color::Hex(0xFFFFFF, 0.5f));
  e.shape = EmitterShape::Box;
  e.boxSize = {3, 0.1f, 1.4f};
  e.gravityModifier = -0.3f;
  e.colorOverLifetime = Gradient::Fade(Color::Hex(0xFFFFFF, 0.55f), Color::Hex(0xFFE0C8, 0));
  e.maxParticles = 60;
  Object& glow =
      Flat(root, "Glow", "cube", {0, 0.06f, 0}, {3.0f, 0.02f, 1.4f}, Color::Hex(0xFF7A3D), {0, 0, 0}, 0.8f);
  Breathe(glow).speed = 6;
}

/// A cutter: two spinning blades that shuttle across the two halves of the promenade, leaving a gap in
/// the middle.
void BuildCutter(Object& root) {
  // The measures here are those of the whole promenade, offset middle included. A cutter therefore
  // has to stand at lateral 0 of its piece, which is why BuildPiece ignores the lateral value in a
  // plan's cutter list.
  auto& cutter = root.Add<DevereCutter>();
  cutter.Speed = 2.5f;
  cutter.BufferDistance = 0.04f;
  Flat(root, "Rail", "cube", {kRoadMid, 0.05f, 0}, {kRoadWidth - 0.4f, 0.1f, 0.5f}, Color::Hex(0x444955));
  for (float x : {kRoadLeft + 0.3f, kRoadRight - 0.3f}) {
    Part(root, "Post", "cylinder", {x, 1.1f, 0}, {0.3f, 1.1f, 0.3f}, Color::Hex(0xD7263D));
    Breathe(Part(root, "Lamp", "sphere", {x, 2.3f, 0}, Vec3{0.4f}, Color::Hex(0xFF4D4D), {0, 0, 0}, 1))
        .speed = 8;
  }
  // Each wheel is an obstacle with its own trigger, so the runner is stopped by a blade and not by
  // the rail or the posts. The wheel object carries the position along the rail, and the disc
  // below it carries the spin, so the two motions do not disturb each other.
  auto wheel = [&](const char* name, float from) {
    Object& w = Empty(root, name, {from, 0.75f, 0});
    auto& blade = w.Add<DevereObstacle>();
    blade.CurrentObjectType = DeverePathObjectType::ObstacleCutter;
    auto& sphere = w.Add<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.radius = 0.7f;
    Object& disc =
        Part(w, "Blade", "cylinder", {0, 0, 0}, {1.4f, 0.08f, 1.4f}, Color::Hex(0xC9D1D9), {0, 0, 90}, 0.15f);
    for (int i = 0; i < 8; ++i) {
      const float a = 45.0f * static_cast<float>(i);
      // The teeth stand on a circle in the disc's own scale: 0.52 * 1.4 is about 0.73, just past
      // the blade's edge at 0.7. Each is turned against its angle around the disc so that they all
      // sit alike.
      Part(disc, "Tooth", "cube", {std::cos(glm::radians(a)) * 0.52f, 0, std::sin(glm::radians(a)) * 0.52f},
           {0.14f, 1.2f, 0.14f}, Color::Hex(0x8A949E), {0, -a + 45, 0});
    }
    Part(disc, "Hub", "cylinder", {0, 0, 0}, {0.3f, 1.6f, 0.3f}, Color::Hex(0xD7263D));
    disc.Add<Spin>().degreesPerSecond = {0, 540, 0};
    return &w;
  };
  Object* a = wheel("Wheel1", -4.5f);
  Object* b = wheel("Wheel2", 3.1f);
  cutter.wheel1 = a->GetHandle();
  cutter.Wheel2 = b->GetHandle();
  // The start positions repeat the places where the wheels were created. At the inner ends, -2.2
  // and 0.8, the triggers of radius 0.7 reach to -1.5 and 0.1. That leaves a gap of 1.6 around the
  // middle at -0.7, twice the width of the runner's capsule.
  cutter.wheel1StartPos = {-4.5f, 0.75f, 0};
  cutter.Wheel1EndPos = {-2.2f, 0.75f, 0};
  cutter.wheel2StartPos = {3.1f, 0.75f, 0};
  cutter.Wheel2EndPos = {0.8f, 0.75f, 0};
}

// ---- Track pieces -----------------------------------------------------------------------------------------

/// The promenade under a piece: boards with a floor for falling characters, kerbs, the sand and the
/// sea on the left, beach huts, palms and lamps on both sides.
void Promenade(Object& root, float length, std::uint32_t seed) {
  // One floor for characters that fall; the boards are drawn in bands of two shades with a seam.
  Object& floor = Empty(root, "Floor", {kRoadMid, -0.2f, length / 2});
  // The box is 0.4 thick and centred at -0.2, so its top is exactly at height 0, where the
  // characters' feet are. The extra 0.02 lets neighbouring pieces overlap a little, so no crack
  // opens at the joint.
  floor.Add<BoxCollider>().size = {kRoadWidth, 0.4f, length + 0.02f};
  constexpr float kTile = 5;
  // A piece of 120 gets 24 boards and the end zone of 110 gets 22. A length that is no multiple of
  // 5 is rounded up, and the last board would stick out into the next piece.
  const int tiles = static_cast<int>(std::ceil(length / kTile));
  for (int i = 0; i < tiles; ++i) {
    const float z = (static_cast<float>(i) + 0.5f) * kTile;
    Flat(root, "Boards", "cube", {kRoadMid, -0.2f, z}, {kRoadWidth, 0.4f, kTile - 0.08f},
         i % 2 ? kBoardA : kBoardB);
  }
  Flat(root, "Under", "cube", {kRoadMid, -0.25f, length / 2}, {kRoadWidth - 0.1f, 0.4f, length},
       Color::Hex(0xB8936A));
  for (float x : {kRoadLeft - 0.2f, kRoadRight + 0.2f})
    Flat(root, "Kerb", "cube", {x, 0.1f, length / 2}, {0.4f, 0.5f, length + 0.02f}, kKerb, {0, 0, 0}, 0.1f);
  // The strips reach under each other so that no gap shows: the sand runs from -23.4 to -5.8,
  // ending beneath the kerb, and the sea's near edge at -23.6 + 0.4 - 0.4 lies close to the sand's
  // far one, with its surface 0.4 lower.
  Flat(root, "Sand", "cube", {kRoadLeft - 9, -0.5f, length / 2}, {17.6f, 0.4f, length + 0.02f}, kSand);
  Flat(root, "Street", "cube", {kRoadRight + 8, -0.35f, length / 2}, {15.6f, 0.4f, length + 0.02f},
       Color::Hex(0xB7A99A));
  Flat(root, "Sea", "cube", {kRoadLeft - 70, -0.8f, length / 2}, {104, 0.2f, length + 0.1f}, kSea, {0, 0, 0},
       0.15f);
  // All scenery of a piece is drawn from this one sequence, in the order of the loops below. One
  // more or one less draw shifts everything placed after it, so even a small change can rearrange
  // the rest of the piece.
  Scatter s(seed);
  // Beach huts on the sand, striped.
  for (float z = s.Range(4, 12); z < length - 4; z += s.Range(14, 22)) {
    Object& hut = Empty(root, "Hut", {kRoadLeft - s.Range(5, 9), -0.3f, z});
    // The factor just below 5 keeps the index in range: even a draw of 1 gives 4.99, which is cut
    // to 4, the last colour.
    const Color c = kHuts[static_cast<std::size_t>(s.Next() * 4.99f)];
    Flat(hut, "Walls", "cube", {0, 1.3f, 0}, {2.6f, 2.6f, 2.6f}, kWhite);
    for (int i = 0; i < 3; ++i)
      Flat(hut, "Stripe", "cube", {0, 0.5f + 0.8f * static_cast<float>(i), 0}, {2.64f, 0.34f, 2.64f}, c);
    Flat(hut, "Roof", "cone", {0, 3.1f, 0}, {3.4f, 1.3f, 3.4f}, c, {0, 45, 0});
    // The walls end at 1.3, so the door at 1.31 stands slightly proud of them on the side that
    // faces the promenade. The stripes are 2.64 wide against 2.6 for the same reason: surfaces in
    // one plane would flicker.
    Flat(hut, "Door", "cube", {1.31f, 1.0f, 0}, {0.02f, 1.6f, 1.0f}, kInk);
  }
  // Palms and lamps on both sides.
  for (float z = s.Range(2, 8); z < length; z += s.Range(9, 14)) {
    const bool left = s.Next() < 0.5f;
    const float x = left ? kRoadLeft - 1.4f : kRoadRight + 1.6f;
    if (s.Next() < 0.55f) {
      Object& palm = Empty(root, "Palm", {x + (left ? -s.Range(0, 2) : s.Range(0, 2)), -0.3f, z});
      const float h = s.Range(4.5f, 6.5f), lean = left ? -8.0f : 8.0f;
      // A cylinder scaled by h / 2 is h tall, so its own height runs from -1 to 1. The fronds hang
      // from the trunk and use that scale: 1.02 is just above its top for every palm, whatever its
      // height, and they lean with it.
      Object& trunk = Flat(palm, "Trunk", "cylinder", {0, h / 2, 0}, {0.32f, h / 2, 0.32f},
                           Color::Hex(0x9C6B3F), {0, 0, lean});
      for (int i = 0; i < 6; ++i) {
        Object& frond =
            Flat(trunk, "Frond", "cube", {0, 1.02f, 0}, {0.6f, 0.04f / (h / 2), 4.2f / (h / 2) * 0.5f},
                 Color::Hex(0x2E9E5B), {-25, 60.0f * static_cast<float>(i), 0});
        frond.GetTransform().SetLocalScale({1.6f, 0.02f, 2.2f});
      }
      palm.Add<Bob>().amplitude = 0.03f;
    } else {
      Object& lamp = Empty(root, "Lamp", {x, 0, z});
      Flat(lamp, "Pole", "cylinder", {0, 1.8f, 0}, {0.14f, 1.8f, 0.14f}, Color::Hex(0x2F3E4E));
      Object& bulb =
          Flat(lamp, "Bulb", "sphere", {0, 3.7f, 0}, Vec3{0.5f}, Color::Hex(0xFFE8B0), {0, 0, 0}, 1);
      Breathe(bulb).low = 0.7f;
    }
  }
  // Bunting over the promenade now and then.
  for (float z = s.Range(10, 30); z < length - 5; z += s.Range(40, 60)) {
    for (int i = 0; i < 9; ++i) {
      const float x = kRoadLeft + 0.5f + static_cast<float>(i) * (kRoadWidth - 1) / 8;
      // The line of flags follows half a sine wave: the two outer flags hang at 7.2 and the middle
      // one, with i = 4, at 6.6. The flags are cones with a negative height, so their points look
      // down.
      const float sag = 7.2f - 0.6f * std::sin(math::kPi * static_cast<float>(i) / 8);
      Flat(root, "Flag", "cone", {x, sag, z}, {0.5f, -0.6f, 0.06f}, kHuts[static_cast<std::size_t>(i % 5)],
           {0, 0, 0}, 0.25f);
    }
    for (float x : {kRoadLeft - 0.6f, kRoadRight + 0.6f})
      Flat(root, "Mast", "cylinder", {x, 3.7f, z}, {0.12f, 3.7f, 0.12f}, kWhite);
  }
}

/// A placement marker of a list.
Object& Marker(Object& root, const char* name, float lateral, float along) {
  // Markers are empty objects that mark a place and nothing more. Lateral is x and along is z,
  // measured from the start of the piece.
  return Empty(root, name, {lateral, 0, along});
}

/// A group marker with its spawn points, `count` characters side by side.
Object& Group(Object& root, float lateral, float along, int count) {
  Object& m = Marker(root, "NpcGroup", lateral, along);
  m.Add<DevereTrackNpcGroupController>();
  for (int i = 0; i < count; ++i) {
    // Centres the characters on the marker: three stand at -1.15, 0 and 1.15, two at -0.575 and
    // 0.575. Every second one stands 0.6 further on, so the row is staggered.
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * 1.15f;
    Empty(m, "Spawn", {x, 0, i % 2 ? 0.6f : 0.0f});
  }
  return m;
}

/// What a piece places where: lists of (lateral, along) for each kind.
struct PiecePlan {
  // The tables fill these lists by position, and all seven have the same type. Changing the order
  // here without changing the tables would turn gems into boosters with no complaint from the
  // compiler.
  std::vector<Vec2> groups, walking, gems, longBoosters, shortBoosters, vents, cutters;
};

// Lays out one piece from its plan. What it places is the promenade and the markers; the gems,
// boosters and other track objects have templates of their own. The DevereTrack component receives
// the markers as lists of handles, together with the parents for what is put there.
void BuildPiece(Object& root, const PiecePlan& plan, std::uint32_t seed) {
  root.Add<TrackSegment>().SetStraight(kPieceLength);
  Promenade(root, kPieceLength, seed);
  auto& track = root.Add<DevereTrack>();
  Object& npcs = Empty(root, "Npcs", {0, 0, 0});
  Object& boosters = Empty(root, "Boosters", {0, 0, 0});
  Object& hazards = Empty(root, "Hazards", {0, 0, 0});
  track.NpcParent = npcs.GetHandle();
  track.LongBoosterParent = track.ShortBoosterParent = boosters.GetHandle();
  track.ObstaclVentParent = track.ObstaclCutterParent = hazards.GetHandle();
  // In the plan's pairs x is the lateral place and y the distance along. Ordinary groups have
  // three spawn points and walking groups two.
  for (Vec2 g : plan.groups) track.NpcList.push_back(Group(root, g.x, g.y, 3).GetHandle());
  for (Vec2 g : plan.walking) track.WalkableNpcList.push_back(Group(root, g.x, g.y, 2).GetHandle());
  for (Vec2 g : plan.gems) track.CollectablesList.push_back(Marker(root, "Gem", g.x, g.y).GetHandle());
  for (Vec2 g : plan.longBoosters)
    track.NormalBoostersList.push_back(Marker(root, "LongBooster", g.x, g.y).GetHandle());
  for (Vec2 g : plan.shortBoosters)
    track.ShortBoosterList.push_back(Marker(root, "ShortBooster", g.x, g.y).GetHandle());
  for (Vec2 g : plan.vents) track.ObstaclesVentList.push_back(Marker(root, "Vent", g.x, g.y).GetHandle());
  for (Vec2 g : plan.cutters) track.ObstaclesCutterList.push_back(Marker(root, "Cutter", 0, g.y).GetHandle());
}

// Each plan belongs to the name at the same index in kPieceNames. The distances have to stay
// between 0 and the piece length of 120; the furthest in use is 118.
const PiecePlan kPieces[] = {
    // The pier: groups in a zig-zag, a vent and a cutter.
    {{{-2.6f, 14}, {1.2f, 36}, {-1.0f, 60}, {1.6f, 84}, {-2.8f, 106}},
     {{2.0f, 48}, {-3.0f, 94}},
     {{0, 22}, {-3.5f, 30}, {2.4f, 42}, {-0.7f, 66}, {2.6f, 74}, {-3.4f, 98}, {0.5f, 112}, {-1.5f, 117}},
     {{-0.7f, 78}},
     {{1.6f, 54}, {-3.0f, 116}},
     {{1.4f, 26}, {-2.8f, 70}},
     {{0, 90}}},
    // The market: wide groups, two cutters.
    {{{0.2f, 12}, {-2.2f, 34}, {1.8f, 58}, {-1.2f, 82}, {1.0f, 104}},
     {{-3.2f, 46}, {2.0f, 95}},
     {{-2.8f, 20}, {2.2f, 28}, {-0.7f, 40}, {1.5f, 64}, {-3.0f, 70}, {2.4f, 88}, {-1.0f, 99}, {0.2f, 116}},
     {{1.6f, 74}},
     {{-2.6f, 52}, {1.8f, 112}},
     {{-2.4f, 90}},
     {{0, 22}, {0, 68}}},
    // The boardwalk: groups on the edges, two vents.
    {{{-3.0f, 16}, {2.0f, 38}, {-2.0f, 62}, {0.6f, 86}, {-1.6f, 108}},
     {{1.0f, 50}, {-3.4f, 96}},
     {{-0.7f, 24}, {2.6f, 30}, {-3.6f, 46}, {0.0f, 56}, {2.2f, 72}, {-2.6f, 80}, {1.2f, 100}, {-0.4f, 115}},
     {{-2.8f, 76}},
     {{1.4f, 44}, {0.0f, 118}},
     {{1.2f, 28}, {-1.8f, 92}},
     {{0, 70}}},
    // The plaza: tight groups near the middle.
    {{{-0.7f, 14}, {1.8f, 36}, {-2.6f, 58}, {0.8f, 80}, {-1.4f, 104}},
     {{-3.4f, 28}, {2.2f, 92}},
     {{2.4f, 20}, {-3.2f, 42}, {0.4f, 48}, {-1.6f, 68}, {2.0f, 74}, {-3.0f, 88}, {0.9f, 98}, {-0.7f, 116}},
     {{2.0f, 64}},
     {{-3.0f, 52}, {1.8f, 112}},
     {{-0.6f, 26}},
     {{0, 46}, {0, 86}}},
};
// Used twice: to register the plans under these names and to fill the generator's list for the
// run. RegisterTemplates counts to four on its own, so a new piece needs a plan, a name and a
// higher count there.
constexpr const char* kPieceNames[] = {"DeverePier", "DevereMarket", "DevereBoardwalk", "DeverePlaza"};

/// A line across the promenade that the runner meets.
Object& Line(Object& root, const char* name, float along, DeverePathObjectType type) {
  // The line's origin is the middle of the promenade, so whatever hangs from it is placed
  // symmetrically around 0. Its trigger spans the full width, which means that the runner cannot
  // get past beside it.
  Object& line = Empty(root, name, {kRoadMid, 0, along});
  auto& box = line.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {kRoadWidth, 2.4f, 0.6f};
  box.SetCenter({0, 1.2f, 0});
  line.Add<DeverePlayerFollowLine>().CurrentObjectType = type;
  return line;
}

// The runner meets the lines in a fixed order: the characters' limit at 6, the handing over of
// control at 16, the finish at 30 and the kick at 33.5. The dummy waits 1.5 behind the kick line,
// with the rows and the goal beyond. Moving one constant must not change that order.
void BuildEndZone(Object& root) {
  root.Add<TrackSegment>().SetStraight(kEndZoneLength);
  Promenade(root, kEndZoneLength, 77);
  Line(root, "NpcLimit", kNpcLimitAt, DeverePathObjectType::NpcLimit);
  Line(root, "PlayerAIControl", kAiControlAt, DeverePathObjectType::PlayerAIControl);
  Object& finish = Line(root, "FinishLine", kFinishAt, DeverePathObjectType::FinishLine);
  Object& kick = Line(root, "KickLine", kKickAt, DeverePathObjectType::KickLine);
  // The kick line has two components on one object: the line type that the runner meets and the
  // kick marker, which the end zone's controller is given below.
  auto& marker = kick.Add<DevereKickMarker>();
  // The finish: a chequered strip and an arch with the kick banner.
  for (int i = 0; i < 12; ++i)
    for (int row = 0; row < 2; ++row)
      Flat(finish, "Check", "cube",
           {-kRoadWidth / 2 + kRoadWidth / 24 + kRoadWidth / 12 * static_cast<float>(i), 0.02f,
            -0.25f + 0.5f * static_cast<float>(row)},
           {kRoadWidth / 12, 0.02f, 0.5f}, (i + row) % 2 ? kInk : kWhite);
  for (float x : {-kRoadWidth / 2 - 0.5f, kRoadWidth / 2 + 0.5f})
    Part(finish, "Pillar", "cylinder", {x, 2.6f, 0}, {0.5f, 2.6f, 0.5f}, Color::Hex(0xFF5E78));
  Part(finish, "Beam", "cube", {0, 5.3f, 0}, {kRoadWidth + 1.6f, 0.9f, 0.5f}, Color::Hex(0xFF5E78), {0, 0, 0},
       0.2f);
  look::Words(finish, "Banner", {0, 5.3f, -0.3f}, "KICK ZONE", 0.75f, kWhite, 90).outline =
      Color::Hex(0x7A1A2E, 0.9f);
  Flat(kick, "Spot", "cylinder", {0.6f, 0.03f, 0}, {1.2f, 0.02f, 1.2f}, kGold, {0, 0, 0}, 0.6f);
  // The rows of markers: three rows of eight, two apart, on a lane of their own.
  for (int index = 1; index <= 3; ++index) {
    // The rows begin at 38, 54 and 70. A row's last marker is 14 after its first, so the next row
    // follows at the same distance of 2 and the three form one unbroken lane.
    const float rowStart = kRowsAt + kRowSpacing * static_cast<float>(index - 1);
    Object& holder = Empty(root, "Row", {0, 0, 0});
    Object& row = Empty(holder, "Markers", {0.1f, 0, rowStart});
    auto& distance = row.Add<DevereTrackDistanceMarker>();
    distance.index = index;
    for (int k = 0; k < 8; ++k) {
      Object& m = Empty(row, "Marker", {0, 0, 2.0f * static_cast<float>(k)});
      auto& value = m.Add<DevereDistanceMarkerObject>();
      auto& box = m.Add<BoxCollider>();
      box.SetTrigger(true);
      // At 1.9 deep with markers 2 apart, the triggers leave 0.1 between them, so neighbours never
      // overlap.
      box.size = {kRoadWidth, 0.8f, 1.9f};
      box.SetCenter({0, 0.4f, 0});
      const Color tint = index == 1   ? Color::Hex(0x4ECDC4)
                         : index == 2 ? Color::Hex(0xFFB627)
                                      : Color::Hex(0xFF5E78);
      Flat(m, "Pad", "cube", {0, 0.015f, 0}, {kRoadWidth - 0.6f, 0.02f, 1.8f},
           k % 2 ? tint : Lerp(tint, kWhite, 0.35f), {0, 0, 0}, 0.25f);
      WorldText& label = look::Words(m, "Label", {2.4f, 0.7f, 0}, "x 1", 0.42f, kWhite, 95);
      label.faceCamera = true;
      label.outline = Color::Hex(0x1A1030, 0.9f);
      // The multipliers show only while a kick flies over them, and go with it: passing, like a score.
      label.passing = true;
      value._text = label.GetHandle<WorldText>();
      // The markers are added in the order of their distance, so an index into this array counts
      // from the one nearest to the kick.
      distance._textObjectArray.push_back(m.GetHandle());
    }
    holder.Add<DevereInitialTrack>().TrackDistanceMarker = distance.GetHandle<DevereTrackDistanceMarker>();
  }
  // The dummy and the net behind the rows, which go when the level ends.
  Object& kickGroup = Empty(root, "KickObject", {0, 0, 0});
  // The dummy comes from its template, which may give null. The end zone is then still completed,
  // just without a dummy: the placing here and the link to the final controller below are both
  // skipped.
  Object* dummy = root.GetEngine().Instantiate(kBundle, "DevereDummy", &kickGroup);
  if (dummy) {
    dummy->GetTransform().SetLocalPosition({0.6f, 0, kDummyAt});
    // Figures face +z, the running direction, so the half turn makes the dummy look at the runner
    // who comes to kick it.
    dummy->GetTransform().SetLocalEuler({0, 180, 0});
  }
  Object& wall = Empty(kickGroup, "BackWall", {kRoadMid, 0, kBackWallAt});
  // This box is solid and not a trigger, since it has to stop the dummy. At 15.8 wide and 8 high
  // it reaches past the posts and the bar that are drawn.
  auto& back = wall.Add<BoxCollider>();
  back.size = {kRoadWidth + 6, 8, 1};
  back.SetCenter({0, 4, 0});
  // The goal at the far end: posts and a bar; its net stops the dummy.
  for (float x : {-kRoadWidth / 2 - 0.6f, kRoadWidth / 2 + 0.6f})
    Part(wall, "Post", "cylinder", {x, 3, 0}, {0.35f, 3, 0.35f}, kWhite);
  // Lying on its side, the cylinder is twice its scale long: 2 * (4.9 + 0.6) = 11, exactly the
  // distance between the posts at -5.5 and 5.5.
  Part(wall, "Bar", "cylinder", {0, 6, 0}, {0.3f, kRoadWidth / 2 + 0.6f, 0.3f}, kWhite, {0, 0, 90});
  auto& final = root.Add<DevereFinalTrackController>();
  if (dummy) final.KickObject = dummy->Get<DevereRagdoll>()->GetHandle<DevereRagdoll>();
  final.KickMarker = marker.GetHandle<DevereKickMarker>();
}

void RegisterTemplates(Engine& engine) {
  // The index is captured by value because the function runs when a character is instantiated,
  // long after this loop has ended.
  for (int i = 0; i < 5; ++i)
    engine.RegisterTemplate(kBundle, "DevereNpc" + std::to_string(i),
                            [i](Object& o) { BuildNpc(o, kNpcOutfits[static_cast<std::size_t>(i)]); });
  engine.RegisterTemplate(kBundle, "DevereDummy", BuildDummy);
  engine.RegisterTemplate(kBundle, "DevereGem", BuildGem);
  engine.RegisterTemplate(kBundle, "DevereLongBooster", [](Object& o) { BuildBooster(o, true); });
  engine.RegisterTemplate(kBundle, "DevereShortBooster", [](Object& o) { BuildBooster(o, false); });
  engine.RegisterTemplate(kBundle, "DevereVent", BuildVent);
  engine.RegisterTemplate(kBundle, "DevereCutter", BuildCutter);
  for (std::size_t i = 0; i < 4; ++i) {
    // The plan and the seed are copied into the function, so it does not depend on this loop's
    // variables. Each piece keeps its own seed, 3 to 6, and so its own scenery.
    const PiecePlan plan = kPieces[i];
    const auto seed = static_cast<std::uint32_t>(i + 3);
    engine.RegisterTemplate(kBundle, kPieceNames[i], [plan, seed](Object& o) { BuildPiece(o, plan, seed); });
  }
  engine.RegisterTemplate(kBundle, "DevereEndZone", BuildEndZone);
}

// ---- The level object -------------------------------------------------------------------------------------

void BuildLevelObject(Object& root) {
  Scene& scene = root.GetScene();
  // This component is added first but filled in last: it points at the runner, the generator and
  // the follower, which are created further down.
  auto& refs = root.Add<DevereLevelGeneratorController>();
  auto& level = root.Add<DevereLevelController>();
  level._currentPlayerLevel = 1;
  //                 NPC walk gems short long vent cutter groups gems
  // Per level: chance classes of walking groups, short and long boosters, vents and cutters (each next
  // one placed with the chance 1 / (10 - P / 10)); character groups and gems per piece.
  //                       npc walk gems short long vent cutter groups gems
  level.LevelDataArray = {{0, 30, 0, 80, 70, 40, 30, 3, 3},
                          {0, 40, 0, 80, 70, 50, 40, 3, 4},
                          {0, 50, 0, 70, 60, 55, 50, 3, 4},
                          {0, 50, 0, 70, 60, 60, 55, 4, 5},
                          {0, 60, 0, 60, 50, 65, 60, 4, 6}};

  // The generator gets two levels: the run, made of the four pieces in random order, and the end
  // zone, a single fixed piece. With looping on, the run follows the end zone again.
  Object& generatorObject = scene.Create("LevelGenerator", &root);
  auto& generator = generatorObject.Add<TrackGenerator>();
  TrackLevel run;
  run.name = "Run";
  for (const char* piece : kPieceNames) run.pieces.push_back({kBundle, piece});
  run.order = TrackOrder::Random;
  run.length = 0;
  TrackLevel end;
  end.name = "EndZone";
  end.pieces = {{kBundle, "DevereEndZone"}};
  end.order = TrackOrder::Fixed;
  end.length = 1;
  generator.levels = {run, end};
  generator.loopLevels = true;
  generator.lookAhead = 70;
  generator.keepBehind = 30;

  // The runner: a teal tracksuit and a cap.
  Object& player = scene.Create("Player", &root);
  player.SetTag(devere::kPlayerTag);
  auto& follower = player.Add<TrackFollower>();
  follower.isPlayer = true;
  follower.startDistance = 4;
  auto& body = player.Add<Rigidbody>();
  // The runner is moved along the track and not by forces, so the body is kinematic. The capsule
  // is a trigger, which reports gems, boosters, lines and obstacles without stopping against them.
  body.SetKinematic(true);
  auto& capsule = player.Add<CapsuleCollider>();
  capsule.SetTrigger(true);
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.SetCenter({0, 0.9f, 0});
  Object& model = Empty(player, "Model", {0, 0, 0});
  BuildFigure(model, {Color::Hex(0x12B5A5), Color::Hex(0x0E3B43), Color::Hex(0xFF5E5B), Color::Hex(0x2A1A10),
                      true, 1});
  // The animator sits on the model and not on the player, because the clips' paths start with
  // "Rig" and that is a child of the model. The runner has no jointed limbs.
  auto& animator = model.Add<Animator>();
  animator.controller = Moves();
  Flat(model, "Shadow", "cylinder", {0, 0.02f, 0}, {1.0f, 0.01f, 0.8f}, Color::Hex(0x3A2418, 0.35f));
  auto& runner = player.Add<DeverePlayerController>();
  runner.model = model.GetHandle();
  // The standing characters are given the same 8 as their follow speed in BuildNpc. It is written
  // out in both places, so the two have to be changed together.
  runner._orginSpeed = 8;
  // The left limit is given as a positive amount and stands for x = -4.7. The limits look uneven
  // but lie 4 to each side of the promenade's middle at -0.7.
  runner._xClampNegValue = 4.7f;
  runner._xClampPosValue = 3.3f;
  runner.NpcFollowLimit = 5;
  runner.MaxDistance = 7;
  runner.LeftOrginPoint = Empty(model, "LeftOrigin", {-1.2f, 1.0f, 0.3f}).GetHandle();
  runner.RightOrginPoint = Empty(model, "RightOrigin", {1.2f, 1.0f, 0.3f}).GetHandle();
  Object& range = Empty(player, "HitRange", {0, 0, 0});
  // With a body of its own the range's trigger stands for itself and does not count as part of the
  // runner's. The box reaches 2 to each side and from 0.8 behind to 1.4 ahead, far beyond the
  // capsule's 0.4, so passing close is enough for a tag.
  range.Add<Rigidbody>().SetKinematic(true);
  auto& rangeBox = range.Add<BoxCollider>();
  rangeBox.SetTrigger(true);
  rangeBox.size = {4.0f, 2.0f, 2.2f};
  rangeBox.SetCenter({0, 1.0f, 0.3f});
  runner.HitRangeController = &range.Add<DeverePlayerHitRangeController>();
  // Effects: a slap of stars at each hand, speed streaks, the boost's flare.
  auto tagBurst = [&](const char* name, float x) {
    Object& o = Empty(model, name, {x, 1.3f, 0.6f});
    return BurstEmitter(o, 16, {2, 4}, {0.1f, 0.22f}, Color::Hex(0xFFF06A), 0.5f)
        .GetHandle<ParticleEmitter>();
  };
  runner.LeftTagEffect = tagBurst("LeftTag", 0.5f);
  runner.RightTagEffect = tagBurst("RightTag", -0.5f);
  Object& streaks = Empty(player, "TiltEffect", {0, 1.0f, 0});
  auto& lines = Emitter(streaks, 40, {0.5f, 1}, {0.05f, 0.1f}, {0.25f, 0.4f}, Color::Hex(0xFFFFFF, 0.6f));
  lines.shape = EmitterShape::Box;
  lines.boxSize = {2.2f, 1.6f, 0.4f};
  // Streaks and flare start switched off, like the bursts of the track objects; the runner holds
  // handles to the emitters on them.
  streaks.SetActive(false);
  runner.TiltEffect = lines.GetHandle<ParticleEmitter>();
  Object& flare = Empty(player, "BoosterEffect", {0, 0.6f, -0.3f});
  auto& fire = Emitter(flare, 70, {1, 3}, {0.2f, 0.45f}, {0.25f, 0.45f}, Color::Hex(0x3DFF9A));
  fire.additive = true;
  fire.colorOverLifetime = Gradient::Fade(Color::Hex(0xFFFFFF), Color::Hex(0x2DD4FF, 0));
  flare.SetActive(false);
  runner.BoosterEffect = fire.GetHandle<ParticleEmitter>();

  // These are plain pointers into objects that all hang from the same root, so they hold as long
  // as the level object lives and must not be kept beyond it.
  refs.PlayerController = &runner;
  refs.LevelController = &level;
  refs.LevelGenerator = &generator;
  refs.PlayerRunner = &follower;

  // Far away: hills behind the town, the low sun over the sea.
  Object& backdrop = scene.Create("Backdrop", &root);
  backdrop.Add<parts::KeepRoundCamera>().sideways = false;
  Scatter far(41);
  for (int i = 0; i < 14; ++i) {
    // Spreads 14 places evenly from -150 to 150, about 23 apart, and shifts each by up to 8 so
    // that the spacing does not show. The hills' centres lie below the ground, which leaves just
    // their crowns to see.
    const float z = -150 + 300 * static_cast<float>(i) / 13 + far.Range(-8, 8);
    const float h = far.Range(18, 40);
    Flat(backdrop, "Hill", "sphere", {far.Range(70, 110), -h * 0.3f, z}, {far.Range(60, 90), h, 50},
         i % 2 ? Color::Hex(0x7E6B8F) : Color::Hex(0x8C7A99));
    Flat(backdrop, "Tower", "cube", {far.Range(22, 40), far.Range(4, 10), z * 0.6f},
         {far.Range(4, 8), far.Range(10, 24), 6}, i % 2 ? Color::Hex(0xE6A57E) : Color::Hex(0xD98F6E));
  }
  Flat(backdrop, "Sun", "sphere", {-160, 26, 240}, Vec3{60}, Color::Hex(0xFFE2A8), {0, 0, 0}, 1);
  Flat(backdrop, "Glow", "sphere", {-160, 26, 244}, Vec3{110}, Color::Hex(0xFFC58A, 0.35f), {0, 0, 0}, 0.8f);
  Flat(backdrop, "FarSea", "cube", {-200, -0.9f, 0}, {300, 0.1f, 700}, Color::Hex(0x3A9BC0), {0, 0, 0},
       0.12f);
}

// ---- Gauge ------------------------------------------------------------------------------------------------

DevereTwistController& BuildGauge(Object& camera) {
  Scene& scene = camera.GetScene();
  Object& root = scene.Create("DevereTwistGauge", &camera);
  root.GetTransform().SetLocalPosition({0, 0.72f, 3});
  // The dial is designed in large units and shrunk in x and y: the plate of 6.4 becomes about 1.5
  // wide. The depth scale stays 1, so the tiny z offsets between the layers keep their size.
  root.GetTransform().SetLocalScale({0.24f, 0.24f, 1});
  auto& gauge = root.Add<DevereTwistController>();
  Object& dial = scene.Create("Indicator", &root);
  const Color plate = Color::Hex(0x1B2A3A, 0.92f), rim = Color::Hex(0xFFE2A8), done = Color::Hex(0x3DFF9A);
  // The layers are ordered twice, by the draw order in the later argument and by z, where a
  // smaller value is nearer to the camera. The rim has 199 and lies behind the plate with 200; the
  // needle's 203 lies under the hub's 204.
  look::Shape(dial, "Plate", {0, 0, 0}, {6.4f, 3.8f}, plate, 200, 0.6f);
  look::Shape(dial, "Rim", {0, 0, 0.005f}, {6.56f, 3.96f}, rim.WithAlpha(0.7f), 199, 0.66f);
  constexpr float kHub = -0.3f, kNeedle = 1.35f;
  look::Shape(dial, "ArcRim", {0, kHub, -0.005f}, {3.3f, 3.3f}, rim, 200, 1.65f);
  look::Shape(dial, "Arc", {0, kHub, -0.01f}, {3.0f, 3.0f}, Color::Hex(0x2D4A63), 201, 1.5f);
  for (float angle : {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f}) {
    Object& tick = look::Shape(dial, "Tick", {0, 0, -0.012f}, {0.08f, 0.3f}, rim, 202, 0.04f);
    const float r = glm::radians(angle);
    // Zero degrees is straight up and positive angles go to the left: 0 puts the tick 1.25 above
    // the hub, 90 puts it 1.25 to its left. The tick is turned by the same angle, so it points
    // away from the hub.
    tick.GetTransform().SetLocalPosition({-std::sin(r) * 1.25f, kHub + std::cos(r) * 1.25f, -0.012f});
    tick.GetTransform().SetLocalEuler({0, 0, angle});
  }
  Object& needle = scene.Create("Needle", &dial);
  // The needle's origin is the hub and its blade starts there, so turning this object swings the
  // blade about its foot. At 1.35 long it stays inside the arc's radius of 1.5.
  needle.GetTransform().SetLocalPosition({0, kHub, -0.02f});
  look::Shape(needle, "Blade", {0, kNeedle / 2, 0}, {0.16f, kNeedle}, Color::Hex(0xFF5E5B), 203, 0.08f);
  look::Shape(dial, "Hub", {0, kHub, -0.03f}, {0.4f, 0.4f}, rim, 204, 0.2f);
  auto chevron = [&](Object& on, float way, Color tint, int order) {
    // An arrow is two bars tilted 45 degrees in opposite directions; `way` mirrors the tilt and
    // the small offset, so 1 points right and -1 left.
    for (float upper : {1.0f, -1.0f}) {
      Object& bar =
          look::Shape(on, "Chevron", {way * 0.04f, upper * 0.1f, -0.01f}, {0.1f, 0.32f}, tint, order, 0.05f);
      bar.GetTransform().SetLocalEuler({0, 0, 45 * upper * way});
    }
  };
  // The dim slots are drawn beneath the bright arrows at the same places, with orders 201 and 202
  // against 203 and 204. When an arrow is switched off, its slot is what remains visible.
  for (float x : {-2.5f, 2.5f}) {
    Object& slot =
        look::Shape(dial, "ArrowSlot", {x, kHub, -0.015f}, {0.84f, 0.84f}, Color::Hex(0x2D4A63), 201, 0.42f);
    chevron(slot, x < 0 ? -1.0f : 1.0f, rim, 202);
  }
  Object& left = look::Shape(dial, "LeftArrow", {-2.5f, kHub, -0.02f}, {0.84f, 0.84f}, done, 203, 0.42f);
  chevron(left, -1, plate.WithAlpha(1), 204);
  Object& right = look::Shape(dial, "RightArrow", {2.5f, kHub, -0.02f}, {0.84f, 0.84f}, done, 203, 0.42f);
  chevron(right, 1, plate.WithAlpha(1), 204);
  WorldText& caption =
      look::Words(dial, "Caption", {0, 1.35f, -0.02f}, "TWIST LEFT AND RIGHT", 0.34f, kWhite, 205);
  gauge.caption = &caption;
  gauge.Attach(dial, needle, left, right);
  return gauge;
}

}  // namespace

void BuildDevereScene(Scene& scene) {
  // The physics world belongs to the engine and not to the scene, so the scene sets the gravity it
  // needs itself.
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  auto& camera = parts::MainCamera(scene, nullptr, {0, 4.5f, -6}, {0, 0, 0}, 70, 500,
                                   {kSkyTop, kSkyHorizon, kFog, 60, 260});
  Object& cameraObject = camera.GetObject();
  auto& follow = cameraObject.Add<DevereCameraController>();
  follow.CameraAngle = {12, 0, 0};
  follow._cameraMovementSpeed = 4;
  parts::Sun(scene, {38, 50, 0}, 1.15f, 0.6f, Color::Hex(0xFFE3C2));

  // The frame asks for the gauge through a function, which gets the camera as a handle captured by
  // value and so does not refer to this function's locals. It uses the camera unchecked, so the
  // camera must still exist when the gauge is built.
  Handle<Object> camHandle = cameraObject.GetHandle();
  MiniGameController& run = BuildRunFrame(
      scene, "DevereHud", [camHandle](Scene&) -> TwistGauge& { return BuildGauge(*camHandle.Get()); });
  auto& game = scene.Create("DevereGameController").Add<DevereGameController>();
  game.MiniController = &run;
  // The backdrop while the level object loads: the title on the evening sky.
  Object& loading = Empty(cameraObject, "LoadingBG", {0, 0, 2});
  // The wash hangs 2 in front of the camera, nearer than the gauge at 3, and its order of 300 is
  // above the gauge's highest, 205. It therefore covers the gauge until the backdrop is taken
  // away.
  look::Shape(loading, "Wash", {0, 0, 0}, {4, 6}, Color::Hex(0x2B4C7E), 300);
  look::Words(loading, "Title", {0, 0.2f, -0.01f}, "DEVERE", 0.15f, Color::Hex(0xFFE2A8), 301);
  look::Words(loading, "Hint", {0, -0.1f, -0.01f}, "tag them all", 0.08f, kWhite, 301);
  // Comes last because it ties together what was made before: the game, the camera and the loading
  // backdrop.
  auto& controller = scene.Create("DevereScene").Add<DevereGameSceneController>();
  controller.GameController = &game;
  controller.CameraController = &follow;
  controller.LoadingBG = loading.GetHandle();
}

void RegisterDevereGame(Engine& engine, GameRegistry& registry) {
  // The level object is registered under the name that the scene controller itself declares, so
  // the two cannot drift apart.
  engine.RegisterTemplate(kBundle, DevereGameSceneController::environmentNames, BuildLevelObject);
  RegisterTemplates(engine);
  GameEntry entry;
  entry.id = 37;
  entry.enumName = "Devere";
  entry.title = "DEVERE";
  entry.scene = "DevereScene";
  entry.portrait = true;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildDevereScene;
  entry.instructions =
      "Tilt the board left and right to steer; tilt it forward to run faster.\nRun close past the players "
      "to tag them: they chase you. Boosters shake them off; a cutter, a vent or a catch stops you: twist "
      "left and right to run on. At the end of each level twist fast to kick the dummy far.";
  // Makes a new player on each call, owned by whoever asked for it.
  entry.player = [] { return std::make_unique<DeverePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
