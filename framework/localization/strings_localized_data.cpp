/*
 * Turns the localization tables into one list of translations, in table order. Only the configured
 * list is replaced; the lookup by key changes when Initialize runs afterwards, which is also where
 * a key repeated across tables is found.
 */
#include "framework/localization/strings_localized_data.h"

#include "framework/tables/key_table.h"

namespace Tesk {

void Strings_LocalizedData::LoadData(const TableSet& allTables) {
    // Rows gather in a local list, so an error in a later table leaves the earlier translations
    // untouched.
    std::vector<String_Translation> loaded;
    for (const std::string& key : Key_Table::localization_tables) {
        auto it = allTables.find(key);
        if (it == allTables.end() || !it->second)
            throw Internal::TeskError("Localization: no table \"" + key + "\"");
        const Table& table = *it->second;
        // Row numbers start at 1 while _cells starts at 0, so row 2 is _cells[1].
        for (int row = 2; row <= table.rows(); ++row) {
            const auto& cells = table._cells[size_t(row - 1)];
            if (cells.size() == 1 && cells.front().empty()) continue;
            if (cells.size() < 4)
                throw Internal::TeskError("Localization: table " + key + ", row " + std::to_string(row) +
                                          " has " + std::to_string(cells.size()) +
                                          " cells (key, ru, en, tr wanted)");
            String_Translation& t = loaded.emplace_back(table.Get(row, Column::A), table.Get(row, Column::B),
                                                        table.Get(row, Column::C), table.Get(row, Column::D));
            // A CR LF line end leaves its CR on the row's last cell, which the font would draw
            // as a box after the text.
            if (cells.size() == 4 && !t.tr.empty() && t.tr.back() == '\r') t.tr.pop_back();
        }
    }
    _translations = std::move(loaded);
}

} // namespace Tesk
