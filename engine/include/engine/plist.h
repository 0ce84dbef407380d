// Property lists: the XML plist format (dict, array, string, integer, real, true, false,
// nested), read into a value tree with typed look-ups. Malformed input gives an error naming
// the file and the line, never a crash.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class PlistValue {
  public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool };

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeDict();
    static PlistValue makeArray();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }

    /// Dict member by key, or a null value.
    const PlistValue& operator[](const std::string& key) const;
    /// Array element by index, or a null value.
    const PlistValue& operator[](size_t index) const;
    bool has(const std::string& key) const;
    size_t size() const;  ///< members of a dict or elements of an array
    const std::vector<std::pair<std::string, PlistValue>>& members() const { return m_members; }
    const std::vector<PlistValue>& elements() const { return m_elements; }

    /// Typed reads; `fallback` when the value is of another kind. Numbers convert between
    /// integer and real (a real reads as an integer towards zero, or as `fallback` when no
    /// integer can hold it); a string reads as itself only.
    std::string asString(const std::string& fallback = "") const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    void set(const std::string& key, PlistValue v);
    void push(PlistValue v);

  private:
    Type m_type = Type::Null;
    std::string m_string;
    int64_t m_int = 0;
    double m_real = 0;
    bool m_bool = false;
    std::vector<std::pair<std::string, PlistValue>> m_members;
    std::vector<PlistValue> m_elements;
};

struct PlistError {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;  ///< "file:line: message"
};

/// Parses plist XML text. `file` is only used in errors.
std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& file,
                                     PlistError* error);
/// Reads and parses a plist file (full path).
std::optional<PlistValue> readPlistFile(const std::string& path, PlistError* error);
/// Reads a packaged plist by name through the current engine's asset locator; logs one line on
/// failure and returns nothing.
std::optional<PlistValue> loadPlist(const std::string& name);

}  // namespace tp
