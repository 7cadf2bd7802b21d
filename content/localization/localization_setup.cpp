/*
 * Gathers the language choice, the table list and the text files, and joins them into the boot's
 * localization objects. loadStrings parses the localization tables kept on disk, and
 * addLocalization hands the resulting object to both the table loader and Localization, then sets
 * up the services that pick a language. The choice lives in a function-local static and is read
 * while addLocalization runs, so setLanguageChoice has to come before it. Broken texts stop the
 * set-up with a ConfigError, while a broken table list costs only the fetching.
 */
#include "content/localization/localization_setup.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "content/slot/slot_config.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/localization/lang_definer.h"
#include "framework/localization/localization.h"
#include "framework/localization/system_locale_lang_definer_service.h"
#include "framework/tables/csv_parcer.h"
#include "framework/tables/google_tables.h"
#include "framework/tables/key_table.h"

namespace content {

namespace {

LanguageChoice& choiceSetting() {
    static LanguageChoice choice;
    return choice;
}

// Accepts an empty text: only a missing field or another JSON type throws. `where` opens the
// message, so the reader learns which entry is wrong.
std::string textField(const nlohmann::json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        throw ConfigError(where + ": \"" + name + "\" must be a text");
    return it->get<std::string>();
}

} // namespace

void setLanguageChoice(LanguageChoice choice) {
    choiceSetting() = std::move(choice);
}

const LanguageChoice& languageChoice() {
    return choiceSetting();
}

std::optional<Tesk::Language> parseLanguageName(const std::string& name) {
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for non-ASCII bytes on many platforms.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "ru") return Tesk::Language::RU;
    if (lower == "en") return Tesk::Language::EN;
    if (lower == "tr") return Tesk::Language::TR;
    return std::nullopt;
}

std::vector<Tesk::Table> loadTableList(const std::string& configDir) {
    const std::string path = configDir + "/tables.json";
    nlohmann::json doc;
    try {
        // Only JSON errors are translated here; a ConfigError from readConfigFile already has its
        // own message and passes through.
        doc = nlohmann::json::parse(readConfigFile(path));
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
        // textField lets "" through, but the key also names the table's file, and an empty one
        // would give "<configDir>/.csv".
        if (table.key().empty()) throw ConfigError(where + ": \"key\" is empty");
        // Two entries with one key would share one CSV file and one place in a TableSet. Comparing
        // with the earlier entries is enough, since each later one is compared in its turn.
        for (const auto& other : tables)
            if (other.key() == table.key())
                throw ConfigError(where + ": the key \"" + table.key() + "\" is listed twice");
        tables.push_back(std::move(table));
    }
    return tables;
}

std::string tableFilePath(const std::string& configDir, const std::string& key) {
    return configDir + "/" + key + ".csv";
}

// The table gets no web id or gid because its text comes from disk. Raw text, parsed cells and the
// accepted flag are therefore filled by hand, and the cells must be parsed after the text is set.
Tesk::Table readTableFile(const std::string& configDir, const std::string& key) {
    Tesk::Table table(key, "", "");
    table._text = readConfigFile(tableFilePath(configDir, key));
    table._cells = Tesk::CsvParcer::Parce(table._text);
    table.dataAccepted = true;
    return table;
}

std::shared_ptr<Tesk::Strings_LocalizedData> loadStrings() {
    const std::string dir = assetsDir() + "/config";
    std::vector<Tesk::Table> files;
    for (const std::string& key : Tesk::Key_Table::localization_tables)
        files.push_back(readTableFile(dir, key));
    Tesk::TableSet set;
    // The set holds pointers into `files`, so it is filled in a second loop, once the vector has
    // stopped growing; a push_back after this point could move the tables and leave the pointers
    // dangling.
    for (const auto& table : files)
        set[table.key()] = &table;
    auto strings = std::make_shared<Tesk::Strings_LocalizedData>();
    try {
        strings->LoadData(set);
    } catch (const Tesk::Internal::TeskError& e) {
        // Turns the framework's error into ConfigError, so callers meet the same type as for an
        // unreadable file.
        throw ConfigError(tableFilePath(dir, Tesk::Key_Table::localization_tables.front()) + ": " + e.what());
    }
    return strings;
}

Tesk::LangDefiner* addLocalization(engine::Engine& engine, engine::Transform& root,
                                   std::vector<engine::Handle<Tesk::Initializable>>& listed) {
    // Loaded before any object is created, so a bad text file throws without leaving a half-built
    // set under `root`.
    auto strings = loadStrings();

    // Fetches nothing at start-up; it is here so a fetch can refill the texts.
    auto* tables = engine.createObject("GoogleTables", &root)->addComponent<Tesk::GoogleTables>();
    // The game can run on the texts already loaded, so a bad list is only logged. The throw comes
    // before the assignment, which leaves _tables as the component made it.
    try {
        tables->_tables = loadTableList(assetsDir() + "/config");
    } catch (const ConfigError& e) {
        engine::log::warning(std::string("tables: ") + e.what() + "; no table can be fetched");
    }
    // Localization gets this same object below; with a separate copy, a refill would not reach the
    // texts it shows.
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
    // The services have different types; each handle is converted to the common Service type so
    // that one list can hold them.
    auto addService = [&](auto* service) {
        definer->_services.push_back(service->template handle<Tesk::Internal::Service>());
    };
    // Services are added in order of preference. With `forced` set to RU the list is RU, system
    // locale, English; without it the list starts at the system locale. English stays last as the
    // answer when the locale gives none.
    const LanguageChoice& choice = languageChoice();
    if (choice.forced)
        addService(engine.createObject("Forced_LangDefinerService", &definerObject->transform())
                       ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(*choice.forced));
    auto* system = engine.createObject("SystemLocale_LangDefinerService", &definerObject->transform())
                       ->addComponent<Tesk::SystemLocale_LangDefinerService>();
    system->_locale = choice.systemLocale;
    addService(system);
    addService(engine.createObject("ConstantLanguage_LangDefinerService", &definerObject->transform())
                   ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(Tesk::Language::EN));
    definer->_onLanguageDefined.add(
        [](Tesk::Language language) { Tesk::Localization::SetLanguage(language); });
    listed.push_back(definer->handle<Tesk::Initializable>());
    return definer;
}

} // namespace content
