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
#include <string_view>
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

// The sheets of assets/config/tables.json ({"host": ..., "tables": [{"key", "webId", "gid"}]},
// each with an optional "minRows", the fewest rows below the header a fetch of it may bring)
// in `configDir`; ConfigError when the file is missing or malformed. A key is a plain name
// (letters, digits, _ and -), since it names the table's file.
std::vector<Tesk::Table> loadTableList(const std::string& configDir);
// The same from the text of tables.json (`path` names it in errors).
std::vector<Tesk::Table> parseTableList(const std::string& text, const std::string& path);
// The file a table is kept in: <configDir>/<key>.csv.
std::string tableFilePath(const std::string& configDir, const std::string& key);
// A table read from its file, parsed as a fetch would be; ConfigError when it cannot be read.
Tesk::Table readTableFile(const std::string& configDir, const std::string& key);

// Why a sheet's CSV text cannot be taken as a table at all (empty, or a quote left open that
// swallows the rest of it), or empty when it can.
std::string tableTextProblem(std::string_view text);
// The rows below the header, blank lines not counted.
int tableRowCount(const Tesk::Table& table);

// The texts of the "localization_main" table, checked by the rules the boot loads them by:
// the text is a table (tableTextProblem), its lines end in line feeds, row 1 is the header
// key,ru,en,tr, every row has its four cells, no key is listed twice and there is at least
// one text. ConfigError "<source>: <reason>" otherwise. The start-up check and the tables
// refresh both take texts through it, and the boot shows what it returned.
std::shared_ptr<Tesk::Strings_LocalizedData> parseStrings(const std::string& text, const std::string& source);

// Adds the table loader, Localization and the language definer under `root`, listed in the
// order they must initialise, with the defined language wired to Localization; returns the
// language definer.
Tesk::LangDefiner* addLocalization(engine::Engine& engine, engine::Transform& root,
                                   std::vector<engine::Handle<Tesk::Initializable>>& listed);

} // namespace content
