// Recipe text shared by the content groups: the hashes of the content sources a job's drawing
// code lives in, so editing any of them makes its files again without a version to remember.
#pragma once

#include <initializer_list>
#include <string>

#include "hash.h"
#include "registry.h"

namespace assetgen::content {

// "scenery.cpp=1a2b... cutout.cpp=..." for files of tools/assetgen/content/.
inline std::string sourcesRecipe(const Context& ctx, std::initializer_list<const char*> files) {
    std::string text;
    for (const char* f : files)
        text +=
            std::string(f) + "=" + hashFile(ctx.sourceDir + "/tools/assetgen/content/" + f) + " ";
    return text;
}

}  // namespace assetgen::content
