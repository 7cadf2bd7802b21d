// Fuzz target: a fetched spreadsheet (CSV text) and the typed reads of its cells. Every input
// must parse into at least one row of at least one cell, with as many rows as the text has line
// feeds outside quotes plus one, and every cell of the first 26 columns must read as a number
// or as the logged 0 without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "framework/tables/csv_parcer.h"
#include "framework/tables/table.h"
#include "framework/tables/table_extensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setLevel(engine::log::Level::Off), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tesk::Table table("fuzz", "", "");
    table._cells = Tesk::CsvParcer::Parce(text);

    std::size_t feeds = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) ++feeds;
    }
    if (table._cells.size() != feeds + 1) std::abort();
    for (const auto& row : table._cells)
        if (row.empty()) std::abort();

    for (int r = 1; r <= table.rows(); ++r) {
        const auto& row = table._cells[std::size_t(r - 1)];
        for (std::size_t c = 0; c < row.size() && c < 26; ++c) {
            const auto column = Tesk::Column(int(c));
            const int i = Tesk::Table_Extensions::GetInt(table, r, column);
            const float f = Tesk::Table_Extensions::GetFloat(table, r, column);
            // An empty cell is the sheets' "no value".
            if (row[c].empty() && (i != -1 || f != -1.f)) std::abort();
        }
    }
    return 0;
}
