/*
 * Holds the picker table and finds rows by index or level. Rows point at shared globals, so
 * writing through one changes the game's state.
 */
#include "level_routes.h"

#include "app/globals.h"

namespace levels {

namespace {
const Picker kPickers[4] = {
    {4, L4_MAX, "L4_Small_%d.png", &L4_IMG, "Play_L3", &FIRST_TIME_1, &STORE_CUT1},
    {5, L5_MAX, "L5_Small_%d.png", &L5_IMG, "Play_L3", &FIRST_TIME_2, &STORE_CUT2},
    {6, L6_MAX, "L6_Small_%d.png", &L6_IMG, "Play_L3", &FIRST_TIME_3, &STORE_CUT3},
    {8, L8_MAX, "L8_Small_%d.png", &L8_STORE, "Play_L5", nullptr, nullptr},
};
}  // namespace

const Picker& picker(int index) {
    // The index must be 0 to 3; catch pickerIndexOf's -1 first.
    return kPickers[index];
}

int pickerIndexOf(int level) {
    for (int i = 0; i < 4; ++i)
        if (kPickers[i].level == level) return i;
    return -1;
}

}  // namespace levels
