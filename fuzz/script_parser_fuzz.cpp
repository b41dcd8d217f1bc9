// libFuzzer target: the headless script parser on any text, line by line. Every line
// is blank, a command or an error that names its line, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        const kel::ScriptLine line = kel::parseScriptLine(text.substr(from, to - from), ++number);
        const std::string prefix = "line " + std::to_string(number) + ": ";
        if (line.command && !line.error.empty()) std::abort();
        if (!line.error.empty() && line.error.rfind(prefix, 0) != 0) std::abort();
        from = to + 1;
    }
    return 0;
}
