/*
 * Builds the tuning widgets in code and passes their values to the ship during a run. Awake
 * creates them once, opening the panel copies the ship's present values into the controls, and
 * from then on a moved slider or toggle writes straight back to the ship. The ship holds the
 * values that count; the panel's own copies are refreshed at an opening and not while it stays
 * open.
 */
#include "games/arcade/asteroids/asteroid_panel.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "games/arcade/asteroids/asteroid_game.h"

#include <fmt/format.h>

namespace corvane {

void CATestingPanel::Awake() {
  Object& extras = GetScene().Create("CATestingPanelView", &GetObject());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout(kLayout);
  WidgetSet& w = panel.Widgets();
  TestBtn = &w.Add<Button>("TestBtn");
  TestBtn->SetText("Tuning");
  TestBtn->SetVisible(false);
  Panel = &w.Add<Image>("Panel");
  Panel->SetVisible(false);
  Close = &w.Add<Button>("Close");
  Close->SetText("Close");
  FireRateSlider = &w.Add<Slider>("FireRateSlider");
  FireRateSlider->SetRange(0.2f, 3);
  TurnRateSlider = &w.Add<Slider>("TurnRateSlider");
  TurnRateSlider->SetRange(1, 10);
  InverRotation = &w.Add<Toggle>("InverRotation");
  InverRotation->SetText("Turn the other way");
  FireRate = &w.Add<Text>("FireRate");
  TunrRate = &w.Add<Text>("TunrRate");
  CurrentLevel = &w.Add<Text>("CurrentLevel");
  SpawnRate = &w.Add<Text>("SpawnRate");
  Close->Clicked.Subscribe([this] { closeFn(); });
  TestBtn->Clicked.Subscribe([this] { activateTestPanel(); });
}

void CATestingPanel::closeFn() {
  TestBtn->SetVisible(true);
  Panel->SetVisible(false);
}

void CATestingPanel::activateTestPanel() {
  TestBtn->SetVisible(false);
  Panel->SetVisible(true);
  fetchValues();
}

void CATestingPanel::fetchValues() {
  // Without a game or a ship the method leaves before it ties anything, so a first opening made
  // too early shows controls that change nothing until the panel is opened again.
  CAPlayerController* ship = GameCotnroller ? GameCotnroller->PlayerController : nullptr;
  if (!ship) return;
  _fireRateValue = ship->FiringRate;
  _turnRateValue = ship->RotationSpeed;
  InverRotation->SetIsOn(ship->IsInvertedRotation);
  FireRateSlider->SetValue(_fireRateValue);
  TurnRateSlider->SetValue(_turnRateValue);
  FireRate->SetText(fmt::format("{:.2f}", _fireRateValue));
  TunrRate->SetText(fmt::format("{:.2f}", _turnRateValue));
  // Each opening ties the controls again; the old ties are dropped first.
  auto self = GetHandle<CATestingPanel>().Weak().lock();
  // The ids start at -1, so the first opening has no earlier tie to drop. Without these three
  // lines a third opening would leave one drag writing the rate three times.
  FireRateSlider->ValueChanged.Unsubscribe(ties_[0]);
  TurnRateSlider->ValueChanged.Unsubscribe(ties_[1]);
  InverRotation->ValueChanged.Unsubscribe(ties_[2]);
  ties_[0] = FireRateSlider->ValueChanged.Subscribe(self, [this](float v) { FireSliderChange(v); });
  ties_[1] = TurnRateSlider->ValueChanged.Subscribe(self, [this](float v) { TurnRateSliderChange(v); });
  ties_[2] = InverRotation->ValueChanged.Subscribe(self, [this](bool on) { invertRotation(on); });
}

void CATestingPanel::FireSliderChange(float v) {
  FireRate->SetText(fmt::format("{:.2f}", v));
  // The label follows the slider even when there is no ship; the rate goes straight into the
  // ship's public field, with no other call to announce it.
  if (GameCotnroller && GameCotnroller->PlayerController) GameCotnroller->PlayerController->FiringRate = v;
}

void CATestingPanel::TurnRateSliderChange(float v) {
  TunrRate->SetText(fmt::format("{:.2f}", v));
  if (GameCotnroller && GameCotnroller->PlayerController) GameCotnroller->PlayerController->RotationSpeed = v;
}

void CATestingPanel::invertRotation(bool on) {
  if (GameCotnroller && GameCotnroller->PlayerController)
    GameCotnroller->PlayerController->IsInvertedRotation = on;
}

}  // namespace corvane
