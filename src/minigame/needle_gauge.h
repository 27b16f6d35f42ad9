#pragma once

#include "engine/scene/object.h"
#include "minigame/twist_gauge.h"

namespace corvane {

/// A twist gauge standing in the world: a needle that swings five degrees for each degree of twist,
/// against its sign, and an arrow for each side that lights when that side is done (18 degrees, the
/// needle at 90). When it closes and what each side pays are the game's.
class NeedleTwistGauge : public TwistGauge {
 public:
  static constexpr float kNeedleScale = -5;
  static constexpr float kNeedleLimit = 90;

  Object* Indicator = nullptr;
  Object* needle = nullptr;
  Object* LeftActiveArrow = nullptr;
  Object* RightActiveArrow = nullptr;

  /// Takes its parts, which the game builds in its own look (the dial holds the rest), and hides them
  /// until the gauge opens.
  void Attach(Object& dial, Object& needleObject, Object& left, Object& right);

  void LeftIndicatorProgress(float degrees) override;
  void RightIndicatorProgress(float degrees) override;
  void HideIndicator() override;
  bool IsShowing() const override { return Indicator && Indicator->ActiveSelf(); }

  bool LeftDone() const { return left_; }
  bool RightDone() const { return right_; }
  /// Where the needle stands, in degrees either way of rest.
  float NeedleAngle() const;

 protected:
  /// Shows the gauge with the needle at rest, its arrows out and both sides still to do.
  void Open();
  void SetNeedle(float degrees);

  bool left_ = false, right_ = false;

 private:
  float needleAngle_ = 0;
};

}  // namespace corvane
