// Play_L5: the five difference points of the current picture, from the "Find_V2" table of the
// picture data file shared with the cut-out game.
#include "app/globals.h"
#include "engine/log.h"
#include "games/differences/play_l5.h"
#include "kit/picture_data.h"

namespace {
constexpr const char* kDifferenceKey = "Find_V2";
}  // namespace

void Play_L5::readCurrentEntry() {
    m_points.clear();
    m_usable = false;
    if (!m_data) return;  // the reader has logged why the file could not be read
    if (L8_STORE < 1 || L8_STORE > L8_MAX) {
        tp::logLine("Play_L5", std::string(kit::kPictureDataFile) + ": \"" + kDifferenceKey +
                                   "\" entry " + std::to_string(L8_STORE) +
                                   ": L8_STORE lies outside pictures 1 to " +
                                   std::to_string(L8_MAX));
        return;
    }
    auto points = kit::readPicturePoints(*m_data, kDifferenceKey, L8_STORE, 5);
    if (!points) return;  // one line logged, naming the file, the key and the entry
    m_points = std::move(*points);
    m_usable = true;
}
