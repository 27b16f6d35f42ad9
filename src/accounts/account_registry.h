#pragma once

namespace corvane {

class Engine;

/// Registers the account screens' templates under their bundle paths, for the navigator to build.
[[gnu::cold]] void RegisterAccountScreens(Engine& engine);

}  // namespace corvane
