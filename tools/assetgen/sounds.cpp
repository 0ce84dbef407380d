// The effects and the music, synthesised: soft taps, a gentle "boing" for a miss, a bright
// "ding" for a find, a low "bonk" for a wrong tap, five sparkles, four fanfares ("LC_S4" a kind
// "try again" tune) and "BG_S.mp3", a cheerful 32-second loop whose last notes ring into its
// first beat, so it loops without a click.
#include <functional>
#include <string>

#include "audio.h"
#include "hash.h"
#include "registry.h"
#include "synth.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "sounds-v2";
constexpr int kRate = 44100;

using synth::hz;
using synth::Timbre;

void chime(Sound& s, double t, std::initializer_list<const char*> notes, double step, double gain,
           Timbre timbre = Timbre::Bell) {
    for (const char* n : notes) {
        synth::note(s, t, 0.3, hz(n), timbre, gain);
        t += step;
    }
}

// Twinkles: high bell notes scattered over a stretch of time (deterministic).
void twinkle(Sound& s, double t0, double span, int count, double gain) {
    const char* high[] = {"C7", "E7", "G7", "A6", "D7", "G6"};
    for (int i = 0; i < count; ++i)
        synth::note(s, t0 + span * ((i * 7) % count) / count, 0.15, hz(high[i % 6]), Timbre::Bell,
                    gain * (1 - 0.5 * i / count));
}

struct Effect {
    const char* name;
    std::function<void(Sound&)> make;
};

std::vector<Effect> effects() {
    return {
        // Soft taps: a wooden mallet on a small block, with the faintest click.
        {"Tap_1.mp3",
         [](Sound& s) {
             synth::note(s, 0, 0.06, hz("G5"), Timbre::Marimba, 0.6);
             synth::noise(s, 0, 0.03, 2500, 0.15, 0.002, 1);
         }},
        {"Tap_2.mp3",
         [](Sound& s) {
             synth::note(s, 0, 0.06, hz("C6"), Timbre::Marimba, 0.55);
             synth::note(s, 0.005, 0.05, hz("C5"), Timbre::Marimba, 0.25);
         }},
        // A miss: a springy, friendly boing, nothing that sounds like a scolding.
        {"Tap_7.mp3",
         [](Sound& s) {
             synth::sweep(s, 0, 0.5, 190, 290, 0.6, 0.22, 13);
             synth::sweep(s, 0, 0.45, 380, 580, 0.12, 0.22, 13);
         }},
        // A wrong tap: a low, soft bonk.
        {"Tap_11.mp3",
         [](Sound& s) {
             synth::sweep(s, 0, 0.25, 190, 75, 0.8);
             synth::noise(s, 0, 0.06, 500, 0.25, 0.003, 2);
         }},
        // A find: a bright ding.
        {"Tap_12.mp3",
         [](Sound& s) {
             synth::note(s, 0, 0.5, hz("E6"), Timbre::Bell, 0.6);
             synth::note(s, 0.07, 0.5, hz("B6"), Timbre::Bell, 0.35);
         }},
        // The play button: a magic run upward with a shimmer.
        {"Sparkle_S_1.mp3",
         [](Sound& s) {
             chime(s, 0, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, 0.06, 0.35);
             synth::noise(s, 0, 0.9, 7000, 0.05, 0.3, 3);
             twinkle(s, 0.3, 0.6, 6, 0.12);
         }},
        // A level button: a quick sparkle chime.
        {"Sparkle_S_2.mp3",
         [](Sound& s) {
             chime(s, 0, {"G5", "D6", "G6"}, 0.07, 0.4);
             twinkle(s, 0.15, 0.4, 5, 0.12);
         }},
        // Thumbnails, next and option buttons: two bright notes.
        {"Sparkle_S_3.mp3",
         [](Sound& s) {
             chime(s, 0, {"E6", "A6"}, 0.09, 0.45, Timbre::Marimba);
         }},
        // A right drop: a pop, then a happy chord rolling up.
        {"Sparkle_S_4.mp3",
         [](Sound& s) {
             synth::sweep(s, 0, 0.09, 380, 950, 0.45);
             chime(s, 0.06, {"C6", "E6", "G6"}, 0.05, 0.35);
         }},
        // The tray fills again: a whoosh and some twinkles.
        {"Sparkle_S_5.mp3",
         [](Sound& s) {
             synth::noise(s, 0, 0.55, 1800, 0.35, 0.25, 4);
             twinkle(s, 0.15, 0.5, 7, 0.16);
         }},
        // Completion fanfare.
        {"LC_S1.mp3",
         [](Sound& s) {
             const char* run[] = {"C5", "E5", "G5"};
             for (int i = 0; i < 3; ++i)
                 synth::note(s, i * 0.14, 0.12, hz(run[i]), Timbre::Brass, 0.28);
             for (const char* n : {"C5", "E5", "G5", "C6"})
                 synth::note(s, 0.42, 0.7, hz(n), Timbre::Brass, 0.16);
             synth::note(s, 0.42, 0.9, hz("C4"), Timbre::Pad, 0.12);
             twinkle(s, 0.45, 0.8, 8, 0.12);
         }},
        // The jigsaw's next-picture show: the frame floats out (2), rises in (3).
        {"LC_S2.mp3",
         [](Sound& s) {
             synth::sweep(s, 0, 0.8, 300, 1500, 0.25);
             twinkle(s, 0.2, 0.9, 9, 0.14);
         }},
        {"LC_S3.mp3",
         [](Sound& s) {
             chime(s, 0, {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"}, 0.07, 0.3,
                   Timbre::Marimba);
             for (const char* n : {"C5", "E5", "G5", "C6"})
                 synth::note(s, 0.56, 0.8, hz(n), Timbre::Bell, 0.14);
         }},
        // Game over, said kindly: down a little, then hopefully up again.
        {"LC_S4.mp3",
         [](Sound& s) {
             const char* tune[] = {"G5", "E5", "C5", "D5", "G5"};
             const double at[] = {0, 0.26, 0.52, 0.9, 1.1};
             for (int i = 0; i < 5; ++i)
                 synth::note(s, at[i], i == 4 ? 0.5 : 0.2, hz(tune[i]), Timbre::Marimba, 0.5);
             synth::note(s, 0.9, 0.8, hz("G3"), Timbre::Pad, 0.1);
         }},
    };
}

// The music: 16 bars at 120 beats a minute in C major, melody on a marimba over soft pads, a
// round bass and light percussion.
void music(Sound& s) {
    const double beat = 0.5, bar = 4 * beat;
    const int bars = 16;
    synth::ensureLength(s, bars * bar);
    const char* chords[16][3] = {
        {"C4", "E4", "G4"}, {"B3", "D4", "G4"}, {"C4", "E4", "A4"}, {"C4", "F4", "A4"},
        {"C4", "E4", "G4"}, {"C4", "F4", "A4"}, {"B3", "D4", "G4"}, {"C4", "E4", "G4"},
        {"C4", "E4", "A4"}, {"C4", "F4", "A4"}, {"C4", "E4", "G4"}, {"B3", "D4", "G4"},
        {"C4", "F4", "A4"}, {"B3", "D4", "G4"}, {"C4", "E4", "G4"}, {"C4", "E4", "G4"}};
    const char* roots[16] = {"C3", "G2", "A2", "F2", "C3", "F2", "G2", "C3",
                             "A2", "F2", "C3", "G2", "F2", "G2", "C3", "C3"};
    const char* fifths[16] = {"G2", "D3", "E3", "C3", "G2", "C3", "D3", "G2",
                              "E3", "C3", "G2", "D3", "C3", "D3", "G2", "G2"};
    // The melody in eighth notes, "-" a rest (the previous note rings on).
    const char* melody[16][8] = {{"E5", "-", "G5", "-", "C6", "-", "G5", "-"},
                                 {"D5", "-", "G5", "-", "B5", "-", "G5", "-"},
                                 {"C5", "-", "E5", "-", "A5", "-", "G5", "E5"},
                                 {"F5", "-", "A5", "-", "G5", "-", "F5", "-"},
                                 {"E5", "-", "G5", "-", "C6", "-", "E6", "-"},
                                 {"D6", "-", "C6", "-", "A5", "-", "F5", "-"},
                                 {"G5", "-", "A5", "-", "B5", "-", "D6", "-"},
                                 {"C6", "-", "-", "-", "G5", "-", "E5", "-"},
                                 {"A5", "-", "C6", "-", "E6", "-", "C6", "-"},
                                 {"A5", "-", "F5", "-", "A5", "-", "C6", "-"},
                                 {"G5", "-", "E5", "-", "G5", "-", "C6", "-"},
                                 {"B5", "-", "D6", "-", "B5", "-", "G5", "-"},
                                 {"A5", "-", "C6", "-", "A5", "-", "F5", "-"},
                                 {"G5", "-", "B5", "-", "D6", "-", "B5", "-"},
                                 {"C6", "-", "E6", "-", "G5", "-", "E5", "-"},
                                 {"C5", "-", "E5", "-", "G5", "-", "B4", "D5"}};
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        for (const char* n : chords[b])
            synth::note(s, t0, bar - 0.1, hz(n), Timbre::Pad, 0.05, true);
        synth::note(s, t0, beat * 1.5, hz(roots[b]), Timbre::Bass, 0.32, true);
        synth::note(s, t0 + 2 * beat, beat * 1.5, hz(fifths[b]), Timbre::Bass, 0.26, true);
        for (int e = 0; e < 8; ++e) {
            const char* n = melody[b][e];
            if (n[0] == '-') continue;
            int len = 1;
            while (e + len < 8 && melody[b][e + len][0] == '-') ++len;
            synth::note(s, t0 + e * beat / 2, len * beat / 2, hz(n), Timbre::Marimba, 0.3, true);
            // A quiet pluck an octave down gives the melody body.
            synth::note(s, t0 + e * beat / 2, len * beat / 2, hz(n) / 2, Timbre::Pluck, 0.06, true);
        }
        // Percussion: a soft kick on 1 and 3, a light clap on 2 and 4, shakers on the off-beats.
        for (int k = 0; k < 4; ++k) {
            const double t = t0 + k * beat;
            if (k % 2 == 0)
                synth::sweep(s, t, 0.16, 120, 48, 0.45);
            else
                synth::noise(s, t, 0.12, 1600, 0.1, 0.002, unsigned(b * 8 + k));
            synth::noise(s, t + beat / 2, 0.05, 7000, 0.05, 0.004, unsigned(500 + b * 8 + k));
        }
    }
}

bool encode(Sound& s, const std::string& out, bool trim, double rmsDb, int kbps) {
    if (trim) trimSilence(s, 0.002, 4);
    level(s, rmsDb, -1);
    if (s.samples.empty()) {
        std::fprintf(stderr, "assetgen: %s came out silent\n", out.c_str());
        return false;
    }
    return soundMp3(s, out, kbps);
}

void addSoundJobs(Registry& reg, const Context&) {
    for (auto& e : effects()) {
        auto make = e.make;
        reg.add({e.name, "",
                 std::string(kVersion) + " " + hashFile(__FILE__) + " " + synth::recipe() + " " +
                     e.name,
                 [make](const std::string& out) {
                     Sound s(kRate);
                     make(s);
                     return encode(s, out, true, -18, kEffectKbps);
                 }});
    }
    reg.add({"BG_S.mp3", "",
             std::string(kVersion) + " " + hashFile(__FILE__) + " " + synth::recipe() + " music",
             [](const std::string& out) {
                 Sound s(kRate);
                 music(s);
                 // The loop keeps its exact length: no trimming.
                 return encode(s, out, false, -20, kMusicKbps);
             }});
}

GroupRegistrar reg("sounds", &addSoundJobs);

}  // namespace
}  // namespace assetgen
