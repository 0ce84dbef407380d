// The clips that are said differently from the default voice: {rate, lead, tail, pause, pitch}
// (a slower or quicker rate, a little more quiet before the words, a longer quiet after them, a
// pause after the first word, a higher or lower pitch). Each row was found by
// tools/assetgen/tune_voices.py (the offline recogniser heard more of the words that way, as
// the intelligibility test counts them; the comment says what it heard); the words themselves
// are never changed.
#include <map>
#include <string>

#include "audio.h"

namespace assetgen {

Voice clipVoice(const std::string& name) {
    static const std::map<std::string, Voice> kTuned = {
        {"L1_Obj_S1.mp3", {0.88, 0.05, 0.35, 0, 3.5}},   // "apple": 1 of 1 heard ("apple")
        {"L1_Obj_S13.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "lion": 1 of 1 heard ("lion")
        {"L1_Obj_S18.mp3", {0.92, 0.01, 0.35, 0, 1.0}},  // "duck": 1 of 1 heard ("duck")
        {"L1_Obj_S2.mp3", {0.92, 0.05, 0.35, 0, 1.5}},   // "banana": 1 of 1 heard ("banana")
        {"L1_Obj_S20.mp3", {0.92, 0.05, 0.35, 0, 1.0}},  // "penguin": 1 of 1 heard ("penguin")
        {"L1_Obj_S25.mp3", {0.84, 0.05, 0.35, 0, 1.5}},  // "bus": 1 of 1 heard ("bus")
        {"L1_Obj_S26.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "bicycle": 1 of 1 heard ("bicycle")
        {"L1_Obj_S3.mp3", {0.92, 0.05, 0.35, 0, 2.5}},   // "grapes": 1 of 1 heard ("grapes")
        {"L1_Obj_S35.mp3", {0.92, 0.01, 0.35, 0, 2.0}},  // "house": 1 of 1 heard ("house")
        {"L1_Obj_S6.mp3", {1.0, 0.05, 0.35, 0, 1.5}},    // "carrot": 1 of 1 heard ("carrot")
        {"L1_Obj_S7.mp3", {1.04, 0.05, 0.35, 0, 1.0}},   // "pear": 1 of 1 heard ("pair")
        {"L2_Obj_S10.mp3", {0.8, 0.01, 0.35, 0, 1.5}},   // "Snow!": 1 of 1 heard ("snow")
        {"L2_Obj_S11.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Forest!": 1 of 1 heard ("forest")
        {"L2_Obj_S12.mp3", {0.92, 0.05, 0.35, 0, 1.0}},  // "Beach!": 1 of 1 heard ("beach")
        {"L2_Obj_S13.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Breakfast!": 1 of 1 heard ("breakfast")
        {"L2_Obj_S14.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Music!": 1 of 1 heard ("music")
        {"L2_Obj_S15.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Party!": 1 of 1 heard ("party")
        {"L2_Obj_S16.mp3", {0.84, 0.05, 0.35, 0, 1.5}},  // "Pond!": 1 of 1 heard ("pond")
        {"L2_Obj_S21.mp3", {1.0, 0.05, 0.35, 0, 2.5}},   // "Bugs!": 1 of 1 heard ("bugs")
        {"L2_Obj_S23.mp3", {1.0, 0.01, 0.35, 0, 1.5}},   // "Sweets!": 1 of 1 heard ("sweets")
        {"L2_Obj_S24.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Bath time!": 2 of 2 heard ("bath time")
        {"L2_Obj_S29.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Clothes!": 1 of 1 heard ("clothes")
        {"L2_Obj_S5.mp3", {1.0, 0.01, 0.35, 0, 3.0}},    // "Sea!": 1 of 1 heard ("c")
        {"L2_Obj_S8.mp3", {0.92, 0.05, 0.35, 0, 1.5}},   // "Garden!": 1 of 1 heard ("garden")
        {"L5_Obj_S10.mp3", {0.84, 0.05, 0.35, 0, 1.5}},  // "Bus": 1 of 1 heard ("bus")
        {"L5_Obj_S14.mp3", {0.88, 0.05, 0.35, 0, 3.5}},  // "Apple": 1 of 1 heard ("apple")
        {"L5_Obj_S15.mp3", {0.92, 0.05, 0.35, 0, 1.5}},  // "Banana": 1 of 1 heard ("banana")
        {"L5_Obj_S2.mp3", {0.92, 0.05, 0.35, 0, 1.5}},   // "Lion": 1 of 1 heard ("lion")
        {"L5_Obj_S5.mp3", {0.92, 0.05, 0.35, 0, 1.0}},   // "Penguin": 1 of 1 heard ("penguin")
        {"L7_Obj_S1.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "A for apple": 3 of 3 heard ("a for apple")
        {"L7_Obj_S10.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "J for jellyfish": 3 of 3 heard ("jay for jellyfish")
        {"L7_Obj_S11.mp3",
         {0.88, 0.05, 0.35, 0, 2.0}},  // "K for kite": 2 of 3 heard ("k four kind")
        {"L7_Obj_S12.mp3",
         {0.92, 0.05, 0.35, 0, 1.5}},  // "L for lion": 2 of 3 heard ("well for lyon")
        {"L7_Obj_S15.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "O for orange": 3 of 3 heard ("oh for orange")
        {"L7_Obj_S17.mp3",
         {0.92, 0.05, 0.35, 1, 1.5}},  // "Q for queen": 3 of 3 heard ("q for queen")
        {"L7_Obj_S2.mp3",
         {0.92, 0.05, 0.35, 1, 2.0}},  // "B for ball": 2 of 3 heard ("the fur ball")
        {"L7_Obj_S20.mp3",
         {0.88, 0.05, 0.35, 0, 1.5}},  // "T for turtle": 2 of 3 heard ("t for terror tell")
        {"L7_Obj_S21.mp3",
         {0.92, 0.05, 0.35, 0, 1.5}},  // "U for umbrella": 3 of 3 heard ("you for umbrella")
        {"L7_Obj_S22.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "V for violin": 3 of 3 heard ("v for violin")
        {"L7_Obj_S23.mp3",
         {0.92, 0.05, 0.35, 0, 2.5}},  // "W for watermelon": 3 of 3 heard ("w for watermelon")
        {"L7_Obj_S24.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "X for xylophone": 2 of 3 heard ("ex for the island")
        {"L7_Obj_S25.mp3",
         {0.92, 0.05, 0.35, 0, 1.5}},  // "Y for yo-yo": 2 of 4 heard ("why for young young")
        {"L7_Obj_S3.mp3",
         {0.92, 0.01, 0.35, 1, 1.5}},  // "C for cat": 3 of 3 heard ("see for our cat")
        {"L7_Obj_S4.mp3", {0.92, 0.05, 0.35, 1, 1.5}},  // "D for dog": 2 of 3 heard ("d four died")
        {"L7_Obj_S6.mp3",
         {0.92, 0.01, 0.35, 0, 1.0}},  // "F for fish": 1 of 3 heard ("and for that")
    };
    const auto it = kTuned.find(name);
    return it == kTuned.end() ? Voice{} : it->second;
}

}  // namespace assetgen
