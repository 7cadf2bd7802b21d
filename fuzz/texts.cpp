// The texts file (CSV: key, ru, en, tr) on any bytes, through the reader that checks it at
// start-up. It is taken or refused with a ConfigError; any other exception, a crash or
// undefined behaviour is a finding. What is taken must then build the lookup the game uses
// without an error, and every key must show its own row's texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/config/game_config.h"
#include "content/localization/localization_setup.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::log::setLevel(engine::log::Level::Off), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Tesk::Strings_LocalizedData> strings;
    try {
        strings = content::parseStrings(text, "localization_main.csv");
    } catch (const content::ConfigError& e) {
        if (std::string(e.what()).find("localization_main.csv") != 0) std::abort();
        return 0;
    }
    if (!strings) std::abort();
    strings->Initialize(); // throws (a finding) for what the check let through
    size_t keyed = 0;
    for (const auto& t : strings->_translations) {
        if (t.Key().empty()) continue;
        ++keyed;
        auto it = strings->translations().find(t.Key());
        if (it == strings->translations().end() || it->second.ru != t.ru || it->second.en != t.en ||
            it->second.tr != t.tr)
            std::abort();
    }
    if (strings->translations().size() != keyed) std::abort();
    return 0;
}
