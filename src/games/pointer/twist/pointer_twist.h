#pragma once

#include "core/twist_indicator.h"
#include "engine/render/components.h"
#include "engine/ui/widgets.h"
#include "minigame/twist_gauge.h"

#include <string>

namespace corvane {

/// How one game's gauge differs from the rest of the family: when it closes by itself, and its look.
struct PointerTwistStyle {
  float closeSeconds = 4;
  Color plate, rim, track, fill, done, text;
  std::string caption;
};

/// The twist gauges of the pointer games. A side is done on the first call after a frame in which its
/// fill came to `maxProgress` or below, that is a twist between `maxTwist` and about 9.8 degrees to
/// that side; a harder twist shows the fill rising again and does not count. Both sides pay 30 at once;
/// when the gauge closes by itself one side pays 15 and none 0.
class PointerTwistIndicator : public TwistIndicatorController {
 public:
  static constexpr int kBothSides = 30;
  static constexpr int kOneSide = 15;

  Image* _leftIndicator = nullptr;
  Image* _rightIndicator = nullptr;
  Object* RightActiveArrow = nullptr;
  Object* LeftActiveArrow = nullptr;
  float maxProgress = 0.1f;
  float maxTwist = 8;

  void Start() override {}
  void Update() override;
  void LeftIndicatorProgress(float value) override;
  void RightIndicatorProgress(float value) override;
  void ShowIndicator(std::function<void(int)> completeHandler) override;
  using TwistIndicatorController::ShowIndicator;
  void HideIndicator() override;

  /// Seconds from opening until the gauge closes by itself.
  virtual float CloseDelay() const = 0;
  bool IsOpen() const;

 private:
  void Side(Image* fill, bool& completed, Object* arrow, float value, float towards);
  Task CloseAfterDelay();
};

/// Connect the dots' gauge, whose delay is a field.
class DotTwistIndicator : public PointerTwistIndicator {
 public:
  float timedelay = 4;
  float CloseDelay() const override { return timedelay; }
};

/// Skeet's gauge.
class SSTwistIndicator : public PointerTwistIndicator {
 public:
  float CloseDelay() const override { return 4; }
};

/// The fishing game's gauge.
class FishTwistIndicator : public PointerTwistIndicator {
 public:
  float CloseDelay() const override { return 4; }
};

/// The looks of the three gauges.
const PointerTwistStyle& DotTwistStyle();
const PointerTwistStyle& SkeetTwistStyle();
const PointerTwistStyle& FishTwistStyle();

/// A pointer game's gauge as the run controller's twist gauge, drawn in the world over the game: a
/// plate with a bar for each side that empties as the board turns toward it and an arrow that lights
/// when that side is done. It holds the two fills that the indicator reads back.
class PointerTwistGauge : public TwistGauge {
 public:
  void ShowIndicator(std::function<void(int)> completeHandler) override {
    indicator_->ShowIndicator(std::move(completeHandler));
  }
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override {
    indicator_->ShowIndicatorForTime(std::move(completeHandler), timeInterval);
  }
  void LeftIndicatorProgress(float degrees) override { indicator_->LeftIndicatorProgress(degrees); }
  void RightIndicatorProgress(float degrees) override { indicator_->RightIndicatorProgress(degrees); }
  void HideIndicator() override { indicator_->HideIndicator(); }
  bool IsShowing() const override { return indicator_->IsOpen(); }
  void LateUpdate() override;

  PointerTwistIndicator& Indicator() const { return *indicator_; }

  /// Builds the gauge `Kind` at `at` (its plate is about 6.4 by 3.4 units times `scale`), hidden.
  template <class Kind>
  static PointerTwistGauge& Build(Scene& scene, const PointerTwistStyle& style, Vec3 at, float scale) {
    Object& root = MakeRoot(scene, at, scale);
    auto& indicator = root.Add<Kind>();
    return Dress(root, indicator, style);
  }

 private:
  static Object& MakeRoot(Scene& scene, Vec3 at, float scale);
  static PointerTwistGauge& Dress(Object& root, PointerTwistIndicator& indicator,
                                  const PointerTwistStyle& style);

  PointerTwistIndicator* indicator_ = nullptr;
  WidgetSet fills_;
  SpriteRenderer* leftBar_ = nullptr;
  SpriteRenderer* rightBar_ = nullptr;
};

}  // namespace corvane
