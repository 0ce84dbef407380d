// The headless driver: an engine on the null and recording twins, for tests and tools. It
// steps at exactly 1/60 s, injects touches and the back key in design units, and dumps the
// running scene.
//
//     tp::Headless h;                       // 1024 x 768 window, assets from TP_ASSETS_DIR
//     h.director().runWithScene(std::make_unique<MyScene>());
//     h.stepSeconds(5);
//     h.tap({512, 384});
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/director.h"
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/twins.h"

namespace tp {

struct HeadlessOptions {
    Size window{1024, 768};
    uint64_t seed = 1;
    /// The asset pack; "" = the TP_ASSETS_DIR environment variable, else "assets".
    std::string assetsDir;
    /// Echo log lines to standard error.
    bool echoLog = false;
};

class Headless {
  public:
    explicit Headless(const HeadlessOptions& options = {});
    ~Headless();

    Engine& engine() { return *m_engine; }
    Director& director() { return m_engine->director(); }
    RecordingSoundPlayer& sound() { return m_sound; }
    MemorySettings& settings() { return m_settings; }
    RecordingLog& log() { return m_log; }

    static constexpr double kFrame = 1.0 / 60;
    void stepFrames(int n);
    /// Steps whole frames until at least `seconds` have passed (rounded to the nearest frame).
    void stepSeconds(double seconds);
    /// Began, one frame, ended at the same point.
    void tap(Vec2 p);
    /// Began at a, a move each frame along the line for `seconds`, ended at b.
    void drag(Vec2 a, Vec2 b, double seconds);
    void down(Vec2 p) { director().touchBegan(p); }
    void move(Vec2 p) { director().touchMoved(p); }
    void up(Vec2 p) { director().touchEnded(p); }
    void back() { director().backKeyReleased(); }

    /// The running scene's node list (see dumpNodes).
    nlohmann::json dumpNodes() const;

  private:
    RecordingSoundPlayer m_sound;
    MemorySettings m_settings;
    RecordingLog m_log;
    FixedTextMeasurer m_text;
    PngHeaderPictureInfo m_pictures;
    std::unique_ptr<FolderAssets> m_assets;
    std::unique_ptr<Engine> m_engine;
};

/// An empty scene under a game class name: stands in for a scene a test does not build (the
/// board a game pops back to, the menu a board hands over to).
class NamedScene : public Scene {
  public:
    explicit NamedScene(std::string name) : m_name(std::move(name)) {}
    const char* sceneName() const override { return m_name.c_str(); }

  private:
    std::string m_name;
};

/// Every node of `scene` in draw order, each with type, picture, text, tag, box (world
/// [x0, y0, x1, y1]), x, y, visible, shown, opacity, scale [sx, sy], rotation, z, touch
/// (true/false for buttons and scroll views, null otherwise) and actions (running count).
nlohmann::json dumpNodes(const Scene& scene);

/// Finds nodes in a scene, for tests: depth-first, draw order.
Node* findNode(Node& root, const std::function<bool(Node&)>& pred);
std::vector<Node*> findNodes(Node& root, const std::function<bool(Node&)>& pred);
/// The first sprite or button showing this picture.
Node* findByPicture(Node& root, const std::string& picture);

}  // namespace tp
