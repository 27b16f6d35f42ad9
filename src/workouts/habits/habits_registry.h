#pragma once

namespace corvane {

class Engine;

/// Registers the habit tracker's screens: home, category, calendar and the first-run tutorial.
[[gnu::cold]] void RegisterHabitScreens(Engine& engine);

}  // namespace corvane
