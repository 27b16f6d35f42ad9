#pragma once

namespace corvane {

class Engine;

/// Registers the leaderboard and progress screens' templates under their bundle paths.
void RegisterLeaderboardScreens(Engine& engine);

}  // namespace corvane
