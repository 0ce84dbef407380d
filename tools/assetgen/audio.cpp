#include "audio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "fileio.h"
#include "hash.h"
#include "registry.h"

extern char** environ;

namespace assetgen {

bool toolExists(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool runTool(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn is fork + exec done safely in a process with many threads: the child runs
    // nothing of ours between the two. Its own chatter on stdout is not wanted.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: cannot start %s: %s\n", args[0], std::strerror(rc));
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "assetgen: lost %s: %s\n", args[0], std::strerror(errno));
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::fprintf(stderr, "assetgen: %s failed (%s %d)\n", args[0],
                 WIFEXITED(status) ? "exit status" : "signal",
                 WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    return false;
}

ScratchDir::ScratchDir(const std::string& outPath) {
    std::string templ = outPath + ".tmpXXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) {
        m_path = buf.data();
    } else {
        std::fprintf(stderr, "assetgen: cannot make a scratch folder for %s\n", outPath.c_str());
    }
}

ScratchDir::~ScratchDir() {
    if (m_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

}  // namespace

bool readWav(const std::string& path, Sound& out) {
    std::string bytes;
    readFile(path, bytes);
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "assetgen: cannot read sound %s: %s\n", path.c_str(), why);
        return false;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int channels = 0, bits = 0, rate = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = le32(p + pos + 4);
        const size_t body = pos + 8;
        if (std::memcmp(p + pos, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            if (le16(p + body) != 1) return fail("not PCM");
            channels = le16(p + body + 2);
            rate = int(le32(p + body + 4));
            bits = le16(p + body + 14);
        } else if (std::memcmp(p + pos, "data", 4) == 0) {
            if (bits != 16 || channels < 1) return fail("not 16-bit PCM");
            // A tool that streams its output may leave the size unset: read to the end.
            const size_t avail = bytes.size() - body;
            const size_t n = std::min<size_t>(size, avail) / (2 * channels);
            out = Sound(rate);
            out.samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += std::int16_t(le16(p + body + (i * channels + c) * 2));
                out.samples[i] = float(sum / channels / 32768.0);
            }
            return true;
        }
        pos = body + size + (size & 1);
    }
    return fail("no sound data");
}

bool writeWav(const Sound& sound, const std::string& path) {
    std::string s;
    const std::uint32_t dataBytes = std::uint32_t(sound.samples.size() * 2);
    s += "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, std::uint32_t(sound.rate));
    put32(s, std::uint32_t(sound.rate * 2));
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (float x : sound.samples) {
        const long v = std::lround(std::clamp(double(x), -1.0, 1.0) * 32767.0);
        put16(s, std::uint16_t(std::int16_t(v)));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(s.data(), std::streamsize(s.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

namespace {

// A Scheme string literal of `text`: quotes and backslashes escaped, so nothing in the words or
// a path can end the string and be read as Scheme.
std::string schemeString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream t(path, std::ios::binary);
    t << text;
    if (!t) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return bool(t);
}

// The voice's phones that are sounded as vowels (syllabic l, m, n among them), and its silences.
bool isVowel(const std::string& phone) {
    static const char* const kVowels[] = {"aa", "ae", "ah", "ao", "aw", "ax", "axr",
                                          "ay", "eh", "el", "em", "en", "er", "ey",
                                          "ih", "iy", "ow", "oy", "uh", "uw"};
    return std::any_of(std::begin(kVowels), std::end(kVowels),
                       [&](const char* v) { return phone == v; });
}

bool isSilence(const std::string& phone) {
    return phone == "pau" || phone == "h#" || phone == "brth";
}

// Lengthens the consonants of timed labels ("START END LABEL" a line, in 100 ns; the phone of
// a full-context label sits between its first '-' and '+'): each by `consonants`, the clip's
// first sound a further `onset` when it is a consonant. Lengths stay whole frames of the voice
// (5 ms), at least one. Returns an empty text for labels it cannot read.
std::string stretchConsonants(const std::string& timed, double consonants, double onset) {
    constexpr long long kFrame = 50000;
    std::string out;
    long long at = 0;
    bool first = true;
    size_t pos = 0;
    while (pos < timed.size()) {
        size_t end = timed.find('\n', pos);
        if (end == std::string::npos) end = timed.size();
        const std::string line = timed.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        long long from = 0, to = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "%lld %lld %n", &from, &to, &used) != 2 || to < from ||
            used <= 0)
            return {};
        const std::string label = line.substr(size_t(used));
        const size_t minus = label.find('-');
        const size_t plus = minus == std::string::npos ? minus : label.find('+', minus);
        if (plus == std::string::npos) return {};
        const std::string phone = label.substr(minus + 1, plus - minus - 1);
        double k = 1;
        if (!isSilence(phone)) {
            if (!isVowel(phone)) k = consonants * (first ? onset : 1);
            first = false;
        }
        const long long frames =
            std::max(1LL, std::llround(double(to - from) * k / double(kFrame)));
        out += std::to_string(at) + " " + std::to_string(at + frames * kFrame) + " " + label + "\n";
        at += frames * kFrame;
    }
    return out;
}

}  // namespace

bool speak(const std::string& text, const Voice& voice, const std::string& wavPath) {
    // Festival reads the words and makes the voice's full-context labels only (its synthesis
    // step is replaced by one that does nothing); hts_engine speaks the labels. Festival's own
    // copy of that engine ignores the pitch and the postfilter, this one honours them.
    const std::string textPath = wavPath + ".words.scm", script = wavPath + ".labels.scm",
                      labels = wavPath + ".lab";
    std::string scheme = "(voice_cmu_us_slt_arctic_hts)\n";
    // The voice's own phrasing guesses breaks from the words alone and never pauses at a comma;
    // a clip that wants its pause gets the phrasing by punctuation instead.
    if (voice.pause != 0)
        scheme +=
            "(Parameter.set 'Phrase_Method 'cart_tree)\n"
            "(set! phrase_cart_tree simple_phrase_cart_tree)\n";
    scheme += "(define (HTS_Synthesize utt) utt)\n";
    scheme += "(set! words (car (load " + schemeString(textPath) + " t)))\n";
    scheme += "(hts_dump_feats (SynthText words) hts_feats_list " + schemeString(labels) + ")\n";
    if (!writeText(textPath, schemeString(text) + "\n") || !writeText(script, scheme)) return false;
    // A heap of a million cells is plenty for a few words; Festival's default of ten million
    // costs a quarter of a second per clip just to be mapped in (the labels are the same).
    if (!runTool({"festival", "--heap", "1000000", "--batch", script})) return false;
    char rate[32], pitch[32], filter[32], alpha[32];
    std::snprintf(rate, sizeof rate, "%.3f", voice.rate);
    std::snprintf(pitch, sizeof pitch, "%.3f", voice.pitch);
    std::snprintf(filter, sizeof filter, "%.3f", voice.postfilter);
    std::snprintf(alpha, sizeof alpha, "%.3f", voice.alpha);
    // The engine with this voice's pitch, postfilter and warp, then `timing` and `rest`.
    auto engine = [&](std::vector<std::string> timing, std::initializer_list<std::string> rest) {
        std::vector<std::string> argv = {"hts_engine", "-m", kHtsVoice};
        argv.insert(argv.end(), timing.begin(), timing.end());
        argv.insert(argv.end(), {"-fm", pitch, "-b", filter, "-a", alpha});
        argv.insert(argv.end(), rest);
        return runTool(argv);
    };
    if (voice.consonants == 1 && voice.onset == 1)
        return engine({"-r", rate}, {"-ow", wavPath, labels});
    // Longer consonants: the engine times every phone first (at the rate asked for), the
    // consonants are lengthened, and it speaks again to those times.
    const std::string timed = wavPath + ".timed.lab", stretched = wavPath + ".stretched.lab";
    if (!engine({"-r", rate}, {"-od", timed, "-ow", wavPath, labels})) return false;
    std::string times;
    if (!readFile(timed, times)) return false;
    const std::string longer = stretchConsonants(times, voice.consonants, voice.onset);
    if (longer.empty()) {
        std::fprintf(stderr, "assetgen: cannot read the phone times in %s\n", timed.c_str());
        return false;
    }
    return writeText(stretched, longer) && engine({"-vp"}, {"-ow", wavPath, stretched});
}

std::string spokenText(const std::string& words, const Voice& voice) {
    if (voice.pause == 0) return words;
    const size_t gap = words.find(' ');
    if (gap == std::string::npos) return words;
    return words.substr(0, gap) + (voice.pause == 1 ? "," : ".") + words.substr(gap);
}

bool soxSynth(const std::vector<std::string>& args, const std::string& wavPath, int rate) {
    std::vector<std::string> argv = {"sox", "-R", "-V1", "-n", "-r",    std::to_string(rate),
                                     "-c",  "1",  "-b",  "16", wavPath, "synth"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runTool(argv);
}

void trimSilence(Sound& sound, double threshold, double keepMs) {
    auto& s = sound.samples;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::fabs(s[first]) < threshold) ++first;
    while (last > first && std::fabs(s[last - 1]) < threshold) --last;
    if (first >= last) {
        s.clear();
        return;
    }
    const size_t keep = size_t(keepMs / 1000.0 * sound.rate);
    first = first > keep ? first - keep : 0;
    last = std::min(s.size(), last + 2 * keep);
    s = std::vector<float>(s.begin() + long(first), s.begin() + long(last));
    // Fade the last few milliseconds, so a cut inside a quiet tail does not click.
    const size_t fade = std::min(s.size(), size_t(0.01 * sound.rate));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(double(i) / double(fade));
}

void level(Sound& sound, double rmsDb, double peakDb) {
    auto& s = sound.samples;
    if (s.empty()) return;
    const size_t win = std::max<size_t>(1, size_t(sound.rate / 100));
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += win) {
        double e = 0;
        const size_t end = std::min(s.size(), i + win);
        for (size_t j = i; j < end; ++j) e += double(s[j]) * s[j];
        // Windows below -45 dBFS are pauses; counting them would make short sounds too loud.
        if (e / double(end - i) > 3.2e-5) {
            sum += e;
            count += end - i;
        }
    }
    if (count == 0) return;
    const double rms = std::sqrt(sum / double(count));
    const double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    const double peak = std::pow(10.0, peakDb / 20.0);
    const double knee = 0.8 * peak, room = peak - knee;
    for (float& x : s) {
        const double v = x * gain, a = std::fabs(v);
        const double limited = a <= knee ? a : knee + room * std::tanh((a - knee) / room);
        x = float(std::copysign(limited, v));
    }
}

bool soundMp3(const Sound& sound, const std::string& mp3Path, int kbps) {
    const std::string wav = mp3Path + ".wav";
    if (!writeWav(sound, wav)) return false;
    const bool ok = runTool(
        {"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", std::to_string(kbps), wav, mp3Path});
    std::remove(wav.c_str());
    return ok;
}

void trimSpeech(Sound& sound, double belowPeakDb, double beforeMs, double afterMs) {
    auto& s = sound.samples;
    const size_t win = std::max<size_t>(1, size_t(0.005 * sound.rate));
    std::vector<double> rms;
    for (size_t i = 0; i < s.size(); i += win) {
        double e = 0;
        const size_t end = std::min(s.size(), i + win);
        for (size_t j = i; j < end; ++j) e += double(s[j]) * s[j];
        rms.push_back(std::sqrt(e / double(end - i)));
    }
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    if (loudest <= 0) {
        s.clear();
        return;
    }
    const double floor = loudest * std::pow(10.0, -belowPeakDb / 20.0);
    size_t first = 0, last = rms.size();
    while (first < rms.size() && rms[first] < floor) ++first;
    while (last > first && rms[last - 1] < floor) --last;
    const size_t before = size_t(beforeMs / 1000.0 * sound.rate);
    const size_t after = size_t(afterMs / 1000.0 * sound.rate);
    const size_t from = first * win > before ? first * win - before : 0;
    const size_t to = std::min(s.size(), last * win + after);
    s = std::vector<float>(s.begin() + long(from), s.begin() + long(to));
    const size_t fade = std::min(s.size(), size_t(0.01 * sound.rate));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(double(i) / double(fade));
}

std::string speechRecipe(const std::string& text, const Voice& voice) {
    char v[192];
    std::snprintf(
        v, sizeof v,
        " festival labels, hts_engine cmu_us_slt_arctic_hts r%.3f fm%.3f b%.3f a%.3f c%.3f"
        " o%.3f l%.3f t%.3f p%d kbps%d",
        voice.rate, voice.pitch, voice.postfilter, voice.alpha, voice.consonants, voice.onset,
        voice.lead, voice.tail, voice.pause, kSpeechKbps);
    return "speech " + hashFile(__FILE__) + " [" + text + "]" + v;
}

bool speechMp3(const std::string& text, const Voice& voice, const std::string& mp3Path,
               SpeechStage stage) {
    ScratchDir dir(mp3Path);
    if (!dir.ok()) return false;
    const std::string raw = dir.file("raw.wav"), shaped = dir.file("shaped.wav");
    if (!speak(spokenText(text, voice), voice, raw)) return false;
    if (stage == SpeechStage::Synthesised) return std::rename(raw.c_str(), mp3Path.c_str()) == 0;
    // The rumble off; the quiet around the words is trimmed here, relative to the clip's peak (a
    // fixed threshold cut weak onsets and the release of final stops: "boat" lost its "t").
    if (!runTool({"sox", "-R", "-V1", raw, "-r", "44100", "-b", "16", shaped, "highpass", "80"}))
        return false;
    Sound s;
    if (!readWav(shaped, s)) return false;
    trimSpeech(s);
    if (s.samples.empty()) {
        std::fprintf(stderr, "assetgen: speech for %s came out silent\n", mp3Path.c_str());
        return false;
    }
    s.samples.insert(s.samples.begin(), std::size_t(voice.lead * s.rate), 0.0f);
    s.samples.insert(s.samples.end(), std::size_t(voice.tail * s.rate), 0.0f);
    level(s);
    if (stage == SpeechStage::Levelled)
        return writeWav(s, dir.file("voice.wav")) &&
               std::rename(dir.file("voice.wav").c_str(), mp3Path.c_str()) == 0;
    return soundMp3(s, dir.file("voice.mp3"), kSpeechKbps) &&
           std::rename(dir.file("voice.mp3").c_str(), mp3Path.c_str()) == 0;
}

Job speechJob(const std::string& name, const std::string& words) {
    const Voice voice = clipVoice(name);
    Job job{name, "", speechRecipe(words, voice),
            [words, voice](const std::string& out) { return speechMp3(words, voice, out); }};
    job.words = words;
    return job;
}

}  // namespace assetgen
