/*
 * Turns a cue number into a file name, resolves that to a packaged path and plays it once, as long
 * as MUSIC is 1. Effects start independently of one another, while voices go through one function
 * that replaces the clip recorded in VocalSound.
 */
#include "app/bridge_mp3.h"

#include "app/globals.h"
#include "engine/engine.h"

namespace tp {
std::string soundPath(const std::string& name) {
    std::string path = Engine::current().assets().resolve(name);
    return path.empty() ? name : path;
}
}  // namespace tp

namespace {
std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}
}  // namespace

void Bridge_Mp3::effect(const std::string& file) {
    if (MUSIC != 1) return;
    tp::Engine::current().sound().playEffect(tp::soundPath(file), false, 1.0f, 0.0f, 1.0f);
}

void Bridge_Mp3::voice(const std::string& file) {
    if (MUSIC != 1) return;
    auto& sound = tp::Engine::current().sound();
    // The stop must come before the assignment: VocalSound is the only record of the previous
    // clip, and once overwritten that clip could no longer be stopped.
    sound.stopEffect(VocalSound);
    VocalSound = sound.playEffect(tp::soundPath(file), false, 1.0f, 0.0f, 1.0f);
}

void Bridge_Mp3::Tap_Method(int n) {
    effect(numbered("Tap_", n, ".mp3"));
}
void Bridge_Mp3::Effect_Method(int n) {
    effect(numbered("Sparkle_S_", n, ".mp3"));
}
void Bridge_Mp3::LC_Sound(int n) {
    effect(numbered("LC_S", n, ".mp3"));
}

void Bridge_Mp3::Vocal_Sound() {
    if (MUSIC != 1) return;
    // Drawn only when sound is on, so switching sound off does not move the random sequence.
    int k = static_cast<int>(tp::arc4random() % 9) + 1;
    // k is 1..9: a draw of 17 leaves remainder 8 and plays "Vocal_S_9.mp3".
    voice(numbered("Vocal_S_", k, ".mp3"));
}

void Bridge_Mp3::L1_Sound(int n) {
    voice(numbered("L1_Obj_S", n, ".mp3"));
}
void Bridge_Mp3::L2_Sound(int n) {
    voice(numbered("L2_Obj_S", n, ".mp3"));
}
void Bridge_Mp3::L5_Sound(int n) {
    voice(numbered("L5_Obj_S", n, ".mp3"));
}
void Bridge_Mp3::Alphabet_Sound(int n) {
    voice(numbered("Alpha_S", n, ".mp3"));
}
void Bridge_Mp3::L7_Sound(int n) {
    voice(numbered("L7_Obj_S", n, ".mp3"));
}
