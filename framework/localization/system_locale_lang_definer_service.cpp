/*
 * Reduces a locale name to its lower-case language part and matches it against the three known
 * codes.
 */
#include "framework/localization/system_locale_lang_definer_service.h"

#include <cctype>

namespace Tesk {

std::optional<Language> SystemLocale_LangDefinerService::LanguageOf(std::string_view locale) {
    // "ru_RU.UTF-8" is cut at 2, giving "ru". "C" has no separator, so the whole name is kept and
    // matches nothing.
    const size_t end = locale.find_first_of("_.@");
    std::string language(locale.substr(0, end));
    for (char& c : language)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (language == "ru") return Language::RU;
    if (language == "en") return Language::EN;
    if (language == "tr") return Language::TR;
    return std::nullopt;
}

} // namespace Tesk
