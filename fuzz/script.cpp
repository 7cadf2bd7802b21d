// The script reader on any bytes: it accepts or refuses with a ScriptError, never anything
// else; its messages are one short line without control bytes; and what it accepts holds
// only numbers the runner can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const app::ScriptCommand& c : app::parseScript(text, "fuzz.txt")) {
            check(c.numbers.size() >= c.args.size() || c.name == "expect");
            for (double v : c.numbers)
                check(std::isfinite(v));
            if (c.name == "wait") check(c.numbers[0] >= 0 && c.numbers[0] <= app::kMaxScriptWait);
            if (c.name == "tap" || c.name == "swipe")
                for (double v : c.numbers)
                    check(std::fabs(v) <= app::kMaxScriptCoordinate);
            if (c.name == "wait-until" && c.args[0] == "SCENE")
                check(c.numbers[1] >= 0 && c.numbers[1] <= app::kMaxSceneIndex);
        }
    } catch (const app::ScriptError& e) {
        const std::string message = e.what();
        check(message.size() < 400);
        for (char ch : message)
            check(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f);
    }
    return 0;
}
