// `spellreel --refresh-tables`: fetches every sheet listed in tables.json and writes each as
// <key>.csv beside it, for designers who author the tables online. Each fetched sheet is first
// checked as the game's start-up checks its file (the texts: header, four cells a row, no key
// twice, at least one text), and against tables.json's "minRows" and the current file: at
// most a tenth of its rows fewer, and for the texts every key it has. All or nothing: when any
// sheet fails or is refused, each is named with its reason, nothing is written and the exit
// code is 1.
#pragma once

#include <cstdio>
#include <string>

namespace app {

// `configDir` holds tables.json; `host` (when not empty) replaces its spreadsheet host.
// Progress goes to `out`, failures to `err`; returns the exit code (0 when all were written).
int refreshTables(const std::string& configDir, const std::string& host, std::FILE* out, std::FILE* err);

} // namespace app
