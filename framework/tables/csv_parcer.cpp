/*
 * Cuts CSV text into rows, then each row into cells, in two passes that each track quoting for
 * themselves.
 */
#include "framework/tables/csv_parcer.h"

namespace Tesk {

std::vector<std::string> CsvParcer::SplitToRows(std::string_view text) {
    std::vector<std::string> rows;
    std::string row;
    bool inQuotes = false;
    for (char c : text) {
        // The quote stays in the row because SplitToWords needs it to tell a quoted comma from a
        // separator: a,"b,c" must give a and b,c.
        if (c == '"') inQuotes = !inQuotes;
        if (c == '\n' && !inQuotes) {
            rows.push_back(std::move(row));
            row.clear();
            continue;
        }
        row += c;
    }
    rows.push_back(std::move(row));
    return rows;
}

std::vector<std::string> CsvParcer::SplitToWords(std::string_view row) {
    std::vector<std::string> words;
    std::string word;
    bool inQuotes = false;
    for (char c : row) {
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == ',' && !inQuotes) {
            words.push_back(std::move(word));
            word.clear();
            continue;
        }
        word += c;
    }
    // No comma follows the last cell, so it is added here; an empty row therefore gives one empty
    // cell, not none.
    words.push_back(std::move(word));
    return words;
}

CsvParcer::Rows CsvParcer::Parce(std::string_view csvData) {
    Rows result;
    for (const std::string& row : SplitToRows(csvData))
        result.push_back(SplitToWords(row));
    return result;
}

} // namespace Tesk
