// `spellreel --refresh-tables`: fetches every sheet listed in tables.json and writes each as
// <key>.csv beside it, for designers who author the tables online. All or nothing: when any
// sheet fails, each failure is reported and no file is written.
#pragma once

#include <cstdio>
#include <string>

namespace app {

// `configDir` holds tables.json; `host` (when not empty) replaces its spreadsheet host.
// Progress goes to `out`, failures to `err`; returns the exit code (0 when all were written).
int refreshTables(const std::string& configDir, const std::string& host, std::FILE* out, std::FILE* err);

} // namespace app
