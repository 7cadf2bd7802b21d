// The table loader: knows the sheets the game's tabular configuration is authored in, fetches
// them all as CSV when asked (LoadData) and hands the whole set, by key, to its loadables in
// order. Initialising fetches nothing, so a normal start-up never waits on the network: the
// assets keep what they were configured with until a fetch is asked for (the designers'
// `spellreel --refresh-tables`).
//
// A fetch is all or nothing: when any sheet fails, "Table data error!" is logged once every
// sheet has answered, no loadable is touched and the success callback is not called.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "framework/initializable.h"
#include "framework/run/run.h"
#include "framework/tables/loadable_from_table.h"
#include "framework/tables/table.h"

namespace Tesk {

class GoogleTables : public Initializable {
public:
    static constexpr const char* dataErrorText = "Table data error!";

    ~GoogleTables() override;

    std::vector<Table> _tables;
    std::vector<std::shared_ptr<LoadableFromTable>> _loadables;
    // Key of the table OpenTableURL opens.
    std::string _openTable;

    static inline RunLocal<GoogleTables*> instance{nullptr};
    static inline RunLocal<std::function<void(bool)>> onSuccess;

    // The tables of the current fetch by key (every table of _tables, whatever its outcome).
    const TableSet& tables() const { return tables_; }
    // True while a fetch runs.
    bool loading() const { return loading_; }

    // Stores `success` and fetches every table again; a fetch still running is dropped.
    static void LoadData(std::function<void(bool)> success = {});
    void Initialize() override;

    // Opens the sheet of `_openTable` in the system's web browser.
    void OpenTableURL();
    int GetTableIndex(const std::string& tableKey) const;
    std::vector<std::string> GetTableNames() const;

    std::string typeName() const override { return "GoogleTables"; }

private:
    void RequestData();
    engine::Routine WaitForTables();

    TableSet tables_;
    bool loading_ = false;
    std::vector<engine::RoutineHandle> fetches_;
};

} // namespace Tesk
