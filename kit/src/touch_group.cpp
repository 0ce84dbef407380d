/*
 * Fills the group from a list and switches its members through stored functions.
 */
#include "kit/touch_group.h"

namespace kit {

TouchGroup::TouchGroup(std::initializer_list<tp::Button*> buttons) {
    for (tp::Button* b : buttons) add(b);
}

void TouchGroup::setTouchEnabled(bool on) const {
    for (const auto& sw : m_switches) sw(on);
}

}  // namespace kit
