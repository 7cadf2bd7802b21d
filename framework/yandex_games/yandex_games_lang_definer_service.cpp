/*
 * Waits for the page's interface, reads the language code once and stores the matching language
 * before reporting completion; until then GetLanguage returns the field's initial RU.
 */
#include "framework/yandex_games/yandex_games_lang_definer_service.h"

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "framework/yandex_games/bridge.h"

namespace Tesk {

using YandexGames::YG_Sdk;

Language YandexGames_LangDefinerService::LanguageOf(std::string_view code) {
    // The page answers in lower case; any other spelling counts as another language.
    const std::optional<Language> language = LanguageFromCode(code);
    // Comparing with the code written back from the language demands the exact spelling, so "RU"
    // gives EN even if the lookup accepts it.
    return language && code == LanguageCode(*language) ? *language : Language::EN;
}

void YandexGames_LangDefinerService::Initialize() {
    startRoutine(InitializeWhenReady());
}

engine::Routine YandexGames_LangDefinerService::InitializeWhenReady() {
    co_await engine::waitUntil([] { return YG_Sdk::available(); });
    const std::string code = YG_Sdk::GetLanguage();
    engine::log::info("YandexGames_LangDefinerService: the page's language is " + engine::quoted(code) + ".");
    _browserLanguage = LanguageOf(code);
    InitCompleted();
}

} // namespace Tesk
