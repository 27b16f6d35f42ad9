#pragma once

namespace corvane {

class Engine;
class GameRegistry;

/// Every built game, one line each. The journeys run over this table.
void RegisterGames(Engine& engine, GameRegistry& registry);

/// The framework in the app: its services, the start and game-over scenes, the router and the games.
/// Harmless twice.
void InstallMiniGames(Engine& engine);

}  // namespace corvane
