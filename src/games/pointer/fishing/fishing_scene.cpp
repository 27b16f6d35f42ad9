/*
 * Builds the fishing game's objects in code and registers them as named templates.
 * RegisterFishingGame ties the names to builder functions under one path and adds the game's
 * entry, whose build function sets up the lasting frame: camera, gauge, sounds and game
 * controller. The environment builder makes the boat, rod, line and hook and wires their
 * components to each other by pointer, while the fish group holds spawn points and the names of
 * the fish and hazards to spawn. Those names must match the registered ones. Hook and cast events
 * come back through two callbacks that turn them into effects and sounds.
 */
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/pointer/fishing/fishing.h"
#include "games/pointer/fishing/fishing_look.h"
#include "games/pointer/fishing/fishing_player.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"

#include <cmath>

namespace corvane {
namespace {

using namespace fishing_look;

constexpr const char* kSoundBundle = "fishingmanenvironment/fishingsounds";
constexpr const char* kFishGroup = "FishGroup";
constexpr const char* kDeepSea = "DeepSeaBg";
// Half the width of a portrait view of 390 by 844: 7 * 390 / 844, about 3.23. Spawn points and the
// surface trigger are measured from it.
constexpr float kHalfWidth = kViewHalfHeight * 390.0f / 844.0f;

/// One kind of fish: its picture, its points and its size.
struct FishKind {
  const char* picture;
  int points;
  float scale;
  Vec2 size;  // of the picture, before the scale
};
constexpr FishKind kKinds[] = {
    {"Minnow", 10, 0.55f, {1.6f, 1.0f}},   {"Perch", 10, 0.65f, {1.6f, 1.0f}},
    {"Angel", 15, 0.7f, {1.6f, 1.0f}},     {"Tuna", 20, 0.8f, {1.6f, 1.0f}},
    {"Butterfly", 15, 0.6f, {1.6f, 1.0f}}, {"Lantern", 25, 0.7f, {1.6f, 1.0f}},
};
/// The five colourings of each kind.
constexpr Color kTints[5][6] = {
    {Color::Hex(0x9FD8FF), Color::Hex(0xFFB070), Color::Hex(0xFFE066), Color::Hex(0x8FB8FF),
     Color::Hex(0xFFD166), Color::Hex(0x9C8CFF)},
    {Color::Hex(0xB8F0C8), Color::Hex(0x9FE08A), Color::Hex(0x8FF0FF), Color::Hex(0xB0C4D8),
     Color::Hex(0xFF9FC8), Color::Hex(0x6FD0FF)},
    {Color::Hex(0xFFC0A8), Color::Hex(0xFF8A7A), Color::Hex(0xF0A0FF), Color::Hex(0xA0E8D8),
     Color::Hex(0x9FFFB0), Color::Hex(0xFF9A6A)},
    {Color::Hex(0xE0E8FF), Color::Hex(0xD8C070), Color::Hex(0xFF9AA8), Color::Hex(0x7FD0C0),
     Color::Hex(0xFFFFA0), Color::Hex(0x7A9AFF)},
    {Color::Hex(0xFFE0A0), Color::Hex(0xC0A0FF), Color::Hex(0xFFFFFF), Color::Hex(0xFFC070),
     Color::Hex(0x90E0FF), Color::Hex(0xC8FF8A)},
};

// Names count from 1, so index 0 is "Fish1". Registration and the fish group both use this
// function, which keeps their names the same.
std::string FishName(int i) { return "Fish" + std::to_string(i + 1); }

/// The parts every swimming thing has: a kinematic body and a trigger, tagged.
template <class Shape>
Shape& Trigger(Object& o, const char* tag) {
  o.SetTag(tag);
  // Kinematic, so that gravity and forces leave the object where its scripts put it.
  o.Add<Rigidbody2D>().SetKinematic(true);
  auto& shape = o.Add<Shape>();
  shape.SetTrigger(true);
  return shape;
}

void BuildFish(Object& root, const FishKind& kind, Color tint, bool swimsRight, int points, int fishType) {
  auto& box = Trigger<BoxCollider2D>(root, fishing_tags::kFish);
  // The trigger is smaller than the picture, so fins and tail do not count as a touch: a picture
  // of 1.6 by 1 gets a box of 1.2 by 0.55 before scaling.
  box.size = {kind.size.x * 0.75f, kind.size.y * 0.55f};
  auto& fish = root.Add<FishMovement>();
  fish.points = points;
  fish.fishType = fishType;
  fish.fishScale = kind.scale;
  fish.isLeftSide = swimsRight;
  // The pictures face left, so a fish that swims right is mirrored by a negative x scale. Code
  // that measures the fish must take the absolute scale.
  root.GetTransform().SetLocalScale({swimsRight ? -kind.scale : kind.scale, kind.scale, kind.scale});
  SpriteRenderer& body = Pictured(root, "Body", kind.picture, {0, 0, 0}, kind.size, tint, kFishOrder);
  // The tail end wags: a gentle sway of the whole picture while it swims.
  auto& sway = body.GetObject().Add<Sway>();
  sway.degrees = 4;
  // Points serve as a cheap seed so that the kinds do not wag in step: 10 points give speed 5 + 3
  // = 8, 15 give 6 and 20 give 11.
  sway.speed = 5 + static_cast<float>(points % 7);
  sway.phase = static_cast<float>(points);
}

// The index holds both kind and colouring: 7 is kind 7 % 6 = 1, the Perch, in colouring 7 / 6 = 1.
// It swims right, as (7 + 1) % 2 is 0, while index 1, the same kind in the first colouring, swims
// left. The tables have 5 rows of 6, so the index must stay below 30.
void BuildRegularFish(Object& root, int index) {
  const FishKind& kind = kKinds[index % 6];
  BuildFish(root, kind, kTints[index / 6][index % 6], (index + index / 6) % 2 == 0, kind.points, 0);
}

/// Hazards: `type` by the table of the fish group; drawn where they hang.
FishObstacles& Hazard(Object& root, int type) {
  auto& hazard = root.Add<FishObstacles>();
  hazard.type = type;
  return hazard;
}

void BuildEel(Object& root) {
  auto& box = Trigger<BoxCollider2D>(root, fishing_tags::kHazard);
  box.size = {2.3f, 0.45f};
  Hazard(root, kSpoilingHazard);
  SpriteRenderer& body = Pictured(root, "Body", "Eel", {0, 0, 0}, {2.6f, 0.87f}, {1, 1, 1}, kHazardOrder);
  auto& sway = body.GetObject().Add<Sway>();
  sway.degrees = 5;
  sway.speed = 2.2f;
  // The bob is on the root and takes the trigger along; the sway above turns the picture alone.
  auto& bob = root.Add<Bob>();
  bob.amplitude = 0.15f;
  bob.speed = 1.1f;
}

void BuildMine(Object& root, bool anchored) {
  auto& circle = Trigger<CircleCollider2D>(root, fishing_tags::kHazard);
  circle.radius = 0.42f;
  Hazard(root, kSpoilingHazard2);
  // One order above the chain, so the mine covers the chain's end.
  Pictured(root, "Body", "Mine", {0, 0, 0}, {1.1f, 1.1f}, {1, 1, 1}, kHazardOrder + 1);
  Object& chain = root.GetScene().Create("Chain", &root);
  auto& line = chain.Add<LineRenderer>();
  line.width = 0.07f;
  line.color = Color::Hex(0x7A808A);
  line.sortingOrder = kHazardOrder;
  // For a deep mine the chain ends at -31.6 + 0.4 = -31.2, just above the sea floor; for a
  // floating one at -0.1.
  auto& tether = root.Add<Tether>();
  tether.line = &line;
  // A floating mine hangs from a buoy at the surface, a deep one is moored to the floor.
  tether.anchorY = anchored ? kSeabedY + 0.4f : -0.1f;
}

void BuildUrchin(Object& root) {
  auto& circle = Trigger<CircleCollider2D>(root, fishing_tags::kHazard);
  circle.radius = 0.4f;
  Hazard(root, kDelayingHazard);
  SpriteRenderer& body = Pictured(root, "Body", "Urchin", {0, 0, 0}, {1.05f, 1.05f}, {1, 1, 1}, kHazardOrder);
  body.GetObject().Add<Sway>().degrees = 10;
}

void BuildFloating(Object& root, const char* picture, Vec2 size, Vec2 box) {
  auto& shape = Trigger<BoxCollider2D>(root, fishing_tags::kHazard);
  shape.size = box;
  Hazard(root, kFloatingHazard);
  root.Add<FishFloatController>();
  Pictured(root, "Body", picture, {0, 0, 0}, size, {1, 1, 1}, kHazardOrder);
}

// The type is a parameter because the two hazards built here differ in effect: the Jelly spoils a
// catch and the Puffer delays.
void BuildStinger(Object& root, const char* picture, int type, Vec2 size, float radius) {
  auto& circle = Trigger<CircleCollider2D>(root, fishing_tags::kHazard);
  circle.radius = radius;
  Hazard(root, type);
  Pictured(root, "Body", picture, {0, 0, 0}, size, {1, 1, 1}, kHazardOrder);
  auto& bob = root.Add<Bob>();
  bob.amplitude = 0.2f;
  bob.speed = 1.6f;
}

/// The hazard templates by index; 0, 1 and 3 are not used.
const std::vector<std::string>& HazardTemplates() {
  // A name's place is its index, so the empty entries must stay to keep "MineFloat" at 4 and
  // "Urchin" at 6. Each other name must be registered as a template.
  static const std::vector<std::string> names = {"",         "",       "Eel",   "",     "MineFloat",
                                                 "MineDeep", "Urchin", "Boot",  "Tire", "Bottle",
                                                 "Crate",    "Jelly",  "Puffer"};
  return names;
}

Object& Point(Object& parent, int number, Vec3 at) {
  Object& point = parent.GetScene().Create(std::to_string(number), &parent);
  point.GetTransform().SetLocalPosition(at);
  return point;
}

/// The fish group: spawn points shallow first, so that deeper casts add deeper points.
void BuildFishGroup(Object& root) {
  Scene& scene = root.GetScene();
  auto& group = root.Add<FishController>();
  for (int i = 0; i < FishController::kFishTemplates; ++i) group.fishTemplates.push_back(FishName(i));
  group.bonusTemplates = {"GoldFish", "GlowFish", "KingFish"};
  group.obstacleTemplates = HazardTemplates();
  // At level 0 the group's own eel numbers apply: no eel.
  group.eelsCount = 2;
  group._noOfEelsEnabled = 0;
  // About 2.63, which keeps the points 0.6 inside the view's edge.
  const float reach = kHalfWidth - 0.6f;
  Object& fish = scene.Create("FishPos", &root);
  for (int n = 1; n <= 50; ++n) {
    // The sine of a growing angle scatters the points across the width without a random source, so
    // the layout is the same in each run. Point 1 lies at x 1.78 and point 2 at -2.62.
    const float x = reach * std::sin(static_cast<float>(n) * 2.39996f);
    // Depth grows evenly with the number, from -2.4 for point 1 to -(2.4 + 49 * 0.555), about
    // -29.6, for point 50, still above the floor at -31.6.
    group.fishPos.push_back(&Point(fish, n, {x, -(2.4f + static_cast<float>(n - 1) * 0.555f), 0}));
  }
  Object& hazards = scene.Create("ObstaclePos", &root);
  for (int n = 1; n <= 22; ++n) {
    // Each group of points has its own angle step and offset, so hazards do not line up under the
    // fish points. Their depths run from -4 to about -29.
    const float x = (reach - 0.3f) * std::sin(static_cast<float>(n) * 1.9f + 0.7f);
    group.obstaclePos.push_back(&Point(hazards, n, {x, -(4.0f + static_cast<float>(n - 1) * 1.19f), -0.1f}));
  }
  Object& urchins = scene.Create("UrchinPos", &root);
  for (int n = 1; n <= 13; ++n) {
    const float x = (reach - 0.2f) * std::sin(static_cast<float>(n) * 2.7f + 1.3f);
    group.urchinsPos.push_back(&Point(urchins, n, {x, -(5.0f + static_cast<float>(n - 1) * 1.95f), -0.1f}));
  }
  Object& eels = scene.Create("EelPos", &root);
  for (int n = 1; n <= 10; ++n) {
    // Eels get a narrower range because their picture is 2.6 wide: 1.73 + 1.3 = 3.03 stays inside
    // the view's half width of 3.23.
    const float x = (reach - 0.9f) * std::sin(static_cast<float>(n) * 2.1f + 0.4f);
    group.eelsPos.push_back(&Point(eels, n, {x, -(6.5f + static_cast<float>(n - 1) * 2.45f), 0}));
  }
  Object& mines = scene.Create("MinePos", &root);
  // Mines have four fixed columns, about -2.11, -0.66, 0.79 and 2.24, and all start at height 0,
  // so no depth is chosen here.
  const float mineX[] = {-reach * 0.8f, -reach * 0.25f, reach * 0.3f, reach * 0.85f};
  for (int n = 1; n <= 4; ++n) group.minePos.push_back(&Point(mines, n, {mineX[n - 1], 0, -0.1f}));
}

void BuildDeepSea(Object& root) { BuildDeepLayer(root, kHalfWidth); }

/// The fisherman's animations: a rest that breathes, the throw (whose end hands on to the line) and the
/// pull of a landing.
std::shared_ptr<const AnimatorController> FishermanAnimations() {
  // Built on the first call and then shared; callers get it as const, since a change would reach
  // each animator that uses it.
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 2.4f;
    idle->loop = true;
    // The curve finds its target by the child's name, so the object that BuildEnvironment creates
    // as "Rod" must keep that name. The first and last angles are equal, which lets the loop close
    // without a jump.
    idle->Curve(AnimatedProperty::EulerZ, AnimationCurve({{0, 34}, {1.2f, 38}, {2.4f, 34}}), "Rod");
    auto throwing = std::make_shared<AnimationClip>();
    throwing->name = "Throw";
    throwing->length = 0.8f;
    // The rod swings back past upright to 105 degrees, whips forward to 12 and settles at 28. It
    // starts at 36, inside the range of the rest.
    throwing->Curve(AnimatedProperty::EulerZ, AnimationCurve({{0, 36}, {0.35f, 105}, {0.6f, 12}, {0.8f, 28}}),
                    "Rod");
    // The event sits at the very end of the clip, so the line is not let go before the swing is
    // over. If the clip's length changes, this time must change with it.
    throwing->Event(0.8f, FishermanController::kThrowEnded);
    auto pull = std::make_shared<AnimationClip>();
    pull->name = "Pull";
    pull->length = 0.7f;
    // Starts at 28, where the throw leaves the rod, and ends at 36, within the 34 to 38 of the
    // rest, so the rod does not jump between clips.
    pull->Curve(AnimatedProperty::EulerZ, AnimationCurve({{0, 28}, {0.3f, 70}, {0.7f, 36}}), "Rod");
    for (const char* t : {"Throw", "Pull"}) c->AddParameter(t, AnimatorController::ParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Throw", throwing);
    c->AddState("Pull", pull);
    c->defaultState = "Idle";
    c->AddTransition("", "Throw").If("Throw");
    c->AddTransition("", "Pull").If("Pull");
    // Exit time 1 is the end of the clip: throw and pull play once in full and fall back to the
    // rest without a trigger.
    c->AddTransition("Throw", "Idle").AtExitTime(1);
    c->AddTransition("Pull", "Idle").AtExitTime(1);
    return c;
  }();
  return controller;
}

void OnHookEvent(Scene& scene, const std::string& event, Object& what) {
  const Vec3 at = what.GetTransform().Position();
  if (event == "fish" || event == "bigfish") {
    auto* fish = what.Get<FishMovement>();
    const int points = fish ? fish->points : 0;
    // The regular kinds stop at 25 points, so anything above is one of the bonus fish, worth 40 to
    // 60.
    CatchEffect(scene, at, points, points > 25 || event == "bigfish");
  } else if (event == "hazard" || event == "spoiled") {
    HazardEffect(scene, at, event == "spoiled");
  }
}

void OnCycleEvent(FishPlayerController& player, const std::string& event) {
  Scene& scene = player.GetScene();
  const Vec3 hook =
      player.fishCollisionScript ? player.fishCollisionScript->GetTransform().Position() : Vec3{0};
  if (event == "throw") {
    GameSounds::Play(player, "Throw");
  } else if (event == "cast") {
    SplashEffect(scene, {0, 0, -0.4f});
  } else if (event == "bottom") {
    GameSounds::Play(player, "Bottom");
  } else if (event == "landed") {
    const int fish =
        player.fishCollisionScript ? static_cast<int>(player.fishCollisionScript->fishList.size()) : 0;
    // The effect takes its x from the hook but its height from the surface at 0, wherever the hook
    // itself is by then.
    LandedEffect(scene, {hook.x, 0, -0.4f}, fish);
    GameSounds::Play(player, "Landed");
  } else if (event == "empty") {
    SplashEffect(scene, {hook.x, 0, -0.4f});
    // A cast without fish but with a hazard on the hook gets just the splash; the empty effect and
    // sound are for a hook with nothing on it.
    if (player.fishCollisionScript && player.fishCollisionScript->obstacleList.empty()) {
      EmptyEffect(scene, {0, 0, -0.4f});
      GameSounds::Play(player, "Empty");
    }
  }
}

// Builds the world and the moving parts, then joins them. The objects are made in an order that
// lets each pointer be filled from something that already exists; the player component comes early
// and receives its hook, depth text and surface trigger as they are made.
void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  BuildWorld(environment, kHalfWidth);

  // The boat and its fisher, rocking on the swell; the rod swings from his hands.
  Object& boat = scene.Create("Boat", &environment);
  boat.GetTransform().SetLocalPosition({-1.9f, 0.55f, -0.2f});
  auto& rock = boat.Add<Sway>();
  rock.degrees = 2.5f;
  rock.speed = 1.1f;
  Pictured(boat, "Hull", "Boat", {0, 0, 0}, {4.2f, 2.1f}, {1, 1, 1}, kBoatOrder);
  Object& fisher = scene.Create("Fisherman", &boat);
  fisher.GetTransform().SetLocalPosition({0.25f, 0.21f, -0.05f});
  auto& animator = fisher.Add<Animator>();
  animator.controller = FishermanAnimations();
  Object& rod = scene.Create("Rod", &fisher);
  rod.GetTransform().SetLocalEuler({0, 0, 36});
  SpriteRenderer& rodPicture =
      Pictured(rod, "Picture", "Rod", {0, 0, 0}, {3.0f, 0.18f}, {1, 1, 1}, kBoatOrder + 1);
  // With the pivot at its left end the rod turns about the fisher's hands, not about its middle.
  rodPicture.pivot = {0, 0.5f};
  Pictured(fisher, "Arm", "Arm", {0.05f, 0, -0.02f}, {0.6f, 0.3f}, {1, 1, 1}, kBoatOrder + 2);
  Object& tip = scene.Create("RodTip", &rod);
  // 3.0 is the width of the rod's picture, so the line starts at its very end. Change both
  // together.
  tip.GetTransform().SetLocalPosition({3.0f, 0, 0});
  auto& fisherman = fisher.Add<FishermanController>();

  // The line: it sinks and rises; its hook trigger steers sideways and carries the catch.
  Object& line = scene.Create("Line", &environment);
  line.GetTransform().SetLocalPosition({0, -0.9796216f, 0});
  auto& player = line.Add<FishPlayerController>();
  player.fishermanAnim = &animator;
  player.worldRoot = &environment;
  player.fishGroupTemplate = kFishGroup;
  player.bgObj = kDeepSea;
  player.parentObj = &tip;
  fisherman.playerScript = &player;
  Object& hookTrigger = scene.Create("HookTrigger", &line);
  hookTrigger.GetTransform().SetLocalPosition({0, -0.61f, 0});
  auto& circle = Trigger<CircleCollider2D>(hookTrigger, "Hook");
  // FishingPlayer's kHookRadius has the same value; if they differ, its forecast misjudges what
  // the hook touches.
  circle.radius = 0.3f;
  auto& catcher = hookTrigger.Add<FishCollisionController>();
  catcher.playerController = &player;
  player.fishCollisionScript = &catcher;
  // FishingPlayer knows a hooked hazard by this parent's name, so the name must not change on its
  // own.
  Object& hangAt = scene.Create("FishHookPoint", &hookTrigger);
  hangAt.GetTransform().SetLocalPosition({0, -0.5f, -0.1f});
  catcher.fishHookPoint = &hangAt;
  Object& hook = scene.Create("Hook", &tip);
  hook.GetTransform().SetLocalPosition({0, -0.12f, 0});
  SpriteRenderer& hookPicture =
      Pictured(hook, "Picture", "Hook", {0, 0, 0}, {0.3f, 0.6f}, {1, 1, 1}, kHookOrder);
  // The pivot near the top lets the hook hang from its eye below the rod's tip.
  hookPicture.pivot = {0.5f, 0.92f};
  hook.Add<KeepUpright>();
  player.tempObj = &hook;
  Object& depth = scene.Create("CastLength", &hookTrigger);
  depth.GetTransform().SetLocalPosition({0.95f, 0.35f, -0.3f});
  WorldText& depthText =
      look::Words(depth, "Text", {0, 0, 0}, "0M", 0.42f, Color::Hex(0xFFE27A), kEffectOrder);
  depthText.outline = Color::Hex(0x06283A, 0.9f);
  player.castLengthObj = &depth;
  player.castLengthText = &depthText;
  // Hidden at first; the player component holds the pointer through which it can be shown.
  depth.SetActive(false);
  Object& thread = scene.Create("FishingLine", &environment);
  auto& threadLine = thread.Add<LineRenderer>();
  threadLine.width = 0.035f;
  threadLine.color = Color::Hex(0xF4FAFF, 0.85f);
  threadLine.sortingOrder = kLineOrder;
  auto& render = thread.Add<FishLineRender>();
  render.render = &threadLine;
  // The thread is drawn between rod tip and hook, so both must exist before this point.
  render.startObj = &tip;
  render.endObj = &hook;

  // The surface trigger, shown once the hook has reached the bottom; deep enough to catch a fast rise.
  Object& top = scene.Create("TopCollider", &environment);
  top.SetTag(fishing_tags::kSurface);
  top.GetTransform().SetLocalPosition({0, -1.0f, 0});
  auto& topBox = top.Add<BoxCollider2D>();
  // Centred at -1.0 and 1.6 high, it spans -1.8 to -0.2. The hook trigger starts at about -0.98 -
  // 0.61 = -1.59, inside that span, so an active box would meet it before the cast had begun.
  topBox.size = {kHalfWidth * 4, 1.6f};
  topBox.SetTrigger(true);
  top.SetActive(false);
  player.topCollider = &top;

  // The blockers just outside the screen's edges turn the fish back.
  for (int side = 0; side < 2; ++side) {
    Object& blocker = scene.Create(side ? "RightBlocker" : "LeftBlocker", &environment);
    // The left blocker carries the tag that turns fish right, and the right one the tag that turns
    // them left.
    blocker.SetTag(side ? fishing_tags::kTurnLeft : fishing_tags::kTurnRight);
    blocker.GetTransform().SetLocalPosition({side ? 4.0f : -4.0f, -16, 0});
    auto& box = blocker.Add<BoxCollider2D>();
    // The inner faces lie at 4 - 0.15 = 3.85, beyond the view's 3.23. A Tuna, 0.48 in half width,
    // meets one at about 3.37, close to the 3.35 that FishingPlayer assumes. The height of 40
    // about -16 reaches from 4 down to -36, past the floor.
    box.size = {0.3f, 40};
    box.SetTrigger(true);
    (side ? catcher.rightBlocker : catcher.leftBlocker) = &blocker;
  }

  // The callbacks hold a handle, not a reference, so an event that comes after the environment is
  // gone does nothing. The raw player pointer relies on the same check, as its object is a child
  // of the environment.
  Handle<Object> root = environment.GetHandle();
  catcher.onEvent = [root](const std::string& event, Object& what) {
    if (Object* o = root.Get()) OnHookEvent(o->GetScene(), event, what);
  };
  FishPlayerController* p = &player;
  player.onEvent = [root, p](const std::string& event) {
    if (root.Get()) OnCycleEvent(*p, event);
  };
  environment.Add<FishAssetsController>().playerController = &player;
}

}  // namespace

void BuildFishingScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, Color::Hex(0x0B3550));
  // The water's colour under the band; the line fades it in as the camera goes under.
  view.Add<HudBandCover>().colour = Color::Hex(0x2A7193, 0);
  // The frame must be built before the search for "TwistGauge" below, which finds nothing
  // otherwise and then skips the move.
  MiniGameController& run = BuildRunFrame(scene, "FishHud", [](Scene& s) -> TwistGauge& {
    return PointerTwistGauge::Build<FishTwistIndicator>(s, FishTwistStyle(), {0, 1.2f, -2}, 0.9f);
  });
  // The gauge rides with the camera, which follows the hook down.
  if (Object* gauge = scene.Find("TwistGauge")) {
    gauge->SetParent(&view, false);
    gauge->GetTransform().SetLocalPosition({0, -1.8f, 8});
  }
  Object& root = scene.Create("FishingManScene");
  // OnCycleEvent plays "Throw", "Bottom", "Landed" and "Empty" by these names, so a renamed sound
  // must change in both places.
  root.Add<GameSounds>().Load(kSoundBundle, {"FishingHookCast", "FishingObstacleHit", "FishCatch",
                                             "FishBonus", "Landed", "Empty", "Throw", "Bottom"});
  auto& controller = root.Add<FishGameController>();
  controller.miniGameController = &run;
  controller.cameraObj = &view;
  Object& loading = scene.Create("LoadingBg");
  // Larger than the view, and at order -110 behind the sea's -100, so the world covers it once it
  // is there.
  look::Paint(loading, {20, 40}, Color::Hex(0x0B3550), kSeaOrder - 10);
  loading.GetTransform().SetPosition({0, 0, -1});
  controller.loadingBg = &loading;
}

// Ties each template name to its builder. The same path is used throughout, and the names must
// agree with those in the fish group and in the player component's fields.
void RegisterFishingGame(Engine& engine, GameRegistry& registry) {
  const char* path = FishGameController::ASSET_FOLDER_PATH;
  engine.RegisterTemplate(path, FishGameController::environmentNames, BuildEnvironment);
  engine.RegisterTemplate(path, kFishGroup, BuildFishGroup);
  engine.RegisterTemplate(path, kDeepSea, BuildDeepSea);
  for (int i = 0; i < FishController::kFishTemplates; ++i)
    engine.RegisterTemplate(path, FishName(i), [i](Object& root) { BuildRegularFish(root, i); });
  engine.RegisterTemplate(path, "GoldFish", [](Object& root) {
    // The points appear twice, in the kind and as an argument; BuildFish reads the argument.
    BuildFish(root, {"GoldFish", 50, 0.7f, {1.6f, 1.0f}}, {1, 1, 1}, false, 50, 0);
  });
  engine.RegisterTemplate(path, "GlowFish", [](Object& root) {
    BuildFish(root, {"GlowFish", 40, 0.7f, {1.6f, 1.0f}}, {1, 1, 1}, true, 40, 0);
  });
  // The swordfish is so heavy that the line comes straight up with it.
  engine.RegisterTemplate(path, "KingFish", [](Object& root) {
    // The 1 at the end is the fish type, which is 0 for all the others registered here.
    BuildFish(root, {"KingFish", 60, 0.85f, {2.4f, 1.0f}}, {1, 1, 1}, false, 60, 1);
  });
  engine.RegisterTemplate(path, "Eel", BuildEel);
  engine.RegisterTemplate(path, "MineFloat", [](Object& root) { BuildMine(root, false); });
  engine.RegisterTemplate(path, "MineDeep", [](Object& root) { BuildMine(root, true); });
  engine.RegisterTemplate(path, "Urchin", BuildUrchin);
  engine.RegisterTemplate(path, "Boot", [](Object& r) {
    BuildFloating(r, "Boot", {0.9f, 0.9f}, {0.7f, 0.75f});
  });
  engine.RegisterTemplate(path, "Tire", [](Object& r) {
    BuildFloating(r, "Tire", {1.0f, 1.0f}, {0.85f, 0.85f});
  });
  engine.RegisterTemplate(path, "Bottle", [](Object& r) {
    BuildFloating(r, "Bottle", {0.45f, 0.9f}, {0.4f, 0.8f});
  });
  engine.RegisterTemplate(path, "Crate", [](Object& r) {
    BuildFloating(r, "Crate", {0.9f, 0.9f}, {0.8f, 0.8f});
  });
  // The template is "Jelly" but its picture is "Jellyfish"; the hazard table uses the first.
  engine.RegisterTemplate(path, "Jelly", [](Object& r) {
    BuildStinger(r, "Jellyfish", kSpoilingHazard, {1.0f, 1.0f}, 0.4f);
  });
  engine.RegisterTemplate(path, "Puffer", [](Object& r) {
    BuildStinger(r, "Puffer", kDelayingHazard, {0.9f, 0.9f}, 0.38f);
  });

  GameEntry entry;
  entry.id = 29;
  entry.enumName = "FishingMan";
  entry.title = "CORVANE FISHING";
  entry.scene = "FishingManScene";
  entry.portrait = true;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildFishingScene;
  entry.instructions =
      "The hook sinks by itself, rests at the bottom and then rises.\nTilt the board left and right to steer "
      "it "
      "into fish on the way up; keep clear of eels, mines, urchins and junk.\nAfter an empty or snagged "
      "cast, "
      "twist left and right.";
  // Makes a new player at each call, so plan, cast counts and delay queue start fresh.
  entry.player = [] { return std::make_unique<FishingPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
