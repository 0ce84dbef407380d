#include "tour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/headless.h"
#include "script.h"
#include "stop_signal.h"

namespace tp::desktop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct P {
    double x = 0, y = 0;
};

/// The tour cannot go on: the game is stuck, a node it needs is missing, or the game's own
/// timing ran out. `state` says where.
struct Stuck {
    std::string state;
};
struct Stopped {};

P centre(const json& n) {
    const auto& b = n["box"];
    return {(b[0].get<double>() + b[2].get<double>()) / 2,
            (b[1].get<double>() + b[3].get<double>()) / 2};
}
double width(const json& n) {
    return n["box"][2].get<double>() - n["box"][0].get<double>();
}
bool onScreen(P p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}
double distance(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
std::string picture(const json& n) {
    return n["picture"].is_string() ? n["picture"].get<std::string>() : "";
}
bool shown(const json& n) {
    return n["shown"] == true && onScreen(centre(n));
}

/// The live button with this picture drawn last (the one on top), if any.
std::optional<json> liveButton(const json& nodes, const std::string& pic) {
    std::optional<json> out;
    for (const auto& n : nodes)
        if (n["type"] == "Button" && n["touch"] == true && picture(n) == pic && shown(n)) out = n;
    return out;
}
bool hasLive(const json& nodes, const std::string& pic) {
    return liveButton(nodes, pic).has_value();
}
std::string fixed(double v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string slug(const std::string& s) {
    std::string out;
    for (char c : s) {
        const bool keep = std::isalnum(static_cast<unsigned char>(c));
        if (keep)
            out += char(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

/// One drag a solver proposes: the piece (by picture, unique in its scene) and its place.
struct Move {
    std::string piece;
    P from, to;
};
using Solver = std::function<std::vector<Move>(const json& nodes)>;

// ---- the solvers, one per game, reading the dump's node fields ----

/// Matching (Play_L1): each object "L1_Obj_1_n.png" not yet placed (tag 1000 once placed) onto
/// its shadow "L1_Obj_2_n.png" on the board (fully opaque).
/// Alphabet (Play_L4) is the same game of letters: "L7_Alpha_A{style}_n.png" onto
/// "L7_Alpha_B{style}_n.png", in either style.
std::vector<Move> ownShadow(const json& nodes,
                            const std::vector<std::pair<std::string, std::string>>& prefixes,
                            bool opaqueTargets) {
    std::vector<Move> out;
    for (const auto& [piecePrefix, targetPrefix] : prefixes) {
        std::map<std::string, P> targets;
        for (const auto& n : nodes) {
            const std::string p = picture(n);
            if (n["type"] != "Sprite" || !shown(n) || p.rfind(targetPrefix, 0) != 0) continue;
            if (opaqueTargets && n["opacity"] != 255) continue;
            targets[p.substr(targetPrefix.size())] = centre(n);
        }
        for (const auto& n : nodes) {
            const std::string p = picture(n);
            if (n["type"] != "Sprite" || !shown(n) || p.rfind(piecePrefix, 0) != 0) continue;
            if (n["tag"] == 1000) continue;
            auto t = targets.find(p.substr(piecePrefix.size()));
            if (t != targets.end()) out.push_back({p, centre(n), t->second});
        }
    }
    return out;
}

std::vector<Move> matchingMoves(const json& nodes) {
    return ownShadow(nodes, {{"L1_Obj_1_", "L1_Obj_2_"}}, true);
}

std::vector<Move> alphabetMoves(const json& nodes) {
    return ownShadow(nodes, {{"L7_Alpha_A1_", "L7_Alpha_B1_"}, {"L7_Alpha_A2_", "L7_Alpha_B2_"}},
                     false);
}

/// Cut-out (Play_L2): the tray pieces "L2_Cut_i_k.png" (level 2) or "L2_Cut_i_Ck.png" (level 3),
/// not yet placed (tag 1), into their holes: the hidden "Hide_Dot.png" markers, in piece order.
std::vector<Move> cutoutMoves(const json& nodes) {
    static const std::regex piece(R"(L2_Cut_\d+_C?(\d+)\.png)");
    std::vector<P> holes;
    for (const auto& n : nodes)
        if (picture(n) == "Hide_Dot.png") holes.push_back(centre(n));
    std::vector<Move> out;
    for (const auto& n : nodes) {
        std::smatch m;
        const std::string p = picture(n);
        if (!shown(n) || n["tag"] == 1 || !std::regex_match(p, m, piece)) continue;
        const size_t k = std::stoul(m[1]);
        if (k < 1 || k > holes.size()) continue;
        const P at = centre(n), hole = holes[k - 1];
        if (distance(at, hole) > 3) out.push_back({p, at, hole});
    }
    return out;
}

/// Jigsaw (Play_L3): the tray pieces (clipping nodes showing their mask "Pzl_Cut_c_k.png", in
/// the tray column on the right) onto their outline guides "Pzl_Cut_Uc_k.png" on the board (the
/// largest of that picture left of the tray; hidden or not, its box is where the piece goes).
std::vector<Move> jigsawMoves(const json& nodes) {
    static const std::regex mask(R"(Pzl_Cut_(\d+)_(\d+)\.png)");
    std::map<std::string, std::pair<double, P>> guides;  // by "c_k": width, centre
    for (const auto& n : nodes) {
        const std::string p = picture(n);
        if (n["type"] != "Sprite" || p.rfind("Pzl_Cut_U", 0) != 0) continue;
        const P c = centre(n);
        if (!onScreen(c) || c.x > 860) continue;
        const std::string key = p.substr(9);
        auto it = guides.find(key);
        if (it == guides.end() || width(n) > it->second.first) guides[key] = {width(n), c};
    }
    std::vector<Move> out;
    for (const auto& n : nodes) {
        std::smatch m;
        const std::string p = picture(n);
        if (n["type"] != "ClippingNode" || !shown(n) || !std::regex_match(p, m, mask)) continue;
        if (centre(n).x < 860) continue;
        auto g = guides.find(std::string(m[1]) + "_" + std::string(m[2]) + ".png");
        if (g != guides.end()) out.push_back({p, centre(n), g->second.second});
    }
    return out;
}

/// Spot the difference (Play_L5): the touchable spots "Hide_Box.png" of the left picture.
std::vector<P> differenceSpots(const json& nodes) {
    std::vector<P> out;
    for (const auto& n : nodes)
        if (n["type"] == "Button" && picture(n) == "Hide_Box.png" && n["touch"] == true &&
            centre(n).x < 512)
            out.push_back(centre(n));
    return out;
}

// ---- the tour ----

struct Shot {
    std::string file, scene, state;
    double time;
    double screens;  ///< pixels blended into the frame, counted on the GPU, in screens
};

class Tour {
  public:
    Tour(ScriptSession& s, const TourOptions& o)
        : m_s(s), m_d(s.engine.director()), m_o(o), m_rng(o.seed ^ 0x70a7f00d5eedull) {}

    int run();

  private:
    // -- input, through the script runner: the touch phases and keys a host sends --
    void command(ScriptOp op, std::vector<double> numbers) {
        ScriptCommand c{op, std::move(numbers), "", 0, "tour"};
        std::string why;
        const bool done = runScriptCommand(m_s, c, &why);
        if (stopSignal()) throw Stopped{};
        if (!done) throw Stuck{why};
    }
    /// Steps the game `s` seconds. The draw list of the frame before the last is kept: a picture
    /// taken next is counted as the GPU draws it after that frame (as a window draws them all).
    void wait(double s) {
        const long frames = std::lround(s * 60);
        if (frames < 1) return command(ScriptOp::Wait, {s});
        command(ScriptOp::Wait, {double(frames - 1) / 60});
        m_d.buildDrawList(m_before);
        m_beforeFrame = m_d.frames();
        m_haveBefore = true;
        command(ScriptOp::Wait, {1.0 / 60});
    }
    /// A child's short pause between moves.
    void pause() { wait(0.25 + 0.45 * unit()); }
    void tap(P p) { command(ScriptOp::Tap, {p.x, p.y}); }
    /// A child's drag: 0.4 to 0.8 s.
    void drag(P a, P b) { command(ScriptOp::Drag, {a.x, a.y, b.x, b.y, 0.4 + 0.4 * unit()}); }
    void back() { command(ScriptOp::Back, {}); }

    double unit() { return std::uniform_real_distribution<double>(0, 1)(m_rng); }
    size_t pick(size_t n) { return size_t(m_rng() % n); }

    // -- what the scene shows --
    json nodes() const {
        Scene* s = m_d.runningScene();
        return s ? dumpNodes(*s) : json::array();
    }
    std::string scene() const {
        Scene* s = m_d.runningScene();
        return s ? s->sceneName() : "(none)";
    }
    double time() const { return m_d.time(); }

    /// Steps the game until `ready` holds for the running scene's nodes, at most `timeout` game
    /// seconds.
    void waitFor(const std::string& what, double timeout,
                 const std::function<bool(const json&)>& ready) {
        const double until = time() + timeout;
        while (!ready(nodes())) {
            if (time() >= until)
                throw Stuck{"waited " + fixed(timeout, 0) + " s in " + scene() + " for " + what};
            wait(0.1);
        }
    }
    void waitScene(const std::string& name, double timeout = 10) {
        waitFor("the scene " + name, timeout, [&](const json&) { return scene() == name; });
    }
    /// Waits for the button to take touches, pauses as a child would, and taps its centre.
    void press(const std::string& pic, double timeout = 15) {
        // A scene fading in takes no touch yet (the dump's "transition").
        waitFor(pic + " to take a tap", timeout,
                [&](const json& n) { return !m_d.inTransition() && hasLive(n, pic); });
        pause();
        const auto b = liveButton(nodes(), pic);
        if (!b) throw Stuck{pic + " stopped taking taps in " + scene()};
        tap(centre(*b));
    }

    /// A picture of the running scene once any scene change has ended (or, `midFade`, of the
    /// frame as it is), with the pixels blended into it counted on the GPU.
    void takeShot(const std::string& state, bool midFade = false);
    /// A child's drag, with a picture taken halfway, the piece held.
    void dragWithShot(P a, P b, const std::string& state);

    // -- the route --
    void level(int number, const std::string& name, const std::function<void()>& play);
    void splashAndMenu();
    void gate();
    void toLevelBoard();
    void backToBoard(bool picker);
    void openPicker(int level, const std::function<void()>& onOptionBoard);
    void playDrags(const std::string& what, const Solver& solver, const std::string& playButton);
    void celebrate(const std::string& what);

    void matching();
    void cutout(int level);
    void jigsawLevel4();
    void jigsawOnce(int level, bool aidsOff);
    void playJigsawPicture(const std::string& what);
    void alphabet();
    void differences();

    void writeIndex() const;

    ScriptSession& m_s;
    Director& m_d;
    TourOptions m_o;
    std::mt19937_64 m_rng;
    std::vector<Shot> m_shots;
    std::string m_level = "the menu";
    int m_finished = 0;
    int m_pictures = 0;
    std::set<int> m_optionBoardSeen;
    DrawList m_before;  ///< the frame before the last one stepped by wait()
    uint64_t m_beforeFrame = 0;
    bool m_haveBefore = false;
};

void Tour::takeShot(const std::string& state, bool midFade) {
    if (!midFade)
        waitFor("the scene change to end", 5, [&](const json&) { return !m_d.inTransition(); });
    char name[200];
    std::snprintf(name, sizeof name, "%03d-%s-%s.png", int(m_shots.size()) + 1,
                  slug(scene()).c_str(), slug(state).c_str());
    const bool before = m_haveBefore && m_d.frames() == m_beforeFrame + 1;
    const auto counted = m_s.platform.countOverdraw(before ? &m_before : nullptr);
    const double screens = counted.screens();
    std::fprintf(stderr, "overdraw: %s %.2f screens blended (counted on the GPU); %s\n", name,
                 screens, asDrawnText(counted).c_str());
    // The counting frame holds counts, not the picture.
    m_s.platform.draw();
    ScriptCommand c{ScriptOp::Shot, {}, (fs::path(m_o.dir) / name).string(), 0, "tour"};
    std::string why;
    if (!runScriptCommand(m_s, c, &why)) throw Stuck{why};
    m_shots.push_back({name, scene(), state, time(), screens});
}

void Tour::dragWithShot(P a, P b, const std::string& state) {
    // As the script's drag: a move each frame along the line, the touch ending at `b`.
    const long frames = std::lround((0.4 + 0.4 * unit()) * 60);
    command(ScriptOp::Down, {a.x, a.y});
    for (long i = 1; i <= frames; ++i) {
        wait(1.0 / 60);
        const double f = double(i) / double(frames);
        command(ScriptOp::Move, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        if (i == frames / 2) takeShot(state);
    }
    command(ScriptOp::Up, {b.x, b.y});
}

void Tour::writeIndex() const {
    std::ofstream out(fs::path(m_o.dir) / "index.html", std::ios::trunc);
    out << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Tiny Puzzles: the "
           "tour</title>\n<style>body{font-family:sans-serif;background:#f4f0e8;margin:2em}"
           "figure{display:inline-block;margin:0 1em 2em 0;vertical-align:top}"
           "img{width:480px;border:1px solid #999}figcaption{font-size:14px}</style></head>\n"
           "<body>\n<h1>Tiny Puzzles: the tour</h1>\n<p>seed "
        << m_o.seed << ", " << m_shots.size() << " pictures, " << m_finished
        << "/8 levels finished, " << fixed(time()) << " s of game time</p>\n";
    for (const Shot& s : m_shots)
        out << "<figure><a href=\"" << s.file << "\"><img src=\"" << s.file << "\" alt=\""
            << html(s.state) << "\"></a><figcaption>" << html(s.file.substr(0, 3)) << ". "
            << html(s.scene) << ": " << html(s.state) << " (" << fixed(s.time) << " s, "
            << fixed(s.screens, 2) << " screens blended)</figcaption></figure>\n";
    out << "</body></html>\n";
}

void Tour::level(int number, const std::string& name, const std::function<void()>& play) {
    m_level = "level " + std::to_string(number) + " (" + name + ")";
    play();
    ++m_finished;
    std::fprintf(stderr, "[tour] %s finished at %.1f s\n", m_level.c_str(), time());
}

void Tour::splashAndMenu() {
    waitFor("the splash screen", 2, [&](const json&) { return scene() == "Spash_Screen"; });
    wait(1);
    takeShot("loading");
    wait(2.5);
    takeShot("loading, nearly full");
    waitScene("HelloWorld");
    // A fresh data folder: the info board comes first.
    waitFor("the info board", 6, [&](const json& n) {
        return hasLive(n, "Info_Next.png") || hasLive(n, "Main_Play.png");
    });
    if (hasLive(nodes(), "Info_Next.png")) {
        wait(0.5);
        takeShot("info board");
        press("Info_Next.png");
        wait(1.5);
    }
    waitFor("the menu to take taps", 6, [&](const json& n) { return hasLive(n, "Main_Play.png"); });
    // The title drops in, letter by letter.
    wait(4);
    takeShot("main menu");
}

// The gate: opened from the rating button, one wrong number (refused: the panel shakes), then
// the three numbers the label asks for in words, after which it closes itself; opened again
// from the more-games button and closed with its close button.
void Tour::gate() {
    static const char* words[9] = {"One", "Two",   "Three", "Four", "Five",
                                   "Six", "Seven", "Eight", "Nine"};
    press("BTN_Star.png");
    waitFor("the gate's keypad", 5, [&](const json& n) { return hasLive(n, "Pwd_Btn_1.png"); });
    wait(1.1);
    std::vector<int> asked;
    for (const auto& n : nodes()) {
        if (!n["text"].is_string()) continue;
        const std::string t = n["text"];
        if (t.rfind("Enter", 0) != 0) continue;
        size_t at = t.find("- ");
        std::string rest = at == std::string::npos ? "" : t.substr(at + 2);
        size_t start = 0;
        while (start <= rest.size()) {
            size_t comma = rest.find(',', start);
            const std::string w =
                rest.substr(start, comma == std::string::npos ? rest.npos : comma - start);
            for (int k = 0; k < 9; ++k)
                if (w == words[k]) asked.push_back(k + 1);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (asked.size() != 3) throw Stuck{"the gate asks for no three numbers in words"};
    takeShot("parental gate");
    // A wrong first number: the gate stays open.
    int wrong = 1;
    while (wrong == asked[0]) ++wrong;
    press("Pwd_Btn_" + std::to_string(wrong) + ".png");
    wait(0.3);
    takeShot("parental gate, a wrong number");
    wait(0.5);
    if (!hasLive(nodes(), "Pwd_Btn_1.png")) throw Stuck{"the gate closed after one wrong number"};
    for (int k : asked) press("Pwd_Btn_" + std::to_string(k) + ".png");
    waitFor("the gate to close after the right numbers", 5,
            [&](const json& n) { return hasLive(n, "Main_Play.png"); });
    wait(1.2);
    press("BTN_More.png");
    waitFor("the gate's close button", 5,
            [&](const json& n) { return hasLive(n, "Pwd_Btn_1.png"); });
    wait(1.1);
    press("BTN_Close.png");
    waitFor("the menu after the gate closed", 5,
            [&](const json& n) { return hasLive(n, "Main_Play.png"); });
    wait(1.2);
    takeShot("gate closed");
}

void Tour::toLevelBoard() {
    press("Main_Play.png");
    // The menu under the fade to black: a scene change draws one scene and the fade.
    wait(0.3);
    takeShot("fading to the level board", true);
    waitScene("Level_Screen");
    waitFor("the level board", 6, [&](const json& n) { return hasLive(n, "Level_1.png"); });
    takeShot("level board");
}

// Back to the level board: the back key from a game played straight from the board, the back
// button from a picker's game (then the picker's close button).
void Tour::backToBoard(bool picker) {
    if (picker) {
        press("BTN_Back.png");
        waitScene("Level_Screen");
        press("BTN_Close.png");
    } else {
        waitFor("the back button", 10, [&](const json& n) { return hasLive(n, "BTN_Back.png"); });
        waitFor("the scene to take keys", 5, [&](const json&) { return !m_d.inTransition(); });
        pause();
        back();
        waitScene("Level_Screen");
    }
    waitFor("the level board to take taps again", 8,
            [&](const json& n) { return hasLive(n, "Level_1.png"); });
}

// Drags pieces until the next button comes: each move read from the nodes (only pieces at rest
// over two looks 0.1 s apart), now and then a miss first (dropped on another piece's place or
// away from its own), which the game must refuse. `playButton`, when given, is live while play
// is on.
void Tour::playDrags(const std::string& what, const Solver& solver, const std::string& playButton) {
    // A game waits a few seconds at most between pieces (a refill, a spoken name).
    constexpr double kIdle = 20;
    const double deadline = time() + 300;
    double lastMove = time();
    int placed = 0, misses = 0, tries = 0;
    bool midShot = false;
    std::string last;
    while (!hasLive(nodes(), "BTN_Next.png")) {
        if (time() > deadline)
            throw Stuck{what + ": " + std::to_string(placed) + " placed, no next button after " +
                        fixed(300, 0) + " s"};
        const json a = nodes();
        wait(0.1);
        const json b = nodes();
        if (m_d.inTransition() || (!playButton.empty() && !hasLive(b, playButton))) continue;
        const auto before = solver(a), now = solver(b);
        std::vector<Move> still;
        for (const Move& m : now)
            for (const Move& o : before)
                if (o.piece == m.piece && distance(o.from, m.from) < 0.5 && onScreen(m.to))
                    still.push_back(m);
        if (still.empty()) {
            // Pieces at rest with nowhere on the screen to go, or none at all, and no end.
            if (time() - lastMove > kIdle)
                throw Stuck{
                    what + ": " + std::to_string(placed) + " placed, " +
                    std::to_string(now.size()) + " to place, and for " + fixed(kIdle, 0) +
                    " s no piece at rest with its place on the screen, nor the next button"};
            continue;
        }
        const Move m = still[pick(still.size())];
        const bool miss = misses < 2 && placed > 0 && unit() < 0.2;
        if (miss) {
            P wrong{m.to.x + (m.to.x < 512 ? 260 : -260), m.to.y};
            for (const Move& o : still)
                if (o.piece != m.piece && distance(o.to, m.to) > 60) wrong = o.to;
            drag(m.from, wrong);
            wait(0.9);
            const auto after = solver(nodes());
            const bool refused = std::any_of(after.begin(), after.end(),
                                             [&](const Move& o) { return o.piece == m.piece; });
            if (!refused)
                throw Stuck{what + ": " + m.piece + " dropped in the wrong place was taken"};
            ++misses;
            if (misses == 1) takeShot(what + ", a miss sent back");
            pause();
            continue;
        }
        if (!midShot && placed >= 2) {
            midShot = true;
            dragWithShot(m.from, m.to, what + ", mid-play, a piece held");
        } else {
            drag(m.from, m.to);
        }
        lastMove = time();
        // Taken when the piece leaves the list of pieces to place.
        bool taken = false;
        const double until = time() + 3;
        while (time() < until && !taken) {
            const auto after = solver(nodes());
            taken = std::none_of(after.begin(), after.end(),
                                 [&](const Move& o) { return o.piece == m.piece; });
            if (!taken) wait(0.1);
        }
        if (!taken) {
            // Dropped while the game was busy: a child tries again, but not forever.
            if (m.piece == last && ++tries >= 4)
                throw Stuck{what + ": " + m.piece + " is not taken on its own place (" +
                            std::to_string(placed) + " placed)"};
            if (m.piece != last) tries = 1;
            last = m.piece;
            continue;
        }
        tries = 0;
        ++placed;
        pause();
    }
}

void Tour::celebrate(const std::string& what) {
    ++m_pictures;
    wait(0.3);
    takeShot(what + ", celebrating");
}

// Level 1: two sets, each finished to the next set.
void Tour::matching() {
    press("Level_1.png");
    waitScene("Play_L1");
    waitFor("three objects to drag and the curtain open", 15, [&](const json& n) {
        return matchingMoves(n).size() == 3 && hasLive(n, "BTN_Back.png");
    });
    wait(0.5);
    takeShot("matching, waiting");
    for (int set = 1; set <= 2; ++set) {
        const std::string what = "matching set " + std::to_string(set);
        playDrags(what, matchingMoves, "");
        celebrate(what);
        press("BTN_Next.png");
        waitFor("the next set", 10, [&](const json& n) { return matchingMoves(n).size() == 3; });
    }
    wait(1);
    takeShot("matching, the third set waiting");
    backToBoard(false);
}

void Tour::cutout(int level) {
    press("Level_" + std::to_string(level) + ".png");
    waitScene("Play_L2");
    waitFor("pieces to glide to the tray", 15,
            [&](const json& n) { return !cutoutMoves(n).empty() && hasLive(n, "BTN_Back.png"); });
    wait(1.5);
    takeShot("cut-out level " + std::to_string(level) + ", waiting");
    const std::string what = "cut-out level " + std::to_string(level);
    playDrags(what, cutoutMoves, "");
    celebrate(what);
    press("BTN_Next.png");
    wait(2);
    takeShot(what + ", the next picture");
    backToBoard(false);
}

void Tour::openPicker(int level, const std::function<void()>& onOptionBoard) {
    const std::string thumb = "L" + std::to_string(level) + "_Small_1.png";
    press("Level_" + std::to_string(level) + ".png");
    const bool jigsaw = level >= 4 && level <= 6;
    if (jigsaw && m_optionBoardSeen.insert(level).second) {
        // The first visit of a jigsaw level: the option board over the picker.
        waitFor("the option board over the picker", 8,
                [&](const json& n) { return hasLive(n, "Part_BTN_1.png"); });
        wait(1.1);
        takeShot("level " + std::to_string(level) + " option board");
        if (onOptionBoard) onOptionBoard();
        press("BTN_Close.png");
        // The board shrinks away over a second.
        wait(1.5);
    }
    waitFor("the picker's thumbnails", 8, [&](const json& n) { return hasLive(n, thumb); });
    wait(0.5);
    takeShot("level " + std::to_string(level) + " picker");
    press(thumb);
}

void Tour::playJigsawPicture(const std::string& what) {
    waitScene("Play_L3");
    waitFor("play to begin", 15,
            [&](const json& n) { return hasLive(n, "BTN_Piece.png") && !jigsawMoves(n).empty(); });
    takeShot(what + ", waiting");
    playDrags(what, jigsawMoves, "BTN_Piece.png");
    // The first show: the finished picture pulses; the second plays on next.
    ++m_pictures;
    wait(0.8);
    takeShot(what + ", finished");
    press("BTN_Next.png");
    wait(1.5);
    takeShot(what + ", the show");
}

// Level 4 once at every piece count the option board offers (the counts it shows on the screen).
void Tour::jigsawLevel4() {
    openPicker(4, nullptr);
    std::vector<int> counts;
    playJigsawPicture("jigsaw 1");
    // The next picture in play, then the option board of the game itself.
    waitFor("the next picture in play", 15,
            [&](const json& n) { return hasLive(n, "BTN_Piece.png"); });
    press("BTN_Piece.png");
    waitFor("the game's option board", 5,
            [&](const json& n) { return hasLive(n, "Part_BTN_1.png"); });
    wait(0.2);
    for (int j = 1; j <= 9; ++j)
        if (hasLive(nodes(), "Part_BTN_" + std::to_string(j) + ".png")) counts.push_back(j);
    takeShot("jigsaw option board");
    if (counts.empty()) throw Stuck{"the option board offers no piece count"};
    bool first = true;
    for (int j : counts) {
        if (j == 1) continue;  // played above
        if (!first) {
            waitFor("the next picture in play", 15,
                    [&](const json& n) { return hasLive(n, "BTN_Piece.png"); });
            press("BTN_Piece.png");
        }
        first = false;
        press("Part_BTN_" + std::to_string(j) + ".png");
        // The game under its fade to the next count: the option board still over it.
        wait(0.3);
        takeShot("fading to count " + std::to_string(j), true);
        wait(0.7);
        playJigsawPicture("jigsaw count " + std::to_string(j));
    }
    if (first) press("BTN_Close.png");  // only one count: close the board
    backToBoard(true);
}

// Levels 5 and 6: one picture each; level 5 with both aids switched off on its option board (no
// faint picture, no outlines), level 6 with them switched back on.
void Tour::jigsawOnce(int level, bool aidsOff) {
    openPicker(level, [&] {
        // The switch hit areas: the two "Hide_Dot.png" buttons of the board, left to right.
        std::vector<P> areas;
        for (const auto& n : nodes())
            if (n["type"] == "Button" && picture(n) == "Hide_Dot.png" && n["touch"] == true &&
                shown(n))
                areas.push_back(centre(n));
        if (areas.size() != 2) throw Stuck{"the option board has no two switches"};
        std::sort(areas.begin(), areas.end(), [](P a, P b) { return a.x < b.x; });
        for (P a : areas) {
            pause();
            tap(a);
        }
        wait(0.4);
        takeShot(std::string("level ") + std::to_string(level) +
                 (aidsOff ? " option board, both aids off" : " option board, both aids on"));
    });
    const std::string what =
        "jigsaw level " + std::to_string(level) + (aidsOff ? ", aids off" : "");
    playJigsawPicture(what);
    backToBoard(true);
}

// Level 7: a set in capitals, Next, then a set in small letters.
void Tour::alphabet() {
    press("Level_7.png");
    waitScene("Play_L4");
    waitFor("three letters and the curtain open", 15, [&](const json& n) {
        return alphabetMoves(n).size() == 3 && hasLive(n, "BTN_Back.png");
    });
    // The letters fly into their column.
    wait(2.5);
    takeShot("alphabet capitals, waiting");
    playDrags("alphabet capitals", alphabetMoves, "");
    celebrate("alphabet capitals");
    press("BTN_Next.png");
    press("BTN_Alpha_2.png");
    // The scene starts again: wait for its small letters, not the capitals still on the way out.
    waitFor("small letters", 15, [&](const json& n) {
        const auto moves = alphabetMoves(n);
        return moves.size() == 3 &&
               std::all_of(moves.begin(), moves.end(),
                           [](const Move& m) { return m.piece.rfind("L7_Alpha_A2_", 0) == 0; }) &&
               hasLive(n, "BTN_Back.png");
    });
    wait(2.5);
    takeShot("alphabet small letters, waiting");
    playDrags("alphabet small letters", alphabetMoves, "");
    celebrate("alphabet small letters");
    backToBoard(false);
}

// Level 8: picture 1 found (one wrong tap on the way), then picture 2 lost to three wrong taps,
// replayed and found.
void Tour::differences() {
    openPicker(8, nullptr);
    waitScene("Play_L5");
    auto emptyPlace = [](const json& n) {
        const auto spots = differenceSpots(n);
        for (double y = 80; y < 620; y += 37)
            for (double x = 60; x < 460; x += 37) {
                bool clear = true;
                for (P s : spots) clear &= std::abs(s.x - x) > 80 || std::abs(s.y - y) > 80;
                if (clear) return P{x, y};
            }
        return P{-1, -1};
    };
    auto findAll = [&](const std::string& what, int misses) {
        waitFor("five differences to find", 15, [&](const json& n) {
            return differenceSpots(n).size() == 5 && hasLive(n, "BTN_Back.png");
        });
        takeShot(what + ", waiting");
        int found = 0;
        while (!differenceSpots(nodes()).empty()) {
            const auto spots = differenceSpots(nodes());
            if (misses > 0 && found == 2) {
                --misses;
                const P away = emptyPlace(nodes());
                if (away.x < 0) throw Stuck{what + ": no empty place to tap"};
                pause();
                tap(away);
                wait(0.5);
                if (differenceSpots(nodes()).size() != spots.size())
                    throw Stuck{what + ": a tap beside every difference found one"};
                takeShot(what + ", a wrong tap");
                continue;
            }
            const P s = spots[pick(spots.size())];
            pause();
            tap(s);
            wait(0.3);
            if (differenceSpots(nodes()).size() >= spots.size())
                throw Stuck{what + ": a tap on a difference found nothing (" +
                            std::to_string(found) + " of 5 found)"};
            ++found;
            if (found == 3) takeShot(what + ", three found");
        }
        waitFor("the next button after five found", 10,
                [&](const json& n) { return hasLive(n, "BTN_Next.png"); });
        celebrate(what);
    };
    findAll("differences picture 1", 1);
    press("BTN_Next.png");
    wait(1);
    waitFor("the second picture", 15,
            [&](const json& n) { return differenceSpots(n).size() == 5; });
    takeShot("differences picture 2, waiting");
    for (int k = 0; k < 3; ++k) {
        const P away = emptyPlace(nodes());
        if (away.x < 0) throw Stuck{"differences picture 2: no empty place to tap"};
        pause();
        tap(away);
        wait(0.3);
    }
    waitFor("the game-over panel", 8, [&](const json& n) { return hasLive(n, "BTN_Replay.png"); });
    wait(0.5);
    takeShot("differences, game over");
    press("BTN_Replay.png");
    waitScene("Play_L5");
    findAll("differences picture 2 again", 0);
    backToBoard(true);
}

int Tour::run() {
    std::error_code ec;
    fs::create_directories(m_o.dir, ec);
    for (const auto& e : fs::directory_iterator(m_o.dir, ec)) {
        const auto ext = e.path().extension();
        if (ext == ".png" || e.path().filename() == "index.html") fs::remove(e.path(), ec);
    }
    int code = 0;
    try {
        m_level = "the menu";
        splashAndMenu();
        gate();
        toLevelBoard();
        level(1, "Play_L1, two sets", [&] { matching(); });
        level(2, "Play_L2, one picture", [&] { cutout(2); });
        level(3, "Play_L2, one picture", [&] { cutout(3); });
        level(4, "Play_L3, every piece count", [&] { jigsawLevel4(); });
        level(5, "Play_L3, aids off", [&] { jigsawOnce(5, true); });
        level(6, "Play_L3, aids on", [&] { jigsawOnce(6, false); });
        level(7, "Play_L4, both letter styles", [&] { alphabet(); });
        level(8, "Play_L5, found and lost", [&] { differences(); });
        m_level = "the way back to the menu";
        pause();
        back();
        waitScene("HelloWorld");
        waitFor("the menu", 6, [&](const json& n) { return hasLive(n, "Main_Play.png"); });
        wait(4);
        takeShot("main menu again");
    } catch (const Stuck& s) {
        std::printf("tour: %s not finished: %s (at %.1f s of game time)\n", m_level.c_str(),
                    s.state.c_str(), time());
        try {
            takeShot("stuck");
        } catch (...) {
        }
        code = 1;
    } catch (const Stopped&) {
        std::printf("tour: stopped by signal %d in %s\n", stopSignal(), m_level.c_str());
        writeIndex();
        return 128 + stopSignal();
    }
    writeIndex();
    std::printf(
        "tour: %d/8 levels finished, %d pictures played, %zu screenshots, %.1f s of game "
        "time\n",
        m_finished, m_pictures, m_shots.size(), time());
    std::fflush(stdout);
    return code;
}

}  // namespace

int runTour(ScriptSession& session, const TourOptions& options) {
    // Nothing reads the sound calls and host requests a script run keeps for its dumps.
    session.afterStep = [&session] {
        session.sound.take();
        session.host.take();
    };
    Tour tour(session, options);
    const int code = tour.run();
    session.afterStep = nullptr;
    return code;
}

}  // namespace tp::desktop
