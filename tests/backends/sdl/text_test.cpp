// Labels: measured with the glyphs they are drawn with, coloured and outlined as asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/label.h"
#include "engine/sprite.h"
#include "rig.h"
#include "text_layout.h"

namespace tp::sdl::test {
namespace {

const char* const kSystemFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Copies the font into the rig's pack; skips when the machine lacks it.
#define NEED_FONT(rig)                                                               \
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont; \
    std::filesystem::copy_file(kSystemFont, (rig).file("Font.ttf"))

TEST(Text, MeasureIsTheSizeOfTheDrawnRaster) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    // The macro is an if and a copy, and its skip returns from the function it stands in. It
    // therefore belongs in the test body, before anything that opens the font.
    NEED_FONT(rig);
    // Both work from the same fonts, so a difference in size comes from the measuring or the
    // drawing and not from the glyphs.
    TextMeasurer measurer(rig.fonts());
    TextRaster raster(rig.fonts());
    struct Case {
        const char* text;
        float size;
        int outline;
    };
    // With and without an outline, a fractional size, lines of unequal length, line breaks alone,
    // and letters beyond ASCII that take several bytes in UTF-8.
    const Case cases[] = {{"Hello", 40, 0},    {"Hello", 40, 3},
                          {"Ag qy", 23.6f, 1}, {"Two\nlines, longer", 30, 2},
                          {"\n", 30, 0},       {"É ß €", 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Size m = measurer.measure(c.text, rig.file("Font.ttf"), c.size, c.outline);
        DrawText t;
        t.text = c.text;
        t.fontSize = c.size;
        t.outlineWidth = c.outline;
        auto img = raster.raster(rig.file("Font.ttf"), t, 1.0f);
        // Checked before the empty case leaves the loop, so a text of only a line break must have
        // height too: above 24 at size 30.
        EXPECT_GT(m.height, c.size * 0.8f);
        if (m.width == 0) {  // only line breaks: nothing to draw, but a line's height
            EXPECT_FALSE(img);
            continue;
        }
        ASSERT_TRUE(img);
        // Compared exactly: the measured size must be whole pixels, even at font size 23.6.
        EXPECT_EQ(float(img->width), m.width);
        EXPECT_EQ(float(img->height), m.height);
    }
    // The outline adds its width on every side.
    Size plain = measurer.measure("Hello", rig.file("Font.ttf"), 40, 0);
    Size outlined = measurer.measure("Hello", rig.file("Font.ttf"), 40, 3);
    // An outline of 3 on the left and 3 on the right makes 6, and the same from top to bottom.
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
}

TEST(Text, ALabelWrittenAnewIsDrawnAnewWhenOnlyWhatChangedIsDrawn) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    NEED_FONT(rig);
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    auto* label = scene->addChild(Label::create("one", "Font.ttf", 60));
    label->setPosition(300, 300);
    auto* mover = scene->addChild(Sprite::create("red.png"));
    rig.show(std::move(scene));
    // The sprite moves from 600 to 630 over four frames while the label stays as it is, so the
    // label is part of a kept frame before it is rewritten.
    for (int i = 0; i < 4; ++i) {
        mover->setPosition(600.0f + float(i) * 10, 500);
        rig.frame();
    }
    const std::vector<uint8_t> before = rig.pixels();
    // The sprite now rests, so the new text is the only change the next frame has to find.
    label->setString("two");
    rig.frame();
    EXPECT_EQ(rig.stats().redraw, RenderStats::Redraw::Damage);
    EXPECT_LT(rig.stats().redrawnPixels, rig.stats().screenPixels / 4);
    const std::vector<uint8_t> damaged = rig.pixels();
    // Without this, a label that kept showing its old text in both ways of drawing would pass the
    // comparison below.
    EXPECT_NE(damaged, before);
    // The same state drawn whole.
    rig.platform().renderer().setDamageTracking(false);
    rig.frame();
    // Makes sure that the picture compared against really was drawn whole.
    EXPECT_EQ(rig.stats().redraw, RenderStats::Redraw::WholeKept);
    EXPECT_TRUE(rig.pixels() == damaged);
}

TEST(Text, LabelDrawsItsColourInsideItsOutlineAndBox) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    NEED_FONT(rig);
    auto scene = std::make_unique<Scene>();
    auto* label = scene->addChild(Label::create("HI", "Font.ttf", 120));
    label->setPosition(512, 384);
    // Pure red inside pure blue: the two share no channel, so their pixels can be counted apart.
    label->setTextColor({255, 0, 0});
    label->enableOutline({0, 0, 255}, 6);
    rig.show(std::move(scene));

    Rect box = label->worldBoundingBox();
    ASSERT_GT(box.size.width, 60);
    int red = 0, blue = 0, outside = 0;
    // Every second column and row, a quarter of the pixels, is enough for the counts below and
    // quicker.
    for (int y = 0; y < 768; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            Rgba p = rig.at(x, y);
            bool lit = p.r > 0 || p.g > 0 || p.b > 0;
            // The pixel is tested at its centre, half a pixel in from its corner.
            if (!box.containsPoint({float(x) + 0.5f, float(y) + 0.5f})) {
                outside += lit;
                continue;
            }
            // The limits leave out the blended pixels where letter and outline meet, so each count
            // holds only nearly pure colour.
            red += p.r > 200 && p.b < 40;
            blue += p.b > 200 && p.r < 40;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(outside, 0);
    // Letters and outline together take one quad, not one for each colour or letter.
    EXPECT_EQ(rig.stats().quads, 1u);
}

// Needs no system font, so it runs on every machine. The label keeps a width for the layout around
// it, adds no quad, and the log names the font that was not found.
TEST(Text, MissingFontDrawsNothingAndStillMeasures) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    auto scene = std::make_unique<Scene>();
    auto* label = scene->addChild(Label::create("Hello", "No Such Font.ttf", 30));
    label->setPosition(512, 384);
    rig.show(std::move(scene));
    EXPECT_GT(label->contentSize().width, 0);
    EXPECT_EQ(rig.stats().quads, 0u);
    EXPECT_TRUE(rig.log().contains("No Such Font.ttf"));
}

}  // namespace
}  // namespace tp::sdl::test
