/*
 * Keeps scene factories in a map by class name and builds scenes from it on request, with an empty
 * scene as the fallback.
 */
#include "app/scene_registry.h"

#include <map>

#include "engine/log.h"

namespace tp {
namespace {
std::map<std::string, SceneFactory>& factories() {
    // Created on first use, so a scene may register during static initialisation, whatever order
    // the source files are initialised in.
    static std::map<std::string, SceneFactory> map;
    return map;
}
}  // namespace

void SceneRegistry::set(const std::string& className, SceneFactory factory) {
    factories()[className] = std::move(factory);
}

bool SceneRegistry::has(const std::string& className) {
    return factories().count(className) != 0;
}

std::unique_ptr<Scene> SceneRegistry::create(const std::string& className) {
    auto it = factories().find(className);
    // Calling an empty std::function would throw, so one registered by mistake counts as missing;
    // a factory that returns null also falls through to the empty scene.
    if (it != factories().end() && it->second) {
        if (auto scene = it->second()) return scene;
    }
    logLine("scenes", "no scene registered as " + className + "; showing an empty scene");
    return std::make_unique<Scene>();
}

std::unique_ptr<Scene> makeMainMenu() {
    return SceneRegistry::create(kMainMenuScene);
}

}  // namespace tp
