// libFuzzer: the property-list reader takes any bytes, and either refuses them with an error that
// says why, or gives a tree that every typed read walks without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/plist.h"

namespace {

void walk(const tp::PlistValue& v, int depth) {
    if (depth > 500) return;
    (void)v.asInteger(0);
    (void)v.asReal(0);
    (void)v.asBool(false);
    (void)v.asString("");
    for (const auto& e : v.elements()) walk(e, depth + 1);
    for (const auto& [key, member] : v.members()) {
        if (&v[key] == &member || v.has(key))
            walk(member, depth + 1);
        else
            std::abort();  // a member's key always finds a member
    }
    (void)v[v.size()];  // one past the end reads as null
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tp::PlistError error;
    auto root = tp::parsePlist(text, "fuzz.plist", &error);
    if (!root) {
        if (error.message.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    walk(*root, 0);
    return 0;
}
