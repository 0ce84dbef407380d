// Steps: the named one-shot timers of a scene's timed chain (LC_ACT_1, TOUCH_ENABLE, ...), kept
// so that they can be cancelled together without touching the scene's other timers (blink,
// clouds). A step scheduled again under the same name replaces the pending one. The steps are
// timers of their owner node, so they end with it.
//
//     kit::Steps m_steps{*this};                       // a member of the scene
//     m_steps.after("LC_ACT_1", 2, [this] { LC_ACT_1(); });
//     m_steps.cancelAll();                             // the show stops; the blink goes on
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace kit {

class Steps {
  public:
    /// The steps run as timers of `owner` (usually the scene), which must outlive this object.
    explicit Steps(tp::Node& owner) : m_owner(owner) {}

    /// Calls `step` once after `seconds`, as the owner's timer keyed `name`.
    void after(const std::string& name, double seconds, std::function<void()> step);
    /// Whether the step of that name is still waiting.
    bool pending(const std::string& name) const;
    /// Drops the step of that name, if it is waiting.
    void cancel(const std::string& name);
    /// Drops every step scheduled through this object that is still waiting.
    void cancelAll();

  private:
    tp::Node& m_owner;
    std::vector<std::string> m_names;
};

}  // namespace kit
