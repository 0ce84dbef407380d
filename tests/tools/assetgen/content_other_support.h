// Reading the pack the way the game does, for the tests of the matching, cut-out, alphabet and
// spot-the-difference content: "Data.plist" and its "x,y" points, and a few picture measures.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack_files.h"

namespace packtest {

// The parts of "Data.plist" the cut-out and spot-the-difference scenes read.
struct DataFile {
    std::vector<std::string> names;               // "Puzzle_Name"
    std::vector<std::vector<std::string>> holes;  // "PicUP_Cut"
    std::vector<std::vector<std::string>> trays;  // "Unset_Cut"
    std::vector<std::vector<std::string>> find;   // "Find_V2"
};

// Parses the property list; nothing (with the reason in `error`) when it is not a plist whose
// root dict holds the four keys with the shapes above.
std::optional<DataFile> readDataFile(const std::string& path, std::string& error);

// The pack's "Data.plist"; fails the current test (and returns an empty one) when it cannot
// be read.
DataFile packData();

struct PointXY {
    double x = 0, y = 0;
};

// A point as the game reads it: split at commas, fields 1 and 2 read as decimal integers
// (leading blanks and a sign allowed, reading stops at the first other character). Nothing
// when there are fewer than two fields or a field has no digits.
std::optional<PointXY> readPoint(const std::string& text);

// Pieces per cut-out picture: 5 for pictures 1-4, 6 after.
inline int cutoutPieces(int p) {
    return p <= 4 ? 5 : 6;
}

// Largest difference over the three colour channels (alpha ignored).
int colorDistance(const unsigned char* a, const unsigned char* b);

// 0-255 luminance of a straight RGBA pixel.
double luminance(const unsigned char* p);

// Loads a pack picture or fails the current test with its name.
Image packImage(const std::string& name);

}  // namespace packtest
