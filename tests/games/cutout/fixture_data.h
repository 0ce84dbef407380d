// Small "Data.plist" texts for the cut-out tests, written from lists of point strings.
#pragma once

#include <string>
#include <vector>

namespace cutout_test {

struct FixturePicture {
    std::vector<std::string> holes;
    std::vector<std::string> trays;
    std::string name = "Fixture";
};

inline std::string stringArray(const std::vector<std::string>& items) {
    std::string out = "<array>";
    for (const std::string& s : items) out += "<string>" + s + "</string>";
    return out + "</array>\n";
}

/// A data file with the three keys of the cut-out game; `skipKey` leaves one of them out.
inline std::string fixtureData(const std::vector<FixturePicture>& pictures,
                               const std::string& skipKey = "") {
    std::string names, holes, trays;
    for (const FixturePicture& p : pictures) {
        names += "<string>" + p.name + "</string>";
        holes += stringArray(p.holes);
        trays += stringArray(p.trays);
    }
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    if (skipKey != "Puzzle_Name") out += "<key>Puzzle_Name</key><array>" + names + "</array>\n";
    if (skipKey != "PicUP_Cut") out += "<key>PicUP_Cut</key><array>" + holes + "</array>\n";
    if (skipKey != "Unset_Cut") out += "<key>Unset_Cut</key><array>" + trays + "</array>\n";
    return out + "</dict>\n</plist>\n";
}

/// A well-formed picture of `count` pieces: holes in a row across the picture, tray points on
/// the board's left and right edges.
inline FixturePicture rowPicture(int count) {
    FixturePicture p;
    for (int i = 0; i < count; ++i) {
        p.holes.push_back(std::to_string(60 + 64 * i) + "," + std::to_string(i % 2 ? 100 : 260));
        p.trays.push_back(std::string(i % 2 ? "650," : "90,") + std::to_string(150 + 90 * i));
    }
    return p;
}

}  // namespace cutout_test
