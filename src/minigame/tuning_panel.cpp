/*
 * Builds a HUD's settings button, panel and close button, and wires the two buttons so that each
 * press swaps which of button and panel is visible.
 */
#include "minigame/tuning_panel.h"

#include <utility>

namespace corvane {

TuningPanel TuningPanel::Add(WidgetSet& w, std::string label, bool shown) {
  TuningPanel t;
  t.open = &w.Add<Button>("SettingsButton");
  t.open->SetText(std::move(label));
  t.open->SetVisible(shown);
  t.panel = &w.Add<Image>("SettingsPanel");
  t.panel->SetVisible(false);
  t.close = &w.Add<Button>("CloseSettings");
  t.close->SetText("Close");
  // Captures the widget pointers rather than `t`, a local that ends with this call.
  t.open->Clicked.Subscribe([open = t.open, panel = t.panel] {
    open->SetVisible(false);
    panel->SetVisible(true);
  });
  t.close->Clicked.Subscribe([open = t.open, panel = t.panel] {
    open->SetVisible(true);
    panel->SetVisible(false);
  });
  return t;
}

}  // namespace corvane
