/*
 * Wraps a draw callback as a registry job that paints a fresh canvas and writes the PNG only if
 * drawing succeeded, with name and size added to the recipe.
 */
#include "picture_job.h"

#include <utility>

namespace assetgen {

void addPicture(Registry& reg, const std::string& name, const std::string& group,
                const std::string& recipe, int w, int h, std::function<bool(Canvas&)> draw) {
    reg.add({name, group, recipe + " " + name + " " + std::to_string(w) + "x" + std::to_string(h),
             [w, h, draw = std::move(draw)](const std::string& out) {
                 Canvas c(w, h);
                 return draw(c) && c.writePng(out);
             }});
}

}  // namespace assetgen
