/*
 * Plays the game with random moves until a time limit, a stop signal or a broken rule, and reports
 * how it ended. runMonkey hangs a hook on the session's afterStep, then loops: the bot looks at
 * the running scene's nodes, returns a move as script text, and that text is written out, parsed
 * and run. The hook fires while the move runs, drains the frame's sound calls and log lines, and
 * hands them to checkFrame. Messages from the hook and the loop meet in one list, `broken`, and
 * the loop ends once it is no longer empty.
 */
#include "monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/globals.h"
#include "engine/button.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/inspect.h"
#include "engine/scroll_view.h"
#include "stop_signal.h"

namespace tp::desktop {

// One lock covers both the print and the push, so lines from different threads land in the kept
// list in the order they were printed.
void WatchedLog::line(const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
    if (m_keep) m_lines.push_back("[" + tag + "] " + message);
}

std::vector<std::string> WatchedLog::take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto out = std::move(m_lines);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly
    // before new lines go in.
    m_lines.clear();
    return out;
}

namespace {

// A scene with more nodes than this is piling them up: the largest board (a 25-piece jigsaw
// with its tray, effects and clouds) stays far below.
constexpr size_t kNodeLimit = 2500;

// A sprite that covers this much of the screen above a button is a panel (a dimmer, a board,
// a picker): the button under it must not take touches.
constexpr float kPanelArea = 0.3f * 1024 * 768;

const Rect kScreen{0, 0, 1024, 768};

// Both edges are inclusive: a point at exactly (1024, 768) counts as on the screen, which agrees
// with the range the bot clamps its coordinates to.
bool onScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= kScreen.maxX() && p.y <= kScreen.maxY();
}

Vec2 centre(const Node& n) {
    const Rect b = n.worldBoundingBox();
    return {b.midX(), b.midY()};
}

// The predicate accepts every node, so the result is the whole scene. checkPanels reads a later
// index as drawn above an earlier one and depends on this order.
std::vector<Node*> drawOrder(Scene& scene) {
    return findNodes(scene, [](Node&) { return true; });
}

// The walk starts at the parent, so a node is not its own ancestor.
bool isAncestor(const Node* a, const Node* n) {
    for (const Node* p = n->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The live buttons: shown, switched on, and taking a touch at their centre on the screen.
bool live(const Node* n);
std::vector<Node*> liveButtons(const std::vector<Node*>& nodes) {
    std::vector<Node*> out;
    for (Node* n : nodes)
        if (live(n)) out.push_back(n);
    return out;
}

void checkRange(std::vector<std::string>& out, const char* name, int v, int lo, int hi) {
    if (v < lo || v > hi)
        out.push_back(std::string(name) + " is " + std::to_string(v) + ", outside " +
                      std::to_string(lo) + ".." + std::to_string(hi));
}

void checkValues(std::vector<std::string>& out) {
    checkRange(out, "MUSIC", MUSIC, 0, 1);
    checkRange(out, "LEVEL_STORE", LEVEL_STORE, 1, 8);
    checkRange(out, "L2_IMG", L2_IMG, 1, L2_MAX);
    checkRange(out, "L3_IMG", L3_IMG, 1, L3_MAX);
    checkRange(out, "L4_IMG", L4_IMG, 1, L4_MAX);
    checkRange(out, "L5_IMG", L5_IMG, 1, L5_MAX);
    checkRange(out, "L6_IMG", L6_IMG, 1, L6_MAX);
    checkRange(out, "L8_STORE", L8_STORE, 1, L8_MAX);
    checkRange(out, "STORE_CUT1", STORE_CUT1, 1, 6);
    checkRange(out, "STORE_CUT2", STORE_CUT2, 1, 6);
    checkRange(out, "STORE_CUT3", STORE_CUT3, 1, 6);
    checkRange(out, "STORE_CUT", STORE_CUT, 0, 6);
    // Multiples of 3 up to 21 pass, and 23 is the one exception: 21 is accepted, 22 fails the
    // remainder test, and 24 fails the upper bound although it divides by 3.
    if (L7_STORE != 23 && (L7_STORE < 0 || L7_STORE > 21 || L7_STORE % 3 != 0))
        out.push_back("L7_STORE is " + std::to_string(L7_STORE) + ", not 0, 3, ..., 21 or 23");
    // These are exact float comparisons. They hold as long as the value is assigned from the same
    // literals; one reached by arithmetic could differ in the last bit and be reported.
    if (SCALE_X != 1.0f && SCALE_X != 0.65f && SCALE_X != 0.75f)
        out.push_back("SCALE_X is " + std::to_string(SCALE_X));
    if (PLUS_X != 0 && PLUS_X != 50 && PLUS_X != 30)
        out.push_back("PLUS_X is " + std::to_string(PLUS_X));
}

// Compares the stored settings with the live globals, flags as 1 or 0. A missing key is a failure
// of its own, even where the game's value is 0, because `has` is asked before the value.
void checkStored(std::vector<std::string>& out, const ISettings& s) {
    auto same = [&](const char* key, int value) {
        if (!s.has(key) || s.getInt(key) != value)
            out.push_back(std::string("stored ") + key + " is " +
                          (s.has(key) ? std::to_string(s.getInt(key)) : "missing") +
                          ", the game has " + std::to_string(value));
    };
    same(kOneTimeLoadKey, 1);
    same(kInfoPopupKey, INFO_POPUP ? 1 : 0);
    same(kL2ImgKey, L2_IMG);
    same(kL3ImgKey, L3_IMG);
    same(kJigsawBgKey, JIGSAW_BG ? 1 : 0);
    same(kJigsawLineKey, JIGSAW_LINE ? 1 : 0);
}

void checkStack(std::vector<std::string>& out, const Director& d) {
    const auto stack = d.sceneStack();
    // The empty test must come first, since back() on an empty vector is undefined. After a
    // mismatch the remaining stack rules are skipped.
    if (stack.empty() || d.runningScene() != stack.back()) {
        out.push_back("the running scene is not the top of the stack");
        return;
    }
    std::set<std::string> seen;
    std::string names;
    for (Scene* s : stack) names += std::string(names.empty() ? "" : ", ") + s->sceneName();
    // The set refuses a name it already holds, so each repeat adds a message. A stack of A, B, A
    // is reported twice: once for the second A and once below for being deeper than two.
    for (Scene* s : stack)
        if (!seen.insert(s->sceneName()).second) out.push_back("the stack holds " + names);
    if (stack.size() > 2) out.push_back("the stack is " + names);
}

bool live(const Node* n) {
    auto* b = dynamic_cast<const Button*>(n);
    if (!b || tp::inspect::touchState(*b) != 1 || !b->isShown()) return false;
    const Vec2 c = centre(*b);
    return onScreen(c) && b->canTake(c);
}

// A button that would take a touch at its centre while an open panel drawn above it covers that
// point. A panel is open while buttons drawn above it take touches (its own controls); a dimmer
// still fading out after its board has closed is not.
void checkPanels(std::vector<std::string>& out, const std::vector<Node*>& nodes) {
    // Finds the last live button in draw order. A sprite can only be an open panel if it comes
    // before that index, so with no live button there is nothing to check.
    size_t lastLive = 0;
    bool anyLive = false;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (live(nodes[i])) {
            lastLive = i;
            anyLive = true;
        }
    if (!anyLive) return;
    std::vector<size_t> panels;
    for (size_t i = 0; i < lastLive; ++i) {
        Node* n = nodes[i];
        // A sprite below about half opacity is not counted as covering what lies under it.
        if (std::string(n->typeName()) != "Sprite" || !n->isShown() || n->opacity() < 128) continue;
        const Rect b = n->worldBoundingBox();
        // The box is clipped to the screen before its area is taken. The limit is 235929.6: a
        // 600x400 sprite fully in view covers 240000 and counts, but pushed half off the side it
        // covers 120000 and does not. Width and height are tested for sign separately, because two
        // negative sizes would multiply to a positive area.
        const float w = std::min(b.maxX(), kScreen.maxX()) - std::max(b.minX(), 0.0f);
        const float h = std::min(b.maxY(), kScreen.maxY()) - std::max(b.minY(), 0.0f);
        if (w > 0 && h > 0 && w * h >= kPanelArea) panels.push_back(i);
    }
    if (panels.empty()) return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!live(nodes[i])) continue;
        Node* b = nodes[i];
        const Vec2 c = centre(*b);
        for (size_t p : panels) {
            Node* panel = nodes[p];
            // Only a panel drawn after the button can cover it. Related nodes are skipped, so a
            // button is not reported against its own child picture or against a panel that
            // contains it.
            if (p <= i || isAncestor(b, panel) || isAncestor(panel, b)) continue;
            if (!panel->worldBoundingBox().containsPoint(c)) continue;
            out.push_back("button " + tp::inspect::pictureName(*b) +
                          " takes touches under the panel " + tp::inspect::pictureName(*panel));
            // One message per frame is enough; the remaining pairs are not examined.
            return;
        }
    }
}

bool aboutAPackFile(const std::string& line) {
    for (const char* tag : {"[assets]", "[particles]"})
        if (line.rfind(tag, 0) == 0) return true;
    for (const char* what : {"cannot decode", "cannot load", "no built-in picture"})
        if (line.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

// Runs every group of rules and gathers all messages instead of stopping at the first, so one bad
// frame can report several. The node rules need a running scene and are skipped without one.
std::vector<std::string> checkFrame(const Director& director, const ISettings& settings,
                                    int musicBefore,
                                    const std::vector<RecordingSoundPlayer::Call>& calls,
                                    const std::vector<std::string>& logLines) {
    std::vector<std::string> out;
    checkStack(out, director);
    checkValues(out);
    checkStored(out, settings);
    // Sound must be off both before and after the frame. If it was switched during the frame, a
    // play call may belong to the part when it was still on.
    if (musicBefore == 0 && MUSIC == 0)
        for (const auto& c : calls)
            if (c.op == "play") out.push_back("sound is off, and " + c.file + " played");
    for (const auto& l : logLines)
        if (aboutAPackFile(l)) out.push_back("a file of the pack failed: " + l);
    if (Scene* s = director.runningScene()) {
        const auto nodes = drawOrder(*s);
        if (nodes.size() > kNodeLimit)
            out.push_back(std::string(s->sceneName()) + " has " + std::to_string(nodes.size()) +
                          " nodes");
        checkPanels(out, nodes);
    }
    return out;
}

namespace {

// The bot: picks a move from what the running scene offers, as script lines.
class Bot {
  public:
    // XOR with a constant is one-to-one, so different seeds still start the generator differently.
    explicit Bot(uint64_t seed) : m_rng(seed ^ 0x9e3779b97f4a7c15ull) {}

    // One roll from 0 to 99 picks the kind of move; each threshold minus the one before is its
    // weight, so 43 to 59 gives a drag 17% of the time. With no live button the first two cases
    // fall through, and every roll below 60 becomes a drag. Changing a threshold, or the number or
    // order of draws, changes what an existing seed plays.
    std::string move(Director& director) {
        Scene* scene = director.runningScene();
        const auto nodes = scene ? drawOrder(*scene) : std::vector<Node*>{};
        const auto buttons = liveButtons(nodes);
        const int roll = pick(100);
        if (roll < 38 && !buttons.empty()) return tap(centre(*any(buttons)));
        if (roll < 43 && !buttons.empty()) {
            // Two taps on one button inside a single frame, as a slow frame delivers them.
            const Vec2 c = centre(*any(buttons));
            return "down " + at(c) + "\nup " + at(c) + "\ndown " + at(c) + "\nup " + at(c);
        }
        if (roll < 60) return drag(nodes);
        if (roll < 64) return scroll(nodes);
        // Braced initialisers are evaluated left to right, so x is drawn before y with every
        // compiler. As plain function arguments the order would be open and a seed could play
        // differently.
        if (roll < 70) return tap({float(pick(1024)), float(pick(768))});
        if (roll < 73) return "back";
        if (roll < 75) return "background\nwait " + seconds(pick(90)) + "\nforeground";
        if (roll < 78) return "scaleview " + squeeze();
        return "wait " + seconds(1 + pick(120));
    }

  private:
    // `n` must be above zero, or the remainder is undefined. The engine's output is fixed by the
    // C++ standard while the library's distributions are not, so a plain remainder keeps a seed's
    // numbers the same across standard libraries.
    int pick(int n) { return int(m_rng() % uint64_t(n)); }
    template <class T>
    T* any(const std::vector<T*>& v) {
        // The vector must not be empty; each caller tests that first.
        return v[size_t(pick(int(v.size())))];
    }
    // Coordinates are rounded to a tenth here. The live run also plays this text and not the
    // original floats, so a replay gets the same points.
    static std::string num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", double(v));
        return buf;
    }
    static std::string at(Vec2 p) {
        // Needed above all for scroll, whose points come from a view's box that may reach past the
        // screen.
        return num(std::clamp(p.x, 0.0f, 1024.0f)) + " " + num(std::clamp(p.y, 0.0f, 768.0f));
    }
    // Whole frames, written so that the script reads back the same number of frames.
    static std::string seconds(int frames) {
        char buf[32];
        // Seven frames are written as 0.116667, which times 60 is 7.00002, close enough to round
        // back to 7. Fewer decimals would drift further from a whole frame.
        std::snprintf(buf, sizeof buf, "%.6f", frames / 60.0);
        return buf;
    }
    static std::string tap(Vec2 p) { return "tap " + at(p); }

    // A piece picked up and put down on another node (a hidden marker, a target, a slot) or
    // anywhere at all.
    std::string drag(const std::vector<Node*>& nodes) {
        std::vector<Node*> pieces, targets;
        for (Node* n : nodes) {
            const Rect b = n->worldBoundingBox();
            if (!onScreen(centre(*n)) || b.size.width <= 0) continue;
            // Hidden nodes stay in as targets, while a piece must also be a shown sprite under 400
            // on both sides, which keeps backgrounds and boards from being picked up. Each piece
            // is a target too, so it may be dropped where it started.
            targets.push_back(n);
            if (n->isShown() && std::string(n->typeName()) == "Sprite" && b.size.width < 400 &&
                b.size.height < 400)
                pieces.push_back(n);
        }
        const Vec2 from =
            pieces.empty() ? Vec2{float(pick(1024)), float(pick(768))} : centre(*any(pieces));
        // About half the drops aim at a node's centre; the rest, and all of them when there are no
        // targets, go to a random point.
        const Vec2 to = (!targets.empty() && pick(2) == 0)
                            ? centre(*any(targets))
                            : Vec2{float(pick(1024)), float(pick(768))};
        return "drag " + at(from) + " " + at(to) + " " + seconds(6 + pick(50));
    }

    std::string scroll(const std::vector<Node*>& nodes) {
        std::vector<Node*> views;
        for (Node* n : nodes)
            if (dynamic_cast<ScrollView*>(n) && n->isShown()) views.push_back(n);
        // Without a scroll view the move becomes a short wait, so the caller still gets a valid
        // script line.
        if (views.empty()) return "wait " + seconds(10);
        const Rect b = any(views)->worldBoundingBox();
        // Both ends share the middle x, so the drag is vertical. Each y lies 0 to 99 hundredths up
        // the box: a draw of 25 in a box starting at 100 with height 400 gives 200.
        const float x = b.midX(), y0 = b.minY() + float(pick(100)) / 100 * b.size.height;
        const float y1 = b.minY() + float(pick(100)) / 100 * b.size.height;
        return "drag " + at({x, y0}) + " " + at({x, y1}) + " " + seconds(3 + pick(30));
    }

    // Mostly a keyboard's height; now and then what a faulty host might send.
    std::string squeeze() {
        // 1e30 still fits a float, while 1e39 is past its largest value of about 3.4e38, so both
        // sides of that limit are tried.
        static const char* odd[] = {"0", "-50", "5000", "1e30", "1e39", "-1e39"};
        if (pick(4) == 0) return odd[pick(6)];
        return std::to_string(pick(500));
    }

    std::mt19937_64 m_rng;
};

}  // namespace

int runMonkey(ScriptSession& session, FileSettings& settings, WatchedLog& log,
              const MonkeyOptions& options) {
    Director& director = session.engine.director();
    log.keep();
    // Discards the sound calls made before play began, so that the first frame is judged on its
    // own calls.
    session.sound.take();
    std::ofstream repro(options.reproFile, std::ios::trunc);
    repro << "# random play: " << options.replay << "\n";
    repro.flush();
    std::fprintf(stderr, "[monkey] seed %llu, %d game seconds, moves written to %s\n",
                 static_cast<unsigned long long>(options.seed), options.seconds,
                 options.reproFile.c_str());

    std::vector<std::string> broken;
    int musicBefore = MUSIC;
    uint64_t frames = 0;
    std::map<std::string, uint64_t> scenes;  // frames spent in each scene
    const Scene* lastScene = nullptr;
    // Runs after each step and captures this function's locals by reference, so it must not
    // outlive them.
    session.afterStep = [&] {
        ++frames;
        Scene* running = director.runningScene();
        if (running) ++scenes[running->sceneName()];
        if (options.memory) {
            // Has to be worked out before lastScene is updated below. lastScene starts as null, so
            // the first frame with a running scene reports.
            const bool report = running != lastScene || frames % 600 == 0;
            const std::string note = options.memory(report);
            const auto wall =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
            if (report)
                std::fprintf(stderr, "[memory] %.3f %.2f %s %s\n", wall.count(), director.time(),
                             running ? running->sceneName() : "-", note.c_str());
        }
        lastScene = running;
        // Both are drained on every frame, even once a rule has broken, so that nothing from one
        // frame is counted in the next.
        const auto calls = session.sound.take();
        const auto lines = log.take();
        // After the first failure no further frame is checked, so the report is not buried under
        // its consequences.
        if (broken.empty()) {
            broken = checkFrame(director, settings, musicBefore, calls, lines);
            // Now and then the file itself: what is on disk is what the store holds.
            if (broken.empty() && frames % 300 == 0 && settings.lastWriteOk()) {
                std::ifstream in(settings.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                const SettingsText disk = parseSettingsText(text.str());
                for (const auto& e : settings.entries()) {
                    auto it = disk.values.find(e.key);
                    if (!disk.headerOk || it == disk.values.end() || it->second.value != e.value)
                        broken.push_back("the settings file does not hold " + e.key + " " +
                                         std::to_string(e.value));
                }
            }
        }
        // Updated only after the check, which needs the value from the end of the previous frame.
        musicBefore = MUSIC;
    };

    Bot bot(options.seed);
    int moves = 0;
    std::string lastMove;
    // These conditions are read between moves, so the last move runs to its end and can carry game
    // time a little past the limit.
    while (director.time() < options.seconds && broken.empty() && !stopSignal()) {
        const std::string text = bot.move(director);
        repro << text << "\n";
        repro.flush();
        std::string error;
        auto commands = parseScript(text, "move", &error);
        if (!commands) {
            broken.push_back("the bot wrote a line the script reader refuses: " + error);
            break;
        }
        for (const ScriptCommand& c : *commands) {
            std::string why;
            // A refused command does not stop the rest of its move; each refusal adds its own
            // message.
            if (!runScriptCommand(session, c, &why)) broken.push_back(why + ": " + c.text);
        }
        lastMove = text;
        ++moves;
    }
    // The session outlives this call, and the hook refers to locals here, so it is detached before
    // any return.
    session.afterStep = nullptr;
    // Tested before `broken`, so a stop wins over a failure found in the same move. The result
    // follows the shell's convention, such as 130 for signal 2, and the script file is kept.
    if (stopSignal()) {
        std::fprintf(stderr, "[monkey] stopped by signal %d after %d moves\n", stopSignal(), moves);
        return 128 + stopSignal();
    }
    if (broken.empty()) {
        std::fprintf(stderr,
                     "[monkey] %d moves, %.1f game seconds, %llu frames: every frame held\n", moves,
                     director.time(), static_cast<unsigned long long>(frames));
        std::string where;
        // Integer division rounds down, so 2 frames of 3 show as 66% and the shares may add up to
        // less than 100.
        for (const auto& [name, n] : scenes)
            where +=
                " " + name + " " + std::to_string(n * 100 / std::max<uint64_t>(frames, 1)) + "%";
        std::fprintf(stderr, "[monkey] frames by scene:%s\n", where.c_str());
        // A run without failures has nothing to replay, so its script is closed and then deleted.
        repro.close();
        std::remove(options.reproFile.c_str());
        return 0;
    }
    // Closed before it is opened again below, so that the printed script is complete. The file
    // itself stays on disk.
    repro.close();
    std::fprintf(stderr, "[monkey] FAILED at game time %.3f s, in %s, seed %llu:\n",
                 director.time(),
                 director.runningScene() ? director.runningScene()->sceneName() : "-",
                 static_cast<unsigned long long>(options.seed));
    for (const auto& b : broken) std::fprintf(stderr, "[monkey]   %s\n", b.c_str());
    std::fprintf(stderr, "[monkey] the run up to here, %s:\n", options.replay.c_str());
    std::ifstream in(options.reproFile);
    std::string line;
    while (std::getline(in, line)) std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

}  // namespace tp::desktop
