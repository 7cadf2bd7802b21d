#include "app/refresh_tables.h"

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
#include "engine/web/web_requests.h"
#include "framework/tables/google_tables.h"
#include "platform/platform_services.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Writes every fetched table to <dir>/<key>.csv: first all to temporary files, then renamed
// into place, so a failed write leaves the old files as they were.
class TableFiles : public Tesk::LoadableFromTable {
public:
    explicit TableFiles(std::string dir) : dir_(std::move(dir)) {}
    std::string problem;
    int written = 0;

    void LoadData(const Tesk::TableSet& allTables) override {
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
                 tables->_tables.front()._host.c_str());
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
                             t.errorText.c_str(), t.loadUrl().c_str());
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
