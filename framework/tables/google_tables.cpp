/*
 * Runs one fetch routine per table plus one that waits for them all, then passes the set to the
 * loadables. LoadData is static and works through the registered instance, so Initialize must have
 * run first. The routines share only the tables' own flags: each fetch sets dataAccepted and
 * error, and the waiting routine polls them once a frame.
 */
#include "framework/tables/google_tables.h"

#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/web/web_requests.h"
#include "framework/internal/core.h"

namespace Tesk {

GoogleTables::~GoogleTables() {
    // A newer loader may have taken over the registration, and destroying an older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void GoogleTables::Initialize() {
    instance = this;
    InitCompleted();
}

void GoogleTables::LoadData(std::function<void(bool)> success) {
    if (!instance) throw Internal::TeskError("GoogleTables: LoadData before the table loader initialised");
    // Replaces the earlier callback, so a fetch dropped by this call never reports to its own
    // caller.
    onSuccess = std::move(success);
    instance->RequestData();
}

void GoogleTables::RequestData() {
    // The old routines, the waiting one included, stop first, so none of them acts on the set
    // being rebuilt.
    for (const auto& fetch : fetches_)
        stopRoutine(fetch);
    fetches_.clear();
    tables_.clear();
    auto* web = engine().module<engine::WebRequests>();
    for (Table& table : _tables) {
        // The set points into _tables, so that vector must not grow or shrink while the set is in
        // use. With a repeated key the later table wins.
        tables_[table.key()] = &table;
        fetches_.push_back(startRoutine(table.RequestData(web)));
    }
    loading_ = true;
    fetches_.push_back(startRoutine(WaitForTables()));
}

engine::Routine GoogleTables::WaitForTables() {
    bool dataError = false;
    for (;;) {
        bool ready = true;
        for (const Table& table : _tables) {
            if (!table.dataAccepted)
                ready = false;
            else if (table.error)
                dataError = true;
        }
        co_await engine::nextFrame();
        if (ready) break;
    }
    loading_ = false;
    if (dataError) {
        engine::log::error(dataErrorText);
        co_return;
    }
    for (const auto& loadable : _loadables)
        if (loadable) loadable->LoadData(tables_);
    // Called after the loadables, so the callback finds their data already refilled.
    if (onSuccess) onSuccess(true);
    // Already initialised in a normal run; a fetch made before start-up completes it here.
    if (!initialized()) InitCompleted();
}

void GoogleTables::OpenTableURL() {
    const int index = GetTableIndex(_openTable);
    if (index < 0) {
        engine::log::error("GoogleTables: no table \"" + _openTable + "\" to open");
        return;
    }
    engine::Application::of(engine()).openUrl(_tables[size_t(index)].checkUrl());
}

int GoogleTables::GetTableIndex(const std::string& tableKey) const {
    for (size_t i = 0; i < _tables.size(); ++i)
        if (_tables[i].key() == tableKey) return int(i);
    return -1;
}

std::vector<std::string> GoogleTables::GetTableNames() const {
    std::vector<std::string> names;
    for (const Table& table : _tables)
        names.push_back(table.key());
    return names;
}

} // namespace Tesk
