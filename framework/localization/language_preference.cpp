/*
 * Keeps the chosen language as a code under one preferences key, and does nothing when there are
 * no shared preferences.
 */
#include "framework/localization/language_preference.h"

#include <string>

#include "engine/prefs/preferences.h"

namespace Tesk {

std::optional<Language> PreferredLanguage() {
    if (!engine::Preferences::hasShared()) return std::nullopt;
    return LanguageFromCode(engine::Preferences::shared().getString(kLanguagePreferenceKey));
}

void SetPreferredLanguage(Language language) {
    if (!engine::Preferences::hasShared()) return;
    engine::Preferences::shared().setString(kLanguagePreferenceKey, LanguageCode(language));
    // Runs after setString, so the save includes the new code.
    engine::Preferences::shared().saveInBackground();
}

} // namespace Tesk
