#pragma once

#include <functional>
#include <string>

namespace corvane {

class Component;
class Object;

/// Brings in a game's environment, the template that holds its world and its player: from its bundle
/// when the app has an asset loader, and otherwise at once from the template built into the app. A bundle
/// that cannot be had never answers, so after `timeoutSeconds` the built-in template serves, or, when
/// `timedOut` is given, that runs instead (a scene that tells the player and posts nothing). `wanted`
/// says whether the scene still waits for its environment, so that a late answer builds no second world;
/// `take` gets what was built, which is none when the template is unknown. Both die with `scene`.
void LoadEnvironment(Component& scene, const std::string& bundle, const std::string& name,
                     double timeoutSeconds, std::function<bool()> wanted, std::function<void(Object*)> take,
                     std::function<void()> timedOut = {});

}  // namespace corvane
