// The command line's options and values on any bytes: a zero byte ends an argument. Each list
// is taken or refused with std::invalid_argument and a message; any other exception, a crash
// or undefined behaviour is a finding, and so is a taken value outside what the run can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    app::Options o;
    try {
        o = app::parseOptions(args);
    } catch (const std::invalid_argument& e) {
        if (std::string(e.what()).empty()) std::abort();
        return 0;
    }
    if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= 1e7)) std::abort();
    if (o.dt && !(*o.dt >= 1e-6 && *o.dt <= 1)) std::abort();
    if (o.frames && *o.frames < 0) std::abort();
    if (o.windowWidth < 64 || o.windowHeight < 64) std::abort();
    // An empty folder would mean the player's own saves.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir" && o.dataDir.empty()) std::abort();
    return 0;
}
