// Where the game's data lives: beside an installed executable, in the install prefix, or in
// the source tree for runs from the build tree (only those).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The places the build knows about; filled from the build's own settings by defaultAssetRoots().
struct AssetRoots {
    std::filesystem::path buildDir;      // executables below it run from the build tree
    std::filesystem::path sourceAssets;  // <source>/assets
    std::filesystem::path installAssets; // <prefix>/share/spellreel/assets
    std::filesystem::path besideExe;     // relative to the executable's folder: ../share/spellreel/assets
};
AssetRoots defaultAssetRoots();

// The folders tried, in order, for an executable at `exe` (an absolute path): a build-tree run
// uses the source tree first, so an older installed copy never shadows the files being edited;
// otherwise the folder beside the executable, then the install prefix.
std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& exe, const AssetRoots& roots);

// The first candidate that holds config/, or an empty path when none does.
std::filesystem::path findAssetsDir(const std::filesystem::path& exe, const AssetRoots& roots);

// The running executable's absolute path (from /proc/self/exe, else argv[0]).
std::filesystem::path executablePath(const char* argv0);

} // namespace app
