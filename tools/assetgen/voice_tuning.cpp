// The clips that are said differently from the default voice: a slower or quicker rate, a
// longer quiet after the words, a pause after the first word. Each row was found by
// tools/assetgen/tune_voices.py (the offline recogniser heard more of the words that way); the
// words themselves are never changed.
#include <map>
#include <string>

#include "audio.h"

namespace assetgen {

Voice clipVoice(const std::string& name) {
    static const std::map<std::string, Voice> kTuned = {};
    const auto it = kTuned.find(name);
    return it == kTuned.end() ? Voice{} : it->second;
}

}  // namespace assetgen
