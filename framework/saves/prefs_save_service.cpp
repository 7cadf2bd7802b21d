#include "framework/saves/prefs_save_service.h"

namespace Tesk {

engine::Preferences& Prefs_SaveService::prefs() const {
    return _preferences ? *_preferences : engine::Preferences::shared();
}

std::string Prefs_SaveService::GetData() {
    return prefs().getString(kDataKey);
}

void Prefs_SaveService::Commit(const std::string& data, std::function<void(bool)> onCommited) {
    auto& p = prefs();
    p.setString(kDataKey, data);
    // A file that could not be written is a failed commit: the values stay in memory and the
    // next commit tries again.
    p.saveInBackground(std::move(onCommited));
}

std::string Prefs_SaveService::KeepAside(const std::string& data) {
    auto& p = prefs();
    std::string key = kCorruptKey;
    // Never overwrite text kept aside by an earlier run.
    for (int n = 2; p.hasKey(key) && p.getString(key) != data; ++n)
        key = std::string(kCorruptKey) + "." + std::to_string(n);
    p.setString(key, data);
    p.save();
    return "the preference \"" + key + "\"";
}

} // namespace Tesk
