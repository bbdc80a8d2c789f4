// libFuzzer target: the JSON reader and writer on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "js/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const js::Value v = js::parse(text);
    const std::string out = v.dump();
    // Whatever was read is written in a form that reads back to the same text; not-a-number
    // and infinities have no such form.
    if (out.find("nan") == std::string::npos && out.find("inf") == std::string::npos &&
        js::parse(out).dump() != out)
        std::abort();
    return 0;
}
