/*
 * Maps each setting to its key and reads or writes the matching entry in the save store's table of
 * bools.
 */
#include "game/menus/options/saved_settings.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace GameAssets::Scripts::UI::Options {

const char* SavedKey(SettingsType type) {
    switch (type) {
    case SettingsType::Music:
        return Tesk::Key_Save::music;
    case SettingsType::Sound:
        return Tesk::Key_Save::sound;
    case SettingsType::Vibration:
        return Tesk::Key_Save::vibration;
    }
    // Reached only by a value outside the enum, such as 3 cast to SettingsType. The switch has no
    // default label, so a compiler can warn about a setting added without a case.
    throw std::invalid_argument("Unknown settings type: " + std::to_string(static_cast<int>(type)));
}

bool SavedSetting(SettingsType type) {
    auto it = Tesk::Saves::Bool.find(SavedKey(type));
    // A missing entry short-circuits to true, so the iterator is not dereferenced at the end.
    return it == Tesk::Saves::Bool.end() || it->second->Value();
}

void SaveSetting(SettingsType type, bool on) {
    auto it = Tesk::Saves::Bool.find(SavedKey(type));
    if (it == Tesk::Saves::Bool.end()) {
        engine::log::warning(std::string("Settings: the save store has not loaded; \"") + SavedKey(type) +
                             "\" is not kept");
        return;
    }
    it->second->Value(on);
}

} // namespace GameAssets::Scripts::UI::Options
