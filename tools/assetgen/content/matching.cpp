// The object-matching game of level 1: 37 things a toddler knows, each "L1_Obj_1_%d.png" in
// colour and "L1_Obj_2_%d.png" its target, the same shape as a soft dark silhouette, and
// "L1_Obj_S%d.mp3" saying its name. Three targets stand 200 units apart on the board, so a
// picture is a little narrower than that even when it grows under the finger.
#include <string>

#include "art.h"
#include "audio.h"
#include "content/art_cache.h"
#include "content/recipe.h"
#include "registry.h"

namespace assetgen::content {
namespace {

constexpr int kSize = 170;
constexpr double kPad = 6;

struct Object {
    const char* art;
    const char* word;
};

constexpr Object kObjects[] = {
    {"red-apple", "apple"},
    {"banana", "banana"},
    {"grapes", "grapes"},
    {"strawberry", "strawberry"},
    {"watermelon", "watermelon"},
    {"carrot", "carrot"},
    {"pear", "pear"},
    {"cherries", "cherries"},
    {"dog", "dog"},
    {"cat", "cat"},
    {"cow", "cow"},
    {"pig", "pig"},
    {"lion", "lion"},
    {"elephant", "elephant"},
    {"rabbit", "rabbit"},
    {"monkey", "monkey"},
    {"tropical-fish", "fish"},
    {"duck", "duck"},
    {"frog", "frog"},
    {"penguin", "penguin"},
    {"turtle", "turtle"},
    {"horse", "horse"},
    {"rooster", "chicken"},
    {"automobile", "car"},
    {"bus", "bus"},
    {"bicycle", "bicycle"},
    {"airplane", "airplane"},
    {"sailboat", "boat"},
    {"locomotive", "train"},
    {"rocket", "rocket"},
    {"teddy-bear", "teddy bear"},
    {"soccer-ball", "ball"},
    {"kite", "kite"},
    {"balloon", "balloon"},
    {"house", "house"},
    {"umbrella", "umbrella"},
    {"running-shoe", "shoe"},
};
static_assert(std::size(kObjects) == 37);

bool makeObject(const Context& ctx, const Object& o, bool target, const std::string& out) {
    auto art = sharedArt(ctx.artDir, o.art, kSize, kSize, kPad);
    if (!art) return false;
    if (!target) return art->copy().writePng(out);
    Canvas c = art->copy();
    silhouette(c, pal::kInk.withAlpha(0.6));
    blurSurface(c.surface(), 1.5);
    return c.writePng(out);
}

void addMatchingJobs(Registry& reg, const Context& ctx) {
    const std::string base = "matching-v1 " + sourcesRecipe(ctx, {"matching.cpp", "art_cache.cpp"});
    int n = 0;
    for (const Object& o : kObjects) {
        const std::string k = std::to_string(++n);
        const std::string recipe = base + artRecipe(ctx.artDir, o.art);
        reg.add({"L1_Obj_1_" + k + ".png", "matching", recipe,
                 [ctx, o](const std::string& out) { return makeObject(ctx, o, false, out); }});
        reg.add({"L1_Obj_2_" + k + ".png", "matching", recipe,
                 [ctx, o](const std::string& out) { return makeObject(ctx, o, true, out); }});
        reg.add(speechJob("L1_Obj_S" + k + ".mp3", o.word));
    }
}

GroupRegistrar reg("matching", &addMatchingJobs);

}  // namespace
}  // namespace assetgen::content
