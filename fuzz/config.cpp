// The configuration readers on any bytes: the first byte picks one of the start-up list's
// files, the rest is its text. Each accepts or refuses with a ConfigError of one line; any
// other exception, a crash or undefined behaviour is a finding. Files that join the list are
// fuzzed with the others.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/config/game_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& files = content::configFiles();
    const content::ConfigFile& file = files[data[0] % files.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    content::GameConfig config;
    try {
        file.read(text, file.name, config);
    } catch (const content::ConfigError& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
