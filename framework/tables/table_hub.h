// Groups loadables, so one entry of the table loader's list serves several assets.
#pragma once

#include <memory>
#include <vector>

#include "framework/tables/loadable_from_table.h"

namespace Tesk {

class TableHub : public LoadableFromTable {
public:
    std::vector<std::shared_ptr<LoadableFromTable>> _loadables;

    void LoadData(const TableSet& allTables) override {
        for (const auto& loadable : _loadables)
            if (loadable) loadable->LoadData(allTables);
    }
};

} // namespace Tesk
