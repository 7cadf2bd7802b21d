// One spreadsheet sheet: where it is fetched from (a document and a sheet of the spreadsheet
// service, exported as CSV) and the rows of cells of its last successful fetch.
#pragma once

#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/tables/column.h"

namespace engine {
class WebRequests;
}

namespace Tesk {

class Table {
public:
    static constexpr const char* editorName = "Tesk-Table";
    // The service's address is configurable (designers' own mirror, a loopback server in
    // tests); only the paths and queries are fixed. "*" stands for the document id.
    static constexpr const char* defaultHost = "https://docs.google.com";
    static constexpr const char* checkUrlTemplate = "/spreadsheets/d/*/edit";
    static constexpr const char* loadUrlTemplate = "/spreadsheets/d/*/export?format=csv";

    Table() = default;
    Table(std::string key, std::string webId, std::string gid, std::string host = defaultHost)
        : _key(std::move(key)), _webId(std::move(webId)), _gid(std::move(gid)), _host(std::move(host)) {}

    std::string _key;
    std::string _webId;
    std::string _gid;
    std::string _host = defaultHost;
    // The fewest rows below the header a fetch of this sheet may bring (0: no floor); the
    // designers' refresh refuses a sheet with fewer.
    int _minRows = 0;

    bool dataAccepted = false;
    bool error = false;
    // Why the last fetch failed; empty after a success.
    std::string errorText;
    std::vector<std::vector<std::string>> _cells;
    // The body of the last successful fetch as it arrived, for writing it back to a file.
    std::string _text;

    const std::string& key() const { return _key; }
    std::string loadUrl() const;
    std::string checkUrl() const;
    // Rows, header and any trailing empty row included; cells of the first row.
    int rows() const { return int(_cells.size()); }
    int columns() const { return _cells.empty() ? 0 : int(_cells.front().size()); }

    // The cell at spreadsheet row `row` (1-based: row 1 is the first CSV line) and `column`.
    // A cell outside the table is an error (Internal::TeskError) naming the table, the row
    // and the column.
    const std::string& Get(int row, Column column) const;

    // Fetches the sheet through `web` (failing at once when it is null) and waits for it.
    engine::Routine RequestData(engine::WebRequests* web);
};

} // namespace Tesk
