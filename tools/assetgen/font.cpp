// The game's one font file. The game loads "Arial Rounded Bold.ttf"; we ship a free rounded bold
// face (Comfortaa Bold, SIL Open Font License) under that file name, byte for byte unmodified,
// which the licence allows (only a modified copy would have to drop the reserved name).
#include <filesystem>

#include "canvas.h"
#include "hash.h"
#include "registry.h"

namespace assetgen {
namespace {

void addFontJobs(Registry& reg, const Context&) {
    const std::string src = packFontPath();
    reg.add({"Arial Rounded Bold.ttf", "", "font copy " + src + " " + hashFile(src),
             [src](const std::string& out) {
                 std::error_code ec;
                 std::filesystem::copy_file(src, out,
                                            std::filesystem::copy_options::overwrite_existing, ec);
                 if (ec)
                     std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", src.c_str(),
                                  ec.message().c_str());
                 return !ec;
             }});
}

GroupRegistrar reg("font", &addFontJobs);

}  // namespace
}  // namespace assetgen
