// A tiny synthesiser for the pack's effects and music: notes of a few soft timbres, pitch
// sweeps and filtered noise, mixed into a Sound. Everything is computed from its parameters
// (the noise from a fixed seed), so the same call gives the same samples on every machine.
//
//     Sound s(44100);
//     synth::note(s, 0.00, 0.3, synth::hz("C5"), synth::Timbre::Bell, 0.5);
//     synth::note(s, 0.12, 0.4, synth::hz("G5"), synth::Timbre::Bell, 0.5);
#pragma once

#include <string>

#include "audio.h"

namespace assetgen::synth {

// Part of the recipe of every sound made with these: the hash of their source.
std::string recipe();

enum class Timbre {
    Sine,     // pure, soft attack
    Bell,     // inharmonic partials, long ring
    Marimba,  // wooden mallet: bright attack, quick mellow decay
    Pluck,    // a plucked string
    Pad,      // warm sustained chord tone, slow attack and release
    Brass,    // a soft trumpet-like tone for fanfares
    Bass,     // round low tone
};

// Frequency of a note name such as "C4", "F#5", "Bb3" (A4 = 440 Hz).
double hz(const std::string& note);

// Adds one note starting at `start` seconds, sounding for `dur` seconds (its release rings on
// after that, inside the sound's length if `wrap` is false, wrapped round to the start if true:
// that is how a loop's last notes ring into its first beat without a click).
void note(Sound& s, double start, double dur, double freq, Timbre timbre, double gain,
          bool wrap = false);

// A sine whose pitch glides from f0 to f1 (exponentially) with a smooth envelope; `wobble` adds
// a vibrato of that depth (a share of the pitch) at `rate` Hz, for springy "boing" sounds.
void sweep(Sound& s, double start, double dur, double f0, double f1, double gain, double wobble = 0,
           double rate = 0);

// Noise through a gentle band-pass around `centre` Hz, shaped by an attack-decay envelope:
// taps, shakers and whooshes. `seed` picks the noise.
void noise(Sound& s, double start, double dur, double centre, double gain, double attack,
           unsigned seed);

// Makes the sound at least `seconds` long (silence appended).
void ensureLength(Sound& s, double seconds);

}  // namespace assetgen::synth
