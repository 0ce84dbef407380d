// The tour: the game plays itself through every level, as a child would, and leaves a picture of
// every scene and state worth seeing with a page that shows them in order.
//
//     tinypuzzles --headless --seed 1 --window 2436x1125 --tour shots
//
// It touches the game only through the input a host sends (touch phases, the back key), run by
// the script runner; it finds what to tap or drag in the running scene's nodes as the state dump
// lists them (one small solver per game, written against those fields), and waits for the
// game's own timings. A level it cannot finish ends the tour with a line naming the level and
// the state it was stuck in.
#pragma once

#include <cstdint>
#include <string>

#include "script_runner.h"

namespace tp::desktop {

struct TourOptions {
    /// Where the pictures and index.html go (made if missing).
    std::string dir;
    uint64_t seed = 0;
};

/// Plays the whole route. Returns 0 when every level on it was finished (after the closing line
/// "tour: 8/8 levels finished, ..."), 1 when one could not be, 128 + the signal when stopped.
int runTour(ScriptSession& session, const TourOptions& options);

}  // namespace tp::desktop
