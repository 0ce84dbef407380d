/*
 * Adds computed waveforms into a sound's sample buffer, so overlapping calls blend instead of
 * replacing each other. Notes are built from decaying sine partials or from a simulated plucked
 * string; sweeps and noise bursts have their own generators. Every sample goes through mix, which
 * either lengthens the buffer or wraps round its present end. Wrapped notes therefore need
 * ensureLength to be called first. The noise is seeded from the arguments, so the same calls give
 * the same sound.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "hash.h"

namespace assetgen::synth {

std::string recipe() {
    return "synth " + hashFile(__FILE__);
}

// Counts semitones from A4 = 440 Hz. "C5" is 12 + 0 - 9 = 3 steps up, about 523.25 Hz, and "Bb3"
// is -12 + 10 - 9 = -11 steps, about 233.08 Hz. Without an octave number it assumes 4; an empty
// name or a letter outside A to G gives 0.
double hz(const std::string& note) {
    if (note.empty()) return 0;
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0;
    int n = semis[letter - 'A'];
    size_t i = 1;
    if (i < note.size() && note[i] == '#')
        ++n, ++i;
    else if (i < note.size() && note[i] == 'b')
        --n, ++i;
    const int octave = i < note.size() ? std::atoi(note.c_str() + i) : 4;
    const int fromA4 = (octave - 4) * 12 + n - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// Only ever grows the buffer, filling it with silence. For the music, 32 seconds at 44100 Hz make
// 1411200 samples.
void ensureLength(Sound& s, double seconds) {
    const size_t n = size_t(std::ceil(seconds * s.rate));
    if (s.samples.size() < n) s.samples.resize(n, 0.f);
}

namespace {

constexpr double kTau = 2 * M_PI;

struct Partial {
    double ratio, amp, decay;  // decay: time constant in seconds (0 = none)
};

// Adds `value` at sample `i` past `first`, growing the sound or wrapping round it.
void mix(Sound& s, size_t first, size_t i, double value, bool wrap) {
    size_t at = first + i;
    // Wrapping folds a tail back onto the start: in a buffer of 1411200 samples, position 1411300
    // lands on 100. An empty buffer has no length to wrap by, so the sample is dropped.
    if (wrap) {
        if (s.samples.empty()) return;
        at %= s.samples.size();
    } else if (at >= s.samples.size()) {
        s.samples.resize(at + 1, 0.f);
    }
    s.samples[at] += float(value);
}

// The release comes after dur, so a bell of 0.3 s with a release of 0.35 s takes up 0.65 s. The
// start must not be negative, as it becomes an unsigned sample index.
void additive(Sound& s, double start, double dur, double freq, double gain, bool wrap,
              const std::vector<Partial>& partials, double attack, double release,
              double vibrato = 0) {
    const double rate = s.rate;
    const size_t first = size_t(std::lround(start * rate));
    const size_t n = size_t((dur + release) * rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double env = t < attack ? std::sin(0.5 * M_PI * t / attack) : 1.0;
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / release);
        const double vib =
            vibrato > 0 ? 1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t * 3) : 1;
        double v = 0;
        for (const auto& p : partials) {
            const double f = freq * p.ratio * vib;
            // Partials above half the sample rate would fold back as false lower tones. At 44100
            // Hz the limit is 19845 Hz, so a bell on E7 loses its 8.9 partial, which would lie
            // near 23469 Hz.
            if (f > rate * 0.45) continue;
            const double d = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
            v += p.amp * d * std::sin(kTau * f * t);
        }
        mix(s, first, i, gain * env * v, wrap);
    }
}

void pluck(Sound& s, double start, double dur, double freq, double gain, bool wrap) {
    const double rate = s.rate;
    // The delay line holds one cycle of the string, so its length sets the pitch: 440 Hz at 44100
    // Hz gives 100 samples. The frequency must be above 0.
    const size_t period = std::max<size_t>(2, size_t(std::lround(rate / freq)));
    std::vector<double> line(period);
    std::uint32_t x = 0x9e3779b9u ^ std::uint32_t(freq * 1000);
    for (auto& v : line) {
        x = x * 1664525u + 1013904223u;
        v = (double(x >> 8) / double(1 << 24)) * 2 - 1;
    }
    // Smooth the initial burst a little: a softer, rounder string.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 1; k < period; ++k) line[k] = 0.5 * (line[k] + line[k - 1]);
    const size_t first = size_t(std::lround(start * rate));
    const double release = 0.25;
    const size_t n = size_t((dur + release) * rate);
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        const double out = line[pos];
        const size_t next = (pos + 1) % period;
        // Averaging each sample with its neighbour on every trip round the line wears down the
        // high harmonics first, as on a real string, and the factor 0.996 adds a little overall
        // loss.
        line[pos] = 0.996 * 0.5 * (line[pos] + line[next]);
        pos = next;
        double env = t > dur ? std::max(0.0, 1.0 - (t - dur) / release) : 1.0;
        // A fade-in of 2 ms keeps the noise burst from starting with a click.
        env *= std::min(1.0, t / 0.002);
        mix(s, first, i, gain * env * out, wrap);
    }
}

}  // namespace

void note(Sound& s, double start, double dur, double freq, Timbre timbre, double gain, bool wrap) {
    switch (timbre) {
        case Timbre::Sine:
            additive(s, start, dur, freq, gain, wrap, {{1, 1, 0}}, 0.006, 0.08);
            break;
        case Timbre::Bell:
            additive(s, start, dur, freq, gain, wrap,
                     {{1, 0.7, 1.1},
                      {2.0, 0.35, 0.7},
                      {2.76, 0.25, 0.45},
                      {5.4, 0.1, 0.25},
                      {8.9, 0.04, 0.12}},
                     0.002, 0.35);
            break;
        case Timbre::Marimba:
            // Long notes are capped, so with the release a marimba note lasts at most 0.65 s.
            additive(s, start, std::min(dur, 0.5), freq, gain, wrap,
                     {{1, 0.9, 0.28}, {4.0, 0.22, 0.05}, {9.9, 0.06, 0.02}}, 0.002, 0.15);
            break;
        case Timbre::Pluck:
            pluck(s, start, dur, freq, gain, wrap);
            break;
        case Timbre::Pad: {
            std::vector<Partial> p;
            for (int h = 1; h <= 6; ++h) {
                // Two voices per harmonic, 0.3% above and below, beat slowly against each other:
                // on A4 they lie at 441.32 and 438.68 Hz, about 2.6 beats a second.
                p.push_back({double(h) * 1.003, 0.5 / std::pow(h, 1.6), 0});
                p.push_back({double(h) * 0.997, 0.5 / std::pow(h, 1.6), 0});
            }
            additive(s, start, dur, freq, gain, wrap, p, 0.18, 0.45);
            break;
        }
        case Timbre::Brass: {
            std::vector<Partial> p;
            // Higher harmonics start weaker and fade sooner, with time constants from 0.8 s for
            // the first to 0.275 s for the eighth, so the tone mellows as it rings.
            for (int h = 1; h <= 8; ++h) p.push_back({double(h), 0.8 / h, 0.6 / h + 0.2});
            additive(s, start, dur, freq, gain, wrap, p, 0.03, 0.12, 0.006);
            break;
        }
        case Timbre::Bass:
            additive(s, start, dur, freq, gain, wrap, {{1, 1, 0.6}, {2, 0.3, 0.3}}, 0.01, 0.1);
            break;
    }
}

void sweep(Sound& s, double start, double dur, double f0, double f1, double gain, double wobble,
           double rate) {
    const double sr = s.rate;
    const size_t first = size_t(std::lround(start * sr));
    const size_t n = size_t(dur * sr);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr, u = t / dur;
        // The glide is even in pitch, not in hertz: halfway from 190 to 290 it stands at about
        // 234.7. Both ends must be above 0.
        double f = f0 * std::pow(f1 / f0, u);
        if (wobble > 0) f *= 1 + wobble * std::sin(kTau * rate * t) * (1 - u);
        // Adding up the phase step by step keeps the wave continuous while the frequency changes.
        phase += kTau * f / sr;
        double env = std::sin(0.5 * M_PI * std::min(1.0, t / 0.006));
        if (u > 0.6) env *= std::cos(0.5 * M_PI * (u - 0.6) / 0.4);
        // Sweeps and noise never wrap, so one that runs past the end lengthens the sound. The
        // music's last shaker starts at 31.75 s and ends by 31.8 s, which keeps the loop at 32 s.
        mix(s, first, i, gain * env * std::sin(phase), false);
    }
}

void noise(Sound& s, double start, double dur, double centre, double gain, double attack,
           unsigned seed) {
    const double sr = s.rate;
    const size_t first = size_t(std::lround(start * sr));
    const size_t n = size_t(dur * sr);
    // A band-pass biquad (constant peak gain), Q about 1.2.
    const double w0 = kTau * std::min(centre, sr * 0.45) / sr, q = 1.2;
    const double alpha = std::sin(w0) / (2 * q), a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // A different seed gives a different burst, and the same seed repeats it exactly.
    std::uint32_t x = 0x12345678u ^ (seed * 2654435761u);
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        const double in = (double(x >> 8) / double(1 << 24)) * 2 - 1;
        // The x1 term is absent because its coefficient is zero in this filter; x1 is still kept,
        // as it becomes x2 for the next sample.
        const double out = b0 * in + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = out;
        const double t = i / sr;
        const double env = t < attack ? t / attack : std::exp(-(t - attack) / (0.3 * dur));
        mix(s, first, i, gain * env * out * 3, false);
    }
}

}  // namespace assetgen::synth
