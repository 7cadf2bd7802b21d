// Where the game keeps what it writes (preferences, saves) on a desktop: the user's data
// folder after the XDG rules, or a folder given on the command line. The engine is handed
// the folder; it never looks at the environment itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The override when given (`--data-dir`), else `$XDG_DATA_HOME/<appFolder>` when that
// variable holds an absolute path, else `~/.local/share/<appFolder>`; the application names
// its folder. Creates the folder (and its parents) and returns it; throws
// std::runtime_error when it cannot be made or no home folder is known.
std::filesystem::path resolveDataFolder(std::string_view appFolder,
                                        const std::optional<std::filesystem::path>& override = std::nullopt);

} // namespace platform
