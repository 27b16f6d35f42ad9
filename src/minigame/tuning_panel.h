#pragma once

#include "engine/ui/widgets.h"

#include <string>

namespace corvane {

/// The three widgets of a HUD's tuning panel: "SettingsButton" opens "SettingsPanel" and hides itself,
/// "CloseSettings" closes the panel and shows the button again. What the panel holds is the game's.
struct TuningPanel {
  Button* open = nullptr;
  Image* panel = nullptr;
  Button* close = nullptr;

  /// Adds the three to `w` in that order, the panel closed and the button saying `label`; a button that
  /// is not `shown` stays out of the way until the game shows it (tuning changes a run's odds).
  static TuningPanel Add(WidgetSet& w, std::string label, bool shown);
};

}  // namespace corvane
