/*
 * Builds the dance game out of code: the animation clips, the objects of the stage, the charts of
 * steps and the scene that holds them. RegisterDanceGame hands the engine two templates, the
 * environment and a single step, and gives the registry an entry whose build function is
 * BuildDanceScene. That scene holds only the view, the HUD, the sounds and a loading panel, while
 * BuildDanceEnvironment creates the playing field and fills in the pointers through which
 * DDGameController reaches its parts. During play the controller reports moments by name through
 * onEvent, and OnEvent turns them into sparks, texts and sounds. Objects, clips and triggers are
 * tied together by name, so a renamed child must be renamed in its clip as well.
 */
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/pointer/dance/dance.h"
#include "games/pointer/dance/dance_layout.h"
#include "games/pointer/dance/dance_player.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"

#include <cmath>
#include <memory>

namespace corvane {

using namespace dance_layout;

namespace {

// The bundle from which BuildDanceScene loads the sounds that OnEvent plays by name.
constexpr const char* kSoundBundle = "dancedance/dancesounds";
constexpr Color kNight = Color::Hex(0x0B0420);
constexpr Color kPink = Color::Hex(0xFF4FA3);
constexpr Color kCyan = Color::Hex(0x27D7F5);
constexpr Color kGold = Color::Hex(0xFFC531);
constexpr Color kViolet = Color::Hex(0xA64DFF);
constexpr Color kMint = Color::Hex(0x5CFFB0);

// Forms a texture key from the asset folder, a colon and the picture's name, so every picture of
// the game comes from the one folder that the templates are registered under too.
std::string Picture(const std::string& name) {
  return std::string(DDAssetBundleLoadingController::ASSET_FOLDER_PATH) + ":" + name;
}

// Opposite sides share a colour, the centre has its own, and the four diagonals fall through to
// gold. Nodes, pad tiles and hit effects all take their colour from here, which keeps a cell
// recognisable across the stage.
Color CellColor(DirectionType type) {
  switch (type) {
    case DirectionType::Top:
    case DirectionType::Bottom:
      return kPink;
    case DirectionType::Left:
    case DirectionType::Right:
      return kCyan;
    case DirectionType::Center:
      return kViolet;
    default:
      return kGold;
  }
}

// ---- Animations -----------------------------------------------------------------------------------------

using P = AnimatedProperty;

// Returns the clip still open to change, so the caller can add curves before the clip goes into a
// controller. The length does not follow from the curves: their last key has to be placed to match
// it by hand.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

/// A step: laid out it waits in full colour, in play it pulses, missed it greys, parked it fades.
std::shared_ptr<const AnimatorController> StepAnimations() {
  // Built on the first call and then shared by all steps, as with the other controllers below. An
  // edit here therefore changes each step alike.
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    // Writes all four colour channels with constants, so a state that uses it states its full
    // colour and does not depend on what the greyed state had set before.
    auto tint = [](AnimationClip& clip, float value, float alpha) {
      clip.Curve(P::ColorR, AnimationCurve::Constant(value))
          .Curve(P::ColorG, AnimationCurve::Constant(value))
          .Curve(P::ColorB, AnimationCurve::Constant(value))
          .Curve(P::Alpha, AnimationCurve::Constant(alpha));
    };
    auto laid = Clip("Laid", 0.1f);
    tint(*laid, 1, 1);
    auto active = Clip("Active", 0.5f, true);
    tint(*active, 1, 1);
    // The pulse swells to 1.08 at half time. The first and last keys are both 1, so the loop
    // closes without a jump.
    active
        ->Curve(P::ScaleX,
                AnimationCurve({{0, 1}, {0.25f, 1.08f}, {0.5f, 1}}, AnimationCurve::Interpolation::Smooth))
        .Curve(P::ScaleY,
               AnimationCurve({{0, 1}, {0.25f, 1.08f}, {0.5f, 1}}, AnimationCurve::Interpolation::Smooth));
    // The three channels fall to different values, with blue kept highest, so a missed step turns
    // a cool grey and not a plain one. Halfway, at 0.15 s, red stands at 0.71, alpha at 0.8 and
    // the scale at 0.925.
    auto grey = Clip("Grey", 0.3f);
    grey->Curve(P::ColorR, AnimationCurve::Line(0, 1, 0.3f, 0.42f))
        .Curve(P::ColorG, AnimationCurve::Line(0, 1, 0.3f, 0.4f))
        .Curve(P::ColorB, AnimationCurve::Line(0, 1, 0.3f, 0.5f))
        .Curve(P::Alpha, AnimationCurve::Line(0, 1, 0.3f, 0.6f))
        .Curve(P::ScaleX, AnimationCurve::Line(0, 1, 0.3f, 0.85f))
        .Curve(P::ScaleY, AnimationCurve::Line(0, 1, 0.3f, 0.85f));
    // Full colour with alpha 0: the step is there but cannot be seen. As the default state below,
    // it also keeps a newly built step hidden until a trigger arrives.
    auto parked = Clip("Parked", 0.1f);
    tint(*parked, 1, 0);
    c->AddState("Parked", parked);
    c->AddState("Laid", laid);
    c->AddState("Active", active);
    c->AddState("Grey", grey);
    c->defaultState = "Parked";
    // Triggers and states carry different names here: DeActivate leads to Parked and Desaturate to
    // Grey. Code that drives a step has to use the trigger's name.
    for (const char* trigger : {"Init", "Activate", "DeActivate", "Desaturate"})
      c->AddParameter(trigger, AnimatorController::ParameterType::Trigger);
    c->AddTransition("", "Laid").If("Init");
    c->AddTransition("", "Active").If("Activate");
    c->AddTransition("", "Parked").If("DeActivate");
    c->AddTransition("", "Grey").If("Desaturate");
    return c;
  }();
  return controller;
}

/// A node: "Hit" flashes a ring of light that swells and fades.
std::shared_ptr<const AnimatorController> NodeAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = Clip("Idle", 0.1f);
    // Idle holds the ring at alpha 0, so nothing of it shows between hits. "Flash" is the child
    // that BuildNode creates under the node, and the two names must stay equal.
    idle->Curve(P::Alpha, AnimationCurve::Constant(0), "Flash");
    auto hit = Clip("Hit", 0.4f);
    // Light and size run against each other over 0.4 s: while the alpha falls from 1 to 0 the ring
    // grows to 2.2 times its size, so it is faintest where it is widest.
    hit->Curve(P::Alpha, AnimationCurve::Line(0, 1, 0.4f, 0), "Flash")
        .Curve(P::ScaleX, AnimationCurve::Line(0, 1, 0.4f, 2.2f), "Flash")
        .Curve(P::ScaleY, AnimationCurve::Line(0, 1, 0.4f, 2.2f), "Flash");
    c->AddState("Idle", idle);
    c->AddState("Hit", hit);
    c->AddParameter("Hit", AnimatorController::ParameterType::Trigger);
    c->AddTransition("", "Hit").If("Hit");
    // The way back is by exit time and not by a trigger, so a caller fires Hit and has nothing to
    // reset.
    c->AddTransition("Hit", "Idle").AtExitTime(1);
    return c;
  }();
  return controller;
}

/// The grid: a trigger per outer cell pops that cell's node.
std::shared_ptr<const AnimatorController> GridAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Rest");
    for (DirectionType type : kCells) {
      // The centre gets no state and no trigger in this controller, unlike in the pad's, which
      // covers all nine cells.
      if (type == DirectionType::Center) continue;
      // One name serves as state, trigger and path of the child to scale. It works because
      // BuildNode names each node with the same DirectionName.
      const std::string name = DirectionName(type);
      auto pop = Clip(name, 0.3f);
      // A quick rise to 1.28 in the first 0.1 s and a slower return over the remaining 0.2 s,
      // ending at the size it began with.
      const AnimationCurve curve({{0, 1}, {0.1f, 1.28f}, {0.3f, 1}}, AnimationCurve::Interpolation::Smooth);
      pop->Curve(P::ScaleX, curve, name).Curve(P::ScaleY, curve, name);
      c->AddState(name, pop);
      c->AddParameter(name, AnimatorController::ParameterType::Trigger);
      c->AddTransition("", name).If(name);
    }
    // Rest has no clip, so the grid stands still until the first trigger.
    c->defaultState = "Rest";
    return c;
  }();
  return controller;
}

/// The pad: a trigger per cell lights that tile, which glows down again.
std::shared_ptr<const AnimatorController> PadAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Dark");
    for (DirectionType type : kCells) {
      const std::string name = DirectionName(type);
      auto light = Clip(name, 0.7f);
      // The path must match the names given in BuildPad, for example "TileTop/Light" if the cell's
      // name is Top. The glow ends at alpha 0.15, the same value the light is built with, so a
      // tile returns to its first look.
      light->Curve(P::Alpha, AnimationCurve::Line(0, 1, 0.7f, 0.15f), "Tile" + name + "/Light");
      c->AddState(name, light);
      c->AddParameter(name, AnimatorController::ParameterType::Trigger);
      c->AddTransition("", name).If(name);
    }
    c->defaultState = "Dark";
    return c;
  }();
  return controller;
}

/// The equaliser: bars that leap in a loop of two bars' time.
std::shared_ptr<const AnimatorController> EqualizerAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    // The length of 2 fits the nine keys below, which are set 0.25 apart: the last, k = 8, falls
    // exactly on the end of the loop.
    auto loop = Clip("Bounce", 2, true);
    for (int i = 0; i < kEqualizerBars; ++i) {
      AnimationCurve curve({}, AnimationCurve::Interpolation::Smooth);
      for (int k = 0; k <= 8; ++k) {
        const float t = static_cast<float>(k) * 0.25f;
        // Heights lie between 0.3 and 1, so a bar never vanishes. Bar 0 starts at 0.3 and at k = 1
        // reaches 0.3 + 0.7 * |sin 2.7|, about 0.6. The bars start between 0.3 and about 0.43, and
        // the closing key is fixed at 0.3, so the step back to the start of the loop stays small.
        const float h =
            k == 8 ? 0.3f : 0.3f + 0.7f * std::fabs(std::sin(static_cast<float>(i * 7 + k * 3) * 0.9f));
        curve.Add({t, h});
      }
      // Scales the bar's own object and not its fill, so that the bar grows from its foot;
      // BuildEqualizer sets the two up for this.
      loop->Curve(P::ScaleY, curve, "Bar" + std::to_string(i));
    }
    c->AddState("Bounce", loop);
    return c;
  }();
  return controller;
}

// ---- Objects --------------------------------------------------------------------------------------------

/// A step marker: its picture, its trigger and its animations.
void BuildStep(Object& step) {
  Scene& scene = step.GetScene();
  auto& sprite = step.Add<SpriteRenderer>();
  sprite.size = {kStepSize, kStepSize};
  sprite.sortingOrder = kStepOrder;
  auto& body = step.Add<Rigidbody2D>();
  // A kinematic body is not moved by gravity or forces. The step's place comes from its transform
  // and that of its parent, which is how the scroller can carry it.
  body.SetKinematic(true);
  auto& box = step.Add<BoxCollider2D>();
  // The trigger box is much smaller than the picture, 0.5 by 0.3 against 1.15 square, so contact
  // is judged near the middle of the arrow and not at its edge.
  box.size = {kStepBox.x, kStepBox.y};
  box.SetTrigger(true);
  // The box starts switched off, so a step that is only waiting touches nothing. DirectionStep
  // gets a pointer to it below, along with the sprite and the animator.
  box.SetEnabled(false);
  auto& animator = step.Add<Animator>();
  animator.controller = StepAnimations();
  auto& controller = step.Add<DirectionStep>();
  controller.SpriteRef = &sprite;
  controller.ColliderRef = &box;
  controller.AnimatorRef = &animator;
  (void)scene;
}

/// A cell of the grid: an unlit and a lit plate, the cell's arrow, its trigger and the detector above.
DirectionNode& BuildNode(Object& grid, DirectionType type) {
  Scene& scene = grid.GetScene();
  const std::string name = DirectionName(type);
  const Vec2 at = CellPosition(type);
  Object& node = scene.Create(name, &grid);
  node.GetTransform().SetLocalPosition({at.x, at.y, 0});
  const Color color = CellColor(type);
  auto& controller = node.Add<DirectionNode>();
  controller.directionType = type;
  // The node has two plates of equal size in the same place, of which one is meant to show at a
  // time. What belongs to a plate, the rim here and the halo below, is its child and so appears
  // and disappears with it.
  Object& inactive = look::Shape(node, "InactiveNode", {0, 0, 0.1f}, {kNodeSize, kNodeSize},
                                 Color::Hex(0x2A1248, 0.85f), kNodeOrder, 0.28f);
  // The rim is 0.1 larger than the plate and drawn one order behind it, which leaves a border of
  // 0.05 on each side.
  look::Shape(inactive, "Rim", {0, 0, 0.01f}, {kNodeSize + 0.1f, kNodeSize + 0.1f}, color.WithAlpha(0.35f),
              kNodeOrder - 1, 0.32f);
  Object& active = look::Shape(node, "ActiveNode", {0, 0, 0.1f}, {kNodeSize, kNodeSize},
                               color.WithAlpha(0.9f), kNodeOrder, 0.28f);
  Object& halo = look::Shape(active, "Halo", {0, 0, 0.02f}, {kNodeSize * 1.7f, kNodeSize * 1.7f},
                             color.WithAlpha(0.55f), kNodeOrder - 2);
  halo.Get<SpriteRenderer>()->texture = Picture("Glow");
  // The node starts unlit; the controller receives both plates below so that it can swap them.
  active.SetActive(false);
  // The cell's own arrow, faint, so the grid reads as a dance floor of directions.
  Object& mark = look::Shape(node, "Mark", {0, 0, 0.05f}, {kNodeSize * 0.62f, kNodeSize * 0.62f},
                             Color{1, 1, 1, 0.4f}, kNodeOrder + 1);
  // The same picture that DanceSettings assigns to steps of this direction, so the mark on the
  // floor and the falling arrow match.
  mark.Get<SpriteRenderer>()->texture = Picture(std::string("Step") + name);
  // Built with alpha 0 so that it is unseen until the Hit clip drives it. The name has to stay
  // "Flash", since the clip finds it by that.
  Object& flash =
      look::Shape(node, "Flash", {0, 0, 0.04f}, {kNodeSize, kNodeSize}, color.WithAlpha(0), kNodeOrder + 2);
  flash.Get<SpriteRenderer>()->texture = Picture("Glow");
  controller.ActiveNode = &active;
  controller.InactiveNode = &inactive;
  auto& box = node.Add<BoxCollider2D>();
  box.size = {kNodeBox.x, kNodeBox.y};
  box.SetTrigger(true);
  auto& animator = node.Add<Animator>();
  animator.controller = NodeAnimations();
  controller._DirectionNodeAnimator = &animator;
  Object& detector = scene.Create("EntryDetector", &node);
  // A step comes from above, so it meets this box first and the node's own 1.5 units later. The
  // rows are 2.3 apart, so the detector lies between its cell and the one above: for the centre
  // row at -1.1 it stands at 0.4, below the top row at 1.2.
  detector.GetTransform().SetLocalPosition({0, kDetectorAbove, 0});
  auto& detectorBox = detector.Add<BoxCollider2D>();
  detectorBox.size = {kNodeBox.x, kNodeBox.y};
  detectorBox.SetTrigger(true);
  auto& entry = detector.Add<DirectionNodeEntryDetector>();
  // Carries the same direction as the node, so a step that passes can be compared with the cell
  // the detector belongs to.
  entry.directionType = type;
  controller.entryDetector = &entry;
  return controller;
}

/// The dancer: a round-headed figure with swinging arms, in the stage's colours.
DDCharcterController& BuildDancer(Object& parent) {
  Scene& scene = parent.GetScene();
  Object& dancer = scene.Create("Dancer", &parent);
  // Relative to the pad, whose centre is at -6.55, so the dancer's middle comes to -5.8 in the
  // world.
  dancer.GetTransform().SetLocalPosition({0, 0.75f, -0.3f});
  // Order kPadOrder + 2 puts the shadow above the tiles and their lights but still beneath the
  // whole dancer, which begins at kDancerOrder.
  look::Shape(dancer, "Shadow", {0, -0.78f, 0.1f}, {0.9f, 0.22f}, Color{0, 0, 0, 0.35f}, kPadOrder + 2,
              0.11f);
  look::Shape(dancer, "LegL", {-0.16f, -0.48f, 0}, {0.16f, 0.55f}, Color::Hex(0x1A0B2E), kDancerOrder, 0.08f);
  look::Shape(dancer, "LegR", {0.16f, -0.48f, 0}, {0.16f, 0.55f}, Color::Hex(0x1A0B2E), kDancerOrder, 0.08f);
  // Limbs are drawn at kDancerOrder and the body one above, so the inner ends of arms and legs
  // disappear behind it. The stripe, the hair and the shades lie one higher again.
  look::Shape(dancer, "Body", {0, 0.05f, 0}, {0.62f, 0.7f}, kCyan, kDancerOrder + 1, 0.22f);
  look::Shape(dancer, "Stripe", {0, 0.05f, -0.01f}, {0.62f, 0.12f}, kPink, kDancerOrder + 2);
  Object& armL = look::Shape(dancer, "ArmL", {-0.42f, 0.2f, 0}, {0.14f, 0.5f}, kCyan, kDancerOrder, 0.07f);
  armL.GetTransform().SetLocalEuler({0, 0, -35});
  Object& armR = look::Shape(dancer, "ArmR", {0.42f, 0.2f, 0}, {0.14f, 0.5f}, kCyan, kDancerOrder, 0.07f);
  armR.GetTransform().SetLocalEuler({0, 0, 35});
  look::Shape(dancer, "Head", {0, 0.66f, 0}, {0.5f, 0.5f}, Color::Hex(0xFFD6B0), kDancerOrder + 1, 0.25f);
  look::Shape(dancer, "Hair", {0, 0.86f, -0.01f}, {0.54f, 0.2f}, Color::Hex(0x3A1A5C), kDancerOrder + 2,
              0.1f);
  look::Shape(dancer, "Shades", {0, 0.66f, -0.01f}, {0.4f, 0.1f}, Color::Hex(0x1A0B2E), kDancerOrder + 2,
              0.05f);
  // Drawn behind the head but wider, 0.62 against 0.5, so just 0.06 shows at each side, like the
  // cups of a pair of headphones.
  look::Shape(dancer, "Phones", {0, 0.7f, 0.01f}, {0.62f, 0.16f}, kPink, kDancerOrder, 0.08f);
  return dancer.Add<DDCharcterController>();
}

/// The pad of nine tiles under the dancer.
DancingPadController& BuildPad(Object& environment) {
  Scene& scene = environment.GetScene();
  Object& pad = scene.Create("DancingPad", &environment);
  pad.GetTransform().SetPosition({kPadCentre.x, kPadCentre.y, 0});
  // Three tiles of 0.5 and a margin of 0.3 make a frame 1.8 across, drawn one order behind the
  // tiles.
  look::Shape(pad, "Frame", {0, 0, 0.2f}, {kPadTile * 3 + 0.3f, kPadTile * 3 + 0.3f}, Color::Hex(0x1A0B2E),
              kPadOrder - 1, 0.18f);
  for (DirectionType type : kCells) {
    const std::string name = DirectionName(type);
    // The cell's column and row become a place on the pad: TopLeft, at (-1, 1), goes to (-0.5,
    // 0.5). The pad thus repeats the grid on a small scale. Tiles are drawn 0.06 smaller than
    // their spacing, which leaves the gaps between them.
    const Vec2 offset = CellOffset(type) * kPadTile;
    Object& tile = look::Shape(pad, "Tile" + name, {offset.x, offset.y, 0.1f},
                               {kPadTile - 0.06f, kPadTile - 0.06f}, Color::Hex(0x341A5A), kPadOrder, 0.08f);
    // A child of the tile, one order above it. The pad's clips reach it by the path of tile name
    // and "Light".
    Object& light = look::Shape(tile, "Light", {0, 0, -0.01f}, {kPadTile - 0.06f, kPadTile - 0.06f},
                                CellColor(type).WithAlpha(0.15f), kPadOrder + 1, 0.08f);
    (void)light;
  }
  auto& animator = pad.Add<Animator>();
  animator.controller = PadAnimations();
  auto& controller = pad.Add<DancingPadController>();
  controller._dancingPadAnimator = &animator;
  return controller;
}

/// The backdrop: a night sky over a skyline, a video wall of lights behind the grid that loops while
/// playing, and beams that sweep over it.
DDBackgroundVideoplayerController& BuildStage(Object& environment) {
  Scene& scene = environment.GetScene();
  // Half the view's height times its ratio of width to height gives 3.7, and 0.4 is added so that
  // the sky reaches past both sides: about 8.2 wide for a view of 7.4.
  const float halfWidth = kViewHalfHeight * 390.0f / 844.0f + 0.4f;
  Object& stage = scene.Create("Stage", &environment);
  stage.GetTransform().SetPosition({0, 0, 6});
  Object& sky = look::Shape(stage, "Sky", {0, 0, 0.5f}, {halfWidth * 2, kViewHalfHeight * 2 + 0.4f},
                            {1, 1, 1}, kSkyOrder);
  sky.Get<SpriteRenderer>()->texture = Picture("Stage");
  Object& video = scene.Create("BackgroundVideo", &stage);
  video.GetTransform().SetLocalPosition({0, kWallCentreY, 0});
  // The player keeps plain pointers to the wall, scan line, sign, beams and lights set below, and
  // its Update moves them. Removing one of these objects from the stage means clearing its pointer
  // too; the beams and lights are used there without a check for null.
  auto& player = video.Add<StageVideo>();
  Object& wall = look::Shape(video, "Wall", {0, 0, 0.1f}, kWallSize, {1, 1, 1, 0.3f}, kSkyOrder + 2, 0.2f);
  auto* wallSprite = wall.Get<SpriteRenderer>();
  wallSprite->texture = Picture("Wall");
  // The picture is laid twice across and 2.2 times up the wall; Update then shifts it upward or
  // downward through uvOffset.
  wallSprite->uvScale = {2, 2.2f};
  player.wall = wallSprite;
  // A scan line that runs down the wall, and the show's name in neon over it.
  Object& scan = look::Shape(video, "Scan", {0, 0, 0.05f}, {kWallSize.x, 0.35f}, kCyan.WithAlpha(0.18f),
                             kSkyOrder + 3, 0.1f);
  player.scan = &scan;
  auto& sign = look::Words(video, "Sign", {0, StageVideo::kSignY, 0.02f}, "BEAT BOX", StageVideo::kSignSize,
                           kPink.WithAlpha(0.7f), kSkyOrder + 3);
  sign.outline = Color::Hex(0xFFFFFF, 0.35f);
  player.sign = &sign;
  // Shared by the beams, which use the first three colours, and the bulbs, which go round all
  // four.
  const Color beams[] = {kPink, kCyan, kGold, kViolet};
  for (int i = 0; i < 3; ++i) {
    const float x = -2.4f + static_cast<float>(i) * 2.4f;
    Object& beam = look::Shape(stage, "Beam" + std::to_string(i), {x, -1, 0}, {1.6f, 11},
                               beams[i].WithAlpha(0.22f), kSkyOrder + 4);
    auto* sprite = beam.Get<SpriteRenderer>();
    sprite->texture = Picture("Beam");
    // With the pivot at the middle of the top edge, turning the beam swings its foot while the top
    // stays put, like a lamp hung from the ceiling.
    sprite->pivot = {0.5f, 1};
    // Replaces the place given to Shape above. The top of the beam is now 0.3 above the edge of
    // the view, so its hanging point is out of sight.
    beam.GetTransform().SetLocalPosition({x, kViewHalfHeight + 0.3f, 0});
    // The order of adding matters: Update derives each beam's phase from its index, and does the
    // same for the bulbs.
    player.beams.push_back(sprite);
  }
  for (int i = 0; i < 10; ++i) {
    // Ten bulbs from -3.2 to 3.19, so the row is centred on the stage.
    const float x = -3.2f + static_cast<float>(i) * 0.71f;
    Object& bulb = look::Shape(stage, "Bulb" + std::to_string(i), {x, kViewHalfHeight - 1.75f, 0},
                               {0.4f, 0.4f}, beams[i % 4], kSkyOrder + 5);
    bulb.Get<SpriteRenderer>()->texture = Picture("Glow");
    player.lights.push_back(bulb.Get<SpriteRenderer>());
  }
  auto& controller = video.Add<DDBackgroundVideoplayerController>();
  controller._videoPLayer = &player;
  return controller;
}

/// The equaliser in two banks beside the pad.
DDHorizontalEqualizerController& BuildEqualizer(Object& environment) {
  Scene& scene = environment.GetScene();
  Object& equalizer = scene.Create("Equalizer", &environment);
  equalizer.GetTransform().SetPosition({0, kEqualizerBaseY, 1});
  const Color colors[] = {kMint, kCyan, kPink, kGold};
  for (int i = 0; i < kEqualizerBars; ++i) {
    const int half = kEqualizerBars / 2;
    const float x =
        i < half ? -3.35f + static_cast<float>(i) * 0.32f : 1.43f + static_cast<float>(i - half) * 0.32f;
    // An empty object at the foot of the bar. The fill is 1.4 high and raised by half of that, so
    // its lower edge sits on this origin, and scaling the object makes the bar grow upward. At the
    // smallest scale of 0.3 it is 0.42 high.
    Object& bar = scene.Create("Bar" + std::to_string(i), &equalizer);
    bar.GetTransform().SetLocalPosition({x, 0, 0});
    Object& fill = look::Shape(bar, "Fill", {0, 0.7f, 0}, {0.22f, 1.4f}, colors[i % 4].WithAlpha(0.85f),
                               kPadOrder, 0.06f);
    (void)fill;
  }
  auto& animator = equalizer.Add<Animator>();
  animator.controller = EqualizerAnimations();
  auto& controller = equalizer.Add<DDHorizontalEqualizerController>();
  controller._horizontalAnimator = &animator;
  return controller;
}

// ---- Effects of the game's moments -------------------------------------------------------------------

void RisingText(Scene& scene, Vec3 at, std::string text, Color color, float size) {
  // Takes only x and y from the point and sets the depth itself. The label is made empty and gets
  // its text through Show, once speed and lifetime are set.
  auto& label = look::Words(scene, "Points", {at.x, at.y, -2}, "", size, color, kEffectOrder + 5);
  label.outline = Color::Hex(0x1A0B2E, 0.85f);
  auto& rise = label.GetObject().Add<FloatingText>();
  rise.riseSpeed = 1.4f;
  rise.lifetime = 0.8f;
  rise.Show(std::move(text));
}

// Answers an event of the game with effects and a sound. The cell gives both place and colour; a
// name that is not listed does nothing.
void OnEvent(Scene& scene, const std::string& event, DirectionType cell) {
  auto play = [&](const char* name) {
    // Looks the player up each time and stays silent when the scene has none.
    if (auto* sounds = scene.FindComponent<GameSounds>()) sounds->Play(name);
  };
  const Vec2 at = CellPosition(cell);
  const Vec3 point{at.x, at.y, -1};
  const Color color = CellColor(cell);
  if (event == "hit" || event == "bonus") {
    // A bonus runs through the same steps as a hit with larger values: 22 sparks in place of 12,
    // and a wider flash.
    const bool bonus = event == "bonus";
    SparkBurst::Spawn(scene, point, {color, Color{1, 1, 1}, kGold}, bonus ? 22 : 12, bonus ? 6.5f : 4.5f);
    GlowFlash::Spawn(scene, point + Vec3{0, 0, 0.1f}, color, 0.8f, bonus ? 3.2f : 2.2f, 0.4f, Picture("Glow"),
                     kEffectOrder);
    // The centre step is the one that goes with the twist, so its text speaks of a spin; elsewhere
    // a bonus is named for the late move that earned it.
    if (cell == DirectionType::Center) {
      RisingText(scene, point + Vec3{0, 0.6f, 0}, bonus ? "DOUBLE SPIN!" : "SPIN!", kViolet, 0.45f);
    } else {
      RisingText(scene, point + Vec3{0, 0.6f, 0}, bonus ? "x2 LATE!" : "NICE", bonus ? kGold : Color{1, 1, 1},
                 bonus ? 0.5f : 0.38f);
    }
    // The shake is kept for the bonus, and is left out when the view has no CameraShake.
    if (auto* shake = scene.FindComponent<CameraShake>(); shake && bonus) shake->Shake(0.05f, 0.15f);
    play(bonus ? "Bonus" : "Hit");
  } else if (event == "miss") {
    // Keeps the column of the missed step but not its row: the text appears just above the
    // catcher, at -4.2, where the step ends its way.
    RisingText(scene, {at.x, kCatcherY + 0.6f, -2}, "MISS", Color::Hex(0x9A8FB0), 0.4f);
    play("Miss");
  } else if (event == "select") {
    play("Select");
  } else if (event == "twist") {
    GlowFlash::Spawn(scene, point, kViolet, 1, 3.5f, 0.6f, Picture("Glow"), kEffectOrder);
    play("Twist");
  } else if (event == "level") {
    // Bursts at a fixed place in the upper middle, because a new level belongs to no cell.
    SparkBurst::Spawn(scene, {0, 3, -1}, {kPink, kCyan, kGold, kMint}, 30, 7);
    play("LevelUp");
  }
}

// ---- The environment --------------------------------------------------------------------------------------

}  // namespace

// The builder behind the environment template. It creates the parts in turn and enters each in
// DDGameController, so the game's code needs no search by name for them. A new part has to be both
// built and entered here.
void BuildDanceEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  auto& root = environment.Add<DDGameEnvironment>();
  auto& game = environment.Add<DDGameController>();
  root.GameController = &game;

  DDBackgroundVideoplayerController& video = BuildStage(environment);
  game.videoController = &video;
  game.equalizerController = &BuildEqualizer(environment);

  // The lane under each column, so the eye follows a step down to its node.
  for (int column = -1; column <= 1; ++column) {
    // Columns -1, 0 and 1 give -2.3, 0 and 2.3, the same x that CellPosition uses. Each lane is 14
    // long around 1.5, so it runs from above the view's top at 8 to -5.5, below the catcher.
    const float x = static_cast<float>(column) * kColumnSpacing;
    look::Shape(environment, "Lane" + std::to_string(column + 1), {x, 1.5f, 2}, {kNodeSize * 0.9f, 14},
                Color::Hex(0xFFFFFF, 0.05f), kSkyOrder + 6, 0.4f);
  }

  Object& grid = scene.Create("DirectionTarget", &environment);
  auto& targets = grid.Add<DirectionTargetController>();
  // The list follows the order of kCells, so the node at an index belongs to the cell at that
  // index, with the centre at 4.
  for (DirectionType type : kCells) targets.DirectionNodeList.push_back(&BuildNode(grid, type));
  // The animator sits on the parent of the nodes because the clips in GridAnimations name the
  // nodes as children.
  auto& gridAnimator = grid.Add<Animator>();
  gridAnimator.controller = GridAnimations();
  targets._directionTargetAnimator = &gridAnimator;
  game.directionTargetController = &targets;

  Object& scroller = scene.Create("VerticalScrolling", &environment);
  scroller.GetTransform().SetPosition({0, kScrollerStartY, 0});
  auto& scrolling = scroller.Add<VerticalScrolling>();
  game.verticalScrolling = &scrolling;
  // Being a child of the scroller, this header moves with it, and so do the steps laid out under
  // it. The parked header below hangs on the environment and stays where it is.
  Object& activeHeader = scene.Create("ActiveHeader", &scroller);
  Object& parked = scene.Create("DeActiveHeader", &environment);
  parked.GetTransform().SetPosition({kParkedAt.x, kParkedAt.y, 0});
  // Parked steps wait out of sight: nothing of them is drawn until they are laid out again.
  parked.SetActive(false);
  // At the same place as the parked header but an object of its own, so it is not switched off
  // together with it.
  Object& reset = scene.Create("ResetStepPosition", &environment);
  reset.GetTransform().SetPosition({kParkedAt.x, kParkedAt.y, 0});

  Object& generatorObject = scene.Create("DDPatternGenerator", &environment);
  auto& generator = generatorObject.Add<DDPatternGenerator>();
  generator.ActiveHeader = &activeHeader;
  generator.DeActiveHeader = &parked;
  generator.ResetStepPosition = &reset;
  // The settings tell which picture and which interval value a step gets; the charts below tell
  // which steps come.
  generator.settings = DanceSettings();
  generator.DDMusicDataList = DanceCharts();
  game.patternGenerator = &generator;

  Object& catcher = scene.Create("DDLevelController", &environment);
  catcher.GetTransform().SetPosition({0, kCatcherY, 0});
  auto& catcherBox = catcher.Add<BoxCollider2D>();
  // At 12 wide it covers all three columns. Its upper edge is at -4.6, so a step, 0.15 high from
  // its middle down, touches it at -4.45. By then it has left the bottom row's node box, which it
  // clears at -3.65.
  catcherBox.size = {12, 0.4f};
  catcherBox.SetTrigger(true);
  game.levelController = &catcher.Add<DDLevelContoller>();

  Object& input = scene.Create("DDInputController", &environment);
  auto& reader = input.Add<DDInputController>();
  // The scripted DancePlayer tilts by 0.2, beyond this limit of 0.16, so its moves count as full
  // tilt. Raising the limit past 0.2 would weaken them.
  reader.MaxTiltX = kMaxTilt;
  reader.MaxTiltY = kMaxTilt;
  reader.Radius = kRadius;
  reader.Speed = kPointSpeed;
  reader.Delay = kDelay;
  game.inputController = &reader;

  DancingPadController& pad = BuildPad(environment);
  game.dancingPadController = &pad;
  // The dancer is a child of the pad, so the pad must be built first.
  game.dancer = &BuildDancer(pad.GetObject());
  game.ScoreIncremented = kScoreIncremented;

  Handle<Object> rootHandle = environment.GetHandle();
  // Holds a handle and not a reference, so an event that comes after the environment has gone
  // finds nothing and is dropped. The position passed by the game is not used: OnEvent works out
  // the place from the cell.
  game.onEvent = [rootHandle](const std::string& event, DirectionType cell, Vec3) {
    if (Object* o = rootHandle.Get()) OnEvent(o->GetScene(), event, cell);
  };
}

// ---- The stage's loop ---------------------------------------------------------------------------------

void StageVideo::Update() {
  if (sign) {
    // The name hangs near the top of the wall, but never up in the band where the score stands: on a
    // short screen the band reaches further down the wall, and the name comes down with it.
    Transform& t = sign->GetTransform();
    const float wallY = GetTransform().Position().y;
    // PlayTop is a height in the world, while the sign is placed relative to the wall, so the
    // wall's height is taken off, and the sign's size as well to keep all of it below the band.
    // With a band edge at 6.4, a size of 0.6 and the wall at 3.4, the limit would be 2.4.
    const float lowest = hud_band::PlayTop(GetEngine()) - kSignSize - wallY;
    const Vec3 at = t.LocalPosition();
    t.SetLocalPosition({at.x, std::min(kSignY, lowest), at.z});
  }
  // The sign is placed before this check so that it fits the screen even while the wall is
  // stopped. The clock below stands still meanwhile, so the show goes on from where it halted.
  if (!playing) return;
  time += static_cast<float>(GetEngine().DeltaTime());
  // The offset is kept within 0 to 1. One whole unit is one full picture, so the wrap cannot be
  // seen on a repeating texture.
  if (wall) wall->uvOffset = {0, std::fmod(time * 0.12f, 1.0f)};
  for (std::size_t i = 0; i < beams.size(); ++i) {
    // Each beam runs 1.7 radians ahead of the one before, so they do not swing in step. They turn
    // up to 24 degrees either way, with an alpha between 0.14 and 0.24.
    const float phase = static_cast<float>(i) * 1.7f;
    beams[i]->GetObject().GetTransform().SetLocalEuler({0, 0, std::sin(time * 0.9f + phase) * 24});
    beams[i]->tint.a = 0.14f + 0.1f * (0.5f + 0.5f * std::sin(time * 2.3f + phase));
  }
  if (scan) {
    // Goes from 0 to 1 in about 2.2 s. The line thus runs from half the wall's height above its
    // middle, 3.3, to 3.3 below, and starts again at the top.
    const float run = std::fmod(time * 0.45f, 1.0f);
    scan->GetTransform().SetLocalPosition({0, dance_layout::kWallSize.y * (0.5f - run), 0.05f});
  }
  if (sign) sign->color.a = 0.55f + 0.35f * (0.5f + 0.5f * std::sin(time * 3.1f));
  for (std::size_t i = 0; i < lights.size(); ++i) {
    // Negative halves of the wave are cut off, so a bulb rests at 0.35 for half of each round and
    // swells to 1 in the other. The shift of 0.8 per bulb makes the light run along the row
    // towards bulb 0.
    const float beat = std::sin(time * 4.2f + static_cast<float>(i) * 0.8f);
    lights[i]->tint.a = 0.35f + 0.65f * std::max(0.0f, beat);
  }
}

// ---- Charts -----------------------------------------------------------------------------------------------

const DDMusicSettings& DanceSettings() {
  // Built once and handed out by reference, as are the charts below.
  static const DDMusicSettings settings = [] {
    DDMusicSettings s;
    // One entry for each of the nine cells, so no direction that a chart may use is without a
    // picture.
    for (DirectionType type : kCells)
      s.DirectionInfoList.push_back({type, Picture(std::string("Step") + DirectionName(type))});
    // In the charts the longest value, 9, goes with the centre steps and no others, and the
    // diagonals all use Intervel3.
    s.IntervelInfoList = {{Intervel::Intervel1, 2},
                          {Intervel::Intervel2, 3},
                          {Intervel::Intervel3, 4},
                          {Intervel::Intervel4, 9}};
    return s;
  }();
  return settings;
}

const std::vector<DDMusicData>& DanceCharts() {
  using D = DirectionType;
  using I = Intervel;
  using T = MusicPatternType;
  // Names the MusicPattern type, so that the nested braces of steps in the charts have a definite
  // type to fill.
  auto pattern = [](T type, std::vector<MusicPatternData> steps) {
    return MusicPattern{type, std::move(steps)};
  };
  // A chart holds its patterns and then a list naming them in order, where one may appear more
  // than once. Pattern names count only within their chart: MusicPattern1 is a different row of
  // steps in each. A list must name only patterns its own chart defines, and MusicPattern4 exists
  // in charts 3 and 6 alone.
  static const std::vector<DDMusicData> charts = [&] {
    std::vector<DDMusicData> list;
    // Chart 1, 96 a minute: the four sides, one diagonal and one centre step.
    list.push_back(
        {DDMusic::Music1,
         {pattern(T::MusicPattern1, {{D::Top, I::Intervel2},
                                     {D::Top, I::Intervel1},
                                     {D::Left, I::Intervel2},
                                     {D::Right, I::Intervel3}}),
          pattern(T::MusicPattern2,
                  {{D::Bottom, I::Intervel2}, {D::TopRight, I::Intervel3}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Left, I::Intervel1},
                                     {D::Left, I::Intervel2},
                                     {D::Top, I::Intervel2},
                                     {D::Right, I::Intervel3}})},
         {T::MusicPattern1, T::MusicPattern2, T::MusicPattern3},
         4,
         96});
    // Chart 2, 112 a minute.
    list.push_back(
        {DDMusic::Music2,
         {pattern(T::MusicPattern1, {{D::Right, I::Intervel2},
                                     {D::Left, I::Intervel2},
                                     {D::Top, I::Intervel1},
                                     {D::Bottom, I::Intervel3}}),
          pattern(T::MusicPattern2,
                  {{D::Left, I::Intervel2}, {D::BottomLeft, I::Intervel3}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Bottom, I::Intervel1},
                                     {D::Bottom, I::Intervel2},
                                     {D::Right, I::Intervel2},
                                     {D::Top, I::Intervel3}})},
         {T::MusicPattern1, T::MusicPattern3, T::MusicPattern2, T::MusicPattern1},
         5,
         112});
    // Chart 3, 128 a minute.
    list.push_back(
        {DDMusic::Music3,
         {pattern(T::MusicPattern1, {{D::Top, I::Intervel1},
                                     {D::Right, I::Intervel2},
                                     {D::Bottom, I::Intervel2},
                                     {D::Left, I::Intervel3}}),
          pattern(T::MusicPattern2,
                  {{D::TopLeft, I::Intervel3}, {D::Right, I::Intervel2}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Left, I::Intervel1},
                                     {D::Right, I::Intervel2},
                                     {D::Left, I::Intervel1},
                                     {D::Right, I::Intervel3}}),
          pattern(T::MusicPattern4,
                  {{D::Bottom, I::Intervel2}, {D::BottomRight, I::Intervel3}, {D::Top, I::Intervel2}})},
         {T::MusicPattern1, T::MusicPattern3, T::MusicPattern2, T::MusicPattern4, T::MusicPattern1},
         6,
         128});
    // Chart 4, 112 a minute, with the second chart's tune.
    list.push_back(
        {DDMusic::Music4,
         {pattern(T::MusicPattern1, {{D::Left, I::Intervel1},
                                     {D::Top, I::Intervel1},
                                     {D::Right, I::Intervel2},
                                     {D::Bottom, I::Intervel2}}),
          pattern(T::MusicPattern2,
                  {{D::TopRight, I::Intervel3}, {D::Left, I::Intervel2}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Right, I::Intervel1},
                                     {D::Right, I::Intervel1},
                                     {D::Top, I::Intervel2},
                                     {D::Top, I::Intervel2}})},
         {T::MusicPattern1, T::MusicPattern2, T::MusicPattern3, T::MusicPattern1, T::MusicPattern2},
         6,
         112});
    // Charts 5 and 6, 128 a minute, with the third chart's tune; the sixth repeats for ever.
    list.push_back(
        {DDMusic::Music5,
         {pattern(T::MusicPattern1, {{D::Bottom, I::Intervel1},
                                     {D::Top, I::Intervel1},
                                     {D::Left, I::Intervel1},
                                     {D::Right, I::Intervel2}}),
          pattern(T::MusicPattern2,
                  {{D::BottomLeft, I::Intervel3}, {D::Top, I::Intervel2}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Left, I::Intervel1},
                                     {D::Bottom, I::Intervel1},
                                     {D::Right, I::Intervel1},
                                     {D::Top, I::Intervel2}})},
         {T::MusicPattern1, T::MusicPattern3, T::MusicPattern2, T::MusicPattern1, T::MusicPattern3},
         7,
         128});
    // Written out, this chart's list gives 4 + 4 + 3 + 3 + 4 + 3 = 21 steps, against 11 in the
    // first chart.
    list.push_back(
        {DDMusic::Music6,
         {pattern(T::MusicPattern1, {{D::Top, I::Intervel1},
                                     {D::Bottom, I::Intervel1},
                                     {D::Top, I::Intervel1},
                                     {D::Right, I::Intervel2}}),
          pattern(T::MusicPattern2,
                  {{D::TopLeft, I::Intervel3}, {D::Left, I::Intervel2}, {D::Center, I::Intervel4}}),
          pattern(T::MusicPattern3, {{D::Right, I::Intervel1},
                                     {D::Left, I::Intervel1},
                                     {D::Right, I::Intervel1},
                                     {D::Bottom, I::Intervel2}}),
          pattern(T::MusicPattern4,
                  {{D::BottomRight, I::Intervel3}, {D::Top, I::Intervel2}, {D::Bottom, I::Intervel2}})},
         {T::MusicPattern1, T::MusicPattern3, T::MusicPattern2, T::MusicPattern4, T::MusicPattern3,
          T::MusicPattern2},
         8,
         128});
    return list;
  }();
  return charts;
}

// ---- The scene --------------------------------------------------------------------------------------------

void BuildDanceScene(Scene& scene) {
  // The shake is added to the view's object, and OnEvent finds it through the scene.
  Object& view = BuildFlatView(scene, kViewHalfHeight, kNight);
  view.Add<CameraShake>();
  // The arrows come down from above the view: they come out from under the HUD's band, so that none
  // passes behind the score or the clock and neither covers the other.
  view.Add<HudBandCover>().colour = kNight;
  // The function passed in supplies the twist gauge for the run's frame. It uses the UIRoot if
  // there is one and makes it if not, so the gauge always has a parent.
  MiniGameController& run = BuildRunFrame(scene, "DanceHud", [](Scene& s) -> TwistGauge& {
    Object* ui = s.Find("UIRoot");
    return FillTwistGauge::Create(ui ? *ui : s.Create("UIRoot"));
  });
  Object* ui = scene.Find("UIRoot");
  auto& info = scene.Create("DanceInfo", ui).Add<HudController>();
  Object& root = scene.Create("DanceDanceScene");
  // These must be the names that OnEvent plays; a new sound has to be added in both places.
  root.Add<GameSounds>().Load(kSoundBundle, {"Hit", "Bonus", "Miss", "Select", "Twist", "LevelUp"});
  auto& controller = root.Add<DDAssetBundleLoadingController>();
  controller.miniGameController = &run;
  controller.hudController = &info;
  Object& loading = scene.Create("LoadingPanel");
  // At 20 by 40 it is far larger than the view. Its order of -50 lies above the backdrop and the
  // lanes, the highest of which is -94, but below the nodes, the pad and the steps.
  look::Paint(loading, {20, 40}, kNight, kSkyOrder + 50);
  loading.GetTransform().SetPosition({0, 0, 1});
  look::Words(loading, "Title", {0, 0.3f, -0.1f}, "BEAT BOX", 0.9f, kPink, kSkyOrder + 51);
  controller.LoadingPanel = &loading;
}

// Makes the game known to the engine and to the list of games. Both templates have to be
// registered before the scene needs them, since the scene itself contains only the loader and not
// the stage.
void RegisterDanceGame(Engine& engine, GameRegistry& registry) {
  const char* path = DDAssetBundleLoadingController::ASSET_FOLDER_PATH;
  engine.RegisterTemplate(path, DDAssetBundleLoadingController::environmentNames, BuildDanceEnvironment);
  engine.RegisterTemplate(path, DDPatternGenerator::kStepTemplate, BuildStep);
  GameEntry entry;
  entry.id = 18;
  entry.enumName = "BeatBox";
  entry.title = "BEAT BOX";
  entry.scene = "DanceDanceScene";
  entry.portrait = true;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildDanceScene;
  entry.instructions =
      "Tilt the board toward the arrow that is coming down to light its cell, and hold it as the arrow "
      "lands.\nMove late, once the arrow is close, for double points; keep the board level for a star and "
      "twist left and right.";
  // Makes a new player on each call, so the counters and the held tilt of an earlier run do not
  // carry over.
  entry.player = [] { return std::make_unique<DancePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
