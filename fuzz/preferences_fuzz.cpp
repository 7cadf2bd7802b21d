// The preferences loader on any file: it never fails, and what it loaded, saved and loaded
// again by the next run, is the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"

namespace {

bool same(const engine::Preferences::Value& a, const engine::Preferences::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::isnan(*f) ? std::isnan(g) : *f == g && std::signbit(*f) == std::signbit(g);
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = (engine::log::setLevel(engine::log::Level::Off), true);
    (void)quiet;
    auto store = std::make_shared<engine::MemoryFileStore>();
    const std::filesystem::path folder = "/data";
    store->put(folder / engine::Preferences::kFileName,
               std::string(reinterpret_cast<const char*>(data), size));
    engine::Preferences first(store, folder);
    first.setInt("fuzz.changed", 1); // so that something is written
    if (!first.save()) std::abort();
    engine::Preferences next(store, folder);
    if (next.values().size() != first.values().size()) std::abort();
    auto j = next.values().begin();
    for (auto i = first.values().begin(); i != first.values().end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) std::abort();
    return 0;
}
