/*
 * Turns an item id or a room value into coloured solids attached under an object the caller
 * supplies. BuildTreasureItem picks a recipe from one large switch and then adds one collider of a
 * fixed size. BuildTreasureRoom picks one of three room functions, which first raise a plain shell
 * of slabs and then dress it with offsets taken from that shell. Both paths end in the same small
 * helper that places a single solid, so position, size, turn and glow mean the same in items and
 * rooms. No state is kept between calls; the shared constants are colours.
 */
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/pointer/treasurehunt/treasure_hunt.h"
#include "minigame/look.h"
#include "minigame/parts.h"

#include <cmath>

// The items of the three rooms and the rooms themselves, drawn from coloured solids. Every item faces
// +z (toward the light), stands about one unit across around its origin, and carries one box collider.

namespace corvane {
namespace {

using T = TreasureHuntImageType;

/// One solid of an item: shapes are about a unit across before their scale.
Object& P(Object& o, const char* mesh, Vec3 at, Vec3 size, std::uint32_t rgb, Vec3 euler = {0, 0, 0},
          float glow = 0) {
  return parts::Part(o, mesh, mesh, at, size, Color::Hex(rgb), euler, glow, false);
}
// The size is the full edge length and the box grows about its centre, so it covers at plus and
// minus half the size. To make one end stay put while the length changes, the centre has to move
// by half the change.
Object& Box(Object& o, Vec3 at, Vec3 size, std::uint32_t rgb, Vec3 euler = {0, 0, 0}, float glow = 0) {
  return P(o, "cube", at, size, rgb, euler, glow);
}
// There is no turn parameter here, so the argument after the colour is the glow. In Box, Tube and
// Cone that place belongs to the turn, and a glow there needs an explicit {0, 0, 0} before it.
Object& Ball(Object& o, Vec3 at, Vec3 size, std::uint32_t rgb, float glow = 0) {
  return P(o, "sphere", at, size, rgb, {0, 0, 0}, glow);
}
// The cylinder stands along y: x and z of the size are its diameters and y is its length. A turn
// of 90 about z lays it along x, as the logs of WOOD do.
Object& Tube(Object& o, Vec3 at, Vec3 size, std::uint32_t rgb, Vec3 euler = {0, 0, 0}, float glow = 0) {
  return P(o, "cylinder", at, size, rgb, euler, glow);
}
// The tip points up along y. A turn of 180 about z hangs it tip down, and 90 about z points the
// tip toward -x.
Object& Cone(Object& o, Vec3 at, Vec3 size, std::uint32_t rgb, Vec3 euler = {0, 0, 0}, float glow = 0) {
  return P(o, "cone", at, size, rgb, euler, glow);
}
/// A disc facing the light.
Object& Disc(Object& o, Vec3 at, float diameter, float depth, std::uint32_t rgb, float glow = 0) {
  // The size applies before the turn, so the thickness goes into y, and the 90 degrees about x
  // then swing that axis onto z. A diameter of 0.9 and a depth of 0.15 give a plate reaching 0.075
  // either side of its centre in z.
  return Tube(o, at, {diameter, depth, diameter}, rgb, {90, 0, 0}, glow);
}
/// A picture frame with its canvas.
void Frame(Object& o, Vec2 size, std::uint32_t wood, std::uint32_t canvas) {
  // The board's front lies at z 0.04 and the canvas covers 0.035 to 0.065, so it stands proud of
  // the wood. Motifs are therefore placed from about 0.07 on; nearer to zero they would sink into
  // the canvas.
  Box(o, {0, 0, 0}, {size.x, size.y, 0.08f}, wood);
  // Taking 0.16 off each dimension leaves a rim of 0.08 on every side: a frame of 0.8 by 1.0 gets
  // a canvas of 0.64 by 0.84. A frame of 0.16 or less in either direction would leave no canvas.
  Box(o, {0, 0, 0.05f}, {size.x - 0.16f, size.y - 0.16f, 0.03f}, canvas);
}

// These tints are shared by many items, and the cave's embers use kDarkWood too, so changing one
// recolours all of its users. Colours written out in a recipe belong to that recipe alone.
constexpr std::uint32_t kWood = 0x8A5A34, kDarkWood = 0x5A3620, kBrass = 0xD9A441, kIron = 0x6E7480,
                        kBone = 0xEFE6CF, kRed = 0xC8423A, kCloth = 0x3F6FB0, kWhite = 0xF4F1EA,
                        kBlack = 0x23222A, kGreen = 0x4E9A5A, kFur = 0xB96A2E, kGrey = 0x9198A3;

// Adds the solids of one id to the object, in that object's own coordinates. Details are layered
// toward +z, each a little in front of the one it lies on, because the light looks at that side;
// where solids join, they usually overlap slightly so that no gap shows. Nothing already under the
// object is removed, so it should be empty beforehand.
void Build(Object& o, T id) {
  switch (id) {
    // ---- Ghost house -----------------------------------------------------------------------------------
    case T::CLOCK:
      Disc(o, {0, 0, 0}, 0.9f, 0.15f, kBrass);
      // The layers climb toward the light: the brass front is at 0.075, the white dial reaches
      // 0.09 and the hands cover 0.09 to 0.11. Thinning the dial's offset would bury it in the
      // brass.
      Disc(o, {0, 0, 0.06f}, 0.72f, 0.06f, kWhite);
      // The hand is 0.3 long and centred at y 0.14, so it runs from -0.01 to 0.29 and appears to
      // turn on the middle of the dial. The other hand does the same along x.
      Box(o, {0, 0.14f, 0.1f}, {0.05f, 0.3f, 0.02f}, kBlack);
      Box(o, {0.1f, 0, 0.1f}, {0.22f, 0.05f, 0.02f}, kBlack);
      Ball(o, {0, 0.52f, 0}, {0.14f, 0.14f, 0.14f}, kBrass);
      break;
    case T::FAN:
      Tube(o, {0, -0.35f, 0}, {0.5f, 0.08f, 0.4f}, kGrey);
      Box(o, {0, -0.15f, 0}, {0.06f, 0.35f, 0.06f}, kGrey);
      Disc(o, {0, 0.15f, 0.05f}, 0.75f, 0.04f, 0xB8C4CF);
      // Each box runs through the hub and so forms two opposite blades. Turns of 0, 60 and 120
      // degrees thus give six evenly spaced blades; steps of 120 would give only three directions'
      // worth of the same bars, still six ends.
      for (int i = 0; i < 3; ++i)
        Box(o, {0, 0.15f, 0.1f}, {0.14f, 0.6f, 0.02f}, 0x5C87B8, {0, 0, 60.0f * static_cast<float>(i)});
      Ball(o, {0, 0.15f, 0.13f}, {0.12f, 0.12f, 0.06f}, kBlack);
      break;
    case T::FIRE:
      Box(o, {0, -0.35f, 0}, {0.8f, 0.12f, 0.3f}, kDarkWood, {0, 0, 12});
      Box(o, {0, -0.35f, 0.05f}, {0.8f, 0.12f, 0.3f}, kWood, {0, 0, -12});
      Cone(o, {0, 0.05f, 0.05f}, {0.6f, 0.8f, 0.4f}, 0xFF7A1A, {0, 0, 0}, 0.9f);
      Cone(o, {0, -0.02f, 0.12f}, {0.36f, 0.55f, 0.3f}, 0xFFD23A, {0, 0, 0}, 1);
      break;
    case T::FRAME01:
      Frame(o, {0.8f, 1.0f}, kBrass, 0x35506E);
      Ball(o, {0, 0.1f, 0.07f}, {0.3f, 0.36f, 0.04f}, 0xE7C39B);
      Box(o, {0, -0.28f, 0.07f}, {0.46f, 0.26f, 0.03f}, 0x20232B);
      break;
    case T::FRAME02:
      Frame(o, {1.0f, 0.72f}, kDarkWood, 0x7FA7C9);
      Cone(o, {-0.1f, -0.05f, 0.07f}, {0.5f, 0.4f, 0.03f}, 0x4A6B3F);
      Ball(o, {0.25f, 0.15f, 0.07f}, {0.14f, 0.14f, 0.03f}, 0xFFE27A, 0.4f);
      break;
    case T::FRAME03:
      Frame(o, {0.7f, 0.9f}, 0x3A2A4A, 0xD8C9A8);
      Ball(o, {0, 0.05f, 0.07f}, {0.34f, 0.42f, 0.04f}, 0xF0F0FF, 0.3f);
      Ball(o, {-0.07f, 0.1f, 0.09f}, {0.06f, 0.08f, 0.02f}, kBlack);
      Ball(o, {0.07f, 0.1f, 0.09f}, {0.06f, 0.08f, 0.02f}, kBlack);
      break;
    case T::FRAME04:
      Frame(o, {0.9f, 0.9f}, 0x9A3A3A, 0x2A2F48);
      Ball(o, {0.1f, 0.1f, 0.07f}, {0.4f, 0.4f, 0.03f}, 0xFFF2B0, 0.5f);
      // This ball has the canvas colour and lies 0.01 further forward, shifted up and to the
      // right, so it covers most of the pale one and leaves a crescent at the lower left. Its
      // colour must follow the canvas colour passed to Frame.
      Ball(o, {0.2f, 0.18f, 0.08f}, {0.34f, 0.34f, 0.03f}, 0x2A2F48);
      break;
    case T::GUITAR:
      Ball(o, {0, -0.25f, 0}, {0.55f, 0.5f, 0.16f}, 0xC0662A);
      Ball(o, {0, 0.05f, 0}, {0.42f, 0.38f, 0.16f}, 0xC0662A);
      Disc(o, {0, -0.12f, 0.08f}, 0.16f, 0.02f, kBlack);
      Box(o, {0, 0.45f, 0}, {0.09f, 0.6f, 0.06f}, kDarkWood);
      Box(o, {0, 0.78f, 0}, {0.14f, 0.14f, 0.06f}, kDarkWood);
      break;
    case T::GUN:
      Box(o, {0.1f, 0.1f, 0}, {0.7f, 0.14f, 0.12f}, kIron);
      // Turned to lie along x, the 0.2 length covers x 0.36 to 0.56, while the barrel box ends at
      // 0.45, so 0.11 of the muzzle sticks out.
      Tube(o, {0.46f, 0.1f, 0}, {0.08f, 0.2f, 0.08f}, kBlack, {0, 0, 90});
      Box(o, {-0.2f, -0.12f, 0}, {0.18f, 0.38f, 0.12f}, kDarkWood, {0, 0, -18});
      Box(o, {0, -0.02f, 0}, {0.08f, 0.12f, 0.04f}, kBlack);
      break;
    case T::BAG:
      Box(o, {0, -0.1f, 0}, {0.75f, 0.55f, 0.35f}, 0x7A4A2A);
      Box(o, {0, 0.05f, 0.18f}, {0.75f, 0.22f, 0.02f}, 0x5E3820);
      Box(o, {0, 0.06f, 0.2f}, {0.12f, 0.08f, 0.02f}, kBrass);
      Tube(o, {0, 0.28f, 0}, {0.4f, 0.04f, 0.06f}, 0x5E3820, {90, 0, 0});
      break;
    case T::BAT:
      Ball(o, {0, 0, 0}, {0.26f, 0.32f, 0.22f}, 0x3A2E48);
      Cone(o, {-0.07f, 0.2f, 0}, {0.08f, 0.14f, 0.06f}, 0x3A2E48);
      Cone(o, {0.07f, 0.2f, 0}, {0.08f, 0.14f, 0.06f}, 0x3A2E48);
      // A mirrored pair needs opposite turns as well as opposite x: -20 on the left and 20 on the
      // right lift both outer wing ends. The same sign on both would tilt the wings like a
      // propeller.
      Box(o, {-0.35f, 0.04f, 0}, {0.45f, 0.22f, 0.03f}, 0x4E3E62, {0, 0, -20});
      Box(o, {0.35f, 0.04f, 0}, {0.45f, 0.22f, 0.03f}, 0x4E3E62, {0, 0, 20});
      Ball(o, {-0.05f, 0.05f, 0.1f}, {0.05f, 0.05f, 0.03f}, 0xFFE04A, 0.8f);
      Ball(o, {0.05f, 0.05f, 0.1f}, {0.05f, 0.05f, 0.03f}, 0xFFE04A, 0.8f);
      break;
    case T::SUITCASE:
      Box(o, {0, -0.08f, 0}, {0.9f, 0.62f, 0.26f}, 0x8E3B2E);
      Box(o, {-0.25f, -0.08f, 0.14f}, {0.06f, 0.62f, 0.02f}, 0xD8B06A);
      Box(o, {0.25f, -0.08f, 0.14f}, {0.06f, 0.62f, 0.02f}, 0xD8B06A);
      Box(o, {0, 0.3f, 0}, {0.3f, 0.1f, 0.08f}, kBlack);
      break;
    case T::LADDER:
      Box(o, {-0.22f, 0, 0}, {0.07f, 1.1f, 0.07f}, kWood);
      Box(o, {0.22f, 0, 0}, {0.07f, 1.1f, 0.07f}, kWood);
      // The rungs sit at y -0.42, -0.21, 0, 0.21 and 0.42, inside rails that end at 0.55. Their
      // width of 0.44 is the distance between the rail centres, so the ends are hidden inside the
      // rails.
      for (int i = 0; i < 5; ++i)
        Box(o, {0, -0.42f + 0.21f * static_cast<float>(i), 0}, {0.44f, 0.05f, 0.05f}, 0xA8743F);
      break;
    case T::WEBNET:
      // Four bars through the centre at 0, 45, 90 and 135 degrees make eight spokes; going on to
      // 180 would only repeat the first bar.
      for (int i = 0; i < 4; ++i)
        Box(o, {0, 0, 0}, {1.0f, 0.02f, 0.02f}, 0xDCE3F0, {0, 0, 45.0f * static_cast<float>(i)}, 0.3f);
      for (float r : {0.25f, 0.5f, 0.78f})
        P(o, "cylinder", {0, 0, 0}, {r, 0.01f, r}, 0xDCE3F0, {90, 0, 0}, 0.1f);
      Ball(o, {0.1f, -0.12f, 0.04f}, {0.12f, 0.12f, 0.1f}, kBlack);
      break;
    case T::BOTTLE:
      Tube(o, {0, -0.15f, 0}, {0.36f, 0.6f, 0.36f}, 0x3E8A5A, {0, 0, 0}, 0.15f);
      // The pieces overlap along y so that the outline stays closed: the body ends at 0.15, the
      // shoulder runs from 0.1 to 0.3, the neck from 0.27 to 0.49 and the cork starts at 0.48.
      // Moving one piece means checking both neighbours.
      Cone(o, {0, 0.2f, 0}, {0.36f, 0.2f, 0.36f}, 0x3E8A5A);
      Tube(o, {0, 0.38f, 0}, {0.12f, 0.22f, 0.12f}, 0x3E8A5A);
      Tube(o, {0, 0.52f, 0}, {0.1f, 0.08f, 0.1f}, 0xB88A5A);
      Box(o, {0, -0.15f, 0.18f}, {0.24f, 0.22f, 0.02f}, 0xF1E3BF);
      break;
    case T::IRONBOX:
      // The front face is at z 0.25. The fittings below are centred at 0.26 and 0.02 thick, so
      // they lie exactly on it; a deeper box would swallow them unless they move along.
      Box(o, {0, -0.05f, 0}, {0.8f, 0.6f, 0.5f}, 0x4E545E);
      Box(o, {0, 0.15f, 0.26f}, {0.82f, 0.06f, 0.02f}, 0x2E3238);
      Box(o, {0, -0.05f, 0.26f}, {0.14f, 0.16f, 0.02f}, kBrass);
      for (float x : {-0.32f, 0.32f}) Box(o, {x, -0.05f, 0.26f}, {0.06f, 0.6f, 0.02f}, 0x2E3238);
      break;
    case T::COIN:
      Disc(o, {0, 0, 0}, 0.7f, 0.1f, 0xF2C230, 0.25f);
      Disc(o, {0, 0, 0.04f}, 0.5f, 0.04f, 0xFFD95A, 0.3f);
      Box(o, {0, 0, 0.07f}, {0.08f, 0.3f, 0.02f}, 0xB8861A);
      break;
    case T::CAP:
      Ball(o, {0, 0, 0}, {0.7f, 0.4f, 0.6f}, 0x2F5E9E);
      Box(o, {0, -0.1f, 0.3f}, {0.6f, 0.04f, 0.35f}, 0x244A7E);
      Ball(o, {0, 0.2f, 0}, {0.08f, 0.08f, 0.08f}, kWhite);
      break;
    case T::CARK:
      Box(o, {0, -0.05f, 0}, {0.8f, 0.55f, 0.5f}, 0xA0703C);
      for (float y : {-0.2f, 0.1f}) Box(o, {0, y, 0.26f}, {0.82f, 0.05f, 0.02f}, 0x6A4424);
      // This upright crosses both level strips and sits 0.01 further out than they do, so the
      // front faces never share a plane where they cross.
      Box(o, {0, -0.05f, 0.27f}, {0.05f, 0.55f, 0.02f}, 0x6A4424);
      Box(o, {0, 0.28f, 0}, {0.84f, 0.08f, 0.54f}, 0x6A4424);
      break;
    case T::BOARD:
      Box(o, {0, 0, 0}, {0.95f, 0.95f, 0.05f}, 0xE8D9B8);
      // Only squares with an even i + j are drawn, eight of the sixteen; the others are the bare
      // pale board. The step equals the square's edge, 0.226, so neighbours meet at their corners,
      // and the whole pattern spans about 0.904 of the 0.95 board.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          if ((i + j) % 2 == 0)
            Box(o, {-0.34f + 0.226f * static_cast<float>(i), -0.34f + 0.226f * static_cast<float>(j), 0.03f},
                {0.226f, 0.226f, 0.02f}, 0x3A2A20);
      // Larger by 0.035 on each side, but its front ends at z 0.01, behind the pale board's 0.025,
      // so only a dark rim shows around the squares.
      Box(o, {0, 0, -0.01f}, {1.02f, 1.02f, 0.04f}, kDarkWood);
      break;
    // ---- Cave ---------------------------------------------------------------------------------------
    case T::ANIMALSKULL:
      Ball(o, {0, 0.05f, 0}, {0.5f, 0.42f, 0.45f}, kBone);
      Box(o, {0, -0.18f, 0.12f}, {0.3f, 0.2f, 0.3f}, kBone);
      Ball(o, {-0.12f, 0.08f, 0.2f}, {0.12f, 0.1f, 0.05f}, kBlack);
      Ball(o, {0.12f, 0.08f, 0.2f}, {0.12f, 0.1f, 0.05f}, kBlack);
      Cone(o, {-0.36f, 0.3f, 0}, {0.12f, 0.45f, 0.12f}, 0xD8CFB0, {0, 0, 50});
      Cone(o, {0.36f, 0.3f, 0}, {0.12f, 0.45f, 0.12f}, 0xD8CFB0, {0, 0, -50});
      break;
    case T::AXE:
      Box(o, {0, 0, 0}, {0.08f, 1.0f, 0.08f}, kWood, {0, 0, -20});
      Box(o, {0.22f, 0.36f, 0}, {0.32f, 0.28f, 0.05f}, 0x9AA4B0, {0, 0, -20});
      // The bright edge lies 0.15 from the middle of the head along the head's own tilted x axis.
      // At -20 degrees that is about 0.14 across and 0.05 down, which takes (0.22, 0.36) to (0.36,
      // 0.31). A new tilt needs this position worked out again.
      Box(o, {0.36f, 0.31f, 0}, {0.05f, 0.34f, 0.06f}, 0xC9D2DC, {0, 0, -20});
      break;
    case T::CAVECAP:
      Ball(o, {0, 0, 0}, {0.7f, 0.45f, 0.6f}, 0x8A6A3A);
      Tube(o, {0, -0.12f, 0}, {0.9f, 0.06f, 0.8f}, 0x6E5230);
      Disc(o, {0, 0.12f, 0.28f}, 0.2f, 0.06f, 0xFFF0A0, 0.9f);
      break;
    case T::FOX:
      Ball(o, {0, -0.15f, 0}, {0.55f, 0.45f, 0.4f}, 0xE07A2A);
      Ball(o, {0, 0.22f, 0.05f}, {0.38f, 0.34f, 0.32f}, 0xE07A2A);
      Cone(o, {0, 0.16f, 0.24f}, {0.14f, 0.22f, 0.14f}, 0xF4E6D6, {-90, 0, 0});
      Cone(o, {-0.12f, 0.45f, 0.04f}, {0.12f, 0.2f, 0.08f}, 0xC85E1A);
      Cone(o, {0.12f, 0.45f, 0.04f}, {0.12f, 0.2f, 0.08f}, 0xC85E1A);
      Ball(o, {-0.08f, 0.26f, 0.2f}, {0.05f, 0.06f, 0.03f}, kBlack);
      Ball(o, {0.08f, 0.26f, 0.2f}, {0.05f, 0.06f, 0.03f}, kBlack);
      Ball(o, {0.34f, -0.28f, 0}, {0.34f, 0.16f, 0.16f}, 0xF4E6D6);
      break;
    case T::FOXSLEEP:
      Ball(o, {0, -0.15f, 0}, {0.9f, 0.36f, 0.5f}, 0xD9702A);
      Ball(o, {-0.28f, -0.1f, 0.15f}, {0.34f, 0.28f, 0.3f}, 0xD9702A);
      Cone(o, {-0.36f, 0.08f, 0.15f}, {0.1f, 0.16f, 0.08f}, 0xB85A1A);
      Box(o, {-0.3f, -0.08f, 0.3f}, {0.1f, 0.02f, 0.02f}, kBlack);
      Ball(o, {0.3f, -0.22f, 0.2f}, {0.4f, 0.16f, 0.2f}, 0xF4E6D6);
      break;
    case T::CAVEGUN:
      Box(o, {0, 0.05f, 0}, {1.0f, 0.1f, 0.1f}, 0x4A4E56);
      Box(o, {-0.35f, -0.05f, 0}, {0.32f, 0.22f, 0.1f}, kDarkWood, {0, 0, 10});
      Box(o, {0.05f, -0.02f, 0}, {0.3f, 0.08f, 0.1f}, kWood);
      break;
    case T::HEADSKULL:
      Ball(o, {0, 0.08f, 0}, {0.6f, 0.6f, 0.55f}, kBone);
      Box(o, {0, -0.25f, 0.05f}, {0.34f, 0.18f, 0.34f}, kBone);
      Ball(o, {-0.13f, 0.05f, 0.24f}, {0.15f, 0.16f, 0.06f}, kBlack);
      Ball(o, {0.13f, 0.05f, 0.24f}, {0.15f, 0.16f, 0.06f}, kBlack);
      Cone(o, {0, -0.1f, 0.27f}, {0.07f, 0.1f, 0.03f}, kBlack, {0, 0, 180});
      break;
    case T::SKULLS:
      // Two skulls form the base and a third, slightly darker one rests between and above them.
      // The eyes are offset from each skull's own centre, so a skull moves together with its eyes
      // when x changes.
      for (float x : {-0.28f, 0.28f}) {
        Ball(o, {x, -0.2f, 0}, {0.38f, 0.38f, 0.34f}, kBone);
        Ball(o, {x - 0.07f, -0.2f, 0.15f}, {0.09f, 0.1f, 0.04f}, kBlack);
        Ball(o, {x + 0.07f, -0.2f, 0.15f}, {0.09f, 0.1f, 0.04f}, kBlack);
      }
      Ball(o, {0, 0.17f, 0}, {0.38f, 0.38f, 0.34f}, 0xE2D8BC);
      Ball(o, {-0.07f, 0.17f, 0.15f}, {0.09f, 0.1f, 0.04f}, kBlack);
      Ball(o, {0.07f, 0.17f, 0.15f}, {0.09f, 0.1f, 0.04f}, kBlack);
      break;
    case T::SMOKING_PIPE:
      Tube(o, {-0.25f, 0, 0}, {0.3f, 0.4f, 0.3f}, 0x6A3E1E);
      Disc(o, {-0.25f, 0.2f, 0}, 0.24f, 0.02f, kBlack);
      Box(o, {0.15f, -0.1f, 0}, {0.6f, 0.07f, 0.07f}, 0x3A2414, {0, 0, 12});
      Ball(o, {-0.2f, 0.42f, 0}, {0.14f, 0.14f, 0.14f}, 0xC8C8D0, 0.4f);
      Ball(o, {-0.12f, 0.55f, 0}, {0.1f, 0.1f, 0.1f}, 0xC8C8D0, 0.4f);
      break;
    case T::VULTURE:
      Ball(o, {0, -0.1f, 0}, {0.45f, 0.6f, 0.4f}, 0x3A3A42);
      Ball(o, {0, 0.32f, 0.05f}, {0.22f, 0.22f, 0.22f}, 0xD8A890);
      Cone(o, {0, 0.3f, 0.2f}, {0.08f, 0.18f, 0.08f}, 0xE8C040, {-90, 0, 0});
      Tube(o, {0, 0.18f, 0}, {0.34f, 0.08f, 0.3f}, kWhite);
      Box(o, {-0.28f, -0.05f, 0}, {0.12f, 0.55f, 0.3f}, 0x2A2A32, {0, 0, 10});
      Box(o, {0.28f, -0.05f, 0}, {0.12f, 0.55f, 0.3f}, 0x2A2A32, {0, 0, -10});
      break;
    case T::WEAPON:
      Box(o, {0, 0.1f, 0}, {0.1f, 0.9f, 0.04f}, 0xC9D2DC, {0, 0, 0}, 0.1f);
      // The blade ends at y 0.55 and the point starts at 0.53. The overlap of 0.02 closes the
      // join, and the equal width of 0.1 lets the point continue the blade.
      Cone(o, {0, 0.6f, 0}, {0.1f, 0.14f, 0.04f}, 0xC9D2DC);
      Box(o, {0, -0.36f, 0}, {0.4f, 0.07f, 0.08f}, kBrass);
      Box(o, {0, -0.5f, 0}, {0.08f, 0.22f, 0.08f}, 0x5A2A1A);
      break;
    case T::WEAPON1:
      Box(o, {0, 0, 0}, {0.07f, 1.1f, 0.07f}, kWood);
      Cone(o, {0, 0.64f, 0}, {0.16f, 0.26f, 0.05f}, 0x9AA4B0);
      Box(o, {0, 0.45f, 0}, {0.1f, 0.06f, 0.1f}, kRed);
      break;
    case T::WEAPON2:
      Box(o, {0, -0.1f, 0}, {0.1f, 0.8f, 0.1f}, kDarkWood);
      Ball(o, {0, 0.35f, 0}, {0.32f, 0.32f, 0.32f}, 0x6A4A2A);
      // The spikes are centred in the ball, so of the 0.5 length half points outward, and past the
      // ball's radius of 0.16 about 0.09 remains visible. Starting at 45 degrees keeps them on the
      // diagonals, clear of the shaft that runs straight down.
      for (int i = 0; i < 4; ++i)
        Cone(o, {0, 0.35f, 0}, {0.08f, 0.5f, 0.08f}, 0xC9D2DC, {0, 0, 45.0f + 90.0f * static_cast<float>(i)});
      break;
    case T::BONE:
      Box(o, {0, 0, 0}, {0.7f, 0.12f, 0.12f}, kBone, {0, 0, 20});
      // Two knobs go on each end of the tilted shaft, whose ends lie near (0.33, 0.12) and its
      // opposite; s picks the end and d steps across the shaft. For s = 1 the knobs land at (0.31,
      // 0.18) and (0.37, 0.06). The term in d on x follows the shaft's tilt and must change with
      // it.
      for (float s : {-1.0f, 1.0f})
        for (float d : {-0.06f, 0.06f})
          Ball(o, {s * 0.34f - d * 0.5f, s * 0.12f + d, 0}, {0.16f, 0.16f, 0.14f}, kBone);
      break;
    case T::OWL:
      Ball(o, {0, -0.1f, 0}, {0.5f, 0.62f, 0.4f}, 0x8A6440);
      Ball(o, {0, -0.14f, 0.12f}, {0.34f, 0.44f, 0.2f}, 0xD8BC90);
      Disc(o, {-0.1f, 0.12f, 0.18f}, 0.16f, 0.04f, 0xFFD23A, 0.7f);
      Disc(o, {0.1f, 0.12f, 0.18f}, 0.16f, 0.04f, 0xFFD23A, 0.7f);
      Ball(o, {-0.1f, 0.12f, 0.21f}, {0.06f, 0.06f, 0.02f}, kBlack);
      Ball(o, {0.1f, 0.12f, 0.21f}, {0.06f, 0.06f, 0.02f}, kBlack);
      Cone(o, {0, 0.03f, 0.22f}, {0.06f, 0.08f, 0.04f}, 0xE8A040, {0, 0, 180});
      Cone(o, {-0.14f, 0.28f, 0}, {0.08f, 0.14f, 0.06f}, 0x6A4A2A);
      Cone(o, {0.14f, 0.28f, 0}, {0.08f, 0.14f, 0.06f}, 0x6A4A2A);
      break;
    case T::WOOD:
      for (int i = 0; i < 3; ++i) {
        const float y = -0.25f + 0.24f * static_cast<float>(i);
        // The logs are staggered: x is -0.14 for the lowest, 0.14 for the middle and 0 for the top
        // one. With centres 0.24 apart and a thickness of 0.22, a slit of 0.02 stays between them.
        const float x = i == 2 ? 0.0f : (i == 0 ? -0.14f : 0.14f);
        Tube(o, {x, y, 0}, {0.22f, 0.7f, 0.22f}, 0x7A4E2A, {0, 0, 90});
        Disc(o, {x + 0.36f, y, 0}, 0.2f, 0.02f, 0xD8B080);
      }
      break;
    // ---- Rat room -----------------------------------------------------------------------------------
    case T::BOXSOFA:
      Box(o, {0, -0.2f, 0}, {1.0f, 0.3f, 0.5f}, 0x8E4E7A);
      Box(o, {0, 0.08f, -0.18f}, {1.0f, 0.4f, 0.14f}, 0x7A3E68);
      for (float x : {-0.48f, 0.48f}) Box(o, {x, -0.06f, 0}, {0.12f, 0.3f, 0.5f}, 0x6A3058);
      break;
    case T::CAT:
      Ball(o, {0, -0.2f, 0}, {0.5f, 0.45f, 0.4f}, 0x5A5A66);
      Ball(o, {0, 0.16f, 0.05f}, {0.38f, 0.34f, 0.32f}, 0x5A5A66);
      Cone(o, {-0.12f, 0.36f, 0.05f}, {0.12f, 0.16f, 0.08f}, 0x4A4A56);
      Cone(o, {0.12f, 0.36f, 0.05f}, {0.12f, 0.16f, 0.08f}, 0x4A4A56);
      Ball(o, {-0.08f, 0.18f, 0.2f}, {0.07f, 0.08f, 0.03f}, 0x9CF06A, 0.7f);
      Ball(o, {0.08f, 0.18f, 0.2f}, {0.07f, 0.08f, 0.03f}, 0x9CF06A, 0.7f);
      Box(o, {0.32f, -0.05f, -0.05f}, {0.08f, 0.45f, 0.08f}, 0x5A5A66, {0, 0, -25});
      break;
    case T::TEDDYBEAR:
      Ball(o, {0, -0.18f, 0}, {0.45f, 0.5f, 0.36f}, 0xB07A44);
      Ball(o, {0, 0.2f, 0}, {0.36f, 0.34f, 0.32f}, 0xB07A44);
      for (float x : {-0.15f, 0.15f}) Ball(o, {x, 0.36f, 0}, {0.14f, 0.14f, 0.1f}, 0x9A6434);
      Ball(o, {0, 0.16f, 0.15f}, {0.14f, 0.1f, 0.08f}, 0xE0B888);
      Ball(o, {0, 0.19f, 0.19f}, {0.05f, 0.04f, 0.03f}, kBlack);
      for (float x : {-0.28f, 0.28f}) Ball(o, {x, -0.1f, 0.05f}, {0.16f, 0.28f, 0.16f}, 0x9A6434);
      Box(o, {0, 0.02f, 0.16f}, {0.2f, 0.06f, 0.02f}, kRed);
      break;
    case T::WALLLAMP:
      Box(o, {0, -0.1f, -0.15f}, {0.2f, 0.3f, 0.05f}, kBrass);
      Box(o, {0, -0.05f, -0.02f}, {0.05f, 0.05f, 0.25f}, kBrass);
      Cone(o, {0, 0.18f, 0.1f}, {0.45f, 0.35f, 0.45f}, 0xF0D8A0, {0, 0, 0}, 0.5f);
      Ball(o, {0, 0.05f, 0.1f}, {0.14f, 0.14f, 0.14f}, 0xFFF2B0, 1);
      break;
    case T::TEACUP1:
      Tube(o, {0, -0.05f, 0}, {0.5f, 0.36f, 0.5f}, kWhite);
      Tube(o, {0, 0.12f, 0}, {0.44f, 0.02f, 0.44f}, 0x8A5A34);
      Tube(o, {0, -0.06f, 0.22f}, {0.52f, 0.06f, 0.06f}, 0x5C87B8);
      Disc(o, {0.3f, 0, 0}, 0.2f, 0.05f, kWhite);
      Tube(o, {0, -0.25f, 0}, {0.8f, 0.04f, 0.8f}, kWhite);
      break;
    case T::DRESSSTAND:
      Tube(o, {0, -0.5f, 0}, {0.4f, 0.04f, 0.4f}, kDarkWood);
      Box(o, {0, -0.35f, 0}, {0.05f, 0.3f, 0.05f}, kDarkWood);
      Cone(o, {0, -0.05f, 0}, {0.55f, 0.45f, 0.4f}, 0xC94A6A);
      Ball(o, {0, 0.28f, 0}, {0.36f, 0.36f, 0.26f}, 0xC94A6A);
      Ball(o, {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, kDarkWood);
      break;
    case T::LAMP:
      Tube(o, {0, -0.45f, 0}, {0.34f, 0.06f, 0.34f}, kBrass);
      Box(o, {0, -0.1f, 0}, {0.05f, 0.7f, 0.05f}, kBrass);
      Tube(o, {0, 0.32f, 0}, {0.55f, 0.35f, 0.55f}, 0xE8B860, {0, 0, 0}, 0.6f);
      break;
    case T::LIGHT:
      Box(o, {0, 0.45f, 0}, {0.02f, 0.3f, 0.02f}, kBlack);
      Ball(o, {0, 0.05f, 0}, {0.36f, 0.44f, 0.36f}, 0xFFF4C0, 1);
      Tube(o, {0, 0.3f, 0}, {0.16f, 0.12f, 0.16f}, kGrey);
      break;
    case T::OPENBOX:
      Box(o, {0, -0.2f, 0}, {0.7f, 0.45f, 0.5f}, 0xC8924E);
      Box(o, {-0.4f, 0.1f, 0.1f}, {0.35f, 0.02f, 0.45f}, 0xB07E3E, {0, 0, 40});
      Box(o, {0.4f, 0.1f, 0.1f}, {0.35f, 0.02f, 0.45f}, 0xB07E3E, {0, 0, -40});
      Ball(o, {0.05f, 0.05f, 0}, {0.22f, 0.22f, 0.22f}, kRed);
      break;
    case T::PACKERBOX:
      Box(o, {0, 0, 0}, {0.75f, 0.6f, 0.55f}, 0xC8924E);
      Box(o, {0, 0, 0.28f}, {0.16f, 0.62f, 0.02f}, 0xD8C890);
      Box(o, {0.2f, -0.14f, 0.29f}, {0.2f, 0.12f, 0.02f}, kWhite);
      break;
    case T::PAPERROLL:
      Tube(o, {0, 0, 0}, {0.5f, 0.8f, 0.5f}, kWhite, {0, 0, 90});
      Disc(o, {0.41f, 0, 0}, 0.18f, 0.01f, 0xB0A890);
      Box(o, {0, -0.22f, 0.16f}, {0.5f, 0.02f, 0.3f}, kWhite);
      break;
    case T::PHONE:
      Box(o, {0, -0.2f, 0}, {0.7f, 0.3f, 0.45f}, kBlack);
      Disc(o, {0, -0.15f, 0.23f}, 0.28f, 0.02f, kWhite);
      Box(o, {0, 0.12f, 0}, {0.8f, 0.14f, 0.18f}, 0x2A2A30);
      for (float x : {-0.38f, 0.38f}) Ball(o, {x, 0.08f, 0}, {0.18f, 0.2f, 0.2f}, 0x2A2A30);
      break;
    case T::PILLOW:
      Ball(o, {0, 0, 0}, {0.9f, 0.5f, 0.3f}, 0x8AA8D8);
      Box(o, {0, 0, 0.14f}, {0.5f, 0.04f, 0.02f}, 0xF4F1EA);
      break;
    case T::RAT:
      Ball(o, {0, -0.2f, 0}, {0.6f, 0.36f, 0.36f}, 0x7A7480);
      Ball(o, {-0.32f, -0.15f, 0.08f}, {0.26f, 0.22f, 0.22f}, 0x7A7480);
      // The animal is seen from the side with its head toward -x. The turn of 90 sends the cone's
      // tip that way, from -0.48 to -0.57, where the pink nose at -0.58 covers it.
      Cone(o, {-0.48f, -0.16f, 0.1f}, {0.12f, 0.18f, 0.12f}, 0x8A8490, {0, 0, 90});
      for (float z : {-0.06f, 0.12f}) Disc(o, {-0.28f, 0.02f, z}, 0.16f, 0.02f, 0xE8A0B0);
      Ball(o, {-0.58f, -0.16f, 0.1f}, {0.05f, 0.05f, 0.05f}, 0xE86A8A);
      Box(o, {0.45f, -0.26f, 0}, {0.4f, 0.03f, 0.03f}, 0xE8A0B0, {0, 0, 20});
      break;
    case T::RATCAP:
      Tube(o, {0, -0.05f, 0}, {0.5f, 0.5f, 0.5f}, 0x2A2A2A);
      Tube(o, {0, -0.3f, 0}, {0.85f, 0.04f, 0.85f}, 0x2A2A2A);
      // Only 0.02 wider than the crown, so the band stands out by 0.01 all round. At the same
      // width the two surfaces would coincide.
      Tube(o, {0, -0.22f, 0}, {0.52f, 0.1f, 0.52f}, kRed);
      break;
    case T::RATCLOCK:
      Box(o, {0, -0.1f, 0}, {0.55f, 0.8f, 0.3f}, kDarkWood);
      Disc(o, {0, 0.12f, 0.16f}, 0.4f, 0.03f, kWhite);
      Box(o, {0, 0.16f, 0.18f}, {0.03f, 0.14f, 0.01f}, kBlack);
      Box(o, {0, -0.3f, 0.16f}, {0.2f, 0.26f, 0.02f}, 0x3A2414);
      Ball(o, {0, -0.35f, 0.18f}, {0.1f, 0.1f, 0.03f}, kBrass);
      Cone(o, {0, 0.38f, 0}, {0.6f, 0.16f, 0.32f}, kDarkWood);
      break;
    case T::SHOE:
      Box(o, {0.08f, -0.3f, 0}, {0.8f, 0.1f, 0.3f}, 0x2A1A14);
      Ball(o, {0.12f, -0.18f, 0}, {0.7f, 0.24f, 0.3f}, 0x6A3A24);
      Tube(o, {-0.2f, 0, 0}, {0.26f, 0.4f, 0.26f}, 0x6A3A24);
      Box(o, {-0.08f, -0.1f, 0.15f}, {0.2f, 0.04f, 0.02f}, kWhite);
      break;
    case T::SOFABILLOW:
      Box(o, {0, 0, 0}, {0.7f, 0.7f, 0.22f}, 0xD88A3A, {0, 0, 8});
      for (float x : {-0.2f, 0.2f}) Ball(o, {x, 0.05f, 0.1f}, {0.12f, 0.12f, 0.04f}, 0xF0C070);
      Box(o, {0, -0.12f, 0.12f}, {0.4f, 0.04f, 0.02f}, 0xF0C070, {0, 0, 8});
      break;
    case T::TAPE:
      Tube(o, {0, 0, 0}, {0.7f, 0.25f, 0.7f}, 0xC9A060, {90, 0, 0});
      // The hole of the roll is a dark disc laid on the front, which ends at z 0.125, and not a
      // real opening. A thicker roll needs this disc moved forward too.
      Disc(o, {0, 0, 0.13f}, 0.34f, 0.01f, 0x5A4A3A);
      Box(o, {0.2f, -0.34f, 0}, {0.5f, 0.02f, 0.22f}, 0xE0C080, {0, 0, -10});
      break;
    // Items that belong to no room still look like something.
    case T::CHAIR:
    case T::CUP:
    case T::CUPSET:
    case T::Count:
      // No default branch exists, and all ids are named, Count included, so a compiler that checks
      // switches over enums can point out a newly added id that has no recipe.
      Box(o, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, kWood);
      break;
  }
}

/// A room's shell: floor, walls and ceiling around the light at the origin, the room along -z.
struct Shell {
  // The first two are positive distances from the origin, to the back wall along -z and to either
  // side wall along x. The last two are signed heights, so the floor is negative. Rooms fill these
  // by position, which makes the order of the fields matter.
  float back, side, floor, ceiling;
};

void BuildShell(Object& room, const Shell& s, std::uint32_t floorRgb, std::uint32_t wallRgb,
                std::uint32_t ceilingRgb) {
  // The slabs are 0.2 thick and shifted outward by 0.1, so their inner faces lie exactly on the
  // numbers in Shell; the dressing relies on that. With back 6.6, depth is 8.6 and the floor runs
  // from z -9.6 to 1, past the back wall and behind the light. No slab closes the +z side.
  const float depth = s.back + 2;
  P(room, "cube", {0, s.floor - 0.1f, -depth / 2}, {s.side * 2 + 2, 0.2f, depth + 2}, floorRgb);
  P(room, "cube", {0, s.ceiling + 0.1f, -depth / 2}, {s.side * 2 + 2, 0.2f, depth + 2}, ceilingRgb);
  P(room, "cube", {0, (s.floor + s.ceiling) / 2, -s.back - 0.1f}, {s.side * 2 + 2, s.ceiling - s.floor, 0.2f},
    wallRgb);
  // The shift by 1 pushes the side walls further behind the light than the floor: with depth 8.6
  // they cover z -8.6 to 2. Their inner faces stand at plus and minus s.side.
  for (float x : {-s.side - 0.1f, s.side + 0.1f})
    P(room, "cube", {x, (s.floor + s.ceiling) / 2, -depth / 2 + 1}, {0.2f, s.ceiling - s.floor, depth + 2},
      wallRgb);
}

// The area holds half extents: {5, 2} spreads the motes over 10 by 4 units around the given point,
// all at the same z. A count of zero or less adds nothing.
void Dust(Object& room, Vec3 at, Vec2 area, Color tint, int count) {
  for (int i = 0; i < count; ++i) {
    Object& mote = room.GetScene().Create("Mote", &room);
    // Each mote has its own generator, seeded from its index and fixed numbers, so raising the
    // count adds motes without changing the seeds of the earlier ones.
    parts::Scatter scatter(static_cast<std::uint32_t>(i) + 7, 41);
    // The braces matter: they fix left-to-right evaluation, so the first draw is x and the second
    // is y. Ordinary function arguments would leave that order open.
    mote.GetTransform().SetLocalPosition(
        {at.x + scatter.Range(-area.x, area.x), at.y + scatter.Range(-area.y, area.y), at.z});
    look::Paint(mote, {0.06f, 0.06f}, tint, 5, 0.03f);
    mote.Add<Firefly>().area = area;
  }
}

void GhostHouse(Object& room) {
  // Some dressing below repeats these numbers as literals. The wallpaper stripes are 6.2 high
  // around y 0.3, which is the span and middle of -2.8 to 3.4, and the skirting is 15 wide, twice
  // 7.5. A changed shell needs those changed as well.
  const Shell s{6.6f, 7.5f, -2.8f, 3.4f};
  BuildShell(room, s, 0x3B2A22, 0x3A2F52, 0x1C1826);
  // Striped wallpaper and a skirting board.
  for (int i = -7; i <= 7; ++i)
    P(room, "cube", {static_cast<float>(i), 0.3f, -s.back + 0.02f}, {0.18f, 6.2f, 0.04f}, 0x4A3D66);
  // It starts at the wall and is 0.1 deep, while the stripes stand out only 0.04, so it covers
  // their lower ends. Half its height of 0.4 is added to the floor height to stand it on the
  // boards.
  P(room, "cube", {0, s.floor + 0.2f, -s.back + 0.05f}, {15, 0.4f, 0.1f}, 0x2A1E16);
  // Floor planks.
  for (int i = -7; i <= 7; ++i)
    P(room, "cube", {static_cast<float>(i) + 0.5f, s.floor + 0.01f, -3.5f}, {0.04f, 0.02f, 8}, 0x2A1C14);
  // The moonlit window and its moon.
  Object& window = parts::Empty(room, "Window", {-4.6f, 1.4f, -s.back + 0.1f});
  P(window, "cube", {0, 0, 0}, {1.8f, 2.2f, 0.05f}, 0x9FC4FF, {0, 0, 0}, 0.55f);
  P(window, "cube", {0, 0, 0.04f}, {0.1f, 2.2f, 0.06f}, 0x1A1420);
  P(window, "cube", {0, 0.2f, 0.04f}, {1.8f, 0.1f, 0.06f}, 0x1A1420);
  // The moon is flattened to 0.03 and reaches z 0.035, just beyond the pane's front at 0.025.
  // Without that centimetre's worth of offset it would vanish inside the glass.
  P(window, "sphere", {0.4f, 0.6f, 0.02f}, {0.5f, 0.5f, 0.03f}, 0xFFF6D0, {0, 0, 0}, 1);
  P(window, "cube", {0, -1.2f, 0.15f}, {2.2f, 0.16f, 0.4f}, 0x2A1E16);
  // A floating ghost that keeps to its corner, and a chandelier.
  Object& ghost = parts::Empty(room, "Ghost", {4.8f, 1.6f, -s.back + 1.4f});
  P(ghost, "sphere", {0, 0, 0}, {0.8f, 0.9f, 0.7f}, 0xE8F0FF, {0, 0, 0}, 0.5f);
  P(ghost, "cone", {0, -0.6f, 0}, {0.8f, 0.7f, 0.7f}, 0xE8F0FF, {0, 0, 180}, 0.5f);
  P(ghost, "sphere", {-0.14f, 0.1f, 0.32f}, {0.12f, 0.18f, 0.05f}, 0x1A1420);
  P(ghost, "sphere", {0.14f, 0.1f, 0.32f}, {0.12f, 0.18f, 0.05f}, 0x1A1420);
  // The component goes on the empty parent and not on a solid, so that head, sheet and eyes move
  // as one.
  ghost.Add<Bob>().amplitude = 0.18f;
  Object& chandelier = parts::Empty(room, "Chandelier", {0, s.ceiling - 0.7f, -3.6f});
  // The rod covers 0 to 0.8 above the plate, and the plate hangs 0.7 below the ceiling, so the top
  // 0.1 disappears into the ceiling slab.
  P(chandelier, "cube", {0, 0.4f, 0}, {0.04f, 0.8f, 0.04f}, 0x2A2A30);
  P(chandelier, "cylinder", {0, 0, 0}, {1.2f, 0.06f, 1.2f}, 0x6A5A3A);
  for (int i = 0; i < 5; ++i) {
    // Five lights at 72-degree steps close the circle. Their radius of 0.55 keeps the centres
    // inside the plate's 0.6; for i = 1 the place is about (0.17, 0.52) in x and z.
    const float a = glm::radians(72.0f * static_cast<float>(i));
    P(chandelier, "sphere", {0.55f * std::cos(a), 0.12f, 0.55f * std::sin(a)}, {0.08f, 0.14f, 0.08f},
      0xFFC860, {0, 0, 0}, 1);
  }
  Dust(room, {0, 0.5f, -3}, {5, 2}, Color::Hex(0xC8D8FF, 0.35f), 14);
}

void Cave(Object& room) {
  const Shell s{7.8f, 8.5f, -3.2f, 3.8f};
  BuildShell(room, s, 0x3A3028, 0x4A4036, 0x2A241E);
  // One generator feeds the boulders, the hanging and standing stones and the crystals in turn.
  // Adding, removing or reordering a draw, or changing a loop count, therefore shifts everything
  // that is drawn later.
  parts::Scatter scatter(5, 9);
  // Boulders along the walls, stalactites and stalagmites.
  for (int i = 0; i < 16; ++i) {
    // Only the place on the back wall and the size vary; z is fixed. The largest r, 2, gives a
    // boulder 2.8 wide, 2 high and 1.2 deep, reaching 0.9 into the room.
    const float x = scatter.Range(-8, 8), y = scatter.Range(-3, 3.4f), r = scatter.Range(0.9f, 2.0f);
    P(room, "sphere", {x, y, -s.back + 0.3f}, {r * 1.4f, r, r * 0.6f}, i % 2 ? 0x54483C : 0x5E5244);
  }
  for (int i = 0; i < 12; ++i) {
    const float x = scatter.Range(-7, 7), z = scatter.Range(-7.4f, -2.5f), h = scatter.Range(0.6f, 1.6f);
    // Half the height is taken off so that the wide end meets the ceiling: with h = 1 the stone
    // runs from 3.8 down to 2.8.
    P(room, "cone", {x, s.ceiling - h / 2, z}, {0.4f, h, 0.4f}, 0x6A5C4C, {0, 0, 180});
    // Every second stone gets a partner on the floor, six in all, moved inward and forward from
    // it. Its height is 0.7 h around a centre h / 3 up, so the base sinks slightly: h = 1.2 gives
    // -3.22 to -2.38 over a floor at -3.2.
    if (i % 2 == 0) P(room, "cone", {x * 0.9f, s.floor + h / 3, z + 0.6f}, {0.5f, h * 0.7f, 0.5f}, 0x5A4E40);
  }
  // Glowing crystals and the embers of an old fire.
  for (int i = 0; i < 7; ++i) {
    const float x = scatter.Range(-7, 7), z = scatter.Range(-7.2f, -3);
    // The foot goes 0.1 below the floor to hide the base when the crystal leans. Even at 25
    // degrees the raised edge of the base stays about 0.02 under the floor.
    P(room, "cone", {x, s.floor + 0.3f, z}, {0.22f, 0.8f, 0.22f}, i % 2 ? 0x6AF0FF : 0xB07AFF,
      {0, 0, scatter.Range(-25, 25)}, 0.9f);
  }
  Object& fire = parts::Empty(room, "Embers", {2.5f, s.floor + 0.15f, -4.5f});
  P(fire, "cone", {0, 0.25f, 0}, {0.5f, 0.6f, 0.5f}, 0xFF7A1A, {0, 0, 0}, 1);
  P(fire, "cube", {0, 0, 0}, {0.9f, 0.12f, 0.2f}, kDarkWood, {0, 30, 0});
  Object& glow = parts::Empty(fire, "Glow", {0, 0.6f, 0});
  // Taken by reference, so the settings below reach the component on the object and not a copy.
  auto& light = glow.Add<Light>();
  light.kind = Light::Kind::Point;
  light.color = Color::Hex(0xFF9A4A);
  light.intensity = 1.2f;
  // The light sits at height -2.45, from the floor at -3.2 plus 0.15 and 0.6. A range of 6 takes
  // in the back wall 3.3 away but stops just short of the ceiling, 6.25 above.
  light.range = 6;
  light.castShadows = false;
  // The light's object is a child of the embers, so it follows any motion of this parent along
  // with the flame.
  fire.Add<Bob>().amplitude = 0.02f;
  Dust(room, {0, 0, -3.5f}, {6, 2.5f}, Color::Hex(0xFFC890, 0.3f), 12);
}

void RatRoom(Object& room) {
  // The wall boards below use 6.4 and 0.4 as literals, the height and middle of this shell, and
  // must follow a change of floor or ceiling.
  const Shell s{6.4f, 7.5f, -2.8f, 3.6f};
  BuildShell(room, s, 0x5A3E2A, 0x6A4E34, 0x3A2A1E);
  // Roof beams, wall boards, a round window and a mouse hole.
  for (int i = -3; i <= 3; ++i)
    P(room, "cube", {static_cast<float>(i) * 2.2f, s.ceiling - 0.3f, -3.2f}, {0.35f, 0.35f, 8}, 0x3A2818);
  for (int i = -7; i <= 7; ++i)
    P(room, "cube", {static_cast<float>(i), 0.4f, -s.back + 0.02f}, {0.05f, 6.4f, 0.04f}, 0x4A3222);
  P(room, "cylinder", {4.4f, 1.8f, -s.back + 0.08f}, {1.5f, 0.06f, 1.5f}, 0xFFD890, {90, 0, 0}, 0.6f);
  P(room, "cube", {4.4f, 1.8f, -s.back + 0.14f}, {1.5f, 0.08f, 0.04f}, 0x3A2818);
  P(room, "cube", {4.4f, 1.8f, -s.back + 0.14f}, {0.08f, 1.5f, 0.04f}, 0x3A2818);
  // Centred on the floor line, so the lower half is hidden and an arch 0.55 high remains,
  // flattened to 0.1 in depth.
  P(room, "sphere", {-2.5f, s.floor, -s.back + 0.12f}, {0.9f, 1.1f, 0.1f}, 0x120A06);
  // Stacked boxes and a rug.
  P(room, "cube", {-5.6f, s.floor + 0.6f, -5}, {1.4f, 1.2f, 1.2f}, 0xB0804A);
  // The lower box ends 1.2 above the floor. This one is 0.8 high around 1.6, so it rests exactly
  // on top; a taller lower box must lift it.
  P(room, "cube", {-5.4f, s.floor + 1.6f, -5.1f}, {1.0f, 0.8f, 0.9f}, 0xC8924E, {0, 15, 0});
  P(room, "cube", {0, s.floor + 0.02f, -4}, {5, 0.03f, 3}, 0x8E3B3B);
  // Its top is 0.02 above the larger rug's, which leaves a red border of 0.4 at the sides and 0.35
  // at the front and back.
  P(room, "cube", {0, s.floor + 0.04f, -4}, {4.2f, 0.03f, 2.3f}, 0xC87A3A);
  // A little rat on the beam, sniffing at rest.
  Object& rat = parts::Empty(room, "BeamRat", {-1.6f, s.ceiling - 0.02f, -3.5f});
  P(rat, "sphere", {0, 0, 0}, {0.5f, 0.28f, 0.28f}, 0x8A8490);
  P(rat, "sphere", {0.3f, 0.02f, 0}, {0.2f, 0.18f, 0.18f}, 0x8A8490);
  P(rat, "sphere", {0.42f, 0.02f, 0}, {0.05f, 0.05f, 0.05f}, 0xE86A8A);
  rat.Add<Bob>().amplitude = 0.04f;
  Dust(room, {0, 0.4f, -3}, {5, 2}, Color::Hex(0xFFE0B0, 0.35f), 16);
}

}  // namespace

// Expects a fresh object, since parts and collider are only ever added. The collider has one size
// for every id, so a ray meets the same target whatever the shape: the ladder, 1.1 tall, sticks
// out 0.1 above and below the 0.9 box. Ids without a room, and Count, get a crate and the same
// collider.
void BuildTreasureItem(Object& root, TreasureHuntImageType id) {
  Build(root, id);
  auto& box = root.Add<BoxCollider>();
  box.size = {0.9f, 0.9f, 0.6f};
}

// Adds the whole room under the root without clearing it first, so a change of room needs a new
// root. A value outside the three named ones matches no case and leaves the root as it was.
void BuildTreasureRoom(Object& root, TreasureHuntBG room) {
  switch (room) {
    case TreasureHuntBG::Ghosthouse:
      GhostHouse(root);
      break;
    case TreasureHuntBG::CAVELEVEL:
      Cave(root);
      break;
    case TreasureHuntBG::RatInARoomBg:
      RatRoom(root);
      break;
  }
}

}  // namespace corvane
