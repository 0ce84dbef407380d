// What a frame of the jigsaw costs in its heaviest state: 36 pieces, half of them placed, one
// being dragged across the board, on the real asset pack, headless on the desktop backend.
//  - engine CPU per frame: the touch move, one step and one draw-list build;
//  - the whole frame: the same plus rendering and waiting for the GPU (software rasteriser);
//  - draw calls, quads, stencil quads and overdraw (blended pixels / screen pixels);
//  - building the 36-piece scene;
//  - the 25-piece mid-drag frame against a raw-GL floor that draws the same visible quads.
//
//     build/bin/jigsaw_bench                 (TP_ASSETS_DIR picks another pack)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/globals.h"
#include "backends/gles2/picture_info.h"
#include "backends/gles2/text.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/director.h"
#include "engine/folder_assets.h"
#include "engine/twins.h"
#include "games/jigsaw/play_l3.h"
#include "gl_api.h"
#include "raw_gl_replay.h"

namespace {

using namespace tp;

std::string assetsDir() {
    const char* env = std::getenv("TP_ASSETS_DIR");
    return env && *env ? env : TP_BENCH_ASSETS_DIR;
}

class BoardStandIn : public Scene {};

/// One headless window for the whole run.
struct World {
    World() : assets(assetsDir(), log), measurer(fonts) {
        sdl::PlatformOptions o;
        o.headless = true;
        o.vsync = false;
        std::string error;
        platform = sdl::SdlPlatform::create(o, assets, fonts, &error);
        if (!platform) std::fprintf(stderr, "no headless window: %s\n", error.c_str());
    }
    static World& get() {
        static World w;
        return w;
    }
    RecordingLog log;
    FolderAssets assets;
    gles2::FontCache fonts;
    gles2::TextMeasurer measurer;
    gles2::PictureInfo pictures;
    RecordingSoundPlayer sound;
    MemorySettings settings;
    std::unique_ptr<sdl::SdlPlatform> platform;
};

/// A jigsaw played half way, with a piece picked up from the tray (36 pieces by default; the
/// piece-count choice 5 is 25 pieces).
struct MidDrag {
    explicit MidDrag(int storeCut = 6, int placed = 18) : world(World::get()) {
        EngineServices s{&world.pictures, &world.measurer, &world.sound,
                         &world.settings, &world.assets,   &world.log};
        engine = std::make_unique<Engine>(s, 7);
        world.platform->attach(*engine);
        resetGameValues();
        SCALE_X = 1;
        LEVEL_STORE = 4;
        STORE_CUT1 = storeCut;
        Director& d = engine->director();
        d.runWithScene(std::make_unique<BoardStandIn>());
        step(1);
        d.pushScene(Play_L3::createScene());
        step(1);
        game = dynamic_cast<Play_L3*>(d.runningScene());
        for (int k = 0; k < placed; ++k) placeOne();
        untilPlay();
        const int i = inTray();
        d.touchBegan(boxAt(i));
        step(1);
        d.touchMoved({400, 400});
        step(2);
    }
    ~MidDrag() {
        // The engine's textures belong to this engine; the window outlives it.
        engine.reset();
    }
    void step(int frames) {
        for (int f = 0; f < frames; ++f) engine->director().step(1.0 / 60);
    }
    void untilPlay() {
        for (int f = 0; f < 60 * 15 && !game->playEnabled(); ++f) step(1);
    }
    int inTray() {
        for (Vec2 slot : game->traySlots())
            for (int i = 0; i < game->pieceCount(); ++i) {
                Sprite* box = game->piece(i).trayBox;
                if (box->tag() == 0 && box->isVisible() && box->position() == slot) return i;
            }
        return -1;
    }
    Vec2 boxAt(int i) { return game->piece(i).trayBox->position(); }
    void placeOne() {
        untilPlay();
        const int i = inTray();
        if (i < 0) return;
        const Vec2 home = game->playingBoard()->convertToWorldSpace(game->homePositions()[i]);
        Director& d = engine->director();
        d.touchBegan(boxAt(i));
        step(1);
        d.touchMoved(home);
        step(1);
        d.touchEnded(home);
        step(1);
    }
    /// The finger keeps moving, as in a real drag: to and fro over the board.
    void moveFinger(int frame) {
        const float x = 250 + 10 * float((frame % 40) < 20 ? frame % 20 : 20 - frame % 20);
        engine->director().touchMoved({x, 400});
    }

    World& world;
    std::unique_ptr<Engine> engine;
    Play_L3* game = nullptr;
};

void report(benchmark::State& state, sdl::SdlPlatform& p) {
    const auto& st = p.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["quads"] = st.quads;
    state.counters["stencil_quads"] = st.stencilQuads;
    state.counters["overdraw"] = st.overdraw();
}

void BM_Jigsaw36_EngineCpu_MidDrag(benchmark::State& state) {
    MidDrag m;
    if (!m.world.platform || m.game == nullptr || m.game->pickedPiece() == 100) {
        state.SkipWithError("no jigsaw mid-drag");
        return;
    }
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        m.moveFinger(frame++);
        m.engine->director().step(1.0 / 60);
        m.engine->director().buildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["list_quads"] = double(list.quads.size());
    state.counters["list_culled"] = double(list.culled);
    m.world.platform->draw();
    report(state, *m.world.platform);
}
BENCHMARK(BM_Jigsaw36_EngineCpu_MidDrag)->Unit(benchmark::kMicrosecond);

void BM_Jigsaw36_WholeFrame_MidDrag(benchmark::State& state) {
    MidDrag m;
    gles2::GlApi gl;
    std::string error;
    if (!m.world.platform || m.game == nullptr || m.game->pickedPiece() == 100 ||
        !gl.load(&SDL_GL_GetProcAddress, &error)) {
        state.SkipWithError(("no jigsaw mid-drag " + error).c_str());
        return;
    }
    sdl::SdlPlatform& p = *m.world.platform;
    int frame = 0;
    for (auto _ : state) {
        m.moveFinger(frame++);
        m.engine->director().step(1.0 / 60);
        p.draw();
        gl.Finish();
    }
    report(state, p);
}
BENCHMARK(BM_Jigsaw36_WholeFrame_MidDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The 25-piece mid-drag frame against its floor, in the same run: the renderer's whole frame
// (draw list read, culled, batched, uploaded, drawn) and the same frame's visible quads, as the
// renderer recorded them (GlRenderer::drawnQuads), drawn straight through GL by RawGlReplay:
// its own two tiny programs, one buffer upload, one draw per run of equal state. The two take
// turns frame by frame, so load on the machine falls on both alike; the replay's read-back must
// equal the frame's, or the floor would not be doing the same work.
struct Floor25 {
    Floor25() : m(5, 12) {
        std::string error;
        ok = m.world.platform && m.game && m.game->pickedPiece() != 100 &&
             gl.load(&SDL_GL_GetProcAddress, &error);
        // The same frame again and again, drawn whole each time straight to the screen (not as
        // "nothing changed" into the kept frame), as the replay draws it.
        if (ok) m.world.platform->renderer().setKeptFrame(false);
    }
    MidDrag m;
    gles2::GlApi gl;
    bool ok = false;
};

void BM_Jigsaw25_FrameVsRawGlFloor_MidDrag(benchmark::State& state) {
    Floor25 f;
    if (!f.ok) {
        state.SkipWithError("no 25-piece jigsaw mid-drag");
        return;
    }
    sdl::SdlPlatform& p = *f.m.world.platform;
    gles2::GlRenderer& r = p.renderer();
    p.draw();
    f.gl.Finish();
    const std::vector<uint8_t> frame = r.readPixels();
    const auto quads = r.drawnQuads();
    gles2::RawGlReplay floor;
    std::string error;
    if (!floor.load(f.gl, quads, r.viewportWidth(), r.viewportHeight(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    floor.draw();
    f.gl.Finish();
    const std::vector<uint8_t> replayed = r.readPixels();
    size_t differing = 0;
    for (size_t i = 0; i + 3 < frame.size() && i + 3 < replayed.size(); i += 4)
        differing += !std::equal(&frame[i], &frame[i] + 4, &replayed[i]);
    if (differing > 0 || frame.size() != replayed.size()) {
        state.SkipWithError(
            ("the replay differs from the frame in " + std::to_string(differing) + " pixels")
                .c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        p.draw();
        f.gl.Finish();
        const auto t1 = Clock::now();
        floor.draw();
        f.gl.Finish();
        const auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    report(state, p);
    const double n = double(state.iterations());
    state.counters["frame_ms"] = 1000 * frameSeconds / n;
    state.counters["floor_ms"] = 1000 * floorSeconds / n;
    state.counters["ratio"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
    state.counters["floor_draws"] = double(floor.runs());
    state.counters["floor_state_calls"] = double(floor.stateCalls());
    state.counters["visible_quads"] = double(quads.size());
}
BENCHMARK(BM_Jigsaw25_FrameVsRawGlFloor_MidDrag)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Building the scene for 36 pieces (432 nodes), as a piece-count button or the picker does.
void BM_Jigsaw36_Build(benchmark::State& state) {
    World& world = World::get();
    EngineServices s{&world.pictures, &world.measurer, &world.sound,
                     &world.settings, &world.assets,   &world.log};
    auto engine = std::make_unique<Engine>(s, 7);
    resetGameValues();
    SCALE_X = 1;
    LEVEL_STORE = 4;
    STORE_CUT1 = 6;
    for (auto _ : state) {
        auto scene = Play_L3::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_Jigsaw36_Build)->Unit(benchmark::kMillisecond);

}  // namespace
