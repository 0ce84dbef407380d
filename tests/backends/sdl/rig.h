// A headless window with a real engine on it, over a temporary folder of pictures the test
// writes itself. Pixels are read back from the frame just drawn.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/gles2/image.h"
#include "backends/gles2/picture_info.h"
#include "backends/gles2/text.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/director.h"
#include "engine/folder_assets.h"
#include "engine/scene.h"
#include "engine/twins.h"

namespace tp::sdl::test {

using gles2::loadPicture;
using gles2::savePng;
using gles2::TextMeasurer;
using gles2::TextRaster;

/// A folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tp-sdl-XXXXXX").string();
        m_path = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

/// A straight-alpha RGBA colour.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// Writes a w x h picture whose pixel (x, y) (y from the top) is fill(x, y).
template <class Fill>
void writePicture(const std::string& path, int w, int h, Fill fill) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = fill(x, y);
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    std::string error;
    ASSERT_TRUE(savePng(path, w, h, px.data(), &error)) << error;
}

inline void writeSolid(const std::string& path, int w, int h, Rgba c) {
    writePicture(path, w, h, [c](int, int) { return c; });
}

/// A PNG whose header declares w x h and whose image data is a few bytes: what a damaged or
/// hostile file looks like to a decoder that trusts the header.
inline void writeDeclaredSize(const std::string& path, uint32_t w, uint32_t h) {
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
    };
    // 8-bit RGBA, no interlace; then an empty deflate stream and the end.
    const std::string ihdr = be32(w) + be32(h) + std::string{8, 6, 0, 0, 0};
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                            chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
                            chunk("IEND", "");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
}

class Rig {
  public:
    explicit Rig(int width = 1024, int height = 768) : m_log(false), m_measurer(m_fonts) {
        m_assets = std::make_unique<FolderAssets>(m_dir.path(), m_log);
        PlatformOptions o;
        o.width = width;
        o.height = height;
        // TP_TEST_WINDOWED=1 runs the same checks in a real window (under Xvfb in CI).
        const char* windowed = std::getenv("TP_TEST_WINDOWED");
        o.headless = !(windowed && std::string(windowed) == "1");
        std::string error;
        m_platform = SdlPlatform::create(o, *m_assets, m_fonts, &error);
        EXPECT_TRUE(m_platform) << error;
        restartEngine();
    }
    /// Replaces the engine with a new one on the same window and services.
    void restartEngine() {
        m_engine.reset();
        EngineServices s;
        s.pictures = &m_pictures;
        s.text = &m_measurer;
        s.sound = &m_sound;
        s.settings = &m_settings;
        s.assets = m_assets.get();
        s.log = &m_log;
        m_engine = std::make_unique<Engine>(s, 1);
        if (m_platform) m_platform->attach(*m_engine);
    }
    ~Rig() {
        m_engine.reset();
        m_platform.reset();
    }
    bool ok() const { return m_platform != nullptr; }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    Engine& engine() { return *m_engine; }
    Director& director() { return m_engine->director(); }
    SdlPlatform& platform() { return *m_platform; }
    RecordingLog& log() { return m_log; }
    FontCache& fonts() { return m_fonts; }

    /// Runs `scene`, steps one frame and draws it.
    template <class S>
    S* show(std::unique_ptr<S> scene) {
        S* raw = scene.get();
        director().runWithScene(std::move(scene));
        director().step(1.0 / 60);
        frame();
        return raw;
    }
    /// Draws the current state and reads it back.
    void frame() {
        m_platform->draw();
        m_pixels = m_platform->renderer().readPixels();
    }
    /// The pixel (x, y) of the frame, origin bottom left like the design space.
    Rgba pixel(int x, int y) const {
        int w = m_platform->renderer().viewportWidth(), h = m_platform->renderer().viewportHeight();
        if (x < 0 || y < 0 || x >= w || y >= h) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the frame";
            return {};
        }
        const uint8_t* p = &m_pixels[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// The pixel under the design point (x, y): the same as pixel() on a window of the design
    /// size.
    Rgba at(int x, int y) const {
        int w = m_platform->renderer().viewportWidth(), h = m_platform->renderer().viewportHeight();
        return pixel(x * w / 1024, y * h / 768);
    }
    const RenderStats& stats() const { return m_platform->stats(); }
    /// The frame last read back: RGBA rows from the top.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

  private:
    TempDir m_dir;
    RecordingLog m_log;
    FontCache m_fonts;
    TextMeasurer m_measurer;
    gles2::PictureInfo m_pictures;
    RecordingSoundPlayer m_sound;
    MemorySettings m_settings;
    std::unique_ptr<FolderAssets> m_assets;
    std::unique_ptr<SdlPlatform> m_platform;
    std::unique_ptr<Engine> m_engine;
    std::vector<uint8_t> m_pixels;
};

/// Within ±1 level per channel (blending rounds).
inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 1) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
        d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "), want ("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

}  // namespace tp::sdl::test
