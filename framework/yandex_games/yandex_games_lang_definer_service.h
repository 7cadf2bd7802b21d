// The player's language as the web games platform reports it, through the bridge: "ru" and
// "tr" are RU and TR, every other code EN. Chosen in the browser build only.
#pragma once

#include "framework/environment.h"
#include <string_view>

#include "engine/routines/routine.h"
#include "framework/localization/lang_definer.h"

namespace Tesk {

class YandexGames_LangDefinerService : public LangDefinerService {
public:
    static Language LanguageOf(std::string_view code);

    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Completes once the page has reported its platform interface ready.
    void Initialize() override;
    Language GetLanguage() const override { return _browserLanguage; }

    std::string typeName() const override { return "YandexGames_LangDefinerService"; }

private:
    engine::Routine InitializeWhenReady();

    Language _browserLanguage = Language::RU;
};

} // namespace Tesk
