/*
 * Expands the one variable list three times, to define the variables, to list them by name and to
 * reset them, so an entry added to the list reaches all three.
 */
#include "app/globals.h"

#define TP_DEFINE_GAME_VARIABLE(type, name, start) type name = start;
TP_GAME_VARIABLES(TP_DEFINE_GAME_VARIABLE)
#undef TP_DEFINE_GAME_VARIABLE

namespace tp {

const std::vector<GameValue>& gameValues() {
#define TP_LIST_GAME_VARIABLE(type, name, start) GameValue{#name, &::name},
    // Built once, on the first call; it holds addresses, so later changes to a variable show
    // through it.
    static const std::vector<GameValue> values{
        TP_GAME_VARIABLES(TP_LIST_GAME_VARIABLE)  //
        GameValue{"L2_MAX", &L2_MAX},
        GameValue{"L3_MAX", &L3_MAX},
        GameValue{"L4_MAX", &L4_MAX},
        GameValue{"L5_MAX", &L5_MAX},
        GameValue{"L6_MAX", &L6_MAX},
        GameValue{"L8_MAX", &L8_MAX},
    };
#undef TP_LIST_GAME_VARIABLE
    return values;
}

void resetGameValues() {
#define TP_RESET_GAME_VARIABLE(type, name, start) ::name = start;
    TP_GAME_VARIABLES(TP_RESET_GAME_VARIABLE)
#undef TP_RESET_GAME_VARIABLE
}

}  // namespace tp
