// libFuzzer: the script reader takes any bytes, and either refuses them naming the file and line,
// or gives commands whose numbers are finite, whose times are within an hour and never negative,
// and each taken from a line of the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = tp::desktop::parseScript(text, "fuzz.txt", &error);
    if (!commands) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const auto& c : *commands) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        for (double n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        if (c.op == tp::desktop::ScriptOp::Wait &&
            (c.numbers.size() != 1 || c.numbers[0] < 0 || c.numbers[0] > 3600))
            std::abort();
        if ((c.op == tp::desktop::ScriptOp::Shot || c.op == tp::desktop::ScriptOp::Dump) &&
            c.path.empty())
            std::abort();
    }
    return 0;
}
