#include "framework/saves/prefs_save_service.h"

#include <vector>

namespace Tesk {

engine::Preferences& Prefs_SaveService::prefs() const {
    return _preferences ? *_preferences : engine::Preferences::shared();
}

std::string Prefs_SaveService::GetData() {
    auto& p = prefs();
    // Earlier versions kept unreadable text inside the preferences, rewritten with every save:
    // it moves to files beside them.
    std::vector<std::string> inside;
    for (auto& [key, value] : p.values())
        if (key == kOldCorruptKey || key.starts_with(std::string(kOldCorruptKey) + "."))
            inside.push_back(key);
    for (auto& key : inside)
        if (!p.keepAside(kAsideLabel, p.getString(key)).empty()) p.deleteKey(key);
    return p.getString(kDataKey);
}

void Prefs_SaveService::Commit(const std::string& data, std::function<void(bool)> onCommited) {
    auto& p = prefs();
    p.setString(kDataKey, data);
    // A file that could not be written is a failed commit: the values stay in memory and the
    // next commit tries again.
    p.saveInBackground(std::move(onCommited));
}

std::string Prefs_SaveService::KeepAside(const std::string& data) {
    const auto file = prefs().keepAside(kAsideLabel, data);
    return file.empty() ? std::string() : file.string();
}

} // namespace Tesk
