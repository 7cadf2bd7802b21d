// The languages the game can be shown in.
#pragma once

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

} // namespace Tesk
