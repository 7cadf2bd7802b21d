/*
 * Waits for the tables, builds the lookups from them, then answers texts and sprites by key in the
 * current language. The static calls go through one shared instance, which is set before the wait
 * begins, so ready() also checks that initialisation has completed. SetLanguage and SetToken
 * change the shared state first and raise their signal afterwards, because listeners read that
 * state back.
 */
#include "framework/localization/localization.h"

#include "engine/core/game_object.h"
#include "framework/tables/google_tables.h"

namespace Tesk {

Localization::~Localization() {
    // A later instance may have taken the pointer over; only its current owner clears it.
    if (instance == this) instance = nullptr;
}

Localization& Localization::ready_instance() {
    // Passes during the wait for the tables too; a lookup made then finds the maps still empty and
    // throws for its key.
    if (!instance) throw Internal::TeskError("Localization: not initialised");
    return *instance;
}

void Localization::Initialize() {
    instance = this;
    startRoutine(WaitForTables());
}

engine::Routine Localization::WaitForTables() {
    for (;;) {
        const GoogleTables* tables = _googleTables.get();
        // Tables that are absent, or whose object is inactive, are not waited for.
        if (!tables || tables->initialized() || !tables->gameObject().activeInHierarchy()) break;
        co_await engine::nextFrame();
    }
    // Built before InitCompleted, so lookups are full once ready() is true. A key listed twice
    // throws here, and completion is not reached.
    _stringData->Initialize();
    _spriteData->Initialize();
    _tokenData->Initialize();
    InitCompleted();
}

std::string Localization::GetStringOr(const std::string& key, const std::string& fallback) {
    if (!ready()) return fallback;
    const auto& texts = instance->_stringData->translations();
    auto it = texts.find(key);
    return it == texts.end() ? fallback : it->second.Get(currentLanguage_);
}

std::string Localization::GetString(const std::string& key, bool useToken) {
    const Localization& self = ready_instance();
    const auto& texts = self._stringData->translations();
    auto it = texts.find(key);
    if (it == texts.end()) throw Internal::TeskError("Localization: no text for the key \"" + key + "\"");
    std::string text = it->second.Get(currentLanguage_);
    if (!useToken) return text;
    for (const auto& [name, value] : self._tokenData->tokens) {
        const std::string token = "{" + name + "}";
        // The search resumes behind the inserted value, so a value holding its own token cannot
        // loop: with a = "x{a}", "{a}!" becomes "x{a}!" and the search goes on at "!".
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

std::string Localization::Compose(const std::string& key, const std::vector<TextArg>& args) {
    // Fetched without tokens, so named ones such as "{score}" stay in the text as written.
    std::string text = GetString(key);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string value = args[i].isKey ? GetString(args[i].value) : args[i].value;
        // Appended rather than concatenated: GCC 12 at -O2 misreads `"{" + std::to_string(i)` as an
        // overlapping copy.
        std::string token = "{";
        token.append(std::to_string(i)).append("}");
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

engine::Sprite Localization::GetSprite(const std::string& key) {
    const auto& sprites = ready_instance()._spriteData->translations();
    auto it = sprites.find(key);
    if (it == sprites.end()) throw Internal::TeskError("Localization: no sprite for the key \"" + key + "\"");
    return it->second.Get(currentLanguage_);
}

void Localization::SetLanguage(Language language) {
    const Localization& self = ready_instance();
    Language chosen = self._defaultLanguage;
    for (Language supported : self._supportedLanguages)
        if (supported == language) {
            chosen = language;
            break;
        }
    currentLanguage_ = chosen;
    // Raised even when the language stays the same.
    onChangeLanguage.invoke();
}

void Localization::SetToken(const std::string& key, const std::string& value) {
    ready_instance()._tokenData->tokens.set(key, value);
    onUpdateToken.invoke();
}

} // namespace Tesk
