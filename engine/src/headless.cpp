/*
 * Drives an engine from code: it wires its own services into one, advances the director in fixed
 * frame steps and plays touches between them. The resulting scene can then be dumped as JSON or
 * searched. Dump and search share one walk, which is draw order: children with negative z, the
 * node itself, then the other children.
 */
#include "engine/headless.h"

#include <cmath>
#include <cstdlib>

#include "engine/button.h"
#include "engine/inspect.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace tp {

namespace {
std::string defaultAssets(const std::string& given) {
    // The option wins over the environment variable, which wins over the relative folder "assets".
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TP_ASSETS_DIR")) return env;
    return "assets";
}

// The result is one flat array whose order carries the stacking: a node with children at z -1, 0
// and 2 gives -1, the node, 0, 2. Hidden nodes are listed too, so "visible" is the node's own flag
// and "shown" also counts its ancestors.
void dumpInto(const Node& n, nlohmann::json& out) {
    const auto& kids = n.children();
    for (Node* c : kids)
        if (c->localZOrder() < 0) dumpInto(*c, out);
    Rect b = n.worldBoundingBox();
    nlohmann::json j;
    j["type"] = n.typeName();
    j["picture"] = inspect::pictureName(n);
    j["text"] = inspect::textValue(n);
    j["tag"] = n.tag();
    j["box"] = {b.minX(), b.minY(), b.maxX(), b.maxY()};
    j["x"] = n.position().x;
    j["y"] = n.position().y;
    j["visible"] = n.isVisible();
    j["shown"] = n.isShown();
    j["opacity"] = n.opacity();
    j["scale"] = {n.scaleX(), n.scaleY()};
    j["rotation"] = n.rotation();
    j["z"] = n.localZOrder();
    // The touch state has three outcomes: negative becomes null, 1 becomes true and other values
    // become false.
    int touch = inspect::touchState(n);
    j["touch"] = touch < 0 ? nlohmann::json(nullptr) : nlohmann::json(touch == 1);
    j["actions"] = n.numberOfRunningActions();
    out.push_back(std::move(j));
    for (Node* c : kids)
        if (c->localZOrder() >= 0) dumpInto(*c, out);
}

// With firstOnly, a non-empty out is the signal that ends the walk at each level, so it must be
// empty on entry.
void findAll(Node& n, const std::function<bool(Node&)>& pred, std::vector<Node*>& out,
             bool firstOnly) {
    // This refers to the node's live child list, so pred must not add or remove nodes.
    const auto& kids = n.children();
    for (Node* c : kids) {
        if (c->localZOrder() >= 0) continue;
        findAll(*c, pred, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
    if (pred(n)) {
        out.push_back(&n);
        if (firstOnly) return;
    }
    for (Node* c : kids) {
        if (c->localZOrder() < 0) continue;
        findAll(*c, pred, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

Headless::Headless(const HeadlessOptions& options) : m_log(options.echoLog) {
    // Created before the engine, which receives only a raw pointer to it through the services.
    m_assets = std::make_unique<FolderAssets>(defaultAssets(options.assetsDir), m_log);
    EngineServices s;
    s.pictures = &m_pictures;
    s.text = &m_text;
    s.sound = &m_sound;
    s.settings = &m_settings;
    s.assets = m_assets.get();
    s.log = &m_log;
    m_engine = std::make_unique<Engine>(s, options.seed);
    m_engine->director().setFrameSize(options.window);
}

Headless::~Headless() = default;

void Headless::stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().step(kFrame);
}

void Headless::stepSeconds(double seconds) {
    // Rounds to the nearest whole frame, so less than half a frame steps nothing.
    stepFrames(int(std::lround(seconds / kFrame)));
}

void Headless::tap(Vec2 p) {
    down(p);
    // One frame runs while the touch is held; none runs after the release.
    stepFrames(1);
    up(p);
}

void Headless::drag(Vec2 a, Vec2 b, double seconds) {
    down(a);
    // At least one frame, so even a zero-length drag makes a move, and the division below never
    // has a zero divisor.
    int frames = std::max(1, int(std::lround(seconds / kFrame)));
    for (int i = 1; i <= frames; ++i) {
        stepFrames(1);
        // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move reaches b before the release
        // there.
        float t = float(i) / float(frames);
        move(a + (b - a) * t);
    }
    up(b);
}

nlohmann::json Headless::dumpNodes() const {
    Scene* s = m_engine->director().runningScene();
    // Without a running scene the result is an empty array, not null.
    return s ? tp::dumpNodes(*s) : nlohmann::json::array();
}

nlohmann::json dumpNodes(const Scene& scene) {
    nlohmann::json out = nlohmann::json::array();
    dumpInto(scene, out);
    return out;
}

Node* findNode(Node& root, const std::function<bool(Node&)>& pred) {
    std::vector<Node*> out;
    findAll(root, pred, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> findNodes(Node& root, const std::function<bool(Node&)>& pred) {
    std::vector<Node*> out;
    findAll(root, pred, out, false);
    return out;
}

Node* findByPicture(Node& root, const std::string& picture) {
    return findNode(root, [&](Node& n) { return inspect::pictureName(n) == picture; });
}

}  // namespace tp
