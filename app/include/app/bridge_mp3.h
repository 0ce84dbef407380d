// The sound cues: every effect and voice of the game. A scene names a cue and its number,
// never a file. Every cue does nothing at all while MUSIC is not 1.
//
// Effect cues play and forget. Voice cues share one channel, VocalSound: each stops the clip
// that VocalSound names, then plays its own and keeps its identifier, so two voices never
// overlap (effects and voices do not stop each other).
//
//     Bridge_Mp3::Tap_Method(7);     // a drop that misses
//     Bridge_Mp3::Vocal_Sound();     // praise, a clip chosen at random
#pragma once

#include <string>

class Bridge_Mp3 {
  public:
    Bridge_Mp3() = delete;

    // Effect cues.
    /// "Tap_%d.mp3" (1, 2, 7, 11, 12).
    static void Tap_Method(int n);
    /// "Sparkle_S_%d.mp3" (1..5).
    static void Effect_Method(int n);
    /// "LC_S%d.mp3" (1..4).
    static void LC_Sound(int n);

    // Voice cues.
    /// "Vocal_S_%d.mp3" with a number drawn from 1 to 9.
    static void Vocal_Sound();
    /// "L1_Obj_S%d.mp3", the level 1 object 1..37.
    static void L1_Sound(int n);
    /// "L2_Obj_S%d.mp3", the level 2 or 3 picture 1..29.
    static void L2_Sound(int n);
    /// "L5_Obj_S%d.mp3", the level 5 jigsaw picture 1..15.
    static void L5_Sound(int n);
    /// "Alpha_S%d.mp3", the letter 1..26.
    static void Alphabet_Sound(int n);
    /// "L7_Obj_S%d.mp3", the letter 1..26.
    static void L7_Sound(int n);

  private:
    static void effect(const std::string& file);
    static void voice(const std::string& file);
};

namespace tp {
/// The full path of a packaged sound, or the bare name when the pack lacks it (the sound player
/// then fails to open it, which is its concern).
std::string soundPath(const std::string& name);
}  // namespace tp
