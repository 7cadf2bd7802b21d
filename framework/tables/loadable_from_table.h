// A configuration asset that can be refilled from fetched spreadsheet tables: it receives
// every table of a fetch by key and copies the cells it needs into its own data.
#pragma once

#include <map>
#include <string>

#include "framework/tables/table.h"

namespace Tesk {

// Tables by key; the tables belong to whoever fetched or read them.
using TableSet = std::map<std::string, const Table*>;

class LoadableFromTable {
public:
    virtual ~LoadableFromTable() = default;
    virtual void LoadData(const TableSet& allTables) = 0;
};

} // namespace Tesk
