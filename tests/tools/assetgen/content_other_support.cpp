/*
 * Turns pack files into plain values for the content tests. The property list is walked from its
 * root dict: a key is looked up, then its value is copied into vectors while its shape is checked.
 * The two readers return nothing on bad input and leave the verdict to the caller, while the two
 * pack loaders record a test failure and hand back an empty value.
 */
#include "content_other_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <pugixml.hpp>

namespace packtest {

namespace {

// The value element after <key>name</key> in the root dict.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name) {
    // Stepping by name skips the values between keys, and keys inside nested dicts are not
    // visited.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == name) return k.next_sibling();
    // A null node has an empty name, so a missing key fails the same "array" check as a value of
    // the wrong type.
    return {};
}

// An empty array passes; on failure `out` keeps the strings read so far.
bool stringArray(const pugi::xml_node& array, std::vector<std::string>& out) {
    if (std::string(array.name()) != "array") return false;
    for (pugi::xml_node s = array.first_child(); s; s = s.next_sibling()) {
        if (std::string(s.name()) != "string") return false;
        out.push_back(s.text().get());
    }
    return true;
}

bool nestedArray(const pugi::xml_node& array, std::vector<std::vector<std::string>>& out) {
    if (std::string(array.name()) != "array") return false;
    for (pugi::xml_node a = array.first_child(); a; a = a.next_sibling()) {
        out.emplace_back();
        if (!stringArray(a, out.back())) return false;
    }
    return true;
}

}  // namespace

std::optional<DataFile> readDataFile(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    const auto parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> root";
        return std::nullopt;
    }
    DataFile d;
    // Every key is tried and a later failure overwrites an earlier one, so the message names the
    // last bad key. `error` must be empty on entry, because its content decides the result below.
    if (!stringArray(valueOf(dict, "Puzzle_Name"), d.names)) error = "Puzzle_Name";
    if (!nestedArray(valueOf(dict, "PicUP_Cut"), d.holes)) error = "PicUP_Cut";
    if (!nestedArray(valueOf(dict, "Unset_Cut"), d.trays)) error = "Unset_Cut";
    if (!nestedArray(valueOf(dict, "Find_V2"), d.find)) error = "Find_V2";
    if (!error.empty()) {
        error += " is missing or not an array of the right shape";
        return std::nullopt;
    }
    return d;
}

DataFile packData() {
    std::string error;
    auto d = readDataFile(packPath("Data.plist"), error);
    if (!d) {
        ADD_FAILURE() << "Data.plist: " << error;
        return {};
    }
    return *d;
}

std::optional<PointXY> readPoint(const std::string& text) {
    std::vector<std::string> fields;
    // A trailing comma adds no field: "5," gives one field and is rejected, while ",5" gives two
    // and fails on the empty first one.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t comma = text.find(',', pos);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        fields.push_back(text.substr(pos, end - pos));
        pos = comma == std::string::npos ? text.size() : comma + 1;
    }
    if (fields.size() < 2) return std::nullopt;
    double v[2];
    for (int i = 0; i < 2; ++i) {
        const char* s = fields[std::size_t(i)].c_str();
        char* end = nullptr;
        v[i] = double(std::strtol(s, &end, 10));
        if (end == s) return std::nullopt;
    }
    return PointXY{v[0], v[1]};
}

int colorDistance(const unsigned char* a, const unsigned char* b) {
    int d = 0;
    // Channels (10, 200, 30) and (15, 180, 30) differ by 5, 20 and 0, giving 20.
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[k]) - int(b[k])));
    return d;
}

double luminance(const unsigned char* p) {
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

Image packImage(const std::string& name) {
    auto img = readPng(packPath(name));
    if (!img) {
        // This does not stop the test, so callers must cope with the empty image.
        ADD_FAILURE() << name << " is missing or does not decode";
        return {};
    }
    return *img;
}

}  // namespace packtest
