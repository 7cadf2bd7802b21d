/*
 * Builds a sheet's web addresses, downloads its CSV and serves the parsed cells. RequestData
 * fetches loadUrl(), suspends until the answer arrives and passes the text to CsvParcer, whose
 * rows Get then reads. dataAccepted means the fetch has ended either way; error tells whether it
 * failed.
 */
#include "framework/tables/table.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/web/web_requests.h"
#include "framework/internal/core.h"
#include "framework/tables/csv_parcer.h"

namespace Tesk {

namespace {

// The template must contain a '*': without one, find gives npos and replace throws
// std::out_of_range.
std::string withId(const char* pathTemplate, const std::string& id) {
    std::string path = pathTemplate;
    path.replace(path.find('*'), 1, id);
    return path;
}

} // namespace

std::string Table::loadUrl() const {
    return _host + withId(loadUrlTemplate, _webId) + "&gid=" + _gid;
}

std::string Table::checkUrl() const {
    return _host + withId(checkUrlTemplate, _webId) + "#gid=" + _gid;
}

const std::string& Table::Get(int row, Column column) const {
    auto fail = [&](const std::string& why) -> const std::string& {
        const char* letter = ToString(column);
        throw Internal::TeskError("Table " + _key + ": no cell at row " + std::to_string(row) + ", column " +
                                  (*letter ? letter : "?") + " (" + why + ")");
    };
    // Rows count from 1 but columns from 0, so row 3, column C reads _cells[2][2].
    if (row < 1 || row > rows()) return fail("rows 1 to " + std::to_string(rows()));
    const auto& cells = _cells[size_t(row - 1)];
    const int index = static_cast<int>(column);
    // Rows may differ in length, so the column is checked against its own row.
    if (index < 0 || size_t(index) >= cells.size())
        return fail("that row has " + std::to_string(cells.size()) +
                    (cells.size() == 1 ? " cell" : " cells"));
    return cells[size_t(index)];
}

engine::Routine Table::RequestData(engine::WebRequests* web) {
    dataAccepted = false;
    error = false;
    errorText.clear();
    std::shared_ptr<engine::WebRequest> request;
    std::string failure = "web requests unavailable";
    if (web) {
        request = web->get(loadUrl());
        // A named awaiter holding a plain pointer: g++ 12 may destroy a co_await temporary
        // twice inside a branch, which dropped a captured shared pointer's count once too often.
        const engine::WebRequest* pending = request.get();
        auto finished = engine::waitUntil([pending] { return pending->done(); });
        co_await finished;
        failure = request->error();
    }
    // Nothing suspends after this, so a routine polling the flag on this thread finds the outcome
    // settled.
    dataAccepted = true;
    if (request && request->succeeded()) {
        _cells = CsvParcer::Parce(request->text());
        _text = request->text();
        engine::log::info(Internal::Core::Prefix(editorName) + Internal::Core::Green("Success: ") + _key);
    } else {
        // _cells and _text are left alone, so Get keeps serving the previous data after a failure.
        error = true;
        errorText = failure;
        engine::log::error("Table error: " + _key + ": " + failure);
    }
}

} // namespace Tesk
