// What a frame costs on the desktop backend, headless on the software rasteriser:
//  - the engine's CPU per frame (one step and one draw-list build) for a busy screen of 1,000
//    animated sprites and for a jigsaw-like screen of 72 clipped pieces;
//  - the whole frame (step, draw list, render, finish) for 2,000 animated 64 px sprites, against
//    a reference that draws the same quads from one prepared vertex buffer with one draw call,
//    timed in the same run; the counter "ratio" is frame time / reference time;
//  - draw calls, quads and overdraw (blended pixels / screen pixels) of each scene.
//
//     build/bin/backend_sdl_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "backends/gles2/image.h"
#include "backends/gles2/picture_info.h"
#include "backends/gles2/text.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/folder_assets.h"
#include "engine/sprite.h"
#include "engine/twins.h"
#include "gl_api.h"
#include "gl_programs.h"

namespace {

using namespace tp;
using Clock = std::chrono::steady_clock;

constexpr int kPieces = 36;

void writePicture(const std::string& path, int w, int h, auto fill) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fill(x, y, &px[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    gles2::savePng(path, w, h, px.data());
}

// A round-ish shape with a soft rim, like a cut-out: opaque inside, clear outside.
void blob(int x, int y, int n, uint8_t* p, uint8_t r, uint8_t g, uint8_t b) {
    float dx = (float(x) + 0.5f) / float(n) * 2 - 1, dy = (float(y) + 0.5f) / float(n) * 2 - 1;
    float d = std::sqrt(dx * dx + dy * dy);
    float a = std::clamp((1.0f - d) * 8, 0.0f, 1.0f);
    p[0] = r, p[1] = g, p[2] = b, p[3] = uint8_t(a * 255);
}

/// The pictures the scenes use, written once into a temporary folder.
struct Pack {
    Pack() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tp-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        writePicture(dir + "/Sprite64.png", 64, 64,
                     [](int x, int y, uint8_t* p) { blob(x, y, 64, p, 250, 180, 40); });
        writePicture(dir + "/Full.png", 600, 600, [](int x, int y, uint8_t* p) {
            p[0] = uint8_t(x * 255 / 600), p[1] = uint8_t(y * 255 / 600), p[2] = 128, p[3] = 255;
        });
        for (int k = 1; k <= kPieces; ++k) {
            writePicture(dir + "/Mask_" + std::to_string(k) + ".png", 140, 140,
                         [](int x, int y, uint8_t* p) { blob(x, y, 140, p, 255, 255, 255); });
            writePicture(dir + "/Outline_" + std::to_string(k) + ".png", 140, 140,
                         [](int x, int y, uint8_t* p) {
                             blob(x, y, 140, p, 60, 40, 20);
                             float dx = float(x) - 70, dy = float(y) - 70;
                             if (std::sqrt(dx * dx + dy * dy) < 64) p[3] = 0;  // a rim only
                         });
        }
    }
    ~Pack() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

/// One headless window for the whole run, and an engine per benchmark.
struct World {
    World() : log(false), assets(pack.dir, log), measurer(fonts) {
        sdl::PlatformOptions o;
        o.headless = true;
        std::string error;
        platform = sdl::SdlPlatform::create(o, assets, fonts, &error);
        // The benchmarks' own GL calls (finish, the reference drawing) go to the same context.
        if (!platform || !gl.load(&SDL_GL_GetProcAddress, &error)) {
            std::fprintf(stderr, "no headless window: %s\n", error.c_str());
            platform.reset();
        }
    }
    static World& get() {
        static World w;
        return w;
    }
    std::unique_ptr<Engine> newEngine() {
        EngineServices s{&pictures, &measurer, &sound, &settings, &assets, &log};
        auto e = std::make_unique<Engine>(s, 7);
        platform->attach(*e);
        return e;
    }
    Pack pack;
    RecordingLog log;
    FolderAssets assets;
    gles2::FontCache fonts;
    gles2::TextMeasurer measurer;
    gles2::PictureInfo pictures;
    RecordingSoundPlayer sound;
    MemorySettings settings;
    std::unique_ptr<sdl::SdlPlatform> platform;
    gles2::GlApi gl;
};

// Sprites moving to and fro; the busy screen also pulses them (half size, so it is not all
// overdraw), the fill-rate screen keeps them at 64 px so its quads stay the reference's.
void busySprites(Scene& scene, int count, bool pulse) {
    for (int i = 0; i < count; ++i) {
        auto* sp = scene.addChild(Sprite::create("Sprite64.png"), i % 7);
        sp->setPosition(20.0f + float(i % 40) * 25, 20.0f + float((i / 40) % 30) * 25);
        sp->runAction(act::repeatForever(act::sequence(
            act::moveBy(1.0 + i % 5 * 0.1, {20, 10}), act::moveBy(1.0 + i % 5 * 0.1, {-20, -10}))));
        if (!pulse) continue;
        sp->setScale(0.5f);
        sp->runAction(act::repeatForever(
            act::sequence(act::scaleTo(1.5, 0.45f), act::backOut(act::scaleTo(1.5, 0.5f)))));
    }
}

// 36 pieces on the board at full size and 36 small ones in a tray, each a clipping node of the
// whole picture through its own mask, with an outline on top; a few are jumping.
void jigsawPieces(Scene& scene) {
    scene.addChild(Sprite::create("Full.png"), 0)->setPosition(400, 384);
    for (int tray = 0; tray < 2; ++tray) {
        for (int k = 1; k <= kPieces; ++k) {
            int col = (k - 1) % 6, row = (k - 1) / 6;
            auto clip =
                ClippingNode::create(Sprite::create("Mask_" + std::to_string(k) + ".png"), 0);
            auto* piece = scene.addChild(std::move(clip), 5);
            Vec2 home{150.0f + float(col) * 100, 134.0f + float(row) * 100};
            auto* pic = piece->addChild(Sprite::create("Full.png"), 0);
            pic->setPosition(400 - home.x, 384 - home.y);
            piece->addChild(Sprite::create("Outline_" + std::to_string(k) + ".png"), 3);
            if (tray == 0) {
                piece->setPosition(home);
            } else {
                piece->setPosition(900, 100.0f + float(k % 4) * 180);
                piece->setScale(0.45f);
                if (k % 9 == 0)
                    piece->runAction(act::repeatForever(act::sequence(
                        act::jumpTo(0.8, {880, 300}, 60, 1), act::jumpTo(0.8, {900, 100}, 60, 1))));
            }
        }
    }
}

struct Bench {
    explicit Bench(void (*fill)(Scene&, int), int arg) : world(World::get()) {
        engine = world.newEngine();
        auto s = std::make_unique<Scene>();
        scene = s.get();
        engine->director().runWithScene(std::move(s));
        fill(*scene, arg);
        engine->director().step(1.0 / 60);
    }
    ~Bench() { engine.reset(); }
    World& world;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

void sprites1000(Scene& s, int n) {
    busySprites(s, n, true);
}
void sprites64(Scene& s, int n) {
    busySprites(s, n, false);
}
void pieces(Scene& s, int) {
    jigsawPieces(s);
}

void reportFrame(benchmark::State& state, sdl::SdlPlatform& p) {
    const auto& st = p.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["quads"] = st.quads;
    state.counters["stencil_quads"] = st.stencilQuads;
    state.counters["overdraw"] = st.overdraw();
}

// Engine CPU: step and draw-list build, no GL.
void engineCpu(benchmark::State& state, void (*fill)(Scene&, int)) {
    Bench b(fill, int(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        b.engine->director().step(1.0 / 60);
        b.engine->director().buildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["list_quads"] = double(list.quads.size());
    // One rendered frame for the draw-call and overdraw figures.
    b.world.platform->draw();
    reportFrame(state, *b.world.platform);
}

BENCHMARK_CAPTURE(engineCpu, Sprites, sprites1000)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engineCpu, JigsawPieces, pieces)->Arg(72)->Unit(benchmark::kMicrosecond);

// The same quads as the renderer's, prepared once in a vertex buffer and drawn with one call
// of the renderer's own shader and blending: the least a frame of them can cost.
class Reference {
  public:
    Reference(const gles2::GlApi& gl, const DrawList& list, const std::string& picture) : m_gl(gl) {
        std::string error;
        m_programs.create(gl, &error);
        struct V {
            float x, y, u, v;
            uint8_t rgba[4];
        };
        std::vector<V> verts;
        std::vector<uint16_t> idx;
        for (const DrawQuad& q : list.quads) {
            auto base = uint16_t(verts.size());
            const float c[4][4] = {
                {0, 0, 0, 1}, {q.width, 0, 1, 1}, {0, q.height, 0, 0}, {q.width, q.height, 1, 0}};
            for (auto& k : c) {
                Vec2 p = q.transform.apply({k[0], k[1]});
                verts.push_back({p.x, p.y, k[2], k[3], {255, 255, 255, 255}});
            }
            for (int d : {0, 1, 2, 2, 1, 3}) idx.push_back(uint16_t(base + d));
        }
        m_count = GLsizei(idx.size());
        gl.GenBuffers(1, &m_vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V)), verts.data(),
                      GL_STATIC_DRAW);
        gl.GenBuffers(1, &m_ibo);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(),
                      GL_STATIC_DRAW);
        auto img = gles2::loadPicture(picture);
        gl.GenTextures(1, &m_tex);
        gl.BindTexture(GL_TEXTURE_2D, m_tex);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img->width, img->height, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, img->rgba.data());
        m_stride = sizeof(V);
    }
    ~Reference() {
        m_gl.DeleteBuffers(1, &m_vbo);
        m_gl.DeleteBuffers(1, &m_ibo);
        m_gl.DeleteTextures(1, &m_tex);
        m_programs.destroy(m_gl);
    }
    void draw() const {
        const gles2::GlApi& gl = m_gl;
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(m_programs.quad().id);
        gl.Uniform4f(m_programs.quad().projection, 2.0f / 1024, 2.0f / 768, -1, -1);
        gl.BindTexture(GL_TEXTURE_2D, m_tex);
        gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        for (GLuint a : {gles2::kAttrPosition, gles2::kAttrTexCoord, gles2::kAttrColor})
            gl.EnableVertexAttribArray(a);
        gl.VertexAttribPointer(gles2::kAttrPosition, 2, GL_FLOAT, GL_FALSE, m_stride, nullptr);
        gl.VertexAttribPointer(gles2::kAttrTexCoord, 2, GL_FLOAT, GL_FALSE, m_stride,
                               reinterpret_cast<const void*>(8));
        gl.VertexAttribPointer(gles2::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, m_stride,
                               reinterpret_cast<const void*>(16));
        gl.DrawElements(GL_TRIANGLES, m_count, GL_UNSIGNED_SHORT, nullptr);
        gl.Finish();
    }

  private:
    const gles2::GlApi& m_gl;
    gles2::GlPrograms m_programs;
    GLuint m_vbo = 0, m_ibo = 0, m_tex = 0;
    GLsizei m_count = 0;
    GLsizei m_stride = 0;
};

// The whole frame of 2,000 moving 64 px sprites (step, draw list, render, finish), and in the
// same iterations the reference drawing of the same quads.
void wholeFrameVsReference(benchmark::State& state) {
    Bench b(sprites64, int(state.range(0)));
    sdl::SdlPlatform& p = *b.world.platform;
    const gles2::GlApi& gl = b.world.gl;
    p.draw();
    Reference ref(gl, p.drawList(), b.world.pack.dir + "/Sprite64.png");
    double frameSeconds = 0, refSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.engine->director().step(1.0 / 60);
        p.draw();
        gl.Finish();
        auto t1 = Clock::now();
        ref.draw();
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        refSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    auto n = double(state.iterations());
    state.counters["frame_ms"] = frameSeconds / n * 1e3;
    state.counters["reference_ms"] = refSeconds / n * 1e3;
    state.counters["ratio"] = refSeconds > 0 ? frameSeconds / refSeconds : 0;
    p.draw();
    reportFrame(state, p);
}
BENCHMARK(wholeFrameVsReference)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole frame of the two other screens, for their draw calls and overdraw in context.
void wholeFrame(benchmark::State& state, void (*fill)(Scene&, int)) {
    Bench b(fill, int(state.range(0)));
    sdl::SdlPlatform& p = *b.world.platform;
    const gles2::GlApi& gl = b.world.gl;
    for (auto _ : state) {
        b.engine->director().step(1.0 / 60);
        p.draw();
        gl.Finish();
    }
    reportFrame(state, p);
}
BENCHMARK_CAPTURE(wholeFrame, Sprites, sprites1000)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeFrame, JigsawPieces, pieces)->Arg(72)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!World::get().platform) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
