// A job that draws one picture on a fresh canvas and writes it as a PNG: the common case.
//
//     addPicture(reg, "Cloud_1.png", "backgrounds", "clouds-v2", 280, 150,
//                [](Canvas& c) { meadow::cloud(c, 10, 10, 260, 130); return true; });
#pragma once

#include <functional>
#include <string>

#include "canvas.h"
#include "registry.h"

namespace assetgen {

// The recipe is `recipe` plus the name and size: put a version of the drawing code and every
// parameter that is not in the code into `recipe`. `draw` returns false (after one line on
// stderr) when it cannot draw the picture.
void addPicture(Registry& reg, const std::string& name, const std::string& group,
                const std::string& recipe, int w, int h, std::function<bool(Canvas&)> draw);

}  // namespace assetgen
