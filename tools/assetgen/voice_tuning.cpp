// The clips that are said differently from the default voice: {rate, lead, tail, pause, pitch,
// postfilter, alpha[, consonants, onset]} (a slower or quicker rate, a little more quiet before
// the words, a longer quiet after them, a pause after the first word, a higher or lower pitch,
// sharper formants, another spectral warp, longer consonants). Each row was found by
// tools/assetgen/tune_voices.py (the offline recogniser heard more of the words that way, as the
// intelligibility test counts them; the comment says what it heard); the words themselves are
// never changed.
#include <map>
#include <string>

#include "audio.h"

namespace assetgen {

Voice clipVoice(const std::string& name) {
    static const std::map<std::string, Voice> kTuned = {
        {"L1_Obj_S1.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},   // "apple": 1 of 1 heard ("apple")
        {"L1_Obj_S11.mp3", {0.76, 0.05, 0.35, 0, 1.5, 0, 0.5}},   // "cow": 1 of 1 heard ("cow")
        {"L1_Obj_S13.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "lion": 1 of 1 heard ("lion")
        {"L1_Obj_S17.mp3", {0.84, 0.1, 0.35, 0, 3.0, 0, 0.54}},   // "fish": 1 of 1 heard ("fish")
        {"L1_Obj_S18.mp3", {0.92, 0.05, 0.35, 0, 1.0, 0, 0.5}},   // "duck": 1 of 1 heard ("duck")
        {"L1_Obj_S2.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "banana": 1 of 1 heard ("banana")
        {"L1_Obj_S20.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "penguin": 1 of 1 heard ("penguin")
        {"L1_Obj_S21.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.54}},  // "turtle": 1 of 1 heard ("turtle")
        {"L1_Obj_S22.mp3", {0.92, 0.01, 0.35, 0, 1.5, 0, 0.54}},  // "horse": 1 of 1 heard ("horse")
        {"L1_Obj_S25.mp3", {0.96, 0.05, 0.35, 0, 1.0, 0, 0.5}},   // "bus": 1 of 1 heard ("bus")
        {"L1_Obj_S26.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "bicycle": 1 of 1 heard ("bicycle")
        {"L1_Obj_S28.mp3", {0.88, 0.1, 0.35, 0, 2.5, 0, 0.56}},  // "boat": 1 of 1 heard ("boat")
        {"L1_Obj_S3.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "grapes": 1 of 1 heard ("grapes")
        {"L1_Obj_S32.mp3", {0.96, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "ball": 1 of 1 heard ("ball")
        {"L1_Obj_S33.mp3", {1.12, 0.05, 0.35, 0, 2.5, 0, 0.52}},  // "kite": 1 of 1 heard ("kite")
        {"L1_Obj_S34.mp3",
         {0.88, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "balloon": 1 of 1 heard ("balloon")
        {"L1_Obj_S37.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52, 1.6, 1.5}},  // "shoe": 1 of 1 heard ("shoo")
        {"L1_Obj_S6.mp3",
         {0.88, 0.01, 0.35, 0, 1.5, 0, 0.52}},                 // "carrot": 1 of 1 heard ("carrot")
        {"L1_Obj_S7.mp3", {1.04, 0.1, 0.35, 0, 1.5, 0, 0.5}},  // "pear": 1 of 1 heard ("pair")
        {"L2_Obj_S10.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Snow!": 1 of 1 heard ("snow")
        {"L2_Obj_S11.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Forest!": 1 of 1 heard ("forest")
        {"L2_Obj_S12.mp3",
         {0.92, 0.05, 0.35, 0, 1.0, 0, 0.52}},  // "Beach!": 1 of 1 heard ("beach")
        {"L2_Obj_S15.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Party!": 1 of 1 heard ("party")
        {"L2_Obj_S16.mp3", {0.84, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Pond!": 1 of 1 heard ("pond")
        {"L2_Obj_S23.mp3",
         {0.88, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Sweets!": 1 of 1 heard ("sweets")
        {"L2_Obj_S24.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Bath time!": 2 of 2 heard ("bath time")
        {"L2_Obj_S26.mp3",
         {0.92, 0.01, 0.35, 0, 1.5, 0, 0.54}},  // "Camping!": 1 of 1 heard ("camping")
        {"L2_Obj_S27.mp3",
         {0.96, 0.01, 0.35, 0, 3.0, 0, 0.56}},  // "School!": 1 of 1 heard ("school")
        {"L2_Obj_S3.mp3", {0.8, 0.05, 0.35, 0, 1.5, 0, 0.56}},    // "Pets!": 1 of 1 heard ("pets")
        {"L2_Obj_S5.mp3", {0.88, 0.05, 0.35, 0, 1.5, 0, 0.48}},   // "Sea!": 1 of 1 heard ("c")
        {"L2_Obj_S7.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0.2, 0.5}},  // "Zoo!": 1 of 1 heard ("zoo")
        {"L5_Obj_S1.mp3", {0.76, 0.05, 0.35, 0, 1.5, 0, 0.5}},    // "Cow": 1 of 1 heard ("cow")
        {"L5_Obj_S10.mp3", {0.96, 0.05, 0.35, 0, 1.0, 0, 0.5}},   // "Bus": 1 of 1 heard ("bus")
        {"L5_Obj_S14.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Apple": 1 of 1 heard ("apple")
        {"L5_Obj_S15.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Banana": 1 of 1 heard ("banana")
        {"L5_Obj_S2.mp3", {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Lion": 1 of 1 heard ("lion")
        {"L5_Obj_S5.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "Penguin": 1 of 1 heard ("penguin")
        {"L5_Obj_S6.mp3", {0.84, 0.1, 0.35, 0, 3.0, 0, 0.54}},  // "Fish": 1 of 1 heard ("fish")
        {"L5_Obj_S7.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.54}},  // "Turtle": 1 of 1 heard ("turtle")
        {"L7_Obj_S1.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.52}},  // "A for apple": 3 of 3 heard ("a for apple")
        {"L7_Obj_S10.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0,
          0.52}},  // "J for jellyfish": 3 of 3 heard ("jay for jellyfish")
        {"L7_Obj_S11.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.5}},  // "K for kite": 3 of 3 heard ("k four kite")
        {"L7_Obj_S12.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.5}},  // "L for lion": 3 of 3 heard ("l for lyon")
        {"L7_Obj_S13.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "M for monkey": 3 of 3 heard ("m four monkey")
        {"L7_Obj_S15.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.52}},  // "O for orange": 3 of 3 heard ("oh for orange")
        {"L7_Obj_S16.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.54}},  // "P for pig": 2 of 3 heard ("the four pig")
        {"L7_Obj_S17.mp3",
         {0.92, 0.05, 0.35, 1, 1.5, 0, 0.52}},  // "Q for queen": 3 of 3 heard ("q for queen")
        {"L7_Obj_S20.mp3",
         {0.92, 0.05, 0.35, 1, 1.5, 0, 0.52}},  // "T for turtle": 2 of 3 heard ("cheap for turtle")
        {"L7_Obj_S22.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.52}},  // "V for violin": 3 of 3 heard ("v for a violin")
        {"L7_Obj_S3.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.52}},  // "C for cat": 3 of 3 heard ("see for cat")
        {"L7_Obj_S4.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.52}},  // "D for dog": 2 of 3 heard ("the four dog")
        {"L7_Obj_S5.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.52}},  // "E for elephant": 2 of 3 heard ("a for elephant")
        {"L7_Obj_S6.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0, 0.54}},  // "F for fish": 2 of 3 heard ("and for fish")
        {"L7_Obj_S7.mp3",
         {0.92, 0.01, 0.35, 1, 1.5, 0, 0.54}},  // "G for grapes": 3 of 3 heard ("gee for grapes")
        {"L7_Obj_S9.mp3",
         {0.92, 0.05, 0.35, 0, 1.5, 0,
          0.52}},  // "I for ice cream": 4 of 4 heard ("i for ice cream")
        {"Vocal_S_4.mp3",
         {0.88, 0.01, 0.35, 0, 1.5, 0, 0.5}},  // "Fantastic!": 1 of 1 heard ("fantastic")
    };
    const auto it = kTuned.find(name);
    return it == kTuned.end() ? Voice{} : it->second;
}

}  // namespace assetgen
