// The praise voices ("Vocal_S_1.mp3" to 9) and the letter names ("Alpha_S1.mp3" A to
// "Alpha_S26.mp3" Z), spoken in the pack's friendly voice, trimmed and levelled.
#include <string>

#include "audio.h"
#include "registry.h"

namespace assetgen {
namespace {

void addVoiceJobs(Registry& reg, const Context&) {
    const char* words[] = {"Well done!", "Great job!", "Super!",  "Fantastic!", "You did it!",
                           "Awesome!",   "Brilliant!", "Hooray!", "Good job!"};
    for (int i = 0; i < 9; ++i)
        reg.add(speechJob("Vocal_S_" + std::to_string(i + 1) + ".mp3", words[i]));
    // Letter names: the letter alone is read as its name ("A" as "ay", not "uh").
    for (int i = 0; i < 26; ++i)
        reg.add(
            speechJob("Alpha_S" + std::to_string(i + 1) + ".mp3", std::string(1, char('A' + i))));
}

GroupRegistrar reg("voices-praise-letters", &addVoiceJobs);

}  // namespace
}  // namespace assetgen
