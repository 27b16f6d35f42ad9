#pragma once

namespace corvane {

class Engine;

/// Registers the group challenge screens under their bundle rows.
[[gnu::cold]] void RegisterChallengeScreens(Engine& engine);

}  // namespace corvane
