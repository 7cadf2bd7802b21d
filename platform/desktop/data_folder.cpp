#include "platform/desktop/data_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (started by a service manager): ask the password database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    throw std::runtime_error("cannot find the data folder: neither HOME nor XDG_DATA_HOME is set");
}

std::filesystem::path defaultFolder(std::string_view appFolder) {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / appFolder;
    }
    return homeFolder() / ".local" / "share" / appFolder;
}

} // namespace

std::filesystem::path resolveDataFolder(std::string_view appFolder,
                                        const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder = override && !override->empty() ? *override : defaultFolder(appFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + folder.string() + ": " +
                                 (ec ? ec.message() : std::string("not a folder")));
    return folder;
}

} // namespace platform
