/*
 * Turns property-list XML into a tree of PlistValue and gives forgiving access to it. loadPlist
 * resolves a name through the engine's assets, readPlistFile reads the bytes, and parsePlist lets
 * pugixml build a document that Reader walks recursively. The first error stops the walk and comes
 * back as file, line and message. After parsing, a missing key or a wrong type is no error:
 * lookups give a shared null value and the as... getters give the caller's fallback.
 */
#include "engine/plist.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"

namespace tp {

namespace {
// Lookups that miss return a reference to this one object, so they can be chained without a null
// check at each level.
const PlistValue kNull;

int lineOf(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    size_t end = std::min(size_t(offset), text.size());
    return 1 + int(std::count(text.begin(), text.begin() + ptrdiff_t(end), '\n'));
}

// For a blank string the first erase removes everything; in the second, npos + 1 wraps to 0, which
// is a valid position in the empty string.
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    return s;
}

// Holds references to the caller's strings, so it must not outlive the parsePlist call that makes
// it.
struct Reader {
    const std::string& xml;
    const std::string& file;
    PlistError* error;

    bool fail(const pugi::xml_node& at, const std::string& why) {
        if (error) *error = {file, lineOf(xml, at.offset_debug()), why};
        return false;
    }

    // Fills out from one element and calls itself for nested ones. On failure out may be half
    // filled, so parsePlist discards it.
    bool read(const pugi::xml_node& n, PlistValue& out, int depth) {
        // Bounds the recursion so that a deep document cannot exhaust the stack. The outermost
        // value has depth 0, so 65 levels pass.
        if (depth > 64) return fail(n, "nested too deeply");
        std::string tag = n.name();
        if (tag == "dict") {
            out = PlistValue::makeDict();
            for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
                if (k.type() != pugi::node_element) continue;
                if (std::string(k.name()) != "key")
                    return fail(k,
                                "expected <key> in <dict>, found <" + std::string(k.name()) + ">");
                // Skips comments and the like between a key and its value. A second <key> here is
                // taken as the value and then fails as an unknown element.
                pugi::xml_node v = k.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v) return fail(k, "key \"" + std::string(k.child_value()) + "\" has no value");
                PlistValue child;
                if (!read(v, child, depth + 1)) return false;
                // A repeated key replaces the earlier value, because set overwrites.
                out.set(k.child_value(), std::move(child));
                // Moves on to the value, so the loop's own step lands after the pair.
                k = v;
            }
            return true;
        }
        if (tag == "array") {
            out = PlistValue::makeArray();
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                PlistValue child;
                if (!read(c, child, depth + 1)) return false;
                out.push(std::move(child));
            }
            return true;
        }
        if (tag == "string") {
            out = PlistValue::makeString(n.child_value());
            return true;
        }
        if (tag == "integer") {
            std::string s = trimmed(n.child_value());
            int64_t v = 0;
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The whole text has to be used up, so "12px" is refused. So are "+5", since
            // from_chars takes no plus sign, and numbers too big for 64 bits.
            if (ec != std::errc() || p != s.data() + s.size() || s.empty())
                return fail(n, "bad integer \"" + s + "\"");
            out = PlistValue::makeInteger(v);
            return true;
        }
        if (tag == "real") {
            std::string s = trimmed(n.child_value());
            double v = 0;
            // from_chars ignores the locale, so the decimal mark is a point on every machine and
            // "1,5" is refused.
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size() || s.empty())
                return fail(n, "bad real \"" + s + "\"");
            out = PlistValue::makeReal(v);
            return true;
        }
        if (tag == "true" || tag == "false") {
            out = PlistValue::makeBool(tag == "true");
            return true;
        }
        return fail(n, "unknown element <" + tag + ">");
    }
};
}  // namespace

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.m_type = Type::String;
    v.m_string = std::move(s);
    return v;
}
PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.m_type = Type::Integer;
    v.m_int = i;
    return v;
}
PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.m_type = Type::Real;
    v.m_real = d;
    return v;
}
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}
PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.m_type = Type::Dict;
    return v;
}
PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.m_type = Type::Array;
    return v;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (m_type != Type::Dict) return kNull;
    for (auto& [k, v] : m_members)
        if (k == key) return v;
    return kNull;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (m_type != Type::Array || index >= m_elements.size()) return kNull;
    return m_elements[index];
}

bool PlistValue::has(const std::string& key) const {
    if (m_type != Type::Dict) return false;
    return std::any_of(m_members.begin(), m_members.end(), [&](auto& m) { return m.first == key; });
}

// Scalars and null have size 0, so a loop over them simply does not run.
size_t PlistValue::size() const {
    if (m_type == Type::Dict) return m_members.size();
    if (m_type == Type::Array) return m_elements.size();
    return 0;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return m_type == Type::String ? m_string : fallback;
}
// A real is cut towards zero: 2.9 gives 2 and -2.9 gives -2. The limits lie just inside the 64-bit
// range, which keeps the cast defined.
int64_t PlistValue::asInteger(int64_t fallback) const {
    if (m_type == Type::Integer) return m_int;
    // A real outside the integer range (or not a number) has no integer value.
    if (m_type == Type::Real)
        return m_real > -9.2e18 && m_real < 9.2e18 ? int64_t(m_real) : fallback;
    return fallback;
}
double PlistValue::asReal(double fallback) const {
    if (m_type == Type::Real) return m_real;
    if (m_type == Type::Integer) return double(m_int);
    return fallback;
}
// An integer counts as true when it is not zero, but a real gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    if (m_type == Type::Bool) return m_bool;
    if (m_type == Type::Integer) return m_int != 0;
    return fallback;
}

// Replacing a value in place keeps the key's position among the members. On anything but a dict
// this does nothing.
void PlistValue::set(const std::string& key, PlistValue v) {
    if (m_type != Type::Dict) return;
    for (auto& [k, old] : m_members)
        if (k == key) {
            old = std::move(v);
            return;
        }
    m_members.emplace_back(key, std::move(v));
}

void PlistValue::push(PlistValue v) {
    if (m_type == Type::Array) m_elements.push_back(std::move(v));
}

std::string PlistError::text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// The result is the first element inside <plist>; later siblings are ignored. error may be null,
// and is written only on failure.
std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& file,
                                     PlistError* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result res =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        if (error) *error = {file, lineOf(xml, res.offset), res.description()};
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        if (error) *error = {file, 1, "no <plist> element"};
        return std::nullopt;
    }
    pugi::xml_node first = root.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        if (error) *error = {file, lineOf(xml, root.offset_debug()), "empty <plist>"};
        return std::nullopt;
    }
    PlistValue v;
    Reader r{xml, file, error};
    if (!r.read(first, v, 0)) return std::nullopt;
    return v;
}

std::optional<PlistValue> readPlistFile(const std::string& path, PlistError* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = {path, 0, "cannot open the file"};
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parsePlist(ss.str(), path, error);
}

std::optional<PlistValue> loadPlist(const std::string& name) {
    std::string path = Engine::current().assets().resolve(name);
    if (path.empty()) return std::nullopt;  // the locator has logged it
    PlistError err;
    auto v = readPlistFile(path, &err);
    if (!v) logLine("plist", err.text());
    return v;
}

}  // namespace tp
