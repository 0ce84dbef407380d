// Scene factories by the scene's class name. A scene area registers its scenes here, so that
// start-up can run the first scene and one scene can hand over to another without the app
// (or the handing scene) depending on the scene it starts.
//
//     tp::SceneRegistry::set("Spash_Screen", [] { return std::make_unique<Spash_Screen>(); });
//     director.replaceScene(tp::makeMainMenu());
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene.h"

namespace tp {

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneRegistry {
  public:
    SceneRegistry() = delete;
    /// Registers (or replaces) the factory of a scene class.
    static void set(const std::string& className, SceneFactory factory);
    static bool has(const std::string& className);
    /// A new scene of that class; when none is registered, an empty scene (and one log line),
    /// so a missing area shows a blank screen instead of stopping the game.
    static std::unique_ptr<Scene> create(const std::string& className);
};

/// The first scene of every launch.
inline constexpr const char* kSplashScene = "Spash_Screen";
/// The main menu.
inline constexpr const char* kMainMenuScene = "HelloWorld";

/// A new main menu (what the splash screen hands over to).
std::unique_ptr<Scene> makeMainMenu();

}  // namespace tp
