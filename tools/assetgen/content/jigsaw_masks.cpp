// The jigsaw pieces: for every piece count and piece, the mask "Pzl_Cut_%d_%d.png" and the
// outline "Pzl_Cut_U%d_%d.png" on the same canvas (see jigsaw_layout.h for how they are fitted
// to the scene's fixed layout).
#include <string>

#include "../hash.h"
#include "../registry.h"
#include "jigsaw_layout.h"
#include "jigsaw_pieces.h"

namespace assetgen::jigsaw {
namespace {

constexpr const char* kVersion = "jigsaw-pieces-v1";

void addJigsawMaskJobs(Registry& reg, const Context& ctx) {
    // The shapes come from the code alone: any change to it remakes every piece.
    const std::string dir = ctx.sourceDir + "/tools/assetgen/content/";
    const std::string code = hashFile(dir + "jigsaw_layout.cpp") + " " +
                             hashFile(dir + "jigsaw_pieces.cpp") + " " +
                             hashFile(dir + "jigsaw_masks.cpp");
    for (int c = 1; c <= kChoices; ++c) {
        const int n = int(choiceTable(c).pieces.size());
        for (int k = 1; k <= n; ++k) {
            const std::string id = std::to_string(c) + "_" + std::to_string(k);
            const std::string recipe = std::string(kVersion) + " " + code + " " + id;
            reg.add({"Pzl_Cut_" + id + ".png", "jigsaw-masks", recipe + " mask",
                     [c, k](const std::string& out) {
                         const Layout& layout = solveLayout(c);
                         return renderMask(layout, layout.pieces[k - 1]).writePng(out);
                     }});
            reg.add({"Pzl_Cut_U" + id + ".png", "jigsaw-outlines", recipe + " outline",
                     [c, k](const std::string& out) {
                         return renderOutline(solveLayout(c).pieces[k - 1]).writePng(out);
                     }});
        }
    }
}

GroupRegistrar reg("jigsaw-masks", &addJigsawMaskJobs);

}  // namespace
}  // namespace assetgen::jigsaw
