// The player's language as the web games platform reports it, through the bridge: "ru" and
// "tr" are RU and TR, every other code EN. Unsupported on this platform.
#pragma once

#include <string_view>

#include "engine/routines/routine.h"
#include "framework/localization/lang_definer.h"

namespace Tesk {

class YandexGames_LangDefinerService : public LangDefinerService {
public:
    static Language LanguageOf(std::string_view code);

    bool supported() const override { return false; }
    // Completes once the page has reported its platform interface ready.
    void Initialize() override;
    Language GetLanguage() const override { return _browserLanguage; }

    std::string typeName() const override { return "YandexGames_LangDefinerService"; }

private:
    engine::Routine InitializeWhenReady();

    Language _browserLanguage = Language::RU;
};

} // namespace Tesk
