// TouchGroup: buttons (or anything with setTouchEnabled) switched on and off together, such as
// every button of a scene before a pop-up opens, or the buttons of one panel. The group holds
// plain pointers to nodes the scene graph owns; a null member is skipped.
//
//     kit::TouchGroup board{m_closeButton, m_bgHit, m_lineHit};
//     board.add(m_scrollView);
//     board.setTouchEnabled(false);      // all of them off
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/button.h"

namespace kit {

class TouchGroup {
  public:
    TouchGroup() = default;
    TouchGroup(std::initializer_list<tp::Button*> buttons);

    /// Adds a member: anything with setTouchEnabled(bool). Returns it, for chaining at build.
    template <class T>
    T* add(T* touchable) {
        if (touchable)
            m_switches.push_back([touchable](bool on) { touchable->setTouchEnabled(on); });
        return touchable;
    }
    /// Adds every member of a list.
    template <class List>
    void addAll(const List& list) {
        for (auto* member : list) add(member);
    }

    /// Switches every member on or off, in the order added.
    void setTouchEnabled(bool on) const;
    void enable() const { setTouchEnabled(true); }
    void disable() const { setTouchEnabled(false); }
    size_t size() const { return m_switches.size(); }

  private:
    std::vector<std::function<void(bool)>> m_switches;
};

}  // namespace kit
