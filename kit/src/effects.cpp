/*
 * Starts particle effects and keeps a list of them, clearing the finished ones each time another
 * starts.
 */
#include "kit/effects.h"

#include <algorithm>

namespace kit {

tp::ParticleSystem* Effects::start(tp::Node& parent, const std::string& file, tp::Vec2 at, int z) {
    clearFinished();
    auto* effect = parent.addChild(tp::ParticleSystem::create(file), z);
    effect->setPosition(at);
    m_live.push_back(effect);
    return effect;
}

void Effects::clearFinished() {
    std::erase_if(m_live, [](tp::ParticleSystem* e) {
        if (!e->isFinished()) return false;
        // The pointer must leave the list in the same pass, because the scene no longer keeps the
        // node.
        e->removeFromParent();
        return true;
    });
}

bool Effects::holds(const tp::ParticleSystem* effect) const {
    return std::find(m_live.begin(), m_live.end(), effect) != m_live.end();
}

}  // namespace kit
