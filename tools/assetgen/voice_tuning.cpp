// The clips that are said differently from the default voice: a slower or quicker rate, a
// longer quiet after the words, a pause after the first word. Each row was found by
// tools/assetgen/tune_voices.py (the offline recogniser heard more of the words that way); the
// words themselves are never changed.
#include <map>
#include <string>

#include "audio.h"

namespace assetgen {

Voice clipVoice(const std::string& name) {
    static const std::map<std::string, Voice> kTuned = {
        {"L1_Obj_S13.mp3", {0.96, 0.01, 0.35, 0}},  // "lion": 1 of 1 heard
        {"L1_Obj_S18.mp3", {0.96, 0.01, 0.35, 0}},  // "duck": 1 of 1 heard
        {"L1_Obj_S26.mp3", {1.04, 0.01, 0.35, 0}},  // "bicycle": 1 of 1 heard
        {"L1_Obj_S3.mp3", {0.96, 0.01, 0.35, 0}},   // "grapes": 1 of 1 heard
        {"L2_Obj_S14.mp3", {0.8, 0.01, 0.35, 0}},   // "Music!": 1 of 1 heard
        {"L2_Obj_S23.mp3", {0.88, 0.01, 0.35, 0}},  // "Sweets!": 1 of 1 heard
        {"L2_Obj_S8.mp3", {1.04, 0.01, 0.35, 0}},   // "Garden!": 1 of 1 heard
        {"L5_Obj_S2.mp3", {0.96, 0.01, 0.35, 0}},   // "Lion": 1 of 1 heard
        {"L7_Obj_S11.mp3", {0.92, 0.01, 0.7, 0}},   // "K for kite": 1 of 3 heard
        {"L7_Obj_S12.mp3", {1.0, 0.01, 0.35, 0}},   // "L for lion": 2 of 3 heard
        {"L7_Obj_S16.mp3", {1.04, 0.01, 0.7, 1}},   // "P for pig": 1 of 3 heard
        {"L7_Obj_S17.mp3", {1.0, 0.01, 0.7, 1}},    // "Q for queen": 1 of 3 heard
        {"L7_Obj_S18.mp3", {0.88, 0.01, 0.35, 0}},  // "R for rabbit": 1 of 3 heard
        {"L7_Obj_S20.mp3", {0.8, 0.01, 0.35, 0}},   // "T for turtle": 2 of 3 heard
        {"L7_Obj_S23.mp3", {1.0, 0.01, 0.35, 0}},   // "W for watermelon": 2 of 3 heard
        {"L7_Obj_S6.mp3", {0.8, 0.01, 0.35, 0}},    // "F for fish": 1 of 3 heard
        {"Vocal_S_2.mp3", {0.88, 0.01, 0.35, 0}},   // "Great job!": 2 of 2 heard
        {"Vocal_S_6.mp3", {0.88, 0.01, 0.35, 0}},   // "Awesome!": 1 of 1 heard
    };
    const auto it = kTuned.find(name);
    return it == kTuned.end() ? Voice{} : it->second;
}

}  // namespace assetgen
