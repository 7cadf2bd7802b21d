/*
 * Cuts a locale name at its first separator, so "ru_RU.UTF-8" is looked up as "ru".
 */
#include "framework/localization/system_locale_lang_definer_service.h"

namespace Tesk {

std::optional<Language> SystemLocale_LangDefinerService::LanguageOf(std::string_view locale) {
    return LanguageFromCode(locale.substr(0, locale.find_first_of("_.@")));
}

} // namespace Tesk
