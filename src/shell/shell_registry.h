#pragma once

namespace corvane {

class Engine;

/// The long-lived services of the first scene, on one persistent object, in their order: preferences
/// before the state that reads them. The web client and the bundle source are the app's to add.
void CreateCoreServices(Engine& engine);
/// The launch scene and the menu scene.
[[gnu::cold]] void RegisterShellScenes(Engine& engine);
/// The screens of the app core and the menus: the message dialog, the info, update, intro and
/// game-bundle screens, home, both sub-menus and sign-in.
[[gnu::cold]] void RegisterShellScreens(Engine& engine);

}  // namespace corvane
