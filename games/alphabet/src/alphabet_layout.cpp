#include "games/alphabet/alphabet_layout.h"

#include "engine/engine.h"

namespace alphabet {
namespace {

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}

}  // namespace

int nextFirstLetter(int first) {
    if (first >= 23) return 0;
    return first + 3 > 23 ? 23 : first + 3;
}

std::string letterPicture(int n, bool capitals) {
    return numbered(capitals ? "L7_Alpha_A1_" : "L7_Alpha_A2_", n);
}

std::string outlinePicture(int n, bool capitals) {
    return numbered(capitals ? "L7_Alpha_B1_" : "L7_Alpha_B2_", n);
}

std::string cardPicture(int n) {
    return numbered("L7_Alpha_3_", n);
}

uint32_t random32() {
    return tp::arc4random();
}

double randomFraction() {
    return random32() / 4294967296.0;
}

int drawCelebrationKind() {
    return 1 + static_cast<int>(random32() & 1);
}

}  // namespace alphabet
