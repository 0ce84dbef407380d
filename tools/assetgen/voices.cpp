// The praise voices ("Vocal_S_1.mp3" to 9) and the letter names ("Alpha_S1.mp3" A to
// "Alpha_S26.mp3" Z), spoken by espeak-ng in a warm voice, trimmed and levelled.
#include <string>

#include "audio.h"
#include "registry.h"

namespace assetgen {
namespace {

void addVoiceJobs(Registry& reg, const Context&) {
    // Praise is said a little slower and higher, with the lift of a smile.
    Voice praise;
    praise.speed = 125;
    praise.pitch = 62;
    const char* words[] = {"Well done!", "Great job!", "Super!",  "Fantastic!", "You did it!",
                           "Awesome!",   "Brilliant!", "Hooray!", "Good job!"};
    for (int i = 0; i < 9; ++i) {
        const std::string text = words[i];
        reg.add({"Vocal_S_" + std::to_string(i + 1) + ".mp3", "", speechRecipe(text, praise),
                 [text, praise](const std::string& out) { return speechMp3(text, praise, out); }});
    }
    // Letter names: the letter alone is read as its name ("A" as "ay", not "uh").
    Voice letters;
    letters.speed = 120;
    for (int i = 0; i < 26; ++i) {
        const std::string text(1, char('A' + i));
        reg.add(
            {"Alpha_S" + std::to_string(i + 1) + ".mp3", "", speechRecipe(text, letters),
             [text, letters](const std::string& out) { return speechMp3(text, letters, out); }});
    }
}

GroupRegistrar reg("voices-praise-letters", &addVoiceJobs);

}  // namespace
}  // namespace assetgen
