#pragma once

namespace corvane {

class Engine;

/// Registers the leaderboard and progress screens' templates under their bundle paths.
[[gnu::cold]] void RegisterLeaderboardScreens(Engine& engine);

}  // namespace corvane
