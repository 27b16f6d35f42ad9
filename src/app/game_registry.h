#pragma once

#include <memory>

namespace corvane {

class Engine;
class GameRegistry;
class RunServices;

/// Every built game, one line each. The journeys run over this table.
[[gnu::cold]] void RegisterGames(Engine& engine, GameRegistry& registry);

/// The framework in the app: its services, the start and game-over scenes, the router and the games.
/// Harmless twice. `services` are the app's run services (the framework's own when none are given).
void InstallMiniGames(Engine& engine, std::shared_ptr<RunServices> services = {});

}  // namespace corvane
