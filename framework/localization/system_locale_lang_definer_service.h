// The desktop's answer to "which language": the language of the system's message locale
// (a POSIX locale name such as "ru_RU.UTF-8", handed in by the platform layer). Supported
// only when that names Russian, English or Turkish, so "C", "POSIX", an unset locale or
// another language leaves the choice to the next service of the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/lang_definer.h"

namespace Tesk {

class SystemLocale_LangDefinerService : public LangDefinerService {
public:
    std::string _locale;

    // The language of a locale name: its language part (before "_", "." or "@"), in any case.
    static std::optional<Language> LanguageOf(std::string_view locale);

    bool supported() const override { return LanguageOf(_locale).has_value(); }
    void Initialize() override { InitCompleted(); }
    Language GetLanguage() const override { return LanguageOf(_locale).value_or(Language::EN); }
    std::string typeName() const override { return "SystemLocale_LangDefinerService"; }
};

} // namespace Tesk
