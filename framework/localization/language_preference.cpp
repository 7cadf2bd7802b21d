#include "framework/localization/language_preference.h"

#include <string>

#include "engine/prefs/preferences.h"

namespace Tesk {

const char* LanguageCode(Language language) {
    switch (language) {
    case Language::RU:
        return "ru";
    case Language::EN:
        return "en";
    case Language::TR:
        return "tr";
    }
    return "";
}

std::optional<Language> PreferredLanguage() {
    if (!engine::Preferences::hasShared()) return std::nullopt;
    const std::string code = engine::Preferences::shared().getString(kLanguagePreferenceKey);
    for (Language l : {Language::RU, Language::EN, Language::TR})
        if (code == LanguageCode(l)) return l;
    return std::nullopt;
}

void SetPreferredLanguage(Language language) {
    if (!engine::Preferences::hasShared()) return;
    engine::Preferences::shared().setString(kLanguagePreferenceKey, LanguageCode(language));
    engine::Preferences::shared().saveInBackground();
}

} // namespace Tesk
