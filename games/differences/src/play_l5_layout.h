// The fixed numbers of Play_L5's layout that more than one of its files uses.
#pragma once

#include "engine/types.h"

namespace differences {

/// Where the picture rests, and where the wrong-tap shake brings it back to.
inline constexpr tp::Vec2 kPictureHome{512, 335};
/// One half of "L8_Img_%d.png": the points of "Find_V2" are in its coordinates.
inline constexpr tp::Size kHalfSize{512, 656};
/// The bar front's right edge starts at the left end of its stencil ("LBar_Front.png", 339
/// wide); each find moves it one fifth, so five finds bring it to the right end.
inline constexpr float kBarEmpty = -169.5f;
inline constexpr double kBarStep = 67.8;

}  // namespace differences
