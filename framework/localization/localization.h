// Every text a player sees, and every picture that depends on the language, by key in the
// current language. The texts come from the "localization_main" table (assets/config/
// localization_main.csv, refreshed with `spellreel --refresh-tables`); texts may hold tokens in
// braces ("{score}") that components showing them with tokens on replace by their values.
//
// The language starts as RU and changes only through SetLanguage, which the language
// definer's notification calls at start-up (see lang_definer.h); interface texts follow it
// through LocalizedString.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/initializable.h"
#include "framework/internal/language.h"
#include "framework/localization/strings_localized_data.h"
#include "framework/localization/token_data.h"
#include "framework/run/run.h"

namespace Tesk {

class GoogleTables;

// One argument of a localized text: shown as written, or the text of a key.
struct TextArg {
    std::string value;
    bool isKey = false;
    static TextArg plain(std::string text) { return {std::move(text), false}; }
    static TextArg key(std::string key) { return {std::move(key), true}; }
};

class Localization : public Initializable {
public:
    ~Localization() override;

    // Configured on the object.
    engine::Handle<GoogleTables> _googleTables;
    std::shared_ptr<Strings_LocalizedData> _stringData = std::make_shared<Strings_LocalizedData>();
    std::shared_ptr<Sprites_LocalizedData> _spriteData = std::make_shared<Sprites_LocalizedData>();
    std::shared_ptr<TokenData> _tokenData = std::make_shared<TokenData>();
    Language _defaultLanguage = Language::EN;
    std::vector<Language> _supportedLanguages = {Language::RU, Language::EN, Language::TR};

    static inline RunLocal<Localization*> instance{nullptr};
    static Language currentLanguage() { return currentLanguage_; }
    static inline RunLocal<engine::Signal<>> onChangeLanguage;
    static inline RunLocal<engine::Signal<>> onUpdateToken;

    // Whether lookups can be answered (the instance has initialised).
    static bool ready() { return instance && instance->initialized(); }

    // Throw TeskError for a key without entry (or before initialisation).
    static std::string GetString(const std::string& key, bool useToken = false);
    // The same, or `fallback` before initialisation and for a key without entry (for texts
    // that may be shown before the translations load, and in tests that build no boot).
    static std::string GetStringOr(const std::string& key, const std::string& fallback);
    // The key's text with "{0}", "{1}", ... replaced by the arguments in order (a key argument
    // by its own text); throws as GetString does for a key without entry.
    static std::string Compose(const std::string& key, const std::vector<TextArg>& args);
    static engine::Sprite GetSprite(const std::string& key);
    // A language outside the supported list selects the default one; raises onChangeLanguage.
    static void SetLanguage(Language language);
    static void SetToken(const std::string& key, const std::string& value);

    void Initialize() override;
    std::string typeName() const override { return "Localization"; }

    // For tests that need a fresh run.
    static void ResetForTests() {
        instance = nullptr;
        currentLanguage_ = Language::RU;
        onChangeLanguage.clear();
        onUpdateToken.clear();
    }

private:
    static Localization& ready_instance();
    engine::Routine WaitForTables();

    static inline RunLocal<Language> currentLanguage_{Language::RU};
};

} // namespace Tesk
