/*
 * Reads points and strings for numbered pictures from a property list, and returns nothing rather
 * than a partial result when the data does not fit. loadPictureData supplies the dictionary that
 * the two read functions take; both find their entry through one shared lookup and then check its
 * type. Their refusals are logged with the key and picture number. Pictures count from 1, the
 * arrays from 0.
 */
#include "kit/picture_data.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/log.h"

namespace kit {

namespace {

void refuse(const std::string& key, int picture, const std::string& what) {
    tp::logLine("data", std::string(kPictureDataFile) + ": \"" + key + "\" entry " +
                            std::to_string(picture) + ": " + what);
}

// The standard string-to-integer reading, refusing a field without digits or out of range.
std::optional<int> readInteger(const std::string& field) {
    const char* start = field.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good field.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // An end still at the start means no digits were read. Text after the digits is accepted, so
    // "12px" gives 12. The int limits matter where long is wider, and keep the cast below exact.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Entry picture - 1 of the array `key`, or null (logged) when there is none.
const tp::PlistValue* pictureEntry(const tp::PlistValue& data, const std::string& key,
                                   int picture) {
    const tp::PlistValue& table = data[key];
    if (!table.isArray()) {
        refuse(key, picture, table.isNull() ? "key missing" : "not an array");
        return nullptr;
    }
    // Testing for less than 1 first keeps a negative number from turning into a huge unsigned one.
    if (picture < 1 || std::size_t(picture) > table.size()) {
        refuse(key, picture, "no such entry (" + std::to_string(table.size()) + " entries)");
        return nullptr;
    }
    return &table[std::size_t(picture - 1)];
}

}  // namespace

// Empty fields inside the text are kept but one at its end is not: "1,,2" gives three fields, "1,"
// gives one, and empty text gives none.
std::vector<std::string> Check_String(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t next = text.find(separator, position);
        if (next == std::string::npos) {
            fields.push_back(text.substr(position));
            break;
        }
        fields.push_back(text.substr(position, next - position));
        position = next + 1;
    }
    return fields;
}

// Only the first two fields count and only whole numbers are read: "12,34,5" gives (12, 34), and
// "3.7,4" gives (3, 4).
std::optional<tp::Vec2> readPoint(const std::string& text) {
    const std::vector<std::string> fields = Check_String(text, ',');
    if (fields.size() < 2) return std::nullopt;
    const std::optional<int> x = readInteger(fields[0]);
    const std::optional<int> y = readInteger(fields[1]);
    if (!x || !y) return std::nullopt;
    return tp::Vec2(float(*x), float(*y));
}

std::optional<tp::PlistValue> loadPictureData() {
    std::optional<tp::PlistValue> data = tp::loadPlist(kPictureDataFile);
    if (!data) return std::nullopt;  // the reader has logged why
    // Checked here once, so the read functions can look up keys without testing the root again.
    if (!data->isDict()) {
        tp::logLine("data", std::string(kPictureDataFile) + ": root is not a dictionary");
        return std::nullopt;
    }
    return data;
}

// All or nothing: one bad point refuses the whole list. Points beyond count are not looked at, and
// a count of 0 gives an empty list, which is not a refusal.
std::optional<std::vector<tp::Vec2>> readPicturePoints(const tp::PlistValue& data,
                                                       const std::string& key, int picture,
                                                       int count) {
    const tp::PlistValue* entry = pictureEntry(data, key, picture);
    if (!entry) return std::nullopt;
    if (!entry->isArray()) {
        refuse(key, picture, "not an array of points");
        return std::nullopt;
    }
    // The negative test must come first, as the cast would turn -1 into a huge size.
    if (count < 0 || entry->size() < std::size_t(count)) {
        refuse(key, picture,
               std::to_string(entry->size()) + " points, " + std::to_string(count) + " needed");
        return std::nullopt;
    }
    std::vector<tp::Vec2> points;
    points.reserve(std::size_t(count));
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        const tp::PlistValue& item = (*entry)[i];
        const std::optional<tp::Vec2> point =
            item.isString() ? readPoint(item.asString()) : std::nullopt;
        if (!point) {
            // The log counts points from 1, so index 0 is reported as point 1.
            refuse(key, picture,
                   "point " + std::to_string(i + 1) + " \"" + item.asString() +
                       "\" does not hold two numbers");
            return std::nullopt;
        }
        points.push_back(*point);
    }
    return points;
}

std::optional<std::string> readPictureString(const tp::PlistValue& data, const std::string& key,
                                             int picture) {
    const tp::PlistValue* entry = pictureEntry(data, key, picture);
    if (!entry) return std::nullopt;
    if (!entry->isString()) {
        refuse(key, picture, "not a string");
        return std::nullopt;
    }
    // An empty string in the data is returned as a value, distinct from the nullopt of a refusal.
    return entry->asString();
}

}  // namespace kit
