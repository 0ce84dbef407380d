// libFuzzer: the settings reader takes any bytes. What it keeps, written back as the store
// writes it, reads again to the same values with nothing dropped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/file_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tp::SettingsText first = tp::parseSettingsText(text);
    if (!first.headerOk) {
        if (!first.values.empty() || !first.dropped.empty()) std::abort();
        return 0;
    }
    std::string again = "tinypuzzles-settings 1\n";
    for (const auto& [key, v] : first.values)
        again +=
            std::string(v.isBool ? "bool " : "int ") + key + " " + std::to_string(v.value) + "\n";
    const tp::SettingsText second = tp::parseSettingsText(again);
    if (!second.headerOk || !second.dropped.empty() || second.values.size() != first.values.size())
        std::abort();
    for (const auto& [key, v] : first.values) {
        auto it = second.values.find(key);
        if (it == second.values.end() || it->second.isBool != v.isBool ||
            it->second.value != v.value)
            std::abort();
        if (v.isBool && v.value != 0 && v.value != 1) std::abort();
    }
    return 0;
}
