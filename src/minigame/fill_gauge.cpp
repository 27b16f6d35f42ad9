/*
 * Puts a gauge together from two objects: root, which stays active and carries the indicator, and
 * a child panel, which is hidden and shown.
 */
#include "minigame/fill_gauge.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"

namespace corvane {

FillTwistGauge& FillTwistGauge::Create(
    Object& uiRoot, std::string layout,
    const std::function<TwistIndicatorController&(Object& gaugeObject)>& makeIndicator) {
  Scene& scene = uiRoot.GetScene();
  // The gauge's rules stay on an object that is always shown; only the drawn part hides.
  Object& root = scene.Create("TwistGauge", &uiRoot);
  // Without makeIndicator the plain indicator goes on root; a given makeIndicator has to add its
  // own there.
  TwistIndicatorController& indicator =
      makeIndicator ? makeIndicator(root) : root.Add<TwistIndicatorController>();
  Object& drawn = scene.Create("Indicator", &root);
  auto& panel = drawn.Add<UiPanel>();
  panel.SetLayout(std::move(layout));
  indicator.LeftIndicator = &panel.Widgets().Add<Image>("LeftIndicator");
  indicator.RightIndicator = &panel.Widgets().Add<Image>("RightIndicator");
  indicator.Gotext = &panel.Widgets().Add<Text>("Gotext");
  indicator.Indicator = drawn.GetHandle();
  // IsShowing reads this flag through indicator.Indicator, so a new gauge reports false.
  drawn.SetActive(false);
  auto& gauge = root.Add<FillTwistGauge>();
  gauge.indicator_ = &indicator;
  gauge.panel_ = &panel;
  return gauge;
}

}  // namespace corvane
