// The game's languages and tables: the sheets listed in assets/config/tables.json, the texts
// of the "localization_main" table kept as assets/config/localization_main.csv (refreshed
// from the sheet with `spellreel --refresh-tables`), and the framework objects of the boot
// scene that serve them (table loader, Localization, language definer).
//
// Adding a text: add a row `key,ru,en,tr` to assets/config/localization_main.csv and show it
// with ui::label(parent, name, ui::loc("key"), ...) (or ui::localize on an existing text).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "framework/initializable.h"
#include "framework/internal/language.h"
#include "framework/localization/lang_definer.h"
#include "framework/localization/strings_localized_data.h"
#include "framework/tables/table.h"

namespace content {

// How the language is chosen: `forced` (the command line's --lang) first, then the system's
// message locale, then English.
struct LanguageChoice {
    std::string systemLocale;
    std::optional<Tesk::Language> forced;
};
void setLanguageChoice(LanguageChoice choice);
const LanguageChoice& languageChoice();

// "ru", "en" or "tr" (any case); empty for anything else.
std::optional<Tesk::Language> parseLanguageName(const std::string& name);

// The sheets of assets/config/tables.json ({"host": ..., "tables": [{"key", "webId", "gid"}]})
// in `configDir`; ConfigError when the file is missing or malformed.
std::vector<Tesk::Table> loadTableList(const std::string& configDir);
// The file a table is kept in: <configDir>/<key>.csv.
std::string tableFilePath(const std::string& configDir, const std::string& key);
// A table read from its file, parsed as a fetch would be; ConfigError when it cannot be read.
Tesk::Table readTableFile(const std::string& configDir, const std::string& key);

// The text translations of the game's assets.
std::shared_ptr<Tesk::Strings_LocalizedData> loadStrings();

// Adds the table loader, Localization and the language definer under `root`, listed in the
// order they must initialise, with the defined language wired to Localization; returns the
// language definer.
Tesk::LangDefiner* addLocalization(engine::Engine& engine, engine::Transform& root,
                                   std::vector<engine::Handle<Tesk::Initializable>>& listed);

} // namespace content
