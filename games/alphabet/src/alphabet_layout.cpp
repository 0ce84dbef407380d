/*
 * Works out which letters follow a set, builds picture file names from a letter number and style,
 * and draws the celebration kind.
 */
#include "games/alphabet/alphabet_layout.h"

#include "engine/engine.h"
#include "kit/level_table.h"

namespace alphabet {

int nextFirstLetter(int first) {
    if (first >= 23) return 0;
    // 18 gives 21, while 21 gives 23, so first + 2 stays within 26 entries.
    return first + 3 > 23 ? 23 : first + 3;
}

std::string letterPicture(int n, bool capitals) {
    return kit::numbered(capitals ? "L7_Alpha_A1_%d.png" : "L7_Alpha_A2_%d.png", n);
}

std::string outlinePicture(int n, bool capitals) {
    return kit::numbered(capitals ? "L7_Alpha_B1_%d.png" : "L7_Alpha_B2_%d.png", n);
}

std::string cardPicture(int n) {
    return kit::numbered("L7_Alpha_3_%d.png", n);
}

int drawCelebrationKind() {
    return 1 + static_cast<int>(tp::arc4random() & 1);
}

}  // namespace alphabet
