// The language the player chose in the options, kept in the preferences (beside the saves, not
// in them): at start-up it wins over the platform's and the system's language, not over a
// language the command line forces.
#pragma once

#include <optional>

#include "framework/internal/language.h"

namespace Tesk {

inline constexpr const char* kLanguagePreferenceKey = "language";

// The chosen language; none when nothing (or something unknown) is stored, or without
// preferences.
std::optional<Language> PreferredLanguage();
// Stores the choice (as its LanguageCode) and has it written in the background.
void SetPreferredLanguage(Language language);

} // namespace Tesk
