/*
 * Checks the table list and the texts, and builds the objects that show the texts in the right
 * language. parseStrings runs while the configuration loads; addLocalization later copies its
 * result, gives that copy to both the table fetcher and Localization, and lines up the services
 * that can name a language. setLanguageChoice has to come before addLocalization, which reads the
 * choice while building. The table helpers in between work on the CSV files that the list's keys
 * name.
 */
#include "content/localization/localization_setup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/config/game_config.h"
#include "content/slot/slot_config.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "framework/localization/lang_definer.h"
#include "framework/localization/language_preference.h"
#include "framework/localization/localization.h"
#include "framework/localization/system_locale_lang_definer_service.h"
#include "framework/tables/csv_parcer.h"
#include "framework/tables/google_tables.h"
#include "framework/tables/key_table.h"
#include "framework/yandex_games/yandex_games_lang_definer_service.h"

namespace content {

namespace {

LanguageChoice& choiceSetting() {
    static LanguageChoice choice;
    return choice;
}

// A missing field and one of another type fail alike, with `where` leading the message. An empty
// text passes, so a caller that needs content checks for it.
std::string textField(const nlohmann::json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        throw ConfigError(where + ": \"" + name + "\" must be a text");
    return it->get<std::string>();
}

// Compares ASCII ranges directly, so the answer does not depend on the locale. Dots and slashes
// are refused, which rules out a key such as "../x".
bool isPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

void setLanguageChoice(LanguageChoice choice) {
    choiceSetting() = std::move(choice);
}

const LanguageChoice& languageChoice() {
    return choiceSetting();
}

// Stops at the first fault and returns the tables in file order, all with the one host. Entries
// are counted from 0 in messages, so the second one is "tables[1]".
std::vector<Tesk::Table> parseTableList(const std::string& text, const std::string& path) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(path + ": not JSON: " + e.what());
    }
    if (!doc.is_object()) throw ConfigError(path + ": must be an object");
    const std::string host = textField(doc, "host", path);
    auto list = doc.find("tables");
    if (list == doc.end() || !list->is_array()) throw ConfigError(path + ": \"tables\" must be a list");
    std::vector<Tesk::Table> tables;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string where = path + ": tables[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw ConfigError(where + ": must be an object");
        Tesk::Table table(textField(entry, "key", where), textField(entry, "webId", where),
                          textField(entry, "gid", where), host);
        if (table.key().empty()) throw ConfigError(where + ": \"key\" is empty");
        // The key names the table's file (<key>.csv): a path in it would write elsewhere.
        if (!isPlainName(table.key()))
            throw ConfigError(where + ": \"key\" must be a plain name (letters, digits, _ and -), not '" +
                              engine::printable(table.key()) + "'");
        if (auto floor = entry.find("minRows"); floor != entry.end()) {
            // The parser stores -5 as a signed number and 3.0 as a float, so both are refused
            // here. The limit is tested in the wide type, before the narrowing to int could wrap a
            // huge value into range.
            if (!floor->is_number_unsigned() || floor->get<unsigned long long>() > 1000000)
                throw ConfigError(where + ": \"minRows\" must be a whole number from 0 to 1000000");
            table._minRows = floor->get<int>();
        }
        // The new table is not in the list yet, so it is compared only with those before it. Case
        // counts: "Main" and "main" are two keys.
        for (const auto& other : tables)
            if (other.key() == table.key())
                throw ConfigError(where + ": the key \"" + table.key() + "\" is listed twice");
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<Tesk::Table> loadTableList(const std::string& configDir) {
    const std::string path = configDir + "/tables.json";
    return parseTableList(readConfigFile(path), path);
}

std::string tableFilePath(const std::string& configDir, const std::string& key) {
    return configDir + "/" + key + ".csv";
}

// A table from disk needs no web address parts, hence the empty texts. No download marks it as
// accepted, so that is done by hand.
Tesk::Table readTableFile(const std::string& configDir, const std::string& key) {
    Tesk::Table table(key, "", "");
    table._text = readConfigFile(tableFilePath(configDir, key));
    table._cells = Tesk::CsvParcer::Parce(table._text);
    table.dataAccepted = true;
    return table;
}

// Returns an empty text when nothing is wrong. A doubled quote inside a cell switches the state
// twice and so changes nothing.
std::string tableTextProblem(std::string_view text) {
    if (text.empty()) return "is empty";
    // The reader switches quoting at every double quote: one left open swallows the rest of
    // the sheet into a single cell.
    bool inQuotes = false;
    int line = 1, openedAt = 0;
    for (char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
            if (inQuotes) openedAt = line;
        } else if (c == '\n') {
            ++line;
        }
    }
    if (inQuotes) return "line " + std::to_string(openedAt) + ": a quote opened here is never closed";
    return {};
}

int tableRowCount(const Tesk::Table& table) {
    int count = 0;
    // Rows count from 1 and row 1 is the header, so row 2 is _cells[1]. A blank line is a single
    // empty cell and is skipped: a header, two texts and a blank line give 2.
    for (int row = 2; row <= table.rows(); ++row) {
        const auto& cells = table._cells[size_t(row - 1)];
        if (!(cells.size() == 1 && cells.front().empty())) ++count;
    }
    return count;
}

std::shared_ptr<Tesk::Strings_LocalizedData> parseStrings(const std::string& text,
                                                          const std::string& source) {
    // Always throws, so no code after a call to it runs.
    auto fail = [&](const std::string& why) { throw ConfigError(source + ": " + why); };
    if (std::string problem = tableTextProblem(text); !problem.empty()) {
        // Matches the exact wording of tableTextProblem; a change there must be made here too, or
        // the hint about the header is lost.
        if (problem == "is empty") problem += " (a header key,ru,en,tr and a row per text wanted)";
        fail(problem);
    }
    if (text.find('\n') == std::string::npos && text.find('\r') != std::string::npos)
        fail("its lines end in CR alone (line feeds wanted)");
    // Takes the first localization key, as the set given to LoadData below is filed under the
    // table's key.
    Tesk::Table table(Tesk::Key_Table::localization_tables.front(), "", "");
    table._text = text;
    table._cells = Tesk::CsvParcer::Parce(table._text);
    table.dataAccepted = true;
    std::vector<std::string> header = table._cells.front();
    // Works on a copy of the header row. With CR LF line ends the last cell can arrive as "tr\r",
    // which would not match "tr".
    if (!header.empty() && !header.back().empty() && header.back().back() == '\r') header.back().pop_back();
    static const std::vector<std::string> wanted = {"key", "ru", "en", "tr"};
    // The first four columns must match in this order; further columns are allowed, so
    // key,ru,en,tr,notes passes.
    if (header.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), header.begin()))
        fail("row 1 must be the header key,ru,en,tr (is '" +
             engine::printable(text.substr(0, text.find('\n')), 60) + "')");
    // The set points at the local table, so it must not be kept beyond this function.
    Tesk::TableSet set;
    set[table.key()] = &table;
    auto strings = std::make_shared<Tesk::Strings_LocalizedData>();
    try {
        strings->LoadData(set);
        // What Localization does with them at start-up: a key twice would stop it there, with
        // the game waiting on its boot screen for ever.
        strings->Initialize();
    } catch (const Tesk::Internal::TeskError& e) {
        fail(e.what());
    }
    // A correct header with no rows under it passes every check above, and the game would have
    // nothing to show.
    if (strings->translations().empty()) fail("has no texts, only its header");
    return strings;
}

// Appends to `listed` in the order tables, Localization, definer, and returns the definer. The
// texts are copied, so a later refill leaves the run's configuration untouched.
Tesk::LangDefiner* addLocalization(engine::Engine& engine, engine::Transform& root,
                                   std::vector<engine::Handle<Tesk::Initializable>>& listed) {
    // The texts checked at start-up, not the file read again: what is shown is what was checked.
    auto strings = std::make_shared<Tesk::Strings_LocalizedData>(*gameConfig().texts);

    // Fetches nothing at start-up; it is here so a fetch can refill the texts.
    auto* tables = engine.createObject("GoogleTables", &root)->addComponent<Tesk::GoogleTables>();
    // A bad list costs only the fetching: the texts are already in memory, so the game goes on
    // with a warning. The assignment happens only after a full read, so no partial list is kept.
    try {
        tables->_tables = loadTableList(assetsDir() + "/config");
    } catch (const ConfigError& e) {
        engine::log::warning(std::string("tables: ") + e.what() + "; no table can be fetched");
    }
    // The same object becomes Localization's _stringData below, so a refill reaches the texts
    // being shown.
    tables->_loadables.push_back(strings);
    listed.push_back(tables->handle<Tesk::Initializable>());

    auto* localization = engine.createObject("Localization", &root)->addComponent<Tesk::Localization>();
    localization->_googleTables = tables->handle<Tesk::GoogleTables>();
    localization->_stringData = strings;
    localization->_defaultLanguage = Tesk::Language::EN;
    localization->_supportedLanguages = {Tesk::Language::RU, Tesk::Language::EN, Tesk::Language::TR};
    listed.push_back(localization->handle<Tesk::Initializable>());

    // After Localization, whose SetLanguage it calls when it completes.
    engine::GameObject* definerObject = engine.createObject("LangDefiner", &root);
    auto* definer = definerObject->addComponent<Tesk::LangDefiner>();
    definer->_debugLogs = true;
    // The order of these calls is the order of preference: forced, the player's own, the platform,
    // the system, then English. The parameter is generic because each service is a different type.
    auto addService = [&](auto* service) {
        definer->_services.push_back(service->template handle<Tesk::Internal::Service>());
    };
    // Whether a forced service exists is decided here, once; a choice set later adds none.
    const LanguageChoice& choice = languageChoice();
    if (choice.forced)
        addService(engine.createObject("Forced_LangDefinerService", &definerObject->transform())
                       ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(*choice.forced));
    // Then the player's own choice from the options, kept in the preferences.
    if (const auto preferred = Tesk::PreferredLanguage())
        addService(engine.createObject("Preferred_LangDefinerService", &definerObject->transform())
                       ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(*preferred));
    // The web games platform's answer where it exists; the system's locale on the desktop.
    addService(engine.createObject("YandexGames_LangDefinerService", &definerObject->transform())
                   ->addComponent<Tesk::YandexGames_LangDefinerService>());
    auto* system = engine.createObject("SystemLocale_LangDefinerService", &definerObject->transform())
                       ->addComponent<Tesk::SystemLocale_LangDefinerService>();
    system->_locale = choice.systemLocale;
    addService(system);
    // Last, as the answer when no earlier service has one, so a language is always defined.
    addService(engine.createObject("ConstantLanguage_LangDefinerService", &definerObject->transform())
                   ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(Tesk::Language::EN));
    // SetLanguage is static, so the listener captures nothing and holds no pointer to the
    // Localization object.
    definer->_onLanguageDefined.add(
        [](Tesk::Language language) { Tesk::Localization::SetLanguage(language); });
    listed.push_back(definer->handle<Tesk::Initializable>());
    return definer;
}

} // namespace content
