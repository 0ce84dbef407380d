// Sounds of the pack: speech through an HTS voice (Festival and hts_engine), synthesis in code
// or through sox, trimming, levelling, and MP3 through lame. Tools are always started with an
// argument vector, never through a shell, so no text (a spoken word, a file name) is ever
// interpreted as a command.
//
//     // A spoken word, trimmed and levelled like every other voice of the pack:
//     assetgen::speechMp3("Great job!", assetgen::Voice{}, outPath);
//
//     // A synthesised effect:
//     assetgen::Sound s(44100);
//     ... s.samples.push_back(...) ...
//     assetgen::soundMp3(s, outPath, assetgen::kEffectKbps);
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Mono samples in [-1, 1] at `rate` samples per second.
struct Sound {
    explicit Sound(int sampleRate = 44100) : rate(sampleRate) {}
    int rate;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// How a clip is spoken: the HTS voice of an American woman, a little higher and slower than its
// default for a friendly register small children follow. `rate` is the voice's own speaking
// rate (below 1 is slower), `pitch` raises it by that many semitones, `postfilter` sharpens the
// formants (0 leaves them), `lead` is silence in seconds before the words, `tail` the quiet after
// them (the end of a word is heard better when it is not the end of the file). `pause` sets the
// first word apart, for "K for kite": 0 none, 1 a comma after it, 2 a full stop after it (a
// full stop after a single letter reads as an initial: no pause). `alpha` is the all-pass
// constant the voice's spectrum is rebuilt with: the model's own is 0.45; 0.52 moves the
// formants down by some 5 % (a warmer, fuller timbre; the pitch stays), and the offline
// recogniser hears clearly more of the words so (81 to 104 of 177 with no clip tuned).
// `consonants` lengthens every consonant by that factor (clearer consonants, as one speaks to a
// small child), `onset` the clip's first sound a further time when it is a consonant. The words
// stay the same; only how they are written for the synthesiser changes.
struct Voice {
    double rate = 0.92;
    double lead = 0.01;
    double tail = 0.35;
    int pause = 0;
    double pitch = 1.5;
    double postfilter = 0;
    double alpha = 0.52;
    double consonants = 1;
    double onset = 1;
};

// The voice's model, from the Debian package festvox-us-slt-hts.
inline constexpr const char* kHtsVoice =
    "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice";

// Bit rates: speech and effects, and the music.
inline constexpr int kSpeechKbps = 48;
inline constexpr int kEffectKbps = 64;
inline constexpr int kMusicKbps = 96;

// Runs a program (found on PATH) with the arguments, waits for it, and returns true when it
// exits with status 0. On failure prints one line naming the program and why.
bool runTool(const std::vector<std::string>& argv);

// Whether a program of that name is on PATH.
bool toolExists(const std::string& program);

// A folder of scratch files for one job, next to its output, removed with everything in it when
// the object is destroyed. Two jobs never share one.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& outPath);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    bool ok() const { return !m_path.empty(); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

// Reads a 16-bit PCM WAV (mono, or stereo mixed down to mono). Prints one line on failure.
bool readWav(const std::string& path, Sound& out);
// Writes the sound as a 16-bit mono WAV (clipped to [-1, 1]).
bool writeWav(const Sound& sound, const std::string& path);

// Speaks `text` into a WAV file: Festival makes the labels, hts_engine the sound.
bool speak(const std::string& text, const Voice& voice, const std::string& wavPath);

// Runs "sox -R -n -r RATE -c 1 -b 16 wavPath synth ARGS... [EFFECTS...]" (repeatable mode, so the
// noise generators give the same bytes every run).
bool soxSynth(const std::vector<std::string>& args, const std::string& wavPath, int rate = 44100);

// Cuts leading and trailing parts quieter than `threshold` (linear), keeping `keepMs` of lead-in
// and a short fade at the end so nothing clicks.
void trimSilence(Sound& sound, double threshold = 0.01, double keepMs = 15);

// Scales the sound so its loudness (RMS over the parts that are not silent) is `rmsDb` dBFS,
// then limits peaks softly to `peakDb` dBFS. Every sound of the pack goes through this, so
// voices and effects play at a similar loudness.
void level(Sound& sound, double rmsDb = -17, double peakDb = -1);

// Encodes the sound as an MP3 (mono, constant bit rate) through lame.
bool soundMp3(const Sound& sound, const std::string& mp3Path, int kbps);

// Cuts the quiet before and after the words: whatever stays `belowPeakDb` under the clip's own
// loudest 5 ms, keeping `beforeMs` ahead of the first sound and `afterMs` after the last, with a
// short fade at the end. Relative to the clip's peak, so a soft "b" at the start or the release
// of a final "t" is kept.
void trimSpeech(Sound& sound, double belowPeakDb = 40, double beforeMs = 10, double afterMs = 40);

// The text given to the synthesiser for `words` under `voice` (the pause written in).
std::string spokenText(const std::string& words, const Voice& voice);

// Speech start to finish: Festival and hts_engine, rumble filter through sox, trim, level, lame.
// For trying the pipeline, it can stop early and write a WAV instead: the synthesiser's own
// output, or the sound as it goes to the encoder.
enum class SpeechStage { Synthesised, Levelled, Encoded };
bool speechMp3(const std::string& text, const Voice& voice, const std::string& mp3Path,
               SpeechStage stage = SpeechStage::Encoded);

// Text for Job::recipe describing the speech pipeline and the voice.
std::string speechRecipe(const std::string& text, const Voice& voice);

struct Job;
// The job of one voice clip of the pack: `words` is what the clip says (listed in voices.tsv
// and checked by the intelligibility test), spoken with the clip's own setting from
// voice_tuning.cpp or else the default Voice.
Job speechJob(const std::string& name, const std::string& words);

// The voice setting of a clip: its row of the tuning table, or the default.
Voice clipVoice(const std::string& name);

}  // namespace assetgen
