// The game-wide values and stored keys: every value that passes between scenes or survives a
// launch, each with its type and start value, listed once below. Scenes read and write the
// globals directly; there are no accessors. Everything here is touched on the main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// X(type, name, start value). The one list of the game's variables: it declares them, defines
// them, resets them and names them in state dumps.
#define TP_GAME_VARIABLES(X)                                                             \
    /* run and menu state */                                                             \
    X(int, MUSIC, 1)          /* 1 = sound on, 0 = off; this run only, never stored */   \
    X(bool, INFO_POPUP, true) /* stored: "INFO_POPUP_KEY" */                             \
    X(int, LEVEL_STORE, 1)    /* level chosen on the level board, 1..8 */                \
    /* screen profile, set once by start-up */                                           \
    X(float, SCALE_X, 0.0f)             /* 1.0, 0.65 or 0.75 */                          \
    X(int32_t, PLUS_X, 0)               /* 0, 50 or 30 design units */                   \
    X(float, eDeviceScreenHeight, 0.0f) /* window height in pixels, read by scaleView */ \
    /* picture progression, 1-based */                                                   \
    X(int, L2_IMG, 1) /* stored: "L2_IMG_KEY" */                                         \
    X(int, L3_IMG, 1) /* stored: "L3_IMG_KEY" */                                         \
    X(int, L4_IMG, 1)                                                                    \
    X(int, L5_IMG, 1)                                                                    \
    X(int, L6_IMG, 1)                                                                    \
    X(int, L8_STORE, 1)                                                                  \
    X(int, L7_STORE, 0) /* offset of the first of three letters: 0, 3, ..., 21, 23 */    \
    /* jigsaw piece-count choices, 1..6 for 4, 6, 9, 16, 25, 36 pieces */                \
    X(int, STORE_CUT1, 1)                                                                \
    X(int, STORE_CUT2, 1)                                                                \
    X(int, STORE_CUT3, 1)                                                                \
    X(int, STORE_CUT, 0)                                                                 \
    /* options */                                                                        \
    X(bool, JIGSAW_BG, true)    /* stored: "JIGSAW_BG_KEY" */                            \
    X(bool, JIGSAW_LINE, false) /* stored: "JIGSAW_LINE_KEY"; true hides the outlines */ \
    X(bool, ALPHA_BOOL, true)                                                            \
    X(bool, SHUFFLE_BOOL, false)                                                         \
    X(bool, FIRST_TIME_1, true)                                                          \
    X(bool, FIRST_TIME_2, true)                                                          \
    X(bool, FIRST_TIME_3, true)                                                          \
    /* sound */                                                                          \
    X(unsigned int, VocalSound, 0u) /* id of the last voice clip: the single voice channel */

#define TP_DECLARE_GAME_VARIABLE(type, name, start) extern type name;
TP_GAME_VARIABLES(TP_DECLARE_GAME_VARIABLE)
#undef TP_DECLARE_GAME_VARIABLE

// Picture counts per level (never written).
inline constexpr int L2_MAX = 29;
inline constexpr int L3_MAX = 29;
inline constexpr int L4_MAX = 50;
inline constexpr int L5_MAX = 15;
inline constexpr int L6_MAX = 15;
inline constexpr int L8_MAX = 25;

namespace tp {

// The six stored keys. Only these are ever written to the settings store.
inline constexpr const char* kOneTimeLoadKey = "OneTimeLoad";
inline constexpr const char* kInfoPopupKey = "INFO_POPUP_KEY";
inline constexpr const char* kL2ImgKey = "L2_IMG_KEY";
inline constexpr const char* kL3ImgKey = "L3_IMG_KEY";
inline constexpr const char* kJigsawBgKey = "JIGSAW_BG_KEY";
inline constexpr const char* kJigsawLineKey = "JIGSAW_LINE_KEY";

/// One game-wide value by name, pointing at the live variable (constants point at const).
struct GameValue {
    const char* name;
    std::variant<int*, bool*, float*, unsigned int*, const int*> value;
};

/// Every game-wide value, variables in the order of the list above, then the picture counts.
const std::vector<GameValue>& gameValues();

/// Puts every variable back to its start value, as at process start. For tests and for a host
/// that re-creates the game inside one process.
void resetGameValues();

}  // namespace tp
