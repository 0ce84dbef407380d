// "Data.plist", the picture data of the cut-out game and the spot-the-difference game, in one
// file made by one job: the names of the cut-out pictures ("Puzzle_Name"), the hole point of
// every piece in its picture ("PicUP_Cut"), the tray point of every piece on the board
// ("Unset_Cut") and the five difference points of every level-8 picture ("Find_V2"). The points
// come from the same layout code that draws the pictures. Points are written "x,y".
#include <cmath>
#include <string>
#include <vector>

#include "content/cutout_layout.h"
#include "content/differences_layout.h"
#include "fileio.h"
#include "hash.h"
#include "registry.h"

namespace assetgen::content {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string point(double x, double y) {
    return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

// <key>name</key> followed by an array of arrays of strings.
void nestedArray(std::string& xml, const char* key,
                 const std::vector<std::vector<std::string>>& lists) {
    xml += "  <key>" + std::string(key) + "</key>\n  <array>\n";
    for (const auto& list : lists) {
        xml += "    <array>";
        for (const auto& s : list) xml += "<string>" + escaped(s) + "</string>";
        xml += "</array>\n";
    }
    xml += "  </array>\n";
}

std::string plistText() {
    std::vector<std::vector<std::string>> find, holes, trays;
    for (int n = 1; n <= differences::kPictures; ++n) {
        std::vector<std::string> five;
        for (const auto& d : differences::scene(n).differences) {
            const auto p = differences::differencePoint(d);
            five.push_back(point(p.x, p.y));
        }
        find.push_back(five);
    }
    std::string names;
    for (int p = 1; p <= cutout::kPictures; ++p) {
        std::vector<std::string> h, t;
        for (int i = 0; i < cutout::pieceCount(p); ++i) {
            const auto hp = cutout::holePoint(p, i);
            const auto tp = cutout::trayPoint(p, i);
            h.push_back(point(hp.x, hp.y));
            t.push_back(point(tp.x, tp.y));
        }
        holes.push_back(h);
        trays.push_back(t);
        names += "    <string>" + escaped(cutout::picture(p).name) + "</string>\n";
    }

    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    nestedArray(xml, "Find_V2", find);
    nestedArray(xml, "PicUP_Cut", holes);
    xml += "  <key>Puzzle_Name</key>\n  <array>\n" + names + "  </array>\n";
    nestedArray(xml, "Unset_Cut", trays);
    xml += "</dict>\n</plist>\n";
    return xml;
}

void addDataJobs(Registry& reg, const Context&) {
    // The text itself is the recipe: any change of a point or a name makes the file again.
    const std::string text = plistText();
    reg.add({"Data.plist", "", "data-plist-v1 " + hashHex(hashBytes(text)),
             [text](const std::string& out) { return writeFileIfChanged(out, text); }});
}

GroupRegistrar reg("data", &addDataJobs);

}  // namespace
}  // namespace assetgen::content
