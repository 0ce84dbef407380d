// The packaged picture data "Data.plist" that the cut-out game and the spot-the-difference game
// read, and the splitter both use to take its point strings apart. Every read checks the shape
// it needs; data that breaks it gives one log line naming the file, the key and the entry, and
// no value, so a scene can refuse that picture instead of reading out of range.
//
//     auto data = kit::loadPictureData();                      // once, when the scene is built
//     auto holes = data ? kit::readPicturePoints(*data, "PicUP_Cut", p, 5) : std::nullopt;
//     if (!holes) { /* lay out nothing for picture p */ }
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/plist.h"
#include "engine/types.h"

namespace kit {

/// The data file's packaged name.
inline constexpr const char* kPictureDataFile = "Data.plist";

/// Splits `text` at every `separator`: each separator ends a field, so two adjacent ones give an
/// empty field, a leading one an empty first field, and a trailing one no empty last field; an
/// empty text gives no fields. Fields are not trimmed.
std::vector<std::string> Check_String(const std::string& text, char separator);

/// Reads a point string "x,y[,...]": fields 1 and 2 split with Check_String at commas, each read
/// as a decimal integer (leading white space and a sign accepted, reading stops at the first
/// non-digit; further fields ignored). Nothing when there are fewer than two fields, a field
/// holds no digits, or a number does not fit an int.
std::optional<tp::Vec2> readPoint(const std::string& text);

/// Reads "Data.plist" through the engine's property-list reader. Nothing (one line logged) when
/// the file is missing, cannot be parsed or its root is not a dictionary.
std::optional<tp::PlistValue> loadPictureData();

/// The first `count` points of picture `picture` (1-based) under `key`: entry picture - 1 of the
/// array `key`, itself an array of at least `count` point strings (entries past `count` are
/// ignored). Nothing, with one line logged naming the file, key and entry, when any part is
/// missing or malformed.
std::optional<std::vector<tp::Vec2>> readPicturePoints(const tp::PlistValue& data,
                                                       const std::string& key, int picture,
                                                       int count);

/// Entry picture - 1 of the string array `key` (a picture's name). Nothing, with one line logged,
/// when the key, the entry or its string is missing.
std::optional<std::string> readPictureString(const tp::PlistValue& data, const std::string& key,
                                             int picture);

}  // namespace kit
