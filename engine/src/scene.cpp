#include "engine/scene.h"

namespace tp {

Scene::Scene() {
    setContentSize({1024, 768});
    setAnchorPoint({0.5f, 0.5f});
    setPosition({512, 384});
    setSceneRecursive(this);
}

Scene::~Scene() {
    // Children go first (their destructors may still look at the scene); then the graveyard.
    removeAllChildren();
    emptyGraveyard();
}

void Scene::emptyGraveyard() {
    // Destroying a node can bury more (a clipping node's stencil): loop until empty.
    while (!m_graveyard.empty()) {
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
        dead.clear();
    }
}

}  // namespace tp
