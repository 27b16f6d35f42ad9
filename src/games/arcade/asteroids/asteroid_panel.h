#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

namespace corvane {

class CAGameController;

/// The tuning panel: the ship's fire rate, turn rate and turning sense, changed during a run. Its
/// button stays hidden unless a tester shows it, since a faster fire rate changes the scoring odds.
class CATestingPanel : public Component {
 public:
  static constexpr const char* kLayout = "asteroids/CATestingPanel";

  Slider* FireRateSlider = nullptr;
  Slider* TurnRateSlider = nullptr;
  Toggle* InverRotation = nullptr;
  Text* FireRate = nullptr;
  Text* TunrRate = nullptr;
  Text* CurrentLevel = nullptr;
  Text* SpawnRate = nullptr;
  Button* Close = nullptr;
  Button* TestBtn = nullptr;
  Image* Panel = nullptr;
  CAGameController* GameCotnroller = nullptr;

  void Awake() override;
  void activateTestPanel();
  void closeFn();
  void fetchValues();
  void FireSliderChange(float v);
  void TurnRateSliderChange(float v);
  void invertRotation(bool on);
  bool WantsSteps() const override { return false; }

 private:
  float _fireRateValue = 1;
  float _turnRateValue = 5;
  int ties_[3] = {-1, -1, -1};
};

}  // namespace corvane
