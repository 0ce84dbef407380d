// The screen profile: how much scenes narrow their characters and panels in x (SCALE_X) and
// how far they inset the character from the left edge (PLUS_X), chosen once from the window's
// size in pixels. Only exact sizes match, in the orientation listed; the first match wins.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace tp {

struct ScreenProfile {
    float scaleX;
    int32_t plusX;
    constexpr bool operator==(const ScreenProfile&) const = default;
};

/// The profile of a window of `pixels` (width x height).
ScreenProfile screenProfileFor(Size pixels);

}  // namespace tp
