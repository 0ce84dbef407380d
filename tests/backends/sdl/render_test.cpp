// Pixels read back from the headless renderer, drawing real scene graphs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>

#include "backends/gles2/picture_prefetch.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "gl_api.h"
#include "gl_textures.h"
#include "raw_gl_replay.h"
#include "rig.h"

namespace tp::sdl::test {
namespace {

TEST(Render, SpriteCoversExactlyItsBoxWithItsOpacity) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    auto* s = scene->addChild(Sprite::create("red.png"));
    s->setPosition(100, 200);  // centred: covers x 92..108, y 192..208
    auto* faded = scene->addChild(Sprite::create("red.png"));
    faded->setPosition(300, 200);
    faded->setOpacity(128);
    rig.show(std::move(scene));

    EXPECT_TRUE(near(rig.at(100, 200), kRed));
    EXPECT_TRUE(near(rig.at(92, 192), kRed));
    EXPECT_TRUE(near(rig.at(107, 207), kRed));
    EXPECT_TRUE(near(rig.at(91, 200), kBlack));
    EXPECT_TRUE(near(rig.at(108, 200), kBlack));
    EXPECT_TRUE(near(rig.at(100, 191), kBlack));
    EXPECT_TRUE(near(rig.at(100, 208), kBlack));
    EXPECT_TRUE(near(rig.at(300, 200), {128, 0, 0, 255}));
}

TEST(Render, DesignAreaStretchesToTheWholeWindow) {
    Rig rig(2048, 768);  // x twice, y once (in a window smaller than that, scaled down)
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("red.png"))->setPosition(1016, 760);  // the top-right corner
    rig.show(std::move(scene));
    // The sprite covers design x 1008..1024, y 752..768: in pixels, the same share of the window.
    int w = rig.platform().drawableWidth(), h = rig.platform().drawableHeight();
    int x0 = int(std::lround(1008.0 * w / 1024)), y0 = int(std::lround(752.0 * h / 768));
    if (!rig.platform().headless()) {
        EXPECT_LT(w, 2048);
    } else {
        EXPECT_EQ(x0, 2016);
    }
    // A scaled-down window puts edges between pixel centres: look a pixel clear of them.
    int m = rig.platform().headless() ? 0 : 1;
    EXPECT_TRUE(near(rig.pixel(w - 1, h - 1), kRed));
    EXPECT_TRUE(near(rig.pixel(x0 + m, y0 + m), kRed));
    EXPECT_TRUE(near(rig.pixel(x0 - 1 - m, (y0 + h) / 2), kBlack));
    EXPECT_TRUE(near(rig.pixel((x0 + w) / 2, y0 - 1 - m), kBlack));
}

TEST(Render, TransparentEdgesBlendWithoutDarkFringes) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // White where opaque, and red colour under zero alpha: a renderer that filters straight
    // alpha would bleed the hidden red into the edge.
    writePicture(rig.file("edge.png"), 8, 8, [](int x, int) {
        return x < 4 ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 0, 0};
    });
    writeSolid(rig.file("white.png"), 64, 64, kWhite);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("white.png"))->setPosition(200, 200);
    auto* s = scene->addChild(Sprite::create("edge.png"));
    s->setPosition(200, 200);
    s->setScale(4.5f);  // magnified: filtering mixes opaque and clear texels
    rig.show(std::move(scene));
    for (int x = 182; x < 218; ++x) EXPECT_TRUE(near(rig.at(x, 200), kWhite)) << "x " << x;
}

struct ClipCase {
    const char* name;
    float threshold;
    bool weakShows;    // left band, alpha 0.2
    bool strongShows;  // right band, alpha 0.8
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ClipThreshold : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipThreshold, ContentShowsWhereTheStencilIsMoreOpaque) {
    const ClipCase& c = GetParam();
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // 32 x 16: the left half alpha 51, the right half alpha 204.
    writePicture(rig.file("bands.png"), 32, 16, [](int x, int) {
        return Rgba{255, 255, 255, uint8_t(x < 16 ? 51 : 204)};
    });
    writeSolid(rig.file("green.png"), 64, 64, kGreen);
    auto scene = std::make_unique<Scene>();
    auto* clip = scene->addChild(ClippingNode::create(Sprite::create("bands.png"), c.threshold));
    clip->setPosition(500, 400);  // stencil centred here: x 484..516, y 392..408
    clip->addChild(Sprite::create("green.png"));
    rig.show(std::move(scene));

    EXPECT_TRUE(near(rig.at(490, 400), c.weakShows ? kGreen : kBlack));
    EXPECT_TRUE(near(rig.at(510, 400), c.strongShows ? kGreen : kBlack));
    // Content outside the stencil never shows, and the stencil itself is never seen.
    EXPECT_TRUE(near(rig.at(500, 420), kBlack));
    EXPECT_TRUE(near(rig.at(478, 400), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ClipThreshold,
                         ::testing::Values(ClipCase{"zero", 0.0f, true, true},
                                           ClipCase{"half", 0.5f, false, true},
                                           ClipCase{"below_strong", 0.75f, false, true},
                                           ClipCase{"high", 0.9f, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Render, NestedClipsShowOnlyTheIntersectionAndThenLetGo) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("mask.png"), 40, 40, kWhite);
    writeSolid(rig.file("green.png"), 200, 200, kGreen);
    writeSolid(rig.file("red.png"), 200, 200, kRed);
    // The inner mask's left quarter is faint (alpha 51), below the inner clip's threshold.
    writePicture(rig.file("inner.png"), 40, 40, [](int x, int) {
        return Rgba{255, 255, 255, uint8_t(x < 10 ? 51 : 255)};
    });
    auto scene = std::make_unique<Scene>();
    // Outer mask x 180..220 (clip at 200,300); inner mask shifted 20 right: x 200..240, its
    // faint band x 200..210.
    auto* outer = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
    outer->setPosition(200, 300);
    auto* inner = outer->addChild(ClippingNode::create(Sprite::create("inner.png"), 0.5f));
    inner->setPosition(20, 0);
    inner->addChild(Sprite::create("green.png"));
    // Outer content drawn after the inner clip, across the inner mask: the inner clip must
    // have handed those pixels back to the outer one.
    writeSolid(rig.file("blue.png"), 10, 10, kBlue);
    outer->addChild(Sprite::create("blue.png"), 1)->setPosition(10, -10);  // x 205..215, y 285..295
    // A second clip after the nested pair, overlapping both: it shows only through its own
    // mask, whatever the first ones left in the stencil.
    auto* later = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
    later->setPosition(230, 320);  // x 210..250, y 300..340
    later->addChild(Sprite::create("red.png"));
    // And a plain sprite after all clips is not clipped at all.
    scene->addChild(Sprite::create("green.png"))->setPosition(600, 600);
    rig.show(std::move(scene));

    EXPECT_TRUE(near(rig.at(218, 290), kGreen));  // in both masks
    EXPECT_TRUE(near(rig.at(210, 290), kBlue));   // the outer's later content
    EXPECT_TRUE(near(rig.at(203, 305), kBlack));  // both masks, the inner one too faint
    EXPECT_TRUE(near(rig.at(207, 290), kBlue));   // ... where the outer's content still shows
    EXPECT_TRUE(near(rig.at(190, 290), kBlack));  // outer only
    EXPECT_TRUE(near(rig.at(230, 290), kBlack));  // inner only
    EXPECT_TRUE(near(rig.at(215, 310), kRed));    // the later clip, over the first ones
    EXPECT_TRUE(near(rig.at(245, 335), kRed));
    EXPECT_TRUE(near(rig.at(195, 310), kBlack));  // in the outer mask, outside the later one
    EXPECT_TRUE(near(rig.at(255, 320), kBlack));
    EXPECT_TRUE(near(rig.at(600, 650), kGreen));
    EXPECT_TRUE(near(rig.at(520, 520), kGreen));
}

TEST(Render, MoreClipsThanStencilValuesStillClipEachToItsMask) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // 24 x 24 with only the middle 8 x 8 opaque, so the boxes of neighbouring masks overlap.
    writePicture(rig.file("mask.png"), 24, 24, [](int x, int y) {
        bool in = x >= 8 && x < 16 && y >= 8 && y < 16;
        return Rgba{255, 255, 255, uint8_t(in ? 255 : 0)};
    });
    writeSolid(rig.file("green.png"), 24, 24, kGreen);
    writeSolid(rig.file("red.png"), 24, 24, kRed);
    auto scene = std::make_unique<Scene>();
    // 600 pieces in a grid, more than a stencil has values. Each picture reaches 12 units out,
    // over the right half of the opaque part of the mask before it, which must keep its colour.
    for (int i = 0; i < 600; ++i) {
        auto* clip = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
        clip->setPosition(20.0f + float(i % 40) * 12, 20.0f + float(i / 40) * 12);
        clip->addChild(Sprite::create(i % 2 ? "red.png" : "green.png"));
    }
    rig.show(std::move(scene));
    for (int i = 0; i < 600; i += 7) {
        int x = 20 + (i % 40) * 12, y = 20 + (i / 40) * 12;
        Rgba own = i % 2 ? kRed : kGreen;
        EXPECT_TRUE(near(rig.at(x - 2, y), own)) << "piece " << i;
        EXPECT_TRUE(near(rig.at(x + 2, y), own)) << "piece " << i;
        EXPECT_TRUE(near(rig.at(x + 6, y + 6), kBlack)) << "gap after piece " << i;
    }
    EXPECT_EQ(rig.stats().quads, 600u);
}

TEST(Render, ScrollViewShowsOnlyInsideItsBoundsAlsoInsideAClip) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("blue.png"), 400, 400, kBlue);
    writeSolid(rig.file("mask.png"), 50, 100, kWhite);
    auto scene = std::make_unique<Scene>();
    auto* view = scene->addChild(ScrollView::create({100, 100}));
    view->setPosition(300, 300);
    view->setInnerSize({400, 400});
    view->addChild(Sprite::create("blue.png"))->setPosition(200, 200);
    // The same inside a clip whose mask covers only the left half of the view.
    auto* clip = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
    clip->stencil()->setPosition(625, 350);
    auto* clipped = clip->addChild(ScrollView::create({100, 100}));
    clipped->setPosition(600, 300);
    clipped->setInnerSize({400, 400});
    clipped->addChild(Sprite::create("blue.png"))->setPosition(200, 200);
    rig.show(std::move(scene));

    EXPECT_TRUE(near(rig.at(350, 350), kBlue));
    EXPECT_TRUE(near(rig.at(301, 399), kBlue));
    EXPECT_TRUE(near(rig.at(299, 350), kBlack));
    EXPECT_TRUE(near(rig.at(400, 350), kBlack));
    EXPECT_TRUE(near(rig.at(350, 299), kBlack));
    EXPECT_TRUE(near(rig.at(350, 400), kBlack));

    EXPECT_TRUE(near(rig.at(620, 350), kBlue));
    EXPECT_TRUE(near(rig.at(670, 350), kBlack));  // in the view, outside the mask
    EXPECT_TRUE(near(rig.at(620, 420), kBlack));  // in the mask's column, outside the view
}

// The frame's drawn quads replayed through raw GL (the benchmarks' floor) give the same pixels:
// a scene with every kind of state the renderer sets (nested clips raised and lowered, more
// clips than stencil values, a scroll view's scissor, a mostly transparent picture under its
// own scissor, quads cut around a later opaque picture, additive blending, a turned picture).
TEST(Render, DrawnQuadsReplayedThroughRawGlGiveTheSamePixels) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("mask.png"), 40, 40, kWhite);
    writePicture(rig.file("inner.png"), 40, 40, [](int x, int) {
        return Rgba{255, 255, 255, uint8_t(x < 10 ? 51 : 255)};
    });
    writeSolid(rig.file("green.png"), 200, 200, kGreen);
    writeSolid(rig.file("red.png"), 24, 24, kRed);
    writeSolid(rig.file("cover.png"), 500, 300, kBlue);
    // 600 x 400, opaque only in a 60 x 60 corner: drawn under a scissor of its own.
    writePicture(rig.file("sparse.png"), 600, 400, [](int x, int y) {
        return x < 60 && y < 60 ? Rgba{200, 100, 0, 255} : Rgba{0, 0, 0, 0};
    });
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("green.png"))->setPosition(500, 400);  // cut around the cover
    scene->addChild(Sprite::create("sparse.png"))->setPosition(400, 300);
    scene->addChild(Sprite::create("cover.png"))->setPosition(500, 400);
    auto* outer = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
    outer->setPosition(200, 300);
    auto* inner = outer->addChild(ClippingNode::create(Sprite::create("inner.png"), 0.5f));
    inner->setPosition(20, 0);
    inner->addChild(Sprite::create("green.png"));
    outer->addChild(Sprite::create("red.png"), 1)->setPosition(10, -10);
    for (int i = 0; i < 300; ++i) {
        auto* clip = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
        clip->setPosition(20.0f + float(i % 40) * 12, 500.0f + float(i / 40) * 12);
        clip->addChild(Sprite::create(i % 2 ? "red.png" : "green.png"));
    }
    auto* view = scene->addChild(ScrollView::create({100, 100}));
    view->setPosition(800, 100);
    view->setInnerSize({400, 400});
    view->addChild(Sprite::create("green.png"))->setPosition(200, 200);
    auto* glow = scene->addChild(Sprite::create("red.png"));
    glow->setPosition(810, 110);
    glow->setBlend(BlendMode::Additive);
    glow->setOpacity(128);
    auto* turned = scene->addChild(Sprite::create("red.png"));
    turned->setPosition(850, 650);
    turned->setRotation(30);
    rig.show(std::move(scene));
    const std::vector<uint8_t> frame = rig.platform().renderer().readPixels();

    const auto quads = rig.platform().renderer().drawnQuads();
    std::set<gles2::DrawnQuad::Stencil> kinds;
    bool cleared = false, scissored = false;
    for (const gles2::DrawnQuad& q : quads) {
        kinds.insert(q.stencil);
        cleared = cleared || q.clearStencil;
        scissored = scissored || q.scissor[2] >= 0;
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(scissored);

    gles2::GlApi gl;
    std::string error;
    ASSERT_TRUE(gl.load(&SDL_GL_GetProcAddress, &error)) << error;
    gles2::RawGlReplay replay;
    ASSERT_TRUE(replay.load(gl, quads, 1024, 768, &error)) << error;
    replay.draw();
    const std::vector<uint8_t> again = rig.platform().renderer().readPixels();
    ASSERT_EQ(again.size(), frame.size());
    size_t differing = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        differing += !std::equal(&frame[i], &frame[i] + 4, &again[i]);
    EXPECT_EQ(differing, 0u);
    EXPECT_LE(replay.runs(), rig.stats().drawCalls);
}

TEST(Render, UnseenNodesCostNoDrawCall) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    writeSolid(rig.file("green.png"), 16, 16, kGreen);
    writeSolid(rig.file("mask.png"), 16, 16, kWhite);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("red.png"))->setPosition(100, 100);
    for (int i = 0; i < 20; ++i) {
        // Parked, hidden, transparent, scaled to nothing, and a parked clipped piece.
        scene->addChild(Sprite::create("green.png"))->setPosition(500000, 500000);
        auto* hidden = scene->addChild(Sprite::create("green.png"));
        hidden->setPosition(200, 200);
        hidden->setVisible(false);
        scene->addChild(Sprite::create("green.png"))->setOpacity(0);
        scene->addChild(Sprite::create("green.png"))->setScale(0);
        auto* piece = scene->addChild(ClippingNode::create(Sprite::create("mask.png"), 0));
        piece->setPosition(500000, 500000);
        piece->addChild(Sprite::create("green.png"));
    }
    rig.show(std::move(scene));
    EXPECT_EQ(rig.stats().drawCalls, 1u);
    EXPECT_EQ(rig.stats().quads, 1u);
    EXPECT_EQ(rig.stats().stencilQuads, 0u);
    EXPECT_TRUE(near(rig.at(100, 100), kRed));
    EXPECT_TRUE(near(rig.at(200, 200), kBlack));
}

TEST(Render, RunsOfOneTextureAndBlendAreOneDrawCall) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("a.png"), 8, 8, kRed);
    writeSolid(rig.file("b.png"), 8, 8, kGreen);
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < 100; ++i)
        scene->addChild(Sprite::create("a.png"))
            ->setPosition(10.0f + float(i % 50) * 20, 100.0f + float(i / 50) * 20);
    auto* root = scene.get();
    rig.show(std::move(scene));
    EXPECT_EQ(rig.stats().drawCalls, 1u);
    EXPECT_EQ(rig.stats().quads, 100u);
    EXPECT_EQ(rig.stats().textureLoads, 1u);  // one texture shared by all hundred

    // Draw order is kept: a, b, a are three runs; an additive a after them is a fourth.
    root->addChild(Sprite::create("b.png"))->setPosition(500, 500);
    root->addChild(Sprite::create("a.png"))->setPosition(520, 500);
    auto* add = root->addChild(Sprite::create("a.png"));
    add->setPosition(540, 500);
    add->setBlend(BlendMode::Additive);
    rig.frame();
    EXPECT_EQ(rig.stats().drawCalls, 4u);
    EXPECT_EQ(rig.stats().quads, 103u);
}

TEST(Render, AdditiveAddsAndNormalCovers) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 2; ++i) {
            auto* s = scene->addChild(Sprite::create("red.png"));
            s->setPosition(100.0f + 100 * float(k), 100);
            s->setOpacity(128);
            if (k == 1) s->setBlend(BlendMode::Additive);
        }
    }
    rig.show(std::move(scene));
    EXPECT_TRUE(near(rig.at(100, 100), {192, 0, 0, 255}));  // 128 + 128 * (1 - 0.5)
    EXPECT_TRUE(near(rig.at(200, 100), {255, 0, 0, 255}));  // 128 + 128, saturated
}

TEST(Render, MissingPictureDrawsAVisiblePlaceholder) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    auto scene = std::make_unique<Scene>();
    auto* s = scene->addChild(Sprite::create("not_in_the_pack.png"));
    s->setPosition(132, 132);  // 64 x 64 placeholder: x 100..164
    rig.show(std::move(scene));
    EXPECT_TRUE(rig.log().contains("not_in_the_pack.png"));
    Rgba a = rig.at(103, 160), b = rig.at(111, 160);  // neighbouring squares
    EXPECT_FALSE(near(a, b, 30));
    EXPECT_FALSE(near(a, kBlack, 30));
    EXPECT_TRUE(near(rig.at(99, 132), kBlack));
}

TEST(Render, UndecodablePictureDrawsThePlaceholderAtItsOwnSize) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // A whole header (so the geometry knows its size) and then nothing of the image data.
    writeSolid(rig.file("cut.png"), 32, 32, kRed);
    std::filesystem::resize_file(rig.file("cut.png"), 40);
    auto scene = std::make_unique<Scene>();
    auto* s = scene->addChild(Sprite::create("cut.png"));
    s->setPosition(116, 116);  // 32 x 32: x 100..132
    rig.show(std::move(scene));
    EXPECT_EQ(s->contentSize(), (Size{32, 32}));
    EXPECT_TRUE(rig.log().contains("cannot decode"));
    EXPECT_FALSE(near(rig.at(110, 110), kBlack, 30));
    EXPECT_TRUE(near(rig.at(133, 116), kBlack));
}

TEST(Render, APictureDeclaringAHugeSizeDrawsThePlaceholder) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeDeclaredSize(rig.file("huge.png"), 100000, 100000);
    auto scene = std::make_unique<Scene>();
    auto* s = scene->addChild(Sprite::create("huge.png"));
    s->setPosition(132, 132);  // the 64 x 64 placeholder: x 100..164
    rig.show(std::move(scene));
    EXPECT_EQ(s->contentSize(), (Size{64, 64}));
    EXPECT_TRUE(rig.log().contains("larger than"));
    EXPECT_FALSE(near(rig.at(110, 110), kBlack, 30));
    EXPECT_TRUE(near(rig.at(99, 132), kBlack));
}

TEST(Render, PicturesBeyondTheBudgetAreFreedAndLoadedAgain) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("a.png"), 64, 64, kRed);  // 16 KiB each
    writeSolid(rig.file("b.png"), 64, 64, kGreen);
    rig.platform().renderer().setTextureBudget(20 * 1024);
    auto scene = std::make_unique<Scene>();
    auto* a = scene->addChild(Sprite::create("a.png"));
    auto* b = scene->addChild(Sprite::create("b.png"));
    a->setPosition(100, 100);
    b->setPosition(300, 100);
    b->setVisible(false);
    rig.show(std::move(scene));
    EXPECT_EQ(rig.stats().textureLoads, 1u);
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 0u);  // kept while it fits
    // Both in one frame: over budget, but nothing in use is freed.
    b->setVisible(true);
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 1u);
    EXPECT_TRUE(near(rig.at(100, 100), kRed));
    EXPECT_TRUE(near(rig.at(300, 100), kGreen));
    // Only b from now on: a, the least recently used, goes, and comes back when shown again.
    a->setVisible(false);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 0u);
    a->setVisible(true);
    b->setVisible(false);
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 1u);
    EXPECT_TRUE(near(rig.at(100, 100), kRed));
}

TEST(Render, APictureMakesRoomBeforeItIsUploadedNeverFromItsOwnFrame) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    constexpr size_t kOne = 64 * 64 * 4;
    writeSolid(rig.file("a.png"), 64, 64, kRed);
    writeSolid(rig.file("b.png"), 64, 64, kGreen);
    writeSolid(rig.file("c.png"), 64, 64, kBlue);
    rig.platform().renderer().setTextureBudget(2 * kOne + kOne / 2);  // two fit, not three
    auto scene = std::make_unique<Scene>();
    // Drawn in this order: c comes before a.
    auto* c = scene->addChild(Sprite::create("c.png"));
    auto* a = scene->addChild(Sprite::create("a.png"));
    auto* b = scene->addChild(Sprite::create("b.png"));
    c->setPosition(100, 100);
    a->setPosition(300, 100);
    b->setPosition(500, 100);
    c->setVisible(false);
    b->setVisible(false);
    rig.show(std::move(scene));  // a
    b->setVisible(true);
    rig.frame();  // a and b
    a->setVisible(false);
    rig.frame();  // b only: a is now the least recently used
    EXPECT_EQ(rig.stats().textureBytes, 2 * kOne);
    // c and a, b hidden: c needs room before a is reached in the frame. b goes, not a (which
    // this frame draws after c), and it goes before c is uploaded.
    c->setVisible(true);
    a->setVisible(true);
    b->setVisible(false);
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 1u);
    EXPECT_EQ(rig.stats().textureBytesHigh, 2 * kOne);
    EXPECT_EQ(rig.stats().textureBytesDrawn, 2 * kOne);
    EXPECT_EQ(rig.stats().textureBytesFreed, kOne);
    EXPECT_TRUE(near(rig.at(100, 100), kBlue));
    EXPECT_TRUE(near(rig.at(300, 100), kRed));
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 0u);
    // All three in one frame: over budget, none freed, none loaded twice.
    b->setVisible(true);
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 1u);
    EXPECT_EQ(rig.stats().textureBytes, 3 * kOne);
    EXPECT_TRUE(near(rig.at(500, 100), kGreen));
    rig.frame();
    EXPECT_EQ(rig.stats().textureLoads, 0u);
}

TEST(Render, PicturesDecodedAheadAreDrawnFromThePrefetchOnce) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("ahead.png"), 32, 32, kRed);
    writePicture(rig.file("unused.png"), 37, 23, [](int x, int y) {
        return Rgba{uint8_t(x * 7), uint8_t(y * 11), 90, uint8_t(x * y)};
    });
    writeSolid(rig.file("cut.png"), 32, 32, kRed);
    std::filesystem::resize_file(rig.file("cut.png"), 40);
    gles2::PicturePrefetch prefetch;
    prefetch.start({rig.file("ahead.png"), rig.file("unused.png"), rig.file("cut.png"),
                    rig.file("ahead.png"), ""});
    EXPECT_EQ(prefetch.pending(), 3u);  // repeats and empty paths are skipped
    prefetch.wait();
    // Green on disk now: a green frame would mean the renderer decoded it again.
    writeSolid(rig.file("ahead.png"), 32, 32, kGreen);
    rig.platform().renderer().setPrefetch(&prefetch);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("ahead.png"))->setPosition(116, 116);
    scene->addChild(Sprite::create("cut.png"))->setPosition(316, 116);
    rig.show(std::move(scene));
    EXPECT_TRUE(near(rig.at(116, 116), kRed));
    // The cut file did not decode ahead: the renderer decodes it itself and says why.
    EXPECT_TRUE(rig.log().contains("cannot decode"));
    EXPECT_FALSE(near(rig.at(310, 110), kBlack, 30));
    EXPECT_EQ(prefetch.pending(), 1u);
    // The same pixels and shape as decoding and measuring it here, and handed over only once.
    auto direct = loadPicture(rig.file("unused.png"));
    auto ahead = prefetch.take(rig.file("unused.png"));
    ASSERT_TRUE(direct && ahead);
    EXPECT_EQ(ahead->image.width, 37);
    EXPECT_EQ(ahead->image.rgba, direct->rgba);
    const gles2::TextureShape here = gles2::measureShape(*direct), there = ahead->shape;
    EXPECT_EQ(
        std::tie(there.u0, there.v0, there.u1, there.v1, there.empty, there.hasOpaque, there.ou0,
                 there.ov0, there.ou1, there.ov1, there.hasHole, there.hu0, there.hv0, there.hu1,
                 there.hv1),
        std::tie(here.u0, here.v0, here.u1, here.v1, here.empty, here.hasOpaque, here.ou0, here.ov0,
                 here.ou1, here.ov1, here.hasHole, here.hu0, here.hv0, here.hu1, here.hv1));
    EXPECT_FALSE(prefetch.take(rig.file("unused.png")));
    EXPECT_FALSE(prefetch.take(rig.file("never.png")));
    rig.platform().renderer().setPrefetch(nullptr);
}

TEST(Render, ANewEngineOnTheSameWindowGetsItsOwnPictures) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("a.png"), 16, 16, kRed);
    writeSolid(rig.file("b.png"), 16, 16, kGreen);
    writeSolid(rig.file("c.png"), 16, 16, kBlue);
    auto first = std::make_unique<Scene>();
    first->addChild(Sprite::create("a.png"))->setPosition(100, 100);
    rig.show(std::move(first));
    ASSERT_TRUE(near(rig.at(100, 100), kRed));
    // The same picture ids now name other files.
    rig.restartEngine();
    auto second = std::make_unique<Scene>();
    second->addChild(Sprite::create("b.png"))->setPosition(100, 100);
    second->addChild(Sprite::create("c.png"))->setPosition(200, 100);
    rig.show(std::move(second));
    EXPECT_TRUE(near(rig.at(100, 100), kGreen));
    EXPECT_TRUE(near(rig.at(200, 100), kBlue));
}

TEST(Render, FadeDarkensTheWholeScreen) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("white.png"), 1024, 768, kWhite);
    auto first = std::make_unique<Scene>();
    first->addChild(Sprite::create("white.png"))->setPosition(512, 384);
    rig.show(std::move(first));
    auto second = std::make_unique<Scene>();
    second->addChild(Sprite::create("white.png"))->setPosition(512, 384);
    rig.director().replaceScene(std::move(second), 1.0);
    for (int i = 0; i < 16; ++i) rig.director().step(1.0 / 60);  // a quarter in: half dark
    rig.frame();
    ASSERT_EQ(rig.engine().director().inTransition(), true);
    uint8_t fade = 0;
    for (const auto& c : rig.platform().drawList().commands)
        if (c.op == DrawOp::Fade) fade = c.value;
    ASSERT_GT(fade, 0);
    uint8_t expect = uint8_t(255 - fade);
    EXPECT_TRUE(near(rig.at(0, 0), {expect, expect, expect, 255}));
    EXPECT_TRUE(near(rig.at(1023, 767), {expect, expect, expect, 255}));
}

TEST(Render, AFadeGoesOverTheKeptFrameAndOnlyWhatChangesUnderItIsDrawnAgain) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // Two screens of blending under the fade, and a small picture moving.
    writeSolid(rig.file("veil.png"), 1024, 768, {255, 255, 255, 128});
    writeSolid(rig.file("red.png"), 32, 32, kRed);
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < 2; ++i) scene->addChild(Sprite::create("veil.png"))->setPosition(512, 384);
    auto* mover = scene->addChild(Sprite::create("red.png"));
    mover->setPosition(100, 100);
    rig.show(std::move(scene));
    rig.frame();  // the first into the kept frame (the first of all went straight to the screen)
    rig.frame();
    ASSERT_EQ(rig.stats().redraw, RenderStats::Redraw::Damage);
    rig.director().replaceScene(std::make_unique<Scene>(), 1.0);
    const double screen = rig.stats().screenPixels;
    // From the first frame under the fade on, its alpha new each time: only the mover's boxes.
    for (int i = 0; i < 8; ++i) {
        rig.director().step(1.0 / 60);
        mover->setPosition(100.0f + float(i) * 5, 100);
        rig.frame();
        ASSERT_TRUE(rig.director().inTransition());
        EXPECT_EQ(rig.stats().redraw, RenderStats::Redraw::Damage) << "frame " << i;
        EXPECT_LT(rig.stats().redrawnPixels, screen / 100) << "frame " << i;
    }
    // Counted whole, the list is the veils and the fade; as drawn, the fade and the boxes.
    const gles2::OverdrawCount count = rig.platform().countOverdraw();
    EXPECT_GT(count.screens(), 2.9);
    ASSERT_TRUE(count.asDrawn);
    EXPECT_FALSE(count.drawnWhole);
    EXPECT_GE(count.drawnScreens(), 1.0);
    EXPECT_LT(count.drawnScreens(), 1.05);
    EXPECT_EQ(count.copiedPixels, screen);
    // The same bytes as the frame drawn whole with the fade inside the kept frame.
    rig.frame();
    const std::vector<uint8_t> damaged = rig.pixels();
    rig.platform().renderer().setDamageTracking(false);
    rig.frame();
    EXPECT_EQ(rig.stats().redraw, RenderStats::Redraw::WholeKept);
    EXPECT_TRUE(rig.pixels() == damaged);
}

TEST(Render, ParticlesWithoutATextureUseTheSoftDot) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    ParticleConfig c;
    c.burstCount = 1;
    c.duration = 0.1;
    c.lifetime = 10;
    c.speed = 0;
    c.startSize = c.endSize = 32;
    c.startColor[3] = c.endColor[3] = 1;
    c.blend = BlendMode::Additive;
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ParticleSystem>(c))->setPosition(300, 300);
    rig.show(std::move(scene));
    rig.director().step(1.0 / 60);
    rig.frame();
    ASSERT_EQ(rig.stats().quads, 1u);
    Rgba centre = rig.at(300, 300), rim = rig.at(313, 300), out = rig.at(318, 300);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r, rim.r);
    EXPECT_GT(rim.r, 0);
    EXPECT_TRUE(near(out, kBlack));
}

TEST(Render, ScreenshotWritesTheFrameAsPng) {
    Rig rig(640, 480);
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("red.png"))->setPosition(8, 760);  // the top-left corner
    rig.show(std::move(scene));
    std::string path = rig.file("shot.png");
    ASSERT_TRUE(rig.platform().screenshot(path));
    auto img = loadPicture(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 640);
    EXPECT_EQ(img->height, 480);
    const uint8_t* topLeft = img->rgba.data();
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[1], 0);
    EXPECT_EQ(topLeft[3], 255);
    const uint8_t* bottomRight = &img->rgba[img->rgba.size() - 4];
    EXPECT_EQ(bottomRight[0], 0);

    EXPECT_FALSE(rig.platform().screenshot(rig.file("no/such/folder/shot.png")));
    EXPECT_TRUE(rig.log().contains("screenshot"));
}

// The shape measured once per texture: where samples can be other than zero (the texels not
// fully transparent, a texel wider), and a rectangle where they are surely opaque (a texel in,
// except at the picture's own edge, where clamped sampling stays opaque).
TEST(Render, TextureShapeBoundsTheVisibleAndTheOpaqueTexels) {
    auto picture = [](int w, int h, auto alpha) {
        gles2::Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = alpha(x, y);
        return img;
    };
    const auto clear = gles2::measureShape(picture(8, 8, [](int, int) { return uint8_t(0); }));
    EXPECT_TRUE(clear.empty);

    const auto solid = gles2::measureShape(picture(8, 4, [](int, int) { return uint8_t(255); }));
    EXPECT_FALSE(solid.empty);
    EXPECT_TRUE(solid.hasOpaque);
    EXPECT_EQ(std::vector<float>({solid.u0, solid.v0, solid.u1, solid.v1, solid.ou0, solid.ov0,
                                  solid.ou1, solid.ov1}),
              std::vector<float>({0, 0, 1, 1, 0, 0, 1, 1}));

    // Visible texels 4..11 of 16 wide and rows 1..6 of 8, faint around an opaque 6..9 x 2..5.
    auto patchAt = [&](int opaqueRows) {
        return gles2::measureShape(picture(16, 8, [opaqueRows](int x, int y) {
            if (x >= 6 && x <= 9 && y >= 2 && y < 2 + opaqueRows) return uint8_t(255);
            return uint8_t(x >= 4 && x <= 11 && y >= 1 && y <= 6 ? 1 : 0);
        }));
    };
    const auto patch = patchAt(4);
    EXPECT_FALSE(patch.empty);
    EXPECT_EQ(std::vector<float>({patch.u0, patch.v0, patch.u1, patch.v1}),
              std::vector<float>({3.0f / 16, 0, 13.0f / 16, 1}));
    ASSERT_TRUE(patch.hasOpaque);
    EXPECT_EQ(std::vector<float>({patch.ou0, patch.ov0, patch.ou1, patch.ov1}),
              std::vector<float>({7.0f / 16, 3.0f / 8, 9.0f / 16, 5.0f / 8}));
    // Two opaque rows narrowed by a texel each side leave nothing surely opaque.
    EXPECT_FALSE(patchAt(2).hasOpaque);
    // A patch with no transparent texel inside has no hole.
    EXPECT_FALSE(patch.hasHole);

    // An outline: a ring 2 texels wide round a 20 x 10 picture, its inside clear, and a clear
    // margin outside that is not the hole (it lies outside the visible box).
    const auto ring = gles2::measureShape(picture(24, 14, [](int x, int y) {
        const bool inBox = x >= 2 && x < 22 && y >= 2 && y < 12;
        const bool inside = x >= 4 && x < 20 && y >= 4 && y < 10;
        return uint8_t(inBox && !inside ? 255 : 0);
    }));
    ASSERT_TRUE(ring.hasHole);
    // The clear 16 x 6 inside, a texel in from each side.
    EXPECT_EQ(std::vector<float>({ring.hu0, ring.hv0, ring.hu1, ring.hv1}),
              std::vector<float>({5.0f / 24, 5.0f / 14, 19.0f / 24, 9.0f / 14}));
}

}  // namespace
}  // namespace tp::sdl::test
