#include "app/refresh_tables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "content/localization/localization_setup.h"
#include "content/slot/slot_config.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/printable.h"
#include "engine/web/web_requests.h"
#include "framework/tables/google_tables.h"
#include "framework/tables/key_table.h"
#include "platform/platform_services.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// At most this share of the current file's rows may be missing from a fetched sheet (and
// always one): a sheet cut short by a stray quote or a wrong answer lost most of them.
constexpr int kRowsLostShare = 10; // one in ten

bool isTextsTable(const std::string& key) {
    const auto& keys = Tesk::Key_Table::localization_tables;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Why a fetched sheet must not replace its file, or empty when it may: it must pass the
// checks the game's start-up makes of that file, bring no fewer rows than tables.json's
// "minRows", lose no more than a tenth of the current file's rows and, for the texts, keep
// every key of the current file (the game asks for them).
std::string refusal(const Tesk::Table& fetched, const std::string& dir) {
    const std::string& key = fetched.key();
    std::shared_ptr<Tesk::Strings_LocalizedData> texts;
    try {
        if (isTextsTable(key))
            texts = content::parseStrings(fetched._text, key);
        else if (std::string problem = content::tableTextProblem(fetched._text); !problem.empty())
            return key + ": " + problem;
    } catch (const content::ConfigError& e) {
        return e.what();
    }
    const int rows = content::tableRowCount(fetched);
    auto rowsText = [](int n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
    if (rows < fetched._minRows)
        return key + ": " + rowsText(rows) + ", fewer than the " + std::to_string(fetched._minRows) +
               " tables.json asks for (\"minRows\")";

    Tesk::Table current;
    try {
        current = content::readTableFile(dir, key);
    } catch (const content::ConfigError&) {
        return {}; // a first fetch: nothing to compare with
    }
    const int currentRows = content::tableRowCount(current);
    if (rows < currentRows - std::max(1, currentRows / kRowsLostShare))
        return key + ": " + rowsText(rows) + " where the current file has " + std::to_string(currentRows) +
               " (at most a tenth fewer is taken)";
    if (!texts) return {};
    std::shared_ptr<Tesk::Strings_LocalizedData> currentTexts;
    try {
        currentTexts = content::parseStrings(current._text, key);
    } catch (const content::ConfigError&) {
        return {}; // the current file is broken itself: the game does not start on it either
    }
    std::vector<std::string> missing;
    for (const auto& [name, translation] : currentTexts->translations())
        if (!texts->translations().contains(name)) missing.push_back(name);
    if (missing.empty()) return {};
    std::string line = key + ": misses " + std::to_string(missing.size()) +
                       (missing.size() == 1 ? " key" : " keys") + " of the current file (";
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < missing.size() && i < kShown; ++i)
        line += (i ? ", " : "") + engine::printable(missing[i], 40);
    return line + (missing.size() > kShown ? ", ...)" : ")");
}

// Writes every fetched table to <dir>/<key>.csv once every one has passed its checks: first
// all to temporary files, then renamed into place, so a refused sheet or a failed write
// leaves the old files as they were.
class TableFiles : public Tesk::LoadableFromTable {
public:
    explicit TableFiles(std::string dir) : dir_(std::move(dir)) {}
    std::vector<std::string> refused;
    std::string problem;
    int written = 0;

    void LoadData(const Tesk::TableSet& allTables) override {
        for (const auto& [key, table] : allTables)
            if (std::string why = refusal(*table, dir_); !why.empty()) refused.push_back(why);
        if (!refused.empty()) return;
        std::vector<std::pair<fs::path, fs::path>> moves;
        for (const auto& [key, table] : allTables) {
            const fs::path target = content::tableFilePath(dir_, key);
            fs::path temporary = target;
            temporary += ".part";
            std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
            f << table->_text;
            f.close();
            if (!f) {
                problem = "cannot write " + temporary.string();
                break;
            }
            moves.emplace_back(temporary, target);
        }
        std::error_code ec;
        if (problem.empty())
            for (const auto& [from, to] : moves) {
                fs::rename(from, to, ec);
                if (ec) {
                    problem = "cannot replace " + to.string() + ": " + ec.message();
                    break;
                }
                ++written;
            }
        for (const auto& move : moves)
            fs::remove(move.first, ec);
    }

private:
    std::string dir_;
};

} // namespace

int refreshTables(const std::string& configDir, const std::string& host, std::FILE* out, std::FILE* err) {
    std::vector<Tesk::Table> list;
    try {
        list = content::loadTableList(configDir);
    } catch (const content::ConfigError& e) {
        std::fprintf(err, "spellreel: %s\n", e.what());
        return 1;
    }
    if (list.empty()) {
        std::fprintf(err, "spellreel: %s/tables.json lists no table\n", configDir.c_str());
        return 1;
    }
    int unconfigured = 0;
    for (auto& table : list) {
        if (!host.empty()) table._host = host;
        if (table._webId.empty()) {
            std::fprintf(err, "spellreel: table %s: no document id (\"webId\") in %s/tables.json\n",
                         table.key().c_str(), configDir.c_str());
            ++unconfigured;
        }
    }
    if (unconfigured) return 1;

    engine::Engine engine;
    engine.addModule(std::make_shared<engine::WebRequests>(platform::makeWebClient));
    engine::GameObject* object = engine.createObject("GoogleTables");
    object->setActive(false);
    auto* tables = object->addComponent<Tesk::GoogleTables>();
    tables->_tables = std::move(list);
    auto files = std::make_shared<TableFiles>(configDir);
    tables->_loadables.push_back(files);
    object->setActive(true);
    tables->Initialize();

    const size_t count = tables->_tables.size();
    std::fprintf(out, "fetching %zu table%s from %s\n", count, count == 1 ? "" : "s",
                 engine::printable(tables->_tables.front()._host, 300).c_str());
    std::fflush(out);
    bool succeeded = false;
    Tesk::GoogleTables::LoadData([&succeeded](bool ok) { succeeded = ok; });

    std::vector<bool> reported(count, false);
    size_t answered = 0, failed = 0;
    auto report = [&] {
        for (size_t i = 0; i < count; ++i) {
            const Tesk::Table& t = tables->_tables[i];
            if (reported[i] || !t.dataAccepted) continue;
            reported[i] = true;
            ++answered;
            if (t.error) {
                ++failed;
                std::fprintf(err, "[%zu/%zu] %s: failed: %s (%s)\n", answered, count, t.key().c_str(),
                             engine::printable(t.errorText, 300).c_str(),
                             engine::printable(t.loadUrl(), 300).c_str());
            } else {
                std::fprintf(out, "[%zu/%zu] %s: %d rows\n", answered, count, t.key().c_str(), t.rows());
            }
            std::fflush(out);
        }
    };
    do {
        engine.frame(1.f / 60.f);
        report();
        // Nothing to draw: the frames only poll the transfers, so they need not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (tables->loading());
    report();

    if (failed) {
        std::fprintf(err, "spellreel: %zu of %zu tables failed; nothing was written\n", failed, count);
        return 1;
    }
    if (!files->refused.empty()) {
        for (const std::string& why : files->refused)
            std::fprintf(err, "spellreel: refused %s\n", why.c_str());
        std::fprintf(err, "spellreel: %zu of %zu tables refused; nothing was written\n",
                     files->refused.size(), count);
        return 1;
    }
    if (!files->problem.empty() || !succeeded) {
        std::fprintf(err, "spellreel: %s\n",
                     files->problem.empty() ? "the tables could not be loaded" : files->problem.c_str());
        return 1;
    }
    std::fprintf(out, "wrote %d table%s to %s\n", files->written, files->written == 1 ? "" : "s",
                 configDir.c_str());
    return 0;
}

} // namespace app
