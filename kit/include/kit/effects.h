// Effects: the particle bursts of a scene. A burst keeps its node when it is done (the engine
// leaves its removal to the game), so every start first removes the bursts that have finished:
// a long visit never piles up hundreds of dead effects. The object keeps plain pointers: a
// burst's parent must live as long as the object (the scene or a node of the scene), and a
// burst started here must not be removed by anyone else (nor set to remove itself on finish).
//
//     kit::Effects m_effects;                          // a member of the scene
//     m_effects.start(*m_board, "Tap_Part_2.plist", marker->position(), 10);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/particle_system.h"

namespace kit {

class Effects {
  public:
    /// Removes the finished bursts, then adds a new one from `file` to `parent` at `at` (in the
    /// parent's coordinates) and z `z`. Returns it; it lives until it has finished and a later
    /// start or clearFinished removes it, or until its parent goes.
    tp::ParticleSystem* start(tp::Node& parent, const std::string& file, tp::Vec2 at, int z);
    /// Removes every burst that has finished.
    void clearFinished();
    /// Whether `effect` is one of the bursts still kept (not yet cleared).
    bool holds(const tp::ParticleSystem* effect) const;
    /// The bursts still kept, oldest first.
    size_t size() const { return m_live.size(); }

  private:
    std::vector<tp::ParticleSystem*> m_live;
};

}  // namespace kit
