#pragma once

#include "engine/math/maths.h"
#include "engine/scene/object.h"

#include <vector>

namespace corvane {

class Camera;
class Engine;
class Object;

/// The band along the top of the screen where a run's HUD stands: the score, the clock, the hearts and
/// the chips under them. The HUD shades it over the world, and nothing of a game's play is put in it:
/// pieces, food and pick-ups start below it and world-drawn HUD parts live inside it.
namespace hud_band {

/// Height of the HUD's top row below the safe area, in screen pixels; the same figure as the theme's
/// `hudBand`, which the HUD's shade and rows are laid out by.
inline constexpr float kRowPixels = 104;
/// Width of the score's corner and of the clock's corner, in screen pixels: the band is kept clear
/// there. On a phone held upright the two corners meet and the band spans the screen.
inline constexpr float kCornerPixels = 220;

/// Height of the band from the screen's top edge, safe area included, in screen pixels.
float Pixels(const Engine& engine);
/// World height of the band's lower edge as the main camera sees it at the plane z = 0.
float PlayTop(const Engine& engine);
/// Fits an orthographic camera so that the world heights playCentreY - playHalfHeight to playCentreY +
/// playHalfHeight fill the screen under the band, the bottom edge at the screen's; what the world draws
/// above the play goes on behind the band. Returns the camera's new half-height.
float FitUnder(const Engine& engine, Camera& camera, float playHalfHeight, float playCentreY = 0);
/// Whether a world box, seen through the main camera, reaches into the band's corners.
bool Reaches(const Engine& engine, const Bounds& box);
/// Whether anything that the object or its shown children draw reaches into the band.
bool Reaches(const Engine& engine, const Object& object);

}  // namespace hud_band

/// A shade in the world's own colour over the HUD's band, for a game whose world scrolls in through the
/// top of the screen: what comes in from above appears from under it, never behind the score or the
/// clock. Put it on an orthographic camera; it follows the screen's size and the camera's, and its
/// colour, so that a game may fade it in where the world first scrolls through the band.
class HudBandCover : public Copyable<HudBandCover> {
 public:
  /// Drawn over every sprite of the world.
  static constexpr int kSortingOrder = 1000;
  Color colour = Color::Hex(0x0E1420);
  /// How far below the band a game's own chips hang (lives, a counter), in screen pixels: the cover
  /// reaches down over them too, so that what comes in from above passes under the chips' row rather
  /// than between the chips.
  float chipPixels = 0;
  void LateUpdate() override;

 private:
  std::vector<Object*> strips_;
  Vec2 screen_{0};
  float size_ = 0;
  float reach_ = -1;
  Color painted_{0, 0, 0, -1};
};

/// Fits its orthographic camera with `hud_band::FitUnder` for a game played turned, once the screen is,
/// and grows the backdrop from a pivot height by as much as the view grew, so that it fills the whole
/// view as before and goes on behind the band. The rules keep to their own view of the world.
class HudBandFit : public Copyable<HudBandFit> {
 public:
  float playHalfHeight = 5;
  float playCentreY = 0;  // the world height at the middle of the play
  Object* backdrop = nullptr;
  float pivotY = 0;  // the backdrop's height that stays where it is
  void LateUpdate() override;

 private:
  Vec2 fitted_{0};
};

/// Fits its perspective camera for a view that is framed to the whole screen, level (`fieldOfView` and
/// the camera's own yaw and roll): it widens the field and tilts the camera up by as much, so that what
/// stood at the view's lower edge stays there and what stood at its upper edge stands at the band's lower
/// edge. The play then never stands under the score or the clock, at any screen height.
class HudBandView : public Copyable<HudBandView> {
 public:
  float fieldOfView = 60;  // the view's own vertical degrees
  void LateUpdate() override;

 private:
  float fitted_ = -1;
  Vec2 screen_{0};
};

}  // namespace corvane
