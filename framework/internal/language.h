// The languages the game can be shown in.
#pragma once

#include <cctype>
#include <optional>
#include <string_view>

namespace Tesk {

enum class Language { RU = 0, EN = 1, TR = 2 };

// The enumerator's name ("RU", "EN", "TR"); an empty text for a value outside the three.
inline const char* ToString(Language language) {
    switch (language) {
    case Language::RU:
        return "RU";
    case Language::EN:
        return "EN";
    case Language::TR:
        return "TR";
    }
    return "";
}

// The two-letter code ("ru", "en", "tr") as stored in the preferences and given on the
// command line; an empty text for a value outside the three.
inline const char* LanguageCode(Language language) {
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

// The language of a two-letter code, in any letter case ("ru", "EN", "Tr"); none for anything
// else (an empty text, a longer code such as "rus", another language).
inline std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code.size() != 2) return std::nullopt;
    const char lower[2] = {char(std::tolower(static_cast<unsigned char>(code[0]))),
                           char(std::tolower(static_cast<unsigned char>(code[1])))};
    for (Language language : {Language::RU, Language::EN, Language::TR})
        if (std::string_view(lower, 2) == LanguageCode(language)) return language;
    return std::nullopt;
}

} // namespace Tesk
