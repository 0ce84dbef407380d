// The clips that are said differently from the default voice: a slower or quicker rate, a
// higher or lower pitch, a longer pause before the words. Each row was found by
// tools/assetgen/tune_voices.py (the offline recogniser heard more of the words that way); the
// words themselves are never changed.
#include <map>
#include <string>

#include "audio.h"

namespace assetgen {

Voice clipVoice(const std::string& name) {
    static const std::map<std::string, Voice> kTuned = {
        {"L1_Obj_S18.mp3", {0.8, 0.0, 0.05}},    // "duck": 1 of 1 words heard
        {"L1_Obj_S25.mp3", {0.8, 2.0, 0.05}},    // "bus": 1 of 1 words heard
        {"L1_Obj_S5.mp3", {0.92, 1.0, 0.05}},    // "watermelon": 1 of 1 words heard
        {"L1_Obj_S6.mp3", {0.92, 1.0, 0.05}},    // "carrot": 1 of 1 words heard
        {"L2_Obj_S14.mp3", {1.05, 1.0, 0.05}},   // "Music!": 1 of 1 words heard
        {"L5_Obj_S4.mp3", {0.92, -1.0, 0.05}},   // "Rabbit": 1 of 1 words heard
        {"L7_Obj_S1.mp3", {0.8, 1.0, 0.05}},     // "A for apple": 2 of 3 words heard
        {"L7_Obj_S11.mp3", {1.05, 1.0, 0.05}},   // "K for kite": 2 of 3 words heard
        {"L7_Obj_S12.mp3", {0.92, -1.0, 0.05}},  // "L for lion": 2 of 3 words heard
        {"L7_Obj_S14.mp3", {1.05, 1.0, 0.05}},   // "N for nest": 2 of 3 words heard
        {"L7_Obj_S15.mp3", {0.92, 0.0, 0.05}},   // "O for orange": 2 of 3 words heard
        {"L7_Obj_S18.mp3", {1.05, 1.0, 0.05}},   // "R for rabbit": 2 of 3 words heard
        {"L7_Obj_S20.mp3", {0.8, 1.0, 0.05}},    // "T for turtle": 2 of 3 words heard
        {"L7_Obj_S21.mp3", {0.92, 1.0, 0.05}},   // "U for umbrella": 2 of 3 words heard
        {"L7_Obj_S25.mp3", {0.92, 1.0, 0.05}},   // "Y for yo-yo": 1 of 4 words heard
        {"L7_Obj_S26.mp3", {0.7, 1.0, 0.05}},    // "Z for zebra": 2 of 3 words heard
        {"L7_Obj_S4.mp3", {0.7, 1.0, 0.05}},     // "D for dog": 2 of 3 words heard
        {"L7_Obj_S5.mp3", {0.7, 1.0, 0.05}},     // "E for elephant": 2 of 3 words heard
        {"L7_Obj_S6.mp3", {0.8, 1.0, 0.05}},     // "F for fish": 1 of 3 words heard
        {"L7_Obj_S9.mp3", {0.92, 1.0, 0.05}},    // "I for ice cream": 4 of 4 words heard
    };
    const auto it = kTuned.find(name);
    return it == kTuned.end() ? Voice{} : it->second;
}

}  // namespace assetgen
