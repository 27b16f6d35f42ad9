/*
 * Builds the air hockey scenes in code: the arena, the table with its rails and triggers, the
 * paddles, the puck and the effects. BuildTableScene makes the solo run and the match against the
 * computer, with all the movers wired to their controllers. BuildOnlineTableScene stops at the
 * stage and a table whose goal posts only report, and the MakeOnline functions add paddles and
 * puck on request. Effects are driven by events: AirHockeyLook listens to the AirHockeyEvents on
 * its own object and finds paddles, puck, lamps and rails by object name, so those names must stay
 * the same in the builders and the handlers.
 */
#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/airhockey/table/airhockey_look.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/match_frame.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/game_sounds.h"
#include "minigame/hud.h"
#include "minigame/look.h"
#include "minigame/router.h"

#include <cmath>

namespace corvane {
namespace {

using namespace ah_look;
namespace L = ah_layout;

constexpr const char* kSoundBundle = "airhockey/airhockeysounds";

// Position and scale are local to the parent, so under a scaled parent they count in parts of its
// size. A rail's neon strip relies on this: scale 1 along x and z makes it as long and as wide as
// the rail.
Object& Mesh(Scene& scene, Object* parent, const char* name, const char* mesh, Vec3 at, Vec3 scale,
             Color color, float emission = 0, bool shadows = true) {
  Object& o = scene.Create(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  auto& m = o.Add<MeshRenderer>();
  m.mesh = mesh;
  m.color = color;
  m.emission = emission;
  m.castShadows = shadows;
  return o;
}

/// A colour laid over another as a see-through glow would show it, drawn opaque.
Color Over(Color base, Color glow, float amount) {
  // A linear mix of each channel: with base 0.2, glow 1.0 and amount 0.5 the result is 0.6. Amount
  // 0 gives the base and 1 the glow. Alpha is fixed at 1 whatever the inputs carry, so the piece
  // needs no blending.
  return {base.r + (glow.r - base.r) * amount, base.g + (glow.g - base.g) * amount,
          base.b + (glow.b - base.b) * amount, 1};
}

// An empty object used for its position alone, as a movement limit or a reset point. The position
// is set in world space, unlike that of the mesh pieces.
Object& Marker(Scene& scene, Object& parent, const char* name, Vec3 at) {
  Object& o = scene.Create(name, &parent);
  o.GetTransform().SetPosition(at);
  return o;
}

/// A solid rail piece of the table, bouncing the puck back losslessly.
Object& Rail(Scene& scene, Object& table, const char* name, Vec3 at, Vec3 size, const char* tag = "Rail") {
  Object& o = Mesh(scene, &table, name, "cube", at, size, kRail);
  // The pocket pieces pass the hole tag instead of the default, so whatever goes by tags can tell
  // a pocket wall from a table rail.
  o.SetTag(tag);
  // The paddles and the puck carry the same material values; change all three together or the
  // bounces will differ from surface to surface.
  o.Add<BoxCollider>().SetMaterial({1, 0});
  // A neon strip along its top that flares when the puck hits it.
  Object& strip = Mesh(scene, &o, "Neon", "cube", {0, 0.5f, 0}, {1.0f, 0.12f, 1.0f}, kNeon, 0.55f, false);
  // The rest colour and emission repeat those the strip mesh was made with, so change them in both
  // places. WallHit and Goal pick these strips out by the object name Neon.
  auto& flare = strip.Add<AhFlare>();
  flare.rest = kNeon;
  flare.lit = Color::Hex(0xFFFFFF);
  flare.restEmission = 0.55f;
  flare.litEmission = 1;
  flare.seconds = 0.35f;
  return o;
}

// An unseen box that reports overlaps and stops nothing. The size goes into the collider and the
// object stays unscaled, and a tag is set only when one is passed.
Object& Trigger(Scene& scene, Object& table, const char* name, Vec3 at, Vec3 size, const char* tag = "") {
  Object& o = scene.Create(name, &table);
  o.GetTransform().SetPosition(at);
  if (*tag) o.SetTag(tag);
  auto& box = o.Add<BoxCollider>();
  box.size = size;
  box.SetTrigger(true);
  return o;
}

/// A mallet: a wide foot, a rim and a knob, with a glow beneath.
Object& Paddle(Scene& scene, Object& table, const char* name, const char* tag, Vec3 at, Color body,
               Color dark) {
  Object& o = scene.Create(name, &table);
  o.SetTag(tag);
  o.GetTransform().SetPosition(at);
  auto& rb = o.Add<Rigidbody>();
  // Kinematic: collisions and forces do not push the paddle, so it moves only where code puts it,
  // while the puck still bounces off it.
  rb.SetKinematic(true);
  rb.SetUseGravity(false);
  rb.SetConstraints(kFreezePositionY | kFreezeRotation);
  // The table's bodies all lie at one height, so spheres meet as the discs they are drawn as.
  auto& c = o.Add<SphereCollider>();
  c.radius = L::kPaddleRadius;
  c.SetMaterial({1, 0});
  // The glow hangs on the paddle itself and not under Art, so the pop on a strike leaves it alone.
  Mesh(scene, &o, "Glow", "cylinder", {0, -0.28f, 0},
       {L::kPaddleRadius * 2.9f, 0.02f, L::kPaddleRadius * 2.9f}, Over(kSurface, body, 0.45f), 0.5f, false)
      .Add<AhPulse>();
  // Everything that should jump on a strike goes under this child. Struck finds it by the name Art
  // and pops it, while the collider stays on the paddle object outside it.
  Object& art = scene.Create("Art", &o);
  // Twice the collider's radius, so the drawn foot is as wide as the disc the puck really meets.
  Mesh(scene, &art, "Foot", "cylinder", {0, 0, 0}, {L::kPaddleRadius * 2, 0.25f, L::kPaddleRadius * 2}, dark);
  Mesh(scene, &art, "Rim", "cylinder", {0, 0.16f, 0},
       {L::kPaddleRadius * 1.95f, 0.12f, L::kPaddleRadius * 1.95f}, body, 0.45f);
  Mesh(scene, &art, "Dish", "cylinder", {0, 0.2f, 0},
       {L::kPaddleRadius * 1.4f, 0.1f, L::kPaddleRadius * 1.4f}, dark);
  Mesh(scene, &art, "Stem", "cylinder", {0, 0.55f, 0}, {0.55f, 0.45f, 0.55f}, body, 0.3f);
  Mesh(scene, &art, "Knob", "sphere", {0, 1.0f, 0}, {0.95f, 0.75f, 0.95f}, body, 0.5f);
  Mesh(scene, &art, "Shine", "sphere", {-0.18f, 1.2f, 0.12f}, {0.28f, 0.16f, 0.28f}, Color::Hex(0xFFFFFF),
       0.8f, false);
  return o;
}

// The look and the body of the puck, shared by the offline table and MakeOnlinePuck. It adds no
// game logic: BuildTable puts the AirHockeyPuck component on afterwards.
Object& Puck(Scene& scene, Object& table) {
  Object& o = scene.Create("Puck", &table);
  o.SetTag(ah_tags::kPuck);
  // Only x and z come from the face-off point; the height is the puck's own, and the frozen y
  // below then keeps it there.
  o.GetTransform().SetPosition({L::kPlayerFaceOff.x, L::kPuckY, L::kPlayerFaceOff.z});
  auto& rb = o.Add<Rigidbody>();
  rb.SetUseGravity(false);
  // With no drag and no gravity nothing slows the puck between hits, so it glides as if on air.
  rb.SetDrag(0);
  rb.SetAngularDrag(0);
  rb.SetMass(0.4f);
  // Frozen height keeps the puck in the plane of the paddles and rails, and frozen rotation keeps
  // its flat art from tipping or spinning after an off-centre hit.
  rb.SetConstraints(kFreezePositionY | kFreezeRotation);
  // Continuous detection sweeps the path between steps; without it a fast puck could jump past a
  // rail in a single step.
  rb.SetContinuous(true);
  auto& c = o.Add<SphereCollider>();
  c.radius = L::kPuckRadius;
  c.SetMaterial({1, 0});
  Mesh(scene, &o, "Halo", "cylinder", {0, -0.2f, 0}, {L::kPuckRadius * 3.2f, 0.02f, L::kPuckRadius * 3.2f},
       Over(kSurface, kPuck, 0.55f), 0.6f, false)
      .Add<AhPulse>()
      .speed = 4;
  Mesh(scene, &o, "Body", "cylinder", {0, 0, 0}, {L::kPuckRadius * 2, 0.22f, L::kPuckRadius * 2}, kPuckCore);
  // Ring, Eye and Spark are equally tall, but each is narrower and sits 0.02 higher than the one
  // before, so from above they show as nested circles and their tops do not flicker against each
  // other. Struck looks up Ring by name to pop it.
  Mesh(scene, &o, "Ring", "cylinder", {0, 0.05f, 0}, {L::kPuckRadius * 1.75f, 0.2f, L::kPuckRadius * 1.75f},
       kPuck, 0.85f);
  Mesh(scene, &o, "Eye", "cylinder", {0, 0.07f, 0}, {L::kPuckRadius * 1.1f, 0.2f, L::kPuckRadius * 1.1f},
       kPuckCore, 0.1f);
  Mesh(scene, &o, "Spark", "cylinder", {0, 0.09f, 0}, {L::kPuckRadius * 0.45f, 0.2f, L::kPuckRadius * 0.45f},
       Color::Hex(0xFFF4C2), 1);
  return o;
}

/// A circle of points on the table, for the painted lines.
std::vector<Vec3> Arc(Vec3 centre, float radius, float from, float to, int steps) {
  std::vector<Vec3> points;
  // Both ends are included, so there are steps + 1 points: 18 steps from -1.5708 to 1.5708 give 19
  // points 10 degrees apart, and i = 9 lands on angle 0, straight along +x. Angles grow from +x
  // towards +z. Steps must be above zero because it is the divisor.
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius});
  }
  return points;
}

// Takes the points by value and moves them into the renderer, so a temporary from Arc is not
// copied. The line stays open unless loop is set, as the creases need.
Object& Line(Scene& scene, Object& parent, const char* name, std::vector<Vec3> points, Color color,
             float width, bool loop = false) {
  Object& o = scene.Create(name, &parent);
  auto& line = o.Add<LineRenderer>();
  line.points = std::move(points);
  line.color = color;
  line.width = width;
  line.loop = loop;
  line.sortingOrder = 5;
  return o;
}

/// The colours of an arena: the match against the computer plays under a violet night, the online match
/// in an emerald hall, so that the two read apart at a glance.
struct ArenaLook {
  // BuildArena reads the first five, BuildStage the two sky colours and the fog, and BuildTable
  // the skirt. The arenas below fill them by position, so a new colour must go into the same place
  // in both lists.
  Color floor, grid, standFar, standSide, tower, skyTop, skyHorizon, fog, skirt;
};
constexpr ArenaLook kNightArena{kArenaFloor,
                                kBlueLine,
                                Color::Hex(0x1E2660),
                                Color::Hex(0x1A2156),
                                Color::Hex(0x262E6E),
                                kNight,
                                Color::Hex(0x2A1F5C),
                                Color::Hex(0x0C1030),
                                kNeon};
constexpr ArenaLook kEmeraldArena{Color::Hex(0x0C2A22), Color::Hex(0x3CFFB0), Color::Hex(0x154434),
                                  Color::Hex(0x113A2C), Color::Hex(0x1E5A46), Color::Hex(0x04130F),
                                  Color::Hex(0x1D5C45), Color::Hex(0x082019), Color::Hex(0x3CFFB0)};

// Scenery only: nothing here has a collider, so the puck cannot touch it. Places are measured from
// the middle of the table, so the arena follows the layout if the table grows.
void BuildArena(Scene& scene, const ArenaLook& look) {
  Object& arena = scene.Create("Arena");
  // The floor is 1 thick around -3.2, so its top is at -2.7. The grid lines at -2.68, 0.02 thick,
  // start at -2.69 and clear it by 0.01, which keeps the two from flickering.
  Mesh(scene, &arena, "Floor", "cube", {L::kMidX, -3.2f, 0}, {140, 1, 90}, look.floor, 0, false);
  // A glowing grid on the floor that leads the eye down the table.
  for (int i = -6; i <= 6; ++i)
    Mesh(scene, &arena, "GridZ", "cube", {L::kMidX, -2.68f, i * 6.0f}, {140, 0.02f, 0.08f},
         Over(look.floor, look.grid, 0.5f), 0.6f, false);
  // Uneven on purpose of the view: the lines run from 48 before the middle to 60 beyond it,
  // further towards the computer's end, which the camera faces.
  for (int i = -8; i <= 10; ++i)
    Mesh(scene, &arena, "GridX", "cube", {L::kMidX + i * 6.0f, -2.68f, 0}, {0.08f, 0.02f, 90},
         Over(look.floor, look.grid, 0.5f), 0.6f, false);
  // Stands round the far end and the sides: rows of seats with the fans' twinkling lights.
  Random random(2207);
  // The generator above has a fixed seed, so the fans come out the same each time the arena is
  // built. Adding or moving a random draw changes the fans after it.
  auto& twinkle = arena.Add<AhTwinkle>();
  auto fan = [&](Vec3 at, Color c) {
    Object& dot = Mesh(scene, &arena, "Fan", "cube", at, Vec3{0.45f}, c, 0.5f, false);
    // Each light gets its own two random numbers, the second from about one full turn in radians,
    // so that the fans do not twinkle in step.
    twinkle.lights.push_back({dot.Get<MeshRenderer>(), random.Range(1.0f, 3.5f), random.Range(0.0f, 6.28f)});
  };
  // The heights are -1.5, 0.7, 2.9 and 5.1: steps of 2.2, the height of a block, so the rows stack
  // without gaps while each stands 3.5 further back.
  for (int row = 0; row < 4; ++row) {
    const float h = -1.5f + row * 2.2f;
    const float back = 34 + row * 3.5f;
    Mesh(scene, &arena, "StandFar", "cube", {L::kMidX + back, h, 0}, {3, 2.2f, 70}, look.standFar, 0, false);
    for (float side : {-1.0f, 1.0f})
      Mesh(scene, &arena, "StandSide", "cube", {L::kMidX + 6, h, side * (22 + row * 3.5f)}, {58, 2.2f, 3},
           look.standSide, 0, false);
    // Fans sit at the front top edge of the block: its top is at h + 1.1 and its front at back -
    // 1.5. Half of them on average wear the user's colour, a quarter the computer's and a quarter
    // the puck's.
    for (int i = 0; i < 14; ++i)
      fan({L::kMidX + back - 1.6f, h + 1.3f, random.Range(-32.0f, 32.0f)},
          random.Chance(0.5f) ? kUser : (random.Chance(0.5f) ? kComputer : kPuck));
    // The side stands reach from 23 before the middle to 35 beyond it, so the range of -20 to 32
    // keeps the fans 3 clear of both ends.
    for (float side : {-1.0f, 1.0f})
      for (int i = 0; i < 9; ++i)
        fan({L::kMidX + random.Range(-20.0f, 32.0f), h + 1.3f, side * (20.4f + row * 3.5f)},
            random.Chance(0.5f) ? kUser : kComputer);
  }
  // Two scoreboard towers at the far corners and the sweeping light beams over the arena.
  for (float side : {-1.0f, 1.0f}) {
    // 18 high around 6, the tower spans -3 to 15: its foot is sunk a little into the floor at
    // -2.7, and the lamp, 14.7 to 16.3, caps its top.
    Mesh(scene, &arena, "Tower", "cube", {L::kMidX + 30, 6, side * 19}, {2, 18, 2}, look.tower, 0, false);
    Object& lamp = Mesh(scene, &arena, "Lamp", "cube", {L::kMidX + 30, 15.5f, side * 19}, {3.2f, 1.6f, 3.2f},
                        side < 0 ? kUser : kComputer, 0.9f, false);
    lamp.Add<AhPulse>().speed = 0.8f;
  }
}

// Plain pointers to what BuildTable made in the scene; the struct itself owns nothing.
struct Table {
  AirHockeyTableController* controller;
  Object* root;
};

// Builds the table from the cabinet up, then the triggers. The online form returns once its
// reporting goal posts are in place; the offline form goes on to scoring, the outer boundary, the
// paddles and the puck. The user's end is at kStartX and the computer's at kEndX, with negative z
// on the right.
Table BuildTable(Scene& scene, bool online = false) {
  Object& table = scene.Create("AirhockeyTable");
  auto& parts = table.Add<AirHockeyTableController>();
  const float length = L::kEndX - L::kStartX;
  const float width = L::kHalfWidth * 2;
  // The cabinet under the surface, with a lit skirt.
  Mesh(scene, &table, "Cabinet", "cube", {L::kMidX, -1.6f, 0}, {length + 3, 2.6f, width + 3}, kBase);
  // 0.15 wider than the cabinet on each side, so the lit band stands proud of it. Its colour
  // follows the online flag and not the look given to BuildStage, so the two calls must agree on
  // the arena.
  Mesh(scene, &table, "Skirt", "cube", {L::kMidX, -2.2f, 0}, {length + 3.3f, 0.25f, width + 3.3f},
       (online ? kEmeraldArena : kNightArena).skirt, 0.8f, false)
      .Add<AhPulse>()
      .speed = 0.9f;
  for (float x : {L::kStartX + 2, L::kEndX - 2})
    for (float z : {-L::kHalfWidth, L::kHalfWidth})
      Mesh(scene, &table, "Leg", "cube", {x, -2.9f, z}, {1.2f, 1.4f, 1.2f}, Color::Hex(0x12173A), 0, false);
  // The ice-white surface and its air holes.
  Mesh(scene, &table, "Surface", "cube", {L::kMidX, -0.35f, 0}, {length, 0.3f, width}, kSurface, 0.12f);
  // Twelve columns have eleven gaps, hence the division by 11: i = 0 lies 1.2 from the near end
  // and i = 11 just 1.2 from the far one. The rows do the same with 5 gaps and a margin of 1.3.
  // The surface's top is at -0.2, so holes centred at -0.19 show just above it.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 6; ++j)
      Mesh(scene, &table, "AirHole", "cube",
           {L::kStartX + 1.2f + i * (length - 2.4f) / 11.0f, -0.19f,
            -L::kHalfWidth + 1.3f + j * (width - 2.6f) / 5.0f},
           {0.16f, 0.01f, 0.16f}, Color::Hex(0x8FB7D6), 0, false);
  // Markings: the centre line and circle, the blue lines and the goal creases.
  Mesh(scene, &table, "CentreLine", "cube", {L::kMidX, -0.19f, 0}, {0.28f, 0.01f, width}, kLine, 0.4f, false);
  for (float x : {L::kMidX - 6.5f, L::kMidX + 6.5f})
    Mesh(scene, &table, "BlueLine", "cube", {x, -0.19f, 0}, {0.22f, 0.01f, width}, kBlueLine, 0.3f, false);
  Mesh(scene, &table, "CentreCircle", "cylinder", {L::kMidX, -0.195f, 0}, {6.2f, 0.01f, 6.2f}, kLine, 0.4f,
       false);
  Mesh(scene, &table, "CentreInner", "cylinder", {L::kMidX, -0.19f, 0}, {5.7f, 0.012f, 5.7f}, kSurface, 0.12f,
       false);
  Mesh(scene, &table, "CentreDot", "cylinder", {L::kMidX, -0.185f, 0}, {0.8f, 0.012f, 0.8f}, kLine, 0.5f,
       false);
  // From -90 to 90 degrees the half circle bulges towards +x, into the table from the user's end.
  // The computer's crease runs from 90 to 270 degrees to bulge the other way.
  Line(scene, table, "UserCrease", Arc({L::kStartX, -0.17f, 0}, L::kGoalHalfWidth + 1, -1.5708f, 1.5708f, 18),
       kUser, 0.14f);
  Line(scene, table, "ComputerCrease",
       Arc({L::kEndX, -0.17f, 0}, L::kGoalHalfWidth + 1, 1.5708f, 4.7124f, 18), kComputer, 0.14f);

  // Rails: the sides, and the end pieces either side of each goal mouth; the goal pockets behind.
  const float endPiece = L::kHalfWidth - L::kGoalHalfWidth;
  // The centre lies half a thickness outside the playing field, so the inner face stands exactly
  // at kHalfWidth.
  const float railZ = L::kHalfWidth + L::kRailThickness / 2;
  // Longer than the table by a rail thickness at each end, so the side rails cover the corners
  // behind which the end rails stop.
  Rail(scene, table, "RightRail", {L::kMidX, 0, -railZ},
       {length + 2 * L::kRailThickness, 1, L::kRailThickness});
  Rail(scene, table, "LeftRail", {L::kMidX, 0, railZ},
       {length + 2 * L::kRailThickness, 1, L::kRailThickness});
  // Each piece is centred midway between the goal's edge and the side rail and is endPiece long,
  // so it fills that stretch exactly and leaves a mouth of twice kGoalHalfWidth.
  for (float end : {L::kStartX - L::kRailThickness / 2, L::kEndX + L::kRailThickness / 2})
    for (float side : {-1.0f, 1.0f})
      Rail(scene, table, "EndRail", {end, 0, side * (L::kGoalHalfWidth + endPiece / 2)},
           {L::kRailThickness, 1, endPiece});
  // One pass for each end: -1 is the user's goal and +1 the computer's. Multiplying by way mirrors
  // every offset outwards from the mouth.
  for (float way : {-1.0f, 1.0f}) {
    const float mouth = way < 0 ? L::kStartX : L::kEndX;
    // The back piece is 1 thick, so the extra 0.5 puts its inner face exactly kPocketDepth behind
    // the mouth.
    const float back = mouth + way * (L::kPocketDepth + 0.5f);
    Object& pocketBack = Rail(scene, table, "PocketBack", {back, -0.2f, 0},
                              {1, 0.6f, L::kGoalHalfWidth * 2 + 2}, ah_tags::kHole);
    (void)pocketBack;
    // Pocket walls also come from Rail, so they bounce the puck and have a Neon strip that WallHit
    // may choose.
    for (float side : {-1.0f, 1.0f})
      Rail(scene, table, "PocketSide",
           {mouth + way * L::kPocketDepth / 2, -0.2f, side * (L::kGoalHalfWidth + 0.5f)},
           {L::kPocketDepth, 0.6f, 1}, ah_tags::kHole);
    Mesh(scene, &table, "PocketFloor", "cube", {mouth + way * L::kPocketDepth / 2, -0.55f, 0},
         {L::kPocketDepth, 0.2f, L::kGoalHalfWidth * 2}, Color::Hex(0x0A0E26));
    // The goal lamp across the mouth: it flares when a goal goes in.
    Object& lamp = Mesh(scene, &table, way < 0 ? "UserGoalLamp" : "ComputerGoalLamp", "cube",
                        {mouth + way * 0.1f, -0.17f, 0}, {0.3f, 0.02f, L::kGoalHalfWidth * 2},
                        way < 0 ? kUser : kComputer, 0.6f, false);
    // Goal finds this lamp and the arch below by name and fires their flares, so a renamed lamp
    // would stay dark without any error.
    auto& flare = lamp.Add<AhFlare>();
    flare.rest = way < 0 ? kUser : kComputer;
    flare.lit = Color::Hex(0xFFFFFF);
    flare.restEmission = 0.6f;
    flare.seconds = 1.2f;
    Object& arch =
        Mesh(scene, &table, way < 0 ? "UserGoalArch" : "ComputerGoalArch", "cube", {back, 1.2f, 0},
             {0.5f, 0.4f, L::kGoalHalfWidth * 2 + 2}, way < 0 ? kUserDark : kComputerDark, 0.5f, false);
    // The arch rests in the dark shade and lights up in the bright shade of the same side, where
    // the lamp goes to white.
    auto& archFlare = arch.Add<AhFlare>();
    archFlare.rest = way < 0 ? kUserDark : kComputerDark;
    archFlare.lit = way < 0 ? kUser : kComputer;
    archFlare.restEmission = 0.4f;
    archFlare.seconds = 1.4f;
    // The posts span -0.4 to 1.4 and the arch 1.0 to 1.4, so their tops are level.
    for (float side : {-1.0f, 1.0f})
      Mesh(scene, &table, "Post", "cube", {back, 0.5f, side * (L::kGoalHalfWidth + 1)}, {0.5f, 1.8f, 0.5f},
           way < 0 ? kUserDark : kComputerDark, 0.3f);
  }
  // The rail's chasing lights: one pair runs round the table all the time.
  const float ring = L::kHalfWidth + L::kRailThickness / 2;
  // The four corners of a loop above the middle of the side rails. The height of 0.62 keeps the
  // centres of the lights above the neon strips, whose tops are at 0.56.
  const std::vector<Vec3> path = {{L::kStartX - 0.5f, 0.62f, -ring},
                                  {L::kEndX + 0.5f, 0.62f, -ring},
                                  {L::kEndX + 0.5f, 0.62f, ring},
                                  {L::kStartX - 0.5f, 0.62f, ring}};
  // All four lights are created at the same corner with the same speed; the offsets 0, 23, 46 and
  // 69 are what spreads them out. The colours alternate, starting with the computer's.
  for (int i = 0; i < 4; ++i) {
    Object& chaser =
        Mesh(scene, &table, "Chaser", "sphere", path[0], Vec3{0.45f}, i % 2 ? kUser : kComputer, 1, false);
    auto& run = chaser.Add<AhChaser>();
    run.path = path;
    run.speed = 7;
    run.offset = static_cast<float>(i) * 23;
  }

  // Triggers: the goals, the bumper strip over the centre line, the outer boundary. Online, the posts
  // only report: one phone moves the puck.
  Object& userPost = Trigger(scene, table, "PlayerGoalPost", {L::kStartX - L::kGoalTriggerDepth, 0, 0},
                             {1.2f, 2, L::kGoalHalfWidth * 2});
  // Both goal boxes are centred kGoalTriggerDepth behind the mouth and 1.2 deep, so a puck rolling
  // along the goal line does not count until it reaches the face 0.6 in front of that centre.
  Object& computerPost = Trigger(scene, table, "AiGoalPost", {L::kEndX + L::kGoalTriggerDepth, 0, 0},
                                 {1.2f, 2, L::kGoalHalfWidth * 2});
  // A trigger, so the puck passes over the centre line freely. It is made before the online branch
  // and so exists on both kinds of table.
  Trigger(scene, table, "Bumper", {L::kMidX, 0, 0}, {0.4f, 2, L::kHalfWidth * 2}, ah_tags::kBumper);
  // The online table ends here: it gets no score controller of the offline kind, no outer
  // boundary, no paddles and no puck, and the pointers in its table controller are not filled in.
  if (online) {
    auto& posts = table.Add<AirHockeyMultiplayerScoreController>();
    posts.PlayerGoalPostController = &userPost.Add<AirHockeyMultiplayerGoalPostController>();
    posts.AiGoalPostController = &computerPost.Add<AirHockeyMultiplayerGoalPostController>();
    return {&parts, &table};
  }
  auto& userGoal = userPost.Add<AirHockeyGoalPostController>();
  auto& computerGoal = computerPost.Add<AirHockeyGoalPostController>();
  auto& score = table.Add<AirHockeyScoreController>();
  score.PlayerGoalPostController = &userGoal;
  score.AiGoalPostController = &computerGoal;
  // The outer boundary: behind each end rail either side of the goal pocket, where only a puck squeezed
  // through a rail can go (the puck's box keeps it from the side rails), and behind each pocket.
  auto& outer = table.Add<AirHockeyOuterBoundaryControlller>();
  auto boundary = [&](const char* name, Vec3 at, Vec3 size) {
    return &Trigger(scene, table, name, at, size).Add<AirHockeyOuterBoundary>();
  };
  // The centre and the width of the stretch from the pocket wall to 2 beyond the side rail. The
  // pocket wall's outer face is at kGoalHalfWidth + 1, and 0.3 more keeps clear of it. If the
  // goal's half width were 3 and the table's 8, the box would run from 4.3 to 10: centre 7.15,
  // width 5.7.
  const float behindZ = (L::kGoalHalfWidth + 1.3f + L::kHalfWidth + 2) / 2;
  const float behindWidth = L::kHalfWidth + 2 - (L::kGoalHalfWidth + 1.3f);
  // These boxes are 3 deep, so the 1.5 places the near face 0.3 past the middle of the end rail.
  const float behindX = L::kRailThickness / 2 + 0.3f + 1.5f;
  // These boxes are 2 deep, so the near face is 1.3 beyond the pocket's depth. The back piece
  // takes up 1 of that, which leaves a gap of 0.3 so a puck resting against it inside the pocket
  // does not set off the boundary.
  const float pocketX = L::kPocketDepth + 1.3f + 1;
  outer.BottomMiddleBoundary = boundary("BottomMiddleBoundary", {L::kStartX - pocketX, 0, 0}, {2, 3, width});
  outer.TopMiddleBoundary = boundary("TopMiddleBoundary", {L::kEndX + pocketX, 0, 0}, {2, 3, width});
  // Bottom is the user's end and Top the computer's; Right is negative z and Left positive.
  outer.BottomRightBoundry =
      boundary("BottomRightBoundry", {L::kStartX - behindX, 0, -behindZ}, {3, 3, behindWidth});
  outer.BottomLeftBoundry =
      boundary("BottomLeftBoundry", {L::kStartX - behindX, 0, behindZ}, {3, 3, behindWidth});
  outer.TopRightBoundry = boundary("TopRightBoundry", {L::kEndX + behindX, 0, -behindZ}, {3, 3, behindWidth});
  outer.TopLeftBoundry = boundary("TopLeftBoundry", {L::kEndX + behindX, 0, behindZ}, {3, 3, behindWidth});

  // The paddles, the puck and their markers.
  Object& user = Paddle(scene, table, "PlayerPaddle", ah_tags::kPlayer, L::kPlayerHome, kUser, kUserDark);
  auto& player = user.Add<AirHockeyPlayerController>();
  player.PlayerSpeed = L::kPlayerSpeed;
  player.SensitivityFactor = L::kSensitivity;
  // Each limit sits in one coordinate, x for Down and Up and z for Right and Left; the others are
  // left at 0 and carry no meaning.
  player.DownBound = &Marker(scene, table, "DownBound", {L::kPlayerMinX, 0, 0});
  player.UpBound = &Marker(scene, table, "UpBound", {L::kPlayerMaxX, 0, 0});
  player.RightBound = &Marker(scene, table, "RightBound", {0, 0, -L::kPaddleReachZ});
  player.LeftBound = &Marker(scene, table, "LeftBound", {0, 0, L::kPaddleReachZ});
  player.PlayerResetPosition = &Marker(scene, table, "PlayerResetPosition", L::kPlayerHome);
  player.RetreatPostition = &Marker(scene, table, "RetreatPostition", {L::kPlayerMinX, L::kPaddleY, 0});

  Object& puckObject = Puck(scene, table);
  auto& trail = scene.Create("PuckTrail", &table).Add<AhTrail>();
  trail.target = &puckObject;
  for (int i = 0; i < 6; ++i) {
    // Falls from 1 for the first ghost to 1/6 for the last: the width goes from 0.9 to about 0.44
    // of the puck's and the emission from 0.9 to 0.4, while the colour shifts from gold to pink.
    const float k = 1 - static_cast<float>(i) / 6.0f;
    Object& disc =
        Mesh(scene, &trail.GetObject(), "Ghost", "cylinder", {0, 0, 0},
             {L::kPuckRadius * 2 * (0.35f + 0.55f * k), 0.04f, L::kPuckRadius * 2 * (0.35f + 0.55f * k)},
             Color(1.0f, 0.82f * k + 0.5f * (1 - k), 0.25f + 0.6f * (1 - k)), 0.3f + 0.6f * k, false);
    // Ghosts start hidden and are handed to the trail, largest first; keep that order, since the
    // fading is built into the discs themselves.
    disc.SetActive(false);
    trail.discs.push_back(&disc);
  }
  auto& puck = puckObject.Add<AirHockeyPuck>();
  puck.MaxSpeed = L::kPuckMaxSpeed;
  // For the puck, Up is the low x end and Bottom the high one, the reverse of the player's markers
  // above. The limits are drawn in by the puck's radius, so its edge just reaches the back of the
  // pocket.
  puck.UpBound = &Marker(scene, table, "PuckUpBound", {L::kStartX - L::kPocketDepth + L::kPuckRadius, 0, 0});
  puck.BottomBound =
      &Marker(scene, table, "PuckBottomBound", {L::kEndX + L::kPocketDepth - L::kPuckRadius, 0, 0});
  puck.RightBound = &Marker(scene, table, "PuckRightBound", {0, 0, -L::kPuckReachZ});
  puck.LeftBound = &Marker(scene, table, "PuckLeftBound", {0, 0, L::kPuckReachZ});
  puck.PlayerSideResetPosition = &Marker(scene, table, "PlayerSideResetPosition", L::kPlayerFaceOff);
  puck.EnemySideResetPosition = &Marker(scene, table, "EnemySideResetPosition", L::kComputerFaceOff);

  Object& computer =
      Paddle(scene, table, "EnemyPaddle", ah_tags::kEnemy, L::kComputerHome, kComputer, kComputerDark);
  auto& enemy = computer.Add<AirHockeyEnemyController>();
  enemy.MaxMovementSpeed = L::kComputerSpeed;
  enemy.MovementSpeedOffset = L::kComputerSpeedOffset;
  // The computer's paddle needs the puck, which is why the puck is built first.
  enemy.PuckObject = &puckObject;
  // As with the puck, Top is the low x limit here, the one nearer the middle of the table, and
  // Bottom the high one.
  enemy.TopBound = &Marker(scene, table, "TopBound", {L::kComputerMinX, 0, 0});
  enemy.BottomBound = &Marker(scene, table, "BottomBound", {L::kComputerMaxX, 0, 0});
  enemy.RightBound = &Marker(scene, table, "EnemyRightBound", {0, 0, -L::kPaddleReachZ});
  enemy.LeftBound = &Marker(scene, table, "EnemyLeftBound", {0, 0, L::kPaddleReachZ});
  enemy.StartingPostition = &Marker(scene, table, "StartingPostition", L::kComputerHome);

  // Filled in last, when all the parts exist.
  parts.PlayerController = &player;
  parts.EnemyController = &enemy;
  parts.ScoreController = &score;
  parts.PuckController = &puck;
  parts.OuterBoundaryController = &outer;
  return {&parts, &table};
}

/// What the table's events look and sound like: sparks, pops, flares, shakes and callouts.
class AirHockeyLook : public Component {
 public:
  // Set by the builders after the component is added. It may stay null: each handler checks it
  // before shaking.
  CameraShake* shake = nullptr;
  // Connects the handlers to the events component on the same object. Without one the table still
  // plays, just without these effects.
  void Start() override {
    auto* events = GetObject().Get<AirHockeyEvents>();
    if (!events) return;
    // The handlers hold a handle and not a bare this, and look the component up again on each
    // event, so an event that comes after it is gone does nothing.
    auto self = GetHandle<AirHockeyLook>();
    auto owner = self.Weak().lock();
    events->Struck.Subscribe(owner, [self](Vec3 at, bool user) {
      if (auto* look = self.Get()) look->Struck(at, user);
    });
    events->WallHit.Subscribe(owner, [self](Vec3 at, float speed) {
      if (auto* look = self.Get()) look->WallHit(at, speed);
    });
    events->Goal.Subscribe(owner, [self](Vec3 at, bool user) {
      if (auto* look = self.Get()) look->Goal(at, user);
    });
    events->LevelUp.Subscribe(owner, [self](int level) {
      if (auto* look = self.Get()) look->LevelUp(level);
    });
  }
  bool WantsSteps() const override { return false; }

 private:
  void Struck(Vec3 at, bool user) {
    Scene& scene = GetScene();
    AhSparks(scene, at + Vec3{0, 0.3f, 0}, user ? kUser : kComputer, Color::Hex(0xFFFFFF), 30, 11, 0.6f);
    AhRipple::Spawn(scene, at, user ? kUser : kComputer, 0.8f, 4.5f, 0.35f);
    // The online paddles and puck are made with the same names, so this works on both tables. A
    // piece that is not there is skipped.
    if (Object* paddle = scene.Find(user ? "PlayerPaddle" : "EnemyPaddle"))
      if (Object* art = paddle->FindChild("Art")) Pop::On(*art, 0.22f, 0.2f);
    if (Object* puck = scene.Find("Puck"))
      if (Object* ring = puck->FindChild("Ring")) Pop::On(*ring, 0.3f, 0.18f);
    if (shake) shake->Shake(user ? 0.12f : 0.08f, 0.15f);
  }
  void WallHit(Vec3 at, float speed) {
    Scene& scene = GetScene();
    AhSparks(scene, at + Vec3{0, 0.3f, 0}, kNeon, kPuck, 16, 8, 0.45f, 0.45f);
    AhRipple::Spawn(scene, at, kNeon, 0.5f, 2.6f, 0.3f);
    // The rail segment nearest the hit flares.
    AhFlare* nearest = nullptr;
    // Larger than any distance on the table, so the first strip looked at replaces it.
    float best = 1e9f;
    for (AhFlare* flare : scene.FindComponents<AhFlare>()) {
      // The goal lamps and arches carry flares too; the name leaves only the rail strips.
      if (flare->GetObject().Name() != "Neon") continue;
      const Vec3 d = flare->GetTransform().Position() - at;
      // The rail's scale is its real size. The strip's own scale would say 1 for each rail, since
      // it is relative to the rail.
      const Vec3 size = flare->GetObject().Parent()->GetTransform().LocalScale();
      // Distance to the rail's box and not to its centre, as the sum of the gaps along x and z.
      // For a rail 20 long and 1 thick, a hit 9 along and 0.5 across from the centre gives 0 + 0 =
      // 0. By centres, a long side rail would lose to a short end piece nearby.
      const float dist =
          std::max(0.0f, std::fabs(d.x) - size.x / 2) + std::max(0.0f, std::fabs(d.z) - size.z / 2);
      if (dist < best) best = dist, nearest = flare;
    }
    // Strength grows with speed up to 14: a hit at 7 flares by half, and anything from 14 up
    // flares fully.
    if (nearest) nearest->Fire(math::Clamp01(speed / 14));
    if (shake && speed > 12) shake->Shake(0.05f, 0.1f);
  }
  // The flag tells who scored, not whose goal it was: when the user scores, the computer's lamp
  // and arch light up, and the sparks take the scorer's colour.
  void Goal(Vec3 at, bool user) {
    Scene& scene = GetScene();
    const Color c = user ? kUser : kComputer;
    AhSparks(scene, at + Vec3{0, 0.5f, 0}, c, kPuck, 90, 20, 0.9f, 1.3f);
    AhSparks(scene, at + Vec3{0, 0.5f, 0}, Color::Hex(0xFFFFFF), c, 40, 28, 0.5f, 0.8f);
    // The lamps of the goal that was scored in flare.
    const char* lamp = user ? "ComputerGoalLamp" : "UserGoalLamp";
    const char* arch = user ? "ComputerGoalArch" : "UserGoalArch";
    for (const char* name : {lamp, arch})
      if (Object* o = scene.Find(name))
        if (auto* flare = o->Get<AhFlare>()) flare->Fire(1);
    // All the rail strips join in, a little weaker than the lamps.
    for (AhFlare* flare : scene.FindComponents<AhFlare>())
      if (flare->GetObject().Name() == "Neon") flare->Fire(0.8f);
    AhCallout::Spawn(scene, {L::kMidX - 2, 4, 0}, user ? "GOAL!" : "THEIR GOAL", user ? kPuck : kComputer,
                     user ? 4.5f : 2.6f);
    if (shake) shake->Shake(user ? 0.45f : 0.3f, 0.5f);
  }
  // The only handler here that plays a sound itself; the clip is loaded by AirHockeySceneSounds on
  // the same object. The wording changes at level 5: 4 still says faster, 5 and up say top speed.
  void LevelUp(int level) {
    GameSounds::Play(*this, "LevelUp");
    Scene& scene = GetScene();
    AhCallout::Spawn(scene, {L::kEndX - 4, 3, 0}, level < 5 ? "FASTER!" : "TOP SPEED!", kComputer, 2);
    if (Object* paddle = scene.Find("EnemyPaddle"))
      AhSparks(scene, paddle->GetTransform().Position() + Vec3{0, 1, 0}, kComputer, kPuck, 40, 10, 0.4f, 1);
  }
};

// Loads the three clips in Awake, so that they are asked for before the scene's Start calls and
// before play can raise an event that needs one.
class AirHockeySceneSounds : public Component {
 public:
  void Awake() override {
    GetObject().Add<GameSounds>().Load(kSoundBundle, {"AirhockeyCollide", "AirhockeyGoal", "LevelUp"});
  }
  bool WantsSteps() const override { return false; }
};

}  // namespace

namespace {

/// The arena and the table with the run's HUD and controller; the match form adds the two counts, the
/// names and photos, the goal banner, the result pop-ups and the result post.
/// The camera from behind the user's end, the arena's lights and the arena.
CameraShake& BuildStage(Scene& scene, const ArenaLook& look = kNightArena) {
  // Gravity belongs to the engine's physics and not to this scene, so it is set afresh here. The
  // puck and the paddles switch it off for themselves.
  Physics::Of(scene.GetEngine()).SetGravity({0, -9.81f, 0});
  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition(L::kCameraAt);
  cameraObject.GetTransform().SetEuler(L::kCameraEuler);
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = L::kCameraFov;
  camera.skyGradient = true;
  camera.skyTop = look.skyTop;
  camera.skyHorizon = look.skyHorizon;
  camera.fog = true;
  camera.fogColor = look.fog;
  camera.fogStart = 45;
  camera.fogEnd = 120;
  auto& shake = cameraObject.Add<CameraShake>();
  Object& sun = scene.Create("Arena Lights");
  sun.GetTransform().SetEuler({62, 70, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.05f;
  light.ambient = 0.5f;

  BuildArena(scene, look);
  // The shake sits on the camera's object, so a caller can reach the camera through it, as
  // BuildOnlineTableScene does.
  return shake;
}

// Both offline forms share everything up to the early return; match adds the second player's side
// on top. The stage comes first because its camera shake is handed to the look component.
void BuildTableScene(Scene& scene, bool match) {
  CameraShake& shake = BuildStage(scene);
  Table table = BuildTable(scene);

  Object& ui = scene.Create("UIRoot");
  auto& hud = scene.Create("AirHockeyHud", &ui).Add<MiniGameHudController>();
  auto& run = scene.Create("MiniGameController").Add<MiniGameController>();
  run.MiniGameHudController = &hud;
  scene.Create("InGameAudio").Add<InGameAudioController>();

  Object& root = scene.Create(match ? "AirHockeyAIScene" : "AirHockeyScene");
  root.Add<AirHockeySceneSounds>();
  // The events component must be on the same object as the look, which searches only there.
  root.Add<AirHockeyEvents>();
  root.Add<AirHockeyLook>().shake = &shake;
  auto& manager = root.Add<AirHockeyGameManager>();
  manager.miniGameController = &run;
  manager.hudController = &hud;
  manager.AirhockeyTable = table.root;
  if (!match) return;

  // The match against the computer runs as a multiplayer game, with the remote player marked as
  // the computer and given its fixed name.
  manager.IsMultiplayer = true;
  hud.is_multiplayer = true;
  hud.CurrentLevel = "1";  // what the restart menu reports for the match
  auto& players = scene.Create("AHMHud", &ui).Add<AHMHudController>();
  players.Is_AI = true;
  players.RemotePlayerName->SetText(std::string(AHMHudController::kComputerName));
  manager.AHMhud = &players;
  manager.PopUpController = &scene.Create("PopUps", &ui).Add<AirhockeyMultiplayerPopUpController>();
  manager.aHMGameOverController = &root.Add<AHMGameOverController>();
}

}  // namespace

void BuildAirHockeyScene(Scene& scene) { BuildTableScene(scene, false); }

// Makes only the surroundings: no game manager, no HUD and no movers. The caller gets pointers to
// the shake, the camera, the table and the goal posts, and adds the paddles and the puck with the
// two functions below.
OnlineTableScene BuildOnlineTableScene(Scene& scene) {
  OnlineTableScene built;
  built.shake = &BuildStage(scene, kEmeraldArena);
  built.camera = &built.shake->GetObject();
  Table table = BuildTable(scene, true);
  built.table = table.root;
  // Present only because the table was built with online set; the offline table has a different
  // score component.
  built.posts = table.root->Get<AirHockeyMultiplayerScoreController>();
  Object& root = scene.Create("AirHockeyOnlineLook");
  root.Add<AirHockeySceneSounds>();
  root.Add<AirHockeyEvents>();
  root.Add<AirHockeyLook>().shake = built.shake;
  return built;
}

// The host plays at the user's end and in the user's colours. Names and tags match the offline
// paddles so that the strike and level effects find them, but no controller is attached: moving
// the paddle is up to the caller.
Object& MakeOnlinePaddle(Scene& scene, Object& table, bool hostSide, Vec3 at) {
  return hostSide ? Paddle(scene, table, "PlayerPaddle", ah_tags::kPlayer, at, kUser, kUserDark)
                  : Paddle(scene, table, "EnemyPaddle", ah_tags::kEnemy, at, kComputer, kComputerDark);
}

// The puck with its trail but without AirHockeyPuck or any limits, so the caller decides how it
// moves.
Object& MakeOnlinePuck(Scene& scene, Object& table, Vec3 at) {
  Object& puck = Puck(scene, table);
  // Replaces the face-off position that Puck has just set, height included.
  puck.GetTransform().SetPosition(at);
  auto& trail = scene.Create("PuckTrail", &table).Add<AhTrail>();
  trail.target = &puck;
  // The same six ghosts as in BuildTable; change both loops together to keep the trails alike.
  for (int i = 0; i < 6; ++i) {
    const float k = 1 - static_cast<float>(i) / 6.0f;
    Object& disc =
        Mesh(scene, &trail.GetObject(), "Ghost", "cylinder", {0, 0, 0},
             {L::kPuckRadius * 2 * (0.35f + 0.55f * k), 0.04f, L::kPuckRadius * 2 * (0.35f + 0.55f * k)},
             Color(1.0f, 0.82f * k + 0.5f * (1 - k), 0.25f + 0.6f * (1 - k)), 0.3f + 0.6f * k, false);
    disc.SetActive(false);
    trail.discs.push_back(&disc);
  }
  return puck;
}

void BuildAirHockeyAIScene(Scene& scene) { BuildTableScene(scene, true); }

// Puts the solo game into the registry and the match against the computer into the engine's
// scenes. The match is registered only if its scene name is still free, so a second call does not
// add it twice.
void RegisterAirHockeyGame(Engine& engine, GameRegistry& registry) {
  // The fallback of the online match: no catalogue row, reached from its lobby and its join screen.
  if (!engine.HasScene(scenes::kAirHockeyAI))
    engine.RegisterScene(scenes::kAirHockeyAI, BuildAirHockeyAIScene);
  GameEntry entry;
  entry.id = 22;
  entry.enumName = "AirHockey";
  entry.title = "AIR HOCKEY";
  entry.scene = "AirHockeyScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildAirHockeyScene;
  entry.instructions =
      "Tilt the board to move your paddle: forward and back along the table, left and right across "
      "it.\nStrike "
      "the puck into the far goal: +10 for a strike, +100 for a goal.";
  // A new player for each call, because it keeps its delayed moves in itself and must not carry
  // them into another run.
  entry.player = [] { return std::make_unique<AirHockeyPlayer>(); };
  // The entry is moved from here, so anything more must be set before this line.
  registry.Add(std::move(entry));
}

}  // namespace corvane
